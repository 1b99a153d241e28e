// The SLA tests: 10000 numbered probes with their packets, timing, source,
// VRF, control-phase authentication, own schedule and thresholds; the
// readiness check of a test being enabled and the node check of every
// enabled test.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/index_scope.hpp"
#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "lh.h"
#include "sla_wan/sla_internal.hpp"
#include "zexconfig/routing_core.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_text.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::sla;

namespace {

// These values are both the defaults given to a new test and the marks by which the node check
// recognises a setting left alone. Changing one changes which tests have that setting checked.
constexpr uint32_t kUnsetKeyId = 0xFFFFFFFFu, kCtrlDstPort = 1800, kCtrlTimeout = 3000, kPacketSize = 90;
// Milliseconds added to the interval for each packet when the frequency check estimates how long a
// test runs.
constexpr uint32_t kPerPacketMs = 7;

// Numbering starts at 1, so the 0 that a new test holds is none of the four types.
constexpr zex::enums::Entry kTypes[] = {{1, "udp-jitter"}, {2, "icmp-jitter"}, {3, "icmp-echo"}, {4, "tcp-connect"}};
constexpr ZEXconfig_enum_table_t kTypesT = zex::enums::table(kTypes);
constexpr zex::enums::Enum kType{&kTypesT, "ZEXconfig_sla_test_test_type_parse", "%%%s-%s-%s: <%s> unknown ip type: '%s'",
                                 "%%%s-%s-%s: <%s> unknown ip type: '%d'", nullptr, 0, zex::enums::Unknown::store_and_pass};
constexpr zex::enums::Entry kAuths[] = {{1, "none"}, {2, "sha-256"}, {3, "hmac-sha-256"}};
constexpr ZEXconfig_enum_table_t kAuthsT = zex::enums::table(kAuths);
constexpr zex::enums::Enum kAuth{&kAuthsT, "ZEXconfig_sla_test_auth_mode_parse", "%%%s-%s-%s: <%s> unknown algorithm: '%s'",
                                 "%%%s-%s-%s: <%s> unknown algorithm: '%d'", nullptr, 0, zex::enums::Unknown::store_and_fail,
                                 true};

// The interval, timeout, packet count and frequency have no check in this table. Whether they fit
// together is decided when the test is enabled, so they can be set in any order. The test number
// is not listed either; it serves as the test's name and is handled by the name and byte-order
// callbacks.
constexpr zex::AttrDecl kTestAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Test, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Test, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_sla_test_vrf_instance),
    zex::enumeration(ZEX_FIELD(Test, test_type), "test-type", ZEXconfig_sla_test_test_type_stringize,
                     ZEXconfig_sla_test_test_type_parse)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(Test, auth_algorithm), "auth_algorithm", ZEXconfig_sla_test_auth_mode_stringize,
                     ZEXconfig_sla_test_auth_mode_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_sla_test_auth_mode),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Test, password), "password").with_check(ZEXconfig_check_sla_test_password),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Test, src_port), "src-port").dflt(0).with_check(ZEXconfig_check_sla_test_src_port),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Test, dst_port), "dst-port"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Test, control_phase_src_port), "control-phase-src-port")
        .dflt(0)
        .with_check(ZEXconfig_check_sla_test_ctrl_ph_src_port),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, control_phase_dst_port), "control-phase-dst-port")
        .with_check(ZEXconfig_check_sla_test_ctrl_ph_dst_port),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Test, control_phase_retry), "control-phase-retry")
        .with_check(ZEXconfig_check_sla_test_ctrl_ph_retry),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Test, disallow_fragmentation), "disallow-fragmentation")
        .with_check(ZEXconfig_check_sla_test_disallow_fragmentation),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Test, enable), "enable").with_check(ZEXconfig_check_sla_test_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, number_of_packets), "number-of-packets"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, interval), "interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, frequency), "frequency"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, packet_size), "packet-size").with_check(ZEXconfig_check_sla_test_packet_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, cos), "cos"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Test, timeout), "timeout"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Test, control_phase_timeout), "control-phase-timeout")
        .with_check(ZEXconfig_check_sla_test_ctrl_ph_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, tos), "tos"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, ttl), "ttl"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, key_id), "key-id").dflt(kUnsetKeyId).with_check(ZEXconfig_check_sla_test_key_id),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Test, dst_address), "dst-address"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Test, ip_source), "ip-source").with_check(ZEXconfig_check_sla_test_ip_source),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Test, num_rep_hist), "num-rep-hist"),
};
constexpr zex::ChildDecl kTestChildren[] = {
    zex::child(ZEX_FIELD(Test, schedule), "schedule", ZEXconfig_sla_test_schedule_reflection_init),
    zex::child(ZEX_FIELD(Test, threshold), "threshold", ZEXconfig_sla_test_threshold_reflection_init),
};
constexpr zex::NodeDecl test_decl() {
    zex::NodeDecl d = zex::map("sla_test_ref_init", kTestAttrs, kTestChildren);
    // The number is not in the attribute table, so its byte order needs this callback of its own.
    d.cb.byte_order = ZEXconfig_sla_test_byte_order;
    return d;
}

// The test number that begins a key, read as atoi reads it; false for a key
// that no number begins (read as 0, an empty or a worded key would make test
// 0 of it) or a number outside int.
bool key_number(const char *name, int &number) {
    int first = 0;
    // Two readings with different jobs: the scan establishes that the key begins with a number at
    // all, and leading_int then gives the value and refuses one outside int. The number read by
    // the scan itself is not used.
    return zex::core::KeyScan(name).num(first).count() == 1 && zex::core::leading_int(name, number);
}

// Adapts the search, which takes no error record, to the callback's signature; alloc_cb below does
// the same.
int search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_sla_tests_search(l, n, r); }
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_sla_tests_alloc(l, n, r); }
// The elements of this list are found by name, and the name of a test is its number in decimal.
// Search, creation and the private callback all turn that text back into a number.
constexpr zex::NodeDecl kTestsDecl = zex::list(
    "sla_tests_ref_init", ZEXobject_kind_list, ZEXCONFIG_SLA_TESTS_CNT,
    zex::ElementDecl{sizeof(Test), ZEXconfig_sla_test_reflection_init, ZEXconfig_sla_test_name_get, ZEXconfig_sla_test_name_set,
                     nullptr},
    zex::Callbacks{.names_get = ZEXconfig_sla_tests_names_get, .search = search_cb, .create = ZEXconfig_sla_tests_create,
                   .alloc = alloc_cb, .private_ = ZEXconfig_sla_tests_private});

const Sla *sla_of(const void *root) { return &root_of(root)->sla; }

// A refusal of a setting that the test's type does not support.
int unsupported(ZEXobject_error_description *err, const char *what, const Test *t) {
    zex::err::write(err, "check '%s': this command is not supported with %s test type", what, type_word(t));
    return -1;
}

// The control-phase checks that refuse only by test type: width 4, and a
// value refused on a type without control phase.
int control_phase_only(const char *fn, int line, void *root, void *o, const void *value, uint32_t size,
                       ZEXobject_error_description *err, const char *what) {
    // fn and line come from the calling check, so that a message about bad arguments points to
    // that check and not to this shared helper.
    const int rc = args_sized(fn, line, root, o, value, size, 4, err);
    if (rc != 1) return rc;
    const auto *t = static_cast<const Test *>(o);
    return no_control_phase(t) ? unsupported(err, what, t) : 0;
}

// The key-string, key-id and algorithm checks refuse only width 0.
int args_any_width(const char *fn, int line, void *root, void *o, const void *value, uint32_t size,
                   ZEXobject_error_description *err) {
    return args(fn, line, root, o, value, size, err);
}

// Unset is the all-ones value, so a key id of 0 counts as set.
bool key_id_set(const Test *t) { return t->key_id != kUnsetKeyId; }

// While a scope is open, the slot before which every test is in use, kept
// by the creates (each takes the first free slot from there) and forgotten
// whenever a test is set up again, as a removal or an undone create does: a
// load of thousands of tests then does not read every test at each create.
const char kFreeFrom = 0;
// The index kept for this purpose holds a single entry under this key. It is told apart from the
// by-number index on the same list by the address of kFreeFrom, whose value does not matter.
constexpr uint64_t kFreeFromKey = 0;

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(sla_tests, kTestsDecl)
ZEX_REFLECTION_INIT(sla_test, test_decl())

int ZEXconfig_sla_test_test_type_parse(const char *text, uint32_t *value) { return zex::enums::parse(kType, text, value); }
const char *ZEXconfig_sla_test_test_type_stringize(uint32_t value) { return zex::enums::stringize(kType, __func__, value); }
int ZEXconfig_sla_test_auth_mode_parse(const char *text, uint32_t *value) { return zex::enums::parse(kAuth, text, value); }
const char *ZEXconfig_sla_test_auth_mode_stringize(uint32_t value) { return zex::enums::stringize(kAuth, __func__, value); }

void ZEXconfig_init_sla_tests(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sla_tests, ZEXconfig_sla_tests_reflection_init, __func__, __LINE__)) return;
    // The list is passed as the parent of each test. The port checks depend on that link to reach
    // the other tests.
    for (Test &t : static_cast<Tests *>(o)->element) ZEXconfig_init_sla_test(&t, o);
}

void ZEXconfig_init_sla_test(void *o, void *parent) {
    zex::boundary_void(__func__, [&] {
        if (!zex::init_header(o, parent, ZEXconfig_type__sla_test, ZEXconfig_sla_test_reflection_init, "ZEXconfig_init_sla_test", __LINE__)) return;
        // Setting up a slot makes it free again, possibly below the recorded mark, so the mark is
        // wiped. If it stood at 500 and slot 20 were freed, creates would otherwise start at 500
        // and pass over slot 20 while the scope lasts.
        if (parent && zex::core::index_scope_open())
            if (zex::core::SlotIndex *free_from = zex::core::slot_index(parent, &kFreeFrom))
                free_from->learn(kFreeFromKey, zex::core::SlotIndex::kNone);
        auto *t = static_cast<Test *>(o);
        // A slot that has been set up is free. Walks over the list test this flag before they look
        // at the other fields.
        ZEXobject_set_in_use(&t->hdr, 0);
        // No number has been given yet; the private callback or the name setter assigns one.
        t->number = -1;
        memset(t->description, 0, sizeof t->description);
        memset(t->vrf_instance, 0, sizeof t->vrf_instance);
        t->test_type = 0;
        t->auth_algorithm = ZEXconfig_sla_auth_none;
        ZEXconfig_init_password(&t->password);
        network_ip_port_t empty_port;
        network_ip_port_init(&empty_port);
        t->src_port = t->dst_port = t->control_phase_src_port = empty_port;
        t->control_phase_dst_port = kCtrlDstPort;
        t->control_phase_retry = 1;
        t->disallow_fragmentation = t->enable = 0;
        t->number_of_packets = 100;
        t->interval = 20;
        // The frequency is in seconds, while the interval and the timeouts are in milliseconds.
        // The defaults agree for every type: a udp-jitter test takes (20 + 7) * 100 + 3000 + 3000
        // = 8700 ms, which is less than 10 seconds.
        t->frequency = 10;
        t->packet_size = kPacketSize;
        t->cos = 0;
        t->timeout = 3000;
        t->control_phase_timeout = kCtrlTimeout;
        t->tos = 0;
        t->ttl = 64;
        t->key_id = kUnsetKeyId;
        network_ip_address_init(&t->dst_address);
        ZEXconfig_init_ip_source(&t->ip_source);
        // The test is given as the parent of both children. A criterion finds its test through the
        // threshold's parent link, so its checks fail if that link is wrong.
        ZEXconfig_init_sla_test_schedule(&t->schedule, t);
        ZEXconfig_init_sla_test_threshold(&t->threshold, t);
        t->num_rep_hist = 10;
    });
}

const char *ZEXconfig_sla_test_name_get(const void *o) {
    // Room for the longest int, "-2147483648" with 11 characters, and the closing zero. The buffer
    // is shared by all calls, so a name is good only until the next call and has to be copied if
    // it is needed longer.
    static char buf[12];
    if (!o) return nullptr;
    // The name of every test is asked at each load: its digits without printf.
    *std::to_chars(buf, buf + sizeof buf - 1, static_cast<int>(static_cast<const Test *>(o)->number)).ptr = 0;
    return buf;
}

int ZEXconfig_sla_test_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int number = 0;
    // A key that does not begin with a number, or one whose number is too large for int, leaves
    // the old number in place.
    if (!key_number(name, number)) {
        ZEX_LOG_ERR("<%s> test number out of range: '%s'", __func__, name);
        return -1;
    }
    static_cast<Test *>(o)->number = number;
    return 0;
}

int ZEXconfig_sla_test_byte_order(void *o, int order) {
    // Nothing is swapped for big-endian order or for a null test.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<Test *>(o)->number);
    return 0;
}

int ZEXconfig_sla_tests_alloc(void *list, const char *, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    // Only looks for a slot and does not mark it as used. The name plays no part in the choice.
    return zex::og::first_free(static_cast<const Tests *>(list));
}

int ZEXconfig_sla_tests_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Without an index there is no mark to read, and the search for a free slot starts at 0
        // each time.
        zex::core::SlotIndex *free_from = list ? zex::core::slot_index(list, &kFreeFrom) : nullptr;
        const uint32_t from = free_from ? free_from->slot_of(kFreeFromKey) : zex::core::SlotIndex::kNone;
        const int idx = zex::og::take_inline<Tests>(list, name, root, err, "Maximum number of SLA tests: %d, delete some first",
                                                    "ZEXconfig_sla_tests_create", __LINE__, from == zex::core::SlotIndex::kNone ? 0 : static_cast<int>(from));
        // The slot taken was the first free one from the mark on, so every slot up to and
        // including it is now in use and the mark moves just past it. With slots 0 to 2 taken, the
        // new test gets 3 and the mark becomes 4. A failed create leaves the mark alone.
        if (free_from && idx >= 0) free_from->learn(kFreeFromKey, static_cast<uint32_t>(idx) + 1);
        return idx;
    });
}

namespace {

// While a scope is open, the tests are found by number through an index of
// the list, made by one pass and kept by the private callback, which gives
// every new test its number (a load makes tests through it alone): a load
// of thousands of tests then reads one slot per search instead of the whole
// list. A slot it gives is checked against the list, and the walk answers
// where it does not hold.
const char kByNumber = 0;

// The cast goes through uint32_t so that a negative number is not sign-extended to 64 bits: -1
// becomes 4294967295. Both storing and searching use this key, so they always agree.
uint64_t number_key(int32_t number) { return static_cast<uint32_t>(number); }

zex::core::SlotIndex *number_index(const Tests *l) {
    bool fresh = false;
    zex::core::SlotIndex *index = zex::core::slot_index(l, &kByNumber, &fresh);
    // Filled once, when the index has just been made. Later calls in the same scope get the
    // existing index and rely on the private callback to add new tests. Null means that no index
    // is available and callers have to manage without one.
    if (index && fresh) {
        index->reserve(ZEXCONFIG_SLA_TESTS_CNT);
        for (int i = 0; i < ZEXCONFIG_SLA_TESTS_CNT; ++i)
            if (ZEXobject_in_use(&l->element[i])) index->add(number_key(l->element[i].number), static_cast<uint32_t>(i));
    }
    return index;
}

}  // namespace

int ZEXconfig_sla_tests_private(void *list, const char *name, uint32_t idx, void *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_sla_tests_private", __LINE__, {{list, "o"}, {name, "name"}})) return -1;
        // The slot number comes from the caller and is used directly as an array index below, so
        // it is bounded first.
        if (idx >= ZEXCONFIG_SLA_TESTS_CNT)
            return ZEXlog_out_of_range("ZEXconfig_sla_tests_private", __LINE__, "idx", 0, idx, ZEXCONFIG_SLA_TESTS_CNT - 1), -1;
        int number = 0;
        if (!zex::core::leading_int(name, number)) {
            ZEX_LOG_ERR("<%s> test number out of range: '%s'", "ZEXconfig_sla_tests_private", name);
            return -1;
        }
        Test &t = static_cast<Tests *>(list)->element[idx];
        // The threshold node keeps a copy of the test's number, and both are written together here
        // so that they agree from the start.
        t.number = t.threshold.test_number = number;
        // A new test: no other test in use holds its number.
        if (zex::core::SlotIndex *index = number_index(static_cast<Tests *>(list))) index->learn(number_key(t.number), idx);
        return 0;
    });
}

int ZEXconfig_sla_tests_search(void *list, const char *name, void *root) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}})) return -1;
    int number = 0;
    // A key without a usable number cannot name a test, so it is reported as not found instead of
    // being looked up as 0.
    return key_number(name, number) ? ZEXconfig_sla_tests_search_test_by_number(list, number, root) : -1;
}

int ZEXconfig_sla_tests_search_test_by_number(const void *list, int32_t number, const void *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_sla_tests_search_test_by_number", __LINE__, {{root, "root"}, {list, "o"}})) return -1;
        const auto *l = static_cast<const Tests *>(list);
        const auto has = [number](const Test &t) { return t.number == number; };
        if (const zex::core::SlotIndex *index = number_index(l)) {
            const uint32_t slot = index->slot_of(number_key(number));
            // A number missing from the index is taken as absent without walking the list. This
            // holds only as long as every test that gets its number within the scope is entered in
            // the index.
            if (slot == zex::core::SlotIndex::kNone) return -1;
            // The slot may have been freed or renumbered since it was entered, so it must be in
            // range, in use and still carry the number. If not, control falls through to the full
            // walk.
            if (slot < ZEXCONFIG_SLA_TESTS_CNT && ZEXobject_in_use(&l->element[slot]) && has(l->element[slot]))
                return static_cast<int>(slot);
        }
        return zex::og::find(l, has);
    });
}

// Reads the list in place: the walk changes nothing and the library calls no
// callback while it runs, so the copy that a process taking its names
// between edits would need buys nothing here.
int ZEXconfig_sla_tests_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "o"}, {buffer, "buff_str"}, {size, "buff_size"}, {length, "buff_curr_size"}}))
        return -1;
    // The filter "schedule" narrows the names to tests whose own schedule is enabled. The common
    // schedule for all tests is not considered, and any other filter text has no effect.
    const bool scheduled = filter && strcmp(filter, "schedule") == 0;
    for (const Test &t : static_cast<const Tests *>(list)->element) {
        if (!ZEXobject_in_use(&t) || (scheduled && !t.schedule.enable)) continue;
        char num[12];
        if (snprintf(num, sizeof num, "%d", t.number) < 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_snprintf failed", scheduled ? "show_sla_schedule" : __func__);
            return -1;
        }
        // A failure ends the walk, and names added before it stay in the buffer.
        if (ZEXconfig_buffer_add(buffer, size, length, num) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_sla_test_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Resetting a test runs its init function, which clears the in-use flag, so the default of a
    // test amounts to its removal and its slot can be taken again.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__sla_test, nullptr, ZEXconfig_init_sla_test, __func__, __LINE__);
}
int ZEXconfig_sla_tests_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_all<Tests>(o, root, err, ZEXconfig_type__sla_tests, ZEXconfig_sla_test_default, 2, false, __func__,
                                      __LINE__);
}

int ZEXconfig_check_sla_test_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // Without a value there is no name to look up, so taking the VRF away is accepted.
    if (!value) return 0;
    const auto *t = static_cast<const Test *>(o);
    const char *name = static_cast<const char *>(value);
    (void)size;
    // The node check hands the stored name itself, which the shortcut for an
    // unchanged VRF would always pass: a loaded test naming no VRF of the
    // configuration would then never be refused.
    const bool stored = name == t->vrf_instance;
    // The default VRF needs no entry in the list. A name equal to the stored one is accepted
    // without a lookup only when it comes from outside the test; the stored name itself goes on to
    // the search.
    if (lh_netns_is_default(name) || (!stored && lh_netns_eq(name, t->vrf_instance))) return 0;
    if (ZEXconfig_vrfs_search(&root_of(root)->vrfs, name, root, nullptr) >= 0) return 0;
    zex::err::write(err, "check 'ip sla test %d': VRF instance '%s' not exist", t->number, name);
    return -1;
}

int ZEXconfig_check_sla_test_auth_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args_any_width(__func__, __LINE__, root, o, value, size, err);
    // Three outcomes matter here: -1 is an error, 1 means that a value is being set, and anything
    // else goes on to the rules for taking the algorithm away.
    if (rc == -1) return -1;
    const auto *t = static_cast<const Test *>(o);
    if (rc == 1) {
        // No authentication is accepted for every test type. This is needed because enabling a
        // test hands over its stored algorithm whatever the type, and a type without a control
        // phase would otherwise be refused for its default.
        if (u32(value) == ZEXconfig_sla_auth_none) return 0;
        return no_control_phase(t) ? unsupported(err, "control-phase authentication algorithm", t) : 0;
    }
    // Key-id and key-string both depend on the algorithm, so they have to be removed before it,
    // the reverse of the order in which they are set.
    if (key_id_set(t))
        return refuse(err, "check 'control phase authentication algorithm': you should unset 'control phase authentication "
                           "key-id' first");
    if (password_set(t->password))
        return refuse(err, "check 'control phase authentication algorithm': you should unset 'control phase authentication "
                           "key-string' first");
    return 0;
}

int ZEXconfig_check_sla_test_password(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args_any_width(__func__, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    const auto *t = static_cast<const Test *>(o);
    // Key-id and key-string exclude each other; whichever is set first has to be removed before
    // the other is accepted. The key-id check holds the same rule from its side.
    if (key_id_set(t))
        return refuse(err, "check 'control phase authentication key-string': you should unset 'control phase authentication "
                           "key-id' first");
    if (t->auth_algorithm == ZEXconfig_sla_auth_none)
        return refuse(err, "check 'control phase authentication key-string': you should set 'control phase authentication "
                           "algorithm' first");
    return 0;
}

int ZEXconfig_check_sla_test_key_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args_any_width(__func__, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    const auto *t = static_cast<const Test *>(o);
    if (no_control_phase(t)) return unsupported(err, "control-phase authentication key-id", t);
    if (password_set(t->password))
        return refuse(err, "check 'control phase authentication key-id': you should unset 'control phase authentication "
                           "key-string' first");
    // The key id is a reference into a key chain, followed in steps: the chain's name from the
    // common SLA settings, the chain in the routing configuration, then the key inside it. A break
    // at any step refuses the id.
    const Sla *sla = sla_of(root);
    if (!sla->key_chain[0])
        return refuse(err, "check 'control phase authentication key-id': you should set 'ip sla key-chain' first");
    char chain[ZEXCONFIG_SLA_KEY_CHAIN_SIZE];
    zex::og::copy_cut(chain, sla->key_chain);
    const auto &chains = root_of(root)->routing.key_chains;
    const int c = ZEXconfig_routing_key_chains_search(&chains, chain, root);
    if (c < 0) return zex::core::log_err(__func__, "sla key chain not found");
    char key[24];
    // Keys are listed under a name and not a plain number, so id 5 is looked up as "key 5".
    snprintf(key, sizeof key, "key %d", static_cast<int>(u32(value)));
    if (ZEXconfig_routing_md5_keys_search(&chains.element[c].md5_keys, key, root) < 0) {
        zex::err::write(err, "check 'key-id': specified key number '%s' is not in key chain", key);
        return -1;
    }
    // The algorithm comes last, so a user with several things missing is told about the chain or
    // the key first.
    if (t->auth_algorithm == ZEXconfig_sla_auth_none)
        return refuse(err, "check 'control phase authentication key-string': you should set 'control phase authentication "
                           "algorithm' first");
    return 0;
}

int ZEXconfig_check_sla_test_ctrl_ph_dst_port(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return control_phase_only(__func__, __LINE__, root, o, value, size, err, "control-phase destination-port");
}
int ZEXconfig_check_sla_test_ctrl_ph_retry(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return control_phase_only(__func__, __LINE__, root, o, value, size, err, "control-phase retry");
}
int ZEXconfig_check_sla_test_ctrl_ph_timeout(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return control_phase_only(__func__, __LINE__, root, o, value, size, err, "control-phase timeout");
}

int ZEXconfig_check_sla_test_disallow_fragmentation(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    const int rc = args_sized(__func__, __LINE__, root, o, value, size, 1, err);
    if (rc != 1) return rc;
    const auto *t = static_cast<const Test *>(o);
    return t->test_type == ZEXconfig_sla_test_tcp_connect ? unsupported(err, "disallow-fragmentation", t) : 0;
}

int ZEXconfig_check_sla_test_frequency(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args_sized(__func__, __LINE__, root, o, value, size, 4, err);
    if (rc != 1) return rc;
    const auto *t = static_cast<const Test *>(o);
    // Estimated sending time in milliseconds. Every packet counts with its interval plus the fixed
    // allowance, so the default 100 packets at 20 ms give 2700 ms.
    const uint32_t packets = (t->interval + kPerPacketMs) * t->number_of_packets;
    uint32_t ms = 0;
    switch (t->test_type) {
        // Only this type adds the control-phase timeout. The jitter and echo tests over ICMP add
        // just the answer timeout, and a connect test consists of its timeout alone, whatever its
        // packet settings.
        case ZEXconfig_sla_test_udp_jitter: ms = packets + t->control_phase_timeout + t->timeout; break;
        case ZEXconfig_sla_test_icmp_jitter:
        case ZEXconfig_sla_test_icmp_echo: ms = packets + t->timeout; break;
        case ZEXconfig_sla_test_tcp_connect: ms = t->timeout; break;
        // A test whose type is not chosen yet has no known duration, so any frequency is accepted.
        default: return 0;
    }
    const int32_t s = static_cast<int32_t>(ms / 1000u);
    // Rounding down together with the strict comparison means that the run must end before the
    // next one is due. A run of 8700 ms gives 8, so a frequency of 9 seconds passes and 8 is
    // refused.
    if (s < static_cast<int32_t>(u32(value))) return 0;
    zex::err::write(err, "check 'sla test %d': the frequency must be greater then %d to prevent collision between tests", t->number,
                    s);
    return -1;
}

int ZEXconfig_check_sla_test_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args_sized(__func__, __LINE__, root, o, value, size, 1, err);
    if (rc != 1) return rc;
    // Switching a test off is accepted whatever state the rest of it is in.
    if (!*static_cast<const uint8_t *>(value)) return 0;
    auto *t = static_cast<Test *>(o);
    if (!network_ip_address_is_valid(&t->dst_address))
        return zex::err::write(err, "check 'sla test %d': you should set 'dst-address'", t->number), -1;
    // Of the four types only udp-jitter is required to have a destination port here.
    if (t->test_type == ZEXconfig_sla_test_udp_jitter && !network_ip_port_is_valid(t->dst_port))
        return zex::err::write(err, "check 'sla test %d': you should set 'dst-port'", t->number), -1;
    // A test without a source sends from the address its route gives: there
    // is no source to check then.
    if (!ZEXconfig_ip_source_is_default(&t->ip_source) &&
        ZEXconfig_check_sla_test_ip_source(root, t, &t->ip_source, sizeof t->ip_source, err) != 0)
        return -1;
    // The settings were accepted one at a time, possibly when others had different values, so they
    // are put through their checks again as a whole. The stored algorithm is passed as a value
    // being set, which tests it against the current test type.
    if (ZEXconfig_check_sla_test_auth_mode(root, t, &t->auth_algorithm, 4, err) != 0) return -1;
    const bool key_string = ZEXconfig_password_is_valid(&t->password) != 0;
    if (key_string && ZEXconfig_check_sla_test_password(root, t, &t->password, sizeof t->password, err) != 0) return -1;
    // An unset key id is skipped, because the check would look it up in the key chain like a real
    // one.
    if (key_id_set(t) && ZEXconfig_check_sla_test_key_id(root, t, &t->key_id, 4, err) != 0) return -1;
    // An algorithm is of no use without a key, so one of the two kinds has to be present. The
    // checks above already make sure that both are not set together.
    if (t->auth_algorithm != ZEXconfig_sla_auth_none && !key_id_set(t) && !password_set(t->password)) {
        zex::err::write(err, "check 'sla test %d': you must set the 'control-phase authentication key-string' or 'control-phase "
                             "authentication key-chain' when the 'control-phase authentication algorithm' is set",
                        t->number);
        return -1;
    }
    // The frequency attribute has no check of its own, so this call is what compares it with the
    // final interval, packet count and timeouts.
    if (ZEXconfig_check_sla_test_frequency(root, t, &t->frequency, 4, err) != 0) return -1;
    // Called only when the flag is on, because the check refuses a connect test without looking at
    // the flag's value.
    if (t->disallow_fragmentation &&
        ZEXconfig_check_sla_test_disallow_fragmentation(root, t, &t->disallow_fragmentation, 1, err) != 0)
        return -1;
    return 0;
}

int ZEXconfig_check_sla_tests(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "o"}, {err, "err"}})) return -1;
    // Tests that are free or not enabled are passed over, so a half-finished test can stay in the
    // configuration as long as it is switched off. The walk stops at the first refusal.
    for (Test &t : static_cast<Tests *>(list)->element)
        if (ZEXobject_in_use(&t) && t.enable && ZEXconfig_check_sla_test(cfgs, &t, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_sla_test(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    auto *t = static_cast<Test *>(o);
    // Passing the stored flag runs the whole readiness check for an enabled test and passes at
    // once for a disabled one.
    if (ZEXconfig_check_sla_test_enable(root, t, &t->enable, 1, err) != 0) return -1;
    if (!ZEXconfig_ip_source_is_default(&t->ip_source) &&
        ZEXconfig_check_sla_test_ip_source(root, t, &t->ip_source, sizeof t->ip_source, err) != 0)
        return -1;
    // An unset port is skipped because the check itself refuses any value that is not a valid
    // port. The same holds for the control-phase source port below.
    if (network_ip_port_is_valid(t->src_port) && ZEXconfig_check_sla_test_src_port(root, t, &t->src_port, 4, err) != 0) return -1;
    if (network_ip_port_is_valid(t->control_phase_src_port) &&
        ZEXconfig_check_sla_test_ctrl_ph_src_port(root, t, &t->control_phase_src_port, 4, err) != 0)
        return -1;
    // A default is not checked, since every test carries one, even a type without a control phase,
    // for which this check refuses any value. The next condition treats the control-phase timeout
    // in the same way.
    if (t->control_phase_dst_port != kCtrlDstPort &&
        ZEXconfig_check_sla_test_ctrl_ph_dst_port(root, t, &t->control_phase_dst_port, 4, err) != 0)
        return -1;
    if (t->control_phase_timeout != kCtrlTimeout &&
        ZEXconfig_check_sla_test_ctrl_ph_timeout(root, t, &t->control_phase_timeout, 4, err) != 0)
        return -1;
    if (key_id_set(t) && ZEXconfig_check_sla_test_key_id(root, t, &t->key_id, 4, err) != 0) return -1;
    if (ZEXconfig_password_is_valid(&t->password) &&
        ZEXconfig_check_sla_test_password(root, t, &t->password, sizeof t->password, err) != 0)
        return -1;
    // Skipped for the default size, because a connect test holds one too and would be refused for
    // any size. An udp-jitter test at the default of 90 meets the IPv6 minimum exactly.
    if (t->packet_size != kPacketSize && ZEXconfig_check_sla_test_packet_size(root, t, &t->packet_size, 4, err) != 0) return -1;
    // An empty name means that the test names no VRF. A name that is present is passed by its
    // stored address, by which the check recognises it and looks it up in full.
    if (t->vrf_instance[0] &&
        ZEXconfig_check_sla_test_vrf_instance(root, t, t->vrf_instance, sizeof t->vrf_instance, err) != 0)
        return -1;
    if (ZEXconfig_check_sla_test_threshold(cfgs, &t->threshold, err) != 0) return -1;
    // Something has to start the test: its own schedule or the common one for all tests. This is
    // asked after the other checks, so faults in the settings are reported first.
    if (!t->schedule.enable && !sla_of(root)->schedule.enable) {
        zex::err::write(err, "check 'sla test %d': set 'ip sla schedule %d' or 'ip sla schedule all' for start test", t->number,
                        t->number);
        return -1;
    }
    return 0;
}

}  // extern "C"
