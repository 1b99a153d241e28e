// A block test of the system services: configuration text loaded into the
// candidate, one top-level member of the saved candidate, and the whole
// validation.
#ifndef ZEX_TESTS_SERVICES_SYSTEM_FIXTURE_HPP
#define ZEX_TESTS_SERVICES_SYSTEM_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace zex::test {

class SystemServicesTest : public PrefixedBlockTest {
protected:
    using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;
    int load(const std::string &text) {
        Json j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // The member `key` of the saved candidate.
    std::string saved(const char *key) {
        Json j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), key));
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    int validate() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err_);
    }
};

}  // namespace zex::test

#endif
