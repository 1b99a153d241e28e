// The road built from what the upgrade steps declare they read and write
// (migration/step_forms.hpp): for every step of the chain, a small stored file
// of the step's format holding each form it reads, and files of the format it
// answers holding each form it writes, and of the latest older format that
// still holds that form (the later steps, run on the form's file, leave it as
// it is up to that format: an early step's form that a later router stored
// unchanged). Each goes the road of a stored file: the
// load upgrades it the rest of the way and accepts it, the validation refuses
// it only with a reason (a small file lacks much that a whole one holds), it
// saves, and the save loads back and saves the same bytes. A form that the
// current format holds is never left out on the way; one declared as having
// no place there is left out with a warning.
//
// A case that fails for a reason known and not yet mended is listed in
// declared_faults.inc with that reason; a listed case that passes fails, so
// that the list only shrinks. ZEX_ROAD_SEEDS names a directory that takes
// every case's stored file (scripts/fuzz-seeds.py gathers them as fuzz seeds).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "migration/road/rows.hpp"
#include "migration/step_forms.hpp"
#include "migration/walker.hpp"
#include "zex_syslog.h"

namespace {

using zex::mig::FormEnd;
using zex::mig::StepForm;
using zex_test::Json;
using zex_test::road::left_out_lines;
using zex_test::road::stored_file;

// One step of a path: a member key, a list element (any element; the key is
// a sample) or an array item.
struct Seg {
    std::string key;
    enum Kind { member, element, item } kind;
};

// The steps of a declared path; false when it is not of the declared syntax.
bool segments(const char *path, std::vector<Seg> &out) {
    out.clear();
    for (const char *p = path; p && *p;) {
        if (*p == '[') {
            // The element's key ends at the bracket that ends the path or
            // stands before the next step: a key may hold brackets itself.
            const char *end = strchr(p, ']');
            while (end && end[1] && end[1] != '.' && end[1] != '[') end = strchr(end + 1, ']');
            if (!end) return false;
            if (end == p + 1) {
                if (out.empty() || out.back().kind == Seg::item) return false;
                out.push_back({"", Seg::item});
            } else {
                out.push_back({std::string(p + 1, end), Seg::element});
            }
            p = end + 1;
            if (*p == '.') ++p;
            continue;
        }
        const char *end = p + strcspn(p, ".[");
        if (end == p) return false;
        out.push_back({std::string(p, end), Seg::member});
        p = *end == '.' ? end + 1 : end;
    }
    return !out.empty() && out.front().kind != Seg::item;
}

// The value at a path of a tree, null when the tree has none there.
const cJSON *at_path(const cJSON *root, const std::vector<Seg> &segs) {
    const cJSON *at = root;
    for (const Seg &s : segs) {
        if (!at) break;
        at = s.kind == Seg::item ? (cJSON_IsArray(at) ? at->child : nullptr)
                                 : cJSON_GetObjectItemCaseSensitive(at, s.key.c_str());
    }
    return at;
}

// The tree of a small file: the form's `with` members and its value in its place.
Json tree_of(const StepForm &f) {
    Json root(f.with ? cJSON_Parse(f.with) : cJSON_CreateObject());
    cJSON *value = cJSON_Parse(f.sample);
    std::vector<Seg> segs;
    if (!root || !cJSON_IsObject(root.get()) || !value || !segments(f.path, segs)) {
        cJSON_Delete(value);
        return nullptr;
    }
    cJSON *at = root.get();
    for (size_t i = 0; i < segs.size(); ++i) {
        const bool last = i + 1 == segs.size();
        if (segs[i].kind == Seg::item) {
            cJSON *o = last ? value : cJSON_CreateObject();
            cJSON_AddItemToArray(at, o);
            at = o;
            continue;
        }
        const char *key = segs[i].key.c_str();
        cJSON *c = cJSON_GetObjectItemCaseSensitive(at, key);
        if (last) {
            if (c) cJSON_ReplaceItemInObjectCaseSensitive(at, key, value);
            else cJSON_AddItemToObject(at, key, value);
            break;
        }
        const bool array = segs[i + 1].kind == Seg::item;
        if (!c) {
            c = array ? cJSON_CreateArray() : cJSON_CreateObject();
            cJSON_AddItemToObject(at, key, c);
        }
        if (array ? !cJSON_IsArray(c) : !cJSON_IsObject(c)) {
            cJSON_Delete(value);
            return nullptr;
        }
        at = c;
    }
    return root;
}

// Every declaration of one step.
struct Declared {
    std::vector<const StepForm *> reads, writes;
};

// The chain's steps in its order, and their declarations.
struct Chain {
    std::vector<zex::mig::UpdateStep> steps;
    std::map<int, Declared> declared;
    std::vector<int> undeclared;  // declarations of a format that has no step
};

const Chain &chain() {
    static const Chain c = [] {
        Chain out;
        size_t n = 0;
        const zex::mig::UpdateStep *table = zex::mig::upgrade_chain(&n);
        for (size_t i = 0; i < n; ++i)
            if (table[i].step) out.steps.push_back(table[i]);
        std::set<int> known;
        for (const zex::mig::UpdateStep &s : out.steps) known.insert(s.from);
        for (const zex::mig::StepForms *d = zex::mig::step_forms(); d; d = d->next()) {
            if (!known.count(d->from)) out.undeclared.push_back(d->from);
            Declared &s = out.declared[d->from];
            // The list holds the last declaration first: each file's forms
            // keep their order, the files of one step go in reverse.
            s.reads.insert(s.reads.begin(), d->reads.size(), nullptr);
            s.writes.insert(s.writes.begin(), d->writes.size(), nullptr);
            for (size_t i = 0; i < d->reads.size(); ++i) s.reads[i] = &d->reads[i];
            for (size_t i = 0; i < d->writes.size(); ++i) s.writes[i] = &d->writes[i];
        }
        return out;
    }();
    return c;
}

struct Case {
    int step;    // the step that declares the form
    int format;  // the format of the stored file
    bool read;   // a form that the step reads (else one it writes)
    const StepForm *form;
    std::string id() const {
        return std::to_string(format) + (read ? " reads " : " writes ") + std::to_string(step) + " " + form->path;
    }
};

// The index of the last step of the chain, from `first` on, whose format still
// holds the form: the steps from `first` on are run on the form's file while
// they leave its value as it was.
size_t last_holding(const StepForm &f, size_t first) {
    const Chain &c = chain();
    const Json tree = tree_of(f);
    const Json sample(cJSON_Parse(f.sample));
    std::vector<Seg> segs;
    if (!tree || !sample || !segments(f.path, segs)) return first;
    size_t last = first;
    for (size_t j = first; j < c.steps.size(); ++j) {
        const cJSON *held = at_path(tree.get(), segs);
        if (!held || !cJSON_Compare(held, sample.get(), 1)) break;
        last = j;
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        if (c.steps[j].step(tree.get(), 1, &err) < 0) break;
    }
    return last;
}

const std::vector<Case> &cases() {
    static const std::vector<Case> all = [] {
        std::vector<Case> out;
        const Chain &c = chain();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const int from = c.steps[i].from;
            const auto d = c.declared.find(from);
            if (d == c.declared.end()) continue;
            for (const StepForm *f : d->second.reads) out.push_back({from, from, true, f});
            for (const StepForm *f : d->second.writes) {
                if (i + 1 == c.steps.size()) {
                    out.push_back({from, ZEXCONFIG_FORMAT_CURRENT, false, f});
                    continue;
                }
                out.push_back({from, c.steps[i + 1].from, false, f});
                const size_t last = last_holding(*f, i + 1);
                if (last > i + 1) out.push_back({from, c.steps[last].from, false, f});
            }
        }
        return out;
    }();
    return all;
}

struct Fault {
    const char *fault;  // a part of the first fault's text
    const char *why;
};

#include "migration/road/declared_faults.inc"

// The first step of the road that the stored text does not pass, empty when
// it passes them all; the warnings of the first load go to *left.
std::string road_fault(const std::string &dir, const std::string &text, std::vector<std::string> *left) {
    ZEXconfigs *cfgs = zex::test::block();
    ZEXobject_error_description err;
    auto load = [&](const std::string &path) {
        zex::test::reset_root(&cfgs->candidate);
        ZEXlog_capture_clear();
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_load(cfgs, path.c_str(), ZEXCONFIG_CANDIDATE, 1, &err);
    };
    // Refused or not, the reason must be in the record; the small file is
    // saved either way.
    auto validate = [&]() -> std::string {
        ZEXobject_error_description_clear(&err);
        ZEXobject_error_ctx *nat = zex::test::nat_context();
        if (ZEXconfig_check_configs(cfgs, nullptr, nat, &err) == 0) return "";
        return err.text[0] || ZEXobject_error_ctx_count(nat) ? "" : "the validation refuses without a reason";
    };
    auto save = [&](const std::string &path) {
        return ZEXconfig_save(cfgs, path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) == 0
                   ? zex::test::read_file(path)
                   : std::string();
    };
    const std::string in = dir + "/stored.json", saved = dir + "/saved.json", again = dir + "/again.json";
    zex::test::write_file(in, text);
    if (load(in) != 0) return "load: " + std::string(err.text) + zex::test::captured();
    *left = left_out_lines();
    if (std::string v = validate(); !v.empty()) return v;
    const std::string first = save(saved);
    if (first.empty()) return "save: " + zex::test::captured();
    if (load(saved) != 0) return "reload of the saved text: " + std::string(err.text) + zex::test::captured();
    if (save(again) != first) return "the second save differs from the first";
    return "";
}

uint64_t fnv1a(const std::string &s) {
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

class DeclaredRoad : public ::testing::TestWithParam<size_t> {};

TEST_P(DeclaredRoad, LoadsKeepsTheFormAndSavesTheSame) {
    const Case &c = cases()[GetParam()];
    const Json tree = tree_of(*c.form);
    ASSERT_NE(tree, nullptr) << c.id() << ": the declaration is not of the declared syntax";
    const std::string text = stored_file(c.format, zex_test::compact(tree.get()));
    SCOPED_TRACE(c.id() + ": " + text);
    if (const char *dir = getenv("ZEX_ROAD_SEEDS")) {
        char name[32];
        snprintf(name, sizeof name, "/%016llx.json", static_cast<unsigned long long>(fnv1a(text)));
        zex::test::write_file(dir + std::string(name), text);
    }
    const zex::test::TempPrefix prefix;
    std::vector<std::string> left;
    std::string fault = road_fault(prefix.dir(), text, &left);
    if (fault.empty() && c.form->end == FormEnd::kept && !left.empty())
        fault = "left out on the way: " + left.front();
    if (fault.empty() && c.form->end == FormEnd::left_out && left.empty())
        fault = "kept, though declared as having no place in the current format";

    const auto listed = kDeclaredFaults.find(c.id());
    if (listed == kDeclaredFaults.end()) {
        EXPECT_EQ(fault, "");
    } else if (fault.empty()) {
        ADD_FAILURE() << "now passes the road: take it off declared_faults.inc";
    } else {
        EXPECT_NE(fault.find(listed->second.fault), std::string::npos)
            << "fails otherwise than listed (" << listed->second.why << "): " << fault;
    }
}

std::vector<size_t> case_indexes() {
    std::vector<size_t> ix(cases().size());
    for (size_t i = 0; i < ix.size(); ++i) ix[i] = i;
    return ix;
}

std::string case_name(const ::testing::TestParamInfo<size_t> &info) {
    const Case &c = cases()[info.param];
    return "f" + std::to_string(c.format) + (c.read ? "_reads_" : "_writes_") + std::to_string(c.step) + "_" +
           std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Declared, DeclaredRoad, ::testing::ValuesIn(case_indexes()), case_name);

// Every step of the chain declares what it reads and writes, in the declared
// syntax, and only steps of the chain declare; every listed fault is a case.
TEST(DeclaredForms, EveryStepDeclaresInTheDeclaredSyntax) {
    const Chain &c = chain();
    std::string missing, bad;
    for (const zex::mig::UpdateStep &s : c.steps)
        if (!c.declared.count(s.from)) missing += " " + std::to_string(s.from);
    EXPECT_EQ(missing, "") << "steps without a declaration:" << missing;
    for (const int from : c.undeclared) ADD_FAILURE() << "a declaration of format " << from << ", which no step reads";
    std::vector<Seg> segs;
    for (const auto &[from, d] : c.declared)
        for (const auto *list : {&d.reads, &d.writes})
            for (const StepForm *f : *list) {
                Json sample(cJSON_Parse(f->sample));
                Json with(f->with ? cJSON_Parse(f->with) : cJSON_CreateObject());
                if (!segments(f->path, segs) || !sample || !with || !cJSON_IsObject(with.get()))
                    bad += "\n  " + std::to_string(from) + ": " + f->path;
            }
    EXPECT_EQ(bad, "") << "declarations not of the declared syntax:" << bad;
    std::set<std::string> ids;
    for (const Case &k : cases()) ids.insert(k.id());
    for (const auto &[id, f] : kDeclaredFaults) EXPECT_TRUE(ids.count(id)) << id << " is listed but no case has it";
}

// The path syntax on its edges, the file a form makes, and how far along the
// chain a written form stays as it is.
TEST(DeclaredForms, PathsFilesAndHowLongAFormIsHeld) {
    std::vector<Seg> segs;
    ASSERT_TRUE(segments("routing.bgps[bgp 65000].afs[ipv4-unicast].networks[10.0.0.0/8]", segs));
    ASSERT_EQ(segs.size(), 7u);
    EXPECT_EQ(segs[6].key, "10.0.0.0/8");
    EXPECT_EQ(segs[6].kind, Seg::element);
    ASSERT_TRUE(segments("tunnels.openvpns[openvpn 2].remotes[[2001:db8::1]:1194]", segs));
    ASSERT_EQ(segs.size(), 5u);
    EXPECT_EQ(segs[4].key, "[2001:db8::1]:1194");
    ASSERT_TRUE(segments("security.ike.gateways[].policy", segs));
    EXPECT_EQ(segs[3].kind, Seg::item);
    EXPECT_EQ(segs[4].key, "policy");
    for (const char *bad : {"", "[]", "a[b", "a..b", "a[][]"}) EXPECT_FALSE(segments(bad, segs)) << bad;
    EXPECT_TRUE(segments("a[]", segs)) << "an array item after a member";
    // A BGP instance's router id keeps its old key until the step from 17
    // renames it; a form whose path a step takes away is held up to that step.
    size_t from9 = 0, from17 = 0;
    for (size_t i = 0; i < chain().steps.size(); ++i) {
        if (chain().steps[i].from == 9) from9 = i;
        if (chain().steps[i].from == 17) from17 = i;
    }
    ASSERT_LT(from9, from17);
    EXPECT_EQ(last_holding({"routing.bgps[bgp 65000]", R"({"router_id":"1.1.1.1"})"}, from9), from17);
    EXPECT_EQ(last_holding({"routing.bgps[bgp 65000].router_id", R"("1.1.1.1")"}, from9), from17);
    EXPECT_EQ(last_holding({"routing.bgps[bgp 65000].router_id", R"("1.1.1.1")"}, from17), from17);
    // A form's file holds its `with` members and the value at its path.
    const StepForm f{"a.list[].x[k 1]", "5", FormEnd::kept, R"({"b":{}})"};
    const Json t = tree_of(f);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(zex_test::compact(t.get()), R"({"b":{},"a":{"list":[{"x":{"k 1":5}}]}})");
}

}  // namespace
