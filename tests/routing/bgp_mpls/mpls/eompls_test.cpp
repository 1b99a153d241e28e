// EoMPLS instances: keys, the attachment rules of p2p interfaces and VPLS
// bridges, the check of enabled instances and the cascading reset; and VPLS
// autodiscovery with its route targets.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "zexconfig/core.h"
#include "zexconfig/iface_predicates.h"

namespace {

using zex::test::captured;
using zex::test::cat;

// Drives the EoMPLS instance list and the VPLS autodiscovery list through the candidate
// configuration. A test loads JSON or creates elements by key, then calls a check, a query or a
// reset, and compares the return code and the text in the shared err record. Loaded elements take
// slots in the order of the text, so tests address them by index, and a slot number holds only
// until something is reset. Attribute rules are reached through set(), whole-area rules through
// validate(), and some checks are called directly to get past an earlier one that would answer
// first. Expected messages are compared whole, so a changed wording fails the test.
class EomplsTest : public zex::test::MplsTest {
protected:
    ZEXconfig_mpls_l2vpn_eomplses_t &eomplses() { return l2vpn().eomplses; }
    // The index is a slot number and is not checked here; slot 0 is the first instance loaded or
    // created in the test.
    ZEXconfig_mpls_l2vpn_eompls_t &eompls(int i) { return eomplses().element[i]; }
    ZEXconfig_mpls_l2vpn_autodiscoveries_t &ads() { return l2vpn().autodiscoveries; }
    // Returns the slot taken, or -1 with the reason in err. The record is cleared first, so that a
    // refusal without a reason shows up as an empty text and not as the message of an earlier
    // call.
    int create(const char *key) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_mpls_l2vpn_eomplses_create(&eomplses(), key, candidate(), &err);
    }
    // The attachment check of instance 0 on an interface named by its text.
    int attach(const char *iface) {
        // Both the record and the log start empty, so what text() gives afterwards belongs to this
        // attachment alone.
        ZEXobject_error_description_clear(&err);
        ZEXlog_capture_clear();
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(iface);
        // The check is called directly, with the descriptor passed by address and size, so a case
        // does not have to go through the attribute setter.
        return ZEXconfig_check_mpls_l2vpn_eompls_interface(candidate(), &eompls(0), &d, sizeof d, &err);
    }
};

// A name belongs to one instance whatever its type: with "p2p A" present, "vpls A" is refused,
// while lookups by full key still tell the two types apart.
TEST_F(EomplsTest, NamesAreUniqueAcrossTypes) {
    EXPECT_EQ(create("p2p A"), 0);
    // Creation hands out the slot and the name goes in by a separate call, so slot 0 is named
    // before the clash with "vpls A" is tried.
    ASSERT_EQ(ZEXconfig_mpls_l2vpn_eompls_name_set(&eompls(0), "p2p A"), 0);
    EXPECT_EQ(create("vpls A"), -1);
    EXPECT_EQ(text(), "check vpls 'A': eompls with name 'A' already exist with type 'p2p'");
    EXPECT_EQ(create("vpls B"), 1);
    // Three unreadable keys: a type without a name, an unknown type, and a name of 35 characters.
    // They fail with no reason written, unlike a clash of names.
    for (const char *bad : {"p2p", "any A", "p2p a-name-that-is-longer-than-31-chars"}) {
        EXPECT_EQ(create(bad), -1) << bad;
        EXPECT_EQ(text(), "");
    }
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_eomplses_search(&eomplses(), "p2p A", candidate(), &err), 0);
    // The type is part of the key here, so "vpls A" misses the p2p instance that the lookup by
    // bare name, next, finds in slot 0.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_eomplses_search(&eomplses(), "vpls A", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_eomplses_search_eompls_by_name(&eomplses(), "A"), 0);
    EXPECT_STREQ(ZEXconfig_mpls_l2vpn_eompls_name_get(&eompls(0)), "p2p A");
    // Slots 0 and 1 are taken by "p2p A" and "vpls B", so filling starts at 2, and each creation
    // must return the next index. Every new slot is named at once, which keeps the names distinct.
    for (int i = 2; i < ZEXCONFIG_MPLS_L2VPN_EOMPLSES_CNT; ++i) {
        ASSERT_EQ(create(cat("vpls N", i).c_str()), i);
        ZEXconfig_mpls_l2vpn_eompls_name_set(&eompls(i), cat("vpls N", i).c_str());
    }
    EXPECT_EQ(create("vpls LAST"), -1);
    EXPECT_EQ(text(), "Maximum number of EoMPLS instances: 256, delete some first");
}

// Covers the text forms of the two enumerations and the names query, including what a failed parse
// leaves in its output.
TEST_F(EomplsTest, EnumerationsAndNamesQuery) {
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_eompls_type_parse("vpls", &v), 0);
    EXPECT_EQ(v, 1u);
    // A failed parse still writes its output: v held 1 from "vpls" and becomes 2. Callers must
    // look at the return code and not expect the old value to survive.
    EXPECT_EQ(ZEXconfig_eompls_type_parse("ldp", &v), -1);
    EXPECT_EQ(v, 2u);
    EXPECT_STREQ(ZEXconfig_eompls_type_stringize(2), "");
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_eompls_transport_mode_parse("tunnel", &v), -1);
    // The transport mode marks a failed parse with all bits set, not with 2 as the instance type
    // does.
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_STREQ(ZEXconfig_mpls_l2vpn_eompls_transport_mode_stringize(1), "vlan");
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"eomplses":{"p2p A":{"transport-mode":"vlan"},"vpls B":{},"p2p C":{}}}})"), 0) << captured();
    // This request lists protocol names and takes nothing from the instances loaded above.
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_eomplses_names_get, &eomplses(), "l2protocols"),
              "stp lacp pnac R4 R5 R6 R7 R8 R9 RA RB RC RD lldp RF all");
    // Names come in slot order without their type: A and C are p2p, and B between them is skipped.
    // "any" is no type for this query and fails.
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_eomplses_names_get, &eomplses(), "p2p"), "A C");
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_eomplses_names_get, &eomplses(), "vpls"), "B");
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_eomplses_names_get, &eomplses(), "any"), "(failed)");
}

// Shows the order of the checks on an enabled instance, and that a disabled one may stay
// incomplete.
TEST_F(EomplsTest, EnabledInstancesNeedTheirAttachment) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"eomplses":{"p2p A":{},"vpls B":{}}}})"), 0) << captured();
    EXPECT_EQ(validate(), 0) << "disabled instances are not checked";
    // The flag is written straight into the structure, so no attribute check runs and validate()
    // is the first to judge the instance.
    eompls(0).enable = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check p2p 'A': pseudowire is not configured") << "pseudowires are checked first";
    // Called directly, the instance check gets to the missing interface; through validate() the
    // missing pseudowire would answer first.
    EXPECT_EQ(ZEXconfig_check_mpls_l2vpn_eomplses(cfgs(), &eomplses(), &err), -1);
    EXPECT_EQ(text(), "check p2p 'A': 'interface' not set");
    // Instance 0 is switched off again because its own error would be reported before the check
    // came to the VPLS instance in slot 1.
    eompls(0).enable = 0;
    eompls(1).enable = 1;
    EXPECT_EQ(ZEXconfig_check_mpls_l2vpn_eomplses(cfgs(), &eomplses(), &err), -1);
    EXPECT_EQ(text(), "check vpls 'B': 'bridge-group' not set");
}

// Separates the bridge rules applied when the group is set from the one applied at validation.
// Vpls B is slot 0 and vpls C slot 1; B has a pseudowire with a class, so validation gets as far
// as its bridge.
TEST_F(EomplsTest, VplsBridgeRules) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"bridges":{"bridge 5":{},"bridge 6":{"enable":true,"vrf-instance":"red"},"bridge 7":{"enable":true}},
        "mpls":{"l2vpn":{"eomplses":{"vpls B":{"enable":true,"bridge-group":5},"vpls C":{"bridge-group":7}},
                         "pw-classes":{"c":{}},"pws":{"vpls B pw 10.0.0.2 1":{"pw-class":"c"}}}}})"),
              0)
        << captured();
    // Bridge 5 exists but was loaded without "enable", which the load accepted and validation
    // refuses.
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'vpls B': 'br 5' is not enabled");
    // Each group breaks one rule: 9 and 0 name no bridge, 6 carries a VRF, and 7 is held by vpls
    // C, which counts although C is disabled. Group 5 passes here although validation has just
    // refused it, since setting the attribute does not ask whether the bridge is enabled.
    const struct {
        const char *group;
        const char *message;
    } cases[] = {
        {"9", "check vpls 'B': bridge 9 does not exist"},
        {"0", "check vpls 'B': bridge 0 does not exist"},
        {"6", "check vpls 'B': vrf instance is set on interface 'bridge 6'"},
        {"7", "check vpls 'B': brige-group '7' already used on vpls 'C'"},
        {"5", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        // An empty message in the table stands for success, so one column gives both the expected
        // return code and the expected text.
        EXPECT_EQ(set(&eompls(0), "bridge-group", c.group), c.message[0] ? -1 : 0);
        EXPECT_EQ(text(), c.message);
    }
    // Vpls C sits on bridge 7, which is enabled.
    EXPECT_EQ(ZEXconfig_eompls_bridge_is_enabled(candidate(), &eompls(1)), 1);
    // Only the type changes: the instance still holds bridge 5, which is not enabled, yet as p2p
    // it gets 1, because the bridge does not matter for that type.
    eompls(0).type = 0;
    EXPECT_EQ(ZEXconfig_eompls_bridge_is_enabled(candidate(), &eompls(0)), 1) << "a p2p instance";
}

// Walks the p2p attachment rules with one interface per rule, then the unit and cluster rules.
// Instance A is slot 0 and OTHER slot 1; OTHER is disabled but its hold on "gre 4" counts.
TEST_F(EomplsTest, P2pInterfaceRules) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},
        "interfaces":{"ports":{
            "gigabitethernet 1/0/3":{"port-mode":"switchport"},
            "gigabitethernet 1/0/4":{"port-mode":"routerport"},
            "gigabitethernet 1/0/5":{"port-mode":"switchport","vrf-instance":"red"},
            "gigabitethernet 1/0/6":{"port-mode":"switchport","channel_group":3}}},
        "tunnels":{"gres":{"gre 3":{"enable":true},"gre 4":{"enable":true,"mode":"ethernet"},"gre 5":{"mode":"ethernet"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{},"gigabitethernet 1/0/4":{},"gigabitethernet 1/0/5":{},
            "gigabitethernet 1/0/6":{},"gre 3":{},"gre 4":{},"gre 5":{}}},
        "mpls":{"l2vpn":{"eomplses":{"p2p A":{},"p2p OTHER":{"interface":"gre 4"}}}}})"),
              0)
        << captured();
    // The tunnels differ in one property each: "gre 3" is enabled without ethernet mode, "gre 5"
    // has the mode but is not enabled, and "gre 4" has both and so gets as far as the clash with
    // OTHER. Port 1/0/3, a switchport with neither VRF nor channel group, is the accepted case.
    const struct {
        const char *iface;
        const char *message;
    } cases[] = {
        {"loopback 9", "check p2p 'A': interface 'loopback 9' not found"},
        {"gigabitethernet 1/0/5", "check p2p 'A': vrf instance is set on interface 'gigabitethernet 1/0/5'"},
        {"gigabitethernet 1/0/6", "check p2p 'A': interface 'gigabitethernet 1/0/6' is used in port-channel '3'"},
        {"gre 3", "check p2p 'A': invalid mode on interface 'gre 3', set mode ethernet first"},
        {"gre 5", "check p2p 'A': gre interface 'gre 5' is disabled"},
        {"gre 4", "check p2p 'A': interface 'gre 4' already used on p2p 'OTHER'"},
        {"gigabitethernet 1/0/3", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iface);
        EXPECT_EQ(attach(c.iface), c.message[0] ? -1 : 0);
        EXPECT_EQ(text(), c.message);
    }
    // Free of the other instance, the ethernet-mode tunnel takes an internal-usage VLAN.
    ASSERT_EQ(set(&eompls(1), "interface", nullptr), 0) << text();
    // The interface was removed from OTHER just before, so the tunnel refused in the table now
    // passes; nothing else about it changed.
    EXPECT_EQ(attach("gre 4"), 0) << text();
    // Port 1/0/4 is a routerport, and a p2p attachment wants switchport or hybrid mode.
    EXPECT_EQ(attach("gigabitethernet 1/0/4"), -1);
    EXPECT_EQ(text(), "check p2p 'A': invalid mode on interface gigabitethernet 1/0/4, set mode switchport or hybrid first");
    // Unit 2 is not in the loaded text, yet the answer is about non-local interfaces and not "not
    // found", so the unit is judged before the interface is looked up.
    EXPECT_EQ(attach("gigabitethernet 2/0/3"), -1);
    EXPECT_EQ(text(), "check p2p 'A': you cannot use non-local interfaces gigabitethernet 2/0/3 as interface when cluster is disabled");
    // Turning the cluster on reverses the rule for names with a unit: port 1/0/3, accepted in the
    // table, is now refused for the form of its name.
    candidate()->cluster.enable = 1;
    EXPECT_EQ(attach("gigabitethernet 1/0/3"), -1);
    EXPECT_EQ(text(), "check p2p 'A': you cannot use the U/S/P interface gigabitethernet 1/0/3 as interface in mpls when cluster is enabled");
    // The port-channel is not in the loaded text either; its unit/number name is enough for the
    // refusal.
    EXPECT_EQ(attach("port-channel 13"), -1);
    EXPECT_EQ(text(), "check p2p 'A': you cannot use the U/N interface port-channel 13 as interface in mpls when cluster is enabled");
}

// Sharing an interface is tolerated while both instances are disabled. Each has a pseudowire with
// a class, so no earlier rule hides the clash.
TEST_F(EomplsTest, TwoP2pInstancesOnOneInterfaceFailAsSoonAsOneIsEnabled) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/3":{"port-mode":"switchport"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{}}},
        "mpls":{"l2vpn":{"pw-classes":{"c":{}},
            "eomplses":{"p2p A":{"interface":"gigabitethernet 1/0/3"},"p2p B":{"interface":"gigabitethernet 1/0/3"}},
            "pws":{"p2p A pw 10.0.0.2 1":{"pw-class":"c"},"p2p B pw 10.0.0.2 2":{"pw-class":"c"}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
    const ZEXconfig_iface_desc_t port = zex::test::desc_of("gigabitethernet 1/0/3");
    // Both instances name the port, but neither is enabled, so the predicate does not count it as
    // attached.
    EXPECT_EQ(ZEXconfig_iface_desc_is_p2p_eompls(candidate(), &port), 0);
    // Enabling B alone is enough: the message is about B and names A as the holder, although A is
    // still disabled.
    eompls(1).enable = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check p2p 'B': interface 'gigabitethernet 1/0/3' already used on p2p 'A'");
    EXPECT_EQ(ZEXconfig_iface_desc_is_p2p_eompls(candidate(), &port), 1) << "the port logic sees the enabled attachment";
}

// A protocol set without members is refused by the check, while a text naming two different
// protocols is accepted.
TEST_F(EomplsTest, EmptyProtocolSetIsRefused) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"eomplses":{"vpls B":{}}}})"), 0);
    ZEXconfig_bf_l2proto_t none;
    // The set is declared without an initialiser, so its count is written before the clear gets
    // it, and its bits are cleared before the check reads them.
    none.cnt = ZEXCONFIG_BF_L2PROTO_CNT;
    ZEXconfig_bf_base_clear_all(&none);
    // The empty set goes straight to the check, not through the text parser that the last line
    // uses.
    EXPECT_EQ(ZEXconfig_check_mpls_l2vpn_eompls_l2proto_forward(candidate(), &eompls(0), &none, sizeof none, &err), -1);
    EXPECT_EQ(text(), "check vpls 'B' l2protocol forward: each protocol must appear only once");
    EXPECT_EQ(set(&eompls(0), "l2proto-forward", "stp lldp"), 0) << text();
}

// Resetting an instance takes along every pseudowire carrying its name; autodiscovery of that name
// goes only when the instance is a VPLS. The steps depend on slot numbers, so their order matters.
TEST_F(EomplsTest, ResetTakesPseudowiresAndAutodiscoveryWithIt) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"eomplses":{"vpls B":{},"p2p A":{}},
        "autodiscoveries":{"bgp A":{"vpn-id":3}},
        "pws":{"vpls B pw 10.0.0.2 1":{},"vpls B pw 10.0.0.3 2":{},"p2p A pw 10.0.0.4 4":{}}}})"),
              0)
        << captured();
    // Autodiscovery of B is created after its pseudowires are gone.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_create(&ads(), "bgp B", candidate(), &err), -1);
    EXPECT_EQ(text(), "check 'vpls B': can not enable autodiscovery mode because pseudowire(s) are created");
    // Slots: vpls B 0, p2p A 1; pseudowires of B 0 and 1, of A 2.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_eompls_default(&eompls(1), candidate(), &err, 2), 0);
    // Only A's pseudowire in slot 2 goes; slots 0 and 1 belong to B and must survive, as must the
    // autodiscovery that shares the name A.
    EXPECT_FALSE(in_use(&eompls(1)));
    EXPECT_FALSE(in_use(&l2vpn().pws.element[2]));
    EXPECT_NE(ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&ads(), "A"), nullptr) << "a p2p reset keeps it";
    EXPECT_TRUE(in_use(&l2vpn().pws.element[0]));
    EXPECT_TRUE(in_use(&l2vpn().pws.element[1]));
    // B's pseudowires gone by hand, B gets autodiscovery; its reset takes it.
    for (int i : {0, 1}) ZEXconfig_mpls_l2vpn_pw_default(&l2vpn().pws.element[i], candidate(), &err, 0);
    // With its pseudowires gone, B is accepted for the key refused at the start. Any slot will do,
    // so only a negative result fails.
    ASSERT_GE(ZEXconfig_mpls_l2vpn_autodiscoveries_create(&ads(), "bgp B", candidate(), &err), 0) << text();
    // A p2p pseudowire under the name B is loaded beside the VPLS instance B. It lands in slot 0,
    // freed above, and lets the next reset show that the type in the pseudowire's key is not
    // compared.
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pws":{"p2p B pw 10.0.0.7 7":{}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_eompls_default(&eompls(0), candidate(), &err, 2), 0);
    EXPECT_FALSE(in_use(&eompls(0)));
    EXPECT_FALSE(in_use(&l2vpn().pws.element[0])) << "pseudowires are matched by name only";
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&ads(), "B"), nullptr);
    EXPECT_NE(ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&ads(), "A"), nullptr);
}

// Autodiscovery and a p2p pseudowire may share a name. The saved text must therefore load again
// into an empty root without the rule for VPLS pseudowires refusing it.
TEST_F(EomplsTest, AutodiscoveryBesideAP2pPseudowireReloads) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp A":{"vpn-id":3}},"pws":{"p2p A pw 10.0.0.4 4":{}}}})"), 0) << captured();
    const std::string saved = save();
    zex::test::reset_root(temporary());
    // save() returns only the content of the "mpls" node, so it is wrapped again before it is
    // loaded; load_mpls() would write to the candidate instead.
    ASSERT_EQ(load(cat("{\"mpls\":", saved, "}"), temporary()), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    zex::test::reset_root(temporary());
}

// ---- VPLS autodiscovery ----------------------------------------------------------------------

class AutodiscoveryTest : public EomplsTest {
protected:
    // Looks up by bare name, without the "bgp" of the key, and gives null when there is none. The
    // list holds pointers, so a free slot is null, unlike the instance list, where slots are
    // marked in use.
    ZEXconfig_mpls_l2vpn_autodiscovery_t *ad(const char *name) {
        return ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&ads(), name);
    }
};

// Tries each range at its edges: 16384 is the last VE id accepted and 16385 the first refused.
TEST_F(AutodiscoveryTest, AttributeRanges) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp OFFICE":{}}}})"), 0) << captured();
    ZEXconfig_mpls_l2vpn_autodiscovery_t *a = ad("OFFICE");
    ASSERT_NE(a, nullptr);
    // The largest VPN id, 4294967295, is also the largest 32-bit value, so the table has no case
    // one above it.
    const struct {
        const char *key, *value, *message;
    } cases[] = {
        {"ve-id", "16384", ""},
        {"ve-id", "16385", "check 'vpls OFFICE': 've id' should be in the range of 1-16384"},
        {"ve-id", "0", "check 'vpls OFFICE': 've id' should be in the range of 1-16384"},
        {"ve-range", "8", ""},
        {"ve-range", "100", ""},
        {"ve-range", "7", "check 'vpls OFFICE': 've range' should be in the range of 8-100"},
        {"ve-range", "101", "check 'vpls OFFICE': 've range' should be in the range of 8-100"},
        {"mtu", "552", ""},
        {"mtu", "10000", ""},
        {"mtu", "551", "check 'vpls OFFICE': 'mtu' should be in the range of 552-10000"},
        {"mtu", "10001", "check 'vpls OFFICE': 'mtu' should be in the range of 552-10000"},
        {"vpn-id", "0", "check 'vpls OFFICE': 'vpn id' should be in the range of 1-4294967295"},
        {"vpn-id", "4294967295", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(cat(c.key, " ", c.value));
        EXPECT_EQ(set(a, c.key, c.value), c.message[0] ? -1 : 0);
        EXPECT_EQ(text(), c.message);
    }
}

// VPN ids and pseudowire ids must not collide: 100 is taken by autodiscovery A and 200 by the
// pseudowire of C, so B can have neither.
TEST_F(AutodiscoveryTest, VpnIdsShareTheNumberSpaceOfPseudowireIds) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp A":{"vpn-id":100},"bgp B":{}},"pws":{"p2p C pw 10.0.0.2 200":{}}}})"), 0)
        << captured();
    EXPECT_EQ(set(ad("B"), "vpn-id", "100"), -1);
    EXPECT_EQ(text(), "check 'vpls B': 'vpn id' is already in use in the 'vpls A'");
    EXPECT_EQ(set(ad("B"), "vpn-id", "200"), -1);
    EXPECT_EQ(text(), "check 'vpls B': 'vpn id' is already in use in the 'p2p C'");
    EXPECT_EQ(set(ad("B"), "vpn-id", "300"), 0) << text();
    // Setting the same value twice shows that the search for a clash leaves out the element being
    // set.
    EXPECT_EQ(set(ad("B"), "vpn-id", "300"), 0) << "its own VPN id again: " << text();
    // The names query finds the owner of a VPN id.
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_autodiscoveries_names_get, &ads(), "vpn_id bgp 100"), "bgp A");
    // An id without an owner is a valid question with an empty answer; a type other than bgp or a
    // missing id makes the query fail.
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_autodiscoveries_names_get, &ads(), "vpn_id bgp 7"), "");
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_autodiscoveries_names_get, &ads(), "vpn_id ldp 100"), "(failed)");
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_autodiscoveries_names_get, &ads(), "vpn_id bgp"), "(failed)");
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_autodiscoveries_names_get, &ads(), "other bgp"), "");
}

// Fills in the missing values one at a time, to fix the order in which they are asked for. The
// instance has no pseudowire and still validates in the end, because autodiscovery takes its
// place.
TEST_F(AutodiscoveryTest, EnabledInstanceNeedsVeIdThenVpnId) {
    ASSERT_EQ(load(R"({"bridges":{"bridge 4":{"enable":true}},
        "mpls":{"l2vpn":{"eomplses":{"vpls OFFICE":{"enable":true,"bridge-group":4}},"autodiscoveries":{"bgp OFFICE":{}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'vpls OFFICE': set 've id' first");
    // Written directly into the element, so that only validation judges the value.
    ad("OFFICE")->ve_id = 3;
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'vpls OFFICE': set 'vpn id' first");
    ad("OFFICE")->vpn_id = 10;
    EXPECT_EQ(validate(), 0) << text();
}

// Covers keys, the size limit and the bar on pseudowires beside autodiscovery.
TEST_F(AutodiscoveryTest, KeysAndCreation) {
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_create(&ads(), "bgp NOWHERE", candidate(), &err), 0)
        << "the instance need not exist";
    for (const char *bad : {"bgp", "ldp X", "bgp a-name-that-is-longer-than-31-chars"})
        EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_create(&ads(), bad, candidate(), &err), -1) << bad;
    // The element is found by key right after creation, with no separate name set as the instance
    // list needs.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_search(&ads(), "bgp NOWHERE", candidate(), &err), 0);
    EXPECT_STREQ(ZEXconfig_mpls_l2vpn_autodiscovery_name_get(ads().element[0]), "bgp NOWHERE");
    for (int i = 1; i < ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT; ++i)
        ASSERT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_create(&ads(), cat("bgp V", i).c_str(), candidate(), &err), i);
    // The loop has filled every slot after the first, so a readable and unused key is refused for
    // lack of room alone.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_create(&ads(), "bgp FULL", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of VPLS autodiscoveries: 256, delete some first");
    // A pseudowire of a VPLS instance with autodiscovery is refused.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_create(&l2vpn().pws, "vpls V7 pw 10.0.0.1 1", candidate(), &err), -1);
    EXPECT_EQ(text(), "check 'vpls V7': can not create pseudowire because autodiscovery mode is used");
}

// Import and export targets have their own slots, limit and duplicates. OFFICE starts with one
// export target, 65000:9, in slot 0, and an empty import list.
TEST_F(AutodiscoveryTest, RouteTargetListsAreSeparate) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp X":{},"bgp OFFICE":{"export-targets":{"65000:9":{}}}}}})"), 0)
        << captured();
    ZEXconfig_mpls_l2vpn_autodiscovery_t *a = ad("OFFICE");
    ASSERT_NE(a, nullptr);
    // Each list carries its direction: 1 for import, 0 for export.
    EXPECT_EQ(a->import_targets.kind, 1);
    EXPECT_EQ(a->export_targets.kind, 0);
    // Fills the import list with 65000:1 to 65000:32. At i = 8 this adds 65000:9, which the export
    // list already has, and it is accepted.
    for (int i = 0; i < ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT; ++i)
        ASSERT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_create(&a->import_targets, cat("65000:", i + 1).c_str(), candidate(), &err),
                  i)
            << text();
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_create(&a->import_targets, "65000:99", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of import route-targets in the VPLS 'OFFICE': 32, delete some first");
    // Starts at 1 because the loaded target holds slot 0, and uses the address form of a route
    // target, which the list takes beside the number form.
    for (int i = 1; i < ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT; ++i)
        ASSERT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_create(&a->export_targets, cat("1.2.3.4:", i).c_str(), candidate(), &err),
                  i)
            << text();
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_create(&a->export_targets, "bad", candidate(), &err), -1);
    // Target 65000:7 was created at i = 6, hence the index; the export list never had it.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_search(&a->import_targets, "65000:7", candidate(), &err), 6);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_search(&a->export_targets, "65000:7", candidate(), &err), -1);
    // The answer would go on through the whole list, so only its first 17 characters are compared:
    // 7 for the first target, a blank, and 9 for the second.
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_autodiscovery_targets_names_get, &a->export_targets, "").substr(0, 17), "65000:9 1.2.3.4:1");
    // Resetting an export route target frees it from that list only.
    for (int i = 0; i < ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT; ++i) ZEXconfig_mpls_l2vpn_autodiscovery_targets_private(&a->export_targets, "x", i, candidate());
    // The pointer is read after the pass over the private call, so it is the element that slot 0
    // holds at the time of the reset.
    ZEXconfig_mpls_l2vpn_autodiscovery_target_t *t = a->export_targets.element[0];
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_target_default(t, candidate(), &err, 0), 0);
    EXPECT_EQ(a->export_targets.element[0], nullptr);
    EXPECT_NE(a->import_targets.element[0], nullptr);
    // The export list was full until slot 0 was freed, so the new target goes there, although the
    // import list holds the same value.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_create(&a->export_targets, "65000:1", candidate(), &err), 0);
}

// A reset empties the element's slot, and its VPN id can no longer be found; a neighbour in the
// list stays.
TEST_F(AutodiscoveryTest, ResetFreesTheElementAndItsTargets) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp A":{},"bgp B":{"vpn-id":4,"import-targets":{"65000:1":{}}}}}})"), 0)
        << captured();
    ZEXconfig_mpls_l2vpn_autodiscovery_t *b = ad("B");
    ASSERT_NE(b, nullptr);
    // The pointer b is not used after this call, because the slot has let go of the element.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_default(b, candidate(), &err, 0), 0);
    EXPECT_EQ(ads().element[1], nullptr);
    EXPECT_NE(ads().element[0], nullptr);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_search_first_autodiscovery_by_id(&ads(), 4), nullptr);
    // An element whose own index does not point back at it frees nothing else.
    ZEXconfig_mpls_l2vpn_autodiscovery_t stray{};
    // The stray element names the list as its parent, but no slot holds it. The reset must answer
    // -1 and leave A in slot 0.
    ZEXconfig_init_mpls_l2vpn_autodiscovery(&stray, &ads());
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_default(&stray, candidate(), &err, 0), -1);
    EXPECT_NE(ads().element[0], nullptr);
}

// Both filters accept any text and show everything, even for a word that names no element.
TEST_F(AutodiscoveryTest, FiltersShowEveryElement) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp A":{}}}})"), 0);
    // The filter state lives in this buffer. No size is passed to the init calls, so the caller
    // has to provide enough room and alignment.
    alignas(8) uint8_t filter[512] = {};
    for (const char *text : {"all", "A", "anything"}) {
        EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_filter_init(filter, text), 0);
        // A result of 0 means the object is not filtered out.
        EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscoveries_filter_is_filtered_object(filter, ads().element[0]), 0) << text;
        EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_init(filter, text), 0);
        EXPECT_EQ(ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_is_filtered_object(filter, ads().element[0]), 0) << text;
    }
}

// Sends a fully set autodiscovery through save, copy between roots and reload, and expects the
// same text each time.
TEST_F(AutodiscoveryTest, LoadSaveCopyRoundTrip) {
    const char *cfg = R"({"l2vpn":{"autodiscoveries":{"bgp OFFICE":{"ve-id":4,"ve-range":20,"mtu":1600,"mtu-mismatch":true,
        "rd":"65000:5","vpn-id":77,"import-targets":{"65000:1":{},"65000:2":{}},"export-targets":{"65000:3":{}}}}}})";
    ASSERT_EQ(load_mpls(cfg), 0) << captured();
    const std::string saved = save();
    // These two searches prove that the saved text has real content; two empty texts would also
    // compare equal further down.
    EXPECT_NE(saved.find("\"65000:2\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"vpn-id\":77"), std::string::npos) << saved;
    zex::test::reset_root(running());
    // Copies the candidate into the emptied running root, targets included, and the save that
    // follows must not differ.
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running()), saved);
    zex::test::reset_root(running());
    zex::test::reset_root(temporary());
    // The second way back is through the parser: the saved text is loaded into the emptied
    // temporary root.
    ASSERT_EQ(load(cat("{\"mpls\":", saved, "}"), temporary()), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    zex::test::reset_root(temporary());
}

}  // namespace

namespace {

// Uses the common fixture without the helpers above; err is already clear from SetUp when the
// check is called.
class EomplsVlanTest : public zex::test::MplsTest {};

// An attachment without an internal-usage VLAN of its own needs one free:
// VLANs up to 4066 leave just enough for the routed interfaces.
TEST_F(EomplsVlanTest, AttachmentNeedsAFreeInternalUsageVlan) {
    std::string vlans;
    // Builds one JSON member per VLAN from 2 to 4066, with a comma before each but the first. VLAN
    // ids end at 4094, so 4067 to 4094, 28 ids, stay out of the list.
    for (int v = 2; v <= 4066; ++v) vlans += cat(v == 2 ? "" : ",", "\"vlan ", v, "\":{}");
    // The tunnel is enabled and in ethernet mode and no other instance uses it, so the lack of
    // VLANs is the only thing left to refuse it. A failed load prints only the start of the log.
    ASSERT_EQ(load(cat(R"({"tunnels":{"gres":{"gre 4":{"enable":true,"mode":"ethernet"}}},"ip-interfaces":{"ifaces":{"gre 4":{}}},)",
                       R"("mpls":{"l2vpn":{"eomplses":{"p2p A":{}}}},"vlans":{)", vlans, "}}")),
              0)
        << captured().substr(0, 400);
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gre 4");
    // Besides the text, this refusal fills the units field of the record, which is tested
    // separately below.
    EXPECT_EQ(ZEXconfig_check_mpls_l2vpn_eompls_interface(candidate(), &l2vpn().eomplses.element[0], &d, sizeof d, &err), -1);
    EXPECT_EQ(text(), "check p2p 'A' for interface 'gre 4': not enough free VLANs to reserve internal-usage-vlan");
    EXPECT_NE(err.units, 0u) << "the units short of VLANs";
}

}  // namespace
