// The fuzz target: one input is a configuration file as a router finds it at
// boot. It is loaded into the candidate of a fresh block (through the
// version check, which may upgrade it), validated and, when it validates,
// saved; what was saved must load into a fresh candidate again and save to
// the same text. The same input is then merged onto a candidate that holds a
// full configuration, as a second file loaded over the first, and the merged
// state goes the same road. Nothing may crash or trip a sanitizer, a load or
// validation that refuses says why in its error record, and a file of an
// older format, upgraded on its fresh load, is never refused for its shape.
//
// The entry has libFuzzer's signature; fuzz_main.cpp drives it where no
// libFuzzer is at hand.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <cjson/cJSON.h>

#include "fixture/full_config.hpp"
#include "fixture/root_reset.hpp"
#include "fuzz.hpp"
#include "refusal.hpp"
#include "lh.h"
#include "platform/json/arena_diff.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/format.h"

namespace zex::fuzz {

namespace {

struct Env {
    ZEXconfigs *cfgs = nullptr;
    std::string dir;                   // the prefix of the library's fixed paths
    ZEXconfig_root_t *base = nullptr;  // the merge base as loaded, null when none
    zex::test::RootReset *reset = nullptr;
    bool whole_next = false;           // the next reset copies the whole root
    bool whole_all = false;            // every reset copies the whole root (a finding's second run)
};

std::string read_file(const std::string &path) {
    std::string out;
    if (FILE *f = fopen(path.c_str(), "rb")) {
        char buf[65536];
        for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
        fclose(f);
    }
    return out;
}

bool write_file(const std::string &path, const void *data, size_t size) {
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

Env &env() {
    // Never destroyed: the exit handler below still reads it.
    static Env &e = *[] {
        Env &x = *new Env;
        ZEXlog_syslog_output(0);
        x.cfgs = static_cast<ZEXconfigs *>(calloc(1, sizeof(ZEXconfigs)));
        if (!x.cfgs || ZEXconfigs_init(x.cfgs) != 0 || ZEXconfig_callbacks_init() != 0) {
            fprintf(stderr, "fuzz: the configuration block cannot be set up\n");
            abort();
        }
        // Saves sync their file: a memory file system keeps that cheap.
        const char *dir = getenv("ZEX_FUZZ_TMPDIR");
        struct stat st;
        if (!dir || !*dir) dir = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        std::string tmpl_text = std::string(dir) + "/zexcfg-fuzz-XXXXXX";
        std::vector<char> tmpl(tmpl_text.begin(), tmpl_text.end());
        tmpl.push_back('\0');
        if (!mkdtemp(tmpl.data())) abort();
        x.dir = tmpl.data();
        for (const char *sub : {"/tmp", "/tmp/updated_configs", "/mnt", "/mnt/data", "/mnt/data/backup"})
            mkdir((x.dir + sub).c_str(), 0700);
        lh_path_prefix_set(x.dir.c_str());
        // The files that the merge base names, so that the merged states validate.
        if (!zex::test::write_full_config_files(x.dir)) abort();
        x.reset = new zex::test::RootReset(&x.cfgs->candidate, &x.cfgs->default_root);
        if (!x.reset->ok()) abort();
        // The work directory goes with the process (an abort keeps it, with
        // the finding's files in it).
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(env().dir, ec);
        });
        return &x;
    }();
    return e;
}

// Makes the candidate equal to a root (the default root when none is given):
// only the top-level nodes that differ go back (RootReset), which keeps each
// input far below the cost of copying 87 MB. A finding is confirmed by a run
// in which every reset is a whole copy (Result::confirmed).
void reset_candidate(ZEXconfigs *c, const ZEXconfig_root_t *from = nullptr) {
    Env &e = env();
    if (!from) from = &c->default_root;
    if (e.whole_next || e.whole_all) {
        if (!e.reset->whole_copy(from)) abort();
        e.whole_next = false;
        return;
    }
    if ((*e.reset)(from) < 0) abort();
}

// The last log lines, for a finding's report.
void print_log() {
    const size_t n = ZEXlog_capture_count();
    for (size_t i = n > 8 ? n - 8 : 0; i < n; ++i) fprintf(stderr, "  log: %s\n", ZEXlog_capture_line(i));
}

// Every refusal says why: a load or a validation that fails with nothing in
// its record (nor, for the validation, in the NAT area's context) is a
// finding, told with the log lines that the caller would not see.
bool silent(const char *what, const ZEXobject_error_description &err, const ZEXobject_error_ctx *nat = nullptr) {
    if (!says_nothing(err.text) || (nat && ZEXobject_error_ctx_count(nat) > 0)) return false;
    fprintf(stderr, "fuzz: %s: refused without a reason ('%s')\n", what, err.text);
    print_log();
    return true;
}

// The load's answer; a refusal without a reason sets *quiet, and so does,
// where `text` is the file's text, a refusal of an upgraded file for its shape.
int load(const std::string &path, bool *quiet = nullptr, const std::string *text = nullptr) {
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    const int rc = ZEXconfig_load(env().cfgs, path.c_str(), ZEXCONFIG_CANDIDATE, 1, &err);
    if (quiet) *quiet = rc < 0 && silent("load", err);
    if (quiet && !*quiet && rc < 0 && text && for_its_shape(err.text)) {
        const int format = stored_format(text->c_str());
        if (format > 0 && format < ZEXCONFIG_FORMAT_CURRENT) {
            fprintf(stderr, "fuzz: load: an upgraded file of format %d refused for its shape: %s\n", format, err.text);
            print_log();
            *quiet = true;
        }
    }
    return rc;
}

// Whether the candidate validates; a refusal without a reason sets *quiet.
bool validates(bool *quiet) {
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    static ZEXobject_error_ctx *nat = ZEXobject_error_ctx_create();
    ZEXobject_error_ctx_reset(nat);
    const bool ok = ZEXconfig_check_configs(env().cfgs, nullptr, nat, &err) == 0;
    *quiet = !ok && silent("validation", err, nat);
    return ok;
}

// The candidate's saved text, empty when it cannot be saved.
std::string save(const char *name) {
    const std::string path = env().dir + "/" + name;
    if (ZEXconfig_save(env().cfgs, path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0) return "";
    return read_file(path);
}

// A validated candidate saves, reloads and saves the same text. Answers the
// outcome; the candidate is left holding the reload.
Outcome round_trip(const char *what) {
    bool quiet = false;
    if (!validates(&quiet)) {
        if (quiet) fprintf(stderr, "fuzz: %s: the validation refused without a reason\n", what);
        return quiet ? Outcome::Finding : Outcome::Refused;
    }
    const std::string saved = save("saved.json");
    if (saved.empty()) {
        fprintf(stderr, "fuzz: %s: a validated configuration cannot be saved\n", what);
        print_log();
        return Outcome::Finding;
    }
    reset_candidate(env().cfgs);
    ZEXlog_capture_clear();
    if (load(env().dir + "/saved.json") != 0) {
        fprintf(stderr, "fuzz: %s: a saved configuration does not load back\n", what);
        print_log();
        write_file(env().dir + "/finding-saved.json", saved.data(), saved.size());
        return Outcome::Finding;
    }
    const std::string again = save("again.json");
    if (again != saved) {
        fprintf(stderr, "fuzz: %s: the reloaded configuration saves another text\n", what);
        write_file(env().dir + "/finding-saved.json", saved.data(), saved.size());
        write_file(env().dir + "/finding-again.json", again.data(), again.size());
        return Outcome::Finding;
    }
    return Outcome::RoundTrip;
}

}  // namespace

void set_merge_base(const std::string &text) {
    Env &e = env();
    const std::string path = e.dir + "/base.json";
    if (!write_file(path, text.data(), text.size())) abort();
    reset_candidate(e.cfgs);
    if (load(path) != 0) {
        fprintf(stderr, "fuzz: the merge base does not load\n");
        print_log();
        abort();
    }
    if (!e.base) {
        e.base = static_cast<ZEXconfig_root_t *>(calloc(1, sizeof(ZEXconfig_root_t)));
        if (!e.base) abort();
        ZEXconfig_init_root(e.base);
    }
    if (ZEXobject_config_copy(e.base, &e.cfgs->candidate, &e.cfgs->candidate, 0) != 0) abort();
    if (!e.reset->add_base(e.base)) abort();
    e.whole_next = true;
}

namespace {

bool merge_anyway(const uint8_t *data, size_t size) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return (h & 3u) == 0;
}

Result run_roads(const uint8_t *data, size_t size, Roads roads) {
    Env &e = env();
    Result r;
    const std::string in = e.dir + "/input.json";
    if (!write_file(in, data, size)) abort();

    bool quiet = false;
    if (roads != Roads::Merge) {
        reset_candidate(e.cfgs);
        ZEXlog_capture_clear();
        const std::string text(reinterpret_cast<const char *>(data), size);
        r.loaded = load(in, &quiet, &text) == 0;
        if (r.loaded) r.fresh = round_trip("fresh load");
        else if (quiet) r.fresh = Outcome::Finding;
    }

    // The merge: the input loaded over the base, as a second file over a
    // first. An input that does not load on its own may load there (its
    // elements can hang on the base's); a quarter of those, picked by their
    // bytes, take this road, which costs four times a fresh load. The input file may have been
    // upgraded in place by the first load; it is written again.
    if (e.base && r.fresh != Outcome::Finding && (roads != Roads::Sampled || r.loaded || merge_anyway(data, size))) {
        const auto start = std::chrono::steady_clock::now();
        if (!write_file(in, data, size)) abort();
        reset_candidate(e.cfgs, e.base);
        ZEXlog_capture_clear();
        r.merge_loaded = load(in, &quiet) == 0;
        if (r.merge_loaded) r.merged = round_trip("merged load");
        else if (quiet) r.merged = Outcome::Finding;
        r.merge_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return r;
}

// The load parses its text into an arena where it can: that tree must be
// cJSON's own, for the text as the load reads it (up to its first NUL byte)
// and as a whole text of its size.
void check_arena(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (const size_t len : {strlen(text.c_str()), size}) {
        const zex::test::Diff d = zex::test::compare(text.c_str(), len);
        if (d == zex::test::Diff::kAcceptedRefused || d == zex::test::Diff::kDifferent) {
            fprintf(stderr, "fuzz: the arena parse of %zu bytes: %s\n", len, zex::test::diff_name(d));
            abort();
        }
    }
}

}  // namespace

Result run_one(const uint8_t *data, size_t size, Roads roads) {
    check_arena(data, size);
    Result r = run_roads(data, size, roads);
    if (r.fresh != Outcome::Finding && r.merged != Outcome::Finding) return r;
    // Again with every root copied whole: a finding must not hang on what an
    // earlier input (or this one's first road) left in a node that the
    // partial reset passed over.
    const double first = r.merge_seconds;
    env().whole_all = true;
    r = run_roads(data, size, roads);
    env().whole_all = false;
    r.merge_seconds += first;
    r.confirmed = r.fresh == Outcome::Finding || r.merged == Outcome::Finding;
    return r;
}

}  // namespace zex::fuzz

// The records are packed: pointers inside them (descriptor keys, list
// elements) sit at any offset, where the leak checker's scan of aligned words
// does not see them, so it would call every descriptor lost. Leaks are not
// what these runs look for.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

// libFuzzer's entry. A finding that a whole reset does not repeat stops the
// run as well, as it fails the driver's: the partial reset left something
// behind, and every later input would be judged on a wrong candidate.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using zex::fuzz::Outcome;
    const zex::fuzz::Result r = zex::fuzz::run_one(data, size);
    if (r.confirmed) abort();
    if (r.fresh == Outcome::Finding || r.merged == Outcome::Finding) {
        fprintf(stderr, "fuzz: a finding that a run after a whole reset does not repeat\n");
        abort();
    }
    return 0;
}
