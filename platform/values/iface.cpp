/*
 * Turns interface names such as "gigabitethernet 1/0/3.100" into descriptors and back, and maps
 * descriptors to the zero-based indexes of ports, trunks and numbered kinds. One table of kinds,
 * built at compile time, feeds the derived tables for validity, word lookup, child kinds and
 * printed prefixes, so a change there reaches parsing, checking and printing together. Parsing
 * ends in the same validity check that printing and the index conversions begin with. The state
 * that outlives a call is the port layout, the unit-supported flag and the per-thread result
 * buffers. The range iterator at the end expands texts like "vlan 1-3,7" by building single names
 * and parsing them.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lh.h"
#include "iface_kind_sets.hpp"
#include "same_bytes.hpp"
#include "text_out.hpp"
#include "zex_syslog.h"
#include "values_text.hpp"
#include "zexconfig_iface.h"
#include "zexobject.h"
#include "boundary.hpp"

namespace {

using Desc = ZEXconfig_iface_desc_t;
// A VLAN field holding this value is unused. The validity check demands it wherever a kind takes
// no VLAN id, so code that changes a descriptor's kind has to reset the fields the new kind does
// not have.
constexpr uint16_t kVlanNone = ZEXCONFIG_IFACE_VLAN_NONE;
constexpr uint8_t kNone = ZEXCONFIG_IFACE_KIND_NONE;

// How the identifier of a kind is written and which fields it uses.
enum class Shape : uint8_t {
    none,   // names no interface
    port,   // U/S/N
    e1,     // U/S
    trunk,  // N, unit follows from N
    num,    // N
    pw,     // <neighbour a.b.c.d> <id>: pseudowires keep a u32 id in bytes 1-4
            // and the neighbour's dotted-decimal id in bytes 5-8
    sub,    // <parent id>.V
    qinq,   // <parent id>.V.W
};

// A null word marks a kind with no spelling of its own: a sub-interface or Q-in-Q kind borrows its
// parent's. Because cap is a bound for some shapes and a kind index for others, look at the shape
// before reading it.
struct Kind {
    const char *word;
    const char *abbr;
    Shape shape;
    uint16_t cap;   // numbers 1..cap (num, trunk), or the parent kind (sub, qinq)
};

constexpr uint16_t kPortSlotMax = 15;
constexpr uint16_t kPortNumberMax = 64;
constexpr uint16_t kE1SlotsPerUnit = 13;
// 60 trunks at 12 per unit give the derived units 0 to 4.
constexpr uint16_t kTrunks = 60;
constexpr uint16_t kTrunksPerUnit = 12;
constexpr uint16_t kVlanMax = 4094;
constexpr unsigned kUnits = ZEXOBJECT_MAX_UNITS;

// The array index is the kind number stored in a descriptor's type byte, so the positions have to
// agree with the ZEXconfig_iface_kind_* constants used further down.
constexpr std::array<Kind, ZEXconfig_iface_kind_count> make_kinds() {
    std::array<Kind, ZEXconfig_iface_kind_count> k{};
    // An index not assigned below, such as 47, keeps Shape::none: it has no word, and the validity
    // check refuses descriptors of it.
    for (auto &e : k) e = {nullptr, nullptr, Shape::none, 0};
    const char *port_words[8][2] = {
        {"gigabitethernet", "gi"},        {"tengigabitethernet", "te"},
        {"twentyfivegigabitethernet", "twe"}, {"fortygigabitethernet", "fo"},
        {"fiftygigabitethernet", "fi"},   {"hundredgigabitethernet", "hu"},
        {"oob", "oob"},                   {"hostport", "hp"}};
    for (int i = 0; i < 8; ++i) k[i] = {port_words[i][0], port_words[i][1], Shape::port, 0};
    k[8] = {"hostport-channel", "hpc", Shape::trunk, kTrunks};
    k[9] = {"port-channel", "po", Shape::trunk, kTrunks};
    k[10] = {"vlan", "vl", Shape::num, kVlanMax};
    // Port kind i gets sub-interface kind 11 + i and Q-in-Q kind 21 + i. The loop stops at 6, so
    // kind 7 (hostport) has neither, and "hostport 1/0/1.5" does not parse.
    for (int i = 0; i < 7; ++i) {
        k[11 + i] = {nullptr, nullptr, Shape::sub, static_cast<uint16_t>(i)};
        k[21 + i] = {nullptr, nullptr, Shape::qinq, static_cast<uint16_t>(i)};
    }
    // The remaining children: 18 and 28 belong to port-channel (9), 19 to softgre (34) and 20 to
    // gre (33). The two tunnel kinds have no Q-in-Q form.
    k[18] = {nullptr, nullptr, Shape::sub, 9};
    k[19] = {nullptr, nullptr, Shape::sub, 34};
    k[20] = {nullptr, nullptr, Shape::sub, 33};
    k[28] = {nullptr, nullptr, Shape::qinq, 9};
    k[29] = {"vti", "vti", Shape::num, 500};
    k[30] = {"loopback", "lo", Shape::num, 32};
    k[31] = {"l2tp", "l2tp", Shape::num, 10};
    k[32] = {"l2tpv3", "l2tpv3", Shape::num, 500};
    k[33] = {"gre", "gre", Shape::num, 500};
    k[34] = {"softgre", "sgre", Shape::num, 1500};
    k[35] = {"ip4ip4", "ip4ip4", Shape::num, 500};
    k[36] = {"lt", "lt", Shape::num, 128};
    k[37] = {"pptp", "pptp", Shape::num, 10};
    k[38] = {"pppoe", "pppoe", Shape::num, 10};
    k[39] = {"openvpn", "ovpn", Shape::num, 10};
    k[40] = {"wireguard", "wg", Shape::num, 16};
    k[41] = {"bridge", "br", Shape::num, 500};
    k[42] = {"serial", "se", Shape::num, 4};
    k[43] = {"e1", "e1", Shape::e1, 0};
    k[44] = {"multilink", "ml", Shape::num, 4};
    k[45] = {"pw", "pw", Shape::pw, 0};
    k[46] = {"dypw", "dypw", Shape::pw, 0};
    k[48] = {"modem", "mdm", Shape::num, 10};
    return k;
}
constexpr auto kKinds = make_kinds();

// Tolerates a type byte beyond the table, so callers can ask about a descriptor they have not
// checked yet.
Shape shape_of(uint8_t kind) { return kind < kKinds.size() ? kKinds[kind].shape : Shape::none; }
// The kind whose word and id a kind's text starts with (itself for base kinds).
uint8_t base_of(uint8_t kind) {
    // For example 19 gives 34 and 21 gives 0. A base kind, and also a number outside the table,
    // comes back unchanged, so the result is a usable table index only if the argument was one.
    Shape s = shape_of(kind);
    return (s == Shape::sub || s == Shape::qinq) ? static_cast<uint8_t>(kKinds[kind].cap) : kind;
}
// Pseudowire fields.
uint32_t pw_id(const Desc &d) {
    // Copied bytewise because offset 1 is not aligned for a 32-bit read. The bytes overlap the
    // unit, slot, number and VLAN fields, so for a pseudowire those fields hold pieces of the id
    // and the neighbour and mean nothing by themselves.
    uint32_t v;
    memcpy(&v, reinterpret_cast<const uint8_t *>(&d) + 1, 4);
    return v;
}
uint32_t pw_neighbour(const Desc &d) {
    uint32_t v;
    memcpy(&v, reinterpret_cast<const uint8_t *>(&d) + 5, 4);
    return v;
}
// Overwrites the eight bytes after the first, in host byte order, and with them whatever the
// ordinary fields held. The type byte stays as it was.
void pw_set(Desc &d, uint32_t id, uint32_t neighbour) {
    memcpy(reinterpret_cast<uint8_t *>(&d) + 1, &id, 4);
    memcpy(reinterpret_cast<uint8_t *>(&d) + 5, &neighbour, 4);
}
// The unit a descriptor carries (pseudowires carry none).
uint8_t unit_of(const Desc &d) { return shape_of(d.type) == Shape::pw ? 0 : d.unit; }

// The sub-interface (depth 1) or Q-in-Q (depth 2) kind of a base kind, or
// kNone: the first kind of that shape whose parent is the base, taken from
// a table made of that walk, since every sub-interface name asks for it.
constexpr uint8_t find_child_kind(uint8_t base, int depth) {
    // Comparing the shape first matters, since cap is a parent index just for the wanted shapes.
    // Base 9 gives 18 at depth 1 and 28 at depth 2; base 34 gives 19 at depth 1 and kNone at depth
    // 2.
    const Shape want = depth == 1 ? Shape::sub : Shape::qinq;
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].shape == want && kKinds[i].cap == base) return static_cast<uint8_t>(i);
    return kNone;
}
constexpr std::array<std::array<uint8_t, 2>, ZEXconfig_iface_kind_count> make_child_kinds() {
    std::array<std::array<uint8_t, 2>, ZEXconfig_iface_kind_count> t{};
    for (size_t b = 0; b < t.size(); ++b)
        for (int depth = 1; depth <= 2; ++depth) t[b][depth - 1] = find_child_kind(static_cast<uint8_t>(b), depth);
    return t;
}
constexpr auto kChildKinds = make_child_kinds();
uint8_t child_kind(uint8_t base, int depth) {
    return base < kChildKinds.size() && (depth == 1 || depth == 2) ? kChildKinds[base][depth - 1] : kNone;
}

// ---- port layout --------------------------------------------------------------
using Layout = std::array<ZEXconfig_iface_port_layout_entry_t, ZEXCONFIG_IFACE_PORTS_PER_UNIT>;
// Positions 0 to 23 are gi 0/1 to 0/24 and positions 24 to 27 are te 0/1 to 0/4, as slot/number.
// The unit is not part of an entry, because the same layout serves each unit.
Layout default_layout() {
    Layout l{};
    for (int i = 0; i < 24; ++i) l[i] = {ZEXconfig_iface_kind_gi, 0, static_cast<uint16_t>(i + 1)};
    for (int i = 0; i < 4; ++i) l[24 + i] = {ZEXconfig_iface_kind_te, 0, static_cast<uint16_t>(i + 1)};
    return l;
}
// Both directions of the port index conversion read this one copy. A port index therefore has a
// meaning just under the layout that was in force when it was made; replacing the layout renumbers
// the ports.
Layout &layout() {
    static Layout l = default_layout();
    return l;
}

// ---- validity -----------------------------------------------------------------
bool vlan_ok(uint16_t v) { return v >= 1 && v <= kVlanMax; }

// What the check of a kind's descriptors reads of the kinds: its own shape,
// and the shape and bound of the kind whose identifier it has (itself, or
// the parent of a sub-interface or Q-in-Q kind), in one entry, since every
// print and parse checks the descriptor.
struct Rule {
    Shape own, base;
    uint16_t base_cap;
};
// Resolves the parent once per kind. Kind 28, for example, becomes {qinq, trunk, 60}: its own
// shape decides the VLAN checks, while the parent's shape and bound decide the checks of unit,
// slot and number.
constexpr std::array<Rule, ZEXconfig_iface_kind_count> make_rules() {
    std::array<Rule, ZEXconfig_iface_kind_count> r{};
    for (size_t k = 0; k < r.size(); ++k) {
        const Shape own = kKinds[k].shape;
        const Kind &base = (own == Shape::sub || own == Shape::qinq) ? kKinds[kKinds[k].cap] : kKinds[k];
        r[k] = {own, base.shape, base.cap};
    }
    return r;
}
constexpr auto kRules = make_rules();

// The reason a descriptor is not valid, or null when it is.
const char *invalid_reason(const Desc &d) {
    // The bound comes first because the type then indexes the table.
    if (d.type >= kRules.size()) return "unknown interface kind";
    const Rule &rule = kRules[d.type];
    const Shape s = rule.own;
    if (s == Shape::none) return "unknown interface kind";
    // Pseudowires leave here, before any field is looked at, since their id and neighbour lie over
    // those fields. The neighbour may have any value; just an id of 0 is refused.
    if (s == Shape::pw) return pw_id(d) ? nullptr : "pseudowire id 0";
    // A sub-interface needs vlan1 in 1..4094 and an unused vlan2, a Q-in-Q interface needs both in
    // range, and the other kinds need both unused. A leftover VLAN id thus makes a descriptor
    // invalid instead of being ignored.
    if (s == Shape::sub || s == Shape::qinq) {
        if (!vlan_ok(d.vlan1)) return "sub-interface VLAN id out of range";
        if (s == Shape::qinq ? !vlan_ok(d.vlan2) : d.vlan2 != kVlanNone)
            return "second VLAN id out of range";
    } else if (d.vlan1 != kVlanNone || d.vlan2 != kVlanNone) {
        return "VLAN ids set on an interface without VLANs";
    }
    switch (rule.base) {
    case Shape::port:
        if (d.unit < 1 || d.unit > kUnits) return "unit out of range";
        if (d.slot > kPortSlotMax) return "slot out of range";
        if (d.number < 1 || d.number > kPortNumberMax) return "port number out of range";
        return nullptr;
    case Shape::e1:
        if (d.unit < 1 || d.unit > kUnits) return "unit out of range";
        // E1 slots count from 0 to 12, whereas ports allow slots 0 to 15.
        if (d.slot >= kE1SlotsPerUnit) return "slot out of range";
        return d.number == 0 ? nullptr : "number set on an E1 link";
    case Shape::trunk:
        if (d.number < 1 || d.number > kTrunks) return "port-channel number out of range";
        // The unit is redundant for a trunk and has to equal the derived one: number 12 belongs to
        // unit 0, number 13 to (13 - 1) / 12 = 1 and number 60 to unit 4. Code that sets a trunk's
        // number must set its unit as well.
        if (d.slot != 0 || d.unit != (d.number - 1) / kTrunksPerUnit)
            return "port-channel unit does not match its number";
        return nullptr;
    case Shape::num:
        if (d.number < 1 || d.number > rule.base_cap) return "number out of range";
        return (d.unit == 0 && d.slot == 0) ? nullptr : "unit or slot set on an interface without them";
    default:
        return "unknown interface kind";
    }
}

bool valid(const Desc *d) { return d && !invalid_reason(*d); }

// ---- text -----------------------------------------------------------------------
using zexv::read_char;
// The bound is the largest value a uint16_t field holds, so the narrowing casts after a successful
// read lose nothing.
bool read_num(std::string_view &s, uint32_t &out) { return zexv::read_decimal(s, 0xFFFF, out); }

// The words and abbreviations of the kinds grouped by their first letter,
// each group in kind order (a word before its kind's abbreviation), so that
// a lookup compares the few texts of one letter, and only those of the
// word's length: it answers the first kind that has the word, as a walk over
// the kinds would.
struct Spelling {
    const char *text;
    uint8_t size;
    uint8_t kind;
};
constexpr size_t kSpellings = 2 * ZEXconfig_iface_kind_count;
// Both the word and the abbreviation of a kind are entered even when they are equal, as for "vti".
// The second entry is then merely never reached.
struct Spellings {
    std::array<Spelling, kSpellings> all{};
    std::array<uint8_t, 257> first{};  // the spellings of letter c: [first[c], first[c + 1])
};
constexpr uint8_t text_size(const char *t) {
    uint8_t n = 0;
    while (t[n]) ++n;
    return n;
}
// Walks all kinds once per possible first byte, which costs nothing at run time because the result
// is a constant. Kinds without a word are left out, so a lookup can never answer a sub-interface
// or Q-in-Q kind.
constexpr Spellings make_spellings() {
    Spellings sp{};
    size_t n = 0;
    for (unsigned c = 0; c < 256; ++c) {
        sp.first[c] = static_cast<uint8_t>(n);
        for (size_t i = 0; i < kKinds.size(); ++i) {
            if (!kKinds[i].word) continue;
            const char *texts[] = {kKinds[i].word, kKinds[i].abbr};
            for (const char *t : texts)
                if (static_cast<unsigned char>(t[0]) == c)
                    sp.all[n++] = {t, text_size(t), static_cast<uint8_t>(i)};
        }
    }
    // The closing bound lets first[c + 1] be read for c = 255 too.
    sp.first[256] = static_cast<uint8_t>(n);
    return sp;
}
constexpr Spellings kSpellingsOf = make_spellings();
static_assert(kSpellings < 256, "the groups' bounds are bytes");

// The words are a few letters long and their first letter is the group's:
// only the rest is compared.
int find_word(std::string_view w) {
    // The first letter is read right after this, so an empty word has to leave here.
    if (w.empty()) return -1;
    const unsigned c = static_cast<unsigned char>(w[0]);
    for (unsigned i = kSpellingsOf.first[c]; i < kSpellingsOf.first[c + 1]; ++i) {
        const Spelling &e = kSpellingsOf.all[i];
        // The sizes must be equal, so neither a prefix nor a longer word matches: "hostport"
        // cannot be taken for "hostport-channel", and "gig" finds nothing although "gi" does.
        if (e.size == w.size() && zex::same_bytes(e.text + 1, w.data() + 1, w.size() - 1)) return e.kind;
    }
    return -1;
}

// Reads a whole name and writes out just when everything was accepted, so a caller's descriptor
// survives a failure. The steps are the word, the identifier its shape calls for, up to two VLAN
// ids, then the common validity check.
bool parse(const char *text, Desc &out) {
    if (!text) return false;
    std::string_view s(text);
    if (s.size() >= ZEXCONFIG_IFACE_NAME_SIZE) return false;
    // The word before the blank is a few letters: a step per letter costs
    // less than a call of memchr.
    size_t blank = 0;
    while (blank < s.size() && s[blank] != ' ') ++blank;
    // Without a blank there is no identifier, so a bare word such as "vlan" is not a name.
    if (blank == s.size()) return false;
    int base = find_word(s.substr(0, blank));
    if (base < 0) return false;
    s.remove_prefix(blank + 1);
    // Starting from the empty descriptor leaves the fields this shape does not use at the values
    // the validity check expects, above all the unused VLAN ids.
    Desc d = ZEXconfig_iface_desc_none;
    d.type = static_cast<uint8_t>(base);
    uint32_t a = 0, b = 0, c = 0;
    switch (kKinds[base].shape) {
    case Shape::port:
        // Unit and slot are bounded before they are narrowed to a byte. Otherwise unit 257 would
        // become 1 and pass the later range check.
        if (!read_num(s, a) || !read_char(s, '/') || !read_num(s, b) || !read_char(s, '/') ||
            !read_num(s, c) || a > 0xFF || b > 0xFF)
            return false;
        d.unit = static_cast<uint8_t>(a), d.slot = static_cast<uint8_t>(b), d.number = static_cast<uint16_t>(c);
        break;
    case Shape::e1:
        if (!read_num(s, a) || !read_char(s, '/') || !read_num(s, b) || a > 0xFF || b > 0xFF) return false;
        d.unit = static_cast<uint8_t>(a), d.slot = static_cast<uint8_t>(b);
        break;
    case Shape::pw: {
        // The neighbour's dotted-decimal id, a blank, the pseudowire id.
        uint32_t neighbour = 0, id = 0;
        if (!zexv::read_quad(s, neighbour) || !read_char(s, ' ') || !zexv::read_decimal(s, 0xFFFFFFFFu, id))
            return false;
        // Has to come after the copy of the empty descriptor above, since it replaces the fields
        // that copy filled.
        pw_set(d, id, neighbour);
        break;
    }
    case Shape::trunk:
        // Zero is refused here because a - 1 is unsigned and would wrap. Numbers above 60 can pass
        // this point and are caught by the validity check at the end.
        if (!read_num(s, a) || a < 1) return false;
        d.number = static_cast<uint16_t>(a);
        d.unit = static_cast<uint8_t>((a - 1) / kTrunksPerUnit);
        break;
    default:
        // Just the syntax is read here; the bound differs per kind and is applied by the validity
        // check, so "loopback 33" is refused there.
        if (!read_num(s, a)) return false;
        d.number = static_cast<uint16_t>(a);
        break;
    }
    // For "gi 1/0/3.100.200" the first round gives kind 11 with vlan1 100 and the second gives
    // kind 21 with vlan2 200. The child is looked up from the base both times, not from the kind
    // of the previous round. The depth is tested before the dot is read, so a third dot stays in
    // the text.
    for (int depth = 1; depth <= 2 && read_char(s, '.'); ++depth) {
        uint8_t k = child_kind(static_cast<uint8_t>(base), depth);
        if (k == kNone || !read_num(s, a)) return false;
        d.type = k;
        (depth == 1 ? d.vlan1 : d.vlan2) = static_cast<uint16_t>(a);
    }
    // Leftover text, such as a third ".5" or a trailing blank, refuses the name.
    if (!s.empty() || !valid(&d)) return false;
    out = d;
    return true;
}

// What a name starts with for each kind and form: its base kind's word or
// abbreviation and the blank, with the shape of the identifier that follows
// and whether one or two VLAN ids end it.
struct Lead {
    // The longest word, "twentyfivegigabitethernet", takes 26 bytes with its blank. The text is
    // measured by size, not by a terminator. A word too long for the array would stop the build,
    // since the table is computed as a constant.
    char text[28];
    uint8_t size;
    Shape shape;
    uint8_t vlans;
};
constexpr std::array<std::array<Lead, 2>, ZEXconfig_iface_kind_count> make_leads() {
    std::array<std::array<Lead, 2>, ZEXconfig_iface_kind_count> leads{};
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const Shape own = kKinds[k].shape;
        const Kind &base = (own == Shape::sub || own == Shape::qinq) ? kKinds[kKinds[k].cap] : kKinds[k];
        for (int form = 0; form < 2; ++form) {
            Lead &l = leads[k][form];
            l.shape = base.shape;
            l.vlans = own == Shape::sub ? 1 : own == Shape::qinq ? 2 : 0;
            const char *w = form == 1 ? base.abbr : base.word;
            // A kind without a word keeps size 0. Printing does not reach it, because such a kind
            // is not valid.
            if (!w) continue;
            while (w[l.size]) {
                l.text[l.size] = w[l.size];
                ++l.size;
            }
            l.text[l.size++] = ' ';
        }
    }
    return leads;
}
constexpr auto kLeads = make_leads();

// The longest name: a pseudowire's word, its neighbour and its id, or a
// port's word, its three numbers and two VLAN ids.
constexpr size_t kLongestName = sizeof(Lead::text) + 15 + 1 + 10 + 2 * 11;

// Writes the text of a valid descriptor; false when it does not fit, with
// the first part of it in the buffer (as a bounded print leaves it).
bool format(const Desc &d, int form, char *buf, size_t size) {
    // Relies on its caller for two things: the type must be a valid kind, as it indexes the table
    // unchecked, and size must be at least 1, as the code below uses size - 1.
    const Lead &l = kLeads[d.type][form == 1];
    char text[kLongestName];
    char *p = text;
    memcpy(p, l.text, sizeof l.text);  // whole: a copy of known size is a few moves
    p += l.size;
    switch (l.shape) {
    case Shape::port:
        p = zex::put_decimal(p, d.unit);
        *p++ = '/';
        p = zex::put_decimal(p, d.slot);
        *p++ = '/';
        p = zex::put_decimal(p, d.number);
        break;
    case Shape::e1:
        p = zex::put_decimal(p, d.unit);
        *p++ = '/';
        p = zex::put_decimal(p, d.slot);
        break;
    case Shape::pw: {
        const uint32_t q = pw_neighbour(d);
        for (int shift = 24; shift >= 0; shift -= 8) {
            p = zex::put_decimal(p, q >> shift & 0xFF);
            *p++ = shift ? '.' : ' ';
        }
        p = zex::put_decimal(p, pw_id(d));
        break;
    }
    // Trunks print just their number too, since parsing derives the unit from it.
    default: p = zex::put_decimal(p, d.number); break;
    }
    if (l.vlans) {
        *p++ = '.';
        p = zex::put_decimal(p, d.vlan1);
    }
    if (l.vlans == 2) {
        *p++ = '.';
        p = zex::put_decimal(p, d.vlan2);
    }
    const size_t n = static_cast<size_t>(p - text);
    // Strictly less, to leave room for the terminator: a text of 10 characters needs a buffer of
    // 11.
    const bool fits = n < size;
    const size_t kept = fits ? n : size - 1;
    memcpy(buf, text, kept);
    buf[kept] = '\0';
    return fits;
}

// Compares kind, unit, slot, number and the two VLAN ids in that order, returning -1, 0 or 1. For
// pseudowires these fields are slices of the id and neighbour, so the order is consistent but need
// not follow the numeric order of the ids.
int ordering(const Desc &a, const Desc &b) {
    const unsigned ka[] = {a.type, a.unit, a.slot, a.number, a.vlan1, a.vlan2};
    const unsigned kb[] = {b.type, b.unit, b.slot, b.number, b.vlan1, b.vlan2};
    for (size_t i = 0; i < 6; ++i)
        if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
    return 0;
}

// ---- kind sets -------------------------------------------------------------------
bool in(const Desc *d, std::initializer_list<std::pair<int, int>> ranges) {
    // The bounds of a range are inclusive.
    if (!d) return false;
    for (auto [lo, hi] : ranges)
        if (d->type >= lo && d->type <= hi) return true;
    return false;
}

// ---- numbered kinds -----------------------------------------------------------------
int num_desc_to(uint8_t kind, const Desc *d) {
    // The index is one less than the number, so loopback 1 gives 0 and loopback 32 gives 31. A
    // missing, invalid or differently typed descriptor gives -1.
    if (!d || d->type != kind || !valid(d)) return -1;
    return d->number - 1;
}
int num_to_desc(uint8_t kind, uint32_t idx, Desc *d) {
    // The cap serves as the bound, so kind has to be one whose cap is a count, that is a num or
    // trunk kind. The descriptor is not touched on failure. The unit is left at the empty value,
    // which trunks have to correct afterwards.
    if (!d || idx >= kKinds[kind].cap) return -1;
    *d = ZEXconfig_iface_desc_none;
    d->type = kind;
    d->number = static_cast<uint16_t>(idx + 1);
    return 0;
}

// Unit 0, which pseudowires report as well, means all units. Unit 2 gives the common bit plus 1 <<
// 2. The unit has to be bounded before this call, as it is used as a shift count.
ZEXobject_units_set units_of(const Desc &d) {
    return unit_of(d) == 0 ? ZEXOBJECT_UNITS_SET_ALL
                       : static_cast<ZEXobject_units_set>(ZEXOBJECT_UNITS_SET_COMMON | (1u << unit_of(d)));
}

// Parses "<prefix><value>".
bool parse_ranged(const char *prefix, uint32_t value, Desc &out) {
    // Twelve extra bytes hold the ten digits of the largest uint32_t and the terminator.
    char name[sizeof(ZEXconfig_iface_it_t::prefix) + 12];
    int n = snprintf(name, sizeof name, "%s%u", prefix, value);
    return n > 0 && static_cast<size_t>(n) < sizeof name && parse(name, out);
}

// Whether every name of one item of a range text parses; fills the iterator's
// prefix and range for that item.
bool it_load_item(ZEXconfig_iface_it_t *it) {
    std::string_view text(it->text);
    size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    size_t start = it->next;
    size_t stop = text.find(',', start);
    if (stop == std::string_view::npos) stop = text.size();
    std::string_view item = text.substr(start, stop - start);
    it->next = static_cast<uint32_t>(stop == text.size() ? stop : stop + 1);
    // Refuses two commas in a row, and also a text that ends with the blank after the word.
    if (item.empty()) return false;
    // The ranged number is the item's last number, with an optional "-b".
    size_t dash = item.find('-');
    std::string_view first = item.substr(0, dash);
    // Finds where the trailing digits begin. In "1/0/3" the last non-digit is at 3, so the number
    // starts at 4; in "1/0/3.100-105" it is the VLAN id that ranges. An item of digits alone
    // starts at 0.
    size_t digits = first.find_last_not_of("0123456789");
    size_t num_at = digits == std::string_view::npos ? 0 : digits + 1;
    if (num_at >= first.size()) return false;
    std::string_view num = first.substr(num_at);
    uint32_t a = 0, b = 0;
    if (!read_num(num, a)) return false;
    b = a;
    if (dash != std::string_view::npos) {
        std::string_view rest = item.substr(dash + 1);
        // A range may hold one number (5-5) but may not run backwards, and nothing may follow its
        // end.
        if (!read_num(rest, b) || !rest.empty() || b < a) return false;
    }
    // The word is put in front of each item again, because the text states it just once. A prefix
    // that does not fit is refused, not shortened.
    int n = snprintf(it->prefix, sizeof it->prefix, "%.*s %.*s", static_cast<int>(word.size()),
                     word.data(), static_cast<int>(num_at), first.data());
    if (n < 0 || static_cast<size_t>(n) >= sizeof it->prefix) return false;
    Desc d{};
    // Parsing the two ends is enough, since the bounds on the last number of a name are contiguous
    // ranges. The upper end goes first into a scratch descriptor, so that cur is left holding the
    // first name.
    if (!parse_ranged(it->prefix, b, d) || !parse_ranged(it->prefix, a, it->cur)) return false;
    it->value = a;
    it->last = b;
    return true;
}

// The exported test of a kind set: false for a missing descriptor.
template <bool (*Set)(uint8_t)>
int of_kinds(const ZEXconfig_iface_desc_t *d) {
    return d && Set(d->type);
}

}  // namespace

extern "C" {

const ZEXconfig_iface_desc_t ZEXconfig_iface_desc_none = ZEXCONFIG_IFACE_DESC_NONE_INIT;

void ZEXconfig_iface_desc_init(ZEXconfig_iface_desc_t *desc) {
    if (desc) *desc = ZEXconfig_iface_desc_none;
}

// The kind is not looked at: for anything but a pseudowire the result is just bytes of the
// ordinary fields. A null descriptor gives 0, which is not a valid pseudowire id.
uint32_t ZEXconfig_iface_desc_pw_id(const ZEXconfig_iface_desc_t *desc) { return desc ? pw_id(*desc) : 0; }

uint32_t ZEXconfig_iface_desc_pw_neighbour(const ZEXconfig_iface_desc_t *desc) { return desc ? pw_neighbour(*desc) : 0; }

// Expects one entry per port position of a unit; null brings back the default layout. The new
// layout is assembled aside and assigned at the end, so a refused one leaves the current layout in
// place.
int ZEXconfig_iface_port_layout_set(const ZEXconfig_iface_port_layout_entry_t *entries) {
    if (!entries) {
        layout() = default_layout();
        return 0;
    }
    Layout l{};
    for (size_t i = 0; i < l.size(); ++i) {
        const auto &e = entries[i];
        // An entry of kind kNone marks a position without a port. Its other fields are not
        // checked, and it may occur repeatedly.
        if (e.kind != kNone && (shape_of(e.kind) != Shape::port || e.slot > kPortSlotMax ||
                                e.number < 1 || e.number > kPortNumberMax))
            return -1;
        // Two positions naming the same port would break the round trip, as the reverse lookup
        // stops at the first match.
        for (size_t j = 0; j < i; ++j)
            if (e.kind != kNone && l[j].kind == e.kind && l[j].slot == e.slot && l[j].number == e.number)
                return -1;
        l[i] = e;
    }
    layout() = l;
    return 0;
}

int ZEXconfig_iface_local_unit_get(void) { return lh_unit_id_get(); }

namespace {
int g_unit_supported = 1;
}
int ZEXconfig_unit_is_supported(void) { return g_unit_supported; }
// Any nonzero argument is stored as 1.
void ZEXconfig_unit_supported_set(int supported) { g_unit_supported = supported ? 1 : 0; }

// Reports failure quietly and leaves the descriptor as it was. Use it where a text that is no
// interface name is an ordinary outcome.
int ZEXconfig_iface_parse_desc_try(const char *text, ZEXconfig_iface_desc_t *desc) {
    Desc d{};
    if (!desc || !parse(text, d)) return -1;
    *desc = d;
    return 0;
}

int ZEXconfig_iface_parse_desc(const char *text, ZEXconfig_iface_desc_t *desc) {
    if (ZEXconfig_iface_parse_desc_try(text, desc) == 0) return 0;
    // The null text is replaced because printing a null pointer with %s is undefined.
    ZEX_LOG_DBG("<%s> wrong interface format: '%s'", __func__, text ? text : "(null)");
    return -1;
}

// Form 0 prints the full word and form 1 the abbreviation. With a usable buffer, a failure leaves
// an empty string in it, so the buffer can be printed whatever the result.
int ZEXconfig_iface_stringize_desc(const ZEXconfig_iface_desc_t *desc, int form, char *buffer,
                                   size_t size) {
    if (!buffer || size == 0) return -1;
    buffer[0] = '\0';
    if (!valid(desc) || (form != 0 && form != 1)) return -1;
    if (format(*desc, form, buffer, size)) return 0;
    // The formatter leaves the part that fitted; it is dropped, so that a shortened name cannot
    // pass for another interface.
    buffer[0] = '\0';
    return -1;
}

// Four buffers per thread are used in turn, so up to four results can appear in one log call. The
// fifth call overwrites the first result; copy a text that has to live longer. An invalid
// descriptor gives an empty string, not null.
const char *ZEXconfig_iface_stringize_desc_static(const ZEXconfig_iface_desc_t *desc, int form) {
    static thread_local char bufs[4][ZEXCONFIG_IFACE_NAME_SIZE];
    static thread_local unsigned turn;
    char *b = bufs[turn++ % 4];
    ZEXconfig_iface_stringize_desc(desc, form, b, ZEXCONFIG_IFACE_NAME_SIZE);
    return b;
}

// Null comes back for a number beyond the table and for a kind without a word. Unlike the
// descriptor printing, any form other than 1 counts as the full word.
const char *ZEXconfig_iface_stringize_type(uint32_t kind, int form) {
    if (kind >= kKinds.size()) return nullptr;
    const Kind &k = kKinds[base_of(static_cast<uint8_t>(kind))];  // sub-interfaces share their parent's word
    return form == 1 ? k.abbr : k.word;
}

// Accepts the word or abbreviation alone, without a blank or identifier, and answers base kinds:
// "gi" gives 0, never a sub-interface kind.
int ZEXconfig_iface_desc_str_parse_type(const char *word, uint32_t *kind) {
    int k = word ? find_word(word) : -1;
    if (k < 0 || !kind) return -1;
    *kind = static_cast<uint32_t>(k);
    return 0;
}

int ZEXconfig_iface_desc_cmp(const ZEXconfig_iface_desc_t *a, const ZEXconfig_iface_desc_t *b) {
    // A missing descriptor sorts before a present one, and two missing ones are equal.
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    return ordering(*a, *b);
}
int ZEXconfig_compare_desc(const ZEXconfig_iface_desc_t *a, const ZEXconfig_iface_desc_t *b) {
    return ZEXconfig_iface_desc_cmp(a, b);
}
// Answers 0 for a match and 1 otherwise, so it cannot serve for sorting. It is not transitive
// either: unit 1 and unit 2 each match unit 0 but not one another.
int ZEXconfig_iface_desc_special_cmp(const ZEXconfig_iface_desc_t *a,
                                     const ZEXconfig_iface_desc_t *b) {
    if (!a || !b) return a == b ? 0 : 1;
    if (a->type != b->type) return 1;
    // The fields of a pseudowire are pieces of its id and neighbour, so the bytes are compared as
    // a whole.
    if (shape_of(a->type) == Shape::pw) return memcmp(a, b, sizeof *a) == 0 ? 0 : 1;
    // Unit and slot matter only for kinds that carry them, and only while both
    // units are given; the VLAN ids and the number always do.
    bool place = ZEXconfig_iface_desc_is_unit_slot(a) && a->unit != 0 && b->unit != 0;
    // If either unit is 0 the slot is skipped as well, so the same port number in different slots
    // then matches.
    if (place && (a->unit != b->unit || a->slot != b->slot)) return 1;
    return a->vlan1 == b->vlan1 && a->number == b->number && a->vlan2 == b->vlan2 ? 0 : 1;
}
// Gives the comparison the signature that qsort wants; nothing is printed.
int ZEXconfig_iface_desc_cmp_print(const void *a, const void *b) {
    return ZEXconfig_iface_desc_cmp(static_cast<const Desc *>(a), static_cast<const Desc *>(b));
}
void ZEXconfig_iface_desc_sort(ZEXconfig_iface_desc_t *descs, size_t count) {
    if (descs && count > 1) qsort(descs, count, sizeof *descs, ZEXconfig_iface_desc_cmp_print);
}

int ZEXconfig_iface_desc_is_valid(const ZEXconfig_iface_desc_t *desc) { return valid(desc); }

// Applies the same rules as the plain validity test and adds the reason, followed by the raw
// fields, for instance "second VLAN id out of range (t21u1s0n3v100.5000)". It returns 1 for a
// valid descriptor and then leaves the reason buffer alone, so read that buffer just after a 0.
int ZEXconfig_iface_desc_is_valid_strict(const ZEXconfig_iface_desc_t *desc, char *reason,
                                         size_t size) {
    const char *why = desc ? invalid_reason(*desc) : "no descriptor";
    if (!why) return 1;
    if (reason && size) {
        if (desc)
            snprintf(reason, size, "%s (t%uu%us%un%uv%u.%u)", why, desc->type, desc->unit, desc->slot,
                     desc->number, desc->vlan1, desc->vlan2);
        else
            snprintf(reason, size, "%s", why);
    }
    return 0;
}

// This and the following tests look at the type byte alone. A descriptor with impossible numbers
// still passes, which is why the index conversions below test validity as well.
int ZEXconfig_iface_desc_is_port(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port>(d); }
int ZEXconfig_iface_desc_is_port_eth(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_eth>(d); }
int ZEXconfig_iface_desc_is_port_gig(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_gig>(d); }
int ZEXconfig_iface_desc_is_port_ten(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_ten>(d); }
int ZEXconfig_iface_desc_is_port_twe(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_twe>(d); }
int ZEXconfig_iface_desc_is_port_fo(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_fo>(d); }
int ZEXconfig_iface_desc_is_port_fi(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_fi>(d); }
int ZEXconfig_iface_desc_is_port_hu(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_hu>(d); }
int ZEXconfig_iface_desc_is_port_oob(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_oob>(d); }
int ZEXconfig_iface_desc_is_host_port(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_host_port>(d); }
int ZEXconfig_iface_desc_is_trunk(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_trunk>(d); }
int ZEXconfig_iface_desc_is_port_channel(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_channel>(d); }
int ZEXconfig_iface_desc_is_trunk_any(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_trunk_any>(d); }
int ZEXconfig_iface_desc_is_vlan(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_vlan>(d); }
int ZEXconfig_iface_desc_is_port_sub(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_sub>(d); }
int ZEXconfig_iface_desc_is_trunk_sub(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_trunk_sub>(d); }
int ZEXconfig_iface_desc_is_interfaces_sub(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_interfaces_sub>(d); }
int ZEXconfig_iface_desc_is_sub(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_sub>(d); }
int ZEXconfig_iface_desc_is_softgre_sub(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_softgre_sub>(d); }
int ZEXconfig_iface_desc_is_gre_sub(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_gre_sub>(d); }
int ZEXconfig_iface_desc_is_port_qinq(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_port_qinq>(d); }
int ZEXconfig_iface_desc_is_trunk_qinq(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_trunk_qinq>(d); }
int ZEXconfig_iface_desc_is_qinq(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_qinq>(d); }
int ZEXconfig_iface_desc_is_vti(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_vti>(d); }
int ZEXconfig_iface_desc_is_loopback(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_loopback>(d); }
int ZEXconfig_iface_desc_is_l2tp(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_l2tp>(d); }
int ZEXconfig_iface_desc_is_l2tpv3(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_l2tpv3>(d); }
int ZEXconfig_iface_desc_is_gre(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_gre>(d); }
int ZEXconfig_iface_desc_is_softgre(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_softgre>(d); }
int ZEXconfig_iface_desc_is_ip4ip4(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_ip4ip4>(d); }
int ZEXconfig_iface_desc_is_lt(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_lt>(d); }
int ZEXconfig_iface_desc_is_pptp(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_pptp>(d); }
int ZEXconfig_iface_desc_is_pppoe(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_pppoe>(d); }
int ZEXconfig_iface_desc_is_openvpn(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_openvpn>(d); }
int ZEXconfig_iface_desc_is_wireguard(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_wireguard>(d); }
int ZEXconfig_iface_desc_is_bridge(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_bridge>(d); }
int ZEXconfig_iface_desc_is_serial(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_serial>(d); }
int ZEXconfig_iface_desc_is_e1_link(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_e1_link>(d); }
int ZEXconfig_iface_desc_is_multilink(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_multilink>(d); }
int ZEXconfig_iface_desc_is_pw(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_pw>(d); }
int ZEXconfig_iface_desc_is_dypw(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_dypw>(d); }
int ZEXconfig_iface_desc_is_modem(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_modem>(d); }
int ZEXconfig_iface_desc_is_tunnel(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_tunnel>(d); }
int ZEXconfig_iface_desc_is_ppp_interface(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_ppp_interface>(d); }
int ZEXconfig_iface_desc_is_dhcp_interface(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_dhcp_interface>(d); }
int ZEXconfig_iface_desc_has_secondary_addresses(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::has_secondary_addresses>(d); }
int ZEXconfig_iface_desc_is_legal_bridge_interface(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_legal_bridge_interface>(d); }
int ZEXconfig_iface_desc_is_unit_slot(const ZEXconfig_iface_desc_t *d) { return of_kinds<zex::iface_kinds::is_unit_slot>(d); }

// Pseudowires count as having no unit. A missing descriptor gives 0.
int ZEXconfig_iface_desc_unit_is_unspec(const ZEXconfig_iface_desc_t *desc) {
    return desc && unit_of(*desc) == 0;
}
// An interface without a unit counts as local on whichever unit asks.
int ZEXconfig_iface_desc_unit_is_local(const ZEXconfig_iface_desc_t *desc) {
    return desc && (unit_of(*desc) == 0 || unit_of(*desc) == ZEXconfig_iface_local_unit_get());
}

// Makes both directions for one numbered kind, with zero-based indexes: bridge 500 is index 499.
// Both functions return -1 on failure, so test for a negative value, as index 0 is a real
// interface.
#define NUM_CONV(name, kind)                                                                      \
    int ZEXconfig_iface_desc_to_##name(const ZEXconfig_iface_desc_t *d) { return num_desc_to(kind, d); } \
    int ZEXconfig_iface_##name##_to_desc(uint32_t idx, ZEXconfig_iface_desc_t *d) {                 \
        return num_to_desc(kind, idx, d);                                                         \
    }
NUM_CONV(bridge, ZEXconfig_iface_kind_bridge)
NUM_CONV(multilink, ZEXconfig_iface_kind_multilink)
NUM_CONV(loopback, ZEXconfig_iface_kind_loopback)
NUM_CONV(modem, ZEXconfig_iface_kind_modem)
NUM_CONV(gre, ZEXconfig_iface_kind_gre)
NUM_CONV(ip4ip4, ZEXconfig_iface_kind_ip4ip4)
NUM_CONV(vti, ZEXconfig_iface_kind_vti)
NUM_CONV(lt, ZEXconfig_iface_kind_lt)
NUM_CONV(l2tp, ZEXconfig_iface_kind_l2tp)
NUM_CONV(l2tpv3, ZEXconfig_iface_kind_l2tpv3)
NUM_CONV(pptp, ZEXconfig_iface_kind_pptp)
NUM_CONV(pppoe, ZEXconfig_iface_kind_pppoe)
NUM_CONV(openvpn, ZEXconfig_iface_kind_openvpn)
NUM_CONV(wireguard, ZEXconfig_iface_kind_wireguard)
NUM_CONV(softgre, ZEXconfig_iface_kind_softgre)
// Makes ZEXconfig_iface_desc_to_serial, ZEXconfig_iface_serial_to_desc.
NUM_CONV(serial, ZEXconfig_iface_kind_serial)
#undef NUM_CONV

int ZEXconfig_iface_port_to_desc(uint32_t idx, ZEXconfig_iface_desc_t *desc) {
    if (!desc || idx >= ZEXCONFIG_IFACE_PORTS_MAX) return -1;
    // The index counts position by position through unit 1, then through unit 2. Under the default
    // layout index 0 is gi 1/0/1 and index 24 is te 1/0/1.
    const auto &e = layout()[idx % ZEXCONFIG_IFACE_PORTS_PER_UNIT];
    // Tested before the descriptor is written, so an empty position leaves it unchanged.
    if (e.kind == kNone) return -1;
    *desc = ZEXconfig_iface_desc_none;
    desc->type = e.kind;
    desc->unit = static_cast<uint8_t>(idx / ZEXCONFIG_IFACE_PORTS_PER_UNIT + 1);
    desc->slot = e.slot;
    desc->number = e.number;
    return 0;
}

int ZEXconfig_iface_desc_to_port(const ZEXconfig_iface_desc_t *desc) {
    // Validity guarantees a unit of at least 1 for the subtraction below. A valid port can still
    // give -1 if the layout has no place for it, as with gi 1/0/25 under the default one.
    if (!ZEXconfig_iface_desc_is_port(desc) || !valid(desc)) return -1;
    const Layout &l = layout();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].kind == desc->type && l[i].slot == desc->slot && l[i].number == desc->number)
            return static_cast<int>((desc->unit - 1) * ZEXCONFIG_IFACE_PORTS_PER_UNIT + i);
    return -1;
}

int ZEXconfig_iface_trunk_to_desc(uint32_t idx, ZEXconfig_iface_desc_t *desc) {
    if (num_to_desc(ZEXconfig_iface_kind_port_channel, idx, desc) != 0) return -1;
    // Without this, trunks above 12 would fail the validity check. Index 12 is port-channel 13 in
    // unit 1, the same result as (13 - 1) / 12.
    desc->unit = static_cast<uint8_t>(idx / kTrunksPerUnit);
    return 0;
}
int ZEXconfig_iface_desc_to_trunk(const ZEXconfig_iface_desc_t *desc) {
    return num_desc_to(ZEXconfig_iface_kind_port_channel, desc);
}
// Returns the number as written in the name, counting from 1, where the function above returns the
// index counting from 0.
int ZEXconfig_iface_desc_get_trunk_num(const ZEXconfig_iface_desc_t *desc) {
    return ZEXconfig_iface_desc_is_trunk_any(desc) && valid(desc) ? desc->number : -1;
}

int ZEXconfig_iface_e1_link_to_desc(uint32_t idx, ZEXconfig_iface_desc_t *desc) {
    // Thirteen links per unit, with units from 1 and slots from 0: index 14 becomes unit 14 / 13 +
    // 1 = 2 and slot 1, and the reverse gives (2 - 1) * 13 + 1 = 14.
    if (!desc || idx >= kUnits * kE1SlotsPerUnit) return -1;
    *desc = ZEXconfig_iface_desc_none;
    desc->type = ZEXconfig_iface_kind_e1;
    desc->unit = static_cast<uint8_t>(idx / kE1SlotsPerUnit + 1);
    desc->slot = static_cast<uint8_t>(idx % kE1SlotsPerUnit);
    desc->number = 0;
    return 0;
}
int ZEXconfig_iface_desc_to_e1_link(const ZEXconfig_iface_desc_t *desc) {
    if (!ZEXconfig_iface_desc_is_e1_link(desc) || !valid(desc)) return -1;
    return (desc->unit - 1) * kE1SlotsPerUnit + desc->slot;
}

// Takes the VLAN id itself, not an index, hence the step down here and the step up in the reverse
// function. The upper bound of 4094 comes from the kind's cap.
int ZEXconfig_iface_vlan_to_desc(uint32_t vid, ZEXconfig_iface_desc_t *desc) {
    return vid >= 1 ? num_to_desc(ZEXconfig_iface_kind_vlan, vid - 1, desc) : -1;
}
int ZEXconfig_iface_desc_to_vlan(const ZEXconfig_iface_desc_t *desc) {
    int i = num_desc_to(ZEXconfig_iface_kind_vlan, desc);
    return i < 0 ? -1 : i + 1;
}

// Writes the port-channel descriptor for a group number if that group's element is in use. The
// port index is checked for range but has no influence on the result.
int ZEXconfig_iface_channel_group_to_desc_by_idx(const void *trunks, uint32_t number,
                                                 uint32_t port_idx, ZEXconfig_iface_desc_t *desc) {
    if (!trunks || !desc || port_idx >= ZEXCONFIG_IFACE_PORTS_MAX || number < 1 || number > kTrunks)
        return -1;
    uint32_t slot;
    // After the object header come 4-byte slots, one per group counted from 1, so number 3 reads
    // the bytes at 8 to 11 past the header. Each slot is taken as the address of its element.
    memcpy(&slot, static_cast<const uint8_t *>(trunks) + sizeof(ZEXobject_header_t) + 4 * (number - 1),
           sizeof slot);
    const auto *element = reinterpret_cast<const ZEXobject_header_t *>(static_cast<uintptr_t>(slot));
    if (!ZEXobject_in_use(element)) return -1;
    return ZEXconfig_iface_trunk_to_desc(number - 1, desc);
}

// Returns 1 on success and 0 on failure, unlike the conversions above that return 0 and -1. The
// work is done on a copy, so both arguments may be the same descriptor.
int ZEXconfig_iface_sub_desc_to_parent_desc(const ZEXconfig_iface_desc_t *desc,
                                            ZEXconfig_iface_desc_t *parent) {
    if (!valid(desc) || !parent || shape_of(desc->type) != Shape::sub) return 0;
    Desc p = *desc;
    p.type = base_of(desc->type);
    // The parent kind takes no VLAN ids, so leaving this one set would make the result invalid.
    p.vlan1 = kVlanNone;
    *parent = p;
    return 1;
}
int ZEXconfig_iface_qinq_desc_to_parent_desc(const ZEXconfig_iface_desc_t *desc,
                                             ZEXconfig_iface_desc_t *parent) {
    if (!valid(desc) || !parent || shape_of(desc->type) != Shape::qinq) return 0;
    Desc p = *desc;
    p.type = base_of(desc->type);
    p.vlan1 = p.vlan2 = kVlanNone;
    *parent = p;
    return 1;
}
// Takes away just the inner VLAN: gi 1/0/3.100.200 gives gi 1/0/3.100. The kind goes through the
// base, from 21 to 0 to 11; each Q-in-Q kind in the table has a matching sub-interface kind.
int ZEXconfig_iface_qinq_desc_to_sub_parent_desc(const ZEXconfig_iface_desc_t *desc,
                                                 ZEXconfig_iface_desc_t *parent) {
    if (!valid(desc) || !parent || shape_of(desc->type) != Shape::qinq) return 0;
    Desc p = *desc;
    p.type = child_kind(base_of(desc->type), 1);
    p.vlan2 = kVlanNone;
    *parent = p;
    return 1;
}

// Port and trunk indexes both start at 0, so the number does not tell which it is: gi 1/0/1 under
// the default layout and port-channel 1 both give 0. The caller has to find that out from the
// kind.
static int parent_index(const Desc &parent) {
    return ZEXconfig_iface_desc_is_port(&parent) ? ZEXconfig_iface_desc_to_port(&parent)
                                                 : ZEXconfig_iface_desc_to_trunk(&parent);
}
int ZEXconfig_iface_desc_to_parent_sub(const ZEXconfig_iface_desc_t *desc) {
    Desc p{};
    if (!ZEXconfig_iface_desc_is_interfaces_sub(desc) || !ZEXconfig_iface_sub_desc_to_parent_desc(desc, &p))
        return -1;
    return parent_index(p);
}
int ZEXconfig_iface_desc_to_parent_qinq(const ZEXconfig_iface_desc_t *desc) {
    Desc p{};
    return ZEXconfig_iface_qinq_desc_to_parent_desc(desc, &p) ? parent_index(p) : -1;
}

// Finds a softgre or gre sub-interface (kinds 19 and 20) in an array that follows an object
// header. Each 1520-byte element begins with its own header and then the descriptor.
int ZEXconfig_iface_desc_to_tunnel_sub(const ZEXconfig_iface_desc_t *desc, const void *subs) {
    constexpr size_t kSubs = 8500, kSubSize = 1520;
    if (!subs || !in(desc, {{19, 20}}) || !valid(desc)) return -1;
    const auto *base = static_cast<const uint8_t *>(subs) + sizeof(ZEXobject_header_t);
    for (size_t i = 0; i < kSubs; ++i) {
        const uint8_t *e = base + i * kSubSize;
        // Ends at the first element not in use, so the array has to be filled from the front
        // without gaps.
        if (!ZEXobject_in_use(e)) break;
        // All bytes count, including fields the kind does not use, so those need the same values
        // on both sides.
        if (memcmp(e + sizeof(ZEXobject_header_t), desc, sizeof *desc) == 0) return static_cast<int>(i);
    }
    return -1;
}

int ZEXconfig_iface_desc_to_units_set(const ZEXconfig_iface_desc_t *desc, ZEXobject_units_set *units) {
    // The unit is bounded here because it becomes a shift count. Full validity is not required: a
    // wrong port number, for example, still gives a units set.
    if (!desc || !units || shape_of(desc->type) == Shape::none || unit_of(*desc) > kUnits) return -1;
    *units = units_of(*desc);
    return 0;
}

// Two slots per thread are used in turn, so two results can be combined in one expression and the
// third call overwrites the first. A failed call uses up a slot as well.
ZEXobject_units_set *ZEXconfig_iface_desc_to_units_set_static(const ZEXconfig_iface_desc_t *desc) {
    static thread_local ZEXobject_units_set slots[2];
    static thread_local unsigned turn;
    ZEXobject_units_set *s = &slots[turn++ % 2];
    return ZEXconfig_iface_desc_to_units_set(desc, s) == 0 ? s : nullptr;
}

// Swaps in place, so a second call restores the descriptor. The single-byte fields need no swap.
void ZEXconfig_iface_desc_t_bswap(ZEXconfig_iface_desc_t *desc) {
    if (!desc) return;
    desc->vlan1 = __builtin_bswap16(desc->vlan1);
    desc->vlan2 = __builtin_bswap16(desc->vlan2);
    desc->number = __builtin_bswap16(desc->number);
}

// Prepares a walk over a text such as "vlan 1-3,7" and stands on the first name when it returns 0.
// Names come in the order of the text, and overlapping ranges such as "1-3,2" give a name twice.
int ZEXconfig_iface_it_begin(ZEXconfig_iface_it_t *it, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!it) return -1;
        memset(it, 0, sizeof *it);
        // Set to ended before anything is checked, so a refused text leaves an iterator that
        // yields nothing.
        it->end = 1;
        it->cur = ZEXconfig_iface_desc_none;
        // This length test is what keeps the copy below within the iterator's buffer.
        if (!text || strlen(text) >= sizeof it->text) return -1;
        strcpy(it->text, text);
        const char *blank = strchr(it->text, ' ');
        if (!blank || blank == it->text) return -1;
        // Check every item first, so that a bad text is refused as a whole.
        it->next = static_cast<uint32_t>(blank - it->text + 1);
        const uint32_t first = it->next;
        // The loop moves forward on each round because an empty item is refused.
        while (it->next < strlen(it->text))
            if (!it_load_item(it)) return -1;
        // A closing comma moves next to the end of the text and so ends the loop without an error;
        // it has to be refused separately.
        if (it->text[strlen(it->text) - 1] == ',') return -1;
        // Checking has moved the iterator to the last item, so it is rewound and the first item is
        // loaded again.
        it->next = first;
        if (!it_load_item(it)) return -1;
        it->end = 0;
        return 0;
    });
}

int ZEXconfig_iface_it_is_end(const ZEXconfig_iface_it_t *it) { return !it || it->end; }

// The pointer leads into the iterator, and the next step overwrites what it points to. Copy the
// descriptor to keep it.
const ZEXconfig_iface_desc_t *ZEXconfig_iface_it_get(const ZEXconfig_iface_it_t *it) {
    return it && !it->end ? &it->cur : nullptr;
}

void ZEXconfig_iface_it_next(ZEXconfig_iface_it_t *it) {
    zex::boundary_void(__func__, [&] {
        if (!it || it->end) return;
        // With "vlan 1-2,7", the first step raises the value to 2, the second finds the range used
        // up and loads 7, and the third finds no text left and ends the walk. A name that fails to
        // parse ends it too.
        if (it->value < it->last) {
            if (parse_ranged(it->prefix, ++it->value, it->cur)) return;
        } else if (it->next < strlen(it->text) && it_load_item(it)) {
            return;
        }
        it->end = 1;
    });
}

// Answers a rate in kbit/s: the one the speed value selects, or the kind's own rate if the value
// selects none. A ten-gigabit port gives 1000000 for speed 4 and 10000000 for speed 0.
int ZEXconfig_get_port_speed(const ZEXconfig_iface_desc_t *desc, uint32_t speed) {
    if (!zex::given(__func__, __LINE__, {{desc, "desc"}})) return -1;
    // The fastest rate of each rated port kind, and the rate of each speed value.
    struct KindRate {
        int (*is)(const ZEXconfig_iface_desc_t *);
        int kbps;
    };
    // Hides the file's table of kinds of the same name within this function.
    static const KindRate kKinds[] = {{ZEXconfig_iface_desc_is_port_gig, 1000000},  {ZEXconfig_iface_desc_is_port_ten, 10000000},
                                      {ZEXconfig_iface_desc_is_port_twe, 25000000}, {ZEXconfig_iface_desc_is_port_fo, 40000000},
                                      {ZEXconfig_iface_desc_is_port_fi, 50000000},  {ZEXconfig_iface_desc_is_port_hu, 100000000},
                                      {ZEXconfig_iface_desc_is_port_channel, 1000000}};
    static const int kSpeeds[] = {0, 0, 10000, 100000, 1000000, 10000000, 25000000, 40000000, 50000000, 100000000};
    int top = -1;
    for (const KindRate &k : kKinds)
        if (k.is(desc)) top = k.kbps;
    // A kind without an entry has no rate, whatever speed was passed.
    if (top < 0) return -1;
    // Values 0 and 1 and anything past the table give 0, which selects the kind's own rate below.
    const int rate = speed < sizeof kSpeeds / sizeof kSpeeds[0] ? kSpeeds[speed] : 0;
    return rate > 0 ? rate : top;
}

}  // extern "C"
