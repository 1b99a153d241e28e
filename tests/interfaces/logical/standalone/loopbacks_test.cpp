// Loopbacks: the list callbacks with their IP interface elements, the
// attribute checks, the VRF-change blocker, the whole-loopback check, delete
// and a load/validate/copy/save round trip.
#include "fixture.hpp"
#include "fixture/ip_interfaces.hpp"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Drives the loopback list both through the callbacks that ref() returns and through the
// framework's set, load, copy and save, then reads the outcome from slot fields, error text and
// captured log. Loopback N sits in slot N - 1, and idx holds that slot number. A loopback also
// depends on an IP interface element with the same descriptor, so create, search and delete are
// tested against both lists. Tests that need a forbidden or half-built state write the fields
// directly.
class LoopbackTest : public zex::test::LogicalTest {
protected:
    ZEXobject_ref_t *ref() { return ZEXconfig_interfaces_loopbacks_reflection_init(); }
};

TEST_F(LoopbackTest, FreshListHoldsUnnamedFreeSlots) {
    EXPECT_TRUE(loopbacks().hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(loopbacks().hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_loopbacks));
    for (const auto &l : loopbacks().element) {
        EXPECT_FALSE(l.hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_EQ(l.hdr.parent, &loopbacks());
        // 0xFF marks a slot without a name, and a delete puts it back. The all-ones track number
        // on the next line means that no track is set.
        EXPECT_EQ(l.idx, 0xFF);
        EXPECT_EQ(l.track_id, 0xFFFFFFFFu);
        EXPECT_EQ(l.load_average, 5u);
    }
}

TEST_F(LoopbackTest, NamesListTheNumbersOfNamedSlots) {
    // Just idx is written and the slots stay inactive, which shows that the listing goes by idx
    // and not by the active flag. It prints idx + 1, so 0 and 6 come out as 1 and 7.
    loopbacks().element[0].idx = 0;
    loopbacks().element[6].idx = 6;
    uint32_t size = 0, len = 0;
    char *buf = nullptr;
    ASSERT_EQ(ref()->names_get(candidate(), &loopbacks(), nullptr, &buf, &size, &len), 0);
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(std::string(buf, len), "1 7 ");  // each name ends with its separator; no NUL after them
    free(buf);
    // Without a place for the buffer pointer the call fails and logs the name of the missing
    // argument.
    EXPECT_EQ(ref()->names_get(candidate(), &loopbacks(), nullptr, nullptr, &size, &len), -1);
    EXPECT_NE(captured().find("buff_str"), std::string::npos);
}

TEST_F(LoopbackTest, CreateObtainsTheIpInterfaceAndSearchNeedsBoth) {
    const ZEXconfig_iface_desc_t d = desc_of("loopback 3");
    // alloc only reports which slot the name would get: loopback 3 gives 2, and the create that
    // follows can still take that slot. Once it is taken, the same call gives -1.
    EXPECT_EQ(ref()->alloc(&loopbacks(), "loopback 3", candidate(), &err), 2);
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 3");
    EXPECT_EQ(&l, &loopbacks().element[2]);
    EXPECT_EQ(l.idx, 2);
    EXPECT_STREQ(ZEXconfig_interfaces_loopback_name_get(&l), "loopback 3");
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    EXPECT_EQ(ref()->search(&loopbacks(), "loopback 3", candidate(), &err), 2);
    EXPECT_EQ(ZEXconfig_interfaces_loopbacks_search_loopback_by_desc(&loopbacks(), &d), 2);
    EXPECT_EQ(ref()->alloc(&loopbacks(), "loopback 3", candidate(), &err), -1);  // in use

    // Names that are not loopbacks 1-32.
    ZEXlog_capture_clear();
    // One name is a loopback number out of range, one is a valid interface of another kind, and
    // one is no interface at all. The three callbacks must each refuse all of them.
    for (const char *bad : {"loopback 33", "gigabitethernet 1/0/1", "nonsense"}) {
        EXPECT_EQ(ref()->alloc(&loopbacks(), bad, candidate(), &err), -1) << bad;
        EXPECT_EQ(ref()->create(&loopbacks(), bad, candidate(), &err), -1) << bad;
        EXPECT_EQ(ref()->search(&loopbacks(), bad, candidate(), &err), -1) << bad;
    }
    EXPECT_NE(captured().find("ZEXconfig_iface_desc_to_loopback_idx failed for gigabitethernet 1/0/1"), std::string::npos) << captured();
    // A well-formed descriptor of another interface kind must end as not found rather than be
    // mapped to some slot.
    const ZEXconfig_iface_desc_t port = desc_of("gigabitethernet 1/0/1");
    EXPECT_EQ(ZEXconfig_interfaces_loopbacks_search_loopback_by_desc(&loopbacks(), &port), -1);

    // In use without its IP interface element: not found.
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << text();
    EXPECT_EQ(ref()->search(&loopbacks(), "loopback 3", candidate(), &err), -1);
}

TEST_F(LoopbackTest, CreateWithoutFreeIpInterfaceLeavesTheSlotFree) {
    // With the IP interface list full, the loopback's own slot is free but its second half cannot
    // be created, so the whole create has to fail.
    zex::test::fill_ip_interfaces(candidate());
    EXPECT_EQ(ref()->create(&loopbacks(), "loopback 5", candidate(), &err), -1);
    EXPECT_EQ(text(), "check 'interface': can't create loopback 5 (no free ip interfaces)");
    // Loopback 5 would have taken slot 4. Had it stayed active, the list would hold a loopback
    // without an IP interface element.
    EXPECT_FALSE(loopbacks().element[4].hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(LoopbackTest, LoadAverageBounds) {
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 1");
    const struct {
        const char *value;
        int rc;
    } cases[] = {{"4", -1}, {"5", 0}, {"300", 0}, {"301", -1}};
    for (const auto &c : cases) {
        EXPECT_EQ(set(&l, "load-average", c.value), c.rc) << c.value;
        if (c.rc) {
            EXPECT_EQ(text(), "check 'load-average': value is invalid. The correct value in range 5-300") << c.value;
        }
    }
    // 300 was the last accepted value, so the refused 301 did not reach the field.
    EXPECT_EQ(l.load_average, 300u);
    // 10 lies inside 5-300, so the refusal can come only from the size of two bytes where the
    // check wants four.
    const uint16_t small = 10;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback_load_average(candidate(), &l, &small, sizeof small, &err), -1);
    EXPECT_EQ(text(), "check 'load-average': value has wrong size");
    // Pointer and size must agree: null with size 0 stands for no value and passes, but null with
    // a size, or a value with size 0, is refused.
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback_load_average(candidate(), &l, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback_load_average(candidate(), &l, nullptr, 4, &err), -1);
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback_load_average(candidate(), &l, &small, 0, &err), -1);
}

TEST_F(LoopbackTest, WholeCheckTestsTheTrackOfEverySlot) {
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_LOOPBACKS_CNT; ++i)
        EXPECT_EQ(ZEXconfig_check_interfaces_loopback(cfgs(), i, &err), 0) << i;
    // Slots run from 0 to 31, so 32 is the first index past the end. The error record gets only a
    // general text, and the argument's name goes to the log.
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback(cfgs(), 32, &err), -1);
    EXPECT_EQ(text(), "internal error");
    EXPECT_NE(captured().find("loopback_idx"), std::string::npos);
    // No track exists while tracking is not configured.
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 2");
    // Written straight to the field, so the attribute check does not see the value and the refusal
    // must come from the whole-loopback check. Loopback 2 is index 1 there.
    l.track_id = 7;
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback(cfgs(), 1, &err), -1);
    EXPECT_EQ(text(), "check 'loopback 2': 'track 7' does not exist");
}

TEST_F(LoopbackTest, VrfChangeListsWhatTiesTheLoopback) {
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 1");
    add_vrf(1, "blue");
    // Nothing ties it: the move is accepted; a VRF that does not exist is not.
    EXPECT_EQ(set(&l, "vrf-instance", "blue"), 0) << text();
    EXPECT_STREQ(l.vrf, "blue");
    EXPECT_EQ(set(&l, "vrf-instance", "red"), -1);
    EXPECT_EQ(text(), "check interface loopback 1: VRF 'red' not exist");

    // The load adds an address to the IP interface that add_loopback() created. From here on the
    // address ties the loopback to its VRF.
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.5.0.1/32":{"secondary":false}}}}}})"), 0)
        << captured();
    EXPECT_EQ(set(&l, "vrf-instance", "blue"), 0) << text();  // the current VRF
    add_vrf(2, "green");
    // Green exists, so the address alone is the reason for this refusal. The message holds a
    // heading and then one indented line for each tie found.
    EXPECT_EQ(set(&l, "vrf-instance", "green"), -1);
    EXPECT_EQ(text(), "check interface loopback 1: can not change VRF instance on interface because:\n\tconfigured IP address(s)\n");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback_vrf_instance(candidate(), &l, nullptr, 0, &err), -1);  // back to global
    EXPECT_EQ(text(), "check interface loopback 1: can not change VRF instance on interface because:\n\tconfigured IP address(s)\n");
    // The refused moves to red, to green and back to the global VRF have left the stored name
    // alone.
    EXPECT_STREQ(l.vrf, "blue");
}

TEST_F(LoopbackTest, ShutdownRefusedOnlyForAnAssignedGatewayInUse) {
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 4");
    // The candidate's gateway table holds pointers, so these records must outlive each set() call.
    // The slots are set to null at the end so that the candidate keeps no pointer to them.
    static ZEXconfig_ike_gateway_t g[3];
    auto put = [&](int slot, const char *name, bool in_use, bool assign) {
        memset(&g[slot], 0, sizeof g[slot]);
        g[slot].hdr.type = ZEXconfig_type__ike_gateway;
        g[slot].hdr.obj_flags = in_use ? ZEXobject_flag_active : 0;
        snprintf(g[slot].name, sizeof g[slot].name, "%s", name);
        // Both fields first get the descriptor for no interface, so that only the one chosen on
        // the next line names loopback 4.
        g[slot].bind_interface = g[slot].assign_interface = ZEXconfig_iface_desc_none;
        (assign ? g[slot].assign_interface : g[slot].bind_interface) = desc_of("loopback 4");
        candidate()->security.ike.gateways.gateways[slot] = &g[slot];
    };
    // This gateway names the loopback as its bind interface only, which does not block a change of
    // shutdown.
    put(0, "local-only", true, false);
    EXPECT_EQ(set(&l, "shutdown", "true"), 0) << text();
    put(1, "hq", true, true);
    // Even the value false is refused, so the gateway blocks the change of the attribute and not
    // just a shutdown.
    EXPECT_EQ(set(&l, "shutdown", "false"), -1);
    EXPECT_EQ(text(), "check shutdown: Interface 'loopback 4' used on IKE gateway 'hq' as local interface");
    put(0, "idle", false, false);  // a gateway not in use hides the ones after it
    EXPECT_EQ(set(&l, "shutdown", "false"), 0) << text();
    for (int i = 0; i < 3; ++i) candidate()->security.ike.gateways.gateways[i] = nullptr;
}

TEST_F(LoopbackTest, DeleteRemovesTheIpInterfaceAndFreesTheSlot) {
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 9");
    l.load_average = 60;
    const ZEXconfig_iface_desc_t d = desc_of("loopback 9");
    EXPECT_EQ(ZEXconfig_interfaces_loopback_default(&l, candidate(), &err), 0) << text();
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    EXPECT_FALSE(l.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(l.idx, 0xFF);
    EXPECT_EQ(l.load_average, 5u);
    // The reset restores the initial values but must keep the link to the list, as a fresh slot
    // has it.
    EXPECT_EQ(l.hdr.parent, &loopbacks());
    // Not a loopback record.
    EXPECT_EQ(ZEXconfig_interfaces_loopback_default(&loopbacks(), candidate(), &err), -1);
}

TEST_F(LoopbackTest, LoadValidateCopySaveRoundTrip) {
    add_vrf(2, "mgmt");
    // Loopbacks and their addresses live under two root keys, so the round trip has to carry both
    // texts along.
    const std::string in = R"({"interfaces":{"loopbacks":{"loopback 2":{"description":"router id","load-average":30},)"
                           R"("loopback 7":{"vrf-instance":"mgmt","shutdown":true,"history-statistic":true}}},)"
                           R"("ip-interfaces":{"ifaces":{"loopback 2":{"static-addrs":{"10.5.0.1/32":{"secondary":false}}},)"
                           R"("loopback 7":{"static-addrs":{"10.9.0.1/32":{"secondary":false}}}}}})";
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    EXPECT_TRUE(loopbacks().element[1].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(loopbacks().element[6].idx, 6);
    // Loading and validating are separate steps: the whole-configuration checks run on the
    // finished candidate, here for the interfaces and then for their IP elements.
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << text();
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), &candidate()->ip_interfaces, &err), 0) << text();
    const std::string saved = save(candidate(), "interfaces"), ips = save(candidate(), "ip-interfaces");
    EXPECT_NE(saved.find(R"("loopbacks":{"loopback 2":{"description":"router id","load-average":30},"loopback 7":{)"), std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("track-id"), std::string::npos);  // the default is not written
    EXPECT_NE(ips.find("10.9.0.1/32"), std::string::npos);

    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running(), "interfaces"), saved);
    // The temporary root is emptied first, so what it saves afterwards comes only from the text
    // loaded into it. Saving, loading and saving again must give the same text.
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), "{\"interfaces\":" + saved + ",\"ip-interfaces\":" + ips + "}"), 0) << captured();
    EXPECT_EQ(save(temporary(), "interfaces"), saved);
    EXPECT_EQ(save(temporary(), "ip-interfaces"), ips);
}

}  // namespace
