// Member names in the plain form the library prints: read without the
// general parses, and printed back from the name just parsed. Both must
// answer exactly what the general parse and the printing answer.
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/plain_prefix.hpp"
#include "fixture.hpp"

namespace {

using P = ZEXconfig_object_group_network_prefix_t;

// The general reading of a member name, as the member lists read it
// without the plain reader: the unit part, then the prefix into a zeroed
// record.
bool general_read(const char *name, int32_t &unit, network_ip_prefix_t &v) {
    const char *rest = nullptr;
    if (ZEXobject_obj_name_with_unit_parse(name, &unit, &rest, nullptr) != 0) return false;
    network_ip_prefix_init(&v);
    return network_ip_parse_prefix(rest, &v) == 0;
}

std::string printed(int32_t unit, const network_ip_prefix_t &v) {
    char text[64] = "", name[80] = "";
    if (network_ip_stringize_prefix(&v, text, sizeof text) != 0) return "<none>";
    if (ZEXobject_obj_name_with_unit_stringize(unit, text, name, sizeof name) != 0) return "<none>";
    return name;
}

TEST(MemberNames, PlainReadingAgreesWithTheGeneralParseAndPrintsBack) {
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"u0 10.0.0.0/8", true},
        {"u4 255.255.255.255/32", true},
        {"u2 192.0.2.77/24", true},  // host bits kept
        {"u0 0.0.0.0/0", true},
        {"u1 30.0.18.0/24", true},
        {"u5 10.0.0.0/8", false},    // beyond the last unit: the general parse refuses it
        {"u12 10.0.0.0/8", false},
        {"u00 10.0.0.0/8", false},   // the general parse reads unit 0, printed "u0 ..."
        {"u02 10.0.0.0/8", false},
        {"10.0.0.0/8", false},       // no unit part: unit 0, printed with one
        {"u0  10.0.0.0/8", false},
        {"u 10.0.0.0/8", false},
        {"U0 10.0.0.0/8", false},
        {"u0 010.0.0.0/8", false},
        {"u0 10.0.0.0/08", false},
        {"u0 10.0.0.0/33", false},
        {"u0 10.0.0.0/8 ", false},
        {"u0 2001:db8::/32", false}, // the general parse's own
        {"u0 ", false},
        {"", false},
    };
    int plain_seen = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t unit = -7;
        network_ip_prefix_t v;
        memset(&v, 0xa5, sizeof v);
        ASSERT_EQ(zex::core::read_plain_unit_ipv4_prefix(c.name, unit, v), c.plain);
        if (!c.plain) {
            // Nothing written where the text is left to the general parse.
            EXPECT_EQ(unit, -7);
            continue;
        }
        int32_t g_unit = -1;
        network_ip_prefix_t g;
        memset(&g, 0x5a, sizeof g);
        ASSERT_TRUE(general_read(c.name, g_unit, g));
        EXPECT_EQ(unit, g_unit);
        EXPECT_EQ(memcmp(&v, &g, sizeof v), 0);
        EXPECT_EQ(printed(unit, v), c.name);
        ++plain_seen;
    }
    EXPECT_EQ(plain_seen, 5);
}

class MemberNamesTest : public zex::test::ObjectsTest {};

// A member named and then asked for its name prints its own unit and value,
// whether the name it was given is plain or not, and whatever changed its
// record after the naming.
TEST_F(MemberNamesTest, NameGetPrintsTheMembersOwnValue) {
    ZEXconfig_object_group_network_t *g = group("lan");
    ASSERT_NE(g, nullptr);
    const struct {
        const char *name;
        const char *other_value;  // written into the record after the naming, or null
        int other_unit;           // likewise, or -1
        const char *want;
    } cases[] = {
        {"u2 10.0.0.0/8", nullptr, -1, "u2 10.0.0.0/8"},
        {"u02 10.0.0.0/8", nullptr, -1, "u2 10.0.0.0/8"},
        {"u00 10.0.0.0/8", nullptr, -1, "u0 10.0.0.0/8"},
        {"10.1.0.0/16", nullptr, -1, "u0 10.1.0.0/16"},
        {"u1 2001:db8::/32", nullptr, -1, "u1 2001:db8::/32"},
        // Changed without a callback after the plain naming.
        {"u2 10.0.0.0/8", "10.9.0.0/16", -1, "u2 10.9.0.0/16"},
        {"u2 10.0.0.0/8", nullptr, 1, "u1 10.0.0.0/8"},
        {"u2 10.0.0.0/8", "10.0.0.0/9", 3, "u3 10.0.0.0/9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        P p{};
        ZEXconfig_init_object_group_network_prefix(&p, &g->prefixes);
        ASSERT_EQ(ZEXconfig_object_group_network_prefix_name_set(&p, c.name), 0);
        if (c.other_value) {
            network_ip_prefix_t v;
            ASSERT_EQ(network_ip_parse_prefix(c.other_value, &v), 0);
            memcpy(&p.value, &v, sizeof v);
        }
        if (c.other_unit >= 0) p.unit = static_cast<uint32_t>(c.other_unit);
        const char *got = ZEXconfig_object_group_network_prefix_name_get(&p);
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, c.want);
        // The same once another name was parsed since.
        P q{};
        ZEXconfig_init_object_group_network_prefix(&q, &g->prefixes);
        ASSERT_EQ(ZEXconfig_object_group_network_prefix_name_set(&q, "u4 172.16.0.0/12"), 0);
        EXPECT_STREQ(ZEXconfig_object_group_network_prefix_name_get(&p), c.want);
    }
}

}  // namespace

namespace {

// A member a create makes is, byte for byte, the record its init writes
// under the list, in use, named as the load names it; and the marks go up.
TEST_F(MemberNamesTest, CreatedMemberIsTheInitialRecordUnderItsList) {
    ZEXconfig_object_group_network_t *g = group("lan");
    ASSERT_NE(g, nullptr);
    for (const char *name : {"u0 10.0.0.0/8", "u3 192.0.2.0/24", "u1 2001:db8::/32"}) {
        SCOPED_TRACE(name);
        g->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_child_changed);
        ZEXobject_error_description err{};
        const int idx = member(g, name, &err);
        ASSERT_GE(idx, 0) << err.text;
        P want;
        memset(&want, 0x77, sizeof want);
        ZEXconfig_init_object_group_network_prefix(&want, &g->prefixes);
        want.hdr.obj_flags |= ZEXobject_flag_active;
        ASSERT_EQ(ZEXconfig_object_group_network_prefix_name_set(&want, name), 0);
        EXPECT_EQ(memcmp(g->prefixes.element[idx], &want, sizeof want), 0);
        EXPECT_TRUE(g->hdr.obj_flags & ZEXobject_flag_child_changed);
    }
}

}  // namespace

namespace {

// A name parsed while another is kept from before, the parse failing or
// not, on the way of the plain reader or the general one: each name set,
// search and print answers (record bytes, slot, text and log lines) what
// it answers with nothing kept, as on a thread of its own.
struct Answers {
    std::string record, name, log;
    int set_rc = 0, search_rc = 0;
    bool operator==(const Answers &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Answers &a) {
    return os << "set " << a.set_rc << " search " << a.search_rc << " name '" << a.name << "' log '" << a.log << "'";
}

template <typename E>
Answers answers(E *rec, void *list, void *root, const char *name, void (*init)(void *, void *), int (*set)(void *, const char *),
                const char *(*get)(const void *), int (*search)(void *, const char *, void *, ZEXobject_error_description *)) {
    Answers a;
    ZEXlog_capture_clear();
    memset(rec, 0x3c, sizeof *rec);
    init(rec, list);
    a.search_rc = search(list, name, root, nullptr);
    a.set_rc = set(rec, name);
    const char *printed_name = get(rec);
    a.name = printed_name ? printed_name : "<null>";
    a.record.assign(reinterpret_cast<const char *>(rec), sizeof *rec);
    a.log = zex::test::captured();
    return a;
}

TEST_F(MemberNamesTest, NamesParsedAfterAKeptOneAnswerAsWithNothingKept) {
    ZEXconfig_object_group_network_t *g = group("lan");
    ASSERT_NE(g, nullptr);
    void *root = candidate();
    const auto prefix = [&](const char *name) {
        P p;
        return answers(&p, &g->prefixes, root, name, ZEXconfig_init_object_group_network_prefix,
                       ZEXconfig_object_group_network_prefix_name_set, ZEXconfig_object_group_network_prefix_name_get,
                       ZEXconfig_object_group_network_prefixes_search);
    };
    const auto range = [&](const char *name) {
        ZEXconfig_object_group_network_iprange_t r;
        return answers(&r, &g->ipranges, root, name, ZEXconfig_init_object_group_network_iprange,
                       ZEXconfig_object_group_network_iprange_name_set, ZEXconfig_object_group_network_iprange_name_get,
                       ZEXconfig_object_group_network_ipranges_search);
    };
    ZEXobject_error_description err{};
    ASSERT_GE(member(g, "u1 10.0.0.0/24", &err), 0) << err.text;
    ASSERT_GE(member(g, "10.0.1.1-10.0.1.9", &err), 0) << err.text;
    // Each name follows the one before it: the plain reader failing at its
    // end ("/33", "/08") or at once, the general parse failing after it,
    // a name too long to keep that parses (its unit written with many
    // zeros), and a kept name asked again after each.
    const std::string zeros(140, '0');
    const std::string long_prefix = "u" + zeros + "1 10.9.0.0/16", long_range = "u" + zeros + "2 10.0.2.1-10.0.2.9";
    const char *const prefixes[] = {"u1 10.0.0.0/24",    "u1 10.0.0.0/33",   "u1 10.0.0.0/24", "u0 10.0.0.0/08", "u1 10.0.0.0/24",
                                    "10.0.0.0/24",       "u1 10.0.0.0/24",   "bad",            "u1 10.0.0.0/24", "u2 2001:db8::/32",
                                    "u2 2001:db8::/32",  "u9 10.0.0.0/24",   "u1 10.0.0.0/24", long_prefix.c_str(),
                                    "u1 10.0.0.0/24"};
    const char *const ranges[] = {"10.0.1.1-10.0.1.9", "10.0.1.9-10.0.1.1", "10.0.1.1-10.0.1.9", "u1 10.0.1.1-10.0.1.9",
                                  "10.0.1.1-x",        "10.0.1.1-10.0.1.9", long_range.c_str(),  "10.0.1.1-10.0.1.9"};
    // The long names parse: they stand for a parse that is not kept.
    {
        int32_t unit = -1;
        network_ip_prefix_t v;
        EXPECT_TRUE(general_read(long_prefix.c_str(), unit, v));
        EXPECT_EQ(unit, 1);
    }
    for (const bool kind_range : {false, true}) {
        const auto ask = [&](const char *name) { return kind_range ? range(name) : prefix(name); };
        for (const char *name : kind_range ? std::vector<const char *>(std::begin(ranges), std::end(ranges))
                                           : std::vector<const char *>(std::begin(prefixes), std::end(prefixes))) {
            SCOPED_TRACE(name);
            const Answers kept = ask(name);
            Answers fresh;
            std::thread([&] { fresh = ask(name); }).join();
            EXPECT_EQ(kept, fresh);
            // And once more, now that this one is the last parsed.
            EXPECT_EQ(ask(name), fresh);
        }
    }
}

}  // namespace
