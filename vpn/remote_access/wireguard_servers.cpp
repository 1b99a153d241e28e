// Remote-access WireGuard servers: a list of 16 servers, each allocated on
// create into a free slot, with a port and VRF, the address of its WireGuard
// interface, a private-key file and up to 128 peers; the attribute checks,
// the rules of an enabled server and the area check that runs them.
//
// The servers share the address space and the key files with the WireGuard
// tunnels, so several rules look at both kinds. Only the name of a key file
// is held; the key is read from the private-key folder (under the path
// prefix) to be tested and never leaves that test.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/slot_scan.hpp"
#include "core/iface_rules.hpp"
#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "core/vrf_kept.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "core/list_kinds.hpp"
#include "ra_internal.hpp"
#include "wireguard_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/mtu.h"
#include "zexconfig/core.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

namespace {

using S = ZEXconfig_wireguard_server_t;
using List = ZEXconfig_wireguard_servers_t;
using Wg = ZEXconfig_tunnels_wireguard_t;
namespace wg = zex::ra::wg;
using zex::iface::log_dbg;
using zex::iface::log_err;

// Bounds the slot scans in alloc and search as well as the list declaration, so a slot index below
// kCnt is valid in all three.
constexpr uint32_t kCnt = ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT;
// Doubles as the mark of a port nobody has chosen: init stores it in a new server, and
// enable_and_commit_checks refuses to enable a server that still has it while another server of
// the list has it too.
constexpr uint32_t kDefaultPort = ZEXCONFIG_WIREGUARD_SERVER_PORT_DEFAULT;

// The name is missing here because the list declaration reaches it through its own get and set
// functions. The checks named here receive the proposed value through ptr while the server still
// holds the old one, so they must not take the stored field for the new value.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, enable), "enable").with_check(ZEXconfig_check_wireguard_server_enable).element_switch(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, vrf_instance), "vrf-instance")
        .with_check(ZEXconfig_check_wireguard_server_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, security_zone), "security-zone")
        .with_check(ZEXconfig_check_wireguard_server_security_zone).reference(),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(S, local_address), "local-address")
        .with_check(ZEXconfig_check_wireguard_server_local_address),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, private_key), "private-key").with_check(ZEXconfig_check_wireguard_server_private_key),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(S, port), "port").with_check(ZEXconfig_check_wireguard_server_port),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, mtu), "mtu").with_check(ZEXconfig_check_wireguard_server_mtu),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(S, description), "description"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(S, peers), "peers", ZEXconfig_wireguard_server_peers_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("wireguard_server_ref_init", kAttrs, kChildren);
// Slots are addressed by index: search, create and alloc answer a slot number or -1, and clear
// takes such a number.
constexpr zex::NodeDecl kListDecl = zex::list(
    "wireguard_servers_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(S), ZEXconfig_wireguard_server_reflection_init, ZEXconfig_wireguard_server_name_get,
                     ZEXconfig_wireguard_server_name_set, ZEXconfig_wireguard_server_default_get},
    zex::Callbacks{.search = ZEXconfig_wireguard_servers_search,
                   .create = ZEXconfig_wireguard_servers_create,
                   .alloc = ZEXconfig_wireguard_servers_alloc,
                   .clear = ZEXconfig_wireguard_servers_clear});

// The list a server belongs to (its parent), or the root's when it has none.
const List *list_of(void *root, const S *s) {
    // The type is tested before the cast, because a parent of another kind does not have the
    // layout of a server list.
    const auto *parent = static_cast<const ZEXobject_header_t *>(s->hdr.parent);
    if (parent && parent->type == ZEXconfig_type__wireguard_servers) return reinterpret_cast<const List *>(parent);
    return wg::servers_of(root);
}

// The servers in use of the list other than s, in slot order, while fn answers 0.
template <typename Fn>
int for_each_other(void *root, const S *s, Fn fn) {
    // A server is left out by address and also by name. The name matters when s is not itself an
    // element of the list walked, as can happen when list_of falls back to the root: its namesake
    // there must not count as a conflict with itself. The first non-zero answer of fn ends the
    // walk and becomes the result.
    const List *l = list_of(root, s);
    for (const S *o : zex::core::set_slots(*l))
        if (o && o != s && ZEXobject_in_use(o) && !wg::same_text(o->name, s->name))
            if (const int rc = fn(*o)) return rc;
    return 0;
}

// The WireGuard tunnel of slot i, or null.
const Wg *tunnel_at(void *root, uint32_t i) {
    // The element is held as an integer and has to be turned back into a pointer. Callers pass the
    // result to ZEXobject_in_use before they read a field.
    return reinterpret_cast<const Wg *>(static_cast<uintptr_t>(as_root(root)->tunnels.wireguards.element[i]));
}

// Copies the bytes instead of dereferencing, since an untyped value pointer need not be aligned
// for a uint32_t. Four readable bytes must be there.
uint32_t u32_at(const void *p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// Serves both the attribute check, with a proposed address, and the enable rules, with the stored
// one; that is why the address comes in as ptr and size and s gives just the name for messages.
// The returns use the comma operator: the message is written first, then -1 is the result.
int check_local_address(const S *s, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const std::string name = wg::text(s->name);
    // Must come before the memcpy below, which reads a whole prefix whatever size says.
    if (size != sizeof(network_ip_prefix_t))
        return zex::err::append(err, "check remote-access Wireguard '%s' 'local-address': address have wrong size",
                                name.c_str()),
               -1;
    network_ip_prefix_t p;
    memcpy(&p, ptr, sizeof p);
    if (!network_ip_prefix_is_valid(&p))
        return zex::err::append(err, "check remote-access Wireguard '%s' 'local-address': address is invalid", name.c_str()),
               -1;
    if (network_ip_prefix_get_prefix_len(&p) >= 31) return 0;
    if (network_ip_prefix_is_subnet(&p)) {
        log_dbg("<%s> Attempt to configure subnet address on interface", "ZEXconfig_check_wireguard_server_local_address");
        return zex::err::write(err, "subnet address can not be used as ip address of Wireguard interface"), -1;
    }
    if (network_ip_prefix_is_bcast(&p)) {
        log_dbg("<%s> Attempt to configure broadcast ip on interface", "ZEXconfig_check_wireguard_server_local_address");
        return zex::err::write(err, "broadcast address can not be used as ip address of Wireguard interface"), -1;
    }
    return 0;
}

// The ports and local addresses of the enabled servers and tunnels of the
// VRF the server is (or is about to be) in; null names the global VRF.
int check_addresses_ports_vrf(void *root, const S *s, const char *vrf_name, ZEXobject_error_description *err) {
    // Null becomes the empty name, the form in which the global VRF is stored, so it can be
    // compared with the stored names below.
    const std::string vrf = vrf_name ? vrf_name : "";
    const std::string name = wg::text(s->name);
    const network_ip_prefix_t mine = zex::field_of(*s, &S::local_address);
    char text[NETWORK_IP_PREFIX_STR_SIZE];
    // Fills text once a conflict has been found. If the formatting fails, the caller still returns
    // -1, so the conflict is refused with a log line in place of the message.
    const auto prefix_text = [&]() {
        if (network_ip_stringize_prefix(&mine, text, sizeof text) == 0) return true;
        log_err("<%s> network_ip_stringize_prefix failed", "check_addresses_ports_vrf");
        return false;
    };
    // Disabled servers and those of other VRFs do not count. If an enabled server in VRF red has
    // port 5000, s may use 5000 in blue but not in red. The port is compared before the address,
    // so a server that clashes on both is reported for its port.
    const int rc = for_each_other(root, s, [&](const S &o) {
        if (!o.enable || !lh_netns_eq(wg::text(o.vrf_instance).c_str(), vrf.c_str())) return 0;
        if (o.port == s->port)
            return zex::err::write(err, "check remote-access Wireguard '%s': port '%d' and vrf '%s' are used by wireguard server '%s'",
                                   name.c_str(), static_cast<int>(s->port), vrf.c_str(), wg::text(o.name).c_str()),
                   -1;
        const network_ip_prefix_t theirs = zex::field_of(o, &S::local_address);
        if (!network_ip_subnets_are_intersecting(&mine, &theirs)) return 0;
        if (!prefix_text()) return -1;
        return zex::err::write(err,
                               "check remote-access Wireguard %s: local-address '%s' intersected with subnet in Wireguard "
                               "server '%s' in the same VRF '%s'",
                               name.c_str(), text, wg::text(o.name).c_str(), vrf.c_str()),
               -1;
    });
    if (rc) return -1;
    // Tunnels live in a separate array and are not reached by for_each_other, so their addresses
    // need a loop of their own.
    for (uint32_t k = 0; k < ZEXCONFIG_TUNNELS_WIREGUARDS_CNT; ++k) {
        const Wg *t = tunnel_at(root, k);
        if (!ZEXobject_in_use(t) || !t->enable || !lh_netns_eq(wg::text(t->vrf_instance).c_str(), vrf.c_str()))
            continue;
        network_ip_prefix_t theirs;
        memcpy(&theirs, t->address, sizeof theirs);
        if (!network_ip_subnets_are_intersecting(&mine, &theirs)) continue;
        if (!prefix_text()) return -1;
        // The tunnel index counts from 0 and the message from 1: index 0 is reported as tunnel
        // '1'.
        return zex::err::write(err,
                               "check remote-access Wireguard '%s': local-address '%s' intersected with subnet in Wireguard "
                               "tunnel '%d' in the same VRF '%s'",
                               name.c_str(), text, static_cast<int>(t->index) + 1, vrf.c_str()),
               -1;
    }
    return 0;
}

// The VRF-change guard: a server with a security zone cannot move.
int for_change_vrf_instance(const S *s, ZEXobject_error_description *err) {
    zex::err::rewind(err);
    zex::err::append(err, "check remote-access Wireguard '%s': can not change VRF instance on interface because:\n",
                     wg::text(s->name).c_str());
    // The mark is set after the heading, so that grew() reports the reasons alone. Set before it,
    // the heading would count as growth and every move would be refused. A further reason to
    // refuse needs just another append below this line.
    zex::err::Mark reasons(err);
    if (s->security_zone[0])
        zex::err::append(err, "\tused in the security zone '%s'\n", wg::text(s->security_zone).c_str());
    return reasons.grew() ? -1 : 0;
}

// The rules for a server that is, or is about to be, enabled, tested on its stored fields. Both
// the enable attribute check and the commit check run them. The name comes first because the later
// messages identify the server by it.
int enable_and_commit_checks(void *root, S *s, ZEXobject_error_description *err) {
    if (!s->name[0]) return zex::err::write(err, "check remote-access Wireguard: name is not specified for Wireguard server"), -1;
    const std::string name = wg::text(s->name);
    // Comes before the overlap test, which needs a well-formed address to compare.
    if (check_local_address(s, &s->local_address, sizeof s->local_address, err) != 0)
        return zex::err::write(err, "check remote-access Wireguard '%s': specify the correct local address first", name.c_str()),
               -1;
    if (check_addresses_ports_vrf(root, s, wg::text(s->vrf_instance).c_str(), err) != 0) return -1;
    // Wider than the port rule above: here disabled servers and those of other VRFs count too. Of
    // two servers left at the default port, neither can be enabled until one of them gets another
    // port; a single server may keep the default.
    if (s->port == kDefaultPort &&
        for_each_other(root, s, [](const S &o) { return zex::field_of(o, &S::port) == kDefaultPort ? 1 : 0; }))
        return zex::err::write(err, "check remote-access Wireguard '%s': configure port first", name.c_str()), -1;
    if (!s->private_key[0])
        return zex::err::append(err, "check remote-access Wireguard '%s': configure private-key first", name.c_str()), -1;
    // The whole fixed-size field is passed with its full size; the key check cuts it at the
    // terminator through wg::text.
    return ZEXconfig_check_wireguard_server_private_key(root, s, s->private_key, sizeof s->private_key, err);
}

}  // namespace

namespace zex::ra::wg {

const List *servers_of(const void *root) { return &remote_access_of(root)->wireguard_servers; }

// Bounded by size, because a field filled to its last byte has no terminator; the string then
// takes all size bytes.
std::string text(const char *field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace zex::ra::wg

extern "C" {

ZEX_REFLECTION_INIT(wireguard_server, kDecl)
ZEX_REFLECTION_INIT(wireguard_servers, kListDecl)

// ---- the list ---------------------------------------------------------------------

void ZEXconfig_init_wireguard_servers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__wireguard_servers, ZEXconfig_wireguard_servers_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<List *>(o);
    // The slots just become null. Servers are allocated later, one at a time, by create.
    memset(l->element, 0, sizeof l->element);
}

// Resets the servers in use first and the list itself last, so a server that fails leaves the list
// header and slots as they were, though servers before it have already been reset.
int ZEXconfig_wireguard_servers_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    auto *l = static_cast<List *>(list);
    if (l->hdr.type != ZEXconfig_type__wireguard_servers) return -1;
    for (S *s : zex::core::set_slots(*l))
        if (ZEXobject_in_use(s) && ZEXconfig_wireguard_server_default(s, root, err, 2) != 0) return -1;
    zex::iface::reinit(l, ZEXconfig_init_wireguard_servers);
    return 0;
}

// Reserves nothing: it answers the lowest slot that is null or holds a server not in use, and two
// calls in a row give the same slot until create marks it. A full list gives -1, as does a null
// list.
int ZEXconfig_wireguard_servers_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    const auto *l = static_cast<const List *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_wireguard_servers_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    const auto *l = static_cast<const List *>(list);
    for (uint32_t i = 0; i < kCnt; ++i) {
        const S *s = l->element[i];
        // A name that does not fit the field with its terminator cannot be a stored one, since
        // name_set would have cut it. Without the length test, a long name has no valid match to
        // find.
        if (ZEXobject_in_use(s) && strlen(name) < sizeof s->name && wg::same_text(s->name, name))
            return static_cast<int>(i);
    }
    return -1;
}

// Ignores the name it is given and does not look for duplicates; the name is set separately
// through name_set, and a caller who needs unique names must search first.
int ZEXconfig_wireguard_servers_create(void *list, const char *, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {err, "err"}})) return -1;
    auto *l = static_cast<List *>(list);
    const int idx = ZEXconfig_wireguard_servers_alloc(list, nullptr, nullptr, err);
    if (idx < 0)
        return zex::err::write(err, "reached the limit of the number of Wireguard servers, delete some first"), -1;
    // The slot can still hold a server that is no longer in use. That record is taken again;
    // allocation and init run just for an empty slot.
    S *s = l->element[idx];
    if (!s) {
        s = static_cast<S *>(ZEXobject_element_zalloc(sizeof(S)));
        if (!zex::given(
                __func__, __LINE__, {{s, "wireguards->element[idx]"}})) {
            return log_err("<%s> can't malloc memory", __func__);
        }
        l->element[idx] = s;
        ZEXconfig_init_wireguard_server(s, l);
    }
    // Marked last, after the slot and the defaults are in place, because the walks over the list
    // skip a server until this flag is set.
    ZEXobject_set_in_use(&s->hdr, 1);
    return idx;
}

// idx must be a slot number below kCnt, such as search or create returns. Pointers to the server
// kept elsewhere become invalid here.
int ZEXconfig_wireguard_servers_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    auto *l = static_cast<List *>(list);
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "wireguards->element[idx]"}})) return -1;
    free(l->element[idx]);
    // Makes the slot free for alloc again and keeps the walks from touching released memory.
    l->element[idx] = nullptr;
    return 0;
}

int ZEXconfig_wireguard_servers_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda names the lambda's own
        // call operator. The other checks wrapped in boundary do the same.
        if (!zex::given("ZEXconfig_wireguard_servers_names_get", __LINE__, {{list, "cfg"}})) return -1;
        for (const S *s : zex::core::set_slots(*static_cast<const List *>(list))) {
            if (!ZEXobject_in_use(s)) continue;
            // A failure midway leaves the names added so far in the buffer, so its content counts
            // just when the result is 0.
            if (ZEXconfig_buffer_add(buff, size, curr, wg::text(s->name).c_str()) != 0) return -1;
        }
        return 0;
    });
}

int ZEXconfig_wireguard_servers_filter_init(void *filter, const char *) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}})) return -1;
    *static_cast<uint8_t *>(filter) = 1;
    return 0;
}

// Answers 0 for whatever object it is given, without looking at the filter state.
int ZEXconfig_wireguard_servers_filter_is_filtered_object(void *, const void *) { return 0; }

// The first failing server ends the walk, so err describes one server. Disabled servers are passed
// over and may stay incomplete.
int ZEXconfig_check_wireguard_servers(ZEXconfigs *cfgs, void *wireguard_servers, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {wireguard_servers, "cfg"}, {err, "err"}})) return -1;
    for (S *s : zex::core::set_slots(*static_cast<List *>(wireguard_servers))) {
        if (!ZEXobject_in_use(s) || !s->enable) continue;
        // Adds the overlap test of the peers' addresses, which the server check below does not run
        // itself; that one adds the checks of the peer list. The rules of an enabled server run in
        // both.
        if (ZEXconfig_check_wireguard_server_enable(&cfgs->candidate, s, &s->enable, sizeof s->enable, err) != 0) return -1;
        if (ZEXconfig_check_wireguard_server(cfgs, s, err) != 0) return -1;
    }
    return 0;
}

// ---- the server -----------------------------------------------------------------

void ZEXconfig_init_wireguard_server(void *o, void *parent) {
    if (!zex::iface::init_element(o, parent, ZEXconfig_type__wireguard_server, ZEXconfig_wireguard_server_reflection_init,
                                  __func__, __LINE__))
        return;
    auto *s = static_cast<S *>(o);
    s->name[0] = 0;
    s->enable = 0;
    s->firewall_disable = 0;
    s->port = kDefaultPort;
    s->mtu = ZEXCONFIG_MTU_STANDARD;
    // Clearing the first byte is enough to make a text field empty, because wg::text stops at the
    // first terminator.
    s->vrf_instance[0] = s->private_key[0] = s->security_zone[0] = s->description[0] = 0;
    // The peer list lies inside the server and gets s as its parent.
    ZEXconfig_init_wireguard_server_peers(&s->peers, s);
}

void *ZEXconfig_wireguard_server_default_get(void) {
    // Built on the first call and shared by later ones: callers get the same record each time and
    // must neither change nor free it.
    static S *rec = zex::og::default_record<S>(ZEXconfig_init_wireguard_server);
    return rec;
}

const char *ZEXconfig_wireguard_server_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *s = static_cast<const S *>(o);
    // An unnamed server gives null, not an empty string, so callers must test the result before
    // using it as text.
    return s->name[0] ? s->name : nullptr;
}

int ZEXconfig_wireguard_server_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    auto *s = static_cast<S *>(o);
    // Clearing the field and copying one byte less than its size guarantees a terminator; in a
    // field of 8 bytes "wireguard" would become "wiregua". The name passed in must not point into
    // this field, as it would be wiped before the copy.
    memset(s->name, 0, sizeof s->name);
    strncpy(s->name, name, sizeof s->name - 1);
    return 0;
}

int ZEXconfig_wireguard_server_default(void *o, void *, ZEXobject_error_description *, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *s = static_cast<S *>(o);
    // Guards the reset, which would otherwise write a server's fields over an object of another
    // type.
    if (s->hdr.type != ZEXconfig_type__wireguard_server) return -1;
    zex::iface::reinit(s, ZEXconfig_init_wireguard_server);
    return 0;
}

// The commit-time check: the rules of an enabled server against the candidate configuration, then
// its peers. A server that is disabled or not in use passes unchecked.
int ZEXconfig_check_wireguard_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_wireguard_server", __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
        auto *s = static_cast<S *>(o);
        if (!ZEXobject_in_use(s) || s->enable != 1) return 0;
        if (enable_and_commit_checks(&cfgs->candidate, s, err) != 0)
            return log_dbg("<%s> ZEXconfig_wireguard_server_enable_and_commit_checks failed", "ZEXconfig_check_wireguard_server");
        return ZEXconfig_check_wireguard_server_peers(cfgs, &s->peers, err) != 0 ? -1 : 0;
    });
}

// ---- attribute checks -------------------------------------------------------------

int ZEXconfig_check_wireguard_server_enable(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The prologue can settle the check alone: a positive answer accepts the value, a negative
        // one refuses it, and 0 lets the check go on. The other attribute checks that call it read
        // it the same way.
        if (const int p = zex::iface::check_prologue("ZEXconfig_check_wireguard_server_enable", root, o, ptr, size, err)) return p > 0 ? 0 : -1;
        auto *s = static_cast<S *>(o);
        if (enable_and_commit_checks(root, s, err) != 0)
            return log_dbg("<%s> ZEXconfig_wireguard_server_enable_and_commit_checks failed", "ZEXconfig_check_wireguard_server_enable");
        // Runs after the server's own rules. Disabled peers are skipped, so their addresses are
        // not compared from here until they are enabled.
        for (ZEXconfig_wireguard_server_peer_t *p : zex::core::set_slots(s->peers)) {
            if (!ZEXobject_in_use(p) || !p->enable) continue;
            // The peer travels with its kind, since servers and tunnels both have peers and the
            // overlap check takes either through one reference type.
            const ZEXconfig_wg_peer_ref_t ref{ZEXCONFIG_WG_PEER_OF_SERVER, p};
            if (ZEXconfig_access_addresses_check_overlap_with_others_wg(&ref, root, err, 1) != 0) return -1;
        }
        return 0;
    });
}

int ZEXconfig_check_wireguard_server_local_address(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = zex::iface::check_prologue("ZEXconfig_check_wireguard_server_local_address", root, o, ptr, size, err)) return p > 0 ? 0 : -1;
        // Tests the form of the address alone. Overlaps with other interfaces are found by the
        // enable rules, which the list check runs again for enabled servers.
        return check_local_address(static_cast<const S *>(o), ptr, size, err);
    });
}

int ZEXconfig_check_wireguard_server_port(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = zex::iface::check_prologue("ZEXconfig_check_wireguard_server_port", root, o, ptr, size, err)) return p > 0 ? 0 : -1;
        const auto *s = static_cast<const S *>(o);
        const uint32_t port = u32_at(ptr);
        const std::string vrf = wg::text(s->vrf_instance);
        // Stricter than the enable rule, as it also counts disabled servers: if a disabled server
        // in VRF red has port 5000, another server in red cannot be given 5000. The VRF compared
        // is the stored one.
        return for_each_other(root, s, [&](const S &other) {
            if (zex::field_of(other, &S::port) != port || !lh_netns_eq(wg::text(other.vrf_instance).c_str(), vrf.c_str())) return 0;
            return zex::err::write(err, "check 'port': this port is used by the Wireguard '%s'", wg::text(other.name).c_str()), -1;
        });
    });
}

int ZEXconfig_check_wireguard_server_mtu(void *root, void *o, const void *ptr, uint32_t size,
                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = zex::iface::check_prologue("ZEXconfig_check_wireguard_server_mtu", root, o, ptr, size, err)) return p > 0 ? 0 : -1;
        const std::string name = wg::text(static_cast<const S *>(o)->name);
        // Must precede u32_at, which reads four bytes regardless of size.
        if (size != sizeof(uint32_t))
            return zex::err::write(err, "check remote-access Wireguard '%s' 'mtu': value have wrong size", name.c_str()), -1;
        const uint32_t mtu = u32_at(ptr);
        // Both limits are themselves allowed. The range is tested before jumbo frames, so a value
        // beyond the maximum is not answered with advice to enable them.
        if (mtu < ZEXCONFIG_MTU_MIN || mtu > ZEXCONFIG_MTU_MAX)
            return zex::err::write(err, "check remote-access Wireguard '%s' 'mtu': value is invalid. The correct value is in the range %d-%d",
                                   name.c_str(), ZEXCONFIG_MTU_MIN, ZEXCONFIG_MTU_MAX),
                   -1;
        if (!ZEXconfig_mtu_needs_jumbo_frames(root, mtu)) return 0;
        return zex::err::write(err,
                               "check remote-access Wireguard '%s' 'mtu': Cannot set MTU larger than %d, please enable system "
                               "jumbo-frames first",
                               name.c_str(), ZEXCONFIG_MTU_STANDARD),
               -1;
    });
}

int ZEXconfig_check_wireguard_server_security_zone(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = zex::iface::check_prologue("ZEXconfig_check_wireguard_server_security_zone", root, o, ptr, size, err)) return p > 0 ? 0 : -1;
        const auto *s = static_cast<const S *>(o);
        const std::string name = wg::text(s->name), zone = wg::text(static_cast<const char *>(ptr), size);
        // An empty name is refused here, so the search below is not run without a zone name.
        if (zone.empty())
            return zex::err::write(err, "check remote-access Wireguard '%s' 'security-zone': security zone is not specified",
                                   name.c_str()),
                   -1;
        auto &zones = as_root(root)->security.zones;
        const int i = ZEXconfig_security_zones_search(&zones, zone.c_str(), root, nullptr);
        if (i < 0)
            return zex::err::write(err, "check remote-access Wireguard '%s': 'security-zone': specified security zone '%s' does not exist",
                                   name.c_str(), zone.c_str()),
                   -1;
        const std::string zone_vrf = wg::text(zones.element[i].vrf_instance), vrf = wg::text(s->vrf_instance);
        // A zone and its server must share a VRF. If they differ, the message depends on the
        // server's side: a server in red asking for a zone of blue is told the zone does not exist
        // in 'red', while a server in the global VRF is told the zone is included in 'blue'.
        if (lh_netns_eq(zone_vrf.c_str(), vrf.c_str())) return 0;
        if (!vrf.empty())
            return zex::err::write(err, "check tunnel Wireguard %s 'security-zone': specified security zone '%s' does not exist in the VRF '%s'",
                                   name.c_str(), zone.c_str(), vrf.c_str()),
                   -1;
        return zex::err::write(err, "check tunnel Wireguard %s 'security-zone': specified security zone '%s' is included in the VRF '%s'",
                               name.c_str(), zone.c_str(), zone_vrf.c_str()),
               -1;
    });
}

int ZEXconfig_check_wireguard_server_vrf_instance(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_wireguard_server_vrf_instance", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        // A null value with size 0 is legal here and means a return to the global VRF, which is
        // why this check tests its arguments itself; null with a size is an error.
        if (!ptr && size) return zex::null_line("ZEXconfig_check_wireguard_server_vrf_instance", __LINE__, "ptr", -1);
        auto *s = static_cast<S *>(o);
        if (!ptr) {
            // The clash test goes first because the guard after it rewinds err. A disabled server
            // skips it and is compared when it is enabled.
            if (s->enable == 1 && check_addresses_ports_vrf(root, s, nullptr, err) != 0) return -1;
            return for_change_vrf_instance(s, err) != 0 ? -1 : 0;
        }
        const std::string vrf = wg::text(static_cast<const char *>(ptr), size);
        if (lh_netns_is_default(vrf.c_str())) {
            // The global VRF is held as the empty name.
            if (size) *static_cast<char *>(const_cast<void *>(ptr)) = 0;
            return 0;
        }
        // The VRF the server holds passes, once it is one the configuration has.
        if (zex::core::vrf_kept(root, vrf.c_str(), wg::text(s->vrf_instance).c_str())) return 0;
        if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0)
            return zex::err::write(err, "check remote-access Wireguard '%s': VRF '%s' does not exist", wg::text(s->name).c_str(),
                                   vrf.c_str()),
                   -1;
        // Passes the proposed VRF, because s still holds the old one: moving from red to blue has
        // to be compared with the servers and tunnels of blue.
        if (s->enable == 1 && check_addresses_ports_vrf(root, s, vrf.c_str(), err) != 0) return -1;
        return for_change_vrf_instance(s, err) != 0 ? -1 : 0;
    });
}

int ZEXconfig_check_wireguard_server_private_key(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_wireguard_server_private_key", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        // Clearing the key is accepted even on an enabled server; the enable rules then refuse it
        // with "configure private-key first" when the list check runs.
        if (!ptr) return size ? zex::null_line("ZEXconfig_check_wireguard_server_private_key", __LINE__, "ptr", -1) : 0;
        auto *s = static_cast<S *>(o);
        // Existence is settled before the content is tested, so a missing file is not reported as
        // an invalid key.
        if (ZEXconfig_crypto_check_existence(root, s, ptr, size, ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, err) == -1) return -1;
        const std::string file = wg::text(static_cast<const char *>(ptr), size), name = wg::text(s->name);
        if (!wg::key_file_valid(file.c_str(), ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, "ZEXconfig_check_wireguard_server_private_key"))
            return zex::err::append(err, "check remote-access Wireguard '%s' 'private-key': %s is invalid", name.c_str(), file.c_str()),
                   -1;
        // One key file may serve one enabled interface. Unlike ports and addresses, this holds
        // across VRFs, so neither this loop nor the one over servers looks at the VRF.
        for (uint32_t k = 0; k < ZEXCONFIG_TUNNELS_WIREGUARDS_CNT; ++k) {
            const Wg *t = tunnel_at(root, k);
            if (ZEXobject_in_use(t) && t->enable && wg::same_text(t->private_key, file.c_str()))
                return zex::err::append(err, "check remote-access Wireguard '%s' 'private-key': file %s is used in tunnel wireguard %d",
                                        name.c_str(), file.c_str(), static_cast<int>(t->index) + 1),
                       -1;
        }
        return for_each_other(root, s, [&](const S &other) {
            // A disabled server may name the same file; the clash shows up when the second of the
            // two is enabled, as the enable rules end with this check.
            if (!other.enable || !wg::same_text(other.private_key, file.c_str())) return 0;
            return zex::err::append(err, "check remote-access Wireguard '%s' 'private-key': file %s is used in remote-access wireguard %s",
                                    name.c_str(), file.c_str(), wg::text(other.name).c_str()),
                   -1;
        });
    });
}

}  // extern "C"
