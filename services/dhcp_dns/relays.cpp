// The DHCP and DHCPv6 relays: the global relay settings, and the queries by
// which other areas learn whether an IP interface relays DHCP.
#include "internal.hpp"
#include "enum_table.hpp"
#include "zexconfig/ip.h"

namespace {

using R = ZEXconfig_dhcp_relay_t;
using R6 = ZEXconfig_dhcp6_relay_t;

// The numbers are what the record holds and the texts are what is parsed and shown, so an entry's
// number must stay as it is once configurations use it. The init function below relies on 4 being
// "spv".
constexpr zex::enums::Entry kFormats[] = {{0, "bin"}, {1, "sp"}, {2, "sv"}, {3, "pv"}, {4, "spv"}};
constexpr ZEXconfig_enum_table_t kFormatsT = zex::enums::table(kFormats);
// Two messages are needed because the two directions fail on different things: parsing complains
// about a text, hence '%s', and stringizing about a number, hence '%d'. Swapping them would give
// printf-style code the wrong argument type.
constexpr zex::enums::Enum kFormat{&kFormatsT, "ZEXconfig_dhcp_relay_option_format_parse",
                                   "%%%s-%s-%s: <%s> unknown format: '%s'", "%%%s-%s-%s: <%s> unknown format: '%d'",
                                   nullptr, 0, zex::enums::Unknown::keep_and_fail};
constexpr zex::enums::Entry kTypes[] = {{0, "tr101"}, {1, "custom"}};
constexpr ZEXconfig_enum_table_t kTypesT = zex::enums::table(kTypes);
constexpr zex::enums::Enum kType{&kTypesT, "ZEXconfig_dhcp_relay_format_type_parse",
                                 "%%%s-%s-%s: <%s> unknown format type: '%s'",
                                 "%%%s-%s-%s: <%s> unknown format type: '%d'", nullptr, 0,
                                 zex::enums::Unknown::keep_and_fail};
// "0" (no delimiter) parses but has no text of its own.
constexpr zex::enums::Entry kDelimParse[] = {{0, "0"}, {1, "."}, {2, ","}, {3, ";"}, {4, "#"}, {5, "/"}, {6, "space"}};
constexpr ZEXconfig_enum_table_t kDelimParseT = zex::enums::table(kDelimParse);
// Must stay in step with kDelimParse apart from entry 0: a delimiter added to one table alone
// could be read but not shown, or the reverse.
constexpr zex::enums::Entry kDelimText[] = {{1, "."}, {2, ","}, {3, ";"}, {4, "#"}, {5, "/"}, {6, "space"}};
constexpr ZEXconfig_enum_table_t kDelimTextT = zex::enums::table(kDelimText);
// Used for parsing only, which is why it has no message for an unknown number.
constexpr zex::enums::Enum kDelimIn{&kDelimParseT, "ZEXconfig_dhcp_relay_delimeter_parse",
                                    "%%%s-%s-%s: <%s> unknown delimeter: '%s'", nullptr, nullptr, 0,
                                    zex::enums::Unknown::keep_and_fail};
// The counterpart for output only, so the parser's name and its message are null. Passing it to
// parse would leave that without either.
constexpr zex::enums::Enum kDelimOut{&kDelimTextT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown delimeter: '%d'"};

// The default of 0 given for "delimeter" equals what the init function sets, and it is the one
// parsed value for which kDelimText has no entry. The three enumerations name their stringize
// function first and their parser second.
constexpr zex::AttrDecl kRelayAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, enable), "enable"),
    zex::enumeration(ZEX_FIELD(R, option_format), "option-format", ZEXconfig_dhcp_relay_option_format_stringize,
                     ZEXconfig_dhcp_relay_option_format_parse),
    zex::enumeration(ZEX_FIELD(R, format_type), "format-type", ZEXconfig_dhcp_relay_format_type_stringize,
                     ZEXconfig_dhcp_relay_format_type_parse),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, access_node_id), "access-node-id"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, remote_id), "remote-id"),
    zex::enumeration(ZEX_FIELD(R, delimeter), "delimeter", ZEXconfig_dhcp_relay_delimeter_stringize,
                     ZEXconfig_dhcp_relay_delimeter_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, information_option_enable), "information-option-enable"),
};
constexpr zex::NodeDecl kRelayDecl = zex::leaf("dhcp_relay_ref_init", kRelayAttrs);

// Unlike the IPv4 relay's switch, this one carries a check, because the DHCPv6 relay and the
// DHCPv6 server exclude each other.
constexpr zex::AttrDecl kRelay6Attrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R6, enable), "enable").with_check(ZEXconfig_check_dhcp6_relay_enable),
};
constexpr zex::NodeDecl kRelay6Decl = zex::leaf("dhcp6_relay_ref_init", kRelay6Attrs);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(dhcp_relay, kRelayDecl)
ZEX_REFLECTION_INIT(dhcp6_relay, kRelay6Decl)

void ZEXconfig_init_dhcp_relay(void *o, void *parent) {
    // When the header cannot be set up the function leaves at once and no field is written.
    if (!zex::init_header(o, parent, ZEXconfig_type__dhcp_relay, ZEXconfig_dhcp_relay_reflection_init, __func__, __LINE__))
        return;
    auto *r = static_cast<R *>(o);
    r->enable = 0;
    // Only the first byte is cleared, which is enough for an empty C string; the bytes after it
    // keep their old content.
    r->remote_id[0] = 0;
    r->access_node_id[0] = 0;
    // Out of the box the format is "spv" from kFormats, the type below is "tr101" from kTypes, and
    // delimiter 0 stands for none.
    r->option_format = 4;
    r->format_type = 0;
    r->delimeter = 0;
}

void ZEXconfig_init_dhcp6_relay(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__dhcp6_relay, ZEXconfig_dhcp6_relay_reflection_init, __func__, __LINE__))
        static_cast<R6 *>(o)->enable = 0;
}

// For messages, parse takes the function name from the Enum record, while stringize is handed
// __func__. Renaming a parser therefore means changing the string in its record too.
int ZEXconfig_dhcp_relay_option_format_parse(const char *s, uint32_t *v) { return zex::enums::parse(kFormat, s, v); }
const char *ZEXconfig_dhcp_relay_option_format_stringize(uint32_t v) { return zex::enums::stringize(kFormat, __func__, v); }
int ZEXconfig_dhcp_relay_format_type_parse(const char *s, uint32_t *v) { return zex::enums::parse(kType, s, v); }
const char *ZEXconfig_dhcp_relay_format_type_stringize(uint32_t v) { return zex::enums::stringize(kType, __func__, v); }
int ZEXconfig_dhcp_relay_delimeter_parse(const char *s, uint32_t *v) { return zex::enums::parse(kDelimIn, s, v); }
const char *ZEXconfig_dhcp_relay_delimeter_stringize(uint32_t v) { return zex::enums::stringize(kDelimOut, __func__, v); }

int ZEXconfig_check_dhcp6_relay_enable(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::dhcp::given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    // Switching the relay off is accepted whatever the server's state, and err is left as it came,
    // since the rewind happens only after this line.
    if (*static_cast<const uint8_t *>(v) == 0) return 0;
    zex::err::rewind(err);
    // The server's switch is read from the same root that is being judged. A candidate that turns
    // the server off and the relay on together therefore passes, while one with both at 1 is
    // refused.
    if (as_root(root)->dhcp6_server.enable == 1) {
        zex::err::write(err, "check IPv6 DHCP relay: disable IPv6 DHCP server first");
        return -1;
    }
    return 0;
}

int ZEXconfig_check_dhcp6_relay(ZEXconfigs *cfgs, ZEXconfig_dhcp6_relay_t *node, ZEXobject_error_description *err) {
    if (!zex::dhcp::given(__func__, __LINE__, {{cfgs, "data"}, {node, "cfg"}, {err, "err"}})) return -1;
    // Hands the stored switch to the attribute's own check, so that the rule has one home. This
    // catches a conflict that arises after the relay was enabled, when it is the server that gets
    // switched on.
    return ZEXconfig_check_dhcp6_relay_enable(&cfgs->candidate, node, &node->enable, 1, err);
}

int is_enable_dhcp_relay(const void *iface) {
    if (!zex::given(__func__, __LINE__, {{iface, "iface"}})) return 0;
    // One entry that is in use and has a valid address is enough. The global relay switch is not
    // consulted, so 1 speaks of the interface's own settings only, and a missing interface answers
    // 0.
    for (const auto &h : static_cast<const ZEXconfig_ip_iface_t *>(iface)->helper_addrs.element)
        if (ZEXobject_in_use(&h) && network_ip_address_is_valid(&h.address)) return 1;
    return 0;
}

int is_enable_dhcp6_relay(const void *iface) {
    if (!zex::given(__func__, __LINE__, {{iface, "iface"}})) return 0;
    // The same scan for DHCPv6, except that an entry here counts by its interface descriptor and
    // not by an address.
    for (const auto &r : static_cast<const ZEXconfig_ip_iface_t *>(iface)->dhcp6_relay.element)
        if (ZEXobject_in_use(&r) && ZEXconfig_iface_desc_is_valid(&r.desc)) return 1;
    return 0;
}

}  // extern "C"
