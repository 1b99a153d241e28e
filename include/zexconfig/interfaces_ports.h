/*
 * Ethernet ports and switching: the top-level node "interfaces".
 */
#ifndef ZEXCONFIG_INTERFACES_PORTS_H
#define ZEXCONFIG_INTERFACES_PORTS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "interfaces": ZEXconfig_type__interfaces (35), 4,747,120 bytes at root offset 9. */
/* The ports list (ZEXconfig_type__interfaces_ports, 457 bytes): 112 pointer
 * slots, 28 per cluster unit and no block for the common part. */
#define ZEXCONFIG_INTERFACES_PORTS_CNT 112
#define ZEXCONFIG_INTERFACES_PORTS_PER_UNIT 28
typedef struct ZEX_PACKED ZEXconfig_interfaces_ports {
    ZEXobject_header_t hdr;
    struct ZEXconfig_interfaces_port *ports[ZEXCONFIG_INTERFACES_PORTS_CNT];
} ZEXconfig_interfaces_ports_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_ports_t) == 457, "interfaces_ports record size");

typedef struct ZEX_PACKED ZEXconfig_interfaces {
    ZEXobject_header_t hdr;
    uint8_t data_9[47];                 /* fields not declared yet */
    ZEXconfig_interfaces_ports_t ports; /* "ports" */
    uint8_t data_513[4747120 - 513];    /* fields not declared yet */
} ZEXconfig_interfaces_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_t) == 4747120, "interfaces record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, ports) == 56, "ports at 56");

/* Key fields that place a list element in cluster units. */
#define ZEXCONFIG_INTERFACES_PORT_IDX_OFFSET 9     /* u32 port index 0-111 */
#define ZEXCONFIG_INTERFACES_SUB_DESC_OFFSET 9     /* interface descriptor */
ZEXobject_ref_t *ZEXconfig_interfaces_reflection_init(void);
void ZEXconfig_init_interfaces(void *o, void *parent);

/* Area check of the validation of the candidate (interfaces). */
int ZEXconfig_check_interfaces(ZEXconfigs *cfgs, ZEXconfig_interfaces_t *interfaces, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
