// Classes of policy maps with their RED and GRED parameters, shaping,
// priority, marking and policing.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "qos/nodes.hpp"

namespace {

using zex::test::captured;
using zex::test::QosTest;

// Drives the creation, checks, resets and reload of QoS classes against a candidate configuration.
// Before a test body runs, a small configuration is loaded, and tests then fetch records by name
// with klass() and change them either through set(), which runs the checks of one attribute, or by
// writing the field, which runs none. check() judges the class as a whole, so states that set()
// refuses are built by direct writes first. User-facing refusals are compared through text(),
// while out-of-range values and malformed names are looked for in the captured log. Both are
// cleared before the call under test, so that an older message cannot satisfy a later expectation.
class ClassTest : public QosTest {
protected:
    void SetUp() override {
        QosTest::SetUp();
        // A class is named by its policy map and its class map, so "P voice" joins the two
        // declared above it. A load that fails here is a fatal failure in SetUp, and gtest then
        // skips the test body, so tests need not prove that their maps exist.
        given(R"({"qos": {"class-maps": {"voice": {"dscps": {"dscp 46": {}}},
                                         "exp": {"mpls-exps": {"mpls experimental topmost 5": {}}}},
                          "policy-maps": {"P": {}, "Q": {}}, "classes": {"P voice": {}, "P exp": {}}}})");
    }
    // Clears the error text first; otherwise a passing check could seem to carry the message of
    // the previous refusal.
    int check(ZEXconfig_qos_class_t *c) {
        clear();
        return ZEXconfig_check_qos_class(cfgs(), c, &err);
    }
    // Searches on each call instead of keeping a pointer, so it gives null once the class has been
    // removed, which the test of the default class relies on.
    ZEXconfig_qos_class_t *voice() { return klass("P voice"); }
};

TEST_F(ClassTest, AFreshClassHoldsItsInitialValues) {
    const ZEXconfig_qos_class_t *c = voice();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->work_bandwidth, ZEXCONFIG_QOS_UNSET);
    // 17 lies one past the last queue number that set() accepts, so it can stand for "no default
    // queue chosen"; the check of a GRED class treats it that way.
    EXPECT_EQ(c->gred_default_queue, 17u);
    EXPECT_EQ(c->queue_limit, 127u);
    EXPECT_EQ(c->fair_queue, 16u);
    EXPECT_EQ(c->offset, -129);
    // The priority node carries a copy of the slot of its class. The copy must follow whenever a
    // class changes slot, as the reload test verifies.
    EXPECT_EQ(c->priority.class_idx, c->slot);
    EXPECT_EQ(c->priority.level, 1u);
    EXPECT_STREQ(ZEXconfig_qos_class_priority_mode_stringize(c->priority.mode), "class");
    EXPECT_EQ(c->peak.bandwidth, ZEXCONFIG_QOS_UNSET);
    EXPECT_EQ(c->average.burst, 128000u);
    EXPECT_EQ(c->set.ipp, ZEXCONFIG_QOS_UNSET);
    EXPECT_EQ(c->police.burst, 1500u);
    EXPECT_STREQ(ZEXconfig_qos_class_police_conform_action_stringize(c->police.conform.action), "permit");
    EXPECT_STREQ(ZEXconfig_qos_class_police_exceed_action_stringize(c->police.exceed.action), "deny");
    // DSCP values end at 63 and CoS values at 7, so 64 and 8 cannot be mistaken for a marking
    // somebody configured.
    EXPECT_EQ(c->police.violate.dscp, 64u);
    EXPECT_EQ(c->police.violate.cos, 8u);
    EXPECT_EQ(c->red.red.probability, -1);
    EXPECT_EQ(c->greds.class_slot, c->slot);
    EXPECT_STREQ(ZEXconfig_qos_class_name_get(c), "P voice");
    EXPECT_NE(klass("P class-default"), nullptr) << "a policy map comes with its default class";
}

TEST_F(ClassTest, EnumerationsRefuseWordsTheyDoNotHave) {
    // Starts from a number no expectation below asks a parser to write, so an output left alone
    // can be told from one that was written.
    uint32_t v = 7;
    EXPECT_EQ(ZEXconfig_qos_class_police_exceed_action_parse("DENY", &v), -1);
    EXPECT_EQ(v, 7u) << "an unknown police action leaves the value";
    EXPECT_EQ(ZEXconfig_qos_class_police_exceed_action_parse("set-cos", &v), 0);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(ZEXconfig_qos_class_police_violate_action_stringize(4), nullptr);
    // Unlike the police parsers, this one writes on refusal too: v goes from 3 to 2, the number
    // whose name is "unknown".
    EXPECT_EQ(ZEXconfig_qos_class_priority_mode_parse("unknown", &v), -1);
    EXPECT_EQ(v, 2u);
    EXPECT_STREQ(ZEXconfig_qos_class_priority_mode_stringize(2), "unknown");
    // The refusal again overwrites v, here from 2 to 1. A caller has to test the return value,
    // since v alone does not tell a refused word from an accepted one.
    EXPECT_EQ(ZEXconfig_qos_class_mode_parse("wfq", &v), -1);
    EXPECT_EQ(v, 1u);
    EXPECT_STREQ(ZEXconfig_qos_class_mode_stringize(9), "unknown");
    EXPECT_EQ(ZEXconfig_qos_class_gred_mode_stringize(2), nullptr);
}

TEST_F(ClassTest, CreationNeedsTheClassMapButNotForTheDefaultClass) {
    EXPECT_EQ(ZEXconfig_qos_classes_create(&qos()->classes, "P missing", root(), &err), -1);
    EXPECT_STREQ(text(), "class map named 'missing' is not found");
    clear();
    // The policy map "nothing" is not configured either, yet creation succeeds: this call looks
    // for neither map when the second word is class-default.
    EXPECT_GE(ZEXconfig_qos_classes_create(&qos()->classes, "nothing class-default", root(), &err), 0);
    ZEXlog_capture_clear();
    // A name without a second word fails in the search itself, and its trace is looked for in the
    // log, emptied just before.
    EXPECT_EQ(ZEXconfig_qos_classes_search(&qos()->classes, "oneword", root(), &err), -1);
    EXPECT_NE(captured().find("IS_NE"), std::string::npos);
}

TEST_F(ClassTest, GredNeedsAQueueToDefaultToAndQueuesWithoutGaps) {
    ZEXconfig_qos_class_t *c = voice();
    // Queue q always takes slot q - 1, so "gred 4" lands in element[3] even while queue 3 is
    // absent. Creation returns the slot and the name is stored in a second step. A failed ASSERT
    // leaves only the lambda, not the test.
    auto add_gred = [&](int q) {
        clear();
        const std::string name = "gred " + std::to_string(q);
        const int s = ZEXconfig_qos_class_greds_create(&c->greds, name.c_str(), root(), &err);
        ASSERT_EQ(s, q - 1);
        ZEXconfig_qos_class_gred_name_set(&c->greds.element[s], name.c_str());
    };
    // Queue 5 is a legal number but has not been created, which earns a message for the user.
    // Number 17 below is outside the range and leaves only a log entry.
    EXPECT_EQ(set(c, "gred-default-queue", "5"), -1);
    EXPECT_STREQ(text(), "check 'default-queue': queue 5 for GRED does not exist");
    ZEXlog_capture_clear();
    EXPECT_EQ(set(c, "gred-default-queue", "17"), -1);
    EXPECT_STREQ(text(), "");
    EXPECT_NE(captured().find("OUT_OF_RANGE"), std::string::npos);

    // Written directly because set() refuses GRED until two queues exist. The default queue is
    // still at its initial 17, so that is the first thing the check reports.
    c->mode = 1;
    EXPECT_EQ(check(c), -1);
    EXPECT_STREQ(text(), "check class voice: not specified default queue for mode GRED");
    add_gred(1);
    add_gred(2);
    add_gred(4);
    // Queue 2 exists, so the default is now valid and the check goes on to the numbering: 1, 2, 4
    // leaves a hole at 3.
    c->gred_default_queue = 2;
    EXPECT_EQ(check(c), -1);
    EXPECT_STREQ(text(), "check class voice: not configured queue '3'");
    EXPECT_EQ(ZEXconfig_qos_class_greds_create(&c->greds, "gred 4", root(), &err), -1);
    EXPECT_STREQ(text(), "queue 4 is already exist");
    // Resetting with 2 as the last argument removes the queue, it does not merely restore its
    // values: after 4 and 2 go, only queue 1 counts.
    ASSERT_EQ(ZEXconfig_qos_class_gred_default(&c->greds.element[3], root(), &err, 2), 0);
    ASSERT_EQ(ZEXconfig_qos_class_gred_default(&c->greds.element[1], root(), &err, 2), 0);
    // The default must leave queue 2 along with it, or the check could stop at the default instead
    // of reaching the count of queues.
    c->gred_default_queue = 1;
    EXPECT_EQ(check(c), -1);
    EXPECT_STREQ(text(), "check class voice: not configured queues (at least two)");
    add_gred(2);
    c->gred_default_queue = 2;
    EXPECT_EQ(check(c), 0) << text();
    EXPECT_EQ(ZEXconfig_qos_class_greds_search(&c->greds, "gred 17", root(), &err), -1);
    EXPECT_EQ(ZEXconfig_qos_class_greds_search(&c->greds, "gred 0", root(), &err), -1);
}

TEST_F(ClassTest, TheModeAndTheNestedPolicyExcludeEachOther) {
    ZEXconfig_qos_class_t *c = voice();
    EXPECT_EQ(set(c, "mode", "sfq"), 0);
    EXPECT_EQ(set(c, "service-policy", "Q"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': you can not set the policy map 'Q' while the mode is set to 'sfq'");
    // Going back to fifo lifts the conflict, so a nested policy is compatible with that mode but
    // not with sfq.
    EXPECT_EQ(set(c, "mode", "fifo"), 0);
    EXPECT_EQ(set(c, "service-policy", "Q"), 0);
    EXPECT_EQ(set(c, "mode", "red"), -1);
    EXPECT_STREQ(text(), "check 'mode': you can not set the 'red' during a service-policy 'Q'");
    // An empty name means no nested policy. With that conflict gone, the same request for red
    // reaches the next condition, its missing parameters.
    c->service_policy[0] = 0;
    EXPECT_EQ(set(c, "mode", "red"), -1);
    EXPECT_STREQ(text(), "check 'mode': you can not set the 'red', mode is not configured");
    EXPECT_EQ(set(c, "mode", "gred"), -1);
    EXPECT_STREQ(text(), "check 'mode': you can not set the 'gred', not configured queues (at least two)");
    // Puts in a name that was never looked up, to show that the class check resolves the reference
    // again and does not trust what is stored.
    snprintf(c->service_policy, sizeof c->service_policy, "gone");
    c->mode = 0;
    EXPECT_EQ(check(c), -1);
    EXPECT_STREQ(text(), "check class voice 'service-policy': policy map 'gone' does not exist");
}

TEST_F(ClassTest, ShapingAndMarkingRulesOfTheNodeCheck) {
    ZEXconfig_qos_class_t *c = voice();
    // The two rates must be given in the same form. An average of 1000 with a peak of 50 percent
    // is refused, 1000 with 2000 passes, and 20 percent with 2000 is refused again.
    c->average.bandwidth = 1000;
    c->peak.bandwidth_percent = 50;
    EXPECT_EQ(check(c), -1);
    EXPECT_STREQ(text(), "check class voice: 'shape average' and 'shape peak percent' cannot be configured at the same time");
    c->peak.bandwidth_percent = ZEXCONFIG_QOS_UNSET;
    c->peak.bandwidth = 2000;
    EXPECT_EQ(check(c), 0) << text();
    // The header is copied back into the new value because it holds the state of the object; the
    // rest switches the average from a rate to 20 percent.
    c->average = {c->average.hdr, ZEXCONFIG_QOS_UNSET, 20, 128000};
    EXPECT_EQ(check(c), -1);
    EXPECT_STREQ(text(), "check class voice: 'shape average percent' and 'shape peak' cannot be configured at the same time");

    ZEXconfig_qos_class_t *e = klass("P exp");
    ZEXconfig_qos_class_map_t *exp = class_map("exp");
    // Gives the class map a second forbidden match beside its MPLS one. The check reports one
    // conflict at a time, MPLS first, so nhrp shows only after the MPLS entry is out of the way.
    exp->match_protocol_nhrp = 1;
    // The attribute alone is acceptable; the conflict with what the class map matches is found
    // only by the check of the whole class.
    EXPECT_EQ(set(&e->set, "dscp", "10"), 0);
    e->set.dscp = 10;
    EXPECT_EQ(check(e), -1);
    EXPECT_STREQ(text(), "check class 'exp' : match mpls can't be used with any set");
    // An entry without the active flag counts as absent, though its values are still in the array.
    exp->mpls_exps.element[0].hdr.obj_flags &= ~ZEXobject_flag_active;
    EXPECT_EQ(check(e), -1);
    EXPECT_STREQ(text(), "check class 'exp' : match protocol nhrp can't be used with any set");
    EXPECT_EQ(set(&e->set, "ipp", "3"), -1);
    EXPECT_STREQ(text(), "check QoS class map set: 'ip-precedence' can't be set alongside with 'dscp'");
}

TEST_F(ClassTest, TheDefaultClassOfAnExistingPolicyMapComesBack) {
    ZEXconfig_qos_class_t *d = klass("P class-default");
    d->queue_limit = 5;
    ASSERT_EQ(ZEXconfig_qos_class_default(d, root(), &err, 2), 0) << text();
    // Found by name again, because the promise is that the class still exists after a reset and
    // not only that its old memory holds 127.
    ZEXconfig_qos_class_t *again = klass("P class-default");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->queue_limit, 127u);
    // The same call on an ordinary class removes it for good: nothing recreates it on behalf of
    // the policy map.
    ASSERT_EQ(ZEXconfig_qos_class_default(voice(), root(), &err, 2), 0);
    EXPECT_EQ(voice(), nullptr);
}

// A policy map makes its default class when the load creates it, before the
// file's classes are read. A second file loaded over a first adds policy maps
// whose default classes come after the first file's classes, and a save lists
// them there; the reload keeps the classes in the order the file lists them,
// with the values it gives them, and saves the same text. A file that does
// not list a default class leaves it where its policy map made it.
TEST_F(ClassTest, ClassesReloadInTheOrderTheFileListsThem) {
    given(R"({"qos": {"policy-maps": {"R": {}}, "classes": {"R voice": {"queue-limit": 5}}}})");
    // P and Q made their default classes before the first file's classes were read, hence the
    // first two places. R arrived with the second load, so its default class follows "P exp" and
    // precedes "R voice".
    const std::string order = "P class-default, Q class-default, P voice, P exp, R class-default, R voice";
    ASSERT_EQ(class_order(), order);
    // A value other than the initial 16, so that the reload has to apply the file's values to a
    // default class that the policy map has already made.
    klass("R class-default")->fair_queue = 9;
    const std::string saved = saved_qos();
    ASSERT_NE(saved, "") << captured();
    // Empties the candidate so that the order comes from the saved text alone. On this load R
    // makes its default class before any listed class is read, and it must then move behind "P
    // exp".
    zex::test::reset_root(candidate());
    given(R"({"qos":)" + saved + "}");
    EXPECT_EQ(class_order(), order);
    EXPECT_EQ(saved_qos(), saved);
    const ZEXconfig_qos_class_t *d = klass("R class-default");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fair_queue, 9u);
    // Moving a record leaves any stored index stale, so the slot is compared with the real place
    // in the array, and the copies in the priority and GRED nodes with the slot.
    EXPECT_EQ(d->slot, zex::qos::position(d, qos()->classes.element)) << "a moved class knows its slot";
    EXPECT_EQ(d->priority.class_idx, d->slot);
    EXPECT_EQ(d->greds.class_slot, d->slot);

    zex::test::reset_root(candidate());
    // The maps first make the default classes of P and Q. The file lists P's last, so it moves to
    // the end, while Q's is not listed and stays in front.
    given(R"({"qos": {"class-maps": {"voice": {}}, "policy-maps": {"P": {}, "Q": {}},
                      "classes": {"Q voice": {}, "P voice": {}, "P class-default": {}}}})");
    EXPECT_EQ(class_order(), "Q class-default, Q voice, P voice, P class-default");
}

TEST_F(ClassTest, TcpHeaderCompressionIsRefusedWhereAnE1LinkCompressesThroughThePolicy) {
    // The link compresses headers itself and sends through P, so a class of P may not compress as
    // well. No link uses Q, whose class accepts the same value.
    given(R"({"interfaces": {"e1-links": {"e1 1/2": {"tcp-header-compression": true, "qos": {"policy-output": "P"}}}}})");
    EXPECT_EQ(set(voice(), "tcp-header-compression", "true"), -1);
    EXPECT_STREQ(text(), "e1 1/2 already configured for TCP header-compression\nplease first remove existing configuration\n");
    EXPECT_EQ(set(klass("Q class-default"), "tcp-header-compression", "true"), 0) << text();
}

// ---- RED and GRED parameters.

TEST_F(ClassTest, ABurstOfZeroIsComputedFromTheThresholds) {
    // The usual RED rule, (2 * min + max) / (3 * avpkt), agrees with the result expected below:
    // 50000 / 3000 is 16 in whole numbers.
    ZEXconfig_qos_class_red_t *red = &voice()->red;
    red->red.min = 10000;
    red->red.max = 30000;
    red->red.avpkt = 1000;
    ASSERT_EQ(set(red, "burst", "0"), 0) << text();
    EXPECT_EQ(red->red.burst, 16);
    EXPECT_EQ(set(red, "burst", "10000000"), 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(set(red, "burst", "10000001"), -1);
    EXPECT_STREQ(text(), "");
    EXPECT_NE(captured().find("OUT_OF_RANGE"), std::string::npos);
    red->red.min = -1;
    EXPECT_EQ(set(red, "burst", "0"), -1) << "min not set";
    // Restores the minimum so that the zero packet size is the only reason left for the refusal.
    red->red.min = 10000;
    red->red.avpkt = 0;
    EXPECT_EQ(set(red, "burst", "0"), -1) << "no packet size to divide by";
}

TEST_F(ClassTest, TheMaximumStaysWithinTheLimit) {
    ZEXconfig_qos_class_red_t *red = &voice()->red;
    // The unset limit is compared as a number, and 600 exceeds -1. The limit therefore has to be
    // configured before the maximum.
    EXPECT_EQ(set(red, "max", "600"), -1) << "a limit not set is -1";
    red->red.limit = 500;
    EXPECT_EQ(set(red, "max", "600"), -1);
    EXPECT_STREQ(text(), "queue max value must be lesser than limit: 500 < 600");
    // Equality is allowed, although the message speaks of a lesser value.
    EXPECT_EQ(set(red, "max", "500"), 0);
    ZEXconfig_qos_class_gred_t *g = &voice()->greds.element[0];
    g->red.limit = 500;
    EXPECT_EQ(set(g, "max", "600"), -1);
    EXPECT_STREQ(text(), "max value must be less than limit: 500 < 600");
}

TEST_F(ClassTest, TheEwmaAndProbabilityTests) {
    ZEXobject_error_description e{};
    // 5 + 1 - 10000/1000 is -4, below 1. The hints solve for one value each: burst 10000/1000 =
    // 10, packet size 10000/5 = 2000, minimum 5 * 1000 = 5000.
    EXPECT_EQ(qos_check_red_eval_ewma(10000, 5, 1000, &e), -1);
    EXPECT_STREQ(e.text,
                 "check 'EWMA': (burst + 1 - qmin/avpkt) must be greater than or equal to 1, where burst 5, qmin 10000, avpkt 1000\n"
                 "Set burst more or equal than 10 or average packet size more or equal than 2000,\nor queue min less or equal than 5000");
    // The first test passes with 1 + 1 - 0 = 2. The second fails for every W: with burst 1 the
    // printed expression is 2 - 1/W, which stays under 2.
    EXPECT_EQ(qos_check_red_eval_ewma(0, 1, 1000, &e), -1);
    EXPECT_STREQ(e.text,
                 "check 'EWMA': (1 - ((1-W)^burst)/W) must be greater than or equal to 2, where burst 1, W = 2^(-X), where X is any "
                 "of 1,2, ... ,31\nDecrease burst value or average packet size, or increase queue min value");
    // Without a packet size the test has no value: refused in its own words, without the hints.
    EXPECT_EQ(qos_check_red_eval_ewma(3000, 10, 0, &e), -1);
    EXPECT_STREQ(e.text, "check 'EWMA': (burst + 1 - qmin/avpkt) must be greater than or equal to 1, where burst 10, qmin 3000, avpkt 0");
    // The arguments start with the minimum, then the maximum. Equal thresholds leave no span to
    // spread the probability over, while 0 and 1000 do.
    EXPECT_EQ(qos_check_red_probability(100, 100, 5, &e), -1);
    EXPECT_STREQ(e.text, "check 'probability': (queue max - queue min) must be greater to 0, where queue max 100, queue min 100");
    EXPECT_EQ(qos_check_red_probability(0, 1000, 1, &e), 0);

    ZEXconfig_qos_class_red_t *red = &voice()->red;
    red->red = {10, 1000, 3000, 5000, 6000, -1};
    EXPECT_EQ(set(red, "probability", "10"), 0) << text();
}

TEST_F(ClassTest, AGredValueIsUsedByOneQueueOfTheClass) {
    ZEXconfig_qos_class_t *c = voice();
    for (int q : {1, 2}) {
        const std::string name = "gred " + std::to_string(q);
        ASSERT_EQ(ZEXconfig_qos_class_greds_create(&c->greds, name.c_str(), root(), &err), q - 1);
        ZEXconfig_qos_class_gred_name_set(&c->greds.element[q - 1], name.c_str());
    }
    ASSERT_EQ(set(&c->greds.element[0], "dscp", "10"), 0);
    c->greds.element[0].dscp = 10;
    EXPECT_EQ(set(&c->greds.element[1], "dscp", "10"), -1);
    EXPECT_STREQ(text(), "check 'DSCP': value 10 already used in the queue 1");
    // The search for duplicates has to skip the queue being set, or entering a value it already
    // holds would be refused.
    EXPECT_EQ(set(&c->greds.element[0], "dscp", "10"), 0) << "its own queue";
    // Tests the other direction: the value sits in a later slot than the queue being set. Slot 1
    // is reported as queue 2.
    c->greds.element[1].precedence = 3;
    EXPECT_EQ(set(&c->greds.element[0], "precedence", "3"), -1);
    EXPECT_STREQ(text(), "check 'precedence': value 3 already used in the queue 2");
}

TEST_F(ClassTest, ResetsRestoreTheInitialValues) {
    ZEXconfig_qos_class_t *c = voice();
    c->police.conform.action = 3;
    c->police.burst = 9;
    ASSERT_EQ(ZEXconfig_qos_class_police_default(&c->police, root(), &err, 2), 0);
    EXPECT_EQ(c->police.conform.action, 0u);
    EXPECT_EQ(c->police.burst, 1500u);
    c->priority.level = 4;
    ASSERT_EQ(ZEXconfig_qos_class_priority_default(&c->priority, root(), &err, 2), 0);
    EXPECT_EQ(c->priority.level, 1u);
    EXPECT_EQ(c->priority.class_idx, c->slot);
    // The compiler lets the average node through, so the reset has to recognise the wrong kind of
    // node at run time and refuse it.
    EXPECT_EQ(ZEXconfig_qos_class_peak_default(&c->average, root(), &err, 2), -1) << "another type";
}

}  // namespace
