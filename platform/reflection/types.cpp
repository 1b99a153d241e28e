// The attribute type codes: JSON and text forms, equality and defaults, in
// one table indexed by type code. A code without a handler is refused.
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "internal.hpp"

namespace zex::refl {

namespace {

// ---- numbers: the field's own width (1, 2, 4 or 8 bytes) -------------------

bool is_signed(const ZEXobject_attr_t &a) { return a.type == ZEXOBJ_T_U64; }

uint64_t umax(uint32_t size) { return size >= 8 ? UINT64_MAX : (uint64_t{1} << (8 * size)) - 1; }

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

bool int_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!cJSON_IsNumber(item)) return why.set("wrong JSON type (a number is expected)");
    if (!width_ok(a, why)) return false;
    const double d = item->valuedouble;
    if (!std::isfinite(d)) return why.set("not an integer");
    // In range first, then integral: the conversion back must give the same value.
    if (is_signed(a)) {
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return why.set(d == static_cast<double>(static_cast<int64_t>(d)) ? "out of range" : "not an integer");
        const auto v = static_cast<int64_t>(d);
        if (static_cast<double>(v) != d) return why.set("not an integer");
        store_uint(out, a.size, static_cast<uint64_t>(v));
        return true;
    }
    if (d < 0 || d > static_cast<double>(umax(a.size))) {
        const double t = d < 0 ? -d : d;
        const bool integral = t >= 9007199254740992.0 || static_cast<double>(static_cast<uint64_t>(t)) == t;
        return why.set(integral ? "out of range" : "not an integer");
    }
    const auto v = static_cast<uint64_t>(d);
    if (static_cast<double>(v) != d) return why.set("not an integer");
    store_uint(out, a.size, v);
    return true;
}

int int_to_json(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &a) {
    char buf[32];
    const uint64_t x = load_uint(v, a.size);
    // Doubles hold every integer up to 2^53 exactly; beyond that the digits go raw.
    constexpr uint64_t exact = uint64_t{1} << 53;
    if (is_signed(a) ? static_cast<int64_t>(x) >= -static_cast<int64_t>(exact) && static_cast<int64_t>(x) <= static_cast<int64_t>(exact)
                     : x <= exact)
        return cJSON_AddNumberToObject(obj, key, is_signed(a) ? static_cast<double>(static_cast<int64_t>(x))
                                                              : static_cast<double>(x))
                   ? 1
                   : -1;
    if (is_signed(a)) snprintf(buf, sizeof buf, "%" PRId64, static_cast<int64_t>(x));
    else snprintf(buf, sizeof buf, "%" PRIu64, x);
    return cJSON_AddRawToObject(obj, key, buf) ? 1 : -1;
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
    if (!cJSON_IsBool(item)) return why.set("wrong JSON type (true or false is expected)");
    if (!width_ok(a, why)) return false;
    store_uint(out, a.size, cJSON_IsTrue(item) ? 1 : 0);
    return true;
}

int bool_to_json(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &a) {
    return cJSON_AddBoolToObject(obj, key, load_uint(v, a.size) != 0) ? 1 : -1;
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
    if (!cJSON_IsString(item) || !item->valuestring) return why.set("wrong JSON type (a string is expected)");
    return text_from_text(item->valuestring, out, a, why);
}

int text_to_json(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &a) {
    std::string s(reinterpret_cast<const char *>(v), strnlen(reinterpret_cast<const char *>(v), a.size));
    return cJSON_AddStringToObject(obj, key, s.c_str()) ? 1 : -1;
}

bool text_equal(const u8 *x, const u8 *y, const ZEXobject_attr_t &a) {
    return strncmp(reinterpret_cast<const char *>(x), reinterpret_cast<const char *>(y), a.size) == 0;
}

// ---- enumerations: the record's to-text / from-text ------------------------------

bool enum_from_text(const char *text, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    auto from = reinterpret_cast<ZEXobject_enum_from_text_fn>(a.from_text);
    if (!from || a.size != 4) return why.set("enumeration without a parse callback");
    uint32_t v = 0;
    if (from(text, &v) != 0) return why.set("unknown value");
    memcpy(out, &v, 4);
    return true;
}

bool enum_from_json(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) {
    if (!cJSON_IsString(item) || !item->valuestring) return why.set("wrong JSON type (a string is expected)");
    return enum_from_text(item->valuestring, out, a, why);
}

int enum_to_json(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &a) {
    auto to = reinterpret_cast<ZEXobject_enum_to_text_fn>(a.to_text);
    if (!to || a.size != 4) return -1;
    uint32_t x;
    memcpy(&x, v, 4);
    const char *t = to(x);
    if (!t) return 0;  // a value without a text is not written
    return cJSON_AddStringToObject(obj, key, t) ? 1 : -1;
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

constexpr TypeHandler kInt{"number", int_from_json, int_to_json, int_from_text, bytes_equal, false};
constexpr TypeHandler kText{"text", text_from_json, text_to_json, text_from_text, text_equal, false};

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
    t[ZEXOBJ_T_BOOL] = TypeHandler{"boolean", bool_from_json, bool_to_json, bool_from_text, bytes_equal, false};
    t[ZEXOBJ_T_ENUM] = TypeHandler{"enumeration", enum_from_json, enum_to_json, enum_from_text, bytes_equal, false};
    t[ZEXOBJ_T_BITFIELD] = TypeHandler{"bit-field set", bf_from_json, bf_to_json, bf_from_text, bytes_equal, false};
    // Codes whose values the platform value libraries convert keep their
    // secrecy here even before they have a handler.
    t[ZEXOBJ_T_PASSWORD].secret = true;
    t[ZEXOBJ_T_PASSWORD_HASH].secret = true;
    return t;
}

constexpr std::array<TypeHandler, 64> kTable = make_table();

}  // namespace

const TypeHandler *type_handler(uint8_t code) { return code < kTable.size() ? &kTable[code] : nullptr; }

bool attr_equal(const ZEXobject_attr_t &a, const void *x, const void *y) {
    const u8 *px = bytes(x) + a.offset, *py = bytes(y) + a.offset;
    const TypeHandler *h = type_handler(a.type);
    return h && h->equal ? h->equal(px, py, a) : memcmp(px, py, a.size) == 0;
}

bool attr_is_default(const ZEXobject_attr_t &a, const void *n, const void *dflt) {
    if (dflt) return attr_equal(a, n, dflt);
    if (!a.has_default || a.size > 8) return false;
    const u8 *p = bytes(n) + a.offset;
    if (a.size == 8) return memcmp(p, a.def, 8) == 0;
    uint32_t d;
    memcpy(&d, a.def, 4);
    if (a.size != 1 && a.size != 2 && a.size != 4) return false;
    return load_uint(p, a.size) == (d & umax(a.size));
}

}  // namespace zex::refl
