// Upgrade from format 19: the flat DHCP client, OSPF and IPS keys of IP
// interfaces become sub-objects, and the NHRP secret of GRE tunnels becomes a
// stored password.
#include <array>
#include <vector>

#include "migration/update_from_10_192.hpp"
#include "migration/update_from_19.hpp"
#if __has_include("zexconfig_password.h")
#include "zexconfig_password.h"
#define ZEX_HAVE_PASSWORDS 1
#endif

using namespace zex::mig;

namespace {

using Rename = std::pair<const char *, const char *>;

// The DHCP client object keeps the settings' underscore names.
constexpr Rename dhcp_client_keys[] = {
    {"server_addr", "server_addr"},
    {"timeout", "timeout"},
    {"retry", "retry"},
    {"reboot", "reboot"},
    {"select_timeout", "select_timeout"},
    {"lease_time", "lease_time"},
    {"vendor_class_id", "vendor_class_id"},
    {"ignore_tftp_server", "ignore_tftp_server"},
    {"ignore_netbios_nameserver", "ignore_netbios_nameserver"},
    {"ignore_vendor_specific", "ignore_vendor_specific"},
    {"ignore_classful_static_route", "ignore_classful_static_route"},
    {"ignore_classless_static_route", "ignore_classless_static_route"},
    {"ignore_domain_name", "ignore_domain_name"},
    {"ignore_dns_nameserver", "ignore_dns_nameserver"},
    {"ignore_router", "ignore_router"},
};

constexpr Rename ospf_keys[] = {
    {"ospf-enable", "enable"},
    {"ospf-bfd-enable", "bfd-enable"},
    {"ospf-instance", "instance"},
    {"ospf-area", "area"},
    {"ospf-network-type", "network-type"},
    {"ospf-priority", "priority"},
    {"ospf-cost", "cost"},
    {"ospf-hello-interval", "hello-interval"},
    {"ospf-retransmit-interval", "retransmit-interval"},
    {"ospf-dead-interval", "dead-interval"},
    {"ospf-wait-interval", "wait-interval"},
    {"ospf-poll-interval", "poll-interval"},
    {"ospf-authentication-algorithm", "authentication-algorithm"},
    {"ospf-authentication-key", "authentication-key"},
    {"ospf-authentication-key-chain", "authentication-key-chain"},
    {"ospf-mtu-ignore", "mtu-ignore"},
    {"ospf-neighbors", "neighbors"},
};

constexpr Rename ipv6_ospf_keys[] = {
    {"ipv6-ospf-enable", "enable"},
    {"ipv6-ospf-bfd-enable", "bfd-enable"},
    {"ipv6-ospf-instance", "instance"},
    {"ipv6-ospf-area", "area"},
    {"ipv6-ospf-network-type", "network-type"},
    {"ipv6-ospf-priority", "priority"},
    {"ipv6-ospf-cost", "cost"},
    {"ipv6-ospf-hello-interval", "hello-interval"},
    {"ipv6-ospf-retransmit-interval", "retransmit-interval"},
    {"ipv6-ospf-dead-interval", "dead-interval"},
    {"ipv6-ospf-wait-interval", "wait-interval"},
    {"ipv6-ospf-poll-interval", "poll-interval"},
    {"ipv6-ospf-mtu-ignore", "mtu-ignore"},
};

// The detached members of a key table, in table order, under their new keys.
struct Detached {
    std::vector<std::pair<const char *, Owned>> items;
    void take(cJSON *from, std::span<const Rename> table) {
        for (const auto &[old_key, new_key] : table)
            if (Owned item = detach(from, old_key)) items.emplace_back(new_key, std::move(item));
    }
    // Appends the items to obj; the object takes what it can, the rest is freed.
    void put(cJSON *obj) {
        for (auto &[key, item] : items) add(obj, key, std::move(item));
        items.clear();
    }
};

// The interface nodes that may hold the "dhcp_mode" of an IP interface, in
// the order they are asked.
std::vector<cJSON *> dhcp_nodes(cJSON *root, const char *name) {
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    auto member = [&](const char *list) { return cJSON_GetObjectItem(cJSON_GetObjectItem(interfaces, list), name); };
    const std::string_view n = name;
    if (n.find("bridge") != std::string_view::npos) return {cJSON_GetObjectItem(cJSON_GetObjectItem(root, "bridges"), name)};
    if (n.find("gigabitethernet") != std::string_view::npos) return {member("ports"), member("subs"), member("qinqs")};
    if (n.find("port-channel") != std::string_view::npos) return {member("trunks"), member("subs"), member("qinqs")};
    return {};
}

}  // namespace

namespace zex::mig::from19 {

int check_ifaces_dhcp_from_19(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    cJSON *ifaces = at(root, {"ip-interfaces", "ifaces"});
    cJSON *port;
    cJSON_ArrayForEach(port, at(root, {"interfaces", "ports"})) {
        if (!port->string || !has(port, "dhcp_mode") || cJSON_GetObjectItem(ifaces, port->string)) continue;
        // A port in DHCP mode gets its IP interface, also in a file that
        // has no IP interfaces yet: the client's switch lives there now.
        if (!ifaces) ifaces = object_at(root, {"ip-interfaces", "ifaces"});
        if (!ifaces || !cJSON_AddObjectToObject(ifaces, port->string)) return -1;
    }
    if (!ifaces) return 0;
    cJSON *iface;
    cJSON_ArrayForEach(iface, ifaces) {
        Detached d;
        d.take(iface, dhcp_client_keys);
        bool enabled = false;
        for (cJSON *node : dhcp_nodes(root, iface->string ? iface->string : "")) {
            if (Owned mode = detach(node, "dhcp_mode")) {
                enabled = true;
                break;
            }
        }
        if (!enabled && d.items.empty()) continue;
        Owned client(cJSON_CreateObject());
        if (!client || (enabled && !add_true(client.get(), "enable"))) continue;
        d.put(client.get());
        add(iface, "dhcp-client", std::move(client));
    }
    return 0;
}

int update_ospf_from_19(cJSON *root) {
    struct Group {
        std::span<const Rename> table;
        const char *key;
    };
    cJSON *iface;
    cJSON_ArrayForEach(iface, at(root, {"ip-interfaces", "ifaces"})) {
        for (const Group &g : {Group{ospf_keys, "ospf"}, Group{ipv6_ospf_keys, "ipv6-ospf"}}) {
            Detached d;
            d.take(iface, g.table);
            if (d.items.empty()) continue;
            Owned obj(cJSON_CreateObject());
            if (!obj) continue;
            d.put(obj.get());
            add(iface, g.key, std::move(obj));
        }
    }
    return 0;
}

int update_ips_mode_from_19(cJSON *root) {
    cJSON *iface;
    cJSON_ArrayForEach(iface, at(root, {"ip-interfaces", "ifaces"})) {
        if (!has(iface, "ips-enable")) continue;
        drop(iface, "ips-enable");
        add_text(iface, "ips-mode", "inline");
    }
    return 0;
}

namespace {

bool is_type(const cJSON *item, int type, const char *what) {
    if ((item->type & 0xFF) == type) return true;
    ZEXlog_raw(LOG_ERR, "<%s> bad type for %s value %s (%d)\n", "update_tunnels_gre_nhrp_secret_from_19", what,
               item->string ? item->string : "", item->type & 0xFF);
    return false;
}

// The secret in its stored password form; null when it is refused.
Owned nhrp_secret(const char *secret) {
#ifdef ZEX_HAVE_PASSWORDS
    ZEXconfig_password_t value;
    ZEXconfig_init_password(&value);
    value.type = 1;
    if (ZEXconfig_password_parse(secret, 0, &value) != 0) {
        ZEX_LOG_ERR("<%s:%d> wrong format password", "update_tunnels_gre_nhrp_secret_from_19", __LINE__);
        return nullptr;
    }
    Owned out(cJSON_CreateObject());
    if (!out || !cJSON_AddStringToObject(out.get(), "type", "ascii-text") ||
        !cJSON_AddStringToObject(out.get(), "password", value.text)) {
        zex::null_line("update_tunnels_gre_nhrp_secret_from_19", __LINE__, "secret_json");
        ZEX_LOG_ERR("<%s:%d> cJSON_CreateObject failed", "update_tunnels_gre_nhrp_secret_from_19", __LINE__);
        return nullptr;
    }
    return out;
#else
    // Without the password library a secret cannot be stored in its
    // protected form, and it is never written in the clear.
    (void)secret;
    ZEX_LOG_ERR("<%s:%d> wrong format password", "update_tunnels_gre_nhrp_secret_from_19", __LINE__);
    return nullptr;
#endif
}

// A secret in the stored password form that this step writes (a file
// converted down from a later format keeps it): it stays as it is.
bool stored_secret(const cJSON *secret) {
    return cJSON_IsObject(secret) && text_of(secret, "type") && text_of(secret, "password");
}

}  // namespace

int update_tunnels_gre_nhrp_secret_from_19(cJSON *root) {
    cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels");
    cJSON *gres = cJSON_GetObjectItem(tunnels, "gres");
    if (!gres) return 0;
    if (!is_type(tunnels, cJSON_Object, "object") || !is_type(gres, cJSON_Object, "object")) return -1;
    cJSON *gre;
    cJSON_ArrayForEach(gre, gres) {
        if (!is_type(gre, cJSON_Object, "object")) return -1;
        cJSON *nhrp = cJSON_GetObjectItem(gre, "nhrp");
        if (!nhrp || !has(nhrp, "secret") || stored_secret(cJSON_GetObjectItem(nhrp, "secret"))) continue;
        if (!is_type(nhrp, cJSON_Object, "object") || !is_type(cJSON_GetObjectItem(nhrp, "secret"), cJSON_String, "string"))
            return -1;
        Owned old = detach(nhrp, "secret");
        Owned secret = nhrp_secret(old->valuestring);
        if (!secret) return -1;
        if (!add(nhrp, "secret", std::move(secret))) return -1;
    }
    return 0;
}

}  // namespace zex::mig::from19
