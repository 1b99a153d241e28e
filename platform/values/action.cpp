/*
 * Builds, prints and reads an integer action, which either sets a value ("5", "-5") or adds to one
 * ("+5"); the parser stores its result through the same init function that checks the mode.
 */
#include <charconv>
#include <cstdio>
#include <cstring>

#include "zexconfig_action.h"

extern "C" int ZEXconfig_action_int_init(void *action, int64_t value, int mode) {
    if (!action || (mode != ZEXconfig_action_int_set && mode != ZEXconfig_action_int_add)) return -1;
    const ZEXconfig_action_int_t a{value, static_cast<uint32_t>(mode)};
    // memcpy lets the action lie at any alignment.
    memcpy(action, &a, sizeof a);
    return 0;
}

extern "C" int ZEXconfig_action_int_stringize(const void *action, char *buffer, size_t size) {
    if (!buffer || size == 0) return -1;
    buffer[0] = '\0';
    if (!action) return -1;
    ZEXconfig_action_int_t a;
    memcpy(&a, action, sizeof a);
    // Stays 0 for a set action holding the unset value, so that prints as empty text and succeeds.
    int n = 0;
    if (a.mode == ZEXconfig_action_int_set)
        n = a.value == ZEXCONFIG_ACTION_INT_UNSET ? 0 : snprintf(buffer, size, "%lld", static_cast<long long>(a.value));
    else if (a.mode == ZEXconfig_action_int_add)
        n = snprintf(buffer, size, "+%lld", static_cast<long long>(a.value));
    else
        return -1;
    if (n < 0 || static_cast<size_t>(n) >= size) {
        buffer[0] = '\0';
        return -1;
    }
    return 0;
}

// Example: "+5" adds 5, "-5" sets -5, and "5x" is refused because the number does not reach the
// end. A refused text leaves the action unchanged.
extern "C" int ZEXconfig_action_int_parse(void *action, const char *text) {
    if (!action || !text) return -1;
    const bool add = text[0] == '+';
    // from_chars takes no leading '+', so the sign is stepped over by hand.
    const char *p = text + (add ? 1 : 0);
    const char *end = p + strlen(p);
    long long v = 0;
    auto [q, ec] = std::from_chars(p, end, v);
    // "+-5" and an empty number are not actions.
    if (p == end || ec != std::errc() || q != end || (add && (*p == '-' || v < 0))) return -1;
    return ZEXconfig_action_int_init(action, v, add ? ZEXconfig_action_int_add : ZEXconfig_action_int_set);
}
