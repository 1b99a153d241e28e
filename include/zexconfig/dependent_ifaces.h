/*
 * Configuration core: the list of up to 8 interface descriptors that GRE
 * tunnels ("depend-ifaces") and bridges ("promiscuous-ifaces") carry.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_DEPENDENT_IFACES_H
#define ZEXCONFIG_DEPENDENT_IFACES_H

#include "zexconfig/types.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Declares the packed records of a small fixed-capacity interface list and the functions that
   describe, initialise, reset, name, fill, search and check it. The elements lie inline in the
   list record, so a slot needs no allocation of its own, unlike the pointer-based Q-in-Q list. The
   configuration root is passed separately to the functions that take it. */
#define ZEXCONFIG_INTERFACES_DESCS_CNT 8

/* ZEXconfig_type__interfaces_desc (37), 18 bytes. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_desc {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t desc;
} ZEXconfig_interfaces_desc_t;
/* 9 bytes of header plus 9 of descriptor, without padding. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_desc_t) == 18, "interfaces_desc is 18 bytes");

/* ZEXconfig_type__interfaces_descs (36), 153 bytes. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_descs {
    ZEXobject_header_t hdr;
    /* Slot n starts at 9 + 18 * n: slot 2 at byte 45 with its descriptor at 54, and slot 7 at 135,
       ending at 153. A ninth slot would make the record 171 bytes and stop the build at the
       assertion below. */
    ZEXconfig_interfaces_desc_t element[ZEXCONFIG_INTERFACES_DESCS_CNT];
} ZEXconfig_interfaces_descs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_descs_t) == 153, "interfaces_descs is 153 bytes");

ZEXobject_ref_t *ZEXconfig_interfaces_desc_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_interfaces_descs_reflection_init(void);
void ZEXconfig_init_interfaces_desc(void *o, void *parent);
void ZEXconfig_init_interfaces_descs(void *o, void *parent);
int ZEXconfig_interfaces_desc_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_interfaces_descs_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_interfaces_desc_name_get(const void *o);
int ZEXconfig_interfaces_desc_name_set(void *o, const char *name);
int ZEXconfig_interfaces_descs_alloc(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_descs_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_descs_search(void *o, const char *name, void *root, ZEXobject_error_description *err);
/* Here the root comes before the list, the reverse of alloc, create and search; both are void
   pointers, so the compiler accepts them swapped. The buffer is passed by address and may be
   replaced, so read *buff_str again after the call. */
int ZEXconfig_interfaces_descs_names_get(void *root, void *o, const char *type, char **buff_str, uint32_t *buff_size,
                                         uint32_t *buff_curr_size);
/* The owner's descriptor is a separate argument because the element's own descriptor names the
   listed interface. */
int ZEXconfig_check_interfaces_desc_dhcp_client(void *root, const ZEXconfig_interfaces_desc_t *element,
                                                const ZEXconfig_iface_desc_t *owner, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_descs_dhcp_client(void *root, const ZEXconfig_interfaces_descs_t *list,
                                                 const ZEXconfig_iface_desc_t *owner, ZEXobject_error_description *err);
/* Takes the tunnel as an index, not as an owner descriptor like the DHCP client checks. */
int ZEXconfig_check_interfaces_descs_gre_tunnel(void *root, const ZEXconfig_interfaces_descs_t *list, uint32_t gre_idx,
                                                ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
