// WireGuard keys: the key text and file rules, key records hashed from their
// files, the same-key report, and the last validation area that refuses two
// enabled tunnels with one private key.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cJSON.h"

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "lh.h"
#include "zex_system.h"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Base64 of 32, 31 and 33 bytes.
const std::string kKey = "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=";
const std::string kKey2 = "YmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmI=";
// All three lengths give 44 characters of Base64, since 31, 32 and 33 bytes each fill eleven
// groups of four. Only the padding differs: two signs, one and none. A check of the text length
// alone would therefore take kShort and kLong for keys.
const std::string kShort = "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYQ==";
const std::string kLong = "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh";

class WireguardTest : public zex::test::PrefixedBlockTest {
protected:
    // The folder decides the kind of key, as the key records look in public-key or private-key by
    // a flag. A second call with the same name replaces the text, which two tests use to change a
    // key midway.
    void key_file(const char *folder, const char *name, const std::string &text) {
        const std::string dir = file(std::string("mnt/config/etc/crypto/") + folder);
        std::filesystem::create_directories(dir);
        zex::test::write_file(dir + "/" + name, text);
    }
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
};

TEST_F(WireguardTest, AKeyIsTheBase64OfThirtyTwoBytes) {
    EXPECT_EQ(ZEXconfig_wireguard_key_validate(kKey.c_str()), 0);
    // Besides the wrong byte counts: 43 characters with the padding cut off, 45 characters, and 44
    // characters outside the Base64 alphabet.
    for (const std::string &bad : {kShort, kLong, kKey.substr(0, 43), kKey + "A", std::string(44, '*')})
        EXPECT_EQ(ZEXconfig_wireguard_key_validate(bad.c_str()), -1) << bad;
    // In a file the key must be followed by a newline: two of them pass, while the same text
    // without one is refused.
    key_file("private-key", "good", kKey + "\n\n");
    key_file("private-key", "bare", kKey);
    const std::string dir = file("mnt/config/etc/crypto/private-key/");
    EXPECT_EQ(ZEXconfig_wireguard_key_validate_in_file((dir + "good").c_str()), 0);
    EXPECT_EQ(ZEXconfig_wireguard_key_validate_in_file((dir + "bare").c_str()), -1);
    EXPECT_EQ(ZEXconfig_wireguard_key_validate_in_file((dir + "none").c_str()), -1);
}

TEST_F(WireguardTest, KeyRecordsReportSharedAndUnreadableKeys) {
    key_file("public-key", "p1", kKey + "\n");
    key_file("public-key", "p2", kKey2 + "\n");
    key_file("private-key", "k1", kKey + "\n");
    ZEXconfig_wireguard_key_t keys[4]{};
    // The second argument picks the folder, 1 for public-key and 0 for private-key. The third is
    // the label under which reports name the record.
    ASSERT_EQ(ZEXconfig_wireguard_key_init("p1", 1, "peer 1", &keys[0]), 0);
    ASSERT_EQ(ZEXconfig_wireguard_key_init("p2", 1, "peer 2", &keys[1]), 0);
    ASSERT_EQ(ZEXconfig_wireguard_key_init("k1", 0, "tunnel Wireguard 1", &keys[2]), 0);
    EXPECT_NE(keys[0].hash, 0u);
    EXPECT_EQ(keys[0].hash, keys[2].hash);  // the same text in both folders
    EXPECT_EQ(ZEXconfig_wireguard_key_init("gone", 1, "peer 3", &keys[3]), -1);
    // A failed init still leaves a usable record: hash 0 marks it unreadable, and its label and
    // kind are kept for the report below.
    EXPECT_EQ(keys[3].hash, 0u);
    // The count limits which records are compared. The first two differ and pass, and so does an
    // empty set. With all four, record 0 matches record 2 and record 3 has hash 0; both findings
    // land in one text, so the check goes on after the first.
    EXPECT_EQ(ZEXconfig_check_wireguard_keys_intersection(keys, 2, &err_), 0);
    EXPECT_EQ(ZEXconfig_check_wireguard_keys_intersection(keys, 0, &err_), 0);
    EXPECT_EQ(ZEXconfig_check_wireguard_keys_intersection(keys, 4, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check peer 1 'public-key': file p1 contains same key as file in tunnel Wireguard 1\n"
                 "check peer 3 'public-key': file content is invalid");
    // A public key derived from a private one.
    uint8_t priv[32], pub[32];
    for (int i = 0; i < 32; ++i) priv[i] = static_cast<uint8_t>(i + 1);
    curve25519_public_from_private(pub, priv);
    char priv_text[64], pub_text[64];
    ASSERT_EQ(lh_base64_encode(priv, sizeof priv, priv_text, sizeof priv_text), 0);
    ASSERT_EQ(lh_base64_encode(pub, sizeof pub, pub_text, sizeof pub_text), 0);
    key_file("private-key", "k2", std::string(priv_text) + "\n");
    key_file("public-key", "p4", std::string(pub_text) + "\n");
    ZEXconfig_wireguard_key_t derived{}, stored{};
    // The public key is computed from the private file and hashed like the text of a public key
    // file, so the two records can be compared.
    ASSERT_EQ(ZEXconfig_wireguard_generate_public_key_from_private("k2", &derived), 0);
    ASSERT_EQ(ZEXconfig_wireguard_key_init("p4", 1, "peer 4", &stored), 0);
    EXPECT_EQ(derived.hash, stored.hash);
    EXPECT_EQ(derived.is_public, 1u);
    // No key text reaches the log.
    EXPECT_EQ(zex::test::captured().find(kKey.substr(0, 20)), std::string::npos);
}

// A validation reads each public key file once, whichever checks ask for it:
// the answers and log lines are those of a read per call, and the file is
// read afresh once the validation is over.
TEST_F(WireguardTest, AValidationReadsEachPublicKeyFileOnce) {
    std::string bad = kKey;
    bad[7] = '*';
    key_file("public-key", "good", kKey + "\n\n");
    key_file("public-key", "bare", kKey);
    key_file("public-key", "bad", bad + "\n\n");
    const std::string dir = file("mnt/config/etc/crypto/public-key/");
    struct Answer {
        int valid, init;
        uint32_t hash;
        std::string log;
        bool operator==(const Answer &) const = default;
    };
    // Two different checks ask for the same file, one by path and one by name. The log is cleared
    // first so that it holds just their lines, and k starts zeroed so that a failed init cannot
    // show an older hash.
    auto ask = [&](const char *name) {
        ZEXlog_capture_clear();
        ZEXconfig_wireguard_key_t k{};
        Answer a;
        a.valid = ZEXconfig_wireguard_key_validate_in_file((dir + name).c_str());
        a.init = ZEXconfig_wireguard_key_init(name, 1, "peer 1", &k);
        a.hash = k.hash;
        a.log = zex::test::captured();
        return a;
    };
    const char *names[] = {"good", "bare", "bad", "gone"};
    std::vector<Answer> walk;
    for (const char *n : names) walk.push_back(ask(n));
    EXPECT_EQ(walk[0].valid, 0);
    EXPECT_NE(walk[0].hash, 0u);
    EXPECT_EQ(walk[1].valid, -1);
    EXPECT_EQ(walk[2].valid, -1);
    EXPECT_EQ(walk[3].init, -1);
    {
        // walk was taken before the scope, with a read per call. Inside it, both passes must
        // repeat even the refusals and their log lines.
        zex::core::ReadOnlyScope scope;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(ask(names[i]), walk[i]) << names[i] << " pass " << pass;
        // The file now holds another key, yet the answer stays the old one, which proves that it
        // comes from the kept read. Once the scope ends, the new hash shows.
        key_file("public-key", "good", kKey2 + "\n\n");
        EXPECT_EQ(ask("good"), walk[0]);
    }
    const Answer after = ask("good");
    EXPECT_EQ(after.valid, 0);
    EXPECT_NE(after.hash, walk[0].hash);
}

TEST_F(WireguardTest, TheLastAreaRefusesTwoEnabledTunnelsWithOnePrivateKey) {
    // Two names with one content: the check compares keys, not file names. wg 3 names a file that
    // does not exist, which does no harm while it is off.
    key_file("private-key", "a.key", kKey + "\n");
    key_file("private-key", "b.key", kKey + "\n");
    ASSERT_EQ(load(R"({"tunnels":{"wireguards":{"wg 1":{"enable":true,"private-key":"a.key"},
        "wg 2":{"enable":true,"private-key":"b.key"},"wg 3":{"private-key":"gone.key"}}}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_check_wireguard_specific(candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "check tunnel Wireguard 1 'private-key': file a.key contains same key as file in tunnel Wireguard 2");
    key_file("private-key", "b.key", kKey2 + "\n");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_wireguard_specific(candidate(), &err_), 0) << err_.text;
    // An enabled tunnel whose key file cannot be read fails without a reason.
    auto *t = reinterpret_cast<ZEXconfig_tunnels_wireguard_t *>(static_cast<uintptr_t>(candidate()->tunnels.wireguards.element[2]));
    ASSERT_NE(t, nullptr);
    // Set directly, this makes wg 3 count, and its missing file now fails the check.
    t->enable = 1;
    EXPECT_EQ(ZEXconfig_check_wireguard_specific(candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "");
    EXPECT_NE(zex::test::captured().find("ZEXconfig_wireguard_key_init failed"), std::string::npos);
}

}  // namespace
