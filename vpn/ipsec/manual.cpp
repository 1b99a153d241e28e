// The manual keying of an IPsec VPN: a fixed SPI, the protocol, the
// algorithms and their keys, and the VTI tunnel the VPN is bound to. Keys stay
// in the stored password form; their hexadecimal form lives only on the stack
// while it is measured and is wiped after, and no key is ever logged.
#include "ipsec_internal.hpp"
#include "lh.h"
#include "zexconfig/tunnels.h"

namespace {

using Manual = ZEXconfig_ipsec_vpn_manual_t;
using Vpn = ZEXconfig_ipsec_vpn_t;

// The two unset values stand in the algorithm fields for "none chosen". The init, the attribute
// defaults and the checks must agree on them, so use these constants rather than the bare numbers.
constexpr uint32_t kModePolicy = 1, kModeRoute = 2, kAuthUnset = 9, kEncUnset = 36;
constexpr size_t kHexSize = 258;

// A key can be checked only once its algorithm is known: check_key refuses it while the algorithm
// still has its unset value. In this table each algorithm stands before its key.
constexpr zex::AttrDecl kManualAttrs[] = {
    zex::enumeration(ZEX_FIELD(Manual, authentication_algorithm), "authentication-algorithm",
                     ZEXconfig_ipsec_vpn_manual_authentication_algorithm_stringize,
                     ZEXconfig_ipsec_vpn_manual_authentication_algorithm_parse)
        .dflt(kAuthUnset),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Manual, authentication_key), "authentication-key")
        .with_check(ZEXconfig_check_ipsec_vpn_manual_authentication_key),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Manual, bind_interface), "bind-interface")
        .with_check(ZEXconfig_check_ipsec_vpn_manual_bind_interface),
    zex::enumeration(ZEX_FIELD(Manual, encryption_algorithm), "encryption-algorithm",
                     ZEXconfig_ipsec_vpn_manual_encryption_algorithm_stringize,
                     ZEXconfig_ipsec_vpn_manual_encryption_algorithm_parse)
        .dflt(kEncUnset),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Manual, encryption_key), "encryption-key")
        .with_check(ZEXconfig_check_ipsec_vpn_manual_encryption_key),
    zex::enumeration(ZEX_FIELD(Manual, mode), "mode", ZEXconfig_ipsec_vpn_manual_mode_stringize,
                     ZEXconfig_ipsec_vpn_manual_mode_parse)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(Manual, protocol), "protocol", ZEXconfig_ipsec_vpn_manual_protocol_stringize,
                     ZEXconfig_ipsec_vpn_manual_protocol_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Manual, spi), "spi").dflt(0).with_check(ZEXconfig_check_ipsec_vpn_manual_spi),
};
constexpr zex::NodeDecl kManualDecl = zex::leaf("ipsec_vpn_manual_ref_init", kManualAttrs);

ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// The parent's type is tested before the cast, since the cast itself would accept any record. It
// relies on the header being the start of the VPN record. The result is null when there is no
// parent or it is of another type; o itself must not be null.
const Vpn *vpn_of(const void *o) {
    const auto *parent = static_cast<const ZEXobject_header_t *>(static_cast<const ZEXobject_header_t *>(o)->parent);
    return parent && parent->type == ZEXconfig_type__ipsec_vpn ? reinterpret_cast<const Vpn *>(parent) : nullptr;
}
// Gives an empty text when no VPN is found, so that messages can print the result without a test.
const char *vpn_name(const void *o) {
    const Vpn *v = vpn_of(o);
    return v ? v->name : "";
}

// The VTI tunnel of a descriptor, or null.
const ZEXconfig_tunnels_vti_t *vti_of(void *root, const ZEXconfig_iface_desc_t &d) {
    const auto &vtis = as_root(root)->tunnels.vtis;
    const int i = ZEXconfig_tunnels_vtis_search_vti_by_desc(&vtis, &d);
    if (i < 0) return nullptr;
    // The list keeps its elements as integers holding addresses, so the value found is turned back
    // into a pointer. The tunnel still belongs to the list.
    return reinterpret_cast<const ZEXconfig_tunnels_vti_t *>(static_cast<uintptr_t>(vtis.element[i]));
}

// The size in bits of a stored key: -2 when it has no hexadecimal form, -1
// when that form cannot be measured.
int key_bits(const ZEXconfig_password_t &key) {
    // The plain key exists in this buffer for a short while. There is a single way out of the
    // function, so the wipe also runs when the conversion fails halfway.
    char hex[kHexSize] = {};
    int bits = -2;
    // The -2 set above survives when the conversion fails; otherwise the measured result replaces
    // it. The callers tell the two failures apart by this.
    if (ZEXconfig_password_stringize_to_hex(&key, hex, sizeof hex) == 0) bits = ZEXconfig_measure_key_size_in_bits(hex, 1);
    explicit_bzero(hex, sizeof hex);
    return bits;
}

// What the two key checks share: the key's texts and the rule on its size.
struct KeyRule {
    // Goes into the error texts as it stands, in front of words such as "key" and "algorithm".
    const char *what;                   // "encryption" or "authentication"
    uint32_t Manual::*algorithm;
    // The value of the algorithm field that means none has been chosen yet.
    uint32_t unset;
    // Gives the size in bits for an algorithm, or -1 when it has none to give.
    int (*expected)(uint32_t);
    bool exact;                         // encryption keys match exactly; others fit below
};
// The two rules differ in the field they read, the size table they ask and how strictly the size
// must match. A change in check_key itself affects both kinds of key.
constexpr KeyRule kEncryption{"encryption", &Manual::encryption_algorithm, kEncUnset,
                              ZEXconfig_get_enc_algo_key_size_in_bits, true};
constexpr KeyRule kAuthentication{"authentication", &Manual::authentication_algorithm, kAuthUnset,
                                  ZEXconfig_get_auth_algo_key_size_in_bits, false};

// With 256 bits expected, an encryption key of 128 is refused and one of 256 passes. An
// authentication key passes from 1 to 256 bits, while 0 and 257 are refused.
bool size_fits(const KeyRule &r, int bits, int expected) { return r.exact ? bits == expected : bits >= 1 && bits <= expected; }

int check_key(const KeyRule &r, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
              const char *fn) {
    // A result of zero or below is final and goes back as it is, with 0 meaning accepted. The
    // value is looked at further only for a positive result.
    const int g = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const char *vpn = vpn_name(o);
    // The size must match before the copy below, which reads a whole password record from the
    // value.
    if (size != sizeof(ZEXconfig_password_t))
        return zex::err::write(err, "check IPsec VPN '%.32s': %s key value have wrong size", vpn, r.what), -1;
    const auto *m = static_cast<const Manual *>(o);
    const uint32_t algorithm = zex::field_of(*m, r.algorithm);
    // The algorithm comes from the record as it is now. If it is changed after the key was set,
    // ZEXconfig_check_ipsec_vpn_manual measures the key against the new one.
    if (algorithm == r.unset)
        return zex::err::write(err, "check IPsec VPN '%.32s': set '%s algorithm' first", vpn, r.what), -1;
    const int expected = r.expected(algorithm);
    if (expected == -1)
        return zex::err::write(err, "check IPsec VPN '%.32s': can not get %s key expected size", vpn, r.what), -1;
    // The value arrives as untyped bytes, so it is copied into a proper record instead of being
    // cast. The copy is wiped right after it is measured, before any of the returns below.
    ZEXconfig_password_t key;
    memcpy(&key, value, sizeof key);
    const int bits = key_bits(key);
    explicit_bzero(&key, sizeof key);
    // The -2 must be tested first, because the next test takes every negative result.
    if (bits == -2) return zex::err::write(err, "check IPsec VPN '%.32s': invalid password", vpn), -1;
    if (bits < 0) return zex::err::write(err, "check IPsec VPN '%.32s': can not calculate %s key size", vpn, r.what), -1;
    if (size_fits(r, bits, expected)) return 0;
    // The "<= " appears for authentication keys, where the expected size is an upper limit. The
    // message gives the key's size and not its content.
    zex::err::write(err, "check IPsec VPN '%.32s': %s key have invalid key size, expected: %s%d bit, your key: %d bit", vpn,
                    r.what, r.exact ? "" : "<= ", expected, bits);
    return -1;
}

// The authentication key of the completeness check; -1 stops it.
int auth_key_lines(const Manual &m, ZEXobject_error_description *err, const char *fn) {
    // A missing or unusable key is told apart from one of the wrong size, for which the sizes are
    // printed as well.
    if (ZEXconfig_password_is_valid(&m.authentication_key) != 1)
        return zex::err::append(err, "\n\t 'manual authentication key'"), -1;
    const int bits = key_bits(m.authentication_key);
    // A key that cannot be turned into hexadecimal has no size to show, so this case leaves a
    // debug line and adds nothing to err.
    if (bits == -2) return zex::ipsec::failed_at(fn, __LINE__, "ZEXconfig_check_ipsec_vpn_manual");
    const int expected = ZEXconfig_get_auth_algo_key_size_in_bits(m.authentication_algorithm);
    // The same range as size_fits gives for authentication keys. With 160 bits expected, 160
    // passes and 161 does not. An algorithm without a size gives -1, and any key of at least 1 bit
    // is above that, so it is refused as well.
    if (bits < 1 || bits > expected)
        return zex::err::append(err, "\n\t 'manual authentication key'(real size %d bit, expected <= %d bit)", bits, expected),
               -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ipsec_vpn_manual, kManualDecl)

int ZEXconfig_ipsec_vpn_manual_mode_parse(const char *str, uint32_t *data) {
    // The words are those of the platform's VPN mode, and the wrapper adds the null tests. The
    // protocol and algorithm parses below work the same way, so a word added to the platform's
    // table is accepted here too.
    return zex::ipsec::parse_through(str, data, ZEXconfig_ipsec_vpn_mode_parse, __func__);
}
const char *ZEXconfig_ipsec_vpn_manual_mode_stringize(uint32_t v) { return ZEXconfig_ipsec_vpn_mode_stringize(v); }
int ZEXconfig_ipsec_vpn_manual_protocol_parse(const char *str, uint32_t *data) {
    return zex::ipsec::parse_through(str, data, ZEXconfig_ipsec_protocol_parse, __func__);
}
const char *ZEXconfig_ipsec_vpn_manual_protocol_stringize(uint32_t v) { return ZEXconfig_ipsec_protocol_stringize(v); }
int ZEXconfig_ipsec_vpn_manual_authentication_algorithm_parse(const char *str, uint32_t *data) {
    return zex::ipsec::parse_through(str, data, ZEXconfig_ipsec_authentication_algorithm_parse, __func__);
}
const char *ZEXconfig_ipsec_vpn_manual_authentication_algorithm_stringize(uint32_t v) {
    return ZEXconfig_ipsec_authentication_algorithm_stringize(v);
}
int ZEXconfig_ipsec_vpn_manual_encryption_algorithm_parse(const char *str, uint32_t *data) {
    return zex::ipsec::parse_through(str, data, ZEXconfig_ipsec_encryption_algorithm_parse, __func__);
}
const char *ZEXconfig_ipsec_vpn_manual_encryption_algorithm_stringize(uint32_t v) {
    return ZEXconfig_ipsec_encryption_algorithm_stringize(v);
}

void ZEXconfig_init_ipsec_vpn_manual(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ipsec_vpn_manual, ZEXconfig_ipsec_vpn_manual_reflection_init,
                          __func__, __LINE__))
        return;
    auto *m = static_cast<Manual *>(o);
    // A record fresh from here does not pass the completeness check: SPI 0, mode 0 and the unset
    // encryption algorithm each add a line, and the result is -1. The unset authentication
    // algorithm adds none, as the protocol is ESP.
    m->mode = 0;
    m->bind_interface = ZEXconfig_iface_desc_none;
    network_ip_address_init(&m->local_address);
    // The addresses and prefixes have no row in the attribute table, but they are still brought to
    // a defined state here.
    network_ip_address_init(&m->remote_address);
    network_ip_prefix_init(&m->local_prefix);
    network_ip_prefix_init(&m->remote_prefix);
    // ESP is the starting protocol. With a zero here the completeness check would end in its
    // branch for unsupported protocols instead of listing what is still to be set.
    m->protocol = zex::ipsec::kProtocolEsp;
    m->spi = 0;
    m->authentication_algorithm = kAuthUnset;
    ZEXconfig_init_password(&m->authentication_key);
    m->encryption_algorithm = kEncUnset;
    ZEXconfig_init_password(&m->encryption_key);
}

int ZEXconfig_check_ipsec_vpn_manual_spi(void *root, void *o, const void *value, uint32_t size,
                                         ZEXobject_error_description *err) {
    const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    // The size is tested before the value is read as a 32-bit number.
    if (size != sizeof(uint32_t)) return zex::err::write(err, "check IPsec VPN '%.32s': SPI value have wrong size", vpn_name(o)), -1;
    const uint32_t spi = zex::core::u32_of(value);
    // An unchanged SPI is accepted at once. Without this the search below could find this very VPN
    // and report its own SPI as taken.
    if (spi == static_cast<Manual *>(o)->spi) return 0;
    const auto &vpns = as_root(root)->security.ipsec.vpns;
    // Two VPNs may not share an SPI, so a hit in any slot refuses the value, and the message names
    // the VPN that holds it. Zero gets no special treatment here; the completeness check notes it
    // as not set.
    const int other = ZEXconfig_ipsec_vpns_search_vpn_by_manual_spi(&vpns, &spi);
    if (other >= 0) return zex::err::write(err, "SPI 0x%x using in IPsec vpn '%.32s'", spi, vpns.element[other]->name), -1;
    return 0;
}

int ZEXconfig_check_ipsec_vpn_manual_bind_interface(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const char *vpn = vpn_name(o);
    if (size != sizeof(ZEXconfig_iface_desc_t))
        return zex::err::write(err, "check IPsec VPN '%.32s': tunnel value have wrong size", vpn), -1;
    ZEXconfig_iface_desc_t d;
    // Copied out because the value is untyped; the size test above makes sure that a whole
    // descriptor is there to read.
    memcpy(&d, value, sizeof d);
    if (!vti_of(root, d))
        return zex::err::write(err, "check IPsec VPN '%.32s': tunnel VTI %d does not exist", vpn, d.number), -1;
    auto *r = as_root(root);
    // The gateways are searched before the test for an unchanged value, so even the tunnel this
    // VPN already has is refused if an IKE gateway is bound to it.
    const int gw = ZEXconfig_ike_gateways_search_gateway_by_bind_interface(&r->security.ike.gateways, &d);
    if (gw >= 0)
        return zex::err::write(err, "check IPsec VPN '%.32s': tunnel VTI %d already used in IKE gateway '%.32s'", vpn,
                               d.number, r->security.ike.gateways.gateways[gw]->name),
               -1;
    // From here on the VPNs are searched, and this one would be found by its own binding, so an
    // unchanged tunnel is accepted first.
    if (ZEXconfig_iface_desc_cmp(&d, &static_cast<Manual *>(o)->bind_interface) == 0) return 0;
    const int other = ZEXconfig_ipsec_vpns_search_by_bind_interface(&r->security.ipsec.vpns, &d);
    if (other >= 0)
        return zex::err::write(err, "check IPsec VPN '%.32s': tunnel VTI %d already used in IPsec vpn '%.32s'", vpn,
                               d.number, r->security.ipsec.vpns.element[other]->name),
               -1;
    return 0;
}

int ZEXconfig_check_ipsec_vpn_manual_encryption_key(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return check_key(kEncryption, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ipsec_vpn_manual_authentication_key(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return check_key(kAuthentication, root, o, value, size, err, __func__);
}

int ZEXconfig_check_ipsec_vpn_manual(void *root, ZEXconfig_ipsec_vpn_manual_t *m, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {m, "manual"}, {err, "err"}})) return -1;
    // Remembers that a line was added, so the check can go on and list several missing settings at
    // once. Findings that end the check return -1 directly.
    bool noted = false;
    if (m->spi == 0) zex::err::append(err, "\n\t 'manual spi'"), noted = true;
    switch (m->mode) {
        case 0: zex::err::append(err, "\n\t 'manual mode'"), noted = true; break;
        case kModePolicy: zex::err::append(err, "\n\t 'manual mode'(policy-based is not implemented yet)"), noted = true; break;
        case kModeRoute: {
            // No tunnel has been chosen, which is reported as a missing setting. The protocol and
            // the keys are still checked after it.
            if (ZEXconfig_iface_desc_cmp(&m->bind_interface, &ZEXconfig_iface_desc_none) == 0) {
                zex::err::append(err, "\n\t 'manual bind-interface'"), noted = true;
                break;
            }
            // The tunnel existed when it was bound, but it may have gone from the configuration
            // since. A binding without its tunnel ends the check with a debug line.
            const ZEXconfig_tunnels_vti_t *vti = vti_of(root, m->bind_interface);
            if (!vti) return zex::ipsec::failed_at(__func__, __LINE__, "ZEXconfig_check_ipsec_vpn_manual");
            // A disabled tunnel may stay bound, but the VPN does not pass until the tunnel is
            // enabled.
            if (!vti->enable) {
                zex::err::append(err, "\n\t 'manual bind-interface'(enable this tunnel)"), noted = true;
                break;
            }
            const Vpn *v = vpn_of(m);
            // The tunnel and the VPN must lie in the same VRF. A mismatch ends the check here, so
            // nothing about the protocol or the keys is added after it.
            if (!lh_netns_eq(vti->vrf_instance, v ? v->vrf_instance : ""))
                return zex::err::append(err, "\n\t 'correct vrf (manual bind-interface and VPN are in different VRFs)'"), -1;
            break;
        }
        // Any mode other than 0, policy and route ends the check with a log line and no text in
        // err.
        default: ZEX_LOG_ERR("<%s> vpn manual mode '%d' is unsupported", __func__, static_cast<int>(m->mode)); return -1;
    }
    switch (m->protocol) {
        case zex::ipsec::kProtocolEsp: {
            bool authenticate = true;
            // The tests build on each other, so at most one line about encryption is added: first
            // the algorithm, then a usable key, then its size.
            if (m->encryption_algorithm == kEncUnset) {
                zex::err::append(err, "\n\t 'manual encryption algorithm'"), noted = true;
            } else if (ZEXconfig_password_is_valid(&m->encryption_key) != 1) {
                zex::err::append(err, "\n\t 'manual encryption key'"), noted = true;
            } else {
                const int bits = key_bits(m->encryption_key);
                if (bits == -2) return zex::ipsec::failed_at(__func__, __LINE__, "ZEXconfig_check_ipsec_vpn_manual");
                const int expected = ZEXconfig_get_enc_algo_key_size_in_bits(m->encryption_algorithm);
                // Encryption keys must match exactly, as in check_key. With 256 bits expected, a
                // key of 128 adds a line showing both sizes, and the check goes on to
                // authentication.
                if (bits != expected)
                    zex::err::append(err, "\n\t 'manual encryption key'(real size %d bit, expected %d bit)", bits, expected),
                        noted = true;
            }
            // The authentication algorithm is optional with ESP.
            if (m->authentication_algorithm == kAuthUnset) authenticate = false;
            // A bad authentication key ends the check, while a bad encryption key is merely noted.
            // The lines gathered before it stay in err.
            if (authenticate && auth_key_lines(*m, err, __func__) != 0) return -1;
            break;
        }
        case zex::ipsec::kProtocolAh:
            // AH authenticates packets but does not encrypt them, so an encryption algorithm left
            // over from ESP has to be taken back to its unset value.
            if (m->encryption_algorithm != kEncUnset)
                zex::err::append(err, "\n\t 'manual encryption algorithm'(must be default)"), noted = true;
            // Authentication is optional with ESP but is all that AH provides, so without an
            // algorithm there is nothing left to check.
            if (m->authentication_algorithm == kAuthUnset) return zex::err::append(err, "\n\t 'manual authentication algorithm'"), -1;
            if (auth_key_lines(*m, err, __func__) != 0) return -1;
            break;
        default: ZEX_LOG_ERR("<%s> unsupported protocol type '%d'", __func__, static_cast<int>(m->protocol)); return -1;
    }
    // Reached when nothing ended the check early. Any noted line turns the result into -1, so 0
    // means that this call added no text to err.
    return noted ? -1 : 0;
}

}  // extern "C"
