// The firewall tests' fixture: the candidate's security node, an error
// record, and zones, pairs and rules made the way the framework makes them.
#ifndef ZEX_TESTS_SECURITY_FIXTURE_HPP
#define ZEX_TESTS_SECURITY_FIXTURE_HPP

#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/vrfs.h"

namespace zex::test {

// Gives the tests one candidate configuration, reached through sec(), and one error record that
// the helpers and the checks write to. The making helpers return the index of the new element, or
// a negative value with the reason left for text() to read.
class SecurityTest : public BlockTest {
protected:
    using JsonPtr = std::unique_ptr<cJSON, void (*)(cJSON *)>;

    void SetUp() override {
        BlockTest::SetUp();
        // The record is a plain member with no initial value, so its bytes are zeroed before the
        // clear function works on it.
        memset(&err, 0, sizeof err);
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_security_t &sec() const { return candidate()->security; }
    std::string text() const { return err.text; }
    void clear_err() { ZEXobject_error_description_clear(&err); }

    // A zone created and named as a load does; its index.
    int zone(const char *name, const char *vrf = "") {
        const int i = ZEXconfig_security_zones_create(&sec().zones, name, candidate(), &err);
        // The index goes straight into an array below, so a negative one has to leave first.
        if (i < 0) return i;
        ZEXconfig_security_zone_name_set(&sec().zones.element[i], name);
        snprintf(sec().zones.element[i].vrf_instance, sizeof sec().zones.element[i].vrf_instance, "%s", vrf);
        return i;
    }
    int pair(const char *key) {
        const int i = ZEXconfig_security_zone_pairs_create(&sec().zone_pairs, key, candidate(), &err);
        if (i >= 0) ZEXconfig_security_zone_pair_name_set(&sec().zone_pairs.element[i], key);
        return i;
    }
    int rule(const char *key) {
        auto *l = &sec().zone_pair_rules;
        const int i = ZEXconfig_security_zone_pair_rules_create(l, key, candidate(), &err);
        if (i < 0) return i;
        // Rules are held by pointer, while zones and pairs lie in their arrays, so no address is
        // taken here.
        ZEXconfig_security_zone_pair_rule_name_set(l->element[i], key);
        // This step comes last because it gets the index of a rule that already has its name.
        ZEXconfig_security_zone_pair_rules_private(l, key, static_cast<uint32_t>(i), candidate());
        return i;
    }
    int vrf(const char *name) {
        const int i = ZEXconfig_vrfs_alloc(&candidate()->vrfs, name, candidate(), &err);
        if (i < 0) return i;
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[i];
        // The allocation yields an index; the active flag and the name are written by hand here.
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
        return i;
    }
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        // The expectation above records a parse failure but does not stop the function, so null is
        // tested again and becomes -1.
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // The saved form of one member of "security".
    std::string saved(const char *key) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, j.get(), 0), 0) << captured();
        const cJSON *s = cJSON_GetObjectItem(j.get(), "security");
        // Without the member, or without "security" at all, there is nothing to print and the
        // result is an empty string.
        char *t = cJSON_PrintUnformatted(s ? cJSON_GetObjectItem(s, key) : nullptr);
        std::string out = t ? t : "";
        free(t);
        return out;
    }

    // A test that compares whole messages has to clear this between calls.
    ZEXobject_error_description err;
};

}  // namespace zex::test

#endif
