/*
 * Builds the JSON text of the "access" and "auth-guard" members by string concatenation, without a
 * JSON library. An accumulator joins the members of the access node, while a helper turns an
 * element callback and a count into a whole object. Nothing is escaped on the way, so names and
 * values must already be valid JSON text. The result has no enclosing braces; the caller places it
 * inside an object.
 */
#include "gen_access.hpp"

#include <cstdio>

namespace zex::bench {

namespace {

// One stored SHA-512 crypt text and one stored server key serve every
// element: the benchmark measures the walk, not the hashing.
constexpr const char kHash[] =
    "$6$S1iP7ZJVb1NRmyLM$.RmVhleeR0SfaHDVpTmgqdUbnB2h1a9gQ9lyeRj14ygXBV.MRhcmWkMo6P6Qtd10RxhQogiLiLFWaqOLlUK4d/";
constexpr const char kKey[] =
    R"({"type":"ascii-text","password":"$zexenc1$dPOMG5SSTNCe73uL8IMK488Q8iuiN1R__cWBqhN8I7t-wFOeyX8wMSzvUJBvyc-mYch5NA"})";

constexpr int kUsers = 15;      // beside the built-in admin: the full table
constexpr int kServers = 8;     // each kind's full list
constexpr int kAliases = 100;
constexpr int kCommands = 150;

struct Out {
    std::string s;
    bool first = true;
    // v is finished JSON, inserted as it stands, while k is a bare name that gets its quotes here.
    void member(const std::string &k, const std::string &v) {
        if (!first) s += ',';
        first = false;
        s += '"' + k + "\":" + v;
    }
};
// snprintf cuts the text at 95 characters, so the long hash and key are appended outside. A format
// that uses only a simply ignores b.
std::string num(const char *f, int a, int b = 0) {
    char buf[96];
    snprintf(buf, sizeof buf, f, a, b);
    return buf;
}
// "IP [VRF]" of server i of a kind whose addresses start at 10.<net>.0.1.
std::string server(int net, int i, int vrfs) {
    std::string name = num("10.%d.0.%d", net, i + 1);
    // Only odd i get a VRF. With 3 VRFs, servers 1, 3, 5 and 7 go to vrf2, vrf1, vrf3 and vrf2;
    // the even ones stay without one.
    if (vrfs > 0 && i % 2) name += num(" vrf%d", i % vrfs + 1);
    return name;
}
// element is a plain function pointer, so the lambdas passed in cannot capture; the VRF count
// reaches them as their second argument.
std::string list(std::string (*element)(int, int), int n, int vrfs) {
    std::string out = "{";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + element(i, vrfs);
    return out + "}";
}

}  // namespace

std::string generate_access(int vrfs, const std::string &more) {
    Out a;
    a.member("users", list(
                          [](int i, int) {
                              // Every third user from user1 on gets level 15 (user1, user4, up to
                              // user13), the other ten level 5.
                              return num("\"user%d\":{\"perm_level\":%d,\"hash\":\"", i + 1, i % 3 ? 5 : 15) + kHash + "\"}";
                          },
                          kUsers, vrfs));
    a.member("enable-passwords", std::string(R"({"enable 15":{"hash":")") + kHash + "\"}}");
    a.member("radius-servers", list([](int i, int v) { return "\"" + server(40, i, v) + "\":{\"key\":" + kKey + "}"; }, kServers, vrfs));
    a.member("tacacs-servers", list([](int i, int v) { return "\"" + server(41, i, v) + "\":{\"key\":" + kKey + "}"; }, kServers, vrfs));
    a.member("ldap-servers", list([](int i, int v) { return "\"" + server(42, i, v) + "\":{\"port\":389}"; }, kServers, vrfs));
    a.member("ldap-server-global",
             std::string(R"({"base-dn":"dc=example,dc=com","root-dn":"cn=admin,dc=example,dc=com","root-password":)") + kKey + "}");
    a.member("aaa-login-lists",
             R"({"radius":{"methods":["radius","local"]},"tacacs":{"methods":["tacacs","local"]},"ldap":{"methods":["ldap","local"]}})");
    a.member("aaa-enable-lists", R"({"tacacs":{"methods":["tacacs","enable"]}})");
    a.member("aaa-author-lists", R"({"tacacs":{"methods":["tacacs"]}})");
    // The names used here must match lists defined in the three members above.
    a.member("lines", R"({"telnet":{"login-list":"tacacs","enable-list":"tacacs","author-list":"tacacs"},"ssh":{"login-list":"radius"}})");
    a.member("aaa-accounting", R"({"login-methods":["radius","tacacs"],"commands-methods":["tacacs"]})");
    a.member("aliases", list([](int i, int) { return num("\"a%d\":{\"mode\":\"exec\",\"command\":\"show interface %d\"}", i + 1, i + 1); },
                             kAliases, vrfs));
    // Permissions cycle through 1 to 15: command15 gets 15 and command16 starts again at 1.
    a.member("commands", list([](int i, int) { return num("\"config command%d\":{\"permission\":%d}", i + 1, i % 15 + 1); },
                              kCommands, vrfs));
    // The comma can be unconditional because members were already written; more must therefore not
    // bring its own.
    if (!more.empty()) a.s += "," + more;
    return "\"access\":{" + a.s +
           R"(},"auth-guard":{"services":{"ssh":{"enable":true,"ban-duration":600,"max-attempts":5},"telnet":{"enable":true,"ban-duration":600,"max-attempts":3}}})";
}

}  // namespace zex::bench
