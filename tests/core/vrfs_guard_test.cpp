// Resetting VRFs and the guard that refuses while a user names the VRF. The
// users are loaded from configuration text.
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/vrfs_internal.hpp"
#include "fixture/block.hpp"
#include "zexconfig/root.h"

namespace {

// Loads configuration text into the candidate, then resets a VRF or asks the guard about it, and
// compares the return code, the error text and the VRF's fields. A load adds to what the candidate
// already holds, so a test can bring in VRFs first and their users later, or overwrite one
// attribute of a user to release the VRF. add() and loaded() return pointers into the candidate's
// own slot array, and the tests keep using them across later loads. Messages go to the shared
// err_, whose end pointer marks where an appending step writes, so a test sets or clears it where
// the start of the text matters.
class VrfGuardTest : public zex::test::BlockTest {
protected:
    // The base class sets up the configurations first. err_ starts zeroed with a null end pointer,
    // so it is cleared before a test hands it on.
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    // Takes a VRF into use by direct calls instead of JSON: create picks the slot, and the name
    // and the private step then work on that same index.
    ZEXconfig_vrf_t *add(const char *name) {
        ZEXconfig_vrfs_t *l = &candidate()->vrfs;
        const int idx = ZEXconfig_vrfs_create(l, name, candidate(), &err_);
        EXPECT_GE(idx, 0);
        ZEXconfig_vrf_name_set(&l->element[idx], name);
        // Passes the name down to the import and export target lists, which keep their own copy of
        // it.
        ZEXconfig_vrfs_private(l, name, static_cast<uint32_t>(idx), candidate());
        return &l->element[idx];
    }
    // Loads a configuration text into the candidate as a file's content is.
    void load(const std::string &json) {
        // The deleter frees the parsed tree on each way out, including the early return inside
        // ASSERT_NE.
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        // A failed ASSERT returns from this helper alone and the calling test carries on, so the
        // text and the captured log are printed here, where the cause is known.
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << zex::test::captured();
    }
    // The flag is tested along with the name because a slot out of use can still hold its old
    // name. When nothing matches, the failure is recorded and null returned, so callers check the
    // pointer before using it.
    ZEXconfig_vrf_t *loaded(const char *name) {
        for (ZEXconfig_vrf_t &v : candidate()->vrfs.element)
            if ((v.hdr.obj_flags & ZEXobject_flag_active) && !strcmp(v.name, name)) return &v;
        ADD_FAILURE() << "no VRF " << name;
        return nullptr;
    }
    int reset(ZEXconfig_vrf_t *v) { return ZEXconfig_vrf_default(v, candidate(), &err_, 0); }

    ZEXobject_error_description err_{};
};

// Every kind of user whose subsystem is built, loaded from a file's text:
// the guard refuses with that kind's message and leaves the VRF as it was;
// the same element in another VRF (or the global one) is no user.
TEST_F(VrfGuardTest, RealUsersOfEveryBuiltKind) {
    // Each json text holds exactly one %s, which takes the VRF name. In some kinds it is an
    // attribute, in others, such as static_routes and sla_responders, part of the element's key.
    // The qinqs row also lists a sub-interface without a VRF, so the qinq stays the one user. The
    // messages are written for v1, since the v2 round expects none.
    struct Case {
        const char *kind;
        const char *json;     // the root's members besides "vrfs"
        const char *message;
    } cases[] = {
        {"ports", R"("interfaces":{"ports":{"gigabitethernet 1/0/2":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface gigabitethernet 1/0/2"},
        {"loopbacks", R"("interfaces":{"loopbacks":{"loopback 3":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface loopback 3"},
        {"trunks", R"("interfaces":{"trunks":{"port-channel 2":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface port-channel 2"},
        {"bridges", R"("bridges":{"bridge 4":{"vrf-instance":"%s"}})", "VRF 'v1' is used in bridge 4"},
        {"e1_links", R"("interfaces":{"e1-links":{"e1 1/2":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface e1 1/2"},
        {"multilinks", R"("interfaces":{"multilinks":{"multilink 1":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface multilink 1"},
        {"subs", R"("interfaces":{"subs":{"gigabitethernet 1/0/1.10":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface gigabitethernet 1/0/1.10"},
        {"static_routes", R"("routing":{"static_routes":{"u0 10.0.0.0/8 0 %s":{}}})",
         "VRF 'v1' is used in static routing"},
        {"qinqs", R"("interfaces":{"subs":{"gigabitethernet 1/0/1.10":{}},"qinqs":{"gigabitethernet 1/0/1.10.7":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface gigabitethernet 1/0/1.10.7"},
        {"modems", R"("interfaces":{"modems":{"modem 1":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in interface modem 1"},
        {"dns_servers", R"("dns":{"servers":{"10.0.0.53 %s":{}}})", "VRF 'v1' is used in DNS server '10.0.0.53 v1'"},
        {"dhcp_server_pools", R"("dhcp-server":{"pools":{"p1":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in ip dhcp-server pool p1"},
        {"dhcp6_server_pools", R"("dhcp6-server":{"pools":{"p6":{"vrf-instance":"%s"}}})",
         "VRF 'v1' is used in ipv6 dhcp-server pool p6"},
        {"sla_tests", R"("sla":{"tests":{"17":{"vrf-instance":"%s"}}})", "VRF 'v1' is used in SLA 17"},
        {"sla_responders", R"("sla":{"responders":{"%s":{}}})", "VRF 'v1' is used in SLA responder"},
        {"das_servers", R"("access":{"das-servers":{"coa":{"vrf-instance":"%s"}}})", "VRF 'v1' is used in DAS server 'coa'"},
        {"ipv6_ospfs", R"("routing":{"ipv6_ospfs":{"ospf 4 vrf %s":{}}})", "VRF 'v1' is used in OSPF 4"},
        {"ipv6_ospf_vlinks", R"("routing":{"ipv6_ospf_vlinks":{"virtual-link 4 0.0.0.1 10.0.0.2 0 vrf %s":{}}})",
         "VRF 'v1' is used in OSPF vlink 'virtual-link 4 0.0.0.1 10.0.0.2 0 vrf v1'"},
        {"ipv6_ospf_areas", R"("routing":{"ipv6_ospf_areas":{"area 4 0.0.0.1 vrf %s":{}}})",
         "VRF 'v1' is used in OSPF area '0.0.0.1'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // With v2 the same element must leave v1 free; with v1 it must block the reset. The pair
        // shows that the guard compares the name and not just the presence of an element.
        for (const char *vrf : {"v2", "v1"}) {
            // Without this, the v1 user of the previous row would still be in the candidate when
            // the next row's v2 round asks about v1, and the guard would refuse.
            zex::test::reset_root(candidate());
            ZEXobject_error_description_clear(&err_);
            char members[512];
            // The row's text is the format string itself, so a new row must not contain another
            // percent sign.
            snprintf(members, sizeof members, c.json, vrf);
            // For sla_responders and v1 this gives
            // {"vrfs":{"v1":{},"v2":{}},"sla":{"responders":{"v1":{}}}}. Both VRFs are defined in
            // both rounds.
            load(std::string(R"({"vrfs":{"v1":{},"v2":{}},)") + members + "}");
            ZEXconfig_vrf_t *v1 = loaded("v1");
            if (!v1) return;
            if (!strcmp(vrf, "v2")) {
                // Asks the guard without resetting, where 0 means that no user was found.
                EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(v1, candidate(), &err_, 0), 0) << err_.text;
                EXPECT_STREQ(err_.text, "");
                continue;
            }
            EXPECT_EQ(reset(v1), -1);
            EXPECT_STREQ(err_.text, c.message);
            EXPECT_STREQ(v1->name, "v1");  // left as it was
            EXPECT_NE(v1->hdr.obj_flags & ZEXobject_flag_active, 0);
        }
    }
}

// The static route's VRF is part of its key: the global VRF ("1") and a
// VRF of a similar name are no users, and the refusal is appended.
TEST_F(VrfGuardTest, StaticRouteOfTheVrfAppendsItsRefusal) {
    // v10 begins with v1, so a compare that stopped after two characters would wrongly count its
    // route.
    load(R"({"vrfs":{"v1":{},"v10":{}},"routing":{"static_routes":{"u0 10.0.0.0/8 0 1":{},"u0 10.1.0.0/16 5 v10":{}}}})");
    ZEXconfig_vrf_t *v1 = loaded("v1");
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(v1, candidate(), &err_, 0), 0) << err_.text;
    // Adds a route to the loaded configuration. The text has no "vrfs" member, so v1 stays in its
    // slot and the pointer remains good.
    load(R"({"routing":{"static_routes":{"u0 192.0.2.0/24 1 v1":{}}}})");
    strcpy(err_.text, "check: ");
    // The end pointer must stand on the terminator, here 7 characters in, for the refusal to
    // follow "check: ".
    err_.end = err_.text + strlen(err_.text);
    EXPECT_EQ(reset(v1), -1);
    EXPECT_STREQ(err_.text, "check: VRF 'v1' is used in static routing");
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));
}

TEST_F(VrfGuardTest, UnusedVrfIsReset) {
    ZEXconfig_vrf_t *blue = add("blue");
    // Puts an allocated element into the import list, so that the null pointer expected after the
    // reset shows it was removed.
    ASSERT_GE(ZEXconfig_vrf_routing_targets_create(&blue->import_targets, "65000:1", candidate(), &err_), 0);
    blue->bgp_rib_max_size = 9;
    ASSERT_EQ(reset(blue), 0);
    EXPECT_STREQ(err_.text, "");
    EXPECT_EQ(blue->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_STREQ(blue->name, "");
    EXPECT_EQ(blue->bgp_rib_max_size, 0u);
    EXPECT_EQ(blue->import_targets.element[0], nullptr);
    // The slot goes back to the list for reuse, so its link to the list has to survive the reset.
    EXPECT_EQ(blue->hdr.parent, &candidate()->vrfs);
}

TEST_F(VrfGuardTest, FirstUserInOrderIsReported) {
    load(R"({"vrfs":{"blue":{}},"interfaces":{"loopbacks":{"loopback 2":{"vrf-instance":"blue"}}}})");
    ZEXconfig_vrf_t *blue = loaded("blue");
    ASSERT_NE(blue, nullptr);
    // A GRE tunnel of the VRF: the tunnels' own scan finds it by its name.
    load(R"({"tunnels":{"gres":{"gre 4":{"vrf-instance":"blue"}}}})");
    // Both the loopback and the tunnel name blue now. The interface is reported and the guard
    // stops there, so the message holds one user.
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "VRF 'blue' is used in interface loopback 2");
    EXPECT_NE(blue->hdr.obj_flags & ZEXobject_flag_active, 0);  // left as it was
    EXPECT_STREQ(blue->name, "blue");

    // Loading an empty name overwrites the loopback's attribute and leaves the tunnel as the
    // remaining user.
    load(R"({"interfaces":{"loopbacks":{"loopback 2":{"vrf-instance":""}}}})");
    EXPECT_EQ(reset(blue), -1);
    // err_ is not rewound between the two resets, so the exact compare also shows that the tunnel
    // message replaces the loopback one.
    EXPECT_STREQ(err_.text, "VRF 'blue' is used in tunnel gre 4");
}

TEST_F(VrfGuardTest, MessagesOfTheUserKinds) {
    ZEXconfig_vrf_t *blue = add("blue");
    load(R"({"syslog":{"hosts":{"log.example":{"host-ip":"192.0.2.7","vrf-instance":"blue"}}}})");
    EXPECT_EQ(reset(blue), -1);
    // The host is reported by its key, not by its address, and the message ends with a space after
    // the quote.
    EXPECT_STREQ(err_.text, "VRF 'blue' is used in syslog, remote hostname is 'log.example' ");
}

TEST_F(VrfGuardTest, AppendingStepsMoveTheEndPointer) {
    ZEXconfig_vrf_t *blue = add("blue");
    strcpy(err_.text, "prefix: ");
    err_.end = err_.text + strlen(err_.text);
    load(R"({"remote-connect":{"ssh-client":{"sources":{"blue":{}}}}})");
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "prefix: VRF 'blue' is used in ip ssh client source-ip vrf blue");
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));

    // Empties the source list so that the port loaded next is the one user left.
    ZEXconfig_remote_connect_ssh_client_sources_default(&candidate()->remote_connect.ssh_client.sources, candidate(), &err_, 0);
    load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/3":{"vrf-instance":"blue"}}}})");
    // Moving the end back to the start makes the next message overwrite the old one instead of
    // following it.
    err_.end = err_.text;
    EXPECT_EQ(reset(blue), -1);
    EXPECT_STREQ(err_.text, "VRF 'blue' is used in interface gigabitethernet 1/0/3");
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));
}

TEST_F(VrfGuardTest, BadArguments) {
    ZEXconfig_vrf_t *blue = add("blue");
    // The call accepts an object of another type, so the refusal has to come at run time.
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs, candidate(), &err_, 0), -1);  // not a VRF
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(blue, nullptr, &err_, 0), -1);
}

TEST_F(VrfGuardTest, ListResetStopsAtTheFirstRefusal) {
    ZEXconfig_vrf_t *a = add("a");
    ZEXconfig_vrf_t *b = add("b");
    ZEXconfig_vrf_t *c = add("c");
    load(R"({"interfaces":{"loopbacks":{"loopback 1":{"vrf-instance":"b"}}}})");
    // Slots are reset in order: a is already gone when b refuses, and it is not restored. c is
    // never reached.
    EXPECT_EQ(ZEXconfig_vrfs_default(&candidate()->vrfs, candidate(), &err_, 0), -1);
    EXPECT_EQ(a->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_NE(b->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_NE(c->hdr.obj_flags & ZEXobject_flag_active, 0);
    load(R"({"interfaces":{"loopbacks":{"loopback 1":{"vrf-instance":""}}}})");
    // The second pass meets a, which is already reset, and still succeeds.
    EXPECT_EQ(ZEXconfig_vrfs_default(&candidate()->vrfs, candidate(), &err_, 0), 0);
    EXPECT_EQ(c->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_EQ(ZEXconfig_vrfs_default(a, candidate(), &err_, 0), -1);  // not the list
}

}  // namespace
