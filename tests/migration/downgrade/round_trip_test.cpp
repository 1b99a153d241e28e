// Files converted down and up again (or up and down) with the upgrade steps
// keep the settings that both formats know.
#include <algorithm>
#include <vector>

#include "migration/downgrade/downgrade_fixture.hpp"

using namespace zex_test;

namespace {

using RoundTrip = Downgrade;

// Members of every object in key order, so that trees compare by content.
void sort_members(cJSON *j) {
    if (!j) return;
    std::vector<cJSON *> items;
    for (cJSON *c = j->child; c; c = c->next) items.push_back(c);
    for (cJSON *c : items) sort_members(c);
    if (!cJSON_IsObject(j) || items.size() < 2) return;
    std::stable_sort(items.begin(), items.end(), [](const cJSON *a, const cJSON *b) { return strcmp(a->string, b->string) < 0; });
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->prev = i ? items[i - 1] : items.back();
        items[i]->next = i + 1 < items.size() ? items[i + 1] : nullptr;
    }
    j->child = items.front();
}

std::string by_content(const std::string &text) {
    Json j = parse(text);
    sort_members(j.get());
    return compact(j.get());
}

std::string by_content(cJSON *j) {
    sort_members(j);
    return compact(j);
}

// A tree of the older format upgraded one step and converted back.
void expect_up_and_down(UpgradeStep up, int up_result, DowngradeStep down, int down_result, const std::string &older) {
    ASSERT_NE(up, nullptr) << "upgrade step not linked";
    Json j = parse(older);
    ASSERT_NE(j, nullptr);
    ASSERT_EQ(up(j.get(), 0, nullptr), up_result);
    ASSERT_EQ(down(j.get()), down_result);
    EXPECT_EQ(by_content(j.get()), by_content(older));
}

TEST_F(RoundTrip, Format13ModemUsers) {
    expect_up_and_down(update_from_13, 14, downgrade_to_13, 13,
                       R"({"cellular":{"profiles":{"profile 1":{"apn":"a","password":"p","user-name":"alice"},
                                                   "profile 2":{"user-name":"bob"},"profile 3":{"apn":"c"}}},
                          "ppp-users":{"pptp 1 carol":{"enable":true}}})");
}

TEST_F(RoundTrip, Format14ProxyPrefixListsAndRouteMaps) {
    expect_up_and_down(update_from_14, 15, downgrade_to_14, 14,
                       R"({"bras-global":{"brases":{"1":{"proxy":{"http-redirect-port":8080,"https-redirect-port":8443}}}},
                          "http-proxy":{"enable":true},
                          "routing":{"pls":{"pl1":{"def-route-filter":"permit","ples":{"10":{"seq":1}}},
                                            "pl2":{"def-route-filter":"deny","ples":{}}},
                                     "ipv6-pls":{"pl6":{"def-route-filter":"permit","ipv6-ples":{}}},
                                     "route_map_rules":{"r1":{"match-default-route":true},"r2":{"match-ipv6-default-route":true},
                                                        "r3":{"set-metric":5}}}})");
}

TEST_F(RoundTrip, Format17BridgesAndBgpKeys) {
    expect_up_and_down(update_from_17, 18, downgrade_to_17, 17,
                       R"({"bridges":{"bridge 1":{"forward-disable":true,"enable":true},"bridge 2":{"enable":true}},
                          "routing":{"bgps":{"bgp 1":{"router_id":"1.1.1.1","as":65000}},
                                     "bgp-neighbors":{"10.0.0.1 1":{"bfd_enable":true,"update_source":"lo"}},
                                     "bgp-groups":{"g":{"in_pl":"p","out_route_map":"m"}}}})");
}

TEST_F(RoundTrip, Format18OpenvpnRemote) {
    expect_up_and_down(update_from_18, 19, downgrade_to_18, 18,
                       R"({"tunnels":{"openvpns":{"o1":{"remote-address":"192.0.2.1","remote-port":1195,"mode":"client"},
                                                  "o2":{"remote-address":"192.0.2.2"}}}})");
}

// The alarm codes that the upgrades from 17 and 18 open are closed again on
// the way down: every other code keeps its own bit in the older format, and
// the upgrade brings each back to its place (the opened codes take the state
// the upgrade gives them on this board).
TEST_F(RoundTrip, AlarmCodesOpenedByTheUpgradesCloseOnTheWayDown) {
    const struct {
        DowngradeStep down;
        int down_result;
        UpgradeStep up;
        std::set<int> opened, newer, older;
    } cases[] = {
        {downgrade_to_18, 18, update_from_18, {33, 34}, {2, 33, 34, 42, 43}, {2, 40, 41}},
        {downgrade_to_18, 18, update_from_18, {33, 34}, {2, 32, 35, 112}, {2, 32, 33, 110}},
        {downgrade_to_17, 17, update_from_17, {43}, {40, 41, 42, 43, 44, 45}, {40, 41, 42, 43, 44}},
        {downgrade_to_17, 17, update_from_17, {43}, {7, 44}, {7, 43}},
    };
    const auto without = [](std::set<int> codes, const std::set<int> &opened) {
        for (int c : opened) codes.erase(c);
        return codes;
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.up, nullptr) << "upgrade step not linked";
        Json j = parse(R"({"alarms":{"enabled":")" + alarm_hex(c.newer) + R"("}})");
        ASSERT_EQ(c.down(j.get()), c.down_result);
        const auto enabled = [&] {
            return alarm_codes(cJSON_GetStringValue(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "alarms"), "enabled")));
        };
        EXPECT_EQ(enabled(), c.older);
        ASSERT_EQ(c.up(j.get(), 0, nullptr), c.down_result + 1);
        EXPECT_EQ(without(enabled(), c.opened), without(c.newer, c.opened));
    }
    // A text that is no bit field is left for the upgrade to refuse.
    Json j = parse(R"({"alarms":{"enabled":"ALARM_2"}})");
    EXPECT_EQ(downgrade_to_17(j.get()), 17);
    EXPECT_EQ(compact(j.get()), R"({"alarms":{"enabled":"ALARM_2"}})");
}

// Alarm codes whose enable setting both formats hold while their group's
// gate alarm is disabled (on a board of family 0).
const std::set<int> filtered_codes = [] {
    std::set<int> s = {4, 5, 45, 46, 47, 49, 50, 51};
    for (int c : codes_range(13, 20)) s.insert(c);
    for (int c : codes_range(55, 80))
        if (c != 62) s.insert(c);
    return s;
}();

std::set<int> only_filtered(const std::set<int> &codes) {
    std::set<int> out;
    for (int c : codes)
        if (filtered_codes.count(c)) out.insert(c);
    return out;
}

TEST_F(RoundTrip, Format13AlarmsThroughSnmpFilters) {
    ASSERT_NE(update_from_12, nullptr) << "upgrade step not linked";
    const std::set<int> cases[] = {
        {},                                           // every alarm disabled
        filtered_codes,                               // gates disabled, their alarms enabled
        {4, 13, 15, 20, 46, 49, 51, 55, 61, 63, 80},  // some of each
        {5, 14, 45, 47, 50, 56, 70, 79},
    };
    for (const std::set<int> &enabled : cases) {
        Json j = parse(R"({"alarms":{"enabled":")" + alarm_hex(enabled) + R"("}})");
        ASSERT_EQ(downgrade_to_12(j.get()), 12);
        ASSERT_EQ(update_from_12(j.get(), 0, nullptr), 13);
        const std::set<int> back = alarm_codes(cJSON_GetStringValue(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "alarms"), "enabled")));
        EXPECT_EQ(only_filtered(back), only_filtered(enabled));
    }
}

}  // namespace
