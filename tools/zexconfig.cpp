// zexconfig: checks, applies and converts configuration files with the
// library, for operators and scripts. The help text below is the reference
// for its verbs, options and exit statuses (the README repeats it).
//
// The program never changes the file it reads: a load of an older format
// upgrades the stored file in place, so the load reads a private copy, and
// the library's work files ("/tmp/tmp_conf", "/tmp/updated_configs/...") go
// below a private directory that is removed at the end, or below --prefix.
#include <getopt.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cjson_ext.h"
#include "lh.h"
#include "zex_syslog.h"
#include "zex_system.h"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace {

// Exit statuses.
constexpr int kDone = 0;     // valid, applied, converted (or nothing to convert)
constexpr int kRefused = 1;  // refused, unreadable, not written
constexpr int kUsage = 2;    // bad command line

constexpr const char *kSynopsis =
    "usage: zexconfig [-v] [--prefix DIR] validate FILE\n"
    "       zexconfig [-v] [--prefix DIR] apply IN OUT\n"
    "       zexconfig [-v] downgrade FILE FORMAT\n"
    "       zexconfig --help | --version\n";
constexpr const char *kDetails =
    "\n"
    "  validate   load FILE (an older format is upgraded in memory only) and\n"
    "             validate it; writes nothing\n"
    "  apply      load IN, validate it, make it the running configuration and\n"
    "             save that to OUT; IN is never changed\n"
    "  downgrade  rewrite FILE (of format 13 to 25) in the older FORMAT\n"
    "\n"
    "  -v, --verbose  also print the library's log lines (timing, debug) on stderr\n"
    "  --prefix DIR   put the library's work files (\"/tmp/tmp_conf\",\n"
    "                 \"/tmp/updated_configs/\") below DIR and keep them; without\n"
    "                 it they go to a private directory that is removed\n"
    "  -h, --help     print this help\n"
    "  --version      print the program's and the library's versions\n"
    "\n"
    "Exit status: 0 valid or done, 1 refused or failed (unreadable, invalid,\n"
    "not written), 2 bad command line.\n";

bool g_verbose = false;

// A bad command line: what is wrong (when there is more to say than the
// usage), the usage and where the help is.
int usage_error(const std::string &what = {}) {
    if (!what.empty()) fprintf(stderr, "zexconfig: %s\n", what.c_str());
    fputs(kSynopsis, stderr);
    fputs("Try 'zexconfig --help' for more.\n", stderr);
    return kUsage;
}

// Prints a text of one or more lines, each on its own line.
void print_lines(const std::string &text, const char *indent) {
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) fprintf(stderr, "%s%.*s\n", indent, static_cast<int>(end - at), text.data() + at);
        at = end + 1;
    }
}

// What a file at the name is, for a refusal; null for a regular file.
const char *not_a_file(const struct stat &st) {
    if (S_ISREG(st.st_mode)) return nullptr;
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISCHR(st.st_mode)) return "a character device";
    if (S_ISBLK(st.st_mode)) return "a block device";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

// Reads a whole regular file; on failure says why and answers false.
bool read_input(const char *name, std::string &text) {
    struct stat st;
    if (stat(name, &st) == 0 && not_a_file(st)) {
        fprintf(stderr, "zexconfig: '%s' is %s, not a configuration file\n", name, not_a_file(st));
        return false;
    }
    char *raw = nullptr;
    size_t size = 0;
    if (lh_file_text_alloc(name, &raw, &size) != 0) {
        fprintf(stderr, "zexconfig: cannot read '%s': %s\n", name, strerror(errno));
        return false;
    }
    text.assign(raw, size);
    free(raw);
    return true;
}

// A private directory below $TMPDIR (or /tmp) for the copy of the input and,
// without --prefix, the library's work files; removed with all it holds.
class WorkDir {
public:
    bool make() {
        const char *base = getenv("TMPDIR");
        std::string name = base && *base ? base : "/tmp";
        name += "/zexconfig.XXXXXX";
        if (!mkdtemp(name.data())) return false;
        path_ = name;
        return mkdir((path_ + "/tmp").c_str(), 0700) == 0;
    }
    const std::string &path() const { return path_; }
    ~WorkDir() {
        if (path_.empty()) return;
        nftw(path_.c_str(), [](const char *p, const struct stat *, int, struct FTW *) { return remove(p); }, 16,
             FTW_DEPTH | FTW_PHYS);
    }

private:
    std::string path_;
};

// One configuration block with the library set up, and the input's private
// copy that the load reads (and, for an older format, rewrites).
class Session {
public:
    ~Session() {
        if (ready_) ZEXconfigs_fini(cfgs_);
        free(cfgs_);
    }

    bool start(const char *prefix) {
        if (!work_.make()) return fail("cannot create a private work directory", strerror(errno));
        cfgs_ = static_cast<ZEXconfigs *>(calloc(1, sizeof(ZEXconfigs)));
        if (!cfgs_) return fail("cannot allocate the configuration block", nullptr);
        if (ZEXconfigs_init(cfgs_) != 0) return fail("block initialisation failed", nullptr);
        ready_ = true;
        if (ZEXconfig_callbacks_init() != 0) return fail("registration failed", nullptr);
        // The prefix is set after the block's init, which reads the process's
        // own namespace under /proc.
        const std::string where = prefix ? prefix : work_.path();
        if (lh_path_prefix_set(where.c_str()) != 0) return fail("the prefix is too long", where.c_str());
        return true;
    }

    ZEXconfigs *cfgs() const { return cfgs_; }

    // Loads the input into the candidate. True when loaded; `upgraded` tells
    // whether it was of an older format.
    bool load(const char *in, bool &upgraded) {
        input_ = in;
        std::string text;
        if (!read_input(in, text)) return false;
        copy_ = work_.path() + "/input.json";
        if (lh_file_write_mode(copy_.c_str(), text.data(), text.size(), 0600) != 0)
            return fail("cannot copy the input to the work directory", strerror(errno));
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        if (ZEXconfig_load(cfgs_, copy_.c_str(), ZEXCONFIG_CANDIDATE, 1, &err) != 0) {
            fprintf(stderr, "zexconfig: '%s' was not loaded\n", in);
            print_lines(named(err.text), "  ");
            print_errors(err.text);
            return false;
        }
        std::string now;
        upgraded = !read_input(copy_.c_str(), now) || now != text;
        return true;
    }

    // Validates the candidate; on a refusal prints the reasons.
    bool validate() {
        std::unique_ptr<ZEXobject_error_ctx, void (*)(ZEXobject_error_ctx *)> nat(ZEXobject_error_ctx_create(),
                                                                                ZEXobject_error_ctx_free);
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        if (ZEXconfig_check_configs(cfgs_, nullptr, nat.get(), &err) == 0) return true;
        fprintf(stderr, "zexconfig: '%s' is refused\n", input_.c_str());
        print_lines(named(err.text), "  ");
        for (uint32_t i = 0; nat && i < ZEXobject_error_ctx_count(nat.get()); ++i)
            fprintf(stderr, "  %s: %s\n", ZEXobject_error_ctx_key(nat.get(), i), ZEXobject_error_ctx_text(nat.get(), i));
        print_errors(err.text);
        return false;
    }

    // The library's error and warning lines of this run: the reason of a
    // failure that its error record does not hold (a file that cannot be
    // written). A line whose text the record printed already (after its
    // "%TAG-S-WORD: " tag) is not printed again. Timing and debug lines are
    // left to -v.
    void print_errors(const char *record = "") const {
        if (g_verbose) return;  // all of the log follows
        const std::string held = std::string("\n") + record;
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i) {
            if (ZEXlog_capture_priority(i) > LOG_WARNING) continue;
            const char *line = ZEXlog_capture_line(i);
            const char *tag_end = line[0] == '%' ? strstr(line, ": ") : nullptr;
            if (tag_end && held.find("\n" + std::string(tag_end + 2) + "\n") != std::string::npos) continue;
            print_lines(named(line), "  ");
        }
    }

private:
    bool fail(const char *what, const char *why) {
        fprintf(stderr, "zexconfig: %s%s%s\n", what, why ? ": " : "", why ? why : "");
        return false;
    }

    // A library text with the private copy named as the user's input.
    std::string named(const char *text) const {
        std::string s = text;
        if (copy_.empty()) return s;
        for (size_t at = 0; (at = s.find(copy_, at)) != std::string::npos; at += input_.size())
            s.replace(at, copy_.size(), input_);
        return s;
    }

    WorkDir work_;
    ZEXconfigs *cfgs_ = nullptr;
    bool ready_ = false;
    std::string input_, copy_;
};

// With -v, every log line of the run; the block's shutdown comes after.
int finish(int rc) {
    if (g_verbose)
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i) fprintf(stderr, "  log: %s\n", ZEXlog_capture_line(i));
    return rc;
}

int validate(const char *file, const char *prefix) {
    Session s;
    bool upgraded = false;
    if (!s.start(prefix) || !s.load(file, upgraded) || !s.validate()) return finish(kRefused);
    if (upgraded)
        printf("'%s' is valid (upgraded in memory to format %d; the file is unchanged)\n", file,
               ZEXCONFIG_FORMAT_CURRENT);
    else
        printf("'%s' is valid\n", file);
    return finish(kDone);
}

// The output is refused before any work when something other than a regular
// file holds its name (the library's save refuses it too).
bool writable_output(const char *out) {
    struct stat st;
    if (stat(out, &st) != 0 || !not_a_file(st)) return true;
    fprintf(stderr, "zexconfig: '%s' is %s: not replaced\n", out, not_a_file(st));
    return false;
}

int apply(const char *in, const char *out, const char *prefix) {
    if (!writable_output(out)) return kRefused;
    Session s;
    bool upgraded = false;
    if (!s.start(prefix) || !s.load(in, upgraded)) return finish(kRefused);
    printf("loaded '%s' into the candidate configuration%s\n", in,
           upgraded ? " (upgraded in memory; the file is unchanged)" : "");
    if (!s.validate()) return finish(kRefused);
    printf("the candidate configuration is valid\n");

    if (ZEXconfig_copy_candidate_to_running(s.cfgs()) != 0) {
        fprintf(stderr, "zexconfig: copy to the running configuration failed\n");
        s.print_errors();
        return finish(kRefused);
    }
    int need = -1;
    ZEXconfig_need_to_apply(s.cfgs(), &need);
    printf("applied: the running configuration equals the candidate (need to apply: %d)\n", need);

    if (ZEXconfig_save(s.cfgs(), out, ZEXCONFIG_RUNNING, nullptr, 1, 0) != 0) {
        fprintf(stderr, "zexconfig: '%s' could not be written\n", out);
        s.print_errors();
        return finish(kRefused);
    }
    printf("saved the running configuration to '%s'\n", out);
    return finish(kDone);
}

// Why the library's downgrade of the file failed (it gives no reason of its
// own). The rules restated here are the downgrade's: files of formats 13 to
// 25 convert, one format at a time, down to format 12 at the lowest.
void explain_downgrade(const char *file, long format) {
    std::string text;
    if (!read_input(file, text)) return;
    if (text.empty()) return (void)fprintf(stderr, "zexconfig: '%s' is empty\n", file);
    char why[256];
    std::unique_ptr<cJSON, void (*)(cJSON *)> root(cJSON_ParseWhole(text.c_str(), text.size(), why, sizeof why),
                                                   cJSON_Delete);
    size_t byte = 0, line = 0;
    if (!root && why[0]) return (void)fprintf(stderr, "zexconfig: '%s' is not a configuration: %s\n", file, why);
    if (!root && cJSON_ErrorPlace(text.c_str(), text.size(), &byte, &line) == 0)
        return (void)fprintf(stderr, "zexconfig: '%s' is not JSON: syntax error at byte %zu (line %zu)\n", file, byte,
                             line);
    if (!root) return (void)fprintf(stderr, "zexconfig: '%s' is not JSON\n", file);
    const cJSON *version = cJSON_GetObjectItemCaseSensitive(root.get(), "version");
    const cJSON *stored = cJSON_GetObjectItemCaseSensitive(version, "version_format");
    if (!cJSON_IsNumber(stored))
        return (void)fprintf(stderr, "zexconfig: '%s' has no \"version\": {\"version_format\": N}\n", file);
    const int from = stored->valueint;
    if (from < 13 || from > 25)
        return (void)fprintf(stderr,
                             "zexconfig: '%s' has format %d; only files of formats 13 to 25 can be converted down\n",
                             file, from);
    if (format < 12)
        return (void)fprintf(stderr, "zexconfig: format %ld cannot be reached: the oldest format is 12\n", format);
    fprintf(stderr, "zexconfig: '%s' could not be converted from format %d to %ld, or not written\n", file, from,
            format);
}

int downgrade(const char *file, const char *format_text) {
    char *end = nullptr;
    errno = 0;
    const long format = strtol(format_text, &end, 10);
    if (!*format_text || *end || errno || format < INT32_MIN || format > INT32_MAX)
        return usage_error("bad format '" + std::string(format_text) + "': a format is a whole number");
    struct stat st;
    if (stat(file, &st) == 0 && not_a_file(st)) {
        fprintf(stderr, "zexconfig: '%s' is %s, not a configuration file\n", file, not_a_file(st));
        return finish(kRefused);
    }
    switch (ZEXconfig_downgrade_config_file(file, static_cast<int>(format))) {
    case 0:
        printf("'%s' now has format %ld\n", file, format);
        return finish(kDone);
    case 1:
        printf("'%s' already has format %ld\n", file, format);
        return finish(kDone);
    case 3:
        fprintf(stderr, "zexconfig: '%s' is older than format %ld: not converted\n", file, format);
        return finish(kRefused);
    default:
        explain_downgrade(file, format);
        return finish(kRefused);
    }
}

int print_version() {
    version_t v{};
    char date[32] = "", time[32] = "";
    printf("zexconfig %s\n", ZEX_PROGRAM_VERSION);
    if (version_get(&v) != 0) return kRefused;
    if (v.patch_is_text)
        printf("library: software %d.%d.%s", int{v.major}, int{v.minor}, v.patch_text);
    else
        printf("library: software %d.%d.%u", int{v.major}, int{v.minor}, unsigned{v.patch});
    if (version_get_date(date, sizeof date) == 0 && version_get_time(time, sizeof time) == 0)
        printf(", built %s %s", date, time);
    printf(", configuration format %d\n", ZEXCONFIG_FORMAT_CURRENT);
    return kDone;
}

}  // namespace

int main(int argc, char **argv) {
    ZEXlog_syslog_output(0);
    enum { kPrefix = 256, kVersion };
    static const option longs[] = {{"help", no_argument, nullptr, 'h'},
                                   {"verbose", no_argument, nullptr, 'v'},
                                   {"prefix", required_argument, nullptr, kPrefix},
                                   {"version", no_argument, nullptr, kVersion},
                                   {nullptr, 0, nullptr, 0}};
    const char *prefix = nullptr;
    // Options may stand anywhere, as with other tools; "--" ends them.
    // getopt's own complaints name the program as its other messages do.
    argv[0] = const_cast<char *>("zexconfig");
    for (int c; (c = getopt_long(argc, argv, "hv", longs, nullptr)) != -1;) {
        switch (c) {
        case 'h':
            fputs(kSynopsis, stdout);
            fputs(kDetails, stdout);
            return kDone;
        case kVersion:
            return print_version();
        case 'v':
            g_verbose = true;
            break;
        case kPrefix:
            prefix = optarg;
            break;
        default:  // getopt has said what is wrong
            return usage_error();
        }
    }
    const int left = argc - optind;
    const char *verb = left > 0 ? argv[optind] : nullptr;
    char **args = argv + optind + 1;
    if (!verb) return usage_error();
    if (!strcmp(verb, "validate") && left == 2) return validate(args[0], prefix);
    if (!strcmp(verb, "apply") && left == 3) return apply(args[0], args[1], prefix);
    if (!strcmp(verb, "downgrade") && left == 3) return downgrade(args[0], args[1]);
    if (strcmp(verb, "validate") && strcmp(verb, "apply") && strcmp(verb, "downgrade"))
        return usage_error("unknown verb '" + std::string(verb) + "'");
    return usage_error("wrong number of arguments for '" + std::string(verb) + "'");
}
