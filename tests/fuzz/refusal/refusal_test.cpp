// A refusal says why in its error record: the fuzz targets count one whose
// record holds nothing, or only a header with no line under it, as a
// finding.
#include <gtest/gtest.h>

#include "fuzz/refusal.hpp"

namespace {

// Each line of a record is judged by its last character that is not white space, and one line
// ending in anything but a colon is enough. For "header:\nreason" the first line ends in ':' and
// leaves the flag false, then the second ends in 'n' and sets it. In "check bridge 2:\n   \n" the
// second line trims to nothing, so the record still says nothing.
TEST(FuzzRefusalTest, ARecordWithNothingUnderItsHeadersSaysNothing) {
    const struct {
        const char *text;
        bool nothing;
    } cases[] = {
        {"", true},
        {" \n\t\n", true},
        {"please, set these parameters for ike policy 'psk-policy':", true},
        {"check bridge 2:\n   \n", true},
        {"please, set these parameters for ike policy 'p':\n\t 'keyring'", false},
        {"check bridge 2: bypass mode unsupported in VRF", false},
        {"<ZEXconfig_load> Update is failed!\n", false},
        {"header:\nreason", false},
    };
    // The quotes around the text keep an empty or blank record visible in a failure message.
    for (const auto &c : cases) EXPECT_EQ(zex::fuzz::says_nothing(c.text), c.nothing) << '"' << c.text << '"';
}

TEST(FuzzRefusalTest, AShapeRefusalAndTheStoredFormat) {
    const struct {
        const char *text;
        bool shape;
    } refusals[] = {
        {R"(<ZEXobject_json_parse> nat.destination.rulesets["d"].rules["rule 1"].then: unknown key "interface": {})", true},
        {R"(<ZEXobject_json_parse> tunnels.subs["softgre 2.0"]: element cannot be created; the list's keys are keys such as "softgre 1.1": {})",
         true},
        {R"(<ZEXobject_json_parse> routing.static_routes["u0 10.0.0.0/8 0 1"]: element cannot be created: the list is full (16384 elements); the list's keys are keys such as "u0 10.0.0.0/8 0 1": {})",
         true},
        {R"(<ZEXobject_json_parse> routing.bgps["u0 bgp 1"].afs["ipv4-unicast"].networks["10.0.0.0/8"]: the key cannot be an element's name; the list's keys are keys such as "network 10.0.0.0/8": {})",
         true},
        {R"(<ZEXobject_json_parse> interfaces.loopbacks["1"]: bad element name; the list's keys are interface names: {})", true},
        {R"(<ZEXobject_json_parse> object-group.applications["gggggggggggggggggggggggggggggggg"]: element name too long: {})", true},
        {R"(<ZEXobject_json_parse> mailservers["n"]: Maximum number of antispam mailservers: 1, delete some first: {})", false},
        {R"(<ZEXobject_json_parse> archive.path: bad value: "x")", false},
        {R"(<ZEXobject_json_parse> syslog.console: wrong JSON type (an object is expected))", false},
        {"<update_from_193> update_bgps_from_193 error\n", false},
        {"", false},
    };
    // Matching is by substring, so ": element cannot be created" covers both the ';' and the ":
    // the list is full" endings. The mailserver limit is also about a count, but holds none of the
    // phrases.
    for (const auto &c : refusals) EXPECT_EQ(zex::fuzz::for_its_shape(c.text), c.shape) << c.text;
    const struct {
        const char *text;
        int format;
    } files[] = {
        {R"({"version":{"version_format":12},"a":{}})", 12},
        {R"({"a":{},"version":{"version_format":404,"software":"x"}})", 404},
        {R"({"version":{"version_format":"12"}})", 0},
        {R"({"version":12})", 0},
        {R"({"Version":{"version_format":12}})", 0},
        {R"({"version":{"version_format":12})", 0},
        {"", 0},
    };
    // Zero stands for every way of having no number: a string "12", a "version" without members, a
    // key in another case (the lookup is case-sensitive), and text that does not parse, where
    // cJSON's lookups pass the null root through.
    for (const auto &c : files) EXPECT_EQ(zex::fuzz::stored_format(c.text), c.format) << c.text;
}

}  // namespace
