// Stored files of older formats loaded through the configuration core: the
// version check upgrades them, the stored file is rewritten (outside the
// backup area), the walk leaves its snapshots and the candidate receives the
// upgraded content. Failed upgrades leave the stored file as it was.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <cjson/cJSON.h>
#include <sys/stat.h>

#include "fixture/block.hpp"
#include "migration/migration.h"
#include "zexconfig/ip.h"
#include "migration/steps_193_281/failure_check.hpp"
#include "fixture/format.hpp"
#include "migration/chain.hpp"

namespace {

using zex::test::TempPrefix;
using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// Every from-version of the upgrade chain, in the order the walk passes them.
const std::vector<int> kChain = zex_test::upgrade_froms();

// The first format that holds the security area's password policy.
constexpr int kFirstWithPasswords = 13;

// Content of the areas the candidate can hold; it passes every step unchanged
// apart from the unit prefix that the cluster form gives static addresses.
constexpr const char *kContent =
    R"("interfaces": {"ports": {"gigabitethernet 1/0/2": {"description": "uplink"}}},
       "ip-interfaces": {"ifaces": {"loopback 1": {"static-addrs": {"10.5.0.1/32": {}}}}},
       "vrfs": {"blue": {"description": "customer", "rd": "65000:10"}})";

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void write_file(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

std::string stored(int format, const std::string &content = kContent) {
    return "{\"version\": {\"version_format\": " + std::to_string(format) + "}, " + content + "}";
}

Json parse(const std::string &text) { return Json(cJSON_Parse(text.c_str()), cJSON_Delete); }

// A current file: the version object of the running software.
std::string current(const std::string &content) {
    Json v(ZEXconfig_version_json_create(ZEXCONFIG_FORMAT_CURRENT), cJSON_Delete);
    char *t = v ? cJSON_PrintUnformatted(v.get()) : nullptr;
    const std::string text = "{\"version\": " + std::string(t ? t : "null") + ", " + content + "}";
    free(t);
    return text;
}

int format_of(const cJSON *root) {
    const cJSON *f = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "version"), "version_format");
    return cJSON_IsNumber(f) ? f->valueint : -1;
}

const cJSON *at(const cJSON *node, std::initializer_list<const char *> keys) {
    for (const char *k : keys) node = cJSON_GetObjectItem(node, k);
    return node;
}

std::string str(const cJSON *node) { return cJSON_IsString(node) ? node->valuestring : "<none>"; }

// A whole record or log text against a pattern in which "#" stands for a
// source line number.
bool matches(const std::string &text, const std::string &pattern) { return zex_test::line_matches(text, pattern); }

class LoadTest : public zex::test::PrefixedBlockTest {
protected:
    // A fresh prefix, candidate and record for the next case of a table.
    void fresh() {
        prefix_.reset();
        prefix_ = std::make_unique<TempPrefix>();
        zex::test::reset_root(candidate());
        ZEXobject_error_description_clear(&err_);
        ZEXlog_capture_clear();
    }
    std::string path(const std::string &fixed) const { return prefix_->path(fixed); }
    // The record is passed also without the report flag: it must stay untouched.
    int load(const std::string &file, int report = 1) {
        return ZEXconfig_load(cfgs(), file.c_str(), ZEXCONFIG_CANDIDATE, report, &err_);
    }
    // The from-versions of the snapshots the walk left.
    std::set<int> snapshots() const {
        std::set<int> out;
        for (const auto &e : std::filesystem::directory_iterator(path("/tmp/updated_configs"))) {
            int n = 0;
            if (sscanf(e.path().filename().c_str(), "version_%d.json", &n) == 1) out.insert(n);
        }
        return out;
    }
    Json candidate_json() {
        Json j(cJSON_CreateObject(), cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, j.get(), 0), 0);
        return j;
    }
    // The candidate holds what kContent put into the three areas.
    void expect_content_loaded() {
        Json c = candidate_json();
        EXPECT_EQ(str(at(c.get(), {"interfaces", "ports", "gigabitethernet 1/0/2", "description"})), "uplink");
        EXPECT_EQ(str(at(c.get(), {"vrfs", "blue", "description"})), "customer");
        EXPECT_EQ(str(at(c.get(), {"vrfs", "blue", "rd"})), "65000:10");
        const cJSON *addrs = at(c.get(), {"ip-interfaces", "ifaces", "loopback 1", "static-addrs"});
        ASSERT_EQ(cJSON_GetArraySize(addrs), 1);
        EXPECT_TRUE(matches(addrs->child->string, "10.5.0.1/32") || matches(addrs->child->string, "u0 10.5.0.1/32"))
            << addrs->child->string;
    }
    void expect_content_absent() {
        Json c = candidate_json();
        EXPECT_EQ(at(c.get(), {"vrfs", "blue"}), nullptr);
        EXPECT_EQ(at(c.get(), {"ip-interfaces", "ifaces", "loopback 1"}), nullptr);
        EXPECT_EQ(at(c.get(), {"interfaces", "ports", "gigabitethernet 1/0/2", "description"}), nullptr);
    }

    // The stored file and the work files after a successful upgrade of a
    // file of the given format; the stamp keeps the place the old one had.
    void expect_upgraded_on_disk(const std::string &file, int format, bool version_first = true) {
        const std::string disk = read_file(file);
        ASSERT_FALSE(disk.empty());
        EXPECT_EQ(disk.back(), '\0') << "the rewritten file keeps the text's terminator";
        EXPECT_EQ(disk.find('\0'), disk.size() - 1);
        EXPECT_EQ(read_file(path("/tmp/tmp_conf")), disk);
        EXPECT_EQ(read_file(path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")), disk);

        Json root = parse(disk.c_str());
        ASSERT_NE(root, nullptr);
        int version_at = -1, vrfs_at = -1, i = 0;
        for (const cJSON *c = root->child; c; c = c->next, ++i) {
            if (strcmp(c->string, "version") == 0) version_at = i;
            if (strcmp(c->string, "vrfs") == 0) vrfs_at = i;
        }
        if (version_first) EXPECT_EQ(version_at, 0);
        else EXPECT_GT(version_at, vrfs_at);
        Json current(ZEXconfig_version_json_create(ZEXCONFIG_FORMAT_CURRENT), cJSON_Delete);
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(cJSON_Compare(cJSON_GetObjectItem(root.get(), "version"), current.get(), 1));
        EXPECT_EQ(str(at(root.get(), {"vrfs", "blue", "description"})), "customer");

        std::set<int> walked{ZEXCONFIG_FORMAT_CURRENT};
        for (int e : kChain)
            if (e >= format) walked.insert(e);
        EXPECT_EQ(snapshots(), walked);
        for (int e : walked) {
            if (e == ZEXCONFIG_FORMAT_CURRENT) continue;
            Json snap = parse(read_file(path("/tmp/updated_configs/version_" + std::to_string(e) + ".json")));
            // Entries that the chain from 200 passes over keep the stamp of 230.
            const int stamp = (e == 210 || e == 211) && e != format ? 230 : e;
            EXPECT_EQ(format_of(snap.get()), stamp) << "snapshot " << e;
            EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetObjectItem(snap.get(), "version"), "software") != nullptr, e >= 13)
                << "snapshot " << e;
        }
    }
};

TEST_F(LoadTest, OlderFormatsAreUpgradedRewrittenAndLoaded) {
    // Every format of the chain from 13 on: the families of steps from 13 to
    // 192, from 193 to 281 and from 340 on.
    for (int format : kChain) {
        if (format < kFirstWithPasswords) continue;
        SCOPED_TRACE("format " + std::to_string(format));
        fresh();
        const std::string file = path("/config.json");
        write_file(file, stored(format));
        ASSERT_EQ(load(file), 0) << err_.text << zex::test::captured();
        EXPECT_STREQ(err_.text, "");
        expect_upgraded_on_disk(file, format);
        expect_content_loaded();
        // The rewritten file is current now: loading it again writes no work file.
        const std::string disk = read_file(file);
        std::filesystem::remove(path("/tmp/tmp_conf"));
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(file), 0) << err_.text;
        EXPECT_FALSE(std::filesystem::exists(path("/tmp/tmp_conf")));
        EXPECT_EQ(read_file(file), disk);
        expect_content_loaded();
    }
}

// Below format 13 the upgrade adds the password policy of the security area,
// which the candidate takes.
TEST_F(LoadTest, EarliestFormatsAreUpgradedOnDisk) {
    // The families of steps from 1 to 9 and from 10 to 12.
    for (int format : kChain) {
        if (format >= kFirstWithPasswords) break;
        SCOPED_TRACE("format " + std::to_string(format));
        fresh();
        const std::string file = path("/config.json");
        write_file(file, stored(format));
        ASSERT_EQ(load(file), 0) << err_.text << zex::test::captured();
        expect_upgraded_on_disk(file, format);
        Json root = parse(read_file(file));
        EXPECT_EQ(cJSON_GetNumberValue(at(root.get(), {"security", "passwords", "history"})), 0);
        expect_content_loaded();
    }
}

// Edits of the walk reach the candidate: from format 232 on, the later
// addresses of an interface in the same unit are secondary ones.
class SecondaryAddressTest : public LoadTest {
protected:
    // The addresses of loopback 1 in the candidate after loading a file of
    // format 232 with two of them.
    Json load_two_addresses() {
        const std::string file = path("/config.json");
        write_file(file, stored(232, R"("ip-interfaces": {"ifaces": {"loopback 1": {"static-addrs": {
                                             "10.0.0.1/24": {}, "10.0.0.2/24": {}}}}})"));
        EXPECT_EQ(load(file), 0) << err_.text << zex::test::captured();
        Json disk = parse(read_file(file));
        EXPECT_EQ(zex_test::compact(at(disk.get(), {"ip-interfaces"})),
                  R"({"ifaces":{"loopback 1":{"static-addrs":{"u0 10.0.0.1/24":{},"u0 10.0.0.2/24":{"secondary":true}}}}})");
        Json c = candidate_json();
        Json addrs(cJSON_Duplicate(at(c.get(), {"ip-interfaces", "ifaces", "loopback 1", "static-addrs"}), 1),
                   cJSON_Delete);
        return addrs;
    }
};

TEST_F(SecondaryAddressTest, BothAddressesReachTheCandidate) {
    Json addrs = load_two_addresses();
    ASSERT_EQ(cJSON_GetArraySize(addrs.get()), 2) << zex_test::compact(addrs.get());
    const std::string first = addrs->child->string, second = addrs->child->next->string;
    EXPECT_TRUE(matches(first, "10.0.0.1/24") || matches(first, "u0 10.0.0.1/24")) << first;
    EXPECT_TRUE(matches(second, "10.0.0.2/24") || matches(second, "u0 10.0.0.2/24")) << second;
}

// The upgrade leaves the first address primary (no "secondary" member) and
// marks the second; both load so, and the interface check accepts them.
TEST_F(SecondaryAddressTest, TheFirstAddressStaysPrimary) {
    Json addrs = load_two_addresses();
    ASSERT_EQ(cJSON_GetArraySize(addrs.get()), 2);
    EXPECT_EQ(cJSON_GetObjectItem(addrs->child, "secondary"), nullptr) << zex_test::compact(addrs.get());
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(addrs->child->next, "secondary"))) << zex_test::compact(addrs.get());
    ZEXobject_error_description check{};
    ZEXobject_error_description_clear(&check);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), &candidate()->ip_interfaces, &check), 0) << check.text;
}

TEST_F(LoadTest, BackupFilesAreLoadedUpgradedButKeepTheirBytes) {
    const std::string file = path("/mnt/data/backup/config.json");
    const std::string old = stored(240);
    write_file(file, old);
    ASSERT_EQ(load(file), 0) << err_.text << zex::test::captured();
    EXPECT_EQ(read_file(file), old);
    EXPECT_EQ(read_file(path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")), old);
    const std::string work = read_file(path("/tmp/tmp_conf"));
    ASSERT_FALSE(work.empty());
    EXPECT_EQ(work.back(), '\0');
    EXPECT_EQ(format_of(parse(work).get()), ZEXCONFIG_FORMAT_CURRENT);
    EXPECT_EQ(snapshots(), (std::set<int>{240, 280, 281, 340, 342, 345, 370, 371, 372, 400, ZEXCONFIG_FORMAT_CURRENT}));
    expect_content_loaded();
}

TEST_F(LoadTest, AFailedUpgradeLeavesTheStoredFileAndTheCandidate) {
    const std::string tail = "<ZEXconfig_load> Update is failed!\n";
    struct Case {
        std::string text;
        std::string record;  // with the report flag
        std::set<int> snapshots;
    };
    const Case cases[] = {
        {stored(25), "<update_version> update_from_25 failed: config versions missing\n" + tail, {}},
        {stored(0), "<update_version> update_from_0 failed: config versions missing\n" + tail, {}},
        // A version_format that is no number reads as format 0.
        {R"({"version": {"version_format": "404"}, "vrfs": {"blue": {}}})",
         "<update_version> update_from_0 failed: config versions missing\n" + tail, {}},
        {R"({"version": {"version_format": true}, "vrfs": {"blue": {}}})",
         "<update_version> update_from_0 failed: config versions missing\n" + tail, {}},
        {R"({"version": {"version_format": {"n": 404}}, "vrfs": {"blue": {}}})",
         "<update_version> update_from_0 failed: config versions missing\n" + tail, {}},
        {stored(401), "<update_version> update_from_401 failed: config versions missing\n" + tail, {}},
        {stored(403), "<update_version> update_from_403 failed: config versions missing\n" + tail, {}},
        // A unit number that no cluster has: the step from 232 refuses the file.
        {stored(232, R"("vrfs": {"blue": {"description": "customer"}},
                       "ip-interfaces": {"ifaces": {"loopback 1": {"static-addrs": {"u7 10.0.0.1/24": {}}}}})"),
         "<update_from_232> update_ip_addresses error\n<update_version:#> update_from_232 failed rc(-1)\n" + tail,
         {232}},
        {"{\"vrfs\": {\"blue\": {}}}", "<ZEXconfig_check_version> failed to get version format\n" + tail, {}},
        // A cut text: the parse stops at its last byte.
        {"{\"version\": {\"version_format\": 22}, \"vrfs\": ",
         "<ZEXconfig_check_version> failed to parse json at byte 44 (line 1)\n" + tail, {}},
        // What the rewrite would lose silently: text after the root object
        // (a stray brace, a second object) and a NUL that cuts a name.
        {stored(240) + "}",
         "<ZEXconfig_check_version> text after the end of the root value at byte " +
             std::to_string(stored(240).size()) + ": '}'\n<ZEXconfig_check_version> failed to parse json\n" + tail,
         {}},
        {stored(240) + "\n{\"vrfs\": {\"red\": {}}}",
         "<ZEXconfig_check_version> text after the end of the root value at byte " +
             std::to_string(stored(240).size() + 1) + ": '{\"vrfs\": {\"red\": {}}}'\n"
             "<ZEXconfig_check_version> failed to parse json\n" + tail,
         {}},
        {stored(240, R"("vrfs": {"blue": {"description": "customer"}, "cust\u0000omers": {}})"),
         "<ZEXconfig_check_version> vrfs.cust: a NUL character in a key or text: \"cust\\u0000omers\"\n"
         "<ZEXconfig_check_version> failed to parse json\n" + tail,
         {}},
        {stored(240, R"("vrfs": {"blue": {"description": "cust\u0000omer"}})"),
         "<ZEXconfig_check_version> vrfs.blue.description: a NUL character in a key or text: \"cust\\u0000omer\"\n"
         "<ZEXconfig_check_version> failed to parse json\n" + tail,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        for (int report : {1, 0}) {
            SCOPED_TRACE(report ? "with the report flag" : "without the report flag");
            fresh();
            const std::string file = path("/config.json");
            write_file(file, c.text);
            EXPECT_EQ(load(file, report), -1);
            EXPECT_EQ(read_file(file), c.text);
            EXPECT_FALSE(std::filesystem::exists(path("/tmp/tmp_conf")));
            EXPECT_EQ(snapshots(), c.snapshots);
            expect_content_absent();
            std::string log;
            for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
                if (strncmp(ZEXlog_capture_line(i), "%ZEX_CONFIG-E-ERR: <", 20) == 0)
                    log += std::string(ZEXlog_capture_line(i) + 19) + "\n";
            if (report) {
                EXPECT_TRUE(matches(err_.text, c.record)) << err_.text;
                EXPECT_EQ(err_.end, err_.text + strlen(err_.text));
                EXPECT_EQ(log, "") << "the reasons went to the record";
            } else {
                EXPECT_STREQ(err_.text, "");
                EXPECT_EQ(err_.end, err_.text);
                EXPECT_TRUE(matches(log, c.record)) << log;
            }
        }
    }
}

// A work file that cannot be written stops the load before anything is
// parsed, and the stored file keeps its old bytes.
TEST_F(LoadTest, UnwritableWorkFilesLeaveTheStoredFile) {
    std::string file = path("/config.json");
    const std::string text = stored(240);

    // "/tmp/tmp_conf" is a directory that holds a file: it cannot be replaced.
    write_file(file, text);
    std::filesystem::create_directories(path("/tmp/tmp_conf/x"));
    EXPECT_EQ(load(file), -1);
    EXPECT_NE(zex::test::captured().find(":ZEXconfig_load:873> PTR_IS_NULL: tmp_f\n"), std::string::npos)
        << zex::test::captured();
    // The reason names the work file and what the system said of it.
    EXPECT_EQ(std::string(err_.text), "<ZEXconfig_load> '" + file +
                                          "': the upgraded configuration cannot be stored in the work file '" +
                                          path("/tmp/tmp_conf") + "': Is a directory\n");
    EXPECT_EQ(read_file(file), text);
    EXPECT_FALSE(std::filesystem::exists(path("/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json")));
    expect_content_absent();

    // No room for the first snapshot.
    const struct {
        const char *blocked;
        bool as_file;
        const char *reason;
    } cases[] = {
        {"/tmp/updated_configs/version_240.json/x", false,
         "<update_version> can't write json representation to '/tmp/updated_configs/version_240.json'\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blocked);
        fresh();
        file = path("/config.json");
        write_file(file, text);
        if (c.as_file) {
            std::filesystem::remove_all(path(c.blocked));
            write_file(path(c.blocked), "");
        } else {
            std::filesystem::create_directories(path(c.blocked));
        }
        EXPECT_EQ(load(file), -1);
        EXPECT_EQ(std::string(err_.text), std::string(c.reason) + "<ZEXconfig_load> Update is failed!\n");
        EXPECT_EQ(read_file(file), text);
        EXPECT_FALSE(std::filesystem::exists(path("/tmp/tmp_conf")));
        expect_content_absent();
    }
}

// The snapshot directory is a by-product of the upgrade: whatever stands in
// its place (a file, a link, a directory that others can write) is logged and
// passed over, and the file is upgraded and loaded all the same; nothing is
// written through the link.
TEST_F(LoadTest, AnUnsafeSnapshotDirectoryIsPassedOver) {
    const std::string dir = "/tmp/updated_configs";
    const struct {
        const char *what;
        void (*make)(const std::string &dir, const std::string &elsewhere);
    } cases[] = {
        {"a file", [](const std::string &d, const std::string &) { write_file(d, ""); }},
        {"a link", [](const std::string &d, const std::string &e) { std::filesystem::create_directory_symlink(e, d); }},
        {"open to all", [](const std::string &d, const std::string &) {
             std::filesystem::create_directory(d);
             chmod(d.c_str(), 0777);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const std::string file = path("/config.json"), elsewhere = path("/elsewhere");
        std::filesystem::create_directory(elsewhere);
        std::filesystem::remove_all(path(dir));
        c.make(path(dir), elsewhere);
        write_file(file, stored(240));
        ASSERT_EQ(load(file), 0) << err_.text << zex::test::captured();
        EXPECT_STREQ(err_.text, "");
        expect_content_loaded();
        const std::string disk = read_file(file);
        EXPECT_EQ(format_of(parse(disk).get()), ZEXCONFIG_FORMAT_CURRENT);
        EXPECT_EQ(read_file(path("/tmp/tmp_conf")), disk);
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
        const std::string log = zex::test::captured();
        EXPECT_NE(log.find("<ZEXconfig_check_version> failed to prepare log path, no snapshots taken\n"), std::string::npos)
            << log;
        EXPECT_NE(log.find("<ZEXconfig_load> copy updated config to '/tmp/updated_configs/version_" ZEX_FORMAT_TEXT ".json' skipped\n"),
                  std::string::npos)
            << log;
    }
}

// A NUL byte in the file ends the text that is parsed: what follows it is
// refused with the file's name before anything is written; the terminating
// NUL that rewritten files carry, after white space or not, is no such text.
TEST_F(LoadTest, TextAfterANulByteIsRefused) {
    const std::string file = path("/config.json");
    const std::string text = stored(240) + std::string("\0{\"vrfs\": {\"red\": {}}}", 22);
    write_file(file, text);
    EXPECT_EQ(load(file), -1);
    EXPECT_EQ(std::string(err_.text),
              "<ZEXconfig_load> '" + file + "': text after a NUL byte at byte " + std::to_string(stored(240).size()) + "\n");
    EXPECT_EQ(read_file(file), text);
    EXPECT_FALSE(std::filesystem::exists(path("/tmp/tmp_conf")));
    EXPECT_TRUE(snapshots().empty());
    expect_content_absent();
    ZEXlog_capture_clear();
    EXPECT_EQ(load(file, 0), -1);
    EXPECT_NE(zex::test::captured().find("text after a NUL byte"), std::string::npos) << zex::test::captured();

    fresh();
    const std::string blank_tail = path("/config.json");
    write_file(blank_tail, stored(240) + std::string(" \n\0\0\n", 5));
    ASSERT_EQ(load(blank_tail), 0) << err_.text;
    expect_content_loaded();
}

// Numbers with a fraction are read as the steps of their formats read them:
// the port of an access-list match truncated towards zero by the step from
// 230, a route-map match value by the step from 370. A member that stores a
// number refuses a fraction, with its path, in the caller's record.
TEST_F(LoadTest, FractionsAreReadAsTheStepsReadThem) {
    const struct {
        std::string text;
        std::vector<const char *> path;
        std::string loaded;  // the saved value's compact text, or the record of a refusal
    } cases[] = {
        {stored(230, R"("access-lists": {"acl": {}},
                       "access-list-entries": {"acl 10": {"match": {"protocol": "tcp", "destination-port": 443.7}}})"),
         {"access-list-entries", "acl 10", "match", "destination-port-range"}, R"("443")"},
        {stored(230, R"("access-lists": {"acl": {}},
                       "access-list-entries": {"acl 10": {"match": {"protocol": "udp", "source-port": 53.99}}})"),
         {"access-list-entries", "acl 10", "match", "source-port-range"}, R"("53")"},
        {stored(370, R"("routing": {"route_maps": {"rm": {}}, "route_map_rules": {"rm 10": {"match-bgp-metric": 100.7}}})"),
         {"routing", "route_map_rules", "rm 10", "match-bgp-metric", "value"}, "100"},
        {stored(370, R"("routing": {"route_maps": {"rm": {}}, "route_map_rules": {"rm 10": {"match-local-preference": -5.5}}})"),
         {"routing", "route_map_rules", "rm 10", "match-local-preference", "value"}, "-5"},
        // No step reads this number: the member refuses the fraction.
        {current(R"("interfaces": {"global-backup": {"mac-per-second": 1.5}})"), {},
         "<ZEXobject_json_parse> interfaces.global-backup.mac-per-second: not an integer: 1.5\n"},
        {stored(230, R"("interfaces": {"global-backup": {"mac-per-second": 1.5}})"), {},
         "<ZEXobject_json_parse> interfaces.global-backup.mac-per-second: not an integer: 1.5\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        fresh();
        const std::string file = path("/config.json");
        write_file(file, c.text);
        if (c.path.empty()) {
            EXPECT_EQ(load(file), -1);
            EXPECT_EQ(std::string(err_.text), c.loaded);
            continue;
        }
        ASSERT_EQ(load(file), 0) << err_.text << zex::test::captured();
        Json saved = candidate_json();
        const cJSON *v = saved.get();
        for (const char *k : c.path) v = cJSON_GetObjectItem(v, k);
        ASSERT_NE(v, nullptr) << zex_test::compact(saved.get());
        EXPECT_EQ(zex_test::compact(v), c.loaded);
    }
}

// A one-port range of a format-1 port set becomes the key "80-80" of a
// service group, which loads as the range of port 80.
TEST_F(LoadTest, AOnePortRangeOfFormatOneLoads) {
    const std::string file = path("/config.json");
    write_file(file, R"({"version":{"version_format":1},"security":{},"sets":{"port-sets":{"web":{"ranges":[
                           {"start_port":80,"end_port":80},{"start_port":8080,"end_port":8090}]}}}})");
    ASSERT_EQ(load(file), 0) << err_.text << zex::test::captured();
    Json c = candidate_json();
    EXPECT_EQ(zex_test::compact(at(c.get(), {"object-group", "services", "web", "portranges"})),
              R"({"80":{},"8080-8090":{}})");
}

// A member that does not load leaves its reason in the caller's record, as
// its log line gives it; an upgraded file as well.
TEST_F(LoadTest, AMemberThatDoesNotLoadLeavesItsReasonInTheRecord) {
    for (int format : {ZEXCONFIG_FORMAT_CURRENT, 240}) {
        SCOPED_TRACE(format);
        fresh();
        const std::string file = path("/config.json");
        const char *content = R"("vrfs": {"blue": {"description": 5}})";
        write_file(file, format == ZEXCONFIG_FORMAT_CURRENT ? current(content) : stored(format, content));
        EXPECT_EQ(load(file), -1);
        const std::string reason = "<ZEXobject_json_parse> vrfs[\"blue\"].description: wrong JSON type (a string is expected): 5";
        EXPECT_EQ(std::string(err_.text), reason + "\n");
        EXPECT_NE(zex::test::captured().find("%ZEX_CONFIG-E-ERR: " + reason + "\n"), std::string::npos) << zex::test::captured();
    }
}

TEST_F(LoadTest, NewerFormatIsRefusedAndTheCandidateUntouched) {
    const std::string file = path("/config.json");
    const std::string text = stored(ZEXCONFIG_FORMAT_CURRENT + 1);
    write_file(file, text);
    EXPECT_EQ(load(file), -1);
    EXPECT_EQ(zex::test::captured(),
              "%SYS-W-EVENT: WARNING!!! The configuration has not been loaded from NAND flash, because it is "
              "next-step software release\n");
    // The caller's record says why, with both formats.
    EXPECT_EQ(std::string(err_.text), "<ZEXconfig_load> '" + file + "' is of format " + std::to_string(ZEXCONFIG_FORMAT_CURRENT + 1) + ", newer than " ZEX_FORMAT_TEXT ": not loaded\n");
    EXPECT_EQ(read_file(file), text);
    EXPECT_FALSE(std::filesystem::exists(path("/tmp/tmp_conf")));
    EXPECT_TRUE(snapshots().empty());
    expect_content_absent();
}

TEST_F(LoadTest, DowngradedFileLoadsBackUpgraded) {
    // A saved current file has no downgrade step: it stays as it is.
    ASSERT_EQ(ZEXconfig_parse(("{" + std::string(kContent) + "}").c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0);
    const std::string saved = path("/saved.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), saved.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    const std::string saved_text = read_file(saved);
    for (int target : {400, 232, 24, 17}) {
        EXPECT_EQ(ZEXconfig_downgrade_config_file(saved.c_str(), target), -1) << target;
        EXPECT_EQ(read_file(saved), saved_text);
    }
    EXPECT_EQ(ZEXconfig_downgrade_config_file(saved.c_str(), ZEXCONFIG_FORMAT_CURRENT), 1);
    EXPECT_EQ(read_file(saved), saved_text);

    // Format 18 down to 17, then loaded again: upgraded from 17 and loaded.
    zex::test::reset_root(candidate());
    const std::string file = path("/config.json");
    write_file(file, stored(18));
    ASSERT_EQ(ZEXconfig_downgrade_config_file(file.c_str(), 17), 0) << zex::test::captured();
    Json down = parse(read_file(file));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(format_of(down.get()), 17);
    EXPECT_STREQ(cJSON_GetArrayItem(down.get(), cJSON_GetArraySize(down.get()) - 1)->string, "version");
    EXPECT_EQ(str(at(down.get(), {"vrfs", "blue", "rd"})), "65000:10");

    ASSERT_EQ(load(file), 0) << err_.text << zex::test::captured();
    expect_upgraded_on_disk(file, 17, false);
    expect_content_loaded();
}

}  // namespace
