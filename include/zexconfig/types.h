/*
 * Node type ids and names, and the forward names of the configuration block
 * and root that every subsystem header uses.
 *
 * Threads: constants and types only.
 */
#ifndef ZEXCONFIG_TYPES_H
#define ZEXCONFIG_TYPES_H

#include "zexconfig/object.h"
#include "zexconfig/types_list.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ZEXconfig_type__<short name>: the type id written in a record's header.
 * The registry's type-name constant is the same name as text. */
enum ZEXconfig_type {
#define ZEXCONFIG_TYPE_ENUM_ROW(id, name, size) ZEXconfig_type__##name = id,
#define ZEXCONFIG_TYPE_ENUM_GAP(id)
    ZEXCONFIG_TYPES(ZEXCONFIG_TYPE_ENUM_ROW, ZEXCONFIG_TYPE_ENUM_GAP)
#undef ZEXCONFIG_TYPE_ENUM_ROW
#undef ZEXCONFIG_TYPE_ENUM_GAP
    ZEXconfig_type__count = ZEXCONFIG_TYPE_COUNT
};

typedef struct ZEXconfigs ZEXconfigs;
struct ZEXconfig_root;

/* The descriptor and the init of a node type, named after its path. */
#define ZEXCONFIG_NODE_FNS(name)                                \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void); \
    void ZEXconfig_init_##name(void *o, void *parent);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
