// The file system that holds a path, as statfs(2) tells it, or as the
// source a test has put in its place tells it.
#include <sys/vfs.h>

#include <cerrno>

#include "lh.h"

namespace {

int system_fs_type(const char *path, uint32_t *type) {
    struct statfs st {};
    if (statfs(path, &st) != 0) return -1;
    *type = static_cast<uint32_t>(st.f_type);
    return 0;
}

int (*g_source)(const char *, uint32_t *) = system_fs_type;

}  // namespace

extern "C" {

int lh_fs_type(const char *path, uint32_t *type) {
    if (!path || !type) {
        errno = EINVAL;
        return -1;
    }
    return g_source(path, type);
}

void lh_fs_type_source_set(int (*source)(const char *path, uint32_t *type)) { g_source = source ? source : system_fs_type; }

}  // extern "C"
