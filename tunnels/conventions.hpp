// What every tunnel kind of the "tunnels" node shares: a list of fixed
// capacity whose elements are named by an interface descriptor of the kind
// (tunnel n in slot n - 1, the index right after the element's header), the
// list callbacks built on that naming, the creation and removal of the
// tunnel's IP interface, and the attribute rules that the kinds have in
// common (load average, MTU with the jumbo-frames rule, DSCP, TTL, security
// zone, VRF and the scan behind a VRF change, the enable rules).
//
// A kind states itself once as a Kind and calls these from its own C entry
// points; message texts stay the kind's, handed in as formats whose first
// argument is the kind's "who" text ("gre 5", "tunnel Wireguard 3", ...).
#ifndef ZEX_TUNNELS_CONVENTIONS_HPP
#define ZEX_TUNNELS_CONVENTIONS_HPP

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/iface_name_parse.hpp"
#include "error_record.hpp"
#include "zexconfig_text.h"
#include "core/iface_rules.hpp"
#include "zexconfig/mtu.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace zex::tunnels {

using zex::iface::log_dbg;
using zex::iface::log_err;

// The index of an element that has no name yet.
constexpr uint32_t kNoIdx = 0xFFFFFFFFu;

// One tunnel kind: its word in log lines ("gre" names
// ZEXconfig_iface_gre_to_desc), its capacity, its element size in an inline
// list (the slot stride), and the base library's conversions.
struct Kind {
    const char *word;
    uint32_t capacity;
    uint32_t stride;
    int (*to_idx)(const ZEXconfig_iface_desc_t *);
    int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *);
    // The family of the conversion that the search's debug line names
    // ("ZEXconfig_<family>_desc_to_<word> failed").
    const char *search_family = "iface";
    // Whether the alloc callback's two failure lines end with a newline.
    bool alloc_lines_newline = false;
    // The conversion that name-set's failure line names, where it is not
    // "desc_to_<word>".
    const char *name_set_word = nullptr;
};

// The u32 index after the element's header (it may lie at any alignment).
uint32_t index_of(const void *element);
void set_index(void *element, uint32_t idx);

// Slot idx of an inline list.
inline void *element_at(const Kind &k, const void *list, uint32_t idx) {
    return const_cast<uint8_t *>(static_cast<const uint8_t *>(list)) + sizeof(ZEXobject_header_t) +
           static_cast<size_t>(idx) * k.stride;
}

// The descriptor of tunnel index idx; false (logged as
// "<fn> ZEXconfig_iface_<word>_to_desc failed") when it cannot be formed.
bool desc_of(const Kind &k, uint32_t idx, ZEXconfig_iface_desc_t &d, const char *fn);
// Descriptor and interface name (text form 0); false after logging.
bool name_of(const Kind &k, uint32_t idx, ZEXconfig_iface_desc_t &d, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE],
             const char *fn);

// ---- naming and list callbacks ------------------------------------------------

using zex::core::KeptPrint;

// The interface name of the element in the kind's buffer, or null (logged).
const char *name_get(const Kind &k, const void *element, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn);
// Stores the index a name gives; the element stays unchanged on a name of
// another kind or outside the list (logged).
int name_set(const Kind &k, void *element, const char *name, const char *fn);
// The slot of the named tunnel when it is free, else -1.
int alloc(const Kind &k, void *list, const char *name, const char *fn);
// Creates the tunnel's IP interface and marks the slot in use: the slot, or
// -1. A name that does not parse gets `wrong_format` (with the name) through
// `put`; a full IP interface list gets "check 'tunnel': can't create %s (no
// free ip interfaces)" written. `ip_slot`, when given, receives the slot of
// the IP interface.
int create(const Kind &k, void *list, const char *name, void *root, ZEXobject_error_description *err,
           const char *wrong_format, zex::err::Put put, const char *fn, int *ip_slot = nullptr);
// The slot of an existing tunnel, or -1. `needs_ip` (null: always) says
// whether the element must also have its IP interface. `named`, when given,
// receives the slot the name gives (in the list's range), found or not; -1
// for a name that gives none.
int search(const Kind &k, void *list, const char *name, void *root, bool (*needs_ip)(const void *element),
           const char *fn, int *named = nullptr);
// Appends the number of every named slot (with `need_active`, only of those
// in use) through ZEXconfig_buffer_add.
int names_get(const Kind &k, const void *list, bool need_active, char **buff, uint32_t *size, uint32_t *curr,
              const char *fn);
// Appends one decimal number: 0, or -1 (logged).
int add_number(long long n, char **buff, uint32_t *size, uint32_t *curr, const char *fn);
// Appends the names (from the character after the first blank) of the
// sub-interfaces of tunnel d, walking the sub-interface list up to its first
// slot not in use: 0, or -1 (logged).
int add_sub_names(const void *root, const ZEXconfig_iface_desc_t &d, char **buff, uint32_t *size, uint32_t *curr,
                  const char *fn);
// Whether a sub-interface of tunnel d, of the kind `is_sub` tells, is in the
// sub-interface list (walked up to its first slot not in use): 1 or 0; -1
// after logging `parent_failed` (with fn) when a parent cannot be derived.
int sub_of(const void *root, const ZEXconfig_iface_desc_t &d, int (*is_sub)(const ZEXconfig_iface_desc_t *),
           const char *parent_failed, const char *fn);
// The slot when the descriptor names a tunnel of this list in use, else -1.
int search_by_desc(const Kind &k, const void *list, const ZEXconfig_iface_desc_t *desc);

// Writes the element's header (its flags marked changed, not in use) and
// its index back to kNoIdx; false on a null element (logged).
bool init_head(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line);
// The end of a reset: the tunnel's IP interface is removed and the element
// cleared and initialised again under its parent. 0, or -1 when the removal
// refuses (its reason in err).
int remove_and_reinit(void *element, void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err,
                      void (*init)(void *, void *), const char *fn);

// ---- common attribute checks ----------------------------------------------------

// Texts of a bounded u32 rule, each taking `who` first (unless
// `takes_who` is false); with `invalid_shows_value` the invalid text takes
// the value before the bounds.
struct RangeTexts {
    const char *wrong_size;
    const char *invalid;
    bool invalid_shows_value = false;
    bool takes_who = true;
};

// A u32 value in lo..hi: 0 and *out set, or -1 with the kind's text.
int check_u32_range(const void *value, uint32_t size, uint32_t lo, uint32_t hi, const char *who, const RangeTexts &t,
                    zex::err::Put put, ZEXobject_error_description *err, uint32_t *out = nullptr);
// The load-average rule (5..300 seconds); the texts take no argument but the bounds.
int check_load_average(const void *value, uint32_t size, const char *wrong_size, const char *invalid,
                       zex::err::Put put, ZEXobject_error_description *err);
// The MTU rule: lo..10000, and above 1500 only with the system's jumbo frames on.
int check_mtu(void *root, const void *value, uint32_t size, const char *who, const RangeTexts &t,
              const char *jumbo, zex::err::Put put, ZEXobject_error_description *err, uint32_t lo = ZEXCONFIG_MTU_MIN);
// The GRE wording of the dscp (0..63) and ttl (1..255) rules.
extern const RangeTexts kDscpTexts, kTtlTexts, kMtuTexts;
int check_dscp(const void *value, uint32_t size, const char *who, const RangeTexts &t, zex::err::Put put,
               ZEXobject_error_description *err);
int check_ttl(const void *value, uint32_t size, const char *who, const RangeTexts &t, zex::err::Put put,
              ZEXobject_error_description *err);

// The security-zone rule: a name is given, the zone exists and lies in the
// tunnel's VRF (`vrf` as stored, empty = global). Messages "check %s
// 'security-zone': ..." with `who`, written (at_start) or appended.
int check_security_zone(void *root, const void *value, uint32_t size, const char *who, const char *vrf, bool at_start,
                        ZEXobject_error_description *err);

// The vrf-instance rule: a value names an existing VRF (else `not_exist`
// with the tunnel's name and the value, put as `put` places it: written by
// default, appended for the kinds that append it); then the VRF-change guard
// decides. With `same_passes`, a value equal to `current` passes at once.
// A reset to the global VRF is the guard's alone.
using Guard = int (*)(void *root, void *element, ZEXobject_error_description *err);
// The guard of no change: what validation runs in place of a kind's
// VRF-change guard when it asks whether a stored VRF exists.
inline int no_change(void *, void *, ZEXobject_error_description *) { return 0; }
int check_vrf_instance(void *root, void *element, const void *value, uint32_t size, const char *current,
                       uint32_t field, const char *name, const char *not_exist, bool same_passes, Guard guard,
                       ZEXobject_error_description *err, const char *fn, zex::err::Put put = zex::err::write);

// The report of a VRF-change guard: the end pointer goes back to the start,
// the header is appended, then one line per user; -1 when some line was
// added. The header stays in the record either way.
// The lines of the users found on the tunnel's IP interface, in the
// kind's wording: OSPF, OSPFv3 (each with "%d", the process), VRRP, DHCP
// relay, DHCPv6 relay.
struct IpUserTexts {
    const char *ospf, *ospf3, *vrrp, *relay, *relay6;
};
// "\tused in process OSPF %d\n", ..., "\tconfigured IPv6 DHCP relay\n".
extern const IpUserTexts kIpUsers;

class VrfReport {
public:
    VrfReport(ZEXobject_error_description *err, const char *fn) : err_(err), fn_(fn) {}
    bool header(const char *fmt, const char *name);
    // The users on the IP interface of d, when it has one ("\tconfigured IP
    // address(s)\n" first); *ip is that interface (null without one). -1
    // when the address query fails.
    int ip_users(void *root, const ZEXconfig_iface_desc_t &d, const IpUserTexts &t, const ZEXconfig_ip_iface_t **ip);
    void line(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
    int result() const;

private:
    ZEXobject_error_description *err_;
    const char *fn_;
    std::optional<zex::err::Mark> header_;  // after the header: a line follows when the text grew
    bool failed_ = false;
};

// Users of an interface that a VRF-change guard lists.
const ZEXconfig_ip_iface_t *ip_iface_of(void *root, const ZEXconfig_iface_desc_t &d);
// 1 when the IP interface carries an address on some unit, 0 when not, -1
// when the query fails (logged).
int has_addresses(const ZEXconfig_ip_iface_t *ip, const char *fn);
// Process number of OSPF (v3: OSPFv3) enabled on the IP interface, or -1.
int ospf_process(const ZEXconfig_ip_iface_t *ip, bool v3);
bool vrrp_on(void *root, const ZEXconfig_ip_iface_t *ip);
bool dhcp_relay_on(const ZEXconfig_ip_iface_t *ip);
bool dhcp6_relay_on(const ZEXconfig_ip_iface_t *ip);
// A static route in use on the descriptor's units whose interface is d.
bool static_route_via(void *root, const ZEXconfig_iface_desc_t &d);
bool multipath_route_via(void *root, const ZEXconfig_iface_desc_t &d);
bool arp_entry_on(void *root, const ZEXconfig_iface_desc_t &d);
bool nd_entry_on(void *root, const ZEXconfig_iface_desc_t &d);
bool snmp_host_on(void *root, const ZEXconfig_iface_desc_t &d);
// The name of the destination (or source) NAT ruleset bound to d, or null.
const char *nat_ruleset_on(void *root, const ZEXconfig_iface_desc_t &d, bool destination);

// Enable reset (the tunnel being disabled): refused with `fmt` (the
// tunnel's name and the gateway's, written) while an IKE gateway assigns the
// tunnel as its local interface.
int check_disable_ike(void *root, const ZEXconfig_iface_desc_t &d, const char *fmt, ZEXobject_error_description *err,
                      const char *fn);
// Enable set: the tunnel's IP interface needs an assigned address on the
// active units (`versions` 1 IPv4, 3 both). -1 without a message when the IP
// interface is missing; `fmt` (with `number`) appended with the units when
// no address is assigned.
int check_enable_address(void *root, const ZEXconfig_iface_desc_t &d, uint32_t versions, const char *fmt, int number,
                         ZEXobject_error_description *err);

// The VRF deletion guard's scan of an inline tunnel list: the first tunnel
// in use whose VRF field (at vrf_offset, vrf_size bytes) is `vrf`, named by
// its interface name. 1 found, 0 none, -1 when the name cannot be made.
int vrf_users(const Kind &k, const void *list, const char *vrf, ZEXconfig_vrf_user_t *user, uint32_t vrf_offset,
              uint32_t vrf_size, const char *fn);

// The reset's refusals shared by the kinds, in this order: a WAN
// load-balancing rule, BRAS, RADIUS servers, SNMP hosts, MPLS or LDP on the
// IP interface, NAT rulesets. The tunnel is named by `who` ("tunnel gre %d")
// with `number`; the first four refuse with who, `verb` (" is " or " ") and
// the user ("used in BRAS"), through `put`. 0 when none refuses.
int reset_refusals(void *root, const ZEXconfig_iface_desc_t &d, const char *who, const char *verb, int number,
                   zex::err::Put put, ZEXobject_error_description *err);

// The QoS node and, when it is enabled, the WAN node of an enabled tunnel,
// as its whole-tunnel check runs them. 0, or -1 with the callee's reason.
int check_qos_and_wan(ZEXconfigs *cfgs, const void *record, void *qos, void *wan, ZEXobject_error_description *err);

// A text field as a string, cut at its width.
inline std::string field_text(const char *field, uint32_t width) { return std::string(field, strnlen(field, width)); }

}  // namespace zex::tunnels

#endif
