/*
 * The command-line prompt format: literal text mixed with tokens that the
 * command line replaces with live values.
 *
 * Grammar (the whole prompt is shorter than 256 characters):
 *   literal  any character but '%' and '\'
 *   escape   '\\' or '\%' (one backslash or one percent sign)
 *   token    '%' ['^'] [('<' | '>') width] tag [number ['@' vrf]] '%'
 *     '^'      upper-case the value (the record's flag)
 *     '<' '>'  left / right alignment in a field of width 1-204 characters
 *              (written without leading zeros)
 *     tag      "h" host name, "u" user, "m" command mode, "t" time, "d" date,
 *              "n" unit number; "vg" VRRP group state and "i" VRRP instance
 *              state, which take a number of 1-255 and an optional VRF name
 *              of at most 31 characters (letters, digits, '-', '_', '.')
 *
 * ZEXconfig_prompt_parsing (text, out block) returns one of the codes below
 * and, unless it returns -1, a result block allocated with malloc that the
 * caller releases with free(). The block holds one record per token (literal
 * runs and escapes are tokens of kind 0) and the index of the current
 * record: the last one on success, the one where parsing stopped otherwise.
 * On an alignment error the current record is the width field itself,
 * starting where the number should be.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_PROMPT_H
#define ZEX_PLATFORM_ZEXCONFIG_PROMPT_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_PROMPT_MAX_LEN 256      /* the prompt is shorter than this */
#define ZEXCONFIG_PROMPT_MAX_ALIGN 204
#define ZEXCONFIG_PROMPT_VRF_SIZE 32      /* VRF names have at most 31 characters */

/* Result codes. */
enum {
    ZEXconfig_prompt_ok = 0,
    ZEXconfig_prompt_failed = -1,           /* no text, or no memory */
    ZEXconfig_prompt_too_long = -2,
    ZEXconfig_prompt_no_figure = -3,        /* a tag that needs a number is followed by something else */
    ZEXconfig_prompt_bad_vrrp_number = -4,  /* a VRRP number outside 1-255 */
    ZEXconfig_prompt_bad_tag = -5,
    ZEXconfig_prompt_bad_escape = -6,
    ZEXconfig_prompt_vrf_too_long = -7,
    ZEXconfig_prompt_unterminated = -8,     /* a token not closed by '%' */
    ZEXconfig_prompt_no_align_number = -9,
    ZEXconfig_prompt_align_too_big = -10
};

/* Token kinds; kind 0 (literal text, escapes, unknown tags) has no tag text. */
enum {
    ZEXconfig_prompt_tag_none = 0,
    ZEXconfig_prompt_tag_vrrp_group = 1,
    ZEXconfig_prompt_tag_vrrp_instance = 2,
    ZEXconfig_prompt_tag_hostname = 3,
    ZEXconfig_prompt_tag_user = 4,
    ZEXconfig_prompt_tag_mode = 5,
    ZEXconfig_prompt_tag_time = 6,
    ZEXconfig_prompt_tag_date = 7,
    ZEXconfig_prompt_tag_unit = 8
};

typedef struct ZEXconfig_prompt_token {
    uint32_t kind;
    uint32_t first;                        /* alignment width, 0 when none */
    uint32_t second;                       /* VRRP number, 0 when none */
    uint32_t length;                       /* characters of the token read so far */
    char vrf[ZEXCONFIG_PROMPT_VRF_SIZE];
    uint8_t flag;                          /* 1 with '^' */
    uint32_t start;                        /* offset of the token in the prompt */
} ZEXconfig_prompt_token_t;

typedef struct ZEXconfig_prompt_result {
    uint32_t current;
    uint32_t count;
    ZEXconfig_prompt_token_t token[ZEXCONFIG_PROMPT_MAX_LEN];
} ZEXconfig_prompt_result_t;

int ZEXconfig_prompt_parsing(const char *prompt, ZEXconfig_prompt_result_t **result);
/* The tag text of a kind, or null for kind 0 and unknown kinds. */
const char *ZEXconfig_prompt_tag_stringize(uint32_t kind);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
