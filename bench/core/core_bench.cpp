// The configuration core's main road against the physical work it stands on:
// a root init beside a memset of a root, a whole-root copy beside a memcpy,
// need-to-apply beside a memcmp, and parsing a saved file beside a raw
// cJSON_Parse of the same text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <cjson/cJSON.h>

#include "bench/bench_block.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"

#ifndef ZEX_EXAMPLE_FILE
#define ZEX_EXAMPLE_FILE "examples/example.json"
#endif

namespace {

using zex::bench::block;

// The text that saving the candidate produces, as a load reads it.
const std::string &saved_text() {
    static const std::string text = [] {
        cJSON *o = cJSON_CreateObject();
        ZEXobject_json_fill_full(&block()->candidate, block(), nullptr, o, 0);
        char *t = cJSON_Print(o);
        std::string s(t);
        free(t);
        cJSON_Delete(o);
        return s;
    }();
    return text;
}

void BM_InitRoot(benchmark::State &state) {
    for (auto _ : state) ZEXconfig_init_root(&block()->temporary);
}
void BM_MemsetRoot(benchmark::State &state) {
    for (auto _ : state) {
        memset(&block()->temporary, 0, sizeof(ZEXconfig_root_t));
        benchmark::ClobberMemory();
    }
    ZEXconfig_init_root(&block()->temporary);
}

void BM_RootCopy(benchmark::State &state) {
    for (auto _ : state) ZEXconfig_root_copy(&block()->temporary, &block()->candidate);
}
void BM_MemcpyRoot(benchmark::State &state) {
    for (auto _ : state) {
        memcpy(&block()->temporary, &block()->candidate, sizeof(ZEXconfig_root_t));
        benchmark::ClobberMemory();
    }
    ZEXconfig_init_root(&block()->temporary);
}

void BM_NeedToApplyFull(benchmark::State &state) {
    int need = 0;
    for (auto _ : state) {
        block()->need_to_apply = 1;
        ZEXconfig_need_to_apply(block(), &need);
        benchmark::DoNotOptimize(need);
    }
}
// Two roots that differ in their parent words stop memcmp at once, so the
// reference compares the candidate with a byte copy of itself.
void BM_MemcmpRoots(benchmark::State &state) {
    static void *copy = [] {
        void *c = malloc(sizeof(ZEXconfig_root_t));
        if (!c) abort();
        memcpy(c, &block()->candidate, sizeof(ZEXconfig_root_t));
        return c;
    }();
    for (auto _ : state) benchmark::DoNotOptimize(memcmp(&block()->candidate, copy, sizeof(ZEXconfig_root_t)));
}

void BM_ParseSaved(benchmark::State &state) {
    const std::string &text = saved_text();
    for (auto _ : state) benchmark::DoNotOptimize(ZEXconfig_parse(text.c_str(), block(), ZEXCONFIG_TEMPORARY));
}
void BM_RawCjsonParse(benchmark::State &state) {
    const std::string &text = saved_text();
    for (auto _ : state) cJSON_Delete(cJSON_Parse(text.c_str()));
}

// The whole block beside a memset of the whole block.
void BM_ConfigsInit(benchmark::State &state) {
    block();
    const std::string prefix = lh_path_prefix_get();
    lh_path_prefix_set("");
    for (auto _ : state) ZEXconfigs_init(block());
    lh_path_prefix_set(prefix.c_str());
}
void BM_MemsetBlock(benchmark::State &state) {
    for (auto _ : state) {
        memset(block(), 0, sizeof(ZEXconfigs));
        benchmark::ClobberMemory();
    }
    const std::string prefix = lh_path_prefix_get();
    lh_path_prefix_set("");
    ZEXconfigs_init(block());
    lh_path_prefix_set(prefix.c_str());
}

// The main road on the shipped example: load (file read, version check,
// parse), validation, copy to running, need-to-apply of the unchanged
// candidate (change marks only), save.
void BM_LoadExample(benchmark::State &state) {
    for (auto _ : state)
        if (ZEXconfig_load(block(), ZEX_EXAMPLE_FILE, ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) state.SkipWithError("load");
}
void BM_RawReadAndParseExample(benchmark::State &state) {
    for (auto _ : state) {
        char *text = nullptr;
        size_t size = 0;
        if (lh_file_text_alloc(ZEX_EXAMPLE_FILE, &text, &size) != 0) state.SkipWithError("read");
        cJSON_Delete(cJSON_Parse(text));
        free(text);
    }
}
void BM_CheckConfigs(benchmark::State &state) {
    ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    for (auto _ : state)
        if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) state.SkipWithError(err.text);
    ZEXobject_error_ctx_free(nat_ctx);
}
void BM_CopyCandidateToRunning(benchmark::State &state) {
    for (auto _ : state) ZEXconfig_copy_candidate_to_running(block());
}
void BM_NeedToApplyAfterCopy(benchmark::State &state) {
    ZEXconfig_copy_candidate_to_running(block());
    int need = 0;
    for (auto _ : state) {
        ZEXconfig_need_to_apply(block(), &need);
        benchmark::DoNotOptimize(need);
    }
}
void BM_SaveRunning(benchmark::State &state) {
    char path[4096];
    for (auto _ : state)
        ZEXconfig_save(block(), lh_path("/tmp/bench-saved.json", path, sizeof path), ZEXCONFIG_RUNNING, nullptr, 1, 0);
}

BENCHMARK(BM_ConfigsInit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitRoot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetRoot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RootCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyRoot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeedToApplyFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcmpRoots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSaved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCjsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadExample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawReadAndParseExample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckConfigs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyCandidateToRunning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeedToApplyAfterCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveRunning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
