// The block's lifecycle: initialisation, the IUV table, the namespace name,
// shutdown and the version numbers.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/internal.hpp"
#include "fixture/block.hpp"

namespace {

using zex::test::TempPrefix;

// Stands in the namespace lookup's two paths below the directory of a
// TempPrefix for as long as it lives (the path prefix alone does not move
// them).
class NetnsStandIn {
public:
    explicit NetnsStandIn(const TempPrefix &p) : p_(p) {
        for (const char *sub : {"/proc/self/ns", "/var/run/netns"}) std::filesystem::create_directories(p.path(sub));
        zex::core::netns_root_set(p.dir());
    }
    ~NetnsStandIn() { zex::core::netns_root_set(""); }
    NetnsStandIn(const NetnsStandIn &) = delete;
    NetnsStandIn &operator=(const NetnsStandIn &) = delete;

    // The process's own namespace file, and a namespace entry that is the
    // same file (as "ip netns" bind-mounts it).
    void make_own() const { std::ofstream(p_.path("/proc/self/ns/net")) << "ns"; }
    void name(const std::string &name) const {
        ASSERT_EQ(link(p_.path("/proc/self/ns/net").c_str(), p_.path("/var/run/netns/" + name).c_str()), 0);
    }

private:
    const TempPrefix &p_;
};

class BlockLifecycleTest : public zex::test::BlockTest {};

TEST_F(BlockLifecycleTest, NamespaceNameIsTheEntryOfTheOwnNamespace) {
    TempPrefix p;
    NetnsStandIn ns(p);
    char name[32];
    EXPECT_EQ(ZEXconfig_current_netns_get(name), -1);  // the own namespace cannot be read
    ns.make_own();
    std::ofstream(p.path("/var/run/netns/other")) << "other";
    EXPECT_EQ(ZEXconfig_current_netns_get(name), 1);
    ns.name("blue");
    ASSERT_EQ(ZEXconfig_current_netns_get(name), 0);
    EXPECT_STREQ(name, "blue");
    std::filesystem::remove(p.path("/var/run/netns/blue"));
    ns.name(std::string(40, 'v'));
    ASSERT_EQ(ZEXconfig_current_netns_get(name), 0);
    EXPECT_EQ(std::string(name), std::string(31, 'v'));
    std::filesystem::remove_all(p.path("/var/run/netns"));
    EXPECT_EQ(ZEXconfig_current_netns_get(name), 1);
}

TEST_F(BlockLifecycleTest, InitResultFollowsTheNamespace) {
    {
        TempPrefix p;
        NetnsStandIn ns(p);
        ns.make_own();
        EXPECT_EQ(ZEXconfig_init(cfgs()), 1);
        EXPECT_STREQ(cfgs()->netns, "1");
        ns.name("red");
        EXPECT_EQ(ZEXconfigs_init(cfgs()), 0);
        EXPECT_STREQ(cfgs()->netns, "red");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cfgs()->words[i], -1);
    }
    {
        TempPrefix p;
        NetnsStandIn ns(p);  // no own namespace file: the lookup fails
        cfgs()->words[1] = 5;
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_init(cfgs()), -1);
        EXPECT_STREQ(cfgs()->netns, "red");  // kept
        EXPECT_EQ(cfgs()->words[1], -1);
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfigs_init(cfgs()), -1);
        EXPECT_EQ(zex::test::captured(),
                  "%ZEX_CONFIG-E-ERR: <ZEXconfig_init> get current namespace failed\n"
                  "%ZEX_CONFIG-E-ERR: <ZEXconfigs_init:1059> ZEXconfig_init failed\n");
    }
    EXPECT_EQ(ZEXconfigs_init(cfgs()), 0);  // back to the process's real namespace
    EXPECT_EQ(cfgs()->need_to_apply, 0);
}

// A process may set the path prefix before it initialises its block: the
// namespace is still the process's own, read from the real paths.
TEST_F(BlockLifecycleTest, PathPrefixDoesNotMoveTheNamespaceLookup) {
    char real[32] = "", prefixed[32] = "";
    const int real_rc = ZEXconfig_current_netns_get(real);
    ASSERT_GE(real_rc, 0);
    TempPrefix p;
    std::filesystem::create_directories(p.path("/var/run/netns"));
    std::ofstream(p.path("/var/run/netns/decoy")) << "decoy";
    EXPECT_EQ(ZEXconfig_current_netns_get(prefixed), real_rc);
    EXPECT_STREQ(prefixed, real);
    EXPECT_EQ(ZEXconfigs_init(cfgs()), 0);
    EXPECT_STREQ(cfgs()->netns, real_rc == 1 ? "1" : real);
}

TEST_F(BlockLifecycleTest, IuvTableStartsWithNoInterface) {
    const ZEXconfig_iuvs_t &t = cfgs()->iuvs;
    EXPECT_EQ(t.hdr.obj_flags & ZEXobject_flag_active, ZEXobject_flag_active);
    for (const ZEXconfig_iuv_t &e : t.iuvs) {
        ASSERT_EQ(e.hdr.obj_flags & ZEXobject_flag_active, ZEXobject_flag_active);
        ASSERT_EQ(e.vlan, 4095u);
        ASSERT_EQ(e.word_13, 0u);
        ASSERT_EQ(e.word_17, 0u);
        ASSERT_EQ(e.iface.type, 0xFF);
        ASSERT_EQ(e.iface.vlan1, 4095);
        ASSERT_EQ(e.iface.vlan2, 4095);
    }
    EXPECT_EQ(ZEXconfig_iuvs_init(nullptr), -1);
    EXPECT_NE(zex::test::captured().find(":ZEXconfig_iuvs_init:972> PTR_IS_NULL: out"), std::string::npos);
}

TEST_F(BlockLifecycleTest, NullBlocksAreRefusedWithTheirLines) {
    EXPECT_EQ(ZEXconfigs_init(nullptr), -1);
    EXPECT_EQ(ZEXconfig_init(nullptr), -1);
    ZEXconfig_fini(nullptr);
    ZEXconfigs_fini(nullptr);
    ZEXconfig_fini_root(nullptr);
    const std::string log = zex::test::captured();
    for (const char *line : {":ZEXconfigs_init:1044> PTR_IS_NULL: cfgs", ":ZEXconfig_init:1006> PTR_IS_NULL: data",
                             ":ZEXconfig_fini:1070> PTR_IS_NULL: data", ":ZEXconfigs_fini:1094> PTR_IS_NULL: cfgs",
                             ":ZEXconfig_fini_root:474> PTR_IS_NULL: cfg"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(ZEXconfig_get_major(), 1);
    EXPECT_EQ(ZEXconfig_get_minor(), 1);
}

// Shutdown releases every descriptor, so it runs in a child process: the
// rest of the binary keeps using the descriptors.
TEST_F(BlockLifecycleTest, ShutdownWalksEveryTypeOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int missing = 0;
    for (uint32_t id = 1; id < 729; ++id) missing += ZEXconfig_type_record_get(id)->reflection_init == nullptr;
    EXPECT_EXIT(
        {
            ZEXlog_capture_clear();
            ZEXconfigs_fini(cfgs());
            int lines = 0;
            for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
                lines += std::string(ZEXlog_capture_line(i)).find(":ZEXconfig_fini:1082> PTR_IS_NULL: _ref") !=
                         std::string::npos;
            const bool cleared = candidate()->hdr.type == ZEXconfig_type__root;
            _exit(lines == missing && cleared ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_GE(missing, 2);  // at least the ids 544 and 683
}

}  // namespace
