// Upgrade of the configuration format 232 to 233, first part: names that
// exist per cluster unit get the prefix of the common part ("u0 "), source
// settings become typed IP source objects, and secondary addresses are
// marked per unit.
#include <cstdio>
#include <cstring>
#include <tuple>

#include "core/key_scan.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "migration/update_from_232.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

// Brings the tree into cluster form and then marks secondary addresses, which relies on the "u0 "
// keys made before. Static addresses, network groups and static routes get prefixed keys, the host
// name moves into a keyed list, and plain source settings become objects with a type and a value.
// After that the entry point calls update_from_232_remaining, which reads some of those objects.
// The answer is 233 when both parts succeed; a failure gives -1 and leaves earlier edits in the
// tree.
constexpr const char *kStep = "update_from_232";

// Whether the key is already in cluster form; -1 (logged) for none.
int is_cluster_key(const char *substep, const char *key) {
    const int is_cluster_config = is_unit_object(key);
    if (is_cluster_config == -1) ZEXlog_is_eq(substep, __LINE__, "is_cluster_config", -1, -1);
    return is_cluster_config;
}

// The callers treat cluster as success for their whole walk: one key that already has a unit tells
// them that the file is in cluster form.
enum class Rebuilt { done, cluster, failed };

// A new list whose members are empty objects keyed "u0 <old key>", or
// Rebuilt::cluster (nothing changed) when a key already has a unit.
Rebuilt rebuild_with_unit(const char *substep, cJSON *owner, const char *list_key, size_t key_size,
                          const char *list_expr, const char *member_expr) {
    cJSON *list = cJSON_GetObjectItem(owner, list_key);
    if (!list) return Rebuilt::done;
    // The new list is built apart from the tree. Any early return below frees it and leaves the
    // owner as it was.
    Owned rebuilt(cJSON_CreateObject());
    if (!zex::given(
            substep, __LINE__, {{rebuilt, list_expr}})) {
        return Rebuilt::failed;
    }
    for (cJSON *m : members(list)) {
        const int unit = is_cluster_key(substep, m->string);
        if (unit != 0) return unit == 1 ? Rebuilt::cluster : Rebuilt::failed;
        const std::string key = format("u0 %s", m->string);
        // A key that is too long fails the step; it is not cut, since a shortened address would
        // name something else.
        if (!fits(key, key_size)) {
            zex::null_line(substep, __LINE__, "end");
            return Rebuilt::failed;
        }
        if (!add(rebuilt.get(), key, cJSON_CreateObject())) {
            zex::null_line(substep, __LINE__, member_expr);
            return Rebuilt::failed;
        }
    }
    // This is the one place where the owner changes: the finished list takes the place of the old
    // one and passes to the tree.
    return replace_in_place(owner, list, rebuilt.release()) ? Rebuilt::done : Rebuilt::failed;
}

int cluster_update_static_addrs(cJSON *root) {
    for (cJSON *iface : members(at(root, {"ip-interfaces", "ifaces"}))) {
        switch (rebuild_with_unit(__func__, iface, "static-addrs", 54, "new_static_addrs", "new_static_addr")) {
        case Rebuilt::done: break;
        // Ends the walk, so later interfaces are not looked at either.
        case Rebuilt::cluster: return 0;
        case Rebuilt::failed: return -1;
        }
    }
    return 0;
}

// {"hostname":{"name":"router1"}} becomes {"hostnames":{"u0 router1":{"name":"router1"}}}. A file
// without a host name is left alone.
int cluster_update_hostname(cJSON *root) {
    cJSON *name = at(root, {"hostname", "name"});
    if (!name) return 0;
    const int unit = is_cluster_key(__func__, text(name));
    if (unit == -1) return -1;
    // A host name holds no blank: one that begins like a unit prefix
    // ("u2-router") is a name of its own, and left in place it would stay
    // where the cluster form holds nothing, so that the file could not load.
    if (unit == 1 && strchr(text(name), ' ')) return 0;
    Owned hostnames(cJSON_CreateObject());
    Owned hostname_obj(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{hostnames, "hostnames"}})) {
        return -1;
    }
    if (!hostname_obj || !put_string(hostname_obj.get(), "name", text(name))) {
        zex::null_line(__func__, __LINE__, "hostname_obj");
        return -1;
    }
    // A name such as "u2-router" gets the prefix too and becomes "u0 u2-router".
    const std::string key = format("u0 %s", text(name));
    if (!fits(key, 68)) {
        zex::null_line(__func__, __LINE__, "end");
        return -1;
    }
    if (!add(hostnames.get(), key, std::move(hostname_obj)) || !put(root, "hostnames", std::move(hostnames)))
        return -1;
    // The old node must go last, because name points into it and is read for both the new member
    // and its key.
    cJSON_DeleteItemFromObject(root, "hostname");
    return 0;
}

int cluster_update_object_group_network(cJSON *root) {
    for (cJSON *group : members(at(root, {"object-group", "networks"}))) {
        for (const auto &[list, size, list_expr, member_expr] :
             {std::tuple{"ipranges", 96, "new_ipranges", "new_iprange"},
              std::tuple{"prefixes", 54, "new_prefixes", "new_prefix"}}) {
            switch (rebuild_with_unit(__func__, group, list, size, list_expr, member_expr)) {
            case Rebuilt::done: break;
            // Skips the prefixes of this group as well as all later groups.
            case Rebuilt::cluster: return 0;
            case Rebuilt::failed: return -1;
            }
        }
    }
    return 0;
}

// The text member old_key of obj becomes {"type": type, "value": text} under
// new_key.
int to_ip_source(cJSON *obj, const char *old_key, const char *new_key, int type) {
    cJSON *old = cJSON_GetObjectItem(obj, old_key);
    if (!old) return 0;
    const char *value = text(old);
    // A member that is there but holds no text fails the step, unlike a missing one.
    if (!value) return -1;
    Owned source(cJSON_CreateObject());
    if (!source || !put_number(source.get(), "type", type) || !put_string(source.get(), "value", value)) return -1;
    // value points into the old member, so that member may be freed only once the new object is
    // filled.
    cJSON_Delete(cJSON_DetachItemViaPointer(obj, old));
    return put(obj, new_key, std::move(source)) ? 0 : -1;
}

// Covers the sources that sit in a list two levels below the root, such as "syslog" and "hosts".
// The result always goes under "ip-source".
int transform_to_ip_source(cJSON *root_json, const char *first, const char *second, const char *item, int type) {
    if (!zex::given(
            __func__, __LINE__, {{root_json, "root_json"}})) {
        return -1;
    }
    for (cJSON *m : members(at(root_json, {first, second})))
        if (to_ip_source(m, item, "ip-source", type) != 0) return -1;
    return 0;
}

int update_ip_sources(cJSON *root) {
    constexpr int kAddress = 1, kInterface = 3;
    return to_ip_source(at(root, {"security", "firewall-failover"}), "source-address", "ip-source", kAddress) ||
                   transform_to_ip_source(root, "dhcp-server", "failovers", "local-address", kAddress) ||
                   transform_to_ip_source(root, "syslog", "hosts", "source-ip", kAddress) ||
                   transform_to_ip_source(root, "snmp-server", "sinks", "source-address", kAddress) ||
                   transform_to_ip_source(root, "snmp-server", "sinks", "source-interface", kInterface) ||
                   to_ip_source(at(root, {"security", "ips"}), "log-source-ip", "log-ip-source", kAddress) ||
                   transform_to_ip_source(root, "sla", "tests", "src-address", kAddress) ||
                   transform_to_ip_source(root, "sla", "tests", "src-interface", kInterface)
               ? -1
               : 0;
}

int cluster_update_static_routes(cJSON *root) {
    cJSON *routes = at(root, {"routing", "static_routes"});
    for (cJSON *route : members(routes)) {
        const int unit = is_cluster_key(__func__, route->string);
        // Leaves the loop but not the method, so the clean-up of duplicate keys below still runs.
        if (unit == 1) break;
        if (unit == -1) return -1;
        char new_name[54];
        // snprintf answers the length it needed. With 54 bytes, a route key of up to 50 characters
        // fits behind "u0 " with its end mark; a longer one is refused.
        if (snprintf(new_name, sizeof new_name, "u0 %s", route->string) >= static_cast<int>(sizeof new_name)) {
            zex::null_line(__func__, __LINE__, "snprintf(new_name, sizeof(new_name), \"u0 %s\", route->string)");
            return -1;
        }
        // Routes are renamed where they stand and keep their contents, while rebuild_with_unit
        // starts with empty members.
        rename_json_attr(route, new_name);
    }
    drop_overridden_members(routes);
    return 0;
}

int update_service(cJSON *root) {
    cJSON *service = cJSON_GetObjectItem(root, "service");
    // Only a flag that is true is turned into "permit"; one that is false or absent changes
    // nothing.
    if (!cJSON_IsTrue(cJSON_GetObjectItem(service, "sessions-allow-unknown"))) return 0;
    if (!put_string(service, "sessions-unknown-action", "permit")) return -1;
    cJSON_DeleteItemFromObject(service, "sessions-allow-unknown");
    return 0;
}

int update_to_cluster_config(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    return cluster_update_static_addrs(root) || cluster_update_hostname(root) ||
                   cluster_update_object_group_network(root) || update_ip_sources(root) ||
                   cluster_update_static_routes(root) || update_service(root)
               ? -1
               : 0;
}

// One pass over the static addresses of an interface: units 1 to 4 first,
// then the common part. The first IPv4 address of each unit stays primary;
// once a cluster unit has one, every address of the common part is secondary.
int mark_secondaries(cJSON *addrs, bool cluster_pass, bool (&seen)[ZEXOBJECT_MAX_UNITS + 1]) {
    for (cJSON *a : members(addrs)) {
        if (!cJSON_IsObject(a)) continue;
        int unit = -1;
        char address[96] = "";
        if (zex::core::KeyScan(a->string).lit("u").num(unit).word(address).count() != 2) {
            ZEX_LOG_ERR("invalid element name format '%s'", a->string);
            return -1;
        }
        // unit is the index into seen, which has room for 0 to ZEXOBJECT_MAX_UNITS.
        if (unit < 0 || unit > ZEXOBJECT_MAX_UNITS) {
            ZEXlog_out_of_range("update_ip_addresses", __LINE__, "unit", 0, unit, ZEXOBJECT_MAX_UNITS);
            ZEX_LOG_ERR("invalid element name format '%s'", a->string);
            return -1;
        }
        // Comes after the key checks, so the first pass already refuses a malformed key of either
        // kind.
        if ((unit != 0) != cluster_pass) continue;
        // Other addresses, such as IPv6 ones, are neither marked nor counted as the first of their
        // unit.
        if (!network_ip_version_is_ip4(network_ip_parse_prefix_version(address))) continue;
        if (seen[unit]) {
            if (!put_bool(a, "secondary", true)) return -1;
        } else {
            seen[unit] = true;
            if (cluster_pass) seen[0] = true;
        }
    }
    return 0;
}

int update_ip_addresses(cJSON *root) {
    for (cJSON *iface : members(at(root, {"ip-interfaces", "ifaces"}))) {
        ZEXconfig_iface_desc_t desc;
        // An interface whose name cannot be parsed, or whose kind has no secondary addresses, is
        // skipped without an error.
        if (ZEXconfig_iface_parse_desc(iface->string, &desc) != 0 || !ZEXconfig_iface_desc_has_secondary_addresses(&desc))
            continue;
        cJSON *addrs = cJSON_GetObjectItem(iface, "static-addrs");
        if (!cJSON_IsObject(addrs)) continue;
        // The marks start anew for each interface but are shared by its two passes; the cluster
        // pass must run first to set the mark of unit 0.
        bool seen[ZEXOBJECT_MAX_UNITS + 1] = {};
        if (mark_secondaries(addrs, true, seen) != 0 || mark_secondaries(addrs, false, seen) != 0) return -1;
    }
    return 0;
}

// The order is needed: the second sub-step refuses address keys that have no unit prefix yet.
constexpr zex::mig::SubStep kSubSteps[] = {
    {update_to_cluster_config, "update_to_cluster_config"},
    {update_ip_addresses, "update_ip_addresses"},
};

}  // namespace

extern "C" int update_from_232(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        const Report rep{report, err};
        // The 0 stands for success of this part alone; 233 is answered after the second part.
        if (zex::mig::run_substeps(kSubSteps, root, rep, kStep, 0) != 0) return -1;
        return update_from_232_remaining(root, rep) == 0 ? 233 : -1;
    });
}

// What the step reads of a stored file of format 232 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"hostname", R"({"name":"router1"})"},
    {"syslog.hosts[192.0.2.10]", R"({"source-ip":"192.0.2.1"})"},
    {"routing.bgps[bgp 65000].groups[g1].afs[ipv4-unicast]", R"({"next-hop-self":false})"},
    {"archive", R"({"time-period":600000})"},
};

// The BGP, archive and OpenVPN forms come from the second part of the upgrade, the address and
// syslog forms from the first.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"ip-interfaces.ifaces[gigabitethernet 1/0/1].static-addrs[u0 10.0.0.1/24]", R"({})"},
    {"syslog.hosts[192.0.2.10].ip-source", R"({"type":1,"value":"192.0.2.1"})"},
    {"routing.bgps[bgp 65000].groups[g1].afs[ipv4-unicast]", R"({"next-hop-self":"all"})"},
    {"archive", R"({"time-period":525600})"},
    {"tunnels.openvpns[openvpn 1]", R"({"holdtime":2,"keepalive":32767})"},
};

const zex::mig::StepForms kStepForms{232, kStepReads, kStepWrites};

}  // namespace
