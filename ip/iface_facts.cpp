#include "iface_facts.hpp"

#include <cstring>

#include "core/index_scope.hpp"
#include "core/vrfs_internal.hpp"
#include "internal.hpp"
#include "thread_pinned.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;
using Desc = ZEXconfig_iface_desc_t;

// The fields of a sub-interface or Q-in-Q record that the two answers read
// (in use, descriptor, "vrf-instance", "bridge-group"), as words: both
// records place them alike.
struct Deciding {
    static constexpr size_t kBytes = 1 + sizeof(Desc) + 32 + 4;
    uint32_t w[(kBytes + 3) / 4] = {};
    // Every address of a kept interface asks this.
    bool operator==(const Deciding &o) const { return same_words(w, o.w); }
    bool in_use() const { return w[0] & 0xFF; }
};

template <typename E>
Deciding deciding_of(const E &e) {
    Deciding d;
    auto *b = reinterpret_cast<uint8_t *>(d.w);
    b[0] = ZEXobject_in_use(&e);
    memcpy(b + 1, &e.iface, sizeof(Desc));
    memcpy(b + 1 + sizeof(Desc), e.vrf, 32);
    memcpy(b + 1 + sizeof(Desc) + 32, &e.bridge_group, 4);
    return d;
}

Deciding deciding(const void *record, bool sub) {
    return sub ? deciding_of(*static_cast<const ZEXconfig_interfaces_sub_t *>(record))
               : deciding_of(*static_cast<const ZEXconfig_interfaces_qinq_t *>(record));
}

bool same_desc(const Desc &a, const Desc &b) { return memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

struct KeptFacts {
    // Set while the entry holds; the entry is dropped when the outermost
    // scope closes, so a set record also means a scope is open.
    const void *record = nullptr;
    int slot = -1;  // of the record in its list
    bool sub = false;
    void *root = nullptr;
    const R *iface = nullptr;
    Desc desc{};  // the IP interface's, when kept
    Deciding seen{};
    bool has_vrf = false, has_group = false;
    int vrf_rc = 0, group = -1;
    char vrf[32] = {};
};

namespace {

thread_local KeptFacts t_kept;
// Whether forget() is registered for the open scope: a load keeps an entry
// at thousands of addresses, and each registration searches the scope's list.
thread_local bool t_forget_registered = false;

void forget() {
    zex::pinned(t_kept) = KeptFacts{};
    t_forget_registered = false;
}

// The record of the interface's own list that the answers read, found
// without a lookup that could log: none for another kind of interface or
// one its list does not hold.
zex::core::VrfRecord record_of(void *root, const Desc &d) {
    auto &ifaces = as_root(root)->interfaces;
    if (ZEXconfig_iface_desc_is_sub(&d)) {
        // The search logs a descriptor of another slot only.
        if (d.slot != 0) return {};
        const int idx = ZEXconfig_interfaces_get_sub_idx(&d, &ifaces.subs);
        if (idx >= 0 && idx < ZEXCONFIG_INTERFACES_SUBS_CNT) return {&ifaces.subs.element[idx], idx};
    } else if (ZEXconfig_iface_desc_is_qinq(&d)) {
        // The search logs a name it cannot print only.
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) return {};
        const int idx = ZEXconfig_qinq_search_by_desc(&ifaces.qinq_list, &d);
        if (idx >= 0 && idx < ZEXCONFIG_INTERFACES_QINQ_CNT && ifaces.qinq_list.element[idx]) return {ifaces.qinq_list.element[idx], idx};
    }
    return {};
}

// The entry of x while its answers hold, else null.
KeptFacts *holding(void *root, const R *x) {
    KeptFacts &k = zex::pinned(t_kept);
    if (!k.record || k.iface != x || k.root != root || !same_desc(k.desc, x->desc)) return nullptr;
    // A Q-in-Q record is read only while its slot still holds it (a freed
    // one is not read).
    if (!k.sub && as_root(root)->interfaces.qinq_list.element[k.slot] != k.record) return nullptr;
    if (!(deciding(k.record, k.sub) == k.seen)) return nullptr;
    // A second slot holding the descriptor would weigh in the sub-interface
    // search.
    if (k.sub && !ZEXconfig_interfaces_subs_keys_unique(&as_root(root)->interfaces.subs)) return nullptr;
    return &k;
}

// After x, a sub-interface or Q-in-Q, was asked as it stands: a fresh entry
// for x (its answers unset) when a scope is open and its record is found in
// use, else null. `told` is where that question read, when it tells;
// otherwise the record is looked up after the question, whose search has
// then learnt the record's slot.
// `settled` is set when the null answer does not depend on `told`: while
// nothing writes, asking again answers null again.
KeptFacts *keep(void *root, const R *x, const zex::core::VrfRecord *told, bool *settled) {
    KeptFacts &k = zex::pinned(t_kept);
    k.record = nullptr;  // nothing is kept until the entry is made below
    *settled = true;
    const bool sub = kinds::is_sub(x->desc.kind);
    if (!root || !zex::core::index_scope_open()) return nullptr;
    if (sub && !ZEXconfig_interfaces_subs_keys_unique(&as_root(root)->interfaces.subs)) return nullptr;
    *settled = false;
    const zex::core::VrfRecord at = told ? *told : record_of(root, x->desc);
    if (!at.record) return nullptr;
    const Deciding seen = deciding(at.record, sub);
    if (!seen.in_use()) return nullptr;
    if (bool &registered = zex::pinned(t_forget_registered); !registered) {
        zex::core::index_scope_on_close(forget);
        registered = true;
    }
    k = KeptFacts{};
    k.record = at.record;
    k.slot = at.slot;
    k.sub = sub;
    k.root = root;
    k.iface = x;
    k.desc = x->desc;
    k.seen = seen;
    return &k;
}

}  // namespace

IfaceFacts::IfaceFacts(void *root, const R *x, bool across)
    : root_(root), x_(x), across_(across), kept_(across ? holding(root, x) : nullptr) {}

KeptFacts *IfaceFacts::kept() {
    if (kept_ && (kept_->iface != x_ || !kept_->record)) kept_ = nullptr;
    return kept_;
}

// The tests that settle most addresses, apart from the try itself so that
// they are asked in line with each question.
void IfaceFacts::keep_for(const zex::core::VrfRecord *told) {
    if (!across_ || kept_ || keep_tried_) return;
    // Most addresses of a load are of kinds never kept: there is nothing to
    // try (an entry of another interface may stay, as its next use checks
    // it holds).
    if (!kinds::is_sub(x_->desc.kind) && !kinds::is_qinq(x_->desc.kind)) {
        keep_tried_ = true;
        return;
    }
    try_keep(told);
}

void IfaceFacts::try_keep(const zex::core::VrfRecord *told) {
    bool settled = false;
    kept_ = keep(root_, x_, told, &settled);
    keep_tried_ = !kept_ && settled;
}

void *const *IfaceFacts::gre() {
    if (x_->desc.kind != ZEXconfig_iface_kind_gre) return nullptr;
    if (!has_gre_) gre_ = ZEXconfig_tunnels_gre_by_desc(root_, &x_->desc), has_gre_ = true;
    return &gre_;
}

int IfaceFacts::vrf_name(char (&out)[32]) {
    if (!has_vrf_) {
        if (kept() && kept_->has_vrf) {
            vrf_rc_ = kept_->vrf_rc;
            memcpy(vrf_, kept_->vrf, sizeof vrf_);
        } else {
            // As zex::ip::vrf_name, with the record it reads.
            // Cleared by words: a memset of the bytes is a loop here.
            static constexpr uint32_t kZero[sizeof vrf_ / 4] = {};
            memcpy(vrf_, kZero, sizeof vrf_);
            zex::core::VrfRecord read;
            vrf_rc_ = zex::core::vrf_name_and_record(root_, &x_->desc, vrf_, sizeof vrf_, &read);
            keep_for(&read);
            if (kept_) {
                kept_->has_vrf = true;
                kept_->vrf_rc = vrf_rc_;
                memcpy(kept_->vrf, vrf_, sizeof kept_->vrf);
            }
        }
        has_vrf_ = true;
    }
    memcpy(out, vrf_, sizeof out);
    return vrf_rc_;
}

int IfaceFacts::bridge_group() {
    if (!has_group_) {
        if (kept() && kept_->has_group) {
            group_ = kept_->group;
        } else {
            group_ = x_->desc.kind == ZEXconfig_iface_kind_gre ? ZEXconfig_interfaces_get_bridge_group_given(root_, &x_->desc, gre())
                                                                : ZEXconfig_interfaces_get_bridge_group(root_, &x_->desc);
            keep_for(nullptr);
            if (kept_) {
                kept_->has_group = true;
                kept_->group = group_;
            }
        }
        has_group_ = true;
    }
    return group_;
}

int IfaceFacts::local_address(void **out) { return ZEXconfig_iface_get_local_address_given(root_, &x_->desc, out, gre()); }

}  // namespace zex::ip
