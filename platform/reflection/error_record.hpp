// Writing into the error record from C++: one function per placement.
//
//   written         from the start of the text; the end pointer stays
//   written at end  at the end pointer, which stays
//   appended        at the end pointer, which then moves behind the text
//   replaces        from the start; the end pointer then moves behind the text
//
// and, for a note that follows another check's reason, after the text held
// whatever the end pointer (append_after_text, write_after_text).
//
// Which one a message takes decides what a later message replaces or extends.
// The text is bounded by the record and always terminated; a message that
// does not fit is cut (see ZEXobject_error_description_vwrite). The guards
// below mark the record and give it back: a header over lines (Header), a
// test of growth (Mark), the whole record (Snapshot); SizedText writes the
// text of a caller's buffer smaller than a record. No other code writes the
// text or the end pointer.
#ifndef ZEX_PLATFORM_ERROR_RECORD_HPP
#define ZEX_PLATFORM_ERROR_RECORD_HPP

#include <cstdarg>
#include <cstdio>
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

// Where the next appended message goes: the end pointer, or the end of the
// text when the pointer is null or outside it.
inline char *end_of(ZEXobject_error_description *err) {
    if (err->end && err->end >= err->text && err->end < err->text + sizeof err->text) return err->end;
    return err->text + strnlen(err->text, sizeof err->text - 1);
}

// Formats at offset `at` (below size) of the buffer of size bytes, cut to
// the room left and terminated; *end is the offset of the terminator.
// Whether the whole message went in.
inline bool put_bounded(char *buf, size_t size, size_t at, const char *fmt, va_list ap, size_t *end) {
    const size_t room = size - at;
    const int n = vsnprintf(buf + at, room, fmt, ap);
    if (n < 0) {
        buf[at] = 0;
        *end = at;
        return false;
    }
    const bool fits = static_cast<size_t>(n) < room;
    *end = at + (fits ? static_cast<size_t>(n) : room - 1);
    return fits;
}

// put_bounded at `pos` inside the text; the end pointer moves behind what
// went in when `moves`.
inline bool put_at(ZEXobject_error_description *err, char *pos, bool moves, const char *fmt, va_list ap) {
    size_t end = 0;
    const bool fits = put_bounded(err->text, sizeof err->text, static_cast<size_t>(pos - err->text), fmt, ap, &end);
    if (moves) err->end = err->text + end;
    return fits;
}

// After the text the record holds, wherever the end pointer is: for a note
// that follows another check's reason, which may have left the end pointer
// anywhere. The end pointer moves behind the note (append_after_text) or
// stays where it was (write_after_text).
inline Written vput_after_text(ZEXobject_error_description *err, bool moves, const char *fmt, va_list ap) {
    if (!err || !fmt) return Written(false);
    return Written(put_at(err, err->text + strnlen(err->text, sizeof err->text - 1), moves, fmt, ap));
}

// A printf-like writer `name` that puts its message with `vcall` (over err,
// fmt and ap).
#define ZEX_ERR_WRITER(name, vcall)                                                              \
    inline Written name(ZEXobject_error_description *err, const char *fmt, ...)                  \
        __attribute__((format(printf, 2, 3)));                                                   \
    inline Written name(ZEXobject_error_description *err, const char *fmt, ...) {                \
        va_list ap;                                                                              \
        va_start(ap, fmt);                                                                       \
        const Written w = vcall;                                                                 \
        va_end(ap);                                                                              \
        return w;                                                                                \
    }
ZEX_ERR_WRITER(write, vput(err, ZEXobject_error_written, fmt, ap))
ZEX_ERR_WRITER(write_at_end, vput(err, ZEXobject_error_written_at_end, fmt, ap))
ZEX_ERR_WRITER(append, vput(err, ZEXobject_error_appended, fmt, ap))
ZEX_ERR_WRITER(replace, vput(err, ZEXobject_error_replaces, fmt, ap))
ZEX_ERR_WRITER(append_after_text, vput_after_text(err, true, fmt, ap))
ZEX_ERR_WRITER(write_after_text, vput_after_text(err, false, fmt, ap))
#undef ZEX_ERR_WRITER

// One of the writers above, for a check whose placement depends on its caller.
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

// Whether the text has grown past a point of the record: the header a
// check has just appended, say, so that what follows is the lines under it.
class Mark {
public:
    explicit Mark(const ZEXobject_error_description *err)
        : err_(err), length_(strnlen(err->text, sizeof err->text)) {}
    bool grew() const { return strnlen(err_->text, sizeof err_->text) > length_; }

private:
    const ZEXobject_error_description *err_;
    size_t length_;
};

// A header over a list of lines: open() appends it where the next appended
// message goes; when the guard goes, a header with no line under it is taken
// back (text and end pointer end where the header began), so that it never
// stands alone in the record. result() is what such a check answers: -1
// when a line follows the header, else 0.
class Header {
public:
    explicit Header(ZEXobject_error_description *err) : err_(err), start_(end_of(err)) {}
    Header(const Header &) = delete;
    Header &operator=(const Header &) = delete;
    ~Header() {
        if (opened_ && !has_lines()) cut_back(err_, start_);
    }

    bool open(const char *fmt, ...) __attribute__((format(printf, 2, 3))) {
        va_list ap;
        va_start(ap, fmt);
        const Written w = vput(err_, ZEXobject_error_appended, fmt, ap);
        va_end(ap);
        header_end_ = strnlen(err_->text, sizeof err_->text);
        opened_ = true;
        return static_cast<bool>(w);
    }
    bool has_lines() const { return strnlen(err_->text, sizeof err_->text) > header_end_; }
    int result() const { return has_lines() ? -1 : 0; }

private:
    ZEXobject_error_description *err_;
    char *start_;
    size_t header_end_ = 0;
    bool opened_ = false;
};

// The text of a record that a caller hands over with the size of its buffer,
// which may be smaller than the record: every message is bounded by that
// size (cut and terminated when it does not fit) and only the text is
// written, never the unit word or the end pointer behind it. write() starts
// from the beginning; append() goes behind the text written so far.
class SizedText {
public:
    SizedText(ZEXobject_error_description *err, size_t size) : buf_(err->text), size_(size) {}
    Written write(const char *fmt, ...) __attribute__((format(printf, 2, 3))) {
        va_list ap;
        va_start(ap, fmt);
        const Written w = vput_at(0, fmt, ap);
        va_end(ap);
        return w;
    }
    Written append(const char *fmt, ...) __attribute__((format(printf, 2, 3))) {
        va_list ap;
        va_start(ap, fmt);
        const Written w = vput_at(used_, fmt, ap);
        va_end(ap);
        return w;
    }

private:
    Written vput_at(size_t at, const char *fmt, va_list ap) {
        if (!fmt || at >= size_) return Written(false);
        return Written(put_bounded(buf_, size_, at, fmt, ap, &used_));
    }
    char *buf_;
    size_t size_;
    size_t used_ = 0;
};

// The whole record as it was, to give it back when a check that prefixed
// its own reason finds nothing to refuse.
class Snapshot {
public:
    explicit Snapshot(const ZEXobject_error_description *err) : end_(err->end) { memcpy(text_, err->text, sizeof text_); }
    void restore(ZEXobject_error_description *err) const {
        memcpy(err->text, text_, sizeof text_);
        err->end = end_;
    }

private:
    char text_[ZEXOBJECT_ERROR_TEXT_SIZE];
    char *end_;
};

}  // namespace zex::err

#endif
