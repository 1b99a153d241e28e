// A save writes its text straight from the records: the bytes are those that
// printing the whole cJSON tree of the same save gave, for every stored
// configuration, every kind of save and both fill modes.
#include <optional>
#include <string>

#include "fixture/block.hpp"
#include "fixture/saved_text.hpp"

namespace {

using zex::test::captured;
using zex::test::printed_tree;
using zex::test::saved_text;
using zex::test::TempPrefix;

class SavedTextTest : public zex::test::BlockTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        tmp_.emplace();
        // The public key that the round-trip fixture's user names.
        const std::string keys = tmp_->path("/mnt/config/etc/crypto/public-key");
        std::filesystem::create_directories(keys);
        zex::test::write_file(keys + "/admin-laptop.pub", "ssh-ed25519 AAAA roundtrip");
    }
    void TearDown() override { tmp_.reset(); }

    std::optional<TempPrefix> tmp_;
};

TEST_P(SavedTextTest, SaveWritesTheBytesOfThePrintedTree) {
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_load(cfgs(), GetParam(), ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text << captured();
    // The running root holds the default configuration until the copy.
    const std::string out = tmp_->path("/saved.json");
    for (bool copied : {false, true}) {
        if (copied) {
            ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
        }
        for (int type : {ZEXCONFIG_CANDIDATE, ZEXCONFIG_RUNNING, ZEXCONFIG_VERSION_ONLY})
            for (int version : {1, 0})
                for (uint32_t flags : {0u, static_cast<uint32_t>(ZEXOBJECT_FILL_ALL)}) {
                    const std::string saved = saved_text(cfgs(), out, type, version, flags);
                    EXPECT_NE(saved, "<failed>") << captured();
                    EXPECT_EQ(saved, printed_tree(cfgs(), type, version, flags))
                        << "type " << type << ", version " << version << ", flags " << flags << ", copied " << copied;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SavedTextTest, ::testing::Values(ZEX_ROUNDTRIP_FIXTURE, ZEX_EXAMPLE_FIXTURE));

}  // namespace
