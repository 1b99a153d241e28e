// The version object, the version check of stored texts and the work-file
// upgrade.
#include <cstdlib>
#include <cstring>

#include "migration/migration.h"
#include "spine_fixture.hpp"
#include "fixture/memory_room.hpp"
#include "fixture/format.hpp"
#include "migration/chain.hpp"

namespace {

using zex_test::compact;
using zex_test::parse;

// A call of check() leaves the text in `out` and, with report on, any message in `err`. It does
// not clear `err` first, so a test that compares the message of several calls resets the record
// itself.
class Version : public zex_test::SpineTest {
protected:
    // Runs the check on a heap copy of the text; answers the result and
    // leaves the (possibly replaced) text in `out`.
    int check(const std::string &in, int report = 1) {
        // The copy comes from strdup because the check takes the address of the pointer and may
        // swap the buffer. Whatever pointer it leaves in `text` is read and then released with
        // free, which a pointer from c_str() would not survive.
        char *text = strdup(in.c_str());
        // Without report the record pointer is null too, and the tests then look for the messages
        // in the log.
        const int rc = ZEXconfig_check_version(&text, report, report ? &err : nullptr);
        out = text;
        free(text);
        return rc;
    }
    // "first" stands before the version item and `rest` behind it, so a test can see whether a new
    // stamp keeps its place. Both arguments go in as raw JSON, without escaping, and the format
    // macro has to be a string literal to join its neighbours.
    static std::string file_current(const char *software, const std::string &rest = R"("a":1)") {
        return std::string(R"({"first":0,"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":")") + software +
               R"(","date":"d","time":"t"},)" + rest + "}";
    }
    std::string out;
};

// Format 12 carries the format number alone; the software, date and time appear from 13 on. The
// software string is copied as it is, also when its last part is no number, as in "4.19.rc1".
TEST_F(Version, ObjectByFormat) {
    auto json = [](int format) {
        // The Json holder frees the created object, and a null answer becomes "<null>", so a
        // failed creation shows as a text mismatch instead of a crash.
        zex_test::Json j(ZEXconfig_version_json_create(format));
        return j ? compact(j.get()) : std::string("<null>");
    };
    EXPECT_EQ(json(12), R"({"version_format":12})");
    set_software("4.18.2");
    EXPECT_EQ(json(13), R"({"version_format":13,"software":"4.18.2","date":"Dec 24 2026","time":"12:00:00"})");
    set_software("4.19.rc1");
    EXPECT_EQ(json(ZEXCONFIG_FORMAT_CURRENT), R"({"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"4.19.rc1","date":"Dec 24 2026","time":"12:00:00"})");
}

TEST_F(Version, FailedSoftwareReadLeavesTheCacheEmpty) {
    // The source is emptied before the cache is reset; with a filled cache the creation could
    // still answer from an earlier read.
    version_set(nullptr);
    zex::mig::version_cache_reset();
    SYSLOG_flags_reset(1, 0);
    EXPECT_EQ(ZEXconfig_version_json_create(13), nullptr);
    EXPECT_TRUE(logged("> version_get failed"));
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <ZEXconfig_version_json_create:"));
    // Without the software version a format below 13 still builds.
    zex_test::Json old(ZEXconfig_version_json_create(12));
    EXPECT_NE(old, nullptr);
    // The second half fails one read later: the software is there again and only the date is
    // missing.
    version_reset();
    set_software("4.18.9");
    version_date_set(nullptr);
    EXPECT_EQ(ZEXconfig_version_json_create(ZEXCONFIG_FORMAT_CURRENT), nullptr);
    EXPECT_TRUE(logged("> version_get_date failed"));
    // Nothing resets the cache between the failed creation and the next one. If the failure had
    // kept a half-filled version, the object built below would differ from current_version().
    ASSERT_EQ(version_date_set("Dec 24 2026"), 0);
    zex_test::Json now(ZEXconfig_version_json_create(ZEXCONFIG_FORMAT_CURRENT));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(compact(now.get()), compact(current_version()));
}

// The two failure values differ: -1 means that the version item or its format is absent, while a
// format stored as the string "371" is present but gives 0. A "version_format" below another key,
// here "a", does not count.
TEST_F(Version, FormatOfATree) {
    struct Case {
        const char *tree;
        int format;
    } cases[] = {
        {R"({"version":{"version_format":371}})", 371}, {R"({"version":{"version_format":"371"}})", 0},
        {R"({"version":{"software":"1.2.3"}})", -1},    {R"({"a":{"version_format":1}})", -1},
    };
    for (const Case &c : cases) {
        auto j = parse(c.tree);
        EXPECT_EQ(get_version_format(j.get()), c.format) << c.tree;
    }
    EXPECT_EQ(get_version_format(nullptr), -1);
    // There is one name for each level that can be absent: the root, its version item and the
    // format inside that.
    EXPECT_TRUE(logged("PTR_IS_NULL: root_json"));
    EXPECT_TRUE(logged("PTR_IS_NULL: version_json"));
    EXPECT_TRUE(logged("PTR_IS_NULL: vf_json"));
}

TEST_F(Version, RefusedTextsStayUnchanged) {
    struct Case {
        std::string text, message;
    } cases[] = {
        // A syntax error is told by the byte (counted from 0) and line where
        // the parse stopped: at the brace where a colon is missing, one past
        // the start of a name without its quote.
        {"{\"version\": {\"version_format\": 22},\n \"vrfs\": {\"blue\" {}}}",
         "<ZEXconfig_check_version> failed to parse json at byte 53 (line 2)\n"},
        {"{not json", "<ZEXconfig_check_version> failed to parse json at byte 2 (line 1)\n"},
        {R"({"a":1})", "<ZEXconfig_check_version> failed to get version format\n"},
        {R"({"version":{"software":"4.18.9"}})", "<ZEXconfig_check_version> failed to get version format\n"},
    };
    for (const Case &c : cases) {
        // The record is shared by all rounds. Both its text and its end pointer go back to the
        // start, so that the exact comparison sees the message of this case only.
        err.text[0] = 0;
        err.end = err.text;
        EXPECT_EQ(check(c.text), -1);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(std::string(err.text), c.message);
    }
    EXPECT_EQ(check("{not json", 0), -1);
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <ZEXconfig_check_version> failed to parse json"));
    // A pointer to a null text and a null pointer are both refused with -1.
    char *none = nullptr;
    EXPECT_EQ(ZEXconfig_check_version(&none, 0, nullptr), -1);
    EXPECT_EQ(ZEXconfig_check_version(nullptr, 0, nullptr), -1);
}

// A text that cannot be parsed for want of memory is no syntax error: the
// check says so, in the record or the log, and leaves the text as it was.
TEST_F(Version, AParseOutOfMemoryIsNoSyntaxError) {
    ZEX_NEEDS_MEMORY_ROOM();
    // A million numbers take some 40 MB of nodes.
    std::string text = R"({"version":{"version_format":22},"pad":[)";
    for (int i = 0; i < 1000000; ++i) text += "0,";
    text += "0]}";
    for (const int report : {1, 0}) {
        SCOPED_TRACE(report);
        // The 8 MiB leave room for the copies of the text, about 2 MB each, but not for the nodes,
        // so it is the parse that fails and not the strdup in check(). The lambda packs the
        // result, the state of the text, the record and the log into one string, which is compared
        // outside the limit.
        const std::string got = zex::test::with_memory_room(8 << 20, [&] {
            err.text[0] = 0;
            err.end = err.text;
            ZEXlog_capture_clear();
            const int rc = check(text, report);
            std::string log;
            for (size_t i = 0; i < ZEXlog_capture_count(); ++i) log += std::string(ZEXlog_capture_line(i)) + "\n";
            return std::to_string(rc) + (out == text ? "|unchanged|" : "|changed|") + err.text + "|" + log;
        });
        // The message goes to one place only: with report the log part is empty, without it the
        // record part is.
        EXPECT_EQ(got, report ? "-1|unchanged|<ZEXconfig_check_version> out of memory\n|"
                              : "-1|unchanged||%ZEX_CONFIG-E-ERR: <ZEXconfig_check_version> out of memory\n");
    }
}

// The caller learns of a newer format from the result alone, since the record stays empty. 405 and
// 100000 get the same answer, so the distance does not matter.
TEST_F(Version, NewerFormatIsRefusedQuietly) {
    const std::string text = R"({"version":{"version_format":405}})";
    EXPECT_EQ(check(text), ZEX_VERSION_NEWER);
    EXPECT_EQ(out, text);
    EXPECT_STREQ(err.text, "");
    EXPECT_EQ(check(R"({"version":{"version_format":100000}})"), ZEX_VERSION_NEWER);
}

// Result 1 means the text is fine as it stands, 0 that it was converted and stamped again. For a
// running 4.18 the edge lies between the stored patches 6 and 7. A stored patch that is no number
// ("4.18.beta") or a stored version of another line is left alone, while a running "4.18.rc" still
// converts 4.18.6.
TEST_F(Version, CurrentFormatOfTheSameLine) {
    struct Case {
        const char *running, *stored;
        int result;
    } cases[] = {
        {"4.18.9", "5.18.2", 1},   {"4.18.9", "4.17.2", 1},   {"4.18.9", "4.18.6", 0}, {"4.18.9", "4.18.7", 1},
        {"4.18.9", "4.18.9", 1},   {"4.18.9", "4.18.beta", 1}, {"4.18.rc", "4.18.6", 0}, {"4.17.5", "4.17.3", 1},
        {"4.19.5", "4.19.1", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.running) + " reads " + c.stored);
        set_software(c.running);
        const std::string text = file_current(c.stored);
        EXPECT_EQ(check(text), c.result);
        // An accepted text must come back byte for byte; the checks below concern replaced texts
        // only.
        if (c.result == 1) {
            EXPECT_EQ(out, text);
            continue;
        }
        // The stamp is replaced in place: the other keys keep their order.
        auto j = parse(out);
        ASSERT_NE(j, nullptr);
        const std::string stamp = std::string(R"({"version_format":)" ZEX_FORMAT_TEXT R"(,"software":")") + c.running +
                                  R"(","date":"Dec 24 2026","time":"12:00:00"})";
        EXPECT_EQ(compact(j.get()), compact(R"({"first":0,"version":)" + stamp + R"(,"a":1})"));
        // Parsing and printing the result again gives the same bytes, which pins the output to the
        // indented form of cJSON_Print.
        EXPECT_EQ(out, [&] {
            char *p = cJSON_Print(j.get());
            std::string s = p;
            free(p);
            return s;
        }());
    }
}

TEST_F(Version, OlderPatchOfLine17ConvertsIkeMethods) {
    set_software("4.17.5");
    const std::string rest = R"("security":{"ike":{"policies":{"p1":{"authentication-method":"rsa-public-key","x":1}}}})";
    ASSERT_EQ(check(file_current("4.17.2", rest)), 0);
    auto j = parse(out);
    EXPECT_EQ(compact(cJSON_GetObjectItem(j.get(), "security")),
              R"({"ike":{"policies":{"p1":{"x":1,"authentication-method":"public-key"}}}})");
}

TEST_F(Version, OlderFormatIsUpgradedAndRestamped) {
    const std::string text =
        R"({"alarms":{},"version":{"version_format":400},"interfaces":{"loopbacks":{"loopback 1":{"qos":{},"description":"d"}}}})";
    ASSERT_EQ(check(text), ZEX_VERSION_UPDATED);
    EXPECT_EQ(compact(parse(out).get()),
              compact(R"({"alarms":{},"version":)" + current_version() + R"(,"interfaces":{"loopbacks":{"loopback 1":{"description":"d"}}}})"));
    EXPECT_TRUE(std::filesystem::exists(snapshot(400)));
    // A failing walk leaves the text as it was.
    const std::string bad = R"({"version":{"version_format":402}})";
    // No step of the chain starts from 402, so the walk cannot begin.
    EXPECT_EQ(check(bad), -1);
    EXPECT_EQ(out, bad);
}

// The tree holds something to change for several steps of the chain. For example,
// "techuser_enable" goes together with its emptied "system" node, the doubled slash in
// "flash:logs//fw" is folded, and the bare metric 3 becomes an object with a type and a value.
TEST_F(Version, Format340WalksTheWholeTail) {
    const std::string text = R"({"version":{"version_format":340,"software":"4.10.1","date":"d","time":"t"},
        "system":{"techuser_enable":true},
        "access":{"users":{"techsupport":{}}},
        "syslog":{"files":{"tmpsys:syslog/auth.log":{},"flash:logs//fw":{"match":{"processes":{"dynamic-firewall":{}}}}}},
        "voip":{"pbx":{"protocol":"both"}},
        "routing":{"route_map_rules":{"m 10":{"match-bgp-metric":3}}},
        "interfaces":{"loopbacks":{"loopback 1":{"qos":{}}}}})";
    ASSERT_EQ(check(text), ZEX_VERSION_UPDATED) << err.text;
    EXPECT_EQ(compact(parse(out).get()), compact(R"({"version":)" + current_version() + R"(,
        "access":{"users":{"techsupport":{"user-mode":"techsupport","perm_level":15}}},
        "syslog":{"files":{"flash:logs/fw":{"match":{"processes":{"firewalld":{"process-type":"firewalld"}}}}}},
        "voip":{"pbx":{"protocol":"all"}},
        "routing":{"route_map_rules":{"m 10":{"match-bgp-metric":{"type":"plain","value":3}}}},
        "interfaces":{"loopbacks":{"loopback 1":{}}}})"));
    // The formats are read from the chain, so a step added after 340 is checked here without an
    // edit.
    for (int format : zex_test::upgrade_froms(340)) EXPECT_TRUE(std::filesystem::exists(snapshot(format))) << format;
}

// The snapshots are a by-product: another user's file where their directory
// belongs is logged and the upgrade goes on without them.
TEST_F(Version, UnpreparedSnapshotDirIsPassedOver) {
    // The parent directory has to exist first, as ofstream creates none.
    std::filesystem::create_directories(dir + "/tmp");
    std::ofstream(dir + "/tmp/updated_configs") << "x";
    const std::string text = R"({"version":{"version_format":400}})";
    ZEXlog_capture_clear();
    EXPECT_EQ(check(text), ZEX_VERSION_UPDATED) << err.text;
    // cJSON_Print puts a tab behind the colon, hence the "\t" in the searched text.
    EXPECT_NE(out.find("\"version_format\":\t" ZEX_FORMAT_TEXT), std::string::npos) << out;
    EXPECT_STREQ(err.text, "");
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <ZEXconfig_check_version> failed to prepare log path, no snapshots taken"));
    // The foreign file must still be there, neither removed nor turned into a directory.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/tmp/updated_configs"));
}

TEST_F(Version, WorkFileUpgrade) {
    const std::string current = dir + "/current.json", older = dir + "/older.json";
    std::ofstream(current) << R"({"version":{"version_format":405}})";
    std::ofstream(older) << R"({"version":{"version_format":400},"interfaces":{}})";
    char path[ZEX_UPDATE_PATH_SIZE] = "";
    EXPECT_EQ(ZEXconfig_update_config(current.c_str(), path, "cfg"), ZEX_VERSION_NEWER);
    // "5.1.1" is of another line than the running software, so the file counts as current and
    // needs no new stamp.
    std::ofstream(current, std::ios::trunc) << file_current("5.1.1");
    EXPECT_EQ(ZEXconfig_update_config(current.c_str(), path, "cfg"), ZEX_VERSION_CURRENT);
    // Neither of the two answers so far may leave a work file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/tmp//cfg_update"));

    ASSERT_EQ(ZEXconfig_update_config(older.c_str(), path, "cfg"), 0);
    // The path is compared as text, double slash included; the file system treats it as a single
    // one.
    EXPECT_EQ(std::string(path), dir + "/tmp//cfg_update");
    auto j = parse(read(path));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(get_version_format(j.get()), ZEXCONFIG_FORMAT_CURRENT);
    struct stat st {};
    ASSERT_EQ(stat(path, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Version, WorkFileIsNeverWrittenThroughALink) {
    const std::string older = dir + "/older.json", victim = dir + "/victim";
    std::ofstream(older) << R"({"version":{"version_format":400}})";
    std::ofstream(victim) << "keep";
    std::filesystem::create_directories(dir + "/tmp");
    // The link waits at the very path the upgrade writes to. Opening it for writing would follow
    // it and overwrite the victim, so the link itself has to give way to a regular file.
    std::filesystem::create_symlink(victim, dir + "/tmp/cfg_update");
    char path[ZEX_UPDATE_PATH_SIZE] = "";
    ASSERT_EQ(ZEXconfig_update_config(older.c_str(), path, "cfg"), 0);
    EXPECT_EQ(read(victim), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(get_version_format(parse(read(path)).get()), ZEXCONFIG_FORMAT_CURRENT);
}

TEST_F(Version, WorkFileUpgradeRefusals) {
    const std::string older = dir + "/older.json";
    std::ofstream(older) << R"({"version":{"version_format":400}})";
    char path[ZEX_UPDATE_PATH_SIZE] = "";
    // The name becomes part of a file name below "/tmp", so anything with a slash, an empty name
    // and the two dot names are refused.
    for (const char *name : {"../etc/x", "a/b", "", "..", "."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ZEXconfig_update_config(older.c_str(), path, name), -1);
    }
    EXPECT_EQ(ZEXconfig_update_config((dir + "/missing").c_str(), path, "cfg"), -1);
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <ZEXconfig_update_config> lh_file_text_alloc failed"));
    const std::string broken = dir + "/broken.json";
    std::ofstream(broken) << R"({"version":{"version_format":402}})";
    EXPECT_EQ(ZEXconfig_update_config(broken.c_str(), path, "cfg"), -1);
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <ZEXconfig_update_config> error update config from file"));
    // A name that makes the path too long for the caller's buffer.
    EXPECT_EQ(ZEXconfig_update_config(older.c_str(), path, std::string(240, 'n').c_str()), -1);
}

}  // namespace
