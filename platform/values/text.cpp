#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "zexconfig_text.h"

extern "C" char *ZEXconfig_snprintf(void *buffer, size_t size, char *pos, const char *format, ...) {
    char *start = static_cast<char *>(buffer);
    if (!start || !pos || !format || pos < start || pos >= start + size) return nullptr;
    const size_t room = static_cast<size_t>(start + size - pos);
    va_list ap;
    va_start(ap, format);
    const int n = vsnprintf(pos, room, format, ap);
    va_end(ap);
    if (n < 0 || static_cast<size_t>(n) >= room) return nullptr;
    return pos + n;
}
