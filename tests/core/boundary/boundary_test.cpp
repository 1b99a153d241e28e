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
#include "zexconfig/nat.h"
#include "zexconfig/security_ips.h"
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
// from `text`: `answer` is what it answers with memory to spare, `failure`
// its own failure value; `reason` what a call that takes the record writes
// there when it fails for want of memory.
struct DirectCall {
    const char *name;
    const char *text;
    int answer;
    int failure;
    int (*call)(ZEXconfig_root_t *root, ZEXobject_error_description *err);
    const char *reason = nullptr;
};

// A migration step on a tree parsed anew from its text; -2 when the text
// cannot be parsed.
template <int (*Step)(cJSON *)>
int on_tree(const char *json) {
    cJSON *root = cJSON_Parse(json);
    if (!root) return -2;
    const int rc = Step(root);
    cJSON_Delete(root);
    return rc;
}
int upgrade_6(cJSON *root) { return update_from_6(root, 1, nullptr); }

constexpr const char *kGroup = R"({"version":{"version_format":404,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"},)"
                               R"("object-group":{"networks":{"g":{"prefixes":{"10.0.0.0/8":{}}}}}})";

constexpr const char *kHost = R"({"version":{"version_format":404,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"},)"
                              R"("netflow":{"hosts":{"2001:db8:1234:5678::9":{}}}})";

const DirectCall kDirectCalls[] = {
    // Hosts named by an address longer than a short text: reading the name
    // makes a string.
    {"a host create", kGroup, 0, -1,
     [](ZEXconfig_root_t *root, ZEXobject_error_description *err) {
         return ZEXconfig_netflow_hosts_create(&root->netflow.hosts, "2001:db8:1234:5678::9", root, err);
     },
     "<ZEXconfig_netflow_hosts_create> out of memory\n"},
    {"a host search", kHost, 0, -1,
     [](ZEXconfig_root_t *root, ZEXobject_error_description *err) {
         return ZEXconfig_netflow_hosts_search(&root->netflow.hosts, "2001:db8:1234:5678::9 1", root, err);
     }},
    {"an IPS rule name-set", kGroup, 0, -1,
     [](ZEXconfig_root_t *, ZEXobject_error_description *) {
         ZEXconfig_security_ips_rule_t r{};
         return ZEXconfig_security_ips_rule_name_set(&r, "a-category-of-twenty-six 5 0");
     }},
    {"an upgrade step", kGroup, 7, -1,
     [](ZEXconfig_root_t *, ZEXobject_error_description *) {
         return on_tree<upgrade_6>(R"({"wireless-controller":{"manage-tunnel-address":"10.0.0.1","data-tunnel-address":"10.0.0.2"},
             "bridges":{"bridge 3":{"wireless-tunnel-type":"data","wireless-tunnel-vlan":100},
                        "bridge 4":{"wireless-tunnel-type":"management","wireless-tunnel-vlan":20}},"tunnels":{"gres":{}}})");
     }},
    {"a downgrade step", kGroup, 18, -1,
     [](ZEXconfig_root_t *, ZEXobject_error_description *) {
         return on_tree<downgrade_to_18>(R"({"tunnels":{"openvpns":{
             "t1":{"remotes":{"10.0.0.1:1194":{},"10.0.0.2:1195":{}},"holdtime":5,"keepalive":3},
             "t2":{"remotes":{"a-remote-of-a-long-name.example.net:1195":{}}}}}})");
     }},
};

// Each family of exported callbacks, called directly with every allocation
// of the call failing in turn, from the first call on (what the first call
// builds, an index or a cache, later calls reuse): it answers its failure
// value (or its answer, where the failed allocation had a way around it),
// never ends the process, and answers as untouched afterwards.
TEST_F(BoundaryTest, DirectCallsOfEachFamilyAnswerTheirFailure) {
    const std::string path = file("direct.json");
    for (const DirectCall &c : kDirectCalls) {
        auto fresh = [&] {
            zex::test::write_file(path, c.text);
            zex::test::reset_root(candidate());
            return load(path) == 0;
        };
        ZEXobject_error_description err;
        long points = 0;
        for (long after = 0;; ++after) {
            ASSERT_TRUE(fresh()) << c.name << ": " << reason();
            ZEXobject_error_description_clear(&err);
            int rc = 0;
            if (!failing_after(after, [&] { rc = c.call(candidate(), &err); })) {
                EXPECT_EQ(rc, c.answer) << c.name << ": " << err.text;
                break;
            }
            ++points;
            EXPECT_TRUE(rc == c.failure || rc == c.answer) << c.name << " after " << after << ": " << rc;
            if (rc == c.failure && c.reason) {
                EXPECT_STREQ(err.text, c.reason) << c.name << " after " << after;
            }
        }
        EXPECT_GT(points, 0) << c.name << " reached no allocation";
        ASSERT_TRUE(fresh()) << c.name << ": " << reason();
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(c.call(candidate(), &err), c.answer) << c.name;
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
