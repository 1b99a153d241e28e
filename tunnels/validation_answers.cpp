#include "tunnels/validation_answers.hpp"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"

namespace zex::tunnels {

namespace {

// The bytes of a question (a tag of the query first), built on the stack:
// a question is asked once per tunnel, and a key on the heap would cost an
// allocation each time. A question too long for it (no VRF name is) is not
// kept.
class Key {
public:
    explicit Key(char tag) { add(&tag, 1); }
    template <class T>
    void add_bytes(const T &v) {
        add(&v, sizeof v);
    }
    void add(const void *p, size_t n) {
        if (n > sizeof bytes_ - len_) {
            fits_ = false;
            return;
        }
        memcpy(bytes_ + len_, p, n);
        len_ += n;
    }
    bool fits() const { return fits_; }
    std::string_view view() const { return std::string_view(bytes_, len_); }

private:
    char bytes_[128];
    size_t len_ = 0;
    bool fits_ = true;
};

// The positive answers of the open read-only scope, keyed by the bytes of
// their question, with the units they gave.
thread_local zex::HashIndex<std::string, ZEXobject_units_set> g_answers;

void drop() { g_answers.clear(); }

// The answer of ask() to the question `key`, kept as the header says.
template <class Ask>
int kept_answer(const Key &key, ZEXobject_units_set *units_out, Ask ask) {
    const bool keep = key.fits() && core::read_only_scope_open() && !SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 1);
    if (keep) {
        if (const auto it = g_answers.find(key.view()); it != g_answers.end()) {
            if (units_out) *units_out = it->second;
            return 1;
        }
    }
    const int rc = ask();
    if (keep && rc == 1) {
        core::index_scope_on_close(drop);
        g_answers.emplace(std::string(key.view()), units_out ? *units_out : 0);
    }
    return rc;
}

}  // namespace

int local_address_assigned(void *root, const network_ip_address_t &address, const char *vrf, ZEXobject_units_set *missing) {
    const ZEXobject_units_set *units = ZEXconfig_get_active_units_set(root);
    const auto ask = [&] { return ZEXconfig_static_addrs_addr_assigned_in_vrf(units, root, &address, vrf, 0, missing); };
    if (!units) return ask();
    Key key('a');
    key.add_bytes(root);
    key.add_bytes(*units);
    key.add_bytes(address);
    key.add(vrf ? "+" : "-", 1);
    if (vrf) key.add(vrf, strlen(vrf));
    return kept_answer(key, missing, ask);
}

int bridge_has_room(const void *bridge, const ZEXobject_units_set *units, uint32_t max, ZEXobject_units_set *full) {
    const auto ask = [&] { return ZEXconfig_bridge_member_count_in_range(bridge, units, 0, max, full); };
    if (!bridge || !units) return ask();
    Key key('b');
    key.add_bytes(bridge);
    key.add_bytes(*units);
    key.add_bytes(max);
    return kept_answer(key, full, ask);
}

}  // namespace zex::tunnels
