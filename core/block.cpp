// The configuration block: initialisation and shutdown of its four roots, the
// internal-usage VLAN table, the process's network-namespace name, the
// whole-root copy and the library's version numbers.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "boundary.hpp"
#include "core/internal.hpp"
#include "zex_syslog.h"
#include "zexconfig_iface.h"
#include "zexconfig_values.h"
#include "zexobject.h"

namespace {

// The kernel's handle of this process's network namespace and the directory
// where named namespaces are registered describe the running process, not
// work files: the platform's path prefix does not move them, so the prefix
// may be set before or after a block is initialised. Tests stand in a pair of
// their own below the root that netns_root_set gives (empty: the real paths).
constexpr const char *kOwnNetns = "/proc/self/ns/net";
constexpr const char *kNetnsDir = "/var/run/netns/";

std::string &netns_root() {
    static std::string root;
    return root;
}

std::string netns_path(const char *fixed) { return netns_root() + fixed; }

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

// The descriptor release walk over every type id of the registry.
void release_descriptors() {
    static constexpr const char *kFn = "ZEXconfig_fini";
    const ZEXobject_type_record_t *registry = ZEXobject_clbks.registry;
    if (!registry) return;
    for (uint32_t id = 1; id < ZEXobject_clbks.registry_cnt; ++id) {
        const ZEXobject_type_record_t &rec = registry[id];
        ZEXobject_ref_t *ref = rec.reflection_init ? rec.reflection_init() : nullptr;
        if (ref) {
            ZEXobject_reflection_clear(ref);
            continue;
        }
        if (rec.reflection_init) zex::null_line("ZEXobject_ref_get", 116, "ref");
        zex::null_line(kFn, 1082, "_ref");
    }
}

}  // namespace

void zex::core::netns_root_set(std::string root) { netns_root() = std::move(root); }

extern "C" int ZEXconfig_iuvs_init(ZEXconfig_iuvs_t *out) {
    if (!zex::given("ZEXconfig_iuvs_init", 972, {{out, "out"}})) return -1;
    ZEXobject_set_in_use(&out->hdr, 1);
    for (ZEXconfig_iuv_t &e : out->iuvs) {
        ZEXobject_set_in_use(&e.hdr, 1);
        e.vlan = 4095;
        e.word_13 = 0;
        e.word_17 = 0;
        e.iface = ZEXconfig_iface_desc_none;
    }
    return 0;
}

extern "C" int ZEXconfig_current_netns_get(char name[ZEXCONFIG_NETNS_NAME_SIZE]) {
    if (!zex::given("ZEXconfig_current_netns_get", __LINE__, {{name, "name"}})) return -1;
    return zex::boundary("ZEXconfig_current_netns_get", -1, [&] {
        Fd own{open(netns_path(kOwnNetns).c_str(), O_RDONLY)};
        if (own.fd < 0) return -1;
        struct stat own_st;
        if (fstat(own.fd, &own_st) != 0) return -1;
        const std::string dir_path = netns_path(kNetnsDir);
        std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(dir_path.c_str()), closedir);
        if (!dir) return 1;
        while (const dirent *e = readdir(dir.get())) {
            if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
            char path[4096];
            if (snprintf(path, sizeof path, "%s%s", dir_path.c_str(), e->d_name) >= static_cast<int>(sizeof path))
                continue;
            struct stat st;
            if (stat(path, &st) != 0) continue;
            if (st.st_dev != own_st.st_dev || st.st_ino != own_st.st_ino) continue;
            const size_t n = strnlen(e->d_name, ZEXCONFIG_NETNS_NAME_SIZE - 1);
            memcpy(name, e->d_name, n);
            name[n] = '\0';
            return 0;
        }
        return 1;
    });
}

extern "C" int ZEXconfig_init(ZEXconfigs *cfgs) {
    static constexpr const char *kFn = "ZEXconfig_init";
    if (!zex::given(kFn, 1006, {{cfgs, "data"}})) return -1;
    // The block-wide state that no step below writes starts clear, so that a
    // block from malloc behaves like a zeroed one.
    memset(cfgs->reserved_347134728, 0, sizeof cfgs->reserved_347134728);
    cfgs->need_to_apply = 0;
    memset(cfgs->reserved_347134775, 0, sizeof cfgs->reserved_347134775);
    memset(&cfgs->iuvs, 0, sizeof cfgs->iuvs);

    ZEXconfig_init_root(&cfgs->default_root);
    ZEXconfig_init_root(&cfgs->running);
    ZEXconfig_init_root(&cfgs->candidate);
    ZEXconfig_init_root(&cfgs->temporary);
    ZEXconfig_iuvs_init(&cfgs->iuvs);
    if (ZEXconfig_security_zones_ctx_init(cfgs->security_zones_ctx) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_security_zones_init failed", kFn);
        return -1;
    }
    const int rc = ZEXconfig_current_netns_get(cfgs->netns);
    if (rc == 1) snprintf(cfgs->netns, sizeof cfgs->netns, "%s", "1");
    if (rc < 0) ZEX_LOG_ERR("<%s> get current namespace failed", kFn);
    memset(cfgs->words, 0xFF, sizeof cfgs->words);  // every word -1
    return rc;
}

extern "C" int ZEXconfigs_init(ZEXconfigs *cfgs) {
    if (!zex::given("ZEXconfigs_init", 1044, {{cfgs, "cfgs"}})) return -1;
    if (ZEXconfig_init(cfgs) == -1) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_init failed", "ZEXconfigs_init", 1059);
        return -1;
    }
    return 0;
}

extern "C" void ZEXconfig_fini_root(ZEXconfig_root_t *cfg) {
    if (!zex::given("ZEXconfig_fini_root", 474, {{cfg, "cfg"}})) return;
    ZEXobject_clear(cfg);
}

extern "C" void ZEXconfig_fini(ZEXconfigs *cfgs) {
    if (!zex::given("ZEXconfig_fini", 1070, {{cfgs, "data"}})) return;
    ZEXconfig_fini_root(&cfgs->default_root);
    ZEXconfig_fini_root(&cfgs->running);
    ZEXconfig_fini_root(&cfgs->candidate);
    ZEXconfig_fini_root(&cfgs->temporary);
    release_descriptors();
}

extern "C" void ZEXconfigs_fini(ZEXconfigs *cfgs) {
    if (!zex::given("ZEXconfigs_fini", 1094, {{cfgs, "cfgs"}})) return;
    ZEXconfig_fini(cfgs);
}

// The framework's copy allocates every element it needs before it writes,
// so a source it cannot copy (or memory it cannot get) leaves the
// destination untouched without a scratch root.
extern "C" int ZEXconfig_root_copy(ZEXconfig_root_t *dst, ZEXconfig_root_t *src) {
    static constexpr const char *kFn = "ZEXconfig_root_copy";
    if (!zex::given(kFn, 441, {{dst, "dst"}})) return -1;
    if (!zex::given(kFn, 442, {{src, "src"}})) return -1;
    return ZEXobject_config_copy(dst, src, src, 0) == 0 ? 0 : -1;
}

extern "C" int ZEXconfig_get_major(void) { return 1; }
extern "C" int ZEXconfig_get_minor(void) { return 1; }
