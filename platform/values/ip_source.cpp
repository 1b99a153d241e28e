/*
 * Handles a tagged value that names a packet or router source as an address, a router id, an
 * interface or an object group. The type field selects which part of the payload is live, and
 * nearly each operation switches on it. Parsing builds a zeroed value and validates it before the
 * caller sees it; writing to JSON goes through the text form, and reading back goes through the
 * parser, so both routes obey the same rules. Values are passed as untyped pointers, so the caller
 * must supply storage of the full value size.
 */
#include <cjson/cJSON.h>

#include <cmath>
#include <cstring>

#include "zexconfig_ip_source.h"
#include "zexconfig_values.h"

namespace {

using Source = ZEXconfig_ip_source_t;

const Source *as(const void *v) { return static_cast<const Source *>(v); }

// A name needs at least one character and a terminator inside the field. The bounded length keeps
// an unterminated field from being read past its end.
bool group_ok(const char *g) {
    size_t n = strnlen(g, ZEXCONFIG_IP_SOURCE_GROUP_SIZE);
    return n >= 1 && n < ZEXCONFIG_IP_SOURCE_GROUP_SIZE;
}

// Payload bytes beyond what the kind uses must stay zero, so that two values
// naming one source are equal byte for byte.
bool rest_zero(const Source &s, size_t used) {
    // Starts at the first byte the kind doesn't use: a five-character group name is followed by
    // zeros from byte 5, its terminator included.
    for (size_t i = used; i < sizeof s.value.bytes; ++i)
        if (s.value.bytes[i]) return false;
    return true;
}

bool valid(const Source &s) {
    switch (s.type) {
    case ZEXconfig_ip_source_address: return network_ip_address_is_valid(&s.value.address);
    case ZEXconfig_ip_source_router_id: return rest_zero(s, sizeof(uint32_t));
    case ZEXconfig_ip_source_interface:
        return ZEXconfig_iface_desc_is_valid(&s.value.iface) && rest_zero(s, sizeof(ZEXconfig_iface_desc_t));
    case ZEXconfig_ip_source_object_group:
        // The order matters: group_ok proves there is a terminator before strlen looks for it.
        return group_ok(s.value.group) && rest_zero(s, strlen(s.value.group));
    default: return false;
    }
}

}  // namespace

extern "C" {

void ZEXconfig_init_ip_source(void *value) {
    if (value) memset(value, 0, sizeof(Source));
}

// Compares every byte with a zeroed value, so a single stray payload byte makes it non-default.
// Null is not a default value and gives 0.
int ZEXconfig_ip_source_is_default(const void *value) {
    if (!value) return 0;
    Source init{};
    return memcmp(value, &init, sizeof init) == 0;
}

uint32_t ZEXconfig_ip_source_get_type(const void *value) { return value ? as(value)->type : 0; }

int ZEXconfig_ip_source_is_valid(const void *value) { return value && valid(*as(value)); }

// A source a packet can leave from: an address, an interface or a network
// object group (whose one address per unit is the source). A router id names
// no address. A caller whose own source cannot be a group refuses that kind
// itself.
int ZEXconfig_ip_source_is_valid_update_source(const void *value) {
    // Null yields type 0 here, and the validity test at the end refuses null in any case.
    uint32_t t = ZEXconfig_ip_source_get_type(value);
    return (t == ZEXconfig_ip_source_address || t == ZEXconfig_ip_source_interface ||
            t == ZEXconfig_ip_source_object_group) &&
           ZEXconfig_ip_source_is_valid(value);
}

// Stricter than general validity: an address must be IPv4, and a router id of 0 is refused
// although it is otherwise valid. Any valid interface passes, and an object group never does.
int ZEXconfig_ip_source_is_valid_router_id(const void *value) {
    if (!ZEXconfig_ip_source_is_valid(value)) return 0;
    const Source &s = *as(value);
    switch (s.type) {
    case ZEXconfig_ip_source_address: return s.value.address.version == NETWORK_IP_VERSION_4;
    case ZEXconfig_ip_source_router_id: return s.value.router_id != 0;
    case ZEXconfig_ip_source_interface: return 1;
    default: return 0;
    }
}

// Null equals nothing, not even another null. Types are compared first because the same payload
// bytes mean different things under different types.
int ZEXconfig_ip_source_eq(const void *a, const void *b) {
    if (!a || !b) return 0;
    const Source &x = *as(a), &y = *as(b);
    if (x.type != y.type) return 0;
    switch (x.type) {
    case ZEXconfig_ip_source_address: return network_ip_address_eq(&x.value.address, &y.value.address) ? 1 : 0;
    case ZEXconfig_ip_source_router_id: return x.value.router_id == y.value.router_id;
    case ZEXconfig_ip_source_interface: return ZEXconfig_iface_desc_cmp(&x.value.iface, &y.value.iface) == 0;
    case ZEXconfig_ip_source_object_group:
        return strncmp(x.value.group, y.value.group, ZEXCONFIG_IP_SOURCE_GROUP_SIZE) == 0;
    // With an unknown type no payload member can be trusted to be live, so all the bytes are
    // compared.
    default: return memcmp(&x, &y, sizeof x) == 0;
    }
}

// Returns 0 or -1, and once the buffer itself is usable a failure leaves it as an empty string.
int ZEXconfig_ip_source_stringize(const void *value, char *buffer, size_t size) {
    if (!buffer || size == 0) return -1;
    buffer[0] = '\0';
    if (!ZEXconfig_ip_source_is_valid(value)) return -1;
    const Source &s = *as(value);
    int rc = -1;
    switch (s.type) {
    case ZEXconfig_ip_source_address: rc = network_ip_stringize_address(&s.value.address, buffer, size); break;
    case ZEXconfig_ip_source_router_id: {
        ZEXconfig_dot_decimal_t id = s.value.router_id;
        rc = ZEXconfig_dot_decimal_stringize(&id, buffer, size);
        break;
    }
    case ZEXconfig_ip_source_interface: rc = ZEXconfig_iface_stringize_desc(&s.value.iface, 0, buffer, size); break;
    case ZEXconfig_ip_source_object_group:
        // An eight-character name needs a buffer of nine; the strict compare reserves room for the
        // terminator that strcpy writes.
        if (strlen(s.value.group) < size) {
            strcpy(buffer, s.value.group);
            rc = 0;
        }
        break;
    }
    // A converter may have written part of its text before failing, so it is wiped here.
    if (rc != 0) buffer[0] = '\0';
    return rc == 0 ? 0 : -1;
}

int ZEXconfig_ip_source_parse(uint32_t type, const char *text, void *value) {
    if (!text || !value) return -1;
    // Zeroed in full because valid() demands zeros after the used bytes for several kinds.
    Source s{};
    s.type = type;
    int rc = -1;
    switch (type) {
    case ZEXconfig_ip_source_address: rc = network_ip_parse_address(text, &s.value.address); break;
    case ZEXconfig_ip_source_router_id: {
        ZEXconfig_dot_decimal_t id = 0;
        rc = ZEXconfig_dot_decimal_parse(text, &id);
        s.value.router_id = id;
        break;
    }
    case ZEXconfig_ip_source_interface: rc = ZEXconfig_iface_parse_desc_try(text, &s.value.iface); break;
    case ZEXconfig_ip_source_object_group:
        if (*text && strlen(text) < ZEXCONFIG_IP_SOURCE_GROUP_SIZE) {
            strcpy(s.value.group, text);
            rc = 0;
        }
        break;
    }
    // A successful parse is not enough; the result must also pass the rules of its kind. An
    // unknown type leaves rc at -1 and ends here too, with the caller's value unchanged.
    if (rc != 0 || !valid(s)) return -1;
    memcpy(value, &s, sizeof s);
    return 0;
}

int ZEXconfig_ip_source_serialize(cJSON *object, const char *key, const void *value) {
    char text[ZEXCONFIG_IP_SOURCE_STR_SIZE];
    // The text is made before any JSON node, so an invalid value fails with nothing to free.
    if (!object || !key || ZEXconfig_ip_source_stringize(value, text, sizeof text) != 0) return -1;
    cJSON *o = cJSON_CreateObject();
    // The new node belongs to this function until the last call attaches it to the parent. Each
    // step runs only if the one before it worked, so on failure the node is still ours to delete,
    // and cJSON_Delete accepts null.
    if (!o || !cJSON_AddNumberToObject(o, "type", as(value)->type) || !cJSON_AddStringToObject(o, "value", text) ||
        !cJSON_AddItemToObject(object, key, o)) {
        cJSON_Delete(o);
        return -1;
    }
    return 0;
}

int ZEXconfig_ip_source_deserialize(const cJSON *item, void *value) {
    if (!cJSON_IsObject(item)) return -1;
    const cJSON *type = cJSON_GetObjectItemCaseSensitive(item, "type");
    const char *text = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(item, "value"));
    if (!cJSON_IsNumber(type) || !text) return -1;
    double t = cJSON_GetNumberValue(type);
    // Checked before the cast, since converting an out-of-range double to an integer is undefined.
    // 2.5 fails the floor test, and so does NaN, which slips past both range compares.
    if (t < 1 || t > 4 || std::floor(t) != t) return -1;
    return ZEXconfig_ip_source_parse(static_cast<uint32_t>(t), text, value);
}

}  // extern "C"
