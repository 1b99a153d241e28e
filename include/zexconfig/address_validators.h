/*
 * Configuration core: the shared validators of the local address a service
 * sends from and of the remote address it sends to.
 */
#ifndef ZEXCONFIG_ADDRESS_VALIDATORS_H
#define ZEXCONFIG_ADDRESS_VALIDATORS_H

#include "zexconfig/types.h"
#include "network.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The IP source value src as the local address of a service in the VRF
 * (empty or "1": the global VRF) for peers of the selected versions; with
 * assigned 1 virtual VRRP addresses count as assigned. 0, or -1 with the
 * reason appended to the error record. */
int ZEXconfig_ip_source_check(void *root, const void *src, const char *vrf_instance, uint32_t versions,
                              uint8_t assigned, ZEXobject_error_description *err);
/* A remote address: set, on no interface of the VRF and of a usable class. */
int ZEXconfig_destination_addr_check(void *root, const network_ip_address_t *addr, const ZEXobject_units_set *units,
                                     uint32_t unit, const char *vrf_instance, uint32_t versions,
                                     ZEXobject_error_description *err);
/* The class test of a source or destination address (label "source" or "destination"). */
int ZEXconfig_network_ip_addr_check(const network_ip_address_t *addr, uint32_t versions, const char *label,
                                    ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
