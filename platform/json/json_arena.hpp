// A JSON text parsed into cJSON nodes that one arena holds.
//
// A configuration load reads its parsed text once, in order, and drops it
// whole at the end. cJSON allocates every node, key and text on its own and
// frees them one by one, which on the load's busy heap costs as much as the
// parse itself. Here the arena holds a copy of the text, out of which the
// keys and texts are cut where they stand, and the nodes, in text order, in
// a few large blocks; all of it is freed with them.
//
// The tree is the one cJSON would build, node for node: the same types,
// keys, texts, valueint and valuedouble (bit for bit), the same child, next
// and prev links (the prev of a first child pointing at the last one), and
// the text that cJSON_ParseWhole keeps of a long integer (number_text.hpp). A
// member whose key is the text of the key at its position in the object
// before (the elements of a list, mostly) points at that key's text: a
// reader that matched the text once knows the key by its address. A tree
// parsed with its members apart keeps that within each member of the root:
// no key of one of them points at a text of another, so that each member's
// texts may go back with its nodes (drop_member).
// Only what can be answered exactly is parsed; anything else (a \u escape,
// a byte-order mark, deep nesting, a long or unusual number, bytes that are
// no JSON, a text that cJSON_ParseWhole would refuse, running out of memory)
// is declined, and the caller parses the text with cJSON_ParseWhole instead.
//
// The nodes are not cJSON's to free or change: the tree is read-only and
// lives as long as its ArenaTree. cJSON_Duplicate makes an ordinary copy.
// The largest block of the trees that are gone (up to 16 MiB) is kept for
// the next parse, which writes into pages the process has touched already.
//
// Linked into each library that uses it (hidden there), as the node
// declaration builder is.
#ifndef ZEX_PLATFORM_JSON_ARENA_HPP
#define ZEX_PLATFORM_JSON_ARENA_HPP

#include <cjson/cJSON.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "json_strict.hpp"

namespace zex::json {

class ArenaTree {
public:
    ArenaTree() = default;
    ArenaTree(ArenaTree &&other) noexcept;
    ArenaTree &operator=(ArenaTree &&other) noexcept;
    ArenaTree(const ArenaTree &) = delete;
    ArenaTree &operator=(const ArenaTree &) = delete;
    ~ArenaTree();

    // The tree of the C string `text`, with `len` as cJSON_ParseWhole takes
    // it (the bytes up to text + len after the root value must be blanks or
    // NUL). The len bytes at text are read, a NUL among them or not. An
    // empty tree when declined. `first_block` is the room for nodes
    // beside the copy of the text (0: from the text's length); tests make
    // it small, so that the nodes take more blocks.
    // With `apart`, the members of the root keep their texts apart.
    static ArenaTree parse(const char *text, size_t len, size_t first_block = 0, bool apart = false);
    // The same for a stored text, which must be strict JSON as well
    // (json_strict.hpp): a text that parses but breaks a rule answers an
    // empty tree with `fault` telling the first one; a declined text, or one
    // that does not parse, leaves `fault` empty. Its members are apart.
    static ArenaTree parse_strict(const char *text, size_t len, StrictFault &fault);

    const cJSON *root() const { return root_; }
    explicit operator bool() const { return root_ != nullptr; }

    // The whole pages that hold nothing but the nodes of `subtree` (a node of
    // this tree with everything below it) go back to the system, so that a
    // reader done with one part of a large tree holds no longer the memory
    // it took. The subtree's nodes are not to be read afterwards; its texts
    // stay (keys elsewhere may share them). They end where the member after
    // it begins: the last member of an object or array keeps its nodes until
    // the member that holds it goes (what lies below it is not read: some of
    // it may be gone already), and so do nodes that lie in more than one
    // block. The nodes of subtrees dropped one after the other, in text order
    // (the elements of a list as a reader finishes them), go back together:
    // the pages they fill between them, once those make a batch, the last
    // few with the member that holds them.
    void drop(const cJSON *subtree) const { drop(subtree, subtree); }
    // The same for the members from first to last of one object or array,
    // one after the other.
    void drop(const cJSON *first, const cJSON *last) const {
        // Most drops are the next elements of the range being gathered,
        // whose pages make no batch yet.
        const auto from = reinterpret_cast<uintptr_t>(first);
        const cJSON *const after = last ? last->next : nullptr;
        const auto to = reinterpret_cast<uintptr_t>(after ? after : last);
        Dropped &d = dropped_;
        if (from - d.from <= d.to - d.from && to > from && to < d.end) {
            if (to > d.to) d.to = to;
            if (d.to <= d.given_to || d.to - d.given_to < kDropBatch) return;
        }
        gather(first, last);
    }
    // The same for a member of the root, whose texts go back as well where
    // the tree keeps its members apart: the whole pages of the copy between
    // its key and the next member's. No node or text of the member is to be
    // read afterwards.
    void drop_member(const cJSON *member) const;

    // Whether a drop clears everything it gives back, byte for byte, instead
    // of giving whole pages back to the system (for tests: a read of what
    // was given back then reads the zeros that a page given back reads,
    // where the part of a page that holds something else stays as it was).
    static bool &poison_drops();

    // The number of blocks the arena took (for tests).
    size_t blocks() const;

private:
    struct Block;
    friend class Parser;
    void release();
    static void keep_spare(Block *b);
    // The tree of the copy of the first n bytes of text, with len as parse
    // takes it. With again, a tree that may not be the text's is declined
    // too, and *again tells so: the parse may have read the NUL that ends
    // the copy where the text goes on.
    static ArenaTree parse_copy(const char *text, size_t n, size_t len, size_t first_block, bool *again,
                                StrictFault *fault, bool apart);
    // The block whose room holds the address, or null.
    const Block *block_of(uintptr_t at) const;
    // drop() where the members are not the next ones of the range gathered,
    // or make a batch with it.
    void gather(const cJSON *first, const cJSON *last) const;
    // Gives back the nodes from `from` to `to` of block b: with `batch`,
    // as drop() gathers them, else at once.
    void give_back(const Block *b, uintptr_t from, uintptr_t to, bool batch) const;
    // Elements' nodes go back once the pages they fill between them make
    // this many bytes: a call to the system per few elements cost more than
    // their reading.
    static constexpr uintptr_t kDropBatch = 64 << 10;

    Block *blocks_ = nullptr;
    const cJSON *root_ = nullptr;
    // The copy of the text, where the members of the root keep theirs apart.
    const char *text_ = nullptr, *text_end_ = nullptr;
    uintptr_t nodes_end_ = 0;  // where the parse left off in the block it took last
    std::vector<const char *> keys_;  // the keys of the root's members apart, in text order
    // The nodes dropped one after the other since the last batch went back:
    // their range in one block (which ends at end; 0 while drops clear
    // what they drop, each at once), and the whole pages of it already given
    // back (an empty run where none are yet).
    struct Dropped {
        const Block *block = nullptr;
        uintptr_t end = 0, from = 0, to = 0, given_from = 0, given_to = 0;
    };
    mutable Dropped dropped_;
};

// Whether strings are scanned sixteen bytes at a time (where the processor
// runs SSE2) or byte by byte; tests run both.
bool &wide_scan();

}  // namespace zex::json

#endif
