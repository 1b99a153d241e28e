// Three small nodes: "service" (the session switches), "archive" (automatic
// saving of the configuration, locally or to a remote path) and "mac-table"
// (the MAC table's aging time).
#include <cstdint>
#include <cstring>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig_path.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"

namespace {

using SV = ZEXconfig_service_t;
using AR = ZEXconfig_archive_t;
using MT = ZEXconfig_mac_table_t;
static_assert(sizeof(ZEXconfig_path_t) == sizeof(AR::path));

constexpr uint32_t kReject = 1;
constexpr uint32_t kLocal = 0;
constexpr uint32_t kRemote = 1;
constexpr uint32_t kUnknownType = 0xFFFFFFFFu;

constexpr zex::enums::Entry kActionTexts[] = {{1, "reject"}, {2, "deny"}, {3, "permit"}};
constexpr ZEXconfig_enum_table_t kActionTable = zex::enums::table(kActionTexts);
constexpr zex::enums::Enum kAction{&kActionTable, "ZEXconfig_service_sessions_unknown_action_parse",
                                   "%%%s-%s-%s: <%s> unknown action: '%s'", "%%%s-%s-%s: <%s> unknown action: '%d'"};

constexpr zex::enums::Entry kTypeTexts[] = {{0, "local"}, {1, "remote"}, {2, "both"}};
constexpr ZEXconfig_enum_table_t kTypeTable = zex::enums::table(kTypeTexts);
constexpr zex::enums::Enum kType{&kTypeTable,         "ZEXconfig_archive_type_backup_parse",
                                 "%%%s-%s-%s: <%s> unknown type backup: '%s'", "%%%s-%s-%s: <%s> unknown type backup: '%d'",
                                 nullptr,             kUnknownType,
                                 zex::enums::Unknown::store_and_pass};

constexpr zex::AttrDecl kServiceAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SV, sessions_counters), "sessions-counters"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SV, sessions_classification), "sessions-classification"),
    zex::enumeration(ZEX_FIELD(SV, sessions_unknown_action), "sessions-unknown-action",
                     ZEXconfig_service_sessions_unknown_action_stringize, ZEXconfig_service_sessions_unknown_action_parse),
};
constexpr zex::NodeDecl kServiceDecl = zex::leaf("service_ref_init", kServiceAttrs);

constexpr zex::AttrDecl kArchiveAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AR, auto_save), "auto-save"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AR, by_commit), "by-commit"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AR, time_period), "time-period"),
    zex::attr(ZEXOBJ_T_PATH, ZEX_FIELD(AR, path), "path").with_check(ZEXconfig_check_archive_path),
    zex::enumeration(ZEX_FIELD(AR, type_backup), "type_backup", ZEXconfig_archive_type_backup_stringize,
                     ZEXconfig_archive_type_backup_parse)
        .dflt(kUnknownType),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AR, count_backup), "count_backup"),
};
constexpr zex::NodeDecl kArchiveDecl = zex::leaf("archive_ref_init", kArchiveAttrs);

constexpr zex::AttrDecl kMacTableAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(MT, aging_time), "aging-time").with_check(ZEXconfig_check_mac_table_aging_time),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(MT, save_secure_freq), "save-secure-freq"),
};
constexpr zex::NodeDecl kMacTableDecl = zex::leaf("mac_table_ref_init", kMacTableAttrs);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(service, kServiceDecl)
ZEX_REFLECTION_INIT(archive, kArchiveDecl)
ZEX_REFLECTION_INIT(mac_table, kMacTableDecl)

void ZEXconfig_init_service(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__service, ZEXconfig_service_reflection_init, __func__, __LINE__)) return;
    auto *s = static_cast<SV *>(o);
    s->sessions_counters = 0;
    s->sessions_classification = 0;
    s->sessions_unknown_action = kReject;
}

void ZEXconfig_init_archive(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__archive, ZEXconfig_archive_reflection_init, __func__, __LINE__)) return;
    auto *a = static_cast<AR *>(o);
    a->auto_save = 0;
    a->by_commit = 0;
    a->time_period = 720;
    a->type_backup = kRemote;
    a->count_backup = 1;
    ZEXconfig_path_init(a->path);
}

void ZEXconfig_init_mac_table(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mac_table, ZEXconfig_mac_table_reflection_init, __func__, __LINE__))
        return;
    auto *m = static_cast<MT *>(o);
    m->aging_time = 300;
    m->save_secure_freq = 1200;
}

int ZEXconfig_service_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__service, ZEXconfig_init_service, __func__);
}
int ZEXconfig_archive_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__archive, ZEXconfig_init_archive, __func__);
}

int ZEXconfig_service_sessions_unknown_action_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kAction, str, data);
}
const char *ZEXconfig_service_sessions_unknown_action_stringize(uint32_t value) {
    return zex::enums::stringize(kAction, __func__, value);
}
int ZEXconfig_archive_type_backup_parse(const char *str, uint32_t *data) { return zex::enums::parse(kType, str, data); }
const char *ZEXconfig_archive_type_backup_stringize(uint32_t value) {
    return zex::enums::stringize(kType, __func__, value);
}

int ZEXconfig_check_archive_path(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    const auto *a = static_cast<const AR *>(o);
    // An unknown type is kept by the load; it is refused here, with a reason
    // so that no validation fails without one.
    if (a->type_backup == kUnknownType) {
        ZEX_LOG_DBG("<%s:%d> check archive type: 'type' has invalid value", __func__, __LINE__);
        zex::err::write(err, "check archive: 'type_backup' has invalid value");
        return -1;
    }
    if (ZEXconfig_path_is_valid(ptr) || a->type_backup == kLocal) return 0;
    const char *type = ZEXconfig_archive_type_backup_stringize(a->type_backup);
    if (!type) type = "";
    bool written = true;
    if (a->auto_save)
        written = static_cast<bool>(
            zex::err::write_at_end(err, "check archive: for using 'auto' with 'type %s', set remote 'path' first", type));
    if (a->by_commit)
        written = static_cast<bool>(
            a->auto_save ? zex::err::write_after_text(err, "%scheck archive: for using 'by-commit' with 'type %s', set remote 'path' first", "\n", type)
                         : zex::err::write_at_end(err, "%scheck archive: for using 'by-commit' with 'type %s', set remote 'path' first", "", type));
    if (!a->auto_save && !a->by_commit) return 0;
    if (!written) ZEX_LOG_DBG("<%s:%d> ZEXconfig_snprintf failed", __func__, __LINE__);
    return -1;
}

int ZEXconfig_check_archive(ZEXconfigs *cfgs, ZEXconfig_archive_t *archive, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{archive, "data"}, {cfgs, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_archive_path(&cfgs->candidate, archive, archive->path, sizeof archive->path, err) == 0) return 0;
    ZEX_LOG_DBG("<%s> ZEXconfig_check_archive_path failed", __func__);
    return -1;
}

int ZEXconfig_check_mac_table_aging_time(void *root, void *o, const void *ptr, uint32_t size,
                                         ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    const auto v = static_cast<int32_t>(zex::core::u32_of(ptr));
    if (v % 10 == 0) return 0;
    const int32_t nearest = (v / 10 + (v % 10 >= 5 ? 1 : 0)) * 10;
    zex::err::write(err,
                    "check 'aging time': 'aging time' should be a multiple of 10,\n        closest valid value to yours "
                    "would be %d",
                    nearest);
    return -1;
}

}  // extern "C"
