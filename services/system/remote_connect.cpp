// "remote-connect": the Telnet and SSH servers with the SSH algorithm sets,
// and the SSH, FTP, SFTP, TFTP and SCP clients with their per-VRF source
// lists, and the remote-connect area check.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_password.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/access.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "internal.hpp"
#include "vrf_sources.hpp"

namespace {

using RC = ZEXconfig_remote_connect_t;
using TS = ZEXconfig_remote_connect_telnet_server_t;
using SS = ZEXconfig_remote_connect_ssh_server_t;
using Auth = ZEXconfig_remote_connect_ssh_auth_algorithms_t;
using Enc = ZEXconfig_remote_connect_ssh_enc_algorithms_t;
using Kex = ZEXconfig_remote_connect_ssh_kex_algorithms_t;
using Host = ZEXconfig_remote_connect_ssh_host_key_algorithms_t;
using Login = ZEXconfig_remote_connect_login_client_t;
using Ftp = ZEXconfig_remote_connect_ftp_client_t;
using Tftp = ZEXconfig_remote_connect_tftp_client_t;
using Sources = ZEXconfig_remote_connect_client_sources_t;
using Source = ZEXconfig_remote_connect_client_source_t;
using zex::og::given;
namespace src = zex::system::sources;

ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// ---- declarations ------------------------------------------------------------------------

constexpr zex::AttrDecl kTelnetAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(TS, enable), "enable"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(TS, port), "port").with_check(ZEXconfig_check_remote_connect_telnet_server_port),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TS, dscp), "dscp"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(TS, access_addresses), "access-addresses")
        .with_check(ZEXconfig_check_remote_connect_telnet_server_access_addresses)
        .reference(),
};
constexpr zex::NodeDecl kTelnetDecl = zex::leaf("remote_connect_telnet_server_ref_init", kTelnetAttrs);

constexpr zex::AttrDecl kSshAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SS, enable), "enable"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(SS, port), "port").with_check(ZEXconfig_check_remote_connect_ssh_server_port),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SS, dscp), "dscp"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SS, authentication_timeout), "authentication-timeout")
        .with_check(ZEXconfig_check_remote_connect_ssh_server_authentication_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SS, authentication_retries), "authentication-retries")
        .with_check(ZEXconfig_check_remote_connect_ssh_server_authentication_retries),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SS, key_exchange_timeout), "key-exchange-timeout")
        .with_check(ZEXconfig_check_remote_connect_ssh_server_key_exchange_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SS, key_exchange_volume), "key-exchange-volume")
        .with_check(ZEXconfig_check_remote_connect_ssh_server_key_exchange_volume),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(SS, access_addresses), "access-addresses")
        .with_check(ZEXconfig_check_remote_connect_ssh_server_access_addresses)
        .reference(),
};
constexpr zex::ChildDecl kSshChildren[] = {
    zex::child(ZEX_FIELD(SS, auth_algorithms), "authentication-algorithms",
               ZEXconfig_remote_connect_ssh_auth_algorithms_reflection_init),
    zex::child(ZEX_FIELD(SS, enc_algorithms), "encryption-algorithms",
               ZEXconfig_remote_connect_ssh_enc_algorithms_reflection_init),
    zex::child(ZEX_FIELD(SS, host_key_algorithms), "host-key-algorithms",
               ZEXconfig_remote_connect_ssh_host_key_algorithms_reflection_init),
    zex::child(ZEX_FIELD(SS, kex_algorithms), "key-exchange-algorithms",
               ZEXconfig_remote_connect_ssh_kex_algorithms_reflection_init),
};
constexpr zex::NodeDecl kSshDecl = zex::map("remote_connect_ssh_server_ref_init", kSshAttrs, kSshChildren);

#define ZEX_FLAG(R, f, key) zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, f), key)
constexpr zex::AttrDecl kAuthAttrs[] = {
    ZEX_FLAG(Auth, md5, "md5"),   ZEX_FLAG(Auth, md5_96, "md5-96"),     ZEX_FLAG(Auth, ripemd160, "ripemd160"),
    ZEX_FLAG(Auth, sha1, "sha1"), ZEX_FLAG(Auth, sha1_96, "sha1-96"), ZEX_FLAG(Auth, sha2_256, "sha2-256"),
    ZEX_FLAG(Auth, sha2_512, "sha2-512"),
};
constexpr zex::AttrDecl kEncAttrs[] = {
    ZEX_FLAG(Enc, des3, "3des"),           ZEX_FLAG(Enc, aes128, "aes128"),         ZEX_FLAG(Enc, aes192, "aes192"),
    ZEX_FLAG(Enc, aes256, "aes256"),       ZEX_FLAG(Enc, aes128ctr, "aes128ctr"),   ZEX_FLAG(Enc, aes192ctr, "aes192ctr"),
    ZEX_FLAG(Enc, aes256ctr, "aes256ctr"), ZEX_FLAG(Enc, arcfour, "arcfour"),       ZEX_FLAG(Enc, arcfour128, "arcfour128"),
    ZEX_FLAG(Enc, arcfour256, "arcfour256"), ZEX_FLAG(Enc, blowfish, "blowfish"), ZEX_FLAG(Enc, cast128, "cast128"),
};
constexpr zex::AttrDecl kKexAttrs[] = {
    ZEX_FLAG(Kex, dh_group1_sha1, "dh-group1-sha1"),
    ZEX_FLAG(Kex, dh_group14_sha1, "dh-group14-sha1"),
    ZEX_FLAG(Kex, dh_group_exchange_sha1, "dh-group-exchange-sha1"),
    ZEX_FLAG(Kex, dh_group_exchange_sha256, "dh-group-exchange-sha256"),
    ZEX_FLAG(Kex, ecdh_sha2_nistp256, "ecdh-sha2-nistp256"),
    ZEX_FLAG(Kex, ecdh_sha2_nistp384, "ecdh-sha2-nistp384"),
    ZEX_FLAG(Kex, ecdh_sha2_nistp521, "ecdh-sha2-nistp521"),
};
constexpr zex::AttrDecl kHostAttrs[] = {
    ZEX_FLAG(Host, dsa, "dsa"),           ZEX_FLAG(Host, ecdsa256, "ecdsa256"), ZEX_FLAG(Host, ecdsa384, "ecdsa384"),
    ZEX_FLAG(Host, ecdsa521, "ecdsa521"), ZEX_FLAG(Host, ed25519, "ed25519"),   ZEX_FLAG(Host, rsa, "rsa"),
};
#undef ZEX_FLAG

// An algorithm set: its record's flags follow the header, one byte each.
struct AlgorithmSet {
    uint32_t type;
    uint32_t count;
    const char *empty;   // the refusal of a set with no flag on
};
constexpr AlgorithmSet kAuthSet = {ZEXconfig_type__remote_connect_ssh_auth_algorithms, std::size(kAuthAttrs),
                                   "check SSH server: at least one authentication algorithm must be enabled"};
constexpr AlgorithmSet kEncSet = {ZEXconfig_type__remote_connect_ssh_enc_algorithms, std::size(kEncAttrs),
                                  "check SSH server: at least one encryption algorithm must be enabled"};
constexpr AlgorithmSet kKexSet = {ZEXconfig_type__remote_connect_ssh_kex_algorithms, std::size(kKexAttrs),
                                  "check SSH server: at least one key exchange algorithm must be enabled"};
constexpr AlgorithmSet kHostSet = {ZEXconfig_type__remote_connect_ssh_host_key_algorithms, std::size(kHostAttrs),
                                   "check SSH server: at least one host key algorithm must be enabled"};

void init_set(void *o, void *parent, const AlgorithmSet &s, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, s.type, ref, fn, __LINE__)) return;
    memset(static_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t), 1, s.count);
}

// A flag counts only when its byte is exactly 1.
int check_set(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const AlgorithmSet &s, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    const uint8_t *flag = static_cast<const uint8_t *>(o) + sizeof(ZEXobject_header_t);
    for (uint32_t i = 0; i < s.count; ++i)
        if (flag[i] == 1) return 0;
    return zex::err::append(err, "%s", s.empty), -1;
}

constexpr src::Family kClientSources = {ZEXconfig_type__remote_connect_client_source,
                                        ZEXconfig_init_remote_connect_client_source, "check 'source-ip': ",
                                        "address not belongs to any interface", "name overflow"};

constexpr zex::AttrDecl kSourceAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Source, address), "address")
        .with_check(ZEXconfig_check_remote_connect_client_source_address),
};
constexpr zex::NodeDecl kSourceDecl = zex::leaf("remote_connect_client_source_ref_init", kSourceAttrs);

constexpr zex::AttrDecl kLoginAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Login, username), "username"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Login, password), "password"),
};
constexpr zex::AttrDecl kFtpAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Ftp, source_addr), "source-addr")
        .with_check(ZEXconfig_check_remote_connect_ftp_client_source_addr),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ftp, username), "username"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Ftp, password), "password"),
};
constexpr zex::NodeDecl kFtpDecl = zex::leaf("remote_connect_ftp_client_ref_init", kFtpAttrs);
constexpr zex::AttrDecl kTftpAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Tftp, timeout), "timeout"),
};

constexpr zex::ChildDecl kRootChildren[] = {
    zex::child(ZEX_FIELD(RC, telnet_server), "telnet-server", ZEXconfig_remote_connect_telnet_server_reflection_init),
    zex::child(ZEX_FIELD(RC, ssh_server), "ssh-server", ZEXconfig_remote_connect_ssh_server_reflection_init),
    zex::child(ZEX_FIELD(RC, ssh_client), "ssh-client", ZEXconfig_remote_connect_ssh_client_reflection_init),
    zex::child(ZEX_FIELD(RC, ftp_client), "ftp-client", ZEXconfig_remote_connect_ftp_client_reflection_init),
    zex::child(ZEX_FIELD(RC, sftp_client), "sftp-client", ZEXconfig_remote_connect_sftp_client_reflection_init),
    zex::child(ZEX_FIELD(RC, tftp_client), "tftp-client", ZEXconfig_remote_connect_tftp_client_reflection_init),
    zex::child(ZEX_FIELD(RC, scp_client), "scp-client", ZEXconfig_remote_connect_scp_client_reflection_init),
};
constexpr zex::NodeDecl kRootDecl = zex::map("remote_connect_ref_init", {}, kRootChildren);

// ---- checks ------------------------------------------------------------------------------

// A 4-byte value of an SSH server or Telnet server rule; false when the rule
// has nothing to check or has refused (rc tells which).
bool number_of(const void *ptr, uint32_t size, void *root, void *o, ZEXobject_error_description *err,
               const char *wrong_size, uint32_t &value, int &rc, const char *fn) {
    rc = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (rc <= 0) return false;
    if (size != sizeof(uint32_t)) return rc = -1, zex::err::append(err, "%s", wrong_size), false;
    memcpy(&value, ptr, sizeof value);
    return true;
}

int range_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, uint32_t lo,
               uint32_t hi, const char *what, const char *fn) {
    char wrong[96], invalid[96];
    snprintf(wrong, sizeof wrong, "check SSH server: %s have wrong size", what);
    snprintf(invalid, sizeof invalid, "check SSH server: %s is invalid", what);
    uint32_t v;
    int rc;
    if (!number_of(ptr, size, root, o, err, wrong, v, rc, fn)) return rc;
    if (v < lo || v > hi) return zex::err::append(err, "%s", invalid), -1;
    return 0;
}

// The port rule of one server; the other server's port is taken whether or
// not either runs.
int port_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *self,
              const char *other, uint32_t other_port, const char *fn) {
    char wrong[64];
    snprintf(wrong, sizeof wrong, "check %s server: port have wrong size", self);
    uint32_t port;
    int rc;
    if (!number_of(ptr, size, root, o, err, wrong, port, rc, fn)) return rc;
    if (port < 1 || port > 65535) return zex::err::append(err, "check %s server: port is invalid", self), -1;
    if (port == other_port)
        return zex::err::append(err, "check %s server: TCP port %d is already used by the %s server", self,
                                static_cast<int>(port), other),
               -1;
    return 0;
}

int access_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *self,
                const char *fn) {
    const int go = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (go <= 0) return go;
    char name[ZEXCONFIG_ACCESS_GROUP_SIZE];
    zex::og::copy_cut(name, static_cast<const char *>(ptr));
    if (ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root)) return 0;
    return zex::err::append(err, "check %s server 'access-addresses': object-group network '%s' does not exist", self,
                            name),
           -1;
}

// The FTP and TFTP source-address rule: a unicast address of the router in
// the VRF the access node gives the service.
int ftp_source_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                    const char *vrf_field, const char *fn) {
    const int go = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (go <= 0) return go;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    const char *cls = !network_ip_address_is_valid(&a)        ? "check \"source-ip\" address is invalid"
                      : network_ip_address_is_reserved(&a)     ? "check \"source-ip\" address is reserved"
                      : network_ip_address_is_mcast(&a)        ? "check \"source-ip\" address is a multicast"
                      : network_ip_address_is_experimental(&a) ? "check \"source-ip\" address is an experimental"
                                                               : nullptr;
    if (cls) return zex::err::write_at_end(err, "%s", cls), -1;
    char vrf[ZEXCONFIG_VRF_NAME_SIZE];
    zex::og::copy_cut(vrf, vrf_field);
    zex_units_t missing = 0;
    const int rc = ZEXconfig_static_addrs_addr_assigned_in_vrf(ZEXconfig_get_active_units_set(root), root, &a, vrf, 0,
                                                               &missing);
    if (rc == -1) return ZEXlog_is_eq(fn, __LINE__, "addr_assigned", rc, -1), -1;
    if (rc) return 0;
    zex::err::append(err, "check \"source-ip\": address '%s' is not present on any of the interfaces and not used as VRRP address",
                     network_ip_stringize_address_static(&a));
    if (vrf[0]) zex::err::append(err, " in VRF '%s'", vrf);
    zex::err::add_units(err, missing);
    return -1;
}

// The password rule of the SSH client: a stored password needs a user name.
int login_password_rule(const Login &c, ZEXobject_error_description *err, const char *fn) {
    if (c.username[0] || !c.password.text[0]) return 0;
    zex::err::append(err, "Cannot save ssh password without an ssh username.");
    ZEX_LOG_DBG("<%s> ZEXconfig_check_password_on_commit failed", fn);
    return -1;
}

void init_login(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref,
                void (*init_sources)(void *, void *), const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    auto *c = static_cast<Login *>(o);
    memset(c->username, 0, sizeof c->username);
    ZEXconfig_init_password(&c->password);
    init_sources(&c->sources, c);
}

void init_sources_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    memset(static_cast<Sources *>(o)->element, 0, sizeof static_cast<Sources *>(o)->element);
}

// The clients with a source list: the texts and entry points that their
// declarations and bodies name (the SSH, SFTP and SCP clients' login node
// too). Only the SSH list takes the literal "1" alone as the global VRF, and
// only the SSH client refuses a password without a user name.
struct SshClient {
    static constexpr uint32_t kType = ZEXconfig_type__remote_connect_ssh_client;
    static constexpr const char *kBuild = "remote_connect_ssh_client_ref_init";
    static constexpr bool kPasswordRule = true;
    static constexpr auto ref = ZEXconfig_remote_connect_ssh_client_reflection_init;
    static constexpr uint32_t kSourcesType = ZEXconfig_type__remote_connect_ssh_client_sources;
    static constexpr const char *kSourcesBuild = "remote_connect_ssh_client_sources_ref_init";
    static constexpr const char *kFull = "Maximum number of SSH client sources: %d, delete some first";
    static constexpr bool kLiteralOnly = true;
    static constexpr auto sources_ref = ZEXconfig_remote_connect_ssh_client_sources_reflection_init;
    static constexpr auto sources_init = ZEXconfig_init_remote_connect_ssh_client_sources;
    static constexpr auto sources_create = ZEXconfig_remote_connect_ssh_client_sources_create;
    static constexpr auto sources_alloc = ZEXconfig_remote_connect_ssh_client_sources_alloc;
    static constexpr auto sources_clear = ZEXconfig_remote_connect_ssh_client_sources_clear;
    static constexpr auto sources_check = ZEXconfig_check_remote_connect_ssh_client_sources;
    static const Sources &sources_of(const void *root) {
        return static_cast<const ZEXconfig_root_t *>(root)->remote_connect.ssh_client.sources;
    }
};
struct SftpClient {
    static constexpr uint32_t kType = ZEXconfig_type__remote_connect_sftp_client;
    static constexpr const char *kBuild = "remote_connect_sftp_client_ref_init";
    static constexpr bool kPasswordRule = false;
    static constexpr auto ref = ZEXconfig_remote_connect_sftp_client_reflection_init;
    static constexpr uint32_t kSourcesType = ZEXconfig_type__remote_connect_sftp_client_sources;
    static constexpr const char *kSourcesBuild = "remote_connect_sftp_client_sources_ref_init";
    static constexpr const char *kFull = "Maximum number of SFTP client sources: %d, delete some first";
    static constexpr bool kLiteralOnly = false;
    static constexpr auto sources_ref = ZEXconfig_remote_connect_sftp_client_sources_reflection_init;
    static constexpr auto sources_init = ZEXconfig_init_remote_connect_sftp_client_sources;
    static constexpr auto sources_create = ZEXconfig_remote_connect_sftp_client_sources_create;
    static constexpr auto sources_alloc = ZEXconfig_remote_connect_sftp_client_sources_alloc;
    static constexpr auto sources_clear = ZEXconfig_remote_connect_sftp_client_sources_clear;
    static constexpr auto sources_check = ZEXconfig_check_remote_connect_sftp_client_sources;
    static const Sources &sources_of(const void *root) {
        return static_cast<const ZEXconfig_root_t *>(root)->remote_connect.sftp_client.sources;
    }
};
struct TftpClient {
    static constexpr uint32_t kSourcesType = ZEXconfig_type__remote_connect_tftp_client_sources;
    static constexpr const char *kSourcesBuild = "remote_connect_tftp_client_sources_ref_init";
    static constexpr const char *kFull = "Maximum number of TFTP client sources: %d, delete some first";
    static constexpr bool kLiteralOnly = false;
    static constexpr auto sources_ref = ZEXconfig_remote_connect_tftp_client_sources_reflection_init;
    static constexpr auto sources_init = ZEXconfig_init_remote_connect_tftp_client_sources;
    static constexpr auto sources_create = ZEXconfig_remote_connect_tftp_client_sources_create;
    static constexpr auto sources_alloc = ZEXconfig_remote_connect_tftp_client_sources_alloc;
    static constexpr auto sources_clear = ZEXconfig_remote_connect_tftp_client_sources_clear;
    static constexpr auto sources_check = ZEXconfig_check_remote_connect_tftp_client_sources;
    static const Sources &sources_of(const void *root) {
        return static_cast<const ZEXconfig_root_t *>(root)->remote_connect.tftp_client.sources;
    }
};
struct ScpClient {
    static constexpr uint32_t kType = ZEXconfig_type__remote_connect_scp_client;
    static constexpr const char *kBuild = "remote_connect_scp_client_ref_init";
    static constexpr bool kPasswordRule = false;
    static constexpr auto ref = ZEXconfig_remote_connect_scp_client_reflection_init;
    static constexpr uint32_t kSourcesType = ZEXconfig_type__remote_connect_scp_client_sources;
    static constexpr const char *kSourcesBuild = "remote_connect_scp_client_sources_ref_init";
    static constexpr const char *kFull = "Maximum number of SCP client sources: %d, delete some first";
    static constexpr bool kLiteralOnly = false;
    static constexpr auto sources_ref = ZEXconfig_remote_connect_scp_client_sources_reflection_init;
    static constexpr auto sources_init = ZEXconfig_init_remote_connect_scp_client_sources;
    static constexpr auto sources_create = ZEXconfig_remote_connect_scp_client_sources_create;
    static constexpr auto sources_alloc = ZEXconfig_remote_connect_scp_client_sources_alloc;
    static constexpr auto sources_clear = ZEXconfig_remote_connect_scp_client_sources_clear;
    static constexpr auto sources_check = ZEXconfig_check_remote_connect_scp_client_sources;
    static const Sources &sources_of(const void *root) {
        return static_cast<const ZEXconfig_root_t *>(root)->remote_connect.scp_client.sources;
    }
};

template <typename C>
constexpr zex::NodeDecl sources_decl = zex::list(
    C::kSourcesBuild, ZEXobject_kind_plist_nosearch, ZEXCONFIG_CLIENT_SOURCES_MAX,
    zex::ElementDecl{sizeof(Source), ZEXconfig_remote_connect_client_source_reflection_init,
                     ZEXconfig_remote_connect_client_source_name_get, ZEXconfig_remote_connect_client_source_name_set,
                     ZEXconfig_remote_connect_client_source_default_get},
    zex::Callbacks{.create = C::sources_create, .alloc = C::sources_alloc, .clear = C::sources_clear});

template <typename C>
int sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    return src::create<Sources>(list, name, root, err, kClientSources, C::kLiteralOnly, C::kFull, fn);
}

template <typename C>
int sources_reset(void *list, void *root, ZEXobject_error_description *err, const char *fn) {
    return src::reset_sorted_list<Sources>(list, root, err, C::kSourcesType, ZEXconfig_remote_connect_client_source_default,
                                           C::sources_init, fn);
}

template <typename C>
int sources_vrf_users(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    return src::vrf_user(C::sources_of(root), vrf, user);
}

template <typename C>
constexpr zex::ChildDecl login_children[] = {zex::child(ZEX_FIELD(Login, sources), "sources", C::sources_ref)};
template <typename C>
constexpr zex::NodeDecl login_decl = zex::map(C::kBuild, kLoginAttrs, login_children<C>);

template <typename C>
int login_check(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    auto *c = static_cast<Login *>(o);
    if (C::sources_check(cfgs, &c->sources, err) != 0) return -1;
    return C::kPasswordRule ? login_password_rule(*c, err, fn) : 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(remote_connect, kRootDecl)
ZEX_REFLECTION_INIT(remote_connect_telnet_server, kTelnetDecl)
ZEX_REFLECTION_INIT(remote_connect_ssh_server, kSshDecl)
ZEX_REFLECTION_INIT(remote_connect_ftp_client, kFtpDecl)
ZEX_REFLECTION_INIT(remote_connect_client_source, kSourceDecl)

// ---- the node and the servers ----------------------------------------------------------

void ZEXconfig_init_remote_connect(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__remote_connect, ZEXconfig_remote_connect_reflection_init, __func__,
                          __LINE__))
        return;
    auto *r = static_cast<RC *>(o);
    ZEXconfig_init_remote_connect_telnet_server(&r->telnet_server, r);
    ZEXconfig_init_remote_connect_ssh_server(&r->ssh_server, r);
    ZEXconfig_init_remote_connect_ssh_client(&r->ssh_client, r);
    ZEXconfig_init_remote_connect_ftp_client(&r->ftp_client, r);
    ZEXconfig_init_remote_connect_sftp_client(&r->sftp_client, r);
    ZEXconfig_init_remote_connect_tftp_client(&r->tftp_client, r);
    ZEXconfig_init_remote_connect_scp_client(&r->scp_client, r);
}

void ZEXconfig_init_remote_connect_telnet_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__remote_connect_telnet_server,
                          ZEXconfig_remote_connect_telnet_server_reflection_init, __func__, __LINE__))
        return;
    auto *t = static_cast<TS *>(o);
    t->enable = 0;
    t->port = 23;
    t->dscp = 48;
    memset(t->access_addresses, 0, sizeof t->access_addresses);
}

void ZEXconfig_init_remote_connect_ssh_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__remote_connect_ssh_server,
                          ZEXconfig_remote_connect_ssh_server_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<SS *>(o);
    s->enable = 0;
    s->port = 22;
    s->dscp = 48;
    s->authentication_timeout = 120;
    s->authentication_retries = 6;
    s->key_exchange_timeout = 1;
    s->key_exchange_volume = 1000;
    memset(s->access_addresses, 0, sizeof s->access_addresses);
    ZEXconfig_init_remote_connect_ssh_auth_algorithms(&s->auth_algorithms, s);
    ZEXconfig_init_remote_connect_ssh_enc_algorithms(&s->enc_algorithms, s);
    ZEXconfig_init_remote_connect_ssh_kex_algorithms(&s->kex_algorithms, s);
    ZEXconfig_init_remote_connect_ssh_host_key_algorithms(&s->host_key_algorithms, s);
}

int ZEXconfig_check_remote_connect_telnet_server_port(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err) {
    const uint32_t other = root ? as_root(root)->remote_connect.ssh_server.port : 0;
    return port_rule(root, o, ptr, size, err, "Telnet", "SSH", other, __func__);
}

int ZEXconfig_check_remote_connect_ssh_server_port(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const uint32_t other = root ? as_root(root)->remote_connect.telnet_server.port : 0;
    return port_rule(root, o, ptr, size, err, "SSH", "Telnet", other, __func__);
}

int ZEXconfig_check_remote_connect_ssh_server_authentication_timeout(void *root, void *o, const void *ptr, uint32_t size,
                                                                     ZEXobject_error_description *err) {
    return range_rule(root, o, ptr, size, err, 30, 360, "authentication timeout", __func__);
}

int ZEXconfig_check_remote_connect_ssh_server_authentication_retries(void *root, void *o, const void *ptr, uint32_t size,
                                                                     ZEXobject_error_description *err) {
    return range_rule(root, o, ptr, size, err, 1, 10, "authentication retries", __func__);
}

int ZEXconfig_check_remote_connect_ssh_server_key_exchange_timeout(void *root, void *o, const void *ptr, uint32_t size,
                                                                   ZEXobject_error_description *err) {
    return range_rule(root, o, ptr, size, err, 1, 72, "kex exchange timeout", __func__);
}

int ZEXconfig_check_remote_connect_ssh_server_key_exchange_volume(void *root, void *o, const void *ptr, uint32_t size,
                                                                  ZEXobject_error_description *err) {
    return range_rule(root, o, ptr, size, err, 1, 4096, "kex exchange volume", __func__);
}

int ZEXconfig_check_remote_connect_telnet_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                                  ZEXobject_error_description *err) {
    return access_rule(root, o, ptr, size, err, "Telnet", __func__);
}

int ZEXconfig_check_remote_connect_ssh_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                               ZEXobject_error_description *err) {
    return access_rule(root, o, ptr, size, err, "SSH", __func__);
}

int ZEXconfig_check_remote_connect_ssh_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    auto *s = static_cast<SS *>(o);
    if (ZEXconfig_check_remote_connect_ssh_auth_algorithms(cfgs, &s->auth_algorithms, err) != 0 ||
        ZEXconfig_check_remote_connect_ssh_enc_algorithms(cfgs, &s->enc_algorithms, err) != 0 ||
        ZEXconfig_check_remote_connect_ssh_kex_algorithms(cfgs, &s->kex_algorithms, err) != 0 ||
        ZEXconfig_check_remote_connect_ssh_host_key_algorithms(cfgs, &s->host_key_algorithms, err) != 0)
        return -1;
    return 0;
}

// The area: the SSH server's algorithm sets, then the clients (SCP before TFTP).
int ZEXconfig_check_remote_connect(ZEXconfigs *cfgs, ZEXconfig_remote_connect_t *rc, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {rc, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_remote_connect_ssh_server(cfgs, &rc->ssh_server, err) != 0) return -1;
    const struct {
        int (*check)(ZEXconfigs *, void *, ZEXobject_error_description *);
        void *node;
        const char *name;
    } clients[] = {
        {ZEXconfig_check_remote_connect_ssh_client, &rc->ssh_client, "ZEXconfig_check_remote_connect_ssh_client"},
        {ZEXconfig_check_remote_connect_ftp_client, &rc->ftp_client, "ZEXconfig_check_remote_connect_ftp_client"},
        {ZEXconfig_check_remote_connect_sftp_client, &rc->sftp_client, "ZEXconfig_check_remote_connect_sftp_client"},
        {ZEXconfig_check_remote_connect_scp_client, &rc->scp_client, "ZEXconfig_check_remote_connect_scp_client"},
        {ZEXconfig_check_remote_connect_tftp_client, &rc->tftp_client, "ZEXconfig_check_remote_connect_tftp_client"},
    };
    for (const auto &c : clients) {
        if (c.check(cfgs, c.node, err) == 0) continue;
        ZEX_LOG_DBG("<%s> %s failed", __func__, c.name);
        return -1;
    }
    return 0;
}

// ---- algorithm sets --------------------------------------------------------------------

#define ZEX_SSH_SET(word, attrs, set)                                                                              \
    ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_##word##_algorithms_reflection_init(void) {                      \
        static ZEXobject_ref_slot_t slot;                                                                          \
        static constexpr zex::NodeDecl decl = zex::leaf("remote_connect_ssh_" #word "_algorithms_ref_init", attrs); \
        return zex::build(slot, decl);                                                                             \
    }                                                                                                              \
    void ZEXconfig_init_remote_connect_ssh_##word##_algorithms(void *o, void *parent) {                           \
        init_set(o, parent, set, ZEXconfig_remote_connect_ssh_##word##_algorithms_reflection_init, __func__);       \
    }                                                                                                              \
    int ZEXconfig_check_remote_connect_ssh_##word##_algorithms(ZEXconfigs *cfgs, void *o,                         \
                                                              ZEXobject_error_description *err) {                 \
        return check_set(cfgs, o, err, set, __func__);                                                            \
    }
ZEX_SSH_SET(auth, kAuthAttrs, kAuthSet)
ZEX_SSH_SET(enc, kEncAttrs, kEncSet)
ZEX_SSH_SET(kex, kKexAttrs, kKexSet)
ZEX_SSH_SET(host_key, kHostAttrs, kHostSet)
#undef ZEX_SSH_SET

// ---- clients ---------------------------------------------------------------------------

// The SSH, SFTP and SCP clients: a user name, its password and the sources.
ZEX_REFLECTION_INIT(remote_connect_ssh_client, login_decl<SshClient>)
ZEX_REFLECTION_INIT(remote_connect_sftp_client, login_decl<SftpClient>)
ZEX_REFLECTION_INIT(remote_connect_scp_client, login_decl<ScpClient>)
void ZEXconfig_init_remote_connect_ssh_client(void *o, void *parent) {
    init_login(o, parent, SshClient::kType, SshClient::ref, SshClient::sources_init, __func__);
}
void ZEXconfig_init_remote_connect_sftp_client(void *o, void *parent) {
    init_login(o, parent, SftpClient::kType, SftpClient::ref, SftpClient::sources_init, __func__);
}
void ZEXconfig_init_remote_connect_scp_client(void *o, void *parent) {
    init_login(o, parent, ScpClient::kType, ScpClient::ref, ScpClient::sources_init, __func__);
}
int ZEXconfig_check_remote_connect_ssh_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return login_check<SshClient>(cfgs, o, err, __func__);
}
int ZEXconfig_check_remote_connect_sftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return login_check<SftpClient>(cfgs, o, err, __func__);
}
int ZEXconfig_check_remote_connect_scp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return login_check<ScpClient>(cfgs, o, err, __func__);
}

ZEXobject_ref_t *ZEXconfig_remote_connect_tftp_client_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::ChildDecl children[] = {
        zex::child(ZEX_FIELD(Tftp, sources), "sources", ZEXconfig_remote_connect_tftp_client_sources_reflection_init)};
    static constexpr zex::NodeDecl decl = zex::map("remote_connect_tftp_client_ref_init", kTftpAttrs, children);
    return zex::build(slot, decl);
}

void ZEXconfig_init_remote_connect_tftp_client(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__remote_connect_tftp_client,
                          ZEXconfig_remote_connect_tftp_client_reflection_init, __func__, __LINE__))
        return;
    auto *t = static_cast<Tftp *>(o);
    t->timeout = 10;
    ZEXconfig_init_remote_connect_tftp_client_sources(&t->sources, t);
}

int ZEXconfig_check_remote_connect_tftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    return ZEXconfig_check_remote_connect_tftp_client_sources(cfgs, &static_cast<Tftp *>(o)->sources, err) != 0 ? -1 : 0;
}

void ZEXconfig_init_remote_connect_ftp_client(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__remote_connect_ftp_client,
                          ZEXconfig_remote_connect_ftp_client_reflection_init, __func__, __LINE__))
        return;
    auto *f = static_cast<Ftp *>(o);
    network_ip_address_init(&f->source_addr);
    memset(f->username, 0, sizeof f->username);
    ZEXconfig_init_password(&f->password);
}

int ZEXconfig_check_remote_connect_ftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    auto *f = static_cast<Ftp *>(o);
    if (!network_ip_address_is_valid(&f->source_addr)) return 0;
    return ZEXconfig_check_remote_connect_ftp_client_source_addr(&cfgs->candidate, f, &f->source_addr,
                                                                 sizeof f->source_addr, err) != 0
               ? -1
               : 0;
}

int ZEXconfig_check_remote_connect_ftp_client_source_addr(void *root, void *o, const void *ptr, uint32_t size,
                                                          ZEXobject_error_description *err) {
    return ftp_source_rule(root, o, ptr, size, err, root ? as_root(root)->access.source_vrf.ftp : "", __func__);
}

int ZEXconfig_check_remote_connect_tftp_client_source_addr(void *root, void *o, const void *ptr, uint32_t size,
                                                           ZEXobject_error_description *err) {
    return ftp_source_rule(root, o, ptr, size, err, root ? as_root(root)->access.source_vrf.tftp : "", __func__);
}

int ZEXconfig_remote_connect_ftp_client_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__remote_connect_ftp_client, nullptr,
                               ZEXconfig_init_remote_connect_ftp_client, __func__, __LINE__);
}

// ---- client source lists -----------------------------------------------------------------

void ZEXconfig_init_remote_connect_client_source(void *o, void *parent) {
    src::init_element(o, parent, kClientSources, ZEXconfig_remote_connect_client_source_reflection_init, __func__);
}

const char *ZEXconfig_remote_connect_client_source_name_get(const void *element) {
    return element ? static_cast<const Source *>(element)->vrf : nullptr;
}

int ZEXconfig_remote_connect_client_source_name_set(void *element, const char *name) {
    return src::name_set(element, name, kClientSources, __func__);
}

void *ZEXconfig_remote_connect_client_source_default_get(void) {
    static Source *def = zex::og::default_record<Source>(ZEXconfig_init_remote_connect_client_source);
    return def;
}

int ZEXconfig_check_remote_connect_client_source(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return src::check_element(cfgs, o, err, kClientSources, ZEXconfig_check_remote_connect_client_source_address,
                              __func__);
}

int ZEXconfig_check_remote_connect_client_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                                         ZEXobject_error_description *err) {
    return src::check_address(root, o, ptr, size, err, kClientSources, __func__);
}

int ZEXconfig_remote_connect_client_source_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode) {
    return src::reset_element(o, root, err, mode, kClientSources, __func__);
}

// One source list per client.
ZEX_REFLECTION_INIT(remote_connect_ssh_client_sources, sources_decl<SshClient>)
ZEX_REFLECTION_INIT(remote_connect_sftp_client_sources, sources_decl<SftpClient>)
ZEX_REFLECTION_INIT(remote_connect_tftp_client_sources, sources_decl<TftpClient>)
ZEX_REFLECTION_INIT(remote_connect_scp_client_sources, sources_decl<ScpClient>)
void ZEXconfig_init_remote_connect_ssh_client_sources(void *o, void *parent) {
    init_sources_list(o, parent, SshClient::kSourcesType, SshClient::sources_ref, __func__);
}
void ZEXconfig_init_remote_connect_sftp_client_sources(void *o, void *parent) {
    init_sources_list(o, parent, SftpClient::kSourcesType, SftpClient::sources_ref, __func__);
}
void ZEXconfig_init_remote_connect_tftp_client_sources(void *o, void *parent) {
    init_sources_list(o, parent, TftpClient::kSourcesType, TftpClient::sources_ref, __func__);
}
void ZEXconfig_init_remote_connect_scp_client_sources(void *o, void *parent) {
    init_sources_list(o, parent, ScpClient::kSourcesType, ScpClient::sources_ref, __func__);
}
int ZEXconfig_remote_connect_ssh_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return sources_create<SshClient>(list, name, root, err, __func__);
}
int ZEXconfig_remote_connect_sftp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return sources_create<SftpClient>(list, name, root, err, __func__);
}
int ZEXconfig_remote_connect_tftp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return sources_create<TftpClient>(list, name, root, err, __func__);
}
int ZEXconfig_remote_connect_scp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return sources_create<ScpClient>(list, name, root, err, __func__);
}
int ZEXconfig_remote_connect_ssh_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::alloc<Sources>(list, name, root, __func__);
}
int ZEXconfig_remote_connect_sftp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::alloc<Sources>(list, name, root, __func__);
}
int ZEXconfig_remote_connect_tftp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::alloc<Sources>(list, name, root, __func__);
}
int ZEXconfig_remote_connect_scp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::alloc<Sources>(list, name, root, __func__);
}
int ZEXconfig_remote_connect_ssh_client_sources_clear(void *list, uint32_t idx) { return src::clear<Sources>(list, idx, __func__); }
int ZEXconfig_remote_connect_sftp_client_sources_clear(void *list, uint32_t idx) { return src::clear<Sources>(list, idx, __func__); }
int ZEXconfig_remote_connect_tftp_client_sources_clear(void *list, uint32_t idx) { return src::clear<Sources>(list, idx, __func__); }
int ZEXconfig_remote_connect_scp_client_sources_clear(void *list, uint32_t idx) { return src::clear<Sources>(list, idx, __func__); }
int ZEXconfig_remote_connect_ssh_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::search<Sources>(list, name, root, __func__);
}
int ZEXconfig_remote_connect_sftp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::search<Sources>(list, name, root, __func__);
}
int ZEXconfig_remote_connect_tftp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::search<Sources>(list, name, root, __func__);
}
int ZEXconfig_remote_connect_scp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::search<Sources>(list, name, root, __func__);
}
int ZEXconfig_check_remote_connect_ssh_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return src::check_list<Sources>(cfgs, list, err, ZEXconfig_check_remote_connect_client_source, __func__);
}
int ZEXconfig_check_remote_connect_sftp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return src::check_list<Sources>(cfgs, list, err, ZEXconfig_check_remote_connect_client_source, __func__);
}
int ZEXconfig_check_remote_connect_tftp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return src::check_list<Sources>(cfgs, list, err, ZEXconfig_check_remote_connect_client_source, __func__);
}
int ZEXconfig_check_remote_connect_scp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return src::check_list<Sources>(cfgs, list, err, ZEXconfig_check_remote_connect_client_source, __func__);
}
int ZEXconfig_remote_connect_ssh_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t) {
    return sources_reset<SshClient>(list, root, err, __func__);
}
int ZEXconfig_remote_connect_sftp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t) {
    return sources_reset<SftpClient>(list, root, err, __func__);
}
int ZEXconfig_remote_connect_tftp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t) {
    return sources_reset<TftpClient>(list, root, err, __func__);
}
int ZEXconfig_remote_connect_scp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t) {
    return sources_reset<ScpClient>(list, root, err, __func__);
}
int ZEXconfig_vrf_users_ssh_client_sources(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return sources_vrf_users<SshClient>(root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_sftp_client_sources(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return sources_vrf_users<SftpClient>(root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_tftp_client_sources(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return sources_vrf_users<TftpClient>(root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_scp_client_sources(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return sources_vrf_users<ScpClient>(root, vrf, user, __func__);
}

}  // extern "C"
