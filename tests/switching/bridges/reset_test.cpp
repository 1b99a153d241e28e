// The bridge reset guard: the member list, and a reset that frees the slot
// and removes the bridge's IP interface.
#include "fixture.hpp"

namespace {

using zex::test::desc_of;

class BridgeReset : public zex::test::BridgeTest {
protected:
    int reset(ZEXconfig_bridge_t &b) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_bridge_default(&b, candidate(), &err);
    }
};

TEST_F(BridgeReset, MembersAreListedSortedAndAtMostTen) {
    ZEXconfig_bridge_t &b = add_bridge(7);
    join(2, 7);
    EXPECT_EQ(reset(b), -1);
    EXPECT_EQ(text(), "check 'bridge 7': you can't delete it because it still has 1 member:\n\tgigabitethernet 1/0/3\n");
    const struct {
        uint32_t members;
        const char *tail;
    } cases[] = {{11, "\t1 interface was not printed\nUse 'show interfaces bridge 7' to see currently bridged interfaces"},
                 {12, "\t2 interfaces were not printed\nUse 'show interfaces bridge 7' to see currently bridged interfaces"}};
    for (const auto &c : cases) {
        for (uint32_t i = 0; i < c.members; ++i) join(c.members - 1 - i, 7);  // slot order differs from print order
        EXPECT_EQ(reset(b), -1);
        const std::string t = text();
        EXPECT_EQ(t.rfind("check 'bridge 7': you can't delete it because it still has " + std::to_string(c.members) + " members:\n"
                          "\tgigabitethernet 1/0/1\n\tgigabitethernet 1/0/2\n", 0), 0u) << t;
        EXPECT_NE(t.find("\tgigabitethernet 1/0/10\n"), std::string::npos) << t;
        EXPECT_EQ(t.find("\tgigabitethernet 1/0/11\n"), std::string::npos) << t;
        EXPECT_EQ(t.substr(t.size() - strlen(c.tail)), c.tail) << t;
    }
    EXPECT_TRUE(b.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_NE(ip_of(7), nullptr);  // a refused reset keeps the IP interface
}

TEST_F(BridgeReset, ResetFreesTheSlotAndRemovesTheIpInterface) {
    ZEXconfig_bridge_t &b = add_bridge(9, true);
    b.mtu = 1600;
    join(0, 8);  // another bridge's member
    const ZEXconfig_iface_desc_t d = desc_of("bridge 9");
    ASSERT_EQ(reset(b), 0) << text();
    EXPECT_FALSE(b.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(b.idx, 0xFFFFFFFFu);
    EXPECT_EQ(b.mtu, 1500u);
    EXPECT_EQ(b.enable, 0);
    EXPECT_EQ(b.hdr.parent, &bridges());
    EXPECT_EQ(b.stp.hdr.parent, &b);
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_desc(&bridges(), &d), -1);
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // A free slot skips the member scan but still needs its IP interface.
    EXPECT_EQ(reset(b), -1);
    // A record of another type is refused without a message.
    EXPECT_EQ(ZEXconfig_bridge_default(&candidate()->vlans.vlan[0], candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), nullptr), -1);
}

}  // namespace
