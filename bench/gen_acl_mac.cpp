/*
 * Writes the MAC lists first and then their entries as two flat JSON members, tied together only
 * by the list name at the start of each entry key. The count functions use the same constants as
 * the loops, so they agree with the text written.
 */
#include "gen_acl_mac.hpp"

#include <cstdio>

namespace zex::bench {

namespace {

constexpr int kEntriesPerList = 38;

}  // namespace

int acl_mac_lists(int k) { return 5 * k; }
int acl_mac_entries(int k) { return acl_mac_lists(k) * kEntriesPerList; }

std::string generate_acl_mac(int k) {
    const int lists = acl_mac_lists(k);
    std::string out = R"("access-lists-mac":{)";
    char buf[256];
    for (int l = 0; l < lists; ++l) {
        snprintf(buf, sizeof buf, R"(%s"mac%d":{"description":"segment %d"})", l ? "," : "", l + 1, l + 1);
        out += buf;
    }
    out += R"(},"access-list-mac-entries":{)";
    for (int l = 0; l < lists; ++l)
        for (int e = 0; e < kEntriesPerList; ++e) {
            // The fragment leaves "match" open for the branch below to close. List 0, entry 1
            // gives "mac1 20", deny, ethertype 0x8801.
            snprintf(buf, sizeof buf, R"(%s"mac%d %d":{"enable":true,"action":"%s","match":{"protocol":"ethertype 0x%04x",)",
                     l || e ? "," : "", l + 1, 10 * (e + 1), e % 2 ? "deny" : "permit", 0x8800 + e);
            out += buf;
            if (e % 2 == 0)
                snprintf(buf, sizeof buf, R"("source-mac":"02:00:%02x:%02x:00:00 ff:ff:ff:ff:00:00","cos":%d}})", l, e, e % 8);
            else
                snprintf(buf, sizeof buf, R"("cos":%d}})", e % 8);
            out += buf;
        }
    return out + "}";
}

}  // namespace zex::bench
