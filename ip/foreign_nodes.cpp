// Sub-nodes of an IP interface whose fields other areas declare (routing,
// BFD, redundancy, SLA, the helper and DHCPv6 relay lists). Until those areas
// link their own descriptors, each stands as a record of its exact size with
// its type id, described as a map without members. The definitions are weak:
// the owning area's functions replace them.
#include "internal.hpp"
#include "zexobject_decl.hpp"

#define ZEX_IP_PLACEHOLDER(name)                                                                      \
    extern "C" __attribute__((weak)) ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void) {    \
        static ZEXobject_ref_slot_t slot;                                                            \
        static constexpr zex::NodeDecl decl = zex::map(#name "_ref_init", {}, {});                   \
        return zex::build(slot, decl);                                                               \
    }                                                                                                 \
    extern "C" __attribute__((weak)) void ZEXconfig_init_##name(void *o, void *parent) {            \
        zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init,     \
                         "ZEXconfig_init_" #name, __LINE__);                                          \
    }

ZEX_IP_PLACEHOLDER(ip_iface_ospf)
ZEX_IP_PLACEHOLDER(ip_iface_ipv6_ospf)
ZEX_IP_PLACEHOLDER(routing_rip_neighbors)
ZEX_IP_PLACEHOLDER(routing_rip_summaries)
ZEX_IP_PLACEHOLDER(routing_ipv6_rip_summaries)
ZEX_IP_PLACEHOLDER(bfd)
ZEX_IP_PLACEHOLDER(ip_iface_isis)
ZEX_IP_PLACEHOLDER(vrrps)
