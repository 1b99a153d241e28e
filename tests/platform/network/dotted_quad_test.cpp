// The parse of an IPv4 address reads a dotted quad itself before it hands a
// text to inet_pton: every text, read either way, gives the same answer and
// the same record. The texts are made of octets around every edge (leading
// zeros, 255 and 256, four digits, none), in three to five parts, with the
// separators and ends that a near miss has, as addresses, prefixes and
// ranges.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

#include "network.h"

namespace {

// The record inet_pton makes of the text, as the parse stores it; false
// where inet_pton refuses it.
bool by_inet_pton(const std::string &text, network_ip_address_t *out) {
    network_ip_address_init(out);
    uint8_t b[16] = {};
    const bool v6 = text.find(':') != std::string::npos;
    if (text.empty() || text.size() >= NETWORK_IP_ADDRESS_STR_SIZE ||
        inet_pton(v6 ? AF_INET6 : AF_INET, text.c_str(), b) != 1)
        return false;
    out->version = v6 ? NETWORK_IP_VERSION_6 : NETWORK_IP_VERSION_4;
    memcpy(out->addr.bytes, b, v6 ? 16 : 4);
    return true;
}

std::vector<std::string> texts() {
    const char *const octets[] = {"0", "00", "01", "007", "1", "9", "10", "99", "100", "199", "200",
                                  "249", "250", "255", "256", "260", "299", "300", "999", "1000", "0255", ""};
    std::vector<std::string> out;
    for (const char *a : octets)
        for (const char *b : {"0", "1", "255", "256", "01", ""})
            for (const char *c : octets)
                for (const char *d : octets) out.push_back(std::string(a) + "." + b + "." + c + "." + d);
    for (const char *a : octets) {
        out.push_back(std::string(a));
        out.push_back(std::string("10.") + a + ".3");
        out.push_back(std::string("10.1.2.3.") + a);
        out.push_back(std::string(a) + ".1.2.3.4");
    }
    for (const char *t : {"10.1.2.3", " 10.1.2.3", "10.1.2.3 ", "10.1.2.3.", ".10.1.2.3", "10..1.2.3", "10.1..2",
                          "10.1.2.3x", "x10.1.2.3", "10.1.2.+3", "10.1.2.-3", "10.1.2.3/24", "1.2.3.4\t", "::ffff:10.1.2.3",
                          "::1", "2001:db8::1", "10.1.2:3", "0.0.0.0", "255.255.255.255", "1.2.3.04", "1.2.3.4.5.6"})
        out.push_back(t);
    return out;
}

TEST(DottedQuad, ParsesAsInetPton) {
    int accepted = 0, refused = 0;
    for (const std::string &t : texts()) {
        SCOPED_TRACE(t);
        network_ip_address_t want, got;
        const bool ok = by_inet_pton(t, &want);
        memset(&got, 0xA5, sizeof got);
        ASSERT_EQ(network_ip_parse_address(t.c_str(), &got) == 0, ok);
        if (ok) {
            EXPECT_EQ(memcmp(&got, &want, sizeof got), 0);
        }
        accepted += ok;
        refused += !ok;
        // The same text as the address of a prefix and as the ends of a range.
        network_ip_prefix_t p;
        network_ip_prefix_init(&p);
        const bool prefix_ok = network_ip_parse_prefix((t + "/24").c_str(), &p) == 0;
        if (!t.empty() && t.find(':') == std::string::npos && t.find('/') == std::string::npos) {
            ASSERT_EQ(prefix_ok, ok);
            if (ok) {
                EXPECT_EQ(memcmp(&p.address, &want, sizeof want), 0);
            }
        }
        network_ip_address_range_t r;
        network_ip_address_range_init(&r);
        if (ok && network_ip_address_range_parse((t + "-" + t).c_str(), &r) == 0) {
            EXPECT_EQ(memcmp(&r.start, &want, sizeof want), 0);
            EXPECT_EQ(memcmp(&r.end, &want, sizeof want), 0);
        }
    }
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, accepted);
}

}  // namespace
