// Loading (without and with the load's indexes) and validating a configuration of 500 network groups, one of them
// with 1024 prefixes on each cluster unit, beside a raw cJSON_Parse of the
// same text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <cjson/cJSON.h>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace {

// Times one generated object-group text on its way through the configuration library: the bare
// cJSON parse, two ways of loading it into the candidate root, and the check of the loaded result.
// The cases share one process-wide configuration block and one text, both built on first use and
// kept until exit. Loads write into the shared candidate, so reset() has to run before each of
// them. A call that fails aborts the run, so a printed time always belongs to work that succeeded.
ZEXconfigs *block() {
    static ZEXconfigs *cfgs = [] {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(0, 0);
        auto *b = static_cast<ZEXconfigs *>(calloc(1, sizeof(ZEXconfigs)));
        if (!b || ZEXconfigs_init(b) != 0 || ZEXconfig_callbacks_init() != 0) abort();
        return b;
    }();
    return cfgs;
}

const std::string &text() {
    static const std::string t = [] {
        std::string s = R"({"object-group":{"networks":{"big":{"prefixes":{)";
        char buf[64];
        for (int u = 1; u <= 4; ++u)
            for (int i = 0; i < 1024; ++i) {
                snprintf(buf, sizeof buf, "%s\"u%d 10.%d.%d.0/24\":{}", (u == 1 && i == 0) ? "" : ",", u, i / 256, i % 256);
                s += buf;
            }
        s += "}}";
        for (int g = 1; g < 500; ++g) {
            snprintf(buf, sizeof buf, R"(,"g%03d":{"prefixes":{"u0 172.%d.%d.0/24":{}}})", g, 16 + g / 256, g % 256);
            s += buf;
        }
        return s + "}}}";
    }();
    return t;
}

void reset() {
    ZEXconfig_root_t *c = &block()->candidate;
    ZEXobject_clear(c);
    ZEXconfig_init_root(c);
    ZEXobject_config_copy(c, &block()->default_root, &block()->default_root, 0);
}

// Works in two steps, text to cJSON tree and tree to candidate. The tree is freed in here, so its
// release counts towards the time of a load.
void load() {
    cJSON *j = cJSON_Parse(text().c_str());
    if (!j || ZEXobject_json_parse(&block()->candidate, j, &block()->candidate) != 0) abort();
    cJSON_Delete(j);
}

// The text as a load reads it: one parse with the load's indexes kept.
void load_whole() {
    if (ZEXconfig_parse(text().c_str(), block(), ZEXCONFIG_CANDIDATE) != 0) abort();
}

void BM_RawParse(benchmark::State &state) {
    for (auto _ : state) {
        cJSON *j = cJSON_Parse(text().c_str());
        benchmark::DoNotOptimize(j);
        cJSON_Delete(j);
    }
}
// Each load starts from the default root again, outside the timing.
void timed_loads(benchmark::State &state, void (*load_fn)()) {
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        load_fn();
    }
}
void BM_LoadLargeGroups(benchmark::State &state) { timed_loads(state, load); }
void BM_ParseLargeGroups(benchmark::State &state) { timed_loads(state, load_whole); }
void BM_ValidateLargeGroups(benchmark::State &state) {
    reset();
    load();
    ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
    for (auto _ : state) {
        ZEXobject_error_description err{};
        ZEXobject_error_description_clear(&err);
        // The candidate is loaded once and checked again in each pass with the same nat_ctx, while
        // the error description starts empty every time.
        if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) abort();
    }
    ZEXobject_error_ctx_free(nat_ctx);
}

BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLargeGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateLargeGroups)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
