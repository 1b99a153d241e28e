// The fit asks each element key of an upgraded file of its list's name
// callbacks alone (ZEXobject_LIST_takes_key); what the list's create then
// refuses without a reason fails the whole load of that file. So every list
// of the current root, given keys near its own (a number 0 or too large, a
// word more or less, a blank), either cannot take a key by its name
// callbacks, or its create makes the element or says why not.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/full_config.hpp"
#include "fixture/root_reset.hpp"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace {

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

bool is_list(const ZEXobject_ref_t *ref) { return ref->kind >= ZEXobject_kind_list; }

// The element type of a list: the first slot that names one.
const ZEXobject_obj_t *slot_of(const ZEXobject_ref_t *list) {
    for (uint32_t i = 0; list->obj && i < list->obj_cnt; ++i)
        if (list->obj[i].ref) return &list->obj[i];
    return nullptr;
}

// One list of the root: the keys down to it (the element keys of the lists
// it lies in are elements the full configuration holds, or the example
// keys of those lists), its path as a load's refusal spells it, and the key
// of an element of its own.
struct ListPlace {
    const ZEXobject_ref_t *ref = nullptr;
    std::vector<std::string> keys;
    std::string path;
    std::string example;
    const cJSON *held = nullptr;  // the list in the saved full configuration, or null
};

// The name of the element type's default record, where the slot has one.
std::string default_name(const ZEXobject_obj_t &slot) {
    const void *rec = slot.default_get ? slot.default_get() : nullptr;
    const char *name = rec && slot.name_get ? slot.name_get(rec) : nullptr;
    return name ? name : "";
}

// A key that the list's names take, when neither the full configuration nor
// the default record gives one: the first of the plain forms that the list
// takes by its name callbacks.
std::string taken_sample(const ZEXobject_ref_t *list) {
    static const char *const kSamples[] = {"1", "0", "a", "192.0.2.1", "192.0.2.0/24", "192.0.2.1-192.0.2.9", "2001:db8::1",
                                           "2001:db8::/32", "gigabitethernet 1/0/1", "00:11:22:33:44:55", "80-90", "u1 1",
                                           "u0 1", "u0 bgp 1", "ospf 1", "isis 1", "neighbor 192.0.2.1", "neighbor fe80::1",
                                           "summary-address 10.0.0.0/8", "summary-address 2001:db8::/32", "vlan 1", "gred 1",
                                           "mpls experimental topmost 1"};
    for (const int answer : {1, -1})
        for (const char *s : kSamples)
            if (ZEXobject_LIST_takes_key(list, s) == answer) return s;
    return "";
}

// Every list descriptor, once, at the first place the walk meets it: along
// the saved full configuration where it holds the place, else down the
// example keys.
void find_lists(const ZEXobject_ref_t *ref, const cJSON *json, const ListPlace &at, std::set<const ZEXobject_ref_t *> &seen,
                std::vector<ListPlace> &out) {
    if (!ref) return;
    if (is_list(ref)) {
        if (!seen.insert(ref).second) return;
        const ZEXobject_obj_t *slot = slot_of(ref);
        if (!slot) return;
        ListPlace here = at;
        here.ref = ref;
        here.held = cJSON_IsObject(json) ? json : nullptr;
        const cJSON *first = here.held ? json->child : nullptr;
        here.example = first && first->string ? first->string : default_name(*slot);
        if (here.example.empty()) here.example = taken_sample(ref);
        out.push_back(here);
        if (here.example.empty()) return;
        ListPlace in;
        in.keys = at.keys;
        in.keys.push_back(here.example);
        in.path = at.path + "[\"" + here.example + "\"]";
        find_lists(slot->ref, first, in, seen, out);
        return;
    }
    for (uint32_t i = 0; ref->kind == ZEXobject_kind_map && i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &c = ref->obj[i];
        if (!c.key) continue;
        ListPlace in;
        in.keys = at.keys;
        in.keys.push_back(c.key);
        in.path = at.path.empty() ? c.key : at.path + "." + c.key;
        find_lists(c.ref, cJSON_IsObject(json) ? cJSON_GetObjectItemCaseSensitive(json, c.key) : nullptr, in, seen, out);
    }
}

// The keys near a list's own example key: each number of it as 0, -1, one
// past 16 and 32 bits; the first or last word alone; a word more or less; a
// blank and nothing.
std::vector<std::string> near_keys(const std::string &key) {
    std::vector<std::string> out;
    for (size_t i = 0; i < key.size();) {
        if (!isdigit(static_cast<unsigned char>(key[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < key.size() && isdigit(static_cast<unsigned char>(key[j]))) ++j;
        for (const char *n : {"0", "-1", "65536", "4294967296"})
            out.push_back(key.substr(0, i) + n + key.substr(j));
        i = j;
    }
    const size_t first = key.find(' '), last = key.rfind(' ');
    if (first != std::string::npos) {
        out.push_back(key.substr(0, first));
        out.push_back(key.substr(last + 1));
        out.push_back(key.substr(0, last));
    }
    for (const char *more : {" 1", " x"}) out.push_back(key + more);
    for (const size_t n : {40, 300}) out.push_back(key + std::string(n, 'x'));
    out.push_back("");
    out.push_back(" ");
    return out;
}

// A load's tree holding, down the place's keys, one empty element.
Json element_tree(const ListPlace &at, const std::string &key) {
    Json tree(cJSON_CreateObject(), cJSON_Delete);
    cJSON *node = tree.get();
    for (const std::string &k : at.keys) node = cJSON_AddObjectToObject(node, k.c_str());
    cJSON_AddObjectToObject(node, key.c_str());
    return tree;
}

class ListKeys : public zex::test::BlockTest {
protected:
    // The candidate made the full configuration, kept as the base that
    // resets copy from, and its lists found along its saved form.
    void SetUp() override {
        BlockTest::SetUp();
        prefix_.emplace();
        ASSERT_TRUE(zex::test::write_full_config_files(prefix_->path("")));
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        ASSERT_EQ(ZEXconfig_load(cfgs(), ZEX_FULL_CONFIG, ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text;
        base_ = static_cast<ZEXconfig_root_t *>(calloc(1, sizeof(ZEXconfig_root_t)));
        ASSERT_NE(base_, nullptr);
        ZEXconfig_init_root(base_);
        ASSERT_EQ(ZEXobject_config_copy(base_, candidate(), candidate(), 0), 0);
        reset_.emplace(candidate(), default_root());
        ASSERT_TRUE(reset_->ok() && reset_->add_base(base_));
        const std::string full_path = prefix_->path("/full.json");
        ASSERT_EQ(ZEXconfig_save(cfgs(), full_path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
        saved_.reset(cJSON_Parse(zex::test::read_file(full_path).c_str()));
        ASSERT_NE(saved_, nullptr);
        std::set<const ZEXobject_ref_t *> seen;
        find_lists(ZEXobject_ref_get(candidate()), saved_.get(), ListPlace{}, seen, lists_);
        // Every list type the root holds, far more than any one area has.
        ASSERT_GT(lists_.size(), 250u);
    }
    void TearDown() override {
        reset_.reset();
        if (base_) {
            ZEXobject_clear(base_);
            free(base_);
        }
        prefix_.reset();
    }
    // The root's child record of a top-level key.
    const ZEXobject_obj_t *top_child(const std::string &key) {
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(candidate());
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (ref->obj[i].key && key == ref->obj[i].key) return &ref->obj[i];
        return nullptr;
    }

    // Whether the candidate's list of the place, where it is there, finds
    // an element by the key.
    bool finds(const ListPlace &at, const std::string &key) {
        void *node = candidate();
        for (const std::string &k : at.keys) {
            const ZEXobject_ref_t *ref = ZEXobject_ref_get(node);
            const ZEXobject_obj_t *o = nullptr;
            if (ref && ref->kind >= ZEXobject_kind_list) {
                const int idx = ZEXobject_LIST_find_element_idx(node, k.c_str(), candidate());
                o = idx >= 0 && static_cast<uint32_t>(idx) < ref->obj_cnt ? &ref->obj[idx] : nullptr;
            } else {
                for (uint32_t i = 0; ref && i < ref->obj_cnt && !o; ++i)
                    if (ref->obj[i].key && k == ref->obj[i].key) o = &ref->obj[i];
            }
            if (!o || !(node = ZEXobject_OBJ_get(node, o))) return false;
        }
        ZEXlog_capture_clear();
        return ZEXobject_LIST_find_element_idx(node, key.c_str(), candidate()) >= 0;
    }

    std::optional<zex::test::TempPrefix> prefix_;
    std::optional<zex::test::RootReset> reset_;
    ZEXconfig_root_t *base_ = nullptr;
    Json saved_{nullptr, cJSON_Delete};
    std::vector<ListPlace> lists_;
};

// Of every key near a list's own that the list's names take (or about which
// they cannot tell, which leaves the key to the load as well), the create
// makes the element or says why it does not: a create that refuses without
// a reason ("element cannot be created", "element cannot be set up") would
// lose the whole upgraded file that holds the key, and so would a name the
// names take and the load finds cut short. A key the names refuse, which
// the fit leaves out, the load refuses too.
TEST_F(ListKeys, ACreateRefusesOnlyWithAReasonWhatTheNamesTake) {
    std::string faults, unreached, dropped, untold;
    size_t keys = 0, created = 0, reasoned = 0, lists_asked = 0;
    std::chrono::steady_clock::duration resetting{};
    std::string top_key;
    const ZEXobject_obj_t *top = nullptr;
    for (const ListPlace &at : lists_) {
        if (at.example.empty()) {
            unreached += at.path + ": no example key\n";
            continue;
        }
        if (at.keys.front() != top_key) {
            const auto t0 = std::chrono::steady_clock::now();
            ASSERT_GE((*reset_)(base_), 0);
            resetting += std::chrono::steady_clock::now() - t0;
            top_key = at.keys.front();
            top = top_child(top_key);
            ASSERT_NE(top, nullptr) << top_key;
        }
        ++lists_asked;
        for (const std::string &key : near_keys(at.example)) {
            const int takes = ZEXobject_LIST_takes_key(at.ref, key.c_str());
            ++keys;
            const bool held_before = takes == 0 && finds(at, key);
            const Json tree = element_tree(at, key);
            ZEXlog_capture_clear();
            const int rc = ZEXobject_json_parse(candidate(), tree.get(), candidate());
            std::string refusal = rc == 0 ? "" : ZEXobject_json_parse_error();
            constexpr std::string_view kTag = "<ZEXobject_json_parse> ";
            if (refusal.starts_with(kTag)) refusal.erase(0, kTag.size());
            // The top-level node the element lies in is made the full
            // configuration's again; what a create reached beyond it goes
            // when the walk leaves that node.
            const auto t0 = std::chrono::steady_clock::now();
            ASSERT_EQ(ZEXobject_config_copy(ZEXobject_OBJ_get(candidate(), top), ZEXobject_OBJ_get(base_, top), base_, 0), 0);
            resetting += std::chrono::steady_clock::now() - t0;
            if (takes == 0) {
                // A key the names refuse is one the load refuses too, but
                // where it names an element the list holds already.
                if (rc == 0 && !held_before) dropped += at.path + "[\"" + key + "\"]\n";
                continue;
            }
            if (rc == 0) {
                ++created;
                continue;
            }
            const std::string where = at.path + "[\"" + key + "\"]: ";
            if (refusal.rfind(where, 0) != 0) {
                // Refused on the way down: the place is out of reach.
                if (refusal.find("[\"" + key + "\"]") == std::string::npos) unreached += refusal + "\n";
                else faults += refusal + "\n";
                continue;
            }
            const std::string reason = refusal.substr(where.size());
            const bool reasonless = (reason.starts_with("element cannot be created") &&
                                     !reason.starts_with("element cannot be created: the list is full")) ||
                                    reason.starts_with("element cannot be set up");
            // A name cut short that the list does not know the element by:
            // the names take such a key only where they cannot tell.
            const bool cut = reason.starts_with("element name too long");
            if (reasonless || (cut && takes == 1)) faults += "(takes_key " + std::to_string(takes) + ") " + refusal + "\n";
            else if (cut) untold += refusal.substr(0, refusal.find("]: ") + 1) + "\n";
            else ++reasoned;
        }
    }
    EXPECT_EQ(faults, "");
    EXPECT_EQ(dropped, "");
    // Most lists are reached, and their near keys both made and refused.
    EXPECT_GT(lists_asked, 250u);
    EXPECT_GT(created, 500u);
    EXPECT_GT(reasoned, 200u);
    std::printf("%zu lists, %zu asked, %zu keys: %zu created, %zu refused with a reason (%.1f s resetting)\n"
                "cut short where the names cannot tell:\n%s%s",
                lists_.size(), lists_asked, keys, created, reasoned, std::chrono::duration<double>(resetting).count(),
                untold.c_str(), unreached.c_str());
}

// The other way round: every key that the full configuration holds is one
// its list's names take, or cannot tell about. The fit leaves out only what
// the list's names refuse: a key the router holds must never be.
TEST_F(ListKeys, EveryHeldKeyIsTakenByItsListsNames) {
    std::string refused;
    size_t held = 0;
    for (const ListPlace &at : lists_) {
        for (const cJSON *el = at.held ? at.held->child : nullptr; el; el = el->next) {
            ++held;
            if (ZEXobject_LIST_takes_key(at.ref, el->string) == 0) refused += at.path + "[\"" + el->string + "\"]\n";
        }
    }
    EXPECT_EQ(refused, "");
    EXPECT_GT(held, 500u);
}

}  // namespace
