// Week days of schedules.
#include "zexconfig_week_day.h"

#include "enum_table.hpp"

namespace {
// Turns schedule day words into codes and back through one constant table; 0 to 6 run from Sunday,
// and 7 is "daily", not a single day.
constexpr zex::enums::Entry kDayTexts[] = {{0, "sunday"},   {1, "monday"}, {2, "tuesday"},  {3, "wednesday"},
                                           {4, "thursday"}, {5, "friday"}, {6, "saturday"}, {7, "daily"}};
constexpr ZEXconfig_enum_table_t kDays = zex::enums::table(kDayTexts);
}  // namespace

extern "C" {
int ZEXconfig_week_day_parse(const char *text, uint32_t *value) {
    // A null text or value gives -1 before the table is consulted.
    return text && value ? ZEXconfig_enum_parse(&kDays, text, value) : -1;
}
const char *ZEXconfig_week_day_stringize(uint32_t value) { return ZEXconfig_enum_stringize(&kDays, value); }
}
