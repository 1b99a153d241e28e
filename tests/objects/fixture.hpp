// Shared helpers of the object-group tests: the network-group list of the
// candidate, groups made through the list's own callbacks, load and save.
#ifndef ZEX_TESTS_OBJECTS_FIXTURE_HPP
#define ZEX_TESTS_OBJECTS_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/root.h"

namespace zex::test {

class ObjectsTest : public BlockTest {
protected:
    ZEXconfig_object_group_networks_t *networks() const { return &candidate()->object_group.networks; }
    ZEXconfig_object_group_network_t *search(const char *name) const {
        return static_cast<ZEXconfig_object_group_network_t *>(
            ZEXconfig_object_group_networks_search_network_by_name(networks(), name, candidate()));
    }
    // Creates and names a group as the framework does; null when refused.
    ZEXconfig_object_group_network_t *group(const char *name, ZEXobject_error_description *err = nullptr) {
        ZEXobject_error_description local{};
        if (!err) err = &local;
        const int idx = ZEXconfig_object_group_networks_create(networks(), name, candidate(), err);
        if (idx < 0) return nullptr;
        ZEXconfig_object_group_network_t *g = networks()->element[idx];
        EXPECT_EQ(ZEXconfig_object_group_network_name_set(g, name), 0);
        return g;
    }
    // Creates and names a member as a load does (a name with '-' is an
    // address range): its slot, or -1 with the reason in *err.
    int member(ZEXconfig_object_group_network_t *g, const std::string &name, ZEXobject_error_description *err) {
        ZEXobject_error_description_clear(err);
        const bool range = name.find('-') != std::string::npos;
        const int idx = range ? ZEXconfig_object_group_network_ipranges_create(&g->ipranges, name.c_str(), candidate(), err)
                              : ZEXconfig_object_group_network_prefixes_create(&g->prefixes, name.c_str(), candidate(), err);
        if (idx >= 0) {
            EXPECT_EQ(range ? ZEXconfig_object_group_network_iprange_name_set(g->ipranges.element[idx], name.c_str())
                            : ZEXconfig_object_group_network_prefix_name_set(g->prefixes.element[idx], name.c_str()),
                      0)
                << name;
        }
        return idx;
    }
    // The object-group node alone, against its descriptors' defaults.
    // Puts a member in the slot that alloc answers, as a load does; the
    // create checks are not run.
    template <typename E, typename L>
    int add(L *list, const char *name, int (*alloc)(void *, const char *, void *, ZEXobject_error_description *),
            void (*init)(void *, void *), int (*set)(void *, const char *)) {
        const int idx = alloc(list, name, candidate(), nullptr);
        if (idx < 0) return idx;
        if (!list->element[idx]) {
            list->element[idx] = static_cast<E *>(calloc(1, sizeof(E)));
            init(list->element[idx], list);
        }
        list->element[idx]->hdr.obj_flags |= ZEXobject_flag_active;
        EXPECT_EQ(set(list->element[idx], name), 0) << name;
        return idx;
    }
    int prefix(ZEXconfig_object_group_network_t *g, const char *name) {
        return add<ZEXconfig_object_group_network_prefix_t>(
            &g->prefixes, name, ZEXconfig_object_group_network_prefixes_alloc, ZEXconfig_init_object_group_network_prefix,
            ZEXconfig_object_group_network_prefix_name_set);
    }
    int range(ZEXconfig_object_group_network_t *g, const char *name) {
        return add<ZEXconfig_object_group_network_iprange_t>(
            &g->ipranges, name, ZEXconfig_object_group_network_ipranges_alloc, ZEXconfig_init_object_group_network_iprange,
            ZEXconfig_object_group_network_iprange_name_set);
    }
    std::string save(ZEXconfig_root_t *root) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(&root->object_group, nullptr, nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(j.get());
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    int load(ZEXconfig_root_t *root, const std::string &text) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
    }
};

}  // namespace zex::test

#endif
