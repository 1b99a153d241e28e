// The action texts of subscriber-control instances.
#include "zexconfig_bras.h"

namespace {
constexpr ZEXconfig_enum_entry_t kActions[] = {{1, "permit"}, {2, "deny"}, {3, "redirect"}};
}  // namespace

extern "C" {

const ZEXconfig_enum_table_t ZEXconfig_enum_bras_action = {kActions, 3};

const char *ZEXconfig_bras_global_bras_filter_action_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&ZEXconfig_enum_bras_action, value);
}
const char *ZEXconfig_bras_global_bras_default_action_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&ZEXconfig_enum_bras_action, value);
}

}  // extern "C"
