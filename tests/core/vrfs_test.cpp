// The VRF list, its route targets, the VRF queries and the VRF checks.
#include <cjson/cJSON.h>

#include <cstring>
#include <string>

#include "core/slot_scan.hpp"
#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "lh.h"
#include "zexconfig/vrfs.h"
#include "fixture/text.hpp"

namespace {

// Works on the candidate's fixed array of 32 VRF slots: taking and freeing them, finding names,
// filling route targets, adding up RIB sizes and checking values. add() and add_target() build
// objects by direct calls, while load() and save() go through JSON, and both ways act on the same
// vrfs() list. Whether a slot counts is decided by its active flag and not by its contents, so
// several tests clear the flag or write fields directly to tell the two apart. Error texts gather
// in err_, which is cleared or rewound where an exact compare needs a fresh start.
class VrfTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_vrfs_t *vrfs() { return &candidate()->vrfs; }
    // A VRF taken into use under that name, as the framework does it.
    ZEXconfig_vrf_t *add(const char *name) {
        const int idx = ZEXconfig_vrfs_create(vrfs(), name, candidate(), &err_);
        EXPECT_GE(idx, 0) << name;
        // A full list gives -1, which must not be used as an index. Callers test for null instead.
        if (idx < 0) return nullptr;
        ZEXconfig_vrf_name_set(&vrfs()->element[idx], name);
        // The target lists get their copy of the VRF's name here. Without it, the error for a full
        // target list could not name the VRF.
        ZEXconfig_vrfs_private(vrfs(), name, static_cast<uint32_t>(idx), candidate());
        return &vrfs()->element[idx];
    }
    // The private step runs just for an element that was created. The index or the -1 is handed
    // back unchanged, so tests can check both the slot chosen and a refusal.
    int add_target(ZEXconfig_vrf_routing_targets_t *l, const char *text) {
        const int idx = ZEXconfig_vrf_routing_targets_create(l, text, candidate(), &err_);
        if (idx >= 0) ZEXconfig_vrf_routing_targets_private(l, text, static_cast<uint32_t>(idx), candidate());
        return idx;
    }
    std::string save() {
        cJSON *o = cJSON_CreateObject();
        EXPECT_EQ(ZEXobject_json_fill_full(vrfs(), nullptr, nullptr, o, 0), 0);
        char *t = cJSON_PrintUnformatted(o);
        // cJSON returns null when printing fails, and building a string from null is undefined.
        // The text comes from cJSON's allocator, by default malloc, hence the plain free.
        std::string s = t ? t : "";
        free(t);
        cJSON_Delete(o);
        return s;
    }
    int load(const char *text) {
        cJSON *j = cJSON_Parse(text);
        EXPECT_NE(j, nullptr) << text;
        // The list itself is the target here, so the text starts with the VRF names and has no
        // "vrfs" member around them.
        const int rc = ZEXobject_json_parse(vrfs(), j, candidate());
        cJSON_Delete(j);
        return rc;
    }
    ZEXobject_error_description err_{};
};

TEST_F(VrfTest, FreshVrfIsUnusedWithInitialValues) {
    // Slot 7 was never taken, so it shows what an untouched slot looks like.
    const ZEXconfig_vrf_t &v = vrfs()->element[7];
    EXPECT_EQ(v.hdr.type, static_cast<uint32_t>(ZEXconfig_type__vrf));
    EXPECT_EQ(v.hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_EQ(v.hdr.parent, vrfs());
    // The two lists share one type, and this field tells the directions apart. It is set even
    // while the VRF is out of use.
    EXPECT_EQ(v.import_targets.import, 1);
    EXPECT_EQ(v.export_targets.import, 0);
    // Targets are held by pointer and allocated on demand, so a fresh list has nothing but nulls.
    for (auto *t : zex::core::slots(v.import_targets)) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(v.bgp_rib_max_size + v.ospf_rib_max_size + v.isis_rib_max_size + v.ipv6_bgp_rib_max_size +
                  v.ipv6_ospf_rib_max_size + v.ipv6_isis_rib_max_size, 0u);
    EXPECT_EQ(v.ssh_server_enable | v.telnet_server_enable | v.dhcp_server_enable | v.dhcp6_server_enable |
                  v.dns_lookup_enable, 0);
    EXPECT_TRUE(ZEXconfig_ip_source_is_default(&v.dns_source_address));
    EXPECT_FALSE(ZEXconfig_route_distinguisher_is_set(&v.rd));
    // An empty name is reported as null, not as an empty string.
    EXPECT_EQ(ZEXconfig_vrf_name_get(&v), nullptr);
}

TEST_F(VrfTest, ListIsFullAtThirtyTwoAndReusesTheFirstFreeSlot) {
    // Fills the slots in order, so that v3 sits in slot 3 for the steps below.
    for (int i = 0; i < 32; ++i) ASSERT_NE(add(zex::test::cat("v", i).c_str()), nullptr);
    // Both calls refuse on a full list. alloc is given no error buffer here, while create has to
    // explain itself.
    EXPECT_EQ(ZEXconfig_vrfs_alloc(vrfs(), "x", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_vrfs_create(vrfs(), "x", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of VRFs: 32, delete some first");
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));

    ASSERT_EQ(ZEXconfig_vrf_default(&vrfs()->element[3], candidate(), &err_, 0), 0);
    EXPECT_EQ(ZEXconfig_vrfs_search(vrfs(), "v3", candidate(), nullptr), -1);
    // Slot 3 is the one gap in a full list, so the new VRF must land there under its own name.
    EXPECT_EQ(ZEXconfig_vrfs_create(vrfs(), "again", candidate(), &err_), 3);
}

TEST_F(VrfTest, SearchNameSetAndPrivate) {
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(ZEXconfig_vrfs_search(vrfs(), "blue", candidate(), nullptr), 0);
    // An element out of use keeps its old name but is never found.
    blue->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_vrfs_search(vrfs(), "blue", candidate(), nullptr), -1);
    EXPECT_STREQ(blue->name, "blue");
    // An empty name is refused before anything is written, so the old one stays.
    EXPECT_EQ(ZEXconfig_vrf_name_set(blue, ""), -1);
    EXPECT_STREQ(blue->name, "blue");

    // The name field holds 32 bytes with its terminator, so 40 characters are cut to 31.
    const std::string long_name(40, 'n');
    ZEXconfig_vrf_name_set(blue, long_name.c_str());
    EXPECT_EQ(strlen(blue->name), 31u);
    // The private step gets the uncut name and must shorten it in the same way, otherwise the
    // target lists would carry another name than the VRF. Index 0 is blue's slot.
    ZEXconfig_vrfs_private(vrfs(), long_name.c_str(), 0, candidate());
    EXPECT_EQ(std::string(blue->import_targets.vrf_name), long_name.substr(0, 31));
    EXPECT_EQ(std::string(blue->export_targets.vrf_name), long_name.substr(0, 31));
    EXPECT_EQ(ZEXconfig_vrfs_search(nullptr, "x", candidate(), nullptr), -1);
}

// The search answers as lh_netns_eq over the slots in use: a stored name
// that means the global table ("" or "1", which only a record written
// behind the list's back holds) is found by either global name, any other
// by its own bytes alone.
TEST_F(VrfTest, SearchAnswersAsTheNamespaceCompare) {
    for (const char *n : {"red", "blue", "reds", "x"}) ASSERT_NE(add(n), nullptr) << n;
    ZEXconfig_vrf_t &x = vrfs()->element[3];
    // The name is written straight into slot 3, because the name setter refuses an empty one.
    for (const char *stored : {"x", "1", ""}) {
        snprintf(x.name, sizeof x.name, "%s", stored);
        // "re" and "reds" surround "red" by one character each way, so a compare by prefix would
        // give a wrong slot.
        for (const char *q : {"red", "blue", "reds", "re", "x", "1", "", "green"}) {
            // Works out the expected answer with a plain walk: the first slot in use whose name
            // lh_netns_eq accepts, or -1. With "1" stored, asking for "" gives 3, "red" gives 0,
            // and "x" gives -1 because slot 3 no longer holds it.
            int walked = -1;
            for (int i = 0; i < ZEXCONFIG_VRFS_CNT && walked < 0; ++i)
                if ((vrfs()->element[i].hdr.obj_flags & ZEXobject_flag_active) && lh_netns_eq(vrfs()->element[i].name, q)) walked = i;
            EXPECT_EQ(ZEXconfig_vrfs_search(vrfs(), q, candidate(), nullptr), walked) << "stored '" << stored << "', asked '" << q << "'";
        }
    }
    // The loop ends with "" stored, so slot 3 is still the global one. The fixed number catches a
    // mistake that the search and the compare might share.
    EXPECT_EQ(ZEXconfig_vrfs_search(vrfs(), "", candidate(), nullptr), 3) << "a global name finds the stored global one";
}

TEST_F(VrfTest, RouteTargetsFillUpPerDirection) {
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_NE(blue, nullptr);
    for (int i = 0; i < 32; ++i) ASSERT_EQ(add_target(&blue->import_targets, ("65000:" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(ZEXconfig_vrf_routing_targets_alloc(&blue->import_targets, "1:1", candidate(), nullptr), -1);
    EXPECT_EQ(add_target(&blue->import_targets, "1:1"), -1);
    // The call passes just the list, yet the message names direction and VRF.
    EXPECT_STREQ(err_.text, "Maximum number of import route-targets in VRF blue: 32, delete some first");
    // The export list has its own 32 places although the import list is full. The same text is
    // accepted 32 times, so create does not look for duplicates.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(add_target(&blue->export_targets, "1:1"), i);
    EXPECT_EQ(blue->export_targets.element[5]->import, 0);
    EXPECT_STREQ(blue->export_targets.element[5]->vrf_name, "blue");
}

TEST_F(VrfTest, RouteTargetTextsResetsAndNames) {
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_NE(blue, nullptr);
    ZEXconfig_vrf_routing_targets_t *l = &blue->import_targets;
    // A malformed target is refused without a message, unlike a full list, so a caller has to rely
    // on the return code.
    EXPECT_EQ(add_target(l, "not-a-target"), -1);
    EXPECT_STREQ(err_.text, "");
    for (const char *t : {"65000:1", "10.0.0.1:7", "65000:3"}) ASSERT_GE(add_target(l, t), 0);

    // A reset keeps the element allocated and just takes it out of use, whereas the clear at the
    // end of this test sets the pointer to null.
    ASSERT_EQ(ZEXconfig_vrf_routing_target_default(l->element[1], candidate(), &err_, 0), 0);
    EXPECT_EQ(l->element[1]->hdr.obj_flags & ZEXobject_flag_active, 0);
    EXPECT_EQ(add_target(l, "65001:9"), 1);  // the reset element is taken again
    EXPECT_STREQ(l->element[1]->vrf_name, "blue");

    // Both texts are fetched before either is compared. If the second call reused the first one's
    // buffer, a would read "65001:9".
    const char *a = ZEXconfig_vrf_routing_target_name_get(l->element[0]);
    const char *b = ZEXconfig_vrf_routing_target_name_get(l->element[1]);
    EXPECT_NE(a, b);
    EXPECT_STREQ(a, "65000:1");
    EXPECT_STREQ(b, "65001:9");

    // The function allocates the buffer and the caller frees it.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_vrf_routing_targets_names_get(candidate(), l, nullptr, &buf, &size, &used), 0);
    ASSERT_NE(buf, nullptr);
    // The order is that of the slots, so the target added last stands in the middle. Each name is
    // followed by a space, the last one too, and used counts 3 times 8, or 24 characters, without
    // a terminator.
    EXPECT_EQ(std::string(buf, used), "65000:1 65001:9 65000:3 ");
    free(buf);

    ZEXconfig_vrf_t dummy{};
    // A zeroed VRF is no route target, so the reset has to refuse it.
    EXPECT_EQ(ZEXconfig_vrf_routing_target_default(&dummy, candidate(), &err_, 0), -1);
    EXPECT_EQ(ZEXconfig_vrf_routing_targets_clear(l, 2), 0);
    EXPECT_EQ(l->element[2], nullptr);
    // The place is already empty, and clearing it again is an error.
    EXPECT_EQ(ZEXconfig_vrf_routing_targets_clear(l, 2), -1);
}

TEST_F(VrfTest, LoadSaveRoundTrip) {
    // red has no members at all and must still come back as a VRF.
    const char *text =
        "{\"blue\":{\"description\":\"customer\",\"rd\":\"65000:10\",\"bgp-rib-max-size\":1000,"
        "\"ssh-server-enable\":true,\"import-targets\":{\"65000:1\":{},\"65000:2\":{}},"
        "\"export-targets\":{\"65000:3\":{}}},\"red\":{}}";
    ASSERT_EQ(load(text), 0);
    const int b = ZEXconfig_vrfs_search(vrfs(), "blue", candidate(), nullptr);
    ASSERT_GE(b, 0);
    const ZEXconfig_vrf_t &blue = vrfs()->element[b];
    EXPECT_STREQ(blue.description, "customer");
    EXPECT_EQ(blue.bgp_rib_max_size, 1000u);
    EXPECT_EQ(blue.ssh_server_enable, 1);
    EXPECT_EQ(ZEXconfig_vrf_rd_is_configured(vrfs(), "blue"), 1);
    ASSERT_NE(blue.import_targets.element[1], nullptr);
    EXPECT_STREQ(blue.import_targets.element[1]->vrf_name, "blue");
    EXPECT_GE(ZEXconfig_vrfs_search(vrfs(), "red", candidate(), nullptr), 0);

    const std::string saved = save();
    EXPECT_NE(saved.find("\"65000:3\""), std::string::npos) << saved;
    // Empties the candidate, so that what the second save prints can have come from the saved text
    // alone.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(saved.c_str()), 0);
    // Compares save with save, not with the first text: saving also writes empty target lists, so
    // "red":{} would not come back letter for letter.
    EXPECT_EQ(save(), saved);
}

// A VRF without a name would hold a slot in use that no file can list: the
// load refuses it and gives the slot back, whatever else the file holds.
TEST_F(VrfTest, EmptyNameIsRefusedAtLoad) {
    // The second text puts a good VRF before the bad one, to show that the refusal does not undo
    // blue.
    for (const char *text : {"{\"\":{}}", "{\"blue\":{},\"\":{\"description\":\"x\"}}"}) {
        SCOPED_TRACE(text);
        zex::test::reset_root(candidate());
        // Otherwise the message logged for the first text would satisfy the search in the second
        // round.
        ZEXlog_capture_clear();
        EXPECT_EQ(load(text), -1);
        EXPECT_NE(zex::test::captured().find("[\"\"]: bad element name"), std::string::npos) << zex::test::captured();
        int used = 0;
        // Counts the slots in use directly, since a nameless one left behind could not be found by
        // listing names.
        for (const ZEXconfig_vrf_t &v : vrfs()->element) used += (v.hdr.obj_flags & ZEXobject_flag_active) ? 1 : 0;
        EXPECT_EQ(used, strstr(text, "blue") ? 1 : 0);
        EXPECT_EQ(save(), strstr(text, "blue") ? R"({"blue":{"export-targets":{},"import-targets":{}}})" : "{}");
    }
}

TEST_F(VrfTest, QueriesOverTheList) {
    ZEXconfig_vrf_t *blue = add("blue");
    ZEXconfig_vrf_t *red = add("red");
    ASSERT_TRUE(blue && red);
    blue->bgp_rib_max_size = 10;
    red->bgp_rib_max_size = 5;
    red->ipv6_ospf_rib_max_size = 7;
    vrfs()->element[5].isis_rib_max_size = 1000;  // not in use: not counted
    EXPECT_EQ(ZEXconfig_vrf_instance_is_exist(vrfs(), "blue"), 1);
    EXPECT_EQ(ZEXconfig_vrf_instance_is_exist(vrfs(), "green"), 0);
    // A null name is an error, -1, and so differs from a VRF that does not exist, 0.
    EXPECT_EQ(ZEXconfig_vrf_instance_is_exist(vrfs(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_vrf_rd_is_configured(vrfs(), "blue"), 0);
    EXPECT_EQ(ZEXconfig_vrf_rd_is_configured(vrfs(), "green"), 0);
    // The last argument picks the address family: 1 adds up the plain fields, here 10 + 5 = 15,
    // and 2 the ipv6_ fields. Values such as 0 and 3 give -1.
    EXPECT_EQ(ZEXconfig_vrfs_total_used_bgp_rib_size(vrfs(), 1), 15);
    EXPECT_EQ(ZEXconfig_vrfs_total_used_ospf_rib_size(vrfs(), 2), 7);
    EXPECT_EQ(ZEXconfig_vrfs_total_used_isis_rib_size(vrfs(), 1), 0);
    EXPECT_EQ(ZEXconfig_vrfs_total_used_bgp_rib_size(vrfs(), 3), -1);
    EXPECT_EQ(ZEXconfig_vrf_get_bgp_rib_size(vrfs(), "red", 1), 5);
    EXPECT_EQ(ZEXconfig_vrf_get_ospf_rib_size(vrfs(), "red", 2), 7);
    // Asking one unknown VRF for its size gives -1, so it cannot be mistaken for a size of 0.
    EXPECT_EQ(ZEXconfig_vrf_get_isis_rib_size(vrfs(), "green", 1), -1);
    EXPECT_EQ(ZEXconfig_vrf_get_bgp_rib_size(vrfs(), "red", 0), -1);

    // The same names in other slots are no change; a missing name is.
    ZEXconfig_vrfs_t *other = &running()->vrfs;
    zex::test::reset_root(running());
    // Puts x, red and blue into slots 0, 1 and 2, while the candidate has blue in slot 0 and red
    // in slot 1.
    for (const char *n : {"x", "red", "blue"}) {
        const int i = ZEXconfig_vrfs_create(other, n, running(), &err_);
        ZEXconfig_vrf_name_set(&other->element[i], n);
    }
    other->element[0].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    // With x out of use, both lists hold the same two names, and blue's different slot does not
    // count.
    EXPECT_EQ(ZEXconfig_vrfs_count_changes(vrfs(), other), 0);
    other->element[2].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_vrfs_count_changes(vrfs(), other), 1);
    // A VRF missing on one side counts as one change whichever list is passed first.
    EXPECT_EQ(ZEXconfig_vrfs_count_changes(other, vrfs()), 1);
}

TEST_F(VrfTest, InterfaceVrfOfKindsWithoutVrf) {
    ZEXconfig_iface_desc_t vlan = ZEXconfig_iface_desc_none;
    vlan.kind = 42;
    char name[32] = "stale";
    // The buffer starts as "stale" to show that the call writes an empty name for such an
    // interface instead of leaving the buffer alone.
    EXPECT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &vlan, name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(ZEXconfig_iface_is_included_into_vrf(candidate(), &vlan), 0);
    EXPECT_EQ(ZEXconfig_iface_vrf_instance_was_changed(candidate(), running(), &vlan), 0);
    EXPECT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(nullptr, &vlan, name, sizeof name), -1);
}

TEST_F(VrfTest, InterfaceVrfOfAPort) {
    ZEXconfig_iface_desc_t port = ZEXconfig_iface_desc_none;
    ASSERT_EQ(ZEXconfig_iface_port_to_desc(0, &port), 0);
    // Walks by reflection to the first port, the one the descriptor was made for, and gets a
    // pointer to the name stored in the candidate. Writing through it changes the configuration
    // without any check.
    const void *ports = ZEXobject_OBJ_get(&candidate()->interfaces,
                                          ZEXobject_MAP_search_element_ref(&candidate()->interfaces, "ports"));
    ASSERT_NE(ports, nullptr);
    void *p0 = ZEXobject_OBJ_get(ports, ZEXobject_reflection_obj_get(ZEXobject_ref_get(ports), 0));
    ASSERT_NE(p0, nullptr);
    auto *vrf = static_cast<char *>(ZEXobject_ATTR_ptr_get_by_name(p0, "vrf-instance"));
    ASSERT_NE(vrf, nullptr);
    char name[32] = {};
    EXPECT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &port, name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(ZEXconfig_iface_is_included_into_vrf(candidate(), &port), 0);
    // No VRF of this name was added, so the calls below read the port's attribute and do not need
    // the VRF to exist.
    strcpy(vrf, "blue-and-green");
    EXPECT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &port, name, sizeof name), 0);
    EXPECT_STREQ(name, "blue-and-green");
    EXPECT_EQ(ZEXconfig_iface_is_included_into_vrf(candidate(), &port), 1);
    // The running configuration still has no VRF on this port, which makes the two differ.
    EXPECT_EQ(ZEXconfig_iface_vrf_instance_was_changed(candidate(), running(), &port), 1);
    char small[10] = {};
    // Ten bytes hold 9 characters and the terminator. The call fails but still leaves the cut name
    // in the buffer, so the return code must be checked before the name is used.
    EXPECT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &port, small, sizeof small), -1);
    EXPECT_STREQ(small, "blue-and-");
}

// RIB reservations against a pool of 5,000,000 BGP routes shared with the other VRFs.
TEST_F(VrfTest, RibSizeAgainstThePool) {
    ZEXconfig_vrf_t *other = add("other");
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_TRUE(other && blue);
    // Free space is 5000000 minus what the others hold: 4900000 leaves 100000, which is accepted,
    // and 100001 is refused. At exactly 0 the message leaves out the free count, and at 5000001 it
    // shows -1, so the difference has to be signed.
    struct Case {
        uint32_t others, own, wanted;
        const char *message;  // null: accepted
    } cases[] = {
        {4900000, 0, 100000, nullptr},
        {4900000, 0, 100001, "check 'VRF blue': can not change the size of the RIB for BGP routes. Not enough resources (free 100000)."},
        {5000000, 0, 1, "check 'VRF blue': can not change the size of the RIB for BGP routes. Not enough resources."},
        {5000001, 0, 1, "check 'VRF blue': can not change the size of the RIB for BGP routes. Not enough resources (free -1)."},
        {0, 5000000, 5000000, nullptr},  // its own stored size is left out
    };
    for (const Case &c : cases) {
        // Stores the sizes directly, past the check, which is how the others can exceed the pool.
        other->bgp_rib_max_size = c.others;
        blue->bgp_rib_max_size = c.own;
        ZEXobject_error_description_clear(&err_);
        // The wanted size comes as a pointer with its length in bytes, while blue's stored size
        // stays as it was.
        const int rc = ZEXconfig_check_vrf_bgp_rib_max_size(candidate(), blue, &c.wanted, 4, &err_);
        EXPECT_EQ(rc, c.message ? -1 : 0) << c.others << " " << c.wanted;
        EXPECT_STREQ(err_.text, c.message ? c.message : "");
    }
    // One more than the 500000 free for OSPFv3 routes. The table's last row is accepted and leaves
    // the error text empty, which the exact compare below builds on.
    const uint32_t big = 500001;
    EXPECT_EQ(ZEXconfig_check_vrf_ipv6_ospf_rib_max_size(candidate(), blue, &big, 4, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check 'VRF blue': can not change the size of the RIB for OSPFv3 routes. Not enough resources (free 500000).");
    // A value with length 0 is refused, but a null value with length 0 passes as nothing to check.
    EXPECT_EQ(ZEXconfig_check_vrf_bgp_rib_max_size(candidate(), blue, &big, 0, &err_), -1);
    EXPECT_EQ(ZEXconfig_check_vrf_bgp_rib_max_size(candidate(), blue, nullptr, 0, &err_), 0);
}

TEST_F(VrfTest, CheckOfTheArea) {
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(ZEXconfig_check_vrfs(cfgs(), vrfs(), &err_), 0);
    EXPECT_STREQ(err_.text, "");

    // A DHCP server in a VRF whose interfaces have no address.
    blue->dhcp_server_enable = 1;
    err_.end = err_.text;
    // blue has no interface at all here, which the check treats like interfaces without an
    // address.
    EXPECT_EQ(ZEXconfig_check_vrfs(cfgs(), vrfs(), &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check 'ip dhcp-server vrf blue': IP address is not presented in any of the interfaces in VRF blue");
    EXPECT_EQ(ZEXconfig_check_vrfs(nullptr, vrfs(), &err_), -1);
}

TEST_F(VrfTest, AccessGroupsAndRouteMapMustExist) {
    ZEXconfig_vrf_t *blue = add("blue");
    ASSERT_NE(blue, nullptr);
    err_.end = err_.text;
    // The wanted name is passed as an argument and is not stored in the VRF.
    EXPECT_EQ(ZEXconfig_check_vrf_ssh_server_access_addresses(candidate(), blue, "mgmt", 32, &err_), -1);
    EXPECT_STREQ(err_.text, "check SSH server in VRF blue 'access-addresses': object-group network 'mgmt' does not exist");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_vrf_local_policy_route_map(candidate(), blue, "pbr", 32, &err_), -1);
    EXPECT_STREQ(err_.text, "check 'ip local policy route-map' - route-map pbr does not exist");
    // This check reads what the VRF holds. The "pbr" refused above was never stored, so it passes.
    EXPECT_EQ(ZEXconfig_check_vrf(cfgs(), blue, &err_), 0);  // no route map set
}

}  // namespace
