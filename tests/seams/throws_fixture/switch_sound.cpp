// A switch of its own file, shaped as fx_switch_throws's: the local labels
// of its cases carry the same names as that one's, and are not its code.
#include "fixture.hpp"

namespace {
volatile int g_out;
}

int fx_switch_sound(int k) {
    switch (k) {
    case 0: g_out = 11; break;
    case 1: g_out = 23; break;
    case 2: g_out = 37; break;
    case 3: g_out = 41; break;
    case 4: g_out = 53; break;
    case 5: g_out = 67; break;
    case 6: g_out = 71; break;
    default: g_out = 0; break;
    }
    return g_out;
}
