// A record's initial bytes made by its init once per index scope and copied
// into each new record of the scope after: the init of a record with many
// nodes (an IP interface has twenty, each with its header, parent and
// initial values) costs several times the copy of its bytes, and a load
// makes thousands.
//
// The words that hold an address (each node's parent, the record's own
// parent) are found by initialising two records at different addresses
// under different parents: a word that differs by the distance between the
// records points into the record, one that holds each record's parent is
// the parent. A copy moves those words to the new record's place. Any other
// byte that differs between the two (an address outside the record, a value
// the init draws from elsewhere) leaves the record without a template, as
// does a copy that does not come out equal to the init at the same place,
// checked when the template is made. The records it is made from have
// parents of the new record's parent's type (made again for another type).
// What an init reads besides its place and its parent (a process setting, a
// default) is taken as it stands when the scope's first record is made:
// nothing changes it while a load runs, and the next scope makes the
// template again. Outside a scope there is no template. An init with
// effects outside its record (a count, an index told of it) has none either.
#ifndef ZEX_CORE_RECORD_TEMPLATE_HPP
#define ZEX_CORE_RECORD_TEMPLATE_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zex::core {

class RecordTemplate {
public:
    using Init = void (*)(void *record, void *parent);
    RecordTemplate(size_t size, Init init) : size_(size), init_(init) {}

    // Makes the `size` bytes at `record` (whatever they held) what
    // init(record, parent) makes of zeroed ones, and marks the record's
    // ancestors as the init's headers do: true when done, false when the
    // record has no template (or no scope is open) and the caller runs the
    // init itself. `zeroed` says the bytes are known to be zero (fresh from
    // calloc): then only the template's runs (its non-zero bytes with the
    // short stretches of zeros among them) and its moved words are written.
    bool make(void *record, void *parent, bool zeroed = false);
    // Makes the record what the init makes of zeroed bytes, by the template
    // where there is one, else by zeroing the bytes (unless `zeroed`) and
    // running the init.
    void fill(void *record, void *parent, bool zeroed);

private:
    // A word at `offset` that holds the record's parent (inner == kParent)
    // or the address `inner` bytes into the record (less than its size).
    struct Word {
        uint32_t offset, inner;
    };
    static constexpr uint32_t kParent = UINT32_MAX;
    // Bytes [offset, offset + size) of the template, which hold every
    // non-zero byte of it between them, kept from `from` on in packed_.
    struct Run {
        uint32_t offset, size, from;
    };
    void build();
    void find_runs(const uint8_t *bytes);
    void copy_to(void *record, void *parent, bool zeroed) const;
    void move_words(uint8_t *record, void *parent) const;

    size_t size_;
    Init init_;
    bool built_ = false, usable_ = false;
    uint64_t scope_ = 0;        // the scope it was made in
    uint32_t parent_type_ = 0;  // the type of the parents it was made under
    std::vector<Word> words_;  // the parent words, then the others, each by offset
    size_t parents_ = 0;       // the number of parent words
    std::vector<Run> runs_;
    // The runs' bytes one after another: a make reads these few lines, not
    // the stretches of zeros between them.
    std::vector<uint8_t> packed_;
};

}  // namespace zex::core

#endif
