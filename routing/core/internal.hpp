// Shared helpers of the routing core: error-record writes, the attribute
// check guard and the services of areas that may not be linked yet.
#ifndef ZEX_ROUTING_CORE_INTERNAL_HPP
#define ZEX_ROUTING_CORE_INTERNAL_HPP

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/node_read.hpp"
#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/routing_igp.h"

namespace zex::routing {

inline ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }
inline ZEXconfig_root_t *candidate_of(ZEXconfigs *cfgs) { return &cfgs->candidate; }

// The guard every attribute check opens with: 1 to go on with the value, 0
// to accept a removal at once, -1 (logged) for a bad call.
inline int value_guard(const char *fn, int line, void *root, void *node, const void *value, uint32_t size,
                       ZEXobject_error_description *err) {
    if (!root || !node || !err) return ZEXlog_ptr_is_null(fn, line, !root ? "root" : !node ? "o" : "err"), -1;
    if (!value) return size == 0 ? 0 : (ZEXlog_ptr_is_null(fn, line, "ptr"), -1);
    if (size == 0) return ZEXlog_is_eq(fn, line, "size", 0, 0), -1;
    return 1;
}

// An error or debug line "<fn> text" of this library; -1 for the caller to return.
inline int log_err(const char *fn, const char *text) {
    ZEX_LOG_ERR("<%s> %s", fn, text);
    return -1;
}
inline int log_dbg(const char *fn, const char *text) {
    ZEX_LOG_DBG("<%s> %s", fn, text);
    return -1;
}

inline uint32_t u32_of(const void *p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// A bounded text field as a string.
inline std::string_view text_field(const char *p, size_t size) { return {p, strnlen(p, size)}; }

}  // namespace zex::routing

#endif
