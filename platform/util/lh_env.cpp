// Process-wide settings of the utility library: the fixed-path prefix, the
// local unit id and the process name.
#include "lh.h"
#include "zex_syslog.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>
#include "boundary.hpp"

namespace {

std::string &prefix() {
    static std::string p;
    return p;
}

int g_unit_id = 1;

}  // namespace

extern "C" {

int lh_path_prefix_set(const char *p) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!p) p = "";
        size_t len = strlen(p);
        if (len >= PATH_MAX) return -1;
        while (len > 1 && p[len - 1] == '/') --len;
        if (len == 1 && p[0] == '/') len = 0;  // "/" is the real root
        prefix().assign(p, len);
        return 0;
    });
}

const char *lh_path_prefix_get(void) { return prefix().c_str(); }

const char *lh_path(const char *fixed, char *buf, size_t size) {
    if (!fixed || !buf || size == 0) return nullptr;
    const std::string &p = prefix();
    size_t flen = strlen(fixed);
    if (p.size() + flen + 1 > size) return nullptr;
    memcpy(buf, p.data(), p.size());
    memcpy(buf + p.size(), fixed, flen + 1);
    return buf;
}

int lh_netns_is_default(const char *name) {
    return !name || name[0] == '\0' || strcmp(name, "1") == 0;
}

int lh_netns_eq(const char *a, const char *b) {
    bool da = lh_netns_is_default(a), db = lh_netns_is_default(b);
    if (da || db) return da && db;
    return strcmp(a, b) == 0;
}

int lh_unit_id_get(void) { return g_unit_id; }
void lh_unit_id_set(int unit) { g_unit_id = unit; }

// The log lines and the utility library share one process name.
const char *lh_process_name_get(void) { return ZEXlog_process_name(); }

void lh_process_name_set(const char *name) { ZEXlog_process_name_set(name); }

unsigned long long lh_pid_get(void) { return ZEXlog_pid(); }

}  // extern "C"
