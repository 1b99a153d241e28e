// The GRE endpoint rules inside a validation read the tunnels that can
// conflict from an index of the list; their answers (code, text, units) are
// those of the walk over every tunnel, VRFs, tunnel sources, keys, local
// interfaces and cluster units deciding.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

using G = ZEXconfig_tunnels_gre_t;
using zex::test::captured;

// Runs the three GRE endpoint rules on the candidate configuration and turns each answer into one
// text line, so that two runs can be compared position by position. The rules are the same calls
// in both runs; what differs is whether a ReadOnlyScope is alive around answers(). All helpers
// share err_, which is why each rule call is preceded by clear().
class GreEndpointIndexTest : public zex::test::BlockTest {
protected:
    // The table test ends on a clustered pass with units 1 and 2 still set, so the empty list is
    // put back here for whichever test ends.
    void TearDown() override { zex::test::cluster_units(candidate(), {}); }
    // Tunnel numbers start at 1 and slots at 0, so gre(2) is element[1]; n must lie between 1 and
    // ZEXCONFIG_TUNNELS_GRES_CNT. The reference lets a test change the stored record in place,
    // with no rule run on the change.
    G &gre(int n) { return candidate()->tunnels.gres.element[n - 1]; }
    // Every rule's answer on every tunnel in use, one line each.
    std::vector<std::string> answers() {
        // Lines come out in slot order and, per tunnel, as local, remote, whole. Comparing two
        // results by index relies on this order and on the same tunnels being active in both runs.
        std::vector<std::string> out;
        for (int n = 1; n <= ZEXCONFIG_TUNNELS_GRES_CNT; ++n) {
            G &g = gre(n);
            if (!(g.hdr.obj_flags & ZEXobject_flag_active)) continue;
            // The rule call is an argument of this lambda, so it has finished before the body
            // reads err_. Building the text in the same expression as the call would lose that
            // guarantee.
            const auto line = [&](const char *rule, int rc) {
                out.push_back(zex::test::cat("gre ", n, " ", rule, ": ", rc, " '", err_.text, "' units ", err_.units));
            };
            // A rule that passes may leave err_ untouched, so without clearing, the failure text
            // of the previous rule would show up in a line with code 0.
            clear();
            // The tunnel's stored address is handed in as the value to check, so the rule judges
            // the configuration as it stands instead of a proposed change.
            line("local", ZEXconfig_check_tunnels_gre_local_address(candidate(), &g, &g.local_address, sizeof g.local_address, &err_));
            clear();
            line("remote", ZEXconfig_check_tunnels_gre_remote_address(candidate(), &g, &g.remote_address, sizeof g.remote_address, &err_));
            clear();
            line("whole", ZEXconfig_check_tunnels_gre(cfgs(), g.idx, &err_));
        }
        return out;
    }
    // Zeroing the whole structure resets the units along with the text, and both are part of every
    // line compared.
    void clear() {
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    // The match is on the whole line, so an expected entry holds only if code, text and units all
    // agree.
    static bool has(const std::vector<std::string> &lines, const std::string &line) {
        for (const std::string &l : lines)
            if (l == line) return true;
        return false;
    }
    ZEXobject_error_description err_{};
};

// Ports with IP settings for the local interfaces (loopback 7, which does
// not exist, has none), and the VRFs.
constexpr const char *kPorts = R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
    "gigabitethernet 1/0/2":{"port-mode":"routerport"}}},
  "vrfs":{"red":{},"blue":{}},)";

// The tunnels and ip texts are bare JSON members without enclosing braces, which the test
// supplies. The expect list is a selection: lines left out of it are still compared between walk
// and index, but not against a fixed text.
struct Case {
    const char *what;
    const char *tunnels;  // the "gres" members
    const char *ip;       // the "ifaces" members of the IP interfaces
    std::vector<const char *> expect;  // lines the walk gives (standalone)
};

// In the first case gre 3 shares VRF red with gre 2 and tunnel source blue with gre 4, and names
// gre 2 because its slot comes first; gre 4 shares only blue, so it names gre 3. In the second,
// gre 2 and gre 4 collide as multipoint tunnels with key 1 and no VRF, while gre 3 escapes by its
// VRF, gre 1 by having no key and gre 5 by not being multipoint.
const std::vector<Case> &cases() {
    // The third case guards a trap for grouping by key: gre 3 has key 5 and gre 6 key 7, yet both
    // fail on gre 7 with key 9, because its loopback has no IP settings. An index that offered
    // only tunnels of equal key would miss that error. gre 2 meets the conflict with gre 1 first
    // and reports that instead. gre 4 shares a remote address with gre 1 but passes the remote
    // rule, its local interface being another one.
    static const std::vector<Case> kCases = {
        {"same remote: the VRF or the tunnel source decides, the first in slot order is named",
         R"("gre 1":{"enable":true,"local-address":"192.0.2.1","remote-address":"198.51.100.1"},
            "gre 2":{"enable":true,"vrf-instance":"red","tunnel-source":"red","local-address":"192.0.2.1","remote-address":"198.51.100.1"},
            "gre 3":{"enable":true,"vrf-instance":"red","tunnel-source":"blue","local-address":"192.0.2.1","remote-address":"198.51.100.1"},
            "gre 4":{"enable":true,"vrf-instance":"blue","tunnel-source":"blue","local-address":"192.0.2.1","remote-address":"198.51.100.1"},
            "gre 5":{"enable":true,"local-address":"192.0.2.1","remote-address":"198.51.100.1"},
            "gre 6":{"enable":true,"local-address":"192.0.2.1","remote-address":"198.51.100.2"},
            "gre 7":{"enable":true,"local-address":"192.0.2.9","remote-address":"2001:db8::7"},
            "gre 8":{"enable":true,"local-address":"192.0.2.1","remote-address":"2001:db8::7"},
            "gre 9":{"enable":true,"local-address":"192.0.2.1","remote-address":"2001:db8::7"})",
         R"("gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}})",
         {"gre 1 local: -1 'check gre 1 'local address': tunnel gre 5 with such address combination already exists' units 0",
          "gre 2 local: -1 'check gre 2 'local address': tunnel gre 3 with such address combination already exists' units 0",
          "gre 3 local: -1 'check gre 3 'local address': tunnel gre 2 with such address combination already exists' units 0",
          "gre 4 local: -1 'check gre 4 'local address': tunnel gre 3 with such address combination already exists' units 0",
          "gre 5 local: -1 'check gre 5 'local address': tunnel gre 1 with such address combination already exists' units 0",
          "gre 6 local: 0 '' units 0",
          "gre 1 remote: -1 'check gre 1 'remote address': tunnel gre 5 with such address combination already exists' units 0",
          "gre 6 remote: 0 '' units 0", "gre 7 remote: 0 '' units 0",
          "gre 8 remote: -1 'check gre 8 'remote address': tunnel gre 9 with such address combination already exists' units 0"}},
        {"multipoint: the key and the VRF decide",
         R"("gre 1":{"enable":true,"multipoint":true,"local-address":"192.0.2.1"},
            "gre 2":{"enable":true,"multipoint":true,"key":1,"local-address":"192.0.2.1"},
            "gre 3":{"enable":true,"multipoint":true,"key":1,"vrf-instance":"red","local-address":"192.0.2.1"},
            "gre 4":{"enable":true,"multipoint":true,"key":1,"local-address":"192.0.2.1"},
            "gre 5":{"enable":true,"key":1,"local-address":"192.0.2.1","remote-address":"198.51.100.5"},
            "gre 6":{"enable":true,"multipoint":true,"key":2,"local-address":"192.0.2.6"})",
         R"("gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}})",
         {"gre 4 local: -1 'check gre 4 'local address': address is already used in gre 2 with 'key 1'. Set different 'key' or 'local address'' units 0",
          "gre 2 local: -1 'check gre 2 'local address': address is already used in gre 4 with 'key 1'. Set different 'key' or 'local address'' units 0",
          "gre 1 local: 0 '' units 0", "gre 5 local: 0 '' units 0", "gre 6 local: 0 '' units 0"}},
        {"local interfaces: the key, the address on the interface and a missing IP setting decide",
         R"("gre 1":{"enable":true,"local-interface":"gigabitethernet 1/0/1","remote-address":"198.51.100.1"},
            "gre 2":{"enable":true,"local-address":"192.0.2.1","remote-address":"198.51.100.2"},
            "gre 3":{"enable":true,"key":5,"local-address":"192.0.2.1","remote-address":"198.51.100.3"},
            "gre 4":{"enable":true,"key":5,"local-interface":"gigabitethernet 1/0/2","remote-address":"198.51.100.1"},
            "gre 5":{"enable":true,"key":5,"local-address":"192.0.2.1","remote-address":"198.51.100.5"},
            "gre 6":{"enable":true,"key":7,"local-address":"192.0.2.1","remote-address":"198.51.100.6"},
            "gre 7":{"enable":true,"key":9,"local-interface":"loopback 7","remote-address":"198.51.100.7"},
            "gre 8":{"enable":true,"key":9,"local-interface":"loopback 7","remote-address":"198.51.100.8"},
            "gre 9":{"enable":true,"local-interface":"gigabitethernet 1/0/1","remote-address":"198.51.100.1"})",
         R"("gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}},
            "gigabitethernet 1/0/2":{"static-addrs":{"192.0.3.44/24":{"secondary":false}}})",
         {"gre 2 local: -1 'check gre 2: local address is already used in 'local interface' of gre 1 without key. Set different 'key', 'local address' or 'local interface'' units 2",
          "gre 3 local: -1 'check gre 7: no ip interface settings were found for the given 'local interface'' units 0",
          "gre 6 local: -1 'check gre 7: no ip interface settings were found for the given 'local interface'' units 0",
          "gre 9 remote: -1 'check gre 9 'remote address': tunnel gre 1 with such address and interface combination already exists' units 0",
          "gre 1 whole: -1 'check gre 1: address of 'local interface' is already used in gre 2 without key. Set different 'key', 'local address' or 'local interface'' units 2",
          "gre 4 remote: 0 '' units 0"}},
    };
    return kCases;
}

TEST_F(GreEndpointIndexTest, RulesAnswerThroughTheIndexAsThroughTheWalk) {
    for (const Case &c : cases())
        for (const bool clustered : {false, true}) {
            SCOPED_TRACE(zex::test::cat(c.what, clustered ? " (clustered)" : " (standalone)"));
            // Parsing adds to what the candidate already holds, as the second parse below needs,
            // so tunnels 7 to 9 of the first case would otherwise linger in the second, which
            // defines only six.
            zex::test::reset_root(candidate());
            // kPorts ends in a comma and has no outer brace, so it has to stand directly between
            // the opening brace and the tunnels member.
            const std::string text = zex::test::cat("{", kPorts, R"("tunnels":{"gres":{)", c.tunnels, R"(}},"ip-interfaces":{"ifaces":{)",
                                                    c.ip, "}}}");
            ASSERT_EQ(ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << text << "\n" << captured();
            // Each tunnel's own address, so that the whole check reaches the endpoint rules.
            std::string own = R"({"ip-interfaces":{"ifaces":{)";
            for (int n = 1; n <= 9; ++n)
                if (gre(n).hdr.obj_flags & ZEXobject_flag_active)
                    own += zex::test::cat(n > 1 ? "," : "", R"("gre )", n, R"(":{"static-addrs":{"10.200.)", n, R"(.1/30":{"secondary":false}}})");
            own += "}}}";
            ASSERT_EQ(ZEXconfig_parse(own.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << own << "\n" << captured();
            // The standalone pass sets an empty list explicitly, which also undoes units 1 and 2
            // left by the clustered pass of the case before.
            zex::test::cluster_units(candidate(), clustered ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{});
            // Taken while no scope is alive, this is the reference result of the full walk; it has
            // to come before the scope below opens.
            const std::vector<std::string> walked = answers();
            // With no lines at all, the comparisons further down would pass without testing
            // anything.
            ASSERT_FALSE(walked.empty());
            if (!clustered)
                for (const char *line : c.expect) {
                    EXPECT_TRUE(has(walked, line)) << line << "\n" << ::testing::PrintToString(walked);
                }
            // Declared outside the block so that the lines outlive the scope, whose lifetime ends
            // at the closing brace.
            std::vector<std::string> indexed;
            {
                const zex::core::ReadOnlyScope scope;
                indexed = answers();
                // Asked again, the kept index answers alike.
                EXPECT_EQ(answers(), indexed);
            }
            // Stops the test on a length mismatch, as the loop reads indexed at every position of
            // walked.
            ASSERT_EQ(indexed.size(), walked.size());
            for (size_t i = 0; i < walked.size(); ++i) {
                EXPECT_EQ(indexed[i], walked[i]);
            }
        }
}

TEST_F(GreEndpointIndexTest, AScopeReadsTheListOnceAndTheNextOneAfresh) {
    const char *text = R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},
        "tunnels":{"gres":{"gre 1":{"local-address":"192.0.2.1","remote-address":"198.51.100.1"},
                           "gre 2":{"local-address":"192.0.2.1","remote-address":"198.51.100.2"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    network_ip_address_t same;
    ASSERT_EQ(network_ip_parse_address("198.51.100.1", &same), 0);
    const auto remote_rc = [&] {
        clear();
        return ZEXconfig_check_tunnels_gre_remote_address(candidate(), &gre(2), &same, sizeof same, &err_);
    };
    const auto local_rc = [&] {
        clear();
        return ZEXconfig_check_tunnels_gre_local_address(candidate(), &gre(2), &gre(2).local_address, sizeof gre(2).local_address,
                                                          &err_);
    };
    {
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(remote_rc(), -1);
        EXPECT_STREQ(err_.text, "check gre 2 'remote address': tunnel gre 1 with such address combination already exists");
        EXPECT_EQ(local_rc(), 0) << err_.text;
        // Nothing writes during a validation: a change made anyway is not
        // seen by the groups, which shows that the answers come from the
        // index (gre 1 is not among those with gre 2's remote address),
        // while a tunnel of a group is still tested by the rule itself.
        gre(1).remote_address = gre(2).remote_address;
        EXPECT_EQ(local_rc(), 0) << err_.text;
        EXPECT_EQ(remote_rc(), 0) << err_.text;
    }
    // Outside a scope, and in the next one, the list is read as it stands.
    EXPECT_EQ(remote_rc(), 0) << err_.text;
    // The same call gave 0 inside the scope; the walk sees gre 1's new remote address and reports
    // the duplicate.
    EXPECT_EQ(local_rc(), -1);
    EXPECT_STREQ(err_.text, "check gre 2 'local address': tunnel gre 1 with such address combination already exists");
    // Stays alive to the end of the test. Had the index of the first scope been kept, local_rc
    // would give 0 again here, so the -1 below proves that it was built anew.
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(remote_rc(), 0) << err_.text;
    EXPECT_EQ(local_rc(), -1);
    EXPECT_STREQ(err_.text, "check gre 2 'local address': tunnel gre 1 with such address combination already exists");
}

}  // namespace
