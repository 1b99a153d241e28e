/*
 * Times the load and the validation of a configuration full of tunnel sub-interfaces, with a plain
 * read and parse of the same text as the yardstick. The three benchmarks take their input from one
 * file per scale, generated on first request. Load and validation work on the candidate root of
 * the shared block, which is set back to the default before each load.
 */
#include "tunnel_subs.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "bench/bench_block.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace zex::bench {

const std::string &tunnel_subs_file(int k) {
    // A map keeps its elements in place as others are inserted, so a returned reference stays
    // valid when further scales are added.
    static std::map<int, std::string> files;
    auto it = files.find(k);
    if (it != files.end()) return it->second;
    char buf[4096];
    (void)block();  // the path prefix: this process's scratch directory
    const std::string path = lh_path(("/tmp/tunnel-subs-" + std::to_string(k) + ".json").c_str(), buf, sizeof buf);
    // The temporary stream is flushed and closed at the end of this statement, before a caller can
    // open the path.
    std::ofstream(path, std::ios::binary) << generate_tunnels(tunnel_subs_sizes_at(k));
    return files[k] = path;
}

namespace {

// The default candidate: the file makes the SoftGRE tunnels that parent the
// scale's sub-interfaces.
void fresh_candidate() { ZEXconfig_copy_default_to_candidate(block()); }

bool load(int k) {
    if (ZEXconfig_load(block(), tunnel_subs_file(k).c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) == 0) return true;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) fprintf(stderr, "%s\n", ZEXlog_capture_line(i));
    return false;
}

}  // namespace

void BM_TunnelSubsLoad(benchmark::State &state, int k) {
    for (auto _ : state) {
        // The reset to the default candidate stays outside the measured time.
        state.PauseTiming();
        fresh_candidate();
        state.ResumeTiming();
        if (!load(k)) state.SkipWithError("load");
    }
}

void BM_TunnelSubsReadParse(benchmark::State &state, int k) {
    for (auto _ : state)
        if (!read_and_parse(tunnel_subs_file(k))) state.SkipWithError("read");
}

void BM_TunnelSubsCheck(benchmark::State &state, int k) {
    fresh_candidate();
    if (!load(k)) {
        state.SkipWithError("load");
        return;
    }
    // Every sub-interface the file names is in the candidate.
    const auto &subs = block()->candidate.tunnels.subs;
    const TunnelSizes t = tunnel_subs_sizes_at(k);
    int n = 0;
    for (const auto &s : subs.element) n += ZEXobject_in_use(&s) ? 1 : 0;
    // A load that succeeds but yields another count ends the run here, so validation is not timed
    // on a different amount of work.
    if (n != t.subs + t.softgre_subs) {
        state.SkipWithError("sub-interfaces missing");
        return;
    }
    ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    for (auto _ : state)
        if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) state.SkipWithError(err.text);
    ZEXobject_error_ctx_free(nat_ctx);
    state.counters["subs"] = n;
}

}  // namespace zex::bench
