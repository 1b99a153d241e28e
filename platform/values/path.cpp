// Path values: a storage path or URL held with its canonical text.
#include "zexconfig_path.h"

#include "zex_system.h"
#include "zexobject.h"

#include <cstring>
#include <string>
#include <string_view>
#include "boundary.hpp"

namespace {

using Path = ZEXconfig_path_t;

bool copy_text(char *dst, size_t size, std::string_view src) {
    if (src.size() >= size) return false;
    memcpy(dst, src.data(), src.size());
    dst[src.size()] = '\0';
    return true;
}

// Which of the router's log directories holds the file: only a file right
// inside "syslog/" (or "critlog/" on flash) counts.
uint32_t log_dir(std::string_view path, std::string_view dir) {
    if (path.size() <= dir.size() + 1 || path.substr(0, dir.size()) != dir || path[dir.size()] != '/') return 0;
    return path.find('/', dir.size() + 1) == std::string_view::npos;
}

uint32_t flash_dir(std::string_view path) {
    if (log_dir(path, "syslog")) return ZEXCONFIG_PATH_FLASH_DIR_SYSLOG;
    if (log_dir(path, "critlog")) return ZEXCONFIG_PATH_FLASH_DIR_CRITLOG;
    return ZEXCONFIG_PATH_FLASH_DIR_OTHER;
}

// Fills the value from a parse result; false when the text is not canonical
// (the parse dropped or resolved a part) or a part does not fit.
bool fill(Path &p, const path_parse_t &pp, std::string_view text) {
    const char *prefix = path_kind_prefix(pp.kind);
    std::string_view path = pp.path;
    if (!prefix || path.empty() || path.back() == '/') return false;
    std::string canonical = prefix;
    if (pp.server) canonical.append(pp.server).append("/");
    canonical.append(path);
    if (canonical != text) return false;
    size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!copy_text(p.server, sizeof p.server, pp.server ? pp.server : "") || !copy_text(p.path, sizeof p.path, path) ||
        !copy_text(p.file, sizeof p.file, file) || !copy_text(p.text, sizeof p.text, text))
        return false;
    p.kind = static_cast<uint32_t>(pp.kind);
    if (pp.kind == PATH_KIND_FLASH) p.flash_dir = flash_dir(path);
    if (pp.kind == PATH_KIND_TMPSYS) p.tmpsys_dir = log_dir(path, "syslog") ? ZEXCONFIG_PATH_TMPSYS_DIR_SYSLOG : 0;
    return true;
}

const Path &as_path(const void *v) { return *static_cast<const Path *>(v); }

}  // namespace

extern "C" {

void ZEXconfig_path_init(void *value) {
    if (value) ZEXobject_zero_fill(value, sizeof(Path));
}

int ZEXconfig_path_is_valid(const void *value) {
    return value && as_path(value).kind != PATH_KIND_NONE && as_path(value).text[0] != '\0';
}

int ZEXconfig_path_parse(const char *text, void *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!value) return -1;
        Path p{};
        path_parse_t pp;
        int rc = text ? path_parse(&pp, text) : PATH_PARSE_INVALID;
        bool ok = rc == 0 && fill(p, pp, text);
        free_path_parse(&pp);
        memcpy(value, &p, sizeof p);
        if (!ok) ZEXconfig_path_init(value);
        return ok ? 0 : -1;
    });
}

int ZEXconfig_path_stringize(const void *value, char *buffer, size_t size) {
    if (!value || !buffer || !size) return -1;
    const Path &p = as_path(value);
    if (p.kind == PATH_KIND_NONE) {
        buffer[0] = '\0';
        return 0;
    }
    size_t len = strnlen(p.text, sizeof p.text);
    if (len == 0 || len == sizeof p.text || len >= size) return -1;
    memcpy(buffer, p.text, len + 1);
    return 0;
}

int ZEXconfig_path_protocol_is_flash(const void *value) { return value && as_path(value).kind == PATH_KIND_FLASH; }
int ZEXconfig_path_protocol_is_tmpsys(const void *value) { return value && as_path(value).kind == PATH_KIND_TMPSYS; }

void ZEXconfig_path_bswap(void *value) {
    if (!value) return;
    Path &p = *static_cast<Path *>(value);
    uint32_t kind = p.kind, fd = p.flash_dir, td = p.tmpsys_dir;
    p.kind = __builtin_bswap32(kind);
    p.flash_dir = __builtin_bswap32(fd);
    p.tmpsys_dir = __builtin_bswap32(td);
}

}  // extern "C"
