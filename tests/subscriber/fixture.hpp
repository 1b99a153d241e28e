// Shared helpers of the subscriber-access tests: the candidate's access
// lists, elements made as a load makes them, and load from text.
#ifndef ZEX_TESTS_SUBSCRIBER_FIXTURE_HPP
#define ZEX_TESTS_SUBSCRIBER_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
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
    // The RADIUS servers belong to an area not loaded from files yet: a
    // server is put in its slot as that area's record holds it (the active
    // bit, the address and the VRF name after the header).
    void radius_server(int slot, const char *address, const char *vrf = "") {
        uint8_t *s = reinterpret_cast<uint8_t *>(candidate()->access.radius_servers) + 9 + slot * 925;
        memset(s, 0, 925);
        s[4] = ZEXobject_flag_active;
        network_ip_address_t a;
        network_ip_address_init(&a);
        ASSERT_EQ(network_ip_parse_address(address, &a), 0);
        memcpy(s + 9, &a, sizeof a);
        strncpy(reinterpret_cast<char *>(s + 45), vrf, 31);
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
