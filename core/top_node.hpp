// Declaration of a top-level node whose fields are not described yet: the
// reflection init builds a map without members, and the init writes the
// node's header as every node init does.
#ifndef ZEX_CORE_TOP_NODE_HPP
#define ZEX_CORE_TOP_NODE_HPP

#include "zexobject_decl.hpp"

#define ZEX_TOP_NODE(name)                                                                    \
    extern "C" ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void) {                  \
        static ZEXobject_ref_slot_t slot;                                                    \
        static constexpr zex::NodeDecl decl = zex::map(#name "_ref_init", {}, {});           \
        return zex::build(slot, decl);                                                       \
    }                                                                                         \
    extern "C" void ZEXconfig_init_##name(void *o, void *parent) {                          \
        zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, \
                         "ZEXconfig_init_" #name, __LINE__);                                  \
    }

#endif
