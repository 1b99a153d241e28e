// LLDP: the device-wide node, LLDP-MED fast start and the network policies,
// the ports' lists of the policies they advertise, the policy delete guard
// and the port check with its refusals.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "node_json.hpp"
#include "network.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::BlockTest;
using zex::test::captured;

// Tests the LLDP node, its list of network policies and the lists in which ports name those
// policies. A port refers to a policy by name, not by pointer, so the tests follow that link from
// both ends: a port may only take a name that exists, and a policy cannot be deleted while a port
// names it. The helpers claim a slot and then fill in the name. Rules joining policies,
// applications and MED fast start run in the port check, which the whole-configuration validation
// reaches through the interfaces area.
constexpr const char *kPort1 = "gigabitethernet 1/0/1";
constexpr const char *kPort2 = "gigabitethernet 1/0/2";

class LldpTest : public BlockTest {
protected:
    // The base set-up comes first because it provides the candidate. Some tests call the base
    // version again halfway to get a fresh candidate; err is not cleared by that.
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_lldp_t &lldp() { return candidate()->lldp; }
    ZEXconfig_network_policies_t &policies() { return lldp().network_policies; }
    int load(const std::string &text) { return zex::test::load_text(candidate(), text); }
    std::string saved() { return zex::test::saved_node(cfgs(), candidate(), "lldp"); }
    // The name is first turned into an interface descriptor and then looked up in the candidate.
    // The cast is valid for port names only, since the lookup returns an untyped interface record.
    ZEXconfig_interfaces_port_t *port(const char *name) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        return static_cast<ZEXconfig_interfaces_port_t *>(ZEXconfig_get_iface_by_desc(candidate(), &d));
    }
    // The port keeps its list as raw storage inside its LLDP node, hence the cast; the check
    // functions take the same storage uncast. An unknown port gives null instead of a bad pointer.
    ZEXconfig_interfaces_port_lldp_policies_t *names(const char *port_name) {
        ZEXconfig_interfaces_port_t *p = port(port_name);
        return p ? reinterpret_cast<ZEXconfig_interfaces_port_lldp_policies_t *>(p->lldp.policies) : nullptr;
    }
    // The port check of the named port's list.
    int port_check(const char *port_name) {
        ZEXobject_error_description_clear(&err);
        // The port has to exist, because its list is reached through the pointer without a test
        // for null.
        ZEXconfig_interfaces_port_t *p = port(port_name);
        return ZEXconfig_interfaces_port_lldp_policies_check(p->lldp.policies, candidate(), p, &err);
    }
    // A policy in use in the candidate, named and with that application (-1: none).
    ZEXconfig_network_policy_t *policy(const char *name, uint32_t application) {
        // Create claims a slot and returns its index; the name is written in a separate step
        // below, and a later search relies on it.
        const int i = ZEXconfig_network_policies_create(&policies(), name, candidate(), &err);
        // An ASSERT macro returns without a value and cannot be used in a function returning a
        // pointer, so the failure is recorded and null is returned by hand.
        EXPECT_GE(i, 0) << err.text;
        if (i < 0) return nullptr;
        ZEXconfig_network_policy_t *p = &policies().element[i];
        EXPECT_EQ(ZEXconfig_network_policy_name_set(p, name), 0);
        p->application = application;
        return p;
    }
    // The named port advertises the policy of that name.
    int advertise(const char *port_name, const char *name) {
        ZEXconfig_interfaces_port_lldp_policies_t *l = names(port_name);
        // Create is where a missing policy or a full list is refused. The negative result is
        // passed on with its message in err, so a test can assert on the refusal itself.
        const int i = ZEXconfig_interfaces_port_lldp_policies_create(l, name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_interfaces_port_lldp_policy_name_set(&l->element[i], name), 0);
        }
        return i;
    }
    ZEXobject_error_description err{};
};

// The records in these lists begin with the common header, so one function can read the active
// flag of any of them. Slots are fixed array elements, and this flag alone tells a used one from a
// free one.
bool in_use(const void *e) { return static_cast<const ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active; }

TEST_F(LldpTest, FreshNodesHoldTheirInitialValues) {
    const ZEXconfig_lldp_t &l = lldp();
    EXPECT_EQ(l.hdr.type, ZEXconfig_type__lldp);
    EXPECT_EQ(l.hdr.parent, candidate());
    EXPECT_EQ(l.enable, 0);
    EXPECT_EQ(l.timer, 30u);
    EXPECT_EQ(l.hold_multiplier, 4u);
    // 0 means not valid: no management address is set at the start.
    EXPECT_EQ(network_ip_address_is_valid(&l.management_address), 0);
    EXPECT_STREQ(l.system_name, "");
    EXPECT_STREQ(l.system_description, "");
    EXPECT_EQ(l.med.hdr.type, ZEXconfig_type__lldp_med);
    EXPECT_EQ(l.med.hdr.parent, &l);
    EXPECT_EQ(l.med.fast_start_enabled, 0);
    EXPECT_EQ(l.med.fast_start_tx_interval, 1u);
    EXPECT_EQ(l.network_policies.hdr.type, ZEXconfig_type__network_policies);
    // The list itself is active from the start although none of its slots is.
    EXPECT_TRUE(in_use(&l.network_policies));
    for (const ZEXconfig_network_policy_t &p : l.network_policies.element) {
        EXPECT_FALSE(in_use(&p));
        EXPECT_EQ(p.hdr.parent, &l.network_policies);
        // The unset marker is distinct from 0 because 0 is a real choice: as an application it
        // means voice, as a priority best-effort.
        EXPECT_EQ(p.application, ZEXCONFIG_LLDP_UNSET);
        EXPECT_EQ(p.tagged, 0);
        EXPECT_EQ(p.vlan, 4095u);
        EXPECT_EQ(p.priority, ZEXCONFIG_LLDP_UNSET);
        EXPECT_EQ(p.dscp, ZEXCONFIG_LLDP_UNSET);
    }
    // Every port's list is there, empty, under the port's LLDP node.
    const ZEXconfig_interfaces_port_t *p = port(kPort1);
    ASSERT_NE(p, nullptr);
    const auto *l8 = reinterpret_cast<const ZEXconfig_interfaces_port_lldp_policies_t *>(p->lldp.policies);
    EXPECT_EQ(l8->hdr.type, ZEXconfig_type__interfaces_port_lldp_policies);
    // The parent is the LLDP node inside the port, not the port itself.
    EXPECT_EQ(l8->hdr.parent, &p->lldp);
    for (const auto &e : l8->element) {
        EXPECT_EQ(e.hdr.type, ZEXconfig_type__interfaces_port_lldp_policy);
        EXPECT_FALSE(in_use(&e));
    }
    // The two nested nodes are written even when empty, while attributes at their initial value
    // are left out.
    EXPECT_EQ(saved(), R"({"med":{},"network-policies":{}})");
    // A record without a place is a programming error.
    ZEXconfig_init_lldp(nullptr, candidate());
    EXPECT_NE(captured().find(":ZEXconfig_init_lldp:"), std::string::npos) << captured();
    EXPECT_NE(captured().find("PTR_IS_NULL: o"), std::string::npos) << captured();
}

TEST_F(LldpTest, NodeAndPoliciesLoadAndSave) {
    // Saved with the attributes in key order.
    const std::string text =
        R"({"enable":true,"hold-multiplier":3,"management-address":"192.0.2.1","system-description":"hall B",)"
        R"("system-name":"core-1","timer":10,"med":{"fast-start-enabled":true,"fast-start-tx-interval":3},)"
        R"("network-policies":{"phones":{"application":"voice","dscp":46,"priority":"voice","tagged":true,)"
        R"("vlan":100},"cameras":{"application":"video-signaling","priority":"network-control"}}})";
    // The same text serves as input and as expected output, so it has to be written exactly as the
    // saver orders it, with values at their default left out.
    ASSERT_EQ(load(R"({"lldp":)" + text + "}"), 0) << captured();
    EXPECT_EQ(saved(), text);
    const ZEXconfig_network_policy_t &p = policies().element[0];
    EXPECT_STREQ(p.name, "phones");
    // The word voice has a different number in each table: 0 as an application and 5 as a
    // priority.
    EXPECT_EQ(p.application, 0u);
    EXPECT_EQ(p.priority, 5u);
    EXPECT_EQ(p.vlan, 100u);
    EXPECT_EQ(policies().element[1].application, 7u);
    EXPECT_EQ(policies().element[1].priority, 7u);
    // The file gives this policy no dscp, so it keeps the unset marker and the saved text has no
    // such key.
    EXPECT_EQ(policies().element[1].dscp, ZEXCONFIG_LLDP_UNSET);

    // The names list holds the policies in slot order.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // The call allocates the buffer and the test frees it. Each name is followed by a space, the
    // last one included, and the string is built from the reported length instead of a terminator.
    ASSERT_EQ(ZEXconfig_network_policies_names_get(candidate(), &policies(), "", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "phones cameras ");
    free(buf);
}

TEST_F(LldpTest, EnumerationsReadTheirTablesOnly) {
    // Both enumerations share one test through function pointers. The position of a text in its
    // row is the number expected for it, so the order of the texts matters.
    const struct {
        int (*parse)(const char *, uint32_t *);
        const char *(*stringize)(uint32_t);
        const char *texts[8];
    } enums[] = {
        {ZEXconfig_network_policy_application_parse, ZEXconfig_network_policy_application_stringize,
         {"voice", "voice-signaling", "guest-voice", "guest-voice-signaling", "softphone-voice", "video-conferencing",
          "streaming-video", "video-signaling"}},
        {ZEXconfig_network_policy_priority_parse, ZEXconfig_network_policy_priority_stringize,
         {"best-effort", "background", "excellent-effort", "critical-applications", "video", "voice",
          "internetwork-control", "network-control"}},
    };
    for (const auto &e : enums) {
        for (uint32_t v = 0; v < 8; ++v) {
            // 99 is outside the range 0 to 7, so a parser that reported success without writing
            // would be noticed.
            uint32_t got = 99;
            EXPECT_EQ(e.parse(e.texts[v], &got), 0) << e.texts[v];
            EXPECT_EQ(got, v);
            EXPECT_STREQ(e.stringize(v), e.texts[v]);
        }
        // Starting from the valid value 3 shows that a failed parse replaces it with the unset
        // marker.
        uint32_t got = 3;
        EXPECT_EQ(e.parse("Voice", &got), -1);   // compared exactly
        EXPECT_EQ(got, ZEXCONFIG_LLDP_UNSET);
        // Numbers without a name give the word unknown rather than null, both for the unset marker
        // and for 8, the first number past the table.
        EXPECT_STREQ(e.stringize(ZEXCONFIG_LLDP_UNSET), "unknown");
        EXPECT_STREQ(e.stringize(8), "unknown");
    }
    // The loop above has logged refusals of its own, and the comparison below covers the whole
    // captured log.
    ZEXlog_capture_clear();
    uint32_t got = 0;
    ZEXconfig_network_policy_application_parse("fax", &got);
    ZEXconfig_network_policy_priority_stringize(8);
    EXPECT_EQ(captured(),
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_network_policy_application_parse> unknown search scope: 'fax'\n"
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_network_policy_priority_stringize> Unknown: 8\n");
    // A file with an unknown text does not load.
    EXPECT_NE(load(R"({"lldp":{"network-policies":{"phones":{"application":"fax"}}}})"), 0);
}

TEST_F(LldpTest, PolicyListSlotsNamesAndLimit) {
    // Create takes the first free slot whatever the name; the load searches first.
    EXPECT_EQ(ZEXconfig_network_policies_alloc(&policies(), "a", candidate(), &err), 0);
    ASSERT_NE(policy("Phones", 0), nullptr);
    // Alloc only reports the next free slot and does not claim it: it gave 0 before the policy was
    // made, and the create on the next line gets the same 1 that is reported here.
    EXPECT_EQ(ZEXconfig_network_policies_alloc(&policies(), "a", candidate(), &err), 1);
    // Create does not look for an existing policy of that name, so a second slot is handed out for
    // Phones. Avoiding duplicates is up to the caller, which has to search first.
    EXPECT_EQ(ZEXconfig_network_policies_create(&policies(), "Phones", candidate(), &err), 1);
    // The search returns the first match and compares the whole name exactly: neither another case
    // nor a shortened name finds it.
    EXPECT_EQ(ZEXconfig_network_policies_search(&policies(), "Phones", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_network_policies_search(&policies(), "phones", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_network_policies_search(&policies(), "Phone", candidate(), &err), -1);
    // Slots 0 and 1 are already taken, so the indices continue from 2 until all 64 are in use.
    for (int i = 2; i < ZEXCONFIG_LLDP_NETWORK_POLICIES_MAX; ++i)
        ASSERT_EQ(ZEXconfig_network_policies_create(&policies(), "p", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_network_policies_alloc(&policies(), "a", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_network_policies_create(&policies(), "p", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of network policies: 64, delete some first");

    // The name field holds 35 characters: a longer name does not load.
    BlockTest::SetUp();
    // On the fresh candidate a name of 35 characters loads into slot 0 and can be found. One more
    // character makes the load fail.
    const std::string n35(35, 'n');
    ASSERT_EQ(load(R"({"lldp":{"network-policies":{")" + n35 + R"(":{}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_network_policies_search(&policies(), n35.c_str(), candidate(), &err), 0);
    EXPECT_NE(load(R"({"lldp":{"network-policies":{")" + n35 + R"(x":{}}}})"), 0);
    // The refused name leaves nothing behind: slot 1 is still free, and asking it for a name gives
    // null.
    EXPECT_FALSE(in_use(&policies().element[1]));
    EXPECT_EQ(ZEXconfig_network_policy_name_get(&policies().element[1]), nullptr);
}

TEST_F(LldpTest, ManagementAddressMustBeAnIpv4AddressOfAnInterface) {
    // The one address in this configuration sits on a port in a VRF, so the accepted row below
    // shows that the lookup is not limited to the global table.
    ASSERT_EQ(load(std::string(R"({"vrfs":{"red":{}},"interfaces":{"ports":{")") + kPort2 +
                   R"(":{"port-mode":"routerport","vrf-instance":"red"}}},"ip-interfaces":{"ifaces":{")" + kPort2 +
                   R"(":{"static-addrs":{"198.51.100.1/24":{"secondary":false}}}}}})"),
              0)
        << captured();
    // An empty text stands for acceptance. The first row is well formed but IPv6, and gets the
    // same message as an invalid address; the second is valid but configured nowhere.
    const struct {
        const char *address;
        const char *text;
    } cases[] = {
        {"2001:db8::1", "check lldp 'management address': address is invalid"},
        {"192.0.2.1", "check lldp 'management address': address is not present in any of the interfaces"},
        {"198.51.100.1", ""},   // on a port of VRF "red"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        ZEXobject_error_description_clear(&err);
        const int rc = ZEXobject_ATTR_set_from_text(candidate(), &lldp(), "management-address", c.address, &err, nullptr);
        EXPECT_EQ(rc, c.text[0] ? -1 : 0);
        EXPECT_STREQ(err.text, c.text);
    }
    network_ip_address_t a;
    ASSERT_EQ(network_ip_parse_address("192.0.2.1", &a), 0);
    // This address is on no interface either, so getting the size message shows that the size is
    // tested before the lookup.
    EXPECT_EQ(ZEXconfig_check_lldp_management_address(candidate(), &lldp(), &a, 4, &err), -1);
    EXPECT_STREQ(err.text, "check lldp 'management address': address have wrong size");
    // A record that was only initialised holds no address and is refused as invalid, although its
    // size is now right.
    network_ip_address_init(&a);
    EXPECT_EQ(ZEXconfig_check_lldp_management_address(candidate(), &lldp(), &a, sizeof a, &err), -1);
    EXPECT_STREQ(err.text, "check lldp 'management address': address is invalid");
    // No value is nothing to check; a value without size, or a missing node, is a programming error.
    EXPECT_EQ(ZEXconfig_check_lldp_management_address(candidate(), &lldp(), nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_lldp_management_address(candidate(), &lldp(), &a, 0, &err), -1);
    EXPECT_EQ(ZEXconfig_check_lldp_management_address(candidate(), nullptr, &a, sizeof a, &err), -1);
}

TEST_F(LldpTest, PortNamesOnlyExistingPoliciesAndAtMostEight) {
    ZEXconfig_interfaces_port_lldp_policies_t *l = names(kPort1);
    ASSERT_NE(l, nullptr);
    // A policy that does not exist is refused before a slot is taken.
    EXPECT_EQ(advertise(kPort1, "phones"), -1);
    EXPECT_STREQ(err.text, "check lldp: specified network-policy 'phones' does not exist");
    // The refusal comes before a slot is claimed, so a failed attempt costs none of the port's
    // eight places.
    EXPECT_FALSE(in_use(&l->element[0]));
    ASSERT_NE(policy("phones", 0), nullptr);
    EXPECT_EQ(advertise(kPort1, "Phones"), -1);   // names are compared exactly
    EXPECT_EQ(ZEXconfig_interfaces_port_lldp_policies_alloc(l, "phones", candidate(), &err), 0);
    // Eight entries with the same name are accepted, since create takes the next free slot without
    // looking for duplicates. This fills the list with a single policy.
    for (int i = 0; i < ZEXCONFIG_LLDP_PORT_POLICIES_MAX; ++i) ASSERT_EQ(advertise(kPort1, "phones"), i) << err.text;
    // Among the eight equal names the search returns the first slot.
    EXPECT_EQ(ZEXconfig_interfaces_port_lldp_policies_search(l, "phones", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_interfaces_port_lldp_policies_alloc(l, "phones", candidate(), &err), -1);
    EXPECT_EQ(advertise(kPort1, "phones"), -1);
    EXPECT_STREQ(err.text, "Maximum number of interface LLDP policies: 8, delete some first");
    // Removing every name from the port always succeeds.
    EXPECT_EQ(ZEXconfig_interfaces_port_lldp_policies_default(l, candidate(), &err, 0), 0);
    for (const auto &e : l->element) EXPECT_FALSE(in_use(&e));
    // A device-wide policy is a different record type from a port's entry, so the entry's reset
    // refuses it.
    EXPECT_EQ(ZEXconfig_interfaces_port_lldp_policy_default(&policies().element[0], candidate(), &err, 0), -1);
}

TEST_F(LldpTest, PolicyNamedByAPortIsKept) {
    // The policies land in slots 0, 1 and 2 in this order, and the assertions below depend on it:
    // data is named by no port, the other two are.
    ASSERT_NE(policy("data", 1), nullptr);
    ASSERT_NE(policy("phones", 0), nullptr);
    ASSERT_NE(policy("cameras", 6), nullptr);
    ASSERT_EQ(advertise(kPort2, "cameras"), 0) << err.text;
    ASSERT_EQ(advertise(kPort2, "phones"), 1) << err.text;
    ASSERT_EQ(advertise(kPort1, "phones"), 0) << err.text;
    // Both ports name phones, and port 2 took it first, yet the message gives port 1: ports are
    // searched in their own order and the first user is reported.
    EXPECT_EQ(ZEXconfig_network_policy_default(&policies().element[1], candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "network-policy 'phones': are used on interface gigabitethernet 1/0/1");
    EXPECT_TRUE(in_use(&policies().element[1]));

    // The list's reset deletes in slot order up to the first refusal.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_network_policies_default(&policies(), candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "network-policy 'phones': are used on interface gigabitethernet 1/0/1");
    // The reset is not undone when it stops. Slot 0 was unused and is gone, slot 1 caused the
    // refusal, and slot 2 was not reached.
    EXPECT_FALSE(in_use(&policies().element[0]));
    EXPECT_TRUE(in_use(&policies().element[1]));
    EXPECT_TRUE(in_use(&policies().element[2]));

    // Once the ports drop it, the policy goes and its slot is free again.
    ASSERT_EQ(ZEXconfig_interfaces_port_lldp_policy_default(&names(kPort1)->element[0], candidate(), &err, 0), 0);
    // On port 2 cameras was added first, so phones is in slot 1 there and in slot 0 on port 1.
    ASSERT_EQ(ZEXconfig_interfaces_port_lldp_policy_default(&names(kPort2)->element[1], candidate(), &err, 0), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_network_policy_default(&policies().element[1], candidate(), &err, 0), 0) << err.text;
    EXPECT_FALSE(in_use(&policies().element[1]));
    EXPECT_EQ(ZEXconfig_network_policies_search(&policies(), "phones", candidate(), &err), -1);
    // Slot 0 is offered first because the interrupted reset above had already freed it; slot 1 has
    // now joined it.
    EXPECT_EQ(ZEXconfig_network_policies_alloc(&policies(), "x", candidate(), &err), 0);
    // A record of another type is refused without a message.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_network_policy_default(&lldp().med, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_network_policies_default(&lldp().med, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "");
}

TEST_F(LldpTest, PortCheckRefusals) {
    // A port that names nothing passes whatever the MED settings.
    EXPECT_EQ(port_check(kPort1), 0) << err.text;
    // voice and voice2 share an application, bare has none, and video differs from the rest; the
    // rows below combine them to reach one rule at a time.
    ZEXconfig_network_policy_t *voice = policy("voice", ZEXCONFIG_NETWORK_POLICY_VOICE);
    ZEXconfig_network_policy_t *voice2 = policy("voice2", ZEXCONFIG_NETWORK_POLICY_VOICE);
    ZEXconfig_network_policy_t *bare = policy("bare", ZEXCONFIG_LLDP_UNSET);
    ZEXconfig_network_policy_t *video = policy("video", ZEXCONFIG_NETWORK_POLICY_STREAMING_VIDEO);
    // The helper returns null when no slot could be claimed, and the rows below would then test
    // the wrong thing.
    ASSERT_TRUE(voice && voice2 && bare && video);
    // The message uses the short form of the port's name, unlike the delete guard, which spells it
    // out.
    const char *same_app = "check lldp: Can't use network policies with same application type on interface 'gi 1/0/1'";
    // The text is that of the first rule to fail. A name is compared with the others for a shared
    // application, then needs its own application set, then needs fast start. So voice followed by
    // bare without fast start stops at voice, before the missing application of bare is noticed.
    const struct {
        std::vector<const char *> names;
        bool fast_start;
        const char *text;
    } cases[] = {
        {{"voice"}, false, "check lldp: Enable 'lldp med fast-start' first"},
        {{"voice"}, true, ""},
        {{"voice", "video"}, true, ""},
        // The duplicate is reported before the fast-start rule.
        {{"voice", "video", "voice2"}, false, same_app},
        {{"bare", "voice"}, true, "check lldp: Set 'application' for network-policy bare first"},
        // A later policy without an application passes the comparison and is refused on its turn.
        {{"voice", "bare"}, true, "check lldp: Set 'application' for network-policy bare first"},
        {{"voice", "bare"}, false, "check lldp: Enable 'lldp med fast-start' first"},
    };
    for (const auto &c : cases) {
        // Some rows expect the same text or an empty one, so the trace adds the fast start setting
        // to tell them apart.
        SCOPED_TRACE(std::string(c.text) + (c.fast_start ? " (fast start)" : ""));
        // Empties the port's list, so the names of this row start again at slot 0 and are not
        // mixed with those of the previous row.
        ZEXconfig_interfaces_port_lldp_policies_default(names(kPort1), candidate(), &err, 0);
        for (const char *n : c.names) ASSERT_GE(advertise(kPort1, n), 0) << err.text;
        // Adding names does not depend on fast start, so it can be switched after them; only the
        // port check reads the setting.
        lldp().med.fast_start_enabled = c.fast_start;
        EXPECT_EQ(port_check(kPort1), c.text[0] ? -1 : 0);
        EXPECT_STREQ(err.text, c.text);
    }
    // A name whose policy has gone, however it got there, is refused, in either place of a pair.
    lldp().med.fast_start_enabled = 1;
    ZEXconfig_interfaces_port_lldp_policies_default(names(kPort1), candidate(), &err, 0);
    ASSERT_EQ(advertise(kPort1, "voice"), 0);
    ASSERT_EQ(advertise(kPort1, "video"), 1);
    // Writing the name into the slot avoids the existence test in create, which is how the list
    // comes to hold a name without a policy.
    snprintf(names(kPort1)->element[1].name, sizeof names(kPort1)->element[1].name, "gone");
    EXPECT_EQ(port_check(kPort1), -1);
    EXPECT_STREQ(err.text, "check lldp: specified network-policy 'gone' does not exist");
    // Both names are now without a policy, and the message moves to the one in slot 0 because the
    // list is walked from the front.
    snprintf(names(kPort1)->element[0].name, sizeof names(kPort1)->element[0].name, "lost");
    EXPECT_EQ(port_check(kPort1), -1);
    EXPECT_STREQ(err.text, "check lldp: specified network-policy 'lost' does not exist");
    EXPECT_EQ(ZEXconfig_interfaces_port_lldp_policies_check(nullptr, candidate(), port(kPort1), &err), -1);
}

// A stored file is validated as a whole: the ports' policies are checked by
// the interfaces area against the LLDP node, which loads first whatever the
// file's order; the LLDP area itself accepts.
TEST_F(LldpTest, StoredPoliciesAreCheckedByTheInterfacesArea) {
    // The port's entry is placed ahead of the policies it names, so loading in the order of the
    // text would find no phones policy and fail.
    const std::string file = std::string(R"({"interfaces":{"ports":{")") + kPort1 +
                             R"(":{"lldp":{"transmit":true,"policies":{"phones":{}}}}}},)"
                             R"("lldp":{"enable":true,"network-policies":{"phones":{"application":"voice"}}}})";
    ASSERT_EQ(load(file), 0) << captured();
    EXPECT_TRUE(in_use(&names(kPort1)->element[0]));
    // Fast start is still off here, yet the LLDP area accepts, so this call alone does not show
    // that the ports' lists are in order.
    EXPECT_EQ(ZEXconfig_check_lldp(cfgs(), &lldp(), &err), 0);
    ZEXobject_error_ctx *nat = zex::test::nat_context();
    // The same configuration is refused as a whole, since this check includes the interfaces area.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, nat, &err), -1);
    EXPECT_STREQ(err.text, "check lldp: Enable 'lldp med fast-start' first");
    lldp().med.fast_start_enabled = 1;
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    // A port cannot load a name that no policy has.
    BlockTest::SetUp();
    // Same port entry on a fresh candidate, this time with no policy in the file. The load has no
    // error record to fill, so the reason is looked for in the log.
    EXPECT_NE(load(std::string(R"({"interfaces":{"ports":{")") + kPort1 + R"(":{"lldp":{"policies":{"phones":{}}}}}}})"),
              0);
    EXPECT_NE(captured().find("check lldp: specified network-policy 'phones' does not exist"), std::string::npos)
        << captured();
    // Without a configuration set the area check gives -1, although it accepted the same kind of
    // node above.
    EXPECT_EQ(ZEXconfig_check_lldp(nullptr, &lldp(), &err), -1);
}

}  // namespace
