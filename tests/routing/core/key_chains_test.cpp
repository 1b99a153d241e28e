// Key chains and their keys: load and save with secrets and lifetimes,
// capacities and key names, the lifetime check, the queries the users call,
// and the removal of chains and keys.
#include <string>

#include "fixture.hpp"
#include "fixture/text.hpp"
#include "zexconfig_key_lifetime.h"
#include "zexconfig_password.h"

namespace {

using zex::test::captured;

// Chains and their keys live in fixed arrays inside the candidate configuration, and the tests
// fill, look up, validate and reset those slots. The helpers follow the order a load uses: create
// returns a free slot, the private step ties the record to its position, and the name is written
// last. A failed create returns -1 and leaves its message in the shared error object, which tests
// read straight afterwards. The final test needs no configuration and exercises the lifetime value
// alone: parsing, validity and printing.
class KeyChainsTest : public zex::test::RoutingFixture {
protected:
    ZEXconfig_routing_key_chains_t &chains() { return routing()->key_chains; }
    const ZEXconfig_routing_key_chain_t &chain(int i) { return chains().element[i]; }
    // A chain as a load makes it: search, create, private, name set.
    int add_chain(const char *name) {
        // Clears the shared error first, so that the text a test reads after a failure comes from
        // this create.
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_key_chains_create(&chains(), name, candidate(), &err);
        if (i >= 0) {
            // A record needs this step before it can be used fully: a key without a chain index,
            // for example, cannot be reset.
            EXPECT_EQ(ZEXconfig_routing_key_chains_private(&chains(), name, static_cast<uint32_t>(i), candidate()), 0);
            EXPECT_EQ(ZEXconfig_routing_key_chain_name_set(&chains().element[i], name), 0);
        }
        return i;
    }
    // Here c is a chain slot as returned by add_chain and must not be -1. The result is the key's
    // slot inside that chain, which is unrelated to the number in its name.
    int add_key(int c, const char *name) {
        ZEXconfig_routing_md5_keys_t &keys = chains().element[c].md5_keys;
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_md5_keys_create(&keys, name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_md5_keys_private(&keys, name, static_cast<uint32_t>(i), candidate()), 0);
            EXPECT_EQ(ZEXconfig_routing_md5_key_name_set(&keys.element[i], name), 0);
        }
        return i;
    }
    // Writes the secret straight into the key without the attribute setter. It returns void
    // because the fatal assertion inside can only be used in such a function.
    void set_string(int c, int k, const char *secret) {
        ASSERT_EQ(ZEXconfig_password_parse(secret, 0, &chains().element[c].md5_keys.element[k].key_string), 0);
    }
};

TEST_F(KeyChainsTest, FreshListAndRoundTrip) {
    EXPECT_TRUE(chains().hdr.obj_flags & ZEXobject_flag_active);
    // All ones marks a free slot, both for a chain's index and for a key's id.
    EXPECT_EQ(chain(0).idx, 0xFFFFFFFFu);
    EXPECT_FALSE(chain(0).hdr.obj_flags & ZEXobject_flag_active);
    // The last key of the last chain is looked at because it is the one an initialisation loop
    // that ends too early would miss.
    EXPECT_EQ(chain(31).md5_keys.element[15].key_id, 0xFFFFFFFFu);
    EXPECT_EQ(chain(31).md5_keys.element[15].hdr.parent, &chain(31).md5_keys);

    // The lifetimes come with the load, while the secret of key 7 is set separately below. Key 255
    // stays without one on purpose, for the count.
    ASSERT_EQ(load(candidate(), R"({"routing":{"key-chains":{"ospf-auth":{"md5-keys":{"key 7":{
        "accept-lifetime":"2026-01-01 00:00:00 infinite",
        "send-lifetime":"2026-01-01 00:00:00 2040-06-30 12:00:00"},"key 255":{}}},"ntp":{}}}})"),
              0)
        << captured();
    const int c = ZEXconfig_routing_key_chains_search(&chains(), "ospf-auth", candidate());
    ASSERT_GE(c, 0);
    // After a load each record knows its place: the chain, its key list and each key carry the
    // chain's slot number.
    EXPECT_EQ(chain(c).idx, static_cast<uint32_t>(c));
    EXPECT_EQ(chain(c).md5_keys.chain_idx, static_cast<uint32_t>(c));
    const int k = ZEXconfig_routing_md5_keys_search(&chain(c).md5_keys, "key 7", candidate());
    ASSERT_GE(k, 0);
    EXPECT_EQ(chain(c).md5_keys.element[k].chain_idx, static_cast<uint32_t>(c));
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &chains().element[c].md5_keys.element[k], "key-string", "secret7", &err,
                                           nullptr),
              0)
        << text();
    // Only the key with a string counts.
    EXPECT_EQ(ZEXconfig_routing_md5_keys_count(&chain(c).md5_keys), 1);
    // The search distinguishes upper and lower case.
    EXPECT_EQ(ZEXconfig_routing_key_chains_search(&chains(), "OSPF-AUTH", candidate()), -1);

    const std::string saved = round_trip(save(candidate()));
    EXPECT_NE(saved.find(R"("send-lifetime":"2026-01-01 00:00:00 2040-06-30 12:00:00")"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("secret7"), std::string::npos) << "the key string is stored encrypted";

    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    // The callee allocates the buffer, starting from a null pointer, and the caller frees it. The
    // text is taken by its length, and every name is followed by a blank, including the last.
    ASSERT_EQ(ZEXconfig_routing_key_chains_names_get(candidate(), &chains(), "", &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len), "ospf-auth ntp ");
    free(buf);
}

TEST_F(KeyChainsTest, CapacitiesAndNames) {
    // Chains get the slots 0 to 31 in order, which uses up the list; the next one is refused by
    // both create and alloc.
    for (int i = 0; i < 32; ++i) ASSERT_EQ(add_chain(zex::test::cat("c", i).c_str()), i);
    EXPECT_EQ(add_chain("c32"), -1);
    EXPECT_EQ(text(), "Maximum number of key chains: 32");
    EXPECT_EQ(ZEXconfig_routing_key_chains_alloc(&chains(), "c32", candidate()), -1);

    // The limit of 16 applies to a single chain: chain 0 is full here, and chain 1 still takes
    // keys below.
    for (int i = 1; i <= 16; ++i) ASSERT_GE(add_key(0, ("key " + std::to_string(i)).c_str()), 0);
    EXPECT_EQ(add_key(0, "key 17"), -1);
    EXPECT_EQ(text(), "Maximum number of keys: 16, delete some first");

    struct Case {
        const char *name;
        bool ok;
    } const cases[] = {{"key 1", true}, {"key 255", true}, {"key 0", false}, {"key 256", false}, {"key", false},
                       {"key 5x", false}, {"7", false}};
    for (const Case &t : cases) {
        // A bad name must already be refused by create, because the helper expects the later steps
        // to succeed. Valid names are the word key and a number from 1 to 255 with nothing after
        // it.
        EXPECT_EQ(add_key(1, t.name) >= 0, t.ok) << t.name;
        EXPECT_EQ(ZEXconfig_routing_md5_keys_search(&chain(1).md5_keys, t.name, candidate()) >= 0, t.ok) << t.name;
    }
    // Refused names take no slot, so key 1 is in slot 0 and key 255 in slot 1.
    EXPECT_STREQ(ZEXconfig_routing_md5_key_name_get(&chain(1).md5_keys.element[1]), "key 255");
    // A name that does not parse leaves the key as it was.
    EXPECT_EQ(ZEXconfig_routing_md5_key_name_set(&chains().element[1].md5_keys.element[1], "key 300"), -1);
    EXPECT_EQ(chain(1).md5_keys.element[1].key_id, 255u);

    // Names are cut to 16 characters.
    ZEXconfig_routing_key_chain_t &c = chains().element[2];
    // Twenty letters go in and the first sixteen, a to p, remain. The call still returns 0, so the
    // caller is not told about the cut.
    ASSERT_EQ(ZEXconfig_routing_key_chain_name_set(&c, "abcdefghijklmnopqrst"), 0);
    EXPECT_STREQ(ZEXconfig_routing_key_chain_name_get(&c), "abcdefghijklmnop");
    // 32 and 16 are each one past the last valid slot, 31 for chains and 15 for keys.
    EXPECT_EQ(ZEXconfig_routing_key_chains_private(&chains(), "x", 32, candidate()), -1);
    EXPECT_EQ(ZEXconfig_routing_md5_keys_private(&c.md5_keys, "key 1", 16, candidate()), -1);
}

TEST_F(KeyChainsTest, LifetimeCheck) {
    const int c = add_chain("k");
    const int k = add_key(c, "key 9");
    ZEXconfig_routing_md5_key_t &key = chains().element[c].md5_keys.element[k];
    // Both lifetimes share one check and one message, which names the key and not the attribute.
    for (const char *attr : {"accept-lifetime", "send-lifetime"}) {
        ZEXobject_error_description_clear(&err);
        // The end lies one second before the year in which the period starts. One second after the
        // start, as used below, is already enough.
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &key, attr, "2030-01-01 00:00:00 2029-12-31 23:59:59", &err, nullptr), -1)
            << attr;
        EXPECT_EQ(text(), "check key 9: incorrect time interval") << attr;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &key, attr, "2030-01-01 00:00:00 2030-01-01 00:00:01", &err, nullptr), 0)
            << text();
    }
    // Removal of the value passes; a value of size 0 does not.
    EXPECT_EQ(ZEXconfig_check_routing_md5_key_date_time_range(candidate(), &key, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_routing_md5_key_date_time_range(candidate(), &key, &key.accept_lifetime, 0, &err), -1);
}

TEST_F(KeyChainsTest, RemovalWithoutUsers) {
    const int c = add_chain("free");
    const int a = add_key(c, "key 1"), b = add_key(c, "key 2");
    // Only the first key gets a secret, so removing it brings the count of usable keys to 0 while
    // the second key stays active.
    set_string(c, a, "one");
    // No protocol names the chain: even its last keyed key goes.
    EXPECT_EQ(ZEXconfig_routing_md5_key_default(&chains().element[c].md5_keys.element[a], candidate(), &err, 0), 0) << text();
    EXPECT_FALSE(chain(c).md5_keys.element[a].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(chain(c).md5_keys.element[a].key_id, 0xFFFFFFFFu);
    EXPECT_EQ(ZEXconfig_routing_md5_keys_count(&chain(c).md5_keys), 0);
    EXPECT_TRUE(chain(c).md5_keys.element[b].hdr.obj_flags & ZEXobject_flag_active);

    // The buffer is passed without its size, so the caller has to bring one with enough room for
    // the answer.
    char who[52] = "";
    EXPECT_EQ(ZEXconfig_routing_key_chain_is_used("free", candidate(), who), 0);
    EXPECT_EQ(ZEXconfig_routing_key_chain_is_used(nullptr, candidate(), who), -1);
    // Resetting a chain also takes the keys it still holds out of use, here the second one.
    EXPECT_EQ(ZEXconfig_routing_key_chain_default(&chains().element[c], candidate(), &err, 0), 0) << text();
    EXPECT_EQ(ZEXconfig_routing_key_chains_search(&chains(), "free", candidate()), -1);
    EXPECT_EQ(chain(c).idx, 0xFFFFFFFFu);
    EXPECT_FALSE(chain(c).md5_keys.element[b].hdr.obj_flags & ZEXobject_flag_active);
    // The guards refuse a record of another type.
    EXPECT_EQ(ZEXconfig_routing_key_chain_default(&chains().element[c].md5_keys, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_routing_md5_key_default(&chains().element[c], candidate(), &err, 0), -1);
    // A key whose chain index was never written is refused without a message.
    ZEXobject_error_description_clear(&err);
    ZEXconfig_routing_md5_key_t loose;
    // This key stands outside any list and has no parent, so its chain index is still unset.
    ZEXconfig_init_routing_md5_key(&loose, nullptr);
    EXPECT_EQ(ZEXconfig_routing_md5_key_default(&loose, candidate(), &err, 0), -1);
    EXPECT_EQ(text(), "");
}

// The value type of the lifetimes: text forms, their ranges and validity.
TEST(KeyLifetime, TextAndValidity) {
    ZEXconfig_range_date_time_t v;
    ZEXconfig_range_date_time_init(&v);
    // A result of 0 means valid. The initial value starts at second 0 and has no end, so it is a
    // valid period.
    EXPECT_EQ(ZEXconfig_init_range_date_time_is_valid(&v), 0);
    char buf[64];
    ASSERT_EQ(ZEXconfig_range_date_time_stringize(&v, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "1970-01-01 00:00:00 infinite");
    // Parsing and validity are separate: a reversed or empty period is well formed and parses, and
    // only the validity test refuses it. Times are unsigned 32-bit seconds, so 2038-01-19 03:14:08
    // is 2147483648 and still fits, and the last usable end, 2106-02-07 06:28:14, is 4294967294.
    struct Case {
        const char *text;
        bool parses, valid;
    } const cases[] = {
        {"2026-03-01 10:00:00 infinite", true, true},
        {"2038-01-19 03:14:08 2106-02-07 06:28:14", true, true},  // past the signed 32-bit seconds
        {"2024-02-29 00:00:00 2024-03-01 00:00:00", true, true},
        {"2030-01-01 00:00:00 2030-01-01 00:00:00", true, false},  // an empty period
        {"2030-01-02 00:00:00 2030-01-01 00:00:00", true, false},
        {"2023-02-29 00:00:00 infinite", false, false},
        {"1969-12-31 23:59:59 infinite", false, false},
        {"2106-02-07 06:28:15 infinite", false, false},  // the count's last value means no end
        {"2026-01-01 00:00:00", false, false},
        {"2026-01-01 00:00:00 infinite x", false, false},
        {"2026-01-01 24:00:00 infinite", false, false},
    };
    for (const Case &c : cases) {
        // Starting each row from 0 is what lets the check on a refused text notice a start that
        // was written partly.
        ZEXconfig_range_date_time_init(&v);
        ASSERT_EQ(ZEXconfig_range_date_time_parse(c.text, &v) == 0, c.parses) << c.text;
        if (!c.parses) {
            EXPECT_EQ(v.start, 0u) << "a refused text leaves the value";
            continue;
        }
        EXPECT_EQ(ZEXconfig_init_range_date_time_is_valid(&v) == 0, c.valid) << c.text;
        ASSERT_EQ(ZEXconfig_range_date_time_stringize(&v, buf, sizeof buf), 0);
        // Printing must give back exactly the text that was parsed, so there is a single written
        // form. This holds for invalid periods too.
        EXPECT_STREQ(buf, c.text);
    }
    // The printed text needs far more than 10 bytes, and a buffer that is too small is an error,
    // not a reason to cut the text.
    EXPECT_EQ(ZEXconfig_range_date_time_stringize(&v, buf, 10), -1);
}

}  // namespace
