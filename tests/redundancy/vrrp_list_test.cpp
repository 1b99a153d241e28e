// The VRRP group list: names, order, creation limits, removal by interface,
// and the names callback.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vrrp_fixture.hpp"

namespace {

using zex::test::cat;

class VrrpListTest : public zex::test::VrrpTest {};

TEST_F(VrrpListTest, NamesParseIntoIdentityAndCreateSetsTheProtocolVersion) {
    const struct {
        const char *name;
        int result;
        uint32_t version;      // IP version parsed
        uint32_t protocol;     // "version" attribute after create
        const char *reason;    // error record after a refusal
    } cases[] = {
        {"ipv4 10 gigabitethernet 1/0/1", 0, 1, 2, ""},
        {"ipv6 11 gigabitethernet 1/0/1", 0, 2, 3, ""},
        {"ipv4 12 gigabitethernet 1/0/1-3", -1, 0, 0, "check 'vrrp 12': interface range not supported"},
        {"ipv4 13 gigabitethernet 1/0/1,1/0/2", -1, 0, 0, "check 'vrrp 13': interface range not supported"},
        {"ipv5 14 gigabitethernet 1/0/1", -1, 0, 0, ""},
        {"ipv4 15 gigabitethernet", -1, 0, 0, ""},
        {"ipv4 x16 gigabitethernet 1/0/1", -1, 0, 0, ""},
        {"ipv4 17 nosuchkind 1/0/1", -1, 0, 0, ""},
    };
    for (const auto &c : cases) {
        // The index returned is the slot the new group landed in, so the record can be read back
        // from it. A refused row ends after its text is checked, as there is no record to look at.
        const int idx = create(c.name);
        EXPECT_EQ(idx >= 0 ? 0 : -1, c.result) << c.name;
        // The range names get far enough to yield an id, so their refusal can name 'vrrp 12' or
        // 'vrrp 13'. A name that does not parse at all leaves the error record empty; its reason
        // goes to the log.
        EXPECT_EQ(text(), c.reason) << c.name;
        if (idx < 0) continue;
        const ZEXconfig_vrrp_t *g = vrrps()->element[idx];
        EXPECT_EQ(g->ip_version, c.version) << c.name;
        EXPECT_EQ(g->version, c.protocol) << c.name;
        EXPECT_STREQ(ZEXconfig_vrrp_name_get(g), c.name);
    }
    // A word longer than its buffer is refused, never cut to fit.
    uint32_t v = 0, id = 0;
    ZEXconfig_iface_desc_t d;
    EXPECT_EQ(ZEXconfig_vrrp_name_parse("ipv4 1 gigabitethernet 1/0/1111111111111111111111", &v, &id, &d, nullptr), -1);
    // Words after the interface are ignored: the parse returns 0 and still delivers id 1.
    EXPECT_EQ(ZEXconfig_vrrp_name_parse("ipv4 1 gigabitethernet 1/0/1 trailing words", &v, &id, &d, nullptr), 0);
    EXPECT_EQ(id, 1u);
}

// The name is "<version> <vrid> <interface>" as "%s %d %s" prints it, for
// any id the record holds and into buffers too small for it.
TEST_F(VrrpListTest, TheNameIsPrintedAsTheFormatPrintsIt) {
    ASSERT_GE(create("ipv6 10 gigabitethernet 1/0/1"), 0) << text();
    // Works on a copy of the record, so that ids and versions can be overwritten without
    // disturbing the sorted list. The created group is there to supply a resolved interface.
    ZEXconfig_vrrp_t g = *vrrps()->element[0];
    char iface[64];
    ASSERT_EQ(ZEXconfig_iface_stringize_desc(&g.desc, 0, iface, sizeof iface), 0);
    // The ids vary the number of digits and the sign. INT32_MIN matters most: its magnitude does
    // not fit an int32_t, so code that prints a negative id by negating it first would overflow.
    for (const int32_t vrid : {0, 1, 9, 10, 255, 65536, -1, -255, INT32_MAX, INT32_MIN})
        for (const uint32_t version : {1u, 2u})
            for (const uint32_t size : {1u, 5u, 8u, 12u, 64u, 512u}) {
                g.vrid = vrid;
                g.ip_version = version;
                char want[600], got[600];
                // snprintf returns the length of the whole text without its terminator, even when
                // it has to cut. "ipv4 10 gigabitethernet 1/0/1" has 29 characters, so size 12
                // leaves "ipv4 10 gig" and n is 29.
                const int n = snprintf(want, size, "%s %d %s", version == 1 ? "ipv4" : "ipv6", vrid, iface);
                // Filled with 'z' so that a missing terminator shows up as a mismatch instead of
                // being hidden by a zero byte already there.
                memset(got, 'z', sizeof got);
                // A text of n characters needs n + 1 bytes, so n equal to size already counts as
                // cut. The call then returns -1, yet must leave the same terminated beginning that
                // snprintf does; at size 1 that is an empty string.
                EXPECT_EQ(ZEXconfig_vrrp_name_stringize(&g, got, size), static_cast<uint32_t>(n) >= size ? -1 : 0)
                    << vrid << " " << size;
                EXPECT_STREQ(got, want) << vrid << " " << size;
            }
}

TEST_F(VrrpListTest, ANameThatDoesNotParseIsLoggedAndChangesNothing) {
    ASSERT_GE(create("ipv4 10 gigabitethernet 1/0/1"), 0) << text();
    ZEXconfig_vrrp_t *g = vrrps()->element[0];
    // Empties the log so that the comparison sees the failed call alone: first the line of the
    // parser, then that of the setter that called it.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_vrrp_name_set(g, "ipv5 14 gigabitethernet 1/0/2"), -1);
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_vrrp_name_parse> ip version invalid 'ipv5'\n"
                                     "%ZEX_CONFIG-E-ERR: <ZEXconfig_vrrp_name_set> ZEXconfig_vrrp_name_parse failed\n");
    // The rejected name also had another interface, 1/0/2. The old name coming back whole shows
    // that nothing of the new one was stored.
    EXPECT_STREQ(ZEXconfig_vrrp_name_get(g), "ipv4 10 gigabitethernet 1/0/1");
}

TEST_F(VrrpListTest, TheListStaysSortedByIdThenInterfaceAndNamesTwoBuffersInTurn) {
    // One id on two interfaces needs two VRFs: gi 1/0/2 is in "blue".
    ASSERT_GE(create("ipv4 12 gigabitethernet 1/0/1"), 0) << text();
    ASSERT_GE(create("ipv4 5 gigabitethernet 1/0/2"), 0) << text();
    ASSERT_GE(create("ipv4 5 gigabitethernet 1/0/1"), 0) << text();
    ASSERT_GE(create("ipv4 300 gigabitethernet 1/0/3"), 0) << text();
    // Ids compare as numbers; as text, 12 and 300 would come before 5. The two groups with id 5
    // are then ordered by interface, although the one on 1/0/2 was created first.
    EXPECT_EQ(order(), "ipv4 5 gigabitethernet 1/0/1;ipv4 5 gigabitethernet 1/0/2;ipv4 12 gigabitethernet 1/0/1;"
                       "ipv4 300 gigabitethernet 1/0/3;");
    // Both pointers are held at once, so the second call must not write over the first answer.
    // Holding a third one is not covered here; copy a name that has to live longer.
    const char *first = ZEXconfig_vrrp_name_get(vrrps()->element[0]);
    const char *second = ZEXconfig_vrrp_name_get(vrrps()->element[1]);
    EXPECT_STREQ(first, "ipv4 5 gigabitethernet 1/0/1") << "the previous answer stays valid";
    EXPECT_STREQ(second, "ipv4 5 gigabitethernet 1/0/2");
    EXPECT_LT(ZEXconfig_vrrps_compare(vrrps()->element[0], vrrps()->element[1]), 0);
    EXPECT_GT(ZEXconfig_vrrps_compare(vrrps()->element[3], vrrps()->element[2]), 0);
    EXPECT_EQ(ZEXconfig_vrrps_element_unit_get(vrrps(), 0), 1);
}

TEST_F(VrrpListTest, ARemovedGroupKeepsItsRecordForTheNextCreate) {
    ASSERT_GE(create("ipv4 5 gigabitethernet 1/0/1"), 0) << text();
    ASSERT_GE(create("ipv4 7 gigabitethernet 1/0/1"), 0) << text();
    // Kept so that the same record can be followed by its address through the reset, the sort and
    // the reuse.
    ZEXconfig_vrrp_t *kept = vrrps()->element[0];
    // Resets the record in place: it loses its active flag and its id becomes -1, but it stays
    // allocated in slot 0.
    EXPECT_EQ(ZEXconfig_vrrp_default(kept, candidate(), &err, 0), 0);
    EXPECT_EQ(vrrps()->element[0], kept) << "without the sort flag the order stays";
    EXPECT_FALSE(kept->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(kept->vrid, -1);
    // alloc answers with the slot of the idle record, 0 here and 1 after the sort. It does not
    // take the slot, as the sort that follows still finds the record idle.
    EXPECT_EQ(ZEXconfig_vrrps_alloc(vrrps(), "ipv4 9 gigabitethernet 1/0/1", candidate(), &err), 0);
    // Sorted again, the idle record follows the groups in use.
    ASSERT_EQ(ZEXobject_list_sort(vrrps()), 0);
    EXPECT_EQ(vrrps()->element[1], kept);
    EXPECT_EQ(ZEXconfig_vrrps_alloc(vrrps(), "ipv4 9 gigabitethernet 1/0/1", candidate(), &err), 1);
    // The group takes over the idle record in slot 1, and sorting then moves it ahead of group 7.
    // The index returned is the place after the sort, hence 0.
    const int idx = create("ipv4 3 gigabitethernet 1/0/3");
    ASSERT_EQ(idx, 0) << text();
    EXPECT_EQ(vrrps()->element[0], kept) << "the idle record is reused, not allocated again";
    EXPECT_EQ(order(), "ipv4 3 gigabitethernet 1/0/3;ipv4 7 gigabitethernet 1/0/1;");
    // Another type is refused.
    EXPECT_EQ(ZEXconfig_vrrp_default(vrrps(), candidate(), &err, 0), -1);
}

TEST_F(VrrpListTest, TheListRefusesItsGroupBeyondTheLast) {
    // Fill every slot but one by hand, with ids that clash with nothing.
    std::string members;
    // Starts at 1 to leave one slot free. Ids rise from 1001 and never repeat, while the port
    // cycles: i = 1 gives 1/0/2, i = 2 gives 1/0/3, i = 3 gives 1/0/1.
    for (int i = 1; i < ZEXCONFIG_VRRPS_CNT; ++i)
        members += cat(i > 1 ? "," : "", "\"ipv4 ", 1000 + i, " gigabitethernet 1/0/", 1 + i % 3, "\":{}");
    ASSERT_EQ(load_groups(members), 0) << zex::test::captured();
    // Takes the last free slot, so the next create meets a full list and is refused with a message
    // of its own.
    EXPECT_GE(create("ipv4 1 gigabitethernet 1/0/1"), 0) << text();
    EXPECT_EQ(create("ipv4 2 gigabitethernet 1/0/1"), -1);
    EXPECT_EQ(text(), "Maximum number of vrrps, delete some first");
    EXPECT_EQ(ZEXconfig_vrrps_alloc(vrrps(), "x", candidate(), &err), -1);
}

TEST_F(VrrpListTest, RemovingAnInterfaceFreesBothVersionsAndKeepsTheOrder) {
    ASSERT_EQ(load_groups(R"("ipv4 4 gigabitethernet 1/0/3":{},"ipv4 5 gigabitethernet 1/0/1":{},
        "ipv6 6 gigabitethernet 1/0/1":{},"ipv4 8 gigabitethernet 1/0/3":{})"),
              0)
        << zex::test::captured();
    ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/1");
    // The match is on the interface alone. Groups 5 and 6 fill slots 1 and 2, so group 8 has to
    // move up from slot 3 to slot 1.
    EXPECT_EQ(ZEXconfig_vrrps_remove_by_desc(candidate(), &d, &err), 0);
    EXPECT_EQ(order(), "ipv4 4 gigabitethernet 1/0/3;ipv4 8 gigabitethernet 1/0/3;");
    // Unlike a reset through ZEXconfig_vrrp_default, which leaves an idle record behind, removal
    // leaves a null slot. Code that walks the list has to expect both.
    EXPECT_EQ(vrrps()->element[2], nullptr);
    EXPECT_EQ(ZEXconfig_vrrps_clear(vrrps(), 5), -1) << "an empty slot";

    // The IP interface removal reaches it too.
    EXPECT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &(d = zex::test::desc_of("gigabitethernet 1/0/3")), &err), 0);
    EXPECT_EQ(order(), "");
}

TEST_F(VrrpListTest, TheNamesCallbackListsIdsOrAddressesByVersionAndUnit) {
    ASSERT_EQ(load_groups(R"("ipv4 4 gigabitethernet 1/0/1":{"primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24}},
        "ipv6 6 gigabitethernet 1/0/1":{"primary-virtual-ip":{"address":"fe80::6","prefix_len":64}},
        "ipv4 9 gigabitethernet 1/0/3":{"virtual-ips":{"10.3.0.9/24":{}}})"),
              0)
        << zex::test::captured();
    const struct {
        const char *request;
        int result;
        const char *names;
    } cases[] = {
        {"vrrp_id ipv6 local", 0, "6 "},
        {"vrrp_id ipv4", 0, "4 9 "},
        {"vrrp_id ip_all", 0, "4 6 9 "},
        {"vrrp_ip ipv4", 0, "10.1.0.100 10.3.0.9 "},
        {"vrrp_ip ipv6", 0, "fe80::6 "},
        {"ipv4", 0, ""},
        {"vrrp_id", -1, ""},
    };
    // The first word picks ids or addresses, the second the IP version. "vrrp_id" without a
    // version is an error, whereas a request without either list word succeeds with nothing. Each
    // entry is followed by a space, the last one too.
    for (const auto &c : cases) {
        // The callback allocates the buffer and the caller frees it. When nothing is written the
        // pointer may still be null, which both the string below and free allow for.
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_vrrps_names_get(candidate(), vrrps(), c.request, &buf, &size, &used), c.result) << c.request;
        EXPECT_EQ(std::string(buf ? buf : "", used), c.names) << c.request;
        free(buf);
    }
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    EXPECT_EQ(ZEXconfig_vrrps_names_get(candidate(), vrrps(), nullptr, &buf, &size, &used), -1);
    // This function accepts a null filter, which the callback above refuses, and lists whole group
    // names where the callback gives ids or addresses.
    ASSERT_EQ(ZEXconfig_vrrps_get_vrrps_names(candidate(), vrrps(), nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "ipv4 4 gigabitethernet 1/0/1 ipv6 6 gigabitethernet 1/0/1 ipv4 9 gigabitethernet 1/0/3 ");
    free(buf);
}

TEST_F(VrrpListTest, GroupsLoadSaveAndCopyWithEveryAttribute) {
    const std::string groups = R"({"ipv4 7 gigabitethernet 1/0/5.10":{"adversity":3,"description":"edge","enable":true,"force-up":true,)"
                               R"("garp-delay":7,"garp-refresh":30,"garp-refresh-repeat":2,"garp-repeat":6,"group":4,)"
                               R"("nopreempt":true,"preempt-delay":10,"primary-virtual-ip":{"address":"10.10.0.100","prefix_len":24},)"
                               R"("source-ip":"10.10.0.1","track-id":3,"track-priority":20,"track-vrrp-change":"decrement",)"
                               R"("version":3,"virtual-ips":{"10.10.0.101/24":{}},"priorities":{"u0":{"priority":150},"u1":{"priority":120}}}})";
    ASSERT_EQ(load(cat(R"({"ip-interfaces":{"vrrps":)", groups, "}}")), 0) << zex::test::captured();
    ZEXconfig_vrrp_t *g = group("ipv4 7 gigabitethernet 1/0/5.10");
    ASSERT_NE(g, nullptr);
    // Looks at a few values directly, because comparing one save with another would not notice an
    // attribute lost in both.
    EXPECT_EQ(g->track_id, 3);
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_count(&g->virtual_ips), 1);
    // Unit 1 has an entry of its own, so its 120 wins over the 150 of the common "u0".
    EXPECT_EQ(ZEXconfig_vrrp_priority_select_for_local_unit(&g->priorities), 120);
    // The key is stored encrypted: it is set from its clear text.
    ASSERT_EQ(set(g, "authentication-key", "secret"), 0) << text();
    ASSERT_EQ(set(g, "authentication-algorithm", "md5"), 0) << text();
    const std::string saved = save(vrrps());
    // The saved form loads into a fresh list and saves the same again.
    zex::test::reset_root(candidate());
    // The reset empties the whole root, so the base configuration has to be back before the groups
    // are loaded on top of it.
    ASSERT_EQ(load(zex::test::kVrrpBase), 0);
    ASSERT_EQ(load(cat(R"({"ip-interfaces":{"vrrps":)", saved, "}}")), 0) << zex::test::captured() << saved;
    // Equal text covers the authentication key as well, which therefore has to load from its
    // stored form without being encrypted a second time.
    EXPECT_EQ(save(vrrps()), saved);
    // A copy of the root holds its own groups with the same content.
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    const auto *copied = reinterpret_cast<ZEXconfig_vrrps_t *>(&running()->ip_interfaces.vrrps);
    // Different addresses show that the copy made its own records; a shared one would let a change
    // in one root reach the other.
    EXPECT_NE(copied->element[0], vrrps()->element[0]);
    EXPECT_EQ(save(copied), saved);
    zex::test::reset_root(running());
}

}  // namespace
