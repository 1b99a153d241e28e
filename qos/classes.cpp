// The flat list of the classes of all policy maps, keyed "%s %s" (policy map,
// class name): queueing modes, nested service policies and their checks.
#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "nodes.hpp"
#include "text_out.hpp"
#include "zexconfig/interfaces_logical.h"
#include "boundary.hpp"

using namespace zex::qos;
using C = ZEXconfig_qos_class_t;
using Cs = ZEXconfig_qos_classes_t;

namespace {

enum Mode : uint32_t { kFifo = 0, kGred = 1, kRed = 2, kSfq = 3 };
// Marks that no default GRED queue has been chosen. The range check logs 16 as its upper bound, so
// 17 cannot be mistaken for a queue number; the node check tests for this value before it looks
// the queue up.
constexpr uint32_t kGredUnset = 17;

constexpr zex::enums::Entry kModes[] = {{kFifo, "fifo"}, {kGred, "gred"}, {kRed, "red"}, {kSfq, "sfq"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_qos_class_mode_parse", "%%%s-%s-%s: <%s> unknown mode: '%s'",
                                 "%%%s-%s-%s: <%s> Unknown mode (%d)", "unknown", 1};

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, gred_default_queue), "gred-default-queue").dflt(kGredUnset)
        .with_check(ZEXconfig_check_qos_class_gred_default_queue),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, queue_limit), "queue-limit"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, fair_queue), "fair-queue"),
    zex::enumeration(ZEX_FIELD(C, mode), "mode", ZEXconfig_qos_class_mode_stringize, ZEXconfig_qos_class_mode_parse).dflt(1)
        .with_check(ZEXconfig_check_qos_class_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, offset), "offset"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(C, service_policy), "service-policy").with_check(ZEXconfig_check_qos_class_service_policy),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(C, tcp_header_compression), "tcp-header-compression")
        .with_check(ZEXconfig_check_qos_class_tcp_header_compression),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(C, priority), "priority", ZEXconfig_qos_class_priority_reflection_init),
    zex::child(ZEX_FIELD(C, average), "average", ZEXconfig_qos_class_average_reflection_init),
    zex::child(ZEX_FIELD(C, peak), "peak", ZEXconfig_qos_class_peak_reflection_init),
    zex::child(ZEX_FIELD(C, red), "red", ZEXconfig_qos_class_red_reflection_init),
    zex::child(ZEX_FIELD(C, greds), "greds", ZEXconfig_qos_class_greds_reflection_init),
    zex::child(ZEX_FIELD(C, set), "set", ZEXconfig_qos_class_set_reflection_init),
    zex::child(ZEX_FIELD(C, police), "police", ZEXconfig_qos_class_police_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("qos_class_ref_init", kAttrs, kChildren);
constexpr zex::NodeDecl kListDecl = zex::list(
    "qos_classes_ref_init", ZEXobject_kind_list, ZEXCONFIG_QOS_CLASSES_CNT,
    zex::ElementDecl{sizeof(C), ZEXconfig_qos_class_reflection_init, ZEXconfig_qos_class_name_get, ZEXconfig_qos_class_name_set},
    zex::Callbacks{.search = ZEXconfig_qos_classes_search, .create = ZEXconfig_qos_classes_create,
                   .alloc = ZEXconfig_qos_classes_alloc});

// The two words of a class name, each cut to its field.
struct Words {
    char policy_map[ZEXCONFIG_QOS_NAME_SIZE];
    char name[ZEXCONFIG_QOS_NAME_SIZE];
};
// Returns true only when both words were read; any other result is logged under the caller's fn
// and line. On false w may be partly filled, so callers drop it.
bool read_words(const char *fn, int line, const char *text, Words &w) {
    const int rc = zex::core::KeyScan(text).word(w.policy_map).word(w.name).result();
    if (rc != 2) return ZEXlog_is_ne(fn, line, "rc", rc, 2), false;
    return true;
}

// The k-th active GRED queue (counted from 1) whose number exceeds k names
// the missing queue k; 0 when queues 1 to n stand without gaps. *count is n.
uint32_t missing_gred(const C &c, uint32_t *count) {
    // Counts in-use entries as it goes, which relies on them standing in ascending queue order, as
    // element[q - 1] in the default queue check does too. With queues 1, 2 and 4 the third entry
    // has number 4 > 3, so 3 is returned as the missing queue.
    uint32_t k = 0;
    for (const auto &g : c.greds.element) {
        if (!ZEXobject_in_use(&g)) continue;
        ++k;
        if (g.queue > k) {
            *count = k;
            return k;
        }
    }
    *count = k;
    // With no active queue at all this also returns 0, with *count 0. A return of 0 is therefore
    // not enough for GRED, and both callers go on to ask for a count of at least two.
    return 0;
}

constexpr char kByName[] = "classes by name";
// The hash of the policy map name seeds the hash of the class name, so both decide the key. It is
// still only a hash: each indexed_search call here also passes a comparison of the two names.
// strnlen keeps the read inside a field that has no terminator.
uint64_t words_key(const char *policy_map, const char *name) {
    const uint64_t h = zex::hash_bytes(policy_map, strnlen(policy_map, ZEXCONFIG_QOS_NAME_SIZE));
    return zex::hash_bytes(name, strnlen(name, ZEXCONFIG_QOS_NAME_SIZE), h);
}
uint64_t key_of(const C &c) { return words_key(c.policy_map, c.name); }

// A policy map makes its default class when it is created, in the first
// free slot; in a load that is before the file's class list is read, whose
// other classes then take the slots that follow. A file saved after a second
// file added policy maps lists their default classes after classes of the
// first. So while a load runs, the default classes its policy maps made are
// kept until the file names them, with the last slot that the file's class
// list filled: a default class that the file names after a class in a later
// slot moves to the first free slot after that one, and the classes stand in
// the order of the file, which the next save writes again. Untouched until
// then, it moves by being made again there; the slot it leaves lies before
// those that the load's creates take next (first_free_slot).
constexpr char kMadeByLoad[] = "default classes the load made";
constexpr char kFilledByLoad[] = "last slot the load filled";

// A null result means there is nothing to keep track of, and the callers then leave the slots as
// they are. Inside a read-only scope it is always null, so a lookup there can neither move a class
// nor change the load's records.
zex::core::SlotIndex *load_index(const Cs *l, const char *kind) {
    return zex::core::read_only_scope_open() ? nullptr : zex::core::slot_index(l, kind);
}

// Keeps the slot that the file's class list filled, when it is the last one.
void filled_by_file(const Cs *l, uint32_t at) {
    // The index serves as a single number kept under key 0. It only rises: with 5 stored, slot 3
    // changes nothing and slot 7 replaces it. kNone is tested first because it means that nothing
    // has been filled yet.
    zex::core::SlotIndex *filled = load_index(l, kFilledByLoad);
    if (!filled) return;
    const uint32_t last = filled->slot_of(0);
    if (last == zex::core::SlotIndex::kNone || at > last) filled->learn(0, at);
}

// Makes the default class in slot `at`, as its policy map made it, again in
// the first free slot after `last`: the slot it is in then (it stays where
// none is free there).
uint32_t made_again_after(Cs *l, uint32_t at, uint32_t last, void *root) {
    constexpr uint32_t cnt = sizeof l->element / sizeof l->element[0];
    // Starts behind the last filled slot, not at the start of the list, since an earlier gap would
    // put the class before ones the file listed first. With last = 4 and slot 5 in use, the result
    // is 6.
    uint32_t to = last + 1;
    while (to < cnt && ZEXobject_in_use(&l->element[to])) ++to;
    if (to >= cnt) return at;
    // The name has to be copied out before the reset: name_get returns a shared static buffer, and
    // the names in the slot itself are wiped when the class is initialised again.
    char composite[2 * ZEXCONFIG_QOS_NAME_SIZE];
    snprintf(composite, sizeof composite, "%s", ZEXconfig_qos_class_name_get(&l->element[at]));
    ZEXobject_error_description err;
    zex::err::clear(&err);
    // The old slot is given up before the new one takes the name, so two slots never hold the same
    // class. Only the name is carried over; a setting made on the class before this point would be
    // lost. What reset writes to the local err does not reach the caller.
    reset(&l->element[at], root, &err, ZEXconfig_type__qos_class, ZEXconfig_init_qos_class, __func__);
    ZEXobject_set_in_use(&l->element[to], 1);
    ZEXconfig_qos_class_name_set(&l->element[to], composite);
    return to;
}

// The slot of the class in slot idx that the file names, after its move.
int named_by_file(Cs *l, int idx, void *root) {
    // Without both indexes no load is being followed, and the slot found by the search stands.
    zex::core::SlotIndex *made = load_index(l, kMadeByLoad);
    zex::core::SlotIndex *filled = load_index(l, kFilledByLoad);
    if (!made || !filled) return idx;
    uint32_t at = static_cast<uint32_t>(idx);
    const uint64_t key = key_of(l->element[at]);
    // The record must point at this very slot. A default class that came from the file, or one
    // whose record was already dropped, fails the test and stays where it is.
    if (made->slot_of(key) == at) {
        // Forgotten before the move, so a class is moved at most once. Otherwise a later lookup of
        // the same name could make it again and drop the settings the file had given it by then.
        made->learn(key, zex::core::SlotIndex::kNone);
        const uint32_t last = filled->slot_of(0);
        // Say the default class is in slot 0 and the file has filled slots 1 and 2: last is 2, the
        // class moves to slot 3, and 3 becomes the last filled slot. If the file names the default
        // class first, last is kNone and it stays in slot 0.
        if (last != zex::core::SlotIndex::kNone && at < last) at = made_again_after(l, at, last, root);
    }
    // Done for a class that did not move as well, so that default classes named later are placed
    // behind this one.
    filled_by_file(l, at);
    return static_cast<int>(at);
}

// Takes a free slot for a class named "<policy map> <class>", by the rules
// of the list's create, whose name its log lines give.
int take_slot(Cs *list, const char *name, void *root, ZEXobject_error_description *err) {
    // Both make_default_class and the list's create come through here, so the name is fixed and
    // not taken from __func__.
    static constexpr const char *kFn = "ZEXconfig_qos_classes_create";
    Words w{};
    if (!read_words(kFn, __LINE__, name, w)) return -1;
    // The default class needs no class map; any other class must have one of the same name. The
    // search gets a null err because the message for the user is written here.
    if (strcmp(w.name, kClassDefault) != 0 &&
        ZEXconfig_qos_class_maps_search(&qos_of(root)->class_maps, w.name, root, nullptr) < 0)
        return zex::err::write(err, "class map named '%s' is not found", w.name), -1;
    const int idx = ZEXconfig_qos_classes_alloc(list, name, root, err);
    if (idx < 0) return zex::err::write(err, "Maximum number of classes: %d, delete some first", ZEXCONFIG_QOS_CLASSES_CNT), -1;
    // The slot is marked but has no name yet. make_default_class writes the name itself right
    // after this returns; until a name is set, the class cannot be found by it.
    ZEXobject_set_in_use(&list->element[idx], 1);
    return idx;
}

// Gives the messages a printable word even for a number outside the table, so that a null pointer
// never reaches a %s.
const char *mode_word(uint32_t m) {
    const char *w = ZEXconfig_enum_stringize(&kModesT, m);
    return w ? w : "unknown";
}

}  // namespace

bool zex::qos::class_key_reads(const char *key, const char *fn) {
    Words w{};
    return read_words(fn, __LINE__, key, w);
}

int zex::qos::make_default_class(Cs *classes, const char *composite, void *root, ZEXobject_error_description *err) {
    // A default class that a first file gave before its policy map existed
    // is the policy map's: a second one would be saved under the same key,
    // which no load takes back. A name the create refuses is told by it.
    Words w{};
    // A text that does not give two words is not reported here. It falls through to take_slot,
    // which reads it again and logs the failure.
    if (zex::core::KeyScan(composite).word(w.policy_map).word(w.name).count() == 2) {
        // Goes to the index directly and not through ZEXconfig_qos_classes_search, which would
        // treat the lookup as the file naming the class and could move it.
        const int there = indexed_search(classes, kByName, words_key(w.policy_map, w.name), key_of,
                                         [&](const C &c) { return same(c.policy_map, w.policy_map) && same(c.name, w.name); });
        // A class that was already there is not recorded as made by the load, so it keeps its slot
        // and its settings.
        if (there >= 0) return there;
    }
    const int idx = take_slot(classes, composite, root, err);
    if (idx < 0) return idx;
    ZEXconfig_qos_class_name_set(&classes->element[idx], composite);
    // Must follow the naming, because key_of reads the names stored in the slot. The last filled
    // slot is left alone: this class was made by its policy map and does not count as filled by
    // the file.
    if (zex::core::SlotIndex *made = load_index(classes, kMadeByLoad)) made->learn(key_of(classes->element[idx]), static_cast<uint32_t>(idx));
    return idx;
}

extern "C" {

ZEX_REFLECTION_INIT(qos_class, kDecl)
ZEX_REFLECTION_INIT(qos_classes, kListDecl)

void ZEXconfig_init_qos_classes(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__qos_classes, ZEXconfig_qos_classes_reflection_init, __func__, __LINE__)) return;
    // Each class gets the list as its parent, from which it works out its own slot number.
    for (auto &c : static_cast<Cs *>(o)->element) ZEXconfig_init_qos_class(&c, o);
}

void ZEXconfig_init_qos_class(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__qos_class, ZEXconfig_qos_class_reflection_init, __func__, __LINE__)) return;
    auto *c = static_cast<C *>(o);
    c->work_bandwidth = kUnset;
    // The index in the parent's array. A class initialised without a parent gets 0, which then
    // says nothing about its place in a list.
    c->slot = parent ? position(c, static_cast<Cs *>(parent)->element) : 0;
    memset(c->name, 0, sizeof c->name);
    memset(c->policy_map, 0, sizeof c->policy_map);
    c->gred_default_queue = kGredUnset;
    c->queue_limit = 127;
    c->fair_queue = 16;
    c->mode = kFifo;
    c->offset = ZEXCONFIG_QOS_OFFSET_UNSET;
    memset(c->service_policy, 0, sizeof c->service_policy);
    c->tcp_header_compression = 0;
    ZEXconfig_init_qos_class_red(&c->red, c);
    ZEXconfig_init_qos_class_peak(&c->peak, c);
    ZEXconfig_init_qos_class_greds(&c->greds, c);
    ZEXconfig_init_qos_class_average(&c->average, c);
    ZEXconfig_init_qos_class_priority(&c->priority, c);
    ZEXconfig_init_qos_class_set(&c->set, c);
    ZEXconfig_init_qos_class_police(&c->police, c);
}

const char *ZEXconfig_qos_class_name_get(const void *o) {
    // Shared by all calls: the next one overwrites the text, so a caller that keeps it or changes
    // the class must copy it first. The size is exact: two names of at most
    // ZEXCONFIG_QOS_NAME_SIZE - 1 characters, the space and the terminator.
    static char buf[2 * ZEXCONFIG_QOS_NAME_SIZE];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *c = static_cast<const C *>(o);
    zex::TextOut(buf, sizeof buf)
        .text_n(c->policy_map, ZEXCONFIG_QOS_NAME_SIZE - 1)
        .put(' ')
        .text_n(c->name, ZEXCONFIG_QOS_NAME_SIZE - 1)
        .done();
    return buf;
}
int ZEXconfig_qos_class_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda names the lambda's
        // call operator. The other bodies run through zex::boundary do the same.
        if (!given("ZEXconfig_qos_class_name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
        Words w{};
        // Read into a local first, so that a text that cannot be read leaves the old names in
        // place.
        if (!read_words("ZEXconfig_qos_class_name_set", __LINE__, name, w)) return -1;
        auto *c = static_cast<C *>(o);
        copy_name(c->policy_map, w.policy_map);
        copy_name(c->name, w.name);
        // Comes after both copies, since key_of builds the key from the stored names. Code that
        // writes the two fields without this step leaves the name index behind.
        learn_name<Cs>(c, kByName, key_of);
        return 0;
    });
}

int ZEXconfig_qos_class_mode_parse(const char *text, uint32_t *v) { return zex::enums::parse(kMode, text, v); }
const char *ZEXconfig_qos_class_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }

int ZEXconfig_qos_classes_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Neither the name nor err is used, and nothing is reserved: the slot stays free until the
    // caller marks it in use, as take_slot does.
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_qos_classes_alloc", __LINE__, {{list, "o"}})) return -1;
        return first_free_slot(static_cast<Cs *>(list));
    });
}
int ZEXconfig_qos_classes_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_qos_classes_search", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
        Words w{};
        if (!read_words("ZEXconfig_qos_classes_search", __LINE__, name, w)) return -1;
        auto *l = static_cast<Cs *>(list);
        const int idx = indexed_search(l, kByName, words_key(w.policy_map, w.name), key_of,
                                       [&](const C &c) { return same(c.policy_map, w.policy_map) && same(c.name, w.name); });
        // During a load this lookup can move the class, so callers must use the returned index and
        // not a slot or pointer they held before. A negative result is passed on untouched.
        return idx < 0 ? idx : named_by_file(l, idx, root);
    });
}
int ZEXconfig_qos_classes_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_qos_classes_create", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        auto *l = static_cast<Cs *>(list);
        const int idx = take_slot(l, name, root, err);
        // Only this path counts the new slot as filled by the file. make_default_class calls
        // take_slot directly and so leaves the mark where it was.
        if (idx >= 0) filled_by_file(l, static_cast<uint32_t>(idx));
        return idx;
    });
}

// The default class of a policy map that still exists is made again.
int ZEXconfig_qos_class_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_qos_class_default", __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
        if (type_of(o) != ZEXconfig_type__qos_class) return -1;
        const auto *c = static_cast<const C *>(o);
        // The reset clears the names, yet they decide afterwards whether the class has to come
        // back, so they are copied first.
        Words kept{};
        copy_name(kept.policy_map, c->policy_map);
        copy_name(kept.name, c->name);
        reset(o, root, err, ZEXconfig_type__qos_class, ZEXconfig_init_qos_class, "ZEXconfig_qos_class_default");
        ZEXconfig_qos_t *q = qos_of(root);
        // For an ordinary class, or when the policy map is gone, the reset is all there is to do.
        // So a policy map has to be out of its list before its default class can be removed for
        // good.
        if (strcmp(kept.name, kClassDefault) != 0 || ZEXconfig_qos_policy_maps_search(&q->policy_maps, kept.policy_map, root, nullptr) < 0)
            return 0;
        char composite[2 * ZEXCONFIG_QOS_NAME_SIZE];
        snprintf(composite, sizeof composite, "%s %s", kept.policy_map, kClassDefault);
        // The class is made anew in a slot chosen by the allocator, which need not be the one o
        // points to. Callers should look it up again by name.
        const int idx = zex::qos::make_default_class(&q->classes, composite, root, err);
        if (idx < 0) {
            ZEX_LOG_ERR("<%s> can't create class '%s'", "ZEXconfig_qos_class_default", composite);
            return idx;
        }
        return 0;
    });
}
int ZEXconfig_qos_classes_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Runs the class's own default on the elements, so the list need not end up empty: default
    // classes whose policy maps still exist are made again.
    return reset_elements(static_cast<Cs *>(o), root, err, ZEXconfig_type__qos_classes, ZEXconfig_qos_class_default, __func__);
}

// ---- Attribute checks.

int ZEXconfig_check_qos_class_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int a = check_args(__func__, __LINE__, root, o, value, size, err);
    // A result of 0 ends the check as passed and a negative one as failed; only a positive one
    // goes on to the value. The other attribute checks begin the same way.
    if (a <= 0) return a;
    zex::err::rewind(err);
    const auto *c = static_cast<const C *>(o);
    const uint32_t m = u32_of(value);
    // A nested service policy and a queueing mode exclude each other, so only fifo passes here.
    // The service-policy check holds the same rule from the other side, whichever of the two is
    // set first.
    if (c->service_policy[0]) {
        if (m == kFifo) return 0;
        return zex::err::write(err, "check 'mode': you can not set the '%s' during a service-policy '%s'", mode_word(m), c->service_policy), -1;
    }
    // GRED needs queues 1 to n without gaps and n of at least two. Queues 1 and 2 pass; 1 and 3
    // fail with queue 2 named; queue 1 alone fails on the count.
    if (m == kGred) {
        uint32_t count = 0;
        if (const uint32_t k = missing_gred(*c, &count))
            return zex::err::write(err, "check 'mode': you can not set the '%s', not configured queue '%d'", "gred", static_cast<int>(k)), -1;
        if (count < 2)
            return zex::err::write(err, "check 'mode': you can not set the '%s', not configured queues (at least two)", "gred"), -1;
    }
    if (m == kRed) {
        const auto &r = c->red.red;
        // -1 marks a RED value that was never given; all four are needed before the mode can be
        // set.
        if (r.min == -1 || r.max == -1 || r.limit == -1 || r.probability == -1)
            return zex::err::write(err, "check 'mode': you can not set the '%s', mode is not configured", "red"), -1;
    }
    return 0;
}

int ZEXconfig_check_qos_class_service_policy(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int a = check_args(__func__, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    const auto *c = static_cast<const C *>(o);
    // In fifo mode any name passes here. Whether that policy map exists is only tested by
    // ZEXconfig_check_qos_class.
    if (c->mode == kFifo) return 0;
    char name[ZEXCONFIG_QOS_NAME_SIZE];
    // The copy is limited by the smaller of the value's size and the buffer, so a short value is
    // not read past its end.
    copy_name(name, static_cast<const char *>(value), size < sizeof name ? size : sizeof name);
    return zex::err::write(err, "check 'service-policy': you can not set the policy map '%s' while the mode is set to '%s'", name,
                           mode_word(c->mode)),
           -1;
}

int ZEXconfig_check_qos_class_gred_default_queue(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int a = check_args(__func__, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    const uint32_t q = u32_of(value);
    // Has to come before the lookup below, where a q of 0 would wrap around in q - 1 and index far
    // outside the array.
    if (q < 1 || q > ZEXCONFIG_QOS_GREDS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "queue", 1, q, 16), -1;
    // Queue q lives in slot q - 1, so queue 3 is element[2].
    if (!ZEXobject_in_use(&static_cast<const C *>(o)->greds.element[q - 1]))
        return zex::err::write(err, "check 'default-queue': queue %d for GRED does not exist", static_cast<int>(q)), -1;
    return 0;
}

// Refused while an E1 link that is up and compresses TCP headers itself
// has this class's policy map as its output policy.
int ZEXconfig_check_qos_class_tcp_header_compression(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    const int a = check_args(__func__, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    const auto *c = static_cast<const C *>(o);
    ZEXobject_LIST_it it;
    const void *links = &as_root(root)->interfaces.e1_link_list;
    for (ZEXobject_LIST_it_begin(&it, links, ZEXconfig_get_active_units_set(root), nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *e = static_cast<const ZEXconfig_interfaces_e1_link_t *>(ZEXobject_LIST_it_get_element(&it));
        const ZEXconfig_interfaces_qos_t *q = ZEXconfig_interfaces_qos_of(e->qos);
        // A link counts only if it is up, has an output policy equal to this class's policy map,
        // and compresses headers itself. One that is shut down does not stand in the way.
        if (e->shutdown || !q->policy_output[0] || !same(q->policy_output, c->policy_map) || !e->tcp_header_compression) continue;
        ZEXconfig_iface_desc_t d;
        // The description is needed only to name the link in the message. If it cannot be had, the
        // change is still refused, but the reason goes to the log and not to err.
        if (ZEXconfig_iface_e1_link_to_desc(e->idx, &d) != 0) {
            ZEX_LOG_ERR("<%s> E1 link to desc failed", __func__);
            return -1;
        }
        return zex::err::write(err, "%s already configured for TCP header-compression\nplease first remove existing configuration\n",
                               ZEXconfig_iface_stringize_desc_static(&d, 0)),
               -1;
    }
    return 0;
}

// ---- The node check.

int ZEXconfig_check_qos_class(ZEXconfigs *cfgs, ZEXconfig_qos_class_t *c, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {c, "o"}, {err, "err"}})) return -1;
    // The check works on the candidate configuration, and all lookups below use that same root.
    ZEXconfig_root_t *root = &cfgs->candidate;
    ZEXconfig_qos_t *q = &root->qos;
    if (c->service_policy[0] && ZEXconfig_qos_policy_maps_search(&q->policy_maps, c->service_policy, root, nullptr) < 0)
        return zex::err::write(err, "check class %s 'service-policy': policy map '%s' does not exist", c->name, c->service_policy), -1;
    // The unset value is skipped because it means no choice was made. Any other value must still
    // name a queue in use, which is tested again here since queues can change after the value was
    // accepted.
    if (c->gred_default_queue != kGredUnset &&
        ZEXconfig_check_qos_class_gred_default_queue(root, c, &c->gred_default_queue, 4, err) != 0)
        return -1;
    if (c->mode == kGred) {
        // Setting the mode does not ask for a default queue; only this check does. The queue tests
        // that follow repeat those of the mode check against the queues as they stand now.
        if (c->gred_default_queue == kGredUnset)
            return zex::err::write(err, "check class %s: not specified default queue for mode GRED", c->name), -1;
        uint32_t count = 0;
        if (const uint32_t k = missing_gred(*c, &count))
            return zex::err::write(err, "check class %s: not configured queue '%d'", c->name, static_cast<int>(k)), -1;
        if (count < 2) return zex::err::write(err, "check class %s: not configured queues (at least two)", c->name), -1;
    }
    // Only mixed units are refused: a plain rate for one shape with a percentage for the other.
    // Average and peak both as plain rates, or both as percentages, pass this test and the next.
    if (c->average.bandwidth != kUnset && c->peak.bandwidth_percent != kUnset)
        return zex::err::write(err, "check class %s: 'shape average' and 'shape peak percent' cannot be configured at the same time", c->name), -1;
    if (c->average.bandwidth_percent != kUnset && c->peak.bandwidth != kUnset)
        return zex::err::write(err, "check class %s: 'shape average percent' and 'shape peak' cannot be configured at the same time", c->name), -1;
    // The default class has no class map, so neither the lookup nor the match rules below apply to
    // it.
    if (!strcmp(c->name, kClassDefault)) return 0;
    const int m = ZEXconfig_qos_class_maps_search(&q->class_maps, c->name, root, nullptr);
    if (m < 0) return zex::err::write(err, "class map named '%s' is not found", c->name), -1;
    const ZEXconfig_qos_set_t &s = c->set;
    // One set action is enough to bring in the limits on the class map's matches; without any,
    // MPLS and NHRP matches are allowed.
    if (s.queue != kUnset || s.dscp != kUnset || s.cos != kUnset || s.ipp != kUnset) {
        const ZEXconfig_qos_class_map_t &cm = q->class_maps.element[m];
        for (const auto &e : cm.mpls_exps.element)
            if (ZEXobject_in_use(&e)) return zex::err::write(err, "check class '%s' : match mpls can't be used with any set", c->name), -1;
        if (cm.match_protocol_nhrp)
            return zex::err::write(err, "check class '%s' : match protocol nhrp can't be used with any set", c->name), -1;
    }
    return 0;
}

int ZEXconfig_check_qos_classes(ZEXconfigs *cfgs, ZEXconfig_qos_classes_t *classes, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {classes, "o"}, {err, "err"}})) return -1;
    // Stops at the first class that fails, so err describes that one only. Free slots are skipped.
    for (auto &c : classes->element)
        if (ZEXobject_in_use(&c) && ZEXconfig_check_qos_class(cfgs, &c, err) != 0) return -1;
    return 0;
}

}  // extern "C"
