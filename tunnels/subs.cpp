// Tunnel sub-interfaces: the list "subs" of the tunnels node, 8500 inline
// records of GRE and SoftGRE sub-interfaces kept in name order from slot 0,
// their creation limits, naming and reset, and their checks.
#include "tunnels/gre_internal.hpp"
#include "tunnels/validation_answers.hpp"

#include "core/iface_name_parse.hpp"
#include "core/index_scope.hpp"
#include "prefetch.hpp"
#include "thread_pinned.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/qos.h"
#include "zexconfig/switching.h"
#include "core/root_cast.hpp"
#include "boundary.hpp"

using namespace zex::tunnels;
using zex::iface::check_prologue;

namespace {

using S = ZEXconfig_tunnels_sub_t;
using SL = ZEXconfig_tunnels_subs_t;
constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_SUBS_CNT;
// The VLAN of a record that has not been named. It lies just above 4094, the last value that the
// reset accepts, so a reset of such a record is refused.
constexpr uint32_t kNoVlan = 4095;
// The limit of the bridge-group check, which counts the sub-interface being added.
constexpr uint32_t kBridgeMembersMax = 1024;

S *as_sub(void *o) { return static_cast<S *>(o); }

// The default of bridge-group stands for "not set". The same number is written by
// ZEXconfig_init_tunnels_sub and refused by the bridge-group check, so the three places must
// change together.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, enable), "enable").with_check(ZEXconfig_check_tunnels_sub_enable).element_switch(),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(S, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, snmp_init_trap), "snmp-init-trap"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, load_average), "load-average").with_check(ZEXconfig_check_tunnels_sub_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, mtu), "mtu").with_check(ZEXconfig_check_tunnels_sub_mtu),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, vrf), "vrf-instance").with_check(ZEXconfig_check_tunnels_sub_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, bridge_group), "bridge-group")
        .dflt(0xFFFFFFFFu)
        .with_check(ZEXconfig_check_tunnels_sub_bridge_group).reference(),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(S, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(S, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("tunnels_sub_ref_init", kAttrs, kChildren);
// No search callback is given here. Lookups by name go through the sorted-list functions instead,
// which work as long as the elements are kept in name order.
constexpr zex::NodeDecl kListDecl = zex::list(
    "tunnels_subs_ref_init", ZEXobject_kind_list_nosearch, kCnt,
    zex::ElementDecl{sizeof(S), ZEXconfig_tunnels_sub_reflection_init, ZEXconfig_tunnels_sub_name_get,
                     ZEXconfig_tunnels_sub_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_subs_names_get,
                   .create = ZEXconfig_tunnels_subs_create,
                   .alloc = ZEXconfig_tunnels_subs_alloc});

// The sub-interfaces in use, in slot order up to the first one not in use.
template <class F>
void each_sub(const SL &l, F &&fn) {
    // The walk relies on the elements in use lying together from slot 0. It ends at the first free
    // slot, which spares a pass over thousands of empty records, but an element behind a gap would
    // not be reached.
    for (const S &s : l.element) {
        if (!ZEXobject_in_use(&s)) return;
        if (!fn(s)) return;
    }
}

// The GRE and SoftGRE sub-interfaces of the list, counted for the creation
// limits. A load creates thousands, and each create would count the list
// again: while an index scope is open the counts of one pass are kept with
// the number of elements in use, and each create adds its element, read
// when the next create asks (the load names an element after creating it).
// They are taken again when the list's length is not the one kept (an
// element went or came by another way), and dropped by a reset.
struct KindCounts {
    // The counts belong to this list, compared by pointer. Null means that nothing is kept.
    const SL *list = nullptr;
    // Elements in use, with the last create already included even while its kind is still waiting
    // in added.
    uint32_t used = 0;
    int soft = 0, gre = 0;
    int32_t added = -1;  // the slot of the last create, not counted yet
    // A descriptor that is neither kind adds to neither sum, so soft and gre together may be less
    // than used.
    void count(const S &s) {
        soft += ZEXconfig_iface_desc_is_softgre_sub(&s.iface) ? 1 : 0;
        gre += ZEXconfig_iface_desc_is_gre_sub(&s.iface) ? 1 : 0;
    }
};
// Kept per thread, so the counts are read and changed without a lock.
thread_local KindCounts g_counts;

// The print of the sub-interface named last (see KeptPrint).
thread_local KeptPrint t_named;

void drop_counts() { g_counts = KindCounts{}; }

// Brings the kept counts up to date and returns them, or takes them again by a full pass. The
// reference points at the thread's own object, so its numbers hold until the next create, reset or
// close of the scope.
const KindCounts &kind_counts(const SL &l) {
    KindCounts &c = g_counts;
    // Two slots are enough to confirm the length, since the elements lie without gaps: for used =
    // 3, slot 2 must be in use and slot 3 free. The tests for 0 and kCnt come first because there
    // is no slot before the first or behind the last.
    const bool kept = c.list == &l && (c.used == 0 || ZEXobject_in_use(&l.element[c.used - 1])) &&
                      (c.used == kCnt || !ZEXobject_in_use(&l.element[c.used])) &&
                      (c.added < 0 || static_cast<uint32_t>(c.added) < c.used);
    // The element of the last create has its name by now, so its kind can be read. Setting added
    // back to -1 keeps it from being counted twice.
    if (kept && c.added >= 0) {
        c.count(l.element[c.added]);
        c.added = -1;
    } else if (!kept) {
        // The counting starts from zero with no create pending, because the pass below meets the
        // elements in use, the newest one among them.
        c = KindCounts{&l, 0, 0, 0, -1};
        each_sub(l, [&](const S &s) {
            ++c.used;
            c.count(s);
            return true;
        });
        // The counts end with the scope. Outside one, kind_count does not consult them, and later
        // changes to the list would go unseen.
        zex::core::index_scope_on_close(drop_counts);
    }
    return c;
}

// The sub-interfaces of one kind: from the kept counts while an index scope
// is open, else by a pass.
int kind_count(const void *root, bool soft) {
    // Without an open scope nothing would drop the counts at the right time, so the list is walked
    // for each question.
    if (!zex::core::index_scope_open())
        return ZEXconfig_tunnels_subs_count(root, soft ? ZEXconfig_iface_desc_is_softgre_sub : ZEXconfig_iface_desc_is_gre_sub);
    // Both kinds are counted in one pass, so a question about the other kind costs no second one.
    const KindCounts &c = kind_counts(static_cast<const ZEXconfig_root_t *>(root)->tunnels.subs);
    return soft ? c.soft : c.gre;
}


// The name is taken as a reference to an array of the full size, so a shorter buffer does not
// compile and sizeof gives the size of the array, not of a pointer. On false the failure has been
// logged, and the caller must not use the name.
bool sub_name(const S *s, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn) {
    if (ZEXconfig_iface_stringize_desc(&s->iface, 0, name, sizeof name) == 0) return true;
    log_err("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return false;
}

// Gathers the uses that stand in the way of a VRF change. The tests do not stop at the first hit:
// each adds its own line under the header, so the user sees the whole list in one go, and the
// report gives the answer at the end.
int sub_vrf_guard(void *root, void *o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnel_sub_for_change_vrf_instance";
    const S *s = as_sub(o);
    // The description is wound back before the report is built, so the report starts at the
    // beginning and not behind an earlier text.
    zex::err::rewind(err);
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!sub_name(s, name, kFn)) return -1;
    const ZEXconfig_iface_desc_t &d = s->iface;
    VrfReport report(err, kFn);
    if (!report.header("check interface %s: can not change VRF instance on interface because:\n", name)) return -1;
    const ZEXconfig_ip_iface_t *ip = nullptr;
    if (report.ip_users(root, d, kIpUsers, &ip) != 0) return -1;
    // The ip pointer stays null when the query finds no IP interface for this descriptor, so it is
    // tested before its DHCP client is read.
    if (ip && ip->dhcp6_client.enable) report.line("\tconfigured IPv6 DHCP client\n");
    if (const char *rs = nat_ruleset_on(root, d, true)) report.line("\tused in the destination nat ruleset '%s'\n", rs);
    if (const char *rs = nat_ruleset_on(root, d, false)) report.line("\tused in the source nat ruleset %s\n", rs);
    if (static_route_via(root, d)) report.line("\tused in the static route(s)\n");
    if (multipath_route_via(root, d)) report.line("\tit is used in the multipath static route(s)\n");
    if (arp_entry_on(root, d)) report.line("\tused in ARP entry(ies)\n");
    if (nd_entry_on(root, d)) report.line("\tused in ND entry(ies)\n");
    const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(&d);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &as_root(root)->interfaces.qinq_list, units, nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *q = static_cast<const ZEXconfig_interfaces_qinq_t *>(ZEXobject_LIST_it_get_element(&it));
        if (q->iface.vlan1 == d.vlan1 && q->iface.number == d.number) {
            report.line("\texist Q-in-Q interface(s)\n");
            // One hit is enough for the line. The iterator is told that the walk ends early before
            // the loop is left, because the loop's own end test is not reached.
            ZEXobject_LIST_it_break(&it);
            break;
        }
    }
    if (snmp_host_on(root, d)) report.line("\tused in snmp-server host(s)\n");
    return report.result();
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_subs, kListDecl)
ZEX_REFLECTION_INIT(tunnels_sub, kDecl)

void ZEXconfig_init_tunnels_sub(void *o, void *parent) {
    // When the header cannot be set up, the fields below stay untouched.
    if (!zex::iface::init_element(o, parent, ZEXconfig_type__tunnels_sub, ZEXconfig_tunnels_sub_reflection_init, __func__,
                                    __LINE__))
        return;
    S *s = as_sub(o);
    // A fresh record has neither name nor VLAN. ZEXconfig_tunnels_sub_name_set fills in both.
    s->iface = ZEXconfig_iface_desc_none;
    s->vlan = kNoVlan;
    s->enable = 0;
    s->description[0] = s->vrf[0] = 0;
    s->snmp_init_trap = 0;
    s->bridge_group = 0xFFFFFFFFu;
    s->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    s->history_statistic = 0;
    s->mtu = ZEXCONFIG_MTU_STANDARD;
    // The QoS and spanning-tree parts are nodes of their own and get this sub-interface as their
    // parent.
    ZEXconfig_init_interfaces_qos(s->qos, s);
    ZEXconfig_init_interfaces_stp(&s->stp, s);
}

void ZEXconfig_init_tunnels_subs(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_subs, ZEXconfig_tunnels_subs_reflection_init, __func__, __LINE__))
        return;
    // The list's header is set up first, since the elements take the list as their parent;
    // ZEXconfig_tunnels_sub_default later reads that parent to sort the list.
    for (S &s : static_cast<SL *>(o)->element) ZEXconfig_init_tunnels_sub(&s, o);
}

const char *ZEXconfig_tunnels_sub_name_get(const void *o) {
    static char bufs[2][ZEXCONFIG_IFACE_NAME_SIZE];
    // The descriptor each buffer holds the name of (the name is its print
    // alone). A load asks for the name of the element it has just named
    // twice in a row: the name of the last call is handed back again rather
    // than printed into the other buffer, which keeps the name before it.
    static ZEXconfig_iface_desc_t printed[2];
    static bool holds[2];
    static unsigned turn;
    // The buffer written last. Before the first call turn is 0, and 0 - 1 wraps to the largest
    // unsigned value, whose low bit gives 1; holds[1] is still false then, so nothing is handed
    // back. After one call turn is 1 and last is 0.
    const unsigned last = (turn - 1) & 1;
    if (o && holds[last] && memcmp(&printed[last], &static_cast<const S *>(o)->iface, sizeof printed[last]) == 0)
        return bufs[last];
    // The two buffers take turns, so a returned name survives one more call with another
    // descriptor and is overwritten by the one after that.
    const unsigned now = turn++ & 1;
    char *buf = bufs[now];
    // The buffer is emptied and marked as holding nothing before anything can fail. An early
    // return then gives an empty string, and the old descriptor can no longer match overwritten
    // text.
    buf[0] = 0;
    holds[now] = false;
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return buf;
    const ZEXconfig_iface_desc_t &d = static_cast<const S *>(o)->iface;
    // The text kept by the last name_set is tried first; the descriptor is printed when that text
    // belongs to another one.
    if (!zex::pinned(t_named).copy(d, bufs[now]) &&
        ZEXconfig_iface_stringize_desc(&d, 0, buf, ZEXCONFIG_IFACE_NAME_SIZE) != 0) {
        buf[0] = 0;
        return buf;
    }
    // The descriptor is noted once the text is complete, so a name that failed to print is not
    // handed back as a valid one later.
    printed[now] = d;
    holds[now] = true;
    return buf;
}

int ZEXconfig_tunnels_sub_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The name is parsed into a local descriptor, so a name that does not parse leaves the record
    // as it was.
    if (zex::core::parse_iface_name(name, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", __func__, name);
    S *s = as_sub(o);
    s->iface = d;
    // The VLAN is a copy of the one in the descriptor and has to be set with it, because the reset
    // tests this field. The element is not moved here: its place in name order was chosen when it
    // was created.
    s->vlan = d.vlan1;
    // Keeps the text with its descriptor, which lets a following name_get copy it and skip the
    // printing.
    t_named.keep(name, d);
    return 0;
}

int ZEXconfig_tunnels_subs_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    const SL *l = static_cast<const SL *>(list);
    // The first free slot is given without being marked, whatever the name. Two calls in a row
    // give the same slot unless the caller marks it in between.
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_tunnels_subs_count(const void *root, int (*predicate)(const ZEXconfig_iface_desc_t *)) {
    // A null root is logged and counts as an empty list, so the result is not negative.
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return 0;
    int n = 0;
    each_sub(static_cast<const ZEXconfig_root_t *>(root)->tunnels.subs, [&](const S &s) {
        // Without a predicate the elements are counted whatever their kind.
        if (!predicate || predicate(&s.iface)) ++n;
        return true;
    });
    return n;
}

int ZEXconfig_tunnels_subs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_subs_create";
    if (!zex::given(kFn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (zex::core::parse_iface_name(name, &d) != 0) return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", kFn, name);
    auto *r = as_root(root);
    const bool soft = ZEXconfig_iface_desc_is_softgre_sub(&d), gre = ZEXconfig_iface_desc_is_gre_sub(&d);
    // A name of neither kind has no tunnel as parent here and no limit of its own, so it goes
    // straight to the insertion.
    if (soft || gre) {
        ZEXconfig_iface_desc_t parent = ZEXconfig_iface_desc_none;
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&d, &parent)) return log_err("<%s> Get parent desc failed", kFn);
        const int pi = soft ? ZEXconfig_iface_desc_to_softgre(&parent) : ZEXconfig_iface_desc_to_gre(&parent);
        const int cnt = soft ? ZEXCONFIG_TUNNELS_SOFTGRES_CNT : ZEXCONFIG_TUNNELS_GRES_CNT;
        // The number comes from the name, so it is checked against the parent list before it is
        // used as an index.
        if (pi < 0 || pi >= cnt) return ZEXlog_out_of_range(kFn, __LINE__, soft ? "softgre_idx" : "gre_idx", 0, pi, cnt - 1), -1;
        // The two parent records are of different types; as an untyped pointer either of them can
        // go to the in-use test below.
        const void *pe = soft ? static_cast<const void *>(&r->tunnels.softgres.element[pi])
                              : static_cast<const void *>(&r->tunnels.gres.element[pi]);
        // The parent's head lies among records of several pages each, far
        // from anything the load has touched lately: it is asked for before
        // the count, which needs nothing of it and is taken whatever the
        // parent's answer (it reads and keeps, and changes nothing).
        zex::prefetch(pe);
        const int made = kind_count(root, soft);
        // A missing parent is reported ahead of a reached limit. The count above has been taken by
        // then, which also settles a create still pending in the kept counts.
        if (!ZEXobject_in_use(pe)) return describe_parent_error(&d, &parent, err), -1;
        const int most = soft ? ZEXCONFIG_TUNNELS_SUBS_SOFTGRE_MAX : ZEXCONFIG_TUNNELS_SUBS_GRE_MAX;
        // The count does not include the new element, so it is refused when the limit is already
        // reached: with one place left, made is most - 1 and the create goes through.
        if (made >= most)
            return zex::err::write(err, soft ? "Maximum number of subtunnel SoftGREs: %d, delete some first"
                                             : "Maximum number of subtunnel GREs: %d, delete some first",
                                   most),
                   -1;
    }
    // The new element takes its place in name order, so that the search by
    // name (a binary search over the elements in use) keeps finding every
    // sub-interface, whatever order they were created in.
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, name, root, err);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt)
        return zex::err::write(err, "Maximum number of subinterfaces: %d, delete some first", static_cast<int>(kCnt)), -1;
    // The insertion gives the place, and the mark makes the element visible to the walks, which
    // stop at a slot not in use.
    ZEXobject_set_in_use(&static_cast<SL *>(list)->element[idx].hdr, 1);
    // Keeps the counts in step with the list. With 40 elements and a new one in slot 12, used
    // becomes 41 and added 12; the next count finds slot 40 in use and slot 41 free, and then
    // reads the kind of slot 12. A second insertion could move the pending element to another
    // slot, so the counts are dropped instead.
    if (g_counts.list == list) {
        if (g_counts.added >= 0) drop_counts();  // two creates without a count between them
        else g_counts.used++, g_counts.added = idx;
    }
    return idx;
}

int ZEXconfig_tunnels_subs_names_get(void *root, void *, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_subs_names_get";
    if (!zex::given(kFn, __LINE__, {{root, "root"}})) return -1;
    const SL &l = as_root(root)->tunnels.subs;
    // The lambda can only say go on or stop, so the reason for a stop is left in rc. It stays 0
    // when the walk ends by itself.
    int rc = 0;
    uint32_t i = 0;
    each_sub(l, [&](const S &s) {
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&s.iface, 0, name, sizeof name) != 0) {
            rc = log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", kFn, static_cast<int>(i));
            return false;
        }
        // The text behind the first blank is what goes into the list, so the kind in front of it
        // is left out. A name without a blank stops the walk with -1.
        const char *blank = strchr(name, ' ');
        if (!zex::given(
                kFn, __LINE__, {{blank, "ifsub_name_with_offset"}})) {
            rc = -1;
            return false;
        }
        if (ZEXconfig_buffer_add(buff, size, curr, blank + 1) != 0) {
            rc = -1;
            return false;
        }
        ++i;
        return true;
    });
    return rc;
}

int ZEXconfig_tunnels_subs_search_sub_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {desc, "desc"}})) return -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // The list is ordered by name, so the descriptor is first turned into the text it would be
    // stored under and then searched for. It has to print exactly like the stored names, or the
    // binary search misses it.
    if (ZEXconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    return ZEXobject_SORTED_LIST_search_element_idx(list, name, nullptr);
}

int ZEXconfig_tunnels_sub_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_sub_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    S *s = as_sub(o);
    if (s->hdr.type != ZEXconfig_type__tunnels_sub) return -1;
    // Valid VLANs are 1 to 4094; the log shows them counted from 0, as 0 to 4093. The value is
    // widened before 1 is subtracted, so VLAN 0 is logged as -1 and not as a huge number. An
    // unnamed record, with 4095, stops here.
    if (s->vlan < 1 || s->vlan > 4094)
        return ZEXlog_out_of_range(kFn, __LINE__, "vlan_idx", 0, static_cast<long long>(s->vlan) - 1, 4093), -1;
    // The parent is read before the record is reset, as it is needed afterwards for the sort.
    void *list = s->hdr.parent;
    drop_counts();
    zex::iface::reinit(s, ZEXconfig_init_tunnels_sub);
    // Sorting on request closes up the list after the reset. The walk in each_sub stops at the
    // first free slot, so a caller that leaves this bit out has to sort the list itself before it
    // is walked or counted again.
    if ((flags & 2) && list) ZEXobject_list_sort(list);
    return 0;
}

// ---- checks --------------------------------------------------------------------------

int ZEXconfig_check_tunnels_sub_load_average(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_load_average(value, size, "check 'load-average': value has wrong size",
                              "check 'load-average': value is invalid. The correct value in range %d-%d",
                              zex::err::write_at_end, err);
}

int ZEXconfig_check_tunnels_sub_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_sub_mtu";
    if (const int p = check_prologue(kFn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const S *s = as_sub(o);
    // The rest compares the value with the MTU of a GRE parent, so a sub-interface of another kind
    // is accepted at this point.
    if (!ZEXconfig_iface_desc_is_gre_sub(&s->iface)) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!sub_name(s, name, kFn)) return zex::err::write_at_end(err, "internal error"), -1;
    ZEXconfig_iface_desc_t parent = ZEXconfig_iface_desc_none;
    if (!ZEXconfig_iface_sub_desc_to_parent_desc(&s->iface, &parent)) {
        log_err("<%s> Get parent desc failed", kFn);
        return zex::err::write_at_end(err, "internal error\n"), -1;
    }
    static const RangeTexts kTexts{"check 'mtu': value has wrong size",
                                   "check 'mtu': value is invalid. The correct value in range %d-%d\n", false, false};
    uint32_t mtu = 0;
    // The helper checks size and range and hands back the number in mtu, which is usable after a 0
    // answer.
    if (check_u32_range(value, size, ZEXCONFIG_MTU_MIN, ZEXCONFIG_MTU_MAX, name, kTexts, zex::err::write_at_end, err, &mtu) != 0) return -1;
    const int pi = ZEXconfig_iface_desc_to_gre(&parent);
    if (pi < 0 || pi >= ZEXCONFIG_TUNNELS_GRES_CNT) {
        log_err("<%s> Can't get idx", kFn);
        return zex::err::write_at_end(err, "internal error\n"), -1;
    }
    const ZEXconfig_tunnels_gre_t &g = as_root(root)->tunnels.gres.element[pi];
    if (!ZEXobject_in_use(&g)) return zex::err::write_at_end(err, "Parent interface gre %d does not exist", pi + 1), -1;
    // Equal values are allowed: below a parent with MTU 1400, 1400 passes and 1401 is refused.
    if (mtu > g.mtu)
        return zex::err::write_at_end(err,
                                      "Cannot set MTU on subinterface larger than MTU on parent interface. The correct value "
                                      "in range 1280-%d",
                                      static_cast<int>(g.mtu)),
               -1;
    return 0;
}

int ZEXconfig_check_tunnels_sub_bridge_group(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // A static constexpr name can be used inside the lambda, where __func__ would name the
        // call operator.
        static constexpr const char *kFn = "ZEXconfig_check_tunnels_sub_bridge_group";
        if (const int p = check_prologue(kFn, root, o, value, size, err)) return p > 0 ? 0 : -1;
        // The size is checked before sizeof group bytes are copied out of value. The copy also
        // avoids any demand on the alignment of value.
        if (size != sizeof(uint32_t)) return ZEXlog_is_ne(kFn, __LINE__, "size", size, sizeof(uint32_t)), -1;
        const S *s = as_sub(o);
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!sub_name(s, name, kFn)) return zex::err::write_at_end(err, "internal error"), -1;
        uint32_t group;
        memcpy(&group, value, sizeof group);
        // The "not set" value is refused, and the enable check passes the stored group through
        // here; a sub-interface without a bridge group can therefore not be enabled.
        if (group == 0xFFFFFFFFu) return zex::err::write_at_end(err, "check %s 'bridge-group': bridge group is not set", name), -1;
        auto &bridges = as_root(root)->bridges;
        // Groups count from 1 and the bridge index from 0, so group 5 looks for index 4. Group 0
        // is caught first, since 0 - 1 would wrap to the largest unsigned number.
        const int b = group ? ZEXconfig_bridges_search_bridge_by_idx(&bridges, group - 1) : -1;
        if (b < 0 || b >= ZEXCONFIG_BRIDGES_CNT)
            return zex::err::write_at_end(err, "check '%s': bridge %d does not exist", name, static_cast<int>(group)), -1;
        const ZEXconfig_bridge_t &bridge = bridges.element[b];
        if (bridge.bypass_mode)
            return zex::err::write_at_end(err, "check '%s': it is not allowed to add this tunnel to a bridge in bypass mode", name), -1;
        // Both names go through field_text with the size of their field. The VRF of the bridge is
        // compared with the stored one of the sub-interface, so the VRF has to be set before the
        // group.
        if (!lh_netns_eq(field_text(bridge.vrf, sizeof bridge.vrf).c_str(), field_text(s->vrf, sizeof s->vrf).c_str()))
            return zex::err::write_at_end(err,
                                          "check '%s': can not add this interface to a bridge, interface and bridge included in "
                                          "different VRF",
                                          name),
                   -1;
        // The number of members is not tested for a disabled bridge.
        if (!bridge.enable) return 0;
        // A sub-interface already stored in this group may be among the members, so the full 1024
        // applies. A new one needs a place for itself: with at most 1023 others, the total stays
        // within 1024.
        const uint32_t max = s->bridge_group == group ? kBridgeMembersMax : kBridgeMembersMax - 1;
        ZEXobject_units_set full = 0;
        // An answer of 0 means that there is no room, and full then tells for which units, which
        // are added behind the message.
        if (zex::tunnels::bridge_has_room(&bridge, ZEXconfig_get_object_units_set_static(s), max, &full) == 0) {
            zex::err::append(err,
                             "check '%s': can not add this interface to the bridge, the maximum number of interfaces in the "
                             "bridge is %d and it has been reached",
                             name, static_cast<int>(kBridgeMembersMax));
            zex::err::add_units(err, full);
            return -1;
        }
        return 0;
    });
}

int ZEXconfig_check_tunnels_sub_enable(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    S *s = as_sub(o);
    // The stored bridge group and MTU are judged, not the value of enable. The group comes first,
    // so its message is shown when both are wrong.
    if (ZEXconfig_check_tunnels_sub_bridge_group(root, s, &s->bridge_group, sizeof s->bridge_group, err) != 0) return -1;
    return ZEXconfig_check_tunnels_sub_mtu(root, s, &s->mtu, sizeof s->mtu, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_tunnels_sub_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    const S *s = as_sub(o);
    char name[ZEXCONFIG_IFACE_NAME_SIZE] = "";
    // This runs before any test for null, so a null o leaves the name empty instead of being read.
    const bool named = s && ZEXconfig_iface_stringize_desc(&s->iface, 0, name, sizeof name) == 0;
    // A failed print is reported here when both pointers are present. With a null one the call
    // goes on to check_vrf_instance, which gets the pointers as they came.
    if (s && value && !named) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    // The size of s->vrf is taken from its type without reading s, so it is valid for a null s
    // too. The function sub_vrf_guard goes along as a callback that lists what stands in the way
    // of a change.
    return check_vrf_instance(root, o, value, size, s ? s->vrf : "", sizeof s->vrf, name, "check interface %s: VRF '%s' not exist",
                              true, sub_vrf_guard, err, __func__);
}

int ZEXconfig_check_tunnels_sub(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_sub";
    if (!zex::given(kFn, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    // Stands in err for failures that write no text, such as the index out of range in the next
    // line.
    zex::err::write_literal_at_end(err, "internal error");
    if (index >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "sub_idx", 0, index, kCnt - 1), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    S *s = &root->tunnels.subs.element[index];
    // A disabled sub-interface is not judged, so its bridge group may still be missing at this
    // point.
    if (!ZEXobject_in_use(s) || !s->enable) return 0;
    if (ZEXconfig_check_tunnels_sub_enable(root, s, &s->enable, sizeof s->enable, err) != 0)
        return log_err("<%s> ZEXconfig_check_tunnels_sub_enable failed", kFn);
    // The trap setting is looked at last, after the group and the MTU have passed; -1 is the one
    // answer that refuses.
    return ZEXconfig_check_tunnels_snmp_init_trap(root, s->snmp_init_trap, &s->iface, err) == -1 ? -1 : 0;
}

}  // extern "C"

// The parent-missing message, written.
extern "C" void describe_parent_error(const ZEXconfig_iface_desc_t *d, const ZEXconfig_iface_desc_t *parent,
                                      ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{d, "desc"}, {parent, "parent"}, {err, "err"}})) return;
    char a[ZEXCONFIG_IFACE_NAME_SIZE], b[ZEXCONFIG_IFACE_NAME_SIZE];
    // Both names must print before the message is written; if either fails, the reason goes to the
    // log and err is left alone.
    if (ZEXconfig_iface_stringize_desc(d, 1, a, sizeof a) != 0 || ZEXconfig_iface_stringize_desc(parent, 1, b, sizeof b) != 0) {
        log_err("<%s> iface stringize desc failed", "describe_parent_error");
        return;
    }
    zex::err::write(err, "check 'subinterface': can't create %s (parent interface '%s' doesn't exist)",
                    ZEXconfig_iface_stringize_desc_static(d, 0), b);
}
