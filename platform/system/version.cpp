// The running software's version texts.
#include "zex_system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include "boundary.hpp"

// The build sets the software's date (YYYY-MM-DD) and time (HH:MM:SS), in
// UTC: from SOURCE_DATE_EPOCH when the build has one, else the release's own,
// so that one source gives the same library whenever it is built.
#if !defined(ZEX_SOFTWARE_DATE) || !defined(ZEX_SOFTWARE_TIME)
#error "ZEX_SOFTWARE_DATE and ZEX_SOFTWARE_TIME come from the build"
#endif

namespace {

// The setters' limit in characters, without the NUL, so a caller's buffer of 32 bytes holds
// whatever date or time is stored.
constexpr size_t kDateTimeMax = 31;
// sizeof a literal counts its NUL, so this compares 11 with 11 and fixes the length alone, not the
// digits or dashes.
static_assert(sizeof ZEX_SOFTWARE_DATE == sizeof "YYYY-MM-DD", "the software date is YYYY-MM-DD");
static_assert(sizeof ZEX_SOFTWARE_TIME == sizeof "HH:MM:SS", "the software time is HH:MM:SS");

// An empty optional means unavailable and makes the matching getter return -1. Construction and
// version_reset share reset(), so both give the same defaults.
struct VersionState {
    std::optional<version_t> version;
    std::optional<std::string> date, time;
    VersionState() { reset(); }
    void reset() {
        version_t v{};
        v.major = 1;
        v.minor = 1;
        version = v;
        date = ZEX_SOFTWARE_DATE;
        time = ZEX_SOFTWARE_TIME;
    }
};

// Built on first use, inside the boundary of whichever exported call comes first, rather than at
// library load.
VersionState &state() {
    static VersionState s;
    return s;
}

// A decimal number without sign or blanks that fits `max`.
bool parse_decimal(const char *begin, const char *end, unsigned long long max,
                   unsigned long long &out) {
    // Refuses an empty part, as MAJOR is in ".1.2".
    if (begin == end) return false;
    unsigned long long v = 0;
    for (const char *p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<unsigned>(*p - '0');
        // Checked after each digit, so v never exceeds max before the next multiplication; with
        // max at most UINT32_MAX, v * 10 + 9 cannot overflow 64 bits.
        if (v > max) return false;
    }
    out = v;
    return true;
}

int copy_text(const std::optional<std::string> &text, char *buf, size_t size) {
    // Equality fails too, because the NUL needs a byte: a 10-character date takes a buffer of at
    // least 11. A failure leaves buf untouched.
    if (!text || !buf || size <= text->size()) return -1;
    memcpy(buf, text->c_str(), text->size() + 1);
    return 0;
}

// Null empties the slot and counts as success; a text that is too long returns -1 and keeps the
// old value.
int set_text(std::optional<std::string> &slot, const char *text) {
    if (!text) {
        slot.reset();
        return 0;
    }
    if (strlen(text) > kDateTimeMax) return -1;
    slot = text;
    return 0;
}

}  // namespace

extern "C" {

int version_get(version_t *v) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!v || !state().version) return -1;
        *v = *state().version;
        return 0;
    });
}

int version_get_branch(const char *text, version_t *v) {
    if (!text || !v) return -1;
    const char *dot1 = strchr(text, '.');
    const char *dot2 = dot1 ? strchr(dot1 + 1, '.') : nullptr;
    if (!dot2) return -1;
    unsigned long long major, minor;
    if (!parse_decimal(text, dot1, INT32_MAX, major) ||
        !parse_decimal(dot1 + 1, dot2, INT32_MAX, minor))
        return -1;
    const char *patch = dot2 + 1;
    size_t plen = strlen(patch);
    if (plen == 0 || plen >= VERSION_PATCH_TEXT_SIZE || strpbrk(patch, " \t\r\n")) return -1;
    // Built aside and zeroed, so a refused text leaves *v unchanged and the bytes after a short
    // patch are zero.
    version_t out{};
    out.major = static_cast<int32_t>(major);
    out.minor = static_cast<int32_t>(minor);
    unsigned long long number;
    // A number too large for the field falls through to text: "1.2.4294967295" is stored as a
    // number, "1.2.4294967296" as characters.
    if (parse_decimal(patch, patch + plen, UINT32_MAX, number)) {
        out.patch = static_cast<uint32_t>(number);
    } else {
        out.patch_is_text = 1;
        // plen is at most 63 here, so the copy with its NUL fits patch_text.
        memcpy(out.patch_text, patch, plen + 1);
    }
    *v = out;
    return 0;
}

int version_get_date(char *buf, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return copy_text(state().date, buf, size);
    });
}
int version_get_time(char *buf, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return copy_text(state().time, buf, size);
    });
}

void version_set(const version_t *v) {
    zex::boundary_void(__func__, [&] {
        if (v)
            state().version = *v;
        else
            state().version.reset();
    });
}

// Unlike version_set, a null text does not clear the version: parsing refuses it and the old one
// stays.
int version_set_text(const char *software) {
    return zex::boundary(__func__, -1, [&]() -> int {
        version_t v;
        if (version_get_branch(software, &v) != 0) return -1;
        state().version = v;
        return 0;
    });
}

int version_date_set(const char *date) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return set_text(state().date, date);
    });
}
int version_time_set(const char *time) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return set_text(state().time, time);
    });
}
void version_reset(void) {
    zex::boundary_void(__func__, [&] {
     state().reset();
    });
}

}  // extern "C"
