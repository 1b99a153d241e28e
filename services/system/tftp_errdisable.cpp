// The router's own TFTP server (one, keyed by the VRF it listens in) and the
// errdisable node (its interval and causes, one slot per cause number).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "error_record.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexconfig_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "internal.hpp"
#include "logging_internal.hpp"

namespace {

using TS = ZEXconfig_tftp_servers_t;
using T = ZEXconfig_tftp_server_t;
using ED = ZEXconfig_errdisable_t;
using CS = ZEXconfig_errdisable_causes_t;
using C = ZEXconfig_errdisable_cause_t;

// Describes the TFTP server and errdisable nodes to the object layer and supplies their defaults,
// names and list operations. Both lists hold their elements inside the configuration record, so
// nothing is allocated here and the list functions answer with a slot index or -1. The TFTP list
// works on element 0 alone, and its in-use flag tells whether a server exists. An errdisable cause
// is found by its number, which is also its slot. Initialising a parent initialises its children,
// and the descriptors tie these functions to their nodes.
constexpr zex::AttrDecl kTftpAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(ZEXconfig_check_tftp_server_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, dscp), "dscp"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(T, local_port), "local-port"),
};
constexpr zex::NodeDecl kTftpDecl = zex::leaf("tftp_server_ref_init", kTftpAttrs);

constexpr zex::AttrDecl kErrdisableAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ED, interval), "interval"),
};
// The causes are a node of their own inside the errdisable record, described by the list
// descriptor further down.
constexpr zex::ChildDecl kErrdisableChildren[] = {
    zex::child(ZEX_FIELD(ED, causes), "causes", ZEXconfig_errdisable_causes_reflection_init),
};
constexpr zex::NodeDecl kErrdisableDecl = zex::map("errdisable_ref_init", kErrdisableAttrs, kErrdisableChildren);

constexpr zex::AttrDecl kCauseAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(C, enabled), "enabled"),
};
constexpr zex::NodeDecl kCauseDecl = zex::leaf("errdisable_cause_ref_init", kCauseAttrs);

// The slot of a cause: its number, when the list has a slot for it.
int cause_slot(const char *name) {
    // The range test is made on the unsigned number, before the cast. The value 0xFFFFFFFF, which
    // stands for an unknown name, thus fails it like any other number that is too high, and gives
    // -1.
    const uint32_t n = ZEXconfig_errdisable_cause_parse(name);
    return n < ZEXCONFIG_ERRDISABLE_CAUSES_MAX ? static_cast<int>(n) : -1;
}

}  // namespace

extern "C" {

// Defines the reflection functions of the single records; the two lists need capacity, element and
// callback details and are written out below.
ZEX_REFLECTION_INIT(tftp_server, kTftpDecl)
ZEX_REFLECTION_INIT(errdisable, kErrdisableDecl)
ZEX_REFLECTION_INIT(errdisable_cause, kCauseDecl)

ZEXobject_ref_t *ZEXconfig_tftp_servers_reflection_init(void) {
    // The slot is static, so each call hands zex::build the same one, and the constant declaration
    // likewise outlasts the call.
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "tftp_servers_ref_init", ZEXobject_kind_list, ZEXCONFIG_TFTP_SERVERS_MAX,
        zex::ElementDecl{sizeof(T), ZEXconfig_tftp_server_reflection_init, ZEXconfig_tftp_server_name_get,
                         ZEXconfig_tftp_server_name_set, nullptr},
        zex::Callbacks{.search = ZEXconfig_tftp_servers_search,
                       .create = ZEXconfig_tftp_servers_create,
                       .alloc = ZEXconfig_tftp_servers_alloc});
    return zex::build(slot, decl);
}

// Built like the TFTP list, but its search, create and alloc callbacks all derive the slot from
// the cause name and never look for a free one.
ZEXobject_ref_t *ZEXconfig_errdisable_causes_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "errdisable_causes_ref_init", ZEXobject_kind_list, ZEXCONFIG_ERRDISABLE_CAUSES_MAX,
        zex::ElementDecl{sizeof(C), ZEXconfig_errdisable_cause_reflection_init, ZEXconfig_errdisable_cause_name_get,
                         ZEXconfig_errdisable_cause_name_set, nullptr},
        zex::Callbacks{.search = ZEXconfig_errdisable_causes_search,
                       .create = ZEXconfig_errdisable_causes_create,
                       .alloc = ZEXconfig_errdisable_causes_alloc});
    return zex::build(slot, decl);
}

// ---- TFTP server ----------------------------------------------------------------------

void ZEXconfig_init_tftp_servers(void *o, void *parent) {
    // When the header cannot be set up, the function leaves without touching the element.
    if (!zex::init_header(o, parent, ZEXconfig_type__tftp_servers, ZEXconfig_tftp_servers_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<TS *>(o);
    ZEXconfig_init_tftp_server(&l->element[0], l);
}

void ZEXconfig_init_tftp_server(void *o, void *parent) {
    // The fields are written only after the header succeeds. The VRF name is cleared with them, so
    // initialising a server also drops its key.
    if (!zex::init_header(o, parent, ZEXconfig_type__tftp_server, ZEXconfig_tftp_server_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *t = static_cast<T *>(o);
    memset(t->vrf, 0, sizeof t->vrf);
    t->enable = 0;
    t->dscp = 0;
    // The well-known TFTP port.
    t->local_port = 69;
}

const char *ZEXconfig_tftp_server_name_get(const void *element) {
    // Points into the element itself, so the text changes with the next name_set or init.
    return element ? static_cast<const T *>(element)->vrf : nullptr;
}

int ZEXconfig_tftp_server_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    auto *t = static_cast<T *>(element);
    // The old name is wiped before the new one is copied, so name must not point into this same
    // field. A name that is too long is cut to fit, and the result is still 0.
    memset(t->vrf, 0, sizeof t->vrf);
    snprintf(t->vrf, sizeof t->vrf, "%s", name);
    return 0;
}

int ZEXconfig_tftp_servers_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    // Only reports whether the slot is free: 0 is its index. The name must be given but plays no
    // part, and the slot is not marked.
    return ZEXobject_in_use(&static_cast<const TS *>(list)->element[0]) ? -1 : 0;
}

int ZEXconfig_tftp_servers_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    const T &t = static_cast<const TS *>(list)->element[0];
    // An idle slot never matches, whatever its name field holds. The comparison is byte by byte,
    // unlike the namespace comparison in ZEXconfig_vrf_users_tftp_servers.
    return ZEXobject_in_use(&t) && strcmp(t.vrf, name) == 0 ? 0 : -1;
}

int ZEXconfig_tftp_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *vrfs = &static_cast<ZEXconfig_root_t *>(root)->vrfs;
    // A default namespace name needs no VRF element. The search gets a null error record, because
    // the message for a missing VRF is written here.
    if (!lh_netns_is_default(name) && ZEXconfig_vrfs_search(vrfs, name, root, nullptr) < 0) {
        zex::err::append(err, "check TFTP server: VRF instance '%s' does not exist", name);
        return -1;
    }
    T &t = static_cast<TS *>(list)->element[0];
    // Tested after the VRF, so an unknown VRF is reported even when the slot is taken. A second
    // create for the same VRF is refused as well.
    if (ZEXobject_in_use(&t)) {
        zex::err::append(err, "Maximum number of TFTP servers: %d, delete some first", ZEXCONFIG_TFTP_SERVERS_MAX);
        return -1;
    }
    // Marks the slot but does not store the name; the key is written by
    // ZEXconfig_tftp_server_name_set.
    ZEXobject_set_in_use(&t, 1);
    return 0;
}

int ZEXconfig_tftp_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // The type is compared before anything is written, so an object of another type is left as it
    // was.
    if (static_cast<ZEXobject_header_t *>(o)->type != ZEXconfig_type__tftp_server) return -1;
    // The parent comes from the given root and not from the old header.
    ZEXconfig_init_tftp_server(o, &static_cast<ZEXconfig_root_t *>(root)->tftp_servers);
    return 0;
}

int ZEXconfig_check_tftp_server_enable(void *root, void *o, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A null value is accepted only with size 0. The value itself is not examined, so both on and
    // off pass.
    if (!ptr && size) return zex::null_line(__func__, __LINE__, "ptr", -1);
    return 0;
}

int ZEXconfig_vrf_users_tftp_servers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    const T &t = static_cast<const ZEXconfig_root_t *>(root)->tftp_servers.element[0];
    // Answers 0 without touching user when there is no server or it belongs to another VRF; 1
    // means that user was filled in.
    if (!ZEXobject_in_use(&t) || !lh_netns_eq(t.vrf, vrf)) return 0;
    // Reports the name as the server stores it, which need not be spelled like the one asked for.
    snprintf(user->vrf, sizeof user->vrf, "%s", t.vrf);
    return 1;
}

// ---- errdisable -----------------------------------------------------------------------

void ZEXconfig_init_errdisable(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__errdisable, ZEXconfig_errdisable_reflection_init, __func__, __LINE__))
        return;
    auto *e = static_cast<ED *>(o);
    // The default interval; the causes are then initialised with this record as their parent.
    e->interval = 300;
    ZEXconfig_init_errdisable_causes(&e->causes, e);
}

void ZEXconfig_init_errdisable_causes(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__errdisable_causes, ZEXconfig_errdisable_causes_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<CS *>(o);
    // Runs over each slot of the array, so the whole list is back at its defaults afterwards.
    for (C &c : l->element) ZEXconfig_init_errdisable_cause(&c, l);
}

// The one cause slot is always in use; its number stays what it was.
void ZEXconfig_init_errdisable_cause(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__errdisable_cause, ZEXconfig_errdisable_cause_reflection_init,
                          __func__, __LINE__))
        return;
    // Only the switch is reset. The cause number is the element's key, and clearing it would give
    // the slot another name.
    static_cast<C *>(o)->enabled = 0;
}

const char *ZEXconfig_errdisable_cause_name_get(const void *element) {
    if (!element) return nullptr;
    const uint32_t n = static_cast<const C *>(element)->cause;
    const char *text = ZEXconfig_errdisable_cause_stringize(n);
    // A number without a text is logged and gives a null name, so callers must be ready for null
    // even with a valid element.
    if (!text) ZEX_LOG_ERR("<%s> ZEXconfig_errdisable_cause_stringize failed for idx = %d", __func__, static_cast<int>(n));
    return text;
}

int ZEXconfig_errdisable_cause_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    // An empty name is accepted and keeps the present cause.
    if (!*name) return 0;
    const uint32_t n = ZEXconfig_errdisable_cause_parse(name);
    // An unknown name is logged but still answers 0, and the element keeps its old number.
    if (n == 0xFFFFFFFFu) {
        ZEX_LOG_ERR("<%s> can't parse errdisable cause '%s'", __func__, name);
        return 0;
    }
    static_cast<C *>(element)->cause = n;
    return 0;
}

int ZEXconfig_errdisable_causes_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    const int slot = cause_slot(name);
    // The three list functions find the slot in the same way and differ in how they report a
    // failure: search logs it, alloc stays silent and create writes to the error record.
    if (slot < 0) ZEX_LOG_ERR("<%s> unsupported errdisable cause '%s'", __func__, name);
    return slot;
}

int ZEXconfig_errdisable_causes_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    return cause_slot(name);
}

int ZEXconfig_errdisable_causes_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {err, "err"}})) return -1;
    const int slot = cause_slot(name);
    if (slot < 0) zex::err::append(err, "unsupported errdisable cause '%s'", name);
    // No in-use flag is set here, and creating the same cause again simply gives the same slot.
    return slot;
}

int ZEXconfig_errdisable_cause_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The shared reset receives the expected type and the init function, together with the name of
    // this function.
    return zex::system::reset(o, root, err, ZEXconfig_type__errdisable_cause, ZEXconfig_init_errdisable_cause, __func__);
}

}  // extern "C"
