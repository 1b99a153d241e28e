/*
 * Path values (attribute type 54, 5,424 bytes): a file on one of the
 * router's storages or a URL of a remote server, as "flash:syslog/messages",
 * "tmpsys:syslog/debug", "usb://backup/config" or
 * "tftp://10.0.0.1/archive/config".
 *
 * Text form: a storage prefix of the path utilities (zex_system.h), then,
 * for the remote kinds, the server, a '/' and the path on the server. A
 * value holds the canonical text, which stringize writes back. parse accepts
 * a path that names a file: not empty, no empty part ("a//b"), no "." or
 * ".." part, no trailing '/', a server for the remote kinds, and a text that
 * fits. The empty value (kind PATH_KIND_NONE) is what init writes; it is not
 * valid, and its text form is the empty text.
 *
 * The words at offsets 3,944 and 4,204 say in which of the router's log
 * directories a flash or tmpsys file lies (the log file listing reads them);
 * a byte-order conversion swaps them with the kind word.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_PATH_H
#define ZEX_PLATFORM_ZEXCONFIG_PATH_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_PATH_SERVER_SIZE 256
#define ZEXCONFIG_PATH_PATH_SIZE 3684
#define ZEXCONFIG_PATH_FILE_SIZE 256
#define ZEXCONFIG_PATH_TEXT_SIZE 1216

/* Directory words (flash_dir, tmpsys_dir); 0 for a path of another kind. */
enum {
    ZEXCONFIG_PATH_DIR_OTHER = 0,      /* tmpsys: not the log directory */
    ZEXCONFIG_PATH_FLASH_DIR_OTHER = 1,
    ZEXCONFIG_PATH_FLASH_DIR_SYSLOG = 2,  /* "flash:syslog/<file>" */
    ZEXCONFIG_PATH_FLASH_DIR_CRITLOG = 3, /* "flash:critlog/<file>" */
    ZEXCONFIG_PATH_TMPSYS_DIR_SYSLOG = 1  /* "tmpsys:syslog/<file>" */
};

#pragma pack(push, 1)
typedef struct ZEXconfig_path {
    uint32_t kind;                            /* enum path_kind of zex_system.h */
    char server[ZEXCONFIG_PATH_SERVER_SIZE];  /* remote kinds; "" otherwise */
    char path[ZEXCONFIG_PATH_PATH_SIZE];      /* within the storage or on the server */
    uint32_t flash_dir;                       /* flash: the directory word above */
    char file[ZEXCONFIG_PATH_FILE_SIZE];      /* the last part of path */
    uint32_t tmpsys_dir;                      /* tmpsys: the directory word above */
    char text[ZEXCONFIG_PATH_TEXT_SIZE];      /* the canonical text form */
} ZEXconfig_path_t;
#pragma pack(pop)
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_path_t) == 5424, "path value is 5,424 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_path_t, flash_dir) == 3944, "flash directory word at 3,944");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_path_t, tmpsys_dir) == 4204, "tmpsys directory word at 4,204");

/* The empty value. */
void ZEXconfig_path_init(void *value);
/* Nonzero when the value holds a path that parse accepted. */
int ZEXconfig_path_is_valid(const void *value);
/* 0 and the value written whole; nonzero for a text that is no path, with
 * the value left empty. Nothing is logged: callers write their own lines. */
int ZEXconfig_path_parse(const char *text, void *value);
/* 0 when the text form (the empty text for the empty value) fits the buffer;
 * -1 otherwise, or for a value that is neither empty nor valid. */
int ZEXconfig_path_stringize(const void *value, char *buffer, size_t size);
/* Nonzero when the value's kind is flash, respectively tmpsys. */
int ZEXconfig_path_protocol_is_flash(const void *value);
int ZEXconfig_path_protocol_is_tmpsys(const void *value);
/* Swaps the three 32-bit words of the value (kind, flash_dir, tmpsys_dir). */
void ZEXconfig_path_bswap(void *value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
