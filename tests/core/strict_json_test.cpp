// Stored files are strict JSON: "version" twice in the root or a key twice in
// the version object, bytes that are no UTF-8, a number with a leading zero
// and a numeric version format that is no plain integer are refused, with the
// byte of the fault, before the version check can upgrade the file or write
// anything. Other keys may repeat, as upgrade steps write them.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <cjson/cJSON.h>

#include "core/strict_json.hpp"
#include "fixture/block.hpp"
#include "migration/migration.h"
#include "platform/json/arena_diff.hpp"
#include "fixture/format.hpp"

namespace {

using zex::test::read_file;
using zex::test::TempPrefix;
using zex::test::write_file;

constexpr const char *kVersion = R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(},)";
constexpr const char *kOld = R"({"version":{"version_format":12},)";

// A text, the fault it holds and the token the fault points at: the first
// occurrence of `at` from the end when `last`, else from the start.
struct Case {
    std::string text;
    std::string what;
    std::string at;
    bool last = false;
    size_t offset() const { return last ? text.rfind(at) : text.find(at); }
};

// An object of n members whose keys fall, each an object whose keys fall
// too, holding one more such object: every one of them is checked through
// the set of keys and leaves it when it closes. `tail` ends the outer object.
std::string falling(int n, const std::string &tail) {
    std::string t = "{";
    for (int i = n; i > 0; --i) {
        const std::string k = std::to_string(i);
        t += "\"m" + k + "\":{\"k" + k + "\":1,\"j\":{\"b\":1,\"a\":2}},";
    }
    return t + tail + "}";
}

std::vector<Case> cases() {
    const std::string v = kVersion, old = kOld;
    return {
        // "version" again after objects inside others have closed, among
        // many keys, in falling and in byte order, and through an escape.
        {v + falling(300, R"("version":{})").substr(1), "a duplicate key 'version'", R"("version")", true},
        {R"({"a":1,"b":{"version":1},"version":{"version_format":)" ZEX_FORMAT_TEXT R"(},"x":1,"version":{}})", "a duplicate key 'version'",
         R"("version")", true},
        {v + R"("version":{"version_format":12}})", "a duplicate key 'version'", R"("version")", true},
        {old + R"("vrfs":{},"version":{"version_format":)" ZEX_FORMAT_TEXT R"(}})", "a duplicate key 'version'", R"("version")", true},
        {v + R"("vrfs":{},"\u0076ersion":{}})", "a duplicate key 'version'", R"("\u0076ersion")"},
        // Any key twice in the version object.
        {R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"version_format":12}})", "a duplicate key 'version_format'",
         R"("version_format")", true},
        {R"({"version":{"software":"1","version_format":)" ZEX_FORMAT_TEXT R"(,"software":"2"}})", "a duplicate key 'software'",
         R"("software")", true},
        {R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"\u0076ersion_format":12}})", "a duplicate key 'version_format'",
         R"("\u0076ersion_format")"},
        // Bytes that are no UTF-8, in a text and in a key.
        {v + "\"vrfs\":{\"a\":{\"description\":\"\xC0\xAF\"}}}", "invalid UTF-8 in a text", "\xC0"},
        {v + "\"vrfs\":{\"a\":{\"description\":\"x\xE2\x82\"}}}", "invalid UTF-8 in a text", "\xE2"},
        {v + "\"vrfs\":{\"a\":{\"description\":\"\xED\xA0\x80\"}}}", "invalid UTF-8 in a text", "\xED"},
        {v + "\"vrfs\":{\"a\":{\"description\":\"\xFF\"}}}", "invalid UTF-8 in a text", "\xFF"},
        {v + "\"vrfs\":{\"a\":{\"description\":\"\x80\"}}}", "invalid UTF-8 in a text", "\x80"},
        {v + "\"vrfs\":{\"a\":{\"description\":\"\xF4\x90\x80\x80\"}}}", "invalid UTF-8 in a text", "\xF4"},
        {v + "\"vrfs\":{\"a\":{\"description\":\"\xE0\x80\xAF\"}}}", "invalid UTF-8 in a text", "\xE0"},
        {v + "\"vrfs\":{\"\xC3(\":{}}}", "invalid UTF-8 in a key", "\xC3"},
        {old + "\"vrfs\":{\"a\":{\"description\":\"\xFE\"}}}", "invalid UTF-8 in a text", "\xFE"},
        // Numbers where an integer is wanted.
        {v + R"("interfaces":{"global-backup":{"mac-per-second":0200}}})", "a number with a leading zero: 0200", "0200"},
        {v + R"("interfaces":{"global-backup":{"mac-per-second":-01}}})", "a number with a leading zero: -01", "-01"},
        {v + R"("interfaces":{"global-backup":{"mac-per-second":00}}})", "a number with a leading zero: 00", "00"},
        {old + R"("interfaces":{"global-backup":{"mac-per-second":012}}})", "a number with a leading zero: 012", "012"},
        // A numeric version format: one plain integer.
        {R"({"version":{"version_format":1.5},"nat":{}})", "a version_format that is not an integer: 1.5", "1.5"},
        {R"({"version":{"version_format":12.5},"nat":{}})", "a version_format that is not an integer: 12.5", "12.5"},
        {R"({"version":{"version_format":371.5},"nat":{}})", "a version_format that is not an integer: 371.5", "371.5"},
        {R"({"version":{"version_format":404.0}})", "a version_format that is not an integer: 404.0", "404.0"},
        {R"({"version":{"version_format":4.04e2}})", "a version_format that is not an integer: 4.04e2", "4.04e2"},
        {R"({"version":{"version_format":404e0}})", "a version_format that is not an integer: 404e0", "404e0"},
        {R"({"version":{"version_format":0404}})", "a number with a leading zero: 0404", "0404"},
        // The first fault in the text is the one given, on its line.
        {"{\n\"version\": {\"version_format\": " ZEX_FORMAT_TEXT "},\n\"vrfs\": {\"a\": {}, \"a\": {}},\n\"x\": 012,\n\"y\": 01\n}",
         "a number with a leading zero: 012", "012"},
    };
}

// What strict JSON keeps: these texts hold no fault.
TEST(StrictJsonTest, TextsThatKeepTheRules) {
    const std::string v = kVersion, old = kOld;
    const std::string valid[] = {
        "{}", "[]", "0", "-0", "[0,-0,7,-12,2147483648,18446744073709551615]", "[1e+15,2E2,0e0,0e-5,10e-1,1200e-2]",
        R"({"a":1,"b":{"a":1},"c":[{"a":1},{"a":2}]})",
        // Two elements with the same keys, and ones that only share some.
        R"({"l":{"x":{"a":1,"b":2},"y":{"a":1,"b":2},"z":{"b":1,"a":2},"w":{"a":1}}})",
        // Numbered keys in byte order and in numbered order.
        R"({"v":{"vlan 2":1,"vlan 9":1,"vlan 10":1,"vlan 100":1},"w":{"vlan 10":1,"vlan 100":1,"vlan 2":1,"vlan 9":1}})",
        R"({"p":{"10.0.9.0/24":1,"10.0.10.0/24":1,"10.0.10.0/25":1,"9.1.1.1/32":1}})",
        R"({"z":{"a":1,"a0":1,"a00":1,"a01":1,"a1":1,"b":1}})",
        // The keys of closed objects again in the object around them.
        R"({"b":{"x":1,"w":2},"a":1,"x":2,"w":3})",
        falling(300, R"("k1":1,"j":2,"b":3,"a":4)"),
        // Keys that differ only in case, or only by their escapes from others.
        R"({"Version":{"version_format":12},"version":{"version_format":)" ZEX_FORMAT_TEXT R"(}})",
        R"({"a":{},"\u0062":{},"\"":{},"\\":{}})",
        "{\"d\":\"caf\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xEE\x80\x80 \\u00e9 \\ud83d\\ude00\"}",
        "\xEF\xBB\xBF{\"a\":1}",
        // A version that is no object, holding what would be its format.
        R"({"version":["version_format",10],"x":1})",
        R"({"version":"version_format"})",
        // A version format as the upgrade reads it.
        R"({"version":{"version_format":12,"software":"1.1.0"}})",
        R"({"version":{"version_format":-1}})",
        // Outside the version object the key means nothing special.
        R"({"x":{"version_format":1e1},"version":{"version_format":)" ZEX_FORMAT_TEXT R"(}})",
        // Numbers with a fraction or an exponent: the upgrade steps read them
        // as their formats did, and the load refuses a fraction it would store.
        "[1.5,200.0,15e-1,-.5,2.,443.7,-100.7,1e-3]",
        R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(},"interfaces":{"global-backup":{"mac-per-second":1.5}}})",
        // A version format that is no number reads as format 0, which no
        // upgrade starts from: that refusal is the version check's.
        R"({"version":{"version_format":"404"}})", R"({"version":{"version_format":true}})",
        R"({"version":{"version_format":null}})", R"({"version":{"version_format":[404]}})",
        R"({"version":{"version_format":{}}})",
        // A key twice anywhere but in the version object and the root's
        // "version": upgrade steps write such members, and the load takes them
        // in order. Among many keys, after objects inside have closed, in an
        // element whose keys start as those of the one before, in byte order
        // and in numbered order, through an escape.
        falling(300, R"("m150":{})"), R"({"a":)" + falling(300, R"("z":1,"y":2,"z":3)") + "}",
        R"({"b":{"x":1,"w":2},"a":1,"x":2,"x":3})",
        v + R"("vrfs":{"a":{"description":"x","description":"y"}}})", v + R"("vrfs":{"a":{},"b":{},"a":{}}})",
        v + R"("vrfs":{"a":{}},"vrfs":{"b":{}}})",
        v + R"("vrfs":{"a":{"description":"x","rd":"1:1"},"b":{"description":"y","rd":"1:2","rd":"1:3"}}})",
        v + R"("vrfs":{"a":{},"\u0061":{}}})", old + R"("vrfs":{"a":{},"a":{}}})",
        v + R"("vlans":{"vlan 10":{},"vlan 2":{},"vlan 3":{},"vlan 10":{}}})",
        v + R"("vlans":{"vlan 1":{},"vlan 01":{},"vlan 001":{},"vlan 01":{}}})",
        v + R"("x":{"version":1,"version":2}})", R"({"x":{"version_format":1,"version_format":2},"version":{}})",
        R"([{"version":{"version_format":1}},{"version":1,"version":2}])",
    };
    zex::test::each_scan([&](bool wide) {
        for (const std::string &t : valid) {
            const zex::json::StrictFault f = zex::core::strict_fault(t.c_str(), t.size());
            EXPECT_FALSE(f) << t << (wide ? " (wide scan)" : "") << ": " << f.what;
            zex::json::StrictFault arena;
            const zex::json::ArenaTree tree = zex::json::ArenaTree::parse_strict(t.c_str(), t.size(), arena);
            EXPECT_FALSE(arena) << t << ": " << arena.what;
            // The tree is the plain parse's (cJSON's), where the arena answers.
            if (tree) {
                EXPECT_EQ(zex::test::compare(t), zex::test::Diff::kSame) << t;
            }
        }
    });
}

TEST(StrictJsonTest, EachFaultAtItsByte) {
    zex::test::each_scan([](bool wide) {
        for (const Case &c : cases()) {
            SCOPED_TRACE(c.text + (wide ? " (wide scan)" : ""));
            const zex::json::StrictFault f = zex::core::strict_fault(c.text.c_str(), c.text.size());
            EXPECT_EQ(f.what, c.what);
            EXPECT_EQ(f.offset, c.offset());
            // The arena's parse finds the same, or declines the text (an
            // escape) for the check above.
            zex::json::StrictFault arena;
            EXPECT_FALSE(zex::json::ArenaTree::parse_strict(c.text.c_str(), c.text.size(), arena));
            if (c.text.find('\\') == std::string::npos) {
                EXPECT_EQ(arena.what, c.what);
                EXPECT_EQ(arena.offset, c.offset());
            } else {
                EXPECT_FALSE(arena) << arena.what;
            }
        }
    });
    // A fault in a text that does not parse is the parser's to refuse.
    for (const std::string &broken : {std::string(R"({"a":1,"a":2)"), std::string("[\"\xFF\""),
                                      std::string(R"({"version":{"version_format":1.5}} x)"), std::string("[01,]")}) {
        zex::json::StrictFault arena;
        EXPECT_FALSE(zex::json::ArenaTree::parse_strict(broken.c_str(), broken.size(), arena));
        EXPECT_FALSE(arena) << broken << ": " << arena.what;
    }
    // Long texts are quoted by their start, in both scans past sixteen bytes.
    const std::string key(200, 'k');
    const std::string dup = "{\"version\":{\"" + key + "\":1,\"" + key + "\":2}}";
    EXPECT_EQ(zex::core::strict_fault(dup.c_str(), dup.size()).what, "a duplicate key '" + key.substr(0, 96) + "...'");
    const std::string bad = "[\"" + std::string(40, 'x') + "\xC3\xA9" + std::string(40, 'y') + "\xC3\"]";
    EXPECT_EQ(zex::core::strict_fault(bad.c_str(), bad.size()).offset, bad.size() - 3);
    EXPECT_EQ(zex::core::at_byte("a\nb\nc", 4), "at byte 4 (line 3)");
    EXPECT_EQ(zex::core::at_byte("abc", 0), "at byte 0 (line 1)");
}

using StrictFileTest = zex::test::PrefixedBlockTest;

// Each file is refused with its fault and byte, and nothing is written: not
// the stored file, not the work file of an upgrade, not the loaded copy.
TEST_F(StrictFileTest, RefusedBeforeAnythingIsUpgradedOrWritten) {
    const std::string f = file("strict.json");
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.text);
        write_file(f, c.text);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), -1);
        const auto line = std::count(c.text.begin(), c.text.begin() + static_cast<long>(c.offset()), '\n') + 1;
        EXPECT_EQ(std::string(err_.text), "<ZEXconfig_load> '" + f + "': " + c.what + " at byte " +
                                              std::to_string(c.offset()) + " (line " + std::to_string(line) + ")\n");
        EXPECT_EQ(read_file(f), c.text);
        EXPECT_FALSE(std::filesystem::exists(prefix_->path("/tmp/tmp_conf")));
        EXPECT_TRUE(std::filesystem::is_empty(prefix_->path("/tmp/updated_configs")));
        // Without a record the reason goes to the log.
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr), -1);
        EXPECT_NE(zex::test::captured().find(c.what + " at byte " + std::to_string(c.offset())), std::string::npos)
            << zex::test::captured();
        // The version check of a text refuses it as well, leaving the text.
        char *text = strdup(c.text.c_str());
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_version(&text, 1, &err_), -1);
        EXPECT_EQ(std::string(text), c.text);
        free(text);
        EXPECT_NE(std::string(err_.text).find("<ZEXconfig_check_version> " + c.what + " at byte "), std::string::npos)
            << err_.text;
    }
}

// A file that keeps the rules, with texts beyond ASCII, loads, and what it
// saves loads back to the same bytes.
TEST_F(StrictFileTest, AStrictFileLoadsAndSavesBackTheSameBytes) {
    const std::string f = file("saved.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    const std::string text = read_file(f);
    const std::string vrfs = "\"vrfs\": {\"cafe\": {\"description\": \"caf\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80 \\u00e9\"}},";
    cJSON *j = cJSON_Parse(text.c_str());
    ASSERT_NE(j, nullptr);
    cJSON_DeleteItemFromObjectCaseSensitive(j, "vrfs");
    char *printed = cJSON_Print(j);
    cJSON_Delete(j);
    std::string with = printed;
    free(printed);
    with.insert(with.find("\"version\""), vrfs);
    write_file(f, with);
    ASSERT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), 0) << err_.text << zex::test::captured();
    const std::string first = file("first.json"), second = file("second.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), first.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    EXPECT_NE(read_file(first).find("caf\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80 \xC3\xA9"), std::string::npos)
        << read_file(first);
    ASSERT_EQ(ZEXconfig_load(cfgs(), first.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), 0) << err_.text;
    ASSERT_EQ(ZEXconfig_save(cfgs(), second.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    EXPECT_EQ(read_file(first), read_file(second));
}

// The version object and its format are found by their exact keys.
TEST(StrictJsonTest, TheVersionFormatIsReadUnderItsExactKeys) {
    struct VCase {
        const char *text;
        int format;
    } const vcases[] = {
        {R"({"Version":{"version_format":1},"version":{"version_format":)" ZEX_FORMAT_TEXT R"(}})", ZEXCONFIG_FORMAT_CURRENT},
        {R"({"version":{"Version_Format":1,"version_format":12}})", 12},
        {R"({"VERSION":{"version_format":)" ZEX_FORMAT_TEXT R"(}})", -1},
        {R"({"version":{"VERSION_FORMAT":404}})", -1},
        {R"({"version":{"version_format":"404"}})", 0},
    };
    for (const VCase &c : vcases) {
        cJSON *j = cJSON_Parse(c.text);
        ASSERT_NE(j, nullptr) << c.text;
        EXPECT_EQ(get_version_format(j), c.format) << c.text;
        cJSON_Delete(j);
    }
}

}  // namespace
