/*
 * IP source values (type code 25, 40 bytes): a 32-bit kind and a 36-byte
 * payload.
 *   0 unset           payload all zero
 *   1 address         a network_ip_address_t (IPv4 or IPv6)
 *   2 router id       a 32-bit dotted-decimal id
 *   3 interface       a 9-byte interface descriptor
 *   4 network object group   the group's name, 1-31 characters and a NUL
 * Text forms (kind by kind): the address text, the router id "a.b.c.d", the
 * interface name (form 0), the group name.
 * JSON form: {"type": kind, "value": text}.
 *
 * Threads: may be called from several threads at once while no thread sets
 * the interface settings of zexconfig_iface.h; these functions keep no state
 * between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_IP_SOURCE_H
#define ZEX_PLATFORM_ZEXCONFIG_IP_SOURCE_H

#include <stddef.h>
#include <stdint.h>

#include "network.h"
#include "zexconfig/object.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

enum {
    ZEXconfig_ip_source_unset = 0,
    ZEXconfig_ip_source_address = 1,
    ZEXconfig_ip_source_router_id = 2,
    ZEXconfig_ip_source_interface = 3,
    ZEXconfig_ip_source_object_group = 4
};
#define ZEXCONFIG_IP_SOURCE_GROUP_SIZE 32
#define ZEXCONFIG_IP_SOURCE_STR_SIZE 48

typedef struct ZEX_PACKED ZEXconfig_ip_source {
    uint32_t type;
    union {
        network_ip_address_t address;
        uint32_t router_id;
        ZEXconfig_iface_desc_t iface;
        char group[ZEXCONFIG_IP_SOURCE_GROUP_SIZE];
        uint8_t bytes[36];
    } value;
} ZEXconfig_ip_source_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_source_t) == 40, "IP source is 40 bytes");

void ZEXconfig_init_ip_source(void *value);
/* Nonzero while the value is the initial (unset) one. */
int ZEXconfig_ip_source_is_default(const void *value);
/* The kind, 0 for a null value. */
uint32_t ZEXconfig_ip_source_get_type(const void *value);
/* Nonzero for a set value whose payload is valid for its kind. */
int ZEXconfig_ip_source_is_valid(const void *value);
/* A BGP update source: an address or an interface. */
int ZEXconfig_ip_source_is_valid_update_source(const void *value);
/* A router id source: an IPv4 address, a router id other than 0.0.0.0 or an interface. */
int ZEXconfig_ip_source_is_valid_router_id(const void *value);
/* 1 when both hold the same source, else 0. */
int ZEXconfig_ip_source_eq(const void *a, const void *b);
/* The text form; 0, or -1 for an unset or invalid value or a text that does
 * not fit (the buffer then holds ""). */
int ZEXconfig_ip_source_stringize(const void *value, char *buffer, size_t size);
/* Fills the value from a kind and its text; 0, or -1 (value unchanged). */
int ZEXconfig_ip_source_parse(uint32_t type, const char *text, void *value);

struct cJSON;
int ZEXconfig_ip_source_serialize(struct cJSON *object, const char *key, const void *value);
int ZEXconfig_ip_source_deserialize(const struct cJSON *item, void *value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
