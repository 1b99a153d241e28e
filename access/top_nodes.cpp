// The top-level nodes of this subsystem as the root holds them: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared. The access node already holds the subscriber-access lists
// (RADIUS profiles, DAS servers and profiles), whose types subscriber/ owns.
#include "zexobject_decl.hpp"
#include "zexconfig/access.h"
#include "zexconfig/subscriber.h"

namespace {

using A = ZEXconfig_access_t;
constexpr zex::ChildDecl kAccessChildren[] = {
    zex::child(ZEX_FIELD(A, radius_profiles), "radius-profiles", ZEXconfig_access_radius_profiles_reflection_init),
    zex::child(ZEX_FIELD(A, das_profiles), "das-profiles", ZEXconfig_access_das_profiles_reflection_init),
    zex::child(ZEX_FIELD(A, das_servers), "das-servers", ZEXconfig_access_das_servers_reflection_init),
};
// A DAS profile's members name DAS servers, which the record holds after it.
constexpr zex::FillBefore kAccessFillBefore[] = {{"das-servers", "das-profiles"}};
constexpr zex::NodeDecl access_decl() {
    zex::NodeDecl d = zex::map("access_ref_init", {}, kAccessChildren);
    d.fill_before = kAccessFillBefore;
    return d;
}
constexpr zex::NodeDecl kAccessDecl = access_decl();

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(access, kAccessDecl)

void ZEXconfig_init_access(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access, ZEXconfig_access_reflection_init, __func__, __LINE__)) return;
    auto *a = static_cast<A *>(o);
    ZEXconfig_init_access_das_servers(a->das_servers, a);
    ZEXconfig_init_access_radius_profiles(a->radius_profiles, a);
    ZEXconfig_init_access_das_profiles(a->das_profiles, a);
}

}  // extern "C"

ZEX_PLACEHOLDER_NODE(auth_guard)
