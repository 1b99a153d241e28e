// A block for the QoS tests: configuration text loaded into the candidate,
// attribute checks run as a command line runs them, validation of the whole
// candidate, and the QoS records read through their types.
#ifndef ZEX_TESTS_QOS_FIXTURE_HPP
#define ZEX_TESTS_QOS_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/qos.h"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace zex::test {

class QosTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        clear();
    }
    int load(const std::string &text) { return ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE); }
    // Loads the text, which must load.
    void given(const std::string &text) { ASSERT_EQ(load(text), 0) << text << captured(); }
    const char *text() const { return err.text; }
    void clear() { ZEXobject_error_description_clear(&err); }
    int validate() {
        clear();
        return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err);
    }
    // Sets one attribute from its text, with its checks, as a command line does.
    int set(void *node, const char *key, const char *value) {
        clear();
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }

    ZEXconfig_qos_t *qos() const { return &candidate()->qos; }
    void *root() const { return candidate(); }
    ZEXconfig_qos_policy_map_t *policy_map(const char *name) {
        const int i = ZEXconfig_qos_policy_maps_search(&qos()->policy_maps, name, root(), nullptr);
        return i < 0 ? nullptr : &qos()->policy_maps.element[i];
    }
    ZEXconfig_qos_class_map_t *class_map(const char *name) {
        const int i = ZEXconfig_qos_class_maps_search(&qos()->class_maps, name, root(), nullptr);
        return i < 0 ? nullptr : &qos()->class_maps.element[i];
    }
    ZEXconfig_qos_class_t *klass(const std::string &name) {
        const int i = ZEXconfig_qos_classes_search(&qos()->classes, name.c_str(), root(), nullptr);
        return i < 0 ? nullptr : &qos()->classes.element[i];
    }
    // The candidate's "qos" node as a save writes it, on one line; empty
    // when the save fails.
    std::string saved_qos() {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> out(cJSON_CreateObject(), &cJSON_Delete);
        if (ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, out.get(), 0) != 0) return "";
        std::unique_ptr<char, decltype(&free)> t(cJSON_PrintUnformatted(cJSON_GetObjectItem(out.get(), "qos")), &free);
        return t ? t.get() : "";
    }
    // The names of the classes in use, in slot order.
    std::string class_order() {
        std::string out;
        for (const auto &c : qos()->classes.element)
            if (c.hdr.obj_flags & ZEXobject_flag_active) out.append(out.empty() ? "" : ", ").append(ZEXconfig_qos_class_name_get(&c));
        return out;
    }
    // The QoS node of an interface of the candidate.
    ZEXconfig_interfaces_qos_t *iface_qos(const char *name) {
        ZEXconfig_iface_desc_t d = desc_of(name);
        return static_cast<ZEXconfig_interfaces_qos_t *>(ZEXconfig_interfaces_qos_get_by_desc(root(), &d));
    }
    int check_iface(const char *name) {
        clear();
        return ZEXconfig_check_interfaces_qos(cfgs(), iface_qos(name), &err);
    }

    ZEXobject_error_description err{};
};

}  // namespace zex::test

#endif
