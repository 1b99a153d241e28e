// A word that an enumeration lacks, in every enumerated member of the full
// configuration: the members are found through the descriptors, each is set
// in turn to a word no table holds, and the load either takes it and says so
// in its warnings (the member's path and the word), or refuses it with a
// reason that names the member. Nothing is dropped without a word.
#include <cjson/cJSON.h>

#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/format.hpp"
#include "fixture/full_config_block.hpp"

namespace {

using zex::test::captured;
using zex::test::read_file;

constexpr char kWord[] = "no-such-word";

// An enumerated member of the file: its place in the JSON tree (the keys
// from the root) and its path as the load names it.
struct Member {
    std::vector<std::string> keys;
    std::string path;
};

const ZEXobject_attr_t *attr_of(const ZEXobject_ref_t *ref, const char *key) {
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (ref->attr[i].key && !strcmp(ref->attr[i].key, key)) return &ref->attr[i];
    return nullptr;
}
const ZEXobject_obj_t *child_of(const ZEXobject_ref_t *ref, const char *key) {
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (ref->obj[i].key && !strcmp(ref->obj[i].key, key)) return &ref->obj[i];
    return nullptr;
}

// The enumerated members below a node of descriptor ref.
void enumerated(const cJSON *node, const ZEXobject_ref_t *ref, std::vector<std::string> &keys, const std::string &path,
                std::vector<Member> &out) {
    const bool list = ref->kind >= ZEXobject_kind_list;
    for (const cJSON *m = node->child; m; m = m->next) {
        keys.push_back(m->string);
        if (list) {
            if (ref->obj_cnt && ref->obj[0].ref && cJSON_IsObject(m))
                enumerated(m, ref->obj[0].ref, keys, path + "[\"" + m->string + "\"]", out);
        } else {
            const std::string here = path.empty() ? m->string : path + "." + m->string;
            if (const ZEXobject_attr_t *a = attr_of(ref, m->string)) {
                if (a->type == ZEXOBJ_T_ENUM && cJSON_IsString(m)) out.push_back({keys, here});
            } else if (const ZEXobject_obj_t *c = child_of(ref, m->string); c && c->ref && cJSON_IsObject(m)) {
                enumerated(m, c->ref, keys, here, out);
            }
        }
        keys.pop_back();
    }
}

class EnumWordsTest : public zex::test::FullConfigBlockTest {
protected:
    // Loads the text into a fresh candidate.
    int load(const std::string &text) {
        zex::test::reset_root(candidate());
        return load_text(text);
    }
    // The warnings of the last load as "path: value: reason" lines.
    static std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < ZEXconfig_load_warnings_count(); ++i) {
            const char *path = nullptr, *value = nullptr, *reason = nullptr;
            if (ZEXconfig_load_warning_get(i, &path, &value, &reason) != 0) break;
            out.push_back(std::string(path) + ": " + value + ": " + reason);
        }
        return out;
    }
};

TEST_F(EnumWordsTest, EveryEnumeratedMemberWarnsOrRefusesAnUnknownWord) {
    const std::string full = read_file(ZEX_ROUNDTRIP_FIXTURE);
    cJSON *tree = cJSON_Parse(full.c_str());
    ASSERT_NE(tree, nullptr);
    std::vector<Member> members;
    std::vector<std::string> keys;
    enumerated(tree, ZEXobject_ref_get(candidate()), keys, "", members);
    // The full configuration holds the enumerations of every subsystem.
    EXPECT_GT(members.size(), 100u);

    // As written, the file loads without a warning.
    ASSERT_EQ(load(full), 0) << err_.text;
    EXPECT_EQ(ZEXconfig_load_warnings_count(), 0u) << ::testing::PrintToString(warnings());

    size_t warned = 0, refused = 0;
    for (const Member &m : members) {
        SCOPED_TRACE(m.path);
        cJSON *at = tree;
        for (const std::string &k : m.keys) at = cJSON_GetObjectItemCaseSensitive(at, k.c_str());
        ASSERT_TRUE(cJSON_IsString(at));
        const std::string was = at->valuestring;
        cJSON_SetValuestring(at, kWord);
        char *text = cJSON_PrintUnformatted(tree);
        const int rc = load(text);
        free(text);
        cJSON_SetValuestring(at, was.c_str());
        if (rc == 0) {
            ++warned;
            const std::vector<std::string> w = warnings();
            ASSERT_EQ(w.size(), 1u) << ::testing::PrintToString(w);
            EXPECT_EQ(w[0], m.path + ": " + kWord + ": a word its enumeration does not know, not kept");
        } else {
            ++refused;
            EXPECT_NE(std::string(err_.text).find(m.path + ": unknown value: \"" + kWord + "\""), std::string::npos)
                << err_.text << captured();
        }
    }
    cJSON_Delete(tree);
    // Both answers occur: most tables refuse, the words of another release
    // that some Parts take are warned of.
    EXPECT_GT(warned, 0u);
    EXPECT_GT(refused, 0u);
}

// The passed-over members are in the same list, and a load empties it first.
TEST_F(EnumWordsTest, PassedOverMembersAreWarnedOfAndTheNextLoadForgetsThem) {
    const std::string version = R"("version":{"version_format":)" ZEX_FORMAT_TEXT
                                R"(,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"})";
    ASSERT_EQ(load("{" + version + R"(,"voip":{"lines":2},"interfaces":{"fxses":{}}})"), 0) << err_.text << captured();
    EXPECT_EQ(warnings(), (std::vector<std::string>{R"(voip: {"lines":2}: passed over, not kept)",
                                                    "interfaces.fxses: {}: passed over, not kept"}));
    ASSERT_EQ(load("{" + version + "}"), 0) << err_.text;
    EXPECT_EQ(ZEXconfig_load_warnings_count(), 0u);
    const char *path = "kept";
    EXPECT_EQ(ZEXconfig_load_warning_get(0, &path, nullptr, nullptr), -1);
    EXPECT_STREQ(path, "kept");
}

}  // namespace
