// One step of the scale benchmark run alone, n times over the generated
// configuration of scale k, for a profiler (perf record, valgrind
// --tool=callgrind) to see that step and nothing else:
//     bench_scale_step load|reversed|check|copy|apply|fresh|save|need|readparse|printwrite K N
// (apply: a load, then candidate to running with the load's change marks,
// as an apply after a load does; fresh: the running root reset to the
// default one, then candidate to running, the first apply after a start;
// --toggle-collect on the copy sees it alone).
// reversed: a load of the file with its two longest sorted lists, the static
// routes and the zone-pair rules, written in the reverse of their order,
// as a file that another tool wrote may give them.
// readparse and printwrite are the references of a load and of a save, each
// in a function of its own for --toggle-collect (read_parse, print_write):
// their instruction counts beside the step's are the ratios of a machine
// that nothing else disturbs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <cjson/cJSON.h>

#include "generator.hpp"
#include "bench/bench_block.hpp"
#include "gen_remote_access.hpp"
#include "zexobject.h"
#include "zexconfig/core.h"

using zex::bench::block;

namespace {

// The reference of a load: the file read and parsed by cJSON.
__attribute__((noinline)) void read_parse(const std::string &path) {
    if (!zex::bench::read_and_parse(path)) abort();
}

// The reference of a save: the tree of the saved text printed and written.
__attribute__((noinline)) void print_write(const cJSON *tree, const std::string &path) {
    char *text = cJSON_Print(tree);
    FILE *f = fopen(path.c_str(), "w");
    if (!text || !f || fputs(text, f) < 0) abort();
    fclose(f);
    free(text);
}

// The generated text with the elements of the static routes and of the
// zone-pair rules in reverse order.
std::string reversed_lists(const std::string &text) {
    cJSON *root = cJSON_Parse(text.c_str());
    if (!root) abort();
    const cJSON *routing = cJSON_GetObjectItemCaseSensitive(root, "routing");
    const cJSON *security = cJSON_GetObjectItemCaseSensitive(root, "security");
    for (cJSON *list : {cJSON_GetObjectItemCaseSensitive(routing, "static_routes"),
                        cJSON_GetObjectItemCaseSensitive(security, "zone-pair-rules")}) {
        if (!list) abort();
        cJSON *rev = nullptr;
        for (cJSON *e = list->child, *next; e; e = next) {
            next = e->next;
            e->prev = e->next = nullptr;
            if (rev) {
                e->next = rev;
                e->prev = rev->prev;  // the first element's prev is the last one
                rev->prev = e;
            } else {
                e->prev = e;
            }
            rev = e;
        }
        list->child = rev;
    }
    char *out = cJSON_PrintUnformatted(root);
    if (!out) abort();
    std::string t = out;
    free(out);
    cJSON_Delete(root);
    return t;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s load|reversed|check|copy|apply|fresh|save|need|readparse|printwrite K N\n", argv[0]);
        return 2;
    }
    const std::string step = argv[1];
    const int k = atoi(argv[2]), n = atoi(argv[3]);
    char buf[4096];
    (void)block();  // the path prefix: this process's scratch directory, where the key files go too
    const std::string path = lh_path(("/tmp/scale-step-" + std::to_string(k) + ".json").c_str(), buf, sizeof buf);
    const std::string text = zex::bench::generate(k);
    std::ofstream(path, std::ios::binary) << (step == "reversed" ? reversed_lists(text) : text);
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
    cJSON *tree = nullptr;
    const std::string printed = lh_path("/tmp/scale-step-printed.json", buf, sizeof buf);
    if (step == "printwrite") {
        char *text = nullptr;
        size_t size = 0;
        if (ZEXconfig_save(block(), saved.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0 ||
            lh_file_text_alloc(saved.c_str(), &text, &size) != 0 || !(tree = cJSON_Parse(text)))
            abort();
        free(text);
    }
    int need = 0;
    for (int i = 0; i < n; ++i) {
        if (step == "load" || step == "reversed") load();
        else if (step == "check") {
            if (ZEXconfig_check_configs(block(), nullptr, ctx, &err) != 0) abort();
        } else if (step == "copy") ZEXconfig_copy_candidate_to_running(block());
        else if (step == "apply") {
            load();
            ZEXconfig_copy_candidate_to_running(block());
        } else if (step == "fresh") {
            ZEXconfig_copy_default_to_running(block());
            ZEXconfig_copy_candidate_to_running(block());
        }
        else if (step == "save") {
            if (ZEXconfig_save(block(), saved.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0) abort();
        } else if (step == "need") {
            block()->need_to_apply = 1;
            ZEXconfig_need_to_apply(block(), &need);
        } else if (step == "readparse") read_parse(path);
        else if (step == "printwrite") print_write(tree, printed);
        else return 2;
    }
    cJSON_Delete(tree);
    ZEXobject_error_ctx_free(ctx);
    if (step == "save") {
        std::error_code ec;
        fprintf(stderr, "generated %ju bytes, saved %ju bytes\n", static_cast<uintmax_t>(std::filesystem::file_size(path, ec)),
                static_cast<uintmax_t>(std::filesystem::file_size(saved, ec)));
    }
    return 0;
}
