// Upgrade from format 19.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "alarm_fields.hpp"
#include "failure_with_log.hpp"
#include "lh.h"
#include "zex_system.h"
#include "zexconfig_password.h"
#include "fixture/text.hpp"

using namespace zex_test;

namespace {

// Turns a stored password text back into clear text by going through the password library, so
// tests can compare clear values without knowing the stored form. A negative return gives the
// marker "<undecryptable>" instead of reading buf, which nothing has filled at that point, so a
// failed comparison prints something readable.
std::string clear_of(const char *stored) {
    ZEXconfig_password_t v;
    ZEXconfig_init_password(&v);
    v.type = ZEXCONFIG_PASSWORD_TYPE_ASCII;
    // The copy is bounded and always ends in a null byte; a stored text longer than the field
    // would be cut here.
    snprintf(v.text, sizeof v.text, "%s", stored);
    char buf[520];
    return ZEXconfig_password_stringize_to_ascii(&v, buf, sizeof buf) < 0 ? "<undecryptable>" : std::string(buf);
}

// The opposite of clear_of: parses a clear password into a value and hands back its stored text,
// for inputs that must already hold one. The check is EXPECT_EQ because the ASSERT macros return
// void and can't be used in a function that returns a value.
std::string stored_of(const char *clear) {
    ZEXconfig_password_t v;
    ZEXconfig_init_password(&v);
    v.type = ZEXCONFIG_PASSWORD_TYPE_ASCII;
    EXPECT_EQ(ZEXconfig_password_parse(clear, 0, &v), 0);
    return v.text;
}

// Reads a whole file as raw bytes. A file that can't be opened gives an empty string rather than
// an error, so a comparison with non-empty contents fails when the file is missing.
std::string read_file(const std::filesystem::path &p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Gives each test a fresh temporary directory and sets it as the path prefix, so the host key
// files that the upgrade puts under /mnt/config/etc/ssh land below dir and never touch the real
// system.
struct From19 : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        ZEXlog_syslog_output(0);
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal. Afterwards it holds the real name, which is why dir is
        // taken from it only after the call.
        char tmpl[] = "/tmp/zex_from19_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_EQ(lh_path_prefix_set(dir.c_str()), 0);
    }
    // The prefix, the version and the alarm registry outlive the fixture object. Without putting
    // them back, the next test in the same process would start from what this one left behind.
    void TearDown() override {
        lh_path_prefix_set(nullptr);
        std::filesystem::remove_all(dir);
        version_reset();
        alarm_registry_reset();
    }
};

}  // namespace

// Covers several independent conversions in one document. Keys with an underscore are respelled
// wherever bridge groups occur, the single failover object becomes entry "1" of failovers, and
// flat ospf-* and ipv6-ospf-* members are gathered into one object per protocol. An interface with
// none of them, such as i3, must not gain empty objects.
TEST_F(From19, KeysFailoverCategoriesAppsAndOspf) {
    // Category removal depends on the vendor and the category together: "g other it" stays while
    // "h kaspersky-lab it" goes. The flat apps list is split at the space and filed under its
    // group. "g1 ssl" and "g1 ssl-no-cert" both map to tls, so the duplicate collapses into one
    // entry; flash has no successor and disappears; "g3 dns" is dropped because applications has
    // no g3. The closing 20 is the format that update_from_19 returns on success.
    expect_upgrade(update_from_19, R"({
        "interfaces": {"ports": {"p": {"bridge_group": 1, "x": 1}}, "qinqs": {"q": {"bridge_group": 2}}},
        "tunnels": {"gres": {"gre 1": {"bridge_group": 3}}},
        "dhcp-server": {"failover": {"peer": 1}, "pools": {}},
        "object-group": {
            "cf-categories": {"g kaspersky-lab gambling": {}, "g kaspersky-lab news": {}, "g other it": {},
                              "h kaspersky-lab it": {}},
            "applications": {"g1": {}, "g2": {}},
            "apps": {"g1 ssl": {}, "g2 lync": {}, "g1 ssl-no-cert": {}, "g1 flash": {}, "g3 dns": {}, "g1 skype2": {}}
        },
        "ip-interfaces": {"ifaces": {"i1": {"ospf-cost": 5, "ospf-enable": true, "ipv6-ospf-cost": 7, "ips-enable": false, "m": 1},
                                     "i2": {"ipv6-ospf-area": "0"}, "i3": {}}}
    })",
                   R"({
        "interfaces": {"ports": {"p": {"bridge-group": 1, "x": 1}}, "qinqs": {"q": {"bridge-group": 2}}},
        "tunnels": {"gres": {"gre 1": {"bridge-group": 3}}},
        "dhcp-server": {"pools": {}, "failovers": {"1": {"peer": 1}}},
        "object-group": {
            "cf-categories": {"g kaspersky-lab news": {}, "g other it": {}},
            "applications": {"g1": {"apps": {"skype2": {}, "tls": {}}}, "g2": {"apps": {"skype": {}}}}
        },
        "ip-interfaces": {"ifaces": {"i1": {"m": 1, "ospf": {"enable": true, "cost": 5}, "ipv6-ospf": {"cost": 7},
                                            "ips-mode": "inline"},
                                     "i2": {"ipv6-ospf": {"area": "0"}}, "i3": {}}}
    })",
                   20);
}

// A category key needs three words. Here the third is absent, and the step must stop with the name
// of the failing sub-step rather than skip the entry.
TEST_F(From19, ShortCategoryNameFails) {
    expect_failure(update_from_19, R"({"object-group": {"cf-categories": {"g kaspersky-lab": {}}}})",
                   {"<update_from_19> remove_master_categories_kl_from_19 error"});
}

// Only the first 31 URL groups survive, so u32 to u35 go. Names are matched together with their
// kind: bras b keeps "u33" because its filter-type is 2, and "remote u34" stays in the proxy
// profile while "local u33" goes. Bras a loses filter-type along with filter-name, since one means
// nothing without the other.
TEST_F(From19, UrlGroupsBeyond31GoWithTheirReferences) {
    std::string urls;
    // The comma goes in front of every entry but the first, so the list never ends in one: i = 1
    // adds "u1": {} and i = 2 adds ,"u2": {}.
    for (int i = 1; i <= 35; ++i) urls += zex::test::cat(i > 1 ? "," : "", "\"u", i, "\": {}");
    std::string kept;
    // Document order and number order are the same here, so the expected survivors are simply the
    // first 31 entries built again.
    for (int i = 1; i <= 31; ++i) kept += zex::test::cat(i > 1 ? "," : "", "\"u", i, "\": {}");
    expect_upgrade(update_from_19,
                   R"({"object-group": {"urls": {)" + urls + R"(}},
        "bras-global": {"brases": {"a": {"filter-type": 1, "filter-name": "u32", "x": 1}, "b": {"filter-type": 2, "filter-name": "u33"},
                                   "c": {"y": 1}, "d": {"filter-type": 1, "filter-name": "u34"}}},
        "http-proxy": {"profiles": {"p": {"urls": {"local u33": {}, "local u1": {}, "remote u34": {}}}}},
        "interfaces": {"mdns-reflector-services": "u35"}})",
                   R"({"object-group": {"urls": {)" + kept + R"(}},
        "bras-global": {"brases": {"a": {"x": 1}, "b": {"filter-type": 2, "filter-name": "u33"},
                                   "c": {"y": 1}, "d": {"filter-type": 1, "filter-name": "u34"}}},
        "http-proxy": {"profiles": {"p": {"urls": {"local u1": {}, "remote u34": {}}}}},
        "interfaces": {}})",
                   20);
}

// The upgrade moves host keys out of the configuration into files and then drops the crypto
// section. The dsa entry has no public half, so no file is written for it, yet it leaves the
// configuration with the rest. The directory exists beforehand here;
// MissingKeyDirectoryIsMadeOwnerOnly covers the other case.
TEST_F(From19, SshHostKeysAreWrittenWithPrivateModes) {
    const auto ssh = dir / "mnt/config/etc/ssh";
    std::filesystem::create_directories(ssh);
    expect_upgrade(update_from_19,
                   R"({"crypto": {"key": {"rsa": {"key_pub_str": "ssh-rsa AAA", "key_str": "-----PRIVATE-----"},
                                          "dsa": {"key_str": "only private"}}}, "a": 1})",
                   R"({"a": 1})", 20);
    EXPECT_EQ(read_file(ssh / "ssh_host_rsa_key"), "-----PRIVATE-----");
    EXPECT_EQ(read_file(ssh / "ssh_host_rsa_key.pub"), "ssh-rsa AAA");
    EXPECT_FALSE(std::filesystem::exists(ssh / "ssh_host_dsa_key"));
    // The struct keyword is required, because stat is also the name of the function called next.
    struct stat st {};
    ASSERT_EQ(stat((ssh / "ssh_host_rsa_key").c_str(), &st), 0);
    // The mask 077 picks the group and other bits: mode 0600 gives 0 and passes, 0640 gives 040
    // and fails.
    EXPECT_EQ(st.st_mode & 077, 0u) << "private host key readable by others";
    // A crypto section without any key is removed as well, leaving an empty document.
    expect_upgrade(update_from_19, R"({"crypto": {"other": 1}})", "{}", 20);
}

// With no key directory in place, the step has to create it itself. The first assertion guards the
// premise: if the directory were already there, the mode checked at the end would not be the one
// the step chose.
TEST_F(From19, MissingKeyDirectoryIsMadeOwnerOnly) {
    const auto ssh = dir / "mnt/config/etc/ssh";
    ASSERT_FALSE(std::filesystem::exists(ssh));
    expect_upgrade(update_from_19, R"({"crypto": {"key": {"ed25519": {"key_pub_str": "p", "key_str": "k"}}}})", "{}", 20);
    EXPECT_EQ(read_file(ssh / "ssh_host_ed25519_key"), "k");
    struct stat st {};
    // lstat reports on the entry itself, so a symbolic link to a directory would fail the S_ISDIR
    // check that stat would let through.
    ASSERT_EQ(lstat(ssh.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // A directory made with 0700 gives 0 here, while 0755 would give 055.
    EXPECT_EQ(st.st_mode & 077, 0u) << "key directory open to others";
}

// A successful step deletes the keys from the configuration, so a failed write must leave the tree
// exactly as it was, or the keys would be lost from both places.
TEST_F(From19, UnwritableHostKeyKeepsCrypto) {
    // A link in the key directory's place is never followed: the keys stay
    // in the file and the step fails.
    const auto elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(dir / "mnt/config/etc");
    std::filesystem::create_directory_symlink(elsewhere, dir / "mnt/config/etc/ssh");
    const std::string in = R"({"crypto": {"key": {"ed25519": {"key_pub_str": "p", "key_str": "k"}}}})";
    // Captured log lines pile up until cleared; emptying them first ties the log checks below to
    // this one call.
    ZEXlog_capture_clear();
    Json j = parse(in);
    EXPECT_EQ(update_from_19(j.get(), 0, nullptr), -1);
    EXPECT_EQ(compact(j.get()), compact(in));
    // Nothing may be written through the link, not even a partial file, so its target has to stay
    // empty.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_TRUE(log_has("can't prepare /mnt/config/etc/ssh"));
    EXPECT_TRUE(log_has("<update_from_19> update_crypto_from_19 error"));
}

// DHCP client settings that lay loose in an IP interface are gathered under dhcp-client, while
// unrelated members such as m stay where they are. The port's dhcp_mode turns into enable there,
// and gigabitethernet 1/0/3, which had no IP interface, gets one for it. Interface "vlan 5" has no
// dhcp_mode, so its object carries only server_addr and no enable.
TEST_F(From19, DhcpClientSettingsMoveIntoTheirObject) {
    expect_upgrade(update_from_19, R"({
        "interfaces": {"ports": {"gigabitethernet 1/0/2": {"dhcp_mode": true}, "gigabitethernet 1/0/3": {"dhcp_mode": true, "channel_group": 1}},
                       "trunks": {"port-channel 1": {"dhcp_mode": true}}},
        "bridges": {"bridge 1": {"dhcp_mode": false}},
        "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/2": {"lease_time": 10, "retry": 2, "m": 1},
                                     "bridge 1": {}, "vlan 5": {"server_addr": "1.1.1.1"}}}
    })",
                   R"({
        "interfaces": {"ports": {"gigabitethernet 1/0/2": {}, "gigabitethernet 1/0/3": {"channel_group": 1}},
                       "trunks": {"port-channel 1": {"dhcp_mode": true}}},
        "bridges": {"bridge 1": {}},
        "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/2": {"m": 1, "dhcp-client": {"enable": true, "retry": 2, "lease_time": 10}},
                                     "bridge 1": {"dhcp-client": {"enable": true}},
                                     "vlan 5": {"dhcp-client": {"server_addr": "1.1.1.1"}},
                                     "gigabitethernet 1/0/3": {"dhcp-client": {"enable": true}}}}
    })",
                   20);
    // A port in DHCP mode gets its IP interface also where the file has no
    // IP interfaces at all.
    expect_upgrade(update_from_19, R"({"interfaces": {"ports": {"gigabitethernet 1/0/2": {"dhcp_mode": true}, "gigabitethernet 1/0/4": {}}}})",
                   R"({"interfaces": {"ports": {"gigabitethernet 1/0/2": {}, "gigabitethernet 1/0/4": {}}},
                       "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/2": {"dhcp-client": {"enable": true}}}}})",
                   20);
}

// The stored text is checked by decrypting it, not against a literal, so the test calls the step
// directly and walks the resulting tree.
TEST_F(From19, NhrpSecretBecomesAStoredPassword) {
    Json j = parse(R"({"tunnels": {"gres": {"gre 1": {"nhrp": {"secret": "s3cret", "x": 1}}, "gre 2": {}}}})");
    ASSERT_EQ(update_from_19(j.get(), 0, nullptr), 20);
    // cJSON_GetObjectItem returns null for a null object, so a level that is absent anywhere in
    // the chain ends as a null secret, which the assertion on cJSON_IsObject catches before
    // anything is dereferenced.
    const cJSON *nhrp = cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "tunnels"), "gres"), "gre 1"), "nhrp");
    const cJSON *secret = cJSON_GetObjectItem(nhrp, "secret");
    ASSERT_TRUE(cJSON_IsObject(secret));
    EXPECT_STREQ(cJSON_GetObjectItem(secret, "type")->valuestring, "ascii-text");
    const char *stored = cJSON_GetObjectItem(secret, "password")->valuestring;
    // Both checks are needed: this one shows that the clear text was not just copied, the next
    // that it can still be recovered.
    EXPECT_STRNE(stored, "s3cret");
    EXPECT_EQ(clear_of(stored), "s3cret");
    // The old secret is taken out and the new object appended at the end, so x is now the first
    // member.
    EXPECT_STREQ(nhrp->child->string, "x");
}

// Covers two refusals: a secret that is not a string, and a string that the password parser
// rejects.
TEST_F(From19, BadNhrpSecretsFail) {
    ZEXlog_capture_clear();
    expect_failure_logging(update_from_19, R"({"tunnels": {"gres": {"gre 1": {"nhrp": {"secret": 5}}}}})",
                           "<update_from_19> update_tunnels_gre_nhrp_secret_from_19 error", {});
    // The 8 in the message is cJSON's type bit for a number, 1 << 3.
    EXPECT_TRUE(log_has("<update_tunnels_gre_nhrp_secret_from_19> bad type for string value secret (8)"));
    // A refused secret is not logged.
    const std::string bad(300, 'x');
    ZEXlog_capture_clear();
    Json j = parse(R"({"tunnels": {"gres": {"gre 1": {"nhrp": {"secret": ")" + bad + R"("}}}}})");
    EXPECT_EQ(update_from_19(j.get(), 0, nullptr), -1);
    // Finding this message first gives the next check its worth: the refusal did reach the log, so
    // the absence of the secret there means something.
    EXPECT_TRUE(log_has("wrong format password"));
    EXPECT_FALSE(log_has(bad));
}

// A port-channel counts as used when some port names its number in channel_group. Groups 3 and 40
// occur, so "port-channel 4" goes, together with references to it across the tree. Number 40 is
// there to show that names are compared whole: a prefix match on "port-channel 4" would remove it
// too.
TEST_F(From19, PortChannelsWithoutMembersGoWithTheirReferences) {
    // Removal cascades. With pseudowire class pw10 gone, "pw10 1" and "pw10" leave pws, while
    // "pw100 1" stays because the first word must match in full. The cluster loses enable along
    // with its interface. Containers left empty by this, such as backup, routing and subs, vanish,
    // but a switchport that still has pvid keeps it.
    expect_upgrade(update_from_19, R"({
        "interfaces": {"ports": {"gigabitethernet 1/0/1": {"channel_group": 3}, "gigabitethernet 1/0/2": {"channel_group": 40}},
                       "trunks": {"port-channel 3": {"backup": {"iface": "port-channel 4"}}, "port-channel 4": {},
                                  "port-channel 40": {"switchport": {"uplink": "port-channel 4", "pvid": 1}}}},
        "ip-interfaces": {"ifaces": {"port-channel 4": {}, "port-channel 3": {"ipv4-unnumbered": "port-channel 4",
                                     "dhcp6-relay": {"port-channel 4": {}}},
                                     "gigabitethernet 1/0/1": {"ipv4-unnumbered": "port-channel 4"}}},
        "routing": {"static_routes": {"r1": {"nexthop": {"nexthop": "port-channel 4"}}}},
        "cluster": {"internal-network-interface": "port-channel 4", "enable": true, "x": 1},
        "mpls": {"l2vpn": {"eomplses": {"pw10": {"interface": "port-channel 4"}, "pw2": {"interface": "port-channel 3"}},
                           "pws": {"pw10 1": {}, "pw10": {}, "pw100 1": {}, "pw2 1": {}}}},
        "tunnels": {"gres": {"gre 1": {"local-interface": "port-channel 4",
                                       "depend-ifaces": {"port-channel 4": {}, "port-channel 3": {}}}},
                    "subs": {"s": {"out-interface": "port-channel 4"}}}
    })",
                   R"({
        "interfaces": {"ports": {"gigabitethernet 1/0/1": {"channel_group": 3}, "gigabitethernet 1/0/2": {"channel_group": 40}},
                       "trunks": {"port-channel 3": {}, "port-channel 40": {"switchport": {"pvid": 1}}}},
        "ip-interfaces": {"ifaces": {"port-channel 3": {}, "gigabitethernet 1/0/1": {"ipv4-unnumbered": "port-channel 4"}}},
        "cluster": {"x": 1},
        "mpls": {"l2vpn": {"eomplses": {"pw2": {"interface": "port-channel 3"}}, "pws": {"pw100 1": {}, "pw2 1": {}}}},
        "tunnels": {"gres": {"gre 1": {"depend-ifaces": {"port-channel 3": {}}}}}
    })",
                   20);
}

// With no ports object at all, no port-channel can have members, so every one is removed and the
// emptied interfaces object goes too. The SNMP sink loses its source-interface but stays as an
// empty entry.
TEST_F(From19, TrunksWithoutPortsAllGo) {
    expect_upgrade(update_from_19,
                   R"({"interfaces": {"trunks": {"port-channel 1": {}}}, "ip-interfaces": {"ifaces": {"port-channel 1": {}, "vlan 1": {}}},
                       "snmp-server": {"sinks": {"s": {"source-interface": "port-channel 1"}}}})",
                   R"({"ip-interfaces": {"ifaces": {"vlan 1": {}}}, "snmp-server": {"sinks": {"s": {}}}})", 20);
    // Without IP interfaces the port-channels are sorted out all the same.
    expect_upgrade(update_from_19,
                   R"({"interfaces": {"ports": {"gigabitethernet 1/0/3": {"channel_group": 1}},
                                      "trunks": {"port-channel 1": {}, "port-channel 2": {}}},
                       "snmp-server": {"sinks": {"s": {"source-interface": "port-channel 2"}}}})",
                   R"({"interfaces": {"ports": {"gigabitethernet 1/0/3": {"channel_group": 1}}, "trunks": {"port-channel 1": {}}},
                       "snmp-server": {"sinks": {"s": {}}}})",
                   20);
    // An already empty trunks object is cleaned away together with its parent.
    expect_upgrade(update_from_19, R"({"interfaces": {"trunks": {}}})", "{}", 20);
}

// Condition keys are taken apart and rebuilt: "cond vrrp 5" of t1 becomes "t1 vrrp 5 vrf 1", with
// 5 also stored as a number and the VRF set to "1". The operator unequal turns into vrrp-mode-not,
// while equal is expressed by leaving that member out.
TEST_F(From19, TrackingsBecomeTracksAndConditions) {
    expect_upgrade(update_from_19, R"({
        "routing": {"trackings": {"t1": {"enable": false, "conds": {"cond vrrp 5": {"cond-op": "unequal", "vrrp-state": "master"},
                                                                    "cond vrrp 6": {"cond-op": "equal", "vrrp-state": "backup"}}},
                                  "t2": {"enable": true}}}
    })",
                   R"({
        "tracking": {"tracks": {"t1": {"enable": true}},
                     "conditions": {"t1 vrrp 5 vrf 1": {"condition-type": "vrrp", "vrf-instance": "1", "vrrp-id": 5,
                                                        "vrrp-mode-not": true, "vrrp-state": "master"},
                                    "t1 vrrp 6 vrf 1": {"condition-type": "vrrp", "vrf-instance": "1", "vrrp-id": 6,
                                                        "vrrp-state": "backup"}}}
    })",
                   20);
    // A condition keyed "cond track 5" with an empty body can't be converted, and it fails the
    // whole step instead of being dropped.
    expect_failure(update_from_19, R"({"routing": {"trackings": {"t": {"conds": {"cond track 5": {}}}}}})",
                   {"<update_from_19> update_tracking_from_19 error"});
}

// The password sits inside the URL, between "user:" and "@", so the step has to cut it out,
// convert it and put the path together again. The rebuilt path is appended, which leaves x as the
// first member.
TEST_F(From19, ArchivePasswordGetsItsNewStoredForm) {
    const std::string stored = stored_of("pa55");
    Json j = parse(R"({"archive": {"path": "ftp://user:)" + stored + R"(@host/dir", "x": 1}})");
    ASSERT_EQ(update_from_19(j.get(), 0, nullptr), 20);
    const cJSON *archive = cJSON_GetObjectItem(j.get(), "archive");
    EXPECT_STREQ(archive->child->string, "x");
    const std::string path = cJSON_GetObjectItem(archive, "path")->valuestring;
    ASSERT_TRUE(path.starts_with("ftp://user:") && path.ends_with("@host/dir")) << path;
    const std::string pw = path.substr(11, path.size() - 11 - 9);
    EXPECT_EQ(clear_of(pw.c_str()), "pa55");
    // Paths with nothing to convert must come out untouched: one without a user, one with a user
    // but no password, and one too short to hold a host.
    for (const char *unchanged : {R"({"archive": {"path": "tftp://1.1.1.1/x"}})", R"({"archive": {"path": "ftp://user@host/x"}})",
                                  R"({"archive": {"path": "ftp:/"}})"})
        expect_upgrade(update_from_19, unchanged, unchanged, 20);
    // A path without any colon has no scheme and is refused, unlike "ftp:/" above.
    expect_failure_logging(update_from_19, R"({"archive": {"path": "nocolon"}})",
                           "<update_from_19> update_path_password_from_19 error",
                           {"%ZEX_CONFIG-E-ERR: <update_path_password_from_19> invalid archive path"});
    // The text in the password's place is not a valid stored form, so it can't be decrypted, and
    // the step fails rather than carry it over.
    expect_failure_logging(update_from_19, R"({"archive": {"path": "ftp://u:notstored@h"}})",
                           "<update_from_19> update_path_password_from_19 error",
                           {"%ZEX_CONFIG-E-ERR: <update_path_password_from_19> can't decrypt encrypted key"});
}

// The port-channel decides. Port p1 loses its own VRF because port-channel 2 has none, p2 gains
// "b" from port-channel 3, p3 already agrees, and p4 belongs to no channel and is left alone. The
// empty ip-interfaces section disappears on the way.
TEST_F(From19, MemberPortsTakeTheirPortChannelVrf) {
    expect_upgrade(update_from_19, R"({
        "interfaces": {"ports": {"p1": {"channel_group": 2, "vrf-instance": "a", "m": 1}, "p2": {"channel_group": 3},
                                 "p3": {"channel_group": 3, "vrf-instance": "b"}, "p4": {}},
                       "trunks": {"port-channel 2": {}, "port-channel 3": {"vrf-instance": "b"}}},
        "ip-interfaces": {"ifaces": {}}
    })",
                   R"({
        "interfaces": {"ports": {"p1": {"channel_group": 2, "m": 1}, "p2": {"channel_group": 3, "vrf-instance": "b"},
                                 "p3": {"channel_group": 3, "vrf-instance": "b"}, "p4": {}},
                       "trunks": {"port-channel 2": {}, "port-channel 3": {"vrf-instance": "b"}}}
    })",
                   20);
}

TEST_F(From19, AlarmPositionsDependOnTheSoftwareLine) {
    set_registry({});
    // Runs the step on one enabled alarm at position 34 under the given software version and
    // returns the resulting field. The value is copied into a std::string because j frees the tree
    // when the lambda ends.
    auto run = [](const char *software) {
        Json j = parse(std::string(R"({"version": {"version_format": 19, "software": ")") + software +
                       R"("}, "alarms": {"enabled": ")" + field({34}) + R"("}})");
        EXPECT_EQ(update_from_19(j.get(), 0, nullptr), 20);
        return std::string(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "alarms"), "enabled")->valuestring);
    };
    // Bit 34 moves two places up to 36 once 33 and 34 are inserted.
    EXPECT_EQ(run("1.10.2"), field({34}));
    EXPECT_EQ(run("1.12.0"), field({36}));
    EXPECT_EQ(run("2.0.1"), field({36}));
    // The software version has to be parsed before the positions can be chosen, so one without
    // numbers, such as "x", is an error and not a reason to leave the field alone.
    expect_failure_logging(update_from_19, R"({"version": {"version_format": 19, "software": "x"}, "alarms": {"enabled": ""}})",
                           "<update_from_19> update_alarm_flags_from_19 error",
                           {"%ZEX_CONFIG-E-ERR: <update_alarm_flags_from_19> sscanf failed"});
}
