// When a load has moved the GRE tunnels' IP interfaces far from the slots
// where they were made, the kept records are found again by what each record
// of the list says it is; a record changed without its callbacks (renamed,
// taken out of use, renamed to a tunnel not made, two of them swapped in
// name) must still give exactly what the walk of the list and the search by
// descriptor give.
#include <cstring>
#include <set>
#include <string>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "tunnels/gre_ip_ifaces.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexobject.h"

namespace {

class GreIpIfaceRefindTest : public zex::test::BlockTest {
protected:
    static ZEXconfig_iface_desc_t desc(int n) { return zex::test::desc_of(zex::test::cat("gre ", n).c_str()); }
    ZEXconfig_ip_ifaces_t &ifaces() { return candidate()->ip_interfaces.ifaces; }
    ZEXconfig_tunnels_gre_t *gre(int n) { return &candidate()->tunnels.gres.element[n - 1]; }
    // The walk of every slot of the IP interface list.
    bool walk_holds(const ZEXconfig_iface_desc_t &d) { return zex::test::ip_ifaces_hold(ifaces(), d); }
    ZEXconfig_ip_iface_t *ip_of(int n) {
        const ZEXconfig_iface_desc_t d = desc(n);
        for (int i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
            ZEXconfig_ip_iface_t *e = ifaces().element[i];
            if (e && !memcmp(&e->desc, &d, sizeof d)) return e;
        }
        return nullptr;
    }
    void parse_gres(int from, int to) {
        std::string text = R"({"tunnels":{"gres":{)";
        for (int n = from; n <= to; ++n) text += zex::test::cat(n > from ? "," : "", "\"gre ", n, "\":{}");
        ASSERT_EQ(ZEXconfig_parse((text + "}}}").c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    }
};

TEST_F(GreIpIfaceRefindTest, ChangedRecordsAnswerAsTheWalk) {
    enum Change { kNone, kRenamed, kOutOfUse, kRenamedToUnmade, kSwapped };
    const struct {
        const char *what;
        Change change;
        std::set<int> not_kept;  // the tunnels the kept answer must not know
    } cases[] = {
        {"unchanged", kNone, {}},
        {"gre 5's record renamed to gre 6", kRenamed, {5}},
        {"gre 3's record out of use", kOutOfUse, {3}},
        {"gre 7's record renamed to gre 300", kRenamedToUnmade, {7}},
        {"gre 2's and gre 8's records swapped in name", kSwapped, {2, 8}},
    };
    // The first one asked finds its record moved far, so that its answer
    // comes straight from the pass that finds every kept record again.
    const int asked[] = {2, 3, 4, 5, 6, 7, 8, 9, 100, 150, 199, 300};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        zex::test::reset_root(candidate());
        const zex::core::IndexScope scope;
        parse_gres(2, 9);
        // "gre 100" .. "gre 199" sort before "gre 2": the first ones move
        // up by 100, past what a lookup looks around their slot.
        parse_gres(100, 199);
        switch (c.change) {
            case kNone:
                break;
            case kRenamed:
                ip_of(5)->desc = desc(6);
                break;
            case kOutOfUse:
                ip_of(3)->hdr.obj_flags &= ~ZEXobject_flag_active;
                break;
            case kRenamedToUnmade:
                ip_of(7)->desc = desc(300);
                break;
            case kSwapped: {
                ZEXconfig_ip_iface_t *a = ip_of(2), *b = ip_of(8);
                std::swap(a->desc, b->desc);
                break;
            }
        }
        for (int n : asked) {
            SCOPED_TRACE(n);
            const ZEXconfig_iface_desc_t d = desc(n);
            const bool made = n <= 9 || (n >= 100 && n <= 199);
            const bool held = zex::tunnels::gre::ip_iface_held(&ifaces(), static_cast<uint32_t>(n - 1), d);
            EXPECT_EQ(held, made && !c.not_kept.count(n));
            if (held) {
                EXPECT_TRUE(walk_holds(d));
            }
            const bool found = (gre(n)->hdr.obj_flags & ZEXobject_flag_active) &&
                               ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d) >= 0;
            EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d), found ? gre(n) : nullptr);
        }
    }
}

}  // namespace
