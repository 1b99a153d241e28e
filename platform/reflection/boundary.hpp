// The C boundary: what the C++ inside an exported function throws (a failed
// allocation of a string, a vector or an index, mostly) stops at the function
// that a C caller called, which answers its failure with a reason instead of
// taking the process down with std::terminate. The reason goes to the log
// and, where the caller handed an error record, is appended to it:
//
//   <ZEXconfig_load> out of memory reading '/mnt/data/config.json'
//
// Each exported entry point that reaches such code runs its body through
// zex::boundary. Below it, work that only speeds up or adds to an answer
// that a plainer way gives as well (an index or a memo, a text kept for the
// next read, a log line's copy in the capture) runs through zex::or_instead,
// which gives that plainer way when memory runs out. These two are the
// library's only catches, but for the program's own guard (tools/) and the
// callbacks a C library calls, which must not throw; each of those says so
// where it stands.
#ifndef ZEX_PLATFORM_BOUNDARY_HPP
#define ZEX_PLATFORM_BOUNDARY_HPP

#include <exception>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "error_record.hpp"
#include "zex_syslog.h"

namespace zex {

// What the failure concerns, as its reason names it: "reading 'FILE'",
// "writing 'FILE'" or nothing.
struct Concern {
    const char *doing = nullptr;  // "reading", "writing"
    const char *name = nullptr;   // the file
};

// Logs the failure of fn and appends it to err when given. Never throws:
// the log line and the record are written without allocating.
inline void boundary_failed(const char *fn, ZEXobject_error_description *err, const char *what,
                            Concern about) noexcept {
    const bool named = about.doing && about.name;
    const char *const doing = named ? about.doing : "";
    const char *const name = named ? about.name : "";
    const char *const open = named ? " '" : "";
    const char *const close = named ? "'" : "";
    const char *const space = named ? " " : "";
    ZEX_LOG_ERR("<%s> %s%s%s%s%s%s", fn, what, space, doing, open, name, close);
    if (err) err::append(err, "<%s> %s%s%s%s%s%s\n", fn, what, space, doing, open, name, close);
}

// Runs body and answers what it answers; when it throws, answers `failed`
// (nothing for a void body) after boundary_failed. A failed allocation is
// "out of memory"; another exception is named by its what().
template <class R, class Body>
R boundary(const char *fn, R failed, ZEXobject_error_description *err, Concern about, Body &&body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::bad_alloc &) {
        boundary_failed(fn, err, "out of memory", about);
    } catch (const std::exception &e) {
        boundary_failed(fn, err, e.what(), about);
    } catch (...) {
        boundary_failed(fn, err, "an unexpected failure", about);
    }
    return failed;
}

template <class R, class Body>
R boundary(const char *fn, R failed, Body &&body) noexcept {
    return boundary(fn, failed, nullptr, Concern{}, std::forward<Body>(body));
}

// Runs body and answers what it answers; when it runs out of memory (or a
// container refuses a size), `instead` answers in its place, with nothing
// logged: body's work was only a faster or fuller way to the answer that
// `instead` gives. Neither may leave a half-made state that the other
// trips over. What `instead` throws goes on to the caller's boundary.
template <class Body, class Instead>
auto or_instead(Body &&body, Instead &&instead) -> decltype(body()) {
    try {
        return std::forward<Body>(body)();
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) {
    }
    return std::forward<Instead>(instead)();
}

// For a function that answers nothing.
template <class Body>
void boundary_void(const char *fn, Body &&body) noexcept {
    boundary(fn, 0, nullptr, Concern{}, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

}  // namespace zex

#endif
