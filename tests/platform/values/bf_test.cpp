/*
 * Checks bit fields that carry their own bit count: first the shared bit operations and the
 * hexadecimal form, then the list texts of VLANs, E1 timeslots, alarms and layer 2 protocols.
 * Fields start empty from one helper, and two more helpers pass them through a JSON string, so
 * that a list is parsed into bits and printed back in its normal form. Alarm names come from a
 * registry shared by the whole process, which the alarm test resets before it starts and again
 * after changing the names.
 */
#include <gtest/gtest.h>
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "zexconfig_bf.h"
#include "zex_system.h"

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Returns an empty field of cnt bits. The 0xAA fill makes bits that clear_all misses show up as
// set. The count has to be written between the two calls: memset would overwrite it, and clear_all
// is passed no size.
template <class F>
F fresh(uint16_t cnt) {
    F f;
    memset(&f, 0xAA, sizeof f);
    f.cnt = cnt;
    ZEXconfig_bf_base_clear_all(&f);
    return f;
}

template <class F, class Ser>
std::string serialized(Ser ser, const F &f) {
    Json o(cJSON_CreateObject(), cJSON_Delete);
    EXPECT_EQ(0, ser(o.get(), "k", &f));
    const char *s = cJSON_GetStringValue(cJSON_GetObjectItem(o.get(), "k"));
    return s ? s : "<none>";
}

// Hands the deserializer a bare JSON string and returns its code unchanged, 0 for success. The
// caller owns f and can see what a refused text did to it.
template <class F, class De>
int deserialized(De de, const char *text, F &f) {
    Json item(cJSON_CreateString(text), cJSON_Delete);
    return de(item.get(), &f);
}

// 113 bits are numbered 0 to 112, so bit 112 can be set while 113 is refused with -1. Reading a
// bit gives 1 or 0, and -1 when the bit is out of range or the field is null.
TEST(BitFieldBase, BitsCountAndBounds) {
    auto f = fresh<ZEXconfig_bf_alarms_t>(113);
    EXPECT_EQ(113u, ZEXconfig_bf_base_cnt(&f));
    EXPECT_TRUE(ZEXconfig_bf_base_is_empty(&f));
    EXPECT_EQ(0, ZEXconfig_bf_base_set_bit(&f, 41));
    EXPECT_EQ(0, ZEXconfig_bf_base_set_bit(&f, 112));
    EXPECT_EQ(-1, ZEXconfig_bf_base_set_bit(&f, 113));
    EXPECT_EQ(1, ZEXconfig_bf_base_get_bit(&f, 41));
    EXPECT_EQ(0, ZEXconfig_bf_base_get_bit(&f, 40));
    EXPECT_EQ(-1, ZEXconfig_bf_base_get_bit(&f, 113));
    EXPECT_EQ(-1, ZEXconfig_bf_base_get_bit(nullptr, 0));
    EXPECT_EQ(2u, ZEXconfig_bf_base_active_bits_count(&f));
    EXPECT_EQ(0, ZEXconfig_bf_base_clear_bit(&f, 41));
    EXPECT_EQ(0, ZEXconfig_bf_base_get_bit(&f, 41));
    EXPECT_FALSE(ZEXconfig_bf_base_is_empty(&f));
    ZEXconfig_bf_base_clear_all(&f);
    EXPECT_TRUE(ZEXconfig_bf_base_is_empty(&f));

    auto a = fresh<ZEXconfig_bf_vlans_t>(4094), b = fresh<ZEXconfig_bf_vlans_t>(4094);
    ZEXconfig_bf_base_set_bit(&a, 9);
    ZEXconfig_bf_base_set_bit(&a, 19);
    ZEXconfig_bf_base_set_bit(&b, 19);
    ZEXconfig_bf_base_set_bit(&b, 29);
    // The first argument receives the result. Bits 9 and 19 on one side and 19 and 29 on the other
    // share just bit 19.
    ASSERT_EQ(0, ZEXconfig_bf_base_and_bits(&a, &b));
    EXPECT_EQ(1u, ZEXconfig_bf_vlan_count(&a));
    EXPECT_EQ(1, ZEXconfig_bf_base_get_bit(&a, 19));
    EXPECT_EQ(1, ZEXconfig_bf_base_get_bit(&b, 29));  // src untouched
}

// The text starts with the byte that holds bit 0, and within a byte the lower bit has the lower
// value. Bit 1 gives 02 in byte 0, bit 41 (5 * 8 + 1) gives 02 in byte 5, and bit 112 gives 01 in
// byte 14.
TEST(BitFieldBase, HexTextRoundTripAndRefusals) {
    auto f = fresh<ZEXconfig_bf_alarms_t>(113);
    ZEXconfig_bf_base_set_bit(&f, 1);
    ZEXconfig_bf_base_set_bit(&f, 41);
    ZEXconfig_bf_base_set_bit(&f, 112);
    ASSERT_EQ(31u, ZEXconfig_bf_base_get_hex_str_size(&f));  // 15 bytes, 2 digits each, NUL
    char text[31];
    ASSERT_EQ(0, ZEXconfig_bf_base_stringize(&f, text, sizeof text));
    EXPECT_STREQ("020000000002000000000000000001", text);
    EXPECT_EQ(-1, ZEXconfig_bf_base_stringize(&f, text, 30));
    auto g = fresh<ZEXconfig_bf_alarms_t>(113);
    ASSERT_EQ(0, ZEXconfig_bf_base_parse(&g, "020000000002000000000000000001"));
    // Comparing whole records works because both fields began with the same fill bytes.
    EXPECT_EQ(0, memcmp(&f, &g, sizeof f));
    ASSERT_EQ(0, ZEXconfig_bf_base_parse(&g, "02"));  // a short text clears the rest
    EXPECT_EQ(1u, ZEXconfig_bf_base_active_bits_count(&g));
    // An odd number of digits, a character that is not hexadecimal and more than 30 digits are
    // refused, the last even if the surplus is zeros.
    for (const char *bad : {"0", "zz", "0200000000020000000000000000010000", "000000000000000000000000000002"}) {
        EXPECT_EQ(-1, ZEXconfig_bf_base_parse(&g, bad)) << bad;  // last: bit 113, beyond the count
        EXPECT_EQ(1, ZEXconfig_bf_base_get_bit(&g, 1));
    }
    auto h = fresh<ZEXconfig_bf_alarms_t>(113);
    // These 28 digits cover 14 of the 15 bytes. Printing gives the full 30, so the last byte
    // appears as 00.
    ASSERT_EQ(0, ZEXconfig_bf_alarms_parse_from_hex_str(&h, "0200000000020000000000000000"));
    EXPECT_EQ(1, ZEXconfig_bf_base_get_bit(&h, 41));
    ASSERT_EQ(0, ZEXconfig_bf_alarms_parse_to_hex_str(&h, text, sizeof text));
    EXPECT_STREQ("020000000002000000000000000000", text);
}

// VLAN n is bit n - 1. The printed list is sorted and merged: "vlan 20,10-11,11" sets bits 9, 10
// and 19 and comes back as "vlan 10-11,20", three VLANs. An empty field prints as the empty text,
// without the word.
TEST(BitFieldVlans, TextForms) {
    struct Case {
        const char *in;
        const char *out;
        uint32_t count;
    } cases[] = {{"vlan 10,20,30", "vlan 10,20,30", 3},
                 {"vlan 1-3,5,4094", "vlan 1-3,5,4094", 5},
                 {"vlan 20,10-11,11", "vlan 10-11,20", 3},
                 {"vlan 1-4094", "vlan 1-4094", 4094},
                 {"", "", 0}};
    for (const auto &c : cases) {
        auto f = fresh<ZEXconfig_bf_vlans_t>(4094);
        ASSERT_EQ(0, deserialized(ZEXconfig_bf_vlans_deserialize, c.in, f)) << c.in;
        EXPECT_EQ(c.count, ZEXconfig_bf_vlan_count(&f)) << c.in;
        EXPECT_EQ(c.out, serialized(ZEXconfig_bf_vlans_serialize, f));
    }
    // Refused are the word alone, numbers outside 1 to 4094, a falling range, empty items, a
    // leading zero, a missing or wrong word, and stray spaces or signs.
    const char *bad[] = {"vlan", "vlan ", "vlan 0", "vlan 4095", "vlan 5-3", "vlan 1,", "vlan ,1",
                         "vlan 1,,2", "vlan 01", "vlan a", "10,20", "vlans 10", "vlan 1 2", "vlan -1"};
    for (const char *t : bad) {
        auto f = fresh<ZEXconfig_bf_vlans_t>(4094);
        // VLAN 100 is set beforehand, so a refused text that cleared the field or added to it
        // would change the count.
        ZEXconfig_bf_base_set_bit(&f, 99);
        EXPECT_NE(0, deserialized(ZEXconfig_bf_vlans_deserialize, t, f)) << t;
        EXPECT_EQ(1u, ZEXconfig_bf_vlan_count(&f)) << t;  // unchanged
    }
    auto f = fresh<ZEXconfig_bf_vlans_t>(4094);
    // A JSON number is refused even though 10 is a valid VLAN; the value has to be a string.
    Json num(cJSON_CreateNumber(10), cJSON_Delete);
    EXPECT_NE(0, ZEXconfig_bf_vlans_deserialize(num.get(), &f));
    // This form takes the list with or without the leading word.
    EXPECT_EQ(0, ZEXconfig_bf_vlans_parse_refattr(&f, "10,20-22"));
    EXPECT_EQ(4u, ZEXconfig_bf_vlan_count(&f));
    EXPECT_EQ(0, ZEXconfig_bf_vlans_parse_refattr(&f, "vlan 7"));
    EXPECT_EQ(1, ZEXconfig_bf_base_get_bit(&f, 6));
    EXPECT_NE(0, ZEXconfig_bf_vlans_parse_refattr(&f, "7-"));
}

// The caller picks the separator, and the list has no leading word. A list that does not fit
// returns -1 but still leaves a terminated text, cut after a whole item and ended with three dots.
TEST(BitFieldVlans, MessageListKeepsWholeItems) {
    auto f = fresh<ZEXconfig_bf_vlans_t>(4094);
    ASSERT_EQ(0, ZEXconfig_bf_vlans_parse_refattr(&f, "1-3,5,10"));
    char buf[560];
    ASSERT_EQ(0, ZEXconfig_bf_vlan_stringize(&f, buf, sizeof buf, ','));
    EXPECT_STREQ("1-3,5,10", buf);
    ASSERT_EQ(0, ZEXconfig_bf_vlan_stringize(&f, buf, sizeof buf, ' '));
    EXPECT_STREQ("1-3 5 10", buf);
    // The full list needs 9 bytes with its terminator, and so would "1-3,5...". The cut therefore
    // falls after 1-3, whose text takes 7.
    EXPECT_EQ(-1, ZEXconfig_bf_vlan_stringize(&f, buf, 8, ','));
    EXPECT_STREQ("1-3...", buf);
    // Every other VLAN does not fit 560 bytes: the list is cut at an item.
    for (uint32_t v = 0; v < 4094; v += 2) ZEXconfig_bf_base_set_bit(&f, v);
    EXPECT_EQ(-1, ZEXconfig_bf_vlan_stringize(&f, buf, sizeof buf, ','));
    std::string s = buf;
    // With a shorter text, size() - 3 would wrap around and substr would throw.
    ASSERT_GE(s.size(), 3u);
    EXPECT_LT(s.size(), 560u);
    EXPECT_EQ("...", s.substr(s.size() - 3));
    EXPECT_NE(',', s[s.size() - 4]);
}

// Here the bit number is the timeslot number itself, unlike VLANs. The default is slots 1 to 31
// without slot 0, which makes 31 bits.
TEST(BitFieldE1, TimeslotsAndDefault) {
    auto f = fresh<ZEXconfig_bf_e1_timeslots_t>(32);
    ASSERT_EQ(0, ZEXconfig_bf_e1_timeslots_parse(&f, "timeslots 1-31"));
    EXPECT_TRUE(ZEXconfig_bf_e1_timeslots_is_default(&f));
    EXPECT_EQ(0, ZEXconfig_bf_base_get_bit(&f, 0));
    EXPECT_EQ(31u, ZEXconfig_bf_base_active_bits_count(&f));
    EXPECT_EQ("timeslots 1-31", serialized(ZEXconfig_bf_e1_timeslots_serialize, f));
    ASSERT_EQ(0, deserialized(ZEXconfig_bf_e1_timeslots_deserialize, "timeslots 0,2-4,31", f));
    EXPECT_FALSE(ZEXconfig_bf_e1_timeslots_is_default(&f));
    EXPECT_EQ("timeslots 0,2-4,31", serialized(ZEXconfig_bf_e1_timeslots_serialize, f));
    // A bare "1-31" is refused here but accepted by the refattr form below.
    for (const char *bad : {"timeslots 32", "timeslots", "1-31", "timeslot 1"})
        EXPECT_NE(0, ZEXconfig_bf_e1_timeslots_parse(&f, bad)) << bad;
    EXPECT_EQ(0, ZEXconfig_bf_e1_timeslots_parse_refattr(&f, "1-31"));
    EXPECT_TRUE(ZEXconfig_bf_e1_timeslots_is_default(&f));
}

TEST(BitFieldAlarms, NamesRoundTrip) {
    // Names left behind by another test would change the texts expected below.
    alarm_registry_reset();
    auto f = fresh<ZEXconfig_bf_alarms_t>(113);
    ASSERT_EQ(0, deserialized(ZEXconfig_bf_alarms_deserialize, "ALARM_SNMP_LINKUP,ALARM_FAN_FAILED,ALARM_0", f));
    // The names come out in the order of their codes, not in the order given.
    EXPECT_EQ("ALARM_0,ALARM_FAN_FAILED,ALARM_SNMP_LINKUP", serialized(ZEXconfig_bf_alarms_serialize, f));
    // ALARM_113 is one past the last bit. ALARM_10 is refused under these names, yet accepted
    // further down, once the registry no longer knows that code.
    for (const char *bad : {"FOO", "ALARM_FAN_FAILED,", ",ALARM_FAN_FAILED", "ALARM_113", "ALARM_10",
                            "ALARM_FAN_FAILED,,ALARM_0", "alarm_fan_failed"})
        EXPECT_NE(0, deserialized(ZEXconfig_bf_alarms_deserialize, bad, f)) << bad;
    EXPECT_EQ(3u, ZEXconfig_bf_base_active_bits_count(&f));
    ASSERT_EQ(0, ZEXconfig_bf_alarms_parse_refattr(&f, ""));
    EXPECT_EQ("", serialized(ZEXconfig_bf_alarms_serialize, f));

    // The names follow the registry: a code it does not know takes the generic name.
    const alarm_info_t names[] = {{1, "ONE", 1, 1}, {2, "TWO", 2, 1}};
    ASSERT_EQ(0, alarm_registry_set(names, 2));
    ASSERT_EQ(0, ZEXconfig_bf_alarms_parse_refattr(&f, "TWO,ALARM_10"));
    EXPECT_EQ("TWO,ALARM_10", serialized(ZEXconfig_bf_alarms_serialize, f));
    EXPECT_NE(0, ZEXconfig_bf_alarms_parse_refattr(&f, "ALARM_2"));  // named codes take their name
    alarm_registry_reset();
    // Going from name to code and back keeps the code's number out of the test.
    uint32_t code = 0;
    ASSERT_EQ(0, ZEXconfig_bf_alarms_name_to_code("ALARM_FAN_FAILED", &code));
    EXPECT_STREQ("ALARM_FAN_FAILED", ZEXconfig_bf_alarms_code_to_name(code));
}

TEST(BitFieldL2proto, WordsAndNumber) {
    auto f = fresh<ZEXconfig_bf_l2proto_t>(16);
    // This call adds one word to the field and keeps the bits already set, so lldp followed by stp
    // leaves both. stp is bit 0, hence the 1 in the comparison.
    ASSERT_EQ(0, ZEXconfig_bf_l2proto_forward_parse(&f, "lldp"));
    uint32_t lldp = ZEXconfig_bf_l2proto_forward_to_uint(&f);
    EXPECT_EQ(1u, ZEXconfig_bf_base_active_bits_count(&f));
    ASSERT_EQ(0, ZEXconfig_bf_l2proto_forward_parse(&f, "stp"));
    EXPECT_EQ(lldp | 1u, ZEXconfig_bf_l2proto_forward_to_uint(&f));
    EXPECT_EQ("stp lldp", serialized(ZEXconfig_bf_l2proto_forward_serialize, f));
    EXPECT_NE(0, ZEXconfig_bf_l2proto_forward_parse(&f, "xyz"));
    ASSERT_EQ(0, ZEXconfig_bf_l2proto_forward_parse_refattr(&f, "all"));
    // One of the 16 bits has no word, so "all" sets 15.
    EXPECT_EQ(15u, ZEXconfig_bf_base_active_bits_count(&f));
    EXPECT_EQ("stp lacp pnac R4 R5 R6 R7 R8 R9 RA RB RC RD lldp RF",
              serialized(ZEXconfig_bf_l2proto_forward_serialize, f));
    // A list takes single spaces between words, no word twice, and "all" only by itself.
    for (const char *bad : {"stp stp", "all stp", "stp  lacp", "stp ", "R1"})
        EXPECT_NE(0, ZEXconfig_bf_l2proto_forward_parse_refattr(&f, bad)) << bad;
    EXPECT_EQ(15u, ZEXconfig_bf_base_active_bits_count(&f));
    // Unlike the one-word parse, this replaces the 15 bits set before, and the words print in bit
    // order.
    ASSERT_EQ(0, deserialized(ZEXconfig_bf_l2proto_forward_deserialize, "pnac lacp", f));
    EXPECT_EQ("lacp pnac", serialized(ZEXconfig_bf_l2proto_forward_serialize, f));
}

}  // namespace
