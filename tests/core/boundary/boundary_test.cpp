// What an exported function answers when an allocation of the C++ inside it
// fails: its failure with a reason, never an exception that a C caller cannot
// catch (which would end the process through std::terminate).
//
// The program's operator new, which the libraries' allocations go through,
// fails every allocation from the n-th one on while a test arms it.
#include <cstdlib>
#include <new>
#include <string>

#include "cJSON.h"
#include "fixture/block.hpp"
#include "migration/alarm_field.h"
#include "zexconfig/migration.h"
#include "zexconfig/objects.h"
#include "zexconfig/qos.h"
#include "zexconfig_bf.h"

namespace {

// -1: no allocation fails; else the number of allocations that still succeed.
long g_left = -1;
long g_failed = 0;

void *allocate(size_t n) {
    if (g_left == 0) {
        ++g_failed;
        throw std::bad_alloc();
    }
    if (g_left > 0) --g_left;
    if (void *p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

// Arms the failure for the span of one call: the first `after` allocations
// succeed, every later one fails. Answers whether one failed.
template <class F>
bool failing_after(long after, F &&call) {
    g_failed = 0;
    g_left = after;
    call();
    g_left = -1;
    return g_failed > 0;
}

}  // namespace

void *operator new(size_t n) { return allocate(n); }
void *operator new[](size_t n) { return allocate(n); }
void *operator new(size_t n, const std::nothrow_t &) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](size_t n, const std::nothrow_t &t) noexcept { return operator new(n, t); }
void operator delete(void *p) noexcept { free(p); }
void operator delete[](void *p) noexcept { free(p); }
void operator delete(void *p, size_t) noexcept { free(p); }
void operator delete[](void *p, size_t) noexcept { free(p); }

namespace {

using zex::test::PrefixedBlockTest;

class BoundaryTest : public PrefixedBlockTest {
protected:
    int load(const std::string &path) {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_load(cfgs(), path.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_);
    }
    std::string reason() const { return err_.text; }
};

// The strict reader's key table grows with the keys of an object that come
// out of order: its failed growth refuses the file with the reason, the
// stored file untouched.
TEST_F(BoundaryTest, LoadRefusesFileWhenTheReadersKeyTableCannotGrow) {
    const std::string path = file("keys.json");
    const std::string text = R"({"zz-unknown":1,"aa-unknown":2,"mm-unknown":3})";
    zex::test::write_file(path, text);
    int rc = 0;
    EXPECT_TRUE(failing_after(0, [&] { rc = load(path); }));
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(reason(), "<ZEXconfig_load> out of memory reading '" + path + "'\n");
    EXPECT_EQ(zex::test::read_file(path), text);
    // The same file with memory to spare is refused for what it holds.
    EXPECT_EQ(load(path), -1);
    EXPECT_EQ(reason().find("out of memory"), std::string::npos) << reason();
    EXPECT_NE(reason(), "");
}

// Every allocation of a load, a validation and a save in turn fails: each
// call answers its failure (with the reason where it takes a record) or
// succeeds where the failed allocation had a way around it; the block stays
// usable, and the configuration loaded afterwards validates and saves as it
// does untouched.
TEST_F(BoundaryTest, EveryFailedAllocationOfLoadValidateAndSaveIsAnswered) {
    const std::string path = file("config.json");
    const std::string text = zex::test::read_file(ZEX_EXAMPLE);
    ASSERT_FALSE(text.empty());
    const std::string saved = file("saved.json");

    long load_points = 0, check_points = 0, save_points = 0;
    for (long after = 0;; ++after) {
        zex::test::write_file(path, text);
        zex::test::reset_root(candidate());
        int rc = 0;
        if (!failing_after(after, [&] { rc = load(path); })) {
            ASSERT_EQ(rc, 0) << reason();
            break;
        }
        ++load_points;
        if (rc != 0) {
            EXPECT_NE(reason().find("> out of memory"), std::string::npos) << after << ": " << reason();
        }
    }
    ASSERT_GT(load_points, 0);

    ZEXobject_error_description err;
    for (long after = 0;; ++after) {
        int rc = 0;
        ZEXobject_error_ctx *const nat = zex::test::nat_context();
        const bool failed = failing_after(after, [&] {
            ZEXobject_error_description_clear(&err);
            rc = ZEXconfig_check_configs(cfgs(), nullptr, nat, &err);
        });
        if (!failed) {
            ASSERT_EQ(rc, 0) << err.text;
            break;
        }
        ++check_points;
        if (rc != 0) {
            EXPECT_NE(std::string(err.text).find("out of memory"), std::string::npos) << err.text;
        }
    }

    for (long after = 0;; ++after) {
        int rc = 0;
        if (!failing_after(after, [&] { rc = ZEXconfig_save(cfgs(), saved.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0); })) {
            ASSERT_EQ(rc, 0);
            break;
        }
        ++save_points;
        if (rc != 0) {
            // A failed save leaves no half-written file.
            const std::string now = zex::test::read_file(saved);
            EXPECT_TRUE(now.empty() || now.find("\"version\"") != std::string::npos);
        }
    }
    EXPECT_GT(check_points + save_points, 0);

    // The block took no harm: the example loads, validates and saves again,
    // and what was saved loads back to the same text.
    const std::string first = zex::test::read_file(saved);
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(saved), 0) << reason();
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    ASSERT_EQ(ZEXconfig_save(cfgs(), saved.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    EXPECT_EQ(zex::test::read_file(saved), first);
}

// The copies and the need-to-apply question between the roots: a failed
// allocation is a failed call, never an exception.
TEST_F(BoundaryTest, CopiesAndNeedToApplyAnswerTheirFailure) {
    const std::string path = file("config.json");
    zex::test::write_file(path, zex::test::read_file(ZEX_EXAMPLE));
    ASSERT_EQ(load(path), 0) << reason();
    for (long after = 0;; ++after) {
        int rc = 0;
        if (!failing_after(after, [&] { rc = ZEXconfig_copy_candidate_to_running(cfgs()); })) {
            ASSERT_EQ(rc, 0);
            break;
        }
        if (rc != 0) {
            EXPECT_EQ(cfgs()->need_to_apply, 1);
        }
    }
    for (long after = 0;; ++after) {
        int rc = 0, need = -1;
        if (!failing_after(after, [&] { rc = ZEXconfig_need_to_apply(cfgs(), &need); })) {
            ASSERT_EQ(rc, 0);
            EXPECT_EQ(need, 0);
            break;
        }
        EXPECT_TRUE(rc == -1 || rc == 0);
    }
}

}  // namespace

namespace {

// One call a C caller may make directly, run on a fresh candidate loaded
// from `text`: answers what the call answers. `failure` is the call's own
// failure value.
struct DirectCall {
    const char *name;
    const char *text;
    int failure;
    int (*call)(ZEXconfig_root_t *root, ZEXobject_error_description *err);
};

ZEXconfig_object_group_network_t *first_group(ZEXconfig_root_t *root) { return root->object_group.networks.element[0]; }

// A migration step on a tree parsed anew from its text.
template <int (*Step)(cJSON *)>
int on_tree(const char *json) {
    cJSON *root = cJSON_Parse(json);
    if (!root) return -2;
    const int rc = Step(root);
    cJSON_Delete(root);
    return rc;
}
int upgrade_13(cJSON *root) { return update_from_13(root, 1, nullptr); }

constexpr const char *kGroup = R"({"version":{"version_format":404,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"},"object-group":{"networks":{"g":{"prefixes":{"10.0.0.0/8":{}}}}}})";
constexpr const char *kQos = R"({"version":{"version_format":404,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"},"qos":{"class-maps":{"cm1":{}}}})";

const DirectCall kDirectCalls[] = {
    {"a member create", kGroup, -1,
     [](ZEXconfig_root_t *root, ZEXobject_error_description *err) {
         return ZEXconfig_object_group_network_prefixes_create(&first_group(root)->prefixes, "172.16.0.0/24", root, err);
     }},
    {"a member search", kGroup, -1,
     [](ZEXconfig_root_t *root, ZEXobject_error_description *err) {
         return ZEXconfig_object_group_network_prefixes_search(&first_group(root)->prefixes, "10.0.0.0/8", root, err);
     }},
    {"a class-map search", kQos, -1,
     [](ZEXconfig_root_t *root, ZEXobject_error_description *err) {
         return ZEXconfig_qos_class_maps_search(&root->qos.class_maps, "cm1", root, err);
     }},
    {"a class-map name-set", kQos, -1,
     [](ZEXconfig_root_t *root, ZEXobject_error_description *) {
         return ZEXconfig_qos_class_map_name_set(&root->qos.class_maps.element[1], "cm2");
     }},
    {"an upgrade step", kQos, -1,
     [](ZEXconfig_root_t *, ZEXobject_error_description *) {
         return on_tree<upgrade_13>(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"mtu":1500}}},
                                       "ip-interfaces":{"ifaces":{"gi1":{"mtu":1500}}}})");
     }},
    {"a downgrade step", kQos, -1,
     [](ZEXconfig_root_t *, ZEXobject_error_description *) {
         return on_tree<downgrade_to_19>(R"({"dhcp-server":{"failovers":{"1":{"peer":"10.0.0.2"}}},
             "object-group":{"applications":{"g1":{"apps":{"tls":{},"zoom":{},"dns":{}}}}},
             "tracking":{"conditions":{"track 1 vrrp 1 vrf 1":{"vrrp-state":"master"}},"tracks":{"track 1":{}}}})");
     }},
};

// Each family of exported callbacks, called directly with every allocation
// of the call failing in turn: it answers its failure value (or what it
// answers untouched, where the failed allocation had a way around it),
// never ends the process, and the block works afterwards.
TEST_F(BoundaryTest, DirectCallsOfEachFamilyAnswerTheirFailure) {
    const std::string path = file("direct.json");
    for (const DirectCall &c : kDirectCalls) {
        auto fresh = [&] {
            zex::test::write_file(path, c.text);
            zex::test::reset_root(candidate());
            return load(path) == 0;
        };
        ASSERT_TRUE(fresh()) << c.name << ": " << reason();
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        const int untouched = c.call(candidate(), &err);
        ASSERT_NE(untouched, c.failure) << c.name << ": " << err.text;
        for (long after = 0;; ++after) {
            ASSERT_TRUE(fresh()) << c.name << ": " << reason();
            ZEXobject_error_description_clear(&err);
            int rc = 0;
            if (!failing_after(after, [&] { rc = c.call(candidate(), &err); })) {
                EXPECT_EQ(rc, untouched) << c.name;
                break;
            }
            EXPECT_TRUE(rc == c.failure || rc == untouched) << c.name << " after " << after << ": " << rc;
        }
        ASSERT_TRUE(fresh()) << c.name << ": " << reason();
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(c.call(candidate(), &err), untouched) << c.name;
    }
}

// The two alarm-field functions of the upgrade: with no memory they answer
// -1 and leave "enabled" as it was.
TEST_F(BoundaryTest, AlarmFieldFunctionsAnswerTheirFailure) {
    const std::string before = R"({"enabled":"040000000002000000000000000000"})";
    long points = 0;
    for (long after = 0;; ++after) {
        cJSON *alarms = cJSON_Parse(before.c_str());
        ASSERT_NE(alarms, nullptr);
        int rc = 0;
        const bool failed = failing_after(after, [&] { rc = update_alarm_flags(alarms, 2, 3, 7); });
        char *now = cJSON_PrintUnformatted(alarms);
        const std::string text = now ? now : "";
        free(now);
        cJSON_Delete(alarms);
        if (!failed) {
            ASSERT_EQ(rc, 0);
            EXPECT_NE(text, before);
            break;
        }
        ++points;
        if (rc != 0) {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(text, before);
        }
    }
    EXPECT_GT(points, 0);

    points = 0;
    for (long after = 0;; ++after) {
        cJSON *alarms = cJSON_Parse(before.c_str());
        ZEXconfig_bf_alarms_t bf{};
        bf.cnt = ZEX_ALARM_FIELD_BITS;
        int rc = 0;
        const bool failed = failing_after(after, [&] { rc = parse_alarms_hex_str_from_json_to_bf(&bf, alarms); });
        cJSON_Delete(alarms);
        if (!failed) {
            EXPECT_EQ(rc, 0);
            break;
        }
        ++points;
        EXPECT_TRUE(rc == -1 || rc == 0);
    }
    EXPECT_GT(points, 0);
}

}  // namespace
