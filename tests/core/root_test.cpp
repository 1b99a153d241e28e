// The root record, its descriptor, its init and the type registry.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/resident.hpp"
#include "zexconfig/redundancy.h"
#include "zexconfig/switching.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::BlockTest;
using RootTest = BlockTest;

const ZEXobject_header_t *hdr_at(const void *root, size_t offset) {
    return reinterpret_cast<const ZEXobject_header_t *>(static_cast<const uint8_t *>(root) + offset);
}

TEST_F(RootTest, DescriptorHasTheSixtyTopLevelKeysSortedAndBuiltOnce) {
    ZEXobject_ref_t *ref = ZEXconfig_root_reflection_init();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref, ZEXconfig_root_reflection_init());
    EXPECT_EQ(ref->kind, ZEXobject_kind_map);
    EXPECT_EQ(ref->attr_cnt, 0u);
    EXPECT_EQ(ref->attr, nullptr);
    EXPECT_EQ(ref->obj_first, 1u);
    ASSERT_EQ(ref->obj_cnt, 60u);
    for (uint32_t i = 1; i < ref->obj_cnt; ++i)
        EXPECT_LT(strcmp(ref->obj[i - 1].key, ref->obj[i].key), 0) << ref->obj[i].key;
    auto child = [&](const char *key) -> const ZEXobject_obj_t * {
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (!strcmp(ref->obj[i].key, key)) return &ref->obj[i];
        return nullptr;
    };
    ASSERT_NE(child("interfaces"), nullptr);
    EXPECT_EQ(child("interfaces")->offset, 9u);
    ASSERT_NE(child("geoip"), nullptr);
    EXPECT_EQ(child("geoip")->offset, 86783534u);
    ASSERT_NE(child("ipv6_wan"), nullptr);
    EXPECT_EQ(child("ipv6_wan")->ref, ZEXconfig_ipv6_wan_reflection_init());
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        EXPECT_EQ(ref->obj[i].kind, ZEXOBJECT_CHILD_KIND_NAMED);
        EXPECT_NE(ref->obj[i].ref, nullptr) << ref->obj[i].key;
    }
}

TEST_F(RootTest, InitMarksTheRootAndParentsEveryTopLevelNode) {
    ZEXconfig_init_root(temporary());
    const ZEXconfig_root_t *root = temporary();
    EXPECT_EQ(root->hdr.type, static_cast<uint32_t>(ZEXconfig_type__root));
    EXPECT_EQ(root->hdr.obj_flags, 0x07);
    EXPECT_EQ(root->hdr.parent, nullptr);
    ZEXobject_ref_t *ref = ZEXconfig_root_reflection_init();
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_header_t *h = hdr_at(root, ref->obj[i].offset);
        EXPECT_EQ(h->parent, root) << ref->obj[i].key;
        EXPECT_EQ(h->obj_flags, 0x07) << ref->obj[i].key;
        const ZEXobject_type_record_t *rec = ZEXconfig_type_record_get(h->type);
        ASSERT_NE(rec, nullptr) << ref->obj[i].key;
        EXPECT_EQ(rec->reflection_init(), ref->obj[i].ref) << ref->obj[i].key;
    }
    const uint8_t *reserved = root->reserved_86752296;
    EXPECT_EQ(std::vector<uint8_t>(reserved, reserved + 854), std::vector<uint8_t>(854, 0));
}

// A root initialised over any bytes is the same root; in memory fresh from
// the system, the pages that hold nothing after the init are not made
// resident by it (a block of four roots keeps megabytes out of memory).
TEST_F(RootTest, InitOverAnyBytesIsOneRootAndLeavesEmptyPagesOut) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t n = (sizeof(ZEXconfig_root_t) + page - 1) / page * page;
    void *m = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    // Where the system backs large mappings with huge pages, the first write
    // to one makes all of it resident, what the root leaves out included.
    madvise(m, n, MADV_NOHUGEPAGE);
    auto *fresh = static_cast<uint8_t *>(m);
    const long before = zex::test::resident_pages();
    ZEXconfig_init_root(fresh);
    const long grown = zex::test::resident_pages() - before;
    ASSERT_GE(before, 0);
    size_t empty = 0;
    for (size_t at = 0; at + page <= n; at += page)
        empty += std::all_of(fresh + at, fresh + at + page, [](uint8_t b) { return b == 0; });
    EXPECT_GT(empty, 100u);
    // The records the init allocates besides the root (the board's ports)
    // take fewer pages than half of those left out.
    EXPECT_LE(grown, static_cast<long>(n / page - empty / 2)) << empty << " empty pages";
    // Over garbage, the same values (the ports' records are others).
    auto *dirty = static_cast<uint8_t *>(malloc(n));
    ASSERT_NE(dirty, nullptr);
    for (const uint8_t fill : {uint8_t{0xA5}, uint8_t{0x01}}) {
        memset(dirty, fill, n);
        ZEXconfig_init_root(dirty);
        EXPECT_EQ(ZEXobject_need_to_apply(dirty, fresh, dirty, fresh), 0) << "over " << int{fill};
        ZEXobject_clear(dirty);
    }
    free(dirty);
    ZEXobject_clear(fresh);
    munmap(m, n);
}

TEST_F(RootTest, InitLogsTheMemorySizeOnlyWhenAsked) {
    ZEXconfig_init_root(temporary());
    EXPECT_EQ(zex::test::captured().find("CFG-MGR"), std::string::npos);
    SYSLOG_flag_set(SYSLOG_MODULE_REF, 4, 1);
    ZEXlog_capture_clear();
    ZEXconfig_init_root(temporary());
    EXPECT_NE(zex::test::captured().find("%REF-I-MEMORY: CFG-MGR root = 84749.689 Kbytes\n"), std::string::npos)
        << zex::test::captured();
}

TEST_F(RootTest, NullRootIsRefusedWithItsLine) {
    ZEXconfig_init_root(nullptr);
    ASSERT_EQ(ZEXlog_capture_count(), 1u);
    EXPECT_NE(std::string(ZEXlog_capture_line(0)).find(":ZEXconfig_init_root:347> PTR_IS_NULL: o"),
              std::string::npos)
        << ZEXlog_capture_line(0);
}

TEST_F(RootTest, RegistryNamesTypesAndStopsAtItsEnd) {
    EXPECT_STREQ(ZEXconfig_type_name_get(candidate()), "ZEXconfig_type__root");
    EXPECT_STREQ(ZEXconfig_type_name_get(&candidate()->vrfs), "ZEXconfig_type__vrfs");
    ZEXobject_header_t h{};
    for (uint32_t id : {0u, 544u, 683u, 729u, 0xFFFFFFFFu}) {
        h.type = id;
        EXPECT_STREQ(ZEXconfig_type_name_get(&h), "invalid") << id;
    }
    EXPECT_EQ(ZEXobject_clbks.registry_cnt, 729u);
    const ZEXobject_type_record_t *reg = ZEXobject_clbks.registry;
    ASSERT_NE(reg, nullptr);
    for (uint32_t id = 1; id < 729; ++id) {
        if (id == 544 || id == 683) {
            EXPECT_EQ(reg[id].type_name, nullptr);
            continue;
        }
        EXPECT_EQ(reg[id].id, id);
        EXPECT_EQ(std::string(reg[id].type_name), std::string("ZEXconfig_type__") + reg[id].short_name);
    }
    EXPECT_STREQ(reg[588].short_name, "vrf");
    EXPECT_EQ(reg[1].size, sizeof(ZEXconfig_root_t));
}

// A row whose node type is built carries its record size: the framework sizes
// pointer-list elements and initial records from it.
TEST_F(RootTest, EveryBuiltTypeHasItsSize) {
    for (uint32_t id = 1; id < ZEXCONFIG_TYPE_COUNT; ++id) {
        const ZEXobject_type_record_t *rec = ZEXconfig_type_record_get(id);
        ASSERT_NE(rec, nullptr) << id;
        if (rec->reflection_init) {
            EXPECT_NE(rec->size, 0u) << id << " " << rec->short_name;
        }
    }
    EXPECT_EQ(ZEXconfig_type_record_get(ZEXconfig_type__vrf)->size, sizeof(ZEXconfig_vrf_t));
}

// Each top-level node's registry row is complete and matches its record.
TEST_F(RootTest, TopLevelRowsAreComplete) {
    struct Row {
        uint32_t id;
        size_t size;
        size_t offset;
    };
#define ROW(name) {ZEXconfig_type__##name, sizeof(ZEXconfig_##name##_t), offsetof(ZEXconfig_root_t, name)}
    const Row rows[] = {ROW(interfaces), ROW(tunnels), ROW(nat), ROW(vrfs), ROW(cluster), ROW(geoip),
                        ROW(ip_interfaces), ROW(mpls), ROW(zabbix_agents), ROW(acl_mac_rules)};
#undef ROW
    ZEXobject_ref_t *ref = ZEXconfig_root_reflection_init();
    uint32_t complete = 0;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_type_record_t *rec =
            ZEXconfig_type_record_get(hdr_at(default_root(), ref->obj[i].offset)->type);
        ASSERT_NE(rec, nullptr);
        complete += rec->size && rec->init && rec->reflection_init;
    }
    EXPECT_EQ(complete, 60u);
    for (const Row &r : rows) {
        const ZEXobject_type_record_t *rec = ZEXconfig_type_record_get(r.id);
        EXPECT_EQ(rec->size, r.size) << rec->short_name;
        EXPECT_EQ(hdr_at(default_root(), r.offset)->type, r.id) << rec->short_name;
    }
}

// The framework calls every init through the registry with a parent, and
// every reset with a flags word. A function written with them is registered
// as itself; one written without (the root's init, the cluster's reset)
// still answers through the registry as it does when called directly.
TEST_F(RootTest, RegistryCallsEveryFunctionThroughItsOwnType) {
    EXPECT_EQ(ZEXconfig_type_record_get(ZEXconfig_type__vlan)->default_fn, &ZEXconfig_vlan_default);
    EXPECT_EQ(ZEXconfig_type_record_get(ZEXconfig_type__vlan)->init, &ZEXconfig_init_vlan);
    const ZEXobject_init_fn init_root = ZEXconfig_type_record_get(ZEXconfig_type__root)->init;
    ASSERT_NE(init_root, nullptr);
    memset(temporary(), 0xA5, sizeof *temporary());
    ZEXobject_header_t parent{};
    init_root(temporary(), &parent);
    EXPECT_EQ(temporary()->hdr.type, ZEXconfig_type__root);
    EXPECT_EQ(temporary()->hdr.parent, nullptr);
    EXPECT_EQ(temporary()->tunnels.hdr.parent, temporary());
    EXPECT_EQ(temporary()->vrfs.hdr.type, ZEXconfig_type__vrfs);
    const ZEXobject_default_fn reset = ZEXconfig_type_record_get(ZEXconfig_type__cluster)->default_fn;
    ASSERT_NE(reset, nullptr);
    ZEXobject_error_description err{};
    ZEXconfig_cluster_t *cluster = &candidate()->cluster;
    ZEXconfig_cluster_t stranger = *cluster;
    stranger.hdr.type = ZEXconfig_type__vlan;
    EXPECT_EQ(reset(&stranger, candidate(), &err, 1), -1);
    EXPECT_EQ(stranger.hdr.type, ZEXconfig_type__vlan);
    cluster->enable = 1;
    cluster->cluster_interface[0] = 7;
    EXPECT_EQ(reset(cluster, candidate(), &err, 0xFFFFFFFFu), 0);
    EXPECT_EQ(cluster->enable, default_root()->cluster.enable);
    EXPECT_EQ(memcmp(cluster->cluster_interface, default_root()->cluster.cluster_interface, sizeof cluster->cluster_interface), 0);
}

}  // namespace
