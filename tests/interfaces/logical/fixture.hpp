// A block test with helpers for sub-interfaces and Q-in-Q sub-interfaces.
#ifndef ZEX_TESTS_INTERFACES_LOGICAL_FIXTURE_HPP
#define ZEX_TESTS_INTERFACES_LOGICAL_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig_iface.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace zex::test {

// Gives tests short ways to build, find, edit and round-trip interface records in the candidate
// configuration. The list accessors return references into that candidate, so a change made
// through them is seen by every later helper call. The create_ helpers hand a refusal back to the
// caller, while sub(), qinq() and trunk() turn it into a test failure and a null pointer. These
// checks do not stop the test, so callers test the pointer before using it.
class SubsTest : public BlockTest {
protected:
    ZEXconfig_interfaces_t &ifs() { return candidate()->interfaces; }
    ZEXconfig_interfaces_subs_t &subs() { return ifs().subs; }
    ZEXconfig_interfaces_qinqs_t &qinqs() { return *reinterpret_cast<ZEXconfig_interfaces_qinqs_t *>(ifs().qinqs); }
    ZEXconfig_interfaces_port_t *port(int i) { return ifs().ports.ports[i]; }

    // Creates and names an element as a load does; the index, or -1 with the reason in err.
    int create_sub(const char *name, ZEXobject_error_description &err) {
        // Cleared first, so a reused err cannot show the reason of an earlier call.
        err = {};
        const int i = ZEXconfig_interfaces_subs_create(&subs(), name, candidate(), &err);
        if (i >= 0) {
            // Named only when the index is valid, as -1 would address a slot before the array.
            EXPECT_EQ(ZEXconfig_interfaces_sub_name_set(&subs().element[i], name), 0);
        }
        return i;
    }
    // Points into the list's own array, unlike qinq(), whose list holds pointers to its records.
    ZEXconfig_interfaces_sub_t *sub(const char *name) {
        ZEXobject_error_description err{};
        const int i = create_sub(name, err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        return i >= 0 ? &subs().element[i] : nullptr;
    }
    // The index is a slot in a sorted list: a later create that sorts ahead, as .10.100 does
    // before .10.20, moves it up by one.
    int create_qinq(const char *name, ZEXobject_error_description &err) {
        err = {};
        const int i = ZEXconfig_interfaces_qinqs_create(&qinqs(), name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_interfaces_qinq_name_set(qinqs().element[i], name), 0);
        }
        return i;
    }
    ZEXconfig_interfaces_qinq_t *qinq(const char *name) {
        ZEXobject_error_description err{};
        const int i = create_qinq(name, err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        return i >= 0 ? qinqs().element[i] : nullptr;
    }
    // The sub-interface "gigabitethernet 1/0/1.10" and its Q-in-Q child ".20";
    // false (with the failure reported) when either cannot be created.
    bool sub_and_child(ZEXconfig_interfaces_sub_t *&s, ZEXconfig_interfaces_qinq_t *&q) {
        s = sub("gigabitethernet 1/0/1.10");
        // The parent comes first; without it the child is not tried and q is null.
        q = s ? qinq("gigabitethernet 1/0/1.10.20") : nullptr;
        return s && q;
    }
    ZEXconfig_interfaces_trunk_t *trunk(const char *name) {
        ZEXobject_error_description err{};
        const int i = ZEXconfig_interfaces_trunks_create(&ifs().trunks, name, candidate(), &err);
        EXPECT_GE(i, 0) << err.text;
        return i >= 0 ? ifs().trunks.trunks[i] : nullptr;
    }
    // Searches only: a name with no IP interface gives null and nothing is created.
    ZEXconfig_ip_iface_t *ip_of(const char *name) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        const int idx = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        return idx < 0 ? nullptr : candidate()->ip_interfaces.ifaces.element[idx];
    }
    // The result is returned unchecked, so a test can expect a refusal and read err.
    int set(void *node, const char *key, const char *text, ZEXobject_error_description &err) {
        err = {};
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err, nullptr);
    }
    std::string save(ZEXconfig_root_t *root) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(j.get());
        // Copied before the printed text is freed; a failed print gives an empty string.
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    int load(ZEXconfig_root_t *root, const std::string &text) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        // Text that does not parse gives -1 without reaching the loader.
        return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
    }
};

}  // namespace zex::test

#endif
