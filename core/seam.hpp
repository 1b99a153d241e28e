// What a call to a service of a subsystem that is not built yet means, said
// at the call site.  The service is the helper's template argument, and only
// the weak ones of core/unbuilt.hpp are accepted: a service of a built
// subsystem fails to compile here, and is called directly.
//
// An unbuilt owner has no elements (a file that names one cannot even load),
// so "no users" and "nothing found" are right answers only until it lands.
#ifndef ZEX_CORE_SEAM_HPP
#define ZEX_CORE_SEAM_HPP

#include <utility>

#include "core/unbuilt.hpp"
#include "zexobject_decl.hpp"

namespace zex::seam {

// A service that may go through a helper: one of core/unbuilt.hpp.  A call
// with any other is ill-formed ("constraints not satisfied ... unbuilt<...>
// evaluated to false"): its owner is built, so call the service directly.
template <auto Service>
concept unbuilt_service = unbuilt<Service>;

namespace detail {
template <typename F>
struct result;
template <typename R, typename... P>
struct result<R (*)(P...)> {
    using type = R;
};
template <typename R, typename... P>
struct result<R (*)(P..., ...)> {
    using type = R;
};

// The service's answer, or `otherwise` while its owner is not linked in.
template <auto Service, typename... A>
typename result<decltype(Service)>::type call_or(typename result<decltype(Service)>::type otherwise, A &&...args) {
    return Service ? Service(std::forward<A>(args)...) : otherwise;
}
}  // namespace detail

// What the service answers.
template <auto Service>
using result_t = typename detail::result<decltype(Service)>::type;

// A scan or search for users of something: `none` (the service's own answer
// for "not used") while the owner is not built.
template <auto Service, typename... A>
    requires unbuilt_service<Service>
result_t<Service> no_users_yet(result_t<Service> none, A &&...args) {
    return detail::call_or<Service>(none, std::forward<A>(args)...);
}

// A search for a named element of the owner: `not_found` (the service's own
// answer for a miss) while the owner is not built.
template <auto Service, typename... A>
    requires unbuilt_service<Service>
result_t<Service> not_found_yet(result_t<Service> not_found, A &&...args) {
    return detail::call_or<Service>(not_found, std::forward<A>(args)...);
}

// A check the owner runs on a value or an area: accepts (0) while the owner
// is not built, since nothing of it can be configured.
template <auto Service, typename... A>
    requires unbuilt_service<Service>
result_t<Service> accepts_until_built(A &&...args) {
    return detail::call_or<Service>(result_t<Service>(0), std::forward<A>(args)...);
}

// A node of the owner hosted inside a built record (its descriptor or init):
// true once the owner is linked in; until then the host keeps the record's
// bytes as a member-less node.
template <auto Service>
    requires unbuilt_service<Service>
bool linked() {
    return Service != nullptr;
}

// The descriptor of such a hosted node: the owner's once linked, else a map
// without members, so that the record keeps its place and loads and saves
// as {}.
template <auto Descriptor>
    requires unbuilt_service<Descriptor>
ZEXobject_ref_t *hosted_ref() {
    return Descriptor ? Descriptor() : zex::placeholder_ref();
}

// Its init: the owner's once linked, else the header of the member-less node.
template <auto Init>
    requires unbuilt_service<Init>
void init_hosted(void *record, void *parent, uint32_t type_id, const char *init_name, int line) {
    if (Init) return Init(record, parent);
    zex::init_header(record, parent, type_id, zex::placeholder_ref, init_name, line);
}

}  // namespace zex::seam

#endif
