#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <array>
#include <cstring>
#include <strings.h>
#include <string>
#include <string_view>

#include "lh.h"
#include "zex_syslog.h"
#include "values_text.hpp"
#include "enum_table.hpp"
#include "zexconfig_values.h"
#include "boundary.hpp"

namespace {

using zex::enums::table;

const ZEXconfig_enum_entry_t kSpeed[] = {{1, "auto"}, {2, "10M"}, {3, "100M"}, {4, "1000M"}, {5, "10G"},
                                         {6, "25G"},  {7, "40G"}, {8, "50G"},   {9, "100G"}};
const ZEXconfig_enum_entry_t kDuplex[] = {{1, "full"}, {2, "half"}, {3, "auto"}};
const ZEXconfig_enum_entry_t kChannelMode[] = {{1, "on"}, {2, "auto"}};
const ZEXconfig_enum_entry_t kLacpTimeout[] = {{1, "short"}, {2, "long"}};
const ZEXconfig_enum_entry_t kPortMode[] = {{1, "routerport"}, {2, "switchport"}, {4, "hybrid"}};
const ZEXconfig_enum_entry_t kLoadBalance[] = {{1, "src-dst-mac"},    {2, "src-dst-ip-port"},
                                               {3, "src-dst-mac-ip"}, {4, "src-dst-ip"},
                                               {5, "src-dst-mac-ip-port"}};
const ZEXconfig_enum_entry_t kSwitchportMode[] = {{1, "general"}, {2, "e1"}};
const ZEXconfig_enum_entry_t kFrameTypes[] = {{1, "all"}, {2, "tagged-only"}, {3, "untagged-only"}};
const ZEXconfig_enum_entry_t kMonitorMode[] = {{1, "network"}, {2, "monitor-only"}};
const ZEXconfig_enum_entry_t kNetflowDirection[] = {{1, "ingress"}, {2, "egress"}, {3, "both"}};
const ZEXconfig_enum_entry_t kL2tpIpsecAuthMethod[] = {{0, "none"}, {1, "pre-shared-key"}, {2, "certificate"}};
const ZEXconfig_enum_table_t kL2tpIpsecAuthMethodT = table(kL2tpIpsecAuthMethod);

using zexv::quad_text;
using zexv::read_quad;

const ZEXconfig_enum_entry_t kTrackMode[] = {{1, "and"}, {2, "or"}};
const ZEXconfig_enum_entry_t kConditionType[] = {{1, "sla"}, {2, "vrrp"}, {3, "interface"}};
const ZEXconfig_enum_entry_t kUpDown[] = {{1, "up"}, {2, "down"}};
const ZEXconfig_enum_entry_t kSlaMode[] = {{1, "state"}, {2, "reachability"}};
const ZEXconfig_enum_entry_t kVrrpState[] = {{1, "master"}, {2, "backup"}};
const ZEXconfig_enum_entry_t kVrrpChange[] = {{0, "none"}, {1, "increment"}, {2, "decrement"}};
const ZEXconfig_enum_entry_t kIpProtocols[] = {{1, "icmp"},   {2, "igmp"},  {6, "tcp"},   {17, "udp"},
                                               {47, "gre"},   {50, "esp"},  {51, "ah"},   {58, "icmpv6"},
                                               {89, "ospf"},  {103, "pim"}, {112, "vrrp"}, {115, "l2tp"},
                                               {132, "sctp"}};

bool copy_out(const std::string &text, char *buffer, size_t size) {
    if (!buffer || size == 0) return false;
    if (text.size() >= size) {
        buffer[0] = '\0';
        return false;
    }
    memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool extcommunity_ok(uint32_t global, uint32_t local, uint16_t type) {
    switch (type) {
    case 0: return global >= 1 && global <= 0xFFFF;
    case 1: return local <= 0xFFFF;
    case 2: return global > 0xFFFF && local <= 0xFFFF;
    default: return false;
    }
}

bool extcommunity_parse(std::string_view s, uint32_t &global, uint32_t &local, uint16_t &type) {
    if (s.size() >= ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE) return false;
    size_t colon = s.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view g = s.substr(0, colon), l = s.substr(colon + 1);
    uint32_t a = 0, b = 0;
    uint16_t t;
    if (g.find('.') != std::string_view::npos) {
        if (!read_quad(g, a) || !g.empty()) return false;
        t = 1;
    } else {
        if (!zexv::read_decimal(g, 0xFFFFFFFFu, a) || !g.empty()) return false;
        t = a > 0xFFFF ? 2 : 0;
    }
    if (!zexv::read_decimal(l, 0xFFFFFFFFu, b) || !l.empty()) return false;
    if (!extcommunity_ok(a, b, t)) return false;
    global = a, local = b, type = t;
    return true;
}

}  // namespace

extern "C" {

const ZEXconfig_enum_table_t ZEXconfig_enum_port_speed = table(kSpeed);
const ZEXconfig_enum_table_t ZEXconfig_enum_port_duplex = table(kDuplex);
const ZEXconfig_enum_table_t ZEXconfig_enum_port_channel_mode = table(kChannelMode);
const ZEXconfig_enum_table_t ZEXconfig_enum_port_lacp_timeout = table(kLacpTimeout);
const ZEXconfig_enum_table_t ZEXconfig_enum_port_mode = table(kPortMode);
const ZEXconfig_enum_table_t ZEXconfig_enum_load_balance = table(kLoadBalance);
const ZEXconfig_enum_table_t ZEXconfig_enum_switchport_mode = table(kSwitchportMode);
const ZEXconfig_enum_table_t ZEXconfig_enum_switchport_frame_types = table(kFrameTypes);
const ZEXconfig_enum_table_t ZEXconfig_enum_global_monitor_mode = table(kMonitorMode);
const ZEXconfig_enum_table_t ZEXconfig_enum_netflow_direction = table(kNetflowDirection);

int ZEXconfig_l2tp_server_ipsec_authentication_method_parse(const char *text, uint32_t *value) {
    return ZEXconfig_enum_parse(&kL2tpIpsecAuthMethodT, text, value);
}
const char *ZEXconfig_l2tp_server_ipsec_authentication_method_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&kL2tpIpsecAuthMethodT, value);
}

int ZEXconfig_enum_parse(const ZEXconfig_enum_table_t *t, const char *text, uint32_t *value) {
    if (!t || !text || !value) return -1;
    // A word that starts otherwise is no match: the rest compared only then.
    for (uint32_t i = 0; i < t->count; ++i)
        if (t->entries[i].text[0] == text[0] && zexv::same_text(t->entries[i].text, text)) {
            *value = t->entries[i].value;
            return 0;
        }
    return -1;
}

namespace {
thread_local uint32_t t_unknown_kept = 0;
}

void ZEXconfig_enum_unknown_kept(void) { ++t_unknown_kept; }

uint32_t ZEXconfig_enum_unknown_kept_count(void) { return t_unknown_kept; }

const char *ZEXconfig_enum_stringize(const ZEXconfig_enum_table_t *t, uint32_t value) {
    if (!t) return nullptr;
    for (uint32_t i = 0; i < t->count; ++i)
        if (t->entries[i].value == value) return t->entries[i].text;
    return nullptr;
}

#define ENUM_STRINGIZE(fn, tab) \
    const char *fn(uint32_t value) { return ZEXconfig_enum_stringize(&tab, value); }
ENUM_STRINGIZE(ZEXconfig_interfaces_port_speed_stringize, ZEXconfig_enum_port_speed)
ENUM_STRINGIZE(ZEXconfig_interfaces_port_duplex_stringize, ZEXconfig_enum_port_duplex)
ENUM_STRINGIZE(ZEXconfig_interfaces_port_channel_mode_stringize, ZEXconfig_enum_port_channel_mode)
ENUM_STRINGIZE(ZEXconfig_interfaces_port_lacp_timeout_stringize, ZEXconfig_enum_port_lacp_timeout)
ENUM_STRINGIZE(ZEXconfig_interfaces_port_port_mode_stringize, ZEXconfig_enum_port_mode)
ENUM_STRINGIZE(ZEXconfig_interfaces_load_balance_stringize, ZEXconfig_enum_load_balance)
ENUM_STRINGIZE(ZEXconfig_interfaces_switchport_mode_stringize, ZEXconfig_enum_switchport_mode)
ENUM_STRINGIZE(ZEXconfig_interfaces_switchport_frame_types_stringize, ZEXconfig_enum_switchport_frame_types)
ENUM_STRINGIZE(ZEXconfig_interfaces_global_monitor_mode_stringize, ZEXconfig_enum_global_monitor_mode)
ENUM_STRINGIZE(ZEXconfig_netflow_direction_stringize, ZEXconfig_enum_netflow_direction)
#undef ENUM_STRINGIZE

#define ENUM_PAIR(name, entries)                                                       \
    const ZEXconfig_enum_table_t ZEXconfig_enum_##name = table(entries);               \
    int ZEXconfig_##name##_parse(const char *text, uint32_t *value) {                  \
        return ZEXconfig_enum_parse(&ZEXconfig_enum_##name, text, value);              \
    }                                                                                  \
    const char *ZEXconfig_##name##_stringize(uint32_t value) {                         \
        return ZEXconfig_enum_stringize(&ZEXconfig_enum_##name, value);                \
    }
ENUM_PAIR(tracking_track_track_mode, kTrackMode)
ENUM_PAIR(tracking_condition_condition_type, kConditionType)
ENUM_PAIR(tracking_condition_interface_state, kUpDown)
ENUM_PAIR(tracking_condition_sla_mode, kSlaMode)
ENUM_PAIR(tracking_condition_sla_state, kUpDown)
ENUM_PAIR(tracking_condition_vrrp_state, kVrrpState)
ENUM_PAIR(vrrp_track_vrrp_change, kVrrpChange)
#undef ENUM_PAIR

int ZEXconfig_parse_ip_protocol(const char *text) {
    if (!text) return -1;
    for (const auto &e : kIpProtocols)
        if (strcasecmp(e.text, text) == 0) return static_cast<int>(e.value);
    std::string_view s(text);
    uint32_t n = 0;
    return zexv::read_decimal(s, 255, n) && s.empty() ? static_cast<int>(n) : -1;
}

const char *ZEXconfig_stringize_ip_protocol(uint32_t protocol) {
    static const ZEXconfig_enum_table_t t = table(kIpProtocols);
    return ZEXconfig_enum_stringize(&t, protocol);
}

const char *ZEXconfig_interfaces_port_modes_stringize(uint32_t mask) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        // Every mask of the three modes, named once.
        static const std::array<std::string, 8> texts = [] {
            std::array<std::string, 8> t;
            for (uint32_t m = 1; m < 8; ++m)
                for (const auto &e : kPortMode)
                    if (m & e.value) t[m] += (t[m].empty() ? "" : ", ") + std::string(e.text);
            return t;
        }();
        return mask >= 1 && mask < 8 ? texts[mask].c_str() : "invalid";
    });
}

int ZEXconfig_netflow_direction_parse(const char *text, uint32_t *value) {
    static constexpr zex::enums::Enum kDirection{&ZEXconfig_enum_netflow_direction, "ZEXconfig_netflow_direction_parse",
                                                 "%%%s-%s-%s: <%s> unknown netflow direction: '%s'"};
    return zex::enums::parse(kDirection, text, value);
}

// Dotted-decimal ids lie at any offset of the packed records: read by value.
static uint32_t dot_decimal_of(const ZEXconfig_dot_decimal_t *value) {
    uint32_t v;
    memcpy(&v, value, sizeof v);
    return v;
}

void ZEXconfig_init_dot_decimal(ZEXconfig_dot_decimal_t *value) {
    // The field may lie at any offset of a packed record.
    if (value) memset(value, 0, sizeof *value);
}

int ZEXconfig_dot_decimal_parse(const char *text, ZEXconfig_dot_decimal_t *value) {
    if (!text || !value) return -1;
    std::string_view s(text);
    uint32_t v = 0;
    if (!read_quad(s, v) || !s.empty()) return -1;
    memcpy(value, &v, sizeof v);
    return 0;
}

int ZEXconfig_dot_decimal_stringize(const ZEXconfig_dot_decimal_t *value, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!value) {
            if (buffer && size) buffer[0] = '\0';
            return -1;
        }
        return copy_out(quad_text(dot_decimal_of(value)), buffer, size) ? 0 : -1;
    });
}

int ZEXconfig_dot_decimal_cmp(const ZEXconfig_dot_decimal_t *a, const ZEXconfig_dot_decimal_t *b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    const uint32_t x = dot_decimal_of(a), y = dot_decimal_of(b);
    return x == y ? 0 : (x < y ? -1 : 1);
}

int ZEXconfig_dot_decimal_is_valid_router_id(const ZEXconfig_dot_decimal_t *value) {
    return value && dot_decimal_of(value) != 0;
}
int ZEXconfig_dot_decimal_is_valid_rr_cluster_id(const ZEXconfig_dot_decimal_t *value) {
    return value && dot_decimal_of(value) != 0;
}

int ZEXconfig_bgp_extcommunity_parse_data(const char *text, uint32_t *global, uint32_t *local,
                                          uint16_t *type) {
    return zex::boundary(__func__, -1, [&]() -> int {
        uint32_t g = 0, l = 0;
        uint16_t t = 0;
        if (!text || !global || !local || !type || !extcommunity_parse(text, g, l, t)) return -1;
        *global = g, *local = l, *type = t;
        return 0;
    });
}

char *ZEXconfig_bgp_extcommunity_data_stringize(char *dest, size_t size, uint32_t global,
                                                uint32_t local, uint16_t type, const char *separator) {
    return zex::boundary<char *>(__func__, nullptr, [&]() -> char * {
        if (!dest || size == 0) return nullptr;
        dest[0] = '\0';
        if (!extcommunity_ok(global, local, type)) return nullptr;
        std::string text = (type == 1 ? quad_text(global) : std::to_string(global)) +
                           (separator ? separator : ":") + std::to_string(local);
        return copy_out(text, dest, size) ? dest + text.size() : nullptr;
    });
}

void ZEXconfig_init_route_distinguisher(ZEXconfig_route_distinguisher_t *rd) {
    if (rd) memset(rd, 0, sizeof *rd);
}

int ZEXconfig_route_distinguisher_is_set(const ZEXconfig_route_distinguisher_t *rd) {
    return rd && extcommunity_ok(rd->global, rd->local, rd->type);
}

int ZEXconfig_route_distinguisher_cmp(const ZEXconfig_route_distinguisher_t *a,
                                      const ZEXconfig_route_distinguisher_t *b) {
    if (!a || !b) return a == b ? 0 : 1;
    return a->global == b->global && a->local == b->local && a->type == b->type ? 0 : 1;
}

int ZEXconfig_route_distinguisher_parse(const char *text, ZEXconfig_route_distinguisher_t *rd) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !rd) return -1;
        uint32_t g = 0, l = 0;
        uint16_t t = 0;
        if (*text && !extcommunity_parse(text, g, l, t)) return -1;
        ZEXconfig_init_route_distinguisher(rd);
        if (*text) rd->global = g, rd->local = l, rd->type = t;
        return 0;
    });
}

int ZEXconfig_route_distinguisher_stringize(const ZEXconfig_route_distinguisher_t *rd, char *buffer,
                                            size_t size) {
    if (!rd || !buffer || size == 0) return -1;
    ZEXconfig_route_distinguisher_t unset{};
    if (memcmp(rd, &unset, sizeof unset) == 0) {
        buffer[0] = '\0';
        return 0;
    }
    return ZEXconfig_bgp_extcommunity_data_stringize(buffer, size, rd->global, rd->local, rd->type, ":")
               ? 0
               : -1;
}

int ZEXconfig_security_zones_ctx_init(void *ctx) {
    if (!ctx) return -1;
    memset(ctx, 0, ZEXCONFIG_SECURITY_ZONES_CTX_SIZE);
    return 0;
}

int ZEXconfig_prepare_update_log_path(void) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const std::string path = lh::path(ZEXCONFIG_UPDATE_LOG_PATH);
        if (lh_dir_make_private(path.c_str(), 0700) == 0) return 0;
        ZEX_LOG_ERR("<%s> can't prepare '%s'", "ZEXconfig_prepare_update_log_path", path.c_str());
        return -1;
    });
}

}  // extern "C"
