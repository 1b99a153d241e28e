// The system node's attribute checks: switching jumbo frames off while an
// interface, bridge, tunnel or pw-class keeps an MTU above 1500, and the
// prompt format.
#include <cjson/cJSON.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "zexconfig_iface.h"
#include "zexconfig_text.h"
#include "zexobject_decl.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::BlockTest;
using zex::test::captured;

// Exercises the jumbo and prompt checks both through the text setter and by direct calls. The
// setter stores a value only when its check passes, so tests compare the return code, the error
// record and the stored field together. The jumbo check looks through ports, port-channels, the
// minimum path MTU and the lists of other areas, and the first offender decides the message.
// Refusals differ in how they treat text already in the record and its end pointer, so tests that
// need earlier text call the checks directly, as the helpers clear the record first.
const std::string kWarning = "%SYS-W-EVENT: WARNING!!! Changes of Jumbo frames will be applying after reboot hardware\n";
// The argument is the element's printed name, so "bridge 5" gives "check 'bridge 5': cannot
// disable ...". The minimum path MTU has its own wording, and pw-classes add a suffix to this one.
std::string too_large(const std::string &what) {
    return "check '" + what + "': cannot disable jumbo-frames while any interface has MTU larger than default";
}

class JumboTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
        // Jumbo frames start switched on, so "false" is a real change and a refusal can be seen by
        // the 1 that stays.
        sys()->jumbo = 1;
    }
    ZEXconfig_system_t *sys() { return &candidate()->system; }
    // The index counts from 0 while the printed port number counts from 1: port(2) is
    // "gigabitethernet 1/0/3".
    ZEXconfig_interfaces_port_t *port(size_t i) { return candidate()->interfaces.ports.ports[i]; }
    ZEXconfig_interfaces_trunk_t *trunk(const char *name) {
        // The result is a slot number, not the channel number in the name; on failure it is
        // negative and the reason is in err.
        const int i = ZEXconfig_interfaces_trunks_create(&candidate()->interfaces.trunks, name, candidate(), &err);
        EXPECT_GE(i, 0) << err.text;
        return i < 0 ? nullptr : candidate()->interfaces.trunks.trunks[i];
    }
    // Switches jumbo frames as the command line does; null resets the flag.
    int jumbo(const char *text) {
        // The record and the log are both emptied, so later checks see what this one call wrote.
        ZEXobject_error_description_clear(&err);
        ZEXlog_capture_clear();
        return ZEXobject_ATTR_set_from_text(candidate(), sys(), "jumbo", text, &err, nullptr);
    }
    std::string text() const { return err.text; }
    ZEXobject_error_description err{};
};

TEST_F(JumboTest, PortMtuAboveStandardBlocksSwitchingOff) {
    // The limit itself is allowed: 1500 passes and 1501 is the first refused value.
    const struct {
        uint32_t mtu;
        bool refused;
    } cases[] = {{1500, false}, {1501, true}, {9000, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mtu);
        // A row that passes stores 0, so the flag is switched on again before the next one.
        sys()->jumbo = 1;
        port(2)->mtu = c.mtu;
        EXPECT_EQ(jumbo("false"), c.refused ? -1 : 0);
        EXPECT_EQ(text(), c.refused ? too_large("gigabitethernet 1/0/3") : "");
        EXPECT_EQ(sys()->jumbo, c.refused ? 1 : 0);
        // The reboot warning belongs to a change that went through; a refusal logs nothing.
        EXPECT_EQ(captured(), c.refused ? "" : kWarning);
    }
}

TEST_F(JumboTest, SwitchingOnIsNeverRefusedAndWarns) {
    sys()->jumbo = 0;
    port(0)->mtu = 9000;
    trunk("port-channel 2")->mtu = 9000;
    // With a port, a port-channel and the minimum path MTU all at 9000, each would block switching
    // off, yet none matters for "true".
    sys()->inet_options.pmtu_min = 9000;
    EXPECT_EQ(jumbo("true"), 0) << text();
    EXPECT_EQ(sys()->jumbo, 1);
    EXPECT_EQ(captured(), kWarning);
    // Without a value but with a size the check takes it as switching on.
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), sys(), nullptr, 1, &err), 0);
    // The warning follows the SYS module's error level.
    SYSLOG_flag_set(SYSLOG_MODULE_SYS, 0, 0);
    // Only the log line disappears; the change itself is still accepted.
    EXPECT_EQ(jumbo("true"), 0);
    EXPECT_EQ(captured(), "");
}

TEST_F(JumboTest, ResetRunsTheSameScansAsFalse) {
    // A null text sets the initial value, which is off, so an MTU of 1600 must block it just as it
    // blocks "false".
    port(5)->mtu = 1600;
    EXPECT_EQ(jumbo(nullptr), -1);
    EXPECT_EQ(text(), too_large("gigabitethernet 1/0/6"));
    // No value and size 0 is the form a reset takes in a direct call. With size 1 the same null
    // value counts as switching on.
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), sys(), nullptr, 0, &err), -1);
    port(5)->mtu = 1500;
    EXPECT_EQ(jumbo(nullptr), 0);
    EXPECT_EQ(sys()->jumbo, 0);
}

TEST_F(JumboTest, PortChannelAndMinimumPathMtuInTheirOrder) {
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 7");
    ASSERT_NE(t, nullptr);
    // All three sources start above the limit and are lowered one at a time, so each refusal
    // uncovers the next in line: the port at 2000, the port-channel at 9000, then min-mtu at 1600.
    t->mtu = 9000;
    sys()->inet_options.pmtu_min = 1600;
    port(1)->mtu = 2000;
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), too_large("gigabitethernet 1/0/2"));
    port(1)->mtu = 1500;
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), too_large("port-channel 7"));
    t->mtu = 1500;
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), "check \"ip path-mtu-discovery min-mtu\": can not disable jumbo frames while min-mtu "
                      "path-mtu-discovery is larger than default");
    // As for the interfaces, exactly 1500 is accepted.
    sys()->inet_options.pmtu_min = 1500;
    EXPECT_EQ(jumbo("false"), 0);
}

// A port refusal follows what the error record holds and moves its end; a
// port-channel refusal replaces the text and leaves the end alone.
TEST_F(JumboTest, WhereRefusalsAreWritten) {
    // Puts a text into the record as an earlier step would and moves the end behind it, since
    // appending starts at err.end. The end is returned so that a test can tell whether the check
    // moved it.
    const auto prefilled = [&] {
        ZEXobject_error_description_clear(&err);
        err.end = ZEXconfig_snprintf(&err, ZEXOBJECT_ERROR_TEXT_SIZE, err.end, "earlier; ");
        return err.end;
    };
    port(0)->mtu = 9000;
    prefilled();
    // The value is one zero byte, which is "false" in stored form. The check is called directly
    // because jumbo() would wipe the prepared text.
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), sys(), "\0", 1, &err), -1);
    EXPECT_EQ(text(), "earlier; " + too_large("gigabitethernet 1/0/1"));
    // The end sits on the terminator, so a further message would follow this one.
    EXPECT_EQ(err.end, err.text + strlen(err.text));

    port(0)->mtu = 1500;
    trunk("port-channel 1")->mtu = 9000;
    char *end = prefilled();
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), sys(), "\0", 1, &err), -1);
    EXPECT_EQ(text(), too_large("port-channel 1"));
    // The end still marks the place behind "earlier; ", although that text has been replaced by a
    // longer one.
    EXPECT_EQ(err.end, end);
}

TEST_F(JumboTest, PortWithoutDescriptorFailsWithALogLineOnly) {
    // The port has no descriptor under this index. Its MTU is left at the initial value, so the
    // descriptor is looked up even for a port that would not be refused.
    port(3)->idx = 500;
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_check_system_jumbo> ZEXconfig_iface_port_to_desc failed\n");
    EXPECT_EQ(sys()->jumbo, 1);
}

TEST_F(JumboTest, MissingArgumentsAreProgrammingErrors) {
    // A proper value is passed in each call, so the one null argument is the only reason for the
    // -1.
    const uint8_t off = 0;
    EXPECT_EQ(ZEXconfig_check_system_jumbo(nullptr, sys(), &off, 1, &err), -1);
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), nullptr, &off, 1, &err), -1);
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), sys(), &off, 1, nullptr), -1);
    // The log gathers the lines of all three calls, and each line names its own missing argument.
    // With err null the log is the only place left to report to.
    const std::string log = captured();
    for (const char *what : {"PTR_IS_NULL: root\n", "PTR_IS_NULL: o\n", "PTR_IS_NULL: err\n"})
        EXPECT_NE(log.find(what), std::string::npos) << what << log;
}

// ---- lists of other areas ----------------------------------------------------------------

class JumboOtherAreasTest : public JumboTest {
protected:
    // Loads a configuration into the candidate, added to what it holds.
    void load(const std::string &json) {
        // The deleter frees the tree on each way out. A failed ASSERT in a void helper ends the
        // helper alone: the failure is recorded, but the calling test goes on.
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << captured();
    }
    // One element of the list `list` (a root member, or a tunnels list when
    // `in_tunnels`) keyed `key`, with that MTU.
    void element(const char *list, bool in_tunnels, const std::string &key, uint32_t mtu) {
        // For "gres", true, "gre 5" and 9000 the loaded text is {"tunnels":{"gres":{"gre
        // 5":{"mtu":9000}}}}; a root list goes without the outer "tunnels". Using the same key
        // again changes the MTU of the existing element.
        const std::string el = "{\"" + std::string(list) + "\":{\"" + key + "\":{\"mtu\":" + std::to_string(mtu) + "}}}";
        load(in_tunnels ? "{\"tunnels\":" + el + "}" : el);
    }
    // A fresh candidate for one row of a table.
    void fresh() {
        // The framework runs this pair once per test, so a table has to repeat it by hand. The
        // SetUp reached here also switches jumbo frames on again and clears the record. References
        // taken from the old candidate must not be used afterwards.
        TearDown();
        SetUp();
    }
};

TEST_F(JumboOtherAreasTest, EachListNamesItsElement) {
    // A tunnel is reported with "tunnel " before its key, a bridge by its key alone.
    const struct {
        const char *list;
        bool in_tunnels;
        const char *key;
        std::string message;
    } cases[] = {
        {"bridges", false, "bridge 5", too_large("bridge 5")},
        {"gres", true, "gre 5", too_large("tunnel gre 5")},
        {"ip4ip4s", true, "ip4ip4 5", too_large("tunnel ip4ip4 5")},
        {"l2tpv3s", true, "l2tpv3 5", too_large("tunnel l2tpv3 5")},
        {"vtis", true, "vti 5", too_large("tunnel vti 5")},
        {"lts", true, "lt 5", too_large("tunnel lt 5")},
        {"l2tps", true, "l2tp 5", too_large("tunnel l2tp 5")},
        {"pptps", true, "pptp 5", too_large("tunnel pptp 5")},
        {"pppoes", true, "pppoe 5", too_large("tunnel pppoe 5")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The previous row ended with jumbo frames switched off and its element still in place.
        fresh();
        element(c.list, c.in_tunnels, c.key, 9000);
        EXPECT_EQ(jumbo("false"), -1);
        EXPECT_EQ(text(), c.message);
        // Only the VTI refusal moves the end of the record.
        EXPECT_EQ(err.end, std::string(c.list) == "vtis" ? err.text + strlen(err.text) : err.text);
        // The same element is lowered to 1500, and the switch then passes, so it was the only
        // thing in the way.
        element(c.list, c.in_tunnels, c.key, 1500);
        EXPECT_EQ(jumbo("false"), 0) << text();
    }
}

TEST_F(JumboOtherAreasTest, PortsComeFirstAndUnusedSlotsDoNotCount) {
    element("bridges", false, "bridge 5", 9000);
    port(0)->mtu = 9000;
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), too_large("gigabitethernet 1/0/1"));
    port(0)->mtu = 1500;
    // The bridge is still at 9000 and is named before the new tunnel, so bridges are scanned ahead
    // of the GRE list.
    element("gres", true, "gre 1", 9000);
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), too_large("bridge 5"));
    // A slot left by a deleted tunnel keeps its MTU but is not in use.
    element("bridges", false, "bridge 5", 1500);
    ZEXconfig_tunnels_gre_t *gre = nullptr;
    // The slot is found by its active flag, because the number in the key need not be the slot
    // number. Just one GRE tunnel exists here, so the match is unique.
    for (ZEXconfig_tunnels_gre_t &g : candidate()->tunnels.gres.element)
        if (g.hdr.obj_flags & ZEXobject_flag_active) gre = &g;
    ASSERT_NE(gre, nullptr);
    // Clearing the flag by hand imitates a deletion that leaves the other fields untouched. The
    // cast brings the complement, which is an int, back to the width of the field.
    gre->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(gre->mtu, 9000u);
    element("pppoes", true, "pppoe 3", 1501);
    EXPECT_EQ(jumbo("false"), -1);
    // The GRE slot still holds 9000 but is passed over, so the next element in use, at 1501, is
    // the one named.
    EXPECT_EQ(text(), too_large("tunnel pppoe 3"));
}

TEST_F(JumboOtherAreasTest, ElementsWithoutNameAreProgrammingErrors) {
    // The MTU is within the limit on purpose: the failure below then comes from the missing name
    // alone, which shows that the name is needed before the sizes are compared.
    element("pppoes", true, "pppoe 3", 1500);
    ZEXconfig_tunnels_pppoe_t *t = nullptr;
    for (ZEXconfig_tunnels_pppoe_t &e : candidate()->tunnels.pppoes.element)
        if (e.hdr.obj_flags & ZEXobject_flag_active) t = &e;
    ASSERT_NE(t, nullptr);
    // No interface name exists for this index, so the lookup gives null.
    t->index = 99;
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), "");
    EXPECT_NE(captured().find("PTR_IS_NULL: pppoe_name"), std::string::npos) << captured();
}

// Pseudowire classes are read from the MPLS area's own list and named by it.
TEST_F(JumboTest, PwClassesAreNamedByTheirArea) {
    std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(R"({"mpls":{"l2vpn":{"pw-classes":{"class4":{"mtu":9000}}}}})"),
                                                &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << captured();
    ZEXconfig_mpls_l2vpn_pw_class_t &c = candidate()->mpls.l2vpn.pw_classes.element[0];
    EXPECT_EQ(jumbo("false"), -1);
    // This list puts the limit behind the common wording, which is why "(1500)" is added here.
    EXPECT_EQ(text(), too_large("mpls l2vpn pw-class class4") + "(1500)");
    c.mtu = 1500;
    EXPECT_EQ(jumbo("false"), 0) << text();
    // A name that fills its field has no text form: a programming error.
    c.mtu = 9000;
    // Writing the whole field leaves no terminating zero, so there is no end at which a reader
    // could stop.
    memset(c.name, 'x', sizeof c.name);
    EXPECT_EQ(jumbo("false"), -1);
    EXPECT_EQ(text(), "");
    EXPECT_NE(captured().find("PTR_IS_NULL: name"), std::string::npos) << captured();
}

// ---- prompt ------------------------------------------------------------------------------

class PromptTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_system_t *sys() { return &candidate()->system; }
    // Returns what the setter returns, 0 or -1, with the record cleared first so that the reason
    // stands alone in it.
    int prompt(const std::string &text) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), sys(), "prompt", text.c_str(), &err, nullptr);
    }
    ZEXobject_error_description err{};
};

TEST_F(PromptTest, FormatsThatPass) {
    // Several entries sit on a limit: alignment width 204, VRRP groups 1 and 255, and a length of
    // 255. Text outside the percent signs is free, a backslash may stand before a backslash or a
    // percent sign, and the empty prompt is valid.
    for (const std::string &p : std::vector<std::string>{"%h%", "", "router# ", "%h%(%m%)# ", "%^<20h%>", "%>204u% %t% %d% %n%", "%vg1%",
                                "%vg255@red%", "%i7@vrf-a_1.b%", "\\\\ 100\\% %h%", std::string(255, 'x')}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(prompt(p), 0) << err.text;
        EXPECT_EQ(std::string(sys()->prompt), p);
    }
}

TEST_F(PromptTest, FormatsThatAreRefused) {
    // One character more than a VRF name may have; the message quotes the first 31.
    const std::string long_vrf(32, 'v');
    // The reason column is the part after the fixed "check format prompt" text. "%vg0%" and
    // "%i256%" fall just outside 1 to 255, and a width may not begin with 0. In "%vx%" the 'v'
    // could still begin "vg", so the character after it is blamed. The twenty-digit width must
    // still end in the range message rather than wrap round to an accepted number.
    const struct {
        std::string prompt, reason;
    } cases[] = {
        {"%vg%", "some figure should follow tag 'vg', but there's '%'"},
        {"%i x%", "some figure should follow tag 'i', but there's ' '"},
        {"%vg0%", "some VRRP group number must follow tag 'vg'"},
        {"%i256%", "some VRRP instance number must follow tag 'i'"},
        {"%q%", "invalid tag '%q'"},
        {"ab%^>12q%", "invalid tag '%q'"},
        {"%vx%", "invalid tag '%x'"},
        {"a\\x", "invalid tag '\\x'"},
        {"%vg1@" + long_vrf + "%", "VRF name is too long '" + long_vrf.substr(0, 31) + "'"},
        {"%hx%", "token must end with '%', but there's 'x'"},
        {"> %vg12@red x%", "token must end with '%', but there's ' '"},
        {"%<h%", "after alignment specifier must be number, but there's 'h'"},
        {"%>0h%", "after alignment specifier must be number, but there's '0'"},
        {"%<205h%", "alignment specifier must be less than or equal to 204"},
        {"%<99999999999999999999h%", "alignment specifier must be less than or equal to 204"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prompt);
        EXPECT_EQ(prompt(c.prompt), -1);
        EXPECT_EQ(std::string(err.text), "check format prompt '" + c.prompt + "': " + c.reason);
        // No row changes the stored prompt, so the initial "%h%" holds through the whole table.
        EXPECT_STREQ(sys()->prompt, "%h%");
    }
}

TEST_F(PromptTest, TooLongAndWhereTheMessageGoes) {
    const std::string p(300, 'a');
    err.end = ZEXconfig_snprintf(&err, ZEXOBJECT_ERROR_TEXT_SIZE, err.end, "x: ");
    char *end = err.end;
    // The size counts the terminating zero, so 300 characters are passed as 301.
    EXPECT_EQ(ZEXconfig_check_system_prompt(candidate(), sys(), p.c_str(), static_cast<uint32_t>(p.size() + 1), &err), -1);
    EXPECT_EQ(std::string(err.text), "x: check format prompt '" + p + "': prompt must be shorter than 256 characters");
    // The message is appended behind "x: ", but the end stays where it was, so a caller cannot
    // rely on it to continue the text.
    EXPECT_EQ(err.end, end);
}

TEST_F(PromptTest, ValuesAndArguments) {
    // Null with size 0 is a reset and passes. Null with a size promises data that is not there,
    // and a text with size 0 is refused as well.
    EXPECT_EQ(ZEXconfig_check_system_prompt(candidate(), sys(), nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_system_prompt(candidate(), sys(), nullptr, 256, &err), -1);
    EXPECT_EQ(ZEXconfig_check_system_prompt(candidate(), sys(), "%h%", 0, &err), -1);
    // The size 4 is right for "%h%" with its terminator, so only the null argument can fail the
    // call.
    EXPECT_EQ(ZEXconfig_check_system_prompt(nullptr, sys(), "%h%", 4, &err), -1);
    EXPECT_EQ(ZEXconfig_check_system_prompt(candidate(), nullptr, "%h%", 4, &err), -1);
    EXPECT_EQ(ZEXconfig_check_system_prompt(candidate(), sys(), "%h%", 4, nullptr), -1);
    const std::string log = captured();
    for (const char *what : {"PTR_IS_NULL: ptr\n", "IS_EQ check failed: size", "PTR_IS_NULL: root\n", "PTR_IS_NULL: o\n",
                             "PTR_IS_NULL: err\n"})
        EXPECT_NE(log.find(what), std::string::npos) << what << log;
    // Mistakes in the arguments go to the log and leave the error record empty.
    EXPECT_STREQ(err.text, "");
    // A reset goes back to the initial prompt without a check to refuse it.
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), sys(), "prompt", "%u%", &err, nullptr), 0);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), sys(), "prompt", nullptr, &err, nullptr), 0);
    EXPECT_STREQ(sys()->prompt, "%h%");
}

}  // namespace
