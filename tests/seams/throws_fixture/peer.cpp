// The peer library: one exported function that throws, one that does not.
#include <stdexcept>

#include "fixture.hpp"

int fx_peer_throws(int n) {
    if (n < 0) throw std::invalid_argument("negative");
    return n;
}

int fx_peer_sound(int n) { return n < 0 ? 0 : n; }
