/*
 * Application ids and content-filtering codes of the base value library:
 * the 32-bit id of an application and its text, the content-filtering
 * vendors (vendor 1 is the one with categories) and the categories of
 * vendor 1.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_APP_IDS_H
#define ZEX_PLATFORM_ZEXCONFIG_APP_IDS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_OBJECT_GROUP_APP_NONE 0xFFFFFFFFu
/* The id of an application text, ZEXCONFIG_OBJECT_GROUP_APP_NONE for an unknown one. */
uint32_t ZEXconfig_object_group_app_parse(const char *text);
/* The text of an id, or null. */
const char *ZEXconfig_object_group_app_stringize(uint32_t id);
/* A vendor word: 0 and its code in the first 32-bit word of id, or -1. */
int ZEXconfig_object_group_cf_vendor_parse(const char *text, void *id);
const char *ZEXconfig_object_group_cf_vendor_stringize(uint32_t vendor);
/* A category word of vendor 1: 0 and its code, or -1. */
int ZEXconfig_object_group_cf_category_kl_parse(const char *text, uint32_t *category);
const char *ZEXconfig_object_group_cf_category_kl_stringize(const uint32_t *category);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
