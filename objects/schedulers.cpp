// Schedulers: named calendars with a start and a stop date and up to eleven
// days, each a whole day or up to 24 timers. Three sorted pointer lists;
// the validation checks the timers of every day, and a scheduler that a
// zone-pair rule names cannot be removed.
#include <glib.h>

#include <cstdio>
#include <cstddef>
#include <cstring>

#include "core/key_scan.hpp"
#include "internal.hpp"
#include "users.hpp"
#include "core/slot_scan.hpp"

using namespace zex::og;

namespace {

using SL = ZEXconfig_schedulers_t;
using S = ZEXconfig_scheduler_t;
using DL = ZEXconfig_scheduler_days_t;
using D = ZEXconfig_scheduler_day_t;
using TL = ZEXconfig_scheduler_day_timers_t;
using T = ZEXconfig_scheduler_day_timer_t;
using DT = ZEXconfig_datetime_t;

int all_day_check(void *root, void *day, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!v || !size) return 0;
    return ZEXconfig_check_scheduler_day_all_day(root, day, *static_cast<const uint8_t *>(v), err);
}

constexpr zex::AttrDecl kSchedulerAttrs[] = {
    zex::attr(ZEXOBJ_T_DATE_TIME, ZEX_FIELD(S, start_date), "start-date").with_check(ZEXconfig_check_scheduler_start_date),
    zex::attr(ZEXOBJ_T_DATE_TIME, ZEX_FIELD(S, stop_date), "stop-date").with_check(ZEXconfig_check_scheduler_stop_date),
};
constexpr zex::ChildDecl kSchedulerChildren[] = {
    zex::child(ZEX_FIELD(S, days), "days", ZEXconfig_scheduler_days_reflection_init),
};
constexpr zex::AttrDecl kDayAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(D, all_day), "all-day").with_check(all_day_check),
};
constexpr zex::ChildDecl kDayChildren[] = {
    zex::child(ZEX_FIELD(D, timers), "timers", ZEXconfig_scheduler_day_timers_reflection_init),
};
constexpr zex::AttrDecl kTimerAttrs[] = {
    zex::attr(ZEXOBJ_T_DATE_TIME, ZEX_FIELD(T, start_time), "start-time"),
    zex::attr(ZEXOBJ_T_DATE_TIME, ZEX_FIELD(T, stop_time), "stop-time"),
};

constexpr zex::NodeDecl kSchedulersDecl = zex::list(
    "schedulers_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_SCHEDULERS_CNT,
    zex::ElementDecl{sizeof(S), ZEXconfig_scheduler_reflection_init, ZEXconfig_scheduler_name_get, ZEXconfig_scheduler_name_set,
                     ZEXconfig_scheduler_default_get},
    zex::Callbacks{.create = ZEXconfig_schedulers_create, .alloc = ZEXconfig_schedulers_alloc, .clear = ZEXconfig_schedulers_clear});
constexpr zex::NodeDecl kSchedulerDecl = zex::map("scheduler_ref_init", kSchedulerAttrs, kSchedulerChildren, 3);
constexpr zex::NodeDecl kDaysDecl = zex::list(
    "scheduler_days_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_SCHEDULER_DAYS_CNT,
    zex::ElementDecl{sizeof(D), ZEXconfig_scheduler_day_reflection_init, ZEXconfig_scheduler_day_name_get,
                     ZEXconfig_scheduler_day_name_set, ZEXconfig_scheduler_day_default_get},
    zex::Callbacks{.names_get = ZEXconfig_scheduler_days_names_get,
                   .create = ZEXconfig_scheduler_days_create,
                   .alloc = ZEXconfig_scheduler_days_alloc,
                   .clear = ZEXconfig_scheduler_days_clear});
constexpr zex::NodeDecl kDayDecl = zex::map("scheduler_day_ref_init", kDayAttrs, kDayChildren, 2);
constexpr zex::NodeDecl kTimersDecl = zex::list(
    "scheduler_day_timers_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_SCHEDULER_DAY_TIMERS_CNT,
    zex::ElementDecl{sizeof(T), ZEXconfig_scheduler_day_timer_reflection_init, ZEXconfig_scheduler_day_timer_name_get,
                     ZEXconfig_scheduler_day_timer_name_set, ZEXconfig_scheduler_day_timer_default_get},
    zex::Callbacks{.create = ZEXconfig_scheduler_day_timers_create,
                   .alloc = ZEXconfig_scheduler_day_timers_alloc,
                   .clear = ZEXconfig_scheduler_day_timers_clear});
constexpr zex::NodeDecl kTimerDecl = zex::leaf("scheduler_day_timer_ref_init", kTimerAttrs);

// Create in a sorted list: the slot that the name takes; an empty slot gets
// a new element.
template <typename L>
int create_sorted(void *list, const char *name, void *root, ZEXobject_error_description *err, void (*init)(void *, void *),
                  const char *full_fmt, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(list);
    using E = std::remove_pointer_t<std::remove_reference_t<decltype(l->element[0])>>;
    const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
    if (idx < 0 || idx >= capacity<L>()) {
        zex::err::append(err, full_fmt, capacity<L>());
        return -1;
    }
    if (!l->element[idx]) {
        auto *e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
        if (!zex::given(
                fn, line, {{e, "cfg->element[idx]"}})) {
            ZEX_LOG_ERR("<%s> can't allocate memory", fn);
            ZEXobject_list_sort(l);  // the opened slot goes back behind the elements in use
            return -1;
        }
        l->element[idx] = e;
        init(e, l);
    }
    ZEXobject_set_in_use(&l->element[idx]->hdr, 1);
    return idx;
}

// Removal of one element: clear and init in place, then re-sort on flag 2.
int remove_sorted(void *o, void *root, ZEXobject_error_description *err, uint32_t flags, uint32_t type,
                  int (*guard)(void *, const void *, ZEXobject_error_description *), void (*init)(void *, void *),
                  const char *fn, int line) {
    void *parent = o ? static_cast<ZEXobject_header_t *>(o)->parent : nullptr;
    if (remove_one(o, root, err, type, guard, init, fn, line) != 0) return -1;
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

// A list reset: every element in use must pass its removal before the list
// is emptied. The removals re-sort the list, so the walk starts over from
// slot 0 after each one instead of trusting the slot it reached.
template <typename L>
int reset_sorted(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
                 int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), void (*init)(void *, void *),
                 const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(list);
    if (l->hdr.type != type) return -1;
    for (int guard = 0; guard <= capacity<L>(); ++guard) {
        const int i = find(l, [](const auto &) { return true; });
        if (i < 0) break;
        if (one(l->element[i], root, err, 2) != 0) return -1;
    }
    void *parent = l->hdr.parent;
    ZEXobject_clear(l);
    init(l, parent);
    return 0;
}

void init_dates(S *s) {
    // The dates lie at any offset of the packed record: set through a copy.
    ZEXconfig_datetime_t unset;
    ZEXconfig_datetime_init_unset(&unset);
    s->start_date = unset;
    s->stop_date = unset;
}

// Seconds of a time of day; a stop time of midnight ends the day.
int32_t day_seconds(const DT &t, bool stop) {
    const int32_t s = static_cast<int32_t>(static_cast<uint32_t>(t.tm_sec) + 60u * static_cast<uint32_t>(t.tm_min) +
                                           3600u * static_cast<uint32_t>(t.tm_hour));
    return stop && s == 0 ? 86400 : s;
}

const char *scheduler_name_of(const void *node) {
    for (auto *p = static_cast<const ZEXobject_header_t *>(node); p; p = static_cast<const ZEXobject_header_t *>(p->parent))
        if (p->type == ZEXconfig_type__scheduler) return reinterpret_cast<const S *>(p)->name;
    return "";
}

int check_date(const char *which, void *node, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn,
               int line) {
    if (!v) return size == 0 ? 0 : zex::null_line(fn, line, "ptr", -1);
    if (!given(fn, line, {{node, "o"}, {err, "err"}})) return -1;
    DT t;  // the value may lie at any offset of a packed record
    memcpy(&t, v, sizeof t);
    if (g_date_valid_dmy(static_cast<GDateDay>(t.tm_mday & 0xFF), static_cast<GDateMonth>(t.tm_mon + 1),
                         static_cast<GDateYear>((t.tm_year + 1900) & 0xFFFF)))
        return 0;
    char text[64] = "";
    strftime(text, sizeof text, "%H:%M:%S %d %B %Y", &t);
    zex::err::append(err, "check '%s' for scheduler '%s': Invalid date '%s'", which, static_cast<const S *>(node)->name, text);
    return -1;
}

// Every element in use of a list, checked in slot order; the first failure ends it.
template <typename L>
int check_each(ZEXconfigs *cfgs, const void *list, ZEXobject_error_description *err,
               int (*check)(ZEXconfigs *, const void *, ZEXobject_error_description *), const char *fn, int line) {
    if (!given(fn, line, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    for (const auto *e : zex::core::set_slots(*static_cast<const L *>(list)))
        if (ZEXobject_in_use(e) && check(cfgs, e, err) != 0) return -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(schedulers, kSchedulersDecl)
ZEX_REFLECTION_INIT(scheduler, kSchedulerDecl)
ZEX_REFLECTION_INIT(scheduler_days, kDaysDecl)
ZEX_REFLECTION_INIT(scheduler_day, kDayDecl)
ZEX_REFLECTION_INIT(scheduler_day_timers, kTimersDecl)
ZEX_REFLECTION_INIT(scheduler_day_timer, kTimerDecl)

void ZEXconfig_init_schedulers(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__schedulers, ZEXconfig_schedulers_reflection_init, __func__, __LINE__))
        memset(static_cast<SL *>(o)->element, 0, sizeof(SL::element));
}
void ZEXconfig_init_scheduler_days(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__scheduler_days, ZEXconfig_scheduler_days_reflection_init, __func__,
                         __LINE__))
        memset(static_cast<DL *>(o)->element, 0, sizeof(DL::element));
}
void ZEXconfig_init_scheduler_day_timers(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__scheduler_day_timers, ZEXconfig_scheduler_day_timers_reflection_init,
                         __func__, __LINE__))
        memset(static_cast<TL *>(o)->element, 0, sizeof(TL::element));
}
void ZEXconfig_init_scheduler(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__scheduler, ZEXconfig_scheduler_reflection_init, __func__, __LINE__, false))
        return;
    auto *s = static_cast<S *>(o);
    s->name[0] = 0;
    init_dates(s);
    ZEXconfig_init_scheduler_days(&s->days, s);
}
void ZEXconfig_init_scheduler_day(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__scheduler_day, ZEXconfig_scheduler_day_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *d = static_cast<D *>(o);
    d->all_day = 0;
    ZEXconfig_init_scheduler_day_timers(&d->timers, d);
}
void ZEXconfig_init_scheduler_day_timer(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__scheduler_day_timer, ZEXconfig_scheduler_day_timer_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *t = static_cast<T *>(o);
    memset(&t->start_time, 0, sizeof t->start_time);
    memset(&t->stop_time, 0, sizeof t->stop_time);
}

void *ZEXconfig_scheduler_default_get(void) {
    static S *rec = default_record<S>(ZEXconfig_init_scheduler);
    return rec;
}
void *ZEXconfig_scheduler_day_default_get(void) {
    static D *rec = default_record<D>(ZEXconfig_init_scheduler_day);
    return rec;
}
void *ZEXconfig_scheduler_day_timer_default_get(void) {
    static T *rec = default_record<T>(ZEXconfig_init_scheduler_day_timer);
    return rec;
}

int ZEXconfig_schedulers_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<SL *>(list)) : -1;
}
int ZEXconfig_scheduler_days_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<DL *>(list)) : -1;
}
int ZEXconfig_scheduler_day_timers_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<TL *>(list)) : -1;
}

int ZEXconfig_schedulers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create_sorted<SL>(list, name, root, err, ZEXconfig_init_scheduler,
                             "Maximum number of schedulers: %d, delete some first", __func__, __LINE__);
}
int ZEXconfig_scheduler_days_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create_sorted<DL>(list, name, root, err, ZEXconfig_init_scheduler_day,
                             "Maximum number of days per scheduler: %d, delete some first", __func__, __LINE__);
}
// A day that is all-day takes no timer.
int ZEXconfig_scheduler_day_timers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const auto *day = static_cast<const D *>(static_cast<TL *>(list)->hdr.parent);
    if (day && day->hdr.type == ZEXconfig_type__scheduler_day && day->all_day == 1) {
        zex::err::append(err, "check 'all-day' for '%s': delete 'all-day' first", day->name);
        return -1;
    }
    return create_sorted<TL>(list, name, root, err, ZEXconfig_init_scheduler_day_timer,
                             "Maximum number of timers per day: %d, delete some first", __func__, __LINE__);
}

int ZEXconfig_schedulers_clear(void *list, uint32_t idx) {
    return free_slot(static_cast<SL *>(list), idx, "scheduler", __func__, __LINE__);
}
int ZEXconfig_scheduler_days_clear(void *list, uint32_t idx) {
    return free_slot(static_cast<DL *>(list), idx, "scheduler_day", __func__, __LINE__);
}
int ZEXconfig_scheduler_day_timers_clear(void *list, uint32_t idx) {
    return free_slot(static_cast<TL *>(list), idx, "scheduler_day_timer", __func__, __LINE__);
}

int ZEXconfig_scheduler_days_names_get(void *, void *list, const char *, char **buf, uint32_t *size, uint32_t *used) {
    if (!given(__func__, __LINE__, {{list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}})) return -1;
    return names_into(static_cast<const DL *>(list), buf, size, used, [](const D &d) { return d.name; });
}

const char *ZEXconfig_scheduler_name_get(const void *o) {
    static char buf[32];
    return given(__func__, __LINE__, {{o, "o"}}) ? static_copy(buf, static_cast<const S *>(o)->name) : nullptr;
}
const char *ZEXconfig_scheduler_day_name_get(const void *o) {
    static char buf[32];
    return given(__func__, __LINE__, {{o, "o"}}) ? static_copy(buf, static_cast<const D *>(o)->name) : nullptr;
}
int ZEXconfig_scheduler_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    copy_cut(static_cast<S *>(o)->name, name);
    return 0;
}
int ZEXconfig_scheduler_day_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    copy_cut(static_cast<D *>(o)->name, name);
    return 0;
}

const char *ZEXconfig_scheduler_day_timer_name_get(const void *o) {
    static char buf[sizeof "start-time  stop-time " + 2 * 15];  // both times whole, even out of range
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *t = static_cast<const T *>(o);
    char start[16] = "", stop[16] = "";
    // The times lie at any offset of the packed record: formatted from copies.
    const ZEXconfig_datetime_t from = t->start_time, to = t->stop_time;
    strftime(start, sizeof start, "%H:%M:%S", &from);
    strftime(stop, sizeof stop, "%H:%M:%S", &to);
    snprintf(buf, sizeof buf, "start-time %s stop-time %s", start, stop);
    return buf;
}

// Each token that reads as three numbers sets its time's hours, minutes and
// seconds; a token longer than its buffer is cut by the read.
int ZEXconfig_scheduler_day_timer_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    char start[16], stop[16];
    if (zex::core::KeyScan(name).lit("start-time ").word(start).lit(" stop-time ").word(stop).count() < 2) {
        ZEX_LOG_ERR("<%s> invalid name", __func__);
        return 0;
    }
    auto *t = static_cast<T *>(o);
    // The times lie at any offset of the packed record: changed in copies.
    for (auto [text, field] : {std::pair{start, reinterpret_cast<char *>(t) + offsetof(T, start_time)},
                               std::pair{stop, reinterpret_cast<char *>(t) + offsetof(T, stop_time)}}) {
        int h = 0, m = 0, s = 0;
        if (zex::core::KeyScan(text).num(h).lit(":").num(m).lit(":").num(s).count() != 3) continue;
        ZEXconfig_datetime_t time;
        memcpy(&time, field, sizeof time);
        time.tm_hour = h;
        time.tm_min = m;
        time.tm_sec = s;
        memcpy(field, &time, sizeof time);
    }
    return 0;
}

int ZEXconfig_scheduler_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *s = static_cast<const S *>(o);
    int rc = 0;
    users::zone_pair_rules(root, [&](const users::ZonePairRule &r) {
        if (!users::names(r.rule->scheduler, s->name)) return true;
        zex::err::append(err, "check zone-pair '%s %s': scheduler '%s' is used in rule %d", r.from, r.to, s->name, r.number);
        rc = -1;
        return false;
    });
    return rc;
}

int ZEXconfig_scheduler_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return remove_sorted(o, root, err, flags, ZEXconfig_type__scheduler, ZEXconfig_scheduler_check_allow_remove,
                         ZEXconfig_init_scheduler, __func__, __LINE__);
}
int ZEXconfig_scheduler_day_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return remove_sorted(o, root, err, flags, ZEXconfig_type__scheduler_day, nullptr, ZEXconfig_init_scheduler_day, __func__,
                         __LINE__);
}
int ZEXconfig_scheduler_day_timer_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return remove_sorted(o, root, err, flags, ZEXconfig_type__scheduler_day_timer, nullptr,
                         ZEXconfig_init_scheduler_day_timer, __func__, __LINE__);
}
int ZEXconfig_schedulers_default(void *list, void *root, ZEXobject_error_description *err) {
    return reset_sorted<SL>(list, root, err, ZEXconfig_type__schedulers, ZEXconfig_scheduler_default,
                            ZEXconfig_init_schedulers, __func__, __LINE__);
}
int ZEXconfig_scheduler_days_default(void *list, void *root, ZEXobject_error_description *err) {
    return reset_sorted<DL>(list, root, err, ZEXconfig_type__scheduler_days, ZEXconfig_scheduler_day_default,
                            ZEXconfig_init_scheduler_days, __func__, __LINE__);
}
int ZEXconfig_scheduler_day_timers_default(void *list, void *root, ZEXobject_error_description *err) {
    return reset_sorted<TL>(list, root, err, ZEXconfig_type__scheduler_day_timers, ZEXconfig_scheduler_day_timer_default,
                            ZEXconfig_init_scheduler_day_timers, __func__, __LINE__);
}

int ZEXconfig_check_scheduler_start_date(void *, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return check_date("start-date", o, v, size, err, __func__, __LINE__);
}
int ZEXconfig_check_scheduler_stop_date(void *, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return check_date("stop-date", o, v, size, err, __func__, __LINE__);
}

int ZEXconfig_check_scheduler_day_all_day(void *, void *o, uint64_t value, ZEXobject_error_description *err) {
    if (!value) return 0;
    if (!given(__func__, __LINE__, {{o, "o"}, {err, "err"}})) return -1;
    const auto *d = static_cast<const D *>(o);
    for (const T *t : zex::core::set_slots(d->timers))
        if (ZEXobject_in_use(t)) {
            zex::err::append(err, "check 'all-day' for '%s': '%s' already has some timers, delete it first", d->name, d->name);
            return -1;
        }
    return 0;
}

int ZEXconfig_check_schedulers(ZEXconfigs *cfgs, ZEXconfig_schedulers_t *list, ZEXobject_error_description *err) {
    return check_each<SL>(cfgs, list, err, ZEXconfig_check_scheduler, __func__, __LINE__);
}

// The stored dates are checked here too: a load does not run the attribute
// checks, so a file could otherwise carry a date that does not exist.
int ZEXconfig_check_scheduler(ZEXconfigs *cfgs, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    auto *s = const_cast<S *>(static_cast<const S *>(o));
    // The stored dates are checked through aligned copies of the packed fields.
    const ZEXconfig_datetime_t start = s->start_date, stop = s->stop_date;
    if (!ZEXconfig_datetime_is_unset(&start) &&
        ZEXconfig_check_scheduler_start_date(nullptr, s, &start, sizeof start, err) != 0)
        return -1;
    if (!ZEXconfig_datetime_is_unset(&stop) &&
        ZEXconfig_check_scheduler_stop_date(nullptr, s, &stop, sizeof stop, err) != 0)
        return -1;
    return ZEXconfig_check_scheduler_days(cfgs, &s->days, err);
}
int ZEXconfig_check_scheduler_days(ZEXconfigs *cfgs, const void *list, ZEXobject_error_description *err) {
    return check_each<DL>(cfgs, list, err, ZEXconfig_check_scheduler_day, __func__, __LINE__);
}
// A stored "all-day" is checked against the day's timers for the same reason.
int ZEXconfig_check_scheduler_day(ZEXconfigs *cfgs, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    auto *d = const_cast<D *>(static_cast<const D *>(o));
    if (ZEXconfig_check_scheduler_day_all_day(nullptr, d, d->all_day, err) != 0) return -1;
    return ZEXconfig_check_scheduler_day_timers(cfgs, &d->timers, err);
}
int ZEXconfig_check_scheduler_day_timers(ZEXconfigs *cfgs, const void *list, ZEXobject_error_description *err) {
    return check_each<TL>(cfgs, list, err, ZEXconfig_check_scheduler_day_timer, __func__, __LINE__);
}

int ZEXconfig_check_scheduler_day_timer(ZEXconfigs *cfgs, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *t = static_cast<const T *>(o);
    const auto *timers = static_cast<const TL *>(t->hdr.parent);
    const auto *day = timers ? static_cast<const D *>(timers->hdr.parent) : nullptr;
    const char *day_name = day ? day->name : "";
    const char *sched = scheduler_name_of(t);
    const int32_t start = day_seconds(t->start_time, false), stop = day_seconds(t->stop_time, true);
    if (start >= stop) {
        zex::err::append(err, "check 'stop-time' for '%s' in scheduler '%s': 'stop-time' must be later than 'start-time'", day_name, sched);
        return -1;
    }
    if (!timers) return 0;
    char name[39];
    static_copy(name, ZEXconfig_scheduler_day_timer_name_get(t));
    for (const T *other : zex::core::slots(*timers)) {
        if (!ZEXobject_in_use(other)) break;
        const char *other_name = ZEXconfig_scheduler_day_timer_name_get(other);
        if (!zex::given(__func__, __LINE__, {{other_name, "timer_name"}})) return -1;
        if (!strcmp(other_name, name)) continue;
        if (start < day_seconds(other->stop_time, true) && day_seconds(other->start_time, false) < stop) {
            zex::err::append(err, "check '%s' in scheduler '%s': cannot set timers with overlapping.", name, sched);
            return -1;
        }
    }
    return 0;
}

}  // extern "C"
