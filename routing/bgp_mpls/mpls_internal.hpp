// What the MPLS, LDP and L2VPN sources share: the roots of the block, the
// argument rules of attribute checks and the warnings they log.
#ifndef ZEX_ROUTING_MPLS_INTERNAL_HPP
#define ZEX_ROUTING_MPLS_INTERNAL_HPP

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/slot_scan.hpp"
#include "error_record.hpp"
#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/mpls.h"
#include "zexconfig/root.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"

// Warnings of these areas: priority 4 while module 11 level 0 is on. They
// never refuse anything.
#define ZEX_MPLS_WARN(fmt, ...)                                                                  \
    do {                                                                                          \
        if (SYSLOG_flag_get(11, 0))                                                               \
            SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! " fmt, "SYS", "W", "EVENT", ##__VA_ARGS__); \
    } while (0)

namespace zex::mpls {

using zex::core::value_rule;
using zex::og::given;

using Mpls = ZEXconfig_mpls_t;
using Ldp = ZEXconfig_mpls_ldp_t;
using Neighbors = ZEXconfig_mpls_ldp_neighbors_t;
using Neighbor = ZEXconfig_mpls_ldp_neighbor_t;
using AfIpv4 = ZEXconfig_mpls_ldp_af_ipv4_t;
using L2vpn = ZEXconfig_mpls_l2vpn_t;
using Pws = ZEXconfig_mpls_l2vpn_pws_t;
using Pw = ZEXconfig_mpls_l2vpn_pw_t;
using Classes = ZEXconfig_mpls_l2vpn_pw_classes_t;
using Class = ZEXconfig_mpls_l2vpn_pw_class_t;
using Eomplses = ZEXconfig_mpls_l2vpn_eomplses_t;
using Eompls = ZEXconfig_mpls_l2vpn_eompls_t;
using Ads = ZEXconfig_mpls_l2vpn_autodiscoveries_t;
using Ad = ZEXconfig_mpls_l2vpn_autodiscovery_t;
using AdId = ZEXconfig_mpls_l2vpn_autodiscovery_id_t;
using Targets = ZEXconfig_mpls_l2vpn_autodiscovery_targets_t;
using Target = ZEXconfig_mpls_l2vpn_autodiscovery_target_t;

inline L2vpn &l2vpn_of(void *root) { return as_root(root)->mpls.l2vpn; }
inline const L2vpn &l2vpn_of(const void *root) { return as_root(root)->mpls.l2vpn; }

// Packed u32 fields at odd offsets are read and written by copy.
inline uint32_t load32(const void *field) {
    uint32_t v;
    memcpy(&v, field, sizeof v);
    return v;
}
inline void store32(void *field, uint32_t v) { memcpy(field, &v, sizeof v); }
#define ZEX_U32(field) ::zex::mpls::load32(&(field))
#define ZEX_SET_U32(field, v) ::zex::mpls::store32(&(field), (v))
inline network_ip_address_t address_of(const network_ip_address_t &field) {
    network_ip_address_t a;
    memcpy(&a, &field, sizeof a);
    return a;
}
inline ZEXconfig_iface_desc_t desc_of(const ZEXconfig_iface_desc_t &field) {
    ZEXconfig_iface_desc_t d;
    memcpy(&d, &field, sizeof d);
    return d;
}

// A reset of a node that is re-initialised in place with its parent.
inline int reinit(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
                  const char *fn, int line) {
    if (!given(fn, line, {{o, "o"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != type) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o, root, err, 0);
    init(o, parent);
    return 0;
}

// The init of a list: its header, then every inline record initialised with
// the list as parent, or every pointer slot emptied.
template <typename L>
void init_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init_element)(void *, void *),
               const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line)) return;
    auto *l = static_cast<L *>(o);
    if constexpr (std::is_pointer_v<std::remove_extent_t<decltype(L::element)>>)
        memset(l->element, 0, sizeof l->element);
    else
        for (auto &e : l->element) init_element(&e, o);
}
// The alloc callback of these lists: the first slot not in use.
template <typename L>
int alloc_slot(void *list, const char *name, void *root, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<L *>(list));
}

// The next of the two static name buffers of an element type (Tag), used in
// turn so that the last two names asked for stay valid.
template <typename Tag, size_t N>
char *name_buffer() {
    static char bufs[2][N];
    static uint8_t turn;
    return bufs[turn ^= 1];
}

// The words of a key read as scanf's "%s" reads them, each into a buffer of
// its field's width; a word that does not fit is refused rather than cut.
bool next_word(const char *&p, char *out, size_t size);

// The pseudowire interface's name (mode 1, 30 bytes); false is logged.
bool pw_iface_name(const ZEXconfig_iface_desc_t &d, char (&buf)[30], const char *fn);

}  // namespace zex::mpls

#endif
