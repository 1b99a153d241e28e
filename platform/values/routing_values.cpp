// Values of the routing protocols' records: bandwidths and the names of OSPF
// summary ranges.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_values.h"
#include "key_scanner.hpp"

namespace {

constexpr uint32_t kUnitKilo = 0, kUnitMega = 1, kUnitGiga = 2, kUnitKiloMarked = 3, kUnitLast = kUnitKiloMarked;
constexpr char kUnitText[] = {'\0', 'M', 'G', 'K'};
constexpr uint64_t kUnitFactor[] = {1, 1000, 1000000, 1};

}  // namespace

extern "C" {

void ZEXconfig_init_bandwidth(ZEXconfig_bandwidth_t *value, uint32_t amount, uint32_t unit) {
    if (!value) return;
    const ZEXconfig_bandwidth_t v{amount, unit};
    memcpy(value, &v, sizeof v);
}

int ZEXconfig_bandwidth_parse(const char *text, ZEXconfig_bandwidth_t *value) {
    if (!text || !value || *text < '0' || *text > '9') return -1;
    errno = 0;
    char *end = nullptr;
    const unsigned long long n = strtoull(text, &end, 10);
    if (errno || n > UINT32_MAX) return -1;
    uint32_t unit = kUnitKilo;
    if (*end == 'M') unit = kUnitMega, ++end;
    else if (*end == 'G') unit = kUnitGiga, ++end;
    else if (*end == 'K') unit = kUnitKiloMarked, ++end;
    if (*end) return -1;
    ZEXconfig_init_bandwidth(value, static_cast<uint32_t>(n), unit);
    return 0;
}

int ZEXconfig_bandwidth_stringize(const ZEXconfig_bandwidth_t *value, char *buffer, size_t size) {
    if (!value || !buffer || !size) return -1;
    ZEXconfig_bandwidth_t v;
    memcpy(&v, value, sizeof v);
    if (v.unit > kUnitLast) return buffer[0] = 0, -1;
    char unit[2] = {kUnitText[v.unit], 0};
    const int n = snprintf(buffer, size, "%" PRIu32 "%s", v.value, unit);
    return n > 0 && static_cast<size_t>(n) < size ? 0 : (buffer[0] = 0, -1);
}

uint32_t ZEXconfig_bandwidth_to_int(const ZEXconfig_bandwidth_t *value) {
    if (!value) return 0;
    ZEXconfig_bandwidth_t v;
    memcpy(&v, value, sizeof v);
    if (v.unit > kUnitLast) return 0;
    const uint64_t k = static_cast<uint64_t>(v.value) * kUnitFactor[v.unit];
    return k > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(k);
}

int ZEXconfig_routing_ospf_summary_parse(const char *name, ZEXconfig_dot_decimal_t *area, network_ip_prefix_t *prefix) {
    if (!name || !area || !prefix) return -1;
    char area_text[32], prefix_text[64];
    zex::scan::KeyScan s(name);
    const int fields = s.word(area_text).word(prefix_text).lit(" ").count();
    if (fields < 1 || ZEXconfig_dot_decimal_parse(area_text, area) != 0) return -2;
    if (fields < 2 || !s.at_end() || network_ip_parse_prefix(prefix_text, prefix) != 0) return -3;
    if (!network_ip_prefix_is_subnet(prefix)) return -4;
    return 0;
}

int ZEXconfig_routing_ospf_summary_advertise_parse(const char *text, uint32_t *value) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    if (!strcmp(text, "advertise")) return *value = 0, 0;
    if (!strcmp(text, "not-advertise")) return *value = 1, 0;
    ZEX_LOG_ERR("<%s> unknown protocol: '%s'", __func__, text);
    return -1;
}

}  // extern "C"
