// The members of a list's element convert through the handlers found when
// the element was set up, those that convert in place straight into the
// field; a map's members find theirs as they are read. Both answer alike: the
// same result, the same reason and value in the log line, the same field.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "model.hpp"
#include "zex_syslog.h"

using namespace model;

namespace {

struct Filled {
    int rc;
    std::string log;  // the line after the path of the member
    uint32_t value;
};

Filled fill(const std::string &file, const std::string &path, uint32_t (*read)(const Root &)) {
    RootPtr r;
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(file.c_str()), &cJSON_Delete);
    EXPECT_TRUE(j) << file;
    ZEXlog_capture_clear();
    Filled out{};
    out.rc = j ? ZEXobject_json_parse(r.r, j.get(), r.r) : -2;
    if (ZEXlog_capture_count() == 1) {
        const std::string line = ZEXlog_capture_line(0);
        const size_t at = line.find(path + ": ");
        EXPECT_NE(at, std::string::npos) << line;
        out.log = at == std::string::npos ? line : line.substr(at + path.size());
    } else {
        EXPECT_EQ(ZEXlog_capture_count(), 0u);
    }
    out.value = read(*r.r);
    return out;
}

TEST(ElementValueFill, ElementMembersConvertAsMapMembers) {
    reset_model();
    const char *values[] = {"0", "1", "42", "4294967295", "4294967296", "-1", "1.5", "1e20", "-0", "\"7\"", "true", "null", "{}", "[]"};
    int refused = 0;
    for (const char *v : values) {
        SCOPED_TRACE(v);
        const Filled in_map = fill(std::string(R"({"attrs":{"num":)") + v + "}}", "attrs.num",
                                   [](const Root &r) { return static_cast<uint32_t>(r.attrs.num); });
        const Filled in_element = fill(std::string(R"({"pointers":{"p1":{"value":)") + v + "}}}", R"(["p1"].value)",
                                       [](const Root &r) { return r.plist.el[0] ? +r.plist.el[0]->value : 1u; });
        EXPECT_EQ(in_element.rc, in_map.rc);
        EXPECT_EQ(in_element.log, in_map.log);
        if (in_map.rc == 0) {
            EXPECT_EQ(in_element.value, in_map.value);
        } else {
            // A refused value leaves each field as it started: the map's at 7,
            // the new element's at 0.
            EXPECT_EQ(in_map.value, 7u);
            EXPECT_EQ(in_element.value, 0u);
        }
        refused += in_map.rc != 0;
    }
    EXPECT_EQ(refused, 9);
}

}  // namespace
