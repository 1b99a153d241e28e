// Resetting VRFs and the guard that refuses while a user names the VRF. The
// users stand in for subsystems through the scan of their kind.
#include <cstring>
#include <string>
#include <vector>

#include "core/vrfs_internal.hpp"
#include "fixture/block.hpp"
#include "zexconfig/root.h"

namespace {

// Each fake user kind finds one user in the VRF it was told about.
struct FakeUser {
    const char *vrf;
    const char *text0, *text1;
    int number;
};
FakeUser g_loopback, g_gre, g_port, g_dns, g_syslog, g_ssh_client, g_sla;

template <FakeUser *U>
int scan(const void *, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!U->vrf || strcmp(U->vrf, vrf) != 0) return 0;
    snprintf(user->vrf, sizeof user->vrf, "%s", U->vrf);
    snprintf(user->text[0], sizeof user->text[0], "%s", U->text0 ? U->text0 : "");
    snprintf(user->text[1], sizeof user->text[1], "%s", U->text1 ? U->text1 : "");
    user->number = U->number;
    return 1;
}
int failing_scan(const void *, const char *, ZEXconfig_vrf_user_t *) { return -1; }

class VrfGuardTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
        for (FakeUser *u : {&g_loopback, &g_gre, &g_port, &g_dns, &g_syslog, &g_ssh_client, &g_sla}) *u = {};
        replace("loopbacks", scan<&g_loopback>);
        replace("gres", scan<&g_gre>);
        replace("ports", scan<&g_port>);
        replace("dns_servers", scan<&g_dns>);
        replace("syslog_hosts", scan<&g_syslog>);
        replace("ssh_client_sources", scan<&g_ssh_client>);
        replace("sla_tests", scan<&g_sla>);
    }
    void TearDown() override {
        for (const char *w : replaced_) zex::core::vrf_users_scan_replace(w, nullptr);
    }
    void replace(const char *word, ZEXconfig_vrf_users_fn fn) {
        ASSERT_TRUE(zex::core::vrf_users_scan_replace(word, fn)) << word;
        replaced_.push_back(word);
    }
    ZEXconfig_vrf_t *add(const char *name) {
        ZEXconfig_vrfs_t *l = &candidate()->vrfs;
        const int idx = ZEXconfig_vrfs_create(l, name, candidate(), &err_);
        EXPECT_GE(idx, 0);
        ZEXconfig_vrf_name_set(&l->element[idx], name);
        ZEXconfig_vrfs_private(l, name, static_cast<uint32_t>(idx), candidate());
        return &l->element[idx];
    }
    int reset(ZEXconfig_vrf_t *v) { return ZEXconfig_vrf_default(v, candidate(), &err_, 0); }

    ZEXobject_error_description err_{};
    std::vector<const char *> replaced_;
};

TEST_F(VrfGuardTest, UnusedVrfIsReset) {
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_GE(ZEXconfig_vrf_routing_targets_create(&blue->import_targets, "65000:1", candidate(), &err_), 0);
    blue->bgp_rib_max_size = 9;
    ASSERT_EQ(reset(blue), 0);
    EXPECT_STREQ(err_.text, "");
    EXPECT_EQ(blue->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_STREQ(blue->name, "");
    EXPECT_EQ(blue->bgp_rib_max_size, 0u);
    EXPECT_EQ(blue->import_targets.element[0], nullptr);
    EXPECT_EQ(blue->hdr.parent, &candidate()->vrfs);
}

TEST_F(VrfGuardTest, FirstUserInOrderIsReported) {
    ZEXconfig_vrf_t *blue = add("blue");
    g_gre = {"blue", "gre 4", nullptr, 0};
    g_loopback = {"blue", "loopback 2", nullptr, 0};
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "VRF 'blue' is used in interface loopback 2");
    EXPECT_NE(blue->hdr.obj_flags & ZEXobject_flag_active, 0);  // left as it was
    EXPECT_STREQ(blue->name, "blue");

    g_loopback = {};
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "VRF 'blue' is used in tunnel gre 4");
}

TEST_F(VrfGuardTest, MessagesOfTheUserKinds) {
    ZEXconfig_vrf_t *blue = add("blue");
    struct Case {
        FakeUser *user;
        FakeUser value;
        const char *message;
    } cases[] = {
        {&g_syslog, {"blue", "log.example", nullptr, 0}, "VRF 'blue' is used in syslog, remote hostname is 'log.example' "},
        {&g_dns, {"blue", "10.0.0.53", nullptr, 0}, "VRF 'blue' is used in DNS server '10.0.0.53 blue'"},
        {&g_sla, {"blue", nullptr, nullptr, 17}, "VRF 'blue' is used in SLA 17"},
    };
    for (const Case &c : cases) {
        *c.user = c.value;
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(reset(blue), -1);
        EXPECT_STREQ(err_.text, c.message);
        *c.user = {};
    }
}

TEST_F(VrfGuardTest, AppendingStepsMoveTheEndPointer) {
    ZEXconfig_vrf_t *blue = add("blue");
    strcpy(err_.text, "prefix: ");
    err_.end = err_.text + strlen(err_.text);
    g_ssh_client = {"blue", nullptr, nullptr, 0};
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "prefix: VRF 'blue' is used in ip ssh client source-ip vrf blue");
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));

    g_ssh_client = {};
    g_port = {"blue", "gigabitethernet 1/0/3", nullptr, 0};
    err_.end = err_.text;
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "VRF 'blue' is used in interface gigabitethernet 1/0/3");
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));
}

TEST_F(VrfGuardTest, FailedScanAndBadArguments) {
    ZEXconfig_vrf_t *blue = add("blue");
    replace("bridges", failing_scan);
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "");
    EXPECT_NE(blue->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs, candidate(), &err_, 0), -1);  // not a VRF
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(blue, nullptr, &err_, 0), -1);
    EXPECT_FALSE(zex::core::vrf_users_scan_replace("no-such-kind", failing_scan));
}

// Without a stand-in the port is read from the interfaces node itself.
TEST_F(VrfGuardTest, PortOfTheVrfReadFromItsList) {
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_TRUE(zex::core::vrf_users_scan_replace("ports", nullptr));
    const void *ports = ZEXobject_OBJ_get(&candidate()->interfaces,
                                          ZEXobject_MAP_search_element_ref(&candidate()->interfaces, "ports"));
    ASSERT_NE(ports, nullptr);
    void *p0 = ZEXobject_OBJ_get(ports, ZEXobject_reflection_obj_get(ZEXobject_ref_get(ports), 0));
    auto *vrf = static_cast<char *>(ZEXobject_ATTR_ptr_get_by_name(p0, "vrf-instance"));
    ASSERT_NE(vrf, nullptr);
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(blue, candidate(), &err_, 0), 0);
    strcpy(vrf, "blue");
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    ASSERT_EQ(ZEXconfig_iface_port_to_desc(0, &d), 0);
    const std::string text = ZEXconfig_iface_stringize_desc_static(&d, 0);
    err_.end = err_.text;
    EXPECT_EQ(reset(blue), -1);
    EXPECT_EQ(std::string(err_.text), "VRF 'blue' is used in interface " + text);
    vrf[0] = 0;
}

TEST_F(VrfGuardTest, ListResetStopsAtTheFirstRefusal) {
    ZEXconfig_vrf_t *a = add("a");
    ZEXconfig_vrf_t *b = add("b");
    ZEXconfig_vrf_t *c = add("c");
    g_loopback = {"b", "loopback 1", nullptr, 0};
    EXPECT_EQ(ZEXconfig_vrfs_default(&candidate()->vrfs, candidate(), &err_, 0), -1);
    EXPECT_EQ(a->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_NE(b->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_NE(c->hdr.obj_flags & ZEXobject_flag_active, 0);
    g_loopback = {};
    EXPECT_EQ(ZEXconfig_vrfs_default(&candidate()->vrfs, candidate(), &err_, 0), 0);
    EXPECT_EQ(c->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_EQ(ZEXconfig_vrfs_default(a, candidate(), &err_, 0), -1);  // not the list
}

}  // namespace
