// The keywords node of an IPS user rule: its record, enumerations and
// families, and the predicates that tell whether a family is configured.
#include <cstring>

#include "security/ips/ips_internal.hpp"
#include "zexobject_decl.hpp"

using namespace zex::ips;

namespace {

using K = Keywords;
using zex::enums::Entry;
using zex::enums::Unknown;

// The numbers run from 0 without gaps, and the value for "not set" is the first one past the end,
// here 2. Adding an entry to any of these tables therefore means moving that value wherever it is
// written: the enumeration, the attribute default, the family's init, its predicate and the checks
// that compare with it.
constexpr Entry kCmp[] = {{0, "greater-than"}, {1, "less-than"}};
// Nine methods, 0 to 8, so 9 means that no method is set.
constexpr Entry kMethods[] = {{0, "get"},    {1, "post"},    {2, "put"},     {3, "head"}, {4, "delete"},
                              {5, "trace"},  {6, "options"}, {7, "connect"}, {8, "patch"}};
// Shared by the "ftp-command" and "ftpdata-command" keywords, whose unset value is 6 for both.
constexpr Entry kFtp[] = {{0, "retr"}, {1, "stor"}, {2, "appe"}, {3, "dele"}, {4, "mkd"}, {5, "rmd"}};
constexpr Entry kThresholdTypes[] = {{0, "threshold"}, {1, "limit"}, {2, "both"}};
constexpr Entry kThresholdTracks[] = {{0, "by_src"}, {1, "by_dst"}};
// Numbers 0 to 33, with 34 for "not set". Note that 1, "unknown", is a class the user can choose
// and differs from having none.
constexpr Entry kClassTypes[] = {
    {0, "not-suspicious"},          {1, "unknown"},
    {2, "bad-unknown"},             {3, "attempted-recon"},
    {4, "successful-recon-limited"}, {5, "successful-recon-largescale"},
    {6, "attempted-dos"},           {7, "successful-dos"},
    {8, "attempted-user"},          {9, "unsuccessful-user"},
    {10, "successful-user"},        {11, "attempted-admin"},
    {12, "successful-admin"},       {13, "rpc-portmap-decode"},
    {14, "shellcode-detect"},       {15, "string-detect"},
    {16, "suspicious-filename-detect"}, {17, "suspicious-login"},
    {18, "system-call-detect"},     {19, "tcp-connection"},
    {20, "trojan-activity"},        {21, "unusual-client-port-connection"},
    {22, "network-scan"},           {23, "denial-of-service"},
    {24, "non-standard-protocol"},  {25, "protocol-command-decode"},
    {26, "web-application-activity"}, {27, "web-application-attack"},
    {28, "misc-activity"},          {29, "misc-attack"},
    {30, "icmp-event"},             {31, "inappropriate-content"},
    {32, "policy-violation"},       {33, "default-login-attempt"}};

// Named objects and not temporaries, because the enumerations below keep their addresses.
constexpr ZEXconfig_enum_table_t kCmpT = zex::enums::table(kCmp), kMethodsT = zex::enums::table(kMethods),
                                 kFtpT = zex::enums::table(kFtp), kThresholdTypesT = zex::enums::table(kThresholdTypes),
                                 kThresholdTracksT = zex::enums::table(kThresholdTracks),
                                 kClassTypesT = zex::enums::table(kClassTypes);

// Makes the description that the parse and stringize functions share. The two log formats differ
// in their last conversion: '%s' for a word that was not found, '%d' for a number. The leading %%
// prints a literal percent sign. `what` has to be a string literal, since it is joined into both
// formats.
#define KEYWORD_ENUM(var, table, fn, what, unset)                                                                     \
    constexpr zex::enums::Enum var{&table, fn, "%%%s-%s-%s: <%s> unknown IPS rule keywords " what ": '%s'",        \
                                   "%%%s-%s-%s: <%s> unknown IPS rule keywords " what ": '%d'", nullptr, unset,      \
                                   Unknown::store_and_pass}
// One description serves all five operators, so a change to it affects the payload size, ttl, ICMP
// type, ICMP code and URI length operators alike.
KEYWORD_ENUM(kCmpE, kCmpT, "ZEXconfig_security_ips_rule_keywords_cmp_operator_parse", "comparison operator", 2);
KEYWORD_ENUM(kMethodE, kMethodsT, "ZEXconfig_security_ips_rule_keywords_http_method_parse", "http method", 9);
KEYWORD_ENUM(kFtpE, kFtpT, "ZEXconfig_security_ips_rule_keywords_ftp_command_parse", "ftp command", 6);
KEYWORD_ENUM(kThresholdTypeE, kThresholdTypesT, "ZEXconfig_security_ips_rule_keywords_threshold_type_parse",
             "threshold type", 3);
KEYWORD_ENUM(kThresholdTrackE, kThresholdTracksT, "ZEXconfig_security_ips_rule_keywords_threshold_track_parse",
             "threshold track", 2);
KEYWORD_ENUM(kClassTypeE, kClassTypesT, "ZEXconfig_security_ips_rule_keywords_classtype_parse", "classtype", 34);
#undef KEYWORD_ENUM

// `member` is the field's name in the record and `key` the name the user sees. They are separate
// because the keys use hyphens, which a C++ name cannot contain.
#define A(type, member, key) zex::attr(type, ZEX_FIELD(K, member), key)
// Finds the check by pasting the field's name, so a field listed this way needs a check function
// of exactly that name.
#define CHECKED(type, member, key) A(type, member, key).with_check(ZEXconfig_check_security_ips_rule_keywords_##member)
// `pair` names the parse and stringize functions apart from the field, which lets two fields share
// one enumeration: ftpdata_command uses the functions of ftp_command.
#define ENUM_OF(member, key, pair, dflt_value)                                                                 \
    zex::enumeration(ZEX_FIELD(K, member), key, ZEXconfig_security_ips_rule_keywords_##pair##_stringize,      \
                     ZEXconfig_security_ips_rule_keywords_##pair##_parse)                                     \
        .dflt(dflt_value)
#define CHECKED_ENUM(member, key, pair, dflt_value) \
    ENUM_OF(member, key, pair, dflt_value).with_check(ZEXconfig_check_security_ips_rule_keywords_##member)
// Most keywords carry a check that runs when they are given. The four threshold ones have none
// here, because they can be judged only together, and the node's check does that. The defaults of
// the enumerations repeat the unset values written by the family inits and must stay equal to
// them.
constexpr zex::AttrDecl kAttrs[] = {
    CHECKED(ZEXOBJ_T_BOOL, no_case, "no-case"),
    CHECKED(ZEXOBJ_T_U16, offset, "offset"),
    CHECKED(ZEXOBJ_T_U16, depth, "depth"),
    CHECKED(ZEXOBJ_T_U16, payload_size, "payload-size"),
    CHECKED(ZEXOBJ_T_TEXT, content, "content"),
    CHECKED_ENUM(payload_size_cmp, "payload-size-cmp", payload_size_cmp, 2),
    CHECKED(ZEXOBJ_T_U8, ip_protocol_id, "ip-protocol-id"),
    CHECKED(ZEXOBJ_T_U32, dscp, "dscp"),
    CHECKED(ZEXOBJ_T_U8, ttl, "ttl"),
    CHECKED_ENUM(ttl_cmp, "ttl-cmp", ttl_cmp, 2),
    CHECKED(ZEXOBJ_T_U64, tcp_ack_num, "tcp-ack-num"),
    CHECKED(ZEXOBJ_T_U64, tcp_sequence_id, "tcp-sequence-id"),
    CHECKED(ZEXOBJ_T_U16, tcp_window_size, "tcp-window-size"),
    CHECKED(ZEXOBJ_T_U32, icmp_type, "icmp-type"),
    CHECKED_ENUM(icmp_type_cmp, "icmp-type-cmp", icmp_type_cmp, 2),
    CHECKED(ZEXOBJ_T_U32, icmp_code, "icmp-code"),
    CHECKED_ENUM(icmp_code_cmp, "icmp-code-cmp", icmp_code_cmp, 2),
    CHECKED(ZEXOBJ_T_U32, icmp_id, "icmp-id"),
    CHECKED(ZEXOBJ_T_U64, icmp_sequence_id, "icmp-sequence-id"),
    CHECKED_ENUM(classtype, "classtype", classtype, 34),
    A(ZEXOBJ_T_TEXT, log_message, "log-message"),
    CHECKED(ZEXOBJ_T_U16, http_urilen, "http-urilen"),
    CHECKED_ENUM(http_urilen_cmp, "http-urilen-cmp", http_urilen_cmp, 2),
    CHECKED_ENUM(http_method, "http-method", http_method, 9),
    CHECKED(ZEXOBJ_T_BOOL, http_uri, "http-uri"),
    CHECKED(ZEXOBJ_T_BOOL, http_header, "http-header"),
    CHECKED(ZEXOBJ_T_BOOL, http_cookie, "http-cookie"),
    CHECKED(ZEXOBJ_T_BOOL, http_user_agent, "http-user-agent"),
    CHECKED(ZEXOBJ_T_BOOL, http_client_body, "http-client-body"),
    CHECKED(ZEXOBJ_T_BOOL, http_stat_code, "http-stat-code"),
    CHECKED(ZEXOBJ_T_BOOL, http_stat_msg, "http-stat-msg"),
    CHECKED(ZEXOBJ_T_BOOL, http_server_body, "http-server-body"),
    CHECKED(ZEXOBJ_T_BOOL, http_host, "http-host"),
    CHECKED(ZEXOBJ_T_BOOL, http_protocol, "http-protocol"),
    CHECKED(ZEXOBJ_T_BOOL, http_request_line, "http-request-line"),
    CHECKED(ZEXOBJ_T_BOOL, http_accept, "http-accept"),
    CHECKED(ZEXOBJ_T_BOOL, http_accept_enc, "http-accept-enc"),
    CHECKED(ZEXOBJ_T_BOOL, http_accept_lang, "http-accept-lang"),
    CHECKED(ZEXOBJ_T_BOOL, http_connection, "http-connection"),
    CHECKED(ZEXOBJ_T_BOOL, http_content_type, "http-content-type"),
    CHECKED(ZEXOBJ_T_BOOL, http_content_len, "http-content-len"),
    CHECKED(ZEXOBJ_T_BOOL, http_referer, "http-referer"),
    CHECKED(ZEXOBJ_T_BOOL, http_start, "http-start"),
    CHECKED(ZEXOBJ_T_BOOL, http_header_names, "http-header-names"),
    CHECKED(ZEXOBJ_T_BOOL, http_response_line, "http-response-line"),
    CHECKED(ZEXOBJ_T_BOOL, http_file_data, "http-file-data"),
    CHECKED_ENUM(ftp_command, "ftp-command", ftp_command, 6),
    ENUM_OF(ftpdata_command, "ftpdata-command", ftp_command, 6)
        .with_check(ZEXconfig_check_security_ips_rule_keywords_ftpdata_command),
    ENUM_OF(threshold_type, "threshold-type", threshold_type, 3),
    ENUM_OF(threshold_track, "threshold-track", threshold_track, 2),
    A(ZEXOBJ_T_U16, threshold_count, "threshold-count"),
    A(ZEXOBJ_T_U16, threshold_second, "threshold-second"),
};
#undef A
#undef CHECKED
#undef ENUM_OF
#undef CHECKED_ENUM
// Stops the build when an attribute is added or dropped without changing the number, a reminder to
// look at the family's init and predicate too.
static_assert(std::size(kAttrs) == 52);
constexpr zex::NodeDecl kDecl = zex::leaf("security_ips_rule_keywords_ref_init", kAttrs);

// The families' initial values, one initialiser each as the node's init
// runs them.
#define FAMILY_INIT(name, body)                                        \
    void security_ips_rule_##name##_keywords_init(K *k) {              \
        if (!zex::given(__func__, __LINE__, {{k, "keywords"}})) return;    \
        body                                                           \
    }
// What marks a field as unset depends on whether 0 is a real value. DSCP 0 and ICMP type 0 (echo
// reply) are, so those fields use all ones, as do the 64-bit TCP numbers, whose mark lies beyond
// any 32-bit sequence number. A ttl of 0 serves as unset. The predicates at the end compare with
// these same values. The HTTP init clears the flags of both groups with one memset from http_uri
// up to ftp_command, which relies on the layout asserted below.
FAMILY_INIT(ip, k->ip_protocol_id = 0; k->dscp = 0xFFFFFFFFu; k->ttl = 0; k->ttl_cmp = 2;)
FAMILY_INIT(tcp, k->tcp_ack_num = ~0ULL; k->tcp_sequence_id = ~0ULL; k->tcp_window_size = 0;)
FAMILY_INIT(meta, k->classtype = 34; k->log_message[0] = 0;)
FAMILY_INIT(icmp, k->icmp_type = 0xFFFFFFFFu; k->icmp_type_cmp = 2; k->icmp_code = 0xFFFFFFFFu; k->icmp_code_cmp = 2;
            k->icmp_id = 0xFFFFFFFFu; k->icmp_sequence_id = ~0ULL;)
FAMILY_INIT(http, k->http_urilen = 0; k->http_urilen_cmp = 2; k->http_method = 9;
            memset(&k->http_uri, 0, offsetof(K, ftp_command) - offsetof(K, http_uri));)
FAMILY_INIT(ftp, k->ftp_command = 6; k->ftpdata_command = 6;)
FAMILY_INIT(payload, k->no_case = 0; k->offset = 0; k->depth = 0; k->payload_size = 0; k->content[0] = 0;
            k->payload_size_cmp = 2;)
FAMILY_INIT(threshold, k->threshold_type = 3; k->threshold_track = 2; k->threshold_count = 0; k->threshold_second = 0;)
#undef FAMILY_INIT

// The flags of the two HTTP groups, side by side in the record.
constexpr size_t kModifiers = 9, kStickies = 13;
// The nine modifier flags must lie directly before the sticky ones. flags_on walks them as an
// array from http_uri, so a field placed between them would be counted as a flag.
static_assert(offsetof(K, http_protocol) == offsetof(K, http_uri) + kModifiers);
// Closes the second group at ftp_command, which is also where the memset of the HTTP init ends.
// Together the two asserts fix its length at 9 + 13 = 22 bytes. A new flag must raise the matching
// constant.
static_assert(offsetof(K, ftp_command) == offsetof(K, http_protocol) + kStickies);
// Adds up `n` neighbouring bytes starting at a group's first flag. The predicates ask only whether
// the sum is above 0: with http_uri and http_host both 1 it is 2, and the modifiers count as
// configured. At most 13 bytes are added, so the int cannot overflow.
int flags_on(const uint8_t *first, size_t n) {
    int sum = 0;
    for (size_t i = 0; i < n; ++i) sum += first[i];
    return sum;
}

}  // namespace

namespace zex::ips {
// A const at namespace scope is normally local to its source file. The extern declaration in the
// shared header gives this one external linkage, and the checks in keyword_checks.cpp need that to
// name an operator in their sentences.
const ZEXconfig_enum_table_t kCmpWords = kCmpT;
}  // namespace zex::ips

extern "C" {

// Ties the attribute table to the node type. The init below passes the resulting reflection
// function to init_header.
ZEX_REFLECTION_INIT(security_ips_rule_keywords, kDecl)

void ZEXconfig_init_security_ips_rule_keywords(void *o, void *parent) {
    // The header comes first, and when that fails the function returns without touching a keyword
    // field, so the values below are written only to a node whose header was set up.
    if (!zex::init_header(o, parent, ZEXconfig_type__security_ips_rule_keywords,
                          ZEXconfig_security_ips_rule_keywords_reflection_init, __func__, __LINE__))
        return;
    auto *k = static_cast<K *>(o);
    // The eight families write separate fields, so their order is free, but none may be left out.
    // Without the ICMP one, for instance, a zeroed record would hold icmp_type 0, which the
    // predicate reads as a configured type.
    security_ips_rule_ip_keywords_init(k);
    security_ips_rule_tcp_keywords_init(k);
    security_ips_rule_meta_keywords_init(k);
    security_ips_rule_icmp_keywords_init(k);
    security_ips_rule_http_keywords_init(k);
    security_ips_rule_ftp_keywords_init(k);
    security_ips_rule_payload_keywords_init(k);
    security_ips_rule_threshold_keywords_init(k);
}

// Hands the node's own init to reset_node, so that the values of a reset and of a new node come
// from one place. The last parameter has no name because it is not used.
int ZEXconfig_security_ips_rule_keywords_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // The result of the reset is passed on unchanged, so the caller learns of a failure from it.
    return zex::core::reset_node(o, root, err, ZEXconfig_type__security_ips_rule_keywords,
                                 ZEXconfig_init_security_ips_rule_keywords, __func__);
}

// Stringize passes its own __func__ for the log, while parse relies on the function name stored in
// the enumeration's row, so renaming a parse function means changing that string as well. The
// operator pairs further down forward to the cmp_operator pair made here.
#define ENUM_PAIR(name, e)                                                                                      \
    int ZEXconfig_security_ips_rule_keywords_##name##_parse(const char *s, uint32_t *v) { return zex::enums::parse(e, s, v); } \
    const char *ZEXconfig_security_ips_rule_keywords_##name##_stringize(uint32_t v) {                           \
        return zex::enums::stringize(e, __func__, v);                                                           \
    }
// Makes ZEXconfig_security_ips_rule_keywords_classtype_stringize,
// ZEXconfig_security_ips_rule_keywords_http_method_stringize,
// ZEXconfig_security_ips_rule_keywords_ftp_command_stringize,
// ZEXconfig_security_ips_rule_keywords_threshold_type_stringize,
// ZEXconfig_security_ips_rule_keywords_threshold_track_stringize.
ENUM_PAIR(classtype, kClassTypeE)
ENUM_PAIR(http_method, kMethodE)
ENUM_PAIR(ftp_command, kFtpE)
ENUM_PAIR(threshold_type, kThresholdTypeE)
ENUM_PAIR(threshold_track, kThresholdTrackE)
ENUM_PAIR(cmp_operator, kCmpE)
#undef ENUM_PAIR
// The five operators' pairs: the comparison operator's, whose name the log
// lines carry.
#define CMP_PAIR(name)                                                                                         \
    int ZEXconfig_security_ips_rule_keywords_##name##_parse(const char *s, uint32_t *v) {                     \
        return ZEXconfig_security_ips_rule_keywords_cmp_operator_parse(s, v);                                 \
    }                                                                                                          \
    const char *ZEXconfig_security_ips_rule_keywords_##name##_stringize(uint32_t v) {                         \
        return ZEXconfig_security_ips_rule_keywords_cmp_operator_stringize(v);                                \
    }
// Makes ZEXconfig_security_ips_rule_keywords_payload_size_cmp_parse,
// ZEXconfig_security_ips_rule_keywords_payload_size_cmp_stringize, ZEXconfig_security_ips_rule_keywords_ttl_cmp_parse,
// ZEXconfig_security_ips_rule_keywords_ttl_cmp_stringize, ZEXconfig_security_ips_rule_keywords_icmp_type_cmp_parse,
// ZEXconfig_security_ips_rule_keywords_icmp_type_cmp_stringize,
// ZEXconfig_security_ips_rule_keywords_icmp_code_cmp_parse,
// ZEXconfig_security_ips_rule_keywords_icmp_code_cmp_stringize,
// ZEXconfig_security_ips_rule_keywords_http_urilen_cmp_parse,
// ZEXconfig_security_ips_rule_keywords_http_urilen_cmp_stringize.
CMP_PAIR(payload_size_cmp)
CMP_PAIR(ttl_cmp)
CMP_PAIR(icmp_type_cmp)
CMP_PAIR(icmp_code_cmp)
CMP_PAIR(http_urilen_cmp)
#undef CMP_PAIR

#define PREDICATE(name, test)                                                            \
    int name(const K *k) {                                                               \
        if (!zex::given(__func__, __LINE__, {{k, "keywords"}})) return -1;               \
        return (test) ? 1 : 0;                                                           \
    }
PREDICATE(payload_keywords_are_configure, k->no_case || k->offset || k->depth || k->payload_size || k->content[0])
PREDICATE(ip_keywords_are_configure, k->ip_protocol_id || k->dscp != 0xFFFFFFFFu || k->ttl)
PREDICATE(tcp_keywords_are_configure, k->tcp_ack_num != ~0ULL || k->tcp_sequence_id != ~0ULL || k->tcp_window_size)
PREDICATE(icmp_keywords_are_configure, k->icmp_type != 0xFFFFFFFFu || k->icmp_code != 0xFFFFFFFFu ||
                                           k->icmp_id != 0xFFFFFFFFu || k->icmp_sequence_id != ~0ULL)
PREDICATE(ftp_keywords_are_configure, k->ftp_command != 6)
PREDICATE(ftpdata_keywords_are_configure, k->ftpdata_command != 6)
PREDICATE(threshold_keywords_are_configure,
          k->threshold_type != 3 || k->threshold_track != 2 || k->threshold_count || k->threshold_second)
PREDICATE(http_content_modifiers_are_configured, flags_on(&k->http_uri, kModifiers) > 0)
PREDICATE(http_sticky_buffers_are_configured, flags_on(&k->http_protocol, kStickies) > 0)
PREDICATE(http_keywords_are_configured,
          k->http_method != 9 || flags_on(&k->http_uri, kModifiers) > 0 || flags_on(&k->http_protocol, kStickies) > 0)
#undef PREDICATE

}  // extern "C"
