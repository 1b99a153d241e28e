// The slots in use that a load keeps for the member lists of network groups:
// along a sequence of creates, refusals, removals and a member freed behind
// the lists' back, every create, search, free slot and count answers what
// the pass over the slots answers, the common part and the units deciding.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"

namespace {

using G = ZEXconfig_object_group_network_t;

class MemberIndexTest : public zex::test::ObjectsTest {
protected:
    // A create as the framework makes it: its slot and reason.
    std::string create(G *g, const std::string &name) {
        ZEXobject_error_description err{};
        const int idx = member(g, name, &err);
        return std::to_string(idx) + " " + err.text;
    }
};

TEST_F(MemberIndexTest, KeptSlotsAnswerAsThePass) {
    using Step = std::vector<std::string>;
    // Names to create; "-N" removes prefix slot N through the list's
    // callback, "~N" drops range slot N's active mark without one, "fill uU"
    // fills unit U's block with prefixes.
    const std::vector<Step> steps = {
        {"10.0.0.0/24", "u1 10.0.1.0/24", "u2 10.0.2.0/24", "u1 10.0.1.0/24"},
        {"u1 10.0.0.128/25", "u2 10.0.1.0/26", "u3 10.0.2.0/24", "10.0.2.128/25"},
        {"10.0.3.1-10.0.3.9", "u1 10.0.3.5-10.0.3.6", "u2 10.0.3.10-10.0.3.12", "u3 2001:db8::/64", "2001:db8::1-2001:db8::9"},
        {"-1024", "u1 10.0.1.0/25", "u1 10.0.9.0/24"},
        {"~0"},
        {"u1 10.0.3.5-10.0.3.6", "10.0.3.1-10.0.3.9"},
        {"fill u4", "u4 10.9.0.0/24", "u3 10.9.0.0/24", "-4100", "u4 10.9.0.0/24"},
    };
    const char *probes[] = {"10.0.0.0/24", "u1 10.0.1.0/24", "u1 10.0.1.0/25", "u2 10.0.2.0/24", "u4 10.8.1.0/24", "u3 2001:db8::/64"};
    const ZEXobject_units_set unit_sets[] = {0x01, 0x02, 0x04, 0x10, 0x1F};
    const auto run = [&] {
        zex::test::reset_root(candidate());
        G *g = group("lan");
        G *h = group("wan");
        std::vector<std::string> out;
        for (const Step &step : steps) {
            for (const std::string &s : step) {
                if (s[0] == '-') {
                    out.push_back(std::to_string(ZEXconfig_object_group_network_prefixes_clear(&g->prefixes, std::stoul(s.substr(1)))));
                } else if (s[0] == '~') {
                    g->ipranges.element[std::stoul(s.substr(1))]->hdr.obj_flags &= ~ZEXobject_flag_active;
                } else if (s.rfind("fill ", 0) == 0) {
                    for (int i = 0; i < 1024; ++i) {
                        const std::string r = create(g, s.substr(5) + " 10.8." + std::to_string(i / 256) + "." + std::to_string(i % 256) + "/32");
                        if (r.rfind("-1", 0) == 0) out.push_back(r);
                    }
                } else {
                    out.push_back(create(g, s));
                    out.push_back(create(h, s));
                }
            }
            for (const char *p : probes) {
                out.push_back(std::to_string(ZEXconfig_object_group_network_prefixes_search(&g->prefixes, p, candidate(), nullptr)));
                out.push_back(std::to_string(ZEXconfig_object_group_network_prefixes_alloc(&g->prefixes, p, candidate(), nullptr)));
            }
            for (const ZEXobject_units_set u : unit_sets)
                for (const uint32_t versions : {1u, 2u, 3u}) {
                    // Bounds that a member more or less on a unit crosses.
                    for (const auto &[lo, hi] : {std::pair{2, 3}, std::pair{1, 1}}) {
                        ZEXobject_units_set failed = 0;
                        const int p = ZEXconfig_og_network_prefixes_count_in_range(&u, g, versions, lo, hi, &failed);
                        out.push_back("prefixes " + std::to_string(p) + "/" + std::to_string(failed));
                        failed = 0;
                        const int r = ZEXconfig_og_network_ipranges_count_in_range(&u, g, versions, lo, hi, &failed);
                        out.push_back("ranges " + std::to_string(r) + "/" + std::to_string(failed));
                    }
                }
        }
        return out;
    };
    const std::vector<std::string> plain = run();
    std::vector<std::string> kept;
    {
        const zex::core::IndexScope scope;
        kept = run();
    }
    ASSERT_EQ(kept.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(kept[i], plain[i]) << "answer " << i;
    // The sequence decides: overlaps, a full block and the freed slots.
    const auto has = [&](const char *text) {
        for (const std::string &s : plain)
            if (s.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("it intersects with prefix 10.0.0.0/24"));
    EXPECT_TRUE(has("it intersects with address-range 10.0.3.1-10.0.3.9"));
    EXPECT_TRUE(has("maximum number of prefixes is 1024"));
    EXPECT_TRUE(has("1024 "));  // the freed slot taken again
}

}  // namespace
