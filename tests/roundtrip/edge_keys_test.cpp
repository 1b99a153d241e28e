// A list holds only keys it can name: every list that the full configuration
// reaches, given one more element under a key at the edge of what a list may
// hold (empty, a blank, 300 characters, format characters, non-ASCII text),
// either refuses it with a reason (at load, naming its path, or at
// validation) or keeps it: the save writes it under the same key and what
// was saved loads back and saves the same bytes. The lists are found from
// the descriptors, walking the saved full configuration beside them.
#include <cjson/cJSON.h>

#include <chrono>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/format.hpp"
#include "fixture/full_config_block.hpp"
#include "fixture/list_places.hpp"
#include "fixture/root_reset.hpp"
#include "fuzz/refusal.hpp"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace {

using zex::test::captured;
using zex::test::find_lists;
using zex::test::ListPlace;
using zex::test::write_file;

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

const std::string kVersion =
    R"({"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"})";

// A file holding the version and, down the place's keys, one empty element
// under `key`.
std::string change_text(const ListPlace &at, const std::string &key) {
    Json file(cJSON_CreateObject(), cJSON_Delete);
    cJSON_AddItemToObject(file.get(), "version", cJSON_Parse(kVersion.c_str()));
    cJSON *node = file.get();
    for (const std::string &k : at.keys) node = cJSON_AddObjectToObject(node, k.c_str());
    cJSON_AddObjectToObject(node, key.c_str());
    char *text = cJSON_PrintUnformatted(file.get());
    std::string out = text;
    free(text);
    return out;
}

// The member of the list in a saved text that has that key, or null.
const cJSON *saved_element(const cJSON *saved, const ListPlace &at, const std::string &key) {
    const cJSON *node = saved;
    for (const std::string &k : at.keys)
        if (!(node = cJSON_GetObjectItemCaseSensitive(node, k.c_str()))) return nullptr;
    return cJSON_GetObjectItemCaseSensitive(node, key.c_str());
}

class EdgeKeys : public zex::test::FullConfigBlockTest {
protected:
    void SetUp() override {
        FullConfigBlockTest::SetUp();
        base_ = static_cast<ZEXconfig_root_t *>(calloc(1, sizeof(ZEXconfig_root_t)));
        ASSERT_NE(base_, nullptr);
        ZEXconfig_init_root(base_);
    }
    void TearDown() override {
        reset_.reset();
        if (base_) {
            ZEXobject_clear(base_);
            free(base_);
        }
        FullConfigBlockTest::TearDown();
    }
    // The name of the element that the candidate's list finds by the key
    // (empty when none).
    std::string element_name(const ListPlace &at, const std::string &key) {
        return zex::test::found_element_name(candidate(), at, key);
    }
    // The candidate made equal to the full configuration again: the nodes
    // that may have changed are copied back. A load refused at an element
    // changed no more than the top-level node that holds it; anything else
    // takes the nodes that the full configuration fills and those written.
    void to_base() {
        if (!loaded_) {
            const ZEXobject_obj_t *c = top_child(refused_in_);
            ASSERT_NE(c, nullptr);
            ASSERT_EQ(ZEXobject_config_copy(ZEXobject_OBJ_get(candidate(), c), ZEXobject_OBJ_get(base_, c), base_, 0), 0);
            return;
        }
        ASSERT_GE((*reset_)(base_), 0);
        loaded_ = false;
    }
    const ZEXobject_obj_t *top_child(const std::string &top) {
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(candidate());
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (ref->obj[i].key && top == ref->obj[i].key) return &ref->obj[i];
        return nullptr;
    }

    // The saved form of the candidate's top-level node of that key (as a
    // whole save writes it), or null when it cannot be saved.
    Json saved_member(const std::string &top) {
        Json out(cJSON_CreateObject(), cJSON_Delete);
        const ZEXobject_obj_t *c = top_child(top);
        const void *node = c ? ZEXobject_OBJ_get(candidate(), c) : nullptr;
        const void *dflt = c ? ZEXobject_OBJ_get(&cfgs()->default_root, c) : nullptr;
        if (!node || ZEXobject_json_fill_full(node, dflt, nullptr, out.get(), 0) != 0) out.reset();
        return out;
    }

    // Empty when the element under `key` is refused with a reason or kept
    // whole; else what went wrong.
    std::string fault(const ListPlace &at, const std::string &key) {
        outcome_ = "kept";
        const Clock::time_point t0 = Clock::now();
        to_base();
        resetting_ += Clock::now() - t0;
        const std::string in = file("change.json");
        write_file(in, change_text(at, key));
        ZEXlog_capture_clear();
        loaded_ = true;  // until the load is refused: its changes may reach beyond its node
        if (load_file(in) != 0) {
            loaded_ = false;
            refused_in_ = at.keys.front();
            // The refusal names the element's path and a reason after it.
            const std::string where = at.path + "[\"" + key + "\"]: ";
            const char *found = strstr(err_.text, where.c_str());
            if (!found || zex::fuzz::says_nothing(found + where.size()))
                return "refused at load without its path and reason: " + std::string(err_.text);
            outcome_ = err_.text;
            return "";
        }
        ZEXobject_error_description_clear(&err_);
        ZEXobject_error_ctx *nat = zex::test::nat_context();
        const Clock::time_point t1 = Clock::now();
        const int checked = ZEXconfig_check_configs(cfgs(), nullptr, nat, &err_);
        validating_ += Clock::now() - t1;
        if (checked != 0) {
            outcome_ = std::string("refused at validation: ") + err_.text;
            if (zex::fuzz::says_nothing(err_.text) && ZEXobject_error_ctx_count(nat) == 0)
                return "refused at validation without a reason" + captured();
            return "";
        }
        // What a save writes of the top-level node that holds the list; the
        // places below it are looked up in a tree that holds only it.
        const std::string top = at.keys.front();
        const ListPlace below{{at.keys.begin() + 1, at.keys.end()}, at.path};
        Json member = saved_member(top);
        if (!member) return "validated and cannot be saved: " + captured();
        const cJSON *tree = member.get();
        // Saved under the key, or under the form the list keeps it in: the
        // name of the element that the list finds by the key.
        if (!saved_element(tree, below, key)) {
            const std::string name = element_name(at, key);
            if (name.empty()) return "validated and saved without the element, which the list cannot find by its key";
            if (!saved_element(tree, below, name)) return "validated and saved without the element \"" + name + "\"";
        }
        // What was saved loads back over the full configuration and saves
        // the same text again.
        Json whole(cJSON_CreateObject(), cJSON_Delete);
        cJSON_AddItemToObject(whole.get(), "version", cJSON_Parse(kVersion.c_str()));
        cJSON_AddItemToObject(whole.get(), top.c_str(), cJSON_Duplicate(tree, 1));
        char *text = cJSON_PrintUnformatted(whole.get());
        write_file(in, text);
        free(text);
        to_base();
        loaded_ = true;
        if (load_file(in) != 0) return "saved and does not load back: " + std::string(err_.text);
        Json again = saved_member(top);
        if (!again || !cJSON_Compare(again.get(), tree, 1)) return "loaded back and saves another text";
        ++kept_;
        return "";
    }

    using Clock = std::chrono::steady_clock;
    std::string outcome_;  // what became of the last element: its refusal, or "kept"
    Clock::duration resetting_{}, validating_{};
    ZEXconfig_root_t *base_ = nullptr;
    bool loaded_ = true;  // the candidate may differ from the base beyond one top-level node
    std::string refused_in_;  // else: the top-level node of the load last refused
    std::optional<zex::test::RootReset> reset_;
    size_t kept_ = 0;  // elements kept whole
};

TEST_F(EdgeKeys, EveryListRefusesOrKeepsAnElementUnderAnEdgeKey) {
    ASSERT_EQ(load_file(ZEX_ROUNDTRIP_FIXTURE), 0) << err_.text << captured();
    ASSERT_EQ(ZEXobject_config_copy(base_, candidate(), candidate(), 0), 0);
    reset_.emplace(candidate(), &cfgs()->default_root);
    ASSERT_TRUE(reset_->ok() && reset_->add_base(base_));
    const std::string full = save_candidate("full.json");
    Json saved(cJSON_Parse(full.c_str()), cJSON_Delete);
    ASSERT_NE(saved.get(), nullptr);

    std::vector<ListPlace> lists;
    std::set<const ZEXobject_ref_t *> seen;
    ListPlace root;
    find_lists(ZEXobject_ref_get(candidate()), saved.get(), root, seen, lists);
    // The full configuration reaches far more lists than any one area holds.
    ASSERT_GT(lists.size(), 200u);

    const std::string keys[] = {
        "", " ", std::string(300, 'k'), "%s%n%x", "a\nb\tc", "r\xc3\xa9seau \xe2\x9c\x93",
    };
    std::string faults;
    // ZEX_EDGE_KEYS_OUTCOMES names a file that takes what became of each
    // element, to review the refusals with.
    const char *const outcomes_file = getenv("ZEX_EDGE_KEYS_OUTCOMES");
    std::ofstream outcomes;
    if (outcomes_file) outcomes.open(outcomes_file);
    const auto start = Clock::now();
    for (const ListPlace &at : lists) {
        for (const std::string &key : keys) {
            const std::string f = fault(at, key);
            if (!f.empty()) faults += at.path + "[\"" + key + "\"]: " + f + "\n";
            if (outcomes.is_open()) outcomes << at.path << "\t" << key.size() << "\t" << outcome_ << "\n";
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(faults, "");
    std::printf("%zu lists, %zu of %zu edge keys kept, in %.1f s (%.1f s resetting, %.1f s validating)\n", lists.size(),
                kept_, lists.size() * std::size(keys), seconds, std::chrono::duration<double>(resetting_).count(),
                std::chrono::duration<double>(validating_).count());
}

}  // namespace

// A key refused at load names the element's path, why, and the form the
// list's keys take, as read from what the list's names take; no list that
// has room says it is full.
TEST_F(EdgeKeys, ARefusedKeyNamesTheFormOfTheListsKeys) {
    const struct {
        const char *body;
        const char *refusal;  // what follows "<ZEXobject_json_parse> " in the record
    } cases[] = {
        {R"("object-group":{"networks":{"":{},"lan":{"description":"inside hosts"}}})",
         R"(object-group.networks[""]: the key cannot be an element's name; the list's keys are names of 1 to 31 characters: {})"},
        {R"("sla":{"tests":{"first":{}}})",
         R"(sla.tests["first"]: bad element name; the list's keys are numbers from 0 to 2147483647: {})"},
        // A list whose elements are all there, one of each key it takes.
        {R"("bridges":{"bridge 2":{"qos":{"queues":{"":{}}}}})",
         R"(bridges["bridge 2"].qos.queues[""]: element cannot be created: the list is full (8 elements); the list's keys are keys such as "queue 1": {})"},
        {R"("tunnels":{"wireguards":{"wireguard 2":{"peers":{"65537":{}}}}})",
         R"(tunnels.wireguards["wireguard 2"].peers["65537"]: element cannot be created; the list's keys are numbers from 1 to 128: {})"},
    };
    const std::string in = file("in.json");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        zex::test::reset_root(candidate());
        write_file(in, "{\"version\":" + kVersion + "," + c.body + "}");
        ZEXlog_capture_clear();
        EXPECT_EQ(load_file(in), -1);
        EXPECT_EQ(std::string(err_.text), std::string("<ZEXobject_json_parse> ") + c.refusal + "\n");
        // The list's names were asked about names of every length up to
        // the longest they take without a word.
        EXPECT_EQ(captured().find("aaaa"), std::string::npos) << captured();
    }
}
