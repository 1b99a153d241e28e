// zexconfig: runs the library's main road on configuration files.
//
//   zexconfig [--prefix DIR] apply <in.json> <out.json>
//       initialises a configuration block, loads <in.json> into the candidate
//       (upgrading it when it is older), validates it, makes it the running
//       configuration and saves that to <out.json>.
//   zexconfig downgrade <file> <format>
//       rewrites a stored file in an older configuration format.
//
// --prefix puts the library's work files ("/tmp/tmp_conf",
// "/tmp/updated_configs/...") under DIR instead of the system's locations.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "lh.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace {

// Log lines written before the block was shut down: a failure report shows
// what the road logged, not the shutdown's own lines.
size_t g_run_log_lines = SIZE_MAX;

// The library's log lines of this run, for a failure report.
void print_log() {
    const size_t n = std::min(ZEXlog_capture_count(), g_run_log_lines);
    for (size_t i = 0; i < n; ++i) fprintf(stderr, "  log: %s\n", ZEXlog_capture_line(i));
}

int usage() {
    fprintf(stderr,
            "usage: zexconfig [--prefix DIR] apply <in.json> <out.json>\n"
            "       zexconfig downgrade <file> <format>\n");
    return 64;
}

struct Block {
    ZEXconfigs *cfgs = static_cast<ZEXconfigs *>(calloc(1, sizeof(ZEXconfigs)));
    bool ready = false;
    ~Block() {
        g_run_log_lines = ZEXlog_capture_count();
        if (ready) ZEXconfigs_fini(cfgs);
        free(cfgs);
    }
};

void print_nat_reasons(const ZEXobject_error_ctx *ctx) {
    for (uint32_t i = 0; i < ZEXobject_error_ctx_count(ctx); ++i)
        fprintf(stderr, "  %s: %s\n", ZEXobject_error_ctx_key(ctx, i), ZEXobject_error_ctx_text(ctx, i));
}

int apply(const char *in, const char *out, const char *prefix) {
    Block b;
    if (!b.cfgs) return fprintf(stderr, "zexconfig: cannot allocate the configuration block\n"), 1;
    if (ZEXconfigs_init(b.cfgs) != 0) return fprintf(stderr, "zexconfig: block initialisation failed\n"), 1;
    b.ready = true;
    if (ZEXconfig_callbacks_init() != 0) return fprintf(stderr, "zexconfig: registration failed\n"), 1;
    if (prefix && lh_path_prefix_set(prefix) != 0)
        return fprintf(stderr, "zexconfig: bad prefix '%s'\n", prefix), 64;

    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    const int loaded = ZEXconfig_load(b.cfgs, in, ZEXCONFIG_CANDIDATE, 1, &err);
    if (loaded == 1) return fprintf(stderr, "zexconfig: '%s' does not exist\n", in), 1;
    if (loaded != 0) {
        fprintf(stderr, "zexconfig: '%s' was not loaded%s%s\n", in, err.text[0] ? ": " : "", err.text);
        return 1;
    }
    printf("loaded '%s' into the candidate configuration\n", in);

    std::unique_ptr<ZEXobject_error_ctx, void (*)(ZEXobject_error_ctx *)> nat(ZEXobject_error_ctx_create(),
                                                                            ZEXobject_error_ctx_free);
    ZEXobject_error_description_clear(&err);
    if (ZEXconfig_check_configs(b.cfgs, nullptr, nat.get(), &err) != 0) {
        fprintf(stderr, "zexconfig: the configuration is refused: %s\n", err.text);
        if (nat) print_nat_reasons(nat.get());
        return 2;
    }
    printf("the candidate configuration is valid\n");

    if (ZEXconfig_copy_candidate_to_running(b.cfgs) != 0)
        return fprintf(stderr, "zexconfig: copy to the running configuration failed\n"), 1;
    int need = -1;
    ZEXconfig_need_to_apply(b.cfgs, &need);
    printf("applied: the running configuration equals the candidate (need to apply: %d)\n", need);

    if (ZEXconfig_save(b.cfgs, out, ZEXCONFIG_RUNNING, nullptr, 1, 0) != 0)
        return fprintf(stderr, "zexconfig: '%s' could not be written\n", out), 1;
    printf("saved the running configuration to '%s'\n", out);
    return 0;
}

int downgrade(const char *file, const char *format_text) {
    char *end = nullptr;
    const long format = strtol(format_text, &end, 10);
    if (!*format_text || *end) return fprintf(stderr, "zexconfig: bad format '%s'\n", format_text), 64;
    const int rc = ZEXconfig_downgrade_config_file(file, static_cast<int>(format));
    switch (rc) {
    case 0:
        printf("'%s' now has format %ld\n", file, format);
        return 0;
    case 1:
        printf("'%s' already has format %ld\n", file, format);
        return 0;
    case 3:
        fprintf(stderr, "zexconfig: '%s' is older than format %ld\n", file, format);
        return 1;
    default:
        fprintf(stderr, "zexconfig: '%s' could not be converted to format %ld\n", file, format);
        return 1;
    }
}

}  // namespace

int main(int argc, char **argv) {
    ZEXlog_syslog_output(0);
    const char *prefix = nullptr;
    int i = 1;
    if (i + 1 < argc && !strcmp(argv[i], "--prefix")) {
        prefix = argv[i + 1];
        i += 2;
    }
    int rc = 64;
    if (argc - i == 3 && !strcmp(argv[i], "apply"))
        rc = apply(argv[i + 1], argv[i + 2], prefix);
    else if (argc - i == 3 && !strcmp(argv[i], "downgrade") && !prefix)
        rc = downgrade(argv[i + 1], argv[i + 2]);
    else
        return usage();
    if (rc != 0) print_log();
    return rc;
}
