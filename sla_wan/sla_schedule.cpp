// The small nodes of IP SLA: the schedules (one per test and one for all
// tests), the nine threshold criteria of a test and the logging flags.
#include <ctime>

#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "sla_wan/sla_internal.hpp"
#include "zexconfig_datetime.h"
#include "zexobject_decl.hpp"

using namespace zex::sla;

namespace {

using Schedule = ZEXconfig_sla_test_schedule_t;
using Threshold = ZEXconfig_sla_test_threshold_t;
using Criteria = ZEXconfig_sla_test_threshold_criteria_t;
using Logging = ZEXconfig_sla_logging_t;
// Marks a limit that is not set. The attribute table writes the same default as 0xFFFFFFFF, which
// has the bits of -1 in an int32_t, so both spellings have to change together.
constexpr int32_t kUnset = -1;

// The check on enable reads now and start_time from the stored node, so one of the two has to be
// in place before enable is put through it.
constexpr zex::AttrDecl kScheduleAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Schedule, now), "now"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Schedule, forever), "forever"),
    zex::attr(ZEXOBJ_T_DATE_TIME, ZEX_FIELD(Schedule, start_time), "start-time")
        .with_check(ZEXconfig_check_sla_test_schedule_start_time),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Schedule, seconds), "seconds"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Schedule, enable), "enable").with_check(ZEXconfig_check_sla_test_schedule_enable),
};
constexpr zex::NodeDecl kScheduleDecl = zex::leaf("sla_schedule_ref_init", kScheduleAttrs);

// Both limits use one check function because it weighs the measure against the test type and does
// not look at the limit itself. threshold_type is not an attribute here, so the code that sets up
// or resets a criterion has to write it.
constexpr zex::AttrDecl kCriteriaAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Criteria, low_value), "low-value")
        .dflt(0xFFFFFFFFu)
        .with_check(ZEXconfig_check_sla_test_threshold_criteria_low_value),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Criteria, low_checks_number), "low-checks-number"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Criteria, low_max_exceedance), "low-max-exceedance"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Criteria, high_value), "high-value")
        .dflt(0xFFFFFFFFu)
        .with_check(ZEXconfig_check_sla_test_threshold_criteria_low_value),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Criteria, high_checks_number), "high-checks-number"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Criteria, high_max_exceedance), "high-max-exceedance"),
};
constexpr zex::NodeDecl kCriteriaDecl = zex::leaf("sla_threshold_criteria_ref_init", kCriteriaAttrs);

// The measures in child order, numbered 1 to 9.
constexpr const char *kMeasureKeys[ZEXCONFIG_SLA_THRESHOLD_CRITERIA_CNT] = {
    "losses", "forward-losses", "reverse-losses", "jitter", "forward-jitter",
    "reverse-jitter", "delay", "forward-delay", "reverse-delay"};
// Numbers start at 1 while kMeasureKeys is indexed from 0: key 3 is "jitter" and its number here
// is 4. The two tables must keep the same order, or a criterion would be reported under another
// measure's words.
constexpr zex::enums::Entry kMeasures[] = {
    {1, "losses"}, {2, "losses forward"}, {3, "losses reverse"}, {4, "jitter"}, {5, "jitter forward"},
    {6, "jitter reverse"}, {7, "delay"}, {8, "delay forward"}, {9, "delay reverse"}};
constexpr ZEXconfig_enum_table_t kMeasuresT = zex::enums::table(kMeasures);
// The two null entries sit where an enum that is also read from text carries its parser's name and
// message. A measure is turned into text here but not parsed, because its number follows from its
// place in the array.
constexpr zex::enums::Enum kMeasure{&kMeasuresT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown SLA test threshold type: '%d'"};
// These must match the numbers in kMeasures. The three loss measures come first, so a range test
// of 1 to kLossesLast picks them out; a new measure inserted before them would break that test.
constexpr uint32_t kDelay = 7, kJitter = 4, kLossesLast = 3;

// Describes one array element as a child node by computing its place from the start of the
// criteria array. criterion(3), for instance, lies three Criteria sizes into it and gets the key
// "jitter".
constexpr zex::ChildDecl criterion(int i) {
    return zex::child({static_cast<uint32_t>(offsetof(Threshold, criteria) + i * sizeof(Criteria)), sizeof(Criteria)},
                      kMeasureKeys[i], ZEXconfig_sla_test_threshold_criteria_reflection_init);
}
constexpr zex::ChildDecl kThresholdChildren[] = {criterion(0), criterion(1), criterion(2), criterion(3), criterion(4),
                                                 criterion(5), criterion(6), criterion(7), criterion(8)};
constexpr zex::NodeDecl kThresholdDecl = zex::map("sla_threshold_ref_init", {}, kThresholdChildren);

constexpr zex::AttrDecl kLoggingAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Logging, delay), "delay"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Logging, error), "error"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Logging, jitter), "jitter"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Logging, losses), "losses"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Logging, status), "status"),
};
constexpr zex::NodeDecl kLoggingDecl = zex::leaf("sla_logging_ref_init", kLoggingAttrs);

// The test that holds a criterion, through its threshold node; null (logged)
// when the criterion does not sit in a test.
Test *test_of(void *criteria, const char *fn, int line) {
    // The walk goes up two parent links, criterion to threshold to test, and compares the header
    // type at each step before trusting the cast. The argument number in the log, 0 or 1, tells
    // which step failed, and a found type of -1 means there was no parent.
    const auto *h = static_cast<const ZEXobject_header_t *>(static_cast<ZEXobject_header_t *>(criteria)->parent);
    if (!h || h->type != ZEXconfig_type__sla_test_threshold) {
        ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0,
                   ZEXconfig_type__sla_test_threshold, h ? static_cast<int>(h->type) : -1);
        return zex::null_line(fn, line, "test", nullptr);
    }
    auto *t = static_cast<ZEXobject_header_t *>(h->parent);
    if (!t || t->type != ZEXconfig_type__sla_test) {
        ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 1,
                   ZEXconfig_type__sla_test, t ? static_cast<int>(t->type) : -1);
        return zex::null_line(fn, line, "test", nullptr);
    }
    return reinterpret_cast<Test *>(t);
}

// Passes the node's own init function on, so a reset brings back the same defaults that a new node
// starts with. fn comes from the caller because __func__ in this helper would name the helper
// instead of the entry point.
int reset(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *), const char *fn) {
    return zex::og::remove_one(o, root, err, type, nullptr, init, fn, __LINE__);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(sla_test_schedule, kScheduleDecl)
ZEX_REFLECTION_INIT(sla_test_threshold, kThresholdDecl)
ZEX_REFLECTION_INIT(sla_test_threshold_criteria, kCriteriaDecl)
ZEX_REFLECTION_INIT(sla_logging, kLoggingDecl)

void ZEXconfig_init_sla_test_schedule(void *o, void *parent) {
    // When the header cannot be set up the function leaves at once and the fields below keep
    // whatever they held.
    if (!zex::init_header(o, parent, ZEXconfig_type__sla_test_schedule, ZEXconfig_sla_test_schedule_reflection_init, __func__,
                          __LINE__))
        return;
    auto *s = static_cast<Schedule *>(o);
    s->now = s->forever = s->enable = 0;
    s->seconds = 0;
    // All zero bytes mean that no start time is given. The check on enable compares against
    // exactly this pattern.
    memset(s->start_time, 0, sizeof s->start_time);
}

void ZEXconfig_init_sla_test_threshold(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sla_test_threshold, ZEXconfig_sla_test_threshold_reflection_init,
                          __func__, __LINE__))
        return;
    auto *t = static_cast<Threshold *>(o);
    for (int i = 0; i < ZEXCONFIG_SLA_THRESHOLD_CRITERIA_CNT; ++i) {
        // The criterion's init writes 0 to threshold_type, so the number has to be assigned after
        // it. Passing the threshold as parent is what later lets test_of climb from a criterion to
        // its test.
        ZEXconfig_init_sla_test_threshold_criteria(&t->criteria[i], t);
        t->criteria[i].threshold_type = i + 1;
    }
}

void ZEXconfig_init_sla_test_threshold_criteria(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sla_test_threshold_criteria,
                          ZEXconfig_sla_test_threshold_criteria_reflection_init, __func__, __LINE__))
        return;
    auto *c = static_cast<Criteria *>(o);
    c->threshold_type = 0;
    c->low_value = c->high_value = kUnset;
    // A window of one result with no exceedance allowed satisfies the count rules of the node
    // check for any history of at least one result, so setting just a limit is enough to get a
    // valid criterion.
    c->low_checks_number = c->high_checks_number = 1;
    c->low_max_exceedance = c->high_max_exceedance = 0;
}

void ZEXconfig_init_sla_logging(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sla_logging, ZEXconfig_sla_logging_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<Logging *>(o);
    l->delay = l->error = l->jitter = l->losses = l->status = 0;
}

int ZEXconfig_sla_test_schedule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(o, root, err, ZEXconfig_type__sla_test_schedule, ZEXconfig_init_sla_test_schedule, __func__);
}
int ZEXconfig_sla_test_threshold_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The test number is the test's, not the node's own: it survives the reset.
    const int32_t number = o ? static_cast<Threshold *>(o)->test_number : 0;
    const int rc = reset(o, root, err, ZEXconfig_type__sla_test_threshold, ZEXconfig_init_sla_test_threshold, __func__);
    // Written back after a successful reset only. When the reset is refused its code goes to the
    // caller and this field is not touched.
    if (rc == 0) static_cast<Threshold *>(o)->test_number = number;
    return rc;
}
int ZEXconfig_sla_test_threshold_criteria_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The init function used by the reset clears threshold_type to 0, so the measure is saved
    // first and restored below. Without that, a reset jitter criterion would lose its number 4 and
    // its later checks could no longer tell what it measures.
    const int32_t measure = o ? static_cast<Criteria *>(o)->threshold_type : 0;
    const int rc = reset(o, root, err, ZEXconfig_type__sla_test_threshold_criteria, ZEXconfig_init_sla_test_threshold_criteria,
                         __func__);
    if (rc == 0) static_cast<Criteria *>(o)->threshold_type = measure;
    return rc;
}
int ZEXconfig_sla_logging_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(o, root, err, ZEXconfig_type__sla_logging, ZEXconfig_init_sla_logging, __func__);
}

const char *ZEXconfig_sla_test_threshold_criteria_threshold_type_stringize(uint32_t value) {
    return zex::enums::stringize(kMeasure, __func__, value);
}

int ZEXconfig_check_sla_test_schedule_start_time(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int rc = args_sized(__func__, __LINE__, root, o, value, size, sizeof(ZEXconfig_datetime_t), err);
    // A result of 1 means that the arguments are usable and the check goes on. Any other result is
    // already the final answer and is returned unchanged.
    if (rc != 1) return rc;
    struct tm given;
    memcpy(&given, value, sizeof given);
    // Day 0 does not occur in a real date, so it stands for a start time that is not set, which is
    // accepted.
    if (given.tm_mday == 0) return 0;
    struct tm t = given;
    // A date without a year is judged in the current local year, so 29 February passes in a leap
    // year and is refused in others. The year is filled into the copy t; the caller's value stays
    // as it was.
    if (t.tm_year == 0) {
        const time_t now = time(nullptr);
        struct tm local;
        localtime_r(&now, &local);
        t.tm_year = local.tm_year;
    }
    // Lets mktime work out daylight saving itself. A fixed flag could shift the time by an hour,
    // and 23:30 on the last day of a month would then land in the next month and look like an
    // invalid date.
    t.tm_isdst = -1;
    mktime(&t);
    // mktime carries surplus days over into the next month, which is how an impossible date shows
    // up. 31 April has tm_mon 3, becomes 1 May with tm_mon 4, and the difference refuses it.
    if (t.tm_mon == given.tm_mon) return 0;
    zex::err::write(err, "check ip sla schedule: start-time date is invalid");
    return -1;
}

int ZEXconfig_check_sla_test_schedule_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    const int rc = args_sized(__func__, __LINE__, root, o, value, size, 1, err);
    if (rc != 1) return rc;
    const auto *s = static_cast<const Schedule *>(o);
    static constexpr uint8_t kNone[sizeof s->start_time] = {};
    // Either an immediate start or a start time with at least one nonzero byte satisfies the
    // check.
    if (s->now || memcmp(s->start_time, kNone, sizeof kNone) != 0) return 0;
    zex::err::write(err, "check sla test schedule: you should set start time");
    return -1;
}

// Which measures a test type allows: "tcp-connect" only the delay,
// "icmp-echo" all but the jitter, the others all.
int ZEXconfig_check_sla_test_threshold_criteria_low_value(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    // The width of the value is not compared with a fixed size here, since the decision below
    // rests on the criterion and its test and not on the value.
    const int rc = args(__func__, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    const Test *t = test_of(o, __func__, __LINE__);
    if (!t) return -1;
    const uint32_t m = static_cast<uint32_t>(static_cast<const Criteria *>(o)->threshold_type);
    // An echo test is refused plain jitter, number 4, and a connect test everything except plain
    // delay, number 7. The comparison is with these exact numbers, so the forward and reverse
    // measures count as measures of their own.
    const bool refused = (t->test_type == ZEXconfig_sla_test_tcp_connect && m != kDelay) ||
                         (t->test_type == ZEXconfig_sla_test_icmp_echo && m == kJitter);
    if (!refused) return 0;
    // A measure number outside the table may have no text, and the empty string then keeps the %s
    // of the message valid.
    const char *name = ZEXconfig_sla_test_threshold_criteria_threshold_type_stringize(m);
    zex::err::write(err, "check 'sla test %d': Unable to set 'thresholds %s' with %s test type", t->number, name ? name : "",
                    type_word(t));
    return -1;
}

int ZEXconfig_check_sla_test_threshold(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    // Stops at the first criterion that is refused, so the error record describes that one.
    for (Criteria &c : static_cast<Threshold *>(o)->criteria)
        if (ZEXconfig_check_sla_test_threshold_criteria(cfgs, &c, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_sla_test_threshold_criteria(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    auto *c = static_cast<Criteria *>(o);
    // The limits are judged against the candidate configuration, the one being prepared.
    void *root = &cfgs->candidate;
    const int32_t hi = c->high_value, lo = c->low_value;
    // A criterion without limits has nothing to watch, so its window and exceedance counts are not
    // examined at all.
    if (hi == kUnset && lo == kUnset) return 0;
    // The test type is weighed again for limits that were accepted earlier, because the type
    // attribute has no check of its own and may have changed since the limit was stored.
    if (hi != kUnset && ZEXconfig_check_sla_test_threshold_criteria_low_value(root, c, &c->high_value, 4, err) != 0) return -1;
    if (lo != kUnset && ZEXconfig_check_sla_test_threshold_criteria_low_value(root, c, &c->low_value, 4, err) != 0) return -1;
    const Test *t = test_of(o, __func__, __LINE__);
    if (!t) return -1;
    const char *name = ZEXconfig_sla_test_threshold_criteria_threshold_type_stringize(static_cast<uint32_t>(c->threshold_type));
    if (!zex::given(__func__, __LINE__, {{name, "threshold_type_str"}})) return -1;
    const int n = t->number;
    // Puts the test number in front of the other arguments, so every format passed to it must
    // begin with a %d for that number.
    const auto refuse = [&](const char *fmt, auto... a) {
        zex::err::write(err, fmt, n, a...);
        return -1;
    };
    // The counts are made signed to match the limits, whose unset value is -1. In an unsigned
    // comparison that -1 would become the largest number.
    const int32_t packets = static_cast<int32_t>(t->number_of_packets), hist = static_cast<int32_t>(t->num_rep_hist);
    // Losses are counted in packets, so the packet count bounds them; delay and jitter have no
    // such upper bound here. With 100 packets a high limit of 100 passes and 101 is refused, while
    // a low limit passes up to 99.
    if (c->threshold_type >= 1 && static_cast<uint32_t>(c->threshold_type) <= kLossesLast) {
        if (hi != kUnset && hi > packets)
            return refuse("check 'ip sla test %d': 'thresholds %s high' must be less than or equal to the number of packets", name);
        if (lo != kUnset && lo >= packets)
            return refuse("check 'ip sla test %d': 'thresholds %s low' must be less than the number of packets", name);
    }
    // Equal limits are allowed. The order matters only when both are set, since an unset one is -1
    // and would distort the comparison.
    if (hi != kUnset && lo != kUnset && hi < lo)
        return refuse("check 'ip sla test %d': 'thresholds %s high' must be greater than or equal to 'thresholds %s low'", name,
                      name);
    const int32_t hc = c->high_checks_number, lc = c->low_checks_number;
    const int32_t ho = c->high_max_exceedance, lov = c->low_max_exceedance;
    // A window cannot look back over more results than the test keeps. With the default history of
    // 10, a window of 10 passes and one of 11 is refused.
    if (hc > hist)
        return refuse("check 'ip sla test %d': The number of last results (from-last) for 'thresholds %s high' can't exceed "
                      "the value of the 'history' parameter.",
                      name);
    if (lc > hist)
        return refuse("check 'ip sla test %d': The number of last results (from-last) for 'thresholds %s low' can't exceed "
                      "the value of the 'history' parameter.",
                      name);
    if (ho >= hc)
        return refuse("check 'ip sla test %d': The number of last results (from-last) must be greater than the maximum number "
                      "of exceedances (over) for the 'thresholds %s high'",
                      name);
    if (lov >= lc)
        return refuse("check 'ip sla test %d': The number of last results (from-last) must be greater than the maximum number "
                      "of falls below (over) for the 'thresholds %s low'",
                      name);
    // A window of one result leaves 0 as the only exceedance count that got past the tests above,
    // so demanding a nonzero count would refuse every such criterion. One window of this size,
    // high or low, ends the check.
    if (hc == 1 || lc == 1) return 0;
    if (ho == 0)
        return refuse("check 'ip sla test %d': The maximum number of exceedances (over) must be set for the 'thresholds %s high'",
                      name);
    if (lov == 0)
        return refuse("check 'ip sla test %d': The maximum number of falls below (over) must be set for the 'thresholds %s low'",
                      name);
    // The larger window decides, and the two exceedance counts plus one must reach its size. Then
    // one window of that size cannot hold more than ho high results and also more than lov low
    // ones. With hc 10, lc 8 and lov 3, b is 6: ho 5 is refused, and 6 passes.
    if (hc >= lc) {
        const int32_t b = hc - lov - 1;
        if (ho < b)
            return refuse("check 'ip sla test %d': The maximum number of exceedances (over) must be greater than or equal to %d "
                          "for the 'thresholds %s high'",
                          b, name);
    } else {
        // The same bound seen from the low side. With lc 10, hc 6 and ho 4, b is 5, so lov must be
        // at least 5.
        const int32_t b = lc - ho - 1;
        if (lov < b)
            return refuse("check 'ip sla test %d': The maximum number of falls below (over) must be greater than or equal to %d "
                          "for the 'thresholds %s low'",
                          b, name);
    }
    return 0;
}

}  // extern "C"
