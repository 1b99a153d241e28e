// Loading configuration text into a root and reading back what a save
// writes for one of its top-level nodes, for the tests of this folder.
#ifndef ZEX_TESTS_SERVICES_SYSTEM_NODE_JSON_HPP
#define ZEX_TESTS_SERVICES_SYSTEM_NODE_JSON_HPP

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "zexobject.h"
#include "zexconfig/core.h"

namespace zex::test {

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// The framework's load of the text into the root: 0, or the load's failure.
inline int load_text(ZEXconfig_root_t *root, const std::string &text) {
    Json j(cJSON_Parse(text.c_str()), &cJSON_Delete);
    EXPECT_NE(j, nullptr) << text;
    return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
}

// The unformatted text that a save of the root writes under the top-level
// key, or "" when the save fails or leaves the key out.
inline std::string saved_node(ZEXconfigs *cfgs, ZEXconfig_root_t *root, const char *key) {
    Json j(cJSON_CreateObject(), &cJSON_Delete);
    if (ZEXobject_json_fill_full(root, cfgs, nullptr, j.get(), 0) != 0) return "";
    const cJSON *node = cJSON_GetObjectItemCaseSensitive(j.get(), key);
    char *t = node ? cJSON_PrintUnformatted(node) : nullptr;
    std::string s = t ? t : "";
    cJSON_free(t);
    return s;
}

}  // namespace zex::test

#endif
