// Small text utilities: the growing name list of the names_get callbacks and
// a debugging aid that logs where two byte buffers differ.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "zex_syslog.h"
#include "zexconfig/core.h"

// Appends the string and one space to a heap buffer that grows to exactly the size needed, and
// returns 0, or -1 on failure. The caller passes the same three variables to each call. From an
// empty buffer, "eth0" then "lo" gives "eth0 lo " with a current size of 8; no NUL ends the text.
extern "C" int ZEXconfig_buffer_add(char **buff_str, uint32_t *buff_size, uint32_t *buff_curr_size,
                                    const char *adding_string) {
    static constexpr const char *kFn = "ZEXconfig_buffer_add";
    if (!zex::given(kFn, 48, {{buff_str, "buff_str"}})) return -1;
    if (!zex::given(kFn, 49, {{buff_size, "buff_size"}})) return -1;
    if (!zex::given(kFn, 50, {{buff_curr_size, "buff_curr_size"}})) return -1;
    if (!zex::given(kFn, 51, {{adding_string, "adding_string"}})) return -1;

    // The extra byte holds the terminator during the copy and the separating space afterwards.
    const uint32_t n = static_cast<uint32_t>(strlen(adding_string)) + 1;
    const uint32_t needed = *buff_curr_size + n;
    if (*buff_size < needed || needed < n) {
        // A length that wraps the 32-bit size can never be allocated.
        char *tmp = needed < n ? nullptr : static_cast<char *>(realloc(*buff_str, needed));
        if (!zex::given(
                kFn, 59, {{tmp, "tmp"}})) {
            // A failed realloc leaves the old block allocated, so it is released here and the
            // names gathered so far are lost.
            free(*buff_str);
            *buff_str = nullptr;
            return -1;
        }
        *buff_str = tmp;
        *buff_size = needed;
    }
    memcpy(*buff_str + *buff_curr_size, adding_string, n);
    *buff_curr_size = needed;
    (*buff_str)[needed - 1] = ' ';
    return 0;
}

// Both buffers must be readable for size bytes; equal bytes log nothing.
extern "C" void ZEXconfig_byte_output(const void *lptr, const void *rptr, size_t size,
                                      const char *name_function) {
    static constexpr const char *kFn = "ZEXconfig_byte_output";
    if (!zex::given(kFn, 20, {{lptr, "lptr"}})) return;
    if (!zex::given(kFn, 21, {{rptr, "rptr"}})) return;
    if (!zex::given(kFn, 22, {{name_function, "name_function"}})) return;

    ZEX_LOG_DBG("Send function <%s>", name_function);
    const auto *l = static_cast<const unsigned char *>(lptr);
    const auto *r = static_cast<const unsigned char *>(rptr);
    // isprint needs a value in unsigned char range, hence the unsigned views of both buffers.
    auto shown = [](unsigned char c) { return isprint(c) ? static_cast<char>(c) : '?'; };
    for (size_t i = 0; i < size; ++i)
        if (l[i] != r[i])
            ZEX_LOG_DBG("<%s> [%zu] %02X '%c' - %02X '%c'", kFn, i, l[i], shown(l[i]), r[i], shown(r[i]));
    closelog();
}
