/*
 * Access-address values (attribute type 62, 76 bytes): what a WireGuard peer
 * may reach through its tunnel, as one IP prefix, one address range or the
 * name of a network object group.
 *
 * Text form: the prefix as "A/L", the range as "A-B" (the range's own text),
 * the group as "object-group NAME"; the unset value (kind 0) is the empty
 * text. parse takes those forms only: a prefix must be valid, a range valid
 * and ordered, a group name 1 to 31 characters without blanks; it writes
 * the value only once the text is read whole.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_ACCESS_ADDRESS_H
#define ZEX_PLATFORM_ZEXCONFIG_ACCESS_ADDRESS_H

#include <stddef.h>
#include <stdint.h>

#include "network.h"
#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

enum { ZEXconfig_access_address_none = 0, ZEXconfig_access_address_prefix = 1, ZEXconfig_access_address_range = 2,
       ZEXconfig_access_address_group = 3 };
#define ZEXCONFIG_ACCESS_ADDRESS_GROUP_SIZE 32 /* a group name as the object groups hold it */
typedef struct ZEX_PACKED ZEXconfig_access_address {
    uint32_t kind;
    union {
        network_ip_prefix_t prefix;
        network_ip_address_range_t range;
        char group[72];   /* a network object group's name */
    } value;
} ZEXconfig_access_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_address_t) == 76, "access-address value is 76 bytes");

/* The unset value: kind 0, body zero. */
void ZEXconfig_access_address_init(void *value);
/* 0 with the value of the text in value, -1 (value untouched) otherwise. */
int ZEXconfig_access_address_parse(const char *text, void *value);
/* The text form into buf: 0, or -1 for an unknown kind or a buffer too small. */
int ZEXconfig_access_address_stringize(const void *value, char *buf, size_t size);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
