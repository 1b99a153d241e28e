// The VLAN table: names and ids, create rules against internal-usage VLANs,
// port-channel sub-interfaces and the free-VLAN budget, removal from the
// switchports, the name list filters and a load/copy/save round trip.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/index_scope.hpp"
#include "interfaces/logical/fixture.hpp"
#include "zexconfig_bf.h"
#include "zexconfig/switching.h"

namespace {

using zex::test::captured;

class VlanTest : public zex::test::SubsTest {
protected:
    ZEXconfig_vlans_t &vlans() { return candidate()->vlans; }
    bool exists(uint32_t vid) { return vlans().vlan[vid - 1].hdr.obj_flags & ZEXobject_flag_active; }
    int create(const char *name, ZEXobject_error_description &err) {
        err = {};
        return ZEXconfig_vlans_create(&vlans(), name, candidate(), &err);
    }
    int remove(uint32_t vid, ZEXobject_error_description &err) {
        err = {};
        return ZEXconfig_vlan_default(&vlans().vlan[vid - 1], candidate(), &err, 0);
    }
    std::string names(const char *filter, int *rc = nullptr) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        const int r = ZEXconfig_vlans_names_get(candidate(), &vlans(), filter, &buf, &size, &len);
        if (rc) *rc = r;
        std::string s = buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    }
    void tag(ZEXconfig_interfaces_switchport_t &sw, uint32_t vid, bool tagged = true) {
        ASSERT_EQ(ZEXconfig_bf_base_set_bit(tagged ? &sw.taggeds : &sw.untaggeds, vid - 1), 0);
    }
    static bool has(const ZEXconfig_bf_vlans_t &set, uint32_t vid) { return ZEXconfig_bf_base_get_bit(&set, vid - 1) == 1; }
};

TEST_F(VlanTest, FreshTableHoldsOnlyTheDefaultVlan) {
    EXPECT_TRUE(exists(1));
    EXPECT_STREQ(vlans().vlan[0].name, "default");
    for (uint32_t vid : {2u, 100u, 4094u}) {
        EXPECT_FALSE(exists(vid));
        EXPECT_EQ(vlans().vlan[vid - 1].vid, vid);
        EXPECT_EQ(vlans().vlan[vid - 1].name[0], 0);
    }
    EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), 4093);
    EXPECT_EQ(ZEXconfig_vlans_free_count(nullptr), 0);
    EXPECT_NE(captured().find("PTR_IS_NULL: cfg"), std::string::npos) << captured();
    EXPECT_STREQ(ZEXconfig_vlan_name_get(&vlans().vlan[4093]), "vlan 4094");
    EXPECT_EQ(names(""), "1 ");
}

// The keys of VLAN records and of an instance's VLANs are written without
// printf; they answer what "vlan %u" prints of the id's last four digits,
// at the table's limits, at the digit-count steps and for ids a record
// copied over may hold.
TEST_F(VlanTest, KeysAnswerAsPrintf) {
    for (const uint32_t vid : {0u, 1u, 9u, 10u, 99u, 100u, 999u, 1000u, 4094u, 4095u, 9999u, 10000u, 10007u, 14094u,
                               99999u, 4294967295u}) {
        SCOPED_TRACE(vid);
        char want[16];
        snprintf(want, sizeof want, "vlan %u", vid % 10000);
        ZEXconfig_vlan_t v{};
        v.vid = vid;
        EXPECT_STREQ(ZEXconfig_vlan_name_get(&v), want);
        ZEXconfig_msti_vlan_t m{};
        m.vid = vid;
        EXPECT_STREQ(ZEXconfig_msti_vlan_name_get(&m), want);
    }
}

TEST_F(VlanTest, VidParse) {
    struct Case {
        const char *name;
        uint32_t vid;
        const char *log;
    } const cases[] = {
        {"vlan 10", 10, nullptr},
        {"anything 10", 10, nullptr},
        {"vlan 4095", 4095, nullptr},
        {"vlan10", 4095, "failed to find whitespace in 'vlan10'"},
        {"vlan 10a", 4095, "string 'vlan 10a' has additional symbols: 'a'"},
        {"vlan x", 4095, "no digits were found in 'vlan x'"},
        {"vlan -4294967295", 4095, "no digits were found in 'vlan -4294967295'"},
        {"vlan 99999999999999999999999", 4095, "failed to parse 'vlan 99999999999999999999999': "},
        {"vlan 0010", 10, nullptr},
        {"vlan 999999999", 999999999, nullptr},
        {"vlan 4294967295", 4294967295u, nullptr},
        {"vlan 4294967296", 4095, "failed to parse 'vlan 4294967296': "},
        {"vlan +5", 5, nullptr},
        {"vlan  7", 7, nullptr},
        {"vlan 7 ", 4095, "string 'vlan 7 ' has additional symbols: ' '"},
        {"vlan ", 4095, "no digits were found in 'vlan '"},
    };
    for (const Case &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_vlan_vid_get(c.name), c.vid) << c.name;
        if (c.log) EXPECT_NE(captured().find(c.log), std::string::npos) << captured();
        else EXPECT_EQ(ZEXlog_capture_count(), 0u) << captured();
    }
    EXPECT_EQ(ZEXconfig_vlan_vid_get(nullptr), 0xFFFFFFFFu);
}

TEST_F(VlanTest, BadNamesAreRefusedWithALogLineOnly) {
    for (const char *name : {"vlan 4095", "vlan 0", "vlan 5000", "vlan 7b"}) {
        ZEXobject_error_description err{};
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_vlans_search(&vlans(), name, candidate(), &err), -1) << name;
        EXPECT_EQ(ZEXconfig_vlans_alloc(&vlans(), name, candidate(), &err), -1) << name;
        EXPECT_EQ(create(name, err), -1) << name;
        EXPECT_STREQ(err.text, "internal error") << name;
        const bool out_of_range = std::string(name) == "vlan 0" || std::string(name) == "vlan 5000";
        EXPECT_NE(captured().find(out_of_range ? "OUT_OF_RANGE" : "IS_EQ"), std::string::npos) << name << captured();
    }
    // A name set outside 1-4094 stores nothing.
    ZEXconfig_vlan_t &v = vlans().vlan[9];
    EXPECT_EQ(ZEXconfig_vlan_name_set(&v, "vlan 5000"), -1);
    EXPECT_EQ(v.vid, 10u);
    // Search finds only VLANs in use; alloc any slot.
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_vlans_search(&vlans(), "vlan 10", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_vlans_alloc(&vlans(), "vlan 10", candidate(), &err), 9);
    EXPECT_EQ(ZEXconfig_vlans_search(&vlans(), "vlan 1", candidate(), &err), 0);
}

TEST_F(VlanTest, CreateRefusals) {
    ZEXobject_error_description err{};
    EXPECT_EQ(create("vlan 1", err), -1);
    EXPECT_STREQ(err.text, "can't create default VLAN");

    port(3)->internal_usage_vlan = 100;
    const std::string pname = ZEXconfig_interfaces_port_name_get(port(3));
    EXPECT_EQ(create("vlan 100", err), -1);
    EXPECT_EQ(std::string(err.text), "VID 100 reserved by 'internal-usage-vlan' in port '" + pname + "'");

    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 2");
    ASSERT_NE(t, nullptr);
    t->internal_usage_vlan = 200;
    EXPECT_EQ(create("vlan 200", err), -1);
    EXPECT_STREQ(err.text, "VID 200 reserved by 'internal-usage-vlan' in port-channel");
    // A port-channel out of use holds nothing, whatever its field says.
    t->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    t->internal_usage_vlan = 201;
    EXPECT_EQ(create("vlan 201", err), 200) << err.text;
    t->hdr.obj_flags |= ZEXobject_flag_active;

    ASSERT_NE(sub("port-channel 2.300"), nullptr);
    ASSERT_NE(sub("gigabitethernet 1/0/1.301"), nullptr);
    EXPECT_EQ(create("vlan 300", err), -1);
    EXPECT_STREQ(err.text, "can't create VLAN 300 because it is used by port-channel 2.300");
    // Sub-interfaces of Ethernet ports hold no VLAN of the table.
    EXPECT_EQ(create("vlan 301", err), 300) << err.text;
    EXPECT_FALSE(exists(100) || exists(200) || exists(300));
    EXPECT_TRUE(exists(301));
}

TEST_F(VlanTest, CreateKeepsFieldsAndReCreateReturnsTheSlot) {
    ZEXobject_error_description err{};
    strcpy(vlans().vlan[19].name, "kept");
    EXPECT_EQ(create("vlan 20", err), 19) << err.text;
    EXPECT_TRUE(exists(20));
    EXPECT_STREQ(vlans().vlan[19].name, "kept");
    EXPECT_EQ(create("vlan 20", err), 19) << err.text;
    EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), 4092);
}

TEST_F(VlanTest, FreeVlanBudgetOfInternalUsageVlans) {
    // The ports start routed, so they need internal-usage VLANs out of the
    // free ones: creating stops where the free VLANs just cover them.
    ZEXobject_error_description err{};
    uint32_t vid = 2;
    for (; vid <= 4094; ++vid)
        if (create(("vlan " + std::to_string(vid)).c_str(), err) < 0) break;
    ASSERT_LE(vid, 4094u) << "no budget refusal";
    EXPECT_EQ(std::string(err.text), "can't create VLAN " + std::to_string(vid) +
                                         ". Not enough free VLANs for L3 interfaces without reserved internal-usage-vlan");
    EXPECT_NE(err.units & 0x02u, 0u) << err.units;
    const int free_before = ZEXconfig_vlans_free_count(&vlans());
    EXPECT_EQ(ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(candidate()), candidate(), 1, nullptr), 0);
    // A VLAN that exists is re-created without the budget.
    EXPECT_EQ(create("vlan 2", err), 1) << err.text;
    // One VLAN more free, and the create passes.
    ASSERT_EQ(remove(2, err), 0) << err.text;
    EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), free_before + 1);
    EXPECT_EQ(create(("vlan " + std::to_string(vid)).c_str(), err), static_cast<int>(vid) - 1) << err.text;
}

TEST_F(VlanTest, RemoveStripsSwitchports) {
    ZEXobject_error_description err{};
    ASSERT_EQ(create("vlan 20", err), 19);
    tag(port(0)->switchport, 20);
    tag(port(1)->switchport, 20);
    tag(port(1)->switchport, 20, false);
    tag(port(1)->switchport, 21);
    port(2)->switchport.pvid = 20;
    port(4)->switchport.pvid = 21;
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 3");
    ASSERT_NE(t, nullptr);
    tag(t->switchport, 20, false);
    t->switchport.pvid = 20;
    strcpy(vlans().vlan[19].name, "users");
    vlans().vlan[19].force_up = 1;
    for (int n : {3, 7}) {
        ZEXconfig_bridge_t &b = candidate()->bridges.element[n - 1];
        b.hdr.obj_flags |= ZEXobject_flag_active;
        b.vlan = 20;
    }

    ASSERT_EQ(remove(20, err), 0) << err.text;
    EXPECT_FALSE(has(port(0)->switchport.taggeds, 20));
    EXPECT_FALSE(has(port(1)->switchport.taggeds, 20));
    EXPECT_FALSE(has(port(1)->switchport.untaggeds, 20));
    EXPECT_TRUE(has(port(1)->switchport.taggeds, 21));
    EXPECT_EQ(port(2)->switchport.pvid, 1u);
    EXPECT_EQ(port(4)->switchport.pvid, 21u);
    EXPECT_FALSE(has(t->switchport.untaggeds, 20));
    EXPECT_EQ(t->switchport.pvid, 1u);
    // Only the first bridge that carries the VLAN loses it.
    EXPECT_EQ(candidate()->bridges.element[2].vlan, 4095u);
    EXPECT_EQ(candidate()->bridges.element[6].vlan, 20u);
    const ZEXconfig_vlan_t &v = vlans().vlan[19];
    EXPECT_FALSE(exists(20));
    EXPECT_EQ(v.vid, 20u);
    EXPECT_EQ(v.name[0], 0);
    EXPECT_EQ(v.force_up, 0);
    EXPECT_EQ(v.hdr.parent, &vlans());
}

TEST_F(VlanTest, RemoveRefusals) {
    ZEXobject_error_description err{};
    EXPECT_EQ(remove(1, err), -1);
    EXPECT_STREQ(err.text, "You can't delete default VLAN");
    EXPECT_TRUE(exists(1));
    EXPECT_EQ(remove(30, err), -1);
    EXPECT_STREQ(err.text, "VLAN 30 is not active, nothing to do");
    // Another record type is refused with the placeholder text only.
    EXPECT_EQ(ZEXconfig_vlan_default(&vlans(), candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "internal error");
    // The registry knows the removal as the VLAN type's default function.
    const ZEXobject_type_record_t *rec = ZEXobject_type_record_get(ZEXconfig_type__vlan);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->size, 270u);
    EXPECT_NE(rec->default_fn, nullptr);
}

TEST_F(VlanTest, NameListFilters) {
    ZEXobject_error_description err{};
    for (const char *v : {"vlan 2", "vlan 5", "vlan 7", "vlan 9"}) ASSERT_GE(create(v, err), 0) << err.text;
    EXPECT_EQ(names("x"), "1 2 5 7 9 ");
    EXPECT_EQ(names("offset_2"), "2 5 7 9 ");
    // "general": a VLAN is listed when its tagged and untagged marks over the
    // range add up to the number of interfaces (both sets of one count twice).
    tag(port(0)->switchport, 5);
    tag(port(1)->switchport, 5, false);
    tag(port(0)->switchport, 7);
    tag(port(0)->switchport, 7, false);
    tag(port(0)->switchport, 9);
    tag(port(1)->switchport, 9);
    tag(port(0)->switchport, 1);
    tag(port(1)->switchport, 1);
    const std::string p0 = ZEXconfig_interfaces_port_name_get(port(0));
    const std::string range = p0.substr(0, p0.rfind('/') + 1) + "1-2";  // the first two ports
    const std::string general = "show general " + range;
    EXPECT_EQ(names(general.c_str()), "5 7 9 ") << general;
    EXPECT_EQ(names(("show trunk " + range).c_str()), "");
    struct Bad {
        std::string filter, log;
    } const bad[] = {
        {"show access " + range, "Not supported the switchport mode 'access'"},
        {"show general loopback 1", "Not supported the interface type 'loopback 1'"},
        {"show general nonsense", "invaid range 'nonsense'"},
        {"show general gigabitethernet " + std::string(600, '1'), "invaid range 'gigabitethernet 1111"},
    };
    for (const Bad &b : bad) {
        ZEXlog_capture_clear();
        int rc = 0;
        names(b.filter.c_str(), &rc);
        EXPECT_EQ(rc, -1) << b.filter;
        EXPECT_NE(captured().find(b.log), std::string::npos) << b.filter << "\n" << captured();
    }
}

TEST_F(VlanTest, LoadCopySaveRoundTrip) {
    const std::string text = R"({"vlans":{"vlan 10":{"name":"users","force-up":true},"vlan 4094":{},"vlan 1":{"name":"main"}}})";
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    EXPECT_TRUE(exists(10) && exists(4094));
    EXPECT_STREQ(vlans().vlan[9].name, "users");
    EXPECT_EQ(vlans().vlan[9].force_up, 1);
    const std::string saved = save(candidate());
    for (const char *key : {R"("vlan 10":{"force-up":true,"name":"users"})", R"("vlan 4094":{})", R"("vlan 1":{"name":"main"})"})
        EXPECT_NE(saved.find(key), std::string::npos) << key << "\n" << saved;
    EXPECT_EQ(saved.find("\"vlan 11\""), std::string::npos);
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), saved), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running()), saved);
    EXPECT_EQ(running()->vlans.vlan[9].hdr.parent, &running()->vlans);
    // A file naming a VLAN outside the table does not load.
    zex::test::reset_root(temporary());
    EXPECT_NE(load(temporary(), R"({"vlans":{"vlan 4095":{}}})"), 0);
    zex::test::reset_root(running());
    zex::test::reset_root(temporary());
}

// VLAN 1 exists from initialisation, named "default": a load fills it over
// that name, so whatever name it is given (the empty one too, which equals
// the initial record of a VLAN) is saved, loads back into a fresh root and
// saves the same text. Another VLAN's empty name is its initial one and is
// left out.
TEST_F(VlanTest, DefaultVlanNameRoundTrips) {
    const struct {
        const char *vlans;   // the file's "vlans" member
        const char *saved;   // what the save writes of it
        const char *name1;   // VLAN 1's name after the load
    } rows[] = {
        {R"({"vlan 1":{"name":""}})", R"("vlans":{"vlan 1":{"name":""}})", ""},
        {R"({"vlan 1":{"name":"main"}})", R"("vlans":{"vlan 1":{"name":"main"}})", "main"},
        {R"({"vlan 1":{}})", R"("vlans":{"vlan 1":{"name":"default"}})", "default"},
        {R"({"vlan 1":{"name":""},"vlan 7":{"name":""}})", R"("vlans":{"vlan 1":{"name":""},"vlan 7":{}})", ""},
        {R"({"vlan 1":{"force-up":true,"name":""}})", R"("vlans":{"vlan 1":{"force-up":true,"name":""}})", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.vlans);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(candidate(), std::string(R"({"vlans":)") + row.vlans + "}"), 0) << captured();
        EXPECT_STREQ(vlans().vlan[0].name, row.name1);
        const std::string saved = save(candidate());
        EXPECT_NE(saved.find(row.saved), std::string::npos) << saved;
        zex::test::reset_root(temporary());
        ASSERT_EQ(load(temporary(), saved), 0) << captured();
        EXPECT_STREQ(temporary()->vlans.vlan[0].name, row.name1);
        EXPECT_EQ(save(temporary()), saved);
    }
    zex::test::reset_root(temporary());
}

// While a load runs, the free count is kept by the creates instead of being
// counted each time; it answers what counting does, removals included.
TEST_F(VlanTest, FreeCountOfALoadAnswersAsCounting) {
    auto counted = [&] {
        int n = 0;
        for (const auto &v : vlans().vlan) n += !(v.hdr.obj_flags & ZEXobject_flag_active);
        return n;
    };
    ZEXobject_error_description err{};
    {
        const zex::core::IndexScope scope;
        EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), 4093);
        const struct {
            const char *op;
            uint32_t vid;
        } steps[] = {{"create", 10}, {"create", 11}, {"create", 10}, {"remove", 11}, {"create", 4094}, {"create", 1}, {"remove", 10}, {"create", 12}};
        for (const auto &s : steps) {
            SCOPED_TRACE(std::string(s.op) + " " + std::to_string(s.vid));
            if (s.op[0] == 'c') create(("vlan " + std::to_string(s.vid)).c_str(), err);
            else ASSERT_EQ(remove(s.vid, err), 0) << err.text;
            EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), counted());
        }
        EXPECT_EQ(counted(), 4091);
    }
    // The count of a closed scope is not taken for the list as it stands
    // after it, nor by the next scope: a VLAN taken by a record copied over
    // (no callback) counts.
    vlans().vlan[29].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), 4090);
    const zex::core::IndexScope next;
    EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), 4090);
    create("vlan 21", err);
    EXPECT_EQ(ZEXconfig_vlans_free_count(&vlans()), counted());
}

}  // namespace
