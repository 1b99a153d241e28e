// Writing into the error record from C++: one function per placement.
//
//   written         from the start of the text; the end pointer stays
//   written at end  at the end pointer, which stays
//   appended        at the end pointer, which then moves behind the text
//   replaces        from the start; the end pointer then moves behind the text
//
// Which one a message takes decides what a later message replaces or extends.
// The text is bounded by the record and always terminated; a message that
// does not fit is cut (see ZEXobject_error_description_vwrite).
#ifndef ZEX_PLATFORM_ERROR_RECORD_HPP
#define ZEX_PLATFORM_ERROR_RECORD_HPP

#include <cstdarg>

#include "zexobject.h"

namespace zex::err {

// Whether the whole message went in. Only tests it (if, !, &&): it turns into
// no number, so a check cannot return it by mistake as its own result.
class Written {
public:
    explicit Written(bool ok) : ok_(ok) {}
    explicit operator bool() const { return ok_; }

private:
    bool ok_;
};

inline Written vput(ZEXobject_error_description *err, ZEXobject_error_placement p, const char *fmt, va_list ap) {
    return Written(ZEXobject_error_description_vwrite(err, p, fmt, ap) == 0);
}

#define ZEX_ERR_PLACEMENT(name, placement)                                                       \
    inline Written name(ZEXobject_error_description *err, const char *fmt, ...)                  \
        __attribute__((format(printf, 2, 3)));                                                   \
    inline Written name(ZEXobject_error_description *err, const char *fmt, ...) {                \
        va_list ap;                                                                              \
        va_start(ap, fmt);                                                                       \
        const Written w = vput(err, placement, fmt, ap);                                         \
        va_end(ap);                                                                              \
        return w;                                                                                \
    }
ZEX_ERR_PLACEMENT(write, ZEXobject_error_written)
ZEX_ERR_PLACEMENT(write_at_end, ZEXobject_error_written_at_end)
ZEX_ERR_PLACEMENT(append, ZEXobject_error_appended)
ZEX_ERR_PLACEMENT(replace, ZEXobject_error_replaces)
#undef ZEX_ERR_PLACEMENT

// The text the record holds.
inline const char *text(const ZEXobject_error_description *err) { return err ? err->text : ""; }

// Empties the text and the unit word and puts the end pointer at the start.
inline void clear(ZEXobject_error_description *err) { ZEXobject_error_description_clear(err); }

inline void add_units(ZEXobject_error_description *err, ZEXobject_units_set units) {
    ZEXobject_error_description_add_units(err, &units);
}

}  // namespace zex::err

#endif
