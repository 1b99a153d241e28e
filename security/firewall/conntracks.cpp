// Firewall failovers: per VRF, whether the firewall's connection-tracking
// state is synchronised with the peer router, by multicast or by unicast to
// a port. The channel itself is the redundancy subsystem's failover of the
// same VRF, which enabling asks to suit the chosen kind.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "lh.h"
#include "marks.hpp"
#include "network.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "core/list_kinds.hpp"
#include "core/node_read.hpp"
#include "zexconfig/redundancy.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

namespace {

using L = ZEXconfig_security_conntracks_t;
using C = ZEXconfig_security_conntrack_t;
using F = ZEXconfig_security_conntracks_filter_t;
using Err = ZEXobject_error_description;
constexpr uint32_t kCnt = ZEXCONFIG_SECURITY_CONNTRACKS_CNT;
constexpr uint32_t kUnicast = ZEXCONFIG_CONNTRACK_SYNC_UNICAST, kMulticast = ZEXCONFIG_CONNTRACK_SYNC_MULTICAST,
                   kUnset = ZEXCONFIG_CONNTRACK_SYNC_UNSET;
// The consumer kinds the redundancy check knows.
constexpr uint32_t kChannelRemote = 0, kChannelMulticast = 2;

// kUnset has no entry here, so stringize has to handle it before it consults the table.
constexpr zex::enums::Entry kSyncTypes[] = {{kMulticast, "multicast"}, {kUnicast, "unicast"}};
constexpr ZEXconfig_enum_table_t kSyncTypesT = zex::enums::table(kSyncTypes);
constexpr zex::enums::Enum kSyncType{&kSyncTypesT, "ZEXconfig_security_conntrack_sync_type_parse",
                                     "%%%s-%s-%s: <%s> unknown sync-type: '%s'", "%%%s-%s-%s: <%s> Unknown: %d", nullptr,
                                     kUnset, zex::enums::Unknown::store_and_fail};

// The defaults, kUnset and port 0, match what the init function writes, and neither passes its own
// check. They stand for "not configured yet" and may stay only while the failover is disabled.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(C, enable), "enable").with_check(ZEXconfig_check_security_conntrack_enable),
    zex::enumeration(ZEX_FIELD(C, sync_type), "sync-type", ZEXconfig_security_conntrack_sync_type_stringize,
                     ZEXconfig_security_conntrack_sync_type_parse)
        .dflt(kUnset)
        .with_check(ZEXconfig_check_security_conntrack_sync_type),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, port), "port").dflt(0).with_check(ZEXconfig_check_security_conntrack_port),
};
constexpr zex::NodeDecl kDecl = zex::leaf("security_conntrack_ref_init", kAttrs);
constexpr zex::NodeDecl kListDecl = zex::list(
    "security_conntracks_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(C), ZEXconfig_security_conntrack_reflection_init, ZEXconfig_security_conntrack_name_get,
                     ZEXconfig_security_conntrack_name_set, ZEXconfig_security_conntrack_default_get},
    zex::Callbacks{.search = ZEXconfig_security_conntracks_search,
                   .create = ZEXconfig_security_conntracks_create,
                   .alloc = ZEXconfig_security_conntracks_alloc,
                   .clear = ZEXconfig_security_conntracks_clear,
                   .filter_init = ZEXconfig_security_conntracks_filter_init,
                   .filter_is_filtered_object = ZEXconfig_security_conntracks_filter_is_filtered_object});

// The field is read with a length bound because a name that fills it would have no terminator.
// Read the key through this helper rather than using c.vrf as a C string.
std::string vrf_of(const C &c) { return std::string(c.vrf, strnlen(c.vrf, sizeof c.vrf)); }

// The search yields a slot index, and index 0 is a valid hit, so the test is >= 0. No error record
// is passed; the callers word their own message.
bool vrf_exists(void *root, const char *vrf) {
    return ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) >= 0;
}

// An append that did not fit is logged; the check goes on.
#define SAY(fn, ...) \
    (zex::err::append(err, __VA_ARGS__) ? (void)0 : (void)zex::null_line(fn, __LINE__, "(err)->end"))

// Unicast sends the state to one peer: a channel whose remote end is an
// object group must hold a single usable address.
int unicast_peer(void *root, const C &c, Err *err, const char *fn) {
    const std::string vrf = vrf_of(c);
    const ZEXconfig_failover_t *channel = ZEXconfig_get_failover_by_vrf(root, vrf.c_str());
    // A VRF without a channel passes here. The enable check hands the same VRF to
    // ZEXconfig_check_failover_by_type afterwards.
    if (!channel) return 0;
    network_ip_address_t remote;
    memcpy(&remote, &channel->remote_address, sizeof remote);
    // One byte longer than the field and zeroed, so the name is terminated even when it fills the
    // whole field.
    char group_name[sizeof channel->remote_object_group + 1] = {};
    memcpy(group_name, channel->remote_object_group, sizeof channel->remote_object_group);
    // A valid remote address is already a single peer, so the group matters only when there is
    // none. With neither an address nor a group name there is nothing to count, and the check
    // passes.
    if (network_ip_address_is_valid(&remote) || !group_name[0]) return 0;
    const void *group = ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks,
                                                                              group_name, root);
    if (!zex::given(fn, __LINE__, {{group, "network"}})) return -1;
    uint32_t count = 0;
    if (ZEXconfig_failover_og_remote_addr_count_get(channel, group, &count) != 0) return -1;
    // Only two or more addresses are refused; counts of 0 and 1 both pass.
    if (count < 2) return 0;
    SAY(fn, "sync-type 'unicast' cannot be used with more than one remote address");
    return -1;
}

// Shared by the port attribute's check and the enable check. The value is 32 bits wide, so the
// upper bound matters: 65535 passes and 65536 fails, as does the default 0.
int port_rule(uint32_t port, Err *err, const char *fn) {
    if (port >= 1 && port <= 65535) return 0;
    SAY(fn, "check 'port': invalid port");
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_conntracks, kListDecl)
ZEX_REFLECTION_INIT(security_conntrack, kDecl)

int ZEXconfig_security_conntrack_sync_type_parse(const char *text, uint32_t *v) { return zex::enums::parse(kSyncType, text, v); }
// An unset type gives null instead of text, so callers must be ready for a null result.
const char *ZEXconfig_security_conntrack_sync_type_stringize(uint32_t v) {
    return v == kUnset ? nullptr : zex::enums::stringize(kSyncType, __func__, v);
}

// Used for fresh elements by create, and also handed to the reset and default-record helpers, so
// all of them start from the same state: empty VRF, disabled, type unset, port 0. If the header
// cannot be set up, the fields are left untouched.
void ZEXconfig_init_security_conntrack(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_conntrack, ZEXconfig_security_conntrack_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *c = static_cast<C *>(o);
    memset(c->vrf, 0, sizeof c->vrf);
    c->enable = 0;
    c->sync_type = kUnset;
    c->port = 0;
}

void ZEXconfig_init_security_conntracks(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_conntracks, ZEXconfig_security_conntracks_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<L *>(o);
    // The pointers are overwritten, not freed, so elements the list still owns must be released
    // before this runs.
    for (uint32_t i = 0; i < kCnt; ++i) l->element[i] = nullptr;
}

const char *ZEXconfig_security_conntrack_name_get(const void *o) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        // One buffer serves all calls: the next call overwrites the text, so copy it if it must
        // outlive that. 32 bytes hold the longest key name_set stores, 31 characters, plus the
        // terminator.
        static char text[32];
        if (!zex::given("ZEXconfig_security_conntrack_name_get", __LINE__, {{o, "o"}})) return nullptr;
        snprintf(text, sizeof text, "%s", vrf_of(*static_cast<const C *>(o)).c_str());
        return text;
    });
}

// The key is cut to the field's 31 characters and always terminated.
int ZEXconfig_security_conntrack_name_set(void *o, const char *text) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {text, "name"}})) return -1;
    auto *c = static_cast<C *>(o);
    // Clearing the whole field first removes the tail of a longer old key; without it, writing
    // "ab" over "mgmt" would leave "abmt". For the same reason text must not point into this
    // field, as it would be emptied before the copy.
    memset(c->vrf, 0, sizeof c->vrf);
    memcpy(c->vrf, text, strnlen(text, sizeof c->vrf - 1));
    return 0;
}

void *ZEXconfig_security_conntrack_default_get(void) {
    // Built on the first call and shared by all later ones, so callers must neither free nor
    // change it.
    static C *rec = zex::og::default_record<C>(ZEXconfig_init_security_conntrack);
    return rec;
}

int ZEXconfig_security_conntrack_default(void *o, void *root, Err *err, uint32_t) {
    ZEX_LOG_DBG("<%s>", __func__);
    return zex::fw::reset_node(o, root, err, ZEXconfig_type__security_conntrack, ZEXconfig_init_security_conntrack, __func__,
                               __LINE__);
}

// Returns the slot index of the first element in use whose VRF matches, or -1 both for a miss and
// for a null argument. Names are compared with lh_netns_eq rather than byte by byte, so the
// namespace rules decide what counts as equal.
int ZEXconfig_security_conntracks_search(void *o, const char *vrf, void *root, Err *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_security_conntracks_search", __LINE__, {{o, "o"}, {vrf, "name"}, {root, "root"}})) return -1;
        const auto *l = static_cast<const L *>(o);
        for (uint32_t i = 0; i < kCnt; ++i)
            if (ZEXobject_in_use(l->element[i]) && lh_netns_eq(vrf_of(*l->element[i]).c_str(), vrf)) return static_cast<int>(i);
        return -1;
    });
}

// Picks a slot but neither reserves it nor allocates memory; create does that. With slots 0 and 2
// in use and slot 1 cleared, it returns 1. The VRF name is only tested for null and does not
// affect the choice.
int ZEXconfig_security_conntracks_alloc(void *o, const char *vrf, void *root, Err *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {vrf, "name"}, {root, "root"}})) return -1;
    const auto *l = static_cast<const L *>(o);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

// A slot whose element was reset gets a fresh element in the same block.
int ZEXconfig_security_conntracks_create(void *o, const char *vrf, void *root, Err *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {vrf, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The default VRF is accepted without a lookup; any other must already be in the VRF list
    // under root.
    if (!lh_netns_is_default(vrf) && !vrf_exists(root, vrf)) {
        SAY(__func__, "VRF %s does not exist", vrf);
        return -1;
    }
    // Nothing here looks for an existing element with the same VRF, so a caller that wants one per
    // VRF must search first.
    const int idx = ZEXconfig_security_conntracks_alloc(o, vrf, root, err);
    if (idx < 0) {
        SAY(__func__, "Maximum number of firewall failovers: %d, delete some first", static_cast<int>(kCnt));
        return -1;
    }
    auto *l = static_cast<L *>(o);
    C *c = l->element[idx];
    // The new block is stored in the list only further down, so a failed allocation leaves the
    // slot as it was.
    if (!c && !(c = static_cast<C *>(ZEXobject_element_zalloc(sizeof(C))))) return zex::null_line(__func__, __LINE__, "*obj", -1);
    // Init must come first because it empties the key that name_set then writes. The in-use mark
    // comes last, since search skips elements without it and so finds this one only once it is
    // named.
    ZEXconfig_init_security_conntrack(c, l);
    l->element[idx] = c;
    ZEXconfig_security_conntrack_name_set(c, vrf);
    ZEXobject_set_in_use(&c->hdr, 1);
    return idx;
}

// Frees one element and empties its slot. The others are not moved, so their indices stay valid
// and alloc can offer the gap again.
int ZEXconfig_security_conntracks_clear(void *o, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    auto *l = static_cast<L *>(o);
    // An empty slot is an error, so clearing the same index twice fails the second time.
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "lists->element[idx]"}})) return -1;
    // Must run before the free, while the element still exists.
    zex::mark_changed(l->element[idx]);
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

int ZEXconfig_security_conntracks_filter_init(void *filter, const char *text) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<F *>(filter);
    memset(f, 0, sizeof *f);
    // Only the exact lower-case word "all" selects everything; other text is taken as a VRF name.
    // It is cut to the field size less one, and the memset above supplies the terminator.
    if (!strcmp(text, "all")) f->all = 1;
    else memcpy(f->vrf, text, strnlen(text, sizeof f->vrf - 1));
    f->set = 1;
    return 0;
}

// The result says whether to leave the object out: 1 hides it, 0 keeps it. With a filter for
// "blue", the element of "blue" gives 0 and that of "red" gives 1. Null arguments also give 0.
int ZEXconfig_security_conntracks_filter_is_filtered_object(void *filter, const void *o) {
    return zex::boundary(__func__, 0, [&]() -> int {
        if (!zex::given("ZEXconfig_security_conntracks_filter_is_filtered_object", __LINE__, {{filter, "filter"}, {o, "o"}})) return 0;
        const auto *f = static_cast<const F *>(filter);
        if (f->all) return 0;
        const std::string vrf(f->vrf, strnlen(f->vrf, sizeof f->vrf));
        return lh_netns_eq(vrf_of(*static_cast<const C *>(o)).c_str(), vrf.c_str()) ? 0 : 1;
    });
}

// The type is a separate argument because the attribute check passes a proposed value that may
// differ from c->sync_type; c supplies only the VRF. Multicast passes without a look at the
// channel.
int ZEXconfig_security_conntrack_check_sync_type(uint32_t sync_type, void *root, const C *c, Err *err) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_security_conntrack_check_sync_type", __LINE__, {{root, "root"}, {c, "o"}, {err, "err"}})) return -1;
        if (sync_type == kUnicast) return unicast_peer(root, *c, err, "ZEXconfig_security_conntrack_check_sync_type");
        if (sync_type == kUnset) {
            SAY("ZEXconfig_security_conntrack_check_sync_type", "sync-type must be set");
            return -1;
        }
        return 0;
    });
}

int ZEXconfig_check_security_conntrack_sync_type(void *root, void *o, const void *v, uint32_t size, Err *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, v, size, err);
    // A guard result of zero or less is already the final answer; only a positive one means the
    // value still has to be checked.
    if (g <= 0) return g;
    // Appended before the rule runs, so that the rule's own message follows this prefix.
    SAY(__func__, "check 'sync-type': ");
    return ZEXconfig_security_conntrack_check_sync_type(zex::fw::u32_at(v), root, static_cast<const C *>(o), err) != 0 ? -1 : 0;
}

int ZEXconfig_check_security_conntrack_port(void *root, void *o, const void *v, uint32_t size, Err *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, v, size, err);
    if (g <= 0) return g;
    // This applies whatever the sync type is, so setting port 0 explicitly is refused even for
    // multicast. The enable check looks at the port for unicast only.
    return port_rule(zex::fw::u32_at(v), err, __func__);
}

// The failover as a whole, whatever the new value: its VRF, its sync type,
// the unicast port, and the channel it synchronises over.
int ZEXconfig_check_security_conntrack_enable(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int g = zex::fw::value_guard("ZEXconfig_check_security_conntrack_enable", __LINE__, root, o, v, size, err);
        if (g <= 0) return g;
        const C &c = *static_cast<const C *>(o);
        const std::string vrf = vrf_of(c);
        const bool global = lh_netns_is_default(vrf.c_str());
        if (global) SAY("ZEXconfig_check_security_conntrack_enable", "check 'ip firewall failover': ");
        else SAY("ZEXconfig_check_security_conntrack_enable", "check 'ip firewall failover vrf %s': ", vrf.c_str());
        // Create made the same test, but the VRF may have been removed from the configuration
        // since.
        if (!global && !vrf_exists(root, vrf.c_str())) {
            SAY("ZEXconfig_check_security_conntrack_enable", "VRF %s does not exist", vrf.c_str());
            return -1;
        }
        // From here on the stored fields are checked, not v, so sync type and port must be in
        // place before the failover is enabled.
        const uint32_t sync = zex::fw::u32_at(&c.sync_type);
        if (ZEXconfig_security_conntrack_check_sync_type(sync, root, &c, err) != 0) return -1;
        if (sync == kUnicast && port_rule(zex::fw::u32_at(&c.port), err, "ZEXconfig_check_security_conntrack_enable") != 0) return -1;
        // An unset type has already been refused above, so what is not multicast here is treated
        // as the remote kind.
        const uint32_t kind = sync == kMulticast ? kChannelMulticast : kChannelRemote;
        return ZEXconfig_check_failover_by_type(root, vrf.c_str(), err, kind) != 0 ? -1 : 0;
    });
}

int ZEXconfig_check_security_conntrack(ZEXconfigs *cfgs, C *c, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {c, "cfg"}, {err, "err"}})) return -1;
    // A disabled failover passes unchecked, so it may stay half configured, for instance with no
    // sync type or with port 0.
    if (!ZEXobject_in_use(c) || c->enable != 1) return 0;
    // Runs the attribute's own check on the stored flag, with the candidate configuration as root,
    // so the VRF and channel are looked up among the settings about to apply.
    return ZEXconfig_check_security_conntrack_enable(&cfgs->candidate, c, &c->enable, 1, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_security_conntracks(ZEXconfigs *cfgs, L *l, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {l, "cfg"}, {err, "err"}})) return -1;
    for (uint32_t i = 0; i < kCnt; ++i) {
        C *c = l->element[i];
        // Unused slots, null ones included, are skipped before the call, which would reject a null
        // element. The first failure ends the loop, so later elements are not checked in that run.
        if (ZEXobject_in_use(c) && ZEXconfig_check_security_conntrack(cfgs, c, err) != 0) return -1;
    }
    return 0;
}

}  // extern "C"
