// Access-address values: a prefix, a range or a network object group's name.
#include <cstdio>
#include <cstring>

#include "zexconfig_access_address.h"

namespace {

using Value = ZEXconfig_access_address_t;
// The blank belongs to the word, so the group's name starts right behind the match and
// "object-group" alone is not taken for a group.
constexpr const char kGroupWord[] = "object-group ";

}  // namespace

extern "C" {

void ZEXconfig_access_address_init(void *value) {
    if (value) memset(value, 0, sizeof(Value));
}

// Tries the group form first, then a prefix if there is a '/', else a range. The value is built in
// a zeroed scratch copy, so unused bytes are zero and a failure leaves the caller's value as it
// was. Empty text gives the all-zero value.
int ZEXconfig_access_address_parse(const char *text, void *value) {
    if (!text || !value) return -1;
    Value v;
    memset(&v, 0, sizeof v);
    if (!*text) {
        memcpy(value, &v, sizeof v);
        return 0;
    }
    if (strncmp(text, kGroupWord, sizeof kGroupWord - 1) == 0) {
        const char *name = text + sizeof kGroupWord - 1;
        const size_t n = strlen(name);
        // The name must be non-empty, free of blanks and short enough that the zeroed array still
        // ends it.
        if (n == 0 || n >= ZEXCONFIG_ACCESS_ADDRESS_GROUP_SIZE || strchr(name, ' ')) return -1;
        v.kind = ZEXconfig_access_address_group;
        memcpy(v.value.group, name, n);
    } else if (strchr(text, '/')) {
        network_ip_prefix_t p;
        if (network_ip_parse_prefix(text, &p) != 0 || !network_ip_prefix_is_valid(&p)) return -1;
        v.kind = ZEXconfig_access_address_prefix;
        memcpy(&v.value.prefix, &p, sizeof p);
    } else {
        network_ip_address_range_t r;
        if (network_ip_address_range_parse(text, &r) != 0 || !network_ip_address_range_is_valid(&r)) return -1;
        v.kind = ZEXconfig_access_address_range;
        memcpy(&v.value.range, &r, sizeof r);
    }
    memcpy(value, &v, sizeof v);
    return 0;
}

int ZEXconfig_access_address_stringize(const void *value, char *buf, size_t size) {
    if (!value || !buf || !size) return -1;
    Value v;
    // Copied out first, so the caller's memory needs no alignment.
    memcpy(&v, value, sizeof v);
    switch (v.kind) {
        case ZEXconfig_access_address_none: buf[0] = 0; return 0;
        case ZEXconfig_access_address_prefix: return network_ip_stringize_prefix(&v.value.prefix, buf, size);
        case ZEXconfig_access_address_range: return network_ip_address_range_stringize(&v.value.range, buf, size);
        case ZEXconfig_access_address_group: {
            // The precision bounds the read even if the stored name has no terminator.
            const int n = snprintf(buf, size, "%s%.*s", kGroupWord, ZEXCONFIG_ACCESS_ADDRESS_GROUP_SIZE - 1, v.value.group);
            // snprintf returns the full length it wanted, so n at or above size means the text was
            // cut; the cut text stays in buf.
            return n > 0 && static_cast<size_t>(n) < size ? 0 : -1;
        }
        default: return -1;
    }
}

}  // extern "C"
