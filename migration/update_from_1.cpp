// Upgrade from format 1 (underscored keys, lists as arrays, tunnels and
// bridges numbered from 0) to format 2.
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/update_from_1.hpp"

using namespace zex::mig;
using namespace zex::mig::from1;

namespace {

// One area of the step: the top-level key that makes it run, its conversion
// and the area name of its failure message (none for areas that cannot fail).
struct Area {
    const char *key;
    int (*run)(cJSON *root, const Report &rep);
    const char *failure;
};

template <int (*F)(cJSON *)>
int plain(cJSON *root, const Report &) {
    return F(root);
}
template <void (*F)(cJSON *)>
int infallible(cJSON *root, const Report &) {
    F(root);
    return 0;
}

constexpr Area areas[] = {
    {"nat", plain<check_nat>, "check_nat"},
    {"security", check_security, "check_security"},
    {"dhcp-server", plain<check_dhcp_server>, "check_dhcp_server"},
    {"syslog", infallible<check_syslog>, nullptr},
    {"interfaces", plain<check_interfaces>, "check_interfaces"},
    {"access", infallible<check_users>, nullptr},
    {"routing", plain<check_routing>, "check_routing"},
    {"sets", plain<check_sets>, "check_sets"},
    {"ntp", infallible<check_ntp>, nullptr},
    {nullptr, update_numbers, "update_numbers"},
    {nullptr, key_lists, "key_lists"},
};

}  // namespace

extern "C" int update_from_1(cJSON *root, int report, ZEXobject_error_description *err) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    const Report rep{report, err};
    for (const Area &a : areas) {
        if (a.key && !cJSON_GetObjectItem(root, a.key)) continue;
        if (a.run(root, rep) == 0) continue;
        ZEX_STEP_FAIL(rep, "<%s> %s failed", "update_from_1", a.failure);
        return -1;
    }
    return 2;
}

// What the step reads of a stored file of format 1 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"security.ike.gateways[]", R"({"version":"ikev2","policy":"p1"})"},
    {"security.ike.proposals[]",
     R"({"name":"prop1","authentication_algorithm":"sha1","encryption_algorithm":"aes128","authentication_method":"pre-shared-key","dh_group":"modp2048"})", zex::mig::FormEnd::left_out},
    {"security.ipsec.proposals[]",
     R"({"name":"ip1","authentication_algorithm":"sha1","encryption_algorithm":"aes128","lifetime_seconds":3600})", zex::mig::FormEnd::left_out},
    {"nat.destination.rulesets[]",
     R"({"name":"dnat1","from":{"type":"default"},"rules":[{"order":1,"description":"web","disable":false,"then":{"destination_nat":{"type":"pool","pool":"srv"}},"match":{"protocol":{"protocol_id":17}}}]})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"security.ike.gateways[gateway1]", R"({"ike-policy":"p1","version":"v2-only"})"},
    {"security.ike.proposals[prop1]",
     R"({"authentication-algorithm":"sha1","encryption-algorithm":"aes128","authentication-method":"pre-shared-key","dh-group":"14"})", zex::mig::FormEnd::left_out},
    {"security.ipsec.proposals[ip1]",
     R"({"authentication-algorithm":"sha1","encryption-algorithm":"aes128","lifetime_seconds":3600})", zex::mig::FormEnd::left_out},
    {"nat.destination.rulesets[dnat1].from", R"({"ruleset_type":"default"})"},
    {"security.zone-pairs[trusted untrusted].rules[rule 1].enable",
     R"(true)", zex::mig::FormEnd::kept, R"({"security":{"zones":{"trusted":{},"untrusted":{}}}})"},
};

const zex::mig::StepForms kStepForms{1, kStepReads, kStepWrites};

}  // namespace
