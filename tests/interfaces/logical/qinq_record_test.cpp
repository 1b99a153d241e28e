// A Q-in-Q sub-interface created while a load's scope is open has the record
// its init makes (the template's copy), named as the load names it; outside
// a scope the init itself runs.
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>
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

// A new record's bytes come from malloc, which hands back memory that held
// something else: the record is still exactly its init. The memory of a
// freed block of the record's size, filled with a pattern, is what the next
// allocation of that size gets; the case counts only where it did.
TEST_F(QinqRecordTest, CreatedOverUsedMemoryEqualsItsInit) {
    for (const bool scoped : {true, false}) {
        SCOPED_TRACE(scoped ? "in a scope" : "outside a scope");
        zex::test::reset_root(candidate());
        std::optional<zex::core::IndexScope> scope;
        if (scoped) scope.emplace();
        ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
        bool over_used = false;
        for (int vlan = 20; vlan < 28 && !over_used; ++vlan) {
            const std::string name = "gigabitethernet 1/0/1.10." + std::to_string(vlan);
            void *used = malloc(sizeof(ZEXconfig_interfaces_qinq_t));
            ASSERT_NE(used, nullptr);
            memset(used, 0xA5, sizeof(ZEXconfig_interfaces_qinq_t));
            free(used);
            ZEXconfig_interfaces_qinq_t *q = qinq(name.c_str());
            ASSERT_NE(q, nullptr) << name;
            over_used = q == used;
            const std::vector<uint8_t> made(reinterpret_cast<uint8_t *>(q), reinterpret_cast<uint8_t *>(q) + sizeof *q);
            // The init is run at the record's own place, where its inner
            // headers name it as their parent.
            memset(q, 0, sizeof *q);
            ZEXconfig_init_interfaces_qinq(q, &qinqs());
            q->iface = reinterpret_cast<const ZEXconfig_interfaces_qinq_t *>(made.data())->iface;
            q->hdr.obj_flags = reinterpret_cast<const ZEXconfig_interfaces_qinq_t *>(made.data())->hdr.obj_flags;
            EXPECT_EQ(memcmp(made.data(), q, sizeof *q), 0) << name;
        }
        EXPECT_TRUE(over_used) << "no record was made over the used memory";
    }
}

}  // namespace
