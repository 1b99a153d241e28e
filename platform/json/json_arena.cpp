#include "json_arena.hpp"

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "cjson_ext.h"

namespace zex::json {

struct ArenaTree::Block {
    Block *next;
    size_t size;
    char *data() { return reinterpret_cast<char *>(this + 1); }
};

namespace {

using Byte = unsigned char;

// Deeper texts are declined: a configuration nests a dozen levels, and cJSON
// goes to a thousand.
constexpr int kMaxDepth = 200;
// Numbers longer than this are declined rather than copied out for strtod.
constexpr size_t kMaxNumber = 64;
// The arena's first block for a text of `len` bytes: a compact configuration
// text takes about 2.7 times its length in nodes and texts; pages of the
// block that are never reached are never touched.
constexpr size_t kMinBlock = 4096;
constexpr size_t kMaxFirstBlock = size_t(1) << 28;

// What the string scan stops at: the closing quote, an escape, the end.
enum : Byte { kPlain = 0, kQuote, kEscape, kEnd };

struct Tables {
    Byte string[256] = {};
    bool number[256] = {};  // the bytes that cJSON takes into a number
    constexpr Tables() {
        string[Byte('"')] = kQuote;
        string[Byte('\\')] = kEscape;
        string[0] = kEnd;
        for (int c = '0'; c <= '9'; ++c) number[c] = true;
        for (Byte c : {'+', '-', 'e', 'E', '.'}) number[c] = true;
    }
};
constexpr Tables kTables;

// The blanks that cJSON skips between tokens: every byte from 1 to 32. A NUL
// ends the text.
inline const Byte *skip(const Byte *p) {
    while (static_cast<unsigned>(*p) - 1u < 32u) ++p;
    return p;
}

inline bool digit(Byte c) { return static_cast<unsigned>(c) - '0' < 10u; }

// The decoded byte of a simple escape, or -1 for one that is declined.
inline int unescape(Byte c) {
    switch (c) {
    case '"': case '\\': case '/': return c;
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return -1;  // \u and what cJSON refuses
    }
}

// cJSON's valueint of a number: saturated at the ends of int.
inline int saturated(double d) {
    if (d >= INT_MAX) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

}  // namespace

class Parser {
public:
    Parser(ArenaTree &tree, size_t first) : tree_(tree), next_(first) {}

    // The root value of the text from p, or null (declined); *end is where
    // the root value ends.
    const cJSON *run(const Byte *p, const Byte **end);

private:
    struct Frame {
        cJSON *node;
        cJSON *last;
    };

    // n bytes, n a multiple of 4 (keeps every node aligned), or null.
    void *take(size_t n) {
        if (static_cast<size_t>(end_ - cur_) < n) return grow(n);
        void *p = cur_;
        cur_ += n;
        return p;
    }
    void *grow(size_t n);
    cJSON *node() {
        auto *n = static_cast<cJSON *>(take(sizeof(cJSON)));
        if (n) memset(n, 0, sizeof *n);
        return n;
    }
    // The text of the string token at p (its opening quote), stored; p then
    // points past the closing quote. Null when declined.
    char *string(const Byte *&p);
    // The number at p into item; false when declined.
    bool number(const Byte *&p, cJSON *item);
    // A new member of the container in f, linked at its end, with its key
    // (for an object) and the colon read: p then points at its value.
    cJSON *member(Frame &f, const Byte *&p);

    ArenaTree &tree_;
    size_t next_;
    char *cur_ = nullptr, *end_ = nullptr;
};

void *Parser::grow(size_t n) {
    size_t size = next_ < n ? n : next_;
    auto *b = static_cast<ArenaTree::Block *>(malloc(sizeof(ArenaTree::Block) + size));
    if (!b) return nullptr;
    b->next = tree_.blocks_;
    b->size = size;
    tree_.blocks_ = b;
    cur_ = b->data() + n;
    end_ = b->data() + size;
    next_ = size <= SIZE_MAX / 2 ? size * 2 : size;
    return b->data();
}

char *Parser::string(const Byte *&p) {
    const Byte *const s = p + 1;
    const Byte *q = s;
    bool escaped = false;
    for (;;) {
        while (kTables.string[*q] == kPlain) ++q;
        if (*q == '"') break;
        if (*q != '\\' || !q[1]) return nullptr;  // the text ends inside the string
        escaped = true;
        q += 2;
    }
    const size_t n = static_cast<size_t>(q - s);
    auto *out = static_cast<char *>(take((n + 4) & ~size_t(3)));
    if (!out) return nullptr;
    if (!escaped) {
        memcpy(out, s, n);
        out[n] = '\0';
    } else {
        char *o = out;
        for (const Byte *r = s; r < q; ++r) {
            if (*r != '\\') {
                *o++ = static_cast<char>(*r);
                continue;
            }
            const int c = unescape(*++r);
            if (c < 0) return nullptr;
            *o++ = static_cast<char>(c);
        }
        *o = '\0';
    }
    p = q + 1;
    return out;
}

bool Parser::number(const Byte *&p, cJSON *item) {
    item->type = cJSON_Number;
    // Up to nine digits, alone: the value is exact in a double and an int.
    const bool negative = *p == '-';
    const Byte *const digits = p + negative;
    const Byte *q = digits;
    uint32_t v = 0;
    while (q - digits < 9 && digit(*q)) v = v * 10 + (*q++ - '0');
    if (q > digits && !kTables.number[*q]) {
        item->valuedouble = negative ? -static_cast<double>(v) : static_cast<double>(v);
        item->valueint = negative ? -static_cast<int>(v) : static_cast<int>(v);
        p = q;
        return true;
    }
    // As cJSON reads a number: the run of number bytes, its '.' turned into
    // the locale's decimal point, to strtod, which takes what it can.
    const Byte *r = p;
    while (kTables.number[*r]) ++r;
    const size_t n = static_cast<size_t>(r - p);
    if (n >= kMaxNumber) return false;
    char buf[kMaxNumber];
    const char point = *localeconv()->decimal_point;
    for (size_t i = 0; i < n; ++i) buf[i] = p[i] == '.' ? point : static_cast<char>(p[i]);
    buf[n] = '\0';
    char *after = nullptr;
    const double d = strtod(buf, &after);
    if (after == buf) return false;
    item->valuedouble = d;
    item->valueint = saturated(d);
    p += after - buf;
    return true;
}

cJSON *Parser::member(Frame &f, const Byte *&p) {
    cJSON *item = node();
    if (!item) return nullptr;
    if (f.last) {
        f.last->next = item;
        item->prev = f.last;
    } else {
        f.node->child = item;
    }
    f.last = item;
    if (f.node->type == cJSON_Object) {
        p = skip(p);
        if (*p != '"' || !(item->string = string(p))) return nullptr;
        p = skip(p);
        if (*p != ':') return nullptr;
        ++p;
    }
    return item;
}

const cJSON *Parser::run(const Byte *p, const Byte **end) {
    cJSON *const root = node();
    if (!root) return nullptr;
    Frame stack[kMaxDepth];
    int depth = 0;
    cJSON *item = root;
    for (;;) {
        // The value of item.
        p = skip(p);
        switch (*p) {
        case '{':
        case '[': {
            const bool object = *p == '{';
            item->type = object ? cJSON_Object : cJSON_Array;
            if (depth == kMaxDepth) return nullptr;
            p = skip(p + 1);
            if (*p == (object ? '}' : ']')) {
                ++p;
                break;
            }
            stack[depth] = {item, nullptr};
            if (!(item = member(stack[depth++], p))) return nullptr;
            continue;
        }
        case '"':
            item->type = cJSON_String;
            if (!(item->valuestring = string(p))) return nullptr;
            break;
        case 'n':
            if (p[1] != 'u' || p[2] != 'l' || p[3] != 'l') return nullptr;
            item->type = cJSON_NULL;
            p += 4;
            break;
        case 'f':
            if (p[1] != 'a' || p[2] != 'l' || p[3] != 's' || p[4] != 'e') return nullptr;
            item->type = cJSON_False;
            p += 5;
            break;
        case 't':
            if (p[1] != 'r' || p[2] != 'u' || p[3] != 'e') return nullptr;
            item->type = cJSON_True;
            item->valueint = 1;
            p += 4;
            break;
        default:
            if (*p != '-' && !digit(*p)) return nullptr;
            if (!number(p, item)) return nullptr;
            break;
        }
        // item is complete: close the containers that end here, then go on
        // with the next member.
        for (;;) {
            if (depth == 0) {
                *end = p;
                return root;
            }
            Frame &f = stack[depth - 1];
            p = skip(p);
            if (*p == ',') {
                ++p;
                if (!(item = member(f, p))) return nullptr;
                break;
            }
            if (*p != (f.node->type == cJSON_Object ? '}' : ']')) return nullptr;
            ++p;
            f.node->child->prev = f.last;
            --depth;
        }
    }
}

ArenaTree ArenaTree::parse(const char *text, size_t len, size_t first_block) {
    ArenaTree tree;
    if (!text) return tree;
    if (!first_block) {
        first_block = len < kMaxFirstBlock / 3 ? 3 * len : kMaxFirstBlock;
        if (first_block < kMinBlock) first_block = kMinBlock;
    }
    Parser parser(tree, first_block);
    const Byte *end = nullptr;
    // A byte-order mark (which cJSON skips) is declined with the rest.
    const cJSON *root = parser.run(reinterpret_cast<const Byte *>(text), &end);
    const char *stop = text + len;
    const char *after = reinterpret_cast<const char *>(end);
    if (!root || (after < stop && !cJSON_IsBlankTail(after, stop))) {
        tree.release();
        return tree;
    }
    tree.root_ = root;
    return tree;
}

ArenaTree::ArenaTree(ArenaTree &&other) noexcept
    : blocks_(std::exchange(other.blocks_, nullptr)), root_(std::exchange(other.root_, nullptr)) {}

ArenaTree &ArenaTree::operator=(ArenaTree &&other) noexcept {
    if (this != &other) {
        release();
        blocks_ = std::exchange(other.blocks_, nullptr);
        root_ = std::exchange(other.root_, nullptr);
    }
    return *this;
}

ArenaTree::~ArenaTree() { release(); }

void ArenaTree::release() {
    while (Block *b = blocks_) {
        blocks_ = b->next;
        free(b);
    }
    root_ = nullptr;
}

size_t ArenaTree::blocks() const {
    size_t n = 0;
    for (const Block *b = blocks_; b; b = b->next) ++n;
    return n;
}

}  // namespace zex::json
