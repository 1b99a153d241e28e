// The checks of an IPS rule's keywords: each keyword as it is given (what
// the rule's protocol, content filter and other keywords allow), and the
// whole node during validation (the payload operator, the threshold set).
#include <cstring>

#include "security/ips/ips_internal.hpp"

using namespace zex::ips;

namespace {

using K = Keywords;

// What a keyword needs of its rule and node, tested in this order.
enum class Needs {
    // Leaves the switch of keyword_check by break, so its one test is the content-filter line at
    // the end of that function. The other four cases return inside the switch.
    no_filter,      // the rule has no content filter
    content,        // "content" is set
    // http_check holds the opposite half of this rule: it refuses "http-host" while "no-case" is
    // set. Whichever of the two is given first therefore blocks the other, and both places must
    // change together.
    no_case,        // "content" is set and "http-host" is off
    // A rule whose protocol is not set passes the first test, since the comparison is with "http"
    // alone.
    not_http,       // the protocol is not "http", then no content filter
    // A rule with no protocol yet may take the keyword. Once one is set it must equal the row's
    // own `protocol`, otherwise the refusal names the protocol the rule has.
    protocol,       // the protocol is not set or is `protocol`, then no content filter
};
// One row of data per keyword: keyword_check holds the logic and the rows further down choose a
// case and supply its sentences. A new keyword that fits one of the cases needs a row and a
// KEYWORD_CHECK line, not new code.
struct KeywordRule {
    Needs needs;
    // Read for Needs::protocol alone. The rows of the other cases put 0 here and nothing looks at
    // it.
    uint32_t protocol;
    const char *first;   // the sentence of the first test (with the protocol word where it has %s)
    // May be null for no_filter and content, which have a single test. The other three cases hand
    // it to refuse as the format, so their rows must fill it.
    const char *second;  // the content-filter sentence, or null
};

// Appends the sentence and answers -1, so that a check can refuse in one return statement. `word`
// fills the single %s of a sentence and stays null for a sentence without one. Callers with a %s
// take their word from word_or or protocol_word, which fall back to a text and not to null.
int refuse(ZEXobject_error_description *err, const char *fmt, const char *word = nullptr) {
    zex::err::append(err, fmt, word);
    return -1;
}

// What a keyword's check reads besides the node: the owning rule and its
// protocol.
struct Owner {
    const K *k;
    const Rule *rule;
    // A copy of the rule's protocol, or ZEXCONFIG_IPS_PROTOCOL_NONE when there is no rule, so that
    // the checks can compare it without testing `rule` first.
    uint32_t p;
};
// Finds the rule through the node's rule index, not through a parent pointer. With an index
// outside the list the rule is null, the protocol reads as not set and has_content_filter answers
// false, so what remains to be tested are the node's own fields.
Owner owner(void *root, void *o) {
    const auto *k = static_cast<const K *>(o);
    const Rule *rule = owner_of(root, k);
    return {k, rule, protocol_of(rule)};
}

// Runs the tests of one row against the node and rule as they are stored and stops at the first
// that fails, so the error gains one sentence at most here. The value given is passed to the
// preamble and not read afterwards: these rules ask whether the keyword may be used, not whether
// its number is in range.
int keyword_check(const KeywordRule &r, void *root, void *o, const void *value, uint32_t size,
                  ZEXobject_error_description *err, const char *fn) {
    // Must come before owner(), which reads the rule index through `o`. Both 0 (accept) and -1
    // (refuse) end the check with that same result, and a positive answer lets it go on.
    const int go = preamble(fn, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    const auto [k, rule, p] = owner(root, o);
    switch (r.needs) {
        case Needs::no_filter: break;
        case Needs::content:
            if (!k->content[0]) return refuse(err, r.first);
            return 0;
        case Needs::no_case:
            // "content" is tested before "http-host", so a node with no content and "http-host" on
            // gets the sentence about the missing content.
            if (!k->content[0]) return refuse(err, r.first);
            if (k->http_host) return refuse(err, r.second);
            return 0;
        case Needs::not_http:
            if (p == ZEXCONFIG_IPS_PROTOCOL_HTTP) return refuse(err, r.first);
            if (has_content_filter(rule)) return refuse(err, r.second);
            return 0;
        case Needs::protocol:
            // For example "tcp-ack-num" on a rule set to ICMP: p is neither NONE nor the row's
            // TCP, so the sentence is filled with the word for ICMP, the protocol in the way, and
            // not with the one required.
            if (p != ZEXCONFIG_IPS_PROTOCOL_NONE && p != r.protocol) return refuse(err, r.first, protocol_word(p));
            if (has_content_filter(rule)) return refuse(err, r.second);
            return 0;
    }
    // Reached by no_filter through its break. The content-filter sentence of such a row is
    // `first`, not `second`.
    return has_content_filter(rule) ? refuse(err, r.first) : 0;
}

// Builds a Needs::protocol row by joining string literals around `name`, so `name` must be a
// literal. The sentences take `name` and not `key`: the "ftp-command" row speaks of 'ftp command'.
// The %s is left for keyword_check to fill with the protocol's word.
#define BOUND(key, proto, name)                                                                          \
    KeywordRule{Needs::protocol, ZEXCONFIG_IPS_PROTOCOL_##proto, "Can't configure keyword '" name "' with protocol '%s'", \
                "Can't configure keyword '" name "' with content-filter"}
constexpr KeywordRule kPayloadSize{Needs::no_filter, 0, "Can't configure data size with content-filter", nullptr};
constexpr KeywordRule kContent{Needs::no_filter, 0, "Can't configure payload content with content-filter", nullptr};
constexpr KeywordRule kClasstype{Needs::no_filter, 0, "Can't configure meta classification type with content-filter",
                                 nullptr};
// "depth" and "offset" qualify a content match, so they ask for "content" first. In practice
// "content" has to be given before them.
constexpr KeywordRule kDepth{Needs::content, 0, "Can't configure keyword 'depth' without keyword 'content'", nullptr};
constexpr KeywordRule kOffset{Needs::content, 0, "Can't configure keyword 'offset' without keyword 'content'", nullptr};
constexpr KeywordRule kNoCase{Needs::no_case, 0, "Can't configure keyword 'no-case' without keyword 'content'",
                              "Can't configure keyword 'no-case' with keyword 'http-host'"};
// With protocol "http" the first sentence is given even if the rule has a content filter too. With
// any other protocol, or none, only the content filter can refuse.
constexpr KeywordRule kTtl{Needs::not_http, 0, "Can't configure keyword 'ttl' with protocol 'http'",
                           "Can't configure keyword 'ttl' with content-filter"};
constexpr KeywordRule kDscp{Needs::not_http, 0, "Can't configure keyword 'dscp' with protocol 'http'",
                            "Can't configure keyword 'dscp' with content-filter"};
constexpr KeywordRule kIpProtocolId{Needs::protocol, ZEXCONFIG_IPS_PROTOCOL_IP,
                                    "Can't configure keyword 'ip-protocol-id' with protocol '%s'",
                                    "Can't configure keyword 'ip-protocol-id' content-filter"};
constexpr KeywordRule kTcpWindowSize = BOUND("tcp-window-size", TCP, "tcp-window-size");
constexpr KeywordRule kTcpAckNum = BOUND("tcp-ack-num", TCP, "tcp-ack-num");
constexpr KeywordRule kTcpSequenceId = BOUND("tcp-sequence-id", TCP, "tcp-sequence-id");
constexpr KeywordRule kIcmpType = BOUND("icmp-type", ICMP, "icmp-type");
constexpr KeywordRule kIcmpCode = BOUND("icmp-code", ICMP, "icmp-code");
constexpr KeywordRule kIcmpId = BOUND("icmp-id", ICMP, "icmp-id");
constexpr KeywordRule kIcmpSequenceId = BOUND("icmp-sequence-id", ICMP, "icmp-sequence-id");
constexpr KeywordRule kFtpCommand = BOUND("ftp-command", FTP, "ftp command");
constexpr KeywordRule kFtpdataCommand = BOUND("ftpdata-command", FTP_DATA, "ftp-data command");
// Written out in full because its second sentence ends with a full stop, which the text made by
// BOUND does not have.
constexpr KeywordRule kHttpMethod{Needs::protocol, ZEXCONFIG_IPS_PROTOCOL_HTTP,
                                  "Can't configure keyword 'http-method' with protocol '%s'",
                                  "Can't configure keyword 'http-method' with content-filter."};
#undef BOUND

// An operator needs its keyword; the sentence names the operator given.
template <typename Unset>
int operator_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                   const char *fmt, Unset unset, const char *fn) {
    const int go = preamble(fn, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    // `unset` is the keyword's own "not set" test, passed in because the mark differs: 0 for
    // "ttl", 0xFFFFFFFF for "icmp-type". If the keyword has a value, the operator is accepted
    // whatever it is.
    if (!unset(*static_cast<const K *>(o))) return 0;
    // The value serves only to choose the word. With "ttl" at 0, operator 1 gives "Can't configure
    // operator 'less-than', because keyword 'ttl' isn't configured", while 2, which is not in the
    // comparison table, is shown as 'not set'.
    return refuse(err, fmt, word_or(kCmpWords, zex::core::u32_of(value), "not set"));
}

// The HTTP flags: the rule's protocol, the other group, the own group,
// "content", "no-case" (for "http-host") and the content filter.
enum class Group { sticky, modifier };
// One row per HTTP keyword. The two groups exclude each other, and `own` tells http_check which
// set of flags is the keyword's own and which is the other.
struct HttpRule {
    Group own;
    const char *key;       // as the protocol sentence names it
    // Kept apart from `key` because the two differ for one keyword: "http-accept" in the protocol
    // sentence and "http_accept" in the later ones.
    const char *key_text;  // as the content and content-filter sentences name it
    const char *own_sentence;
    // True for "http-host" alone. It turns on the extra test against "no-case".
    bool host;
};
constexpr const char kStickyOwn[] = "Can't set more than one keyword of sticky buffer in one rule";
constexpr const char kModifierOwn[] = "Can't set more than one keyword of content modifier in one rule";

// Tests in a fixed order, which decides the sentence when several rules are broken: protocol,
// other group, own group, content, "no-case", content filter. Like keyword_check it judges the
// stored node and does not read the value after the preamble.
int http_check(const HttpRule &r, void *root, void *o, const void *value, uint32_t size,
               ZEXobject_error_description *err, const char *fn) {
    const int go = preamble(fn, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    const auto [k, rule, p] = owner(root, o);
    // This sentence has two words to fill in, the keyword and the protocol, while refuse carries
    // one. So it appends directly and uses the comma operator to return -1.
    if (p != ZEXCONFIG_IPS_PROTOCOL_NONE && p != ZEXCONFIG_IPS_PROTOCOL_HTTP)
        return zex::err::append(err, "Can't configure keyword '%s' with protocol '%s'", r.key, protocol_word(p)), -1;
    const bool sticky = r.own == Group::sticky;
    // With "http-uri" stored, giving "http-accept" finds the modifiers in use here and is refused
    // as a mix of groups. Giving "http-cookie" finds no sticky buffer, passes this line and is
    // refused by the own-group test below.
    const int other = sticky ? http_content_modifiers_are_configured(k) : http_sticky_buffers_are_configured(k);
    if (other != 0) return refuse(err, "Can't configure kewords content modifiers and sticky buffers in one rule");
    // The wrappers answer -1 for a null node and 1 when a flag of the group is on, and the test
    // against 0 refuses on both. The group is read as a whole, without leaving out the flag of the
    // keyword being checked.
    const int own = sticky ? check_configuration_sticky_buffers(k) : check_configuration_content_modifiers(k);
    if (own != 0) return refuse(err, r.own_sentence);
    if (!k->content[0]) return zex::err::append(err, "Can't configure keyword '%s' without keyword 'content'.", r.key_text), -1;
    // The counterpart of the "no-case" row above, for the case where "no-case" was stored first.
    if (r.host && k->no_case) return refuse(err, "Can't configure keyword 'http-host' with keyword 'no-case'");
    if (has_content_filter(rule))
        return zex::err::append(err, "Can't configure keyword '%s' with content-filter.", r.key_text), -1;
    return 0;
}

// For keywords that use one spelling in all sentences and the usual own-group sentence. Those that
// differ, such as "http-accept", "http-uri" and "http-host", write out their HttpRule, in
// parentheses so that its commas do not split the macro's arguments.
#define STICKY(key) HttpRule{Group::sticky, key, key, kStickyOwn, false}
#define MODIFIER(key) HttpRule{Group::modifier, key, key, kModifierOwn, false}

}  // namespace

extern "C" {

#define KEYWORD_CHECK(name, rule)                                                                                 \
    int ZEXconfig_check_security_ips_rule_keywords_##name(void *root, void *o, const void *value, uint32_t size,  \
                                                          ZEXobject_error_description *err) {                     \
        return keyword_check(rule, root, o, value, size, err, __func__);                                         \
    }
// Makes ZEXconfig_check_security_ips_rule_keywords_payload_size, ZEXconfig_check_security_ips_rule_keywords_content,
// ZEXconfig_check_security_ips_rule_keywords_classtype, ZEXconfig_check_security_ips_rule_keywords_depth,
// ZEXconfig_check_security_ips_rule_keywords_offset, ZEXconfig_check_security_ips_rule_keywords_no_case,
// ZEXconfig_check_security_ips_rule_keywords_ttl, ZEXconfig_check_security_ips_rule_keywords_dscp,
// ZEXconfig_check_security_ips_rule_keywords_ip_protocol_id,
// ZEXconfig_check_security_ips_rule_keywords_tcp_window_size, ZEXconfig_check_security_ips_rule_keywords_tcp_ack_num,
// ZEXconfig_check_security_ips_rule_keywords_tcp_sequence_id, ZEXconfig_check_security_ips_rule_keywords_icmp_type,
// ZEXconfig_check_security_ips_rule_keywords_icmp_code, ZEXconfig_check_security_ips_rule_keywords_icmp_id,
// ZEXconfig_check_security_ips_rule_keywords_icmp_sequence_id, ZEXconfig_check_security_ips_rule_keywords_ftp_command,
// ZEXconfig_check_security_ips_rule_keywords_http_method.
KEYWORD_CHECK(payload_size, kPayloadSize)
KEYWORD_CHECK(content, kContent)
KEYWORD_CHECK(classtype, kClasstype)
KEYWORD_CHECK(depth, kDepth)
KEYWORD_CHECK(offset, kOffset)
KEYWORD_CHECK(no_case, kNoCase)
KEYWORD_CHECK(ttl, kTtl)
KEYWORD_CHECK(dscp, kDscp)
KEYWORD_CHECK(ip_protocol_id, kIpProtocolId)
KEYWORD_CHECK(tcp_window_size, kTcpWindowSize)
KEYWORD_CHECK(tcp_ack_num, kTcpAckNum)
KEYWORD_CHECK(tcp_sequence_id, kTcpSequenceId)
KEYWORD_CHECK(icmp_type, kIcmpType)
KEYWORD_CHECK(icmp_code, kIcmpCode)
KEYWORD_CHECK(icmp_id, kIcmpId)
KEYWORD_CHECK(icmp_sequence_id, kIcmpSequenceId)
KEYWORD_CHECK(ftp_command, kFtpCommand)
KEYWORD_CHECK(ftpdata_command, kFtpdataCommand)
KEYWORD_CHECK(http_method, kHttpMethod)
#undef KEYWORD_CHECK

#define OPERATOR_CHECK(name, fmt, unset)                                                                          \
    int ZEXconfig_check_security_ips_rule_keywords_##name(void *root, void *o, const void *value, uint32_t size,  \
                                                          ZEXobject_error_description *err) {                     \
        return operator_check(root, o, value, size, err, fmt, [](const K &k) { return unset; }, __func__);       \
    }
// Makes ZEXconfig_check_security_ips_rule_keywords_payload_size_cmp,
// ZEXconfig_check_security_ips_rule_keywords_ttl_cmp, ZEXconfig_check_security_ips_rule_keywords_icmp_type_cmp,
// ZEXconfig_check_security_ips_rule_keywords_icmp_code_cmp, ZEXconfig_check_security_ips_rule_keywords_http_urilen_cmp.
OPERATOR_CHECK(payload_size_cmp, "Can't configure operator '%s', because keyword 'data-size' didn't configured",
               k.payload_size == 0)
OPERATOR_CHECK(ttl_cmp, "Can't configure operator '%s', because keyword 'ttl' isn't configured", k.ttl == 0)
OPERATOR_CHECK(icmp_type_cmp, "Can't configure operator '%s', because keyword 'icmp-type' isn't configured",
               k.icmp_type == 0xFFFFFFFFu)
OPERATOR_CHECK(icmp_code_cmp, "Can't configure operator '%s', because keyword 'icmp-code' isn't configured",
               k.icmp_code == 0xFFFFFFFFu)
OPERATOR_CHECK(http_urilen_cmp, "Can't configure operator '%s', because keyword 'http-urilen' isn't configured",
               k.http_urilen == 0)
#undef OPERATOR_CHECK

#define HTTP_CHECK(name, rule)                                                                                    \
    int ZEXconfig_check_security_ips_rule_keywords_##name(void *root, void *o, const void *value, uint32_t size,  \
                                                          ZEXobject_error_description *err) {                     \
        return http_check(rule, root, o, value, size, err, __func__);                                            \
    }
// Makes ZEXconfig_check_security_ips_rule_keywords_http_protocol,
// ZEXconfig_check_security_ips_rule_keywords_http_request_line, ZEXconfig_check_security_ips_rule_keywords_http_accept,
// ZEXconfig_check_security_ips_rule_keywords_http_accept_enc,
// ZEXconfig_check_security_ips_rule_keywords_http_accept_lang,
// ZEXconfig_check_security_ips_rule_keywords_http_connection,
// ZEXconfig_check_security_ips_rule_keywords_http_content_type,
// ZEXconfig_check_security_ips_rule_keywords_http_content_len, ZEXconfig_check_security_ips_rule_keywords_http_referer,
// ZEXconfig_check_security_ips_rule_keywords_http_start, ZEXconfig_check_security_ips_rule_keywords_http_header_names,
// ZEXconfig_check_security_ips_rule_keywords_http_response_line, ZEXconfig_check_security_ips_rule_keywords_http_uri,
// ZEXconfig_check_security_ips_rule_keywords_http_header, ZEXconfig_check_security_ips_rule_keywords_http_cookie,
// ZEXconfig_check_security_ips_rule_keywords_http_user_agent,
// ZEXconfig_check_security_ips_rule_keywords_http_client_body,
// ZEXconfig_check_security_ips_rule_keywords_http_stat_code, ZEXconfig_check_security_ips_rule_keywords_http_stat_msg,
// ZEXconfig_check_security_ips_rule_keywords_http_server_body, ZEXconfig_check_security_ips_rule_keywords_http_host,
// ZEXconfig_check_security_ips_rule_keywords_http_urilen, ZEXconfig_check_security_ips_rule_keywords_http_file_data.
HTTP_CHECK(http_protocol, STICKY("http-protocol"))
HTTP_CHECK(http_request_line, STICKY("http-request-line"))
HTTP_CHECK(http_accept, (HttpRule{Group::sticky, "http-accept", "http_accept", kStickyOwn, false}))
HTTP_CHECK(http_accept_enc, STICKY("http-accept-enc"))
HTTP_CHECK(http_accept_lang, STICKY("http-accept-lang"))
HTTP_CHECK(http_connection, STICKY("http-connection"))
HTTP_CHECK(http_content_type, STICKY("http-content-type"))
HTTP_CHECK(http_content_len, STICKY("http-content-len"))
HTTP_CHECK(http_referer, STICKY("http-referer"))
HTTP_CHECK(http_start, STICKY("http-start"))
HTTP_CHECK(http_header_names, STICKY("http-header-names"))
HTTP_CHECK(http_response_line, STICKY("http-response-line"))
HTTP_CHECK(http_uri,
           (HttpRule{Group::modifier, "http-uri", "http-uri", "Can't set more than one keyword of modifier in one rule", false}))
HTTP_CHECK(http_header, MODIFIER("http-header"))
HTTP_CHECK(http_cookie, MODIFIER("http-cookie"))
HTTP_CHECK(http_user_agent, MODIFIER("http-user-agent"))
HTTP_CHECK(http_client_body, MODIFIER("http-client-body"))
HTTP_CHECK(http_stat_code, MODIFIER("http-stat-code"))
HTTP_CHECK(http_stat_msg, MODIFIER("http-stat-msg"))
HTTP_CHECK(http_server_body, MODIFIER("http-server-body"))
HTTP_CHECK(http_host, (HttpRule{Group::modifier, "http-host", "http-host", kModifierOwn, true}))
HTTP_CHECK(http_urilen, MODIFIER("http-urilen"))
HTTP_CHECK(http_file_data, MODIFIER("http-file-data"))
#undef HTTP_CHECK

int check_configuration_content_modifiers(const K *k) {
    // Answers -1 for a null node, otherwise 1 if a flag of the group is on and 0 if none is. The
    // guard here gives this function's name to the log before the predicate's own guard could act.
    if (!zex::given(__func__, __LINE__, {{k, "keywords"}})) return -1;
    return http_content_modifiers_are_configured(k);
}
int check_configuration_sticky_buffers(const K *k) {
    if (!zex::given(__func__, __LINE__, {{k, "keywords"}})) return -1;
    return http_sticky_buffers_are_configured(k);
}

// A threshold is all or nothing: either none of its four keywords is set or all are. One attribute
// cannot be judged alone while the user is still entering them, so this runs on the whole node.
int ZEXconfig_check_security_ips_rule_threshold_keywords(const K *k, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{k, "keywords"}, {err, "err"}})) return -1;
    // A result of 1 means at least one of the four differs from its unset value. Past this line,
    // therefore, at most three rows can be reported as missing.
    if (threshold_keywords_are_configure(k) != 1) return 0;
    // The unset values must be those that the threshold family's init writes and its predicate
    // compares with: 3 for the type, 2 for the track, 0 for count and second.
    static constexpr struct {
        const char *key;
        bool (*unset)(const K &);
    } kRows[] = {{"threshold-type", [](const K &x) { return x.threshold_type == 3; }},
                 {"threshold-track", [](const K &x) { return x.threshold_track == 2; }},
                 {"threshold-count", [](const K &x) { return x.threshold_count == 0; }},
                 {"threshold-second", [](const K &x) { return x.threshold_second == 0; }}};
    // Written before it is known whether anything is missing, so that the keywords found by the
    // loop follow it as a list. The complete case has to remove it again below.
    zex::err::append(err, "please, set missing threshold keywords:");
    bool missing = false;
    // Goes through all rows instead of stopping at the first, so one error names everything
    // missing. With type 1 and count 5 set, and track 2 and second 0 left, it lists
    // 'threshold-track' and 'threshold-second'.
    for (const auto &row : kRows) {
        if (!row.unset(*k)) continue;
        missing = true;
        ZEX_LOG_DBG("<%s> not specified: %s", __func__, row.key);
        if (!zex::err::append(err, "\n\t '%s'", row.key)) return zex::null_line(__func__, __LINE__, "err->end", -1);
    }
    if (missing) return zex::core::log_dbg(__func__, "configuration threshold has errors");
    // All four are set, so the heading appended above must not remain in the error of an accepted
    // node.
    zex::err::clear_text(err);
    return 0;
}

// Takes the rule, not its keywords node, because the payload test also needs the rule's content
// filters. The payload is judged first, and a refusal there leaves the threshold unexamined.
int ZEXconfig_check_security_ips_rule_keywords(void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{o, "rule"}, {err, "err"}})) return -1;
    const auto *rule = static_cast<const Rule *>(o);
    const K *k = &rule->keywords;
    // `k` points into the rule and cannot be null, so the predicate answers 0 or 1. It does not
    // count the operator itself: the block is entered because of a size, content, depth, offset or
    // "no-case".
    if (payload_keywords_are_configure(k) == 1) {
        const char *op = word_or(kCmpWords, k->payload_size_cmp, "not set");
        // 2 is the operator's "not set". With "content" set, size 0 and operator 0, the rule is
        // refused and the sentence names 'greater-than'. The same rule with operator 2 passes.
        if (k->payload_size == 0 && k->payload_size_cmp != 2) {
            zex::err::append(err,
                             "Can't configure operator '%s' for 'payload size' keyword. Keyword 'payload size' didn't "
                             "configured.",
                             op);
            return -1;
        }
        // The single keyword checks see the content filter at the moment a keyword is given. This
        // one sees the whole rule, so it also catches a filter that was set after the keyword.
        if (has_content_filter(rule)) return zex::err::append(err, "Can't configure operator '%s' with content-filter.", op), -1;
    }
    // Brings any non-zero answer of the threshold check to -1, the one failure value of this
    // function.
    return ZEXconfig_check_security_ips_rule_threshold_keywords(k, err) != 0 ? -1 : 0;
}

}  // extern "C"
