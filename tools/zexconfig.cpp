// zexconfig: checks, applies and converts configuration files with the
// library, for operators and scripts. The help text below is the reference
// for its verbs, options and exit statuses (the README repeats it).
//
// The program never changes the file it reads: a load of an older format
// upgrades the stored file in place, so the load reads a private copy, and
// the library's work files ("/tmp/tmp_conf", "/tmp/updated_configs/...") go
// below a private directory that is removed at the end, or below --prefix.
#include <dirent.h>
#include <fcntl.h>
#include <getopt.h>
#include <signal.h>
#include <alloca.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cjson_ext.h"
#include "json_memory.hpp"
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
    "             validate it; writes nothing but the work files below --prefix\n"
    "  apply      load IN, validate it, make it the running configuration and\n"
    "             save that to OUT, which must be another file than IN; IN is\n"
    "             never changed\n"
    "  downgrade  rewrite FILE (of format 13 to 25) in the older FORMAT (12 to 24)\n"
    "\n"
    "  -v, --verbose  also print every log line of the library on stderr\n"
    "                 (warnings, timing, debug)\n"
    "  --prefix DIR   keep the library's work files of the load below DIR:\n"
    "                 DIR/tmp/updated_configs/version_404.json (the text loaded)\n"
    "                 and, for an older format, DIR/tmp/tmp_conf (its upgraded\n"
    "                 text) and DIR/tmp/updated_configs/version_N.json (the text\n"
    "                 before the upgrade step from format N); without it they go\n"
    "                 to a private directory that is removed\n"
    "  -h, --help     print this help\n"
    "  --version      print the program's and the library's versions\n"
    "\n"
    "Exit status: 0 valid or done, 1 refused or failed (unreadable, invalid,\n"
    "not written, out of memory, a file too large), 2 bad command line.\n";

bool g_verbose = false;

// What the run is doing and on which file, for the one line that a failure
// without a reason of its own (out of memory, mostly) ends the run with.
struct Doing {
    const char *file = nullptr;
    const char *undone = nullptr;  // "was not loaded", "could not be written", ...
} g_doing;

void doing(const char *file, const char *undone) { g_doing = {file, undone}; }

// The system's reason for a failed read or write, as the messages say it.
const char *reason(int err) { return err == ENOMEM ? "out of memory" : strerror(err); }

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
        fprintf(stderr, "zexconfig: cannot read '%s': %s\n", name, reason(errno));
        return false;
    }
    text.assign(raw, size);
    free(raw);
    return true;
}

// Whether the file holds exactly `text`, read in pieces beside it (the text
// may be large). False, with errno set, when the file cannot be read.
bool holds_text(const char *name, const std::string &text, bool &same) {
    const int fd = open(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char piece[65536];
    size_t at = 0;
    same = true;
    for (;;) {
        const ssize_t n = read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            close(fd);
            errno = why;
            return false;
        }
        const auto got = static_cast<size_t>(n);
        if (n == 0 || got > text.size() - at || memcmp(piece, text.data() + at, got) != 0) {
            same = n == 0 && at == text.size();
            break;
        }
        at += got;
    }
    close(fd);
    return true;
}

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

const char *json_kind(const cJSON *item) {
    if (cJSON_IsArray(item)) return "an array";
    if (cJSON_IsString(item)) return "a text";
    if (cJSON_IsNumber(item)) return "a number";
    if (cJSON_IsBool(item)) return "a boolean";
    return "null";
}

// What keeps a text from being a configuration, said the same way for every
// verb (the library's own refusal speaks of its functions: "failed to get
// version format", a programming-error line, or nothing for a downgrade):
// empty when its form is sound. `format` receives the stored format when
// there is one. `loading` adds what a load needs beyond the form: a format
// this library knows, and for a current file the release that wrote it.
// Asked only once the library has refused the file, so that it never
// refuses what the library takes. A parse that runs out of memory says so:
// the text may well be sound.
std::string form_fault(const std::string &text, bool loading, long long &format) {
    const char *begin = text.data(), *end = begin + text.size();
    if (text.empty()) return "is empty";
    if (cJSON_IsBlankTail(begin, end)) return "holds only white space, no configuration";
    // The parse stops at a NUL byte; what follows it would be lost.
    const size_t len = strlen(text.c_str());
    if (!cJSON_IsBlankTail(begin + len, end)) return "has text after a NUL byte at byte " + std::to_string(len);
    char why[256] = "";
    const zex::json::MemoryWatch memory;
    const Json root(cJSON_ParseWhole(begin, len, why, sizeof why), cJSON_Delete);
    if (!root && memory.ran_out()) return "could not be checked: out of memory";
    size_t byte = 0, line = 0;
    if (!root && why[0]) return std::string("is not a configuration: ") + why;
    if (!root && cJSON_ErrorPlace(begin, len, &byte, &line) == 0)
        return "is not JSON: syntax error at byte " + std::to_string(byte) + " (line " + std::to_string(line) + ")";
    if (!root) return "is not JSON";
    if (!cJSON_IsObject(root.get()))
        return std::string("holds ") + json_kind(root.get()) + ", not an object: a configuration is one JSON object";
    const cJSON *version = cJSON_GetObjectItemCaseSensitive(root.get(), "version");
    const cJSON *stored = cJSON_IsObject(version) ? cJSON_GetObjectItemCaseSensitive(version, "version_format") : nullptr;
    if (!stored) return "has no \"version\": {\"version_format\": N}";
    const double number = cJSON_IsNumber(stored) ? stored->valuedouble : 0.5;
    if (!(std::fabs(number) < 1e15) || number != std::trunc(number))
        return "has a \"version_format\" that is no whole number";
    format = static_cast<long long>(number);
    if (!loading) return {};
    const std::string has = "has format " + std::to_string(format);
    if (format > ZEXCONFIG_FORMAT_CURRENT)
        return has + ", newer than format " + std::to_string(ZEXCONFIG_FORMAT_CURRENT) +
               " of this library: it was written by a later release and is not loaded";
    // A current file names the release that wrote it, which the load reads.
    if (format != ZEXCONFIG_FORMAT_CURRENT) return {};
    const cJSON *software = cJSON_GetObjectItemCaseSensitive(version, "software");
    if (!software)
        return has + " but no \"software\" in its \"version\" object: the release that wrote it, such as \"1.1.0\"";
    version_t v{};
    if (!cJSON_IsString(software) || version_get_branch(software->valuestring, &v) != 0)
        return has + " but its \"software\" is no release such as \"1.1.0\" (major.minor.patch)";
    return {};
}

// The signals that end the program and after which the private directory is
// removed all the same: a kill, the terminal's interrupt, a hang-up. One that
// the program was started with ignored (nohup) stays ignored.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The private directory of the run, for the signal handler: written only
// while those signals are blocked, so that the handler sees it whole.
char g_work_dir[PATH_MAX];

// Removes the directory `dir` (below the open directory `at`) with all it
// holds, through system calls only, so that a signal handler may call it.
// The private directory is three levels deep (tmp/updated_configs); what lies
// deeper than eight levels is left. A directory is read again while names
// turn up in it that were not there at the first reading (a file the
// interrupted write was making), three times at most.
void remove_tree_at(int at, const char *dir, int depth) {
    for (int pass = 0; pass < 3; ++pass) {
        const int fd = openat(at, dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return;
        alignas(8) char buf[2048];
        for (long n; (n = syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0;) {
            for (long off = 0; off < n;) {
                const auto *e = reinterpret_cast<const struct dirent64 *>(buf + off);
                off += e->d_reclen;
                const char *name = e->d_name;
                if (name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2]))) continue;
                if (unlinkat(fd, name, 0) != 0 && errno == EISDIR && depth < 8) remove_tree_at(fd, name, depth + 1);
            }
        }
        close(fd);
        if (unlinkat(at, dir, AT_REMOVEDIR) == 0 || errno != ENOTEMPTY) return;
    }
}

// Removes the private directory, then ends the program by the signal's own
// default action, so that the exit status tells the signal.
extern "C" void end_by_signal(int sig) {
    const int saved = errno;
    if (g_work_dir[0]) remove_tree_at(AT_FDCWD, g_work_dir, 0);
    g_work_dir[0] = 0;
    signal(sig, SIG_DFL);
    errno = saved;
    raise(sig);  // delivered once the handler returns
}

// Blocks the ending signals while the directory's name changes, and takes
// them in again after.
class EndingSignalsBlocked {
public:
    EndingSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : kEndingSignals) sigaddset(&set, sig);
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

void catch_ending_signals() {
    for (int sig : kEndingSignals) {
        struct sigaction now {}, before {};
        if (sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        now.sa_handler = end_by_signal;
        sigemptyset(&now.sa_mask);
        for (int other : kEndingSignals) sigaddset(&now.sa_mask, other);
        sigaction(sig, &now, nullptr);
    }
}

// Writes the texts to stderr with system calls only, for a signal handler.
void say_raw(std::initializer_list<const char *> texts) {
    for (const char *t : texts)
        for (size_t left = strlen(t); left > 0;) {
            const ssize_t n = write(STDERR_FILENO, t, left);
            if (n <= 0 && errno != EINTR) return;
            if (n > 0) t += n, left -= static_cast<size_t>(n);
        }
}

// SIGSEGV. The library takes it on itself when it cannot allocate what it
// builds its node descriptors from: it logs the assertion, raises the signal
// and exits with status 1 once the signal returns. That run ends with its one
// line and without its work directory. Any other SIGSEGV is a crash: the
// directory goes and the program ends by the signal, as it would have.
extern "C" void on_segv(int sig, siginfo_t *info, void *) {
    const int saved = errno;
    if (info->si_code == SI_TKILL && info->si_pid == getpid()) {
        if (g_work_dir[0]) remove_tree_at(AT_FDCWD, g_work_dir, 0);
        g_work_dir[0] = 0;
        if (g_doing.file) say_raw({"zexconfig: '", g_doing.file, "' ", g_doing.undone, ": out of memory\n"});
        else say_raw({"zexconfig: out of memory\n"});
        errno = saved;
        return;
    }
    end_by_signal(sig);
}

// On a stack of its own: a stack that cannot grow raises SIGSEGV too.
void catch_segv() {
    static char stack[16384];
    stack_t alt{};
    alt.ss_sp = stack;
    alt.ss_size = sizeof stack;
    sigaltstack(&alt, nullptr);
    struct sigaction now {};
    now.sa_sigaction = on_segv;
    now.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&now.sa_mask);
    for (int other : kEndingSignals) sigaddset(&now.sa_mask, other);
    sigaction(SIGSEGV, &now, nullptr);
}

// The reason of a failure that no error record holds (a member that does not
// load, a file that cannot be written): the library's error lines of the step
// that failed, from log line `from` on, each told through `named`. Its
// warnings, its programming-error lines (an upgrade step's note that a file
// has no syslog node, say) and whatever earlier steps logged do not say why it
// failed: they, and the timing and debug lines, are left to -v, unless the
// step logged no other error.
template <typename Named>
void print_step_errors(size_t from, const Named &named) {
    if (g_verbose) return;  // all of the log follows
    const size_t count = ZEXlog_capture_count();
    bool told = false;
    for (size_t i = from; i < count; ++i)
        if (ZEXlog_capture_priority(i) <= LOG_ERR && ZEXlog_capture_line(i)[0] == '%') {
            print_lines(named(ZEXlog_capture_line(i)), "  ");
            told = true;
        }
    for (size_t i = from; i < count && !told; ++i)
        if (ZEXlog_capture_priority(i) <= LOG_ERR) print_lines(named(ZEXlog_capture_line(i)), "  ");
}

// A private directory below $TMPDIR (or /tmp) for the copy of the input and,
// without --prefix, the library's work files; removed with all it holds, also
// when a kill, an interrupt or a hang-up ends the program.
class WorkDir {
public:
    bool make() {
        const char *base = getenv("TMPDIR");
        std::string name = base && *base ? base : "/tmp";
        name += "/zexconfig.XXXXXX";
        if (name.size() >= sizeof g_work_dir) return errno = ENAMETOOLONG, false;
        {
            // A signal that comes meanwhile waits for the handler.
            const EndingSignalsBlocked blocked;
            if (!mkdtemp(name.data())) return false;
            path_ = name;
            memcpy(g_work_dir, path_.c_str(), path_.size() + 1);
            catch_ending_signals();
        }
        return mkdir((path_ + "/tmp").c_str(), 0700) == 0;
    }
    const std::string &path() const { return path_; }
    // Through system calls only, as the signal handler does: a run that
    // ends for want of memory still removes it.
    ~WorkDir() {
        if (path_.empty()) return;
        remove_tree_at(AT_FDCWD, path_.c_str(), 0);
        const EndingSignalsBlocked blocked;
        g_work_dir[0] = 0;
    }

private:
    std::string path_;
};

// Where a NAT reason's object lies in the candidate, as the path of the
// configuration text: nat.destination.rulesets["web"].rules["rule 10"] (a
// rule), nat.destination.rulesets["web"].from (a ruleset's binding), with the
// reason's key behind it. The NAT area attaches its reasons to the records
// themselves, which name neither their ruleset nor their place.
template <typename Rulesets, typename Binding>
bool nat_place_in(const Rulesets &list, const char *side, const char *binding, Binding binding_of, const void *obj,
                  std::string &place) {
    constexpr size_t cnt = sizeof list.element / sizeof list.element[0];
    for (size_t i = 0; i < cnt; ++i) {
        const auto *set = list.element[i];
        if (!ZEXobject_in_use(set)) break;  // the elements in use come first
        const std::string at = std::string("nat.") + side + ".rulesets[\"" +
                               std::string(set->name, strnlen(set->name, sizeof set->name)) + "\"]";
        if (obj == set) return place = at, true;
        if (obj == binding_of(*set)) return place = at + "." + binding, true;
        constexpr size_t rules = sizeof set->rules.element / sizeof set->rules.element[0];
        for (size_t j = 0; j < rules; ++j) {
            const auto *rule = set->rules.element[j];
            if (!ZEXobject_in_use(rule)) break;
            if (obj != rule) continue;
            int32_t number;
            memcpy(&number, &rule->number, sizeof number);
            return place = at + ".rules[\"rule " + std::to_string(number) + "\"]", true;
        }
    }
    return false;
}

std::string nat_place(const ZEXconfig_nat_t &nat, const void *obj, const char *key) {
    std::string place;
    if (!nat_place_in(nat.destination.rulesets, "destination", "from",
                      [](const ZEXconfig_nat_destination_ruleset_t &s) -> const void * { return &s.from; }, obj, place) &&
        !nat_place_in(nat.source.rulesets, "source", "to",
                      [](const ZEXconfig_nat_source_ruleset_t &s) -> const void * { return &s.to; }, obj, place))
        place = "nat";
    if (key && *key) place.append(".").append(key);
    return place;
}

// A reason of several lines: the first behind its place, the others (a
// check's "\n\t 'action'" list) indented below it.
void print_reason(const std::string &place, const std::string &text) {
    size_t end = text.find('\n');
    fprintf(stderr, "  %s: %s\n", place.c_str(), text.substr(0, end).c_str());
    while (end != std::string::npos) {
        const size_t at = end + 1;
        end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty()) fprintf(stderr, "      %s\n", line.c_str());
    }
}

// One configuration block with the library set up, and the input's private
// copy that the load reads (and, for an older format, rewrites).
class Session {
    // The room that the block's set-up and the first steps of a load take
    // beside the block, at most.
    static constexpr size_t kSetUpRoom = size_t{8} << 20;

public:
    ~Session() {
        if (ready_) ZEXconfigs_fini(cfgs_);
        free(cfgs_);
    }

    bool start(const char *prefix) {
        if (!work_.make()) return fail("cannot create a private work directory", reason(errno));
        cfgs_ = static_cast<ZEXconfigs *>(calloc(1, sizeof(ZEXconfigs)));
        if (!cfgs_) return fail("cannot allocate the configuration block", "out of memory");
        // The block is most of what the run takes. Its set-up needs room
        // beside it that it cannot do without: where glibc cannot register
        // a thread's object for lack of memory, it aborts the process.
        if (void *room = malloc(kSetUpRoom)) free(room);
        else return fail("no memory left beside the configuration block", "out of memory");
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
        doing(in, "was not loaded");
        std::string text;
        if (!read_input(in, text)) return false;
        copy_ = work_.path() + "/input.json";
        if (lh_file_write_mode(copy_.c_str(), text.data(), text.size(), 0600) != 0) {
            const int why = errno;
            fprintf(stderr, "zexconfig: cannot copy '%s' to the work file '%s': %s\n", in, copy_.c_str(), reason(why));
            return false;
        }
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        step();
        const int rc = ZEXconfig_load(cfgs_, copy_.c_str(), ZEXCONFIG_CANDIDATE, 1, &err);
        print_left_out();
        if (rc != 0) {
            long long format = 0;
            if (const std::string why = form_fault(text, true, format); !why.empty()) {
                fprintf(stderr, "zexconfig: '%s' %s\n", in, why.c_str());
                if (g_verbose) print_lines(named(err.text), "  ");
                return false;
            }
            fprintf(stderr, "zexconfig: '%s' was not loaded\n", in);
            print_lines(named(err.text), "  ");
            if (!err.text[0]) print_errors();
            return false;
        }
        // An older format was upgraded into the copy.
        bool same = false;
        if (!holds_text(copy_.c_str(), text, same)) {
            const int why = errno;
            fprintf(stderr, "zexconfig: '%s' was loaded, but its work file '%s' cannot be read back: %s\n", in,
                    copy_.c_str(), reason(why));
            return false;
        }
        upgraded = !same;
        return true;
    }

    // Validates the candidate; on a refusal prints the reasons.
    bool validate() {
        doing(input_.c_str(), "was not validated");
        std::unique_ptr<ZEXobject_error_ctx, void (*)(ZEXobject_error_ctx *)> nat(ZEXobject_error_ctx_create(),
                                                                                ZEXobject_error_ctx_free);
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        step();
        if (ZEXconfig_check_configs(cfgs_, nullptr, nat.get(), &err) == 0) return true;
        fprintf(stderr, "zexconfig: '%s' is refused\n", input_.c_str());
        print_lines(named(err.text), "  ");
        const uint32_t nat_reasons = nat ? ZEXobject_error_ctx_count(nat.get()) : 0;
        for (uint32_t i = 0; i < nat_reasons; ++i)
            print_reason(nat_place(cfgs_->candidate.nat, ZEXobject_error_ctx_object(nat.get(), i),
                                   ZEXobject_error_ctx_key(nat.get(), i)),
                         ZEXobject_error_ctx_text(nat.get(), i));
        if (!err.text[0] && !nat_reasons) print_errors();
        return false;
    }

    // A later step of the run: the log lines that explain its failure are the
    // ones it logs itself.
    void step() { step_from_ = ZEXlog_capture_count(); }

    void print_errors() const {
        print_step_errors(step_from_, [this](const char *line) { return named(line); });
    }

    // What the load kept out of the file (a value an upgrade has no place
    // for, a member the load passes over, a word an enumeration lacks) is
    // configuration the user loses: said without -v, whatever the load
    // answers.
    void print_left_out() const {
        if (g_verbose) return;  // all of the log follows
        const uint32_t count = ZEXconfig_load_warnings_count();
        for (uint32_t i = 0; i < count; ++i) {
            const char *path = nullptr, *value = nullptr, *reason = nullptr;
            if (ZEXconfig_load_warning_get(i, &path, &value, &reason) != 0) {
                fprintf(stderr, "zexconfig: warning: %u more warnings not shown\n", count - i);
                break;
            }
            fprintf(stderr, "zexconfig: warning: %s: %s: %s\n", named(path).c_str(), named(value).c_str(), reason);
        }
    }

private:
    // A failure of the run's own set-up, said of the file the run was for.
    bool fail(const char *what, const char *why) {
        if (g_doing.file) fprintf(stderr, "zexconfig: '%s' %s: ", g_doing.file, g_doing.undone);
        else fputs("zexconfig: ", stderr);
        fprintf(stderr, "%s%s%s\n", what, why ? ": " : "", why ? why : "");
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
    size_t step_from_ = 0;
};

// With -v, every log line of the run; the block's shutdown comes after.
int finish(int rc) {
    if (g_verbose)
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i) fprintf(stderr, "  log: %s\n", ZEXlog_capture_line(i));
    return rc;
}

int validate(const char *file, const char *prefix) {
    doing(file, "was not loaded");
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
// file holds its name (the library's save refuses it too), and when it is the
// input itself under another name (a link or a chain of links to it, a hard
// link, another path to it), which the save would overwrite. The file at the
// end of all links is compared with the input's; a name that does not exist
// yet (or a link whose chain ends nowhere) is created by the save, a new file
// that cannot be the input, which must exist to be read.
bool writable_output(const char *in, const char *out) {
    struct stat st, input;
    if (stat(out, &st) != 0) return true;
    if (not_a_file(st)) {
        fprintf(stderr, "zexconfig: '%s' is %s: not replaced\n", out, not_a_file(st));
        return false;
    }
    if (stat(in, &input) == 0 && st.st_dev == input.st_dev && st.st_ino == input.st_ino) {
        fprintf(stderr, "zexconfig: '%s' is the same file as the input '%s': apply never replaces its input\n", out, in);
        return false;
    }
    return true;
}

int apply(const char *in, const char *out, const char *prefix) {
    // No file has the empty name: the save could only fail, after all the work.
    if (!*out) return usage_error("the output file name is empty: apply saves to OUT");
    if (!writable_output(in, out)) return kRefused;
    doing(in, "was not loaded");
    Session s;
    bool upgraded = false;
    if (!s.start(prefix) || !s.load(in, upgraded)) return finish(kRefused);
    printf("loaded '%s' into the candidate configuration%s\n", in,
           upgraded ? " (upgraded in memory; the file is unchanged)" : "");
    if (!s.validate()) return finish(kRefused);
    printf("the candidate configuration is valid\n");

    doing(in, "was not applied");
    s.step();
    if (ZEXconfig_copy_candidate_to_running(s.cfgs()) != 0) {
        fprintf(stderr, "zexconfig: '%s' was not applied: the copy to the running configuration failed\n", in);
        s.print_errors();
        return finish(kRefused);
    }
    int need = -1;
    ZEXconfig_need_to_apply(s.cfgs(), &need);
    printf("applied: the running configuration equals the candidate (need to apply: %d)\n", need);

    doing(out, "could not be written");
    s.step();
    if (ZEXconfig_save(s.cfgs(), out, ZEXCONFIG_RUNNING, nullptr, 1, 0) != 0) {
        fprintf(stderr, "zexconfig: '%s' could not be written\n", out);
        s.print_errors();
        return finish(kRefused);
    }
    printf("saved the running configuration to '%s'\n", out);
    return finish(kDone);
}

// The formats a downgrade handles: files of formats 13 to 25 convert, one
// format at a time, down to format 12 at the lowest.
constexpr int kDowngradeFrom = 13, kDowngradeUpTo = 25, kOldestFormat = 12;

// Why the library's downgrade of the file failed (it keeps no error text):
// what keeps the file from converting, or else its error lines from log line
// `log_from` on (a write that failed, with the system's reason).
void explain_downgrade(const char *file, long long format, size_t log_from) {
    std::string text;
    if (!read_input(file, text)) return;
    long long from = 0;
    if (const std::string why = form_fault(text, false, from); !why.empty())
        return (void)fprintf(stderr, "zexconfig: '%s' %s\n", file, why.c_str());
    if (from < kDowngradeFrom || from > kDowngradeUpTo)
        return (void)fprintf(stderr,
                             "zexconfig: '%s' has format %lld; only files of formats %d to %d can be converted down\n",
                             file, from, kDowngradeFrom, kDowngradeUpTo);
    if (format < kOldestFormat)
        return (void)fprintf(stderr, "zexconfig: format %lld cannot be reached: the oldest format is %d\n", format,
                             kOldestFormat);
    fprintf(stderr, "zexconfig: '%s' could not be converted from format %lld to %lld, or not written\n", file, from,
            format);
    print_step_errors(log_from, [](const char *line) { return std::string(line); });
}

int downgrade(const char *file, const char *format_text) {
    char *end = nullptr;
    errno = 0;
    const long long format = strtoll(format_text, &end, 10);
    if (!*format_text || *end) return usage_error("bad format '" + std::string(format_text) + "': a format is a whole number");
    // A whole number, but none that a file converts down to.
    if (errno == ERANGE || format < INT32_MIN || format > INT32_MAX) {
        fprintf(stderr, "zexconfig: format %s is out of range: a file converts down to a format from %d to %d\n",
                format_text, kOldestFormat, kDowngradeUpTo - 1);
        return finish(kRefused);
    }
    struct stat st;
    if (stat(file, &st) == 0 && not_a_file(st)) {
        fprintf(stderr, "zexconfig: '%s' is %s, not a configuration file\n", file, not_a_file(st));
        return finish(kRefused);
    }
    const size_t log_from = ZEXlog_capture_count();
    doing(file, "was not converted");
    switch (ZEXconfig_downgrade_config_file(file, static_cast<int>(format))) {
    case 0:
        printf("'%s' now has format %lld\n", file, format);
        return finish(kDone);
    case 1:
        printf("'%s' already has format %lld\n", file, format);
        return finish(kDone);
    case 3:
        fprintf(stderr, "zexconfig: '%s' is older than format %lld: not converted\n", file, format);
        return finish(kRefused);
    default:
        explain_downgrade(file, format, log_from);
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

// The end of a run that failed where nothing says why (the program's own
// work ran out of memory): one line with the file and the reason. The work
// directory went with the unwinding; OUT is written only by a save that
// completes.
int failed_run(const char *why) {
    if (g_doing.file)
        fprintf(stderr, "zexconfig: '%s' %s: %s\n", g_doing.file, g_doing.undone, why);
    else
        fprintf(stderr, "zexconfig: %s\n", why);
    return finish(kRefused);
}

// Takes the stack that the run will use before the heap can take the address
// space it would grow into: under a limit of the address space (ulimit -v),
// a stack that cannot grow is a crash (SIGSEGV) where an allocation would
// have failed and been told. The run uses less than a fifth of it. Where the
// limit leaves no room for it, the run fails for memory at its first
// allocation anyway, and no stack is taken.
void reserve_stack() {
    constexpr size_t kStack = size_t{1} << 20;
    struct rlimit as {}, stack_limit {};
    if (getrlimit(RLIMIT_AS, &as) != 0 || as.rlim_cur == RLIM_INFINITY) return;
    // A stack limited below it (ulimit -s) is left as it is.
    if (getrlimit(RLIMIT_STACK, &stack_limit) != 0 || stack_limit.rlim_cur < 4 * kStack) return;
    // The pages mapped now: the first number of /proc/self/statm.
    char statm[64] = "";
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const ssize_t n = read(fd, statm, sizeof statm - 1);
    close(fd);
    if (n <= 0) return;
    const unsigned long long mapped = strtoull(statm, nullptr, 10) * static_cast<unsigned long long>(getpagesize());
    if (mapped + 2 * kStack > as.rlim_cur) return;
    volatile char *stack = static_cast<volatile char *>(alloca(kStack));
    for (size_t at = 0; at < kStack; at += 1024) stack[at] = 0;
}

int run(int argc, char **argv) {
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

}  // namespace

int main(int argc, char **argv) {
    ZEXlog_syslog_output(0);
    // A write past the file size limit (ulimit -f) fails with EFBIG, which
    // the run tells with the file's name, instead of killing the program
    // without a word and leaving its work directory behind.
    signal(SIGXFSZ, SIG_IGN);
    catch_segv();
    reserve_stack();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        return failed_run("out of memory");
    } catch (const std::exception &e) {
        return failed_run(e.what());
    } catch (...) {
        return failed_run("an unexpected failure");
    }
}
