/*
 * Extends an unfinished configuration text in two places: the intrusion-prevention and antispam
 * members go inside the security node, then the mail members follow it at the root. The parts
 * refer to each other by name, so they must change together: rules start with a category from cat1
 * to cat16, and both antispam rules and mail domains use the profiles "office" and "strict".
 */
#include "gen_ips.hpp"

#include <string>

#include "zexconfig/security_ips.h"

namespace zex::bench {

namespace {

constexpr int kCategories = 16;
const char *const kModifiers[] = {"http-uri", "http-header", "http-cookie", "http-user-agent", "http-host"};
const char *const kStickies[] = {"http-protocol", "http-accept", "http-referer", "http-start", "http-file-data"};

std::string num(int n) { return std::to_string(n); }

// One user rule: every eighth is advanced; the others alternate HTTP rules
// (a content modifier or a sticky buffer over their content) and TCP rules
// with IP and TCP keywords and a payload size, every fourth of them with
// the four threshold keywords.
std::string rule(int r) {
    // Rule 17 becomes "cat2 1000017". The number is distinct for each r, which keeps the keys
    // distinct although the categories repeat.
    const std::string key = "cat" + num(r % kCategories + 1) + " " + num(1000000 + r);
    // The key ends in 1 for an advanced rule and in 0 for an ordinary one. The advanced text
    // repeats the key's number as its sid. The raw string with the delimiter x is needed because
    // its content holds a closing parenthesis followed by a quote, which would end a plain one.
    if (r % 8 == 7)
        return '"' + key + R"( 1":{"enable":true,"rule-text-advanced":"alert tcp any any -> any any (msg:\"r)" + num(r) +
               R"(\"; sid:)" + num(1000000 + r) + R"x(;)"})x";
    std::string out = '"' + key + R"( 0":{"enable":true,"action":"alert","direction":"one-way",)"
                      R"("network":{"object-group-network-source-address":"fw-inside","object-group-network-destination-address":"any",)"
                      R"("source-port":2147483647,"object-group-network-destination-port":"fw-web"},)";
    if (r % 2 == 0) {
        // Even rules alternate between the two tables, moving to the next entry every four rules:
        // r = 8 takes "http-cookie" and r = 10 takes "http-referer".
        const char *flag = (r / 2) % 2 ? kStickies[r / 4 % 5] : kModifiers[r / 4 % 5];
        out += R"("protocol":"http","keywords":{"content":"/admin/)" + num(r) + R"(","no-case":true,")" + flag +
               R"(":true,"http-method":"post","classtype":"web-application-attack","log-message":"web )" + num(r) + '"';
    } else {
        // The doubled backslashes reach the JSON text as they stand, and a JSON parser reduces
        // each pair to one.
        out += R"("protocol":"tcp","keywords":{"content":"/^\\x00\\x01.{4}t)" + num(r) +
               R"(/","offset":2,"depth":64,"payload-size":100,"payload-size-cmp":"greater-than","ttl":64,"ttl-cmp":"less-than",)"
               R"("tcp-window-size":1024,"dscp":10,"log-message":"tcp )" + num(r) + '"';
        if (r % 4 == 1)
            out += R"(,"threshold-type":"limit","threshold-track":"by_src","threshold-count":5,"threshold-second":60)";
    }
    return out + "}}";
}

}  // namespace

void gen_ips(std::string &out, const Sizes &) {
    // The leading comma means that the security node must already hold a member.
    std::string ips = R"(,"ips":{"enable":true,"policy-name":"edge","queue-limit":4096,"storage-path":"usb://ips",)"
                      R"("user-servers":{"feed":{"url":"https://rules.example.net/feed","enable":true}}},)"
                      R"("ips-policies":{"edge":{"protect-network":"fw-inside","external-network":"fw-servers","vendors":{)"
                      R"("kl":{"categories":{"malware":{"action":"drop","recommended":true,"enable":true},)"
                      R"("scan":{"action":"alert","percentage":40,"enable":true}}},)"
                      R"("pp":{"categories":{"exploit":{"action":"reject","count":300,"enable":true}}}}}},)"
                      R"("ips-categories":{)";
    for (int c = 0; c < kCategories; ++c) ips += (c ? ",\"cat" : "\"cat") + num(c + 1) + R"(":{"description":"generated"})";
    ips += R"(},"ips-rules":{)";
    for (int r = 0; r < ZEXCONFIG_SECURITY_IPS_RULES_CNT; ++r) ips += (r ? "," : "") + rule(r);
    ips += R"(},"antispam-profiles":{"office":{"mark-type":"subject"},"strict":{"mark-type":"header"}},"antispam-rules":{)";
    for (int r = 0; r < 64; ++r)
        ips += std::string(r ? "," : "") + '"' + (r % 2 ? "strict " : "office ") + num(r + 1) +
               R"(":{"sender-ip":"fw-servers","action":"reject","enable":true})";
    ips += "}";
    // Inside the security node, whose closing brace ends the text.
    out.insert(out.size() - 1, ips);
    // This has to come after the insertion, which relies on the security node's brace still being
    // the last character.
    out += R"(,"mailservers":{"relay":{"domain-name":"corp","mail-size":20480}},)"
           R"("mailserver-domains":{"corp":{"profile":"office","domain":"corp.example","server-ip":"203.0.113.25"},)"
           R"("lab":{"profile":"strict","domain":"lab.example","server-ip":"203.0.113.26"}})";
}

}  // namespace zex::bench
