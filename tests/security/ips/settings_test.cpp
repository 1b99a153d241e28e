// The IPS settings node: initial values, its attribute checks (the storage
// path below the library's path prefix) and its validation.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "lh.h"
#include "fixture.hpp"

namespace {

using zex::test::captured;

// Tests the settings node through three ways in: set() for the check of a single key, must_load()
// for values stored without that check, and validate() for the configuration as a whole. Loads
// build on one another within a test, so a stage often adds just the piece whose absence made the
// stage before it fail. The storage path tests also depend on state outside the candidate, namely
// a temporary path prefix and a replaceable source of file system types.
class IpsSettingsTest : public zex::test::IpsTest {
protected:
    // The source set by a test lives outside the fixture, so it would go on answering for later
    // tests if it weren't taken back here, even after a failed assertion.
    void TearDown() override { lh_fs_type_source_set(nullptr); }
    int storage(const char *path) { return set(&ips(), "storage-path", path); }
};

// The file system of every path is FUSE, as exFAT media are mounted.
int fuse_type(const char *path, uint32_t *type) {
    struct stat st;
    // A missing path still fails, so replacing the source doesn't make a directory that isn't
    // there acceptable.
    if (stat(path, &st) != 0) return -1;
    *type = 0x65735546u;
    return 0;
}

TEST_F(IpsSettingsTest, AFreshNodeHoldsItsInitialValues) {
    const ZEXconfig_security_ips_t &s = ips();
    // The node is active without a load, while its user server slots, checked at the end, start
    // inactive.
    EXPECT_TRUE(s.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(s.enable, 0);
    EXPECT_EQ(s.queue_limit, 1024);
    EXPECT_EQ(s.cf_cache_size, 32768u);
    EXPECT_EQ(s.cf_cache_reachable_interval, 7u);
    EXPECT_EQ(s.log_transport, 0xFFFFFFFFu);
    EXPECT_EQ(s.log_port, 0u);
    EXPECT_EQ(s.policy_name[0], 0);
    EXPECT_TRUE(ZEXconfig_ip_source_is_default(&s.log_ip_source));
    for (const auto &u : s.user_servers.element) EXPECT_FALSE(u.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(IpsSettingsTest, EnableNeedsAPolicyAndThePolicyMustExist) {
    // Even 'false' is refused: without a policy name the check fails whatever value is given. This
    // is why policy-name has to be set before enable further down.
    EXPECT_EQ(set(&ips(), "enable", "false"), -1);
    EXPECT_STREQ(text(), "check 'security ips enable': can't enable IPS without policy");
    EXPECT_EQ(set(&ips(), "policy-name", "p"), -1);
    EXPECT_STREQ(text(), "check 'security ips policy': specified policy 'p' does not exist");
    must_load(R"({"security":{"ips-policies":{"p":{}}}})");
    EXPECT_EQ(set(&ips(), "policy-name", "p"), 0) << text();
    EXPECT_EQ(set(&ips(), "enable", "true"), 0) << text();
}

TEST_F(IpsSettingsTest, ValidationLooksAtTheAppliedPolicyOnlyWhileEnabled) {
    // The load stores a policy name that set() would refuse, which is how a reference to a missing
    // policy can be in the candidate at all.
    must_load(R"({"security":{"ips":{"policy-name":"gone"}}})");
    EXPECT_EQ(validate(), 0) << text();
    must_load(R"({"security":{"ips":{"enable":true}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'security ips policy': specified policy 'gone' does not exist");
    // Creating the policy, with a protect group that has an address, removes the first obstacle.
    // Validation then reaches the user server, which is enabled but has no URL.
    must_load(R"({"object-group":{"networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}}},
                  "security":{"ips-policies":{"gone":{"protect-network":"lan"}},
                              "ips":{"user-servers":{"s":{"enable":true}}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'user-server 's': can't enable IPS user-server without URL");
    // Adds the URL to the same server s, which stays enabled from the load before.
    must_load(R"({"security":{"ips":{"user-servers":{"s":{"url":"https://rules.example.net"}}}}})");
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(IpsSettingsTest, StoragePathMustBeAnExfatMediumBelowThePrefix) {
    zex::test::TempPrefix prefix;
    std::filesystem::create_directories(prefix.path("/media/usb/ips"));
    std::filesystem::create_directories(prefix.path("/media/mmc/ips"));
    // An empty path is accepted although the file system source hasn't been replaced yet.
    EXPECT_EQ(storage(""), 0);
    ZEXlog_capture_clear();
    // A path that can't be parsed leaves its reason in the log and no sentence, unlike the later
    // refusals, which concern paths that parse but can't be used. Here the steps up out of ips are
    // what is refused.
    EXPECT_EQ(storage("usb://ips/../../etc"), -1);
    EXPECT_STREQ(text(), "");
    EXPECT_NE(captured().find("path_parse failed 'usb://ips/../../etc'"), std::string::npos) << captured();
    EXPECT_EQ(storage("flash:ips"), -1);
    EXPECT_STREQ(text(), "");
    EXPECT_NE(captured().find("path parsing failed"), std::string::npos) << captured();
    EXPECT_EQ(storage("usb://missing"), -1);
    EXPECT_EQ(std::string(text()), std::string("security ips check 'storage-path' failed: ") + strerror(ENOENT));
    // The temporary directory is no FUSE file system.
    EXPECT_EQ(storage("mmc://ips"), -1);
    EXPECT_STREQ(text(), "security ips check 'storage-path' failed: only exFAT FS is allowed");
    // With the source replaced, the directory refused just before is accepted, so the file system
    // type was the sole obstacle. A slash at the end does no harm.
    lh_fs_type_source_set(fuse_type);
    EXPECT_EQ(storage("mmc://ips"), 0) << text();
    EXPECT_EQ(storage("usb://ips/"), 0) << text();
    EXPECT_EQ(storage("usb://missing"), -1);
}

TEST_F(IpsSettingsTest, ALogSourceIsCheckedAfterItsPrefixAndClearedWhenAccepted) {
    // A source holding its initial values passes although no log host is set and no interface has
    // an address.
    ZEXconfig_ip_source_t src;
    ZEXconfig_init_ip_source(&src);
    EXPECT_EQ(ZEXconfig_check_security_ips_log_ip_source(candidate(), &ips(), &src, sizeof src, &err), 0);
    must_load(R"({"security":{"ips":{"log-host-ip":"192.0.2.100"}}})");
    // The leading number picks the kind of source: 1 is an address, and the object group test
    // below uses 2 for a router id, 3 for an interface and 4 for a group.
    EXPECT_EQ(set(&ips(), "log-ip-source", "1 198.51.100.7"), -1);
    EXPECT_STREQ(text(), "check 'security ips logging source-address': address 198.51.100.7 is not present on any of the interfaces");
    must_load(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"198.51.100.7/24":{}}}}}})");
    // A non-zero value is planted so that the 0 expected below proves that the accepted check
    // clears the error, not that it was empty before.
    err.units = 3;
    EXPECT_EQ(set(&ips(), "log-ip-source", "1 198.51.100.7"), 0) << text();
    EXPECT_STREQ(text(), "");
    EXPECT_EQ(err.units, 0u);
}

// The log source may be a network object group that gives one address of the
// host's version; every refusal leaves its reason after the check's prefix.
TEST_F(IpsSettingsTest, ALogSourceMayBeANetworkObjectGroup) {
    must_load(R"({"security":{"ips":{"log-host-ip":"192.0.2.100"}},"interfaces":{"loopbacks":{"loopback 1":{}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"198.51.100.7/24":{}}}}},
        "object-group":{"networks":{"one":{"ipranges":{"198.51.100.7-198.51.100.7":{}}},
            "two":{"ipranges":{"198.51.100.7-198.51.100.7":{},"198.51.100.8-198.51.100.8":{}}},
            "wide":{"ipranges":{"198.51.100.7-198.51.100.8":{}}},
            "elsewhere":{"ipranges":{"203.0.113.9-203.0.113.9":{}}},
            "v6":{"ipranges":{"2001:db8::7-2001:db8::7":{}}}}}})");
    const std::string address = "check 'security ips logging source-address': ",
                      iface = "check 'security ips logging source-interface': ";
    struct Case {
        const char *source, *reason;  // reason null: accepted
    } const cases[] = {
        {"4 one", nullptr},
        {"4 none", "object-group 'none' does not exist"},
        {"4 two", "object-group 'two' must contain IPv4 range and number of ranges must be no more than 1"},
        {"4 v6", "object-group 'v6' must contain IPv4 range and number of ranges must be no more than 1"},
        {"4 wide", "in object-group 'wide' more than one address in iprange"},
        {"4 elsewhere", "in object-group 'elsewhere' address 203.0.113.9 is not present on any of the interfaces"},
        // A router id names no address to send from.
        {"2 1.2.3.4", "ip-source is invalid"},
        // A loopback without IP settings has no address to send from either.
        {"3 loopback 1", "source-interface 'loopback 1' does not have IP address and DHCP client is disabled"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(set(&ips(), "log-ip-source", c.source), c.reason ? -1 : 0) << c.source << ": " << text();
        // The first character is the kind of source, and an interface is reported under a prefix
        // of its own.
        const std::string &prefix = c.source[0] == '3' ? iface : address;
        // An accepted source must leave no text at all, not even the prefix.
        EXPECT_EQ(std::string(text()), c.reason ? prefix + c.reason : "") << c.source;
    }
}

TEST_F(IpsSettingsTest, ResetEmptiesTheNodeAndFreesItsServers) {
    must_load(R"({"security":{"ips":{"policy-name":"p","storage-path":"usb://x","user-servers":{"s":{}}}}})");
    // The rule list is a node of another type, so the call is refused and the settings remain for
    // the real reset.
    EXPECT_EQ(ZEXconfig_security_ips_default(&sec().ips_rules, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_security_ips_default(&ips(), candidate(), &err, 0), 0);
    EXPECT_EQ(ips().policy_name[0], 0);
    EXPECT_EQ(ips().storage_path[0], 0);
    // The user servers sit inside the settings node, so resetting the node frees them too, while
    // the link to the parent is still in place afterwards.
    EXPECT_EQ(ZEXconfig_security_ips_user_servers_search(&ips().user_servers, "s", candidate()), -1);
    EXPECT_EQ(ips().hdr.parent, &sec());
}

}  // namespace
