// Need-to-apply and the copies between the roots of the block.
#include <cstring>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/text.hpp"

namespace {

// The nodes of a tree that carry a change mark, pointer-list elements and
// everything below them included; `nodes` counts every node seen.
size_t marked_nodes(const void *node, size_t *nodes) {
    const auto *h = static_cast<const ZEXobject_header_t *>(node);
    ++*nodes;
    size_t n = (h->obj_flags & (ZEXobject_flag_changed | ZEXobject_flag_child_changed)) != 0;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(node);
    if (!ref || !ref->obj) return n;
    const bool pointers = ref->kind == ZEXobject_kind_plist || ref->kind == ZEXobject_kind_plist_nosearch;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const auto *at = static_cast<const unsigned char *>(node) + ref->obj[i].offset;
        if (!ref->obj[i].ref) continue;
        if (!pointers) {
            n += marked_nodes(at, nodes);
            continue;
        }
        const void *element = nullptr;
        memcpy(&element, at, sizeof element);
        if (element) n += marked_nodes(element, nodes);
    }
    return n;
}

class ApplyTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        SYSLOG_flags_reset(0, 0);
        SYSLOG_flag_set(SYSLOG_MODULE_CFG_MGR, 0, 1);
    }
    // The timing labels logged since the last clear, in order.
    static std::string timings() {
        std::string out;
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i) {
            std::string l = ZEXlog_capture_line(i);
            const std::string tag = "%CFG_MGR-I-TIME: ";
            if (l.rfind(tag, 0) != 0) continue;
            l = l.substr(tag.size());
            out += l.substr(0, l.find(" 0.")) + ";";
        }
        return out;
    }
};

TEST_F(ApplyTest, CandidateToRunningMakesTheMarksReliable) {
    ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
    EXPECT_EQ(cfgs()->need_to_apply, 0);
    EXPECT_EQ(candidate()->hdr.obj_flags, ZEXobject_flag_active);  // change marks cleared
    EXPECT_EQ(candidate()->nat.hdr.obj_flags, ZEXobject_flag_active);
    int need = -1;
    ZEXlog_capture_clear();
    ASSERT_EQ(ZEXconfig_need_to_apply(cfgs(), &need), 0);
    EXPECT_EQ(need, 0);
    EXPECT_EQ(cfgs()->need_to_apply, 0);
    EXPECT_EQ(timings(), "ZEXobject_clear_flags;Need to apply;");
}

// The copies that make the candidate and the running root equal leave no
// change mark in the candidate, after a load has marked every node it made
// (pointer-list elements and their own lists among them): the fast compare
// against the default root, which visits only marked nodes, finds nothing
// there, while the full compare finds the load. A change after the copy is
// found by the fast compare, and the next copy takes its marks off again.
TEST_F(ApplyTest, CopiesThatSyncLeaveNoMarkInTheCandidate) {
    const char *text = R"({"interfaces":{"loopbacks":{"loopback 1":{},"loopback 2":{}}},
        "ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.1.0.1/24":{},"10.2.0.1/24":{}}},
                                   "loopback 2":{"static-addrs":{"10.3.0.1/32":{}}}}}})";
    const auto marked = [&](ZEXconfig_root_t *root) {
        return ZEXobject_need_to_apply_opt(root, default_root(), root, default_root());
    };
    struct Case {
        const char *name;
        int (*copy)(ZEXconfigs *);
    };
    for (const Case &c : {Case{"candidate_to_running", ZEXconfig_copy_candidate_to_running},
                          Case{"running_to_candidate", ZEXconfig_copy_running_to_candidate}}) {
        SCOPED_TRACE(c.name);
        zex::test::reset_root(candidate());
        ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
        // The running root holds the load as well, marks and all, for the copy back.
        ASSERT_EQ(ZEXconfig_root_copy(running(), candidate()), 0);
        size_t nodes = 0;
        ASSERT_GT(marked_nodes(candidate(), &nodes), 20u);
        ASSERT_EQ(marked(candidate()), 1);
        ASSERT_EQ(c.copy(cfgs()), 0);
        nodes = 0;
        EXPECT_EQ(marked_nodes(candidate(), &nodes), 0u);
        EXPECT_GT(nodes, 1000u);
        EXPECT_EQ(marked(candidate()), 0);
        EXPECT_EQ(ZEXobject_need_to_apply(candidate(), default_root(), candidate(), default_root()), 1);
        EXPECT_EQ(ZEXobject_need_to_apply(candidate(), running(), candidate(), running()), 0);
        int need = -1;
        ASSERT_EQ(ZEXconfig_need_to_apply(cfgs(), &need), 0);
        EXPECT_EQ(need, 0);
        ASSERT_EQ(ZEXconfig_parse(R"({"ip-interfaces":{"ifaces":{"loopback 2":{"static-addrs":{"10.4.0.1/32":{}}}}}})", cfgs(),
                                  ZEXCONFIG_CANDIDATE),
                  0)
            << zex::test::captured();
        ASSERT_EQ(cfgs()->need_to_apply, 0);
        ASSERT_EQ(ZEXconfig_need_to_apply(cfgs(), &need), 0);
        EXPECT_EQ(need, 1);
        ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
        nodes = 0;
        EXPECT_EQ(marked_nodes(candidate(), &nodes), 0u);
        ASSERT_EQ(ZEXconfig_need_to_apply(cfgs(), &need), 0);
        EXPECT_EQ(need, 0);
    }
}

TEST_F(ApplyTest, AWholesaleCopyForcesTheFullComparisonOnce) {
    ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
    ASSERT_EQ(ZEXconfig_copy_default_to_candidate(cfgs()), 0);
    EXPECT_EQ(cfgs()->need_to_apply, 1);
    EXPECT_NE(candidate()->hdr.obj_flags & ZEXobject_flag_child_changed, 0);
    int need = -1;
    ASSERT_EQ(ZEXconfig_need_to_apply_check_all_units(cfgs(), &need), 0);
    EXPECT_EQ(need, 0);
    EXPECT_EQ(cfgs()->need_to_apply, 0);  // an answer of 0 ends the state
    EXPECT_EQ(candidate()->hdr.obj_flags, ZEXobject_flag_active);
}

TEST_F(ApplyTest, EachCopySetsTheFlagItsWay) {
    struct Case {
        const char *name;
        int (*copy)(ZEXconfigs *);
        int flag_after;  // -1: unchanged
    };
    const Case cases[] = {
        {"default_to_temp", ZEXconfig_copy_default_to_temp, -1},
        {"candidate_to_temp", ZEXconfig_copy_candidate_to_temp, -1},
        {"running_to_temp", ZEXconfig_copy_running_to_temp, -1},
        {"temp_to_candidate", ZEXconfig_copy_temp_to_candidate, 1},
        {"running_to_candidate", ZEXconfig_copy_running_to_candidate, 0},
        {"candidate_to_running", ZEXconfig_copy_candidate_to_running, 0},
        {"default_to_candidate", ZEXconfig_copy_default_to_candidate, 1},
        {"default_to_running", ZEXconfig_copy_default_to_running, 1},
    };
    for (const Case &c : cases)
        for (uint8_t before : {0, 1}) {
            cfgs()->need_to_apply = before;
            ASSERT_EQ(c.copy(cfgs()), 0) << c.name;
            EXPECT_EQ(cfgs()->need_to_apply, c.flag_after < 0 ? before : c.flag_after) << c.name;
        }
    ZEXlog_capture_clear();
    SYSLOG_flags_reset(1, 0);
    for (const Case &c : cases) EXPECT_EQ(c.copy(nullptr), -1) << c.name;
    const std::string log = zex::test::captured();
    for (const char *line : {":ZEXconfig_copy_default_to_temp:12> PTR_IS_NULL: data",
                             ":ZEXconfig_copy_candidate_to_running:83> PTR_IS_NULL: data",
                             ":ZEXconfig_copy_default_to_running:118> PTR_IS_NULL: data"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(ApplyTest, RootCopyMakesAnEqualRootAndRefusesNulls) {
    ASSERT_EQ(ZEXconfig_root_copy(temporary(), candidate()), 0);
    EXPECT_EQ(temporary()->nat.hdr.parent, temporary());
    EXPECT_EQ(temporary()->geoip.hdr.parent, temporary());
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(temporary(), candidate(), temporary(), candidate()), 0);
    SYSLOG_flags_reset(1, 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_root_copy(nullptr, candidate()), -1);
    EXPECT_EQ(ZEXconfig_root_copy(temporary(), nullptr), -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find(":ZEXconfig_root_copy:441> PTR_IS_NULL: dst"), std::string::npos) << log;
    EXPECT_NE(log.find(":ZEXconfig_root_copy:442> PTR_IS_NULL: src"), std::string::npos) << log;
}

// A source that the framework refuses to copy (here a node that is not a
// root) leaves the destination as it was, byte for byte.
TEST_F(ApplyTest, AFailedCopyLeavesTheDestinationUntouched) {
    std::vector<uint8_t> before(sizeof(ZEXconfig_root_t));
    memcpy(before.data(), temporary(), before.size());
    auto *not_a_root = reinterpret_cast<ZEXconfig_root_t *>(&candidate()->nat);
    EXPECT_EQ(ZEXconfig_root_copy(temporary(), not_a_root), -1);
    EXPECT_EQ(memcmp(before.data(), temporary(), before.size()), 0);
    cfgs()->need_to_apply = 0;
    EXPECT_EQ(ZEXconfig_copy_temp_to_candidate(cfgs()), 0);
    EXPECT_EQ(cfgs()->need_to_apply, 1);
}

TEST_F(ApplyTest, NeedToApplyRefusesNulls) {
    int need = 0;
    SYSLOG_flags_reset(1, 0);
    EXPECT_EQ(ZEXconfig_need_to_apply(nullptr, &need), -1);
    EXPECT_EQ(ZEXconfig_need_to_apply(cfgs(), nullptr), -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find(":__ZEXconfig_need_to_apply:1125> PTR_IS_NULL: data"), std::string::npos) << log;
    EXPECT_NE(log.find(":__ZEXconfig_need_to_apply:1126> PTR_IS_NULL: need_to_apply"), std::string::npos) << log;
}

}  // namespace
