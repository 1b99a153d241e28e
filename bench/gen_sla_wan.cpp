/*
 * Writes the SLA tests and responders, then runs one loop over both WAN trees, leaving the
 * outbounds out of the IPv6 one. The result has no outer braces. List sizes are limited by the
 * capacities of the configuration lists.
 */
#include "gen_sla_wan.hpp"

#include <algorithm>
#include <cstdio>

#include "zexconfig/sla_wan.h"

namespace zex::bench {

namespace {

std::string text(const char *f, int a, int b = 0, int c = 0) {
    char buf[256];
    snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

}  // namespace

std::string gen_sla_wan(const Sizes &s) {
    // Derives the scale from the VRF count, with 1 as the minimum: 24 VRFs give k = 8 and so
    // 10,000 tests.
    const int k = std::max(1, s.vrfs / 3);
    const int tests = std::min(ZEXCONFIG_SLA_TESTS_CNT, 1250 * k);
    std::string out = R"("sla":{"enable":true,"responders":{"1":{})";
    // One slot is held back for the responder "1" already written.
    for (int v = 0; v < std::min(s.vrfs, ZEXCONFIG_SLA_RESPONDERS_CNT - 1); ++v) out += text(R"(,"vrf%d":{"timeout":1000})", v + 1);
    out += R"(},"tests":{)";
    for (int t = 0; t < tests; ++t) {
        if (t) out += ',';
        out += t % 2 ? text(R"("%d":{"test-type":"udp-jitter","dst-port":5000,"src-port":%d,)", t + 1, 10000 + t)
                     : text(R"("%d":{"test-type":"icmp-echo",)", t + 1);
        // Moves to the next third octet after 250 tests: t = 300 gives 198.51.1.51.
        out += text(R"("dst-address":"198.51.%d.%d","enable":true,"schedule":{"now":true,"enable":true}})", t / 250 % 256,
                    1 + t % 250);
    }
    out += "}}";
    for (const char *tree : {"wan", "ipv6_wan"}) {
        const bool v6 = tree[0] == 'i';
        out += std::string(",\"") + tree + "\":{\"rules\":{";
        for (int r = 0; r < ZEXCONFIG_WAN_RULES_CNT; ++r) {
            if (r) out += ',';
            out += text(R"("rule %d":{"description":"rule %d","failover":true)", r + 1, r + 1);
            if (!v6) {
                out += R"(,"outbounds":{)";
                // The ports rotate with the rule: with 24 ports, rule 24 uses ports 24, 1, 2 and
                // 3. s.ports must be at least 1, being the divisor, and at least 4 for distinct
                // names within a rule.
                for (int o = 0; o < 4; ++o)
                    out += (o ? "," : "") + text(R"("gigabitethernet 1/0/%d":{"weight":%d})", (r + o) % std::min(s.ports, 24) + 1, o + 1);
                out += '}';
            }
            out += '}';
        }
        out += R"(},"target-lists":{)";
        for (int l = 0; l < ZEXCONFIG_WAN_TARGET_LISTS_CNT; ++l) {
            out += (l ? "," : "") + text(R"("list%d":{"targets":{)", l + 1);
            // Targets grow with the scale, from 2 per list to 16 at k = 8.
            for (int t = 0; t < 2 * k; ++t)
                out += (t ? "," : "") + (v6 ? text(R"("target %d":{"enable":true,"target":"2001:db8:%x::%x"})", t + 1, l + 1, t + 1)
                                            : text(R"("target %d":{"enable":true,"target":"203.0.%d.%d","mode":"extended"})", t + 1,
                                                   l, t + 1));
            out += "}}";
        }
        out += "}}";
    }
    return out;
}

}  // namespace zex::bench
