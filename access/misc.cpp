// AAA accounting, login attempts, per-service source VRFs, command aliases
// and command privileges.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "internal.hpp"
#include "network.h"
#include "text_out.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "core/list_kinds.hpp"
#include "core/name_search.hpp"

using namespace zex::access;

namespace {

using AC = ZEXconfig_access_aaa_accounting_t;
using AT = ZEXconfig_access_aaa_attempts_t;
using SV = ZEXconfig_access_source_vrf_t;
using A = ZEXconfig_access_alias_t;
using AS = ZEXconfig_access_aliases_t;
using C = ZEXconfig_access_command_t;
using CS = ZEXconfig_access_commands_t;

// These two codes go in the place where the other tables pass a ZEXOBJ_T_ constant, so each method
// list is declared with a type code of its own.
constexpr uint8_t kAcntLoginMethods = 40, kAcntCommandsMethods = 41;

// The check callbacks judge a list on its own. Whether a server exists for a listed method is a
// separate question, answered by ZEXconfig_check_access_aaa_accounting, because it needs the whole
// candidate configuration.
constexpr zex::AttrDecl kAcAttrs[] = {
    zex::attr(kAcntLoginMethods, ZEX_FIELD(AC, login_methods), "login-methods")
        .with_check(ZEXconfig_check_access_aaa_accounting_login_methods),
    zex::attr(kAcntCommandsMethods, ZEX_FIELD(AC, commands_methods), "commands-methods")
        .with_check(ZEXconfig_check_access_aaa_accounting_commands_methods),
};
constexpr zex::NodeDecl kAcDecl = zex::leaf("access_aaa_accounting_ref_init", kAcAttrs);
// Neither number has a check callback here, so this table sets no range for them. Their starting
// values are written by ZEXconfig_init_access_aaa_attempts.
constexpr zex::AttrDecl kAtAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AT, limit), "limit"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AT, unlock_time), "unlock-time"),
};
constexpr zex::NodeDecl kAtDecl = zex::leaf("access_aaa_attempts_ref_init", kAtAttrs);
// The six check functions are generated by ZEX_SOURCE_VRF further down. A new service needs a row
// here, a macro line there and a row in ZEXconfig_check_access_source_vrf, or one of the two ways
// of checking will miss it.
constexpr zex::AttrDecl kSvAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SV, ssh), "ssh").with_check(ZEXconfig_check_access_source_vrf_ssh),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SV, ftp), "ftp").with_check(ZEXconfig_check_access_source_vrf_ftp),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SV, sftp), "sftp").with_check(ZEXconfig_check_access_source_vrf_sftp),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SV, scp), "scp").with_check(ZEXconfig_check_access_source_vrf_scp),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SV, tftp), "tftp").with_check(ZEXconfig_check_access_source_vrf_tftp),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SV, http), "http").with_check(ZEXconfig_check_access_source_vrf_http),
};
constexpr zex::NodeDecl kSvDecl = zex::leaf("access_source_vrf_ref_init", kSvAttrs);

// The declared default of the mode, 0xFFFFFFFF, is the -1 that ZEXconfig_init_access_alias stores,
// read as an unsigned number. The two must stay equal. The alias name has no row because it goes
// through the name callbacks in kAliasesDecl.
constexpr zex::AttrDecl kAliasAttrs[] = {
    zex::enumeration(ZEX_FIELD(A, mode), "mode", ZEXconfig_access_alias_mode_stringize, ZEXconfig_access_alias_mode_parse)
        .dflt(0xFFFFFFFFu),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(A, command), "command"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(A, modifier), "modifier"),
};
constexpr zex::NodeDecl kAliasDecl = zex::leaf("access_alias_ref_init", kAliasAttrs);
// The element entry lets generic list code handle an alias by its size, reflection, name getter
// and setter and default record. No search callback is given, unlike in kCommandsDecl.
constexpr zex::NodeDecl kAliasesDecl = zex::list(
    "access_aliases_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_ACCESS_ALIASES_CNT,
    zex::ElementDecl{sizeof(A), ZEXconfig_access_alias_reflection_init, ZEXconfig_access_alias_name_get,
                     ZEXconfig_access_alias_name_set, ZEXconfig_access_alias_default_get},
    zex::Callbacks{.create = ZEXconfig_access_aliases_create,
                   .alloc = ZEXconfig_access_aliases_alloc,
                   .clear = ZEXconfig_access_aliases_clear});

// The mode has no row in kCommandAttrs, because it is part of the element's name, so its byte
// order is handled by this callback. A null object and big-endian order are accepted and change
// nothing.
int command_byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        C *c = static_cast<C *>(o);
        // A mode of 2, 0x00000002, becomes 0x02000000, and a second swap brings it back. The unset
        // mode -1 has the same four bytes throughout and so reads the same either way.
        c->mode = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(c->mode)));
    }
    return 0;
}
constexpr zex::AttrDecl kCommandAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, permission), "permission").with_check(ZEXconfig_check_access_command_permission),
};
// The leaf is built from a name and an attribute table, and the byte order callback is added
// afterwards. Doing this in a lambda called on the spot keeps the finished declaration a
// compile-time constant.
constexpr zex::NodeDecl kCommandDecl = [] {
    zex::NodeDecl d = zex::leaf("access_command_ref_init", kCommandAttrs);
    d.cb.byte_order = command_byte_order;
    return d;
}();
// The search callback is the shared search by name, which works on the text that
// ZEXconfig_access_command_name_get builds. A change to that text therefore also changes which
// keys are found.
constexpr zex::NodeDecl kCommandsDecl = zex::list(
    "access_commands_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_ACCESS_COMMANDS_CNT,
    zex::ElementDecl{sizeof(C), ZEXconfig_access_command_reflection_init, ZEXconfig_access_command_name_get,
                     ZEXconfig_access_command_name_set, ZEXconfig_access_command_default_get},
    zex::Callbacks{.search = zex::core::search_slots_by_name,
                   .create = ZEXconfig_access_commands_create,
                   .alloc = ZEXconfig_access_commands_alloc,
                   .clear = ZEXconfig_access_commands_clear});

// Common body of the two method list checks. The caller gives the width expected for its list, the
// validity test and the message, and passes its own function name on for the log.
int acnt_check(void *root, void *o, const void *value, uint32_t size, uint32_t width, int (*valid)(const void *),
               const char *msg, ZEXobject_error_description *err, const char *fn) {
    zex::err::rewind(err);
    // A guard result of zero or less is already the answer and is handed back as it is. Only a
    // positive result means that there is a value left to judge.
    const int g = sized_guard(fn, __LINE__, root, o, value, size, width, err);
    if (g <= 0) return g;
    if (valid(value) == 1) return 0;
    zex::err::write(err, "%s", msg);
    return -1;
}

// The FTP client opens its connections from its source address: that
// address must be the router's own in the VRF that FTP is given.
int ftp_source_present(void *root, const char *vrf, ZEXobject_error_description *err, const char *fn) {
    // The address is taken from the same root that is being checked, so a new source address and a
    // new VRF in one candidate are judged together.
    network_ip_address_t a;
    memcpy(&a, &as_root(root)->remote_connect.ftp_client.source_addr, sizeof a);
    // Without a valid source address the client is tied to none, so there is nothing to look for
    // in the VRF and the check passes.
    if (!network_ip_address_is_valid(&a)) return 0;
    zex_units_t missing = 0;
    const int rc = ZEXconfig_static_addrs_addr_assigned_in_vrf(ZEXconfig_get_active_units_set(root), root, &a, vrf, 0, &missing);
    // The error result -1 has to be sorted out before the plain truth test below, which would
    // otherwise take it for "address found". It is logged, and the VRF is refused.
    if (rc == -1) return ZEXlog_is_eq(fn, __LINE__, "addr_assigned", rc, -1), -1;
    if (rc) return 0;
    // The result was 0, so the address was not found. The units that the lookup reported in
    // missing are attached to the error after the text.
    zex::err::append(err,
                     "check 'ip ftp source-vrf': ip ftp source-ip '%s' is not present on any of the interfaces and not used as "
                     "VRRP address in VRF '%s'",
                     network_ip_stringize_address_static(&a), vrf);
    zex::err::add_units(err, missing);
    return -1;
}

// The source-VRF rule of one service.
int source_vrf_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *svc,
                     bool append, const char *fn) {
    // Every service runs through the same steps: guard, copy of the name, existence of the VRF.
    // FTP has one step more.
    const int g = value_guard(fn, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    // The buffer is one byte longer than the largest copy and starts zeroed, so a name that fills
    // its whole field still ends in a terminator.
    char vrf[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(vrf, value, size < ZEXCONFIG_ACCESS_NAME_SIZE ? size : ZEXCONFIG_ACCESS_NAME_SIZE);
    // The comparison is on the whole word, so sftp and tftp do not get the source address test.
    // That test runs only once the VRF is known to exist.
    if (ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, vrf) == 1)
        return strcmp(svc, "ftp") == 0 ? ftp_source_present(root, vrf, err, fn) : 0;
    // With append set, the message is added to the error text; otherwise it is written with the
    // plain write call. The caller picks the form for its service.
    if (append) zex::err::append(err, "check 'ip %s source-vrf': VRF '%s' does not exist", svc, vrf);
    else zex::err::write(err, "check 'ip %s source-vrf': VRF '%s' does not exist", svc, vrf);
    return -1;
}

// Two static buffers used in turn, so that two consecutive names stay valid.
template <size_t N>
char *next_buffer() {
    // The buffers belong to one value of N. Alias names use 96 and command names 128, so the two
    // kinds do not overwrite each other's text.
    static char bufs[2][N];
    static int turn;
    // The turn flips between 0 and 1: the first call returns buffer 1, the second buffer 0, and
    // the third buffer 1 again. A caller that needs a name for longer than one further call has to
    // copy it.
    turn ^= 1;
    return bufs[turn];
}

// Empties a list of E with N slots: each element in use is reset through its own default function,
// then the list object itself is cleared and initialised again. The first element that fails to
// reset stops the work with -1, and those already reset stay reset.
template <typename E, size_t N>
int reset_sorted_list(void *o, void *root, ZEXobject_error_description *err, uint32_t type,
                      int (*reset)(void *, void *, ZEXobject_error_description *, uint32_t), void (*init)(void *, void *),
                      const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // An object of another type is refused here, before its memory is read as a list of slots.
    if (type_of(o) != type) return -1;
    // Flag 2 makes the element's reset sort the list each time. Going from the last slot down
    // keeps the elements still to be visited below the index, so that closing the gap does not
    // carry one past the loop.
    for (size_t i = N; i-- > 0;)
        if (E *e = slot<E>(o, i); ZEXobject_in_use(e) && reset(e, root, err, 2) != 0) return -1;
    // The parent is read before the clear, since init needs it to tie the list back to its place
    // in the tree.
    void *parent = parent_of(o);
    ZEXobject_clear(o, root, err);
    init(o, parent);
    return 0;
}

}  // namespace

extern "C" {

// These define the reflection inits that the tables above and the init functions below refer to by
// name, one for each declaration.
ZEX_REFLECTION_INIT(access_aaa_accounting, kAcDecl)
ZEX_REFLECTION_INIT(access_aaa_attempts, kAtDecl)
ZEX_REFLECTION_INIT(access_source_vrf, kSvDecl)
ZEX_REFLECTION_INIT(access_aliases, kAliasesDecl)
ZEX_REFLECTION_INIT(access_alias, kAliasDecl)
ZEX_REFLECTION_INIT(access_commands, kCommandsDecl)
ZEX_REFLECTION_INIT(access_command, kCommandDecl)

// ---- accounting and attempts ------------------------------------------------------
void ZEXconfig_init_access_aaa_accounting(void *o, void *parent) {
    // All init functions here begin this way: when init_header refuses, they return before any
    // field is touched. The type and the reflection init given to it must belong to the same
    // object.
    if (!zex::init_header(o, parent, ZEXconfig_type__access_aaa_accounting, ZEXconfig_access_aaa_accounting_reflection_init,
                          __func__, __LINE__))
        return;
    ZEXconfig_aaa_acnt_login_methods_init(static_cast<AC *>(o)->login_methods);
    ZEXconfig_aaa_acnt_commands_methods_init(static_cast<AC *>(o)->commands_methods);
}
void ZEXconfig_init_access_aaa_attempts(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_aaa_attempts, ZEXconfig_access_aaa_attempts_reflection_init,
                          __func__, __LINE__))
        return;
    // A new object starts with a limit of 5 and an unlock time of 300. A reset to default comes
    // back to these numbers, because it runs this same function.
    static_cast<AT *>(o)->limit = 5;
    static_cast<AT *>(o)->unlock_time = 300;
}
int ZEXconfig_check_access_aaa_accounting_login_methods(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    // The login list is checked with a width of 8 and the commands list below with 4. Each width
    // has to follow its field if that field changes.
    return acnt_check(root, o, value, size, 8, ZEXconfig_aaa_acnt_login_methods_is_valid,
                      "check aaa accounting login: each method can appear only once in a list", err, __func__);
}
int ZEXconfig_check_access_aaa_accounting_commands_methods(void *root, void *o, const void *value, uint32_t size,
                                                           ZEXobject_error_description *err) {
    return acnt_check(root, o, value, size, 4, ZEXconfig_aaa_acnt_commands_methods_is_valid,
                      "check aaa accounting commands: each method can appear only once in a list", err, __func__);
}
// Cross-check of the method lists against the servers of the candidate: a method that needs a
// server type is refused while no suitable server is configured.
int ZEXconfig_check_access_aaa_accounting(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "cfg"}})) return -1;
    const AC *ac = static_cast<const AC *>(o);
    const ZEXconfig_access_t &a = cfgs->candidate.access;
    bool radius = false, tacacs = false;
    // A RADIUS server counts only if it is in use and its usage is 1 or 2. With a single server of
    // usage 3, a login list that holds method 1 is still refused. For TACACS, being in use is
    // enough.
    for (const auto &s : a.radius_servers.element) radius = radius || (ZEXobject_in_use(&s) && (s.usage == 1 || s.usage == 2));
    for (const auto &s : a.tacacs_servers.element) tacacs = tacacs || ZEXobject_in_use(&s);
    // In the login list 1 calls for RADIUS and 2 for TACACS. Other values, such as those of empty
    // places, ask for nothing.
    for (uint32_t m : ac->login_methods) {
        if (m == 1 && !radius)
            return zex::err::write(err, "check aaa accounting login: configure at least one RADIUS server for accounting login"), -1;
        if (m == 2 && !tacacs)
            return zex::err::write(err, "check aaa accounting login: configure at least one TACACS server for accounting login"), -1;
    }
    // The commands list has its own numbering: here 1 calls for TACACS, not RADIUS. Only the first
    // entry is looked at.
    if (ac->commands_methods[0] == 1 && !tacacs)
        return zex::err::write(err, "check aaa accounting commands: configure at least one TACACS server for accounting commands"), -1;
    return 0;
}
// The flags are ignored, because this object is not an element of a sorted list. The reset is the
// init function run through reset_node, so the defaults are kept in one place.
int ZEXconfig_access_aaa_accounting_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__access_aaa_accounting, ZEXconfig_init_access_aaa_accounting, __func__,
                      __LINE__);
}
int ZEXconfig_access_aaa_attempts_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__access_aaa_attempts, ZEXconfig_init_access_aaa_attempts, __func__, __LINE__);
}

// ---- source VRFs ---------------------------------------------------------------------
void ZEXconfig_init_access_source_vrf(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_source_vrf, ZEXconfig_access_source_vrf_reflection_init, __func__,
                          __LINE__))
        return;
    // Everything behind the header becomes zero, which leaves all service names empty, meaning no
    // VRF set. The header is left out because init_header has just filled it.
    memset(reinterpret_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t), 0, sizeof(SV) - sizeof(ZEXobject_header_t));
}
// The service word serves twice: it completes the function name, and as a string it goes into the
// message. Since __func__ is expanded inside each generated function, the log shows which service
// was being checked.
#define ZEX_SOURCE_VRF(svc, append)                                                                                  \
    int ZEXconfig_check_access_source_vrf_##svc(void *root, void *o, const void *value, uint32_t size,             \
                                                ZEXobject_error_description *err) {                                  \
        return source_vrf_check(root, o, value, size, err, #svc, append, __func__);                                  \
    }
ZEX_SOURCE_VRF(ssh, false)
ZEX_SOURCE_VRF(ftp, false)
ZEX_SOURCE_VRF(sftp, false)
ZEX_SOURCE_VRF(tftp, false)
ZEX_SOURCE_VRF(http, false)
ZEX_SOURCE_VRF(scp, true)
#undef ZEX_SOURCE_VRF
int ZEXconfig_check_access_source_vrf(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    // Runs the attribute checks again for the whole object. This catches a VRF that was valid when
    // the attribute was set but has since been removed from the candidate.
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "cfg"}})) return -1;
    SV *s = static_cast<SV *>(o);
    const struct {
        char *name;
        ZEXobject_check_fn check;
    } rows[] = {{s->ssh, ZEXconfig_check_access_source_vrf_ssh},   {s->ftp, ZEXconfig_check_access_source_vrf_ftp},
                {s->sftp, ZEXconfig_check_access_source_vrf_sftp}, {s->tftp, ZEXconfig_check_access_source_vrf_tftp},
                {s->http, ZEXconfig_check_access_source_vrf_http}, {s->scp, ZEXconfig_check_access_source_vrf_scp}};
    // An empty name is skipped, since a service without a VRF has nothing to prove. The full field
    // size is passed, and the check copies the name into a terminated buffer. The first failing
    // service ends the walk.
    for (const auto &r : rows)
        if (r.name[0] && r.check(&cfgs->candidate, s, r.name, ZEXCONFIG_ACCESS_NAME_SIZE, err) != 0) return -1;
    return 0;
}
int ZEXconfig_access_source_vrf_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__access_source_vrf, ZEXconfig_init_access_source_vrf, __func__, __LINE__);
}

// ---- aliases -------------------------------------------------------------------------
int ZEXconfig_access_alias_mode_parse(const char *text, uint32_t *value) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    // The command mode parser signals an unknown word with -1. It is stored even then, as
    // 0xFFFFFFFF, which is the declared default of the attribute, so a failed parse leaves the
    // "not set" value in the output.
    const int32_t m = ZEXconfig_access_command_mode_parse(text);
    *value = static_cast<uint32_t>(m);
    return m == -1 ? -1 : 0;
}
const char *ZEXconfig_access_alias_mode_stringize(uint32_t value) {
    return ZEXconfig_access_command_mode_stringize(static_cast<int32_t>(value));
}
void ZEXconfig_init_access_alias(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_alias, ZEXconfig_access_alias_reflection_init, __func__, __LINE__))
        return;
    A *a = static_cast<A *>(o);
    // A fresh alias is idle and has no mode. The value -1 is what ZEXconfig_check_access_alias
    // looks for, so an alias whose mode was never given is refused there.
    ZEXobject_set_in_use(a, false);
    memset(a->name, 0, sizeof a->name);
    memset(a->command, 0, sizeof a->command);
    memset(a->modifier, 0, sizeof a->modifier);
    a->mode = -1;
}
void ZEXconfig_init_access_aliases(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_aliases, ZEXconfig_access_aliases_reflection_init, __func__, __LINE__))
        return;
    // The slots are pointers, so zeroing them makes an empty list. The loops below hand such null
    // slots to ZEXobject_in_use, which therefore has to take them as idle.
    memset(static_cast<AS *>(o)->element, 0, sizeof static_cast<AS *>(o)->element);
}
void *ZEXconfig_access_alias_default_get(void) {
    // The record is built on the first call and then shared by all callers, so it has to be
    // treated as read-only.
    static A *rec = zex::og::default_record<A>(ZEXconfig_init_access_alias);
    return rec;
}
const char *ZEXconfig_access_alias_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const A *a = static_cast<const A *>(o);
    // An alias without a name gives null, not an empty string, so callers have to test the result.
    if (!a->name[0]) return nullptr;
    char *buf = next_buffer<96>();
    // A fixed 95 bytes are copied and byte 95 is set to zero, so the text is terminated even if
    // the field is full. The result lies in one of the two turning buffers.
    memcpy(buf, a->name, 95);
    buf[95] = 0;
    return buf;
}
int ZEXconfig_access_alias_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name is accepted and leaves the stored name as it was.
    if (name[0]) put(static_cast<A *>(o)->name, name);
    return 0;
}
int ZEXconfig_access_aliases_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // Returns a free index without comparing names or taking the slot. The test for duplicates is
    // made in ZEXconfig_access_aliases_create.
    return first_free<A>(list, ZEXCONFIG_ACCESS_ALIASES_CNT);
}
// Compares and allocates in one pass: used slots are tested against the new name, and the first
// idle one is taken. Slots behind it are not compared, so the used slots have to stay together at
// the front, as the sort after a reset arranges.
int ZEXconfig_access_aliases_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "name"}, {err, "name"}})) return -1;
    AS *l = static_cast<AS *>(list);
    for (int i = 0; i < ZEXCONFIG_ACCESS_ALIASES_CNT; ++i) {
        A *a = l->element[i];
        if (ZEXobject_in_use(a)) {
            // Case is ignored here, so "Show" is refused when "show" exists. The search below does
            // respect case and would not find "show" under "Show".
            if (strncasecmp(a->name, name, sizeof a->name) == 0) {
                zex::err::write(err, "Alias '%s' duplicates alias '%.96s'", name, a->name);
                return -1;
            }
            continue;
        }
        return take_slot<A>(l, i, ZEXconfig_init_access_alias, "access_aliases->element[obj_idx]", __func__, __LINE__);
    }
    // Reached only when every slot is in use and none of them has this name, so a duplicate is
    // reported as such even in a full list.
    return refuse_n(err, "Maximum number of aliases: %d, delete some first", ZEXCONFIG_ACCESS_ALIASES_CNT);
}
int ZEXconfig_access_aliases_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    return clear_slot<A>(list, ZEXCONFIG_ACCESS_ALIASES_CNT, idx, true, "aliases->element[idx]", __func__, __LINE__);
}
int ZEXconfig_access_aliases_search(void *list, const char *name, void *root) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const AS *l = static_cast<const AS *>(list);
    for (int i = 0; i < ZEXCONFIG_ACCESS_ALIASES_CNT; ++i) {
        // The first idle slot ends the search, which relies on the used slots being packed at the
        // front.
        if (!ZEXobject_in_use(l->element[i])) return -1;
        if (strncmp(l->element[i]->name, name, sizeof l->element[i]->name) == 0) return i;
    }
    return -1;
}
int ZEXconfig_check_access_alias(ZEXconfigs *cfgs, void *alias, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {alias, "cfg"}, {err, "cfg"}})) return -1;
    const A *a = static_cast<const A *>(alias);
    // Command and mode are both required, and the command is reported first if both are absent.
    // The modifier may stay empty.
    if (!a->command[0]) return zex::err::write(err, "Please specify command for alias '%.96s'", a->name), -1;
    if (a->mode == -1) return zex::err::write(err, "Please specify mode for alias '%.96s'", a->name), -1;
    return 0;
}
int ZEXconfig_check_access_aliases(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "cfg"}})) return -1;
    for (size_t i = 0; i < ZEXCONFIG_ACCESS_ALIASES_CNT; ++i) {
        A *a = slot<A>(list, i);
        // As in the search, an idle slot marks the end of the list.
        if (!ZEXobject_in_use(a)) return 0;
        if (ZEXconfig_check_access_alias(cfgs, a, err) != 0) return -1;
    }
    return 0;
}
int ZEXconfig_access_alias_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (reset_node(o, root, err, ZEXconfig_type__access_alias, ZEXconfig_init_access_alias, __func__, __LINE__) != 0) return -1;
    // After the reset the slot is idle and leaves a gap. Flag 2 asks for the sort that closes it,
    // and loops that stop at the first idle slot depend on that.
    if (flags & 2) ZEXobject_list_sort(parent_of(o));
    return 0;
}
int ZEXconfig_access_aliases_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_sorted_list<A, ZEXCONFIG_ACCESS_ALIASES_CNT>(o, root, err, ZEXconfig_type__access_aliases,
                             ZEXconfig_access_alias_default, ZEXconfig_init_access_aliases, __func__);
}

// ---- command privileges ------------------------------------------------------------
int ZEXconfig_access_command_name_string_parse(const char *text, int32_t *mode, char *command, uint32_t size) {
    // Splits "<mode> <command>" and returns 0 or 1, not -1, so callers compare with 0. From "exec
    // show version" it takes the word "exec" and the command "show version": extra blanks before
    // the command are dropped, and a newline ends it.
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {mode, "mode"}, {command, "mode"}})) return 1;
    if (size < 31) return log_relation(__func__, __LINE__, "IS_LT", "command_str_size", "<", size, 31), 1;
    // The mode word and the rest of the line, each bounded by its field: a
    // longer word or command is refused, never written past its buffer.
    char word[32] = {};
    const char *sp = strchr(text, ' ');
    // Refused are a text without a blank, one that starts with a blank, a mode word of 32
    // characters or more, and one that ends right after the first blank.
    if (!sp || sp == text || static_cast<size_t>(sp - text) >= sizeof word || !sp[1]) {
        ZEX_LOG_ERR("<%s> invalid command name", __func__);
        return 1;
    }
    memcpy(word, text, static_cast<size_t>(sp - text));
    const char *rest = sp + 1;
    while (*rest == ' ') ++rest;
    const size_t n = strcspn(rest, "\n");
    // Several blanks with nothing behind them pass the test above and are caught here.
    if (n == 0) {
        ZEX_LOG_ERR("<%s> invalid command name", __func__);
        return 1;
    }
    // One byte is needed for the terminator: a 96-byte buffer takes a command of 95 characters,
    // and 96 are refused.
    if (n >= size) return 1;
    memcpy(command, rest, n);
    command[n] = 0;
    *mode = ZEXconfig_access_command_mode_parse(word);
    // The mode is parsed last, so with an unknown mode word the command buffer has already been
    // written. Callers may use the outputs only after a result of 0.
    return *mode == -1 ? 1 : 0;
}
void ZEXconfig_init_access_command(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_command, ZEXconfig_access_command_reflection_init, __func__,
                          __LINE__))
        return;
    C *c = static_cast<C *>(o);
    ZEXobject_set_in_use(c, false);
    c->mode = -1;
    memset(c->command, 0, sizeof c->command);
    // This value lies outside the accepted levels 1 to 15, so a command in use whose level was
    // never set fails ZEXconfig_check_access_command.
    c->permission = 0xFFFFFFFFu;
}
void ZEXconfig_init_access_commands(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_commands, ZEXconfig_access_commands_reflection_init, __func__,
                          __LINE__))
        return;
    memset(static_cast<CS *>(o)->element, 0, sizeof static_cast<CS *>(o)->element);
}
void *ZEXconfig_access_command_default_get(void) {
    static C *rec = zex::og::default_record<C>(ZEXconfig_init_access_command);
    return rec;
}
const char *ZEXconfig_access_command_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const C *c = static_cast<const C *>(o);
    const char *mode = ZEXconfig_access_command_mode_stringize(c->mode);
    // A mode for which there is no word gives the command no name, and the result is null.
    if (!zex::given(__func__, __LINE__, {{mode, "mode_str"}})) return nullptr;
    // "<mode> <command>", the command at most 95 characters, as "%s %.95s"
    // prints it, without printf: the list's search reads the name of every
    // element.
    char command[96] = {};
    memcpy(command, c->command, strnlen(c->command, sizeof command - 1));
    // Of the 128 bytes, 95 go to the command, one to the blank and one to the terminator. That
    // leaves 31 for the mode word, the same limit that the parser sets.
    char *buf = next_buffer<128>();
    zex::TextOut(buf, 128).text(mode).put(' ').text(command).done();
    return buf;
}
int ZEXconfig_access_command_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (!name[0]) return 0;
    // The name is parsed into locals first, so a bad name returns -1 and leaves the stored mode
    // and command untouched.
    int32_t mode = -1;
    char command[96];
    if (ZEXconfig_access_command_name_string_parse(name, &mode, command, sizeof command) != 0) return -1;
    C *c = static_cast<C *>(o);
    c->mode = mode;
    put(c->command, command);
    return 0;
}
int ZEXconfig_access_commands_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free<C>(list, ZEXCONFIG_ACCESS_COMMANDS_CNT);
}
int ZEXconfig_access_commands_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "name"}, {err, "name"}})) return -1;
    CS *l = static_cast<CS *>(list);
    // Unlike the alias list, this one does not compare names here. The name is not stored either;
    // that is done by ZEXconfig_access_command_name_set.
    const int i = first_free<C>(l, ZEXCONFIG_ACCESS_COMMANDS_CNT);
    if (i < 0) return refuse_n(err, "Maximum number of command privileges: %d, delete some first", ZEXCONFIG_ACCESS_COMMANDS_CNT);
    return take_slot<C>(l, i, ZEXconfig_init_access_command, "access_commands->element[obj_idx]", __func__, __LINE__);
}
int ZEXconfig_access_commands_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    return clear_slot<C>(list, ZEXCONFIG_ACCESS_COMMANDS_CNT, idx, true, "commands->element[idx]", __func__, __LINE__);
}
int ZEXconfig_access_commands_search(void *list, const char *name, void *root) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    int32_t mode = -1;
    char command[96];
    // The key is parsed once and then compared by its parts, so no name has to be built for each
    // element. A key that cannot be parsed gives -1, the same as one that is not found.
    if (ZEXconfig_access_command_name_string_parse(name, &mode, command, sizeof command) != 0) return -1;
    const CS *l = static_cast<const CS *>(list);
    for (int i = 0; i < ZEXCONFIG_ACCESS_COMMANDS_CNT; ++i) {
        const C *c = l->element[i];
        if (!ZEXobject_in_use(c)) return -1;
        // The same command may appear under two modes, so both parts have to match. Case matters
        // in the command.
        if (c->mode == mode && strncmp(c->command, command, sizeof c->command) == 0) return i;
    }
    return -1;
}
int ZEXconfig_check_access_command_permission(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    (void)err;
    // No value means that there is nothing to judge, and the check passes.
    if (!value || size == 0) return 0;
    const uint32_t v = u32_of(value);
    if (v >= 1 && v <= 15) return 0;
    // The refusal goes to the log and not to err. A level of 0xFFFFFFFF is shown as -1 because of
    // the signed cast.
    ZEXlog_out_of_range(__func__, __LINE__, "*permission", 1, static_cast<int32_t>(v), 15);
    return -1;
}
int ZEXconfig_check_access_command(ZEXconfigs *cfgs, void *command, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {command, "cfg"}, {err, "cfg"}})) return -1;
    const C *c = static_cast<const C *>(command);
    // An idle record passes whatever its level is.
    if (!ZEXobject_in_use(c) || (c->permission >= 1 && c->permission <= 15)) return 0;
    ZEXlog_out_of_range(__func__, __LINE__, "cfg->permission", 1, static_cast<int32_t>(c->permission), 15);
    const char *name = ZEXconfig_access_command_name_get(c);
    // The name getter can return null, which must not reach a %s, so an empty text takes its
    // place.
    zex::err::write(err, "Incorrect privilege level at %s", name ? name : "");
    return -1;
}
int ZEXconfig_check_access_commands(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "cfg"}})) return -1;
    for (size_t i = 0; i < ZEXCONFIG_ACCESS_COMMANDS_CNT; ++i) {
        C *c = slot<C>(list, i);
        if (!ZEXobject_in_use(c)) return 0;
        if (ZEXconfig_check_access_command(cfgs, c, err) != 0) return -1;
    }
    return 0;
}
int ZEXconfig_access_command_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__access_command) return -1;
    // The parent is read as an argument, before init rewrites the object, so the command stays
    // attached to its list and the sort below can still find that list.
    ZEXconfig_init_access_command(o, parent_of(o));
    if (flags & 2) ZEXobject_list_sort(parent_of(o));
    return 0;
}
// The element reset given here is the one that sorts on flag 2, as reset_sorted_list expects.
int ZEXconfig_access_commands_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_sorted_list<C, ZEXCONFIG_ACCESS_COMMANDS_CNT>(o, root, err, ZEXconfig_type__access_commands,
                             ZEXconfig_access_command_default, ZEXconfig_init_access_commands, __func__);
}

}  // extern "C"
