// IPsec policies, VPNs and their manual keying: the policy check against a
// VPN's rekey margins, the completeness checks of enabled VPNs with their
// exact lines, the attribute checks run when a value is set, the resets that
// tunnels and VPNs hold, the queries tunnels ask, and the VRF users.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig_ike.h"
#include "zexconfig_password.h"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The text has no outer braces and no trailing comma, so load_ipsec can paste it into the "ipsec"
// node. Tests refer to the two proposals as "esp" and "ah".
constexpr const char *kProposals =
    R"("proposals":{"esp":{"authentication-algorithm":"sha256","encryption-algorithm":"aes256","protocol":"esp"},
        "ah":{"authentication-algorithm":"sha1","protocol":"ah"}})";

// Fixture of the tests below. They build a configuration in candidate() from JSON, then run area
// checks, attribute checks and resets on it and compare the wording left in err_. Many tests also
// write fields directly, which skips the attribute checks that set() runs and so reaches states
// that only the area check can refuse.
class VpnsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_ipsec_t &ipsec() { return candidate()->security.ipsec; }
    // Text that does not parse is recorded as a test failure and returns -1, so a caller's ASSERT
    // on 0 stops the test. A second load adds to what the first one left, which the GRE tunnel
    // tests rely on.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // An "ipsec" node with the two proposals and the members given.
    int load_ipsec(const std::string &members, const std::string &beside = "") {
        // `beside` is pasted in front of the "ipsec" key and must bring its own trailing comma,
        // while `members` gets its leading comma here and must not have one.
        return load(R"({"security":{)" + beside + R"("ipsec":{)" + std::string(kProposals) +
                    (members.empty() ? "" : "," + members) + "}}}");
    }
    // A name that is not found records a failure and falls back to slot 0, so the index is never
    // negative. That keeps the return valid only while the list has an element there.
    ZEXconfig_ipsec_vpn_t &vpn(const char *name) {
        const int i = ZEXconfig_ipsec_vpns_search(&ipsec().vpns, name);
        EXPECT_GE(i, 0) << name;
        return *ipsec().vpns.element[i < 0 ? 0 : i];
    }
    // Tests call this several times in a row without clearing err_ and still compare the whole
    // text, so they count on the check starting from an empty description.
    int check_vpns() { return ZEXconfig_check_ipsec_vpns(cfgs(), &ipsec().vpns, &err_); }
    // `node` is the structure that holds the attribute: the VPN itself, or its ike or manual part.
    // Clearing first means text() afterwards belongs to this call alone.
    int set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err_, nullptr);
    }
    std::string text() const { return err_.text; }
    ZEXobject_error_description err_{};
};

// The heading names 'v1', so tests that compare against it must leave 'v1' as the VPN that fails.
// Each missing parameter follows it as "\n\t" and the parameter's name.
constexpr const char *kHead = "check IPsec VPN 'v1': please, set these parameters for vpn:";

// ---- policies ---------------------------------------------------------------------------

TEST_F(VpnsTest, APolicyLoadsWithItsLifetimesAndProposals) {
    ASSERT_EQ(load_ipsec(R"("policies":{"pol":{"lifetime_seconds":7200,"lifetime_kilobytes":900,"proposals":{"esp":{}}}})"), 0)
        << zex::test::captured();
    const int i = ZEXconfig_ipsec_policies_search(&ipsec().policies, "pol", candidate());
    ASSERT_GE(i, 0);
    const auto &p = ipsec().policies.element[i];
    EXPECT_EQ(p.lifetime_seconds, 7200u);
    EXPECT_EQ(p.lifetime_packets, 0u);
    EXPECT_EQ(p.lifetime_kilobytes, 900u);
    // The search takes a non-const list while p is a const reference, hence the cast. The result 0
    // is the first slot, as "esp" is the only proposal listed.
    EXPECT_EQ(ZEXconfig_ipsec_proposal_descs_search(const_cast<ZEXconfig_ipsec_proposal_descs_t *>(&p.proposals), "esp",
                                                    candidate(), nullptr),
              0);
    // The initial values of a free policy.
    EXPECT_EQ(ipsec().policies.element[499].lifetime_seconds, 3600u);
}

// The margins come from an IKE part built by hand rather than from a loaded VPN, so each case can
// vary them against the same policy.
TEST_F(VpnsTest, ThePolicyCheckAddsALineForEachNegativeRekeyTime) {
    // "pol" gives no lifetimes and so keeps the initial 3600 seconds and 0 packets that the cases
    // count on; "empty" lacks proposals for the last check.
    ASSERT_EQ(load_ipsec(R"("policies":{"pol":{"proposals":{"esp":{}}},"empty":{}})"), 0) << zex::test::captured();
    ZEXconfig_ipsec_vpn_ike_t ike{};
    ZEXconfig_init_ipsec_vpn_ike(&ike, nullptr);
    const int pol = ZEXconfig_ipsec_policies_search(&ipsec().policies, "pol", candidate());
    const std::string head = "please, set these parameters for ipsec policy 'pol':";
    const std::string seconds =
        "\n\tlifetime seconds. With the current values of 'lifetime seconds', 'rekey randomization' and 'rekey margin "
        "seconds', rekey time is less than zero\n\trekey time = lifetime seconds - (rekey margin seconds + (rekey margin "
        "seconds * rekey randomization) / 100)";
    struct Case {
        uint32_t margin, fuzz, packets;
        int rc;
        bool seconds_line, packets_line;
    };
    // The rekey time is the lifetime less the margin and its randomized share. The initial margins
    // give 3600 - (540 + 540 * 100 / 100) = 2520, and a result of exactly 0 still passes. For
    // 0xFFFFFFFF the sum is 8589934590, which does not fit in 32 bits, so the check has to compute
    // it wider to refuse it. The packet case needs 1 + 1 * 100 / 100 = 2.
    const Case cases[] = {
        {540, 100, 0, 0, false, false},    // the initial margins
        {3000, 50, 0, -1, true, false},    // 3600 - 4500 < 0
        {3000, 20, 0, 0, false, false},    // 3600 - 3600 = 0
        {0xFFFFFFFFu, 100, 0, -1, true, false},  // no wrap into a pass
        {540, 100, 1, -1, false, true},    // 0 packets - 2 < 0
    };
    for (const Case &c : cases) {
        ike.margintime = c.margin;
        ike.rekeyfuzz = c.fuzz;
        ike.marginpackets = c.packets;
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_ipsec_policy(candidate(), static_cast<uint32_t>(pol), &ike, &err_), c.rc) << c.margin;
        // The heading is expected in the passing cases too, so a non-empty description does not
        // mean failure here; only the return code does.
        EXPECT_EQ(text().rfind(head, 0), 0u) << text();
        EXPECT_EQ(text().find(seconds) != std::string::npos, c.seconds_line) << text();
        EXPECT_EQ(text().find("\n\tlifetime packets.") != std::string::npos, c.packets_line) << text();
    }
    // Back to margins that pass, so the missing proposal is the only line left to report.
    ike.marginpackets = 0;
    ike.margintime = 540;
    ZEXobject_error_description_clear(&err_);
    const int empty = ZEXconfig_ipsec_policies_search(&ipsec().policies, "empty", candidate());
    EXPECT_EQ(ZEXconfig_check_ipsec_policy(candidate(), static_cast<uint32_t>(empty), &ike, &err_), -1);
    EXPECT_EQ(text(), "please, set these parameters for ipsec policy 'empty':\n\t 'proposal'");
}

// A proposal's own heading and lines are appended below the policy's heading instead of replacing
// it, so the reader sees which policy led to the bad proposal.
TEST_F(VpnsTest, AFailingProposalFollowsThePolicysHeading) {
    ASSERT_EQ(load(R"({"security":{"ipsec":{"proposals":{"bare":{"protocol":"esp"}},"policies":{"pol":{"proposals":{"bare":{}}}}}}})"),
              0)
        << zex::test::captured();
    ZEXconfig_ipsec_vpn_ike_t ike{};
    ZEXconfig_init_ipsec_vpn_ike(&ike, nullptr);
    // "bare" names no algorithms yet passes, so loading leaves it with usable initial ones. This
    // pass also leaves the policy heading in err_, which is why it is cleared before the exact
    // comparison below.
    EXPECT_EQ(ZEXconfig_check_ipsec_policy(candidate(), 0, &ike, &err_), 0) << text();
    ipsec().proposals.element[0].encryption_algorithm = 36;  // unset, as no text can load it
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ipsec_policy(candidate(), 0, &ike, &err_), -1);
    EXPECT_EQ(text(), "please, set these parameters for ipsec policy 'pol':\nplease, set these parameters for ipsec "
                      "proposal 'bare':\n\t 'encryption algorithm'");
    // 500 is one past the last policy. The test looks for the reason in the log rather than in the
    // error description.
    EXPECT_EQ(ZEXconfig_check_ipsec_policy(candidate(), 500, &ike, &err_), -1);
    EXPECT_NE(zex::test::captured().find("OUT_OF_RANGE"), std::string::npos);
}

// 'v1' is never enabled, so naming the policy is enough to hold it.
TEST_F(VpnsTest, APolicyThatAVpnNamesIsNotReset) {
    ASSERT_EQ(load_ipsec(R"("policies":{"pol":{"proposals":{"esp":{}}}},"vpns":{"v1":{"ike":{"ipsec-policy":"pol"}}})"), 0)
        << zex::test::captured();
    auto &p = ipsec().policies.element[0];
    EXPECT_EQ(ZEXconfig_ipsec_policy_default(&p, candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "this policy is being used by IPsec VPN 'v1'");
    EXPECT_TRUE(p.hdr.obj_flags & ZEXobject_flag_active);
    // Resetting the whole list meets the same guard and passes the refusal on.
    EXPECT_EQ(ZEXconfig_ipsec_policies_default(&ipsec().policies, candidate(), &err_), -1);
    // Emptying the name in place is enough to release the policy, because the guard looks at the
    // VPNs when the reset is asked for and keeps no count of users.
    strcpy(vpn("v1").ike.ipsec_policy, "");
    EXPECT_EQ(ZEXconfig_ipsec_policies_default(&ipsec().policies, candidate(), &err_), 0);
    EXPECT_FALSE(p.hdr.obj_flags & ZEXobject_flag_active);
    // The VPN list is handed in where a policy is expected, and the reset must refuse it rather
    // than write over it.
    EXPECT_EQ(ZEXconfig_ipsec_policy_default(&ipsec().vpns, candidate(), &err_, 0), -1);  // another type
}

// ---- VPNs: the area check ---------------------------------------------------------------

TEST_F(VpnsTest, AnEnabledVpnWithNothingSetListsWhatItMisses) {
    // 'v0' is as incomplete as the others but not enabled, so the check passes over it. The
    // unknown keying text of 'v2' does not make the load fail; it shows up only in the log and in
    // the check.
    ASSERT_EQ(load_ipsec(R"("vpns":{"v0":{"description":"off"},"v1":{"enable":true},"v2":{"enable":true,"keing-mode":"psk"}})"),
              0)
        << zex::test::captured();
    const auto &v = vpn("v1");
    EXPECT_EQ(v.keing_mode, ZEXCONFIG_IPSEC_VPN_KEING_IKE);
    EXPECT_EQ(v.conn_type, 1u);
    // 0xFFFFFFFF means that no track is set, so the check does not look for one.
    EXPECT_EQ(v.track_id, 0xFFFFFFFFu);
    EXPECT_EQ(v.ike.margintime, 540u);
    EXPECT_EQ(v.ike.rekeyfuzz, 100u);
    EXPECT_EQ(v.ike.dscp, 63u);
    // The check stops at the first VPN that fails: 'v2' is incomplete as well, but its line
    // appears only once 'v1' is disabled.
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'ike establish-tunnel'\n\t 'ike gateway'\n\t 'ike ipsec-policy'");
    // An unknown keying text loads as none, which the check refuses.
    EXPECT_NE(zex::test::captured().find("unknown keing mode: 'psk'"), std::string::npos);
    vpn("v1").enable = 0;
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': please, set these parameters for vpn:\n\t 'mode'");
    vpn("v2").enable = 0;
    EXPECT_EQ(check_vpns(), 0);
    EXPECT_EQ(text(), "");
}

// A gateway or policy that the IKE part names and the root lacks stops the
// IKE check; the refusal says which, in the words of the attribute's own
// check, under the lines collected before it.
TEST_F(VpnsTest, AMissingGatewayOrPolicyStopsTheIkeCheck) {
    // In the second row the line for the absent policy name stands before the gateway's refusal,
    // so absent settings are collected first and the names that are present are looked up
    // afterwards.
    const struct {
        const char *ike;
        std::string text;
    } rows[] = {
        {R"("establish-criteria":"immediate","gateway":"nowhere","ipsec-policy":"pol")",
         std::string(kHead) + "\ncheck IPsec VPN 'v1': IKE gateway 'nowhere' does not exist"},
        {R"("establish-criteria":"immediate","gateway":"nowhere")",
         std::string(kHead) + "\n\t 'ike ipsec-policy'\ncheck IPsec VPN 'v1': IKE gateway 'nowhere' does not exist"},
        // Without the establish criteria the gateway is not looked at; the
        // policy is.
        {R"("gateway":"nowhere","ipsec-policy":"nopol")",
         std::string(kHead) + "\n\t 'ike establish-tunnel'\ncheck IPsec VPN 'v1': IPsec policy 'nopol' does not exist"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.ike);
        // Loads add to the existing configuration, so without a fresh root the "ipsec-policy" of
        // the first row could remain and hide the line that the second row expects.
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_ipsec(std::string(R"("policies":{"pol":{"proposals":{"esp":{}}}},"vpns":{"v1":{"enable":true,"ike":{)") +
                             row.ike + "}}}"),
                  0)
            << zex::test::captured();
        SYSLOG_flags_reset(1, 1);
        // Emptying the capture ties the log line searched for below to this row; otherwise a match
        // from an earlier row would satisfy it.
        ZEXlog_capture_clear();
        EXPECT_EQ(check_vpns(), -1);
        EXPECT_EQ(text(), row.text);
        EXPECT_NE(zex::test::captured().find("ZEXconfig_check_ipsec_vpn_ike failed"), std::string::npos);
    }
}

// The load accepts the unknown VRF 'red', and only the area check refuses it. 'v1' also lacks its
// IKE settings, yet none are listed, so the VRF is checked before completeness.
TEST_F(VpnsTest, TheVrfAndTrackOfAnEnabledVpnMustExist) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"tracking":{"tracks":{"track 5":{"enable":true}}},
        "security":{"ipsec":{"vpns":{"v1":{"enable":true,"vrf-instance":"red"}}}}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': VRF 'red' not exist");
    auto &v = vpn("v1");
    EXPECT_EQ(set(&v, "vrf-instance", "blue"), 0) << text();
    // An empty name means no VRF and passes without a lookup.
    EXPECT_EQ(set(&v, "vrf-instance", ""), 0) << text();
    EXPECT_EQ(set(&v, "track-id", "7"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': 'track 7' does not exist");
    EXPECT_EQ(set(&v, "track-id", "5"), 0) << text();
    // 4294967295 is 0xFFFFFFFF, the unset value, so it is accepted although no such track exists.
    EXPECT_EQ(set(&v, "track-id", "4294967295"), 0) << text();
}

// ---- VPNs: attribute checks and guards --------------------------------------------------

TEST_F(VpnsTest, AGatewayServesOneVpn) {
    ASSERT_EQ(load_ipsec(R"("vpns":{"v1":{},"v2":{}})", R"("ike":{"gateways":{"gw":{},"gw2":{}}},)"), 0)
        << zex::test::captured();
    EXPECT_EQ(set(&vpn("v1").ike, "gateway", "gw"), 0) << text();
    EXPECT_EQ(set(&vpn("v1").ike, "gateway", "gw"), 0) << text();  // its own value again
    EXPECT_EQ(set(&vpn("v2").ike, "gateway", "gw"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': IKE gateway 'gw' using in IPsec vpn 'v1'");
    EXPECT_EQ(set(&vpn("v2").ike, "gateway", "nogw"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': IKE gateway 'nogw' does not exist");
    EXPECT_EQ(set(&vpn("v2").ike, "ipsec-policy", "nopol"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': IPsec policy 'nopol' does not exist");
    // The search returns the slot of the VPN, not of the gateway: 'v1' sits in slot 0, and -1
    // means that no VPN names the gateway.
    EXPECT_EQ(ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(&ipsec().vpns, "gw"), 0);
    EXPECT_EQ(ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(&ipsec().vpns, "gw2"), -1);
    // The gateway a VPN names keeps until the VPN lets it go.
    auto &gws = candidate()->security.ike.gateways;
    EXPECT_EQ(ZEXconfig_ike_gateway_default(gws.gateways[0], candidate(), &err_, 2), -1);
    EXPECT_EQ(text(), "IKE gateway 'gw' is being used by IPsec VPN 'v1'");
}

TEST_F(VpnsTest, AVpnThatAnEnabledGreTunnelNamesIsNotReset) {
    ASSERT_EQ(load_ipsec(R"("vpns":{"v1":{},"v2":{}})") , 0) << zex::test::captured();
    // The tunnel names 'v1' as its local end and 'v2' as its remote end, so each reset below is
    // refused with a different wording.
    ASSERT_EQ(load(R"({"tunnels":{"gres":{"gre 3":{"enable":true,"local-address-xauth":"v1","data-ip":"v2"}}}})"), 0)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_ipsec_vpn_default(&vpn("v1"), candidate(), &err_, 2), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': VPN is used on gre 3 as local address");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ipsec_vpn_default(&vpn("v2"), candidate(), &err_, 2), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': VPN is used on gre 3 as remote address");
    // Removing "enable" is the same guard.
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ipsec_vpn_enable(candidate(), &vpn("v2"), nullptr, 0, &err_), -1);
    // Tunnel "gre 3" lives at index 2, as the numbering starts at 1. Once disabled, the tunnel no
    // longer holds its VPNs, although it still names them.
    candidate()->tunnels.gres.element[2].enable = 0;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ipsec_vpn_default(&vpn("v1"), candidate(), &err_, 2), 0) << text();
    EXPECT_EQ(ZEXconfig_ipsec_vpns_search(&ipsec().vpns, "v1"), -1);
    // 'v2' has moved from slot 1 to slot 0 because the reset closes the gap. An index obtained
    // before a reset must be looked up again afterwards.
    EXPECT_EQ(ZEXconfig_ipsec_vpns_search(&ipsec().vpns, "v2"), 0);
}

// The load takes 'v9' although no such VPN exists; the check finds that out later. 'v1' keeps the
// initial connection type, which is not the transport type that NHRP asks for.
TEST_F(VpnsTest, AGreTunnelsNhrpFindsItsVpnsAndTheirConnectionType) {
    ASSERT_EQ(load_ipsec(R"("vpns":{"v1":{},"v2":{"conn_type":"transport"}})"), 0) << zex::test::captured();
    ASSERT_EQ(load(R"({"tunnels":{"gres":{"gre 3":{"nhrp":{"enable":true,"nhrp-vpns":{"v1":{},"v2":{},"v9":{}}}}}}})"), 0)
        << zex::test::captured();
    auto &gre = candidate()->tunnels.gres.element[2];
    struct Case {
        const char *vpn, *msg;
    };
    for (const Case &c : {Case{"v1", "check gre 3 'ip nhrp ipsec': please, set 'type transport' for vpn 'v1'"},
                          Case{"v2", ""}, Case{"v9", "check gre 3 'ip nhrp ipsec': vpn 'v9' does not exist"}}) {
        int idx = -1;
        // The slot is searched by name, so the test does not depend on the order in which the load
        // fills the list.
        for (int i = 0; i < ZEXCONFIG_NHRP_LIST_CNT && idx < 0; ++i)
            if (!strcmp(gre.nhrp.vpns.element[i].name, c.vpn)) idx = i;
        ASSERT_GE(idx, 0) << c.vpn;
        ZEXobject_error_description_clear(&err_);
        // An empty message in the case stands for a check that passes.
        EXPECT_EQ(ZEXconfig_check_nhrp_vpn(cfgs(), &gre, static_cast<uint32_t>(idx), &err_), *c.msg ? -1 : 0) << c.vpn;
        EXPECT_EQ(text(), c.msg);
    }
}

TEST_F(VpnsTest, TheNamesQueryFiltersByVrf) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"security":{"ipsec":{"vpns":{"a":{},"b":{"vrf-instance":"blue"},"c":{}}}}})"), 0)
        << zex::test::captured();
    struct Case {
        const char *filter, *names;
    };
    // "all" lists every VPN, an empty filter only those without a VRF, and another text those in
    // the VRF of that name. Each name is followed by a space, the last one included.
    for (const Case &c : {Case{"all", "a b c "}, Case{"blue", "b "}, Case{"", "a c "}}) {
        // The query allocates the buffer and the caller frees it, so each case starts again from a
        // null pointer and zero sizes.
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        ASSERT_EQ(ZEXconfig_ipsec_vpns_names_get(candidate(), &ipsec().vpns, c.filter, &buf, &size, &len), 0);
        EXPECT_EQ(std::string(buf ? buf : "", len), c.names) << c.filter;
        free(buf);
    }
    ZEXconfig_vrf_user_t user{};
    // The return value is the number of VPNs in the VRF, and their names are put into user.text
    // from index 0.
    EXPECT_EQ(ZEXconfig_vrf_users_ipsec_vpns(candidate(), "blue", &user), 1);
    EXPECT_STREQ(user.text[0], "b");
    EXPECT_EQ(ZEXconfig_vrf_users_ipsec_vpns(candidate(), "red", &user), 0);
}

TEST_F(VpnsTest, TheVrfGuardRefusesToDeleteAVrfAVpnUses) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"security":{"ipsec":{"vpns":{"b":{"vrf-instance":"blue"}}}}})"), 0)
        << zex::test::captured();
    const int slot = ZEXconfig_vrfs_search(&candidate()->vrfs, "blue", candidate(), nullptr);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[slot], candidate(), &err_, 0), -1);
    EXPECT_NE(text().find("VRF 'blue' is used in vpn 'b'"), std::string::npos) << text();
}

// ---- manual keying ----------------------------------------------------------------------

class ManualTest : public VpnsTest {
protected:
    void SetUp() override {
        VpnsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-loaded configuration.
        ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"tunnels":{"vtis":{"vti 4":{"enable":true},"vti 5":{},"vti 6":{"enable":true,"vrf-instance":"blue"}}},
            "security":{"ike":{"gateways":{"gw":{"bind-interface":"vti 5"}}},
            "ipsec":{"vpns":{"v1":{"enable":true,"keing-mode":"manual"},"v2":{"keing-mode":"manual"}}}}})"),
                  0)
            << zex::test::captured();
    }
    ZEXconfig_ipsec_vpn_manual_t &manual(const char *name = "v1") { return vpn(name).manual; }
    // A hexadecimal key of the given bits.
    void key(ZEXconfig_password_t &k, int bits) {
        // One hexadecimal digit carries 4 bits, so 128 bits become 32 digits. The ASSERT below
        // leaves only this helper, not the calling test.
        const std::string hex(static_cast<size_t>(bits / 4), 'a');
        k.type = ZEXCONFIG_PASSWORD_TYPE_HEX;
        ASSERT_EQ(ZEXconfig_password_parse(hex.c_str(), 0, &k), 0);
    }
};

// Protocol 2 is ESP, and the values 9 and 36 mean that no algorithm is set. The missing
// authentication algorithm is not listed, because ESP may go without one.
TEST_F(ManualTest, AnEnabledManualVpnAtItsInitialValuesListsWhatItMisses) {
    const auto &m = manual();
    EXPECT_EQ(m.protocol, 2u);
    EXPECT_EQ(m.authentication_algorithm, 9u);
    EXPECT_EQ(m.encryption_algorithm, 36u);
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&m.bind_interface, &ZEXconfig_iface_desc_none), 0);
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'manual spi'\n\t 'manual mode'\n\t 'manual encryption algorithm'");
}

TEST_F(ManualTest, TheModeAndTheBoundTunnel) {
    auto &m = manual();
    // SPI, algorithm and key are completed first, so the lines in each case can come only from the
    // mode and the bound tunnel.
    m.spi = 0x100;
    m.encryption_algorithm = 1;  // aes128
    key(m.encryption_key, ZEXconfig_get_enc_algo_key_size_in_bits(1));
    struct Case {
        uint32_t mode;
        const char *vti, *lines;
    };
    const Case cases[] = {
        {1, nullptr, "\n\t 'manual mode'(policy-based is not implemented yet)"},
        {2, nullptr, "\n\t 'manual bind-interface'"},
        {2, "vti 5", "\n\t 'manual bind-interface'(enable this tunnel)"},
        {2, "vti 6", "\n\t 'correct vrf (manual bind-interface and VPN are in different VRFs)'"},
        {2, "vti 4", ""},
    };
    for (const Case &c : cases) {
        m.mode = c.mode;
        // Writing the field directly skips the attribute check, which would refuse 'vti 5' because
        // gateway 'gw' holds it. This way the area check's own complaint about a disabled tunnel
        // can be seen.
        m.bind_interface = c.vti ? zex::test::desc_of(c.vti) : ZEXconfig_iface_desc_none;
        const int rc = check_vpns();
        EXPECT_EQ(text(), *c.lines ? std::string(kHead) + c.lines : "") << c.lines;
        EXPECT_EQ(rc, *c.lines ? -1 : 0);
    }
}

TEST_F(ManualTest, TheProtocolsNeedTheirAlgorithmsAndKeys) {
    auto &m = manual();
    m.spi = 0x100;
    m.mode = 2;
    m.bind_interface = zex::test::desc_of("vti 4");
    const int enc = ZEXconfig_get_enc_algo_key_size_in_bits(1), auth = ZEXconfig_get_auth_algo_key_size_in_bits(3);
    // The sizes come from the library, and the tests below go 8 bits up and down from them. These
    // bounds keep the shortened keys from being empty.
    ASSERT_GT(enc, 8);
    ASSERT_GT(auth, 8);
    // ESP: a key of the wrong size is noted, an unset authentication passes.
    m.encryption_algorithm = 1;
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'manual encryption key'");
    // One byte short is refused for encryption, where the size must match exactly. The
    // authentication key below may be shorter than its size, but not longer.
    key(m.encryption_key, enc - 8);
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'manual encryption key'(real size " + std::to_string(enc - 8) +
                          " bit, expected " + std::to_string(enc) + " bit)");
    key(m.encryption_key, enc);
    EXPECT_EQ(check_vpns(), 0) << text();
    // With an authentication algorithm its key must fit below its size.
    m.authentication_algorithm = 3;
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'manual authentication key'");
    key(m.authentication_key, auth + 8);
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'manual authentication key'(real size " + std::to_string(auth + 8) +
                          " bit, expected <= " + std::to_string(auth) + " bit)");
    key(m.authentication_key, auth - 8);
    EXPECT_EQ(check_vpns(), 0) << text();
    // AH: the encryption algorithm must stay unset, the lines go on after it.
    m.protocol = 1;
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'manual encryption algorithm'(must be default)");
    // Both algorithms are now unset: right for the encryption one under AH, but AH cannot do
    // without authentication, so that line alone remains.
    m.encryption_algorithm = 36;
    m.authentication_algorithm = 9;
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_EQ(text(), std::string(kHead) + "\n\t 'manual authentication algorithm'");
    // A protocol that is neither AH nor ESP fails the check, and the reason is looked for in the
    // log.
    m.protocol = 7;
    EXPECT_EQ(check_vpns(), -1);
    EXPECT_NE(zex::test::captured().find("unsupported protocol type '7'"), std::string::npos);
    // No key text ever reaches the log.
    EXPECT_EQ(zex::test::captured().find("aaaa"), std::string::npos);
}

TEST_F(ManualTest, TheKeyChecksMeasureTheStoredKey) {
    auto &m = manual();
    const int enc = ZEXconfig_get_enc_algo_key_size_in_bits(1), auth = ZEXconfig_get_auth_algo_key_size_in_bits(3);
    // set() passes only the key's text, so the type that says how to read it has to be in place
    // beforehand.
    m.encryption_key.type = m.authentication_key.type = ZEXCONFIG_PASSWORD_TYPE_HEX;
    const std::string good(static_cast<size_t>(enc / 4), '1');
    // The algorithm decides the expected size, so it has to be set before the key; otherwise there
    // is nothing to measure against.
    EXPECT_EQ(set(&m, "encryption-key", good.c_str()), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': set 'encryption algorithm' first");
    EXPECT_EQ(set(&m, "authentication-key", "0102"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': set 'authentication algorithm' first");
    m.encryption_algorithm = 1;
    m.authentication_algorithm = 3;
    EXPECT_EQ(set(&m, "encryption-key", good.c_str()), 0) << text();
    EXPECT_EQ(set(&m, "encryption-key", "0102"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': encryption key have invalid key size, expected: " + std::to_string(enc) +
                          " bit, your key: 16 bit");
    // The same 16 bits that were refused for encryption pass here, since the authentication size
    // is only an upper limit.
    EXPECT_EQ(set(&m, "authentication-key", "0102"), 0) << text();
    // Two digits more than the algorithm's size make the key 8 bits too long, the smallest excess
    // in whole bytes.
    const std::string big(static_cast<size_t>(auth / 4 + 2), 'f');
    EXPECT_EQ(set(&m, "authentication-key", big.c_str()), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': authentication key have invalid key size, expected: <= " +
                          std::to_string(auth) + " bit, your key: " + std::to_string(auth + 8) + " bit");
    // The 4 is the size given for the value and does not fit a password structure, so the call is
    // refused for that before the length of the key matters.
    EXPECT_EQ(ZEXconfig_check_ipsec_vpn_manual_encryption_key(candidate(), &m, &m.encryption_key, 4, &err_), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v1': encryption key value have wrong size");
}

// 'v2' is not enabled but is still refused what 'v1' holds, so these attribute checks do not
// depend on the enable flag.
TEST_F(ManualTest, SpisAndBoundTunnelsAreNotShared) {
    EXPECT_EQ(set(&manual("v1"), "spi", "4096"), 0) << text();
    EXPECT_EQ(set(&manual("v1"), "spi", "4096"), 0) << text();  // its own value again
    EXPECT_EQ(set(&manual("v2"), "spi", "4096"), -1);
    // The value is set as decimal text and reported in hexadecimal: 4096 is 0x1000.
    EXPECT_EQ(text(), "SPI 0x1000 using in IPsec vpn 'v1'");
    EXPECT_EQ(set(&manual("v1"), "bind-interface", "vti 4"), 0) << text();
    EXPECT_EQ(set(&manual("v1"), "bind-interface", "vti 4"), 0) << text();
    EXPECT_EQ(set(&manual("v2"), "bind-interface", "vti 4"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': tunnel VTI 4 already used in IPsec vpn 'v1'");
    EXPECT_EQ(set(&manual("v2"), "bind-interface", "vti 9"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': tunnel VTI 9 does not exist");
    // The refusal names the gateway, not the disabled state of the tunnel: a tunnel is exclusive
    // across both IKE gateways and manual VPNs.
    EXPECT_EQ(set(&manual("v2"), "bind-interface", "vti 5"), -1);
    EXPECT_EQ(text(), "check IPsec VPN 'v2': tunnel VTI 5 already used in IKE gateway 'gw'");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("vti 4");
    EXPECT_EQ(ZEXconfig_ipsec_vpns_search_by_bind_interface(&ipsec().vpns, &d), 0);
    const uint32_t spi = 0x1000;
    EXPECT_EQ(ZEXconfig_ipsec_vpns_search_vpn_by_manual_spi(&ipsec().vpns, &spi), 0);
    // The tunnel keeps while the VPN is bound to it.
    const auto &vtis = candidate()->tunnels.vtis;
    const int vi = ZEXconfig_tunnels_vtis_search_vti_by_desc(&vtis, &d);
    ASSERT_GE(vi, 0);
    ZEXobject_error_description_clear(&err_);
    // The list keeps its elements as integers, so the value is widened to pointer size before it
    // becomes the pointer that the reset takes.
    EXPECT_EQ(ZEXconfig_tunnels_vti_default(reinterpret_cast<void *>(static_cast<uintptr_t>(vtis.element[vi])), candidate(),
                                            &err_, 0),
              -1);
    EXPECT_EQ(text(), "tunnel VTI 4 is being used in IPsec vpn 'v1'");
}

}  // namespace
