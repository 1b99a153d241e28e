// A type handler marked in place converts a member's value straight into
// the field: it must answer as converting into a copy of the field and
// storing the copy when the value converted. That holds when the handler
// reads nothing of the field and writes it only when the value converts.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <vector>

#include "internal.hpp"
#include "network.h"
#include "zexconfig_nexthop.h"

using zex::refl::TypeHandler;
using zex::refl::u8;
using zex::refl::Why;

namespace {

int colour_from_text(const char *text, uint32_t *v) {
    if (!strcmp(text, "red")) return *v = 1, 0;
    if (!strcmp(text, "green")) return *v = 2, 0;
    return -1;
}

constexpr uint32_t kAt = 8;  // the field's place in a record of 256 bytes

struct Converted {
    bool ok;
    std::vector<u8> record;
    std::string why;
};

// The value converted as the reader does it for a handler not in place.
Converted through_copy(const TypeHandler &h, const cJSON *item, const ZEXobject_attr_t &a, u8 fill) {
    Converted c{false, std::vector<u8>(256, fill), ""};
    std::vector<u8> tmp(c.record.begin() + kAt, c.record.begin() + kAt + a.size);
    Why why;
    c.ok = h.from_json(item, tmp.data(), a, why);
    if (c.ok) std::copy(tmp.begin(), tmp.end(), c.record.begin() + kAt);
    c.why = why.text;
    return c;
}

Converted in_place(const TypeHandler &h, const cJSON *item, const ZEXobject_attr_t &a, u8 fill) {
    Converted c{false, std::vector<u8>(256, fill), ""};
    Why why;
    c.ok = h.from_json(item, c.record.data() + kAt, a, why);
    c.why = why.text;
    return c;
}

TEST(InPlaceHandlers, ConvertAsThroughACopyOfTheField) {
    const char *values[] = {"0",     "1",     "255",   "256",     "-1",         "1.5",        "65535",
                            "65536", "4294967295", "4294967296", "1e19",  "-9.3e18", "true", "false",
                            "null",  "{}",    "[]",    "\"\"",    "\"x\"",      "\"red\"",    "\"green\"",
                            "\"blue\"", "\"abcdefg\"", "\"abcdefgh\"", "\"a long text of twenty\"",
                            // next hops
                            R"({"type":"blackhole"})", R"({"type":"unicast","nexthop":"10.0.0.1"})",
                            R"({"type":"unicast","nexthop":"10.0.0"})", R"({"type":"interface","nexthop":"gigabitethernet 1"})",
                            R"({"type":"unicast"})", R"({"type":"blackhole","nexthop":"10.0.0.1"})", R"({"type":"sideways"})",
                            R"({"nexthop":"10.0.0.1"})", R"({"type":"wan","nexthop":"3"})", R"({"type":1})",
                            // addresses
                            "\"10.0.0.1\"", "\"10.0.0\"", "\"10.0.0.256\"", "\"::1\"", "\"fe80::1:2\"", "\"1::2::3\"",
                            "\" 10.0.0.1\"", "\"0.0.0.0\""};
    int marked = 0, converted = 0, refused = 0, hops_read = 0, hops_refused = 0, addrs_read = 0, addrs_refused = 0;
    for (uint8_t code = 0; code < 64; ++code) {
        const TypeHandler *h = zex::refl::type_handler(code);
        if (!h || !h->in_place) continue;
        ++marked;
        for (uint32_t size : {1u, 2u, 3u, 4u, 8u, 9u, 16u, static_cast<uint32_t>(sizeof(ZEXconfig_route_nexthop_t)),
                              static_cast<uint32_t>(sizeof(network_ip_address_t))}) {
            ZEXobject_attr_t a{};
            a.type = code;
            a.offset = kAt;
            a.size = size;
            a.from_text = reinterpret_cast<void *>(colour_from_text);
            Why fits;
            if (!zex::refl::handler_for(a, fits)) continue;  // the reader refuses such a field before converting
            for (const char *v : values) {
                std::unique_ptr<cJSON, decltype(&cJSON_Delete)> item(cJSON_Parse(v), &cJSON_Delete);
                ASSERT_TRUE(item) << v;
                SCOPED_TRACE(std::string(h->name) + " of " + std::to_string(size) + " bytes, " + v);
                for (u8 fill : {u8{0x00}, u8{0xa5}}) {
                    const Converted want = through_copy(*h, item.get(), a, fill);
                    const Converted got = in_place(*h, item.get(), a, fill);
                    EXPECT_EQ(got.ok, want.ok);
                    EXPECT_EQ(got.record, want.record);
                    EXPECT_EQ(got.why, want.why);
                    if (fill) want.ok ? ++converted : ++refused;
                    if (fill && code == ZEXOBJ_T_NEXTHOP) want.ok ? ++hops_read : ++hops_refused;
                    if (fill && code == ZEXOBJ_T_IP_ADDRESS) want.ok ? ++addrs_read : ++addrs_refused;
                }
                // A converted value is stored whole, whatever the field held.
                const Converted zero = in_place(*h, item.get(), a, 0x00), ones = in_place(*h, item.get(), a, 0xff);
                if (zero.ok) {
                    EXPECT_TRUE(ones.ok);
                    EXPECT_TRUE(std::equal(zero.record.begin() + kAt, zero.record.begin() + kAt + size, ones.record.begin() + kAt));
                }
            }
        }
    }
    // Numbers of every code, texts, booleans, enumerations and next hops.
    EXPECT_GE(marked, 11);
    EXPECT_TRUE(zex::refl::type_handler(ZEXOBJ_T_NEXTHOP)->in_place);
    EXPECT_GE(hops_read, 4);  // null among them
    EXPECT_GE(hops_refused, 5);
    EXPECT_TRUE(zex::refl::type_handler(ZEXOBJ_T_IP_ADDRESS)->in_place);
    EXPECT_GE(addrs_read, 5);  // the empty text among them
    EXPECT_GE(addrs_refused, 20);
    EXPECT_GT(converted, 100);
    EXPECT_GT(refused, 100);
}

}  // namespace

namespace {

// The in-line type tests answer as cJSON's own for every type word: each
// type, none, several bits, the reference and constant-key flags above them.
TEST(InlineJsonTypes, AnswerAsTheLibrarysTests) {
    const int types[] = {cJSON_Invalid, cJSON_False, cJSON_True, cJSON_NULL, cJSON_Number, cJSON_String, cJSON_Array, cJSON_Object, cJSON_Raw};
    EXPECT_EQ(zex::refl::json_is(nullptr, cJSON_Object), cJSON_IsObject(nullptr) != 0);
    EXPECT_EQ(zex::refl::json_is_bool(nullptr), cJSON_IsBool(nullptr) != 0);
    int yes = 0;
    for (int low = 0; low < 256; ++low)
        for (int high : {0, cJSON_IsReference, cJSON_StringIsConst, cJSON_IsReference | cJSON_StringIsConst}) {
            cJSON item{};
            item.type = low | high;
            SCOPED_TRACE(item.type);
            EXPECT_EQ(zex::refl::json_is_bool(&item), cJSON_IsBool(&item) != 0);
            EXPECT_EQ(zex::refl::json_is(&item, cJSON_True), cJSON_IsTrue(&item) != 0);
            EXPECT_EQ(zex::refl::json_is(&item, cJSON_Number), cJSON_IsNumber(&item) != 0);
            EXPECT_EQ(zex::refl::json_is(&item, cJSON_String), cJSON_IsString(&item) != 0);
            EXPECT_EQ(zex::refl::json_is(&item, cJSON_NULL), cJSON_IsNull(&item) != 0);
            EXPECT_EQ(zex::refl::json_is(&item, cJSON_Object), cJSON_IsObject(&item) != 0);
            for (int t : types) yes += zex::refl::json_is(&item, t);
        }
    EXPECT_EQ(yes, 4 * 9);
}

}  // namespace
