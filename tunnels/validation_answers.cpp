#include "tunnels/validation_answers.hpp"

#include <string>
#include <unordered_map>
#include <utility>

#include "core/index_scope.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"

namespace zex::tunnels {

namespace {

// The positive answers of the open read-only scope, keyed by the bytes of
// their question (a tag of the query first), with the units they gave.
thread_local std::unordered_map<std::string, ZEXobject_units_set> g_answers;

void drop() { g_answers.clear(); }

template <class T>
void add_bytes(std::string &key, const T &v) {
    key.append(reinterpret_cast<const char *>(&v), sizeof v);
}

// The answer of ask() to the question `key`, kept as the header says.
template <class Ask>
int kept_answer(std::string &&key, ZEXobject_units_set *units_out, Ask ask) {
    const bool keep = core::read_only_scope_open() && !SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 1);
    if (keep) {
        if (const auto it = g_answers.find(key); it != g_answers.end()) {
            if (units_out) *units_out = it->second;
            return 1;
        }
    }
    const int rc = ask();
    if (keep && rc == 1) {
        core::index_scope_on_close(drop);
        g_answers.emplace(std::move(key), units_out ? *units_out : 0);
    }
    return rc;
}

}  // namespace

int local_address_assigned(void *root, const network_ip_address_t &address, const char *vrf, ZEXobject_units_set *missing) {
    const ZEXobject_units_set *units = ZEXconfig_get_active_units_set(root);
    const auto ask = [&] { return ZEXconfig_static_addrs_addr_assigned_in_vrf(units, root, &address, vrf, 0, missing); };
    if (!units) return ask();
    std::string key(1, 'a');
    add_bytes(key, root);
    add_bytes(key, *units);
    add_bytes(key, address);
    key += vrf ? '+' : '-';
    if (vrf) key += vrf;
    return kept_answer(std::move(key), missing, ask);
}

int bridge_has_room(const void *bridge, const ZEXobject_units_set *units, uint32_t max, ZEXobject_units_set *full) {
    const auto ask = [&] { return ZEXconfig_bridge_member_count_in_range(bridge, units, 0, max, full); };
    if (!bridge || !units) return ask();
    std::string key(1, 'b');
    add_bytes(key, bridge);
    add_bytes(key, *units);
    add_bytes(key, max);
    return kept_answer(std::move(key), full, ask);
}

}  // namespace zex::tunnels
