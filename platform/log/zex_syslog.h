/*
 * Logging library: module and level switches, formatted messages to syslog(3),
 * the raw programming-error lines and the fatal allocation path.
 *
 * Every line also goes to an in-process capture, so that a test can read back
 * exactly what was logged.
 *
 * Threads: call from one thread at a time: the module switches, the process
 * name and the in-process capture are process-wide and unguarded.
 */
#ifndef ZEX_PLATFORM_SYSLOG_H
#define ZEX_PLATFORM_SYSLOG_H

#include <stddef.h>
#include <stdint.h>
#include <syslog.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define SYSLOG_MODULES 64
#define SYSLOG_LEVELS 8

/* Module numbers used by this library. */
enum {
    SYSLOG_MODULE_SYS = 11,
    SYSLOG_MODULE_REF = 12,
    SYSLOG_MODULE_CFG_MGR = 14,
    SYSLOG_MODULE_ZEX_CONFIG = 38
};

/* Nonzero when messages of that module and level are wanted. */
int SYSLOG_flag_get(int module, int level);
/* Switches one module level on or off; out-of-range arguments are ignored. */
void SYSLOG_flag_set(int module, int level, int on);
/* Sets every module: level 0 (errors) to errors_on, all other levels to others_on. */
void SYSLOG_flags_reset(int errors_on, int others_on);

/* Writes one message at the given syslog priority. */
void SYSLOG_message(int priority, const char *format, ...) __attribute__((format(printf, 2, 3)));

/* Raw line straight to syslog (no switches), as programming-error guards write. */
void ZEXlog_raw(int priority, const char *format, ...) __attribute__((format(printf, 2, 3)));

/* Process name and pid as the guard lines print them: the program's short
 * name unless a process sets another (NULL or "" restores it). */
const char *ZEXlog_process_name(void);
void ZEXlog_process_name_set(const char *name);
unsigned long long ZEXlog_pid(void);

/* Programming-error guard lines; func and line are the caller's. */
void ZEXlog_ptr_is_null(const char *func, int line, const char *expr);
void ZEXlog_is_eq(const char *func, int line, const char *expr, long long a, long long b);
void ZEXlog_is_eq_u(const char *func, int line, const char *expr, unsigned long long a,
                    unsigned long long b);
void ZEXlog_is_ne(const char *func, int line, const char *expr, long long a, long long b);
/* IS_MT: the value a is more than the bound b. */
void ZEXlog_is_mt(const char *func, int line, const char *expr, long long a, long long b);
void ZEXlog_is_not(const char *func, int line, const char *expr);
/* OUT_OF_RANGE prints the low bound, the value and the high bound, in this order. */
void ZEXlog_out_of_range(const char *func, int line, const char *expr, long long low, long long value,
                         long long high);

/* Fatal allocation failure while a descriptor is built: logs
 * "ASSERT in line %d, '%s'\n", raises signal 11 and exits with status 1. */
void ZEXlog_fatal_assert(int line, const char *text) __attribute__((noreturn));

/* The error lines (priority LOG_ERR or more urgent), numbered from 1 in the
 * order logged since the process started: for a caller that names the line
 * a refusal logged as its reason. ZEXlog_error_count is the number of the
 * last one (0: none yet); ZEXlog_error_line(n) its text, or NULL once it is
 * older than the last 16 (or n is 0 or not logged yet). The text stays until
 * 16 more error lines are logged. Kept without allocating, whether or not
 * the capture has room. */
unsigned long long ZEXlog_error_count(void);
const char *ZEXlog_error_line(unsigned long long n);

/* Whether lines go to syslog(3) as well as to the capture (on by default). */
void ZEXlog_syslog_output(int on);

/* The capture: every line logged since the last clear, oldest first. */
void ZEXlog_capture_clear(void);
size_t ZEXlog_capture_count(void);
const char *ZEXlog_capture_line(size_t index);
int ZEXlog_capture_priority(size_t index);

#pragma GCC visibility pop
#ifdef __cplusplus
}

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace zex {
/* The null-argument guard, in two forms; other code calls no ZEXlog_ptr_is_null.
 *
 * given: the guard of pointers, an argument or what a lookup or an allocation
 * just answered: true when every pointer is set; else the name paired with the
 * first null one is logged as a null pointer at fn and line, and the answer is
 * false:  if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
 *
 * null_line: the same PTR_IS_NULL line where what is missing is no pointer the
 * caller holds: a text that did not fit ("end", "(err)->end"), a buffer size
 * without its buffer, an index or a name that was not found, a value of the
 * wrong type. Logs expr at fn and line and answers `answer` (false when left
 * out), so that the guard stays one expression:
 *     return size ? zex::null_line(fn, __LINE__, "ptr", -1) : 0;
 *
 * fn and line are logged as given: the caller's __func__ (in a lambda,
 * "operator()") or the system's own name, and the caller's __LINE__ or the
 * system's own line number. */
template <class R = bool>
inline R null_line(const char *fn, int line, const char *expr, R answer = R()) {
    ZEXlog_ptr_is_null(fn, line, expr);
    return answer;
}
/* One pointer that given checks, with the name it is logged by: a raw pointer
 * (to an object or a function, also a packed structure's member, which is
 * taken by value) or an owning one (anything with get()). */
struct Given {
    template <class P, std::enable_if_t<std::is_pointer<P>::value, int> = 0>
    Given(P p, const char *n) : set(p != nullptr), name(n) {}
    template <class P, class = decltype(std::declval<const P &>().get() == nullptr)>
    Given(const P &p, const char *n) : set(p.get() != nullptr), name(n) {}
    bool set;
    const char *name;
};
inline bool given(const char *fn, int line, std::initializer_list<Given> args) {
    for (const auto &a : args)
        if (!a.set) return null_line(fn, line, a.name);
    return true;
}
namespace log {
/* While one lives on a thread, nothing that thread logs is written or
 * captured: for a caller that asks a callback about a value it made up (a
 * probe), whose refusal is no event of the system. */
class Quiet {
public:
    Quiet() { ++depth(); }
    ~Quiet() { --depth(); }
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;
    static bool active() { return depth() > 0; }

private:
    static int &depth() {
        static thread_local int d = 0;
        return d;
    }
};
}  // namespace log
}  // namespace zex
#endif

/* Shorthands for the usual message prefixes. */
#define ZEX_LOG_TAG "ZEX_CONFIG"
#define ZEX_LOG_ERR(fmt, ...)                                                                 \
    do {                                                                                      \
        if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0))                                      \
            SYSLOG_message(LOG_ERR, "%%%s-%s-%s: " fmt, ZEX_LOG_TAG, "E", "ERR", ##__VA_ARGS__); \
    } while (0)
#define ZEX_LOG_DBG(fmt, ...)                                                                 \
    do {                                                                                      \
        if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 1))                                      \
            SYSLOG_message(LOG_DEBUG, "%%%s-%s-%s: " fmt, ZEX_LOG_TAG, "D", "DBG", ##__VA_ARGS__); \
    } while (0)

#endif
