// What an exported function answers when an allocation of the C++ inside it
// fails: its failure with a reason, never an exception that a C caller cannot
// catch (which would end the process through std::terminate).
//
// The program's operator new, which the libraries' allocations go through,
// fails every allocation from the n-th one on while a test arms it.
#include <cstdlib>
#include <new>
#include <string>

#include "fixture/block.hpp"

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
