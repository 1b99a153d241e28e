// Whole files of older formats, as routers stored them, go the whole road
// (upgrade, load, validation, save, reload) and save what they meant.
#include <gtest/gtest.h>

#include <string>

#include "fixture/block.hpp"
#include "roundtrip/stored_form.hpp"

namespace {

struct Case {
    const char *file;
    const char *saved;  // a text that the saved file holds, minified
};

TEST(OldFormats, GoTheRoadAndSaveWhatTheyMeant) {
    const Case cases[] = {
        // Content-filter categories name their vendor "kaspersky-lab"; the
        // upgrade takes out the master categories and keeps the others.
        {R"({"version":{"version_format":19},"object-group":{"content-filters":{"g":{}},
             "cf-vendors":{"g kaspersky-lab":{}},
             "cf-categories":{"g kaspersky-lab gambling":{},"g kaspersky-lab news":{}}}})",
         R"("cf-categories":{"g kaspersky-lab news":{}},"cf-vendors":{"g kaspersky-lab":{}})"},
        // A host name that begins like a unit prefix is the common part's
        // name all the same.
        {R"({"version":{"version_format":232},"hostname":{"name":"u2-router"}})",
         R"("hostnames":{"u0 u2-router":{"name":"u2-router"}})"},
        // The alarm field of format 22 splits into SNMP traps and journaled
        // alarms; journaled alarms of only the default alarm are the
        // default, which a save leaves out every time.
        {R"({"version":{"version_format":22},"alarms":{"enabled":"040000000002000000000000000000"}})",
         R"("alarms":{"enabled-snmp-traps":"ALARM_2,ALARMS_SNMP"},)"},
    };
    const zex::test::TempPrefix prefix;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(zex::test::stored_form_fault(prefix.dir(), c.file), "");
        const std::string saved = zex::test::minified(zex::test::read_file(prefix.dir() + "/saved.json"));
        EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;
    }
}

}  // namespace
