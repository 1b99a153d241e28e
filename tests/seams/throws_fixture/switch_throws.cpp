// A switch whose every case calls a function that throws: a local one (a
// plain call) or one of another file (a call through the GOT, which the
// linker turns into a direct one). See switch_sound.cpp.
#include <stdexcept>

#include "fixture.hpp"

namespace {

volatile int g_out;

[[gnu::noinline]] int local_thrower(int n) {
    if (n > 60) throw std::length_error("k");
    return n;
}

}  // namespace

int fx_switch_throws(int k) {
    switch (k) {
    case 0: g_out = local_thrower(11); break;
    case 1: g_out = local_thrower(23); break;
    case 2: g_out = local_thrower(37); break;
    case 3: g_out = local_thrower(41); break;
    case 4: g_out = fx_hidden_thrower(53); break;
    case 5: g_out = fx_hidden_thrower(67); break;
    case 6: g_out = fx_hidden_thrower(71); break;
    default: g_out = 0; break;
    }
    return g_out;
}
