/*
 * The configuration core: the configuration block with its four root
 * configurations, its lifecycle, loading, saving and validation of the
 * candidate, need-to-apply and the copies between the roots, units sets,
 * the watchdog hook and the small text utilities.
 *
 * Threads: the library starts no threads and takes no locks, and keeps
 * process-wide state that every call may touch: descriptors built on first
 * use, the framework's look-up cache and local unit, the log capture, the
 * watchdog hook, the list filter states and static text buffers. Call the
 * library from one thread at a time, even for different blocks. The indexes
 * that a load or a validation keeps are per thread.
 */
#ifndef ZEXCONFIG_CORE_H
#define ZEXCONFIG_CORE_H

#include <stdint.h>

#include "zexconfig/format.h"
#include "zexconfig/root.h"
#include "zexconfig_iface.h"
#include "zexconfig_values.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Configuration types of load, parse and save. */
enum {
    ZEXCONFIG_RUNNING = 1,
    ZEXCONFIG_CANDIDATE = 2,
    ZEXCONFIG_VERSION_ONLY = 3,
    ZEXCONFIG_TEMPORARY = 4
};

/* The current configuration format, ZEXCONFIG_FORMAT_CURRENT: zexconfig/format.h. */

/* One entry of the internal-usage VLAN table. */
typedef struct ZEX_PACKED ZEXconfig_iuv {
    ZEXobject_header_t hdr;   /* only the flags byte is written */
    uint32_t vlan;            /* 4095 after initialisation */
    uint32_t word_13;
    uint32_t word_17;
    ZEXconfig_iface_desc_t iface; /* "no interface" after initialisation */
} ZEXconfig_iuv_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_iuv_t) == 30, "IUV entry is 30 bytes");

#define ZEXCONFIG_IUVS_CNT 4094
typedef struct ZEX_PACKED ZEXconfig_iuvs {
    ZEXobject_header_t hdr;
    ZEXconfig_iuv_t iuvs[ZEXCONFIG_IUVS_CNT];
} ZEXconfig_iuvs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_iuvs_t) == 122829, "IUV table is 122,829 bytes");

#define ZEXCONFIG_NETNS_NAME_SIZE 32

/* The configuration block, allocated by the caller (347,259,851 bytes). */
struct ZEX_PACKED ZEXconfigs {
    ZEXconfig_root_t default_root; /* initial values, never loaded or edited */
    ZEXconfig_root_t candidate;    /* edited, loaded and validated */
    ZEXconfig_root_t running;      /* in effect */
    ZEXconfig_root_t temporary;    /* scratch for loads and copies */
    uint8_t reserved_347134728[46];
    uint8_t need_to_apply;         /* 1: the next question compares everything */
    uint8_t reserved_347134775[27];
    ZEXconfig_iuvs_t iuvs;
    uint8_t security_zones_ctx[ZEXCONFIG_SECURITY_ZONES_CTX_SIZE];
    char netns[ZEXCONFIG_NETNS_NAME_SIZE];
    int32_t words[3];              /* set to -1, not read by the library */
};
ZEX_STATIC_ASSERT(sizeof(ZEXconfigs) == 347259851u, "configuration block is 347,259,851 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, candidate) == 86783682u, "candidate at 86,783,682");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, running) == 173567364u, "running at 173,567,364");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, temporary) == 260351046u, "temporary at 260,351,046");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, need_to_apply) == 347134774u, "flag at 347,134,774");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, iuvs) == 347134802u, "IUV table at 347,134,802");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, security_zones_ctx) == 347257631u, "zones at 347,257,631");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, netns) == 347259807u, "netns at 347,259,807");
ZEX_STATIC_ASSERT(offsetof(ZEXconfigs, words) == 347259839u, "words at 347,259,839");
typedef ZEXconfigs ZEXconfigs_t;

/* ---- Registry and registration */
/* Hands the type registry and the object callbacks to the framework. */
int ZEXconfig_callbacks_init(void);
/* The type-name constant of a node's type, "invalid" when there is none. */
const char *ZEXconfig_type_name_get(const void *node);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The registry record of a type id, or null outside the table. */
const ZEXobject_type_record_t *ZEXconfig_type_record_get(uint32_t type_id);
#pragma GCC visibility pop

/* ---- Lifecycle
 * Call order of a process: ZEXconfigs_init (or ZEXconfig_init), then
 * ZEXconfig_callbacks_init, the work, then ZEXconfigs_fini. The platform's
 * work-file prefix (lh_path_prefix_set) may be set before or after: it moves
 * no path that initialisation reads (the namespace name comes from the
 * process's own "/proc/self/ns/net" and "/var/run/netns/"). */

/* Initialises the whole block: the four roots with their initial values, the
 * internal-usage VLAN table, the security-zone context and the name of the
 * process's network namespace.
 * Returns 0, or -1 for a null block (a PTR_IS_NULL line) or when
 * ZEXconfig_init failed; the block is then partly initialised and must be
 * initialised again before use. */
int ZEXconfigs_init(ZEXconfigs *cfgs);
/* Does the work of ZEXconfigs_init.
 * Returns 0 when the process runs in a named network namespace (its name is
 * in the block), 1 when it runs in none (the name is then "1"), -1 for a
 * null block (nothing written), when the security-zone context cannot be
 * made (the roots are initialised, the rest of the block may not be) or when
 * the process's own namespace cannot be read (the block is initialised but
 * its namespace name is not). */
int ZEXconfig_init(ZEXconfigs *cfgs);
/* Sets every entry of the internal-usage VLAN table to its initial values (in
 * use, VLAN 4095, no interface). 0, or -1 for a null table. */
int ZEXconfig_iuvs_init(ZEXconfig_iuvs_t *out);
/* Writes the name of the entry of "/var/run/netns/" that is this process's
 * network namespace ("/proc/self/ns/net"), cut to 31 characters. 0 when
 * found; 1 when the process runs in no named namespace and -1 for a null
 * buffer or an unreadable own namespace (both with name unchanged). */
int ZEXconfig_current_netns_get(char name[ZEXCONFIG_NETNS_NAME_SIZE]);
/* Releases the four roots (every pointer-list element) of the block. No
 * result; a null block only logs. The block must be initialised again
 * before it is used. */
void ZEXconfig_fini(ZEXconfigs *cfgs);
/* Calls ZEXconfig_fini. */
void ZEXconfigs_fini(ZEXconfigs *cfgs);
/* Empties one root with ZEXobject_clear. */
void ZEXconfig_fini_root(ZEXconfig_root_t *cfg);
/* Makes dst an exact copy of src, reusing dst's own elements where src has
 * one in the same slot. Returns 0, or -1 for a null argument or a failed
 * allocation (dst then left as it was). */
int ZEXconfig_root_copy(ZEXconfig_root_t *dst, ZEXconfig_root_t *src);
/* The library's version numbers. */
int ZEXconfig_get_major(void);
int ZEXconfig_get_minor(void);

/* ---- Files */
/* Start time of a timed operation: the monotonic clock's seconds and microseconds. */
typedef struct ZEXconfig_time {
    int32_t sec;
    int32_t usec;
} ZEXconfig_time_t;
void ZEXconfig_calc_and_log_time(const ZEXconfig_time_t *start, const char *message);

/* Loads a stored configuration file into the candidate (ZEXCONFIG_CANDIDATE)
 * or temporary (ZEXCONFIG_TEMPORARY) root, member by member; members that the
 * file does not name keep the root's values, so load into a reset root.
 * The text must be one JSON object followed by nothing but white space (and
 * the NUL byte that rewritten files end with); text after the root object
 * and a NUL character inside a key or text ("\u0000") are refused. A file of
 * an older format, or of an older patch release, is upgraded first and the
 * stored file is rewritten in the new form (the target of a symbolic link at
 * the name, in its own directory; never a file under "/mnt/data/backup/").
 * The file is then copied to "/tmp/updated_configs/version_404.json"; a copy
 * that cannot be made is logged and does not fail the load.
 * With report set and err given, the reason of every refusal is appended to
 * err at its end pointer, one line each ending with a newline: a refused
 * text and the version check's reasons (which then go to err instead of the
 * log), and, besides their log lines, an unreadable file, a newer format, an
 * upgraded text that cannot be stored and a member that does not load
 * ("<ZEXobject_json_parse> path: reason: value", the text of its log line).
 * Without them every reason is logged.
 * Returns:
 *    0  loaded.
 *    1  no file of that name; nothing was changed.
 *   -1  failed. A failure before the parse (unreadable file, refused text,
 *       failed upgrade, newer format) leaves the root and the stored file
 *       unchanged. A failure in the parse (a member that does not convert,
 *       an unknown key, a type that cannot be loaded) leaves the root PARTLY
 *       FILLED with the members before it, and an upgraded stored file
 *       rewritten: never validate, apply or save that root; reset it. */
int ZEXconfig_load(ZEXconfigs *cfgs, const char *filename, int type, int report,
                   ZEXobject_error_description *err);
/* The parse step of ZEXconfig_load on a text already in memory, with the same
 * refusals of text after the root and of NUL characters. 0, or -1 with the
 * root unchanged when the text is refused and partly filled when a member
 * fails. */
int ZEXconfig_parse(const char *text, ZEXconfigs *cfgs, int type);
/* The last load's warnings: what the last ZEXconfig_load or ZEXconfig_parse
 * took from the file without keeping it as written, in the order met: a
 * value that an upgrade of an older format has no place for ("left out:
 * REASON"), a member that the load passes over ("passed over, not kept"),
 * and a word that a member's enumeration does not know, which the load
 * accepts as a word of another release and stores as the enumeration's
 * stand-in, so that a save writes another word or none ("a word its
 * enumeration does not know, not kept"). A warning does not fail the load.
 * The list is process-wide: emptied when ZEXconfig_load or ZEXconfig_parse
 * begins, filled whatever it answers, kept until the next one begins.
 * ZEXconfig_load_warnings_count returns the number of warnings; the first
 * 1024 are kept. ZEXconfig_load_warning_get returns 0 and points *path (the
 * member's path, "area.list[\"element\"].member"), *value (the file's value:
 * an enumeration's word as written, another value as JSON text; its first
 * 200 bytes, "..." after) and *reason at texts valid until the next load or
 * parse begins (a null pointer is skipped); -1 for an index not kept, with
 * nothing written. */
uint32_t ZEXconfig_load_warnings_count(void);
int ZEXconfig_load_warning_get(uint32_t index, const char **path, const char **value, const char **reason);
/* Saves the candidate or running root (or only the version object, with
 * ZEXCONFIG_VERSION_ONLY) as JSON text. The file is replaced whole through a
 * work file and a rename, so that it holds either its old content or the
 * complete new one; a symbolic link at the name stays a link and its target
 * is replaced in its own directory (a link in a directory that others can
 * write is itself replaced, never followed). A name that is not a regular
 * file (a directory, a device, a FIFO, or a link to one) is refused.
 * Returns 0 when saved; 1 when the text could not be produced and -1 when it
 * could not be written or was refused (both with the file unchanged). */
int ZEXconfig_save(ZEXconfigs *cfgs, const char *filename, int type, void *fill_arg, int version,
                   uint32_t fill_flags);
/* Converts a stored current file down to an older format in place.
 * Returns 0 when the file was rewritten; 1 when it is already in that format
 * and 3 when it is older than it (the file unchanged); -1 when it cannot be
 * read, is empty, the conversion fails or the new text cannot be written
 * (the file unchanged). */
int ZEXconfig_downgrade_config_file(const char *filename, int format);

/* ---- Validation and watchdog */
/* The watchdog hook (process-wide; null: none). ZEXconfig_wd_fn_set sets it;
 * ZEXconfig_wd_fn_call calls it and answers its result (0 without a hook);
 * ZEXconfig_wd_fn_call_vipc calls it and answers 1; ZEXconfig_wd_send_alive
 * counts its calls in wd_count and calls the hook once every period calls (a
 * period of 0 counts as 1), answering the count. */
typedef int (*ZEXconfig_wd_fn_t)(void *a, void *b, void *c, void *d);
extern ZEXconfig_wd_fn_t wd_fn;
extern uint32_t wd_count;
void ZEXconfig_wd_fn_set(ZEXconfig_wd_fn_t fn);
int ZEXconfig_wd_fn_call(void *a, void *b, void *c, void *d);
int ZEXconfig_wd_fn_call_vipc(void *a, void *b, void *c, void *d);
uint32_t ZEXconfig_wd_send_alive(uint32_t period);

/* Validates the candidate root area by area in the fixed order, calling the
 * watchdog hook twice before the first area and once between areas. The NAT
 * area reports into nat_errors (an error context of ZEXobject_error_ctx_create;
 * a null one refuses the NAT area, and err then says so), every other area
 * into err. After the last area, every attribute that names another element
 * and holds a name is checked by its own attribute check (the reference pass),
 * so that a name designating nothing is refused as its command refuses it.
 * Returns 0 when every area and the pass accepted (err is then reset); -1 for
 * a null block or record, or at the first area that refuses: its reason is in
 * err (or in nat_errors for the NAT area, err then holding what the previous
 * reset left) and no later area runs; or -1 at the first refusing attribute
 * check of the pass, its reason alone in err. A check that refuses with only
 * a log line (no text of its own in err, nor in nat_errors for the NAT area)
 * has that line's message written into err, so that a refusal always comes
 * with a reason. The configuration is never changed. */
int ZEXconfig_check_configs(ZEXconfigs *cfgs, void *unused, void *nat_errors,
                            ZEXobject_error_description *err);
/* 0 when every existing hardware port has its port record in the candidate
 * and the running root, else -1. Changes nothing. */
int ZEXconfig_check_ports_by_interfaces_map(ZEXconfigs *cfgs);
/* Area check of the validation of the candidate (ports): 0 when no two
 * listening ports of the candidate overlap; -1 otherwise. */
int ZEXconfig_check_ports(ZEXconfigs *cfgs, ZEXobject_error_description *err);

/* ---- Need to apply and copies */
/* Tells whether the candidate differs from the running root: *need_to_apply
 * is set to 0 when they are equal, nonzero otherwise. While the block's flag
 * is 0 only the nodes whose change marks say so are compared; after a copy
 * that set the flag everything is. all_units compares the parts of every
 * cluster unit. When they are equal the block's flag and the candidate's
 * change marks are cleared.
 * Returns 0, or -1 for a null argument (nothing changed). */
int __ZEXconfig_need_to_apply(ZEXconfigs *cfgs, int *need_to_apply, int all_units);
/* __ZEXconfig_need_to_apply without, and with, all units. */
int ZEXconfig_need_to_apply(ZEXconfigs *cfgs, int *need_to_apply);
int ZEXconfig_need_to_apply_check_all_units(ZEXconfigs *cfgs, int *need_to_apply);
/* The copies between the roots of a block, each with ZEXconfig_root_copy.
 * Each returns 0, or -1 for a null block (nothing changed) or a failed copy
 * (the destination then left as it was).
 * Copies into the temporary root leave the block's flag alone. The copies
 * between the candidate and the running root clear the candidate's change
 * marks and the flag when they succeed and set the flag when they fail;
 * the copies of the temporary or the default root into the candidate or the
 * running root set the flag, so that the next need-to-apply compares
 * everything. */
int ZEXconfig_copy_default_to_temp(ZEXconfigs *cfgs);
int ZEXconfig_copy_candidate_to_temp(ZEXconfigs *cfgs);
int ZEXconfig_copy_running_to_temp(ZEXconfigs *cfgs);
int ZEXconfig_copy_temp_to_candidate(ZEXconfigs *cfgs);
int ZEXconfig_copy_running_to_candidate(ZEXconfigs *cfgs);
int ZEXconfig_copy_candidate_to_running(ZEXconfigs *cfgs);
int ZEXconfig_copy_default_to_candidate(ZEXconfigs *cfgs);
int ZEXconfig_copy_default_to_running(ZEXconfigs *cfgs);

/* ---- Text utilities */
int ZEXconfig_buffer_add(char **buff_str, uint32_t *buff_size, uint32_t *buff_curr_size,
                         const char *adding_string);
void ZEXconfig_byte_output(const void *lptr, const void *rptr, size_t size, const char *name_function);

/* ---- Units sets */
ZEXobject_units_set *ZEXconfig_get_active_units_set(const void *root);
ZEXobject_units_set *ZEXconfig_get_active_units_set_by_object(const void *obj);
int ZEXconfig_get_object_units_set(const void *obj, ZEXobject_units_set *units);
ZEXobject_units_set *ZEXconfig_get_object_units_set_static(const void *obj);
/* Prepares a walk over the slots of the unit blocks that the set selects; the
 * ports and E1-links lists, which have no block for the common part, get the
 * framework's flag for that. Answers the iterator. */
struct ZEXobject_units_set_iterator;
struct ZEXobject_units_set_iterator *ZEXconfig_units_set_iterator_create(
    struct ZEXobject_units_set_iterator *it, const ZEXobject_units_set *units, uint32_t type_id,
    uint32_t capacity, uint32_t per_unit, uint32_t flags);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
