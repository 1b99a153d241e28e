// The object type registry and its registration with the framework.
//
// Every row comes from the one type list.  The node types
// (core/types_built.hpp) bind their functions by name as ordinary references:
// the descriptor functions by symbol name, so that a missing or misspelled
// one fails the link, and the inits and resets through their public
// declarations, so that a missing one fails the compile. The gaps of the
// type list carry nulls.
#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/core_services.h"
#include "zexconfig/access.h"
#include "zexconfig/address_validators.h"
#include "zexconfig/dependent_ifaces.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/migration.h"
#include "zexconfig/mpls.h"
#include "zexconfig/nat.h"
#include "zexconfig/object.h"
#include "zexconfig/objects.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/security_ips.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/types.h"
#include "zexconfig/types_list.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexconfig/vrfs.h"
#include "core/types_built.hpp"

namespace reg {

// The descriptor functions, bound by symbol name in one shape for every
// type; the link checks the names.
#define ZEX_REG_DECL(name) ZEXobject_ref_t *ref_##name(void) __asm__("ZEXconfig_" #name "_reflection_init");
ZEXCONFIG_BUILT_TYPES(ZEX_REG_DECL, ZEX_REG_DECL)
#undef ZEX_REG_DECL

// The framework calls an init with the record and its parent, and a reset
// with a flags word after the error record. A function declared without the
// last of these (the root has no parent; most resets' own callers pass no
// flags) is registered through a call that drops it, so that every function
// is called through the type it was written with.
template <auto F>
constexpr ZEXobject_init_fn as_init() {
    if constexpr (std::is_same_v<decltype(F), ZEXobject_init_fn>) {
        return F;
    } else {
        return [](void *record, void *) { F(record); };
    }
}
template <auto F>
constexpr ZEXobject_default_fn as_default() {
    if constexpr (std::is_same_v<decltype(F), ZEXobject_default_fn>) {
        return F;
    } else {
        return [](void *node, void *root, ZEXobject_error_description *err, uint32_t) { return F(node, root, err); };
    }
}

// The functions of each type id; a type without a reset has a null one.
struct Functions {
    std::array<ZEXobject_reflection_init_fn, ZEXCONFIG_TYPE_COUNT> ref{};
    std::array<ZEXobject_default_fn, ZEXCONFIG_TYPE_COUNT> def{};
    std::array<ZEXobject_init_fn, ZEXCONFIG_TYPE_COUNT> init{};
};
constexpr Functions functions() {
    Functions f;
#define ZEX_REG_BIND(name)                      \
    f.ref[ZEXconfig_type__##name] = ref_##name; \
    f.init[ZEXconfig_type__##name] = as_init<&ZEXconfig_init_##name>();
#define ZEX_REG_BIND_D(name) \
    ZEX_REG_BIND(name) f.def[ZEXconfig_type__##name] = as_default<&ZEXconfig_##name##_default>();
    ZEXCONFIG_BUILT_TYPES(ZEX_REG_BIND, ZEX_REG_BIND_D)
#undef ZEX_REG_BIND
#undef ZEX_REG_BIND_D
    return f;
}
constexpr Functions kFunctions = functions();

#define ZEX_REG_ROW(id, name, size)                                                                  \
    {id, size, kFunctions.ref[id], kFunctions.def[id], kFunctions.init[id], "ZEXconfig_type__" #name, #name},
#define ZEX_REG_GAP(id) {0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
const ZEXobject_type_record_t kRegistry[] = {ZEXCONFIG_TYPES(ZEX_REG_ROW, ZEX_REG_GAP)};
#undef ZEX_REG_ROW
#undef ZEX_REG_GAP
static_assert(std::size(kRegistry) == ZEXCONFIG_TYPE_COUNT);

// Row i must describe type id i.
#define ZEX_REG_ID(id, name, size) id,
#define ZEX_REG_GAP_ID(id) id,
constexpr uint32_t kIds[] = {ZEXCONFIG_TYPES(ZEX_REG_ID, ZEX_REG_GAP_ID)};
#undef ZEX_REG_ID
#undef ZEX_REG_GAP_ID
constexpr bool ids_in_order() {
    for (uint32_t i = 0; i < std::size(kIds); ++i)
        if (kIds[i] != i) return false;
    return true;
}
static_assert(ids_in_order(), "the type list runs in id order");

}  // namespace reg

extern "C" int ZEXconfig_callbacks_init(void) {
    ZEXobject_callbacks_t cb{};
    cb.not_found_answer = ZEXconfig_obj_not_found_answer;
    cb.supported_range = ZEXconfig_obj_supported_range;
    cb.filter_get = ZEXconfig_obj_filter_get;
    cb.object_units = ZEXconfig_get_object_units_set;
    cb.registry = reg::kRegistry;
    cb.registry_cnt = ZEXCONFIG_TYPE_COUNT;
    return ZEXobject_callbacks_init(&cb);
}

// The registry as the framework's copy of the registration holds it; the
// record count bounds every look-up, so a stray id never reads past the table.
extern "C" const ZEXobject_type_record_t *ZEXconfig_type_record_get(uint32_t type_id) {
    const ZEXobject_type_record_t *registry = ZEXobject_clbks.registry;
    if (!registry || type_id >= ZEXobject_clbks.registry_cnt) return nullptr;
    return registry + type_id;
}

extern "C" const char *ZEXconfig_type_name_get(const void *node) {
    if (!node) return "invalid";
    const ZEXobject_type_record_t *rec =
        ZEXconfig_type_record_get(static_cast<const ZEXobject_header_t *>(node)->type);
    return rec && rec->type_name ? rec->type_name : "invalid";
}
