// A load refuses an element whose name its key field cannot hold: the name
// the element answers after its name set is the file's name cut short.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "model.hpp"

using namespace model;

namespace {

// The model's inline elements keep 15 bytes of a name (a 16-byte field):
// a name up to that loads and keeps its element, a longer one is refused
// with one line and leaves no element in use.
TEST(ElementNameCut, LoadKeepsNamesThatFitAndRefusesLongerOnes) {
    reset_model();
    const std::string p = "%ZEX_CONFIG-E-ERR: <ZEXobject_json_parse> ";
    for (size_t len : {1u, 14u, 15u, 16u, 17u, 30u}) {
        const std::string name(len, 'n');
        SCOPED_TRACE(name);
        RootPtr r;
        ZEXlog_capture_clear();
        const std::string text = R"({"inline":{")" + name + R"(":{"value":9}}})";
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        ASSERT_TRUE(j);
        const bool fits = len <= 15;
        EXPECT_EQ(ZEXobject_json_parse(r.r, j.get(), r.r), fits ? 0 : -1);
        if (fits) {
            EXPECT_EQ(ZEXlog_capture_count(), 0u);
            EXPECT_TRUE(r->inl.el[0].h.obj_flags & 1);
            EXPECT_EQ(std::string(r->inl.el[0].name), name);
            EXPECT_EQ(+r->inl.el[0].value, 9u);
        } else {
            ASSERT_EQ(ZEXlog_capture_count(), 1u);
            EXPECT_EQ(std::string(ZEXlog_capture_line(0)), p + "inline[\"" + name + "\"]: element name too long: {\"value\":9}");
            for (const El &e : r->inl.el) EXPECT_FALSE(e.h.obj_flags & 1);
        }
    }
}

}  // namespace
