// SoftGRE tunnels: the list "softgres" of the tunnels node, 1500 inline
// records, tunnel n in slot n - 1. The record, its descriptor, naming,
// creation, the names query, the default-profile search and the reset; the
// attribute rules are in softgre_checks.cpp.
#include "tunnels/conventions.hpp"
#include "tunnels/softgre_internal.hpp"

#include "core/check_common.hpp"
#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/subscriber.h"
#include "zexconfig_bras.h"

namespace zex::tunnels::softgre {

// The extern declaration in softgre_internal.hpp has to be seen first: a const at namespace scope
// is otherwise local to its source, and other sources could not link to it. The shared naming,
// allocation and descriptor search helpers learn from this object which kind of tunnel they work
// on.
const Kind kSoftgre{"softgre", ZEXCONFIG_TUNNELS_SOFTGRES_CNT, sizeof(T), ZEXconfig_iface_desc_to_softgre,
                    ZEXconfig_iface_softgre_to_desc};

}  // namespace zex::tunnels::softgre

namespace {

using namespace zex::tunnels;
using namespace zex::tunnels::softgre;
using TL = ZEXconfig_tunnels_softgres_t;

// A field added here also needs a start value in ZEXconfig_init_tunnels_softgre and a new count in
// the assertion below. The description and history-statistic entries name no check, so no rule of
// softgre_checks.cpp is attached to them.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(ZEXconfig_check_tunnels_softgre_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, default_profile), "default-profile")
        .with_check(ZEXconfig_check_tunnels_softgre_default_profile),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, description), "description"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(T, local_address), "local-address")
        .with_check(ZEXconfig_check_tunnels_softgre_local_address),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(T, remote_address), "remote-address")
        .with_check(ZEXconfig_check_tunnels_softgre_remote_address),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, remote_net), "remote-net").with_check(ZEXconfig_check_tunnels_softgre_remote_net),
    zex::enumeration(ZEX_FIELD(T, tunnel_type), "tunnel-type", ZEXconfig_tunnels_softgre_tunnel_type_stringize,
                     ZEXconfig_tunnels_softgre_tunnel_type_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_tunnels_softgre_tunnel_type),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_softgre_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, mtu), "mtu").with_check(ZEXconfig_check_tunnels_softgre_mtu),
};
static_assert(std::size(kAttrs) == 10, "the SoftGRE record has 10 attributes");

// The byte-order callback is set on the finished declaration before it is returned. Being
// constexpr, the function still lets kDecl be built at compile time.
constexpr zex::NodeDecl softgre_decl() {
    zex::NodeDecl d = zex::leaf("tunnels_softgre_ref_init", kAttrs);
    d.cb.byte_order = ZEXconfig_tunnels_softgre_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = softgre_decl();
// The list brings its own search callback, because a tunnel's number leads straight to its slot
// and no names have to be compared.
constexpr zex::NodeDecl kListDecl = zex::list(
    "tunnels_softgres_ref_init", ZEXobject_kind_list, ZEXCONFIG_TUNNELS_SOFTGRES_CNT,
    zex::ElementDecl{sizeof(T), ZEXconfig_tunnels_softgre_reflection_init, ZEXconfig_tunnels_softgre_name_get,
                     ZEXconfig_tunnels_softgre_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_softgres_names_get,
                   .search = ZEXconfig_tunnels_softgres_search,
                   .create = ZEXconfig_tunnels_softgres_create,
                   .alloc = ZEXconfig_tunnels_softgres_alloc});

// The slot a name gives, or -1: quiet on a name of another kind; a number
// without a slot is logged.
int slot_of(const char *name, const char *fn) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (zex::core::parse_iface_name(name, &d, true) != 0 || d.kind != ZEXconfig_iface_kind_softgre) return -1;
    const int idx = ZEXconfig_iface_desc_to_softgre(&d);
    // Both ends are tested because callers use the result as an array index without another check.
    // With 1500 records, slots 0 to 1499 pass, which are tunnels 1 to 1500.
    if (idx < 0 || idx >= static_cast<int>(ZEXCONFIG_TUNNELS_SOFTGRES_CNT))
        return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, ZEXCONFIG_TUNNELS_SOFTGRES_CNT - 1), -1;
    return idx;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_softgres, kListDecl)
ZEX_REFLECTION_INIT(tunnels_softgre, kDecl)

int ZEXconfig_tunnels_softgre_bswap(void *o, int order) {
    // The index is the one field swapped here, and big-endian order leaves it as it is. Swapping
    // index 5 gives 0x05000000, and a second swap gives 5 again, so the call must be made once per
    // conversion.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) set_index(o, __builtin_bswap32(index_of(o)));
    return 0;
}

void ZEXconfig_init_tunnels_softgres(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_softgres, ZEXconfig_tunnels_softgres_reflection_init, __func__,
                          __LINE__))
        return;
    // The records come after the list's own header, which is their parent. If that header could
    // not be set up, they stay untouched.
    for (auto &e : static_cast<TL *>(o)->element) ZEXconfig_init_tunnels_softgre(&e, o);
}

void ZEXconfig_init_tunnels_softgre(void *o, void *parent) {
    if (!init_head(o, parent, ZEXconfig_type__tunnels_softgre, ZEXconfig_tunnels_softgre_reflection_init, __func__, __LINE__))
        return;
    // The reset hands this same function to reset_node, so the values below are both the start
    // values of a record and what a deleted tunnel returns to.
    auto *t = static_cast<T *>(o);
    t->enable = t->default_profile = 0;
    // The text fields are cleared to their last byte, so nothing of an earlier text stays behind
    // the terminator.
    memset(t->description, 0, sizeof t->description);
    network_ip_address_init(&t->local_address);
    network_ip_address_init(&t->remote_address);
    memset(t->remote_net, 0, sizeof t->remote_net);
    t->tunnel_type = 0;
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    t->history_statistic = 0;
    t->mtu = ZEXCONFIG_MTU_STANDARD;
}

const char *ZEXconfig_tunnels_softgre_name_get(const void *o) {
    // One static buffer serves all calls. A caller that needs two names at a time has to copy the
    // first before it asks for the second.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return name_get(kSoftgre, o, buf, __func__);
}

int ZEXconfig_tunnels_softgre_name_set(void *o, const char *name) { return name_set(kSoftgre, o, name, __func__); }

int ZEXconfig_tunnels_softgres_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return alloc(kSoftgre, list, name, __func__);
}

// A tunnel has no IP interface of its own: create only marks its slot, and
// a tunnel that exists is answered again.
int ZEXconfig_tunnels_softgres_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // A name of another kind is as wrong as one that does not parse, and the
    // load's failure line then says why.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The name is parsed here although slot_of parses it again: slot_of is quiet about a wrong
    // kind and has no err to write the reason to.
    if (zex::core::parse_iface_name(name, &d, true) != 0 || d.kind != ZEXconfig_iface_kind_softgre)
        return zex::err::write(err, "wrong tunnel format: '%s'", name), -1;
    const int idx = slot_of(name, __func__);
    if (idx < 0) return -1;
    // The record is not initialised here, so a tunnel that already exists keeps its attributes.
    // Creating tunnel 7 marks slot 6 and answers 6, the first time and again the second time.
    ZEXobject_set_in_use(&static_cast<TL *>(list)->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_tunnels_softgres_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    const int idx = slot_of(name, __func__);
    // A name without a slot and a slot that is not in use give the same -1. The slot is tested
    // first, so the array is not read at a negative index.
    return idx >= 0 && ZEXobject_in_use(&static_cast<const TL *>(list)->element[idx]) ? idx : -1;
}

int ZEXconfig_tunnels_softgres_search_softgre_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    return search_by_desc(kSoftgre, list, desc);
}

int ZEXconfig_tunnels_softgres_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                         uint32_t *curr) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_softgres_names_get";
    if (!zex::given(kFn, __LINE__, {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}}))
        return -1;
    // A null selector is allowed and asks for the tunnels alone. The root is needed just for the
    // sub-interfaces, so it may be null unless they are asked for.
    const bool subs = selector && strcmp(selector, "softgre_and_sub") == 0;
    if (subs && !root) return zex::null_line(kFn, __LINE__, "root", -1);
    const TL *l = static_cast<const TL *>(list);
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_SOFTGRES_CNT; ++i) {
        if (!ZEXobject_in_use(&l->element[i])) continue;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_softgre_to_desc(i, &d) != 0 || ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0)
            return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", kFn, static_cast<int>(i));
        // The kind is cut off and the rest is kept: a name printed as "softgre 7" yields "7". A
        // name without a blank ends as a logged failure in the next line, before anything is added
        // to a null pointer.
        const char *blank = strchr(name, ' ');
        if (!zex::given(kFn, __LINE__, {{blank, "ifname_with_offset"}})) return -1;
        if (ZEXconfig_buffer_add(buff, size, curr, blank + 1) != 0) return -1;
        // The sub-interfaces are added directly behind their own tunnel. A failure at any point
        // returns at once and leaves the names gathered so far in the buffer.
        if (subs && add_sub_names(root, d, buff, size, curr, kFn) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_search_softgre_tunnel_default_profile(const void *root, uint32_t tunnel_type, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    if (tunnel_type == 0) return -1;
    // Fallback for the case that no enabled default profile of the type exists. Each disabled one
    // overwrites it, so the highest slot wins: with disabled profiles in slots 2 and 9 and an
    // enabled one in slot 5 the answer is 5, and without the enabled one it is 9.
    int last = -1;
    const TL &l = as_root(root)->tunnels.softgres;
    for (int i = 0; i < static_cast<int>(ZEXCONFIG_TUNNELS_SOFTGRES_CNT); ++i) {
        const T &t = l.element[i];
        if (!ZEXobject_in_use(&t) || t.tunnel_type != tunnel_type || !t.default_profile) continue;
        if (t.enable) return i;
        last = i;
    }
    return last;
}

int ZEXconfig_tunnels_softgre_default(void *o, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_softgre_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<T *>(o);
    // The record arrives as an untyped pointer, so its header must say that it is a SoftGRE tunnel
    // before it is read further or reset.
    if (t->hdr.type != ZEXconfig_type__tunnels_softgre) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_softgre_to_desc(t->idx, &d) != 0) return -1;
    // Below 0 the query failed, above 0 a sub-interface still exists. Both end the call before the
    // reset, because a sub-interface is tied to its parent tunnel and must not be left without it.
    const int subs = sub_of(root, d, ZEXconfig_iface_desc_is_softgre_sub, "<%s> get sub parent desc failed", kFn);
    if (subs < 0) return -1;
    if (subs)
        return zex::err::write(err, "check 'softgre': cannot delete 'softgre %d' - some subinterfaces still exist",
                               number(t)),
               -1;
    return zex::core::reset_node(t, root, err, ZEXconfig_type__tunnels_softgre, ZEXconfig_init_tunnels_softgre, kFn);
}

}  // extern "C"
