// PPP settings of the serial links (E1 links and multilink bundles): the node,
// its "auth" enumeration and the checks of its addresses, password and
// MTU/MRU against the E1 port that carries the link.
#include "error_record.hpp"
#include "slots.hpp"

#include "network.h"
#include "zexconfig/mtu.h"
#include "zexconfig/access.h"
#include "zexconfig/security_firewall.h"

using namespace zex::logical;


namespace {

using PPP = ZEXconfig_interfaces_ppp_t;
using E1 = ZEXconfig_interfaces_e1_link_t;
// The port that carries the link needs an MTU at least this much above the link's own MTU or MRU:
// 1500 on the link asks for 1510 on the port.
constexpr uint32_t kMtuMargin = 10;
// Slots map to units in blocks of this size, counted from unit 1: slots 0-12 belong to unit 1,
// slots 13-25 to unit 2.
constexpr uint32_t kLinksPerUnit = 13;

// Only "chap" parses; "none" is printed but never parsed.
constexpr zex::enums::Entry kAuthTexts[] = {{1, "chap"}};
constexpr ZEXconfig_enum_table_t kAuthTextsT = zex::enums::table(kAuthTexts);
constexpr zex::enums::Enum kAuth{&kAuthTextsT, "ZEXconfig_interfaces_ppp_auth_parse", "%%%s-%s-%s: <%s> unknown auth mode: '%s'",
                     "%%%s-%s-%s: <%s> unknown auth mode: '%d'", nullptr, 0};

// Clears the whole record before the version is set, so no byte of an earlier address stays
// behind.
void ipv4_any(network_ip_address_t &a) {
    memset(&a, 0, sizeof a);
    a.version = 1;
}

// Attributes with with_check have their value vetted by a function below. local_address and
// owner_idx have no entry in this table, though the init sets both and the checks read them.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PPP, ppp_max_configure), "ppp-max-configure"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PPP, ppp_max_failure), "ppp-max-failure"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PPP, ppp_max_terminate), "ppp-max-terminate"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PPP, ppp_timeout_retry), "ppp-timeout-retry"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PPP, ppp_timeout_keepalive), "ppp-timeout-keepalive"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(PPP, remote_address), "remote-address").with_check(ZEXconfig_check_interfaces_ppp_remote_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PPP, ipcp_accept_address), "ipcp-accept-address"),
    zex::enumeration(ZEX_FIELD(PPP, auth), "auth", ZEXconfig_interfaces_ppp_auth_stringize, ZEXconfig_interfaces_ppp_auth_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PPP, refuse_chap), "refuse-chap"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(PPP, hostname), "hostname"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(PPP, default_password), "default-password").with_check(ZEXconfig_check_interfaces_ppp_default_password),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PPP, force_mtu), "force-mtu"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PPP, mru), "mru"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PPP, mtu), "mtu"),
};
constexpr zex::NodeDecl kDecl = zex::leaf("interfaces_ppp_ref_init", kAttrs);

// The remote and local address checks; `remote` tells which one is set.
int check_address(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, bool remote, const char *fn) {
    // The prologue has three outcomes: positive ends the check with the value accepted, negative
    // fails it, and zero goes on to the rules below.
    if (const int p = check_prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const char *head = remote ? "check e1 link 'remote address': " : "check e1 link 'local address': ";
    auto refuse = [&](const char *why) { return zex::err::write(err, "%s%s", head, why), -1; };
    // This has to come before the copy, which reads a full address record from value whatever size
    // says.
    if (size != sizeof(network_ip_address_t)) return refuse("address have wrong size");
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    if (!network_ip_address_is_valid(&a)) return refuse("address is invalid");
    // The tests after this one are about IPv4 classes, so another version is turned away first.
    if (!network_ip_version_is_ip4(a.version)) return zex::err::append(err, "%saddress is invalid", head), -1;
    if (network_ip_address_is_reserved(&a)) return refuse("reserved ipv4 address unsupported");
    if (network_ip_address_is_mcast(&a)) return refuse("multicast ipv4 address unsupported");
    if (network_ip_address_is_experimental(&a)) return refuse("ipv4 class E unsupported");
    const auto *ppp = static_cast<const PPP *>(o);
    // A remote address is looked up on the active units of this node's object, a local one on the
    // active units of the whole configuration.
    const ZEXobject_units_set *units = remote ? ZEXconfig_get_active_units_set_by_object(o) : ZEXconfig_get_active_units_set(root);
    ZEXobject_units_set missing = 0;
    // The result reads in reverse: 0 means the address was found on an interface, with the units
    // concerned left in missing, and -1 means the lookup itself failed. Other results let the
    // check go on.
    const int none = ZEXconfig_static_addrs_addr_noexist_in_vrf(units, root, &a, nullptr, 0, &missing);
    if (none == -1) return ZEXlog_is_eq(fn, __LINE__, "result", none, -1), -1;
    if (none == 0) {
        refuse("address is present in any of the interfaces");
        // The units are added after the refusal text is written, so the message ends with where
        // the address was found.
        ZEXobject_error_description_add_units(err, &missing);
        return -1;
    }
    // The two ends of one link must differ. The opposite end is compared only when it holds a
    // valid address, so either end can be set first.
    const network_ip_address_t &other = remote ? ppp->local_address : ppp->remote_address;
    if (network_ip_address_is_valid(&other) && network_ip_address_eq(&other, &a)) return refuse("local and local addresses can not be the same");
    // The other links on the node's units; unit u owns the slots of block u - 1.
    const ZEXobject_units_set *own = ZEXconfig_get_object_units_set_static(o);
    // Without a unit set of its own the node is compared with the links of all units.
    const unsigned set = own ? *own : ZEXOBJECT_UNITS_SET_ALL;
    bool taken = false;
    const auto &links = as_root(root)->interfaces.e1_link_list.element;
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_E1_LINKS_CNT && !taken; ++i) {
        const E1 &e = links[i];
        // Skips free slots, links of units outside the set, and the node's own link, which would
        // otherwise clash with itself when its address is set again. Slot 14 gives 14 / 13 + 1 =
        // 2, so bit 2 of the set decides.
        if (!ZEXobject_in_use(&e) || !(set & (1u << (i / kLinksPerUnit + 1))) || e.idx == ppp->owner_idx) continue;
        // Like is compared with like: a remote address with the other links' remote addresses, a
        // local one with their local addresses. The loop stops at the first match.
        taken = network_ip_address_eq(remote ? &e.ppp.remote_address : &e.ppp.local_address, &a);
    }
    if (taken) return zex::err::append(err, "%se1 link with such address already exists", head), -1;
    return 0;
}

// The MTU and MRU checks without their own prologue.
int mtu_mru_entry(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *attr, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // No value with size 0 is accepted as nothing to check; a null pointer with a size is logged
    // and fails.
    if (!value) return size == 0 ? 0 : zex::null_line(fn, __LINE__, "ptr", -1);
    uint32_t v = 0;
    // At most four bytes are copied, so a longer value can't overrun v, and bytes that a shorter
    // one leaves out stay zero.
    memcpy(&v, value, size < sizeof v ? size : sizeof v);
    return ZEXconfig_check_interfaces_ppp_mtu_mru(root, o, v, err, attr);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_ppp, kDecl)

void ZEXconfig_init_interfaces_ppp(void *o, void *parent) {
    // When the header can't be set up, the fields below are left untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_ppp, ZEXconfig_interfaces_ppp_reflection_init, __func__, __LINE__)) return;
    auto *p = static_cast<PPP *>(o);
    // The checks find the link through this number, so it must be set to the owner's slot before
    // they run; at 0 they work on the link in slot 0.
    p->owner_idx = 0;
    p->mtu = p->mru = ZEXCONFIG_MTU_STANDARD;
    p->force_mtu = 0;
    p->ppp_max_configure = p->ppp_max_failure = p->ppp_max_terminate = 10;
    p->ppp_timeout_retry = 3;
    p->ppp_timeout_keepalive = 10;
    ipv4_any(p->local_address);
    memset(p->reserved, 0, sizeof p->reserved);
    ipv4_any(p->remote_address);
    p->ipcp_accept_address = 0;
    // 0 is the mode printed as "none"; 1 is "chap".
    p->auth = 0;
    p->refuse_chap = 0;
    p->hostname[0] = 0;
    ZEXconfig_init_password(&p->default_password);
}

int ZEXconfig_interfaces_ppp_auth_parse(const char *str, uint32_t *data) { return zex::enums::parse(kAuth, str, data); }
const char *ZEXconfig_interfaces_ppp_auth_stringize(uint32_t value) {
    // 0 is answered here because kAuthTexts has no entry for it; the table lookup would not find a
    // text.
    return value == 0 ? "none" : zex::enums::stringize(kAuth, __func__, value);
}

int ZEXconfig_check_interfaces_ppp_remote_address(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_address(root, o, value, size, err, true, __func__);
}
int ZEXconfig_check_interfaces_ppp_local_address(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_address(root, o, value, size, err, false, __func__);
}

int ZEXconfig_check_interfaces_ppp_default_password(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    // Negative is a failure and is passed on without a note, 0 accepts the password, and positive
    // is a refusal whose reason gets the note below.
    const int r = ZEXconfig_check_password(root, value, err);
    if (r < 0) return -1;
    if (r == 0) return 0;
    // The note follows the policy's reason, wherever the policy left the end pointer.
    zex::err::append_after_text(err, " (host password)");
    return -1;
}

int ZEXconfig_check_interfaces_ppp_mtu_mru(void *root, void *o, uint32_t value, ZEXobject_error_description *err, const char *attr) {
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_ppp_mtu_mru";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {o, "ppp"}, {err, "err"}})) return -1;
    const uint32_t owner = static_cast<const PPP *>(o)->owner_idx;
    ZEXconfig_iface_desc_t link = ZEXconfig_iface_desc_none;
    auto &links = as_root(root)->interfaces.e1_link_list;
    // The range test must stay first, since it guards the array access in the second half of the
    // condition.
    if (owner >= ZEXCONFIG_INTERFACES_E1_LINKS_CNT || ZEXconfig_iface_e1_link_to_desc(links.element[owner].idx, &link) != 0)
        return log_err("<%s> E1 link to desc failed", kFn);
    const ZEXconfig_interfaces_port_t *port = ZEXconfig_interfaces_ports_search_port_by_e1_slot(&as_root(root)->interfaces.ports, &link);
    // A link that no port carries has no port MTU to respect, so its value is accepted.
    if (!port) return 0;
    ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(port->idx, &pd) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", kFn);
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // The name is needed only for the refusal text but is made before the comparison, so a port
    // that can't be named fails the check even when its MTU is large enough.
    if (ZEXconfig_iface_stringize_desc(&pd, 1, name, sizeof name) != 0) return log_err("<%s> could not be converted to a string desc", kFn);
    const uint32_t need = value + kMtuMargin;
    // Equality passes: for a value of 1500, a port MTU of 1510 is enough and 1509 is refused with
    // 1510 in the message.
    if (need <= port->mtu) return 0;
    return zex::err::write(err, "check e1 link '%s': set mtu on '%s' interface not less than %d", attr, name, static_cast<int>(need)), -1;
}

int ZEXconfig_check_interfaces_ppp_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The attribute name only goes into the message; MTU and MRU follow the same rule.
    return mtu_mru_entry(root, o, value, size, err, "mtu", __func__);
}
int ZEXconfig_check_interfaces_ppp_mru(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return mtu_mru_entry(root, o, value, size, err, "mru", __func__);
}

}  // extern "C"
