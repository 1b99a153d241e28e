// Shared pieces of the tunnels subsystem.
#ifndef ZEX_TUNNELS_INTERNAL_HPP
#define ZEX_TUNNELS_INTERNAL_HPP

#include <utility>

namespace zex::tunnels {

// What a call to a service of an owner that is not built yet means (its weak
// binding is in core/unbuilt.hpp).  An unbuilt owner has no elements: a file
// that names one cannot load, so nothing of it is found and its checks accept.
template <typename R, typename... P, typename... A>
R not_found_yet(R (*service)(P...), R not_found, A &&...args) {
    return service ? service(std::forward<A>(args)...) : not_found;
}

template <typename R, typename... P, typename... A>
R accepts_until_built(R (*service)(P...), A &&...args) {
    return service ? service(std::forward<A>(args)...) : R(0);
}

}  // namespace zex::tunnels

#endif
