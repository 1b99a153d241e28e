// One step of the scale benchmark run alone, n times over the generated
// configuration of scale k, for a profiler (perf record, valgrind
// --tool=callgrind) to see that step and nothing else:
//     bench_scale_step load|check|copy|apply|save|need K N
// (apply: a load, then candidate to running with the load's change marks,
// as an apply after a load does; --toggle-collect on the copy sees it alone).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "generator.hpp"
#include "bench/bench_block.hpp"
#include "gen_remote_access.hpp"
#include "zexobject.h"
#include "zexconfig/core.h"

using zex::bench::block;

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s load|check|copy|apply|save|need K N\n", argv[0]);
        return 2;
    }
    const std::string step = argv[1];
    const int k = atoi(argv[2]), n = atoi(argv[3]);
    char buf[4096];
    (void)block();  // the path prefix: this process's scratch directory, where the key files go too
    const std::string path = lh_path(("/tmp/scale-step-" + std::to_string(k) + ".json").c_str(), buf, sizeof buf);
    std::ofstream(path, std::ios::binary) << zex::bench::generate(k);
    zex::bench::write_wireguard_keys();
    const std::string saved = lh_path("/tmp/scale-step-saved.json", buf, sizeof buf);
    auto load = [&] {
        ZEXconfig_copy_default_to_candidate(block());
        if (ZEXconfig_load(block(), path.c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) abort();
    };
    load();
    ZEXobject_error_ctx *ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    // The running root only where the step reads it: the other steps' memory
    // is a load's and validation's alone (valgrind --tool=massif sees that).
    if (step == "need" || step == "copy") ZEXconfig_copy_candidate_to_running(block());
    int need = 0;
    for (int i = 0; i < n; ++i) {
        if (step == "load") load();
        else if (step == "check") {
            if (ZEXconfig_check_configs(block(), nullptr, ctx, &err) != 0) abort();
        } else if (step == "copy") ZEXconfig_copy_candidate_to_running(block());
        else if (step == "apply") {
            load();
            ZEXconfig_copy_candidate_to_running(block());
        }
        else if (step == "save") {
            if (ZEXconfig_save(block(), saved.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0) abort();
        } else if (step == "need") {
            block()->need_to_apply = 1;
            ZEXconfig_need_to_apply(block(), &need);
        } else return 2;
    }
    ZEXobject_error_ctx_free(ctx);
    if (step == "save") {
        std::error_code ec;
        fprintf(stderr, "generated %ju bytes, saved %ju bytes\n", static_cast<uintmax_t>(std::filesystem::file_size(path, ec)),
                static_cast<uintmax_t>(std::filesystem::file_size(saved, ec)));
    }
    return 0;
}
