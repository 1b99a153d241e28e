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
#include <cstring>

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

// One of the four above, for a check whose placement depends on its caller.
using Put = Written (*)(ZEXobject_error_description *err, const char *fmt, ...);

// The text the record holds.
inline const char *text(const ZEXobject_error_description *err) { return err ? err->text : ""; }

// Empties the text and the unit word and puts the end pointer at the start,
// as ZEXobject_error_description_clear does, in line: a load clears its
// record before the search and the create of every element.
inline void clear(ZEXobject_error_description *err) {
    if (!err) return;
    err->text[0] = 0;
    err->units = 0;
    err->end = err->text;
}

// Empties the text and puts the end pointer at the start; the unit word stays.
inline void clear_text(ZEXobject_error_description *err) {
    if (!err) return;
    err->text[0] = 0;
    err->end = err->text;
}

// "internal error" written over the text: a create function's reason until it
// finds a better one. A null end pointer is put at the start first, so that
// the first reason appended to a fresh record replaces it.
inline void preset_internal_error(ZEXobject_error_description *err) {
    if (!err) return;
    if (!err->end) err->end = err->text;
    // What write(err, "internal error") leaves, without the formatting.
    static constexpr char kText[] = "internal error";
    static_assert(sizeof kText <= sizeof err->text);
    memcpy(err->text, kText, sizeof kText);
}

// Puts the end pointer back at the start, so that the next appended message
// replaces the text; the text itself stays until then.
inline void rewind(ZEXobject_error_description *err) {
    if (err) err->end = err->text;
}

// Where the next appended message goes: the end pointer, or the end of the
// text when the pointer is null or outside it.
inline char *end_of(ZEXobject_error_description *err) {
    if (err->end && err->end >= err->text && err->end < err->text + sizeof err->text) return err->end;
    return err->text + strnlen(err->text, sizeof err->text - 1);
}

// A text without conversions put at the end as write_at_end puts it (cut to
// the room left, the end pointer unmoved), without the formatter: for a
// check that notes its text before every element it checks.
template <size_t N>
inline void write_literal_at_end(ZEXobject_error_description *err, const char (&text)[N]) {
    char *pos = end_of(err);
    const size_t room = static_cast<size_t>(err->text + sizeof err->text - pos);
    const size_t n = N - 1 < room - 1 ? N - 1 : room - 1;
    memcpy(pos, text, n);
    pos[n] = 0;
}

// Takes back what was appended since `mark` (an earlier end_of): the text
// ends there again and so does the end pointer.
inline void cut_back(ZEXobject_error_description *err, char *mark) {
    if (!err || mark < err->text || mark >= err->text + sizeof err->text) return;
    *mark = 0;
    err->end = mark;
}

inline void add_units(ZEXobject_error_description *err, ZEXobject_units_set units) {
    ZEXobject_error_description_add_units(err, &units);
}

}  // namespace zex::err

#endif
