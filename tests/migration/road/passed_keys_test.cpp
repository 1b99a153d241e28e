// Stored files hold what other parts of the system keep (telephony, the
// wireless controller, the RADIUS and web servers, the service ports) and
// settings that the upgrades carry on beside the members that took their
// place. The upgraded file keeps them; the load passes them over with a log
// line, so that the file goes the whole road, and a save leaves them out.
#include <gtest/gtest.h>

#include <string>

#include "fixture/block.hpp"
#include "migration/road/rows.hpp"
#include "roundtrip/stored_form.hpp"

namespace {

struct Case {
    int format;
    const char *members;  // the file's members beside its version object
    const char *passed;   // a key that the stored file keeps and the saved one leaves out, quoted
    const char *loaded;   // a text that the saved file holds (minified), or null
};

std::string file(int format, const std::string &members) {
    return R"({"version":{"version_format":)" + std::to_string(format) + "}," + members + "}";
}

TEST(PassedKeys, StoredFormsOfOtherPartsGoTheRoadAndAreNotSaved) {
    const Case cases[] = {
        // The telephony ports move to the interfaces and leave "voip" empty.
        {9, R"("voip":{"ports-fxo":{"fxo 1":{}}})", R"("voip")", nullptr},
        {9, R"("voip":{"ports":{"fxs 1":{}}})", R"("fxses")", nullptr},
        {345, R"("voip":{"pbx":{"protocol":"both","port":5061}})", R"("pbx")", nullptr},
        {190, R"("radius":{"certificate-ca":"a"},"web":{"certificate-ca":"b"},"wlc":{"board-profiles":{}})",
         R"("crypto-ca")", nullptr},
        {192, R"("wlc":{"aps":{},"locations":{"l":{"board-profiles":{}}}})", R"("radio-2g-profiles")", nullptr},
        {12, R"("interfaces":{"service-ports":{"s1":{"source":1,"target":2}}})", R"("service-ports")", nullptr},
        // The default-route filter becomes a rule whose name tells that it is a prefix.
        {14, R"("routing":{"pls":{"a":{"def-route-filter":"permit"}}})", R"("is_prefix")",
         R"("ples":{"0.0.0.0/0":{"is_permit":true)"},
        // A remote SLA agent keeps its mode.
        {16, R"("sla":{"mode":"wisla-remote"})", R"("mode")", R"("sla":{)"},
        // A bridge keeps its wireless tunnel settings, the controller its tunnel addresses.
        {7, R"("bridges":{"bridge 1":{"wireless-tunnel-type":"data","wireless-tunnel-vlan":100}})",
         R"("wireless-tunnel-vlan")", R"("bridge 1":{)"},
        {24, R"("softgre-controller":{"manage-tunnel-address":"10.0.0.1","data-tunnel-address":"10.0.0.2"})",
         R"("data-tunnel-address")", R"("softgre-controller":{)"},
        // A port-channel without IP settings keeps its DHCP client flag.
        {20, R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport","channel_group":1}},"trunks":{"port-channel 1":{"dhcp_mode":true}}})", R"("dhcp_mode")",
         R"("port-channel 1":{)"},
    };
    const zex::test::TempPrefix prefix;
    for (const Case &c : cases) {
        const std::string text = file(c.format, c.members);
        SCOPED_TRACE(text);
        EXPECT_EQ(zex::test::stored_form_fault(prefix.dir(), text), "");
        const std::string stored = zex::test::read_file(prefix.dir() + "/stored.json");
        const std::string saved = zex::test::read_file(prefix.dir() + "/saved.json");
        EXPECT_NE(stored.find(c.passed), std::string::npos) << stored;
        EXPECT_EQ(saved.find(c.passed), std::string::npos) << saved;
        if (c.loaded) {
            EXPECT_NE(zex::test::minified(saved).find(c.loaded), std::string::npos) << saved;
        }
    }
}

// What a node passes over is its own: the same key elsewhere, and any other
// key, is refused with its path by the load of a current file (an upgraded
// one is fitted first, which leaves such a key out with a warning).
TEST(PassedKeys, OnlyTheNodeThatPassesAKeyOver) {
    const struct {
        const char *members, *reason;
    } cases[] = {
        {R"("system":{"voip":{}})", R"(system: unknown key "voip")"},
        {R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"dhcp_mode":true}}})",
         R"(interfaces.ports["gigabitethernet 1/0/1"]: unknown key "dhcp_mode")"},
        {R"("sla":{"modes":"x"})", R"(sla: unknown key "modes")"},
        {R"("telephony":{})", R"(unknown key "telephony")"},
    };
    const zex::test::TempPrefix prefix;
    for (const auto &c : cases) {
        const std::string text = zex_test::road::stored_file(ZEXCONFIG_FORMAT_CURRENT, std::string("{") + c.members + "}");
        const std::string fault = zex::test::stored_form_fault(prefix.dir(), text);
        EXPECT_NE(fault.find(c.reason), std::string::npos) << text << ": " << fault;
    }
}

}  // namespace
