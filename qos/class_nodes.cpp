// The sub-nodes of a class: shaping (peak, average), priority, marking (set),
// policing (police), RED and the 16 GRED queues; and the policy map's own
// shaper and policer, which share their layouts.
#include <cmath>

#include "common.hpp"
#include "enum_table.hpp"
#include "nodes.hpp"

using namespace zex::qos;
using Rate = ZEXconfig_qos_rate_t;
using Police = ZEXconfig_qos_police_t;
using Set = ZEXconfig_qos_set_t;
using Priority = ZEXconfig_qos_class_priority_t;
using Red = ZEXconfig_qos_class_red_t;
using Gred = ZEXconfig_qos_class_gred_t;
using Greds = ZEXconfig_qos_class_greds_t;
using RedValues = ZEXconfig_qos_red_values_t;

namespace zex::qos {

// ---- Police actions, shared by the class's and the policy map's policers.
constexpr zex::enums::Entry kPoliceActions[] = {{0, "permit"}, {1, "deny"}, {2, "set-dscp"}, {3, "set-cos"}};
// Built at compile time from kPoliceActions. The second member of each pair is the word used in
// configuration text, and the first is the number stored in the node, so changing either alters
// how existing configurations are read.
constexpr ZEXconfig_enum_table_t kPoliceActionsT = zex::enums::table(kPoliceActions);
// The two formats are not interchangeable: the first ends in '%s' for a word that could not be
// parsed, the second in '%d' for a number that has no word.
constexpr zex::enums::Enum kPoliceAction{&kPoliceActionsT, "parse_police_action", "%%%s-%s-%s: <%s> unknown police action: '%s'",
                                         "%%%s-%s-%s: <%s> unknown police action: '%d'", nullptr, 0,
                                         zex::enums::Unknown::keep_and_fail};
// One table serves conform, exceed and violate in both the class's and the policy map's policer,
// so a new action added to kPoliceActions appears in all six attributes at once.
int parse_police_action(const char *text, uint32_t *v) { return zex::enums::parse(kPoliceAction, text, v); }
const char *stringize_police_action(uint32_t v) { return zex::enums::stringize(kPoliceAction, "stringize_police_action", v); }

// Common start of the peak, average and shape-average nodes. The caller passes its own type,
// reflection function and name, so fn tells in the log which public init was running. If init_node
// fails, the function returns before any rate field is written.
void init_rate(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!init_node(o, parent, type, ref, fn, __LINE__)) return;
    auto *r = static_cast<Rate *>(o);
    // Both ways of giving a bandwidth, absolute and percent, start unset, while burst gets a
    // usable number straight away.
    r->bandwidth = r->bandwidth_percent = kUnset;
    r->burst = 128000;
}
// Works as init_rate does, for the two policers. Only burst and the three actions start with real
// values; bandwidth and burst_max stay unset until configured. conform differs from exceed and
// violate only in its first member, 0 against 1.
void init_police(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!init_node(o, parent, type, ref, fn, __LINE__)) return;
    auto *p = static_cast<Police *>(o);
    p->bandwidth = kUnset;
    p->burst = 1500;
    p->burst_max = kUnset;
    p->conform = {0, 64, 8};
    p->exceed = {1, 64, 8};
    p->violate = {1, 64, 8};
}
// All four marks start unset, so a new set node names no queue and no marking until one is
// configured.
void init_set(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!init_node(o, parent, type, ref, fn, __LINE__)) return;
    auto *s = static_cast<Set *>(o);
    s->queue = s->dscp = s->cos = s->ipp = kUnset;
}

}  // namespace zex::qos

namespace {

// One attribute array backs all three rate declarations, so an attribute added here shows up in
// each of them. The defaults of bandwidth and bandwidth-percent repeat what init_rate stores and
// have to change together with it; burst declares no default.
constexpr zex::AttrDecl kRateAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rate, bandwidth), "bandwidth").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rate, bandwidth_percent), "bandwidth-percent").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rate, burst), "burst"),
};
constexpr zex::NodeDecl kPeakDecl = zex::leaf("qos_class_peak_ref_init", kRateAttrs);
constexpr zex::NodeDecl kAverageDecl = zex::leaf("qos_class_average_ref_init", kRateAttrs);
constexpr zex::NodeDecl kShapeAverageDecl = zex::leaf("qos_policy_map_shape_average_ref_init", kRateAttrs);

// The class's and the policy map's policers differ only in the stringize and parse functions
// handed over here. These go in pairs, in the order conform, exceed, violate, with stringize
// before parse.
constexpr zex::qos::PoliceAttrs kClassPolice = zex::qos::police_attrs(
    ZEXconfig_qos_class_police_conform_action_stringize, ZEXconfig_qos_class_police_conform_action_parse,
    ZEXconfig_qos_class_police_exceed_action_stringize, ZEXconfig_qos_class_police_exceed_action_parse,
    ZEXconfig_qos_class_police_violate_action_stringize, ZEXconfig_qos_class_police_violate_action_parse);
// Takes the array held inside kClassPolice, so that object has to exist at namespace scope, ahead
// of this line.
constexpr zex::NodeDecl kClassPoliceDecl = zex::leaf("qos_class_police_ref_init", kClassPolice.a);
constexpr zex::qos::PoliceAttrs kMapPolice = zex::qos::police_attrs(
    ZEXconfig_qos_policy_map_police_conform_action_stringize, ZEXconfig_qos_policy_map_police_conform_action_parse,
    ZEXconfig_qos_policy_map_police_exceed_action_stringize, ZEXconfig_qos_policy_map_police_exceed_action_parse,
    ZEXconfig_qos_policy_map_police_violate_action_stringize, ZEXconfig_qos_policy_map_police_violate_action_parse);
constexpr zex::NodeDecl kMapPoliceDecl = zex::leaf("qos_policy_map_police_ref_init", kMapPolice.a);

// The two checks passed in forward to those of the class map, so dscp and ipp follow the same
// rules in both places.
constexpr zex::qos::SetAttrs kSetAttrs = zex::qos::set_attrs(ZEXconfig_check_qos_class_set_dscp, ZEXconfig_check_qos_class_set_ipp);
constexpr zex::NodeDecl kSetDecl = zex::leaf("qos_class_set_ref_init", kSetAttrs.a);

// The mode's declared default, 2, has no entry in kPriorityModes, whereas
// ZEXconfig_init_qos_class_priority stores 1. A mode read from a fresh node is therefore "class"
// and not the declared default.
constexpr zex::AttrDecl kPriorityAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Priority, level), "level"),
    zex::enumeration(ZEX_FIELD(Priority, mode), "mode", ZEXconfig_qos_class_priority_mode_stringize,
                     ZEXconfig_qos_class_priority_mode_parse)
        .dflt(2)
        .with_check(ZEXconfig_check_qos_class_priority_mode),
};
constexpr zex::NodeDecl kPriorityDecl = zex::leaf("qos_class_priority_ref_init", kPriorityAttrs);

// Mode 0, "level", is the value that ZEXconfig_check_qos_class_priority_mode tests for.
// Renumbering these entries would change which classes are compared.
constexpr zex::enums::Entry kPriorityModes[] = {{0, "level"}, {1, "class"}};
constexpr ZEXconfig_enum_table_t kPriorityModesT = zex::enums::table(kPriorityModes);
constexpr zex::enums::Enum kPriorityMode{&kPriorityModesT, "ZEXconfig_qos_class_priority_mode_parse",
                                         "%%%s-%s-%s: <%s> unknown mode: '%s'", "%%%s-%s-%s: <%s> Unknown mode (%d)", "unknown", 2};

// ---- RED and GRED.

#define RED_ATTRS(T, burst_check, max_check, prob_check)                                                         \
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, red.burst), "burst").dflt(kUnset).with_check(burst_check),              \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, red.avpkt), "avpkt").dflt(kUnset),                                  \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, red.min), "min").dflt(kUnset),                                      \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, red.max), "max").dflt(kUnset).with_check(max_check),                \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, red.limit), "limit").dflt(kUnset),                                  \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, red.probability), "probability").dflt(kUnset).with_check(prob_check)
// The macro reaches its fields as red.burst, red.min and so on, so a type used with it needs a
// RedValues member called red. Only burst, max and probability carry checks; the others are stored
// without a check of their own and are read when one of those three runs.
constexpr zex::AttrDecl kRedAttrs[] = {RED_ATTRS(Red, ZEXconfig_check_qos_class_red_burst, ZEXconfig_check_qos_class_red_max,
                                                 ZEXconfig_check_qos_class_red_probability)};
constexpr zex::NodeDecl kRedDecl = zex::leaf("qos_class_red_ref_init", kRedAttrs);
// Puts three attributes of the queue in front of the six shared RED ones. The defaults 8, 64 and 2
// are the same numbers that ZEXconfig_init_qos_class_gred stores, so the two places must be kept
// in step.
constexpr zex::AttrDecl kGredAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Gred, precedence), "precedence").dflt(8).with_check(ZEXconfig_check_qos_class_gred_ipp),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Gred, dscp), "dscp").dflt(64).with_check(ZEXconfig_check_qos_class_gred_dscp),
    zex::enumeration(ZEX_FIELD(Gred, mode), "mode", ZEXconfig_qos_class_gred_mode_stringize, ZEXconfig_qos_class_gred_mode_parse).dflt(2),
    RED_ATTRS(Gred, ZEXconfig_check_qos_class_gred_burst, ZEXconfig_check_qos_class_gred_max,
              ZEXconfig_check_qos_class_gred_probability)};
#undef RED_ATTRS
constexpr zex::NodeDecl kGredDecl = zex::leaf("qos_class_gred_ref_init", kGredAttrs);
// A function rather than a plain initializer, because slot_offset is assigned after zex::list has
// built the declaration. Being constexpr, it still lets kGredsDecl be a compile-time constant.
constexpr zex::NodeDecl greds_decl() {
    zex::NodeDecl d = zex::list("qos_class_greds_ref_init", ZEXobject_kind_list, ZEXCONFIG_QOS_GREDS_CNT,
                                zex::ElementDecl{sizeof(Gred), ZEXconfig_qos_class_gred_reflection_init,
                                                 ZEXconfig_qos_class_gred_name_get, ZEXconfig_qos_class_gred_name_set},
                                zex::Callbacks{.search = ZEXconfig_qos_class_greds_search,
                                               .create = ZEXconfig_qos_class_greds_create,
                                               .alloc = ZEXconfig_qos_class_greds_alloc});
    // Tells where the embedded queue array begins inside Greds. It is taken with offsetof, so it
    // follows the structure if fields are added in front of element.
    d.slot_offset = offsetof(Greds, element);
    return d;
}
constexpr zex::NodeDecl kGredsDecl = greds_decl();

constexpr zex::enums::Entry kGredModes[] = {{0, "precedence"}, {1, "dscp"}};
constexpr ZEXconfig_enum_table_t kGredModesT = zex::enums::table(kGredModes);
constexpr zex::enums::Enum kGredMode{&kGredModesT, "ZEXconfig_qos_class_gred_mode_parse", "%%%s-%s-%s: <%s> unknown mode: '%s'",
                                     "%%%s-%s-%s: <%s> unknown mode: '%d'", nullptr, 2};

// The range test of the burst checks: a programming error outside [1, high].
bool in_range(const char *fn, int line, const char *what, int32_t v, int32_t high) {
    // The lower bound is fixed at 1. Unset RED values, which are all one bits, read as -1 here and
    // fail, as does any unsigned input above INT32_MAX.
    if (v >= 1 && v <= high) return true;
    ZEXlog_out_of_range(fn, line, what, 1, v, high);
    return false;
}

// Shared by the RED and GRED burst attributes. A nonzero burst is only tested against its range;
// zero asks for a burst computed from the min, max and avpkt already stored in the node, so these
// must be set first. Refusals after check_args go to the log through ZEXlog_out_of_range and put
// no text in err.
int burst_check(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                const RedValues &cur) {
    // A result of zero or less from check_args ends the check and is returned as it is; only a
    // positive one lets value be read. The other checks below that call check_args follow the same
    // convention.
    const int a = check_args(fn, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    zex::err::rewind(err);
    const int32_t b = static_cast<int32_t>(u32_of(value));
    if (b != 0) return in_range(fn, __LINE__, "burst", b, 10000000) ? 0 : -1;
    // Besides catching unset values, the upper limits keep the sum below small: 2 * 1000000 +
    // 1000000 is 3000000, far inside int32_t.
    if (!in_range(fn, __LINE__, "min", cur.min, 1000000) || !in_range(fn, __LINE__, "max", cur.max, 1000000)) return -1;
    // The computed burst divides by the average packet size, which must be set.
    if (cur.avpkt <= 0) return ZEXlog_out_of_range(fn, __LINE__, "avpkt", 1, cur.avpkt, INT32_MAX), -1;
    // Integer division, so the result is cut down to a whole number of packets. With min 30000,
    // max 90000 and avpkt 1000 it is 150000 / 3000 = 50.
    const int32_t computed = (2 * cur.min + cur.max) / (3 * cur.avpkt);
    // The computed burst replaces the zero in the caller's own buffer, despite the const in the
    // signature. value must therefore point to writable memory with room for four bytes.
    memcpy(const_cast<void *>(value), &computed, sizeof computed);
    return 0;
}

// Compares the new max with the limit already stored in the node, so limit has to be set before
// max. An unset limit reads as -1 and refuses any max from 0 up. fmt receives the limit first and
// the new max second; RED and GRED differ only in that wording.
int max_check(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
              const RedValues &cur, const char *fmt) {
    const int a = check_args(fn, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    zex::err::rewind(err);
    const int32_t m = static_cast<int32_t>(u32_of(value));
    // The comma drops whatever the write returns, so the check yields -1 after leaving its
    // message. The same form is used in gred_unique.
    if (cur.limit < m) return zex::err::write(err, fmt, cur.limit, m), -1;
    return 0;
}

// The probability is the point where the whole set of values is judged together: min, max, burst
// and avpkt come from the node, only the probability from value. All four must already be stored,
// or a correct probability is refused because of them.
int probability_check(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                      const RedValues &cur) {
    const int a = check_args(fn, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    zex::err::rewind(err);
    // The averaging test comes first and writes its own message, so when both tests would fail the
    // user sees the one about burst and packet size.
    if (qos_check_red_eval_ewma(cur.min, cur.burst, cur.avpkt, err) != 0) return -1;
    return qos_check_red_probability(cur.min, cur.max, static_cast<int32_t>(u32_of(value)), err);
}

// The class of a GRED element, by the slot it carries.
ZEXconfig_qos_class_t *gred_class(void *root, const Gred *g) {
    // The slot was copied into the queue when it was initialized. A value outside the class array
    // gives null here instead of an index past its end.
    if (g->class_slot >= ZEXCONFIG_QOS_CLASSES_CNT) return nullptr;
    return &qos_of(root)->classes.element[g->class_slot];
}
// Refuses a DSCP or precedence that another queue of the same class already holds; dscp selects
// which field is compared. If queue 1 has DSCP 10, giving 10 to queue 2 fails and names queue 1,
// while writing 10 to queue 1 again passes.
int gred_unique(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                bool dscp) {
    const int a = check_args(fn, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    zex::err::rewind(err);
    const auto *g = static_cast<const Gred *>(o);
    const uint32_t d = u32_of(value);
    const ZEXconfig_qos_class_t *c = gred_class(root, g);
    // Without a class there are no sibling queues to compare with, so the value is accepted.
    if (!c) return 0;
    for (const auto &other : c->greds.element) {
        // Leaves out free slots, whose fields mean nothing, and the queue being edited. That queue
        // is recognized by its number and not by its address, so the test also works when o is a
        // copy outside the tree.
        if (!ZEXobject_in_use(&other) || other.queue == g->queue) continue;
        if ((dscp ? other.dscp : other.precedence) == d)
            return zex::err::write(err, dscp ? "check 'DSCP': value %d already used in the queue %d"
                                             : "check 'precedence': value %d already used in the queue %d",
                                   static_cast<int>(d), static_cast<int>(other.queue)),
                   -1;
    }
    return 0;
}

}  // namespace

extern "C" {

// Tests whether some averaging weight W = 2^-X, X from 1 to 31, suits the three values. Zero is
// turned away first because the code divides by avpkt, and its hint also divides by burst. Returns
// 0 if a weight exists, otherwise -1 with a message in err.
int qos_check_red_eval_ewma(int32_t qmin, int32_t burst, int32_t avpkt, ZEXobject_error_description *err) {
    // Without a packet size the test has no value: refused in its own words.
    if (avpkt == 0 || burst == 0) {
        zex::err::write(err,
                        "check 'EWMA': (burst + 1 - qmin/avpkt) must be greater than or equal to 1, where burst %d, qmin %d, "
                        "avpkt %d",
                        burst, qmin, avpkt);
        return -1;
    }
    // The cast keeps the fraction: qmin 1500 and avpkt 1000 subtract 1.5, where integer division
    // would subtract 1.
    const double a = burst + 1 - static_cast<double>(qmin) / avpkt;
    if (a < 1.0) {
        // The three hints solve the same inequality for one value each. With qmin 30000, burst 20
        // and avpkt 1000, a is -9, and the text suggests a burst of 30, a packet size of 1500 or a
        // min of 20000; each of these alone brings a to exactly 1.
        zex::err::write(err,
                        "check 'EWMA': (burst + 1 - qmin/avpkt) must be greater than or equal to 1, where burst %d, qmin %d, "
                        "avpkt %d\nSet burst more or equal than %d or average packet size more or equal than %d,\nor queue min "
                        "less or equal than %d",
                        burst, qmin, avpkt, qmin / avpkt, qmin / burst, burst * avpkt);
        return -1;
    }
    // Halving w each round walks through X = 1 to 31. For a burst above 1 the right-hand side
    // grows as w shrinks but never exceeds burst in exact arithmetic, so a qmin below avpkt, which
    // makes a larger than burst, finds no weight. With qmin 30000, avpkt 1000 and burst 55, a is
    // 26; W = 1/16 gives about 15.5 and W = 1/32 about 26.4, so the search ends at X = 5.
    double w = 0.5;
    for (int x = 1; x <= 31; ++x, w /= 2)
        if (a <= (1 - std::pow(1 - w, burst)) / w) return 0;
    zex::err::write(err,
                    "check 'EWMA': (1 - ((1-W)^burst)/W) must be greater than or equal to %.0g, where burst %d, W = 2^(-X), "
                    "where X is any of 1,2, ... ,31\nDecrease burst value or average packet size, or increase queue min value",
                    a, burst);
    return -1;
}

// Tests whether the slope, the probability as a fraction divided by (max - min), can be scaled
// above 1 by a power of two from 2^0 to 2^31. max must exceed min by at least 1, which also keeps
// the division below away from zero.
int qos_check_red_probability(int32_t qmin, int32_t qmax, int32_t p, ZEXobject_error_description *err) {
    const int32_t d = qmax - qmin;
    if (d < 1) {
        zex::err::write(err, "check 'probability': (queue max - queue min) must be greater to 0, where queue max %d, queue min %d",
                        qmax, qmin);
        return -1;
    }
    // Dividing by 100.0 turns the percentage into a fraction and forces floating point. For 2
    // percent between 30000 and 90000, v is about 3.3e-7; after 21 doublings it is about 0.7 and
    // after 22 about 1.4, so the value is accepted.
    double v = p / 100.0 / d;
    for (int i = 0; i < 32; ++i, v *= 2)
        if (v > 1.0) return 0;
    // Reached by a probability of 0, which no doubling raises, and by a range too wide for the
    // percentage. At 1 percent the widest accepted distance between min and max is 21474836.
    zex::err::write(err, "check 'probability': unsupported probability %d at queue max %d and queue min %d\n", p, qmax, qmin);
    return -1;
}

// Pairs each node name with its declaration above. The init functions below pass the matching
// reflection function on to init_node or init_element.
ZEX_REFLECTION_INIT(qos_class_peak, kPeakDecl)
ZEX_REFLECTION_INIT(qos_class_average, kAverageDecl)
ZEX_REFLECTION_INIT(qos_policy_map_shape_average, kShapeAverageDecl)
ZEX_REFLECTION_INIT(qos_class_police, kClassPoliceDecl)
ZEX_REFLECTION_INIT(qos_policy_map_police, kMapPoliceDecl)
ZEX_REFLECTION_INIT(qos_class_set, kSetDecl)
ZEX_REFLECTION_INIT(qos_class_priority, kPriorityDecl)
ZEX_REFLECTION_INIT(qos_class_red, kRedDecl)
ZEX_REFLECTION_INIT(qos_class_gred, kGredDecl)
ZEX_REFLECTION_INIT(qos_class_greds, kGredsDecl)

#define QOS_RATE_LIKE(name, TYPE, INIT)                                                                     \
    void ZEXconfig_init_##name(void *o, void *parent) {                                                     \
        INIT(o, parent, TYPE, ZEXconfig_##name##_reflection_init, "ZEXconfig_init_" #name);                 \
    }                                                                                                       \
    int ZEXconfig_##name##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {      \
        return reset(o, root, err, TYPE, ZEXconfig_init_##name, "ZEXconfig_" #name "_default");            \
    }
// Makes ZEXconfig_qos_class_peak_default, ZEXconfig_qos_class_average_default,
// ZEXconfig_qos_policy_map_shape_average_default, ZEXconfig_qos_class_set_default.
QOS_RATE_LIKE(qos_class_peak, ZEXconfig_type__qos_class_peak, init_rate)
QOS_RATE_LIKE(qos_class_average, ZEXconfig_type__qos_class_average, init_rate)
QOS_RATE_LIKE(qos_policy_map_shape_average, ZEXconfig_type__qos_policy_map_shape_average, init_rate)
QOS_RATE_LIKE(qos_class_set, ZEXconfig_type__qos_class_set, init_set)
#undef QOS_RATE_LIKE

// The two policers take no type test in their resets.
void ZEXconfig_init_qos_class_police(void *o, void *parent) {
    init_police(o, parent, ZEXconfig_type__qos_class_police, ZEXconfig_qos_class_police_reflection_init, __func__);
}
void ZEXconfig_init_qos_policy_map_police(void *o, void *parent) {
    init_police(o, parent, ZEXconfig_type__qos_policy_map_police, ZEXconfig_qos_policy_map_police_reflection_init, __func__);
}
// o is tested before type_of(o) is evaluated as an argument. Since the expected type comes from
// the object itself, reset has no fixed type to compare it with, unlike the other resets, which
// pass a constant.
int ZEXconfig_qos_class_police_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return -1;
    return reset(o, root, err, type_of(o), ZEXconfig_init_qos_class_police, __func__);
}
int ZEXconfig_qos_policy_map_police_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return -1;
    return reset(o, root, err, type_of(o), ZEXconfig_init_qos_policy_map_police, __func__);
}

// The attribute declarations take a separate function pointer for each action, so each needs
// functions of its own name, though all of them end in the same table.
#define QOS_POLICE_ENUM(name)                                                                                   \
    int ZEXconfig_##name##_parse(const char *text, uint32_t *v) { return parse_police_action(text, v); }       \
    const char *ZEXconfig_##name##_stringize(uint32_t v) { return stringize_police_action(v); }
QOS_POLICE_ENUM(qos_class_police_conform_action)
QOS_POLICE_ENUM(qos_class_police_exceed_action)
QOS_POLICE_ENUM(qos_class_police_violate_action)
QOS_POLICE_ENUM(qos_policy_map_police_conform_action)
QOS_POLICE_ENUM(qos_policy_map_police_exceed_action)
QOS_POLICE_ENUM(qos_policy_map_police_violate_action)
#undef QOS_POLICE_ENUM

// The priority node copies its class's slot.
void ZEXconfig_init_qos_class_priority(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__qos_class_priority, ZEXconfig_qos_class_priority_reflection_init, __func__, __LINE__))
        return;
    auto *p = static_cast<Priority *>(o);
    // parent must be a class whose slot is already set, because the number is copied and does not
    // follow later changes. Without a parent the index is 0, the same as for the first class. The
    // mode check uses it to leave out the node's own class.
    p->class_idx = parent ? static_cast<const ZEXconfig_qos_class_t *>(parent)->slot : 0;
    p->level = 1;
    // Mode 1 is "class", so a fresh node takes no part in the comparison of levels until it is
    // switched to mode 0.
    p->mode = 1;
}
int ZEXconfig_qos_class_priority_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(o, root, err, ZEXconfig_type__qos_class_priority, ZEXconfig_init_qos_class_priority, __func__);
}
int ZEXconfig_qos_class_priority_mode_parse(const char *text, uint32_t *v) { return zex::enums::parse(kPriorityMode, text, v); }
const char *ZEXconfig_qos_class_priority_mode_stringize(uint32_t v) { return zex::enums::stringize(kPriorityMode, __func__, v); }

// Notes a level that another class in level mode already has; never refuses,
// since stored configurations may hold the same level in several classes.
int ZEXconfig_check_qos_class_priority_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int a = check_args(__func__, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    const auto *p = static_cast<const Priority *>(o);
    // Mode and level are read from the node, not from value, so both have to be stored before this
    // runs. Any mode but 0 has no level to compare.
    if (p->mode != 0) return 0;
    const ZEXconfig_qos_classes_t &classes = qos_of(root)->classes;
    for (uint32_t i = 0; i < ZEXCONFIG_QOS_CLASSES_CNT; ++i) {
        const ZEXconfig_qos_class_t &c = classes.element[i];
        // Skips free slots, the node's own class, classes not in level mode and those with a
        // different level. The loop does not stop at a match, so each class that shares the level
        // is written about, and the result is still 0.
        if (!ZEXobject_in_use(&c) || i == p->class_idx || c.priority.mode != 0 || c.priority.level != p->level) continue;
        zex::err::write(err, "Level '%d' is already in use in the class '%s', use another", static_cast<int>(p->level), c.name);
    }
    return 0;
}

int ZEXconfig_check_qos_class_set_dscp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_check_qos_class_map_set_dscp(root, o, value, size, err);
}
int ZEXconfig_check_qos_class_set_ipp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_check_qos_class_map_set_ipp(root, o, value, size, err);
}

// ---- RED.
void ZEXconfig_init_qos_class_red(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__qos_class_red, ZEXconfig_qos_class_red_reflection_init, __func__, __LINE__)) return;
    // Sets every byte to 0xFF, so each value reads as -1 when taken as int32_t. The checks rely on
    // this: in_range and the avpkt test refuse anything below 1, and max_check finds the limit too
    // small.
    memset(&static_cast<Red *>(o)->red, 0xFF, sizeof(RedValues));
}
int ZEXconfig_qos_class_red_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(o, root, err, ZEXconfig_type__qos_class_red, ZEXconfig_init_qos_class_red, __func__);
}
// The ternary makes a copy of the RED values, or an empty set when o is null, so o is not
// dereferenced before check_args has looked at it. The copy lives until burst_check returns. The
// other RED and GRED wrappers do the same.
int ZEXconfig_check_qos_class_red_burst(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return burst_check(__func__, root, o, value, size, err, o ? static_cast<Red *>(o)->red : RedValues{});
}
int ZEXconfig_check_qos_class_red_max(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return max_check(__func__, root, o, value, size, err, o ? static_cast<Red *>(o)->red : RedValues{},
                     "queue max value must be lesser than limit: %d < %d");
}
int ZEXconfig_check_qos_class_red_probability(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return probability_check(__func__, root, o, value, size, err, o ? static_cast<Red *>(o)->red : RedValues{});
}

// ---- GRED.
void ZEXconfig_init_qos_class_greds(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__qos_class_greds, ZEXconfig_qos_class_greds_reflection_init, __func__, __LINE__)) return;
    auto *l = static_cast<Greds *>(o);
    // Must come before the loop: each queue takes its class slot from this list when it is
    // initialized. In the other order the queues would copy a slot not yet set, and gred_unique
    // would look in the wrong class.
    l->class_slot = parent ? static_cast<const ZEXconfig_qos_class_t *>(parent)->slot : 0;
    for (auto &g : l->element) ZEXconfig_init_qos_class_gred(&g, l);
}
void ZEXconfig_init_qos_class_gred(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__qos_class_gred, ZEXconfig_qos_class_gred_reflection_init, __func__, __LINE__)) return;
    auto *g = static_cast<Gred *>(o);
    // Carrying the slot in the queue itself lets gred_unique find the class from the root without
    // a pointer to the parent.
    g->class_slot = parent ? static_cast<const Greds *>(parent)->class_slot : 0;
    g->precedence = 8;
    g->dscp = 64;
    // 2 is not in kGredModes; it stands for a mode not yet chosen, and
    // ZEXconfig_qos_class_gred_mode_stringize answers it with null.
    g->mode = 2;
    memset(&g->red, 0xFF, sizeof(RedValues));
}
int ZEXconfig_qos_class_gred_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(o, root, err, ZEXconfig_type__qos_class_gred, ZEXconfig_init_qos_class_gred, __func__);
}
int ZEXconfig_qos_class_greds_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_elements(static_cast<Greds *>(o), root, err, ZEXconfig_type__qos_class_greds, ZEXconfig_qos_class_gred_default, __func__);
}
// The name is derived from the queue number and is not stored. It sits in one static buffer shared
// by all queues, so the next call overwrites it and a caller that needs two names must copy the
// first. A number outside the range gives null.
const char *ZEXconfig_qos_class_gred_name_get(const void *o) {
    static char buf[32];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const uint32_t q = static_cast<const Gred *>(o)->queue;
    if (q < 1 || q > ZEXCONFIG_QOS_GREDS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "queue", 1, q, 16), nullptr;
    snprintf(buf, sizeof buf, "gred %d", static_cast<int>(q));
    return buf;
}
// The reverse of ZEXconfig_qos_class_gred_name_get, using the same pattern. Text that does not fit
// the pattern returns -1 and leaves queue as it was.
int ZEXconfig_qos_class_gred_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int q = 0;
    if (!read_number(__func__, __LINE__, name, "gred %d", q)) return -1;
    if (q < 1 || q > ZEXCONFIG_QOS_GREDS_CNT) ZEXlog_out_of_range(__func__, __LINE__, "queue", 1, q, 16);
    static_cast<Gred *>(o)->queue = static_cast<uint32_t>(q);
    return 0;
}
// The name alone gives the position, so nothing is scanned: "gred 3" is slot 2. A valid name whose
// slot is free returns -1, just like a bad name.
int ZEXconfig_qos_class_greds_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {root, "root"}})) return -1;
    const int s = numbered_slot(__func__, __LINE__, name, "gred %d", 1, ZEXCONFIG_QOS_GREDS_CNT);
    return s >= 0 && ZEXobject_in_use(&static_cast<Greds *>(list)->element[s]) ? s : -1;
}
// The counterpart of the search: it returns the slot only while it is free. It does not mark the
// slot, so two calls in a row with the same name give the same answer.
int ZEXconfig_qos_class_greds_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {root, "root"}})) return -1;
    const int s = numbered_slot(__func__, __LINE__, name, "gred %d", 1, ZEXCONFIG_QOS_GREDS_CNT);
    if (s < 0) return -1;
    if (ZEXobject_in_use(&static_cast<Greds *>(list)->element[s])) {
        ZEX_LOG_ERR("<%s> queue %d is already exist", __func__, s + 1);
        return -1;
    }
    return s;
}
// Does the same lookup as the alloc callback, but also takes the slot and reports a duplicate
// through err, which is why err may not be null here.
int ZEXconfig_qos_class_greds_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    const int s = numbered_slot(__func__, __LINE__, name, "gred %d", 1, ZEXCONFIG_QOS_GREDS_CNT);
    if (s < 0) return -1;
    Gred &g = static_cast<Greds *>(list)->element[s];
    if (ZEXobject_in_use(&g)) {
        zex::err::rewind(err);
        zex::err::write(err, "queue %d is already exist", s + 1);
        return -1;
    }
    // Done last, after every refusal, so a failed create leaves the list unchanged. From here on
    // the search finds the queue and gred_unique compares against it.
    ZEXobject_set_in_use(&g, 1);
    return s;
}
int ZEXconfig_qos_class_gred_mode_parse(const char *text, uint32_t *v) { return zex::enums::parse(kGredMode, text, v); }
const char *ZEXconfig_qos_class_gred_mode_stringize(uint32_t v) {
    // Handled before the table lookup, since 2 has no entry there and would be treated as an
    // unknown mode. Callers must expect null for a queue whose mode was never set.
    if (v == 2) return nullptr;
    return zex::enums::stringize(kGredMode, __func__, v);
}
int ZEXconfig_check_qos_class_gred_burst(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return burst_check(__func__, root, o, value, size, err, o ? static_cast<Gred *>(o)->red : RedValues{});
}
int ZEXconfig_check_qos_class_gred_max(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return max_check(__func__, root, o, value, size, err, o ? static_cast<Gred *>(o)->red : RedValues{},
                     "max value must be less than limit: %d < %d");
}
int ZEXconfig_check_qos_class_gred_probability(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return probability_check(__func__, root, o, value, size, err, o ? static_cast<Gred *>(o)->red : RedValues{});
}
int ZEXconfig_check_qos_class_gred_dscp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return gred_unique(__func__, root, o, value, size, err, true);
}
int ZEXconfig_check_qos_class_gred_ipp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return gred_unique(__func__, root, o, value, size, err, false);
}

}  // extern "C"
