#include "ip/iface_vrfs.hpp"

#include <cstring>
#include <memory>

#include "core/index_scope.hpp"
#include "internal.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig_iface.h"
#include "thread_pinned.hpp"
#include "prefetch.hpp"

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;

thread_local std::unique_ptr<IfaceVrfs> g_kept;

void drop() { g_kept.reset(); }

}  // namespace

IfaceVrfs::IfaceVrfs(void *root) : root_(root) {
    const ZEXconfig_ip_ifaces_t &l = as_root(root)->ip_interfaces.ifaces;
    uint32_t listed = 0;
    // By index: a range loop over the packed list's slots copies them.
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) listed += l.element[i] ? 1 : 0;
    holes_.reserve(listed);
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
        const R *x = l.element[i];
        if (!x) continue;
        // A record listed twice answers its first slot, as a walk meets it.
        if (holes_.try_emplace(x, Hole{i, static_cast<uint32_t>(entries_.size())}).second) entries_.emplace_back();
    }
}

void IfaceVrfs::learn(const ZEXconfig_iface_desc_t &d) {
    Named n{d, {}};
    if (listed_vrf(d) || vrf_name(root_, n.desc, n.vrf) != 0) return;
    by_desc_.learn(zex::hash_bytes(&n.desc, sizeof n.desc), static_cast<uint32_t>(named_.size()));
    named_.push_back(n);
}

void IfaceVrfs::read_subs() {
    subs_read_ = true;
    const ZEXconfig_interfaces_subs_t &subs = as_root(root_)->interfaces.subs;
    constexpr uint32_t kAhead = 4;
    for (uint32_t s = 0; s < ZEXCONFIG_INTERFACES_SUBS_CNT; ++s) {
        if (s + kAhead < ZEXCONFIG_INTERFACES_SUBS_CNT) {
            const ZEXconfig_interfaces_sub_t &n = subs.element[s + kAhead];
            zex::prefetch(&n.hdr);
            zex::prefetch(n.vrf);
        }
        const ZEXconfig_interfaces_sub_t &e = subs.element[s];
        // A descriptor whose lookup would log (one with a slot) is left to
        // its question, and so is a VRF that cannot be read.
        if (ZEXobject_in_use(&e) && ZEXconfig_iface_desc_is_sub(&e.iface) && e.iface.slot == 0) learn(e.iface);
    }
}

void IfaceVrfs::read_qinqs() {
    qinqs_read_ = true;
    const ZEXconfig_interfaces_qinqs_t &qinqs = as_root(root_)->interfaces.qinq_list;
    constexpr uint32_t kAhead = 4;
    for (uint32_t s = 0; s < ZEXCONFIG_INTERFACES_QINQ_CNT; ++s) {
        if (s + kAhead < ZEXCONFIG_INTERFACES_QINQ_CNT)
            if (const ZEXconfig_interfaces_qinq_t *n = qinqs.element[s + kAhead]) {
                zex::prefetch(&n->hdr);
                zex::prefetch(n->vrf);
            }
        const ZEXconfig_interfaces_qinq_t *e = qinqs.element[s];
        if (!ZEXobject_in_use(e) || !ZEXconfig_iface_desc_is_qinq(&e->iface)) continue;
        // The search prints a name it has not met (and logs when it cannot):
        // a descriptor that does not print is left to its question.
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&e->iface, 0, name, sizeof name) == 0) learn(e->iface);
    }
}

const char *IfaceVrfs::listed_vrf(const ZEXconfig_iface_desc_t &d) const {
    const uint32_t i = by_desc_.slot_of(zex::hash_bytes(&d, sizeof d));
    return i < named_.size() && !memcmp(&named_[i].desc, &d, sizeof d) ? named_[i].vrf : nullptr;
}

const IfaceVrfs::Hole *IfaceVrfs::find(const R *x) const {
    if (!x) return nullptr;
    const auto it = holes_.find(x);
    return it == holes_.end() ? nullptr : &it->second;
}

uint32_t IfaceVrfs::slot_of(const R *x) const {
    const Hole *h = find(x);
    return h ? h->slot : kNoSlot;
}

int IfaceVrfs::vrf_of(const R *x, char (&out)[32]) {
    // The list of the interface's kind is read at the first question of
    // that kind.
    if (x && !subs_read_ && ZEXconfig_iface_desc_is_sub(&x->desc)) read_subs();
    if (x && !qinqs_read_ && ZEXconfig_iface_desc_is_qinq(&x->desc)) read_qinqs();
    // An interface of the list asked before answers from its slot's entry
    // (one hash of its address, where the pass's answers are found by a
    // hash of the descriptor); its first answer is the pass's when the
    // pass read one, else the lookup's.
    const Hole *h = find(x);
    Entry *e = h ? &entries_[h->entry] : nullptr;
    if (e && e->known) {
        memcpy(out, e->vrf, sizeof out);
        return 0;
    }
    if (const char *v = x ? listed_vrf(x->desc) : nullptr) {
        memcpy(out, v, sizeof out);
        if (e) {
            memcpy(e->vrf, v, sizeof e->vrf);
            e->known = true;
        }
        return 0;
    }
    if (!e) return vrf_name(root_, x->desc, out);
    const int rc = vrf_name(root_, x->desc, e->vrf);
    e->known = rc == 0;
    memcpy(out, e->vrf, sizeof out);
    return rc;
}

IfaceVrfs *iface_vrfs(void *root) {
    return kept_for_validation(zex::pinned(g_kept), root, drop);
}

int iface_vrf_name(void *root, const R *x, char (&out)[32]) {
    if (IfaceVrfs *kept = iface_vrfs(root)) return kept->vrf_of(x, out);
    return vrf_name(root, x->desc, out);
}

}  // namespace zex::ip

extern "C" int ZEXconfig_ip_iface_vrf_name(void *root, const ZEXconfig_ip_iface_t *iface, char *vrf) {
    return zex::ip::iface_vrf_name(root, iface, *reinterpret_cast<char (*)[32]>(vrf));
}
