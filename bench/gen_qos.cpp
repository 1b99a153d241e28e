/*
 * Builds the QoS object in order of dependency: class maps and policy maps first, then the classes
 * that join them by name.
 */
#include "gen_qos.hpp"

#include <algorithm>
#include <cstdio>

namespace zex::bench {

std::string generate_qos(int k) {
    // Scale 1 gives 128 maps; a k outside 1 to 8 is clamped.
    const int maps = 1024 * std::clamp(k, 1, 8) / 8;
    std::string out = R"({"trust":"cos-dscp","dscp-maps":{"dscp-map 46":{"queue":7}},"cos-maps":{"cos-map 5":{"queue":8}},)";
    out.reserve(static_cast<size_t>(maps) * 400);
    char buf[192];
    out += R"("class-maps":{)";
    for (int m = 0; m < maps; ++m) {
        // The second value wraps within the 64 DSCPs: cm60 matches 60 and 4.
        snprintf(buf, sizeof buf, R"(%s"cm%d":{"dscps":{"dscp %d":{},"dscp %d":{}}%s})", m ? "," : "", m, m % 64, (m + 8) % 64,
                 m % 4 ? "" : R"(,"set":{"queue":2})");
        out += buf;
    }
    out += R"(},"policy-maps":{)";
    for (int p = 0; p < maps; ++p) {
        snprintf(buf, sizeof buf, R"(%s"pm%d":{"shape-average":{"bandwidth":%d}})", p ? "," : "", p, 10000 + p);
        out += buf;
    }
    out += R"(},"classes":{)";
    for (int p = 0; p < maps; ++p)
        for (int c = 0; c < 2; ++c) {
            // True for the second class of every fourth policy map, so pm3 hands on to pm4. The
            // bound keeps the last map from naming one that does not exist, and pointing only
            // forwards rules out loops.
            const bool nested = (2 * p + c) % 8 == 7 && p + 1 < maps;
            char policy[48] = "";
            if (nested) snprintf(policy, sizeof policy, R"(,"service-policy":"pm%d")", p + 1);
            snprintf(buf, sizeof buf, R"(%s"pm%d cm%d":{"average":{"bandwidth":%d}%s})", p || c ? "," : "", p, (2 * p + c) % maps, 1000 + c,
                     policy);
            out += buf;
        }
    out += "}}";
    return out;
}

}  // namespace zex::bench
