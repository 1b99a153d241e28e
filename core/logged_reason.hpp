// A refusal whose check logged its reason and wrote none into the record:
// some checks of the areas and of the reference pass refuse with only a log
// line ("<fn> ip interface not found", an IS_EQ or OUT_OF_RANGE line). The
// validation driver and the reference pass, the two places where checks run,
// mark the error lines before a check and, when it refuses without a reason
// of its own, put the first error line it logged into the record, so that no
// refusal reaches the caller with an empty record. The log line stays.
#ifndef ZEX_CORE_LOGGED_REASON_HPP
#define ZEX_CORE_LOGGED_REASON_HPP

#include <cstring>

#include "error_record.hpp"
#include "zex_syslog.h"

namespace zex::core {

class LoggedReason {
public:
    LoggedReason() : from_(ZEXlog_error_count()) {}

    // Writes the first error line logged since the mark (the refusing
    // check's own, before its callers' "failed" lines; the last one kept
    // when more followed it than the log keeps) into err. False, with err
    // untouched, when none was logged: the caller then says where it was.
    bool put_line(ZEXobject_error_description *err) const {
        const unsigned long long last = ZEXlog_error_count();
        if (last <= from_) return false;
        const char *line = ZEXlog_error_line(from_ + 1);
        if (!line) line = ZEXlog_error_line(last);
        if (!line) return false;
        zex::err::write(err, "%s", without_tag(line));
        return true;
    }

private:
    // A line of the library's own logging starts with its tag
    // ("%ZEX_CONFIG-E-ERR: "); the record holds the message.
    static const char *without_tag(const char *line) {
        static constexpr char kTag[] = "%" ZEX_LOG_TAG "-";
        if (strncmp(line, kTag, sizeof kTag - 1) != 0) return line;
        const char *colon = strstr(line, ": ");
        return colon ? colon + 2 : line;
    }

    unsigned long long from_;
};

}  // namespace zex::core

#endif
