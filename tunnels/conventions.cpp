// The functions every tunnel kind stands on; see conventions.hpp.
#include "tunnels/conventions.hpp"

#include <cstdarg>
#include <cstdio>

#include "core/iface_name_parse.hpp"
#include "core/node_read.hpp"
#include "lh.h"
#include "thread_pinned.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/nat.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/routing_igp.h"
#include "zex_syslog.h"
#include "core/root_cast.hpp"
#include "core/vrf_kept.hpp"

namespace zex::tunnels {

namespace {

// Both ends of each range are accepted. DSCP is a six-bit field, so 63 is its highest value and 0
// is valid; TTL has a lower bound of its own because 0 is refused.
constexpr uint32_t kDscpMax = 63, kTtlMin = 1, kTtlMax = 255;


// The index a name gives, or -1: `quiet` parses silently; otherwise the two
// formats name the failure (with the function and the name).
int index_from_name(const Kind &k, const char *name, bool quiet, const char *fn, const char *parse_fmt,
                    const char *map_fmt, ZEXconfig_iface_desc_t *out = nullptr, const char *word = nullptr) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // A loud parse is used by name_set and alloc. create and search call the parser themselves,
    // quietly, because a name that does not parse is an ordinary answer there.
    const int parsed = zex::core::parse_iface_name(name, &d, quiet);
    if (parsed != 0) {
        // The two formats take different arguments: this one the function and the name, the
        // mapping one the function, a word and the name. A format with other placeholders would
        // read the wrong arguments.
        if (parse_fmt) log_err(parse_fmt, fn, name);
        return -1;
    }
    // The conversion also filters by kind, since a well-formed name of another kind gives a
    // negative index. The capacity is not looked at here, so each caller must compare the result
    // with it before touching a slot.
    const int idx = k.to_idx(&d);
    if (idx < 0) {
        if (map_fmt) log_err(map_fmt, fn, word ? word : k.word, name);
        return -1;
    }
    // Written only on success, so a caller's descriptor keeps its old content when the name is
    // refused.
    if (out) *out = d;
    return idx;
}

// The print of the tunnel named last (see KeptPrint).
thread_local KeptPrint t_named;

}  // namespace

// Reads the index stored in the element, which is not derived from the slot's position. Tunnel 5
// holds 4, and an element that init_head has just prepared holds kNoIdx until name_set runs.
uint32_t index_of(const void *element) {
    uint32_t idx;
    memcpy(&idx, static_cast<const uint8_t *>(element) + sizeof(ZEXobject_header_t), sizeof idx);
    return idx;
}

// Stores the number as given, with no range test and without marking the element in use. Callers
// check the capacity first; kNoIdx is the one value outside it that this file stores.
void set_index(void *element, uint32_t idx) {
    memcpy(static_cast<uint8_t *>(element) + sizeof(ZEXobject_header_t), &idx, sizeof idx);
}

bool desc_of(const Kind &k, uint32_t idx, ZEXconfig_iface_desc_t &d, const char *fn) {
    // The descriptor is cleared before the conversion, so d loses its former content even when the
    // call fails.
    d = ZEXconfig_iface_desc_none;
    if (k.to_desc(idx, &d) == 0) return true;
    log_err("<%s> ZEXconfig_iface_%s_to_desc failed", fn, k.word);
    return false;
}

bool name_of(const Kind &k, uint32_t idx, ZEXconfig_iface_desc_t &d, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE],
             const char *fn) {
    if (!desc_of(k, idx, d, fn)) return false;
    // An empty text counts as a failure too, so a caller that gets true can print the name without
    // testing it.
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) == 0 && name[0]) return true;
    log_err("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return false;
}

// Works from the index stored in the element, so the element must have been named first. The
// result can point into buf and is then good only as long as the caller's buffer.
const char *name_get(const Kind &k, const void *element, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn) {
    if (!given(fn, __LINE__, {{element, "o"}})) return nullptr;
    const uint32_t idx = index_of(element);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (k.to_desc(idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_%s_to_desc failed for idx = %d", fn, k.word, static_cast<int>(idx)), nullptr;
    // A shortcut for the usual set-then-get sequence: name_set leaves the text and its descriptor
    // in t_named, which belongs to the calling thread. When nothing is kept for d, the text is
    // built from the descriptor below.
    if (const char *kept = zex::pinned(t_named).copy(d, buf)) return kept;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", fn, static_cast<int>(idx)), nullptr;
    return buf;
}

// Everything that can fail comes before the first write, which is what keeps the element unchanged
// on a refused name. The descriptor is fetched along with the index only so that it can be kept
// with the text.
int name_set(const Kind &k, void *element, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    const int idx = index_from_name(k, name, false, fn, "<%s> ZEXconfig_iface_parse_desc failed for %s\n",
                                    "<%s> ZEXconfig_iface_desc_to_%s failed for %s\n", &d, k.name_set_word);
    if (idx < 0) return -1;
    // The cast is sound because negative results have already left. With a capacity of 10 the
    // indexes 0..9 pass and 10 is logged as out of range.
    if (static_cast<uint32_t>(idx) >= k.capacity)
        return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, k.capacity - 1), -1;
    set_index(element, static_cast<uint32_t>(idx));
    // Kept only after the name was accepted, so a later name_get cannot be served the text of a
    // refused one.
    t_named.keep(name, d);
    return 0;
}

// Only finds the slot and changes nothing; marking it in use is the work of create. A slot already
// taken gives -1 with no log line, unlike a bad name or an index out of range.
int alloc(const Kind &k, void *list, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    // The two branches differ only in the newline that ends the log formats, as the kind's
    // alloc_lines_newline selects.
    const int idx = k.alloc_lines_newline
                        ? index_from_name(k, name, false, fn, "<%s> ZEXconfig_tunnel_parse_desc failed for %s\n",
                                          "<%s> ZEXconfig_tunnel_desc_to_%s failed for %s\n")
                        : index_from_name(k, name, false, fn, "<%s> ZEXconfig_tunnel_parse_desc failed for %s",
                                          "<%s> ZEXconfig_tunnel_desc_to_%s failed for %s");
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= k.capacity)
        return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, k.capacity - 1), -1;
    return ZEXobject_in_use(element_at(k, list, static_cast<uint32_t>(idx))) ? -1 : idx;
}

// Runs in the order parse, map, range check, IP interface, mark. Each step can return before the
// next one changes anything, so a failed call leaves the tunnel slot unmarked. The index field is
// not written here; name_set stores it.
int create(const Kind &k, void *list, const char *name, void *root, ZEXobject_error_description *err,
           const char *wrong_format, zex::err::Put put, const char *fn, int *ip_slot) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The caller's text goes to err through put, while a name of another kind, just below, returns
    // -1 and leaves err as it was.
    if (zex::core::parse_iface_name(name, &d, true) != 0) return put(err, wrong_format, name), -1;
    const int idx = k.to_idx(&d);
    if (idx < 0) return -1;
    // The range is checked before anything is created or marked.
    if (static_cast<uint32_t>(idx) >= k.capacity)
        return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, k.capacity - 1), -1;
    // The IP interface comes before the mark: if its list is full, the tunnel slot is still free
    // and there is nothing to undo.
    const int slot = ZEXconfig_ip_ifaces_create_iface_for_name(&as_root(root)->ip_interfaces.ifaces, &d, name);
    if (slot < 0) {
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        return zex::err::write(err, "check 'tunnel': can't create %s (no free ip interfaces)", zex::iface::name_of(d, n)),
               -1;
    }
    // element_at does no bounds check of its own, so this write relies on the range test above.
    ZEXobject_set_in_use(element_at(k, list, static_cast<uint32_t>(idx)), 1);
    if (ip_slot) *ip_slot = slot;
    return idx;
}

int search(const Kind &k, void *list, const char *name, void *root, bool (*needs_ip)(const void *element),
           const char *fn, int *named) {
    // Cleared before the argument checks, so that every early return leaves the caller with -1 and
    // not with a stale slot.
    if (named) *named = -1;
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (zex::core::parse_iface_name(name, &d, true) != 0) return -1;
    const int idx = k.to_idx(&d);
    if (idx < 0) return log_dbg("<%s> ZEXconfig_%s_desc_to_%s failed", fn, k.search_family, k.word);
    if (static_cast<uint32_t>(idx) >= k.capacity)
        return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, k.capacity - 1), -1;
    // Set before the in-use test, which lets a caller tell a valid name whose tunnel does not
    // exist (result -1, named 4 for tunnel 5) from a name that gives no slot (both -1).
    if (named) *named = idx;
    const void *e = element_at(k, list, static_cast<uint32_t>(idx));
    // This test must precede needs_ip, which then sees only elements in use.
    if (!ZEXobject_in_use(e)) return log_dbg("<%s> NOT active", fn);
    // When needs_ip answers false the IP interface is not looked up at all, and the tunnel is
    // found on its in-use mark alone.
    if ((!needs_ip || needs_ip(e)) && ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
        return log_dbg("<%s> ZEXconfig_ip_iface_search_by_desc failed", fn);
    return idx;
}

int add_number(long long n, char **buff, uint32_t *size, uint32_t *curr, const char *fn) {
    char text[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!ZEXconfig_snprintf(text, sizeof text, text, "%lld", n)) return log_dbg("<%s> ZEXconfig_snprintf failed", fn);
    // Folds every nonzero result of the buffer call into -1, the one failure value the callers
    // here pass on.
    return ZEXconfig_buffer_add(buff, size, curr, text) != 0 ? -1 : 0;
}

// Walks the slots in order, so the numbers come out in slot order. If an append fails, the numbers
// added before it stay in the buffer, and the caller should not take them for a full list.
int names_get(const Kind &k, const void *list, bool need_active, char **buff, uint32_t *size, uint32_t *curr,
              const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}}))
        return -1;
    for (uint32_t i = 0; i < k.capacity; ++i) {
        const void *e = element_at(k, list, i);
        const uint32_t idx = index_of(e);
        // An unnamed slot has to be skipped before the addition below, or kNoIdx would be listed
        // as a tunnel number.
        if (idx == kNoIdx || (need_active && !ZEXobject_in_use(e))) continue;
        // Users count tunnels from 1, so a stored 4 is listed as 5. Widening before the addition
        // keeps it from wrapping in 32 bits.
        if (add_number(static_cast<long long>(idx) + 1, buff, size, curr, fn) != 0) return -1;
    }
    return 0;
}

int add_sub_names(const void *root, const ZEXconfig_iface_desc_t &d, char **buff, uint32_t *size, uint32_t *curr,
                  const char *fn) {
    const auto &subs = static_cast<const ZEXconfig_root_t *>(root)->tunnels.subs;
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_SUBS_CNT; ++i) {
        const auto &s = subs.element[i];
        // Stopping at the first free slot relies on the sub-interface list having no gaps: an
        // entry behind a free slot would not be listed.
        if (!ZEXobject_in_use(&s)) break;
        ZEXconfig_iface_desc_t parent = ZEXconfig_iface_desc_none;
        // An entry whose parent cannot be derived is passed over here, whereas sub_of treats the
        // same case as an error.
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&s.iface, &parent) || ZEXconfig_iface_desc_cmp(&parent, &d) != 0) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&s.iface, 0, name, sizeof name) != 0)
            return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", fn, static_cast<int>(i));
        // Only the part after the first blank is listed: a text of the form "gre 5.10" would give
        // "5.10". A text without a blank fails the call, since there would be nothing to point
        // past.
        const char *blank = strchr(name, ' ');
        if (!zex::given(fn, __LINE__, {{blank, "ifsub_name_with_offset"}})) return -1;
        if (ZEXconfig_buffer_add(buff, size, curr, blank + 1) != 0) return -1;
    }
    return 0;
}

int sub_of(const void *root, const ZEXconfig_iface_desc_t &d, int (*is_sub)(const ZEXconfig_iface_desc_t *),
           const char *parent_failed, const char *fn) {
    for (const auto &s : static_cast<const ZEXconfig_root_t *>(root)->tunnels.subs.element) {
        if (!ZEXobject_in_use(&s)) break;
        // The kind is tested before the parent is derived, so an entry of another kind cannot make
        // the call fail.
        if (!is_sub(&s.iface)) continue;
        ZEXconfig_iface_desc_t parent = ZEXconfig_iface_desc_none;
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&s.iface, &parent)) return log_err(parent_failed, fn);
        if (ZEXconfig_iface_desc_cmp(&parent, &d) == 0) return 1;
    }
    return 0;
}

// Unlike search, this takes no root and so says nothing about the IP interface. A descriptor of
// another kind, an index out of range and a free slot all give -1 without a log line.
int search_by_desc(const Kind &k, const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!given("search_by_desc", __LINE__, {{list, "o"}, {desc, "desc"}})) return -1;
    const int idx = k.to_idx(desc);
    if (idx < 0 || static_cast<uint32_t>(idx) >= k.capacity) return -1;
    return ZEXobject_in_use(element_at(k, list, static_cast<uint32_t>(idx))) ? idx : -1;
}

bool init_head(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    // The index is written only after this succeeded, because a null element is refused here.
    if (!zex::iface::init_element(o, parent, type, ref, fn, line)) return false;
    set_index(o, kNoIdx);
    return true;
}

int remove_and_reinit(void *element, void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err,
                      void (*init)(void *, void *), const char *fn) {
    // Removal goes first because it can refuse; the element then keeps its settings and the tunnel
    // stays whole. The caller forms d beforehand, as the element's own index is gone after the
    // reinit.
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0)
        return log_dbg("<%s> ZEXconfig_ip_iface_remove_by_desc failed", fn);
    zex::iface::reinit(element, init);
    return 0;
}

// ---- common attribute checks ----------------------------------------------------

const RangeTexts kMtuTexts{"check %s 'mtu': value has wrong size",
                           "check %s 'mtu': value is invalid. The correct value is in the range %d-%d"};
// These texts hold one %s and two %d, matching the default flags of RangeTexts. A text that also
// prints the value must set invalid_shows_value, or its arguments would shift.
const RangeTexts kDscpTexts{"check %s 'dscp': value has wrong size",
                            "check %s 'dscp': value is invalid. The correct value is in the range %d-%d"};
const RangeTexts kTtlTexts{"check %s 'ttl': value has wrong size",
                           "check %s 'ttl': value is invalid. The correct value is in the range %d-%d"};

// Expects value to point at size readable bytes; null is not tested here, so a reset has to be
// handled before the call. The bounds are inclusive, and *out is written only when the value
// passes.
int check_u32_range(const void *value, uint32_t size, uint32_t lo, uint32_t hi, const char *who, const RangeTexts &t,
                    zex::err::Put put, ZEXobject_error_description *err, uint32_t *out) {
    if (size != sizeof(uint32_t)) {
        if (t.takes_who) put(err, t.wrong_size, who);
        else put(err, t.wrong_size);
        return -1;
    }
    uint32_t v;
    // Copied and not read through a cast pointer, since the value may lie at any alignment.
    memcpy(&v, value, sizeof v);
    if (v < lo || v > hi) {
        const int l = static_cast<int>(lo), h = static_cast<int>(hi), x = static_cast<int>(v);
        // The argument list has to match the text, hence three shapes: bounds only, who with value
        // and bounds, who with bounds. Without who the value is not passed either, whatever
        // invalid_shows_value says.
        if (!t.takes_who) put(err, t.invalid, l, h);
        else if (t.invalid_shows_value) put(err, t.invalid, who, x, l, h);
        else put(err, t.invalid, who, l, h);
        return -1;
    }
    if (out) *out = v;
    return 0;
}

// Apart from its texts this works as check_u32_range with fixed bounds; value must not be null
// when size is four.
int check_load_average(const void *value, uint32_t size, const char *wrong_size, const char *invalid,
                       zex::err::Put put, ZEXobject_error_description *err) {
    if (size != sizeof(uint32_t)) return put(err, wrong_size), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    if (v < ZEXCONFIG_LOAD_AVERAGE_MIN || v > ZEXCONFIG_LOAD_AVERAGE_MAX)
        return put(err, invalid, ZEXCONFIG_LOAD_AVERAGE_MIN, ZEXCONFIG_LOAD_AVERAGE_MAX), -1;
    return 0;
}

int check_mtu(void *root, const void *value, uint32_t size, const char *who, const RangeTexts &t, const char *jumbo,
              zex::err::Put put, ZEXobject_error_description *err, uint32_t lo) {
    uint32_t mtu = 0;
    if (check_u32_range(value, size, lo, ZEXCONFIG_MTU_MAX, who, t, put, err, &mtu) != 0) return -1;
    // Reached only by a value within the range. An MTU of 9000, for instance, passes the range
    // test and is refused here unless jumbo frames are on; the text takes who and then the
    // standard limit.
    if (ZEXconfig_mtu_needs_jumbo_frames(root, mtu)) return put(err, jumbo, who, ZEXCONFIG_MTU_STANDARD), -1;
    return 0;
}

int check_dscp(const void *value, uint32_t size, const char *who, const RangeTexts &t, zex::err::Put put,
               ZEXobject_error_description *err) {
    return check_u32_range(value, size, 0, kDscpMax, who, t, put, err);
}

int check_ttl(const void *value, uint32_t size, const char *who, const RangeTexts &t, zex::err::Put put,
              ZEXobject_error_description *err) {
    return check_u32_range(value, size, kTtlMin, kTtlMax, who, t, put, err);
}

int check_security_zone(void *root, const void *value, uint32_t size, const char *who, const char *vrf, bool at_start,
                        ZEXobject_error_description *err) {
    const std::string zone = zex::iface::text_of(value, size, ZEXCONFIG_SECURITY_ZONE_NAME_SIZE);
    // A missing name is refused and not treated as a reset. at_start chooses whether the message
    // replaces the record's text or follows it, and the VRF check below gets the same choice.
    if (zone.empty())
        return (at_start ? zex::err::write : zex::err::append)(err, "check %s 'security-zone': security zone is not specified",
                                                              who),
               -1;
    return zex::iface::check_zone_in_vrf(root, who, zone, vrf, at_start, err);
}

int check_vrf_instance(void *root, void *element, const void *value, uint32_t size, const char *current,
                       uint32_t field, const char *name, const char *not_exist, bool same_passes, Guard guard,
                       ZEXobject_error_description *err, const char *fn, zex::err::Put put) {
    // The tunnel's name is not among the required arguments; it is needed, and tested, only where
    // the not_exist text prints it.
    if (!given(fn, __LINE__, {{root, "root"}, {element, "o"}, {err, "err"}})) return -1;
    // Value and size must agree: both present is a set, both absent is a reset, and either mixture
    // is a malformed call that gets only a log line.
    if (!value && size) return zex::null_line(fn, __LINE__, "ptr", -1);
    if (value && !size) return ZEXlog_is_eq_u(fn, __LINE__, "size", 0, 0), -1;
    if (value) {
        const std::string vrf = zex::iface::text_of(value, size, field);
        // Leaves before both the lookup and the guard, so setting the same VRF again is not
        // refused because the tunnel has users.
        if (same_passes && zex::core::vrf_kept(root, vrf.c_str(), field_text(current, field).c_str())) return 0;
        if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0) {
            if (!given(fn, __LINE__, {{name, "iface"}})) return -1;
            return put(err, not_exist, name, vrf.c_str()), -1;
        }
    }
    // Runs for a set whose VRF exists and for a reset alike, since both can move the tunnel. With
    // no_change as the guard only the existence test remains.
    return guard(root, element, err) != 0 ? -1 : 0;
}

// Must run before any line is added: it rewinds the record, so text put there earlier is given up,
// and result compares against the position it leaves behind.
bool VrfReport::header(const char *fmt, const char *name) {
    zex::err::rewind(err_);
    if (!zex::err::append(err_, fmt, name)) {
        zex::null_line(fn_, __LINE__, "(err)->end");
        return false;
    }
    // Taken after the header, so that the header alone does not count as a user found.
    header_.emplace(err_);
    return true;
}

void VrfReport::line(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const zex::err::Written w = zex::err::vput(err_, ZEXobject_error_appended, fmt, ap);
    va_end(ap);
    // The failure is remembered, not returned, so a guard can add its lines one after another and
    // learn of it once, from result.
    if (!w || !err_->end) {
        zex::null_line(fn_, __LINE__, "(err)->end");
        failed_ = true;
    }
}

const IpUserTexts kIpUsers{"\tused in process OSPF %d\n", "\tused in process OSPFv3 %d\n", "\tused in VRRP\n",
                           "\tconfigured DHCP relay\n", "\tconfigured IPv6 DHCP relay\n"};

int VrfReport::ip_users(void *root, const ZEXconfig_iface_desc_t &d, const IpUserTexts &t, const ZEXconfig_ip_iface_t **out) {
    const ZEXconfig_ip_iface_t *ip = ip_iface_of(root, d);
    // Handed out before the null test, so the caller receives null for a tunnel without an IP
    // interface, which counts as having no users here.
    if (out) *out = ip;
    if (!ip) return 0;
    const int addrs = has_addresses(ip, fn_);
    if (addrs < 0) return -1;
    if (addrs) line("\tconfigured IP address(s)\n");
    // The OSPF texts serve as formats and need exactly one %d for the process; the VRRP and relay
    // texts go through "%s" and may hold any characters.
    if (const int p = ospf_process(ip, false); p >= 0) line(t.ospf, p);
    if (const int p = ospf_process(ip, true); p >= 0) line(t.ospf3, p);
    if (vrrp_on(root, ip)) line("%s", t.vrrp);
    if (dhcp_relay_on(ip)) line("%s", t.relay);
    if (dhcp6_relay_on(ip)) line("%s", t.relay6);
    return 0;
}

// -1 stands for a refusal with users listed as well as for a line that could not be written. With
// a header and no lines the result is 0, as it is when no header was set.
int VrfReport::result() const {
    if (failed_) return -1;
    return header_ && header_->grew() ? -1 : 0;
}

const ZEXconfig_ip_iface_t *ip_iface_of(void *root, const ZEXconfig_iface_desc_t &d) {
    return zex::iface::ip_iface_of(root, d);
}

int has_addresses(const ZEXconfig_ip_iface_t *ip, const char *fn) { return zex::iface::has_addresses(ip, fn); }

int ospf_process(const ZEXconfig_ip_iface_t *ip, bool v3) {
    const uint32_t process = ZEXconfig_ip_iface_common_ospf_process(ip, v3 ? NETWORK_IP_VERSION_6 : NETWORK_IP_VERSION_4);
    // Process 0 means that OSPF is not enabled, and it becomes -1 so that callers can test for p
    // >= 0.
    return process ? static_cast<int>(process) : -1;
}

bool vrrp_on(void *root, const ZEXconfig_ip_iface_t *ip) {
    // Only 1 counts as enabled; any other result reads as not in use. The two relay tests below
    // follow the same rule.
    return ZEXconfig_vrrp_enabled(root, ip, 3) == 1;
}
bool dhcp_relay_on(const ZEXconfig_ip_iface_t *ip) { return is_enable_dhcp_relay(ip) == 1; }
bool dhcp6_relay_on(const ZEXconfig_ip_iface_t *ip) { return is_enable_dhcp6_relay(ip) == 1; }

bool static_route_via(void *root, const ZEXconfig_iface_desc_t &d) { return zex::iface::routes_via(root, d) > 0; }
bool multipath_route_via(void *root, const ZEXconfig_iface_desc_t &d) { return zex::iface::multipath_via(root, d); }

bool arp_entry_on(void *root, const ZEXconfig_iface_desc_t &d) {
    const ZEXconfig_static_neighbors_t *arps = ZEXconfig_static_arps_of_root(root);
    // A configuration without the table reads as having no entry; the ND test below does the same.
    return arps && ZEXconfig_static_arp_search_by_desc(arps, &d) >= 0;
}
bool nd_entry_on(void *root, const ZEXconfig_iface_desc_t &d) {
    const ZEXconfig_static_neighbors_t *nds = ZEXconfig_static_nds_of_root(root);
    return nds && ZEXconfig_static_nd_search_by_desc(nds, &d) >= 0;
}
bool snmp_host_on(void *root, const ZEXconfig_iface_desc_t &d) {
    return ZEXconfig_snmp_sinks_search_by_desc(zex::iface::snmp_sinks_of(root), &d) >= 0;
}
const char *nat_ruleset_on(void *root, const ZEXconfig_iface_desc_t &d, bool destination) {
    return zex::iface::nat_ruleset_on(root, d, destination);
}

int check_disable_ike(void *root, const ZEXconfig_iface_desc_t &d, const char *fmt, ZEXobject_error_description *err,
                      const char *fn) {
    const ZEXconfig_ike_gateway_t *g = zex::iface::ike_gateway_assigning(root, d);
    // Without such a gateway nothing is written to err and the tunnel may be disabled.
    if (!g) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return zex::err::write(err, fmt, name, field_text(g->name, sizeof g->name).c_str()), -1;
}

int check_enable_address(void *root, const ZEXconfig_iface_desc_t &d, uint32_t versions, const char *fmt, int number,
                         ZEXobject_error_description *err) {
    auto &ips = as_root(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    if (i < 0 || i >= ZEXCONFIG_IP_IFACES_CNT) return -1;
    const ZEXconfig_ip_iface_t *ip = ips.ifaces.element[i];
    const ZEXobject_units_set *active_units = ZEXconfig_get_active_units_set(root);
    // Starts as all the active units, so a tunnel whose IP interface is not in use is reported as
    // lacking an address on every one of them. The query below can replace the set.
    ZEXobject_units_set missing = active_units ? *active_units : 0;
    if (ZEXobject_in_use(ip)) {
        const int r = ZEXconfig_static_addrs_any_addr_assigned(active_units, ip, versions, &missing);
        if (r == -1) return -1;
        // Any result besides -1 and 1 falls through to the message, which ends with the units left
        // in missing.
        if (r == 1) return 0;
    }
    zex::err::append(err, fmt, number);
    zex::err::add_units(err, missing);
    return -1;
}

int reset_refusals(void *root, const ZEXconfig_iface_desc_t &d, const char *who, const char *verb, int number,
                   zex::err::Put put, ZEXobject_error_description *err) {
    auto *r = as_root(root);
    // Builds one format from three parts: "tunnel gre %d", " is " and "%s", with number 5 and the
    // user "used in BRAS", give "tunnel gre 5 is used in BRAS". So who must hold exactly one %d,
    // and verb no placeholder.
    std::string fmt = who;
    fmt += verb;
    fmt += "%s";
    if (ZEXconfig_interface_is_in_wan_rule(&d, static_cast<const void *>(root)) != 0)
        return put(err, fmt.c_str(), number, "used in wan load-balance rule(s)"), -1;
    if (const char *user = zex::iface::service_user_of(root, d)) return put(err, fmt.c_str(), number, user), -1;
    // This check and the NAT one write their own reasons into err and do not go through put. The
    // first refusal ends the call, so err names one reason at a time.
    if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, who, number) != 0) return -1;
    if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, who, number) != 0) return -1;
    return 0;
}

int check_qos_and_wan(ZEXconfigs *cfgs, const void *record, void *qos, void *wan_node, ZEXobject_error_description *err) {
    // QoS is checked first, and its refusal hides a WAN problem until it is solved. The null in
    // the WAN call below stands in the place of the IPv6 node, which check_wan_node fills for its
    // v6 case.
    if (ZEXconfig_check_interfaces_qos(cfgs, qos, err) != 0) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_to_desc(record, &d) != 0) return -1;
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, wan_node, nullptr, 0, err) == 0 ? 0 : -1;
}

// vrf_offset counts from the start of the element, header included. The scan ends at the first
// match, so one user is reported even if several tunnels share the VRF.
int vrf_users(const Kind &k, const void *list, const char *vrf, ZEXconfig_vrf_user_t *user, uint32_t vrf_offset,
              uint32_t vrf_size, const char *fn) {
    if (!given(fn, __LINE__, {{list, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    for (uint32_t i = 0; i < k.capacity; ++i) {
        const auto *e = static_cast<const uint8_t *>(element_at(k, list, i));
        if (!ZEXobject_in_use(e)) continue;
        const std::string v = field_text(reinterpret_cast<const char *>(e + vrf_offset), vrf_size);
        if (!lh_netns_eq(v.c_str(), vrf)) continue;
        ZEXconfig_iface_desc_t d;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        // The name is made before user is written, so on -1, as on 0, user is unchanged.
        if (!name_of(k, index_of(e), d, name, fn)) return -1;
        // snprintf cuts a text that is too long for the field and still terminates it.
        snprintf(user->vrf, sizeof user->vrf, "%s", v.c_str());
        snprintf(user->text[0], sizeof user->text[0], "%s", name);
        return 1;
    }
    return 0;
}

}  // namespace zex::tunnels
