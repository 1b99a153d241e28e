// The NAT area end to end: a configuration loads, validates, copies and
// saves; each broken rule is refused with its exact reason attached to the
// object and key concerned; the queries other areas ask.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "fixture/text.hpp"

namespace {

using zex::test::captured;
using zex::test::cat;
using zex::test::JsonPtr;

// Source NAT to a pool on the uplink, destination NAT of a service port to
// an inside host, a source default ruleset in VRF blue.
constexpr const char *kNat = R"({"nat":{
 "source":{
   "pools":{"public":{"address_range":"198.51.100.10-198.51.100.20","use_port_range":true,"port_range":"1024-65535"}},
   "rulesets":{
     "masq":{"description":"to the internet","to":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/1"},
       "rules":{"rule 10":{"enable":true,"then":{"nat_type":"pool","pool":"public"},
                           "match":{"protocol":"tcp","source_address":"10.0.0.0/24"}}}},
     "blue-out":{"vrf-instance":"blue","to":{"ruleset_type":"default"},
       "rules":{"rule 5":{"then":{"nat_type":"interface","interface":"2000-3000"},"match":{"protocol":"udp"}}}}}},
 "destination":{
   "pools":{"web":{"address":"10.0.0.80","port":8080}},
   "rulesets":{"in":{"from":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/1"},
     "rules":{"rule 1":{"enable":true,"then":{"nat_type":"pool","pool":"web"},
                        "match":{"protocol":"tcp","destination_port":"80","destination_address":"198.51.100.1/32"}}}}}},
 "alg":{"gre":true,"snmp":true}}})";

// Drives the NAT area from JSON text to its answers. A test loads its rulesets over the base block
// of NatTest, then validates the whole with validate(), changes one attribute with set(), or calls
// a query directly. The first two take a new context into ctx_, and reasons() turns it into text
// that is compared in full. Loads add to what the candidate already holds, so the table tests
// reset the root and load the base block again for each case, while the other tests rely on slots
// keeping the order of loading.
class NatAreaTest : public zex::test::NatTest {};

TEST_F(NatAreaTest, LoadsValidatesCopiesAndSaves) {
    ASSERT_EQ(load(kNat), 0) << captured();
    ASSERT_EQ(validate(), 0) << reasons() << err.text;
    EXPECT_EQ(ZEXobject_error_ctx_count(ctx_), 0u);
    // This text is the reference for the rest of the test: the copy in running() and the reloaded
    // block in temporary() must both save to exactly the same string.
    const std::string saved = save(&nat());
    for (const char *mark : {R"("address_range":"198.51.100.10-198.51.100.20")", R"("interface":"2000-3000")",
                             R"("destination_port":"80")", R"("ruleset_type":"default")", R"("nat_type":"pool")",
                             R"("port":8080)", R"("gre":true)", R"("vrf-instance":"blue")"})
        EXPECT_NE(saved.find(mark), std::string::npos) << mark << "\n" << saved;
    // The copy holds the same content; a reload of the save saves the same text.
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(&running()->nat), saved);
    // Answers 0 because running() was just copied from candidate(), so no difference in NAT is
    // left to apply.
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(&running()->nat, &nat(), running(), candidate()), 0);
    // Emptied first, so that what is saved from temporary() can come only from the text parsed
    // into it.
    zex::test::reset_root(temporary());
    // save() returns the content of the NAT node without its own key, so it is wrapped in a "nat"
    // object again before it can be parsed at the root.
    JsonPtr j(cJSON_Parse(cat("{\"nat\":", saved, "}").c_str()), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_parse(temporary(), j.get(), temporary()), 0) << captured();
    EXPECT_EQ(save(&temporary()->nat), saved);
    // Rules keep their numbers; the text forms of actions and bindings.
    EXPECT_STREQ(ZEXconfig_nat_source_rule_name_get(sset(0)->rules.element[0]), "rule 10");
    char buf[64] = "";
    // For an interface action the "interface" value holds a port range and not a port name, which
    // is why 2000-3000 appears here as a range.
    EXPECT_STREQ(ZEXconfig_nat_source_then_stringize(buf, &sset(1)->rules.element[0]->then, sizeof buf),
                 "use interface port range 2000-3000");
    EXPECT_STREQ(ZEXconfig_nat_destination_then_stringize(buf, &dset(0)->rules.element[0]->then, sizeof buf), "use pool web");
    EXPECT_STREQ(ZEXconfig_nat_destination_from_stringize(buf, &dset(0)->from, sizeof buf), "interface gigabitethernet 1/0/1");
    // Answers 0 since this ruleset is bound to an interface; only the source ruleset "blue-out" in
    // this block is a default one.
    EXPECT_EQ(ZEXconfig_nat_destination_from_is_default(&dset(0)->from), 0);
}

// Each broken configuration fails the NAT area with one reason, attached
// under its key; the text is exact.
TEST_F(NatAreaTest, BrokenRulesAreRefusedWithTheirReason) {
    // A reason is the full output of reasons(), so one that begins with ": " was attached with an
    // empty key. A rule collects its faults under one header: rule 2 with the pool that has a port
    // but no address, and protocol "not tcp", lists both the missing address and the missing match
    // in a single entry.
    const struct {
        const char *json, *reason;
    } cases[] = {
        {R"({"nat":{"destination":{"rulesets":{"a":{"vrf-instance":"red"}}}}})",
         "vrf-instance: check destination NAT ruleset 'a' : VRF 'red' not exist\n"},
        {R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"default"}},"b":{"from":{"ruleset_type":"default"}}}}}})",
         "from: Rulesets 'a' and 'b' cannot be set as default in the same vrf at the same time\n"},
        {R"({"nat":{"source":{"rulesets":{"a":{"to":{"ruleset_type":"default"}},"b":{"to":{"ruleset_type":"default"}}}}}})",
         ": Rulesets 'a' and 'b' cannot be set as default in the same vrf at the same time\n"},
        {R"({"nat":{"destination":{"rulesets":{"a":{"rules":{"rule 7":{"enable":true}}}}}}})",
         ": please, set these parameters for rule 7:\n\t 'action'\n"},
        // A disabled source rule is checked all the same.
        {R"({"nat":{"source":{"rulesets":{"a":{"rules":{"rule 3":{"then":{"nat_type":"pool","pool":"none"}}}}}}}})",
         ": please, set these parameters for rule 3:\n\t 'unknown pool set'\n"},
        {R"({"nat":{"destination":{"pools":{"p":{"port":80}},"rulesets":{"a":{"rules":{"rule 2":{"enable":true,
             "then":{"nat_type":"pool","pool":"p"},"match":{"protocol":"not tcp"}}}}}}}})",
         ": please, set these parameters for rule 2:\n\t 'not present ip address on pool'\n\t 'match protocol TCP or UDP and "
         "destination port (cause the port(s) are configured in the pool)'\n"},
        {R"({"nat":{"source":{"pools":{"p":{"address_range":"198.51.100.10-198.51.100.20","port_range":"1-2"}},
             "rulesets":{"a":{"rules":{"rule 2":{"then":{"nat_type":"pool","pool":"p"}}}}}}}})",
         ": please, set these parameters for rule 2:\n\t 'match protocol TCP or UDP (cause the port(s) are configured in the pool)'\n"},
        {R"({"nat":{"source":{"rulesets":{"a":{"rules":{"rule 4":{"then":{"nat_type":"interface","interface":"5-6"},
             "match":{"protocol":"icmp"}}}}}}}})",
         ": please, set these parameters for rule 4:\n\t 'Need TCP or UDP with port specification'\n"},
        {R"({"nat":{"source":{"rulesets":{"a":{"rules":{"rule 4":{"then":{"nat_type":"netmap","netmap":{"address":"10.9.0.0","prefix_len":24}}}}}}}}})",
         ": please, set these parameters for rule 4:\n\t 'match [not] source-address { object-group | prefix }'\n"},
        {R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"interface","interface":"port-channel 9"}}}}}})",
         "interface: check destination NAT ruleset 'a': interface 'port-channel 9' does not exist\n"},
        {R"({"nat":{"source":{"rulesets":{"a":{"vrf-instance":"blue","to":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/1"}}}}}})",
         "interface: check source NAT ruleset 'a': ruleset is included in the VRF 'blue' and interface 'gigabitethernet 1/0/1' is "
         "not included in this VRF\n"},
        {R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/2"}}}}}})",
         "interface: check destination NAT ruleset 'a': interface 'gigabitethernet 1/0/2' is included in the VRF 'blue' and "
         "ruleset is not included in this VRF\n"},
        {R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/1"}},
                                                "b":{"from":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/1"}}}}}})",
         "interface: check destination NAT ruleset 'a': interface 'gigabitethernet 1/0/1' already bound to ruleset 'b'\n"},
        {R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"zone","zone":"dmz"}}}}}})",
         "zone: check destination NAT ruleset 'a': security zone 'dmz' does not exist\n"},
        // Static NAT whose scope is a destination ruleset's, in another VRF: VRFs are not compared.
        {R"({"vrfs":{"green":{}},"nat":{
             "destination":{"rulesets":{"d":{"vrf-instance":"green","from":{"ruleset_type":"default"}}}},
             "source":{"rulesets":{"s":{"to":{"ruleset_type":"default"},
               "rules":{"rule 1":{"then":{"nat_type":"off","static_nat":true}}}}}}}})",
         "to: check source NAT ruleset 's' : the scope of the ruleset overlaps with the scope of the ruleset 'd' in destination NAT\n"},
        // A failing source ruleset stops the area before the destination side.
        {R"({"nat":{"source":{"rulesets":{"s":{"vrf-instance":"red"}}},"destination":{"rulesets":{"d":{"vrf-instance":"red"}}}}})",
         "vrf-instance: check source NAT ruleset 's' : VRF 'red' not exist\n"},
    };
    for (const auto &c : cases) {
        // Without the reset, ruleset "a" of the previous case would stay in the candidate and
        // could add its own reason or mask the one expected.
        zex::test::reset_root(candidate());
        // Brings back VRF "blue" and the three ports, which the cases name without defining them.
        ASSERT_EQ(load(zex::test::kNatBase), 0);
        // Loading has to succeed even for a broken block: a missing VRF, pool or interface is
        // found by the validation, not by the parser.
        ASSERT_EQ(load(c.json), 0) << c.json << captured();
        EXPECT_EQ(validate(), -1) << c.json;
        // Comparing the whole text also fails a case that attaches a second, unexpected reason.
        EXPECT_EQ(reasons(), c.reason) << c.json;
    }
}

TEST_F(NatAreaTest, ValidConfigurationsPass) {
    // Several entries are close neighbours of refused ones above. Two default destination rulesets
    // clash in one VRF, for example, but pass here because "b" is in "blue"; an ICMP match is
    // refused with port range 5-6 but passes when the interface action has no range.
    const char *cases[] = {
        // Defaults in different VRFs; a disabled incomplete destination rule.
        R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"default"}},
              "b":{"vrf-instance":"blue","from":{"ruleset_type":"default"},"rules":{"rule 1":{}}}}}}})",
        // Static NAT of an unbound ruleset does not overlap anything.
        R"({"nat":{"destination":{"rulesets":{"d":{"from":{"ruleset_type":"default"}}}},
              "source":{"rulesets":{"s":{"rules":{"rule 1":{"then":{"nat_type":"off","static_nat":true}}}}}}}})",
        // One interface in a destination and a source ruleset.
        R"({"nat":{"destination":{"rulesets":{"d":{"from":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/3"}}}},
              "source":{"rulesets":{"s":{"to":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/3"}}}}}})",
        // An interface action without a port range, whatever the protocol.
        R"({"nat":{"source":{"rulesets":{"s":{"rules":{"rule 1":{"then":{"nat_type":"interface"},"match":{"protocol":"icmp"}}}}}}}})",
    };
    for (const char *json : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(zex::test::kNatBase), 0);
        ASSERT_EQ(load(json), 0) << json << captured();
        // Prints both the NAT reasons and the general error text, since the validation covers the
        // whole configuration and may fail outside NAT.
        EXPECT_EQ(validate(), 0) << json << reasons() << err.text;
    }
}

TEST_F(NatAreaTest, ZoneBindingNeedsTheZoneInTheRulesetsVrf) {
    // The zones go in before the loads, and the loaded texts name no zones of their own, so both
    // stay in place for the two validations.
    add_zone(0, "lan");
    add_zone(1, "guest", "blue");
    ASSERT_EQ(load(R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"zone","zone":"lan"}}}}}})"), 0);
    EXPECT_EQ(validate(), 0) << reasons();
    // Adds "b" in slot 1 beside "a", which has just passed, so the reason that follows belongs to
    // "b" alone.
    ASSERT_EQ(load(R"({"nat":{"destination":{"rulesets":{"b":{"from":{"ruleset_type":"zone","zone":"guest"}}}}}})"), 0);
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(reasons(), "zone: check destination NAT ruleset 'b': security zone 'guest' is included in the VRF 'blue' and "
                         "ruleset is not included in this VRF\n");
    // The reason points at the binding inside the ruleset and not at the ruleset itself; the test
    // compares addresses, so slot 1 must still be "b".
    EXPECT_EQ(reason_object(), &dset(1)->from);
}

// The second checks run when an attribute is set, with the context.
TEST_F(NatAreaTest, BindingAttributesAreCheckedWhenSet) {
    // The slots follow the text: 0 is "a", 1 is "b", 2 is "c". "a" and "c" name no VRF and so
    // compete for one default, while "b" has "blue" to itself.
    ASSERT_EQ(load(R"({"nat":{"destination":{"rulesets":{"a":{"from":{"ruleset_type":"default"}},"b":{"vrf-instance":"blue"},"c":{}}}}})"), 0);
    EXPECT_EQ(set(&dset(2)->from, "ruleset_type", "default"), -1);
    EXPECT_EQ(reasons(), "ruleset-type: Ruleset 'a' already set as default\n");
    // A refused value must not stay in the object: the type of "c" is still 0 as before the call.
    EXPECT_EQ(dset(2)->from.ruleset_type, 0u);
    // The default held by "a" does not count here, because defaults are compared within one VRF.
    EXPECT_EQ(set(&dset(1)->from, "ruleset_type", "default"), 0) << reasons();
    // A tunnel belongs in "tunnel"; a port of the switch in "interface".
    EXPECT_EQ(set(&dset(2)->from, "interface", "gre 1"), -1);
    EXPECT_EQ(reasons(), "interface: internal error\n");
    EXPECT_EQ(set(&dset(2)->from, "tunnel", "gigabitethernet 1/0/1"), -1);
    EXPECT_EQ(reasons(), "tunnel: internal error\n");
    // The port is accepted although ruleset_type of "c" is still 0, so the binding may be given
    // before its type.
    EXPECT_EQ(set(&dset(2)->from, "interface", "gigabitethernet 1/0/3"), 0) << reasons();
    // Clearing passes; the VRF must exist.
    EXPECT_EQ(set(&dset(2)->from, "interface", nullptr), 0);
    EXPECT_EQ(set(dset(2), "vrf-instance", "red"), -1);
    EXPECT_EQ(reasons(), "vrf-instance: check destination NAT ruleset 'c' : VRF 'red' not exist\n");
    EXPECT_EQ(set(dset(2), "vrf-instance", "blue"), 0);
}

TEST_F(NatAreaTest, PortsOutsideRoutingModesCannotBeBound) {
    // Overrides the routerport mode that the base block gave to port 1/0/3; the port keeps its
    // address and differs from the bindable ports by its mode.
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/3":{"port-mode":"switchport"}}},
                     "nat":{"source":{"rulesets":{"a":{}}}}})"), 0) << captured();
    EXPECT_EQ(set(&sset(0)->to, "interface", "gigabitethernet 1/0/3"), -1);
    // One refusal attaches two entries, the fault and then the hint about modes. The assertion
    // stops the test here if there are fewer, since entries 0 and 1 are read next.
    ASSERT_EQ(ZEXobject_error_ctx_count(ctx_), 2u) << reasons();
    EXPECT_STREQ(ZEXobject_error_ctx_text(ctx_, 0), "check source NAT ruleset 'a': Can not enable SNAT on interface gigabitethernet 1/0/3");
    EXPECT_STREQ(ZEXobject_error_ctx_key(ctx_, 1), "interface");
    // rfind with position 0 tests for a prefix, so the list of modes after "set mode " is left
    // open.
    EXPECT_EQ(std::string(ZEXobject_error_ctx_text(ctx_, 1)).rfind(", set mode ", 0), 0u) << ZEXobject_error_ctx_text(ctx_, 1);
}

TEST_F(NatAreaTest, NonLocalInterfaceNeedsTheCluster) {
    ASSERT_EQ(load(R"({"nat":{"destination":{"rulesets":{"a":{}}}}})"), 0);
    // The base ports all begin with unit 1. This port begins with 2 and is not configured either,
    // yet the reason given is the cluster and not a missing interface.
    EXPECT_EQ(set(&dset(0)->from, "interface", "gigabitethernet 2/0/1"), -1);
    EXPECT_EQ(reasons(), "interface: check destination NAT ruleset 'a': you cannot use non-local interfaces gigabitethernet 2/0/1 as "
                         "'from interface' when cluster is disabled\n");
}

TEST_F(NatAreaTest, EnablingAnIncompleteRuleIsRefused) {
    // Rule 9 has no action at all, while rule 8 has "off", which needs no pool, port or match to
    // be complete.
    ASSERT_EQ(load(R"({"nat":{"destination":{"rulesets":{"a":{"rules":{"rule 9":{}}}}},
                             "source":{"rulesets":{"s":{"rules":{"rule 8":{"then":{"nat_type":"off"}}}}}}}})"), 0);
    auto *r = dset(0)->rules.element[0];
    EXPECT_EQ(set(r, "enable", "true"), -1);
    EXPECT_EQ(reasons(), "enable: please, set these parameters for rule 9:\n\t 'action'\n");
    // The refused "enable" is not kept, so the rule remains disabled and the next call starts from
    // there.
    EXPECT_EQ(r->enable, 0);
    // Disabling passes although rule 9 still lacks its action; completeness matters only for
    // switching on.
    EXPECT_EQ(set(r, "enable", "false"), 0);
    EXPECT_EQ(set(sset(0)->rules.element[0], "enable", "true"), 0) << reasons();
    // Rule 8 is enabled by now but not static, so the answer is 0.
    EXPECT_EQ(ZEXconfig_nat_source_ruleset_has_static_rule(sset(0)), 0);
    // Set directly in the field, so no check runs in between and only the query's own condition is
    // tested.
    sset(0)->rules.element[0]->then.static_nat = 1;
    EXPECT_EQ(ZEXconfig_nat_source_ruleset_has_static_rule(sset(0)), 1);
    // The rule is still static, but a disabled rule does not count: the query wants both flags on
    // the same rule.
    sset(0)->rules.element[0]->enable = 0;
    EXPECT_EQ(ZEXconfig_nat_source_ruleset_has_static_rule(sset(0)), 0);
}

// The completeness test writes into the caller's buffer within the size it
// is given, which may be far smaller than a record: a text that does not fit
// is cut there and answered -1, and no byte past the size is touched.
TEST_F(NatAreaTest, DestinationRuleCompletenessStaysWithinTheCallersBuffer) {
    ASSERT_EQ(load(R"({"nat":{"destination":{"rulesets":{"a":{"rules":{"rule 9":{}}}}}}})"), 0);
    const void *rule = dset(0)->rules.element[0];
    // Has no newline at the end; the one seen in other expected texts is added by reasons().
    const std::string full = "please, set these parameters for rule 9:\n\t 'action'";
    // The answer is -1 for a text that was cut and 0 for an incomplete rule whose text fits. The
    // full text has 51 characters, so size 51 keeps 50 and answers -1, while size 52 holds
    // everything with the terminator and answers 0. Size 20 keeps 19 characters for the same
    // reason.
    const struct {
        size_t size;
        int answer;
        std::string text;
    } cases[] = {
        {0, -1, ""},
        {1, -1, ""},
        {20, -1, full.substr(0, 19)},
        {full.size(), -1, full.substr(0, full.size() - 1)},  // one short: the terminator does not fit
        {full.size() + 1, 0, full},                          // exact fit
        {ZEXOBJECT_ERROR_TEXT_SIZE, 0, full},
    };
    for (const auto &c : cases) {
        constexpr char kUntouched = 'Z';
        // Sixteen bytes longer than a record, so that a write just past the record still lands in
        // memory that can be inspected. The alignment is needed because the bytes are handed over
        // as a record.
        alignas(ZEXobject_error_description) char buf[sizeof(ZEXobject_error_description) + 16];
        // Marks each byte beforehand, so that a written one can be told apart; the expected texts
        // contain no 'Z' that could hide a write.
        memset(buf, kUntouched, sizeof buf);
        auto *msg = reinterpret_cast<ZEXobject_error_description *>(buf);
        EXPECT_EQ(ZEXconfig_nat_destination_rule_does_have_errors(rule, msg, c.size, candidate()), c.answer) << c.size;
        // With size 0 there is no room even for a terminator, so buf must not be read as a string.
        // For other sizes the read relies on the text standing at the start of the record and
        // being terminated within the size.
        if (c.size) {
            EXPECT_EQ(std::string(buf), c.text) << c.size;
        } else {
            EXPECT_EQ(buf[0], kUntouched);
        }
        // Begins at the first byte after the size given, so for size 20 the bytes from index 20 to
        // the end of buf must still hold the mark.
        for (size_t i = c.size; i < sizeof buf; ++i)
            if (buf[i] != kUntouched) {
                // Reports only the first stray byte of a size and lets the remaining sizes run.
                ADD_FAILURE() << "size " << c.size << ": byte " << i << " written";
                break;
            }
    }
}

// A complete rule answers 1 with the header alone in the buffer, when the
// header fits.
TEST_F(NatAreaTest, CompleteDestinationRuleAnswersOneWhenTheHeaderFits) {
    // The pool has an address and no port, so the rule needs no TCP or UDP match. The rule is not
    // enabled, and the test judges it all the same.
    ASSERT_EQ(load(R"({"nat":{"destination":{"pools":{"p":{"address":"10.0.0.5"}},
                             "rulesets":{"a":{"rules":{"rule 3":{"then":{"nat_type":"pool","pool":"p"}}}}}}}})"), 0);
    const void *rule = dset(0)->rules.element[0];
    // The header has 40 characters, so a size of 41 is the smallest that answers 1.
    const std::string header = "please, set these parameters for rule 3:";
    ZEXobject_error_description msg;
    ZEXobject_error_description_clear(&msg);
    EXPECT_EQ(ZEXconfig_nat_destination_rule_does_have_errors(rule, &msg, sizeof msg.text, candidate()), 1) << captured();
    EXPECT_EQ(std::string(msg.text), header);
    EXPECT_EQ(ZEXconfig_nat_destination_rule_does_have_errors(rule, &msg, header.size() + 1, candidate()), 1);
    // One byte short for the terminator. Here -1 says only that the text did not fit, not that the
    // rule is incomplete, so a caller must not read it as a verdict on the rule.
    EXPECT_EQ(ZEXconfig_nat_destination_rule_does_have_errors(rule, &msg, header.size(), candidate()), -1);
}

// ---- queries of other areas ------------------------------------------------

TEST_F(NatAreaTest, InterfaceUseNamesTheDestinationRulesetFirst) {
    // Port 1/0/3 is bound on both sides, in source ruleset "s" and destination ruleset "d". On the
    // destination side "t" takes slot 0 and "d" slot 1, which the index answers below depend on.
    ASSERT_EQ(load(R"({"nat":{
        "source":{"rulesets":{"s":{"to":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/3"}}}},
        "destination":{"rulesets":{"t":{"from":{"ruleset_type":"tunnel","tunnel":"gre 4"}},
                                    "d":{"from":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/3"}}}}}})"), 0)
        << captured();
    const ZEXconfig_iface_desc_t gi = zex::test::desc_of("gigabitethernet 1/0/3"), gre = zex::test::desc_of("gre 4");
    ZEXobject_error_description e{};
    // The format and its arguments supply the beginning of the sentence, and the query appends
    // which ruleset uses the descriptor. Both "s" and "d" match, and "d" is the one named.
    EXPECT_EQ(ZEXconfig_nat_rulesets_check_desc_is_used(&nat(), &gi, &e, "interface '%s'", "gigabitethernet 1/0/3"), 1);
    EXPECT_STREQ(e.text, "interface 'gigabitethernet 1/0/3' used in destination nat ruleset 'd'");
    EXPECT_EQ(ZEXconfig_nat_rulesets_check_desc_is_used(&nat(), &gre, &e, "tunnel gre %d", 4), 1);
    EXPECT_STREQ(e.text, "tunnel gre 4 used in destination nat ruleset 't'");
    // The tunnel binding is not an "interface" field.
    EXPECT_EQ(ZEXconfig_search_nat_destination_ruleset_by_interface(&nat().destination.rulesets, &gre), -1);
    // This search also looks at tunnel bindings, so it finds "t" in slot 0 where the search by
    // interface answered -1.
    EXPECT_EQ(ZEXconfig_nat_destination_rulesets_search_nat_destination_ruleset_by_iface_desc(&nat().destination.rulesets, &gre), 0);
    EXPECT_EQ(ZEXconfig_search_nat_source_ruleset_by_interface(&nat().source.rulesets, &gi), 0);
    // A ruleset not in use in slot 0 hides the later ones.
    dset(0)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_search_nat_destination_ruleset_by_interface(&nat().destination.rulesets, &gi), -1);
    // Nothing bound: 0 and the record untouched.
    const ZEXconfig_iface_desc_t other = zex::test::desc_of("gigabitethernet 1/0/1");
    // A known text makes any write visible: after a query without a match it must still read
    // "kept".
    snprintf(e.text, sizeof e.text, "kept");
    EXPECT_EQ(ZEXconfig_nat_rulesets_check_desc_is_used(&nat(), &other, &e, "x"), 0);
    EXPECT_STREQ(e.text, "kept");
    // A caller's text that does not fit the record is refused.
    const std::string huge(900, 'x');
    // Ruleset "s" still binds this port, so there is a match to report; the answer is -1 because
    // 900 characters do not fit the record.
    EXPECT_EQ(ZEXconfig_nat_rulesets_check_desc_is_used(&nat(), &gi, &e, "%s", huge.c_str()), -1);
}

TEST_F(NatAreaTest, VrfDeletionSeesRulesets) {
    // Uses a VRF of its own, since "blue" already has a port of the base block in it. Ruleset "s"
    // is thus the only user of "green".
    ASSERT_EQ(load(R"({"vrfs":{"green":{}},"nat":{"source":{"rulesets":{"s":{"vrf-instance":"green"}}}}})"), 0);
    ZEXconfig_vrf_user_t user{};
    // The answer is the number of users found, and their names are placed in user.text from index
    // 0.
    EXPECT_EQ(ZEXconfig_vrf_users_nat_source_rulesets(candidate(), "green", &user), 1);
    EXPECT_STREQ(user.text[0], "s");
    EXPECT_EQ(ZEXconfig_vrf_users_nat_destination_rulesets(candidate(), "green", &user), 0);
    // Deleting the VRF is refused while the ruleset names it.
    const int idx = ZEXconfig_vrfs_search(&candidate()->vrfs, "green", candidate(), nullptr);
    // A failed search gives a negative index, which must not be used to address the VRF element
    // below.
    ASSERT_GE(idx, 0);
    ZEXobject_error_description e{};
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[idx], candidate(), &e, 0), -1);
    // Looks for the sentence inside the text, so other wording around it does not matter to the
    // test.
    EXPECT_NE(std::string(e.text).find("VRF 'green' is used in source NAT ruleset 's'"), std::string::npos) << e.text;
    // Once the ruleset is reset to its defaults it no longer names "green", and the same query
    // drops from 1 to 0.
    ASSERT_EQ(ZEXconfig_nat_source_ruleset_default(sset(0), candidate(), &e, 2), 0);
    EXPECT_EQ(ZEXconfig_vrf_users_nat_source_rulesets(candidate(), "green", &user), 0);
}


// Static source NAT needs a group of exactly one IPv4 prefix and no range.
TEST_F(NatAreaTest, StaticNetmapNeedsAGroupOfOnePrefix) {
    const struct {
        const char *groups, *source, *reason;
    } cases[] = {
        {R"({"two":{"prefixes":{"10.0.0.0/24":{},"10.1.0.0/24":{}}}})", "object-group two",
         "please, set these parameters for rule 1:\n\t 'object-group two must contain ip prefix and number of ip prefixes must be "
         "no more then 1'"},
        {R"({"ranged":{"prefixes":{"10.0.0.0/24":{}},"ipranges":{"10.2.0.1-10.2.0.9":{}}}})", "object-group ranged",
         "please, set these parameters for rule 1:\n\t 'object-group ranged must not contain a address-range'"},
        {R"({"one":{"prefixes":{"10.0.0.0/24":{}}}})", "object-group missing",
         "please, set these parameters for rule 1:\n\t 'object-group missing not found'"},
        {R"({"one":{"prefixes":{"10.0.0.0/24":{}}}})", "object-group any",
         "please, set these parameters for rule 1:\n\t 'match [not] source-address { object-group | prefix }'\n\t 'you must "
         "create a object-group network and add only a single ip prefix '203.0.113.0/24' to it'"},
        {R"({"one":{"prefixes":{"10.0.0.0/24":{}}}})", "object-group one", nullptr},
        // From "any", a group of the netmap's prefix alone satisfies the unit,
        // wherever it stands in the list; one with another prefix beside it
        // does not.
        {R"({"one":{"prefixes":{"203.0.113.0/24":{}}}})", "object-group any",
         "please, set these parameters for rule 1:\n\t 'match [not] source-address { object-group | prefix }'"},
        {R"({"a":{"prefixes":{"10.0.0.0/24":{}}},"b":{"ipranges":{"10.2.0.1-10.2.0.9":{}}},"c":{"prefixes":{"203.0.113.0/24":{}}}})",
         "object-group any", "please, set these parameters for rule 1:\n\t 'match [not] source-address { object-group | prefix }'"},
        {R"({"two":{"prefixes":{"203.0.113.0/24":{},"10.1.0.0/24":{}}}})", "object-group any",
         "please, set these parameters for rule 1:\n\t 'match [not] source-address { object-group | prefix }'\n\t 'you must "
         "create a object-group network and add only a single ip prefix '203.0.113.0/24' to it'"},
    };
    for (const auto &c : cases) {
        // Groups and rules of the previous case must go, because with "any" a leftover group of
        // the netmap's prefix would change the expected reason.
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(zex::test::kNatBase), 0);
        // The rule is written without "enable", yet the validation below still judges it, as
        // source rules are checked whether enabled or not.
        const std::string json = cat(R"({"object-group":{"networks":)", c.groups, R"(},"nat":{"source":{"rulesets":{"s":{"rules":{
            "rule 1":{"then":{"nat_type":"netmap","static_nat":true,"netmap":{"address":"203.0.113.0","prefix_len":24}},
                      "match":{"source_address":")", c.source, R"("}}}}}}}})");
        ASSERT_EQ(load(json), 0) << json << captured();
        auto *rule = sset(0)->rules.element[0];
        if (!c.reason) {
            EXPECT_EQ(validate(), 0) << reasons();
            // Skips the attempt to enable the rule, which is expected to fail only for the refused
            // cases.
            continue;
        }
        EXPECT_EQ(validate(), -1) << c.source;
        EXPECT_EQ(reasons(), cat(": ", c.reason, "\n")) << c.source;
        // The reason is attached to the rule itself, while its key is empty because no single
        // attribute is at fault.
        EXPECT_EQ(reason_object(), rule);
        // Enabling the rule runs the same test and attaches it under "enable".
        EXPECT_EQ(set(rule, "enable", "true"), -1);
        // The text is the same as from the validation and only the key differs, so a change to the
        // rule test shows in both places.
        EXPECT_EQ(reasons(), cat("enable: ", c.reason, "\n")) << c.source;
    }
}

}  // namespace
