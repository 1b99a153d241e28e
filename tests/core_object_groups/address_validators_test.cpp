// The address validators over network object groups, with stand-in group
// services: a group's ranges are carried by the unit blocks of a loopback's
// static-address list, so that the walk hands out a real units iterator.
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/root.h"

namespace {

struct Range {
    int32_t unit;
    const char *start, *end;
};
std::vector<Range> g_ranges;
bool g_stand_in = false;
// Points into the candidate configuration and owns nothing; while it is null the walk returns -1.
ZEXconfig_ip_iface_t *g_carrier = nullptr;
uint32_t g_units_count = 2;

// Uses EXPECT because ASSERT needs a function returning void; after a failed parse the test goes
// on with whatever the address then holds.
network_ip_address_t addr(const char *text) {
    network_ip_address_t a;
    network_ip_address_init(&a);
    EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
    return a;
}

}  // namespace

// Stand-ins of the object-group services; the real ones take over once linked.
extern "C" {
__attribute__((weak)) void *ZEXconfig_object_group_networks_search_network_by_name(void *, const char *name, void *root) {
    // Tells SetUp that the call landed here and not in a linked service.
    g_stand_in = true;
    // Only "remote" names a group; another name, such as the "" passed by SetUp, gives null.
    return std::string(name) == "remote" ? &static_cast<ZEXconfig_root_t *>(root)->object_group : nullptr;
}
// Calls the handler for each range whose version is selected, passing the live iterator. A nonzero
// handler result ends the walk and is returned as it is; a full walk returns 0.
__attribute__((weak)) int ZEXconfig_og_network_iprange_foreach(
    const ZEXobject_units_set *units, const void *, uint32_t versions, void *ctx,
    int32_t (*handler)(void *, const network_ip_address_range_t *, ZEXobject_LIST_it *)) {
    if (!units || !*units || !g_carrier) return -1;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &g_carrier->static_addrs, units); !ZEXobject_LIST_it_is_end(&it);) {
        const auto *p = static_cast<const ZEXconfig_ip_iface_prefix_t *>(ZEXobject_LIST_it_get_element(&it));
        const Range &r = g_ranges.at(network_ip_address_get_version(&p->prefix.address) == 1
                                         ? reinterpret_cast<const uint8_t *>(&p->prefix.address)[sizeof(uint32_t) + 3] - 1
                                         : 0);
        network_ip_address_range_t range{addr(r.start), addr(r.end)};
        // Position before the handler runs, kept to detect a handler that advances the iterator
        // itself.
        const int32_t idx = ZEXobject_LIST_it_get_idx(&it), unit = ZEXobject_LIST_it_get_unit(&it);
        // The version is taken from the start address alone.
        if (network_ip_version_is_present(versions, network_ip_address_get_version(&range.start))) {
            if (const int32_t rc = handler(ctx, &range, &it)) return rc;
            // The handler has already moved on, for instance to skip the rest of a unit; another
            // step here would lose the element it stopped at.
            if (ZEXobject_LIST_it_get_idx(&it) != idx || ZEXobject_LIST_it_get_unit(&it) != unit) continue;
        }
        ZEXobject_LIST_it_next(&it);
    }
    return 0;
}
// Compares the number of ranges, not of addresses, with the upper bound only, and reports unit bit
// 0 whatever units the ranges have.
__attribute__((weak)) int ZEXconfig_og_network_ipranges_count_in_range(const ZEXobject_units_set *, const void *, uint32_t,
                                                                      int32_t, int32_t max, ZEXobject_units_set *out) {
    *out = 1;
    return static_cast<int32_t>(g_ranges.size()) <= max ? 1 : 0;
}
__attribute__((weak)) int ZEXconfig_cluster_units_count_get(const void *, uint32_t *count) {
    *count = g_units_count;
    return 0;
}
}

namespace {

class OgValidatorsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
        g_ranges.clear();
        g_carrier = nullptr;
        g_units_count = 2;
        g_stand_in = false;
        // A probe call, made for its side effect on g_stand_in; the flag is cleared just before,
        // so a value left by an earlier test cannot count.
        ZEXconfig_object_group_networks_search_network_by_name(nullptr, "", candidate());
        if (!g_stand_in) GTEST_SKIP() << "the object-group services are linked";
    }
    // The group's ranges; range k is carried by the address 10.254.0.<k+1>
    // in its unit's block of a loopback's list.
    void ranges(std::vector<Range> rs) {
        g_ranges = std::move(rs);
        ZEXconfig_iface_desc_t d;
        ASSERT_EQ(ZEXconfig_iface_parse_desc("loopback 9", &d), 0);
        ZEXconfig_ip_interfaces_t *ipi = &candidate()->ip_interfaces;
        ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&ipi->ifaces, &d), 0);
        // Looks the interface up again by its descriptor to get its index in the element array.
        g_carrier = ipi->ifaces.element[ZEXconfig_ip_iface_search_by_desc(ipi, &d)];
        for (size_t k = 0; k < g_ranges.size(); ++k) {
            char text[32], name[48];
            // k + 1 must stay within one octet, since the walk reads the index back from it.
            snprintf(text, sizeof text, "10.254.0.%zu/32", k + 1);
            // The unit goes into the prefix name, which is how the address lands in that unit's
            // block.
            ASSERT_EQ(ZEXobject_obj_name_with_unit_stringize(g_ranges[k].unit, text, name, sizeof name), 0);
            const int idx = ZEXconfig_ip_iface_prefixes_create(&g_carrier->static_addrs, name, candidate(), &err_);
            ASSERT_GE(idx, 0) << name << ": " << err_.text;
            ASSERT_EQ(ZEXconfig_ip_iface_prefix_name_set(g_carrier->static_addrs.element[idx], name), 0);
        }
        // Callers compare the whole error text, so nothing from the setup may remain in it.
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_ip_source_t source(uint32_t kind, const char *text) {
        ZEXconfig_ip_source_t s{};
        ZEXconfig_init_ip_source(&s);
        EXPECT_EQ(ZEXconfig_ip_source_parse(kind, text, &s), 0) << text;
        return s;
    }
    void *group() { return &candidate()->object_group; }
    ZEXobject_error_description err_{};
};

TEST_F(OgValidatorsTest, WalkerHandsOnTheStartOfEachUnitsFirstRange) {
    ranges({{0, "10.0.0.7", "10.0.0.7"}, {0, "10.0.0.8", "10.0.0.9"}});
    std::vector<std::string> seen;
    // Captures nothing, so that it converts to a plain function pointer; the vector arrives
    // through the context argument.
    auto record = [](void *c, const network_ip_address_t *a, uint32_t unit) -> int32_t {
        static_cast<std::vector<std::string> *>(c)->push_back(std::string(network_ip_stringize_address_static(a)) + "@" +
                                                               std::to_string(unit));
        return 0;
    };
    const ZEXconfig_ip_source_t g = source(ZEXconfig_ip_source_object_group, "remote");
    EXPECT_EQ(ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(candidate()), candidate(), &g, 1, &seen,
                                                    record, &err_), 0) << err_.text;
    EXPECT_EQ(seen, std::vector<std::string>{"10.0.0.7@0"});
    // No range of the version selected.
    seen.clear();
    // Version mask 2 selects IPv6 while both ranges are IPv4: the handler is not called and the
    // empty result is an error.
    EXPECT_EQ(ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(candidate()), candidate(), &g, 2, &seen,
                                                    record, &err_), -1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(std::string(err_.text).rfind("Specified object group 'remote' don't have ", 0), 0u) << err_.text;
}

TEST_F(OgValidatorsTest, RemoteGroupAddressCounts) {
    // The limit of three applies to one range and to the sum: .1 to .4 fails alone with four
    // addresses, while two ranges of two pass singly but add up to four.
    struct {
        std::vector<Range> ranges;
        const char *message;  // null: accepted
    } cases[] = {
        {{{0, "198.51.100.1", "198.51.100.3"}}, nullptr},
        {{{0, "198.51.100.1", "198.51.100.4"}}, "more than 3 address in iprange"},
        {{{0, "198.51.100.1", "198.51.100.2"}, {0, "198.51.100.5", "198.51.100.6"}}, "cannot have more than 3 remote-addresses"},
        {{}, "must contain ip-range"},
    };
    const ZEXconfig_ip_source_t a = source(ZEXconfig_ip_source_address, "10.0.0.1");
    for (auto &c : cases) {
        zex::test::reset_root(candidate());
        ZEXobject_error_description_clear(&err_);
        ranges(c.ranges);
        EXPECT_EQ(ZEXconfig_destination_object_group_check(candidate(), group(), &a, "", &err_), c.message ? -1 : 0) << err_.text;
        EXPECT_STREQ(err_.text, c.message ? c.message : "");
    }
}

}  // namespace
