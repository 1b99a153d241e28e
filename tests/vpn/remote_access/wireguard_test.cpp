// WireGuard servers, their peers and the peers of WireGuard tunnels: load and
// save, the rules of enabled servers and peers with their key files, the
// cross-checks of keys and access addresses between servers and tunnels, and
// the other areas that read these records.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "cJSON.h"

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zex_system.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"
#include "fixture/guard_lines.hpp"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using zex::test::captured;
using Server = ZEXconfig_wireguard_server_t;

// A key file's text: the base64 of 32 bytes made from a seed, and a line end.
std::string key_text(int seed) {
    // The bytes depend on the seed alone, so equal seeds give equal keys under whatever file name.
    // As 7 is odd, seeds that differ modulo 256 differ in the first byte already: 101 gives 708,
    // stored as 196, and 300 counts as 44.
    uint8_t raw[32];
    for (int i = 0; i < 32; ++i) raw[i] = static_cast<uint8_t>(seed * 7 + i * 13 + 1);
    // 32 bytes become 44 base64 characters, so 64 leaves room for them and the terminator.
    char b64[64];
    lh_base64_encode(raw, sizeof raw, b64, sizeof b64);
    return std::string(b64) + "\r\n";
}
// The public key of a private-key text, as a key file holds it.
std::string public_of(const std::string &private_text) {
    // The private text goes in as the file holds it, with its line end, and the result gets a line
    // end again, so it can be written out as a public key file.
    char pub[CURVE25519_KEY_STR_SIZE] = {};
    EXPECT_EQ(curve25519_generate_public_str(private_text.c_str(), pub), 0);
    return std::string(pub) + "\r\n";
}

// Fixture for servers and tunnels alike. Tests load JSON into the candidate, then ask single
// attribute checks through check() or whole areas through validate(), and compare the exact text.
// The key files lie under a temporary prefix, with private seeds 101 to 104 for s1 to s4, public
// seeds 201 to 204 for p1 to p4, and 300 for t1. The public files are not derived from the private
// ones, so by default no peer carries its server's own key.
class WireguardServersTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
        // Both folders must be there before the loop below writes key files into them.
        std::filesystem::create_directories(prefix_.path(ZEXCONFIG_WIREGUARD_PRIVATE_KEY_DIR));
        std::filesystem::create_directories(prefix_.path(ZEXCONFIG_WIREGUARD_PUBLIC_KEY_DIR));
        for (int i = 1; i <= 4; ++i) {
            private_key("s" + std::to_string(i) + ".key", key_text(100 + i));
            public_key("p" + std::to_string(i) + ".pub", key_text(200 + i));
        }
        private_key("t1.key", key_text(300));
    }
    // The name is joined straight onto the folder's path, so that path has to end in a slash.
    // Tests also call this to replace a file that SetUp wrote.
    void private_key(const std::string &name, const std::string &text) {
        zex::test::write_file(prefix_.path(ZEXCONFIG_WIREGUARD_PRIVATE_KEY_DIR) + name, text);
    }
    void public_key(const std::string &name, const std::string &text) {
        zex::test::write_file(prefix_.path(ZEXCONFIG_WIREGUARD_PUBLIC_KEY_DIR) + name, text);
    }
    ZEXconfig_wireguard_servers_t &list() {
        return ZEXconfig_remote_access_of(candidate()->security.remote_access)->wireguard_servers;
    }
    // Gives the record the list itself points to, so tests can change its fields in place, or null
    // when the search finds no such name.
    Server *server(const char *name) {
        const int i = ZEXconfig_wireguard_servers_search(&list(), name, candidate(), nullptr);
        return i < 0 ? nullptr : list().element[i];
    }
    // Tunnels are numbered from 1 and kept from slot 0, so "wireguard 1" is element[0]. The slot
    // holds the address as an integer, hence the cast back to a pointer. The number must be that
    // of a tunnel already loaded.
    ZEXconfig_tunnels_wireguard_t *tunnel(int n) {
        return reinterpret_cast<ZEXconfig_tunnels_wireguard_t *>(static_cast<uintptr_t>(candidate()->tunnels.wireguards.element[n - 1]));
    }
    // A load adds to what the candidate already holds, which tests use to put servers beside
    // tunnels; a test that wants a fresh start calls reset_root first.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Takes the members of the server list without their outer braces, so several servers can be
    // joined with commas.
    int load_servers(const std::string &servers) {
        return load(R"({"security":{"remote-access":{"wireguard-servers":{)" + servers + "}}}}");
    }
    // The area check of the servers, then the last area: "" or the refusal.
    std::string validate() {
        // The server area comes first and its refusal ends the run, so a clash with a tunnel shows
        // up only when the servers pass by themselves. The text is cleared before each check so
        // that what is returned belongs to the check that refused.
        ZEXobject_error_description_clear(&err_);
        if (ZEXconfig_check_wireguard_servers(cfgs(), &list(), &err_) != 0) return err_.text;
        ZEXobject_error_description_clear(&err_);
        if (ZEXconfig_check_wireguard_specific(candidate(), &err_) != 0) return err_.text;
        return "";
    }
    // Runs one attribute check with a proposed value, which need not be stored in the record. V is
    // taken by reference, so a char array keeps its full length and sizeof gives the size of the
    // buffer and not of a pointer. A test passes another size to see it refused.
    template <typename V>
    std::string check(int (*fn)(void *, void *, const void *, uint32_t, ZEXobject_error_description *), void *o, const V &v,
                      uint32_t size = sizeof(V)) {
        ZEXobject_error_description_clear(&err_);
        if (fn(candidate(), o, &v, size, &err_) == 0) return "";
        // A refusal without a text must not look like a pass, which is the empty string.
        return err_.text[0] ? err_.text : "<no text>";
    }
    // Saves the whole candidate and returns one top-level member as compact text, or "" when it
    // was not written.
    std::string saved(const char *key) {
        cJSON *out = cJSON_CreateObject();
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, out, 0), 0);
        cJSON *node = cJSON_GetObjectItemCaseSensitive(out, key);
        char *text = node ? cJSON_PrintUnformatted(node) : nullptr;
        std::string s = text ? text : "";
        // The printed text is a separate allocation that the caller owns; it has been copied into
        // s by now, and free accepts the null left when there was no node.
        free(text);
        cJSON_Delete(out);
        return s;
    }

    zex::test::TempPrefix prefix_;
    ZEXobject_error_description err_;
};

// A server that passes every rule, with two peers; `extra` is added to peer 2.
std::string good_server(const std::string &name = "s1", const std::string &peer2 = "") {
    // The text in peer2 goes in behind peer 2's own members, so a key given again replaces the
    // earlier value. Text that begins with a closing brace can end peer 2 and open a peer 3. The
    // port and key file are the same for whatever name is given, so two servers made here clash on
    // the port.
    return "\"" + name + R"(":{"enable":true,"port":51820,"mtu":1420,"description":"branch users","firewall_disable":true,)"
           R"("local-address":{"address":"10.50.0.1","prefix_len":24},"private-key":"s1.key","peers":{)"
           R"("1":{"enable":true,"public-key":"p1.pub","access-addresses":"10.60.0.0/24","description":"laptop"},)"
           R"("2":{"enable":true,"public-key":"p2.pub","access-addresses":"10.61.0.1-10.61.0.20")" +
           peer2 + "}}}";
}

TEST_F(WireguardServersTest, ServerWithPeersLoadsValidatesAndSavesBack) {
    ASSERT_EQ(load_servers(good_server()), 0) << captured();
    Server *s = server("s1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->port, 51820u);
    ASSERT_NE(s->peers.element[1], nullptr);
    // A peer's slot follows from its number: peer 2 sits in element[1], peer 128 in element[127].
    EXPECT_EQ(s->peers.element[1]->number, 2);
    EXPECT_EQ(s->peers.element[1]->access_addresses.kind, static_cast<uint32_t>(ZEXconfig_access_address_range));
    EXPECT_EQ(validate(), "");
    const std::string out = saved("security");
    // The marks are pieces of the compact output, and the first one also fixes the order of
    // members: description comes before enable, although the input has them the other way round.
    for (const char *mark : {R"("s1":{"description":"branch users","enable":true,"firewall_disable":true,)",
                             R"("access-addresses":"10.60.0.0/24")", R"("access-addresses":"10.61.0.1-10.61.0.20")",
                             R"("private-key":"s1.key")", R"("mtu":1420)"})
        EXPECT_NE(out.find(mark), std::string::npos) << mark << "\n" << out;
    // The port and MTU at their initial values are not written.
    ASSERT_EQ(load_servers(R"("s2":{"peers":{"128":{}}})"), 0) << captured();
    // s2 was given nothing but a peer, so its object must hold that peer and no member at an
    // initial value. The load came on top of s1, which stays in the list.
    EXPECT_EQ(saved("security").find(R"("s2":{"peers":{"128":{}}})") != std::string::npos, true) << saved("security");
}

// The refusals of the validation, each on an otherwise good server.
TEST_F(WireguardServersTest, ValidationRefusesWithTheExactReason) {
    // Seed 201 is the one p1.pub was made from, so this is the same key in a second file; own.pub
    // is the public half of s1.key, seed 101.
    public_key("same-as-p1.pub", key_text(201));
    public_key("own.pub", public_of(key_text(101)));
    const struct {
        const char *what;
        std::string peer2;  // members added to (or replacing) peer 2's
        std::string expect;
    } cases[] = {
        {"a peer without a key file", R"(,"public-key":"missing.pub")", "crypto file 'missing.pub' does not exist"},
        {"a peer with the server's own key", R"(,"public-key":"own.pub")",
         "check remote-access Wireguard 's1' peer 2 'public-key': peer cannot have the public-key generated from server's private-key"},
        {"two files of one key", R"(,"public-key":"same-as-p1.pub")",
         "check remote-access Wireguard 's1' peer 1 'public-key': file p1.pub contains same key as file in remote-access Wireguard 's1' "
         "peer 2"},
        {"a range beyond 10000 hosts", R"(,"access-addresses":"10.70.0.1-10.70.39.18")",
         "check remote-access Wireguard 's1' peer 2: the allowed number of hosts in address-ranges of access-addresses is 10000"},
        {"a prefix with host bits", R"(,"access-addresses":"10.62.0.1/24")",
         "check remote-access Wireguard 's1' peer 2: prefix is not subnet address"},
        {"a group that is not there", R"(,"access-addresses":"object-group nowhere")",
         "check remote-access Wireguard 's1' peer 2: object group network 'nowhere' does not exist"},
        // The server's enable rules compare its own peers first.
        {"overlapping peers", R"(,"access-addresses":"10.60.0.128/25")",
         "check remote-access Wireguard 's1' peer 1: access-addresses intersect with access-addresses on remote-access Wireguard "
         "'s1' peer 2"},
    };
    for (const auto &c : cases) {
        // Without the reset a case would be loaded onto the server left by the one before it.
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_servers(good_server("s1", c.peer2)), 0) << c.what << captured();
        EXPECT_EQ(validate(), c.expect) << c.what;
    }
    // A range of exactly 10000 usable hosts passes.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load_servers(good_server("s1", R"(,"access-addresses":"10.70.0.1-10.70.39.16")")), 0);
    EXPECT_EQ(validate(), "");
}

// A peer's key file may be no other enabled peer's: in a validation the
// peers are found by their key files, with the answers of the walk over
// the list, also for files named twice or more and by disabled peers.
TEST_F(WireguardServersTest, AKeyFileUsedByAnotherPeerIsFoundAsTheWalkFindsIt) {
    // Peers 1, 3 and 5 share p1.pub, peer 4 is disabled and alone with p3.pub, and peers 2 and 6
    // have a file each. Access addresses are left out because only the public-key check is asked
    // here.
    ASSERT_EQ(load_servers(R"("s1":{"peers":{"1":{"enable":true,"public-key":"p1.pub"},"2":{"enable":true,"public-key":"p2.pub"},)"
                           R"("3":{"enable":true,"public-key":"p1.pub"},"4":{"public-key":"p3.pub"},)"
                           R"("5":{"enable":true,"public-key":"p1.pub"},"6":{"enable":true,"public-key":"p4.pub"}}})"),
              0)
        << captured();
    Server *s = server("s1");
    ASSERT_NE(s, nullptr);
    // Asks each of the six peers about each of the five files, stored or not, giving 30 answers.
    // The answer for peer index i and file index f is at i * 5 + f.
    auto answers = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < 6; ++i)
            for (const char *file : {"p1.pub", "p2.pub", "p3.pub", "p4.pub", "gone.pub"}) {
                // The buffer is as long as the record's field because check() passes its size on,
                // and it is zeroed so that nothing stale follows the name.
                char value[sizeof s->peers.element[i]->public_key] = {};
                snprintf(value, sizeof value, "%s", file);
                out.push_back(check(ZEXconfig_check_wireguard_server_peer_public_key, s->peers.element[i], value));
            }
        return out;
    };
    // Taken before the scope below exists, so these answers come from the walk over the list and
    // serve as the measure for the indexed ones.
    const std::vector<std::string> walk = answers();
    // Peers 3 and 5 both use the file as well; the walk names the first one that is not the asking
    // peer, here 3, and for peer 3 it is 1.
    EXPECT_EQ(walk[0 * 5 + 0], "check remote-access Wireguard 's1' peer 1 'public-key': file p1.pub is used in remote-access "
                               "wireguard s1 peer 3");
    EXPECT_EQ(walk[2 * 5 + 0], "check remote-access Wireguard 's1' peer 3 'public-key': file p1.pub is used in remote-access "
                               "wireguard s1 peer 1");
    EXPECT_EQ(walk[1 * 5 + 1], "");  // its own file only
    EXPECT_EQ(walk[0 * 5 + 2], "");  // named by a disabled peer only
    // The asking peer 4 is itself disabled and stores another file; the proposed value is compared
    // all the same.
    EXPECT_EQ(walk[3 * 5 + 3], "check remote-access Wireguard 's1' peer 4 'public-key': file p4.pub is used in remote-access "
                               "wireguard s1 peer 6");
    // Within the scope the answers must match in all 30 places, and once more on a second round,
    // when the scope has already been used.
    zex::core::ReadOnlyScope scope;
    EXPECT_EQ(answers(), walk);
    EXPECT_EQ(answers(), walk);
}

// A validation tests each public key file once, however many peers name it
// and however many checks ask; the next validation reads the files again,
// so that a file changed between two validations is judged as it now is.
TEST_F(WireguardServersTest, AValidationReadsEachKeyFileOnceAndTheNextReadsThemAgain) {
    // The added text closes peer 2 and opens an enabled peer 3, so three public key files take
    // part.
    ASSERT_EQ(load_servers(good_server("s1", R"(},"3":{"enable":true,"public-key":"p3.pub","access-addresses":"10.62.0.0/24")")), 0)
        << captured();
    const std::string gone = "crypto file 'p3.pub' does not exist";
    {
        // The inner block bounds the scope: its end is the end of one validation, and what was
        // read in it must not reach the next.
        zex::core::ReadOnlyScope scope;
        EXPECT_EQ(validate(), "");
        // Nothing writes the files while a validation runs: what it has read
        // once stands for the rest of it.
        public_key("p1.pub", "not a key\n");
        std::filesystem::remove(prefix_.path(ZEXCONFIG_WIREGUARD_PUBLIC_KEY_DIR) + "p3.pub");
        EXPECT_EQ(validate(), "");
    }
    {
        zex::core::ReadOnlyScope scope;
        const std::string second = validate();
        // Both files are bad now, but p1.pub belongs to the first peer and is reported first; the
        // file that is gone shows up only after p1.pub has been restored.
        EXPECT_EQ(second, "crypto file 'p1.pub' is invalid");
        // A file that fails is tested again at every check, with the same text.
        EXPECT_EQ(validate(), second);
    }
    public_key("p1.pub", key_text(201));
    {
        zex::core::ReadOnlyScope scope;
        // p1.pub is good again, so the validation gets as far as peer 3.
        EXPECT_EQ(validate(), gone);
    }
    public_key("p3.pub", key_text(203));
    zex::core::ReadOnlyScope scope;
    EXPECT_EQ(validate(), "");
}

// The opens of the files of one folder, as the kernel tells them while the
// counter lives (stat calls are no opens). The closes are watched too: the
// kernel folds an event into the one before it when the two are the same, and
// two reads of one file in a row would count as one.
class OpenCounter {
public:
    // Non-blocking, so that opens() can read until the queue is empty and then return instead of
    // waiting for more events.
    explicit OpenCounter(const std::string &dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        // Watching the folder reports each event together with the name of the file in it.
        // IN_CLOSE_NOWRITE is the close of a file that was opened for reading.
        EXPECT_GE(inotify_add_watch(fd_, dir.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
    }
    ~OpenCounter() { close(fd_); }
    // A copy would hold the same descriptor, and both destructors would close it.
    OpenCounter(const OpenCounter &) = delete;
    OpenCounter &operator=(const OpenCounter &) = delete;
    // The opens of each file since the last call.
    std::map<std::string, int> opens() {
        std::map<std::string, int> out;
        // The buffer is read as inotify_event records, so it needs their alignment.
        alignas(inotify_event) char buf[4096];
        // One read can return several events of differing length, so the inner loop steps through
        // them; the outer one ends when read returns -1 on the empty queue. Reading takes the
        // events out, which is why each call starts counting from zero.
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buf + at);
                // An event on the folder itself carries no name and has len 0, so it is left out;
                // closes are watched but not counted.
                if (e->len && (e->mask & IN_OPEN)) ++out[e->name];
                // len covers the name with its padding, so header plus len leads to the next
                // record.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        return out;
    }

private:
    int fd_;
};

// The file tests and the key hashes of one validation read each public key
// file once, however many checks ask; the next validation opens each again.
TEST_F(WireguardServersTest, AValidationOpensEachPublicKeyFileOnce) {
    ASSERT_EQ(load_servers(good_server("s1", R"(},"3":{"enable":true,"public-key":"p3.pub","access-addresses":"10.62.0.0/24")")), 0)
        << captured();
    // A validation asks each peer's key from the attribute checks (the key's,
    // the enable rules') and from the list checks (the hashes).
    auto every_check = [&] {
        Server *s = server("s1");
        std::string out;
        for (int i = 0; i < 3; ++i) {
            auto *p = s->peers.element[i];
            // The enable check gets the value to be set, so it has to be told 1 to apply the rules
            // of an enabled peer.
            const uint8_t on = 1;
            out += check(ZEXconfig_check_wireguard_server_peer_public_key, p, p->public_key) + "|";
            out += check(ZEXconfig_check_wireguard_server_peer_enable, p, on) + "|";
        }
        return out + validate();
    };
    const std::string passed = "||||||";
    // Created after SetUp has written the files and the servers are loaded, so only opens made by
    // the checks are counted.
    OpenCounter counter(prefix_.path(ZEXCONFIG_WIREGUARD_PUBLIC_KEY_DIR));
    const std::map<std::string, int> once{{"p1.pub", 1}, {"p2.pub", 1}, {"p3.pub", 1}};
    // Two rounds show both halves of the rule: within a scope the second every_check() adds no
    // open, and the new scope of round 2 opens each file once again. opens() empties the queue, so
    // round 2 is not added to round 1.
    for (int round = 0; round < 2; ++round) {
        zex::core::ReadOnlyScope scope;
        EXPECT_EQ(every_check(), passed);
        EXPECT_EQ(every_check(), passed);
        EXPECT_EQ(counter.opens(), once) << "validation " << round + 1;
    }
    // Outside a validation's scope every check reads the files.
    EXPECT_EQ(every_check(), passed);
    const std::map<std::string, int> outside = counter.opens();
    // The equal size shows that the same number of files is touched outside the scope; the loop
    // then wants more than one open of each.
    EXPECT_EQ(outside.size(), once.size());
    for (const auto &[file, n] : outside) EXPECT_GT(n, 1) << file;
}

TEST_F(WireguardServersTest, AnEnabledServerNeedsItsSettingsAndAnEnabledPeer) {
    const struct {
        std::string servers;
        std::string expect;
    } cases[] = {
        {R"("s1":{"enable":true,"port":51820,"private-key":"s1.key"})",
         "check remote-access Wireguard 's1': specify the correct local address first"},
        {R"("s1":{"enable":true,"port":51820,"local-address":{"address":"10.50.0.0","prefix_len":24},"private-key":"s1.key"})",
         "check remote-access Wireguard 's1': specify the correct local address first"},
        {R"("s1":{"enable":true,"port":51820,"local-address":{"address":"10.50.0.1","prefix_len":24}})",
         "check remote-access Wireguard 's1': configure private-key first"},
        {R"("s1":{"enable":true,"port":51820,"local-address":{"address":"10.50.0.1","prefix_len":24},"private-key":"s1.key",)"
         R"("peers":{"1":{"public-key":"p1.pub","access-addresses":"10.60.0.0/24"}}})",
         "check remote-access wireguard s1: there is no active peers"},
        // The initial port with another server on it, enabled or not.
        {R"("s0":{},)" + good_server("s1").replace(good_server("s1").find("\"port\":51820,"), 13, ""),
         "check remote-access Wireguard 's1': configure port first"},
        {good_server("s1") + "," + good_server("s2"),
         "check remote-access Wireguard 's1': port '51820' and vrf '' are used by wireguard server 's2'"},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_servers(c.servers), 0) << c.servers << captured();
        EXPECT_EQ(validate(), c.expect) << c.servers;
    }
    // A disabled server is not checked at all.
    zex::test::reset_root(candidate());
    // The peer is enabled but has neither key nor addresses, so only the server's being disabled
    // lets this pass.
    ASSERT_EQ(load_servers(R"("s1":{"peers":{"1":{"enable":true}}})"), 0);
    EXPECT_EQ(validate(), "");
}

TEST_F(WireguardServersTest, AttributeChecksOfTheServer) {
    // s2 is not enabled, and its port 6000 still counts as taken when s1 asks for it further down.
    ASSERT_EQ(load_servers(good_server() + R"(,"s2":{"port":6000})"), 0) << captured();
    Server *s = server("s1");
    // Two limits apply one after the other: the fixed range 552 to 10000, then 1500 as long as
    // jumbo frames are off. So 10001 gets the range text, and 1501 the one about jumbo frames.
    const auto mtu = [&](uint32_t v) { return check(ZEXconfig_check_wireguard_server_mtu, s, v); };
    EXPECT_EQ(mtu(552), "");
    EXPECT_EQ(mtu(1500), "");
    EXPECT_EQ(mtu(551), "check remote-access Wireguard 's1' 'mtu': value is invalid. The correct value is in the range 552-10000");
    EXPECT_EQ(mtu(10001), "check remote-access Wireguard 's1' 'mtu': value is invalid. The correct value is in the range 552-10000");
    EXPECT_EQ(mtu(1501), "check remote-access Wireguard 's1' 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first");
    // Set directly in the candidate; the check reads it from there, and the upper end of the range
    // now passes.
    candidate()->system.jumbo = 1;
    EXPECT_EQ(mtu(10000), "");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_port, s, uint32_t{6000}), "check 'port': this port is used by the Wireguard 's2'");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_port, s, uint32_t{6001}), "");

    network_ip_prefix_t p;
    // The parsed prefix stays in p after the call, which the size test further down makes use of.
    const auto local = [&](const char *text) {
        network_ip_parse_prefix(text, &p);
        return check(ZEXconfig_check_wireguard_server_local_address, s, p);
    };
    EXPECT_EQ(local("10.1.0.0/24"), "subnet address can not be used as ip address of Wireguard interface");
    EXPECT_EQ(local("10.1.0.255/24"), "broadcast address can not be used as ip address of Wireguard interface");
    // A /31 or /32 has no separate subnet and broadcast address, so its first and last addresses
    // are usable. In the /24 above the same positions are refused.
    EXPECT_EQ(local("10.1.0.0/31"), "");
    EXPECT_EQ(local("10.1.0.7/32"), "");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_local_address, s, p, 12),
              "check remote-access Wireguard 's1' 'local-address': address have wrong size");

    char zone[13] = "";
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_security_zone, s, zone),
              "check remote-access Wireguard 's1' 'security-zone': security zone is not specified");
    snprintf(zone, sizeof zone, "nozone");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_security_zone, s, zone),
              "check remote-access Wireguard 's1': 'security-zone': specified security zone 'nozone' does not exist");

    // No other server names s2.key, so s1 may switch to it; the file itself was written by SetUp.
    char key[32] = "s2.key";
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_private_key, s, key), "");
    snprintf(key, sizeof key, "t1.key");
    // This load leaves the servers in place and adds an enabled tunnel that already uses t1.key.
    ASSERT_EQ(load(R"({"tunnels":{"wireguards":{"wireguard 1":{"enable":true,"private-key":"t1.key"}}}})"), 0) << captured();
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_private_key, s, key),
              "check remote-access Wireguard 's1' 'private-key': file t1.key is used in tunnel wireguard 1");
    // 40 of the 44 base64 characters stand for 30 bytes, too few for a key of 32, while the line
    // end is as it should be.
    private_key("bad.key", key_text(1).substr(0, 40) + "\r\n");
    snprintf(key, sizeof key, "bad.key");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_private_key, s, key), "crypto file 'bad.key' is invalid");
}

TEST_F(WireguardServersTest, VrfOfAServer) {
    // The VRF, the zone and the server are loaded together, since the checks below look up the
    // first two by name in the candidate.
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"security":{"zones":{"z1":{}},"remote-access":{"wireguard-servers":{)" + good_server() +
                   "}}}}"),
              0)
        << captured();
    Server *s = server("s1");
    // The check may rewrite the value it is given: "1" goes in and an empty name comes out, so the
    // buffer must be writable and is looked at afterwards.
    char vrf[32] = "1";
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_vrf_instance, s, vrf), "");
    EXPECT_EQ(vrf[0], 0) << "the global VRF's name is held as the empty name";
    snprintf(vrf, sizeof vrf, "red");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_vrf_instance, s, vrf), "check remote-access Wireguard 's1': VRF 'red' does not exist");
    snprintf(vrf, sizeof vrf, "blue");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_vrf_instance, s, vrf), "");
    // The zone is written into the record directly. "blue" passed just before, so the refusal that
    // follows comes from the zone alone.
    snprintf(s->security_zone, sizeof s->security_zone, "z1");
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_vrf_instance, s, vrf),
              "check remote-access Wireguard 's1': can not change VRF instance on interface because:\n"
              "\tused in the security zone 'z1'\n");
}

TEST_F(WireguardServersTest, ListsAtTheirLimits) {
    std::string many;
    // Fills the list to its limit of 16 servers, s1 to s16, so that the create for s17 finds no
    // free slot.
    for (int i = 1; i <= 16; ++i) many += (i > 1 ? "," : "") + std::string("\"s") + std::to_string(i) + "\":{}";
    ASSERT_EQ(load_servers(many), 0) << captured();
    EXPECT_EQ(ZEXconfig_wireguard_servers_create(&list(), "s17", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "reached the limit of the number of Wireguard servers, delete some first");

    auto &peers = list().element[0]->peers;
    for (const char *n : {"1", "128"}) {
        const int i = ZEXconfig_wireguard_server_peers_create(&peers, n, candidate(), &err_);
        // The slot returned is the number less one, 0 for "1" and 127 for "128", which tests both
        // ends of the list.
        ASSERT_EQ(i, atoi(n) - 1);
        ZEXconfig_wireguard_server_peer_name_set(peers.element[i], n);
    }
    EXPECT_EQ(ZEXconfig_wireguard_server_peers_create(&peers, "1", candidate(), &err_), -1) << "the number is in use";
    // Cleared so that the count after the next call is that call's own: a name that is no number
    // is refused without a log line, whereas the numbers 0 and 129 do log one.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_wireguard_server_peers_create(&peers, "x", candidate(), &err_), -1);
    EXPECT_EQ(ZEXlog_capture_count(), 0u);
    for (const char *n : {"0", "129"}) {
        EXPECT_EQ(ZEXconfig_wireguard_server_peers_create(&peers, n, candidate(), &err_), -1);
        EXPECT_NE(captured().find("OUT_OF_RANGE check failed: idx is really out of range"), std::string::npos) << n;
    }
    // The query allocates the buffer and reports the length written in curr; the caller frees it.
    // Each number is followed by a space, the last one included.
    char *buf = nullptr;
    uint32_t size = 0, curr = 0;
    ASSERT_EQ(ZEXconfig_wireguard_server_peers_names_get(candidate(), &peers, nullptr, &buf, &size, &curr), 0);
    EXPECT_EQ(std::string(buf, curr), "1 128 ");
    free(buf);
    // The PPTP list's names query answers for the WireGuard servers too.
    buf = nullptr;
    // The old buffer has been freed, so pointer, size and position all go back to zero before the
    // next query.
    size = curr = 0;
    auto *ra = ZEXconfig_remote_access_of(candidate()->security.remote_access);
    // The command text picks the WireGuard servers although the PPTP list is passed in. Only the
    // first 8 characters are compared, the first three of the 16 names.
    ASSERT_EQ(ZEXconfig_pptp_servers_names_get(candidate(), &ra->pptp_servers, "show server wireguard", &buf, &size, &curr), 0);
    EXPECT_EQ(std::string(buf, 8), "s1 s2 s3");
    free(buf);
}

// Tunnel peers: their own remote end, their messages and their list check.
class WireguardTunnelPeersTest : public WireguardServersTest {
protected:
    // Peer 1 is complete, and the text in peer goes in behind its members, so here too a key given
    // again replaces the earlier value.
    std::string tunnel_json(const std::string &peer) {
        return R"({"tunnels":{"wireguards":{"wireguard 1":{"enable":true,"port":51821,"address":{"address":"10.40.0.1","prefix_len":24},)"
               R"("private-key":"t1.key","peers":{"1":{"enable":true,"remote_address":"203.0.113.7","remote_port":51820,)"
               R"("keepalive":25,"public-key":"p3.pub","access-addresses":"10.80.0.0/24")" +
               peer + "}}}}}}";
    }
    // Runs the check of tunnel 1 alone, without the servers and without the comparison between
    // servers and tunnels.
    std::string check_tunnel() {
        ZEXobject_error_description_clear(&err_);
        if (ZEXconfig_check_tunnels_wireguard(cfgs(), tunnel(1), &err_) != 0) return err_.text;
        return "";
    }
};

TEST_F(WireguardTunnelPeersTest, TunnelPeerRules) {
    ASSERT_EQ(load(tunnel_json("")), 0) << captured();
    EXPECT_EQ(check_tunnel(), "");
    auto *peer = ZEXconfig_tunnels_wireguard_peers_of(tunnel(1))->element[0];
    ASSERT_NE(peer, nullptr);
    network_ip_address_t a;
    const auto remote = [&](const char *text) {
        network_ip_parse_address(text, &a);
        return check(ZEXconfig_check_tunnels_wireguard_peer_remote_address, peer, a);
    };
    EXPECT_EQ(remote("127.0.0.1"), "check tunnels wireguard peer 'remote address' failed: loopback address can not be used");
    EXPECT_EQ(remote("224.0.0.1"), "check tunnels wireguard peer 'remote address' failed: multicast address can not be used");
    EXPECT_EQ(remote("198.51.100.1"), "");

    // Seed 300 is that of t1.key, the tunnel's private key, so this file holds the tunnel's own
    // public key.
    public_key("own.pub", public_of(key_text(300)));
    // Each entry replaces one member of peer 1. A remote port of 0 and an empty address both count
    // as not configured.
    const struct {
        std::string peer;
        std::string expect;
    } cases[] = {
        {R"(,"remote_port":0)", "check tunnel Wireguard 1 peer 1: configure remote port first"},
        {R"(,"remote_address":"")", "check tunnel Wireguard 1 peer 1: configure remote address first"},
        {R"(,"access-addresses":"10.80.0.1/24")", "check tunnel Wireguard 1 peer '1': prefix is not subnet address"},
        {R"(,"access-addresses":"")", "check tunnel Wireguard 1 peer '1': configure access-addresses first"},
        {R"(,"public-key":"own.pub")",
         "check tunnel Wireguard 1 peer 1 'public-key': peer cannot have the public-key generated from tunnel's private key"},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(tunnel_json(c.peer)), 0) << c.peer << captured();
        EXPECT_EQ(check_tunnel(), c.expect) << c.peer;
    }
    // An enabled tunnel whose peers are all disabled passes the list check.
    zex::test::reset_root(candidate());
    // The later "enable" overrides the true given for peer 1, the tunnel's one peer. The list
    // check is called directly, so the tunnel's own rules have no part in the result.
    ASSERT_EQ(load(tunnel_json(R"(,"enable":false)")), 0);
    EXPECT_EQ(ZEXconfig_check_tunnels_wireguard_peers(cfgs(), tunnel(1)->peers, &err_), 0) << err_.text;
}

// Keys and access addresses across servers and tunnels.
TEST_F(WireguardTunnelPeersTest, ServersAndTunnelsShareKeysAndAddresses) {
    // The tunnel's key file holds the server's key under another name.
    private_key("t1.key", key_text(101));
    ASSERT_EQ(load(tunnel_json("")), 0) << captured();
    ASSERT_EQ(load_servers(good_server()), 0) << captured();
    EXPECT_EQ(validate(), "check tunnel Wireguard 1 'private-key': file t1.key contains same key as file in remote-access Wireguard 's1'");
    // Gives the tunnel its own key back, or the shared key could be refused before the addresses
    // are compared.
    private_key("t1.key", key_text(300));

    // A server peer reaching what a tunnel peer reaches, in the same VRF.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(tunnel_json("")), 0) << captured();
    ASSERT_EQ(load_servers(good_server("s1", R"(,"access-addresses":"10.80.0.16/28")")), 0) << captured();
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_wireguard_specific(candidate(), &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check remote-access Wireguard 's1' peer 2: access-addresses intersect with access-addresses from tunnel Wireguard 1 peer 1");
    // Its enable check says so too, with the list walked and with a validation's index.
    Server *s = server("s1");
    const uint8_t on = 1;
    // This text differs from the one above in a single word, "on" for "from", because the enable
    // check and the cross-check each word their own refusal.
    const std::string expect =
        "check remote-access Wireguard 's1' peer 2: access-addresses intersect with access-addresses on tunnel Wireguard 1 peer 1";
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_peer_enable, s->peers.element[1], on), expect);
    {
        // The scope ends before the tunnel and the server are changed below, as it stands for a
        // time in which nothing is changed.
        zex::core::ReadOnlyScope scope;
        EXPECT_EQ(check(ZEXconfig_check_wireguard_server_peer_enable, s->peers.element[1], on), expect);
        EXPECT_EQ(check(ZEXconfig_check_wireguard_server_peer_enable, s->peers.element[0], on), "");
    }
    // A disabled tunnel is not compared; enabling the server compares its own peers.
    tunnel(1)->enable = 0;
    EXPECT_EQ(check(ZEXconfig_check_wireguard_server_peer_enable, s->peers.element[1], on), "");
    EXPECT_EQ(validate(), "");
    // In different VRFs the same addresses pass.
    tunnel(1)->enable = 1;
    // Only the VRF name in the server's record changes. No VRF called blue has been loaded, and
    // the cross-check does not ask for one: it is enough that the names differ.
    snprintf(s->vrf_instance, sizeof s->vrf_instance, "blue");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_wireguard_specific(candidate(), &err_), 0) << err_.text;
}

// The other areas that read these records: the network-group guard, the
// zone guard and the listening ports.
TEST_F(WireguardTunnelPeersTest, OtherAreasSeeTheServersAndPeers) {
    // The group lan is used by peer 3 of tunnel 2 and the zone z1 by server s1; these two uses are
    // what the refusals below must name.
    ASSERT_EQ(load(R"({"object-group":{"networks":{"lan":{"prefixes":{"10.90.0.0/24":{}}}}},)"
                   R"("security":{"zones":{"z1":{}},"remote-access":{"wireguard-servers":{"s1":{"security-zone":"z1"}}}},)"
                   R"("tunnels":{"wireguards":{"wireguard 2":{"peers":{"3":{"access-addresses":"object-group lan"}}}}}})"),
              0)
        << captured();
    auto &groups = candidate()->object_group.networks;
    ZEXobject_error_description_clear(&err_);
    // Setting the group back to its defaults would take it from the peer that refers to it, so it
    // is refused while the peer does.
    EXPECT_EQ(ZEXconfig_object_group_network_default(groups.element[0], candidate(), &err_, 0), -1);
    EXPECT_STREQ(err_.text, "object-group 'lan' used in tunnel wireguard '2' in peer 3");

    // An enabled server listens on its port in its VRF, as an enabled tunnel does.
    ASSERT_EQ(load(R"({"tunnels":{"wireguards":{"wireguard 1":{"enable":true,"port":51820}}},)"
                   R"("security":{"remote-access":{"wireguard-servers":{"s1":{"enable":true,"port":51820}}}}})"),
              0)
        << captured();
    ZEXobject_error_description_clear(&err_);
    // Tunnel 1 and server s1 both listen on 51820 in the same VRF. Moving the server to 51821 is
    // all it takes for the check to pass.
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), -1);
    EXPECT_NE(std::string(err_.text).find("remote-access Wireguard 's1'"), std::string::npos) << err_.text;
    server("s1")->port = 51821;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), 0) << err_.text;

    auto &zones = candidate()->security.zones;
    ZEXobject_error_description_clear(&err_);
    // The zone was given to s1 by the first load; the second load changed other members of s1 and
    // left it in place.
    EXPECT_EQ(ZEXconfig_security_zone_default(&zones.element[0], candidate(), &err_, 0), -1);
    EXPECT_NE(std::string(err_.text).find("\tis being used in wireguard server 's1'\n"), std::string::npos) << err_.text;
}

// Each entry point of both peer lists logs its own name on a null pointer,
// though the two kinds share their bodies.
TEST_F(WireguardServersTest, GuardLinesNameTheEntryPoint) {
    ZEXobject_error_description e{};
    // Each entry holds the name the log line must carry, the call with a null pointer, and the
    // argument the line must name. Some calls pass several nulls, so the expected argument also
    // fixes which one is tested first. Entries come in pairs, server and tunnel, and a new entry
    // point shared by both lists needs one of each.
    const zex::test::GuardCase cases[] = {
        {"ZEXconfig_init_wireguard_server_peers", [&] { ZEXconfig_init_wireguard_server_peers(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_tunnels_wireguard_peers", [&] { ZEXconfig_init_tunnels_wireguard_peers(nullptr, nullptr); }, "o"},
        {"ZEXconfig_wireguard_server_peers_default", [&] { ZEXconfig_wireguard_server_peers_default(nullptr, candidate(), &e); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peers_default", [&] { ZEXconfig_tunnels_wireguard_peers_default(nullptr, candidate(), &e); }, "o"},
        {"ZEXconfig_wireguard_server_peers_alloc", [&] { ZEXconfig_wireguard_server_peers_alloc(nullptr, "1", nullptr, nullptr); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peers_alloc", [&] { ZEXconfig_tunnels_wireguard_peers_alloc(nullptr, "1", nullptr, nullptr); }, "o"},
        {"ZEXconfig_wireguard_server_peers_search", [&] { ZEXconfig_wireguard_server_peers_search(nullptr, "1", nullptr, nullptr); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peers_search", [&] { ZEXconfig_tunnels_wireguard_peers_search(nullptr, "1", nullptr, nullptr); }, "o"},
        {"ZEXconfig_wireguard_server_peers_create", [&] { ZEXconfig_wireguard_server_peers_create(nullptr, "1", nullptr, nullptr); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peers_create", [&] { ZEXconfig_tunnels_wireguard_peers_create(nullptr, "1", nullptr, nullptr); }, "o"},
        {"ZEXconfig_wireguard_server_peers_clear", [&] { ZEXconfig_wireguard_server_peers_clear(nullptr, 0); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peers_clear", [&] { ZEXconfig_tunnels_wireguard_peers_clear(nullptr, 0); }, "o"},
        {"ZEXconfig_wireguard_server_peers_names_get", [&] { ZEXconfig_wireguard_server_peers_names_get(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peers_names_get", [&] { ZEXconfig_tunnels_wireguard_peers_names_get(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }, "o"},
        {"ZEXconfig_wireguard_server_peers_filter_init", [&] { ZEXconfig_wireguard_server_peers_filter_init(nullptr, "all"); }, "filter"},
        {"ZEXconfig_tunnels_wireguard_peers_filter_init", [&] { ZEXconfig_tunnels_wireguard_peers_filter_init(nullptr, "all"); }, "filter"},
        {"ZEXconfig_check_wireguard_server_peers", [&] { ZEXconfig_check_wireguard_server_peers(nullptr, nullptr, &e); }, "data"},
        {"ZEXconfig_check_tunnels_wireguard_peers", [&] { ZEXconfig_check_tunnels_wireguard_peers(nullptr, nullptr, &e); }, "data"},
        {"ZEXconfig_init_wireguard_server_peer", [&] { ZEXconfig_init_wireguard_server_peer(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_tunnels_wireguard_peer", [&] { ZEXconfig_init_tunnels_wireguard_peer(nullptr, nullptr); }, "o"},
        {"ZEXconfig_wireguard_server_peer_name_get", [&] { ZEXconfig_wireguard_server_peer_name_get(nullptr); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peer_name_get", [&] { ZEXconfig_tunnels_wireguard_peer_name_get(nullptr); }, "o"},
        {"ZEXconfig_wireguard_server_peer_name_set", [&] { ZEXconfig_wireguard_server_peer_name_set(nullptr, "1"); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peer_name_set", [&] { ZEXconfig_tunnels_wireguard_peer_name_set(nullptr, "1"); }, "o"},
        {"ZEXconfig_wireguard_server_peer_default", [&] { ZEXconfig_wireguard_server_peer_default(nullptr, nullptr, nullptr, 0); }, "o"},
        {"ZEXconfig_tunnels_wireguard_peer_default", [&] { ZEXconfig_tunnels_wireguard_peer_default(nullptr, nullptr, nullptr, 0); }, "o"},
        {"ZEXconfig_check_wireguard_server_peer", [&] { ZEXconfig_check_wireguard_server_peer(nullptr, nullptr, &e); }, "data"},
        {"ZEXconfig_check_tunnels_wireguard_peer", [&] { ZEXconfig_check_tunnels_wireguard_peer(nullptr, nullptr, &e); }, "data"},
        {"ZEXconfig_check_wireguard_server_peer_enable", [&] { ZEXconfig_check_wireguard_server_peer_enable(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_tunnels_wireguard_peer_enable", [&] { ZEXconfig_check_tunnels_wireguard_peer_enable(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_wireguard_server_peer_access_addresses", [&] { ZEXconfig_check_wireguard_server_peer_access_addresses(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_tunnels_wireguard_peer_access_addresses", [&] { ZEXconfig_check_tunnels_wireguard_peer_access_addresses(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_wireguard_server_peer_public_key", [&] { ZEXconfig_check_wireguard_server_peer_public_key(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_tunnels_wireguard_peer_public_key", [&] { ZEXconfig_check_tunnels_wireguard_peer_public_key(nullptr, nullptr, nullptr, 0, &e); }, "root"},
    };
    zex::test::expect_guard_lines(cases);
}

TEST_F(WireguardServersTest, AddressElement) {
    // Tested on a record of its own, outside the candidate, with a null parent.
    ZEXconfig_wireguard_address_t a{};
    ZEXconfig_init_wireguard_address(&a, nullptr);
    EXPECT_EQ(ZEXconfig_wireguard_address_name_set(&a, "192.0.2.9"), 0);
    EXPECT_STREQ(ZEXconfig_wireguard_address_name_get(&a), "192.0.2.9");
    // The two columns after the text are the return code and the refusal. Text that is no address
    // at all is refused with -1 but without a message.
    const struct {
        const char *text;
        int rc;
        const char *expect;
    } cases[] = {{"192.0.2.9", 0, ""}, {"224.0.0.5", -1, "IP address is a multicast"},
                 {"240.0.0.1", -1, "IP address is an experimental"},
                 // The limited broadcast is no class E address, though class E is tested first.
                 {"255.255.255.255", -1, "IP address is a broadcast"}, {"255.255.255.254", -1, "IP address is an experimental"},
                 {"not an address", -1, ""}};
    for (const auto &c : cases) {
        // Cleared in each round, or the text of one refusal would still be there for an entry that
        // expects none.
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_wireguard_address_check(c.text, &a, &err_), c.rc) << c.text;
        EXPECT_STREQ(err_.text, c.expect) << c.text;
    }
}

}  // namespace
