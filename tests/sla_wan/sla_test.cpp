// IP SLA: the root, responders, tests, schedules, thresholds and the
// sending-side checks, loaded from configuration text and checked as a
// command line sets them or as validation runs them.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_core.h"
#include "zexconfig_password.h"

namespace {

using zex::test::cat;
using zex::test::captured;

// Key chain "k" with a key 3 that has a key string, "empty" with a key
// without one, and the VRFs blue and red.
constexpr const char *kBase =
    R"("vrfs":{"blue":{},"red":{}},"routing":{"key-chains":{"k":{"md5-keys":{"key 3":{}}},"empty":{"md5-keys":{"key 1":{}}}}})";

// Each test starts from a candidate that holds the two VRFs and both key chains but no SLA
// settings. Checks are reached in three ways: set() applies the rules of one attribute, validate()
// those of the area, and a direct write to a record bypasses the former so that the latter can be
// tried on its own.
class SlaTest : public zex::test::SlaWanTest {
protected:
    void SetUp() override {
        SlaWanTest::SetUp();
        must_load(cat("{", kBase, "}"));
        auto &chains = candidate()->routing.key_chains;
        const int c = ZEXconfig_routing_key_chains_search(&chains, "k", candidate());
        ASSERT_GE(c, 0);
        const int k = ZEXconfig_routing_md5_keys_search(&chains.element[c].md5_keys, "key 3", candidate());
        ASSERT_GE(k, 0);
        // The loaded text gives key 3 no key string; it is stored here. Without it chain "k" would
        // be refused like "empty", with "no configured keys", and the authentication tests could
        // not get past that rule.
        ASSERT_EQ(ZEXconfig_password_parse("secret", 0, &chains.element[c].md5_keys.element[k].key_string), 0);
    }
    // A test loaded with the members given.
    ZEXconfig_sla_test_t *add_test(int number, const std::string &members = "") {
        // add_test(2, "\"cos\":3") builds {"sla":{"tests":{"2":{"cos":3}}}}. The load adds to the
        // candidate, so earlier tests stay, and the pointer returned is null if the number is not
        // found afterwards.
        must_load(cat(R"({"sla":{"tests":{")", number, R"(":{)", members, "}}}}"));
        return test(number);
    }
};

TEST_F(SlaTest, InitialValuesAndLayout) {
    const ZEXconfig_sla_t &s = sla();
    EXPECT_EQ(s.hdr.type, static_cast<uint32_t>(ZEXconfig_type__sla));
    EXPECT_EQ(s.send_period, 60u);
    EXPECT_EQ(s.enable, 0);
    // The last of the 10000 slots is looked at, so the initial values must have reached the whole
    // array and not just the slots in use.
    const ZEXconfig_sla_test_t &t = s.tests.element[9999];
    // A free slot carries number -1 and lacks the active flag; the searches below rely on neither
    // being mistaken for a real test.
    EXPECT_EQ(t.number, -1);
    EXPECT_EQ(t.hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_EQ(t.auth_algorithm, 1u);
    EXPECT_EQ(t.control_phase_dst_port, 1800u);
    EXPECT_EQ(t.number_of_packets, 100u);
    EXPECT_EQ(t.packet_size, 90u);
    EXPECT_EQ(t.ttl, 64u);
    // All bits set means that no key is chosen, which leaves 0 free as a key number.
    EXPECT_EQ(t.key_id, 0xFFFFFFFFu);
    EXPECT_EQ(t.num_rep_hist, 10u);
    // Criteria are stored by type, with the type one above the index: element 8 has type 9.
    EXPECT_EQ(t.threshold.criteria[8].threshold_type, 9);
    // A limit of -1 means not set, so 0 remains a limit that can be configured.
    EXPECT_EQ(t.threshold.criteria[0].low_value, -1);
    EXPECT_EQ(t.threshold.criteria[0].high_checks_number, 1);
    EXPECT_EQ(s.responders.element[32].timeout, 3000u);
    EXPECT_EQ(s.responders.element[32].hdr.parent, &s.responders);
    // The counts of described members are fixed here: adding or removing an attribute or a child
    // object of a test must be matched by a change of these figures.
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ZEXconfig_sla_test_reflection_init()), 25u);
    EXPECT_EQ(ZEXobject_reflection_obj_cnt_get(ZEXconfig_sla_test_reflection_init()), 2u);
}

// A test's name is its number as "%d" prints it, a free slot's -1 too.
TEST_F(SlaTest, TestNamesAreTheirNumbers) {
    // A copy is renumbered, so the list in the candidate keeps its free slot as it was.
    ZEXconfig_sla_test_t t = sla().tests.element[0];
    // The smallest value is written as a subtraction because 2147483648 does not fit an int, and
    // the list needs elements of a single type.
    for (const int32_t n : {-1, 0, 7, 10000, 2147483647, -2147483647 - 1}) {
        t.number = n;
        // Twelve bytes are just enough for the longest name, "-2147483648", which has 11
        // characters and a terminator.
        char want[12];
        snprintf(want, sizeof want, "%d", n);
        EXPECT_STREQ(ZEXconfig_sla_test_name_get(&t), want);
    }
    EXPECT_EQ(ZEXconfig_sla_test_name_get(nullptr), nullptr);
}

TEST_F(SlaTest, EnumerationsParseAndPrint) {
    // The start value 9 is no result expected below, so a parser that stored nothing would show.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_sla_test_test_type_parse("tcp-connect", &v), 0);
    EXPECT_EQ(v, 4u);
    EXPECT_EQ(ZEXconfig_sla_test_test_type_parse("ping", &v), 0);  // unknown words store no type
    EXPECT_EQ(v, 0u);
    EXPECT_NE(captured().find("unknown ip type: 'ping'"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_sla_test_test_type_stringize(0), nullptr);
    // Unlike an unknown test type, which returns 0, an unknown authentication mode is an error.
    EXPECT_EQ(ZEXconfig_sla_test_auth_mode_parse("md5", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_STREQ(ZEXconfig_sla_test_auth_mode_stringize(3), "hmac-sha-256");
    // The capture is emptied first, since the unknown type above has already logged a line and
    // would be counted.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_sla_test_auth_mode_stringize(0), nullptr);
    EXPECT_EQ(ZEXlog_capture_count(), 0u);  // 0 is "not chosen", not an error
    EXPECT_STREQ(ZEXconfig_sla_test_threshold_criteria_threshold_type_stringize(8), "delay forward");
}

TEST_F(SlaTest, ResponderCreationRules) {
    ZEXconfig_sla_responders_t *l = &sla().responders;
    EXPECT_EQ(ZEXconfig_sla_responders_create(l, "green", candidate(), &err), -1);
    EXPECT_STREQ(text(), "check responder: VRF 'green' not exist");
    clear();
    // The global VRF is used for all 33 slots: creation accepts a key that is already present, so
    // a single name can fill the list.
    for (int i = 0; i < ZEXCONFIG_SLA_RESPONDERS_CNT; ++i) ASSERT_GE(ZEXconfig_sla_responders_create(l, "1", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_sla_responders_create(l, "blue", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of responders: 33, delete some first");
    clear();
    EXPECT_EQ(ZEXconfig_sla_responders_create(l, "green", candidate(), &err), -1);  // the VRF first
    EXPECT_STREQ(text(), "check responder: VRF 'green' not exist");
    EXPECT_EQ(ZEXconfig_sla_responders_default(l, candidate(), &err, 0), 0);
    // After the reset of the list the first slot is free again, so the allocation returns 0.
    EXPECT_EQ(ZEXconfig_sla_responders_alloc(l, "blue", candidate()), 0);
}

TEST_F(SlaTest, ResponderSearchComparesNamespaces) {
    must_load(R"({"sla":{"responders":{"1":{},"blue":{"timeout":500}}}})");
    // The empty name finds the responder loaded as "1", because both stand for the global VRF. Red
    // below is a VRF without a responder and gives -1, not the global entry.
    EXPECT_EQ(ZEXconfig_sla_responders_search(&sla().responders, "", candidate()), 0);
    EXPECT_EQ(ZEXconfig_sla_responders_search(&sla().responders, "blue", candidate()), 1);
    EXPECT_EQ(ZEXconfig_sla_responders_search(&sla().responders, "red", candidate()), -1);
    EXPECT_EQ(responder("blue")->timeout, 500u);
}

TEST_F(SlaTest, ResponderAuthenticationRules) {
    must_load(R"({"sla":{"responders":{"1":{},"blue":{}}}})");
    ZEXconfig_sla_responder_t *blue = responder("blue");
    ASSERT_NE(blue, nullptr);
    // A key string or chain needs an algorithm first.
    EXPECT_EQ(set(blue, "key-chain", "k"), -1);
    EXPECT_STREQ(text(), "check 'authentication key-string': set 'authentication algorithm' first");
    EXPECT_EQ(set(blue, "password", "secret"), -1);
    EXPECT_STREQ(text(), "check 'authentication key-string': set 'authentication algorithm' first");
    ASSERT_EQ(set(blue, "auth-algorithm", "sha-256"), 0) << text();
    // With an algorithm in place the chain itself is judged: first that it exists, then that it
    // has a usable key.
    EXPECT_EQ(set(blue, "key-chain", "missing"), -1);
    EXPECT_STREQ(text(), "check 'key chain': specified key chain 'missing' does not exist");
    EXPECT_EQ(set(blue, "key-chain", "empty"), -1);
    EXPECT_STREQ(text(), "check 'key chain': no configured keys for key chain empty");
    ASSERT_EQ(set(blue, "key-chain", "k"), 0) << text();
    // Key chain and key string exclude each other. Whichever is set first must be unset before the
    // other is accepted, and the same refusal is tried in the other direction below.
    EXPECT_EQ(set(blue, "password", "secret"), -1);
    EXPECT_STREQ(text(), "check 'authentication key-string': unset 'authentication key-chain' first");
    // A null value unsets the attribute. The algorithm cannot go while a chain or key string
    // depends on it, so removal runs in the reverse order of setting: credential first, algorithm
    // last.
    EXPECT_EQ(set(blue, "auth-algorithm", nullptr), -1);
    EXPECT_STREQ(text(), "check 'control phase authentication algorithm': you should unset 'authentication key-chain' first");
    ASSERT_EQ(set(blue, "key-chain", nullptr), 0);
    ASSERT_EQ(set(blue, "password", "secret"), 0) << text();
    EXPECT_EQ(set(blue, "key-chain", "k"), -1);
    EXPECT_STREQ(text(), "check 'authentication key-chain': unset 'authentication key-string' first");
    EXPECT_EQ(set(blue, "auth-algorithm", nullptr), -1);
    EXPECT_STREQ(text(), "check 'control phase authentication algorithm': you should unset 'authentication key-string' first");
    // The area passes with both responders: blue has an algorithm with a key string, and the
    // global one has neither.
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(SlaTest, ResponderWithAnAlgorithmAndNothingToAuthenticateWith) {
    // The load accepts an algorithm alone, as it must, because a credential may only follow it.
    // That the pair is incomplete is found by the validation.
    must_load(R"({"sla":{"responders":{"1":{"auth-algorithm":"sha-256"}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'ip sla responder': you must set the 'authentication key-string' or 'authentication "
                         "key-chain' when the 'authentication algorithm' is set");
    // Value 1 is "none". The first responder is put back to it so that the next refusal can come
    // from blue alone, whose message also names its VRF.
    responder("1")->auth_algorithm = 1;
    must_load(R"({"sla":{"responders":{"blue":{"auth-algorithm":"hmac-sha-256"}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'ip sla responder vrf blue': you must set the 'authentication key-string' or "
                         "'authentication key-chain' when the 'authentication algorithm' is set");
    // With "none" a key chain set behind the checks' back is caught.
    responder("blue")->auth_algorithm = 1;
    EXPECT_EQ(validate(), 0) << text();
    strcpy(responder("blue")->key_chain, "k");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'authentication key-string': set 'authentication algorithm' first");
}

TEST_F(SlaTest, RootKeyChainRules) {
    EXPECT_EQ(set(&sla(), "key-chain", "empty"), -1);
    EXPECT_STREQ(text(), "check 'key chain': no configured keys for key chain empty");
    ASSERT_EQ(set(&sla(), "key-chain", "k"), 0) << text();
    // Test 2 uses no key, so it does not hold the chain; the refusal below has to pass over it and
    // name test 7.
    add_test(2, R"("test-type":"udp-jitter")");
    add_test(7, R"("test-type":"udp-jitter","auth_algorithm":"sha-256")");
    // The key number is accepted because chain "k" of the SLA root holds key 3 and the test has an
    // algorithm. From here on the root's chain is in use.
    ASSERT_EQ(set(test(7), "key-id", "3"), 0) << text();
    EXPECT_EQ(set(&sla(), "key-chain", nullptr), -1);
    EXPECT_STREQ(text(), "check ip sla test 7: unset control-phase authentication key-id first");
    // Once the last user has dropped its key the same removal of the chain succeeds.
    ASSERT_EQ(set(test(7), "key-id", nullptr), 0) << text();
    EXPECT_EQ(set(&sla(), "key-chain", nullptr), 0) << text();
}

TEST_F(SlaTest, TestListCapacityNamesAndSearch) {
    ZEXconfig_sla_tests_t *l = &sla().tests;
    // Setting the active flag by hand fills the list without 10000 creations. The slots still have
    // number -1, so the capacity rules evidently go by the flag.
    for (int i = 0; i < ZEXCONFIG_SLA_TESTS_CNT; ++i) l->element[i].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_sla_tests_create(l, "10001", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of SLA tests: 10000, delete some first");
    EXPECT_EQ(ZEXconfig_sla_tests_alloc(l, "1", candidate()), -1);
    // Index 10000 is one past the last slot, 9999, and is refused before anything is written
    // there.
    EXPECT_EQ(ZEXconfig_sla_tests_private(l, "5", 10000, candidate()), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE"), std::string::npos);
    // The slots flagged by hand must be gone before the load, or it would find no room for its
    // three tests.
    zex::test::reset_root(candidate());

    must_load(R"({"sla":{"tests":{"3":{},"5":{"schedule":{"now":true,"enable":true}},"9":{}}}})");
    // Each criteria block carries the number of its test, which has to follow the key under which
    // the test was loaded.
    EXPECT_EQ(test(5)->threshold.test_number, 5);
    // The names call allocates the buffer and the test frees it after the second use. The length
    // is taken from used, which is why the strings are built with it; each name is followed by a
    // blank.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_sla_tests_names_get(candidate(), l, nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "3 5 9 ");
    // Back to 0, so the second list starts at the front of the same buffer and does not follow the
    // first.
    used = 0;
    sla().schedule.enable = 1;  // the schedule of all tests does not count here
    // With a member name given, a test is listed if that member is switched on in it: of 3, 5 and
    // 9 just 5 has a schedule of its own.
    ASSERT_EQ(ZEXconfig_sla_tests_names_get(candidate(), l, "schedule", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "5 ");
    free(buf);
    // A freed slot keeps no number that a search could find.
    const int slot = ZEXconfig_sla_tests_search_test_by_number(l, 5, candidate());
    // Reset mode 2 gives the slot back, as the failed search below shows.
    ASSERT_EQ(ZEXconfig_sla_test_default(&l->element[slot], candidate(), &err, 2), 0);
    EXPECT_EQ(ZEXconfig_sla_tests_search_test_by_number(l, 5, candidate()), -1);
    EXPECT_EQ(ZEXconfig_sla_tests_search_test_by_number(l, 3, nullptr), -1);
    // Test 9 is still in slot 2: freeing slot 1 does not move the tests behind it.
    EXPECT_EQ(ZEXconfig_sla_tests_search(l, "9", candidate()), 2);
}

// While a load or a validation runs the tests are found through an index of
// their numbers: the answers of the walk, for tests loaded before the scope
// and during it, absent numbers, and a test freed in the scope.
TEST_F(SlaTest, SearchesInAScopeAnswerAsTheWalk) {
    auto *l = &candidate()->sla.tests;
    must_load(R"({"sla":{"tests":{"3":{},"40":{},"-7":{}}}})");
    // Writes "number:slot" for a fixed set of numbers, so one comparison covers hits and misses
    // alike. The set includes numbers loaded later, and -1, which free slots carry and which must
    // still not be found.
    const auto answers = [&] {
        std::string out;
        for (int32_t n : {3, 40, -7, 9, 12, 1000, 0, -1})
            out += std::to_string(n) + ":" + std::to_string(ZEXconfig_sla_tests_search_test_by_number(l, n, candidate())) + " ";
        return out;
    };
    const std::string before = answers();
    EXPECT_EQ(before, "3:0 40:1 -7:2 9:-1 12:-1 1000:-1 0:-1 -1:-1 ");
    // The scope lasts to the end of the test, so the searches, loads and resets below run with the
    // index in use.
    zex::core::IndexScope scope;
    EXPECT_EQ(answers(), before);
    // Test 40 exists and is filled again in slot 1, while 9 and 12 are new and take slots 3 and 4.
    // The index has to learn the two without being built again by the caller.
    must_load(R"({"sla":{"tests":{"9":{},"12":{},"40":{"frequency":20}}}})");
    const std::string loaded = answers();
    EXPECT_EQ(loaded, "3:0 40:1 -7:2 9:3 12:4 1000:-1 0:-1 -1:-1 ");
    // Removing test 40 empties slot 1. An index entry left behind would still answer 1 on the next
    // line.
    ASSERT_EQ(ZEXconfig_sla_test_default(&l->element[1], candidate(), &err, 2), 0);
    EXPECT_EQ(ZEXconfig_sla_tests_search_test_by_number(l, 40, candidate()), -1);
    // The new test 40 lands in the slot just freed, so the answers are the same as before the
    // removal.
    must_load(R"({"sla":{"tests":{"40":{}}}})");
    EXPECT_EQ(answers(), loaded);
    // New tests take the first free slots, as the walk finds them: after the
    // last one, then a slot a removal freed; a test whose fill failed keeps
    // its slot.
    must_load(R"({"sla":{"tests":{"50":{}}}})");
    // Slot 2 held test -7. With 50 already in slot 5, the next load must put 51 into slot 2 and 52
    // behind the last one, into 6.
    ASSERT_EQ(ZEXconfig_sla_test_default(&l->element[2], candidate(), &err, 2), 0);
    must_load(R"({"sla":{"tests":{"51":{},"52":{}}}})");
    // The unknown member makes the load fail after test 53 was created in slot 7. Since that slot
    // stays taken, 54 goes to 8.
    EXPECT_NE(load(R"({"sla":{"tests":{"53":{"no-such-member":1}}}})"), 0);
    must_load(R"({"sla":{"tests":{"54":{}}}})");
    for (const auto &[number, slot] : std::vector<std::pair<int32_t, int>>{{50, 5}, {51, 2}, {52, 6}, {53, 7}, {54, 8}})
        EXPECT_EQ(ZEXconfig_sla_tests_search_test_by_number(l, number, candidate()), slot) << number;
}

TEST_F(SlaTest, TestNumberSwapsOutsideTheRecordOrder) {
    // Four different bytes make a swap visible; a number such as 0 would look the same either way.
    ZEXconfig_sla_test_t *t = add_test(0x01020304);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ZEXconfig_sla_test_byte_order(t, ZEXOBJECT_BYTE_ORDER_BIG), 0);
    EXPECT_EQ(t->number, 0x01020304);
    // With the other order the bytes are reversed, 01 02 03 04 becoming 04 03 02 01. The
    // big-endian call above leaves the number alone.
    EXPECT_EQ(ZEXconfig_sla_test_byte_order(t, 1234), 0);
    EXPECT_EQ(t->number, 0x04030201);
}

TEST_F(SlaTest, SettingsRefusedByTestType) {
    // Each row pairs a test type with an attribute it does not support. The value is one that the
    // attribute accepts otherwise, so the refusal can only come from the type.
    struct Case {
        const char *type, *key, *value, *message;
    } cases[] = {
        {"tcp-connect", "packet-size", "100", "check ''sla test 1': packet-size is not supported with tcp-connect test type"},
        {"tcp-connect", "disallow-fragmentation", "false",
         "check 'disallow-fragmentation': this command is not supported with tcp-connect test type"},
        {"icmp-echo", "control-phase-retry", "2", "check 'control-phase retry': this command is not supported with icmp-echo test type"},
        {"icmp-echo", "control-phase-timeout", "200",
         "check 'control-phase timeout': this command is not supported with icmp-echo test type"},
        {"icmp-jitter", "control-phase-dst-port", "2000",
         "check 'control-phase destination-port': this command is not supported with icmp-jitter test type"},
        {"tcp-connect", "control-phase-src-port", "2000",
         "check 'control-phase source-port': this command is not supported with tcp-connect test type"},
        {"icmp-echo", "auth_algorithm", "sha-256",
         "check 'control-phase authentication algorithm': this command is not supported with icmp-echo test type"},
        {"icmp-jitter", "key-id", "3",
         "check 'control-phase authentication key-id': this command is not supported with icmp-jitter test type"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Every row uses test number 1, so the candidate is reset first; otherwise the settings of
        // the previous row would still be in the test.
        zex::test::reset_root(candidate());
        ZEXconfig_sla_test_t *t = add_test(1, cat(R"("test-type":")", c.type, "\""));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(set(t, c.key, c.value), -1);
        EXPECT_STREQ(text(), c.message);
        t->test_type = 0;  // no type lifts every refusal by type
        // key-id stays refused even without a type: the SLA root names no key chain here, and a
        // key number needs one.
        EXPECT_EQ(set(t, c.key, c.value), strcmp(c.key, "key-id") == 0 ? -1 : 0) << text();
    }
}

TEST_F(SlaTest, ControlPhaseAuthentication) {
    ZEXconfig_sla_test_t *t = add_test(4, R"("test-type":"udp-jitter")");
    // The rules are met one at a time from here, and each refusal names the next one that is open.
    // For a key number the order is SLA key chain, then the key in it, then the algorithm.
    EXPECT_EQ(set(t, "password", "x"), -1);
    EXPECT_STREQ(text(), "check 'control phase authentication key-string': you should set 'control phase authentication "
                         "algorithm' first");
    EXPECT_EQ(set(t, "key-id", "3"), -1);
    EXPECT_STREQ(text(), "check 'control phase authentication key-id': you should set 'ip sla key-chain' first");
    // Written straight into the record, the chain name does not pass the checks that set() would
    // apply to it.
    strcpy(sla().key_chain, "k");
    // The number 300 is looked up under the name "key 300". The missing algorithm is not reported
    // yet, because the key is looked for first.
    EXPECT_EQ(set(t, "key-id", "300"), -1);
    EXPECT_STREQ(text(), "check 'key-id': specified key number 'key 300' is not in key chain");
    EXPECT_EQ(set(t, "key-id", "3"), -1);
    EXPECT_STREQ(text(), "check 'control phase authentication key-string': you should set 'control phase authentication "
                         "algorithm' first");
    ASSERT_EQ(set(t, "auth_algorithm", "sha-256"), 0) << text();
    ASSERT_EQ(set(t, "key-id", "3"), 0) << text();
    // A key string and a key number exclude each other in a test, as key string and key chain do
    // in a responder.
    EXPECT_EQ(set(t, "password", "x"), -1);
    EXPECT_STREQ(text(), "check 'control phase authentication key-string': you should unset 'control phase authentication "
                         "key-id' first");
    EXPECT_EQ(set(t, "auth_algorithm", nullptr), -1);
    EXPECT_STREQ(text(), "check 'control phase authentication algorithm': you should unset 'control phase authentication "
                         "key-id' first");
    strcpy(sla().key_chain, "gone");
    EXPECT_EQ(set(t, "key-id", "3"), -1);
    EXPECT_STREQ(text(), "");  // a missing SLA key chain is only logged
    EXPECT_NE(captured().find("sla key chain not found"), std::string::npos);
}

TEST_F(SlaTest, EnablingNeedsWhatTheTestSends) {
    // The test is loaded switched off, since enabling is what asks for completeness. The refusals
    // below come in the order destination address, destination port, credential.
    ZEXconfig_sla_test_t *t = add_test(6, R"("test-type":"udp-jitter","auth_algorithm":"sha-256")");
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check 'sla test 6': you should set 'dst-address'");
    ASSERT_EQ(set(t, "dst-address", "198.51.100.9"), 0);
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check 'sla test 6': you should set 'dst-port'");
    ASSERT_EQ(set(t, "dst-port", "5000"), 0);
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check 'sla test 6': you must set the 'control-phase authentication key-string' or 'control-phase "
                         "authentication key-chain' when the 'control-phase authentication algorithm' is set");
    // The algorithm chosen at the load needs something to authenticate with; chain "k" with key 3
    // supplies it.
    strcpy(sla().key_chain, "k");
    ASSERT_EQ(set(t, "key-id", "3"), 0) << text();
    // (20 + 7) x 100 + 3000 + 3000 = 8700 ms: 8 s against 10.
    EXPECT_EQ(set(t, "enable", "true"), 0) << text();
    // (50 + 7) x 100 + 3000 + 3000 = 11700 ms. That is 11 s, no longer below the frequency of 10,
    // so a run could overlap the next one.
    t->interval = 50;  // 11700 ms
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check 'sla test 6': the frequency must be greater then 11 to prevent collision between tests");
    // Switching off is accepted although the interval is still too long: the requirements apply to
    // enabling alone.
    EXPECT_EQ(set(t, "enable", "false"), 0);
    // The type is changed directly while the interval stays at 50. That the test can be enabled
    // now shows that the packet times no longer count.
    t->test_type = 4;  // tcp-connect: only its timeout, and no control phase to authenticate
    t->key_id = 0xFFFFFFFFu;
    t->auth_algorithm = 1;
    EXPECT_EQ(set(t, "enable", "true"), 0) << text();
    t->test_type = 3;  // icmp-echo needs no destination port
    t->dst_port = 0xFFFFFFFFu;
    t->interval = 20;
    EXPECT_EQ(set(t, "enable", "true"), 0) << text();
}

TEST_F(SlaTest, AreaCheckOfEnabledTests) {
    // The load takes an enabled test that has no schedule. That gap is found when the area is
    // validated, because the schedule may arrive separately.
    ZEXconfig_sla_test_t *t = add_test(8, R"("test-type":"icmp-echo","dst-address":"198.51.100.1","enable":true)");
    add_test(9, R"("test-type":"icmp-echo","control-phase-timeout":10)");  // disabled: not validated
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'sla test 8': set 'ip sla schedule 8' or 'ip sla schedule all' for start test");
    // The schedule of the SLA root covers test 8, which needs none of its own then.
    sla().schedule.enable = 1;
    EXPECT_EQ(validate(), 0) << text();
    // Test 9 already has such a timeout and was passed over while disabled; the same setting in
    // the enabled test 8 is refused.
    t->control_phase_timeout = 200;
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'control-phase timeout': this command is not supported with icmp-echo test type");
    // At 3000 the timeout passes again, so the type rule looks for a value that was changed and
    // not for the mere presence of the member.
    t->control_phase_timeout = 3000;
    // A VRF that the file names but the configuration lacks.
    strcpy(t->vrf_instance, "green");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'ip sla test 8': VRF instance 'green' not exist");
    // "1" is accepted without an entry among the VRFs, where just blue and red exist, because it
    // means the global one.
    strcpy(t->vrf_instance, "1");
    EXPECT_EQ(validate(), 0) << text();
    strcpy(t->vrf_instance, "red");
    t->threshold.criteria[3].high_value = 5;  // jitter on icmp-echo
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'sla test 8': Unable to set 'thresholds jitter' with icmp-echo test type");
    // -1 makes the limit unset again; a value of 0 would still count as a threshold.
    t->threshold.criteria[3].high_value = -1;
    t->threshold.criteria[4].high_value = 5;  // forward jitter is allowed
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(SlaTest, ScheduleStartTimeAndSwitch) {
    ZEXconfig_sla_test_schedule_t *s = &sla().schedule;
    EXPECT_EQ(set(s, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check sla test schedule: you should set start time");
    EXPECT_EQ(set(s, "enable", "false"), -1);  // the value itself is not looked at
    // Days that no month holds; a load refuses them as text already, so
    // the check is given the broken-down time itself.
    struct Case {
        int year, mon, mday, result;
    } cases[] = {{124, 1, 30, -1}, {124, 1, 29, 0}, {123, 1, 29, -1}, {126, 3, 31, -1}, {126, 3, 30, 0}};
    for (const Case &c : cases) {
        // Years count from 1900 and months from 0: {124, 1, 30} is 30 February 2024 and refused,
        // {124, 1, 29} exists in that leap year, {123, 1, 29} does not, and {126, 3, 31} would be
        // 31 April 2026.
        ZEXconfig_datetime_t d{};
        d.tm_year = c.year;
        d.tm_mon = c.mon;
        d.tm_mday = c.mday;
        clear();
        EXPECT_EQ(ZEXconfig_check_sla_test_schedule_start_time(candidate(), s, &d, sizeof d, &err), c.result) << c.mday;
        EXPECT_STREQ(text(), c.result ? "check ip sla schedule: start-time date is invalid" : "");
    }
    ZEXconfig_datetime_t tm{};
    tm.tm_mon = 1;
    tm.tm_mday = 0;  // no date: passes whatever else it holds
    EXPECT_EQ(ZEXconfig_check_sla_test_schedule_start_time(candidate(), s, &tm, sizeof tm, &err), 0);
    // Year 0: the current year decides about 29 February.
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    const int y = local.tm_year + 1900;
    // The expected result is worked out from today's year, so the test holds in any year: 2024 is
    // a leap year, 2100 is not, 2000 was one.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    tm.tm_mday = 29;
    tm.tm_year = 0;
    EXPECT_EQ(ZEXconfig_check_sla_test_schedule_start_time(candidate(), s, &tm, sizeof tm, &err), leap ? 0 : -1);
    // A size of 4 does not match the structure, and the check refuses it before it reads the date.
    // The reason goes to the log.
    EXPECT_EQ(ZEXconfig_check_sla_test_schedule_start_time(candidate(), s, &tm, 4, &err), -1);
    EXPECT_NE(captured().find("IS_NE check failed"), std::string::npos);
    // With a valid start time stored, the switch that was refused at the beginning is accepted.
    ASSERT_EQ(set(s, "start-time", "2026-04-30 00:00:00"), 0);
    EXPECT_EQ(set(s, "enable", "true"), 0) << text();
    EXPECT_EQ(ZEXconfig_sla_test_schedule_default(s, candidate(), &err, 0), 0);
    EXPECT_EQ(s->enable, 0);
    // The reset clears the values but must keep the link to the SLA root, through which the checks
    // find their way up from the schedule.
    EXPECT_EQ(s->hdr.parent, &sla());
}

TEST_F(SlaTest, ThresholdCriteria) {
    ZEXconfig_sla_test_t *t = add_test(3, R"("test-type":"udp-jitter")");
    ZEXconfig_sla_test_threshold_criteria_t *losses = &t->threshold.criteria[0], *delay = &t->threshold.criteria[6];
    // Clears the error text before each run, so an empty text afterwards really means that this
    // run reported nothing.
    auto check = [&](ZEXconfig_sla_test_threshold_criteria_t *c) {
        clear();
        return ZEXconfig_check_sla_test_threshold_criteria(cfgs(), c, &err);
    };
    EXPECT_EQ(check(losses), 0);  // nothing set
    // The test sends 100 packets by default. A high limit may equal that number, so 100 passes and
    // 101 does not; the low limit further down must stay below it, so there 100 is already
    // refused.
    losses->high_value = 100;
    EXPECT_EQ(check(losses), 0) << text();
    losses->high_value = 101;
    EXPECT_EQ(check(losses), -1);
    EXPECT_STREQ(text(), "check 'ip sla test 3': 'thresholds losses high' must be less than or equal to the number of packets");
    // The high limit is unset again, so the next refusal concerns the low limit alone.
    losses->high_value = -1;
    losses->low_value = 100;
    EXPECT_EQ(check(losses), -1);
    EXPECT_STREQ(text(), "check 'ip sla test 3': 'thresholds losses low' must be less than the number of packets");

    // hc and lc are the from-last counts for high and low, ho and lo the matching "over" counts.
    // In these rows the least "over" accepted equals the difference of the two from-last counts:
    // hc 5 against lc 3 asks for ho 2, and lc 5 against hc 2 asks for lo 3. The row with hc 11
    // exceeds the default history of 10.
    struct Case {
        int32_t high, low, hc, ho, lc, lo;
        const char *message;
    } cases[] = {
        {50, 80, 1, 0, 1, 0, "check 'ip sla test 3': 'thresholds delay high' must be greater than or equal to 'thresholds delay low'"},
        {80, 50, 1, 0, 1, 0, ""},
        {80, -1, 11, 0, 1, 0,
         "check 'ip sla test 3': The number of last results (from-last) for 'thresholds delay high' can't exceed the value of "
         "the 'history' parameter."},
        {80, -1, 5, 5, 1, 0,
         "check 'ip sla test 3': The number of last results (from-last) must be greater than the maximum number of exceedances "
         "(over) for the 'thresholds delay high'"},
        {80, -1, 5, 0, 2, 1,
         "check 'ip sla test 3': The maximum number of exceedances (over) must be set for the 'thresholds delay high'"},
        {80, -1, 5, 1, 3, 2,
         "check 'ip sla test 3': The maximum number of exceedances (over) must be greater than or equal to 2 for the "
         "'thresholds delay high'"},
        {80, -1, 5, 2, 3, 2, ""},
        {80, -1, 2, 1, 5, 1,
         "check 'ip sla test 3': The maximum number of falls below (over) must be greater than or equal to 3 for the "
         "'thresholds delay low'"},
    };
    for (const Case &c : cases) {
        // All six values are written for every row, so nothing carries over from the row before.
        delay->high_value = c.high;
        delay->low_value = c.low;
        delay->high_checks_number = c.hc;
        delay->high_max_exceedance = c.ho;
        delay->low_checks_number = c.lc;
        delay->low_max_exceedance = c.lo;
        EXPECT_EQ(check(delay), c.message[0] ? -1 : 0) << c.message;
        EXPECT_STREQ(text(), c.message);
    }
    t->test_type = 4;  // tcp-connect: the delay alone
    // The limit is now set as an attribute, where the type of the surrounding test decides first:
    // losses are refused and the delay is accepted.
    EXPECT_EQ(set(losses, "high-value", "5"), -1);
    EXPECT_STREQ(text(), "check 'sla test 3': Unable to set 'thresholds losses' with tcp-connect test type");
    EXPECT_EQ(set(delay, "high-value", "5"), 0) << text();
    // A criterion outside a test is a programming error.
    ZEXconfig_sla_test_threshold_criteria_t alone;
    // The null parent leaves the criterion without a test above it, so the check cannot find the
    // type and packet count it needs. It logs this and returns -1.
    ZEXconfig_init_sla_test_threshold_criteria(&alone, nullptr);
    int32_t v = 5;
    EXPECT_EQ(ZEXconfig_check_sla_test_threshold_criteria_low_value(candidate(), &alone, &v, 4, &err), -1);
    EXPECT_NE(captured().find("Invalid path to expected type! Argument 0 has type [360]"), std::string::npos) << captured();
}

TEST_F(SlaTest, SourcePortsOfTestsOnOneSource) {
    must_load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}}}},
        "sla":{"tests":{
          "1":{"test-type":"udp-jitter","dst-address":"198.51.100.1","src-port":4000,"ip-source":{"type":1,"value":"192.0.2.1"}},
          "2":{"test-type":"udp-jitter","dst-address":"198.51.100.2","ip-source":{"type":1,"value":"192.0.2.1"}},
          "3":{"test-type":"icmp-jitter","dst-address":"198.51.100.3","src-port":4100,"control-phase-src-port":4200,
               "ip-source":{"type":1,"value":"192.0.2.1"}}}}})");
    // Test 2 shares the source address of the others but has no port yet, so each port tried below
    // can be held against tests 1 and 3.
    ZEXconfig_sla_test_t *two = test(2);
    ASSERT_NE(two, nullptr);
    // Address, port, test type and VRF all agree with test 1. The steps that follow change the VRF
    // and then the type, and either difference is enough to lift the refusal.
    EXPECT_EQ(set(two, "src-port", "4000"), -1);
    EXPECT_STREQ(text(), "check 'sla test 2': source-ip:source-port pair configured in 'sla test 1'");
    strcpy(two->vrf_instance, "blue");  // another VRF: no pair
    EXPECT_EQ(set(two, "src-port", "4000"), 0) << text();
    EXPECT_STREQ(text(), "");
    // An empty name puts the test back into the global VRF, where tests 1 and 3 are.
    two->vrf_instance[0] = 0;
    two->test_type = 2;  // another type: no pair; test 3's control-phase port collides even across VRFs
    EXPECT_EQ(set(two, "src-port", "4000"), 0) << text();
    strcpy(two->vrf_instance, "blue");
    // 4200 is the control-phase port of test 3. It is refused from VRF blue as well, unlike the
    // pair of source ports above.
    EXPECT_EQ(set(two, "src-port", "4200"), -1);
    EXPECT_STREQ(text(), "check 'source-port': same value configured on control-phase source-port in 'sla test 3'");
    // Port 0 is refused for its value, not for a collision.
    EXPECT_EQ(set(two, "src-port", "0"), -1);
    EXPECT_STREQ(text(), "check 'source-port': value is not valid");
    // The control-phase port of a udp-jitter test against another test's port, in the same VRF only.
    two->test_type = 1;
    two->vrf_instance[0] = 0;
    EXPECT_EQ(set(two, "control-phase-src-port", "4100"), -1);
    EXPECT_STREQ(text(), "check 'control-phase source-port': same value configured on source-port in 'sla test 3'");
    // The move to blue lifts this refusal, so the VRF counts in this direction but not when a
    // source port meets a control-phase port.
    strcpy(two->vrf_instance, "blue");
    EXPECT_EQ(set(two, "control-phase-src-port", "4100"), 0) << text();
}

TEST_F(SlaTest, PacketSizeTowardsIpv6) {
    must_load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"mtu":1500}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{}}},
        "sla":{"tests":{"5":{"test-type":"udp-jitter","dst-address":"2001:db8::5",
               "ip-source":{"type":3,"value":"gigabitethernet 1/0/1"}},
            "6":{"test-type":"udp-jitter","dst-address":"2001:db8::6","ip-source":{"type":1,"value":"2001:db8:1::1"}}}}})");
    ZEXconfig_sla_test_t *t = test(5);
    // The destination is an IPv6 address, which brings in the lower limit of 90.
    EXPECT_EQ(set(t, "packet-size", "60"), -1);
    EXPECT_STREQ(text(), "check 'sla test 5': packet-size must be greater than or equal to 90");
    EXPECT_EQ(set(t, "packet-size", "1600"), -1);
    EXPECT_STREQ(text(), "check 'sla test 5': packet-size must be less than or equal to mtu of interface gigabitethernet 1/0/1");
    // The upper limit is the mtu of the source interface, 1500 here, and is itself accepted.
    EXPECT_EQ(set(t, "packet-size", "1500"), 0) << text();
    // No interface of this name is configured, so there is no mtu to compare with, and the 1600
    // refused before passes.
    ZEXconfig_ip_source_parse(3, "loopback 1", &t->ip_source);
    EXPECT_EQ(set(t, "packet-size", "1600"), 0) << text();
    ASSERT_EQ(network_ip_parse_address("198.51.100.5", &t->dst_address), 0);
    EXPECT_EQ(set(t, "packet-size", "60"), 0) << text();  // IPv4: unchecked
    // An address that no interface of the VRF holds: the headline alone.
    EXPECT_EQ(set(test(6), "packet-size", "100"), -1);
    // 100 lies above the lower limit of 90, so the refusal comes from the search for the interface
    // that holds the source address.
    EXPECT_STREQ(text(), "check 'sla test 6':");
}

// Tracking reads the tests through their records: an SLA condition needs
// the SLA switch, an existing test and that test enabled.
TEST_F(SlaTest, TrackOfAnSlaCondition) {
    // The key of the condition ends in a blank because the VRF name after it is empty; the search
    // below has to repeat it exactly.
    must_load(R"({"tracking":{"tracks":{"track 4":{}},"conditions":{"track 4 sla 12 vrf ":{}}}})");
    ZEXconfig_tracking_conditions_t *conds = &candidate()->tracking.conditions;
    const int ci = ZEXconfig_tracking_conditions_search(conds, "track 4 sla 12 vrf ", candidate(), &err);
    ASSERT_GE(ci, 0) << captured();
    conds->element[ci]->condition_type = 1;
    conds->element[ci]->sla_test_number = 12;
    const int ti = ZEXconfig_tracking_tracks_search_track_by_track_id(&candidate()->tracking.tracks, 4);
    ASSERT_GE(ti, 0);
    // The list of tracks holds pointers, so the element is taken as it is, while in the SLA lists
    // the address of the element is taken.
    ZEXconfig_tracking_track_t *track = candidate()->tracking.tracks.element[ti];
    const uint8_t on = 1;
    // Runs the check for switching the track on without storing the switch, so it can be repeated
    // after each step that removes one obstacle.
    auto enable = [&] {
        clear();
        return ZEXconfig_check_tracking_track_enable(candidate(), track, &on, 1, &err);
    };
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': can't enable track - enable ip sla first");
    sla().enable = 1;
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': can't enable track - 'sla test 12' does not exist");
    ZEXconfig_sla_test_t *t = add_test(12, R"("test-type":"icmp-echo")");
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': can't enable track - enable 'sla test 12' first");
    // The flag is written directly, without a destination or a schedule. The track check does not
    // ask whether the test can run, just whether it is enabled.
    t->enable = 1;
    EXPECT_EQ(enable(), 0) << text();
}

TEST_F(SlaTest, ResetsFreeAndReinitialise) {
    must_load(R"({"sla":{"send-period":5,"tests":{"1":{"cos":3}},"responders":{"blue":{}},"logging":{"status":true}}})");
    // The responder list is refused by the reset of the test list, although the compiler accepts
    // the call.
    EXPECT_EQ(ZEXconfig_sla_tests_default(&sla().responders, candidate(), &err, 0), -1);  // not its type
    // Resetting the root reaches everything below it: the test, the responder and the logging
    // switch are back to their initial state, and the root stays attached to the candidate.
    EXPECT_EQ(ZEXconfig_sla_default(&sla(), candidate(), &err, 0), 0);
    EXPECT_EQ(sla().send_period, 60u);
    EXPECT_EQ(test(1), nullptr);
    EXPECT_EQ(responder("blue"), nullptr);
    EXPECT_EQ(sla().logging.status, 0);
    EXPECT_EQ(sla().hdr.parent, candidate());
}

}  // namespace

namespace {

// The key-chain guard reads the SLA sender's and the responders' key chains.
TEST_F(SlaTest, KeyChainUsersAmongSla) {
    auto &chains = candidate()->routing.key_chains;
    // Receives the name of the user that was found, for the message of the guard.
    char who[52] = "";
    strcpy(sla().key_chain, "k");
    EXPECT_EQ(ZEXconfig_routing_key_chain_is_used("k", candidate(), who), 1);
    EXPECT_STREQ(who, "SLA sender");
    // The sender has to let go of the chain first, or it could be reported again in place of the
    // responder.
    sla().key_chain[0] = 0;
    must_load(R"({"sla":{"responders":{"1":{},"blue":{}}}})");
    strcpy(responder("blue")->key_chain, "k");
    EXPECT_EQ(ZEXconfig_routing_key_chain_is_used("k", candidate(), who), 1);
    EXPECT_STREQ(who, "SLA responder vrf blue");
    responder("blue")->key_chain[0] = 0;
    // The responder of the global VRF is reported without a VRF name, as the message at the end
    // shows.
    strcpy(responder("1")->key_chain, "empty");
    const int c = ZEXconfig_routing_key_chains_search(&chains, "empty", candidate());
    ASSERT_GE(c, 0);
    // Resetting the chain itself asks the guard and is refused while a responder names the chain,
    // so no reference is left without its target.
    EXPECT_EQ(ZEXconfig_routing_key_chain_default(&chains.element[c], candidate(), &err, 0), -1);
    EXPECT_STREQ(text(), "Key chain 'empty' is used in process 'SLA responder'");
}

}  // namespace
