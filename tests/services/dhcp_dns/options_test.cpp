// DHCP options, vendor classes and vendor sub-options, and the option data
// value they hold.
#include "fixture.hpp"

namespace {

using zex::test::captured;

// Checks how DHCP option values are read and stored, and which options, sub-options and vendor
// classes may stand side by side. SetUp loads pool "lan" and vendor class "acme" into the
// candidate and keeps raw pointers to both. The tests then create list entries by code, which
// yields a slot index or -1, and write attributes through their checks. A refusal leaves its
// message in err, which the next create or set clears, so the message has to be compared before
// that call.
class OptionsTest : public zex::test::DhcpTest {
protected:
    void SetUp() override {
        DhcpTest::SetUp();
        ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"lan":{"network":{"address":"10.0.0.0","prefix_len":24}}},
                           "vendor-ids":{"acme":{}}}})"),
                  0)
            << captured();
        // A fatal assertion in SetUp keeps the test body from running, so the tests use p and v
        // without null checks of their own.
        p = pool("lan");
        ASSERT_NE(p, nullptr);
        v = server().vendor_ids.element[0];
        ASSERT_NE(v, nullptr);
    }
    int option(const char *code) {
        return add(p->options, ZEXconfig_dhcp_server_pool_options_create, ZEXconfig_dhcp_server_option_name_set, code);
    }
    // The list is a parameter because a pool and a vendor class both hold sub-options of this
    // type.
    int subopt(ZEXconfig_dhcp_server_vendor_subopts_t &l, const char *code) {
        return add(l, ZEXconfig_dhcp_server_vendor_subopts_create, ZEXconfig_dhcp_server_vendor_subopt_name_set, code);
    }
    ZEXconfig_dhcp_server_pool_t *p = nullptr;
    ZEXconfig_dhcp_server_vendor_id_t *v = nullptr;
};

TEST_F(OptionsTest, OptionDataReadsAndWritesItsForms) {
    ZEXconfig_dhcp_server_option_data_t d;
    char buf[600];
    // The text must come back unchanged, with the 0x prefix, the inner space and the comma. The
    // address list comes last, so d holds the IP form for the checks after the loop.
    for (const char *t : {"hex 0x0a0b", "ascii hello world", "ip 10.0.0.1,10.0.0.2"}) {
        ASSERT_EQ(ZEXconfig_dhcp_server_option_data_parse(t, &d), 0) << t;
        ASSERT_EQ(ZEXconfig_dhcp_server_option_data_stringize(&d, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, t);
    }
    EXPECT_EQ(d.form, static_cast<uint32_t>(ZEXCONFIG_DHCP_OPTION_IP));
    // An odd number of digits, letters that are not hex, an address of three parts, an unknown
    // keyword, and a keyword without a value.
    for (const char *bad : {"hex abc", "hex zz", "ip 10.0.0", "text x", "ascii"}) EXPECT_EQ(ZEXconfig_dhcp_server_option_data_parse(bad, &d), -1) << bad;
    EXPECT_EQ(d.form, static_cast<uint32_t>(ZEXCONFIG_DHCP_OPTION_IP));  // unchanged by a refusal
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"lan":{"options":{"66":{"option-data":"ascii tftp.example"}}}}}})"), 0) << captured();
    ASSERT_NE(p->options.element[0], nullptr);
    EXPECT_EQ(p->options.element[0]->code, 66);
    // "tftp.example" has 12 characters, so the length counts neither the keyword nor a terminator.
    EXPECT_EQ(p->options.element[0]->option_data.length, 12);
}

TEST_F(OptionsTest, OptionsWithACommandOfTheirOwnAreRefused) {
    struct Case {
        const char *code, *text;
    } cases[] = {{"3", "use command default-router for configuring DHCP option 3"},
                 {"6", "use command dns-server for configuring DHCP option 6"},
                 {"15", "use command domain-name for configuring DHCP option 15"},
                 {"44", "use command netbios-nameserver for configuring DHCP option 44"}};
    for (const Case &c : cases) {
        EXPECT_EQ(option(c.code), -1) << c.code;
        EXPECT_EQ(text(), c.text);
    }
    clear();
    // A code that is not a number is refused too, but without a message.
    EXPECT_EQ(option("x1"), -1);
    EXPECT_EQ(text(), "");
    // Slot 0 shows that the refused codes took no place in the list.
    ASSERT_EQ(option("43"), 0);
    // "043" finds the entry made as "43", so codes match by number and not by spelling.
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_options_search(&p->options, "043", candidate(), &err), 0);
    // Option 43 and pool sub-options exclude each other; a vendor class's are apart.
    EXPECT_EQ(subopt(p->vendor_subopts, "1"), -1);
    EXPECT_EQ(text(), "vendor-specific already configured as command 'option 43'");
    EXPECT_EQ(subopt(v->vendor_subopts, "1"), 0) << text();
    // Option 43 has to go before the pool accepts a sub-option; the same rule is then tried from
    // the other side.
    ASSERT_EQ(ZEXconfig_dhcp_server_pool_options_default(&p->options, candidate(), &err), 0);
    ASSERT_EQ(subopt(p->vendor_subopts, "2"), 0) << text();
    EXPECT_EQ(option("43"), -1);
    EXPECT_EQ(text(), "DHCP option 43 already configured as command vendor-specific");
    // The list is empty here, so with a limit of 10 the codes 100 to 109 fill it and 110 is
    // refused. Each attempt clears err, so the text belongs to the last one.
    for (int i = 0; i <= ZEXCONFIG_DHCP_OPTIONS_CNT; ++i) option(std::to_string(100 + i).c_str());
    EXPECT_EQ(text(), "Maximum number of options: 10, delete some first");
}

TEST_F(OptionsTest, VendorTextAndSubOptionsExcludeEachOther) {
    // Code 1, length 3, then the bytes aa bb cc; the 0x prefix is optional.
    EXPECT_EQ(set(v, "vendor-spec-opts", "0103aabbcc"), 0) << text();
    EXPECT_EQ(set(v, "vendor-spec-opts", "0x0103aabbcc"), 0) << text();
    EXPECT_EQ(subopt(v->vendor_subopts, "1"), -1);
    EXPECT_EQ(text(), "vendor-specific-suboptions already configured as command 'vendor-specific-options'");
    // A chain that claims more than the field holds; one that only claims more than it has.
    EXPECT_EQ(set(v, "vendor-spec-opts", "01ff"), -1);
    EXPECT_EQ(text(), "check 'vendor specific options': bad option string");
    // The length 0x10 claims 16 bytes where one follows, which passes; 01ff above claims 255.
    EXPECT_EQ(set(v, "vendor-spec-opts", "0110aa"), 0) << text();
    // Empties the field directly, without the attribute's checks, so that a sub-option can be
    // created and the exclusion tried in the other direction.
    v->vendor_spec_opts[0] = 0;
    ASSERT_EQ(subopt(v->vendor_subopts, "1"), 0) << text();
    EXPECT_EQ(set(v, "vendor-spec-opts", "0103aabbcc"), -1);
    EXPECT_EQ(text(), "check 'vendor specific options': vendor-specific-suboptions already configured");
}

TEST_F(OptionsTest, SubOptionsFitOption43) {
    ASSERT_EQ(subopt(p->vendor_subopts, "1"), 0);
    ASSERT_EQ(subopt(p->vendor_subopts, "2"), 1);
    ASSERT_EQ(subopt(p->vendor_subopts, "3"), 2);
    // 254 digits are 127 bytes and the 248 below are 124. With a code and a length byte for each,
    // that is 129 + 126 = 255, exactly the limit; the third sub-option, still without data, adds
    // nothing.
    EXPECT_EQ(set(p->vendor_subopts.element[0], "option-data", ("hex " + std::string(254, 'a')).c_str()), 0) << text();
    EXPECT_EQ(set(p->vendor_subopts.element[1], "option-data", ("hex " + std::string(248, 'b')).c_str()), 0) << text();
    // One character needs 3 bytes with its code and length, which makes 258.
    EXPECT_EQ(set(p->vendor_subopts.element[2], "option-data", "ascii x"), -1);
    EXPECT_EQ(text(), "check 'vendor-specific': maximum DHCP option 43 length can not be greater than 255");
    // A sub-option's own earlier data does not count against it.
    EXPECT_EQ(set(p->vendor_subopts.element[1], "option-data", ("hex " + std::string(248, 'c')).c_str()), 0) << text();
    // Resetting the list empties its slots.
    ASSERT_EQ(ZEXconfig_dhcp_server_vendor_subopts_default(&p->vendor_subopts, candidate(), &err), 0);
    EXPECT_EQ(p->vendor_subopts.element[0], nullptr);
    // One attempt more than the list holds: with a limit of 15, code 16 is the one refused.
    for (int i = 0; i < ZEXCONFIG_DHCP_SUBOPTS_CNT + 1; ++i) subopt(p->vendor_subopts, std::to_string(i + 1).c_str());
    EXPECT_EQ(text(), "Maximum number of suboptions: 15, delete some first");
}

// The codes go into the caller's heap buffer, which grows as they come.
TEST_F(OptionsTest, SubOptionNamesGrowTheCallersBuffer) {
    ASSERT_EQ(subopt(p->vendor_subopts, "7"), 0);
    ASSERT_EQ(subopt(p->vendor_subopts, "200"), 1);
    // A single byte cannot hold the codes, so the call has to grow the buffer. It takes the
    // pointer and both counters by address because the block may move.
    uint32_t size = 1, used = 0;
    char *buf = static_cast<char *>(calloc(1, size));
    ASSERT_EQ(ZEXconfig_dhcp_server_vendor_subopts_names_get(candidate(), &p->vendor_subopts, "", &buf, &size, &used), 0);
    ASSERT_NE(buf, nullptr);
    EXPECT_NE(std::string(buf, used).find("200"), std::string::npos);
    // Code 7 was created first and stands at the very start of the text.
    EXPECT_EQ(std::string(buf, used).find("7"), 0u);
    free(buf);
}

TEST_F(OptionsTest, VendorClassListFillsUp) {
    // Counting starts at 1 because "acme" already holds slot 0; with a limit of 8, v1 to v7 fill
    // the rest.
    for (int i = 1; i < ZEXCONFIG_DHCP_VENDOR_IDS_CNT; ++i)
        ASSERT_GE(add(server().vendor_ids, ZEXconfig_dhcp_server_vendor_ids_create, ZEXconfig_dhcp_server_vendor_id_name_set,
                      ("v" + std::to_string(i)).c_str()),
                  0);
    EXPECT_EQ(add(server().vendor_ids, ZEXconfig_dhcp_server_vendor_ids_create, ZEXconfig_dhcp_server_vendor_id_name_set, "v9"), -1);
    EXPECT_EQ(text(), "Maximum number of vendor IDs: 8, delete some first");
    // The refused creation leaves the existing class in its slot.
    EXPECT_EQ(ZEXconfig_dhcp_server_vendor_ids_search(&server().vendor_ids, "acme", candidate(), &err), 0);
}

}  // namespace
