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

extern "C" char *ZEXconfig_snprintf_prepend(ZEXobject_error_description *err, const char *format, ...) {
    if (!err || !format) return nullptr;
    char head[ZEXOBJECT_ERROR_TEXT_SIZE];
    va_list ap;
    va_start(ap, format);
    const int n = vsnprintf(head, sizeof head, format, ap);
    va_end(ap);
    const size_t old = strnlen(err->text, sizeof err->text);
    if (n < 0 || old >= sizeof err->text || static_cast<size_t>(n) + old >= sizeof err->text) return nullptr;
    memmove(err->text + n, err->text, old + 1);
    memcpy(err->text, head, static_cast<size_t>(n));
    return err->text + n + old;
}
