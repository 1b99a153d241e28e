// The lists of an OpenVPN server: its clients (a user with a fixed address or
// a subnet of its own), and the DNS servers, WINS servers and routes it
// pushes to them. The DNS, WINS and client lists find their server through
// the owner slot that the server list's private callback writes.
#include <cstdio>
#include <cstring>

#include "core/check_common.hpp"
#include "core/creation_rules.hpp"
#include "core/node_read.hpp"
#include "error_record.hpp"
#include "ra_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexobject_decl.hpp"

namespace {

using S = ZEXconfig_openvpn_server_t;
using Host = ZEXconfig_openvpn_host_address_t;
using Addr = ZEXconfig_openvpn_address_t;
using Pfx = ZEXconfig_openvpn_prefix_t;
using Clients = ZEXconfig_openvpn_server_addresses_t;
using NameServers = ZEXconfig_openvpn_server_name_servers_t;
using Routes = ZEXconfig_openvpn_server_routes_t;
// DNS servers, WINS servers and routes share the one limit kPushed. search_by_value loops to it
// and take prints it, so the three arrays must keep that length.
constexpr uint32_t kClients = ZEXCONFIG_OPENVPN_ADDRESSES_CNT, kPushed = ZEXCONFIG_OPENVPN_PUSHED_CNT;
// The entries start right after the header and a 32-bit owner slot. A field added before the
// entries of Clients or NameServers has to be added to this sum too.
constexpr uint32_t kOwnerSlotOffset = sizeof(ZEXobject_header_t) + sizeof(uint32_t);

// The two attributes have separate checks, so a client may have either one set without the other.
// The user name is not an attribute: it is the entry's key, set through name_set.
constexpr zex::AttrDecl kHostAttrs[] = {
    zex::attr(ZEXOBJ_T_MATCH_PREFIX, ZEX_FIELD(Host, prefix), "prefix")
        .with_check(ZEXconfig_check_openvpn_host_address_prefix),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Host, address), "address")
        .with_check(ZEXconfig_check_openvpn_host_address_address),
};
constexpr zex::NodeDecl kHostDecl = zex::leaf("openvpn_host_address_ref_init", kHostAttrs);
// Address and prefix entries have no attributes. Their name is their value: name_set parses it
// into the entry and name_get prints it back.
constexpr zex::NodeDecl kAddrDecl = zex::leaf("openvpn_address_ref_init", {});
constexpr zex::NodeDecl kPfxDecl = zex::leaf("openvpn_prefix_ref_init", {});

// An inline list whose slots follow the owner slot.
constexpr zex::NodeDecl owned(zex::NodeDecl d) {
    // Without this offset the entries would be looked for where the owner slot lies.
    d.slot_offset = kOwnerSlotOffset;
    return d;
}
// This is the one list here with a private callback, which hands the list's owner slot on to the
// entry.
constexpr zex::NodeDecl kClientsDecl = owned(zex::list(
    "openvpn_server_addresses_ref_init", ZEXobject_kind_list, kClients,
    zex::ElementDecl{sizeof(Host), ZEXconfig_openvpn_host_address_reflection_init, ZEXconfig_openvpn_host_address_name_get,
                     ZEXconfig_openvpn_host_address_name_set, nullptr},
    zex::Callbacks{.search = ZEXconfig_openvpn_server_addresses_search,
                   .create = ZEXconfig_openvpn_server_addresses_create,
                   .alloc = ZEXconfig_openvpn_server_addresses_alloc,
                   .private_ = ZEXconfig_openvpn_server_addresses_private}));
// The kind is pasted into each callback name and into the quoted node name. For dns_servers,
// create becomes ZEXconfig_openvpn_server_dns_servers_create and the node is
// "openvpn_server_dns_servers_ref_init". A new kind therefore needs all four callbacks under
// matching names.
#define ZEX_NAME_SERVERS_DECL(kind)                                                                                 \
    owned(zex::list("openvpn_server_" #kind "_ref_init", ZEXobject_kind_list, kPushed,                             \
                    zex::ElementDecl{sizeof(Addr), ZEXconfig_openvpn_address_reflection_init,                      \
                                     ZEXconfig_openvpn_address_name_get, ZEXconfig_openvpn_address_name_set, nullptr}, \
                    zex::Callbacks{.names_get = ZEXconfig_openvpn_server_##kind##_names_get,                       \
                                   .search = ZEXconfig_openvpn_server_##kind##_search,                             \
                                   .create = ZEXconfig_openvpn_server_##kind##_create,                             \
                                   .alloc = ZEXconfig_openvpn_server_##kind##_alloc}))
constexpr zex::NodeDecl kDnsDecl = ZEX_NAME_SERVERS_DECL(dns_servers);
constexpr zex::NodeDecl kWinsDecl = ZEX_NAME_SERVERS_DECL(wins_servers);
#undef ZEX_NAME_SERVERS_DECL
// Routes are not wrapped in owned(): their create checks the prefix from its text alone and never
// looks up the server.
constexpr zex::NodeDecl kRoutesDecl = zex::list(
    "openvpn_server_routes_ref_init", ZEXobject_kind_list, kPushed,
    zex::ElementDecl{sizeof(Pfx), ZEXconfig_openvpn_prefix_reflection_init, ZEXconfig_openvpn_prefix_name_get,
                     ZEXconfig_openvpn_prefix_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_openvpn_server_routes_names_get,
                   .search = ZEXconfig_openvpn_server_routes_search,
                   .create = ZEXconfig_openvpn_server_routes_create,
                   .alloc = ZEXconfig_openvpn_server_routes_alloc});

// The server that owns a list through its owner slot, or null.
S *owner_of(void *root, uint32_t slot) {
    // The slot is unsigned, so this one comparison bounds it on both sides before it is used as an
    // index. Callers must handle null: the client create returns at once, and the name server
    // create passes it to the address check, which refuses it.
    if (!root || slot >= ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT) return nullptr;
    return &zex::ra::remote_access_of(root)->openvpn_servers.element[slot];
}
// The client create's rule that reads its server: a routed ("ip") tunnel.
// The create runs it on a new client, the validation on every client (a
// later change to the server's tunnel may break it).
int tunnel_rule(const S &s, ZEXobject_error_description *err) {
    // Tunnel 0 counts as not configured and is tested first, so the user is told to choose a
    // tunnel before being told which kind is needed. Any value other than 0 and ethernet passes.
    if (s.tunnel == 0) return zex::err::write(err, "configure tunnel type first"), -1;
    if (s.tunnel == ZEXCONFIG_OPENVPN_TUNNEL_ETHERNET) return zex::err::write(err, "subnet for user can configure only with tunnel 'ip'"), -1;
    return 0;
}
// The server of a client entry: the list's parent.
const S *server_of_entry(const Host *e) {
    // Goes up two parents, from entry to list to server, and gives null if either link is null.
    // The casts hold only while a client entry's parent is a Clients list and that list's parent
    // is a server.
    const auto *list = static_cast<const Clients *>(e->hdr.parent);
    return list ? static_cast<const S *>(list->hdr.parent) : nullptr;
}

// Gives the lowest free index, or -1 when the list is full. It does not mark the entry, so a
// second call without a change in between gives the same index.
template <typename L>
int first_free(const L &l) {
    for (uint32_t i = 0; i < sizeof l.element / sizeof l.element[0]; ++i)
        if (!ZEXobject_in_use(&l.element[i])) return static_cast<int>(i);
    return -1;
}

// The answer is the reverse of zex::given: true means an argument is missing and the caller must
// stop. One name is logged, the first missing in the order cfg, name, root; with both list and
// root null the log says "cfg".
bool null_args(const char *fn, int line, const void *list, const char *name, const void *root) {
    if (list && name && root) return false;
    zex::null_line(fn, line, !list ? "cfg" : !name ? "name" : "root");
    return true;
}

// The first entry in use whose value the text names (str_cmp answers 1).
template <typename L>
int search_by_value(void *list, const char *name, int (*cmp)(const void *, const char *)) {
    auto &l = *static_cast<L *>(list);
    // The result is compared with 1 and not tested for truth, because str_cmp answers -1 for text
    // that does not parse, and that would otherwise match the first entry in use.
    for (uint32_t i = 0; i < kPushed; ++i)
        if (ZEXobject_in_use(&l.element[i]) && cmp(&l.element[i], name) == 1) return static_cast<int>(i);
    return -1;
}

// Takes the first free entry of a pushed list, or writes the full-list message.
template <typename L>
int take(L &l, ZEXobject_error_description *err, const char *what) {
    // Callers check the new value before coming here, so a refused name leaves the list unchanged.
    const int i = first_free(l);
    if (i < 0) {
        zex::err::write(err, "Maximum number of %s: %d, delete some first", what, static_cast<int>(kPushed));
        return -1;
    }
    // Bit 0 is the flag that the entry's init clears. Setting it takes the slot, but the value
    // itself is not written here.
    l.element[i].hdr.obj_flags |= 1;
    return i;
}

int create_name_server(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *what,
                       const char *fn) {
    if (null_args(fn, __LINE__, list, name, root)) return -1;
    if (!zex::given(fn, __LINE__, {{err, "err"}})) return -1;
    // The general message is set first because some failures below write none, such as an address
    // that does not parse. Failures with a known reason write their own text over it.
    zex::err::preset_internal_error(err);
    auto &l = *static_cast<NameServers *>(list);
    // A null server from owner_of needs no test of its own, since the address check returns -1 for
    // it.
    if (ZEXconfig_openvpn_address_check(name, owner_of(root, l.owner), err) != 0) return -1;
    return take(l, err, what);
}

// Each entry gets the list itself as its parent, the link that server_of_entry and other_client
// follow later. If the header cannot be set up, the entries are left untouched.
template <typename L, typename Init>
void init_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, Init init, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    for (auto &e : static_cast<L *>(o)->element) init(&e, o);
}

// Resets entries in array order and stops at the first failure, so the entries before it stay
// reset. The type is compared first, so a list of another kind is refused before any entry
// changes. Free entries are skipped, and an empty list succeeds.
template <typename L>
int reset_list(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
               int (*reset)(void *, void *, ZEXobject_error_description *, uint32_t), const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "cfg"}})) return -1;
    auto &l = *static_cast<L *>(list);
    if (l.hdr.type != type) return -1;
    // The entry resets in use here take the last argument, 2, without reading it.
    for (auto &e : l.element)
        if (ZEXobject_in_use(&e) && reset(&e, root, err, 2) != 0) return -1;
    return 0;
}

// Every entry in use, in its text form, into the caller's buffer.
template <typename L>
int names(void *list, char **buff, uint32_t *size, uint32_t *curr, const char *(*name_get)(const void *), const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "cfg"}})) return -1;
    // Each text must go into the buffer before the next name_get, because the address and prefix
    // versions reuse one static buffer. A failure ends the loop with -1, and names added before it
    // are not taken back. An empty list adds nothing and returns 0.
    for (const auto &e : static_cast<L *>(list)->element) {
        if (!ZEXobject_in_use(&e)) continue;
        const char *text = name_get(&e);
        if (!text || ZEXconfig_buffer_add(buff, size, curr, text) != 0) return -1;
    }
    return 0;
}

// Passes the entry's own init to reset_node together with the expected type, so that the three
// kinds of entry share one reset path. The caller's function name is passed on for the log.
int entry_reset(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
                const char *fn) {
    ZEX_LOG_DBG("<%s>", fn);
    return zex::core::reset_node(o, root, err, type, init, fn);
}

// The other client entries in use of the same list (another user name).
template <typename Fn>
const Host *other_client(const Host *e, Fn match) {
    // An entry is left out both when it is e itself and when it has the same user name. The name
    // test matters when e is not an element of the array, since its address then differs from its
    // own stored entry. Without a parent list the result is null, which the checks take as no
    // conflict.
    const auto *list = static_cast<const Clients *>(e->hdr.parent);
    if (!list) return nullptr;
    for (const auto &o : list->element)
        if (&o != e && ZEXobject_in_use(&o) && strncmp(o.user, e->user, sizeof o.user) != 0 && match(o)) return &o;
    return nullptr;
}

}  // namespace

extern "C" {

// These names, with ZEXconfig_ before and _reflection_init after, are what the inits below pass to
// init_header. Each must be paired with the declaration of its own node.
ZEX_REFLECTION_INIT(openvpn_server_addresses, kClientsDecl)
ZEX_REFLECTION_INIT(openvpn_server_dns_servers, kDnsDecl)
ZEX_REFLECTION_INIT(openvpn_server_wins_servers, kWinsDecl)
ZEX_REFLECTION_INIT(openvpn_server_routes, kRoutesDecl)
ZEX_REFLECTION_INIT(openvpn_host_address, kHostDecl)
ZEX_REFLECTION_INIT(openvpn_address, kAddrDecl)
ZEX_REFLECTION_INIT(openvpn_prefix, kPfxDecl)

// ---- the lists ----------------------------------------------------------------

void ZEXconfig_init_openvpn_server_addresses(void *o, void *parent) {
    init_list<Clients>(o, parent, ZEXconfig_type__openvpn_server_addresses, ZEXconfig_openvpn_server_addresses_reflection_init,
                       ZEXconfig_init_openvpn_host_address, __func__);
}
void ZEXconfig_init_openvpn_server_dns_servers(void *o, void *parent) {
    init_list<NameServers>(o, parent, ZEXconfig_type__openvpn_server_dns_servers,
                           ZEXconfig_openvpn_server_dns_servers_reflection_init, ZEXconfig_init_openvpn_address, __func__);
}
// WINS and DNS lists have the same layout and the same kind of entry. The type id and the
// reflection function tell them apart.
void ZEXconfig_init_openvpn_server_wins_servers(void *o, void *parent) {
    init_list<NameServers>(o, parent, ZEXconfig_type__openvpn_server_wins_servers,
                           ZEXconfig_openvpn_server_wins_servers_reflection_init, ZEXconfig_init_openvpn_address, __func__);
}
void ZEXconfig_init_openvpn_server_routes(void *o, void *parent) {
    init_list<Routes>(o, parent, ZEXconfig_type__openvpn_server_routes, ZEXconfig_openvpn_server_routes_reflection_init,
                      ZEXconfig_init_openvpn_prefix, __func__);
}

// Reports a free index without taking it; create is what sets the in-use flag. The name is tested
// for null but has no effect on the index.
int ZEXconfig_openvpn_server_addresses_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    return first_free(*static_cast<Clients *>(l));
}
int ZEXconfig_openvpn_server_dns_servers_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    return first_free(*static_cast<NameServers *>(l));
}
// The DNS version fits because both lists are NameServers. A null argument is therefore logged
// under the DNS function's name.
int ZEXconfig_openvpn_server_wins_servers_alloc(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_openvpn_server_dns_servers_alloc(l, name, root, err);
}
int ZEXconfig_openvpn_server_routes_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    return first_free(*static_cast<Routes *>(l));
}

// Clients are found by exact, case-sensitive user name, unlike the pushed lists, which compare
// parsed values. A name that does not fit into the user field with its final null cannot be stored
// whole, so it is never matched.
int ZEXconfig_openvpn_server_addresses_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    const auto &list = *static_cast<Clients *>(l);
    for (uint32_t i = 0; i < kClients; ++i)
        if (ZEXobject_in_use(&list.element[i]) && strlen(name) < sizeof list.element[i].user &&
            strcmp(list.element[i].user, name) == 0)
            return static_cast<int>(i);
    return -1;
}
// The text is parsed before it is compared, so two spellings of one address find the same entry.
// Text that is not an address gives -1, the same answer as not found.
int ZEXconfig_openvpn_server_dns_servers_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    return search_by_value<NameServers>(l, name, ZEXconfig_openvpn_address_str_cmp);
}
int ZEXconfig_openvpn_server_wins_servers_search(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_openvpn_server_dns_servers_search(l, name, root, err);
}
int ZEXconfig_openvpn_server_routes_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    return search_by_value<Routes>(l, name, ZEXconfig_openvpn_prefix_str_cmp);
}

// Works in a fixed order: server, tunnel rule, warning, free slot. The list changes only at the
// end, so a refusal leaves it as it was. The user name is not looked up, so a name already in the
// list is not refused here.
int ZEXconfig_openvpn_server_addresses_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::preset_internal_error(err);
    auto &list = *static_cast<Clients *>(l);
    // The owner slot must have been written before this call. If it is out of range, the create
    // fails with the preset general message.
    const S *s = owner_of(root, list.owner);
    if (!s) return -1;
    if (tunnel_rule(*s, err) != 0) return -1;
    // This only warns, and only when the system log module's flag allows it. The client is still
    // created when duplicate_cn is set.
    if (s->duplicate_cn && SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0))
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! Check OpenVPN '%s': you should disable 'dublicate-cn' before configure users",
                       "SYS", "W", "EVENT", s->name);
    // The shared take is not used because its message gives kPushed as the limit, while this list
    // holds kClients entries.
    const int i = first_free(list);
    if (i < 0) {
        zex::err::write(err, "Maximum number of addresses: %d, delete some first", static_cast<int>(kClients));
        return -1;
    }
    list.element[i].hdr.obj_flags |= 1;
    return i;
}
// Goes through the servers in use and tests the first client in use of each. Three clients on a
// server switched to ethernet give one error, naming the first of them; a server without clients
// passes whatever its tunnel is. The first broken server ends the search.
int ZEXconfig_openvpn_server_addresses_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    // The rule's text is collected here, so err stays untouched unless a rule is broken.
    ZEXobject_error_description why{};
    for (const S &s : zex::ra::remote_access_of(root)->openvpn_servers.element) {
        if (!ZEXobject_in_use(&s)) continue;
        for (const Host &h : s.addresses.element) {
            if (!ZEXobject_in_use(&h)) continue;
            zex::err::clear(&why);
            // tunnel_rule reads nothing from the client, so the other clients of this server would
            // give the same answer. The break leaves the client loop and goes on to the next
            // server.
            if (tunnel_rule(s, &why) == 0) break;  // the server's rule: one client tells
            char path[128];
            // The precision stops the read at the end of the name field even if it has no final
            // null. A path longer than the buffer is cut.
            snprintf(path, sizeof path, "security.remote-access.openvpn-servers[\"%.*s\"].addresses", static_cast<int>(sizeof s.name), s.name);
            const char *own = ZEXconfig_openvpn_host_address_name_get(&h);
            return zex::core::creation_rule_broken(err, path, own ? own : "", why);
        }
    }
    return 0;
}
int ZEXconfig_openvpn_server_dns_servers_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return create_name_server(l, name, root, err, "DNS servers", __func__);
}
int ZEXconfig_openvpn_server_wins_servers_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return create_name_server(l, name, root, err, "WINS servers", __func__);
}
// Needs no server, so routes can be added before the server's network is set, unlike DNS and WINS
// servers.
int ZEXconfig_openvpn_server_routes_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    if (null_args(__func__, __LINE__, l, name, root)) return -1;
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::preset_internal_error(err);
    if (ZEXconfig_openvpn_prefix_check(name, err) != 0) return -1;
    return take(*static_cast<Routes *>(l), err, "routes");
}

// Copies the list's owner slot into the client entry, so the list's own slot has to be set first.
// The checks in this file do not read the copy; they reach the server through the parent links.
int ZEXconfig_openvpn_server_addresses_private(void *l, const char *, uint32_t idx, void *) {
    if (!zex::given(__func__, __LINE__, {{l, "cfg"}})) return -1;
    // The last valid index is kClients - 1; idx equal to kClients is already one past the array.
    if (idx > kClients - 1) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kClients - 1), -1;
    auto &list = *static_cast<Clients *>(l);
    list.element[idx].owner = list.owner;
    return 0;
}

int ZEXconfig_openvpn_server_addresses_default(void *l, void *root, ZEXobject_error_description *err) {
    return reset_list<Clients>(l, root, err, ZEXconfig_type__openvpn_server_addresses, ZEXconfig_openvpn_host_address_default,
                               __func__);
}
int ZEXconfig_openvpn_server_dns_servers_default(void *l, void *root, ZEXobject_error_description *err) {
    return reset_list<NameServers>(l, root, err, ZEXconfig_type__openvpn_server_dns_servers,
                                   ZEXconfig_openvpn_address_default, __func__);
}
// The type id matters although the layout is shared: a DNS list passed here is refused with -1.
int ZEXconfig_openvpn_server_wins_servers_default(void *l, void *root, ZEXobject_error_description *err) {
    return reset_list<NameServers>(l, root, err, ZEXconfig_type__openvpn_server_wins_servers,
                                   ZEXconfig_openvpn_address_default, __func__);
}
int ZEXconfig_openvpn_server_routes_default(void *l, void *root, ZEXobject_error_description *err) {
    return reset_list<Routes>(l, root, err, ZEXconfig_type__openvpn_server_routes, ZEXconfig_openvpn_prefix_default,
                              __func__);
}

int ZEXconfig_openvpn_server_dns_servers_names_get(void *, void *list, const char *, char **buff, uint32_t *size,
                                                   uint32_t *curr) {
    return names<NameServers>(list, buff, size, curr, ZEXconfig_openvpn_address_name_get, __func__);
}
int ZEXconfig_openvpn_server_wins_servers_names_get(void *, void *list, const char *, char **buff, uint32_t *size,
                                                    uint32_t *curr) {
    return names<NameServers>(list, buff, size, curr, ZEXconfig_openvpn_address_name_get, __func__);
}
int ZEXconfig_openvpn_server_routes_names_get(void *, void *list, const char *, char **buff, uint32_t *size,
                                              uint32_t *curr) {
    return names<Routes>(list, buff, size, curr, ZEXconfig_openvpn_prefix_name_get, __func__);
}

// ---- the entries ----------------------------------------------------------------

void ZEXconfig_init_openvpn_host_address(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__openvpn_host_address, ZEXconfig_openvpn_host_address_reflection_init,
                          __func__, __LINE__))
        return;
    auto *e = static_cast<Host *>(o);
    // Clears bit 0 and keeps the other seven: flags of 0x03 become 0x02.
    e->hdr.obj_flags &= static_cast<uint8_t>(~1u);
    network_ip_prefix_route_init(&e->prefix);
    memset(e->user, 0, sizeof e->user);
}
void ZEXconfig_init_openvpn_address(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__openvpn_address, ZEXconfig_openvpn_address_reflection_init, __func__,
                          __LINE__))
        return;
    // As for a client entry, clearing bit 0 marks the slot as free and leaves the other flags
    // alone.
    static_cast<Addr *>(o)->hdr.obj_flags &= static_cast<uint8_t>(~1u);
    network_ip_address_init(&static_cast<Addr *>(o)->address);
}
void ZEXconfig_init_openvpn_prefix(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__openvpn_prefix, ZEXconfig_openvpn_prefix_reflection_init, __func__,
                          __LINE__))
        return;
    static_cast<Pfx *>(o)->hdr.obj_flags &= static_cast<uint8_t>(~1u);
    network_ip_prefix_init(&static_cast<Pfx *>(o)->prefix);
}

// The pointer leads into the entry itself, so it follows later changes to the user name and must
// not outlive the entry.
const char *ZEXconfig_openvpn_host_address_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return static_cast<const Host *>(o)->user;
}
int ZEXconfig_openvpn_host_address_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // A longer name is cut to one character less than the field, and the result always ends in a
    // null. The call returns 0 in that case too.
    snprintf(static_cast<Host *>(o)->user, sizeof static_cast<Host *>(o)->user, "%s", name);
    return 0;
}

// The result points to one static buffer that the next call overwrites. Use or copy the text
// before asking for another address.
const char *ZEXconfig_openvpn_address_name_get(const void *o) {
    static char text[46];
    if (!o || network_ip_stringize_address(&static_cast<const Addr *>(o)->address, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> Could not get name", __func__);
        return nullptr;
    }
    return text;
}
const char *ZEXconfig_openvpn_prefix_name_get(const void *o) {
    // Separate from the address buffer, so an address and a prefix can be held at the same time,
    // but two prefixes cannot. It is four characters longer, which leaves room for a slash and a
    // length of up to three digits.
    static char text[50];
    if (!o || network_ip_stringize_prefix(&static_cast<const Pfx *>(o)->prefix, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> Could not get name", __func__);
        return nullptr;
    }
    return text;
}

// Parses into a local and stores it only after both tests, so a failure keeps the old address. The
// rules that depend on the server's network are not tested here but in the address check that
// create runs.
int ZEXconfig_openvpn_address_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    network_ip_address_t a;
    if (network_ip_parse_address(name, &a) != 0) {
        ZEX_LOG_ERR("<%s> Could not set name '%s' for address", __func__, name);
        return -1;
    }
    if (!network_ip_address_is_valid(&a)) {
        ZEX_LOG_ERR("<%s> ip address is invalid", __func__);
        return -1;
    }
    static_cast<Addr *>(o)->address = a;
    return 0;
}
// Follows the same pattern as the address: the entry changes only when the text parses and the
// prefix is valid.
int ZEXconfig_openvpn_prefix_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    network_ip_prefix_t p;
    if (network_ip_parse_prefix(name, &p) != 0) {
        ZEX_LOG_ERR("<%s> Could not set name '%s' for address", __func__, name);
        return -1;
    }
    if (!network_ip_prefix_is_valid(&p)) {
        ZEX_LOG_ERR("<%s> ip prefix is invalid", __func__);
        return -1;
    }
    static_cast<Pfx *>(o)->prefix = p;
    return 0;
}

int ZEXconfig_openvpn_host_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return entry_reset(o, root, err, ZEXconfig_type__openvpn_host_address, ZEXconfig_init_openvpn_host_address, __func__);
}
int ZEXconfig_openvpn_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return entry_reset(o, root, err, ZEXconfig_type__openvpn_address, ZEXconfig_init_openvpn_address, __func__);
}
int ZEXconfig_openvpn_prefix_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return entry_reset(o, root, err, ZEXconfig_type__openvpn_prefix, ZEXconfig_init_openvpn_prefix, __func__);
}

// There are three answers: 1 for equal, 0 for different, and -1 for a null argument or text that
// does not parse. Callers must compare with 1, as search_by_value does.
int ZEXconfig_openvpn_address_str_cmp(const void *o, const char *text) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {text, "str"}})) return -1;
    network_ip_address_t a;
    if (network_ip_parse_address(text, &a) != 0) return -1;
    return network_ip_address_eq(&static_cast<const Addr *>(o)->address, &a) ? 1 : 0;
}
int ZEXconfig_openvpn_prefix_str_cmp(const void *o, const char *text) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {text, "str"}})) return -1;
    network_ip_prefix_t p;
    if (network_ip_parse_prefix(text, &p) != 0) return -1;
    return network_ip_prefix_eq(&static_cast<const Pfx *>(o)->prefix, &p) ? 1 : 0;
}

// Returns 0 if the address may be pushed. Text that does not parse, like a null argument, gives -1
// without writing to err, so a caller who wants a message must preset one.
int ZEXconfig_openvpn_address_check(const char *text, const void *server, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {server, "server"}, {err, "err"}})) return -1;
    network_ip_address_t a;
    if (network_ip_parse_address(text, &a) != 0) return -1;
    const auto *s = static_cast<const S *>(server);
    const char *why = !network_ip_address_is_valid(&a)          ? "IP address is invalid"
                      : network_ip_address_is_reserved(&a)      ? "IP address is reserved"
                      : network_ip_address_is_mcast(&a)         ? "IP address is a multicast"
                      : network_ip_address_is_experimental(&a)  ? "IP address is an experimental"
                      : !network_ip_prefix_is_valid(&s->network) ? "configure network first"
                      : network_ip_address_is_network(&a, &s->network) ? "IP address is a network address"
                      : network_ip_address_prefix_is_bcast(&a, &s->network) ? "IP address is a broadcast"
                                                                            : nullptr;
    if (!why) return 0;
    zex::err::write(err, "%s", why);
    return -1;
}

// The prefix is judged on its own, without the server. As in the address check, text that does not
// parse returns -1 and leaves err as it was.
int ZEXconfig_openvpn_prefix_check(const char *text, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {err, "err"}})) return -1;
    network_ip_prefix_t p;
    if (network_ip_parse_prefix(text, &p) != 0) return -1;
    const char *why = !network_ip_prefix_is_valid(&p)     ? "IP prefix is not valid"
                      : !network_ip_prefix_is_subnet(&p)  ? "IP prefix is not a subnet"
                      : network_ip_prefix_is_loopback(&p) ? "IP prefix is loopback"
                                                          : nullptr;
    if (!why) return 0;
    zex::err::write(err, "%s", why);
    return -1;
}

// The candidate value arrives through ptr, while o is the entry it is meant for. The entry must be
// linked into its list, because both the server's network and the other clients are reached
// through its parent.
int ZEXconfig_check_openvpn_host_address_prefix(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    // Only a positive answer means there is a value to check. Zero or a negative answer is already
    // the result and is passed on.
    if (v <= 0) return v;
    network_ip_prefix_route_t p;
    // Copies the smaller of the two sizes, so it neither reads past the caller's value nor writes
    // past p.
    memcpy(&p, ptr, sizeof p < size ? sizeof p : size);
    const auto *e = static_cast<const Host *>(o);
    const S *s = server_of_entry(e);
    if (!network_ip_prefix_route_is_valid(&p)) return zex::err::write(err, "check 'prefix': IP prefix is a invalid"), -1;
    if (!network_ip_prefix_route_is_subnet(&p)) return zex::err::write(err, "check 'prefix': prefix is not a subnet"), -1;
    // An entry without a server gets the same message as a server without a network. This must
    // come before the next comparison, which reads s.
    if (!s || !network_ip_prefix_is_valid(&s->network))
        return zex::err::write(err, "check 'prefix': Set up an OpenVPN server network"), -1;
    if (network_ip_prefix_eq(&p, &s->network))
        return zex::err::write(err, "check 'prefix': IP prefix is equal network prefix of server"), -1;
    if (const Host *other = other_client(e, [&](const Host &h) { return network_ip_prefix_route_eq(&h.prefix, &p) != 0; })) {
        zex::err::write(err, "check 'prefix': IP prefix of this subnet is already used by user %s", other->user);
        return -1;
    }
    return 0;
}

// Runs the tests that need the address alone first, then the ones that need the server and the
// other clients. The address is turned into text early because the /30 and the messages are built
// from it.
int ZEXconfig_check_openvpn_host_address_address(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a < size ? sizeof a : size);
    const auto *e = static_cast<const Host *>(o);
    char text[46] = {};
    network_ip_stringize_address(&a, text, sizeof text);
    // A client's fixed address is the second host of its own /30.
    network_ip_prefix_t p30;
    network_ip_prefix_init(&p30);
    char p30_text[64];
    snprintf(p30_text, sizeof p30_text, "%s/30", text);
    network_ip_parse_prefix(p30_text, &p30);
    if (network_ip_address_is_network(&a, &p30)) {
        zex::err::write(err, "check 'IP address': IP address %s is subnet address of subnet /30", text);
        return -1;
    }
    if (network_ip_address_prefix_is_bcast(&a, &p30)) {
        zex::err::write(err, "check 'IP address': IP address %s is broadcast of subnet /30", text);
        return -1;
    }
    const S *s = server_of_entry(e);
    network_ip_address_t own;
    if (s && network_ip_prefix_is_valid(&s->network) && network_ip_prefix_first_addr_get(&s->network, &own) == 0 &&
        network_ip_address_eq(&own, &a)) {
        zex::err::write(err, "check 'IP address': IP address %s is OpenVPN server's address", text);
        return -1;
    }
    // The same address under the client's own user name is not a conflict, so setting an unchanged
    // value again passes.
    if (const Host *other = other_client(e, [&](const Host &h) { return network_ip_address_eq(&h.address, &a) != 0; })) {
        zex::err::write(err, "check 'IP address': IP address %s is used by user %s", text, other->user);
        return -1;
    }
    return 0;
}

}  // extern "C"
