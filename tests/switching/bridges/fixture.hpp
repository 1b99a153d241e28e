// Fixture of the bridge tests: the candidate's bridge list, bridges created
// and named as a load leaves them, member ports, attribute sets through the
// framework and saves of one root key.
#ifndef ZEX_TESTS_SWITCHING_BRIDGES_FIXTURE_HPP
#define ZEX_TESTS_SWITCHING_BRIDGES_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig_iface.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace zex::test {

using JsonPtr = std::unique_ptr<cJSON, void (*)(cJSON *)>;

class BridgeTest : public BlockTest {
protected:
    ZEXobject_error_description err{};
    std::string text() const { return err.text; }
    ZEXconfig_bridges_t &bridges() { return candidate()->bridges; }
    ZEXobject_ref_t *ref() { return ZEXconfig_bridges_reflection_init(); }

    // Bridge n (1-500), created and named.
    ZEXconfig_bridge_t &add_bridge(uint32_t n, bool enable = false) {
        const std::string name = "bridge " + std::to_string(n);
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_bridges_create(&bridges(), name.c_str(), candidate(), &err);
        EXPECT_EQ(i, static_cast<int>(n - 1)) << name << ": " << err.text;
        ZEXconfig_bridge_t &b = bridges().element[n - 1];
        EXPECT_EQ(ZEXconfig_bridge_name_set(&b, name.c_str()), 0);
        b.enable = enable ? 1 : 0;
        return b;
    }
    ZEXconfig_ip_iface_t *ip_of(uint32_t n) {
        ZEXconfig_iface_desc_t d;
        EXPECT_EQ(ZEXconfig_iface_bridge_to_desc(n - 1, &d), 0);
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        return i >= 0 ? candidate()->ip_interfaces.ifaces.element[i] : nullptr;
    }
    // Port slot `idx` (unit 1 from 0) as a member of bridge `group`.
    ZEXconfig_interfaces_port_t *port(uint32_t idx) { return candidate()->interfaces.ports.ports[idx]; }
    void join(uint32_t port_idx, uint32_t group) {
        ZEXconfig_interfaces_port_t *p = port(port_idx);
        ASSERT_NE(p, nullptr) << port_idx;
        p->bridge_group = group;
    }
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    int load(ZEXconfig_root_t *root, const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
    }
    std::string save(ZEXconfig_root_t *root, const char *key) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), key));
        std::string s = t ? t : "";
        free(t);
        return s;
    }
};

}  // namespace zex::test

#endif
