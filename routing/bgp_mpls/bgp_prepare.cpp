// Preparation of BGP neighbours: a private copy of a neighbour (or of a
// listen range taken as a neighbour) and of its address families, in which
// every value still unset is filled from its peer group and further up the
// group chain, nearest group first. Nothing is written back.
//
// The stored configuration may hold a chain that comes back on itself (a
// loaded file is not checked until it is validated), so every walk up the
// chain ends after as many steps as an instance can hold groups.
#include <cstring>

#include "bgp_internal.hpp"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

constexpr int kMaxChain = ZEXCONFIG_ROUTING_BGP_GROUPS_CNT;

bool password_set(const ZEXconfig_password_t &p) {
    uint32_t first;
    memcpy(&first, &p, sizeof first);
    return first != 0;
}
bool source_set(const ZEXconfig_ip_source_t &s) { return ZEXconfig_ip_source_is_valid_update_source(&s) != 0; }

// A packed 32-bit field cannot be bound to a reference: filled by name.
#define ZEX_FILL32(to, from, marker) \
    do {                             \
        if ((to) == (marker)) (to) = (from); \
    } while (0)
void fill(uint8_t &to, uint8_t from) {
    if (!to) to = from;
}
template <size_t N>
void fill(char (&to)[N], const char (&from)[N]) {
    if (!to[0]) {
        memcpy(to, from, N - 1);
        to[N - 1] = 0;
    }
}
void fill(ZEXconfig_ip_source_t &to, const ZEXconfig_ip_source_t &from) {
    if (!source_set(to)) to = from;
}
void fill(ZEXconfig_password_t &to, const ZEXconfig_password_t &from) {
    if (!password_set(to)) memcpy(&to, &from, sizeof to);
}

// The values a group passes on, to a neighbour that names it or to a group
// below it in the chain.
template <typename To>
void apply_chain_params(To &p, const Group &g) {
    ZEX_FILL32(p.as, g.as, 0);
    ZEX_FILL32(p.keepalive, g.keepalive, kUnset);
    ZEX_FILL32(p.holdtime, g.holdtime, kUnset);
    ZEX_FILL32(p.error_wait, g.error_wait, kUnset);
    ZEX_FILL32(p.error_wait_max, g.error_wait_max, kUnset);
    ZEX_FILL32(p.ebgp_multihop, g.ebgp_multihop, 0);
    fill(p.connection_mode, g.connection_mode);
    fill(p.is_rr_client, g.is_rr_client);
    fill(p.inherit_ospf_cost, g.inherit_ospf_cost);
    ZEX_FILL32(p.allow_local_as, g.allow_local_as, 0);
    fill(p.update_source, g.update_source);
    fill(p.fall_over_bfd, g.fall_over_bfd);
    fill(p.fall_over_route_map, g.fall_over_route_map);
    fill(p.graceful_restart, g.graceful_restart);
    ZEX_FILL32(p.graceful_restart_timeout, g.graceful_restart_timeout, 0);
    ZEX_FILL32(p.weight, g.weight, 0);
    fill(p.password, g.password);
    ZEX_FILL32(p.auth_algorithm, g.auth_algorithm, 0);
}

// A neighbour also takes the local AS and its options, but only from the
// group it names itself: a group does not pass them further down.
void apply_group_params(Neighbor &n, const Group &g) {
    ZEX_FILL32(n.fake_as, g.fake_as, 0);
    fill(n.fake_as_no_prepend, g.fake_as_no_prepend);
    fill(n.fake_as_replace_as, g.fake_as_replace_as);
    apply_chain_params(n, g);
}
void apply_group_params(Group &p, const Group &g) { apply_chain_params(p, g); }

// The policy of an address family, filled from a group's family of the type.
template <typename To>
void apply_af_params(To &p, const GroupAf &g) {
    ZEX_FILL32(p.preference, g.preference, kUnset);
    ZEX_FILL32(p.next_hop_self, g.next_hop_self, 0);
    fill(p.next_hop_unchanged, g.next_hop_unchanged);
    fill(p.default_originate, g.default_originate);
    fill(p.send_community_extended, g.send_community_extended);
    fill(p.send_label, g.send_label);
    ZEX_FILL32(p.remove_private_as, g.remove_private_as, 0);
    fill(p.flow_spec_enable, g.flow_spec_enable);
    fill(p.in_pl, g.in_pl);
    fill(p.out_pl, g.out_pl);
    fill(p.in_route_map, g.in_route_map);
    fill(p.out_route_map, g.out_route_map);
    fill(p.advertise_map, g.advertise_map);
    fill(p.exist_map, g.exist_map);
    fill(p.not_exist_map, g.not_exist_map);
    fill(p.enable, g.enable);
}

const Group *group_named(const Groups &groups, const char (&name)[32]) {
    const int i = ZEXconfig_routing_bgp_groups_search(&groups, field(name).c_str());
    return i < 0 ? nullptr : groups.element[i];
}

// Walks up from `start` (whose own values are already taken): each group
// named further up is passed to fn. False when a named group is missing or
// the chain does not end.
template <typename F>
bool up_the_chain(const Group &start, const Groups &groups, F fn) {
    const Group *cur = &start;
    for (int step = 0; cur->group_name[0]; ++step) {
        if (step >= kMaxChain) return false;
        cur = group_named(groups, cur->group_name);
        if (!cur) return false;
        fn(*cur);
    }
    return true;
}

}  // namespace

extern "C" {

int ZEXconfig_routing_bgp_prepare_neighbor(ZEXconfig_routing_bgp_neighbor_t *prepared,
                                           const ZEXconfig_routing_bgp_neighbor_t *neighbor) {
    if (!given(__func__, __LINE__, {{prepared, "pre_neighbor"}, {neighbor, "neighbor"}})) return -1;
    memcpy(prepared, neighbor, sizeof *prepared);
    const Bgp *b = instance_of(neighbor, __func__, __LINE__);
    if (!b) return -1;
    return ZEXconfig_routing_bgp_prepare_neighbor_obj(prepared, b);
}

int ZEXconfig_routing_bgp_prepare_neighbor_listen_range(ZEXconfig_routing_bgp_neighbor_t *prepared,
                                                        const ZEXconfig_routing_bgp_listen_range_t *listen_range) {
    if (!given(__func__, __LINE__, {{prepared, "pre_neighbor"}, {listen_range, "listen_range"}})) return -1;
    const Bgp *b = instance_of(listen_range, __func__, __LINE__);
    if (!b) return -1;
    ZEXconfig_init_routing_bgp_neighbor(prepared, const_cast<Neighbors *>(&b->neighbors));
    copy_name(prepared->group_name, listen_range->group_name);
    prepared->address = listen_range->prefix.address;
    prepared->enable = listen_range->enable;
    if (ZEXconfig_routing_bgp_prepare_neighbor_obj(prepared, b) != 0)
        return log_err(__func__, "ZEXconfig_routing_bgp_prepare_neighbor_obj failed");
    // Peers of several ASes have no single remote AS.
    if (ZEXconfig_routing_bgp_listen_range_has_as_range(listen_range)) prepared->as = 0;
    return 0;
}

int ZEXconfig_routing_bgp_prepare_neighbor_obj(ZEXconfig_routing_bgp_neighbor_t *prepared,
                                               const ZEXconfig_routing_bgp_t *instance) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_prepare_neighbor_obj", __LINE__, {{prepared, "pre_neighbor"}, {instance, "bgp"}})) return -1;
        const Group *g = group_named(instance->groups, prepared->group_name);
        if (!g) {
            ZEX_LOG_ERR("<%s> BGP group '%s' does not exist", "ZEXconfig_routing_bgp_prepare_neighbor_obj", field(prepared->group_name).c_str());
            return -1;
        }
        if (!g->group_name[0]) {
            apply_group_params(*prepared, *g);
            return 0;
        }
        Group pg;
        if (ZEXconfig_routing_bgp_group_prepare(&pg, g, &instance->groups) != 0)
            return log_err("ZEXconfig_routing_bgp_prepare_neighbor_obj", "ZEXconfig_routing_bgp_group_prepare failed");
        apply_group_params(*prepared, pg);
        return 0;
    });
}

int ZEXconfig_routing_bgp_group_prepare(ZEXconfig_routing_bgp_group_t *prepared, const ZEXconfig_routing_bgp_group_t *group,
                                        const ZEXconfig_routing_bgp_groups_t *groups) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_group_prepare", __LINE__, {{prepared, "pre_group"}, {groups, "groups"}, {group, "group"}})) return -1;
        memcpy(prepared, group, sizeof *prepared);
        return up_the_chain(*group, *groups, [&](const Group &g) { apply_group_params(*prepared, g); }) ? 0 : -1;
    });
}

int ZEXconfig_routing_bgp_prepare_neighbor_af(ZEXconfig_routing_bgp_neighbor_af_t *prepared, uint32_t af_type,
                                              const ZEXconfig_routing_bgp_neighbor_t *neighbor) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_prepare_neighbor_af", __LINE__, {{prepared, "pre_neighbor_af"}, {neighbor, "neighbor"}})) return -1;
        const int i = ZEXconfig_routing_bgp_neighbor_afs_search(&neighbor->afs, af_type);
        if (i >= 0) {
            memcpy(prepared, neighbor->afs.element[i], sizeof *prepared);
        } else {
            ZEXconfig_init_routing_bgp_neighbor_af(prepared, const_cast<NeighborAfs *>(&neighbor->afs));
            prepared->af_type = af_type;
        }
        if (!neighbor->group_name[0]) return 0;
        const Bgp *b = instance_of(neighbor, "ZEXconfig_routing_bgp_prepare_neighbor_af", __LINE__);
        if (!b) return -1;
        const Group *g = group_named(b->groups, neighbor->group_name);
        if (!g) {
            ZEX_LOG_ERR("<%s> BGP group '%s' does not exist", "ZEXconfig_routing_bgp_prepare_neighbor_af", field(neighbor->group_name).c_str());
            return -1;
        }
        GroupAf pg;
        if (ZEXconfig_routing_bgp_group_af_prepare(&pg, prepared->af_type, g, &b->groups) != 0)
            return log_err("ZEXconfig_routing_bgp_prepare_neighbor_af", "ZEXconfig_routing_bgp_group_af_prepare failed");
        apply_af_params(*prepared, pg);
        return 0;
    });
}

int ZEXconfig_routing_bgp_group_af_prepare(ZEXconfig_routing_bgp_group_af_t *prepared, uint32_t af_type,
                                           const ZEXconfig_routing_bgp_group_t *group,
                                           const ZEXconfig_routing_bgp_groups_t *groups) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_group_af_prepare", __LINE__, {{prepared, "pre_group_af"}, {group, "group"}, {groups, "groups"}})) return -1;
        ZEXconfig_init_routing_bgp_group_af(prepared, const_cast<GroupAfs *>(&group->afs));
        auto take = [&](const Group &g) {
            const int i = ZEXconfig_routing_bgp_group_afs_search(&g.afs, af_type);
            if (i >= 0) apply_af_params(*prepared, *g.afs.element[i]);
        };
        take(*group);
        return up_the_chain(*group, *groups, take) ? 0 : -1;
    });
}

}  // extern "C"

void zex::bgp::explain_missing_group(void *root, const Neighbor &n, ZEXobject_error_description *err) {
    if (!n.group_name[0]) return;
    const zex::err::Snapshot kept(err);
    if (ZEXconfig_check_routing_bgp_neighbor_group_name(root, const_cast<Neighbor *>(&n), n.group_name, sizeof n.group_name,
                                                        err) == 0)
        kept.restore(err);
}

void zex::bgp::explain_missing_group(void *root, const ListenRange &r, ZEXobject_error_description *err) {
    if (!r.group_name[0]) return;
    const zex::err::Snapshot kept(err);
    // The listen range's check appends its reason: here it is the whole text.
    zex::err::clear_text(err);
    if (ZEXconfig_check_routing_bgp_listen_range_group_name(root, const_cast<ListenRange *>(&r), r.group_name,
                                                            sizeof r.group_name, err) == 0)
        kept.restore(err);
}
