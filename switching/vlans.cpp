// The VLAN table: one fixed slot per VLAN id, VLAN 1 always present. Creating
// a VLAN guards the ids that routed interfaces and port-channel
// sub-interfaces hold and the free-VLAN budget of the internal-usage VLANs;
// removing one strips it from the switchports and from its bridge.
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "core/index_scope.hpp"
#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "switching_internal.hpp"
#include "vlans_reserved.hpp"
#include "boundary.hpp"

using namespace zex::iface;
using zex::switching::list_args;
using zex::switching::slot_of;

namespace {

using V = ZEXconfig_vlan_t;
using VS = ZEXconfig_vlans_t;
// Serves two purposes: the result for a VLAN name that cannot be read, and the value a bridge
// holds once its VLAN is gone. It lies just above the highest id, so the range checks refuse it as
// well.
constexpr uint32_t kBadVid = 4095;

// The id is missing here because it is the record's key: the list reads and writes it through the
// element's name callbacks.
constexpr zex::AttrDecl kVlanAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, force_up), "force-up"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(V, name), "name"),
};
constexpr zex::NodeDecl kVlanDecl = zex::leaf("vlan_ref_init", kVlanAttrs);

// The slot of a VLAN name, with the refusals that search, alloc and create
// share: an unparsable name (4095) and an id outside 1-4094 are logged.
int parsed_slot(const char *fn, const char *name, uint32_t *vid) {
    *vid = ZEXconfig_vlan_vid_get(name);
    // Tested ahead of the range so that an unreadable name gets its own log line. A null name
    // comes back as 0xFFFFFFFF and is caught by the range check instead.
    if (*vid == kBadVid) return ZEXlog_is_eq(fn, __LINE__, "vid", *vid, kBadVid), -1;
    if (*vid < 1 || *vid > ZEXCONFIG_VLANS_CNT) return ZEXlog_out_of_range(fn, __LINE__, "vid", 1, *vid, ZEXCONFIG_VLANS_CNT), -1;
    // Ids start at 1 and slots at 0, so "vlan 10" gives slot 9. The range check above keeps the
    // index inside the array.
    return static_cast<int>(*vid) - 1;
}

// Takes VLAN `vid` out of a switchport's tagged and untagged sets and out of
// its PVID, which falls back to the default VLAN.
void strip_switchport(ZEXconfig_interfaces_switchport_t &sw, uint32_t vid) {
    // Bit positions are zero-based like the slots: VLAN 10 is bit 9 in both sets.
    for (ZEXconfig_bf_vlans_t *set : {&sw.taggeds, &sw.untaggeds})
        if (ZEXconfig_bf_base_get_bit(set, vid - 1) == 1) ZEXconfig_bf_base_clear_bit(set, vid - 1);
    // VLAN 1 can stand in because ZEXconfig_vlan_default refuses to remove it, so the PVID still
    // names an existing VLAN.
    if (sw.pvid == vid) sw.pvid = 1;
}

// The first bridge in use bound to VLAN `vid` loses it; the bridges after
// it keep theirs.
void strip_bridge(ZEXconfig_root_t *r, uint32_t vid) {
    for (uint32_t i = 0; i < ZEXCONFIG_BRIDGES_CNT; ++i) {
        ZEXconfig_bridge_t &b = r->bridges.element[i];
        if (ZEXobject_in_use(&b) && b.vlan == vid) {
            b.vlan = kBadVid;
            return;
        }
    }
}

// Whether the VLAN counters of a "general" range filter mark each VLAN
// 2-4094 that every interface of the range carries; false (logged) for a
// filter that cannot be read.
bool range_marks(ZEXconfig_root_t *r, const char *mode, const std::string &range, ZEXconfig_bf_vlans_t &marks) {
    // The messages carry the name of the exported query that runs this helper, not the helper's
    // own.
    static constexpr const char *kFn = "ZEXconfig_vlans_names_get";
    const bool general = !strcmp(mode, "general");
    if (!general && strcmp(mode, "trunk"))
        return log_err("<%s> Not supported the switchport mode '%s'", kFn, mode), false;
    // Indexed by the id itself, hence one element more than there are VLANs; element 0 stays
    // unused.
    std::vector<uint32_t> count(ZEXCONFIG_VLANS_CNT + 1, 0);
    uint32_t ifaces = 0;
    ZEXconfig_iface_it_t it;
    // A text that names no interface would otherwise list every VLAN.
    if (ZEXconfig_iface_it_begin(&it, range.c_str()) != 0) return log_err("<%s> invaid range '%s'", kFn, range.c_str()), false;
    // Each interface must be a port or a port-channel with a record of its own. The first one that
    // is not ends the whole query with a logged failure, so no partial result is used.
    for (; !ZEXconfig_iface_it_is_end(&it); ZEXconfig_iface_it_next(&it)) {
        const ZEXconfig_iface_desc_t *d = ZEXconfig_iface_it_get(&it);
        const ZEXconfig_interfaces_switchport_t *sw = nullptr;
        char nb[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_desc_is_trunk(d)) {
            const int i = ZEXconfig_search_interfaces_trunk_by_desc(&r->interfaces, d);
            // A negative search result and an empty pointer both end up as null, so one check
            // covers the two ways an interface can be absent.
            const auto *t = i >= 0 ? r->interfaces.trunks.trunks[i] : nullptr;
            if (!t) return log_err("<%s> interface '%s' not found", kFn, name_of(*d, nb)), false;
            sw = &t->switchport;
        } else if (ZEXconfig_iface_desc_is_port(d)) {
            const int i = ZEXconfig_search_interfaces_port_by_desc(&r->interfaces, d);
            const auto *p = i >= 0 ? r->interfaces.ports.ports[i] : nullptr;
            if (!p) return log_err("<%s> interface '%s' not found", kFn, name_of(*d, nb)), false;
            sw = &p->switchport;
        } else {
            return log_err("<%s> Not supported the interface type '%s'", kFn, name_of(*d, nb)), false;
        }
        ++ifaces;
        // In "trunk" mode the interfaces are still looked up and counted, so an unknown one fails
        // the query, but the VLAN counters stay at zero.
        if (!general) continue;
        // With two interfaces, a VLAN tagged on one and untagged on the other reaches 2 and is
        // marked below; one carried by a single interface stays at 1 and is left out.
        for (uint32_t v = 1; v <= ZEXCONFIG_VLANS_CNT; ++v)
            count[v] += (ZEXconfig_bf_base_get_bit(&sw->taggeds, v - 1) == 1) + (ZEXconfig_bf_base_get_bit(&sw->untaggeds, v - 1) == 1);
    }
    // The caller hands over a zeroed set, so its size is filled in before the bit functions work
    // on it.
    marks.cnt = ZEXCONFIG_VLANS_CNT;
    ZEXconfig_bf_base_clear_all(&marks);
    // Starting at 2 keeps the default VLAN out of a range query, whatever the first filter word
    // says.
    for (uint32_t v = 2; v <= ZEXCONFIG_VLANS_CNT; ++v)
        if (count[v] == ifaces && ZEXconfig_bf_base_set_bit(&marks, v - 1) != 0)
            return log_err("<%s> ZEXconfig_bf_base_set_bit failed", kFn), false;
    return true;
}

// While an index scope is open (a load), the number of free VLANs of a list
// is counted once and kept by the creates, which are the only way the load
// takes a VLAN; every VLAN create asks it, and counting means reading all
// 4,094 records.
struct FreeCount {
    // The list that the count belongs to, null when none is kept. Readers compare it with their
    // own list before they trust n, so a count of one list is not used for another.
    const void *list = nullptr;
    int n = 0;
};
// One count per thread, so creates on different threads do not touch each other's number and no
// lock is needed.
thread_local FreeCount g_free;
// A plain function without arguments, since it is also handed over as the callback for the closing
// of the index scope. Calling it with nothing kept changes nothing.
void drop_free_count() { g_free = FreeCount{}; }

// VLAN 1 is in use from its initial record on, so a freshly initialised list does not count it as
// free.
int count_free(const void *vlans) {
    int n = 0;
    for (const auto &v : static_cast<const VS *>(vlans)->vlan) n += !ZEXobject_in_use(&v);
    return n;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(vlan, kVlanDecl)

ZEXobject_ref_t *ZEXconfig_vlans_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "vlans_ref_init", ZEXobject_kind_list, ZEXCONFIG_VLANS_CNT,
        zex::ElementDecl{sizeof(V), ZEXconfig_vlan_reflection_init, ZEXconfig_vlan_name_get, ZEXconfig_vlan_name_set, nullptr},
        zex::Callbacks{
            .names_get = ZEXconfig_vlans_names_get,
            .search = ZEXconfig_vlans_search,
            .create = ZEXconfig_vlans_create,
            .alloc = ZEXconfig_vlans_alloc,
        });
    return zex::build(slot, decl);
}

// Brings a record to its initial state, both when the list is built and when
// ZEXconfig_vlan_default removes a VLAN. The id is worked out again from the record's place, so
// `parent` must be the list that holds it.
void ZEXconfig_init_vlan(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, vlan)) return;
    auto *v = static_cast<V *>(o);
    // A VLAN set back to its initial record (removed) is free again.
    drop_free_count();
    ZEXobject_set_in_use(&v->hdr, 0);
    // Slot 9 gives id 10. A standalone record has no parent, so slot_of returns -1 and the id
    // becomes 0, which the range checks elsewhere refuse.
    v->vid = static_cast<uint32_t>(slot_of(parent, v, &VS::vlan, "ZEXconfig_init_vlan") + 1);
    v->force_up = 0;
    v->name[0] = 0;
    if (v->vid == 1) {
        ZEXobject_set_in_use(&v->hdr, 1);
        strcpy(v->name, "default");
    }
}

void ZEXconfig_init_vlans(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, vlans)) return;
    auto *t = static_cast<VS *>(o);
    for (auto &v : t->vlan) ZEXconfig_init_vlan(&v, t);
}

// Reads the number after the first blank; the word before it is not compared with anything. The
// result is not held to the VLAN range: "vlan 0" gives 0 and "vlan 5000" gives 5000, so callers
// must check it before using it as an index.
uint32_t ZEXconfig_vlan_vid_get(const char *name) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}})) return 0xFFFFFFFFu;
    const char *blank = strchr(name, ' ');
    if (!blank) return log_err("<%s> failed to find whitespace in '%s'", __func__, name), kBadVid;
    // The form the library writes, one blank and the digits, read at once:
    // nine digits at most stay below every overflow.
    uint32_t plain = 0;
    const char *digit = blank + 1;
    while (digit - blank <= 9 && *digit >= '0' && *digit <= '9') plain = plain * 10 + static_cast<uint32_t>(*digit++ - '0');
    // Accepted only with at least one digit and nothing after the last. "vlan 10" ends here with
    // 10, while "vlan 10x", a second blank or a tenth digit goes on to the slower reading below.
    if (digit > blank + 1 && !*digit) return plain;
    const char *num = blank + 1;
    while (isspace(static_cast<unsigned char>(*num))) ++num;
    // A minus sign would wrap around to another id ("-4294967295" is 1).
    if (*num == '-') return log_err("<%s> no digits were found in '%s'", __func__, name), kBadVid;
    uint32_t v = 0;
    return zex::core::whole_u32_logged(__func__, name, num, v) ? v : kBadVid;
}

const char *ZEXconfig_vlan_name_get(const void *vlan) {
    // Room for "vlan ", four digits and the terminator. The buffer is shared by all calls, so a
    // caller must use or copy the name before asking for the next one.
    static char buf[10];
    if (!zex::given(__func__, __LINE__, {{vlan, "o"}})) return nullptr;
    return zex::switching::vlan_key(buf, static_cast<const V *>(vlan)->vid);
}

// Changes the id alone; the record stays in its slot. ZEXconfig_vlans_alloc compares the two
// later, so a name that does not fit the slot shows up there.
int ZEXconfig_vlan_name_set(void *vlan, const char *name) {
    if (!zex::given(__func__, __LINE__, {{vlan, "o"}, {name, "name"}})) return -1;
    const uint32_t vid = ZEXconfig_vlan_vid_get(name);
    // An unreadable name arrives as 4095 and is refused here too, leaving the old id in place.
    if (vid < 1 || vid > ZEXCONFIG_VLANS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "vid", 1, vid, ZEXCONFIG_VLANS_CNT), -1;
    static_cast<V *>(vlan)->vid = vid;
    return 0;
}

// Finds only VLANs in use: a valid name whose slot is free gives -1, the same result as a name
// that cannot be read, though without a log line.
int ZEXconfig_vlans_search(void *vlans, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, vlans, name, root)) return -1;
    uint32_t vid;
    const int i = parsed_slot(__func__, name, &vid);
    return i >= 0 && ZEXobject_in_use(&static_cast<VS *>(vlans)->vlan[i]) ? i : -1;
}

// Returns the slot for a name without marking it in use and without the checks of
// ZEXconfig_vlans_create.
int ZEXconfig_vlans_alloc(void *vlans, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, vlans, name, root)) return -1;
    uint32_t vid;
    const int i = parsed_slot(__func__, name, &vid);
    if (i < 0) return -1;
    const uint32_t held = static_cast<VS *>(vlans)->vlan[i].vid;
    // The record must hold the id that its place implies; slot 9 with anything but 10 is logged
    // and refused.
    if (held != vid) return ZEXlog_is_ne(__func__, __LINE__, "cfg->vid", held, vid), -1;
    return i;
}

int ZEXconfig_vlans_create(void *vlans, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    // Set before the other checks, so that a return of -1 that writes no text of its own still
    // leaves an error for the caller.
    zex::err::preset_internal_error(err);
    if (!list_args(__func__, vlans, name, root)) return -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    uint32_t vid;
    const int i = parsed_slot(__func__, name, &vid);
    if (i < 0) return -1;
    if (vid == 1) return zex::err::write(err, "can't create default VLAN"), -1;

    // The reservation checks also run for a VLAN that is already in use; the budget check further
    // down is limited to a free slot, since creating an existing VLAN again takes nothing from the
    // budget.
    if (const ZEXconfig_interfaces_port_t *p = zex::switching::port_reserving(r, vid)) {
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
        return zex::err::append(err, "VID %d reserved by 'internal-usage-vlan' in port '%s'", static_cast<int>(vid),
                      ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    }
    if (zex::switching::trunk_reserving(r, vid))
        return zex::err::write(err, "VID %d reserved by 'internal-usage-vlan' in port-channel", static_cast<int>(vid)), -1;

    V &slot = static_cast<VS *>(vlans)->vlan[i];
    if (!ZEXobject_in_use(&slot)) {
        ZEXobject_units_set short_units = ZEXOBJECT_UNITS_SET_EMPTY;
        // Three outcomes matter: -1 is a failure of the check itself, 0 means too few free VLANs,
        // with the units concerned collected in short_units for the error, and anything else lets
        // the create go on.
        const int ok = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, 1, &short_units);
        if (ok == -1) return ZEXlog_is_eq(__func__, __LINE__, "iuv_exist", ok, -1), -1;
        if (ok == 0) {
            zex::err::append(err, "can't create VLAN %d. Not enough free VLANs for L3 interfaces without reserved internal-usage-vlan",
                   static_cast<int>(vid));
            ZEXobject_error_description_add_units(err, &short_units);
            return -1;
        }
    }
    if (const ZEXconfig_interfaces_sub_t *s = zex::switching::trunk_sub_on(r, vid))
        return zex::err::append(err, "can't create VLAN %d because it is used by %s", static_cast<int>(vid),
                      ZEXconfig_iface_stringize_desc_static(&s->iface, 0)), -1;
    // Must come after the last refusal and before the slot is marked: a refused create takes no
    // VLAN, and once marked the slot would no longer test as free. A kept count of 100 becomes 99
    // without a new pass over the records.
    if (!ZEXobject_in_use(&slot) && g_free.list == vlans) --g_free.n;
    ZEXobject_set_in_use(&slot.hdr, 1);
    return i;
}

int ZEXconfig_vlans_free_count(void *vlans) {
    if (!zex::given(__func__, __LINE__, {{vlans, "cfg"}})) return 0;
    // A count is kept only in a scope and goes when it closes: one that is
    // kept belongs to the open scope.
    if (g_free.list == vlans) return g_free.n;
    if (!zex::core::index_scope_open()) return count_free(vlans);
    // Registered before the count is stored, so a kept count has its clean-up in place. It may be
    // registered again in the same scope after ZEXconfig_init_vlan has dropped the count, which
    // does no harm as dropping twice equals dropping once.
    zex::core::index_scope_on_close(drop_free_count);
    g_free = FreeCount{vlans, count_free(vlans)};
    return g_free.n;
}

int ZEXconfig_vlans_names_get(void *root, void *vlans, const char *filter, char **buff_str, uint32_t *buff_size,
                              uint32_t *buff_curr_size) {
    // The strings and vectors used inside can throw, and the function has C linkage, so the body
    // runs within the boundary, with -1 as its failure value.
    return zex::boundary(__func__, -1, [&]() -> int {
        // The name is spelled out because __func__ inside the lambda would give the lambda's own
        // operator.
        if (!zex::given("ZEXconfig_vlans_names_get", __LINE__,
                        {{root, "root"}, {vlans, "o"}, {filter, "str"}, {buff_str, "buff_str"}, {buff_size, "buff_size"},
                         {buff_curr_size, "buff_curr_size"}}))
            return -1;
        std::vector<std::string> words;
        for (const char *p = filter; *p && words.size() < 4;) {
            while (*p == ' ') ++p;
            const char *e = p;
            while (*e && *e != ' ') ++e;
            if (e > p) words.emplace_back(p, e);
            p = e;
        }
        // An empty filter, or any other first word, lists from VLAN 1.
        const uint32_t first = !words.empty() && words[0] == "offset_2" ? 2 : 1;
        ZEXconfig_bf_vlans_t marks{};
        // The third word is the interface range and the second its mode. A range may itself
        // contain one blank, in which case it arrives as two words and is joined again; with fewer
        // than three words no range applies.
        const bool ranged = words.size() == 3 || words.size() == 4;
        if (ranged) {
            const std::string range = words.size() == 4 ? words[2] + " " + words[3] : words[2];
            if (range.size() >= 512)
                return log_err("<%s> invaid range '%s %s'", "ZEXconfig_vlans_names_get", words[2].c_str(), words.size() == 4 ? words[3].c_str() : "");
            if (!range_marks(static_cast<ZEXconfig_root_t *>(root), words[1].c_str(), range, marks)) return -1;
        }
        for (uint32_t vid = first; vid <= ZEXCONFIG_VLANS_CNT; ++vid) {
            const V &v = static_cast<const VS *>(vlans)->vlan[vid - 1];
            // The stored id can differ from the slot after ZEXconfig_vlan_name_set, and it is the
            // stored one that picks the bit and is printed, so its range is checked here.
            if (!ZEXobject_in_use(&v) || v.vid < 1 || v.vid > ZEXCONFIG_VLANS_CNT) continue;
            if (ranged && ZEXconfig_bf_base_get_bit(&marks, v.vid - 1) != 1) continue;
            char num[48];
            if (snprintf(num, sizeof num, "%d", static_cast<int>(v.vid)) <= 0) return log_dbg("<%s> ZEXconfig_snprintf failed", "ZEXconfig_vlans_names_get");
            if (ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, num) != 0) return -1;
        }
        return 0;
    });
}

// Removes a VLAN: references to it go first, then the record returns to its initial state. All
// refusals come before the first change, so a refused removal leaves the configuration as it was.
int ZEXconfig_vlan_default(void *vlan, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::preset_internal_error(err);
    if (!zex::given(__func__, __LINE__, {{vlan, "o"}, {root, "root"}})) return -1;
    auto *v = static_cast<V *>(vlan);
    // Checked before the id is read, so a record of another type is turned away.
    if (v->hdr.type != ZEXconfig_type__vlan) return -1;
    const uint32_t vid = v->vid;
    if (vid < 1 || vid > ZEXCONFIG_VLANS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "cfg->vid", 1, vid, ZEXCONFIG_VLANS_CNT), -1;
    if (!ZEXobject_in_use(v)) return zex::err::write(err, "VLAN %d is not active, nothing to do", static_cast<int>(vid)), -1;
    if (vid == 1) return zex::err::write(err, "You can't delete default VLAN"), -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    for (uint32_t k = 0; k < ZEXCONFIG_INTERFACES_PORTS_CNT; ++k)
        if (auto *p = r->interfaces.ports.ports[k]; ZEXobject_in_use(p)) strip_switchport(p->switchport, vid);
    for (uint32_t k = 0; k < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++k)
        if (auto *t = r->interfaces.trunks.trunks[k]; ZEXobject_in_use(t)) strip_switchport(t->switchport, vid);
    strip_bridge(r, vid);
    // Saved before the clear because the initialisation needs it: without a parent the slot would
    // come back with id 0 instead of its own.
    void *parent = v->hdr.parent;
    ZEXobject_clear(v);
    ZEXconfig_init_vlan(v, parent);
    return 0;
}

}  // extern "C"
