// The object type registry and its registration with the framework.
//
// Every row comes from the one type list.  A type's functions are found by
// their names (ZEXconfig_<name>_reflection_init, ZEXconfig_init_<name>,
// ZEXconfig_<name>_default) through weak references, so a row is complete as
// soon as its node type is linked in, and stays null until then.
#include <cstddef>
#include <iterator>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace reg {

// Bound by symbol name, so that these declarations never clash with the
// typed declarations of the subsystem headers.
#define ZEX_REG_DECL(id, name, size)                                                            \
    ZEXobject_ref_t *ref_##name(void) __asm__("ZEXconfig_" #name "_reflection_init")           \
        __attribute__((weak));                                                                  \
    void init_##name(void *, void *) __asm__("ZEXconfig_init_" #name) __attribute__((weak));  \
    int default_##name(void *, void *, ZEXobject_error_description *, uint32_t)               \
        __asm__("ZEXconfig_" #name "_default") __attribute__((weak));
#define ZEX_REG_NO_DECL(id)
ZEXCONFIG_TYPES(ZEX_REG_DECL, ZEX_REG_NO_DECL)
#undef ZEX_REG_DECL
#undef ZEX_REG_NO_DECL

// The object callbacks of the other core parts, bound the same way.
int not_found_answer(int32_t, const char *, int32_t, ZEXobject_error_description *)
    __asm__("ZEXconfig_obj_not_found_answer") __attribute__((weak));
int supported_range(int32_t) __asm__("ZEXconfig_obj_supported_range") __attribute__((weak));
void *filter_get(int32_t) __asm__("ZEXconfig_obj_filter_get") __attribute__((weak));

#define ZEX_REG_ROW(id, name, size)                                                          \
    {id, size, ref_##name, reinterpret_cast<ZEXobject_default_fn>(default_##name), init_##name, \
     "ZEXconfig_type__" #name, #name},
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
    cb.not_found_answer = reg::not_found_answer;
    cb.supported_range = reg::supported_range;
    cb.filter_get = reg::filter_get;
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
