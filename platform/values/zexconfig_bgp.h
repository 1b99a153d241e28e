/*
 * BGP values of route-map rules: the AS path, community and extended
 * community that a rule sets, and the match values of AS paths, communities,
 * extended communities and numbers (metric, weight, local preference).
 *
 * Set values (text form, JSON string; the empty text is the unset value):
 *   AS path (type code 43)     "100 200 65536"      AS numbers 1-4294967295, at most 10
 *   community (46)             "65000:10 no-export" AA:NN (each 0-65535) or internet,
 *                                                   no-export, no-advertise, local-AS; at most 64
 *   extended community (48)    "rt 65000:1 soo 10.0.0.1:7"  rt or soo, then the value in the
 *                                                   route-target form; at most 64
 *
 * Match values (codes 44, 45, 47, 49) begin with a 32-bit match type (0 while
 * unset). A regular expression is kept after the type as its bytes in
 * hexadecimal digits; a plain value is kept as its canonical text (the number
 * of a numeric match as a 64-bit integer). Match types:
 *   AS path:                           1 plain (AS numbers), 5 regex
 *   community, extended community,
 *   numeric:                           1 regex, 2 plain
 * Text form: "plain <value>" or "regex <expression>". JSON form: an object
 * {"type": "plain" | "regex", "<key>": text}, the key being "as-path",
 * "community", "extcommunity" or "value" (a JSON number for a plain numeric
 * match); an AS-path match without "type" is a regular expression, as files
 * upgraded from older formats write it. The unset value is written as null.
 *
 * The parse functions refuse anything else and leave the value unchanged.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_BGP_H
#define ZEX_PLATFORM_ZEXCONFIG_BGP_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"
#include "zexconfig_values.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

struct cJSON;

#define ZEXCONFIG_BGP_AS_PATH_MAX 10
#define ZEXCONFIG_BGP_COMMUNITY_MAX 64
#define ZEXCONFIG_BGP_EXTCOMMUNITY_MAX 64

enum {
    ZEXconfig_match_bgp_as_path_plain = 1,
    ZEXconfig_match_bgp_as_path_regex = 5,
    ZEXconfig_match_regex = 1, /* community, extended community, numeric */
    ZEXconfig_match_plain = 2,
};
enum { ZEXconfig_bgp_extcommunity_rt = 1, ZEXconfig_bgp_extcommunity_soo = 2 };

/* Well-known communities. */
#define ZEXCONFIG_BGP_COMMUNITY_INTERNET 0u
#define ZEXCONFIG_BGP_COMMUNITY_NO_EXPORT 0xFFFFFF01u
#define ZEXCONFIG_BGP_COMMUNITY_NO_ADVERTISE 0xFFFFFF02u
#define ZEXCONFIG_BGP_COMMUNITY_LOCAL_AS 0xFFFFFF03u

typedef struct ZEX_PACKED ZEXconfig_bgp_as_path {
    uint32_t count; /* 0: unset */
    uint32_t as[ZEXCONFIG_BGP_AS_PATH_MAX];
} ZEXconfig_bgp_as_path_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bgp_as_path_t) == 44, "AS path is 44 bytes");

typedef struct ZEX_PACKED ZEXconfig_match_bgp_as_path {
    uint32_t type;
    char data[512];
} ZEXconfig_match_bgp_as_path_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_bgp_as_path_t) == 516, "AS-path match is 516 bytes");

typedef struct ZEX_PACKED ZEXconfig_match_int {
    uint32_t type;
    union {
        int64_t value; /* plain */
        char data[512]; /* regex */
    } u;
} ZEXconfig_match_int_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_int_t) == 516, "numeric match is 516 bytes");

typedef struct ZEX_PACKED ZEXconfig_bgp_community {
    uint8_t count; /* 0: unset */
    uint32_t value[ZEXCONFIG_BGP_COMMUNITY_MAX];
} ZEXconfig_bgp_community_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bgp_community_t) == 257, "community is 257 bytes");

typedef struct ZEX_PACKED ZEXconfig_match_bgp_community {
    uint32_t type;
    char data[512];
} ZEXconfig_match_bgp_community_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_bgp_community_t) == 516, "community match is 516 bytes");

typedef struct ZEX_PACKED ZEXconfig_bgp_extcommunity_entry {
    uint16_t kind; /* rt or soo */
    ZEXconfig_route_distinguisher_t value;
} ZEXconfig_bgp_extcommunity_entry_t;
typedef struct ZEX_PACKED ZEXconfig_bgp_extcommunity {
    uint8_t count; /* 0: unset */
    ZEXconfig_bgp_extcommunity_entry_t entry[ZEXCONFIG_BGP_EXTCOMMUNITY_MAX];
} ZEXconfig_bgp_extcommunity_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bgp_extcommunity_t) == 897, "extended community is 897 bytes");

typedef struct ZEX_PACKED ZEXconfig_match_bgp_extcommunity {
    uint32_t type;
    char data[900];
} ZEXconfig_match_bgp_extcommunity_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_bgp_extcommunity_t) == 904, "extended-community match is 904 bytes");

/* Every function takes the value by an untyped pointer, as records hold it at
 * any offset. Init stores the unset value. Parse answers 0, or -1 with the
 * value untouched. Stringize writes the text form (the empty text for an unset
 * value) and answers 0, or -1 when it does not fit or the value is damaged
 * (the buffer then holds ""). Serialize adds the JSON form under key to obj;
 * deserialize reads it (null: unset); both 0 or -1. */
void ZEXconfig_init_bgp_as_path(void *v);
int ZEXconfig_bgp_as_path_parse(const char *text, void *v);
int ZEXconfig_bgp_as_path_stringize(const void *v, char *buffer, size_t size);

void ZEXconfig_init_bgp_community(void *v);
int ZEXconfig_bgp_community_parse(const char *text, void *v);
int ZEXconfig_bgp_community_stringize(const void *v, char *buffer, size_t size);

void ZEXconfig_init_bgp_extcommunity(void *v);
int ZEXconfig_bgp_extcommunity_parse(const char *text, void *v);
int ZEXconfig_bgp_extcommunity_stringize(const void *v, char *buffer, size_t size);

/* The match values. is_valid: 1 when the value holds a known match type with
 * its data, 0 otherwise (the unset value included). */
void ZEXconfig_init_match_bgp_as_path(void *v);
int ZEXconfig_match_bgp_as_path_is_valid(const void *v);
int ZEXconfig_match_bgp_as_path_parse(const char *text, void *v);
int ZEXconfig_match_bgp_as_path_stringize(const void *v, char *buffer, size_t size);
int ZEXconfig_match_bgp_as_path_serialize(struct cJSON *obj, const char *key, const void *v);
int ZEXconfig_match_bgp_as_path_deserialize(const struct cJSON *item, void *v);

void ZEXconfig_init_match_bgp_community(void *v);
int ZEXconfig_match_bgp_community_is_valid(const void *v);
int ZEXconfig_match_bgp_community_parse(const char *text, void *v);
int ZEXconfig_match_bgp_community_stringize(const void *v, char *buffer, size_t size);
int ZEXconfig_match_bgp_community_serialize(struct cJSON *obj, const char *key, const void *v);
int ZEXconfig_match_bgp_community_deserialize(const struct cJSON *item, void *v);

void ZEXconfig_init_match_bgp_extcommunity(void *v);
int ZEXconfig_match_bgp_extcommunity_is_valid(const void *v);
int ZEXconfig_match_bgp_extcommunity_parse(const char *text, void *v);
int ZEXconfig_match_bgp_extcommunity_stringize(const void *v, char *buffer, size_t size);
int ZEXconfig_match_bgp_extcommunity_serialize(struct cJSON *obj, const char *key, const void *v);
int ZEXconfig_match_bgp_extcommunity_deserialize(const struct cJSON *item, void *v);

void ZEXconfig_init_match_int(void *v);
int ZEXconfig_match_int_is_valid(const void *v);
int ZEXconfig_match_int_parse(const char *text, void *v);
int ZEXconfig_match_int_stringize(const void *v, char *buffer, size_t size);
int ZEXconfig_match_int_serialize(struct cJSON *obj, const char *key, const void *v);
int ZEXconfig_match_int_deserialize(const struct cJSON *item, void *v);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
