// Upgrade from format 1: zone pairs, IPsec and IKE.
#include <array>
#include <string_view>

#include "cjson_ext.h"
#include "migration/update_from_1.hpp"
#include "zexconfig_password.h"

namespace zex::mig::from1 {

namespace {

// Turns the list into an object keyed by both zone names, so a pair from "trusted" to "untrusted"
// is found under "trusted untrusted". Without "zone_pairs" nothing is added and the step succeeds.
int check_zone_pairs(cJSON *security) {
    Owned pairs = detach(security, "zone_pairs");
    if (!pairs) return 0;
    Owned out(cJSON_CreateObject());
    if (!out) return -1;
    cJSON *pair;
    cJSON_ArrayForEach(pair, pairs.get()) {
        Owned from = detach(pair, "from_zone");
        Owned to = detach(pair, "to_zone");
        // Both names are required because together they form the pair's key; a pair lacking either
        // one fails the upgrade.
        if (!text(from.get())) {
            zex::null_line(__func__, __LINE__, "from");
            return -1;
        }
        if (!text(to.get())) {
            zex::null_line(__func__, __LINE__, "to");
            return -1;
        }
        const std::string key = format("%s %s", from->valuestring, to->valuestring);
        Owned entries = detach(pair, "acl_entries");
        // A pair must have its entry list, though the list may be empty: it then yields an empty
        // "rules" object.
        if (!entries) return -1;
        Owned rules(cJSON_CreateObject());
        if (!rules) return -1;
        cJSON *entry;
        cJSON_ArrayForEach(entry, entries.get()) {
            // Entries are keyed like NAT rules, so order 5 becomes "rule 5", and the order itself
            // is no longer stored as a member.
            const std::string rule_key = take_rule_key(entry);
            Owned rule(cJSON_CreateObject());
            if (!rule) return -1;
            cJSON_ObjectMove(entry, rule.get(), "description", nullptr);
            // Any "disable" that is present yields an "enable", and a value other than true counts
            // as enabled. convert_nat_rule differs: it writes the flag only for a real boolean.
            if (cJSON *disable = cJSON_GetObjectItem(entry, "disable"))
                cJSON_AddBoolToObject(rule.get(), "enable", !cJSON_IsTrue(disable));
            // The action moves up from "then" to the rule itself: {"then": {"action": "permit"}}
            // becomes {"action": "permit"}.
            if (const char *action = text_of(cJSON_GetObjectItem(entry, "then"), "action"))
                cJSON_AddStringToObject(rule.get(), "action", action);
            cJSON_ObjectMove(entry, rule.get(), "match", nullptr);
            convert_match(cJSON_GetObjectItem(rule.get(), "match"));
            if (!add(rules.get(), rule_key, std::move(rule))) return -1;
        }
        // The rules sit one level down, under "rules", so that the pair's object can hold other
        // members beside them.
        Owned holder(cJSON_CreateObject());
        if (!add(holder.get(), "rules", std::move(rules)) || !add(out.get(), key, std::move(holder))) return -1;
    }
    // The new object is attached only after every pair has been converted, under a key spelled
    // with a hyphen instead of the underscore.
    return add(security, "zone-pairs", std::move(out)) ? 0 : -1;
}

struct Rename {
    const char *from, *to;
};

// Elements are changed where they stand, and a key that an element lacks is skipped, so optional
// members need no check by the caller.
void rename_each(cJSON *list, std::initializer_list<Rename> renames) {
    cJSON *el;
    cJSON_ArrayForEach(el, list) {
        for (const Rename &r : renames)
            if (cJSON *item = cJSON_GetObjectItem(el, r.from)) rename_json_attr(item, r.to);
    }
}

// {"type": ..., "password": ...}: the key parsed into a password value of
// the given kind, stored in the value's own (encrypted) form. A key that
// does not parse fails the conversion rather than being stored half-made.
Owned typed_password(const char *key, bool hex) {
    if (!key) return nullptr;
    ZEXconfig_password_t value;
    // The value is initialized before its type is set, so that initializing cannot undo the choice
    // between hexadecimal and ASCII.
    ZEXconfig_init_password(&value);
    value.type = hex ? ZEXCONFIG_PASSWORD_TYPE_HEX : ZEXCONFIG_PASSWORD_TYPE_ASCII;
    if (ZEXconfig_password_parse(key, 0, &value) != 0) return nullptr;
    Owned out(cJSON_CreateObject());
    // What is stored is the text held by the parsed value, not the key passed in. Null is returned
    // if any member cannot be added, and out then frees the partial object.
    if (!out || !cJSON_AddStringToObject(out.get(), "type", hex ? "hexadecimal" : "ascii-text") ||
        !cJSON_AddStringToObject(out.get(), "password", value.text))
        return nullptr;
    return out;
}


// One manual key of an IPsec VPN: "<what>_key" with its "hex_<what>_key"
// flag and "<what>_algorithm" becomes "<what>-key" beside "<what>-algorithm".
int manual_key(cJSON *manual, Owned key, Owned hex_flag, const char *algorithm, const char *new_algorithm,
               const char *new_key) {
    // A missing key is no error, and the algorithm then keeps its old name. Once a key is present,
    // both its flag and its algorithm are required, and a key that is not text fails in
    // typed_password.
    if (!key) return 0;
    cJSON *algo = cJSON_GetObjectItem(manual, algorithm);
    if (!hex_flag || !algo) return -1;
    rename_json_attr(algo, new_algorithm);
    return add(manual, new_key, typed_password(text(key.get()), cJSON_IsTrue(hex_flag.get()))) ? 0 : -1;
}

int check_ipsec_vpn(cJSON *vpn, const Report &rep) {
    if (!zex::given(
            __func__, __LINE__, {{vpn, "vpn_json"}})) {
        return -1;
    }
    // The criterion moves from the VPN into its "ike" object, which is created below when the VPN
    // has a criterion but no such object.
    Owned criteria = detach(vpn, "establish_criteria");
    cJSON *ike = cJSON_GetObjectItem(vpn, "ike");
    // The policy is renamed whether or not the VPN names a criterion, so that
    // no VPN keeps the old key.
    if (cJSON *policy = cJSON_GetObjectItem(ike, "ipsec_policy")) rename_json_attr(policy, "ipsec-policy");
    if (criteria) {
        if (!ike && !(ike = cJSON_AddObjectToObject(vpn, "ike"))) return -1;
        if (!add(ike, "establish-criteria", std::move(criteria))) return -1;
    }
    cJSON *manual = cJSON_GetObjectItem(vpn, "manual");
    if (!manual) return 0;
    // All old members are detached before any is converted, so none stays behind under its old
    // name, even when manual_key returns early for a missing key. route must outlive binding
    // below, which points into it.
    Owned route = detach(manual, "route-based");
    Owned hex_enc = detach(manual, "hex_encryption_key");
    Owned hex_auth = detach(manual, "hex_authentication_key");
    Owned auth_key = detach(manual, "authentication_key");
    Owned enc_key = detach(manual, "encryption_key");
    if (cJSON *binding = cJSON_GetObjectItem(route.get(), "binding_interface")) {
        std::string vti;
        // The binding has to follow the renumbering done by update_numbers: a VPN bound to "vti 0"
        // must name "vti 1" afterwards, or it would point at a different tunnel.
        if (raise_vti_binding(text(binding), vti, "check_ipsec_vpn", rep) != 0) return -1;
        if (!cJSON_AddStringToObject(manual, "bind-interface", vti.c_str())) return -1;
    }
    if (manual_key(manual, std::move(auth_key), std::move(hex_auth), "authentication_algorithm",
                   "authentication-algorithm", "authentication-key") != 0)
        return -1;
    return manual_key(manual, std::move(enc_key), std::move(hex_enc), "encryption_algorithm", "encryption-algorithm",
                      "encryption-key");
}

int check_ike_policy(cJSON *policy) {
    if (!zex::given(
            __func__, __LINE__, {{policy, "policy_json"}})) {
        return -1;
    }
    Owned hex = detach(policy, "hex_pre_shared_key");
    Owned key = detach(policy, "pre_shared_key");
    // Starts as an empty object, so a policy with neither key nor flag still gets
    // "pre-shared-key": {}.
    Owned psk(cJSON_CreateObject());
    if (hex || key) {
        // A key stored without its flag is a plain-text key: dropping it would
        // lose the secret.
        const bool is_hex = hex && !cJSON_IsFalse(hex.get());
        // A flag without a key fails here, since typed_password returns null for a null key. A
        // flag that is present counts as hexadecimal unless it is exactly false.
        psk = typed_password(text(key.get()), is_hex);
    }
    return add(policy, "pre-shared-key", std::move(psk)) ? 0 : -1;
}

struct DhGroup {
    std::string_view modp, group;
};
// Maps the MODP names to their Diffie-Hellman group numbers, kept as text: "modp2048" becomes
// "14".
constexpr std::array<DhGroup, 8> dh_groups{{{"modp768", "1"},
                                            {"modp1024", "2"},
                                            {"modp1536", "5"},
                                            {"modp2048", "14"},
                                            {"modp3072", "15"},
                                            {"modp4096", "16"},
                                            {"modp6144", "17"},
                                            {"modp8192", "18"}}};

int check_ike_gateway(cJSON *gw, const Report &rep) {
    Owned version = detach(gw, "version");
    // The version is optional, but if given it must be "ikev2", which becomes "v2-only"; any other
    // value fails the upgrade. The old member is already detached, so the new one under the same
    // key does not stand beside it.
    if (version) {
        const char *v = text(version.get());
        if (!v || strcmp(v, "ikev2") != 0) return -1;
        if (!cJSON_AddStringToObject(gw, "version", "v2-only")) return -1;
    }
    if (cJSON *policy = cJSON_GetObjectItem(gw, "policy")) rename_json_attr(policy, "ike-policy");
    Owned route = detach(gw, "route_based");
    // Here the interface goes directly into the gateway, while check_ipsec_vpn puts it into
    // "manual". The number is raised by one in the same way.
    if (cJSON *binding = cJSON_GetObjectItem(route.get(), "binding_interface")) {
        std::string vti;
        if (raise_vti_binding(text(binding), vti, "check_ike_gateway", rep) != 0) return -1;
        if (!cJSON_AddStringToObject(gw, "bind-interface", vti.c_str())) return -1;
    }
    return 0;
}

int check_ike(cJSON *ike, const Report &rep) {
    cJSON *proposals = cJSON_GetObjectItem(ike, "proposals");
    rename_each(proposals, {{"authentication_algorithm", "authentication-algorithm"},
                            {"encryption_algorithm", "encryption-algorithm"},
                            {"authentication_method", "authentication-method"}});
    cJSON *el;
    cJSON_ArrayForEach(el, proposals) {
        Owned dh = detach(el, "dh_group");
        const char *modp = text(dh.get());
        // group.data() can be passed as a C string only because each view covers a whole string
        // literal; a view of part of a string would run past its end. A name outside the table
        // adds no "dh-group".
        for (const DhGroup &g : dh_groups)
            if (modp && g.modp == modp) cJSON_AddStringToObject(el, "dh-group", g.group.data());
    }
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(ike, "policies")) {
        if (check_ike_policy(el) != 0) return -1;
    }
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(ike, "gateways")) {
        if (check_ike_gateway(el, rep) != 0) return -1;
    }
    return 0;
}

int check_ipsec(cJSON *ipsec, const Report &rep) {
    // "lifetime_seconds" keeps its name: the upgrade from format 8 moves it
    // under that name to the policies that use the proposal.
    rename_each(cJSON_GetObjectItem(ipsec, "proposals"), {{"authentication_algorithm", "authentication-algorithm"},
                                                          {"encryption_algorithm", "encryption-algorithm"}});
    cJSON *vpn;
    cJSON_ArrayForEach(vpn, cJSON_GetObjectItem(ipsec, "vpns")) {
        if (check_ipsec_vpn(vpn, rep) != 0) return -1;
    }
    return 0;
}

}  // namespace

// Writes the binding raised by one to out: "vti 4" becomes "vti 5". A binding that is not a
// numbered VTI returns -2 without a message; a name too long returns -1 after reporting under
// func, the caller's name. The callers here treat both as failure.
int raise_vti_binding(const char *binding, std::string &out, const char *func, const Report &rep) {
    const auto n = numbered(binding, "vti");
    if (!n) return -2;
    out = format("vti %lld", *n + 1);
    if (fits(out, 8)) return 0;
    ZEX_STEP_FAIL(rep, "<%s> write vti error", func);
    return -1;
}

int check_security(cJSON *root, const Report &rep) {
    cJSON *security = cJSON_GetObjectItem(root, "security");
    if (check_zone_pairs(security) != 0) return -1;
    // IPsec and IKE are optional, and a missing section is skipped. The first part that fails ends
    // the step, leaving the parts already converted in their new form.
    if (cJSON *ipsec = cJSON_GetObjectItem(security, "ipsec"); ipsec && check_ipsec(ipsec, rep) != 0) return -1;
    if (cJSON *ike = cJSON_GetObjectItem(security, "ike"); ike && check_ike(ike, rep) != 0) return -1;
    return 0;
}

}  // namespace zex::mig::from1
