// Remote connect: the servers' port, range and access-address rules, the SSH
// algorithm sets, the clients' password and source-address rules, the client
// source lists and what the VRF guard and the listening-port check read.
#include <cjson/cJSON.h>

#include <string>

#include "fixture.hpp"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "fixture/guard_lines.hpp"

namespace {

using zex::test::captured;

using zex::test::kAddresses;

class RemoteConnectTest : public zex::test::SystemServicesTest {
protected:
    void SetUp() override {
        SystemServicesTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_remote_connect_t *rc() { return &candidate()->remote_connect; }
    int area() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_remote_connect(cfgs(), rc(), &err);
    }
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    ZEXobject_error_description err{};
};

TEST_F(RemoteConnectTest, FreshNodeAndServerRules) {
    EXPECT_EQ(rc()->telnet_server.port, 23u);
    EXPECT_EQ(rc()->ssh_server.port, 22u);
    EXPECT_EQ(rc()->ssh_server.authentication_timeout, 120u);
    EXPECT_EQ(rc()->ssh_server.host_key_algorithms.rsa, 1u);
    EXPECT_EQ(rc()->tftp_client.timeout, 10u);
    EXPECT_EQ(area(), 0);
    EXPECT_EQ(saved("remote-connect"), R"({"ftp-client":{},"scp-client":{"sources":{}},"sftp-client":{"sources":{}},)"
                                       R"("ssh-client":{"sources":{}},"ssh-server":{"authentication-algorithms":{},)"
                                       R"("encryption-algorithms":{},"host-key-algorithms":{},"key-exchange-algorithms":{}},)"
                                       R"("telnet-server":{},"tftp-client":{"sources":{}}})");
    void *telnet = &rc()->telnet_server, *ssh = &rc()->ssh_server;
    const struct {
        void *node;
        const char *key, *value, *why;
    } cases[] = {
        {telnet, "port", "22", "check Telnet server: TCP port 22 is already used by the SSH server"},
        {ssh, "port", "23", "check SSH server: TCP port 23 is already used by the Telnet server"},
        {telnet, "port", "0", "check Telnet server: port is invalid"},
        {ssh, "port", "1", nullptr},
        {ssh, "port", "65535", nullptr},
        {ssh, "authentication-timeout", "29", "check SSH server: authentication timeout is invalid"},
        {ssh, "authentication-timeout", "361", "check SSH server: authentication timeout is invalid"},
        {ssh, "authentication-timeout", "30", nullptr},
        {ssh, "authentication-retries", "0", "check SSH server: authentication retries is invalid"},
        {ssh, "authentication-retries", "10", nullptr},
        {ssh, "key-exchange-timeout", "73", "check SSH server: kex exchange timeout is invalid"},
        {ssh, "key-exchange-volume", "4097", "check SSH server: kex exchange volume is invalid"},
        {ssh, "key-exchange-volume", "4096", nullptr},
        {ssh, "dscp", "200", nullptr},
        {telnet, "access-addresses", "mgmt", "check Telnet server 'access-addresses': object-group network 'mgmt' does not exist"},
        {ssh, "access-addresses", "mgmt", "check SSH server 'access-addresses': object-group network 'mgmt' does not exist"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set(c.node, c.key, c.value), c.why ? -1 : 0) << c.key << " " << c.value;
        EXPECT_STREQ(err.text, c.why ? c.why : "") << c.key << " " << c.value;
    }
    uint32_t port = 65536;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_remote_connect_ssh_server_port(candidate(), ssh, &port, 4, &err), -1);
    EXPECT_STREQ(err.text, "check SSH server: port is invalid");
    ASSERT_EQ(load(R"({"object-group":{"networks":{"mgmt":{}}}})"), 0) << captured();
    EXPECT_EQ(set(ssh, "access-addresses", "mgmt"), 0) << err.text;
}

TEST_F(RemoteConnectTest, AlgorithmSets) {
    EXPECT_EQ(set(&rc()->ssh_server.host_key_algorithms, "rsa", "false"), 0);
    EXPECT_EQ(area(), 0);
    const std::string off_auth =
        R"("authentication-algorithms":{"md5":false,"md5-96":false,"ripemd160":false,"sha1":false,"sha1-96":false,"sha2-256":false)";
    const struct {
        std::string sets;
        const char *why;
    } cases[] = {
        {"{" + off_auth + R"(,"sha2-512":false}})", "check SSH server: at least one authentication algorithm must be enabled"},
        {"{" + off_auth + "}}", nullptr},
        // Both empty: only the first set in the check's order is reported.
        {"{" + off_auth + R"(,"sha2-512":false},"host-key-algorithms":{"dsa":false,"ecdsa256":false,"ecdsa384":false,)"
                          R"("ecdsa521":false,"ed25519":false,"rsa":false}})",
         "check SSH server: at least one authentication algorithm must be enabled"},
        {R"({"host-key-algorithms":{"dsa":false,"ecdsa256":false,"ecdsa384":false,"ecdsa521":false,"ed25519":false,"rsa":false}})",
         "check SSH server: at least one host key algorithm must be enabled"},
        {R"({"key-exchange-algorithms":{"dh-group1-sha1":false,"dh-group14-sha1":false,"dh-group-exchange-sha1":false,)"
         R"("dh-group-exchange-sha256":false,"ecdh-sha2-nistp256":false,"ecdh-sha2-nistp384":false,"ecdh-sha2-nistp521":false}})",
         "check SSH server: at least one key exchange algorithm must be enabled"},
    };
    for (const auto &c : cases) {
        reset_candidate();
        ASSERT_EQ(load(R"({"remote-connect":{"ssh-server":)" + c.sets + "}}"), 0) << c.sets << captured();
        EXPECT_EQ(area(), c.why ? -1 : 0) << c.sets;
        EXPECT_STREQ(err.text, c.why ? c.why : "") << c.sets;
    }
    reset_candidate();
    memset(&rc()->ssh_server.enc_algorithms.des3, 0, 12);
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check SSH server: at least one encryption algorithm must be enabled");
}

TEST_F(RemoteConnectTest, ClientRules) {
    const std::string pw = R"({"type":"ascii-text","password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"})";
    const struct {
        std::string clients;
        const char *why;
    } cases[] = {
        {R"({"ssh-client":{"password":)" + pw + "}}", "Cannot save ssh password without an ssh username."},
        {R"({"sftp-client":{"password":)" + pw + R"(},"scp-client":{"password":)" + pw + "}}", nullptr},
        {R"({"ssh-client":{"username":"admin","password":)" + pw + "}}", nullptr},
        {R"({"ssh-client":{"username":"admin"},"tftp-client":{"timeout":4294967295}})", nullptr},
        {R"({"tftp-client":{"timeout":0}})", nullptr},
        {R"({"ftp-client":{"source-addr":"225.1.1.1"}})", "check \"source-ip\" address is a multicast"},
        {R"({"ftp-client":{"source-addr":"240.0.0.1"}})", "check \"source-ip\" address is an experimental"},
        {R"({"ftp-client":{"source-addr":"198.51.100.1"}})", nullptr},
        {R"({"ftp-client":{"source-addr":"10.1.0.1"}})",
         "check \"source-ip\": address '10.1.0.1' is not present on any of the interfaces and not used as VRRP address"},
        {R"({"ssh-client":{"sources":{"blue":{}}}})", "check 'source-ip': address is invalid"},
        {R"({"scp-client":{"sources":{"blue":{"address":"198.51.100.1"}}}})",
         "check 'source-ip': address not belongs to any interface"},
        {R"({"sftp-client":{"sources":{"blue":{"address":"10.1.0.1"},"1":{"address":"198.51.100.1"}}},)"
         R"("tftp-client":{"sources":{"1":{"address":"10.1.0.1"}}}})",
         "check 'source-ip': address not belongs to any interface"},
    };
    for (const auto &c : cases) {
        reset_candidate();
        ASSERT_EQ(load(std::string("{") + kAddresses + R"(,"remote-connect":)" + c.clients + "}"), 0) << c.clients << captured();
        EXPECT_EQ(area(), c.why ? -1 : 0) << c.clients;
        EXPECT_STREQ(err.text, c.why ? c.why : "") << c.clients;
    }
    // The FTP source VRF of the access node names where the address must be.
    reset_candidate();
    ASSERT_EQ(load(std::string("{") + kAddresses + R"(,"access":{"source-vrf":{"ftp":"blue"}},)" +
                   R"("remote-connect":{"ftp-client":{"source-addr":"198.51.100.1","username":"u","password":)" + pw + "}}}"),
              0)
        << captured();
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check \"source-ip\": address '198.51.100.1' is not present on any of the interfaces and not used "
                           "as VRRP address in VRF 'blue'");
    EXPECT_NE(err.units, 0u);
    rc()->ftp_client.source_addr.version = 1;
    EXPECT_EQ(ZEXconfig_remote_connect_ftp_client_default(&rc()->ftp_client, candidate(), &err, 0), 0);
    EXPECT_EQ(rc()->ftp_client.username[0], 0);
    EXPECT_EQ(ZEXconfig_password_is_valid(&rc()->ftp_client.password), 0);
    EXPECT_EQ(rc()->ftp_client.hdr.parent, rc());
    EXPECT_EQ(area(), 0);
    EXPECT_EQ(captured().find("zexenc1"), std::string::npos);
}

TEST_F(RemoteConnectTest, SourceLists) {
    auto *ssh = &rc()->ssh_client.sources;
    auto *sftp = &rc()->sftp_client.sources;
    EXPECT_EQ(ZEXconfig_remote_connect_ssh_client_sources_create(ssh, "red", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "VRF 'red' does not exist");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_remote_connect_ssh_client_sources_create(ssh, "1", candidate(), &err), 0);
    ZEXconfig_remote_connect_client_source_name_set(ssh->element[0], "1");
    ZEXconfig_remote_connect_client_source_name_set(ssh->element[0], "a-vrf-name-of-more-than-thirty-one-chars");
    EXPECT_STREQ(ssh->element[0]->vrf, "a-vrf-name-of-more-than-thirty-");
    EXPECT_NE(captured().find("name overflow"), std::string::npos);
    EXPECT_EQ(ZEXconfig_remote_connect_ssh_client_sources_default(ssh, candidate(), &err, 0), 0);

    // 33 VRFs fill a list; the 34th is refused until one is cleared.
    std::string vrfs = R"({"vrfs":{)";
    for (int i = 0; i < 31; ++i) vrfs += (i ? "," : "") + std::string(R"("v)") + std::to_string(i) + R"(":{})";
    ASSERT_EQ(load(vrfs + "}}"), 0) << captured();
    for (const char *name : {"1", "", "v0"}) {
        ZEXobject_error_description_clear(&err);
        EXPECT_GE(ZEXconfig_remote_connect_sftp_client_sources_create(sftp, name, candidate(), &err), 0) << name << err.text;
        ZEXconfig_remote_connect_client_source_name_set(sftp->element[ZEXconfig_remote_connect_sftp_client_sources_alloc(sftp, name, candidate(), nullptr) - 1], name);
    }
    EXPECT_EQ(ZEXconfig_remote_connect_sftp_client_sources_default(sftp, candidate(), &err, 0), 0);
    for (int i = 0; i < ZEXCONFIG_CLIENT_SOURCES_MAX; ++i) ASSERT_EQ(sftp->element[i], nullptr);
    std::string sources = R"({"remote-connect":{"scp-client":{"sources":{"1":{},"x":{})";
    ASSERT_NE(load(sources + "}}}}"), 0);   // VRF "x" does not exist
    reset_candidate();
    ASSERT_EQ(load(vrfs + "}}"), 0);
    sources = R"({"remote-connect":{"scp-client":{"sources":{"1":{})";
    for (int i = 0; i < 31; ++i) sources += R"(,"v)" + std::to_string(i) + R"(":{})";
    ASSERT_EQ(load(sources + R"(,"":{}}}}})"), 0) << captured();
    auto *scp = &rc()->scp_client.sources;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_remote_connect_scp_client_sources_create(scp, "1", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of SCP client sources: 33, delete some first");
    const int v5 = ZEXconfig_remote_connect_scp_client_sources_search(scp, "v5", candidate(), nullptr);
    ASSERT_GE(v5, 0);
    EXPECT_EQ(ZEXconfig_remote_connect_client_source_default(scp->element[v5], candidate(), &err, 2), 0);
    EXPECT_EQ(ZEXconfig_remote_connect_scp_client_sources_search(scp, "v5", candidate(), nullptr), -1);
    EXPECT_NE(scp->element[31], nullptr);
    EXPECT_NE(scp->element[31]->hdr.obj_flags & ZEXobject_flag_active, 0);   // still packed from slot 0
    ZEXconfig_vrf_user_t u{};
    EXPECT_EQ(ZEXconfig_vrf_users_scp_client_sources(candidate(), "v7", &u), 1);
    EXPECT_EQ(ZEXconfig_vrf_users_scp_client_sources(candidate(), "v5", &u), 0);
    EXPECT_EQ(ZEXconfig_vrf_users_tftp_client_sources(candidate(), "v7", &u), 0);
}

// The VRF guard refuses a VRF a source names; the listening-port check
// counts both servers while enabled.
// Each entry point of the clients and their source lists logs its own name
// on a null pointer, though the clients share their bodies.
TEST_F(RemoteConnectTest, GuardLinesNameTheEntryPoint) {
    ZEXconfig_vrf_user_t user{};
    const zex::test::GuardCase cases[] = {
        {"ZEXconfig_init_remote_connect_ssh_client_sources", [&] { ZEXconfig_init_remote_connect_ssh_client_sources(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_remote_connect_sftp_client_sources", [&] { ZEXconfig_init_remote_connect_sftp_client_sources(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_remote_connect_tftp_client_sources", [&] { ZEXconfig_init_remote_connect_tftp_client_sources(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_remote_connect_scp_client_sources", [&] { ZEXconfig_init_remote_connect_scp_client_sources(nullptr, nullptr); }, "o"},
        {"ZEXconfig_remote_connect_ssh_client_sources_create", [&] { ZEXconfig_remote_connect_ssh_client_sources_create(nullptr, "1", candidate(), &err); }, "o"},
        {"ZEXconfig_remote_connect_sftp_client_sources_create", [&] { ZEXconfig_remote_connect_sftp_client_sources_create(nullptr, "1", candidate(), &err); }, "o"},
        {"ZEXconfig_remote_connect_tftp_client_sources_create", [&] { ZEXconfig_remote_connect_tftp_client_sources_create(nullptr, "1", candidate(), &err); }, "o"},
        {"ZEXconfig_remote_connect_scp_client_sources_create", [&] { ZEXconfig_remote_connect_scp_client_sources_create(nullptr, "1", candidate(), &err); }, "o"},
        {"ZEXconfig_remote_connect_ssh_client_sources_alloc", [&] { ZEXconfig_remote_connect_ssh_client_sources_alloc(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_remote_connect_sftp_client_sources_alloc", [&] { ZEXconfig_remote_connect_sftp_client_sources_alloc(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_remote_connect_tftp_client_sources_alloc", [&] { ZEXconfig_remote_connect_tftp_client_sources_alloc(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_remote_connect_scp_client_sources_alloc", [&] { ZEXconfig_remote_connect_scp_client_sources_alloc(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_remote_connect_ssh_client_sources_clear", [&] { ZEXconfig_remote_connect_ssh_client_sources_clear(nullptr, 0); }, "cfg->element[idx]"},
        {"ZEXconfig_remote_connect_sftp_client_sources_clear", [&] { ZEXconfig_remote_connect_sftp_client_sources_clear(nullptr, 0); }, "cfg->element[idx]"},
        {"ZEXconfig_remote_connect_tftp_client_sources_clear", [&] { ZEXconfig_remote_connect_tftp_client_sources_clear(nullptr, 0); }, "cfg->element[idx]"},
        {"ZEXconfig_remote_connect_scp_client_sources_clear", [&] { ZEXconfig_remote_connect_scp_client_sources_clear(nullptr, 0); }, "cfg->element[idx]"},
        {"ZEXconfig_remote_connect_ssh_client_sources_search", [&] { ZEXconfig_remote_connect_ssh_client_sources_search(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_remote_connect_sftp_client_sources_search", [&] { ZEXconfig_remote_connect_sftp_client_sources_search(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_remote_connect_tftp_client_sources_search", [&] { ZEXconfig_remote_connect_tftp_client_sources_search(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_remote_connect_scp_client_sources_search", [&] { ZEXconfig_remote_connect_scp_client_sources_search(nullptr, "1", candidate(), nullptr); }, "o"},
        {"ZEXconfig_check_remote_connect_ssh_client_sources", [&] { ZEXconfig_check_remote_connect_ssh_client_sources(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_remote_connect_sftp_client_sources", [&] { ZEXconfig_check_remote_connect_sftp_client_sources(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_remote_connect_tftp_client_sources", [&] { ZEXconfig_check_remote_connect_tftp_client_sources(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_remote_connect_scp_client_sources", [&] { ZEXconfig_check_remote_connect_scp_client_sources(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_remote_connect_ssh_client_sources_default", [&] { ZEXconfig_remote_connect_ssh_client_sources_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_remote_connect_sftp_client_sources_default", [&] { ZEXconfig_remote_connect_sftp_client_sources_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_remote_connect_tftp_client_sources_default", [&] { ZEXconfig_remote_connect_tftp_client_sources_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_remote_connect_scp_client_sources_default", [&] { ZEXconfig_remote_connect_scp_client_sources_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_vrf_users_ssh_client_sources", [&] { ZEXconfig_vrf_users_ssh_client_sources(nullptr, "blue", &user); }, "root"},
        {"ZEXconfig_vrf_users_sftp_client_sources", [&] { ZEXconfig_vrf_users_sftp_client_sources(nullptr, "blue", &user); }, "root"},
        {"ZEXconfig_vrf_users_tftp_client_sources", [&] { ZEXconfig_vrf_users_tftp_client_sources(nullptr, "blue", &user); }, "root"},
        {"ZEXconfig_vrf_users_scp_client_sources", [&] { ZEXconfig_vrf_users_scp_client_sources(nullptr, "blue", &user); }, "root"},
        {"ZEXconfig_init_remote_connect_ssh_client", [&] { ZEXconfig_init_remote_connect_ssh_client(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_remote_connect_sftp_client", [&] { ZEXconfig_init_remote_connect_sftp_client(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_remote_connect_scp_client", [&] { ZEXconfig_init_remote_connect_scp_client(nullptr, nullptr); }, "o"},
        {"ZEXconfig_check_remote_connect_ssh_client", [&] { ZEXconfig_check_remote_connect_ssh_client(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_remote_connect_sftp_client", [&] { ZEXconfig_check_remote_connect_sftp_client(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_remote_connect_scp_client", [&] { ZEXconfig_check_remote_connect_scp_client(nullptr, nullptr, &err); }, "data"},
    };
    zex::test::expect_guard_lines(cases);
}

TEST_F(RemoteConnectTest, OtherAreasReadTheNode) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"remote-connect":{"tftp-client":{"sources":{"blue":{}}}}})"), 0) << captured();
    ZEXconfig_vrf_t *blue = &candidate()->vrfs.element[ZEXconfig_vrfs_search(&candidate()->vrfs, "blue", candidate(), nullptr)];
    EXPECT_EQ(ZEXconfig_vrf_default(blue, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "VRF 'blue' is used in 'ip tftp client source-ip vrf blue'");
    reset_candidate();
    ASSERT_EQ(load(R"({"remote-connect":{"ssh-server":{"enable":true,"port":179}},"routing":{}})"), 0) << captured();
    rc()->telnet_server.enable = 1;
    rc()->telnet_server.port = 179;
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(err_.text, "check: 'TELNET server' (port 179) and 'SSH server' (port 179) use the same listening ports");
}

}  // namespace
