// The logging root: its global settings, the console, monitor, SNMP and IPS
// targets, the severity callbacks every log target shares, the process match
// filters and the area check over hosts and files.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "marks.hpp"
#include "zex_syslog.h"
#include "zexconfig_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"
#include "logging_internal.hpp"

namespace {

using SL = ZEXconfig_syslog_t;
using CO = ZEXconfig_syslog_console_t;
using TG = ZEXconfig_syslog_target_t;
using IP = ZEXconfig_syslog_ips_t;
using MA = ZEXconfig_syslog_match_t;
using PS = ZEXconfig_syslog_match_processes_t;
using PR = ZEXconfig_syslog_match_process_t;

constexpr uint32_t kUnset = ZEXCONFIG_SYSLOG_SEVERITY_UNSET;
constexpr uint32_t kInfo = 64;
constexpr uint32_t kProcessTypeOther = 62;
constexpr int kProcesses = ZEXCONFIG_SYSLOG_MATCH_PROCESSES_MAX;

constexpr zex::AttrDecl kRootAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SL, number_of_logs), "number_of_logs"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SL, file_size), "file_size"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SL, cli_logging), "cli_logging"),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(SL, default_facility), "default-facility"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, failure_login), "failure-login"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, userinfo), "userinfo"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, syslog), "syslog"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, timestamp_msec), "timestamp-msec"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, program_name), "program-name"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, sequence_numbers), "sequence-numbers"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, reload_debugging), "reload-debugging"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, task), "task"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, firewall), "firewall"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, aaa), "aaa"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SL, acl), "acl"),
};
constexpr zex::ChildDecl kRootChildren[] = {
    zex::child(ZEX_FIELD(SL, files), "files", ZEXconfig_syslog_files_reflection_init),
    zex::child(ZEX_FIELD(SL, hosts), "hosts", ZEXconfig_syslog_hosts_reflection_init),
    zex::child(ZEX_FIELD(SL, console), "console", ZEXconfig_syslog_console_reflection_init),
    zex::child(ZEX_FIELD(SL, monitor), "monitor", ZEXconfig_syslog_monitor_reflection_init),
    zex::child(ZEX_FIELD(SL, snmp), "snmp", ZEXconfig_syslog_snmp_reflection_init),
    zex::child(ZEX_FIELD(SL, ips), "ips", ZEXconfig_syslog_ips_reflection_init),
};
constexpr zex::NodeDecl kRootDecl = zex::map("syslog_ref_init", kRootAttrs, kRootChildren);

constexpr zex::AttrDecl kConsoleAttrs[] = {
    zex::enumeration(ZEX_FIELD(CO, severity), "severity", ZEXconfig_syslog_console_severity_stringize,
                     ZEXconfig_syslog_console_severity_parse)
        .dflt(kUnset),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(CO, virtual_serial), "virtual-serial")
        .with_check(ZEXconfig_check_syslog_console_virtual_serial),
};
constexpr zex::ChildDecl kConsoleChildren[] = {
    zex::child(ZEX_FIELD(CO, match), "match", ZEXconfig_syslog_match_reflection_init),
};
constexpr zex::NodeDecl kConsoleDecl = zex::map("syslog_console_ref_init", kConsoleAttrs, kConsoleChildren);

constexpr zex::ChildDecl kTargetChildren[] = {
    zex::child(ZEX_FIELD(TG, match), "match", ZEXconfig_syslog_match_reflection_init),
};
constexpr zex::AttrDecl kMonitorAttrs[] = {
    zex::enumeration(ZEX_FIELD(TG, severity), "severity", ZEXconfig_syslog_monitor_severity_stringize,
                     ZEXconfig_syslog_monitor_severity_parse)
        .dflt(kUnset),
};
constexpr zex::NodeDecl kMonitorDecl = zex::map("syslog_monitor_ref_init", kMonitorAttrs, kTargetChildren);
constexpr zex::AttrDecl kSnmpAttrs[] = {
    zex::enumeration(ZEX_FIELD(TG, severity), "severity", ZEXconfig_syslog_snmp_severity_stringize,
                     ZEXconfig_syslog_snmp_severity_parse)
        .dflt(kUnset),
};
constexpr zex::NodeDecl kSnmpDecl = zex::map("syslog_snmp_ref_init", kSnmpAttrs, kTargetChildren);
constexpr zex::AttrDecl kIpsAttrs[] = {
    zex::enumeration(ZEX_FIELD(IP, severity), "severity", ZEXconfig_syslog_ips_severity_stringize,
                     ZEXconfig_syslog_ips_severity_parse)
        .dflt(kUnset),
};
constexpr zex::NodeDecl kIpsDecl = zex::leaf("syslog_ips_ref_init", kIpsAttrs);

constexpr zex::ChildDecl kMatchChildren[] = {
    zex::child(ZEX_FIELD(MA, processes), "processes", ZEXconfig_syslog_match_processes_reflection_init),
};
constexpr zex::NodeDecl kMatchDecl = zex::map("syslog_match_ref_init", {}, kMatchChildren);

constexpr zex::AttrDecl kProcessAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PR, invert), "invert"),
    zex::enumeration(ZEX_FIELD(PR, process_type), "process-type", ZEXconfig_syslog_match_process_proc_type_stringize,
                     ZEXconfig_syslog_match_process_proc_type_parse),
};
constexpr zex::NodeDecl kProcessDecl = zex::leaf("syslog_match_process_ref_init", kProcessAttrs);

// A target in use needs a severity.
int check_target(const char *fn, ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, size_t severity_at,
                 const char *what) {
    if (!zex::given(fn, __LINE__, {{cfgs, "cfg"}, {o, "o"}, {err, "err"}})) return -1;
    if (!ZEXobject_in_use(o)) return 0;
    uint32_t severity;
    memcpy(&severity, static_cast<const uint8_t *>(o) + severity_at, 4);
    if (severity != kUnset) return 0;
    zex::err::write(err, "check 'syslog %s': severity must be set", what);
    return -1;
}

void init_target(TG *t) {
    t->severity = kInfo;
    ZEXconfig_init_syslog_match(&t->match, t);
}

int first_open_slot(const PS *l) {
    for (int i = 0; i < kProcesses; ++i)
        if (!ZEXobject_in_use(l->element[i])) return i;
    return -1;
}

}  // namespace

namespace zex::syslog {

int severity_parse(const char *fn, const char *str, uint32_t *data) {
    if (!given(fn, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    *data = ZEXconfig_syslog_parse_severity(str);
    return *data == kUnset ? -1 : 0;
}

}  // namespace zex::syslog

extern "C" {

ZEX_REFLECTION_INIT(syslog, kRootDecl)
ZEX_REFLECTION_INIT(syslog_console, kConsoleDecl)
ZEX_REFLECTION_INIT(syslog_monitor, kMonitorDecl)
ZEX_REFLECTION_INIT(syslog_snmp, kSnmpDecl)
ZEX_REFLECTION_INIT(syslog_ips, kIpsDecl)
ZEX_REFLECTION_INIT(syslog_match, kMatchDecl)
ZEX_REFLECTION_INIT(syslog_match_process, kProcessDecl)

ZEXobject_ref_t *ZEXconfig_syslog_match_processes_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "syslog_match_processes_ref_init", ZEXobject_kind_plist, ZEXCONFIG_SYSLOG_MATCH_PROCESSES_MAX,
        zex::ElementDecl{sizeof(PR), ZEXconfig_syslog_match_process_reflection_init,
                         ZEXconfig_syslog_match_process_name_get, ZEXconfig_syslog_match_process_name_set,
                         ZEXconfig_syslog_match_process_default_get},
        zex::Callbacks{.search = ZEXconfig_syslog_match_processes_search,
                       .create = ZEXconfig_syslog_match_processes_create,
                       .alloc = ZEXconfig_syslog_match_processes_alloc,
                       .clear = ZEXconfig_syslog_match_processes_clear,
                       .filter_init = ZEXconfig_syslog_match_processes_filter_init,
                       .filter_is_filtered_object = ZEXconfig_syslog_match_processes_filter_is_filtered_object});
    return zex::build(slot, decl);
}

void ZEXconfig_init_syslog(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog, ZEXconfig_syslog_reflection_init, __func__, __LINE__)) return;
    auto *s = static_cast<SL *>(o);
    s->number_of_logs = 1;
    s->file_size = 500;
    s->cli_logging = 0;
    s->default_facility = 7;
    s->failure_login = s->userinfo = s->syslog = s->timestamp_msec = s->program_name = s->sequence_numbers = 0;
    s->reload_debugging = s->task = s->firewall = s->aaa = s->acl = 0;
    ZEXconfig_init_syslog_console(&s->console, s);
    ZEXconfig_init_syslog_monitor(&s->monitor, s);
    ZEXconfig_init_syslog_hosts(&s->hosts, s);
    ZEXconfig_init_syslog_files(&s->files, s);
    ZEXconfig_init_syslog_snmp(&s->snmp, s);
    ZEXconfig_init_syslog_ips(&s->ips, s);
}

void ZEXconfig_init_syslog_console(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_console, ZEXconfig_syslog_console_reflection_init, __func__,
                          __LINE__))
        return;
    auto *c = static_cast<CO *>(o);
    c->reserved = 0xFFFFFFFFu;
    c->severity = kInfo;
    c->virtual_serial = 0;
    ZEXconfig_init_syslog_match(&c->match, c);
}

void ZEXconfig_init_syslog_monitor(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_monitor, ZEXconfig_syslog_monitor_reflection_init, __func__,
                          __LINE__))
        return;
    init_target(static_cast<TG *>(o));
}

void ZEXconfig_init_syslog_snmp(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_snmp, ZEXconfig_syslog_snmp_reflection_init, __func__,
                          __LINE__))
        return;
    init_target(static_cast<TG *>(o));
}

void ZEXconfig_init_syslog_ips(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_ips, ZEXconfig_syslog_ips_reflection_init, __func__, __LINE__))
        return;
    static_cast<IP *>(o)->severity = kInfo;
}

void ZEXconfig_init_syslog_match(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_match, ZEXconfig_syslog_match_reflection_init, __func__,
                          __LINE__))
        return;
    auto *m = static_cast<MA *>(o);
    ZEXconfig_init_syslog_match_processes(&m->processes, m);
}

// The slots are emptied without freeing: an init writes a record that holds nothing yet.
void ZEXconfig_init_syslog_match_processes(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_match_processes,
                          ZEXconfig_syslog_match_processes_reflection_init, __func__, __LINE__))
        return;
    memset(static_cast<PS *>(o)->element, 0, sizeof static_cast<PS *>(o)->element);
}

void ZEXconfig_init_syslog_match_process(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_match_process, ZEXconfig_syslog_match_process_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *p = static_cast<PR *>(o);
    p->process_type = kUnset;
    p->invert = 0;
}

uint32_t ZEXconfig_syslog_parse_severity(const char *text) {
    static constexpr const char *kWords[] = {"emerg", "alert", "crit", "error", "warning", "notice", "info", "debug", "none"};
    static constexpr uint32_t kValues[] = {1, 2, 4, 8, 16, 32, 64, 128, 0};
    if (!text) return kUnset;
    for (size_t i = 0; i < std::size(kWords); ++i)
        if (strcmp(text, kWords[i]) == 0) return kValues[i];
    return kUnset;
}

#define ZEX_SYSLOG_SEVERITY_DEFINE(target)                                                                   \
    int ZEXconfig_syslog_##target##_severity_parse(const char *str, uint32_t *data) {                        \
        return zex::syslog::severity_parse(__func__, str, data);                                             \
    }                                                                                                        \
    const char *ZEXconfig_syslog_##target##_severity_stringize(uint32_t value) {                             \
        return ZEXconfig_syslog_stringize_severity(value);                                                   \
    }
ZEX_SYSLOG_SEVERITY_DEFINE(console)
ZEX_SYSLOG_SEVERITY_DEFINE(monitor)
ZEX_SYSLOG_SEVERITY_DEFINE(snmp)
ZEX_SYSLOG_SEVERITY_DEFINE(ips)
ZEX_SYSLOG_SEVERITY_DEFINE(file)
ZEX_SYSLOG_SEVERITY_DEFINE(host)
#undef ZEX_SYSLOG_SEVERITY_DEFINE

int ZEXconfig_check_syslog_console(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return check_target(__func__, cfgs, o, err, offsetof(CO, severity), "console");
}
int ZEXconfig_check_syslog_monitor(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return check_target(__func__, cfgs, o, err, offsetof(TG, severity), "monitor");
}
int ZEXconfig_check_syslog_snmp(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return check_target(__func__, cfgs, o, err, offsetof(TG, severity), "snmp");
}

int ZEXconfig_check_syslog_console_virtual_serial(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!ptr && size) return zex::null_line(__func__, __LINE__, "ptr", -1);
    if ((ptr || size) && SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0))
        SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! Changes of virtual-serial will be applying after reboot", "SYS",
                       "W", "EVENT");
    return 0;
}

int ZEXconfig_syslog_console_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__syslog_console, ZEXconfig_init_syslog_console, __func__);
}
int ZEXconfig_syslog_monitor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__syslog_monitor, ZEXconfig_init_syslog_monitor, __func__);
}
int ZEXconfig_syslog_snmp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__syslog_snmp, ZEXconfig_init_syslog_snmp, __func__);
}

// The area: hosts first, then files; the targets are not visited.
int ZEXconfig_check_syslog(ZEXconfigs *cfgs, ZEXconfig_syslog_t *syslog, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {syslog, "o"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_syslog_hosts(cfgs, &syslog->hosts, err) != 0) return -1;
    return ZEXconfig_check_syslog_files(cfgs, &syslog->files, err);
}

// ---- process match filters ----------------------------------------------------------

void *ZEXconfig_syslog_match_process_default_get(void) {
    static PR *rec = zex::og::default_record<PR>(ZEXconfig_init_syslog_match_process);
    return rec;
}

const char *ZEXconfig_syslog_match_process_name_get(const void *element) {
    return element ? static_cast<const PR *>(element)->name : nullptr;
}

int ZEXconfig_syslog_match_process_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    if (!*name) return 0;
    auto *p = static_cast<PR *>(element);
    const size_t len = strlen(name);
    const size_t kept = len < sizeof p->name ? len : sizeof p->name - 1;
    memcpy(p->name, name, kept);
    memset(p->name + kept, 0, sizeof p->name - kept);
    if (len != kept) {
        ZEX_LOG_ERR("<%s> cannot set name '%s': is too long", __func__, name);
        return 0;
    }
    uint32_t type = kUnset;
    ZEXconfig_syslog_match_process_proc_type_parse(name, &type);
    p->process_type = type;
    return 0;
}

int ZEXconfig_syslog_match_process_proc_type_parse(const char *str, uint32_t *data) {
    if (!zex::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    const ZEXconfig_syslog_process_t *e = ZEXconfig_syslog_process_get_by_name(str);
    if (!e) {
        ZEX_LOG_ERR("<%s> not supported process '%s", __func__, str);
        *data = kUnset;
        return -1;
    }
    *data = e->type;
    return 0;
}

const char *ZEXconfig_syslog_match_process_proc_type_stringize(uint32_t value) {
    const ZEXconfig_syslog_process_t *e = value < kProcessTypeOther ? ZEXconfig_syslog_process_get_by_id(value) : nullptr;
    if (!e) {
        ZEX_LOG_ERR("<%s> not supported process type %d", __func__, static_cast<int>(value));
        return nullptr;
    }
    return e->name;
}

int ZEXconfig_syslog_match_processes_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    uint32_t type = kUnset;
    ZEXconfig_syslog_match_process_proc_type_parse(name, &type);
    if (type == kUnset) {
        ZEX_LOG_ERR("<%s> ZEXconfig_syslog_match_process_proc_type_parse failed", __func__);
        return -1;
    }
    const auto *l = static_cast<const PS *>(list);
    for (int i = 0; i < kProcesses; ++i)
        if (ZEXobject_in_use(l->element[i]) && l->element[i]->process_type == type) return i;
    return -1;
}

int ZEXconfig_syslog_match_processes_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    return first_open_slot(static_cast<const PS *>(list));
}

int ZEXconfig_syslog_match_processes_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {err, "err"}})) return -1;
    auto *l = static_cast<PS *>(list);
    const int i = first_open_slot(l);
    if (i < 0) {
        zex::err::write(err, "Maximum number of processes: %d, delete some first", kProcesses);
        return -1;
    }
    if (!l->element[i]) {
        auto *p = static_cast<PR *>(ZEXobject_element_zalloc(sizeof(PR)));
        if (!zex::given(
                __func__, __LINE__, {{p, "processes->element[idx]"}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
            return -1;
        }
        ZEXconfig_init_syslog_match_process(p, l);
        l->element[i] = p;
    }
    ZEXobject_set_in_use(l->element[i], 1);
    return i;
}

int ZEXconfig_syslog_match_processes_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (idx >= static_cast<uint32_t>(kProcesses))
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kProcesses - 1), -1;
    auto *l = static_cast<PS *>(list);
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "processes->element[idx]"}})) return -1;
    zex::mark_changed(l->element[idx]);
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

int ZEXconfig_syslog_match_processes_filter_init(void *filter, const char *text) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<uint8_t *>(filter);
    f[0] = 1;
    memcpy(f + 1, &text, sizeof text);
    return 0;
}

// Only "valid" shows anything: the processes the table knows.
int ZEXconfig_syslog_match_processes_filter_is_filtered_object(void *filter, const void *element) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {element, "o"}})) return 1;
    const char *text;
    memcpy(&text, static_cast<const uint8_t *>(filter) + 1, sizeof text);
    if (!text || strcmp(text, "valid") != 0) return 1;
    const uint32_t type = static_cast<const PR *>(element)->process_type;
    return type == kUnset || type == kProcessTypeOther;
}

int ZEXconfig_syslog_match_process_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__syslog_match_process, ZEXconfig_init_syslog_match_process,
                              __func__);
}

int ZEXconfig_syslog_match_processes_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode) {
    return zex::syslog::reset_list(o, root, err, ZEXconfig_type__syslog_match_processes, __func__, [&] {
        auto *l = static_cast<PS *>(o);
        for (int i = 0; i < kProcesses; ++i) {
            PR *p = l->element[i];
            if (ZEXobject_in_use(p) && ZEXconfig_syslog_match_process_default(p, root, err, mode) != 0) return -1;
        }
        return 0;
    });
}

}  // extern "C"
