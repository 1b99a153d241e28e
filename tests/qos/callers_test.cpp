// What other areas ask of QoS, through its real services and records: the
// interface checks (ports, sub-interfaces), bridges, tunnels (the QoS node
// and the policy maps that NHRP group maps name, in tests/tunnels), IP
// interfaces' subscriber control, and the removal guards of access lists and of
// application and URL object groups.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/objects.h"
#include "zexconfig/switching.h"

namespace {

using zex::test::QosTest;

// A piece of JSON without its outer braces, so that a test can add further nodes behind it. Class
// voice asks for 20000 inside policy map P, which shapes to 10000, so whatever runs the QoS check
// on an output policy P must fail with the parent bandwidth message. Class maps voice and web also
// hold the references that the removal test needs.
constexpr const char *kPolicy = R"("qos": {"class-maps": {"voice": {"acls": {"voice-acl": {}}, "apps": {}}, "web": {"apps": {"web": {}}, "urls": {"blocked": {}}}},
                                         "policy-maps": {"P": {"shape-average": {"bandwidth": 10000}}},
                                         "classes": {"P voice": {"average": {"bandwidth": 20000}}}},
  "object-group": {"applications": {"web": {"apps": {"http": {}}}}, "urls": {"blocked": {"urls": {"example.com": {}}}}},
  "access-lists": {"voice-acl": {}},
  "access-list-entries": {"voice-acl 10": {"enable": true, "action": "permit",
                                          "match": {"protocol": "udp", "source-ip": "any", "destination-ip": "any"}}})";

TEST_F(QosTest, ThePortCheckRunsTheQosNodeCheck) {
    given(std::string("{") + kPolicy + R"(, "interfaces": {"ports": {"gigabitethernet 1/0/5": {"qos": {"enable": true,
        "policy-output": "P"}}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'service-policy P': bandwidth value is greater than parent bandwidth");
}

TEST_F(QosTest, ThePortSpeedCheckRunsTheRateLimitShaperAndQueueChecksAgain) {
    // The load takes the queue bandwidth of 2000000 as it is, although the port allows 1000000. It
    // comes to light only when a check of the port runs.
    given(R"({"interfaces": {"ports": {"gigabitethernet 1/0/5": {"qos": {"enable": true, "queues": {"queue 2": {"bandwidth": 2000000}}}}}}})");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/5");
    ZEXconfig_interfaces_port_t *p = candidate()->interfaces.ports.ports[ZEXconfig_interfaces_ports_search_port_by_desc(&candidate()->interfaces.ports, &d)];
    // Changing the speed has nothing to do with the queue, yet it is refused because of it. The
    // message names the interface maximum of 1000000kbps, not the 100M being set.
    EXPECT_EQ(set(p, "speed", "100M"), -1);
    EXPECT_STREQ(text(), "check 'queue': bandwidth value 2000000kbps is incorrect, the maximum bandwidth for an interface "
                         "'gigabitethernet 1/0/5' is 1000000kbps");
}

// The logical interfaces run the QoS node check of each element they check.
TEST_F(QosTest, TheSubInterfaceCheckRunsTheQosNodeCheck) {
    // The QoS node sits on the sub-interface and its parent port has none, so the message can come
    // only from the check of the sub-interface.
    given(std::string("{") + kPolicy + R"(, "interfaces": {"ports": {"gigabitethernet 1/0/5": {"port-mode": "routerport"}},
        "subs": {"gigabitethernet 1/0/5.10": {"qos": {"enable": true, "policy-output": "P"}}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'service-policy P': bandwidth value is greater than parent bandwidth");
    // The same policy within its shaper passes.
    ZEXconfig_qos_class_t *c = klass("P voice");
    ASSERT_NE(c, nullptr);
    // Written straight into the candidate: 5000 now lies below the 10000 of the policy map.
    // Nothing else changes, so the pass shows that the bandwidth was the sole reason for the
    // failure.
    c->average.bandwidth = 5000;
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(QosTest, TheBridgeCheckRunsTheInputPolicyOfADisabledNode) {
    // The bridge is enabled but its QoS node is not. A missing input policy must be found all the
    // same, so the check may not stop at the node's enable flag.
    given(R"({"bridges": {"bridge 4": {"enable": true, "qos": {"policy-input": "gone"}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'service-policy': policy map 'gone' does not exist");
}

TEST_F(QosTest, TheTunnelCheckRunsTheQosNodeCheck) {
    given(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"port-mode": "routerport"}}},
              "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"static-addrs": {"192.0.2.1/24": {"secondary": false}}},
                                           "gre 1": {"static-addrs": {"10.33.0.1/30": {"secondary": false}}}}},
              "tunnels": {"gres": {"gre 1": {"enable": true, "local-address": "192.0.2.1", "remote-address": "203.0.113.9",
                                             "qos": {"enable": true, "rate_limit": {"bandwidth": 1000004}}}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'rate-limit': bandwidth value 1000004kbps is incorrect, the maximum bandwidth for an interface 'gre 1' is "
                         "1000000kbps");
}

TEST_F(QosTest, SubscriberControlNeedsTheInterfacesPoliciesGone) {
    given(std::string("{") + kPolicy + R"(, "object-group": {"networks": {"subs": {"prefixes": {"10.0.0.0/8": {}}}}},
        "interfaces": {"ports": {"gigabitethernet 1/0/2": {"port-mode": "routerport", "qos": {"policy-input": "P"}}}},
        "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/2": {"static-addrs": {"198.51.100.1/24": {"secondary": false}}}}}})");
    ZEXconfig_root_t *r = candidate();
    // One descriptor names both the port and the IP interface. The object group is set on the IP
    // interface, while the policy that blocks it is bound on the port, so the check has to cross
    // from one to the other. The QoS node is not enabled here; the binding is enough.
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/2");
    ZEXconfig_ip_iface_t *ip = r->ip_interfaces.ifaces.element[ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d)];
    EXPECT_EQ(set(ip, "bras-object-group-name", "subs"), -1);
    EXPECT_STREQ(text(), "check service-subscriber-control gigabitethernet 1/0/2: disable service-policy input first");
}

// The list voice-acl is held by class map voice, and the groups web and blocked by class map web.
// The access list is tried with its reset itself, the groups with the question whether they may be
// removed.
TEST_F(QosTest, AccessListsAndObjectGroupsThatClassMapsMatchStay) {
    given(std::string("{") + kPolicy + "}");
    ZEXconfig_root_t *r = candidate();
    EXPECT_EQ(ZEXconfig_acl_default(&r->acls.element[ZEXconfig_acls_search(&r->acls, "voice-acl", r)], r, &err), -1);
    EXPECT_STREQ(text(), "ip access-list 'voice-acl' is bound to class-map 'voice'");
    clear();
    ZEXconfig_object_group_applications_t &apps = r->object_group.applications;
    // The answer for a group in use is 1, not the -1 that the access list reset gives. A caller
    // that tests only for negative results would take it for permission.
    EXPECT_EQ(ZEXconfig_object_group_application_check_allow_remove(r, &apps.element[ZEXconfig_object_group_applications_search(&apps, "web", r)], &err), 1);
    EXPECT_STREQ(text(), "object-group 'web' used in 'class-map web'");
    clear();
    ZEXconfig_object_group_urls_t &urls = r->object_group.urls;
    EXPECT_EQ(ZEXconfig_object_group_url_check_allow_remove(r, &urls.element[ZEXconfig_object_group_urls_search(&urls, "blocked", r)], &err), 1);
    EXPECT_STREQ(text(), "object-group 'blocked' used in class-map web");
}

}  // namespace
