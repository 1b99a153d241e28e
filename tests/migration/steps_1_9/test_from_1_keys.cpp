// Upgrade from format 1: the keys of manual IPsec VPNs and IKE policies
// become password values, stored only in their encrypted form.
#include <cstring>

#include "step_failure.hpp"
#include "zexconfig_password.h"

using namespace zex_test;

namespace {

// Reads a stored text back through the library's own parser. Failures come back as bracketed words
// instead of ending the test, so they appear in the tree comparison at the place where they
// occurred.
std::string clear_text(const std::string &stored_text, uint32_t type) {
    ZEXconfig_password_t v;
    ZEXconfig_init_password(&v);
    v.type = type;
    if (ZEXconfig_password_parse(stored_text.c_str(), 1, &v) != 0) return "<not a stored text>";
    char buf[300];
    return ZEXconfig_password_stringize_to_ascii(&v, buf, sizeof buf) < 0 ? "<no clear text>" : buf;
}

// Each stored text is encrypted under a fresh nonce, so the tree is compared
// with every password object's stored text replaced by "clear:" and its clear
// text (or the reason it has none).
void show_clear_texts(cJSON *node) {
    // The loop looks at the children of the node and not at the node itself, which is enough
    // because the root is no password object. A null node or one without children ends the
    // recursion.
    for (cJSON *c = node ? node->child : nullptr; c; c = c->next) {
        const char *type = cJSON_GetStringValue(cJSON_GetObjectItem(c, "type"));
        cJSON *pw = cJSON_GetObjectItem(c, "password");
        // Both members must be strings, so an empty "pre-shared-key" object passes through
        // unchanged.
        if (type && cJSON_IsString(pw)) {
            // Any type name other than "hexadecimal" is read as ASCII here. A wrong name still
            // shows up, because the type member stays in the compared tree.
            const uint32_t t = strcmp(type, "hexadecimal") == 0 ? ZEXCONFIG_PASSWORD_TYPE_HEX
                                                                : ZEXCONFIG_PASSWORD_TYPE_ASCII;
            // A key stored without the encryption prefix becomes "<not encrypted>", which matches
            // no expected value, so plain storage fails the test.
            const std::string shown = std::string(pw->valuestring).starts_with("$zexenc1$")
                                          ? "clear:" + clear_text(pw->valuestring, t)
                                          : "<not encrypted>";
            // cJSON copies the text, so the local string may end with this block.
            cJSON_SetValuestring(pw, shown.c_str());
        }
        show_clear_texts(c);
    }
}

// The hex flag chooses the type and then disappears. A pre-shared key without the flag counts as
// ASCII text, and a policy without a key still gets an empty "pre-shared-key" object.
TEST(UpdateFrom1Keys, ManualKeysAndPreSharedKeys) {
    Json j = parse(R"({"security":{
      "ipsec":{"vpns":[{"manual":{"authentication_algorithm":"md5","hex_authentication_key":false,
                                  "authentication_key":"secret","encryption_algorithm":"aes128",
                                  "hex_encryption_key":true,"encryption_key":"a1b2c3d4","spi":1}}]},
      "ike":{"policies":[{"hex_pre_shared_key":true,"pre_shared_key":"abcd","n":1},
                         {"hex_pre_shared_key":false,"pre_shared_key":"psk-one"},
                         {"pre_shared_key":"no-flag"},
                         {}]}}})");
    ASSERT_NE(j, nullptr);
    // Fatal on purpose: after a failed step the comparison below would say nothing useful.
    ASSERT_EQ(update_from_1(j.get(), 0, nullptr), 2);
    // Must run before the comparison, since two upgrades of the same key give different stored
    // texts.
    show_clear_texts(j.get());
    EXPECT_EQ(compact(j.get()), compact(R"({"security":{
      "ipsec":{"vpns":{"vpn1":{"manual":{"authentication-algorithm":"md5","encryption-algorithm":"aes128","spi":1,
          "authentication-key":{"type":"ascii-text","password":"clear:secret"},
          "encryption-key":{"type":"hexadecimal","password":"clear:a1b2c3d4"}}}}},
      "ike":{"policies":{"policy1":{"n":1,"pre-shared-key":{"type":"hexadecimal","password":"clear:abcd"}},
                         "policy2":{"pre-shared-key":{"type":"ascii-text","password":"clear:psk-one"}},
                         "policy3":{"pre-shared-key":{"type":"ascii-text","password":"clear:no-flag"}},
                         "policy4":{"pre-shared-key":{}}}}}})"));
}

// The hex flag is what makes these keys invalid; as ASCII text they would not be held to
// hexadecimal digits.
TEST(UpdateFrom1Keys, KeyThatIsNoPasswordFailsWithoutShowingIt) {
    // "xyz" is no hexadecimal key.
    const char *in = R"({"security":{"ike":{"policies":[{"hex_pre_shared_key":true,"pre_shared_key":"xyz"}]}}})";
    expect_failure(update_from_1, in, {"<update_from_1> check_security failed"});
    // expect_failure clears the capture before its second run, so the log searched here is the one
    // written without the report flag. In the run with the flag, the exact match of the record
    // already rules out the key.
    EXPECT_FALSE(log_has("xyz"));
    expect_failure(update_from_1,
                   R"({"security":{"ipsec":{"vpns":[{"manual":{"authentication_algorithm":"md5","hex_authentication_key":true,"authentication_key":"zz-top"}}]}}})",
                   {"<update_from_1> check_security failed"});
    EXPECT_FALSE(log_has("zz-top"));
}

}  // namespace
