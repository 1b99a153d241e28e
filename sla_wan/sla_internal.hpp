// What the SLA node files share: the argument rules of their attribute
// checks, the test a sub-node belongs to, and the root's SLA node.
#ifndef ZEX_SLA_WAN_SLA_INTERNAL_HPP
#define ZEX_SLA_WAN_SLA_INTERNAL_HPP

#include <cstdint>
#include <cstring>

#include "core/check_common.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"

namespace zex::sla {

using Test = ZEXconfig_sla_test_t;
using Tests = ZEXconfig_sla_tests_t;
using Sla = ZEXconfig_sla_t;

inline ZEXconfig_root_t *root_of(void *root) { return static_cast<ZEXconfig_root_t *>(root); }
inline const ZEXconfig_root_t *root_of(const void *root) { return static_cast<const ZEXconfig_root_t *>(root); }

// The argument rules of an attribute check: 1 to check the value, 0 when the
// attribute is reset (nothing to check), -1 on a programming error (logged).
inline int args(const char *fn, int line, const void *root, const void *o, const void *value, uint32_t size,
                const ZEXobject_error_description *err) {
    return zex::core::value_args(fn, line, root, o, value, size, err);
}
// The same with the width the value must have.
inline int args_sized(const char *fn, int line, const void *root, const void *o, const void *value, uint32_t size,
                      uint32_t width, const ZEXobject_error_description *err) {
    const int rc = args(fn, line, root, o, value, size, err);
    if (rc == 1 && size != width) return ZEXlog_is_ne(fn, line, "size", size, width), -1;
    return rc;
}

inline uint32_t u32(const void *value) { return zex::core::u32_of(value); }

// A test type's word for the messages ("" for none).
inline const char *type_word(const Test *t) {
    const char *w = ZEXconfig_sla_test_test_type_stringize(t->test_type);
    return w ? w : "";
}
// The test types that have no control phase.
inline bool no_control_phase(const Test *t) {
    return t->test_type == ZEXconfig_sla_test_icmp_jitter || t->test_type == ZEXconfig_sla_test_icmp_echo ||
           t->test_type == ZEXconfig_sla_test_tcp_connect;
}
// Whether a key string differs from an empty one.
inline bool password_set(const ZEXconfig_password_t &p) {
    ZEXconfig_password_t empty;
    ZEXconfig_init_password(&empty);
    return ZEXconfig_password_cmp(&p, &empty) != 0;
}

// A refusal with a text of its own, written at the start of the record.
inline int refuse(ZEXobject_error_description *err, const char *text) {
    zex::err::write(err, "%s", text);
    return -1;
}

// The IP version of a test: that of its destination.
inline uint32_t version_of(const Test *t) { return t->dst_address.version; }

}  // namespace zex::sla

#endif
