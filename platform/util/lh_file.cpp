// Whole-file reads and atomic replacement of files.
#include "lh.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// A fresh hidden work file beside the target: O_EXCL and O_NOFOLLOW, so an
// existing name or a planted link is never opened; retried under a new name on
// a clash. The name keeps at most 100 characters of the target's, so that a
// target of the longest allowed name still gets one.
int create_work_file(const std::string &target, mode_t mode, std::string &work) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = target.substr(dir.size()).substr(0, 100);
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[64];
        snprintf(suffix, sizeof suffix, ".tmp.%d.%u.%08x", static_cast<int>(getpid()),
                 counter.fetch_add(1), static_cast<unsigned>(rd()));
        work = dir + "." + base + suffix;
        if (work.size() >= PATH_MAX) return -1;
        int fd = open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes a new version of `name` through `fill` and renames it into place.
// keep_mode: an existing regular file keeps its permission bits.
int atomic_replace(const char *name, mode_t mode, bool keep_mode,
                   const std::function<bool(int)> &fill) {
    if (!name || !*name) return -1;
    std::string target = name;
    if (target.back() == '/') return -1;
    struct stat old;
    bool has_old = lstat(name, &old) == 0;
    if (has_old && S_ISDIR(old.st_mode)) return -1;

    std::string work;
    Fd fd(create_work_file(target, mode, work));
    if (fd.fd < 0) return -1;
    bool ok = fill(fd.fd);
    if (ok && keep_mode && has_old && S_ISREG(old.st_mode))
        ok = fchmod(fd.fd, old.st_mode & 07777) == 0;
    ok = ok && fsync(fd.fd) == 0;
    ok = close(fd.release()) == 0 && ok;
    ok = ok && rename(work.c_str(), name) == 0;
    if (!ok) {
        int saved = errno;
        unlink(work.c_str());
        errno = saved;
        return -1;
    }
    // Make the rename itself durable; a failure here no longer endangers the
    // content, which is complete under either name.
    int dfd = open(dir_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return 0;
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
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        data.append(chunk, static_cast<size_t>(n));
    }
    char *out = static_cast<char *>(malloc(data.size() + 1));
    if (!out) return -1;
    memcpy(out, data.data(), data.size());
    out[data.size()] = '\0';
    *text = out;
    if (size) *size = data.size();
    return 0;
}

int lh_file_write(const char *name, const void *data, size_t len) {
    if (!data && len) return -1;
    return atomic_replace(name, 0666, true, [&](int fd) { return write_all(fd, data, len); });
}

int lh_file_write_mode(const char *name, const void *data, size_t len, mode_t mode) {
    if (!data && len) return -1;
    return atomic_replace(name, mode & 07777, false, [&](int fd) { return write_all(fd, data, len); });
}

int lh_copy_file(const char *src, const char *dst, mode_t mode) {
    if (!src || !dst) return -1;
    Fd in(open(src, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0) return -1;
    struct stat st;
    if (fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return atomic_replace(dst, mode & 07777, false, [&](int out) {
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
}

}  // extern "C"
