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

// Reads exactly the whole text with the format; n is the count of items.
template <typename... A>
bool whole(const char *text, const char *fmt, int n, A *...a) {
    int used = -1;
    char f[48];
    snprintf(f, sizeof f, "%s%%n", fmt);
    return sscanf(text, f, a..., &used) == n && used >= 0 && text[used] == 0;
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
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    bool date = true;
    if (whole(text, "%4d-%2d-%2d %2d:%2d:%2d", 6, &y, &mo, &d, &h, &mi, &s)) {
    } else if (whole(text, "%4d-%2d-%2d", 3, &y, &mo, &d)) {
    } else if (whole(text, "%2d:%2d:%2d", 3, &h, &mi, &s)) {
        date = false;
    } else {
        return -1;
    }
    if (!in(h, 0, 23) || !in(mi, 0, 59) || !in(s, 0, 59)) return -1;
    if (date && (!in(y, 1900, 9999) || !in(mo, 1, 12) || !in(d, 1, 31))) return -1;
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
