// The keywords node of an IPS rule: initial values and family predicates,
// the keyword, operator and HTTP checks, and the node check.
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::captured;

// Tests the keywords node of an IPS rule at three levels. Predicates tell whether a family of
// keywords is configured, attribute checks run through set() and judge one new value against the
// rest of the rule, and the node check judges the stored set as a whole. Loading does not run the
// attribute checks, so tests can store combinations that set() would refuse and then see how the
// next step answers. Many cases hinge on the difference between a keyword that is not set and one
// that is set to zero.
class IpsKeywordsTest : public zex::test::IpsTest {
protected:
    // The keywords of the rule "web 1 0", loaded with these rule members.
    ZEXconfig_security_ips_rule_keywords_t *keywords(const std::string &members = "") {
        // The members sit at rule level, beside protocol and content-filter; keywords have to be
        // wrapped in their own "keywords" object by the caller. The result points into the rule's
        // slot in the candidate, so set() on it changes the rule itself.
        must_load(R"({"security":{"ips-rules":{"web 1 0":{)" + members + "}}}}");
        ZEXconfig_security_ips_rule_t *r = rule("web 1 0");
        return r ? &r->keywords : nullptr;
    }
};

// Slot 3 has never been created or loaded, so the test sees the values that the initialisation of
// the candidate gives even to unused slots.
TEST_F(IpsKeywordsTest, AFreshNodeHasNoFamilyAndEveryNotSetValue) {
    const ZEXconfig_security_ips_rule_keywords_t *k = &sec().ips_rules.element[3].keywords;
    for (auto p : {payload_keywords_are_configure, ip_keywords_are_configure, tcp_keywords_are_configure,
                   icmp_keywords_are_configure, ftp_keywords_are_configure, ftpdata_keywords_are_configure,
                   threshold_keywords_are_configure, http_keywords_are_configured})
        EXPECT_EQ(p(k), 0);
    // Zero is a legal value for several keywords, so "not set" needs a value of its own: all bits
    // set for numbers such as dscp and tcp_ack_num, and a number without a word for enumerations,
    // such as 34 for classtype.
    EXPECT_EQ(k->dscp, 0xFFFFFFFFu);
    EXPECT_EQ(k->tcp_ack_num, ~0ULL);
    EXPECT_EQ(k->classtype, 34u);
    EXPECT_EQ(k->http_method, 9u);
    EXPECT_EQ(k->ftpdata_command, 6u);
    EXPECT_EQ(k->threshold_track, 2u);
    // Null gives -1, not 0, so a caller that tests only for non-zero would take a missing node for
    // a configured one.
    EXPECT_EQ(payload_keywords_are_configure(nullptr), -1);
}

// Zero counts as configured for dscp, icmp-type and tcp-ack-num, but not for ip-protocol-id, ttl
// and tcp-window-size. One threshold keyword is enough for its family. An http-urilen on its own
// does not make the HTTP family configured, while http-method does.
TEST_F(IpsKeywordsTest, WhatCountsAsConfigured) {
    struct Case {
        const char *keywords;
        int (*family)(const ZEXconfig_security_ips_rule_keywords_t *);
        int expected;
    } cases[] = {
        {R"("threshold-type":"threshold")", threshold_keywords_are_configure, 1},
        {R"("threshold-track":"by_src")", threshold_keywords_are_configure, 1},
        {R"("dscp":0)", ip_keywords_are_configure, 1},
        {R"("ip-protocol-id":0,"ttl":0)", ip_keywords_are_configure, 0},
        {R"("icmp-type":0)", icmp_keywords_are_configure, 1},
        {R"("tcp-ack-num":0)", tcp_keywords_are_configure, 1},
        {R"("tcp-window-size":0)", tcp_keywords_are_configure, 0},
        {R"("http-urilen":5)", http_keywords_are_configured, 0},
        {R"("http-method":"get")", http_keywords_are_configured, 1},
        {R"("ftpdata-command":"stor")", ftpdata_keywords_are_configure, 1},
    };
    for (const Case &c : cases) {
        // Starts from a fresh candidate, because a keyword left from the previous case would make
        // its family count as configured.
        SetUp();
        ZEXconfig_security_ips_rule_keywords_t *k = keywords(std::string(R"("keywords":{)") + c.keywords + "}");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(c.family(k), c.expected) << c.keywords;
    }
}

// A rule without a protocol accepts ttl, and 'any' accepts dscp but not ip-protocol-id. The order
// of the checks shows where two reasons apply: with udp and a content filter, the protocol is
// reported; with http-host stored but no content, no-case is refused for the missing content. An
// operator needs its keyword first, and a stored icmp-type of 0 satisfies that.
TEST_F(IpsKeywordsTest, KeywordChecksFollowTheRulesProtocolAndContentFilter) {
    struct Case {
        const char *rule, *key, *value, *refusal;  // refusal null: accepted
    } cases[] = {
        {"", "ttl", "5", nullptr},
        {R"("protocol":"any")", "dscp", "1", nullptr},
        {R"("protocol":"http")", "ttl", "5", "Can't configure keyword 'ttl' with protocol 'http'"},
        {R"("protocol":"any")", "ip-protocol-id", "6", "Can't configure keyword 'ip-protocol-id' with protocol 'any'"},
        {R"("protocol":"ftp-data")", "ftp-command", "retr", "Can't configure keyword 'ftp command' with protocol 'ftp-data'"},
        {R"("protocol":"ftp")", "ftpdata-command", "retr", "Can't configure keyword 'ftp-data command' with protocol 'ftp'"},
        {R"("protocol":"udp","tls-content-filter":"x")", "tcp-window-size", "1",
         "Can't configure keyword 'tcp-window-size' with protocol 'udp'"},
        {R"("tls-content-filter":"x")", "content", "abc", "Can't configure payload content with content-filter"},
        {R"("tls-content-filter":"x")", "payload-size", "3", "Can't configure data size with content-filter"},
        {R"("content-filter":"x")", "classtype", "misc-attack", "Can't configure meta classification type with content-filter"},
        {R"("content-filter":"x")", "http-method", "get", "Can't configure keyword 'http-method' with content-filter."},
        {"", "depth", "0", "Can't configure keyword 'depth' without keyword 'content'"},
        {R"("keywords":{"http-host":true})", "no-case", "true", "Can't configure keyword 'no-case' without keyword 'content'"},
        {R"("keywords":{"http-host":true,"content":"a"})", "no-case", "true",
         "Can't configure keyword 'no-case' with keyword 'http-host'"},
        {"", "ttl-cmp", "less-than", "Can't configure operator 'less-than', because keyword 'ttl' isn't configured"},
        {R"("keywords":{"icmp-type":0})", "icmp-type-cmp", "greater-than", nullptr},
        {"", "payload-size-cmp", "greater-than",
         "Can't configure operator 'greater-than', because keyword 'data-size' didn't configured"},
    };
    for (const Case &c : cases) {
        SetUp();
        ZEXconfig_security_ips_rule_keywords_t *k = keywords(c.rule);
        ASSERT_NE(k, nullptr) << c.rule;
        // Runs the attribute's check against the rule loaded above, so the outcome depends on the
        // rule's protocol and content filter as well as on the node.
        const int rc = set(k, c.key, c.value);
        if (!c.refusal) {
            EXPECT_EQ(rc, 0) << c.key << " " << text();
        } else {
            EXPECT_EQ(rc, -1) << c.key;
            EXPECT_STREQ(text(), c.refusal) << c.key;
        }
    }
    // A reset is accepted without looking at the rule.
    EXPECT_EQ(ZEXconfig_check_security_ips_rule_keywords_content(candidate(), keywords(R"("content-filter":"x")"), nullptr, 0, &err), 0);
}

// HTTP flags fall into content modifiers, such as http-uri and http-cookie, and sticky buffers,
// such as http-referer and http-start. A rule may hold one flag from one group, so even setting a
// stored http-referer again is refused. http-urilen is refused beside a sticky buffer, yet once
// stored it does not block http-host. The protocol is checked before the content: with tcp and
// neither content nor flags, the sentence is about tcp.
TEST_F(IpsKeywordsTest, HttpFlagsComeOneOfAGroupWithContentOnHttpRules) {
    struct Case {
        const char *keywords, *rule, *key, *refusal;
    } cases[] = {
        {R"("http-uri":true,"content":"a")", "", "http-header", "Can't set more than one keyword of content modifier in one rule"},
        {R"("http-uri":true,"content":"a")", "", "http-protocol", "Can't configure kewords content modifiers and sticky buffers in one rule"},
        {R"("http-referer":true,"content":"a")", "", "http-referer", "Can't set more than one keyword of sticky buffer in one rule"},
        {R"("http-file-data":true,"content":"a")", "", "http-start", "Can't set more than one keyword of sticky buffer in one rule"},
        {R"("http-file-data":true,"content":"a")", "", "http-uri", "Can't configure kewords content modifiers and sticky buffers in one rule"},
        {R"("http-cookie":true,"content":"a")", "", "http-uri", "Can't set more than one keyword of modifier in one rule"},
        {R"("http-start":true,"content":"a")", "", "http-urilen", "Can't configure kewords content modifiers and sticky buffers in one rule"},
        {R"("http-urilen":4,"content":"a")", "", "http-host", nullptr},
        {"", R"("protocol":"tcp")", "http-accept", "Can't configure keyword 'http-accept' with protocol 'tcp'"},
        {"", "", "http-accept", "Can't configure keyword 'http_accept' without keyword 'content'."},
        {R"("no-case":true)", "", "http-host", "Can't configure keyword 'http-host' without keyword 'content'."},
        {R"("no-case":true,"content":"a")", "", "http-host", "Can't configure keyword 'http-host' with keyword 'no-case'"},
        {R"("content":"a")", R"("protocol":"http","content-filter":"k")", "http-cookie",
         "Can't configure keyword 'http-cookie' with content-filter."},
        {R"("content":"a")", R"("protocol":"http")", "http-response-line", nullptr},
    };
    for (const Case &c : cases) {
        SetUp();
        std::string members = std::string(R"("keywords":{)") + c.keywords + "}";
        // The comma is added only when rule members follow; with an empty string it would leave a
        // trailing comma in the JSON text.
        if (c.rule[0]) members += std::string(",") + c.rule;
        ZEXconfig_security_ips_rule_keywords_t *k = keywords(members);
        ASSERT_NE(k, nullptr) << members;
        // A refusal must not depend on the value: switching a flag off is refused with the same
        // sentence as switching it on. Accepted cases stop after the first value.
        for (const char *value : {"true", "false"}) {
            // http-urilen takes a number, so it gets 1 in both rounds instead of a truth word.
            const int rc = set(k, c.key, c.key == std::string("http-urilen") ? "1" : value);
            if (!c.refusal) {
                EXPECT_EQ(rc, 0) << c.key << " " << text();
                break;
            }
            EXPECT_EQ(rc, -1) << c.key << " " << value;
            EXPECT_STREQ(text(), c.refusal) << c.key << " " << value;
        }
    }
}

// A payload operator left without its keyword passes while there is no content, but is refused
// once content is set. The four threshold keywords go together: with only the count given, the
// sentence lists type, track and second, and with type and track given it lists count and second.
TEST_F(IpsKeywordsTest, NodeCheckTestsThePayloadOperatorAndTheThresholdSet) {
    struct Case {
        const char *members, *refusal;
    } cases[] = {
        {R"("keywords":{"payload-size-cmp":"less-than"})", nullptr},
        {R"("keywords":{"content":"a","payload-size-cmp":"less-than"})",
         "Can't configure operator 'less-than' for 'payload size' keyword. Keyword 'payload size' didn't configured."},
        {R"("keywords":{"content":"a"},"content-filter":"x")", "Can't configure operator 'not set' with content-filter."},
        {R"("keywords":{"threshold-count":10})",
         "please, set missing threshold keywords:\n\t 'threshold-type'\n\t 'threshold-track'\n\t 'threshold-second'"},
        {R"("keywords":{"threshold-type":"threshold","threshold-track":"by_src"})",
         "please, set missing threshold keywords:\n\t 'threshold-count'\n\t 'threshold-second'"},
        {R"("keywords":{"threshold-type":"both","threshold-track":"by_dst","threshold-count":1,"threshold-second":2})", nullptr},
    };
    for (const Case &c : cases) {
        SetUp();
        ASSERT_NE(keywords(c.members), nullptr);
        // Called directly on the rule, because the node check judges what is stored, including
        // combinations that the attribute checks would have stopped.
        const int rc = ZEXconfig_check_security_ips_rule_keywords(rule("web 1 0"), &err);
        if (!c.refusal) {
            EXPECT_EQ(rc, 0) << c.members;
            // A check that passes must leave the description empty.
            EXPECT_STREQ(text(), "");
        } else {
            EXPECT_EQ(rc, -1) << c.members;
            EXPECT_STREQ(text(), c.refusal);
        }
    }
}

// An unknown word is not an error to the caller: parse returns 0, stores the not-set number and
// leaves a line in the log. Code that has to tell a bad word from a good one must look at the
// stored value.
TEST_F(IpsKeywordsTest, EnumerationsStoreNotSetForAnUnknownWord) {
    // One variable serves all three parsers. The expected numbers differ each time, 34, then 2,
    // then 5, so a parser that left it untouched would be noticed.
    uint32_t v = 0;
    ZEXlog_capture_clear();
    // Words are matched by case: "tcp-connection" is the word for 19, but its capital form is
    // unknown.
    EXPECT_EQ(ZEXconfig_security_ips_rule_keywords_classtype_parse("TCP-CONNECTION", &v), 0);
    EXPECT_EQ(v, 34u);
    EXPECT_NE(captured().find("<ZEXconfig_security_ips_rule_keywords_classtype_parse> unknown IPS rule keywords classtype: 'TCP-CONNECTION'"),
              std::string::npos)
        << captured();
    // The not-set number has no word, so callers must be ready for null here.
    EXPECT_EQ(ZEXconfig_security_ips_rule_keywords_classtype_stringize(34), nullptr);
    EXPECT_STREQ(ZEXconfig_security_ips_rule_keywords_classtype_stringize(19), "tcp-connection");
    // Drops the classtype line so that the next search sees only what the operator parser logs.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_security_ips_rule_keywords_ttl_cmp_parse("equal", &v), 0);
    EXPECT_EQ(v, 2u);
    // The log line carries the name of a general operator parser, not of the ttl one that was
    // called: the ttl parser hands the word on to it.
    EXPECT_NE(captured().find("<ZEXconfig_security_ips_rule_keywords_cmp_operator_parse> unknown IPS rule keywords comparison operator: 'equal'"),
              std::string::npos)
        << captured();
    EXPECT_EQ(ZEXconfig_security_ips_rule_keywords_ftp_command_parse("rmd", &v), 0);
    EXPECT_EQ(v, 5u);
}

TEST_F(IpsKeywordsTest, ResetRestoresTheNodeUnderItsRule) {
    ZEXconfig_security_ips_rule_keywords_t *k = keywords(R"("keywords":{"content":"abc","ttl":3})");
    ASSERT_NE(k, nullptr);
    // Kept for comparison: a reset restores the values in the node but must not cut the link to
    // the rule it belongs to.
    void *parent = k->hdr.parent;
    // The rule's network node is passed on purpose. The reset recognises that it is not a keywords
    // node and returns -1.
    EXPECT_EQ(ZEXconfig_security_ips_rule_keywords_default(&rule("web 1 0")->network, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_security_ips_rule_keywords_default(k, candidate(), &err, 0), 0);
    EXPECT_EQ(k->hdr.parent, parent);
    EXPECT_EQ(payload_keywords_are_configure(k), 0);
    EXPECT_EQ(ip_keywords_are_configure(k), 0);
}

}  // namespace
