// IP interfaces created while an index scope is open (as a load creates
// them, with the names the list certainly lacks not searched for) are the
// ones created without a scope: the same slots, the same list in the same
// order, found again by descriptor, and a create of an interface the list
// holds gives that interface's slot.
#include <cstring>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

class IfaceCreateScopeTest : public zex::test::BlockTest {
protected:
    ZEXconfig_ip_ifaces_t &ifaces() const { return candidate()->ip_interfaces.ifaces; }

    // Creates every name in turn (by descriptor, as the tunnels, bridges
    // and the rest do), each create followed by the search of every name
    // created so far and of one not created; the answers in order.
    std::vector<int> run(const std::vector<std::string> &names, bool scoped) {
        reset();
        std::vector<int> answers;
        std::vector<ZEXconfig_iface_desc_t> made;
        const ZEXconfig_iface_desc_t absent = desc("loopback 32");
        auto pass = [&] {
            for (const std::string &n : names) {
                const ZEXconfig_iface_desc_t d = desc(n.c_str());
                answers.push_back(ZEXconfig_ip_ifaces_create_iface_by_desc(&ifaces(), &d));
                made.push_back(d);
                for (const ZEXconfig_iface_desc_t &m : made)
                    answers.push_back(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &m));
                answers.push_back(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &absent));
            }
        };
        if (scoped) {
            const zex::core::IndexScope scope;
            pass();
        } else {
            pass();
        }
        return answers;
    }
    void reset() {
        ZEXconfig_copy_default_to_candidate(cfgs());
    }
    static ZEXconfig_iface_desc_t desc(const char *name) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        EXPECT_EQ(ZEXconfig_iface_parse_desc_try(name, &d), 0) << name;
        return d;
    }
    // The names of the list's elements in use, in slot order.
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        const ZEXconfig_ip_ifaces_t &l = ifaces();
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
            if (const ZEXconfig_ip_iface_t *e = l.element[i]; e && (e->hdr.obj_flags & ZEXobject_flag_active)) {
                const char *n = ZEXconfig_ip_iface_name_get(e);
                out.push_back(n ? n : "(none)");
            }
        return out;
    }
};

TEST_F(IfaceCreateScopeTest, ScopedCreatesAreThePlainOnes) {
    // A kind of each shape the parser knows, numbers at their bounds, names
    // whose prints sort in another order than their numbers, names that
    // differ in their last byte, the abbreviated word (printed in full), an
    // interface the default root holds already and a name given twice.
    const std::vector<std::string> names{
        "gre 1", "gre 10", "gre 2", "gre 500", "gre 100", "softgre 1500", "sgre 3", "vti 1", "vti 500",
        "loopback 1", "bridge 5", "br 50", "l2tp 10", "l2tpv3 500", "ip4ip4 7", "lt 128", "pptp 1", "pppoe 10",
        "openvpn 3", "wireguard 16", "serial 4", "multilink 1", "modem 10", "vlan 4094", "port-channel 60",
        "gigabitethernet 1/0/1", "gigabitethernet 1/0/1.100", "gigabitethernet 1/0/1.100.200",
        "port-channel 1.4094", "e1 1/0", "pw 10.0.0.1 4294967295", "dypw 1.2.3.4 1", "gre 1", "gre 5.100",
    };
    const std::vector<int> plain = run(names, false);
    const std::vector<std::string> plain_list = listed();
    const std::vector<int> scoped = run(names, true);
    EXPECT_EQ(scoped, plain);
    EXPECT_EQ(listed(), plain_list);
    // The answers say something: every create succeeded and was found.
    size_t at = 0, made = 0;
    for (const std::string &n : names) {
        SCOPED_TRACE(n);
        const int slot = plain[at++];
        EXPECT_GE(slot, 0);
        ++made;
        EXPECT_EQ(plain[at + made - 1], slot);  // the search of the name just made
        at += made;
        EXPECT_EQ(plain[at++], -1);  // the name never made
    }
}

}  // namespace
