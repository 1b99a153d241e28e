// Whether a refusal that the fuzz targets meet says why: a load or a
// validation that fails with nothing in its error record is a finding.
#ifndef ZEX_TESTS_FUZZ_REFUSAL_HPP
#define ZEX_TESTS_FUZZ_REFUSAL_HPP

#include <cctype>
#include <cstddef>
#include <cstring>

namespace zex::fuzz {

// Whether a refusal's record says nothing: no text, or only headers (lines
// that end in ':') with no line under them.
inline bool says_nothing(const char *text) {
    bool said = false;
    for (const char *line = text; *line && !said;) {
        const char *end = strchr(line, '\n');
        if (!end) end = line + strlen(line);
        const char *last = end;
        while (last > line && isspace(static_cast<unsigned char>(last[-1]))) --last;
        said = last > line && last[-1] != ':';
        line = *end ? end + 1 : end;
    }
    return !said;
}

}  // namespace zex::fuzz

#endif
