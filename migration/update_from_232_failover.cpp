// Upgrade of the configuration format 232 to 233, second part: the failover
// settings of five sources gather per VRF in the new root node "failovers";
// BGP next hops, timers, the screen log, MAC matches, NHRP servers, auxiliary
// lines and syslog process filters change shape.
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <string_view>

#include "lh.h"
#include "migration/steps_193_281.hpp"
#include "migration/update_from_232.h"

using namespace zex::mig;

namespace {

// Runs a table of sub-steps over the tree that the first part has left, the largest of which
// gathers failover settings. There each source looks up its VRF in a FailoverNode and offers its
// settings with a priority, which the node checks against the highest one accepted for that VRF.
// The sources run from priority 5 down to 1, so the first to place a setting in a VRF shuts out
// those after it. The other sub-steps are independent edits in place.
constexpr const char *kStep = "update_from_232";

// The keys of a failover member, in the order of their marks.
constexpr const char *kFailoverKeys[] = {"ip-source",         "remote-address",  "remote-object-group",
                                         "vrrp-group",        "multicast-address", "multicast-group"};

// The index doubles as a bit position: "remote-address" gives 1, so its mark is 1u << 1, or 2. A
// null or unknown key gives -1.
int failover_key_index(const char *key) {
    for (size_t i = 0; key && i < std::size(kFailoverKeys); ++i)
        if (strcmp(kFailoverKeys[i], key) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

extern "C" int need_to_update_failover_attrs(failover_vrf_entry *entry, const char *new_key, uint32_t priority) {
    // The priority belongs to the whole VRF, not to one key. Once a source with priority 5 was
    // accepted, one with 4 is refused even for a key that is still free. An equal priority passes,
    // which lets one source write several keys.
    if (!entry || failover_key_index(new_key) < 0 || priority < entry->priority) return 0;
    entry->priority = priority;
    return 1;
}

extern "C" void set_active_attr(failover_vrf_entry *entry, const char *key) {
    const int i = failover_key_index(key);
    if (entry && i >= 0) entry->active_attrs |= 1u << i;
}

namespace {

// In place of the member's old value, whatever it was.
bool replace_value(cJSON *obj, cJSON *item, cJSON *value) {
    // A value that could not be allocated arrives as null and fails here, before the old item is
    // touched.
    return value && replace_in_place(obj, item, value);
}

int update_bgps(cJSON *root) {
    for (cJSON *bgp : members(at(root, {"routing", "bgps"})))
        for (const char *list : {"groups", "neighbors"})
            for (cJSON *peer : members(cJSON_GetObjectItem(bgp, list)))
                for (cJSON *af : members(cJSON_GetObjectItem(peer, "afs")))
                    if (cJSON *nhs = cJSON_GetObjectItem(af, "next-hop-self"))
                        if (!replace_value(af, nhs, cJSON_CreateString("all"))) return -1;
    return 0;
}

int update_archive(cJSON *root) {
    cJSON *archive = cJSON_GetObjectItem(root, "archive");
    cJSON *period = cJSON_GetObjectItem(archive, "time-period");
    // The largest period kept is 525600: 525600 stays, while 525601 and 600000 both become 525600.
    if (!period || int_of(period) < 525601) return 0;
    return replace_value(archive, period, cJSON_CreateNumber(525600)) ? 0 : -1;
}

// Replaces a number member outside its new bounds, at the end of the object.
void clamp_to_end(cJSON *obj, const char *key, bool below, int bound, int value) {
    cJSON *item = cJSON_GetObjectItem(obj, key);
    // With below set, values under the bound are replaced, otherwise values from the bound
    // upwards. A holdtime of 1 becomes 2 and 2 stays; a keepalive of 32768 becomes 32767 and 32767
    // stays.
    if (!item || (below ? int_of(item) >= bound : int_of(item) < bound)) return;
    cJSON_Delete(cJSON_DetachItemViaPointer(obj, item));
    put_number(obj, key, value);
}

int update_timers(cJSON *openvpn_objs) {
    if (!zex::given(
            __func__, __LINE__, {{openvpn_objs, "openvpn_objs"}})) {
        return -1;
    }
    for (cJSON *o : members(openvpn_objs)) {
        clamp_to_end(o, "holdtime", true, 2, 2);
        clamp_to_end(o, "keepalive", false, 32768, 32767);
    }
    return 0;
}

int update_openvpn_timers(cJSON *root) {
    // A file without OpenVPN servers or tunnels has no timers to bound.
    for (cJSON *list : {at(root, {"security", "remote-access", "openvpn-servers"}), at(root, {"tunnels", "openvpns"})})
        if (list && update_timers(list) != 0) return -1;
    return 0;
}

// The log flags of the firewall screens gather in "firewall-screen-log"; the
// screens keep their other settings.
int update_screen_log(cJSON *root) {
    cJSON *security = cJSON_GetObjectItem(root, "security");
    if (!security) return 0;
    // Taken out before the screen is looked up, so the flag leaves the security node even when
    // there is no firewall screen to go with it.
    Owned detailed = detach(security, "screen-log-detailed");
    cJSON *screen = cJSON_GetObjectItem(security, "firewall-screen");
    if (!screen) return 0;
    Owned logs[] = {detach(cJSON_GetObjectItem(screen, "ddos"), "log"),
                    detach(cJSON_GetObjectItem(screen, "packets"), "log"),
                    detach(cJSON_GetObjectItem(screen, "recon"), "log"), std::move(detailed)};
    // Must keep the order of logs, since the loop below pairs the two by index.
    constexpr const char *kKeys[] = {"ddos", "packets", "recon", "screen-log-detailed"};
    bool any = false;
    for (const Owned &l : logs) any |= l != nullptr;
    // Without any log flag no empty "firewall-screen-log" is created.
    if (!any) return 0;
    Owned log(cJSON_CreateObject());
    if (!log) return -1;
    for (size_t i = 0; i < std::size(logs); ++i)
        if (logs[i] && !put(log.get(), kKeys[i], std::move(logs[i]))) return -1;
    return put(security, "firewall-screen-log", std::move(log)) ? 0 : -1;
}

// The failover node under construction: its members by VRF and the priority
// bookkeeping of each VRF.
class FailoverNode {
public:
    // The node is borrowed: the tree owns it and must outlive this object.
    explicit FailoverNode(cJSON *node) : node_(node) {}

    // The member of the VRF, found or created. A created member is not yet in
    // the node: the caller attaches it or lets it go.
    struct Member {
        // Points either at a member already in the node or at the object held by created. It stays
        // usable after attach, because the tree takes over that same object.
        cJSON *obj;
        Owned created;
        failover_vrf_entry *entry;
        void attach(FailoverNode &n, const char *vrf) {
            // Does nothing for a member that was found, or on a second call, as created is then
            // null.
            if (created) add(n.node_, vrf, std::move(created));
        }
    };

    Member member(const char *vrf) {
        Member m{nullptr, nullptr, entry(vrf)};
        // Uses the same comparison as entry, so a member and its bookkeeping are matched by one
        // rule.
        for (cJSON *f : members(node_))
            if (lh_netns_eq(f->string, vrf)) return Member{f, nullptr, m.entry};
        m.created.reset(cJSON_CreateObject());
        m.obj = m.created.get();
        return m;
    }

    // Writes the item under the key when the source's priority allows it.
    static void offer(Member &m, const char *key, Owned item, uint32_t priority) {
        // The order of the tests matters: need_to_update_failover_attrs raises the priority of the
        // VRF, so a missing item must be turned away before it is called. A refused item is freed
        // on return.
        if (!item || !m.obj || !need_to_update_failover_attrs(m.entry, key, priority)) return;
        if (put(m.obj, key, std::move(item))) set_active_attr(m.entry, key);
    }

private:
    // The bookkeeping of the VRF, appended on first use. Names are compared
    // whole, so that two long names with a common start stay apart.
    failover_vrf_entry *entry(const char *vrf) {
        for (auto &[name, e] : entries_)
            if (lh_netns_eq(name.c_str(), vrf)) return &e;
        failover_vrf_entry e{};
        // The entry starts zeroed and the last byte is not written, so a cut name still ends
        // properly. The whole name is kept beside it for comparing.
        strncpy(e.vrf, vrf, sizeof e.vrf - 1);
        return &entries_.emplace_back(vrf, e).second;
    }

    cJSON *node_;
    // Member keeps a pointer to its entry while others may be appended. A deque leaves references
    // to its elements valid on appending at the end; a vector could move them.
    std::deque<std::pair<std::string, failover_vrf_entry>> entries_;
};

struct Move {
    const char *from, *to;
};

// A source whose members move unchanged; its failover member stays even
// when nothing was taken from it.
void take_members(FailoverNode &node, cJSON *src, const char *vrf, uint32_t priority, std::initializer_list<Move> moves) {
    FailoverNode::Member m = node.member(vrf);
    // Attached before anything is offered, so the member stays even if all offers are refused.
    m.attach(node, vrf);
    // The setting is detached before its priority is judged, so a refused one disappears from the
    // source too.
    for (const Move &mv : moves) FailoverNode::offer(m, mv.to, detach(src, mv.from), priority);
}

Owned ip_source_of(const cJSON *address) {
    Owned source(cJSON_CreateObject());
    // Builds the same form as the first part, type 1 with the address as value. The first part
    // does not convert crypto-sync, so its local address is still plain text.
    if (!put_number(source.get(), "type", 1) || !put_string(source.get(), "value", text(address))) return nullptr;
    return source;
}

void take_softgre(FailoverNode &node, cJSON *sg) {
    FailoverNode::Member m = node.member("1");
    Owned peer = detach(sg, "peer-address");
    Owned vrrp = detach(sg, "vrrp-group");
    if (peer) FailoverNode::offer(m, "remote-address", Owned(cJSON_CreateString(text(peer.get()))), 2);
    if (vrrp) FailoverNode::offer(m, "vrrp-group", Owned(cJSON_CreateNumber(int_of(vrrp.get()))), 2);
    // Nothing was taken, so a newly created member is freed here instead of leaving an empty VRF
    // in the node.
    if (!peer && !vrrp) return;
    // Set whenever the source had a setting, even if a higher priority kept that setting out of
    // the node.
    put_bool(sg, "failover", true);
    m.attach(node, "1");
}

void take_bras(FailoverNode &node, cJSON *bras_global) {
    // The one global peer address leaves the global node at once, but is offered just for an entry
    // in the default VRF. It is kept until the loop ends and read as text, not moved.
    Owned peer = detach(bras_global, "peer-address");
    for (cJSON *bras : members(cJSON_GetObjectItem(bras_global, "brases"))) {
        FailoverNode::Member m = node.member(bras->string);
        const bool with_peer = peer && lh_netns_is_default(bras->string);
        if (with_peer) FailoverNode::offer(m, "remote-address", Owned(cJSON_CreateString(text(peer.get()))), 1);
        Owned vrrp = detach(bras, "vrrp-group");
        if (vrrp) FailoverNode::offer(m, "vrrp-group", Owned(cJSON_CreateNumber(int_of(vrrp.get()))), 1);
        if (!with_peer && !vrrp) continue;
        put_bool(bras, "failover", true);
        m.attach(node, bras->string);
    }
}

int update_failovers(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    cJSON *failovers = cJSON_CreateObject();
    // The tree owns the new node from here on and the raw pointer is used to fill it. A file
    // without any source keeps an empty "failovers".
    if (!put(root, "failovers", failovers)) return -1;
    FailoverNode node(failovers);
    if (cJSON *fw = at(root, {"security", "firewall-failover"}))
        take_members(node, fw, "1", 5,
                     {{"ip-source", "ip-source"},
                      {"destination-address", "remote-address"},
                      {"destination-object-group", "remote-object-group"},
                      {"multicast-address", "multicast-address"},
                      {"multicast-group", "multicast-group"},
                      {"vrrp-group", "vrrp-group"}});
    // The key of a DHCP failover is its VRF name, while the firewall, crypto-sync and SoftGRE
    // settings go to VRF "1".
    for (cJSON *dhcp : members(at(root, {"dhcp-server", "failovers"})))
        take_members(node, dhcp, dhcp->string, 4,
                     {{"ip-source", "ip-source"},
                      {"remote-address", "remote-address"},
                      {"remote-object-group", "remote-object-group"},
                      {"vrrp-group", "vrrp-group"}});
    if (cJSON *sync = cJSON_GetObjectItem(root, "crypto-sync")) {
        FailoverNode::Member m = node.member("1");
        m.attach(node, "1");
        // A local address that is not text stays where it is.
        if (text_of(sync, "local-address")) {
            Owned address = detach(sync, "local-address");
            FailoverNode::offer(m, "ip-source", ip_source_of(address.get()), 3);
        }
        for (const char *key : {"remote-address", "vrrp-group"}) FailoverNode::offer(m, key, detach(sync, key), 3);
    }
    if (cJSON *sg = cJSON_GetObjectItem(root, "softgre-controller")) take_softgre(node, sg);
    if (cJSON *bras = cJSON_GetObjectItem(root, "bras-global")) take_bras(node, bras);
    return 0;
}

void update_ospf_timers(cJSON *root) {
    for (cJSON *iface : members(at(root, {"ip-interfaces", "ifaces"})))
        for (const char *ospf : {"ospf", "ipv6-ospf"})
            for (const char *key : {"dead-interval", "wait-interval"}) {
                cJSON *item = at(iface, {ospf, key});
                // Only the value 1 is raised to 2, and the item keeps its place in the object.
                if (cJSON_IsNumber(item) && item->valueint == 1) cJSON_SetNumberValue(item, 2);
            }
}

int update_security_zone_object_group_mac(cJSON *root) {
    for (cJSON *rule : members(at(root, {"security", "zone-pair-rules"}))) {
        cJSON *match = cJSON_GetObjectItem(rule, "match");
        if (!match) continue;
        for (const char *crit : {"source_mac", "destination_mac"})
            if (update_rule_match(cJSON_GetObjectItem(match, crit), "address", "mac") != 0) return -1;
    }
    return 0;
}

// Whether the NHS key names that address: the address itself, or the address
// followed by its prefix length.
bool nhs_names(const char *nhs, std::string_view address) {
    return strncmp(nhs, address.data(), address.size()) == 0 &&
           (nhs[address.size()] == '\0' || nhs[address.size()] == '/');
}

// Every NHRP map names its server among the NHS entries.
void update_nhrp_servers(cJSON *root) {
    for (cJSON *gre : members(at(root, {"tunnels", "gres"}))) {
        cJSON *nhrp = cJSON_GetObjectItem(gre, "nhrp");
        cJSON *maps = cJSON_GetObjectItem(nhrp, "nhrp-maps");
        // A tunnel without maps keeps its NHS entries as they are, prefix lengths included.
        if (!maps) continue;
        cJSON *nhses = cJSON_GetObjectItem(nhrp, "nhrp-nhses");
        for (cJSON *map : members(maps)) {
            // The server address is the part of the map key before the first blank; a key without
            // a blank is skipped.
            const char *blank = strchr(map->string, ' ');
            if (!blank) continue;
            const std::string address(map->string, static_cast<size_t>(blank - map->string));
            bool listed = false;
            for (cJSON *nhs : members(nhses)) listed |= nhs_names(nhs->string, address);
            if (listed) continue;
            if (!nhses && !put(nhrp, "nhrp-nhses", cJSON_CreateObject())) return;
            // Looked up again because the list may have been created just above.
            nhses = cJSON_GetObjectItem(nhrp, "nhrp-nhses");
            add(nhses, address, cJSON_CreateObject());
        }
        for (cJSON *nhs : members(nhses)) {
            if (cJSON_GetObjectItem(nhs, "no-register")) {
                cJSON_Delete(cJSON_DetachItemViaPointer(nhses, nhs));
                continue;
            }
            if (char *slash = strchr(nhs->string, '/')) rename_json_attr(nhs, std::string(nhs->string, static_cast<size_t>(slash - nhs->string)).c_str());
        }
        for (cJSON *nhs : members(nhses))
            for (cJSON *earlier = nhses->child; earlier != nhs; earlier = earlier->next)
                if (strcmp(earlier->string, nhs->string) == 0) {
                    cJSON_Delete(cJSON_DetachItemViaPointer(nhses, nhs));
                    break;
                }
    }
}

int update_line_aux(cJSON *root) {
    cJSON *auxes = at(root, {"access", "lines", "auxes"});
    for (cJSON *aux : members(auxes)) {
        const size_t len = strlen(aux->string);
        const long long size = static_cast<long long>(len) + 5;
        // A key needs five characters, as "aux 3" has. The sum in size serves the message alone:
        // four characters give 9 >= 9.
        if (len < 5) {
            ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_ME check failed: %s (%lld >= %lld) !!!", ZEXlog_process_name(),
                       ZEXlog_pid(), __func__, __LINE__, "rc", 9LL, size);
            return -1;
        }
        // Just the last character is carried over: "aux 3" becomes "aux 1/0/3". Keys that end
        // alike become the same, which the call after the loop deals with.
        rename_json_attr(aux, format("aux 1/0/%c", aux->string[len - 1]).c_str());
    }
    drop_overridden_members(auxes);
    return 0;
}

// The retired process name goes from every process filter of the syslog
// settings; a filter must name its processes.
int strip_process_filters(cJSON *obj) {
    // Descends until a member has a "match" and goes no deeper there, so filters are found at any
    // depth of the syslog settings.
    for (cJSON *m : members(obj)) {
        if (cJSON *match = cJSON_GetObjectItem(m, "match")) {
            cJSON *processes = cJSON_GetObjectItem(match, "processes");
            if (!processes) {
                ZEX_LOG_ERR("element 'match' can't exists alone w/o element 'proccess'");
                return -1;
            }
            // Removing a name that is not listed does nothing. The "processes" node stays even if
            // this was its last entry.
            cJSON_DeleteItemFromObject(processes, "cp-mgr");
        } else if (strip_process_filters(m) != 0) {
            return -1;
        }
    }
    return 0;
}

int update_match_process_name(cJSON *root) { return strip_process_filters(cJSON_GetObjectItem(root, "syslog")); }

}  // namespace

namespace zex::mig {

int update_from_232_remaining(cJSON *root, const Report &rep) {
    // The two entries without a name wrap methods that give no result; they answer 0 each time, so
    // there is no failure to name.
    static constexpr SubStep kSubsteps[] = {
        {update_bgps, "update_bgps"},
        {update_archive, "update_archive"},
        {update_openvpn_timers, "update_openvpn_timers"},
        {update_screen_log, "update_screen_log"},
        {update_failovers, "update_failovers"},
        {[](cJSON *r) {
             update_ospf_timers(r);
             return 0;
         },
         nullptr},
        {update_security_zone_object_group_mac, "update_security_zone_object_group_mac"},
        {[](cJSON *r) {
             update_nhrp_servers(r);
             return 0;
         },
         nullptr},
        {update_line_aux, "update_line_aux"},
        {update_match_process_name, "update_match_process_name"},
    };
    return run_substeps(kSubsteps, root, rep, kStep, 0);
}

}  // namespace zex::mig
