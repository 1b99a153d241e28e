// Whole-file reads and atomic replacement of files.
#include "lh.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include "hash_index.hpp"
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include "boundary.hpp"

namespace {

// Closes a descriptor on every path.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) close(fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

bool write_all(int fd, const void *data, size_t len) {
    auto p = static_cast<const char *>(data);
    while (len > 0) {
        ssize_t n = write(fd, p, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

std::string dir_of(const std::string &name) {
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

// Whether a read or copy that asked for `asked` bytes and got `got`, which
// brought the total to `total`, has met the end of a regular file whose size
// was told as `told`: such a file gives less than asked only at its end, and
// a total that is the size told confirms it, so no further call is spent on
// seeing the end. A file that tells no size (/proc) or whose size changed is
// read on until a call gives nothing.
bool met_told_end(uint64_t asked, uint64_t got, uint64_t total, uint64_t told) {
    return told != 0 && got < asked && total == told;
}

// Calls `each` with the name of every entry of the open directory, read
// straight from its descriptor, which the caller goes on using. False when the
// directory cannot be read.
template <class Each>
bool for_each_entry(int dir, const Each &each) {
    alignas(dirent64) char buf[16384];
    for (;;) {
        const ssize_t n = getdents64(dir, buf, sizeof buf);
        if (n <= 0) return n == 0;
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const dirent64 *>(buf + at);
            each(e->d_name);
            at += e->d_reclen;
        }
    }
}

// An unpredictable word for a work name. The state is seeded once per thread
// from the system's entropy (a call per name would cost more than the rest
// of the name) and is a plain word: a thread-local object with a destructor
// has that registered at its first use, which glibc cannot fail without
// aborting the process, and a write is what a process out of memory still
// tries to do.
unsigned random_word() {
    static thread_local uint64_t state = 0;
    if (state == 0) {
        uint64_t seed = 0;
        if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed)
            seed = static_cast<uint64_t>(getpid()) << 32 ^ static_cast<uint64_t>(time(nullptr)) ^
                   reinterpret_cast<uintptr_t>(&seed);
        state = seed | 1;
    }
    // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<unsigned>(z ^ (z >> 31));
}

// The hidden work names beside a target: "." + at most 100 characters of the
// target's name (so that a target of the longest allowed name still gets one)
// + ".tmp.<pid>.<counter>.<8 hex digits>". The names are relative to the
// target's directory, which the replacement holds open.
struct WorkNames {
    std::string dir, base, stem;
    // The length of the directory part as the target writes it ("a/b/" of
    // "a/b/c"): the work file's path in that form must fit PATH_MAX.
    size_t dir_len;
    explicit WorkNames(const std::string &target) : dir(dir_of(target)) {
        const size_t slash = target.rfind('/');
        dir_len = slash == std::string::npos ? 0 : slash + 1;
        base = target.substr(dir_len);
        // Built by appending: GCC 12 misreads a text assigned or prepended
        // to a std::string at -O2 as an overlapping copy.
        stem.push_back('.');
        stem.append(base, 0, 100);
        stem += ".tmp.";
    }
    // Tries fresh names until `use` succeeds or fails other than by a clash.
    int fresh(std::string &work, const std::function<int(const char *)> &use) const {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 16; ++attempt) {
            char suffix[64];
            snprintf(suffix, sizeof suffix, "%d.%u.%08x", static_cast<int>(getpid()), counter.fetch_add(1),
                     random_word());
            work = stem + suffix;
            if (dir_len + work.size() >= PATH_MAX) return -1;
            const int rc = use(work.c_str());
            if (rc >= 0 || errno != EEXIST) return rc;
        }
        return -1;
    }
    // The pid of an entry that is one of these names, or 0.
    long pid_of(const char *entry) const {
        if (strncmp(entry, stem.c_str(), stem.size()) != 0) return 0;
        const char *p = entry + stem.size();
        char *end = nullptr;
        const long pid = strtol(p, &end, 10);
        if (end == p || *end != '.' || pid <= 0) return 0;
        p = end + 1;
        strtoul(p, &end, 10);
        if (end == p || *end != '.' || strlen(end + 1) != 8) return 0;
        for (const char *h = end + 1; *h; ++h)
            if (!isxdigit(static_cast<unsigned char>(*h))) return 0;
        return pid;
    }
    // Removes the work files that a process which no longer runs left behind
    // when it was stopped between creating and renaming one. A directory that
    // cannot be read is not scanned.
    void remove_stale(int dirfd) const {
        for_each_entry(dirfd, [&](const char *entry) {
            const long pid = pid_of(entry);
            if (pid && pid != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                unlinkat(dirfd, entry, 0);
        });
    }
};

// The target's directory, held open for the whole replacement: the scan for
// stale work files, the new file, its name, the rename and the flush of the
// rename all go through this one descriptor. A directory that may be written
// but not read is still reached (for everything but the scan and the flush).
int open_dir(const std::string &dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 || errno != EACCES ? fd : open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Whether an unnamed file can be given its name through /proc: asked once, as
// the mount does not come and go under a running process (and without it
// every write still takes the named work file).
bool proc_fd_usable() {
    static const bool usable = access("/proc/self/fd", X_OK) == 0;
    return usable;
}

// A descriptor for the new content. Where the file system can, the file has
// no name until it is complete (O_TMPFILE), so that nothing is left behind
// when the process stops half-way; otherwise it is a fresh hidden work file,
// created with O_EXCL and O_NOFOLLOW so that an existing name or a planted
// link is never opened.
int open_work(const WorkNames &names, int dirfd, mode_t mode, std::string &work) {
    work.clear();
    if (proc_fd_usable()) {
        const int fd = openat(dirfd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
    }
    return names.fresh(work, [&](const char *name) {
        return openat(dirfd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    });
}

// Gives an unnamed file a fresh work name, to be renamed over the target:
// by its descriptor where the kernel lets this process (recent kernels for a
// file the process opened itself, older ones only with CAP_DAC_READ_SEARCH),
// which spares the walk through /proc; else through /proc. A kernel that
// refuses the first way (with ENOENT) goes on refusing it, which is
// remembered once the second way has worked in its place.
bool name_work(const WorkNames &names, int dirfd, int fd, std::string &work) {
    static std::atomic<bool> by_descriptor{true};
    char self[64];
    snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return names.fresh(work, [&](const char *name) {
               const bool tried = by_descriptor.load(std::memory_order_relaxed);
               if (tried && linkat(fd, "", dirfd, name, AT_EMPTY_PATH) == 0) return 0;
               if (tried && errno != ENOENT) return -1;
               const int rc = linkat(AT_FDCWD, self, dirfd, name, AT_SYMLINK_FOLLOW);
               if (tried && rc == 0) by_descriptor.store(false, std::memory_order_relaxed);
               return rc;
           }) == 0;
}

// Whether the name may be replaced by a regular file: it is free, or it is a
// regular file, or a link whose end is one or is missing. A directory, a
// device, a FIFO or a socket there (or at the end of a link there) is
// refused with EISDIR or EEXIST: the rename would put a plain file in its
// place, and a configuration saved over /dev/null or over a pipe that a
// reader waits on destroys what others use. `own` receives the name's own
// status (not followed) when it exists.
bool replaceable(const char *name, struct stat &own, bool &exists) {
    exists = lstat(name, &own) == 0;
    struct stat end = own;
    if (exists && S_ISLNK(own.st_mode) && stat(name, &end) != 0) return true;
    if (!exists || S_ISREG(end.st_mode)) return true;
    errno = S_ISDIR(end.st_mode) ? EISDIR : EEXIST;
    return false;
}

// Writes a new version of `name` through `fill` and renames it into place.
// keep_mode: an existing regular file at the name keeps its permission bits.
int atomic_replace(const char *name, mode_t mode, bool keep_mode,
                   const std::function<bool(int)> &fill) {
    if (!name || !*name) return -1;
    const std::string target = name;
    if (target.back() == '/') return -1;
    struct stat old;
    bool exists = false;
    if (!replaceable(name, old, exists)) return -1;
    const bool has_old = keep_mode && exists;

    const WorkNames names(target);
    Fd dir(open_dir(names.dir));
    if (dir.fd < 0) return -1;
    names.remove_stale(dir.fd);
    std::string work;
    Fd fd(open_work(names, dir.fd, mode, work));
    if (fd.fd < 0) return -1;
    bool ok = fill(fd.fd);
    if (ok && has_old && S_ISREG(old.st_mode))
        ok = fchmod(fd.fd, old.st_mode & 07777) == 0;
    ok = ok && fsync(fd.fd) == 0;
    // An unnamed file gets its name only now that it is complete.
    ok = ok && (!work.empty() || name_work(names, dir.fd, fd.fd, work));
    ok = close(fd.release()) == 0 && ok;
    ok = ok && renameat(dir.fd, work.c_str(), dir.fd, names.base.c_str()) == 0;
    if (!ok) {
        int saved = errno;
        if (!work.empty()) unlinkat(dir.fd, work.c_str(), 0);
        errno = saved;
        return -1;
    }
    // Make the rename itself durable; a failure here no longer endangers the
    // content, which is complete under either name.
    fsync(dir.fd);
    return 0;
}

// Whether others than the owner may create or replace names in the directory
// (/tmp and the like): a link found there may have been planted.
bool shared_dir(const std::string &dir) {
    struct stat st;
    return stat(dir.c_str(), &st) != 0 || (st.st_mode & (S_IWGRP | S_IWOTH | S_ISVTX)) != 0;
}

}  // namespace

extern "C" {

int lh_file_is_exist(const char *name) {
    struct stat st;
    return name && stat(name, &st) == 0;
}

int lh_file_text_alloc(const char *file, char **text, size_t *size) {
    if (!text) return -1;
    *text = nullptr;
    if (size) *size = 0;
    if (!file) return -1;
    // Non-blocking, so that a FIFO at the name is refused instead of waited on.
    Fd fd(open(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) return -1;
    struct stat st;
    if (fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // The size is a hint only: files under /proc report 0 and a file may grow.
    // A file larger than this process can hold is refused, not cut.
    if (static_cast<unsigned long long>(st.st_size) >= SIZE_MAX / 2) {
        errno = EFBIG;
        return -1;
    }
    // The text is read straight into its heap block, which has room for one
    // byte more than the size told, so that the first read can show the end.
    // A file without a told size or that grew is read on into a block of twice
    // the size.
    const size_t told = static_cast<size_t>(st.st_size);
    size_t room = told ? told + 1 : 4096;
    std::unique_ptr<char, void (*)(void *)> out(static_cast<char *>(malloc(room + 1)), free);
    if (!out) return -1;
    size_t len = 0;
    for (;;) {
        if (len == room) {
            if (room > SIZE_MAX / 4) {
                errno = ENOMEM;
                return -1;
            }
            char *grown = static_cast<char *>(realloc(out.get(), 2 * room + 1));
            if (!grown) return -1;
            out.release();
            out.reset(grown);
            room *= 2;
        }
        const size_t asked = room - len;
        const ssize_t n = read(fd.fd, out.get() + len, asked);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        len += static_cast<size_t>(n);
        if (n == 0 || met_told_end(asked, static_cast<size_t>(n), len, told)) break;
    }
    out.get()[len] = '\0';
    *text = out.release();
    if (size) *size = len;
    return 0;
}

namespace {

// The texts lh_file_text_kept read while a keep is on, by the name read.
struct KeptTexts {
    bool on = false;
    zex::HashIndex<std::string, std::string> texts;
};
thread_local KeptTexts g_kept;

// A heap copy of a kept text, as lh_file_text_alloc hands one out.
int hand_out(const std::string &kept, char **text, size_t *size) {
    char *out = static_cast<char *>(malloc(kept.size() + 1));
    if (!out) return -1;
    memcpy(out, kept.data(), kept.size());
    out[kept.size()] = '\0';
    *text = out;
    if (size) *size = kept.size();
    return 0;
}

}  // namespace

void lh_file_texts_keep(int on) {
    KeptTexts &k = g_kept;
    for (auto &[name, text] : k.texts) explicit_bzero(text.data(), text.size());
    k.texts.clear();
    k.on = on != 0;
}

int lh_file_text_kept(const char *file, char **text, size_t *size) {
    KeptTexts &k = g_kept;
    if (!k.on || !file || !text) return lh_file_text_alloc(file, text, size);
    *text = nullptr;
    if (size) *size = 0;
    const int kept = zex::or_instead(
        [&] {
            const auto it = k.texts.find(file);
            return it != k.texts.end() ? hand_out(it->second, text, size) : 1;
        },
        [&] { return lh_file_text_alloc(file, text, size); });
    if (kept != 1) return kept;
    size_t n = 0;
    if (lh_file_text_alloc(file, text, &n) != 0) return -1;
    if (size) *size = n;
    // A text that cannot be kept is still handed out: the next read opens
    // the file again.
    zex::or_instead([&] { k.texts.emplace(file, std::string(*text, n)); }, [] {});
    return 0;
}

int lh_file_kept_is_exist(const char *name) {
    if (!g_kept.on || !name) return lh_file_is_exist(name);
    char *text = nullptr;
    size_t size = 0;
    if (lh_file_text_kept(name, &text, &size) != 0) return lh_file_is_exist(name);
    explicit_bzero(text, size);
    free(text);
    return 1;
}

int lh_file_write(const char *name, const void *data, size_t len) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!data && len) return -1;
        return atomic_replace(name, 0666, true, [&](int fd) { return write_all(fd, data, len); });
    });
}

int lh_file_write_mode(const char *name, const void *data, size_t len, mode_t mode) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!data && len) return -1;
        return atomic_replace(name, mode & 07777, false, [&](int fd) { return write_all(fd, data, len); });
    });
}

namespace {

// A directory of this user's that no one else may write into.
bool private_dir(const struct stat &st) {
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 022) == 0;
}

// Makes one directory level, or accepts an existing directory. The last level
// must be a directory itself (not a link), ours and not writable by others.
bool make_dir(const std::string &path, mode_t mode, bool last) {
    if (mkdir(path.c_str(), mode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st;
    if ((last ? lstat(path.c_str(), &st) : stat(path.c_str(), &st)) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return !last || private_dir(st);
}

}  // namespace

int lh_dir_make_private(const char *name, mode_t mode) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!name || !*name) return -1;
        std::string path = name;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        // A directory already in place as it must be answers at once (its
        // parents then resolve to directories, which the walk below accepts).
        if (struct stat st; lstat(path.c_str(), &st) == 0 && private_dir(st)) return 0;
        for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
            if (!make_dir(path.substr(0, at), 0755, false)) return -1;
        return make_dir(path, mode, true) ? 0 : -1;
    });
}

int lh_file_resolve_links(const char *name, char *buf, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!name || !*name || !buf || size == 0) return -1;
        std::string path = name;
        for (int hops = 0;; ++hops) {
            struct stat st;
            if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || shared_dir(dir_of(path))) break;
            if (hops == 40) {
                errno = ELOOP;
                return -1;
            }
            char to[PATH_MAX];
            const ssize_t n = readlink(path.c_str(), to, sizeof to);
            if (n <= 0 || static_cast<size_t>(n) >= sizeof to) return -1;
            const std::string link(to, static_cast<size_t>(n));
            path = link[0] == '/' ? link : dir_of(path) + "/" + link;
        }
        if (path.size() >= size) {
            errno = ENAMETOOLONG;
            return -1;
        }
        memcpy(buf, path.c_str(), path.size() + 1);
        return 0;
    });
}

int lh_copy_file(const char *src, const char *dst, mode_t mode) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!src || !dst) return -1;
        Fd in(open(src, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (in.fd < 0) return -1;
        struct stat st;
        if (fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        const uint64_t told = static_cast<uint64_t>(st.st_size);
        return atomic_replace(dst, mode & 07777, false, [&](int out) {
            // The kernel copies without passing the bytes through this process,
            // up to the end that the source's size tells. Where it cannot
            // (another file system, an old kernel), or the source tells no size
            // or another one, the plain loop goes on from the offsets reached
            // until a read gives nothing.
            constexpr size_t kAsked = size_t{1} << 30;
            for (uint64_t copied = 0;;) {
                const ssize_t n = copy_file_range(in.fd, nullptr, out, nullptr, kAsked, 0);
                if (n > 0) {
                    copied += static_cast<uint64_t>(n);
                    if (met_told_end(kAsked, static_cast<uint64_t>(n), copied, told)) return true;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && errno != ENOSYS && errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP) return false;
                break;
            }
            char chunk[65536];
            for (;;) {
                ssize_t n = read(in.fd, chunk, sizeof chunk);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    return false;
                }
                if (n == 0) return true;
                if (!write_all(out, chunk, static_cast<size_t>(n))) return false;
            }
        });
    });
}

}  // extern "C"
