// The delete guards of the interfaces, each step whose owner is built shown
// with a real user loaded from configuration text: the guard refuses with
// its message and the element stays.
#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/root.h"

namespace {

using Delete = int (*)(void *element, void *root, ZEXobject_error_description *err);
// Adapts a delete step that takes a fourth uint32_t argument to the three-argument Delete type. F
// is a template argument, so each step gets a plain function of its own whose address fits in the
// table; steps that already have three arguments go in without it.
template <int (*F)(void *, void *, ZEXobject_error_description *, uint32_t)>
int with_flags(void *o, void *root, ZEXobject_error_description *err) {
    // The flags are fixed at 0 for every wrapped step, so no row covers another value.
    return F(o, root, err, 0);
}

// Rows fill these fields by position, and four of the five are plain strings, so a swapped or
// inserted field may still compile and only show up as a failing row.
struct Case {
    const char *step;
    const char *element;  // the interface deleted
    Delete del;
    // The outer braces are left out because the test adds them. A row can then join its own
    // members to a ZEX_ROUTE_VIA or ZEX_NAT_ON fragment by literal concatenation, with the comma
    // kept at the end of the first piece.
    const char *json;     // the root's members: the element and its user
    const char *message;  // the error record's text after the refusal
};

// A static route whose next hop is that interface.
#define ZEX_ROUTE_VIA(iface) R"("routing":{"static_routes":{"u0 10.9.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":")" iface R"("}}}})"

// A NAT ruleset bound to the interface by type interface.
#define ZEX_NAT_ON(dir, side, iface) \
    R"("nat":{")" dir R"(":{"rulesets":{"r1":{")" side R"(":{"ruleset_type":"interface","interface":")" iface R"("}}}}}})"

// Each row needs both the element and something that refers to it. In the first, port
// gigabitethernet 1/0/3 carries channel_group 2, which ties it to "port-channel 2", and the
// message names it in the short form 'gi 1/0/3'. The Q-in-Q route row also creates the parent
// sub-interface 1/0/1.10.
const Case kCases[] = {
    {"port-channel member", "port-channel 2", with_flags<ZEXconfig_interfaces_trunk_default>,
     R"("interfaces":{"trunks":{"port-channel 2":{}},"ports":{"gigabitethernet 1/0/3":{"channel_group":2}}})",
     "check 'port-channel': you can't delete 'port-channel 2', because there are still 'gi 1/0/3' added to it"},
    {"port-channel sub-interface", "port-channel 2", with_flags<ZEXconfig_interfaces_trunk_default>,
     R"("interfaces":{"trunks":{"port-channel 2":{}},"subs":{"port-channel 2.10":{}}})",
     "check 'port-channel': cannot delete 'port-channel 2' - some subinterfaces still exist"},
    {"port-channel static route", "port-channel 2", with_flags<ZEXconfig_interfaces_trunk_default>,
     R"("interfaces":{"trunks":{"port-channel 2":{}}},)" ZEX_ROUTE_VIA("port-channel 2"),
     "interface 'port-channel 2' used in static route(s)"},
    {"bridge member", "bridge 4", ZEXconfig_bridge_default,
     R"("bridges":{"bridge 4":{"enable":true}},"interfaces":{"ports":{"gigabitethernet 1/0/3":{"bridge-group":4}}})",
     "check 'bridge 4': you can't delete it because it still has 1 member:\n\tgigabitethernet 1/0/3\n"},
    {"bridge static ARP", "bridge 4", ZEXconfig_bridge_default, R"("bridges":{"bridge 4":{}},"system":{"arp":{"static-arps":{
        "1 10.0.0.5":{"mac-address":"00:11:22:33:44:55","iface":"bridge 4"}}}})",
     "ARP entry(ies) exist(s) for bridge 4"},
    {"bridge static route", "bridge 4", ZEXconfig_bridge_default, R"("bridges":{"bridge 4":{}},)" ZEX_ROUTE_VIA("bridge 4"),
     "bridge 4 used in static route(s)"},
    {"sub-interface static route", "gigabitethernet 1/0/1.10", with_flags<ZEXconfig_interfaces_sub_default>,
     R"("interfaces":{"subs":{"gigabitethernet 1/0/1.10":{}}},)" ZEX_ROUTE_VIA("gigabitethernet 1/0/1.10"),
     "interface 'gigabitethernet 1/0/1.10' used in static route(s)"},
    {"sub-interface static ARP", "gigabitethernet 1/0/1.10", with_flags<ZEXconfig_interfaces_sub_default>,
     R"("interfaces":{"subs":{"gigabitethernet 1/0/1.10":{}}},"system":{"arp":{"static-arps":{
        "1 10.0.0.5":{"mac-address":"00:11:22:33:44:55","iface":"gigabitethernet 1/0/1.10"}}}})",
     "interface 'gigabitethernet 1/0/1.10' used in ARP entry(ies)"},
    {"sub-interface Q-in-Q child", "gigabitethernet 1/0/1.10", with_flags<ZEXconfig_interfaces_sub_default>,
     R"("interfaces":{"subs":{"gigabitethernet 1/0/1.10":{}},"qinqs":{"gigabitethernet 1/0/1.10.7":{}}})",
     "can not delete 'gigabitethernet 1/0/1.10', interface used by 'gigabitethernet 1/0/1.10.7'"},
    {"Q-in-Q static route", "gigabitethernet 1/0/1.10.7", with_flags<ZEXconfig_interfaces_qinq_default>,
     R"("interfaces":{"subs":{"gigabitethernet 1/0/1.10":{}},"qinqs":{"gigabitethernet 1/0/1.10.7":{}}},)"
         ZEX_ROUTE_VIA("gigabitethernet 1/0/1.10.7"),
     "interface 'gigabitethernet 1/0/1.10.7' used in static route(s)"},
    {"E1 link static route", "e1 1/2", ZEXconfig_interfaces_e1_link_default,
     R"("interfaces":{"e1-links":{"e1 1/2":{}}},)" ZEX_ROUTE_VIA("e1 1/2"), "interface 'e1 1/2' used in static route(s)"},
    {"multilink static route", "multilink 1", ZEXconfig_interfaces_multilink_default,
     R"("interfaces":{"multilinks":{"multilink 1":{}}},)" ZEX_ROUTE_VIA("multilink 1"),
     "interface 'multilink 1' used in static route(s)"},
    {"modem static route", "modem 1", ZEXconfig_interfaces_modem_default,
     R"("interfaces":{"modems":{"modem 1":{}}},)" ZEX_ROUTE_VIA("modem 1"), "modem 1 used in static route(s)"},
    {"port-channel NAT", "port-channel 2", with_flags<ZEXconfig_interfaces_trunk_default>,
     R"("interfaces":{"trunks":{"port-channel 2":{}}},)" ZEX_NAT_ON("destination", "from", "port-channel 2"),
     "interface 'port-channel 2' used in destination nat ruleset 'r1'"},
    {"E1 link NAT", "e1 1/2", ZEXconfig_interfaces_e1_link_default,
     R"("interfaces":{"e1-links":{"e1 1/2":{}}},)" ZEX_NAT_ON("source", "to", "e1 1/2"), "interface 'e1 1/2' used in source nat ruleset 'r1'"},
    {"multilink NAT", "multilink 1", ZEXconfig_interfaces_multilink_default,
     R"("interfaces":{"multilinks":{"multilink 1":{}}},)" ZEX_NAT_ON("source", "to", "multilink 1"),
     "interface 'multilink 1' used in source nat ruleset 'r1'"},
    {"bridge NAT", "bridge 4", ZEXconfig_bridge_default, R"("bridges":{"bridge 4":{}},)" ZEX_NAT_ON("destination", "from", "bridge 4"),
     "bridge 4 used in destination nat ruleset 'r1'"},
};

class DeleteGuardTest : public zex::test::BlockTest {
protected:
    // Returns the parser's own result, or -1 when the text is not valid JSON, so the caller needs
    // only one comparison with 0. The candidate is passed both as the object to fill and as the
    // root.
    int load(const std::string &json) {
        // The tree is freed on every return, after the parser has finished reading it.
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        // An ASSERT cannot stand here, since it returns no value and this function returns int;
        // the failure is recorded and the next line handles the null.
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
};

// A failed ASSERT ends the whole test and the remaining rows do not run, while a failed EXPECT
// lets the loop go on.
TEST_F(DeleteGuardTest, EveryBuiltStepRefusesWithARealUser) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.step);
        // Rows reuse the same interfaces, and a refused delete leaves them in place. Without the
        // reset, the port from the first row would still belong to port-channel 2 when the
        // sub-interface row expects a different message.
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(std::string("{") + c.json + "}"), 0) << zex::test::captured();
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(c.element);
        void *element = ZEXconfig_get_iface_by_desc(candidate(), &d);
        // Stops here because the flag check at the end of the loop dereferences the pointer.
        ASSERT_NE(element, nullptr);
        ZEXobject_error_description err{};
        ZEXobject_error_description_clear(&err);
        EXPECT_NE(c.del(element, candidate(), &err), 0);
        // The whole text must match, down to the tab and line breaks in the bridge member row.
        EXPECT_STREQ(err.text, c.message);
        // A step that cleared the flag and then returned an error would pass the two checks above
        // and fail only here. The cast relies on the element beginning with its object header.
        EXPECT_NE(static_cast<const ZEXobject_header_t *>(element)->obj_flags & ZEXobject_flag_active, 0) << "left in use";
    }
}

}  // namespace
