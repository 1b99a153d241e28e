// SNMP views and their OIDs: key texts, the full lists, load and save, the
// names listing, the resets and the existence query.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::BlockTest;
using zex::test::captured;

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// Drives the SNMP view functions against the candidate configuration that the base fixture
// supplies. Input enters through the JSON loader or through direct parse, create, search and reset
// calls, and results are read back from the fixed element arrays, the error record and the
// captured log. The error record is shared by the helpers and tests and keeps its text between
// calls, so a test clears it before comparing a message. A slot counts as used by its active flag,
// which is what the reset and refusal cases look at.
class SnmpViewsTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_snmp_views_t *views() { return &candidate()->snmp_server.views; }
    // Loads add to what the candidate already holds, so two calls in one test build on each other.
    // Text that is not JSON gives -1 as well as a recorded failure, so a caller's ASSERT stops the
    // test.
    int load(const std::string &text) {
        Json j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        ZEXlog_capture_clear();
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // The names listing of a list.
    template <typename F>
    std::string names(F fn, void *list) {
        // The listing function allocates the buffer and hands it over, so it is released here with
        // free.
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        EXPECT_EQ(fn(nullptr, list, nullptr, &buf, &size, &len), 0);
        std::string out;
        // Each name ends in a zero byte, so the walk goes by len and not to the first terminator:
        // "all\0ALL\0" becomes "all ALL ".
        for (uint32_t i = 0; buf && i < len; ++i) out += buf[i] ? buf[i] : ' ';
        free(buf);
        return out;
    }
    ZEXobject_error_description err{};
};

TEST_F(SnmpViewsTest, ViewNameLength) {
    ZEXconfig_snmp_view_t v;
    // The view is a local object; the list is passed as its parent and gains no element.
    ZEXconfig_init_snmp_view(&v, views());
    EXPECT_EQ(ZEXconfig_snmp_view_parse(std::string(31, 'v').c_str(), &v), 0);
    EXPECT_EQ(std::string(v.name), std::string(31, 'v'));
    EXPECT_EQ(ZEXconfig_snmp_view_parse(std::string(32, 'v').c_str(), &v), -1);
    EXPECT_NE(captured().find("IS_MT check failed: len (32 > 31) !!!"), std::string::npos) << captured();
    // A refused name leaves the earlier one in place, here the 31 characters stored by the first
    // call.
    EXPECT_EQ(std::string(v.name), std::string(31, 'v'));
}

TEST_F(SnmpViewsTest, OidTexts) {
    // Only characters and a dot at either end are checked, which is why "1.3..6" and the empty
    // text pass. An empty log column matches any log, so the accepted rows say nothing about
    // logging. The 61 in the 'a' row is that character's code in hexadecimal.
    const struct {
        std::string text;
        int result;
        const char *log;
    } cases[] = {
        {"1.3.6.1.2.1", 0, ""},
        {"1.3..6", 0, ""},
        {"", 0, ""},
        {".1.3", -1, "IS_EQ check failed: '.'"},
        {"1.3.", -1, "IS_EQ check failed: '.'"},
        {"1.3.a", -1, "%ZEX_CONFIG-E-ERR: 'a' (61) in '1.3.a'\n"},
        {std::string(255, '1'), 0, ""},
        {std::string(256, '1'), -1, "IS_MT check failed: len (256 > 255) !!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each row, so the empty oid after a refusal shows that nothing was
        // stored.
        ZEXconfig_snmp_view_oid_t o;
        ZEXconfig_init_snmp_view_oid(&o, nullptr);
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_snmp_view_oid_parse(c.text.c_str(), &o), c.result);
        EXPECT_NE(captured().find(c.log), std::string::npos) << captured();
        if (c.result == 0) EXPECT_EQ(std::string(o.oid), c.text);
        else EXPECT_EQ(std::string(o.oid), "");
    }
}

TEST_F(SnmpViewsTest, LoadSaveAndQueries) {
    // The two view keys differ only in case and take slots 0 and 1. The first OID leaves out
    // "included" to show the initial value, the second sets it.
    ASSERT_EQ(load(R"({"snmp-server":{"views":{"all":{"oids":{"1.3.6.1":{},"1.3.6.1.4":{"included":false}}},"ALL":{}}}})"), 0)
        << captured();
    const auto &v0 = views()->element[0];
    EXPECT_STREQ(v0.name, "all");
    EXPECT_STREQ(v0.oids.element[0].oid, "1.3.6.1");
    EXPECT_EQ(v0.oids.element[0].included, 1);  // a new OID is included
    EXPECT_EQ(v0.oids.element[1].included, 0);
    // The parent of an OID is the list that holds it, not the view.
    EXPECT_EQ(v0.oids.element[0].hdr.parent, &v0.oids);
    EXPECT_EQ(names(ZEXconfig_snmp_views_names_get, views()), "all ALL ");
    EXPECT_EQ(names(ZEXconfig_snmp_view_oids_names_get, &views()->element[0].oids), "1.3.6.1 1.3.6.1.4 ");
    // Names are compared exactly.
    EXPECT_EQ(ZEXconfig_snmp_view_is_exist(candidate(), "all"), 1);
    EXPECT_EQ(ZEXconfig_snmp_view_is_exist(candidate(), "All"), 0);
    // The search returns the slot number or -1, while the existence query above returns 1 or 0.
    EXPECT_EQ(ZEXconfig_snmp_views_search(views(), "ALL", candidate(), &err), 1);
    EXPECT_EQ(ZEXconfig_snmp_views_search(views(), "none", candidate(), &err), -1);
    // Loading the same view again fills it; a bad OID key fails the load.
    ASSERT_EQ(load(R"({"snmp-server":{"views":{"all":{"oids":{"1.3.6.1":{"included":false}}}}}})"), 0) << captured();
    // The flag changed from 1 to 0 in the same slot, so the loader found the existing key instead
    // of adding a second one.
    EXPECT_EQ(views()->element[0].oids.element[0].included, 0);
    // The saved text below still lists two OIDs, so the refused key leaves no element behind.
    EXPECT_NE(load(R"({"snmp-server":{"views":{"all":{"oids":{"1.x":{}}}}}})"), 0);

    Json saved(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, saved.get(), 0), 0);
    // The printed text belongs to the caller and goes back through cJSON_free. It is copied first,
    // and a null result becomes an empty string, so the comparison fails instead of reading null.
    char *t = cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(saved.get(), "snmp-server"));
    const std::string s = t ? t : "";
    cJSON_free(t);
    EXPECT_NE(s.find(R"("views":{"all":{"oids":{"1.3.6.1":{"included":false},"1.3.6.1.4":{"included":false}}},"ALL":{"oids":{}}})"),
              std::string::npos)
        << s;
}

TEST_F(SnmpViewsTest, FullListsAreRefused) {
    // Creation returns the slot number, so on an empty list call i must return i. The keys v0 to
    // v31 fill the 32 slots and "v32" is one too many.
    for (int i = 0; i < ZEXCONFIG_SNMP_VIEWS_MAX; ++i)
        ASSERT_EQ(ZEXconfig_snmp_views_create(views(), ("v" + std::to_string(i)).c_str(), candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_snmp_views_create(views(), "v32", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of SNMP views: 32, delete some first");
    EXPECT_EQ(ZEXconfig_snmp_views_alloc(views(), "v32", candidate(), &err), -1);

    auto *oids = &views()->element[0].oids;
    // Without this the text of the view limit would still be in the record when the OID limit is
    // checked.
    ZEXobject_error_description_clear(&err);
    // A lone number is a valid OID key, so "0" to "7" fill the eight slots and "9" is the ninth.
    for (int i = 0; i < ZEXCONFIG_SNMP_VIEW_OIDS_MAX; ++i)
        ASSERT_EQ(ZEXconfig_snmp_view_oids_create(oids, std::to_string(i).c_str(), candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_snmp_view_oids_create(oids, "9", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of OIDs in view: 8, delete some first");

    // A bad key is refused with a log line only.
    ZEXconfig_snmp_views_t fresh;
    // A separate empty list is needed: the candidate's list is full by now, and a refusal there
    // could come from the limit rather than from the key.
    ZEXconfig_init_snmp_views(&fresh, &candidate()->snmp_server);
    ZEXobject_error_description_clear(&err);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_snmp_views_create(&fresh, std::string(40, 'x').c_str(), candidate(), &err), -1);
    EXPECT_STREQ(err.text, "");
    EXPECT_NE(captured().find("<ZEXconfig_snmp_views_create> ZEXconfig_snmp_view_parse failed"), std::string::npos)
        << captured();
    // The slot must stay unused after the failure, or it would count as a view without a valid
    // name.
    EXPECT_FALSE(fresh.element[0].hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(SnmpViewsTest, Resets) {
    ASSERT_EQ(load(R"({"snmp-server":{"views":{"all":{"oids":{"1.3":{"included":false}}}}}})"), 0) << captured();
    auto &v = views()->element[0];
    // The reset does two things: the flag returns to 1 and the slot is released.
    EXPECT_EQ(ZEXconfig_snmp_view_oid_default(&v.oids.element[0], candidate(), &err, 0), 0);
    EXPECT_EQ(v.oids.element[0].included, 1);
    EXPECT_FALSE(v.oids.element[0].hdr.obj_flags & ZEXobject_flag_active);
    // Another type is left alone.
    EXPECT_EQ(ZEXconfig_snmp_view_default(&v.oids.element[0], candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_snmp_view_default(&v, candidate(), &err, 0), 0);
    EXPECT_FALSE(v.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_snmp_view_is_exist(candidate(), "all"), 0);
    // The link to the list survives the reset, although the view itself is no longer in use.
    EXPECT_EQ(v.hdr.parent, views());
    EXPECT_EQ(ZEXconfig_snmp_view_default(&v, nullptr, &err, 0), -1);
}

}  // namespace
