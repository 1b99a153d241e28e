// SNMP trap sinks ("snmp-server host"): an inline list of 10 receivers keyed
// by address and VRF, with their port, community, version, v3 user and IP
// source; the checks, and the queries other subsystems ask (which sink uses
// an interface as its source, whether any sink exists).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "internal.hpp"
#include "snmp_internal.hpp"

namespace {

using SS = ZEXconfig_snmp_sinks_t;
using S = ZEXconfig_snmp_sink_t;

// The well-known UDP port for SNMP traps. Init stores it without the port check, so it must lie
// within 1 to kPortMax.
constexpr uint32_t kDefaultPort = 162;
// The field is 32 bits wide but a port has 16, so the largest one, 2^16 - 1, has to be enforced by
// the check.
constexpr uint32_t kPortMax = 65535;
// This and kVersionV3 must keep the numbers that kVersionTexts in snmp_server.cpp gives to "v2c"
// and "v3".
constexpr uint32_t kVersionV2c = 2;
constexpr uint32_t kVersionV3 = 3;
// The longest text form of an IPv6 address has 45 characters; with its terminator it fills the 46
// bytes of kAddressText.
constexpr size_t kAddressMax = 45;
// Counted without the terminator, which is why Key::vrf has one byte more.
constexpr size_t kVrfMax = 31;
// Room for the longest key: 45 for the address, 5 for " vrf ", 31 for the VRF and 1 for the
// terminator make 82. Raising kAddressMax or kVrfMax means raising this too.
constexpr size_t kKeySize = 84;

// Each check sees one value at a time. That version v3 needs a username joins two attributes, so
// it is tested only when the whole sink is checked, and the two may be set in either order.
constexpr zex::AttrDecl kSinkAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, port), "port").with_check(ZEXconfig_check_snmp_sink_port),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, community), "community").with_check(ZEXconfig_check_snmp_sink_community),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(S, ip_source), "ip-source").with_check(ZEXconfig_check_snmp_sink_ip_source),
    zex::enumeration(ZEX_FIELD(S, version), "version", ZEXconfig_snmp_sink_version_stringize,
                     ZEXconfig_snmp_sink_version_parse),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, username), "username").with_check(ZEXconfig_check_snmp_sink_username),
};
constexpr zex::NodeDecl kSinkDecl = zex::leaf("snmp_sink_ref_init", kSinkAttrs);

// The callbacks receive the configuration as an untyped pointer; the cast is right only for a
// ZEXconfig_root_t.
ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// A key "IP [vrf VRF]" read: the address and the VRF text (empty without one).
struct Key {
    // Has no value until parse_key has filled it, so a Key may be read only after parse_key
    // answered true.
    network_ip_address_t address;
    char vrf[kVrfMax + 1] = "";
};

// Reads the key's one or two fields; false when they are not there (or too
// wide for the key), without a line.
bool read_key(const char *text, char (&address)[64], char (&vrf)[64]) {
    // Both are emptied first because a key without a VRF leaves vrf unwritten, and the length test
    // below reads it.
    address[0] = vrf[0] = 0;
    // The result is the number of words read: an address alone gives 1, an address followed by "
    // vrf mgmt" gives 2.
    const int n = zex::core::KeyScan(text).word(address).lit(" vrf ").word(vrf).result();
    // The buffers hold 64 bytes, more than either limit, so a VRF of 40 characters is seen as too
    // long and refused instead of being shortened to another VRF's name.
    return (n == 1 || n == 2) && strlen(address) <= kAddressMax && strlen(vrf) <= kVrfMax;
}

// The key of create, alloc and search: false (logged) when it is not one.
bool parse_key(const char *fn, const char *text, Key &k, const char *format_line) {
    char address[64], vrf[64];
    // ZEX_LOG_ERR_FAIL yields -1, which would turn into true as a bool, so the comma replaces it
    // with false.
    if (!read_key(text, address, vrf)) return ZEX_LOG_ERR_FAIL("<%s> %s", fn, format_line), false;
    // Started before parsing so that the address does not hold stack leftovers.
    network_ip_address_init(&k.address);
    if (network_ip_parse_address(address, &k.address) != 0)
        return ZEX_LOG_ERR_FAIL("<%s> cannot parse ip address '%s'", fn, text), false;
    // Nothing is cut here: read_key has limited the VRF to 31 characters, and the field holds
    // those and the terminator.
    zex::og::copy_cut(k.vrf, vrf);
    return true;
}
// Used by alloc, search and create; name_set passes a wording of its own to parse_key.
constexpr const char *kFormat = "host not format 'IP [VRF VRF_NAME]'";

// The names' order: sinks in use first, then by version and address.
int sink_order(const void *pa, const void *pb, void *ctx) {
    // The values being sorted are slot numbers, so the list comes in through qsort_r's context
    // argument to reach the elements behind them.
    const auto *l = static_cast<const SS *>(ctx);
    const S &a = l->element[*static_cast<const int *>(pa)];
    const S &b = l->element[*static_cast<const int *>(pb)];
    // Slots not in use go behind the used ones; names_get relies on this when it stops at the
    // first such slot.
    if (!ZEXobject_in_use(&a)) return 1;
    if (!ZEXobject_in_use(&b)) return -1;
    // An address that is not IPv6 goes before an IPv6 one without their values being compared.
    if (a.address.version != b.address.version && b.address.version == NETWORK_IP_VERSION_6) return -1;
    return network_ip_address_mt(&a.address, &b.address);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(snmp_sink, kSinkDecl)

ZEXobject_ref_t *ZEXconfig_snmp_sinks_reflection_init(void) {
    // Static so that it outlives the call and the same slot is handed to build each time.
    static ZEXobject_ref_slot_t slot;
    // The callbacks tie the list's operations to the functions below: search and alloc read the
    // key alone, while create also judges it against the configuration.
    static constexpr zex::NodeDecl decl =
        zex::list("snmp_sinks_ref_init", ZEXobject_kind_list, ZEXCONFIG_SNMP_SINKS_MAX,
                  zex::ElementDecl{sizeof(S), ZEXconfig_snmp_sink_reflection_init, ZEXconfig_snmp_sink_name_get,
                                   ZEXconfig_snmp_sink_name_set, nullptr},
                  zex::Callbacks{.names_get = ZEXconfig_snmp_sinks_names_get,
                                 .search = ZEXconfig_snmp_sinks_search,
                                 .create = ZEXconfig_snmp_sinks_create,
                                 .alloc = ZEXconfig_snmp_sinks_alloc});
    return zex::build(slot, decl);
}

void ZEXconfig_init_snmp_sinks(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_sinks, ZEXconfig_snmp_sinks_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<SS *>(o);
    // Every slot is started, used or not, since the elements are stored inside the list itself.
    for (auto &s : l->element) ZEXconfig_init_snmp_sink(&s, l);
}

// An element is not in use until its list's create takes it.
void ZEXconfig_init_snmp_sink(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_sink, ZEXconfig_snmp_sink_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<S *>(o);
    // Zeroes all behind the header, so it has to run before the defaults below; put after them it
    // would wipe the port and version again. Community, username and VRF stay empty from here.
    zex::system::clear_element(s, sizeof *s);
    network_ip_address_init(&s->address);
    s->port = kDefaultPort;
    ZEXconfig_init_ip_source(&s->ip_source);
    s->version = kVersionV2c;
}

int ZEXconfig_snmp_sink_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // A reset goes back through init, which also clears the element's in-use mark along with its
    // key.
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_sink, ZEXconfig_init_snmp_sink, __func__);
}

const char *ZEXconfig_snmp_sink_name_get(const void *element) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}})) return nullptr;
    const auto *s = static_cast<const S *>(element);
    // One buffer serves all calls: the returned text holds only until the next call, so a caller
    // that needs two keys at once must copy the first.
    static char buf[kKeySize];
    char address[zex::system::kAddressText];
    if (network_ip_stringize_address(&s->address, address, sizeof address) != 0)
        return ZEX_LOG_ERR_FAIL("<%s> cannot stringize ip address", __func__), nullptr;
    // The returned position is where the next piece is appended, which gives the address alone or
    // the address followed by " vrf mgmt", the form read_key takes.
    char *end = ZEXconfig_snprintf(buf, sizeof buf, buf, "%s", address);
    // A failed first write leaves end null; this step is then skipped and the test below reports
    // it.
    if (end && s->vrf[0]) end = ZEXconfig_snprintf(buf, sizeof buf, end, " vrf %s", s->vrf);
    if (!zex::given(__func__, __LINE__, {{end, "end"}})) return nullptr;
    return buf;
}

int ZEXconfig_snmp_sink_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    // The key is read into a local first, so a name that does not parse leaves the element's
    // address and VRF as they were.
    Key k;
    if (!parse_key(__func__, name, k, "host not format 'IP VRF [VRF]'")) return -1;
    auto *s = static_cast<S *>(element);
    s->address = k.address;
    zex::og::copy_cut(s->vrf, k.vrf);
    return 0;
}

int ZEXconfig_snmp_sinks_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    Key k;
    // The parsed key is not used further; parsing only refuses a malformed name before a slot is
    // offered.
    if (!parse_key(__func__, name, k, kFormat)) return -1;
    return zex::og::first_free(static_cast<SS *>(list));
}

int ZEXconfig_snmp_sinks_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    Key k;
    if (!parse_key(__func__, name, k, kFormat)) return -1;
    return zex::og::find(static_cast<SS *>(list), [&](const S &s) {
        // Address and VRF form the key together: one address in two VRFs makes two different
        // sinks.
        return network_ip_address_eq(&s.address, &k.address) && lh_netns_eq(s.vrf, k.vrf);
    });
}

int ZEXconfig_snmp_sinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    char address[64], vrf[64];
    // Format and address errors go to the log only; the unknown VRF and the refused address class
    // are the ones written into err.
    if (!read_key(name, address, vrf)) return ZEX_LOG_ERR_FAIL("<%s> %s", __func__, kFormat), -1;
    // An empty VRF means the key had none, and there is nothing to look up. The lookup comes
    // before the address is parsed, so a key wrong in both is refused for its VRF.
    if (vrf[0] && ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, vrf) != 1)
        return zex::err::write(err, "check 'snmp sink': VRF '%s' does not exist", vrf), -1;
    Key k;
    if (!parse_key(__func__, name, k, kFormat)) return -1;
    // The class found goes into the message: for a loopback address it reads "loopback address can
    // not be used". Classes are tried in order, so global broadcast is named before IPv4 class E.
    if (const char *what = zex::system::refused_address_class(k.address))
        return zex::err::write(err, "check 'snmp sink': %s address can not be used", what), -1;
    // The list is changed only here, after all refusals above, so a refused key takes no slot.
    return zex::og::take_inline<SS>(list, name, root, err, "Maximum number of SNMP sinks: %d, delete some first", __func__,
                                    __LINE__);
}

int ZEXconfig_snmp_sinks_names_get(void *root, void *, const char *filter, char **buffer, uint32_t *size,
                                   uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    // Reads the list of the given root; the list argument is not used.
    SS *l = &as_root(root)->snmp_server.sinks;
    int order[ZEXCONFIG_SNMP_SINKS_MAX];
    // Slot numbers are sorted in place of the elements, so the listing is ordered while the
    // configuration stays as it is.
    for (int i = 0; i < ZEXCONFIG_SNMP_SINKS_MAX; ++i) order[i] = i;
    qsort_r(order, ZEXCONFIG_SNMP_SINKS_MAX, sizeof order[0], sink_order, l);
    // Only the exact texts "ipv4" and "ipv6" choose a version. No filter or another text leaves
    // NONE, and the function then answers 0 without adding a name.
    const uint32_t version = !filter                     ? NETWORK_IP_VERSION_NONE
                             : strcmp(filter, "ipv4") == 0 ? NETWORK_IP_VERSION_4
                             : strcmp(filter, "ipv6") == 0 ? NETWORK_IP_VERSION_6
                                                           : NETWORK_IP_VERSION_NONE;
    if (version == NETWORK_IP_VERSION_NONE) return 0;
    for (const int i : order) {
        const S &s = l->element[i];
        // Ending the walk is enough because sink_order has put the used slots first.
        if (!ZEXobject_in_use(&s)) break;
        if (s.address.version != version) continue;
        char text[zex::system::kAddressText];
        if (network_ip_stringize_address(&s.address, text, sizeof text) != 0) {
            ZEX_LOG_DBG("<%s> Can't stringize ip address", "print_snmp_sinks");
            ZEX_LOG_ERR("<%s> internal error", __func__);
            return -1;
        }
        (void)ZEXconfig_buffer_add(buffer, size, length, text);
    }
    return 0;
}

int ZEXconfig_check_snmp_sink_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    char address[zex::system::kAddressText];
    // The address is turned into text before the port is judged because the refusal names the
    // host; if that fails, the port is not judged.
    if (network_ip_stringize_address(&static_cast<S *>(o)->address, address, sizeof address) != 0)
        return ZEX_LOG_ERR_FAIL("<%s:%d> network_ip_stringize_address failed", __func__, __LINE__), -1;
    const uint32_t port = zex::core::u32_of(ptr);
    // The value is compared at its full 32 bits, so 65536 is refused and does not wrap to 0; 0 is
    // refused as well.
    if (port >= 1 && port <= kPortMax) return 0;
    zex::err::write(err, "check snmp-server host %s: 'port' should be in the range of %d-%d", address, 1,
                    static_cast<int>(kPortMax));
    return -1;
}

int ZEXconfig_check_snmp_sink_community(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    // Zeroed and one byte longer than the most that is copied, so the name is terminated even when
    // the value fills its field completely.
    char name[ZEXCONFIG_SNMP_SINK_COMMUNITY_SIZE + 1] = {};
    memcpy(name, ptr, size < ZEXCONFIG_SNMP_SINK_COMMUNITY_SIZE ? size : ZEXCONFIG_SNMP_SINK_COMMUNITY_SIZE);
    return ZEXconfig_snmp_check_community_name(root, name, err);
}

int ZEXconfig_check_snmp_sink_username(void *root, void *o, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    char name[ZEXCONFIG_SNMP_USER_NAME_SIZE + 1] = {};
    // Copies no more than the name's width, whatever size the caller gives; the extra zero byte
    // ends the text for the search.
    memcpy(name, ptr, size < ZEXCONFIG_SNMP_USER_NAME_SIZE ? size : ZEXCONFIG_SNMP_USER_NAME_SIZE);
    ZEXconfig_snmp_users_t *users = &as_root(root)->snmp_server.users;
    // The user is looked up in the same root the sink is judged against, so a user and a sink
    // naming it can be checked together before they take effect.
    const int i = ZEXconfig_snmp_users_search(users, name, root, err);
    if (i < 0) return zex::err::write(err, "check username: snmp user '%s' not exist", name), -1;
    // Existing is not enough: a user that is present but switched off is refused with a message of
    // its own. The slot number is valid here because negative answers have returned above.
    if (!users->element[i].enable) return zex::err::write(err, "check username: snmp user '%s' not enabled", name), -1;
    return 0;
}

int ZEXconfig_check_snmp_sink_ip_source(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    // A source left at its default names nothing that could be missing.
    if (ZEXconfig_ip_source_is_default(ptr)) return 0;
    const auto *src = static_cast<const ZEXconfig_ip_source_t *>(ptr);
    // Put into err ahead of the check so that the text of ZEXconfig_ip_source_check follows it and
    // the message tells which kind of source was refused.
    zex::err::append(err, "check snmp-server host '%s': ",
                     src->type == ZEXconfig_ip_source_interface ? "source-interface" : "source-address");
    const auto *s = static_cast<const S *>(o);
    // The source is judged for the sink's own VRF and address version, so the key must be set
    // before this check can run.
    if (ZEXconfig_ip_source_check(root, ptr, s->vrf, s->address.version, 1, err) != 0) return -1;
    // Takes the prefix out again; without this a successful check would leave half a message in
    // err.
    ZEXobject_error_description_clear(err);
    return 0;
}

int ZEXconfig_check_snmp_sink(ZEXconfigs *cfgs, void *sink, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {sink, "o"}, {err, "err"}})) return -1;
    // The configuration judged is the candidate, not the one in effect.
    ZEXconfig_root_t *root = &cfgs->candidate;
    auto *s = static_cast<S *>(sink);
    // Create has tested this already, but the VRF may have been removed from the candidate since.
    if (s->vrf[0] && ZEXconfig_vrf_instance_is_exist(&root->vrfs, s->vrf) != 1)
        return zex::err::write_at_end(err, "check 'snmp-server host': VRF '%s' does not exist", s->vrf), -1;
    // A source that is not valid is passed over; it does not refuse the sink.
    if (ZEXconfig_ip_source_is_valid(&s->ip_source) &&
        ZEXconfig_check_snmp_sink_ip_source(root, s, &s->ip_source, sizeof s->ip_source, err) != 0)
        return -1;
    // Only v3 uses a user, so for v1, v2c and any the username is not looked at, even when it
    // names a user that is gone.
    if (s->version != kVersionV3) return 0;
    // Caught before the lookup so that a missing name gets its own message and is not reported as
    // an unknown user.
    if (!s->username[0]) return zex::err::write(err, "check 'snmp-server host': user not configured"), -1;
    return ZEXconfig_check_snmp_sink_username(root, s, s->username, sizeof s->username, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_snmp_sinks(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    // Runs the sink check on each slot in use and stops at the first refusal, whose message stays
    // in err.
    return zex::system::check_each<SS>(cfgs, list, err, ZEXconfig_check_snmp_sink, __func__);
}

int ZEXconfig_snmp_sinks_search_by_desc(const void *sinks, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{sinks, "sinks"}, {desc, "iface"}})) return -1;
    return zex::og::find(static_cast<const SS *>(sinks), [&](const S &s) {
        // The type is tested first because value.iface has meaning only for an interface source; a
        // sink with an address source does not match.
        return s.ip_source.type == ZEXconfig_ip_source_interface &&
               ZEXconfig_iface_desc_cmp(&s.ip_source.value.iface, desc) == 0;
    });
}

int ZEXconfig_check_snmp_server_sink_at_least_one_exists(const void *root) {
    // The answer is a yes or no, so a null root gives 0; the -1 used elsewhere would count as yes
    // in a plain condition.
    if (!zex::given(__func__, __LINE__, {{root, "config"}})) return 0;
    const SS &l = static_cast<const ZEXconfig_root_t *>(root)->snmp_server.sinks;
    // A find result of 0 or more is a slot number, slot 0 included, hence the comparison with >=
    // 0.
    return zex::og::find(&l, [](const S &s) { return network_ip_address_is_valid(&s.address) != 0; }) >= 0 ? 1 : 0;
}

// A VRF is used while a sink of it is configured; the sink is named by its address.
int ZEXconfig_vrf_users_snmp_sinks(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (const S &s : static_cast<const ZEXconfig_root_t *>(root)->snmp_server.sinks.element) {
        // A sink without a VRF is skipped before the names are compared, so it is not counted as a
        // user of one.
        if (!ZEXobject_in_use(&s) || !s.vrf[0] || !lh_netns_eq(s.vrf, vrf)) continue;
        char address[zex::system::kAddressText];
        if (network_ip_stringize_address(&s.address, address, sizeof address) != 0)
            return ZEX_LOG_ERR_FAIL("<%s> cannot stringize ip address", __func__), -1;
        // The fields differ in width, so copy_field cuts to the target's and zero-fills the rest.
        zex::system::copy_field(user->vrf, s.vrf);
        zex::system::copy_field(user->text[0], address);
        // The first match ends the walk: 1 says user has been filled, 0 that no sink is in the
        // VRF, and -1 that the address could not be written as text.
        return 1;
    }
    return 0;
}

}  // extern "C"
