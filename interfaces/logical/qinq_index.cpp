// The Q-in-Q interfaces of each parent number, kept while an index scope is
// open. A validation asks, for every sub-interface, for the Q-in-Q over it
// whose MTU is larger than the sub-interface's: walking all 2,048 slots once
// per unit for each question made that grow with the square of the list.
#include <algorithm>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "subs_internal.hpp"

namespace zex::subs {

namespace {

using L = ZEXconfig_interfaces_qinqs_t;

struct QinqIndex {
    const L *list = nullptr;
    // The slots as they stood when the index was built: a list whose slots
    // moved or changed since (an insert, a copy over the root) is indexed again.
    std::vector<const void *> slots;
    // Built while the outermost scope is read-only: nothing writes to the
    // list before that scope closes, and the index goes with it.
    bool read_only = false;
    zex::HashIndex<uint32_t, std::vector<QinqAt>> by_number;
};
thread_local QinqIndex g_index;

void drop() { g_index = QinqIndex{}; }

void build(const L *l) {
    QinqIndex &x = g_index;
    x = QinqIndex{};
    x.list = l;
    x.read_only = core::read_only_scope_open();
    x.slots.resize(ZEXCONFIG_INTERFACES_QINQ_CNT);
    memcpy(x.slots.data(), l->element, sizeof l->element);
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i)
        if (const auto *q = l->element[i]) x.by_number[q->iface.number].push_back({q->iface.unit, i});
    // The list's walk goes unit by unit, then slot by slot.
    for (auto &[number, v] : x.by_number)
        std::sort(v.begin(), v.end(), [](const QinqAt &a, const QinqAt &b) { return a.unit != b.unit ? a.unit < b.unit : a.slot < b.slot; });
}

}  // namespace

const std::vector<QinqAt> *qinqs_of_number(void *root, uint32_t number) { return qinqs_of_number(qinqs_of(root), number); }

const std::vector<QinqAt> *qinqs_of_number(const L *l, uint32_t number) {
    static const std::vector<QinqAt> kNone;
    if (!core::index_scope_open()) return nullptr;
    // The slots are compared on every question (8 KB) unless the index was
    // built in the read-only scope still open.
    const bool kept = g_index.list == l && g_index.read_only && core::read_only_scope_open();
    if (!kept && (g_index.list != l || memcmp(g_index.slots.data(), l->element, sizeof l->element) != 0)) {
        core::index_scope_on_close(drop);
        build(l);
    }
    const auto it = g_index.by_number.find(number);
    return it == g_index.by_number.end() ? &kNone : &it->second;
}

// Creates, renames and clears call this for every element of a load: an
// index not built has nothing to drop, and making an empty one afresh each
// time cost as much as the rest of a rename.
void qinq_index_forget() {
    if (g_index.list) drop();
}

}  // namespace zex::subs
