// Validating BGP neighbours prepared along their peer-group chains: 100
// neighbours in 5 groups beside 1,000 in 50, with the raw cJSON parse of the
// same texts in the same run. The groups form chains of five (each names
// the one before it), the first of every chain sets the remote AS, an
// update source and an enabled address family that the neighbours inherit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <cjson/cJSON.h>

#include "bench/bench_block.hpp"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_bgp.h"

namespace {

using zex::bench::block;

std::string config_json(int neighbors, int groups) {
    std::string s;
    s += R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},)";
    s += R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}}}},)";
    s += R"("routing":{"pls":{"PL":{}},"route_maps":{"RM":{}},"bgps":{"bgp 65000":{"enable":true,)";
    s += R"("router-id":{"type":2,"value":"1.1.1.1"},"groups":{)";
    char buf[512];
    for (int g = 0; g < groups; ++g) {
        if (g % 5 == 0)
            snprintf(buf, sizeof buf,
                     R"(%s"G%d":{"as":%d,"update-source":{"type":3,"value":"gigabitethernet 1/0/1"},)"
                     R"("afs":{"ipv4-unicast":{"enable":true,"in-pl":"PL","out-route-map":"RM"}}})",
                     g ? "," : "", g, 64000 + g);
        else
            snprintf(buf, sizeof buf, R"(,"G%d":{"group-name":"G%d","keepalive":%d,"holdtime":%d})", g, g - 1, 10 + g % 5, 90);
        s += buf;
    }
    s += R"(},"neighbors":{)";
    for (int n = 0; n < neighbors; ++n) {
        snprintf(buf, sizeof buf, R"(%s"10.0.%d.%d":{"enable":true,"group-name":"G%d"})", n ? "," : "", n / 250, n % 250 + 1,
                 n % groups);
        s += buf;
    }
    return s + "}}}}}";
}

const std::string &text_of(int neighbors) {
    static std::string small, large;
    std::string &t = neighbors > 100 ? large : small;
    if (t.empty()) t = config_json(neighbors, neighbors / 20);
    return t;
}

void BM_RawParse(benchmark::State &st) {
    const std::string &t = text_of(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        cJSON *j = cJSON_Parse(t.c_str());
        benchmark::DoNotOptimize(j);
        cJSON_Delete(j);
    }
}

// The BGP area of the validation of the loaded configuration.
void BM_ValidateBgp(benchmark::State &st) {
    const std::string &t = text_of(static_cast<int>(st.range(0)));
    ZEXconfig_root_t *c = &block()->candidate;
    ZEXconfig_copy_default_to_candidate(block());
    if (ZEXconfig_parse(t.c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) st.SkipWithError("load failed");
    ZEXobject_error_description err{};
    for (auto _ : st) {
        ZEXobject_error_description_clear(&err);
        if (ZEXconfig_check_routing_bgps(block(), c->routing.bgps, &err) != 0) st.SkipWithError(err.text);
    }
    st.counters["neighbors"] = static_cast<double>(st.range(0));
}

}  // namespace

BENCHMARK(BM_RawParse)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateBgp)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
