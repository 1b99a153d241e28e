// Zabbix agents and proxies: one of each per VRF, in two inline lists of
// one family (list mechanics, enable, port, source and server rules); the
// proxy's database serves one enabled proxy only.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_path.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "internal.hpp"
#include "snmp_internal.hpp"

namespace {

using AG = ZEXconfig_zabbix_agent_t;
using AGS = ZEXconfig_zabbix_agents_t;
using PX = ZEXconfig_zabbix_proxy_t;
using PXS = ZEXconfig_zabbix_proxies_t;

// Lowest port that port_rule accepts: 1024 passes and 1023 is refused. The limit also appears as
// plain text in that rule's message, so the two must change together.
constexpr uint32_t kPortMin = 1024;
constexpr uint32_t kTimeout = 3;
// Default of two proxy fields, server_port and port. Agents get no port default from
// ZEXconfig_init_zabbix_agent.
constexpr uint32_t kProxyPort = 10051;
constexpr uint32_t kConfigRetrieve = 60;
// Size of the buffer that ZEXconfig_check_zabbix_proxy_database uses to turn a database path into
// text for its message.
constexpr size_t kPathText = 1028;

// What the two kinds differ in.
struct AgentKind {
    using E = AG;
    using L = AGS;
    // Put straight after "zabbix-" in the messages of the shared rules, and passed as the kind to
    // ZEXconfig_check_zabbix_server_address.
    static constexpr const char *kWord = "agent";
    // These two strings are used as formats. kFull goes to take_inline and has one %d, and kNoVrf
    // goes to the error writer in create with the VRF name for its one %s. A changed text must
    // keep the same conversions.
    static constexpr const char *kFull = "Maximum number of zabbix agents: %d, delete some first";
    static constexpr const char *kNoVrf = "check 'zabbix-agent': VRF '%s' not exist";
};
struct ProxyKind {
    using E = PX;
    using L = PXS;
    static constexpr const char *kWord = "proxy";
    static constexpr const char *kFull = "Maximum number of zabbix proxies: %d, delete some first";
    static constexpr const char *kNoVrf = "check 'zabbix-proxy': VRF '%s' not exist";
};

ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// The " vrf NAME" part of a message: empty for the global VRF.
struct VrfPart {
    // Both pointers are printed next to each other with %s, so neither may be null. name points
    // into the caller's string, which must outlive the message that is being built.
    const char *word;
    const char *name;
};
// An element of VRF "blue" gives " vrf " and "blue", so a message starts "check 'zabbix-agent vrf
// blue'". For the global VRF or an empty name both parts are empty, and the same format gives
// "check 'zabbix-agent'" with no stray space.
VrfPart vrf_part(const char *vrf) {
    return lh_netns_is_default(vrf) || !vrf[0] ? VrfPart{"", ""} : VrfPart{" vrf ", vrf};
}

// A VRF a new element may be keyed by: the global one, or one that exists.
bool vrf_known(void *root, const char *name) {
    // The global VRF is accepted before the table is consulted. For other names the result must be
    // exactly 1, so a negative or otherwise unexpected result counts as unknown.
    return lh_netns_is_default(name) || ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, name) == 1;
}

// Finds the element of a VRF. Names are compared with lh_netns_eq and not byte by byte, the same
// comparison that the VRF user queries at the end use, so both agree on which element belongs to a
// VRF.
template <typename K>
int search(void *list, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<typename K::L *>(list),
                         [&](const typename K::E &e) { return lh_netns_eq(e.vrf, name); });
}

// Looks for a free place for a new element without taking it. The VRF test comes first, so an
// unknown VRF fails even when the list has room. That failure goes to the log, because the alloc
// callbacks do not pass their error record on.
template <typename K>
int alloc(void *list, const char *name, void *root, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    if (!vrf_known(root, name)) return ZEX_LOG_ERR_FAIL("<%s> VRF '%s' not exist", fn, name);
    return zex::og::first_free(static_cast<typename K::L *>(list));
}

// Takes an element for the VRF. It makes the same VRF test as alloc, but reports through err,
// which must therefore be present. take_inline receives the kind's kFull text for a list that has
// no room left.
template <typename K>
int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (!vrf_known(root, name)) return zex::err::write(err, K::kNoVrf, name), -1;
    return zex::og::take_inline<typename K::L>(list, name, root, err, K::kFull, fn, __LINE__);
}

// The VRF name is the element's key. An empty name succeeds and leaves the stored key as it was. A
// longer name than the field holds is cut by snprintf, which still writes the terminator.
template <typename E>
int name_set(void *element, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    if (name[0]) snprintf(static_cast<E *>(element)->vrf, sizeof static_cast<E *>(element)->vrf, "%s", name);
    return 0;
}

// The attribute checks' arguments, with the size a value must have (0: any but 0).
int args(const char *fn, int line, void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
         uint32_t expected) {
    // A result of 1 means that there is a value to test. Any other result is handed back by the
    // calling rule as its own answer, so 0 accepts without further tests and a negative one fails.
    if (const int go = zex::system::value_args(fn, line, root, o, ptr, size, err); go != 1) return go;
    // Example: port_rule expects 4 bytes, so a 2-byte value is logged and gives -1 before anything
    // reads it as a 32-bit number. With expected 0 this comparison is skipped.
    if (expected && size != expected) return ZEXlog_is_ne(fn, line, "size", size, expected), -1;
    return 1;
}

// The rule ties enable to another field: an element needs a valid server address first. It reads
// the server stored in the element, so the server has to be set before enable is checked.
template <typename K>
int enable_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    // This runs before args has tested the pointers, hence the separate null test on err.
    if (err) zex::err::rewind(err);
    if (const int go = args(fn, __LINE__, root, o, ptr, size, err, 1); go != 1) return go;
    const auto *e = static_cast<const typename K::E *>(o);
    if (network_ip_address_is_valid(&e->server)) return 0;
    const VrfPart v = vrf_part(e->vrf);
    zex::err::append(err, "check 'zabbix-%s%s%s': you should set 'server' first", K::kWord, v.word, v.name);
    return -1;
}

// The rule refuses every value below kPortMin, including 0. A stored port of 0 does not reach it
// from check_common, which skips the call in that case.
template <typename K>
int port_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (const int go = args(fn, __LINE__, root, o, ptr, size, err, 4); go != 1) return go;
    if (zex::core::u32_of(ptr) >= kPortMin) return 0;
    const VrfPart v = vrf_part(static_cast<const typename K::E *>(o)->vrf);
    zex::err::append(err, "check 'zabbix-%s%s%s': can't use ports less than 1024", K::kWord, v.word, v.name);
    return -1;
}

// A source address must be assigned to an interface, looked up with the element's VRF. The address
// is copied to a local first, since ptr is untyped and the helper takes the address by value.
template <typename K>
int source_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (const int go = args(fn, __LINE__, root, o, ptr, size, err, 0); go != 1) return go;
    const auto *e = static_cast<const typename K::E *>(o);
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    zex_units_t missing = 0;
    const int rc = zex::system::address_assigned(fn, __LINE__, root, a, e->vrf, &missing);
    // Three outcomes meet here. -1 is a failure and is passed on, any other nonzero result accepts
    // the address, and 0 means that it was not found, which continues to the message below.
    if (rc) return rc == -1 ? -1 : 0;
    char text[zex::system::kAddressText];
    if (network_ip_stringize_address(&a, text, sizeof text) != 0) return -1;
    const VrfPart v = vrf_part(e->vrf);
    zex::err::append(err, "check 'zabbix-%s%s%s': source-address '%s' is not present in any of the interfaces", K::kWord,
                     v.word, v.name, text);
    // Adds to the error the units that address_assigned reported in missing, so the reader learns
    // where the address is absent and not just that it is.
    zex::err::add_units(err, missing);
    return -1;
}

// Adapts the attribute check signature to ZEXconfig_check_zabbix_server_address. It tests only the
// pointers that the shared function does not test or that it dereferences itself, and leaves value
// and size to that function. what names the attribute in the message, which lets the agent use one
// rule for "server" and "active-server".
template <typename K>
int server_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *what,
                const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    return ZEXconfig_check_zabbix_server_address(ptr, size, err, K::kWord, static_cast<const typename K::E *>(o)->vrf, what);
}

// The element checks: each rule on the stored value it guards.
template <typename K>
int check_common(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err,
                 int (*enable)(void *, void *, const void *, uint32_t, ZEXobject_error_description *),
                 int (*source)(void *, void *, const void *, uint32_t, ZEXobject_error_description *),
                 int (*port)(void *, void *, const void *, uint32_t, ZEXobject_error_description *), const char *fn) {
    if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    // The rules run against the candidate configuration, so references to VRFs and interfaces are
    // resolved among the settings being checked.
    void *root = &cfgs->candidate;
    auto *e = static_cast<typename K::E *>(o);
    // The need for a server and the presence of the source address matter only while the element
    // is enabled. A disabled element may therefore be stored half filled in.
    if (e->enable == 1) {
        if (enable(root, e, &e->enable, sizeof e->enable, err) != 0) return -1;
        // The source address is optional: an unset one is skipped here, because source_rule would
        // otherwise search the interfaces for it.
        if (network_ip_address_is_valid(&e->source_address) &&
            source(root, e, &e->source_address, sizeof e->source_address, err) != 0)
            return -1;
    }
    // Port and server are tested even when the element is disabled. A port of 0 counts as not set,
    // so 0 passes here while 80 is refused by port_rule.
    if (e->port && port(root, e, &e->port, sizeof e->port, err) != 0) return -1;
    // Calls the shared address rule directly, with the kind's word and the element's own VRF,
    // since no attribute callback is needed for a stored value.
    if (network_ip_address_is_valid(&e->server) &&
        ZEXconfig_check_zabbix_server_address(&e->server, sizeof e->server, err, K::kWord, e->vrf, "server") != 0)
        return -1;
    return 0;
}

// with_check names the function that guards a single attribute. The same functions are called
// again for stored values by ZEXconfig_check_zabbix_agent, so a changed rule acts in both places.
// active-server-port, timeout, hostname and remote-commands have no check in this table.
constexpr zex::AttrDecl kAgentAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AG, enable), "enable").with_check(ZEXconfig_check_zabbix_agent_enable),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(AG, server), "server").with_check(ZEXconfig_check_zabbix_agent_server),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(AG, active_server), "active-server")
        .with_check(ZEXconfig_check_zabbix_agent_active_server),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(AG, source_address), "source-address")
        .with_check(ZEXconfig_check_zabbix_agent_source_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AG, active_server_port), "active-server-port").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AG, timeout), "timeout"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(AG, hostname), "hostname"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AG, remote_commands), "remote-commands"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AG, port), "port").dflt(0).with_check(ZEXconfig_check_zabbix_agent_port),
};
constexpr zex::NodeDecl kAgentDecl = zex::leaf("zabbix_agent_ref_init", kAgentAttrs);

// Differs from the agent's table mainly by the database, whose check compares it with the other
// proxies in the list. server-port, timeout, config-retrieve and hostname have no check in this
// table.
constexpr zex::AttrDecl kProxyAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PX, enable), "enable").with_check(ZEXconfig_check_zabbix_proxy_enable),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(PX, server), "server").with_check(ZEXconfig_check_zabbix_proxy_server),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PX, server_port), "server-port").dflt(0),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(PX, source_address), "source-address")
        .with_check(ZEXconfig_check_zabbix_proxy_source_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PX, timeout), "timeout"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PX, config_retrieve), "config-retrieve"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(PX, hostname), "hostname"),
    zex::attr(ZEXOBJ_T_PATH, ZEX_FIELD(PX, database), "database").with_check(ZEXconfig_check_zabbix_proxy_database),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PX, port), "port").dflt(0).with_check(ZEXconfig_check_zabbix_proxy_port),
};
constexpr zex::NodeDecl kProxyDecl = zex::leaf("zabbix_proxy_ref_init", kProxyAttrs);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(zabbix_agent, kAgentDecl)
ZEX_REFLECTION_INIT(zabbix_proxy, kProxyDecl)

ZEXobject_ref_t *ZEXconfig_zabbix_agents_reflection_init(void) {
    // The slot and the declaration have static storage, so they outlive the call and are the same
    // ones on each call.
    static ZEXobject_ref_slot_t slot;
    // The element's name callbacks read and write its VRF, which makes the VRF the key of the
    // list. The capacity given here has to agree with the inline array that the init and check
    // loops walk.
    static constexpr zex::NodeDecl decl = zex::list(
        "zabbix_agents_ref_init", ZEXobject_kind_list, ZEXCONFIG_ZABBIX_MAX,
        zex::ElementDecl{sizeof(AG), ZEXconfig_zabbix_agent_reflection_init, ZEXconfig_zabbix_agent_name_get,
                         ZEXconfig_zabbix_agent_name_set, nullptr},
        zex::Callbacks{.search = ZEXconfig_zabbix_agents_search,
                       .create = ZEXconfig_zabbix_agents_create,
                       .alloc = ZEXconfig_zabbix_agents_alloc});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_zabbix_proxies_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Built like the agents' declaration and with the same capacity constant, but with the proxy's
    // element size and callbacks. Mixing the two sets would make the list step through its
    // elements with the wrong size.
    static constexpr zex::NodeDecl decl = zex::list(
        "zabbix_proxies_ref_init", ZEXobject_kind_list, ZEXCONFIG_ZABBIX_MAX,
        zex::ElementDecl{sizeof(PX), ZEXconfig_zabbix_proxy_reflection_init, ZEXconfig_zabbix_proxy_name_get,
                         ZEXconfig_zabbix_proxy_name_set, nullptr},
        zex::Callbacks{.search = ZEXconfig_zabbix_proxies_search,
                       .create = ZEXconfig_zabbix_proxies_create,
                       .alloc = ZEXconfig_zabbix_proxies_alloc});
    return zex::build(slot, decl);
}

// Prepares the list header first and leaves the elements untouched if that fails. Each element is
// then initialized with the list as its parent, so that it can be traced back to its owner.
void ZEXconfig_init_zabbix_agents(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__zabbix_agents, ZEXconfig_zabbix_agents_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<AGS *>(o);
    for (auto &e : l->element) ZEXconfig_init_zabbix_agent(&e, l);
}

void ZEXconfig_init_zabbix_proxies(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__zabbix_proxies, ZEXconfig_zabbix_proxies_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<PXS *>(o);
    for (auto &e : l->element) ZEXconfig_init_zabbix_proxy(&e, l);
}

// An element is not in use until its list's create takes it.
void ZEXconfig_init_zabbix_agent(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__zabbix_agent, ZEXconfig_zabbix_agent_reflection_init, __func__,
                          __LINE__))
        return;
    auto *e = static_cast<AG *>(o);
    // The clear has to come before the assignments below it, or the defaults would be lost.
    zex::system::clear_element(e, sizeof *e);
    network_ip_address_init(&e->server);
    network_ip_address_init(&e->active_server);
    e->timeout = kTimeout;
}

void ZEXconfig_init_zabbix_proxy(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__zabbix_proxy, ZEXconfig_zabbix_proxy_reflection_init, __func__,
                          __LINE__))
        return;
    auto *e = static_cast<PX *>(o);
    // Same order as for the agent: clear first, then the values that a new or reset proxy starts
    // with. ZEXconfig_zabbix_proxy_default passes this function to the reset helper, so a default
    // changed here changes the reset state too.
    zex::system::clear_element(e, sizeof *e);
    network_ip_address_init(&e->server);
    e->server_port = kProxyPort;
    e->timeout = kTimeout;
    e->config_retrieve = kConfigRetrieve;
    ZEXconfig_path_init(&e->database);
    e->port = kProxyPort;
}

// Gives the VRF as the element's name. A null element gives null, and text_or_null decides how an
// empty key is returned.
const char *ZEXconfig_zabbix_agent_name_get(const void *element) {
    return element ? zex::og::text_or_null(static_cast<const AG *>(element)->vrf) : nullptr;
}
const char *ZEXconfig_zabbix_proxy_name_get(const void *element) {
    return element ? zex::og::text_or_null(static_cast<const PX *>(element)->vrf) : nullptr;
}
int ZEXconfig_zabbix_agent_name_set(void *element, const char *name) { return name_set<AG>(element, name, __func__); }
int ZEXconfig_zabbix_proxy_name_set(void *element, const char *name) { return name_set<PX>(element, name, __func__); }

// The last two parameters exist to fit the list callback signature and are not needed for a search
// by name.
int ZEXconfig_zabbix_agents_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    return search<AgentKind>(list, name, __func__);
}
int ZEXconfig_zabbix_proxies_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    return search<ProxyKind>(list, name, __func__);
}
int ZEXconfig_zabbix_agents_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc<AgentKind>(list, name, root, __func__);
}
int ZEXconfig_zabbix_proxies_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc<ProxyKind>(list, name, root, __func__);
}
int ZEXconfig_zabbix_agents_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create<AgentKind>(list, name, root, err, __func__);
}
int ZEXconfig_zabbix_proxies_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create<ProxyKind>(list, name, root, err, __func__);
}

// Resetting works by type and init function: the helper is given both, so the values after a reset
// are those of ZEXconfig_init_zabbix_agent. The flags are not used for a single element.
int ZEXconfig_zabbix_agent_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__zabbix_agent, ZEXconfig_init_zabbix_agent, __func__);
}
int ZEXconfig_zabbix_proxy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__zabbix_proxy, ZEXconfig_init_zabbix_proxy, __func__);
}
// Empties the list by way of the single element's reset function, and passes the flags through to
// the helper.
int ZEXconfig_zabbix_agents_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::og::remove_all<AGS>(o, root, err, ZEXconfig_type__zabbix_agents, ZEXconfig_zabbix_agent_default, flags,
                                    false, __func__, __LINE__);
}
int ZEXconfig_zabbix_proxies_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::og::remove_all<PXS>(o, root, err, ZEXconfig_type__zabbix_proxies, ZEXconfig_zabbix_proxy_default, flags,
                                    false, __func__, __LINE__);
}

// The public checks are thin wrappers that choose the kind. They pass __func__ so that log lines
// name the function that was called and not the shared template.
int ZEXconfig_check_zabbix_agent_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return enable_rule<AgentKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_zabbix_proxy_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return enable_rule<ProxyKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_zabbix_agent_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return port_rule<AgentKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_zabbix_proxy_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return port_rule<ProxyKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_zabbix_agent_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    return source_rule<AgentKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_zabbix_proxy_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    return source_rule<ProxyKind>(root, o, ptr, size, err, __func__);
}
int ZEXconfig_check_zabbix_agent_server(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return server_rule<AgentKind>(root, o, ptr, size, err, "server", __func__);
}
int ZEXconfig_check_zabbix_agent_active_server(void *root, void *o, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err) {
    return server_rule<AgentKind>(root, o, ptr, size, err, "active-server", __func__);
}
int ZEXconfig_check_zabbix_proxy_server(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return server_rule<ProxyKind>(root, o, ptr, size, err, "server", __func__);
}

// Used both for attribute values and for stored addresses. The address class alone decides:
// whether the server can be reached is not tested. kind, vrf and what are needed for the message
// and must not be null.
int ZEXconfig_check_zabbix_server_address(const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *kind,
                                          const char *vrf, const char *what) {
    if (!zex::given(__func__, __LINE__, {{kind, "type"}, {vrf, "vrf"}, {what, "server"}})) return -1;
    // As in args, only 1 goes on. Another result is the answer, so a value that value_rule accepts
    // with 0 ends the check here.
    if (const int go = zex::core::value_rule(__func__, __LINE__, ptr, size); go != 1) return go;
    if (size != sizeof(network_ip_address_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, 36), -1;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    const VrfPart v = vrf_part(vrf);
    // The helper returns the word for a class that may not be used, or null when the address is
    // acceptable. That word goes into the message, and the comma expression then returns -1.
    if (const char *refused = zex::system::refused_address_class(a))
        return zex::err::append(err, "check 'zabbix-%s%s%s %s': %s address can not be used", kind, v.word, v.name, what,
                                refused),
               -1;
    return 0;
}

// Refuses a database that another enabled proxy already uses. It does not ask whether the proxy
// being checked is enabled: as an attribute check it refuses the path even for a disabled one,
// whereas ZEXconfig_check_zabbix_proxy calls it for enabled proxies only.
int ZEXconfig_check_zabbix_proxy_database(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err) {
    if (const int go = args(__func__, __LINE__, root, o, ptr, size, err, sizeof(ZEXconfig_path_t)); go != 1) return go;
    for (const PX &p : as_root(root)->zabbix_proxies.element) {
        // The element under check is recognized by its address, so o must point into this same
        // candidate list, or it would collide with its own entry. Free elements, disabled proxies
        // and proxies without a valid path do not hold a database.
        if (&p == o || !ZEXobject_in_use(&p) || p.enable != 1 || !ZEXconfig_path_is_valid(&p.database)) continue;
        // Paths are equal when their whole structures match byte for byte. Two different spellings
        // of one location are therefore not seen as the same database.
        if (memcmp(&p.database, ptr, sizeof p.database) != 0) continue;
        char text[kPathText];
        if (ZEXconfig_path_stringize(ptr, text, sizeof text) != 0)
            return ZEX_LOG_ERR_FAIL("<%s:%d> ZEXconfig_path_stringize failed", __func__, __LINE__);
        // The VRF in the message is that of the proxy which already holds the database, not of the
        // one being checked.
        const VrfPart v = vrf_part(p.vrf);
        zex::err::append(err, "check 'zabbix-proxy%s%s': database %s is already used", v.word, v.name, text);
        return -1;
    }
    return 0;
}

int ZEXconfig_check_zabbix_agent(ZEXconfigs *cfgs, void *agent, ZEXobject_error_description *err) {
    if (check_common<AgentKind>(cfgs, agent, err, ZEXconfig_check_zabbix_agent_enable,
                                ZEXconfig_check_zabbix_agent_source_address, ZEXconfig_check_zabbix_agent_port,
                                __func__) != 0)
        return -1;
    auto *a = static_cast<AG *>(agent);
    // active_server exists for agents only, so it is tested here after the common rules. It is
    // optional, and like the server it is tested even when the agent is disabled.
    if (network_ip_address_is_valid(&a->active_server) &&
        ZEXconfig_check_zabbix_server_address(&a->active_server, sizeof a->active_server, err, "agent", a->vrf,
                                              "active-server") != 0)
        return -1;
    return 0;
}

int ZEXconfig_check_zabbix_proxy(ZEXconfigs *cfgs, void *proxy, ZEXobject_error_description *err) {
    if (check_common<ProxyKind>(cfgs, proxy, err, ZEXconfig_check_zabbix_proxy_enable,
                                ZEXconfig_check_zabbix_proxy_source_address, ZEXconfig_check_zabbix_proxy_port,
                                __func__) != 0)
        return -1;
    auto *p = static_cast<PX *>(proxy);
    // Two proxies may share a path as long as one is disabled. If one in VRF "a" is enabled and
    // one in "b" is then enabled with the same path, this test fails for the configuration,
    // although the enable attribute check does not look at the database.
    if (p->enable == 1 && ZEXconfig_path_is_valid(&p->database) &&
        ZEXconfig_check_zabbix_proxy_database(&cfgs->candidate, p, &p->database, sizeof p->database, err) != 0)
        return -1;
    return 0;
}

// Hands the single element's check to the list walker, with the public name for its log lines.
int ZEXconfig_check_zabbix_agents(ZEXconfigs *cfgs, ZEXconfig_zabbix_agents_t *list, ZEXobject_error_description *err) {
    return zex::system::check_each<AGS>(cfgs, list, err, ZEXconfig_check_zabbix_agent, __func__);
}
int ZEXconfig_check_zabbix_proxies(ZEXconfigs *cfgs, ZEXconfig_zabbix_proxies_t *list, ZEXobject_error_description *err) {
    return zex::system::check_each<PXS>(cfgs, list, err, ZEXconfig_check_zabbix_proxy, __func__);
}

// A VRF is used while an agent or a proxy of it is configured.
int ZEXconfig_vrf_users_zabbix_agents(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // Being in use is enough: a disabled agent still keeps its VRF. The first match is copied to
    // user->vrf and the comma expression returns 1. Without a match the result is 0 and user is
    // left as it was.
    for (const AG &e : static_cast<const ZEXconfig_root_t *>(root)->zabbix_agents.element)
        if (ZEXobject_in_use(&e) && lh_netns_eq(e.vrf, vrf)) return zex::system::copy_field(user->vrf, e.vrf), 1;
    return 0;
}
// Same contract as the agents' query, over the proxies. root and user are used without a null
// test, so the caller must provide both.
int ZEXconfig_vrf_users_zabbix_proxies(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (const PX &e : static_cast<const ZEXconfig_root_t *>(root)->zabbix_proxies.element)
        if (ZEXobject_in_use(&e) && lh_netns_eq(e.vrf, vrf)) return zex::system::copy_field(user->vrf, e.vrf), 1;
    return 0;
}

}  // extern "C"
