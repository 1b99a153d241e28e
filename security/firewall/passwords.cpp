// The password policy under "passwords": its bounds, the process-wide copy
// that the access users' test reads, and the policy check that every
// password-setting attribute (PPP users, serial links, tunnels) calls.
#include <cctype>
#include <cstring>


#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "zexconfig_password.h"
#include "zexobject_decl.hpp"

namespace {

using PW = ZEXconfig_security_passwords_t;
// One ceiling for three uses: the default max-length, the upper bound of both length checks, and
// the first limit on each character-class count.
constexpr uint32_t kMaxLength = 32;

// Ties each field of the policy to its configuration key and to the check of a new value.
// default-expired is the one row without a check.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, max_length), "max-length").with_check(ZEXconfig_check_security_passwords_max_length),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, min_length), "min-length").with_check(ZEXconfig_check_security_passwords_min_length),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, numeric_count), "numeric-count")
        .with_check(ZEXconfig_check_security_passwords_numeric_count),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, special_case), "special-case")
        .with_check(ZEXconfig_check_security_passwords_special_case),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, upper_case), "upper-case").with_check(ZEXconfig_check_security_passwords_upper_case),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, lower_case), "lower-case").with_check(ZEXconfig_check_security_passwords_lower_case),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, history), "history").with_check(ZEXconfig_check_security_passwords_history),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PW, default_expired), "default-expired"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PW, lifetime), "lifetime").with_check(ZEXconfig_check_security_passwords_lifetime),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PW, symbol_types), "symbol-types")
        .with_check(ZEXconfig_check_security_passwords_symbol_types),
};
constexpr zex::NodeDecl kDecl = zex::leaf("security_passwords_ref_init", kAttrs);

// Writes the policy fields and leaves the header alone, so it serves both a node whose header was
// just set up and the zeroed process-wide copy. The values are stored directly, with no check run:
// the lifetime of 99999 lies outside the 1 to 365 that its check accepts.
void set_values(PW *p) {
    p->max_length = kMaxLength;
    p->min_length = 1;
    p->numeric_count = p->special_case = p->upper_case = p->lower_case = 0;
    p->history = 1;
    p->default_expired = 0;
    p->lifetime = 99999;
    p->symbol_types = 1;
}

// The process-wide copy: the values after init and a zero header until a
// process sets it.
PW &global_copy() {
    // The lambda runs once, on the first call, so a reader that comes before any set finds the
    // defaults rather than zeros.
    static PW copy = [] {
        PW p{};
        set_values(&p);
        return p;
    }();
    return copy;
}

// Reads a field of the node at any offset of the packed record.
uint32_t field(const void *node, size_t offset) { return zex::fw::u32_at(static_cast<const uint8_t *>(node) + offset); }
uint32_t max_length_of(const void *node) { return field(node, offsetof(PW, max_length)); }

// The opening of every bound check: 1 to judge *out, 0 to accept a removal,
// -1 for a bad call.
int open_check(const char *fn, int line, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
               uint32_t &out) {
    // out is written only when the guard answers 1. Callers therefore return g at once when it is
    // 0 or negative, and judge the value only after that.
    const int g = zex::fw::value_guard(fn, line, root, o, value, size, err);
    if (g == 1) out = zex::fw::u32_at(value);
    return g;
}

// Returns -1 so that a check can report and leave in one statement. This overload fills the limit
// into the message; the other one takes a finished text and passes it through "%s", so a percent
// sign in it would not be read as a format.
int refuse(ZEXobject_error_description *err, const char *fmt, int n) {
    zex::err::write(err, fmt, n);
    return -1;
}
int refuse(ZEXobject_error_description *err, const char *text) {
    zex::err::write(err, "%s", text);
    return -1;
}

// A character-class count: at most 32, and not above the stored max-length.
int class_count(const char *fn, int line, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                const char *too_big, const char *above_max) {
    uint32_t v = 0;
    const int g = open_check(fn, line, root, o, value, size, err, v);
    if (g <= 0) return g;
    // The fixed ceiling is tested first and picks the message. With a stored max-length of 20, a
    // count of 40 is refused as bigger than 32, while 25 passes this line and is refused by the
    // next as bigger than max-length.
    if (v > kMaxLength) return refuse(err, too_big, static_cast<int>(kMaxLength));
    if (v > max_length_of(o)) return refuse(err, above_max);
    return 0;
}

}  // namespace

// Shared by the max-length and min-length checks; the caller works out beforehand whether the two
// bounds cross. The order decides the message: with min-length 8, a max-length of 0 also crosses,
// but it is reported as less than 1 because zero is tested before the crossing.
int zex::fw::length_bound(ZEXobject_error_description *err, uint32_t v, uint32_t upper, bool cross, const char *too_big,
                          const char *too_small, const char *crossed) {
    if (v > upper) return refuse(err, too_big, static_cast<int>(upper));
    if (v == 0) return refuse(err, too_small, 1);
    if (cross) return refuse(err, crossed);
    return 0;
}

extern "C" {

ZEX_REFLECTION_INIT(security_passwords, kDecl)

void ZEXconfig_init_security_passwords(void *o, void *parent) {
    // If the header can't be set up, the node is left without default values.
    if (!zex::init_header(o, parent, ZEXconfig_type__security_passwords, ZEXconfig_security_passwords_reflection_init, __func__,
                          __LINE__))
        return;
    set_values(static_cast<PW *>(o));
}

int ZEXconfig_check_security_passwords_max_length(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    uint32_t v = 0;
    const int g = open_check(__func__, __LINE__, root, o, value, size, err, v);
    if (g <= 0) return g;
    // The new value is compared with the min-length stored in the node, so the order of changes
    // matters. To go from 8..32 to 2..4, min-length has to be lowered first, because a max-length
    // of 4 is refused while min-length is still 8.
    return zex::fw::length_bound(err, v, kMaxLength, v < field(o, offsetof(PW, min_length)),
                                 "Check security passwords max-length: max-length can not be bigger than %d",
                                 "Check security passwords max-length: max-length can not be less than %d",
                                 "Check security passwords max-length: max-length can not be less than min-length");
}

int ZEXconfig_check_security_passwords_min_length(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    uint32_t v = 0;
    const int g = open_check(__func__, __LINE__, root, o, value, size, err, v);
    if (g <= 0) return g;
    // The mirror of the max-length check: to go from 1..8 to 10..20, max-length has to be raised
    // first, since 10 is above the stored 8. Equal bounds are accepted and demand one exact
    // length.
    return zex::fw::length_bound(err, v, kMaxLength, v > max_length_of(o),
                                 "Check security passwords min-length: min-length can not be bigger than %d",
                                 "Check security passwords min-length: min-length can not be less than %d",
                                 "Check security passwords min-length: min-length can not be bigger than max-length");
}

// Makes one exported check per character class. name is the spelling with underscores that
// completes the function name, and key the one with hyphens that is joined into the messages.
// __func__ expands inside the generated function, so class_count is given the name of the check
// that was called.
#define ZEX_CLASS_CHECK(name, key)                                                                                            \
    int ZEXconfig_check_security_passwords_##name(void *root, void *o, const void *value, uint32_t size,                    \
                                                  ZEXobject_error_description *err) {                                      \
        return class_count(__func__, __LINE__, root, o, value, size, err,                                                   \
                           "Check security passwords " key ": " key " can not be bigger than %d",                          \
                           "Check security passwords " key ": " key " can not be bigger than max-length");                 \
    }
ZEX_CLASS_CHECK(numeric_count, "numeric-count")
ZEX_CLASS_CHECK(special_case, "special-case")
ZEX_CLASS_CHECK(upper_case, "upper-case")
ZEX_CLASS_CHECK(lower_case, "lower-case")
#undef ZEX_CLASS_CHECK

int ZEXconfig_check_security_passwords_history(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    uint32_t v = 0;
    const int g = open_check(__func__, __LINE__, root, o, value, size, err, v);
    if (g <= 0) return g;
    // Read as signed so that a negative entry gets the right message: 0xFFFFFFFF becomes -1,
    // passes the upper test and is refused as less than 0. The accepted range is 0 to 15.
    const auto s = static_cast<int32_t>(v);
    if (s > 15) return refuse(err, "check security passwords: history can not be bigger than %d", 15);
    if (s < 0) return refuse(err, "check security passwords: history can not be less than %d", 0);
    return 0;
}

int ZEXconfig_check_security_passwords_lifetime(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    uint32_t v = 0;
    const int g = open_check(__func__, __LINE__, root, o, value, size, err, v);
    if (g <= 0) return g;
    // The value stays unsigned here, so zero is the only one below the range, and a negative
    // number wraps to a huge one that the next line refuses.
    if (v == 0) return refuse(err, "check security passwords: lifetime can not be less than %d", 1);
    if (v > 365) return refuse(err, "check security passwords: lifetime can not be bigger than %d", 365);
    return 0;
}

int ZEXconfig_check_security_passwords_symbol_types(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    uint32_t v = 0;
    const int g = open_check(__func__, __LINE__, root, o, value, size, err, v);
    if (g <= 0) return g;
    // The range 1 to 4 matches the four character classes that ZEXconfig_check_password counts; no
    // password could satisfy a higher demand.
    if (v == 0) return refuse(err, "check security passwords: symbol_types can not be less than %d", 1);
    if (v > 4) return refuse(err, "check security passwords: symbol_types can not be bigger than %d", 4);
    return 0;
}

void ZEXconfig_set_global_security_password_strength(const void *policy) {
    if (!zex::given(__func__, __LINE__, {{policy, "cfg"}})) return;
    // Copies the whole record, header included, so policy must point to a complete passwords node
    // and not just to its values.
    memcpy(&global_copy(), policy, sizeof(PW));
}

// Hands out the address of the copy itself, which stays valid for the life of the process. A
// caller that keeps the pointer sees the values of a later set.
const ZEXconfig_security_passwords_t *ZEXconfig_get_global_security_password_strength(void) { return &global_copy(); }

// The policy of the configuration being changed, applied to a clear
// password: its length bounds, the characters of each class it must hold and
// how many of the four classes it must mix. The reason is written from the
// start of the error text (callers add their own note after it); the clear
// text never reaches the record or the log.
int ZEXconfig_check_password(void *root, const void *value, ZEXobject_error_description *err) {
    // The result has three meanings: 0 accepts the password, 1 refuses it by policy with the
    // reason in err, and -1 means a bad call or a password that could not be turned into clear
    // text.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {value, "value"}, {err, "err"}})) return -1;
    // A value that this test turns down is accepted without being measured against the policy.
    if (!ZEXconfig_password_is_valid(value)) return 0;
    char clear[ZEXCONFIG_PASSWORD_FULL_MAX_LEN + 1];
    const int len = ZEXconfig_password_stringize_to_ascii(value, clear, sizeof clear);
    if (len < 0) return -1;
    const PW &p = as_root(root)->security.passwords;
    uint32_t digits = 0, special = 0, upper = 0, lower = 0;
    for (int i = 0; i < len; ++i) {
        // The ctype functions are undefined for negative values other than EOF, which a plain char
        // above 127 can be, hence the cast. Whatever is not a digit or a letter of either case
        // counts as special, a space included.
        const auto c = static_cast<unsigned char>(clear[i]);
        if (isdigit(c)) ++digits;
        else if (isupper(c)) ++upper;
        else if (islower(c)) ++lower;
        else ++special;
    }
    // Only the counts are needed from here on, so the clear text is wiped before the first
    // verdict, and each return below leaves none in the buffer. A plain memset could be optimised
    // away, as the buffer isn't read again.
    explicit_bzero(clear, sizeof clear);
    // Each comparison adds 0 or 1. "Abc12" has one upper-case letter, two lower-case letters and
    // two digits, so classes is 3: it passes a symbol-types of 3 and fails one of 4.
    const uint32_t classes = (digits > 0) + (special > 0) + (upper > 0) + (lower > 0);
    const auto n = static_cast<uint32_t>(len);
    const uint32_t min_length = p.min_length, max_length = p.max_length;
    // The comma expression writes the reason and then returns 1. The first failure ends the check,
    // so err receives one reason even when the password breaks several rules.
    if (n < min_length) return zex::err::write(err, "password is too short: at least %u characters", min_length), 1;
    if (n > max_length) return zex::err::write(err, "password is too long: at most %u characters", max_length), 1;
    // Pairs what was counted with what the policy asks for; the row order decides which shortage
    // is reported first. With numeric-count 2, "Abc1" has one digit and gets "password needs at
    // least 2 digits". A need of 0, the default, can't fail.
    const struct {
        uint32_t have, need;
        const char *what;
    } classes_needed[] = {{digits, p.numeric_count, "digits"},
                          {special, p.special_case, "special characters"},
                          {upper, p.upper_case, "upper-case letters"},
                          {lower, p.lower_case, "lower-case letters"}};
    for (const auto &c : classes_needed)
        if (c.have < c.need) return zex::err::write(err, "password needs at least %u %s", c.need, c.what), 1;
    // Separate from the counts above: with all of them at 0, a symbol-types of 2 still refuses a
    // password made of digits alone.
    if (classes < p.symbol_types)
        return zex::err::write(err, "password needs at least %u kinds of symbols (digits, special characters, upper-case and "
                                    "lower-case letters)",
                               static_cast<uint32_t>(p.symbol_types)),
               1;
    return 0;
}

}  // extern "C"
