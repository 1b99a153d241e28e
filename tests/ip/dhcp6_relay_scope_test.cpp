// A DHCPv6 relay destination created while a load's scope is open (its rules
// then read the interfaces that hold destinations from the scope's index)
// gets the answer it gets without one: each row loads its files in turn,
// with and without the scope, and both give the same answers, texts and
// destinations; the rows say which.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

// An IP interface with IPv6 on, relaying to the destinations given.
std::string relaying(const char *iface, std::vector<const char *> to) {
    std::string dests;
    for (const char *d : to) dests += std::string(dests.empty() ? "" : ",") + "\"" + d + "\":{}";
    return std::string("\"") + iface + R"(":{"ipv6-enable":true,"dhcp6-relay":{)" + dests + "}}";
}
std::string file_of(const std::vector<std::string> &ifaces) {
    std::string body;
    for (const std::string &i : ifaces) body += (body.empty() ? "" : ",") + i;
    return R"({"ip-interfaces":{"ifaces":{)" + body + "}}}";
}

class Dhcp6RelayScopeTest : public zex::test::BlockTest {
protected:
    // The answer and refusal of each load in turn, then the destinations of
    // every interface.
    std::vector<std::string> run(const std::vector<std::string> &files, bool scoped) {
        zex::test::reset_root(candidate());
        std::vector<std::string> out;
        for (const std::string &f : files) {
            cJSON *j = cJSON_Parse(f.c_str());
            EXPECT_NE(j, nullptr) << f;
            int rc;
            if (scoped) {
                const zex::core::LoadScope scope;
                rc = ZEXobject_json_parse(candidate(), j, candidate());
            } else {
                rc = ZEXobject_json_parse(candidate(), j, candidate());
            }
            cJSON_Delete(j);
            out.push_back(std::to_string(rc) + (rc ? std::string(" ") + ZEXobject_json_parse_error() : ""));
        }
        const ZEXconfig_ip_ifaces_t &ifaces = candidate()->ip_interfaces.ifaces;
        for (const ZEXconfig_ip_iface_t *e : ifaces.element) {
            if (!ZEXobject_in_use(e)) continue;
            for (const auto &r : e->dhcp6_relay.element)
                if (ZEXobject_in_use(&r))
                    out.push_back(std::string(ZEXconfig_ip_iface_name_get(e)) + " -> " +
                                  ZEXconfig_iface_stringize_desc_static(&r.desc, 0));
        }
        return out;
    }
};

TEST_F(Dhcp6RelayScopeTest, ScopedCreatesAnswerAsTheWalk) {
    const std::string gi1 = "gigabitethernet 1/0/1", gi2 = "gigabitethernet 1/0/2", gi3 = "gigabitethernet 1/0/3",
                      gi4 = "gigabitethernet 1/0/4";
    const struct {
        const char *what;
        std::vector<std::string> files;
        const char *refusal;  // in the last load's answer, or null when every load passes
    } rows[] = {
        {"one interface to two destinations", {file_of({relaying(gi1.c_str(), {gi2.c_str(), gi3.c_str()})})}, nullptr},
        {"a second interface of the same units, in the same load",
         {file_of({relaying(gi1.c_str(), {gi2.c_str()}), relaying(gi3.c_str(), {gi4.c_str()})})},
         "ipv6 dhcp-relay already being used, disable ipv6 dhcp-relay first"},
        {"a second interface of the same units, over a merge",
         {file_of({relaying(gi1.c_str(), {gi2.c_str()})}), file_of({relaying(gi3.c_str(), {gi4.c_str()})})},
         "ipv6 dhcp-relay already being used, disable ipv6 dhcp-relay first"},
        {"a destination another interface relays to",
         {file_of({relaying(gi1.c_str(), {gi2.c_str()})}), file_of({relaying(gi3.c_str(), {gi2.c_str()})})},
         "interface 'gi 1/0/2' already being used as an output interfaces in dhcp-relay"},
        {"a destination that relays itself",
         {file_of({relaying(gi1.c_str(), {gi2.c_str()})}), file_of({relaying(gi3.c_str(), {gi1.c_str()})})},
         "interface 'gi 1/0/1' already being used as an input interfaces in dhcp-relay"},
        {"the same interface again, a destination more",
         {file_of({relaying(gi1.c_str(), {gi2.c_str()})}), file_of({relaying(gi1.c_str(), {gi3.c_str()})})}, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> walked = run(row.files, false);
        EXPECT_EQ(run(row.files, true), walked);
        ASSERT_GE(walked.size(), row.files.size());
        const std::string &last = walked[row.files.size() - 1];
        if (row.refusal) EXPECT_NE(last.find(row.refusal), std::string::npos) << last;
        else EXPECT_EQ(last, "0");
    }
    zex::test::reset_root(candidate());
}

}  // namespace
