// The kept attribute records of a list check answer as the search by name:
// for the sub-nodes of several interfaces (one descriptor, other records),
// sub-nodes whose area is not built, other nodes, names the descriptor
// lacks, a name's text at another address, and more pairs than it keeps,
// each asked again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/node_read.hpp"
#include "fixture/block.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "ip/attr_memo.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using R = ZEXconfig_ip_iface_t;

class AttrMemoTest : public zex::test::BlockTest {};

TEST_F(AttrMemoTest, AnswersAsTheSearchByName) {
    std::vector<R *> ifaces;
    for (const char *name : {"loopback 1", "loopback 2", "gigabitethernet 1/0/1"}) {
        ifaces.push_back(zex::test::ip_iface(candidate(), name));
        ASSERT_NE(ifaces.back(), nullptr) << name;
    }
    // The DHCP client switch differs by interface, so that a value read
    // from another interface's record shows.
    const std::string enable = "enable";  // the text at another address
    for (size_t k = 0; k < ifaces.size(); ++k) {
        auto *on = static_cast<uint8_t *>(const_cast<void *>(zex::core::attr_ptr(&ifaces[k]->dhcp_client, "enable")));
        ASSERT_NE(on, nullptr);
        *on = k == 1 ? 1 : 0;
    }
    std::vector<const void *> nodes;
    for (R *x : ifaces) {
        nodes.push_back(&x->dhcp_client);
        nodes.push_back(&x->dhcp6_client);
        nodes.push_back(&x->ospf);
        nodes.push_back(&x->isis);
        nodes.push_back(x);
    }
    nodes.push_back(nullptr);
    nodes.push_back(candidate());
    const char *keys[] = {"enable", "cost-track", "timeout", "no-such-attribute", enable.c_str(), "", "route-map"};
    zex::ip::AttrMemo memo;
    int found = 0;
    for (int round = 0; round < 3; ++round)
        for (const void *n : nodes)
            for (const char *k : keys) {
                const void *want = zex::core::attr_ptr(n, k);
                EXPECT_EQ(memo.ptr(n, k), want) << "round " << round << " key '" << k << "'";
                EXPECT_EQ(memo.flag(n, k), zex::core::flag_set(n, k)) << "round " << round << " key '" << k << "'";
                found += want ? 1 : 0;
            }
    // The table met attributes found and not found, the switch both ways.
    EXPECT_GT(found, 0);
    EXPECT_TRUE(memo.flag(&ifaces[1]->dhcp_client, "enable"));
    EXPECT_FALSE(memo.flag(&ifaces[0]->dhcp_client, "enable"));
    EXPECT_TRUE(memo.flag(&ifaces[1]->dhcp_client, enable.c_str()));
}

}  // namespace
