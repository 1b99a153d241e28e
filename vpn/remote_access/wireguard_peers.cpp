// The peers of WireGuard servers and of WireGuard tunnels: two lists of 128
// numbered peers built the same way, whose rules differ only in their texts
// and in the remote end a tunnel peer names. Each peer names its public-key
// file and the addresses it may reach; the list checks compare the peers'
// keys with each other and with the key of their owner's private key.
// Also the stand-alone address element.
//
// Key files are named, never copied: their keys are read from the folders
// under the path prefix to be tested and hashed, and never logged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hash_index.hpp"
#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "core/slot_scan.hpp"
#include "core/index_scope.hpp"
#include "core/iface_rules.hpp"
#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "error_record.hpp"
#include "network.h"
#include "ra_internal.hpp"
#include "text_out.hpp"
#include "wireguard_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/objects.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig_password.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

namespace {

namespace wg = zex::ra::wg;
using zex::iface::log_dbg;
using zex::iface::log_err;
using Sp = ZEXconfig_wireguard_server_peer_t;
using Tp = ZEXconfig_tunnels_wireguard_peer_t;
using Server = ZEXconfig_wireguard_server_t;
using Tunnel = ZEXconfig_tunnels_wireguard_t;
using Access = ZEXconfig_access_address_t;

// Slots in a list and at the same time the highest peer number, since peer n sits in slot n - 1.
constexpr uint32_t kCnt = ZEXCONFIG_WIREGUARD_PEERS_CNT;
// The number of a peer that has not been named yet. It can't clash with a real one: as a number it
// would need slot 65534, far beyond the last slot.
constexpr uint16_t kNoNumber = 0xFFFF;
// The limit itself is allowed: 10000 hosts pass, 10001 do not.
constexpr int32_t kHostsMax = 10000;

// ---- the two kinds ------------------------------------------------------------------

// The texts of a kind's rules. `who` is the label of the peer as its
// messages begin ("check ..." follows), `access_who` the one the
// access-address messages begin with.
struct Texts {
    // Format strings, filled by position. The shared checks pass the same arguments whatever the
    // kind, so both tables need the same conversions in the same order: the label first, then the
    // group name where there is one, then the limit.
    const char *range_hosts, *group_missing, *group_count, *group_empty, *not_subnet, *no_kind;
    const char *own_key;  // the peer's key is the one of the owner's private key
};

constexpr Texts kServerTexts{
    "%s: the allowed number of hosts in address-ranges of access-addresses is %d",
    "%s: object group network '%s' does not exist",
    "%s: the allowed number of entries in object group network '%s' is %d",
    "%s: object group network '%s' does not have IPv4 addresses",
    "%s: prefix is not subnet address",
    "%s: configure access-addresses first",
    "check %s 'public-key': peer cannot have the public-key generated from server's private-key",
};
// The group_count text speaks of hosts where the server's speaks of entries, though both report
// the same total from group_hosts.
constexpr Texts kTunnelTexts{
    "%s: the allowed number of hosts in address-ranges of access-addresses is %d",
    "%s: object group network '%s' does not exist",
    "%s: the allowed number of hosts in address-ranges of object group network '%s' is %d",
    "%s: object group network '%s' does not have IPv4 addresses",
    "%s: prefix is not subnet address",
    "%s: configure access-addresses first",
    "check %s 'public-key': peer cannot have the public-key generated from tunnel's private key",
};

// What the templates below need to know about server peers: types, type numbers, names for log
// lines, texts and entry points. TunnelKind offers the same member names, so a member that a
// template starts to use must be added to both.
struct ServerKind {
    using Peer = Sp;
    using List = ZEXconfig_wireguard_server_peers_t;
    using Owner = Server;
    static constexpr uint32_t kListType = ZEXconfig_type__wireguard_server_peers, kPeerType = ZEXconfig_type__wireguard_server_peer,
                              kOwnerType = ZEXconfig_type__wireguard_server;
    // Names for the log line of a missing list or owner. They differ by check: kOwnerArg serves
    // the access-address check, kKeyOwnerArg the public-key check and kListOwnerArg the list
    // check.
    static constexpr const char *kListArg = "peers", *kOwnerArg = "server", *kKeyOwnerArg = "ra_wireguard",
                                *kListOwnerArg = "wireguard_server";
    static constexpr const Texts &texts = kServerTexts;
    // A server without an enabled peer fails its list check; a tunnel may have none.
    static constexpr bool kNeedsPeer = true;
    static constexpr uint32_t kRefKind = ZEXCONFIG_WG_PEER_OF_SERVER;
    // The entry points that the list's declaration and bodies name.
    static constexpr const char *kListBuild = "wireguard_server_peers_ref_init";
    // References to the exported functions rather than to the templates, so that the list
    // declaration and the shared bodies go through the same entry points as outside callers.
    static constexpr auto list_ref = ZEXconfig_wireguard_server_peers_reflection_init;
    static constexpr auto list_init = ZEXconfig_init_wireguard_server_peers;
    static constexpr auto list_search = ZEXconfig_wireguard_server_peers_search;
    static constexpr auto list_create = ZEXconfig_wireguard_server_peers_create;
    static constexpr auto list_alloc = ZEXconfig_wireguard_server_peers_alloc;
    static constexpr auto list_clear = ZEXconfig_wireguard_server_peers_clear;
    static constexpr auto peer_ref = ZEXconfig_wireguard_server_peer_reflection_init;
    static constexpr auto peer_init = ZEXconfig_init_wireguard_server_peer;
    static constexpr auto peer_name_get = ZEXconfig_wireguard_server_peer_name_get;
    static constexpr auto peer_name_set = ZEXconfig_wireguard_server_peer_name_set;
    static constexpr auto peer_default_get = ZEXconfig_wireguard_server_peer_default_get;
    static constexpr auto peer_default = ZEXconfig_wireguard_server_peer_default;
    static constexpr auto peer_check = ZEXconfig_check_wireguard_server_peer;
    static List *list_of(Owner *o) { return &o->peers; }
    // "remote-access Wireguard 'S' peer N": the peer's label.
    static std::string label(const Owner *o, int n) {
        // Built without printf: a validation labels every enabled peer.
        return "remote-access Wireguard '" + wg::text(o->name) + "' peer " + std::to_string(n);
    }
    // The label with "check " in front. Texts that already begin with "check %s" must be given
    // label instead, or the word would appear twice.
    static std::string who(const Owner *o, int n) { return "check " + label(o, n); }
    static std::string access_who(const Owner *o, int n) { return who(o, n); }
    // Where another peer of the same owner is, for the duplicate key file.
    static std::string other_place(const Owner *o) { return "remote-access wireguard " + wg::text(o->name); }
    // The name of the owner's private-key file, not the key. The list check derives the owner's
    // public key from it.
    static const char *private_key(const Owner *o) { return o->private_key; }
};

// The tunnel side of the traits. Compared with ServerKind it names an owner by number instead of
// by name, quotes the peer number in access-address messages and accepts a list without enabled
// peers.
struct TunnelKind {
    using Peer = Tp;
    using List = ZEXconfig_tunnels_wireguard_peers_t;
    using Owner = Tunnel;
    static constexpr uint32_t kListType = ZEXconfig_type__tunnels_wireguard_peers, kPeerType = ZEXconfig_type__tunnels_wireguard_peer,
                              kOwnerType = ZEXconfig_type__tunnels_wireguard;
    static constexpr const char *kListArg = "peers", *kOwnerArg = "tunnel", *kKeyOwnerArg = "tun_wireguard",
                                *kListOwnerArg = "wireguard_tunnel";
    static constexpr const Texts &texts = kTunnelTexts;
    static constexpr bool kNeedsPeer = false;
    static constexpr uint32_t kRefKind = ZEXCONFIG_WG_PEER_OF_TUNNEL;
    static constexpr const char *kListBuild = "tunnels_wireguard_peers_ref_init";
    static constexpr auto list_ref = ZEXconfig_tunnels_wireguard_peers_reflection_init;
    static constexpr auto list_init = ZEXconfig_init_tunnels_wireguard_peers;
    static constexpr auto list_search = ZEXconfig_tunnels_wireguard_peers_search;
    static constexpr auto list_create = ZEXconfig_tunnels_wireguard_peers_create;
    static constexpr auto list_alloc = ZEXconfig_tunnels_wireguard_peers_alloc;
    static constexpr auto list_clear = ZEXconfig_tunnels_wireguard_peers_clear;
    static constexpr auto peer_ref = ZEXconfig_tunnels_wireguard_peer_reflection_init;
    static constexpr auto peer_init = ZEXconfig_init_tunnels_wireguard_peer;
    static constexpr auto peer_name_get = ZEXconfig_tunnels_wireguard_peer_name_get;
    static constexpr auto peer_name_set = ZEXconfig_tunnels_wireguard_peer_name_set;
    static constexpr auto peer_default_get = ZEXconfig_tunnels_wireguard_peer_default_get;
    static constexpr auto peer_default = ZEXconfig_tunnels_wireguard_peer_default;
    static constexpr auto peer_check = ZEXconfig_check_tunnels_wireguard_peer;
    static List *list_of(Owner *o) { return ZEXconfig_tunnels_wireguard_peers_of(o); }
    // The record counts tunnels from 0 while messages count from 1: index 0 is shown as tunnel 1.
    static int number(const Owner *o) { return static_cast<int>(zex::field_of(*o, &Owner::index)) + 1; }
    static std::string label(const Owner *o, int n) {
        return "tunnel Wireguard " + std::to_string(number(o)) + " peer " + std::to_string(n);
    }
    static std::string who(const Owner *o, int n) { return "check " + label(o, n); }
    // The access-address messages of tunnel peers quote the peer's number.
    static std::string access_who(const Owner *o, int n) {
        // Large enough for two ints of any value: 23 characters of text, 11 for the first number,
        // 7 for the middle part, 11 for the second number, the closing quote and the terminator
        // make 54.
        char b[64];
        snprintf(b, sizeof b, "check tunnel Wireguard %d peer '%d'", number(o), n);
        return b;
    }
    static std::string other_place(const Owner *o) { return "tunnel wireguard " + std::to_string(number(o)); }
    static const char *private_key(const Owner *o) { return o->private_key; }
};

template <typename K>
typename K::List *list_above(const typename K::Peer *p) {
    // Looks at the type before casting, and says nothing when it does not fit; owner_of does the
    // logging.
    auto *l = static_cast<ZEXobject_header_t *>(p->hdr.parent);
    return l && l->type == K::kListType ? reinterpret_cast<typename K::List *>(l) : nullptr;
}
// The owner of a peer, or null after the PTR_IS_NULL line naming the list or
// the owner that is missing (args: the list's name, the owner's).
template <typename K>
typename K::Owner *owner_of(const typename K::Peer *p, const char *fn, int line, const char *list_arg, const char *owner_arg) {
    // Walks two links up, from the peer to its list and from the list to the owner. Each link is
    // checked by type, so a detached peer, or one below a node of another kind, gives null instead
    // of a wrongly cast record.
    typename K::List *l = list_above<K>(p);
    if (!zex::given(fn, line, {{l, list_arg}})) return nullptr;
    auto *o = static_cast<ZEXobject_header_t *>(l->hdr.parent);
    if (o && o->type != K::kOwnerType) o = nullptr;  // a parent of another type is no owner
    if (!zex::given(fn, line, {{o, owner_arg}})) return nullptr;
    return reinterpret_cast<typename K::Owner *>(o);
}

// Reads both kinds of peer through the server peer's type, which requires the number to lie at the
// same offset in the two structs.
int number_of(const void *p) { return zex::field_of(*static_cast<const Sp *>(p), &Sp::number); }

// ---- the numbered lists --------------------------------------------------------------

// A peer's number read from its key: the scan's result, 1 when it gave one.
int peer_number(const char *name, uint16_t &n) { return zex::core::KeyScan(name).num(n).result(); }

// The slot of a peer number (the number less one), or -1 logged for a number
// the list has no slot of. The create and the name set both ask it, so that
// the list takes no name its create would refuse.
int slot_in_range(uint16_t n, const char *fn) {
    // The subtraction stays in 16 bits, so number 0 becomes slot 65535 and falls to the same upper
    // bound as numbers that are too big. Number 1 gives slot 0, 128 gives 127, and 129 gives 128,
    // which is refused.
    const auto slot = static_cast<uint16_t>(n - 1);
    if (slot >= kCnt) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, slot, kCnt - 1), -1;
    return slot;
}

// The slot of a peer number's text, or -1 (logged when the number is out of range).
int slot_of(const char *name, const char *fn) {
    uint16_t n = 0;
    // A null name or a text that is not a number is refused without a log line; such input can
    // come from an ordinary lookup.
    if (!name || peer_number(name, n) != 1) return -1;
    return slot_in_range(n, fn);
}

template <typename K>
void init_list(void *o, void *parent, const char *fn) {
    // The slots are then set to null without being read, because the memory may hold anything
    // before its first init.
    if (!zex::init_header(o, parent, K::kListType, K::list_ref, fn, __LINE__)) return;
    memset(static_cast<typename K::List *>(o)->element, 0, sizeof static_cast<typename K::List *>(o)->element);
}

template <typename K>
int alloc(void *o, const char *name, const char *fn) {
    // Despite the name nothing is allocated or reserved. The result is the slot where the peer
    // could be created, or -1 when the number is bad or the slot's peer is in use.
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
    const int slot = slot_of(name, fn);
    if (slot < 0) return -1;
    const auto *p = static_cast<typename K::List *>(o)->element[slot];
    return ZEXobject_in_use(p) ? -1 : slot;
}

template <typename K>
int search(void *o, const char *name, const char *fn) {
    // The counterpart of alloc: for a number within range exactly one of the two returns the slot.
    // Since the number gives the slot directly, no scan is needed.
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
    const int slot = slot_of(name, fn);
    if (slot < 0) return -1;
    const auto *p = static_cast<typename K::List *>(o)->element[slot];
    return ZEXobject_in_use(p) ? slot : -1;
}

template <typename K>
int create(void *o, const char *name, const char *fn) {
    // Going through alloc means that a peer in use is never replaced; asking for its number again
    // returns -1.
    const int slot = alloc<K>(o, name, fn);
    if (slot < 0) return -1;
    auto *l = static_cast<typename K::List *>(o);
    // The slot may still hold a record that is not in use. It is released and the slot set to null
    // before the allocation, so that a failed allocation leaves an empty slot and not a pointer to
    // freed memory.
    free(l->element[slot]);
    l->element[slot] = nullptr;
    // The list owns the record and gives it back with free, here and in clear, so the allocator
    // used must match free.
    auto *p = static_cast<typename K::Peer *>(ZEXobject_element_zalloc(sizeof(typename K::Peer)));
    if (!zex::given(fn, __LINE__, {{p, "peers->element[idx]"}})) return log_err("<%s> can't malloc memory", fn);
    l->element[slot] = p;
    // The list becomes the peer's parent, which owner_of later depends on. The init also sets the
    // number to kNoNumber and create does not change that; name_set writes the real one.
    K::peer_init(p, l);
    ZEXobject_set_in_use(p, 1);
    return slot;
}

// idx is a slot and not a peer number: peer 5 is cleared with idx 4. It indexes the array
// directly, so the caller must keep it below kCnt. An empty slot is an error, and after success
// pointers to the peer are dead.
template <typename K>
int clear(void *o, uint32_t idx, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
    auto *l = static_cast<typename K::List *>(o);
    if (!zex::given(fn, __LINE__, {{static_cast<const void *>(l->element[idx]), "peers->element[idx]"}})) return -1;
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

template <typename K>
int names(void *o, char **buff, uint32_t *size, uint32_t *curr, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
    // Numbers come out in slot order. A failed append ends the walk with -1, and the names added
    // before it stay in the buffer.
    for (const auto *p : zex::core::set_slots(*static_cast<typename K::List *>(o))) {
        if (!ZEXobject_in_use(p)) continue;
        // Five digits at most for a 16-bit value, plus the terminator.
        char n[8];
        snprintf(n, sizeof n, "%hu", static_cast<unsigned short>(number_of(p)));
        if (ZEXconfig_buffer_add(buff, size, curr, n) != 0) return -1;
    }
    return 0;
}

template <typename K>
int reset_list(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
    auto *l = static_cast<typename K::List *>(o);
    // A node of another type is refused before its slots are touched, as the cast above proves
    // nothing about it.
    if (l->hdr.type != K::kListType) return -1;
    for (auto *p : zex::core::set_slots(*l))
        if (ZEXobject_in_use(p) && K::peer_default(p, root, err, 2) != 0) return -1;
    zex::iface::reinit(l, K::list_init);
    return 0;
}

// Every peer passes the filter.
int filter_init(void *filter, const char *fn) {
    if (!zex::given(fn, __LINE__, {{filter, "filter"}})) return -1;
    *static_cast<uint8_t *>(filter) = 1;
    return 0;
}

// ---- peer nodes ----------------------------------------------------------------------

template <typename K>
void init_peer(void *o, void *parent, const char *fn) {
    if (!zex::iface::init_element(o, parent, K::kPeerType, K::peer_ref, fn, __LINE__)) return;
    auto *p = static_cast<typename K::Peer *>(o);
    // A new peer starts disabled, and the checks pass over disabled peers, so it can be filled in
    // step by step before its rules apply.
    p->enable = 0;
    // Marks the peer as not yet numbered until name_set stores a number from 1 to 128.
    p->number = kNoNumber;
    p->description[0] = 0;
    ZEXconfig_init_password(&p->preshared_key);
    p->public_key[0] = 0;
    ZEXconfig_access_address_init(&p->access_addresses);
}

template <typename K>
const char *name_get(const void *o, const char *fn) {
    // One buffer for each kind, reused by the next call for that kind from any thread. A caller
    // that keeps the text must copy it.
    static char buf[32];
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return nullptr;
    zex::TextOut(buf, sizeof buf).signed_num(number_of(o)).done();
    return buf;
}

template <typename K>
int name_set(void *o, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    uint16_t n = 0;
    // Exactly one number is expected, so a result other than 1 is logged and refused. The range
    // test comes before the store: "129" leaves the old number in place. The peer is not moved, so
    // the name has to fit the slot it stands in.
    const int rc = peer_number(name, n);
    if (rc != 1) return ZEXlog_is_ne(fn, __LINE__, "rc", rc, 1), -1;
    if (slot_in_range(n, fn) < 0) return -1;
    static_cast<typename K::Peer *>(o)->number = n;
    return 0;
}

template <typename K>
int reset_peer(void *o, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
    if (static_cast<ZEXobject_header_t *>(o)->type != K::kPeerType) return -1;
    zex::iface::reinit(o, K::peer_init);
    return 0;
}

// The default peer of a kind, made once.
template <typename K>
void *default_of() {
    // A local static is initialised once, even when several threads arrive together. Callers share
    // the one record and should treat it as read-only.
    static typename K::Peer *rec = zex::og::default_record<typename K::Peer>(K::peer_init);
    return rec;
}

// ---- the rules -----------------------------------------------------------------------

// The IPv4 hosts of a network group: each IPv4 prefix counts one, each
// IPv4 range its usable hosts, over every unit's members. Kept for a
// validation run, which reads each group once whatever the number of peers
// that name it.
thread_local zex::HashIndex<const void *, int64_t> g_group_hosts;
// Runs when the read-only scope closes. The table is keyed by group address, and its counts mean
// nothing once groups can be edited or freed.
void drop_group_hosts() { g_group_hosts.clear(); }

int64_t group_hosts(const ZEXconfig_object_group_network_t *g) {
    // Counts are kept just while a read-only scope is open, since the groups can't change under
    // it. Outside one, each call counts afresh.
    const bool keep = zex::core::read_only_scope_open();
    if (keep)
        if (const auto it = g_group_hosts.find(g); it != g_group_hosts.end()) return it->second;
    // Worked example: two IPv4 prefixes and one IPv4 range of 50 usable hosts give 1 + 1 + 50 =
    // 52. IPv6 members add nothing, so a group made of them alone counts 0. The sum is 64 bits
    // wide, which leaves room for many large ranges.
    int64_t n = 0;
    for (const auto *e : zex::core::set_slots(g->prefixes))
        if (ZEXobject_in_use(e) && network_ip_address_is_ip4(&e->value.address)) ++n;
    for (const auto *e : zex::core::set_slots(g->ipranges))
        if (ZEXobject_in_use(e) && network_ip_address_range_is_ip4(&e->value))
            n += network_ip_address_range_usable_hosts_count(&e->value);
    if (keep) {
        // The cleanup is registered before the count is stored, so that no entry can be left
        // behind without it.
        zex::core::index_scope_on_close(drop_group_hosts);
        g_group_hosts[g] = n;
    }
    return n;
}

// Takes the new value through ptr and not from the peer, so a value can be judged before it is
// stored. enable_and_commit uses the same function for the stored value by passing the peer's own
// field.
template <typename K>
int check_access(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    auto *p = static_cast<typename K::Peer *>(o);
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        // A positive result from the prologue means there is nothing left to check and counts as a
        // pass; a negative one is a failure; zero goes on to the rules.
        if (const int r = zex::iface::check_prologue(fn, root, p, ptr, size, err)) return r > 0 ? 0 : -1;
        const typename K::Owner *owner = owner_of<K>(p, fn, __LINE__, K::kListArg, K::kOwnerArg);
        if (!owner) return -1;
        const std::string who = K::access_who(owner, number_of(p));
        const Texts &t = K::texts;
        Access a;
        // The value is copied into a zeroed local, at most the size of the struct. A shorter value
        // leaves zeros in the rest, a longer one is cut, and the later reads are aligned whatever
        // ptr was.
        memset(&a, 0, sizeof a);
        memcpy(&a, ptr, size < sizeof a ? size : sizeof a);
        switch (a.kind) {
            case ZEXconfig_access_address_range:
                if (network_ip_address_range_usable_hosts_count(&a.value.range) <= kHostsMax) return 0;
                return zex::err::append(err, t.range_hosts, who.c_str(), static_cast<int>(kHostsMax)), -1;
            case ZEXconfig_access_address_group: {
                // The name may fill the field without a terminator, hence the bounded read before
                // it is used as a C string.
                const std::string name = wg::text(a.value.group, ZEXCONFIG_ACCESS_ADDRESS_GROUP_SIZE);
                auto &groups = as_root(root)->object_group.networks;
                // The group is looked up in the root under check, so a group missing from that
                // root is reported even if another configuration has it.
                const int i = ZEXobject_SORTED_LIST_search_element_idx(&groups, name.c_str(), root);
                if (i < 0) return zex::err::append(err, t.group_missing, who.c_str(), name.c_str()), -1;
                // Two limits apply to the count: more than 10000 is too many and 0 means that no
                // IPv4 member was found. A group of 10000 passes.
                const int64_t hosts = group_hosts(groups.element[i]);
                if (hosts > kHostsMax) return zex::err::append(err, t.group_count, who.c_str(), name.c_str(), static_cast<int>(kHostsMax)), -1;
                if (hosts == 0) return zex::err::append(err, t.group_empty, who.c_str(), name.c_str()), -1;
                return 0;
            }
            case ZEXconfig_access_address_prefix:
                // A network: a valid prefix without host bits.
                if (network_ip_prefix_route_is_valid(&a.value.prefix) && network_ip_prefix_route_is_subnet(&a.value.prefix)) return 0;
                return zex::err::append(err, t.not_subnet, who.c_str()), -1;
            // Any kind other than the three above counts as not configured, which keeps a peer
            // from being enabled without access addresses.
            default: return zex::err::append(err, t.no_kind, who.c_str()), -1;
        }
    });
}

// The enabled peers of each list by the key file they name, in slot order,
// kept for a validation run: each peer's key file is compared with those of
// the other peers of its list.
template <typename K>
using PeersByKey = zex::HashIndex<std::string, std::vector<const typename K::Peer *>>;
// The outer key is the list, the inner one the key file's name. Being a local of a template, the
// table exists once for each kind and thread, so server and tunnel peers do not mix.
template <typename K>
zex::HashIndex<const void *, PeersByKey<K>> &kept_peers_by_key() {
    thread_local zex::HashIndex<const void *, PeersByKey<K>> kept;
    return kept;
}
template <typename K>
void drop_peers_by_key() {
    kept_peers_by_key<K>().clear();
}

template <typename K>
const PeersByKey<K> *peers_by_key(typename K::List *l) {
    // Null tells the caller that no index may be kept now and that it must scan the list itself.
    if (!zex::core::read_only_scope_open()) return nullptr;
    // Finds or adds the list's entry in one step, and fills it just when it was added. A list
    // without enabled peers keeps an empty index and is not walked again.
    auto [it, fresh] = kept_peers_by_key<K>().try_emplace(l);
    if (fresh) {
        // Registered before the walk, so that the peer pointers are dropped at the end of the
        // scope, before the list can change.
        zex::core::index_scope_on_close(drop_peers_by_key<K>);
        for (const auto *o : zex::core::set_slots(*l))
            if (ZEXobject_in_use(o) && o->enable) it->second[wg::text(o->public_key)].push_back(o);
    }
    // Points into the kept table; peer_with_key uses it at once and does not store it.
    return &it->second;
}

// The first enabled peer of the list other than p, and numbered otherwise,
// whose key file is `file`, or null.
template <typename K>
const typename K::Peer *peer_with_key(typename K::List *l, const typename K::Peer *p, int n, const std::string &file) {
    // Comparing addresses leaves out p itself. Comparing numbers also leaves out the list's record
    // of the same peer when p is a separate copy of it, which would otherwise be reported as a
    // duplicate of itself.
    auto same = [&](const typename K::Peer *o) {
        return o && o != p && ZEXobject_in_use(o) && o->enable && number_of(o) != n && wg::same_text(o->public_key, file.c_str());
    };
    if (const PeersByKey<K> *index = peers_by_key<K>(l)) {
        // The index includes p, so finding the file there proves no duplicate. Each candidate
        // still has to pass the same test as in the plain scan, which keeps both ways to one
        // answer.
        const auto it = index->find(file);
        if (it == index->end()) return nullptr;
        for (const auto *o : it->second)
            if (same(o)) return o;
        return nullptr;
    }
    // Without an index the slots are walked in order, so the same first match is found as through
    // the index.
    for (const auto *o : zex::core::set_slots(*l))
        if (same(o)) return o;
    return nullptr;
}

// The public key files that passed the file tests of a peer (the file is
// there, a valid public key, holding one key in its text form) in the
// validation that runs: a validation tests each peer's file from several
// checks, and the peers of many servers name the same few files, while
// nothing writes the files meanwhile. Only a pass is kept, so that a file
// that fails is tested and reported as before; the record goes with the
// validation, so that the next one reads the files again.
thread_local zex::HashIndex<std::string> g_passed_key_files;
// Called at the end of the scope; after it a changed key file is noticed again.
void drop_passed_key_files() { g_passed_key_files.clear(); }
// The record is keyed by file name alone and shared by both kinds, so a file that passed for a
// server peer is not read again for a tunnel peer on the same thread. Outside a scope the answer
// is false and the file is tested.
bool key_file_passed(const std::string &file) {
    return zex::core::read_only_scope_open() && g_passed_key_files.count(file) != 0;
}
void key_file_passes(const std::string &file) {
    // Outside a scope nothing is remembered, because nothing would clear it.
    if (!zex::core::read_only_scope_open()) return;
    zex::core::index_scope_on_close(drop_passed_key_files);
    g_passed_key_files.insert(file);
}

// Two questions are asked in turn: is the file a usable public key, which is the same for any peer
// and can be remembered, and does another peer of this list name it, which depends on the list and
// is asked each time.
template <typename K>
int check_public_key(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    auto *p = static_cast<typename K::Peer *>(o);
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        if (!zex::given(fn, __LINE__, {{root, "root"}, {p, "o"}, {err, "err"}})) return -1;
        // No value and size 0 means there is nothing to check, which passes. No value with a size
        // is a caller's error: it is logged and gives -1.
        if (!ptr) return size && !zex::given(fn, __LINE__, {{ptr, "ptr"}}) ? -1 : 0;
        const std::string file = wg::text(static_cast<const char *>(ptr), size);
        // Read once and used for both file tests, so they are skipped or run together.
        const bool passed = key_file_passed(file);
        if (!passed && ZEXconfig_crypto_check_existence(root, p, ptr, size, ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY, err) == -1)
            return -1;
        // The owner is needed for the messages and for the list of other peers. It comes after the
        // existence test, so a missing file is reported first.
        typename K::Owner *owner = owner_of<K>(p, fn, __LINE__, K::kListArg, K::kKeyOwnerArg);
        if (!owner) return -1;
        const int n = number_of(p);
        if (!passed) {
            // The file exists by now; this reads it to see that it holds one key in text form.
            if (!wg::key_file_valid(file.c_str(), ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY, fn))
                return zex::err::append(err, "%s 'public-key': %s is invalid", K::who(owner, n).c_str(), file.c_str()), -1;
            // Recorded before the duplicate test, since a name used twice says nothing bad about
            // the file itself.
            key_file_passes(file);
        }
        // Compares file names, not keys. Two differently named files with the same key pass here
        // and are left to the key comparison in check_list.
        if (const auto *o = peer_with_key<K>(K::list_of(owner), p, n, file))
            return zex::err::append(err, "%s 'public-key': file %s is used in %s peer %d", K::who(owner, n).c_str(), file.c_str(),
                                    K::other_place(owner).c_str(), number_of(o)),
                   -1;
        return 0;
    });
}

// The rules that must hold before a server peer may be enabled, and again at commit. The templates
// call enable_and_commit by overload, so the peer's type picks this body or the tunnel one below.
int enable_and_commit(void *root, Sp *p, ZEXobject_error_description *err) {
    // Log lines carry this name in place of the short internal one.
    static constexpr const char *kFn = "ZEXconfig_wireguard_server_peer_enable_and_commit_checks";
    const Server *owner = owner_of<ServerKind>(p, kFn, __LINE__, "peers", "server");
    if (!owner) return -1;
    // Tested ahead of the file checks so that the user is told to set a key file and not that a
    // file with no name is missing.
    if (!p->public_key[0])
        return zex::err::append(err, "%s: configure public-key first", ServerKind::who(owner, number_of(p)).c_str()), -1;
    if (ZEXconfig_check_wireguard_server_peer_public_key(root, p, p->public_key, sizeof p->public_key, err) != 0) return -1;
    // Runs last; its message for an unset kind is what asks for access addresses.
    return ZEXconfig_check_wireguard_server_peer_access_addresses(root, p, &p->access_addresses, sizeof p->access_addresses, err);
}

// A tunnel peer also needs a remote end. The order decides which message the user sees first:
// remote port, public key, key file, remote address, then access addresses.
int enable_and_commit(void *root, Tp *p, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_wireguard_peer_enable_and_commit_checks";
    const Tunnel *owner = owner_of<TunnelKind>(p, kFn, __LINE__, "peers", "tun_wireguard");
    if (!owner) return -1;
    const std::string who = TunnelKind::who(owner, number_of(p));
    // 0 is the declared default of the port and so stands for not configured.
    if (zex::field_of(*p, &Tp::remote_port) == 0) return zex::err::append(err, "%s: configure remote port first", who.c_str()), -1;
    if (!p->public_key[0]) return zex::err::append(err, "%s: configure public-key first", who.c_str()), -1;
    if (ZEXconfig_check_tunnels_wireguard_peer_public_key(root, p, p->public_key, sizeof p->public_key, err) != 0) return -1;
    // Tested here for being set at all. The address kinds that can't be a remote end are refused
    // by the attribute's own check further down.
    const network_ip_address_t remote = zex::field_of(*p, &Tp::remote_address);
    if (!network_ip_address_is_valid(&remote))
        return zex::err::append(err, "%s: configure remote address first", who.c_str()), -1;
    return ZEXconfig_check_tunnels_wireguard_peer_access_addresses(root, p, &p->access_addresses, sizeof p->access_addresses, err);
}

// Enabling a peer applies its own rules and then compares its access addresses with those of other
// WireGuard peers. That comparison is the part check_peer leaves out.
template <typename K>
int check_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    auto *p = static_cast<typename K::Peer *>(o);
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        if (const int r = zex::iface::check_prologue(fn, root, p, ptr, size, err)) return r > 0 ? 0 : -1;
        if (enable_and_commit(root, p, err) != 0) return -1;
        // Carries the kind next to the peer, so that the overlap check can tell server and tunnel
        // peers apart.
        const ZEXconfig_wg_peer_ref_t ref{K::kRefKind, p};
        return ZEXconfig_access_addresses_check_overlap_with_others_wg(&ref, root, err, 0) != 0 ? -1 : 0;
    });
}

template <typename K>
int check_peer(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const char *fn) {
    auto *p = static_cast<typename K::Peer *>(o);
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
        // Peers that are disabled or not in use pass with whatever they hold, so an unfinished
        // peer does not block a commit.
        if (!ZEXobject_in_use(p) || p->enable != 1) return 0;
        // The rules look at the candidate configuration, the one about to be committed, so groups
        // added in the same change are found.
        return enable_and_commit(&cfgs->candidate, p, err);
    });
}

// Every enabled peer's rules, then their keys: none may be the key of the
// owner's private key, none may be another's; a server needs one enabled peer.
template <typename K>
int check_list(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
        auto *l = static_cast<typename K::List *>(o);
        auto *ob = static_cast<ZEXobject_header_t *>(l->hdr.parent);
        // A parent of another type is turned into null first, so it is logged and refused like a
        // missing one.
        if (!zex::given(fn, __LINE__, {{ob && ob->type == K::kOwnerType ? ob : nullptr, K::kListOwnerArg}})) return -1;
        const auto *owner = reinterpret_cast<const typename K::Owner *>(ob);
        ZEXconfig_wireguard_key_t own{};
        // Worked out before the loop because each peer is compared with it. A private key that
        // yields no public key therefore fails the check even when the list has no peers.
        if (ZEXconfig_wireguard_generate_public_key_from_private(K::private_key(owner), &own) != 0) return -1;
        // One place for each slot. At most one key is added per slot visited, so count can't pass
        // the end.
        ZEXconfig_wireguard_key_t keys[kCnt];
        uint32_t count = 0;
        for (auto *p : zex::core::set_slots(*l)) {
            if (!ZEXobject_in_use(p) || !p->enable) continue;
            // The peer's rules run first, so its key file has been tested by the time the key is
            // loaded from it below.
            if (K::peer_check(cfgs, p, err) != 0) return -1;
            const std::string label = K::label(owner, number_of(p));
            // Ends the check for a label of 255 characters or more, before it is handed to the key
            // record.
            if (label.size() > 254) return zex::null_line(fn, __LINE__, "end", -1);
            // Keys are packed from the front without gaps: with peers 3 and 8 enabled, they go to
            // places 0 and 1 and count ends at 2. The comparison after the loop relies on that.
            ZEXconfig_wireguard_key_t &k = keys[count++];
            memset(&k, 0, sizeof k);
            if (ZEXconfig_wireguard_key_init(p->public_key, 1, label.c_str(), &k) != 0) return -1;
            // Compares hashes, so the keys themselves are not handled here. The text already
            // begins with "check", which is why it takes the label.
            if (k.hash == own.hash) return zex::err::append(err, K::texts.own_key, label.c_str()), -1;
        }
        if (count == 0) {
            // Tunnels leave here. The cast to a server below must compile for both kinds but is
            // reached by servers alone.
            if (!K::kNeedsPeer) return 0;
            return zex::err::append(err, "check remote-access wireguard %s: there is no active peers",
                                    wg::text(reinterpret_cast<const Server *>(owner)->name).c_str()),
                   -1;
        }
        // Compares the collected keys with each other by content, which catches one key stored
        // under two file names. The labels given to the keys above let the message name the peers.
        return ZEXconfig_check_wireguard_keys_intersection(keys, count, err);
    });
}

// ---- declarations ------------------------------------------------------------------

// The peer list of a kind: 128 pointer slots with the numbered list's callbacks.
template <typename K>
constexpr zex::NodeDecl peers_decl =
    zex::list(K::kListBuild, ZEXobject_kind_plist, kCnt,
              zex::ElementDecl{sizeof(typename K::Peer), K::peer_ref, K::peer_name_get, K::peer_name_set, K::peer_default_get},
              zex::Callbacks{.search = K::list_search, .create = K::list_create, .alloc = K::list_alloc, .clear = K::list_clear});

// The peer's number is missing on purpose from the attributes: it is the key of the list and is
// read and written through the name callbacks. Attributes with a check have it called on a new
// value; preshared-key and description declare none.
constexpr zex::AttrDecl kServerPeerAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Sp, enable), "enable").with_check(ZEXconfig_check_wireguard_server_peer_enable),
    zex::attr(ZEXOBJ_T_ACCESS_ADDRESSES, ZEX_FIELD(Sp, access_addresses), "access-addresses")
        .with_check(ZEXconfig_check_wireguard_server_peer_access_addresses),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Sp, preshared_key), "preshared-key"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Sp, public_key), "public-key").with_check(ZEXconfig_check_wireguard_server_peer_public_key),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Sp, description), "description"),
};
constexpr zex::NodeDecl kServerPeerDecl = zex::map("wireguard_server_peer_ref_init", kServerPeerAttrs, {});

// The server peer's attributes plus the remote end and keepalive. Port and keepalive default to 0,
// and enable_and_commit refuses port 0, so a tunnel peer has to be given a port before it can be
// enabled.
constexpr zex::AttrDecl kTunnelPeerAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Tp, enable), "enable").with_check(ZEXconfig_check_tunnels_wireguard_peer_enable),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Tp, remote_address), "remote_address")
        .with_check(ZEXconfig_check_tunnels_wireguard_peer_remote_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Tp, remote_port), "remote_port").dflt(0),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Tp, keepalive), "keepalive").dflt(0),
    zex::attr(ZEXOBJ_T_ACCESS_ADDRESSES, ZEX_FIELD(Tp, access_addresses), "access-addresses")
        .with_check(ZEXconfig_check_tunnels_wireguard_peer_access_addresses),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Tp, preshared_key), "preshared-key"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Tp, public_key), "public-key").with_check(ZEXconfig_check_tunnels_wireguard_peer_public_key),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Tp, description), "description"),
};
constexpr zex::NodeDecl kTunnelPeerDecl = zex::map("tunnels_wireguard_peer_ref_init", kTunnelPeerAttrs, {});

using Addr = ZEXconfig_wireguard_address_t;
// A function and not a plain initialiser, because the byte-order callback is set on the
// declaration after leaf has built it. Being constexpr, it still runs at compile time.
constexpr zex::NodeDecl address_decl() {
    zex::NodeDecl d = zex::leaf("wireguard_address_ref_init", {});
    d.cb.byte_order = ZEXconfig_wireguard_address_bswap;
    return d;
}
constexpr zex::NodeDecl kAddressDecl = address_decl();

}  // namespace

namespace zex::ra::wg {

bool key_file_valid(const char *file, uint32_t kind, const char *fn) {
    char path[4096];
    // The name and kind could not be turned into a path of up to 4096 bytes. The line is logged
    // under the caller's name and the file counts as invalid.
    if (ZEXconfig_crypto_file_path(file, kind, path, sizeof path) != 0) return zex::null_line(fn, __LINE__, "end", false);
    return ZEXconfig_wireguard_key_validate_in_file(path) == 0;
}

}  // namespace zex::ra::wg

extern "C" {

ZEX_REFLECTION_INIT(wireguard_server_peer, kServerPeerDecl)
ZEX_REFLECTION_INIT(wireguard_server_peers, peers_decl<ServerKind>)
ZEX_REFLECTION_INIT(tunnels_wireguard_peer, kTunnelPeerDecl)
ZEX_REFLECTION_INIT(tunnels_wireguard_peers, peers_decl<TunnelKind>)
ZEX_REFLECTION_INIT(wireguard_address, kAddressDecl)

void ZEXconfig_init_wireguard_server_peers(void *o, void *parent) { init_list<ServerKind>(o, parent, __func__); }
// The exported functions from here on pick the kind and pass their own __func__, so log lines name
// the public function and not the shared template.
void ZEXconfig_init_tunnels_wireguard_peers(void *o, void *parent) { init_list<TunnelKind>(o, parent, __func__); }
int ZEXconfig_wireguard_server_peers_default(void *o, void *root, ZEXobject_error_description *err) {
    return reset_list<ServerKind>(o, root, err, __func__);
}
int ZEXconfig_tunnels_wireguard_peers_default(void *o, void *root, ZEXobject_error_description *err) {
    return reset_list<TunnelKind>(o, root, err, __func__);
}
// The unnamed parameters are there for the callback's signature; the answer depends on the list
// and the name alone.
int ZEXconfig_wireguard_server_peers_alloc(void *o, const char *name, void *, ZEXobject_error_description *) {
    return alloc<ServerKind>(o, name, __func__);
}
int ZEXconfig_tunnels_wireguard_peers_alloc(void *o, const char *name, void *, ZEXobject_error_description *) {
    return alloc<TunnelKind>(o, name, __func__);
}
int ZEXconfig_wireguard_server_peers_search(void *o, const char *name, void *, ZEXobject_error_description *) {
    return search<ServerKind>(o, name, __func__);
}
int ZEXconfig_tunnels_wireguard_peers_search(void *o, const char *name, void *, ZEXobject_error_description *) {
    return search<TunnelKind>(o, name, __func__);
}
int ZEXconfig_wireguard_server_peers_create(void *o, const char *name, void *, ZEXobject_error_description *) {
    return create<ServerKind>(o, name, __func__);
}
int ZEXconfig_tunnels_wireguard_peers_create(void *o, const char *name, void *, ZEXobject_error_description *) {
    return create<TunnelKind>(o, name, __func__);
}
int ZEXconfig_wireguard_server_peers_clear(void *o, uint32_t idx) { return clear<ServerKind>(o, idx, __func__); }
int ZEXconfig_tunnels_wireguard_peers_clear(void *o, uint32_t idx) { return clear<TunnelKind>(o, idx, __func__); }
int ZEXconfig_wireguard_server_peers_names_get(void *, void *o, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    return names<ServerKind>(o, buff, size, curr, __func__);
}
int ZEXconfig_tunnels_wireguard_peers_names_get(void *, void *o, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    return names<TunnelKind>(o, buff, size, curr, __func__);
}
int ZEXconfig_wireguard_server_peers_filter_init(void *filter, const char *) { return filter_init(filter, __func__); }
int ZEXconfig_tunnels_wireguard_peers_filter_init(void *filter, const char *) { return filter_init(filter, __func__); }
// Filter and object are both ignored: 0 means not filtered out, whatever filter_init stored.
int ZEXconfig_wireguard_server_peers_filter_is_filtered_object(void *, const void *) { return 0; }
int ZEXconfig_tunnels_wireguard_peers_filter_is_filtered_object(void *, const void *) { return 0; }
int ZEXconfig_check_wireguard_server_peers(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return check_list<ServerKind>(cfgs, o, err, __func__);
}
int ZEXconfig_check_tunnels_wireguard_peers(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return check_list<TunnelKind>(cfgs, o, err, __func__);
}
void ZEXconfig_init_wireguard_server_peer(void *o, void *parent) { init_peer<ServerKind>(o, parent, __func__); }
void ZEXconfig_init_tunnels_wireguard_peer(void *o, void *parent) { init_peer<TunnelKind>(o, parent, __func__); }
// Returns the shared default record of the kind, not a fresh peer.
void *ZEXconfig_wireguard_server_peer_default_get(void) { return default_of<ServerKind>(); }
void *ZEXconfig_tunnels_wireguard_peer_default_get(void) { return default_of<TunnelKind>(); }
const char *ZEXconfig_wireguard_server_peer_name_get(const void *o) { return name_get<ServerKind>(o, __func__); }
const char *ZEXconfig_tunnels_wireguard_peer_name_get(const void *o) { return name_get<TunnelKind>(o, __func__); }
int ZEXconfig_wireguard_server_peer_name_set(void *o, const char *name) { return name_set<ServerKind>(o, name, __func__); }
int ZEXconfig_tunnels_wireguard_peer_name_set(void *o, const char *name) { return name_set<TunnelKind>(o, name, __func__); }
// The root, the error record and the last argument are not needed to put a single peer back to its
// initial state.
int ZEXconfig_wireguard_server_peer_default(void *o, void *, ZEXobject_error_description *, uint32_t) {
    return reset_peer<ServerKind>(o, __func__);
}
int ZEXconfig_tunnels_wireguard_peer_default(void *o, void *, ZEXobject_error_description *, uint32_t) {
    return reset_peer<TunnelKind>(o, __func__);
}
int ZEXconfig_check_wireguard_server_peer(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return check_peer<ServerKind>(cfgs, o, err, __func__);
}
int ZEXconfig_check_tunnels_wireguard_peer(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return check_peer<TunnelKind>(cfgs, o, err, __func__);
}
int ZEXconfig_check_wireguard_server_peer_enable(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return check_enable<ServerKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_tunnels_wireguard_peer_enable(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return check_enable<TunnelKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_wireguard_server_peer_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                           ZEXobject_error_description *err) {
    return check_access<ServerKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_tunnels_wireguard_peer_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err) {
    return check_access<TunnelKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_wireguard_server_peer_public_key(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return check_public_key<ServerKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_tunnels_wireguard_peer_public_key(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return check_public_key<TunnelKind>(root, o, ptr, size, err, __func__);
}

// Judges a new remote address by its kind. An address that is not set is not refused here; the
// enable rules ask for it.
int ZEXconfig_check_tunnels_wireguard_peer_remote_address(void *root, void *o, const void *ptr, uint32_t size,
                                                          ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!ptr) return size && !zex::given(__func__, __LINE__, {{ptr, "ptr"}}) ? -1 : 0;
    // The whole struct is copied below, so a value of another size is refused instead of being
    // read short or past its end.
    if (size != sizeof(network_ip_address_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, sizeof(network_ip_address_t)), -1;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    const struct {
        int (*is)(const network_ip_address_t *);
        const char *text;
    } kRefused[] = {
        {network_ip_address_is_bcast, "check tunnels wireguard peer 'remote address' failed: broadcast address can not be used"},
        {network_ip_address_is_mcast, "check tunnels wireguard peer 'remote address' failed: multicast address can not be used"},
        {network_ip_address_is_experimental,
         "check tunnels wireguard peer 'remote address' failed: experimental address can not be used"},
        {network_ip_address_is_loopback, "check tunnels wireguard peer 'remote address' failed: loopback address can not be used"},
    };
    for (const auto &r : kRefused)
        if (r.is(&a)) return zex::err::write(err, "%s", r.text), -1;
    return 0;
}

// ---- the address element -------------------------------------------------------------

void ZEXconfig_init_wireguard_address(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__wireguard_address, ZEXconfig_wireguard_address_reflection_init, __func__,
                          __LINE__))
        return;
    network_ip_address_init(&static_cast<Addr *>(o)->address);
}

// Made on the first call and shared from then on, so callers should not change it.
void *ZEXconfig_wireguard_address_default_get(void) {
    // Its init writes the header in use; the default record is not.
    static Addr *rec = zex::og::default_record<Addr>(ZEXconfig_init_wireguard_address, [](Addr *a) {
        ZEXobject_set_in_use(a, 0);
    });
    return rec;
}

int ZEXconfig_wireguard_address_bswap(void *o, int order) {
    // Nothing is done for big-endian order; for another order the address is swapped in place. A
    // null object passes without a log line.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) network_ip_address_t_bswap(&static_cast<Addr *>(o)->address);
    return 0;
}

const char *ZEXconfig_wireguard_address_name_get(const void *o) {
    // One buffer for all callers: the text is valid until the next call, so it must be copied to
    // be kept.
    static char buf[NETWORK_IP_ADDRESS_STR_SIZE];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    // Works on a copy of the field, which spares the formatter a pointer into the record.
    const network_ip_address_t a = zex::field_of(*static_cast<const Addr *>(o), &Addr::address);
    if (network_ip_stringize_address(&a, buf, sizeof buf) != 0) return log_err("<%s> Could not get name", __func__), nullptr;
    return buf;
}

int ZEXconfig_wireguard_address_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // Parsed into a local and stored after both tests have passed, so a bad name leaves the
    // element's address as it was.
    network_ip_address_t a;
    network_ip_address_init(&a);
    if (network_ip_parse_address(name, &a) != 0) return log_err("<%s> Could not set name '%s' for address", __func__, name);
    if (!network_ip_address_is_valid(&a)) return log_err("<%s> ip address is invalid", __func__);
    memcpy(&static_cast<Addr *>(o)->address, &a, sizeof a);
    return 0;
}

int ZEXconfig_wireguard_address_default(void *o, void *, ZEXobject_error_description *, uint32_t) {
    log_dbg("<%s>", __func__);
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    // Refuses a node of another type before it is initialised as an address.
    if (static_cast<ZEXobject_header_t *>(o)->type != ZEXconfig_type__wireguard_address) return -1;
    zex::iface::reinit(o, ZEXconfig_init_wireguard_address);
    return 0;
}

// Tests an address given as text and stores nothing. The owner has to be there but plays no part
// in the rules.
int ZEXconfig_wireguard_address_check(const char *text, const void *owner, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {owner, "owner"}, {err, "err"}})) return -1;
    network_ip_address_t a;
    network_ip_address_init(&a);
    if (network_ip_parse_address(text, &a) != 0) return -1;
    const struct {
        int (*is)(const network_ip_address_t *);
        bool refused_when;
        const char *text;
    } kRules[] = {
        {network_ip_address_is_valid, false, "IP address is invalid"},
        {network_ip_address_is_mcast, true, "IP address is a multicast"},
        {network_ip_address_is_experimental, true, "IP address is an experimental"},
        {network_ip_address_is_bcast, true, "IP address is a broadcast"},
    };
    // The != 0 turns any non-zero result into true before the comparison with the flag. The first
    // rule broken writes its text and ends the check.
    for (const auto &r : kRules)
        if ((r.is(&a) != 0) == r.refused_when) return zex::err::write(err, "%s", r.text), -1;
    return 0;
}

}  // extern "C"
