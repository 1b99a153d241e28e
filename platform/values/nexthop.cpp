// Route next hops: kind words, parse and print of "<kind> [target]", and the
// JSON object form.
#include <cjson/cJSON.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "enum_table.hpp"
#include "nexthop_detail.hpp"
#include "values_text.hpp"
#include "zexconfig_nexthop.h"
#include "boundary.hpp"

namespace {

using NH = ZEXconfig_route_nexthop_t;

// The kinds by number; 0 "invalid" is printed but never read back.
constexpr zex::enums::Entry kKindTexts[] = {{0, "invalid"},     {1, "unicast"},  {2, "interface"}, {3, "blackhole"},
                                            {4, "unreachable"}, {5, "prohibit"}, {6, "wan"}};
// Seven, counting "invalid". It also serves as the upper bound of a kind number, which holds only
// while the rows run from 0 without gaps.
constexpr uint32_t kKinds = std::size(kKindTexts);
constexpr ZEXconfig_enum_table_t kKindNames = zex::enums::table(kKindTexts);
// Starts one row in, which leaves out "invalid" only as long as that row stays first.
constexpr ZEXconfig_enum_table_t kKindsRead = {kKindTexts + 1, kKinds - 1};
constexpr zex::enums::Enum kKind{&kKindNames, nullptr, nullptr, nullptr, "unknown"};

// Must agree with the switch in target_text: a kind listed only here would print without the
// target that build demands when reading it back.
bool has_target(uint32_t kind) {
    return kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST || kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE ||
           kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_WAN;
}

// The value of a kind and its target text; false when the target does not
// read as that kind's (or is missing, or given to a kind without one).
bool build(uint32_t kind, const char *target, NH &out) {
    // The initial value made once: a load builds one for every route.
    static const NH initial = [] {
        NH v;
        ZEXconfig_init_route_nexthop(&v);
        return v;
    }();
    // The fields of the other kinds thus keep their initial values. out is changed even when the
    // result is false, so callers pass a local and copy it on success.
    out = initial;
    out.kind = kind;
    // An empty target counts as none: "blackhole" and "blackhole " both read, "blackhole x" does
    // not.
    if (!has_target(kind)) return !target || !*target;
    if (!target || !*target) return false;
    if (kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST) return network_ip_parse_address(target, &out.gateway) == 0;
    if (kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE) return ZEXconfig_iface_parse_desc_try(target, &out.iface) == 0;
    char *end = nullptr;
    // strtol sets errno on a range error but does not clear it on success, so an old error would
    // otherwise be taken for this one.
    errno = 0;
    const long v = strtol(target, &end, 10);
    // The whole text must be a number: "12x" stops at 'x' and is refused, as are "-1" and anything
    // above INT32_MAX.
    if (errno || *end || v < 0 || v > INT32_MAX) return false;
    out.wan_rule = static_cast<int32_t>(v);
    return true;
}

// The target text of a value; false when it cannot be printed.
bool target_text(const NH &v, char *buf, size_t size) {
    // Kinds without a target leave this empty text, which the callers take as the sign to omit the
    // target.
    buf[0] = 0;
    switch (v.kind) {
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST: return network_ip_stringize_address(&v.gateway, buf, size) == 0;
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE: return ZEXconfig_iface_stringize_desc(&v.iface, 0, buf, size) == 0;
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_WAN: {
        const int n = snprintf(buf, size, "%d", v.wan_rule);
        return n > 0 && static_cast<size_t>(n) < size;
    }
    // Kinds 0, 3, 4 and 5 succeed with an empty text; 7 and above fail.
    default: return v.kind < kKinds;
    }
}

}  // namespace

extern "C" {

void ZEXconfig_init_route_nexthop(void *value) {
    if (!value) return;
    NH *v = static_cast<NH *>(value);
    // Clears padding too, and leaves the kind at 0, "invalid". The fields whose unset state has
    // its own form are set afterwards.
    memset(v, 0, sizeof *v);
    network_ip_address_init(&v->gateway);
    v->iface = ZEXconfig_iface_desc_none;
    v->wan_rule = ZEXCONFIG_ROUTE_NEXTHOP_WAN_NONE;
}

// Returns 1 for valid and 0 otherwise, null included. A freshly initialised value is not valid,
// since its kind is 0.
int ZEXconfig_route_nexthop_is_valid(const void *value) {
    if (!value) return 0;
    NH v;
    // Copied out because the caller's pointer need not be aligned for the type.
    memcpy(&v, value, sizeof v);
    switch (v.kind) {
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST: return network_ip_address_is_valid(&v.gateway) ? 1 : 0;
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE: return ZEXconfig_iface_desc_cmp(&v.iface, &ZEXconfig_iface_desc_none) != 0;
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_WAN: return v.wan_rule != ZEXCONFIG_ROUTE_NEXTHOP_WAN_NONE;
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_BLACKHOLE:
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNREACHABLE:
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_PROHIBIT: return 1;
    default: return 0;
    }
}

// Orders by kind first, then by the one field that kind uses; differences in the other fields are
// ignored. Null sorts before any value.
int ZEXconfig_route_nexthop_cmp(const void *a, const void *b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    NH x, y;
    memcpy(&x, a, sizeof x);
    memcpy(&y, b, sizeof y);
    if (x.kind != y.kind) return x.kind < y.kind ? -1 : 1;
    switch (x.kind) {
    // memcmp only supplies an order for addresses already found unequal.
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST: return network_ip_address_eq(&x.gateway, &y.gateway) ? 0 : memcmp(&x.gateway, &y.gateway, sizeof x.gateway);
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE: return ZEXconfig_iface_desc_cmp(&x.iface, &y.iface);
    // Compared, not subtracted, so that distant values cannot overflow.
    case ZEXCONFIG_ROUTE_NEXTHOP_KIND_WAN: return x.wan_rule == y.wan_rule ? 0 : (x.wan_rule < y.wan_rule ? -1 : 1);
    default: return 0;
    }
}

// Swaps the fields of all kinds, so it need not know which byte order the kind is in at the time.
void ZEXconfig_route_nexthop_t_bswap(void *value) {
    if (!value) return;
    NH v;
    memcpy(&v, value, sizeof v);
    v.kind = __builtin_bswap32(v.kind);
    network_ip_address_t_bswap(&v.gateway);
    ZEXconfig_iface_desc_t_bswap(&v.iface);
    v.wan_rule = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(v.wan_rule)));
    memcpy(value, &v, sizeof v);
}

const char *ZEXconfig_route_nexthop_type_stringize(uint32_t kind) { return zex::enums::stringize(kKind, __func__, kind); }

int ZEXconfig_route_nexthop_type_parse(const char *text, uint32_t *kind) {
    return ZEXconfig_enum_parse(&kKindsRead, text, kind);
}

int ZEXconfig_route_nexthop_parse(const char *text, void *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !value) return -1;
        // Only the first blank splits: "wan 5" gives "wan" and "5", and any later blanks belong to
        // the target. Without a blank the target is null, which build refuses for kinds that need
        // one.
        const char *blank = strchr(text, ' ');
        const std::string word = blank ? std::string(text, blank) : std::string(text);
        uint32_t kind = 0;
        NH v;
        if (ZEXconfig_route_nexthop_type_parse(word.c_str(), &kind) != 0 || !build(kind, blank ? blank + 1 : nullptr, v)) return -1;
        memcpy(value, &v, sizeof v);
        return 0;
    });
}

int ZEXconfig_route_nexthop_stringize(const void *value, char *buffer, size_t size) {
    if (!value || !buffer || !size) return -1;
    NH v;
    memcpy(&v, value, sizeof v);
    char target[ZEXCONFIG_IFACE_NAME_SIZE + NETWORK_IP_ADDRESS_STR_SIZE];
    if (!target_text(v, target, sizeof target)) return -1;
    // The second format avoids a trailing blank when there is no target, yet still consumes both
    // arguments.
    const int n = snprintf(buffer, size, target[0] ? "%s %s" : "%s%s", ZEXconfig_route_nexthop_type_stringize(v.kind), target);
    return n >= 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

int ZEXconfig_route_nexthop_serialize(cJSON *object, const char *key, const void *value) {
    if (!object || !key || !value) return -1;
    const char *type = nullptr;
    char target[ZEXCONFIG_IFACE_NAME_SIZE + NETWORK_IP_ADDRESS_STR_SIZE];
    if (!zex::route_nexthop_members(value, &type, target, sizeof target)) return -1;
    // The new object is filled while detached and attached last, so a failure leaves the caller's
    // object without a partial member.
    cJSON *o = cJSON_CreateObject();
    if (!o || !cJSON_AddStringToObject(o, "type", type) ||
        (target[0] && !cJSON_AddStringToObject(o, "nexthop", target)) || !cJSON_AddItemToObject(object, key, o)) {
        // Still owned here, because attaching is the last step that can fail; cJSON_Delete accepts
        // null.
        cJSON_Delete(o);
        return -1;
    }
    return 0;
}

int ZEXconfig_route_nexthop_deserialize(const cJSON *item, void *value) {
    // The type tests of cJSON_IsObject and cJSON_IsString, in line: a load
    // reads the next hop of every route.
    auto is = [](const cJSON *j, int type) { return j && (j->type & 0xFF) == type; };
    if (!is(item, cJSON_Object) || !value) return -1;
    const char *type = nullptr, *target = nullptr;
    // Members may come in any order, but an unknown name or a value that is not a string fails the
    // whole item. If a name is repeated, the last one wins. The pointers kept are borrowed from
    // item.
    for (const cJSON *m = item->child; m; m = m->next) {
        if (!m->string || !is(m, cJSON_String)) return -1;
        if (zexv::same_text(m->string, "type")) type = m->valuestring;
        else if (zexv::same_text(m->string, "nexthop")) target = m->valuestring;
        else return -1;
    }
    uint32_t kind = 0;
    NH v;
    if (!type || ZEXconfig_route_nexthop_type_parse(type, &kind) != 0 || !build(kind, target, v)) return -1;
    memcpy(value, &v, sizeof v);
    return 0;
}

}  // extern "C"

bool zex::route_nexthop_members(const void *value, const char **type, char *target, size_t size) {
    if (!value || !type || !target || !size) return false;
    NH v;
    memcpy(&v, value, sizeof v);
    // On false, target may already have been written to, so callers must not use it.
    if (v.kind >= kKinds || !target_text(v, target, size)) return false;
    *type = ZEXconfig_route_nexthop_type_stringize(v.kind);
    return *type != nullptr;
}
