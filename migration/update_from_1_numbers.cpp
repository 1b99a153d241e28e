// Upgrade from format 1: tunnels, bridges and the interface settings named
// after them are numbered from 1 instead of 0.
#include "migration/update_from_1.hpp"

namespace zex::mig::from1 {

namespace {

// How one kind of element is renamed: the word of its "<word> %d" key, the
// size of the new key's buffer and the word of its write message (none when
// a key cannot outgrow the buffer).
struct Renumber {
    const char *word;
    size_t size;
    const char *message;
};

constexpr Renumber gre{"gre", 10, "gre"};
constexpr Renumber ip4ip4{"ip4ip4", 10, "ip4ip4"};
constexpr Renumber vti{"vti", 10, "vti"};
constexpr Renumber l2tpv3{"l2tpv3", 10, "l2tpv3"};
constexpr Renumber bridge{"bridge", 20, nullptr};

int renumber(cJSON *el, const Renumber &r, const Report &rep) {
    const auto n = numbered(key_of(el), r.word);
    if (!n) return -1;
    const std::string key = format("%s %lld", r.word, *n + 1);
    if (r.message && !fits(key, r.size)) {
        ZEX_STEP_FAIL(rep, "<%s> write %s error", "update_numbers", r.message);
        return -1;
    }
    rename_json_attr(el, key.c_str());
    return 0;
}

int renumber_all(cJSON *list, const Renumber &r, const Report &rep, bool bridge_group = false) {
    cJSON *el;
    cJSON_ArrayForEach(el, list) {
        if (bridge_group && raise_number(el, "bridge_group") != 0) return -1;
        if (renumber(el, r, rep) != 0) return -1;
    }
    return 0;
}

// Interface settings: the first word that the name contains decides.
struct IfaceRule {
    const char *contains;
    Renumber how;
};
constexpr IfaceRule iface_rules[] = {
    {"vti", {"vti", 20, nullptr}}, {"bridge", bridge}, {"l2tpv3", l2tpv3}, {"ip4ip4", ip4ip4}, {"gre ", gre},
};

}  // namespace

int update_numbers(cJSON *root, const Report &rep) {
    if (cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels")) {
        if (renumber_all(cJSON_GetObjectItem(tunnels, "gres"), gre, rep) ||
            renumber_all(cJSON_GetObjectItem(tunnels, "ip4ip4s"), ip4ip4, rep) ||
            renumber_all(cJSON_GetObjectItem(tunnels, "vtis"), vti, rep) ||
            renumber_all(cJSON_GetObjectItem(tunnels, "l2tpv3"), l2tpv3, rep, true))
            return -1;
        // Format 2 on names the L2TPv3 tunnel list in the plural, as the other
        // tunnel lists.
        if (cJSON *l2tpv3s = cJSON_GetObjectItem(tunnels, "l2tpv3")) rename_json_attr(l2tpv3s, "l2tpv3s");
    }
    if (renumber_all(cJSON_GetObjectItem(root, "bridges"), bridge, rep) != 0) return -1;
    cJSON *el;
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces")) {
        for (const IfaceRule &r : iface_rules) {
            if (!el->string || !strstr(el->string, r.contains)) continue;
            if (renumber(el, r.how, rep) != 0) return -1;
            break;
        }
    }
    return 0;
}

}  // namespace zex::mig::from1
