// The crypto PKI: the trustpoints with their subject names, alternative names
// and enrollment, and the checks that an enabled trustpoint passes. The usage
// and enrollment-type texts are the certificate manager's. Both pointer lists
// are walked from slot 0 up to the first empty slot or element not in use.
#include <cstdio>
#include <string>

#include "ipsec_internal.hpp"
#include "zex_system.h"
#include "zexconfig/address_validators.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "core/name_search.hpp"
#include "boundary.hpp"

namespace {

using Pki = ZEXconfig_crypto_pki_t;
using Trustpoints = ZEXconfig_crypto_trustpoints_t;
using Trustpoint = ZEXconfig_crypto_trustpoint_t;
using Dn = ZEXconfig_crypto_dn_t;
using Enrollment = ZEXconfig_crypto_trustpoint_enrollment_t;
using Scep = ZEXconfig_crypto_trustpoint_enrollment_scep_t;
using Selfsigned = ZEXconfig_crypto_trustpoint_enrollment_selfsigned_t;
using Sans = ZEXconfig_crypto_sans_t;
using San = ZEXconfig_crypto_san_t;
using Server = ZEXconfig_crypto_pki_server_t;

// The one size a source value may have. source_head compares against it, and the two enable checks
// pass it on when they hand a stored source to the source check themselves.
constexpr uint32_t kSourceSize = sizeof(ZEXconfig_ip_source_t);

// The numbers are what san_type holds and the texts are the first word of an element's name. The
// value -1 lies outside the table and marks an element without a type, so a new type needs a
// number of its own from 4 upwards.
constexpr zex::enums::Entry kSanTypes[] = {{0, "dns"}, {1, "ipv4"}, {2, "ipv6"}, {3, "email"}};
constexpr ZEXconfig_enum_table_t kSanTypesT = zex::enums::table(kSanTypes);

constexpr zex::AttrDecl kDnAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Dn, cn), "cn"), zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Dn, ou), "ou"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Dn, o), "o"),   zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Dn, l), "l"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Dn, st), "st"), zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Dn, c), "c"),
};
constexpr zex::NodeDecl kDnDecl = zex::leaf("crypto_dn_ref_init", kDnAttrs);

constexpr zex::AttrDecl kScepAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Scep, url), "url"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Scep, ca_fingerprint), "ca-fingerprint"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Scep, challenge_password), "challenge-password")
        .with_check(ZEXconfig_check_crypto_trustpoint_enrollment_scep_challenge_password),
};
constexpr zex::NodeDecl kScepDecl = zex::leaf("crypto_trustpoint_enrollment_scep_ref_init", kScepAttrs);
constexpr zex::AttrDecl kSelfsignedAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Selfsigned, lifetime), "lifetime"),
};
constexpr zex::NodeDecl kSelfsignedDecl = zex::leaf("crypto_trustpoint_enrollment_selfsigned_ref_init", kSelfsignedAttrs);
// The default is the unset type, which the enrollment check refuses, so a trustpoint does not pass
// its enable check until a type has been chosen.
constexpr zex::AttrDecl kEnrollmentAttrs[] = {
    zex::enumeration(ZEX_FIELD(Enrollment, enroll_type), "enroll-type",
                     ZEXconfig_crypto_trustpoint_enrollment_enroll_type_stringize,
                     ZEXconfig_crypto_trustpoint_enrollment_enroll_type_parse)
        .dflt(ZEXCONFIG_CRYPTO_ENROLL_UNSET),
};
// Both records are embedded side by side and are initialised whatever enroll-type says. The type
// decides which of them the enrollment check goes on to, so the selfsigned lifetime keeps its
// value under scep too.
constexpr zex::ChildDecl kEnrollmentChildren[] = {
    zex::child(ZEX_FIELD(Enrollment, scep), "scep", ZEXconfig_crypto_trustpoint_enrollment_scep_reflection_init),
    zex::child(ZEX_FIELD(Enrollment, selfsigned), "selfsigned",
               ZEXconfig_crypto_trustpoint_enrollment_selfsigned_reflection_init),
};
constexpr zex::NodeDecl kEnrollmentDecl =
    zex::map("crypto_trustpoint_enrollment_ref_init", kEnrollmentAttrs, kEnrollmentChildren);

// No attributes are declared because the type and the value of an alternative name are both
// derived from the element's name, in ZEXconfig_crypto_san_name_set.
constexpr zex::NodeDecl kSanDecl = zex::leaf("crypto_san_ref_init", {});
// Unlike the trustpoint list, this list has a names_get callback. It hands out the values without
// their type word and can narrow them to one type.
constexpr zex::NodeDecl kSansDecl = zex::list(
    "crypto_sans_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_CRYPTO_SANS_CNT,
    zex::ElementDecl{sizeof(San), ZEXconfig_crypto_san_reflection_init, ZEXconfig_crypto_san_name_get,
                     ZEXconfig_crypto_san_name_set, ZEXconfig_crypto_san_default_get},
    zex::Callbacks{.names_get = ZEXconfig_crypto_sans_names_get, .search = zex::core::search_slots_by_name,
                   .create = ZEXconfig_crypto_sans_create,
                   .alloc = ZEXconfig_crypto_sans_alloc, .clear = ZEXconfig_crypto_sans_clear});

// The checks on ip-source and vrf-instance judge the one value they are given. The check on enable
// reads the subject name, usage, enrollment and source of the record, so it judges the trustpoint
// as a whole.
constexpr zex::AttrDecl kTrustpointAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Trustpoint, enable), "enable").with_check(ZEXconfig_check_crypto_trustpoint_enable).element_switch(),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Trustpoint, ip_source), "ip-source")
        .with_check(ZEXconfig_check_crypto_trustpoint_ip_source),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Trustpoint, vrf), "vrf-instance")
        .with_check(ZEXconfig_check_crypto_trustpoint_vrf_instance)
        .reference(),
    zex::enumeration(ZEX_FIELD(Trustpoint, usage), "usage", ZEXconfig_crypto_trustpoint_usage_stringize,
                     ZEXconfig_crypto_trustpoint_usage_parse)
        .dflt(ZEXCONFIG_CRYPTO_USAGE_UNSET),
};
constexpr zex::ChildDecl kTrustpointChildren[] = {
    zex::child(ZEX_FIELD(Trustpoint, subject_name), "subject-name", ZEXconfig_crypto_dn_reflection_init),
    zex::child(ZEX_FIELD(Trustpoint, sans), "sans", ZEXconfig_crypto_sans_reflection_init),
    zex::child(ZEX_FIELD(Trustpoint, enrollment), "enrollment", ZEXconfig_crypto_trustpoint_enrollment_reflection_init),
};
constexpr zex::NodeDecl kTrustpointDecl = zex::map("crypto_trustpoint_ref_init", kTrustpointAttrs, kTrustpointChildren);
constexpr zex::NodeDecl kTrustpointsDecl = zex::list(
    "crypto_trustpoints_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_CRYPTO_TRUSTPOINTS_CNT,
    zex::ElementDecl{sizeof(Trustpoint), ZEXconfig_crypto_trustpoint_reflection_init, ZEXconfig_crypto_trustpoint_name_get,
                     ZEXconfig_crypto_trustpoint_name_set, ZEXconfig_crypto_trustpoint_default_get},
    zex::Callbacks{.search = zex::core::search_slots_by_name, .create = ZEXconfig_crypto_trustpoints_create, .alloc = ZEXconfig_crypto_trustpoints_alloc,
                   .clear = ZEXconfig_crypto_trustpoints_clear});

// The check on trustpoint-name asks only that the trustpoint exists. That it is enabled, has the
// right usage and lives long enough is asked by the check on enable.
constexpr zex::AttrDecl kServerAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Server, enable), "enable").with_check(ZEXconfig_check_crypto_pki_server_enable).element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Server, lifetime), "lifetime"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Server, ip_source), "ip-source")
        .with_check(ZEXconfig_check_crypto_pki_server_ip_source),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Server, vrf), "vrf-instance")
        .with_check(ZEXconfig_check_crypto_pki_server_vrf_instance)
        .reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Server, trustpoint_name), "trustpoint-name")
        .with_check(ZEXconfig_check_crypto_pki_server_trustpoint_name)
        .reference(),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Server, challenge_password), "challenge-password")
        .with_check(ZEXconfig_check_crypto_pki_server_challenge_password),
};
constexpr zex::NodeDecl kServerDecl = zex::map("crypto_pki_server_ref_init", kServerAttrs, {});

constexpr zex::ChildDecl kPkiChildren[] = {
    zex::child(ZEX_FIELD(Pki, trustpoints), "trustpoints", ZEXconfig_crypto_trustpoints_reflection_init),
    zex::child(ZEX_FIELD(Pki, server), "server", ZEXconfig_crypto_pki_server_reflection_init),
};
constexpr zex::NodeDecl kPkiDecl = zex::map("crypto_pki_ref_init", {}, kPkiChildren);

// The elements in use of a pointer list, from slot 0 up to the first empty
// slot or element not in use, while fn answers true.
template <typename L, typename Fn>
void walk(const L *l, Fn fn) {
    for (int i = 0; i < zex::og::capacity<L>(); ++i) {
        const auto *e = l->element[i];
        // The in-use test comes first, so fn gets a reference to an element only after it has
        // passed. The index is not handed over; a caller that needs it keeps its own count, as the
        // trustpoint search does.
        if (!ZEXobject_in_use(e) || !fn(*e)) return;
    }
}

// The slot that create takes: the first free one, with the list's full
// message when none is left.
template <typename L, typename E>
int create_in(void *list, const char *name, void *root, ZEXobject_error_description *err, void (*init)(void *, void *),
              const char *full_fmt, const char *fn) {
    // fn is the name of the calling create function, so a logged null argument is reported under
    // that name and not under this template's.
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    const int idx = ZEXobject_SORTED_LIST_search_first_free_element_idx(list, name, root, err);
    // Both ends of the range are tested: a negative answer means no slot, and an index equal to
    // the capacity is already one past the last slot. The comma expression writes the message,
    // whose %d is the capacity, and then yields -1.
    if (idx < 0 || idx >= zex::og::capacity<L>()) return zex::err::write(err, full_fmt, zex::og::capacity<L>()), -1;
    return zex::ipsec::take<L, E>(static_cast<L *>(list), idx, init, fn);
}

// The head of an attribute check: 1 to go on with the value.
int check_head(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // Callers return every answer of 0 or less unchanged, so 0 ends the check as a pass and a
    // negative answer ends it as a failure.
    return zex::core::value_args(fn, __LINE__, root, o, value, size, err);
}
// The same for an IP source, whose value has one size only.
int source_head(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // No value together with size 0 means there is nothing to check and passes as 0. This test
    // stands before the null checks, so it holds even when root, o or err is null.
    if (!value && !size) return 0;
    if (!zex::og::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A wrong size is logged and answered with -1, without a text in err. The test has to come
    // before the value is copied, since source_verdict reads exactly that many bytes.
    if (size != kSourceSize) return ZEXlog_is_ne(fn, __LINE__, "size", size, kSourceSize), -1;
    if (!zex::given(fn, __LINE__, {{value, "ptr"}})) return -1;
    return 1;
}

// A name value as a terminated text.
template <size_t N>
void name_of(char (&out)[N], const void *value, uint32_t size) {
    // The copy is bounded by both the value and the buffer. With N = 32, a value of 5 bytes is
    // copied whole and ended at out[5]; one of 32 bytes or more gives its first 31 and is ended at
    // out[31]. The value itself needs no terminator.
    memcpy(out, value, size < N ? size : N - 1);
    out[size < N ? size : N - 1] = 0;
}

// The source check of a trustpoint or the server: the prefix, then the core's
// reason; a pass leaves the record empty.
int source_verdict(void *root, const void *value, const char *vrf, ZEXobject_error_description *err, const char *what) {
    // The value arrives as an untyped pointer, so it is copied into a local record instead of
    // being read in place; the copy has the right alignment whatever the caller's buffer has.
    ZEXconfig_ip_source_t src;
    memcpy(&src, value, sizeof src);
    // The prefix is written before the verdict is known, so that the reason added by
    // ZEXconfig_ip_source_check follows it. Every source type other than an interface is worded as
    // "source-address".
    zex::err::append(err, "%s '%s': ", what,
                     ZEXconfig_ip_source_get_type(&src) == ZEXconfig_ip_source_interface ? "source-interface"
                                                                                          : "source-address");
    if (ZEXconfig_ip_source_check(root, &src, vrf, 1, 0, err) != 0) return -1;
    // The prefix must go again after a pass, or the caller would find the beginning of an error
    // message beside a result of 0. The clearing takes the whole record, including text that was
    // there before the call.
    ZEXobject_error_description_clear(err);
    return 0;
}

// A refused password: the owner's words in front of the platform's reason.
int password_verdict(void *root, const void *value, ZEXobject_error_description *err, const std::string &words) {
    // Three outcomes are told apart: 0 is a pass, a negative answer is a failure passed on without
    // the owner's words, and a positive one is a refusal whose reason is in err.
    const int r = ZEXconfig_check_password(root, value, err);
    if (r <= 0) return r < 0 ? -1 : 0;
    // The reason is copied out first because the next line overwrites the very record it came
    // from.
    const std::string reason = zex::err::text(err);
    zex::err::replace(err, "%s%s", words.c_str(), reason.c_str());
    return -1;
}

// Climbs two parents, from the scep record to its enrollment and from there to the trustpoint.
// This relies on the init functions, which set each of those parents. The answer is null when
// either link is missing, and the caller has to allow for that.
const Trustpoint *owner_of_scep(const void *scep) {
    const auto *enrollment = static_cast<const ZEXobject_header_t *>(scep)->parent;
    return enrollment ? static_cast<const Trustpoint *>(static_cast<const ZEXobject_header_t *>(enrollment)->parent)
                      : nullptr;
}

// Answers 0 when the trustpoint has the wanted usage, and otherwise writes the refusal and answers
// -1. Scep enrollment asks for the IPsec usage and selfsigned enrollment for the root CA usage.
int usage_refused(const Trustpoint &tp, uint32_t wanted, ZEXobject_error_description *err) {
    if (tp.usage == wanted) return 0;
    const char *usage = cert_mgr_stringize_trustpoint_usage(tp.usage);
    // The message names the usage the trustpoint has now, not the one that is wanted. A usage
    // without a text is shown as an empty string, because a null must not reach %s.
    zex::err::write_at_end(err, "check crypto pki trustpoint %.32s: for enrollment %s usage can't be %s", tp.name,
                           cert_mgr_stringize_enrollment_type(tp.enrollment.enroll_type), usage ? usage : "");
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(crypto_pki, kPkiDecl)
ZEX_REFLECTION_INIT(crypto_trustpoints, kTrustpointsDecl)
ZEX_REFLECTION_INIT(crypto_trustpoint, kTrustpointDecl)
ZEX_REFLECTION_INIT(crypto_dn, kDnDecl)
ZEX_REFLECTION_INIT(crypto_trustpoint_enrollment, kEnrollmentDecl)
ZEX_REFLECTION_INIT(crypto_trustpoint_enrollment_scep, kScepDecl)
ZEX_REFLECTION_INIT(crypto_trustpoint_enrollment_selfsigned, kSelfsignedDecl)
ZEX_REFLECTION_INIT(crypto_sans, kSansDecl)
ZEX_REFLECTION_INIT(crypto_san, kSanDecl)
ZEX_REFLECTION_INIT(crypto_pki_server, kServerDecl)

// ---- the PKI node ----------------------------------------------------------------
void ZEXconfig_init_crypto_pki(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_pki, ZEXconfig_crypto_pki_reflection_init, __func__, __LINE__))
        return;
    auto *pki = static_cast<Pki *>(o);
    ZEXconfig_init_crypto_trustpoints(&pki->trustpoints, pki);
    ZEXconfig_init_crypto_pki_server(&pki->server, pki);
}
int ZEXconfig_crypto_pki_default(void *o, void *, ZEXobject_error_description *, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    // The parent is read before the record is cleared, so that the init afterwards can link the
    // node to the same parent again.
    void *parent = static_cast<ZEXobject_header_t *>(o)->parent;
    ZEXobject_clear(o);
    ZEXconfig_init_crypto_pki(o, parent);
    return 0;
}
int ZEXconfig_check_crypto_pki(ZEXconfigs *cfgs, ZEXconfig_crypto_pki_t *pki, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {pki, "o"}, {err, "err"}})) return -1;
    // The trustpoints go first and the server second, so a fault in an enabled trustpoint is
    // reported before one in the server that refers to it. The first failure ends the check.
    if (ZEXconfig_check_crypto_trustpoints(cfgs, &pki->trustpoints, err) != 0) return -1;
    return ZEXconfig_check_crypto_pki_server(cfgs, &pki->server, err);
}

// ---- trustpoints ---------------------------------------------------------------------
void ZEXconfig_init_crypto_trustpoints(void *o, void *parent) {
    zex::ipsec::init_pointer_list<Trustpoints>(o, parent, ZEXconfig_type__crypto_trustpoints,
                                                ZEXconfig_crypto_trustpoints_reflection_init, __func__);
}
int ZEXconfig_crypto_trustpoints_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // The name, root and error record are not used. A null list gives -1 without a log entry, the
    // one argument this function tests.
    return list ? zex::og::first_free(static_cast<Trustpoints *>(list)) : -1;
}
// The slot comes from create_in, which also runs the trustpoint init for it; this wrapper supplies
// the types, the init function and the message for a full list.
int ZEXconfig_crypto_trustpoints_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create_in<Trustpoints, Trustpoint>(list, name, root, err, ZEXconfig_init_crypto_trustpoint,
                                              "Maximum number of crypto pki trustpoints: %d, delete some first", __func__);
}
int ZEXconfig_crypto_trustpoints_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Trustpoints *>(list), idx, "element", __func__, __LINE__);
}
// The function that resets one element and the init of the whole list are both handed over, so
// resetting a trustpoint follows the same path as ZEXconfig_crypto_trustpoint_default.
int ZEXconfig_crypto_trustpoints_default(void *list, void *root, ZEXobject_error_description *err) {
    return zex::ipsec::reset_list<Trustpoints>(list, root, err, ZEXconfig_type__crypto_trustpoints,
                                               ZEXconfig_crypto_trustpoint_default, ZEXconfig_init_crypto_trustpoints,
                                               __func__);
}
// Gives the slot index of the trustpoint with this name, or -1. The server checks use it directly,
// and the index may be used on element without a further null check, because walk reaches only
// slots in use.
int ZEXconfig_crypto_trustpoints_search(const void *list, const char *name, void *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    int found = -1, i = 0;
    walk(static_cast<const Trustpoints *>(list), [&](const Trustpoint &tp) {
        // strncmp alone would take a longer name for a match once the whole field agrees. The
        // length test rules that out: a name that does not fit into the field with its terminator
        // is never found.
        if (strncmp(tp.name, name, sizeof tp.name) == 0 && strlen(name) < sizeof tp.name) found = i;
        // The count goes up after the comparison, so found holds the slot of the match. The return
        // value then stops the walk, which makes the first match win.
        ++i;
        return found < 0;
    });
    return found;
}
int ZEXconfig_check_crypto_trustpoints(ZEXconfigs *cfgs, ZEXconfig_crypto_trustpoints_t *list,
                                       ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {list, "o"}, {err, "err"}})) return -1;
    int rc = 0;
    walk(list, [&](const Trustpoint &tp) {
        // Disabled trustpoints are passed over, so an unfinished one does not hold up the rest
        // while it is off. The cast is needed because walk hands out const references and the
        // check takes a plain pointer.
        if (tp.enable) rc = ZEXconfig_check_crypto_trustpoint(cfgs, const_cast<Trustpoint *>(&tp), err);
        // A nonzero result ends the walk, so err describes the first trustpoint that failed.
        return rc == 0;
    });
    return rc;
}

void ZEXconfig_init_crypto_trustpoint(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_trustpoint, ZEXconfig_crypto_trustpoint_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *tp = static_cast<Trustpoint *>(o);
    memset(tp->name, 0, sizeof tp->name);
    tp->enable = 0;
    ZEXconfig_init_ip_source(&tp->ip_source);
    memset(tp->vrf, 0, sizeof tp->vrf);
    tp->usage = ZEXCONFIG_CRYPTO_USAGE_UNSET;
    // The three embedded records get the trustpoint as their parent. The scep password check
    // depends on this link when it looks for the trustpoint's name.
    ZEXconfig_init_crypto_dn(&tp->subject_name, tp);
    ZEXconfig_init_crypto_sans(&tp->sans, tp);
    ZEXconfig_init_crypto_trustpoint_enrollment(&tp->enrollment, tp);
}
const char *ZEXconfig_crypto_trustpoint_name_get(const void *o) {
    // Two buffers are used in turn, so two names can stand in one expression, such as a comparison
    // or a log call. A third call overwrites the first result, so a caller that keeps a name
    // longer has to copy it.
    static char names[2][32];
    static int turn = 0;
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    char(&buf)[32] = names[turn];
    turn ^= 1;
    return zex::og::static_copy(buf, static_cast<const Trustpoint *>(o)->name);
}
int ZEXconfig_crypto_trustpoint_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<Trustpoint *>(o)->name, name);
    return 0;
}
// The default record is built on the first call and kept for the life of the process. All callers
// get the same pointer, so a change made through it would show up in every later use.
void *ZEXconfig_crypto_trustpoint_default_get(void) {
    static Trustpoint *r = zex::og::default_record<Trustpoint>(ZEXconfig_init_crypto_trustpoint);
    return r;
}
int ZEXconfig_crypto_trustpoint_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // As an element of a list, the trustpoint passes its caller's flags on. The records embedded
    // in it, such as the subject name, ignore theirs and pass 0.
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__crypto_trustpoint, nullptr,
                                     ZEXconfig_init_crypto_trustpoint, __func__);
}
int ZEXconfig_check_crypto_trustpoint(ZEXconfigs *cfgs, ZEXconfig_crypto_trustpoint_t *tp,
                                      ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {tp, "o"}, {err, "err"}})) return -1;
    if (!tp->enable) return 0;
    // Reuses the attribute check of enable, so the check of a whole configuration and the check of
    // a single setting follow the same rules. The field is passed with size 1 to satisfy the head
    // check; what is judged is the record.
    return ZEXconfig_check_crypto_trustpoint_enable(&cfgs->candidate, tp, &tp->enable, 1, err);
}

int ZEXconfig_crypto_trustpoint_usage_parse(const char *str, uint32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    *data = cert_mgr_parse_trustpoint_usage(str);
    // The certificate manager's answer has already been stored at this point, so after an unknown
    // text *data holds the unset usage and not its former content.
    if (*data != ZEXCONFIG_CRYPTO_USAGE_UNSET) return 0;
    ZEX_LOG_ERR("<%s> unknown trustpoint usage: '%s'", __func__, str);
    return -1;
}
const char *ZEXconfig_crypto_trustpoint_usage_stringize(uint32_t v) {
    // The unset usage has no text and is turned into null before the certificate manager is asked.
    // Null also stands for an unknown number; both are logged, and the caller must expect a null.
    const char *text = v == ZEXCONFIG_CRYPTO_USAGE_UNSET ? nullptr : cert_mgr_stringize_trustpoint_usage(v);
    if (!text) ZEX_LOG_ERR("<%s> unknown trustpoint usage: '%d'", __func__, static_cast<int>(v));
    return text;
}

// The conditions are tested from the subject name over usage and enrollment to the source, and the
// first one not met gives the message. A user who has set nothing is therefore asked for the
// common name first.
int ZEXconfig_check_crypto_trustpoint_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    const int h = check_head(__func__, root, o, value, size, err);
    if (h <= 0) return h;
    auto *tp = static_cast<Trustpoint *>(o);
    if (!tp->subject_name.cn[0])
        return zex::err::write_at_end(err, "check crypto pki trustpoint %.32s: configure common name of crypto subject-name first",
                                      tp->name),
               -1;
    // Usage is tested before the enrollment, whose own check compares it with the usage that the
    // type needs. Without this step, an unset usage would be reported there as a wrong one.
    if (tp->usage == ZEXCONFIG_CRYPTO_USAGE_UNSET)
        return zex::err::write_at_end(err, "check crypto pki trustpoint %.32s: configure usage", tp->name), -1;
    if (ZEXconfig_crypto_trustpoint_enrollment_is_valid(root, tp, err) != 0) return -1;
    // A source left at its default needs no check and passes. Any other is checked again here,
    // although it has a check of its own, since the VRF it is judged against may have changed in
    // the meantime.
    if (ZEXconfig_ip_source_is_default(&tp->ip_source)) return 0;
    return ZEXconfig_check_crypto_trustpoint_ip_source(root, tp, &tp->ip_source, kSourceSize, err);
}
int ZEXconfig_check_crypto_trustpoint_ip_source(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int h = source_head(__func__, root, o, value, size, err);
    if (h <= 0) return h;
    const auto *tp = static_cast<const Trustpoint *>(o);
    // 64 bytes are enough: the fixed words take 17 characters, the name at most 32 and the
    // terminator 1, which makes 50.
    char what[64];
    snprintf(what, sizeof what, "check trustpoint %.32s", tp->name);
    // The VRF comes from the trustpoint's record and not from the value, so the source is judged
    // against the VRF that is stored when the check runs.
    return source_verdict(root, value, tp->vrf, err, what);
}
int ZEXconfig_check_crypto_trustpoint_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const int h = check_head(__func__, root, o, value, size, err);
    if (h <= 0) return h;
    char vrf[32];
    // The value comes with a size and perhaps no terminator, while the lookup and the message need
    // a terminated text. At most 31 characters are kept.
    name_of(vrf, value, size);
    if (ZEXconfig_vrf_instance_is_exist(&static_cast<ZEXconfig_root_t *>(root)->vrfs, vrf)) return 0;
    return zex::err::write_at_end(err, "check crypto pki trustpoint %.32s: VRF '%s' does not exist",
                                  static_cast<const Trustpoint *>(o)->name, vrf),
           -1;
}

// ---- subject name --------------------------------------------------------------------
void ZEXconfig_init_crypto_dn(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_dn, ZEXconfig_crypto_dn_reflection_init, __func__, __LINE__))
        return;
    auto *dn = static_cast<Dn *>(o);
    // One memset clears cn and everything behind it in the record. It starts at cn to spare the
    // header that init_header has just filled in, so a new field has to be placed behind cn to be
    // cleared too.
    memset(dn->cn, 0, sizeof *dn - offsetof(Dn, cn));
}
int ZEXconfig_crypto_dn_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::ipsec::reset_element(o, root, err, 0, ZEXconfig_type__crypto_dn, nullptr, ZEXconfig_init_crypto_dn, __func__);
}

// ---- enrollment ------------------------------------------------------------------------
void ZEXconfig_init_crypto_trustpoint_enrollment(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_trustpoint_enrollment,
                          ZEXconfig_crypto_trustpoint_enrollment_reflection_init, __func__, __LINE__))
        return;
    auto *e = static_cast<Enrollment *>(o);
    e->enroll_type = ZEXCONFIG_CRYPTO_ENROLL_UNSET;
    // Both variants are set up even though the type is unset, so either can be filled in before or
    // after the type is chosen.
    ZEXconfig_init_crypto_trustpoint_enrollment_scep(&e->scep, e);
    ZEXconfig_init_crypto_trustpoint_enrollment_selfsigned(&e->selfsigned, e);
}
int ZEXconfig_crypto_trustpoint_enrollment_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::ipsec::reset_element(o, root, err, 0, ZEXconfig_type__crypto_trustpoint_enrollment, nullptr,
                      ZEXconfig_init_crypto_trustpoint_enrollment, __func__);
}
int ZEXconfig_crypto_trustpoint_enrollment_enroll_type_parse(const char *str, uint32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    *data = cert_mgr_parse_enrollment_type(str);
    // An unknown text leaves the unset type in *data, since the parse result is stored before it
    // is tested. The text "unset" has no special treatment here: whatever parses to that number is
    // an error.
    if (*data != ZEXCONFIG_CRYPTO_ENROLL_UNSET) return 0;
    ZEX_LOG_ERR("<%s> unknown enrollment type: '%s'", __func__, str);
    return -1;
}
const char *ZEXconfig_crypto_trustpoint_enrollment_enroll_type_stringize(uint32_t v) {
    // The unset type is answered with null without asking the certificate manager, in the same way
    // as an unset usage.
    const char *text = v == ZEXCONFIG_CRYPTO_ENROLL_UNSET ? nullptr : cert_mgr_stringize_enrollment_type(v);
    if (!text) ZEX_LOG_ERR("<%s> unknown enrollment type: '%d'", __func__, static_cast<int>(v));
    return text;
}
void ZEXconfig_init_crypto_trustpoint_enrollment_scep(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_trustpoint_enrollment_scep,
                          ZEXconfig_crypto_trustpoint_enrollment_scep_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<Scep *>(o);
    memset(s->url, 0, sizeof s->url);
    memset(s->ca_fingerprint, 0, sizeof s->ca_fingerprint);
    ZEXconfig_init_password(&s->challenge_password);
}
int ZEXconfig_crypto_trustpoint_enrollment_scep_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::ipsec::reset_element(o, root, err, 0, ZEXconfig_type__crypto_trustpoint_enrollment_scep, nullptr,
                      ZEXconfig_init_crypto_trustpoint_enrollment_scep, __func__);
}
void ZEXconfig_init_crypto_trustpoint_enrollment_selfsigned(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_trustpoint_enrollment_selfsigned,
                          ZEXconfig_crypto_trustpoint_enrollment_selfsigned_reflection_init, __func__, __LINE__))
        return;
    // The lifetime is counted in days, as the server's lifetime message words it. It equals the
    // server's own default of 365, so the two defaults pass the comparison in the server check.
    static_cast<Selfsigned *>(o)->lifetime = 365;
}
int ZEXconfig_crypto_trustpoint_enrollment_selfsigned_default(void *o, void *root, ZEXobject_error_description *err,
                                                              uint32_t) {
    return zex::ipsec::reset_element(o, root, err, 0, ZEXconfig_type__crypto_trustpoint_enrollment_selfsigned, nullptr,
                      ZEXconfig_init_crypto_trustpoint_enrollment_selfsigned, __func__);
}

// Chooses the rules by type. An unset type is refused here, which is what makes enrollment
// compulsory for an enabled trustpoint.
int ZEXconfig_crypto_trustpoint_enrollment_is_valid(void *root, const ZEXconfig_crypto_trustpoint_t *tp,
                                                    ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {tp, "o"}, {err, "err"}})) return -1;
    switch (tp->enrollment.enroll_type) {
        case ZEXCONFIG_CRYPTO_ENROLL_UNSET:
            return zex::err::write_at_end(err, "check crypto pki trustpoint %.32s: configure enrollment", tp->name), -1;
        case ZEXCONFIG_CRYPTO_ENROLL_SCEP: return ZEXconfig_crypto_trustpoint_enrollment_scep_is_valid(root, tp, err);
        case ZEXCONFIG_CRYPTO_ENROLL_SELFSIGNED:
            return ZEXconfig_crypto_trustpoint_enrollment_selfsigned_is_valid(root, tp, err);
        // A type without rules of its own passes. A newly added type that needs a check must
        // therefore get a case here, or it will be accepted as it is.
        default: return 0;
    }
}
int ZEXconfig_crypto_trustpoint_enrollment_scep_is_valid(void *root, const ZEXconfig_crypto_trustpoint_t *tp,
                                                         ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {tp, "o"}, {err, "err"}})) return -1;
    // The usage comes first, so a trustpoint with the wrong usage is told about that before it is
    // asked for a url or a fingerprint.
    if (usage_refused(*tp, ZEXCONFIG_CRYPTO_USAGE_IPSEC, err) != 0) return -1;
    const Scep &s = tp->enrollment.scep;
    const char *reason = nullptr;
    // An empty url is accepted while the PKI server in the same configuration is enabled. The
    // fingerprint is needed in either case. With both fields empty, a disabled server gives the
    // first reason and an enabled one gives "configure fingerprint"; the two are never reported
    // together.
    if (!s.url[0] && !static_cast<ZEXconfig_root_t *>(root)->crypto_pki.server.enable)
        reason = "enable crypto pki server or configure url";
    else if (!s.ca_fingerprint[0])
        reason = "configure fingerprint";
    if (!reason) return 0;
    zex::err::write_at_end(err, "check crypto pki trustpoint %.32s: invalid configuration of enrollment scep, %s", tp->name,
                           reason);
    return -1;
}
int ZEXconfig_crypto_trustpoint_enrollment_selfsigned_is_valid(void *root, const ZEXconfig_crypto_trustpoint_t *tp,
                                                               ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {tp, "o"}, {err, "err"}})) return -1;
    // The usage is the one condition of this type. The lifetime is not judged here; the PKI server
    // compares it with its own when it refers to the trustpoint.
    return usage_refused(*tp, ZEXCONFIG_CRYPTO_USAGE_ROOT_CA, err);
}
int ZEXconfig_check_crypto_trustpoint_enrollment_scep_challenge_password(void *root, void *o, const void *value,
                                                                         uint32_t size,
                                                                         ZEXobject_error_description *err) {
    // The message is put together with std::string, which can throw, so the work is done inside
    // zex::boundary and not directly in a function with C linkage.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function's name is written out because __func__ inside the lambda would give the
        // name of the lambda's call operator in the log.
        const int h = check_head("ZEXconfig_check_crypto_trustpoint_enrollment_scep_challenge_password", root, o, value, size, err);
        if (h <= 0) return h;
        const Trustpoint *tp = owner_of_scep(o);
        // strnlen limits the name to 32 characters even if no terminator is found among them. When
        // the scep record has no trustpoint above it, the message goes out with an empty name.
        return password_verdict(root, value, err,
                                std::string("check crypto pki trustpoint ") + (tp ? std::string(tp->name, strnlen(tp->name, 32)) : "") +
                                    ": invalid configuration of enrollment scep, challenge password is invalid, ");
    });
}

// ---- alternative names -----------------------------------------------------------------
void ZEXconfig_init_crypto_sans(void *o, void *parent) {
    zex::ipsec::init_pointer_list<Sans>(o, parent, ZEXconfig_type__crypto_sans, ZEXconfig_crypto_sans_reflection_init, __func__);
}
int ZEXconfig_crypto_sans_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Just as for the trustpoints, only the list is looked at, and null gives -1.
    return list ? zex::og::first_free(static_cast<Sans *>(list)) : -1;
}
int ZEXconfig_crypto_sans_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // The limit in the message is the number of names per trustpoint, since each trustpoint embeds
    // a list of its own.
    return create_in<Sans, San>(list, name, root, err, ZEXconfig_init_crypto_san,
                                "Maximum number of subject-alt-names: %d, delete some first", __func__);
}
int ZEXconfig_crypto_sans_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Sans *>(list), idx, "element", __func__, __LINE__);
}
int ZEXconfig_crypto_sans_default(void *list, void *root, ZEXobject_error_description *err) {
    return zex::ipsec::reset_list<Sans>(list, root, err, ZEXconfig_type__crypto_sans, ZEXconfig_crypto_san_default,
                            ZEXconfig_init_crypto_sans, __func__);
}
// Adds the value of each alternative name to the caller's buffer, so an element named "dns host1"
// contributes "host1". The filter is a type text such as "dns"; a null filter lets all elements
// through.
int ZEXconfig_crypto_sans_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                    uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    int32_t type = -1;
    // An unknown filter is an error and not an empty result. It also means that type is one of 0
    // to 3 whenever a filter is in force, so elements without a type, which hold -1, do not match
    // it.
    if (filter && ZEXconfig_crypto_san_san_type_parse(filter, &type) != 0) return -1;
    int rc = 0;
    walk(static_cast<const Sans *>(list), [&](const San &s) {
        // Answering true goes on with the next element; false would end the walk at the first name
        // of another type.
        if (filter && s.san_type != type) return true;
        char value[sizeof s.value];
        zex::og::copy_cut(value, s.value);
        if (ZEXconfig_buffer_add(buffer, size, length, value) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", __func__);
            // The failure ends the walk through the return below. Values added before it are not
            // taken back here, so on -1 the buffer's content may be incomplete.
            rc = -1;
        }
        return rc == 0;
    });
    return rc;
}
void ZEXconfig_init_crypto_san(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_san, ZEXconfig_crypto_san_reflection_init, __func__, __LINE__, false))
        return;
    auto *s = static_cast<San *>(o);
    memset(s->name, 0, sizeof s->name);
    // Zero would mean "dns", so an element without a type needs a number outside the table.
    s->san_type = -1;
    memset(s->value, 0, sizeof s->value);
}
const char *ZEXconfig_crypto_san_name_get(const void *o) {
    // The size leaves room for 264 characters and the terminator, which matches the precision in
    // the format below. The two buffers take turns as they do for trustpoint names, so a result
    // lasts until the second call after it.
    static char names[2][265];
    static int turn = 0;
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    char *buf = names[turn];
    turn ^= 1;
    snprintf(buf, sizeof names[0], "%.264s", static_cast<const San *>(o)->name);
    return buf;
}
// Takes the name apart into type and value at the first blank. For "dns host1" the blank is at
// index 3, the type becomes 0 and the value "host1". The name is stored whole as well, since it is
// what the list searches by.
int ZEXconfig_crypto_san_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    auto *s = static_cast<San *>(o);
    zex::og::copy_cut(s->name, name);
    // The search runs on the stored copy and not on the argument, because the blank is overwritten
    // for a moment and the argument is const.
    char *blank = strchr(s->name, ' ');
    if (!blank) {
        ZEX_LOG_ERR("<%s> crypto san not format 'TYPE VALUE'", __func__);
        return 0;
    }
    *blank = 0;
    // With the blank replaced by a terminator, s->name reads as the type word alone and can be
    // parsed in place, without a second buffer.
    int32_t type = -1;
    const int parsed = ZEXconfig_crypto_san_san_type_parse(s->name, &type);
    s->san_type = type;
    if (parsed != 0) {
        ZEX_LOG_ERR("<%s> crypto san not format 'TYPE VALUE'", __func__);
        return 0;
    }
    *blank = ' ';
    // The blank is back in place by now, so the full name can be found again. Everything behind
    // the first blank belongs to the value, including further blanks: "email a b" gives "a b".
    zex::og::copy_cut(s->value, blank + 1);
    return 0;
}
void *ZEXconfig_crypto_san_default_get(void) {
    static San *r = zex::og::default_record<San>(ZEXconfig_init_crypto_san);
    return r;
}
int ZEXconfig_crypto_san_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__crypto_san, nullptr, ZEXconfig_init_crypto_san, __func__);
}
int ZEXconfig_crypto_san_san_type_parse(const char *str, int32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    uint32_t v = 0;
    // The table parser works on an unsigned number while san_type is signed to make room for -1,
    // hence the local variable and the cast. The comma expression stores the type and returns 0.
    if (ZEXconfig_enum_parse(&kSanTypesT, str, &v) == 0) return *data = static_cast<int32_t>(v), 0;
    *data = -1;
    ZEX_LOG_ERR("<%s> unknown san type: '%s'", __func__, str);
    return -1;
}
const char *ZEXconfig_crypto_san_san_type_stringize(int32_t v) {
    // The sign is tested before the cast, because -1 would otherwise be looked up as 4294967295.
    // Unlike the usage and enrollment texts, this function never gives null: what has no text
    // becomes "unknown", so the result can go straight into a format.
    const char *text = v < 0 ? nullptr : ZEXconfig_enum_stringize(&kSanTypesT, static_cast<uint32_t>(v));
    if (text) return text;
    ZEX_LOG_ERR("<%s> Unknown san type (%d)", __func__, static_cast<int>(v));
    return "unknown";
}

// ---- the PKI server ----------------------------------------------------------------------
void ZEXconfig_init_crypto_pki_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_pki_server, ZEXconfig_crypto_pki_server_reflection_init,
                          __func__, __LINE__))
        return;
    auto *s = static_cast<Server *>(o);
    // Clears enable and all fields declared behind it, and leaves the header alone. The three
    // lines that follow must stay after it, or the lifetime and the two records would be wiped
    // again.
    memset(&s->enable, 0, sizeof *s - offsetof(Server, enable));
    s->lifetime = 365;
    ZEXconfig_init_ip_source(&s->ip_source);
    ZEXconfig_init_password(&s->challenge_password);
}
int ZEXconfig_crypto_pki_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::ipsec::reset_element(o, root, err, 0, ZEXconfig_type__crypto_pki_server, nullptr,
                                     ZEXconfig_init_crypto_pki_server, __func__);
}
int ZEXconfig_check_crypto_pki_server(ZEXconfigs *cfgs, ZEXconfig_crypto_pki_server_t *s, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {s, "o"}, {err, "err"}})) return -1;
    // A disabled server passes without a look at its other settings or at NTP.
    if (!s->enable) return 0;
    if (ZEXconfig_check_crypto_pki_server_enable(&cfgs->candidate, s, &s->enable, 1, err) != 0) return -1;
    // The NTP conditions are asked here and not in the check of the enable attribute, so they
    // apply when the whole configuration is checked. NTP being on is not enough; the next test
    // also wants a time source.
    if (cfgs->candidate.ntp.enable != 1)
        return zex::err::write_at_end(err, "check crypto pki server: enable ntp on device"), -1;
    if (ZEXconfig_ntp_has_time_source(&cfgs->candidate.ntp)) return 0;
    return zex::err::write_at_end(
               err, "check crypto pki server: no ntp source, configure master mode or broadcast client mode or at least one peer"),
           -1;
}
// Follows the server's trustpoint name to the trustpoint and judges both together. The tests build
// on each other: a name must be set before it is looked up, and found before the trustpoint's
// state, usage and lifetime can be read.
int ZEXconfig_check_crypto_pki_server_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    const int h = check_head(__func__, root, o, value, size, err);
    if (h <= 0) return h;
    auto *s = static_cast<Server *>(o);
    // One byte more than the field, so a name that fills the field to its last byte is still
    // copied whole and gets a terminator.
    char name[sizeof s->trustpoint_name + 1];
    name_of(name, s->trustpoint_name, sizeof s->trustpoint_name);
    if (!name[0]) return zex::err::append(err, "check crypto pki server: configure trustpoint"), -1;
    auto &tps = static_cast<ZEXconfig_root_t *>(root)->crypto_pki.trustpoints;
    const int idx = ZEXconfig_crypto_trustpoints_search(&tps, name, root);
    if (idx < 0) return zex::err::append(err, "check crypto pki server: trustpoint with name %s is not exist", name), -1;
    // The index comes from the search just made on the same list, so the slot is in use and can be
    // dereferenced.
    const Trustpoint &tp = *tps.element[idx];
    if (!tp.enable) return zex::err::append(err, "check crypto pki server: trustpoint %s is not enabled", name), -1;
    if (tp.usage != ZEXCONFIG_CRYPTO_USAGE_ROOT_CA) {
        const char *usage = cert_mgr_stringize_trustpoint_usage(ZEXCONFIG_CRYPTO_USAGE_ROOT_CA);
        return zex::err::append(err, "check crypto pki server: trustpoint %s usage must be %s", name, usage ? usage : ""), -1;
    }
    // A certificate must not outlive the one that signs it. With 365 days on the trustpoint, a
    // server lifetime of 365 passes and one of 366 is refused. The trustpoint's number is read
    // from its selfsigned record.
    const uint32_t own = tp.enrollment.selfsigned.lifetime;
    if (own < s->lifetime)
        return zex::err::append(err,
                                "check crypto pki server: issued certificates lifetime is %i days which is longer than the "
                                "trustpoint %s certificate's lifetime of %i days",
                                static_cast<int>(s->lifetime), name, static_cast<int>(own)),
               -1;
    // As with a trustpoint, a default source needs no check, and any other is judged against the
    // VRF stored in the server's record.
    if (ZEXconfig_ip_source_is_default(&s->ip_source)) return 0;
    return ZEXconfig_check_crypto_pki_server_ip_source(root, s, &s->ip_source, kSourceSize, err);
}
int ZEXconfig_check_crypto_pki_server_ip_source(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int h = source_head(__func__, root, o, value, size, err);
    if (h <= 0) return h;
    // There is a single server, so the message carries a fixed text where the trustpoint's check
    // puts in a name.
    return source_verdict(root, value, static_cast<const Server *>(o)->vrf, err, "check pki server");
}
int ZEXconfig_check_crypto_pki_server_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const int h = check_head(__func__, root, o, value, size, err);
    if (h <= 0) return h;
    char vrf[32];
    name_of(vrf, value, size);
    // An existing VRF passes whatever the source setting is; how the two fit together is judged by
    // the source check.
    if (ZEXconfig_vrf_instance_is_exist(&static_cast<ZEXconfig_root_t *>(root)->vrfs, vrf)) return 0;
    return zex::err::write_at_end(err, "check crypto pki server: VRF '%s' does not exist", vrf), -1;
}
int ZEXconfig_check_crypto_pki_server_trustpoint_name(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    const int h = check_head(__func__, root, o, value, size, err);
    if (h <= 0) return h;
    // Holds up to 32 characters and the terminator; a longer value is cut before the lookup.
    char name[33];
    name_of(name, value, size);
    // Only existence is asked, so the name can be set while the trustpoint is still disabled or
    // incomplete. The check of enable makes the same lookup again, which catches a trustpoint that
    // was removed later.
    if (ZEXconfig_crypto_trustpoints_search(&static_cast<ZEXconfig_root_t *>(root)->crypto_pki.trustpoints, name, root) >= 0)
        return 0;
    return zex::err::append(err, "check crypto pki server: trustpoint with name %s is not exist", name), -1;
}
int ZEXconfig_check_crypto_pki_server_challenge_password(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int h = check_head("ZEXconfig_check_crypto_pki_server_challenge_password", root, o, value, size, err);
        if (h <= 0) return h;
        // The literal becomes a std::string, which can throw, so this check too does its work
        // inside zex::boundary. A refusal reads as these words followed by the platform's reason.
        return password_verdict(root, value, err, "check crypto pki server: challenge password is invalid, ");
    });
}

}  // extern "C"
