// Failover synchronisation channels: one per VRF, between this router and
// its redundant peer. Crypto synchronisation, the SoftGRE controller, the DHCP
// server failover, the firewall's connection tracking and the subscriber
// access ask whether the failover of their VRF is complete for their use.
#include <cstdio>
#include <cstring>

#include "internal.hpp"
#include "lh.h"
#include "zexconfig/address_validators.h"
#include "zexconfig/objects.h"
#include "zexconfig/vrfs.h"

using namespace zex::redundancy;

namespace {

using FL = ZEXconfig_failovers_t;
using F = ZEXconfig_failover_t;

constexpr int kFailovers = ZEXCONFIG_FAILOVERS_CNT;
constexpr uint32_t kV4 = 1;

// The vrrp-group entry has no check of its own. Whether the group exists is tested where a whole
// failover is checked, in ZEXconfig_check_failover and ZEXconfig_failover_vrrp_group_check.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(F, ip_source), "ip-source").with_check(ZEXconfig_check_failover_ip_source),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(F, multicast_address), "multicast-address")
        .with_check(ZEXconfig_check_failover_multicast_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(F, multicast_group), "multicast-group")
        .dflt(0)
        .with_check(ZEXconfig_check_failover_multicast_group),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(F, remote_address), "remote-address")
        .with_check(ZEXconfig_check_failover_remote_address),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(F, remote_object_group), "remote-object-group")
        .with_check(ZEXconfig_check_failover_remote_object_group),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(F, vrrp_group), "vrrp-group"),
};
constexpr zex::NodeDecl kFailoverDecl = zex::leaf("ZEXconfig_ip_failover_ref_init", kAttrs);

int filtered_cb(void *f, const void *e) { return ZEXconfig_failovers_filter_is_filtered_object(f, e); }

// No search callback is given here. Code that needs a failover by VRF name calls
// ZEXconfig_failovers_search, or ZEXconfig_get_failover_by_vrf on top of it.
constexpr zex::NodeDecl kFailoversDecl = zex::list(
    "failovers_ref_init", ZEXobject_kind_plist_nosearch, kFailovers,
    zex::ElementDecl{sizeof(F), ZEXconfig_failover_reflection_init, ZEXconfig_failover_name_get, ZEXconfig_failover_name_set,
                     ZEXconfig_failover_default_get},
    zex::Callbacks{.create = ZEXconfig_failovers_create,
                   .alloc = ZEXconfig_failovers_alloc,
                   .clear = ZEXconfig_failovers_clear,
                   .filter_init = ZEXconfig_failovers_filter_init,
                   .filter_is_filtered_object = filtered_cb});

// The VRF part of the messages: nothing for the global VRF, " vrf NAME" otherwise.
struct VrfPart {
    // A VRF "blue" gives " vrf blue", with the leading space included, so messages put %s straight
    // after "failover". The global VRF returns early and keeps the empty text.
    explicit VrfPart(const char *vrf) {
        if (lh_netns_is_default(vrf)) return;
        const int n = snprintf(text, sizeof text, " vrf %s", vrf);
        // snprintf returns the length it wanted to write, so a result of 64 or more means the name
        // was cut. With five characters for " vrf ", names of up to 58 characters fit. A cut is
        // only logged; the text stays terminated and is still used.
        if (n < 0 || n >= static_cast<int>(sizeof text)) zex::null_line("create_vrf_str", __LINE__, "vrf_str_end");
    }
    char text[64] = "";
};

const F *failover_of(const void *o) { return static_cast<const F *>(o); }

int prologue(void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn, int line) {
    return check_prologue(o, v, size, err, "failover", fn, line);
}

// The failovers in use, from slot 0 up to the first empty slot or one out of use.
template <typename P>
int find_leading(const FL *l, P pred) {
    // Relies on the used slots being packed at the front. With slots 0, 1 and 3 in use and slot 2
    // empty, the walk ends at 2 and slot 3 is not found.
    for (int i = 0; i < kFailovers; ++i) {
        const F *f = l->element[i];
        if (!ZEXobject_in_use(f)) return -1;
        if (pred(*f)) return i;
    }
    return -1;
}

// The start of the checks that name the attribute first: the bad-call tests,
// then the attribute's prefix. 1 to go on, 0 nothing to check, -1 a bad call.
int prefixed(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *what,
             const char *fn, int line) {
    // Runs before the root test, so a cleared value (null with size 0) returns 0 without needing a
    // root and without text in err.
    const int p = prologue(o, v, size, err, fn, line);
    if (p <= 0) return p;
    if (!zex::given(fn, line, {{root, "root"}})) return -1;
    const VrfPart vrf(failover_of(o)->vrf);
    // The prefix goes in before the verdict is known, so that reasons appended later, also by the
    // shared address checks, read on from it. A caller that passes the value must therefore clear
    // err, which address_verdict does.
    zex::err::append(err, "check ip failover%s '%s': ", vrf.text, what);
    return 1;
}

// A passing address check leaves no prefix behind.
int address_verdict(int rc, ZEXobject_error_description *err) {
    // On failure the prefix and the reason stay for the user. On success the description is
    // cleared as a whole, not just the prefix, so text an earlier step left in err does not
    // survive either.
    if (rc != 0) return -1;
    ZEXobject_error_description_clear(err);
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(failovers, kFailoversDecl)
ZEX_REFLECTION_INIT(failover, kFailoverDecl)

void ZEXconfig_init_failovers(void *o, void *parent) {
    // Zeroes the slot pointers without releasing what they point to. On a list that has been in
    // use, the elements must be cleared first, as ZEXconfig_failovers_default does.
    if (zex::init_header(o, parent, ZEXconfig_type__failovers, ZEXconfig_failovers_reflection_init, __func__, __LINE__))
        memset(static_cast<FL *>(o)->element, 0, sizeof(FL::element));
}

// The settings get their unset values, but the lines here do not write vrf:
// ZEXconfig_failovers_create fills it in after this call.
void ZEXconfig_init_failover(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__failover, ZEXconfig_failover_reflection_init, __func__, __LINE__, false)) return;
    auto *f = static_cast<F *>(o);
    ZEXconfig_init_ip_source(&f->ip_source);
    // One freshly initialised address serves as the unset value for both fields. Checks later
    // recognise it through network_ip_address_is_valid.
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&f->remote_address, &a, sizeof a);
    memcpy(&f->multicast_address, &a, sizeof a);
    memset(f->remote_object_group, 0, sizeof f->remote_object_group);
    f->multicast_group = 0;
    f->vrrp_group = 0;
}

// The record is built on the first call and shared by later ones, so callers must treat it as
// read-only.
void *ZEXconfig_failover_default_get(void) {
    static F *rec = zex::og::default_record<F>(ZEXconfig_init_failover);
    return rec;
}

int ZEXconfig_failover_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    ZEX_LOG_DBG("<%s>", __func__);
    if (!zex::og::given(__func__, __LINE__, {{o, "failover"}, {root, "root"}, {err, "err"}})) return -1;
    auto *f = static_cast<F *>(o);
    // The pointer arrives untyped; an object of another type is turned away before its fields are
    // touched.
    if (f->hdr.type != ZEXconfig_type__failover) return -1;
    // Saved before the clear and handed back to the init, so the failover stays attached to its
    // list.
    void *parent = f->hdr.parent;
    ZEXobject_clear(f, root, err, 0);
    ZEXconfig_init_failover(f, parent);
    // Bit 2 of flags asks for the list to be sorted again afterwards. The reset of the whole list
    // passes 1, so its slots are not reordered while it walks over them.
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_failovers_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "failovers"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<FL *>(list);
    // Works from the last slot down and skips slots not in use. The first failure ends the reset,
    // leaving the lower slots and the list header as they were.
    for (int i = kFailovers - 1; i >= 0; --i)
        if (ZEXobject_in_use(l->element[i]) && ZEXconfig_failover_default(l->element[i], root, err, 1) != 0) return -1;
    void *parent = l->hdr.parent;
    ZEXobject_clear(l, root, err, 0);
    ZEXconfig_init_failovers(l, parent);
    return 0;
}

// Only reports a free slot; the name, root and err are ignored and no record is made.
// ZEXconfig_failovers_create picks its slot by the sorted search instead.
int ZEXconfig_failovers_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return zex::given(__func__, __LINE__, {{list, "failovers"}}) ? zex::og::first_free(static_cast<FL *>(list)) : -1;
}

int ZEXconfig_failovers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "failovers"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The global VRF needs no entry in the VRF list; another name must be found there, or the
    // failover would belong to a VRF that is not configured.
    if (!lh_netns_is_default(name) && ZEXconfig_vrfs_search(&as_root(root)->vrfs, name, root, nullptr) < 0) {
        zex::err::write(err, "VRF %s does not exist", name);
        return -1;
    }
    auto *l = static_cast<FL *>(list);
    const int idx = ZEXobject_SORTED_LIST_search_first_free_element_idx(l, name, root, err);
    // Covers both a failed search and an index past the end, before the index is used on the
    // array.
    if (idx < 0 || idx >= kFailovers) {
        zex::err::append(err, "Maximum number of failover's: %d", kFailovers);
        return -1;
    }
    // A record already in the slot is used again without being initialised, so it keeps the
    // settings it holds. Only a new one is allocated and set to defaults, with the list as its
    // parent.
    if (!l->element[idx]) {
        auto *f = static_cast<F *>(ZEXobject_element_zalloc(sizeof(F)));
        if (!zex::given(
                __func__, __LINE__, {{f, "failovers->element[idx]"}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
            return -1;
        }
        l->element[idx] = f;
        ZEXconfig_init_failover(f, l);
    }
    zex::og::copy_cut(l->element[idx]->vrf, name);
    // Set once the name is in place, because the searches and checks act on slots in use and read
    // vrf from them.
    ZEXobject_set_in_use(&l->element[idx]->hdr, 1);
    return idx;
}

int ZEXconfig_failovers_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "failovers"}, {name, "name"}})) return -1;
    // Names are compared with lh_netns_eq, as in the filter, and not byte by byte. The result is
    // the slot index, or -1 when the leading run of used slots has no match.
    return find_leading(static_cast<const FL *>(list), [&](const F &f) { return lh_netns_eq(f.vrf, name) != 0; });
}

int ZEXconfig_failovers_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<FL *>(list), idx, "failovers->element[idx]", __func__, __LINE__);
}

int ZEXconfig_failovers_filter_init(void *filter, const char *text) {
    if (!zex::og::given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    // The filter is one flag byte followed by 32 bytes of name, so the buffer must hold 33 bytes.
    // A name of 31 characters still leaves room for the closing zero; one of 32 is refused.
    if (strlen(text) >= 32) return -1;
    auto *f = static_cast<char *>(filter);
    memset(f + 1, 0, 32);
    memcpy(f + 1, text, strlen(text));
    f[0] = 1;
    return 0;
}

// 1 means the failover is filtered out, 0 that it is kept. A bad call returns 0 as well, so it
// hides nothing.
int ZEXconfig_failovers_filter_is_filtered_object(void *filter, const void *o) {
    if (!zex::og::given(__func__, __LINE__, {{filter, "filter"}, {o, "failover"}})) return 0;
    return lh_netns_eq(failover_of(o)->vrf, static_cast<const char *>(filter) + 1) ? 0 : 1;
}

const char *ZEXconfig_failover_name_get(const void *o) {
    // Shared by successive calls: the next one overwrites the name, so a caller that needs it
    // longer must copy it.
    static char buf[32];
    if (!zex::given(__func__, __LINE__, {{o, "failover"}})) return nullptr;
    return zex::og::static_copy(buf, failover_of(o)->vrf);
}

// Writes the name and nothing else. It neither looks the VRF up nor moves the failover to its
// sorted place.
int ZEXconfig_failover_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "failover"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<F *>(o)->vrf, name);
    return 0;
}

int ZEXconfig_check_failover_ip_source(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int p = prefixed(root, o, v, size, err, "local-address", __func__, __LINE__);
    if (p <= 0) return p;
    const F *f = failover_of(o);
    // The value under test comes from v and the VRF from the node, so a source can be checked
    // before it is stored in the failover.
    const auto src = value_of<ZEXconfig_ip_source_t>(v);
    if (ZEXconfig_ip_source_is_default(&src)) return zex::err::append(err, "local-address must be set"), -1;
    // In a cluster only an object group is accepted as the source. A plain address gets a message
    // for the user, while another type is just logged.
    if (as_root(root)->cluster.enable == 1) {
        if (src.type == ZEXconfig_ip_source_address)
            return zex::err::append(err, "cannot use ip address when cluster is enabled"), -1;
        if (src.type != ZEXconfig_ip_source_object_group) {
            ZEX_LOG_ERR("<%s> unexpected ip_source type (%d)", __func__, static_cast<int>(src.type));
            return -1;
        }
    }
    return address_verdict(ZEXconfig_ip_source_check(root, &src, f->vrf, kV4, 0, err), err);
}

int ZEXconfig_check_failover_remote_address(void *root, void *o, const void *v, uint32_t size,
                                            ZEXobject_error_description *err) {
    const int p = prefixed(root, o, v, size, err, "remote-address", __func__, __LINE__);
    if (p <= 0) return p;
    const F *f = failover_of(o);
    // A single remote address is refused in a cluster; there the far end has to be given through
    // remote-object-group.
    if (as_root(root)->cluster.enable == 1) return zex::err::append(err, "cannot use ip address when cluster is enabled"), -1;
    const auto a = value_of<network_ip_address_t>(v);
    return address_verdict(ZEXconfig_destination_addr_check(root, &a, ZEXconfig_get_active_units_set(root),
                                                            static_cast<uint32_t>(lh_unit_id_get()), f->vrf, kV4, err),
                           err);
}

int ZEXconfig_check_failover_remote_object_group(void *root, void *o, const void *v, uint32_t size,
                                                 ZEXobject_error_description *err) {
    // The messages call this attribute remote-address too, the same name the plain address check
    // uses.
    const int p = prefixed(root, o, v, size, err, "remote-address", __func__, __LINE__);
    if (p <= 0) return p;
    const F *f = failover_of(o);
    char name[32];
    memcpy(name, v, sizeof name < size ? sizeof name : size);
    // A 32-byte value without a closing zero is cut to 31 characters, so the lookup and the
    // message below get a terminated string.
    name[sizeof name - 1] = 0;
    if (!name[0]) return zex::err::append(err, "remote-address must be set"), -1;
    void *group = ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root);
    if (!zex::given(__func__, __LINE__, {{group, "dest_network"}})) return -1;
    // Extends the prefix, so a reason from either check below also names the group.
    zex::err::append(err, "in object-group '%s' ", name);
    // Both checks use the ip_source stored in the failover, so callers here test that source
    // first. The overlap check runs only if the group itself passed.
    if (ZEXconfig_destination_object_group_check(root, group, &f->ip_source, f->vrf, err) != 0 ||
        ZEXconfig_local_and_remote_addrs_overlap_check(root, group, &f->ip_source, err) != 0)
        return -1;
    ZEXobject_error_description_clear(err);
    return 0;
}

int ZEXconfig_check_failover_multicast_group(void *, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    // One unsigned comparison tests both ends: 1000 becomes 0 and 9999 becomes 8999, which pass,
    // while 10000 becomes 9000 and fails. 999 wraps round to 4294967295 and fails too, as does the
    // default 0, so an unset group is refused.
    if (value_of<uint32_t>(v) - 1000u < 9000u) return 0;
    const VrfPart vrf(failover_of(o)->vrf);
    zex::err::append(err, "check ip failover%s 'multicast-group': it should be in the range of %d-%d", vrf.text, 1000, 9999);
    return -1;
}

int ZEXconfig_check_failover_multicast_address(void *, void *o, const void *v, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    const VrfPart vrf(failover_of(o)->vrf);
    const auto a = value_of<network_ip_address_t>(v);
    // The order picks the most basic reason first: unset, then not IPv4, then not multicast. Since
    // text is written only on failure, nothing has to be cleared when the address passes.
    const char *why = !network_ip_address_is_valid(&a) ? "multicast-address must be set"
                      : !network_ip_address_is_ip4(&a)  ? "must be an IPv4 address"
                      : !network_ip_address_is_mcast(&a) ? "must be an IPv4 address for multicast mode"
                                                          : nullptr;
    if (!why) return 0;
    zex::err::append(err, "check ip failover%s 'multicast-address': %s", vrf.text, why);
    return -1;
}

int ZEXconfig_check_failovers(ZEXconfigs *cfgs, ZEXconfig_failovers_t *list, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {list, "failovers"}, {err, "err"}})) return -1;
    const FL &l = *list;
    for (int i = 0; i < kFailovers; ++i) {
        // The used slots are taken to be packed at the front, as in find_leading; the first
        // failing failover ends the walk with its reason in err.
        F *f = l.element[i];
        if (!ZEXobject_in_use(f)) break;
        if (ZEXconfig_check_failover(cfgs, f, err) != 0) return -1;
    }
    return 0;
}

// Tests what is configured, not whether it is enough for a use. A failover without a VRRP group or
// without a remote end passes here; ZEXconfig_check_failover_by_type is where completeness is
// required.
int ZEXconfig_check_failover(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {o, "failover"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    auto *f = static_cast<F *>(o);
    if (ZEXconfig_check_failover_ip_source(root, f, &f->ip_source, sizeof f->ip_source, err) != 0) return -1;
    // The existence test has three results, so it is compared with 1: both 0 (missing on some
    // unit) and -1 (lookup failed) must fail.
    if (f->vrrp_group != 0 && ZEXconfig_failover_vrrp_group_is_exist(root, f, err) != 1) return -1;
    const auto remote = value_of<network_ip_address_t>(&f->remote_address);
    // A valid remote address settles the matter, and the object group is then not looked at.
    // ZEXconfig_check_failover_by_type uses the opposite order and prefers the group.
    if (network_ip_address_is_valid(&remote)) return 0;
    if (f->remote_object_group[0])
        return ZEXconfig_check_failover_remote_object_group(root, f, f->remote_object_group, sizeof f->remote_object_group, err);
    return 0;
}

ZEXconfig_failover_t *ZEXconfig_get_failover_by_vrf(const void *root, const char *vrf) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return nullptr;
    auto *l = const_cast<FL *>(&as_root(root)->failovers);
    // A null vrf is searched as the empty name. The const casts only satisfy the search's
    // signature, which reads the list without changing it. The result points into root's own list,
    // so it must not be freed by the caller.
    const int idx = ZEXconfig_failovers_search(l, vrf ? vrf : "", const_cast<void *>(root), nullptr);
    return idx < 0 ? nullptr : l->element[idx];
}

// Answers 1 when the group exists, 0 when it does not, with the units concerned added to err, and
// -1 on a bad call or failed lookup, which is logged without a reason in err. Testing for nonzero
// would take -1 for success.
int ZEXconfig_failover_vrrp_group_is_exist(void *root, const void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {o, "failover"}, {err, "err"}})) return -1;
    const F *f = failover_of(o);
    ZEXobject_units_set missing = *ZEXconfig_get_active_units_set(root);
    // A separate copy, because the lookup receives missing as its output while it still reads the
    // units to search.
    const ZEXobject_units_set units = missing;
    const int rc = ZEXconfig_vrrp_group_is_exist_in_vrf(&units, root, f->vrrp_group, f->vrf, &missing);
    if (rc == 1) return 1;
    if (rc < 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_vrrp_group_is_exist_in_vrf failed", __func__);
        return -1;
    }
    const VrfPart vrf(f->vrf);
    zex::err::append(err, "check ip failover%s 'vrrp-group': VRRP group '%d' does not exist", vrf.text,
                     static_cast<int>(f->vrrp_group));
    zex::err::add_units(err, missing);
    return 0;
}

int ZEXconfig_failover_vrrp_group_check(void *root, const void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {o, "failover"}, {err, "err"}})) return -1;
    const F *f = failover_of(o);
    // Here a group is mandatory, whereas ZEXconfig_check_failover lets 0 pass as not configured.
    // The three-way answer below is also turned into the usual 0 or -1.
    if (f->vrrp_group == 0) {
        const VrfPart vrf(f->vrf);
        zex::err::append(err, "check ip failover%s 'vrrp-group': vrrp-group must be set", vrf.text);
        return -1;
    }
    return ZEXconfig_failover_vrrp_group_is_exist(root, f, err) == 1 ? 0 : -1;
}

// The kind says what the asking feature needs besides a local source: 1 nothing more, 2 multicast
// address, multicast group and VRRP group, 3 a remote end, other values a remote end and a VRRP
// group. Crypto synchronisation passes 0, so a failover with a source and a remote address but
// vrrp-group 0 is refused with "vrrp-group must be set".
int ZEXconfig_check_failover_by_type(void *root, const char *vrf, ZEXobject_error_description *err, uint32_t kind) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {err, "err"}})) return -1;
    F *f = ZEXconfig_get_failover_by_vrf(root, vrf);
    if (!f) {
        const VrfPart part(vrf);
        zex::err::append(err, "check ip failover%s: ip failover%s must be configured", part.text, part.text);
        return -1;
    }
    // Comes before the switch because every kind needs the source, and the object group check
    // compares the remote addresses with it.
    if (ZEXconfig_check_failover_ip_source(root, f, &f->ip_source, sizeof f->ip_source, err) != 0) return -1;
    auto remote_end = [&] {
        // The object group wins when both are set. With neither set, the unset address goes to the
        // address check.
        if (f->remote_object_group[0])
            return ZEXconfig_check_failover_remote_object_group(root, f, f->remote_object_group, sizeof f->remote_object_group, err);
        return ZEXconfig_check_failover_remote_address(root, f, &f->remote_address, sizeof f->remote_address, err);
    };
    switch (kind) {
    case 1:
        return 0;
    case 2:
        if (ZEXconfig_check_failover_multicast_address(root, f, &f->multicast_address, sizeof f->multicast_address, err) != 0 ||
            ZEXconfig_check_failover_multicast_group(root, f, &f->multicast_group, sizeof f->multicast_group, err) != 0)
            return -1;
        return ZEXconfig_failover_vrrp_group_check(root, f, err);
    case 3:
        return remote_end() != 0 ? -1 : 0;
    // A kind not listed above lands here and gets both the remote end and the VRRP group checked.
    default:
        if (remote_end() != 0) return -1;
        return ZEXconfig_failover_vrrp_group_check(root, f, err);
    }
}

// The output is zeroed first and filled only after a complete walk, so a failure partway leaves 0
// and not a partial sum.
int ZEXconfig_failover_og_remote_addr_count_get(const void *failover, const void *group, uint32_t *count) {
    if (!zex::og::given(__func__, __LINE__, {{failover, "failover"}, {group, "dest_network"}, {count, "count"}})) return -1;
    *count = 0;
    uint32_t n = 0;
    // Captures nothing, so that it can serve as a plain callback; the running total reaches it
    // through the pointer to n.
    auto add = [](void *hosts_so_far, const network_ip_address_range_t *r, ZEXobject_LIST_it *) -> int32_t {
        const int32_t hosts = network_ip_address_range_usable_hosts_count(r);
        // Only positive counts are added: ranges of 5 and 3 hosts give 8. A negative result cast
        // to unsigned would turn -1 into 4294967295 and spoil the sum.
        if (hosts > 0) *static_cast<uint32_t *>(hosts_so_far) += static_cast<uint32_t>(hosts);
        return 0;
    };
    // Walks the group with the local units set, so the count is this unit's view of the group and
    // may differ on another unit.
    if (ZEXconfig_og_network_iprange_foreach(ZEXobject_get_local_units_set(), group, kV4, &n, add) != 0) return -1;
    *count = n;
    return 0;
}

}  // extern "C"
