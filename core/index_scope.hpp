// Indexes that checks keep while a load or a validation runs.
//
// While an IndexScope lives (nested ones share the outermost), a check may
// build an index of the root it looks at once and consult it on every later
// call; the index learns what the load adds through the list callbacks and
// is dropped when the outermost scope closes. Outside a scope the checks walk
// their lists as they stand.
#ifndef ZEX_CORE_INDEX_SCOPE_HPP
#define ZEX_CORE_INDEX_SCOPE_HPP

namespace zex::core {

class IndexScope {
public:
    IndexScope();
    ~IndexScope();
    IndexScope(const IndexScope &) = delete;
    IndexScope &operator=(const IndexScope &) = delete;
};

// Whether a scope is open on this thread.
bool index_scope_open();

// Registers the function that drops one kind of index; it runs when the
// outermost scope closes. Registering one function twice keeps one entry.
void index_scope_on_close(void (*drop)());

}  // namespace zex::core

#endif
