// Loading and validating many static routes, beside the raw cJSON parse of
// the same text in the same run: 1,100 and 11,000 routes (the table's
// capacity), unicast gateways over IPv4 and IPv6 with a few metrics.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <cjson/cJSON.h>

#include "bench/bench_block.hpp"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"

namespace {

using zex::bench::block;

std::string routes_json(int n) {
    std::string s = R"({"routing":{"static_routes":{)";
    char key[128];
    for (int i = 0; i < n; ++i) {
        if (i % 4 == 3)
            snprintf(key, sizeof key, R"("u0 2001:db8:%x:%x::/64 %d 1":{"nexthop":{"type":"unicast","nexthop":"2001:db8:ffff::%x"}})",
                     i / 65536, i % 65536, i % 3, 1 + i % 200);
        else
            snprintf(key, sizeof key, R"("u0 10.%d.%d.0/24 %d 1":{"nexthop":{"type":"unicast","nexthop":"192.0.2.%d"}})", i / 256 % 256,
                     i % 256, i % 3, 1 + i % 200);
        if (i) s += ",";
        s += key;
    }
    return s + "}}}";
}

// The generated text lists routes out of table order (metrics interleaved);
// the saved text of the same routes lists them in table order, as a file that
// the library wrote does.
const std::string &text_of(int n, bool saved = false) {
    static std::string texts[2][2];
    std::string &t = texts[n > 1100][saved];
    if (!t.empty()) return t;
    if (!saved) return t = routes_json(n);
    ZEXconfig_copy_default_to_candidate(block());
    if (ZEXconfig_parse(text_of(n).c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) abort();
    cJSON *j = cJSON_CreateObject();
    ZEXobject_json_fill_full(&block()->candidate, block(), nullptr, j, 0);
    cJSON *out = cJSON_CreateObject();
    cJSON_AddItemToObject(out, "routing", cJSON_DetachItemFromObject(j, "routing"));
    char *p = cJSON_PrintUnformatted(out);
    t = p;
    free(p);
    cJSON_Delete(out);
    cJSON_Delete(j);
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

// The library's load of the text: parse, then fill the candidate.
void BM_Load(benchmark::State &st) {
    const std::string &t = text_of(static_cast<int>(st.range(0)), st.range(1) != 0);
    for (auto _ : st) {
        st.PauseTiming();
        ZEXconfig_copy_default_to_candidate(block());
        st.ResumeTiming();
        if (ZEXconfig_parse(t.c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) st.SkipWithError("load failed");
    }
}

void BM_Validate(benchmark::State &st) {
    const std::string &t = text_of(static_cast<int>(st.range(0)));
    ZEXconfig_root_t *c = &block()->candidate;
    ZEXconfig_copy_default_to_candidate(block());
    if (ZEXconfig_parse(t.c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) st.SkipWithError("load failed");
    ZEXobject_error_description err{};
    for (auto _ : st) {
        ZEXobject_error_description_clear(&err);
        if (ZEXconfig_check_routing(block(), &c->routing, &err) != 0) st.SkipWithError(err.text);
    }
}

// The whole validation driver over the same candidate, every area.
void BM_ValidateAll(benchmark::State &st) {
    const std::string &t = text_of(static_cast<int>(st.range(0)));
    ZEXconfig_copy_default_to_candidate(block());
    if (ZEXconfig_parse(t.c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) st.SkipWithError("load failed");
    ZEXobject_error_ctx *nat = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    for (auto _ : st) {
        ZEXobject_error_description_clear(&err);
        if (ZEXconfig_check_configs(block(), nullptr, nat, &err) != 0) st.SkipWithError(err.text);
    }
    ZEXobject_error_ctx_free(nat);
}

}  // namespace

BENCHMARK(BM_RawParse)->Arg(1100)->Arg(11000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Args({1100, 0})->Args({11000, 0})->Args({1100, 1})->Args({11000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validate)->Arg(1100)->Arg(11000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateAll)->Arg(1100)->Arg(11000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
