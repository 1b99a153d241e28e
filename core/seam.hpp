// What a call to a service of a subsystem that is not built yet means, said
// at the call site.  The services these take are the weak ones of
// core/unbuilt.hpp; a service of a built subsystem is called directly.
//
// An unbuilt owner has no elements (a file that names one cannot even load),
// so "no users" and "nothing found" are right answers only until it lands.
#ifndef ZEX_CORE_SEAM_HPP
#define ZEX_CORE_SEAM_HPP

#include <utility>

namespace zex::seam {

// A scan or search for users of something: `none` (the service's own answer
// for "not used") while the owner is not built.
template <typename R, typename... P, typename... A>
R no_users_yet(R (*service)(P...), R none, A &&...args) {
    return service ? service(std::forward<A>(args)...) : none;
}

// The same for a service that takes a format and its arguments.
template <typename R, typename... P, typename... A>
R no_users_yet(R (*service)(P..., ...), R none, A &&...args) {
    return service ? service(std::forward<A>(args)...) : none;
}

// A search for a named element of the owner: `not_found` (the service's own
// answer for a miss) while the owner is not built.
template <typename R, typename... P, typename... A>
R not_found_yet(R (*service)(P...), R not_found, A &&...args) {
    return service ? service(std::forward<A>(args)...) : not_found;
}

// A check the owner runs on a value or an area: accepts (0) while the owner
// is not built, since nothing of it can be configured.
template <typename R, typename... P, typename... A>
R accepts_until_built(R (*service)(P...), A &&...args) {
    return service ? service(std::forward<A>(args)...) : R(0);
}

template <typename R, typename... P, typename... A>
R accepts_until_built(R (*service)(P..., ...), A &&...args) {
    return service ? service(std::forward<A>(args)...) : R(0);
}

// A check that must find something of the owner: refuses (-1) while the owner
// is not built.
template <typename R, typename... P, typename... A>
R refuses_until_built(R (*service)(P...), A &&...args) {
    return service ? service(std::forward<A>(args)...) : R(-1);
}

// Whether an element of the owner is enabled: enabled (1) while the owner is
// not built, so that a reference to it is refused only by the checks that
// look for it, not by a guess that it is switched off.
template <typename R, typename... P, typename... A>
R enabled_until_built(R (*service)(P...), A &&...args) {
    return service ? service(std::forward<A>(args)...) : R(1);
}

// A node of the owner hosted inside a built record (its descriptor or init):
// true once the owner is linked in; until then the host keeps the record's
// bytes as a member-less node.
template <typename F>
bool linked(F *service) {
    return service != nullptr;
}

}  // namespace zex::seam

#endif
