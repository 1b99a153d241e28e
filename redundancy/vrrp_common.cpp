// The helpers that the VRRP sources share: messages, argument conventions,
// the inherit and port-mode rules, interface and VRF lookups.
#include <array>
#include <string>

#include "hash_index.hpp"
#include "boundary.hpp"
#include "core/addr_index.hpp"
#include "core/index_scope.hpp"
#include "lh.h"
#include "vrrp_internal.hpp"

namespace zex::vrrp {

namespace {

// The texts and VRF names of interfaces, kept by root and descriptor while
// a validation runs (nothing then moves an interface to another VRF): the
// checks of a group read them for every other group of its id. Only answers
// found are kept, so that a failure is logged at each question as before.
struct DescKey {
    const void *root;
    ZEXconfig_iface_desc_t d;
    bool operator==(const DescKey &o) const { return root == o.root && same_desc(d, o.d); }
    uint64_t hash() const { return zex::hash_bytes(&d, sizeof d, reinterpret_cast<uintptr_t>(root)); }
};
template <size_t N>
using Kept = zex::HashIndex<DescKey, std::array<char, N>>;
thread_local Kept<kIfaceText> t_texts;
thread_local Kept<32> t_vrfs;

void drop_kept() {
    t_texts.clear();
    t_vrfs.clear();
}

// The answer of `find` (true when it fills `out`) for the key, from the
// kept answers while a validation runs.
template <size_t N, typename Find>
bool kept_answer(Kept<N> &kept, const DescKey &key, char (&out)[N], Find find) {
    if (!zex::ip::addr_shortcuts() || !zex::core::read_only_scope_open()) return find();
    if (const auto it = kept.find(key); it != kept.end()) {
        memcpy(out, it->second.data(), N);
        return true;
    }
    if (!find()) return false;
    // Without room to keep it, the answer stands and the next ask finds it again.
    zex::or_instead(
        [&] {
            zex::core::index_scope_on_close(drop_kept);
            memcpy(kept[key].data(), out, N);
        },
        [] {});
    return true;
}

}  // namespace

bool iface_text(const ZEXconfig_iface_desc_t &d, char (&out)[kIfaceText], const char *fn) {
    return kept_answer(t_texts, DescKey{nullptr, d}, out, [&] {
        out[0] = 0;
        if (ZEXconfig_iface_stringize_desc(&d, 0, out, sizeof out) == 0) return true;
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", fn);
        return false;
    });
}

bool vrf_of(const void *root, const ZEXconfig_iface_desc_t &d, char (&out)[32], const char *fn, const char *tail) {
    return kept_answer(t_vrfs, DescKey{root, d}, out, [&] {
        memset(out, 0, sizeof out);
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, out, sizeof out) == 0) return true;
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc %s", fn, tail);
        return false;
    });
}

zex::err::Written say(ZEXobject_error_description *err, zex::err::Put put, const Group &g, const ZEXconfig_iface_desc_t &d,
                      const char *fmt, ...) {
    char rest[ZEXOBJECT_ERROR_REASON_SIZE];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(rest, sizeof rest, fmt, ap);
    va_end(ap);
    return put(err, "check '%svrrp %d' on %s%s: %s", six(g), g.vrid, iface_word(d), ZEXconfig_iface_stringize_desc_static(&d, 0),
               rest);
}

int check_args(const void *root, const void *o, const void *ptr, uint32_t size, const ZEXobject_error_description *err,
               const char *fn, int line) {
    if (!given(fn, line, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!ptr && size) return zex::null_line(fn, line, "ptr", -1);
    if (ptr && !size) return ZEXlog_is_eq_u(fn, line, "size", 0, 0), -1;
    return 0;
}

int inherit_rule(const Group &g, ZEXobject_error_description *err) {
    if (g.inherit_vrid == kNone) return 0;
    say(err, zex::err::append, g, g.desc, "cannot be configured with 'inherit-vrrp-id %d'", g.inherit_vrid);
    return -1;
}

int track_missing(const void *root, const Group &g, int32_t id, ZEXobject_error_description *err) {
    if (id == kNone || ZEXconfig_tracking_track_is_exists(&as_root(root)->tracking.tracks, static_cast<uint32_t>(id)) == 1) return 0;
    say(err, zex::err::write, g, g.desc, "'track %d' does not exist", static_cast<int>(id));
    return -1;
}

int port_mode_rule(void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err, const char *fn) {
    if (ZEXconfig_ip_iface_check_L3_port_mode(root, &d, err) != -1) return 0;
    ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_check_L3_port_mode failed", fn);
    return -1;
}

Iface *ip_iface_of(void *root, const ZEXconfig_iface_desc_t &d) {
    ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, &d);
    return idx < 0 || idx >= ZEXCONFIG_IP_IFACES_CNT ? nullptr : ipi->ifaces.element[idx];
}

bool any_vrf(const char *selector) { return selector && !strcmp(selector, "__any"); }

const char *vrf_selector(const char *selector) { return !selector || lh_netns_is_default(selector) ? "" : selector; }

int coverage(Units asked, Units found, Units *failed) {
    Units miss = 0;
    if (!(found & 1)) {
        if (!(asked & ZEXOBJECT_UNITS_SET_CLUSTER)) miss = (found & ZEXOBJECT_UNITS_SET_CLUSTER) == ZEXOBJECT_UNITS_SET_CLUSTER ? 0 : 1;
        else miss = static_cast<Units>(asked & ZEXOBJECT_UNITS_SET_CLUSTER & ~found);
    }
    if (failed) *failed = miss;
    return miss ? 0 : 1;
}

}  // namespace zex::vrrp
