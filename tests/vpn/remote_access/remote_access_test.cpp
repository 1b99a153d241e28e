// The remote-access node: its place below the security node and its lists,
// the PPTP and L2TP name queries, and the owner of a server's address
// sub-nodes.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "vpn/remote_access/ra_internal.hpp"
#include "zexconfig/root.h"
#include "zexconfig/vpn_remote_access.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The fixture hands each test a candidate tree and works on it in two ways: load() goes through
// the JSON parser, while place() writes straight into a server's record and so skips the parser
// and the checks.
class RemoteAccessTest : public zex::test::BlockTest {
protected:
    // The node is looked up at each call and returned by reference, so what a test writes through
    // it lands in the candidate itself.
    ZEXconfig_remote_access_t &ra() { return *ZEXconfig_remote_access_of(candidate()->security.remote_access); }
    // Text that is no JSON fails the test here and yields -1; otherwise the parser's own code
    // comes back, so that a caller can also expect a refusal.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Puts a server in slot i of a PPTP or L2TP list, in use or not.
    template <typename Server>
    static void place(Server &s, const char *name, bool used) {
        strncpy(s.name, name, sizeof s.name - 1);
        // Bit 0 of obj_flags marks a slot as in use. It is only ever set here, so passing false
        // leaves a slot as it was and does not free it.
        if (used) s.hdr.obj_flags |= 1;
    }
};

TEST_F(RemoteAccessTest, NodeSitsBelowSecurityAndInitialisesItsFourLists) {
    ZEXconfig_remote_access_t &r = ra();
    // The node is part of the candidate's own block, so its place is a plain byte distance from
    // the start; a member added or resized before it moves it and fails this line.
    EXPECT_EQ(reinterpret_cast<uint8_t *>(&r) - reinterpret_cast<uint8_t *>(candidate()), 34630160);
    EXPECT_EQ(r.hdr.type, static_cast<uint32_t>(ZEXconfig_type__remote_access));
    EXPECT_EQ(r.hdr.parent, &candidate()->security);
    // The mask looks at the three lowest flag bits, which must all be set, and leaves the higher
    // bits open.
    EXPECT_EQ(r.hdr.obj_flags & 0x07, 0x07);
    const struct {
        const ZEXobject_header_t *list;
        uint32_t type;
    } lists[] = {{&r.pptp_servers.hdr, ZEXconfig_type__pptp_servers},
                 {&r.l2tp_servers.hdr, ZEXconfig_type__l2tp_servers},
                 {&r.openvpn_servers.hdr, ZEXconfig_type__openvpn_servers},
                 {&r.wireguard_servers.hdr, ZEXconfig_type__wireguard_servers}};
    for (const auto &l : lists) {
        EXPECT_EQ(l.list->type, l.type);
        EXPECT_EQ(l.list->parent, &r);
        EXPECT_TRUE(l.list->obj_flags & 1);
    }
    // The first PPTP and L2TP servers lie where the address checks of the
    // other servers find them.
    EXPECT_EQ(reinterpret_cast<uint8_t *>(&r.pptp_servers.element[1]) - reinterpret_cast<uint8_t *>(candidate()),
              34630178 + 691);
    // The sum pins the record size as well as the start: a first server at 34641243 and 1897 bytes
    // per server put element[1] at 34643140.
    EXPECT_EQ(reinterpret_cast<uint8_t *>(&r.l2tp_servers.element[1]) - reinterpret_cast<uint8_t *>(candidate()),
              34641243 + 1897);
}

TEST_F(RemoteAccessTest, SavesItsListsAndLoadsThemBack) {
    JsonPtr saved(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate()->security.remote_access, cfgs(), nullptr, saved.get(), 0), 0);
    // No server has been placed, yet each of the four keys must be in the output: a full save
    // writes empty lists too.
    for (const char *key : {"pptp-servers", "l2tp-servers", "openvpn-servers", "wireguard-servers"})
        EXPECT_NE(cJSON_GetObjectItem(saved.get(), key), nullptr) << key;
    EXPECT_EQ(load(R"({"security":{"remote-access":{"pptp-servers":{},"l2tp-servers":{},"openvpn-servers":{},)"
                   R"("wireguard-servers":{}}}})"),
              0)
        << zex::test::captured();
    // A key the node does not know makes the whole load fail, it is not skipped.
    EXPECT_NE(load(R"({"security":{"remote-access":{"servers":{}}}})"), 0);
}

TEST_F(RemoteAccessTest, SearchesFindServersInUseByTheirExactName) {
    place(ra().pptp_servers.element[2], "p1", true);
    place(ra().pptp_servers.element[5], "p2", false);
    place(ra().l2tp_servers.element[7], "l1", true);
    // Both searches share one signature, so one table drives them. The misses cover another letter
    // case, a slot not in use, a name held by the other list, and a mere beginning of a name ("l"
    // for "l1").
    const struct {
        int (*search)(ZEXconfig_remote_access_t *, const char *);
        const char *name;
        int index;
    } cases[] = {
        {ZEXconfig_search_pptp_by_name, "p1", 2},  {ZEXconfig_search_pptp_by_name, "P1", -1},
        {ZEXconfig_search_pptp_by_name, "p2", -1}, {ZEXconfig_search_pptp_by_name, "l1", -1},
        {ZEXconfig_search_l2tp_by_name, "l1", 7},  {ZEXconfig_search_l2tp_by_name, "p1", -1},
        {ZEXconfig_search_l2tp_by_name, "l", -1},
    };
    for (const auto &c : cases) EXPECT_EQ(c.search(&ra(), c.name), c.index) << c.name;
}

TEST_F(RemoteAccessTest, CreateTakesTheFirstFreeL2tpServer) {
    for (uint32_t i = 0; i < 3; ++i) place(ra().l2tp_servers.element[i], ("l" + std::to_string(i)).c_str(), true);
    EXPECT_EQ(ZEXconfig_create_l2tp_by_name(&ra(), "l0"), 3);  // a name already taken still gets a server
    EXPECT_STREQ(ra().l2tp_servers.element[3].name, "l0");
    EXPECT_TRUE(ra().l2tp_servers.element[3].hdr.obj_flags & 1);
    // Slots 0 and 3 now both hold "l0"; the search goes by the lowest slot and answers 0.
    EXPECT_EQ(ZEXconfig_search_l2tp_by_name(&ra(), "l0"), 0);
    const std::string longer(40, 'x');
    EXPECT_EQ(ZEXconfig_create_l2tp_by_name(&ra(), longer.c_str()), 4);
    // Of the 40 characters 31 are kept, which leaves room for the terminator, and the cut is no
    // error.
    EXPECT_EQ(std::string(ra().l2tp_servers.element[4].name), longer.substr(0, 31));
    for (uint32_t i = 5; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i)
        EXPECT_EQ(ZEXconfig_create_l2tp_by_name(&ra(), "more"), static_cast<int>(i));
    // The copy is taken once the last slot is filled, so the byte comparison below shows that a
    // refused create leaves the list untouched.
    const ZEXconfig_l2tp_servers_t before = ra().l2tp_servers;
    EXPECT_EQ(ZEXconfig_create_l2tp_by_name(&ra(), "full"), -1);
    EXPECT_EQ(memcmp(&before, &ra().l2tp_servers, sizeof before), 0);
    EXPECT_EQ(zex::test::captured(), "");
}

TEST_F(RemoteAccessTest, NullArgumentsAreRefusedWithALine) {
    EXPECT_EQ(ZEXconfig_search_pptp_by_name(nullptr, "p1"), -1);
    EXPECT_EQ(ZEXconfig_search_l2tp_by_name(&ra(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_create_l2tp_by_name(&ra(), nullptr), -1);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_remote_access(cfgs(), nullptr, &err), -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find(":ZEXconfig_search_pptp_by_name:"), std::string::npos) << log;
    EXPECT_NE(log.find("PTR_IS_NULL: cfg\n"), std::string::npos) << log;
    EXPECT_NE(log.find("PTR_IS_NULL: name\n"), std::string::npos) << log;
    // Four refused calls give four log lines, one each.
    EXPECT_EQ(ZEXlog_capture_count(), 4u) << log;
}

TEST_F(RemoteAccessTest, AddressSubNodesFindTheirServer) {
    ZEXconfig_pptp_server_t &p = ra().pptp_servers.element[0];
    ZEXconfig_l2tp_server_t &l = ra().l2tp_servers.element[1];
    place(p, "p1", true);
    place(l, "l1", true);
    // The lookups tell PPTP from L2TP by the type in the parent's header, so it must be set before
    // they are asked.
    p.hdr.type = ZEXconfig_type__pptp_server;
    l.hdr.type = ZEXconfig_type__l2tp_server;
    // A sub-node starts with an object header, and its parent pointer is the way up to the server;
    // it is set by hand here.
    auto sub = [](void *rec, void *parent) {
        auto *h = static_cast<ZEXobject_header_t *>(rec);
        h->parent = parent;
        return rec;
    };
    void *p_local = sub(&p.local_address, &p), *l_remote = sub(&l.remote_address, &l);
    EXPECT_STREQ(zex::ra::get_parent_server_name(p_local, "local_addr"), "p1");
    EXPECT_STREQ(zex::ra::get_parent_server_type(p_local, "local_addr"), "pptp");
    EXPECT_STREQ(zex::ra::get_parent_server_name(l_remote, "remote_addr"), "l1");
    EXPECT_STREQ(zex::ra::get_parent_server_type(l_remote, "remote_addr"), "l2tp");
    // Each lookup crosses over: from the local address to the remote one of the same server, and
    // the other way round.
    EXPECT_EQ(zex::ra::get_parent_server_remote_addr(p_local), &p.remote_address);
    EXPECT_EQ(zex::ra::get_parent_server_local_addr(l_remote), &l.local_address);
    EXPECT_EQ(zex::test::captured(), "");

    // A zeroed buffer stands in for an address whose parent is the remote-access node, which is no
    // server. Names and types then come back as empty strings, addresses as null.
    uint8_t stray[81] = {};
    sub(stray, &ra());
    EXPECT_STREQ(zex::ra::get_parent_server_name(stray, "outside_addr"), "");
    EXPECT_STREQ(zex::ra::get_parent_server_type(stray, "outside_addr"), "");
    EXPECT_EQ(zex::ra::get_parent_server_remote_addr(stray), nullptr);
    EXPECT_EQ(zex::ra::get_parent_server_local_addr(stray), nullptr);
    // The 121 is the type of the remote-access node set as parent above, and the lines follow the
    // order of the four calls.
    EXPECT_EQ(zex::test::captured(),
              "%ZEX_CONFIG-E-ERR: <get_parent_server_name> unexpected parent type 121\n"
              "%ZEX_CONFIG-E-ERR: <get_parent_server_type> unexpected parent type 121\n"
              "%ZEX_CONFIG-E-ERR: <get_parent_server_remote_addr> unexpected parent type 121\n"
              "%ZEX_CONFIG-E-ERR: <get_parent_server_local_addr> unexpected parent type 121\n");
}

// The security area runs the remote-access check: a default candidate passes.
TEST_F(RemoteAccessTest, DefaultCandidateValidates) {
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_remote_access(cfgs(), candidate()->security.remote_access, &err), 0);
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
}

}  // namespace
