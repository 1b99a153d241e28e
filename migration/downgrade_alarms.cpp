// The alarm enable field of an older format, which has not yet the codes that
// a later format opened in it.
#include <vector>

#include "migration/alarm_field.h"
#include "migration/downgrade.hpp"
#include "zexconfig_bf.h"

using namespace zex::mig;

namespace zex::mig::down {

int close_alarm_positions(cJSON *root, std::initializer_list<uint32_t> positions) {
    cJSON *alarms = cJSON_GetObjectItem(root, "alarms");
    cJSON *enabled = cJSON_GetObjectItem(alarms, "enabled");
    // A text that is no bit field is left to the upgrade to refuse.
    ZEXconfig_bf_alarms_t field{};
    field.cnt = ZEX_ALARM_FIELD_BITS;
    if (!text(enabled) || ZEXconfig_bf_base_parse(&field, enabled->valuestring) != 0) return 0;
    const uint32_t last = ZEXconfig_bf_base_cnt(&field) - 1;
    for (const uint32_t p : positions) {
        for (uint32_t i = p; i < last; ++i) {
            if (ZEXconfig_bf_base_get_bit(&field, i + 1) == 1) ZEXconfig_bf_base_set_bit(&field, i);
            else ZEXconfig_bf_base_clear_bit(&field, i);
        }
        ZEXconfig_bf_base_clear_bit(&field, last);
    }
    std::vector<char> hex(ZEXconfig_bf_base_get_hex_str_size(&field));
    if (hex.empty() || ZEXconfig_bf_base_stringize(&field, hex.data(), hex.size()) != 0) return -1;
    return replace_in_place(alarms, enabled, cJSON_CreateString(hex.data())) ? 0 : -1;
}

}  // namespace zex::mig::down
