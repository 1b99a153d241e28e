// L2TPv3 tunnels: naming, the attribute checks, the enable check that
// validates the whole tunnel, the bridge-group rules and the whole-tunnel
// check through the tunnels area.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Drives the checks of an L2TPv3 tunnel on the candidate configuration. Setting "enable" runs a
// check over the record as it is stored, so most tests write the fields directly and then call
// set() with "enable" to get a verdict. make_valid() gives the starting point that passes; a test
// then breaks or repairs one field at a time and compares the return value and the text in err_.
class L2tpv3Test : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_l2tpv3s_t &list() { return candidate()->tunnels.l2tpv3s; }
    ZEXconfig_tunnels_l2tpv3_t &tunnel(int n) { return list().element[n - 1]; }
    int create(int n) {
        const std::string name = "l2tpv3 " + std::to_string(n);
        const int i = ZEXconfig_tunnels_l2tpv3s_create(&list(), name.c_str(), candidate(), &err_);
        // Skipped for a refused create, whose -1 is no index.
        if (i >= 0) ZEXconfig_tunnels_l2tpv3_name_set(&list().element[i], name.c_str());
        return i;
    }
    int set(ZEXconfig_tunnels_l2tpv3_t &t, const char *key, const char *text) {
        // Without this a message from an earlier call could end up in the comparison.
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), &t, key, text, &err_, nullptr);
    }
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // A tunnel that passes the enable check: addresses, session ids, protocol.
    void make_valid(int n, const char *local, uint32_t session) {
        // A failed ASSERT leaves only this helper, so the calling test goes on with an incomplete
        // tunnel.
        ASSERT_EQ(create(n), n - 1);
        auto &t = tunnel(n);
        ASSERT_EQ(network_ip_parse_address(local, &t.local_address), 0);
        ASSERT_EQ(network_ip_parse_address("203.0.113.9", &t.remote_address), 0);
        // The session id is a parameter because two enabled tunnels must not share one; the remote
        // id may be the same in all of them.
        t.local_session_id = session;
        t.remote_session_id = 1;
        // With this protocol the tunnel passes without ports, whereas UDP asks for both. The
        // enable flag stays 0, and a test that needs an enabled tunnel sets it itself.
        t.protocol = ZEXCONFIG_L2TPV3_PROTOCOL_IP;
    }
    ZEXobject_error_description err_;
};

TEST_F(L2tpv3Test, CreateNamesTheSlotAndNewTunnelValues) {
    EXPECT_EQ(create(1), 0);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // The buffer starts out null; the call allocates it and the test frees it.
    ASSERT_EQ(ZEXconfig_tunnels_l2tpv3s_names_get(candidate(), &list(), "", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "1 ");
    free(buf);
    const auto &t = tunnel(1);
    EXPECT_STREQ(ZEXconfig_tunnels_l2tpv3_name_get(&t), "l2tpv3 1");
    EXPECT_EQ(t.mtu, 1500u);
    EXPECT_EQ(t.load_average, 5u);
    // All ones means no bridge. 0 cannot serve for that, because the bridge-group check takes it
    // as a bridge number and refuses it.
    EXPECT_EQ(t.bridge_group, 0xFFFFFFFFu);
    EXPECT_EQ(t.protocol + t.local_session_id + t.remote_session_id + t.local_port + t.remote_port, 0u);
    EXPECT_EQ(ZEXconfig_tunnels_l2tpv3s_search(&list(), "l2tpv3 1", candidate(), &err_), 0);
    EXPECT_EQ(ZEXconfig_tunnels_l2tpv3s_search(&list(), "l2tpv3 2", candidate(), &err_), -1);

    EXPECT_EQ(ZEXconfig_tunnels_l2tpv3s_create(&list(), "bogus", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "wrong interface format: 'bogus'");
}

TEST_F(L2tpv3Test, EnableValidatesTheStoredTunnelWhateverTheValue) {
    ASSERT_EQ(create(1), 0);
    // Both texts get the same refusal because the check judges the stored record and not the new
    // value. A new tunnel has no local address, and that is the first thing it asks for.
    for (const char *v : {"true", "false"}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(set(tunnel(1), "enable", v), -1);
        EXPECT_STREQ(err_.text, "check l2tpv3 1 'local address': address is invalid");
    }
}

TEST_F(L2tpv3Test, AddressRules) {
    ASSERT_EQ(create(1), 0);
    auto &t = tunnel(1);
    // Stored without a check, so that the first row meets a remote address equal to its own value.
    ASSERT_EQ(network_ip_parse_address("10.0.0.1", &t.remote_address), 0);
    struct Case {
        const char *key, *text, *message;
    } cases[] = {
        {"local-address", "10.0.0.1", "check l2tpv3 1 'local address': local and remote addresses can not be the same"},
        {"local-address", "2001:db8::1", "check l2tpv3 1 'local address': address is invalid"},
        {"local-address", "240.0.0.1", "check l2tpv3 1 'local address': ipv4 class E unsupported"},
        {"remote-address", "239.1.1.1", "check l2tpv3 1 'remote address': multicast ipv4 address unsupported"},
        {"local-address", "10.0.0.2", nullptr},
        {"remote-address", "2001:db8::9", nullptr},
    };
    // The rows share one tunnel, and an accepted row stays stored for those after it, so their
    // order matters. A null message marks a value that is accepted.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        EXPECT_EQ(set(t, c.key, c.text), c.message ? -1 : 0);
        if (c.message) EXPECT_STREQ(err_.text, c.message);
    }
}

TEST_F(L2tpv3Test, NumberRanges) {
    ASSERT_EQ(create(1), 0);
    auto &t = tunnel(1);
    struct Case {
        const char *key, *text, *message;
    } cases[] = {
        {"mtu", "551", "check l2tpv3 1 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {"mtu", "10001", "check l2tpv3 1 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {"mtu", "1501", "check l2tpv3 1 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"mtu", "1500", nullptr},
        {"load-average", "4", "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "301", "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "5", nullptr},
        {"local_session_id", "0", "check l2tpv3 1 'local session-id': id is invalid"},
        {"remote_session_id", "0", "check l2tpv3 1 'remote session-id': id is invalid"},
        {"remote_session_id", "4", nullptr},
    };
    // For both numeric attributes the rows sit at the edges: 551 and 10001 just miss 552-10000, 4
    // and 301 just miss 5-300. 1501 is inside the MTU range and fails only for lack of jumbo
    // frames. A session id of 0, the value of a new tunnel, is refused.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        EXPECT_EQ(set(t, c.key, c.text), c.message ? -1 : 0);
        if (c.message) EXPECT_STREQ(err_.text, c.message);
    }
    candidate()->system.jumbo = 1;
    EXPECT_EQ(set(t, "mtu", "1501"), 0);
}

TEST_F(L2tpv3Test, LocalSessionIdIsUniqueAmongEnabledTunnels) {
    make_valid(1, "192.0.2.1", 7);
    make_valid(2, "192.0.2.2", 7);
    // Both flags are written directly, because set() would refuse to enable a tunnel whose session
    // id is taken.
    tunnel(1).enable = 1;
    tunnel(2).enable = 1;
    EXPECT_EQ(set(tunnel(2), "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 2 'local session-id': session with this id is already exist in tunnel l2tpv3 1");
    // The rule works in both directions: each tunnel is refused and names the other one.
    EXPECT_EQ(set(tunnel(1), "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 1 'local session-id': session with this id is already exist in tunnel l2tpv3 2");
    // Session id 7 is now held by one enabled tunnel only. Tunnel 2 passes, and so does tunnel 1,
    // since a disabled tunnel's id is not compared.
    tunnel(1).enable = 0;
    EXPECT_EQ(set(tunnel(2), "enable", "true"), 0) << err_.text;
    EXPECT_EQ(set(tunnel(1), "enable", "false"), 0) << err_.text;
}

TEST_F(L2tpv3Test, UdpNeedsPortsThatDoNotClash) {
    make_valid(1, "192.0.2.1", 1);
    // Same local address as tunnel 1 but another session id, so that only the ports can make the
    // two clash.
    make_valid(2, "192.0.2.1", 2);
    for (int n : {1, 2}) {
        tunnel(n).protocol = ZEXCONFIG_L2TPV3_PROTOCOL_UDP;
        tunnel(n).enable = 1;
    }
    EXPECT_EQ(set(tunnel(1), "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 1 'local port': port is invalid");
    tunnel(1).local_port = 5000;
    EXPECT_EQ(set(tunnel(1), "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 1 'remote port': port is invalid");
    // Gives both tunnels local port 5000 on the same local address. The remote ports are equal as
    // well but play no part: changing only the local port to 5001 below ends the clash.
    tunnel(1).remote_port = tunnel(2).local_port = tunnel(2).remote_port = 5000;
    EXPECT_EQ(set(tunnel(1), "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 1 'enable': local address and port already use in tunnel l2tpv3 2");
    tunnel(2).local_port = 5001;
    EXPECT_EQ(set(tunnel(1), "enable", "true"), 0) << err_.text;
    tunnel(2).local_port = 5000;
    // The local ports are equal again, but a tunnel that does not run over UDP occupies no port,
    // so tunnel 1 still passes.
    tunnel(2).protocol = ZEXCONFIG_L2TPV3_PROTOCOL_IP;
    EXPECT_EQ(set(tunnel(1), "enable", "true"), 0) << err_.text;
    // 0 is what a new tunnel holds, so a protocol must be chosen before the tunnel can be enabled.
    tunnel(1).protocol = 0;
    EXPECT_EQ(set(tunnel(1), "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 1 'protocol': unsupported protocol");
}

TEST_F(L2tpv3Test, BridgeGroupRules) {
    // Bridge 2 is plain, bridge 3 is in bypass mode and bridge 4 lies in a VRF, while the tunnel
    // has none. That gives each refusal below a bridge that fails for one reason only.
    ASSERT_EQ(load(R"({"bridges":{"bridge 2":{},"bridge 3":{"bypass-mode":true},"bridge 4":{"vrf-instance":"red"}},)"
                   R"("vrfs":{"red":{}}})"),
              0)
        << zex::test::captured();
    ASSERT_EQ(create(1), 0);
    auto &t = tunnel(1);
    struct Case {
        const char *text, *message;
    } cases[] = {
        {"9", "check 'l2tpv3 1': bridge 9 does not exist"},
        {"0", "check 'l2tpv3 1': bridge 0 does not exist"},
        {"3", "check 'l2tpv3 1': it is not allowed to add this tunnel to a bridge in bypass mode"},
        {"4", "check 'l2tpv3 1': can not add this interface to a bridge, interface and bridge includeed in different VRF"},
        {"2", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(set(t, "bridge-group", c.text), c.message ? -1 : 0) << err_.text;
        if (c.message) EXPECT_STREQ(err_.text, c.message);
    }
    // The field keeps the bridge's number as typed, not a slot index.
    EXPECT_EQ(t.bridge_group, 2u);
}

TEST_F(L2tpv3Test, AreaCheckNeedsTheLocalAddressOnAnInterface) {
    make_valid(1, "192.0.2.77", 1);
    tunnel(1).enable = 1;
    EXPECT_EQ(ZEXconfig_check_tunnels(cfgs(), &candidate()->tunnels, &err_), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 1 'local address': address is not present in any of the interfaces");
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.77/24":{}}}}}})"), 0)
        << zex::test::captured();
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels(cfgs(), &candidate()->tunnels, &err_), 0) << err_.text;
}

TEST_F(L2tpv3Test, ResetFreesTheSlot) {
    make_valid(3, "192.0.2.1", 1);
    EXPECT_EQ(ZEXconfig_tunnels_l2tpv3_default(&tunnel(3), candidate(), &err_), 0) << err_.text;
    EXPECT_FALSE(tunnel(3).hdr.obj_flags & ZEXobject_flag_active);
    // make_valid() stored 1, so the 0 shows that the reset put the default back.
    EXPECT_EQ(tunnel(3).local_session_id, 0u);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_tunnels_l2tpv3s_names_get(candidate(), &list(), "", &buf, &size, &used), 0);
    // No active tunnel is left, so the list is empty. buf may then still be null, which free()
    // accepts.
    EXPECT_EQ(used, 0u);
    free(buf);
}

TEST_F(L2tpv3Test, ProtocolTexts) {
    // Starts at a value that none of the texts stands for, so the first comparison proves that the
    // parser wrote its result.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_tunnels_l2tpv3_protocol_parse("udp", &v), 0);
    EXPECT_EQ(v, 2u);
    EXPECT_EQ(ZEXconfig_tunnels_l2tpv3_protocol_parse("ip", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(ZEXconfig_tunnels_l2tpv3_protocol_parse("gre", &v), -1);
    // A failed parse overwrites the result with 0 and does not keep the 1 from the call before, so
    // a caller cannot count on its old value. The reason goes to the log, not to an error record.
    EXPECT_EQ(v, 0u);
    EXPECT_NE(zex::test::captured().find("unknown protocol: 'gre'"), std::string::npos);
}

}  // namespace
