// Loading, parsing and saving configuration files, the file downgrade and the
// timing line.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <cjson/cJSON.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "fixture/block.hpp"
#include "fixture/memory_room.hpp"
#include "migration/migration.h"
#include "zex_system.h"
#include "fixture/format.hpp"

namespace zex::mig {
// The migration's version object keeps the software texts it read first.
void version_cache_reset();
}  // namespace zex::mig

namespace {

using zex::test::TempPrefix;

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void write_file(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FileTest : public zex::test::PrefixedBlockTest {
protected:
    // A saved file of the current format with the running software's stamp.
    std::string save_current(int type = ZEXCONFIG_CANDIDATE) {
        const std::string f = file("current.json");
        EXPECT_EQ(ZEXconfig_save(cfgs(), f.c_str(), type, nullptr, 1, 0), 0);
        return f;
    }
};

TEST_F(FileTest, MissingFileAnswersOneAndWritesNothing) {
    EXPECT_EQ(ZEXconfig_load(cfgs(), file("none.json").c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 1);
    EXPECT_TRUE(std::filesystem::is_empty(prefix_->path("/tmp/updated_configs")));
    EXPECT_FALSE(std::filesystem::exists(prefix_->path("/tmp/tmp_conf")));
}

TEST_F(FileTest, SaveByTypeAndVersionFlag) {
    const std::string f = file("s.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), f.c_str(), ZEXCONFIG_VERSION_ONLY, nullptr, 1, 0), 0);
    cJSON *j = cJSON_Parse(read_file(f).c_str());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(cJSON_GetArraySize(j), 1);
    cJSON *v = cJSON_GetObjectItem(j, "version");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(v, "version_format")->valueint, ZEXCONFIG_FORMAT_CURRENT);
    cJSON_Delete(j);

    ASSERT_EQ(ZEXconfig_save(cfgs(), f.c_str(), ZEXCONFIG_VERSION_ONLY, nullptr, 0, 0), 0);
    j = cJSON_Parse(read_file(f).c_str());
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(cJSON_IsObject(j));
    EXPECT_EQ(cJSON_GetArraySize(j), 0);
    cJSON_Delete(j);
    EXPECT_NE(read_file(f).back(), '\0');  // no terminator after the text
}

TEST_F(FileTest, SavingWithoutVersionWritesTheFrameworksMembers) {
    const std::string f = file("plain.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 0, 0), 0);
    cJSON *expected = cJSON_CreateObject();
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, expected, 0), 0);
    char *text = cJSON_Print(expected);
    EXPECT_EQ(read_file(f), text);
    free(text);
    EXPECT_EQ(cJSON_GetObjectItem(expected, "version"), nullptr);
    EXPECT_EQ(cJSON_GetArraySize(expected), 60);
    cJSON_Delete(expected);
}

TEST_F(FileTest, SaveRefusesOtherTypesWithoutTouchingTheFile) {
    const std::string f = file("keep.json");
    write_file(f, "old");
    for (int type : {0, int{ZEXCONFIG_TEMPORARY}}) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_save(cfgs(), f.c_str(), type, nullptr, 1, 0), 1) << type;
        const std::string log = zex::test::captured();
        EXPECT_NE(log.find("%ZEX_CONFIG-E-ERR: <ZEXconfig_serialize:584> invalid config type: " + std::to_string(type)),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(":ZEXconfig_save:945> PTR_IS_NULL: text"), std::string::npos) << log;
        EXPECT_NE(log.find("%ZEX_CONFIG-E-ERR: <ZEXconfig_save> can't generate json representation for '" + f + "'"),
                  std::string::npos)
            << log;
    }
    EXPECT_EQ(read_file(f), "old");
    EXPECT_EQ(ZEXconfig_save(nullptr, f.c_str(), 1, nullptr, 1, 0), -1);
    EXPECT_EQ(ZEXconfig_save(cfgs(), nullptr, 1, nullptr, 1, 0), -1);
}

// A failed write names the file and the system's reason.
TEST_F(FileTest, SaveReportsAFailedWrite) {
    write_file(file("plain.json"), "old");
    const std::pair<std::string, std::string> cases[] = {
        {prefix_->path("/no/such/dir/x.json"), "No such file or directory"},
        {file("plain.json") + "/x.json", "Not a directory"},
    };
    for (const auto &[f, why] : cases) {
        SCOPED_TRACE(f);
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_save(cfgs(), f.c_str(), ZEXCONFIG_RUNNING, nullptr, 1, 0), -1);
        EXPECT_EQ(zex::test::captured(),
                  "%ZEX_CONFIG-E-ERR: <ZEXconfig_save> can't write json representation to '" + f + "': " + why + "\n");
    }
    EXPECT_EQ(read_file(file("plain.json")), "old");
}

// A downgrade whose rewrite cannot be written keeps the stored file and logs
// the system's reason, as a save does. A file size limit makes the write fail
// for any user, root included.
TEST_F(FileTest, DowngradeReportsAFailedWrite) {
    const std::string f = file("converted.json");
    const std::string text = R"({"version": {"version_format": 21}, "nat": {"x": 1}})";
    write_file(f, text);
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 8;
    const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ZEXlog_capture_clear();
    const int rc = ZEXconfig_downgrade_config_file(f.c_str(), 20);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(rc, -1);
    EXPECT_NE(zex::test::captured().find("%ZEX_CONFIG-E-ERR: <ZEXconfig_downgrade_config_file> can't write json "
                                         "representation to '" + f + "': File too large\n"),
              std::string::npos)
        << zex::test::captured();
    EXPECT_EQ(read_file(f), text);
}

// A save never puts a file in the place of a directory, a FIFO or a device
// (at the name or at the end of a link there): the name keeps what it held,
// and the log says why before the write failure's own line.
TEST_F(FileTest, SaveRefusesNamesThatAreNoRegularFile) {
    std::filesystem::create_directories(file("dir.json"));
    ASSERT_EQ(mkfifo(file("fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo.json", file("to-fifo.json"));
    std::vector<std::pair<std::string, std::filesystem::file_type>> cases = {
        {"dir.json", std::filesystem::file_type::directory},
        {"fifo.json", std::filesystem::file_type::fifo},
        {"to-fifo.json", std::filesystem::file_type::symlink},
    };
    // A device node of its own in the test's directory, where this user may make one.
    if (mknod(file("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.emplace_back("null", std::filesystem::file_type::character);
    for (const auto &[name, kind] : cases) {
        SCOPED_TRACE(name);
        ZEXlog_capture_clear();
        const std::string f = file(name);
        EXPECT_EQ(ZEXconfig_save(cfgs(), f.c_str(), ZEXCONFIG_RUNNING, nullptr, 1, 0), -1);
        EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_save> '" + f +
                                             "' is not a regular file: not replaced\n"
                                             "%ZEX_CONFIG-E-ERR: <ZEXconfig_save> can't write json representation to '" +
                                             f + "': not a regular file\n");
        EXPECT_EQ(std::filesystem::symlink_status(f).type(), kind);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(file("fifo.json")));
}

// Save, load into the temporary root, make it the candidate and save again:
// the same bytes.
TEST_F(FileTest, SavedFilesLoadBackToTheSameBytes) {
    const std::string first = save_current();
    ASSERT_EQ(ZEXconfig_load(cfgs(), first.c_str(), ZEXCONFIG_TEMPORARY, 0, &err_), 0) << zex::test::captured();
    ASSERT_EQ(ZEXconfig_copy_temp_to_candidate(cfgs()), 0);
    const uint8_t *reserved = candidate()->reserved_86752296;
    EXPECT_EQ(std::vector<uint8_t>(reserved, reserved + 854), std::vector<uint8_t>(854, 0));
    const std::string second = file("second.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), second.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    EXPECT_EQ(read_file(first), read_file(second));
}

TEST_F(FileTest, CurrentFileIsParsedAndCopiedWithoutWorkFile) {
    SYSLOG_flag_set(SYSLOG_MODULE_CFG_MGR, 0, 1);
    const std::string f = save_current();
    ASSERT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 0) << zex::test::captured();
    EXPECT_FALSE(std::filesystem::exists(prefix_->path("/tmp/tmp_conf")));
    EXPECT_EQ(read_file(prefix_->path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")), read_file(f));
    EXPECT_NE(zex::test::captured().find("%CFG_MGR-I-TIME: Parse config "), std::string::npos);
}

// Whether a file that cannot be read exists at all decides between the
// answer 1 (nothing to load) and a failure with its log line; the copy is
// not made either way.
TEST_F(FileTest, AFileThatCannotBeReadIsMissingOrAFailure) {
    write_file(file("plain"), "{}");
    std::filesystem::create_symlink(file("nowhere.json"), file("dangling.json"));
    std::filesystem::create_directories(file("dir.json"));
    ASSERT_EQ(mkfifo(file("fifo.json").c_str(), 0600), 0);
    const struct {
        const char *name;
        int rc;
    } cases[] = {
        {"none.json", 1}, {"dangling.json", 1}, {"plain/below.json", 1}, {"dir.json", -1}, {"fifo.json", -1},
    };
    for (const auto &c : cases) {
        ZEXlog_capture_clear();
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_load(cfgs(), file(c.name).c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), c.rc) << c.name;
        EXPECT_EQ(zex::test::captured(),
                  c.rc == 1 ? "" : "%ZEX_CONFIG-E-ERR: <ZEXconfig_load:865> lh_file_text_alloc failed\n")
            << c.name;
        // The caller's record says why a file that is there was not read.
        EXPECT_EQ(std::string(err_.text),
                  c.rc == 1 ? "" : "<ZEXconfig_load> '" + file(c.name) + "' is not a regular file\n")
            << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(prefix_->path("/tmp/updated_configs"))) << c.name;
    }
}

// The copy of a current file is the file's bytes, also those that the parse
// does not read: the terminating NUL that older releases stored and blanks
// after it. A file loaded again replaces its copy.
TEST_F(FileTest, TheCopyOfACurrentFileKeepsEveryByteOfIt) {
    const std::string f = save_current();
    const std::string saved = read_file(f);
    const std::string copy = prefix_->path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json");
    for (const std::string &tail : {std::string(), std::string(1, '\0'), std::string("\0\n \t\n", 5)}) {
        write_file(f, saved + tail);
        ZEXlog_capture_clear();
        ASSERT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 0) << zex::test::captured();
        EXPECT_EQ(read_file(copy), saved + tail) << tail.size();
        EXPECT_EQ(std::vector<std::filesystem::path>(
                      std::filesystem::directory_iterator(prefix_->path("/tmp/updated_configs")), {}),
                  std::vector<std::filesystem::path>{copy})
            << tail.size();
    }
}

// A file that the version check rewrites (here: restamped by the same-format
// fix for an older patch release) replaces the stored file, except in the
// backup area, where only the loaded configuration takes the new form.
class UpgradedFileTest : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        ASSERT_EQ(version_set_text("1.18.9"), 0);
        zex::mig::version_cache_reset();
    }
    void TearDown() override {
        version_reset();
        zex::mig::version_cache_reset();
        FileTest::TearDown();
    }
    static std::string old_text() {
        return R"({"version": {"version_format": )" ZEX_FORMAT_TEXT R"(, "software": "1.18.3", "date": "d", "time": "t"}, "nat": {}})";
    }
};

TEST_F(UpgradedFileTest, RewrittenTextReplacesTheStoredFile) {
    const std::string f = file("old.json");
    write_file(f, old_text());
    ASSERT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 0) << zex::test::captured();
    const std::string work = read_file(prefix_->path("/tmp/tmp_conf"));
    ASSERT_FALSE(work.empty());
    EXPECT_EQ(work.back(), '\0');  // the work file keeps the text's terminator
    EXPECT_EQ(read_file(f), work);
    EXPECT_NE(work.find("1.18.9"), std::string::npos);
    EXPECT_EQ(read_file(prefix_->path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")), work);
}

TEST_F(UpgradedFileTest, BackupFilesAreNotRewritten) {
    const std::string f = prefix_->path("/mnt/data/backup/old.json");
    write_file(f, old_text());
    ASSERT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 0) << zex::test::captured();
    EXPECT_EQ(read_file(f), old_text());
    EXPECT_NE(read_file(prefix_->path("/tmp/tmp_conf")).find("1.18.9"), std::string::npos);
    EXPECT_EQ(read_file(prefix_->path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")), old_text());
}

// The work file is made afresh, never written through what stands at its name.
TEST_F(UpgradedFileTest, WorkFileIsNotWrittenThroughALink) {
    const std::string victim = file("victim");
    write_file(victim, "keep");
    std::filesystem::create_symlink(victim, prefix_->path("/tmp/tmp_conf"));
    const std::string f = file("old.json");
    write_file(f, old_text());
    ASSERT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 0) << zex::test::captured();
    EXPECT_EQ(read_file(victim), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(prefix_->path("/tmp/tmp_conf")));
}

// The copy is a by-product: a failed one is logged and the load goes on.
TEST_F(FileTest, AFailedCopyToTheUpdatedConfigsIsLoggedAndTheLoadGoesOn) {
    ASSERT_EQ(ZEXconfig_parse(R"({"vrfs": {"blue": {"description": "customer"}}})", cfgs(), ZEXCONFIG_CANDIDATE), 0);
    const std::string f = save_current();
    const std::string text = read_file(f);
    zex::test::reset_root(candidate());
    // A directory where the copy should go cannot be replaced by a file.
    std::filesystem::create_directories(prefix_->path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json/x"));
    EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 0);
    EXPECT_NE(zex::test::captured().find(
                  "<ZEXconfig_load> copy updated config to '/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json' failed"),
              std::string::npos)
        << zex::test::captured();
    const std::string again = file("again.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), again.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    EXPECT_EQ(read_file(again), text);
}

// Saving, upgrading and downgrading through a symbolic link replace the
// link's target in its own directory; the link stays a link.
TEST_F(UpgradedFileTest, StoredFilesAreReplacedThroughTheirLinks) {
    std::filesystem::create_directories(file("store"));
    const std::string real = file("store/real.json"), link = file("startup.json");
    std::filesystem::create_symlink("store/real.json", link);
    const auto entries = [&] {
        std::vector<std::string> out;
        for (const auto &e : std::filesystem::directory_iterator(file("store"))) out.push_back(e.path().filename());
        return out;
    };

    write_file(real, old_text());
    ASSERT_EQ(ZEXconfig_load(cfgs(), link.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), 0) << zex::test::captured();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file(real), read_file(prefix_->path("/tmp/tmp_conf")));
    EXPECT_NE(read_file(real).find("1.18.9"), std::string::npos);

    ASSERT_EQ(ZEXconfig_parse(R"({"vrfs": {"blue": {"description": "customer"}}})", cfgs(), ZEXCONFIG_CANDIDATE), 0);
    ASSERT_EQ(ZEXconfig_save(cfgs(), link.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(read_file(real).find("customer"), std::string::npos);
    EXPECT_EQ(entries(), std::vector<std::string>{"real.json"});

    write_file(real, R"({"version": {"version_format": 21}, "nat": {"x": 1}})");
    ASSERT_EQ(ZEXconfig_downgrade_config_file(link.c_str(), 20), 0) << zex::test::captured();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(read_file(real).find("\"version_format\":\t20"), std::string::npos) << read_file(real);
    EXPECT_EQ(entries(), std::vector<std::string>{"real.json"});

    // A chain that cannot be followed fails the save and writes nothing.
    std::filesystem::create_symlink("loop-b", file("loop-a"));
    std::filesystem::create_symlink("loop-a", file("loop-b"));
    EXPECT_EQ(ZEXconfig_save(cfgs(), file("loop-a").c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), -1);
    EXPECT_TRUE(std::filesystem::is_symlink(file("loop-a")));
}

TEST_F(FileTest, NewerFormatIsRefusedWithTheWarning) {
    const std::string f = file("newer.json");
    write_file(f, R"({"version": {"version_format": 405}, "bogus": 1})");
    EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, &err_), -1);
    EXPECT_NE(zex::test::captured().find(
                  "%SYS-W-EVENT: WARNING!!! The configuration has not been loaded from NAND flash, because it is "
                  "next-step software release"),
              std::string::npos)
        << zex::test::captured();
    EXPECT_FALSE(std::filesystem::exists(prefix_->path("/tmp/tmp_conf")));
    EXPECT_TRUE(std::filesystem::is_empty(prefix_->path("/tmp/updated_configs")));
}

TEST_F(FileTest, FailedVersionCheckGoesToTheRecordOrTheLog) {
    const std::string f = file("broken.json");
    write_file(f, "not json");
    EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), -1);
    EXPECT_NE(std::string(err_.text).find("<ZEXconfig_load> Update is failed!\n"), std::string::npos) << err_.text;
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 0, nullptr), -1);
    EXPECT_NE(zex::test::captured().find("%ZEX_CONFIG-E-ERR: <ZEXconfig_load> Update is failed!\n"),
              std::string::npos)
        << zex::test::captured();
}

// A file whose text needs more memory to parse than there is: the load says
// "out of memory" with the file, in the record or in the log, and never
// calls the text no JSON (its place of a "syntax error" would be made up).
TEST_F(FileTest, AParseOutOfMemoryIsSaidAsSuch) {
    ZEX_NEEDS_MEMORY_ROOM();
    std::string text = read_file(save_current());
    ASSERT_EQ(text.substr(0, 2), "{\n");
    // A million numbers take some 40 MB of nodes.
    std::string pad = "\t\"pad\": [";
    for (int i = 0; i < 1000000; ++i) pad += "0,";
    pad += "0],\n";
    text.insert(2, pad);
    const std::string f = file("large.json");
    write_file(f, text);
    const std::string said = "<ZEXconfig_load> out of memory reading '" + f + "'\n";
    for (const int report : {1, 0}) {
        SCOPED_TRACE(report);
        const std::string got = zex::test::with_memory_room(8 << 20, [&] {
            ZEXobject_error_description_clear(&err_);
            ZEXlog_capture_clear();
            const int rc = ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, report, &err_);
            return std::to_string(rc) + "|" + err_.text + "|" + zex::test::captured();
        });
        EXPECT_EQ(got, report ? "-1|" + said + "|%ZEX_CONFIG-E-ERR: " + said
                              : "-1||%ZEX_CONFIG-E-ERR: " + said);
    }
    // With room, the same file loads as far as its padding.
    EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), -1);
    EXPECT_NE(std::string(err_.text).find("unknown key \"pad\""), std::string::npos) << err_.text;
}

TEST_F(FileTest, ParseRefusesWhatItCannotFill) {
    struct Case {
        const char *text;
        int type;
        const char *line;
    };
    const Case cases[] = {
        {"[1]", ZEXCONFIG_CANDIDATE, "<ZEXconfig_deserialize> bad type for object value  (32)\n"},
        {"{}", ZEXCONFIG_RUNNING, "%ZEX_CONFIG-E-ERR: <ZEXconfig_deserialize:520> unsupported config type: 1"},
        {"{}", ZEXCONFIG_VERSION_ONLY, "%ZEX_CONFIG-E-ERR: <ZEXconfig_deserialize:520> unsupported config type: 3"},
        {"{\"no-such-node\": {}}", ZEXCONFIG_CANDIDATE,
         "%ZEX_CONFIG-E-ERR: <ZEXconfig_deserialize:530> ZEXobject_json_parse failed"},
        {"{\"nat\": ", ZEXCONFIG_CANDIDATE, "%ZEX_CONFIG-E-ERR: <ZEXconfig_parse> cJSON_Parse failed: '"},
    };
    for (const Case &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_parse(c.text, cfgs(), c.type), -1) << c.text;
        EXPECT_NE(zex::test::captured().find(c.line), std::string::npos) << c.text << "\n" << zex::test::captured();
    }
    EXPECT_EQ(ZEXconfig_parse("{}", cfgs(), ZEXCONFIG_TEMPORARY), 0);
    EXPECT_EQ(ZEXconfig_parse(nullptr, cfgs(), 2), -1);
    EXPECT_EQ(ZEXconfig_parse("{}", nullptr, 2), -1);
}

// Load runs the version handling before it finds that the type is not one it fills.
TEST_F(FileTest, LoadIntoTheRunningRootFailsInTheParseStep) {
    const std::string f = save_current();
    EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_RUNNING, 0, &err_), -1);
    EXPECT_NE(zex::test::captured().find("unsupported config type: 1"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(prefix_->path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")));
}

TEST_F(FileTest, DowngradeKeepsTheFileUnlessConverted) {
    const std::string f = save_current();
    const std::string before = read_file(f);
    EXPECT_EQ(ZEXconfig_downgrade_config_file(f.c_str(), ZEXCONFIG_FORMAT_CURRENT), 1);
    EXPECT_EQ(read_file(f), before);
    for (int target : {9999, -5}) {
        EXPECT_EQ(ZEXconfig_downgrade_config_file(f.c_str(), target), -1) << target;
        EXPECT_EQ(read_file(f), before);
    }
    const std::string older = file("older.json");
    const std::string older_text = R"({"version": {"version_format": 300}})";
    write_file(older, older_text);
    EXPECT_EQ(ZEXconfig_downgrade_config_file(older.c_str(), 350), 3);
    EXPECT_EQ(read_file(older), older_text);

    // Formats 21 and 20 differ only in their stamp: the file is rewritten whole.
    const std::string converted = file("converted.json");
    write_file(converted, R"({"version": {"version_format": 21}, "nat": {"x": 1}})");
    ASSERT_EQ(ZEXconfig_downgrade_config_file(converted.c_str(), 20), 0) << zex::test::captured();
    cJSON *j = cJSON_Parse(read_file(converted).c_str());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetObjectItem(j, "version"), "version_format")->valueint, 20);
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetObjectItem(j, "nat"), "x")->valueint, 1);
    cJSON_Delete(j);
    // Text after the root would be lost with the rewrite: the file stays.
    const std::string trailing = R"({"version": {"version_format": 21}, "nat": {"x": 1}} "nat": {"y": 2}})";
    write_file(converted, trailing);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_downgrade_config_file(converted.c_str(), 20), -1);
    EXPECT_EQ(read_file(converted), trailing);
    EXPECT_NE(zex::test::captured().find("<ZEXconfig_downgrade_config> text after the end of the root value at byte 53"),
              std::string::npos)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_downgrade_config_file(file("none.json").c_str(), 400), -1);

    const std::string empty = file("empty.json");
    write_file(empty, "");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_downgrade_config_file(empty.c_str(), 400), -1);
    EXPECT_NE(zex::test::captured().find(":ZEXconfig_downgrade_config_file:1380> IS_EQ check failed: 0 (0 == 0) !!!"),
              std::string::npos)
        << zex::test::captured();
}

// The clock's reading is two 32-bit words; its seconds word wraps after 2^31
// seconds (in January 2038 for a clock counted from the epoch). An elapsed
// time borrows a second for the microseconds and, across the wrap, is still
// the short time that passed.
TEST_F(FileTest, ElapsedTimeBorrowsASecondAndCrossesTheClockWrap) {
    static_assert(sizeof(time_t) == 8, "64-bit time");
    static clock_time_t fake;
    clockgettime_source_set([](clock_time_t *t) {
        *t = fake;
        return 0;
    });
    // 2038-01-19 03:14:08 UTC, the first second past 2^31, as the word holds it.
    const int32_t after_2038 = static_cast<int32_t>(static_cast<uint32_t>(int64_t{INT32_MAX} + 1));
    SYSLOG_flag_set(SYSLOG_MODULE_CFG_MGR, 0, 1);
    const struct {
        clock_time_t now;
        ZEXconfig_time_t start;
        const char *line;
    } cases[] = {
        {{100, 200}, {99, 999700}, "%CFG_MGR-I-TIME: Parse config 0.000500 sec\n"},
        {{100, 200}, {98, 100}, "%CFG_MGR-I-TIME: Parse config 2.000100 sec\n"},
        {{after_2038 + 1, 250000}, {INT32_MAX, 750000}, "%CFG_MGR-I-TIME: Parse config 1.500000 sec\n"},
        {{after_2038 + 1, 250000}, {after_2038, 0}, "%CFG_MGR-I-TIME: Parse config 1.250000 sec\n"},
        {{after_2038 + 1, 250000}, {INT32_MAX - 99, 250000}, "%CFG_MGR-I-TIME: Parse config 101.000000 sec\n"},
    };
    for (const auto &c : cases) {
        fake = c.now;
        ZEXlog_capture_clear();
        ZEXconfig_calc_and_log_time(&c.start, "Parse config");
        EXPECT_EQ(zex::test::captured(), c.line);
    }
    SYSLOG_flag_set(SYSLOG_MODULE_CFG_MGR, 0, 0);
    ZEXlog_capture_clear();
    ZEXconfig_calc_and_log_time(&cases[0].start, "Parse config");
    EXPECT_EQ(ZEXlog_capture_count(), 0u);
    clockgettime_source_set(nullptr);
}

}  // namespace

namespace {

// A refusal of a number or of the nesting names what the file holds: the
// number as written (a double beyond its range prints as null, a long
// integer's double as another number), and the depth where the text is
// valid JSON nested deeper than the parse goes.
TEST_F(FileTest, RefusalsNameTheNumbersAndNestingTheFileHolds) {
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> v(ZEXconfig_version_json_create(ZEXCONFIG_FORMAT_CURRENT),
                                                          cJSON_Delete);
    const std::unique_ptr<char, decltype(&free)> version(cJSON_PrintUnformatted(v.get()), free);
    const auto current = [&](const std::string &members) {
        return "{\"version\":" + std::string(version.get()) + "," + members + "}";
    };
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    const struct {
        std::string text, reason;
    } cases[] = {
        {current(R"("alarms":{"fan-speed-high":1e400})"),
         "<ZEXobject_json_parse> alarms.fan-speed-high: number out of range: 1e400\n"},
        {current(R"("alarms":{"fan-speed-high":-1E+400})"),
         "<ZEXobject_json_parse> alarms.fan-speed-high: number out of range: -1E+400\n"},
        {current(R"("alarms":{"fan-speed-high":123456789012345678901234567890})"),
         "<ZEXobject_json_parse> alarms.fan-speed-high: out of range: 123456789012345678901234567890\n"},
        {current(R"("alarms":{"fan-speed-high":1.5})"), "<ZEXobject_json_parse> alarms.fan-speed-high: not an integer: 1.5\n"},
        {current(R"("no-such-node":[1e999,2])"), "<ZEXobject_json_parse> unknown key \"no-such-node\": [1e999,2]\n"},
        {"{\"a\":\n" + deep + "}",
         "<ZEXconfig_check_version> nested deeper than 1000 levels at byte 1005 (line 2)\n"
         "<ZEXconfig_check_version> failed to parse json\n<ZEXconfig_load> Update is failed!\n"},
    };
    const std::string f = file("numbers.json");
    // A format past an int's range is named as the file writes it.
    for (const char *format : {"5000000000", "123456789012345678901"}) {
        write_file(f, std::string("{\"version\":{\"version_format\":") + format + "},\"vrfs\":{}}");
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), -1);
        EXPECT_EQ(std::string(err_.text), "<ZEXconfig_load> '" + f + "' is of format " + format + ", newer than " +
                                              std::to_string(ZEXCONFIG_FORMAT_CURRENT) + ": not loaded\n");
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 160));
        write_file(f, c.text);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), -1);
        EXPECT_EQ(std::string(err_.text), c.reason);
    }
    // Nested as deep as the parse goes, the text is read.
    const std::string deepest = std::string(999, '[') + std::string(999, ']');
    write_file(f, current("\"no-such-node\":" + deepest));
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_load(cfgs(), f.c_str(), ZEXCONFIG_CANDIDATE, 1, &err_), -1);
    EXPECT_EQ(std::string(err_.text).find("<ZEXobject_json_parse> unknown key \"no-such-node\": [[[["), 0u) << err_.text;
}

}  // namespace
