// A candidate with IP interfaces, VRRP groups and IKE gateways for the
// rules that ask other areas. The VRRP and IKE lists are filled with records
// by hand, as their areas would create them, and emptied after each test.
#ifndef ZEX_TESTS_IP_PROTOCOL_FIXTURE_HPP
#define ZEX_TESTS_IP_PROTOCOL_FIXTURE_HPP

#include <cstdlib>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"

namespace zex::test {

// Uses EXPECT because the ASSERT macros only work in functions returning void: a name that does
// not parse marks the test failed, but the caller still runs on.
inline ZEXconfig_iface_desc_t ip_desc(const char *name) {
    ZEXconfig_iface_desc_t d;
    EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
    return d;
}

// The prefix is initialised before the parse, so the parser starts from a known state.
inline network_ip_prefix_t ip_prefix(const char *text) {
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    EXPECT_EQ(network_ip_parse_prefix(text, &p), 0) << text;
    return p;
}

inline network_ip_address_t ip_address(const char *text) {
    network_ip_address_t a;
    network_ip_address_init(&a);
    EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
    return a;
}

// An aggregate, so tests fill it by position and the member order matters: {"loopback 5", 20,
// false, 10} is a disabled group with vrid 20 that inherits from vrid 10. Members left out keep
// their defaults, where -1 means that nothing is inherited.
struct VrrpSpec {
    const char *iface;
    int32_t vrid;
    bool enable = true;
    int32_t inherit_vrid = -1;
    uint32_t group = 0;
    const char *primary = nullptr;    // primary virtual prefix
    uint32_t ip_version = 1;
};

class ProtocolTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    // The records come from calloc and are owned by this fixture, so they are freed here, while
    // the candidate is still usable, and the base teardown runs last. Each slot is nulled after
    // its free, which keeps the lists from holding dangling pointers; empty slots cost nothing
    // because free accepts null.
    void TearDown() override {
        clear_vrrps();
        auto &gw = candidate()->security.ike.gateways;
        for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) free(gw.gateways[i]), gw.gateways[i] = nullptr;
        BlockTest::TearDown();
    }

    ZEXconfig_ip_interfaces_t *ipi() { return &candidate()->ip_interfaces; }
    // Creates the interface, then looks it up again by descriptor, so the pointer handed out is
    // the one the list's own search finds. The result is null if the search fails.
    ZEXconfig_ip_iface_t *iface(const char *name) {
        const ZEXconfig_iface_desc_t d = ip_desc(name);
        const int idx = ZEXconfig_ip_ifaces_create_iface_by_desc(&ipi()->ifaces, &d);
        EXPECT_GE(idx, 0) << name;
        return find(d);
    }
    // The IP interface element of a descriptor, through the list's search.
    ZEXconfig_ip_iface_t *find(const ZEXconfig_iface_desc_t &d) {
        const int idx = ZEXconfig_ip_iface_search_by_desc(ipi(), &d);
        return idx < 0 ? nullptr : ipi()->ifaces.element[idx];
    }
    // Works in two steps, since creating an element and naming it are separate calls: the first
    // yields an index, the second writes unit and prefix into the element. A negative index means
    // refusal, with the reason in err. The secondary flag is left to the caller.
    int add_address(ZEXconfig_ip_iface_t *e, const char *name) {
        ZEXobject_error_description_clear(&err);
        const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, name, candidate(), &err);
        if (idx >= 0) {
            EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], name), 0);
        }
        return idx;
    }

    ZEXconfig_vrrps_t *vrrps() { return reinterpret_cast<ZEXconfig_vrrps_t *>(&ipi()->vrrps); }
    void clear_vrrps() {
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) free(vrrps()->element[i]), vrrps()->element[i] = nullptr;
    }
    void drop_vrrp(int i) { free(vrrps()->element[i]), vrrps()->element[i] = nullptr; }
    // A VRRP group in the next free slot, in use.
    ZEXconfig_vrrp_t *vrrp(const VrrpSpec &s) {
        // Zeroed memory gives every field not set below a value of 0, and calloc pairs with the
        // free in clear_vrrps and drop_vrrp.
        auto *g = static_cast<ZEXconfig_vrrp_t *>(calloc(1, sizeof(ZEXconfig_vrrp_t) + 64));
        g->hdr.type = ZEXconfig_type__vrrp;
        g->hdr.obj_flags = ZEXobject_flag_active;
        g->hdr.parent = &ipi()->vrrps;
        g->desc = ip_desc(s.iface);
        g->ip_version = s.ip_version;
        g->vrid = s.vrid;
        g->enable = s.enable;
        g->inherit_vrid = s.inherit_vrid;
        g->group = s.group;
        g->track_id = -1;
        // Initialised even when no primary is given, so that "no address" is the library's own
        // empty prefix rather than whatever zeroed bytes would mean.
        network_ip_prefix_init(&g->primary_virtual_ip);
        if (s.primary) g->primary_virtual_ip = ip_prefix(s.primary);
        // The first empty slot wins, so in a fresh test the groups sit in call order and tests can
        // address them as element[0], element[1] and so on. A slot emptied by drop_vrrp is taken
        // again by the next call.
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
            if (!vrrps()->element[i]) return vrrps()->element[i] = g;
        ADD_FAILURE() << "VRRP list full";
        free(g);
        return nullptr;
    }
    // An IKE gateway in slot i.
    ZEXconfig_ike_gateway_t *gateway(int i, const char *name, const char *assign, bool in_use = true) {
        // Slot i must be empty or already freed, because its pointer is simply overwritten below.
        auto *g = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
        g->hdr.type = ZEXconfig_type__ike_gateway;
        g->hdr.obj_flags = in_use ? ZEXobject_flag_active : 0;
        snprintf(g->name, sizeof g->name, "%s", name);
        g->bind_interface = ZEXconfig_iface_desc_none;
        g->assign_interface = assign ? ip_desc(assign) : ZEXconfig_iface_desc_none;
        candidate()->security.ike.gateways.gateways[i] = g;
        return g;
    }
    // Clears err first, so after a successful removal text() is empty and after a refusal it holds
    // only this call's reason.
    int remove(const char *name) {
        ZEXobject_error_description_clear(&err);
        const ZEXconfig_iface_desc_t d = ip_desc(name);
        return ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err);
    }
    bool has(const char *name) {
        const ZEXconfig_iface_desc_t d = ip_desc(name);
        return find(d) != nullptr;
    }
    // Runs an attribute check of an element with a value of any type.
    template <class T>
    int check(ZEXobject_check_fn fn, ZEXconfig_ip_iface_t *e, const T &value) {
        // The check receives a bare address and sizeof value, so T must be exactly the type the
        // attribute has: a group number has to be an int32_t to arrive as 4 bytes.
        ZEXobject_error_description_clear(&err);
        return fn(candidate(), e, &value, sizeof value, &err);
    }
    // The width is what the check is told, independent of the text's length, so a test can claim
    // 33 for a short word. The buffer is zero-filled, so bytes after the text read as terminators
    // up to the claimed width.
    int check_text(ZEXobject_check_fn fn, ZEXconfig_ip_iface_t *e, const char *text, uint32_t width = 32) {
        char buf[256] = {};
        snprintf(buf, sizeof buf, "%s", text);
        ZEXobject_error_description_clear(&err);
        return fn(candidate(), e, buf, width, &err);
    }
    std::string text() const { return err.text; }
    ZEXobject_error_description err{};
};

}  // namespace zex::test

#endif
