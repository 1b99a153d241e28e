// The remote servers of an OpenVPN client tunnel: up to 8 addresses with a
// port, each one its own key. The remotes of one enabled tunnel are kept
// apart from those of the other enabled tunnels of its VRF, and an enabled
// tunnel keeps at least one.
//
// A remote list has no back-pointer to its tunnel: every record carries the
// tunnel's index, written by the tunnel list's private operation.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/node_read.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "tunnels/conventions.hpp"
#include "tunnels/openvpn_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

namespace {

using namespace zex::openvpn;
namespace tn = zex::tunnels;
using tn::log_err;

constexpr size_t kAddressText = 46;

constexpr zex::NodeDecl remote_decl() {
    zex::NodeDecl d = zex::leaf("tunnels_openvpn_remote_ref_init", {});
    d.cb.byte_order = ZEXconfig_tunnels_openvpn_remote_bswap;
    return d;
}
constexpr zex::NodeDecl kRemoteDecl = remote_decl();
constexpr zex::NodeDecl kRemotesDecl = zex::list(
    "tunnels_openvpn_remotes_ref_init", ZEXobject_kind_list, kRemotes,
    zex::ElementDecl{sizeof(Remote), ZEXconfig_tunnels_openvpn_remote_reflection_init,
                     ZEXconfig_tunnels_openvpn_remote_name_get, ZEXconfig_tunnels_openvpn_remote_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_openvpn_remotes_names_get,
                   .search = ZEXconfig_tunnels_openvpn_remotes_search,
                   .create = ZEXconfig_tunnels_openvpn_remotes_create,
                   .alloc = ZEXconfig_tunnels_openvpn_remotes_alloc});

// A remote parsed from its name, initialised under the list like every
// remote; false (logged) when the name does not parse.
bool scratch_of(Remotes *l, const char *name, Remote &scratch, const char *fn) {
    ZEXconfig_init_tunnels_openvpn_remote(&scratch, l);
    network_ip_address_port_t a;
    network_ip_address_port_init(&a);
    if (network_ip_parse_address_port(name, &a) != 0) {
        log_err("<%s> network_ip_parse_address_port failed!", fn);
        return false;
    }
    memcpy(&scratch.address_port, &a, sizeof a);
    return true;
}

// The tunnel the list is tied to: the index its private operation wrote
// into every slot. A slot whose remote was reset keeps it too, so any slot
// answers; kNoIdx while the list is not tied.
uint32_t tunnel_of(const Remotes *l) {
    for (const Remote &r : l->element)
        if (r.tunnel_idx != tn::kNoIdx) return r.tunnel_idx;
    return tn::kNoIdx;
}

// A new remote of an enabled tunnel must not be one of another enabled
// tunnel of the same VRF. `owner` is the tunnel the list belongs to.
int check_address_port_vrf(void *root, const T *owner, const network_ip_address_port_t &a,
                           ZEXobject_error_description *err) {
    static constexpr const char *kFn = "check_address_port_vrf";
    const std::string vrf = vrf_of(owner);
    for (const T &o : as_root(root)->tunnels.openvpns.element) {
        if (!ZEXobject_in_use(&o) || !o.enable || o.index == owner->index) continue;
        if (!lh_netns_eq(vrf_of(&o).c_str(), vrf.c_str())) continue;
        for (const Remote &r : o.remotes.element) {
            if (!ZEXobject_in_use(&r)) continue;
            const network_ip_address_port_t theirs = address_port_of(r);
            if (network_ip_address_port_cmp(&theirs, &a) != 0) continue;
            char text[kAddressText];
            if (network_ip_stringize_address(&a.address, text, sizeof text) != 0)
                return log_err("<%s> failed to stringize address", kFn);
            return zex::err::write(err, "check OpenVPN %d: this remote address, port and vrf is used by OpenVPN tunnel '%d'",
                                   number(owner), number(&o)),
                   -1;
        }
    }
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_openvpn_remote, kRemoteDecl)
ZEX_REFLECTION_INIT(tunnels_openvpn_remotes, kRemotesDecl)

void ZEXconfig_init_tunnels_openvpn_remote(void *o, void *parent) {
    if (!zex::iface::init_element(o, parent, ZEXconfig_type__tunnels_openvpn_remote,
                                    ZEXconfig_tunnels_openvpn_remote_reflection_init, "ZEXconfig_init_tunnels_openvpn_remote",
                                    __LINE__))
        return;
    auto *r = static_cast<Remote *>(o);
    r->tunnel_idx = tn::kNoIdx;
    network_ip_address_port_t a;
    network_ip_address_port_init(&a);
    memcpy(&r->address_port, &a, sizeof a);
}

void ZEXconfig_init_tunnels_openvpn_remotes(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_openvpn_remotes,
                          ZEXconfig_tunnels_openvpn_remotes_reflection_init, "ZEXconfig_init_tunnels_openvpn_remotes",
                          __LINE__))
        return;
    auto *l = static_cast<Remotes *>(o);
    for (Remote &r : l->element) ZEXconfig_init_tunnels_openvpn_remote(&r, l);
}

const char *ZEXconfig_tunnels_openvpn_remote_name_get(const void *o) {
    static char buf[57];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const network_ip_address_port_t a = address_port_of(*static_cast<const Remote *>(o));
    if (network_ip_stringize_address_port(buf, sizeof buf, &a) != 0) {
        log_err("<%s> stringize ip-address failed", __func__);
        return nullptr;
    }
    return buf;
}

int ZEXconfig_tunnels_openvpn_remote_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    network_ip_address_port_t a = address_port_of(*static_cast<Remote *>(o));
    const int r = network_ip_parse_address_port(name, &a);
    if (r == 0) memcpy(&static_cast<Remote *>(o)->address_port, &a, sizeof a);
    return r;
}

int ZEXconfig_tunnels_openvpn_remote_bswap(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *r = static_cast<Remote *>(o);
        network_ip_address_port_t a = address_port_of(*r);
        network_ip_address_port_t_bswap(&a);
        memcpy(&r->address_port, &a, sizeof a);
    }
    return 0;
}

int ZEXconfig_tunnels_openvpn_remotes_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    auto *l = static_cast<Remotes *>(list);
    for (uint32_t i = 0; i < kRemotes; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_tunnels_openvpn_remotes_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    auto *l = static_cast<Remotes *>(list);
    Remote scratch;
    if (!scratch_of(l, name, scratch, __func__)) return -1;
    const network_ip_address_port_t want = address_port_of(scratch);
    for (uint32_t i = 0; i < kRemotes; ++i) {
        if (!ZEXobject_in_use(&l->element[i])) continue;
        const network_ip_address_port_t a = address_port_of(l->element[i]);
        if (network_ip_address_port_cmp(&a, &want) == 0) return static_cast<int>(i);
    }
    return -1;
}

int ZEXconfig_tunnels_openvpn_remotes_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_tunnels_openvpn_remotes_create", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        auto *l = static_cast<Remotes *>(list);
        Remote scratch;
        if (!scratch_of(l, name, scratch, "ZEXconfig_tunnels_openvpn_remotes_create")) return -1;
        scratch.tunnel_idx = tunnel_of(l);
        // A list not tied to a tunnel yet has no tunnel whose rules could apply.
        if (const T *owner = tunnel_at(root, scratch.tunnel_idx);
            owner && owner->enable && check_address_port_vrf(root, owner, address_port_of(scratch), err) != 0)
            return -1;
        for (uint32_t i = 0; i < kRemotes; ++i) {
            if (ZEXobject_in_use(&l->element[i])) continue;
            ZEXobject_set_in_use(&l->element[i].hdr, 1);
            // A slot freed by a remote's reset is tied to the tunnel again, so
            // that the new remote's own reset finds its tunnel.
            l->element[i].tunnel_idx = scratch.tunnel_idx;
            return static_cast<int>(i);
        }
        return zex::err::write(err, "Maximum number of remote addresses in tunnel OpenVPN: %d, delete some first",
                               static_cast<int>(kRemotes)),
               -1;
    });
}

int ZEXconfig_tunnels_openvpn_remotes_names_get(void *, void *list, const char *selector, char **buff, uint32_t *size,
                                                uint32_t *curr) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}}))
        return -1;
    const auto *l = static_cast<const Remotes *>(list);
    for (const Remote &r : l->element) {
        if (!ZEXobject_in_use(&r)) continue;
        const network_ip_address_port_t a = address_port_of(r);
        char text[kAddressText];
        if (network_ip_stringize_address(&a.address, text, sizeof text) != 0)
            return log_err("<%s> stringize ip-address failed", __func__);
        if (!selector) {
            if (ZEXconfig_buffer_add(buff, size, curr, text) != 0) return -1;
        } else if (strcmp(selector, text) == 0) {
            if (tn::add_number(a.port, buff, size, curr, __func__) != 0) return -1;
        }
    }
    return 0;
}

int ZEXconfig_tunnels_openvpn_remote_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *r = static_cast<Remote *>(o);
    if (r->hdr.type != ZEXconfig_type__tunnels_openvpn_remote) return -1;
    if (const T *owner = tunnel_at(root, r->tunnel_idx); owner && owner->enable == 1) {
        const network_ip_address_port_t mine = address_port_of(*r);
        bool another = false;
        for (const Remote &other : owner->remotes.element) {
            if (!ZEXobject_in_use(&other)) continue;
            const network_ip_address_port_t a = address_port_of(other);
            if (network_ip_address_port_cmp(&a, &mine) != 0) another = true;
        }
        if (!another)
            return zex::err::write(err, "check 'openvpn %d': trying to unset last remote address when tunnel enabled",
                                   number(owner)),
                   -1;
    }
    // The record stays in its tunnel's list: it keeps the tie to the tunnel.
    const uint32_t tunnel = r->tunnel_idx;
    zex::iface::reinit(r, ZEXconfig_init_tunnels_openvpn_remote);
    r->tunnel_idx = tunnel;
    return 0;
}

int ZEXconfig_tunnels_openvpn_remotes_default(void *list, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    auto *l = static_cast<Remotes *>(list);
    if (l->hdr.type != ZEXconfig_type__tunnels_openvpn_remotes) return -1;
    for (Remote &r : l->element) {
        if (!ZEXobject_in_use(&r)) continue;
        if (const int rc = ZEXconfig_tunnels_openvpn_remote_default(&r, root, err, 2)) return rc;
    }
    return 0;
}

}  // extern "C"
