// The alarm enable field of a configuration file: reading its stored text and
// opening room for new alarm codes inside it.
#include "migration/alarm_field.h"

#include <cstdarg>
#include <vector>

#include "zex_syslog.h"
#include "zex_system.h"
#include "zexconfig_bf.h"
#include "boundary.hpp"

static_assert(ZEX_ALARM_FIELD_BITS == ZEXCONFIG_BF_ALARMS_CNT, "the alarm field has the platform's alarm count");

// A missing or non-string "enabled" is an error here, while shift_flags takes a missing "alarms"
// object as nothing to do.
extern "C" int parse_alarms_hex_str_from_json_to_bf(void *bf_alarms, cJSON *alarms_json) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("parse_alarms_hex_str_from_json_to_bf", __LINE__, {{bf_alarms, "bf_alarms"}, {alarms_json, "alarms_json"}})) return -1;
        cJSON *enabled_json = cJSON_GetObjectItem(alarms_json, "enabled");
        if (!zex::given(
                "parse_alarms_hex_str_from_json_to_bf", __LINE__, {{enabled_json, "enabled_json"}})) {
            return -1;
        }
        if (!cJSON_IsString(enabled_json)) {
            // The low byte of a cJSON type is the type itself; the mask drops the reference and
            // constant-key flags above it.
            ZEX_LOG_ERR("<%s:%d> Bad json type for string value %s (%d)", "parse_alarms_hex_str_from_json_to_bf", __LINE__, enabled_json->string,
                        enabled_json->type & 0xFF);
            return -1;
        }
        if (ZEXconfig_bf_base_parse(bf_alarms, enabled_json->valuestring) != 0) {
            ZEX_LOG_ERR("<%s:%d> ZEXconfig_bf_alarms_parse_from_hex_str failed", "parse_alarms_hex_str_from_json_to_bf", __LINE__);
            return -1;
        }
        return 0;
    });
}

namespace {

// Opens position p: the bits from p upward move one place up (the last one
// is dropped), and the new alarm starts enabled when its group alarm is and
// the device supports it. 0, or -1 with the field partly shifted.
int shift_alarm_flags(ZEXconfig_bf_alarms_t &bf, int p) {
    const auto pos = static_cast<uint32_t>(p);
    // carry is the bit waiting to be written one place up. With p = 41 and 113 bits, old bit 41
    // lands on 42 and old bit 111 on 112, while old bit 112 is lost.
    int carry = ZEXconfig_bf_base_get_bit(&bf, pos);
    if (carry == -1) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_bf_base_get_bit failed", __func__, __LINE__);
        return -1;
    }
    const uint32_t last = ZEXconfig_bf_base_cnt(&bf) - 1;
    for (uint32_t i = pos; i < last; ++i) {
        // Read before the write below overwrites it, or the bit at pos would spread over the whole
        // tail.
        const int next = ZEXconfig_bf_base_get_bit(&bf, i + 1);
        if (carry == 1) ZEXconfig_bf_base_set_bit(&bf, i + 1);
        else if (carry == 0) ZEXconfig_bf_base_clear_bit(&bf, i + 1);
        else return -1;
        carry = next;
    }
    uint32_t group = 0;
    // Looked up after the shift, so that a group alarm above pos is tested at its new place.
    if (alarm_group_get_by_alarm_code(&pos, &group) != 0) {
        ZEX_LOG_ERR("<%s:%d> alarm_group_get_by_alarm_code failed", __func__, __LINE__);
        return -1;
    }
    // Bit pos still holds its old value, so both outcomes must write it.
    if (ZEXconfig_bf_base_get_bit(&bf, group) == 1 && alarm_is_supported(pos))
        ZEXconfig_bf_base_set_bit(&bf, pos);
    else
        ZEXconfig_bf_base_clear_bit(&bf, pos);
    return 0;
}

}  // namespace

namespace {

// The shifts of update_alarm_flags, its count of them read from ap.
int shift_flags(cJSON *alarms_json, int count, va_list ap) {
    if (!alarms_json) return 0;
    if (!cJSON_IsObject(alarms_json)) {
        ZEX_LOG_ERR("<%s:%d> Bad json type for 'alarms' object (%d)", "update_alarm_flags", __LINE__, alarms_json->type & 0xFF);
        return -1;
    }
    ZEXconfig_bf_alarms_t bf{};
    bf.cnt = ZEX_ALARM_FIELD_BITS;
    ZEXconfig_bf_base_clear_all(&bf);
    ZEXconfig_bf_base_set_bit(&bf, ZEX_ALARM_FIELD_PRESET_BIT);
    if (parse_alarms_hex_str_from_json_to_bf(&bf, alarms_json) != 0) return -1;

    bool failed = false;
    // Each position counts in the field as the earlier shifts left it: with 10 then 12, old bit 10
    // ends on 11 and old bit 11 on 13. The |= does not short-circuit, so later shifts run even
    // after one has failed. count must not exceed the int arguments passed, since va_arg cannot
    // detect the end.
    for (int i = 0; i < count; ++i) failed |= shift_alarm_flags(bf, va_arg(ap, int)) != 0;
    // Leaving here keeps the stored text as it was, since the shifts changed the local bf alone.
    if (failed) {
        ZEX_LOG_ERR("<%s:%d> shift_alarm_flags failed", "update_alarm_flags", __LINE__);
        return -1;
    }

    std::vector<char> text(ZEXconfig_bf_base_get_hex_str_size(&bf));
    if (text.empty() || ZEXconfig_bf_base_stringize(&bf, text.data(), text.size()) != 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_bf_alarms_parse_to_hex_str failed", "update_alarm_flags", __LINE__);
        return -1;
    }
    cJSON *new_enabled_json = cJSON_CreateString(text.data());
    if (!zex::given(
            "update_alarm_flags", __LINE__, {{new_enabled_json, "new_enabled_json"}})) {
        return -1;
    }
    // On success the tree owns the new string and the old item is freed; on failure the string
    // still belongs to this function.
    if (!cJSON_ReplaceItemInObject(alarms_json, "enabled", new_enabled_json)) {
        cJSON_Delete(new_enabled_json);
        return -1;
    }
    return 0;
}

}  // namespace

extern "C" int update_alarm_flags(cJSON *alarms_json, int count, ...) {
    va_list ap;
    va_start(ap, count);
    const int rc = zex::boundary(__func__, -1, [&] { return shift_flags(alarms_json, count, ap); });
    va_end(ap);
    return rc;
}
