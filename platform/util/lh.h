/*
 * Utility library: fixed-path prefix, whole-file read, atomic file write and
 * copy, network-namespace names, the local unit id, process name and pid,
 * base64 and hex codecs, growing texts and the hexadecimal bit-field texts.
 *
 * Results follow the library's convention: 0 on success, -1 on failure;
 * predicates answer nonzero for true. No function keeps a pointer it is given.
 *
 * Threads: the file, text and codec functions may be called from several
 * threads at once (work-file names are unique per call). The path prefix,
 * the unit id and the process name are process-wide and unguarded: set them
 * before other threads use the library.
 */
#ifndef ZEX_PLATFORM_LH_H
#define ZEX_PLATFORM_LH_H

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#ifdef __cplusplus
#include <string>
#include <string_view>
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- Fixed paths ----------------------------------------------------------
 * Every fixed location of work files that the library opens on its own
 * ("/tmp/...", "/mnt/...", "/media/...") is resolved through one process-wide
 * prefix, empty by default (the real path). Tests and the command-line
 * program point it at a directory of their own. The namespace lookup's
 * "/proc/self/ns/net" and "/var/run/netns/" are not work files: they name the
 * running process's own network namespace and are never prefixed, so the
 * prefix may be set before or after a configuration block is initialised.
 *
 * The rule: the lh_file_* functions (and every other function taking a path)
 * open the path exactly as given. Code that opens one of its own fixed paths
 * wraps it with lh_path() first; a file name a caller passed in is already a
 * real path and is not wrapped. Tests of what a function does with a fixed
 * path compare against the unprefixed text, so keep the fixed text around for
 * messages and prefix tests ("/mnt/data/backup/...") and only open the
 * resolved one. */

/* Sets the prefix (NULL or "" clears it). A prefix of PATH_MAX bytes or more is
 * refused with -1 and the old prefix kept. A trailing '/' is dropped. */
int lh_path_prefix_set(const char *prefix);
/* The current prefix, "" when none. */
const char *lh_path_prefix_get(void);
/* Writes prefix + fixed into buf and returns buf; NULL when an argument is
 * NULL or the result does not fit size bytes with its NUL. */
const char *lh_path(const char *fixed, char *buf, size_t size);

/* ---- Files ---------------------------------------------------------------- */

/* Nonzero when the name exists (links followed). */
int lh_file_is_exist(const char *name);
/* Reads the whole regular file into a new heap text (free() it), NUL-terminated;
 * *size (may be NULL) receives the byte count without the NUL. 0 on success; on
 * failure *text is set to NULL. */
int lh_file_text_alloc(const char *file, char **text, size_t *size);
/* Texts kept for a while: between lh_file_texts_keep(1) and
 * lh_file_texts_keep(0), on the calling thread, lh_file_text_kept reads each
 * file once and answers later reads of the same name from the text it kept,
 * for a caller over which nothing writes those files (a validation that
 * tests one file from many checks). Only a read that succeeded is kept: a
 * file that cannot be read is tried again at every call. Outside a keep it is
 * lh_file_text_alloc. lh_file_texts_keep(0) wipes the kept texts and drops
 * them; a keep may be turned on again after. lh_file_kept_is_exist answers
 * as lh_file_is_exist; while texts are kept it reads the file for the read
 * that follows and looks at the name only where that fails, so that a file
 * tested for its presence and then read is opened once. Keep no secret this
 * way: a kept text stays in memory until the keep ends. */
void lh_file_texts_keep(int on);
int lh_file_text_kept(const char *file, char **text, size_t *size);
int lh_file_kept_is_exist(const char *name);
/* Replaces the file with len bytes of data. The data goes to a new work file
 * in the same directory (created with O_EXCL|O_NOFOLLOW, never through a
 * link), is flushed to disk and renamed over the name, so the name always
 * holds either the old content or the complete new one. An existing file keeps
 * its permission bits; a new one gets 0666 less the umask. A symbolic link at
 * the name is replaced, not followed (see lh_file_resolve_links to write
 * through one). Only a regular file is ever replaced: a name that is a
 * directory, a device, a FIFO or a socket, or a link to one, is left alone
 * and refused with -1 (errno EISDIR for a directory, EEXIST otherwise); a
 * dangling link is replaced. Work files that a stopped process left beside
 * the name are removed; where the file system supports it the new content
 * has no name until it is complete, so that none is left at all. 0 on
 * success. */
int lh_file_write(const char *name, const void *data, size_t len);
/* lh_file_write for data that only its owner may read: the file always gets
 * mode (less the umask), also when it replaces an existing one. */
int lh_file_write_mode(const char *name, const void *data, size_t len, mode_t mode);
/* Makes the directory name (a path already under the prefix) with its missing
 * parents (mode 0755) and the last level with mode (less the umask), or
 * accepts a last level that already is a directory of this user's that
 * others cannot write into. The last level is never a link: a link, another
 * file or a directory of someone else's in its place is refused. 0 or -1. */
int lh_dir_make_private(const char *name, mode_t mode);
/* The name that a replacement of `name` writes so that a symbolic link stays a
 * link and its target gets the new content: the end of the chain of links at
 * the name (relative links taken from their own directory), or the name itself
 * when it is no link. A link that lies in a directory that others can write
 * (group- or world-writable, or sticky like /tmp) is not followed: the chain
 * stops at it, so that the replacement puts a plain file in its place. 0 with
 * the path in buf; -1 for a chain of more than 40 links, an unreadable link or
 * a path that does not fit. */
int lh_file_resolve_links(const char *name, char *buf, size_t size);
/* Copies src over dst with the same guarantees; a new or replaced dst gets mode
 * (less the umask). src is read through links, dst is not. 0 on success. */
int lh_copy_file(const char *src, const char *dst, mode_t mode);

/* ---- File systems ----------------------------------------------------------
 * The type (statfs's f_type magic number) of the file system that holds a
 * path, which a caller has already put under the prefix. 0 with *type
 * written, or -1 with errno set by the call. A process or a test may put
 * another source in the place of statfs(2); NULL restores it. */
int lh_fs_type(const char *path, uint32_t *type);
void lh_fs_type_source_set(int (*source)(const char *path, uint32_t *type));

/* ---- Network namespaces (VRF names) --------------------------------------
 * NULL, "" and "1" all name the default (global) namespace; any other name is
 * compared exactly. */
int lh_netns_is_default(const char *name);
int lh_netns_eq(const char *a, const char *b);

/* ---- Local unit and process ----------------------------------------------- */

/* The local cluster unit id: 1 for a standalone router until set. */
int lh_unit_id_get(void);
void lh_unit_id_set(int unit);
/* Process name for log lines (the program's short name unless set; NULL or ""
 * restores it) and the process id. */
const char *lh_process_name_get(void);
void lh_process_name_set(const char *name);
unsigned long long lh_pid_get(void);

/* ---- Codecs ---------------------------------------------------------------- */

/* Standard base64 with '=' padding. Encode writes the NUL-terminated text; it
 * needs 4 * ((len + 2) / 3) + 1 bytes. Decode accepts only canonical text
 * (length a multiple of 4, padding at the end only, unused bits zero) and
 * writes at most out_size bytes; *out_len receives the byte count. */
int lh_base64_encode(const void *data, size_t len, char *out, size_t out_size);
int lh_base64_decode(const char *text, uint8_t *out, size_t out_size, size_t *out_len);
/* Hex text (two digits per byte, either case on input, lower case on output)
 * to and from a NUL-terminated string, in a new heap text (free() it). Decoding
 * refuses an odd length, a non-hex digit and an encoded NUL byte. */
int lh_hex_to_str(const char *hex, char **out);
int lh_str_to_hex(const char *text, char **out);

/* ---- Texts ------------------------------------------------------------------ */

/* Appends formatted text to *text, which is NULL or a heap text of this
 * function; the text is allocated and enlarged as needed. On failure *text is
 * left as it was (the caller still owns and frees it). 0 on success. */
int lh_str_add(char **text, const char *format, ...) __attribute__((format(printf, 2, 3)));
/* Lower-cases the text in place (ASCII) and returns it. */
char *lh_str_tolower(char *text);
/* Bounded formatting: the length written, or -1 when the text does not fit
 * (the buffer then holds a NUL-terminated cut) or the arguments are bad. */
int lh_snprintf_buf(char *buf, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

/* ---- Bit fields -------------------------------------------------------------
 * A field of `size` bytes; bit n lives in byte n / 8 under the mask
 * 1 << (n % 8). Its text form is two lower-case hex digits per byte, byte 0
 * first, so "02" is bit 1 and "0001" is bit 8. Parsing accepts either case and
 * refuses an odd length. Fields written here are read back by the upgrade
 * steps through the base value library's bit fields, which must keep this same
 * text form. */
typedef struct lh_bf {
    uint8_t *bits;
    uint32_t size; /* bytes */
} lh_bf_t;

int lh_bf_bit_set(lh_bf_t *bf, uint32_t bit);
int lh_bf_bit_clear(lh_bf_t *bf, uint32_t bit);
/* 1 for a set bit, 0 for a clear one, -1 for a bit outside the field. */
int lh_bf_bit_get(const lh_bf_t *bf, uint32_t bit);
void lh_bf_clear_all(lh_bf_t *bf);
/* Size of the text form including its NUL (0 for a bad field). */
size_t lh_bf_hex_str_size_get(const lh_bf_t *bf);
int lh_bf_stringize_hex(const lh_bf_t *bf, char *buf, size_t size);
/* Bytes needed for a text of that length. */
size_t lh_bf_size_for_hex_str_get(size_t length);
/* Fills the whole field from the first length characters of text (bytes past
 * the text are cleared). Refuses a non-hex digit and a text longer than the
 * field; the field is unchanged on failure. */
int lh_bf_hex_str_parse(lh_bf_t *bf, const char *text, size_t length);

#pragma GCC visibility pop
#ifdef __cplusplus
}

namespace lh {
/* C++ form of lh_path: prefix + fixed. */
inline std::string path(std::string_view fixed) {
    std::string out = lh_path_prefix_get();
    out.append(fixed);
    return out;
}
}  // namespace lh
#endif

#endif
