// Upgrade steps append members without looking for one of the same key: the
// file they store holds the key twice, and it must load again, validate and
// save each key once, as the load takes the members in the order of the file.
#include <gtest/gtest.h>

#include <string>

#include "fixture/block.hpp"
#include "roundtrip/stored_form.hpp"

namespace {

// Occurrences of the text in a text.
size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

struct Case {
    const char *file;    // a stored file of an old format
    const char *key;     // the key its upgrade writes twice, quoted
    const char *kept;    // the member the load keeps (the last), as a minified text holds it
};

TEST(RepeatedKeys, StoredUpgradesLoadAgainAndSaveEachKeyOnce) {
    const Case cases[] = {
        // An interface that already switched IPv6 off.
        {R"({"version":{"version_format":10},
             "ip-interfaces":{"ifaces":{"loopback 1":{"ipv6-enable":false}}}})",
         R"("ipv6-enable")", R"("ipv6-enable":true)"},
        // A RADIUS server with a source address and a source interface.
        {R"({"version":{"version_format":22},
             "interfaces":{"loopbacks":{"loopback 1":{}}},
             "ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.5.0.1/32":{"secondary":false}}}}},
             "access":{"radius-servers":{"192.0.2.1":{"key":{"type":"ascii-text","password":"$zexenc1$dPOMG5SSTNCe73uL8IMK488Q8iuiN1R__cWBqhN8I7t-wFOeyX8wMSzvUJBvyc-mYch5NA"},"source-address":"192.0.2.9","source-interface":"loopback 1"}}}})",
         R"("ip-source")", R"({"type":3,"value":"loopback 1"})"},
    };
    const zex::test::TempPrefix prefix;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(zex::test::stored_form_fault(prefix.dir(), c.file), "");
        const std::string stored = zex::test::read_file(prefix.dir() + "/stored.json");
        const std::string saved = zex::test::read_file(prefix.dir() + "/saved.json");
        EXPECT_EQ(count(stored, c.key), 2u) << stored;
        EXPECT_EQ(count(saved, c.key), 1u) << saved;
        EXPECT_NE(zex::test::minified(saved).find(c.kept), std::string::npos) << saved;
        EXPECT_EQ(zex::test::stored_form_fault(prefix.dir(), stored), "") << stored;
    }
}

}  // namespace
