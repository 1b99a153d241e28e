// What the SNMP communities, users and sinks share.
#ifndef ZEX_SERVICES_SYSTEM_SNMP_INTERNAL_HPP
#define ZEX_SERVICES_SYSTEM_SNMP_INTERNAL_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/list_kinds.hpp"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig/core.h"

// An error line in an expression, answering -1: return ZEX_LOG_ERR_FAIL("<%s> ...", fn).
#define ZEX_LOG_ERR_FAIL(...) ({ ZEX_LOG_ERR(__VA_ARGS__); -1; })

namespace zex::system {

// The text form of an IP address fits 46 bytes.
constexpr size_t kAddressText = NETWORK_IP_ADDRESS_STR_SIZE;

// Copies a terminated field into a text of another width, cut to fit and
// zero-filled.
template <size_t N, size_t M>
void copy_field(char (&dst)[N], const char (&src)[M]) {
    const size_t n = strnlen(src, (M < N ? M : N) - 1);
    memcpy(dst, src, n);
    memset(dst + n, 0, N - n);
}

// An element record not in use with every byte behind its header zero, as
// an element's init starts it.
inline void clear_element(void *o, size_t size) {
    ZEXobject_zero_fill(static_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t), size - sizeof(ZEXobject_header_t));
    ZEXobject_set_in_use(o, 0);
}

// The first class of address a service may not send to (global broadcast,
// multicast, IPv4 class E, loopback, reserved), as its messages name it, or
// null.
inline const char *refused_address_class(const network_ip_address_t &a) {
    static constexpr struct {
        int (*is)(const network_ip_address_t *);
        const char *what;
    } kRefused[] = {
        {network_ip_address_is_bcast, "global broadcast"}, {network_ip_address_is_mcast, "multicast"},
        {network_ip_address_is_experimental, "IPv4 class E"}, {network_ip_address_is_loopback, "loopback"},
        {network_ip_address_is_reserved, "reserved"},
    };
    for (const auto &r : kRefused)
        if (r.is(&a)) return r.what;
    return nullptr;
}

// An area's walk over an inline list: each element in use, in slot order,
// through the element's check; the first refusal ends it.
template <typename L>
int check_each(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err,
               int (*one)(ZEXconfigs *, void *, ZEXobject_error_description *), const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "cfg"}, {list, "o"}, {err, "err"}})) return -1;
    for (auto &e : static_cast<L *>(list)->element)
        if (ZEXobject_in_use(&e) && one(cfgs, &e, err) != 0) return -1;
    return 0;
}

}  // namespace zex::system

#endif
