// Switch-wide spanning tree: the "spanning-tree" root node with its STP
// timers and priority, the rules that guard them (the timer relation, BPDU
// flooding against routed interfaces, spanning tree against interface
// backup), and the MST region with its 15 instances and their VLAN maps.
#include <algorithm>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "switching_internal.hpp"
#include "zex_board.h"

using namespace zex::iface;
using zex::switching::list_args;
using zex::switching::slot_of;

namespace {

using ST = ZEXconfig_spanning_tree_t;
using S = ZEXconfig_stp_t;
using M = ZEXconfig_mst_t;
using MI = ZEXconfig_msti_t;
using MIS = ZEXconfig_mstis_t;
using MV = ZEXconfig_msti_vlan_t;
using MVS = ZEXconfig_msti_vlans_t;
constexpr uint64_t kMinus1 = static_cast<uint64_t>(-1);
constexpr uint32_t kRouterport = 1;
constexpr const char *kFormula = ", according to the formula:\n2 * forward time - 1 >= max age >= 2 * (hello time + 1)";

// ---- Enumerations -------------------------------------------------------------
#define ZEX_STP_ENUM(var, fn, pfmt, tfmt, ...)          \
    constexpr zex::enums::Entry var##_e[] = {__VA_ARGS__};                   \
    constexpr ZEXconfig_enum_table_t var##_t = zex::enums::table(var##_e);   \
    constexpr zex::enums::Enum var{&var##_t, fn, "%%%s-%s-%s: <%s> " pfmt "'%s'", "%%%s-%s-%s: <%s> " tfmt, "unknown", 0xFFFFFFFFu};
ZEX_STP_ENUM(kMode, "ZEXconfig_spanning_tree_mode_parse", "unknown spanning_tree mode: ", "Unknown stp mode: %d",
             {0, "stp"}, {1, "rstp"}, {2, "mst"})
ZEX_STP_ENUM(kBpdu, "ZEXconfig_stp_bpdu_mode_parse", "unknown bpdu mode: ", "Unknown bpdu mode: %d", {0, "filtering"}, {1, "flooding"})
ZEX_STP_ENUM(kPathcost, "ZEXconfig_stp_pathcost_method_parse", "unknown pathcost: ", "Unknown pathcost method: %d",
             {0, "short"}, {1, "long"})
ZEX_STP_ENUM(kPriority, "ZEXconfig_stp_priority_parse", "unknown stp priority: ", "Unknown stp priority: %d",
             {0, "0"}, {4096, "4096"}, {8192, "8192"}, {12288, "12288"}, {16384, "16384"}, {20480, "20480"},
             {24576, "24576"}, {28672, "28672"}, {32768, "32768"}, {36864, "36864"}, {40960, "40960"},
             {45056, "45056"}, {49152, "49152"}, {53248, "53248"}, {57344, "57344"}, {61440, "61440"})
#undef ZEX_STP_ENUM

}  // namespace

extern "C" {
#define ZEX_STP_ENUM_FNS(name, table)                                                                 \
    int ZEXconfig_##name##_parse(const char *str, uint32_t *data) { return zex::enums::parse(table, str, data); } \
    const char *ZEXconfig_##name##_stringize(uint32_t v) { return zex::enums::stringize(table, __func__, v); }
ZEX_STP_ENUM_FNS(spanning_tree_mode, kMode)
ZEX_STP_ENUM_FNS(stp_bpdu_mode, kBpdu)
ZEX_STP_ENUM_FNS(stp_pathcost_method, kPathcost)
ZEX_STP_ENUM_FNS(stp_priority, kPriority)
#undef ZEX_STP_ENUM_FNS

}

namespace {

// ---- Declarations -------------------------------------------------------------
constexpr zex::AttrDecl kRootAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(ST, enable), "enable").with_check(ZEXconfig_check_spanning_tree_enable),
    zex::enumeration(ZEX_FIELD(ST, mode), "mode", ZEXconfig_spanning_tree_mode_stringize, ZEXconfig_spanning_tree_mode_parse)
        .dflt(kMinus1)
        .with_check(ZEXconfig_check_spanning_tree_mode),
};
constexpr zex::ChildDecl kRootChildren[] = {
    zex::child(ZEX_FIELD(ST, stp), "stp", ZEXconfig_stp_reflection_init),
    zex::child(ZEX_FIELD(ST, mst), "mst", ZEXconfig_mst_reflection_init),
};
constexpr zex::NodeDecl kRootDecl = zex::map("spanning_tree_ref_init", kRootAttrs, kRootChildren);

constexpr zex::AttrDecl kStpAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, forward_time), "forward-time").with_check(ZEXconfig_check_stp_forward_time),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, hello_time), "hello-time").with_check(ZEXconfig_check_stp_hello_time),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, max_age), "max-age").with_check(ZEXconfig_check_stp_max_age),
    zex::enumeration(ZEX_FIELD(S, bpdu_mode), "bpdu-mode", ZEXconfig_stp_bpdu_mode_stringize, ZEXconfig_stp_bpdu_mode_parse)
        .dflt(kMinus1)
        .with_check(ZEXconfig_check_stp_bpdu_mode),
    zex::enumeration(ZEX_FIELD(S, priority), "priority", ZEXconfig_stp_priority_stringize, ZEXconfig_stp_priority_parse).dflt(kMinus1),
    zex::enumeration(ZEX_FIELD(S, pathcost_method), "pathcost-method", ZEXconfig_stp_pathcost_method_stringize,
                     ZEXconfig_stp_pathcost_method_parse)
        .dflt(kMinus1),
};
constexpr zex::NodeDecl kStpDecl = zex::leaf("stp_ref_init", kStpAttrs);

constexpr zex::AttrDecl kMstAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(M, name), "name"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, max_hops), "max-hops"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, revision), "revision"),
};
constexpr zex::ChildDecl kMstChildren[] = {
    zex::child(ZEX_FIELD(M, instances), "instances", ZEXconfig_mstis_reflection_init),
};
constexpr zex::NodeDecl kMstDecl = zex::map("mst_ref_init", kMstAttrs, kMstChildren);

constexpr zex::AttrDecl kMstiAttrs[] = {
    zex::enumeration(ZEX_FIELD(MI, priority), "priority", ZEXconfig_stp_priority_stringize, ZEXconfig_stp_priority_parse).dflt(kMinus1),
};
constexpr zex::ChildDecl kMstiChildren[] = {
    zex::child(ZEX_FIELD(MI, vlans), "vlans", ZEXconfig_msti_vlans_reflection_init),
};
constexpr zex::NodeDecl kMstiDecl = zex::map("msti_ref_init", kMstiAttrs, kMstiChildren);
constexpr zex::NodeDecl kMstiVlanDecl = zex::leaf("msti_vlan_ref_init", {});

// ---- Rules --------------------------------------------------------------------
// The value of a timer check as a signed number; false (refused with the
// check's own wording) when it is not 4 bytes.
bool timer_value(const void *value, uint32_t size, const char *what, ZEXobject_error_description *err, int32_t &v) {
    if (size != sizeof(uint32_t)) return zex::err::write(err, "check stp '%s': %s has wrong size", what, what), false;
    memcpy(&v, value, sizeof v);
    return true;
}

int refuse_range(ZEXobject_error_description *err, const char *what, int32_t lo, int32_t hi) {
    zex::err::write(err, "check stp '%s': %s has to be in range [%d,%d]%s", what, what, lo, hi, kFormula);
    return -1;
}

int32_t stored(uint32_t v) { return static_cast<int32_t>(v); }

// Refuses BPDU flooding for a routed port or port-channel, naming its unit.
int refuse_flooding(ZEXobject_error_description *err, int32_t unit) {
    zex::err::append(err, "if at least one of the ports is set in routerport mode, spanning-tree bpdu is set filtering");
    const ZEXobject_units_set units = unit >= 0 && unit <= ZEXOBJECT_MAX_UNITS ? static_cast<ZEXobject_units_set>(1u << unit) : 0;
    ZEXobject_error_description_add_units(err, &units);
    return -1;
}

// The spanning-tree "disable" of an interface that backs another up; null
// when the interface is absent or not in use (nothing to refuse).
const uint8_t *slave_disable(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t *d, bool &supported) {
    static constexpr const char *kFn = "ZEXconfig_check_spanning_tree_enable_backup_slave";
    supported = true;
    if (ZEXconfig_iface_desc_is_port_gig(d) || ZEXconfig_iface_desc_is_port_ten(d) || ZEXconfig_iface_desc_is_port_fo(d)) {
        const int i = ZEXconfig_search_interfaces_port_by_desc(&r->interfaces, d);
        if (i < 0 || i >= ZEXCONFIG_INTERFACES_PORTS_CNT)
            return ZEXlog_out_of_range(kFn, __LINE__, "port_idx", 0, i, ZEXCONFIG_INTERFACES_PORTS_CNT - 1), nullptr;
        const auto *p = r->interfaces.ports.ports[i];
        return ZEXobject_in_use(p) ? &p->stp.disable : nullptr;
    }
    if (ZEXconfig_iface_desc_is_trunk(d)) {
        const int i = ZEXconfig_search_interfaces_trunk_by_desc(&r->interfaces, d);
        if (i < 0 || i >= ZEXCONFIG_INTERFACES_TRUNKS_CNT)
            return ZEXlog_out_of_range(kFn, __LINE__, "trunk_idx", 0, i, ZEXCONFIG_INTERFACES_TRUNKS_CNT - 1), nullptr;
        const auto *t = r->interfaces.trunks.trunks[i];
        return ZEXobject_in_use(t) ? &t->stp.disable : nullptr;
    }
    supported = false;
    return nullptr;
}

// One master of the backup scan: passes when it has no backup; refuses while
// spanning tree runs on it, else hands over to its slave.
int check_master(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t &d, const ZEXconfig_interfaces_backup_t &backup, uint8_t disable,
                 bool port, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_spanning_tree_enable";
    if (!ZEXconfig_iface_desc_is_valid(&backup.iface)) return 0;
    if (disable) return ZEXconfig_check_spanning_tree_enable_backup_slave(r, &backup.iface, err);
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0)
        return log_err("<%s> %s", kFn, port ? "iface stringize master_desc failed" : "iface stringize desc failed");
    if (port) zex::err::append(err, "check spanning_tree 'enable': master interface '%s' has enabled backup", name);
    else zex::err::write(err, "check spanning_tree 'disable': master interface '%s' has enabled backup", name);
    return -1;
}

// Parses an element key "<word> N" into N; false when the text does not give
// exactly one number with nothing after it.
bool key_number(const char *name, const char *lead, int &n) { return zex::core::KeyScan(name).lit(lead).num(n).at_end(); }

// The index of an instance VLAN key "vlan N"; -1 (a programming error,
// logged) for a malformed key or an id outside 1-4094.
int msti_vlan_index(const char *fn, const char *name) {
    int vid = 4095;
    if (!key_number(name, "vlan ", vid)) return ZEXlog_is_ne(fn, __LINE__, "sscanf(name, \"vlan %d\", &vid)", 0, 1), -1;
    const long long idx = static_cast<long long>(vid) - 1;
    if (idx < 0 || idx >= ZEXCONFIG_VLANS_CNT) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, ZEXCONFIG_VLANS_CNT - 1), -1;
    return static_cast<int>(idx);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(spanning_tree, kRootDecl)
ZEX_REFLECTION_INIT(stp, kStpDecl)
ZEX_REFLECTION_INIT(mst, kMstDecl)
ZEX_REFLECTION_INIT(msti, kMstiDecl)
ZEX_REFLECTION_INIT(msti_vlan, kMstiVlanDecl)

ZEXobject_ref_t *ZEXconfig_mstis_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "mstis_ref_init", ZEXobject_kind_list, ZEXCONFIG_MSTIS_CNT,
        zex::ElementDecl{sizeof(MI), ZEXconfig_msti_reflection_init, ZEXconfig_msti_name_get, ZEXconfig_msti_name_set, nullptr},
        zex::Callbacks{.search = ZEXconfig_mstis_search, .alloc = ZEXconfig_mstis_alloc});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_msti_vlans_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "msti_vlans_ref_init", ZEXobject_kind_list, ZEXCONFIG_VLANS_CNT,
        zex::ElementDecl{sizeof(MV), ZEXconfig_msti_vlan_reflection_init, ZEXconfig_msti_vlan_name_get, ZEXconfig_msti_vlan_name_set,
                         nullptr},
        zex::Callbacks{.search = ZEXconfig_msti_vlans_search, .create = ZEXconfig_msti_vlans_create, .alloc = ZEXconfig_msti_vlans_alloc});
    return zex::build(slot, decl);
}

// ---- Inits --------------------------------------------------------------------
void ZEXconfig_init_msti_vlan(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, msti_vlan)) return;
    auto *v = static_cast<MV *>(o);
    ZEXobject_set_in_use(&v->hdr, 0);
    v->vid = static_cast<uint32_t>(slot_of(parent, v, &MVS::vlan, "ZEXconfig_init_msti_vlan") + 1);
}

void ZEXconfig_init_msti_vlans(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, msti_vlans)) return;
    auto *l = static_cast<MVS *>(o);
    for (auto &v : l->vlan) ZEXconfig_init_msti_vlan(&v, l);
}

void ZEXconfig_init_msti(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, msti)) return;
    auto *m = static_cast<MI *>(o);
    m->id = static_cast<uint32_t>(slot_of(parent, m, &MIS::instance, "ZEXconfig_init_msti") + 1);
    m->priority = 32768;
    ZEXconfig_init_msti_vlans(&m->vlans, m);
}

void ZEXconfig_init_mstis(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, mstis)) return;
    auto *l = static_cast<MIS *>(o);
    for (auto &m : l->instance) ZEXconfig_init_msti(&m, l);
}

void ZEXconfig_init_mst(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, mst)) return;
    auto *m = static_cast<M *>(o);
    m->name[0] = 0;
    m->max_hops = 20;
    m->revision = 0;
    ZEXconfig_init_mstis(&m->instances, m);
}

void ZEXconfig_init_stp(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, stp)) return;
    auto *s = static_cast<S *>(o);
    s->forward_time = 15;
    s->hello_time = 2;
    s->max_age = 20;
    s->bpdu_mode = 1;
    s->priority = 32768;
    s->pathcost_method = 0;
}

void ZEXconfig_init_spanning_tree(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, spanning_tree)) return;
    auto *t = static_cast<ST *>(o);
    t->enable = 1;
    t->mode = 1;
    ZEXconfig_init_mst(&t->mst, t);
    ZEXconfig_init_stp(&t->stp, t);
}

// ---- Checks -------------------------------------------------------------------
int ZEXconfig_check_spanning_tree_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_prologue(__func__, root, o, value, size, err) < 0 ? -1 : 0;
}

int ZEXconfig_check_stp_hello_time(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err); p != 0) return p > 0 ? 0 : -1;
    int32_t h;
    if (!timer_value(value, size, "hello time", err, h)) return -1;
    const int32_t m = stored(static_cast<S *>(o)->max_age);
    if (m >= 2 * (h + 1)) return 0;
    return refuse_range(err, "hello time", 1, std::min(m / 2 - 1, 10));
}

int ZEXconfig_check_stp_forward_time(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err); p != 0) return p > 0 ? 0 : -1;
    int32_t f;
    if (!timer_value(value, size, "forward time", err, f)) return -1;
    const int32_t m = stored(static_cast<S *>(o)->max_age);
    if (m < 2 * f) return 0;
    return refuse_range(err, "forward time", std::max((m + 2) / 2, 4), 30);
}

int ZEXconfig_check_stp_max_age(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err); p != 0) return p > 0 ? 0 : -1;
    int32_t m;
    if (!timer_value(value, size, "max age", err, m)) return -1;
    const auto *s = static_cast<S *>(o);
    const int32_t h = stored(s->hello_time), f = stored(s->forward_time);
    if (2 * (h + 1) <= m && m < 2 * f) return 0;
    return refuse_range(err, "max age", std::max(2 * (h + 1), 6), std::min(2 * f - 1, 40));
}

int ZEXconfig_check_stp_bpdu_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err); p != 0) return p > 0 ? 0 : -1;
    uint32_t mode = 0;
    memcpy(&mode, value, std::min<uint32_t>(size, sizeof mode));
    if (mode == 0) return 0;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.trunks, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *t = static_cast<const ZEXconfig_interfaces_trunk_t *>(ZEXobject_LIST_it_get_element(&it));
        if (t->port_mode != kRouterport) continue;
        const int32_t unit = ZEXobject_LIST_it_get_unit(&it);
        ZEXobject_LIST_it_break(&it);
        return refuse_flooding(err, unit);
    }
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.ports, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const ZEXconfig_interfaces_port_t *>(ZEXobject_LIST_it_get_element(&it));
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) {
            ZEXobject_LIST_it_break(&it);
            return log_err("<%s> ZEXconfig_iface_port_to_desc failed at port_idx = %d", __func__, static_cast<int>(p->idx));
        }
        if (p->port_mode != kRouterport || ZEXconfig_iface_desc_is_host_port(&d)) continue;
        const int32_t unit = ZEXobject_LIST_it_get_unit(&it);
        ZEXobject_LIST_it_break(&it);
        return refuse_flooding(err, unit);
    }
    return 0;
}

int ZEXconfig_check_spanning_tree_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (value && size) return 0;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    for (int i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const auto *p = r->interfaces.ports.ports[i];
        if (!p || ZEXinterfaces_map_get_by_idx(i) != 1) continue;
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_port_to_desc(static_cast<uint32_t>(i), &d) != 0) return log_err("<%s> port idx '%d' is invalid", __func__, i);
        if (check_master(r, d, p->backup_node, p->stp.disable, true, err) != 0) return -1;
    }
    for (int i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const auto *t = r->interfaces.trunks.trunks[i];
        if (!ZEXobject_in_use(t)) continue;
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_trunk_to_desc(static_cast<uint32_t>(i), &d) != 0) return log_err("<%s> trunk idx '%d' is invalid", __func__, i);
        if (check_master(r, d, t->backup_node, t->stp.disable, false, err) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_check_spanning_tree_enable_backup_slave(void *root, const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {err, "err"}})) return -1;
    bool supported;
    const uint8_t *disable = slave_disable(static_cast<ZEXconfig_root_t *>(root), desc, supported);
    if (!supported) return log_err("<%s> unsupported iface type", __func__);
    if (!disable || *disable) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    zex::err::write(err, "check stp 'enable': slave interface '%s' has enabled backup", name_of(*desc, name));
    return -1;
}

// ---- MST instances ------------------------------------------------------------
const char *ZEXconfig_msti_name_get(const void *instance) {
    static char buf[16];
    if (!zex::given(__func__, __LINE__, {{instance, "o"}})) return nullptr;
    snprintf(buf, sizeof buf, "instance %d", static_cast<int>(static_cast<const MI *>(instance)->id % 100));
    return buf;
}

int ZEXconfig_msti_name_set(void *instance, const char *name) {
    if (!zex::given(__func__, __LINE__, {{instance, "o"}, {name, "name"}})) return -1;
    int n = 0;
    if (!key_number(name, "instance ", n) || n < 1 || n > ZEXCONFIG_MSTIS_CNT) return -1;
    static_cast<MI *>(instance)->id = static_cast<uint32_t>(n);
    return 0;
}

int ZEXconfig_mstis_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, list, name, root)) return -1;
    int n = 0;
    if (!key_number(name, "instance ", n) || n < 1 || n > ZEXCONFIG_MSTIS_CNT) return -1;
    return ZEXobject_in_use(&static_cast<MIS *>(list)->instance[n - 1]) ? n - 1 : -1;
}

int ZEXconfig_mstis_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, list, name, root)) return -1;
    int n = 0;
    if (!key_number(name, "instance ", n) || n < 1 || n > ZEXCONFIG_MSTIS_CNT) return -1;
    return static_cast<MIS *>(list)->instance[n - 1].id == static_cast<uint32_t>(n) ? n - 1 : -1;
}

const char *ZEXconfig_msti_vlan_name_get(const void *vlan) {
    static char buf[10];
    if (!zex::given(__func__, __LINE__, {{vlan, "o"}})) return nullptr;
    return zex::switching::vlan_key(buf, static_cast<const MV *>(vlan)->vid);
}

int ZEXconfig_msti_vlan_name_set(void *vlan, const char *name) {
    if (!zex::given(__func__, __LINE__, {{vlan, "o"}, {name, "name"}})) return -1;
    int vid = 0;
    if (!key_number(name, "vlan ", vid) || vid < 1 || vid > ZEXCONFIG_VLANS_CNT) return -1;
    static_cast<MV *>(vlan)->vid = static_cast<uint32_t>(vid);
    return 0;
}

int ZEXconfig_msti_vlan_already_added_check(uint32_t idx, void *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    if (idx >= ZEXCONFIG_VLANS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_VLANS_CNT - 1), -1;
    const MIS &instances = static_cast<ZEXconfig_root_t *>(root)->spanning_tree.mst.instances;
    for (int k = 0; k < ZEXCONFIG_MSTIS_CNT; ++k)
        if (ZEXobject_in_use(&instances.instance[k].vlans.vlan[idx])) return k;
    return -1;
}

int ZEXconfig_msti_vlans_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, list, name, root)) return -1;
    const int idx = msti_vlan_index(__func__, name);
    return idx >= 0 && ZEXobject_in_use(&static_cast<MVS *>(list)->vlan[idx]) ? idx : -1;
}

int ZEXconfig_msti_vlans_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, list, name, root)) return -1;
    const int idx = msti_vlan_index(__func__, name);
    if (idx < 0) return -1;
    const uint32_t vid = static_cast<uint32_t>(idx) + 1;
    if (const int k = ZEXconfig_msti_vlan_already_added_check(idx, root); k >= 0)
        return log_err("<%s> VLAN %d is already in 'instance %d'", __func__, static_cast<int>(vid), k + 1);
    const uint32_t held = static_cast<MVS *>(list)->vlan[idx].vid;
    if (held != vid) return ZEXlog_is_ne(__func__, __LINE__, "cfg->vid", held, vid), -1;
    return idx;
}

int ZEXconfig_msti_vlans_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::preset_internal_error(err);
    if (!list_args(__func__, list, name, root)) return -1;
    const int idx = msti_vlan_index(__func__, name);
    if (idx < 0) return -1;
    const int vid = idx + 1;
    if (!ZEXobject_in_use(&static_cast<ZEXconfig_root_t *>(root)->vlans.vlan[idx])) return zex::err::write(err, "VLAN %d is not created", vid), -1;
    if (const int k = ZEXconfig_msti_vlan_already_added_check(idx, root); k >= 0)
        return zex::err::write(err, "VLAN %d is already in instance %d", vid, k + 1), -1;
    MV &v = static_cast<MVS *>(list)->vlan[idx];
    if (v.vid != static_cast<uint32_t>(vid)) return ZEXlog_is_ne(__func__, __LINE__, "cfg->vid", v.vid, vid), -1;
    ZEXobject_set_in_use(&v.hdr, 1);
    return idx;
}

int ZEXconfig_msti_vlan_default(void *vlan, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::preset_internal_error(err);
    if (!zex::given(__func__, __LINE__, {{vlan, "o"}, {root, "root"}})) return -1;
    auto *v = static_cast<MV *>(vlan);
    if (v->hdr.type != ZEXconfig_type__msti_vlan) return -1;
    const long long idx = static_cast<long long>(v->vid) - 1;
    if (idx < 0 || idx >= ZEXCONFIG_VLANS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_VLANS_CNT - 1), -1;
    if (!ZEXobject_in_use(v)) return zex::err::write(err, "VLAN %d is not active, nothing to do", static_cast<int>(v->vid)), -1;
    void *parent = v->hdr.parent;
    ZEXobject_clear(v);
    ZEXconfig_init_msti_vlan(v, parent);
    return 0;
}

}  // extern "C"
