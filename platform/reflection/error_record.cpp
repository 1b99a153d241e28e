// The one writer of the error record: four placements, bounded by the text.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "error_record.hpp"
#include "zexconfig_text.h"

using zex::err::end_of;

extern "C" {

// Answers -1 also for a message that was cut, whose leading part is in the record all the same; a
// null argument or an unknown placement leaves the record untouched.
int ZEXobject_error_description_vwrite(ZEXobject_error_description *err, ZEXobject_error_placement placement,
                                       const char *format, va_list ap) {
    if (!err || !format) return -1;
    bool from_start = false, moves = false;
    switch (placement) {
        case ZEXobject_error_written: from_start = true; break;
        case ZEXobject_error_written_at_end: break;
        case ZEXobject_error_appended: moves = true; break;
        case ZEXobject_error_replaces: from_start = moves = true; break;
        default: return -1;
    }
    return zex::err::put_at(err, from_start ? err->text : end_of(err), moves, format, ap) ? 0 : -1;
}

int ZEXobject_error_description_write(ZEXobject_error_description *err, ZEXobject_error_placement placement,
                                      const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    const int r = ZEXobject_error_description_vwrite(err, placement, format, ap);
    va_end(ap);
    return r;
}

}  // extern "C"

// The text goes in front of the one the record holds; the caller stores the
// answered end.
extern "C" char *ZEXconfig_snprintf_prepend(ZEXobject_error_description *err, const char *format, ...) {
    if (!err || !format) return nullptr;
    char head[ZEXOBJECT_ERROR_TEXT_SIZE];
    va_list ap;
    va_start(ap, format);
    // Formatted aside first, so an argument may point into the record's own text.
    const int n = vsnprintf(head, sizeof head, format, ap);
    va_end(ap);
    const size_t old = strnlen(err->text, sizeof err->text);
    // All or nothing, unlike the placements above. n is the full length even where head was cut,
    // so a cut head is refused here too.
    if (n < 0 || old >= sizeof err->text || static_cast<size_t>(n) + old >= sizeof err->text) return nullptr;
    // With "eth0: " put before "bad mask", n is 6 and old is 8: nine bytes move, terminator
    // included, and the answer is offset 14.
    memmove(err->text + n, err->text, old + 1);
    // Leaves out head's terminator, which would end the text before the old one.
    memcpy(err->text, head, static_cast<size_t>(n));
    return err->text + n + old;
}
