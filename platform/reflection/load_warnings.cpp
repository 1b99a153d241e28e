// The load's warnings, kept in the order added.
#include "zexobject_warnings.h"

#include <string>
#include <vector>

#include "boundary.hpp"

namespace {

struct Warning {
    std::string path, value, reason;
};

struct Warnings {
    std::vector<Warning> kept;
    uint32_t count = 0;
};

Warnings &warnings() {
    static Warnings w;
    return w;
}

// A value of a file may be a whole document: the warning shows its start.
std::string shown(const char *value) {
    std::string s = value ? value : "";
    if (s.size() > ZEXOBJECT_WARNING_VALUE_SHOWN) s.replace(ZEXOBJECT_WARNING_VALUE_SHOWN, std::string::npos, "...");
    return s;
}

}  // namespace

extern "C" void ZEXobject_load_warnings_clear(void) {
    Warnings &w = warnings();
    w.kept.clear();
    w.count = 0;
}

extern "C" void ZEXobject_load_warning_add(const char *path, const char *value, const char *reason) {
    Warnings &w = warnings();
    if (w.count < UINT32_MAX) ++w.count;
    if (w.kept.size() >= ZEXOBJECT_WARNINGS_KEPT) return;
    // A warning never fails the load that gives it.
    zex::or_instead([&] { w.kept.push_back({path ? path : "", shown(value), reason ? reason : ""}); }, [] {});
}

extern "C" uint32_t ZEXobject_load_warnings_count(void) { return warnings().count; }

extern "C" int ZEXobject_load_warning_get(uint32_t index, const char **path, const char **value, const char **reason) {
    const Warnings &w = warnings();
    if (index >= w.kept.size()) return -1;
    const Warning &k = w.kept[index];
    if (path) *path = k.path.c_str();
    if (value) *value = k.value.c_str();
    if (reason) *reason = k.reason.c_str();
    return 0;
}
