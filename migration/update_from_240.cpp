// Upgrade of the configuration format 240 to 280, first part: SLA thresholds,
// IPsec VPN enables, BGP listen-range AS ranges, the firewall failover, OSPF
// eligibility and the unit prefix of BGP instance names.
#include <cstring>
#include <vector>

#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "migration/update_from_240.h"
#include "zex_system.h"
#include "zexconfig_ike.h"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

constexpr const char *kStep = "update_from_240";

// Each "<name>-high" and "<name>-low" pair of a threshold becomes the object
// <name> with "high-value" and "low-value".
int update_sla_thresholds(cJSON *root) {
    static constexpr const char *kNames[] = {"losses", "forward-losses", "reverse-losses",
                                             "jitter", "forward-jitter", "reverse-jitter",
                                             "delay",  "forward-delay",  "reverse-delay"};
    for (cJSON *test : members(at(root, {"sla", "tests"}))) {
        cJSON *threshold = cJSON_GetObjectItem(test, "threshold");
        if (!threshold) continue;
        for (const char *name : kNames) {
            Owned high = detach(threshold, format("%s-high", name).c_str());
            Owned low = detach(threshold, format("%s-low", name).c_str());
            if (!high && !low) continue;
            Owned obj(cJSON_CreateObject());
            if (!obj || (high && !put_number(obj.get(), "high-value", int_of(high.get()))) ||
                (low && !put_number(obj.get(), "low-value", int_of(low.get()))) ||
                !put(threshold, name, std::move(obj)))
                return -1;
        }
    }
    return 0;
}

// Whether a remote-side subnet of the gateway has (or lacks) the network any.
bool remote_subnet_with(cJSON *subnets, const char *gateway, bool any) {
    for (cJSON *s : members(subnets)) {
        ZEXconfig_ike_subnet_t subnet{};
        if (ZEXconfig_ike_subnet_name_parse(s->string, &subnet) != 0) continue;
        if (subnet.local || strcmp(subnet.gateway, gateway) != 0) continue;
        if ((subnet.any != 0) == any) return true;
    }
    return false;
}

// A policy VPN stays enabled only where its gateway's remote side can match
// its subnets.
void update_ipsec_vpn_enables(cJSON *root) {
    cJSON *ike = at(root, {"security", "ike"});
    cJSON *gateways = cJSON_GetObjectItem(ike, "gateways");
    cJSON *subnets = cJSON_GetObjectItem(ike, "subnets");
    cJSON *vpns = at(root, {"security", "ipsec", "vpns"});
    if (!gateways || !subnets || !vpns) return;
    for (cJSON *vpn : members(vpns)) {
        cJSON *enable = cJSON_GetObjectItem(vpn, "enable");
        if (!enable || cJSON_IsFalse(enable)) continue;
        cJSON *gw = cJSON_GetObjectItem(gateways, text(at(vpn, {"ike", "gateway"})));
        cJSON *any_address = cJSON_GetObjectItem(gw, "remote-address-any");
        if (!gw || (!cJSON_GetObjectItem(gw, "remote-address") && !any_address)) continue;
        const bool any = cJSON_IsTrue(any_address);
        if ((cJSON_IsTrue(cJSON_GetObjectItem(gw, "remote-client")) && any) ||
            remote_subnet_with(subnets, gw->string, !any))
            cJSON_DeleteItemFromObject(vpn, "enable");
    }
}

// Makes the AS ranges of a listen range disjoint, from the last one back:
// each range gives way to the ones before it.
int make_disjoint(cJSON *ranges) {
    std::vector<cJSON *> list;
    for (cJSON *m : members(ranges)) list.push_back(m);
    std::vector<bool> gone(list.size());
    for (size_t i = list.size(); i-- > 0;) {
        if (gone[i]) continue;
        cJSON *r = list[i];
        uint32_range_t rr;
        if (uint32_range_parse(r->string, &rr) != 0) return -1;
        bool cut = false;
        for (size_t j = i; j-- > 0 && !gone[i];) {
            if (gone[j]) continue;
            uint32_range_t sr;
            if (uint32_range_parse(list[j]->string, &sr) != 0) return -1;
            if (!uint32_range_overlap(&rr, &sr)) continue;
            if (sr.start > rr.start && sr.end < rr.end) {
                cJSON_Delete(cJSON_DetachItemViaPointer(ranges, list[j]));
                gone[j] = true;
            } else if (sr.start > rr.start) {
                rr.end = sr.start - 1;
                cut = true;
            } else if (sr.end < rr.end) {
                rr.start = sr.end + 1;
                cut = true;
            } else {
                gone[i] = true;
            }
        }
        const bool within = gone[i];
        if (!within && !cut) continue;
        char buf[22];
        if (!within && uint32_range_stringize(&rr, buf, sizeof buf) != 0) return -1;
        cJSON_Delete(cJSON_DetachItemViaPointer(ranges, r));
        gone[i] = true;
        if (!within && !put(ranges, buf, cJSON_CreateObject())) return -1;
    }
    return 0;
}

int update_bgp_as_range_from_240(cJSON *root) {
    for (cJSON *bgp : members(at(root, {"routing", "bgps"})))
        for (cJSON *lr : members(cJSON_GetObjectItem(bgp, "listen-ranges")))
            if (cJSON *ranges = cJSON_GetObjectItem(lr, "as-ranges"); ranges && make_disjoint(ranges) != 0) return -1;
    return 0;
}

int update_security_conntrack(cJSON *root) {
    cJSON *security = cJSON_GetObjectItem(root, "security");
    if (!cJSON_GetObjectItem(security, "firewall-failover")) return 0;
    Owned failovers(cJSON_CreateObject());
    if (!failovers) return -1;
    if (!put(failovers.get(), "1", detach(security, "firewall-failover"))) return -1;
    return put(security, "firewall-failovers", std::move(failovers)) ? 0 : -1;
}

void update_ospf_eligible(cJSON *root) {
    for (cJSON *iface : members(at(root, {"ip-interfaces", "ifaces"})))
        for (const char *ospf : {"ospf", "ipv6-ospf"})
            for (cJSON *n : members(at(iface, {ospf, "neighbors"}))) {
                if (cJSON_GetObjectItem(n, "eligible")) cJSON_DeleteItemFromObject(n, "eligible");
                else put_bool(n, "eligible", false);
            }
}

int add_unit_prefix_to_obj_name(cJSON *obj) {
    if (!zex::given(
            __func__, __LINE__, {{obj, "obj"}})) {
        return -1;
    }
    if (!zex::given(
            __func__, __LINE__, {{obj->string, "obj->string"}})) {
        return -1;
    }
    rename_json_attr(obj, format("u0 %s", obj->string).c_str());
    return 0;
}

int update_redist_bgps_names(cJSON *obj, int ipv6) {
    for (cJSON *m : members(cJSON_GetObjectItem(obj, ipv6 ? "ipv6_redist_bgps" : "redist_bgps"))) {
        if (add_unit_prefix_to_obj_name(m) != 0) {
            ZEX_LOG_ERR("<%s> redist bgp name creation failed", __func__);
            return -1;
        }
    }
    return 0;
}

int update_router_bgp(cJSON *root) {
    for (cJSON *bgp : members(at(root, {"routing", "bgps"}))) {
        if (add_unit_prefix_to_obj_name(bgp) != 0) {
            ZEX_LOG_ERR("<%s> router bgp name creation failed", __func__);
            return -1;
        }
    }
    return 0;
}

int update_isises_bgp_redistribution(cJSON *routing) {
    for (cJSON *isis : members(cJSON_GetObjectItem(routing, "isises"))) {
        if (update_redist_bgps_names(isis, 0) != 0) {
            ZEX_LOG_ERR("<%s> ISIS redist bgp name upgrade error", __func__);
            return -1;
        }
        if (update_redist_bgps_names(isis, 1) != 0) {
            ZEX_LOG_ERR("<%s> ISIS redist ipv6 bgp name upgrade error", __func__);
            return -1;
        }
    }
    return 0;
}

int update_bgp_redistribution(cJSON *root) {
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (!routing) return 0;
    for (cJSON *bgp : members(cJSON_GetObjectItem(routing, "bgps")))
        for (cJSON *af : members(cJSON_GetObjectItem(bgp, "afs")))
            if (update_redist_bgps_names(af, 0) != 0) {
                ZEX_LOG_ERR("<%s> BGP redist bgp name upgrade error", __func__);
                return -1;
            }
    static constexpr struct {
        const char *list, *what;
    } kLists[] = {{"ospfs", "OSPF"}, {"ipv6_ospfs", "OSPFv3"}};
    for (const auto &l : kLists)
        for (cJSON *p : members(cJSON_GetObjectItem(routing, l.list)))
            if (update_redist_bgps_names(p, 0) != 0) {
                ZEX_LOG_ERR("<%s> %s redist bgp name upgrade error", __func__, l.what);
                return -1;
            }
    if (update_isises_bgp_redistribution(routing) != 0) return -1;
    if (update_redist_bgps_names(cJSON_GetObjectItem(routing, "rip"), 0) != 0) {
        ZEX_LOG_ERR("<%s> RIP redist bgp name upgrade error", __func__);
        return -1;
    }
    if (update_redist_bgps_names(cJSON_GetObjectItem(routing, "ipv6_rip"), 0) != 0) {
        ZEX_LOG_ERR("<%s> RIPng redist bgp name upgrade error", __func__);
        return -1;
    }
    return 0;
}

// The OSPF neighbours' eligibility, then BGP's own settings and its
// redistribution; a failure carries the name of the first.
int update_ospf_eligible_and_bgp(cJSON *root) {
    update_ospf_eligible(root);
    return update_router_bgp(root) != 0 || update_bgp_redistribution(root) != 0 ? -1 : 0;
}

constexpr zex::mig::SubStep kSubSteps[] = {
    {update_sla_thresholds, "update_sla_thresholds"},
    {zex::mig::always<update_ipsec_vpn_enables>, nullptr},
    {update_bgp_as_range_from_240, "update_bgp_as_range_from_240"},
    {update_security_conntrack, "update_security_conntrack"},
    {update_ospf_eligible_and_bgp, "update_ospf_eligible"},
};

}  // namespace

extern "C" int update_from_240(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        const Report rep{report, err};
        if (!zex::given(
                "update_from_240", __LINE__, {{root, "root"}})) {
            step_failed(rep, kStep, "update_sla_thresholds");
            return -1;
        }
        if (zex::mig::run_substeps(kSubSteps, root, rep, kStep, 0) != 0) return -1;
        return update_from_240_remaining(root) == 0 ? 280 : -1;
    });
}

// What the step reads of a stored file of format 240 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"sla.tests[1].threshold", R"({"losses-high":30})"},
    {"routing.bgps[bgp 65000].listen-ranges[10.0.0.0/8].as-ranges[100-200]", R"({})"},
    {"security.firewall-failover", R"({"enable":true,"port":3333})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/1].ospf.neighbors[neighbor 10.0.0.2]", R"({"eligible":true})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"sla.tests[1].threshold.losses", R"({"high-value":30})"},
    {"routing.bgps[u0 bgp 65000].listen-ranges[10.0.0.0/8].as-ranges[100-200]", R"({})"},
    {"security.firewall-failovers[1]", R"({"enable":true,"port":3333})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/1].ospf.neighbors[neighbor 10.0.0.2]", R"({})"},
    {"routing.bgps[u0 bgp 65000]", R"({})"},
};

const zex::mig::StepForms kStepForms{240, kStepReads, kStepWrites};

}  // namespace
