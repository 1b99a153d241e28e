// What every IS-IS node shares: the long level texts, the authentication
// algorithm texts, the names of the two level elements and of the
// instances, the rules that make an NSAP address a network entity title with
// its system id and area, and the key-chain check of IS-IS authentication.
#include <cstdio>

#include "core/key_scan.hpp"
#include "igp_internal.hpp"

using namespace zex::igp;

namespace {

constexpr int kSystemIdLen = 6, kMinNetLen = 8;
constexpr uint32_t kLevel1 = 1, kLevel2 = 2;

constexpr const char *kLongLevel[] = {"Unknown", "Level 1", "Level 2-only", "Level 1-2"};
constexpr const char *kLevelName[] = {nullptr, "l1", "l2"};

// The number that follows "isis " and the length of the text read; false
// without a number.
bool isis_number(const char *text, int &number, int &used) {
    zex::core::KeyScan s(text);
    if (!s.lit("isis ").num(number).ok()) return false;
    used = static_cast<int>(s.used());
    return true;
}

bool process_in_range(int number, const char *fn) {
    if (number >= static_cast<int>(kProcessMin) && number <= static_cast<int>(kProcessMax)) return true;
    ZEXlog_out_of_range(fn, __LINE__, "number", kProcessMin, number, kProcessMax);
    return false;
}

// The system id: the six bytes before the selector of an address in IS-IS
// format.
const uint8_t *system_id(const network_nsap_address_t &a) { return a.addr + a.len - 1 - kSystemIdLen; }

}  // namespace

extern "C" {

const char *ZEXconfig_routing_common_isis_level_stringize_long(uint32_t value) {
    if (value >= kLevel1 && value < sizeof kLongLevel / sizeof kLongLevel[0]) return kLongLevel[value];
    ZEX_LOG_ERR("<%s> unknown IS Level: %d", __func__, static_cast<int>(value));
    return kLongLevel[0];
}

// The authentication algorithms of IS-IS are those of the OSPF virtual
// links: the same values, texts and log lines.
int ZEXconfig_routing_common_isis_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_routing_common_isis_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_stringize(value);
}

const char *ZEXconfig_routing_common_isis_lvl_obj_name_stringize(uint32_t level, char *buffer, size_t size) {
    if (!given(__func__, __LINE__, {{buffer, "buffer"}})) return nullptr;
    if (level != kLevel1 && level != kLevel2) {
        ZEX_LOG_ERR("<%s> unknown IS level: '%d'", __func__, static_cast<int>(level));
        return nullptr;
    }
    const int n = snprintf(buffer, size, "%s", kLevelName[level]);
    return n > 0 && static_cast<size_t>(n) < size ? buffer : nullptr;
}

int ZEXconfig_routing_common_isis_lvl_obj_name_parse(const char *text) {
    if (!given(__func__, __LINE__, {{text, "str"}})) return -1;
    for (uint32_t level : {kLevel1, kLevel2})
        if (!strcmp(text, kLevelName[level])) return static_cast<int>(level);
    ZEX_LOG_ERR("<%s> unknown IS level: '%s'", __func__, text);
    return -1;
}

int ZEXconfig_routing_common_parse_lvl_idx(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    (void)list, (void)root, (void)err;
    if (!given(__func__, __LINE__, {{name, "name"}})) return -1;
    if (!strcmp(name, kLevelName[kLevel1])) return 0;
    if (!strcmp(name, kLevelName[kLevel2])) return 1;
    return -1;
}

int ZEXconfig_routing_common_isis_stringize_name(uint32_t number, const char *vrf, char *buffer, size_t size) {
    if (!given(__func__, __LINE__, {{buffer, "buffer"}})) return -1;
    if (!process_in_range(static_cast<int>(number), __func__)) return -1;
    const int n = vrf && vrf[0] ? snprintf(buffer, size, "isis %d vrf %s", static_cast<int>(number), vrf)
                                : snprintf(buffer, size, "isis %d", static_cast<int>(number));
    return n > 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

int ZEXconfig_routing_common_isis_parse_name(const char *text, uint32_t *number, char *vrf, size_t vrf_size) {
    if (!given(__func__, __LINE__, {{text, "str"}, {number, "number"}})) return -1;
    int n = 0, used = 0;
    if (!isis_number(text, n, used) || !process_in_range(n, __func__)) return -1;
    char name[32] = {};
    if (vrf && vrf_size && zex::core::KeyScan(text + used).lit(" vrf ").word(name).count() == 1) snprintf(vrf, vrf_size, "%s", name);
    *number = static_cast<uint32_t>(n);
    return 0;
}

int ZEXconfig_routing_common_isis_nsap_addr_is_valid(const network_nsap_address_t *address) {
    return address && network_nsap_address_is_valid(address) && address->len >= kMinNetLen &&
                   address->addr[address->len - 1] == 0
               ? 1
               : 0;
}

int ZEXconfig_routing_common_isis_system_id_cmp(const network_nsap_address_t *left, const network_nsap_address_t *right) {
    const bool l = ZEXconfig_routing_common_isis_nsap_addr_is_valid(left), r = ZEXconfig_routing_common_isis_nsap_addr_is_valid(right);
    if (!l || !r) return l == r ? 0 : l ? 1 : -1;
    return memcmp(system_id(*left), system_id(*right), kSystemIdLen);
}

const char *ZEXconfig_routing_common_isis_system_id_stringize_static(const network_nsap_address_t *address) {
    static char text[20];
    if (!ZEXconfig_routing_common_isis_nsap_addr_is_valid(address)) return nullptr;
    const uint8_t *id = system_id(*address);
    snprintf(text, sizeof text, "%.2x%.2x.%.2x%.2x.%.2x%.2x", id[0], id[1], id[2], id[3], id[4], id[5]);
    return text;
}

// The first area byte, then the following ones in pairs; an area of an even
// count ends on a single byte.
const char *ZEXconfig_routing_common_isis_area_id_stringize_static(const network_nsap_address_t *address) {
    static char text[20];
    if (!ZEXconfig_routing_common_isis_nsap_addr_is_valid(address)) return nullptr;
    const int area_len = address->len - 1 - kSystemIdLen;
    int n = snprintf(text, sizeof text, "%.2x", address->addr[0]);
    for (int i = 1; i < area_len && n > 0 && static_cast<size_t>(n) < sizeof text; i += 2)
        n += i + 1 < area_len ? snprintf(text + n, sizeof text - n, ".%.2x%.2x", address->addr[i], address->addr[i + 1])
                              : snprintf(text + n, sizeof text - n, ".%.2x", address->addr[i]);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof text) {
        ZEX_LOG_ERR("<%s> ZEXconfig_snprintf failed", __func__);
        return nullptr;
    }
    return text;
}

int ZEXconfig_routing_common_check_isis_key_chain(void *root, const char *name, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {name, "name"}, {err, "err"}})) return -1;
    const ZEXconfig_routing_key_chains_t &chains = as_root(root)->routing.key_chains;
    const int idx = ZEXconfig_routing_key_chains_search(&chains, name, root);
    if (idx < 0) return zex::err::write(err, "check 'key chain': specified key chain '%s' does not exist", name), -1;
    if (ZEXconfig_routing_md5_keys_count(&chains.element[idx].md5_keys) <= 0)
        return zex::err::write(err, "check 'key chain': not configured keys for key chain %s", name), -1;
    return 0;
}

}  // extern "C"
