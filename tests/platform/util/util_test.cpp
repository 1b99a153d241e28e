#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "lh.h"

namespace {

// A private directory per test; the path prefix points at it.
class TempDir : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/lh_test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        lh_path_prefix_set(nullptr);
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    std::string at(const char *name) const { return dir + "/" + name; }
    std::string read(const std::string &path) const {
        char *text = nullptr;
        size_t size = 0;
        if (lh_file_text_alloc(path.c_str(), &text, &size) != 0) return "<unreadable>";
        std::string s(text, size);
        free(text);
        return s;
    }
    // Runs `step` with files capped at `bytes` and SIGXFSZ ignored, so that
    // a write past the cap fails with EFBIG (as in the command-line
    // program); answers what it answers, and in *why the errno it left.
    static int under_file_limit(rlim_t bytes, const std::function<int()> &step, int *why = nullptr) {
        struct rlimit old_limit;
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
        struct rlimit cap = old_limit;
        cap.rlim_cur = bytes;
        auto old_handler = signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &cap), 0);
        errno = 0;
        const int rc = step();
        if (why) *why = errno;
        setrlimit(RLIMIT_FSIZE, &old_limit);
        signal(SIGXFSZ, old_handler);
        return rc;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        DIR *d = opendir(dir.c_str());
        while (dirent *e = readdir(d))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) out.emplace_back(e->d_name);
        closedir(d);
        return out;
    }
};

using PathTest = TempDir;

TEST_F(PathTest, PrefixIsEmptyByDefaultAndPutBeforeFixedPaths) {
    char buf[64];
    EXPECT_STREQ(lh_path_prefix_get(), "");
    EXPECT_STREQ(lh_path("/tmp/tmp_conf", buf, sizeof buf), "/tmp/tmp_conf");
    ASSERT_EQ(lh_path_prefix_set("/srv/root/"), 0);
    EXPECT_STREQ(lh_path_prefix_get(), "/srv/root");
    EXPECT_STREQ(lh_path("/mnt/config/etc/x", buf, sizeof buf), "/srv/root/mnt/config/etc/x");
    EXPECT_EQ(lh::path("/tmp/updated_configs/"), "/srv/root/tmp/updated_configs/");
    // A result that does not fit is refused rather than cut.
    char small[20];
    EXPECT_EQ(lh_path("/mnt/config/etc/x", small, sizeof small), nullptr);
    EXPECT_EQ(lh_path(nullptr, buf, sizeof buf), nullptr);
    ASSERT_EQ(lh_path_prefix_set("/"), 0);
    EXPECT_STREQ(lh_path("/tmp/x", buf, sizeof buf), "/tmp/x");
    // An over-long prefix is refused and the old one kept.
    lh_path_prefix_set("/a");
    EXPECT_EQ(lh_path_prefix_set(std::string(PATH_MAX, 'x').c_str()), -1);
    EXPECT_STREQ(lh_path_prefix_get(), "/a");
}

TEST_F(PathTest, FilesUnderThePrefixAreReachedThroughIt) {
    ASSERT_EQ(lh_path_prefix_set(dir.c_str()), 0);
    ASSERT_EQ(mkdir(lh::path("/tmp").c_str(), 0700), 0);
    ASSERT_EQ(lh_file_write(lh::path("/tmp/tmp_conf").c_str(), "abc", 3), 0);
    EXPECT_TRUE(lh_file_is_exist(at("tmp/tmp_conf").c_str()));
    EXPECT_EQ(read(at("tmp/tmp_conf")), "abc");
}

using FileTest = TempDir;

TEST_F(FileTest, ReadWholeFileAsNulTerminatedText) {
    std::string big(200000, 'x');
    big[1234] = '\0';  // embedded NUL bytes are kept and counted
    ASSERT_EQ(lh_file_write(at("f").c_str(), big.data(), big.size()), 0);
    char *text = nullptr;
    size_t size = 0;
    ASSERT_EQ(lh_file_text_alloc(at("f").c_str(), &text, &size), 0);
    EXPECT_EQ(size, big.size());
    EXPECT_EQ(text[size], '\0');
    EXPECT_EQ(std::string(text, size), big);
    free(text);

    ASSERT_EQ(lh_file_write(at("empty").c_str(), "", 0), 0);
    ASSERT_EQ(lh_file_text_alloc(at("empty").c_str(), &text, &size), 0);
    EXPECT_EQ(size, 0u);
    EXPECT_STREQ(text, "");
    free(text);
}

TEST_F(FileTest, ReadRefusesMissingFilesDirectoriesAndBadArguments) {
    char *text = reinterpret_cast<char *>(1);
    size_t size = 7;
    EXPECT_EQ(lh_file_text_alloc(at("missing").c_str(), &text, &size), -1);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(lh_file_text_alloc(dir.c_str(), &text, &size), -1);
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);  // refused, not waited on
    EXPECT_EQ(lh_file_text_alloc(at("fifo").c_str(), &text, &size), -1);
    EXPECT_EQ(lh_copy_file(at("fifo").c_str(), at("copy").c_str(), 0600), -1);
    EXPECT_EQ(lh_file_text_alloc(nullptr, &text, &size), -1);
    EXPECT_EQ(lh_file_text_alloc(dir.c_str(), nullptr, &size), -1);
    EXPECT_FALSE(lh_file_is_exist(at("missing").c_str()));
    EXPECT_FALSE(lh_file_is_exist(nullptr));
    EXPECT_TRUE(lh_file_is_exist(dir.c_str()));
}

// While texts are kept, a file is read once and later reads answer its
// first text, whatever the file holds meanwhile; a read that failed is not
// kept, and the end of the keep lets the next reads see the files again.
TEST_F(FileTest, KeptTextsAreReadOnceWhileTheKeepLasts) {
    auto kept = [](const std::string &path) -> std::string {
        char *text = nullptr;
        size_t size = 0;
        if (lh_file_text_kept(path.c_str(), &text, &size) != 0) return text ? "<text left on failure>" : "<unreadable>";
        std::string s(text, size);
        free(text);
        return s;
    };
    ASSERT_EQ(lh_file_write(at("k").c_str(), "first\n", 6), 0);
    // Outside a keep each read is a read of the file.
    EXPECT_EQ(kept(at("k")), "first\n");
    ASSERT_EQ(lh_file_write(at("k").c_str(), "second", 6), 0);
    EXPECT_EQ(kept(at("k")), "second");

    lh_file_texts_keep(1);
    EXPECT_EQ(kept(at("k")), "second");
    ASSERT_EQ(lh_file_write(at("k").c_str(), "third", 5), 0);
    EXPECT_EQ(kept(at("k")), "second");
    // A name seen present while the keep lasts stays so; the text too.
    ASSERT_EQ(unlink(at("k").c_str()), 0);
    EXPECT_TRUE(lh_file_kept_is_exist(at("k").c_str()));
    EXPECT_EQ(kept(at("k")), "second");
    // A file that cannot be read is tried again at every read, and the test of
    // its presence asks the name.
    EXPECT_EQ(kept(at("late")), "<unreadable>");
    EXPECT_FALSE(lh_file_kept_is_exist(at("late").c_str()));
    ASSERT_EQ(mkdir(at("dir").c_str(), 0700), 0);
    EXPECT_TRUE(lh_file_kept_is_exist(at("dir").c_str()));  // there, though no text reads from it
    EXPECT_EQ(kept(at("dir")), "<unreadable>");
    // A presence test reads and keeps the text for the read that follows.
    ASSERT_EQ(lh_file_write(at("late").c_str(), "now", 3), 0);
    EXPECT_TRUE(lh_file_kept_is_exist(at("late").c_str()));
    ASSERT_EQ(lh_file_write(at("late").c_str(), "later", 5), 0);
    EXPECT_EQ(kept(at("late")), "now");
    // Every byte of a text is kept, embedded NUL bytes included.
    const std::string nul("a\0b", 3);
    ASSERT_EQ(lh_file_write(at("nul").c_str(), nul.data(), nul.size()), 0);
    EXPECT_EQ(kept(at("nul")), nul);
    EXPECT_EQ(kept(at("nul")), nul);
    lh_file_texts_keep(0);

    EXPECT_EQ(kept(at("k")), "<unreadable>");
    EXPECT_FALSE(lh_file_kept_is_exist(at("k").c_str()));
    EXPECT_EQ(kept(at("late")), "later");
    // A keep turned on again starts from nothing.
    lh_file_texts_keep(1);
    EXPECT_EQ(kept(at("late")), "later");
    ASSERT_EQ(lh_file_write(at("late").c_str(), "last", 4), 0);
    EXPECT_EQ(kept(at("late")), "later");
    lh_file_texts_keep(0);
    EXPECT_EQ(kept(at("late")), "last");
}

TEST_F(FileTest, WriteReplacesContentAndKeepsPermissionBits) {
    std::string f = at("cfg");
    ASSERT_EQ(lh_file_write(f.c_str(), "first version, long", 19), 0);
    ASSERT_EQ(chmod(f.c_str(), 0640), 0);
    ASSERT_EQ(lh_file_write(f.c_str(), "second", 6), 0);
    EXPECT_EQ(read(f), "second");
    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"cfg"});  // no work file left behind
}

TEST_F(FileTest, WriteWithModeGivesTheModeAlsoToAReplacedFile) {
    std::string f = at("ssh_host_key");
    ASSERT_EQ(lh_file_write(f.c_str(), "public", 6), 0);
    ASSERT_EQ(chmod(f.c_str(), 0644), 0);
    ASSERT_EQ(lh_file_write_mode(f.c_str(), "secret", 6, 0600), 0);
    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(read(f), "secret");
}

TEST_F(FileTest, FailedWriteLeavesTheOldFileIntactAndNoWorkFile) {
    std::string f = at("cfg");
    ASSERT_EQ(lh_file_write(f.c_str(), "old content", 11), 0);
    // Cap the file size so that the new content cannot be written completely.
    std::string big(100000, 'n');
    int write_rc = -2;
    EXPECT_EQ(under_file_limit(4096, [&] {
                  write_rc = lh_file_write(f.c_str(), big.data(), big.size());
                  return lh_file_write(at("copy_src").c_str(), "x", 1);
              }),
              0);
    EXPECT_EQ(write_rc, -1);
    EXPECT_EQ(read(f), "old content");

    // A copy whose source is missing also leaves the target alone.
    EXPECT_EQ(lh_copy_file(at("missing").c_str(), f.c_str(), 0666), -1);
    EXPECT_EQ(read(f), "old content");
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cfg", "copy_src"}));
}

// A write past the file size limit (the process ignoring SIGXFSZ, as the
// command-line program does) is a short write and then EFBIG: every writer
// fails with that errno, which its caller tells as "File too large", keeps
// the old file and leaves no work file.
TEST_F(FileTest, WritesPastTheFileSizeLimitFailWithEFBIG) {
    const std::string big(100000, 'n');
    ASSERT_EQ(lh_file_write(at("big-source").c_str(), big.data(), big.size()), 0);
    const struct {
        const char *name;
        std::function<int(const char *)> write;
    } writers[] = {
        {"write", [&](const char *f) { return lh_file_write(f, big.data(), big.size()); }},
        {"write_mode", [&](const char *f) { return lh_file_write_mode(f, big.data(), big.size(), 0600); }},
        {"copy", [&](const char *f) { return lh_copy_file(at("big-source").c_str(), f, 0600); }},
    };
    for (const auto &w : writers) {
        SCOPED_TRACE(w.name);
        const std::string f = at("cfg");
        ASSERT_EQ(lh_file_write(f.c_str(), "old content", 11), 0);
        int why = 0;
        EXPECT_EQ(under_file_limit(4096, [&] { return w.write(f.c_str()); }, &why), -1);
        EXPECT_EQ(why, EFBIG) << strerror(why);
        EXPECT_EQ(read(f), "old content");
        std::vector<std::string> names = entries();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"big-source", "cfg"}));
    }
}

TEST_F(FileTest, WriteWorksForTheLongestFileName) {
    std::string f = at(std::string(255, 'n').c_str());
    ASSERT_EQ(lh_file_write(f.c_str(), "x", 1), 0);
    EXPECT_EQ(read(f), "x");
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(FileTest, WriteRefusesDirectoriesAndMissingDirectories) {
    ASSERT_EQ(mkdir(at("d").c_str(), 0700), 0);
    EXPECT_EQ(lh_file_write(at("d").c_str(), "x", 1), -1);
    EXPECT_EQ(lh_file_write(at("d/").c_str(), "x", 1), -1);
    EXPECT_EQ(lh_file_write(at("no/such/file").c_str(), "x", 1), -1);
    EXPECT_EQ(lh_file_write(nullptr, "x", 1), -1);
    EXPECT_EQ(lh_file_write(at("f").c_str(), nullptr, 1), -1);
    struct stat st;
    EXPECT_EQ(stat(at("d").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(FileTest, WriteNeverFollowsALinkAtTheName) {
    // A link planted at the name of a work file in a shared directory must not
    // redirect the write to the link's target.
    std::string victim = at("victim");
    ASSERT_EQ(lh_file_write(victim.c_str(), "precious", 8), 0);
    std::string f = at("tmp_conf");
    ASSERT_EQ(symlink(victim.c_str(), f.c_str()), 0);
    ASSERT_EQ(lh_file_write(f.c_str(), "new", 3), 0);
    EXPECT_EQ(read(victim), "precious");
    struct stat st;
    ASSERT_EQ(lstat(f.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(read(f), "new");
}

TEST_F(FileTest, CopyGivesTheModeAndReplacesAtomically) {
    std::string src = at("src"), dst = at("dst");
    std::string content(150000, 'c');
    ASSERT_EQ(lh_file_write(src.c_str(), content.data(), content.size()), 0);
    ASSERT_EQ(lh_file_write(dst.c_str(), "old", 3), 0);
    mode_t old_mask = umask(022);
    int rc = lh_copy_file(src.c_str(), dst.c_str(), 0666);
    umask(old_mask);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(read(dst), content);
    EXPECT_EQ(read(src), content);
    struct stat st;
    ASSERT_EQ(stat(dst.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(lh_copy_file(dir.c_str(), dst.c_str(), 0666), -1);  // a directory is no source
    EXPECT_EQ(lh_copy_file(nullptr, dst.c_str(), 0666), -1);
    EXPECT_EQ(read(dst), content);
}

// A source the kernel will not copy by itself (another file system, a file
// that tells no size) is copied by reading it.
TEST_F(FileTest, CopyReadsWhatTheKernelWillNotCopy) {
    const std::string dst = at("cmdline");
    ASSERT_EQ(lh_copy_file("/proc/self/cmdline", dst.c_str(), 0600), 0);
    const std::string copied = read(dst);
    EXPECT_FALSE(copied.empty());
    EXPECT_EQ(copied, read("/proc/self/cmdline"));
}

// Saving through a link: the link stays a link and its target, in its own
// directory, gets the new content; a link in a directory that others can
// write is not followed.
TEST_F(FileTest, ResolvedLinksLeadToTheTargetInItsOwnDirectory) {
    ASSERT_EQ(mkdir(at("store").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(at("conf").c_str(), 0700), 0);
    ASSERT_EQ(lh_file_write(at("store/real.json").c_str(), "old", 3), 0);
    ASSERT_EQ(symlink("../store/real.json", at("conf/middle").c_str()), 0);  // relative to its own directory
    ASSERT_EQ(symlink(at("conf/middle").c_str(), at("startup.json").c_str()), 0);
    char buf[PATH_MAX];
    ASSERT_EQ(lh_file_resolve_links(at("startup.json").c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf), at("conf/../store/real.json"));
    ASSERT_EQ(lh_file_write(buf, "new", 3), 0);
    EXPECT_EQ(read(at("store/real.json")), "new");
    struct stat st;
    ASSERT_EQ(lstat(at("startup.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat(at("conf/middle").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    std::vector<std::string> store;
    for (DIR *d = opendir(at("store").c_str()); d;) {
        const dirent *e = readdir(d);
        if (!e) {
            closedir(d);
            break;
        }
        if (e->d_name[0] != '.' || strlen(e->d_name) > 2) store.emplace_back(e->d_name);
    }
    EXPECT_EQ(store, std::vector<std::string>{"real.json"});  // no work file beside the target

    // A plain name, and a dangling link: the name the link gives.
    ASSERT_EQ(lh_file_resolve_links(at("store/real.json").c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf), at("store/real.json"));
    ASSERT_EQ(symlink("not-yet.json", at("store/dangling").c_str()), 0);
    ASSERT_EQ(lh_file_resolve_links(at("store/dangling").c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf), at("store/not-yet.json"));

    // A link in a shared directory stops the chain: it is replaced itself.
    ASSERT_EQ(mkdir(at("shared").c_str(), 0700), 0);
    ASSERT_EQ(chmod(at("shared").c_str(), 01777), 0);
    ASSERT_EQ(symlink(at("store/real.json").c_str(), at("shared/tmp_conf").c_str()), 0);
    ASSERT_EQ(lh_file_resolve_links(at("shared/tmp_conf").c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf), at("shared/tmp_conf"));
    // ... and so is a chain that passes through one.
    ASSERT_EQ(symlink(at("shared/tmp_conf").c_str(), at("conf/via-shared").c_str()), 0);
    ASSERT_EQ(lh_file_resolve_links(at("conf/via-shared").c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf), at("shared/tmp_conf"));

    // Loops, a buffer too small and bad arguments.
    ASSERT_EQ(symlink("loop-b", at("conf/loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", at("conf/loop-b").c_str()), 0);
    EXPECT_EQ(lh_file_resolve_links(at("conf/loop-a").c_str(), buf, sizeof buf), -1);
    EXPECT_EQ(lh_file_resolve_links(at("startup.json").c_str(), buf, 8), -1);
    EXPECT_EQ(lh_file_resolve_links(nullptr, buf, sizeof buf), -1);
    EXPECT_EQ(lh_file_resolve_links("", buf, sizeof buf), -1);
    EXPECT_EQ(read(at("store/real.json")), "new");
}

// A write stopped half-way (here by the file-size limit's signal) leaves
// the old file and nothing beside it.
TEST_F(FileTest, AStoppedWriteLeavesNoWorkFile) {
    const std::string f = at("cfg");
    ASSERT_EQ(lh_file_write(f.c_str(), "old content", 11), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit cap = {4096, 4096};
        signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &cap);
        const std::string big(100000, 'n');
        lh_file_write(f.c_str(), big.data(), big.size());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(read(f), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"cfg"});
}

// Work files that a process which no longer runs left behind are removed by
// the next write of the same name; others are left alone.
TEST_F(FileTest, StaleWorkFilesOfTheNameAreRemoved) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);  // a pid that runs no more
    const std::string gone = std::to_string(child);
    const std::vector<std::string> stale = {".cfg.tmp." + gone + ".0.0123abcd", ".cfg.tmp." + gone + ".17.ffffffff"};
    const std::vector<std::string> kept = {
        ".cfg.tmp.1.0.0123abcd",                    // a process that runs
        ".cfg.tmp." + gone + ".0.0123abc",          // not a work name
        ".cfg.tmp." + gone + ".x.0123abcd",         // not a work name
        ".other.tmp." + gone + ".0.0123abcd",       // the work file of another name
        "cfg.tmp." + gone + ".0.0123abcd",          // not hidden
    };
    for (const auto &names : {stale, kept})
        for (const std::string &n : names) ASSERT_EQ(lh_file_write(at(n.c_str()).c_str(), "w", 1), 0);
    ASSERT_EQ(lh_file_write(at("cfg").c_str(), "new", 3), 0);
    std::vector<std::string> left = entries(), want = kept;
    want.push_back("cfg");
    std::sort(left.begin(), left.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
    EXPECT_EQ(read(at("cfg")), "new");
}

// With 64-bit file offsets a file over 2 GiB exists; reading one whole is
// refused cleanly, as more than the process can hold.
TEST_F(FileTest, FilesOver2GiB) {
    static_assert(sizeof(off_t) == 8, "64-bit file offsets");
    const std::string f = at("big");
    const int fd = open(f.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t{1} << 31) + 1), 0);  // sparse
    close(fd);
    EXPECT_TRUE(lh_file_is_exist(f.c_str()));
    char *text = reinterpret_cast<char *>(1);
    size_t size = 7;
    EXPECT_EQ(lh_file_text_alloc(f.c_str(), &text, &size), -1);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(size, 0u);
}

// The plain way of reading a whole file, to compare the library's read with.
std::string read_plainly(const std::string &path) {
    std::string out;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "<unreadable>";
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<size_t>(n));
    close(fd);
    return out;
}

// The read calls (read, copy_file_range and the like) that `f` makes, as
// the kernel counts them for this process; the count's own read is left out.
template <class F>
long read_calls_of(const F &f) {
    const auto count = [] {
        char buf[1024] = {};
        const int fd = open("/proc/self/io", O_RDONLY | O_CLOEXEC);
        const ssize_t n = fd >= 0 ? ::read(fd, buf, sizeof buf - 1) : -1;
        if (fd >= 0) close(fd);
        const char *at = n > 0 ? strstr(buf, "syscr: ") : nullptr;
        return at ? atol(at + 7) : -1000000L;
    };
    const long before = count();
    f();
    return count() - before - 1;
}

// A read that stops where the file's size says it ends, and a copy that
// stops there, give what reading on until the end gives: around the first
// read's room (the size and one byte) and the room of a file that tells no
// size, with NUL bytes inside and at the end. Neither spends a call on
// seeing the end of a file that is there in full (the copy of an empty file
// goes on to the plain loop, as the kernel answers it as one it cannot copy).
TEST_F(FileTest, ReadAndCopyStopAtTheToldSizeWithTheSameBytes) {
    ASSERT_EQ(read_calls_of([] {}), 0);
    // Where the kernel will not copy between files of this directory, the
    // copy reads the bytes itself, with the calls that takes.
    ASSERT_EQ(lh_file_write(at("probe").c_str(), "p", 1), 0);
    const int probe_in = open(at("probe").c_str(), O_RDONLY | O_CLOEXEC);
    const int probe_out = open(at("probe_out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const bool kernel_copies = copy_file_range(probe_in, nullptr, probe_out, nullptr, 1, 0) == 1;
    close(probe_in);
    close(probe_out);
    for (const size_t n : {size_t{0}, size_t{1}, size_t{2}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{65535},
                           size_t{65536}, size_t{65537}, size_t{111111}, size_t{262144}}) {
        std::string content(n, 'a');
        for (size_t i = 0; i < n; ++i) content[i] = static_cast<char>("{\"k\": 1}\n\0 "[i % 11]);
        const std::string src = at("src"), dst = at("dst");
        ASSERT_EQ(lh_file_write(src.c_str(), content.data(), content.size()), 0) << n;
        ASSERT_EQ(read_plainly(src), content) << n;
        char *text = nullptr;
        size_t size = 12345;
        int rc = -1;
        EXPECT_EQ(read_calls_of([&] { rc = lh_file_text_alloc(src.c_str(), &text, &size); }), 1) << n;
        ASSERT_EQ(rc, 0) << n;
        EXPECT_EQ(size, n);
        EXPECT_EQ(text[size], '\0') << n;
        EXPECT_EQ(std::string(text, size), content) << n;
        free(text);
        const long copy_calls = read_calls_of([&] { rc = lh_copy_file(src.c_str(), dst.c_str(), 0600); });
        if (kernel_copies && n) {
            EXPECT_EQ(copy_calls, 1) << n;
        }
        ASSERT_EQ(rc, 0) << n;
        EXPECT_EQ(read_plainly(dst), content) << n;
    }
}

// A file that tells no size and holds more than the first room (a process's
// environment under /proc) is read on until its end, as the plain way reads it.
TEST_F(FileTest, FilesThatTellNoSizeAreReadToTheirEnd) {
    const std::string big = "BIG=" + std::string(20000, 'e');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char *const argv[] = {const_cast<char *>("sleep"), const_cast<char *>("30"), nullptr};
        char *const envp[] = {const_cast<char *>(big.c_str()), nullptr};
        execve("/bin/sleep", argv, envp);
        _exit(127);
    }
    const std::string environ_file = "/proc/" + std::to_string(child) + "/environ";
    const std::string want = big + std::string(1, '\0');
    // The environment shows once the new program runs.
    std::string plain;
    for (int i = 0; i < 500 && plain != want; ++i) {
        plain = read_plainly(environ_file);
        if (plain != want) usleep(10000);
    }
    ASSERT_EQ(plain, want);
    struct stat st;
    ASSERT_EQ(stat(environ_file.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    char *text = nullptr;
    size_t size = 0;
    ASSERT_EQ(lh_file_text_alloc(environ_file.c_str(), &text, &size), 0);
    EXPECT_EQ(std::string(text, size), plain);
    free(text);
    const std::string dst = at("environ");
    ASSERT_EQ(lh_copy_file(environ_file.c_str(), dst.c_str(), 0600), 0);
    EXPECT_EQ(read_plainly(dst), plain);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// A replacement that does not keep the old mode does not look at the old
// file first: a directory at the name is refused by the rename, which leaves
// it, and its content, as they were, and no work file beside it.
TEST_F(FileTest, ReplacementsWithTheirOwnModeRefuseADirectoryAtTheName) {
    ASSERT_EQ(lh_file_write(at("src").c_str(), "content", 7), 0);
    ASSERT_EQ(mkdir(at("empty").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(at("full").c_str(), 0700), 0);
    ASSERT_EQ(lh_file_write(at("full/inside").c_str(), "kept", 4), 0);
    for (const char *name : {"empty", "full"}) {
        EXPECT_EQ(lh_file_write_mode(at(name).c_str(), "x", 1, 0600), -1) << name;
        EXPECT_EQ(lh_copy_file(at("src").c_str(), at(name).c_str(), 0600), -1) << name;
        struct stat st;
        ASSERT_EQ(lstat(at(name).c_str(), &st), 0) << name;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << name;
    }
    EXPECT_EQ(read(at("full/inside")), "kept");
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"empty", "full", "src"}));
}

// Only a regular file is replaced: every replacement refuses a name that
// holds (or links to) a directory, a FIFO, a socket or a device and leaves
// it as it was, while a dangling link is replaced by the new file.
TEST_F(FileTest, ReplacementsRefuseEveryNameThatIsNoRegularFile) {
    ASSERT_EQ(lh_file_write(at("src").c_str(), "content", 7), 0);
    ASSERT_EQ(mkdir(at("dir").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(at("sock").size(), sizeof addr.sun_path);
    strcpy(addr.sun_path, at("sock").c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    close(sock);
    ASSERT_EQ(symlink("fifo", at("to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("dir", at("to-dir").c_str()), 0);
    struct Case {
        const char *name;
        mode_t kind;  // of the name's own entry
        int error;
    };
    std::vector<Case> cases = {{"dir", S_IFDIR, EISDIR},    {"fifo", S_IFIFO, EEXIST},  {"sock", S_IFSOCK, EEXIST},
                               {"to-fifo", S_IFLNK, EEXIST}, {"to-dir", S_IFLNK, EISDIR}};
    // A device node of its own (the null device's numbers), where this user may make one.
    if (mknod(at("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) cases.push_back({"null", S_IFCHR, EEXIST});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = at(c.name);
        errno = 0;
        EXPECT_EQ(lh_file_write(name.c_str(), "x", 1), -1);
        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(lh_file_write_mode(name.c_str(), "x", 1, 0600), -1);
        EXPECT_EQ(lh_copy_file(at("src").c_str(), name.c_str(), 0600), -1);
        struct stat st;
        ASSERT_EQ(lstat(name.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
    }
    ASSERT_EQ(symlink("nowhere", at("dangling").c_str()), 0);
    EXPECT_EQ(lh_file_write(at("dangling").c_str(), "new", 3), 0);
    struct stat st;
    ASSERT_EQ(lstat(at("dangling").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(read(at("dangling")), "new");
}

// A directory that its user may write but not read still takes a
// replacement (only the scan for stale work files and the flush of the
// rename need to read it). Run by a user without the power to read it anyway.
TEST_F(FileTest, AWriteOnlyDirectoryTakesAReplacement) {
    const std::string d = at("wo");
    ASSERT_EQ(mkdir(d.c_str(), 0300), 0);
    const uid_t nobody = 65534;
    ASSERT_EQ(chmod(dir.c_str(), 0711), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(d.c_str(), nobody, nobody), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
        if (open(d.c_str(), O_RDONLY | O_DIRECTORY) >= 0) _exit(3);  // the case is not staged
        const int write_rc = lh_file_write((d + "/cfg").c_str(), "first", 5);
        const int again_rc = lh_file_write_mode((d + "/cfg").c_str(), "second", 6, 0600);
        _exit(write_rc == 0 && again_rc == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2 || WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "a directory that cannot be read is not staged here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(chmod(d.c_str(), 0700), 0);
    EXPECT_EQ(read(d + "/cfg"), "second");
    std::vector<std::string> names;
    DIR *dir = opendir(d.c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent *e = readdir(dir))
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.emplace_back(e->d_name);
    closedir(dir);
    EXPECT_EQ(names, std::vector<std::string>{"cfg"});
}

// Where the kernel does not let a process name an unnamed file by its
// descriptor (here made to refuse as older kernels refuse one without
// CAP_DAC_READ_SEARCH), the file is named through /proc, for this write and
// the ones after it.
TEST_F(FileTest, AnUnnamedFileIsNamedThroughProcWhereTheKernelRefusesTheDescriptor) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
#if defined(__i386__)
        constexpr uint32_t arch = AUDIT_ARCH_I386;
#else
        constexpr uint32_t arch = AUDIT_ARCH_X86_64;
#endif
        struct sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[4])),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOENT),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        struct sock_fprog prog = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0)
            _exit(2);
        const int probe = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (probe < 0 || linkat(probe, "", AT_FDCWD, at("probe").c_str(), AT_EMPTY_PATH) == 0 || errno != ENOENT)
            _exit(3);  // the refusal is not staged
        close(probe);
        const bool ok = lh_file_write(at("cfg").c_str(), "first", 5) == 0 &&
                        lh_file_write(at("cfg").c_str(), "second", 6) == 0 &&
                        lh_file_write_mode(at("key").c_str(), "third", 5, 0600) == 0;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2 || WEXITSTATUS(status) == 3) GTEST_SKIP() << "the kernel's refusal is not staged here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(at("cfg")), "second");
    EXPECT_EQ(read(at("key")), "third");
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cfg", "key"}));
}

// The scan for stale work files reads the directory in several parts when
// it is large: stale files are found in every part.
TEST_F(FileTest, StaleWorkFilesAreFoundInALargeDirectory) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    std::vector<std::string> want = {"cfg"};
    for (int i = 0; i < 1500; ++i) {
        const std::string n = i % 3 == 0 ? ".cfg.tmp." + gone + "." + std::to_string(i) + ".0123abcd"
                                         : "kept-file-with-a-long-name-" + std::to_string(i);
        const int fd = open(at(n.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << n;
        close(fd);
        if (i % 3) want.push_back(n);
    }
    ASSERT_EQ(lh_file_write(at("cfg").c_str(), "new", 3), 0);
    std::vector<std::string> left = entries();
    std::sort(left.begin(), left.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
}

TEST(NetnsTest, DefaultNamesAndComparison) {
    struct Case {
        const char *a, *b;
        int eq;
    };
    const Case cases[] = {
        {nullptr, "", 1},  {"", "1", 1},      {"1", nullptr, 1},  {"red", "red", 1},
        {"red", "", 0},    {"1", "red", 0},   {"red", "Red", 0},  {"red", "red2", 0},
        {"11", "1", 0},    {"10", "10", 1},   {nullptr, "x", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lh_netns_eq(c.a, c.b) != 0, c.eq != 0) << (c.a ? c.a : "null") << " vs "
                                                        << (c.b ? c.b : "null");
        EXPECT_EQ(lh_netns_eq(c.b, c.a) != 0, c.eq != 0);
    }
    EXPECT_TRUE(lh_netns_is_default(nullptr));
    EXPECT_TRUE(lh_netns_is_default(""));
    EXPECT_TRUE(lh_netns_is_default("1"));
    EXPECT_FALSE(lh_netns_is_default("11"));
    EXPECT_FALSE(lh_netns_is_default("default"));
}

TEST(UnitProcessTest, UnitIdAndProcessName) {
    EXPECT_EQ(lh_unit_id_get(), 1);
    lh_unit_id_set(3);
    EXPECT_EQ(lh_unit_id_get(), 3);
    lh_unit_id_set(1);
    EXPECT_STREQ(lh_process_name_get(), program_invocation_short_name);
    lh_process_name_set("cfgmgr");
    EXPECT_STREQ(lh_process_name_get(), "cfgmgr");
    lh_process_name_set(nullptr);
    EXPECT_STREQ(lh_process_name_get(), program_invocation_short_name);
    EXPECT_EQ(lh_pid_get(), static_cast<unsigned long long>(getpid()));
}

TEST(CodecTest, Base64RoundTripsAndRefusesNonCanonicalText) {
    struct Case {
        const char *plain, *text;
    };
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const Case &c : cases) {
        char out[32];
        ASSERT_EQ(lh_base64_encode(c.plain, strlen(c.plain), out, sizeof out), 0);
        EXPECT_STREQ(out, c.text);
        uint8_t bytes[32];
        size_t n = 99;
        ASSERT_EQ(lh_base64_decode(c.text, bytes, sizeof bytes, &n), 0) << c.text;
        EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), n), c.plain);
    }
    // A 44-character key decodes to exactly 32 bytes.
    uint8_t key[64];
    size_t n = 0;
    ASSERT_EQ(lh_base64_decode("yAnz5TF+lXXJte14tji3zlMNq+hd2rYUIgJBgB3fBmk=", key, sizeof key, &n), 0);
    EXPECT_EQ(n, 32u);
    const char *bad[] = {"Zg=", "Zg===", "Z===", "Zh==", "Zm9=", "Zg==Zg==", "Zm9v!A==", "Zm 9v",
                         "=Zg="};
    for (const char *t : bad) EXPECT_EQ(lh_base64_decode(t, key, sizeof key, &n), -1) << t;
    // Output space is never overrun, and encode refuses a short buffer.
    EXPECT_EQ(lh_base64_decode("Zm9vYmFy", key, 5, &n), -1);
    char small[8];
    EXPECT_EQ(lh_base64_encode("foobar", 6, small, sizeof small), -1);
    EXPECT_EQ(lh_base64_decode(nullptr, key, sizeof key, &n), -1);
}

TEST(CodecTest, HexTextsToAndFromStrings) {
    char *s = nullptr;
    ASSERT_EQ(lh_hex_to_str("5e615b302d395d2b24", &s), 0);
    EXPECT_STREQ(s, "^a[0-9]+$");
    free(s);
    ASSERT_EQ(lh_hex_to_str("4142", &s), 0);
    EXPECT_STREQ(s, "AB");
    free(s);
    ASSERT_EQ(lh_hex_to_str("6A6b", &s), 0);
    EXPECT_STREQ(s, "jk");
    free(s);
    ASSERT_EQ(lh_str_to_hex("^a[0-9]+$", &s), 0);
    EXPECT_STREQ(s, "5e615b302d395d2b24");
    free(s);
    ASSERT_EQ(lh_hex_to_str("", &s), 0);
    EXPECT_STREQ(s, "");
    free(s);
    // No separators, prefixes or blanks are skipped.
    for (const char *bad : {"4", "41g2", "410042", "00", "41 42", "41:42", "0x41", " 4142", "4142 "}) {
        EXPECT_EQ(lh_hex_to_str(bad, &s), -1) << bad;
        EXPECT_EQ(s, nullptr);
    }
    EXPECT_EQ(lh_hex_to_str(nullptr, &s), -1);
}

TEST(TextTest, GrowingTextLowerCaseAndBoundedFormat) {
    char *t = nullptr;
    const char *pieces[] = {"ALARM_FAN_FAILED", "ALARM_SNMP_LINKUP"};
    for (const char *p : pieces) ASSERT_EQ(lh_str_add(&t, "%s%s", t ? "," : "", p), 0);
    EXPECT_STREQ(t, "ALARM_FAN_FAILED,ALARM_SNMP_LINKUP");
    std::string longer(5000, 'z');
    ASSERT_EQ(lh_str_add(&t, "%s", longer.c_str()), 0);
    EXPECT_EQ(strlen(t), 34u + 5000u);
    free(t);
    EXPECT_EQ(lh_str_add(nullptr, "x"), -1);

    char host[] = "ZEX-R1 Router";
    EXPECT_STREQ(lh_str_tolower(host), "zex-r1 router");
    EXPECT_EQ(lh_str_tolower(nullptr), nullptr);

    char buf[8];
    EXPECT_EQ(lh_snprintf_buf(buf, sizeof buf, "%s %d", "ab", 12), 5);
    EXPECT_STREQ(buf, "ab 12");
    EXPECT_EQ(lh_snprintf_buf(buf, sizeof buf, "%s", "12345678"), -1);
    EXPECT_EQ(lh_snprintf_buf(buf, 0, "x"), -1);
}

TEST(BitFieldTest, BitsAndTheirHexText) {
    uint8_t bytes[15] = {};
    lh_bf_t bf{bytes, sizeof bytes};
    ASSERT_EQ(lh_bf_bit_set(&bf, 41), 0);
    ASSERT_EQ(lh_bf_bit_set(&bf, 1), 0);
    ASSERT_EQ(lh_bf_bit_set(&bf, 119), 0);
    EXPECT_EQ(lh_bf_bit_set(&bf, 120), -1);  // outside the 15 bytes
    EXPECT_EQ(lh_bf_bit_get(&bf, 41), 1);
    EXPECT_EQ(lh_bf_bit_get(&bf, 40), 0);
    EXPECT_EQ(lh_bf_bit_get(&bf, 120), -1);
    ASSERT_EQ(lh_bf_hex_str_size_get(&bf), 31u);
    char text[31];
    ASSERT_EQ(lh_bf_stringize_hex(&bf, text, sizeof text), 0);
    EXPECT_STREQ(text, "020000000002000000000000000080");
    EXPECT_EQ(lh_bf_stringize_hex(&bf, text, 30), -1);

    // Read back into a 16-byte field: the same bits, the rest clear.
    EXPECT_EQ(lh_bf_size_for_hex_str_get(strlen(text)), 15u);
    EXPECT_EQ(lh_bf_size_for_hex_str_get(31), 16u);
    uint8_t wide[16];
    memset(wide, 0xFF, sizeof wide);
    lh_bf_t back{wide, sizeof wide};
    ASSERT_EQ(lh_bf_hex_str_parse(&back, text, strlen(text)), 0);
    for (uint32_t bit = 0; bit < 128; ++bit)
        EXPECT_EQ(lh_bf_bit_get(&back, bit), bit == 1 || bit == 41 || bit == 119 ? 1 : 0) << bit;
    EXPECT_EQ(lh_bf_hex_str_parse(&back, "0A", 2), 0);
    EXPECT_EQ(lh_bf_bit_get(&back, 1), 1);
    EXPECT_EQ(lh_bf_bit_get(&back, 3), 1);
    lh_bf_bit_clear(&back, 3);
    EXPECT_EQ(lh_bf_bit_get(&back, 3), 0);
    lh_bf_clear_all(&back);
    EXPECT_EQ(lh_bf_bit_get(&back, 1), 0);
}

TEST(BitFieldTest, ParseRefusesBadTextAndKeepsTheField) {
    uint8_t bytes[2] = {0x12, 0x34};
    lh_bf_t bf{bytes, sizeof bytes};
    const char *bad[] = {"123", "12g4", "123456", "1 "};
    for (const char *t : bad) {
        EXPECT_EQ(lh_bf_hex_str_parse(&bf, t, strlen(t)), -1) << t;
        EXPECT_EQ(bytes[0], 0x12);
        EXPECT_EQ(bytes[1], 0x34);
    }
    EXPECT_EQ(lh_bf_hex_str_parse(&bf, "12", 4), -1);  // length past the text
    EXPECT_EQ(lh_bf_hex_str_parse(nullptr, "12", 2), -1);
    EXPECT_EQ(lh_bf_bit_set(nullptr, 0), -1);
    EXPECT_EQ(lh_bf_hex_str_size_get(nullptr), 0u);
}

TEST(FsTypeTest, AsksStatfsUnlessASourceStandsInItsPlace) {
    uint32_t type = 0;
    ASSERT_EQ(lh_fs_type("/", &type), 0);
    EXPECT_NE(type, 0u);
    errno = 0;
    EXPECT_EQ(lh_fs_type("/nonexistent-zex-dir/x", &type), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(lh_fs_type(nullptr, &type), -1);
    lh_fs_type_source_set([](const char *, uint32_t *t) {
        *t = 0x65735546u;
        return 0;
    });
    EXPECT_EQ(lh_fs_type("/nonexistent-zex-dir/x", &type), 0);
    EXPECT_EQ(type, 0x65735546u);
    lh_fs_type_source_set(nullptr);
    EXPECT_EQ(lh_fs_type("/nonexistent-zex-dir/x", &type), -1);
}

}  // namespace
