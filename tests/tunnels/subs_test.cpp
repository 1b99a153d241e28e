// Tunnel sub-interfaces: creation limits, name order, naming and reset, and
// the checks of enable, bridge group, mtu, load average and VRF.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

using S = ZEXconfig_tunnels_sub_t;

class SubsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_subs_t &subs() { return candidate()->tunnels.subs; }
    void load(const std::string &json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << zex::test::captured();
    }
    // Creates and names a sub-interface as a load does: its slot, or -1.
    int add(const char *name) {
        ZEXobject_error_description_clear(&err_);
        const int i = ZEXconfig_tunnels_subs_create(&subs(), name, candidate(), &err_);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_tunnels_sub_name_set(&subs().element[i], name), 0);
        }
        return i;
    }
    S *find(const char *name) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        const int i = ZEXconfig_tunnels_subs_search_sub_by_desc(&subs(), &d);
        return i >= 0 ? &subs().element[i] : nullptr;
    }
    int set(const char *sub, const char *key, const char *text) {
        S *s = find(sub);
        EXPECT_NE(s, nullptr) << sub;
        if (!s) return 99;
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), s, key, text, &err_, nullptr);
    }
    std::string text() const { return err_.text; }
    ZEXobject_error_description err_;
};

TEST_F(SubsTest, InitialRecords) {
    const S &s = default_root()->tunnels.subs.element[8499];
    EXPECT_EQ(s.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_sub));
    EXPECT_FALSE(s.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(s.iface.kind, 0xFF);
    EXPECT_EQ(s.iface.vlan1, 4095);
    EXPECT_EQ(s.vlan, 4095u);
    EXPECT_EQ(s.bridge_group, 0xFFFFFFFFu);
    EXPECT_EQ(s.load_average, 5u);
    EXPECT_EQ(s.mtu, 1500u);
    EXPECT_EQ(s.stp.hdr.parent, &s);
}

TEST_F(SubsTest, ParentMustBeConfigured) {
    EXPECT_EQ(add("gre 1.5"), -1);
    EXPECT_EQ(text(), "check 'subinterface': can't create gre 1.5 (parent interface 'gre 1' doesn't exist)");
    load(R"({"tunnels":{"gres":{"gre 1":{}}}})");
    EXPECT_EQ(add("gre 1.5"), 0) << text();
    EXPECT_EQ(subs().element[0].vlan, 5u);
    // A name that is no interface writes nothing.
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_tunnels_subs_create(&subs(), "gre x.y", candidate(), &err_), -1);
    EXPECT_EQ(text(), "");
}

TEST_F(SubsTest, ElementsStayInNameOrderWhateverTheOrderOfCreation) {
    load(R"({"tunnels":{"gres":{"gre 1":{},"gre 2":{}}}})");
    for (const char *n : {"gre 2.7", "gre 1.5", "gre 1.10", "gre 1.2"}) ASSERT_GE(add(n), 0) << n << text();
    const char *order[] = {"gre 1.10", "gre 1.2", "gre 1.5", "gre 2.7"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(ZEXconfig_tunnels_sub_name_get(&subs().element[i]), order[i]);
        EXPECT_EQ(find(order[i]), &subs().element[i]) << order[i];
    }
    // Loading an existing name again finds it instead of making a second one.
    load(R"({"tunnels":{"subs":{"gre 1.2":{"description":"again"}}}})");
    EXPECT_EQ(ZEXconfig_tunnels_subs_count(candidate(), nullptr), 4);
    EXPECT_STREQ(find("gre 1.2")->description, "again");

    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_tunnels_subs_names_get(candidate(), &subs(), nullptr, &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len), "1.10 1.2 1.5 2.7 ");
    free(buf);
}

TEST_F(SubsTest, GreSubInterfacesAreLimitedTo500) {
    load(R"({"tunnels":{"gres":{"gre 1":{}}}})");
    for (int v = 1; v <= 500; ++v) ASSERT_GE(add(zex::test::cat("gre 1.", v).c_str()), 0) << v << text();
    EXPECT_EQ(ZEXconfig_tunnels_subs_count(candidate(), ZEXconfig_iface_desc_is_gre_sub), 500);
    EXPECT_EQ(add("gre 1.501"), -1);
    EXPECT_EQ(text(), "Maximum number of subtunnel GREs: 500, delete some first");
}

// A sub-interface whose parent is missing is refused for its parent even
// where its kind has reached its limit; only a parent that exists meets the
// limit. Alike outside a scope and within one, where the counts are kept.
TEST_F(SubsTest, MissingParentIsJudgedBeforeTheLimit) {
    const std::string parent_missing = "(parent interface '";
    const struct {
        const char *name;
        int created;           // 1 created, 0 refused
        const char *text_has;  // of the refusal
    } cases[] = {
        {"gre 2.1", 0, "can't create gre 2.1 (parent interface 'gre 2' doesn't exist)"},
        {"gre 1.501", 0, "Maximum number of subtunnel GREs: 500, delete some first"},
        {"softgre 2.1", 0, "can't create softgre 2.1 (parent interface 'sgre 2' doesn't exist)"},
        {"gre 2.2", 0, "can't create gre 2.2 (parent interface 'gre 2' doesn't exist)"},
        {"softgre 1.1", 1, ""},
        {"gre 1.502", 0, "Maximum number of subtunnel GREs: 500, delete some first"},
    };
    for (const bool scoped : {false, true}) {
        SCOPED_TRACE(scoped ? "within a scope" : "outside a scope");
        zex::test::reset_root(candidate());
        std::unique_ptr<zex::core::IndexScope> scope(scoped ? new zex::core::IndexScope : nullptr);
        load(R"({"tunnels":{"gres":{"gre 1":{}}}})");
        candidate()->tunnels.softgres.element[0].hdr.obj_flags |= ZEXobject_flag_active;
        for (int v = 1; v <= 500; ++v) ASSERT_GE(add(zex::test::cat("gre 1.", v).c_str()), 0) << v << text();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const int got = add(c.name);
            EXPECT_EQ(got >= 0 ? 1 : 0, c.created) << text();
            if (c.created) {
                EXPECT_EQ(text(), "");
            } else {
                EXPECT_NE(text().find(c.text_has), std::string::npos) << text();
                // A refusal for the limit names no parent, and the reverse.
                EXPECT_EQ(text().find(parent_missing) != std::string::npos, strstr(c.text_has, "parent") != nullptr);
            }
        }
        EXPECT_EQ(ZEXconfig_tunnels_subs_count(candidate(), ZEXconfig_iface_desc_is_gre_sub), 500);
        EXPECT_EQ(ZEXconfig_tunnels_subs_count(candidate(), ZEXconfig_iface_desc_is_softgre_sub), 1);
    }
    zex::test::reset_root(candidate());
}

// The creation limits count the list once per index scope (a load) and then
// each create: the creates answer as when every one counts the list, through
// resets, elements that go or come by other ways and elements never named.
TEST_F(SubsTest, CreationLimitsCountedOncePerLoadAnswerAsTheWalk) {
    struct Step {
        char op;  // 'c' create and name, 'u' create unnamed, 'r' reset and re-sort, 'R' reset alone, 'd' last one dropped by hand
        std::string name;
        int times = 1;  // 'c': names name.from+1 .. name.from+times (four digits: created in name order)
        int from = 1000;
    };
    const std::vector<Step> steps = {
        {'c', "gre 1", 499},       {'c', "softgre 1", 3000}, {'c', "softgre 2", 990}, {'u', "gre 2.1"},
        {'c', "gre 2", 1, 1001},   {'c', "gre 2", 1, 1002},  {'r', "gre 1.1007"},      {'c', "gre 2", 1, 1003},
        {'c', "gre 2", 1, 1004},   {'d', ""},                {'c', "gre 2", 1, 1005},  {'c', "softgre 3", 9},
        {'c', "softgre 3", 2, 1009}, {'r', "softgre 1.1001"}, {'c', "softgre 3", 1, 1011}, {'c', "softgre 3", 1, 1012},
        {'R', "softgre 3.1005"},   {'c', "softgre 3", 2, 1013},
    };
    const auto run = [&] {
        zex::test::reset_root(candidate());
        load(R"({"tunnels":{"gres":{"gre 1":{},"gre 2":{}}}})");
        for (int i = 0; i < 3; ++i) candidate()->tunnels.softgres.element[i].hdr.obj_flags |= ZEXobject_flag_active;
        std::string out;
        for (const Step &st : steps) {
            if (st.op == 'c') {
                int ok = 0;
                for (int v = st.from + 1; v <= st.from + st.times; ++v) {
                    const std::string name = zex::test::cat(st.name, ".", v);
                    if (add(name.c_str()) >= 0) ++ok;
                    else out += zex::test::cat(name, ": ", text(), "\n");
                }
                out += zex::test::cat(st.name, " +", ok, "\n");
            } else if (st.op == 'u') {
                ZEXobject_error_description_clear(&err_);
                out += zex::test::cat(st.name, " unnamed ", ZEXconfig_tunnels_subs_create(&subs(), st.name.c_str(), candidate(), &err_), "\n");
            } else if (st.op == 'r' || st.op == 'R') {
                S *e = find(st.name.c_str());
                const uint32_t flags = st.op == 'r' ? 2 : 0;
                out += zex::test::cat("reset ", st.name, " ", e ? ZEXconfig_tunnels_sub_default(e, candidate(), &err_, flags) : 9, "\n");
            } else {
                const int n = ZEXconfig_tunnels_subs_count(candidate(), nullptr);
                subs().element[n - 1].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
                out += zex::test::cat("dropped slot ", n - 1, "\n");
            }
        }
        return out;
    };
    const std::string walked = run();
    // The unnamed element is no GRE sub-interface, so 499 leave room for one
    // more (gre 2.1002); the reset of gre 1.1007 for one (gre 2.1004); the
    // element dropped by hand, the last in name order, is a SoftGRE one, so
    // gre 2.1006 is refused still while 3989 + 11 SoftGRE ones fit; the
    // reset of softgre 1.1001 leaves room for softgre 3.1012. A reset that
    // does not re-sort leaves a hole, and the count ends there.
    for (const char *line : {"gre 2.1 unnamed 499\ngre 2 +1\ngre 2.1003: Maximum number of subtunnel GREs: 500, delete some first\n",
                             "reset gre 1.1007 0\ngre 2 +1\ngre 2.1005: Maximum number of subtunnel GREs",
                             "dropped slot 4490\ngre 2.1006: Maximum number of subtunnel GREs", "softgre 3 +9\nsoftgre 3 +2\n",
                             "reset softgre 1.1001 0\nsoftgre 3 +1\nsoftgre 3.1013: Maximum number of subtunnel SoftGREs: 4000, delete some first",
                             "reset softgre 3.1005 0\nsoftgre 3 +2\n"})
        EXPECT_NE(walked.find(line), std::string::npos) << line << "\n" << walked;
    const zex::core::IndexScope scope;
    EXPECT_EQ(run(), walked);
}

TEST_F(SubsTest, NameBuffersRotate) {
    S a = default_root()->tunnels.subs.element[0], b = a, c = a;
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&a, "gre 1.1"), 0);
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&b, "gre 2.2"), 0);
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&c, "gre 3.3"), 0);
    const char *first = ZEXconfig_tunnels_sub_name_get(&a);
    const char *second = ZEXconfig_tunnels_sub_name_get(&b);
    EXPECT_STREQ(first, "gre 1.1");
    EXPECT_STREQ(second, "gre 2.2");
    ZEXconfig_tunnels_sub_name_get(&c);
    EXPECT_STREQ(first, "gre 3.3");   // the third call took the first buffer
    EXPECT_STREQ(second, "gre 2.2");
}

// A name asked for again right after is handed back without a print; every
// answer is the element's print, and the answer before the last keeps its
// text whenever the last one was printed anew.
TEST_F(SubsTest, NameAskedTwiceInARow) {
    S a = default_root()->tunnels.subs.element[0], b = a, c = a;
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&a, "gre 1.1"), 0);
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&b, "gre 2.2"), 0);
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&c, "gre 3.3"), 0);
    S *const calls[] = {&a, &a, &b, &b, &a, &c, &c, &b, &a, &a};
    const char *before = nullptr;
    std::string before_text;
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        char want[ZEXCONFIG_IFACE_NAME_SIZE];
        ASSERT_EQ(ZEXconfig_iface_stringize_desc(&calls[i]->iface, 0, want, sizeof want), 0);
        const char *got = ZEXconfig_tunnels_sub_name_get(calls[i]);
        EXPECT_STREQ(got, want);
        if (before && got != before) {
            EXPECT_EQ(before_text, before);
        }
        if (i && calls[i] == calls[i - 1]) {
            EXPECT_EQ(got, before);  // no print
        }
        before = got;
        before_text = got;
    }
    // The same descriptor in another record, then a renamed record.
    S a2 = a;
    EXPECT_EQ(ZEXconfig_tunnels_sub_name_get(&a2), ZEXconfig_tunnels_sub_name_get(&a));
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&a, "gre 4.4"), 0);
    EXPECT_STREQ(ZEXconfig_tunnels_sub_name_get(&a), "gre 4.4");
    // A record whose name cannot be printed answers an empty name, and is
    // not taken for the one before it.
    S bad = a;
    bad.iface = ZEXconfig_iface_desc_none;
    EXPECT_STREQ(ZEXconfig_tunnels_sub_name_get(&bad), "");
    EXPECT_STREQ(ZEXconfig_tunnels_sub_name_get(&bad), "");
    EXPECT_STREQ(ZEXconfig_tunnels_sub_name_get(&a), "gre 4.4");
}

TEST_F(SubsTest, ResetOfANamedSubInterfaceAndTheResort) {
    load(R"({"tunnels":{"gres":{"gre 1":{}}}})");
    for (const char *n : {"gre 1.1", "gre 1.2", "gre 1.3"}) ASSERT_GE(add(n), 0);
    // Created but never named: refused.
    const int unnamed = ZEXconfig_tunnels_subs_create(&subs(), "gre 1.4", candidate(), &err_);
    ASSERT_EQ(unnamed, 3);
    EXPECT_EQ(ZEXconfig_tunnels_sub_default(&subs().element[3], candidate(), &err_, 0), -1);
    EXPECT_NE(zex::test::captured().find("vlan_idx"), std::string::npos);
    subs().element[3].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);

    S *two = find("gre 1.2");
    ASSERT_NE(two, nullptr);
    two->description[0] = 'x';
    ASSERT_EQ(ZEXconfig_tunnels_sub_default(two, candidate(), &err_, 2), 0);
    EXPECT_EQ(ZEXconfig_tunnels_subs_count(candidate(), nullptr), 2);
    EXPECT_STREQ(ZEXconfig_tunnels_sub_name_get(&subs().element[1]), "gre 1.3");
    EXPECT_EQ(find("gre 1.2"), nullptr);
    EXPECT_EQ(subs().element[2].vlan, 4095u);
    EXPECT_EQ(subs().element[2].description[0], 0);
}

TEST_F(SubsTest, EnablingNeedsAUsableBridge) {
    load(R"({"vrfs":{"red":{}},"bridges":{"bridge 3":{"enable":true},"bridge 4":{"bypass-mode":true},)"
         R"("bridge 5":{"vrf-instance":"red"},"bridge 6":{}},)"
         R"("tunnels":{"gres":{"gre 1":{}},"subs":{"gre 1.5":{}}}})");
    EXPECT_EQ(set("gre 1.5", "enable", "true"), -1);
    EXPECT_EQ(text(), "check gre 1.5 'bridge-group': bridge group is not set");
    EXPECT_EQ(set("gre 1.5", "enable", "false"), -1);  // the value is not read
    struct Case {
        const char *group;
        const char *refusal;
    } cases[] = {
        {"7", "check 'gre 1.5': bridge 7 does not exist"},
        {"4", "check 'gre 1.5': it is not allowed to add this tunnel to a bridge in bypass mode"},
        {"5", "check 'gre 1.5': can not add this interface to a bridge, interface and bridge included in different VRF"},
        {"6", nullptr},  // not enabled: no member count
        {"3", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(set("gre 1.5", "bridge-group", c.group), c.refusal ? -1 : 0);
        EXPECT_EQ(text(), c.refusal ? c.refusal : "");
    }
    EXPECT_EQ(set("gre 1.5", "enable", "true"), 0) << text();
}

TEST_F(SubsTest, MtuOfAGreSubInterfaceStaysWithinItsParents) {
    load(R"({"tunnels":{"gres":{"gre 1":{"mtu":1500}},"subs":{"gre 1.5":{}}}})");
    EXPECT_EQ(set("gre 1.5", "mtu", "1600"), -1);
    EXPECT_EQ(text(), "Cannot set MTU on subinterface larger than MTU on parent interface. The correct value in range 1280-1500");
    EXPECT_EQ(set("gre 1.5", "mtu", "500"), -1);
    EXPECT_EQ(text(), "check 'mtu': value is invalid. The correct value in range 552-10000\n");
    EXPECT_EQ(set("gre 1.5", "mtu", "1400"), 0) << text();
    EXPECT_EQ(set("gre 1.5", "load-average", "301"), -1);
    EXPECT_EQ(text(), "check 'load-average': value is invalid. The correct value in range 5-300");
    // The parent is gone (its record no longer in use).
    candidate()->tunnels.gres.element[0].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(set("gre 1.5", "mtu", "1400"), -1);
    EXPECT_EQ(text(), "Parent interface gre 1 does not exist");
}

TEST_F(SubsTest, VrfChangeIsBlockedByAStaticArpEntryOnly) {
    load(R"({"vrfs":{"red":{}},"tunnels":{"gres":{"gre 1":{}},"subs":{"gre 1.5":{},"gre 1.6":{}}},)"
         R"("system":{"arp":{"static-arps":{"1 192.0.2.5":{"mac-address":"00:11:22:33:44:55","iface":"gre 1.6"}}}}})");
    EXPECT_EQ(set("gre 1.5", "vrf-instance", "red"), 0) << text();
    EXPECT_EQ(set("gre 1.6", "vrf-instance", "red"), -1);
    EXPECT_EQ(text(), "check interface gre 1.6: can not change VRF instance on interface because:\n\tused in ARP entry(ies)\n");
    EXPECT_EQ(set("gre 1.6", "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(), "check interface gre 1.6: VRF 'blue' not exist");
}

TEST_F(SubsTest, RegistryLookupsFindSubInterfaces) {
    load(R"({"tunnels":{"gres":{"gre 1":{}},"subs":{"gre 1.9":{},"gre 1.3":{}}}})");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gre 1.9");
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&candidate()->tunnels, &d), 1);
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&candidate()->tunnels, &d), find("gre 1.9"));
    const ZEXconfig_iface_desc_t other = zex::test::desc_of("gre 1.4");
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&candidate()->tunnels, &other), 0);
}

}  // namespace
