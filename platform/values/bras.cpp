// The action texts of subscriber-control instances and the SoftGRE tunnel types.
#include "zexconfig_bras.h"

#include "enum_table.hpp"

namespace {
constexpr ZEXconfig_enum_entry_t kActions[] = {{1, "permit"}, {2, "deny"}, {3, "redirect"}};
constexpr ZEXconfig_enum_entry_t kTunnelTypes[] = {{1, "data"}, {2, "management"}};
// Built from the array itself, so no entry count is written here, unlike the action table below.
constexpr ZEXconfig_enum_table_t kTunnelTypesT = zex::enums::table(kTunnelTypes);
// The parse function's name is fixed here, while the stringizer passes its own `__func__` at each
// call.
constexpr zex::enums::Enum kTunnelType{&kTunnelTypesT, "ZEXconfig_tunnels_softgre_tunnel_type_parse", nullptr, nullptr,
                                       nullptr, 0, zex::enums::Unknown::keep_and_fail};
}  // namespace

extern "C" {

// The count is written by hand and must follow kActions: a fourth action needs 4 here too. Both
// action stringizers read this one table, so an entry changed for the filter action changes for
// the default action as well.
const ZEXconfig_enum_table_t ZEXconfig_enum_bras_action = {kActions, 3};

const char *ZEXconfig_bras_global_bras_filter_action_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&ZEXconfig_enum_bras_action, value);
}
const char *ZEXconfig_bras_global_bras_default_action_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&ZEXconfig_enum_bras_action, value);
}

int ZEXconfig_tunnels_softgre_tunnel_type_parse(const char *str, uint32_t *value) {
    return zex::enums::parse(kTunnelType, str, value);
}
const char *ZEXconfig_tunnels_softgre_tunnel_type_stringize(uint32_t value) {
    return zex::enums::stringize(kTunnelType, __func__, value);
}

}  // extern "C"
