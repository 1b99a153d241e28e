/*
 * Configuration core: the shared validators of the local address a service
 * sends from and of the remote address it sends to.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ADDRESS_VALIDATORS_H
#define ZEXCONFIG_ADDRESS_VALIDATORS_H

#include "zexconfig/types.h"
#include "network.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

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
/* Handler of the address walker: 0 goes on, any other value ends the walk
 * with it. unit is the cluster unit of the address (0: common part). */
typedef int32_t (*ZEXconfig_ip_source_addr_handler_t)(void *ctx, const network_ip_address_t *addr, uint32_t unit);
/* Hands the concrete addresses of an IP source (one per unit) to the handler:
 * the handler's result, 0, or -1 with a reason when err is given. */
int ZEXconfig_ip_source_call_addr_handler(const ZEXobject_units_set *units, void *root, const void *src, uint32_t versions,
                                          void *ctx, ZEXconfig_ip_source_addr_handler_t handler,
                                          ZEXobject_error_description *err);
/* 0 when the two sources share no address, -1 when they do (their units
 * attached) or on error. */
int ZEXconfig_ip_source_intersected(void *root, const void *ip_source_1, const void *ip_source_2, uint32_t versions,
                                    ZEXobject_error_description *err);
/* The remote addresses of a network object group: few enough and one set
 * per cluster unit. ip_source must be given. */
int ZEXconfig_destination_object_group_check(void *root, const void *dest_network, const void *ip_source,
                                             const char *vrf_instance, ZEXobject_error_description *err);
/* The local source must not be one of the remote group's addresses. */
int ZEXconfig_local_and_remote_addrs_overlap_check(void *root, const void *dest_network, const void *ip_source,
                                                   ZEXobject_error_description *err);
/* The class test of a source or destination address (label "source" or "destination"). */
int ZEXconfig_network_ip_addr_check(const network_ip_address_t *addr, uint32_t versions, const char *label,
                                    ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
