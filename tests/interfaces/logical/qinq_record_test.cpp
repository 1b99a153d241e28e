// A Q-in-Q sub-interface created while a load's scope is open has the record
// its init makes (the template's copy), named as the load names it; outside
// a scope the init itself runs.
#include <cstring>
#include <optional>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"

namespace {

class QinqRecordTest : public zex::test::SubsTest {};

TEST_F(QinqRecordTest, CreatedRecordEqualsItsInit) {
    for (const bool scoped : {true, false}) {
        SCOPED_TRACE(scoped ? "in a scope" : "outside a scope");
        zex::test::reset_root(candidate());
        std::optional<zex::core::IndexScope> scope;
        if (scoped) scope.emplace();
        ZEXconfig_interfaces_sub_t *s = nullptr;
        ZEXconfig_interfaces_qinq_t *q = nullptr;
        ASSERT_TRUE(sub_and_child(s, q));
        const std::vector<uint8_t> made(reinterpret_cast<uint8_t *>(q), reinterpret_cast<uint8_t *>(q) + sizeof *q);
        const ZEXconfig_iface_desc_t d = q->iface;
        const uint8_t flags = q->hdr.obj_flags;
        memset(q, 0, sizeof *q);
        ZEXconfig_init_interfaces_qinq(q, &qinqs());
        q->iface = d;
        q->hdr.obj_flags = flags;
        EXPECT_EQ(memcmp(made.data(), q, sizeof *q), 0);
        // Its spanning-tree node's header names the record as its parent.
        void *stp_parent = nullptr;
        memcpy(&stp_parent, q->stp + offsetof(ZEXobject_header_t, parent), sizeof stp_parent);
        EXPECT_EQ(stp_parent, q);
    }
}

}  // namespace
