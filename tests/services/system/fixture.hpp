// A block test of the system services: configuration text loaded into the
// candidate, one top-level member of the saved candidate, and the whole
// validation.
#ifndef ZEX_TESTS_SERVICES_SYSTEM_FIXTURE_HPP
#define ZEX_TESTS_SERVICES_SYSTEM_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace zex::test {

// Members of a configuration text: the VRF "blue" and two routed ports, one
// with 198.51.100.1 in the global VRF and one with 10.1.0.1 in "blue".
constexpr const char *kAddresses = R"("vrfs":{"blue":{}},
 "interfaces":{"ports":{
   "gigabitethernet 1/0/1":{"port-mode":"routerport"},
   "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"}}},
 "ip-interfaces":{"ifaces":{
   "gigabitethernet 1/0/1":{"static-addrs":{"198.51.100.1/24":{}}},
   "gigabitethernet 1/0/2":{"static-addrs":{"10.1.0.1/24":{}}}}})";

class SystemServicesTest : public PrefixedBlockTest {
protected:
    using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;
    int load(const std::string &text) {
        Json j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // The member `key` of the saved candidate.
    std::string saved(const char *key) {
        Json j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), key));
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    void reset_candidate() { reset_root(candidate()); }
    int validate() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err_);
    }
};

}  // namespace zex::test

#endif
