// The libraries are built for 64-bit time and file offsets: they import none
// of the C library's calls that take a 32-bit time_t or off_t (or a struct
// holding one), which would wrap after January 2038 or fail on files over
// 2 GiB.
#include <gtest/gtest.h>

#include <link.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <vector>

#include "zexconfig/core.h"

namespace {

static_assert(sizeof(time_t) == 8 && sizeof(off_t) == 8, "tests are built as the library is");
static_assert(sizeof(struct timeval) == 16, "64-bit struct timeval");
static_assert(sizeof(ZEXconfig_time_t) == 8, "the timing record keeps its layout");

// The paths of the loaded objects whose names contain `part`.
std::vector<std::string> loaded(const char *part) {
    std::vector<std::string> out;
    struct Arg {
        const char *part;
        std::vector<std::string> *out;
    } arg{part, &out};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *p) {
            auto *a = static_cast<Arg *>(p);
            if (info->dlpi_name && strstr(info->dlpi_name, a->part)) a->out->emplace_back(info->dlpi_name);
            return 0;
        },
        &arg);
    return out;
}

// The undefined dynamic symbols of a shared object, without their versions.
std::set<std::string> imports(const std::string &path) {
    std::set<std::string> out;
    const std::string cmd = "nm -D --undefined-only '" + path + "' 2>/dev/null";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char line[512];
    while (fgets(line, sizeof line, p)) {
        char kind[8], name[400];
        if (sscanf(line, " %7s %399s", kind, name) != 2) continue;
        if (char *at = strchr(name, '@')) *at = '\0';
        out.insert(name);
    }
    pclose(p);
    return out;
}

TEST(TimeBitsTest, LibrariesImportNoCallOf32BitTimeOrOffsets) {
    static const char *const narrow[] = {
        // time_t, struct timespec, struct timeval
        "time", "clock_gettime", "clock_settime", "clock_getres", "clock_nanosleep", "nanosleep", "gettimeofday",
        "settimeofday", "gmtime", "gmtime_r", "localtime", "localtime_r", "mktime", "timegm", "difftime", "ctime",
        "ctime_r", "select", "pselect", "ppoll", "utime", "utimes", "futimes", "futimens", "utimensat", "getrusage",
        "setitimer", "getitimer", "timer_settime", "timer_gettime", "timerfd_settime", "timerfd_gettime",
        "pthread_cond_timedwait", "pthread_mutex_timedlock", "sem_timedwait", "sigtimedwait",
        // struct stat, off_t
        "stat", "fstat", "lstat", "fstatat", "__xstat", "__fxstat", "__lxstat", "__fxstatat", "stat64", "fstat64",
        "lstat64", "fstatat64", "__xstat64", "__fxstat64", "__lxstat64", "__fxstatat64", "open", "openat", "creat",
        "fopen", "freopen", "lseek", "ftruncate", "truncate", "pread", "pwrite", "mmap", "readdir", "readdir_r",
        "fseeko", "ftello", "fgetpos", "fsetpos", "posix_fallocate", "statfs", "fstatfs", "statvfs", "fstatvfs",
        "scandir", "glob", "sendfile"};
    for (const char *lib : {"libZEXconfig_reflection.so", "libZEXplatform.so"}) {
        SCOPED_TRACE(lib);
        const std::vector<std::string> paths = loaded(lib);
        ASSERT_EQ(paths.size(), 1u);
        const std::set<std::string> in = imports(paths[0]);
        ASSERT_TRUE(in.count("__stat64_time64") || in.count("__fstat64_time64")) << "nm gave no imports";
        for (const char *n : narrow) EXPECT_EQ(in.count(n), 0u) << n;
    }
}

}  // namespace
