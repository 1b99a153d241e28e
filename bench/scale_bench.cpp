// The main road on generated configurations of 1, 2, 4 and 8 times a large
// router's eighth, each step beside its physical reference in the same run:
// load beside a read and cJSON_Parse of the file, validation beside the same
// reference, need-to-apply beside a memcmp of a root, the copies beside a
// memcpy of a root, save beside cJSON_Print and a write. The closing table
// gives ours, the reference, the ratio and the growth exponent between scales.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cjson/cJSON.h>

#include "generator.hpp"
#include "gen_remote_access.hpp"
#include "tunnel_subs.hpp"
#include "bench/bench_block.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace {

constexpr int kScales[] = {1, 2, 4, 8};

using zex::bench::block;

// A path below this process's scratch directory: the block sets the prefix,
// so that no two runs on the machine share a work file.
std::string work_path(const std::string &fixed) {
    (void)block();
    char buf[4096];
    return lh_path(fixed.c_str(), buf, sizeof buf);
}

// The generated file of a scale, written once.
const std::string &file_of(int k) {
    static std::map<int, std::string> files;
    auto it = files.find(k);
    if (it != files.end()) return it->second;
    const std::string path = work_path("/tmp/scale-" + std::to_string(k) + ".json");
    std::ofstream(path, std::ios::binary) << zex::bench::generate(k);
    zex::bench::write_wireguard_keys();
    return files[k] = path;
}

// Makes the candidate (and, synced, the running root) the configuration of
// scale k, so that every step of that scale sees the same root.
void loaded(int k) {
    static int current = 0;
    if (current == k) return;
    ZEXconfig_copy_default_to_candidate(block());
    ZEXlog_capture_clear();
    if (ZEXconfig_load(block(), file_of(k).c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) {
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i) fprintf(stderr, "%s\n", ZEXlog_capture_line(i));
        fprintf(stderr, "scale %d: the generated configuration does not load\n", k);
        abort();
    }
    // A file that loads but fails validation would time a validation that
    // stops at its first refusal.
    ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) {
        fprintf(stderr, "scale %d: the generated configuration does not validate: %s\n", k, err.text);
        // The NAT area tells its refusals through the context alone.
        for (uint32_t i = 0; i < ZEXobject_error_ctx_count(nat_ctx); ++i)
            fprintf(stderr, "%s: %s\n", ZEXobject_error_ctx_key(nat_ctx, i), ZEXobject_error_ctx_text(nat_ctx, i));
        abort();
    }
    ZEXobject_error_ctx_free(nat_ctx);
    current = k;
}

// The tunnel scale: its file, and its load, read+parse and validation.
const std::string &tunnel_file_of(int k) {
    static std::map<int, std::string> files;
    auto it = files.find(k);
    if (it != files.end()) return it->second;
    const std::string path = work_path("/tmp/tunnels-" + std::to_string(k) + ".json");
    std::ofstream(path, std::ios::binary) << zex::bench::generate_tunnels(k);
    return files[k] = path;
}
void tunnels_loaded(int k) {
    ZEXconfig_copy_default_to_candidate(block());
    if (ZEXconfig_load(block(), tunnel_file_of(k).c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) abort();
}
void BM_TunnelLoad(benchmark::State &state, int k) {
    for (auto _ : state) {
        state.PauseTiming();
        ZEXconfig_copy_default_to_candidate(block());
        state.ResumeTiming();
        if (ZEXconfig_load(block(), tunnel_file_of(k).c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) state.SkipWithError("load");
    }
}
void BM_TunnelReadParse(benchmark::State &state, int k) {
    for (auto _ : state)
        if (!zex::bench::read_and_parse(tunnel_file_of(k))) state.SkipWithError("read");
}
void BM_TunnelCheck(benchmark::State &state, int k) {
    tunnels_loaded(k);
    ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    for (auto _ : state)
        if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) state.SkipWithError(err.text);
    ZEXobject_error_ctx_free(nat_ctx);
}

// A load fills its root additively, so each one starts from the default root
// again (outside the timing), as a boot does.
void BM_Load(benchmark::State &state, int k) {
    loaded(k);
    for (auto _ : state) {
        state.PauseTiming();
        ZEXconfig_copy_default_to_candidate(block());
        state.ResumeTiming();
        if (ZEXconfig_load(block(), file_of(k).c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) state.SkipWithError("load");
    }
}
void BM_ReadParse(benchmark::State &state, int k) {
    for (auto _ : state)
        if (!zex::bench::read_and_parse(file_of(k))) state.SkipWithError("read");
}
void BM_Check(benchmark::State &state, int k) {
    loaded(k);
    ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    for (auto _ : state)
        if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) state.SkipWithError(err.text);
    ZEXobject_error_ctx_free(nat_ctx);
}
// The candidate compared with a running root copied from it: the change
// marks say nothing changed.
void BM_NeedToApplyAfterCopy(benchmark::State &state, int k) {
    loaded(k);
    ZEXconfig_copy_candidate_to_running(block());
    int need = 0;
    for (auto _ : state) {
        ZEXconfig_need_to_apply(block(), &need);
        if (need) state.SkipWithError("need");
    }
}
// Every attribute and list compared, as after a wholesale replace.
void BM_NeedToApplyFull(benchmark::State &state, int k) {
    loaded(k);
    ZEXconfig_copy_candidate_to_running(block());
    int need = 0;
    for (auto _ : state) {
        block()->need_to_apply = 1;
        ZEXconfig_need_to_apply(block(), &need);
        if (need) state.SkipWithError("need");
    }
}
void BM_RootCopy(benchmark::State &state, int k) {
    loaded(k);
    for (auto _ : state) ZEXconfig_root_copy(&block()->temporary, &block()->candidate);
}
void BM_CopyCandidateToRunning(benchmark::State &state, int k) {
    loaded(k);
    for (auto _ : state) ZEXconfig_copy_candidate_to_running(block());
}
// Candidate to running as an apply does it, right after a load: the
// candidate still carries the load's change marks (outside the timing, the
// default root and the load again before each copy).
void BM_CopyAfterLoad(benchmark::State &state, int k) {
    loaded(k);
    for (auto _ : state) {
        state.PauseTiming();
        ZEXconfig_copy_default_to_candidate(block());
        if (ZEXconfig_load(block(), file_of(k).c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) state.SkipWithError("load");
        state.ResumeTiming();
        ZEXconfig_copy_candidate_to_running(block());
    }
}
// Candidate to running into a running root freshly reset to the default
// one, as the first apply after a start meets it: every element of the
// candidate gets a record of its own (the reset outside the timing).
void BM_CopyToFreshRunning(benchmark::State &state, int k) {
    loaded(k);
    for (auto _ : state) {
        state.PauseTiming();
        ZEXconfig_copy_default_to_running(block());
        state.ResumeTiming();
        ZEXconfig_copy_candidate_to_running(block());
    }
}
// The records a copy of a root writes: the root's own, and each element of
// every pointer list below it (a record of its own, and itself a node whose
// pointer lists hold more), found through the descriptors.
struct Piece {
    const void *from;
    uint32_t size;
};
void pieces_below(const void *node, std::vector<Piece> *out) {
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(node);
    if (!ref || !ref->obj) return;
    const auto *base = static_cast<const unsigned char *>(node);
    const bool pointers = ref->kind == ZEXobject_kind_plist || ref->kind == ZEXobject_kind_plist_nosearch;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const unsigned char *at = base + ref->obj[i].offset;
        if (!pointers) {
            // A child or slot inside this record: only its pointer lists add records.
            if (ref->obj[i].ref && ref->obj[i].ref->obj) pieces_below(at, out);
            continue;
        }
        const void *element = nullptr;
        memcpy(&element, at, sizeof element);
        if (!element) continue;
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(static_cast<const ZEXobject_header_t *>(element)->type);
        if (!t) abort();
        out->push_back({element, t->size});
        pieces_below(element, out);
    }
}

// Every record of the candidate, the root's first, and a buffer of their
// total size, touched here so that no repetition pays its first page faults.
struct Records {
    std::vector<Piece> pieces;
    std::vector<unsigned char> room;
};
Records candidate_records() {
    Records r{{{&block()->candidate, sizeof(ZEXconfig_root_t)}}, {}};
    pieces_below(&block()->candidate, &r.pieces);
    size_t total = 0;
    for (const Piece &p : r.pieces) total += p.size;
    r.room.assign(total, 0);
    return r;
}

// The reference of a copy: a memcpy of every record the copy writes, the
// root's and each pointer-list element's, into a buffer of their total size.
void BM_Memcpy(benchmark::State &state, int k) {
    loaded(k);
    Records r = candidate_records();
    const std::vector<Piece> &pieces = r.pieces;
    for (auto _ : state) {
        unsigned char *to = r.room.data();
        for (const Piece &p : pieces) {
            memcpy(to, p.from, p.size);
            to += p.size;
        }
        benchmark::ClobberMemory();
    }
    state.counters["records"] = static_cast<double>(pieces.size());
    state.counters["MiB"] = static_cast<double>(r.room.size()) / (1 << 20);
}
void BM_Save(benchmark::State &state, int k) {
    loaded(k);
    const std::string path = work_path("/tmp/scale-saved.json");
    for (auto _ : state)
        if (ZEXconfig_save(block(), path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0) state.SkipWithError("save");
}
// The text a save of the candidate writes: it holds more than the generated
// file (the values a save writes out that the file left to their defaults),
// so the reference of a save prints this text's tree.
const std::string &saved_file_of(int k) {
    static std::map<int, std::string> files;
    auto it = files.find(k);
    if (it != files.end()) return it->second;
    const std::string path = work_path("/tmp/scale-reference-" + std::to_string(k) + ".json");
    if (ZEXconfig_save(block(), path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0) abort();
    return files[k] = path;
}

// The reference of a save: the tree of the same text printed and written.
void BM_PrintWrite(benchmark::State &state, int k) {
    loaded(k);
    char *text = nullptr;
    size_t size = 0;
    if (lh_file_text_alloc(saved_file_of(k).c_str(), &text, &size) != 0) abort();
    cJSON *tree = cJSON_Parse(text);
    free(text);
    const std::string path = work_path("/tmp/scale-printed.json");
    for (auto _ : state) {
        char *out = cJSON_Print(tree);
        FILE *f = fopen(path.c_str(), "w");
        if (!f || fputs(out, f) < 0) state.SkipWithError("write");
        if (f) fclose(f);
        free(out);
    }
    cJSON_Delete(tree);
}

// Per area: each area of the generated file (each top-level key beyond the
// base, and the VRRP groups) in a file of its own beside that file's
// references. The file holds the base (interfaces, their addresses, VLANs,
// bridges, tunnels), the areas it refers to and itself; the base row is the
// base alone. The difference of two files' times would tell what an area
// adds, but on a shared machine it is lost in the noise for the small areas:
// each file's ratio is read instead, beside the base's.
constexpr const char *kBaseKeys[] = {"version", "vrfs", "interfaces", "vlans", "bridges", "tunnels", "ip-interfaces"};
constexpr const char *kVrrp = "vrrp";  // the groups under ip-interfaces
// What an area's elements refer to in other areas.
const std::map<std::string, std::vector<std::string>> kAreaNeeds = {
    {"security", {"object-group"}},
    {"nat", {"object-group", "security"}},
    {"access-list-entries", {"access-lists"}},
    {"access-list-mac-entries", {"access-lists-mac"}},
    {"geoip", {"object-group"}},         // its overrides name network groups
    {"crypto-pki", {"ntp"}},             // the certificate server wants the clock synchronised
};

struct Area {
    std::string name;
    std::vector<std::string> with;  // the keys of its file beside the base
};

std::vector<Area> areas_of(const cJSON *whole) {
    std::vector<Area> out{{"base", {}}};
    const auto is_base = [](const char *key) {
        return std::any_of(std::begin(kBaseKeys), std::end(kBaseKeys), [&](const char *b) { return !strcmp(b, key); });
    };
    std::vector<std::string> names;
    for (const cJSON *c = whole->child; c; c = c->next)
        if (!is_base(c->string)) names.push_back(c->string);
    names.push_back(kVrrp);
    for (const std::string &n : names) {
        Area a{n, {}};
        const auto it = kAreaNeeds.find(n);
        if (it != kAreaNeeds.end()) a.with = it->second;
        a.with.push_back(n);
        out.push_back(a);
    }
    return out;
}

// The text of the base with the given areas, taken from the whole file.
std::string text_with(const cJSON *whole, const std::vector<std::string> &areas) {
    const auto has = [&](const std::string &k) { return std::find(areas.begin(), areas.end(), k) != areas.end(); };
    cJSON *out = cJSON_CreateObject();
    for (const cJSON *c = whole->child; c; c = c->next) {
        const bool base = std::any_of(std::begin(kBaseKeys), std::end(kBaseKeys), [&](const char *b) { return !strcmp(b, c->string); });
        if (!base && !has(c->string)) continue;
        cJSON *copy = cJSON_Duplicate(c, 1);
        if (!strcmp(c->string, "ip-interfaces") && !has(kVrrp)) cJSON_DeleteItemFromObject(copy, "vrrps");
        // An interface's OSPF and IS-IS settings name instances of the routing area.
        if (!strcmp(c->string, "ip-interfaces") && !has("routing")) {
            cJSON *iface = nullptr;
            cJSON_ArrayForEach(iface, cJSON_GetObjectItemCaseSensitive(copy, "ifaces")) {
                cJSON_DeleteItemFromObject(iface, "ospf");
                cJSON_DeleteItemFromObject(iface, "isis");
            }
        }
        cJSON_AddItemToObject(out, c->string, copy);
    }
    char *text = cJSON_PrintUnformatted(out);
    std::string s = text ? text : "";
    free(text);
    cJSON_Delete(out);
    return s;
}

std::string area_key(const std::vector<std::string> &keys) {
    std::string s = "base";
    for (const std::string &k : keys) s += "+" + k;
    return s;
}

// The file of the base with these areas at scale k, written once.
const std::string &area_file(int k, const std::vector<std::string> &keys) {
    static std::map<std::string, std::string> files;
    const std::string name = area_key(keys) + "-" + std::to_string(k);
    auto it = files.find(name);
    if (it != files.end()) return it->second;
    static std::map<int, cJSON *> wholes;
    cJSON *&whole = wholes[k];
    if (!whole) whole = cJSON_Parse(zex::bench::generate(k).c_str());
    if (!whole) abort();
    const std::string path = work_path("/tmp/area-" + std::to_string(files.size()) + ".json");
    std::ofstream(path, std::ios::binary) << text_with(whole, keys);
    // The key files the remote-access servers name, for a run of the areas alone.
    static const bool keys_written = (zex::bench::write_wireguard_keys(), true);
    (void)keys_written;
    return files[name] = path;
}

// Loads a file into the candidate from the default root; false when it
// does not load or validate.
// The reason goes to the standard error once per file.
bool area_loaded(const std::string &path) {
    static std::map<std::string, int> told;
    ZEXconfig_copy_default_to_candidate(block());
    ZEXlog_capture_clear();
    if (ZEXconfig_load(block(), path.c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) {
        if (!told[path]++)
            for (size_t i = 0; i < ZEXlog_capture_count(); ++i) fprintf(stderr, "%s: %s\n", path.c_str(), ZEXlog_capture_line(i));
        return false;
    }
    ZEXobject_error_ctx *ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    const bool ok = ZEXconfig_check_configs(block(), nullptr, ctx, &err) == 0;
    if (!ok && !told[path]++) fprintf(stderr, "%s: %s\n", path.c_str(), err.text);
    ZEXobject_error_ctx_free(ctx);
    return ok;
}

// One step on one area file: load, read + parse, validation, save, print +
// write.
enum class AreaStep { load, read_parse, check, save, print_write };
void BM_AreaStep(benchmark::State &state, int k, std::vector<std::string> keys, AreaStep step) {
    const std::string &path = area_file(k, keys);
    if (step != AreaStep::read_parse && !area_loaded(path)) {
        state.SkipWithError("the area's file does not load or validate");
        return;
    }
    ZEXobject_error_ctx *ctx = ZEXobject_error_ctx_create();
    ZEXobject_error_description err{};
    cJSON *tree = nullptr;
    if (step == AreaStep::print_write) {
        // As the whole file's: the tree of the text a save writes.
        const std::string saved = work_path("/tmp/area-reference.json");
        char *text = nullptr;
        size_t size = 0;
        if (ZEXconfig_save(block(), saved.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0 ||
            lh_file_text_alloc(saved.c_str(), &text, &size) != 0)
            abort();
        tree = cJSON_Parse(text);
        free(text);
    }
    const std::string out = work_path("/tmp/area-out.json");
    for (auto _ : state) {
        switch (step) {
        case AreaStep::load:
            state.PauseTiming();
            ZEXconfig_copy_default_to_candidate(block());
            state.ResumeTiming();
            if (ZEXconfig_load(block(), path.c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) state.SkipWithError("load");
            break;
        case AreaStep::read_parse:
            if (!zex::bench::read_and_parse(path)) state.SkipWithError("read");
            break;
        case AreaStep::check:
            if (ZEXconfig_check_configs(block(), nullptr, ctx, &err) != 0) state.SkipWithError(err.text);
            break;
        case AreaStep::save:
            if (ZEXconfig_save(block(), out.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) != 0) state.SkipWithError("save");
            break;
        case AreaStep::print_write: {
            char *text = cJSON_Print(tree);
            FILE *f = fopen(out.c_str(), "w");
            if (!f || fputs(text, f) < 0) state.SkipWithError("write");
            if (f) fclose(f);
            free(text);
            break;
        }
        }
    }
    cJSON_Delete(tree);
    ZEXobject_error_ctx_free(ctx);
}

struct AreaPair {
    const char *ours, *reference;
    AreaStep o, r;
};
const AreaPair kAreaPairs[] = {
    {"Load", "ReadParse", AreaStep::load, AreaStep::read_parse},
    {"Check", "ReadParse", AreaStep::check, AreaStep::read_parse},
    {"Save", "PrintWrite", AreaStep::save, AreaStep::print_write},
};
const char *step_name(AreaStep s) {
    static const char *const kNames[] = {"Load", "ReadParse", "Check", "Save", "PrintWrite"};
    return kNames[static_cast<int>(s)];
}
std::string area_step(const std::vector<std::string> &keys, AreaStep s) { return "Area:" + area_key(keys) + ":" + step_name(s); }

// The areas of the whole file, read from scale 1's text (every scale holds
// the same areas).
const std::vector<Area> &areas() {
    static const std::vector<Area> list = [] {
        cJSON *whole = cJSON_Parse(zex::bench::generate(1).c_str());
        if (!whole) abort();
        std::vector<Area> a = areas_of(whole);
        cJSON_Delete(whole);
        return a;
    }();
    return list;
}

// The reference of a full need-to-apply: a memcmp of every record it
// compares, the root's and each pointer-list element's. Two roots that differ
// in their parent and element pointer words stop memcmp at once, so each
// record of the candidate is compared with a byte copy of itself.
void BM_Memcmp(benchmark::State &state, int k) {
    loaded(k);
    Records r = candidate_records();
    const std::vector<Piece> &pieces = r.pieces;
    unsigned char *to = r.room.data();
    for (const Piece &p : pieces) to = static_cast<unsigned char *>(memcpy(to, p.from, p.size)) + p.size;
    for (auto _ : state) {
        const unsigned char *with = r.room.data();
        int differ = 0;
        for (const Piece &p : pieces) {
            differ |= memcmp(p.from, with, p.size);
            with += p.size;
        }
        benchmark::DoNotOptimize(differ);
    }
}

// The sizes a step's growth is read against: the bytes of the file a scale
// loads (the generated router's, or a tunnel scale's) and of the text a
// save writes. Each scale's process hands them on as lines of their own.
constexpr const char *kFileBytes = "Bytes:File", *kSavedBytes = "Bytes:Saved", *kTunnelBytes = "Bytes:Tunnels",
                     *kTunnelSubsBytes = "Bytes:TunnelSubs";
double file_bytes(const std::string &path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? NAN : static_cast<double>(n);
}

// Ours beside its reference, the sizes its growth is read against (the
// bytes it reads, and for a save also the bytes it writes) and the most
// its ratio may reach (0: none set).
struct Pair {
    const char *ours, *reference;
    const char *bytes, *written;
    double target;
};
const Pair kPairs[] = {
    {"Load", "ReadParse", kFileBytes, nullptr, 2.5},
    {"Check", "ReadParse", kFileBytes, nullptr, 1.5},
    {"NeedToApplyAfterCopy", "Memcmp", kFileBytes, nullptr, 0},
    {"NeedToApplyFull", "Memcmp", kFileBytes, nullptr, 1.2},
    {"RootCopy", "Memcpy", kFileBytes, nullptr, 0},
    {"CopyToFreshRunning", "Memcpy", kFileBytes, nullptr, 2},
    {"CopyCandidateToRunning", "Memcpy", kFileBytes, nullptr, 2},
    {"CopyAfterLoad", "Memcpy", kFileBytes, nullptr, 2},
    {"Save", "PrintWrite", kFileBytes, kSavedBytes, 2},
    {"TunnelLoad", "TunnelReadParse", kTunnelBytes, nullptr, 0},
    {"TunnelCheck", "TunnelReadParse", kTunnelBytes, nullptr, 0},
    {"TunnelSubsLoad", "TunnelSubsReadParse", kTunnelSubsBytes, nullptr, 0},
    {"TunnelSubsCheck", "TunnelSubsReadParse", kTunnelSubsBytes, nullptr, 0},
};
// The most a step's time may grow between neighbouring scales, as the
// exponent of its growth against the growth of the bytes it reads (and writes).
constexpr double kGrowthTarget = 1.05;

// Keeps every run's time per iteration (in ms) beside the console output:
// CPU time, which other processes on a shared machine disturb less than the
// wall clock, and the wall clock beside it. With repetitions each step keeps
// every repetition, and the table reads their median and range.
class Collector : public benchmark::ConsoleReporter {
public:
    struct Times {
        std::vector<double> cpu, real;
    };
    std::map<std::string, Times> ms;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            // The aggregates (mean, median, deviation) are computed here from
            // the repetitions themselves.
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const double unit = r.time_unit == benchmark::kMillisecond ? 1.0 : 1e-3;
            Times &t = ms[r.run_name.function_name];
            t.cpu.push_back(r.GetAdjustedCPUTime() * unit);
            t.real.push_back(r.GetAdjustedRealTime() * unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string name_of(const char *step, int k) { return std::string(step) + "/x" + std::to_string(k); }

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string fixed2(double v) {
    char b[32];
    snprintf(b, sizeof b, "%.2f", v);
    return b;
}
std::string fmt_missed(const char *step, int k, const char *what, double got, double target) {
    return std::string(step) + " at " + std::to_string(k) + "x: " + what + " " + fixed2(got) + " (target " + fixed2(target) + ")";
}

void print_table(const Collector &c) {
    auto times = [&](const char *step, int k) -> const Collector::Times * {
        auto it = c.ms.find(name_of(step, k));
        return it == c.ms.end() ? nullptr : &it->second;
    };
    auto cpu = [&](const char *step, int k) {
        const Collector::Times *t = times(step, k);
        return t ? median(t->cpu) : NAN;
    };
    // The fastest repetition: the least disturbed by the machine's other work.
    auto fastest = [&](const char *step, int k) {
        const Collector::Times *t = times(step, k);
        return t && !t->cpu.empty() ? *std::min_element(t->cpu.begin(), t->cpu.end()) : NAN;
    };
    // The median of the ratios of each repetition to the reference's of the
    // same round (ZEX_BENCH_ROUNDS): a pair measured seconds apart.
    auto paired = [&](const char *step, const char *reference, int k) -> double {
        const Collector::Times *o = times(step, k), *r = times(reference, k);
        if (!o || !r || o->cpu.size() != r->cpu.size()) return NAN;
        std::vector<double> ratios;
        for (size_t i = 0; i < o->cpu.size(); ++i) ratios.push_back(o->cpu[i] / r->cpu[i]);
        return median(ratios);
    };
    auto real = [&](const char *step, int k) {
        const Collector::Times *t = times(step, k);
        return t ? median(t->real) : NAN;
    };
    size_t reps = 0;
    for (const auto &[name, t] : c.ms) reps = std::max(reps, t.cpu.size());
    // The bytes of a scale's file (or written text), as its process measured them.
    auto bytes = [&](const char *what, int k) { return what ? cpu(what, k) : NAN; };
    // The exponent of a step's growth from scale a to scale b against the
    // growth of the bytes: 1 grows as the file does.
    auto by_bytes = [&](double ta, double tb, const char *what, int a, int b) {
        return std::log(tb / ta) / std::log(bytes(what, b) / bytes(what, a));
    };
    // The ratio a target is held to: the median of the rounds' ratios where
    // the steps ran in rounds, else the medians' ratio.
    auto held_ratio = [&](const Pair &p, int k) {
        const double r = paired(p.ours, p.reference, k);
        return std::isnan(r) ? cpu(p.ours, k) / cpu(p.reference, k) : r;
    };
    printf("\nCPU time per iteration%s; fastest: the ratio of the fastest repetitions; paired: the median of each round's\n"
           "ratio; ratio min..max pairs the fastest and the slowest repetitions; exp: the growth exponent from the scale\n"
           "before, against the scale (x2) and against the bytes of the file (save also of the text it writes); target:\n"
           "the ratio's (paired where the steps ran in rounds) and the growth's by bytes (<= %.2f)\n",
           reps > 1 ? ", median of the repetitions" : "", kGrowthTarget);
    printf("%-24s %5s %11s %11s %7s %7s %7s %15s %8s %8s %8s %8s %9s %s\n", "step", "scale", "ours ms", "ref ms", "ratio", "fastest",
           "paired", "ratio min..max", "exp x2", "exp byte", "ref byte", "written", "wall rat", "target");
    std::vector<std::string> missed;
    for (const Pair &p : kPairs)
        for (int k : kScales) {
            const double o = cpu(p.ours, k), r = cpu(p.reference, k);
            const Collector::Times *to = times(p.ours, k), *tr = times(p.reference, k);
            double lo = NAN, hi = NAN;
            if (to && tr && !to->cpu.empty() && !tr->cpu.empty()) {
                lo = *std::min_element(to->cpu.begin(), to->cpu.end()) / *std::max_element(tr->cpu.begin(), tr->cpu.end());
                hi = *std::max_element(to->cpu.begin(), to->cpu.end()) / *std::min_element(tr->cpu.begin(), tr->cpu.end());
            }
            printf("%-24s %5d %11.4g %11.4g %7.2f %7.2f %7.2f %7.2f..%-7.2f", p.ours, k, o, r, o / r,
                   fastest(p.ours, k) / fastest(p.reference, k), paired(p.ours, p.reference, k), lo, hi);
            double growth = NAN;
            if (k > 1) {
                const int a = k / 2;
                growth = by_bytes(cpu(p.ours, a), o, p.bytes, a, k);
                printf(" %8.2f %8.2f %8.2f", std::log2(o / cpu(p.ours, a)), growth, by_bytes(cpu(p.reference, a), r, p.bytes, a, k));
                if (p.written) {
                    const double w = by_bytes(cpu(p.ours, a), o, p.written, a, k);
                    printf(" %8.2f", w);
                    growth = std::max(growth, w);
                } else {
                    printf(" %8s", "");
                }
            } else {
                printf(" %8s %8s %8s %8s", "", "", "", "");
            }
            printf(" %9.2f", real(p.ours, k) / real(p.reference, k));
            if (p.target > 0 && !std::isnan(o) && !std::isnan(r)) {
                const double ratio = held_ratio(p, k);
                const bool ratio_ok = ratio <= p.target, growth_ok = std::isnan(growth) || growth <= kGrowthTarget;
                printf(" <=%.1f %s", p.target, ratio_ok && growth_ok ? "held" : !ratio_ok ? "ratio missed" : "growth missed");
                if (!ratio_ok) missed.push_back(fmt_missed(p.ours, k, "ratio", ratio, p.target));
                if (!growth_ok) missed.push_back(fmt_missed(p.ours, k, "growth by bytes", growth, kGrowthTarget));
            }
            printf("\n");
        }
    for (const Pair &p : kPairs) {
        const double o1 = cpu(p.ours, 1), o8 = cpu(p.ours, 8);
        printf("%-24s growth exponent 1x..8x: %.2f (fastest %.2f), by bytes %.2f%s\n", p.ours, std::log2(o8 / o1) / 3.0,
               std::log2(fastest(p.ours, 8) / fastest(p.ours, 1)) / 3.0, by_bytes(o1, o8, p.bytes, 1, 8),
               p.written ? (" (by bytes written " + fixed2(by_bytes(o1, o8, p.written, 1, 8)) + ")").c_str() : "");
    }
    printf("\nBytes of each scale's file (and of the text its save writes):");
    for (int k : kScales) printf(" %dx %.0f (%.0f)", k, bytes(kFileBytes, k), bytes(kSavedBytes, k));
    printf("\nTargets: %s\n", missed.empty() ? "every one held at every scale" : "missed:");
    for (const std::string &m : missed) printf("  %s\n", m.c_str());
    // Per area: the ratio of the area's file at each scale, its times at 8x
    // and the exponents of ours and of the reference.
    printf("\nPer area: the base with the area (and the areas it refers to), CPU time%s\n",
           reps > 1 ? ", medians of the repetitions" : "");
    printf("%-20s %-6s %7s %7s %7s %7s %10s %10s %10s %10s %8s %8s\n", "area", "step", "1x", "2x", "4x", "8x", "8x fastest",
           "8x paired", "8x ms", "8x ref ms", "exp", "exp ref");
    for (const Area &a : areas())
        for (const AreaPair &p : kAreaPairs) {
            const auto t = [&](AreaStep s, int k) { return cpu(area_step(a.with, s).c_str(), k); };
            printf("%-20s %-6s", a.name.c_str(), p.ours);
            for (int k : kScales) printf(" %7.2f", t(p.o, k) / t(p.r, k));
            const std::string o = area_step(a.with, p.o), r = area_step(a.with, p.r);
            printf(" %10.2f %10.2f %10.3f %10.3f %8.2f %8.2f\n", fastest(o.c_str(), 8) / fastest(r.c_str(), 8),
                   paired(o.c_str(), r.c_str(), 8), t(p.o, 8), t(p.r, 8), std::log2(t(p.o, 8) / t(p.o, 1)) / 3.0,
                   std::log2(t(p.r, 8) / t(p.r, 1)) / 3.0);
        }
}

using Fn = void (*)(benchmark::State &, int);
struct Step {
    const char *name;
    Fn fn;
};
// In the order they run at each scale: the load first, so that the later
// steps see that scale's configuration.
const Step kSteps[] = {
    {"Load", BM_Load},
    {"ReadParse", BM_ReadParse},
    {"Check", BM_Check},
    {"NeedToApplyAfterCopy", BM_NeedToApplyAfterCopy},
    {"NeedToApplyFull", BM_NeedToApplyFull},
    {"Memcmp", BM_Memcmp},
    {"RootCopy", BM_RootCopy},
    {"CopyToFreshRunning", BM_CopyToFreshRunning},
    {"CopyCandidateToRunning", BM_CopyCandidateToRunning},
    {"CopyAfterLoad", BM_CopyAfterLoad},
    {"Memcpy", BM_Memcpy},
    {"Save", BM_Save},
    {"PrintWrite", BM_PrintWrite},
    {"TunnelLoad", BM_TunnelLoad},
    {"TunnelReadParse", BM_TunnelReadParse},
    {"TunnelCheck", BM_TunnelCheck},
    {"TunnelSubsLoad", zex::bench::BM_TunnelSubsLoad},
    {"TunnelSubsReadParse", zex::bench::BM_TunnelSubsReadParse},
    {"TunnelSubsCheck", zex::bench::BM_TunnelSubsCheck},
};

// Runs child(out) in a process of its own, which hands its results through a
// pipe to read(in) in this one; true when both succeed and the child exits 0.
template <typename Child, typename Read>
bool in_child(Child child, Read read) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        FILE *out = fdopen(fds[1], "w");
        const bool sent = out && child(out) && fclose(out) == 0;
        zex::bench::scratch_remove();
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    FILE *in = fdopen(fds[0], "r");
    if (!in) return false;
    const bool got = read(in);
    fclose(in);
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && got;
}

// Each scale runs in a process of its own, forked before the library is
// touched: the steps of one scale never run in a heap grown by the smaller
// scales, and the memory-bound references (read + parse, memcpy, memcmp) are
// measured in the same fresh state as the steps beside them. The child hands
// its times to the parent through a pipe, one "name cpu real" line each.
bool run_scale(int k, int argc, char **argv, Collector &all) {
    const auto child = [&](FILE *out) {
        // ZEX_BENCH_ROUNDS=n registers the steps n times over, in their
        // order each time: a step's repetitions alternate with its
        // reference's, so that a burst of the machine's other work meets
        // both rather than all the repetitions of one.
        const char *rounds_env = getenv("ZEX_BENCH_ROUNDS");
        const int rounds = rounds_env && atoi(rounds_env) > 0 ? atoi(rounds_env) : 1;
        for (int round = 0; round < rounds; ++round) {
            for (const Step &s : kSteps)
                benchmark::RegisterBenchmark(name_of(s.name, k).c_str(), s.fn, k)->Unit(benchmark::kMillisecond)->MinTime(0.2);
            for (const Area &a : areas())
                for (AreaStep s : {AreaStep::load, AreaStep::read_parse, AreaStep::check, AreaStep::save, AreaStep::print_write})
                    benchmark::RegisterBenchmark(name_of(area_step(a.with, s).c_str(), k).c_str(), BM_AreaStep, k, a.with, s)
                        ->Unit(benchmark::kMillisecond)
                        ->MinTime(0.1);
        }
        benchmark::Initialize(&argc, argv);
        Collector c;
        benchmark::RunSpecifiedBenchmarks(&c);
        for (const auto &[name, t] : c.ms)
            for (size_t i = 0; i < t.cpu.size(); ++i) fprintf(out, "%s %.17g %.17g\n", name.c_str(), t.cpu[i], t.real[i]);
        // The sizes the growth is read against, as a time each.
        loaded(k);
        const std::pair<const char *, std::string> sizes[] = {{kFileBytes, file_of(k)},
                                                              {kSavedBytes, saved_file_of(k)},
                                                              {kTunnelBytes, tunnel_file_of(k)},
                                                              {kTunnelSubsBytes, zex::bench::tunnel_subs_file(k)}};
        for (const auto &[what, path] : sizes) {
            const double n = file_bytes(path);
            fprintf(out, "%s %.17g %.17g\n", name_of(what, k).c_str(), n, n);
        }
        fflush(stdout);
        return true;
    };
    return in_child(child, [&](FILE *in) {
        char name[256];
        double cpu = 0, real = 0;
        while (fscanf(in, "%255s %lf %lf", name, &cpu, &real) == 3) {
            all.ms[name].cpu.push_back(cpu);
            all.ms[name].real.push_back(real);
        }
        return true;
    });
}

// Peak resident memory (getrusage's ru_maxrss) of a process of its own that
// does one scale's load and validation and nothing else: after the block is
// initialised, after the load and after the validation, in MiB, beside the
// block's size. The file is generated by a process of its own before, as a
// router finds its file written: the generator's texts are no load's.
struct Rss {
    double init = NAN, load = NAN, check = NAN;
};
double peak_mib() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024;  // kilobytes
}
bool measure_rss(int k, Rss *out) {
    const auto child = [k](FILE *to_parent) {
        const std::string path = zex::bench::scratch_dir() + "/tmp/scale-rss-" + std::to_string(k) + ".json";
        const pid_t writer = fork();
        if (writer < 0) return false;
        if (writer == 0) {
            std::error_code ec;
            std::filesystem::create_directories(zex::bench::scratch_dir() + "/tmp", ec);
            std::ofstream file(path, std::ios::binary);
            file << zex::bench::generate(k);
            file.close();
            _exit(file ? 0 : 1);
        }
        int written = 0;
        if (waitpid(writer, &written, 0) != writer || !WIFEXITED(written) || WEXITSTATUS(written) != 0) return false;
        (void)block();
        zex::bench::write_wireguard_keys();
        Rss r;
        r.init = peak_mib();
        ZEXconfig_copy_default_to_candidate(block());
        if (ZEXconfig_load(block(), path.c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr) != 0) return false;
        r.load = peak_mib();
        ZEXobject_error_ctx *nat_ctx = ZEXobject_error_ctx_create();
        ZEXobject_error_description err{};
        if (ZEXconfig_check_configs(block(), nullptr, nat_ctx, &err) != 0) return false;
        r.check = peak_mib();
        return fprintf(to_parent, "%.17g %.17g %.17g\n", r.init, r.load, r.check) > 0;
    };
    return in_child(child, [out](FILE *in) { return fscanf(in, "%lf %lf %lf", &out->init, &out->load, &out->check) == 3; });
}

}  // namespace

int main(int argc, char **argv) {
    Collector all;
    std::map<int, Rss> rss;
    for (int k : kScales) {
        fflush(stdout);
        if (!measure_rss(k, &rss[k])) fprintf(stderr, "scale %d: the memory measurement failed\n", k);
        if (!run_scale(k, argc, argv, all)) {
            fprintf(stderr, "scale %d: the benchmark process failed\n", k);
            return 1;
        }
    }
    printf("\nEach scale measured in a fresh process; work files under %s.", zex::bench::scratch_parent().c_str());
    print_table(all);
    const double block_mib = static_cast<double>(sizeof(ZEXconfigs)) / (1 << 20);
    printf("\nPeak resident memory of a process that loads and validates one scale (MiB; the block is %.1f MiB)\n", block_mib);
    printf("%5s %10s %10s %12s %14s\n", "scale", "init", "load", "validation", "above block");
    for (int k : kScales) {
        const Rss &r = rss[k];
        printf("%5d %10.1f %10.1f %12.1f %14.1f\n", k, r.init, r.load, r.check, r.check - block_mib);
    }
    return 0;
}
