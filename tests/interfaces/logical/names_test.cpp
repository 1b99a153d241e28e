// While an index scope is open the names of sub-interfaces and Q-in-Q
// sub-interfaces are printed once per descriptor: each answers the name
// printed afresh, whatever field the descriptors differ in.
#include <gtest/gtest.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/ip.h"

namespace {

TEST(SubNames, InAScopeAnswerAsPrinting) {
    const char *names[] = {"gigabitethernet 1/0/1.10",   "gigabitethernet 1/0/1.11",   "gigabitethernet 1/0/1.10.7",
                           "gigabitethernet 1/0/1.10.8", "gigabitethernet 1/0/2.10.7", "gigabitethernet 2/0/1.10.7",
                           "port-channel 2.10",          "port-channel 2.10.7"};
    // Records on the heap, read through the name callbacks only.
    const size_t n = std::size(names);
    std::vector<std::unique_ptr<ZEXconfig_interfaces_sub_t>> subs;
    std::vector<std::unique_ptr<ZEXconfig_interfaces_qinq_t>> qinqs;
    std::vector<std::string> printed;
    for (size_t i = 0; i < n; ++i) {
        subs.push_back(std::make_unique<ZEXconfig_interfaces_sub_t>());
        qinqs.push_back(std::make_unique<ZEXconfig_interfaces_qinq_t>());
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(names[i]);
        memcpy(&subs[i]->iface, &d, sizeof d);
        memcpy(&qinqs[i]->iface, &d, sizeof d);
        printed.emplace_back(ZEXconfig_interfaces_qinq_name_get(qinqs[i].get()));
        EXPECT_EQ(printed.back(), names[i]);
    }
    {
        const zex::core::IndexScope scope;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                EXPECT_EQ(ZEXconfig_interfaces_sub_name_get(subs[i].get()), printed[i]) << "pass " << pass;
                EXPECT_EQ(ZEXconfig_interfaces_qinq_name_get(qinqs[i].get()), printed[i]) << "pass " << pass;
            }
        // A record whose descriptor changed answers its new name.
        const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/3.20.9");
        memcpy(&qinqs[0]->iface, &d, sizeof d);
        EXPECT_STREQ(ZEXconfig_interfaces_qinq_name_get(qinqs[0].get()), "gigabitethernet 1/0/3.20.9");
    }
}

}  // namespace
