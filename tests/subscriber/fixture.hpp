// Shared helpers of the subscriber-access tests: the candidate's access
// lists, elements made as a load makes them, and load from text.
#ifndef ZEX_TESTS_SUBSCRIBER_FIXTURE_HPP
#define ZEX_TESTS_SUBSCRIBER_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/access.h"
#include "zexconfig/root.h"
#include "zexconfig/subscriber.h"

namespace zex::test {

class SubscriberTest : public PrefixedBlockTest {
protected:
    ZEXconfig_access_radius_profiles_t *radius_profiles() const {
        return reinterpret_cast<ZEXconfig_access_radius_profiles_t *>(candidate()->access.radius_profiles);
    }
    ZEXconfig_access_das_servers_t *das_servers() const {
        return reinterpret_cast<ZEXconfig_access_das_servers_t *>(candidate()->access.das_servers);
    }
    ZEXconfig_access_das_profiles_t *das_profiles() const {
        return reinterpret_cast<ZEXconfig_access_das_profiles_t *>(candidate()->access.das_profiles);
    }
    // Puts a RADIUS server with that address and VRF in its slot, its other
    // settings at their initial values.
    void radius_server(int slot, const char *address, const char *vrf = "") {
        ZEXconfig_access_radius_servers_t &list = candidate()->access.radius_servers;
        ZEXconfig_access_radius_server_t &s = list.element[slot];
        ZEXconfig_init_access_radius_server(&s, &list);
        s.hdr.obj_flags |= ZEXobject_flag_active;
        const std::string key = *vrf ? std::string(address) + " " + vrf : std::string(address);
        ASSERT_EQ(ZEXconfig_access_radius_server_name_set(&s, key.c_str()), 0) << key;
    }
    // Creates and names an element as a load does: its slot, or -1 with the
    // reason in err_.
    template <typename L>
    int create(L *list, const char *name, int (*create_fn)(void *, const char *, void *, ZEXobject_error_description *),
               int (*name_set)(void *, const char *)) {
        ZEXobject_error_description_clear(&err_);
        const int idx = create_fn(list, name, candidate(), &err_);
        if (idx >= 0) {
            EXPECT_EQ(name_set(&list->element[idx], name), 0) << name;
        }
        return idx;
    }
    // Loads a configuration text into the candidate as a file's content is.
    void load(const std::string &json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << captured();
    }
    // The JSON text of one node as a save writes it.
    static std::string saved(const void *node) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(node, nullptr, nullptr, j.get(), 0), 0) << captured();
        std::unique_ptr<char, void (*)(void *)> t(cJSON_PrintUnformatted(j.get()), &free);
        return t ? t.get() : "";
    }
    int validate() { return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err_); }
};

}  // namespace zex::test

#endif
