// The attribute checks of an OpenVPN client tunnel, the rule that keeps the
// remote servers of enabled tunnels of one VRF apart and the VRF-change
// guard. The enable check holds the kind's main decisions: an enabled tunnel
// needs a usable remote, a protocol and a tunnel type, an Ethernet tunnel
// when it joins a bridge, and one complete set of credentials, whose files
// it tests one by one.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/node_read.hpp"
#include "tunnels/validation_answers.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "tunnels/client_common.hpp"
#include "tunnels/conventions.hpp"
#include "tunnels/openvpn_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"
#include "core/vrf_kept.hpp"
#include "boundary.hpp"

namespace zex::openvpn {

// The record is packed, so the field may sit at an unaligned address. Copying its bytes into a
// local gives the network functions an aligned object they can take by pointer.
network_ip_address_port_t address_port_of(const Remote &r) {
    network_ip_address_port_t a;
    memcpy(&a, &r.address_port, sizeof a);
    return a;
}

// Compares the used remotes of t pairwise with those of the other enabled tunnels and stops at the
// first match. It does not look at t->enable: the enable check calls it for a tunnel about to be
// enabled, and the VRF check tests the flag itself. The VRF comes as a parameter because the VRF
// check asks about a name that is not yet stored in t.
int check_addresses_ports_vrf(void *root, const T *t, const char *vrf, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "check_addresses_ports_vrf";
    // A null VRF becomes the empty string, the same text vrf_of gives for an unset field, so both
    // spellings of the global VRF meet in the comparison below.
    const char *want = vrf ? vrf : "";
    for (const T &o : as_root(root)->tunnels.openvpns.element) {
        // Without the index test a tunnel would collide with its own remotes, since it sits in the
        // list being walked. Comparing indexes rather than pointers also holds when t is a copy
        // outside the list.
        if (!ZEXobject_in_use(&o) || !o.enable || o.index == t->index) continue;
        if (!lh_netns_eq(vrf_of(&o).c_str(), want)) continue;
        for (const Remote &theirs : o.remotes.element) {
            if (!ZEXobject_in_use(&theirs)) continue;
            const network_ip_address_port_t a = address_port_of(theirs);
            for (const Remote &mine : t->remotes.element) {
                if (!ZEXobject_in_use(&mine)) continue;
                const network_ip_address_port_t b = address_port_of(mine);
                if (network_ip_address_port_cmp(&a, &b) != 0) continue;
                char text[46];
                if (network_ip_stringize_address(&b.address, text, sizeof text) != 0)
                    return zex::tunnels::log_err("<%s> failed to stringize address", kFn);
                const int port = static_cast<int>(b.port);
                // The global VRF has no name to print, so its message leaves the VRF out.
                if (!want[0])
                    zex::err::write(err, "check OpenVPN %d: remote address '%s' and port '%d' are used by OpenVPN tunnel '%d'",
                                    number(t), text, port, number(&o));
                else
                    zex::err::write(err,
                                    "check OpenVPN %d: remote address '%s', port '%d' and vrf '%s' are used by OpenVPN "
                                    "tunnel '%d'",
                                    number(t), text, port, want, number(&o));
                return -1;
            }
        }
    }
    return 0;
}

}  // namespace zex::openvpn

namespace {

using namespace zex::openvpn;
namespace tn = zex::tunnels;
using tn::log_err;

constexpr uint32_t kBridgeMembersMax = 1024;
constexpr uint32_t kAuthNone = 1;

// Reads just the first byte, so it also works on a field that fills its whole width without a
// terminator.
bool set(const char *field) { return field[0] != '\0'; }
std::string text(const char *field, size_t width) { return tn::field_text(field, width); }
// The width comes from sizeof, so f must be an array member; with a pointer member it would yield
// the size of the pointer.
#define ZEX_FIELD_TEXT(t, f) text((t)->f, sizeof (t)->f)

// The credentials of an enabled tunnel: a PKCS#12 bundle, or a CA with a
// client certificate and key, a user name and password, or both.
int check_credentials(T *t, ZEXobject_error_description *err) {
    // Works from which fields are set towards the files they name, and the first failure ends it.
    // The order therefore decides which message is given: a missing part is reported as the next
    // thing to configure, and a file is tested once the fields it depends on are known to be
    // there.
    const int n = number(t);
    const bool pfx = set(t->crypto_pfx), ca = set(t->crypto_ca), cert = set(t->crypto_cert),
               pkey = set(t->crypto_private_key), user = set(t->username);
    // This function answers nonzero for a valid password, while the crypto file tests below answer
    // 0 for a good file. Mind the opposite senses when changing a condition.
    const bool password = ZEXconfig_password_is_valid(&t->password) != 0;
    // A bundle excludes the separate files. The branch returns in every case, so none of the CA
    // rules below apply to a tunnel with a PKCS#12 bundle.
    if (pfx) {
        if (ca || cert || pkey)
            return zex::err::write_at_end(err, "check OpenVPN '%d': pfx is configured, ca, cert and pkey must be empty or remove pfx",
                                          n),
                   -1;
        const std::string file = ZEX_FIELD_TEXT(t, crypto_pfx);
        if (ZEXconfig_crypto_pfx_is_valid(file.c_str(), &t->crypto_pfx_password) != 0)
            return zex::err::write_at_end(err, "check OpenVPN '%d': pfx %s is invalid", n, file.c_str()), -1;
        return 0;
    }
    // Two messages for a missing CA: if some other credential is set, just the CA is asked for; if
    // nothing is set, the message lists the possible combinations.
    if (!ca) {
        if (cert || pkey || user || password)
            return zex::err::write(err, "check OpenVPN '%d': configure crypto ca first", n), -1;
        return zex::err::write(err, "check OpenVPN '%d': configure crypto pfx or ca, cert and pkey or ca, username and password first",
                               n),
               -1;
    }
    const std::string ca_file = ZEX_FIELD_TEXT(t, crypto_ca);
    if (ZEXconfig_crypto_cert_is_valid(ca_file.c_str(), nullptr, 0) != 0)
        return zex::err::write_at_end(err, "check OpenVPN '%d': certificate %s is invalid", n, ca_file.c_str()), -1;
    if (pkey && !cert) return zex::err::write(err, "check OpenVPN '%d': configure crypto client crt first", n), -1;
    if (cert) {
        // The certificate test and the private key test get the same variable, so the key is
        // judged with what the certificate test left in it. The certificate must be tested first.
        uint32_t key_word = 0xFFFFFFFFu;
        const std::string cert_file = ZEX_FIELD_TEXT(t, crypto_cert);
        if (ZEXconfig_crypto_cert_is_valid(cert_file.c_str(), &key_word, 0) != 0)
            return zex::err::write_at_end(err, "check OpenVPN '%d': certificate %s is invalid", n, cert_file.c_str()), -1;
        if (!pkey) return zex::err::write(err, "check OpenVPN '%d': configure crypto private key first", n), -1;
        const std::string key_file = ZEX_FIELD_TEXT(t, crypto_private_key);
        if (ZEXconfig_crypto_private_key_is_valid(key_file.c_str(), &key_word, nullptr) != 0)
            return zex::err::write_at_end(err, "check OpenVPN '%d': private-key %s is invalid", n, key_file.c_str()), -1;
    }
    if (user && !password) return zex::err::write(err, "check OpenVPN '%d': configure client password first", n), -1;
    if (!user && password) return zex::err::write(err, "check OpenVPN '%d': configure client username first", n), -1;
    // By now a key implies a certificate and the reverse, and a user name implies a password and
    // the reverse. What is left to refuse is a CA on its own; a CA with either pair, or with both,
    // passes.
    if (!pkey && !cert && !user && !password)
        return zex::err::write(err, "check OpenVPN '%d': configure client certificate or username and password first", n), -1;
    return 0;
}

// Gathers the reasons that keep the tunnel in its present VRF. It does not stop at the first one,
// so a tunnel used both by an SNMP host and by a security zone gets both lines under one header.
int for_change_vrf_instance(void *root, T *t, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_openvpn_for_change_vrf_instance";
    if (!zex::given(kFn, __LINE__, {{t, "openvpn"}})) return -1;
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // Fills the descriptor as well as the name: the SNMP host search below needs d, so this has to
    // succeed first.
    if (!tn::name_of(kKind, t->index, d, name, kFn)) return -1;
    tn::VrfReport report(err, kFn);
    if (!report.header("check tunnel %s: can not change VRF instance on interface because:\n", name)) return -1;
    if (tn::snmp_host_on(root, d)) report.line("\tused in snmp-server host(s)\n");
    if (set(t->security_zone)) report.line("\tused in the security zone '%s'\n", ZEX_FIELD_TEXT(t, security_zone).c_str());
    return report.result();
}

// The crypto file checks: the file of that kind must exist in the store.
int crypto_file(void *root, void *o, const void *value, uint32_t size, uint32_t kind, ZEXobject_error_description *err,
                const char *fn) {
    // The prologue has three answers, handled alike throughout these checks: positive accepts the
    // value with nothing more to test, negative refuses it, and 0 lets the check go on.
    if (const int p = tn::check_prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return ZEXconfig_crypto_check_existence(root, o, value, size, kind, err);
}

}  // namespace

extern "C" {

// Goes from cheap tests of the tunnel's own fields to the credential files, then to the other
// tunnels and last to the algorithms. The first failure ends the check, so the user is led through
// the missing settings one at a time.
int ZEXconfig_check_tunnels_openvpn_enable(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda names the lambda's call
        // operator, not the enclosing function. The checks without a lambda can use __func__
        // directly.
        if (const int p = tn::check_prologue("ZEXconfig_check_tunnels_openvpn_enable", root, o, value, size, err)) return p > 0 ? 0 : -1;
        auto *t = static_cast<T *>(o);
        const int n = number(t);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_openvpn_to_desc(t->index, &d) != 0)
            return log_err("<%s> ZEXconfig_iface_openvpn_to_desc failed", "ZEXconfig_check_tunnels_openvpn_enable");
        bool remote = false;
        for (const Remote &r : t->remotes.element) {
            const network_ip_address_port_t a = address_port_of(r);
            // A slot counts when it is in use and also holds a valid address and port; a used slot
            // with an invalid address does not make the tunnel usable.
            if (ZEXobject_in_use(&r) && network_ip_address_port_is_valid(&a)) remote = true;
        }
        if (!remote)
            return zex::err::write(err, "check OpenVPN '%d': Before you enable tunnel you must set at least one remote address", n),
                   -1;
        if (t->protocol == 0) return zex::err::write(err, "check OpenVPN '%d': configure protocol type first", n), -1;
        if (t->tunnel == 0) return zex::err::write(err, "check OpenVPN '%d': configure tunnel type first", n), -1;
        // A bridge carries Ethernet frames, so an IP tunnel cannot be a member. The tunnel type
        // check below refuses the same pair when the type is changed while a bridge is set.
        if (t->bridge_group != kNoBridge && t->tunnel == ZEXCONFIG_TUNNELS_OPENVPN_TUNNEL_IP)
            return zex::err::write(err, "check OpenVPN '%d': tunnel must be set to 'ethernet'", n), -1;
        if (check_credentials(t, err) != 0) return -1;
        // The ta file is optional: its absence is no error here, but a configured one has to pass
        // its test.
        if (set(t->crypto_ta)) {
            const std::string ta = ZEX_FIELD_TEXT(t, crypto_ta);
            if (ZEXconfig_crypto_ta_is_valid(ta.c_str()) != 0)
                return zex::err::write_at_end(err, "check OpenVPN '%d': ta %s is invalid", n, ta.c_str()), -1;
        }
        if (check_addresses_ports_vrf(root, t, vrf_of(t).c_str(), err) != 0) return -1;
        // Twelve bytes hold the longest 32-bit int: "-2147483648" is 11 characters, plus the
        // terminator.
        char who[12];
        snprintf(who, sizeof who, "%d", n);
        // The authentication algorithm and the ta file are judged together just when TLS is on;
        // compression and encryption below are checked either way.
        if (t->tls_enable) {
            if (check_authentication_algorithm(who, t->authentication_algorithm, kAuthNone, err) != 0) return -1;
            if (check_certificate_ta(who, ZEX_FIELD_TEXT(t, crypto_ta).c_str()) != 0) return -1;
        }
        if (check_compression(who, t->compression) != 0) return -1;
        if (check_encryption_algorithm(who, t->encryption_algorithm) != 0) return -1;
        return 0;
    });
}

int ZEXconfig_check_tunnels_openvpn_tunnel(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    if (const int p = tn::check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const auto *t = static_cast<const T *>(o);
    // Starting from 0 gives the missing bytes of a value shorter than four bytes a defined
    // content, and the copy length is capped so that a longer value cannot overrun v.
    uint32_t v = 0;
    memcpy(&v, value, size < sizeof v ? size : sizeof v);
    // v is the candidate type, while the bridge group is the stored one. The user therefore has to
    // clear the bridge before switching to IP.
    if (v == ZEXCONFIG_TUNNELS_OPENVPN_TUNNEL_IP && t->bridge_group != kNoBridge)
        return zex::err::write(err, "check OpenVPN '%d': you must set to default 'bridge_group' before set tunnel to 'ip'",
                               number(t)),
               -1;
    return 0;
}

// Checks that the bridge exists and takes members, then that it has room. The room test can be
// skipped for a disabled tunnel or bridge.
int ZEXconfig_check_tunnels_openvpn_bridge_group(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (const int p = tn::check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    // v has no initial value and the copy below reads exactly four bytes, so any other size must
    // be turned away first.
    if (size != sizeof(uint32_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, sizeof(uint32_t)), -1;
    const auto *t = static_cast<const T *>(o);
    const int n = number(t);
    uint32_t v;
    memcpy(&v, value, sizeof v);
    auto &bridges = as_root(root)->bridges;
    // The value is a bridge number counted from 1, the search wants an index counted from 0:
    // bridge 3 is looked up as index 2. The answer is a position in the list, and the range test
    // after it guards the array access.
    const int b = ZEXconfig_bridges_search_bridge_by_idx(&bridges, v - 1);
    if (b < 0 || b >= ZEXCONFIG_BRIDGES_CNT)
        return zex::err::write(err, "check OpenVPN '%d': bridge %d does not exist", n, static_cast<int>(v)), -1;
    const ZEXconfig_bridge_t &bridge = bridges.element[b];
    if (bridge.bypass_mode == 1)
        return zex::err::write(err, "check OpenVPN '%d': it is not allowed to add this tunnel to a bridge in bypass mode", n),
               -1;
    if (t->enable != 1 || bridge.enable != 1) return 0;
    // A tunnel already in this bridge is among its members, so the full 1024 is allowed. A
    // newcomer is held to 1023, which leaves the last place for itself.
    const uint32_t bound = t->bridge_group == v ? kBridgeMembersMax : kBridgeMembersMax - 1;
    ZEXobject_units_set full = 0;
    const int in_range =
        zex::tunnels::bridge_has_room(&bridge, ZEXconfig_get_object_units_set_static(t), bound, &full);
    // A failed count (-1) is kept apart from a full bridge (0): the limit message and the units
    // are written for the full bridge alone.
    if (in_range == -1) return -1;
    if (in_range == 0) {
        // Failing to append the text is logged but does not change the answer; the value is still
        // refused.
        if (!zex::err::append(err,
                              "check OpenVPN '%d': can not add this tunnel to the bridge, the maximum number of interfaces "
                              "in the bridge is %d and it has been reached",
                              n, static_cast<int>(kBridgeMembersMax)))
            zex::null_line(__func__, __LINE__, "err->end");
        zex::err::add_units(err, full);
        return -1;
    }
    return 0;
}

int ZEXconfig_check_tunnels_openvpn_load_average(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (const int p = tn::check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return tn::check_client_load_average(__func__, value, size, err);
}

int ZEXconfig_check_tunnels_openvpn_mtu(void *root, void *o, const void *value, uint32_t size,
                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = tn::check_prologue("ZEXconfig_check_tunnels_openvpn_mtu", root, o, value, size, err)) return p > 0 ? 0 : -1;
        // The name for messages uses the tunnel number, index + 1: index 2 reads "openvpn 3".
        const std::string who = std::string("openvpn ").append(std::to_string(number(static_cast<const T *>(o))));
        return tn::check_client_mtu(root, value, size, who, err);
    });
}

int ZEXconfig_check_tunnels_openvpn_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = tn::check_prologue("ZEXconfig_check_tunnels_openvpn_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *t = static_cast<const T *>(o);
        const std::string who = std::string("OpenVPN ").append(std::to_string(number(t)));
        // The zone is checked against the VRF stored in the tunnel. The VRF guard covers the other
        // direction by refusing a VRF change while a zone is set.
        return tn::check_security_zone(root, value, size, who.c_str(), vrf_of(t).c_str(), true, err);
    });
}

// Does not use the common prologue, because here a null value has a meaning of its own: the tunnel
// goes back to the global VRF.
int ZEXconfig_check_tunnels_openvpn_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_tunnels_openvpn_vrf_instance", __LINE__, {{root, "root"}, {err, "err"}, {o, "o"}})) return -1;
        // Pointer and size must agree: null goes with size 0, and a real pointer with a nonzero
        // size. Either mismatch is an error in the call and is refused.
        if (!value && size) return zex::null_line("ZEXconfig_check_tunnels_openvpn_vrf_instance", __LINE__, "ptr", -1);
        if (value && !size) return ZEXlog_is_eq_u("ZEXconfig_check_tunnels_openvpn_vrf_instance", __LINE__, "size", 0, 0), -1;
        auto *t = static_cast<T *>(o);
        if (!value) {
            // Just an enabled tunnel can collide with others; a disabled one is compared when it
            // is enabled. The usage guard on the next line applies in both states.
            if (t->enable == 1 && check_addresses_ports_vrf(root, t, nullptr, err) != 0) return -1;
            return for_change_vrf_instance(root, t, err) != 0 ? -1 : 0;
        }
        const std::string vrf = zex::iface::text_of(value, size, sizeof t->vrf_instance);
        // Setting the VRF the tunnel already has is accepted here, before the guard, so repeating
        // the setting is not refused because of a security zone or an SNMP host.
        if (zex::core::vrf_kept(root, vrf.c_str(), vrf_of(t).c_str())) return 0;
        if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0) {
            const char *name = ZEXconfig_tunnels_openvpn_name_get(t);
            if (!zex::given("ZEXconfig_check_tunnels_openvpn_vrf_instance", __LINE__, {{name, "openvpn_name"}})) return -1;
            if (!zex::err::append(err, "check tunnel %s: VRF '%s' not exist", name, vrf.c_str()))
                return zex::null_line("ZEXconfig_check_tunnels_openvpn_vrf_instance", __LINE__, "err->end", -1);
            return -1;
        }
        // Passes the new name, since t still holds the old VRF at this point.
        if (t->enable == 1 && check_addresses_ports_vrf(root, t, vrf.c_str(), err) != 0) return -1;
        return for_change_vrf_instance(root, t, err) != 0 ? -1 : 0;
    });
}

int ZEXconfig_check_tunnels_openvpn_password(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = tn::check_prologue("ZEXconfig_check_tunnels_openvpn_password", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const int r = ZEXconfig_check_password(root, value, err);
        // Negative is a failure and 0 an accepted password. A positive answer means the policy
        // refused it and wrote a reason, to which the user name is then added.
        if (r <= 0) return r < 0 ? -1 : 0;
        // The note follows the policy's reason, wherever the policy left the end
        // pointer, which stays where it is.
        const auto *t = static_cast<const T *>(o);
        if (!zex::err::write_after_text(err, " (user %s)", ZEX_FIELD_TEXT(t, username).c_str()))
            zex::null_line("ZEXconfig_check_tunnels_openvpn_password", __LINE__, "ptr");
        return -1;
    });
}

// Defines one exported check per attribute. Because __func__ is expanded inside the generated
// function, the log lines name the attribute's own check.
#define ZEX_OPENVPN_CRYPTO_CHECK(attr, kind)                                                                      \
    int ZEXconfig_check_tunnels_openvpn_##attr(void *root, void *o, const void *value, uint32_t size,            \
                                                ZEXobject_error_description *err) {                               \
        return crypto_file(root, o, value, size, kind, err, __func__);                                            \
    }
// The CA and the client certificate are looked up as the same kind of file, so a certificate in
// the store can serve either attribute as far as these checks go.
ZEX_OPENVPN_CRYPTO_CHECK(crypto_ca, ZEXCONFIG_CRYPTO_FILE_CERT)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_private_key, ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_cert, ZEXCONFIG_CRYPTO_FILE_CERT)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_ta, ZEXCONFIG_CRYPTO_FILE_TA)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_crl, ZEXCONFIG_CRYPTO_FILE_CRL)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_pfx, ZEXCONFIG_CRYPTO_FILE_PFX)
#undef ZEX_OPENVPN_CRYPTO_CHECK

}  // extern "C"
