#include "core/index_scope.hpp"

#include <algorithm>
#include <vector>

namespace zex::core {

namespace {

struct State {
    int depth = 0;
    std::vector<void (*)()> drops;
};
thread_local State g_state;

}  // namespace

IndexScope::IndexScope() { ++g_state.depth; }

IndexScope::~IndexScope() {
    if (--g_state.depth == 0)
        for (auto drop : g_state.drops) drop();
}

bool index_scope_open() { return g_state.depth > 0; }

void index_scope_on_close(void (*drop)()) {
    if (std::find(g_state.drops.begin(), g_state.drops.end(), drop) == g_state.drops.end()) g_state.drops.push_back(drop);
}

}  // namespace zex::core
