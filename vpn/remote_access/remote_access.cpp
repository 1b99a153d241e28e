// The "remote-access" node below the security node: its four server lists,
// its init and area check, the PPTP and L2TP name queries of other processes,
// and the owner of a server's address sub-nodes.
#include <cstring>

#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "ra_internal.hpp"
#include "zex_syslog.h"
#include "zexobject_decl.hpp"

namespace {

using Ra = ZEXconfig_remote_access_t;

// The four lists a remote-access node holds, each tied to its field, its name in the tree and the
// function that sets up its reflection. A new server kind needs an entry here as well as a call in
// the node's init below.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Ra, l2tp_servers), "l2tp-servers", ZEXconfig_l2tp_servers_reflection_init),
    zex::child(ZEX_FIELD(Ra, openvpn_servers), "openvpn-servers", ZEXconfig_openvpn_servers_reflection_init),
    zex::child(ZEX_FIELD(Ra, wireguard_servers), "wireguard-servers", ZEXconfig_wireguard_servers_reflection_init),
    zex::child(ZEX_FIELD(Ra, pptp_servers), "pptp-servers", ZEXconfig_pptp_servers_reflection_init),
};
// The empty second argument is the attribute list: this node has no values of its own, just
// children.
constexpr zex::NodeDecl kDecl = zex::map("remote_access_ref_init", {}, kChildren, 1);

// The servers of a PPTP or L2TP list as the shared head of their records.
template <typename List>
const ZEXconfig_pptp_server_t *server_at(const List &l, uint32_t i) {
    // An L2TP record is read here through the PPTP type. That holds as long as the two structs
    // keep the same offsets for the fields used through this view: the header, the name and the
    // two address sub-nodes.
    return reinterpret_cast<const ZEXconfig_pptp_server_t *>(&l.element[i]);
}

template <typename List>
int search_by_name(const List &l, const char *name) {
    // Slots are tried from 0 up and the first match wins, so with two servers of one name the
    // lower slot is returned.
    for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i) {
        const ZEXconfig_pptp_server_t *s = server_at(l, i);
        // The compare covers the whole field, which alone would let a longer name match on its
        // first bytes. With a field of 8 bytes holding "abcdefgh", the name "abcdefghi" compares
        // equal over 8 bytes, and the length test then refuses it.
        if (ZEXobject_in_use(s) && strncmp(s->name, name, sizeof s->name) == 0 && strlen(name) < sizeof s->name)
            return static_cast<int>(i);
    }
    return -1;
}

// True tells the caller to stop. The caller passes its own function name and line so that the log
// points there, and when both arguments are null the line names cfg.
bool null_args(const char *fn, int line, const void *cfg, const char *name) {
    if (cfg && name) return false;
    zex::null_line(fn, line, !cfg ? "cfg" : "name");
    return true;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(remote_access, kDecl)

void ZEXconfig_init_remote_access(void *o, void *parent) {
    // The lists are set up after the header was accepted; on failure the memory behind them stays
    // untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__remote_access, ZEXconfig_remote_access_reflection_init, __func__,
                          __LINE__))
        return;
    auto *ra = static_cast<Ra *>(o);
    // Each list receives this node as its parent, the link by which code walks up the tree.
    ZEXconfig_init_pptp_servers(&ra->pptp_servers, ra);
    ZEXconfig_init_l2tp_servers(&ra->l2tp_servers, ra);
    ZEXconfig_init_openvpn_servers(&ra->openvpn_servers, ra);
    ZEXconfig_init_wireguard_servers(&ra->wireguard_servers, ra);
}

int ZEXconfig_check_remote_access(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {node, "cfg"}, {err, "err"}})) return -1;
    auto *ra = static_cast<Ra *>(node);
    // PPTP comes first and a failure ends the check, so the error then describes a PPTP server.
    // The OpenVPN and WireGuard lists are not checked from here.
    if (ZEXconfig_check_pptp_servers(cfgs, &ra->pptp_servers, err)) return -1;
    return ZEXconfig_check_l2tp_servers(cfgs, &ra->l2tp_servers, err);
}

int ZEXconfig_search_pptp_by_name(ZEXconfig_remote_access_t *cfg, const char *name) {
    if (null_args(__func__, __LINE__, cfg, name)) return -1;
    return search_by_name(cfg->pptp_servers, name);
}

int ZEXconfig_search_l2tp_by_name(ZEXconfig_remote_access_t *cfg, const char *name) {
    if (null_args(__func__, __LINE__, cfg, name)) return -1;
    return search_by_name(cfg->l2tp_servers, name);
}

// Takes the lowest slot not in use and returns its index, or -1 when all are taken. It does not
// look for a server that already has the name, so a caller who wants names to be unique must
// search first.
int ZEXconfig_create_l2tp_by_name(ZEXconfig_remote_access_t *cfg, const char *name) {
    if (null_args(__func__, __LINE__, cfg, name)) return -1;
    for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i) {
        ZEXconfig_l2tp_server_t &s = cfg->l2tp_servers.element[i];
        if (ZEXobject_in_use(&s)) continue;
        // A longer name is cut to the field, whose last byte stays the terminator.
        memset(s.name, 0, sizeof s.name);
        strncpy(s.name, name, sizeof s.name - 1);
        s.hdr.obj_flags |= 1;
        return static_cast<int>(i);
    }
    return -1;
}

}  // extern "C"

namespace zex::ra {

const ZEXconfig_pptp_server_t *parent_server(const void *sub, const char *arg, const char *fn) {
    if (!given(fn, __LINE__, {{sub, arg}})) return nullptr;
    // A sub-node without a parent is given type 0, which ends in the error line below like any
    // other wrong type.
    const auto *parent = static_cast<const ZEXobject_header_t *>(static_cast<const ZEXobject_header_t *>(sub)->parent);
    const uint32_t type = parent ? parent->type : 0;
    if (type == ZEXconfig_type__pptp_server || type == ZEXconfig_type__l2tp_server)
        return reinterpret_cast<const ZEXconfig_pptp_server_t *>(parent);
    ZEX_LOG_ERR("<%s> unexpected parent type %d", fn, static_cast<int>(type));
    return nullptr;
}

const char *get_parent_server_name(const void *sub, const char *arg) {
    const ZEXconfig_pptp_server_t *s = parent_server(sub, arg, __func__);
    // The text lies inside the server's record and lasts no longer than that record.
    return s ? s->name : "";
}

const char *get_parent_server_type(const void *sub, const char *arg) {
    const ZEXconfig_pptp_server_t *s = parent_server(sub, arg, __func__);
    if (!s) return "";
    // Other types were turned into null by parent_server, so what is not PPTP here is L2TP.
    return s->hdr.type == ZEXconfig_type__pptp_server ? "pptp" : "l2tp";
}

void *get_parent_server_remote_addr(const void *local_addr) {
    const ZEXconfig_pptp_server_t *s = parent_server(local_addr, "local_addr", __func__);
    // The lookup works on const records; the cast hands the caller a sub-node it can write to.
    return s ? const_cast<ZEXconfig_remote_access_address_range_t *>(&s->remote_address) : nullptr;
}

void *get_parent_server_local_addr(const void *remote_addr) {
    const ZEXconfig_pptp_server_t *s = parent_server(remote_addr, "remote_addr", __func__);
    return s ? const_cast<ZEXconfig_remote_access_address_t *>(&s->local_address) : nullptr;
}

ZEXconfig_remote_access_t *remote_access_of(void *root) {
    return ZEXconfig_remote_access_of(as_root(root)->security.remote_access);
}
const ZEXconfig_remote_access_t *remote_access_of(const void *root) {
    return ZEXconfig_remote_access_of(as_root(root)->security.remote_access);
}

// The set has room for both lists full, so the appends need no bound test. With type 0 both
// conditions hold and both lists are added; with the L2TP type the first fails and just the L2TP
// servers remain.
Servers::Set Servers::ppp_servers(uint32_t type) const {
    Set set;
    const auto add = [&](const auto &list) {
        for (const auto &e : list.element)
            if (ZEXobject_in_use(&e)) set.at[set.n++] = reinterpret_cast<const ZEXconfig_pptp_server_t *>(&e);
    };
    if (type != ZEXconfig_type__l2tp_server) add(ra_->pptp_servers);
    if (type != ZEXconfig_type__pptp_server) add(ra_->l2tp_servers);
    return set;
}

}  // namespace zex::ra
