// Cluster and certificate manager values, integer ranges, storage paths,
// number helpers and the monotonic clock.
#include "zex_system.h"

#include "enum_table.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>
#include "boundary.hpp"

namespace {

constexpr zex::enums::Entry kEnrollmentTypeTexts[] = {{0, "scep"}, {1, "selfsigned"}};
constexpr zex::enums::Entry kTrustpointUsageTexts[] = {{0, "root-ca"}, {1, "ipsec"}};
constexpr ZEXconfig_enum_table_t kEnrollmentTypes = zex::enums::table(kEnrollmentTypeTexts);
constexpr ZEXconfig_enum_table_t kTrustpointUsages = zex::enums::table(kTrustpointUsageTexts);
constexpr uint32_t kCertUnknown = 2;

bool parse_u32(std::string_view s, uint32_t &out) {
    if (s.empty() || s.size() > 10) return false;
    unsigned long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > UINT32_MAX) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

struct PathScheme {
    const char *prefix;
    int32_t kind;
    bool remote;
};

constexpr PathScheme kSchemes[] = {
    {"flash:", PATH_KIND_FLASH, false},  {"tmpsys:", PATH_KIND_TMPSYS, false},
    {"system:", PATH_KIND_SYSTEM, false}, {"usb://", PATH_KIND_USB, false},
    {"mmc://", PATH_KIND_MMC, false},    {"tftp://", PATH_KIND_TFTP, true},
    {"ftp://", PATH_KIND_FTP, true},     {"scp://", PATH_KIND_SCP, true},
    {"sftp://", PATH_KIND_SFTP, true},   {"http://", PATH_KIND_HTTP, true},
    {"https://", PATH_KIND_HTTPS, true},
};

char *dup_text(std::string_view s) {
    auto p = static_cast<char *>(malloc(s.size() + 1));
    if (p) {
        memcpy(p, s.data(), s.size());
        p[s.size()] = '\0';
    }
    return p;
}

int path_parse_impl(path_parse_t *out, const char *text) {
    if (!out) return PATH_PARSE_INVALID;
    *out = path_parse_t{};
    if (!text) return PATH_PARSE_INVALID;
    std::string_view t = text;
    const PathScheme *scheme = nullptr;
    for (const PathScheme &s : kSchemes)
        if (t.substr(0, strlen(s.prefix)) == s.prefix) {
            scheme = &s;
            break;
        }
    if (!scheme) return PATH_PARSE_INVALID;
    std::string_view rest = t.substr(strlen(scheme->prefix));
    std::string_view server;
    if (scheme->remote) {
        size_t slash = rest.find('/');
        server = rest.substr(0, slash);
        if (server.empty()) return PATH_PARSE_INVALID;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    bool trailing = !rest.empty() && rest.back() == '/';
    // Resolve the parts; climbing above the first directory is an escape.
    std::vector<std::string_view> parts;
    size_t depth_floor = 0;  // 1 once a first directory was entered
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.size() <= depth_floor) return PATH_PARSE_ESCAPE;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
        depth_floor = 1;
    }
    std::string resolved;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) resolved += '/';
        resolved.append(parts[i]);
    }
    if (trailing && !resolved.empty()) resolved += '/';
    out->path = dup_text(resolved);
    out->server = scheme->remote ? dup_text(server) : nullptr;
    if (!out->path || (scheme->remote && !out->server)) {
        free_path_parse(out);
        return PATH_PARSE_INVALID;
    }
    out->kind = scheme->kind;
    return 0;
}

int system_clock(clock_time_t *t) {
    struct timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return -1;
    // The reading keeps the low 32 bits of the 64-bit seconds: callers take
    // differences modulo 2^32.
    t->sec = static_cast<int32_t>(static_cast<uint32_t>(ts.tv_sec));
    t->usec = static_cast<int32_t>(ts.tv_nsec / 1000);
    return 0;
}

int (*g_clock)(clock_time_t *) = system_clock;

}  // namespace

extern "C" {

int cluster_mgr_unit_id_is_invalid(uint8_t unit_id) {
    return unit_id < 1 || unit_id > CLUSTER_MGR_UNITS_MAX;
}

uint32_t cert_mgr_parse_enrollment_type(const char *text) {
    uint32_t v = kCertUnknown;
    ZEXconfig_enum_parse(&kEnrollmentTypes, text, &v);
    return v;
}
const char *cert_mgr_stringize_enrollment_type(uint32_t value) { return ZEXconfig_enum_stringize(&kEnrollmentTypes, value); }
uint32_t cert_mgr_parse_trustpoint_usage(const char *text) {
    uint32_t v = kCertUnknown;
    ZEXconfig_enum_parse(&kTrustpointUsages, text, &v);
    return v;
}
const char *cert_mgr_stringize_trustpoint_usage(uint32_t value) { return ZEXconfig_enum_stringize(&kTrustpointUsages, value); }

int uint32_range_parse(const char *text, uint32_range_t *range) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !range) return -1;
        std::string_view t = text;
        size_t dash = t.find('-');
        uint32_t start, end;
        if (dash == std::string_view::npos) {
            if (!parse_u32(t, start)) return -1;
            end = start;
        } else if (!parse_u32(t.substr(0, dash), start) || !parse_u32(t.substr(dash + 1), end) ||
                   start > end) {
            return -1;
        }
        range->start = start;
        range->end = end;
        return 0;
    });
}

int uint32_range_overlap(const uint32_range_t *a, const uint32_range_t *b) {
    return a && b && a->start <= b->end && b->start <= a->end;
}

int uint32_range_value_in_range(const uint32_range_t *range, uint32_t value) {
    return range && range->start <= value && value <= range->end;
}

int uint32_range_stringize(const uint32_range_t *range, char *buf, size_t size) {
    if (!range || !buf || range->start > range->end) return -1;
    int n = range->start == range->end
                ? snprintf(buf, size, "%u", static_cast<unsigned>(range->start))
                : snprintf(buf, size, "%u-%u", static_cast<unsigned>(range->start),
                           static_cast<unsigned>(range->end));
    return n < 0 || static_cast<size_t>(n) >= size ? -1 : 0;
}

const char *uint32_range_stringize_static(const uint32_range_t *range) {
    static char bufs[4][UINT32_RANGE_STR_SIZE];
    static unsigned next;
    char *buf = bufs[next++ % 4];
    return uint32_range_stringize(range, buf, UINT32_RANGE_STR_SIZE) == 0 ? buf : nullptr;
}

void uint32_range_bswap(uint32_range_t *range) {
    if (!range) return;
    range->start = __builtin_bswap32(range->start);
    range->end = __builtin_bswap32(range->end);
}

int path_parse(path_parse_t *out, const char *text) {
    return zex::boundary(__func__, PATH_PARSE_INVALID, [&]() -> int {
     return path_parse_impl(out, text);
    });
}
int path_parse_quiet(path_parse_t *out, const char *text) {
    return zex::boundary(__func__, PATH_PARSE_INVALID, [&]() -> int {
     return path_parse_impl(out, text);
    });
}

void free_path_parse(path_parse_t *parsed) {
    if (!parsed) return;
    free(parsed->path);
    free(parsed->server);
    *parsed = path_parse_t{};
}

const char *path_kind_prefix(int32_t kind) {
    for (const PathScheme &s : kSchemes)
        if (s.kind == kind) return s.prefix;
    return nullptr;
}

int math_get_number_digits(long long number) {
    unsigned long long v = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                      : static_cast<unsigned long long>(number);
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

uint32_t bswap_int(uint32_t value) { return __builtin_bswap32(value); }

int clockgettime(clock_time_t *t) { return t ? g_clock(t) : -1; }

void clockgettime_source_set(int (*source)(clock_time_t *t)) {
    g_clock = source ? source : system_clock;
}

}  // extern "C"
