// Log files: the local files the router writes its log into, keyed by a
// path value; their creation rules, the listing that adds the log files
// found on the router, and their check.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zex_system.h"
#include "zexconfig_path.h"
#include "zexconfig_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"
#include "logging_internal.hpp"
#include "boundary.hpp"

namespace {

using FS = ZEXconfig_syslog_files_t;
using F = ZEXconfig_syslog_file_t;
// The record keeps the path as raw bytes, and path_of and the path functions treat them as a
// ZEXconfig_path_t; a difference in size would make them read or write beyond the field.
static_assert(sizeof(ZEXconfig_path_t) == ZEXCONFIG_PATH_VALUE_SIZE);

constexpr uint32_t kUnset = ZEXCONFIG_SYSLOG_SEVERITY_UNSET;
constexpr size_t kNameText = 1028;
constexpr size_t kListedMax = 56;  // prefix and entry name together

// Gives a view into the element, not a copy, so it is good only as long as the element is.
const ZEXconfig_path_t *path_of(const F *f) { return reinterpret_cast<const ZEXconfig_path_t *>(f->path); }

// The router's log directories and the names the listing gives their files.
struct LogDir {
    const char *dir;
    const char *prefix;
};
// Order matters: router_file picks entries 0 and 2 by index, so a new directory belongs at the
// end. Both columns need their trailing slash, because file names are joined on directly.
constexpr LogDir kLogDirs[] = {
    {"/mnt/data/syslog/", "flash:syslog/"},
    {"/mnt/critlog/", "flash:critlog/"},
    {"/var/log/syslog/", "tmpsys:syslog/"},
};

// Labels of the directory a name must not leave.
struct Label {
    const char *prefix;
    const char *label;
};
constexpr Label kLabels[] = {
    {"flash:syslog/", "flash:syslog"}, {"tmpsys:syslog/", "tmpsys:syslog"}, {"usb://", "usb"}, {"mmc://", "mmc"}};

struct Reserved {
    const char *name;
    // True refuses longer names that begin with the text too; false asks for an exact match, so
    // "tmpsys:syslog/auth.log" is refused while "tmpsys:syslog/auth.log.1" is not.
    bool prefix;
};
constexpr Reserved kReserved[] = {
    {"tmpsys:syslog/techsupport", false},        {"tmpsys:syslog/auth.log", false},
    {"tmpsys:syslog/dhcp-server", false},        {"tmpsys:syslog/zex_excluded_procs", false},
    {"tmpsys:syslog/memory_diff", false},        {"tmpsys:syslog/zabbix_agent", true},
    {"tmpsys:syslog/zabbix_proxy", true},
};

const char *label_of(const char *name) {
    for (const Label &l : kLabels)
        if (strncmp(name, l.prefix, strlen(l.prefix)) == 0) return l.label;
    return "unknown";
}

// The file name of an element as text; false (logged) when it has none.
bool name_text(const char *fn, int line, const F *f, char *buf, size_t size) {
    if (ZEXconfig_path_stringize(path_of(f), buf, size) == 0) return true;
    ZEX_LOG_ERR("<%s:%d> ZEXconfig_path_stringize failed", fn, line);
    return false;
}

// Where a configured file of a scanned log directory lies on the router,
// below the path prefix; empty for a file of no scanned directory.
std::string router_file(const ZEXconfig_path_t *p) {
    // The directory alone goes through lh::path and the file name is joined on afterwards, as the
    // scan also does with the directory. A tmpsys syslog file "a.log" thus lies at "a.log" below
    // the mapped "/var/log/syslog/".
    if (ZEXconfig_path_protocol_is_flash(p) && p->flash_dir == ZEXCONFIG_PATH_FLASH_DIR_SYSLOG)
        return lh::path(kLogDirs[0].dir) + p->file;
    if (ZEXconfig_path_protocol_is_tmpsys(p) && p->tmpsys_dir == ZEXCONFIG_PATH_TMPSYS_DIR_SYSLOG)
        return lh::path(kLogDirs[2].dir) + p->file;
    return {};
}

int add(const char *fn, char **buffer, uint32_t *size, uint32_t *length, const char *text) {
    if (ZEXconfig_buffer_add(buffer, size, length, text) == 0) return 0;
    ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", fn);
    return -1;
}

// The filter for scandir, which keeps entries with a nonzero result. On a file system that does
// not fill in d_type, entries read DT_UNKNOWN and are kept.
int not_directory(const struct dirent *e) { return e->d_type != DT_DIR; }

// The files found in one log directory, in name order.
int list_directory(const char *fn, const LogDir &d, char **buffer, uint32_t *size, uint32_t *length) {
    struct dirent **entries = nullptr;
    const int n = scandir(lh::path(d.dir).c_str(), &entries, not_directory, alphasort);
    // A directory that cannot be read counts as holding no files, so the listing goes on with the
    // others. The array starts as null, which makes free harmless when scandir fails, and an empty
    // result may still have allocated it.
    if (n <= 0) return free(entries), 0;
    int rc = 0;
    const size_t prefix = strlen(d.prefix);
    for (int i = 0; i < n; ++i) {
        const char *name = entries[i]->d_name;
        // After a failed add the loop keeps running merely to free the remaining entries. Names
        // starting with a dot are left out.
        if (rc == 0 && name[0] != '.') {
            // "flash:syslog/" has 13 characters, which leaves 43 for the entry name; the other two
            // prefixes have 14 and leave 42. A longer name is skipped with an optional warning and
            // does not fail the listing.
            if (prefix + strlen(name) <= kListedMax) {
                rc = add(fn, buffer, size, length, (std::string(d.prefix) + name).c_str());
            } else if (SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0)) {
                SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! syslog file name '%s%s' is too long", "SYS", "W",
                               "EVENT", d.prefix, name);
            }
        }
        // scandir allocates the entries one by one and the array separately, so both have to be
        // freed, and the warning above must have used the name by now.
        free(entries[i]);
    }
    free(entries);
    return rc;
}

}  // namespace

extern "C" {

ZEXobject_ref_t *ZEXconfig_syslog_file_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::AttrDecl attrs[] = {
        zex::enumeration(ZEX_FIELD(F, severity), "severity", ZEXconfig_syslog_file_severity_stringize,
                         ZEXconfig_syslog_file_severity_parse)
            .dflt(kUnset),
    };
    static constexpr zex::ChildDecl children[] = {
        zex::child(ZEX_FIELD(F, match), "match", ZEXconfig_syslog_match_reflection_init),
    };
    static constexpr zex::NodeDecl decl = zex::map("syslog_file_ref_init", attrs, children);
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_syslog_files_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // The key is a binary path value and not plain text, so this list supplies a byte_order
    // callback, which the LLDP lists do without.
    static constexpr zex::NodeDecl decl = zex::list(
        "syslog_files_ref_init", ZEXobject_kind_list, ZEXCONFIG_SYSLOG_FILES_MAX,
        zex::ElementDecl{sizeof(F), ZEXconfig_syslog_file_reflection_init, ZEXconfig_syslog_file_name_get,
                         ZEXconfig_syslog_file_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_syslog_files_names_get,
                       .search = ZEXconfig_syslog_files_search,
                       .create = ZEXconfig_syslog_files_create,
                       .alloc = ZEXconfig_syslog_files_alloc,
                       .byte_order = ZEXconfig_syslog_file_byte_order});
    return zex::build(slot, decl);
}

void ZEXconfig_init_syslog_files(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_files, ZEXconfig_syslog_files_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<FS *>(o);
    for (F &f : l->element) ZEXconfig_init_syslog_file(&f, l);
}

void ZEXconfig_init_syslog_file(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_file, ZEXconfig_syslog_file_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *f = static_cast<F *>(o);
    // The path is cleared together with the rest, so a reset element keeps no name, unlike a
    // network policy, whose init leaves the name in place.
    ZEXconfig_path_init(f->path);
    f->reserved = 0;
    f->severity = kUnset;
    ZEXconfig_init_syslog_match(&f->match, f);
}

const char *ZEXconfig_syslog_file_name_get(const void *element) {
    // The text lives in one buffer shared by the calls, so a result must be used or copied before
    // the next call. The search below does so by comparing it at once.
    static char text[kNameText];
    if (!element) return nullptr;
    return name_text(__func__, __LINE__, static_cast<const F *>(element), text, sizeof text) ? text : nullptr;
}

int ZEXconfig_syslog_file_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    // The text is parsed straight into the element, so what is stored is the path value; the text
    // itself is not kept and is rebuilt on reading.
    if (ZEXconfig_path_parse(name, static_cast<F *>(element)->path) != 0) {
        ZEX_LOG_ERR("<%s> wrong path format: '%s'", __func__, name);
        return -1;
    }
    return 0;
}

int ZEXconfig_syslog_file_byte_order(void *element, int order) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}})) return -1;
    // Big-endian is the order that needs no change; for another one the path's bytes are swapped
    // in place, so calling this twice would undo it.
    if (order != ZEXOBJECT_BYTE_ORDER_BIG) ZEXconfig_path_bswap(static_cast<F *>(element)->path);
    return 0;
}

int ZEXconfig_syslog_files_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    const auto *l = static_cast<const FS *>(list);
    for (int i = 0; i < ZEXCONFIG_SYSLOG_FILES_MAX; ++i) {
        if (!ZEXobject_in_use(&l->element[i])) continue;
        // The stored value is turned back into text for the comparison, so a name matches only in
        // the spelling that stringizing gives. An element whose path has no text is passed over.
        const char *own = ZEXconfig_syslog_file_name_get(&l->element[i]);
        if (own && strcmp(own, name) == 0) return i;
    }
    return -1;
}

int ZEXconfig_syslog_files_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    return zex::syslog::first_free(*static_cast<const FS *>(list));
}

int ZEXconfig_syslog_files_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    path_parse_t resolved;
    // Run first just to recognise a name that climbs out of its directory, which deserves its own
    // message. Its other failures are left to ZEXconfig_path_parse below, and the parse is
    // released before the branch.
    const int escape = path_parse_quiet(&resolved, name);
    free_path_parse(&resolved);
    if (escape == PATH_PARSE_ESCAPE) {
        zex::err::append(err, "name \"%s\" is invalid, you can not leave the parent directory \"%s\"", name, label_of(name));
        return -1;
    }
    // Parsing into a scratch value tests the format without touching the list, so a refused name
    // leaves no trace in a slot.
    ZEXconfig_path_t scratch;
    if (ZEXconfig_path_parse(name, &scratch) != 0) {
        zex::err::append(err,
                         "filename \"%s\" is invalid, path cannot contain sequences of '.', '/' and cannot ends with '/'",
                         name);
        return -1;
    }
    for (const Reserved &r : kReserved) {
        // Skips entries that do not match, so the lines below run for the first reserved name that
        // does.
        if (r.prefix ? strncmp(name, r.name, strlen(r.name)) != 0 : strcmp(name, r.name) != 0) continue;
        zex::err::append(err, r.prefix ? "name starting with \"%s\" is reserved" : "name \"%s\" is reserved", name);
        return -1;
    }
    auto *l = static_cast<FS *>(list);
    const int i = zex::syslog::first_free(*l);
    if (i < 0) {
        zex::err::replace(err, "Maximum number of syslog files: %d, delete some first", ZEXCONFIG_SYSLOG_FILES_MAX);
        return -1;
    }
    // Claims the slot but does not store the name; ZEXconfig_syslog_file_name_set writes it. Being
    // the last step, it happens only after the tests above have passed.
    ZEXobject_set_in_use(&l->element[i], 1);
    return i;
}

// "all" lists the log files found on the router, then the configured ones
// that the scan has not listed already.
int ZEXconfig_syslog_files_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                     uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_syslog_files_names_get", __LINE__,
                        {{list, "list"}, {buffer, "buffer"}, {size, "size"}, {length, "length"}, {filter, "mode"}}))
            return -1;
        const auto *l = static_cast<const FS *>(list);
        // Another filter text lists the configured files alone, without touching the directories.
        const bool all = strcmp(filter, "all") == 0;
        if (all)
            for (const LogDir &d : kLogDirs)
                if (list_directory("ZEXconfig_syslog_files_names_get", d, buffer, size, length) != 0) return -1;
        for (const F &f : l->element) {
            if (!ZEXobject_in_use(&f)) continue;
            char text[kNameText];
            // An element whose path cannot be shown is left out instead of failing the whole
            // listing.
            if (ZEXconfig_path_stringize(path_of(&f), text, sizeof text) != 0) continue;
            if (all) {
                const std::string on_router = router_file(path_of(&f));
                // A configured file that exists in a scanned directory is taken as listed by the
                // scan. One that has not been created yet is not found there and is still added
                // from the configuration.
                if (!on_router.empty() && access(on_router.c_str(), F_OK) == 0) continue;
            }
            if (add("ZEXconfig_syslog_files_names_get", buffer, size, length, text) != 0) return -1;
        }
        return 0;
    });
}

int ZEXconfig_check_syslog_file(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *f = static_cast<const F *>(o);
    // A free slot passes, as its init leaves the severity unset; without that test an empty list
    // would be refused.
    if (!ZEXobject_in_use(f) || f->severity != kUnset) return 0;
    char text[kNameText];
    if (!name_text(__func__, __LINE__, f, text, sizeof text)) return -1;
    zex::err::append(err, "check 'syslog file %s': severity must be set", text);
    return -1;
}

int ZEXconfig_check_syslog_files(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {list, "list"}, {err, "err"}})) return -1;
    auto *l = static_cast<FS *>(list);
    for (F &f : l->element)
        if (ZEXobject_in_use(&f) && ZEXconfig_check_syslog_file(cfgs, &f, err) != 0) return -1;
    return 0;
}

int ZEXconfig_syslog_file_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Ends in the element's init, which marks the header not in use, so resetting an entry also
    // removes it from the list and frees its slot.
    return zex::system::reset(o, root, err, ZEXconfig_type__syslog_file, ZEXconfig_init_syslog_file, __func__);
}

int ZEXconfig_syslog_files_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode) {
    return zex::syslog::reset_list(o, root, err, ZEXconfig_type__syslog_files, __func__, [&] {
        for (F &f : static_cast<FS *>(o)->element)
            if (ZEXobject_in_use(&f) && ZEXconfig_syslog_file_default(&f, root, err, mode) != 0) return -1;
        return 0;
    });
}

}  // extern "C"
