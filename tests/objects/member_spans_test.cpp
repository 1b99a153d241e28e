// The spans of addresses that a load keeps for the members of a network
// group: a create refused or taken from them answers what the walk over the
// members answers, on a table of pairs (same, contained, containing,
// touching, disjoint, IPv4 against IPv6, prefix against range, the units
// deciding), and after the members changed behind the spans' back.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "fixture/text.hpp"
#include "ip_paths.hpp"
#include "objects/member_index.hpp"

namespace {

using G = ZEXconfig_object_group_network_t;
using zex::test::captured;

class MemberSpansTest : public zex::test::ObjectsTest {
protected:
    // Creates and names a member as a load does: "" when taken, else the
    // record's reason.
    std::string create(G *g, const std::string &name) {
        ZEXobject_error_description err{};
        if (member(g, name, &err) >= 0) return "";
        return err.text[0] ? err.text : "<refused>";
    }
    // Removes a group and its members through the lists' callbacks, so the
    // next group starts as a new one.
    void drop(G *g) {
        if (!g) return;
        for (uint32_t i = 0; i < ZEXCONFIG_OG_NETWORK_MEMBERS_CNT; ++i) {
            if (g->prefixes.element[i]) {
                EXPECT_EQ(ZEXconfig_object_group_network_prefixes_clear(&g->prefixes, i), 0);
            }
            if (g->ipranges.element[i]) {
                EXPECT_EQ(ZEXconfig_object_group_network_ipranges_clear(&g->ipranges, i), 0);
            }
        }
        for (uint32_t i = 0; i < ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT; ++i)
            if (networks()->element[i] == g) {
                EXPECT_EQ(ZEXconfig_object_group_networks_clear(networks(), i), 0);
            }
    }
    // What `steps` answer on a new group "lan", without and with a scope
    // open; both are returned so the caller checks each.
    std::pair<std::vector<std::string>, std::vector<std::string>> both(const std::function<void(G *, std::vector<std::string> &)> &steps) {
        const auto run = [&] {
            G *g = group("lan");
            std::vector<std::string> out;
            if (g) steps(g, out);
            drop(g);
            return out;
        };
        std::vector<std::string> plain = run(), kept;
        {
            const zex::core::IndexScope scope;
            kept = run();
        }
        return {plain, kept};
    }
};

TEST_F(MemberSpansTest, PairsAnswerAsTheWalk) {
    struct Case {
        const char *first, *second;
        const char *met;  // what the second create meets, "" when taken
    };
    const Case cases[] = {
        {"10.0.0.0/24", "10.0.0.0/24", "prefix 10.0.0.0/24"},
        {"10.0.0.0/16", "10.0.5.0/24", "prefix 10.0.0.0/16"},
        {"10.0.5.0/24", "10.0.0.0/16", "prefix 10.0.5.0/24"},
        {"10.0.0.0/25", "10.0.0.128/25", ""},
        {"10.0.0.0/24", "10.0.1.0/24", ""},
        {"10.0.0.1-10.0.0.127", "10.0.0.128/25", ""},
        {"10.0.0.1-10.0.0.128", "10.0.0.128/25", "address-range 10.0.0.1-10.0.0.128"},
        {"10.0.0.0/24", "10.0.0.255-10.0.1.3", "prefix 10.0.0.0/24"},
        {"10.0.0.0/24", "10.0.1.0-10.0.1.3", ""},
        {"10.0.0.5-10.0.0.9", "10.0.0.9-10.0.0.20", "address-range 10.0.0.5-10.0.0.9"},
        {"10.0.0.5-10.0.0.9", "10.0.0.1-10.0.0.30", "address-range 10.0.0.5-10.0.0.9"},
        {"10.0.0.5-10.0.0.9", "10.0.0.10-10.0.0.20", ""},
        {"2001:db8::/32", "2001:db8:1::/48", "prefix 2001:db8::/32"},
        {"2001:db8::/48", "2001:db8:1::/48", ""},
        {"2001:db8::1-2001:db8::ff", "2001:db8::/120", "address-range 2001:db8::1-2001:db8::ff"},
        {"2001:db8::1-2001:db8::ff", "2001:db8::100-2001:db8::1ff", ""},
        // The same bytes in the other version meet nothing.
        {"10.0.0.0/24", "a00::/24", ""},
        {"::/8", "0.0.0.0-0.255.255.255", ""},
        // A unit's member meets the common part and its own unit only.
        {"u1 10.0.0.0/24", "u2 10.0.0.0/24", ""},
        {"u1 10.0.0.0/24", "u1 10.0.0.0/25", "prefix 10.0.0.0/24"},
        {"u3 10.0.0.0/24", "10.0.0.7-10.0.0.9", "prefix 10.0.0.0/24"},
        {"10.0.0.0/24", "u4 10.0.0.7-10.0.0.9", "prefix 10.0.0.0/24"},
    };
    for (const Case &c : cases) {
        const auto [plain, kept] = both([&](G *g, std::vector<std::string> &out) {
            out.push_back(create(g, c.first));
            out.push_back(create(g, c.second));
        });
        const std::string second = c.second;
        const bool range = second.find('-') != std::string::npos;
        const std::string value = second[0] == 'u' ? second.substr(second.find(' ') + 1) : second;
        const std::string want = *c.met ? zex::test::cat("check 'object-group network lan': can not create ",
                                                         range ? "address-range " : "prefix ", value, ", it intersects with ", c.met)
                                        : "";
        ASSERT_EQ(plain.size(), 2u) << c.first;
        EXPECT_EQ(plain[0], "") << c.first;
        EXPECT_EQ(plain[1], want) << c.first << " then " << c.second;
        EXPECT_EQ(kept, plain) << c.first << " then " << c.second;
    }
}

// Members that change after the spans were made: removed through the list,
// renamed, reset by their default, and a value and a mark written without
// any callback. Every later create answers as the walk does.
TEST_F(MemberSpansTest, ChangedMembersAnswerAsTheWalk) {
    using P = ZEXconfig_object_group_network_prefix_t;
    using R = ZEXconfig_object_group_network_iprange_t;
    const auto prefix_at = [&](G *g, const char *name) -> P * {
        const int i = ZEXconfig_object_group_network_prefixes_search(&g->prefixes, name, candidate(), nullptr);
        return i >= 0 ? g->prefixes.element[i] : nullptr;
    };
    struct Case {
        const char *what;
        std::function<void(G *)> change;
        std::vector<std::pair<std::string, bool>> then;  // creates and whether each is taken
    };
    const Case cases[] = {
        {"removed", [&](G *g) {
             const int i = ZEXconfig_object_group_network_prefixes_search(&g->prefixes, "10.0.0.0/24", candidate(), nullptr);
             ASSERT_GE(i, 0);
             ASSERT_EQ(ZEXconfig_object_group_network_prefixes_clear(&g->prefixes, static_cast<uint32_t>(i)), 0);
         },
         {{"10.0.0.0/25", true}, {"10.1.0.0/24", false}}},
        {"renamed", [&](G *g) {
             P *e = prefix_at(g, "10.0.0.0/24");
             ASSERT_NE(e, nullptr);
             ASSERT_EQ(ZEXconfig_object_group_network_prefix_name_set(e, "10.2.0.0/24"), 0);
         },
         {{"10.0.0.0/25", true}, {"10.2.0.7-10.2.0.9", false}}},
        {"reset by its default", [&](G *g) {
             P *e = prefix_at(g, "10.0.0.0/24");
             ASSERT_NE(e, nullptr);
             ZEXobject_error_description err{};
             ASSERT_EQ(ZEXconfig_object_group_network_prefix_default(e, candidate(), &err), 0);
         },
         {{"10.0.0.0/25", true}, {"10.1.0.9-10.1.0.10", false}}},
        {"value written", [&](G *g) {
             P *e = prefix_at(g, "10.0.0.0/24");
             ASSERT_NE(e, nullptr);
             network_ip_prefix_t v;
             ASSERT_EQ(network_ip_parse_prefix("10.3.0.0/16", &v), 0);
             memcpy(&e->value, &v, sizeof v);
         },
         {{"10.0.0.0/25", true}, {"10.3.4.0/24", false}, {"10.1.0.0/16", false}}},
        {"range's mark dropped", [&](G *g) {
             const int i = ZEXconfig_object_group_network_ipranges_search(&g->ipranges, "10.9.0.1-10.9.0.5", candidate(), nullptr);
             ASSERT_GE(i, 0);
             R *e = g->ipranges.element[i];
             e->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
         },
         {{"10.9.0.2/32", true}, {"10.0.0.3-10.0.0.4", false}}},
        // A unit's member renamed while creates on other units ran: the
        // unit's own creates see the new value, the others do not meet it.
        {"unit's member renamed", [&](G *g) {
             P *e = prefix_at(g, "u2 10.5.0.0/24");
             ASSERT_NE(e, nullptr);
             ASSERT_EQ(ZEXconfig_object_group_network_prefix_name_set(e, "u2 10.6.0.0/24"), 0);
         },
         {{"u3 10.6.0.0/24", true}, {"u2 10.6.0.7-10.6.0.9", false}, {"u2 10.5.0.0/25", true}, {"10.6.0.128/25", false}}},
        // A member created through the list and named with another value
        // than the create's, and one never named: the spans hold what the
        // records hold.
        {"named other than created", [&](G *g) {
             ZEXobject_error_description err{};
             const int i = ZEXconfig_object_group_network_prefixes_create(&g->prefixes, "10.7.0.0/24", candidate(), &err);
             ASSERT_GE(i, 0) << err.text;
             ASSERT_EQ(ZEXconfig_object_group_network_prefix_name_set(g->prefixes.element[i], "10.8.0.0/24"), 0);
         },
         {{"10.8.0.0/25", false}, {"10.7.0.0/25", true}, {"10.8.0.5-10.8.0.6", false}}},
        {"created, never named", [&](G *g) {
             ZEXobject_error_description err{};
             ASSERT_GE(ZEXconfig_object_group_network_ipranges_create(&g->ipranges, "10.7.0.1-10.7.0.9", candidate(), &err), 0)
                 << err.text;
         },
         {{"10.7.0.0/24", true}, {"10.7.0.5-10.7.0.6", false}}},
        {"range widened", [&](G *g) {
             const int i = ZEXconfig_object_group_network_ipranges_search(&g->ipranges, "10.9.0.1-10.9.0.5", candidate(), nullptr);
             ASSERT_GE(i, 0);
             ASSERT_EQ(ZEXconfig_object_group_network_iprange_name_set(g->ipranges.element[i], "10.9.0.1-10.9.1.5"), 0);
         },
         {{"10.9.1.0/24", false}, {"10.9.2.0/24", true}}},
    };
    for (const Case &c : cases) {
        const auto [plain, kept] = both([&](G *g, std::vector<std::string> &out) {
            // The spans are made by the creates before the change.
            for (const char *m : {"10.0.0.0/24", "10.1.0.0/16", "10.9.0.1-10.9.0.5", "u2 10.5.0.0/24"}) out.push_back(create(g, m));
            c.change(g);
            for (const auto &[name, taken] : c.then) out.push_back(create(g, name));
            // Searches of the old and the new values.
            for (const char *name : {"10.0.0.0/24", "10.2.0.0/24", "10.3.0.0/16", "u2 10.5.0.0/24", "u2 10.6.0.0/24"})
                out.push_back(std::to_string(ZEXconfig_object_group_network_prefixes_search(&g->prefixes, name, candidate(), nullptr)));
            out.push_back(std::to_string(
                ZEXconfig_object_group_network_ipranges_search(&g->ipranges, "10.9.0.1-10.9.1.5", candidate(), nullptr)));
            // Counts of the units, from the kept slots in a scope.
            for (const ZEXobject_units_set u : {ZEXobject_units_set{1}, ZEXobject_units_set{4}, ZEXobject_units_set{0x1F}}) {
                ZEXobject_units_set failed = 0;
                out.push_back(std::to_string(ZEXconfig_og_network_prefixes_count_in_range(&u, g, 3, 2, 2, &failed)) + "/" +
                              std::to_string(failed));
                failed = 0;
                out.push_back(std::to_string(ZEXconfig_og_network_ipranges_count_in_range(&u, g, 1, 1, 1, &failed)) + "/" +
                              std::to_string(failed));
            }
        });
        ASSERT_EQ(plain.size(), 4 + c.then.size() + 6 + 6) << c.what;
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(plain[i], "") << c.what << ": " << plain[i];
        for (size_t i = 0; i < c.then.size(); ++i)
            EXPECT_EQ(plain[4 + i].empty(), c.then[i].second) << c.what << ": " << c.then[i].first << ": " << plain[4 + i];
        EXPECT_EQ(kept, plain) << c.what;
    }
}

// Searches in a unit that holds more than a few members, where only the
// members covering the name's addresses are compared: hits, misses, a name
// with host bits, a range, and a member renamed behind the spans' back.
TEST_F(MemberSpansTest, SearchInALargeUnitAnswersAsTheWalk) {
    const auto search = [&](G *g, const std::string &name) {
        const bool range = name.find('-') != std::string::npos;
        return range ? ZEXconfig_object_group_network_ipranges_search(&g->ipranges, name.c_str(), candidate(), nullptr)
                     : ZEXconfig_object_group_network_prefixes_search(&g->prefixes, name.c_str(), candidate(), nullptr);
    };
    const auto [plain, kept] = both([&](G *g, std::vector<std::string> &out) {
        for (int i = 0; i < 24; ++i) {
            out.push_back(create(g, zex::test::cat("u1 10.1.", std::to_string(i), ".0/24")));
            out.push_back(create(g, zex::test::cat("u1 10.2.", std::to_string(i), ".1-10.2.", std::to_string(i), ".9")));
        }
        const char *names[] = {"u1 10.1.0.0/24", "u1 10.1.23.0/24", "u1 10.1.3.0/25", "u1 10.1.3.7/24", "u2 10.1.3.0/24",
                               "10.1.3.0/24",    "u1 10.2.5.1-10.2.5.9", "u1 10.2.5.1-10.2.5.8"};
        for (const char *n : names) out.push_back(std::to_string(search(g, n)));
        const int at = search(g, "u1 10.1.7.0/24");
        EXPECT_GE(at, 0);
        if (at >= 0) {
            EXPECT_EQ(ZEXconfig_object_group_network_prefix_name_set(g->prefixes.element[at], "u1 10.1.40.0/24"), 0);
        }
        out.push_back(std::to_string(search(g, "u1 10.1.7.0/24")));
        out.push_back(std::to_string(search(g, "u1 10.1.40.0/24")));
    });
    ASSERT_EQ(plain.size(), 48u + 8 + 2);
    for (size_t i = 0; i < 48; ++i) EXPECT_EQ(plain[i], "") << i;
    const std::vector<std::string> found(plain.begin() + 48, plain.end());
    // Slots of unit 1's block start at 1024.
    EXPECT_EQ(found, (std::vector<std::string>{"1024", "1047", "-1", "-1", "-1", "-1", "1029", "-1", "-1", "1031"}));
    EXPECT_EQ(kept, plain);
}

// Searches and allocations in a scope right after creates, once members
// were emptied without any callback (the active mark cleared behind the
// list's back): the emptied member is not found, its slot is the free one
// again, and a create that meets only it is taken, as without the scope.
TEST_F(MemberSpansTest, SearchAfterCreatesSeesMembersEmptiedBehindTheList) {
    const auto [plain, kept] = both([&](G *g, std::vector<std::string> &out) {
        for (int i = 0; i < 6; ++i) {
            out.push_back(create(g, zex::test::cat("u1 10.1.", std::to_string(i), ".0/24")));
            out.push_back(create(g, zex::test::cat("10.2.", std::to_string(i), ".1-10.2.", std::to_string(i), ".9")));
        }
        const auto find_prefix = [&](const char *n) {
            return ZEXconfig_object_group_network_prefixes_search(&g->prefixes, n, candidate(), nullptr);
        };
        const auto find_range = [&](const char *n) {
            return ZEXconfig_object_group_network_ipranges_search(&g->ipranges, n, candidate(), nullptr);
        };
        const int p = find_prefix("u1 10.1.2.0/24"), r = find_range("10.2.4.1-10.2.4.9");
        out.push_back(zex::test::cat(p, " ", r));
        if (p < 0 || r < 0) return;
        g->prefixes.element[p]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        g->ipranges.element[r]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        out.push_back(std::to_string(find_prefix("u1 10.1.2.0/24")));
        out.push_back(std::to_string(find_range("10.2.4.1-10.2.4.9")));
        void *root = candidate();
        const int free_prefix = ZEXconfig_object_group_network_prefixes_alloc(&g->prefixes, "u1 10.1.9.0/24", root, nullptr);
        const int free_range = ZEXconfig_object_group_network_ipranges_alloc(&g->ipranges, "10.2.9.1-10.2.9.9", root, nullptr);
        out.push_back(std::to_string(free_prefix));
        out.push_back(std::to_string(free_range));
        out.push_back(create(g, "u1 10.1.2.128/25"));
        out.push_back(create(g, "10.2.4.2-10.2.4.3"));
    });
    ASSERT_EQ(plain.size(), 12u + 1 + 6);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(plain[i], "") << i;
    // Unit 1's block starts at slot 1024; the ranges of the common part at 0.
    EXPECT_EQ(plain[12], "1026 4");
    EXPECT_EQ(std::vector<std::string>(plain.begin() + 13, plain.end()),
              (std::vector<std::string>{"-1", "-1", "1026", "4", "", ""}));
    EXPECT_EQ(kept, plain);
}

// Searches compare a name with only the members whose first words are its
// own: names of one version word, first address bytes and length (or first
// bytes of both ends) that differ further on, in a unit of a few members and
// in one of many, find the member the walk finds and no other.
TEST_F(MemberSpansTest, SearchFindsWhatTheWalkFinds) {
    const std::vector<std::string> members = {
        "u2 2001:db8:0:1::/64",       "u2 2001:db8:0:2::/64",         "u2 2001:db8:1:1::/64", "u2 10.1.0.0/24",
        "u2 10.1.1.0/24",             "u2 2001:db8::1-2001:db8::9",   "u2 2001:db8::11-2001:db8::19",
        "u2 10.2.0.1-10.2.0.9",       "u2 10.2.1.1-10.2.1.9",
    };
    const char *names[] = {
        "u2 2001:db8:0:1::/64",         "u2 2001:db8:0:2::/64",        "u2 2001:db8:0:3::/64",       "u2 2001:db8:1:1::/64",
        "u2 2001:db8:0:1::/65",         "u2 10.1.0.0/24",              "u2 10.1.1.0/24",             "u2 10.1.0.0/25",
        "10.1.0.0/24",                  "u3 10.1.0.0/24",              "u2 2001:db8::1-2001:db8::9", "u2 2001:db8::11-2001:db8::19",
        "u2 2001:db8::1-2001:db8::19",  "u2 2001:db8::11-2001:db8::9", "u2 10.2.0.1-10.2.0.9",       "u2 10.2.1.1-10.2.1.9",
        "u2 10.2.0.1-10.2.1.9",
    };
    const auto search = [&](G *g, const char *name) {
        return strchr(name, '-') ? ZEXconfig_object_group_network_ipranges_search(&g->ipranges, name, candidate(), nullptr)
                                 : ZEXconfig_object_group_network_prefixes_search(&g->prefixes, name, candidate(), nullptr);
    };
    for (const int fill : {0, 30}) {
        std::vector<int> slots;
        const auto [plain, kept] = both([&](G *g, std::vector<std::string> &out) {
            // Members of other addresses before them make the unit a large one.
            for (int i = 0; i < fill; ++i) out.push_back(create(g, zex::test::cat("u2 172.16.", std::to_string(i), ".0/24")));
            slots.clear();
            for (const std::string &m : members) {
                ZEXobject_error_description err{};
                slots.push_back(member(g, m, &err));
                out.push_back(err.text);
            }
            for (const char *n : names) out.push_back(std::to_string(search(g, n)));
        });
        ASSERT_EQ(plain.size(), static_cast<size_t>(fill) + members.size() + std::size(names));
        for (size_t i = 0; i < static_cast<size_t>(fill) + members.size(); ++i) EXPECT_EQ(plain[i], "") << fill << ": " << i;
        // Each name is found at its member's slot, or not at all.
        for (size_t i = 0; i < std::size(names); ++i) {
            const auto at = std::find(members.begin(), members.end(), names[i]);
            const int want = at == members.end() ? -1 : slots[static_cast<size_t>(at - members.begin())];
            EXPECT_EQ(plain[fill + members.size() + i], std::to_string(want)) << fill << ": " << names[i];
        }
        EXPECT_EQ(kept, plain) << fill;
    }
}

// Members made before a scope opens are met by the creates in it: the kept
// slots of a list the scope has not seen yet are learnt by a pass over its
// slots, not taken as empty.
TEST_F(MemberSpansTest, MembersFromBeforeTheScopeAreMet) {
    G *g = group("lan");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(create(g, "10.0.0.0/24"), "");
    ASSERT_EQ(create(g, "10.0.1.0-10.0.1.9"), "");
    const char *const names[] = {"10.0.0.128/25", "10.0.1.5/32", "10.0.1.8-10.0.1.20", "10.0.0.0-10.0.0.1"};
    std::vector<std::string> plain, kept;
    for (const char *n : names) plain.push_back(create(g, n));
    {
        const zex::core::IndexScope scope;
        for (const char *n : names) kept.push_back(create(g, n));
        // A member that meets none is taken, and then met.
        EXPECT_EQ(create(g, "10.0.2.0/24"), "");
        EXPECT_NE(create(g, "10.0.2.7/32"), "");
    }
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NE(plain[i], "") << names[i];
        EXPECT_EQ(kept[i], plain[i]) << names[i];
    }
    drop(g);
}

// A load of groups whose members meet: the same refusal, naming the same
// first member, with the spans as without them.
TEST_F(MemberSpansTest, LoadRefusesAsTheWalk) {
    const std::string text = R"({"object-group":{"networks":{"lan":{"ipranges":{"10.0.0.1-10.0.0.9":{}},)"
                             R"("prefixes":{"u1 10.1.0.0/24":{},"10.2.0.0/16":{},"u1 10.0.0.0/28":{}}}}}})";
    const auto run = [&] {
        zex::test::reset_root(candidate());
        ZEXlog_capture_clear();
        const int rc = load(candidate(), text);
        return std::to_string(rc) + "\n" + captured();
    };
    const std::string plain = run();
    std::string kept;
    {
        const zex::core::IndexScope scope;
        kept = run();
    }
    EXPECT_EQ(plain.rfind("-1\n", 0), 0u) << plain;
    // The prefixes are read first; the range meets the unit's prefix.
    EXPECT_NE(plain.find("check 'object-group network lan': can not create address-range 10.0.0.1-10.0.0.9, it intersects "
                         "with prefix 10.0.0.0/28"),
              std::string::npos)
        << plain;
    EXPECT_EQ(kept, plain);
}

}  // namespace

namespace {

// The span a create and the kept entries make of a prefix is that of its
// subnet as the byte path of the value library works it out: the same kind,
// width, version bits and ends, for every length on addresses with and
// without host bits, bytes past the four address bytes included, and for
// IPv6, lengths past the version's and a prefix of no version (no subnet).
TEST(MemberSpans, PrefixSpanIsTheBytePathsSubnet) {
    const char *const addresses[] = {"0.0.0.0", "255.255.255.255", "10.0.0.0", "10.1.2.3", "192.0.2.128",
                                     "128.0.0.0", "0.0.0.1", "172.16.255.0", "30.1.200.0", "2001:db8::1"};
    int subnets = 0, none = 0;
    const auto compare = [&](const network_ip_prefix_t &p, const std::string &label) {
        SCOPED_TRACE(label);
        const zex::og::AddrSpan span = zex::og::prefix_span(p);
        EXPECT_EQ(span.versions, zex::og::span_versions(network_ip_prefix_get_version(&p)));
        network_ip_address_range_t want;
        if (zex::net::plain_prefix_subnet_to_range(&p, &want) != 0) {
            ++none;
            EXPECT_EQ(span.kind, zex::og::AddrSpan::no_subnet);
            return;
        }
        ++subnets;
        const zex::og::AddrSpan lib = zex::og::range_span(want);
        ASSERT_EQ(lib.kind, zex::og::AddrSpan::valid);
        EXPECT_EQ(span.kind, lib.kind);
        EXPECT_EQ(span.width, lib.width);
        EXPECT_EQ(span.versions, lib.versions);
        EXPECT_EQ(memcmp(span.lo, lib.lo, sizeof span.lo), 0);
        EXPECT_EQ(memcmp(span.hi, lib.hi, sizeof span.hi), 0);
    };
    for (const char *a : addresses)
        for (uint32_t len = 0; len <= 34; ++len) {
            network_ip_prefix_t p;
            network_ip_prefix_init(&p);
            ASSERT_EQ(network_ip_parse_address(a, &p.address), 0) << a;
            // Past the version's longest the length is written into the
            // record, as a caller may.
            memcpy(&p.prefix_len, &len, sizeof len);
            compare(p, zex::test::cat(a, " length ", len));
            p.address.addr.bytes[9] ^= 0x77;  // within IPv6, beyond IPv4
            compare(p, zex::test::cat(a, " length ", len, " with byte 9 changed"));
        }
    network_ip_prefix_t no_version;
    network_ip_prefix_init(&no_version);
    compare(no_version, "no version");
    EXPECT_EQ(subnets, 9 * 33 * 2 + 35 * 2);
    EXPECT_EQ(none, 9 * 2 * 2 + 1);
}

// Two spans meet exactly where the value library's overlap test holds their
// ranges overlapping: every pair of a table of IPv4 and IPv6 ranges (same,
// touching at either end, contained, disjoint, differing first in each of
// the four words), ranges of the two versions, a range whose ends are of
// two versions, one whose first address is after its last, and one of no
// version.
TEST(MemberSpans, MeetsIsTheLibrarysOverlap) {
    const char *const texts[] = {
        "10.0.0.0-10.0.0.255",  "10.0.0.255-10.0.1.0", "10.0.1.0-10.0.1.9",  "10.0.0.7-10.0.0.7",
        "0.0.0.0-255.255.255.255", "9.255.255.255-10.0.0.0", "11.0.0.0-11.0.0.1", "0.0.0.0-0.0.0.0",
        "2001:db8::1-2001:db8::5", "2001:db8::5-2001:db8::9", "2001:db8::6-2001:db8::6",
        "2001:db8:0:1::-2001:db8:0:1:ffff:ffff:ffff:ffff", "2001:db8:0:2::-2001:db8:0:2::1",
        "2001:db8:1::-2001:db8:1::", "2001:db8:0:1:0:0:0:ffff-2001:db8:0:2::", "::-::", "::a00:0-::a00:ff",
        "2001:db9::-2001:dba::",
    };
    std::vector<network_ip_address_range_t> ranges;
    for (const char *t : texts) {
        network_ip_address_range_t r;
        network_ip_address_range_init(&r);
        ASSERT_EQ(network_ip_address_range_parse(t, &r), 0) << t;
        ranges.push_back(r);
    }
    network_ip_address_range_t mixed = ranges[0], reversed = ranges[0], none;
    mixed.end = ranges[9].end;
    std::swap(reversed.start, reversed.end);
    reversed.start.addr.ip4[3] = 9;
    network_ip_address_range_init(&none);
    ranges.push_back(mixed);
    ranges.push_back(reversed);
    ranges.push_back(none);
    int met = 0, apart = 0;
    for (const auto &a : ranges)
        for (const auto &b : ranges) {
            const bool meets = zex::og::range_span(a).meets(zex::og::range_span(b));
            ASSERT_EQ(meets, network_ip_address_range_is_overlap(&a, &b) != 0)
                << network_ip_address_range_stringize_static(&a) << " / "
                << network_ip_address_range_stringize_static(&b);
            (meets ? met : apart) += 1;
        }
    EXPECT_GT(met, static_cast<int>(ranges.size()));
    EXPECT_GT(apart, met);
}

// An entry stands where its member's value differs from the one it was made
// of only in bytes the span is not made of: for each value of a table (IPv4
// and IPv6 prefixes and ranges, lengths past the version's, words of no
// version or of two versions) and each of its bytes changed, wherever
// same_span_source holds the two values make the same span in every field,
// and a change of the version word, the length or an address byte within
// the width is always seen.
bool same_span(const zex::og::AddrSpan &a, const zex::og::AddrSpan &b) {
    return a.kind == b.kind && a.width == b.width && a.versions == b.versions && memcmp(a.lo, b.lo, sizeof a.lo) == 0 &&
           memcmp(a.hi, b.hi, sizeof a.hi) == 0;
}

template <typename V>
void each_byte_changed(const V &v, int &kept, int &seen, const std::function<bool(size_t)> &makes_span) {
    for (size_t at = 0; at < sizeof v; ++at)
        for (const unsigned char x : {0x01, 0x80, 0xff}) {
            V w = v;
            reinterpret_cast<unsigned char *>(&w)[at] ^= x;
            const bool same = zex::og::same_span_source(v, w);
            ASSERT_TRUE(zex::og::same_span_source(v, v));
            if (same) {
                ++kept;
                ASSERT_TRUE(same_span(zex::og::span_of(v), zex::og::span_of(w))) << "byte " << at << " ^ " << int(x);
            } else {
                ++seen;
            }
            if (makes_span(at)) {
                ASSERT_FALSE(same) << "byte " << at << " ^ " << int(x);
            }
        }
}

TEST(MemberSpans, SpanSourceDecidesTheSpan) {
    int kept = 0, seen = 0;
    const char *const prefixes[] = {"10.1.2.0/24", "10.1.2.3/32", "0.0.0.0/0", "2001:db8::/32", "2001:db8::1/128"};
    for (const char *t : prefixes)
        for (const uint32_t len : {0u, 8u, 24u, 33u, 129u}) {
            network_ip_prefix_t p;
            network_ip_prefix_init(&p);
            ASSERT_EQ(network_ip_parse_prefix(t, &p), 0) << t;
            memcpy(&p.prefix_len, &len, sizeof len);
            const size_t width = p.address.version == NETWORK_IP_VERSION_4 ? 4 : 16;
            SCOPED_TRACE(zex::test::cat(t, " length ", len));
            each_byte_changed(p, kept, seen, [&](size_t at) { return at < 4 + width || at >= 36; });
        }
    network_ip_prefix_t none;
    network_ip_prefix_init(&none);
    each_byte_changed(none, kept, seen, [](size_t at) { return at < 4 || at >= 36; });
    const char *const ranges[] = {"10.0.0.1-10.0.0.9", "10.0.0.9-10.0.0.9", "2001:db8::1-2001:db8::ff"};
    for (const char *t : ranges) {
        network_ip_address_range_t r;
        network_ip_address_range_init(&r);
        ASSERT_EQ(network_ip_address_range_parse(t, &r), 0) << t;
        const size_t width = r.start.version == NETWORK_IP_VERSION_4 ? 4 : 16;
        SCOPED_TRACE(t);
        each_byte_changed(r, kept, seen, [&](size_t at) { return at < 4 + width || (at >= 36 && at < 40 + width); });
        // Ends of two versions, and a range of no version.
        network_ip_address_range_t two = r;
        two.end.version = NETWORK_IP_VERSION_6 + NETWORK_IP_VERSION_4 - r.start.version;
        each_byte_changed(two, kept, seen, [](size_t at) { return at < 4 || (at >= 36 && at < 40); });
    }
    network_ip_address_range_t no_range;
    network_ip_address_range_init(&no_range);
    each_byte_changed(no_range, kept, seen, [](size_t at) { return at < 4 || (at >= 36 && at < 40); });
    EXPECT_GT(kept, 0);
    EXPECT_GT(seen, 0);
}

}  // namespace

namespace {

// The members a scope's spans show for a list, slot by slot, against a walk
// over every slot of the list: after the creates, and after a change behind
// the list's back at the first, a middle or the last kept slot (a mark
// dropped, a record put in the slot's place, a value written), the spans
// show what the walk finds, each member once, for some units alone and for
// all of them, before and after a create.
using Shown = std::vector<std::pair<uint32_t, zex::og::AddrSpan>>;

template <typename L>
Shown walked(const L &l, ZEXobject_units_set units) {
    Shown out;
    for (uint32_t i = 0; i < zex::og::slot_count(l); ++i)
        if (ZEXobject_in_use(l.element[i]) && (units & (1u << zex::og::unit_of_slot(i))))
            out.emplace_back(i, zex::og::span_of(l.element[i]->value));
    return out;
}

template <typename L>
Shown shown(const L &l, ZEXobject_units_set units) {
    Shown out;
    const auto *ls = zex::og::member_spans(l, units, [&](const auto &m) { out.emplace_back(m.slot, m.span); });
    EXPECT_NE(ls, nullptr);
    return out;
}

std::string diff(const Shown &a, const Shown &b) {
    if (a.size() != b.size()) return zex::test::cat(a.size(), " members shown, ", b.size(), " walked");
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !same_span(a[i].second, b[i].second))
            return zex::test::cat("member ", i, ": slot ", a[i].first, " shown, ", b[i].first, " walked");
    return "";
}

TEST_F(MemberSpansTest, KeptSpansShowWhatTheWalkFinds) {
    using P = ZEXconfig_object_group_network_prefix_t;
    const char *const members[] = {"10.0.0.0/24", "u1 10.1.0.0/24", "10.2.0.0/24", "u1 10.3.0.0/24", "u2 10.4.0.0/24", "10.5.0.0/24"};
    network_ip_prefix_t other;
    network_ip_prefix_init(&other);
    ASSERT_EQ(network_ip_parse_prefix("10.44.0.0/16", &other), 0);
    P *put = nullptr;  // a record put in a slot's place, freed with the group
    const struct {
        const char *what;
        std::function<void(G *, uint32_t)> change;
    } changes[] = {
        {"nothing", [](G *, uint32_t) {}},
        {"mark dropped", [](G *g, uint32_t s) { g->prefixes.element[s]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active); }},
        {"record put in its place",
         [&](G *g, uint32_t s) {
             put = static_cast<P *>(malloc(sizeof(P)));
             ASSERT_NE(put, nullptr);
             memcpy(put, g->prefixes.element[s], sizeof(P));
             memcpy(&put->value, &other, sizeof other);
             P *was = g->prefixes.element[s];
             g->prefixes.element[s] = put;
             put = was;
         }},
        {"value written", [&](G *g, uint32_t s) { memcpy(&g->prefixes.element[s]->value, &other, sizeof other); }},
    };
    for (const auto &c : changes)
        for (const size_t at : {size_t{0}, size_t{3}, size_t{5}}) {
            SCOPED_TRACE(zex::test::cat(c.what, " at kept slot ", at));
            const zex::core::IndexScope scope;
            G *g = group("lan");
            ASSERT_NE(g, nullptr);
            for (const char *m : members) ASSERT_EQ(create(g, m), "") << m;
            const std::vector<uint32_t> *kept = zex::og::member_slots(g->prefixes);
            ASSERT_NE(kept, nullptr);
            ASSERT_EQ(kept->size(), std::size(members));
            c.change(g, (*kept)[at]);
            for (const ZEXobject_units_set units : {ZEXobject_units_set{0x03}, ZEXobject_units_set{0x1F}})
                EXPECT_EQ(diff(shown(g->prefixes, units), walked(g->prefixes, units)), "") << "units " << int(units);
            // A create that meets nothing, then every unit again.
            EXPECT_EQ(create(g, "u1 10.9.0.0/24"), "");
            EXPECT_EQ(diff(shown(g->prefixes, 0x1F), walked(g->prefixes, 0x1F)), "");
            EXPECT_EQ(diff(shown(g->prefixes, 0x05), walked(g->prefixes, 0x05)), "");
            drop(g);
            free(put);
            put = nullptr;
        }
}

}  // namespace
