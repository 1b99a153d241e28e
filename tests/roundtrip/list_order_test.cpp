// Every element of every list is found by its name, whatever order the
// elements came in: the full configuration is loaded with each of its lists
// of two or more elements held back to its last element, and a second load
// (a merge over that candidate) then gives the list all its elements in the
// saved order, so that the earlier ones come after the last. Lists that place
// an element in the first free slot rather than in name order then hold
// them out of order. Each element is found by ZEXobject_LIST_find_element_idx,
// the element of the first load is found again (not made twice), and the
// save writes the list's elements once each.
#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/format.hpp"
#include "fixture/full_config_block.hpp"
#include "fixture/list_places.hpp"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace {

using zex::test::captured;
using zex::test::ListPlace;

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

const std::string kVersion =
    R"({"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"})";

std::string print(const cJSON *j) {
    char *t = cJSON_PrintUnformatted(j);
    std::string s = t ? t : "";
    free(t);
    return s;
}

std::vector<std::string> member_keys(const cJSON *obj) {
    std::vector<std::string> keys;
    for (const cJSON *m = obj ? obj->child : nullptr; m; m = m->next) keys.push_back(m->string);
    return keys;
}

class ListOrder : public zex::test::FullConfigBlockTest {
protected:
    Json save() {
        const std::string saved = save_candidate("out.json");
        return Json(saved.empty() ? nullptr : cJSON_Parse(saved.c_str()), cJSON_Delete);
    }

    // A file of the version and, down the place's keys, the list holding
    // the elements of `list` whose keys are given.
    static std::string list_file(const ListPlace &at, const cJSON *list, const std::vector<std::string> &keys) {
        Json f(cJSON_CreateObject(), cJSON_Delete);
        cJSON_AddItemToObject(f.get(), "version", cJSON_Parse(kVersion.c_str()));
        cJSON *node = f.get();
        for (const std::string &k : at.keys) node = cJSON_AddObjectToObject(node, k.c_str());
        for (const std::string &k : keys)
            cJSON_AddItemToObject(node, k.c_str(), cJSON_Duplicate(cJSON_GetObjectItemCaseSensitive(list, k.c_str()), 1));
        return print(f.get());
    }

    // The first load puts the list's last element alone into the candidate:
    // by itself where it needs nothing else, else with the rest of the full
    // configuration (what its elements name may need the rest, and the rest
    // may name the elements left out). False when neither loads.
    bool load_last_alone(const cJSON *full, const ListPlace &at, const std::vector<std::string> &keys) {
        const cJSON *list = zex::test::list_member(const_cast<cJSON *>(full), at);
        zex::test::reset_root(candidate());
        if (load_text(list_file(at, list, {keys.back()})) == 0) return true;
        zex::test::reset_root(candidate());
        Json first(cJSON_Duplicate(full, 1), cJSON_Delete);
        cJSON *held = zex::test::list_member(first.get(), at);
        for (size_t i = 0; i + 1 < keys.size(); ++i) cJSON_DeleteItemFromObjectCaseSensitive(held, keys[i].c_str());
        return load_text(print(first.get())) == 0;
    }

    // Empty when the list's elements, given over two loads as described
    // above, are all found and saved once each; else what went wrong.
    std::string fault(const cJSON *full, const ListPlace &at, const std::vector<std::string> &keys) {
        // The second load: the full configuration.
        if (load_text(print(full)) != 0) return " the second load is refused: " + std::string(err_.text);
        std::string faults;
        for (const std::string &k : keys)
            if (zex::test::found_element_name(candidate(), at, k) != k) faults += " \"" + k + "\" is not found;";
        Json saved = save();
        if (!saved) return faults + " the candidate cannot be saved" + captured();
        std::vector<std::string> got = member_keys(zex::test::list_member(saved.get(), at));
        std::vector<std::string> want = keys;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        if (got != want) faults += " the save writes the elements " + print(zex::test::list_member(saved.get(), at));
        return faults;
    }
};

TEST_F(ListOrder, EveryElementIsFoundAfterAMergeLoadedItOutOfOrder) {
    ASSERT_EQ(ZEXconfig_load(cfgs(), ZEX_ROUNDTRIP_FIXTURE, ZEXCONFIG_CANDIDATE, 1, &err_), 0) << err_.text;
    Json full = save();
    ASSERT_NE(full.get(), nullptr);
    std::vector<ListPlace> lists;
    std::set<const ZEXobject_ref_t *> seen;
    ListPlace root;
    zex::test::find_lists(ZEXobject_ref_get(candidate()), full.get(), root, seen, lists);

    std::string faults;
    size_t tried = 0;
    std::string held_back;  // lists whose last element does not load without the others
    for (const ListPlace &at : lists) {
        const std::vector<std::string> keys = member_keys(zex::test::list_member(full.get(), at));
        if (keys.size() < 2) continue;
        if (!load_last_alone(full.get(), at, keys)) {
            held_back += at.path + " ";
            continue;
        }
        ++tried;
        const std::string f = fault(full.get(), at, keys);
        if (!f.empty()) faults += at.path + ":" + f + "\n";
    }
    // The full configuration holds many lists of several elements.
    EXPECT_GT(tried, 50u) << held_back;
    EXPECT_EQ(faults, "");
    std::printf("%zu lists of several elements loaded out of order; not loaded alone: %s\n", tried, held_back.c_str());
}

}  // namespace
