// The configuration block that a benchmark program works on, initialised
// once, with the library's work files in a scratch directory rather than
// under /tmp itself.
#ifndef ZEX_BENCH_BENCH_BLOCK_HPP
#define ZEX_BENCH_BENCH_BLOCK_HPP

#include <cstdlib>
#include <filesystem>
#include <string>

#include <cjson/cJSON.h>

#include "lh.h"
#include "zex_syslog.h"
#include "zexconfig/core.h"

namespace zex::bench {

inline ZEXconfigs *block() {
    static ZEXconfigs *cfgs = [] {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(0, 0);
        auto *b = static_cast<ZEXconfigs *>(calloc(1, sizeof(ZEXconfigs)));
        if (!b || ZEXconfigs_init(b) != 0 || ZEXconfig_callbacks_init() != 0) abort();
        // The namespace lookup of the init reads the real /proc and /var/run.
        static char dir[] = "/tmp/zexbench.XXXXXX";
        if (!mkdtemp(dir) || lh_path_prefix_set(dir) != 0) abort();
        std::filesystem::create_directories(std::string(dir) + "/tmp/updated_configs");
        // The scratch directory goes with the program, files and all.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return b;
    }();
    return cfgs;
}

// The reference of a load: the file read and parsed by cJSON; false when it
// cannot be read.
inline bool read_and_parse(const std::string &path) {
    char *text = nullptr;
    size_t size = 0;
    if (lh_file_text_alloc(path.c_str(), &text, &size) != 0) return false;
    cJSON_Delete(cJSON_Parse(text));
    free(text);
    return true;
}

}  // namespace zex::bench

#endif
