// The zone-pair rule match: its criteria's text forms through a load and a
// save, and the checks that keep them consistent with each other, with the
// object groups and with the rule's zone pair.
#include "fixture.hpp"
#include "error_record.hpp"
#include "network.h"
#include "zexconfig/objects.h"

namespace {

using zex::test::SecurityTest;
using M = ZEXconfig_security_zone_pair_rule_match_t;
using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);

// Builds criterion values by hand and passes them straight to the checks. A check judges a
// proposed value against what the match already holds and does not store it, so the tests write
// fields such as m->protocol themselves to set up the next verdict.
class Match : public SecurityTest {
protected:
    M *make(const char *key) {
        const int i = rule(key);
        // A fatal assertion can't be used in a function that returns a value, so a failure is
        // recorded here and null is returned.
        EXPECT_GE(i, 0) << key;
        return i < 0 ? nullptr : &sec().zone_pair_rules.element[i]->match;
    }
    template <typename V>
    int check(Check fn, M *m, const V &v) {
        clear_err();
        // The size comes from the type of v, so the caller must pass exactly the type that the
        // check expects; a bare integer given as a protocol is refused for its size.
        return fn(candidate(), m, &v, sizeof v, &err);
    }
    int reset(Check fn, M *m) {
        clear_err();
        // A null value of size zero asks whether the criterion may be unset.
        return fn(candidate(), m, nullptr, 0, &err);
    }
    static ZEXconfig_match_protocol_t protocol(const char *name, bool negate = false) {
        ZEXconfig_match_protocol_t p{};
        p.negate = negate;
        snprintf(p.text, sizeof p.text, "%s", name);
        return p;
    }
    static ZEXconfig_match_port_t port_group(const char *name) {
        ZEXconfig_match_port_t p{};
        // Kind 2 is a group given by name; kind 3, used by any_port(), is any port and carries no
        // value.
        p.kind = 2;
        snprintf(p.value.name, sizeof p.value.name, "%s", name);
        return p;
    }
    static ZEXconfig_match_port_t any_port() {
        ZEXconfig_match_port_t p{};
        p.kind = 3;
        return p;
    }
    static ZEXconfig_match_address_t prefix(const char *text) {
        ZEXconfig_match_address_t a{};
        a.kind = 1;
        EXPECT_EQ(network_ip_parse_prefix(text, &a.value.prefix), 0) << text;
        return a;
    }
    static ZEXconfig_match_address_t address_group(const char *name, uint8_t sort = 0) {
        ZEXconfig_match_address_t a{};
        a.kind = 4;
        // The sort tells which kind of group the name belongs to: these tests pass 0 for networks
        // and 3 for countries, and a load stores 2 for domain names.
        a.value.group.sort = sort;
        snprintf(a.value.group.name, sizeof a.value.group.name, "%s", name);
        return a;
    }
    static ZEXconfig_match_icmp_t icmp(const char *type) {
        ZEXconfig_match_icmp_t i{};
        snprintf(i.type, sizeof i.type, "%s", type);
        // Zero is a real ICMP code, so -1 stands for no code. With an empty type as well, the
        // value counts as no ICMP criterion, which is how a test takes one back.
        i.code = -1;
        return i;
    }
    static ZEXconfig_match_application_t application(const char *name) {
        ZEXconfig_match_application_t a{};
        snprintf(a.text, sizeof a.text, "%s", name);
        return a;
    }
    static ZEXconfig_match_mac_t mac_group(const char *name) {
        ZEXconfig_match_mac_t m{};
        // The first byte of the value is the kind and the name starts at the second, which leaves
        // one byte less for the text.
        m.value[0] = 2;
        snprintf(reinterpret_cast<char *>(m.value + 1), sizeof m.value - 1, "%s", name);
        return m;
    }
};

// The value for "any" differs by criterion: 3 for MAC addresses and ports, 5 for addresses, -1 for
// the ICMP codes. A match filled with zeros is therefore not the same as a new one.
TEST_F(Match, NewMatchHoldsTheAnyKinds) {
    const M &m = *make("za zb 1");
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_protocol_is_default(&m.protocol), 1);
    EXPECT_EQ(m.source_mac.value[0], 3);
    EXPECT_EQ(m.destination_mac.value[0], 3);
    EXPECT_EQ(m.source_address.kind, 5);
    EXPECT_EQ(m.destination_address.kind, 5);
    EXPECT_EQ(m.source_address_port.kind, 3);
    EXPECT_EQ(m.source_port.kind, 3);
    EXPECT_EQ(m.destination_port.kind, 3);
    EXPECT_EQ(m.icmp.code, -1);
    EXPECT_EQ(m.icmp6.code, -1);
    EXPECT_EQ(m.fragment, 0u);
    EXPECT_STREQ(ZEXconfig_security_zone_pair_rule_match_fragment_stringize(m.fragment), "none");
}

// Every criterion's text form is read by a load, judged by its check and
// written back the same by a save.
TEST_F(Match, CriteriaLoadAndSaveInTheirTextForms) {
    // The groups are loaded first because the rules name them, and a check refuses a group that it
    // can't find.
    ASSERT_EQ(load(R"({"object-group":{
        "networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}},
        "domain-names":{"cdn":{"entries":{"cdn.example.net":{"domain":"cdn.example.net"}}}},
        "services":{"web":{"portranges":{"80":{}}}},
        "macs":{"phones":{"addresses":{"00:11:22:33:44:55 ff:ff:ff:00:00:00":{}}}},
        "address-ports":{"dns":{"pairs":{"10.0.0.53:53":{}}}},
        "applications":{"social":{"apps":{"facebook":{}}}}}})"),
              0)
        << zex::test::captured();
    ASSERT_GE(zone("za"), 0);
    ASSERT_GE(zone("zb"), 0);
    ASSERT_GE(pair("za zb"), 0) << text();
    // Keys in the order a save writes them.
    const std::string rules = R"({"za zb 1":{"match":{"application":"not social","destination_address":"not object-group domain-name cdn",)"
                              R"("destination_port":"object-group web","fragment":"not-fragment","protocol":"tcp",)"
                              R"("source_address":"object-group lan","source_mac":"not object-group phones"}},)"
                              R"("za zb 2":{"match":{"destination_address_port":"object-group dns","protocol":"udp",)"
                              R"("source_mac":"00:11:22:33:44:55 ff:ff:ff:ff:ff:ff"}},)"
                              R"("za zb 3":{"match":{"icmp":"echo-request","protocol":"icmp","source_address":"10.1.0.0/16"}}})";
    // In the first rule destination_port comes before protocol, although a port is accepted only
    // with TCP or UDP. The load must still succeed, so its verdict can't depend on the protocol
    // coming first in the text.
    ASSERT_EQ(load(zex::test::cat(R"({"security":{"zone-pair-rules":)", rules, "}}")), 0) << zex::test::captured();
    const M &m = sec().zone_pair_rules.element[0]->match;
    // The text "not object-group domain-name cdn" ends up in three places: kind 4 for a group,
    // sort 2 for domain names, and the negate flag for the leading "not".
    EXPECT_EQ(m.destination_address.kind, 4);
    EXPECT_EQ(m.destination_address.value.group.sort, 2) << "the group's kind is kept";
    EXPECT_EQ(m.destination_address.negate, 1);
    // The comparison is of whole strings, so it covers the order of the keys and the spelling of
    // each value as well as the values.
    EXPECT_EQ(saved("zone-pair-rules"), rules);
}

TEST_F(Match, TextFormsThatAreRefused) {
    ASSERT_GE(zone("za"), 0);
    ASSERT_GE(zone("zb"), 0);
    ASSERT_GE(pair("za zb"), 0);
    // The zones and the pair exist, so what is left to refuse is the text: a group keyword with no
    // name, with only a blank or with two names, a MAC address of three octets, and an application
    // of two words. Any non-zero result will do; the message is not compared.
    for (const char *m : {R"("source_mac":"object-group")", R"("source_mac":"00:11:22")", R"("application":"two words")",
                          R"("source_address":"object-group ")", R"("source_address":"object-group a b")"}) {
        EXPECT_NE(load(zex::test::cat(R"({"security":{"zone-pair-rules":{"za zb 1":{"match":{)", m, "}}}}}")), 0) << m;
    }
}

// The rule is tested from both ends: a port or ICMP value needs a fitting protocol, and a protocol
// can't be changed or unset while such a value depends on it.
TEST_F(Match, ProtocolAgainstPortsAndIcmp) {
    ASSERT_EQ(load(R"({"object-group":{"services":{"web":{"portranges":{"80":{}}}}}})"), 0) << zex::test::captured();
    M *m = make("za zb 1");
    // Ports need TCP or UDP, whatever their value.
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_port, m, port_group("web")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-port': attempt to use rule for non TCP/UDP protocol");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_port, m, any_port()), -1);
    m->protocol = protocol("tcp");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_port, m, port_group("nosuch")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-port': service object-group 'nosuch' does not exist");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_port, m, port_group("web")), 0) << text();

    const Check proto = ZEXconfig_check_security_zone_pair_rule_match_protocol;
    // The port accepted just above was only judged, not stored, so the protocol can still be
    // unset.
    EXPECT_EQ(reset(proto, m), 0) << "no port set yet";
    // Storing the port by hand creates the conflict. Unsetting the protocol and changing it to
    // ICMP are then refused with different messages, while a change from TCP to UDP keeps the port
    // valid.
    m->source_port = port_group("web");
    EXPECT_EQ(reset(proto, m), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'protocol': attempt to unset TCP/UDP protocol with some match by port");
    EXPECT_EQ(check(proto, m, protocol("icmp")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'protocol': attempt to set non TCP/UDP protocol with some match by port");
    EXPECT_EQ(check(proto, m, protocol("udp")), 0) << text();
    // The port goes back to "any" so that only the ICMP value decides the cases below.
    m->source_port = any_port();

    m->icmp = icmp("echo-request");
    // A negated "icmp" means every protocol except ICMP, so it conflicts with a stored ICMP type
    // just as "udp" does.
    const struct {
        ZEXconfig_match_protocol_t p;
        const char *msg;
    } cases[] = {
        {protocol("udp"), "check zone-pair rule 'protocol': attempt to set non ICMP protocol with some ICMP preferences"},
        {protocol("icmp", true), "check zone-pair rule 'protocol': attempt to set non ICMP protocol with some ICMP preferences"},
        {protocol("icmp"), ""},
    };
    for (const auto &c : cases) {
        // An empty message in the table stands for acceptance: its first character is zero, so 0
        // is expected, and any other message expects -1.
        EXPECT_EQ(check(proto, m, c.p), c.msg[0] ? -1 : 0) << c.p.text;
        EXPECT_EQ(text(), c.msg) << c.p.text;
    }
    // With the ICMP type emptied and an ICMP6 type stored, "icmp" is now the wrong protocol: the
    // two families are held to separate rules.
    m->icmp = icmp("");
    m->icmp6 = icmp("echo-request");
    EXPECT_EQ(check(proto, m, protocol("icmp")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'protocol': attempt to set non ICMP6 protocol with some ICMP6 preferences");
    // The wrong size is a caller's fault: logged, nothing written.
    clear_err();
    const uint32_t four = 0;
    // A refusal over size leaves the error text empty, so the caller gets only the -1 and the
    // reason is in the log.
    EXPECT_EQ(proto(candidate(), m, &four, sizeof four, &err), -1);
    EXPECT_EQ(text(), "");
    EXPECT_NE(zex::test::captured().find("IS_NE check failed: size (4 != 129)"), std::string::npos);
}

TEST_F(Match, IcmpNeedsItsProtocol) {
    M *m = make("za zb 1");
    // Only a plain, not negated protocol of the right family is enough. The criterion is called
    // icmp6, but the protocol that it needs is spelled "icmpv6".
    const struct {
        const char *proto;
        bool negate;
        Check fn;
        const char *msg;
    } cases[] = {
        {"tcp", false, ZEXconfig_check_security_zone_pair_rule_match_icmp,
         "check zone-pair rule 'icmp': attempt to set ICMP preferences for non ICMP protocol"},
        {"icmp", true, ZEXconfig_check_security_zone_pair_rule_match_icmp,
         "check zone-pair rule 'icmp': attempt to set ICMP preferences for non ICMP protocol"},
        {"icmp", false, ZEXconfig_check_security_zone_pair_rule_match_icmp, ""},
        {"icmp", false, ZEXconfig_check_security_zone_pair_rule_match_icmp6,
         "check zone-pair rule 'icmp6': attempt to set ICMP6 preferences for non ICMP6 protocol"},
        {"icmpv6", false, ZEXconfig_check_security_zone_pair_rule_match_icmp6, ""},
    };
    for (const auto &c : cases) {
        // All cases share one match, so the protocol is written anew for each; the checks leave
        // nothing behind that could affect the next case.
        m->protocol = protocol(c.proto, c.negate);
        EXPECT_EQ(check(c.fn, m, icmp("echo-request")), c.msg[0] ? -1 : 0) << c.proto;
        EXPECT_EQ(text(), c.msg) << c.proto;
    }
}

// On the pair "any self" only non-fragments may be matched by port, by
// address-port or by ICMP, and applications not at all.
TEST_F(Match, AnySelfNeedsNotFragment) {
    ASSERT_EQ(load(R"({"object-group":{"services":{"web":{"portranges":{"80":{}}}},)"
                   R"("applications":{"social":{"apps":{"facebook":{}}}}}})"),
              0)
        << zex::test::captured();
    // The checks below are given the candidate and the match, not the pair, yet their verdict
    // depends on the pair that the rule's key names.
    M *m = make("any self 1");
    m->protocol = protocol("tcp");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_port, m, port_group("web")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-port': can't use 'match destination-port' if not specified 'match not fragment'");
    ZEXconfig_match_address_port_t ap{};
    // Kind 3 is what a new match already holds for its source address-port, and even that value is
    // refused on this pair.
    ap.kind = 3;
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_source_address_port, m, ap), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'source-address-port': can't use 'match source-address-port' if not specified "
                      "'match not fragment'");
    m->protocol = protocol("icmp");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_icmp, m, icmp("echo-request")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'icmp': can't use 'match [not] icmp' if not specified 'match not fragment'");
    // 2 is "not-fragment". This one stored value lifts the refusal for ICMP here and for the port
    // below.
    m->fragment = 2;
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_icmp, m, icmp("echo-request")), 0) << text();
    m->protocol = protocol("tcp");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_port, m, port_group("web")), 0) << text();
    // The fragment value is still 2 at this point, so the refusal of applications does not depend
    // on it.
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_application, m, application("social")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'application': cannot use 'match application' if specified zone-pair is 'any self'");
    // A pair with a VRF is another pair.
    ASSERT_GE(vrf("blue"), 0);
    // This match keeps fragment at 0, the value with which the port was refused on "any self", and
    // the same port is accepted here.
    M *v = make("any self vrf blue 1");
    v->protocol = protocol("tcp");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_port, v, port_group("web")), 0) << text();
}

TEST_F(Match, ApplicationGroupAndZones) {
    ASSERT_EQ(load(R"({"object-group":{"applications":{"social":{"apps":{"facebook":{}}}}}})"), 0) << zex::test::captured();
    // Only the destination zone matters for "any": the pair "any trusted" may match an
    // application, "any any" may not. Between named zones the verdict rests on whether the group
    // exists.
    const struct {
        const char *key, *app, *msg;
    } cases[] = {
        {"any trusted 1", "social", ""},
        {"any any 1", "social", "check zone-pair rule 'application': attempt to use 'match application' for destination zone 'any'"},
        {"za zb 1", "nosuch", "check zone-pair rule 'application': application object-group 'nosuch' does not exist"},
        {"za zb 2", "", "check zone-pair rule 'application': application object-group '' does not exist"},
    };
    for (const auto &c : cases) {
        M *m = make(c.key);
        EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_application, m, application(c.app)), c.msg[0] ? -1 : 0)
            << c.key;
        EXPECT_EQ(text(), c.msg) << c.key;
    }
}

TEST_F(Match, FragmentAgainstPortsAndIcmp) {
    M *m = make("za zb 1");
    const Check frag = ZEXconfig_check_security_zone_pair_rule_match_fragment;
    const uint32_t fragment = 1, not_fragment = 2, none = 0;
    EXPECT_EQ(check(frag, m, fragment), 0) << "nothing to conflict with";
    // This test loads no group called "web". The fragment check looks at whether a port is set and
    // does not search for the group.
    m->source_port = port_group("web");
    EXPECT_EQ(check(frag, m, fragment), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'fragment': can't use 'match fragment' if specified 'match source-port', "
                      "'match destination-port' or 'match icmp'");
    // Zero, the value of a new match, is refused as well, so of the three values only not-fragment
    // passes while a port is set.
    EXPECT_EQ(check(frag, m, none), -1);
    EXPECT_EQ(check(frag, m, not_fragment), 0) << text();
    // The port is taken back so that the next refusal can come only from the ICMP type.
    m->source_port = any_port();
    m->icmp = icmp("echo-request");
    EXPECT_EQ(check(frag, m, fragment), -1);
    // The unknown word "none" is stored as not set, which has no text.
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_fragment_parse("none", &v), 0);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_fragment_stringize(v), nullptr);
}

TEST_F(Match, MacGroupMustExistAndHoldPrefixMasks) {
    // A mask is a prefix when its one bits are all at the front. ff:ff:ff:00:00:00 is 24 ones
    // followed by zeros, while ff:ff:00:ff:ff:ff has ones again after a zero byte, so the group
    // that holds it can't be used in a rule.
    ASSERT_EQ(load(R"({"object-group":{"macs":{"good":{"addresses":{"00:11:22:33:44:55 ff:ff:ff:00:00:00":{}}},)"
                   R"("bad":{"addresses":{"00:11:22:33:44:55 ff:ff:00:ff:ff:ff":{}}}}}})"),
              0)
        << zex::test::captured();
    M *m = make("za zb 1");
    // The name "any" is accepted although this test loads no group of that name, unlike "nosuch",
    // which is looked up and refused.
    const struct {
        Check fn;
        const char *group, *msg;
    } cases[] = {
        {ZEXconfig_check_security_zone_pair_rule_match_source_mac, "good", ""},
        {ZEXconfig_check_security_zone_pair_rule_match_source_mac, "any", ""},
        {ZEXconfig_check_security_zone_pair_rule_match_source_mac, "nosuch",
         "check zone-pair rule 'source-mac': mac object-group 'nosuch' does not exist"},
        {ZEXconfig_check_security_zone_pair_rule_match_destination_mac, "bad",
         "check zone-pair rule 'destination-mac': mask in pair '00:11:22:33:44:55 ff:ff:00:ff:ff:ff' is not a prefix"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check(c.fn, m, mac_group(c.group)), c.msg[0] ? -1 : 0) << c.group;
        EXPECT_EQ(text(), c.msg) << c.group;
    }
}

TEST_F(Match, AddressesGroupsValidityAndVersions) {
    ASSERT_EQ(load(R"({"object-group":{"networks":{"v6":{"prefixes":{"2001:db8::/32":{}}}},)"
                   R"("countries":{"eu":{"entries":{"DE":{"country":"DE"}}}}}})"),
              0)
        << zex::test::captured();
    M *m = make("za zb 1");
    const Check dst = ZEXconfig_check_security_zone_pair_rule_match_destination_address;
    // The source side is stored as IPv4, and the destination values below are compared with it.
    m->source_address = prefix("10.0.0.0/8");
    // A country group has no version to compare; a network group of IPv6 has.
    EXPECT_EQ(check(dst, m, address_group("eu", 3)), 0) << text();
    EXPECT_EQ(check(dst, m, address_group("v6")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-address': can't have different ip protocols with 'source-address'");
    EXPECT_EQ(check(dst, m, address_group("nosuch")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-address': object-group 'nosuch' does not exist");
    // Nor has a country group on the other side: the order the two sides are
    // set in does not change the verdict.
    m->source_address = address_group("eu", 3);
    EXPECT_EQ(check(dst, m, prefix("2001:db8::/32")), 0) << text();
    m->source_address = prefix("10.0.0.0/8");
    // The validity reason stands alone at the start of the text.
    clear_err();
    EXPECT_TRUE(zex::err::append(&err, "earlier reason"));
    const auto short_prefix = prefix("10.0.0.0/4");
    // The check is called directly because the helper would clear the record, and the earlier
    // reason has to be there to show that it is replaced.
    EXPECT_EQ(ZEXconfig_check_security_zone_pair_rule_match_source_address(candidate(), m, &short_prefix, sizeof short_prefix, &err),
              -1);
    EXPECT_EQ(text(), "forbidden prefix");
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_source_address, m, prefix("10.0.0.1/8")), -1);
    EXPECT_EQ(text(), "prefix is not subnet address");
    // Address and address-port exclude each other on one side.
    ZEXconfig_match_address_port_t ap{};
    ap.kind = 3;
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_source_address_port, m, ap), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'source-address-port': can't be used with 'match source-address' or 'match source-port'");
    // The same value passes on this side because no destination address was ever stored, only
    // judged. The protocol is still the default, so an address-port of kind 3 does not need TCP or
    // UDP here.
    EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_match_destination_address_port, m, ap), 0) << text();
    // Now the address-port is the stored one, which tests the exclusion from the other direction.
    // No group "dns" is loaded, and the refusal does not depend on it.
    m->destination_address_port.kind = 2;
    snprintf(m->destination_address_port.value.name, sizeof m->destination_address_port.value.name, "dns");
    EXPECT_EQ(check(dst, m, prefix("10.0.0.0/8")), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-address': can't be used with 'match destination-address-port'");
}

TEST_F(Match, AddressPortNeedsTcpOrUdpAndItsGroup) {
    ASSERT_EQ(load(R"({"object-group":{"address-ports":{"dns":{"pairs":{"10.0.0.53:53":{}}}}}})"), 0) << zex::test::captured();
    M *m = make("za zb 1");
    const Check dst = ZEXconfig_check_security_zone_pair_rule_match_destination_address_port;
    ZEXconfig_match_address_port_t pair{};
    // Kind 1 is a single address and port written in the rule itself, kind 2 a group given by
    // name.
    pair.kind = 1;
    ASSERT_EQ(network_ip_parse_address_port("10.0.0.1:53", &pair.value.pair), 0);
    EXPECT_EQ(check(dst, m, pair), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-address-port': attempt to use address-port '10.0.0.1:53' for non TCP/UDP protocol");
    m->protocol = protocol("udp");
    EXPECT_EQ(check(dst, m, pair), 0) << text();
    ZEXconfig_match_address_port_t group{};
    group.kind = 2;
    snprintf(group.value.name, sizeof group.value.name, "nosuch");
    // With the protocol settled, the group's existence decides: "nosuch" is refused, and "dns"
    // from the load is accepted.
    EXPECT_EQ(check(dst, m, group), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-address-port': address-port object-group 'nosuch' does not exist");
    snprintf(group.value.name, sizeof group.value.name, "dns");
    EXPECT_EQ(check(dst, m, group), 0) << text();
    // The group's pairs give its versions.
    ASSERT_EQ(network_ip_parse_address_port("[2001:db8::1]:53", &m->source_address_port.value.pair), 0);
    m->source_address_port.kind = 1;
    EXPECT_EQ(check(dst, m, group), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'destination-address-port': can't have different ip protocols with 'source-address-port'");
}

}  // namespace
