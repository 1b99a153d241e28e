// The slot and the VRF of each IP interface of a root, kept while a
// validation runs.
//
// The static address check asks the VRF of every interface its overlap walk
// meets, and the slot of each to put them in the walk's order: a search by
// name and a lookup in the sub-interface or Q-in-Q list each time. Nothing
// writes to the root while a read-only scope is open, so each answer is read
// once, at its first question, and kept in an array by slot. A VRF that
// cannot be read is not kept: it is asked again at each question, as the
// plain walk does, and logs what the plain walk logs.
//
// The first question of each sub-interface or Q-in-Q interface would find
// its record through that list's index and read it out of the order the list
// keeps (the IP interfaces are walked in name order, the sub-interfaces lie
// in the order they were made). Their VRFs are therefore read in one pass
// over each list in slot order when the answers are made, each by the same
// lookup a question makes, and kept by descriptor: an interface with that
// descriptor gets that lookup's answer. A list is read at the first
// question about an interface of its kind. An interface of the IP interface
// list keeps its first answer read without failure, the pass's or the
// lookup's, in its slot's entry, which its later questions read.
#ifndef ZEX_IP_IFACE_VRFS_HPP
#define ZEX_IP_IFACE_VRFS_HPP

#include <cstdint>
#include <memory>
#include <vector>

#include "core/index_scope.hpp"
#include "hash_index.hpp"

#include "zexconfig/ip.h"

namespace zex::ip {

class IfaceVrfs {
public:
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    // The slot of the list holding x, kNoSlot when none does.
    uint32_t slot_of(const ZEXconfig_ip_iface_t *x) const;
    // The VRF of x into out as vrf_name gives it (the global one as ""),
    // with vrf_name's answer: kept once read, asked again while it fails.
    int vrf_of(const ZEXconfig_ip_iface_t *x, char (&out)[32]);

    explicit IfaceVrfs(void *root);
    void *root() const { return root_; }
    // The VRF read for the descriptor by the pass over the sub-interface and
    // Q-in-Q lists, or null (not read there, or not read without failure).
    const char *listed_vrf(const ZEXconfig_iface_desc_t &d) const;

private:
    // The slots by record address, in a flat index sized by the records
    // listed; by record, in slot order, the VRF once read.
    struct Hole {
        uint32_t slot = kNoSlot;
        uint32_t entry = 0;
    };
    struct Entry {
        bool known = false;
        char vrf[32] = {};
    };
    struct Named {
        ZEXconfig_iface_desc_t desc;
        char vrf[32];
    };
    const Hole *find(const ZEXconfig_ip_iface_t *x) const;
    void read_subs();
    void read_qinqs();
    void learn(const ZEXconfig_iface_desc_t &d);
    void *root_;
    zex::HashIndex<const ZEXconfig_ip_iface_t *, Hole, zex::kFlat> holes_;
    std::vector<Entry> entries_;
    // The VRFs the pass read, and their places there by descriptor hash
    // (an entry found is checked against the descriptor).
    std::vector<Named> named_;
    zex::core::SlotIndex by_desc_;
    bool subs_read_ = false, qinqs_read_ = false;
};

// The object of type T that `slot` keeps for root while a read-only scope is
// open, made for root at the first call (and `drop` registered to free it
// when the scope closes); null outside a read-only scope.
template <class T>
T *kept_for_validation(std::unique_ptr<T> &slot, void *root, void (*drop)()) {
    if (!root || !zex::core::read_only_scope_open()) return nullptr;
    if (!slot || slot->root() != root) {
        zex::core::index_scope_on_close(drop);
        slot = std::make_unique<T>(root);
    }
    return slot.get();
}

// The kept answers for the root while a read-only scope is open (made at the
// first call), null otherwise.
IfaceVrfs *iface_vrfs(void *root);

// The VRF of x into out as vrf_name gives it, through the kept answers while
// a read-only scope is open: 0, or what vrf_name answered.
int iface_vrf_name(void *root, const ZEXconfig_ip_iface_t *x, char (&out)[32]);

}  // namespace zex::ip

#endif
