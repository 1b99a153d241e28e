// IKE keyrings: keys named by identity type and value, their order, the name
// list of one type, the full lists, the reset guard, and load and save with
// the keys in their stored form.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig_ike.h"
#include "zexconfig_password.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

class KeyringsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_ike_keyrings_t &keyrings() { return candidate()->security.ike.keyrings; }
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    ZEXconfig_ike_keyring_t *keyring(const char *name) {
        const int i = ZEXobject_SORTED_LIST_search_element_idx(&keyrings(), name, candidate());
        return i < 0 ? nullptr : keyrings().element[i];
    }
    // The JSON of a password in its stored form, as a saved file holds it.
    static std::string stored(const char *clear) {
        ZEXconfig_password_t p;
        ZEXconfig_init_password(&p);
        EXPECT_EQ(ZEXconfig_password_parse(clear, 0, &p), 0);
        JsonPtr o(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXconfig_password_serialize(o.get(), "password", &p), 0);
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(o.get(), "password"));
        std::string s = t;
        free(t);
        return s;
    }
    ZEXobject_error_description err_{};
};

TEST_F(KeyringsTest, KeyNamesReadBackAndKeysSortByTypeThenValue) {
    ASSERT_EQ(load(R"({"security":{"ike":{"keyrings":{"kr":{"description":"branches","keys":{"ipv4 10.0.0.0/8":{"password":)" +
                   stored("k1-secret") + R"(},"dns b.example":{"password":)" + stored("k2-secret") +
                   R"(},"ipv4 9.0.0.0/8":{"password":)" + stored("k3-secret") + R"(},"dns a.example":{"password":)" +
                   stored("k4-secret") + "}}}}}}}"),
              0)
        << zex::test::captured();
    ZEXconfig_ike_keyring_t *k = keyring("kr");
    ASSERT_NE(k, nullptr);
    const char *order[] = {"ipv4 9.0.0.0/8", "ipv4 10.0.0.0/8", "dns a.example", "dns b.example"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(k->keys.element[i], nullptr);
        EXPECT_STREQ(ZEXconfig_ike_keyring_key_name_get(k->keys.element[i]), order[i]);
    }
    // Loading a key again finds it in its place instead of adding it twice.
    ASSERT_EQ(load(R"({"security":{"ike":{"keyrings":{"kr":{"keys":{"ipv4 9.0.0.0/8":{"password":)" + stored("k5-secret") +
                   "}}}}}}}"),
              0);
    EXPECT_EQ(k->keys.element[4], nullptr);
    EXPECT_EQ(k->keys.element[0]->id_type, 2u);
    EXPECT_STREQ(k->keys.element[0]->id_value, "9.0.0.0/8");
    EXPECT_TRUE(ZEXconfig_password_is_valid(&k->keys.element[0]->password));
    // The keys are never kept nor logged in the clear.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&k->keys.element[0]->password), sizeof(ZEXconfig_password_t))
                  .find("k3-secret"),
              std::string::npos);
    EXPECT_EQ(zex::test::captured().find("secret"), std::string::npos);

    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    EXPECT_EQ(ZEXconfig_ike_keyring_keys_names_get(candidate(), &k->keys, "dns", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "b.example a.example ");
    free(buf);
    buf = nullptr;
    size = used = 0;
    EXPECT_EQ(ZEXconfig_ike_keyring_keys_names_get(candidate(), &k->keys, "email", &buf, &size, &used), 0);
    EXPECT_EQ(used, 0u);
    free(buf);
    EXPECT_EQ(ZEXconfig_ike_keyring_keys_names_get(candidate(), &k->keys, "phone", &buf, &size, &used), -1);

    ZEXconfig_ike_keyring_key_t bad{};
    ZEXconfig_init_ike_keyring_key(&bad, nullptr);
    bad.id_type = 3;
    EXPECT_EQ(ZEXconfig_ike_keyring_key_name_set(&bad, "telephone 555"), -1);
    EXPECT_EQ(bad.id_type, 3u);
    EXPECT_STREQ(bad.id_value, "555");
    EXPECT_EQ(ZEXconfig_ike_keyring_key_name_set(&bad, "noblank"), -1);
}

// A key whose identity type is no type is refused at load with the element's
// path: loaded, it would have the type its init left, which has no name, and
// the configuration would validate and never save.
TEST_F(KeyringsTest, AKeyOfAnUnknownTypeIsRefusedAtLoad) {
    ZEXlog_capture_clear();
    EXPECT_EQ(load(R"({"security":{"ike":{"keyrings":{"b":{"keys":{"192.0.2.77 pairs":{}}},"c":{}}}}})"), -1);
    EXPECT_NE(zex::test::captured().find(R"(security.ike.keyrings["b"].keys["192.0.2.77 pairs"]: bad element name)"),
              std::string::npos)
        << zex::test::captured();
    EXPECT_NE(zex::test::captured().find("ZEXconfig_ike_gateway_id_type_parse failed"), std::string::npos);
}

TEST_F(KeyringsTest, FullListsRefuseTheNextElement) {
    for (int i = 0; i < ZEXCONFIG_IKE_KEYRINGS_CNT; ++i) {
        char name[16];
        snprintf(name, sizeof name, "k%03d", i);
        ASSERT_GE(ZEXconfig_ike_keyrings_create(&keyrings(), name, candidate(), &err_), 0) << i;
        ZEXconfig_ike_keyring_name_set(keyrings().element[i], name);
    }
    EXPECT_EQ(ZEXconfig_ike_keyrings_create(&keyrings(), "zzz", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of keyrings: 500, delete some first");
    ZEXconfig_ike_keyring_keys_t &keys = keyrings().element[0]->keys;
    for (int i = 0; i < ZEXCONFIG_IKE_KEYRING_KEYS_CNT; ++i) keys.element[i] = static_cast<ZEXconfig_ike_keyring_key_t *>(nullptr);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ike_keyrings_default(&keyrings(), candidate(), &err_), 0);
    EXPECT_EQ(keyrings().element[0], nullptr);
}

TEST_F(KeyringsTest, AKeyringNamedByAPolicyIsNotReset) {
    ASSERT_EQ(load(R"({"security":{"ike":{"keyrings":{"a":{},"b":{"keys":{"any x":{}}},"c":{}}}}})"), 0);
    auto &policy = candidate()->security.ike.policies.element[4];
    policy.hdr.obj_flags |= ZEXobject_flag_active;
    strcpy(policy.name, "pol");
    strcpy(policy.keyring, "b");
    ZEXconfig_ike_keyring_t *b = keyring("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ZEXconfig_ike_keyring_default(b, candidate(), &err_, 2), -1);
    EXPECT_STREQ(err_.text, "check 'keyring b': the keyring is being used by policy 'pol'");
    EXPECT_NE(b->keys.element[0], nullptr);
    // The list reset goes from the last slot down and stops at b: c is reset, a is not.
    EXPECT_EQ(ZEXconfig_ike_keyrings_default(&keyrings(), candidate(), &err_), -1);
    EXPECT_NE(keyring("a"), nullptr);
    EXPECT_EQ(keyring("c"), nullptr);
    strcpy(policy.keyring, "other");
    EXPECT_EQ(ZEXconfig_ike_keyring_default(b, candidate(), &err_, 2), 0);
    EXPECT_EQ(keyring("b"), nullptr);
}

}  // namespace
