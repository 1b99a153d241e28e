// The crypto file checks on files made with libcrypto: valid ones of every
// kind, corrupted ones, a key that belongs to another certificate, a bundle
// under another password, an expired certificate, and the existence check
// that tests the form of its kind.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixture/crypto.hpp"
#include "lh.h"
#include "zexconfig_password.h"
#include "zexconfig_values.h"

namespace {

// Gives a test its own directory tree under /tmp and makes it the path prefix, so the bare file
// names passed to the checks are looked up there. file() fills the tree and password() builds the
// password objects that the key and bundle checks take.
class CryptoFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zex-crypto-XXXXXX";
        // mkdtemp writes the final name over the X's, so tmpl has to be a writable array and root_
        // may be set only afterwards. A fatal failure here makes gtest skip the test body.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        // One directory for each kind of crypto file. They must exist before file() is called,
        // because an ofstream creates the file but no missing directory.
        for (const char *d : {"cert", "private-key", "public-key", "dh", "ta", "crl", "pfx"})
            std::filesystem::create_directories(root_ + "/mnt/config/etc/crypto/" + d);
        ASSERT_EQ(lh_path_prefix_set(root_.c_str()), 0);
    }
    void TearDown() override {
        // The prefix outlives the fixture object, so it is cleared before the tree it points to is
        // removed.
        lh_path_prefix_set(nullptr);
        std::filesystem::remove_all(root_);
    }
    // Writes the bytes unchanged, which matters for DER bundles and for the line-end cases. The
    // temporary stream is closed at the end of the statement, so the content is on disk before a
    // check reads it; a second call with the same name replaces the content.
    void file(const char *dir, const char *name, const std::string &text) {
        std::ofstream(root_ + "/mnt/config/etc/crypto/" + dir + "/" + name, std::ios::binary) << text;
    }
    // A null argument gives an object that is initialised but holds no password, which is a
    // different input from passing no object at all. The parse is tested with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    static ZEXconfig_password_t password(const char *clear) {
        ZEXconfig_password_t p;
        ZEXconfig_init_password(&p);
        if (clear) {
            EXPECT_EQ(ZEXconfig_password_parse(clear, 0, &p), 0);
        }
        return p;
    }
    std::string root_;
};

// The check answers 0 for a usable certificate, 1 for a file that is there but unusable, and 2
// when no file is found under the name. An expired certificate shares the 1 with corrupted text
// and with a key stored under a .crt name.
TEST_F(CryptoFiles, CertificatesAreOneValidX509) {
    zex::test::CryptoSet ok("ok"), old("old", -1);
    file("cert", "ok.crt", ok.cert_pem());
    file("cert", "old.crt", old.cert_pem());
    file("cert", "broken.crt", zex::test::corrupted(ok.cert_pem()));
    file("cert", "key.crt", ok.key_pem());
    EXPECT_EQ(ZEXconfig_crypto_cert_is_valid("ok.crt", nullptr, 0), 0);
    EXPECT_EQ(ZEXconfig_crypto_cert_is_valid("old.crt", nullptr, 0), 1);
    EXPECT_EQ(ZEXconfig_crypto_cert_is_valid("broken.crt", nullptr, 0), 1);
    EXPECT_EQ(ZEXconfig_crypto_cert_is_valid("key.crt", nullptr, 0), 1);
    EXPECT_EQ(ZEXconfig_crypto_cert_is_valid("none.crt", nullptr, 0), 2);
    // This path would lead to the existing ok.crt, yet the answer is the one for a missing file: a
    // name with directory parts does not get resolved.
    EXPECT_EQ(ZEXconfig_crypto_cert_is_valid("../cert/ok.crt", nullptr, 0), 2);
}

// The certificate check fills word, and the key checks then read it to know which certificate the
// key must fit. The certificate therefore has to be tested first, and the same word is handed on.
TEST_F(CryptoFiles, APrivateKeyMustBeItsCertificatesKey) {
    zex::test::CryptoSet mine("mine"), other("other");
    file("cert", "mine.crt", mine.cert_pem());
    file("private-key", "mine.key", mine.key_pem());
    file("private-key", "other.key", other.key_pem());
    file("private-key", "locked.key", mine.key_pem("s3cret"));
    file("private-key", "broken.key", zex::test::corrupted(mine.key_pem()));
    // Starts with all bits set so that the low byte can only become 2 if the certificate check
    // writes it.
    uint32_t word = 0xFFFFFFFFu;
    ASSERT_EQ(ZEXconfig_crypto_cert_is_valid("mine.crt", &word, 0), 0);
    EXPECT_EQ(word & 0xFFu, 2u);  // an EC key
    EXPECT_EQ(ZEXconfig_crypto_private_key_is_valid("mine.key", &word, nullptr), 0);
    // other.key is a sound key, as the last check of this test shows; it fails here only because
    // word describes mine.crt.
    EXPECT_EQ(ZEXconfig_crypto_private_key_is_valid("other.key", &word, nullptr), 1);
    EXPECT_EQ(ZEXconfig_crypto_private_key_is_valid("broken.key", &word, nullptr), 1);
    const ZEXconfig_password_t right = password("s3cret"), wrong = password("guess"), none = password(nullptr);
    EXPECT_EQ(ZEXconfig_crypto_private_key_is_valid("locked.key", &word, &right), 0);
    EXPECT_EQ(ZEXconfig_crypto_private_key_is_valid("locked.key", &word, &wrong), 1);
    // An object without a password does not open an encrypted key, and the result is the same 1 as
    // for a wrong password.
    EXPECT_EQ(ZEXconfig_crypto_private_key_is_valid("locked.key", &word, &none), 1);
    // Without a certificate test any key that opens will do.
    EXPECT_EQ(ZEXconfig_crypto_private_key_is_valid("other.key", nullptr, nullptr), 0);
}

TEST_F(CryptoFiles, BundlesOpenOnlyWithTheirPassword) {
    zex::test::CryptoSet c;
    file("pfx", "b.p12", c.pfx_der("pfx-pass"));
    file("pfx", "text.p12", c.cert_pem());
    // The wrong password differs from the right one in the case of its last letter only, so the
    // comparison must be exact.
    const ZEXconfig_password_t right = password("pfx-pass"), wrong = password("pfx-pasS");
    EXPECT_EQ(ZEXconfig_crypto_pfx_is_valid("b.p12", &right), 0);
    EXPECT_EQ(ZEXconfig_crypto_pfx_is_valid("b.p12", &wrong), 1);
    // A bundle needs a password object: null is refused here, whereas an unencrypted private key
    // passes with null.
    EXPECT_EQ(ZEXconfig_crypto_pfx_is_valid("b.p12", nullptr), 1);
    EXPECT_EQ(ZEXconfig_crypto_pfx_is_valid("text.p12", &right), 1);
}

TEST_F(CryptoFiles, PublicKeysDhParametersAndRevocationLists) {
    zex::test::CryptoSet c;
    file("public-key", "k.pub", c.pubkey_pem());
    // A certificate contains a public key, but the file must hold the key itself, so this one is
    // expected to be invalid.
    file("public-key", "cert.pub", c.cert_pem());
    file("dh", "dh.pem", zex::test::dh_params_pem());
    file("dh", "key.pem", c.key_pem());
    file("crl", "ca.crl", c.crl_pem());
    file("crl", "broken.crl", zex::test::corrupted(c.crl_pem()));
    EXPECT_EQ(ZEXconfig_crypto_public_key_is_valid("k.pub"), 0);
    EXPECT_EQ(ZEXconfig_crypto_public_key_is_valid("cert.pub"), 1);
    EXPECT_EQ(ZEXconfig_crypto_dh_is_valid("dh.pem"), 0);
    EXPECT_EQ(ZEXconfig_crypto_dh_is_valid("key.pem"), 1);
    EXPECT_EQ(ZEXconfig_crypto_crl_is_valid("ca.crl"), 0);
    EXPECT_EQ(ZEXconfig_crypto_crl_is_valid("broken.crl"), 1);
    EXPECT_EQ(ZEXconfig_crypto_crl_is_valid("none.crl"), 2);
}

// A WireGuard public key is told by its text alone: on a table of small
// cases it gets the answer of the key object libcrypto makes of it.
// WireGuard's raw keys are judged by their text's form, public and private.
TEST_F(CryptoFiles, RawKeysAnswerAsTheirKeyObject) {
    // EVP_EncodeBlock writes four characters for every three bytes begun, then a terminator. The
    // largest input here, 33 bytes, needs 45 of the 80 bytes.
    auto b64 = [](const std::string &bytes) {
        unsigned char out[80] = {};
        const int n = EVP_EncodeBlock(out, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
        return std::string(reinterpret_cast<const char *>(out), static_cast<size_t>(n));
    };
    // The key object's answer, as the check made it before.
    auto by_object = [](std::string text, bool is_private) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // 32 bytes make eleven groups of three, the last one incomplete, and so 11 * 4 = 44
        // characters.
        if (text.size() != 44) return -1;
        unsigned char raw[33];
        // EVP_DecodeBlock counts padding as zero bytes, so 44 characters give 33 and not 32, which
        // is why raw has one byte more than the key. The count cannot show how much padding there
        // was, so the text must have exactly one '=' at its end: two would mean 31 bytes, none 33.
        if (EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char *>(text.data()), 44) != 33 || text[43] != '=' || text[42] == '=')
            return -1;
        EVP_PKEY *k = is_private ? EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, raw, 32)
                                 : EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, raw, 32);
        EVP_PKEY_free(k);
        return k ? 0 : -1;
    };
    std::string mixed(32, 0);
    // The cast keeps the low eight bits: i = 0 gives 11 and i = 7 gives 270, stored as 14. Since
    // 37 is odd, the 32 bytes are all different.
    for (int i = 0; i < 32; ++i) mixed[static_cast<size_t>(i)] = static_cast<char>(i * 37 + 11);
    const std::string key = b64(mixed);
    ASSERT_EQ(key.size(), 44u);
    // Three variants that keep the length of 44, so a length test alone would let them through: a
    // character outside the alphabet, a second '=' and no '=' at all.
    std::string bad_char = key, early_pad = key, no_pad = key;
    bad_char[7] = '*';
    early_pad[42] = '=';
    no_pad[43] = 'A';
    // Line ends after the key are dropped however many there are, but a blank in front is not.
    // Inputs of 31 and 33 bytes also encode to 44 characters and are told apart by their padding.
    const struct {
        std::string text;
        int expect;  // 0 valid, 1 invalid
    } cases[] = {
        {key, 0}, {key + "\n", 0}, {key + "\r\n", 0}, {key + "\n\n", 0}, {b64(std::string(32, '\0')), 0},
        {b64(std::string(32, '\xff')), 0}, {b64(std::string(31, 'a')), 1}, {b64(std::string(33, 'a')), 1},
        {key.substr(0, 43), 1}, {key + "A", 1}, {" " + key.substr(0, 43), 1}, {bad_char, 1}, {early_pad, 1},
        {no_pad, 1}, {key + "\n" + key, 1}, {"", 1},
    };
    int n = 0;
    for (const auto &c : cases) {
        // n is raised here, so the number in the failure messages below is one more than the index
        // of the case.
        const std::string name = "wg" + std::to_string(n++) + ".pub";
        file("public-key", name.c_str(), c.text);
        const int got = ZEXconfig_crypto_public_key_is_valid(name.c_str());
        EXPECT_EQ(got, c.expect) << n;
        // The second opinion comes from by_object, so a wrong entry in the table shows up as well
        // as a wrong answer of the check.
        EXPECT_EQ(got, by_object(c.text, false) == 0 ? 0 : 1) << n;
        // A private key of the same text: the existence check's form test.
        file("private-key", name.c_str(), c.text);
        int root = 0, node = 0;
        ZEXobject_error_description err{};
        // end marks where a message is appended. With the zeroed text it must point at the start,
        // or the check would have no place to write.
        err.end = err.text;
        // The size passed for the name includes its terminator.
        const int rc = ZEXconfig_crypto_check_existence(&root, &node, name.c_str(), static_cast<uint32_t>(name.size() + 1),
                                                        ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, &err);
        EXPECT_EQ(rc, by_object(c.text, true) == 0 ? 0 : -1) << n;
        EXPECT_STREQ(err.text, rc ? ("crypto file '" + name + "' is invalid").c_str() : "") << n;
    }
}

// A name that is no regular file is refused at once: a FIFO would block the
// read for as long as nobody writes to it, a directory has no content.
TEST_F(CryptoFiles, ANameThatIsNoRegularFileIsInvalid) {
    const std::string dir = root_ + "/mnt/config/etc/crypto/public-key/";
    ASSERT_EQ(mkfifo((dir + "fifo.pub").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "dir.pub");
    int root = 0, node = 0;
    for (const char *name : {"fifo.pub", "dir.pub"}) {
        ZEXobject_error_description err{};
        err.end = err.text;
        EXPECT_EQ(ZEXconfig_crypto_check_existence(&root, &node, name, static_cast<uint32_t>(strlen(name) + 1),
                                                   ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY, &err),
                  -1);
        // The existence check reports the FIFO and the directory as invalid and not as missing, in
        // line with the 1 from the key check below; 2 is kept for a name that is not there.
        EXPECT_EQ(err.text, "crypto file '" + std::string(name) + "' is invalid");
        EXPECT_EQ(ZEXconfig_crypto_public_key_is_valid(name), 1) << name;
    }
    EXPECT_EQ(ZEXconfig_crypto_public_key_is_valid("gone.pub"), 2);
}

// The existence check takes no password, so a locked key and a bundle must pass on their form
// alone.
TEST_F(CryptoFiles, ExistenceTestsTheFormOfItsKind) {
    zex::test::CryptoSet c;
    file("cert", "ok.crt", c.cert_pem());
    file("cert", "bad.crt", zex::test::corrupted(c.cert_pem()));
    file("private-key", "locked.key", c.key_pem("pw"));
    file("pfx", "b.p12", c.pfx_der("pw"));
    // The kind also selects the directory: ok.crt exists under cert, but asked for as a bundle it
    // does not exist. The two failures share the result -1 and differ only in the text.
    struct Case {
        const char *name;
        uint32_t kind;
        int rc;
        const char *text;
    } cases[] = {
        {"ok.crt", ZEXCONFIG_CRYPTO_FILE_CERT, 0, ""},
        {"bad.crt", ZEXCONFIG_CRYPTO_FILE_CERT, -1, "crypto file 'bad.crt' is invalid"},
        {"gone.crt", ZEXCONFIG_CRYPTO_FILE_CERT, -1, "crypto file 'gone.crt' does not exist"},
        {"locked.key", ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, 0, ""},
        {"b.p12", ZEXCONFIG_CRYPTO_FILE_PFX, 0, ""},
        {"ok.crt", ZEXCONFIG_CRYPTO_FILE_PFX, -1, "crypto file 'ok.crt' does not exist"},
    };
    int root = 0, node = 0;
    for (const Case &k : cases) {
        ZEXobject_error_description err{};
        err.end = err.text;
        EXPECT_EQ(ZEXconfig_crypto_check_existence(&root, &node, k.name, static_cast<uint32_t>(strlen(k.name) + 1), k.kind,
                                                   &err),
                  k.rc)
            << k.name;
        EXPECT_STREQ(err.text, k.text);
    }
}

}  // namespace
