// The text writer gives the bytes that cJSON_Print gives of the tree the
// tree writer fills: the same members in the same order, the same escapes,
// numbers, empty objects and nesting, and the same failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model.hpp"

using namespace model;

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using TextPtr = std::unique_ptr<char, decltype(&free)>;

std::vector<std::string> log_lines() {
    std::vector<std::string> v;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) v.push_back(ZEXlog_capture_line(i));
    return v;
}

// What a save wrote before the text writer: the head's members and the
// node's in one cJSON object, printed. Null when the fill failed.
TextPtr through_tree(const void *node, const void *block, const cJSON *head, uint32_t flags) {
    JsonPtr obj(head ? cJSON_Duplicate(head, 1) : cJSON_CreateObject(), &cJSON_Delete);
    if (node && ZEXobject_json_fill_full(node, block, nullptr, obj.get(), flags) != 0) return TextPtr(nullptr, &free);
    return TextPtr(cJSON_Print(obj.get()), &free);
}

struct Written {
    std::string text;  // "<null>" when nothing was written
    std::vector<std::string> log;
};

Written written(TextPtr t) {
    Written w{t ? t.get() : "<null>", log_lines()};
    ZEXlog_capture_clear();
    return w;
}

class TextWriter : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }

    int load(Root *r, const std::string &text) {
        JsonPtr j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_TRUE(j) << text;
        return j ? ZEXobject_json_parse(r, j.get(), r) : -2;
    }

    // Both writers on the same node: the same bytes and the same log lines.
    void expect_same(const void *node, const void *block, const cJSON *head = nullptr, uint32_t flags = 0) {
        ZEXlog_capture_clear();
        const Written tree = written(through_tree(node, block, head, flags));
        const Written text = written(TextPtr(ZEXobject_json_print_full(node, block, nullptr, head, flags), &free));
        EXPECT_EQ(text.text, tree.text);
        EXPECT_EQ(text.log, tree.log);
    }

    RootPtr dflt;
};

const char *kFull =
    R"({"attrs":{"as":4200000000,"big":-5,"bits":"1,5,31","flag":true,"lease":86400,"mode":"auto",)"
    R"("name":"vrf1","num":4294967295,"small":0,"text":"a description","tiny":255},)"
    R"("inline":{"b":{"value":2},"a":{}},)"
    R"("pointers":{"p1":{"subs":{"s1":{"value":9}},"value":1},"p2":{}},)"
    R"("isorted":{"k":{"subs":{"t":{}}}},)"
    R"("sorted":{"m":{"value":1},"c":{},"x":{}},)"
    R"("units":{"u0 common":{"value":1},"u2 second":{}},)"
    R"("values":{"address":"10.0.0.1","interface":"gigabitethernet 1/0/1","prefix":{"address":"10.0.0.1","prefix_len":24},)"
    R"("ip-source":{"type":1,"value":"192.0.2.1"},"protocol":"tcp","rd":"65000:1"}})";

TEST_F(TextWriter, GivesCJsonPrintOfTheFilledTree) {
    RootPtr r;
    ASSERT_EQ(load(r.r, kFull), 0);
    // Nested maps and lists, bit fields and value-library objects at depth,
    // defaults omitted (against the default root or the descriptors) or not.
    expect_same(r.r, dflt.r);
    expect_same(r.r, dflt.r, nullptr, ZEXOBJECT_FILL_ALL);
    expect_same(&r->values, nullptr, nullptr, ZEXOBJECT_FILL_ALL);
    expect_same(&dflt->values, nullptr, nullptr, ZEXOBJECT_FILL_ALL);  // nulls and empty texts
    // Nothing but empty objects.
    expect_same(dflt.r, dflt.r);
    // An element alone, with members and without.
    El el{};
    init_el(&el, nullptr);
    expect_same(&el, nullptr);
    el.value = 6;
    expect_same(&el, nullptr);
}

TEST_F(TextWriter, HeadMembersComeFirstAndMayStandAlone) {
    JsonPtr head(cJSON_Parse(R"({"version":{"version_format":404,"software":"1.1.0","list":[1,2.5,"x",{"a":null}],)"
                             R"("empty":{},"none":[]},"after":-0.125})"),
                 &cJSON_Delete);
    ASSERT_TRUE(head);
    RootPtr r;
    ASSERT_EQ(load(r.r, kFull), 0);
    expect_same(r.r, dflt.r, head.get());
    expect_same(nullptr, nullptr, head.get());
    JsonPtr empty(cJSON_CreateObject(), &cJSON_Delete);
    expect_same(r.r, dflt.r, empty.get());
    expect_same(nullptr, nullptr, empty.get());
    TextPtr nothing(ZEXobject_json_print_full(nullptr, nullptr, nullptr, nullptr, 0), &free);
    EXPECT_STREQ(nothing.get(), "{\n}");
}

TEST_F(TextWriter, EscapesEveryByteAsCJsonDoes) {
    // Every byte value in a text field and in an element's name (the key of
    // its member), a field filled to its last byte among them.
    for (int first = 1; first < 256; first += 15) {
        RootPtr r;
        memset(r->attrs.text, 0, sizeof r->attrs.text);
        for (int i = 0; i < 15 && first + i < 256; ++i) r->attrs.text[i] = static_cast<char>(first + i);
        ASSERT_EQ(load(r.r, R"({"inline":{"n":{}}})"), 0);
        memcpy(r->inl.el[0].name, r->attrs.text, sizeof r->inl.el[0].name);
        expect_same(r.r, dflt.r);
        memset(r->attrs.text, first, sizeof r->attrs.text);
        expect_same(r.r, dflt.r);
    }
}

TEST_F(TextWriter, NumbersOfEveryWidthAndSign) {
    struct Case {
        int64_t big;
        uint32_t num, as;
        uint16_t small;
        uint8_t tiny;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {-1, 1, 2147483647, 65535, 255},
        {INT64_MIN, 4294967295u, 2147483648u, 1, 1},
        {INT64_MAX, 2147483647, 4294967295u, 0, 0},
        {999999999999999, 0, 0, 0, 0},    // the longest a double holds exactly as cJSON prints it
        {1000000000000000, 0, 0, 0, 0},   // one digit more: written as its digits
        {-999999999999999, 0, 0, 0, 0},
        {-1000000000000000, 0, 0, 0, 0},
        {9007199254740993, 0, 0, 0, 0},   // no double holds it
        {100000000000000, 0, 0, 0, 0},
        {-2147483648, 0, 0, 0, 0},
        {-2147483649, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        RootPtr r;
        r->attrs.big = c.big;
        r->attrs.num = c.num;
        r->attrs.as = c.as;
        r->attrs.small = c.small;
        r->attrs.tiny = c.tiny;
        expect_same(r.r, dflt.r);
        expect_same(&r->attrs, nullptr, nullptr, ZEXOBJECT_FILL_ALL);
    }
}

// Values that their libraries write as objects, each form written by the
// text writer's own members as the library's serializer writes it into the
// tree: next hops of every kind, and BGP matches, numeric (up to the digits
// that no double holds) and textual. The unset value is null; a damaged one
// fails both alike.
TEST_F(TextWriter, ValueObjectsOfEveryForm) {
    const struct {
        void *(*field)(Values &);
        int (*parse)(const char *, void *);
        std::vector<const char *> texts;
    } kinds[] = {
        {[](Values &v) -> void * { return &v.nexthop; }, ZEXconfig_route_nexthop_parse,
         {"unicast 10.0.0.1", "unicast 2001:db8::1", "interface gigabitethernet 1/0/1", "interface loopback 3", "blackhole",
          "unreachable", "prohibit", "wan 0", "wan 2147483647"}},
        {[](Values &v) -> void * { return &v.metric; }, ZEXconfig_match_int_parse,
         {"plain 0", "plain -7", "plain 999999999999999", "plain 8000000000000001", "plain 9223372036854775807",
          "plain -9223372036854775808", "regex ^1[0-9]$", "regex \"q\"\\"}},
        {[](Values &v) -> void * { return &v.community; }, ZEXconfig_match_bgp_community_parse,
         {"plain 65000:1 no-export", "regex ^65000:.*"}},
    };
    for (const auto &k : kinds)
        for (const char *text : k.texts) {
            SCOPED_TRACE(text);
            RootPtr r;
            ASSERT_EQ(k.parse(text, k.field(r->values)), 0);
            expect_same(r.r, dflt.r);
            expect_same(&r->values, nullptr, nullptr, ZEXOBJECT_FILL_ALL);
        }
    RootPtr unset;
    expect_same(&unset->values, nullptr, nullptr, ZEXOBJECT_FILL_ALL);
    RootPtr hop, metric;
    hop->values.nexthop.kind = 77;
    metric->values.metric.type = 9;
    expect_same(hop.r, dflt.r);
    expect_same(metric.r, dflt.r);
}

TEST_F(TextWriter, FailsWhereTheFillFails) {
    // A type code without a handler: the same line, and no text.
    RootPtr r;
    ASSERT_EQ(load(r.r, kFull), 0);
    expect_same(r.r, nullptr);
    ZEXlog_capture_clear();
    EXPECT_EQ(TextPtr(ZEXobject_json_print_full(r.r, nullptr, nullptr, nullptr, 0), &free), nullptr);
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <ZEXobject_json_fill_full> attribute \"odd\" of type 57 cannot be written"});
    // An enumeration that cannot be stringized is left out by both.
    r->attrs.mode = 9;
    expect_same(r.r, dflt.r);
}

}  // namespace
