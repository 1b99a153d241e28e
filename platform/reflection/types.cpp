// The attribute type codes: JSON and text forms, equality and defaults, in
// one table indexed by type code. A code without a handler is refused.
#include <array>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "internal.hpp"
#include "number_text.hpp"
#include "same_bytes.hpp"
#include "text_out.hpp"
#include "network.h"
#include "zexconfig_acl.h"
#include "zexconfig_iface.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_nexthop.h"
#include "nexthop_detail.hpp"
#include "password_detail.hpp"
#include "zexconfig_password.h"
#include "zexconfig_aaa.h"
#include "zexconfig_values.h"
#include "zexconfig_datetime.h"
#include "match_codecs.hpp"
#include "zexconfig_key_lifetime.h"
#include "zexconfig_action.h"
#include "zexconfig_bgp.h"
#include "bgp_detail.hpp"
#include "zexconfig_dhcp_option.h"
#include "zexconfig_path.h"
#include "zexconfig_access_address.h"

namespace zex::refl {

namespace {

// Members are added under the descriptor's own key text, which lives as long
// as the descriptor, so cJSON does not copy it.
int add_item(cJSON *obj, const char *key, cJSON *item) {
    if (!item) return -1;
    if (!cJSON_AddItemToObjectCS(obj, key, item)) {
        cJSON_Delete(item);
        return -1;
    }
    return 1;
}

// ---- numbers: the field's own width (1, 2, 4 or 8 bytes) -------------------

uint32_t u32_of(const void *p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

bool is_signed(const ZEXobject_attr_t &a) { return a.type == ZEXOBJ_T_U64; }

uint64_t umax(uint32_t size) { return size >= 8 ? UINT64_MAX : (uint64_t{1} << (8 * size)) - 1; }
// v <= umax(size) for a v below 2^31 and a width of 1, 2, 4 or 8 bytes, in
// 32-bit arithmetic.
bool fits_width(uint32_t v, uint32_t size) { return size >= 4 || (v >> (8 * size)) == 0; }

void store_uint(u8 *out, uint32_t size, uint64_t v) {
    switch (size) {
    case 1: { uint8_t x = static_cast<uint8_t>(v); memcpy(out, &x, 1); break; }
    case 2: { uint16_t x = static_cast<uint16_t>(v); memcpy(out, &x, 2); break; }
    case 4: { uint32_t x = static_cast<uint32_t>(v); memcpy(out, &x, 4); break; }
    default: memcpy(out, &v, 8); break;
    }
}

uint64_t load_uint(const u8 *p, uint32_t size) {
    switch (size) {
    case 1: return *p;
    case 2: { uint16_t x; memcpy(&x, p, 2); return x; }
    case 4: { uint32_t x; memcpy(&x, p, 4); return x; }
    default: { uint64_t x; memcpy(&x, p, 8); return x; }
    }
}

bool width_ok(const ZEXobject_attr_t &a, Why &why) {
    if (a.size == 1 || a.size == 2 || a.size == 4 || a.size == 8) return true;
    return why.set("bad field size %u for a number", a.size);
}

// A 64-bit field from the digits that the parse kept of a long integer,
// where the double may have lost the last of them. The text is taken only
// while it still says the node's value (a step that changed the number
// after the parse leaves an old text behind); no answer when it does not.
std::optional<bool> int64_from_number_text(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    const char *t = zex::json::kept_number_text(item);
    if (!t || !zex::json::long_integer_text(t, strlen(t))) return std::nullopt;
    char *end = nullptr;
    errno = 0;
    if (is_signed(a)) {
        const long long v = strtoll(t, &end, 10);
        if (*end) return why.set("not an integer");
        if (errno == ERANGE) return why.set("out of range");
        store_uint(out, a.size, static_cast<uint64_t>(v));
        return true;
    }
    if (*t == '-') return why.set("out of range");
    const unsigned long long v = strtoull(t, &end, 10);
    if (*end) return why.set("not an integer");
    if (errno == ERANGE) return why.set("out of range");
    store_uint(out, a.size, v);
    return true;
}

bool int_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!json_is(item, cJSON_Number)) return why.set("wrong JSON type (a number is expected)");
    if (!width_ok(a, why)) return false;
    if (a.size == 8 && item->valuestring)
        if (const std::optional<bool> exact = int64_from_number_text(item, out, a, why)) return *exact;
    const double d = item->valuedouble;
    // The value that cJSON's valueint holds exactly, in the field's range:
    // the answer without a conversion of the double, which takes two
    // changes of the x87 control word on this target.
    const int vi = item->valueint;
    if (d == static_cast<double>(vi) && (is_signed(a) || (vi >= 0 && fits_width(static_cast<uint32_t>(vi), a.size)))) {
        store_uint(out, a.size, static_cast<uint64_t>(static_cast<int64_t>(vi)));
        return true;
    }
    if (!std::isfinite(d)) return why.set("number out of range");
    // In range first, then integral: the conversion back must give the same value.
    if (is_signed(a)) {
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return why.set(d == static_cast<double>(static_cast<int64_t>(d)) ? "out of range" : "not an integer");
        const auto v = static_cast<int64_t>(d);
        if (static_cast<double>(v) != d) return why.set("not an integer");
        store_uint(out, a.size, static_cast<uint64_t>(v));
        return true;
    }
    // 2^64 itself is the double nearest to the largest 64-bit value: a
    // double from there on is out of range.
    if (d < 0 || (a.size == 8 ? d >= 18446744073709551616.0 : d > static_cast<double>(umax(a.size)))) {
        const double t = d < 0 ? -d : d;
        const bool integral = t >= 9007199254740992.0 || static_cast<double>(static_cast<uint64_t>(t)) == t;
        return why.set(integral ? "out of range" : "not an integer");
    }
    const auto v = static_cast<uint64_t>(d);
    if (static_cast<double>(v) != d) return why.set("not an integer");
    store_uint(out, a.size, v);
    return true;
}

}  // namespace

void integer_scalar(uint64_t x, bool is_signed, Scalar &s, ScalarRoom &room) {
    // cJSON prints a number with 15 significant digits wherever they come
    // within a rounding of the double, which from about 2^52 on drops the last
    // digit of an integer (2^53 comes out as 9.00719925474099e+15): an
    // integer of up to 15 digits goes as a number, a longer one as its digits.
    constexpr uint64_t exact = 999999999999999;
    if (is_signed ? static_cast<int64_t>(x) >= -static_cast<int64_t>(exact) && static_cast<int64_t>(x) <= static_cast<int64_t>(exact)
                     : x <= exact) {
        s.kind = Scalar::kInteger;
        s.integer = static_cast<int64_t>(x);
        return;
    }
    char *end = is_signed ? zex::put_signed_decimal(room.text, static_cast<int64_t>(x)) : zex::put_decimal64(room.text, x);
    *end = '\0';
    s.kind = Scalar::kDigits;
    s.text = room.text;
    s.len = static_cast<size_t>(end - room.text);
}

namespace {

bool int_to_scalar(const u8 *v, const ZEXobject_attr_t &a, Scalar &s, ScalarRoom &room) {
    integer_scalar(load_uint(v, a.size), is_signed(a), s, room);
    return true;
}

bool int_from_text(const char *text, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!width_ok(a, why)) return false;
    char *end = nullptr;
    errno = 0;
    if (!*text || *text == ' ' || (!is_signed(a) && *text == '-')) return why.set("not a number");
    if (is_signed(a)) {
        const long long v = strtoll(text, &end, 10);
        if (errno || *end) return why.set("not a number or out of range");
        store_uint(out, a.size, static_cast<uint64_t>(v));
        return true;
    }
    const unsigned long long v = strtoull(text, &end, 10);
    if (errno || *end) return why.set("not a number or out of range");
    if (v > umax(a.size)) return why.set("out of range");
    store_uint(out, a.size, v);
    return true;
}

bool bytes_equal(const u8 *x, const u8 *y, const ZEXobject_attr_t &a) { return memcmp(x, y, a.size) == 0; }

// ---- booleans ----------------------------------------------------------------

bool bool_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!json_is_bool(item)) return why.set("wrong JSON type (true or false is expected)");
    if (!width_ok(a, why)) return false;
    store_uint(out, a.size, json_is(item, cJSON_True) ? 1 : 0);
    return true;
}

bool bool_to_scalar(const u8 *v, const ZEXobject_attr_t &a, Scalar &s, ScalarRoom &) {
    s.kind = load_uint(v, a.size) != 0 ? Scalar::kTrue : Scalar::kFalse;
    return true;
}

bool bool_from_text(const char *text, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!width_ok(a, why)) return false;
    if (!strcmp(text, "true") || !strcmp(text, "1")) store_uint(out, a.size, 1);
    else if (!strcmp(text, "false") || !strcmp(text, "0")) store_uint(out, a.size, 0);
    else return why.set("not a boolean (true or false)");
    return true;
}

// ---- texts: NUL-terminated inside the field ----------------------------------------

bool text_from_text(const char *text, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    const size_t n = strlen(text);
    if (n >= a.size) return why.set("text too long (at most %u characters)", a.size ? a.size - 1 : 0);
    memset(out, 0, a.size);
    memcpy(out, text, n);
    return true;
}

bool text_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!json_is(item, cJSON_String) || !item->valuestring) return why.set("wrong JSON type (a string is expected)");
    return text_from_text(item->valuestring, out, a, why);
}

// A field filled to its last byte holds no NUL.
bool text_to_scalar(const u8 *v, const ZEXobject_attr_t &a, Scalar &s, ScalarRoom &) {
    s.kind = Scalar::kString;
    s.text = reinterpret_cast<const char *>(v);
    s.len = strnlen(s.text, a.size);
    s.terminated = s.len < a.size;
    return true;
}

bool text_equal(const u8 *x, const u8 *y, const ZEXobject_attr_t &a) {
    return strncmp(reinterpret_cast<const char *>(x), reinterpret_cast<const char *>(y), a.size) == 0;
}

// ---- enumerations: the record's to-text / from-text ------------------------------

bool enum_from_text(const char *text, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    auto from = reinterpret_cast<ZEXobject_enum_from_text_fn>(a.from_text);
    if (!from || a.size != 4) return why.set("enumeration without a parse callback");
    uint32_t v = 0;
    const uint32_t unknown = ZEXconfig_enum_unknown_kept_count();
    if (from(text, &v) != 0) return why.set("unknown value");
    memcpy(out, &v, 4);
    // A parse may take a word its table lacks (a file of another release) and
    // store a stand-in: said by the parse, or seen as a value without text.
    auto to = reinterpret_cast<ZEXobject_enum_to_text_fn>(a.to_text);
    why.not_kept = ZEXconfig_enum_unknown_kept_count() != unknown || (to && !to(v));
    return true;
}

bool enum_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!json_is(item, cJSON_String) || !item->valuestring) return why.set("wrong JSON type (a string is expected)");
    return enum_from_text(item->valuestring, out, a, why);
}

bool enum_to_scalar(const u8 *v, const ZEXobject_attr_t &a, Scalar &s, ScalarRoom &) {
    auto to = reinterpret_cast<ZEXobject_enum_to_text_fn>(a.to_text);
    if (!to || a.size != 4) return false;
    uint32_t x;
    memcpy(&x, v, 4);
    const char *t = to(x);
    if (!t) return true;  // a value without a text is not written
    s.kind = Scalar::kString;
    s.text = t;
    s.len = strlen(t);
    return true;
}

// ---- bit-field sets: serialize / deserialize / reference parser ------------------------

bool bf_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    auto de = reinterpret_cast<ZEXobject_bf_deserialize_fn>(a.from_text);
    if (!de) return why.set("bit-field set without a deserialize callback");
    if (de(item, out) != 0) return why.set("bad bit-field set");
    return true;
}

int bf_to_json(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &a) {
    auto ser = reinterpret_cast<ZEXobject_bf_serialize_fn>(a.to_text);
    if (!ser) return -1;
    return ser(obj, key, v) == 0 ? 1 : -1;
}

bool bf_from_text(const char *text, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    auto ref = reinterpret_cast<ZEXobject_bf_refattr_fn>(a.refattr);
    if (!ref) return why.set("bit-field set without a reference parser");
    if (ref(out, text) != 0) return why.set("bad bit-field set");
    return true;
}

// ---- values with a text form of the value libraries ------------------------------
// The unset value is written as the empty text and read back from it.

struct TextCodec {
    int (*parse)(const char *text, void *out);
    int (*print)(const void *v, char *buf, size_t size);
    bool (*is_unset)(const void *v);  // null: every value has a text
    void (*init)(void *out);
};

template <const TextCodec &C>
bool codec_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (!*text && C.init) {
        C.init(out);
        return true;
    }
    if (C.parse(text, out) != 0) return why.set("bad value");
    return true;
}

template <const TextCodec &C>
bool codec_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!json_is(item, cJSON_String) || !item->valuestring) return why.set("wrong JSON type (a string is expected)");
    return codec_from_text<C>(item->valuestring, out, a, why);
}

template <const TextCodec &C>
bool codec_to_scalar(const u8 *v, const ZEXobject_attr_t &, Scalar &s, ScalarRoom &room) {
    if (C.is_unset && C.is_unset(v)) room.text[0] = 0;
    else if (C.print(v, room.text, sizeof room.text) != 0) return false;
    s.kind = Scalar::kString;
    s.text = room.text;
    s.len = strlen(room.text);
    return true;
}

// in_place: the codec's parse reads nothing of its output and writes it only
// once the text is read whole, as its init writes it whole.
template <const TextCodec &C>
constexpr TypeHandler codec_handler(const char *name, bool in_place = false) {
    return TypeHandler{name, codec_from_json<C>, nullptr, codec_from_text<C>, bytes_equal, false, in_place, codec_to_scalar<C>};
}

using Addr = network_ip_address_t;
using Desc = ZEXconfig_iface_desc_t;
constexpr TextCodec kIfaceCodec{
    [](const char *t, void *o) { return ZEXconfig_iface_parse_desc_try(t, static_cast<Desc *>(o)); },
    [](const void *v, char *b, size_t n) { return ZEXconfig_iface_stringize_desc(static_cast<const Desc *>(v), 0, b, n); },
    [](const void *v) { return static_cast<const Desc *>(v)->kind == ZEXCONFIG_IFACE_KIND_NONE; },
    [](void *o) { ZEXconfig_iface_desc_init(static_cast<Desc *>(o)); }};
constexpr TextCodec kAddressCodec{
    [](const char *t, void *o) { return network_ip_parse_address(t, static_cast<Addr *>(o)); },
    [](const void *v, char *b, size_t n) { return network_ip_stringize_address(static_cast<const Addr *>(v), b, n); },
    [](const void *v) { return static_cast<const Addr *>(v)->version == NETWORK_IP_VERSION_NONE; },
    [](void *o) { network_ip_address_init(static_cast<Addr *>(o)); }};
constexpr TextCodec kRangeCodec{
    [](const char *t, void *o) { return network_ip_address_range_parse(t, static_cast<network_ip_address_range_t *>(o)); },
    [](const void *v, char *b, size_t n) {
        return network_ip_address_range_stringize(static_cast<const network_ip_address_range_t *>(v), b, n);
    },
    [](const void *v) { return static_cast<const network_ip_address_range_t *>(v)->start.version == 0; },
    [](void *o) { network_ip_address_range_init(static_cast<network_ip_address_range_t *>(o)); }};
constexpr TextCodec kMacCodec{
    [](const char *t, void *o) { return network_mac_address_parse(t, static_cast<network_mac_address_t *>(o)); },
    [](const void *v, char *b, size_t n) {
        return network_mac_address_stringize(static_cast<const network_mac_address_t *>(v), b, n);
    },
    [](const void *v) { return !static_cast<const network_mac_address_t *>(v)->is_set; },
    [](void *o) { network_mac_address_init(static_cast<network_mac_address_t *>(o)); }};
constexpr TextCodec kPortRangeCodec{
    [](const char *t, void *o) { return network_ip_port_range_parse(t, static_cast<network_ip_port_range_t *>(o)); },
    [](const void *v, char *b, size_t n) {
        return network_ip_port_range_stringize(static_cast<const network_ip_port_range_t *>(v), b, n);
    },
    [](const void *v) { return static_cast<const network_ip_port_range_t *>(v)->first == NETWORK_IP_PORT_UNSET; },
    [](void *o) { network_ip_port_range_init(static_cast<network_ip_port_range_t *>(o)); }};
// A port range is its "first-last" text. The upgrade from format 230 writes
// the port of an access-list match as {"start_port": P, "end_port": P}, which
// reads as the same range (a save writes the text).
bool port_range_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!cJSON_IsObject(item)) return codec_from_json<kPortRangeCodec>(item, out, a, why);
    const cJSON *ends[2] = {nullptr, nullptr};
    for (const cJSON *m = item->child; m; m = m->next) {
        const int at = !m->string ? -1 : !strcmp(m->string, "start_port") ? 0 : !strcmp(m->string, "end_port") ? 1 : -1;
        if (at < 0 || ends[at]) return why.set("bad port range member");
        ends[at] = m;
    }
    uint32_t port[2];
    for (int i = 0; i < 2; ++i) {
        const cJSON *n = ends[i];
        if (!n) return why.set("a port range without its start_port or end_port");
        if (!cJSON_IsNumber(n) || n->valuedouble < 0 || n->valuedouble > NETWORK_IP_PORT_MAX ||
            n->valuedouble != static_cast<double>(n->valueint))
            return why.set("bad port");
        port[i] = static_cast<uint32_t>(n->valueint);
    }
    network_ip_port_range_t r;
    if (network_ip_port_range_create(port[0], port[1], &r) != 0) return why.set("bad port range");
    memcpy(out, &r, sizeof r);
    return true;
}

// Access-list addresses: "A W" with the wildcard; "" is the unset value.
constexpr TextCodec kAclAddressCodec{
    [](const char *t, void *o) {
        return ZEXconfig_ip_address_wildcard_from_text(t, static_cast<ZEXconfig_ip_address_wildcard_t *>(o));
    },
    [](const void *v, char *b, size_t n) {
        return ZEXconfig_ip_address_wildcard_stringize(static_cast<const ZEXconfig_ip_address_wildcard_t *>(v), b, n);
    },
    [](const void *v) { return static_cast<const ZEXconfig_ip_address_wildcard_t *>(v)->is_set == 0; },
    [](void *o) { ZEXconfig_init_ip_address_wildcard(static_cast<ZEXconfig_ip_address_wildcard_t *>(o)); }};
// MAC addresses with a mask: "any", "M" or "M K"; "" reads as any.
constexpr TextCodec kMacWildcardCodec{
    [](const char *t, void *o) {
        return ZEXconfig_mac_address_wildcard_from_text(t, static_cast<network_mac_address_wildcard_t *>(o));
    },
    [](const void *v, char *b, size_t n) {
        return ZEXconfig_mac_address_wildcard_to_text(static_cast<const network_mac_address_wildcard_t *>(v), b, n);
    },
    nullptr,
    [](void *o) { ZEXconfig_mac_address_init_wildcard(static_cast<network_mac_address_wildcard_t *>(o)); }};
// Link-layer protocols of MAC access-list rules; "" is no protocol.
constexpr TextCodec kLlProtocolCodec{
    [](const char *t, void *o) {
        return ZEXconfig_match_ll_protocol_data_parse(t, static_cast<ZEXconfig_match_ll_protocol_data_t *>(o));
    },
    [](const void *v, char *b, size_t n) {
        return ZEXconfig_match_ll_protocol_data_stringize(static_cast<const ZEXconfig_match_ll_protocol_data_t *>(v), b, n);
    },
    nullptr, nullptr};
constexpr TextCodec kDotCodec{
    [](const char *t, void *o) { return ZEXconfig_dot_decimal_parse(t, static_cast<ZEXconfig_dot_decimal_t *>(o)); },
    [](const void *v, char *b, size_t n) {
        return ZEXconfig_dot_decimal_stringize(static_cast<const ZEXconfig_dot_decimal_t *>(v), b, n);
    },
    nullptr, nullptr};
constexpr TextCodec kBandwidthCodec{
    [](const char *t, void *o) { return ZEXconfig_bandwidth_parse(t, static_cast<ZEXconfig_bandwidth_t *>(o)); },
    [](const void *v, char *b, size_t n) {
        return ZEXconfig_bandwidth_stringize(static_cast<const ZEXconfig_bandwidth_t *>(v), b, n);
    },
    nullptr, nullptr};
constexpr TextCodec kRdCodec{
    [](const char *t, void *o) {
        return ZEXconfig_route_distinguisher_parse(t, static_cast<ZEXconfig_route_distinguisher_t *>(o));
    },
    [](const void *v, char *b, size_t n) {
        return ZEXconfig_route_distinguisher_stringize(static_cast<const ZEXconfig_route_distinguisher_t *>(v), b, n);
    },
    [](const void *v) { return !ZEXconfig_route_distinguisher_is_set(static_cast<const ZEXconfig_route_distinguisher_t *>(v)); },
    [](void *o) { ZEXconfig_init_route_distinguisher(static_cast<ZEXconfig_route_distinguisher_t *>(o)); }};

// Protocols: the protocol's name where it has one, else its number (a stored
// value outside 0-255 is written and read as its number, so nothing is lost).
constexpr TextCodec kProtocolCodec{
    [](const char *t, void *o) {
        int p = ZEXconfig_parse_ip_protocol(t);
        if (p < 0) {
            char *end = nullptr;
            errno = 0;
            const unsigned long long v = isdigit(static_cast<unsigned char>(*t)) ? strtoull(t, &end, 10) : 0;
            if (!end || *end || errno || v > UINT32_MAX) return -1;
            const auto u = static_cast<uint32_t>(v);
            memcpy(o, &u, 4);
            return 0;
        }
        const auto u = static_cast<uint32_t>(p);
        memcpy(o, &u, 4);
        return 0;
    },
    [](const void *v, char *b, size_t n) {
        uint32_t u;
        memcpy(&u, v, 4);
        const char *name = ZEXconfig_stringize_ip_protocol(u);
        const int w = name ? snprintf(b, n, "%s", name) : snprintf(b, n, "%u", u);
        return w >= 0 && static_cast<size_t>(w) < n ? 0 : -1;
    },
    nullptr, nullptr};

// Prefixes: {"address": text, "prefix_len": n}; the command line writes "a/len".
bool prefix_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (!cJSON_IsObject(item)) return why.set("wrong JSON type (an object is expected)");
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    bool have_len = false, have_address = false;
    for (const cJSON *m = item->child; m; m = m->next) {
        if (m->string && !strcmp(m->string, "address") && cJSON_IsString(m)) {
            have_address = true;
            if (*m->valuestring && network_ip_parse_address(m->valuestring, &p.address) != 0)
                return why.set("bad address");
        } else if (m->string && !strcmp(m->string, "prefix_len") && cJSON_IsNumber(m)) {
            if (m->valuedouble < 0 || m->valuedouble > 128 || m->valuedouble != static_cast<double>(m->valueint))
                return why.set("bad prefix length");
            p.prefix_len = static_cast<uint32_t>(m->valueint);
            have_len = true;
        } else {
            return why.set("bad prefix member");
        }
    }
    if (p.address.version != 0 && (!have_len || !network_ip_prefix_is_valid(&p))) return why.set("bad prefix");
    // A length alone names no prefix: read as the unset value, it would take
    // away an address that a file loaded before had set. (A save writes the
    // address of every prefix, "" for the unset one.)
    if (have_len && !have_address) return why.set("a prefix length without an address");
    memcpy(out, &p, sizeof p);
    return true;
}
int prefix_to_json(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &) {
    network_ip_prefix_t p;
    memcpy(&p, v, sizeof p);
    char buf[NETWORK_IP_ADDRESS_STR_SIZE] = "";
    if (p.address.version != 0 && network_ip_stringize_address(&p.address, buf, sizeof buf) != 0) return -1;
    cJSON *o = cJSON_CreateObject();
    if (o && (!cJSON_AddStringToObject(o, "address", buf) || !cJSON_AddNumberToObject(o, "prefix_len", p.prefix_len))) {
        cJSON_Delete(o);
        return -1;
    }
    return add_item(obj, key, o);
}
bool prefix_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (*text && network_ip_parse_prefix(text, &p) != 0) return why.set("bad prefix");
    memcpy(out, &p, sizeof p);
    return true;
}

// Values whose JSON form the value library writes itself (objects). The
// library has no form for the unset value: it is written as null.
struct ObjectCodec {
    int (*ser)(cJSON *, const char *, const void *);
    int (*de)(const cJSON *, void *);
    bool (*is_unset)(const void *);
    void (*init)(void *);
    // de that also tells why it refused, where the library can.
    int (*de_why)(const cJSON *, void *, const char **) = nullptr;
};
// The codec's reason-telling form where it has one. A plain function: with
// the sanitizers a function's address is no constant expression, so the
// choice cannot be made at compile time.
inline int decode(const ObjectCodec &c, const cJSON *item, void *out, const char **why) {
    return c.de_why ? c.de_why(item, out, why) : c.de(item, out);
}
template <const ObjectCodec &C>
bool object_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (json_is(item, cJSON_NULL)) {
        C.init(out);
        return true;
    }
    const char *reason = "bad value";
    const int rc = decode(C, item, out, &reason);
    if (rc != 0) return why.set("%s", reason);
    return true;
}
template <const ObjectCodec &C>
int object_to_json(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &) {
    if (C.is_unset(v)) return add_item(obj, key, cJSON_CreateNull());
    return C.ser(obj, key, v) == 0 ? 1 : -1;
}
constexpr ObjectCodec kIpSourceCodec{ZEXconfig_ip_source_serialize, ZEXconfig_ip_source_deserialize,
                                     [](const void *v) { return ZEXconfig_ip_source_get_type(v) == ZEXconfig_ip_source_unset; },
                                     ZEXconfig_init_ip_source};
constexpr ObjectCodec kPasswordCodec{ZEXconfig_password_serialize, ZEXconfig_password_deserialize,
                                     [](const void *v) { return !ZEXconfig_password_is_valid(v); },
                                     ZEXconfig_init_password, zex::password_deserialize};

constexpr ObjectCodec kNexthopCodec{ZEXconfig_route_nexthop_serialize, ZEXconfig_route_nexthop_deserialize,
                                    [](const void *v) { return u32_of(v) == ZEXCONFIG_ROUTE_NEXTHOP_KIND_NONE; },
                                    ZEXconfig_init_route_nexthop};
// A next hop as its members, the same that the library's serializer writes.
bool nexthop_to_members(const u8 *v, const ZEXobject_attr_t &, ScalarMembers &m, ScalarRoom &room) {
    if (kNexthopCodec.is_unset(v)) return m.null = true;
    const char *type = nullptr;
    if (!zex::route_nexthop_members(v, &type, room.text, sizeof room.text)) return false;
    m.add("type", type);
    if (room.text[0]) m.add("nexthop", room.text);
    return true;
}
bool nexthop_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (!*text) return ZEXconfig_init_route_nexthop(out), true;
    if (ZEXconfig_route_nexthop_parse(text, out) != 0) return why.set("bad next hop (\"<type> [target]\" is expected)");
    return true;
}

// IP source on the command line: "<kind number> <value text>".
bool ip_source_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    char *end = nullptr;
    const unsigned long kind = strtoul(text, &end, 10);
    if (end == text || *end != ' ' || ZEXconfig_ip_source_parse(static_cast<uint32_t>(kind), end + 1, out) != 0)
        return why.set("bad IP source (\"<kind> <value>\" is expected)");
    return true;
}
bool ip_source_equal(const u8 *x, const u8 *y, const ZEXobject_attr_t &) { return ZEXconfig_ip_source_eq(x, y) != 0; }

// Passwords: the command line gives the clear text, stored encrypted.
bool password_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (ZEXconfig_password_parse(text, 0, out) != 0) return why.set("bad password");
    return true;
}
bool password_equal(const u8 *x, const u8 *y, const ZEXobject_attr_t &) { return ZEXconfig_password_cmp(x, y) == 0; }

// Password hashes: the JSON form is the crypt text; the command line gives
// a clear password, hashed at once (its check wipes the clear text).
int hash_ser(cJSON *obj, const char *key, const void *v) {
    return cJSON_AddStringToObject(obj, key, static_cast<const ZEXconfig_password_hash_t *>(v)->crypt) ? 0 : -1;
}
constexpr ObjectCodec kHashCodec{hash_ser, ZEXconfig_deserialize_hash,
                                 [](const void *v) { return !static_cast<const ZEXconfig_password_hash_t *>(v)->crypt[0]; },
                                 ZEXconfig_init_hash};
bool hash_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (ZEXconfig_hash_set_password(out, text) != 0) return why.set("bad password (1 to 128 characters)");
    return true;
}
bool hash_equal(const u8 *x, const u8 *y, const ZEXobject_attr_t &) {
    const auto *a = reinterpret_cast<const ZEXconfig_password_hash_t *>(x);
    const auto *b = reinterpret_cast<const ZEXconfig_password_hash_t *>(y);
    return a->format == b->format && strncmp(a->crypt, b->crypt, sizeof a->crypt) == 0;
}

// AAA method lists, one codec per kind.
template <int K>
constexpr ObjectCodec kAaaCodec{
    [](cJSON *obj, const char *key, const void *v) { return ZEXconfig_aaa_methods_serialize(K, obj, key, v); },
    [](const cJSON *item, void *out) { return ZEXconfig_aaa_methods_deserialize(K, item, out); },
    [](const void *) { return false; },
    [](void *out) { memset(out, 0, 4 * ZEXconfig_aaa_methods_count(K)); }};
template <int K>
bool aaa_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (ZEXconfig_aaa_methods_parse(K, text, out) != 0) return why.set("bad method list");
    return true;
}
template <int K>
constexpr TypeHandler aaa_handler() {
    return TypeHandler{"method list", object_from_json<kAaaCodec<K>>, object_to_json<kAaaCodec<K>>, aaa_from_text<K>,
                       bytes_equal, false};
}

// Dates and times of day: the unset value is the empty text.
constexpr TextCodec kDhcpOptionCodec{
    ZEXconfig_dhcp_server_option_data_parse, ZEXconfig_dhcp_server_option_data_stringize,
    [](const void *v) { return static_cast<const ZEXconfig_dhcp_server_option_data_t *>(v)->form == ZEXCONFIG_DHCP_OPTION_NONE; },
    ZEXconfig_dhcp_server_option_data_init};
constexpr TextCodec kDateTimeCodec{
    [](const char *t, void *out) { return ZEXconfig_datetime_parse(t, static_cast<ZEXconfig_datetime_t *>(out)); },
    [](const void *v, char *buf, size_t size) {
        return ZEXconfig_datetime_stringize(static_cast<const ZEXconfig_datetime_t *>(v), buf, size);
    },
    [](const void *v) { return ZEXconfig_datetime_is_unset(static_cast<const ZEXconfig_datetime_t *>(v)) != 0; },
    [](void *out) { ZEXconfig_datetime_init_unset(static_cast<ZEXconfig_datetime_t *>(out)); }};

// Access addresses of WireGuard peers: a prefix, a range or "object-group NAME";
// the unset value is the empty text.
constexpr TextCodec kAccessAddressCodec{
    ZEXconfig_access_address_parse, ZEXconfig_access_address_stringize,
    [](const void *v) { return u32_of(v) == ZEXconfig_access_address_none; }, ZEXconfig_access_address_init};

// Paths and URLs: the empty path is the empty text.
constexpr TextCodec kPathCodec{ZEXconfig_path_parse, ZEXconfig_path_stringize,
                               [](const void *v) { return ZEXconfig_path_is_valid(v) == 0; }, ZEXconfig_path_init};

namespace mc = zex::refl::match;
constexpr TextCodec kMatchProtocolCodec{mc::protocol_parse, mc::protocol_print, mc::protocol_is_unset, mc::protocol_init};
constexpr TextCodec kMatchAddressCodec{mc::address_parse, mc::address_print, mc::address_is_unset, mc::address_init};
constexpr TextCodec kMatchPortCodec{mc::port_parse, mc::port_print, mc::port_is_unset, mc::port_init};
constexpr TextCodec kMatchAddressPortCodec{mc::address_port_parse, mc::address_port_print, mc::address_port_is_unset,
                                           mc::address_port_init};
constexpr TextCodec kMatchIcmpCodec{mc::icmp_parse, mc::icmp_print, mc::icmp_is_unset, mc::icmp_init};
constexpr TextCodec kMatchMacCodec{mc::mac_parse, mc::mac_print, mc::mac_is_unset, mc::mac_init};
constexpr TextCodec kApplicationCodec{mc::application_parse, mc::application_print, mc::application_is_unset,
                                      mc::application_init};
constexpr TextCodec kIfaceActionCodec{mc::iface_action_parse, mc::iface_action_print, mc::iface_action_is_unset,
                                      mc::iface_action_init};
// Key lifetimes: every value has a text.
constexpr TextCodec kKeyLifetimeCodec{ZEXconfig_range_date_time_parse, ZEXconfig_range_date_time_stringize, nullptr,
                                      ZEXconfig_range_date_time_init};
// Integer actions of route-map sets: "N" or "+N"; the unset action is the empty text.
constexpr TextCodec kActionIntCodec{
    [](const char *t, void *out) { return ZEXconfig_action_int_parse(out, t); },
    [](const void *v, char *buf, size_t size) { return ZEXconfig_action_int_stringize(v, buf, size); },
    [](const void *v) {
        ZEXconfig_action_int_t a;
        memcpy(&a, v, sizeof a);
        return a.value == ZEXCONFIG_ACTION_INT_UNSET && a.mode == ZEXconfig_action_int_set;
    },
    [](void *out) { ZEXconfig_action_int_init(out, ZEXCONFIG_ACTION_INT_UNSET, ZEXconfig_action_int_set); }};

// BGP values of route-map rules. The sets are texts; the matches are objects
// of the value library, and their command-line text is "<type> <value>".
constexpr TextCodec kAsPathCodec{ZEXconfig_bgp_as_path_parse, ZEXconfig_bgp_as_path_stringize,
                                 [](const void *v) { return u32_of(v) == 0; }, ZEXconfig_init_bgp_as_path};
constexpr TextCodec kCommunityCodec{ZEXconfig_bgp_community_parse, ZEXconfig_bgp_community_stringize,
                                    [](const void *v) { return *static_cast<const u8 *>(v) == 0; }, ZEXconfig_init_bgp_community};
constexpr TextCodec kExtcommunityCodec{ZEXconfig_bgp_extcommunity_parse, ZEXconfig_bgp_extcommunity_stringize,
                                       [](const void *v) { return *static_cast<const u8 *>(v) == 0; },
                                       ZEXconfig_init_bgp_extcommunity};
bool match_is_unset(const void *v) { return u32_of(v) == 0; }
constexpr ObjectCodec kMatchAsPathCodec{ZEXconfig_match_bgp_as_path_serialize, ZEXconfig_match_bgp_as_path_deserialize,
                                        match_is_unset, ZEXconfig_init_match_bgp_as_path};
constexpr ObjectCodec kMatchCommunityCodec{ZEXconfig_match_bgp_community_serialize, ZEXconfig_match_bgp_community_deserialize,
                                           match_is_unset, ZEXconfig_init_match_bgp_community};
constexpr ObjectCodec kMatchExtcommunityCodec{ZEXconfig_match_bgp_extcommunity_serialize,
                                              ZEXconfig_match_bgp_extcommunity_deserialize, match_is_unset,
                                              ZEXconfig_init_match_bgp_extcommunity};
constexpr ObjectCodec kMatchIntCodec{ZEXconfig_match_int_serialize, ZEXconfig_match_int_deserialize, match_is_unset,
                                     ZEXconfig_init_match_int, zex::match_int_deserialize};
template <const ObjectCodec &C, int (*Parse)(const char *, void *)>
bool match_from_text(const char *text, u8 *out, const ZEXobject_attr_t &, Why &why) {
    if (!*text) return C.init(out), true;
    if (Parse(text, out) != 0) return why.set("bad match (\"plain <value>\" or \"regex <expression>\" is expected)");
    return true;
}
// A match as its members, the same that the library's serializer writes.
template <const ObjectCodec &C, zex::BgpMatch K>
bool match_to_members(const u8 *v, const ZEXobject_attr_t &, ScalarMembers &m, ScalarRoom &room) {
    if (C.is_unset(v)) return m.null = true;
    zex::BgpMatchMembers mm;
    if (!zex::bgp_match_members(K, v, mm)) return false;
    m.add("type", mm.type);
    if (mm.is_number) {
        Scalar n;
        integer_scalar(static_cast<uint64_t>(mm.number), true, n, room);
        m.add(mm.key, n);
        return true;
    }
    if (mm.data.size() >= sizeof room.text) return false;
    memcpy(room.text, mm.data.c_str(), mm.data.size() + 1);
    m.add(mm.key, room.text);
    return true;
}
template <const ObjectCodec &C, int (*Parse)(const char *, void *), zex::BgpMatch K>
constexpr TypeHandler match_handler(const char *name) {
    return TypeHandler{name,        object_from_json<C>, object_to_json<C>, match_from_text<C, Parse>, bytes_equal, false, false,
                       nullptr,     match_to_members<C, K>};
}

// These four check the value whole before they write the field.
constexpr TypeHandler kInt{"number", int_from_json, nullptr, int_from_text, bytes_equal, false, true, int_to_scalar};
constexpr TypeHandler kText{"text", text_from_json, nullptr, text_from_text, text_equal, false, true, text_to_scalar};

constexpr std::array<TypeHandler, 64> make_table() {
    std::array<TypeHandler, 64> t{};
    t[ZEXOBJ_T_U32] = kInt;
    t[ZEXOBJ_T_U64] = kInt;
    t[ZEXOBJ_T_U32B] = kInt;
    t[ZEXOBJ_T_U16] = kInt;
    t[ZEXOBJ_T_U8] = kInt;
    t[ZEXOBJ_T_LEASE] = kInt;  // seconds
    t[ZEXOBJ_T_PORT] = kInt;
    t[ZEXOBJ_T_NAME] = kText;
    t[ZEXOBJ_T_TEXT] = kText;
    t[ZEXOBJ_T_BOOL] =
        TypeHandler{"boolean", bool_from_json, nullptr, bool_from_text, bytes_equal, false, true, bool_to_scalar};
    t[ZEXOBJ_T_ENUM] =
        TypeHandler{"enumeration", enum_from_json, nullptr, enum_from_text, bytes_equal, false, true, enum_to_scalar};
    t[ZEXOBJ_T_BITFIELD] = TypeHandler{"bit-field set", bf_from_json, bf_to_json, bf_from_text, bytes_equal, false};
    t[ZEXOBJ_T_IFACE] = codec_handler<kIfaceCodec>("interface");
    // The address parser reads the text into bytes of its own and stores
    // the address only when it is one.
    t[ZEXOBJ_T_IP_ADDRESS] = codec_handler<kAddressCodec>("IP address", true);
    t[ZEXOBJ_T_IP_RANGE] = codec_handler<kRangeCodec>("address range");
    t[ZEXOBJ_T_MAC] = codec_handler<kMacCodec>("MAC address");
    t[ZEXOBJ_T_PORT_RANGE] = codec_handler<kPortRangeCodec>("port range");
    t[ZEXOBJ_T_PORT_RANGE].from_json = port_range_from_json;
    t[ZEXOBJ_T_PORT_RANGE].in_place = false;
    t[ZEXOBJ_T_ACL_ADDRESS] = codec_handler<kAclAddressCodec>("address with wildcard");
    t[ZEXOBJ_T_MAC_WILDCARD] = codec_handler<kMacWildcardCodec>("MAC address with mask");
    t[ZEXOBJ_T_MATCH_MAC_PROTOCOL] = codec_handler<kLlProtocolCodec>("link-layer protocol");
    t[ZEXOBJ_T_DOT_DECIMAL] = codec_handler<kDotCodec>("dotted-decimal identifier");
    t[ZEXOBJ_T_BANDWIDTH] = codec_handler<kBandwidthCodec>("bandwidth");
    t[ZEXOBJ_T_PROTOCOL] = codec_handler<kProtocolCodec>("protocol");
    t[ZEXOBJ_T_ROUTE_DISTINGUISHER] = codec_handler<kRdCodec>("route distinguisher");
    t[ZEXOBJ_T_DATE_TIME] = codec_handler<kDateTimeCodec>("date and time");
    t[ZEXOBJ_T_DHCP_OPTION] = codec_handler<kDhcpOptionCodec>("DHCP option data", true);
    t[ZEXOBJ_T_PATH] = codec_handler<kPathCodec>("path");
    t[ZEXOBJ_T_ACCESS_ADDRESSES] = codec_handler<kAccessAddressCodec>("access addresses", true);
    t[ZEXOBJ_T_MATCH_PROTOCOL] = codec_handler<kMatchProtocolCodec>("protocol match");
    t[ZEXOBJ_T_MATCH_ADDRESS] = codec_handler<kMatchAddressCodec>("address match");
    t[ZEXOBJ_T_MATCH_PORT] = codec_handler<kMatchPortCodec>("port match");
    t[ZEXOBJ_T_MATCH_ADDRESS_PORT] = codec_handler<kMatchAddressPortCodec>("address-port match");
    t[ZEXOBJ_T_MATCH_ICMP] = codec_handler<kMatchIcmpCodec>("ICMP match");
    t[ZEXOBJ_T_MATCH_MAC] = codec_handler<kMatchMacCodec>("MAC match");
    t[ZEXOBJ_T_APPLICATION] = codec_handler<kApplicationCodec>("application match");
    t[ZEXOBJ_T_IFACE_REF] = codec_handler<kIfaceActionCodec>("interface action");
    t[ZEXOBJ_T_KEY_LIFETIME] = codec_handler<kKeyLifetimeCodec>("key lifetime");
    t[ZEXOBJ_T_SET_NUMBER] = codec_handler<kActionIntCodec>("integer action");
    t[ZEXOBJ_T_SET_AS_PATH] = codec_handler<kAsPathCodec>("AS path");
    t[ZEXOBJ_T_SET_COMMUNITY] = codec_handler<kCommunityCodec>("community");
    t[ZEXOBJ_T_SET_EXTCOMMUNITY] = codec_handler<kExtcommunityCodec>("extended community");
    t[ZEXOBJ_T_MATCH_AS_PATH] = match_handler<kMatchAsPathCodec, ZEXconfig_match_bgp_as_path_parse, zex::BgpMatch::as_path>("AS-path match");
    t[ZEXOBJ_T_MATCH_COMMUNITY] = match_handler<kMatchCommunityCodec, ZEXconfig_match_bgp_community_parse, zex::BgpMatch::community>("community match");
    t[ZEXOBJ_T_MATCH_EXTCOMMUNITY] =
        match_handler<kMatchExtcommunityCodec, ZEXconfig_match_bgp_extcommunity_parse, zex::BgpMatch::extcommunity>("extended-community match");
    t[ZEXOBJ_T_MATCH_NUMBER] = match_handler<kMatchIntCodec, ZEXconfig_match_int_parse, zex::BgpMatch::number>("numeric match");
    t[ZEXOBJ_T_PREFIX] = TypeHandler{"prefix", prefix_from_json, prefix_to_json, prefix_from_text, bytes_equal, false};
    t[ZEXOBJ_T_MATCH_PREFIX] = t[ZEXOBJ_T_PREFIX];
    t[ZEXOBJ_T_IP_SOURCE] =
        TypeHandler{"IP source", object_from_json<kIpSourceCodec>, object_to_json<kIpSourceCodec>, ip_source_from_text,
                    ip_source_equal, false};
    t[ZEXOBJ_T_PASSWORD] =
        TypeHandler{"password", object_from_json<kPasswordCodec>, object_to_json<kPasswordCodec>, password_from_text,
                    password_equal, true};
    // The next-hop library reads a next hop aside and stores it whole once
    // it is read; null stores the unset next hop.
    t[ZEXOBJ_T_NEXTHOP] = TypeHandler{"next hop", object_from_json<kNexthopCodec>, object_to_json<kNexthopCodec>,
                                      nexthop_from_text, bytes_equal, false, true, nullptr, nexthop_to_members};
    t[ZEXOBJ_T_PASSWORD_HASH] = TypeHandler{"password hash", object_from_json<kHashCodec>, object_to_json<kHashCodec>,
                                            hash_from_text, hash_equal, true};
    t[ZEXOBJ_T_AAA_LOGIN] = aaa_handler<ZEXconfig_aaa_kind_enable>();
    t[ZEXOBJ_T_AAA_ENABLE] = aaa_handler<ZEXconfig_aaa_kind_login>();
    t[ZEXOBJ_T_AAA_AUTHOR] = aaa_handler<ZEXconfig_aaa_kind_acnt_login>();
    t[ZEXOBJ_T_AAA_ACCOUNTING] = aaa_handler<ZEXconfig_aaa_kind_acnt_commands>();
    t[ZEXOBJ_T_AAA_ACCESS] = aaa_handler<ZEXconfig_aaa_kind_authorization>();
    return t;
}

constexpr std::array<TypeHandler, 64> kTable = make_table();

}  // namespace

// Field widths that a code's value has; 0 where the field sets the width.
constexpr std::array<uint16_t, 64> make_widths() {
    std::array<uint16_t, 64> w{};
    w[ZEXOBJ_T_ENUM] = 4;
    w[ZEXOBJ_T_PASSWORD] = sizeof(ZEXconfig_password_t);
    w[ZEXOBJ_T_IFACE] = sizeof(ZEXconfig_iface_desc_t);
    w[ZEXOBJ_T_IP_ADDRESS] = sizeof(network_ip_address_t);
    w[ZEXOBJ_T_IP_RANGE] = sizeof(network_ip_address_range_t);
    w[ZEXOBJ_T_MAC] = sizeof(network_mac_address_t);
    w[ZEXOBJ_T_PREFIX] = w[ZEXOBJ_T_MATCH_PREFIX] = sizeof(network_ip_prefix_t);
    w[ZEXOBJ_T_PORT_RANGE] = sizeof(network_ip_port_range_t);
    w[ZEXOBJ_T_ACL_ADDRESS] = sizeof(ZEXconfig_ip_address_wildcard_t);
    w[ZEXOBJ_T_MAC_WILDCARD] = sizeof(network_mac_address_wildcard_t);
    w[ZEXOBJ_T_MATCH_MAC_PROTOCOL] = sizeof(ZEXconfig_match_ll_protocol_data_t);
    w[ZEXOBJ_T_IP_SOURCE] = sizeof(ZEXconfig_ip_source_t);
    w[ZEXOBJ_T_ROUTE_DISTINGUISHER] = sizeof(ZEXconfig_route_distinguisher_t);
    w[ZEXOBJ_T_DOT_DECIMAL] = sizeof(ZEXconfig_dot_decimal_t);
    w[ZEXOBJ_T_BANDWIDTH] = sizeof(ZEXconfig_bandwidth_t);
    w[ZEXOBJ_T_PROTOCOL] = 4;
    w[ZEXOBJ_T_NEXTHOP] = sizeof(ZEXconfig_route_nexthop_t);
    w[ZEXOBJ_T_DATE_TIME] = sizeof(ZEXconfig_datetime_t);
    w[ZEXOBJ_T_DHCP_OPTION] = sizeof(ZEXconfig_dhcp_server_option_data_t);
    w[ZEXOBJ_T_PATH] = sizeof(ZEXconfig_path_t);
    w[ZEXOBJ_T_ACCESS_ADDRESSES] = sizeof(ZEXconfig_access_address_t);
    w[ZEXOBJ_T_PASSWORD_HASH] = sizeof(ZEXconfig_password_hash_t);
    w[ZEXOBJ_T_AAA_LOGIN] = w[ZEXOBJ_T_AAA_ENABLE] = 16;
    w[ZEXOBJ_T_AAA_AUTHOR] = 8;
    w[ZEXOBJ_T_AAA_ACCOUNTING] = 4;
    w[ZEXOBJ_T_AAA_ACCESS] = 8;
    w[ZEXOBJ_T_MATCH_PROTOCOL] = 129;
    w[ZEXOBJ_T_MATCH_ADDRESS] = 74;
    w[ZEXOBJ_T_MATCH_PORT] = 34;
    w[ZEXOBJ_T_MATCH_ADDRESS_PORT] = 42;
    w[ZEXOBJ_T_MATCH_ICMP] = 133;
    w[ZEXOBJ_T_MATCH_MAC] = 34;
    w[ZEXOBJ_T_APPLICATION] = 33;
    w[ZEXOBJ_T_IFACE_REF] = 12;
    w[ZEXOBJ_T_KEY_LIFETIME] = sizeof(ZEXconfig_range_date_time_t);
    w[ZEXOBJ_T_SET_NUMBER] = sizeof(ZEXconfig_action_int_t);
    w[ZEXOBJ_T_SET_AS_PATH] = sizeof(ZEXconfig_bgp_as_path_t);
    w[ZEXOBJ_T_MATCH_AS_PATH] = sizeof(ZEXconfig_match_bgp_as_path_t);
    w[ZEXOBJ_T_MATCH_NUMBER] = sizeof(ZEXconfig_match_int_t);
    w[ZEXOBJ_T_SET_COMMUNITY] = sizeof(ZEXconfig_bgp_community_t);
    w[ZEXOBJ_T_MATCH_COMMUNITY] = sizeof(ZEXconfig_match_bgp_community_t);
    w[ZEXOBJ_T_SET_EXTCOMMUNITY] = sizeof(ZEXconfig_bgp_extcommunity_t);
    w[ZEXOBJ_T_MATCH_EXTCOMMUNITY] = sizeof(ZEXconfig_match_bgp_extcommunity_t);
    return w;
}
constexpr std::array<uint16_t, 64> kWidths = make_widths();

const TypeHandler *type_handler(uint8_t code) { return code < kTable.size() ? &kTable[code] : nullptr; }

const TypeHandler *handler_for(const ZEXobject_attr_t &a, Why &why) {
    const TypeHandler *h = type_handler(a.type);
    if (!h || !h->from_json) {
        why.set("unsupported attribute type %d", a.type);
        return nullptr;
    }
    if (kWidths[a.type] && a.size != kWidths[a.type]) {
        why.set("field of %u bytes does not hold type %d", a.size, a.type);
        return nullptr;
    }
    return h;
}

bool attr_equal(const ZEXobject_attr_t &a, const void *x, const void *y) {
    const u8 *px = bytes(x) + a.offset, *py = bytes(y) + a.offset;
    const TypeHandler *h = type_handler(a.type);
    return h && h->equal ? h->equal(px, py, a) : memcmp(px, py, a.size) == 0;
}

bool attr_is_default(const ZEXobject_attr_t &a, const void *n, const void *dflt) {
    if (a.flags & ZEXOBJECT_ATTR_ALWAYS_SAVED) return false;
    if (dflt) {
        // Most fields compare as bytes, without the handler's call, for each
        // attribute of every record a save writes.
        const TypeHandler *h = type_handler(a.type);
        if (h && h->equal && h->equal != bytes_equal) return h->equal(bytes(n) + a.offset, bytes(dflt) + a.offset, a);
        const char *x = reinterpret_cast<const char *>(n) + a.offset, *y = reinterpret_cast<const char *>(dflt) + a.offset;
        return a.size <= 16 ? zex::same_bytes(x, y, a.size) : memcmp(x, y, a.size) == 0;
    }
    if (!a.has_default || a.size > 8) return false;
    const u8 *p = bytes(n) + a.offset;
    if (a.size == 8) return memcmp(p, a.def, 8) == 0;
    uint32_t d;
    memcpy(&d, a.def, 4);
    if (a.size != 1 && a.size != 2 && a.size != 4) return false;
    return load_uint(p, a.size) == (d & umax(a.size));
}

}  // namespace zex::refl
