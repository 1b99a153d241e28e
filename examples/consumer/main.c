/*
 * A process of the router using the library: it loads a stored configuration
 * into the candidate, validates it, makes it the running configuration and
 * saves that.
 *
 *   consumer <in.json> <out.json> [work-dir]
 *
 * work-dir, when given, takes the library's work files ("/tmp/...",
 * "/mnt/...") instead of the system's own locations.
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "lh.h"                /* lh_path_prefix_set */
#include "zexobject.h"         /* the error record and the NAT error context */
#include "zexconfig/core.h"    /* the block, load, validation, copies, save */

static int apply(ZEXconfigs *cfgs, const char *in, const char *out) {
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    /* 0 loaded, 1 no stored file (the candidate keeps its defaults), -1
     * failed: the candidate may then be partly filled and must not be
     * validated or applied; the reason is in err.text or the log. */
    const int loaded = ZEXconfig_load(cfgs, in, ZEXCONFIG_CANDIDATE, 1, &err);
    if (loaded != 0) {
        fprintf(stderr, "%s not loaded: %s\n", in, loaded == 1 ? "no such file" : err.text);
        return 1;
    }
    /* The NAT area leaves its reasons in its own context, the others in err. */
    ZEXobject_error_ctx *nat_errors = ZEXobject_error_ctx_create();
    if (!nat_errors) return 1;
    int rc = ZEXconfig_check_configs(cfgs, NULL, nat_errors, &err);
    if (rc != 0) {
        fprintf(stderr, "%s refused: %s\n", in, err.text);
        for (uint32_t i = 0; i < ZEXobject_error_ctx_count(nat_errors); ++i)
            fprintf(stderr, "  %s: %s\n", ZEXobject_error_ctx_key(nat_errors, i),
                    ZEXobject_error_ctx_text(nat_errors, i));
    }
    ZEXobject_error_ctx_free(nat_errors);
    if (rc != 0 || ZEXconfig_copy_candidate_to_running(cfgs) != 0) return 1;
    if (ZEXconfig_save(cfgs, out, ZEXCONFIG_RUNNING, NULL, 1, 0) != 0) {
        fprintf(stderr, "%s not saved; the stored file is unchanged\n", out);
        return 1;
    }
    return 0;
}

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        fprintf(stderr, "usage: %s <in.json> <out.json> [work-dir]\n", argv[0]);
        return 2;
    }
    /* The work-file prefix may be set before or after ZEXconfigs_init. */
    if (argc == 4 && lh_path_prefix_set(argv[3]) != 0) return 1;
    ZEXconfigs *cfgs = malloc(sizeof(ZEXconfigs)); /* about 347 MB */
    if (!cfgs) return 1;
    /* First the block, then the framework's registry; ZEXconfigs_fini last. */
    if (ZEXconfigs_init(cfgs) != 0 || ZEXconfig_callbacks_init() != 0) {
        free(cfgs);
        return 1;
    }
    const int rc = apply(cfgs, argv[1], argv[2]);
    if (rc == 0) printf("%s: valid, applied and saved to %s\n", argv[1], argv[2]);
    ZEXconfigs_fini(cfgs);
    free(cfgs);
    return rc;
}
