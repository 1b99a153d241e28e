// Downgrade from format 19 to 18: an OpenVPN tunnel keeps only its first
// remote, as "remote-address" and "remote-port", and the alarm enable field
// closes the places of codes 33 and 34.
#include <cstdio>

#include "core/key_scan.hpp"
#include "migration/downgrade.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

constexpr int default_openvpn_port = 1194;
constexpr size_t remote_address_max = 45;

struct Remote {
    std::string address;
    int port = 0;
};

// "<address>:<port>". The port follows the last colon, so that an IPv6
// address keeps its own colons.
std::optional<Remote> parse_remote(const char *key) {
    const char *colon = key ? strrchr(key, ':') : nullptr;
    if (!colon || colon == key || static_cast<size_t>(colon - key) > remote_address_max) return std::nullopt;
    Remote r{std::string(key, colon), 0};
    if (zex::core::KeyScan(colon + 1).num(r.port).count() != 1) return std::nullopt;
    return r;
}

int downgrade_tunnels_openvpns_to_18(cJSON *root) {
    cJSON *tunnel;
    cJSON_ArrayForEach(tunnel, at(root, {"tunnels", "openvpns"})) {
        Owned remotes = detach(tunnel, "remotes");
        if (!remotes || !remotes->child) continue;
        const char *key = remotes->child->string;
        const std::optional<Remote> r = parse_remote(key);
        if (!r) {
            ZEX_LOG_ERR("<%s> wrong '%s' name format", __func__, key ? key : "");
            return -1;
        }
        if (!add_text(tunnel, "remote-address", r->address.c_str())) return zex::null_line(__func__, __LINE__, "remote_address", -1);
        if (r->port != default_openvpn_port && !add_number(tunnel, "remote-port", r->port))
            return zex::null_line(__func__, __LINE__, "remote_port", -1);
        drop(tunnel, "holdtime");
        drop(tunnel, "keepalive");
    }
    return 0;
}

}  // namespace

extern "C" int downgrade_to_18(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (downgrade_tunnels_openvpns_to_18(root) != 0) return -1;
        // The upgrade from 18 opens alarm codes 33 and 34.
        return close_alarm_positions(root, {34, 33}) == 0 ? 18 : -1;
    });
}
