// Upgrade from format 1: the keys of manual IPsec VPNs and IKE policies
// become password values, stored only in their encrypted form.
#include "step_failure.hpp"
#include "zexconfig_password.h"

using namespace zex_test;

namespace {

// The stored text the value library makes of a clear key of that type.
std::string stored(const char *clear, uint32_t type) {
    ZEXconfig_password_t v;
    ZEXconfig_init_password(&v);
    v.type = type;
    EXPECT_EQ(ZEXconfig_password_parse(clear, 0, &v), 0) << "test key does not parse";
    return v.text;
}

std::string clear_text(const std::string &stored_text, uint32_t type) {
    ZEXconfig_password_t v;
    ZEXconfig_init_password(&v);
    v.type = type;
    if (ZEXconfig_password_parse(stored_text.c_str(), 1, &v) != 0) return "<not a stored text>";
    char buf[300];
    return ZEXconfig_password_stringize_to_ascii(&v, buf, sizeof buf) < 0 ? "<no clear text>" : buf;
}

TEST(UpdateFrom1Keys, ManualKeysAndPreSharedKeys) {
    const std::string auth = stored("secret", ZEXCONFIG_PASSWORD_TYPE_ASCII);
    const std::string enc = stored("a1b2c3d4", ZEXCONFIG_PASSWORD_TYPE_HEX);
    const std::string psk_hex = stored("abcd", ZEXCONFIG_PASSWORD_TYPE_HEX);
    const std::string psk_ascii = stored("psk-one", ZEXCONFIG_PASSWORD_TYPE_ASCII);
    const std::string psk_plain = stored("no-flag", ZEXCONFIG_PASSWORD_TYPE_ASCII);
    EXPECT_NE(auth, "secret");
    EXPECT_EQ(clear_text(auth, ZEXCONFIG_PASSWORD_TYPE_ASCII), "secret");

    expect_upgrade(update_from_1, R"({"security":{
      "ipsec":{"vpns":[{"manual":{"authentication_algorithm":"md5","hex_authentication_key":false,
                                  "authentication_key":"secret","encryption_algorithm":"aes128",
                                  "hex_encryption_key":true,"encryption_key":"a1b2c3d4","spi":1}}]},
      "ike":{"policies":[{"hex_pre_shared_key":true,"pre_shared_key":"abcd","n":1},
                         {"hex_pre_shared_key":false,"pre_shared_key":"psk-one"},
                         {"pre_shared_key":"no-flag"},
                         {}]}}})",
                   R"({"security":{
      "ipsec":{"vpns":[{"manual":{"authentication-algorithm":"md5","encryption-algorithm":"aes128","spi":1,
          "authentication-key":{"type":"ascii-text","password":")" + auth + R"("},
          "encryption-key":{"type":"hexadecimal","password":")" + enc + R"("}}}]},
      "ike":{"policies":[{"n":1,"pre-shared-key":{"type":"hexadecimal","password":")" + psk_hex + R"("}},
                         {"pre-shared-key":{"type":"ascii-text","password":")" + psk_ascii + R"("}},
                         {"pre-shared-key":{"type":"ascii-text","password":")" + psk_plain + R"("}},
                         {"pre-shared-key":{}}]}}})",
                   2);
}

TEST(UpdateFrom1Keys, KeyThatIsNoPasswordFailsWithoutShowingIt) {
    // "xyz" is no hexadecimal key.
    const char *in = R"({"security":{"ike":{"policies":[{"hex_pre_shared_key":true,"pre_shared_key":"xyz"}]}}})";
    expect_failure(update_from_1, in, {"<update_from_1> check_security failed"});
    EXPECT_FALSE(log_has("xyz"));
    expect_failure(update_from_1,
                   R"({"security":{"ipsec":{"vpns":[{"manual":{"authentication_algorithm":"md5","hex_authentication_key":true,"authentication_key":"zz-top"}}]}}})",
                   {"<update_from_1> check_security failed"});
    EXPECT_FALSE(log_has("zz-top"));
}

}  // namespace
