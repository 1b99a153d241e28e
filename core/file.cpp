// Loading, parsing and saving configuration files, the file downgrade and the
// timing lines of the main operations.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cjson_ext.h"
#include "core/internal.hpp"
#include "core/index_scope.hpp"
#include "core/strict_json.hpp"
#include "lh.h"
#include "zexobject_warnings.h"
#include "zex_syslog.h"
#include "zexconfig_values.h"
#include "zexobject.h"
#include "zexconfig/migration.h"
#include "zex_system.h"
#include "error_record.hpp"
#include "json_arena.hpp"
#include "json_memory.hpp"
#include "boundary.hpp"

namespace {

constexpr const char *kTmpConf = "/tmp/tmp_conf";
constexpr const char *kUpdatedConfigs = "/tmp/updated_configs";
constexpr const char *kBackupDir = "/mnt/data/backup/";

bool starts_with(const char *text, const std::string &start) {
    return strncmp(text, start.c_str(), start.size()) == 0;
}

// Files of the backup area are never rewritten, wherever this process sees it.
bool in_backup_area(const char *filename) {
    return starts_with(filename, kBackupDir) || starts_with(filename, zex::core::system_path(kBackupDir));
}

// The file that replacing a stored configuration writes: a symbolic link at
// the name stays a link, and its target is replaced in its own directory.
// Empty when the chain of links cannot be followed.
std::string stored_target(const char *filename) {
    char target[PATH_MAX];
    return lh_file_resolve_links(filename, target, sizeof target) == 0 ? target : std::string();
}

// The file is replaced whole: a failed write leaves the old file in place.
// Only a regular file is replaced, never a directory, device or pipe at the
// name: that refusal is told apart from a failed write. A failure is logged
// with the system's reason, unless the name holds no regular file: the
// refusal says that, where the system's "File exists" would mislead.
int replace_stored(const char *fn, const char *filename, const char *text) {
    const std::string target = stored_target(filename);
    if (!target.empty() && lh_file_write(target.c_str(), text, strlen(text)) == 0) return 0;
    const char *why = strerror(errno);
    if (struct stat st; stat(filename, &st) == 0 && !S_ISREG(st.st_mode)) {
        ZEX_LOG_ERR("<%s> '%s' is not a regular file: not replaced", fn, filename);
        why = "not a regular file";
    }
    ZEX_LOG_ERR("<%s> can't write json representation to '%s': %s", fn, filename, why);
    return -1;
}

// Writes the upgraded text, with its terminating NUL, to the work file and
// copies it over the stored file unless that lies in the backup area. On a
// failure `why` names the file that was not written and the system's reason.
int store_upgraded(const char *filename, const char *text, std::string &why) {
    const auto failed = [&why](const std::string &where) {
        why = where + ": " + strerror(errno);
        return -1;
    };
    const std::string tmp = zex::core::system_path(kTmpConf);
    if (lh_file_write(tmp.c_str(), text, strlen(text) + 1) != 0) {
        failed("in the work file '" + tmp + "'");
        return zex::null_line("ZEXconfig_load", 873, "tmp_f", -1);
    }
    if (in_backup_area(filename)) return 0;
    const std::string target = stored_target(filename);
    if (target.empty()) return failed(std::string("over '") + filename + "'");
    if (in_backup_area(target.c_str())) return 0;
    return lh_copy_file(tmp.c_str(), target.c_str(), 0666) == 0 ? 0 : failed("over '" + target + "'");
}

// The copy of a loaded file. A current text is the file's bytes as they were
// read (the version check leaves it as it stands), so they are written from
// memory instead of being read from the file again; an upgraded one is copied
// from the file, which holds what was stored back (or, in the backup area,
// the old text).
int copy_loaded(const char *filename, const char *read_text, size_t size, const char *copy) {
    return read_text ? lh_file_write_mode(copy, read_text, size, 0666) : lh_copy_file(filename, copy, 0666);
}

// The stored format as the file writes it: the version check reads it as an
// int, in which a number past that range reads as its limit.
std::string stored_format(const cJSON *tree) {
    const cJSON *v = tree ? cJSON_GetObjectItemCaseSensitive(tree, "version") : nullptr;
    const cJSON *f = cJSON_IsObject(v) ? cJSON_GetObjectItemCaseSensitive(v, "version_format") : nullptr;
    if (!cJSON_IsNumber(f)) return std::to_string(tree ? get_version_format(const_cast<cJSON *>(tree)) : -1);
    // The digits of a long integer as the parse kept them.
    if (f->valuestring) return f->valuestring;
    const zex::core::Text printed(cJSON_PrintUnformatted(f));
    return printed ? printed.get() : std::to_string(f->valueint);
}

ZEXconfig_root_t *parse_target(ZEXconfigs *cfgs, int type) {
    if (type == ZEXCONFIG_CANDIDATE) return &cfgs->candidate;
    if (type == ZEXCONFIG_TEMPORARY) return &cfgs->temporary;
    return nullptr;
}

ZEXconfig_root_t *save_source(ZEXconfigs *cfgs, int type) {
    if (type == ZEXCONFIG_CANDIDATE) return &cfgs->candidate;
    if (type == ZEXCONFIG_RUNNING) return &cfgs->running;
    return nullptr;
}

// The JSON text of a save; null when it cannot be produced. It is the text
// that cJSON_Print makes of an object holding the version object and the
// root's members, which the framework writes without building that object.
zex::core::Text generate(ZEXconfigs *cfgs, int type, void *fill_arg, int version, uint32_t fill_flags) {
    zex::core::Json head(cJSON_CreateObject());
    if (!zex::given("ZEXconfig_generate", 820, {{head, "root_json"}})) return nullptr;
    if (version) {
        cJSON *v = ZEXconfig_version_json_create(ZEXCONFIG_FORMAT_CURRENT);
        if (!zex::given("ZEXconfig_serialize", 554, {{v, "version_json"}})) return nullptr;
        cJSON_AddItemToObject(head.get(), "version", v);
    }
    ZEXconfig_root_t *root = nullptr;
    if (type != ZEXCONFIG_VERSION_ONLY && !(root = save_source(cfgs, type))) {
        ZEX_LOG_ERR("<%s:%d> invalid config type: %d", "ZEXconfig_serialize", 584, type);
        return nullptr;
    }
    return zex::core::Text(ZEXobject_json_print_full(root, cfgs, fill_arg, head.get(), fill_flags & 0xFFu));
}

}  // namespace

namespace zex::core {

std::string system_path(const char *path) { return lh::path(path); }

ZEXconfig_time_t now() {
    clock_time_t t{};
    clockgettime(&t);
    return ZEXconfig_time_t{t.sec, t.usec};
}

}  // namespace zex::core

extern "C" void ZEXconfig_calc_and_log_time(const ZEXconfig_time_t *start, const char *message) {
    if (!zex::given("ZEXconfig_calc_and_log_time", __LINE__, {{start, "start"}, {message, "start"}})) return;
    const ZEXconfig_time_t end = zex::core::now();
    // The seconds word wraps (after 2^31 seconds): the difference is taken
    // modulo 2^32, which is right for every time shorter than 68 years.
    long long sec = static_cast<int32_t>(static_cast<uint32_t>(end.sec) - static_cast<uint32_t>(start->sec));
    long long usec = static_cast<long long>(end.usec) - start->usec;
    if (usec < 0) {
        sec -= 1;
        usec += 1000000;
    }
    if (SYSLOG_flag_get(SYSLOG_MODULE_CFG_MGR, 0))
        SYSLOG_message(LOG_INFO, "%%%s-%s-%s: %s %lld.%06lld sec", "CFG_MGR", "I", "TIME", message, sec, usec);
}

namespace {

// The parse of a text already read into its tree. A refusal's reason goes
// to the log and, when `reasons` is given, into that record as well.
// A tree of the arena's: the nodes of list elements, and each top-level
// member's nodes and texts, go back as soon as the root is filled from them,
// so that they are not held beside the records filled after them.
void drop_filled(const cJSON *first, const cJSON *last, int top, void *arena) {
    const auto *tree = static_cast<const zex::json::ArenaTree *>(arena);
    top ? tree->drop_member(first) : tree->drop(first, last);
}

int parse_tree(const cJSON *json, ZEXconfigs *cfgs, int type, ZEXobject_error_description *reasons,
               const zex::json::ArenaTree *arena = nullptr) {
    static constexpr const char *kFn = "ZEXconfig_deserialize";
    if (!cJSON_IsObject(json)) {
        ZEXlog_raw(LOG_ERR, "<%s> bad type for object value %s (%d)\n", kFn, json->string ? json->string : "", json->type);
        if (reasons) zex::err::append(reasons, "<%s> the configuration is not a JSON object\n", kFn);
        return -1;
    }
    ZEXconfig_root_t *root = parse_target(cfgs, type);
    if (!root) {
        ZEX_LOG_ERR("<%s:%d> unsupported config type: %d", kFn, 520, type);
        if (reasons) zex::err::append(reasons, "<%s:%d> unsupported config type: %d\n", kFn, 520, type);
        return -1;
    }
    // The checks of the load's list callbacks keep their indexes for the
    // whole load; the parse writes the root through those callbacks alone.
    const zex::core::LoadScope indexes;
    if (ZEXobject_json_parse_each(root, json, root, arena ? drop_filled : nullptr,
                                  const_cast<zex::json::ArenaTree *>(arena)) < 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXobject_json_parse failed", kFn, 530);
        if (reasons) zex::err::append(reasons, "%s\n", ZEXobject_json_parse_error());
        return -1;
    }
    return 0;
}

// A parse that ran out of memory, which is no fault of the text: said so,
// with the file read when there is one, in the log and in `reasons`.
int out_of_memory(const char *fn, const char *file, ZEXobject_error_description *reasons) {
    zex::boundary_failed(fn, reasons, "out of memory", {"reading", file});
    return -1;
}

// ZEXconfig_parse, with the reasons of a refusal also in `reasons` when given;
// `file` names the file the text was read from, if any.
int parse_text(const char *text, ZEXconfigs *cfgs, int type, ZEXobject_error_description *reasons,
               const char *file = nullptr) {
    const size_t len = strlen(text);
    // The tree is only read: the arena's parse answers it when it can, and
    // cJSON's the texts it declines (which gives the reason of a refusal).
    if (const zex::json::ArenaTree tree = zex::json::ArenaTree::parse(text, len, 0, true))
        return parse_tree(tree.root(), cfgs, type, reasons, &tree);
    // Text after the root or a NUL in a name would be dropped or cut silently.
    char why[256];
    const zex::json::MemoryWatch memory;
    zex::core::Json json(cJSON_ParseWhole(text, len, why, sizeof why));
    if (!json && memory.ran_out()) return out_of_memory(file ? "ZEXconfig_load" : "ZEXconfig_parse", file, reasons);
    if (!json) {
        const char *at = cJSON_GetErrorPtr();
        if (why[0]) ZEX_LOG_ERR("<%s> %s", "ZEXconfig_parse", why);
        else ZEX_LOG_ERR("<%s> cJSON_Parse failed: '%s'", "ZEXconfig_parse", at ? at : "");
        if (reasons) zex::err::append(reasons, "<%s> %s\n", "ZEXconfig_parse", why[0] ? why : "cJSON_Parse failed");
        return -1;
    }
    return parse_tree(json.get(), cfgs, type, reasons);
}

}  // namespace

extern "C" int ZEXconfig_parse(const char *text, ZEXconfigs *cfgs, int type) {
    if (!zex::given("ZEXconfig_parse", 780, {{cfgs, "data"}})) return -1;
    if (!zex::given("ZEXconfig_parse", 781, {{text, "text"}})) return -1;
    ZEXobject_load_warnings_clear();
    return zex::boundary("ZEXconfig_parse", -1, [&] { return parse_text(text, cfgs, type, nullptr); });
}

namespace {

// The text a load has read, freed where the load stops on an exception
// (held by the load itself until the version check has answered).
struct ReadText {
    char *&text;
    const int unwinding = std::uncaught_exceptions();
    ~ReadText() {
        if (std::uncaught_exceptions() > unwinding) free(text);
    }
};

int load_file(ZEXconfigs *cfgs, const char *filename, int type, int report, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_load";
    const ZEXconfig_time_t start = zex::core::now();

    // The file is read at once: whether it exists at all is asked only when
    // it cannot be read, as a missing file answers 1 without a log line.
    char *raw = nullptr;
    size_t size = 0;
    // Reasons go to the record only when there is one to take them.
    report = report && err;
    ZEXobject_error_description *const reasons = report ? err : nullptr;
    errno = 0;
    if (lh_file_text_alloc(filename, &raw, &size) != 0) {
        const int why = errno;
        if (!lh_file_is_exist(filename)) return 1;
        ZEX_LOG_ERR("<%s:%d> lh_file_text_alloc failed", kFn, 865);
        if (reasons) {
            struct stat st;
            if (stat(filename, &st) == 0 && !S_ISREG(st.st_mode))
                zex::err::append(reasons, "<%s> '%s' is not a regular file\n", kFn, filename);
            else
                zex::err::append(reasons, "<%s> '%s' cannot be read: %s\n", kFn, filename, strerror(why));
        }
        return -1;
    }
    const ReadText held{raw};
    // The text is parsed once: the version check reads the tree that the
    // load then fills the root from. The tree is only read (the check
    // changes a copy of it where it upgrades or restamps), so the arena's
    // parse answers it when it can, and cJSON's the texts it declines. A
    // text that does not parse, or holds what the parse would lose (text
    // after the root, a NUL in a name), goes to the check as it stands,
    // which refuses it with its own reason before anything is written back.
    // A text that parses but is no strict JSON (a key twice, bytes that are
    // no UTF-8, a leading zero, a version_format of 1.5) is refused before the version
    // check reads it, which could upgrade it and write it back: the arena's
    // parse finds the fault itself, and the texts it declines are checked
    // once cJSON has parsed them.
    zex::json::StrictFault fault;
    zex::json::ArenaTree arena = zex::json::ArenaTree::parse_strict(raw, size, fault);
    // A NUL byte ends the text that is parsed: whatever follows it would be
    // dropped silently, and an upgrade would write the file back without it.
    // Older releases stored the text with its terminating NUL, which stays
    // allowed. A file that the arena parses whole holds none before the
    // blanks and NULs after its root (a parse over both lengths would give
    // one answer): only the others are looked at for one.
    const size_t len = arena || fault ? size : strlen(raw);
    if (!cJSON_IsBlankTail(raw + len, raw + size)) {
        free(raw);
        if (report) zex::err::append(err, "<%s> '%s': text after a NUL byte at byte %zu\n", kFn, filename, len);
        else ZEX_LOG_ERR("<%s> '%s': text after a NUL byte at byte %zu", kFn, filename, len);
        return -1;
    }
    const zex::json::MemoryWatch memory;
    zex::core::Json own(arena || fault ? nullptr : cJSON_ParseWhole(raw, len, nullptr, 0));
    // A text that could not be parsed for want of memory is not the version
    // check's to refuse: it would parse it again and call it no JSON.
    if (!arena && !fault && !own && memory.ran_out()) {
        free(raw);
        return out_of_memory(kFn, filename, reasons);
    }
    if (own) fault = zex::core::strict_fault(raw, len);
    if (fault) {
        const std::string where = zex::core::at_byte(raw, fault.offset);
        free(raw);
        if (report) zex::err::append(err, "<%s> '%s': %s %s\n", kFn, filename, fault.what.c_str(), where.c_str());
        else ZEX_LOG_ERR("<%s> '%s': %s %s", kFn, filename, fault.what.c_str(), where.c_str());
        return -1;
    }
    const cJSON *tree = arena ? arena.root() : own.get();
    // The version check may replace the text with its upgraded form.
    const int version = arena ? ZEXconfig_check_version_read_only(tree, &raw, report, reasons)
                        : own ? ZEXconfig_check_version_parsed(own.get(), &raw, report, reasons)
                              : ZEXconfig_check_version(&raw, report, reasons);
    zex::core::Text text(std::exchange(raw, nullptr));
    switch (version) {
    case ZEX_VERSION_UPDATED:
        if (std::string why; store_upgraded(filename, text.get(), why) != 0) {
            if (reasons)
                zex::err::append(reasons, "<%s> '%s': the upgraded configuration cannot be stored %s\n", kFn, filename,
                                 why.c_str());
            return -1;
        }
        break;
    case ZEX_VERSION_CURRENT:
        break;
    case ZEX_VERSION_NEWER:
        if (SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0))
            SYSLOG_message(LOG_WARNING,
                           "%%%s-%s-%s: WARNING!!! The configuration has not been loaded from NAND flash, "
                           "because it is next-step software release",
                           "SYS", "W", "EVENT");
        if (reasons)
            zex::err::append(reasons, "<%s> '%s' is of format %s, newer than %d: not loaded\n", kFn, filename,
                             stored_format(tree).c_str(), ZEXCONFIG_FORMAT_CURRENT);
        return -1;
    default:
        if (report) {
            zex::err::append(err, "<%s> Update is failed!\n", kFn);
        } else {
            ZEX_LOG_ERR("<%s> Update is failed!", kFn);
        }
        // An upgrade step that could not allocate its nodes or its text.
        if (memory.ran_out()) out_of_memory(kFn, filename, reasons);
        return -1;
    }

    // The copy is a by-product: a directory in its place that is not ours (a
    // file, a link, one that others can write) or a failed copy is logged and
    // the load goes on, so that no other local user can stop it.
    const auto copy_out = [&](const char *loaded) {
        char copy[64];
        snprintf(copy, sizeof copy, "%s/version_%d.json", kUpdatedConfigs, ZEXCONFIG_FORMAT_CURRENT);
        if (ZEXconfig_prepare_update_log_path() != 0)
            ZEX_LOG_ERR("<%s> copy updated config to '%s' skipped", kFn, copy);
        else if (copy_loaded(filename, loaded, size, zex::core::system_path(copy).c_str()) != 0)
            ZEX_LOG_ERR("<%s> copy updated config to '%s' failed", kFn, copy);
    };
    // A current text is the tree already parsed, which holds its own copy of
    // the text: the text is copied out and freed before the root is filled,
    // so that the two are not held at once beside the new elements. An
    // upgraded text is read back as it was stored, then copied from there;
    // the tree of the old text goes first.
    int parsed;
    if (version == ZEX_VERSION_CURRENT) {
        copy_out(text.get());
        text.reset();
        parsed = parse_tree(tree, cfgs, type, reasons, arena ? &arena : nullptr);
    } else {
        arena = zex::json::ArenaTree();
        own.reset();
        parsed = parse_text(text.get(), cfgs, type, reasons, filename);
        copy_out(nullptr);
    }
    ZEXconfig_calc_and_log_time(&start, "Parse config");
    return parsed;
}

}  // namespace

extern "C" int ZEXconfig_load(ZEXconfigs *cfgs, const char *filename, int type, int report,
                              ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_load";
    if (!zex::given(kFn, 852, {{cfgs, "data"}})) return -1;
    if (!zex::given(kFn, 853, {{filename, "filename"}})) return -1;
    ZEXobject_load_warnings_clear();
    return zex::boundary(kFn, -1, report ? err : nullptr, {"reading", filename},
                         [&] { return load_file(cfgs, filename, type, report, err); });
}

extern "C" int ZEXconfig_save(ZEXconfigs *cfgs, const char *filename, int type, void *fill_arg, int version,
                              uint32_t fill_flags) {
    static constexpr const char *kFn = "ZEXconfig_save";
    if (!zex::given(kFn, 940, {{cfgs, "data"}})) return -1;
    if (!zex::given(kFn, 941, {{filename, "filename"}})) return -1;
    return zex::boundary(kFn, -1, nullptr, {"writing", filename}, [&] {
        zex::core::Text text = generate(cfgs, type, fill_arg, version, fill_flags);
        if (!zex::given(
                kFn, 945, {{text, "text"}})) {
            ZEX_LOG_ERR("<%s> can't generate json representation for '%s'", kFn, filename);
            return 1;
        }
        return replace_stored(kFn, filename, text.get());
    });
}

// The converted text replaces the file in one step (work file and rename), so
// a failed conversion or write leaves the stored file as it was.
extern "C" int ZEXconfig_downgrade_config_file(const char *filename, int format) {
    static constexpr const char *kFn = "ZEXconfig_downgrade_config_file";
    if (!zex::given(kFn, __LINE__, {{filename, "filename"}})) return -1;
    struct stat st;
    if (stat(filename, &st) != 0) return -1;
    if (st.st_size == 0) return ZEXlog_is_eq(kFn, 1380, "0", 0, 0), -1;
    std::unique_ptr<FILE, int (*)(FILE *)> f(fopen(filename, "rb"), fclose);
    if (!f) return -1;
    const size_t size = static_cast<size_t>(st.st_size);
    zex::core::Text text(static_cast<char *>(malloc(size + 4)));
    if (!zex::given(kFn, 1396, {{text, "text"}})) return -1;
    if (fread(text.get(), 1, size, f.get()) != size) return -1;
    text.get()[size] = '\0';
    f.reset();

    char *raw = text.release();
    const int rc = ZEXconfig_downgrade_config(&raw, format);
    text.reset(raw);
    if (rc != 0) return rc;
    return zex::boundary(kFn, -1, nullptr, {"writing", filename}, [&] { return replace_stored(kFn, filename, text.get()); });
}
