// The load reads its text through the arena parse: the version check works
// on a tree it must not change, and the load answers, logs and writes what it
// does through cJSON's own parse.
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <cjson/cJSON.h>

#include "cjson_ext.h"
#include "fixture/block.hpp"
#include "json_arena.hpp"
#include "migration/migration.h"
#include "platform/json/arena_diff.hpp"
#include "zex_system.h"
#include "fixture/format.hpp"

namespace zex::mig {
// The migration's version object keeps the software texts it read first.
void version_cache_reset();
}  // namespace zex::mig

namespace {

using zex::json::ArenaTree;
using zex::test::TempPrefix;
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Every file below the directory, by its path there, with its bytes.
std::map<std::string, std::string> files_below(const std::string &dir) {
    std::map<std::string, std::string> out;
    for (const auto &e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            out[std::filesystem::relative(e.path(), dir).string()] = zex::test::read_file(e.path().string());
    return out;
}

// A tree as it stands: its nodes (their addresses) and their contents.
struct Snapshot {
    std::vector<const cJSON *> nodes;
    std::vector<zex::test::FlatNode> flat;
    explicit Snapshot(const cJSON *root) : flat(zex::test::flatten(root)) {
        nodes.push_back(root);
        zex::test::flatten_into(root->child, nodes);
    }
    bool operator==(const Snapshot &o) const { return nodes == o.nodes && flat == o.flat; }
};

// What one version check answered and left behind.
struct Outcome {
    int rc;
    std::string text, record, log;
    std::map<std::string, std::string> files;
    bool operator==(const Outcome &o) const {
        return rc == o.rc && text == o.text && record == o.record && log == o.log && files == o.files;
    }
};

class LoadArenaTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        fresh();
    }
    void TearDown() override {
        prefix_.reset();
        version_reset();
        zex::mig::version_cache_reset();
    }
    void fresh() {
        prefix_.reset();
        prefix_ = std::make_unique<TempPrefix>();
        zex::test::reset_root(&cfgs()->candidate);
        ZEXobject_error_description_clear(&err_);
        ZEXlog_capture_clear();
    }
    // The running software, as the check compares the stored one with it.
    static void running(const char *software) {
        ASSERT_EQ(version_set_text(software), 0);
        zex::mig::version_cache_reset();
    }
    template <class Check>
    Outcome check(const std::string &text, int report, Check &&run) {
        fresh();
        char *t = strdup(text.c_str());
        const int rc = run(&t, report ? &err_ : nullptr);
        Outcome o{rc, t, err_.text, zex::test::captured(), files_below(prefix_->dir())};
        free(t);
        return o;
    }

    std::unique_ptr<TempPrefix> prefix_;
    ZEXobject_error_description err_{};
};

// The check answers the same whether it changes the tree in place or is lent
// one (cJSON's or the arena's), which it leaves exactly as it was.
TEST_F(LoadArenaTest, VersionCheckOnALentTreeAnswersAsInPlace) {
    const struct {
        const char *software;  // the running one
        std::string text;
        int rc;
    } cases[] = {
        {"1.18.9", R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.18.9","date":"d","time":"t"},"nat":{}})",
         ZEX_VERSION_CURRENT},
        // The restamp of an older patch release, and the fix before it.
        {"1.18.9", R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.18.3","date":"d","time":"t"},"nat":{}})",
         ZEX_VERSION_UPDATED},
        {"1.17.5",
         R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.17.1"},)"
         R"("security":{"ike":{"policies":{"p1":{"authentication-method":"rsa-public-key","x":1}}}}})",
         ZEX_VERSION_UPDATED},
        // Upgrades, one that fails in its walk, and refusals.
        {"1.18.9", R"({"version":{"version_format":21},"nat":{"x":1}})", ZEX_VERSION_UPDATED},
        {"1.18.9", R"({"vrfs":{"blue":{"description":"customer"}},"version":{"version_format":240}})",
         ZEX_VERSION_UPDATED},
        {"1.18.9", R"({"version":{"version_format":"x"}})", -1},
        {"1.18.9", R"({"version":{"version_format":405},"bogus":1})", ZEX_VERSION_NEWER},
        {"1.18.9", R"({"nat":{}})", -1},
        {"1.18.9", R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(}})", -1},
        {"1.18.9", R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":7}})", -1},
    };
    for (const auto &c : cases) {
        for (int report : {0, 1}) {
            SCOPED_TRACE(c.text + (report ? " (report)" : ""));
            running(c.software);
            const Outcome in_place = check(c.text, report, [&](char **t, ZEXobject_error_description *e) {
                Json tree(cJSON_Parse(c.text.c_str()), cJSON_Delete);
                return ZEXconfig_check_version_parsed(tree.get(), t, report, e);
            });
            EXPECT_EQ(in_place.rc, c.rc) << in_place.log << in_place.record;
            if (c.rc == ZEX_VERSION_UPDATED) {
                EXPECT_NE(in_place.text, c.text);
            }

            const Outcome lent_cjson = check(c.text, report, [&](char **t, ZEXobject_error_description *e) {
                Json tree(cJSON_Parse(c.text.c_str()), cJSON_Delete);
                const Snapshot before(tree.get());
                const int rc = ZEXconfig_check_version_read_only(tree.get(), t, report, e);
                EXPECT_TRUE(Snapshot(tree.get()) == before) << "the lent tree was changed";
                return rc;
            });
            EXPECT_TRUE(lent_cjson == in_place) << lent_cjson.log << "\n---\n" << in_place.log;

            const Outcome lent_arena = check(c.text, report, [&](char **t, ZEXobject_error_description *e) {
                const ArenaTree tree = ArenaTree::parse(c.text.c_str(), c.text.size());
                EXPECT_TRUE(tree);
                if (!tree) return -2;
                const Snapshot before(tree.root());
                const int rc = ZEXconfig_check_version_read_only(tree.root(), t, report, e);
                EXPECT_TRUE(Snapshot(tree.root()) == before) << "the arena's tree was changed";
                return rc;
            });
            EXPECT_TRUE(lent_arena == in_place) << lent_arena.log << "\n---\n" << in_place.log;
        }
    }
}

// One load, and what it answered, logged and left: the stored file, the
// work files, the candidate as it saves.
struct Loaded {
    int rc;
    std::string record, log, stored, candidate;
    std::map<std::string, std::string> work;
};

// The same configuration written so that the arena parses it, and with an
// escape that the arena declines (cJSON's parse then gives the same tree):
// the loads agree in everything. So does the arena's load with every part
// of the tree that the fill is done with cleared at once (the nodes of each
// run of elements, the nodes and texts of each top-level member), where a
// load gives back only whole pages.
TEST_F(LoadArenaTest, LoadsThroughTheArenaAndThroughCjsonAgree) {
    const struct {
        const char *software;
        std::string text;  // "@" stands for the letter 'd', written plainly or as \u0064
        bool rewritten;
        int rc;
    } cases[] = {
        // Current, restamped, upgraded from an old format, and upgraded
        // through the older patch fix.
        {"1.18.9",
         R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.18.9","date":"@","time":"t"},)"
         R"("vrfs":{"blue":{"description":"customer @"}}})",
         false, 0},
        {"1.18.9",
         R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.18.3","date":"@","time":"t"},)"
         R"("vrfs":{"blue":{"description":"customer @"}}})",
         true, 0},
        {"1.18.9", R"({"version":{"version_format":22},"vrfs":{"blue":{"description":"customer @","rd":"65000:10"}}})",
         true, 0},
        {"1.17.5", R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.17.1"},"vrfs":{"@":{}}})", true, 0},
        // Lists whose elements have the keys of the one before, as a saved
        // file has them (the arena gives them one text per key), with
        // elements that differ: fewer keys, another order.
        {"1.18.9",
         R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.18.9","date":"@","time":"t"},)"
         R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},)"
         R"("bridges":{"bridge 1":{"enable":true},"bridge 2":{"enable":true}},)"
         R"("tunnels":{"gres":{"gre 1":{"enable":true,"local-address":"10.0.0.1","remote-address":"172.16.0.1","key":1},)"
         R"("gre 2":{"enable":true,"local-address":"10.0.0.1","remote-address":"172.16.0.2","key":2},)"
         R"("gre 3":{"enable":false,"remote-address":"172.16.0.3","local-address":"10.0.0.1"},)"
         R"("gre 4":{"enable":true,"local-address":"10.0.0.1","remote-address":"172.16.0.4","key":4}},)"
         R"("subs":{"gre 1.100":{"enable":true,"bridge-group":1,"mtu":1400},"gre 2.100":{"enable":true,"bridge-group":2,"mtu":1400},)"
         R"("gre 3.100":{"enable":true,"bridge-group":1},"gre 4.100":{"mtu":1400,"enable":true}}},)"
         R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.0.0.1/24":{"secondary":false}}},)"
         R"("gre 1":{"static-addrs":{"10.100.0.1/30":{"secondary":false}}},"gre 2":{"static-addrs":{"10.100.0.5/30":{"secondary":false}}}}},)"
         R"("vrfs":{"blue":{"description":"customer @"}}})",
         false, 0},
        // Refused in the version check, and in the fill.
        {"1.18.9", R"({"version":{"version_format":405,"software":"@"}})", false, -1},
        {"1.18.9", R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.18.9"},"vrfs":{"blue":{"@escr":"x"}}})",
         false, -1},
        {"1.18.9", R"({"version":{"version_format":22},"vrfs":{"blue":{"@escription":5}}})", true, -1},
    };
    for (const auto &c : cases) {
        for (int report : {0, 1}) {
            SCOPED_TRACE(c.text + (report ? " (report)" : ""));
            running(c.software);
            std::vector<Loaded> loads;
            struct PoisonRestore {
                ~PoisonRestore() { ArenaTree::poison_drops() = false; }
            } restore;
            for (const char *letter : {"d", "\\u0064", "d"}) {
                ArenaTree::poison_drops() = loads.size() == 2;
                std::string text = c.text;
                for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, letter);
                EXPECT_EQ(static_cast<bool>(ArenaTree::parse(text.c_str(), text.size())), letter[0] == 'd');
                fresh();
                const std::string file = prefix_->path("/config.json");
                zex::test::write_file(file, text);
                Loaded l;
                l.rc = ZEXconfig_load(cfgs(), file.c_str(), ZEXCONFIG_CANDIDATE, report, &err_);
                // The record names the file, which lies below each load's own prefix.
                l.record = err_.text;
                for (size_t at; (at = l.record.find(file)) != std::string::npos;) l.record.replace(at, file.size(), "FILE");
                // The time the load took differs from one load to the next.
                l.log = std::regex_replace(zex::test::captured(), std::regex("Parse config [0-9.]+ sec"),
                                           "Parse config # sec");
                l.stored = zex::test::read_file(file);
                if (!c.rewritten) {
                    EXPECT_EQ(l.stored, text);
                }
                std::filesystem::remove(file);
                l.work = files_below(prefix_->dir());
                // The copy of a file kept as it is holds that file's bytes.
                if (!c.rewritten && l.work.count("tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")) {
                    EXPECT_EQ(l.work["tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json"], text);
                    l.work.erase("tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json");
                }
                if (!c.rewritten) l.stored.clear();
                Json saved(cJSON_CreateObject(), cJSON_Delete);
                EXPECT_EQ(ZEXobject_json_fill_full(&cfgs()->candidate, cfgs(), nullptr, saved.get(), 0), 0);
                char *printed = cJSON_Print(saved.get());
                l.candidate = printed;
                free(printed);
                loads.push_back(l);
            }
            EXPECT_EQ(loads[0].rc, c.rc) << loads[0].log;
            const Loaded &plain = loads[1];
            for (const Loaded *arena : {&loads[0], &loads[2]}) {
                SCOPED_TRACE(arena == &loads[0] ? "arena" : "arena, cleared as given back");
                EXPECT_EQ(arena->rc, plain.rc);
                EXPECT_EQ(arena->record, plain.record);
                EXPECT_EQ(arena->log, plain.log);
                EXPECT_EQ(arena->stored, plain.stored);
                EXPECT_EQ(arena->work, plain.work);
                EXPECT_EQ(arena->candidate, plain.candidate);
            }
        }
    }
}

// The public parse takes the arena's tree as well, and refuses with cJSON's
// reasons what the arena declines.
TEST_F(LoadArenaTest, ParseOfATextAgreesWithCjsons) {
    const struct {
        std::string text;
        int rc;
        const char *line;
    } cases[] = {
        {R"({"vrfs":{"blue":{"description":"customer"}}})", 0, ""},
        {R"({"vrfs":{"blue":{"description":"c\u0075stomer"}}})", 0, ""},
        {R"({"vrfs":{"blue":{"description":"customer"}}} x)", -1,
         "<ZEXconfig_parse> text after the end of the root value at byte 45: 'x'"},
        {R"({"vrfs":{"blue":{"description":"cust\u0000omer"}}})", -1,
         "<ZEXconfig_parse> vrfs.blue.description: a NUL character in a key or text"},
        {R"({"vrfs":{"blue":{"description":"customer"}})", -1, "<ZEXconfig_parse> cJSON_Parse failed: '"},
        {R"({"vrfs":{"blue":{"descr":"customer"}}})", -1, "ZEXobject_json_parse failed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        fresh();
        EXPECT_EQ(ZEXconfig_parse(c.text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), c.rc);
        EXPECT_NE(zex::test::captured().find(c.line), std::string::npos) << zex::test::captured();
        if (c.rc == 0) {
            Json saved(cJSON_CreateObject(), cJSON_Delete);
            EXPECT_EQ(ZEXobject_json_fill_full(&cfgs()->candidate, cfgs(), nullptr, saved.get(), 0), 0);
            static const char *const kPath[] = {"vrfs", "blue", "description", nullptr};
            const cJSON *d = cJSON_GetObjectByPath(saved.get(), kPath);
            EXPECT_STREQ(cJSON_GetStringValue(d), "customer");
        }
    }
}

}  // namespace
