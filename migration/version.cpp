// The version object of configuration files and the version check that the
// load runs on every stored text.
#include <cstdlib>
#include <cstring>

#include "cjson_ext.h"
#include "core/strict_json.hpp"
#include "lh.h"
#include "migration/json_edit.h"
#include "migration/migration.h"
#include "migration/step_edit.hpp"
#include "migration/walker.hpp"
#include "zex_system.h"
#include "zexconfig_values.h"
#include "boundary.hpp"
#include "json_memory.hpp"

// Linked in with the upgrade step from format 21; the same-format fix fails
// without it rather than restamping an unconverted file.

namespace {

using zex::mig::Owned;
using zex::mig::Report;

// The running software's texts, read once per process.
struct SoftwareCache {
    bool filled = false;
    char software[256] = "";
    char date[32] = "";
    char time[32] = "";
} cache;

int fill_cache() {
    const char *func = "ZEXconfig_version_json_create";
    version_t v{};
    if (version_get(&v) != 0) {
        ZEX_LOG_ERR("<%s:%d> version_get failed", func, __LINE__);
        return -1;
    }
    SoftwareCache c;
    if (v.patch_is_text)
        snprintf(c.software, sizeof c.software, "%d.%d.%.*s", v.major, v.minor, VERSION_PATCH_TEXT_SIZE, v.patch_text);
    else
        snprintf(c.software, sizeof c.software, "%d.%d.%u", v.major, v.minor, v.patch);
    if (version_get_date(c.date, sizeof c.date) != 0) {
        ZEX_LOG_ERR("<%s:%d> version_get_date failed", func, __LINE__);
        return -1;
    }
    if (version_get_time(c.time, sizeof c.time) != 0) {
        ZEX_LOG_ERR("<%s:%d> version_get_time failed", func, __LINE__);
        return -1;
    }
    c.filled = true;
    cache = c;
    return 0;
}

// The tree that the check reads. One the caller lends read-only is copied
// where the check first changes it (an upgrade, a fix, the restamp), and the
// check goes on with the copy, which it drops at the end: the caller's tree
// stays as it was parsed.
class Checked {
public:
    explicit Checked(cJSON *root) : root_(root), own_(nullptr) {}
    explicit Checked(const cJSON *lent) : root_(nullptr), lent_(lent), own_(nullptr) {}

    const cJSON *read() const { return root_ ? root_ : lent_; }
    // The tree to change: null, logged, when it cannot be copied.
    cJSON *write() {
        if (root_) return root_;
        own_.reset(cJSON_Duplicate(lent_, 1));
        if (!zex::given(
                "ZEXconfig_check_version", __LINE__, {{own_, "root_copy"}})) {
            return nullptr;
        }
        return root_ = own_.get();
    }

private:
    cJSON *root_;
    const cJSON *lent_ = nullptr;
    Owned own_;
};

// The same-format fix of a file written by an older patch release of the
// running software line. 0 nothing to do, 1 restamp, -1 failure.
int check_version(Checked &tree, int report, ZEXobject_error_description *err) {
    const Report rep{report, err};
    const char *func = "check_version";
    const cJSON *version = cJSON_GetObjectItemCaseSensitive(tree.read(), "version");
    if (!zex::given(
            func, __LINE__, {{version, "version_json"}})) {
        return -1;
    }
    const cJSON *software = cJSON_GetObjectItemCaseSensitive(version, "software");
    if (!zex::given(
            func, __LINE__, {{software, "software_json"}})) {
        return -1;
    }
    version_t stored{}, running{};
    if (!cJSON_IsString(software) || version_get_branch(software->valuestring, &stored) != 0) {
        ZEX_STEP_FAIL(rep, "<%s:%d> get version from json failed", func, __LINE__);
        return -1;
    }
    if (stored.patch_is_text) return 0;
    if (version_get(&running) != 0) {
        ZEX_STEP_FAIL(rep, "<%s:%d> get version from file failed", func, __LINE__);
        return -1;
    }
    if (stored.major != running.major || stored.minor != running.minor) return 0;
    if (!running.patch_is_text && stored.patch >= running.patch) return 0;
    switch (stored.minor) {
        case 17:
            if (stored.patch >= 3) return 0;
            if (cJSON *root = tree.write()) return update_ike_auth_method_21(root) == 0 ? 1 : -1;
            return -1;
        case 18:
            return stored.patch < 7 ? 1 : 0;
        default:
            return 0;
    }
}

// Stamps the tree with the current version object and replaces *text by its
// printed form. 0, or -1 with *text unchanged.
int restamp(cJSON *root, char **text) {
    const char *func = "ZEXconfig_check_version";
    cJSON *version = ZEXconfig_version_json_create(ZEXCONFIG_FORMAT_CURRENT);
    if (!version || zex::mig::stamp_version(root, version) != 0) {
        zex::null_line(func, __LINE__, "version_json");
        return -1;
    }
    char *tmp = cJSON_Print(root);
    if (!zex::given(
            func, __LINE__, {{tmp, "tmp"}})) {
        return -1;
    }
    const size_t len = strlen(tmp);
    char *new_text = *text;
    if (len != strlen(*text)) new_text = static_cast<char *>(realloc(*text, len + 1));
    if (!zex::given(
            func, __LINE__, {{new_text, "new_text"}})) {
        free(tmp);
        return -1;
    }
    memcpy(new_text, tmp, len + 1);
    *text = new_text;
    free(tmp);
    return 0;
}

int check_parsed(Checked &tree, char **text, int report, ZEXobject_error_description *err) {
    const Report rep{report, err};
    const char *func = "ZEXconfig_check_version";
    // Only reads the tree (its C interface predates const).
    const int format = get_version_format(const_cast<cJSON *>(tree.read()));
    if (format == -1) {
        ZEX_STEP_FAIL(rep, "<%s> failed to get version format", func);
        return -1;
    }
    if (format > ZEXCONFIG_FORMAT_CURRENT) return ZEX_VERSION_NEWER;
    // The snapshots are a by-product of the upgrade: a directory in their
    // place that is not ours is logged and the upgrade goes on without them,
    // so that no other local user can stop the configuration loading.
    const bool snapshots = ZEXconfig_prepare_update_log_path() != -1;
    if (!snapshots) ZEX_LOG_ERR("<%s> failed to prepare log path, no snapshots taken", func);
    if (format == ZEXCONFIG_FORMAT_CURRENT) {
        const int rc = check_version(tree, report, err);
        if (rc == -1) return -1;
        if (rc != 1) return ZEX_VERSION_CURRENT;
    } else {
        cJSON *root = tree.write();
        if (!root || zex::mig::update_version(format, root, report, err, snapshots) != 0) return -1;
    }
    cJSON *root = tree.write();
    return root ? restamp(root, text) : -1;
}

}  // namespace

namespace zex::mig {
// Lets a test see a changed software version; the process never needs it.
void version_cache_reset() { cache = SoftwareCache{}; }
}  // namespace zex::mig

extern "C" int ZEXconfig_check_version_parsed(cJSON *root, char **text, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&] {
        Checked tree(root);
        return check_parsed(tree, text, report, err);
    });
}

extern "C" int ZEXconfig_check_version_read_only(const cJSON *root, char **text, int report,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&] {
        Checked tree(root);
        return check_parsed(tree, text, report, err);
    });
}

extern "C" cJSON *ZEXconfig_version_json_create(int version_format) {
    Owned version(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{version, "version_json"}})) {
        return nullptr;
    }
    if (!cJSON_AddNumberToObject(version.get(), "version_format", version_format)) return nullptr;
    if (version_format < 13) return version.release();
    if (!cache.filled && fill_cache() != 0) return nullptr;
    if (!cJSON_AddStringToObject(version.get(), "software", cache.software) ||
        !cJSON_AddStringToObject(version.get(), "date", cache.date) ||
        !cJSON_AddStringToObject(version.get(), "time", cache.time))
        return nullptr;
    return version.release();
}

extern "C" int get_version_format(cJSON *root_json) {
    if (!zex::given(__func__, __LINE__, {{root_json, "root_json"}})) return -1;
    // Matched by their exact keys: a "Version" beside the "version" would
    // otherwise be read in its place.
    const cJSON *version = cJSON_GetObjectItemCaseSensitive(root_json, "version");
    if (!zex::given(
            __func__, __LINE__, {{version, "version_json"}})) {
        return -1;
    }
    const cJSON *vf = cJSON_GetObjectItemCaseSensitive(version, "version_format");
    if (!zex::given(
            __func__, __LINE__, {{vf, "vf_json"}})) {
        return -1;
    }
    return cJSON_IsNumber(vf) ? vf->valueint : 0;
}

namespace {

int check_text(char **text, int report, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_version";
    // Refused before anything is upgraded or written back: text after the
    // root or a NUL in a name would be lost silently with the rewrite.
    char why[256];
    const size_t len = strlen(*text);
    const zex::json::MemoryWatch memory;
    Owned root(cJSON_ParseWhole(*text, len, why, sizeof why));
    // Out of memory is no fault of the text: its place would be made up.
    if (!root && memory.ran_out()) {
        ZEX_STEP_FAIL((Report{report, err}), "<%s> out of memory", kFn);
        return -1;
    }
    if (!root) {
        // A syntax error is told with its place, which the refusals of
        // ParseWhole already name in their own line.
        size_t byte = 0, line = 0;
        if (why[0]) ZEX_STEP_FAIL((Report{report, err}), "<%s> %s", kFn, why);
        if (!why[0] && cJSON_ErrorPlace(*text, len, &byte, &line) == 0)
            ZEX_STEP_FAIL((Report{report, err}), "<%s> failed to parse json at byte %zu (line %zu)", kFn, byte,
                          line);
        else
            ZEX_STEP_FAIL((Report{report, err}), "<%s> failed to parse json", kFn);
        return -1;
    }
    // So is a text that is no strict JSON: its upgrade would read a value
    // that is not what it seems, or write back a text that is no JSON.
    if (const zex::json::StrictFault fault = zex::core::strict_fault(*text, len)) {
        ZEX_STEP_FAIL((Report{report, err}), "<%s> %s %s", kFn, fault.what.c_str(),
                      zex::core::at_byte(*text, fault.offset).c_str());
        return -1;
    }
    Checked tree(root.get());
    return check_parsed(tree, text, report, err);
}

}  // namespace

extern "C" int ZEXconfig_check_version(char **text, int report, ZEXobject_error_description *err) {
    if (!text || !*text) {
        zex::null_line(__func__, __LINE__, "*text");
        return -1;
    }
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&] { return check_text(text, report, err); });
}

extern "C" int ZEXconfig_update_config(const char *file_name, char *path, const char *name) {
    const char *func = __func__;
    if (!zex::given(func, __LINE__, {{file_name, "file_name"}, {path, "path"}, {name, "name"}})) return -1;
    return zex::boundary(func, -1, nullptr, {"reading", file_name}, [&] {
        // The work file lies in a shared directory: its name is one plain file
        // name, never a path that leads elsewhere.
        if (!*name || strchr(name, '/') || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
            ZEX_LOG_ERR("<%s> bad work file name '%s'", func, name);
            return -1;
        }
        char *text = nullptr;
        if (lh_file_text_alloc(file_name, &text, nullptr) != 0) {
            ZEX_LOG_ERR("<%s> lh_file_text_alloc failed", func);
            return -1;
        }
        const int rc = ZEXconfig_check_version(&text, 0, nullptr);
        const std::unique_ptr<char, decltype(&free)> owned(text, &free);
        if (rc == -1) {
            ZEX_LOG_ERR("<%s> error update config from file", func);
            return -1;
        }
        if (rc != ZEX_VERSION_UPDATED) return rc;
        const std::string fixed = zex::mig::format("%s/%s_update", "/tmp/", name);
        const std::string real = lh::path(fixed);
        if (real.size() >= ZEX_UPDATE_PATH_SIZE) return -1;
        memcpy(path, real.c_str(), real.size() + 1);
        // The work file holds the whole configuration: only its owner reads it.
        if (lh_file_write_mode(path, text, strlen(text), 0600) != 0) {
            ZEX_LOG_ERR("<%s> lh_file_write failed for '%s'", func, fixed.c_str());
            return -1;
        }
        return 0;
    });
}
