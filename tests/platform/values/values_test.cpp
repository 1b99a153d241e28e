/*
 * Checks the small value helpers of the configuration: enumeration tables, dotted decimals,
 * extended communities, route distinguishers, a context block, the update log directory and error
 * texts. The conversion tests turn values into text and back, then feed input that must be refused
 * and look at what became of the output variable. Where log lines are counted, the capture is
 * cleared first so that the count covers the calls that follow. The directory tests work under a
 * temporary path prefix that their fixture sets up and takes away.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lh.h"
#include "zex_syslog.h"
#include "zexconfig_values.h"

namespace {

TEST(Enumerations, EveryTableRoundTripsAndRefusesOthers) {
    // A row ties a table to its stringize function and to its range, which has no gaps from first
    // to last. Both 0 and last + 1 must have no text, so a value added at the end of a table needs
    // last raised here as well.
    struct Case {
        const ZEXconfig_enum_table_t *table;
        const char *(*stringize)(uint32_t);
        uint32_t first, last;
    } cases[] = {
        {&ZEXconfig_enum_port_speed, ZEXconfig_interfaces_port_speed_stringize, 1, 9},
        {&ZEXconfig_enum_port_duplex, ZEXconfig_interfaces_port_duplex_stringize, 1, 3},
        {&ZEXconfig_enum_port_channel_mode, ZEXconfig_interfaces_port_channel_mode_stringize, 1, 2},
        {&ZEXconfig_enum_port_lacp_timeout, ZEXconfig_interfaces_port_lacp_timeout_stringize, 1, 2},
        {&ZEXconfig_enum_load_balance, ZEXconfig_interfaces_load_balance_stringize, 1, 5},
        {&ZEXconfig_enum_switchport_mode, ZEXconfig_interfaces_switchport_mode_stringize, 1, 2},
        {&ZEXconfig_enum_switchport_frame_types, ZEXconfig_interfaces_switchport_frame_types_stringize, 1, 3},
        {&ZEXconfig_enum_global_monitor_mode, ZEXconfig_interfaces_global_monitor_mode_stringize, 1, 2},
        {&ZEXconfig_enum_netflow_direction, ZEXconfig_netflow_direction_stringize, 1, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nullptr, c.stringize(0));
        EXPECT_EQ(nullptr, c.stringize(c.last + 1));
        for (uint32_t v = c.first; v <= c.last; ++v) {
            const char *text = c.stringize(v);
            ASSERT_NE(nullptr, text) << v;
            uint32_t back = 0;
            ASSERT_EQ(0, ZEXconfig_enum_parse(c.table, text, &back)) << text;
            EXPECT_EQ(v, back);
        }
    }
    // The texts callers rely on.
    EXPECT_STREQ("1000M", ZEXconfig_interfaces_port_speed_stringize(4));
    // Round trips alone would still pass if two texts had exchanged their numbers. These lines tie
    // single numbers to their words, such as duplex 3 to "auto".
    EXPECT_STREQ("auto", ZEXconfig_interfaces_port_duplex_stringize(3));
    EXPECT_STREQ("long", ZEXconfig_interfaces_port_lacp_timeout_stringize(2));
    EXPECT_STREQ("src-dst-mac", ZEXconfig_interfaces_load_balance_stringize(1));
    EXPECT_STREQ("e1", ZEXconfig_interfaces_switchport_mode_stringize(2));
    EXPECT_STREQ("untagged-only", ZEXconfig_interfaces_switchport_frame_types_stringize(3));
    EXPECT_STREQ("monitor-only", ZEXconfig_interfaces_global_monitor_mode_stringize(2));
    EXPECT_STREQ("hybrid", ZEXconfig_interfaces_port_port_mode_stringize(4));
    // Port modes are single bits, so hybrid is 4. The number 3 would be two modes at once, which
    // is a matter for the mask function, and has no text here.
    EXPECT_EQ(nullptr, ZEXconfig_interfaces_port_port_mode_stringize(3));
    uint32_t v = 77;
    // Matching is exact in case and length: neither "AUTO" nor "auto " with a trailing space is
    // taken for "auto", and v keeps its 77.
    EXPECT_EQ(-1, ZEXconfig_enum_parse(&ZEXconfig_enum_port_speed, "AUTO", &v));
    EXPECT_EQ(-1, ZEXconfig_enum_parse(&ZEXconfig_enum_port_speed, "auto ", &v));
    EXPECT_EQ(77u, v);
}

// The parse of a table answers as a walk that takes the first entry whose
// text strcmp finds equal: on every text of a table of its own (an empty
// text and a text listed twice among them) and on words that are each
// text's prefixes, extensions and other cases.
TEST(Enumerations, ParseAnswersAsTheFirstEqualText) {
    // The entries are chosen to trip a lookup that is cleverer than a plain walk: "o", "on" and
    // "onward" are prefixes of one another, "off" stands for 2 first and 5 later, one text is
    // empty, and the bytes above 0x7F are negative where char is signed. Parsing "off" must give
    // 2.
    const ZEXconfig_enum_entry_t entries[] = {{1, "on"}, {2, "off"}, {3, "o"}, {4, ""}, {5, "off"}, {6, "\xe9t\xe9"}, {7, "onward"}};
    const ZEXconfig_enum_table_t table{entries, 7};
    std::vector<std::string> words = {"", "x", "ON", "Off", "\xe9t", "\xe9t\xe9\xe9", "offf", "onwar"};
    // For each entry this adds all its prefixes, the full text and the text with a "d" behind it.
    // The entry "on" gives "", "o", "on" and "ond".
    for (const auto &e : entries)
        for (size_t n = 0; n <= strlen(e.text) + 1; ++n) words.push_back(std::string(e.text).substr(0, n) + (n > strlen(e.text) ? "d" : ""));
    int found = 0;
    for (const std::string &w : words) {
        // The plain walk below sets the expected answer. When no entry matches, it stays at -1
        // with 99, so parse must not have written v either.
        int want = -1;
        uint32_t want_value = 99;
        for (const auto &e : entries)
            if (strcmp(e.text, w.c_str()) == 0) {
                want = 0, want_value = e.value;
                break;
            }
        uint32_t v = 99;
        EXPECT_EQ(ZEXconfig_enum_parse(&table, w.c_str(), &v), want) << w;
        EXPECT_EQ(v, want_value) << w;
        found += want == 0;
    }
    // Guards against a word list that hits nothing, where the loop would compare refusals with
    // refusals. The present words give 19 hits, since repeated words such as "" and "o" count each
    // time.
    EXPECT_GT(found, 10);
}

// The mask adds up bits 1, 2 and 4, and the names come out in that order: 3 is 1 + 2 and gives
// "routerport, switchport". A mask with no bit set, or with just the unknown bit 8, reads
// "invalid" rather than giving a null pointer.
TEST(Enumerations, PortModeMasks) {
    EXPECT_STREQ("switchport", ZEXconfig_interfaces_port_modes_stringize(2));
    EXPECT_STREQ("routerport, switchport", ZEXconfig_interfaces_port_modes_stringize(3));
    EXPECT_STREQ("routerport, switchport, hybrid", ZEXconfig_interfaces_port_modes_stringize(7));
    EXPECT_STREQ("invalid", ZEXconfig_interfaces_port_modes_stringize(0));
    EXPECT_STREQ("invalid", ZEXconfig_interfaces_port_modes_stringize(8));
}

TEST(Enumerations, NetflowDirectionParseLogsItsRefusals) {
    ZEXlog_syslog_output(0);
    SYSLOG_flags_reset(1, 0);
    uint32_t v = 9;
    ASSERT_EQ(0, ZEXconfig_netflow_direction_parse("egress", &v));
    EXPECT_EQ(2u, v);
    ZEXlog_capture_clear();
    // Unlike the general enumeration parse, which leaves its output alone, this one sets it to 0
    // for an unknown text: v goes from 2 to 0. A caller cannot count on its earlier value
    // surviving a refusal.
    EXPECT_EQ(-1, ZEXconfig_netflow_direction_parse("sideways", &v));
    EXPECT_EQ(0u, v);
    ASSERT_EQ(1u, ZEXlog_capture_count());
    EXPECT_STREQ("%ZEX_CONFIG-E-ERR: <ZEXconfig_netflow_direction_parse> unknown netflow direction: 'sideways'",
                 ZEXlog_capture_line(0));
    ZEXlog_capture_clear();
    // Each null argument is refused with a log line that names it. The captured lines follow the
    // order of the calls, str first and then data.
    EXPECT_EQ(-1, ZEXconfig_netflow_direction_parse(nullptr, &v));
    EXPECT_EQ(-1, ZEXconfig_netflow_direction_parse("both", nullptr));
    ASSERT_EQ(2u, ZEXlog_capture_count());
    EXPECT_NE(nullptr, strstr(ZEXlog_capture_line(0), "PTR_IS_NULL: str"));
    EXPECT_NE(nullptr, strstr(ZEXlog_capture_line(1), "PTR_IS_NULL: data"));
}

TEST(DotDecimal, ParseAndText) {
    ZEXconfig_dot_decimal_t v = 1;
    ZEXconfig_init_dot_decimal(&v);
    EXPECT_FALSE(ZEXconfig_dot_decimal_is_valid_rr_cluster_id(&v));
    EXPECT_FALSE(ZEXconfig_dot_decimal_is_valid_router_id(&v));
    ASSERT_EQ(0, ZEXconfig_dot_decimal_parse("10.0.255.1", &v));
    // The first number lands in the top byte: 10, 0, 255 and 1 become 0A, 00, FF and 01. The
    // comparison is with a number, so it holds on either byte order.
    EXPECT_EQ(0x0A00FF01u, v);
    EXPECT_TRUE(ZEXconfig_dot_decimal_is_valid_rr_cluster_id(&v));
    char buf[46];
    ASSERT_EQ(0, ZEXconfig_dot_decimal_stringize(&v, buf, sizeof buf));
    EXPECT_STREQ("10.0.255.1", buf);
    ZEXconfig_dot_decimal_t top = 0xFFFFFFFFu;
    ASSERT_EQ(0, ZEXconfig_dot_decimal_stringize(&top, buf, ZEXCONFIG_DOT_DECIMAL_STR_SIZE));
    EXPECT_STREQ("255.255.255.255", buf);
    // The longest text has 15 characters and needs 16 bytes with its terminator. With 15 bytes the
    // call fails and leaves an empty string, not a shortened address that could pass for a real
    // one.
    EXPECT_EQ(-1, ZEXconfig_dot_decimal_stringize(&top, buf, 15));
    EXPECT_STREQ("", buf);
    // The refusals cover too few and too many numbers, a number above 255, a leading zero, a
    // trailing space, an empty part, letters and a sign. The variable keeps its 5 throughout.
    for (const char *bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "01.2.3.4", "1.2.3.4 ", "1..3.4", "a.b.c.d", "-1.2.3.4"}) {
        ZEXconfig_dot_decimal_t keep = 5;
        EXPECT_EQ(-1, ZEXconfig_dot_decimal_parse(bad, &keep)) << bad;
        EXPECT_EQ(5u, keep);
    }
    ZEXconfig_dot_decimal_t a = 1, b = 1, c = 2;
    EXPECT_EQ(0, ZEXconfig_dot_decimal_cmp(&a, &b));
    EXPECT_NE(0, ZEXconfig_dot_decimal_cmp(&a, &c));
}

TEST(ExtCommunity, ThreeKindsRoundTrip) {
    // The form of the text decides the type. A number up to 65535 before the colon is type 0 and
    // leaves 32 bits for the second part; an address is type 1 and a larger number type 2, both
    // with 16 bits for the second part. So 65000 gives type 0 and 4200000000 gives type 2.
    struct Case {
        const char *text;
        uint32_t global, local;
        uint16_t type;
    } cases[] = {{"65000:100", 65000, 100, 0},
                 {"1:4294967295", 1, 4294967295u, 0},
                 {"10.1.2.3:65535", 0x0A010203, 65535, 1},
                 {"0.0.0.0:0", 0, 0, 1},
                 {"4200000000:7", 4200000000u, 7, 2},
                 {"4294967295:65535", 4294967295u, 65535, 2}};
    for (const auto &c : cases) {
        uint32_t g = 0, l = 0;
        uint16_t t = 9;
        ASSERT_EQ(0, ZEXconfig_bgp_extcommunity_parse_data(c.text, &g, &l, &t)) << c.text;
        EXPECT_EQ(c.global, g);
        EXPECT_EQ(c.local, l);
        EXPECT_EQ(c.type, t);
        char buf[ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE];
        char *end = ZEXconfig_bgp_extcommunity_data_stringize(buf, sizeof buf, g, l, t, ":");
        ASSERT_NE(nullptr, end);
        EXPECT_STREQ(c.text, buf);
        // The returned pointer stands on the terminator, so a caller can go on writing there; its
        // distance from the start is the text length.
        EXPECT_EQ(strlen(c.text), static_cast<size_t>(end - buf));
    }
    for (const char *bad : {"", "65000", ":1", "1:", "0:1", "65000:4294967296", "4200000000:65536",
                            "10.1.2.3:65536", "1.2.3:4", "65000:1:2", "65000: 1", "065000:1",
                            "4294967296:1", "1.2.3.4.5:1"}) {
        uint32_t g = 3, l = 3;
        uint16_t t = 3;
        EXPECT_EQ(-1, ZEXconfig_bgp_extcommunity_parse_data(bad, &g, &l, &t)) << bad;
        EXPECT_EQ(3u, g);
    }
    char small[8];
    // "65000:100000" has 12 characters and cannot fit in 8 bytes. The result is a null pointer and
    // an empty buffer, so nothing half written is left behind.
    EXPECT_EQ(nullptr, ZEXconfig_bgp_extcommunity_data_stringize(small, sizeof small, 65000, 100000, 0, ":"));
    EXPECT_STREQ("", small);
    char buf[25];
    // The way back refuses what parse would not produce either: a global part of 0 in type 0, and
    // in the next line the unknown type 7.
    EXPECT_EQ(nullptr, ZEXconfig_bgp_extcommunity_data_stringize(buf, sizeof buf, 0, 1, 0, ":"));
    EXPECT_EQ(nullptr, ZEXconfig_bgp_extcommunity_data_stringize(buf, sizeof buf, 1, 1, 7, ":"));
}

TEST(RouteDistinguisher, UnsetAndSet) {
    ZEXconfig_route_distinguisher_t rd, other;
    // The two values start with different or undefined bytes and must compare equal after init, so
    // init has to set everything the comparison looks at.
    memset(&rd, 0xEE, sizeof rd);
    ZEXconfig_init_route_distinguisher(&rd);
    ZEXconfig_init_route_distinguisher(&other);
    EXPECT_FALSE(ZEXconfig_route_distinguisher_is_set(&rd));
    EXPECT_EQ(0, ZEXconfig_route_distinguisher_cmp(&rd, &other));
    char buf[25];
    ASSERT_EQ(0, ZEXconfig_route_distinguisher_stringize(&rd, buf, sizeof buf));
    EXPECT_STREQ("", buf);
    ASSERT_EQ(0, ZEXconfig_route_distinguisher_parse("1.2.3.4:5", &rd));
    EXPECT_TRUE(ZEXconfig_route_distinguisher_is_set(&rd));
    EXPECT_NE(0u, rd.global);  // a set value has a non-zero first word
    EXPECT_NE(0, ZEXconfig_route_distinguisher_cmp(&rd, &other));
    ASSERT_EQ(0, ZEXconfig_route_distinguisher_stringize(&rd, buf, sizeof buf));
    EXPECT_STREQ("1.2.3.4:5", buf);
    // A text without its second part is an error and leaves the earlier value set. The empty text
    // two lines below is no error: it unsets the value, which then equals a freshly initialised
    // one again.
    EXPECT_EQ(-1, ZEXconfig_route_distinguisher_parse("1.2.3.4", &rd));
    EXPECT_TRUE(ZEXconfig_route_distinguisher_is_set(&rd));
    ASSERT_EQ(0, ZEXconfig_route_distinguisher_parse("", &rd));
    EXPECT_EQ(0, ZEXconfig_route_distinguisher_cmp(&rd, &other));
}

TEST(Block, SecurityZonesContext) {
    // The buffer is one byte longer than the context. Init must clear exactly the context size,
    // and the last 'x' shows that it does not write past it.
    std::string ctx(ZEXCONFIG_SECURITY_ZONES_CTX_SIZE + 1, 'x');
    ASSERT_EQ(0, ZEXconfig_security_zones_ctx_init(ctx.data()));
    EXPECT_EQ(std::string(ZEXCONFIG_SECURITY_ZONES_CTX_SIZE, '\0'), ctx.substr(0, ZEXCONFIG_SECURITY_ZONES_CTX_SIZE));
    EXPECT_EQ('x', ctx.back());
    EXPECT_EQ(-1, ZEXconfig_security_zones_ctx_init(nullptr));
}

// Gives each test an empty directory of its own as path prefix, so the fixed path
// /tmp/updated_configs is looked up below root_ and the real /tmp entry is not touched.
class UpdateLogPath : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        // mkdtemp replaces the X characters in place, so the template has to be a writable array,
        // and root_ is copied from it only after the call.
        char tmpl[] = "/tmp/zexvalues.XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        root_ = tmpl;
        ASSERT_EQ(0, lh_path_prefix_set(root_.c_str()));
    }
    void TearDown() override {
        // The prefix goes first, so that no path is resolved into the tree once it is removed.
        lh_path_prefix_set(nullptr);
        std::filesystem::remove_all(root_);
    }
    std::string root_;
};

TEST_F(UpdateLogPath, MadeOnceThenAccepted) {
    // The fixture creates root_ alone, so this call also has to make the tmp directory above its
    // own.
    ASSERT_EQ(0, ZEXconfig_prepare_update_log_path());
    struct stat st;
    std::string dir = root_ + "/tmp/updated_configs";
    // lstat does not follow a link, so a link to a directory would not be taken for the directory
    // itself.
    ASSERT_EQ(0, lstat(dir.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask 077 picks the permission bits of group and others; all of them must be off, and the
    // next call has to accept its own result.
    EXPECT_EQ(0u, st.st_mode & 077);
    EXPECT_EQ(0, ZEXconfig_prepare_update_log_path());  // already there
}

// Puts three unsuitable things at the path in turn: a link to a real directory, a plain file and a
// directory with mode 0777. Each is removed before the next is made, so every refusal has a single
// cause.
TEST_F(UpdateLogPath, RefusesALinkOrAFileInItsPlace) {
    std::filesystem::create_directories(root_ + "/tmp");
    std::filesystem::create_directories(root_ + "/elsewhere");
    std::filesystem::create_directory_symlink(root_ + "/elsewhere", root_ + "/tmp/updated_configs");
    EXPECT_EQ(-1, ZEXconfig_prepare_update_log_path());
    std::filesystem::remove(root_ + "/tmp/updated_configs");
    FILE *f = fopen((root_ + "/tmp/updated_configs").c_str(), "w");
    ASSERT_NE(nullptr, f);
    fclose(f);
    EXPECT_EQ(-1, ZEXconfig_prepare_update_log_path());
    std::filesystem::remove(root_ + "/tmp/updated_configs");
    std::filesystem::create_directory(root_ + "/tmp/updated_configs");
    // The mode is set in a separate call because the process umask takes bits away when a
    // directory is created; chmod is not subject to it.
    chmod((root_ + "/tmp/updated_configs").c_str(), 0777);  // open to everyone
    EXPECT_EQ(-1, ZEXconfig_prepare_update_log_path());
}

}  // namespace

#include "zexconfig_text.h"

namespace {

TEST(ErrorText, AppendReplaceAndPrepend) {
    ZEXobject_error_description err{};
    err.end = ZEXconfig_snprintf(&err, sizeof err.text, err.text, "reason %d", 1);
    ASSERT_NE(nullptr, err.end);
    // The write position is the end kept from the last call, while the size remains that of the
    // whole text. The function itself has to work out how much room is left behind the position.
    err.end = ZEXconfig_snprintf(&err, sizeof err.text, err.end, ", more");
    EXPECT_STREQ("reason 1, more", err.text);
    // Prepending moves the 14 characters already there behind the 9 of "check x: ", so the new end
    // is at 23. The result goes into a variable of its own first, because a null pointer stored in
    // err.end would lose the position of the text.
    char *end = ZEXconfig_snprintf_prepend(&err, "check %s: ", "x");
    ASSERT_NE(nullptr, end);
    err.end = end;
    EXPECT_STREQ("check x: reason 1, more", err.text);
    EXPECT_EQ(err.text + strlen(err.text), err.end);
    // A text that does not fit leaves the record as it was.
    std::string big(760, 'b');
    EXPECT_EQ(nullptr, ZEXconfig_snprintf_prepend(&err, "%s", big.c_str()));
    EXPECT_STREQ("check x: reason 1, more", err.text);
    EXPECT_EQ(nullptr, ZEXconfig_snprintf(&err, sizeof err.text, err.end, "%s", big.c_str()));
    // This position is one past the last byte, where not even a terminator has room, so the call
    // must give a null pointer without writing.
    EXPECT_EQ(nullptr, ZEXconfig_snprintf(&err, sizeof err.text, err.text + sizeof err.text, "x"));
    EXPECT_EQ(nullptr, ZEXconfig_snprintf_prepend(nullptr, "x"));
}

}  // namespace

namespace {

// The same round trip for enumerations that have a parse function each instead of a shared table.
// Six of them start at 1, but the VRRP change starts at 0, so the loop does not ask for a null
// text at 0 as the table test does. An unknown word leaves the output as it was.
TEST(Enumerations, TrackingPairsAndProtocols) {
    struct Case {
        int (*parse)(const char *, uint32_t *);
        const char *(*stringize)(uint32_t);
        uint32_t first, last;
    } cases[] = {
        {ZEXconfig_tracking_track_track_mode_parse, ZEXconfig_tracking_track_track_mode_stringize, 1, 2},
        {ZEXconfig_tracking_condition_condition_type_parse, ZEXconfig_tracking_condition_condition_type_stringize, 1, 3},
        {ZEXconfig_tracking_condition_interface_state_parse, ZEXconfig_tracking_condition_interface_state_stringize, 1, 2},
        {ZEXconfig_tracking_condition_sla_mode_parse, ZEXconfig_tracking_condition_sla_mode_stringize, 1, 2},
        {ZEXconfig_tracking_condition_sla_state_parse, ZEXconfig_tracking_condition_sla_state_stringize, 1, 2},
        {ZEXconfig_tracking_condition_vrrp_state_parse, ZEXconfig_tracking_condition_vrrp_state_stringize, 1, 2},
        {ZEXconfig_vrrp_track_vrrp_change_parse, ZEXconfig_vrrp_track_vrrp_change_stringize, 0, 2},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nullptr, c.stringize(c.last + 1));
        for (uint32_t v = c.first; v <= c.last; ++v) {
            uint32_t back = 99;
            ASSERT_EQ(0, c.parse(c.stringize(v), &back));
            EXPECT_EQ(v, back);
        }
        uint32_t keep = 7;
        EXPECT_EQ(-1, c.parse("bogus", &keep));
        EXPECT_EQ(7u, keep);
    }
    uint32_t t = 0;
    ASSERT_EQ(0, ZEXconfig_tracking_condition_condition_type_parse("interface", &t));
    EXPECT_EQ(3u, t);
    EXPECT_EQ(6, ZEXconfig_parse_ip_protocol("tcp"));
    EXPECT_EQ(17, ZEXconfig_parse_ip_protocol("UDP"));
    EXPECT_EQ(1, ZEXconfig_parse_ip_protocol("icmp"));
    EXPECT_EQ(58, ZEXconfig_parse_ip_protocol("icmpv6"));
    EXPECT_EQ(47, ZEXconfig_parse_ip_protocol("47"));
    // Names are taken in either case, numbers in plain decimal up to 255. "256" is out of range,
    // "07" has a leading zero, and "any" is no protocol. The result is the number itself, so
    // failure has to be -1.
    for (const char *bad : {"", "256", "tcp ", "07", "any"}) EXPECT_EQ(-1, ZEXconfig_parse_ip_protocol(bad));
    EXPECT_EQ(-1, ZEXconfig_parse_ip_protocol(nullptr));
    EXPECT_STREQ("udp", ZEXconfig_stringize_ip_protocol(17));
    // A number without a name gives a null pointer, which a caller has to handle before printing
    // it.
    EXPECT_EQ(nullptr, ZEXconfig_stringize_ip_protocol(200));
}

}  // namespace
