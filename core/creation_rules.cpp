// The table of the creation rules that read other nodes than their list, and
// the validation area that runs them again on the final tree.
#include "core/creation_rules.hpp"

#include <iterator>

#include "error_record.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/ip.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/mpls.h"
#include "zexconfig/qos.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"

namespace zex::core {

namespace {

// These paths label rows of kRules and nothing here looks a list up by them. What groups rows for
// check_creation_rules is the recheck pointer, so a new rule belongs directly beside the rows that
// carry the same function. Placed after a row with a different or null pointer, it would make that
// function run a second time. A rule that another check holds leaves the pointer null and names
// that check in held_by, which is plain text and is not called from here.
constexpr const char *kSubs = "interfaces.subs";
// Many Q-in-Q rules mirror those of sub-interfaces, yet each row keeps its own text, because the
// text has to match what that list's create writes. The internal-usage rule for port-channels, for
// example, ends in "port-channel" for sub-interfaces but in "trunks" here.
constexpr const char *kQinqs = "interfaces.qinqs";
// Pseudowires and autodiscovery exclude each other within a VPLS, so the rule appears from both
// sides: once under this list and once under the autodiscoveries, each with its own re-check and
// its own reason.
constexpr const char *kPws = "mpls.l2vpn.pws";

// One row per rule; rows of one list lie together and name the same re-check.
const CreationRule kRules[] = {
    {kSubs, "the parent is in mode routerport or hybrid",
     "Can not create sub interface on interface %s, set mode routerport or hybrid first",
     ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "the parent port is no member of a port-channel", "interface '%s' is used in port-channel %u",
     ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "the VLAN is not the parent's PVID",
     "check 'subinterface': can't create %s (this PVID '%d' using in the interface %s)",
     ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "the VLAN is not tagged on the parent",
     "check 'subinterface': can't create %s (interface %s already added as tagged)",
     ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "the VLAN is not untagged on the parent",
     "check 'subinterface': can't create %s (interface %s already added as untagged)",
     ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "the parent port is no mirroring analyzer",
     "check 'subinterface': can't create %s (interface %s have configurated port mirroring)",
     ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "no VLAN of a port-channel parent's VLAN id exists",
     "check 'subinterface': can't create %s (unconfigure VLAN %d first)", ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "under a port-channel, every port and port-channel filters ingress",
     "check 'subinterface': can't create %s if ingress filtering disable on some ports",
     ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "no port of the units keeps the VLAN as its internal-usage VLAN",
     "VID %d reserved by 'internal-usage-vlan' in ports", ZEXconfig_interfaces_subs_check_creation_rules},
    {kSubs, "no port-channel of the units keeps the VLAN as its internal-usage VLAN",
     "VID %d reserved by 'internal-usage-vlan' in port-channel", ZEXconfig_interfaces_subs_check_creation_rules},

    {kQinqs, "the sub-interface below is in no bridge group",
     "check 'Q-in-Q': can't create %s (subinterface '%s.%d' exist in bridge group)",
     ZEXconfig_interfaces_qinqs_check_creation_rules},
    {kQinqs, "the parent port is no member of a port-channel", "interface '%s' is used in port-channel %u",
     ZEXconfig_interfaces_qinqs_check_creation_rules},
    {kQinqs, "the VLAN is not the parent's PVID", "check 'Q-in-Q': can't create %s (this pvid '%d' using in the interface %s)",
     ZEXconfig_interfaces_qinqs_check_creation_rules},
    {kQinqs, "the VLAN is not tagged on the parent, nor all VLANs by general-auto-all",
     "check 'Q-in-Q': can't create %s (interface %s already added as tagged)", ZEXconfig_interfaces_qinqs_check_creation_rules},
    {kQinqs, "the VLAN is not untagged on the parent, nor all VLANs by general-auto-all",
     "check 'Q-in-Q': can't create %s (interface %s already added as untagged)", ZEXconfig_interfaces_qinqs_check_creation_rules},
    {kQinqs, "the parent port is no mirroring analyzer",
     "check 'Q-in-Q': can't create %s (interface %s have configurated port mirroring)",
     ZEXconfig_interfaces_qinqs_check_creation_rules},
    {kQinqs, "no port of the units keeps the VLAN as its internal-usage VLAN",
     "vid %d reserved by 'internal-usage-vlan' in ports", ZEXconfig_interfaces_qinqs_check_creation_rules},
    {kQinqs, "no port-channel of the units keeps the VLAN as its internal-usage VLAN",
     "vid %d reserved by 'internal-usage-vlan' in trunks", ZEXconfig_interfaces_qinqs_check_creation_rules},

    {kPws, "a VPLS in autodiscovery mode takes no pseudowire",
     "check 'vpls %s': can not create pseudowire because autodiscovery mode is used", ZEXconfig_mpls_l2vpn_pws_check_creation_rules},
    {kPws, "no autodiscovery has the pseudowire's id as its VPN id",
     "check '%s %s': 'pseudowire ID' is already in use in the 'vpls %.*s'", ZEXconfig_mpls_l2vpn_pws_check_creation_rules},
    {"mpls.l2vpn.autodiscoveries", "a VPLS with pseudowires takes no autodiscovery",
     "check 'vpls %s': can not enable autodiscovery mode because pseudowire(s) are created",
     ZEXconfig_mpls_l2vpn_autodiscoveries_check_creation_rules},

    {"security.remote-access.openvpn-servers[].addresses", "the server has a tunnel type", "configure tunnel type first",
     ZEXconfig_openvpn_server_addresses_check_creation_rules},
    {"security.remote-access.openvpn-servers[].addresses", "the server's tunnel is routed (\"ip\")",
     "subnet for user can configure only with tunnel 'ip'", ZEXconfig_openvpn_server_addresses_check_creation_rules},

    {"security.ike.subnets", "a remote network's gateway takes no remote clients",
     "check IKE gateway '%.32s': it is not possible to use the 'remote network dynamic client' and 'remote network' at the same time",
     ZEXconfig_ike_subnets_check_creation_rules},

    {"ip-interfaces.ifaces[].dhcp6-relay", "the inbound interface has IPv6 on", "check 'dhcp-relay' : IPv6 disabled on interface '%s'",
     ZEXconfig_ip_iface_dhcp6_relays_check_creation_rules},
    {"ip-interfaces.ifaces[].dhcp6-relay", "no other interface of the units relays DHCPv6",
     "check 'dhcp-relay': ipv6 dhcp-relay already being used, disable ipv6 dhcp-relay first",
     ZEXconfig_ip_iface_dhcp6_relays_check_creation_rules},
    // Both follow from one relaying interface per units, which the rule above holds.
    {"ip-interfaces.ifaces[].dhcp6-relay", "the outbound interface is no other relay's outbound interface",
     "check 'dhcp-relay': interface '%s' already being used as an output interfaces in dhcp-relay",
     ZEXconfig_ip_iface_dhcp6_relays_check_creation_rules},
    {"ip-interfaces.ifaces[].dhcp6-relay", "the outbound interface relays DHCPv6 itself",
     "check 'dhcp-relay': interface '%s' already being used as an input interfaces in dhcp-relay",
     ZEXconfig_ip_iface_dhcp6_relays_check_creation_rules},

    {"dhcp-server.pools[].options", "the pool has no vendor suboptions", "DHCP option 43 already configured as command vendor-specific",
     ZEXconfig_dhcp_server_vendor_subopts_check_creation_rules},
    {"dhcp-server.pools[].vendor-subopts", "the pool has no option 43", "vendor-specific already configured as command 'option 43'",
     ZEXconfig_dhcp_server_vendor_subopts_check_creation_rules},
    {"dhcp-server.vendor-ids[].vendor-subopts", "the vendor id has no vendor-specific options",
     "vendor-specific-suboptions already configured as command 'vendor-specific-options'",
     ZEXconfig_dhcp_server_vendor_subopts_check_creation_rules},

    {"http-proxy.profiles[].urls", "a remote URL list has the filters' server URL",
     "check urls: Set 'ip http proxy server-url' before using the remote type", ZEXconfig_http_proxy_profile_urls_check_creation_rules},

    // A class map's match lists: each list's create reads the others.
    {"qos.class-maps[].acls", "the class map matches no application group", "class map '%s' already have application list match",
     ZEXconfig_qos_class_maps_check_creation_rules},
    {"qos.class-maps[].acls", "the class map matches no URL group", "class map '%s' already have url list match",
     ZEXconfig_qos_class_maps_check_creation_rules},
    {"qos.class-maps[].apps, urls", "the class map matches no access group", "class map '%s' already have access group match",
     ZEXconfig_qos_class_maps_check_creation_rules},
    {"qos.class-maps[].acls", "the access group has an enabled rule, and each passes its check",
     "check ip access-list '%s': no enabled rules.", nullptr, "ZEXconfig_check_qos_class_map_acl"},

    // Held by the areas' checks already.
    {"security.zone-pairs", "both zones lie in one VRF", "security zones '%s' and '%s' are included in different VRF instances",
     nullptr, "ZEXconfig_check_security_zone_pair"},
    {"schedulers[].days[].timers", "the day is not all-day", "check 'all-day' for '%s': delete 'all-day' first", nullptr,
     "ZEXconfig_check_scheduler_day_all_day"},
    {"vlans", "no port keeps the VLAN as its internal-usage VLAN", "VID %d reserved by 'internal-usage-vlan' in port '%s'", nullptr,
     "ZEXconfig_check_interfaces_port_internal_usage_vlan"},
    {"vlans", "no port-channel keeps the VLAN as its internal-usage VLAN", "VID %d reserved by 'internal-usage-vlan' in port-channel",
     nullptr, "ZEXconfig_check_interfaces_trunk_internal_usage_vlan"},
    {"routing.bgps[].neighbors", "no IP interface of the instance's VRF and units holds the neighbour's address",
     "neighbor's address exist on interface %s", nullptr, "ZEXconfig_check_ip_ifaces"},
};

}  // namespace

// The span views the static table itself, so it stays valid for the life of the program and
// nothing has to be freed. It also holds the rows whose recheck is null, so a caller that wants to
// run the rules must test the pointer before calling it.
std::span<const CreationRule> creation_rules() { return kRules; }

// Walks the 41 rows but makes only 10 calls when nothing is refused, since one re-check covers a
// whole run of rows. Both pointers are handed on as they come, without a test here. The outcome is
// all or nothing: 0 with a cleared record, or -1 with the text of the first re-check that refused,
// so later rules stay unexamined until the first conflict is resolved.
int check_creation_rules(ZEXconfig_root_t *root, ZEXobject_error_description *err) {
    // An index is used because the decision for a row needs the row before it.
    for (size_t i = 0; i < std::size(kRules); ++i) {
        // A row is skipped when it has no re-check or repeats that of its predecessor. Row 0 runs
        // the sub-interface re-check, rows 1 to 9 are skipped, and row 10 runs the one for Q-in-Q.
        // Paths do not matter: rows 28 to 30 name three different DHCP lists but share one
        // function, which runs once. Only direct neighbours are compared, which is why the
        // grouping of the table has to be kept. The test for i > 0 keeps row 0 from reading in
        // front of the array.
        if (!kRules[i].recheck || (i > 0 && kRules[i].recheck == kRules[i - 1].recheck)) continue;
        // Any non-zero answer counts as a refusal and is passed on as -1. Returning at once leaves
        // the reason in err, because neither a later re-check nor the clear below gets to touch
        // it.
        if (kRules[i].recheck(root, err) != 0) return -1;
    }
    // Reached only when every re-check answered 0. Whatever text one of them, or an earlier step,
    // left in the record is dropped here, so an accepted tree does not come with a message.
    zex::err::clear(err);
    return 0;
}

// `why` is a record apart from err: its text is read as an argument of the very call that rewrites
// err, so a re-check lets the rules write into a record of its own and passes that one here.
// `list` should be the path as the table spells it, and `element` the name under which the list
// knows the element.
int creation_rule_broken(ZEXobject_error_description *err, const char *list, const char *element,
                         const ZEXobject_error_description &why) {
    // Replacing, not appending, keeps this the only text, as check_creation_rules promises. With
    // list "mpls.l2vpn.pws" and element "a", the result starts with mpls.l2vpn.pws["a"]: and
    // continues with the reason.
    zex::err::replace(err, "%s[\"%s\"]: %s", list, element, zex::err::text(&why));
    // The constant answer lets a re-check end with a return of this call, which
    // check_creation_rules then sees as a refusal.
    return -1;
}

}  // namespace zex::core
