// OpenVPN client tunnels: naming and the list's private operation, the four
// enumerations, the remote lists, the enable rules with the credential sets
// and their crypto files, the remote rule across tunnels of a VRF, the value
// checks, the VRF change, the reset and the whole-tunnel check.
#include <cjson/cJSON.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/crypto.hpp"
#include "fixture/routes_via.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;
using T = ZEXconfig_tunnels_openvpn_t;

// These are the absolute folders of the crypto store. The tests put them through prefix_.path()
// before touching the disk, both when creating the folders and when writing files.
constexpr const char *kCertDir = "/mnt/config/etc/crypto/cert/";
constexpr const char *kKeyDir = "/mnt/config/etc/crypto/private-key/";
constexpr const char *kTaDir = "/mnt/config/etc/crypto/ta/";
constexpr const char *kPfxDir = "/mnt/config/etc/crypto/pfx/";
// One DER SEQUENCE (holding the INTEGER 5) in PEM form.

class OpenvpnsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
        // All four folders are made for every test, even where they stay empty, so a refused file
        // name means a missing or bad file and not a missing folder.
        for (const char *d : {kCertDir, kKeyDir, kTaDir, kPfxDir}) std::filesystem::create_directories(prefix_.path(d));
    }
    ZEXconfig_tunnels_openvpns_t &list() { return candidate()->tunnels.openvpns; }
    // Takes the tunnel number, not the slot: ov(10) is element 9. Nothing checks the range, so n
    // must lie between 1 and 10, and the slot may well be inactive.
    T &ov(int n) { return list().element[n - 1]; }
    // Creates tunnel n as a load does: create, name-set, then the private
    // operation that ties its remotes to it.
    int add(int n) {
        // Returns the slot index, or create's negative result with the reason left in err_.
        // Without the private operation the remotes would keep the index 0xFFFFFFFF and their
        // rules could not find the tunnel they belong to.
        const std::string name = "openvpn " + std::to_string(n);
        const int i = ZEXconfig_tunnels_openvpns_create(&list(), name.c_str(), candidate(), &err_);
        if (i < 0) return i;
        EXPECT_EQ(ZEXconfig_tunnels_openvpn_name_set(&list().element[i], name.c_str()), 0);
        EXPECT_EQ(ZEXconfig_tunnels_openvpns_private(&list(), name.c_str(), static_cast<uint32_t>(i), candidate()), 0);
        return i;
    }
    // The uniqueness and capacity rules speak from the create call, so a refusal leaves its text
    // in err_ and returns before a name is set. The record is emptied first, so text() shows this
    // call's outcome only.
    int add_remote(int n, const char *remote) {
        ZEXobject_error_description_clear(&err_);
        auto &l = ov(n).remotes;
        const int i = ZEXconfig_tunnels_openvpn_remotes_create(&l, remote, candidate(), &err_);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_tunnels_openvpn_remote_name_set(&l.element[i], remote), 0) << remote;
        }
        return i;
    }
    int load(const std::string &json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        // Text that is not JSON gives -2, which keeps a typo in a test apart from a load that the
        // configuration refused with -1.
        if (!j) return -2;
        return ZEXobject_json_parse(candidate(), j.get(), candidate());
    }
    // Writes the whole candidate, not one tunnel, so the text can go straight back into load().
    // The printed text belongs to cJSON's allocator and is released with cJSON_free after being
    // copied.
    std::string save() {
        cJSON *out = cJSON_CreateObject();
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, out, 0), 0);
        char *s = cJSON_PrintUnformatted(out);
        std::string text = s ? s : "";
        cJSON_free(s);
        cJSON_Delete(out);
        return text;
    }
    int enable(int n) {
        ZEXobject_error_description_clear(&err_);
        // The flag is set before the check and stays set even when the check refuses. Later steps
        // of a test therefore meet an enabled tunnel unless they switch it off themselves.
        ov(n).enable = 1;
        return ZEXconfig_check_tunnels_openvpn_enable(candidate(), &ov(n), &ov(n).enable, 1, &err_);
    }
    // A tunnel that passes every enable rule: a remote, udp, ip, and a CA
    // with a user name and password.
    void ready(int n, const char *remote) {
        // A failed ASSERT returns from this helper only, and the calling test goes on. The tunnel
        // is left disabled, so two tunnels can be made ready with the same remote.
        ASSERT_GE(add(n), 0);
        ASSERT_GE(add_remote(n, remote), 0) << err_.text;
        ov(n).protocol = 2;
        ov(n).tunnel = 1;
        file(kCertDir, "ca.crt", pem("CERTIFICATE"));
        set(ov(n).crypto_ca, "ca.crt");
        set(ov(n).username, "alice");
        ASSERT_EQ(ZEXconfig_password_parse("S3cret-pass", 0, &ov(n).password), 0);
    }
    // Fills a VRF slot directly, with no more than the active flag and the name. That is enough
    // for the rules used here, which look a VRF up by name.
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    template <size_t N>
    static void set(char (&field)[N], const char *text) {
        // The array reference gives the field's size at compile time, so the text is cut to fit
        // and always terminated. Being a plain write, it runs none of the checks that a load or a
        // command would.
        snprintf(field, N, "%s", text);
    }
    // A real certificate and its key, made once for the binary.
    static std::string pem(const char *label) {
        // Only the exact label "CERTIFICATE" gives the certificate, and every other label gives
        // the private key. The static set is built on the first call and shared by the later ones,
        // so the certificate and the key belong together.
        static zex::test::CryptoSet keys("openvpn");
        return std::string(label) == "CERTIFICATE" ? keys.cert_pem() : keys.key_pem();
    }
    static std::string bundle() {
        static zex::test::CryptoSet keys("bundle");
        return keys.pfx_der("");
    }
    void file(const char *dir, const char *name, const std::string &content) {
        zex::test::write_file(prefix_.path(std::string(dir) + name), content);
    }
    std::string text() const { return err_.text; }

    zex::test::TempPrefix prefix_;
    ZEXobject_error_description err_;
};

TEST_F(OpenvpnsTest, InitNamingAndThePrivateOperation) {
    const T &fresh = default_root()->tunnels.openvpns.element[4];
    EXPECT_EQ(fresh.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_openvpn));
    EXPECT_FALSE(fresh.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(fresh.index, 0u);  // the init leaves the key alone
    EXPECT_EQ(fresh.protocol, 0u);
    EXPECT_EQ(fresh.tunnel, 0u);
    EXPECT_EQ(fresh.encryption_algorithm, 0u);
    // The two "none" values differ: 1 for the digest and 0 for the cipher. A zeroed tunnel would
    // therefore not have the right digest default, and the init must set it.
    EXPECT_EQ(fresh.authentication_algorithm, 1u);
    EXPECT_EQ(fresh.bridge_group, 0xFFFFFFFFu);
    EXPECT_EQ(fresh.keepalive, 10u);
    EXPECT_EQ(fresh.holdtime, 120u);
    EXPECT_EQ(fresh.mtu, 1500u);
    EXPECT_EQ(fresh.load_average, 5u);
    EXPECT_EQ(fresh.remotes.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_openvpn_remotes));
    // Element 7 is the last of the eight remote slots. All ones means that the slot is not tied to
    // a tunnel yet.
    EXPECT_EQ(fresh.remotes.element[7].tunnel_idx, 0xFFFFFFFFu);

    // The slot follows from the number in the name and not from the order of creation: 10, 1 and 3
    // land in slots 9, 0 and 2. The names query walks the slots, so it answers in ascending order.
    ASSERT_EQ(add(10), 9);
    ASSERT_EQ(add(1), 0);
    ASSERT_EQ(add(3), 2);
    EXPECT_STREQ(ZEXconfig_tunnels_openvpn_name_get(&ov(3)), "openvpn 3");
    // Remotes store the slot index of their tunnel, so tunnel 3 gives 2. The private operation
    // writes it into all eight slots, used or not, which lets a remote created later find its
    // tunnel at once.
    for (const auto &r : ov(3).remotes.element) EXPECT_EQ(r.tunnel_idx, 2u);
    char *buf = nullptr;
    uint32_t size = 0, curr = 0;
    ASSERT_EQ(ZEXconfig_tunnels_openvpns_names_get(candidate(), &list(), nullptr, &buf, &size, &curr), 0);
    EXPECT_EQ(std::string(buf, curr), "1 3 10 ");
    free(buf);
    // A second create of a tunnel in use, a name of another kind or out of range.
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_alloc(&list(), "openvpn 3", candidate(), &err_), -1);
    // Alloc reports slot 3 for the unused tunnel 4 but does not take it: the search for "openvpn
    // 4" below still finds nothing.
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_alloc(&list(), "openvpn 4", candidate(), &err_), 3);
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_alloc(&list(), "gre 4", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_search(&list(), "openvpn 3", candidate(), &err_), 2);
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_search(&list(), "openvpn 4", candidate(), &err_), -1);
    // There are ten slots, so index 10 is one past the end and is refused instead of being written
    // to.
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_private(&list(), "openvpn 11", 10, candidate()), -1);
    const ZEXconfig_iface_desc_t d3 = desc_of("openvpn 3"), gre = desc_of("gre 3");
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_search_openvpn_by_desc(&list(), &d3), 2);
    // The number matches an active tunnel but the interface kind does not, so the descriptor
    // search must compare both.
    EXPECT_EQ(ZEXconfig_tunnels_openvpns_search_openvpn_by_desc(&list(), &gre), -1);
    // The tunnel's IP interface entry came into being while add() ran. The reset has to remove it
    // again, or an entry would remain for a tunnel that is gone.
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d3), 0);

    // The reset removes the IP interface and unties the remotes.
    ASSERT_EQ(ZEXconfig_tunnels_openvpn_default(&ov(3), candidate(), &err_, 0), 0) << text();
    EXPECT_FALSE(ov(3).hdr.obj_flags & ZEXobject_flag_active);
    for (const auto &r : ov(3).remotes.element) EXPECT_EQ(r.tunnel_idx, 0xFFFFFFFFu);
    // A negative result means not found: the reset took away the entry that the earlier search had
    // located.
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d3), 0);
}

TEST_F(OpenvpnsTest, EnumerationTables) {
    struct Case {
        int (*parse)(const char *, uint32_t *);
        const char *(*stringize)(uint32_t);
        const char *text;
        int rc;
        uint32_t value;
    } cases[] = {
        {ZEXconfig_tunnels_openvpn_protocol_parse, ZEXconfig_tunnels_openvpn_protocol_stringize, "udp", 0, 2},
        {ZEXconfig_tunnels_openvpn_protocol_parse, ZEXconfig_tunnels_openvpn_protocol_stringize, "sctp", -1, 0},
        {ZEXconfig_tunnels_openvpn_tunnel_parse, ZEXconfig_tunnels_openvpn_tunnel_stringize, "ethernet", 0, 2},
        {ZEXconfig_tunnels_openvpn_encryption_algorithm_parse, ZEXconfig_tunnels_openvpn_encryption_algorithm_stringize, "3des", 0, 8},
        {ZEXconfig_tunnels_openvpn_encryption_algorithm_parse, ZEXconfig_tunnels_openvpn_encryption_algorithm_stringize, "seed", 0, 12},
        {ZEXconfig_tunnels_openvpn_encryption_algorithm_parse, ZEXconfig_tunnels_openvpn_encryption_algorithm_stringize, "rc4", -1, 0},
        {ZEXconfig_tunnels_openvpn_authentication_algorithm_parse, ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize, "sha1", 0, 22},
        {ZEXconfig_tunnels_openvpn_authentication_algorithm_parse, ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize, "sha", 0, 3},
        {ZEXconfig_tunnels_openvpn_authentication_algorithm_parse, ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize, "whirlpool", 0, 27},
        // An unknown digest stores 9, not 0.
        {ZEXconfig_tunnels_openvpn_authentication_algorithm_parse, ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize, "sha3", -1, 9},
    };
    // Parse and print are checked as a pair: a text that parses must print as itself. So "sha" (3)
    // and "sha1" (22) are two separate entries, and neither may be folded into the other.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 77, so the comparison below proves that the parser writes the output on
        // failure as well as on success.
        uint32_t v = 77;
        EXPECT_EQ(c.parse(c.text, &v), c.rc);
        EXPECT_EQ(v, c.value);
        if (c.rc == 0) {
            EXPECT_STREQ(c.stringize(v), c.text);
        }
    }
    EXPECT_STREQ(ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize(1), "none");
    EXPECT_STREQ(ZEXconfig_tunnels_openvpn_encryption_algorithm_stringize(0), "none");
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_protocol_parse("tcp", nullptr), -1);
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_protocol_parse(nullptr, &v), -1);
    // The parsers take no error record, so their complaint about an unknown text goes to the log,
    // which the fixture captures.
    EXPECT_NE(captured().find("unknown type: 'sha3'"), std::string::npos);
    EXPECT_NE(captured().find("unknown mode: 'rc4'"), std::string::npos);
}

TEST_F(OpenvpnsTest, RemoteListCapacityNamesAndReset) {
    ASSERT_GE(add(5), 0);
    // The first two entries share an address and differ in the port. Both are accepted, because a
    // remote is identified by address and port together.
    const std::vector<std::string> remotes = {"192.0.2.1:1194",   "192.0.2.1:443",    "198.51.100.7:1194",
                                              "198.51.100.8:1194", "198.51.100.9:1194", "203.0.113.1:1194",
                                              "203.0.113.2:1194",  "203.0.113.3:1194"};
    for (size_t i = 0; i < remotes.size(); ++i) EXPECT_EQ(add_remote(5, remotes[i].c_str()), static_cast<int>(i)) << text();
    EXPECT_EQ(add_remote(5, "203.0.113.4:1194"), -1);
    EXPECT_EQ(text(), "Maximum number of remote addresses in tunnel OpenVPN: 8, delete some first");
    auto &l = ov(5).remotes;
    // Alloc also fails on the full list, so a caller that asks for a slot before creating gets the
    // same answer as create.
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_remotes_alloc(&l, "x", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_remotes_search(&l, "198.51.100.7:1194", candidate(), &err_), 2);
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_remotes_search(&l, "198.51.100.7:1195", candidate(), &err_), -1);
    // A key that cannot be parsed gives the same -1 as one that is well formed but not in the
    // list.
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_remotes_search(&l, "not an address", candidate(), &err_), -1);
    EXPECT_STREQ(ZEXconfig_tunnels_openvpn_remote_name_get(&l.element[1]), "192.0.2.1:443");

    // The names are the addresses (a shared one twice), or the ports at one.
    struct Case {
        const char *selector, *names;
    } cases[] = {{nullptr, "192.0.2.1 192.0.2.1 198.51.100.7 "}, {"192.0.2.1", "1194 443 "}, {"192.0.2.9", ""}};
    // Five of the eight remotes are removed, so the expected name lists cover only slots 0 to 2.
    for (int i = 3; i < 8; ++i) ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&l.element[i], candidate(), &err_, 0), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selector ? c.selector : "(none)");
        char *buf = nullptr;
        uint32_t size = 0, curr = 0;
        ASSERT_EQ(ZEXconfig_tunnels_openvpn_remotes_names_get(candidate(), &l, c.selector, &buf, &size, &curr), 0);
        // A query with no match may leave the buffer null, so it is tested before a string is
        // built from it.
        EXPECT_EQ(buf ? std::string(buf, curr) : std::string(), c.names);
        free(buf);
    }
    // A freed slot is the lowest free one.
    ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&l.element[1], candidate(), &err_, 0), 0);
    // Slots 0 and 2 are still taken, and the new remote goes into the gap at 1 and not behind the
    // last one.
    EXPECT_EQ(add_remote(5, "192.0.2.200:1194"), 1);

    // An enabled tunnel keeps its last remote; a disabled one may lose all.
    ov(5).enable = 1;
    // Three remotes are left in slots 0, 1 and 2. Removing 0 and 2 is allowed on the enabled
    // tunnel, which leaves slot 1 as the one that may not go.
    ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&l.element[0], candidate(), &err_, 0), 0);
    ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&l.element[2], candidate(), &err_, 0), 0);
    // Resetting the whole list must obey the same rule as resetting one remote, or it would be a
    // way to leave an enabled tunnel with nowhere to connect. The refusal leaves the remaining
    // remote active.
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_remotes_default(&l, candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "check 'openvpn 5': trying to unset last remote address when tunnel enabled");
    EXPECT_TRUE(l.element[1].hdr.obj_flags & ZEXobject_flag_active);
    ov(5).enable = 0;
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_remotes_default(&l, candidate(), &err_, 0), 0);
    for (const auto &r : l.element) EXPECT_FALSE(r.hdr.obj_flags & ZEXobject_flag_active);
}

// A remote's reset leaves its slot tied to the tunnel: the rules of a remote
// created there later still find the tunnel.
TEST_F(OpenvpnsTest, ResetRemoteSlotsStayTiedToTheirTunnel) {
    ASSERT_GE(add(1), 0);
    ASSERT_GE(add(2), 0);
    ASSERT_EQ(add_remote(1, "192.0.2.1:1194"), 0);
    ASSERT_EQ(add_remote(2, "192.0.2.9:1194"), 0);
    ov(1).enable = ov(2).enable = 1;
    // The second remote is needed before slot 0 can be reset, because the enabled tunnel 2 may not
    // lose its only one.
    ASSERT_EQ(add_remote(2, "192.0.2.10:1194"), 1);
    ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&ov(2).remotes.element[0], candidate(), &err_, 0), 0) << text();
    // The tie is a slot index, so 1 stands for tunnel 2. If the reset had put 0xFFFFFFFF back, the
    // uniqueness rule below would have no tunnel whose state and VRF it could compare.
    EXPECT_EQ(ov(2).remotes.element[0].tunnel_idx, 1u);
    // Slot 0 is taken again, and tunnel 1's remote is still refused there.
    EXPECT_EQ(add_remote(2, "192.0.2.1:1194"), -1);
    EXPECT_EQ(text(), "check OpenVPN 2: this remote address, port and vrf is used by OpenVPN tunnel '1'");
    ASSERT_EQ(add_remote(2, "192.0.2.11:1194"), 0);
    // Its reset still knows the tunnel is enabled: it is not the last one,
    // but once it is, it stays.
    ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&ov(2).remotes.element[1], candidate(), &err_, 0), 0) << text();
    // Slot 0 now holds the only remote left. It was created after a reset of that slot, and the
    // refusal shows that the reset still reached the tunnel's enable flag through the kept index.
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&ov(2).remotes.element[0], candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "check 'openvpn 2': trying to unset last remote address when tunnel enabled");
}

TEST_F(OpenvpnsTest, RemoteIsUniqueAmongEnabledTunnelsOfAVrf) {
    add_vrf(0, "red");
    ASSERT_GE(add(1), 0);
    ASSERT_GE(add(2), 0);
    ASSERT_GE(add_remote(1, "192.0.2.1:1194"), 0);
    // A clash needs four things at once: both tunnels enabled, the same VRF, the same address and
    // the same port. The first row has them all, and each other row changes just one of them and
    // is accepted.
    struct Case {
        bool one, two;
        const char *vrf2;
        const char *remote;
        bool refused;
    } cases[] = {
        {true, true, "", "192.0.2.1:1194", true},   {true, false, "", "192.0.2.1:1194", false},
        {false, true, "", "192.0.2.1:1194", false}, {true, true, "red", "192.0.2.1:1194", false},
        {true, true, "", "192.0.2.1:1195", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.vrf2) + " " + c.remote);
        ov(1).enable = c.one;
        ov(2).enable = c.two;
        set(ov(2).vrf_instance, c.vrf2);
        const int i = add_remote(2, c.remote);
        if (c.refused) {
            EXPECT_EQ(i, -1);
            EXPECT_EQ(text(), "check OpenVPN 2: this remote address, port and vrf is used by OpenVPN tunnel '1'");
            // A refused create leaves no remote behind, so there is nothing to remove before the
            // next row.
            continue;
        }
        ASSERT_GE(i, 0) << text();
        // The tunnel is disabled first because this is its only remote, and an enabled tunnel
        // would refuse to give it up.
        ov(2).enable = 0;
        ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_default(&ov(2).remotes.element[i], candidate(), &err_, 0), 0);
    }
}

TEST_F(OpenvpnsTest, EnableNeedsRemoteProtocolAndTunnelType) {
    ASSERT_GE(add(4), 0);
    // The rules are met one by one, and each call shows the first one still broken: remote,
    // protocol, tunnel type, bridge, then credentials. Changing their order in the code changes
    // which message a user sees.
    EXPECT_EQ(enable(4), -1);
    EXPECT_EQ(text(), "check OpenVPN '4': Before you enable tunnel you must set at least one remote address");
    // An active remote without a valid address-port counts as none, before
    // the protocol is looked at.
    ov(4).remotes.element[0].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(enable(4), -1);
    EXPECT_EQ(text(), "check OpenVPN '4': Before you enable tunnel you must set at least one remote address");
    // Setting the name gives the already active slot a valid address and port, so the same call
    // now gets as far as the protocol.
    ASSERT_EQ(ZEXconfig_tunnels_openvpn_remote_name_set(&ov(4).remotes.element[0], "192.0.2.4:1194"), 0);
    EXPECT_EQ(enable(4), -1);
    EXPECT_EQ(text(), "check OpenVPN '4': configure protocol type first");
    ov(4).protocol = 1;
    EXPECT_EQ(enable(4), -1);
    EXPECT_EQ(text(), "check OpenVPN '4': configure tunnel type first");
    ov(4).tunnel = 1;
    // A bridge carries Ethernet frames, so a tunnel of type 1, "ip", cannot be a member of one.
    // Bridge 4 does not exist here, yet with type 2 the check goes on to the credentials without
    // complaining about it.
    ov(4).bridge_group = 4;
    EXPECT_EQ(enable(4), -1);
    EXPECT_EQ(text(), "check OpenVPN '4': tunnel must be set to 'ethernet'");
    ov(4).tunnel = 2;
    EXPECT_EQ(enable(4), -1);
    EXPECT_EQ(text(), "check OpenVPN '4': configure crypto pfx or ca, cert and pkey or ca, username and password first");
    // A reset of "enable" is accepted at once.
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_enable(candidate(), &ov(4), nullptr, 0, &err_), 0);
}

TEST_F(OpenvpnsTest, CredentialSets) {
    ready(6, "192.0.2.6:1194");
    file(kCertDir, "client.crt", pem("CERTIFICATE"));
    // The PEM markers are right but the body is not base64, so looking at the markers alone would
    // not catch it.
    file(kCertDir, "broken.crt", "-----BEGIN CERTIFICATE-----\n!!!!\n-----END CERTIFICATE-----\n");
    file(kKeyDir, "client.key", pem("PRIVATE KEY"));
    // A well-formed PEM of the wrong kind: a certificate where a private key belongs.
    file(kKeyDir, "broken.key", pem("CERTIFICATE"));
    file(kPfxDir, "bundle.p12", bundle());
    // PEM text stands where the binary PKCS#12 form is expected, so the file exists but cannot be
    // read as a bundle.
    file(kPfxDir, "text.p12", pem("CERTIFICATE"));
    // Three sets are complete: a bundle alone, a CA with certificate and key, or a CA with user
    // name and password. A half-given pair is refused even next to a complete set, as in the last
    // row, where a user name without a password spoils a valid certificate and key.
    struct Case {
        const char *pfx, *ca, *cert, *key, *user;
        bool password;
        const char *msg;  // null: accepted
    } cases[] = {
        {"", "ca.crt", "", "", "alice", true, nullptr},
        {"", "ca.crt", "client.crt", "client.key", "", false, nullptr},
        {"", "ca.crt", "client.crt", "client.key", "alice", true, nullptr},
        {"bundle.p12", "", "", "", "alice", false, nullptr},  // user and password are free
        {"bundle.p12", "ca.crt", "", "", "", false, "check OpenVPN '6': pfx is configured, ca, cert and pkey must be empty or remove pfx"},
        {"text.p12", "", "", "", "", false, "check OpenVPN '6': pfx text.p12 is invalid"},
        {"", "ca.crt", "", "", "", false, "check OpenVPN '6': configure client certificate or username and password first"},
        {"", "ca.crt", "", "", "alice", false, "check OpenVPN '6': configure client password first"},
        {"", "ca.crt", "", "", "", true, "check OpenVPN '6': configure client username first"},
        {"", "", "", "", "", true, "check OpenVPN '6': configure crypto ca first"},
        {"", "", "client.crt", "", "", false, "check OpenVPN '6': configure crypto ca first"},
        {"", "broken.crt", "", "", "alice", true, "check OpenVPN '6': certificate broken.crt is invalid"},
        {"", "ca.crt", "", "client.key", "", false, "check OpenVPN '6': configure crypto client crt first"},
        {"", "ca.crt", "client.crt", "", "", false, "check OpenVPN '6': configure crypto private key first"},
        {"", "ca.crt", "client.crt", "broken.key", "", false, "check OpenVPN '6': private-key broken.key is invalid"},
        {"", "ca.crt", "client.crt", "client.key", "alice", false, "check OpenVPN '6': configure client password first"},
    };
    ZEXconfig_password_t pw;
    ZEXconfig_init_password(&pw);
    ASSERT_EQ(ZEXconfig_password_parse("S3cret-pass", 0, &pw), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pfx) + "/" + c.ca + "/" + c.cert + "/" + c.key + "/" + c.user);
        // Each row writes all five names and the password, so nothing from an earlier row can
        // complete a later one.
        T &t = ov(6);
        set(t.crypto_pfx, c.pfx);
        set(t.crypto_ca, c.ca);
        set(t.crypto_cert, c.cert);
        set(t.crypto_private_key, c.key);
        set(t.username, c.user);
        if (c.password)
            memcpy(&t.password, &pw, sizeof pw);
        else
            ZEXconfig_init_password(&t.password);
        // enable() empties the error record first, so an accepted row must also leave the text
        // empty.
        EXPECT_EQ(enable(6), c.msg ? -1 : 0) << text();
        EXPECT_EQ(text(), c.msg ? c.msg : "");
    }
}

TEST_F(OpenvpnsTest, TlsKeyAndCipherRules) {
    ready(7, "192.0.2.7:1194");
    EXPECT_EQ(enable(7), 0) << text();
    // The missing cipher is only a warning: the tunnel is accepted, and the text goes to the log
    // instead of the error record.
    EXPECT_NE(captured().find("WARNING!!! check OpenVPN '7': encryption algorithm is 'none'"), std::string::npos);
    // The digest is still the default 1, "none". That was accepted a moment ago and is refused as
    // soon as TLS is switched on.
    ov(7).tls_enable = 1;
    EXPECT_EQ(enable(7), -1);
    EXPECT_EQ(text(), "check OpenVPN '7': configure authentication algorithm first. Specified 'none' is not valid for TLS "
                      "enable");
    ov(7).authentication_algorithm = 23;  // sha-256
    ov(7).encryption_algorithm = 8;       // 3des
    ov(7).compression = 1;
    // The log is emptied so that the three warnings looked for below must come from this one call.
    ZEXlog_capture_clear();
    EXPECT_EQ(enable(7), 0) << text();
    const std::string log = captured();
    EXPECT_NE(log.find("WARNING!!! check OpenVPN '7': TLS is enabled. Configure crypto ta"), std::string::npos) << log;
    EXPECT_NE(log.find("block size less than 128 is used. This allows attacks like SWEET32"), std::string::npos) << log;
    EXPECT_NE(log.find("compression has been used in the past to break encryption"), std::string::npos) << log;
    set(ov(7).crypto_ta, "ta.key");
    // The key body is 511 hex digits, one short of the 512 that make up the 256 bytes of an
    // OpenVPN static key. The markers are right, so the refusal is about the length alone.
    file(kTaDir, "ta.key", "-----BEGIN OpenVPN Static key V1-----\n" + std::string(511, 'a') +
                               "\n-----END OpenVPN Static key V1-----\n");
    EXPECT_EQ(enable(7), -1);
    EXPECT_EQ(text(), "check OpenVPN '7': ta ta.key is invalid");
    file(kTaDir, "ta.key", "-----BEGIN OpenVPN Static key V1-----\n" + std::string(512, 'a') +
                               "\n-----END OpenVPN Static key V1-----\n");
    ZEXlog_capture_clear();
    EXPECT_EQ(enable(7), 0) << text();
    // With a valid key file configured, the warning that asked for one no longer appears.
    EXPECT_EQ(captured().find("Configure crypto ta"), std::string::npos);
}

TEST_F(OpenvpnsTest, EnabledTunnelsOfAVrfUseDifferentRemotes) {
    add_vrf(0, "red");
    ready(1, "192.0.2.1:1194");
    ready(2, "192.0.2.1:1194");
    // Both tunnels got the same remote while disabled, which is allowed. The clash is found when
    // the second one is enabled, so the enable check must compare all its remotes with those of
    // the other enabled tunnels.
    ov(1).enable = 1;
    EXPECT_EQ(enable(2), -1);
    EXPECT_EQ(text(), "check OpenVPN 2: remote address '192.0.2.1' and port '1194' are used by OpenVPN tunnel '1'");
    ov(1).enable = 0;
    // Tunnel 2 stays enabled from here on, because enable() leaves the flag set. The checks below
    // depend on that.
    EXPECT_EQ(enable(2), 0) << text();
    ov(1).enable = 1;
    set(ov(1).vrf_instance, "red");
    // Tunnel 1 is enabled again but now sits in "red", so the same address and port no longer
    // clash with tunnel 2 in the global VRF.
    EXPECT_EQ(enable(2), 0) << text();
    // Moving enabled tunnel 2 into red, where tunnel 1 is.
    char red[32] = "red";
    ZEXobject_error_description_clear(&err_);
    // The new VRF comes in as the value and the tunnel's own field is not changed. The rule must
    // therefore compare against the value, or it would look for clashes in the VRF being left.
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_vrf_instance(candidate(), &ov(2), red, sizeof red, &err_), -1);
    EXPECT_EQ(text(), "check OpenVPN 2: remote address '192.0.2.1', port '1194' and vrf 'red' are used by OpenVPN tunnel '1'");
    // Tunnel 1 moving back to the global VRF meets tunnel 2 there.
    ZEXobject_error_description_clear(&err_);
    // Null stands for the global VRF. Tunnel 2 is still there, since the call before only checked
    // a move and did not make it.
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_vrf_instance(candidate(), &ov(1), nullptr, 0, &err_), -1);
    EXPECT_EQ(text(), "check OpenVPN 1: remote address '192.0.2.1' and port '1194' are used by OpenVPN tunnel '2'");
}

TEST_F(OpenvpnsTest, ValueChecks) {
    ASSERT_GE(add(1), 0);
    // The checks take an untyped pointer and a size, as the loader hands them over. This wrapper
    // passes a 32-bit value in that form and empties the record first.
    auto u32 = [&](ZEXobject_check_fn fn, uint32_t v) {
        ZEXobject_error_description_clear(&err_);
        return fn(candidate(), &ov(1), &v, sizeof v, &err_);
    };
    // The MTU has two limits: 552 to 10000 in general, and 1500 while jumbo frames are off. So
    // 10001 fails on the range, while 1501 is inside it and fails on the second limit. No bridge
    // exists yet, so 3 and 501 get the same answer.
    struct Case {
        ZEXobject_check_fn fn;
        uint32_t value;
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_tunnels_openvpn_mtu, 10001, "check openvpn 1 'mtu': value 10001 is invalid. The correct value in range 552-10000"},
        {ZEXconfig_check_tunnels_openvpn_mtu, 1501, "check openvpn 1 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {ZEXconfig_check_tunnels_openvpn_mtu, 552, nullptr},
        {ZEXconfig_check_tunnels_openvpn_load_average, 301, "check 'load-average': value is invalid. The correct value in range 5-300"},
        {ZEXconfig_check_tunnels_openvpn_load_average, 300, nullptr},
        {ZEXconfig_check_tunnels_openvpn_bridge_group, 501, "check OpenVPN '1': bridge 501 does not exist"},
        {ZEXconfig_check_tunnels_openvpn_bridge_group, 3, "check OpenVPN '1': bridge 3 does not exist"},
        {ZEXconfig_check_tunnels_openvpn_tunnel, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(u32(c.fn, c.value), c.msg ? -1 : 0) << text();
        EXPECT_EQ(text(), c.msg ? c.msg : "");
    }
    // The range message goes at the end of what the record already holds.
    ZEXobject_error_description_clear(&err_);
    // An error record can already hold text from a caller. The check has to append to it, as
    // overwriting would lose the part that says where the error arose.
    ZEXobject_error_description_write(&err_, ZEXobject_error_appended, "before: ");
    const uint32_t big = 10001;
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_mtu(candidate(), &ov(1), &big, 4, &err_), -1);
    EXPECT_EQ(text(), "before: check openvpn 1 'mtu': value 10001 is invalid. The correct value in range 552-10000");

    // Bridge 3 now exists but is in bypass mode, so the same value as before gets a different
    // refusal. Bridge 4 is an ordinary one and is accepted.
    ASSERT_EQ(load(R"({"bridges":{"bridge 3":{"bypass-mode":true},"bridge 4":{}}})"), 0) << captured();
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_openvpn_bridge_group, 3), -1);
    EXPECT_EQ(text(), "check OpenVPN '1': it is not allowed to add this tunnel to a bridge in bypass mode");
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_openvpn_bridge_group, 4), 0) << text();
    ov(1).bridge_group = 4;
    // Once the tunnel is in a bridge it may stay "ethernet" (2) but not become "ip" (1). This is
    // the counterpart of the enable rule, which refuses a bridged tunnel that is not Ethernet.
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_openvpn_tunnel, 1), -1);
    EXPECT_EQ(text(), "check OpenVPN '1': you must set to default 'bridge_group' before set tunnel to 'ip'");
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_openvpn_tunnel, 2), 0);

    char empty[13] = {};
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_security_zone(candidate(), &ov(1), empty, sizeof empty, &err_), -1);
    // A zone that is not given and a zone that is not found get separate messages, and only the
    // second one quotes a name.
    EXPECT_EQ(text(), "check OpenVPN 1 'security-zone': security zone is not specified");
    char missing[13] = "dmz";
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_security_zone(candidate(), &ov(1), missing, sizeof missing, &err_), -1);
    EXPECT_EQ(text(), "check OpenVPN 1 'security-zone': specified security zone 'dmz' does not exist");
}

TEST_F(OpenvpnsTest, CryptoFilesMustExistInTheStore) {
    ASSERT_GE(add(2), 0);
    file(kCertDir, "ca.crt", pem("CERTIFICATE"));
    // One file exists, in the certificate folder. CA and client certificate share that folder, so
    // both find it, while the private key check looks elsewhere. The last name would lead back to
    // the same existing file and is refused all the same, so the name itself is judged and not
    // just the file's presence.
    struct Case {
        ZEXobject_check_fn fn;
        const char *name;
        bool exists;
    } cases[] = {
        {ZEXconfig_check_tunnels_openvpn_crypto_ca, "ca.crt", true},
        {ZEXconfig_check_tunnels_openvpn_crypto_cert, "ca.crt", true},
        {ZEXconfig_check_tunnels_openvpn_crypto_private_key, "ca.crt", false},  // another kind's folder
        {ZEXconfig_check_tunnels_openvpn_crypto_ta, "ta.key", false},
        {ZEXconfig_check_tunnels_openvpn_crypto_crl, "ca.crl", false},
        {ZEXconfig_check_tunnels_openvpn_crypto_pfx, "b.p12", false},
        {ZEXconfig_check_tunnels_openvpn_crypto_ca, "../cert/ca.crt", false},  // a name leaving its folder
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZEXobject_error_description_clear(&err_);
        // The value is passed as a full 32-byte field padded with zeros, with the size of the
        // field and not the length of the text.
        char value[32] = {};
        snprintf(value, sizeof value, "%s", c.name);
        EXPECT_EQ(c.fn(candidate(), &ov(2), value, sizeof value, &err_), c.exists ? 0 : -1);
        // Result and text must agree: a refusal without a message, or a message on an accepted
        // name, fails here.
        EXPECT_EQ(text().empty(), c.exists) << text();
        // Resetting a file name is accepted in every row, whether or not the file exists.
        EXPECT_EQ(c.fn(candidate(), &ov(2), nullptr, 0, &err_), 0);
    }
}

TEST_F(OpenvpnsTest, RefusedPasswordNamesTheUser) {
    ASSERT_GE(add(3), 0);
    set(ov(3).username, "bob");
    // The minimum is part of the candidate's own security settings, so the check has to read it
    // from the root it is given.
    candidate()->security.passwords.min_length = 12;
    ZEXconfig_password_t pw;
    ZEXconfig_init_password(&pw);
    // Parsing accepts the short password, and only the check applies the length rule: 5 characters
    // against a minimum of 12, then 16 further down.
    ASSERT_EQ(ZEXconfig_password_parse("Sh0rt", 0, &pw), 0);
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_password(candidate(), &ov(3), &pw, sizeof pw, &err_), -1);
    EXPECT_EQ(text(), "password is too short: at least 12 characters (user bob)");
    // The message may name the user but must not repeat the password, because error texts are
    // shown and logged.
    EXPECT_EQ(text().find("Sh0rt"), std::string::npos);
    ZEXobject_error_description_clear(&err_);
    ASSERT_EQ(ZEXconfig_password_parse("L0ng-enough-pass", 0, &pw), 0);
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_password(candidate(), &ov(3), &pw, sizeof pw, &err_), 0) << text();
}

TEST_F(OpenvpnsTest, VrfChangeGuardAndReset) {
    ASSERT_GE(add(4), 0);
    add_vrf(0, "blue");
    set(ov(4).security_zone, "wan");
    char blue[32] = "blue", green[32] = "green";
    // The VRF exists, but the tunnel is tied to a zone, and that blocks the move. The message
    // lists what holds the interface, one tab-indented entry per line.
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_vrf_instance(candidate(), &ov(4), blue, sizeof blue, &err_), -1);
    EXPECT_EQ(text(), "check tunnel openvpn 4: can not change VRF instance on interface because:\n"
                      "\tused in the security zone 'wan'\n");
    ZEXobject_error_description_clear(&err_);
    // The zone is still set, yet the answer is about the missing VRF, so the existence of the
    // target is looked at before the ties of the interface.
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_vrf_instance(candidate(), &ov(4), green, sizeof green, &err_), -1);
    EXPECT_EQ(text(), "check tunnel openvpn 4: VRF 'green' not exist");
    set(ov(4).security_zone, "");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn_vrf_instance(candidate(), &ov(4), blue, sizeof blue, &err_), 0) << text();

    // A static route refuses the reset, appended after what is there.
    zex::test::set_route_via("openvpn 4");
    ZEXobject_error_description_clear(&err_);
    ZEXobject_error_description_write(&err_, ZEXobject_error_appended, "x: ");
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_default(&ov(4), candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "x: tunnel openvpn 4 used in static route(s)");
    // The refusal must come before anything is cleared. A reset that stopped halfway would leave
    // the route pointing at a tunnel with part of its settings gone.
    EXPECT_TRUE(ov(4).hdr.obj_flags & ZEXobject_flag_active);
    zex::test::set_route_via("");
    ZEXobject_error_description_clear(&err_);
    // Nothing but the route was in the way: with it gone, the same reset succeeds.
    EXPECT_EQ(ZEXconfig_tunnels_openvpn_default(&ov(4), candidate(), &err_, 0), 0) << text();
}

TEST_F(OpenvpnsTest, WholeTunnelCheckAndHoldtime) {
    ready(8, "192.0.2.8:1194");
    // The last argument before the record is a slot index, and 10 is one past the last slot. The
    // complaint goes to the log.
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn(cfgs(), 10, &err_), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: openvpn_idx"), std::string::npos);
    // Index 7 is tunnel 8. A disabled tunnel passes without its rules being applied, so unfinished
    // settings can be kept as long as it is off.
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn(cfgs(), 7, &err_), 0);  // disabled
    ov(8).enable = 1;
    // The holdtime must be at least twice the keepalive, with equality allowed: 10 needs 20, so 19
    // fails, and 60 needs 120, so 119 fails. Zero for both passes, as 0 is twice 0.
    struct Case {
        uint32_t keepalive, holdtime;
        bool ok;
    } cases[] = {{10, 20, true}, {10, 19, false}, {10, 120, true}, {60, 119, false}, {0, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.keepalive) + "/" + std::to_string(c.holdtime));
        ov(8).keepalive = c.keepalive;
        ov(8).holdtime = c.holdtime;
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_tunnels_openvpn(cfgs(), 7, &err_), c.ok ? 0 : -1) << text();
        EXPECT_EQ(text(), c.ok ? "" : "error - check tunnel 'openvpn 8': the holdtime must be at least twice than the keepalive");
    }
    // The enable rules run first.
    ov(8).protocol = 0;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_openvpn(cfgs(), 7, &err_), -1);
    EXPECT_EQ(text(), "check OpenVPN '8': configure protocol type first");
}

TEST_F(OpenvpnsTest, LoadSaveKeepsRemotesAndNoClearPassword) {
    const std::string in =
        R"({"tunnels":{"openvpns":{"openvpn 2":{"enable":true,"protocol":"tcp","tunnel":"ip","username":"carol",)"
        R"("authentication-algorithm":"sha-256","remotes":{"192.0.2.1:1194":{},"198.51.100.2:443":{}}}}}})";
    ASSERT_EQ(load(in), 0) << captured();
    T &t = ov(2);
    EXPECT_EQ(t.protocol, 1u);
    EXPECT_EQ(t.authentication_algorithm, 23u);
    EXPECT_TRUE(t.remotes.element[1].hdr.obj_flags & ZEXobject_flag_active);
    // The load performs the private operation itself: the second remote is tied to slot 1, which
    // is tunnel 2.
    EXPECT_EQ(t.remotes.element[1].tunnel_idx, 1u);
    ASSERT_EQ(ZEXconfig_password_parse("Cl3ar-secret", 0, &t.password), 0);
    // The string is built over the raw bytes of the whole structure with an explicit length, so
    // zero bytes do not end the search early. The clear text must not appear anywhere in the
    // stored form.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&t.password), sizeof t.password).find("Cl3ar-secret"),
              std::string::npos);
    const std::string out = save();
    EXPECT_NE(out.find(R"("remotes":{"192.0.2.1:1194":{},"198.51.100.2:443":{}})"), std::string::npos) << out;
    EXPECT_EQ(out.find("Cl3ar-secret"), std::string::npos);
    // What was saved loads back to the same tunnel and saves the same text.
    const ZEXconfig_password_t saved = t.password;
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(out), 0) << captured();
    // The stored forms are compared, which shows that the password survives saving and loading
    // without ever being written in clear.
    EXPECT_EQ(ZEXconfig_password_cmp(&ov(2).password, &saved), 0);
    EXPECT_EQ(save(), out);
    EXPECT_EQ(captured().find("Cl3ar-secret"), std::string::npos);
    // A remote of another enabled tunnel of the VRF is refused by the load.
    EXPECT_NE(load(R"({"tunnels":{"openvpns":{"openvpn 3":{"enable":true,"remotes":{"192.0.2.1:1194":{}}}}}})"), 0);
    EXPECT_NE(captured().find("this remote address, port and vrf is used by OpenVPN tunnel '2'"), std::string::npos);
}

// The validation driver reaches the OpenVPN tunnels through the tunnels
// area: an enabled tunnel loaded from text passes, and a rule it breaks
// refuses the whole configuration with its text.
TEST_F(OpenvpnsTest, ValidationDriverChecksEnabledTunnels) {
    file(kCertDir, "ca.crt", pem("CERTIFICATE"));
    ASSERT_EQ(load(R"({"tunnels":{"openvpns":{"openvpn 6":{"enable":true,"protocol":"udp","tunnel":"ip",)"
                   R"("crypto-ca":"ca.crt","username":"dave","encryption-algorithm":"aes256",)"
                   R"("remotes":{"192.0.2.66:1194":{}}}}}})"),
              0)
        << captured();
    // The password is set after the load, as the text does not carry one. It completes the CA and
    // user name, so the enable rules pass in the validation that follows.
    ASSERT_EQ(ZEXconfig_password_parse("S3cret-pass", 0, &ov(6).password), 0);
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), 0) << text();
    // The keepalive still has its default of 10, so the holdtime must be at least 20 and 19 is one
    // too low.
    ov(6).holdtime = 19;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
    // The driver checks the whole configuration, so the tunnel's message is looked for within the
    // text and not compared with all of it.
    EXPECT_NE(text().find("error - check tunnel 'openvpn 6': the holdtime must be at least twice than the keepalive"),
              std::string::npos)
        << text();
}

}  // namespace
