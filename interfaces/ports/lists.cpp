// The ports list, the port-channels list and the mirroring targets list:
// descriptors, element names and the list callbacks.
#include <cstdlib>

#include "error_record.hpp"
#include "internal.hpp"
#include "zex_board.h"
#include "zexconfig/ip.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"

using namespace zex::ports;

namespace {

using P = ZEXconfig_interfaces_port_t;
using T = ZEXconfig_interfaces_trunk_t;
using Ports = ZEXconfig_interfaces_ports_t;
using Trunks = ZEXconfig_interfaces_trunks_t;
using Targets = ZEXconfig_interfaces_monitor_targets_t;


// The slot index of a port or port-channel name, by the list's conversion.
int index_of(const char *name, int (*to_idx)(const ZEXconfig_iface_desc_t *), ZEXconfig_iface_desc_t *d) {
    *d = ZEXconfig_iface_desc_none;
    // Returns -1 for a name that does not parse, without logging here, and otherwise whatever
    // `to_idx` yields. The result is not range-checked, so callers test it before they index a
    // list with it. `d` is handed back so the caller can look up the same interface elsewhere
    // without parsing again.
    if (ZEXconfig_iface_parse_desc_try(name, d) != 0) return -1;
    return to_idx(d);
}

// A name of the element list: the name part after the interface word. A name
// that cannot be printed logs `fail_fmt` (when given) with `idx`; a name
// without a blank logs `what`.
bool add_number(char **buf, uint32_t *size, uint32_t *cur, const ZEXconfig_iface_desc_t &d, const char *fn,
                const char *what, const char *fail_fmt = nullptr, int idx = 0) {
    // Prints the full name and adds only what follows the first blank: a name printed as "word
    // 1/0/3" adds "1/0/3". The caller learns of a failed print, a missing blank or a failed buffer
    // add through the same false.
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) {
        // Without a `fail_fmt` the failure is not logged here and shows only in the return value.
        // The sorted pass of add_children calls it that way.
        if (fail_fmt) log_err(fail_fmt, fn, idx);
        return false;
    }
    const char *blank = strchr(name, ' ');
    if (!zex::given(fn, __LINE__, {{blank, what}})) return false;
    return ZEXconfig_buffer_add(buf, size, cur, blank + 1) == 0;
}

// The sub-interfaces and Q-in-Q sub-interfaces of one parent, as the names
// query lists them after their parent: a port's sorted together, a
// port-channel's in list order, its sub-interfaces first.
bool add_children(void *root, const ZEXconfig_iface_desc_t &parent, int sub_kind, int qinq_kind, char **buf,
                  uint32_t *size, uint32_t *cur, const char *fn, bool sorted) {
    // A negative kind means the caller did not ask for that sort of child. With no root or with
    // both kinds negative there is nothing to add, and that counts as success, so the parent stays
    // listed alone.
    if (!root || (sub_kind < 0 && qinq_kind < 0)) return true;
    // Static storage keeps 4096 descriptors off the stack but makes the table common to all calls,
    // so two calls must not overlap. `n` starts at 0 each time, so only found[0] to found[n - 1]
    // belong to the present call and older entries are never read.
    static ZEXconfig_iface_desc_t found[4096];
    size_t n = 0;
    bool ok = true;
    const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(&parent);
    // Handles one candidate child for both walks below. It returns true only to stop a walk after
    // a failed print. A child of another kind or parent, and a child merely collected for sorting,
    // return false so the walk goes on.
    auto take = [&](const ZEXconfig_iface_desc_t *d, int kind, int (*to_parent)(const ZEXconfig_iface_desc_t *, ZEXconfig_iface_desc_t *),
                    int idx, bool qinq) {
        ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
        // Parentage is worked out from the child's own descriptor: its parent descriptor is
        // derived and must compare equal (0) to `parent`. The kind is tested first, so `to_parent`
        // runs only on descriptors of the kind it is meant for.
        if (d->kind != kind || !to_parent(d, &pd) || ZEXconfig_iface_desc_cmp(&pd, &parent)) return false;
        if (sorted) {
            // In sorted mode nothing is printed yet. The descriptor is copied out, because the
            // names can be ordered only once both walks have finished.
            if (n < std::size(found)) found[n++] = *d;
            return false;
        }
        // `ok` is captured by reference, so a failure inside the sub-interface walk is still known
        // after that walk returns. It then keeps the Q-in-Q walk from starting and makes the whole
        // call return false.
        ok = qinq ? add_number(buf, size, cur, *d, fn, "qinq_name_with_offset", "<%s> ZEXconfig_iface_stringize_desc failed for qinq_idx = %d", idx)
                  : add_number(buf, size, cur, *d, fn, "ifsub_name_with_offset", "<%s> ZEXconfig_iface_stringize_desc failed for sub_idx = %d", idx);
        return !ok;
    };
    ZEXconfig_interfaces_t &ifs = as_root(root)->interfaces;
    if (sub_kind >= 0)
        find_sub(ifs.subs, units, [&](const ZEXconfig_interfaces_sub_t &s) {
            // The slot number is the element's distance from the start of the array. It serves
            // only the log message of a failed print.
            return take(&s.iface, sub_kind, ZEXconfig_iface_sub_desc_to_parent_desc, static_cast<int>(&s - ifs.subs.element), false);
        });
    if (ok && qinq_kind >= 0) {
        // The list position is read from the iterator here, where the sub-interface walk has to
        // compute it from the element's address. Both walks use the same `units`, those of the
        // parent.
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, ifs.qinqs, units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
            if (take(&static_cast<const ZEXconfig_interfaces_qinq_t *>(ZEXobject_LIST_it_get_element(&it))->iface,
                     qinq_kind, ZEXconfig_iface_qinq_desc_to_parent_desc, ZEXobject_LIST_it_get_idx(&it), true)) {
                ZEXobject_LIST_it_break(&it);
                break;
            }
    }
    // This point is reached in both modes. In list order `n` is still 0, so the sort and the loop
    // below have nothing to do; in sorted mode `ok` is still true and the names are first added
    // now.
    if (!ok) return false;
    ZEXconfig_iface_desc_sort(found, n);
    for (size_t i = 0; i < n; ++i)
        if (!add_number(buf, size, cur, found[i], fn, "if_name_with_offset")) return false;
    return true;
}

// The sense is the reverse of zex::given: true means that a pointer is missing and the caller has
// to give up. The root and the filter are not tested, since the names queries accept both as null.
bool null_args(const char *fn, const void *o, char **buf, uint32_t *size, uint32_t *cur) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {cur, "buff_curr_size"}}))
        return true;
    return false;
}

// The local set is chosen when the caller insists on it or when the filter contains "local"
// anywhere; otherwise all units are walked. The null test comes before strstr, so a missing filter
// simply means all units.
const ZEXobject_units_set *walk_units(const char *filter, bool local_only) {
    return local_only || (filter && strstr(filter, "local")) ? ZEXobject_get_local_units_set() : ZEXobject_get_all_units_set();
}

// One row ties a filter word to the descriptor kinds it selects: the port itself, its
// sub-interfaces and its Q-in-Q sub-interfaces. A kind of -1 means there are no such children to
// list, which add_children understands as not asked for.
struct PortFilter {
    const char *word;
    int port, sub, qinq;
};
// The numbers are compared with the `kind` of a descriptor, so they must stay equal to the
// interface kinds. In each row with children the sub-interface kind is the port kind plus 11 and
// the Q-in-Q kind plus 21: "te" has 1, 12 and 22. The words are searched for in table order, so a
// new word must not occur inside filters meant for a later row.
constexpr PortFilter kPortFilters[] = {
    {"gi", 0, 11, 21}, {"te", 1, 12, 22}, {"twe", 2, 13, 23}, {"fo", 3, 14, 24},
    {"fi", 4, 15, 25}, {"hu", 5, 16, 26}, {"oob", 6, 17, 27}, {"hp", 7, -1, -1},
};

}  // namespace

// Adds the numbers of the ports of one kind, each followed by its children if the filter asks for
// them. The filter is a string searched for words, so "gi_and_sub" selects the "gi" row and its
// sub-interfaces. On failure the names added so far are not taken back out of the buffer.
int ZEXconfig_interfaces_ports_names_get(void *root, void *list, const char *filter, char **buf, uint32_t *size, uint32_t *cur) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_ports_names_get";
    if (null_args(kFn, list, buf, size, cur)) return -1;
    const PortFilter *sel = nullptr;
    // The first row whose word occurs in the filter wins, so one query covers one kind of port
    // even if the filter holds several words.
    for (const PortFilter &f : kPortFilters)
        if (filter && strstr(filter, f.word)) {
            sel = &f;
            break;
        }
    // A null filter or one without a known word adds nothing and is no error. Past this point the
    // filter is known to be non-null, which the strstr calls on the next line rely on.
    if (!sel) return 0;
    // The two kinds of children are chosen independently: "te_and_qinq" gives sub = -1 and qinq =
    // 22, and "te_and_sub_and_qinq" gives 12 and 22.
    const int sub = strstr(filter, "sub") ? sel->sub : -1, qinq = strstr(filter, "qinq") ? sel->qinq : -1;
    // Where units are not supported, the walk is held to the local unit whatever the filter says.
    const bool unsupported = !ZEXconfig_unit_is_supported();
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, walk_units(filter, unsupported)); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        // The kind comes from the port's index, not from a stored field. A port whose index has no
        // descriptor is passed over in the same way as a port of another kind, without failing the
        // query.
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0 || d.kind != sel->port) continue;
        // The port has to be added before its children, since the order of these two calls is the
        // order in the result. If the first fails, the second is not run.
        if (!add_number(buf, size, cur, d, kFn, "ifname_with_offset", "<%s> ZEXconfig_iface_stringize_desc failed for idx = %d",
                        static_cast<int>(p->idx)) ||
            !add_children(root, d, sub, qinq, buf, size, cur, kFn, true)) {
            ZEXobject_LIST_it_break(&it);
            return -1;
        }
    }
    return 0;
}

// The port-channel counterpart of the ports query. A filter without "po" adds nothing and returns
// 0, and no table is needed because there is only one parent kind.
int ZEXconfig_interfaces_trunks_names_get(void *root, void *list, const char *filter, char **buf, uint32_t *size, uint32_t *cur) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_trunks_names_get";
    if (null_args(kFn, list, buf, size, cur)) return -1;
    if (!filter || !strstr(filter, "po")) return 0;
    // The longer word contains the shorter one, so "po_and_sub_and_qinq" asks for both kinds, 18
    // and 28, while "po_and_sub" asks for 18 alone and "po" for neither. The words must appear in
    // exactly this form: "po_and_qinq" lists port-channels only.
    const int sub = strstr(filter, "po_and_sub") ? 18 : -1, qinq = strstr(filter, "po_and_sub_and_qinq") ? 28 : -1;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, walk_units(filter, false)); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        const int idx = ZEXobject_LIST_it_get_idx(&it);
        // The descriptor is made from the slot position that the iterator reports, not from the
        // `idx` stored in the record.
        if (ZEXconfig_iface_trunk_to_desc(static_cast<uint32_t>(idx), &d) != 0 || d.kind != ZEXconfig_iface_kind_port_channel) continue;
        if (!add_number(buf, size, cur, d, kFn, "ifname_with_offset", "<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", idx) ||
            !add_children(root, d, sub, qinq, buf, size, cur, kFn, false)) {
            ZEXobject_LIST_it_break(&it);
            return -1;
        }
    }
    return 0;
}

namespace {

// Computes the slots that belong to one unit. It returns 1 when `first` and `last` are filled, 0
// when the unit has no slots, and -1 on bad arguments. `has_common` tells whether the list keeps a
// block for unit 0 in front of the blocks of the numbered units.
int range_get(const char *fn, uint32_t unit, uint32_t *first, uint32_t *last, uint32_t per_unit, bool has_common) {
    if (!zex::given(fn, __LINE__, {{first, "first"}, {last, "last"}})) return -1;
    // `unit` is unsigned, so the invalid value -1 arrives as the largest number and is recognised
    // only after the cast.
    if (static_cast<int32_t>(unit) == -1) return ZEXlog_is_eq(fn, __LINE__, "unit", -1, -1), -1;
    // Without a common block unit 0 owns no slots. Leaving here also keeps `unit - 1` below from
    // wrapping around; `first` and `last` stay untouched.
    if (!has_common && unit == 0) return 0;
    // With 10 slots per unit, unit 2 covers slots 10 to 19 in a list without a common block, where
    // unit 1 starts at 0, and 20 to 29 in a list with one, where unit 0 starts at 0. Both ends are
    // inclusive.
    const uint32_t block = has_common ? unit : unit - 1;
    *first = block * per_unit;
    *last = *first + per_unit - 1;
    return 1;
}

}  // namespace

// ---- Mirroring targets ---------------------------------------------------
int ZEXconfig_interfaces_monitor_targets_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    // Targets are found by interface, not by spelling: the name is parsed and compared as a
    // descriptor with the elements in use. An absent target returns -1 without a log line, and
    // only a name that does not parse is logged.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!list || !name) return -1;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) {
        log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", "ZEXconfig_interfaces_monitor_targets_search", name);
        return -1;
    }
    auto *l = static_cast<Targets *>(list);
    for (int i = 0; i < ZEXCONFIG_INTERFACES_MONITOR_TARGETS_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && !ZEXconfig_iface_desc_cmp(&l->element[i].iface, &d)) return i;
    return -1;
}
int ZEXconfig_interfaces_monitor_targets_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    // Picks the first free slot but does not mark it, so a second call before the slot is taken
    // returns the same one. The name is parsed only to reject a malformed one; its descriptor does
    // not influence the choice.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!list || !name) return -1;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) {
        log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", "ZEXconfig_interfaces_monitor_targets_alloc", name);
        return -1;
    }
    auto *l = static_cast<Targets *>(list);
    for (int i = 0; i < ZEXCONFIG_INTERFACES_MONITOR_TARGETS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}
// The text sits in a static buffer that the next call overwrites, so a caller that needs two names
// at once has to copy the first. The result is never null: a missing element or a failed print
// gives "unknown".
const char *ZEXconfig_interfaces_monitor_target_name_get(const void *e) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!e || ZEXconfig_iface_stringize_desc(&static_cast<const ZEXconfig_interfaces_monitor_target_t *>(e)->iface, 0, buf,
                                             sizeof buf) != 0) {
        log_err("<%s> cannot stringize desc", "ZEXconfig_interfaces_monitor_target_name_get");
        snprintf(buf, sizeof buf, "unknown");
    }
    return buf;
}
// The name is parsed into a local descriptor first, so a name that does not parse leaves the
// element's interface as it was.
int ZEXconfig_interfaces_monitor_target_name_set(void *e, const char *name) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!e || !name) return -1;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) {
        log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", "ZEXconfig_interfaces_monitor_target_name_set", name);
        return -1;
    }
    static_cast<ZEXconfig_interfaces_monitor_target_t *>(e)->iface = d;
    return 0;
}

extern "C" {

ZEXobject_ref_t *ZEXconfig_interfaces_monitor_targets_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // The lambda is there because one field has to be changed after zex::list has built the
    // declaration. As it initialises a constexpr object, all of it is evaluated at compile time
    // and the declaration itself stays constant.
    static constexpr zex::NodeDecl decl = [] {
        zex::NodeDecl d = zex::list(
            "interfaces_monitor_targets_ref_init", ZEXobject_kind_list, ZEXCONFIG_INTERFACES_MONITOR_TARGETS_CNT,
            zex::ElementDecl{sizeof(ZEXconfig_interfaces_monitor_target_t),
                             ZEXconfig_interfaces_monitor_target_reflection_init, ZEXconfig_interfaces_monitor_target_name_get,
                             ZEXconfig_interfaces_monitor_target_name_set,
                             nullptr},
            zex::Callbacks{
                .search = ZEXconfig_interfaces_monitor_targets_search,
                .create = ZEXconfig_interfaces_monitor_targets_create,
                .alloc = ZEXconfig_interfaces_monitor_targets_alloc,
            });
        d.slot_offset = offsetof(Targets, element);  // the owner's port index stands before the elements
        return d;
    }();
    return zex::build(slot, decl);
}

// Tells whether at least one target slot is in use. A null list is reported by zex::given and
// counts as having no targets.
int ZEXconfig_interfaces_monitor_has_target(const ZEXconfig_interfaces_monitor_targets_t *targets) {
    if (!zex::given(__func__, __LINE__, {{targets, "targets"}})) return 0;
    for (const auto &t : targets->element)
        if (ZEXobject_in_use(&t)) return 1;
    return 0;
}

// Checks a new target and then reserves the first free slot for it, returning the slot's index.
// The parsed interface is not copied into the slot; ZEXconfig_interfaces_monitor_target_name_set
// is what stores it there.
int ZEXconfig_interfaces_monitor_targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_monitor_targets_create";
    if (!zex::given(kFn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Targets *>(list);
    // The candidate is built outside the list, so that the check below can judge a complete
    // target, with its parent and interface set, before any slot is marked.
    ZEXconfig_interfaces_monitor_target_t scratch{};
    ZEXconfig_init_interfaces_monitor_target(&scratch, l);
    if (ZEXconfig_iface_parse_desc(name, &scratch.iface) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", kFn, name);
    if (ZEXconfig_interfaces_monitor_targets_is_allow_add_target(root, l, &scratch, err) != 0)
        return log_dbg("<%s> ZEXconfig_interfaces_monitor_targets_is_allow_add_target failed", kFn);
    for (int i = 0; i < ZEXCONFIG_INTERFACES_MONITOR_TARGETS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) {
            ZEXobject_set_in_use(&l->element[i].hdr, 1);
            return i;
        }
    // Reached only when each slot is in use, so the user is told the limit and what to do about
    // it.
    zex::err::write(err, "Maximum number of monitor targets: %d, delete some first", ZEXCONFIG_INTERFACES_MONITOR_TARGETS_CNT);
    return -1;
}

// ---- Port names ----------------------------------------------------------
const char *ZEXconfig_interfaces_port_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const uint32_t idx = static_cast<const P *>(o)->idx;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_port_to_desc failed for idx = %d", __func__, static_cast<int>(idx)), nullptr;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", __func__, static_cast<int>(idx)), nullptr;
    return buf;
}

// Stores the index that the name stands for, not the text. The record is not moved within the
// list, so the name given has to belong to the slot that holds it.
int ZEXconfig_interfaces_port_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", __func__, name), -1;
    const int idx = ZEXconfig_iface_desc_to_port(&d);
    if (idx == -1) return log_err("<%s> ZEXconfig_iface_desc_to_port_idx failed for %s\n", __func__, name), -1;
    // 111 is the last port slot. The index is checked before it is stored, so a name beyond it
    // leaves the old value in place.
    if (idx > 111) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 111), -1;
    static_cast<P *>(o)->idx = static_cast<uint32_t>(idx);
    return 0;
}

// Works as the port version does, with a static buffer of its own: a port name and a port-channel
// name can be held together, two port-channel names cannot.
const char *ZEXconfig_interfaces_trunk_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const uint32_t idx = static_cast<const T *>(o)->idx;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed for idx = %d", __func__, static_cast<int>(idx)), nullptr;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", __func__, static_cast<int>(idx)), nullptr;
    return buf;
}

int ZEXconfig_interfaces_trunk_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", __func__, name), -1;
    const int idx = ZEXconfig_iface_desc_to_trunk(&d);
    if (idx == -1) return log_err("<%s> ZEXconfig_iface_desc_to_trunk_idx failed for %s\n", __func__, name), -1;
    // Port-channel slots run from 0 to 59. The test stands before the store because the cast to
    // unsigned would turn a negative index into a huge one.
    if (idx < 0 || idx > 59) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 59), -1;
    static_cast<T *>(o)->idx = static_cast<uint32_t>(idx);
    return 0;
}

// ---- Ports list ----------------------------------------------------------
ZEXobject_ref_t *ZEXconfig_interfaces_ports_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "interfaces_ports_ref_init", ZEXobject_kind_plist, ZEXCONFIG_INTERFACES_PORTS_CNT,
        zex::ElementDecl{sizeof(P), ZEXconfig_interfaces_port_reflection_init, ZEXconfig_interfaces_port_name_get,
                         ZEXconfig_interfaces_port_name_set, ZEXconfig_interfaces_port_default_get},
        zex::Callbacks{
            .names_get = ZEXconfig_interfaces_ports_names_get,
            .elements_range_get = ZEXconfig_interfaces_ports_elements_range_get,
            .search = ZEXconfig_interfaces_ports_search,
            .create = ZEXconfig_interfaces_ports_create,
            .alloc = ZEXconfig_interfaces_ports_alloc,
            .private_ = ZEXconfig_interfaces_ports_private,
            .clear = ZEXconfig_interfaces_ports_clear,
        },
        ZEXobject_unit_mode_range);
    return zex::build(slot, decl);
}

// Fills the list in advance: each slot that the interface map reports as present gets a zeroed,
// initialised record, and the other slots visited get null. The port-channels list does the
// opposite and starts empty.
void ZEXconfig_init_interfaces_ports(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_ports, ZEXconfig_interfaces_ports_reflection_init,
                          "ZEXconfig_init_interfaces_ports", __LINE__))
        return;
    auto *l = static_cast<Ports *>(o);
    ZEXobject_units_set_iterator it;
    ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), ZEXconfig_type__interfaces_ports,
                                        ZEXCONFIG_INTERFACES_PORTS_CNT, ZEXCONFIG_INTERFACES_PORTS_PER_UNIT, 0);
    for (int32_t i; (i = ZEXobject_units_set_iterator_next(&it)) >= 0;) {
        if (i >= ZEXCONFIG_INTERFACES_PORTS_CNT) continue;
        // Only the map value 1 counts as a present port. Null in the other slots is what
        // ZEXconfig_interfaces_ports_create later recognises as a slot still to be allocated.
        if (ZEXinterfaces_map_get_by_idx(i) != 1) {
            l->ports[i] = nullptr;
            continue;
        }
        auto *p = static_cast<P *>(ZEXobject_element_zalloc(sizeof(P)));
        l->ports[i] = p;
        if (!zex::given(
                __func__, __LINE__, {{p, "cfg->element[idx]"}})) {
            log_err("<%s> can't malloc memory", __func__);
            return;
        }
        // The list becomes the parent of the record. The pointer is already in its slot by now, so
        // the record is reachable through the list while it is initialised.
        ZEXconfig_init_interfaces_port(p, l);
    }
}

// Makes sure that the port has its IP interface entry and its record, then returns the slot. A
// record that already exists is kept with its settings, so creating a present port again does not
// reset it.
int ZEXconfig_interfaces_ports_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return zex::err::append(err, "wrong interface format: '%s'", name), -1;
    const int idx = ZEXconfig_iface_desc_to_port(&d);
    if (idx == -1) return -1;
    if (idx > 111) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 111), -1;
    // The IP interface entry is obtained first, because ZEXconfig_interfaces_ports_search does not
    // find an ordinary port without one. If none can be had, the call ends before a record is
    // allocated.
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) == -1)
        return zex::err::append(err, "check 'interface': can't create %s (no free ip interfaces)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    auto *l = static_cast<Ports *>(list);
    if (!l->ports[idx]) {
        auto *p = static_cast<P *>(ZEXobject_element_zalloc(sizeof(P)));
        if (!zex::given(
                __func__, __LINE__, {{p, "new_port"}})) {
            log_err("<%s> can't malloc memory", __func__);
            return -1;
        }
        l->ports[idx] = p;
        ZEXconfig_init_interfaces_port(p, l);
    }
    // The in-use flag is not set here, unlike in the port-channel version. A record that is not in
    // use after initialisation makes the call return -1, even though it now occupies the slot.
    return ZEXobject_in_use(l->ports[idx]) ? idx : -1;
}

// A port is found only if its name gives a valid slot, its IP interface entry exists and its
// record is in use. A malformed name is an ordinary miss, which is why the conversion goes through
// the non-logging index_of.
int ZEXconfig_interfaces_ports_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d;
    const int idx = index_of(name, ZEXconfig_iface_desc_to_port, &d);
    if (idx == -1) return -1;
    if (idx < 0 || idx > 111) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 111), -1;
    // Host ports are exempt from the IP interface entry; for other ports a missing entry means not
    // found, even if a record stands in the slot.
    if (!ZEXconfig_iface_desc_is_host_port(&d) && ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
        return log_dbg("<%s> ZEXconfig_ip_iface_search_by_desc failed", __func__), -1;
    const P *p = static_cast<Ports *>(list)->ports[idx];
    return ZEXobject_in_use(p) ? idx : -1;
}

// For ports the slot follows from the name alone, so nothing is searched or reserved: the list is
// not read, and the index comes back whether or not the slot is taken.
int ZEXconfig_interfaces_ports_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", __func__, name), -1;
    const int idx = ZEXconfig_iface_desc_to_port(&d);
    if (idx == -1) return log_err("<%s> ZEXconfig_iface_desc_to_port_idx failed for %s", __func__, name), -1;
    if (idx > 111) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 111), -1;
    return idx;
}

// Copies the port's identity into the sub-nodes that keep their own: the spanning tree node and
// the target list get the slot index, the switchport gets the descriptor. All three have to match
// the slot. The descriptor is derived from `idx`, and the name is ignored.
int ZEXconfig_interfaces_ports_private(void *list, const char *, uint32_t idx, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx > 111) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, static_cast<int32_t>(idx), 111), -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(idx, &d) != 0)
        return log_err("<%s> invalid port number %d", __func__, static_cast<int>(idx)), -1;
    P *p = static_cast<Ports *>(list)->ports[idx];
    if (!zex::given(__func__, __LINE__, {{p, "port"}})) return -1;
    p->stp.owner_idx = idx;
    p->monitor.targets.port_idx = idx;
    p->switchport.iface = d;
    return 0;
}

int ZEXconfig_interfaces_ports_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx >= ZEXCONFIG_INTERFACES_PORTS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 111), -1;
    auto *l = static_cast<Ports *>(list);
    if (!zex::given(__func__, __LINE__, {{l->ports[idx], "*port"}})) return -1;
    // Has to come before the free, since it is given the record itself.
    mark_changed(l->ports[idx]);
    free(l->ports[idx]);
    // Null makes the slot count as empty again, so a later create allocates a fresh record instead
    // of using the freed one.
    l->ports[idx] = nullptr;
    return 0;
}

int ZEXconfig_interfaces_ports_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    // The false says that ports have no block for unit 0: the blocks start with unit 1 at slot 0,
    // and a query for unit 0 returns 0 without a range.
    return range_get(__func__, unit, first, last, ZEXCONFIG_INTERFACES_PORTS_PER_UNIT, false);
}

// A lookup for callers that already hold a descriptor. It checks only the range and the in-use
// flag, not the IP interface entry that the search by name asks for, so the two can answer
// differently for the same port.
int ZEXconfig_interfaces_ports_search_port_by_desc(const Ports *ports, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{ports, "ports"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_port(desc);
    return idx >= 0 && idx < ZEXCONFIG_INTERFACES_PORTS_CNT && ZEXobject_in_use(ports->ports[idx]) ? idx : -1;
}

// Returns the first port whose switchport names the given E1 slot, or null. The unit is matched by
// walking only the units of `e1_desc`, the slot by comparison. The pointer refers to the list's
// own record, so the caller must not free it.
ZEXconfig_interfaces_port_t *ZEXconfig_interfaces_ports_search_port_by_e1_slot(const Ports *ports,
                                                                              const ZEXconfig_iface_desc_t *e1_desc) {
    if (!zex::given(__func__, __LINE__, {{ports, "ports"}, {e1_desc, "e1_desc"}})) return nullptr;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, ports, ZEXconfig_iface_desc_to_units_set_static(e1_desc)); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        auto *p = static_cast<P *>(ZEXobject_LIST_it_get_element(&it));
        if (p->switchport.e1_slot == e1_desc->slot) return p;
    }
    return nullptr;
}

// ---- Port-channels list ----------------------------------------------------
ZEXobject_ref_t *ZEXconfig_interfaces_trunks_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "interfaces_trunks_ref_init", ZEXobject_kind_plist, ZEXCONFIG_INTERFACES_TRUNKS_CNT,
        zex::ElementDecl{sizeof(T), ZEXconfig_interfaces_trunk_reflection_init, ZEXconfig_interfaces_trunk_name_get,
                         ZEXconfig_interfaces_trunk_name_set, ZEXconfig_interfaces_trunk_default_get},
        zex::Callbacks{
            .names_get = ZEXconfig_interfaces_trunks_names_get,
            .elements_range_get = ZEXconfig_interfaces_trunks_elements_range_get,
            .search = ZEXconfig_interfaces_trunks_search,
            .create = ZEXconfig_interfaces_trunks_create,
            .alloc = ZEXconfig_interfaces_trunks_alloc,
            .private_ = ZEXconfig_interfaces_trunks_private,
            .clear = ZEXconfig_interfaces_trunks_clear,
        },
        ZEXobject_unit_mode_range);
    return zex::build(slot, decl);
}

void ZEXconfig_init_interfaces_trunks(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_trunks, ZEXconfig_interfaces_trunks_reflection_init,
                          "ZEXconfig_init_interfaces_trunks", __LINE__))
        return;
    auto *l = static_cast<Trunks *>(o);
    // No port-channel exists at first. Each slot starts as null, and
    // ZEXconfig_interfaces_trunks_create allocates records one at a time.
    memset(l->trunks, 0, sizeof l->trunks);
}

namespace {
// The slot of a port-channel name with the guards of search, alloc and create.
int trunk_index(const char *fn, const char *name, ZEXconfig_iface_desc_t *d, bool quiet) {
    *d = ZEXconfig_iface_desc_none;
    // `quiet` is for callers to whom a malformed name is a normal answer: it selects the trying
    // parser and a debug message in place of an error. The result is -2 for a name that does not
    // parse and -1 for one without a valid slot, so callers have to test for any negative value.
    if ((quiet ? ZEXconfig_iface_parse_desc_try(name, d) : ZEXconfig_iface_parse_desc(name, d)) != 0) {
        if (quiet) log_dbg("<%s> str = '%s'", fn, name);
        else log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", fn, name);
        return -2;
    }
    const int idx = ZEXconfig_iface_desc_to_trunk(d);
    if (idx == -1) return ZEXlog_is_eq(fn, __LINE__, "ZEXconfig_trunk_idx_INVALID", -1, -1), -1;
    if (idx < 0 || idx >= ZEXCONFIG_INTERFACES_TRUNKS_CNT) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, 59), -1;
    return idx;
}
}  // namespace

int ZEXconfig_interfaces_trunks_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d;
    const int idx = trunk_index(__func__, name, &d, true);
    if (idx < 0) return -1;
    // As with ports, the IP interface entry is a condition for being found, here without an
    // exception for any kind. It is tested before the slot is looked at.
    if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
        return log_dbg("<%s> Not found iface", __func__), -1;
    return ZEXobject_in_use(static_cast<Trunks *>(list)->trunks[idx]) ? idx : -1;
}

int ZEXconfig_interfaces_trunks_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d;
    const int idx = trunk_index(__func__, name, &d, false);
    // Folds the -2 for an unparsable name into the -1 that the other callbacks return. The slot is
    // neither read nor reserved.
    return idx < 0 ? -1 : idx;
}

// Creates a port-channel in steps: refuse a number already taken, find the slot, obtain the IP
// interface entry, confirm that a VLAN for internal use is free, and only then allocate and mark
// the record. The refusals by name and number come before the first call that creates something.
int ZEXconfig_interfaces_trunks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Trunks *>(list);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return zex::err::append(err, "wrong interface format: '%s'", name), -1;
    // One number stands for one port-channel unless both sit on units.
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, l, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        ZEXconfig_iface_desc_t e = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_trunk_to_desc(static_cast<uint32_t>(ZEXobject_LIST_it_get_idx(&it)), &e) != 0)
            return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed", __func__), -1;
        // An exact match of the descriptor passes, so creating an existing port-channel again is
        // allowed. Otherwise an equal number clashes as soon as one side has unit 0: number 5
        // without a unit and number 5 on unit 1 exclude each other, while number 5 on unit 1 and
        // on unit 2 can stand side by side.
        if (e.number == d.number && e.vlan1 == d.vlan1 && e.vlan2 == d.vlan2 && (e.unit == 0 || d.unit == 0) &&
            ZEXconfig_iface_desc_cmp(&e, &d) != 0)
            return zex::err::append(err, "port-channel with number '%d' already exists: '%s'", d.number,
                          ZEXconfig_iface_stringize_desc_static(&e, 0)), -1;
    }
    const int idx = trunk_index(__func__, name, &d, true);
    if (idx < 0) return -1;
    ZEXconfig_root_t *r = as_root(root);
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&r->ip_interfaces.ifaces, &d) == -1)
        return zex::err::append(err, "check 'interface': can't create %s (no free ip interfaces)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    uint8_t units = 0;
    // There are three outcomes: -1 means the query itself failed and is only logged, 0 means too
    // few free VLANs and is explained to the user, and anything else lets the creation go on.
    const int free_iuv = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, 1, &units);
    if (free_iuv == -1) return ZEXlog_is_eq(__func__, __LINE__, "iuv_exist", -1, -1), -1;
    if (free_iuv == 0) {
        zex::err::append(err, "check '%s': not enough free VLANs to reserve internal-usage-vlan", ZEXconfig_iface_stringize_desc_static(&d, 0));
        // Adds the units to the message after the text, so that the user can see where the VLANs
        // are short.
        ZEXobject_error_description_add_units(err, &units);
        return -1;
    }
    // A slot that already holds a record keeps it and its settings; only the in-use flag, the
    // index and the owner fields below are written again.
    if (!l->trunks[idx]) {
        auto *t = static_cast<T *>(ZEXobject_element_zalloc(sizeof(T)));
        if (!zex::given(
                __func__, __LINE__, {{t, "new_trunk"}})) {
            log_err("<%s> can't malloc memory", __func__);
            return -1;
        }
        l->trunks[idx] = t;
        ZEXconfig_init_interfaces_trunk(t, l);
    }
    // The slot names the record: its index and its sub-nodes' owner follow
    // at once, whether or not the caller names the element afterwards.
    ZEXobject_set_in_use(&l->trunks[idx]->hdr, 1);
    l->trunks[idx]->idx = static_cast<uint32_t>(idx);
    // Has to follow the allocation, since it looks the record up in the slot and gives up on a
    // null one. Its result is not used, and the slot is returned either way.
    ZEXconfig_interfaces_trunks_private(list, name, static_cast<uint32_t>(idx), root);
    return idx;
}

// Does for port-channels what the ports version does, but takes the descriptor from the name
// instead of the index. The name is therefore required here, and it has to belong to slot `idx`.
int ZEXconfig_interfaces_trunks_private(void *list, const char *name, uint32_t idx, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    if (idx >= ZEXCONFIG_INTERFACES_TRUNKS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 59), -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", __func__, name), -1;
    T *t = static_cast<Trunks *>(list)->trunks[idx];
    if (!t) return -1;
    t->stp.owner_idx = idx;
    t->switchport.iface = d;
    return 0;
}

// Frees the record; the framework empties the slot.
int ZEXconfig_interfaces_trunks_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx >= ZEXCONFIG_INTERFACES_TRUNKS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, 59), -1;
    auto *l = static_cast<Trunks *>(list);
    if (!zex::given(__func__, __LINE__, {{l->trunks[idx], "trunk"}})) return -1;
    // Comes before the free because it works on the record.
    mark_changed(l->trunks[idx]);
    free(l->trunks[idx]);
    return 0;
}

int ZEXconfig_interfaces_trunks_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    // The true says that port-channels have a block for unit 0: it takes the first slots, and the
    // block of unit 1 follows it.
    return range_get(__func__, unit, first, last, ZEXCONFIG_INTERFACES_TRUNKS_PER_UNIT, true);
}

// Finds a port-channel by descriptor without asking for its IP interface entry, as the name search
// does. A descriptor with no slot, or with a slot that is not in use, gives -1 without a log line.
int ZEXconfig_interfaces_trunks_search_trunk_by_desc(const Trunks *trunks, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{trunks, "trunks"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_trunk(desc);
    return idx >= 0 && idx < ZEXCONFIG_INTERFACES_TRUNKS_CNT && ZEXobject_in_use(trunks->trunks[idx]) ? idx : -1;
}

}  // extern "C"

namespace {
// A node of one type back at its initial values, under its own parent.
int reset_node(void *o, void *root, ZEXobject_error_description *err, uint32_t type, size_t size, void (*init)(void *, void *),
               const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    // The type decides whether `size` and `init` fit this object. A node of another type is
    // refused before anything is cleared, as the memset would otherwise write the wrong number of
    // bytes.
    if (h->type != type) return -1;
    // The parent link lies in the header that the memset wipes, so it is saved first and handed to
    // `init`, which sets up the node again in its old place.
    void *parent = h->parent;
    // Runs before the memset, while the node still has its contents and a valid header.
    ZEXobject_clear(o);
    memset(o, 0, size);
    init(o, parent);
    return 0;
}
}  // namespace

extern "C" {

// This and the three functions below differ only in the type, size and initialiser they pass to
// reset_node. The three have to describe the same structure, as reset_node compares the type alone
// and relies on the other two. The last parameter is unused.
int ZEXconfig_interfaces_monitor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__interfaces_monitor, sizeof(ZEXconfig_interfaces_monitor_t),
                      ZEXconfig_init_interfaces_monitor, __func__);
}
int ZEXconfig_interfaces_monitor_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__interfaces_monitor_target, sizeof(ZEXconfig_interfaces_monitor_target_t),
                      ZEXconfig_init_interfaces_monitor_target, __func__);
}
int ZEXconfig_interfaces_global_monitor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__interfaces_global_monitor, sizeof(ZEXconfig_interfaces_global_monitor_t),
                      ZEXconfig_init_interfaces_global_monitor, __func__);
}
int ZEXconfig_interfaces_switchport_mac_group_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__interfaces_switchport_mac_group, sizeof(ZEXconfig_interfaces_switchport_mac_group_t),
                      ZEXconfig_init_interfaces_switchport_mac_group, __func__);
}

// Declared by its users (the SLA responder checks) in the form they call.
int ZEXconfig_interfaces_port_e1_is_configured_slot(const void *list, const ZEXconfig_iface_desc_t *e1_desc) {
    const auto *ports = static_cast<const Ports *>(list);
    // Missing arguments are answered with 0, the same as a slot that is not configured, so callers
    // cannot tell the two apart.
    if (!zex::given(__func__, __LINE__, {{ports, "ports"}})) return 0;
    if (!zex::given(__func__, __LINE__, {{e1_desc, "e1_desc"}})) return 0;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, ports, ZEXconfig_iface_desc_to_units_set_static(e1_desc)); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        // The interface map has to report the port as present as well. A matching E1 slot on a
        // port the map does not report does not count, whereas
        // ZEXconfig_interfaces_ports_search_port_by_e1_slot compares the slot alone.
        if (ZEXinterfaces_map_get_by_idx(static_cast<int>(p->idx)) == 1 && p->switchport.e1_slot == e1_desc->slot) {
            ZEXobject_LIST_it_break(&it);
            return 1;
        }
    }
    return 0;
}

}  // extern "C"
