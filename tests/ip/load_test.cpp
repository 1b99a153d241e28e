// Loading IP interfaces with static addresses: the load itself stays quiet.
#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

class IpLoadTest : public zex::test::BlockTest {};

TEST_F(IpLoadTest, StaticAddressesLoadWithoutProgrammingErrors) {
    const char *text = R"({"ip-interfaces":{"ifaces":{
        "gigabitethernet 1/0/1":{"static-addrs":{"10.0.0.1/24":{"secondary":false},"10.0.1.1/24":{"secondary":true}}},
        "loopback 1":{"static-addrs":{"10.5.0.1/32":{"secondary":false}}}}}})";
    // The deleter is passed at construction so the parsed tree is released on every exit,
    // including an early return from an ASSERT.
    std::unique_ptr<cJSON, void (*)(cJSON *)> json(cJSON_Parse(text), cJSON_Delete);
    ASSERT_NE(json, nullptr);
    // Emptying the capture here limits the log examined below to lines written by the load itself.
    ZEXlog_capture_clear();
    ASSERT_EQ(ZEXobject_json_parse(candidate(), json.get(), candidate()), 0) << zex::test::captured();
    const std::string log = zex::test::captured();
    // A return of 0 does not prove a quiet load, so the log is searched as well.
    EXPECT_EQ(log.find("PTR_IS_NULL"), std::string::npos) << log;
    ZEXconfig_iface_desc_t d;
    ASSERT_EQ(ZEXconfig_iface_parse_desc("gigabitethernet 1/0/1", &d), 0);
    const ZEXconfig_ip_iface_t *e = ZEXconfig_ip_iface_get_by_desc(candidate(), &d);
    ASSERT_NE(e, nullptr);
    // Both the primary and the secondary address must have arrived.
    EXPECT_EQ(ZEXconfig_static_addrs_count(ZEXobject_get_all_units_set(), e, 3), 2);
}

}  // namespace
