// The access addresses of WireGuard peers across servers and tunnels: two
// enabled peers in one VRF may not reach the same addresses. One peer is
// tested against the others when something is switched on; the last
// validation area tests every enabled peer against those before it, and
// compares the private keys of every enabled tunnel and server.
//
// The peers are compared through an index of the address spans their access
// addresses cover: only peers whose spans meet are handed to the overlap
// test of two values, so a validation of thousands of peers stays linear.
// The index may offer more than the test confirms (a group's members of
// every unit, a range that meets another without holding it); the test
// decides, in the order the rules give.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/slot_scan.hpp"
#include "core/index_scope.hpp"
#include "ipsec_internal.hpp"
#include "lh.h"
#include "zexconfig/access.h"
#include "zexconfig/objects.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_remote_access.h"
#include "boundary.hpp"

namespace {

using Access = ZEXconfig_access_address_t;
using Server = ZEXconfig_wireguard_server_t;
using Tunnel = ZEXconfig_tunnels_wireguard_t;
using Key = ZEXconfig_wireguard_key_t;

constexpr uint32_t kOwners = ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT + ZEXCONFIG_TUNNELS_WIREGUARDS_CNT;

// An address as a sortable key: its version, then its bytes.
struct Point {
    uint32_t version = 0;
    std::array<uint8_t, 16> b{};
    bool operator<(const Point &o) const { return version != o.version ? version < o.version : b < o.b; }
    bool operator<=(const Point &o) const { return !(o < *this); }
};
Point point_of(const network_ip_address_t &a) {
    Point p;
    p.version = a.version;
    memcpy(p.b.data(), a.addr.ip6, p.b.size());
    return p;
}
struct Span {
    Point lo, hi;
};
// The whole address space: for a value whose span cannot be told.
Span everything() {
    Span s;
    s.hi.version = 0xFFFFFFFFu;
    s.hi.b.fill(0xFF);
    return s;
}

// One enabled peer in use, with what the comparisons read of it and its owner.
struct Peer {
    const void *node = nullptr;
    uint32_t kind = 0;           // ZEXCONFIG_WG_PEER_OF_SERVER or _OF_TUNNEL
    const void *owner = nullptr;
    bool owner_enabled = false;
    const char *vrf = nullptr;   // the owner's "vrf-instance" (32 bytes)
    const Access *access = nullptr;
    int number = 0;
    uint32_t order = 0;          // owner rank (servers, then tunnels, in slot order) * 128 + slot
};

std::string vrf_key(const char *field) {
    const std::string v(field, strnlen(field, 32));
    return lh_netns_is_default(v.c_str()) ? std::string() : v;
}

std::string label_of(const Peer &p) {
    char b[256];
    if (p.kind == ZEXCONFIG_WG_PEER_OF_SERVER)
        snprintf(b, sizeof b, "remote-access Wireguard '%.32s' peer %d", static_cast<const Server *>(p.owner)->name, p.number);
    else
        snprintf(b, sizeof b, "tunnel Wireguard %d peer %d",
                 static_cast<int>(zex::field_of(*static_cast<const Tunnel *>(p.owner), &Tunnel::index)) + 1, p.number);
    return b;
}

const Server *server_at(const ZEXconfig_root_t *r, uint32_t i) {
    return ZEXconfig_remote_access_of(r->security.remote_access)->wireguard_servers.element[i];
}
const Tunnel *tunnel_at(const ZEXconfig_root_t *r, uint32_t i) {
    return reinterpret_cast<const Tunnel *>(static_cast<uintptr_t>(r->tunnels.wireguards.element[i]));
}

// Visits fn(peer) for every peer in use and enabled of every server and
// tunnel in use (enabled or not), servers first, each in slot order.
template <typename Fn>
void for_each_peer(const ZEXconfig_root_t *r, Fn fn) {
    const auto peers = [&](const auto &list, uint32_t kind, const void *owner, bool enabled, const char *vrf, uint32_t rank) {
        for (uint32_t i = 0; i < ZEXCONFIG_WIREGUARD_PEERS_CNT; ++i) {
            const auto *p = list.element[i];
            if (!ZEXobject_in_use(p) || !p->enable) continue;
            fn(Peer{p, kind, owner, enabled, vrf, &p->access_addresses, zex::field_of(*p, &std::remove_cvref_t<decltype(*p)>::number),
                    rank * ZEXCONFIG_WIREGUARD_PEERS_CNT + i});
        }
    };
    for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i)
        if (const Server *s = server_at(r, i); ZEXobject_in_use(s))
            peers(s->peers, ZEXCONFIG_WG_PEER_OF_SERVER, s, s->enable != 0, s->vrf_instance, i);
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_WIREGUARDS_CNT; ++i)
        if (const Tunnel *t = tunnel_at(r, i); ZEXobject_in_use(t))
            peers(*ZEXconfig_tunnels_wireguard_peers_of_const(t), ZEXCONFIG_WG_PEER_OF_TUNNEL, t, t->enable != 0, t->vrf_instance,
                  ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT + i);
}

// The spans an access-address value covers: a network group's members of
// every unit, whatever their units.
void spans_of(const ZEXconfig_root_t *r, const Access &a, std::vector<Span> &out) {
    const auto range = [&](const network_ip_address_range_t &v) { out.push_back({point_of(v.start), point_of(v.end)}); };
    const auto prefix = [&](const network_ip_prefix_t &v) {
        network_ip_address_range_t x;
        if (network_ip_prefix_subnet_to_range(&v, &x) == 0) range(x);
        else out.push_back(everything());
    };
    switch (a.kind) {
        case ZEXconfig_access_address_prefix: prefix(zex::field_of(a.value, &decltype(a.value)::prefix)); return;
        case ZEXconfig_access_address_range: range(zex::field_of(a.value, &decltype(a.value)::range)); return;
        case ZEXconfig_access_address_group: {
            char name[ZEXCONFIG_ACCESS_ADDRESS_GROUP_SIZE + 1] = {};
            memcpy(name, a.value.group, ZEXCONFIG_ACCESS_ADDRESS_GROUP_SIZE);
            auto *root = const_cast<ZEXconfig_root_t *>(r);
            const auto *g = static_cast<const ZEXconfig_object_group_network_t *>(
                name[0] ? ZEXconfig_object_group_networks_search_network_by_name(&root->object_group.networks, name, root) : nullptr);
            if (!g) return;  // such a value overlaps nothing
            for (const auto *e : zex::core::set_slots(g->prefixes))
                if (ZEXobject_in_use(e)) prefix(zex::field_of(*e, &ZEXconfig_object_group_network_prefix_t::value));
            for (const auto *e : zex::core::set_slots(g->ipranges))
                if (ZEXobject_in_use(e)) range(zex::field_of(*e, &ZEXconfig_object_group_network_iprange_t::value));
            return;
        }
        default: return;
    }
}

// The peers of a root with the spans of their access addresses, per VRF,
// sorted by their first address.
class SpanIndex {
public:
    void build(const ZEXconfig_root_t *r) {
        for_each_peer(r, [&](const Peer &p) { add(r, p); });
        finish();
    }
    void add(const ZEXconfig_root_t *r, const Peer &p) {
        const auto at = static_cast<uint32_t>(peers_.size());
        peers_.push_back(p);
        std::vector<Span> spans;
        spans_of(r, *p.access, spans);
        auto &v = by_vrf_[vrf_key(p.vrf)];
        for (const Span &s : spans) v.entries.push_back({s, at});
    }
    void finish() {
        for (auto &[vrf, v] : by_vrf_) {
            std::sort(v.entries.begin(), v.entries.end(), [](const Entry &a, const Entry &b) { return a.span.lo < b.span.lo; });
            v.max_hi.resize(v.entries.size());
            for (size_t i = 0; i < v.entries.size(); ++i)
                v.max_hi[i] = i && v.entries[i].span.hi < v.max_hi[i - 1] ? v.max_hi[i - 1] : v.entries[i].span.hi;
        }
    }
    const std::vector<Peer> &peers() const { return peers_; }
    // The peers of the VRF some span of which meets one of `spans`, each once.
    std::vector<uint32_t> meeting(const std::string &vrf, const std::vector<Span> &spans) const {
        std::vector<uint32_t> out;
        const auto it = by_vrf_.find(vrf);
        if (it == by_vrf_.end()) return out;
        const Vrf &v = it->second;
        for (const Span &s : spans) {
            size_t end = static_cast<size_t>(
                std::upper_bound(v.entries.begin(), v.entries.end(), s.hi, [](const Point &x, const Entry &e) { return x < e.span.lo; }) -
                v.entries.begin());
            while (end > 0 && s.lo <= v.max_hi[end - 1]) {
                --end;
                if (s.lo <= v.entries[end].span.hi) out.push_back(v.entries[end].peer);
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    struct Entry {
        Span span;
        uint32_t peer;
    };
    struct Vrf {
        std::vector<Entry> entries;
        std::vector<Point> max_hi;  // the largest last address of entries[0..i]
    };
    std::vector<Peer> peers_;
    std::map<std::string, Vrf> by_vrf_;
};

// The index of the root a validation looks at, kept while it runs.
struct KeptIndex {
    const ZEXconfig_root_t *root = nullptr;
    SpanIndex index;
};
thread_local KeptIndex g_kept;
void drop_kept() { g_kept = KeptIndex{}; }
const SpanIndex *kept_index(const ZEXconfig_root_t *r) {
    if (!zex::core::read_only_scope_open()) return nullptr;
    if (g_kept.root != r) {
        drop_kept();
        zex::core::index_scope_on_close(drop_kept);
        g_kept.root = r;
        g_kept.index.build(r);
    }
    return &g_kept.index;
}

// The peer a reference names, with its owner; false (logged) when its list
// or owner is not of the reference's kind.
bool resolve(const ZEXconfig_wg_peer_ref_t &ref, Peer &out, const char *fn) {
    const bool server = ref.kind == ZEXCONFIG_WG_PEER_OF_SERVER;
    const auto *peer = static_cast<const ZEXobject_header_t *>(ref.peer);
    const auto *list = static_cast<const ZEXobject_header_t *>(peer->parent);
    const uint32_t list_type = server ? ZEXconfig_type__wireguard_server_peers : ZEXconfig_type__tunnels_wireguard_peers;
    if (!list || list->type != list_type) return zex::null_line(fn, __LINE__, "peers", false);
    const auto *owner = static_cast<const ZEXobject_header_t *>(list->parent);
    if (!owner || owner->type != (server ? ZEXconfig_type__wireguard_server : ZEXconfig_type__tunnels_wireguard))
        return zex::null_line(fn, __LINE__, server ? "server" : "tunnel", false);
    out.node = peer;
    out.kind = ref.kind;
    out.owner = owner;
    if (server) {
        const auto *s = reinterpret_cast<const Server *>(owner);
        const auto *p = static_cast<const ZEXconfig_wireguard_server_peer_t *>(ref.peer);
        out.owner_enabled = s->enable != 0;
        out.vrf = s->vrf_instance;
        out.access = &p->access_addresses;
        out.number = zex::field_of(*p, &ZEXconfig_wireguard_server_peer_t::number);
    } else {
        const auto *t = reinterpret_cast<const Tunnel *>(owner);
        const auto *p = static_cast<const ZEXconfig_tunnels_wireguard_peer_t *>(ref.peer);
        out.owner_enabled = t->enable != 0;
        out.vrf = t->vrf_instance;
        out.access = &p->access_addresses;
        out.number = zex::field_of(*p, &ZEXconfig_tunnels_wireguard_peer_t::number);
    }
    return true;
}

bool same_vrf(const Peer &a, const Peer &b) { return vrf_key(a.vrf) == vrf_key(b.vrf); }
bool overlap(const Peer &a, const Peer &b, void *root) {
    return ZEXconfig_access_addresses_are_OVERLAP(a.access, b.access, root) == 1;
}

}  // namespace

extern "C" {

int ZEXconfig_access_addresses_check_overlap_with_others_wg(const ZEXconfig_wg_peer_ref_t *ref, void *root,
                                                            ZEXobject_error_description *err, int mode) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_access_addresses_check_overlap_with_others_wg", __LINE__, {{ref, "peer"}, {ref ? ref->peer : nullptr, "peer->peer"}, {root, "root"}, {err, "err"}}))
            return -1;
        Peer self;
        if (!resolve(*ref, self, "ZEXconfig_access_addresses_check_overlap_with_others_wg")) return -1;
        if (mode == 0 && !self.owner_enabled) return 0;
        const auto *r = static_cast<const ZEXconfig_root_t *>(root);
        // The other peers that may meet this one, in the order of the rule:
        // servers, then tunnels, each in slot order.
        std::vector<Peer> others;
        if (const SpanIndex *index = kept_index(r)) {
            std::vector<Span> spans;
            spans_of(r, *self.access, spans);
            for (const uint32_t i : index->meeting(vrf_key(self.vrf), spans)) others.push_back(index->peers()[i]);
            std::sort(others.begin(), others.end(), [](const Peer &a, const Peer &b) { return a.order < b.order; });
        } else {
            for_each_peer(r, [&](const Peer &p) { others.push_back(p); });
        }
        for (const Peer &o : others) {
            if (o.node == self.node || !(o.owner_enabled || (mode == 1 && o.owner == self.owner)) || !same_vrf(self, o)) continue;
            if (!overlap(self, o, root)) continue;
            const std::string mine = label_of(self);
            if (o.kind == ZEXCONFIG_WG_PEER_OF_SERVER)
                zex::err::append(err, "check %s: access-addresses intersect with access-addresses on remote-access Wireguard '%.32s' peer %d",
                                 mine.c_str(), static_cast<const Server *>(o.owner)->name, o.number);
            else
                zex::err::append(err, "check %s: access-addresses intersect with access-addresses on tunnel Wireguard %d peer %d",
                                 mine.c_str(), static_cast<int>(zex::field_of(*static_cast<const Tunnel *>(o.owner), &Tunnel::index)) + 1,
                                 o.number);
            return -1;
        }
        return 0;
    });
}

int ZEXconfig_check_wireguard_specific(struct ZEXconfig_root *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_check_wireguard_specific", __LINE__, {{root, "root"}, {err, "err"}})) return -1;
        // The owners in the order of the rule: tunnels, then servers.
        struct Owner {
            const void *node;
            const char *private_key;
            std::string name;
        };
        std::vector<Owner> owners;
        for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_WIREGUARDS_CNT; ++i)
            if (const Tunnel *t = tunnel_at(root, i); ZEXobject_in_use(t) && t->enable)
                owners.push_back({t, t->private_key, "tunnel Wireguard " + std::to_string(zex::field_of(*t, &Tunnel::index) + 1)});
        for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i)
            if (const Server *s = server_at(root, i); ZEXobject_in_use(s) && s->enable)
                owners.push_back({s, s->private_key, "remote-access Wireguard '" + std::string(s->name, strnlen(s->name, 32)) + "'"});

        // Every enabled peer of those owners, in the order they are added, and
        // for each the first earlier one its access addresses meet.
        SpanIndex index;
        std::vector<uint32_t> first_of_owner;
        for (const Owner &o : owners) {
            first_of_owner.push_back(static_cast<uint32_t>(index.peers().size()));
            for_each_peer(root, [&](const Peer &p) {
                if (p.owner == o.node) index.add(root, p);
            });
        }
        index.finish();
        const std::vector<Peer> &peers = index.peers();
        const auto earlier_overlap = [&](uint32_t at) -> int64_t {
            std::vector<Span> spans;
            spans_of(root, *peers[at].access, spans);
            for (const uint32_t q : index.meeting(vrf_key(peers[at].vrf), spans)) {
                if (q >= at) break;
                if (overlap(peers[at], peers[q], root)) return q;
            }
            return -1;
        };

        Key keys[kOwners] = {};
        uint32_t count = 0;
        for (size_t k = 0; k < owners.size(); ++k) {
            if (ZEXconfig_wireguard_key_init(owners[k].private_key, 0, owners[k].name.c_str(), &keys[count]) != 0)
                return zex::core::log_err("ZEXconfig_check_wireguard_specific", "ZEXconfig_wireguard_key_init failed");
            ++count;
            const uint32_t end = k + 1 < owners.size() ? first_of_owner[k + 1] : static_cast<uint32_t>(peers.size());
            for (uint32_t at = first_of_owner[k]; at < end; ++at)
                if (const int64_t q = earlier_overlap(at); q >= 0)
                    return zex::err::append(err, "check %s: access-addresses intersect with access-addresses from %s",
                                            label_of(peers[at]).c_str(), label_of(peers[static_cast<size_t>(q)]).c_str()),
                           -1;
        }
        return ZEXconfig_check_wireguard_keys_intersection(keys, count, err);
    });
}

}  // extern "C"
