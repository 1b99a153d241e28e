// Loading and validating a firewall of 1,000 and of 10,000 zone-pair rules
// (the list's capacity), beside the raw cJSON parse of the same text in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <cjson/cJSON.h>

#include "bench/bench_block.hpp"
#include "bench/generator.hpp"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/security_firewall.h"

namespace {

using zex::bench::block;

const std::string &text_of(int n) {
    static std::string texts[2];
    std::string &t = texts[n > 1000];
    if (t.empty()) t = zex::bench::generate_firewall(n);
    return t;
}

// Loads the firewall of n rules into the candidate; the number of live rules.
int load(int n) {
    ZEXconfig_copy_default_to_candidate(block());
    if (ZEXconfig_parse(text_of(n).c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) abort();
    const ZEXconfig_security_zone_pair_rules_t &l = block()->candidate.security.zone_pair_rules;
    int live = 0;
    while (live < ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT && ZEXobject_in_use(l.element[live])) ++live;
    if (live != n) abort();
    return live;
}

void BM_RawParse(benchmark::State &st) {
    const std::string &t = text_of(static_cast<int>(st.range(0)));
    for (auto _ : st) cJSON_Delete(cJSON_Parse(t.c_str()));
}
void BM_Load(benchmark::State &st) {
    const int n = static_cast<int>(st.range(0));
    text_of(n);
    for (auto _ : st) {
        st.PauseTiming();
        ZEXconfig_copy_default_to_candidate(block());
        st.ResumeTiming();
        if (ZEXconfig_parse(text_of(n).c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) st.SkipWithError("load");
    }
}
// The security area alone, and the whole validation of the same root.
void BM_CheckSecurity(benchmark::State &st) {
    st.counters["rules"] = load(static_cast<int>(st.range(0)));
    ZEXobject_error_description err{};
    // The last rule broken: the check must walk every rule to find it.
    ZEXconfig_security_zone_pair_rule_t *last = block()->candidate.security.zone_pair_rules.element[st.range(0) - 1];
    last->action = 7;
    if (ZEXconfig_check_security(block(), &block()->candidate.security, &err) == 0) st.SkipWithError("broken rule passed");
    last->action = 0;
    for (auto _ : st)
        if (ZEXconfig_check_security(block(), &block()->candidate.security, &err) != 0) st.SkipWithError(err.text);
}
void BM_CheckConfigs(benchmark::State &st) {
    st.counters["rules"] = load(static_cast<int>(st.range(0)));
    ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    for (auto _ : st)
        if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) st.SkipWithError(err.text);
    ZEXobject_error_ctx_free(nat_ctx);
}

BENCHMARK(BM_RawParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSecurity)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckConfigs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
