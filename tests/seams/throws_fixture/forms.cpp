// Throws and guards in the forms the libraries hold them.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture.hpp"

namespace {

// Kept out of line, so that a caller reaches it by a call or a tail jump.
[[gnu::noinline]] int thrower(int n) {
    if (n > 3) throw std::out_of_range("n");
    return n * 2;
}

volatile int g_sink;

}  // namespace

int fx_hidden_thrower(int n) { return thrower(n); }

int fx_throw_direct(int n) {
    // The throw is the unlikely branch: the optimiser moves it into the
    // function's cold piece.
    if (__builtin_expect(n > 7, 0)) throw std::runtime_error("too many");
    return n + 1;
}

int fx_throw_tail(int n) { return thrower(n + 1); }

int fx_catch_all(int n) {
    try {
        return thrower(n);
    } catch (...) {
        return -1;
    }
}

int fx_catch_exception(int n) {
    try {
        return thrower(n);
    } catch (const std::exception &) {
        return -1;
    }
}

int fx_catch_bad_alloc(int n) {
    try {
        std::vector<int> v(static_cast<size_t>(n));
        g_sink = static_cast<int>(v.size());
        return 0;
    } catch (const std::bad_alloc &) {
        return -1;
    }
}

// A handler of another type lets the throw go on.
int fx_catch_narrow(int n) {
    try {
        return thrower(n);
    } catch (const std::invalid_argument &) {
        return -1;
    }
}

int fx_noexcept_alloc(int n) noexcept {
    std::string s(static_cast<size_t>(n), 'x');
    g_sink = static_cast<int>(s.size());
    return 0;
}

int fx_noexcept_sound(int n) noexcept { return n > 0 ? n - 1 : 0; }

int fx_via_peer(int n) { return fx_peer_throws(n) + 1; }

int fx_via_peer_guarded(int n) {
    try {
        return fx_peer_throws(n) + 1;
    } catch (...) {
        return -1;
    }
}

int fx_peer_sound_user(int n) { return fx_peer_sound(n) + 1; }
