// The print of an interface descriptor in a buffer of any size holds what a
// bounded print leaves (the name and its NUL, or on failure an empty text
// with the start of the name after it), and no byte after the NUL is
// touched, in both print forms and for names of every shape.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zexconfig_iface.h"

namespace {

constexpr char kUntouched = '\x5a';
constexpr size_t kRoom = 96;

// Names in their print form 0 (the kind's word) or 1 (its abbreviation),
// of every shape, the longest kinds among them.
struct Named {
    const char *name;
    int form;
};
const Named kNames[] = {
    {"gre 5", 0},
    {"gre 500.4094", 0},
    {"gre 5", 1},
    {"sgre 1500.100", 1},
    {"bridge 1", 0},
    {"vlan 4094", 0},
    {"loopback 32", 0},
    {"port-channel 12.7.9", 0},
    {"po 60", 1},
    {"gigabitethernet 1/0/1", 0},
    {"gi 1/0/24.100.200", 1},
    {"twentyfivegigabitethernet 1/15/64.4094.4094", 0},
    {"hundredgigabitethernet 1/2/3.4", 0},
    {"e1 1/12", 0},
    {"pw 10.0.0.1 7", 0},
    {"dypw 255.255.255.255 4294967295", 0},
};

TEST(IfacePrint, EveryBufferSizeHoldsWhatABoundedPrintLeaves) {
    for (const Named &n : kNames) {
        SCOPED_TRACE(n.name);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        ASSERT_EQ(ZEXconfig_iface_parse_desc_try(n.name, &d), 0);
        const size_t len = strlen(n.name);
        for (size_t size = 1; size + 1 < kRoom; ++size) {
            SCOPED_TRACE("size " + std::to_string(size));
            std::vector<char> buf(kRoom, kUntouched);
            const int rc = ZEXconfig_iface_stringize_desc(&d, n.form, buf.data(), size);
            std::vector<char> want(kRoom, kUntouched);
            if (size > len) {
                memcpy(want.data(), n.name, len + 1);
            } else {
                // What does not fit is cut, and the failed print is emptied.
                memcpy(want.data(), n.name, size - 1);
                want[size - 1] = '\0';
                want[0] = '\0';
            }
            EXPECT_EQ(rc, size > len ? 0 : -1);
            EXPECT_EQ(std::string(buf.data(), kRoom), std::string(want.data(), kRoom));
        }
    }
}

}  // namespace
