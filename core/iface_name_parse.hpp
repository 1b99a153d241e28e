// An interface name's descriptor with the last successful parse of the
// thread kept: a load parses the name of each new sub-interface, Q-in-Q or
// tunnel several times in a row (its search, its create, its name set), and
// a lookup by descriptor parses the name it has just printed.
#ifndef ZEX_CORE_IFACE_NAME_PARSE_HPP
#define ZEX_CORE_IFACE_NAME_PARSE_HPP

#include <cstddef>
#include <cstring>

#include "zexconfig_iface.h"

namespace zex::core {

// What ZEXconfig_iface_parse_desc_try (quiet) or ZEXconfig_iface_parse_desc
// answers for the name, with the same log line. The parse reads nothing but
// the text, so a kept answer holds until another name is parsed.
int parse_iface_name(const char *name, ZEXconfig_iface_desc_t *d, bool quiet = false);

// Whether `name`, which parses to d, is d's print (text form 0): a name in
// its kind's own word is, since the numbers after the blank are taken only
// as printed, without a sign or leading zeros.
// The word and the names are a few letters long: they are stepped over in
// line, which costs less than calls of strlen, strncmp and memcpy, and in
// the caller, where it asks for them.
inline bool is_print(const char *name, const ZEXconfig_iface_desc_t &d) {
    const char *word = ZEXconfig_iface_stringize_type(d.type, 0);
    if (!word || !*word) return false;
    size_t n = 0;
    while (word[n] && word[n] == name[n]) ++n;
    return !word[n] && name[n] == ' ';
}

// The print of the descriptor named last, kept from the name it was given:
// a load asks for the name of each element it has just named (to see that
// the element holds it whole), and the print would be made again from the
// descriptor. Only a name that is its descriptor's print is kept, so what it
// answers is that print.
class KeptPrint {
public:
    // Keeps `name` as d's print when it is one, else keeps nothing.
    void keep(const char *name, const ZEXconfig_iface_desc_t &d) {
        len_ = 0;
        if (!is_print(name, d)) return;
        size_t n = 0;
        while (n < sizeof text_ && (text_[n] = name[n]) != 0) ++n;
        if (n == sizeof text_) return;  // longer than any print
        desc_ = d;
        len_ = n;
    }
    // The print of d copied to buf when it is the one kept, else null.
    const char *copy(const ZEXconfig_iface_desc_t &d, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE]) const {
        return len_ && memcmp(&desc_, &d, sizeof d) == 0 ? static_cast<const char *>(memcpy(buf, text_, len_ + 1))
                                                          : nullptr;
    }

private:
    ZEXconfig_iface_desc_t desc_{};
    size_t len_ = 0;  // 0: none kept
    char text_[ZEXCONFIG_IFACE_NAME_SIZE] = {};
};

}  // namespace zex::core

#endif
