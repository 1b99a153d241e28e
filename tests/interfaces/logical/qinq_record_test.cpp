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

class QinqRecordTest : public zex::test::SubsTest {
protected:
    // Runs `body` on a fresh candidate inside a load's scope and outside one.
    template <class Body>
    void in_and_out_of_a_scope(Body body) {
        for (const bool scoped : {true, false}) {
            SCOPED_TRACE(scoped ? "in a scope" : "outside a scope");
            zex::test::reset_root(candidate());
            std::optional<zex::core::IndexScope> scope;
            if (scoped) scope.emplace();
            body();
        }
    }
    // Whether the record holds what its init makes of zeros at the record's
    // own place (where its inner headers name it as their parent), with the
    // descriptor and flags it was named and put in use with.
    ::testing::AssertionResult is_its_init(ZEXconfig_interfaces_qinq_t *q) {
        const std::vector<uint8_t> made(reinterpret_cast<uint8_t *>(q), reinterpret_cast<uint8_t *>(q) + sizeof *q);
        const ZEXconfig_iface_desc_t d = q->iface;
        const uint8_t flags = q->hdr.obj_flags;
        memset(q, 0, sizeof *q);
        ZEXconfig_init_interfaces_qinq(q, &qinqs());
        q->iface = d;
        q->hdr.obj_flags = flags;
        if (memcmp(made.data(), q, sizeof *q) == 0) return ::testing::AssertionSuccess();
        size_t at = 0;
        while (made[at] == reinterpret_cast<const uint8_t *>(q)[at]) ++at;
        return ::testing::AssertionFailure() << "differs from its init at byte " << at;
    }
};

TEST_F(QinqRecordTest, CreatedRecordEqualsItsInit) {
    in_and_out_of_a_scope([&] {
        ZEXconfig_interfaces_sub_t *s = nullptr;
        ZEXconfig_interfaces_qinq_t *q = nullptr;
        ASSERT_TRUE(sub_and_child(s, q));
        EXPECT_TRUE(is_its_init(q));
        // Its spanning-tree node's header names the record as its parent.
        void *stp_parent = nullptr;
        memcpy(&stp_parent, q->stp + offsetof(ZEXobject_header_t, parent), sizeof stp_parent);
        EXPECT_EQ(stp_parent, q);
    });
}

// A new record's bytes come from malloc, which hands back memory that held
// something else: the record is still exactly its init. The memory of a
// freed block of the record's size, filled with a pattern, is what the next
// allocation of that size gets; the case counts only where it did.
TEST_F(QinqRecordTest, CreatedOverUsedMemoryEqualsItsInit) {
    in_and_out_of_a_scope([&] {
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
            EXPECT_TRUE(is_its_init(q)) << name;
        }
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps a freed block out of use for a while and
        // fills each new one with a pattern of its own, so the records above
        // were made over used memory all the same.
        (void)over_used;
#else
        EXPECT_TRUE(over_used) << "no record was made over the used memory";
#endif
    });
}

}  // namespace
