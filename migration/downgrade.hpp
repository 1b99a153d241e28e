// Tools shared by the steps that convert a configuration tree down to older
// formats.
#ifndef ZEX_MIGRATION_DOWNGRADE_HPP
#define ZEX_MIGRATION_DOWNGRADE_HPP

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "migration/update_from_10_192.hpp"

namespace zex::mig::down {

// obj[key], appended as a new empty object when there is none, so that a
// step never leaves two members of one key. Null on failure.
inline cJSON *object_member(cJSON *obj, const char *key) {
    if (!obj) return nullptr;
    if (cJSON *item = cJSON_GetObjectItem(obj, key)) return item;
    return cJSON_AddObjectToObject(obj, key);
}

inline bool same(const char *a, const char *b) { return a && b && strcmp(a, b) == 0; }

// "<proc(pid):func:line> IS_MT check failed: expr (a > b) !!!"
inline void log_is_mt(const char *func, int line, const char *expr, unsigned long long a, unsigned long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_MT check failed: %s (%llu > %llu) !!!", ZEXlog_process_name(),
               ZEXlog_pid(), func, line, expr, a, b);
}

// Closes each position of the alarm enable field, in the order given (the
// highest first): the codes above it move one place down, where they stood
// before the upgrade opened it. 0, or -1 when the new text cannot be made; a
// text that is no bit field stays as it is.
int close_alarm_positions(cJSON *root, std::initializer_list<uint32_t> positions);

}  // namespace zex::mig::down

// The alarm enable field of a format-13 tree becomes the SNMP notification
// filters of format 12. 0 or -1.
int downgrade_snmp_filters_to_12(cJSON *root);

#endif
