// The arena parse of JSON texts (json_arena.hpp).
//
// This file ships in the configuration library (libZEXconfig_reflection),
// not in libZEXplatform: it is C++ that the library's load links a hidden
// copy of (ZEX_JSON_ARENA in CMakeLists.txt), so the json folder's objects
// leave it out.
#include "json_arena.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include "boundary.hpp"
#include "cjson_ext.h"
#include "have_sse2.hpp"
#include "number_text.hpp"

namespace zex::json {

struct ArenaTree::Block {
    Block *next;
    size_t size;
    // The data starts at the first 16-byte boundary after the header.
    char *data() {
        const auto at = reinterpret_cast<uintptr_t>(this + 1);
        return reinterpret_cast<char *>((at + 15) & ~uintptr_t(15));
    }
};

namespace {

using Byte = unsigned char;

// Deeper texts are declined: a configuration nests a dozen levels, and cJSON
// goes to a thousand.
constexpr int kMaxDepth = 200;
// Numbers longer than this are declined rather than copied out for strtod.
constexpr size_t kMaxNumber = 64;
// The nodes of a compact configuration text take about twice its length;
// pages of a block that are never reached are never touched.
constexpr size_t kMinBlock = 4096;
constexpr size_t kMaxFirstBlock = size_t(1) << 28;
// The copy of the text starts on a 16-byte boundary and is followed by
// zeros to the end of the 16-byte word after its NUL, so that a scan of
// aligned 16-byte words stays inside the block.
constexpr size_t kWord = 16;
static_assert(kWord == 16, "Block::data() aligns to 16 bytes");

// What the string scan stops at: the closing quote, an escape, the end.
struct Tables {
    bool stop[256] = {};
    bool number[256] = {};  // the bytes that cJSON takes into a number
    constexpr Tables() {
        stop[Byte('"')] = stop[Byte('\\')] = stop[0] = true;
        // Bytes of 0x80 and above end a plain run too: a strict parse reads
        // them as UTF-8.
        for (int c = 0x80; c < 256; ++c) stop[c] = true;
        for (int c = '0'; c <= '9'; ++c) number[c] = true;
        for (Byte c : {'+', '-', 'e', 'E', '.'}) number[c] = true;
    }
};
constexpr Tables kTables;

// The blanks that cJSON skips between tokens: every byte from 1 to 32. A NUL
// ends the text.
inline Byte *skip(Byte *p) {
    while (static_cast<unsigned>(*p) - 1u < 32u) ++p;
    return p;
}

// Whether the byte at p, after any blanks, is x (not a blank): p then at
// that byte, where skip would leave it. A compact text has no blanks, so the
// byte itself is looked at first.
inline bool at(Byte *&p, Byte x) {
    if (*p != x) p = skip(p);
    return *p == x;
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

// The first byte from q on that ends a plain run of a string. Each byte is
// read only after the one before it proved plain, so the scan never reads
// past the text's NUL.
inline Byte *plain_run_bytes(Byte *q) {
    const bool *const t = kTables.stop;
    for (;; q += 4) {
        if (t[q[0]]) return q;
        if (t[q[1]]) return q + 1;
        if (t[q[2]]) return q + 2;
        if (t[q[3]]) return q + 3;
    }
}

#ifdef ZEX_X86_SSE2
// The bits of the stop bytes among the sixteen at the aligned address (the
// high bits of the bytes themselves mark those of 0x80 and above).
__attribute__((target("sse2"))) inline unsigned stops_sse2(const Byte *at) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i *>(at));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                  _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                                     _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(hit)) | static_cast<unsigned>(_mm_movemask_epi8(v));
}

// The same sixteen bytes at a time, in aligned words of the copy, which
// lie inside its block (see kWord).
__attribute__((target("sse2"))) Byte *plain_run_sse2(Byte *q) {
    const unsigned skew = reinterpret_cast<uintptr_t>(q) & (kWord - 1);
    Byte *b = q - skew;
    if (const unsigned m = stops_sse2(b) >> skew) return q + __builtin_ctz(m);
    for (;;) {
        b += kWord;
        if (const unsigned m = stops_sse2(b)) return b + __builtin_ctz(m);
    }
}

// Whether the n bytes and the NUL of the key at b are those at a, an earlier
// key of the copy: the sixteen bytes at either lie inside the copy's block.
__attribute__((target("sse2"))) bool same_key_sse2(const Byte *a, const Byte *b, size_t n) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
    const unsigned want = (2u << n) - 1u;
    return (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & want) == want;
}

// The length of the key at a, an earlier key of the copy that holds no
// quote and no backslash, when the key whose text starts at s is that text
// closed right after it (it is then written plain); -1 otherwise, and for a
// key of sixteen bytes or more. The scan of the key and its compare with the
// earlier one in one step: the sixteen bytes at either lie inside the copy's
// block.
__attribute__((target("sse2"))) int twin_length_sse2(const Byte *a, const Byte *s) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const __m128i nul = _mm_cmpeq_epi8(x, _mm_setzero_si128());
    const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(nul));
    if (!ends) return -1;
    // a's text with its NUL turned into the closing quote, against s.
    const __m128i closed = _mm_or_si128(x, _mm_and_si128(nul, _mm_set1_epi8('"')));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(closed, y)));
    const unsigned n = static_cast<unsigned>(__builtin_ctz(ends));
    const unsigned want = (2u << n) - 1u;
    return (same & want) == want ? static_cast<int>(n) : -1;
}
#endif

}  // namespace

bool &wide_scan() {
#ifdef ZEX_X86_SSE2
    static bool wide = zex::refl::have_sse2();
#else
    static bool wide = false;
#endif
    return wide;
}

// The parse runs over a copy of the text that the arena holds: a key or a
// text is cut out of it where it stands, its closing quote turned into its
// NUL (its escapes decoded in place, which only shortens it).
class Parser {
public:
    Parser(ArenaTree &tree, size_t next, StrictFault *fault, bool apart)
        : tree_(tree), next_(next), apart_(apart), fault_(fault), checking_(fault != nullptr) {}

    // The copy of the n bytes of text (and its NUL), with room for `nodes`
    // bytes of nodes after it; null on allocation failure.
    Byte *copy(const char *text, size_t n, size_t nodes);
    // The root value of the copy from p, or null (declined); *end is where
    // the root value ends.
    const cJSON *run(Byte *p, Byte **end);
    // Where the nodes taken so far end.
    uintptr_t nodes_end() const { return reinterpret_cast<uintptr_t>(cur_); }

private:
    // A container being read, with the member at the same position of the
    // object before it in its own container (null when there is none).
    struct Frame {
        cJSON *node;
        cJSON *last;
        const cJSON *twin;
        strict::KeysApart apart;  // of a strict parse's object
        uint32_t serial;          // of its keys in the set, once they go there
        size_t mark;              // the set's keys from before its own
    };

    cJSON *node() {
        if (static_cast<size_t>(end_ - cur_) < sizeof(cJSON) && !grow()) return nullptr;
        auto *n = reinterpret_cast<cJSON *>(cur_);
        cur_ += sizeof(cJSON);
        // Field by field: the memset of so small a node was a string
        // instruction, whose start costs more than the stores.
        n->next = n->prev = n->child = nullptr;
        n->valuestring = n->string = nullptr;
        n->type = n->valueint = 0;
        n->valuedouble = 0;
        return n;
    }
    // A new block of nodes of at least `at_least` bytes.
    bool grow(size_t at_least = sizeof(cJSON));
    // The room for n bytes among the nodes (kept aligned for the next
    // node); null on allocation failure.
    char *room(size_t n) {
        const size_t need = (n + alignof(cJSON) - 1) & ~(alignof(cJSON) - 1);
        if (static_cast<size_t>(end_ - cur_) < need && !grow(need)) return nullptr;
        char *const r = cur_;
        cur_ += need;
        return r;
    }
    ArenaTree::Block *block(size_t size);
    // A block of at least size bytes, the spare one when it is that large.
    ArenaTree::Block *spare(size_t size);
    // The string token at p (its opening quote), cut out of the copy; p
    // then points past the closing quote and n is its length. Null when
    // declined.
    char *string(Byte *&p, size_t &n, bool key);
    // The text for the key of n bytes at k in the frame f: the key of f's
    // twin member where it is the same text, else k.
    char *key(Frame &f, char *k, size_t n);
    // The key at p (its opening quote) as key() would answer it where it is
    // the text of f's twin, written plain and shorter than sixteen bytes,
    // while no key has had an escape: true then, with item's key set and p
    // past the closing quote; false with nothing changed otherwise.
    bool twin_key(Frame &f, cJSON *item, Byte *&p);
    // The number at p into item: where it ends, null when declined. The
    // position is answered, not updated through a reference, so that the
    // parse keeps its own in a register.
    Byte *number(Byte *p, cJSON *item);
    // The same for a number that is not a few digits alone (type set); an
    // integer too long for the double keeps its text (number_text.hpp).
    Byte *long_number(Byte *p, cJSON *item);
    // A new member of the container in f, linked at its end, with its key
    // (for an object) and the colon read: p then points at its value.
    cJSON *member(Frame &f, Byte *&p);

    // The strict parse: the first fault is kept and the checks stop; the
    // parse goes on, as only a text that parses is refused for it.
    void fault(const Byte *at, std::string what) {
        *fault_ = {std::move(what), static_cast<size_t>(at - base_)};
        checking_ = false;
        near_root_ = apart_;
    }
    // The key of item, the member of f whose key starts at quote, among the
    // keys before it (t: f's twin when the key was read).
    void keys_apart(Frame &f, const cJSON *item, const cJSON *t, const Byte *quote);
    // The version object and its format, by the member of depth (1: of the
    // root) that item is.
    void version_key(const Frame *stack, int depth, const cJSON *item) {
        if (depth == 1 && stack[0].node->type == cJSON_Object && !strcmp(item->string, strict::kVersionKey))
            version_ = item;
        else if (depth == 2 && stack[1].node == version_ && version_->type == cJSON_Object &&
                 !strcmp(item->string, strict::kFormatKey))
            format_ = item;
    }
    // A new member of depth 1 or 2 (1: of the root). Where the members of
    // the root are apart, one of them has no prev until the root is read
    // (its twins are those of the member before it): then it has no twins.
    void near_root(const Frame *stack, int depth, cJSON *item) {
        if (checking_) version_key(stack, depth, item);
        if (apart_ && depth == 1) item->prev = nullptr;
    }

    ArenaTree &tree_;
    size_t next_;  // the size of the next block of nodes
    const bool apart_;  // the members of the root take no twins
    const bool wide_ = wide_scan();
    // Keys are matched with their twins in one step (twin_key): where the
    // scan is wide, and while no key has had an escape.
    bool one_step_keys_ = wide_;
    char *cur_ = nullptr, *end_ = nullptr;  // the free room for nodes
    // The strict parse's: where its fault goes (null for a plain parse),
    // whether it still checks, the start of the copy, the set of keys.
    StrictFault *const fault_;
    bool checking_;
    bool near_root_ = checking_ || apart_;  // members near the root are looked at
    const Byte *base_ = nullptr;
    strict::KeySet keys_;
    uint32_t serials_ = 0;
    const cJSON *version_ = nullptr, *format_ = nullptr;
    const cJSON *root_ = nullptr;  // the tree's root, whose "version" comes once
};

namespace {

// The largest block of copy and nodes of a tree that is gone, kept for the
// next parse (a load after a load, or a save's check after a load): its
// pages are the process's already, where a fresh block of that size is
// fresh pages from the system, each a fault on its first write. A load
// without it leaves as much free in the heap (cJSON's nodes and texts).
// Blocks larger than this go back at once.
constexpr size_t kMaxSpare = size_t(16) << 20;
std::atomic<void *> g_spare{nullptr};

}  // namespace

void ArenaTree::keep_spare(Block *b) {
    while (b) {
        auto *cur = static_cast<Block *>(g_spare.exchange(nullptr));
        if (cur && cur->size > b->size) std::swap(cur, b);  // b: the larger
        free(cur);
        // Another tree may have left one meanwhile: keep the larger again.
        b = static_cast<Block *>(g_spare.exchange(b));
    }
}

ArenaTree::Block *Parser::spare(size_t size) {
    auto *b = static_cast<ArenaTree::Block *>(g_spare.exchange(nullptr));
    if (!b || b->size < size) {
        free(b);
        return block(size);
    }
    b->next = tree_.blocks_;
    tree_.blocks_ = b;
    return b;
}

ArenaTree::Block *Parser::block(size_t size) {
    if (size > SIZE_MAX - sizeof(ArenaTree::Block) - kWord) return nullptr;
    auto *b = static_cast<ArenaTree::Block *>(malloc(sizeof(ArenaTree::Block) + kWord + size));
    if (!b) return nullptr;
    b->next = tree_.blocks_;
    b->size = size;
    tree_.blocks_ = b;
    return b;
}

Byte *Parser::copy(const char *text, size_t n, size_t nodes) {
    // The NUL, and zeros up to the word after it.
    const size_t room = (n + 1 + 2 * kWord - 1) & ~(kWord - 1);
    if (nodes > SIZE_MAX - room) return nullptr;
    ArenaTree::Block *b = spare(room + nodes);
    if (!b) return nullptr;
    char *c = b->data();
    memcpy(c, text, n);
    memset(c + n, 0, room - n);
    cur_ = c + room;
    end_ = c + b->size;
    base_ = reinterpret_cast<Byte *>(c);
    return reinterpret_cast<Byte *>(c);
}

bool Parser::grow(size_t at_least) {
    if (next_ < at_least) next_ = at_least;
    ArenaTree::Block *b = block(next_);
    if (!b) return false;
    cur_ = b->data();
    end_ = cur_ + next_;
    if (next_ <= SIZE_MAX / 4) next_ *= 2;
    return true;
}

// Inlined in its two callers: a call per key and text cost as much as the
// cut itself.
inline __attribute__((always_inline)) char *Parser::string(Byte *&p, size_t &n, bool key) {
    Byte *const s = p + 1;
    Byte *q = s;
#ifdef ZEX_X86_SSE2
    q = wide_ ? plain_run_sse2(q) : plain_run_bytes(q);
#else
    q = plain_run_bytes(q);
#endif
    if (*q == '"') {  // no escape: cut where it stands
        *q = '\0';
        p = q + 1;
        n = static_cast<size_t>(q - s);
        return reinterpret_cast<char *>(s);
    }
    // Decoded in place: o never passes r.
    Byte *o = q;
    for (Byte *r = q;;) {
        if (*r == '"') {
            *o = '\0';
            p = r + 1;
            n = static_cast<size_t>(o - s);
            return reinterpret_cast<char *>(s);
        }
        if (*r == '\0') return nullptr;  // the text ends inside the string
        if (*r >= 0x80 && checking_) {
            // The copy's zeros after its NUL end a sequence cut there.
            const size_t len = strict::utf8_sequence(r, r + 4);
            if (!len) {
                fault(r, strict::utf8_fault(key));
            } else {
                for (size_t i = 1; i < len; ++i) *o++ = *r++;
            }
        }
        if (*r != '\\') {
            *o++ = *r++;
            continue;
        }
        const int c = unescape(r[1]);  // a NUL there is declined too
        if (c < 0) return nullptr;
        *o++ = static_cast<Byte>(c);
        r += 2;
    }
}

// Inlined in the parse: most numbers of a configuration are a few digits,
// whose call cost as much as their reading.
inline __attribute__((always_inline)) Byte *Parser::number(Byte *p, cJSON *item) {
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
        return p + (q - p);
    }
    return long_number(p, item);
}

Byte *Parser::long_number(Byte *p, cJSON *item) {
    // As cJSON reads a number: the run of number bytes, its '.' turned into
    // the locale's decimal point, to strtod, which takes what it can.
    const Byte *r = p;
    while (kTables.number[*r]) ++r;
    const size_t n = static_cast<size_t>(r - p);
    if (n >= kMaxNumber) return nullptr;
    char buf[kMaxNumber];
    const char point = *localeconv()->decimal_point;
    for (size_t i = 0; i < n; ++i) buf[i] = p[i] == '.' ? point : static_cast<char>(p[i]);
    buf[n] = '\0';
    char *after = nullptr;
    const double d = strtod(buf, &after);
    if (after == buf) return nullptr;
    item->valuedouble = d;
    item->valueint = saturated(d);
    const size_t used = static_cast<size_t>(after - buf);
    if (keeps_number_text(buf, used, d)) {
        char *const t = room(used + 1);
        if (!t) return nullptr;
        memcpy(t, buf, used);
        t[used] = '\0';
        item->valuestring = t;
    }
    return p + used;
}

// The members of a list's elements mostly have the keys of the element
// before, in the same order: such a key is given the text of the one before
// (the first element's, in the end), so that a reader that has matched that
// text once knows the key again by its address. Both texts lie in the copy,
// where sixteen bytes from either are inside the block (see kWord), and the
// earlier one may be shorter: its NUL then differs from a byte of k.
inline char *Parser::key(Frame &f, char *k, size_t n) {
    const cJSON *const t = f.twin;
    if (!t) return k;
    f.twin = t->next;
    const auto *a = reinterpret_cast<const Byte *>(t->string), *b = reinterpret_cast<const Byte *>(k);
    if (a[n]) return k;  // a longer key (the names of the elements of two lists)
#ifdef ZEX_X86_SSE2
    const bool same = wide_ && n < kWord ? same_key_sse2(a, b, n) : !memcmp(a, b, n + 1);
#else
    (void)wide_;
    const bool same = !memcmp(a, b, n + 1);
#endif
    return same ? t->string : k;
}

// A key short enough that its scan and the compare with its twin are one
// step: where the key is its twin's text written plain, the item takes the
// twin's text, the twin moves on and p goes past the closing quote, as the
// cut and key() would have left them.
inline __attribute__((always_inline)) bool Parser::twin_key(Frame &f, cJSON *item, Byte *&p) {
#ifdef ZEX_X86_SSE2
    const cJSON *const t = f.twin;
    if (!t || !one_step_keys_) return false;
    const int n = twin_length_sse2(reinterpret_cast<const Byte *>(t->string), p + 1);
    if (n < 0) return false;
    p[1 + n] = '\0';
    p += n + 2;
    item->string = t->string;
    f.twin = t->next;
    return true;
#else
    (void)f, (void)item, (void)p;
    return false;
#endif
}

inline __attribute__((always_inline)) cJSON *Parser::member(Frame &f, Byte *&p) {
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
        if (!at(p, '"')) return nullptr;
        const Byte *const quote = p;
        const cJSON *const t = f.twin;
        if (!twin_key(f, item, p)) {
            size_t n;
            char *k = string(p, n, true);
            if (!k) return nullptr;
            // A key that was decoded may hold a quote or a backslash.
            if (static_cast<size_t>(p - quote) != n + 2) one_step_keys_ = false;
            item->string = key(f, k, n);
        }
        // Only the root and the version object keep their keys apart.
        if (checking_ && (f.node == root_ || f.node == version_) &&
            !(f.apart == strict::KeysApart::kTwins && t && item->string == t->string))
            keys_apart(f, item, t, quote);
        if (!at(p, ':')) return nullptr;
        ++p;
    }
    return item;
}

void Parser::keys_apart(Frame &f, const cJSON *item, const cJSON *t, const Byte *quote) {
    using strict::KeysApart;
    if (f.apart == KeysApart::kTwins && t && item->string == t->string) return;
    if (f.apart == KeysApart::kSorted && (item == f.node->child || strcmp(item->prev->string, item->string) < 0)) return;
    if (f.apart != KeysApart::kInSet) {
        f.apart = KeysApart::kInSet;
        f.serial = ++serials_;
        f.mark = keys_.mark();
        for (const cJSON *c = f.node->child; c != item; c = c->next) keys_.insert(f.serial, c->string, strlen(c->string));
    }
    const size_t n = strlen(item->string);
    if (!keys_.insert(f.serial, item->string, n) && strict::duplicate_refused(f.node == root_, f.node == version_, item->string, n))
        fault(quote, strict::duplicate_fault(item->string, n));
}

const cJSON *Parser::run(Byte *p, Byte **end) {
    cJSON *const root = node();
    if (!root) return nullptr;
    root_ = root;
    Frame stack[kMaxDepth];
    int depth = 0;
    cJSON *item = root;
    for (;;) {
        // The value of item (blanks before it are passed over in default).
        switch (*p) {
        case '{':
        case '[': {
            const bool object = *p == '{';
            item->type = object ? cJSON_Object : cJSON_Array;
            if (depth == kMaxDepth) return nullptr;
            ++p;
            if (at(p, object ? '}' : ']')) {
                ++p;
                break;
            }
            // An object's twins are the members of the object before it
            // (a member of the root apart has none: see near_root).
            const cJSON *const before = item->prev;
            const cJSON *const twin = object && before && before->type == cJSON_Object ? before->child : nullptr;
            stack[depth] = {item, nullptr, twin, twin ? strict::KeysApart::kTwins : strict::KeysApart::kSorted, 0, 0};
            if (!(item = member(stack[depth++], p))) return nullptr;
            if (near_root_ && depth <= 2) near_root(stack, depth, item);
            continue;
        }
        case '"':
            item->type = cJSON_String;
            size_t n;
            if (!(item->valuestring = string(p, n, false))) return nullptr;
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
            if (static_cast<unsigned>(*p) - 1u < 32u) {
                p = skip(p);
                continue;
            }
            if (*p != '-' && !digit(*p)) return nullptr;
            if (checking_) {
                Byte *const s = p;
                if (!(p = number(p, item))) return nullptr;
                if (!strict::plain_integer(s, p) || item == format_) {
                    std::string what = strict::number_fault(s, p, item == format_);
                    if (!what.empty()) fault(s, std::move(what));
                }
                break;
            }
            if (!(p = number(p, item))) return nullptr;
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
            if (at(p, ',')) {
                ++p;
                if (!(item = member(f, p))) return nullptr;
                if (near_root_ && depth <= 2) near_root(stack, depth, item);
                break;
            }
            if (*p != (f.node->type == cJSON_Object ? '}' : ']')) return nullptr;
            ++p;
            f.node->child->prev = f.last;
            if (f.apart == strict::KeysApart::kInSet) keys_.drop_to(f.mark);
            --depth;
        }
    }
}

// cJSON reads the text up to its NUL, whatever len says, and the parse of a
// copy stops at the copy's first NUL: the copy of the first len bytes gives
// the tree of the copy up to the text's NUL unless the parse read the NUL
// that ends it where the text goes on. A parse that reads it declines, but
// for a number at the root, whose end is known only by the byte after it.
// The copy of len bytes spares a load the scan of the whole text for its
// NUL, which lies at len.
ArenaTree ArenaTree::parse(const char *text, size_t len, size_t first_block, bool apart) {
    if (!text) return ArenaTree();
    bool again = false;
    ArenaTree tree = parse_copy(text, len, len, first_block, &again, nullptr, apart);
    if (!again) return tree;
    return parse_copy(text, strlen(text), len, first_block, nullptr, nullptr, apart);
}

ArenaTree ArenaTree::parse_strict(const char *text, size_t len, StrictFault &fault) {
    fault = StrictFault();
    if (!text) return ArenaTree();
    bool again = false;
    ArenaTree tree = parse_copy(text, len, len, 0, &again, &fault, true);
    if (!again) return tree;
    return parse_copy(text, strlen(text), len, 0, nullptr, &fault, true);
}

ArenaTree ArenaTree::parse_copy(const char *text, size_t n, size_t len, size_t first_block, bool *again,
                                StrictFault *fault, bool apart) {
    ArenaTree tree;
    if (!first_block) {
        first_block = n < kMaxFirstBlock / 2 ? 2 * n : kMaxFirstBlock;
        if (first_block < kMinBlock) first_block = kMinBlock;
    }
    if (fault) *fault = StrictFault();
    Parser parser(tree, first_block, fault, apart);
    Byte *const copy = parser.copy(text, n, first_block);
    Byte *end = nullptr;
    // A byte-order mark (which cJSON skips) is declined with the rest.
    const cJSON *root = copy ? parser.run(copy, &end) : nullptr;
    const bool unsure = again && copy && (!root || root->type == cJSON_Number);
    if (again) *again = unsure;
    const char *stop = text + len;
    const char *after = root ? text + (end - copy) : nullptr;
    if (!root || unsure || (after < stop && !cJSON_IsBlankTail(after, stop))) {
        // A fault counts only in a text that parses.
        if (fault) *fault = StrictFault();
        tree.release();
        return tree;
    }
    if (fault && *fault) {
        tree.release();
        return tree;
    }
    tree.root_ = root;
    tree.nodes_end_ = parser.nodes_end();
    if (apart) {
        // The members of the root take their prev again (the first one's,
        // the last member, was set when the root was read).
        for (cJSON *c = const_cast<cJSON *>(root)->child; c && c->next; c = c->next) c->next->prev = c;
        // Their keys, in text order: where each one's texts end. Without
        // them, no texts go back.
        zex::or_instead(
            [&] {
                for (const cJSON *c = root->child; c; c = c->next)
                    if (c->string) tree.keys_.push_back(c->string);
                tree.text_ = reinterpret_cast<const char *>(copy);
                tree.text_end_ = tree.text_ + n;
            },
            [&] { tree.keys_.clear(); });
    }
    return tree;
}

ArenaTree::ArenaTree(ArenaTree &&other) noexcept
    : blocks_(std::exchange(other.blocks_, nullptr)),
      root_(std::exchange(other.root_, nullptr)),
      text_(std::exchange(other.text_, nullptr)),
      text_end_(std::exchange(other.text_end_, nullptr)),
      nodes_end_(std::exchange(other.nodes_end_, 0)),
      keys_(std::exchange(other.keys_, {})),
      dropped_(std::exchange(other.dropped_, Dropped())) {}

ArenaTree &ArenaTree::operator=(ArenaTree &&other) noexcept {
    if (this != &other) {
        release();
        blocks_ = std::exchange(other.blocks_, nullptr);
        root_ = std::exchange(other.root_, nullptr);
        text_ = std::exchange(other.text_, nullptr);
        text_end_ = std::exchange(other.text_end_, nullptr);
        nodes_end_ = std::exchange(other.nodes_end_, 0);
        keys_ = std::exchange(other.keys_, {});
        dropped_ = std::exchange(other.dropped_, Dropped());
    }
    return *this;
}

ArenaTree::~ArenaTree() { release(); }

void ArenaTree::release() {
    while (Block *b = blocks_) {
        blocks_ = b->next;
        // The first block taken (the last in the list) holds the copy.
        if (!blocks_ && b->size <= kMaxSpare) keep_spare(b);
        else free(b);
    }
    root_ = nullptr;
    text_ = text_end_ = nullptr;
    nodes_end_ = 0;
    keys_.clear();
    dropped_ = Dropped();
}

namespace {

uintptr_t page_size() {
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// Gives back the whole pages from `from` to `to`, or clears every byte of
// them where tests ask for it.
void give_back_pages(uintptr_t from, uintptr_t to) {
    if (to <= from) return;
    if (ArenaTree::poison_drops()) {
        memset(reinterpret_cast<void *>(from), 0, to - from);
        return;
    }
    const uintptr_t page = page_size();
    const uintptr_t start = (from + page - 1) & ~(page - 1), end = to & ~(page - 1);
    if (end > start) madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
}

// The end of a subtree's nodes, in a block that ends at block_end; 0 when
// not known. They lie from its own, in text order, with the texts of its
// numbers between them, up to the node of the member after it. Its last
// descendant is not looked for: nodes below it may be gone already.
uintptr_t nodes_end(const cJSON *subtree, uintptr_t block_end) {
    const auto next = reinterpret_cast<uintptr_t>(subtree->next);
    return next > reinterpret_cast<uintptr_t>(subtree) && next < block_end ? next : 0;
}

}  // namespace

bool &ArenaTree::poison_drops() {
    static bool poison = false;
    return poison;
}

const ArenaTree::Block *ArenaTree::block_of(uintptr_t at) const {
    for (Block *b = blocks_; b; b = b->next) {
        const auto lo = reinterpret_cast<uintptr_t>(b->data());
        if (at >= lo && at < lo + b->size) return b;
    }
    return nullptr;
}

void ArenaTree::give_back(const Block *b, uintptr_t from, uintptr_t to, bool batch) const {
    Dropped &d = dropped_;
    const uintptr_t page = page_size();
    if (d.block != b || from > d.to || to < d.from) {
        const uintptr_t first = (from + page - 1) & ~(page - 1);
        d = Dropped{b, reinterpret_cast<uintptr_t>(const_cast<Block *>(b)->data()) + b->size, from, to, first, first};
    } else {
        d.from = std::min(d.from, from);
        d.to = std::max(d.to, to);
    }
    if (poison_drops()) {
        d.end = 0;
        give_back_pages(from, to);
        return;
    }
    const uintptr_t start = (d.from + page - 1) & ~(page - 1), end = d.to & ~(page - 1);
    if (end <= start) return;
    // The pages given back lie inside the whole pages of the range, which
    // only grows; the rest goes back now, or once it makes a batch.
    const uintptr_t given_from = std::clamp(d.given_from, start, end), given_to = std::clamp(d.given_to, given_from, end);
    if (batch && (given_from - start) + (end - given_to) < kDropBatch) return;
    give_back_pages(start, given_from);
    give_back_pages(given_to, end);
    d.given_from = start;
    d.given_to = end;
}

void ArenaTree::gather(const cJSON *first, const cJSON *last) const {
    if (!first || !last) return;
    const auto from = reinterpret_cast<uintptr_t>(first);
    const Block *b = from - dropped_.from <= dropped_.to - dropped_.from ? dropped_.block : block_of(from);
    if (!b) return;
    const uintptr_t end = reinterpret_cast<uintptr_t>(const_cast<Block *>(b)->data()) + b->size;
    // Without a member after the last, all but the last.
    uintptr_t to = nodes_end(last, end);
    if (!to) to = reinterpret_cast<uintptr_t>(last);
    if (to > from && to < end) give_back(b, from, to, true);
}

void ArenaTree::drop_member(const cJSON *member) const {
    if (!member) return;
    // Read before its node may be gone (the node of the member after it may
    // be gone already: its key is looked up among the keys of the root).
    const char *const key = member->string;
    const cJSON *const after = member->next;
    const auto from = reinterpret_cast<uintptr_t>(member);
    if (const Block *b = block_of(from)) {
        uintptr_t to = nodes_end(member, reinterpret_cast<uintptr_t>(const_cast<Block *>(b)->data()) + b->size);
        // The last member's nodes end where the parse left off, in the block
        // it took last.
        if (!to && !after && b == blocks_) to = nodes_end_;
        if (to > from) give_back(b, from, to, false);
    }
    // The member's texts lie from its key to the key of the member after it
    // (their quotes, colons and blanks between), or to the end of the copy.
    if (!text_ || !key || key < text_ || key >= text_end_) return;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), key);
    const char *const stop = next == keys_.end() ? text_end_ : *next - 1;
    give_back_pages(reinterpret_cast<uintptr_t>(key), reinterpret_cast<uintptr_t>(stop));
}

size_t ArenaTree::blocks() const {
    size_t n = 0;
    for (const Block *b = blocks_; b; b = b->next) ++n;
    return n;
}

}  // namespace zex::json
