/*
 * MAC addresses with a wildcard mask (attribute type 26), 15 bytes: the
 * address, the mask (a mask bit 1: the address bit must match) and a flags
 * byte. Text form: the two addresses in the network library's MAC text,
 * joined by one separator character (a blank in object groups).
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_MAC_WILDCARD_H
#define ZEX_PLATFORM_ZEXCONFIG_MAC_WILDCARD_H

#include <stddef.h>

#include "network.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* The unset value. */
void ZEXconfig_mac_address_init_wildcard(network_mac_address_wildcard_t *value);
/* 1 when both the address and the mask hold a value. */
int ZEXconfig_mac_address_wildcard_is_valid(const network_mac_address_wildcard_t *value);
/* "<address><separator><mask>": 0, or -1 with the value unchanged. */
int ZEXconfig_mac_address_wildcard_parse(const char *text, int separator, network_mac_address_wildcard_t *value);
/* The address and mask texts apart: 0, or -1 with the value unchanged. */
int ZEXconfig_mac_address_wildcard_create(const char *address, const char *mask, network_mac_address_wildcard_t *value);
/* 0 for the same address and mask, else the order of address, then mask. */
int ZEXconfig_mac_address_wildcard_compare(const network_mac_address_wildcard_t *a, const network_mac_address_wildcard_t *b);
/* Texts: 0 when they fitted, -1 otherwise or for an unset part. */
int ZEXconfig_mac_address_wildcard_stringize(const network_mac_address_wildcard_t *value, int separator, char *buffer,
                                             size_t size);
int ZEXconfig_mac_address_wildcard_stringize_address(const network_mac_address_wildcard_t *value, char *buffer,
                                                     size_t size);
int ZEXconfig_mac_address_wildcard_stringize_separate(const network_mac_address_wildcard_t *value, char *address,
                                                      size_t address_size, char *mask, size_t mask_size);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
