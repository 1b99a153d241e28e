// A validation answers the local-address question of its tunnels as the
// address lookup does: an answer "assigned" is kept for the scope, a refusal
// is asked again, VRFs and cluster units decide, and the next scope (or a
// question outside one) reads the root as it stands.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
#include "fixture/text.hpp"
#include "tunnels/validation_answers.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

using zex::test::captured;

class ValidationAnswersTest : public zex::test::BlockTest {
protected:
    void TearDown() override { zex::test::cluster_units(candidate(), {}); }
    // Rewrites the first address of the interface in place, as nothing
    // during a validation does.
    void move_address(const char *iface, const network_ip_address_t &to) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(iface);
        ZEXconfig_ip_iface_t *ip = ZEXconfig_ip_iface_get_by_desc(candidate(), &d);
        ASSERT_NE(ip, nullptr) << iface;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i) {
            ZEXconfig_ip_iface_prefix_t *p = ip->static_addrs.element[i];
            if (p && (p->hdr.obj_flags & ZEXobject_flag_active)) {
                p->prefix.address = to;
                return;
            }
        }
        ADD_FAILURE() << "no address on " << iface;
    }
};

struct Question {
    const char *address;
    const char *vrf;  // null: no VRF given
};

// Held globally and in red on both units, in blue and another global
// address on one unit each.
constexpr const char *kRoot = R"({"vrfs":{"red":{},"blue":{}},
    "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
      "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"red"},
      "gigabitethernet 1/0/3":{"port-mode":"routerport","vrf-instance":"blue"},
      "gigabitethernet 2/0/1":{"port-mode":"routerport"},
      "gigabitethernet 2/0/2":{"port-mode":"routerport","vrf-instance":"red"},
      "gigabitethernet 2/0/3":{"port-mode":"routerport"}}},
    "ip-interfaces":{"ifaces":{
      "gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}},
      "gigabitethernet 1/0/2":{"static-addrs":{"198.51.100.1/24":{"secondary":false}}},
      "gigabitethernet 1/0/3":{"static-addrs":{"203.0.113.1/24":{"secondary":false}}},
      "gigabitethernet 2/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}},
      "gigabitethernet 2/0/2":{"static-addrs":{"198.51.100.1/24":{"secondary":false}}},
      "gigabitethernet 2/0/3":{"static-addrs":{"192.0.3.77/24":{"secondary":false}}}}}})";

const std::vector<Question> kQuestions = {
    {"192.0.2.1", ""},       {"192.0.2.1", nullptr},    {"192.0.2.1", "red"},    {"198.51.100.1", "red"},
    {"198.51.100.1", ""},    {"198.51.100.1", nullptr}, {"203.0.113.1", "blue"}, {"192.0.3.77", ""},
    {"192.0.3.77", "red"},   {"192.0.2.99", ""},        {"2001:db8::1", ""},     {"198.51.100.1", "blue"},
};

class Answers {
public:
    explicit Answers(void *root) : root_(root) {}
    // Each question once, by the lookup itself or through the kept answers.
    std::vector<std::string> ask(bool lookup) const {
        std::vector<std::string> out;
        for (const Question &q : kQuestions) {
            network_ip_address_t a;
            EXPECT_EQ(network_ip_parse_address(q.address, &a), 0) << q.address;
            ZEXobject_units_set missing = 0x55;
            const int rc = lookup ? ZEXconfig_static_addrs_addr_assigned_in_vrf(ZEXconfig_get_active_units_set(root_), root_, &a, q.vrf, 0,
                                                                              &missing)
                                  : zex::tunnels::local_address_assigned(root_, a, q.vrf, &missing);
            out.push_back(zex::test::cat(q.address, " in ", q.vrf ? q.vrf : "(none)", ": ", rc, " missing ", int(missing)));
        }
        return out;
    }

private:
    void *root_;
};

TEST_F(ValidationAnswersTest, AnswersAsTheLookupInAndOutOfAValidation) {
    for (const bool clustered : {false, true}) {
        SCOPED_TRACE(clustered ? "clustered" : "standalone");
        zex::test::reset_root(candidate());
        ASSERT_EQ(ZEXconfig_parse(kRoot, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
        zex::test::cluster_units(candidate(), clustered ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{});
        const Answers answers(candidate());
        const std::vector<std::string> looked_up = answers.ask(true);
        EXPECT_EQ(answers.ask(false), looked_up);
        int assigned = 0, refused = 0;
        for (const std::string &l : looked_up) {
            assigned += l.find(": 1 ") != std::string::npos;
            refused += l.find(": 0 ") != std::string::npos;
        }
        EXPECT_GE(assigned, 3);
        EXPECT_GE(refused, 4);
        // The units decide: held on unit 1 alone, the address is missing on
        // unit 2 of a cluster.
        EXPECT_EQ(looked_up[6], clustered ? "203.0.113.1 in blue: 0 missing 4" : "203.0.113.1 in blue: 1 missing 0");
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(answers.ask(false), looked_up) << "first questions of the scope";
        EXPECT_EQ(answers.ask(false), looked_up) << "kept answers";
    }
}

// Nothing writes during a validation: a change made anyway shows that an
// assigned answer is kept; outside the scope and in the next one the root
// is read as it stands. A load's scope is not read-only: nothing is kept
// there.
TEST_F(ValidationAnswersTest, KeepsAssignedAnswersOnlyInAReadOnlyScope) {
    const char *text = R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    network_ip_address_t held, other;
    ASSERT_EQ(network_ip_parse_address("192.0.2.1", &held), 0);
    ASSERT_EQ(network_ip_parse_address("192.0.2.2", &other), 0);
    ZEXobject_units_set missing = 0;
    void *root = candidate();
    {
        const zex::core::IndexScope load;
        EXPECT_EQ(zex::tunnels::local_address_assigned(root, held, "", &missing), 1);
        move_address("gigabitethernet 1/0/1", other);
        EXPECT_EQ(zex::tunnels::local_address_assigned(root, held, "", &missing), 0) << "a load's scope";
        move_address("gigabitethernet 1/0/1", held);
    }
    {
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(zex::tunnels::local_address_assigned(root, held, "", &missing), 1);
        EXPECT_EQ(zex::tunnels::local_address_assigned(root, other, "", &missing), 0);
        move_address("gigabitethernet 1/0/1", other);
        EXPECT_EQ(zex::tunnels::local_address_assigned(root, held, "", &missing), 1) << "kept";
    }
    EXPECT_EQ(zex::tunnels::local_address_assigned(root, held, "", &missing), 0);
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(zex::tunnels::local_address_assigned(root, held, "", &missing), 0) << "a new scope";
}

// While the lookup's debug lines are logged, every question is asked and
// logs them.
TEST_F(ValidationAnswersTest, AsksEveryTimeWhileDebugLinesAreLogged) {
    ASSERT_EQ(ZEXconfig_parse(kRoot, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    zex::test::cluster_units(candidate(), {1, 2});
    network_ip_address_t a;
    ASSERT_EQ(network_ip_parse_address("192.0.2.1", &a), 0);
    const auto lines_of = [&](bool kept) {
        const zex::core::ReadOnlyScope scope;
        SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
        ZEXlog_capture_clear();
        ZEXobject_units_set missing = 0;
        for (int i = 0; i < 3; ++i)
            if (kept) zex::tunnels::local_address_assigned(candidate(), a, "", &missing);
            else ZEXconfig_static_addrs_addr_assigned_in_vrf(ZEXconfig_get_active_units_set(candidate()), candidate(), &a, "", 0, &missing);
        SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
        return captured();
    };
    const std::string plain = lines_of(false);
    EXPECT_NE(plain, "");
    EXPECT_EQ(lines_of(true), plain);
}

// Room in a bridge: two members of bridge 1 on unit 1 and one on unit 2;
// the maximum and the units decide.
TEST_F(ValidationAnswersTest, BridgeRoomAnswersAsTheCount) {
    const char *text = R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
        "gigabitethernet 2/0/1":{"port-mode":"routerport"}},
      "subs":{"gigabitethernet 1/0/1.10":{"bridge-group":1},"gigabitethernet 1/0/1.11":{"bridge-group":1},
              "gigabitethernet 2/0/1.10":{"bridge-group":1},"gigabitethernet 2/0/1.11":{"bridge-group":2}}},
      "bridges":{"bridge 1":{"enable":true},"bridge 2":{"enable":true}}})";
    zex::test::cluster_units(candidate(), {1, 2});
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    const ZEXconfig_bridges_t &bridges = candidate()->bridges;
    const ZEXobject_units_set sets[] = {0x01, 0x02, 0x04, 0x06, 0x07};
    const auto answers = [&](bool count) {
        std::vector<std::string> out;
        for (const int b : {0, 1})
            for (const ZEXobject_units_set units : sets)
                for (const uint32_t max : {0u, 1u, 2u, 3u}) {
                    const int i = ZEXconfig_bridges_search_bridge_by_idx(&bridges, static_cast<uint32_t>(b));
                    EXPECT_GE(i, 0);
                    const ZEXconfig_bridge_t *bridge = &bridges.element[i < 0 ? 0 : i];
                    ZEXobject_units_set full = 0x55;
                    const int rc = count ? ZEXconfig_bridge_member_count_in_range(bridge, &units, 0, max, &full)
                                         : zex::tunnels::bridge_has_room(bridge, &units, max, &full);
                    out.push_back(zex::test::cat("bridge ", b + 1, " units ", int(units), " max ", max, ": ", rc, " full ", int(full)));
                }
        return out;
    };
    const std::vector<std::string> counted = answers(true);
    int room = 0;
    for (const std::string &l : counted) room += l.find(": 1 ") != std::string::npos;
    EXPECT_GT(room, 5);
    EXPECT_LT(room, static_cast<int>(counted.size()) - 5);
    EXPECT_EQ(answers(false), counted);
    {
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(answers(false), counted) << "first questions of the scope";
        EXPECT_EQ(answers(false), counted) << "kept answers";
    }
    // A member moved between two validations is counted by the next one.
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 2/0/1.11");
    const int si = ZEXconfig_interfaces_get_sub_idx(&d, &candidate()->interfaces.subs);
    ASSERT_GE(si, 0);
    candidate()->interfaces.subs.element[si].bridge_group = 1;
    const std::vector<std::string> moved = answers(true);
    EXPECT_NE(moved, counted);
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(answers(false), moved);
}

}  // namespace
