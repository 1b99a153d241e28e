// The dependent-interface list and the checks its owners run.
#include <cstring>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/dependent_ifaces.h"
#include "zexconfig/root.h"

namespace {

// Every test works on the same two members: the list under test and the error record that the
// calls write their refusals to.
class DependentIfacesTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXconfig_init_interfaces_descs(&list_, nullptr);
        ZEXobject_error_description_clear(&err_);
    }
    // Creating yields a slot index, and the name is then set on that slot. A refused create gives
    // a negative index, which must not be used on the element array, so it goes straight back to
    // the caller.
    int add(const char *name) {
        const int idx = ZEXconfig_interfaces_descs_create(&list_, name, candidate(), &err_);
        if (idx >= 0) {
            EXPECT_EQ(ZEXconfig_interfaces_desc_name_set(&list_.element[idx], name), 0);
        }
        return idx;
    }
    ZEXconfig_interfaces_descs_t list_{};
    ZEXobject_error_description err_{};
};

TEST_F(DependentIfacesTest, FullListAndReuse) {
    // Interface 1/0/1 lands in slot 0 and 1/0/8 in slot 7, so 1/0/3 is found at index 2 below.
    for (int i = 1; i <= 8; ++i) ASSERT_EQ(add(("gigabitethernet 1/0/" + std::to_string(i)).c_str()), i - 1);
    EXPECT_EQ(add("gigabitethernet 1/0/9"), -1);
    EXPECT_STREQ(err_.text, "Maximum number of dependent interfaces: 8, delete some first");
    EXPECT_EQ(ZEXconfig_interfaces_descs_alloc(&list_, "x", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_interfaces_descs_search(&list_, "gigabitethernet 1/0/3", candidate(), nullptr), 2);

    // Clearing the active bit is enough to release a slot: the next create takes index 2 again
    // although the slots after it are still in use, and the old name is no longer found.
    list_.element[2].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(add("gigabitethernet 1/0/12"), 2);
    EXPECT_STREQ(ZEXconfig_interfaces_desc_name_get(&list_.element[2]), "gigabitethernet 1/0/12");
    EXPECT_EQ(ZEXconfig_interfaces_descs_search(&list_, "gigabitethernet 1/0/3", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_interfaces_descs_create(&list_, "no such interface", candidate(), &err_), -1);
}

TEST_F(DependentIfacesTest, NamesOfOneKind) {
    ASSERT_GE(add("gigabitethernet 1/0/1"), 0);
    ASSERT_GE(add("port-channel 1"), 0);
    ASSERT_GE(add("gigabitethernet 1/0/2.10"), 0);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_interfaces_descs_names_get(nullptr, &list_, "gigabitethernet", &buf, &size, &used), 0);
    ASSERT_NE(buf, nullptr);
    // The text is taken by its reported length: 15 characters, as a blank follows each name, the
    // last one too. The sub-interface counts as gigabitethernet, the port-channel is left out.
    EXPECT_EQ(std::string(buf, used), "1/0/1 1/0/2.10 ");
    free(buf);
    EXPECT_EQ(ZEXconfig_interfaces_descs_names_get(nullptr, &list_, "bogus", &buf, &size, &used), -1);
}

TEST_F(DependentIfacesTest, DhcpClientOfEachInterface) {
    ZEXconfig_iface_desc_t gre = ZEXconfig_iface_desc_none;
    // GRE indexes start at 0 while the messages count from 1, so index 0 reads "gre 1" here and
    // index 4 reads "gre '5'" in the tunnel check.
    ASSERT_EQ(ZEXconfig_iface_gre_to_desc(0, &gre), 0);
    ASSERT_GE(add("loopback 3"), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_descs_dhcp_client(candidate(), &list_, &gre, &err_), 1);
    EXPECT_STREQ(err_.text, "check 'gre 1': Interface 'loopback 3' does not exist");

    // Emptying the list drops the loopback, which would otherwise still be there to be refused as
    // missing.
    ZEXconfig_init_interfaces_descs(&list_, nullptr);
    ASSERT_GE(add("gigabitethernet 1/0/1"), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_descs_dhcp_client(candidate(), &list_, &gre, &err_), 1);
    // The record was not cleared after the first refusal, yet it holds just this text: this check
    // replaces what was there, whereas the tunnel check appends.
    EXPECT_STREQ(err_.text, "check gre 1: dhcp client is disabled on interface gigabitethernet 1/0/1");
}

TEST_F(DependentIfacesTest, UnitsOfGreDependencies) {
    ASSERT_GE(add("gigabitethernet 2/0/1"), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_descs_gre_tunnel(candidate(), &list_, 4, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check gre '5': you cannot use non-local interfaces gigabitethernet 2/0/1 as dependent-interface when cluster is disabled");
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));

    // With the cluster enabled the refusal turns on the kind of interface. The record is cleared
    // first because the tunnel check adds to earlier text.
    candidate()->cluster.enable = 1;
    ZEXobject_error_description_clear(&err_);
    ZEXconfig_init_interfaces_descs(&list_, nullptr);
    ASSERT_GE(add("port-channel 13"), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_descs_gre_tunnel(candidate(), &list_, 0, &err_), -1);
    EXPECT_NE(std::string(err_.text).find("you cannot use the U/N interface port-channel 13 as dependent-interface"),
              std::string::npos)
        << err_.text;
}

// A refusal appended to an almost full record is cut at the record's end; the
// end pointer stays on the terminator instead of being lost, so a later
// append is cut again rather than writing through a null pointer.
TEST_F(DependentIfacesTest, RefusalAppendedToAFullRecordIsCutAndKeepsTheEnd) {
    ASSERT_GE(add("gigabitethernet 2/0/1"), 0);
    const std::string earlier(ZEXOBJECT_ERROR_TEXT_SIZE - 20, 'e');
    memcpy(err_.text, earlier.c_str(), earlier.size() + 1);
    // The check appends at this pointer, so it has to sit on the copied terminator. That leaves 20
    // bytes: 19 characters and the new terminator.
    err_.end = err_.text + earlier.size();
    EXPECT_EQ(ZEXconfig_check_interfaces_descs_gre_tunnel(candidate(), &list_, 4, &err_), -1);
    EXPECT_EQ(strlen(err_.text), ZEXOBJECT_ERROR_TEXT_SIZE - 1u);
    EXPECT_STREQ(err_.text + earlier.size(), "check gre '5': you ");  // the 19 characters that fit
    ASSERT_NE(err_.end, nullptr);
    EXPECT_EQ(err_.end, err_.text + ZEXOBJECT_ERROR_TEXT_SIZE - 1);
    // No room is left now, so the append adds nothing and the end stays on the last byte.
    EXPECT_EQ(ZEXconfig_check_interfaces_descs_gre_tunnel(candidate(), &list_, 4, &err_), -1);
    EXPECT_EQ(err_.end, err_.text + ZEXOBJECT_ERROR_TEXT_SIZE - 1);
}

}  // namespace
