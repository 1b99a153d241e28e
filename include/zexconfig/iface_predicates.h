/*
 * Configuration core: questions about an interface named by its descriptor
 * that the checks of many areas ask.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_IFACE_PREDICATES_H
#define ZEXCONFIG_IFACE_PREDICATES_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Answer of the VRF-change question, returned by value. */
typedef struct ZEXconfig_iface_vrf_changed {
    uint8_t answered;  /* 1 when both VRF names were found */
    uint8_t changed;   /* 1 when they differ */
} ZEXconfig_iface_vrf_changed_t;

int ZEXconfig_iface_desc_is_exist(const void *root, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_desc_is_p2p_eompls(const void *root, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_dhcp_client_is_enable(const void *root, const ZEXconfig_iface_desc_t *desc,
                                          network_ip_version_t version);
int ZEXconfig_iface_ip_unnumbered_is_enable(const void *iface, network_ip_version_t version);
int ZEXconfig_iface_desc_is_ip_unnumbered(const void *root, const ZEXconfig_iface_desc_t *desc);
ZEXconfig_iface_vrf_changed_t ZEXconfig_iface_desc_is_vrf_changed(const ZEXconfigs *cfgs,
                                                                  const ZEXconfig_iface_desc_t *running_desc,
                                                                  const ZEXconfig_iface_desc_t *candidate_desc);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
