// The QoS node of interfaces: its enumerations, checks, bandwidth bounds,
// queues, shaper and rate limit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.hpp"

namespace {

using zex::test::captured;
using zex::test::desc_of;
using zex::test::QosTest;

// Checks the QoS node that interfaces carry, from its initial state through enabling, bandwidth
// bounds and burst rules to the listing of changed queues. Nodes are fetched by interface name
// with iface_qos(); set() then tests a single attribute and check_iface() the whole node. The
// bounds depend on other records as well, since a subinterface is held to the shaper of its port.
// Loading a file does not enforce these bounds, so tests can load excessive values and have the
// node check refuse them.
TEST_F(QosTest, AFreshNodeIsOffAndPasses) {
    ZEXconfig_interfaces_qos_t *q = iface_qos("gigabitethernet 1/0/1");
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(ZEXconfig_interfaces_qos_mode_stringize(q->mode), "disable");
    EXPECT_EQ(q->enable, 0);
    EXPECT_EQ(q->dynamic_policy_direction, 3u);
    EXPECT_EQ(check_iface("gigabitethernet 1/0/1"), 0);
    q->enable = 1;
    EXPECT_EQ(check_iface("gigabitethernet 1/0/1"), 0) << text();
    uint32_t v = 0;
    // An unknown word is not reported by the return value, which stays 0. It shows in v instead: 3
    // is a number that stringize has no name for.
    EXPECT_EQ(ZEXconfig_interfaces_qos_mode_parse("fast", &v), 0);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(ZEXconfig_interfaces_qos_mode_stringize(3), nullptr);
    EXPECT_EQ(ZEXconfig_interfaces_qos_dynamic_policy_direction_parse("sideways", &v), 0);
    EXPECT_EQ(v, 4u);
}

TEST_F(QosTest, EnablingNeedsNoDynamicPolicyAndABridgeWithAnAddress) {
    given(R"({"bridges": {"bridge 4": {"enable": true}}})");
    ZEXconfig_interfaces_qos_t *b = iface_qos("bridge 4");
    ASSERT_NE(b, nullptr);
    // The bridge is enabled but has no address, which is enough to refuse. The error also carries
    // the units concerned, so a caller can name them.
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check 'qos': interface bridge 4 must be assigned an IP address");
    EXPECT_NE(err.units, 0u) << "the units lacking an address are attached";
    ZEXconfig_interfaces_qos_t *p = iface_qos("gigabitethernet 1/0/1");
    // Any direction other than the initial 3 counts as a dynamic policy here, 0 included.
    p->dynamic_policy_direction = 0;
    EXPECT_EQ(set(p, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check 'qos': can not be enabled while dynamic policy is specified");
}

TEST_F(QosTest, TheBandwidthBoundsOfInterfaceKinds) {
    given(R"({"tunnels": {"gres": {"gre 1": {"enable": true}, "gre 2": {"enable": true, "qos": {"shape": {"bandwidth": 5000}}}}},
              "interfaces": {"ports": {"gigabitethernet 1/0/5": {"qos": {"shape": {"bandwidth": 50000}}}},
                             "subs": {"gigabitethernet 1/0/5.10": {"qos": {"shape": {"bandwidth": 90000}}}}}})");
    // Each row pairs an interface with its upper bound in kbps. Without a shaper the bound is
    // 1000000, and with one it is the shaper's rate. The subinterface asks for 90000 but gets the
    // 50000 of its port.
    struct Row {
        const char *iface;
        uint32_t max;
    } rows[] = {{"gre 1", 1000000}, {"gre 2", 5000}, {"gigabitethernet 1/0/5", 50000}, {"gigabitethernet 1/0/5.10", 50000},
                {"gigabitethernet 1/0/6", 1000000}};
    for (const Row &r : rows) {
        const ZEXconfig_iface_desc_t d = desc_of(r.iface);
        // Set to zero for each row so that a bound left over from the previous interface cannot
        // pass.
        uint32_t max = 0;
        ASSERT_EQ(ZEXconfig_qos_get_interface_max_bandwidth(root(), &d, &max), 0) << r.iface;
        EXPECT_EQ(max, r.max) << r.iface;
    }
    const ZEXconfig_iface_desc_t gig = desc_of("gigabitethernet 1/0/1"), gre = desc_of("gre 1"), lo = desc_of("loopback 1");
    EXPECT_EQ(ZEXconfig_qos_get_interface_min_bandwidth(&gig), 1);
    // A tunnel yields -1, so the result must be tested before it is used as a bandwidth.
    EXPECT_EQ(ZEXconfig_qos_get_interface_min_bandwidth(&gre), -1);
    uint32_t max = 0;
    // Loopbacks have no maximum at all: the call fails and names the interface in the log.
    EXPECT_EQ(ZEXconfig_qos_get_interface_max_bandwidth(root(), &lo, &max), -1);
    EXPECT_NE(captured().find("unsupported interface 'loopback 1'"), std::string::npos);
}

TEST_F(QosTest, QueryingTheNodeOfAnInterface) {
    given(R"({"tunnels": {"gres": {"gre 1": {}}, "pppoes": {"pppoe 1": {"interface": "gigabitethernet 1/0/2"}}}})");
    // Three outcomes: the PPPoE tunnel exists but yields no node, "gre 1" yields one, and "gre 9"
    // is not configured.
    const ZEXconfig_iface_desc_t pppoe = desc_of("pppoe 1"), gre = desc_of("gre 1"), none = desc_of("gre 9");
    EXPECT_EQ(ZEXconfig_interfaces_qos_get_by_desc(root(), &pppoe), nullptr);
    EXPECT_NE(ZEXconfig_interfaces_qos_get_by_desc(root(), &gre), nullptr);
    EXPECT_EQ(ZEXconfig_interfaces_qos_get_by_desc(root(), &none), nullptr);
    // Filled beforehand so that the empty result proves the function wrote to the buffer.
    char vrf[32] = "x";
    EXPECT_EQ(ZEXconfig_interfaces_qos_get_vrf_instance(root(), ZEXconfig_interfaces_qos_get_by_desc(root(), &gre), vrf, sizeof vrf), 0);
    EXPECT_STREQ(vrf, "");
    const ZEXconfig_interfaces_modem_t &m = candidate()->interfaces.modem_list.element[0];
    EXPECT_EQ(ZEXconfig_interfaces_qos_get_vrf_instance(root(), m.qos, vrf, sizeof vrf), -1);
}

TEST_F(QosTest, QueuesShaperAndRateLimitKeepTheirBoundsAndBursts) {
    given(R"({"interfaces": {"ports": {"gigabitethernet 1/0/5": {"qos": {"enable": true, "shape": {"bandwidth": 50000},
                                                                         "queues": {"queue 3": {"bandwidth": 60000}}}}},
                             "subs": {"gigabitethernet 1/0/5.10": {"qos": {"enable": true, "shape": {"bandwidth": 60000}}}}},
              "tunnels": {"gres": {"gre 1": {"enable": true, "qos": {"enable": true, "rate_limit": {"bandwidth": 1000000}}}}}})");
    // The shaper of the port is within its own bound, but queue 3 wants 60000 out of the 50000 it
    // lets through.
    EXPECT_EQ(check_iface("gigabitethernet 1/0/5"), -1);
    EXPECT_STREQ(text(), "check 'queue': bandwidth value 60000kbps is incorrect, the maximum bandwidth for an interface "
                         "'gigabitethernet 1/0/5' is 50000kbps");
    // Here the shaper itself is refused, because a subinterface may not exceed the 50000 of the
    // port beneath it.
    EXPECT_EQ(check_iface("gigabitethernet 1/0/5.10"), -1);
    EXPECT_STREQ(text(), "check 'shape': bandwidth value 60000kbps is incorrect, the maximum bandwidth for an interface "
                         "'gigabitethernet 1/0/5.10' is 50000kbps");
    EXPECT_EQ(check_iface("gre 1"), 0) << text();
    // One above the bound; exactly 1000000 has just passed, so the limit is inclusive.
    iface_qos("gre 1")->rate_limit.bandwidth = 1000001;
    EXPECT_EQ(check_iface("gre 1"), -1);
    EXPECT_STREQ(text(), "check 'rate-limit': bandwidth value 1000001kbps is incorrect, the maximum bandwidth for an interface 'gre 1' is "
                         "1000000kbps");
    iface_qos("gre 1")->rate_limit.bandwidth = 0;
    EXPECT_EQ(check_iface("gre 1"), -1);
    EXPECT_STREQ(text(), "") << "a bandwidth of 0 is a programming error";
}

TEST_F(QosTest, BurstsAreMultiplesOfFourAndTheRateLimitWarnsBelowItsRecommendation) {
    ZEXconfig_interfaces_qos_t *q = iface_qos("gigabitethernet 1/0/1");
    // 130 is 32 * 4 + 2, so it is not a whole number of 4 Kbyte steps.
    EXPECT_EQ(set(&q->queues.element[0], "burst", "130"), -1);
    EXPECT_STREQ(text(), "burst must be a multiple of 4 Kbytes");
    q->queues.element[0].burst = 130;
    // Marks the queue as in use, so that its missing bandwidth, not its absence, explains why the
    // stored 130 goes unchallenged.
    q->queues.element[0].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_check_interfaces_qos_queues(root(), &q->queues, &err), 0) << "no bandwidth: the burst is not looked at";
    q->rate_limit.bandwidth = 10000;
    // Switches on the log output the warning needs; without it the comparison of the captured text
    // could not work.
    SYSLOG_flag_set(SYSLOG_MODULE_SYS, 0, 1);
    ZEXlog_capture_clear();
    // A small burst only warns, so the call still returns 0. Both 936 and 940 are multiples of 4,
    // which keeps the other rule out of the way, and 940 meets the recommendation exactly.
    EXPECT_EQ(set(&q->rate_limit, "burst", "936"), 0);
    EXPECT_EQ(captured(), "%SYS-W-EVENT: WARNING!!! value of burst is smaller than recommended ('940' > '936')\n");
    ZEXlog_capture_clear();
    EXPECT_EQ(set(&q->rate_limit, "burst", "940"), 0);
    EXPECT_EQ(captured(), "");
}

TEST_F(QosTest, TheQueueNamesListsTheChangedQueues) {
    ZEXconfig_interfaces_qos_t *q = iface_qos("gigabitethernet 1/0/1");
    // With all queues active, being in use cannot be what puts a number in the list; only changed
    // values can.
    for (auto &e : q->queues.element) e.hdr.obj_flags |= ZEXobject_flag_active;
    // Starts without a buffer: the function allocates one and the caller releases it with free().
    // The text is read by its length in used.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_interfaces_qos_queues_names_get(root(), &q->queues, nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(used, 0u);
    q->queues.element[2].burst = 256;
    q->queues.element[4].bandwidth = 1000;
    // Queue 6 differs in its limit alone and is missing from the expected list, so a changed limit
    // does not count here, unlike a burst or a bandwidth.
    q->queues.element[5].limit = 100;
    ASSERT_EQ(ZEXconfig_interfaces_qos_queues_names_get(root(), &q->queues, nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "3 5 ");
    free(buf);
    EXPECT_EQ(ZEXconfig_interfaces_qos_queues_search(&q->queues, "queue 9", root(), &err), -1);
    EXPECT_EQ(ZEXconfig_interfaces_qos_queues_create(&q->queues, "queue 0", root(), &err), -1);
    // Names run from "queue 1" to "queue 8" and map to slots 0 to 7; 0 and 9 are refused.
    EXPECT_EQ(ZEXconfig_interfaces_qos_queues_alloc(&q->queues, "queue 8", root(), &err), 7);
    ASSERT_EQ(ZEXconfig_interfaces_qos_queue_default(&q->queues.element[4], root(), &err, 2), 0);
    EXPECT_EQ(q->queues.element[4].bandwidth, ZEXCONFIG_QOS_UNSET);
    // The reset clears configured values but has to keep the slot, which ties the record to queue
    // 5.
    EXPECT_EQ(q->queues.element[4].slot, 4u);
    EXPECT_EQ(q->queues.element[4].limit, 250u);
}

}  // namespace
