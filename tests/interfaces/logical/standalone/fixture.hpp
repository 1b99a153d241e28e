// Fixture of the logical interface tests (loopbacks, cellular, modems,
// backup): the candidate's lists, attribute sets through the framework and
// whole-configuration saves.
#ifndef ZEX_TESTS_INTERFACES_LOGICAL_B_FIXTURE_HPP
#define ZEX_TESTS_INTERFACES_LOGICAL_B_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig_iface.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace zex::test {

using JsonPtr = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// Gives the logical interface tests direct references into the candidate's lists, a setter that
// passes attribute text through the framework, and JSON load and save of a configuration root.
// Writes through the references skip the checks that set() runs, which lets a test build a state
// those checks would refuse. The single err record is shared: set() and add_loopback() clear it
// first, but a direct call to a check starts from whatever it already held.
class LogicalTest : public BlockTest {
protected:
    ZEXobject_error_description err{};
    std::string text() const { return err.text; }
    ZEXconfig_interfaces_t &ifs() { return candidate()->interfaces; }
    ZEXconfig_interfaces_loopbacks_t &loopbacks() { return ifs().loopback_list; }
    ZEXconfig_interfaces_modems_t &modems() { return ifs().modem_list; }
    ZEXconfig_cellular_profiles_t &profiles() { return candidate()->cellular.profiles; }

    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    // A loopback created and named as a load leaves it.
    ZEXconfig_interfaces_loopback_t &add_loopback(const char *name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_interfaces_loopbacks_create(&loopbacks(), name, candidate(), &err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        // EXPECT_GE marks the test failed but does not stop it, so a negative index falls back to
        // slot 0 and the reference stays inside the array.
        ZEXconfig_interfaces_loopback_t &l = loopbacks().element[i < 0 ? 0 : i];
        EXPECT_EQ(ZEXconfig_interfaces_loopback_name_set(&l, name), 0);
        return l;
    }
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    int load(ZEXconfig_root_t *root, const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
    }
    // The saved text of one root key.
    std::string save(ZEXconfig_root_t *root, const char *key) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, j.get(), 0), 0) << captured();
        // The item still belongs to j. If the key was not written, the lookup gives null, nothing
        // is printed and the result is an empty string.
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), key));
        std::string s = t ? t : "";
        // cJSON hands over the printed text, so it is released here once it has been copied into
        // s.
        free(t);
        return s;
    }
};

}  // namespace zex::test

#endif
