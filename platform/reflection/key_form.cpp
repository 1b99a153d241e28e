// The keys a list takes, described from what its name callbacks accept.
#include "key_form.hpp"

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "boundary.hpp"
#include "internal.hpp"
#include "zexobject.h"
#include "zex_syslog.h"

namespace zex::refl {

namespace {

// A text of pieces appended one by one: GCC 12 at -O3 takes the inlined
// copies of a chain of `+` on strings for overlapping ones (-Wrestrict).
std::string pieces(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view p : parts) text += p;
    return text;
}

// A copy of the element type's initial record to name, reused by the probes
// of one thread; null when the slot has no name callbacks or no initial
// record to copy.
u8 *fresh_probe(const ZEXobject_obj_t &slot, std::vector<u8> &buf) {
    if (!slot.ref || !slot.name_set || !slot.name_get) return nullptr;
    const void *init = initial_record(slot.ref, slot.default_get);
    const uint32_t size = init ? meta(slot.ref).size : 0;
    if (!size) return nullptr;
    buf.assign(bytes(init), bytes(init) + size);
    return buf.data();
}

thread_local std::vector<u8> t_probe, t_other;

// Whether the names of the slot are texts of the width of `cut`, a name
// given back cut short: another key one character longer, the name without
// its first character and with its last one twice more, is cut to that
// width too. A list that reads a name out of the key (a word, a number)
// does not read that key, or reads less of it.
bool cut_at_width(const ZEXobject_obj_t &slot, const std::string &cut) {
    if (cut.size() < 2) return false;
    u8 *probe = fresh_probe(slot, t_other);
    if (!probe) return false;
    const std::string shifted = pieces({std::string_view(cut).substr(1), std::string(2, cut.back())});
    if (slot.name_set(probe, shifted.c_str()) != 0) return false;
    const char *got = slot.name_get(probe);
    return got && !shifted.compare(0, cut.size(), got) && strlen(got) == cut.size();
}

}  // namespace

bool probe_names(const ZEXobject_obj_t &slot, const char *key) {
    u8 *probe = fresh_probe(slot, t_probe);
    if (!probe) return false;
    const zex::log::Quiet quiet;
    if (slot.name_set(probe, key) != 0) return false;
    const char *got = slot.name_get(probe);
    return got && !strcmp(got, key);
}

int takes_key(const ZEXobject_ref_t *list, const char *key) {
    if (!list || !key || !list->obj || !list->obj_cnt) return -1;
    const ZEXobject_obj_t &slot = list->obj[0];
    u8 *probe = fresh_probe(slot, t_probe);
    if (!probe) return -1;
    const zex::log::Quiet quiet;
    if (slot.name_set(probe, key) != 0) return 0;
    const char *got = slot.name_get(probe);
    if (!got) return 0;
    if (!strcmp(got, key)) return 1;
    const std::string saved = got;
    // A name given back cut short: the key is longer than the element's key
    // fields hold, or the list reads a name out of the key and passes over
    // what follows it. Only the list's own search could still know the
    // element by the whole key, as one that reads a number does ("ospf 10x"
    // is "ospf 10"); a name of a fixed width, to which any longer text is cut
    // (cut_at_width), is known by that name only.
    if (saved.size() < strlen(key) && !saved.compare(0, std::string::npos, key, saved.size()))
        return list->search && !cut_at_width(slot, saved) ? -1 : 0;
    // Another form of the key: the element's own name, when it names the
    // element again. A list sorted by compare finds the element by both
    // names when the two probes have the same key fields; a list with its
    // own search may know it by the key in ways no probe shows.
    u8 *other = fresh_probe(slot, t_other);
    if (!other || slot.name_set(other, saved.c_str()) != 0) return list->search ? -1 : 0;
    const char *again = slot.name_get(other);
    if (!again || saved != again) return list->search ? -1 : 0;
    if (!list->search && list->compare && list->compare(probe, other) != 0) return 0;
    return 1;
}

namespace {

// The largest n in [lo, hi] for which takes(n) holds, takes(lo) holding:
// the keys a list takes end at one length or one number.
template <typename F>
uint64_t last_taken(uint64_t lo, uint64_t hi, F &&takes) {
    while (lo < hi) {
        const uint64_t mid = lo + (hi - lo + 1) / 2;
        if (takes(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

// The characters of the key that a name of the list cannot hold, named as
// a user reads them: blanks, control characters, non-ASCII characters and
// the other signs one by one.
std::string refused_characters(const ZEXobject_obj_t &slot, const std::string &key) {
    bool blank = false, control = false, wide = false;
    std::string signs;
    for (size_t i = 0; i < key.size();) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        size_t n = 1;
        if (c >= 0x80)
            while (i + n < key.size() && (static_cast<unsigned char>(key[i + n]) & 0xC0) == 0x80) ++n;
        const std::string one = key.substr(i, n);
        i += n;
        if (probe_names(slot, pieces({"a", one, "a"}).c_str())) continue;
        if (c == ' ') blank = true;
        else if (c < 0x20 || c == 0x7F) control = true;
        else if (c >= 0x80) wide = true;
        else if (signs.find(static_cast<char>(c)) == std::string::npos) signs.push_back(static_cast<char>(c));
    }
    std::vector<std::string> what;
    if (blank) what.emplace_back("blanks");
    if (control) what.emplace_back("control characters");
    if (wide) what.emplace_back("non-ASCII characters");
    for (char s : signs) what.push_back(pieces({"'", std::string_view(&s, 1), "'"}));
    std::string out;
    for (size_t i = 0; i < what.size(); ++i) {
        if (i) out += i + 1 == what.size() ? " or " : ", ";
        out += what[i];
    }
    return out.empty() ? out : pieces({" without ", out});
}

// Keys of a typed form, by a sample each: the first list of forms of which
// the element takes some.
struct Sample {
    const char *key;
    const char *form;
};
constexpr Sample kSamples[] = {
    {"192.0.2.1", "IPv4 addresses"},
    {"192.0.2.0/24", "IPv4 prefixes"},
    {"192.0.2.1-192.0.2.9", "IPv4 address ranges"},
    {"2001:db8::1", "IPv6 addresses"},
    {"2001:db8::/32", "IPv6 prefixes"},
    {"00:11:22:33:44:55", "MAC addresses"},
    {"gigabitethernet 1/0/1", "interface names"},
    {"80-90", "port ranges"},
};

}  // namespace

std::string key_form(const void *list, const ZEXobject_ref_t *ref, const char *key, int32_t skip) {
    if (!ref || !ref->obj_cnt) return "";
    const uint32_t cnt = ref->obj_cnt;
    const ZEXobject_obj_t &slot = ref->obj[skip >= 0 && static_cast<uint32_t>(skip) < cnt ? skip : 0];
    constexpr uint64_t kLongest = 4096;
    if (probe_names(slot, "a")) {
        const uint64_t longest = last_taken(1, kLongest, [&](uint64_t n) {
            return probe_names(slot, std::string(n, 'a').c_str());
        });
        const std::string chars = longest >= 3 ? refused_characters(slot, key) : std::string();
        if (longest == kLongest) return pieces({"names", chars});
        return pieces({"names of ", probe_names(slot, "") ? "0" : "1", " to ", std::to_string(longest), " characters", chars});
    }
    std::string forms;
    const bool zero = probe_names(slot, "0");
    if (zero || probe_names(slot, "1")) {
        const uint64_t lo = zero ? 0 : 1;
        const uint64_t hi = last_taken(lo, 0xFFFFFFFFull, [&](uint64_t n) {
            return probe_names(slot, std::to_string(n).c_str());
        });
        forms = pieces({"numbers from ", std::to_string(lo), " to ", std::to_string(hi)});
    }
    for (const Sample &s : kSamples)
        if (probe_names(slot, s.key)) forms += pieces({forms.empty() ? "" : " or ", s.form});
    if (!forms.empty()) return forms;
    for (uint32_t i = 0; i < cnt; ++i) {
        const void *el = static_cast<int32_t>(i) == skip ? nullptr : active_slot(list, ref, i);
        const char *name = el && ref->obj[i].name_get ? ref->obj[i].name_get(el) : nullptr;
        if (name && *name) return pieces({"keys such as \"", name, "\""});
    }
    // The name of the element type's initial record, where it has one, is
    // of the form too ("profile 0").
    const void *init = slot.ref && slot.name_get ? initial_record(slot.ref, slot.default_get) : nullptr;
    const char *name = init ? slot.name_get(init) : nullptr;
    if (name && *name) return pieces({"keys such as \"", name, "\""});
    return "";
}

uint32_t full_count(const void *list, const ZEXobject_ref_t *ref) {
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (!active_slot(list, ref, i)) return 0;
    return ref->obj_cnt;
}

}  // namespace zex::refl

// A probe that cannot be had (its copy not allocated) cannot tell.
int ZEXobject_LIST_takes_key(const ZEXobject_ref_t *list, const char *key) {
    return zex::boundary(__func__, -1, [&] { return zex::refl::takes_key(list, key); });
}
