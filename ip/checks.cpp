// Validation of the IP interface subtree of a candidate: the two areas of the
// validation driver, the list check with its rules that span elements, and
// the per-interface check.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/index_scope.hpp"
#include "core/slot_scan.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "ip/check_prefetch.hpp"
#include "ip/iface_vrfs.hpp"
#include "core/unit_order.hpp"
#include "ip/vrrp_slots.hpp"
#include "lh.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/objects.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_igp.h"
#include "boundary.hpp"

using namespace zex::ip;

namespace {

using R = ZEXconfig_ip_iface_t;

// Declared ahead because ZEXconfig_check_ip_iface calls it before its body, which sits in a later
// block of the same unnamed namespace and uses GatewayScope.
int check_helper_gateway(ZEXconfigs *cfgs, const R *e, ZEXobject_error_description *err);

// While the list check runs (nothing changes the root meanwhile), the helper
// gateway addresses of every interface in use, in the address order, read
// once on the first interface that has one. An interface whose address no
// other interface holds needs no walk: the walk could only meet interfaces
// the index holds. Any other is walked as before, so the first interface
// named stays the walk's.
class HelperGateways {
public:
    // Builds the index in one pass and one sort. It keeps pointers into the list, not copies, so
    // neither the slots nor the addresses may change while the index lives. Interfaces without a
    // valid gateway are held too; ZEXconfig_check_ip_iface asks for a check only when an
    // interface's own gateway is valid.
    explicit HelperGateways(const ZEXconfig_ip_ifaces_t &list) : list_(&list) {
        for (const R *x : zex::core::set_slots(list))
            if (ZEXobject_in_use(x)) held_.push_back(x);
        // Must order by the same comparison that shared() searches with, or the binary search
        // would miss equal addresses.
        std::sort(held_.begin(), held_.end(), [](const R *a, const R *b) { return below(a->helper_addr_gateway_ip, b); });
    }
    // Identity of the indexed list; GatewayScope::of compares it to decide whether the index still
    // fits.
    const ZEXconfig_ip_ifaces_t *list() const { return list_; }
    // Whether an interface other than e holds e's gateway address.
    bool shared(const R *e) const {
        // Compares addresses only, not VRFs or units. False is therefore final, while true only
        // means that check_helper_gateway has to walk the list and apply the finer rules.
        const network_ip_address_t &gw = e->helper_addr_gateway_ip;
        // lower_bound lands on the first record whose address is not below gw, so records with an
        // equal address follow it in one run. With gateways A, B, B, C, a search for B starts at
        // the second record and ends at C.
        auto it = std::lower_bound(held_.begin(), held_.end(), gw, [](const R *x, const network_ip_address_t &a) { return below(x->helper_addr_gateway_ip, a); });
        // e is normally in its own run, so meeting it proves nothing; only a different record with
        // the same address counts. Records are told apart by pointer.
        for (; it != held_.end() && network_ip_address_cmp(&(*it)->helper_addr_gateway_ip, &gw) == 0; ++it)
            if (*it != e) return true;
        return false;
    }

private:
    // The sort passes an address and a record, the search two addresses; both overloads rest on
    // network_ip_address_cmp and so give one order.
    static bool below(const network_ip_address_t &a, const R *b) { return network_ip_address_cmp(&a, &b->helper_addr_gateway_ip) < 0; }
    static bool below(const network_ip_address_t &a, const network_ip_address_t &b) { return network_ip_address_cmp(&a, &b) < 0; }
    const ZEXconfig_ip_ifaces_t *list_;
    // Borrowed pointers, ordered by gateway address once the constructor ends.
    std::vector<const R *> held_;
};

// The index of the running list check, made on first use.
struct GatewayScope {
    // Registers this object for the current thread. The destructor resets the pointer to null, not
    // to an earlier scope, so a thread holds one scope at a time.
    GatewayScope() { active = this; }
    ~GatewayScope() { active = nullptr; }
    // `active` holds this object's address, and a copy's destructor would clear it while the first
    // object is still in use.
    GatewayScope(const GatewayScope &) = delete;
    GatewayScope &operator=(const GatewayScope &) = delete;
    // Builds the index on the first call and again when another list is asked for. The list is
    // recognised by address only, so changes inside it are not noticed. The reference holds until
    // a call with a different list or the end of the scope.
    const HelperGateways &of(const ZEXconfig_ip_ifaces_t &list) {
        if (!index || index->list() != &list) index = std::make_unique<HelperGateways>(list);
        return *index;
    }
    std::unique_ptr<HelperGateways> index;
    // One per thread, so a check running on another thread does not see this index. Null means
    // that no list check is running here, and the gateway check then walks the list itself.
    static thread_local GatewayScope *active;
};
thread_local GatewayScope *GatewayScope::active = nullptr;

// Turns a check's return code into a condition and logs the name of the check that failed. Any
// code other than 0 counts as failure. The text for the user is not written here.
bool step(int rc, const char *name) {
    if (rc == 0) return true;
    ZEX_LOG_DBG("<%s> %s failed", "ZEXconfig_check_ip_iface", name);
    return false;
}

// Every unit that has IPv4 addresses needs a primary one, unless the common
// part has one.
int check_primary(ZEXconfig_root_t *root, const R *e, ZEXobject_error_description *err) {
    // Interfaces for which this test answers no are outside the rule and pass at once.
    if (!ZEXconfig_iface_desc_has_secondary_addresses(&e->desc)) return 0;
    const Units active = *ZEXconfig_get_active_units_set(root);
    // Bit sets by unit, bit 0 being the common part: `with` collects the units that have an IPv4
    // address, `primary` those where a non-secondary one was found.
    Units with = 0, primary = 0;
    each_address(active, &e->static_addrs, [&](const ZEXconfig_ip_iface_prefix_t *p, int32_t unit) {
        const Units u = static_cast<Units>(1u << unit);
        // IPv6 prefixes do not count, so an interface with IPv6 addresses alone leaves `with` at 0
        // and passes.
        if (!network_ip_prefix_is_ip4(&p->prefix)) return 0;
        with |= u;
        if (p->secondary) return 0;
        primary |= u;
        return 1;  // the unit's primary is found
    });
    // Bit 0 of `primary` is the common part's primary address, which serves every unit.
    if (!with || (primary & 1)) return 0;
    // Units with IPv4 addresses but no primary, limited to the cluster units. With `with` 6 (units
    // 1 and 2) and `primary` 2 (unit 1), 4 is left, so unit 2 fails if the cluster mask holds it.
    Units failing = static_cast<Units>(with & ~primary & ZEXOBJECT_UNITS_SET_CLUSTER);
    if (!failing) {
        // The mask left nothing, yet one case still fails: `with` is exactly 1 and `primary` is 0,
        // meaning that all IPv4 addresses are in the common part and all are secondary. Bit 0 is
        // then reported.
        if (with != 1 || primary) return 0;
        failing = 1;
    }
    zex::err::append(err, "check interface %s: primary address is not assigned on interface", iface_name(e->desc).c_str());
    // The failing units are added only for an interface whose descriptor is not bound to a unit.
    if (!unit_bound(e->desc)) add_units(err, failing);
    return -1;
}

}  // namespace

extern "C" {

// Runs the rules of one interface in a fixed order and stops at the first that fails, so err
// describes one problem at a time. Most steps are the attribute checks themselves, called with a
// pointer to the stored value and its size in bytes. Optional settings are checked only when set:
// a non-empty name, a non-zero number or a valid address. Everything is read from the candidate
// root.
int ZEXconfig_check_ip_iface(ZEXconfigs *cfgs, R *e, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ip_iface", __LINE__, {{cfgs, "cfg"}, {e, "data"}, {err, "err"}})) return -1;
        if (!step(ZEXconfig_check_ip_iface_prefixes(cfgs, &e->static_addrs, err), "ZEXconfig_check_ip_iface_prefixes"))
            return -1;
        // Not wrapped in step(), so a failure here adds no log line of its own; the proxy profile
        // checks below are called the same way.
        if (ZEXconfig_ip_iface_check_vrrps(cfgs, e, err) != 0) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        if (ZEXconfig_ip_iface_ospf_t *ospf = ZEXconfig_ip_iface_ospf_of(e);
            ospf->enable && !step(ZEXconfig_check_ip_iface_ospf_enable(root, ospf, &ospf->enable, 1u, err), "ZEXconfig_check_ip_iface_ospf_enable"))
            return -1;
        if (ZEXconfig_ip_iface_ipv6_ospf_t *ospf6 = ZEXconfig_ip_iface_ipv6_ospf_of(e);
            ospf6->enable &&
            !step(ZEXconfig_check_ip_iface_ipv6_ospf_enable(root, ospf6, &ospf6->enable, 1u, err), "ZEXconfig_check_ip_iface_ipv6_ospf_enable"))
            return -1;
        if (!step(ZEXconfig_check_ip_iface_isis(cfgs, &e->isis, err), "ZEXconfig_check_ip_iface_isis"))
            return -1;
        if (!step(ZEXconfig_check_ip_iface_nat_proxy_arp_pool(root, e, e->nat_proxy_arp_pool, sizeof e->nat_proxy_arp_pool, err),
                  "ZEXconfig_check_ip_iface_nat_proxy_arp_pool"))
            return -1;
        if (e->bras_apps_filter[0] &&
            !step(ZEXconfig_check_ip_iface_bras_apps_filter(root, e, e->bras_apps_filter, sizeof e->bras_apps_filter, err),
                  "ZEXconfig_check_ip_iface_bras_apps_filter"))
            return -1;
        if (e->route_map[0] &&
            !step(ZEXconfig_check_ip_iface_route_map(root, e, e->route_map, sizeof e->route_map, err), "ZEXconfig_check_ip_iface_route_map"))
            return -1;
        if (e->helper_addr_vrrp_group != 0 &&
            !step(ZEXconfig_check_ip_iface_helper_addr_vrrp_group(root, e, &e->helper_addr_vrrp_group, 4, err),
                  "ZEXconfig_check_ip_iface_helper_addr_vrrp_group"))
            return -1;
        // The validity test keeps interfaces with no gateway out of the duplicate search, where
        // they could otherwise match one another.
        if (network_ip_address_is_valid(&e->helper_addr_gateway_ip) &&
            !step(check_helper_gateway(cfgs, e, err), "check_helper_addr_gateway_ip"))
            return -1;
        // The unnumbered rules are tested for IPv4 first, then for IPv6; a failure in the first
        // ends the check.
        for (uint32_t version : {kVerV4, kVerV6})
            if (!step(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs, e, err, version), "ZEXconfig_post_check_ip_iface_ip_unnumbered"))
                return -1;
        if ((e->sla_responder.voral_enable || e->sla_responder.voral_ipv6_enable) &&
            !step(ZEXconfig_check_ip_iface_sla_responder(cfgs, &e->sla_responder, err), "ZEXconfig_check_ip_iface_sla_responder"))
            return -1;
        // The last argument selects the scheme, 0 for http here and 1 for https below; it decides
        // the wording of the messages, while the rules are the same.
        if (e->http_proxy_profile[0] &&
            ZEXconfig_check_ip_iface_proxy_profile(root, e, e->http_proxy_profile, sizeof e->http_proxy_profile, err, 0) != 0)
            return -1;
        if (e->https_proxy_profile[0] &&
            ZEXconfig_check_ip_iface_proxy_profile(root, e, e->https_proxy_profile, sizeof e->https_proxy_profile, err, 1) != 0)
            return -1;
        if (e->mdns_reflector == 1) {
            // The attribute check takes its value by pointer; the flag is already known to be 1
            // here, so a local 1 stands for it.
            const uint8_t yes = 1;
            if (!step(ZEXconfig_check_ip_iface_mdns_reflector(&cfgs->candidate, e, &yes, 1, err),
                      "ZEXconfig_check_ip_iface_mdns_reflector"))
                return -1;
        }
        if (e->ips_mode != 0 &&
            !step(ZEXconfig_check_ip_iface_ips_mode(&cfgs->candidate, e, &e->ips_mode, 4, err), "ZEXconfig_check_ip_iface_ips_mode"))
            return -1;
        if (!step(ZEXconfig_check_ip_iface_helper_addresses(cfgs, &e->helper_addrs, err), "ZEXconfig_check_ip_iface_helper_addresses"))
            return -1;
        if (!step(ZEXconfig_check_ip_iface_dhcp6_relay_ifaces(cfgs, &e->dhcp6_relay, err), "ZEXconfig_check_ip_iface_dhcp6_relay_ifaces"))
            return -1;
        return 0;
    });
}

namespace {

// Each DHCPv6 relay destination must be an IP interface with IPv6 and, on
// its cluster units, an IPv6 address.
int check_dhcp6_destinations(ZEXconfig_root_t *root, const R *e, ZEXobject_error_description *err) {
    // Unused slots and invalid descriptors are skipped, not taken as the end, so gaps between the
    // entries are allowed.
    for (const ZEXconfig_ip_iface_dhcp6_relay_iface_t &r : e->dhcp6_relay.element) {
        if (!ZEXobject_in_use(&r) || !ZEXconfig_iface_desc_is_valid(&r.desc)) continue;
        // Both names are made before the tests because each message below names the interface
        // being checked and the relay destination.
        char dst[ZEXCONFIG_IFACE_NAME_SIZE] = {}, me[ZEXCONFIG_IFACE_NAME_SIZE] = {};
        if (ZEXconfig_iface_stringize_desc(&r.desc, 0, dst, sizeof dst) != 0 ||
            ZEXconfig_iface_stringize_desc(&e->desc, 0, me, sizeof me) != 0) {
            ZEX_LOG_ERR("<%s> could not be converted to a string desc", "ZEXconfig_check_ip_ifaces");
            return -1;
        }
        // Looked up in the root being validated, so a destination configured in the same candidate
        // is found whatever its place in the list.
        const R *d = ZEXconfig_ip_iface_get_by_desc(root, &r.desc);
        if (!d) return zex::err::append(err, "check interface %s 'dhcp-relay': interface '%s' not found", me, dst), -1;
        if (!d->ipv6_enable) return zex::err::append(err, "check interface %s 'dhcp-relay': IPv6 disabled on interface '%s'", me, dst), -1;
        const Units active = *ZEXconfig_get_active_units_set_by_object(d);
        // A destination active on no cluster unit has no unit to test for an address, so the
        // address rule is skipped and the next entry follows.
        if (!(active & ZEXOBJECT_UNITS_SET_CLUSTER)) continue;
        Units missing = 0;
        // Three answers: -1 is an internal failure and is logged, 0 means that some units lack an
        // IPv6 address and `missing` names them for the error, and any other lets the entry pass.
        const int rc = ZEXconfig_static_addrs_any_addr_exist(&active, d, kVerV6, &missing);
        if (rc == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_ifaces", __LINE__, "addr_exist", -1, -1), -1;
        if (rc == 0) {
            zex::err::append(err, "check interface %s 'dhcp-relay': interface '%s' does not have global IPv6 address assigned", me, dst);
            add_units(err, missing);
            return -1;
        }
    }
    return 0;
}

}  // namespace

// Walks the list once, giving each interface its own check and then the rules that need other
// elements or a count. The two scopes opened before the walk last until the return, so the checks
// called inside can share their indexes. The first failure ends the walk; the mdns-reflector count
// is judged only after all interfaces have passed.
int ZEXconfig_check_ip_ifaces(ZEXconfigs *cfgs, ZEXconfig_ip_ifaces_t *ifaces, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ip_ifaces", __LINE__, {{cfgs, "cfg"}, {ifaces, "data"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        // Every stored address meets the others through one index of the root.
        const zex::core::IndexScope addresses;
        GatewayScope gateways;
        // Counts the interfaces with mdns-reflector by unit, with entry 0 for those bound to no
        // unit. The extra entry makes ZEXOBJECT_MAX_UNITS itself a valid index.
        int mdns[ZEXOBJECT_MAX_UNITS + 1] = {};
        zex::core::IfaceWalk walk(ifaces, ZEXobject_get_all_units_set());
        // A walk without the kept order reads every head once per unit.
        const uint32_t last = walk.kept() ? IfaceVrfs::kNoSlot : prefetch_heads(*ifaces);
        for (; !walk.end(); walk.next()) {
            R *e = walk.element();
            // The two distances belong together. A record is asked for when it is four steps away,
            // and two steps later its address slots are read to ask for the records they point to.
            // Reading the slots at the first step would wait on the very memory being fetched.
            prefetch_for_check(walk.ahead(4), walk.ahead(2));
            // Reaching the last used slot means that the walk is about to go over the heads again
            // for the next unit, so they are asked for once more. With a kept order `last` is
            // kNoSlot and this is not meant to happen.
            if (static_cast<uint32_t>(walk.idx()) == last) prefetch_heads(*ifaces);
            if (ZEXconfig_check_ip_iface(cfgs, e, err) != 0) return -1;
            if (check_primary(root, e, err) != 0) return -1;
            if (ZEXconfig_iface_desc_is_e1_link(&e->desc) || ZEXconfig_iface_desc_is_multilink(&e->desc)) {
                Units bad = 0;
                // Asks whether the number of IPv4 addresses lies between 0 and 1 on each unit;
                // having none is accepted. `bad` receives the units outside the range.
                const int r = ZEXconfig_static_addrs_count_in_range(ZEXobject_get_all_units_set(), e, kVerV4, 0, 1, &bad);
                if (r == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_ifaces", __LINE__, "count_in_range", -1, -1), -1;
                if (r == 0) {
                    zex::err::append(err, "check interface %s: on interface assigned more than one ip address", iface_name(e->desc).c_str());
                    add_units(err, bad);
                    return -1;
                }
            }
            if (check_dhcp6_destinations(root, e, err) != 0) return -1;
            if (e->mdns_reflector) {
                // The unit is used as an index into mdns just below, so a larger one has to be
                // refused first.
                if (e->desc.unit > ZEXOBJECT_MAX_UNITS)
                    return ZEXlog_out_of_range("ZEXconfig_check_ip_ifaces", __LINE__, "ip_iface->desc.unit", 0, e->desc.unit, ZEXOBJECT_MAX_UNITS), -1;
                ++mdns[e->desc.unit];
            }
            // Only logged; LDP without MPLS forwarding does not fail the validation.
            if (e->ldp_enable && !e->mpls_enable)
                ZEX_LOG_ERR("Warning: mpls forwarding isn't active on interface '%s'", iface_name(e->desc).c_str());
            // Only -1 counts as failure for the two cost-track checks.
            if (ZEXconfig_check_ip_iface_ospf_cost_track(root, e, &ZEXconfig_ip_iface_ospf_of(e)->cost_track, 4, err) == -1) return -1;
            if (ZEXconfig_check_ip_iface_ipv6_ospf_cost_track(root, e, &ZEXconfig_ip_iface_ipv6_ospf_of(e)->cost_track, 4, err) == -1)
                return -1;
        }
        // A unit sees its own reflectors plus those bound to no unit, and exactly one is refused:
        // there is nothing to reflect to. With one unbound and one on unit 1, unit 1 has 2 and
        // passes, while a unit 2 has 1 and fails. A total of 0 passes, as the feature is then off.
        for (int u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u)
            if (mdns[0] + mdns[u] == 1) {
                zex::err::append(err, "check 'mdns-reflector': must be enabled at least on two interfaces");
                add_units(err, static_cast<Units>(1u << u));
                return -1;
            }
        return 0;
    });
}

int ZEXconfig_check_ip_interfaces(ZEXconfigs *cfgs, ZEXconfig_ip_interfaces_t *ipi, ZEXobject_error_description *err) {
    // ipi has to be tested here: the address of its member, taken on the next line, need not be
    // null when ipi is. The other two arguments are tested by the list check.
    if (!zex::given(__func__, __LINE__, {{ipi, "data"}})) return -1;
    // Any failure code becomes -1.
    return ZEXconfig_check_ip_ifaces(cfgs, &ipi->ifaces, err) ? -1 : 0;
}

// Checks the router advertisement timers of every interface in the list. The rules look at one
// record at a time, so no index is opened. Two loops lead to the same test: a prefetching walk for
// the IP interface list, and the general iterator for a list of another type, whose elements must
// still be interface records.
int ZEXconfig_check_ipv6_nd(ZEXconfigs *cfgs, void *ifaces, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ipv6_nd", __LINE__, {{cfgs, "cfg"}, {ifaces, "data"}, {err, "err"}})) return -1;
        // The driver hands the IP interface list; only that list's slots are
        // read ahead.
        const auto *l = static_cast<const ZEXconfig_ip_ifaces_t *>(ifaces);
        // The type in the header decides; l becomes null for any other list, which selects the
        // general iterator below.
        if (l->hdr.type != ZEXconfig_type__ip_ifaces) l = nullptr;
        // The division rounds down, which does no harm because the minimum is whole: a maximum of
        // 10 gives 30 / 4 = 7, so 7 passes and 8 fails, just as against 7.5.
        auto one = [&](const R *e) {
            const ZEXconfig_ip_iface_ipv6_nd_t &nd = e->ipv6_nd;
            // 64-bit products: three times a huge maximum must not overflow.
            if (static_cast<int64_t>(nd.ra_min_interval) > (3 * static_cast<int64_t>(nd.ra_max_interval)) / 4) {
                zex::err::append(err, "check IP interface %s: min RA interval must be at most 3/4 * max RA intervall.", iface_name(e->desc).c_str());
                return -1;
            }
            // Lifetimes of 0 and -1 are exempt from the comparison. With a maximum interval of
            // 600, a lifetime of 600 passes and 599 fails.
            if (nd.ra_lifetime < nd.ra_max_interval && nd.ra_lifetime != 0 && nd.ra_lifetime != -1) {
                zex::err::append(err, "check IP interface %s: lifetime must be either 0 or at least Max RA interval", iface_name(e->desc).c_str());
                return -1;
            }
            return 0;
        };
        if (l) {
            zex::core::IfaceWalk walk(l, ZEXobject_get_all_units_set());
            const uint32_t last = walk.kept() ? IfaceVrfs::kNoSlot : prefetch_heads(*l);
            for (; !walk.end(); walk.next()) {
                // Only the record itself is read here, not its address records, so one distance is
                // enough.
                prefetch_spans(walk.ahead(8), kNdSpans);
                if (static_cast<uint32_t>(walk.idx()) == last) prefetch_heads(*l);
                if (one(walk.element()) != 0) return -1;
            }
            return 0;
        }
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, ifaces, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
             ZEXobject_LIST_it_next(&it))
            if (one(static_cast<const R *>(ZEXobject_LIST_it_get_element(&it))) != 0) return -1;
        return 0;
    });
}

// Called both as an attribute check and by ZEXconfig_check_ip_iface with a value of 1. The
// interface must have an address of either IP version on the units in question, and with the
// cluster enabled it must not be bound to a unit.
int ZEXconfig_check_ip_iface_mdns_reflector(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Neither a value nor a size means that there is nothing to check. A null pointer with a
        // size goes on to the argument test.
        if (!ptr && size == 0) return 0;
        if (!zex::given("ZEXconfig_check_ip_iface_mdns_reflector", __LINE__, {{ptr, "ptr"}, {root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const R *e = static_cast<const R *>(o);
        const uint8_t v = *static_cast<const uint8_t *>(ptr);
        if (as_root(root)->cluster.enable == 1 && v == 1 && unit_bound(e->desc)) {
            zex::err::append(err, "check interface %s: you cannot enable mdns-reflector when cluster is enabled", iface_name(e->desc).c_str());
            return -1;
        }
        Units units = *ZEXconfig_get_active_units_set_by_object(e);
        // With no active cluster unit, the interface's own unit set is tested instead, so the
        // address rule still applies. The helper gateway check differs here: it skips its address
        // rule in that case.
        if (!(units & ZEXOBJECT_UNITS_SET_CLUSTER)) units = *ZEXconfig_get_object_units_set_static(e);
        Units missing = 0;
        const int r = ZEXconfig_static_addrs_any_addr_assigned(&units, e, kVerBoth, &missing);
        if (r == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_mdns_reflector", __LINE__, "addr_assigned", -1, -1), -1;
        if (r == 0) {
            zex::err::append(err, "check interface %s: can't enable 'mdns-reflector', interface has no IP address(es)", iface_name(e->desc).c_str());
            add_units(err, missing);
            return -1;
        }
        return 0;
    });
}

}
namespace {

// The helper gateway address: one interface per VRF may use it, and on the
// cluster units it must be an address of the interface itself.
int check_helper_gateway(ZEXconfigs *cfgs, const R *e, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "check_helper_addr_gateway_ip";
    ZEXconfig_root_t *root = &cfgs->candidate;
    const network_ip_address_t *gw = &e->helper_addr_gateway_ip;
    // Needed before the walk, as the same address in another VRF is not a conflict.
    char vrf[32];
    if (vrf_name(root, e->desc, vrf) != 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn, __LINE__);
        return -1;
    }
    const std::string me = iface_name(e->desc, 1, kFn);
    const char *addr = network_ip_stringize_address_static(gw);
    // Outside a list check there is no index and the walk is done. Inside one, the index is taken
    // over the root's list, the same list that the loop below walks, so a false answer can replace
    // the walk.
    const bool walk = !GatewayScope::active || GatewayScope::active->of(root->ip_interfaces.ifaces).shared(e);
    ZEXobject_LIST_it it;
    // Limited to the units of e's descriptor, so an equal address on an interface outside them is
    // not met. `walk` is tested first in the condition, which skips the loop body when the index
    // has ruled out a conflict.
    for (ZEXobject_LIST_it_begin(&it, &root->ip_interfaces.ifaces, ZEXconfig_iface_desc_to_units_set_static(&e->desc));
         walk && !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const R *x = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
        // The cheap address comparison comes first; the VRF lookup is done only for a real match.
        if (x == e || network_ip_address_cmp(&x->helper_addr_gateway_ip, gw) != 0) continue;
        char xvrf[32];
        if (vrf_name(root, x->desc, xvrf) != 0) {
            ZEX_LOG_ERR("<%s:%d> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn, __LINE__);
            return -1;
        }
        if (!lh_netns_eq(vrf, xvrf)) continue;
        char other[ZEXCONFIG_IFACE_NAME_SIZE] = {};
        if (ZEXconfig_iface_stringize_desc(&x->desc, 1, other, sizeof other) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
            return -1;
        }
        zex::err::append(err, "check IP interface %s: 'ip helper-address gateway-ip' can't be configured. Address `%s` is used on interface %s",
               me.c_str(), addr, other);
        return -1;
    }
    // From here on the address is known to be free in its VRF; what remains is whether the
    // interface owns it.
    const Units active = *ZEXconfig_get_active_units_set_by_object(e);
    if (!(active & ZEXOBJECT_UNITS_SET_CLUSTER)) return 0;
    Units missing = 0;
    // The VRRP list is passed along because a virtual address counts as the interface's own too.
    // `missing` receives the units where neither holds the address.
    const int r = ZEXconfig_static_addrs_addr_assigned(&active, &root->ip_interfaces.vrrps, e, gw, &missing);
    if (r == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_assigned", -1, -1), -1;
    if (r == 1) return 0;
    zex::err::append(err, "check IP interface %s: 'ip helper-address gateway-ip' can't be configured. Address `%s` is not present on "
                "interface and not used as VRRP address", me.c_str(), addr);
    add_units(err, missing);
    return -1;
}

// Common body of the IPv4 and IPv6 checks; `version` selects the poison-reverse flag and the
// wording, `fn` the name shown in the logs. The only value accepted is a single byte of 0, and it
// is refused while poison-reverse of the same version is on.
int split_horizon(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, uint32_t version,
                  const char *fn) {
    if (!ptr && size == 0) return 0;
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}, {ptr, "ptr"}})) return -1;
    if (size != 1) {
        ZEXlog_is_ne(fn, __LINE__, "size", size, 1);
        ZEX_LOG_ERR("<%s> ivalid attribute size", fn);
        return -1;
    }
    const R *e = static_cast<const R *>(o);
    zex::err::append(err, "check IP interface %s: ", iface_name(e->desc, 0, fn).c_str());
    if (*static_cast<const uint8_t *>(ptr) != 0) {
        ZEX_LOG_ERR("<%s> split_horizon value is invalid", "ZEXconfig_ip_iface_common_check_split_horizon_attr");
        return -1;
    }
    if (ZEXconfig_ip_iface_check_L3_port_mode(root, &e->desc, err) != 0) return -1;
    // This text names no interface; the prefix appended above does.
    if (version == kVerV4 ? e->rip_poison_reverse : e->ipv6_rip_poison_reverse)
        return zex::err::append(err, "please first unconfigure '%s rip poison-reverse'", version == kVerV4 ? "ip" : "ipv6"), -1;
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_ip_iface_rip_split_horizon(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return split_horizon(root, o, ptr, size, err, kVerV4, "ZEXconfig_check_ip_iface_rip_split_horizon");
    });
}
int ZEXconfig_check_ip_iface_ipv6_rip_split_horizon(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return split_horizon(root, o, ptr, size, err, kVerV6, "ZEXconfig_check_ip_iface_ipv6_rip_split_horizon");
    });
}

// Answers 1 when the interface relays DHCP in the wanted VRF, 0 when it does not and -1 for
// missing arguments. A null `vrf` asks for any VRF other than the default one: an interface in the
// default VRF gives 0, one in a named VRF gives 1.
int ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf(ZEXconfigs *cfgs, const R *e, const char *vrf) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {e, "ip_iface"}})) return -1;
    if (!ZEXconfig_iface_desc_is_dhcp_interface(&e->desc) || !ZEXconfig_ip_iface_relays_dhcp(e)) return 0;
    // Only a positive answer counts as shut down; zero or a negative one lets the test go on.
    if (ZEXconfig_interfaces_get_shutdown_flag(&cfgs->candidate, &e->desc) > 0) return 0;
    char own[32];
    if (vrf_name(&cfgs->candidate, e->desc, own) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
        // A failed VRF lookup is logged but answered as 0, so callers see it as no relay.
        return 0;
    }
    if (vrf) return lh_netns_eq(own, vrf) ? 1 : 0;
    return lh_netns_is_default(own) ? 0 : 1;
}

}  // extern "C"

// ---- VRRP, proxy profiles and LDP hello timers ------------------------------------------

namespace {

// Indexed by the `scheme` argument of the proxy profile check, which refuses values above 1 before
// using it.
constexpr const char *kSchemes[] = {"http", "https"};

// The local URL object group of a proxy profile: it must exist and hold
// a URL or a regular expression.
int check_local_url_group(ZEXconfig_root_t *root, const char *profile, const char *group, ZEXobject_error_description *err) {
    const void *list = &root->object_group.urls;
    const int idx = ZEXconfig_object_group_urls_search(list, group, root);
    if (idx < 0) return zex::err::append(err, "check 'ip http profile %s': object-group url '%s' does not exist", profile, group), -1;
    const void *g = list_element(list, idx);
    bool any = false;
    const auto *url = static_cast<const ZEXconfig_object_group_url_t *>(g);
    // Either list may satisfy the rule. The callback sets `any` and returns false, since the first
    // element found is enough.
    for (const void *entries : {static_cast<const void *>(&url->urls), static_cast<const void *>(&url->regexps)})
        zex::core::for_each_element(entries, false, [&](const void *, uint32_t, ZEXobject_name_get_fn) { return !(any = true); });
    if (any) return 0;
    return zex::err::append(err, "check 'ip http profile %s': object-group url '%s' must contain at least one element", profile, group), -1;
}

// LDP hello timers: the interface's value, or the global one while unset.
int32_t ldp_global(ZEXconfig_root_t *root, bool holdtime) {
    uint32_t v;
    const ZEXconfig_mpls_ldp_t &ldp = root->mpls.ldp;
    memcpy(&v, holdtime ? &ldp.hello_holdtime : &ldp.hello_interval, sizeof v);
    return static_cast<int32_t>(v);
}
// Checks one hello timer against the other, since only the pair can be judged. The new value comes
// from ptr, the other timer from the interface or, when that is -1, from the global settings.
// `holdtime` tells which of the two is being set.
int ldp_hello(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, bool holdtime,
              const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (ptr && size == 0) return ZEXlog_is_eq(fn, __LINE__, "size", 0, 0), -1;
    const R *e = static_cast<const R *>(o);
    // Used when ptr is null: 15 for the holdtime, 5 for the interval.
    int32_t value = holdtime ? 15 : 5;
    if (ptr) memcpy(&value, ptr, size < 4 ? size : 4);
    int32_t other = holdtime ? e->ldp_hello_interval : e->ldp_hello_holdtime;
    // Negated because the global value wanted is that of the other timer. Setting a holdtime of 30
    // on an interface whose interval is -1, with a global interval of 10, compares 30 with 10.
    if (other == -1) other = ldp_global(as_root(root), !holdtime);
    // Puts the two back into fixed roles, so the comparison below is the same whichever timer is
    // being set.
    const int32_t hold = holdtime ? value : other, interval = holdtime ? other : value;
    char prefix[128];
    snprintf(prefix, sizeof prefix, "check mpls ldp af ipv4 iface '%s':", iface_name(e->desc, 0, fn).c_str());
    if (ZEXconfig_mpls_ldp_is_hello_holdtime_less(&hold, &interval, prefix, err) == 0)
        return 0;
    zex::err::append(err, "%s failed to check if discovery holdtime less than interval", prefix);
    return -1;
}

}  // namespace

extern "C" {

// Checks the enabled VRRP groups of the interface on all units; disabled ones are passed over.
// Stops at the first group that fails.
int ZEXconfig_ip_iface_check_vrrps(ZEXconfigs *cfgs, R *e, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {e, "data"}, {err, "err"}})) return -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    int rc = 0;
    for_each_vrrp_of(vrrps_of(root->ip_interfaces), ZEXOBJECT_UNITS_SET_ALL, e->desc, [&](const ZEXconfig_vrrp_t &cg) {
        if (!cg.enable) return true;
        // The attribute checks take their object through a non-const pointer, while the walk hands
        // out const records.
        auto *g = const_cast<ZEXconfig_vrrp_t *>(&cg);
        // The tests run from left to right and stop at the first failure. A vrid or track_id of -1
        // is unset and its check is skipped; the enable and inherited vrid checks run for every
        // enabled group.
        if ((g->vrid != -1 && ZEXconfig_check_vrrp_vrid(static_cast<void *>(root), static_cast<void *>(g),
                                  static_cast<const void *>(&g->vrid), 4u, err)) ||
            (g->track_id != -1 && ZEXconfig_check_vrrp_track_id(static_cast<void *>(root), static_cast<void *>(g),
                                      static_cast<const void *>(&g->track_id), 4u, err)) ||
            ZEXconfig_check_vrrp_enable(static_cast<void *>(root), static_cast<void *>(g),
                static_cast<const void *>(&g->enable), 1u, err) ||
            ZEXconfig_check_vrrp_inherit_vrid_exist(static_cast<void *>(root), static_cast<void *>(g), err))
            rc = -1;
        // Returning false ends the walk, so later groups add nothing to err.
        return rc == 0;
    });
    return rc;
}

// Shared by http and https. The named profile must exist, have a default action and refer only to
// usable object groups in the local URL entries visited, and the interface must not use a BRAS
// object group as well. Returns at the first rule broken.
int ZEXconfig_check_ip_iface_proxy_profile(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                                           uint32_t scheme) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ip_iface_proxy_profile", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}, {ptr, "ptr"}})) return -1;
        if (size < 1 || size > 32) return ZEXlog_out_of_range("ZEXconfig_check_ip_iface_proxy_profile", __LINE__, "size", 1, size, 32), -1;
        // `scheme` indexes kSchemes below, which has two entries.
        if (scheme > 1) return ZEXlog_out_of_range("ZEXconfig_check_ip_iface_proxy_profile", __LINE__, "scheme", 0, scheme, 1), -1;
        const R *e = static_cast<const R *>(o);
        const std::string n = iface_name(e->desc, 0, "ZEXconfig_check_ip_iface_proxy_profile");
        if (e->bras_object_group_name[0])
            return zex::err::append(err, "check interface %s: It's impossible to use a proxy and a BRAS on the interface at the same time", n.c_str()), -1;
        // The value may fill its field without a terminator; the bounded copy gives a terminated
        // string for the comparison and the messages.
        const std::string want(static_cast<const char *>(ptr), strnlen(static_cast<const char *>(ptr), size));
        // The profiles, and a profile's URL lists, stand together from slot 0.
        const ZEXconfig_http_proxy_profile_t *profile = nullptr;
        for (const ZEXconfig_http_proxy_profile_t &p : as_root(root)->http_proxy.profiles.element) {
            if (!ZEXobject_in_use(&p)) break;
            if (strncmp(p.name, want.c_str(), size) == 0) {
                profile = &p;
                break;
            }
        }
        const char *s = kSchemes[scheme];
        if (!profile) return zex::err::append(err, "check interface %s: 'ip %s proxy %s': http profile not found", n.c_str(), s, want.c_str()), -1;
        // A default_action of 0 counts as none set.
        if (profile->default_action == 0)
            return zex::err::append(err, "check interface %s: 'ip %s proxy %s': http profile must contain the default action", n.c_str(), s,
                          want.c_str()), -1;
        const std::string pname(profile->name, strnlen(profile->name, sizeof profile->name));
        for (const ZEXconfig_http_proxy_profile_url_t &u : profile->urls.element) {
            if (!ZEXobject_in_use(&u) || u.type != ZEXCONFIG_HTTP_PROXY_URLS_LOCAL) break;
            const std::string group(u.name, strnlen(u.name, sizeof u.name));
            // A non-zero result is passed on at once, so only the first bad group is reported.
            if (const int rc = check_local_url_group(as_root(root), pname.c_str(), group.c_str(), err)) return rc;
        }
        return 0;
    });
}

int ZEXconfig_check_ip_iface_http_proxy_profile(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    // Absent values are let through here because the shared check insists on a pointer.
    if (!ptr && size == 0) return 0;
    return ZEXconfig_check_ip_iface_proxy_profile(root, o, ptr, size, err, 0);
}
int ZEXconfig_check_ip_iface_https_proxy_profile(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (!ptr && size == 0) return 0;
    return ZEXconfig_check_ip_iface_proxy_profile(root, o, ptr, size, err, 1);
}

// A null ptr is passed on, unlike in the proxy wrappers above: ldp_hello then tests 15 against the
// interval in force, so dropping the interface's holdtime is checked as well.
int ZEXconfig_check_ip_iface_ldp_hello_holdtime(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return ldp_hello(root, o, ptr, size, err, true, "ZEXconfig_check_ip_iface_ldp_hello_holdtime");
    });
}
int ZEXconfig_check_ip_iface_ldp_hello_interval(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Here false marks the value as the interval, so it is compared with the holdtime in
        // force; a null ptr stands for 5.
        return ldp_hello(root, o, ptr, size, err, false, "ZEXconfig_check_ip_iface_ldp_hello_interval");
    });
}

}  // extern "C"
