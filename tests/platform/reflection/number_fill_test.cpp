// A number member whose value cJSON's valueint holds exactly is stored from
// valueint; every other one goes through the double. Both must answer as
// the double alone answers: the same stored bytes, the same refusal.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "internal.hpp"

using zex::refl::TypeHandler;
using zex::refl::u8;
using zex::refl::Why;

namespace {

struct Filled {
    bool ok;
    std::vector<u8> field;
    std::string why;
    bool operator==(const Filled &o) const { return ok == o.ok && field == o.field && why == o.why; }
};

Filled fill(const ZEXobject_attr_t &a, double d, int valueint) {
    cJSON item{};
    item.type = cJSON_Number;
    item.valuedouble = d;
    item.valueint = valueint;
    Filled f{false, std::vector<u8>(16, 0xa5), ""};
    Why why;
    f.ok = zex::refl::type_handler(a.type)->from_json(&item, f.field.data(), a, why);
    f.why = why.text;
    return f;
}

// cJSON's valueint of a number.
int saturated(double d) {
    if (std::isnan(d)) return 0;
    if (d >= INT_MAX) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

TEST(NumberFill, ValueintAnswersAsTheDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,          -0.0,          1.0,           7.0,           255.0,         256.0,
                             65535.0,      65536.0,       2147483647.0,  2147483648.0,  -1.0,          -128.0,
                             -2147483648.0, -2147483649.0, 4294967295.0,  4294967296.0,  1.5,           -1.5,
                             0.25,         1e19,          -9.3e18,       9007199254740993.0, 9223372036854775807.0,
                             -9223372036854775808.0, std::nan(""), inf, -inf};
    int fast = 0, stored = 0, refused = 0;
    for (uint8_t type : {uint8_t{ZEXOBJ_T_U32}, uint8_t{ZEXOBJ_T_U64}, uint8_t{ZEXOBJ_T_U16}, uint8_t{ZEXOBJ_T_U8}})
        for (uint32_t size : {1u, 2u, 3u, 4u, 8u}) {
            ZEXobject_attr_t a{};
            a.type = type;
            a.size = size;
            for (const double d : values) {
                SCOPED_TRACE("type " + std::to_string(type) + ", " + std::to_string(size) + " bytes, " + std::to_string(d));
                const int vi = saturated(d);
                // A valueint that is not the value: the double alone decides.
                const int other = d == 12345.0 ? 54321 : 12345;
                const Filled plain = fill(a, d, other);
                EXPECT_EQ(fill(a, d, vi), plain);
                fast += d == static_cast<double>(vi);
                plain.ok ? ++stored : ++refused;
            }
        }
    EXPECT_GT(fast, 150);
    EXPECT_GT(stored, 100);
    EXPECT_GT(refused, 150);
}

}  // namespace
