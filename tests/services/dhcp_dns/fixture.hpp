// A configuration block for the DHCP and DNS areas: configuration text loaded
// into the candidate, one attribute set as a process sets it, and the
// validation of the whole candidate.
#ifndef ZEX_TESTS_SERVICES_DHCP_DNS_FIXTURE_HPP
#define ZEX_TESTS_SERVICES_DHCP_DNS_FIXTURE_HPP

#include <string>

#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "zexconfig/services_dhcp_dns.h"

namespace zex::test {

// An IPv4 address on a port of the global VRF, which a DHCP server needs.
constexpr const char *kV4Iface = R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.0.0.1/24":{}}}}})";

class DhcpTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    int load(const std::string &text) { return ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE); }
    void clear() { ZEXobject_error_description_clear(&err); }
    int validate() {
        clear();
        return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err);
    }
    // Sets one attribute from its text and runs its checks, as a process does.
    int set(void *node, const char *key, const char *value) {
        clear();
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    std::string text() const { return err.text; }

    ZEXconfig_dhcp_server_t &server() { return candidate()->dhcp_server; }
    ZEXconfig_dhcp_server_pool_t *pool(const char *name) {
        const int i = ZEXconfig_dhcp_server_pools_search(&server().pools, name, candidate(), nullptr);
        return i < 0 ? nullptr : server().pools.element[i];
    }
    // Creates an entry in a list as a load does: create, then the name.
    template <typename L>
    int add(L &list, int (*create)(void *, const char *, void *, ZEXobject_error_description *),
            int (*name_set)(void *, const char *), const char *name) {
        clear();
        const int i = create(&list, name, candidate(), &err);
        if (i >= 0) name_set(list.element[i], name);
        return i;
    }

    ZEXobject_error_description err{};
};

}  // namespace zex::test

#endif
