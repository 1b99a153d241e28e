// Upgrade from format 21: duplicate static host bindings of the DHCP servers
// go, a syslog-host key is renamed, spanning tree is switched off on bridges,
// path-MTU discovery takes its negative form and one IKE authentication
// method is renamed.
#include "migration/migration.h"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;

// Also run by the same-format fix of files written by older patch releases.
extern "C" int update_ike_auth_method_21(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given(
                "update_ike_auth_method_21", __LINE__, {{root, "root"}})) {
            return -1;
        }
        cJSON *policy;
        // A null list makes the loop run zero times, so a file with no IKE policies passes
        // unchanged with 0. Only members of a policy are changed inside the loop, not the list
        // being walked.
        cJSON_ArrayForEach(policy, at(root, {"security", "ike", "policies"})) {
            // The method is taken out of the policy whatever it says and put back by the add
            // below, so one that needs no renaming, such as "pre-shared-key", must reach that add
            // too or it would be lost.
            Owned method = detach(policy, "authentication-method");
            if (!method) continue;
            if (const char *t = text(method.get()); t && strcmp(t, "rsa-public-key") == 0) {
                // t points into the node that this reset frees, so it must not be read from here
                // on.
                method.reset(cJSON_CreateString("public-key"));
                if (!method) return -1;
            }
            if (!add(policy, "authentication-method", std::move(method))) return -1;
        }
        return 0;
    });
}

namespace {

// The match key of a binding: its MAC address, or else its client
// identifier; null for a binding that has neither and so matches nothing.
const char *match_key(cJSON *binding) {
    // The MAC address wins, and the client identifier is removed from the binding itself. The
    // caller copies the binding after this call, so the kept copy has lost it as well.
    if (has(binding, "mac-address")) {
        drop(binding, "client-identifier");
        return "mac-address";
    }
    return has(binding, "client-identifier") ? "client-identifier" : nullptr;
}

// Compares only with bindings kept so far and only under the same key, so the first of several
// equal bindings stays. With A {mac M, client C} followed by B {client C}, A has already lost C
// through match_key, so B finds no match and both stay.
bool is_duplicate(cJSON *kept, cJSON *binding, const char *key) {
    const char *value = key ? text_of(binding, key) : nullptr;
    // Without a key or a value there is nothing to compare, and the binding is kept.
    if (!value) return false;
    cJSON *k;
    cJSON_ArrayForEach(k, kept) {
        const char *other = text_of(k, key);
        if (other && strcmp(other, value) == 0) return true;
    }
    return false;
}

int check_dhcp_server_host_address_from_21(cJSON *root, const char *server_key) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *pool;
    cJSON_ArrayForEach(pool, at(root, {server_key, "pools"})) {
        cJSON *old = cJSON_GetObjectItem(pool, "addresses");
        if (!old) continue;
        // The surviving bindings are gathered in a new object, because removing entries from old
        // while walking it would break the iteration. Until replace_in_place takes it, kept
        // belongs to this function, hence the delete on the failure path.
        cJSON *kept = cJSON_CreateObject();
        if (!zex::given(
                __func__, __LINE__, {{kept, "new_addrs_json"}})) {
            return -1;
        }
        cJSON *b;
        cJSON_ArrayForEach(b, old) {
            if (is_duplicate(kept, b, match_key(b))) continue;
            // The 1 asks for a deep copy, members included; b itself still belongs to old.
            cJSON *copy = cJSON_Duplicate(b, 1);
            if (!copy || !add(kept, b->string ? b->string : "", copy)) {
                zex::null_line(__func__, __LINE__, "new_addr");
                cJSON_Delete(kept);
                return -1;
            }
        }
        if (!replace_in_place(pool, old, kept)) return -1;
    }
    return 0;
}

int check_dhcp_servers_from_21(cJSON *root) {
    // Both servers keep their bindings under the same pools and addresses layout, so one function
    // serves both; a failure on the first leaves the second untouched.
    for (const char *server : {"dhcp-server", "dhcp6-server"})
        if (check_dhcp_server_host_address_from_21(root, server) != 0) return -1;
    return 0;
}

int update_syslog_hosts_from_21(cJSON *root) {
    cJSON *host;
    cJSON_ArrayForEach(host, at(root, {"syslog", "hosts"})) {
        if (cJSON *ip = cJSON_GetObjectItem(host, "host_ip")) rename_json_attr(ip, "host-ip");
    }
    return 0;
}

int update_spanning_tree_from_21(cJSON *root) {
    if (!root) return -1;
    cJSON *bridge;
    cJSON_ArrayForEach(bridge, cJSON_GetObjectItem(root, "bridges")) {
        // cJSON appends a member without looking for one of the same name, so the old one has to
        // go first or the bridge would hold the key twice. A bridge that never had the key gains
        // it as false.
        drop(bridge, "spanning-tree-enable");
        cJSON_AddFalseToObject(bridge, "spanning-tree-enable");
    }
    return 0;
}

int update_pmtud_from_21(cJSON *root) {
    cJSON *inet = at(root, {"system", "inet-options"});
    // Without the old member there is nothing to convert, and pmtud-disable is not added.
    if (!has(inet, "path-mtu-discovery")) return 0;
    drop(inet, "path-mtu-discovery");
    if (!add_true(inet, "pmtud-disable")) {
        zex::null_line(__func__, __LINE__, "new_pmtud_disable_json");
        return -1;
    }
    return 0;
}

// Each edit works in its own section of the tree (DHCP servers, syslog, bridges, system,
// security), so none relies on the result of another. A new edit that shares a section would have
// to consider its place in the table.
constexpr Edit edits[] = {
    {check_dhcp_servers_from_21, "check_dhcp_servers_from_21"},
    {update_syslog_hosts_from_21, "update_syslog_hosts_from_21"},
    {update_spanning_tree_from_21, "update_spanning_tree_from_21"},
    {update_pmtud_from_21, "update_pmtud_from_21"},
    {update_ike_auth_method_21, "update_ike_auth_method_21"},
};

}  // namespace

// The answer is the format reached, 22, or -1 when the edits fail.
extern "C" int update_from_21(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_21", edits) == 0 ? 22 : -1;
}

// What the step reads of a stored file of format 21 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

// The pool sample carries both a MAC address and a client identifier, the case in which match_key
// removes the latter.
constexpr zex::mig::StepForm kStepReads[] = {
    {"syslog.hosts[h1]", R"({"host_ip":"10.0.0.9","severity":"info"})"},
    {"system.inet-options", R"({"path-mtu-discovery":true})"},
    {"security.ike.policies[p1]", R"({"authentication-method":"rsa-public-key"})"},
    {"dhcp-server.pools[p1].addresses[192.0.2.11]",
     R"({"mac-address":"00:11:22:33:44:55","client-identifier":"01:00:11:22:33:44:55"})", zex::mig::FormEnd::kept,
     R"({"dhcp-server":{"pools":{"p1":{"network":{"address":"192.0.2.0","prefix_len":24}}}}})"},
};

// The bridge row has no partner among the reads, since the edit writes false whatever the bridge
// held before.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"syslog.hosts[h1]", R"({"host-ip":"10.0.0.9","severity":"info"})"},
    {"system.inet-options", R"({"pmtud-disable":true})"},
    {"security.ike.policies[p1]", R"({"authentication-method":"public-key"})"},
    {"bridges[bridge 1]", R"({"spanning-tree-enable":false})"},
};

const zex::mig::StepForms kStepForms{21, kStepReads, kStepWrites};

}  // namespace
