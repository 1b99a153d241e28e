// Upgrade from format 190: certificate and key settings get their crypto key
// names, and the wireless controller drops the board profiles of retired
// access-point board types.
#include <algorithm>
#include <array>

#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

using Rename = std::pair<const char *, const char *>;

// A single edit does the whole step in place: small tables pair old keys with new ones, and two
// helpers apply them, one to a single object and one to each element of a list. The edit goes
// through tunnels, mail servers, the security branch, radius and web, then prunes the wireless
// controller's profiles. Only keys change in the first part; the values, such as file names, are
// kept. The entry point answers 191, or -1 if run_edits reports a failure.
constexpr Rename openvpn_tunnel_keys[] = {
    {"certificate-ca", "crypto-ca"},   {"certificate-client-key", "crypto-private-key"},
    {"certificate-client-crt", "crypto-cert"}, {"certificate-dh", "crypto-dh"},
    {"certificate-ta", "crypto-ta"},   {"certificate-crl", "crypto-crl"}};
// Differs from the tunnel table only in the old names of the key and the certificate, server
// instead of client; the new names are the same for both ends.
constexpr Rename openvpn_server_keys[] = {
    {"certificate-ca", "crypto-ca"},   {"certificate-server-key", "crypto-private-key"},
    {"certificate-server-crt", "crypto-cert"}, {"certificate-dh", "crypto-dh"},
    {"certificate-ta", "crypto-ta"},   {"certificate-crl", "crypto-crl"}};
// An IKE policy holds a local and a remote certificate, so the new names keep that distinction.
constexpr Rename ike_policy_keys[] = {
    {"certificate-ca", "crypto-ca"},           {"certificate-remote-crt", "crypto-remote-crt"},
    {"certificate-local-crt", "crypto-local-crt"}, {"certificate-local-key", "crypto-local-key"},
    {"certificate-crl", "crypto-crl"}};
constexpr Rename mailserver_keys[] = {{"tls-server-key", "tls-private-key"}, {"tls-server-crt", "tls-cert"}};
// Used for radius and web, which are single objects and not lists.
constexpr Rename server_node_keys[] = {{"certificate-ca", "crypto-ca"},
                                       {"certificate-server-key", "crypto-private-key"},
                                       {"certificate-server-crt", "crypto-cert"}};

// Access-point board types that format 191 no longer supports.
constexpr std::array<std::string_view, 3> retired_board_types = {"wap-1n", "wap-2n", "wap-2ac-lite"};

// Applies each pair whose old key is present and skips the rest. A null object is accepted,
// because the cJSON lookup then finds nothing; callers pass optional branches unchecked.
void rename_keys(cJSON *obj, std::span<const Rename> table) {
    for (const auto &[from, to] : table)
        if (cJSON *m = cJSON_GetObjectItem(obj, from)) rename_json_attr(m, to);
}

// Changes members inside each element, not the key of the element. A null list means no turns of
// the loop.
void rename_in_list(cJSON *list, std::span<const Rename> table) {
    cJSON *el;
    cJSON_ArrayForEach(el, list) rename_keys(el, table);
}

int update_certificates_openvpn_tunnels(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    rename_in_list(at(root, {"tunnels", "openvpns"}), openvpn_tunnel_keys);
    return 0;
}

int update_certificates_openvpn_servers(cJSON *security) {
    if (!zex::given(
            __func__, __LINE__, {{security, "security_json"}})) {
        return -1;
    }
    rename_in_list(at(security, {"remote-access", "openvpn-servers"}), openvpn_server_keys);
    return 0;
}

int update_certificates_ike_policies(cJSON *security) {
    if (!zex::given(
            __func__, __LINE__, {{security, "security_json"}})) {
        return -1;
    }
    rename_in_list(at(security, {"ike", "policies"}), ike_policy_keys);
    return 0;
}

// Matches the whole name: "wap-2ac-lite" is retired, but "wap-2ac" would not be.
bool is_retired(std::string_view board_type) {
    return std::find(retired_board_types.begin(), retired_board_types.end(), board_type) != retired_board_types.end();
}

int update_certificates_from_190(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    // The results of this helper and the two security ones can be ignored: they fail only on a
    // null argument, and root and security have both been tested by then.
    update_certificates_openvpn_tunnels(root);
    rename_in_list(cJSON_GetObjectItem(root, "mailservers"), mailserver_keys);
    if (cJSON *security = cJSON_GetObjectItem(root, "security")) {
        update_certificates_openvpn_servers(security);
        update_certificates_ike_policies(security);
    }
    rename_keys(cJSON_GetObjectItem(root, "radius"), server_node_keys);
    rename_keys(cJSON_GetObjectItem(root, "web"), server_node_keys);
    cJSON *wlc = cJSON_GetObjectItem(root, "wlc");
    // Everything below concerns the wireless controller, so new steps for other branches belong
    // above this return.
    if (!wlc) return 0;
    cJSON *location;
    cJSON_ArrayForEach(location, cJSON_GetObjectItem(wlc, "locations")) {
        cJSON *profiles = cJSON_GetObjectItem(location, "board-profiles");
        // In a location the key of the entry is itself the board type. The _SAFE loop is needed
        // since p may be deleted in the body.
        ZEX_FOR_EACH_SAFE(p, next, profiles) if (p->string && is_retired(p->string)) cJSON_Delete(cJSON_DetachItemViaPointer(profiles, p));
    }
    cJSON *profiles = cJSON_GetObjectItem(wlc, "board-profiles");
    ZEX_FOR_EACH_SAFE(p, next, profiles) {
        // In the controller's own list the type is a member of the profile, so the key isn't
        // tested. A profile without a board type stays.
        const char *type = text_of(p, "board-type");
        if (type && is_retired(type)) cJSON_Delete(cJSON_DetachItemViaPointer(profiles, p));
    }
    return 0;
}

constexpr Edit edits[] = {{update_certificates_from_190, "update_certificates_from_190"}};

}  // namespace

extern "C" int update_from_190(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_190", edits) == 0 ? 191 : -1;
}

// What the step reads of a stored file of format 190 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

// The tunnel and the server sample differ in their client and server key names, yet both must come
// out with the same crypto names.
constexpr zex::mig::StepForm kStepReads[] = {
    {"security.ike.policies[p1]", R"({"certificate-ca":"ca.crt"})"},
    {"tunnels.openvpns[openvpn 1]",
     R"({"certificate-ca":"ca.crt","certificate-client-crt":"c.crt","certificate-client-key":"c.key"})"},
    {"security.remote-access.openvpn-servers[1]",
     R"({"certificate-ca":"ca.crt","certificate-server-crt":"s.crt","certificate-server-key":"s.key"})"},
    {"radius", R"({"certificate-ca":"ca.crt"})"},
};

// Same values as in the samples read, under the new keys. The mail server entry covers the tls
// names, which have no sample above.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"security.ike.policies[p1]", R"({"crypto-ca":"ca.crt"})"},
    {"tunnels.openvpns[openvpn 1]", R"({"crypto-ca":"ca.crt","crypto-cert":"c.crt","crypto-private-key":"c.key"})"},
    {"security.remote-access.openvpn-servers[1]",
     R"({"crypto-ca":"ca.crt","crypto-cert":"s.crt","crypto-private-key":"s.key"})"},
    {"radius", R"({"crypto-ca":"ca.crt"})"},
    {"mailservers[m1]", R"({"tls-cert":"s.crt","tls-private-key":"s.key"})"},
};

const zex::mig::StepForms kStepForms{190, kStepReads, kStepWrites};

}  // namespace
