/*
 * Formats log messages and hands each to three places: the system log, a small ring of recent
 * error lines, and an in-memory capture that can be read back by index. The extern "C" log calls
 * all end in emit, the check helpers by way of ZEXlog_raw. The module and level flags are only
 * stored and answered here; emit does not look at them, so a caller that wants them obeyed asks
 * SYSLOG_flag_get first. The ring, the capture, the flags and the process name are state of the
 * whole process.
 */
#include "zex_syslog.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <unistd.h>
#include "boundary.hpp"

namespace {

constexpr size_t kCaptureLimit = 20000;

// The two deques run in parallel: the priority at an index belongs to the line at that index, so
// whatever adds or removes in one must do the same in the other.
struct Capture {
    std::deque<std::string> lines;
    std::deque<int> priorities;
};

Capture &capture() {
    static Capture c;
    return c;
}

// Turns off the system log alone; error lines and the capture are still filled.
bool g_syslog_output = true;

// The last error lines, in fixed buffers: the line that explains a refusal
// is read back where the refusal is handled, even when memory ran out.
struct ErrorLines {
    static constexpr unsigned kKept = 16;
    char text[kKept][512];
    unsigned long long count = 0;
    // Counts first, so lines are numbered from 1 and 0 can stand for no line. Line n lies in slot
    // n % 16, and a text longer than 511 bytes is cut to leave room for the NUL.
    void keep(const char *line) {
        ++count;
        char *to = text[count % kKept];
        const size_t n = strnlen(line, sizeof text[0] - 1);
        memcpy(to, line, n);
        to[n] = 0;
    }
    const char *line(unsigned long long n) const {
        if (n == 0 || n > count || count - n >= kKept) return nullptr;
        return text[n % kKept];
    }
};
ErrorLines g_error_lines;

// Level 0 (errors) on for every module, everything else off: the state of a
// freshly started process that nobody configured.
struct Flags {
    bool on[SYSLOG_MODULES][SYSLOG_LEVELS];
    Flags() { reset(true, false); }
    void reset(bool errors, bool others) {
        for (auto &m : on)
            for (int l = 0; l < SYSLOG_LEVELS; ++l) m[l] = l == 0 ? errors : others;
    }
};

Flags &flags() {
    static Flags f;
    return f;
}

void emit(int priority, const char *format, va_list ap) noexcept {
    if (zex::log::Quiet::active()) return;
    char buf[4096];
    vsnprintf(buf, sizeof buf, format, ap);
    // The finished text goes through "%s", so that a percent sign in it is not read as a format
    // again.
    if (g_syslog_output) syslog(priority, "%s", buf);
    // The mask strips the facility, and a lower number is more severe: LOG_USER | LOG_ERR is 11,
    // masked to 3, and is kept.
    if ((priority & LOG_PRIMASK) <= LOG_ERR) g_error_lines.keep(buf);
    // A line that finds no room in the capture is left out of it: logging
    // never fails its caller, which may be telling that memory ran out.
    Capture *c = zex::or_instead(
        [&] {
            Capture *kept = &capture();
            // At the limit the oldest line goes, so the remaining ones all move down by one index.
            if (kept->lines.size() >= kCaptureLimit) {
                kept->lines.pop_front();
                kept->priorities.pop_front();
            }
            kept->lines.emplace_back(buf);
            return kept;
        },
        []() -> Capture * { return nullptr; });
    if (!c) return;
    // Without room for the priority the line just added is taken back, which keeps the deques the
    // same length.
    zex::or_instead([&] { c->priorities.push_back(priority); }, [&] { c->lines.pop_back(); });
}

}  // namespace

extern "C" {

int SYSLOG_flag_get(int module, int level) {
    if (module < 0 || module >= SYSLOG_MODULES || level < 0 || level >= SYSLOG_LEVELS) return 0;
    return flags().on[module][level] ? 1 : 0;
}

void SYSLOG_flag_set(int module, int level, int on) {
    if (module < 0 || module >= SYSLOG_MODULES || level < 0 || level >= SYSLOG_LEVELS) return;
    flags().on[module][level] = on != 0;
}

void SYSLOG_flags_reset(int errors_on, int others_on) { flags().reset(errors_on, others_on); }

void SYSLOG_message(int priority, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    emit(priority, format, ap);
    va_end(ap);
}

void ZEXlog_raw(int priority, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    emit(priority, format, ap);
    va_end(ap);
}

static std::string &process_name_setting() {
    static std::string name;
    return name;
}

// A returned name that was set here lives in the shared string, so it is good only until the next
// ZEXlog_process_name_set.
const char *ZEXlog_process_name(void) {
    const std::string &name = process_name_setting();
    return name.empty() ? program_invocation_short_name : name.c_str();
}

void ZEXlog_process_name_set(const char *name) {
    zex::boundary_void(__func__, [&] {
     process_name_setting() = name ? name : "";
    });
}

unsigned long long ZEXlog_pid(void) { return static_cast<unsigned long long>(getpid()); }

void ZEXlog_ptr_is_null(const char *func, int line, const char *expr) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> PTR_IS_NULL: %s", ZEXlog_process_name(), ZEXlog_pid(),
               func, line, expr);
}

void ZEXlog_is_eq(const char *func, int line, const char *expr, long long a, long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_EQ check failed: %s (%lld == %lld) !!!",
               ZEXlog_process_name(), ZEXlog_pid(), func, line, expr, a, b);
}

void ZEXlog_is_eq_u(const char *func, int line, const char *expr, unsigned long long a,
                    unsigned long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_EQ check failed: %s (%llu == %llu) !!!",
               ZEXlog_process_name(), ZEXlog_pid(), func, line, expr, a, b);
}

void ZEXlog_is_ne(const char *func, int line, const char *expr, long long a, long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_NE check failed: %s (%lld != %lld) !!!",
               ZEXlog_process_name(), ZEXlog_pid(), func, line, expr, a, b);
}

void ZEXlog_is_mt(const char *func, int line, const char *expr, long long a, long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_MT check failed: %s (%lld > %lld) !!!",
               ZEXlog_process_name(), ZEXlog_pid(), func, line, expr, a, b);
}

void ZEXlog_is_not(const char *func, int line, const char *expr) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_NOT: %s", ZEXlog_process_name(), ZEXlog_pid(), func,
               line, expr);
}

void ZEXlog_out_of_range(const char *func, int line, const char *expr, long long low, long long value,
                         long long high) {
    ZEXlog_raw(LOG_ERR,
               "<%s(%llu):%s:%d> OUT_OF_RANGE check failed: %s is really out of range "
               "(%lld %lld %lld) !!!",
               ZEXlog_process_name(), ZEXlog_pid(), func, line, expr, low, value, high);
}

void ZEXlog_fatal_assert(int line, const char *text) {
    ZEXlog_raw(LOG_ERR, "ASSERT in line %d, '%s'\n", line, text);
    // Logged first, since the signal normally ends the process here; exit is reached only if a
    // handler returns or the signal is ignored or blocked.
    raise(SIGSEGV);
    exit(1);
}

unsigned long long ZEXlog_error_count(void) { return g_error_lines.count; }

// The pointer leads into the ring itself: the text changes once 16 further error lines have been
// kept.
const char *ZEXlog_error_line(unsigned long long n) { return g_error_lines.line(n); }

void ZEXlog_syslog_output(int on) { g_syslog_output = on != 0; }

void ZEXlog_capture_clear(void) {
    zex::boundary_void(__func__, [&] {
        capture().lines.clear();
        capture().priorities.clear();
    });
}

size_t ZEXlog_capture_count(void) {
    return zex::boundary(__func__, size_t{0}, [&] { return capture().lines.size(); });
}

// The pointer stays good while lines are appended, until its own line is dropped at the limit or
// the capture is cleared.
const char *ZEXlog_capture_line(size_t index) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        const Capture &c = capture();
        return index < c.lines.size() ? c.lines[index].c_str() : nullptr;
    });
}

int ZEXlog_capture_priority(size_t index) {
    return zex::boundary(__func__, -1, [&] {
        const Capture &c = capture();
        return index < c.priorities.size() ? c.priorities[index] : -1;
    });
}

}  // extern "C"
