// Schedulers: capacities, the timer and date checks of the validation, the
// all-day rule and the list reset.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "fixture/text.hpp"

namespace {

using zex::test::captured;

class SchedulersTest : public zex::test::ObjectsTest {
protected:
    ZEXconfig_schedulers_t *list() const { return &candidate()->schedulers; }
    int check(ZEXobject_error_description *err) {
        return ZEXconfig_check_schedulers(cfgs(), list(), err);
    }
    std::string text_of(const std::string &json) {
        zex::test::reset_root(candidate());
        EXPECT_EQ(load(candidate(), R"({"schedulers":)" + json + "}"), 0) << captured();
        ZEXobject_error_description err{};
        err.end = err.text;
        return check(&err) == 0 ? "" : err.text;
    }
    // The refusal of the start-date check for a value that code sets (a file
    // cannot hold a day that does not exist: its load refuses it).
    std::string start_date_refusal(int year, int month, int day, int hour, int minute) {
        ZEXconfig_datetime_t t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        ZEXobject_error_description err{};
        err.end = err.text;
        return ZEXconfig_check_scheduler_start_date(candidate(), list()->element[0], &t, sizeof t, &err) == 0 ? ""
                                                                                                                : err.text;
    }
};

// One day's timers as the validation sees them.
std::string day(const std::string &timers) {
    return R"({"work":{"days":{"monday":{"timers":{)" + timers + "}}}}}";
}
std::string timer(const char *start, const char *stop) {
    return std::string("\"start-time ") + start + " stop-time " + stop + "\":{}";
}

TEST_F(SchedulersTest, TimerSpansAndOverlaps) {
    struct Case {
        std::string timers;
        const char *refusal;
    } cases[] = {
        {timer("00:00:00", "00:00:00"), ""},
        {timer("22:00:00", "00:00:00"), ""},
        {timer("08:00:00", "08:00:00"),
         "check 'stop-time' for 'monday' in scheduler 'work': 'stop-time' must be later than 'start-time'"},
        {timer("10:00:00", "09:00:00"),
         "check 'stop-time' for 'monday' in scheduler 'work': 'stop-time' must be later than 'start-time'"},
        {timer("09:00:00", "10:00:00") + "," + timer("10:00:00", "11:00:00"), ""},
        {timer("09:00:00", "10:30:00") + "," + timer("10:00:00", "11:00:00"),
         "check 'start-time 09:00:00 stop-time 10:30:00' in scheduler 'work': cannot set timers with overlapping."},
    };
    for (const Case &c : cases) EXPECT_EQ(text_of(day(c.timers)), c.refusal) << c.timers;
}

TEST_F(SchedulersTest, DatesAreValidGregorianDays) {
    EXPECT_EQ(text_of(R"({"work":{"start-date":"2024-02-29 00:00:00"}})"), "");
    EXPECT_EQ(start_date_refusal(2024, 2, 29, 0, 0), "");
    EXPECT_EQ(start_date_refusal(2023, 2, 29, 12, 30),
              "check 'start-date' for scheduler 'work': Invalid date '12:30:00 29 February 2023'");
    EXPECT_EQ(start_date_refusal(2023, 4, 31, 0, 0),
              "check 'start-date' for scheduler 'work': Invalid date '00:00:00 31 April 2023'");
    for (const char *text : {R"({"work":{"start-date":"2023-02-29 12:30:00"}})",
                             R"({"work":{"stop-date":"2023-04-31 00:00:00"}})"}) {
        zex::test::reset_root(candidate());
        EXPECT_NE(load(candidate(), std::string(R"({"schedulers":)") + text + "}"), 0) << text;
    }
    ASSERT_EQ(text_of(R"({"work":{}})"), "");
    // The attribute check as a command runs it, and its null value.
    ZEXobject_error_description err{};
    err.end = err.text;
    EXPECT_EQ(ZEXconfig_check_scheduler_start_date(candidate(), list()->element[0], nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_scheduler_start_date(candidate(), list()->element[0], nullptr, 44, &err), -1);
}

TEST_F(SchedulersTest, AllDayAndTimersExcludeEachOther) {
    ASSERT_EQ(text_of(day(timer("09:00:00", "10:00:00"))), "");
    ZEXconfig_scheduler_day_t *d = list()->element[0]->days.element[0];
    ASSERT_NE(d, nullptr);
    ZEXobject_error_description err{};
    err.end = err.text;
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), d, "all-day", "true", &err, nullptr), -1);
    EXPECT_STREQ(err.text, "check 'all-day' for 'monday': 'monday' already has some timers, delete it first");
    EXPECT_EQ(ZEXconfig_check_scheduler_day_all_day(candidate(), d, 0, &err), 0);
    // Without timers all-day is taken, and then no timer is.
    ASSERT_EQ(ZEXconfig_scheduler_day_timers_default(&d->timers, candidate(), &err), 0);
    err = {};
    err.end = err.text;
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), d, "all-day", "true", &err, nullptr), 0) << err.text;
    EXPECT_EQ(ZEXconfig_scheduler_day_timers_create(&d->timers, "start-time 01:00:00 stop-time 02:00:00", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "check 'all-day' for 'monday': delete 'all-day' first");
    // A file with all-day and then a timer is refused where the timer loads;
    // with the timer first, the validation refuses the stored all-day.
    zex::test::reset_root(candidate());
    ZEXlog_capture_clear();
    EXPECT_EQ(load(candidate(), R"({"schedulers":{"work":{"days":{"monday":{"all-day":true,"timers":{)" +
                                    timer("09:00:00", "10:00:00") + "}}}}}}"),
              -1);
    EXPECT_NE(captured().find("check 'all-day' for 'monday': delete 'all-day' first"), std::string::npos) << captured();
    ASSERT_EQ(text_of(day(timer("09:00:00", "10:00:00"))), "");
    list()->element[0]->days.element[0]->all_day = 1;
    err = {};
    err.end = err.text;
    EXPECT_EQ(check(&err), -1);
    EXPECT_STREQ(err.text, "check 'all-day' for 'monday': 'monday' already has some timers, delete it first");
}

TEST_F(SchedulersTest, CapacitiesAppendTheirMessages) {
    ZEXobject_error_description err{};
    strcpy(err.text, "before: ");
    err.end = err.text + strlen(err.text);
    for (int i = 0; i < 10; ++i)
        ASSERT_GE(ZEXconfig_schedulers_create(list(), zex::test::cat("s", i).c_str(), candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_schedulers_create(list(), "s10", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "before: Maximum number of schedulers: 10, delete some first");
    ZEXconfig_scheduler_t *s = list()->element[0];
    err = {};
    err.end = err.text;
    for (int i = 0; i < 11; ++i)
        ASSERT_GE(ZEXconfig_scheduler_days_create(&s->days, zex::test::cat("d", i).c_str(), candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_scheduler_days_create(&s->days, "d11", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of days per scheduler: 11, delete some first");
    ZEXconfig_scheduler_day_t *d = s->days.element[0];
    err = {};
    err.end = err.text;
    for (int i = 0; i < 24; ++i) {
        char name[64];
        snprintf(name, sizeof name, "start-time %02d:00:00 stop-time %02d:30:00", i, i);
        ASSERT_GE(ZEXconfig_scheduler_day_timers_create(&d->timers, name, candidate(), &err), 0) << err.text;
    }
    EXPECT_EQ(ZEXconfig_scheduler_day_timers_create(&d->timers, "start-time 23:40:00 stop-time 23:50:00", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of timers per day: 24, delete some first");
}

TEST_F(SchedulersTest, TimerNamesAndRemoval) {
    ZEXconfig_scheduler_day_timer_t t{};
    ZEXconfig_init_scheduler_day_timer(&t, nullptr);
    EXPECT_STREQ(ZEXconfig_scheduler_day_timer_name_get(&t), "start-time 00:00:00 stop-time 00:00:00");
    ZEXconfig_scheduler_day_timer_name_set(&t, "start-time 07:15:00 stop-time bad");
    EXPECT_STREQ(ZEXconfig_scheduler_day_timer_name_get(&t), "start-time 07:15:00 stop-time 00:00:00");
    ZEXlog_capture_clear();
    ZEXconfig_scheduler_day_timer_name_set(&t, "from 1 to 2");
    EXPECT_NE(captured().find("invalid name"), std::string::npos);
    EXPECT_STREQ(ZEXconfig_scheduler_day_timer_name_get(&t), "start-time 07:15:00 stop-time 00:00:00");
    // An over-long token is cut at its buffer.
    ZEXconfig_scheduler_day_timer_name_set(&t, ("start-time 01:02:03" + std::string(40, '9') + " stop-time 04:05:06").c_str());

    ASSERT_EQ(text_of(day(timer("09:00:00", "10:00:00"))), "");
    ZEXobject_error_description err{};
    err.end = err.text;
    ZEXconfig_scheduler_t *s = list()->element[0];
    ASSERT_EQ(ZEXconfig_scheduler_default(s, candidate(), &err, 2), 0);
    EXPECT_EQ(list()->element[0], s) << "the record stays allocated in its slot";
    EXPECT_FALSE(s->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(s->days.element[0], nullptr);
    EXPECT_EQ(ZEXconfig_scheduler_default(&s->days, candidate(), &err, 0), -1) << "another type";
    ASSERT_EQ(text_of(R"({"a":{},"b":{},"c":{}})"), "");
    EXPECT_EQ(ZEXconfig_schedulers_default(list(), candidate(), &err), 0);
    for (int i = 0; i < ZEXCONFIG_SCHEDULERS_CNT; ++i) EXPECT_EQ(list()->element[i], nullptr);
}

// Dates past January 2038 and past the unsigned 32-bit seconds count are
// checked and kept as any other day.
TEST_F(SchedulersTest, DatesAfter2038) {
    EXPECT_EQ(text_of(R"({"work":{"start-date":"2040-02-29 00:00:00","stop-date":"2106-02-08 06:28:16"}})"), "");
    EXPECT_EQ(start_date_refusal(2100, 2, 29, 0, 0),
              "check 'start-date' for scheduler 'work': Invalid date '00:00:00 29 February 2100'");
    const std::string text = R"({"schedulers":{"work":{"start-date":"2038-01-19 03:14:08","stop-date":"2106-02-08 06:28:16"}}})";
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(&candidate()->schedulers, nullptr, nullptr, j.get(), 0), 0) << captured();
    char *out = cJSON_PrintUnformatted(j.get());
    const std::string saved = out;
    free(out);
    EXPECT_NE(saved.find(R"("start-date":"2038-01-19 03:14:08")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("stop-date":"2106-02-08 06:28:16")"), std::string::npos) << saved;
}

TEST_F(SchedulersTest, LoadCopySaveRoundTrip) {
    const std::string text = R"({"schedulers":{"work":{"days":{"friday":{"all-day":true},"monday":{"timers":{)" +
                             timer("09:00:00", "12:00:00") + "," + timer("13:00:00", "18:00:00") +
                             R"(}}},"start-date":"2024-01-01 00:00:00","stop-date":""}}})";
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    zex::test::reset_root(temporary());
    ASSERT_EQ(ZEXobject_config_copy(temporary(), candidate(), candidate(), 0), 0);
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(&temporary()->schedulers, nullptr, nullptr, j.get(), 0), 0) << captured();
    char *out = cJSON_PrintUnformatted(j.get());
    const std::string saved = out;
    free(out);
    EXPECT_NE(saved.find(R"("start-date":"2024-01-01 00:00:00")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("start-time 13:00:00 stop-time 18:00:00":{"start-time":"13:00:00","stop-time":"18:00:00"})"),
              std::string::npos)
        << saved;
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(candidate(), R"({"schedulers":)" + saved + "}"), 0) << captured();
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> k(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(&candidate()->schedulers, nullptr, nullptr, k.get(), 0), 0);
    out = cJSON_PrintUnformatted(k.get());
    EXPECT_EQ(saved, out);
    free(out);
}

}  // namespace
