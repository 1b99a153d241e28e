// Stored files converted down through the configuration core: the file is
// rewritten only when the conversion and the write succeeded.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "fixture/format.hpp"

namespace {

class DowngradeFile : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        ZEXlog_syslog_output(0);
        char tmpl[] = "/tmp/zex_down_XXXXXX";
        // mkdtemp writes the generated name over the X characters, so the template must be a
        // writable array and not a pointer to a literal.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    // The entries are unlinked before rmdir, which removes only an empty directory.
    void TearDown() override {
        if (DIR *d = opendir(dir.c_str())) {
            while (dirent *e = readdir(d))
                if (e->d_name[0] != '.') unlink((dir + "/" + e->d_name).c_str());
            closedir(d);
        }
        rmdir(dir.c_str());
    }
    std::string write(const std::string &name, const std::string &text) {
        const std::string path = dir + "/" + name;
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and closed before the path is handed to the converter.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Names that begin with a dot are passed over, which keeps "." and ".." out of the count. A
    // result of 1 therefore means the stored file alone.
    int entries() const {
        int n = 0;
        if (DIR *d = opendir(dir.c_str())) {
            while (dirent *e = readdir(d)) n += e->d_name[0] != '.';
            closedir(d);
        }
        return n;
    }
};

std::string read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file already at the target gives 1 and one older than the target gives 3; neither is
// rewritten. In the fourth row the user names profile 2, which is absent, so the step to 13
// refuses it. The file must then still hold its original bytes, including what earlier steps had
// converted in memory.
TEST_F(DowngradeFile, ResultsAndTheStoredText) {
    const struct {
        const char *text;
        int target, result;
    } cases[] = {
        {R"({"version":{"version_format":20},"x":1})", 20, 1},
        {R"({"version":{"version_format":20},"x":1})", 22, 3},
        {R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(},"x":1})", 20, -1},
        {R"({"version":{"version_format":19},"cellular":{"profiles":{}},"ppp-users":{"profile 2 a":{}}})", 12, -1},
        {"{broken", 12, -1},
    };
    for (const auto &c : cases) {
        const std::string path = write("config.json", c.text);
        EXPECT_EQ(ZEXconfig_downgrade_config_file(path.c_str(), c.target), c.result) << c.text;
        EXPECT_EQ(read(path), c.text);
        EXPECT_EQ(entries(), 1) << "a work file was left behind";
    }
}

TEST_F(DowngradeFile, ConvertedFileIsReplacedWhole) {
    const std::string path = write("config.json", R"({"version":{"version_format":15},"http-proxy":{"http-redirect-port":8080}})");
    ASSERT_EQ(ZEXconfig_downgrade_config_file(path.c_str(), 14), 0);
    const std::string text = read(path);
    EXPECT_NE(text.find("\"bras-global\""), std::string::npos) << text;
    // The tab after the colon is how cJSON prints an object member in its formatted output.
    EXPECT_NE(text.find("\"version_format\":\t14"), std::string::npos) << text;
    EXPECT_EQ(entries(), 1);
}

}  // namespace
