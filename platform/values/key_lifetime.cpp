// Key lifetimes: two second counts and their text form in UTC.
#include <cstdio>
#include <cstring>
#include <string>

#include "zexconfig_key_lifetime.h"
#include "key_scanner.hpp"
#include "boundary.hpp"

namespace {

using Range = ZEXconfig_range_date_time_t;

// Ranges sit in packed records at any offset: read and written by copy.
Range load(const void *v) {
    Range r;
    memcpy(&r, v, sizeof r);
    return r;
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int month_days(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// One moment "YYYY-MM-DD HH:MM:SS" at the start of text; the count of
// characters read, or 0 when it is not a moment the 32-bit count holds.
size_t read_moment(const char *text, uint32_t &out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    zex::scan::KeyScan k(text);
    k.num(y, 4).lit("-").num(mo, 2).lit("-").num(d, 2).lit(" ").num(h, 2).lit(":").num(mi, 2).lit(":").num(s, 2);
    const size_t used = k.used();
    if (k.count() != 6 || used < 19) return 0;
    if (!in(y, 1970, 2106) || !in(mo, 1, 12) || !in(d, 1, month_days(y, mo)) || !in(h, 0, 23) || !in(mi, 0, 59) ||
        !in(s, 0, 59))
        return 0;
    const int64_t secs = days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
    if (secs < 0 || secs >= static_cast<int64_t>(ZEXCONFIG_KEY_LIFETIME_INFINITE)) return 0;
    out = static_cast<uint32_t>(secs);
    return used;
}

// The civil date of a day count since 1970-01-01 (the inverse of the above),
// computed here: the C library's time_t is 32-bit signed on this target.
void civil_from_days(int64_t z, int &y, int &m, int &d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

void print_moment(uint32_t secs, std::string &out) {
    int y = 0, m = 0, d = 0;
    civil_from_days(secs / 86400, y, m, d);
    const uint32_t rest = secs % 86400;
    char buf[32];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d %02u:%02u:%02u", y, m, d, rest / 3600, rest / 60 % 60, rest % 60);
    out += buf;
}

}  // namespace

extern "C" {

void ZEXconfig_range_date_time_init(void *value) {
    if (!value) return;
    const Range r{0, ZEXCONFIG_KEY_LIFETIME_INFINITE};
    memcpy(value, &r, sizeof r);
}

int ZEXconfig_init_range_date_time_is_valid(const void *value) {
    if (!value) return -1;
    const Range r = load(value);
    return r.start < r.end ? 0 : -1;
}

int ZEXconfig_range_date_time_parse(const char *text, void *value) {
    if (!text || !value) return -1;
    uint32_t start = 0, end = ZEXCONFIG_KEY_LIFETIME_INFINITE;
    const size_t first = read_moment(text, start);
    if (first == 0 || text[first] != ' ') return -1;
    const char *rest = text + first + 1;
    if (strcmp(rest, "infinite") != 0) {
        const size_t second = read_moment(rest, end);
        if (second == 0 || rest[second] != 0) return -1;
    }
    const Range r{start, end};
    memcpy(value, &r, sizeof r);
    return 0;
}

int ZEXconfig_range_date_time_stringize(const void *value, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!value || !buffer || size == 0) return -1;
        const Range r = load(value);
        std::string text;
        print_moment(r.start, text);
        text += ' ';
        if (r.end == ZEXCONFIG_KEY_LIFETIME_INFINITE) text += "infinite";
        else print_moment(r.end, text);
        if (text.size() >= size) return -1;
        memcpy(buffer, text.c_str(), text.size() + 1);
        return 0;
    });
}

}  // extern "C"
