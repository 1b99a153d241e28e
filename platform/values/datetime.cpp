// Date and time values: the text form of the broken-down time.
#include <cstdio>
#include <cstring>

#include "zexconfig_datetime.h"

namespace {

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Values sit in packed records at any offset: read and written whole, by
// copy, never through a member access of a misaligned pointer.
ZEXconfig_datetime_t load(const ZEXconfig_datetime_t *v) {
    ZEXconfig_datetime_t t;
    memcpy(&t, v, sizeof t);
    return t;
}
void store(ZEXconfig_datetime_t *v, const ZEXconfig_datetime_t &t) { memcpy(v, &t, sizeof t); }

// The digits of one field, one to `width` of them (no sign, no blank), read
// from p on; p then points past them. -1 when there is no digit.
int field(const char *&p, int width) {
    int v = 0, n = 0;
    for (; n < width && *p >= '0' && *p <= '9'; ++n) v = v * 10 + (*p++ - '0');
    return n ? v : -1;
}

// Reads the fields of the shape, where 'Y' stands for a year of up to four
// digits, 'N' for a field of up to two and any other character for itself;
// true when the shape takes the whole text.
bool whole(const char *text, const char *shape, int *out) {
    const char *p = text;
    for (const char *s = shape; *s; ++s) {
        if (*s == 'Y' || *s == 'N') {
            if ((*out++ = field(p, *s == 'Y' ? 4 : 2)) < 0) return false;
        } else if (*p++ != *s) {
            return false;
        }
    }
    return *p == '\0';
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Whether the day exists in the Gregorian calendar. The C library's timegm
// would tell as much through a round trip, but its time_t is 32 bits wide
// on this target and ends in 2038, while dates go to 9999.
bool calendar_day(int y, int mo, int d) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return in(mo, 1, 12) && in(d, 1, kDays[mo - 1] + (mo == 2 && leap(y)));
}

}  // namespace

extern "C" {

void ZEXconfig_datetime_init_unset(ZEXconfig_datetime_t *v) {
    if (!v) return;
    ZEXconfig_datetime_t t{};
    t.tm_sec = t.tm_min = t.tm_hour = -1;
    store(v, t);
}

int ZEXconfig_datetime_is_unset(const ZEXconfig_datetime_t *v) {
    if (!v) return 0;
    const ZEXconfig_datetime_t t = load(v);
    return t.tm_sec == -1 && t.tm_min == -1 && t.tm_hour == -1;
}

int ZEXconfig_datetime_parse(const char *text, ZEXconfig_datetime_t *v) {
    if (!text || !v) return -1;
    // Year, month, day, hours, minutes, seconds. A date alone fails the
    // first shape before its hours, which stay 0.
    int f[6] = {};
    const bool date = whole(text, "Y-N-N N:N:N", f) || whole(text, "Y-N-N", f);
    if (!date && !whole(text, "N:N:N", f + 3)) return -1;
    const int y = f[0], mo = f[1], d = f[2], h = f[3], mi = f[4], s = f[5];
    if (!in(h, 0, 23) || !in(mi, 0, 59) || !in(s, 0, 59)) return -1;
    if (date && (!in(y, 1900, 9999) || !calendar_day(y, mo, d))) return -1;
    ZEXconfig_datetime_t t{};
    t.tm_sec = s;
    t.tm_min = mi;
    t.tm_hour = h;
    if (date) {
        t.tm_mday = d;
        t.tm_mon = mo - 1;
        t.tm_year = y - 1900;
    }
    store(v, t);
    return 0;
}

int ZEXconfig_datetime_stringize(const ZEXconfig_datetime_t *v, char *buffer, size_t size) {
    if (!v || !buffer || !size) return -1;
    const ZEXconfig_datetime_t t = load(v);
    if (!in(t.tm_hour, 0, 23) || !in(t.tm_min, 0, 59) || !in(t.tm_sec, 0, 60)) return -1;
    int n;
    if (!t.tm_mday && !t.tm_mon && !t.tm_year) {
        n = snprintf(buffer, size, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    } else {
        if (!in(t.tm_mon, 0, 11) || !in(t.tm_mday, 1, 31) || !in(t.tm_year, 0, 8099)) return -1;
        n = snprintf(buffer, size, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                     t.tm_hour, t.tm_min, t.tm_sec);
    }
    return n >= 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

}  // extern "C"
