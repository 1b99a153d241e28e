// A configuration block with NAT loaded from JSON text, the validation with
// its NAT error context, and the reasons that context collected.
#ifndef ZEX_TESTS_NAT_FIXTURE_HPP
#define ZEX_TESTS_NAT_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/nat.h"
#include "zexconfig/root.h"

namespace zex::test {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Two routed ports with addresses: the uplink in the global VRF and a port
// of VRF "blue"; a switched port without IP.
constexpr const char *kNatBase = R"({
 "vrfs":{"blue":{}},
 "interfaces":{"ports":{
   "gigabitethernet 1/0/1":{"port-mode":"routerport"},
   "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"},
   "gigabitethernet 1/0/3":{"port-mode":"routerport"}}},
 "ip-interfaces":{"ifaces":{
   "gigabitethernet 1/0/1":{"static-addrs":{"198.51.100.1/24":{}}},
   "gigabitethernet 1/0/2":{"static-addrs":{"10.1.0.1/24":{}}},
   "gigabitethernet 1/0/3":{"static-addrs":{"10.0.0.1/24":{}}}}}})";

class NatTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ASSERT_EQ(load(kNatBase), 0) << captured();
    }
    int load(const std::string &json, ZEXconfig_root_t *root = nullptr) {
        root = root ? root : candidate();
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
    }
    std::string save(const void *node) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(node, cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(j.get());
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    // The whole validation; the NAT reasons stay in ctx_.
    int validate() {
        ctx_ = nat_context();
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_configs(cfgs(), nullptr, ctx_, &err);
    }
    // The reasons attached, "key: text" each, one a line.
    std::string reasons() const {
        std::string out;
        for (uint32_t i = 0; i < ZEXobject_error_ctx_count(ctx_); ++i) {
            out += ZEXobject_error_ctx_key(ctx_, i);
            out += ": ";
            out += ZEXobject_error_ctx_text(ctx_, i);
            out += "\n";
        }
        return out;
    }
    const void *reason_object(uint32_t i = 0) const { return ZEXobject_error_ctx_object(ctx_, i); }
    // Sets one attribute from its text with both check slots.
    int set(void *node, const char *key, const char *text) {
        ctx_ = nat_context();
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err, ctx_);
    }
    ZEXconfig_nat_t &nat() { return candidate()->nat; }
    ZEXconfig_nat_destination_ruleset_t *dset(int i) { return nat().destination.rulesets.element[i]; }
    ZEXconfig_nat_source_ruleset_t *sset(int i) { return nat().source.rulesets.element[i]; }
    // A security zone placed in the zones list (the firewall's zones do not
    // load from a file yet).
    void add_zone(int slot, const char *name, const char *vrf = "") {
        auto &z = candidate()->security.zones.element[slot];
        z.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(z.name, sizeof z.name, "%s", name);
        snprintf(z.vrf_instance, sizeof z.vrf_instance, "%s", vrf);
    }

    ZEXobject_error_ctx *ctx_ = nullptr;
    ZEXobject_error_description err{};
};

}  // namespace zex::test

#endif
