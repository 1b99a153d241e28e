// The partial reset of the fuzz targets: after inputs of every kind are loaded
// (a full configuration, the example, the reproducers of mended faults, a
// load refused half-way), copying back only the top-level nodes that differ
// leaves the candidate byte for byte as a whole copy of the default root
// leaves it, and equal to a base configuration over which it was loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <cjson/cJSON.h>

#include "fixture/block.hpp"
#include "fixture/full_config.hpp"
#include "fixture/root_reset.hpp"

namespace {

using zex::test::read_file;
using zex::test::write_file;

const std::string kTree = ZEX_FUZZ_INPUTS;

class RootResetTest : public zex::test::PrefixedBlockTest {
protected:
    void SetUp() override {
        PrefixedBlockTest::SetUp();
        ASSERT_TRUE(zex::test::write_full_config_files(prefix_->dir()));
    }
    // Loads a text into the candidate; answers the load's result.
    int load(const std::string &text) {
        write_file(file("input.json"), text);
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_load(cfgs(), file("input.json").c_str(), ZEXCONFIG_CANDIDATE, 1, &err_);
    }
    // The candidate holds what a whole copy of the default root leaves: the
    // same bytes, but in the nodes that hold elements outside their records
    // (their pointers are new with every copy), which must have nothing to
    // apply against the default root's.
    ::testing::AssertionResult clean(const zex::test::RootReset &reset) {
        const auto *c = reinterpret_cast<const uint8_t *>(candidate());
        const auto *d = reinterpret_cast<const uint8_t *>(default_root());
        uint32_t at = 0;
        auto same = [&](uint32_t end) {
            const bool ok = memcmp(c + at, reset.clean() + at, end - at) == 0;
            return ok ? ::testing::AssertionSuccess()
                      : ::testing::AssertionFailure() << "bytes differ in [" << at << ", " << end << ")";
        };
        for (const auto &[begin, end] : reset.element_nodes()) {
            if (auto r = same(begin); !r) return r;
            if (ZEXobject_need_to_apply_check_all_units(c + begin, d + begin, candidate(), default_root()) != 0)
                return ::testing::AssertionFailure() << "the node at " << begin << " differs";
            at = end;
        }
        return same(sizeof(ZEXconfig_root_t));
    }
    std::string saved() {
        const std::string path = file("saved.json");
        if (ZEXconfig_save(cfgs(), path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0) return "";
        return read_file(path);
    }
    // The texts that the fuzz targets start from, a load refused half-way
    // among them: the full configuration with a bad value in its last area.
    static std::vector<std::pair<std::string, std::string>> inputs() {
        std::vector<std::pair<std::string, std::string>> out;
        const std::string full = read_file(kTree + "/tests/roundtrip/full.json");
        out.emplace_back("full.json", full);
        out.emplace_back("example.json", read_file(kTree + "/examples/example.json"));
        for (const auto &e : std::filesystem::directory_iterator(kTree + "/tests/fuzz/reproducers"))
            out.emplace_back(e.path().filename().string(), read_file(e.path().string()));
        const size_t last = full.rfind("\": ");
        if (last != std::string::npos) {
            std::string bad = full;
            bad.insert(last + 3, "{\"no such member\": [1, 2]} ");
            out.emplace_back("full.json, refused at its end", bad);
        }
        return out;
    }
};

// Every input changes some nodes; the reset copies those back, and the
// candidate holds the bytes of a whole copy of the default root again.
TEST_F(RootResetTest, TheCandidateIsAWholeCopyAgainByteForByte) {
    zex::test::RootReset reset(candidate(), default_root());
    ASSERT_TRUE(reset.ok());
    ASSERT_GT(reset.nodes(), 20u);
    // Only what was written is compared: the checks below hold that to the
    // bytes of the whole root.
    EXPECT_TRUE(reset.watched());
    // The default interfaces, IP interfaces and built-in user are elements
    // outside their nodes' records.
    const size_t always = reset.element_nodes().size();
    EXPECT_GE(always, 3u);
    EXPECT_LT(always, 8u);
    // The clean bytes are what any whole copy leaves.
    zex::test::reset_root(candidate());
    ASSERT_TRUE(clean(reset));
    const std::string empty = saved();
    size_t most = 0;  // the most nodes that one input changed
    for (const auto &[name, text] : inputs()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(text.empty());
        load(text);
        const int copied = reset(default_root());
        EXPECT_GE(size_t(copied), always);
        EXPECT_LT(size_t(copied), reset.nodes());
        most = std::max(most, size_t(copied));
        EXPECT_TRUE(clean(reset));
        EXPECT_EQ(saved(), empty);
        EXPECT_EQ(size_t(reset(default_root())), always) << "nothing else is left to copy";
    }
    EXPECT_GT(most, always + 20) << "the full configuration fills most areas";
}

// A text that names one area costs a copy of what it changed, not of the
// root; a node the text never names that the load changed is found and copied
// too: tunnels and bridges create their IP interface elements.
TEST_F(RootResetTest, OnlyTheChangedNodesAreCopiedTheUnnamedOnesAmongThem) {
    zex::test::RootReset reset(candidate(), default_root());
    ASSERT_TRUE(reset.ok());
    cJSON *full = cJSON_Parse(read_file(kTree + "/tests/roundtrip/full.json").c_str());
    ASSERT_NE(full, nullptr);
    // The full configuration's version with some of its areas.
    auto with = [&](std::initializer_list<const char *> areas) {
        cJSON *t = cJSON_CreateObject();
        cJSON_AddItemToObject(t, "version", cJSON_Duplicate(cJSON_GetObjectItem(full, "version"), 1));
        for (const char *area : areas)
            cJSON_AddItemToObject(t, area, cJSON_Duplicate(cJSON_GetObjectItem(full, area), 1));
        char *p = cJSON_PrintUnformatted(t);
        std::string out = p;
        free(p);
        cJSON_Delete(t);
        return out;
    };
    const ZEXobject_obj_t *ip = ZEXobject_MAP_search_element_ref(default_root(), "ip-interfaces");
    ASSERT_NE(ip, nullptr);
    auto ip_changed = [&] {
        const auto *c = reinterpret_cast<const uint8_t *>(candidate()) + ip->offset;
        const auto *d = reinterpret_cast<const uint8_t *>(default_root()) + ip->offset;
        return ZEXobject_need_to_apply_check_all_units(c, d, candidate(), default_root()) != 0;
    };
    const size_t always = reset.element_nodes().size();
    // Areas of the full configuration, with the VRFs they name.
    const struct {
        const char *name;
        std::string text;
        size_t areas;
        bool creates_ip_interfaces;
    } cases[] = {
        {"ntp", with({"vrfs", "ntp"}), 2, false},
        {"dns", with({"vrfs", "dns"}), 2, false},
        {"vlans", with({"vlans"}), 1, false},
        {"cellular", with({"vrfs", "cellular"}), 2, false},
        {"tunnels", with({"vrfs", "tunnels"}), 2, true},
        {"bridges", with({"vrfs", "bridges"}), 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(load(c.text), 0) << err_.text << zex::test::captured();
        EXPECT_EQ(ip_changed(), c.creates_ip_interfaces);
        const size_t copied = size_t(reset(default_root()));
        EXPECT_GT(copied, always);
        EXPECT_LE(copied, always + c.areas + 1);
        EXPECT_FALSE(ip_changed());
        EXPECT_TRUE(clean(reset));
    }
    cJSON_Delete(full);
}

// Over a base that holds elements (the merge road), the nodes it fills are
// copied every time; the candidate then saves the base's own text and has
// nothing to apply against it. Back to the default root, it is the clean
// bytes again.
TEST_F(RootResetTest, TheCandidateIsTheBaseAgain) {
    zex::test::RootReset reset(candidate(), default_root());
    ASSERT_TRUE(reset.ok());
    ASSERT_EQ(load(read_file(kTree + "/tests/roundtrip/full.json")), 0) << err_.text;
    const std::string base_text = saved();
    ASSERT_FALSE(base_text.empty());
    ZEXconfig_root_t *base = temporary();
    ASSERT_EQ(ZEXobject_config_copy(base, candidate(), candidate(), 0), 0);
    ASSERT_TRUE(reset.add_base(base));
    for (const auto &[name, text] : inputs()) {
        SCOPED_TRACE(name);
        load(text);
        ASSERT_GT(reset(base), 0);
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(candidate(), base, candidate(), base), 0);
        EXPECT_EQ(saved(), base_text);
        load(text);
        ASSERT_GT(reset(default_root()), 0);
        EXPECT_TRUE(clean(reset));
        ASSERT_GT(reset(base), 0);
    }
    zex::test::reset_root(base);
}

}  // namespace
