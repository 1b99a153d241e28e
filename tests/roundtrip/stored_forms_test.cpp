// Every stored form that routers keep and the library writes goes the whole
// road (stored_form.hpp): the example, the full configuration, the
// benchmark's generated files at every scale, and the forms of single values
// that the checks of the load once refused. The output of every upgrade and
// downgrade step goes the same road in the migration tests.
#include <cjson/cJSON.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "fixture/format.hpp"
#include "fixture/full_config_block.hpp"
#include "gen_remote_access.hpp"
#include "generator.hpp"
#include "roundtrip/stored_form.hpp"

namespace {

using zex::test::captured;
using zex::test::stored_form_fault;

// The version object of a current file.
const std::string kVersion =
    R"("version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"})";

class StoredForms : public zex::test::FullConfigBlockTest {
protected:
    std::string fault(const std::string &text) const { return stored_form_fault(prefix_->dir(), text); }
};

TEST_F(StoredForms, TheExampleAndTheFullConfigurationGoTheWholeRoad) {
    for (const char *file : {ZEX_EXAMPLE_FIXTURE, ZEX_ROUNDTRIP_FIXTURE}) {
        SCOPED_TRACE(file);
        const std::string text = zex::test::read_file(file);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(fault(text), "");
    }
}

// The version_format of a file's text, or -1 when the text or its version
// object does not give one.
int format_of(const std::string &text) {
    const std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), cJSON_Delete);
    const cJSON *f = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(j.get(), "version"), "version_format");
    return cJSON_IsNumber(f) ? f->valueint : -1;
}

// The files kept in the current format carry the format that the software
// writes, so that a new upgrade step that leaves them behind shows here and
// not as a load that upgrades what is meant to be current.
TEST(CurrentForms, CarryTheFormatThisSoftwareWrites) {
    EXPECT_EQ(format_of(R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(}})"), ZEXCONFIG_FORMAT_CURRENT);
    EXPECT_EQ(format_of(R"({"version":{"version_format":403}})"), 403);
    EXPECT_EQ(format_of(R"({"vrfs":{}})"), -1);
    const struct {
        const char *what;
        std::string text;
    } forms[] = {
        {ZEX_EXAMPLE_FIXTURE, zex::test::read_file(ZEX_EXAMPLE_FIXTURE)},
        {ZEX_ROUNDTRIP_FIXTURE, zex::test::read_file(ZEX_ROUNDTRIP_FIXTURE)},
        {"the benchmark's file", zex::bench::generate(1)},
        {"the benchmark's tunnels file", zex::bench::generate_tunnels(1)},
        {"the tests' version object", "{" + kVersion + "}"},
    };
    for (const auto &f : forms) EXPECT_EQ(format_of(f.text), ZEXCONFIG_FORMAT_CURRENT) << f.what;
}

// Scale 8 is the size of a large router (about 6 s of the road on the test
// machine, most of it the two validations); 1 to 4 lie inside it.
TEST_F(StoredForms, TheBenchmarkFilesAtEveryScaleGoTheWholeRoad) {
    zex::bench::write_wireguard_keys();
    for (int k : {1, 2, 4, 8}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(fault(zex::bench::generate(k)), "");
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        RecordProperty("scale_" + std::to_string(k) + "_ms", static_cast<int>(ms.count()));
    }
}

// Stored values that a check of the load beyond what the files' formats
// say once refused: each loads, validates and saves back to its own text.
TEST_F(StoredForms, ValuesThatTheLoadOnceRefusedGoTheWholeRoad) {
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        // A one-port range prints back as its port: that is no cut name.
        {"a one-port range", "{" + kVersion + R"(,"object-group":{"services":{"web":{"portranges":{"80-80":{},"443":{},"1000-2000":{}}}}}})"},
        // The format-1 upgrade writes such keys from a set's start and end port.
        {"a format-1 port set of one port",
         R"({"version":{"version_format":1},"security":{},"sets":{"port-sets":{"web":{"ranges":[{"start_port":80,"end_port":80}]}}}})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fault(c.text), "");
    }
}

// The range's element keeps the canonical text: the saved file names it "80",
// which loads back into the same element.
TEST_F(StoredForms, AOnePortRangeIsSavedAsItsPort) {
    const std::string in = file("in.json"), out = file("out.json");
    zex::test::write_file(in, "{" + kVersion + R"(,"object-group":{"services":{"web":{"portranges":{"80-80":{}}}}}})");
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXconfig_load(cfgs(), in.c_str(), ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text << captured();
    ASSERT_EQ(ZEXconfig_save(cfgs(), out.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    const std::string saved = zex::test::read_file(out);
    EXPECT_NE(saved.find("\"portranges\":\t{\n\t\t\t\t\t\"80\":\t{\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("80-80"), std::string::npos) << saved;
}

// A second file loaded over a first cannot leave a pool that saves but does
// not load back. A prefix length without its address is refused at load with
// its path; an empty address loads as no network, and validation refuses the
// pool whose entries need one, as the reload of its save would.
TEST_F(StoredForms, APoolsNetworkCannotBeTakenAwayUnderItsEntries) {
    const struct {
        const char *server, *pool, *network, *range;
    } servers[] = {
        {"dhcp-server", "lan", R"({"address":"192.0.2.0","prefix_len":24})", "192.0.2.10-192.0.2.20"},
        {"dhcp6-server", "v6", R"({"address":"2001:db8::","prefix_len":64})", "2001:db8::100-2001:db8::1ff"},
    };
    const std::string in = file("in.json");
    ZEXobject_error_description err;
    auto load = [&](const std::string &body) {
        zex::test::write_file(in, "{" + kVersion + "," + body + "}");
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_load(cfgs(), in.c_str(), ZEXCONFIG_CANDIDATE, 1, &err);
    };
    for (const auto &s : servers) {
        SCOPED_TRACE(s.server);
        const std::string head = std::string("\"") + s.server + "\":{\"pools\":{\"" + s.pool + "\":";
        const std::string first = head + "{\"network\":" + s.network + ",\"address-ranges\":{\"" + s.range + "\":{}}}}}";
        for (const char *network : {R"({"prefix_len":16})", R"({"address":"","prefix_len":16})", R"({"address":""})"}) {
            SCOPED_TRACE(network);
            zex::test::reset_root(candidate());
            ASSERT_EQ(load(first), 0) << err.text << captured();
            ZEXobject_error_description_clear(&err);
            ASSERT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
            const std::string second = head + "{\"network\":" + network + "}}}";
            if (!strstr(network, "address")) {
                EXPECT_EQ(load(second), -1);
                EXPECT_EQ(std::string(err.text), "<ZEXobject_json_parse> " + std::string(s.server) + ".pools[\"" + s.pool +
                                                     "\"].network: a prefix length without an address: " + network + "\n");
                continue;
            }
            ASSERT_EQ(load(second), 0) << err.text << captured();
            ZEXobject_error_description_clear(&err);
            EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), -1);
            EXPECT_EQ(std::string(err.text), "check pool '" + std::string(s.pool) + "': you must set 'network' parameter first");
        }
    }
}

// A name that its field cannot hold is still refused, not cut, and the
// reason reaches the caller's record.
TEST_F(StoredForms, ANameLongerThanItsFieldIsRefusedWithItsReason) {
    const std::string name(40, 'g');
    const std::string in = file("in.json");
    zex::test::write_file(in, "{" + kVersion + R"(,"object-group":{"services":{")" + name + R"(":{}}}})");
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_load(cfgs(), in.c_str(), ZEXCONFIG_CANDIDATE, 1, &err), -1);
    EXPECT_EQ(std::string(err.text),
              "<ZEXobject_json_parse> object-group.services[\"" + name + "\"]: element name too long: {}\n");
}

}  // namespace
