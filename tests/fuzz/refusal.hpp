// What the fuzz targets count as a finding among refusals: a load or a
// validation that fails with nothing in its error record, and an upgraded
// file that the load refuses for its shape.
#ifndef ZEX_TESTS_FUZZ_REFUSAL_HPP
#define ZEX_TESTS_FUZZ_REFUSAL_HPP

#include <cctype>
#include <cstddef>
#include <cstring>

#include <cjson/cJSON.h>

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

// Whether a load's refusal is for the file's shape: a key that the node does
// not know, or a list element that cannot be created without a reason of
// its list's (a full list among them) or whose key the list cannot take as
// an element's name. An upgraded file is never refused so: the upgrade fits
// what it keeps to the current nodes, or leaves it out with a warning, and
// a list's name set refuses every key that its create refuses without a
// reason.
inline bool for_its_shape(const char *text) {
    static constexpr const char *kShapes[] = {": unknown key \"",
                                              ": element cannot be created",
                                              ": the key cannot be an element's name",
                                              ": bad element name",
                                              ": element name too long"};
    for (const char *shape : kShapes)
        if (strstr(text, shape)) return true;
    return false;
}

// The "version_format" of a stored file's text; 0 when the text has none.
inline int stored_format(const char *text) {
    cJSON *root = cJSON_Parse(text);
    const cJSON *format = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(root, "version"),
                                                           "version_format");
    const int out = cJSON_IsNumber(format) ? format->valueint : 0;
    cJSON_Delete(root);
    return out;
}

}  // namespace zex::fuzz

#endif
