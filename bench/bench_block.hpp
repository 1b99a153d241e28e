// The configuration block that a benchmark program works on, initialised
// once, with the library's work files in a scratch directory rather than
// under /tmp itself.
#ifndef ZEX_BENCH_BENCH_BLOCK_HPP
#define ZEX_BENCH_BENCH_BLOCK_HPP

#include <cstdlib>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <filesystem>
#include <string>

#include <cjson/cJSON.h>

#include "lh.h"
#include "zex_syslog.h"
#include "zexconfig/core.h"

namespace zex::bench {

// The parent of the scratch directory. A router keeps /tmp in memory, so the
// work files a load writes there (the durable copy of the loaded file) are
// measured on a memory file system where the machine has one: on a disk
// their flushes would weigh in as they never do on the router.
// ZEX_BENCH_SCRATCH names another parent (a disk, to see that cost).
inline std::string scratch_parent() {
    if (const char *p = getenv("ZEX_BENCH_SCRATCH"); p && *p) return p;
    struct statfs fs;
    if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return "/tmp";
}

// The scratch directory of this process, made on first use.
inline const std::string &scratch_dir() {
    static const std::string dir = [] {
        std::string d = scratch_parent() + "/zexbench.XXXXXX";
        if (!mkdtemp(d.data())) abort();
        return d;
    }();
    return dir;
}

// The scratch directory goes with the process, files and all. A process that
// ends with _exit (the forked scale runs) calls this itself.
inline void scratch_remove() {
    std::error_code ec;
    std::filesystem::remove_all(scratch_dir(), ec);
}

inline ZEXconfigs *block() {
    static ZEXconfigs *cfgs = [] {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(0, 0);
        auto *b = static_cast<ZEXconfigs *>(calloc(1, sizeof(ZEXconfigs)));
        if (!b || ZEXconfigs_init(b) != 0 || ZEXconfig_callbacks_init() != 0) abort();
        // The namespace lookup of the init reads the real /proc and /var/run.
        if (lh_path_prefix_set(scratch_dir().c_str()) != 0) abort();
        std::filesystem::create_directories(scratch_dir() + "/tmp/updated_configs");
        std::atexit(scratch_remove);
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
