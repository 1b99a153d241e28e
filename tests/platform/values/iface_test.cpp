/*
 * Tests interface descriptors: nine packed bytes with a kind, unit, slot, two VLAN ids and a
 * number, or for a pseudowire its id and neighbour in place of those fields. parsed() and name()
 * convert between text and descriptor, and the tests use them to set up inputs and to show
 * results. Small tables cover names, indexes, parents, ordering and records, while larger sweeps
 * compare the library with rules written out again here. The port layout, the local unit and the
 * unit support setting belong to the process, so tests that change them must put them back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "zex_syslog.h"
#include "zexconfig_iface.h"

namespace {

using Desc = ZEXconfig_iface_desc_t;

// For names that must be valid. It returns a value and so cannot use ASSERT: a refused name is
// reported as a failure and the caller goes on with the none descriptor.
Desc parsed(const char *text) {
    Desc d = ZEXconfig_iface_desc_none;
    EXPECT_EQ(0, ZEXconfig_iface_parse_desc_try(text, &d)) << text;
    return d;
}

// Form 0 writes the full word and form 1 the abbreviation. A refusal becomes "<fail>", which no
// interface name can equal, so it can be compared like any other result.
std::string name(const Desc &d, int form = 0) {
    char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, form, buf, sizeof buf) != 0) return "<fail>";
    return buf;
}

// A descriptor of the given fields.
Desc with_fields(unsigned kind, unsigned unit, unsigned slot, unsigned number, unsigned v1, unsigned v2) {
    Desc d{};
    // The casts cut off high bits silently, so kind, unit and slot must stay within 255 and the
    // others within 65535. The fields are not checked against each other, which lets the sweeps
    // build invalid descriptors on purpose.
    d.type = static_cast<uint8_t>(kind);
    d.unit = static_cast<uint8_t>(unit);
    d.slot = static_cast<uint8_t>(slot);
    d.number = static_cast<uint16_t>(number);
    d.vlan1 = static_cast<uint16_t>(v1);
    d.vlan2 = static_cast<uint16_t>(v2);
    return d;
}

// Puts the default port layout in place before and after each test, because a layout set by one
// test would change the port indexes seen by the others.
class IfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        ZEXconfig_iface_port_layout_set(nullptr);
    }
    void TearDown() override { ZEXconfig_iface_port_layout_set(nullptr); }
};

TEST_F(IfaceTest, NamesRoundTripWithTheirFields) {
    // 4095 in a VLAN field means that there is none; the number of a vlan interface is kept in
    // number. The unit of a port-channel is derived, twelve to a unit: 13 gives (13 - 1) / 12 = 1
    // and 60 gives 4. An e1 link has only unit and slot, and its number stays 0.
    struct Case {
        const char *text;
        unsigned kind, unit, slot, vlan1, vlan2, number;
        const char *form1;
    } cases[] = {
        {"gigabitethernet 1/0/1", 0, 1, 0, 4095, 4095, 1, "gi 1/0/1"},
        {"tengigabitethernet 4/2/28", 1, 4, 2, 4095, 4095, 28, "te 4/2/28"},
        {"twentyfivegigabitethernet 1/0/3", 2, 1, 0, 4095, 4095, 3, "twe 1/0/3"},
        {"hundredgigabitethernet 2/0/1", 5, 2, 0, 4095, 4095, 1, "hu 2/0/1"},
        {"hostport 1/0/1", 7, 1, 0, 4095, 4095, 1, "hp 1/0/1"},
        {"port-channel 1", 9, 0, 0, 4095, 4095, 1, "po 1"},
        {"port-channel 13", 9, 1, 0, 4095, 4095, 13, "po 13"},
        {"port-channel 60", 9, 4, 0, 4095, 4095, 60, "po 60"},
        {"vlan 4094", 10, 0, 0, 4095, 4095, 4094, "vl 4094"},
        {"gigabitethernet 1/0/3.10", 11, 1, 0, 10, 4095, 3, "gi 1/0/3.10"},
        {"tengigabitethernet 1/0/1.5", 12, 1, 0, 5, 4095, 1, "te 1/0/1.5"},
        {"port-channel 1.100", 18, 0, 0, 100, 4095, 1, "po 1.100"},
        {"softgre 1.5", 19, 0, 0, 5, 4095, 1, "sgre 1.5"},
        {"gre 1.4094", 20, 0, 0, 4094, 4095, 1, "gre 1.4094"},
        {"gigabitethernet 1/0/3.10.20", 21, 1, 0, 10, 20, 3, "gi 1/0/3.10.20"},
        {"port-channel 2.1.4094", 28, 0, 0, 1, 4094, 2, "po 2.1.4094"},
        {"gre 1", 33, 0, 0, 4095, 4095, 1, "gre 1"},
        {"loopback 32", 30, 0, 0, 4095, 4095, 32, "lo 32"},
        {"bridge 2", 41, 0, 0, 4095, 4095, 2, "br 2"},
        {"e1 1/0", 43, 1, 0, 4095, 4095, 0, "e1 1/0"},
        {"modem 10", 48, 0, 0, 4095, 4095, 10, "mdm 10"},
        {"softgre 1500", 34, 0, 0, 4095, 4095, 1500, "sgre 1500"},
        {"wireguard 16", 40, 0, 0, 4095, 4095, 16, "wg 16"},
    };
    for (const auto &c : cases) {
        Desc d = parsed(c.text);
        EXPECT_EQ(c.kind, d.type) << c.text;
        EXPECT_EQ(c.unit, d.unit) << c.text;
        EXPECT_EQ(c.slot, d.slot) << c.text;
        EXPECT_EQ(c.vlan1, d.vlan1) << c.text;
        EXPECT_EQ(c.vlan2, d.vlan2) << c.text;
        EXPECT_EQ(c.number, d.number) << c.text;
        // Form 0 must give back the very text that was parsed, so the full name is the canonical
        // spelling.
        EXPECT_EQ(c.text, name(d, 0));
        EXPECT_EQ(c.form1, name(d, 1));
        Desc again = parsed(c.form1);  // the short form parses to the same interface
        EXPECT_EQ(0, ZEXconfig_iface_desc_cmp(&d, &again)) << c.form1;
    }
}

TEST_F(IfaceTest, BadNamesAreRefusedAndLeaveTheOutputAlone) {
    // The groups are stray blanks, leading zeros, fields just outside their range, too few or too
    // many parts, wrong case, and VLAN ids on kinds that take none. The last number has more
    // digits than any integer type holds, so it must be refused and not wrapped into a valid
    // value.
    const char *bad[] = {"", "gigabitethernet", "gigabitethernet ", "gigabitethernet  1/0/1",
                         "gigabitethernet 1/0/1 ", "gigabitethernet 1/0/01", "gigabitethernet 01/0/1",
                         "gigabitethernet 0/0/1", "gigabitethernet 5/0/1", "gigabitethernet 1/0/0",
                         "gigabitethernet 1/16/1", "gigabitethernet 1/0", "gigabitethernet 1/0/1/1",
                         "gigabitethernet 1/0/1.0", "gigabitethernet 1/0/1.4095",
                         "gigabitethernet 1/0/1.5.6.7", "gigabitethernet 1/0/+1", "gigabitethernet 1/0/1.",
                         "Gigabitethernet 1/0/1", "hostport 1/0/1.5", "hostport 1/0/1.5.6", "port-channel 0",
                         "port-channel 61", "port-channel 1/1", "port-channel 1.100.200.300", "vlan 0",
                         "vlan 4095", "gre 501", "gre 1.2.3", "loopback 0", "loopback 33", "e1 1/13",
                         "e1 0/0", "e1 1/0/1", "modem 11", "foo 1", "bridge 99999999", "bridge -1",
                         "gre 1\n", "fiftygigabitethernet 1/0/100000000000000000000001"};
    for (const char *text : bad) {
        Desc d = ZEXconfig_iface_desc_none;
        // A marker that a failed parse must leave in place; a parser that filled the fields as it
        // read would overwrite it.
        d.number = 77;
        EXPECT_EQ(-1, ZEXconfig_iface_parse_desc_try(text, &d)) << text;
        EXPECT_EQ(77, d.number) << text;
    }
    // 54 characters, far longer than any real name. This and the null arguments below go through
    // the other entry point, which must refuse them as well.
    std::string longname = "gre " + std::string(50, '1');
    Desc d;
    EXPECT_EQ(-1, ZEXconfig_iface_parse_desc(longname.c_str(), &d));
    EXPECT_EQ(-1, ZEXconfig_iface_parse_desc(nullptr, &d));
    EXPECT_EQ(-1, ZEXconfig_iface_parse_desc("gre 1", nullptr));
}

TEST_F(IfaceTest, StringizeRefusesInvalidDescriptorsAndSmallBuffers) {
    char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    Desc none = ZEXconfig_iface_desc_none;
    // Puts text into the buffer first, so the empty string seen afterwards must have been written
    // by the refused call.
    strcpy(buf, "junk");
    EXPECT_EQ(-1, ZEXconfig_iface_stringize_desc(&none, 0, buf, sizeof buf));
    EXPECT_STREQ("", buf);
    Desc d = parsed("gigabitethernet 1/0/3.10.20");
    EXPECT_EQ(-1, ZEXconfig_iface_stringize_desc(&d, 0, buf, 20));  // needs 28 bytes
    EXPECT_STREQ("", buf);
    // The descriptor is valid and the buffer large enough; only the form is wrong, since 0 and 1
    // are the two that exist.
    EXPECT_EQ(-1, ZEXconfig_iface_stringize_desc(&d, 2, buf, sizeof buf));
    // This variant returns the text itself and has no error code, so an invalid or null descriptor
    // yields an empty string and never a null pointer to print.
    EXPECT_STREQ("", ZEXconfig_iface_stringize_desc_static(&none, 0));
    EXPECT_STREQ("", ZEXconfig_iface_stringize_desc_static(nullptr, 0));
    // Several static names can stand in one message.
    Desc a = parsed("gre 1"), b = parsed("gre 2");
    // na is compared only after nb has been made, which shows that the second call does not reuse
    // the first one's buffer.
    const char *na = ZEXconfig_iface_stringize_desc_static(&a, 0);
    const char *nb = ZEXconfig_iface_stringize_desc_static(&b, 1);
    EXPECT_STREQ("gre 1", na);
    EXPECT_STREQ("gre 2", nb);
    // Fields that the kind does not use must hold their none value.
    Desc g = parsed("gre 1");
    // A plain gre tunnel carries no VLAN id, so setting one makes the whole descriptor invalid
    // although its kind and number are fine.
    g.vlan1 = 5;
    EXPECT_FALSE(ZEXconfig_iface_desc_is_valid(&g));
    char reason[64] = "";
    // The strict test returns the same verdict and also writes the reason, here one that mentions
    // the VLAN.
    EXPECT_EQ(0, ZEXconfig_iface_desc_is_valid_strict(&g, reason, sizeof reason));
    EXPECT_NE(std::string(reason).find("VLAN"), std::string::npos) << reason;
    Desc t = parsed("port-channel 13");
    t.unit = 0;  // unit must follow from the number
    EXPECT_EQ(0, ZEXconfig_iface_desc_is_valid_strict(&t, reason, sizeof reason));
    EXPECT_EQ(1, ZEXconfig_iface_desc_is_valid_strict(&a, reason, sizeof reason));
    // No kind has the number 49; asking for its word gives null and not an empty text.
    none.type = 49;
    EXPECT_FALSE(ZEXconfig_iface_desc_is_valid(&none));
    EXPECT_EQ(nullptr, ZEXconfig_iface_stringize_type(49, 0));
    EXPECT_STREQ("port-channel", ZEXconfig_iface_stringize_type(9, 0));
    // Sub-interface and Q-in-Q kinds have the word of their parent, so 22 prints like kind 1, and
    // 19 like a plain softgre tunnel.
    EXPECT_STREQ("tengigabitethernet", ZEXconfig_iface_stringize_type(22, 0));
    EXPECT_STREQ("sgre", ZEXconfig_iface_stringize_type(19, 1));
    uint32_t kind = 0;
    // Several kinds share this word, among them 1, 12 and 22; the parse gives the first, the port
    // itself. The beginning of a word, as in "ten", is not accepted.
    EXPECT_EQ(0, ZEXconfig_iface_desc_str_parse_type("tengigabitethernet", &kind));
    EXPECT_EQ(1u, kind);
    EXPECT_EQ(-1, ZEXconfig_iface_desc_str_parse_type("ten", &kind));
}


// A name fits a buffer of its length plus the terminator and no smaller one,
// whatever the shape: a refused one leaves an empty text behind.
TEST_F(IfaceTest, StringizeFitsTheBufferExactly) {
    Desc pw = ZEXconfig_iface_desc_none;
    // This has 29 characters, the longest a "pw" name can be: a neighbour of 15 and an id of 10
    // digits.
    ASSERT_EQ(0, ZEXconfig_iface_pw_name_to_desc("pw 192.168.100.254 4294967295", &pw));
    const Desc descs[] = {parsed("gigabitethernet 1/0/1"), parsed("tengigabitethernet 4/15/28.4094.4094"),
                          parsed("port-channel 60"), parsed("e1 1/0"), parsed("softgre 1500"),
                          parsed("gre 1.4094"), parsed("vlan 4094"), pw};
    for (const Desc &d : descs) {
        for (int form : {0, 1}) {
            const std::string want = name(d, form);
            ASSERT_NE("<fail>", want);
            // Starts at 1 because buf[0] is read afterwards, and ends one past the exact fit of
            // want.size() + 1, so both sides of the limit are covered.
            for (size_t size = 1; size <= want.size() + 2; ++size) {
                // The vector has exactly the size that is passed on, so a write past the end
                // leaves the allocation and a memory checker can see it. The x's show whether a
                // terminator was written.
                std::vector<char> buf(size, 'x');
                const int rc = ZEXconfig_iface_stringize_desc(&d, form, buf.data(), size);
                SCOPED_TRACE(testing::Message() << want << " in " << size);
                // A size greater than the length leaves room for the terminator; a size equal to
                // it does not.
                if (size > want.size()) {
                    EXPECT_EQ(0, rc);
                    EXPECT_EQ(want, std::string(buf.data()));
                } else {
                    EXPECT_EQ(-1, rc);
                    EXPECT_EQ('\0', buf[0]);
                }
            }
        }
    }
    EXPECT_EQ("pw 192.168.100.254 4294967295", name(pw));
}
// The name of every descriptor over the edges of each field (every kind,
// units and slots at and beyond their bounds, numbers and VLAN ids at the
// digit counts and the kinds' limits), in both forms and in a buffer of
// exactly its size and one byte short, is what a bounded print of the
// kind's word and its fields makes, and a refusal leaves an empty text.
std::string printed(const Desc &d, int form) {
    // Validity is taken from the library here, so this function checks only how a valid descriptor
    // is written. The rules of validity have a test of their own further down.
    if (!ZEXconfig_iface_desc_is_valid(&d)) return "<fail>";
    // The parent of a sub-interface or Q-in-Q decides how its id is written.
    Desc base = d;
    unsigned vlans = 0;
    // base is replaced only for a sub-interface or Q-in-Q kind and otherwise stays d itself. vlans
    // records how many ids have to be appended to the parent's identifier.
    if (ZEXconfig_iface_qinq_desc_to_parent_desc(&d, &base)) {
        vlans = 2;
    } else if (ZEXconfig_iface_sub_desc_to_parent_desc(&d, &base)) {
        vlans = 1;
    }
    char id[64];
    if (ZEXconfig_iface_desc_is_port(&base)) {
        snprintf(id, sizeof id, "%u/%u/%u", base.unit, base.slot, base.number);
    } else if (ZEXconfig_iface_desc_is_e1_link(&base)) {
        snprintf(id, sizeof id, "%u/%u", base.unit, base.slot);
    } else if (ZEXconfig_iface_desc_is_pw(&base) || ZEXconfig_iface_desc_is_dypw(&base)) {
        uint32_t pw, q;
        // A pseudowire keeps its id in bytes 1 to 4 and its neighbour in bytes 5 to 8, over the
        // unit, slot, VLAN and number fields. memcpy is used because these places are not aligned
        // for a 32-bit read.
        memcpy(&pw, reinterpret_cast<const uint8_t *>(&d) + 1, 4);
        memcpy(&q, reinterpret_cast<const uint8_t *>(&d) + 5, 4);
        // The address has its first part in the highest byte: 0x0A000001 prints as 10.0.0.1. The
        // neighbour comes before the id in the text, the reverse of their order in memory.
        snprintf(id, sizeof id, "%u.%u.%u.%u %u", q >> 24, q >> 16 & 0xFF, q >> 8 & 0xFF, q & 0xFF, pw);
    } else {
        snprintf(id, sizeof id, "%u", base.number);
    }
    char text[128];
    if (vlans == 2) {
        // The VLAN ids are read from d, because base describes the parent and no longer has them.
        snprintf(text, sizeof text, "%s %s.%u.%u", ZEXconfig_iface_stringize_type(d.type, form), id, d.vlan1, d.vlan2);
    } else if (vlans == 1) {
        snprintf(text, sizeof text, "%s %s.%u", ZEXconfig_iface_stringize_type(d.type, form), id, d.vlan1);
    } else {
        snprintf(text, sizeof text, "%s %s", ZEXconfig_iface_stringize_type(d.type, form), id);
    }
    return text;
}

TEST_F(IfaceTest, StringizeEqualsABoundedPrintOverEveryKindAndField) {
    // These tables make 5 * 8 * 21 * 11 * 11 = 101,640 descriptors for each kind, checked in both
    // forms. An added value multiplies the run time accordingly.
    const unsigned units[] = {0, 1, 4, 5, 255};
    const unsigned slots[] = {0, 1, 9, 10, 12, 13, 15, 16};
    const unsigned numbers[] = {0, 1, 9, 10, 12, 13, 28, 32, 60, 61, 64, 65, 99, 100, 128, 500, 501, 1500, 4094, 4095, 65535};
    const unsigned vlans[] = {0, 1, 9, 10, 99, 100, 999, 1000, 4094, 4095, 65535};
    size_t valid = 0;
    // A fatal assertion leaves only this lambda and not the test, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the sweep at the first mismatch.
    auto check = [&](const Desc &d) {
        for (int form : {0, 1}) {
            const std::string want = printed(d, form);
            char buf[ZEXCONFIG_IFACE_NAME_SIZE];
            // Filled anew for each call, so that the empty text after a refusal is the work of
            // that call and not left over.
            memset(buf, 'x', sizeof buf);
            const int rc = ZEXconfig_iface_stringize_desc(&d, form, buf, sizeof buf);
            if (want == "<fail>") {
                ASSERT_EQ(-1, rc) << unsigned(d.type) << " " << buf;
                ASSERT_EQ('\0', buf[0]);
                continue;
            }
            ++valid;
            ASSERT_EQ(0, rc) << want;
            ASSERT_EQ(want, buf);
            // Exactly its size, and one byte short: refused, with the
            // first part and an empty text as before.
            std::vector<char> exact(want.size() + 1, 'x'), short_by_one(want.size(), 'x');
            ASSERT_EQ(0, ZEXconfig_iface_stringize_desc(&d, form, exact.data(), exact.size())) << want;
            ASSERT_EQ(want, exact.data());
            ASSERT_EQ(-1, ZEXconfig_iface_stringize_desc(&d, form, short_by_one.data(), short_by_one.size())) << want;
            ASSERT_EQ('\0', short_by_one[0]) << want;
            // In a buffer one byte short the text is cut as snprintf would cut it and then its
            // first byte is cleared. For "gre 1" in five bytes this leaves a terminator, "re " and
            // a terminator, and the middle part is what is compared here.
            ASSERT_EQ(want.substr(1, want.size() - 2), std::string(short_by_one.data() + 1, want.size() - 2)) << want;
            ASSERT_EQ('\0', short_by_one.back()) << want;
        }
    };
    // The upper bound is included on purpose: it is one past the last kind, and descriptors with
    // it must be refused.
    for (unsigned kind = 0; kind <= ZEXconfig_iface_kind_count; ++kind) {
        for (unsigned unit : units)
            for (unsigned slot : slots)
                for (unsigned number : numbers)
                    for (unsigned v1 : vlans)
                        for (unsigned v2 : vlans) ASSERT_NO_FATAL_FAILURE(check(with_fields(kind, unit, slot, number, v1, v2)));
    }
    // Pseudowires: the id and the neighbour's bytes at their edges.
    const uint32_t ids[] = {0, 1, 9, 10, 4294967295u};
    const uint32_t neighbours[] = {0, 0x0A000001, 0x09630A64, 0xC0A864FE, 0xFFFFFFFF};
    for (const char *kind : {"pw", "dypw"})
        for (uint32_t id : ids)
            for (uint32_t q : neighbours) {
                // Starting from the none descriptor, the type and then all eight bytes after it
                // are set. The id 0 from the table makes an invalid pseudowire and exercises the
                // refusal.
                Desc d = ZEXconfig_iface_desc_none;
                uint32_t k = 0;
                ASSERT_EQ(0, ZEXconfig_iface_desc_str_parse_type(kind, &k));
                d.type = static_cast<uint8_t>(k);
                memcpy(reinterpret_cast<uint8_t *>(&d) + 1, &id, 4);
                memcpy(reinterpret_cast<uint8_t *>(&d) + 5, &q, 4);
                ASSERT_NO_FATAL_FAILURE(check(d));
            }
    EXPECT_GT(valid, 10000u) << "the table reaches the valid descriptors of every shape";
}

// Every word and abbreviation of every kind names the first kind that has
// it, as a walk over the kinds finds it, alone and in a name; spellings
// that are not a kind's are refused.
TEST_F(IfaceTest, EveryKindSpellingIsFoundAndOthersAreRefused) {
    // The kinds with a word of their own (a sub-interface or Q-in-Q writes
    // its parent's).
    auto own_word = [](unsigned k) {
        // The library's kind tests look at a whole descriptor, so a none descriptor with only its
        // type changed is enough to ask about a kind.
        Desc d = ZEXconfig_iface_desc_none;
        d.type = static_cast<uint8_t>(k);
        // The word must be tested first: a kind without one gives null, and the later code builds
        // strings from the result.
        return ZEXconfig_iface_stringize_type(k, 0) && !ZEXconfig_iface_desc_is_interfaces_sub(&d) &&
               !ZEXconfig_iface_desc_is_qinq(&d) && !ZEXconfig_iface_desc_is_softgre_sub(&d) &&
               !ZEXconfig_iface_desc_is_gre_sub(&d);
    };
    // Full words and abbreviations are mixed, and a spelling can occur twice, as "gre" does, being
    // its own abbreviation. The repeats are simply checked again.
    std::vector<std::string> spellings;
    for (unsigned k = 0; k < ZEXconfig_iface_kind_count; ++k)
        if (own_word(k))
            for (int form : {0, 1}) spellings.push_back(ZEXconfig_iface_stringize_type(k, form));
    ASSERT_GE(spellings.size(), 60u);  // thirty kinds with a word and an abbreviation
    // What each identifier shape looks like, with and without VLAN ids.
    const char *ids[] = {"1/0/1", "2/3", "1", "13", "10.0.0.1 7", "1/0/1.10", "1.10", "1/0/1.10.20", "1.10.20"};
    for (const std::string &s : spellings) {
        SCOPED_TRACE(s);
        // The count of kinds serves as "not found"; the loop ends as soon as first holds a real
        // kind. This plain walk is the reference for the library's own lookup.
        unsigned first = ZEXconfig_iface_kind_count;
        for (unsigned k = 0; k < ZEXconfig_iface_kind_count && first == ZEXconfig_iface_kind_count; ++k)
            if (own_word(k) && (s == ZEXconfig_iface_stringize_type(k, 0) || s == ZEXconfig_iface_stringize_type(k, 1)))
                first = k;
        uint32_t kind = 0xFFFF;
        ASSERT_EQ(0, ZEXconfig_iface_desc_str_parse_type(s.c_str(), &kind));
        EXPECT_EQ(first, kind);
        // In a name the spelling parses as the kind's word does.
        const std::string word = ZEXconfig_iface_stringize_type(first, 0);
        int accepted = 0;
        for (const char *id : ids) {
            // Both start from the same bytes and a refused parse leaves its output alone, so the
            // comparison of all bytes below holds whether the names are accepted or refused.
            Desc a = ZEXconfig_iface_desc_none, b = ZEXconfig_iface_desc_none;
            const int ra = ZEXconfig_iface_parse_desc_try((s + " " + id).c_str(), &a);
            const int rb = ZEXconfig_iface_parse_desc_try((word + " " + id).c_str(), &b);
            EXPECT_EQ(ra, rb) << id;
            EXPECT_EQ(0, memcmp(&a, &b, sizeof a)) << id;
            accepted += ra == 0;
        }
        // Without this a spelling that failed with every identifier would pass, since both parses
        // would agree on refusing.
        EXPECT_GT(accepted, 0) << "some identifier suits the kind";
    }
    // Near misses of real words: one letter short, one too many, wrong case, a blank or tab at an
    // end, and a byte outside ASCII. A lookup by first letter or by length alone would accept some
    // of them.
    const char *refused[] = {"",       "g",      "gig",     "gigabitetherne", "gigabitethernetx", "Gi",
                             "GI",     "te1",    "t",       "hpcx",           "port-channe",      "port-channel-",
                             "l2tpv",  "l2tpv33", "ip4ip",  "ip4ip44",        "lo0",              "x",
                             "z",      "-",      " gi",     "gi ",            "\xff",             "vlan\t",
                             "softgr", "sgr",    "dyp",     "pww",            "mdm1",             "e",
                             "e11",    "wgx",    "oo",      "oobb"};
    for (const char *w : refused) {
        SCOPED_TRACE(w);
        // 77 has to survive, as a refused word must not touch the output.
        uint32_t kind = 77;
        EXPECT_EQ(-1, ZEXconfig_iface_desc_str_parse_type(w, &kind));
        EXPECT_EQ(77u, kind);
        for (const char *id : ids) {
            Desc d = ZEXconfig_iface_desc_none;
            EXPECT_EQ(-1, ZEXconfig_iface_parse_desc_try((std::string(w) + " " + id).c_str(), &d)) << id;
        }
    }
}

// Whether a descriptor is valid, over the edges of every field of every
// kind, is what the rules of its kind say, written out here kind by kind:
// the identifier of the kind (or of the parent of a sub-interface or
// Q-in-Q kind) within its bounds, and the VLAN ids that the kind carries
// and no others.
TEST_F(IfaceTest, ValidityFollowsTheRulesOfEachKind) {
    // The shapes an identifier can take. Each one has its own bounds in want_valid; none stands
    // for a kind number that is never valid.
    enum class Id { none, port, e1, trunk, num, pw };
    struct KindRule {
        Id id;
        unsigned cap;    // the highest number of a numbered kind
        unsigned vlans;  // the VLAN ids the kind carries
    };
    // The ranges follow the kind numbers: ports and channels first, then the kinds with one VLAN
    // id, those with two, and the numbered ones. The host port, kind 7, has no sub-interface, so
    // 11 to 17 and 21 to 27 hold seven kinds each.
    auto rule_of = [](unsigned k) -> KindRule {
        if (k <= 7) return {Id::port, 0, 0};
        if (k == 8 || k == 9) return {Id::trunk, 0, 0};
        if (k == 10) return {Id::num, 4094, 0};
        if (k >= 11 && k <= 17) return {Id::port, 0, 1};
        if (k == 18) return {Id::trunk, 0, 1};
        if (k == 19) return {Id::num, 1500, 1};
        if (k == 20) return {Id::num, 500, 1};
        if (k >= 21 && k <= 27) return {Id::port, 0, 2};
        if (k == 28) return {Id::trunk, 0, 2};
        // Indexed by k - 29, so the order matters: kind 30, loopback, takes the second entry, 32,
        // and kind 40, wireguard, the twelfth, 16.
        const unsigned caps[] = {500, 32, 10, 500, 500, 1500, 500, 128, 10, 10, 10, 16, 500, 4};  // 29..42
        if (k >= 29 && k <= 42) return {Id::num, caps[k - 29], 0};
        if (k == 43) return {Id::e1, 0, 0};
        if (k == 44) return {Id::num, 4, 0};
        if (k == 45 || k == 46) return {Id::pw, 0, 0};
        if (k == 48) return {Id::num, 10, 0};
        // Reached by 47 and by the numbers above 48.
        return {Id::none, 0, 0};
    };
    auto vlan_ok = [](unsigned v) { return v >= 1 && v <= 4094; };
    auto want_valid = [&](const Desc &d) {
        const KindRule r = rule_of(d.type);
        if (r.id == Id::none) return false;
        // Pseudowires must be decided before the VLAN rule is applied, because their id and
        // neighbour lie over the VLAN fields and could hold any bytes there.
        if (r.id == Id::pw) {
            uint32_t id;
            memcpy(&id, reinterpret_cast<const uint8_t *>(&d) + 1, 4);
            return id != 0;
        }
        // An unused VLAN field must hold the none value exactly. With one id the second field must
        // still be none, so a leftover id makes the descriptor invalid.
        const bool vlans_ok = r.vlans == 0   ? d.vlan1 == ZEXCONFIG_IFACE_VLAN_NONE && d.vlan2 == ZEXCONFIG_IFACE_VLAN_NONE
                              : r.vlans == 1 ? vlan_ok(d.vlan1) && d.vlan2 == ZEXCONFIG_IFACE_VLAN_NONE
                                             : vlan_ok(d.vlan1) && vlan_ok(d.vlan2);
        if (!vlans_ok) return false;
        switch (r.id) {
        case Id::port: return d.unit >= 1 && d.unit <= 4 && d.slot <= 15 && d.number >= 1 && d.number <= 64;
        case Id::e1: return d.unit >= 1 && d.unit <= 4 && d.slot < 13 && d.number == 0;
        // The unit must agree with the number: 12 belongs to unit 0, 13 to unit 1 and 60 to unit
        // 4. A port-channel 13 with unit 0 is therefore invalid.
        case Id::trunk: return d.number >= 1 && d.number <= 60 && d.slot == 0 && d.unit == (d.number - 1) / 12;
        case Id::num: return d.number >= 1 && d.number <= r.cap && d.unit == 0 && d.slot == 0;
        default: return false;
        }
    };
    const unsigned units[] = {0, 1, 4, 5};
    const unsigned slots[] = {0, 1, 12, 13, 15, 16};
    // Mostly pairs of a limit and the number after it, such as 16 and 17 or 500 and 501, so that a
    // bound wrong by one in any kind would show.
    const unsigned numbers[] = {0, 1, 4, 5, 10, 11, 13, 16, 17, 32, 33, 60, 61, 64, 65, 128, 129, 500, 501, 1500, 1501, 4094, 4095};
    const unsigned vlans[] = {0, 1, 4094, 4095, 65535};
    size_t valid = 0, checked = 0;
    // Goes two numbers past the last kind, where no combination of fields may be valid.
    for (unsigned kind = 0; kind <= ZEXconfig_iface_kind_count + 1; ++kind)
        for (unsigned unit : units)
            for (unsigned slot : slots)
                for (unsigned number : numbers)
                    for (unsigned v1 : vlans)
                        for (unsigned v2 : vlans) {
                            const Desc d = with_fields(kind, unit, slot, number, v1, v2);
                            const bool want = want_valid(d);
                            ++checked;
                            valid += want;
                            // The library answers with an int, which is turned into a bool before
                            // it is compared.
                            ASSERT_EQ(want, ZEXconfig_iface_desc_is_valid(&d) != 0)
                                << "kind " << kind << " unit " << unit << " slot " << slot << " number " << number
                                << " vlans " << v1 << "." << v2;
                            char reason[96] = "";
                            ASSERT_EQ(want, ZEXconfig_iface_desc_is_valid_strict(&d, reason, sizeof reason) != 0);
                            // A reason is written exactly when the descriptor is refused. The
                            // buffer is emptied for each descriptor, so an earlier reason cannot
                            // hide a missing one.
                            ASSERT_EQ(want, reason[0] == '\0') << reason;
                        }
    // Pseudowires: only the id matters.
    for (const unsigned kind : {45u, 46u})
        for (const uint32_t id : {0u, 1u, 4294967295u}) {
            Desc d = ZEXconfig_iface_desc_none;
            d.type = static_cast<uint8_t>(kind);
            memcpy(reinterpret_cast<uint8_t *>(&d) + 1, &id, 4);
            // The neighbour is left as the none descriptor has it, which shows that it has no part
            // in the verdict.
            EXPECT_EQ(id != 0, ZEXconfig_iface_desc_is_valid(&d) != 0) << kind << " " << id;
        }
    // Both counts guard against a sweep that compares next to nothing; each kind adds 4 * 6 * 23 *
    // 5 * 5 = 13,800 descriptors.
    EXPECT_GT(valid, 1000u);
    EXPECT_GT(checked - valid, 100000u);
}

// A name with one VLAN id, or two, after an interface of each kind is the
// first sub-interface, or Q-in-Q, kind that writes that kind's word, as a
// walk over the kinds finds it, with the ids in place; a kind without one
// refuses the name.
TEST_F(IfaceTest, VlanIdsAfterEveryKindGiveItsFirstSubKind) {
    // SoftGRE and GRE have predicates of their own, because the general sub-interface test covers
    // only ports and port-channels. Leaving them out would make tunnel sub-interfaces look like
    // base kinds.
    auto is_sub_kind = [](unsigned k) {
        Desc d = ZEXconfig_iface_desc_none;
        d.type = static_cast<uint8_t>(k);
        return ZEXconfig_iface_desc_is_interfaces_sub(&d) || ZEXconfig_iface_desc_is_softgre_sub(&d) ||
               ZEXconfig_iface_desc_is_gre_sub(&d);
    };
    auto is_qinq_kind = [](unsigned k) {
        Desc d = ZEXconfig_iface_desc_none;
        d.type = static_cast<uint8_t>(k);
        return ZEXconfig_iface_desc_is_qinq(&d) != 0;
    };
    // One or two samples for each shape of identifier. Those that do not suit a kind are skipped
    // below, so the list can be the same for all.
    const char *ids[] = {"1/0/1", "1", "13", "2/3", "10.0.0.1 7"};
    int subs = 0, qinqs = 0, refusals = 0;
    for (unsigned base = 0; base < ZEXconfig_iface_kind_count; ++base) {
        const char *word = ZEXconfig_iface_stringize_type(base, 0);
        if (!word || is_sub_kind(base) || is_qinq_kind(base)) continue;
        for (const char *id : ids) {
            const std::string plain = std::string(word) + " " + id;
            Desc b = ZEXconfig_iface_desc_none;
            // Skips an identifier of the wrong shape, and also a name that parses to another kind,
            // so the checks below start from an interface of exactly this kind.
            if (ZEXconfig_iface_parse_desc_try(plain.c_str(), &b) != 0 || b.type != base) continue;
            SCOPED_TRACE(plain);
            for (const int depth : {1, 2}) {
                unsigned want = ZEXconfig_iface_kind_count;
                for (unsigned k = 0; k < ZEXconfig_iface_kind_count && want == ZEXconfig_iface_kind_count; ++k) {
                    const char *w = ZEXconfig_iface_stringize_type(k, 0);
                    // The related kind is found by its word, which it shares with its parent. One
                    // VLAN id asks for a sub-interface kind, two for a Q-in-Q kind.
                    if (w && strcmp(w, word) == 0 && (depth == 1 ? is_sub_kind(k) : is_qinq_kind(k))) want = k;
                }
                const std::string text = plain + (depth == 1 ? ".10" : ".10.20");
                Desc d = ZEXconfig_iface_desc_none;
                const int rc = ZEXconfig_iface_parse_desc_try(text.c_str(), &d);
                // No kind with this word carries that many VLAN ids, so the name has to be refused
                // as a whole and not parsed without its ids.
                if (want == ZEXconfig_iface_kind_count) {
                    EXPECT_EQ(-1, rc) << text;
                    ++refusals;
                    continue;
                }
                ASSERT_EQ(0, rc) << text;
                EXPECT_EQ(want, d.type) << text;
                EXPECT_EQ(10, d.vlan1) << text;
                EXPECT_EQ(depth == 1 ? ZEXCONFIG_IFACE_VLAN_NONE : 20, d.vlan2) << text;
                // The identifier must be that of the plain interface, including the derived unit:
                // "port-channel 13.10" keeps unit 1.
                EXPECT_EQ(b.unit, d.unit) << text;
                EXPECT_EQ(b.slot, d.slot) << text;
                EXPECT_EQ(b.number, d.number) << text;
                EXPECT_EQ(text, name(d)) << text;
                ++(depth == 1 ? subs : qinqs);
            }
        }
    }
    // Eight port kinds and the port-channel have both, the GRE and SoftGRE
    // tunnels a sub-interface only; the rest have neither.
    EXPECT_GE(subs, 9);
    // These are counts of accepted names and not of kinds. A port-channel adds two, because both 1
    // and 13 suit it, so the limits are lower bounds.
    EXPECT_GE(qinqs, 8);
    EXPECT_GT(refusals, 20);
}

TEST_F(IfaceTest, PortIndexesCoverFourUnitsOf28) {
    for (uint32_t i = 0; i < ZEXCONFIG_IFACE_PORTS_MAX; ++i) {
        Desc d = ZEXconfig_iface_desc_none;
        ASSERT_EQ(0, ZEXconfig_iface_port_to_desc(i, &d)) << i;
        // A unit has 28 ports, so index 27 is still in unit 1, 28 starts unit 2, and 111 is the
        // last one, in unit 4.
        EXPECT_EQ(i / 28 + 1, d.unit);
        EXPECT_EQ(static_cast<int>(i), ZEXconfig_iface_desc_to_port(&d));
        Desc back = parsed(name(d).c_str());
        EXPECT_EQ(static_cast<int>(i), ZEXconfig_iface_desc_to_port(&back));
    }
    Desc d = ZEXconfig_iface_desc_none;
    EXPECT_EQ(-1, ZEXconfig_iface_port_to_desc(112, &d));
    // The comma operator fills d before name() receives it. A failed conversion would leave the
    // former content and so give the wrong name.
    EXPECT_EQ("gigabitethernet 1/0/1", name((ZEXconfig_iface_port_to_desc(0, &d), d)));
    // 52 is 28 + 24: the second unit, at position 24, where the gigabit ports end and the
    // ten-gigabit ones begin.
    EXPECT_EQ("tengigabitethernet 2/0/1", name((ZEXconfig_iface_port_to_desc(52, &d), d)));
    Desc other = parsed("gigabitethernet 1/0/25");  // a valid name that the board lacks
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_port(&other));
    Desc sub = parsed("gigabitethernet 1/0/1.5");
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_port(&sub));
    // A sub-interface has no port index of its own, but that of its parent can be asked for. The
    // two parent functions are strict about the kind, so a Q-in-Q is refused by the one for
    // sub-interfaces.
    EXPECT_EQ(0, ZEXconfig_iface_desc_to_parent_sub(&sub));
    Desc qinq = parsed("tengigabitethernet 2/0/2.5.6");
    EXPECT_EQ(53, ZEXconfig_iface_desc_to_parent_qinq(&qinq));
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_parent_sub(&qinq));
}

TEST_F(IfaceTest, PortLayoutCanBeSetAndIsChecked) {
    // The layout describes one unit of 28 positions and applies to all four. An entry gives the
    // kind, slot and number; the unit comes from the port index.
    ZEXconfig_iface_port_layout_entry_t l[28];
    // 0xFF marks a position without a port. A layout may have such gaps, and their indexes have no
    // descriptor.
    for (auto &e : l) e = {0xFF, 0, 0};
    l[0] = {7, 0, 1};   // host port
    l[1] = {6, 0, 1};   // out-of-band port
    l[2] = {3, 1, 4};
    ASSERT_EQ(0, ZEXconfig_iface_port_layout_set(l));
    Desc d = ZEXconfig_iface_desc_none;
    ASSERT_EQ(0, ZEXconfig_iface_port_to_desc(28, &d));
    EXPECT_TRUE(ZEXconfig_iface_desc_is_host_port(&d));
    EXPECT_FALSE(ZEXconfig_iface_desc_is_port_eth(&d));
    EXPECT_EQ("hostport 2/0/1", name(d));
    // 58 is 2 * 28 + 2: unit 3 at position 2, the entry with slot 1 and number 4.
    ASSERT_EQ(0, ZEXconfig_iface_port_to_desc(58, &d));
    EXPECT_EQ("fortygigabitethernet 3/1/4", name(d));
    EXPECT_EQ(-1, ZEXconfig_iface_port_to_desc(3, &d));
    Desc gi = parsed("gigabitethernet 1/0/1");
    // This port exists in the default layout but not in the new one, so the way from name to index
    // follows the layout as well.
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_port(&gi));
    // One name at two positions would have no single index, so the layout is refused.
    l[3] = l[2];  // the same port twice
    EXPECT_EQ(-1, ZEXconfig_iface_port_layout_set(l));
    l[3] = {9, 0, 1};  // not a port kind
    EXPECT_EQ(-1, ZEXconfig_iface_port_layout_set(l));
    // A refused layout must not be taken over in part; the one set first still answers.
    EXPECT_EQ("hostport 2/0/1", name((ZEXconfig_iface_port_to_desc(28, &d), d)));  // unchanged
}

TEST_F(IfaceTest, NumberedKindsUseIndexPlusOne) {
    // A pair of conversions with the number of indexes it covers and the name of index 0. Valid
    // indexes run from 0 to cap - 1, while the names count from 1, except for e1, which starts at
    // slot 0 of unit 1.
    struct Conv {
        int (*to_desc)(uint32_t, Desc *);
        int (*to_idx)(const Desc *);
        uint32_t cap;
        const char *first;
    } convs[] = {
        {ZEXconfig_iface_trunk_to_desc, ZEXconfig_iface_desc_to_trunk, 60, "port-channel 1"},
        {ZEXconfig_iface_bridge_to_desc, ZEXconfig_iface_desc_to_bridge, 500, "bridge 1"},
        {ZEXconfig_iface_e1_link_to_desc, ZEXconfig_iface_desc_to_e1_link, 52, "e1 1/0"},
        {ZEXconfig_iface_multilink_to_desc, ZEXconfig_iface_desc_to_multilink, 4, "multilink 1"},
        {ZEXconfig_iface_loopback_to_desc, ZEXconfig_iface_desc_to_loopback, 32, "loopback 1"},
        {ZEXconfig_iface_modem_to_desc, ZEXconfig_iface_desc_to_modem, 10, "modem 1"},
        {ZEXconfig_iface_gre_to_desc, ZEXconfig_iface_desc_to_gre, 500, "gre 1"},
        {ZEXconfig_iface_vti_to_desc, ZEXconfig_iface_desc_to_vti, 500, "vti 1"},
        {ZEXconfig_iface_lt_to_desc, ZEXconfig_iface_desc_to_lt, 128, "lt 1"},
        {ZEXconfig_iface_wireguard_to_desc, ZEXconfig_iface_desc_to_wireguard, 16, "wireguard 1"},
        {ZEXconfig_iface_softgre_to_desc, ZEXconfig_iface_desc_to_softgre, 1500, "softgre 1"},
        {ZEXconfig_iface_pppoe_to_desc, ZEXconfig_iface_desc_to_pppoe, 10, "pppoe 1"},
    };
    Desc gre = parsed("gre 7");
    for (const auto &c : convs) {
        Desc d = ZEXconfig_iface_desc_none;
        ASSERT_EQ(0, c.to_desc(0, &d)) << c.first;
        EXPECT_EQ(c.first, name(d));
        // The first, a middle and the last index, each converted back directly and also by way of
        // its name.
        for (uint32_t i : {0u, c.cap / 2, c.cap - 1}) {
            ASSERT_EQ(0, c.to_desc(i, &d)) << c.first << i;
            EXPECT_EQ(static_cast<int>(i), c.to_idx(&d)) << c.first << i;
            Desc back = parsed(name(d).c_str());
            EXPECT_EQ(static_cast<int>(i), c.to_idx(&back));
        }
        Desc keep = d;
        // cap is the first index out of range; it must fail and leave the last good descriptor as
        // it was.
        EXPECT_EQ(-1, c.to_desc(c.cap, &d)) << c.first;
        EXPECT_EQ(0, ZEXconfig_iface_desc_cmp(&keep, &d));
        // A gre descriptor is the wrong kind for all the conversions but its own, which is
        // therefore left out.
        if (c.to_idx != ZEXconfig_iface_desc_to_gre) {
            EXPECT_EQ(-1, c.to_idx(&gre)) << c.first;
        }
    }
    Desc d = ZEXconfig_iface_desc_none;
    ASSERT_EQ(0, ZEXconfig_iface_trunk_to_desc(12, &d));
    EXPECT_EQ(1, d.unit);
    // This gives the number in the name, 13, and not the index 12 that the descriptor was made
    // from.
    EXPECT_EQ(13, ZEXconfig_iface_desc_get_trunk_num(&d));
    EXPECT_EQ(-1, ZEXconfig_iface_desc_get_trunk_num(&gre));
    ASSERT_EQ(0, ZEXconfig_iface_e1_link_to_desc(51, &d));
    // A unit has 13 links, slots 0 to 12: index 51 is 3 * 13 + 12 and so slot 12 of unit 4.
    EXPECT_EQ("e1 4/12", name(d));
    // Unlike the conversions above, a VLAN is given by its id and not by index plus one, so 0 is
    // out of range here and 4095 too.
    ASSERT_EQ(0, ZEXconfig_iface_vlan_to_desc(100, &d));
    EXPECT_EQ("vlan 100", name(d));
    EXPECT_EQ(100, ZEXconfig_iface_desc_to_vlan(&d));
    EXPECT_EQ(-1, ZEXconfig_iface_vlan_to_desc(0, &d));
    EXPECT_EQ(-1, ZEXconfig_iface_vlan_to_desc(4095, &d));
}

TEST_F(IfaceTest, KindTests) {
    // Pairs that are easily confused stand together. An oob port is a port but not an Ethernet
    // one, and a GRE sub-interface is a tunnel but not a general sub-interface. For port-channels
    // the derived unit decides: 1 has none, 13 belongs to unit 1 and is local, 25 belongs to unit
    // 2 and is not.
    struct Case {
        const char *text;
        int (*test)(const Desc *);
        bool expect;
    } cases[] = {
        {"gigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_gig, true},
        {"gigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_ten, false},
        {"tengigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_ten, true},
        {"twentyfivegigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_twe, true},
        {"fortygigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_fo, true},
        {"fiftygigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_fi, true},
        {"hundredgigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_hu, true},
        {"hundredgigabitethernet 1/0/1", ZEXconfig_iface_desc_is_port_eth, true},
        {"oob 1/0/1", ZEXconfig_iface_desc_is_port_eth, false},
        {"oob 1/0/1", ZEXconfig_iface_desc_is_port, true},
        {"hostport 1/0/1", ZEXconfig_iface_desc_is_host_port, true},
        {"port-channel 1", ZEXconfig_iface_desc_is_trunk, true},
        {"port-channel 1", ZEXconfig_iface_desc_is_port, false},
        {"hostport-channel 1", ZEXconfig_iface_desc_is_trunk, false},
        {"hostport-channel 1", ZEXconfig_iface_desc_is_trunk_any, true},
        {"port-channel 1.5", ZEXconfig_iface_desc_is_trunk_sub, true},
        {"port-channel 1.5", ZEXconfig_iface_desc_is_interfaces_sub, true},
        {"port-channel 1.5", ZEXconfig_iface_desc_is_port_sub, false},
        {"oob 1/0/1.5", ZEXconfig_iface_desc_is_port_sub, true},
        {"gre 1.5", ZEXconfig_iface_desc_is_sub, false},
        {"gre 1.5", ZEXconfig_iface_desc_is_gre_sub, true},
        {"gre 1.5", ZEXconfig_iface_desc_is_tunnel, true},
        {"softgre 1.5", ZEXconfig_iface_desc_is_softgre_sub, true},
        {"gigabitethernet 1/0/1.5.6", ZEXconfig_iface_desc_is_port_qinq, true},
        {"port-channel 1.5.6", ZEXconfig_iface_desc_is_trunk_qinq, true},
        {"port-channel 1.5.6", ZEXconfig_iface_desc_is_qinq, true},
        {"vti 1", ZEXconfig_iface_desc_is_tunnel, true},
        {"loopback 1", ZEXconfig_iface_desc_is_tunnel, false},
        {"bridge 1", ZEXconfig_iface_desc_is_tunnel, false},
        {"bridge 1", ZEXconfig_iface_desc_is_bridge, true},
        {"wireguard 1", ZEXconfig_iface_desc_is_tunnel, true},
        {"e1 1/0", ZEXconfig_iface_desc_is_e1_link, true},
        {"e1 1/0", ZEXconfig_iface_desc_is_unit_slot, true},
        {"gre 1", ZEXconfig_iface_desc_is_unit_slot, false},
        {"port-channel 1", ZEXconfig_iface_desc_is_unit_slot, true},
        {"port-channel 1", ZEXconfig_iface_desc_unit_is_unspec, true},
        {"port-channel 13", ZEXconfig_iface_desc_unit_is_unspec, false},
        {"port-channel 13", ZEXconfig_iface_desc_unit_is_local, true},
        {"port-channel 25", ZEXconfig_iface_desc_unit_is_local, false},
        {"gigabitethernet 2/0/1", ZEXconfig_iface_desc_unit_is_local, false},
        {"gre 1", ZEXconfig_iface_desc_unit_is_local, true},
        {"gigabitethernet 1/0/1", ZEXconfig_iface_desc_is_legal_bridge_interface, true},
        {"hostport 1/0/1", ZEXconfig_iface_desc_is_legal_bridge_interface, false},
        {"l2tpv3 1", ZEXconfig_iface_desc_is_legal_bridge_interface, true},
        {"loopback 1", ZEXconfig_iface_desc_has_secondary_addresses, true},
        {"gre 1", ZEXconfig_iface_desc_has_secondary_addresses, false},
        {"pppoe 1", ZEXconfig_iface_desc_is_ppp_interface, true},
        {"vlan 1", ZEXconfig_iface_desc_is_dhcp_interface, true},
    };
    for (const auto &c : cases) {
        Desc d = parsed(c.text);
        // The predicates return int and may use any nonzero value for yes, so only zero or nonzero
        // is compared.
        EXPECT_EQ(c.expect, c.test(&d) != 0) << c.text;
    }
    // Null is answered with no, so callers may pass it without a test of their own.
    EXPECT_EQ(0, ZEXconfig_iface_desc_is_port(nullptr));
    EXPECT_EQ(0, ZEXconfig_iface_desc_unit_is_local(nullptr));
}

TEST_F(IfaceTest, UnitsSets) {
    // Bit n stands for unit n, and bit 0 is set in each result. Unit 1 gives 0x03, unit 2 0x05 and
    // unit 4 0x11. An interface without a unit, such as gre 1 or port-channel 12, gives 0x1F, all
    // four units.
    struct Case {
        const char *text;
        unsigned units;
    } cases[] = {{"gigabitethernet 1/0/1", 0x03}, {"gigabitethernet 4/0/1.5", 0x11},
                 {"e1 2/3", 0x05},                {"port-channel 12", 0x1F},
                 {"port-channel 13", 0x03},       {"gre 1", 0x1F}};
    for (const auto &c : cases) {
        Desc d = parsed(c.text);
        ZEXobject_units_set u = 0;
        ASSERT_EQ(0, ZEXconfig_iface_desc_to_units_set(&d, &u));
        EXPECT_EQ(c.units, u) << c.text;
    }
    Desc a = parsed("gigabitethernet 1/0/1"), b = parsed("gigabitethernet 2/0/1");
    ZEXobject_units_set *ua = ZEXconfig_iface_desc_to_units_set_static(&a);
    ZEXobject_units_set *ub = ZEXconfig_iface_desc_to_units_set_static(&b);
    ASSERT_TRUE(ua && ub);
    // Both results are read after the second call, so the static variant must not hand out one
    // buffer twice in a row.
    EXPECT_EQ(0x03, *ua);  // still valid after the next call
    EXPECT_EQ(0x05, *ub);
    Desc none = ZEXconfig_iface_desc_none;
    // 0x40 is no set that a descriptor could give; it must still be there after the failure.
    ZEXobject_units_set u = 0x40;
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_units_set(&none, &u));
    EXPECT_EQ(0x40, u);
    EXPECT_EQ(nullptr, ZEXconfig_iface_desc_to_units_set_static(&none));
}

TEST_F(IfaceTest, Parents) {
    Desc parent = ZEXconfig_iface_desc_none;
    Desc sub = parsed("tengigabitethernet 1/0/2.7");
    ASSERT_EQ(1, ZEXconfig_iface_sub_desc_to_parent_desc(&sub, &parent));
    EXPECT_EQ("tengigabitethernet 1/0/2", name(parent));
    Desc gsub = parsed("gre 3.7");
    ASSERT_EQ(1, ZEXconfig_iface_sub_desc_to_parent_desc(&gsub, &parent));
    EXPECT_EQ("gre 3", name(parent));
    Desc q = parsed("port-channel 14.7.8");
    ASSERT_EQ(1, ZEXconfig_iface_qinq_desc_to_parent_desc(&q, &parent));
    EXPECT_EQ("port-channel 14", name(parent));
    // The index and not the number: port-channel 14 has index 13.
    EXPECT_EQ(13, ZEXconfig_iface_desc_to_parent_qinq(&q));
    // Goes up one level only: the inner VLAN id is dropped and the outer one kept, while the call
    // before removes both.
    ASSERT_EQ(1, ZEXconfig_iface_qinq_desc_to_sub_parent_desc(&q, &parent));
    EXPECT_EQ("port-channel 14.7", name(parent));
    Desc port = parsed("gigabitethernet 1/0/1");
    parent = ZEXconfig_iface_desc_none;
    // For a kind the function is not meant for the answer is 0 and the output is not written. The
    // comparison with the none descriptor at the end relies on the reset just above.
    EXPECT_EQ(0, ZEXconfig_iface_sub_desc_to_parent_desc(&port, &parent));
    EXPECT_EQ(0, ZEXconfig_iface_qinq_desc_to_parent_desc(&sub, &parent));
    EXPECT_EQ(0, ZEXconfig_iface_desc_cmp(&parent, &ZEXconfig_iface_desc_none));
}

TEST_F(IfaceTest, CompareAndSortInPrintOrder) {
    std::vector<Desc> v = {parsed("port-channel 2"), parsed("gigabitethernet 1/0/10"),
                           parsed("gigabitethernet 1/0/2.5"), parsed("gigabitethernet 1/0/2"),
                           parsed("gigabitethernet 1/0/2.4")};
    ZEXconfig_iface_desc_sort(v.data(), v.size());
    std::vector<std::string> names;
    for (const auto &d : v) names.push_back(name(d));
    // The order is by kind first, so port-channel 2 stands between the plain ports and their
    // sub-interfaces. Within a kind numbers compare as numbers: 2 comes before 10, which a
    // comparison of the texts would reverse.
    EXPECT_EQ((std::vector<std::string>{"gigabitethernet 1/0/2", "gigabitethernet 1/0/10",
                                        "port-channel 2", "gigabitethernet 1/0/2.4",
                                        "gigabitethernet 1/0/2.5"}),
              names);
    Desc a = parsed("gre 1"), b = parsed("gre 1"), c = parsed("gre 2");
    EXPECT_EQ(0, ZEXconfig_iface_desc_cmp(&a, &b));
    EXPECT_LT(ZEXconfig_iface_desc_cmp(&a, &c), 0);
    EXPECT_GT(ZEXconfig_compare_desc(&c, &a), 0);
    EXPECT_EQ(0, ZEXconfig_iface_desc_special_cmp(&a, &b));
    // This comparison only tells same from different: it gives 1 in both directions, so it cannot
    // be used for sorting.
    EXPECT_EQ(1, ZEXconfig_iface_desc_special_cmp(&c, &a));
    EXPECT_EQ(1, ZEXconfig_iface_desc_special_cmp(&a, &c));
    // A null descriptor is different from a real one and does not stop the comparison.
    EXPECT_NE(0, ZEXconfig_iface_desc_cmp(&a, nullptr));
    Desc none;
    ZEXconfig_iface_desc_init(&none);
    EXPECT_EQ(0, ZEXconfig_iface_desc_cmp(&none, &ZEXconfig_iface_desc_none));
}

TEST_F(IfaceTest, ByteSwapSwapsTheWordsOnly) {
    Desc d = parsed("gigabitethernet 1/2/3.258.259");
    // Only the 16-bit fields change: 258 is 0x0102 and becomes 0x0201, 259 becomes 0x0301 and 3
    // becomes 0x0300. Kind, unit and slot are single bytes. A second swap restores the descriptor,
    // and until then it must not be used as a name.
    ZEXconfig_iface_desc_t_bswap(&d);
    EXPECT_EQ(21, d.type);
    EXPECT_EQ(1, d.unit);
    EXPECT_EQ(2, d.slot);
    EXPECT_EQ(0x0201, d.vlan1);
    EXPECT_EQ(0x0301, d.vlan2);
    EXPECT_EQ(0x0300, d.number);
    ZEXconfig_iface_desc_t_bswap(&d);
    EXPECT_EQ("gigabitethernet 1/2/3.258.259", name(d));
}

TEST_F(IfaceTest, ChannelGroupNeedsAnExistingPortChannel) {
    // A port-channels list: header, 60 slot pointers.
    std::vector<uint8_t> list(9 + 4 * 60, 0);
    ZEXobject_header_t active{}, inactive{};
    active.obj_flags = ZEXobject_flag_active;
    // The slots hold four-byte pointers, so the test depends on addresses that fit into 32 bits.
    uint32_t p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&active));
    // Slots count from 0, so port-channel 13 is in slot 12.
    memcpy(&list[9 + 4 * 12], &p, 4);  // port-channel 13
    p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&inactive));
    memcpy(&list[9 + 4 * 0], &p, 4);   // port-channel 1, reset
    Desc d = ZEXconfig_iface_desc_none;
    ASSERT_EQ(0, ZEXconfig_iface_channel_group_to_desc_by_idx(list.data(), 13, 0, &d));
    EXPECT_EQ("port-channel 13", name(d));
    // Three ways not to exist: 1 has a record that is not active, 2 has an empty slot, and 61 lies
    // beyond the 60 slots.
    EXPECT_NE(0, ZEXconfig_iface_channel_group_to_desc_by_idx(list.data(), 1, 0, &d));
    EXPECT_NE(0, ZEXconfig_iface_channel_group_to_desc_by_idx(list.data(), 2, 0, &d));
    EXPECT_NE(0, ZEXconfig_iface_channel_group_to_desc_by_idx(list.data(), 61, 0, &d));
    // The group exists, but 112 is past the last port index, 111.
    EXPECT_NE(0, ZEXconfig_iface_channel_group_to_desc_by_idx(list.data(), 13, 112, &d));
    EXPECT_NE(0, ZEXconfig_iface_channel_group_to_desc_by_idx(nullptr, 13, 0, &d));
}

TEST_F(IfaceTest, TunnelSubSearchStopsAtTheFirstInactiveRecord) {
    // Room for four records of 1520 bytes after the list's header of nine. The zeros make a record
    // inactive until put() sets its flag.
    std::vector<uint8_t> list(9 + 1520 * 4, 0);
    auto put = [&](size_t i, const char *text) {
        uint8_t *e = &list[9 + 1520 * i];
        e[4] = ZEXobject_flag_active;
        Desc d = parsed(text);
        // The descriptor stands right after the record's own header of nine bytes, the flag within
        // that header at byte 4.
        memcpy(e + 9, &d, 9);
    };
    put(0, "gre 1.5");
    put(1, "softgre 2.6");
    // Record 2 stays inactive, so the search ends there and this one is not found although it is
    // active and matches. Active records must therefore stand together at the front of the list.
    put(3, "gre 1.9");  // behind an inactive record
    Desc a = parsed("softgre 2.6"), b = parsed("gre 1.9"), c = parsed("gre 1.6");
    EXPECT_EQ(1, ZEXconfig_iface_desc_to_tunnel_sub(&a, list.data()));
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_tunnel_sub(&b, list.data()));
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_tunnel_sub(&c, list.data()));
}

// Collects the names an iterator visits. For a refused text it also checks that the iterator is
// already at its end and gives null, so a loop over it would do nothing.
std::vector<std::string> walk(const char *text) {
    ZEXconfig_iface_it_t it;
    std::vector<std::string> out;
    if (ZEXconfig_iface_it_begin(&it, text) != 0) {
        EXPECT_TRUE(ZEXconfig_iface_it_is_end(&it));
        EXPECT_EQ(nullptr, ZEXconfig_iface_it_get(&it));
        return {"<refused>"};
    }
    // The end is tested before the first read; the descriptor from get is turned into a name
    // before next moves on.
    for (; !ZEXconfig_iface_it_is_end(&it); ZEXconfig_iface_it_next(&it))
        out.push_back(name(*ZEXconfig_iface_it_get(&it)));
    return out;
}

TEST_F(IfaceTest, IteratorWalksRangesAndLists) {
    using V = std::vector<std::string>;
    EXPECT_EQ((V{"gigabitethernet 1/0/1", "gigabitethernet 1/0/2", "gigabitethernet 1/0/3",
                 "gigabitethernet 1/0/4"}),
              walk("gigabitethernet 1/0/1-4"));
    // The word is written once and holds for the whole list, which mixes ranges and single
    // numbers.
    EXPECT_EQ((V{"port-channel 12", "port-channel 13", "port-channel 20"}),
              walk("port-channel 12-13,20"));
    // A range varies the last part only, here the VLAN id from 10 to 11. After the comma a full
    // identifier follows, so it can name another unit and have no VLAN id.
    EXPECT_EQ((V{"gigabitethernet 1/0/2.10", "gigabitethernet 1/0/2.11", "gigabitethernet 2/0/1"}),
              walk("gi 1/0/2.10-11,2/0/1"));
    EXPECT_EQ((V{"gre 5"}), walk("gre 5"));
    // A range may not run backwards or pass the kind's limit, empty items are refused, and so is a
    // second dash. The whole text is refused at the start and not when the walk reaches the bad
    // item.
    const char *bad[] = {"gre", "gre 5-4", "gre 1-501", "gre 1,", "gre ,1", "gre 1,,2", "po 0-2",
                         "gigabitethernet 1/0/1-", "foo 1-2", "gre 1-2-3"};
    for (const char *t : bad) EXPECT_EQ((V{"<refused>"}), walk(t)) << t;
}

}  // namespace

#include "lh.h"

namespace {
TEST_F(IfaceTest, LocalUnitFollowsTheUtilityLibrary) {
    Desc u2 = parsed("gigabitethernet 2/0/1"), u1 = parsed("gigabitethernet 1/0/1"), gre = parsed("gre 1");
    // The local unit is a setting of the process. Ports follow it at once, while a gre tunnel has
    // no unit and stays local whatever it is.
    lh_unit_id_set(2);
    EXPECT_TRUE(ZEXconfig_iface_desc_unit_is_local(&u2));
    EXPECT_FALSE(ZEXconfig_iface_desc_unit_is_local(&u1));
    EXPECT_TRUE(ZEXconfig_iface_desc_unit_is_local(&gre));
    // Back to 1, which the kind tests above expect, and at the same time the check that the answer
    // changes again.
    lh_unit_id_set(1);
    EXPECT_TRUE(ZEXconfig_iface_desc_unit_is_local(&u1));
}
}  // namespace

namespace {

// Makes a zeroed record with the type in its first four bytes and the naming field after the
// nine-byte header. total must be at least 9 + size, because the copies are not checked.
std::vector<uint8_t> record(uint32_t type, const void *field, size_t size, size_t total = 64) {
    std::vector<uint8_t> r(total, 0);
    memcpy(r.data(), &type, 4);
    memcpy(r.data() + 9, field, size);
    return r;
}

TEST_F(IfaceTest, RecordsGiveTheirDescriptors) {
    // What the field means depends on the type. In most of them it is an index from 0: 29 is 28 +
    // 1, the second port of unit 2, and 14 is 13 + 1, slot 1 of unit 2. Types 87 and 34 hold the
    // number itself.
    struct Case {
        uint32_t type;
        uint32_t field;
        size_t size;
        const char *name;
    } cases[] = {{57, 29, 4, "gigabitethernet 2/0/2"}, {55, 12, 4, "port-channel 13"},
                 {81, 14, 4, "e1 2/1"},                {83, 3, 4, "multilink 4"},
                 {151, 0, 4, "bridge 1"},              {97, 6, 4, "gre 7"},
                 {101, 499, 4, "vti 500"},             {117, 0, 4, "softgre 1"},
                 {53, 31, 1, "loopback 32"},           {87, 1, 4, "modem 1"},
                 {34, 100, 4, "vlan 100"}};
    for (const auto &c : cases) {
        // For type 53 only the first byte of the field is copied. That byte is 31 on a
        // little-endian machine, which the case relies on.
        auto r = record(c.type, &c.field, c.size);
        Desc d = ZEXconfig_iface_desc_none;
        ASSERT_EQ(0, ZEXconfig_iface_to_desc(r.data(), &d)) << c.name;
        EXPECT_EQ(c.name, name(d));
    }
    Desc sub = parsed("port-channel 2.7");
    // A record of this type holds a whole descriptor where the others have an index.
    auto r = record(72, &sub, sizeof sub);
    Desc d = ZEXconfig_iface_desc_none;
    ASSERT_EQ(0, ZEXconfig_iface_to_desc(r.data(), &d));
    EXPECT_EQ("port-channel 2.7", name(d));
    // Unnamed records and unknown types give no descriptor.
    uint32_t unnamed = 0xFFFFFFFF, zero = 0;
    uint8_t no_index = 0xFF;
    d = ZEXconfig_iface_desc_none;
    EXPECT_EQ(-1, ZEXconfig_iface_to_desc(record(57, &unnamed, 4).data(), &d));
    EXPECT_EQ(-1, ZEXconfig_iface_to_desc(record(87, &zero, 4).data(), &d));
    EXPECT_EQ(-1, ZEXconfig_iface_to_desc(record(53, &no_index, 1).data(), &d));
    EXPECT_EQ(-1, ZEXconfig_iface_to_desc(record(74, &ZEXconfig_iface_desc_none, 9).data(), &d));
    EXPECT_EQ(-1, ZEXconfig_iface_to_desc(record(1, &zero, 4).data(), &d));
    // None of the five failures may have written to d.
    EXPECT_EQ(0, ZEXconfig_iface_desc_cmp(&d, &ZEXconfig_iface_desc_none));
}

TEST_F(IfaceTest, PortChannelMembership) {
    std::vector<uint8_t> root(9 + 65 + 4 * 112, 0);
    std::vector<uint8_t> member(600, 0), free_port(600, 0);
    // The group field holds the number of the port-channel. 61, one more than the highest number,
    // means that the port is in none.
    uint32_t group = 3, none = 61;
    memcpy(&member[502], &group, 4);
    memcpy(&free_port[502], &none, 4);
    auto put = [&](int idx, std::vector<uint8_t> &port) {
        // Only the address is stored, cut to 32 bits as in the channel group test. The vectors
        // must stay alive and must not grow while root points into them.
        uint32_t p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(port.data()));
        memcpy(&root[74 + 4 * idx], &p, 4);
    };
    put(0, member);
    put(1, free_port);
    Desc m = parsed("gigabitethernet 1/0/1"), f = parsed("gigabitethernet 1/0/2"),
         empty = parsed("gigabitethernet 1/0/3"), po = parsed("port-channel 3");
    ZEXobject_error_description err{};
    // The description already has text in it, and end points at its terminator. The message has to
    // be added there and must not replace what the caller wrote.
    strcpy(err.text, "check: ");
    err.end = err.text + strlen(err.text);
    EXPECT_NE(0, ZEXconfig_interface_is_in_port_channel(root.data(), &m, &err));
    EXPECT_STREQ("check: interface 'gigabitethernet 1/0/1' is used in port-channel 3", err.text);
    // end has moved to the new terminator, so a further message could follow.
    EXPECT_EQ(err.text + strlen(err.text), err.end);
    // The description is optional; without it the answer is the same.
    EXPECT_NE(0, ZEXconfig_interface_is_in_port_channel(root.data(), &m, nullptr));
    EXPECT_EQ(0, ZEXconfig_interface_is_in_port_channel(root.data(), &f, &err));
    // The third port has a null pointer in root and counts as not being a member. A port-channel
    // is not a port and cannot be one either.
    EXPECT_EQ(0, ZEXconfig_interface_is_in_port_channel(root.data(), &empty, &err));
    EXPECT_EQ(0, ZEXconfig_interface_is_in_port_channel(root.data(), &po, &err));
    EXPECT_EQ(-1, ZEXconfig_interface_is_in_port_channel(nullptr, &m, &err));
}

}  // namespace

namespace {

TEST_F(IfaceTest, SameInterfaceComparison) {
    // The answer is 0 for the same interface and 1 for different ones, with no order implied.
    // Unit, VLAN id and, for pseudowires, the neighbour are enough to tell two apart.
    struct Case {
        const char *a, *b;
        int expect;
    } cases[] = {{"gre 1", "gre 1", 0},
                 {"gre 1", "gre 2", 1},
                 {"gre 1", "vti 1", 1},
                 {"gigabitethernet 1/0/1.5", "gigabitethernet 1/0/1.5", 0},
                 {"gigabitethernet 1/0/1.5", "gigabitethernet 2/0/1.5", 1},
                 {"gigabitethernet 1/0/1.5", "gigabitethernet 1/0/1.6", 1},
                 {"port-channel 1", "port-channel 1", 0},
                 {"pw 10.0.0.1 100", "pw 10.0.0.1 100", 0},
                 {"pw 10.0.0.1 100", "pw 10.0.0.2 100", 1}};
    for (const auto &c : cases) {
        Desc a = parsed(c.a), b = parsed(c.b);
        EXPECT_EQ(c.expect, ZEXconfig_iface_desc_special_cmp(&a, &b)) << c.a << " / " << c.b;
    }
    // An unspecified unit matches any unit of the same port number.
    Desc a = parsed("gigabitethernet 1/0/1"), b = a;
    b.unit = 0;
    EXPECT_EQ(0, ZEXconfig_iface_desc_special_cmp(&a, &b));
    // The plain comparison looks at the unit too, so the two functions cannot replace each other.
    EXPECT_NE(0, ZEXconfig_iface_desc_cmp(&a, &b));
}

TEST_F(IfaceTest, PseudowiresAndInterfaceIndexes) {
    Desc pw = ZEXconfig_iface_desc_none;
    // The largest 32-bit id, which a parser working with signed numbers could not hold.
    ASSERT_EQ(0, ZEXconfig_iface_pw_name_to_desc("pw 10.0.0.1 4294967295", &pw));
    EXPECT_EQ(45, pw.type);
    uint32_t id, neighbour;
    memcpy(&id, reinterpret_cast<uint8_t *>(&pw) + 1, 4);
    memcpy(&neighbour, reinterpret_cast<uint8_t *>(&pw) + 5, 4);
    EXPECT_EQ(4294967295u, id);
    EXPECT_EQ(0x0A000001u, neighbour);
    // The accessors read the same bytes, for both pseudowire kinds.
    EXPECT_EQ(id, ZEXconfig_iface_desc_pw_id(&pw));
    EXPECT_EQ(neighbour, ZEXconfig_iface_desc_pw_neighbour(&pw));
    Desc dypw = ZEXconfig_iface_desc_none;
    ASSERT_EQ(0, ZEXconfig_iface_pw_name_to_desc("dypw 192.168.1.254 7", &dypw));
    EXPECT_EQ(7u, ZEXconfig_iface_desc_pw_id(&dypw));
    EXPECT_EQ(0xC0A801FEu, ZEXconfig_iface_desc_pw_neighbour(&dypw));
    // Null gives 0, which for the id cannot be mistaken for a real one, because a pseudowire with
    // id 0 is invalid.
    EXPECT_EQ(0u, ZEXconfig_iface_desc_pw_id(nullptr));
    EXPECT_EQ(0u, ZEXconfig_iface_desc_pw_neighbour(nullptr));
    // Exactly enough for the longest name with the short word: 2 + 1 + 15 + 1 + 10 characters and
    // a terminator.
    char buf[30];
    ASSERT_EQ(0, ZEXconfig_iface_desc_to_pw_name(&pw, 1, buf, sizeof buf));
    EXPECT_STREQ("pw 10.0.0.1 4294967295", buf);
    // The byte where other kinds keep their unit belongs to the id here, so the kind must be
    // looked at first. A pseudowire has no unit and its set covers all of them.
    EXPECT_TRUE(ZEXconfig_iface_desc_unit_is_unspec(&pw));
    ZEXobject_units_set u = 0;
    ASSERT_EQ(0, ZEXconfig_iface_desc_to_units_set(&pw, &u));
    EXPECT_EQ(0x1F, u);
    Desc d = ZEXconfig_iface_desc_none;
    // In turn: id 0, no id, an address part above 255, an address that is not dotted, another
    // kind, and an id of 2^32, one more than fits.
    for (const char *bad : {"pw 10.0.0.1 0", "pw 10.0.0.1", "pw 10.0.0.256 1", "pw 1 1", "gre 1",
                            "pw 10.0.0.1 4294967296"})
        EXPECT_EQ(-1, ZEXconfig_iface_pw_name_to_desc(bad, &d)) << bad;
    Desc gre = parsed("gre 1");
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_pw_name(&gre, 1, buf, sizeof buf));

    Desc a = parsed("gigabitethernet 1/0/1"), b = parsed("port-channel 2.5");
    // Interface indexes are positive, differ between the two interfaces and stay the same when
    // asked for again. The way back starts from such an index; 0 and one that was not given out
    // are refused.
    int ia = ZEXconfig_iface_desc_to_ifindex(&a), ib = ZEXconfig_iface_desc_to_ifindex(&b);
    ASSERT_GT(ia, 0);
    ASSERT_GT(ib, 0);
    EXPECT_NE(ia, ib);
    EXPECT_EQ(ia, ZEXconfig_iface_desc_to_ifindex(&a));
    ASSERT_EQ(0, ZEXconfig_iface_ifindex_to_desc(static_cast<uint32_t>(ib), &d));
    EXPECT_EQ("port-channel 2.5", name(d));
    EXPECT_EQ(-1, ZEXconfig_iface_ifindex_to_desc(0, &d));
    EXPECT_EQ(-1, ZEXconfig_iface_ifindex_to_desc(100000, &d));
    EXPECT_EQ(-1, ZEXconfig_iface_desc_to_ifindex(&ZEXconfig_iface_desc_none));
}

}  // namespace

// Whether the device runs cluster units is a process setting: on by default,
// off when a process says so; any nonzero value turns it on.
TEST(UnitSupport, DefaultAndSetting) {
    // Holds only if nothing in the process has called the setter before, so other tests must leave
    // the setting at its default.
    EXPECT_EQ(ZEXconfig_unit_is_supported(), 1);
    const struct {
        int set, answer;
    } cases[] = {{0, 0}, {1, 1}, {0, 0}, {7, 1}, {-1, 1}};
    // 7 and -1 both read back as 1, so the answer is always 0 or 1 and not the value that was set.
    for (const auto &c : cases) {
        ZEXconfig_unit_supported_set(c.set);
        EXPECT_EQ(ZEXconfig_unit_is_supported(), c.answer) << c.set;
    }
    // Restores the default for tests that run later in the same process.
    ZEXconfig_unit_supported_set(1);
}
