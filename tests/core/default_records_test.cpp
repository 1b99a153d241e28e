// The default elements of pointer lists: one record per type, made once,
// without a parent, whose in-use bit is what the type's default says.
#include <gtest/gtest.h>

#include "fixture/block.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vpn_remote_access.h"

namespace {

using DefaultRecords = zex::test::BlockTest;

TEST_F(DefaultRecords, AreMadeOnceWithoutParentAndKeepTheirInUseBit) {
    const struct {
        const char *what;
        void *(*get)(void);
        bool in_use;
    } cases[] = {
        // Their inits leave the element in use; the default is not.
        {"port", ZEXconfig_interfaces_port_default_get, false},
        {"port-channel", ZEXconfig_interfaces_trunk_default_get, false},
        {"wireguard address", ZEXconfig_wireguard_address_default_get, false},
        // Defaults that stand for an element in use.
        {"hostname", ZEXconfig_hostname_default_get, true},
        {"vrrp priority", ZEXconfig_vrrp_priority_default_get, true},
        // Plain inits.
        {"sub-interface", ZEXconfig_interfaces_sub_default_get, false},
        {"ip interface", ZEXconfig_ip_iface_default_get, false},
        {"vrrp group", ZEXconfig_vrrp_default_get, false},
        {"static route", ZEXconfig_routing_static_route_default_get, false},
    };
    for (const auto &c : cases) {
        const void *d = c.get();
        ASSERT_NE(d, nullptr) << c.what;
        EXPECT_EQ(d, c.get()) << c.what << ": one record for every call";
        const auto *h = static_cast<const ZEXobject_header_t *>(d);
        EXPECT_EQ(h->parent, nullptr) << c.what;
        EXPECT_EQ(ZEXobject_in_use(d) != 0, c.in_use) << c.what;
    }
}

}  // namespace
