// PPTP and L2TP servers: two lists of 16 inline servers that share their PPP
// side (authentication, address pools, DNS and WINS groups, zone); an L2TP
// server adds its IPsec side (method, pre-shared key, proposals).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/check_common.hpp"
#include "core/key_scan.hpp"
#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "error_record.hpp"
#include "ra_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/mtu.h"
#include "zexconfig/access.h"
#include "zexconfig/core.h"
#include "zexconfig/objects.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig_password.h"
#include "zexconfig_remote_access.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"

namespace {

using P = ZEXconfig_pptp_server_t;
using L = ZEXconfig_l2tp_server_t;
using Units = ZEXobject_units_set;

// What tells the two kinds apart.
struct Kind {
    const char *word;     // "pptp", in the messages and the PPP accounts' service
    const char *upper;    // "PPTP"
    uint32_t type;        // the server's type id
    uint32_t service;     // the PPP accounts' service of the kind
    uint32_t radius_usage; // the RADIUS usage that serves only this kind (1 serves both)
};
// Two accounts or RADIUS servers are told apart by these numbers. A RADIUS server with usage 5
// counts for PPTP alone, one with usage 6 for L2TP alone, and one with usage 1 for both, as
// radius_serves tests them.
constexpr Kind kPptp{"pptp", "PPTP", ZEXconfig_type__pptp_server, 0, 5};
constexpr Kind kL2tp{"l2tp", "L2TP", ZEXconfig_type__l2tp_server, 4, 6};
// A freshly initialised server has this mode, and check_authentication_mode refuses it, so a mode
// must be chosen before the server can pass the enabled checks.
constexpr uint32_t kAuthModeNone = 0;

// Reads a server of either kind through the PPTP record. This holds only for fields that lie at
// the same offset in both records, such as the header and the name; a field placed differently
// needs the typed pointer, as in zone_of.
const P *shared(const void *o) { return static_cast<const P *>(o); }
// The security zone of a server, which the kinds keep at offsets of their own.
const char *zone_of(const void *o) {
    // The header's type decides which layout is read, so the server must have been initialised
    // first. Whatever is not a PPTP server is read as an L2TP one.
    return shared(o)->hdr.type == ZEXconfig_type__pptp_server ? static_cast<const P *>(o)->security_zone
                                                               : static_cast<const L *>(o)->security_zone;
}

// The servers of a kind: their records and the entry points that the kind's
// declarations and bodies name.
struct Pptp {
    static constexpr const Kind &kind = kPptp;
    using Server = P;
    using List = ZEXconfig_pptp_servers_t;
    // reset_server hands this to the shared reset code, while check below is what check_servers
    // runs on each slot of the list.
    static constexpr auto init = ZEXconfig_init_pptp_server;
    static constexpr auto check = ZEXconfig_check_pptp;
    // The check_* entries are the exported functions, which come back to the shared helpers in
    // this namespace with the kind filled in. The attribute declarations need such functions
    // because their signature has no room for a kind.
    static constexpr auto check_enable = ZEXconfig_check_pptp_server_enable;
    static constexpr auto check_authentication_mode = ZEXconfig_check_pptp_server_authentication_mode;
    static constexpr auto check_dns_servers = ZEXconfig_check_pptp_server_dns_servers;
    static constexpr auto check_wins_servers = ZEXconfig_check_pptp_server_wins_servers;
    static constexpr auto check_security_zone = ZEXconfig_check_pptp_server_security_zone;
};
// Must offer the same member names as Pptp, since the templates below reach everything through K
// and compile for both.
struct L2tp {
    static constexpr const Kind &kind = kL2tp;
    using Server = L;
    using List = ZEXconfig_l2tp_servers_t;
    static constexpr auto init = ZEXconfig_init_l2tp_server;
    static constexpr auto check = ZEXconfig_check_l2tp;
    static constexpr auto check_enable = ZEXconfig_check_l2tp_server_enable;
    static constexpr auto check_authentication_mode = ZEXconfig_check_l2tp_server_authentication_mode;
    static constexpr auto check_dns_servers = ZEXconfig_check_l2tp_server_dns_servers;
    static constexpr auto check_wins_servers = ZEXconfig_check_l2tp_server_wins_servers;
    static constexpr auto check_security_zone = ZEXconfig_check_l2tp_server_security_zone;
};

// The PPP attributes both kinds share, at the kind's own offsets, then the
// kind's own attributes.
template <typename K, size_t N>
constexpr std::array<zex::AttrDecl, 9 + N> server_attrs(const std::array<zex::AttrDecl, N> &own) {
    using T = typename K::Server;
    // The 9 in the return type and in the second copy is the length of this table. An attribute
    // added here needs both raised, or the kind's first own attribute would overwrite it.
    const zex::AttrDecl ppp[] = {
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(K::check_enable),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, dscp), "dscp"),
        zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, description), "description"),
        zex::enumeration(ZEX_FIELD(T, authentication_mode), "authentication-mode",
                         ZEXconfig_remote_access_authentication_mode_stringize, ZEXconfig_remote_access_authentication_mode_parse)
            .dflt(0)
            .with_check(K::check_authentication_mode),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, authentication_required), "authentication-required"),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, dns_servers), "dns-servers").with_check(K::check_dns_servers),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, wins_servers), "wins-servers").with_check(K::check_wins_servers),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, mtu), "MTU"),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, security_zone), "security-zone").with_check(K::check_security_zone),
    };
    // Sized for the shared entries plus the kind's own: 9 + 1 = 10 attributes for PPTP and 9 + 3 =
    // 12 for L2TP.
    std::array<zex::AttrDecl, 9 + N> all{};
    std::copy(std::begin(ppp), std::end(ppp), all.begin());
    // The kind's own attributes start at index 9, right behind the shared ones, so the shared part
    // has the same order in both kinds.
    std::copy(own.begin(), own.end(), all.begin() + 9);
    return all;
}
// The children both kinds share, then the kind's own.
template <typename K, size_t N>
constexpr std::array<zex::ChildDecl, 4 + N> server_children(const std::array<zex::ChildDecl, N> &own) {
    using T = typename K::Server;
    // The 4 in the return type and in the second copy is the length of this table and must change
    // with it. PPTP adds no children, so there an extra entry would run past the end of the
    // result.
    const zex::ChildDecl ppp[] = {
        zex::child(ZEX_FIELD(T, remote_address), "remote-address", ZEXconfig_remote_access_address_range_reflection_init),
        zex::child(ZEX_FIELD(T, local_address), "local-address", ZEXconfig_remote_access_address_reflection_init),
        zex::child(ZEX_FIELD(T, authentication), "authentication", ZEXconfig_ppp_authentication_reflection_init),
        zex::child(ZEX_FIELD(T, outside_address), "outside-address", ZEXconfig_remote_access_interface_address_reflection_init),
    };
    // Gives 4 + 0 = 4 children for PPTP and 4 + 2 = 6 for L2TP.
    std::array<zex::ChildDecl, 4 + N> all{};
    std::copy(std::begin(ppp), std::end(ppp), all.begin());
    std::copy(own.begin(), own.end(), all.begin() + 4);
    return all;
}

constexpr auto kPptpAttrs =
    server_attrs<Pptp>(std::array{zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, mppe_enable), "mppe-enable")});
// PPTP has no children of its own; the empty array makes the second copy in server_children a
// no-op.
constexpr auto kPptpChildren = server_children<Pptp>(std::array<zex::ChildDecl, 0>{});
constexpr auto kL2tpAttrs = server_attrs<L2tp>(std::array{
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(L, ipsec_ike_rekey), "ipsec-ike-rekey"),
    zex::enumeration(ZEX_FIELD(L, ipsec_authentication_method), "ipsec-authentication-method",
                     ZEXconfig_l2tp_server_ipsec_authentication_method_stringize,
                     ZEXconfig_l2tp_server_ipsec_authentication_method_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_l2tp_server_ipsec_authentication_method),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(L, ipsec_authentication_psk), "ipsec-authentication-psk")
        .with_check(ZEXconfig_check_l2tp_server_ipsec_authentication_psk),
});
// The two proposal lists exist for L2TP alone; check_l2tp_proposals looks through them for
// duplicates once the server is enabled.
constexpr auto kL2tpChildren = server_children<L2tp>(std::array{
    zex::child(ZEX_FIELD(L, ike_proposals), "ike-proposals", ZEXconfig_ike_proposal_descs_reflection_init),
    zex::child(ZEX_FIELD(L, ipsec_proposals), "ipsec-proposals", ZEXconfig_ipsec_proposal_descs_reflection_init),
});

constexpr zex::NodeDecl kPptpDecl = zex::map("pptp_ref_init", kPptpAttrs, kPptpChildren);
constexpr zex::NodeDecl kL2tpDecl = zex::map("l2tp_ref_init", kL2tpAttrs, kL2tpChildren);
// The slots are stored inline, so the element size must be that of the record the list really
// holds. Here names_get also answers for the other server kinds, not just for PPTP.
constexpr zex::NodeDecl kPptpsDecl = zex::list(
    "pptp_servers_ref_init", ZEXobject_kind_list, ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT,
    zex::ElementDecl{sizeof(P), ZEXconfig_pptp_server_reflection_init, ZEXconfig_pptp_server_name_get,
                     ZEXconfig_pptp_server_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_pptp_servers_names_get,
                   .search = ZEXconfig_pptp_servers_search,
                   .create = ZEXconfig_pptp_servers_create,
                   .alloc = ZEXconfig_pptp_servers_alloc});
// There is no names_get callback here: the L2TP function takes an extra user argument and is
// called from ZEXconfig_pptp_servers_names_get.
constexpr zex::NodeDecl kL2tpsDecl = zex::list(
    "l2tp_servers_ref_init", ZEXobject_kind_list, ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT,
    zex::ElementDecl{sizeof(L), ZEXconfig_l2tp_server_reflection_init, ZEXconfig_l2tp_server_name_get,
                     ZEXconfig_l2tp_server_name_set, nullptr},
    zex::Callbacks{.search = ZEXconfig_l2tp_servers_search,
                   .create = ZEXconfig_l2tp_servers_create,
                   .alloc = ZEXconfig_l2tp_servers_alloc});

// ---- list callbacks ----------------------------------------------------------------

template <typename List>
int first_free(const List &l) {
    // Takes the lowest unused index, so a slot freed in the middle of the list is filled again
    // before later ones.
    for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i)
        if (!ZEXobject_in_use(&l.element[i])) return static_cast<int>(i);
    return -1;
}

// Returns the index of the server in use with this name. A missing argument and an unknown name
// both give -1, so a caller cannot tell them apart from the result.
template <typename K>
int search(void *list, const char *name, void *root, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "cfg"}, {name, "name"}, {root, "root"}})) return -1;
    const auto &l = *static_cast<const typename K::List *>(list);
    for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i) {
        const auto &s = l.element[i];
        // An unused slot is skipped even if a name is still in it. A name as long as the field or
        // longer cannot be stored with its terminator, so it is ruled out before the comparison.
        if (ZEXobject_in_use(&s) && strlen(name) < sizeof s.name && strcmp(s.name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

// Reports where a new server would go but leaves the slot unmarked: two calls in a row give the
// same index unless create runs in between. A full list gives -1 without a message.
template <typename K>
int alloc(void *list, const char *name, void *root, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "cfg"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free(*static_cast<const typename K::List *>(list));
}

template <typename K>
int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    // Unlike search and alloc, this needs err, because a full list is explained to the user.
    if (!zex::given(fn, __LINE__, {{list, "cfg"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto &l = *static_cast<typename K::List *>(list);
    // The name is required as an argument but is not stored here; it reaches the record through
    // name_set.
    const int i = first_free(l);
    if (i < 0) {
        // With all 16 PPTP slots taken the text reads "Maximum number of PPTP servers: 16, delete
        // some first".
        zex::err::write(err, "Maximum number of %s servers: %d, delete some first", K::kind.upper,
                        static_cast<int>(ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT));
        return -1;
    }
    // Bit 0 of the flags marks the slot as taken. The init functions clear the same bit, so a slot
    // that is initialised again becomes free.
    l.element[i].hdr.obj_flags |= 1;
    return i;
}

// An unnamed server gives null, not an empty string. The result points into the record, so it
// changes when the server is renamed or reset.
const char *name_get(const void *o) {
    if (!zex::given("name_get", __LINE__, {{o, "o"}})) return nullptr;
    return shared(o)->name[0] ? shared(o)->name : nullptr;
}
// Serves both kinds, because the name lies at the same place in both records. Callers pass their
// own function name for the log.
int name_set(void *o, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    char *field = static_cast<P *>(o)->name;
    // The write is bounded by the field and leaves it terminated. A name that is too long is cut
    // and still returns 0, as only a negative result from snprintf counts as a failure.
    if (snprintf(field, ZEXCONFIG_REMOTE_ACCESS_SERVER_NAME_SIZE, "%s", name) < 0) return zex::null_line(fn, __LINE__, "ptr", -1);
    return 0;
}

// ---- attribute checks ----------------------------------------------------------------

int check_authentication_mode(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                              const Kind &k, const char *fn) {
    // A result of zero or less ends the check at once: zero accepts the value without looking at
    // it, a negative one refuses it. The other value checks below start the same way.
    const int v = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const uint32_t mode = zex::core::u32_of(ptr);
    // Two modes are accepted. Anything else, including the initial 0, is reported as not
    // specified.
    if (mode == 1 || mode == ZEXCONFIG_PPP_SERVER_AUTH_MODE_RADIUS) return 0;
    zex::err::write(err, "authentication mode is not specified for '%s' %s servers", shared(o)->name, k.word);
    return -1;
}

int check_security_zone(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                        const Kind &k, const char *fn) {
    const int v = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    // The buffer starts zeroed and at most its size less one byte is copied, so the zone name is
    // terminated even if the value fills its whole field without a terminator.
    char zone[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE] = {};
    memcpy(zone, ptr, size < sizeof zone - 1 ? size : sizeof zone - 1);
    // A zone is mandatory, in contrast to the DNS and WINS groups, where an empty name is
    // accepted.
    if (!zone[0]) {
        zex::err::write(err, "security-zone is not specified ('%s' %s server)", shared(o)->name, k.word);
        return -1;
    }
    // The zone is looked up in the same configuration as the server, so a zone must exist there
    // before a server can refer to it.
    if (ZEXconfig_security_zones_search(&as_root(root)->security.zones, zone, root, err) < 0) {
        zex::err::write(err, "specified security-zone '%s' does not exist ('%s' %s server)", zone, shared(o)->name, k.word);
        return -1;
    }
    return 0;
}

// The DNS and WINS servers: a network group of one or two hosts, or none.
int check_name_servers(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                       const Kind &k, const char *fn) {
    const int v = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    char name[ZEXCONFIG_REMOTE_ACCESS_SERVER_NAME_SIZE] = {};
    // Copied into a zeroed buffer, one byte short of its size at most, for the same reason as the
    // zone name: the lookup needs a terminated string.
    memcpy(name, ptr, size < sizeof name - 1 ? size : sizeof name - 1);
    // An empty name means that no such servers are handed out, which is allowed.
    if (!name[0]) return 0;
    const void *group =
        ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root);
    if (!group) {
        zex::err::write(err, "specified object group '%s' does not exist ('%s' %s server)", name, shared(o)->name, k.word);
        return -1;
    }
    // Filled by the count below and passed on to the error record when the group does not fit.
    Units units = 0;
    // Counts IPv4 hosts against the limits 1 and 2. The result has three outcomes: -1 is a failure
    // of the count itself and is just logged, 0 is a group outside the limits and is explained to
    // the user, and the rest is accepted.
    const int r = ZEXconfig_og_network_host_count_in_range(ZEXconfig_get_active_units_set(root), group,
                                                           NETWORK_IP_VERSION_4, 1, 2, &units);
    if (r == -1) return ZEXlog_is_eq(fn, __LINE__, "is_valid_hosts_count", r, -1), -1;
    if (r == 0) {
        zex::err::append(err, "specified object group '%s' must describe one or two ip addresses ('%s' %s server)", name,
                         shared(o)->name, k.word);
        zex::err::add_units(err, units);
        return -1;
    }
    return 0;
}

// Whether a RADIUS server in use can authenticate the kind's users.
bool radius_serves(const void *root, const Kind &k) {
    // One matching entry in use is enough. For PPTP a list holding a single server with usage 6
    // gives false, while usage 1 or 5 gives true.
    for (const auto &s : as_root(root)->access.radius_servers.element)
        if (ZEXobject_in_use(&s) && (s.usage == 1 || s.usage == k.radius_usage)) return true;
    return false;
}

// Stops at the first list with a duplicate, IPsec before IKE.
int check_l2tp_proposals(void *root, const L *s, ZEXobject_error_description *err) {
    char prefix[64];
    // Names the server in front of the duplicate message; for a server "office" the prefix is
    // "check L2TP office: ". A longer text is cut to the buffer.
    snprintf(prefix, sizeof prefix, "check L2TP %s: ", s->name);
    if (ZEXconfig_ipsec_proposal_descs_check_for_duplicates(root, &s->ipsec_proposals, err, prefix)) return -1;
    if (ZEXconfig_ike_proposal_descs_check_for_duplicates(root, &s->ike_proposals, err, prefix)) return -1;
    return 0;
}

// The rules an enabled server keeps; the value is not read.
int check_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const Kind &k,
                 const char *fn) {
    const int v = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    // Both kinds are handled through the PPTP record here, so the fields read through s must be
    // ones that share their offset. The zone goes through zone_of instead.
    auto *s = static_cast<P *>(o);
    // Checked first because the later messages identify the server by its name.
    if (!s->name[0]) {
        zex::err::write(err, "name is not specified for one of %s servers", k.word);
        return -1;
    }
    // Read before the mode is validated, which does no harm: an unknown mode counts as not RADIUS
    // and is refused by the first check below.
    const bool radius = s->authentication_mode == ZEXCONFIG_PPP_SERVER_AUTH_MODE_RADIUS;
    // The chain stops at the first failure, so err describes one problem at a time, in this order.
    // The address pool for clients is demanded only without RADIUS, since a RADIUS server must
    // leave it unset, as tested further down.
    if (check_authentication_mode(root, o, &s->authentication_mode, sizeof s->authentication_mode, err, k, fn) ||
        check_security_zone(root, o, zone_of(o), ZEXCONFIG_SECURITY_ZONE_NAME_SIZE, err, k, fn) ||
        ZEXconfig_check_remote_access_interface_address(root, &s->outside_address, err) ||
        ZEXconfig_check_remote_access_local_address(root, &s->local_address, err) ||
        (!radius && ZEXconfig_check_remote_access_remote_address(root, &s->remote_address, err)) ||
        check_name_servers(root, o, s->dns_servers, sizeof s->dns_servers, err, k, fn) ||
        check_name_servers(root, o, s->wins_servers, sizeof s->wins_servers, err, k, fn))
        return -1;
    // These fields exist only in the L2TP record, so the kind must be tested before the cast. The
    // method comes before the key because the key is needed only for one of the methods.
    if (k.type == ZEXconfig_type__l2tp_server) {
        auto *l = static_cast<L *>(o);
        if (ZEXconfig_check_l2tp_server_ipsec_authentication_method(root, o, &l->ipsec_authentication_method,
                                                                    sizeof l->ipsec_authentication_method, err) ||
            ZEXconfig_check_l2tp_server_ipsec_authentication_psk(root, o, &l->ipsec_authentication_psk,
                                                                 sizeof l->ipsec_authentication_psk, err))
            return -1;
    }
    if (radius) {
        // With RADIUS the range must still have type 0; a pool left over from an earlier mode has
        // to be removed first.
        if (s->remote_address.addr_range_type != 0) {
            zex::err::write(err, "check %s %s: can't set 'remote-address' and 'authentication mode radius' at the same time",
                            k.upper, s->name);
            return -1;
        }
        // RADIUS mode is refused when no RADIUS server in use covers this kind, as its users could
        // not be authenticated.
        if (!radius_serves(root, k)) {
            zex::err::write(err, "check %s %s: configure at least one RADIUS server for %s user authentication", k.upper,
                            s->name, k.upper);
            return -1;
        }
    }
    // Proposals are compared last, when the rest of the server has already passed.
    if (k.type == ZEXconfig_type__l2tp_server) return check_l2tp_proposals(root, static_cast<L *>(o), err);
    return 0;
}

// The entry for a whole server, reached through ZEXconfig_check_pptp and ZEXconfig_check_l2tp.
int check_server(void *root, void *o, ZEXobject_error_description *err, const Kind &k, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    auto *s = static_cast<P *>(o);
    // A free slot or a disabled server passes unchecked, so a server can be kept half configured
    // until it is enabled.
    if (!ZEXobject_in_use(s) || !s->enable) return 0;
    return check_enable(root, o, &s->enable, sizeof s->enable, err, k, fn);
}

template <typename K>
int check_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err, const char *fn) {
    // The log calls the first argument "data" because this function gets the whole set of
    // configurations, not a single root.
    if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    // Runs over every slot of the candidate configuration, free ones included, which the check
    // itself lets through. The first failing server ends the loop, so its message is the one
    // reported.
    for (auto &s : static_cast<typename K::List *>(list)->element)
        if (K::check(&cfgs->candidate, &s, err)) return -1;
    return 0;
}

// The type and the init function come from the kind, so the shared reset code can restore either
// record to its initial values.
template <typename K>
int reset_server(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::core::reset_node(o, root, err, K::kind.type, K::init, fn);
}

// Whether a PPP account of the user with the kind's service belongs to the server.
bool user_belongs(const void *root, const char *user, const char *server, const Kind &k) {
    // The service has to match as well as the names: a PPTP and an L2TP server may have the same
    // name, and the user may have an account for just one of them. The account's context holds the
    // server name, and the comparisons stop at the field sizes.
    for (const ZEXconfig_ppp_user_t &u : as_root(root)->ppp_users.element)
        if (ZEXobject_in_use(&u) && u.service == k.service && strncmp(u.user, user, sizeof u.user) == 0 &&
            strncmp(reinterpret_cast<const char *>(u.context), server, sizeof u.context) == 0)
            return true;
    return false;
}

// Adds the names of servers in use, enabled or not. A null or empty user lists them without
// looking at accounts.
template <typename List>
int add_names(void *root, const List &l, char **buff, uint32_t *size, uint32_t *curr, const char *user, const Kind &k) {
    for (const auto &s : l.element) {
        if (!ZEXobject_in_use(&s)) continue;
        if (user && user[0] && !user_belongs(root, user, s.name, k)) continue;
        // A failed add ends the listing; names added before it stay in the buffer.
        if (ZEXconfig_buffer_add(buff, size, curr, s.name) != 0) return -1;
    }
    return 0;
}

// True when something is missing. The caller's line is passed in so that the log points at the
// caller and not here.
bool null_buffer(const char *fn, int line, void *root, char **buff, uint32_t *size, uint32_t *curr) {
    return !zex::given(fn, line, {{root, "root"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}});
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(pptp_servers, kPptpsDecl)
ZEX_REFLECTION_INIT(l2tp_servers, kL2tpsDecl)
ZEX_REFLECTION_INIT(pptp_server, kPptpDecl)
ZEX_REFLECTION_INIT(l2tp_server, kL2tpDecl)

void ZEXconfig_init_pptp_servers(void *o, void *parent) {
    // When the header cannot be set up the rest of the object is left untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__pptp_servers, ZEXconfig_pptp_servers_reflection_init, __func__, __LINE__))
        return;
    // Each slot gets the list as its parent and starts out free.
    for (auto &s : static_cast<ZEXconfig_pptp_servers_t *>(o)->element) ZEXconfig_init_pptp_server(&s, o);
}
void ZEXconfig_init_l2tp_servers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__l2tp_servers, ZEXconfig_l2tp_servers_reflection_init, __func__, __LINE__))
        return;
    for (auto &s : static_cast<ZEXconfig_l2tp_servers_t *>(o)->element) ZEXconfig_init_l2tp_server(&s, o);
}

// The PPP side both kinds share, after the header.
static void init_ppp_side(P *s) {
    memset(s->name, 0, sizeof s->name);
    s->enable = 0;
    s->dscp = 32;
    memset(s->description, 0, sizeof s->description);
    // Leaves the mode unchosen, so enabling an untouched server is refused.
    s->authentication_mode = kAuthModeNone;
    // The children get the server as their parent. The pointer is typed as PPTP, but its address
    // is the server's own for either kind.
    ZEXconfig_init_remote_access_address_range(&s->remote_address, s);
    ZEXconfig_init_remote_access_address(&s->local_address, s);
    ZEXconfig_init_remote_access_interface_address(&s->outside_address, s);
    memset(s->dns_servers, 0, sizeof s->dns_servers);
    memset(s->wins_servers, 0, sizeof s->wins_servers);
    s->mtu = ZEXCONFIG_MTU_STANDARD;
}

void ZEXconfig_init_pptp_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__pptp_server, ZEXconfig_pptp_server_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<P *>(o);
    s->hdr.obj_flags &= static_cast<uint8_t>(~1u);  // in use once created
    init_ppp_side(s);
    s->mppe_enable = 0;
    memset(s->security_zone, 0, sizeof s->security_zone);
    ZEXconfig_init_ppp_authentication(&s->authentication, s);
    // PPP authentication is required unless it is turned off explicitly.
    s->authentication_required = 1;
}

void ZEXconfig_init_l2tp_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__l2tp_server, ZEXconfig_l2tp_server_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<L *>(o);
    // A slot stays free after initialisation until create marks it.
    s->hdr.obj_flags &= static_cast<uint8_t>(~1u);
    // Reuses the shared initialisation on the common part of the record; the L2TP fields follow
    // below through the proper type.
    init_ppp_side(reinterpret_cast<P *>(s));
    memset(s->security_zone, 0, sizeof s->security_zone);
    // Neither of the two accepted methods, so an IPsec method must be chosen before the server
    // passes its enabled checks.
    s->ipsec_authentication_method = 0;
    ZEXconfig_init_password(&s->ipsec_authentication_psk);
    s->ipsec_ike_rekey = 0;
    ZEXconfig_init_ppp_authentication(&s->authentication, s);
    s->authentication_required = 1;
    ZEXconfig_init_ipsec_proposal_descs(&s->ipsec_proposals, s);
    ZEXconfig_init_ike_proposal_descs(&s->ike_proposals, s);
}

// The error argument goes unused because alloc writes no message. Passing __func__ makes the log
// name this exported function instead of the shared helper, as the wrappers below also do.
int ZEXconfig_pptp_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc<Pptp>(list, name, root, __func__);
}
int ZEXconfig_l2tp_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc<L2tp>(list, name, root, __func__);
}
// An unknown name gives -1 and leaves the error record alone, so explaining it is up to the
// caller.
int ZEXconfig_pptp_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return search<Pptp>(list, name, root, __func__);
}
int ZEXconfig_l2tp_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return search<L2tp>(list, name, root, __func__);
}
int ZEXconfig_pptp_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create<Pptp>(list, name, root, err, __func__);
}
int ZEXconfig_l2tp_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create<L2tp>(list, name, root, err, __func__);
}
const char *ZEXconfig_pptp_server_name_get(const void *o) { return name_get(o); }
const char *ZEXconfig_l2tp_server_name_get(const void *o) { return name_get(o); }
int ZEXconfig_pptp_server_name_set(void *o, const char *name) { return name_set(o, name, __func__); }
int ZEXconfig_l2tp_server_name_set(void *o, const char *name) { return name_set(o, name, __func__); }
int ZEXconfig_pptp_server_default(void *o, void *root, ZEXobject_error_description *err) {
    return reset_server<Pptp>(o, root, err, __func__);
}
int ZEXconfig_l2tp_server_default(void *o, void *root, ZEXobject_error_description *err) {
    return reset_server<L2tp>(o, root, err, __func__);
}
// Checks one server against the given root; ZEXconfig_check_pptp_servers calls it for each slot
// with the candidate configuration.
int ZEXconfig_check_pptp(void *root, void *o, ZEXobject_error_description *err) {
    return check_server(root, o, err, Pptp::kind, __func__);
}
int ZEXconfig_check_l2tp(void *root, void *o, ZEXobject_error_description *err) {
    return check_server(root, o, err, L2tp::kind, __func__);
}
int ZEXconfig_check_pptp_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return check_servers<Pptp>(cfgs, list, err, __func__);
}
int ZEXconfig_check_l2tp_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return check_servers<L2tp>(cfgs, list, err, __func__);
}
// Attached to the enable attribute. It applies the full set of rules for an enabled server, not
// just a test of the flag.
int ZEXconfig_check_pptp_server_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return check_enable(root, o, ptr, size, err, Pptp::kind, __func__);
}
int ZEXconfig_check_l2tp_server_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return check_enable(root, o, ptr, size, err, L2tp::kind, __func__);
}
int ZEXconfig_check_pptp_server_authentication_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return check_authentication_mode(root, o, ptr, size, err, Pptp::kind, __func__);
}
int ZEXconfig_check_l2tp_server_authentication_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return check_authentication_mode(root, o, ptr, size, err, L2tp::kind, __func__);
}
int ZEXconfig_check_pptp_server_security_zone(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err) {
    return check_security_zone(root, o, ptr, size, err, Pptp::kind, __func__);
}
int ZEXconfig_check_l2tp_server_security_zone(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err) {
    return check_security_zone(root, o, ptr, size, err, L2tp::kind, __func__);
}
// DNS and WINS groups follow the same rules, so their wrappers share one helper and the messages
// name the group rather than its use.
int ZEXconfig_check_pptp_server_dns_servers(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    return check_name_servers(root, o, ptr, size, err, Pptp::kind, __func__);
}
int ZEXconfig_check_l2tp_server_dns_servers(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    return check_name_servers(root, o, ptr, size, err, L2tp::kind, __func__);
}
int ZEXconfig_check_pptp_server_wins_servers(void *root, void *o, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err) {
    return check_name_servers(root, o, ptr, size, err, Pptp::kind, __func__);
}
int ZEXconfig_check_l2tp_server_wins_servers(void *root, void *o, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err) {
    return check_name_servers(root, o, ptr, size, err, L2tp::kind, __func__);
}

// Accepts the methods 1 and 2; the initial 0 and other numbers are reported as not specified.
int ZEXconfig_check_l2tp_server_ipsec_authentication_method(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const uint32_t method = zex::core::u32_of(ptr);
    if (method == 1 || method == 2) return 0;
    zex::err::write(err, "ipsec authentication method is not specified for '%s' l2tp servers", shared(o)->name);
    return -1;
}

int ZEXconfig_check_l2tp_server_ipsec_authentication_psk(void *root, void *o, const void *ptr, uint32_t size,
                                                         ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    // The method is taken from the server's record, so it must be stored before the key is
    // checked. With another method the key is irrelevant and may stay empty.
    if (static_cast<const L *>(o)->ipsec_authentication_method != ZEXCONFIG_L2TP_IPSEC_METHOD_PSK) return 0;
    // The key itself is kept out of the message; just the server name is given.
    if (ZEXconfig_password_is_valid(ptr)) return 0;
    zex::err::write(err, "ipsec authentication psk is not specified for '%s' l2tp servers", shared(o)->name);
    return -1;
}

int ZEXconfig_l2tp_servers_names_get(void *root, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr,
                                     const char *user) {
    if (!zex::given(__func__, __LINE__, {{list, "cfg"}})) return -1;
    if (null_buffer(__func__, __LINE__, root, buff, size, curr)) return -1;
    // The names come from the root's own L2TP list and not from the list argument, which is merely
    // tested for null. That matters because the PPTP function passes its PPTP list here, whose
    // records have another layout.
    return add_names(root, zex::ra::remote_access_of(root)->l2tp_servers, buff, size, curr, user, kL2tp);
}

int ZEXconfig_pptp_servers_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *size,
                                     uint32_t *curr) {
    if (!zex::given(__func__, __LINE__, {{list, "cfg"}})) return -1;
    if (null_buffer(__func__, __LINE__, root, buff, size, curr)) return -1;
    char kind[32] = {}, user[32] = {};
    // The first twelve characters of the filter are skipped. A filter of twelve characters or
    // fewer therefore leaves both the kind and the user empty.
    if (filter && strlen(filter) > 12) {
        const char *words = filter + 12;
        // A space right after the skipped part means that no kind was given. If the text there is
        // "l2tp user=bob", the kind becomes "l2tp" and the user "bob".
        if (*words != ' ') zex::core::KeyScan(words).word(kind);
        // The user is what follows the first equals sign; nothing after it leaves the user empty,
        // which lists without regard to accounts.
        if (const char *eq = strchr(words, '='); eq && eq[1]) zex::core::KeyScan(eq + 1).word(user);
    }
    // A filter without a kind asks for every kind. No filter at all is different: it skips the
    // three blocks below and lists the PPTP servers alone.
    const bool all = filter && !kind[0];
    // Each block serves its own kind and returns, or goes on to the next when all are wanted. The
    // names then come in the order L2TP, OpenVPN, WireGuard, PPTP, and a failure in one kind ends
    // the whole listing.
    if (strcmp(kind, "l2tp") == 0 || all) {
        if (ZEXconfig_l2tp_servers_names_get(root, list, filter, buff, size, curr, user) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_l2tp_servers_names_get failed", __func__);
            return -1;
        }
        if (!all) return 0;
    }
    if (strcmp(kind, "openvpn") == 0 || all) {
        if (ZEXconfig_openvpn_servers_names_get(root, list, filter, buff, size, curr, user) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_openvpn_servers_names_get failed", __func__);
            return -1;
        }
        if (!all) return 0;
    }
    if (strcmp(kind, "wireguard") == 0 || all) {
        // This call takes no user, so WireGuard names are listed whatever user the filter gives.
        // It also gets its own list, taken from the root.
        if (ZEXconfig_wireguard_servers_names_get(root, &zex::ra::remote_access_of(root)->wireguard_servers, filter, buff,
                                                  size, curr) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_wireguard_servers_names_get failed", __func__);
            return -1;
        }
        if (!all) return 0;
    }
    // Reached for PPTP, for all kinds, without a filter, and also for a kind that matches none of
    // the words above.
    return add_names(root, *static_cast<const ZEXconfig_pptp_servers_t *>(list), buff, size, curr, user, kPptp);
}

}  // extern "C"
