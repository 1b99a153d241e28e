// A small driver for the fuzz target where no libFuzzer is at hand (g++):
// it runs every seed once, then deterministic mutations of the seeds (byte
// flips, byte and token insertions, deletions, duplications, splices of two
// inputs, and edits of the JSON tree: members dropped, values replaced,
// members copied from another input, keys renamed) until the time budget is
// spent, or --runs N mutated inputs have run. The same seed value and corpus
// give the same inputs.
//
// With a merge base, at least half of the merge road's time goes to changes:
// a small seed mutated (often with members and values of the base itself)
// and loaded over the base alone, as a second file over the first; the
// general mutations and the seeds' replay share the rest. When the replay
// leaves too little of the budget for that, the changes run on past it, for
// at most the budget again.
//
//   zex_fuzz [--seconds N] [--seed S] [--merge-base FILE] [--findings DIR]
//            [--keep-going] [--max-len BYTES] [--runs N] PATH...
//
// PATH is a file or a directory, searched for *.json files. A finding (an
// input whose validated configuration does not come back) is written to
// DIR as finding-<n>.json; without --keep-going the first one ends the run
// with status 1.
#include <cjson/cJSON.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz.hpp"

namespace {

namespace fs = std::filesystem;
using zex::fuzz::Outcome;

// The largest seed that starts a change over the merge base: a change holds
// a few elements, the base the whole configuration.
constexpr size_t kChangeMaxBytes = 16 * 1024;

// xorshift64*: the same numbers on every platform and library.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1Dull;
    }
    size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
    bool chance(unsigned in) { return below(in) == 0; }
};

std::string read_file(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void collect(const fs::path &p, std::vector<fs::path> &out) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        for (const auto &e : fs::recursive_directory_iterator(p, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    } else if (fs::is_regular_file(p, ec)) {
        out.push_back(p);
    } else {
        fprintf(stderr, "zex_fuzz: no such seed path '%s'\n", p.c_str());
        exit(64);
    }
}

// Every JSON text (keys and strings) and number of the seeds, as tokens to
// insert and values to put in: the names and numbers that other elements
// refer to (a VLAN id, a bundle number) are the ones that make conflicts.
void harvest(const cJSON *n, std::set<std::string> &texts, std::set<double> &numbers) {
    for (const cJSON *c = n ? n->child : nullptr; c; c = c->next) {
        if (c->string) texts.insert(c->string);
        if (cJSON_IsString(c) && c->valuestring) texts.insert(c->valuestring);
        if (cJSON_IsNumber(c)) numbers.insert(c->valuedouble);
        harvest(c, texts, numbers);
    }
}

// The texts that each key holds across the seeds (a port's "port-mode":
// "routerport", "switchport", "hybrid"): a change puts another of them in.
void harvest_words(const cJSON *n, std::map<std::string, std::set<std::string>> &words) {
    for (const cJSON *c = n ? n->child : nullptr; c; c = c->next) {
        if (c->string && cJSON_IsString(c) && c->valuestring) words[c->string].insert(c->valuestring);
        harvest_words(c, words);
    }
}

void objects_of(cJSON *n, std::vector<cJSON *> &out) {
    if (!n) return;
    if (cJSON_IsObject(n)) out.push_back(n);
    for (cJSON *c = n->child; c; c = c->next) objects_of(c, out);
}

class Mutator {
public:
    Mutator(uint64_t seed, std::vector<std::string> tokens, std::vector<double> numbers)
        : rng_(seed), tokens_(std::move(tokens)), numbers_(std::move(numbers)) {}

    // Tree edits keep the text JSON, so most inputs reach past the parser;
    // one round in four works on the bytes.
    std::string mutate(const std::string &a, const std::string &b) {
        std::string out = a;
        const size_t rounds = 1 + rng_.below(3);
        for (size_t i = 0; i < rounds; ++i) out = rng_.chance(4) ? bytes(out, b) : tree(out, b);
        return out;
    }

    // A change over the merge base stays JSON (the general mutations try
    // the bytes): one or two edits of its tree.
    // Half of the edits put another word of a member's key in its place.
    std::string change(const std::string &a, const std::string &b) {
        std::string out = rng_.chance(2) ? word(a) : tree(a, b);
        if (rng_.chance(2)) out = rng_.chance(2) ? word(out) : tree(out, b);
        return out;
    }

    void set_words(std::map<std::string, std::set<std::string>> words) {
        for (auto &[key, texts] : words)
            if (texts.size() > 1) words_[key].assign(texts.begin(), texts.end());
    }

    // A change of one element that the base holds: the base's version and
    // the element under its own path, alone (a port, a VLAN, a rule), so
    // that the edits after it change what the base's other elements rely on.
    std::string excerpt(const cJSON *base) {
        std::vector<std::vector<const cJSON *>> &paths = base_paths_;
        if (paths.empty()) {
            std::vector<const cJSON *> path;
            elements(base, path, paths);
        }
        if (paths.empty()) return "{}";
        const std::vector<const cJSON *> &at = paths[rng_.below(paths.size())];
        cJSON *doc = cJSON_CreateObject();
        if (const cJSON *v = cJSON_GetObjectItemCaseSensitive(base, "version"))
            cJSON_AddItemToObject(doc, "version", cJSON_Duplicate(v, 1));
        cJSON *into = doc;
        for (size_t i = 0; i + 1 < at.size(); ++i) {
            cJSON *next = cJSON_CreateObject();
            cJSON_AddItemToObject(into, at[i]->string, next);
            into = next;
        }
        cJSON_AddItemToObject(into, at.back()->string, cJSON_Duplicate(at.back(), 1));
        char *t = cJSON_PrintUnformatted(doc);
        std::string out = t ? t : "{}";
        free(t);
        cJSON_Delete(doc);
        return out;
    }

private:
    // A member whose key holds several words across the seeds takes
    // another of them; an input without one is left as it is.
    std::string word(const std::string &a) {
        cJSON *ja = cJSON_Parse(a.c_str());
        if (!ja) return a;
        std::vector<cJSON *> objs, members;
        objects_of(ja, objs);
        for (cJSON *o : objs)
            for (cJSON *c = o->child; c; c = c->next)
                if (c->string && cJSON_IsString(c) && words_.count(c->string)) members.push_back(c);
        std::string out = a;
        if (!members.empty()) {
            cJSON *m = members[rng_.below(members.size())];
            const std::vector<std::string> &texts = words_.at(m->string);
            cJSON_SetValuestring(m, texts[rng_.below(texts.size())].c_str());
            char *t = cJSON_PrintUnformatted(ja);
            if (t) out = t;
            free(t);
        }
        cJSON_Delete(ja);
        return out;
    }

    // Every object two or more levels below the root but the version's:
    // the areas' elements and the members that hold them.
    static void elements(const cJSON *n, std::vector<const cJSON *> &path,
                         std::vector<std::vector<const cJSON *>> &out) {
        for (const cJSON *c = n->child; c; c = c->next) {
            if (!cJSON_IsObject(c) || !c->string || (path.empty() && !strcmp(c->string, "version"))) continue;
            path.push_back(c);
            if (path.size() >= 2) out.push_back(path);
            elements(c, path, out);
            path.pop_back();
        }
    }

public:

private:
    const std::string &token() { return tokens_[rng_.below(tokens_.size())]; }

    std::string bytes(std::string s, const std::string &b) {
        static const char kChars[] = "{}[]\":,.-+0123456789aeflnrstu\\ \t\n/eE";
        const size_t pos = rng_.below(s.size() + 1);
        switch (rng_.below(7)) {
        case 0:
            if (!s.empty()) s[rng_.below(s.size())] ^= static_cast<char>(1u << rng_.below(8));
            break;
        case 1:
            if (!s.empty()) s[rng_.below(s.size())] = kChars[rng_.below(sizeof kChars - 1)];
            break;
        case 2:
            s.insert(pos, token());
            break;
        case 3:
            s.insert(pos, "\"" + token() + "\"");
            break;
        case 4:
            if (!s.empty()) s.erase(rng_.below(s.size()), 1 + rng_.below(16));
            break;
        case 5:
            if (!s.empty()) {
                const size_t from = rng_.below(s.size());
                s.insert(pos, s.substr(from, 1 + rng_.below(64)));
            }
            break;
        default:
            s = s.substr(0, pos) + b.substr(std::min(b.size(), rng_.below(b.size() + 1)));
            break;
        }
        return s;
    }

    cJSON *value() {
        static const char *const kNumbers[] = {"0", "1", "-1", "2", "255", "256", "65535", "65536", "4094", "4095",
                                               "2147483647", "2147483648", "4294967295", "4294967296", "-2147483649",
                                               "1.5", "1e309", "9007199254740993"};
        switch (rng_.below(7)) {
        case 0: return cJSON_CreateNumber(atof(kNumbers[rng_.below(std::size(kNumbers))]));
        case 6:
            if (!numbers_.empty()) return cJSON_CreateNumber(numbers_[rng_.below(numbers_.size())]);
            return cJSON_CreateNumber(0);
        case 1: return cJSON_CreateString(token().c_str());
        case 2: return cJSON_CreateBool(rng_.chance(2));
        case 3: return cJSON_CreateObject();
        case 4: return cJSON_CreateString("");
        default: return cJSON_CreateString(std::string(1 + rng_.below(80), 'x').c_str());
        }
    }

    std::string tree(const std::string &a, const std::string &b) {
        cJSON *ja = cJSON_Parse(a.c_str());
        if (!ja) return bytes(a, b);
        std::vector<cJSON *> objs;
        objects_of(ja, objs);
        if (objs.empty()) {  // a bare value: nothing to edit as a tree
            cJSON_Delete(ja);
            return bytes(a, b);
        }
        cJSON *o = objs[rng_.below(objs.size())];
        const int n = cJSON_GetArraySize(o);
        switch (rng_.below(4)) {
        case 0:  // drop a member
            if (n) cJSON_DeleteItemFromArray(o, static_cast<int>(rng_.below(static_cast<size_t>(n))));
            break;
        case 1:  // replace a member's value
            if (n) {
                cJSON *m = cJSON_GetArrayItem(o, static_cast<int>(rng_.below(static_cast<size_t>(n))));
                if (m && m->string) cJSON_ReplaceItemInObjectCaseSensitive(o, m->string, value());
            }
            break;
        case 2: {  // copy a member of the other input
            cJSON *jb = cJSON_Parse(b.c_str());
            std::vector<cJSON *> others;
            objects_of(jb, others);
            cJSON *from = others.empty() ? nullptr : others[rng_.below(others.size())];
            const int fn = from ? cJSON_GetArraySize(from) : 0;
            cJSON *m = fn ? cJSON_GetArrayItem(from, static_cast<int>(rng_.below(static_cast<size_t>(fn)))) : nullptr;
            if (m && m->string) {
                if (cJSON_GetObjectItemCaseSensitive(o, m->string))
                    cJSON_ReplaceItemInObjectCaseSensitive(o, m->string, cJSON_Duplicate(m, 1));
                else
                    cJSON_AddItemToObject(o, m->string, cJSON_Duplicate(m, 1));
            }
            cJSON_Delete(jb);
            break;
        }
        default:  // rename a member (list elements are keyed by name)
            if (n) {
                cJSON *m = cJSON_GetArrayItem(o, static_cast<int>(rng_.below(static_cast<size_t>(n))));
                if (m) {
                    cJSON *v = cJSON_DetachItemViaPointer(o, m);
                    const std::string key = rng_.chance(4) ? token() + " " + token() : token();
                    cJSON_AddItemToObject(o, key.c_str(), v);
                }
            }
            break;
        }
        char *t = cJSON_PrintUnformatted(ja);
        std::string out = t ? t : a;
        free(t);
        cJSON_Delete(ja);
        return out;
    }

    Rng rng_;
    std::map<std::string, std::vector<std::string>> words_;  // by key, the texts it holds
    std::vector<std::vector<const cJSON *>> base_paths_;  // the base's elements, by their paths
    std::vector<std::string> tokens_;
    std::vector<double> numbers_;
};

}  // namespace

namespace {

int usage() {
    fprintf(stderr,
            "usage: zex_fuzz [--seconds N] [--seed S] [--merge-base FILE] [--findings DIR] [--keep-going]\n"
            "                [--max-len BYTES] [--runs N] [--shard K/N] PATH...\n");
    return 64;
}

}  // namespace

int main(int argc, char **argv) {
    double seconds = 60;
    uint64_t seed = 1;
    size_t max_len = 1 << 20;
    size_t runs = 0;  // mutated inputs to run at most, 0 for no bound
    bool keep_going = false;
    // --shard K/N: this process takes every N-th file from the K-th on, so
    // that N processes side by side replay the seeds once between them.
    unsigned shard = 0, shards = 1;
    std::string findings_dir, merge_base;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has = i + 1 < argc;
        if (a == "--seconds" && has) seconds = atof(argv[++i]);
        else if (a == "--seed" && has) seed = strtoull(argv[++i], nullptr, 10);
        else if (a == "--max-len" && has) max_len = strtoull(argv[++i], nullptr, 10);
        else if (a == "--runs" && has) runs = strtoull(argv[++i], nullptr, 10);
        else if (a == "--merge-base" && has) merge_base = argv[++i];
        else if (a == "--findings" && has) findings_dir = argv[++i];
        else if (a == "--keep-going") keep_going = true;
        else if (a == "--shard" && has) {
            char tail = 0;
            if (sscanf(argv[++i], "%u/%u%c", &shard, &shards, &tail) != 2 || shards == 0 || shard >= shards) return usage();
        } else if (a.rfind("--", 0) == 0) return usage();
        else collect(a, files);
    }
    if (files.empty()) return usage();
    std::sort(files.begin(), files.end());
    if (shards > 1) {
        std::vector<fs::path> mine;
        for (size_t i = shard; i < files.size(); i += shards) mine.push_back(files[i]);
        files = std::move(mine);
        if (files.empty()) return usage();
    }

    std::vector<std::string> pool;
    std::set<std::string> tokens{"", "1", "u0", "u1", "vlan 1", "gigabitethernet 1/0/1", "bridge 1"};
    std::set<double> numbers;
    std::map<std::string, std::set<std::string>> words;
    for (const fs::path &p : files) {
        pool.push_back(read_file(p));
        if (cJSON *j = cJSON_Parse(pool.back().c_str())) {
            harvest(j, tokens, numbers);
            harvest_words(j, words);
            cJSON_Delete(j);
        }
    }
    if (!merge_base.empty()) {
        const std::string base = read_file(merge_base);
        if (base.empty()) return fprintf(stderr, "zex_fuzz: empty merge base '%s'\n", merge_base.c_str()), 64;
        zex::fuzz::set_merge_base(base);
    }
    if (!findings_dir.empty()) fs::create_directories(findings_dir);
    const size_t seeds = pool.size();

    struct {
        size_t inputs = 0, loaded = 0, fresh_trips = 0, merged_trips = 0, findings = 0, unconfirmed = 0;
        size_t changes = 0, changes_loaded = 0, changes_trips = 0;
        double merge_seeds = 0, merge_mutations = 0, merge_changes = 0;  // the merge road's seconds
    } n;
    // Answers whether the input loaded on the road that its kind is for (a
    // change: over the base).
    auto record = [&](const std::string &input, const char *origin, zex::fuzz::Roads roads, double *merge_time) {
        const zex::fuzz::Result r =
            zex::fuzz::run_one(reinterpret_cast<const uint8_t *>(input.data()), input.size(), roads);
        ++n.inputs;
        n.loaded += r.loaded;
        n.fresh_trips += r.fresh == Outcome::RoundTrip;
        n.merged_trips += r.merged == Outcome::RoundTrip;
        *merge_time += r.merge_seconds;
        const bool took = roads == zex::fuzz::Roads::Merge ? r.merge_loaded : r.loaded;
        if (r.fresh != Outcome::Finding && r.merged != Outcome::Finding) return took;
        if (!r.confirmed) {
            // Seen only after a partial reset: the driver's fault, not the library's.
            ++n.unconfirmed;
            fprintf(stderr, "zex_fuzz: a finding that a clean run does not repeat (%s)\n", origin);
            return false;
        }
        ++n.findings;
        fprintf(stderr, "zex_fuzz: finding %zu (%s, %s road), %zu bytes\n", n.findings, origin,
                r.fresh == Outcome::Finding ? "fresh" : "merged", input.size());
        if (!findings_dir.empty()) {
            const std::string path = findings_dir + "/finding-" + std::to_string(n.findings) + ".json";
            std::ofstream(path, std::ios::binary) << input;
            fprintf(stderr, "zex_fuzz: written to %s\n", path.c_str());
        }
        if (!keep_going) {
            fprintf(stderr, "zex_fuzz: stopped at the first finding\n");
            exit(1);
        }
        return false;
    };

    const auto start = std::chrono::steady_clock::now();
    // A small seed may be a change that loads only over the base (a
    // reproducer of a merge's fault among them): it takes both roads.
    for (size_t i = 0; i < seeds; ++i)
        record(pool[i], files[i].c_str(), pool[i].size() <= kChangeMaxBytes ? zex::fuzz::Roads::Both : zex::fuzz::Roads::Sampled,
               &n.merge_seeds);

    // The changes start from the small seeds (a few elements, as a change
    // is); one that loads over the base joins them.
    std::vector<std::string> changes;
    if (!merge_base.empty())
        for (const std::string &s : pool)
            if (s.size() <= kChangeMaxBytes) changes.push_back(s);
    const std::string base_text = merge_base.empty() ? std::string() : read_file(merge_base);
    cJSON *base_tree = merge_base.empty() ? nullptr : cJSON_Parse(base_text.c_str());
    if (!merge_base.empty() && !base_tree) return fprintf(stderr, "zex_fuzz: the merge base is not JSON\n"), 64;
    const size_t change_seeds = changes.size();

    Mutator mut(seed, std::vector<std::string>(tokens.begin(), tokens.end()),
                std::vector<double>(numbers.begin(), numbers.end()));
    if (base_tree) harvest_words(base_tree, words);
    mut.set_words(std::move(words));
    Rng pick(seed ^ 0xA5A5A5A5u);
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    auto changes_behind = [&] {
        return !changes.empty() && n.merge_changes < n.merge_seeds + n.merge_mutations;
    };
    for (double t = elapsed(); (t < seconds || (changes_behind() && t < 2 * seconds)) && (!runs || n.inputs < seeds + runs);
         t = elapsed()) {
        if (changes_behind()) {
            // A change over the base: members and values of the base itself
            // (copied in, renamed, replaced) make its conflicts with the base.
            // Half of them start from one of the base's own elements.
            const std::string a = pick.chance(2) ? mut.excerpt(base_tree) : changes[pick.below(changes.size())];
            const std::string &b = pick.chance(2) ? base_text : pool[pick.below(pool.size())];
            std::string input = mut.change(a, b);
            if (input.size() > max_len) input.resize(max_len);
            ++n.changes;
            const size_t trips = n.merged_trips;
            const bool took = record(input, "change over the base", zex::fuzz::Roads::Merge, &n.merge_changes);
            n.changes_loaded += took;
            n.changes_trips += n.merged_trips - trips;
            if (took && input.size() <= kChangeMaxBytes && changes.size() < change_seeds + 4096)
                changes.push_back(std::move(input));
            continue;
        }
        const std::string &a = pool[pick.below(pool.size())];
        const std::string &b = pool[pick.below(pool.size())];
        std::string input = mut.mutate(a, b);
        if (input.size() > max_len) input.resize(max_len);
        // An input that loads joins the pool: later mutations start deeper.
        if (record(input, "mutation", zex::fuzz::Roads::Sampled, &n.merge_mutations) && pool.size() < seeds + 4096)
            pool.push_back(std::move(input));
    }
    cJSON_Delete(base_tree);
    const double t = elapsed();
    printf("zex_fuzz: %zu inputs (%zu seeds) in %.1f s, %.1f per second; %zu loaded, %zu round trips after a fresh load, "
           "%zu after a merge; %zu findings (%zu unconfirmed)\n",
           n.inputs, seeds, t, t > 0 ? n.inputs / t : 0.0, n.loaded, n.fresh_trips, n.merged_trips, n.findings,
           n.unconfirmed);
    if (!merge_base.empty())
        printf("zex_fuzz: merge road %.1f s: %.1f s over the seeds, %.1f s over mutations, %.1f s over %zu changes "
               "(%zu loaded over the base, %zu round trips)\n",
               n.merge_seeds + n.merge_mutations + n.merge_changes, n.merge_seeds, n.merge_mutations, n.merge_changes,
               n.changes, n.changes_loaded, n.changes_trips);
    return n.findings || n.unconfirmed ? 1 : 0;
}
