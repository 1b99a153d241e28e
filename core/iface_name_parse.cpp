#include "core/iface_name_parse.hpp"

#include <cstdint>

#include "same_bytes.hpp"
#include "thread_pinned.hpp"

namespace {

// The name parsed last with success and its descriptor. The name asked for
// is measured once: a name of another length is not the kept one, and the
// names a load gives one after another differ mostly in their last digits,
// so the last byte is compared before the rest. A new name's copy takes that
// length too.
struct Kept {
    static constexpr size_t kNone = ~size_t{0};
    size_t len = kNone;
    char text[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    ZEXconfig_iface_desc_t desc{};
    bool holds(const char *name, size_t n) const {
        return n == len && name[n - 1] == text[n - 1] && zex::same_bytes(name, text, n - 1);
    }
};
thread_local Kept t_last;

}  // namespace

int zex::core::parse_iface_name(const char *name, ZEXconfig_iface_desc_t *d, bool quiet) {
    if (!name || !d) return quiet ? ZEXconfig_iface_parse_desc_try(name, d) : ZEXconfig_iface_parse_desc(name, d);
    Kept &k = zex::pinned(t_last);
    const size_t n = strlen(name);
    if (k.holds(name, n)) {
        *d = k.desc;
        return 0;
    }
    const int rc = quiet ? ZEXconfig_iface_parse_desc_try(name, d) : ZEXconfig_iface_parse_desc(name, d);
    // A name that parses is shorter than the longest name (and not empty).
    if (rc == 0 && n > 0 && n < sizeof k.text) {
        memcpy(k.text, name, n);
        k.len = n;
        k.desc = *d;
    }
    return rc;
}
