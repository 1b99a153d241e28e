/*
 * DHCP option data (attribute type 56, 546 bytes): a form word, the data as
 * text and the text's length in characters.
 *
 * Forms and text forms (the empty text is the empty value, form 0):
 *   1 "ip A[,B...]"   one or more IPv4 or IPv6 addresses, comma-separated
 *   2 "ascii TEXT"    the bytes of TEXT as they stand
 *   3 "hex DIGITS"    hexadecimal digits, two per byte, an optional leading "0x"
 * A text longer than 539 characters, an odd or non-hexadecimal digit string
 * or an address that does not read is refused.
 *
 * Threads: may be called from several threads at once.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_DHCP_OPTION_H
#define ZEX_PLATFORM_ZEXCONFIG_DHCP_OPTION_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef struct ZEX_PACKED ZEXconfig_dhcp_server_option_data {
    uint32_t form;      /* ZEXCONFIG_DHCP_OPTION_* */
    char text[540];
    uint16_t length;    /* characters of text */
} ZEXconfig_dhcp_server_option_data_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_option_data_t) == 546, "option data size");

#define ZEXCONFIG_DHCP_OPTION_NONE 0
#define ZEXCONFIG_DHCP_OPTION_IP 1
#define ZEXCONFIG_DHCP_OPTION_ASCII 2
#define ZEXCONFIG_DHCP_OPTION_HEX 3

/* The empty value. */
void ZEXconfig_dhcp_server_option_data_init(void *value);
/* 0 with the value written, or -1 with the value unchanged. */
int ZEXconfig_dhcp_server_option_data_parse(const char *text, void *value);
/* 0 with the text form in buf (the empty text for the empty value), -1 when
 * it does not fit or the value is not one of the forms. */
int ZEXconfig_dhcp_server_option_data_stringize(const void *value, char *buf, size_t size);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
