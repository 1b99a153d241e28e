// What the routing protocols share with their redistribution entries: the
// metric-type and IS-IS level texts, the OSPF metric range and the names of
// redistributed OSPF and IS-IS processes.
#include <cstdio>
#include <cstring>

#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/routing_igp.h"

namespace {

constexpr uint32_t kProcessMin = 1, kProcessMax = 65535, kMetricMin = 1, kMetricMax = 65535;
constexpr int32_t kOspfArea = ZEXconfig_type__routing_ospf_area, kOspf6Area = ZEXconfig_type__routing_ipv6_ospf_area,
                  kOspf = ZEXconfig_type__routing_ospf,
                  kOspf6 = ZEXconfig_type__routing_ipv6_ospf;

constexpr zex::enums::Entry kMetricTypes[] = {{1, "type-1"}, {2, "type-2"}};
constexpr ZEXconfig_enum_table_t kMetricTypesT = zex::enums::table(kMetricTypes);
constexpr zex::enums::Enum kMetricType{&kMetricTypesT, "ZEXconfig_routing_common_ospf_metric_type_parse",
                                       "%%%s-%s-%s: <%s> unknown type: '%s'", "%%%s-%s-%s: <%s> unknown origin: '%d'",
                                       nullptr, 0, zex::enums::Unknown::store_and_fail, true};
constexpr zex::enums::Entry kLevels[] = {{1, "l1"}, {2, "l2"}, {3, "l1l2"}};
constexpr ZEXconfig_enum_table_t kLevelsT = zex::enums::table(kLevels);
constexpr zex::enums::Enum kLevel{&kLevelsT, "ZEXconfig_routing_common_isis_level_parse",
                                  "%%%s-%s-%s: <%s> unknown IS type: '%s'", "%%%s-%s-%s: <%s> unknown IS type: '%d'",
                                  nullptr, 0, zex::enums::Unknown::store_and_fail, true};

// The OSPF process a metric belongs to: an OSPF area keeps it after its area
// id; a redistribution entry or node shows the process of the OSPF instance
// that owns it, or 0 under another protocol.
int32_t process_of(const void *node) {
    const int32_t type = ZEXobject_type_get(node);
    if (type == kOspfArea || type == kOspf6Area)
        return static_cast<int32_t>(static_cast<const ZEXconfig_routing_ospf_area_t *>(node)->process);
    for (const void *p = static_cast<const ZEXobject_header_t *>(node)->parent; p;
         p = static_cast<const ZEXobject_header_t *>(p)->parent) {
        const int32_t t = ZEXobject_type_get(p);
        if (t == kOspf || t == kOspf6) return static_cast<int32_t>(static_cast<const ZEXconfig_routing_ospf_t *>(p)->process);
    }
    return 0;
}

// "<word> <n>" with n in 1..65535: 0, or -1 (a bad form logged as fmt).
int parse_process(const char *fn, const char *name, const char *word, const char *bad_form, uint32_t *number) {
    if (!zex::given(fn, __LINE__, {{name, "name"}, {number, "number"}})) return -1;
    int v = 0;
    if (!zex::core::KeyScan(name).lit(word).lit(" ").num(v).at_end()) {
        if (bad_form) ZEX_LOG_ERR("<%s> %s", fn, bad_form);
        return -1;
    }
    if (v < static_cast<int>(kProcessMin) || v > static_cast<int>(kProcessMax))
        return ZEXlog_out_of_range(fn, __LINE__, "number", kProcessMin, v, kProcessMax), -1;
    *number = static_cast<uint32_t>(v);
    return 0;
}

int print_process(const char *fn, const char *word, uint32_t number, char *buffer, size_t size) {
    if (!zex::given(fn, __LINE__, {{buffer, "buffer"}})) return -1;
    if (number < kProcessMin || number > kProcessMax)
        return ZEXlog_out_of_range(fn, __LINE__, "number", kProcessMin, number, kProcessMax), -1;
    const int n = snprintf(buffer, size, "%s %u", word, number);
    return n > 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

}  // namespace

extern "C" {

int ZEXconfig_routing_common_ospf_metric_type_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kMetricType, text, value);
}
const char *ZEXconfig_routing_common_ospf_metric_type_stringize(uint32_t value) {
    return zex::enums::stringize(kMetricType, __func__, value);
}
int ZEXconfig_routing_common_isis_level_parse(const char *text, uint32_t *value) { return zex::enums::parse(kLevel, text, value); }
const char *ZEXconfig_routing_common_isis_level_stringize(uint32_t value) {
    return zex::enums::stringize(kLevel, __func__, value);
}

int ZEXconfig_routing_common_check_ospf_metric(void *root, void *node, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {node, "o"}, {err, "err"}})) return -1;
    if (!value) return size == 0 ? 0 : zex::null_line(__func__, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq(__func__, __LINE__, "size", 0, 0), -1;
    uint32_t metric;
    memcpy(&metric, value, sizeof metric);
    if (metric >= kMetricMin && metric <= kMetricMax) return 0;
    zex::err::append(err, "check 'OSPF %d': OSPF metric must be in range %d-%d", process_of(node), kMetricMin, kMetricMax);
    return -1;
}

int ZEXconfig_routing_redist_ospf_name_parse(const char *name, uint32_t *number) {
    return parse_process(__func__, name, "ospf", "redist_ospf not format 'ospf XX'", number);
}
int ZEXconfig_routing_redist_ospf_name_stringize(uint32_t number, char *buffer, size_t size) {
    return print_process(__func__, "ospf", number, buffer, size);
}
int ZEXconfig_routing_common_isis_redist_parse_name(const char *name, uint32_t *number) {
    return parse_process(__func__, name, "isis", nullptr, number);
}
int ZEXconfig_routing_common_isis_redist_stringize_name(uint32_t number, char *buffer, size_t size) {
    return print_process(__func__, "isis", number, buffer, size);
}

}  // extern "C"
