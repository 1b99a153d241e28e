// WireGuard tunnels: the pointer list and its elements, the attribute checks,
// the commit rules of an enabled tunnel with its key files, and the services
// that other areas reach.
#include <cstring>
#include <filesystem>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Two well-formed keys as a key file holds them (46 bytes each).
const std::string kKeyA = "AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyA=\r\n";
const std::string kKeyB = "ZWZnaGlqa2xtbm9wcXJzdHV2d3h5ent8fX5/gIGCg4Q=\r\n";

// Tunnels are made here through the list's own functions and then filled by writing fields, with
// no JSON load in between. The check helpers pass a candidate value to one check and store
// nothing, so a test that needs a stored value writes it itself.
class WireguardsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        err_ = {};
        ZEXobject_error_description_clear(&err_);
        // The key folder lies under the temporary prefix and is created before a test writes key
        // files into it.
        std::filesystem::create_directories(prefix_.path(ZEXCONFIG_WIREGUARD_PRIVATE_KEY_DIR));
    }
    ZEXconfig_tunnels_wireguards_t &list() { return candidate()->tunnels.wireguards; }
    // A tunnel's slot is fixed by its number: wireguard 3 is in slot 2 whether or not 1 and 2
    // exist. An empty slot gives a null pointer.
    ZEXconfig_tunnels_wireguard_t *wg(int n) {
        return reinterpret_cast<ZEXconfig_tunnels_wireguard_t *>(static_cast<uintptr_t>(list().element[n - 1]));
    }
    // Create answers the slot, or -1 when it refuses, and the name is set in a second step. The
    // return value is therefore the number minus one, as in add(3) giving 2.
    int add(int n) {
        const std::string name = "wireguard " + std::to_string(n);
        const int i = ZEXconfig_tunnels_wireguards_create(&list(), name.c_str(), candidate(), &err_);
        if (i >= 0) ZEXconfig_tunnels_wireguard_name_set(wg(i + 1), name.c_str());
        return i;
    }
    // The content is written as given, line end included, so that a test can also store a
    // malformed key.
    void key_file(const char *name, const std::string &content) {
        zex::test::write_file(prefix_.path(std::string(ZEXCONFIG_WIREGUARD_PRIVATE_KEY_DIR) + name), content);
    }
    // A tunnel that meets every rule but its peers.
    void ready(int n, uint32_t port, const char *address, const char *key) {
        // A failure here leaves this helper only, not the test that called it.
        ASSERT_GE(add(n), 0);
        ZEXconfig_tunnels_wireguard_t *t = wg(n);
        t->port = port;
        network_ip_prefix_t p;
        ASSERT_EQ(network_ip_parse_prefix(address, &p), 0);
        // The parsed prefix is copied as raw bytes into the tunnel's address field, the same form
        // in which check_prefix passes it to the check.
        memcpy(t->address, &p, sizeof p);
        snprintf(t->private_key, sizeof t->private_key, "%s", key);
        // Enabled by a direct write, so no rule has been checked yet when the helper returns.
        t->enable = 1;
    }
    int check_prefix(int n, const char *text) {
        network_ip_prefix_t p;
        EXPECT_EQ(network_ip_parse_prefix(text, &p), 0) << text;
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_tunnels_wireguard_address(candidate(), wg(n), &p, sizeof p, &err_);
    }
    // The name is passed in a zero-filled buffer of 32 bytes together with the size of the whole
    // buffer, not the length of the text.
    int check_key(int n, const char *name) {
        char v[32] = {};
        snprintf(v, sizeof v, "%s", name);
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_tunnels_wireguard_private_key(candidate(), wg(n), v, sizeof v, &err_);
    }
    // Runs the rules of the whole tunnel on the fields as they are stored.
    int whole(int n) {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_tunnels_wireguard(cfgs(), wg(n), &err_);
    }
    // Marks a slot as active and names it, which is all that the lookups by VRF name in these
    // tests need.
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    std::string text() const { return err_.text; }

    zex::test::TempPrefix prefix_;
    ZEXobject_error_description err_;
};

TEST_F(WireguardsTest, CreateAllocatesIntoTheSlotOfTheIndex) {
    // Pins the size of the list in bytes; a changed member or added padding stops the build.
    static_assert(sizeof(ZEXconfig_tunnels_wireguards_t) == 73);
    // Created in reverse order with a gap, to show that nothing is sorted or packed: slots 2 and 0
    // are taken and slot 1 stays 0.
    EXPECT_EQ(add(3), 2);
    EXPECT_EQ(add(1), 0);
    EXPECT_EQ(list().element[1], 0u);
    ZEXconfig_tunnels_wireguard_t *t = wg(3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_wireguard));
    EXPECT_EQ(t->hdr.parent, &list());
    EXPECT_EQ(t->index, 2u);
    EXPECT_EQ(t->mtu, 1500u);
    EXPECT_EQ(t->load_average, 5u);
    EXPECT_STREQ(ZEXconfig_tunnels_wireguard_name_get(t), "wireguard 3");

    // The buffer is passed by address with its size, so the call may replace it, and the test
    // frees whatever comes back. The answer holds bare numbers, each followed by a space, and curr
    // is its length.
    char *buf = static_cast<char *>(calloc(1, 8));
    uint32_t size = 8, curr = 0;
    ASSERT_EQ(ZEXconfig_tunnels_wireguards_names_get(candidate(), &list(), nullptr, &buf, &size, &curr), 0);
    EXPECT_EQ(std::string(buf, curr), "1 3 ");
    free(buf);

    // Reset keeps the element in its slot, inactive with its init values;
    // a create takes it back.
    t->mtu = 1400;
    // The MTU was moved away from its initial value just before, so finding 1500 again proves that
    // the reset wrote it.
    ASSERT_EQ(ZEXconfig_tunnels_wireguard_default(t, candidate(), &err_, 0), 0) << text();
    EXPECT_EQ(wg(3), t);
    EXPECT_FALSE(t->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(t->mtu, 1500u);
    const ZEXconfig_iface_desc_t d = desc_of("wireguard 3");
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // The element is still in its slot but inactive, and the search passes over it.
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_search_wireguard_by_desc(&list(), &d), -1);
    EXPECT_EQ(add(3), 2);
    EXPECT_EQ(wg(3), t);
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_search_wireguard_by_desc(&list(), &d), 2);
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_search(&list(), "wireguard 3", candidate(), nullptr), 2);

    // Number 17 is past the last slot, and a name that does not parse has no slot at all. Both
    // answer -1.
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_create(&list(), "wireguard 17", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_create(&list(), "nonsense", candidate(), &err_), -1);
    EXPECT_NE(text().find("wrong tunnel format: 'nonsense'"), std::string::npos);
    // Alloc answers the index whether the slot is taken or not.
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_alloc(&list(), "wireguard 3", candidate(), &err_), 2);
    // Clear takes a slot, not a tunnel number. Slot 1 never held a tunnel and is refused; slot 0
    // holds wireguard 1 and goes back to 0, where a reset would have kept the element.
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_clear(&list(), 1), -1);
    EXPECT_EQ(ZEXconfig_tunnels_wireguards_clear(&list(), 0), 0);
    EXPECT_EQ(list().element[0], 0u);
}

TEST_F(WireguardsTest, ListResetEmptiesEverySlot) {
    ASSERT_GE(add(2), 0);
    // 16 is the highest number the list takes, so the last slot is covered as well.
    ASSERT_GE(add(16), 0);
    ASSERT_EQ(ZEXconfig_tunnels_wireguards_default(&list(), candidate(), &err_), 0) << text();
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_WIREGUARDS_CNT; ++i) EXPECT_EQ(list().element[i], 0u) << i;
    EXPECT_EQ(list().hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_wireguards));
}

TEST_F(WireguardsTest, AddressRule) {
    ASSERT_GE(add(1), 0);
    struct Case {
        const char *prefix;
        int rc;
        const char *text;
    } cases[] = {
        {"10.0.0.1/32", -1, "/32 subnet cannot be used as ip address of Wireguard interface"},
        {"10.0.0.1/31", 0, ""},
        {"10.0.0.0/24", -1, "subnet address can not be used as ip address of Wireguard interface"},
        {"10.0.0.255/24", -1, "broadcast address can not be used as ip address of Wireguard interface"},
        {"10.0.0.1/24", 0, ""},
        {"fd00::1/64", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(check_prefix(1, c.prefix), c.rc);
        EXPECT_EQ(text(), c.text);
    }
    // A zeroed prefix is an address that was never set, and it is refused with a text of its own
    // that names the tunnel.
    network_ip_prefix_t unset;
    memset(&unset, 0, sizeof unset);
    EXPECT_EQ(ZEXconfig_check_tunnels_wireguard_address(candidate(), wg(1), &unset, sizeof unset, &err_), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard '1': ip address is incorrect");
}

TEST_F(WireguardsTest, PrivateKeyFilesAreReadFromTheirFolderAndNeverShown) {
    ASSERT_GE(add(1), 0);
    ASSERT_GE(add(2), 0);
    key_file("a.key", kKeyA);
    // A well-formed file has 44 characters and a two-byte line end, 46 bytes in all. Cutting at 45
    // drops just the last byte, which is already enough for a refusal.
    key_file("short.key", kKeyA.substr(0, 45));
    // The right length of 46 bytes, but none of the characters belongs to the base64 alphabet, so
    // length alone does not let a file pass.
    key_file("bad.key", std::string(44, '!') + "\r\n");
    EXPECT_EQ(check_key(1, "a.key"), 0) << text();
    EXPECT_EQ(check_key(1, "missing.key"), -1);
    EXPECT_EQ(text(), "crypto file 'missing.key' does not exist");
    EXPECT_EQ(check_key(1, "short.key"), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard 1 'private-key': short.key is invalid");
    // A file that holds no key at all fails the store's own test of the form.
    EXPECT_EQ(check_key(1, "bad.key"), -1);
    EXPECT_EQ(text(), "crypto file 'bad.key' is invalid");
    // A name that would leave the folder is refused before any file is opened.
    zex::test::write_file(prefix_.path("/mnt/config/etc/crypto/outside.key"), kKeyA);
    // The file behind this name exists and holds a well-formed key, so the refusal can only come
    // from the name.
    EXPECT_EQ(check_key(1, "../outside.key"), -1);
    EXPECT_EQ(text(), "crypto file name '../outside.key' is invalid");

    // A key used by another enabled tunnel is refused; a disabled one does not count.
    snprintf(wg(2)->private_key, sizeof wg(2)->private_key, "a.key");
    // Tunnel 2 already names the file here but is not enabled yet; the next line is the one thing
    // that changes before the refusal.
    EXPECT_EQ(check_key(1, "a.key"), 0);
    wg(2)->enable = 1;
    EXPECT_EQ(check_key(1, "a.key"), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard 1 'private-key': file a.key is used in tunnel wireguard 2");
    // Looks for the 44 characters without the line end, so a log line that had trimmed the key
    // would be caught too.
    EXPECT_EQ(captured().find(kKeyA.substr(0, 44)), std::string::npos);
}

TEST_F(WireguardsTest, CommitRulesOfAnEnabledTunnel) {
    add_vrf(0, "red");
    key_file("a.key", kKeyA);
    key_file("b.key", kKeyB);
    // Both tunnels start with the same port and no VRF. The steps below then remove one obstacle
    // at a time, because the check stops at the first broken rule and reports only that one.
    ready(1, 51820, "10.1.0.1/24", "a.key");
    ready(2, 51820, "10.2.0.1/24", "b.key");
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard 1: port '51820' and vrf '' are used by Wireguard tunnel '2'");

    // In another VRF the port is free; the address and key pass and only the
    // peers are missing.
    snprintf(wg(2)->vrf_instance, sizeof wg(2)->vrf_instance, "red");
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard 1: configure at least one peer");

    snprintf(wg(2)->vrf_instance, sizeof wg(2)->vrf_instance, "%s", "");
    // Tunnel 2 is back in the same VRF, so the ports have to differ for the check to get as far as
    // the addresses.
    wg(2)->port = 51821;
    network_ip_prefix_t p;
    ASSERT_EQ(network_ip_parse_prefix("10.1.0.2/16", &p), 0);
    memcpy(wg(2)->address, &p, sizeof p);
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(),
              "check tunnel Wireguard 1: address '10.1.0.1/24' intersected with subnet in Wireguard tunnel '2' in the "
              "same VRF ''");

    // The default port clashes with any other tunnel's, enabled or not, in any VRF.
    wg(2)->enable = 0;
    wg(1)->port = 5000;
    wg(2)->port = 5000;
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard 1: configure port first");
    // With the other tunnel's port moved away, 5000 is accepted for tunnel 1, and the next refusal
    // is about the key.
    wg(2)->port = 1;

    wg(1)->private_key[0] = 0;
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard 1: configure private-key first");

    // A disabled tunnel is not checked; the enable check runs the same rules
    // whatever its value.
    wg(1)->enable = 0;
    EXPECT_EQ(whole(1), 0);
    const uint8_t off = 0;
    // The value passed is 0, yet the rules still run and find the missing key, while the whole
    // check just above passed the same disabled tunnel.
    EXPECT_EQ(ZEXconfig_check_tunnels_wireguard_enable(candidate(), wg(1), &off, 1, &err_), -1);
    EXPECT_NE(text().find("configure private-key first"), std::string::npos) << text();
}

TEST_F(WireguardsTest, PortMtuAndLoadAverage) {
    ASSERT_GE(add(1), 0);
    ASSERT_GE(add(2), 0);
    // Tunnel 2 is not enabled, and its port counts as used all the same. The whole check, in
    // contrast, lets a disabled tunnel's port pass unless it is the default one.
    wg(2)->port = 4444;
    // Takes the check as a function pointer, so that the table below can pair each value with its
    // check.
    auto u32 = [&](ZEXobject_check_fn fn, uint32_t v) {
        ZEXobject_error_description_clear(&err_);
        return fn(candidate(), wg(1), &v, sizeof v, &err_);
    };
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_wireguard_port, 4444), -1);
    EXPECT_EQ(text(), "check 'port': this port is used by the Wireguard tunnel '2'");
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_wireguard_port, 0xFFFFFFFFu), 0);
    // 10000 lies inside the permitted range and is stopped by the 1500 limit, while 10001 and 551
    // are outside the range and get the other text.
    struct Case {
        ZEXobject_check_fn fn;
        uint32_t v;
        int rc;
        const char *text;
    } cases[] = {
        {ZEXconfig_check_tunnels_wireguard_mtu, 1500, 0, ""},
        {ZEXconfig_check_tunnels_wireguard_mtu, 10000, -1,
         "check tunnel Wireguard 1 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {ZEXconfig_check_tunnels_wireguard_mtu, 10001, -1,
         "check tunnel Wireguard 1 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {ZEXconfig_check_tunnels_wireguard_mtu, 551, -1,
         "check tunnel Wireguard 1 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {ZEXconfig_check_tunnels_wireguard_load_average, 5, 0, ""},
        {ZEXconfig_check_tunnels_wireguard_load_average, 301, -1,
         "check 'load-average': value is invalid. The correct value in range 5-300"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(u32(c.fn, c.v), c.rc);
        EXPECT_EQ(text(), c.text);
    }
    // The refused 301 also leaves a line in the log, apart from the text given to the caller.
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: *load_average"), std::string::npos);
}

TEST_F(WireguardsTest, VrfChangeAndSecurityZone) {
    ASSERT_GE(add(4), 0);
    add_vrf(0, "blue");
    ZEXconfig_security_zone_t &z = candidate()->security.zones.element[0];
    z.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(z.name, sizeof z.name, "dmz");
    // Only asks whether the change would be allowed; the tunnel's VRF stays as it was, so the
    // calls do not affect each other.
    auto set_vrf = [&](const char *v) {
        ZEXobject_error_description_clear(&err_);
        char value[32] = {};
        snprintf(value, sizeof value, "%s", v);
        return ZEXconfig_check_tunnels_wireguard_vrf_instance(candidate(), wg(4), value, sizeof value, &err_);
    };
    const std::string header = "check tunnel wireguard 4: can not change VRF instance on interface because:\n";
    // The heading is written before users of the interface are looked for, and it stays in the
    // text when there are none. The return value, not an empty text, tells whether the change is
    // allowed.
    EXPECT_EQ(set_vrf("blue"), 0);
    EXPECT_EQ(text(), header);
    // A VRF that does not exist is reported without the heading.
    EXPECT_EQ(set_vrf("nope"), -1);
    EXPECT_EQ(text(), "check tunnel wireguard 4: VRF 'nope' not exist");

    char zone[13] = "dmz";
    // Neither the tunnel nor the zone has a VRF yet, so they match.
    EXPECT_EQ(ZEXconfig_check_tunnels_wireguard_security_zone(candidate(), wg(4), zone, sizeof zone, &err_), 0);
    snprintf(wg(4)->security_zone, sizeof wg(4)->security_zone, "dmz");
    // The same change that passed before is refused now, since the tunnel has become a member of
    // the zone.
    EXPECT_EQ(set_vrf("blue"), -1);
    EXPECT_EQ(text(), header + "\tused in the security zone 'dmz'\n");
    // Written past the check that has just refused it. The tunnel is now in a VRF that the zone is
    // not in, which is the state the zone's own check must reject.
    snprintf(wg(4)->vrf_instance, sizeof wg(4)->vrf_instance, "blue");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_wireguard_security_zone(candidate(), wg(4), zone, sizeof zone, &err_), -1);
    EXPECT_EQ(text(), "check tunnel Wireguard 4 'security-zone': specified security zone 'dmz' does not exist in the VRF 'blue'");
}

TEST_F(WireguardsTest, OtherAreasReachTheWireguardTunnels) {
    key_file("a.key", kKeyA);
    ready(5, 51820, "10.5.0.1/24", "a.key");
    // The tunnel meets every rule but the one on peers, so this text shows that the check of the
    // whole configuration reaches the tunnel's rules.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
    EXPECT_NE(text().find("check tunnel Wireguard 5: configure at least one peer"), std::string::npos) << text();

    const ZEXconfig_iface_desc_t d = desc_of("wireguard 5");
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&candidate()->tunnels, &d), 1);
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&candidate()->tunnels, &d), 1);

    add_vrf(0, "blue");
    snprintf(wg(5)->vrf_instance, sizeof wg(5)->vrf_instance, "blue");
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_wireguards(candidate(), "blue", &user), 1);
    EXPECT_STREQ(user.text[0], "wireguard 5");
    ZEXobject_error_description_clear(&err_);
    // The VRF cannot be reset while a tunnel names it, and the reason names that tunnel.
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[0], candidate(), &err_, 0), -1);
    EXPECT_NE(text().find("VRF 'blue' is used in tunnel wireguard 5"), std::string::npos) << text();
}

}  // namespace
