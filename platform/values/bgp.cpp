// BGP values of route-map rules: the set values (AS path, community, extended
// community) as lists of parsed items, and the match values as a match type
// with its data. Every value is read and written through a local copy, as
// records hold them at odd offsets.
#include <cjson/cJSON.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lh.h"
#include "values_text.hpp"
#include "bgp_detail.hpp"
#include "zexconfig_bgp.h"
#include "zexobject.h"
#include "boundary.hpp"

namespace {

using Words = std::vector<std::string_view>;

// The blank-separated words of a text; false for an empty text or one with
// leading, trailing or doubled blanks (so every value has one text).
bool words_of(std::string_view s, Words &out) {
    // The words are views into s, so the text must outlive them. After a false return, out may
    // hold the words found before the fault.
    out.clear();
    if (s.empty()) return false;
    size_t start = 0;
    for (;;) {
        const size_t sp = s.find(' ', start);
        const std::string_view w = s.substr(start, sp == std::string_view::npos ? std::string_view::npos : sp - start);
        if (w.empty()) return false;
        out.push_back(w);
        if (sp == std::string_view::npos) return true;
        // With a trailing blank, as in "65001 ", start becomes the length of the text; substr is
        // allowed there and gives an empty word, which the next round refuses. A doubled blank
        // ends the same way, with an empty word between the two.
        start = sp + 1;
    }
}

// Writes the text into the buffer; -1 (buffer "") when it does not fit.
int put_text(const std::string &t, char *buffer, size_t size) {
    if (!buffer || size == 0) return -1;
    // Equality is refused too, as the terminator needs one byte more: a 5-character text needs a
    // buffer of 6.
    if (t.size() >= size) {
        buffer[0] = 0;
        return -1;
    }
    memcpy(buffer, t.c_str(), t.size() + 1);
    return 0;
}
// Leaves an empty string behind a failure, so a caller that prints the buffer regardless finds no
// stale text. A null or zero-sized buffer is accepted.
int fail(char *buffer, size_t size) {
    if (buffer && size) buffer[0] = 0;
    return -1;
}

// ---- AS numbers -------------------------------------------------------------

bool as_number(std::string_view w, uint32_t &as) {
    // The reader takes the digits off the front of the local view w, so w.empty() afterwards
    // proves that nothing follows the number. AS 0 is refused.
    return zexv::read_decimal(w, 0xFFFFFFFFu, as) && w.empty() && as != 0;
}

// Sets no limit on the number of items; a caller that copies the list into a fixed array has to
// check the size itself. A bad item leaves out partly filled.
bool as_list(std::string_view text, std::vector<uint32_t> &out) {
    Words words;
    if (!words_of(text, words)) return false;
    out.clear();
    for (std::string_view w : words) {
        uint32_t as = 0;
        if (!as_number(w, as)) return false;
        out.push_back(as);
    }
    return true;
}

// Joins with single blanks, the one form that as_list takes, so a non-empty list can be read back
// from its own text. An empty list gives "".
std::string as_text(const std::vector<uint32_t> &as) {
    std::string t;
    for (uint32_t a : as) {
        if (!t.empty()) t += ' ';
        t += std::to_string(a);
    }
    return t;
}

// ---- communities --------------------------------------------------------------

struct WellKnown {
    uint32_t value;
    const char *text;
};
// Searched in both directions, by text when parsing and by value when printing, so both columns
// must stay free of duplicates. The text is compared exactly, including the capitals of
// "local-AS".
constexpr WellKnown kWellKnown[] = {{ZEXCONFIG_BGP_COMMUNITY_INTERNET, "internet"},
                                    {ZEXCONFIG_BGP_COMMUNITY_NO_EXPORT, "no-export"},
                                    {ZEXCONFIG_BGP_COMMUNITY_NO_ADVERTISE, "no-advertise"},
                                    {ZEXCONFIG_BGP_COMMUNITY_LOCAL_AS, "local-AS"}};

// Takes a well-known name or two 16-bit halves with a colon: "65001:100" becomes 65001 * 65536 +
// 100 = 4259905636.
bool community(std::string_view w, uint32_t &out) {
    for (const WellKnown &k : kWellKnown)
        if (w == k.text) return out = k.value, true;
    uint32_t high = 0, low = 0;
    // Each read takes its part off the front of w, so the order of these tests is the grammar
    // itself. The limit of 0xFFFF on both halves keeps the low one from running into the high one
    // when they are joined.
    if (!zexv::read_decimal(w, 0xFFFF, high) || !zexv::read_char(w, ':') || !zexv::read_decimal(w, 0xFFFF, low) || !w.empty())
        return false;
    out = high << 16 | low;
    return true;
}

// Names go first, so a value with a name prints as that name even if it was typed as two numbers.
// This keeps one text for each value.
std::string community_text(uint32_t v) {
    for (const WellKnown &k : kWellKnown)
        if (v == k.value) return k.text;
    std::string t = std::to_string(v >> 16);
    t += ':';
    t += std::to_string(v & 0xFFFF);
    return t;
}

bool community_list(std::string_view text, ZEXconfig_bgp_community_t &c) {
    Words words;
    if (!words_of(text, words) || words.size() > ZEXCONFIG_BGP_COMMUNITY_MAX) return false;
    // Clearing comes before filling: count starts at 0 and the unused slots stay zero, so equal
    // lists have equal contents. The size test above keeps count++ within the array.
    c = {};
    for (std::string_view w : words) {
        uint32_t v = 0;
        if (!community(w, v)) return false;
        memcpy(&c.value[c.count++], &v, sizeof v);
    }
    return true;
}

bool community_list_text(const ZEXconfig_bgp_community_t &c, std::string &t) {
    // The count comes from stored bytes and is checked before it bounds the loop, or a damaged
    // record would lead to reads past the array. A count of 0 succeeds with an empty text.
    if (c.count > ZEXCONFIG_BGP_COMMUNITY_MAX) return false;
    t.clear();
    for (size_t i = 0; i < c.count; ++i) {
        uint32_t v;
        memcpy(&v, &c.value[i], sizeof v);
        if (i) t += ' ';
        t += community_text(v);
    }
    return true;
}

// ---- extended communities -------------------------------------------------------

struct ExtKind {
    uint16_t kind;
    const char *text;
};
// The kinds in this table must not be 0, because extcommunity_list takes a kind of 0 as "no such
// word".
constexpr ExtKind kExtKinds[] = {{ZEXconfig_bgp_extcommunity_rt, "rt"}, {ZEXconfig_bgp_extcommunity_soo, "soo"}};

const char *ext_kind_text(uint16_t kind) {
    for (const ExtKind &k : kExtKinds)
        if (k.kind == kind) return k.text;
    return nullptr;
}

bool extcommunity_list(std::string_view text, ZEXconfig_bgp_extcommunity_t &e) {
    Words words;
    // Items are pairs of words, a kind and its data, so four words make two entries. An odd number
    // of words means that a kind stands without data or the reverse.
    if (!words_of(text, words) || words.size() % 2 || words.size() / 2 > ZEXCONFIG_BGP_EXTCOMMUNITY_MAX) return false;
    e = {};
    for (size_t i = 0; i < words.size(); i += 2) {
        ZEXconfig_bgp_extcommunity_entry_t entry{};
        for (const ExtKind &k : kExtKinds)
            if (words[i] == k.text) entry.kind = k.kind;
        // The word is a view into the middle of the text with no terminator behind it, so the C
        // parser needs a copy of its own.
        const std::string value(words[i + 1]);
        uint32_t global = 0, local = 0;
        uint16_t type = 0;
        // The kind is tested here and not in the loop above; an unknown word left it 0.
        if (!entry.kind || ZEXconfig_bgp_extcommunity_parse_data(value.c_str(), &global, &local, &type) != 0) return false;
        entry.value.global = global;
        entry.value.local = local;
        entry.value.type = type;
        memcpy(&e.entry[e.count++], &entry, sizeof entry);
    }
    return true;
}

// Prints the pairs that extcommunity_list reads, "kind data" with single blanks between. An
// unknown kind or data that cannot be printed fails the whole list, so no shortened list is shown
// as if it were complete.
bool extcommunity_list_text(const ZEXconfig_bgp_extcommunity_t &e, std::string &t) {
    if (e.count > ZEXCONFIG_BGP_EXTCOMMUNITY_MAX) return false;
    t.clear();
    for (size_t i = 0; i < e.count; ++i) {
        ZEXconfig_bgp_extcommunity_entry_t entry;
        memcpy(&entry, &e.entry[i], sizeof entry);
        const char *kind = ext_kind_text(entry.kind);
        char value[ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE];
        if (!kind || !ZEXconfig_bgp_extcommunity_data_stringize(value, sizeof value, entry.value.global, entry.value.local,
                                                                 entry.value.type, ":"))
            return false;
        if (i) t += ' ';
        t += kind;
        t += ' ';
        t += value;
    }
    return true;
}

// The community lists: parsed into and printed from a local copy.
template <typename List>
void list_init(void *v) {
    if (v) ZEXobject_zero_fill(v, sizeof(List));
}
template <typename List, bool (*Read)(std::string_view, List &)>
int list_parse(const char *text, void *v) {
    // Read fills the local list, and the copy to v comes after it has succeeded: a refused text
    // leaves the caller's record as it was.
    List l;
    if (!text || !v || !Read(text, l)) return -1;
    memcpy(v, &l, sizeof l);
    return 0;
}
template <typename List, bool (*Write)(const List &, std::string &)>
int list_print(const void *v, char *buffer, size_t size) {
    // A failure, a null v included, still goes through fail, so the buffer ends up as "".
    if (!v) return fail(buffer, size);
    List l;
    memcpy(&l, v, sizeof l);
    std::string t;
    if (!Write(l, t)) return fail(buffer, size);
    return put_text(t, buffer, size);
}

// ---- match values -----------------------------------------------------------------
// A match value: the type word, then data of the kind's size. A regular
// expression is kept as hexadecimal digits; a plain value as its canonical
// text, made by the kind's normaliser (the numeric match keeps a number).

struct MatchKind {
    // The data field's size follows from this one (size less the type word) and bounds the copies
    // and text checks in Match.
    size_t size;  // of the whole value
    uint32_t regex, plain;
    const char *key;  // the member of the JSON form holding the data
    bool (*normalise)(std::string_view text, std::string &canonical);  // null: numeric
    bool type_optional;  // a JSON form without "type" is a regular expression
};

// A normaliser parses the text and prints it again, so a text that is not a valid list is refused
// and different spellings of a list end as one stored text.
bool plain_as_path(std::string_view text, std::string &out) {
    std::vector<uint32_t> as;
    if (!as_list(text, as)) return false;
    out = as_text(as);
    return true;
}
// Through the print step a community typed by number is stored under its well-known name if it has
// one, so both spellings give the same match value.
bool plain_community(std::string_view text, std::string &out) {
    ZEXconfig_bgp_community_t c;
    return community_list(text, c) && community_list_text(c, out);
}
bool plain_extcommunity(std::string_view text, std::string &out) {
    ZEXconfig_bgp_extcommunity_t e;
    return extcommunity_list(text, e) && extcommunity_list_text(e, out);
}

// The one kind whose JSON form may leave out "type".
constexpr MatchKind kAsPath{sizeof(ZEXconfig_match_bgp_as_path_t), ZEXconfig_match_bgp_as_path_regex,
                            ZEXconfig_match_bgp_as_path_plain, "as-path", plain_as_path, true};
constexpr MatchKind kCommunity{sizeof(ZEXconfig_match_bgp_community_t), ZEXconfig_match_regex, ZEXconfig_match_plain,
                               "community", plain_community, false};
constexpr MatchKind kExtcommunity{sizeof(ZEXconfig_match_bgp_extcommunity_t), ZEXconfig_match_regex, ZEXconfig_match_plain,
                                  "extcommunity", plain_extcommunity, false};
constexpr MatchKind kInt{sizeof(ZEXconfig_match_int_t), ZEXconfig_match_regex, ZEXconfig_match_plain, "value", nullptr, false};

// The data is copied from this offset, so each value structure must have its data field directly
// behind the 32-bit type, with no padding.
constexpr size_t kTypeWord = 4;
// The longest integer that cJSON prints as its own digits: it prints a
// number with 15 significant digits wherever they come within a rounding of
// the double, which from about 2^52 on drops the last digit of an integer
// (8000000000000001 came out as 8e+15). A longer one is written as its digits.
constexpr int64_t kPrintedExact = 999999999999999;

// A working copy of a match value.
struct Match {
    // Held by reference: the kind must outlive the working copy, as the constants above do.
    const MatchKind &k;
    uint32_t type = 0;
    // load copies data_size() bytes into this array, so a new kind may be at most 904 bytes in all
    // (4 of type and 900 of data).
    char data[900] = {};  // the largest data field

    explicit Match(const MatchKind &kind) : k(kind) {}
    size_t data_size() const { return k.size - kTypeWord; }
    // Copies bytes without judging them; v must point to k.size readable bytes. Type and text may
    // be damaged afterwards, which is why the readers below check them first.
    void load(const void *v) {
        memcpy(&type, v, kTypeWord);
        memcpy(data, static_cast<const char *>(v) + kTypeWord, data_size());
    }
    void store(void *v) const {
        memcpy(v, &type, kTypeWord);
        memcpy(static_cast<char *>(v) + kTypeWord, data, data_size());
    }
    bool numeric() const { return !k.normalise; }
    int64_t number() const {
        int64_t n;
        memcpy(&n, data, sizeof n);
        return n;
    }
    // True when the data holds a non-empty string that ends within the field. It has to be asked
    // before data is used as a C string, as loaded bytes may lack a terminator.
    bool has_text() const { return memchr(data, 0, data_size()) && data[0]; }

    bool set_text(const std::string &t) {
        if (t.size() >= data_size()) return false;
        // Clears what an earlier value left, so the bytes behind the text are zero when stored.
        // The same clearing supplies the terminator, since the copy below leaves it out.
        memset(data, 0, sizeof data);
        memcpy(data, t.c_str(), t.size());
        return true;
    }
    bool set_regex(std::string_view expression) {
        if (expression.empty()) return false;
        const std::string e(expression);
        // The conversion takes a C string and would stop at an embedded null, storing a shortened
        // expression.
        if (e.find('\0') != std::string::npos) return false;
        char *hex = nullptr;
        // The hex text is allocated by the library and owned here; free accepts null, so one exit
        // serves both kinds of failure.
        if (lh_str_to_hex(e.c_str(), &hex) != 0 || !hex) return free(hex), false;
        const bool ok = set_text(hex);
        free(hex);
        // The type changes after the text was accepted, so a digit string too long for the field
        // does not leave a regex type over old data.
        if (ok) type = k.regex;
        return ok;
    }
    bool set_plain_text(std::string_view text) {
        if (numeric()) {
            const std::string s(text);
            // strtoll would pass over leading white space and a plus sign.
            if (s.empty() || (s[0] != '-' && (s[0] < '0' || s[0] > '9'))) return false;
            char *end = nullptr;
            errno = 0;
            const long long n = strtoll(s.c_str(), &end, 10);
            // A lone "-" passes the first-character test, but strtoll converts nothing and leaves
            // end on it, so it is refused here. "12x" stops at the x, and a number beyond 64 bits
            // sets errno, which is why errno is cleared before the call.
            if (errno || *end) return false;
            return set_number(n);
        }
        std::string canonical;
        // The canonical text is what must fit the field, not the text as typed.
        if (!k.normalise(text, canonical) || !set_text(canonical)) return false;
        type = k.plain;
        return true;
    }
    bool set_number(int64_t n) {
        // The number takes the first 8 bytes in the machine's own byte order; the rest of the
        // field is zeroed, so equal numbers are stored as equal bytes.
        memset(data, 0, sizeof data);
        memcpy(data, &n, sizeof n);
        type = k.plain;
        return true;
    }

    // Checks the type and the presence of text without decoding the digits or parsing the plain
    // text again. For a plain number any bytes will do, as each pattern is some integer.
    bool valid() const {
        if (type == k.regex) return has_text();
        if (type == k.plain) return numeric() || has_text();
        return false;
    }
    // The expression of a regex value, or false when its data is damaged.
    bool expression(std::string &out) const {
        if (!has_text()) return false;
        char *decoded = nullptr;
        if (lh_hex_to_str(data, &decoded) != 0 || !decoded) return free(decoded), false;
        out = decoded;
        free(decoded);
        return true;
    }
    // The data as text (the expression, the canonical text or the number).
    bool data_text(std::string &out) const {
        // The regex type is tested before numeric(), because a numeric kind can hold an expression
        // as well, and its data is then text.
        if (type == k.regex) return expression(out);
        if (type != k.plain) return false;
        if (numeric()) return out = std::to_string(number()), true;
        if (!has_text()) return false;
        out = data;
        return true;
    }
};

// Null marks a type that the kind does not know; the callers turn it into a failure.
const char *type_word(const MatchKind &k, uint32_t type) {
    if (type == k.regex) return "regex";
    if (type == k.plain) return "plain";
    return nullptr;
}

void match_init(const MatchKind &k, void *v) {
    // All zero bytes mean "not set": match_stringize prints such a value as "" and match_serialize
    // writes it as null.
    if (v) memset(v, 0, k.size);
}

int match_is_valid(const MatchKind &k, const void *v) {
    if (!v) return 0;
    // Loading and checking copy and scan bytes in a fixed buffer and allocate nothing, so no
    // exception can arise that would need the boundary used by the functions below.
    Match m(k);
    m.load(v);
    return m.valid() ? 1 : 0;
}

int match_parse(const MatchKind &k, const char *text, void *v) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !v) return -1;
        const std::string_view t(text);
        Match m(k);
        bool ok = false;
        // rfind with position 0 tests for a prefix. Both prefixes are six characters with their
        // blank, hence substr(6): "plain 65001 65002" hands on "65001 65002". The rest is passed
        // on unaltered, so blanks inside an expression are kept.
        if (t.rfind("regex ", 0) == 0) ok = m.set_regex(t.substr(6));
        else if (t.rfind("plain ", 0) == 0) ok = m.set_plain_text(t.substr(6));
        if (!ok) return -1;
        // Reached after a successful parse, so a refused text leaves the record as it was.
        m.store(v);
        return 0;
    });
}

int match_stringize(const MatchKind &k, const void *v, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!buffer || size == 0 || !v) return fail(buffer, size);
        Match m(k);
        m.load(v);
        // Has to come before type_word, so that an unset value is a success with an empty text and
        // not an unknown type.
        if (m.type == 0) return put_text("", buffer, size);
        std::string data;
        const char *word = type_word(k, m.type);
        if (!word || !m.data_text(data)) return fail(buffer, size);
        std::string t = word;
        t += ' ';
        t += data;
        return put_text(t, buffer, size);
    });
}

// A number member written exactly: as a number while cJSON prints its
// digits, else as the digits themselves (`digits` holds them).
bool add_integer(cJSON *o, const char *key, int64_t n, const std::string &digits) {
    // Up to 15 digits go out as a number; 1000000000000000, with 16, takes the raw path below.
    if (n >= -kPrintedExact && n <= kPrintedExact) return cJSON_AddNumberToObject(o, key, static_cast<double>(n)) != nullptr;
    cJSON *raw = cJSON_CreateRaw(digits.c_str());
    // On success the object owns the node. Otherwise it is still ours and is deleted; cJSON_Delete
    // accepts null, so a failed creation may take the same way out.
    if (raw && cJSON_AddItemToObject(o, key, raw)) return true;
    cJSON_Delete(raw);
    return false;
}

// The signed 64-bit integer that a number member says, exactly: from the
// digits that the parse kept of a long integer while they still say the
// node's value, else from its double. The reason of a refusal in why.
bool exact_integer(const cJSON *data, int64_t &n, const char **why) {
    // why is written without a test and must not be null. In these returns the assignment happens
    // first and the value after the comma is the result.
    if (!cJSON_IsNumber(data)) return *why = "a numeric match value is not a number", false;
    const double d = data->valuedouble;
    // The digits matter beyond 2^53: 9007199254740993 has the double 9007199254740992. strtod of
    // the digits gives that same double, so they count as current and strtoll returns the exact
    // ...993. If the node's value was changed later, the comparison fails and the double is used.
    if (const char *t = data->valuestring; t && strtod(t, nullptr) == d) {
        char *end = nullptr;
        errno = 0;
        const long long v = strtoll(t, &end, 10);
        // Tested before the range: strtoll consumes the digits of an integer that is too long, so
        // that one goes on to the ERANGE message, while "1.5" stops at the point and is reported
        // as no integer.
        if (*end) return *why = "a numeric match value is not an integer", false;
        if (errno == ERANGE) return *why = "a numeric match value is out of range (a signed 64-bit integer)", false;
        return n = v, true;
    }
    // Infinity equals its own trunc, so it needs the separate isfinite test.
    if (!std::isfinite(d) || d != std::trunc(d)) return *why = "a numeric match value is not an integer", false;
    // The bounds are -2^63 and 2^63, both exact as doubles. The lower one fits an int64_t and the
    // upper one does not, hence < and >=. Casting a double outside this range would be undefined.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return *why = "a numeric match value is out of range (a signed 64-bit integer)", false;
    return n = static_cast<int64_t>(d), true;
}

// Expects a non-null v, which its callers check. type and key point to constant strings, while
// data is a copy. An unset or damaged value gives false, with out perhaps partly filled.
bool match_members(const MatchKind &k, const void *v, zex::BgpMatchMembers &out) {
    Match m(k);
    m.load(v);
    out.type = type_word(k, m.type);
    if (!out.type || !m.data_text(out.data)) return false;
    out.key = k.key;
    // A regex on the numeric kind is reported as text, with number left at 0.
    out.is_number = m.numeric() && m.type == k.plain;
    out.number = out.is_number ? m.number() : 0;
    return true;
}

int match_serialize(const MatchKind &k, cJSON *obj, const char *key, const void *v) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!obj || !key || !v) return -1;
        Match m(k);
        m.load(v);
        // An unset value becomes JSON null, which match_deserialize turns back into an unset
        // value.
        if (m.type == 0) return cJSON_AddItemToObject(obj, key, cJSON_CreateNull()) ? 0 : -1;
        zex::BgpMatchMembers mm;
        if (!match_members(k, v, mm)) return -1;
        cJSON *o = cJSON_CreateObject();
        if (!o) return -1;
        const bool ok = cJSON_AddStringToObject(o, "type", mm.type) &&
                        (mm.is_number ? add_integer(o, mm.key, mm.number, mm.data)
                                      : cJSON_AddStringToObject(o, mm.key, mm.data.c_str()) != nullptr);
        // Until it is added to obj, the new object belongs to this function, so both a failed
        // member and a failed add must delete it.
        if (!ok || !cJSON_AddItemToObject(obj, key, o)) {
            cJSON_Delete(o);
            return -1;
        }
        return 0;
    });
}

int match_deserialize(const MatchKind &k, const cJSON *item, void *v, const char **why = nullptr) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const char *ignored = nullptr;
        // Gives exact_integer a place to write when the caller wants no reason. Refusals outside
        // the numeric data leave *why untouched, so a caller that reads it should set it
        // beforehand.
        if (!why) why = &ignored;
        if (!item || !v) return -1;
        if (cJSON_IsNull(item)) return match_init(k, v), 0;
        if (!cJSON_IsObject(item)) return -1;
        const cJSON *type = nullptr, *data = nullptr;
        // Walks the members itself to find unknown ones. Names are compared with case, and if a
        // name occurs twice the last one counts.
        for (const cJSON *m = item->child; m; m = m->next) {
            if (m->string && !strcmp(m->string, "type")) type = m;
            else if (m->string && !strcmp(m->string, k.key)) data = m;
            else return -1;  // an unknown member is not dropped silently
        }
        // The data member is required. A missing "type" passes for the AS path kind alone; a
        // "type" that is not a string is refused for each kind, which also protects the strcmp
        // below.
        if (!data || (type && !cJSON_IsString(type)) || (!type && !k.type_optional)) return -1;
        const bool regex = !type || !strcmp(type->valuestring, "regex");
        if (!regex && strcmp(type->valuestring, "plain") != 0) return -1;
        Match m(k);
        bool ok = false;
        if (regex) {
            // The string test must stand first, as set_regex reads valuestring.
            ok = cJSON_IsString(data) && m.set_regex(data->valuestring);
        } else if (m.numeric()) {
            int64_t n = 0;
            // Takes a JSON number and not a string of digits: "5" in quotes is refused.
            ok = exact_integer(data, n, why) && m.set_number(n);
        } else {
            ok = cJSON_IsString(data) && m.set_plain_text(data->valuestring);
        }
        if (!ok) return -1;
        m.store(v);
        return 0;
    });
}

}  // namespace

extern "C" {

// ---- set values -----------------------------------------------------------------

void ZEXconfig_init_bgp_as_path(void *v) { list_init<ZEXconfig_bgp_as_path_t>(v); }
int ZEXconfig_bgp_as_path_parse(const char *text, void *v) {
    return zex::boundary(__func__, -1, [&]() -> int {
        std::vector<uint32_t> as;
        // as_list has no limit of its own, so the size is tested here, before the loop below
        // writes into the fixed array.
        if (!text || !v || !as_list(text, as) || as.size() > ZEXCONFIG_BGP_AS_PATH_MAX) return -1;
        ZEXconfig_bgp_as_path_t p{};
        p.count = static_cast<uint32_t>(as.size());
        for (size_t i = 0; i < as.size(); ++i) p.as[i] = as[i];
        memcpy(v, &p, sizeof p);
        return 0;
    });
}
int ZEXconfig_bgp_as_path_stringize(const void *v, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!v) return fail(buffer, size);
        ZEXconfig_bgp_as_path_t p;
        memcpy(&p, v, sizeof p);
        // Keeps the loop inside the array when the stored count is damaged.
        if (p.count > ZEXCONFIG_BGP_AS_PATH_MAX) return fail(buffer, size);
        std::vector<uint32_t> as;
        for (size_t i = 0; i < p.count; ++i) as.push_back(p.as[i]);
        return put_text(as_text(as), buffer, size);
    });
}

void ZEXconfig_init_bgp_community(void *v) { list_init<ZEXconfig_bgp_community_t>(v); }
int ZEXconfig_bgp_community_parse(const char *text, void *v) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return list_parse<ZEXconfig_bgp_community_t, community_list>(text, v);
    });
}
int ZEXconfig_bgp_community_stringize(const void *v, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return list_print<ZEXconfig_bgp_community_t, community_list_text>(v, buffer, size);
    });
}

void ZEXconfig_init_bgp_extcommunity(void *v) { list_init<ZEXconfig_bgp_extcommunity_t>(v); }
int ZEXconfig_bgp_extcommunity_parse(const char *text, void *v) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return list_parse<ZEXconfig_bgp_extcommunity_t, extcommunity_list>(text, v);
    });
}
int ZEXconfig_bgp_extcommunity_stringize(const void *v, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return list_print<ZEXconfig_bgp_extcommunity_t, extcommunity_list_text>(v, buffer, size);
    });
}

// ---- match values ------------------------------------------------------------------

#define ZEX_MATCH_FUNCTIONS(name, kind)                                                                         \
    void ZEXconfig_init_match_##name(void *v) { match_init(kind, v); }                                          \
    int ZEXconfig_match_##name##_is_valid(const void *v) { return match_is_valid(kind, v); }                   \
    int ZEXconfig_match_##name##_parse(const char *text, void *v) { return match_parse(kind, text, v); }       \
    int ZEXconfig_match_##name##_stringize(const void *v, char *buffer, size_t size) {                         \
        return match_stringize(kind, v, buffer, size);                                                          \
    }                                                                                                           \
    int ZEXconfig_match_##name##_serialize(cJSON *obj, const char *key, const void *v) {                      \
        return match_serialize(kind, obj, key, v);                                                              \
    }                                                                                                           \
    int ZEXconfig_match_##name##_deserialize(const cJSON *item, void *v) { return match_deserialize(kind, item, v); }
// Makes ZEXconfig_match_bgp_as_path_stringize, ZEXconfig_match_bgp_community_stringize,
// ZEXconfig_match_bgp_extcommunity_stringize, ZEXconfig_match_int_stringize.
ZEX_MATCH_FUNCTIONS(bgp_as_path, kAsPath)
ZEX_MATCH_FUNCTIONS(bgp_community, kCommunity)
ZEX_MATCH_FUNCTIONS(bgp_extcommunity, kExtcommunity)
ZEX_MATCH_FUNCTIONS(int, kInt)
#undef ZEX_MATCH_FUNCTIONS

}  // extern "C"

// Same reading as the generated ZEXconfig_match_int_deserialize, but hands out the reason when a
// number is refused; why may be null.
int zex::match_int_deserialize(const cJSON *item, void *v, const char **why) { return match_deserialize(kInt, item, v, why); }

bool zex::bgp_match_members(BgpMatch kind, const void *v, BgpMatchMembers &m) {
    // Indexed by the number of the enumerator, so the order here must follow that of BgpMatch.
    static constexpr const MatchKind *kKinds[] = {&kAsPath, &kCommunity, &kExtcommunity, &kInt};
    const auto i = static_cast<size_t>(kind);
    // The tests run from left to right: v and the index are checked before the table is read and
    // the value loaded. A negative kind turns into a huge size_t and fails the range test.
    return v && i < std::size(kKinds) && match_members(*kKinds[i], v, m);
}
