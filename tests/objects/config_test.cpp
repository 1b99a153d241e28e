// A configuration with groups of every kind and two schedulers: it loads,
// validates, copies and saves with the same content; a broken timer is
// refused with its text; the large case holds 1024 members per unit in one
// network group beside 499 other groups.
#include <chrono>
#include <cstring>
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::captured;

// Three tests put configurations through the fixture's load, the checks behind validate and the
// serialiser behind save_all. The first takes one text through copy and reload and then breaks a
// timer, the second fills a network group to its per-unit limit, and the third compares accepted
// and refused application names. All work on the candidate root, which is reset before another
// text is loaded into it, and round trips are judged by comparing saved texts as strings.
const char *kAllKinds = R"({"object-group":{
  "networks":{"lan":{"description":"inside","prefixes":{"u0 10.0.0.0/8":{},"u1 192.168.1.0/24":{}},
                     "ipranges":{"u0 172.16.0.1-172.16.0.9":{}}}},
  "services":{"web":{"description":"http","portranges":{"80":{},"8000-8999":{}}}},
  "macs":{"phones":{"addresses":{"00:11:22:33:44:55 ff:ff:ff:00:00:00":{}}}},
  "address-ports":{"dns":{"pairs":{"10.0.0.53:53":{},"[2001:db8::53]:53":{}}}},
  "applications":{"social":{"apps":{"facebook":{},"twitter":{}}}},
  "content-filters":{"kids":{"description":"school"}},
  "cf-vendors":{"kids kl":{}},
  "cf-categories":{"kids kl adult":{},"kids kl gambling":{}},
  "urls":{"blocked":{"urls":{"example.com":{}},"regexps":{".*\\.example\\.org":{}}}},
  "emails":{"spam":{"entries":{"a@example.com":{"email":"a@example.com"}}}},
  "domain-names":{"cdn":{"entries":{"cdn.example.net":{"domain":"cdn.example.net"}}}},
  "countries":{"eu":{"entries":{"DE":{"country":"DE"},"FR":{"country":"FR"}}}}},
 "schedulers":{
  "office":{"start-date":"2024-01-01 00:00:00","days":{"monday":{"timers":{
      "start-time 09:00:00 stop-time 12:00:00":{},"start-time 13:00:00 stop-time 18:00:00":{}}}}},
  "weekend":{"days":{"saturday":{"all-day":true},"sunday":{"all-day":true}}}}})";

class ConfigTest : public zex::test::ObjectsTest {
protected:
    // Prints the two subtrees separately and joins them under the same top-level keys as
    // kAllKinds, so the result can go straight back into load. The checks are EXPECT because a
    // gtest ASSERT cannot stand in a function that returns a value.
    std::string save_all(ZEXconfig_root_t *root) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(&root->object_group, nullptr, nullptr, j.get(), 0), 0) << captured();
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> s(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(&root->schedulers, nullptr, nullptr, s.get(), 0), 0) << captured();
        char *a = cJSON_PrintUnformatted(j.get()), *b = cJSON_PrintUnformatted(s.get());
        std::string out = std::string(R"({"object-group":)") + a + R"(,"schedulers":)" + b + "}";
        free(a);
        free(b);
        return out;
    }
    // Zeroes the record and points end at the start of text before the check runs, so a caller may
    // pass an uninitialised record or one that still holds an earlier message.
    int validate(ZEXobject_error_description *err) {
        *err = {};
        err->end = err->text;
        return ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), err);
    }
};

TEST_F(ConfigTest, EveryKindLoadsValidatesCopiesAndSaves) {
    ASSERT_EQ(load(candidate(), kAllKinds), 0) << captured();
    ZEXobject_error_description err;
    EXPECT_EQ(validate(&err), 0) << err.text;
    const ZEXconfig_object_group_t &og = candidate()->object_group;
    // The IPv6 pair is the second key under dns, so it must be found in slot 1.
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_search(&og.address_ports.element[0].pairs, "[2001:db8::53]:53",
                                                               candidate()),
              1);
    EXPECT_NE(ZEXconfig_object_group_countries_search_country_by_name(&og.countries, "eu", candidate()), nullptr);
    EXPECT_EQ(ZEXconfig_check_object_group_cf_vendor(cfgs(), &og.cf_vendors.element[0], &err), 0);
    const std::string saved = save_all(candidate());
    zex::test::reset_root(temporary());
    ASSERT_EQ(ZEXobject_config_copy(temporary(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save_all(temporary()), saved);
    // This load reads the text that save_all produced. Comparing one save with another, not with
    // kAllKinds, leaves the layout of the input out of the test.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(candidate(), saved), 0) << captured();
    EXPECT_EQ(save_all(candidate()), saved);
    // A broken timer is refused with its text.
    auto *days = &candidate()->schedulers.element[0]->days;
    ASSERT_STREQ(candidate()->schedulers.element[0]->name, "office");
    // Moving the second start from 13 to 11 gives 11:00 to 18:00, which runs into 09:00 to 12:00.
    // The field is written directly, past the load, so validate has to find the overlap.
    days->element[0]->timers.element[1]->start_time.tm_hour = 11;
    EXPECT_EQ(validate(&err), -1);
    EXPECT_NE(std::string(err.text).find("check 'start-time 09:00:00 stop-time 12:00:00' in scheduler 'office': "
                                         "cannot set timers with overlapping."),
              std::string::npos)
        << err.text;
}

// 1024 prefixes on each cluster unit of one group, and 499 more groups.
std::string large_text() {
    std::string t = R"({"object-group":{"networks":{"big":{"prefixes":{)";
    char buf[64];
    for (int u = 1; u <= 4; ++u)
        for (int i = 0; i < 1024; ++i) {
            snprintf(buf, sizeof buf, "%s\"u%d 10.%d.%d.0/24\":{}", (u == 1 && i == 0) ? "" : ",", u, i / 256, i % 256);
            t += buf;
        }
    t += "}}";
    for (int g = 1; g < 500; ++g) {
        snprintf(buf, sizeof buf, R"(,"g%03d":{"prefixes":{"u0 172.%d.%d.0/24":{}}})", g, 16 + g / 256, g % 256);
        t += buf;
    }
    return t + "}}}";
}

TEST_F(ConfigTest, LargeGroupLoadsAndValidates) {
    const std::string text = large_text();
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    const auto t1 = std::chrono::steady_clock::now();
    ZEXobject_error_description err;
    EXPECT_EQ(validate(&err), 0) << err.text;
    const auto t2 = std::chrono::steady_clock::now();
    ZEXconfig_object_group_network_t *big = search("big");
    ASSERT_NE(big, nullptr);
    for (uint8_t u = 1; u <= 4; ++u) {
        // The set has one bit per unit, so units 1 to 4 are asked for as 2, 4, 8 and 16.
        const ZEXobject_units_set unit = static_cast<ZEXobject_units_set>(1u << u);
        EXPECT_EQ(ZEXconfig_og_network_prefixes_count(&unit, big, 3), 1024) << int(u);
    }
    EXPECT_NE(search("g499"), nullptr);
    // The 1025th prefix of a unit is refused.
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_create(&big->prefixes, "u2 11.0.0.0/24", candidate(), &err), -1);
    EXPECT_NE(std::string(err.text).find(", maximum number of prefixes is 1024"), std::string::npos) << err.text;
    using ms = std::chrono::milliseconds;
    // The times are recorded in the test report and not compared with a limit, so a slow machine
    // cannot fail the test.
    RecordProperty("load_ms", static_cast<int>(std::chrono::duration_cast<ms>(t1 - t0).count()));
    RecordProperty("validate_ms", static_cast<int>(std::chrono::duration_cast<ms>(t2 - t1).count()));
}

// What an application group loads it saves: the names stored files hold,
// those the upgrades write among them, load, validate, save and load back to
// the same text; a name the platform does not know is refused at load with
// its reason, since its element would have no name to be saved under.
TEST_F(ConfigTest, ApplicationGroupsSaveWhatTheyLoad) {
    struct Case {
        const char *apps;
        const char *reason;  // null: loads
    } const cases[] = {
        {R"({"facebook":{},"x-twitter":{}})", nullptr},
        {R"({"google-gmail":{},"google-play":{},"microsoft-365":{},"resp":{},"skype-teams":{},"tls":{},"zoom":{}})", nullptr},
        {R"({"no-such-app":{}})", "unknown application 'no-such-app'"},
        {R"({"http":{},"skype2":{}})", "unknown application 'skype2'"},
    };
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        const std::string text = std::string(R"({"object-group":{"applications":{"A1":{"apps":)") + c.apps + "}}}}";
        ZEXlog_capture_clear();
        if (c.reason) {
            EXPECT_EQ(load(candidate(), text), -1) << c.apps;
            // A refused load gives its reason in the log, which is why the capture is cleared for
            // each case.
            EXPECT_NE(captured().find(c.reason), std::string::npos) << captured();
            continue;
        }
        ASSERT_EQ(load(candidate(), text), 0) << captured();
        ZEXobject_error_description err;
        EXPECT_EQ(validate(&err), 0) << err.text;
        const std::string saved = save_all(candidate());
        // The apps object must appear in the saved text character for character, so a new case has
        // to list its names in the order and compact form in which they are saved.
        EXPECT_NE(saved.find(c.apps), std::string::npos) << saved;
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(candidate(), saved), 0) << captured();
        EXPECT_EQ(save_all(candidate()), saved);
    }
    // The list's own create refuses the name with the reason in the record.
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_object_group_apps_create(&candidate()->object_group.applications.element[0].apps, "no-such-app",
                                                 candidate(), &err),
              -1);
    EXPECT_STREQ(err.text, "unknown application 'no-such-app'");
}

}  // namespace
