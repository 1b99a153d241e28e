/*
 * Drives class maps through the steps of a configuration load: create yields an index, the name is
 * set, and a private step records the owner. The fixture loads application groups, URL groups and
 * access lists beforehand, because a match entry that names an object is refused unless the object
 * exists. The tests then build match lists by direct calls or from JSON, run the check, the set
 * and the resets, and compare the complete error text. Some change flags or values straight in the
 * candidate to reach states that the create calls would refuse or that would take many calls.
 */
#include <cstdio>
// Class maps and their match lists: creation rules, names, checks and resets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.hpp"

namespace {

using zex::test::captured;
using zex::test::QosTest;

// Match entries' names as printf wrote them into their short buffers: a
// DSCP code in "dscp %d" cut to 7 characters, an MPLS value likewise in its
// own; the unset value has none.
TEST(QosMatchEntryNames, AreWrittenAsPrintfWroteThem) {
    for (const uint32_t v : {0u, 7u, 63u, 999u, 123456u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu}) {
        ZEXconfig_qos_class_map_number_entry_t e{};
        e.value = v;
        // The buffer sizes do the cutting. Seven characters hold "dscp 63" exactly, while 999
        // becomes "dscp 99", so a cut name need not be unique. The MPLS prefix takes 26 of 27
        // characters and leaves one for the value: 63 ends in "6". Values from 0x80000000 up print
        // as negative numbers, so 0xFFFFFFFE gives "dscp -2".
        char dscp[8], mpls[28];
        snprintf(dscp, sizeof dscp, "dscp %d", static_cast<int>(v));
        snprintf(mpls, sizeof mpls, "mpls experimental topmost %d", static_cast<int>(v));
        EXPECT_STREQ(ZEXconfig_qos_class_map_dscp_name_get(&e), dscp) << v;
        EXPECT_STREQ(ZEXconfig_qos_class_map_mpls_exp_name_get(&e), mpls) << v;
    }
    ZEXconfig_qos_class_map_number_entry_t unset{};
    unset.value = 0xFFFFFFFFu;
    EXPECT_EQ(ZEXconfig_qos_class_map_dscp_name_get(&unset), nullptr);
}

// Two entries are built to fail. The rule of off-acl lacks "enable", so the list exists without a
// working rule, and the group social holds facebook but not http, which the URL match asks for.
constexpr const char *kObjects = R"(
  "object-group": {"applications": {"web": {"apps": {"http": {}}}, "social": {"apps": {"facebook": {}}}},
                   "urls": {"blocked": {"urls": {"example.com": {}}}}},
  "access-lists": {"voice-acl": {}, "off-acl": {}},
  "access-list-entries": {"voice-acl 10": {"enable": true, "action": "permit",
                                          "match": {"protocol": "udp", "source-ip": "any", "destination-ip": "any"}},
                          "off-acl 10": {"action": "permit",
                                        "match": {"protocol": "udp", "source-ip": "any", "destination-ip": "any"}}})";

class ClassMapTest : public QosTest {
protected:
    void SetUp() override {
        QosTest::SetUp();
        given(std::string("{") + kObjects + "}");
    }
    // A class map created as a load creates it, named and with its owner index.
    ZEXconfig_qos_class_map_t *add(const char *name) {
        clear();
        // A negative index means refusal; err then keeps the message, so a test can read it after
        // add has returned a null pointer.
        const int i = ZEXconfig_qos_class_maps_create(&qos()->class_maps, name, root(), &err);
        if (i < 0) return nullptr;
        ZEXconfig_qos_class_map_t *cm = &qos()->class_maps.element[i];
        ZEXconfig_qos_class_map_name_set(cm, name);
        EXPECT_EQ(ZEXconfig_qos_class_maps_private(&qos()->class_maps, name, static_cast<uint32_t>(i), root()), 0);
        return cm;
    }
    int check(ZEXconfig_qos_class_map_t *cm) {
        clear();
        return ZEXconfig_check_qos_class_map(cfgs(), cm, &err);
    }
};

TEST_F(ClassMapTest, CreationRefusesTheReservedNameAndAFullList) {
    EXPECT_EQ(add("class-default"), nullptr);
    EXPECT_STREQ(text(), "You can not create a class named 'class-default', name reserved");
    const std::string long_name(283, 'x');
    // A name of 283 characters must be kept whole; the next line would show it cut.
    ASSERT_NE(add(long_name.c_str()), nullptr);
    EXPECT_EQ(std::string(qos()->class_maps.element[0].name), long_name);
    // Marking every element active makes the list look full without creating 1024 class maps.
    for (auto &cm : qos()->class_maps.element) cm.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(add("one-more"), nullptr);
    EXPECT_STREQ(text(), "Maximum number of class maps: 1024, delete some first");
    EXPECT_EQ(ZEXconfig_qos_class_maps_alloc(&qos()->class_maps, "x", root(), &err), -1);
    // Valid indexes run from 0 to 1023, so 1024 is the first that must be refused.
    EXPECT_EQ(ZEXconfig_qos_class_maps_private(&qos()->class_maps, "x", 1024, root()), -1);
}

// Access groups and group matches may not share a class map, whichever comes first, so both orders
// are tried. An access list must also exist and have an enabled rule before it can be matched,
// which gives two different messages.
TEST_F(ClassMapTest, AccessGroupsAndGroupMatchesExcludeEachOther) {
    ZEXconfig_qos_class_map_t *cm = add("voice");
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(ZEXconfig_qos_class_map_acls_create(&cm->acls, "missing", root(), &err), -1);
    EXPECT_STREQ(text(), "access group named 'missing' is not found");
    clear();
    EXPECT_EQ(ZEXconfig_qos_class_map_acls_create(&cm->acls, "off-acl", root(), &err), -1);
    EXPECT_STREQ(text(), "check ip access-list 'off-acl': no enabled rules.");
    clear();
    ASSERT_EQ(ZEXconfig_qos_class_map_apps_create(&cm->apps, "social", root(), &err), 0) << text();
    EXPECT_STREQ(cm->apps.element[0].name, "social") << "the group entry keeps its name at once";
    EXPECT_EQ(ZEXconfig_qos_class_map_acls_create(&cm->acls, "voice-acl", root(), &err), -1);
    EXPECT_STREQ(text(), "class map 'voice' already have application list match");

    ZEXconfig_qos_class_map_t *data = add("data");
    clear();
    ASSERT_EQ(ZEXconfig_qos_class_map_acls_create(&data->acls, "voice-acl", root(), &err), 0) << text();
    // Create is called on its own here, so the entry is marked active by hand before the opposite
    // kind of match is requested.
    data->acls.element[0].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_qos_class_map_urls_create(&data->urls, "blocked", root(), &err), -1);
    EXPECT_STREQ(text(), "class map 'data' already have access group match");
    clear();
    // The map already has an application match, which may stand beside a URL match, so the missing
    // group is what gets this refused.
    EXPECT_EQ(ZEXconfig_qos_class_map_urls_create(&cm->urls, "nothere", root(), &err), -1);
    EXPECT_STREQ(text(), "url object group named 'nothere' is not found");
}

TEST_F(ClassMapTest, EveryListRefusesItsNinthEntry) {
    ZEXconfig_qos_class_map_t *cm = add("full");
    // Generic because the entry types of the lists differ. It sets or clears just the active flag
    // and leaves names and values alone.
    auto fill = [](auto &l, bool on) {
        for (auto &e : l.element) on ? e.hdr.obj_flags |= ZEXobject_flag_active : e.hdr.obj_flags &= ~ZEXobject_flag_active;
    };
    fill(cm->apps, true);
    fill(cm->urls, true);
    for (auto *l : {&cm->dscps, &cm->mpls_exps})
        for (auto &e : l->element) e.hdr.obj_flags |= ZEXobject_flag_active;
    struct Row {
        // The create functions share this signature and take the list as a plain pointer. The
        // compiler cannot tell whether a row pairs a function with the right list, so take care
        // when adding one.
        int (*create)(void *, const char *, void *, ZEXobject_error_description *);
        void *list;
        const char *name;
        const char *message;
    } rows[] = {
        {ZEXconfig_qos_class_map_dscps_create, &cm->dscps, "dscp 10", "Maximum number of match DSCP codes: 8, delete some first"},
        {ZEXconfig_qos_class_map_mpls_exps_create, &cm->mpls_exps, "mpls experimental topmost 3",
         "Maximum number of match MPLS EXP values: 8, delete some first"},
        {ZEXconfig_qos_class_map_apps_create, &cm->apps, "web", "Maximum number of match application groups: 8, delete some first"},
        {ZEXconfig_qos_class_map_urls_create, &cm->urls, "blocked", "Maximum number of match URL groups: 8, delete some first"},
    };
    for (const Row &r : rows) {
        clear();
        EXPECT_EQ(r.create(r.list, r.name, root(), &err), -1) << r.name;
        EXPECT_STREQ(text(), r.message);
    }
    // The group lists are emptied before the access groups are filled. Otherwise the rule that the
    // two kinds exclude each other could refuse the entry, and the limit would not be what is
    // tested.
    fill(cm->apps, false);
    fill(cm->urls, false);
    fill(cm->acls, true);
    clear();
    EXPECT_EQ(ZEXconfig_qos_class_map_acls_create(&cm->acls, "voice-acl", root(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of match access groups: 8, delete some first");
}

TEST_F(ClassMapTest, NumberEntriesAreNamedAndFoundByValue) {
    given(R"({"qos": {"class-maps": {"marks": {"dscps": {"dscp 10": {}, "dscp 46": {}, "dscp 64": {}},
                                               "mpls-exps": {"mpls experimental topmost 9": {}}}}}})");
    ZEXconfig_qos_class_map_t *cm = class_map("marks");
    ASSERT_NE(cm, nullptr);
    // The search goes by number, not by text: "dscp 046" finds element 1, which was loaded as
    // "dscp 46".
    EXPECT_EQ(ZEXconfig_qos_class_map_dscps_search(&cm->dscps, "dscp 046", root(), &err), 1);
    char *buf = nullptr;
    // Starting from a null buffer of size 0, the call allocates what it needs, and the caller
    // frees it at the end. The second call uses the same buffer again with used set back to 0, so
    // its names replace the first ones instead of following them.
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_qos_class_map_dscps_names_get(root(), &cm->dscps, "numbers", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "10 46 64 ");
    used = 0;
    ASSERT_EQ(ZEXconfig_qos_class_map_dscps_names_get(root(), &cm->dscps, nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "dscp 10 dscp 46 dscp 64 ");
    free(buf);
    ZEXlog_capture_clear();
    // A text that is no number is reported in the log alone; err stays empty, so a caller has to
    // go by the result.
    EXPECT_EQ(ZEXconfig_qos_class_map_dscps_create(&cm->dscps, "dscp ten", root(), &err), -1);
    EXPECT_NE(captured().find("IS_NE"), std::string::npos);
    EXPECT_STREQ(text(), "");
    ZEXconfig_qos_class_map_number_entry_t &e = cm->dscps.element[0];
    // Resetting one entry clears its active flag and puts the unset value back. The list reset
    // below does this for the rest, after which 46 is no longer found.
    ASSERT_EQ(ZEXconfig_qos_class_map_dscp_default(&e, root(), &err, 2), 0);
    EXPECT_FALSE(e.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(e.value, ZEXCONFIG_QOS_UNSET);
    EXPECT_EQ(ZEXconfig_qos_class_map_dscps_default(&cm->dscps, root(), &err, 2), 0);
    EXPECT_EQ(ZEXconfig_qos_class_map_dscps_search(&cm->dscps, "dscp 46", root(), &err), -1);
}

TEST_F(ClassMapTest, TheCheckAppliesTheExclusiveMatchesInOrder) {
    // A URL match needs an application group that contains http: web passes, social holds only
    // facebook and fails, and no group at all fails with the same text. MPLS is then refused
    // together with NHRP, with a set and with another match, each with its own message. An empty
    // message stands for a check that returns 0.
    struct Row {
        const char *map;
        const char *message;  // "" passes
    } rows[] = {
        {R"("m": {})", ""},
        {R"("m": {"urls": {"blocked": {}}, "apps": {"web": {}}})", ""},
        {R"("m": {"apps": {"social": {}}})", ""},
        {R"("m": {"urls": {"blocked": {}}, "apps": {"social": {}}})",
         "check class-map 'm' : match url can't be used without match application object group without application http"},
        {R"("m": {"urls": {"blocked": {}}})",
         "check class-map 'm' : match url can't be used without match application object group without application http"},
        {R"("m": {"mpls-exps": {"mpls experimental topmost 3": {}}, "match-protocol-nhrp": true})",
         "check class-map 'm' : match mpls and match protocol nhrp can't be used together"},
        {R"("m": {"mpls-exps": {"mpls experimental topmost 3": {}}, "set": {"queue": 3}})",
         "check class-map 'm' : match mpls can't be used with any set"},
        {R"("m": {"match-protocol-nhrp": true, "set": {"queue": 3}})", "check class-map 'm' : match protocol nhrp can't be used with any set"},
        {R"("m": {"mpls-exps": {"mpls experimental topmost 3": {}}, "dscps": {"dscp 1": {}}})",
         "check class-map 'm' : match mpls can't be used with any another match"},
    };
    for (const Row &r : rows) {
        // Every row names its map "m", so the root is reset first; matches left from the row
        // before would change the outcome.
        zex::test::reset_root(candidate());
        given(std::string("{") + kObjects + R"(, "qos": {"class-maps": {)" + r.map + "}}}");
        const int rc = check(class_map("m"));
        EXPECT_EQ(rc, r.message[0] ? -1 : 0) << r.map;
        EXPECT_STREQ(text(), r.message) << r.map;
    }
}

TEST_F(ClassMapTest, AnAccessListWithoutEnabledRulesFailsTheCheckWithThreeLines) {
    given(R"({"qos": {"class-maps": {"voice": {"acls": {"voice-acl": {}}}}}})");
    // An access group without an enabled rule is already refused on creation. The list is
    // therefore loaded in order, and the rules are switched off behind its back, to bring the
    // check itself to this state.
    candidate()->acl_rules.element[0].enable = 0;
    candidate()->acl_rules.element[1].enable = 0;
    EXPECT_EQ(check(class_map("voice")), -1);
    // The message of the access list comes first and the class map's own explanation follows
    // directly, with no space after "rules."; the comparison covers the joined text.
    EXPECT_STREQ(text(), "check ip access-list 'voice-acl': no enabled rules.It is necessary that at least one rule in 'voice-acl' be enabled "
                         "because this ACL included in 'voice' class-map");
}

TEST_F(ClassMapTest, TheSetRefusesDscpWithPrecedence) {
    ZEXconfig_qos_class_map_t *cm = add("marks");
    EXPECT_EQ(set(&cm->set, "ipp", "3"), 0);
    EXPECT_EQ(set(&cm->set, "dscp", "10"), -1);
    EXPECT_STREQ(text(), "check QoS class map set: 'dscp' can't be set alongside with 'ip-precedence'");
    // 4294967295 is the unset value 0xFFFFFFFF. The exclusion applies to real values alone, so
    // dscp may be cleared while ipp is still 3. Once ipp is cleared too, dscp 10 is accepted and
    // blocks ipp in turn.
    EXPECT_EQ(set(&cm->set, "dscp", "4294967295"), 0) << "clearing is always allowed";
    EXPECT_EQ(set(&cm->set, "ipp", "4294967295"), 0);
    EXPECT_EQ(set(&cm->set, "dscp", "10"), 0);
    EXPECT_EQ(set(&cm->set, "ipp", "3"), -1);
    EXPECT_STREQ(text(), "check QoS class map set: 'ip-precedence' can't be set alongside with 'dscp'");
}

TEST_F(ClassMapTest, AClassMapOfAnExistingPolicyMapsClassCannotBeReset) {
    given(R"({"qos": {"class-maps": {"free": {}, "voice": {"dscps": {"dscp 46": {}}}}, "policy-maps": {"P": {}},
                      "classes": {"P voice": {}}}})");
    ZEXconfig_qos_class_map_t *voice = class_map("voice");
    EXPECT_EQ(ZEXconfig_qos_class_map_default(voice, root(), &err, 2), -1);
    EXPECT_STREQ(text(), "Class-map 'voice', is binded to policy-map 'P'");
    EXPECT_NE(class_map("voice"), nullptr);
    clear();
    // The list reset goes through the elements and stops at the first refusal without undoing what
    // it has done: free is gone although the call returns -1, and voice is still there.
    EXPECT_EQ(ZEXconfig_qos_class_maps_default(&qos()->class_maps, root(), &err, 2), -1) << "stops at the bound one";
    EXPECT_EQ(class_map("free"), nullptr);
    // The class "P voice" holds the class map only as long as policy map P exists. With P reset,
    // the same call on voice that failed above succeeds.
    ASSERT_EQ(ZEXconfig_qos_policy_map_default(policy_map("P"), root(), &err, 2), 0) << text();
    EXPECT_EQ(ZEXconfig_qos_class_map_default(voice, root(), &err, 2), 0);
    EXPECT_EQ(class_map("voice"), nullptr);
}

}  // namespace
