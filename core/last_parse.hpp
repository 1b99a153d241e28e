// The value the last successful parse of a name gave, kept per thread: a
// load parses the name of each new element several times in a row (the
// search before its create, the create, the name set), always the same text.
#ifndef ZEX_CORE_LAST_PARSE_HPP
#define ZEX_CORE_LAST_PARSE_HPP

#include <cstddef>
#include <cstring>

namespace zex::core {

// Only successful parses are kept, so a failing name is parsed (and logged)
// every time; a name of N bytes or more is not kept.
template <typename T, size_t N = 128>
class LastParse {
public:
    const T *find(const char *name) const { return name_[0] && strcmp(name_, name) == 0 ? &value_ : nullptr; }
    void keep(const char *name, const T &value) {
        const size_t n = strlen(name);
        if (n >= N) return;
        memcpy(name_, name, n + 1);
        value_ = value;
    }
    // The kept place itself, to parse a new name into without a copy of
    // the value: it keeps nothing from here on (find and last answer null)
    // until keep_parsed names it once the parse succeeded. The name parsed
    // is never the kept name itself (last's), which this clears.
    T *place() {
        name_[0] = 0;
        return &value_;
    }
    void keep_parsed(const char *name) {
        const size_t n = strlen(name);
        if (n < N) memcpy(name_, name, n + 1);
    }
    // The value kept last and its name (null before the first keep).
    const T *last(const char **name) const {
        if (!name_[0]) return nullptr;
        *name = name_;
        return &value_;
    }
    static constexpr size_t kLongest = N - 1;

private:
    char name_[N] = {};
    T value_{};
};

}  // namespace zex::core

#endif
