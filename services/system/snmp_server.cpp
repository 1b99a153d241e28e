// The SNMP agent node: its switches and texts, the enumerations that its
// communities, users and sinks share, the attribute checks, the reset and
// the area check.
#include <cstdint>
#include <cstring>

#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/services_system.h"
#include "enum_table.hpp"
#include "internal.hpp"

namespace {

using SS = ZEXconfig_snmp_server_t;

// Init stores this in link_trap_mode, so it must stay one of the numbers in kLinkTrapTexts; 1 is
// written there as ietf.
constexpr uint32_t kLinkTrapIetf = 1;
// Init writes it straight into the field without calling the dscp check, so a new default has to
// be kept within 0 to kDscpMax by hand.
constexpr uint32_t kDefaultDscp = 61;
// A DSCP is six bits wide, so its largest value is 2^6 - 1 = 63. It is signed because the check
// compares it with a signed copy of the value.
constexpr int32_t kDscpMax = 63;

// The number is what link_trap_mode holds, the text what is read and written for it. Changing a
// number changes the meaning of values already held.
constexpr zex::enums::Entry kLinkTrapTexts[] = {{1, "ietf"}, {2, "cisco"}};
constexpr ZEXconfig_enum_table_t kLinkTrapTable = zex::enums::table(kLinkTrapTexts);
// The parse function's name is spelled out because enums::parse is not handed one, while
// enums::stringize gets __func__. Renaming the parse function means changing this text too.
constexpr zex::enums::Enum kLinkTrap{&kLinkTrapTable, "ZEXconfig_snmp_server_link_trap_mode_parse",
                                     "%%%s-%s-%s: <%s> unknown mode: '%s'", "%%%s-%s-%s: <%s> unknown mode: '%d'", "unknown"};

// Shared by the general access functions and the user access functions further down, so a new text
// here is at once accepted for users as well.
constexpr zex::enums::Entry kAccessTexts[] = {{1, "ro"}, {2, "rw"}};
constexpr ZEXconfig_enum_table_t kAccessTable = zex::enums::table(kAccessTexts);
// Unlike kLinkTrap it has no "unknown" text, and it selects store_and_fail.
constexpr zex::enums::Enum kAccess{&kAccessTable,  "ZEXconfig_snmp_access_parse", "%%%s-%s-%s: <%s> unknown type: '%s'",
                                   "%%%s-%s-%s: <%s> unknown type: '%d'", nullptr, 0, zex::enums::Unknown::store_and_fail,
                                   true};

// snmp_sinks.cpp repeats two of these numbers as kVersionV2c and kVersionV3, for a new sink's
// default and for the rule that v3 needs a user. Renumbering here must be followed there.
constexpr zex::enums::Entry kVersionTexts[] = {{1, "v1"}, {2, "v2c"}, {3, "v3"}, {4, "any"}};
constexpr ZEXconfig_enum_table_t kVersionTable = zex::enums::table(kVersionTexts);
constexpr zex::enums::Enum kVersion{&kVersionTable, "ZEXconfig_snmp_version_parse", "%%%s-%s-%s: <%s> unknown version: '%s'",
                                    "%%%s-%s-%s: <%s> unknown version: '%d'", nullptr, 0, zex::enums::Unknown::store_and_fail,
                                    true};

// A value with a with_check function is judged by that function; link-trap-mode is instead limited
// by its parse function, and enable has neither.
constexpr zex::AttrDecl kServerAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SS, enable), "enable"),
    zex::enumeration(ZEX_FIELD(SS, link_trap_mode), "link-trap-mode", ZEXconfig_snmp_server_link_trap_mode_stringize,
                     ZEXconfig_snmp_server_link_trap_mode_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SS, dscp), "dscp").with_check(ZEXconfig_check_snmp_server_dscp),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(SS, sys_contact), "sys-contact").with_check(ZEXconfig_check_snmp_server_sys_contact),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(SS, sys_location), "sys-location").with_check(ZEXconfig_check_snmp_server_sys_location),
};
// kFillBefore refers to these children by their texts, so renaming "views" or "communities" here
// needs the same change there.
constexpr zex::ChildDecl kServerChildren[] = {
    zex::child(ZEX_FIELD(SS, communities), "communities", ZEXconfig_snmp_communities_reflection_init),
    zex::child(ZEX_FIELD(SS, users), "users", ZEXconfig_snmp_users_reflection_init),
    zex::child(ZEX_FIELD(SS, sinks), "sinks", ZEXconfig_snmp_sinks_reflection_init),
    zex::child(ZEX_FIELD(SS, views), "views", ZEXconfig_snmp_views_reflection_init),
};
// Communities and users name views, and their creation looks the view up.
constexpr zex::FillBefore kFillBefore[] = {{"views", "communities"}};
// fill_before is assigned after map() has built the node, which takes a function; being constexpr,
// it still lets kServerDecl be computed at compile time.
constexpr zex::NodeDecl server_decl() {
    zex::NodeDecl d = zex::map("snmp_server_ref_init", kServerAttrs, kServerChildren);
    d.fill_before = kFillBefore;
    return d;
}
constexpr zex::NodeDecl kServerDecl = server_decl();

// A text of the agent: refused above 256 bytes with its own message.
int text_size_check(const char *fn, int line, void *root, void *o, const void *ptr, uint32_t size,
                    ZEXobject_error_description *err, const char *what) {
    // An answer of 1 from value_args means go on and judge the value; anything else is already the
    // result and is handed back unchanged.
    if (const int go = zex::system::value_args(fn, line, root, o, ptr, size, err); go != 1) return go;
    // The limit itself still passes: a size of 256 is accepted and 257 is refused.
    if (size <= ZEXCONFIG_SNMP_TEXT_SIZE) return 0;
    // The cast matches %zu, as size is 32 bits wide. With size 300 and the text "contact" the
    // message reads: check 'contact': to long (300 > 256).
    zex::err::write(err, "check '%s': to long (%zu > %d)", what, static_cast<size_t>(size), ZEXCONFIG_SNMP_TEXT_SIZE);
    return -1;
}

// The user's and sink's forwarding parses: their own name on a null argument.
int forward_parse(const zex::enums::Enum &e, const char *fn, const char *str, uint32_t *data) {
    // Testing the arguments here puts the forwarding function's name in the log. Past this point
    // an unknown text is reported under the name held in the Enum, such as
    // ZEXconfig_snmp_access_parse.
    if (!zex::given(fn, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    return zex::enums::parse(e, str, data);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(snmp_server, kServerDecl)

void ZEXconfig_init_snmp_server(void *o, void *parent) {
    // When init_header answers false the node's own fields and its lists are left untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_server, ZEXconfig_snmp_server_reflection_init, __func__,
                          __LINE__))
        return;
    auto *n = static_cast<SS *>(o);
    n->enable = 0;
    n->link_trap_mode = kLinkTrapIetf;
    n->dscp = kDefaultDscp;
    memset(n->sys_contact, 0, sizeof n->sys_contact);
    memset(n->sys_location, 0, sizeof n->sys_location);
    // The four lists are members of the node, so starting the node starts them too, each with the
    // node as its parent.
    ZEXconfig_init_snmp_communities(&n->communities, n);
    ZEXconfig_init_snmp_users(&n->users, n);
    ZEXconfig_init_snmp_sinks(&n->sinks, n);
    ZEXconfig_init_snmp_views(&n->views, n);
}

int ZEXconfig_snmp_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The defaults live only in the init function, which reset is handed together with the
    // expected node type; a new field needs its default there and nowhere else.
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_server, ZEXconfig_init_snmp_server, __func__);
}

int ZEXconfig_check_snmp_server_dscp(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    // The value arrives as unsigned 32 bits and is read as signed, so 4294967295 becomes -1 and is
    // refused by the lower bound, while 64 is refused by the upper one.
    const auto v = static_cast<int32_t>(zex::core::u32_of(ptr));
    // The comma makes the answer -1 whatever write returns.
    if (v < 0) return zex::err::write(err, "check 'snmp-server dscp': %d < %d", v, 0), -1;
    if (v > kDscpMax) return zex::err::write(err, "check 'snmp-server dscp': %d > %d", v, kDscpMax), -1;
    return 0;
}

int ZEXconfig_check_snmp_server_sys_contact(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    return text_size_check(__func__, __LINE__, root, o, ptr, size, err, "contact");
}

int ZEXconfig_check_snmp_server_sys_location(void *root, void *o, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err) {
    return text_size_check(__func__, __LINE__, root, o, ptr, size, err, "location");
}

// The agent's own attributes are never judged here: the area is the lists'
// elements (the views need no check).
int ZEXconfig_check_snmp_server(ZEXconfigs *cfgs, ZEXconfig_snmp_server_t *snmp_server, ZEXobject_error_description *err) {
    // Tested first because the calls below take the addresses of members of snmp_server.
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {snmp_server, "o"}, {err, "err"}})) return -1;
    // The first list that refuses ends the check, so err keeps the message of that refusal and the
    // later lists are not looked at.
    if (ZEXconfig_check_snmp_communities(cfgs, &snmp_server->communities, err) != 0) return -1;
    if (ZEXconfig_check_snmp_users(cfgs, &snmp_server->users, err) != 0) return -1;
    return ZEXconfig_check_snmp_sinks(cfgs, &snmp_server->sinks, err);
}

int ZEXconfig_snmp_server_link_trap_mode_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kLinkTrap, str, data);
}
const char *ZEXconfig_snmp_server_link_trap_mode_stringize(uint32_t value) {
    return zex::enums::stringize(kLinkTrap, __func__, value);
}
// The access and version functions serve as the common pair; the user and sink variants below
// reuse the same tables.
int ZEXconfig_snmp_access_parse(const char *str, uint32_t *data) { return zex::enums::parse(kAccess, str, data); }
const char *ZEXconfig_snmp_access_stringize(uint32_t value) { return zex::enums::stringize(kAccess, __func__, value); }
int ZEXconfig_snmp_version_parse(const char *str, uint32_t *data) { return zex::enums::parse(kVersion, str, data); }
const char *ZEXconfig_snmp_version_stringize(uint32_t value) { return zex::enums::stringize(kVersion, __func__, value); }
int ZEXconfig_snmp_user_access_parse(const char *str, uint32_t *data) { return forward_parse(kAccess, __func__, str, data); }
// It goes through the general function, so a value without a text is logged under that function's
// name, whereas the parse above reports a null argument under its own.
const char *ZEXconfig_snmp_user_access_stringize(uint32_t value) { return ZEXconfig_snmp_access_stringize(value); }
int ZEXconfig_snmp_sink_version_parse(const char *str, uint32_t *data) { return forward_parse(kVersion, __func__, str, data); }
const char *ZEXconfig_snmp_sink_version_stringize(uint32_t value) { return ZEXconfig_snmp_version_stringize(value); }

}  // extern "C"
