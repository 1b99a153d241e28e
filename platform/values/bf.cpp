/*
 * Edits bit fields and turns them into text and back; a field is a 16-bit count followed by its
 * bits, lowest bit first in each byte. The base functions take the size from that count, so a
 * field must have its count set before they are used. The typed functions for VLANs, timeslots,
 * alarms and layer-2 protocols know their size and share number-list or name-table readers.
 * Readers collect the result apart from the record and store it only when the whole text is good,
 * so bad text changes nothing.
 */
#include <cjson/cJSON.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lh.h"
#include "zex_system.h"
#include "values_text.hpp"
#include "zexconfig_bf.h"
#include "boundary.hpp"

namespace {

// The callbacks must have exactly the slot types of the attribute records.
static_assert(std::is_same_v<decltype(&ZEXconfig_bf_vlans_serialize), ZEXobject_bf_serialize_fn>);
static_assert(std::is_same_v<decltype(&ZEXconfig_bf_vlans_deserialize), ZEXobject_bf_deserialize_fn>);
static_assert(std::is_same_v<decltype(&ZEXconfig_bf_vlans_parse_refattr), ZEXobject_bf_refattr_fn>);

// A view of a field: its count and its bits.
struct Bits {
    // Borrowed memory: copying a Bits copies the pointer, and a set through either copy changes
    // the same field.
    uint8_t *bits;
    uint32_t cnt;
    // Rounds up, so 32 bits take 4 bytes and 33 take 5.
    uint32_t bytes() const { return (cnt + 7) / 8; }
    // Bit 10 is bit 2 of byte 1. Neither get nor set checks the index; callers keep it below cnt.
    bool get(uint32_t i) const { return bits[i / 8] >> (i % 8) & 1; }
    void set(uint32_t i, bool on) {
        uint8_t m = static_cast<uint8_t>(1u << (i % 8));
        bits[i / 8] = static_cast<uint8_t>(on ? bits[i / 8] | m : bits[i / 8] & ~m);
    }
};

Bits view(const void *bf) {
    // The const is cast away so that one view serves readers and writers; functions given a const
    // field must only call get.
    auto *p = static_cast<uint8_t *>(const_cast<void *>(bf));
    uint16_t cnt;
    // The count is copied out, so the field needs no alignment. bf must not be null.
    memcpy(&cnt, p, sizeof cnt);
    return {p + sizeof cnt, cnt};
}

// Sets the count of a typed field and clears it: all of its storage, the
// bytes past the last bit of the count included, as a value is compared and
// copied whole (a scratch field on the stack would otherwise carry what the
// stack held there into the record).
template <class Field>
Bits reset(Field *bf, uint32_t cnt) {
    // Clears the whole record only if Field is the record's type. With a plain byte pointer, as in
    // parse_list, it clears one byte, and the second memset takes care of the bits.
    memset(bf, 0, sizeof *bf);
    // The count must fit 16 bits.
    uint16_t c = static_cast<uint16_t>(cnt);
    memcpy(bf, &c, sizeof c);
    Bits b = view(bf);
    memset(b.bits, 0, b.bytes());
    return b;
}

std::string_view trim_word(std::string_view text, std::string_view word) {
    // Only the word followed by a blank is removed: "vlan 5" gives "5" and "vlan " gives empty
    // text, while "vlan" alone comes back unchanged. Callers tell by the size whether something
    // was removed.
    if (text.size() > word.size() && text.substr(0, word.size()) == word && text[word.size()] == ' ')
        return text.substr(word.size() + 1);
    return text;
}

bool read_num(std::string_view &s, uint32_t &out) { return zexv::read_decimal(s, 0xFFFF, out); }

// A numbered list "a,b-c" of values lo..hi, value v at bit v - offset.
struct NumList {
    // hi - offset must stay below cnt, since the bits are set without a further check. VLANs start
    // at 1 and use offset 1, so VLAN 1 is bit 0; timeslots start at 0 and use offset 0.
    uint32_t cnt, lo, hi, offset;
};

// Parses the list into a scratch copy and stores it only when all of it is good.
bool parse_list(void *bf, std::string_view s, const NumList &l) {
    // Sized for the count and the bits. The final copy writes just as much, so it also sets the
    // field's count, and the field must have that much room.
    std::vector<uint8_t> tmp(sizeof(uint16_t) + (l.cnt + 7) / 8);
    Bits b = reset(tmp.data(), l.cnt);
    // With offset 1, "1,3-5" sets bits 0, 2, 3 and 4. Values may come in any order and may repeat
    // or overlap; empty text is the empty set.
    while (!s.empty()) {
        uint32_t a = 0, z = 0;
        if (!read_num(s, a)) return false;
        z = a;
        if (!s.empty() && s[0] == '-') {
            s.remove_prefix(1);
            if (!read_num(s, z)) return false;
        }
        // Together the three tests bound both ends and refuse a reversed range such as "5-3".
        if (a < l.lo || z > l.hi || z < a) return false;
        for (uint32_t v = a; v <= z; ++v) b.set(v - l.offset, true);
        if (!s.empty()) {
            // Only a comma may follow an item, and something must follow the comma, so "1," is
            // refused.
            if (s[0] != ',' || s.size() == 1) return false;
            s.remove_prefix(1);
        }
    }
    memcpy(bf, tmp.data(), tmp.size());
    return true;
}

// The items "a" / "a-b" of the set in ascending order.
std::vector<std::string> list_items(const void *bf, const NumList &l) {
    Bits b = view(bf);
    std::vector<std::string> items;
    // The smaller count wins, so neither bits outside the field nor numbers outside the list's
    // range are read.
    uint32_t n = std::min(b.cnt, l.cnt);
    for (uint32_t i = 0; i < n; ++i) {
        if (!b.get(i)) continue;
        uint32_t j = i;
        while (j + 1 < n && b.get(j + 1)) ++j;
        items.push_back(j == i ? std::to_string(i + l.offset)
                               : std::to_string(i + l.offset) + "-" + std::to_string(j + l.offset));
        // Goes on behind the run just written. Bits 0, 2, 3 and 4 with offset 1 give "1" and
        // "3-5".
        i = j;
    }
    return items;
}

std::string join(const std::vector<std::string> &items, char sep) {
    std::string out;
    for (const auto &s : items) {
        // Empty output stands for the first item, which works because the items are never empty.
        if (!out.empty()) out += sep;
        out += s;
    }
    return out;
}

int add_text(cJSON *object, const char *key, const std::string &text) {
    if (!object || !key) return -1;
    // cJSON copies the text, so a temporary string may be passed.
    return cJSON_AddStringToObject(object, key, text.c_str()) ? 0 : -1;
}

const char *json_text(const cJSON *item) {
    // A missing item or one of another type gives null, which the parsers below refuse.
    return cJSON_IsString(item) ? cJSON_GetStringValue(item) : nullptr;
}

// Word-prefixed number lists: "<word> <list>", "" for the empty set.
std::string word_list_text(const void *bf, const NumList &l, const char *word) {
    auto items = list_items(bf, l);
    return items.empty() ? std::string() : std::string(word) + " " + join(items, ',');
}
// Reads "<word> <list>". Empty text is the empty set in either mode. A list without the word, such
// as "1-3", passes only with bare_ok, and the word with nothing behind its blank is refused.
bool word_list_parse(void *bf, const char *text, const NumList &l, const char *word, bool bare_ok) {
    if (!bf || !text) return false;
    std::string_view s(text);
    std::string_view rest = trim_word(s, word);
    // Equal sizes mean that the word was not there to be removed.
    if (rest.size() == s.size()) {
        if (!bare_ok && !s.empty()) return false;
    } else if (rest.empty()) {
        return false;
    }
    return parse_list(bf, rest, l);
}

constexpr NumList kVlans{ZEXCONFIG_BF_VLANS_CNT, 1, ZEXCONFIG_BF_VLANS_CNT, 1};
constexpr NumList kTimeslots{ZEXCONFIG_BF_E1_TIMESLOTS_CNT, 0, ZEXCONFIG_BF_E1_TIMESLOTS_CNT - 1, 0};

// ---- alarm names ------------------------------------------------------------
// Alarm names are the alarm registry's; a code the registry does not know is
// written ALARM_<code>.
std::string generic_alarm_name(uint32_t code) { return "ALARM_" + std::to_string(code); }

bool alarm_code_of(std::string_view name, uint32_t &code) {
    // A string_view need not end in a terminator, which the registry lookup needs.
    const std::string text(name);
    // A registered alarm whose code lies beyond the field is refused, since its bit could not be
    // stored. code may have been written even so; it counts only when the result is true.
    if (alarm_code_get_by_name(text.c_str(), &code) == 0) return code < ZEXCONFIG_BF_ALARMS_CNT;
    constexpr std::string_view prefix = "ALARM_";
    if (name.substr(0, prefix.size()) == prefix) {
        std::string_view num = name.substr(prefix.size());
        uint32_t v = 0;
        // Only the generic form of a code that has no name of its own.
        if (read_num(num, v) && num.empty() && v < ZEXCONFIG_BF_ALARMS_CNT && !alarm_name_get(v))
            return (code = v), true;
    }
    return false;
}

bool alarms_parse(void *field, std::string_view s) {
    ZEXconfig_bf_alarms_t tmp;
    Bits b = reset(&tmp, ZEXCONFIG_BF_ALARMS_CNT);
    while (!s.empty()) {
        size_t comma = s.find(',');
        // Without a further comma the count is npos and substr takes all that is left.
        std::string_view name = s.substr(0, comma);
        uint32_t code = 0;
        if (!alarm_code_of(name, code)) return false;
        // Naming an alarm twice is harmless: the bit is just set again.
        b.set(code, true);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
        // Text that ends in a comma is refused.
        if (s.empty()) return false;
    }
    memcpy(field, &tmp, sizeof tmp);
    return true;
}

// ---- layer-2 protocols --------------------------------------------------------
constexpr std::array<const char *, ZEXCONFIG_BF_L2PROTO_CNT> kL2proto = {
    "stp", nullptr, "lacp", "pnac", "R4", "R5", "R6", "R7",
    "R8",  "R9",    "RA",   "RB",   "RC", "RD", "lldp", "RF"};

// The bits of a word: one protocol, or all of them; 0 for an unknown word.
uint32_t l2proto_mask(std::string_view w) {
    uint32_t all = 0;
    for (uint32_t i = 0; i < kL2proto.size(); ++i) {
        // Bit 1 has no word, so no text can set it and "all" leaves it out: the mask for "all" is
        // 0xFFFD. The position in kL2proto is the bit number, so "lacp" gives 4.
        if (!kL2proto[i]) continue;
        if (w == kL2proto[i]) return 1u << i;
        all |= 1u << i;
    }
    return w == "all" ? all : 0;
}

}  // namespace

extern "C" {

// Clears the bits but keeps the count, so the field stays usable; it does not initialise a field
// whose count was never set.
void ZEXconfig_bf_base_clear_all(void *bf) {
    if (!bf) return;
    Bits b = view(bf);
    memset(b.bits, 0, b.bytes());
}

int ZEXconfig_bf_base_set_bit(void *bf, uint32_t idx) {
    if (!bf || idx >= view(bf).cnt) return -1;
    view(bf).set(idx, true);
    return 0;
}

int ZEXconfig_bf_base_clear_bit(void *bf, uint32_t idx) {
    if (!bf || idx >= view(bf).cnt) return -1;
    view(bf).set(idx, false);
    return 0;
}

// Has three results: 1, 0, and -1 for a null field or an index out of range. Using it directly as
// a condition would take the error for a set bit.
int ZEXconfig_bf_base_get_bit(const void *bf, uint32_t idx) {
    if (!bf || idx >= view(bf).cnt) return -1;
    return view(bf).get(idx);
}

uint32_t ZEXconfig_bf_base_cnt(const void *bf) { return bf ? view(bf).cnt : 0; }

uint32_t ZEXconfig_bf_base_active_bits_count(const void *bf) {
    if (!bf) return 0;
    Bits b = view(bf);
    uint32_t n = 0;
    // Goes by the count, so spare bits in the last byte are not included.
    for (uint32_t i = 0; i < b.cnt; ++i) n += b.get(i);
    return n;
}

// A null field counts as empty.
int ZEXconfig_bf_base_is_empty(const void *bf) { return ZEXconfig_bf_base_active_bits_count(bf) == 0; }

int ZEXconfig_bf_base_and_bits(void *dst, const void *src) {
    if (!dst || !src) return -1;
    Bits d = view(dst), s = view(src);
    // Bits that src does not have count as 0: with 16 bits in dst and 8 in src, bits 8 to 15 of
    // dst are cleared. The index test must come before s.get.
    for (uint32_t i = 0; i < d.cnt; ++i) d.set(i, d.get(i) && i < s.cnt && s.get(i));
    return 0;
}

size_t ZEXconfig_bf_base_get_hex_str_size(const void *bf) {
    if (!bf) return 0;
    Bits b = view(bf);
    // A view of the same bytes, not a copy; its length is in bytes, not bits.
    lh_bf_t l{b.bits, b.bytes()};
    return lh_bf_hex_str_size_get(&l);
}

int ZEXconfig_bf_base_stringize(const void *bf, char *buffer, size_t size) {
    if (!bf || !buffer) return -1;
    Bits b = view(bf);
    lh_bf_t l{b.bits, b.bytes()};
    return lh_bf_stringize_hex(&l, buffer, size) == 0 ? 0 : -1;
}

// The field's own count decides how much is accepted, so it must be set beforehand, and it is left
// unchanged.
int ZEXconfig_bf_base_parse(void *bf, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!bf || !text) return -1;
        Bits b = view(bf);
        std::vector<uint8_t> tmp(b.bytes());
        lh_bf_t l{tmp.data(), b.bytes()};
        if (lh_bf_hex_str_parse(&l, text, strlen(text)) != 0) return -1;
        Bits t{tmp.data(), b.cnt};
        // With a count of 12 there are two bytes, and bits 12 to 15 must be zero; otherwise the
        // field would hold bits that the other functions do not see.
        for (uint32_t i = b.cnt; i < b.bytes() * 8; ++i)
            if (t.get(i)) return -1;  // a bit beyond the count
        if (!tmp.empty()) memcpy(b.bits, tmp.data(), tmp.size());
        return 0;
    });
}

// ---- VLAN sets ----------------------------------------------------------------------
int ZEXconfig_bf_vlans_serialize(cJSON *object, const char *key, const void *field) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return field ? add_text(object, key, word_list_text(field, kVlans, "vlan")) : -1;
    });
}

int ZEXconfig_bf_vlans_deserialize(const cJSON *item, void *field) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // Stored text must carry the word: "vlan 1-3" is read, "1-3" is not.
        return word_list_parse(field, json_text(item), kVlans, "vlan", false) ? 0 : -1;
    });
}

int ZEXconfig_bf_vlans_parse_refattr(void *field, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // Here the bare list is accepted as well.
        return word_list_parse(field, text, kVlans, "vlan", true) ? 0 : -1;
    });
}

uint32_t ZEXconfig_bf_vlan_count(const void *field) { return ZEXconfig_bf_base_active_bits_count(field); }

// Writes as many whole items as fit and returns -1 if any are left out. With size 8 and the items
// "1", "3-5" and "10", "1,3-5" fits but the next step does not; "3-5" is then dropped to make
// room, and the buffer gets "1...". The separator must not be a digit or '-', as the cut searches
// for it in the text.
int ZEXconfig_bf_vlan_stringize(const void *field, char *buffer, size_t size, char separator) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!buffer || size == 0) return -1;
        buffer[0] = '\0';
        if (!field) return -1;
        std::string out;
        for (const auto &item : list_items(field, kVlans)) {
            std::string next = out.empty() ? item : out + separator + item;
            // Keeps out shorter than size at all times, which leaves room for the terminator in
            // both copies.
            if (next.size() >= size) {
                // Keep whole items and mark the cut.
                while (!out.empty() && out.size() + 3 >= size) {
                    size_t cut = out.rfind(separator);
                    out.erase(cut == std::string::npos ? 0 : cut);
                }
                // Three dots and a terminator need four bytes; in a smaller buffer the result is
                // empty text.
                if (out.size() + 3 < size) out += "...";
                memcpy(buffer, out.c_str(), out.size() + 1);
                return -1;
            }
            out = std::move(next);
        }
        memcpy(buffer, out.c_str(), out.size() + 1);
        return 0;
    });
}

// ---- E1 timeslots ----------------------------------------------------------------------
int ZEXconfig_bf_e1_timeslots_parse(void *field, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return word_list_parse(field, text, kTimeslots, "timeslots", false) ? 0 : -1;
    });
}

int ZEXconfig_bf_e1_timeslots_serialize(cJSON *object, const char *key, const void *field) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return field ? add_text(object, key, word_list_text(field, kTimeslots, "timeslots")) : -1;
    });
}

int ZEXconfig_bf_e1_timeslots_deserialize(const cJSON *item, void *field) {
    // An item that is not a string arrives as null and is refused there.
    return ZEXconfig_bf_e1_timeslots_parse(field, json_text(item));
}

int ZEXconfig_bf_e1_timeslots_parse_refattr(void *field, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return word_list_parse(field, text, kTimeslots, "timeslots", true) ? 0 : -1;
    });
}

// Compares with a freshly built field in which slots 1 to 31 are on and slot 0 is off. The
// comparison covers the whole type, so the count and the bytes behind the last bit must agree too.
int ZEXconfig_bf_e1_timeslots_is_default(const void *field) {
    if (!field) return 0;
    ZEXconfig_bf_e1_timeslots_t init;
    reset(&init, ZEXCONFIG_BF_E1_TIMESLOTS_CNT);
    ZEXconfig_bf_e1_timeslots_parse(&init, "timeslots 1-31");
    return memcmp(field, &init, sizeof init) == 0;
}

// ---- alarms -----------------------------------------------------------------------------
const char *ZEXconfig_bf_alarms_code_to_name(uint32_t code) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        if (code >= ZEXCONFIG_BF_ALARMS_CNT) return nullptr;
        if (const char *name = alarm_name_get(code)) return name;
        // Holds the made-up name, such as "ALARM_7" for an unnamed code 7, until this thread next
        // asks for such a code; callers that keep the name must copy it.
        static thread_local std::string generic;
        generic = generic_alarm_name(code);
        return generic.c_str();
    });
}

int ZEXconfig_bf_alarms_name_to_code(const char *name, uint32_t *code) {
    return zex::boundary(__func__, -1, [&]() -> int {
        uint32_t c = 0;
        // The code goes to a local first, so the caller's variable changes only on success.
        if (!name || !code || !alarm_code_of(name, c)) return -1;
        *code = c;
        return 0;
    });
}

int ZEXconfig_bf_alarms_serialize(cJSON *object, const char *key, const void *field) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!field) return -1;
        Bits b = view(field);
        // Strings rather than pointers, because the next lookup may overwrite the name just
        // returned.
        std::vector<std::string> names;
        for (uint32_t i = 0; i < std::min<uint32_t>(b.cnt, ZEXCONFIG_BF_ALARMS_CNT); ++i)
            if (b.get(i)) names.push_back(ZEXconfig_bf_alarms_code_to_name(i));
        return add_text(object, key, join(names, ','));
    });
}

int ZEXconfig_bf_alarms_deserialize(const cJSON *item, void *field) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const char *text = json_text(item);
        return field && text && alarms_parse(field, text) ? 0 : -1;
    });
}

int ZEXconfig_bf_alarms_parse_refattr(void *field, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return field && text && alarms_parse(field, text) ? 0 : -1;
    });
}

int ZEXconfig_bf_alarms_parse_to_hex_str(const void *field, char *buffer, size_t size) {
    return ZEXconfig_bf_base_stringize(field, buffer, size);
}

int ZEXconfig_bf_alarms_parse_from_hex_str(void *field, const char *text) {
    if (!field) return -1;
    ZEXconfig_bf_alarms_t tmp;
    // Gives the scratch field the count that ZEXconfig_bf_base_parse relies on, so the target
    // itself need not be initialised.
    reset(&tmp, ZEXCONFIG_BF_ALARMS_CNT);
    if (ZEXconfig_bf_base_parse(&tmp, text) != 0) return -1;
    memcpy(field, &tmp, sizeof tmp);
    return 0;
}

// ---- layer-2 protocols ---------------------------------------------------------------------
int ZEXconfig_bf_l2proto_forward_parse(void *field, const char *word) {
    uint32_t m = word ? l2proto_mask(word) : 0;
    if (!field || !m || view(field).cnt < ZEXCONFIG_BF_L2PROTO_CNT) return -1;
    for (uint32_t i = 0; i < ZEXCONFIG_BF_L2PROTO_CNT; ++i)
        if (m >> i & 1) view(field).set(i, true);
    return 0;
}

int ZEXconfig_bf_l2proto_forward_parse_refattr(void *field, const char *text) {
    if (!field || !text) return -1;
    ZEXconfig_bf_l2proto_t tmp;
    reset(&tmp, ZEXCONFIG_BF_L2PROTO_CNT);
    uint32_t seen = 0;
    std::string_view s(text);
    while (!s.empty()) {
        size_t blank = s.find(' ');
        uint32_t m = l2proto_mask(s.substr(0, blank));
        // An unknown word has mask 0. A protocol may be named only once, and "all" stands alone:
        // in "stp all" the bit of stp is already seen. Two blanks in a row make an empty word,
        // which is unknown too.
        if (!m || (seen & m)) return -1;
        seen |= m;
        if (blank == std::string_view::npos) break;
        s.remove_prefix(blank + 1);
        // Refuses a blank at the end of the text.
        if (s.empty()) return -1;
    }
    for (uint32_t i = 0; i < ZEXCONFIG_BF_L2PROTO_CNT; ++i) view(&tmp).set(i, seen >> i & 1);
    memcpy(field, &tmp, sizeof tmp);
    return 0;
}

int ZEXconfig_bf_l2proto_forward_serialize(cJSON *object, const char *key, const void *field) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!field) return -1;
        std::vector<std::string> words;
        // Each set protocol is written by its own name; "all" is not used in the output. A set bit
        // 1 has no word and is left out.
        uint32_t bits = ZEXconfig_bf_l2proto_forward_to_uint(field);
        for (uint32_t i = 0; i < kL2proto.size(); ++i)
            if ((bits >> i & 1) && kL2proto[i]) words.push_back(kL2proto[i]);
        return add_text(object, key, join(words, ' '));
    });
}

int ZEXconfig_bf_l2proto_forward_deserialize(const cJSON *item, void *field) {
    return ZEXconfig_bf_l2proto_forward_parse_refattr(field, json_text(item));
}

uint32_t ZEXconfig_bf_l2proto_forward_to_uint(const void *field) {
    if (!field) return 0;
    Bits b = view(field);
    uint32_t v = 0;
    // Keeps the bit numbers, so stp and lldp together give 0x4001; a field with fewer bits leaves
    // the upper ones 0.
    for (uint32_t i = 0; i < std::min<uint32_t>(b.cnt, ZEXCONFIG_BF_L2PROTO_CNT); ++i) v |= uint32_t{b.get(i)} << i;
    return v;
}

}  // extern "C"
