// OpenVPN servers: load and save with their lists, the enable rules the
// validation runs, the attribute checks and the creates of the sub-lists.
#include <filesystem>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "fixture/crypto.hpp"
#include "zex_syslog.h"
#include "zexconfig/root.h"
#include "zexconfig/vpn_remote_access.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using S = ZEXconfig_openvpn_server_t;

// Each test gets its own prefix with the crypto files a server may name, and a candidate
// configuration to load servers into. The helpers turn a check into a string, empty when it passes
// and the refusal text otherwise, so that a test can compare one value.
class OpenvpnServersTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
        for (const char *d : {"cert/", "private-key/", "dh/", "ta/", "pfx/"})
            std::filesystem::create_directories(prefix_.path(std::string("/mnt/config/etc/crypto/") + d));
        // The keys and DH parameters are static, made on first use and shared by later tests of
        // the same process, while the files are written anew under each test's prefix. The same
        // certificate is written as CA and as server certificate, and server.key comes from the
        // same set.
        static zex::test::CryptoSet keys("openvpn-server");
        file("cert/ca.crt", keys.cert_pem());
        file("cert/server.crt", keys.cert_pem());
        file("private-key/server.key", keys.key_pem());
        static const std::string dh = zex::test::dh_params_pem();
        file("dh/dh.pem", dh);
    }
    void file(const std::string &name, const std::string &content) {
        zex::test::write_file(prefix_.path("/mnt/config/etc/crypto/" + name), content);
    }
    ZEXconfig_openvpn_servers_t &list() {
        return ZEXconfig_remote_access_of(candidate()->security.remote_access)->openvpn_servers;
    }
    // The argument is the whole object with its braces. Loading again merges into what is there:
    // the sub-list test loads a second time and still has the network of the first load.
    int load(const std::string &servers) {
        const std::string json = R"({"security":{"remote-access":{"openvpn-servers":)" + servers + "}}}";
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    std::string validate() {
        ZEXobject_error_description err{};
        if (ZEXconfig_check_openvpn_servers(cfgs(), &list(), &err) == 0) return "";
        return err.text;
    }
    // The enable rules on server i as they stand.
    std::string enable(int i) {
        ZEXobject_error_description_clear(&err_);
        // The server's own enable field is passed as the value, with a size of 1, and the rules
        // run even while that field is 0. A test can therefore walk through them without switching
        // the server on.
        S &s = list().element[i];
        if (ZEXconfig_check_openvpn_server_enable(candidate(), &s, &s.enable, 1, &err_) == 0) return "";
        return err_.text;
    }
    // The attribute checks take an untyped pointer and a size, so V must have the type of the
    // attribute. That is why the callers below declare their numbers as uint32_t.
    template <typename V>
    std::string check(int (*fn)(void *, void *, const void *, uint32_t, ZEXobject_error_description *), void *o, const V &v) {
        ZEXobject_error_description_clear(&err_);
        if (fn(candidate(), o, &v, sizeof v, &err_) == 0) return "";
        return err_.text;
    }

    zex::test::TempPrefix prefix_;
    ZEXobject_error_description err_;
};

// A server that passes every rule.
constexpr const char *kGood =
    R"("ov1": {"enable": true, "port": 1195, "network": {"address": "10.8.0.0", "prefix_len": 24}, "protocol": "udp", "tunnel": "ip",)"
    R"( "crypto-dh": "dh.pem", "crypto-ca": "ca.crt", "crypto-cert": "server.crt", "crypto-private-key": "server.key",)"
    R"( "tls-enable": true, "authentication-algorithm": "sha-256", "encryption-algorithm": "aes256",)"
    R"( "addresses": {"alice": {"address": "10.8.0.6"}, "bob": {"prefix": {"address": "10.9.0.0", "prefix_len": 24}}},)"
    R"( "dns-servers": {"10.8.0.1": {}, "192.0.2.53": {}}, "wins-servers": {"10.8.0.2": {}},)"
    R"( "routes": {"10.20.0.0/16": {}}})";

TEST_F(OpenvpnServersTest, ServerWithListsLoadsValidatesAndSavesBack) {
    ASSERT_EQ(load(std::string("{") + kGood + "}"), 0) << zex::test::captured();
    EXPECT_EQ(validate(), "");
    const S &s = list().element[0];
    EXPECT_STREQ(s.name, "ov1");
    EXPECT_EQ(s.keepalive, 10u);
    EXPECT_EQ(s.bridge_group, 0xFFFFFFFFu);
    EXPECT_STREQ(s.addresses.element[0].user, "alice");
    // The lists know their owner, which the checks of their entries read.
    EXPECT_EQ(s.addresses.owner, 0u);
    EXPECT_EQ(s.dns_servers.owner, 0u);

    // The query allocates the buffer and the caller frees it. Each name is followed by a space,
    // the last one too. buf, size and len are reset before the next call, because a freed pointer
    // must not be handed back in.
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_openvpn_server_dns_servers_names_get(candidate(), &list().element[0].dns_servers, "", &buf, &size, &len),
              0);
    EXPECT_EQ(std::string(buf, len), "10.8.0.1 192.0.2.53 ");
    free(buf);
    buf = nullptr, size = 0, len = 0;
    // The last argument keeps just the servers with that user: bob has an address entry in ov1,
    // while carol has none, so the length stays 0.
    ASSERT_EQ(ZEXconfig_openvpn_servers_names_get(candidate(), &list(), "", &buf, &size, &len, "bob"), 0);
    EXPECT_EQ(std::string(buf, len), "ov1 ");
    free(buf);
    buf = nullptr, size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_openvpn_servers_names_get(candidate(), &list(), "", &buf, &size, &len, "carol"), 0);
    EXPECT_EQ(len, 0u);
    free(buf);

    // The round trip: save, clear the root, load the saved text, save again. Equal texts mean that
    // loading what was saved loses and alters nothing that a save shows, the order of members
    // included.
    JsonPtr saved(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate()->security.remote_access, cfgs(), nullptr, saved.get(), 0), 0);
    char *text = cJSON_PrintUnformatted(saved.get());
    const std::string first = text;
    free(text);
    EXPECT_NE(first.find(R"("encryption-algorithm":"aes256")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("routes":{"10.20.0.0/16":{}})"), std::string::npos) << first;
    zex::test::reset_root(candidate());
    JsonPtr j(cJSON_Parse((R"({"security":{"remote-access":)" + first + "}}").c_str()), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << zex::test::captured();
    JsonPtr again(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate()->security.remote_access, cfgs(), nullptr, again.get(), 0), 0);
    text = cJSON_PrintUnformatted(again.get());
    EXPECT_EQ(first, text);
    free(text);
}

TEST_F(OpenvpnServersTest, EnableRulesComeInTheirOrder) {
    // The test mends one thing at a time, so a new message shows that the earlier rules pass and
    // which one comes next.
    ASSERT_EQ(load(R"({"a": {}, "b": {}})"), 0) << zex::test::captured();
    S &s = list().element[0];
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure network first");
    network_ip_parse_prefix("10.8.0.0/24", &s.network);
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure protocol type first");
    s.protocol = 2;
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure tunnel type first");
    // An ethernet tunnel needs an address range, an ip tunnel does not, so going back to ip gets
    // past this rule without setting one.
    s.tunnel = ZEXCONFIG_OPENVPN_TUNNEL_ETHERNET;
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure address range first");
    s.tunnel = ZEXCONFIG_OPENVPN_TUNNEL_IP;
    // Both servers left on the initial port.
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure port first");
    s.port = 1200;
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure crypto dh first");
    snprintf(s.crypto_dh, sizeof s.crypto_dh, "missing.pem");
    EXPECT_EQ(enable(0), "check OpenVPN 'a': dh missing.pem is invalid");
    snprintf(s.crypto_dh, sizeof s.crypto_dh, "dh.pem");
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure crypto pfx or ca, cert and pkey first");
    snprintf(s.crypto_cert, sizeof s.crypto_cert, "server.crt");
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure crypto ca first");
    // A pfx excludes the single files, and server.crt is still set. b.p12 was never written, yet
    // the message is about the conflict, so that rule comes before a look at the file.
    snprintf(s.crypto_pfx, sizeof s.crypto_pfx, "b.p12");
    EXPECT_EQ(enable(0), "check OpenVPN 'a': pfx is configured, ca, cert, and pkey must be empty or remove pfx");
    s.crypto_pfx[0] = 0;
    s.crypto_cert[0] = 0;
    snprintf(s.crypto_ca, sizeof s.crypto_ca, "ca.crt");
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure crypto cert first");
    snprintf(s.crypto_cert, sizeof s.crypto_cert, "server.crt");
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure crypto private-key first");
    snprintf(s.crypto_private_key, sizeof s.crypto_private_key, "server.key");
    snprintf(s.login_list, sizeof s.login_list, "vpn-users");
    EXPECT_EQ(enable(0), "check OpenVPN 'a': login authentication list 'vpn-users' does not exist");
    s.login_list[0] = 0;
    // TLS needs a digest, and a server loaded without one has 'none'. The value 0 below is a real
    // digest and passes.
    s.tls_enable = 1;
    EXPECT_EQ(enable(0), "check OpenVPN 'a': configure authentication algorithm first. Specified 'none' is not valid for TLS enable");
    s.authentication_algorithm = 0;  // md5
    EXPECT_EQ(enable(0), "");
    // The holdtime must be at least twice the keepalive.
    s.holdtime = 20;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_openvpn_server(cfgs(), &s, &err_), 0);
    // keepalive is at its initial 10, so 20 is the lowest holdtime that passes and 19 falls one
    // short. The refusal is read through validate(), which checks the list rather than the single
    // server.
    s.holdtime = 19;
    s.enable = 1;
    s.hdr.obj_flags |= 1;
    EXPECT_EQ(validate(), "error - check openvpn server 'a': the holdtime must be at least twice than the keepalive");
}

TEST_F(OpenvpnServersTest, CipherWarningsRefuseNothing) {
    ASSERT_EQ(load(std::string("{") + kGood + "}"), 0) << zex::test::captured();
    SYSLOG_flag_set(SYSLOG_MODULE_SYS, 0, 1);
    list().element[0].encryption_algorithm = 8;  // 3des
    // Cleared so that the warning found below comes from the validation and not from the load.
    ZEXlog_capture_clear();
    EXPECT_EQ(validate(), "");
    EXPECT_NE(zex::test::captured().find("This allows attacks like SWEET32"), std::string::npos) << zex::test::captured();
}

TEST_F(OpenvpnServersTest, NetworkCheck) {
    ASSERT_EQ(load(R"({"a": {"network": {"address": "10.8.0.0", "prefix_len": 24}}, "b": {}})"), 0) << zex::test::captured();
    struct Case {
        const char *prefix, *want;
    } cases[] = {
        {"10.9.0.0/16", ""},
        {"10.9.0.0/29", ""},
        {"10.8.0.0/15", "check 'network': netmask can not be lower than /16"},
        {"10.9.0.0/30", "check 'network': netmask can not be greater than /29"},
        {"10.9.0.1/24", "check 'network': prefix is not a subnet"},
        {"127.0.0.0/16", "check 'network': prefix is loopback"},
        {"10.8.0.0/24", "check 'network': this network is already being served by OpenVPN 'a'"},
        {"10.8.0.128/25", "check 'network': this network intersects with network of the OpenVPN 'a'"},
    };
    for (const Case &c : cases) {
        network_ip_prefix_t p;
        ASSERT_EQ(network_ip_parse_prefix(c.prefix, &p), 0) << c.prefix;
        EXPECT_EQ(check(ZEXconfig_check_openvpn_server_network, &list().element[1], p), c.want) << c.prefix;
    }
    // Port of another server in use.
    const uint32_t port = 1194;
    // Neither server sets a port in the load, so a is on the initial 1194 and b is refused it.
    EXPECT_EQ(check(ZEXconfig_check_openvpn_server_port, &list().element[1], port),
              "check 'port': this port is used by the OpenVPN 'a'");
}

TEST_F(OpenvpnServersTest, TunnelAndBridgeChecks) {
    ASSERT_EQ(load(R"({"a": {"network": {"address": "10.8.0.0", "prefix_len": 24}, "tunnel": "ethernet", "address-range": "10.8.0.10-10.8.0.20"}})"), 0)
        << zex::test::captured();
    S &s = list().element[0];
    const uint32_t ip = ZEXCONFIG_OPENVPN_TUNNEL_IP, bridge = 5;
    EXPECT_EQ(check(ZEXconfig_check_openvpn_server_tunnel, &s, ip),
              "check OpenVPN 'a': you must set to default 'address-range' before set tunnel to 'ip'");
    EXPECT_EQ(check(ZEXconfig_check_openvpn_server_bridge_group, &s, bridge), "check OpenVPN 'a': bridge 5 does not exist");
    network_ip_address_range_t outside;
    network_ip_address_range_parse("10.8.1.1-10.8.1.5", &outside);
    EXPECT_EQ(check(ZEXconfig_check_openvpn_server_address_range, &s, outside),
              "error - address range does't belong to specified network");
    // Written directly, since the check above would refuse this change while the range is set.
    // Bridge 5 still does not exist, but the message is now about the tunnel, so that rule comes
    // first.
    s.tunnel = ip;
    EXPECT_EQ(check(ZEXconfig_check_openvpn_server_bridge_group, &s, bridge), "check OpenVPN 'a': tunnel must be set to 'ethernet'");
}

TEST_F(OpenvpnServersTest, SubListCreatesAndEntryChecks) {
    ASSERT_EQ(load(R"({"a": {"network": {"address": "10.8.0.0", "prefix_len": 24}}})"), 0) << zex::test::captured();
    S &s = list().element[0];
    const auto create = [&](auto fn, void *l, const char *name) -> std::string {
        ZEXobject_error_description_clear(&err_);
        return fn(l, name, candidate(), &err_) >= 0 ? "" : err_.text;
    };
    // User entries depend on the tunnel type: they are refused while it is unset and again for
    // ethernet.
    EXPECT_EQ(create(ZEXconfig_openvpn_server_addresses_create, &s.addresses, "alice"), "configure tunnel type first");
    s.tunnel = ZEXCONFIG_OPENVPN_TUNNEL_ETHERNET;
    EXPECT_EQ(create(ZEXconfig_openvpn_server_addresses_create, &s.addresses, "alice"),
              "subnet for user can configure only with tunnel 'ip'");
    struct Case {
        const char *name, *want;
    } dns[] = {
        {"10.8.0.0", "IP address is a network address"},
        {"10.8.0.255", "IP address is a broadcast"},
        {"233.1.1.1", "IP address is a multicast"},
        {"192.0.2.53", ""},
    };
    for (const Case &c : dns) EXPECT_EQ(create(ZEXconfig_openvpn_server_dns_servers_create, &s.dns_servers, c.name), c.want) << c.name;
    struct Case routes[] = {
        {"127.0.0.0/8", "IP prefix is loopback"},
        {"10.30.0.1/16", "IP prefix is not a subnet"},
    };
    for (const Case &c : routes) EXPECT_EQ(create(ZEXconfig_openvpn_server_routes_create, &s.routes, c.name), c.want) << c.name;
    // The same address takes a slot each time, so eight creates fill the list and the ninth meets
    // the limit.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(create(ZEXconfig_openvpn_server_wins_servers_create, &s.wins_servers, "192.0.2.9"), "");
    EXPECT_EQ(create(ZEXconfig_openvpn_server_wins_servers_create, &s.wins_servers, "192.0.2.9"),
              "Maximum number of WINS servers: 8, delete some first");

    // A user's fixed address is the second host of its /30, and is its own.
    ASSERT_EQ(load(R"({"a": {"tunnel": "ip", "addresses": {"alice": {"address": "10.8.0.6"}, "bob": {}}}})"), 0)
        << zex::test::captured();
    // s still refers to the same server, with the network from the first load and the ip tunnel
    // from the second. bob is the second entry of the list.
    ZEXconfig_openvpn_host_address_t &bob = s.addresses.element[1];
    struct AddrCase {
        const char *address, *want;
    } addresses[] = {
        {"10.8.0.4", "check 'IP address': IP address 10.8.0.4 is subnet address of subnet /30"},
        {"10.8.0.7", "check 'IP address': IP address 10.8.0.7 is broadcast of subnet /30"},
        {"10.8.0.1", "check 'IP address': IP address 10.8.0.1 is OpenVPN server's address"},
        {"10.8.0.6", "check 'IP address': IP address 10.8.0.6 is used by user alice"},
        {"10.8.0.10", ""},
    };
    for (const AddrCase &c : addresses) {
        network_ip_address_t a;
        ASSERT_EQ(network_ip_parse_address(c.address, &a), 0);
        EXPECT_EQ(check(ZEXconfig_check_openvpn_host_address_address, &bob, a), c.want) << c.address;
    }
    network_ip_prefix_route_t p;
    network_ip_parse_prefix_route("10.8.0.0/24", &p);
    EXPECT_EQ(check(ZEXconfig_check_openvpn_host_address_prefix, &bob, p),
              "check 'prefix': IP prefix is equal network prefix of server");
}

TEST_F(OpenvpnServersTest, SeventeenthServerAndUnknownDigest) {
    std::string many = "{";
    // Builds s0 to s15, with a comma before each name but the first. The sixteen entries fill the
    // list, so s16 is the first that has no room.
    for (int i = 0; i < 16; ++i) many += (i ? "," : "") + std::string("\"s") + std::to_string(i) + "\": {}";
    ASSERT_EQ(load(many + "}"), 0) << zex::test::captured();
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_openvpn_servers_create(&list(), "s16", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of OpenVPN servers: 16, delete some first");
    // v starts at 0 so that the 9 shows the parser writes its output even when it refuses the
    // name. Callers have to go by the return value.
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_openvpn_server_authentication_algorithm_parse("sha-3", &v), -1);
    EXPECT_EQ(v, 9u);
    EXPECT_EQ(ZEXconfig_openvpn_servers_default(&list(), candidate(), &err_), 0);
    // Resetting the list clears bit 0 of obj_flags in every slot, including the sixteen just
    // loaded.
    for (const S &s : list().element) EXPECT_EQ(s.hdr.obj_flags & 1, 0);
}

// The TLS and cipher rules that servers and client tunnels share, called by
// their exported names: one refusal, warnings only when the system module
// asks for them, and -1 for a missing argument.
TEST_F(OpenvpnServersTest, SharedTlsRulesByTheirExportedNames) {
    const std::string warning = "%SYS-W-EVENT: WARNING!!! check OpenVPN 'a': ";
    // 5 against 5 is refused as 'none', while 0 against 5 passes and leaves the text empty.
    EXPECT_EQ(check_authentication_algorithm("a", 5, 5, &err_), -1);
    EXPECT_STREQ(err_.text, "check OpenVPN 'a': configure authentication algorithm first. Specified 'none' is not valid for TLS enable");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(check_authentication_algorithm("a", 0, 5, &err_), 0);
    EXPECT_STREQ(err_.text, "");
    // The call member is a plain function pointer, which works because the lambdas capture
    // nothing. The log is compared whole, so one further logged line fails the case.
    struct Case {
        int rc;
        int (*call)();
        std::string line;  // logged with the system warnings on, else nothing
    };
    const Case cases[] = {
        {0, [] { return check_certificate_ta("a", ""); }, warning + "TLS is enabled. Configure crypto ta\n"},
        {0, [] { return check_certificate_ta("a", "ta.key"); }, ""},
        {0, [] { return check_compression("a", 1); },
         warning + "compression has been used in the past to break encryption. Allowing compression leads to attacks "
                   "that break encryption\n"},
        {0, [] { return check_compression("a", 0); }, ""},
        {0, [] { return check_encryption_algorithm("a", 0); },
         warning + "encryption algorithm is 'none'. This leads to unencrypted data transfer\n"},
        {0, [] { return check_encryption_algorithm("a", 7); },  // desx
         warning + "encryption algorithm with block size less than 128 is used. This allows attacks like SWEET32. "
                   "Mitigate by using an encryption\nalgorithm with a larger block size (e.g. aes256)\n"},
        {0, [] { return check_encryption_algorithm("a", 4); }, ""},  // aes256
    };
    // Each case runs with the system warnings off and then on. The return code is the same both
    // times; the flag affects the log alone.
    for (bool on : {false, true}) {
        SYSLOG_flag_set(SYSLOG_MODULE_SYS, 0, on);
        for (const Case &c : cases) {
            ZEXlog_capture_clear();
            EXPECT_EQ(c.call(), c.rc);
            EXPECT_EQ(zex::test::captured(), on ? c.line : "");
        }
    }
    // Each of the six calls below passes one null and gets -1. Their log is collected from an
    // empty start, to be searched for the function and argument names.
    ZEXlog_capture_clear();
    EXPECT_EQ(check_authentication_algorithm(nullptr, 5, 5, &err_), -1);
    EXPECT_EQ(check_authentication_algorithm("a", 5, 5, nullptr), -1);
    EXPECT_EQ(check_certificate_ta("a", nullptr), -1);
    EXPECT_EQ(check_certificate_ta(nullptr, ""), -1);
    EXPECT_EQ(check_compression(nullptr, 1), -1);
    EXPECT_EQ(check_encryption_algorithm(nullptr, 0), -1);
    const std::string log = zex::test::captured();
    // The programming-error lines name the functions by those names.
    for (const char *what : {":check_authentication_algorithm:", ":check_certificate_ta:", ":check_compression:",
                             ":check_encryption_algorithm:", "PTR_IS_NULL: name\n", "PTR_IS_NULL: err\n",
                             "PTR_IS_NULL: certificate_ta\n"})
        EXPECT_NE(log.find(what), std::string::npos) << what << log;
}

}  // namespace
