/*
 * Writes the "crypto-pki" member: a self-signed root trustpoint, SCEP trustpoints after it, and a
 * server section that refers to the root by name. k must be at least 1, or the server would name a
 * trustpoint that was not written.
 */
#include "gen_crypto_pki.hpp"

#include <algorithm>
#include <cstdio>

#include "zexconfig/vpn_ipsec.h"

namespace zex::bench {

int crypto_trustpoints(int k) { return std::min(ZEXCONFIG_CRYPTO_TRUSTPOINTS_CNT, 4 * k); }

std::string generate_crypto_pki(int k) {
    const int n = crypto_trustpoints(k);
    std::string out = R"("crypto-pki":{"trustpoints":{)";
    char buf[320];
    // Names of a fixed width: the slots follow the file's order.
    for (int t = 0; t < n; ++t) {
        const bool root = t == 0;
        snprintf(buf, sizeof buf, R"(%s"tp%02d":{"enable":true,"usage":"%s","subject-name":{"cn":"tp%02d.router.example","o":"Example","c":"DE"},"sans":{)",
                 t ? "," : "", t + 1, root ? "root-ca" : "ipsec", t + 1);
        out += buf;
        // The three kinds of name take turns. Index 0 is a dns name, so only that branch needs the
        // test for a leading comma.
        for (int s = 0; s < ZEXCONFIG_CRYPTO_SANS_CNT; ++s) {
            if (s % 3 == 0) snprintf(buf, sizeof buf, R"(%s"dns tp%02d-%d.router.example":{})", s ? "," : "", t + 1, s);
            else if (s % 3 == 1) snprintf(buf, sizeof buf, R"(,"ipv4 192.0.%d.%d":{})", 100 + t / 32, (t % 32) * 8 + s);
            else snprintf(buf, sizeof buf, R"(,"email pki%d@tp%02d.example":{})", s, t + 1);
            out += buf;
        }
        out += root ? R"(},"enrollment":{"enroll-type":"selfsigned","selfsigned":{"lifetime":730}}})"
                    : R"(},"enrollment":{"enroll-type":"scep","scep":{"ca-fingerprint":"0a1b2c3d"}}})";
    }
    return out + R"(},"server":{"enable":true,"lifetime":365,"trustpoint-name":"tp01"}})";
}

}  // namespace zex::bench
