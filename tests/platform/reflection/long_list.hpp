// A sorted pointer list of up to 256 elements with names of up to 64
// characters, registered beside the model's types, for the tests of the
// sorted-list index.
#ifndef ZEX_TESTS_PLATFORM_REFLECTION_LONG_LIST_HPP
#define ZEX_TESTS_PLATFORM_REFLECTION_LONG_LIST_HPP

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "model.hpp"
#include "zexobject_decl.hpp"

namespace model {

// A long sorted pointer list of elements with long names, whose name
// callback counts the names it prints: a search of the index prints the two
// names around the place it finds, the plain search one per probe.
inline constexpr uint32_t T_LONG = T_CNT, T_LONG_EL = T_CNT + 1;
inline constexpr uint32_t kLong = 256;
#pragma pack(push, 1)
struct LongEl {
    ZEXobject_header_t h;
    char name[64];
};
struct Long {
    ZEXobject_header_t h;
    LongEl *el[kLong];
};
#pragma pack(pop)

inline int g_printed = 0;
// Run once by the next name printed: a name callback that searches lists.
inline std::function<void()> g_in_print;
inline const char *counted_name_get(const void *e) {
    static char buf[80];
    ++g_printed;
    if (g_in_print) std::exchange(g_in_print, nullptr)();
    snprintf(buf, sizeof buf, "%.64s", static_cast<const LongEl *>(e)->name);
    return buf;
}
inline int long_name_set(void *e, const char *n) {
    snprintf(static_cast<LongEl *>(e)->name, sizeof static_cast<LongEl *>(e)->name, "%s", n);
    return 0;
}
inline ZEXobject_ref_t *long_el_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::leaf("long_el_ref_init", {});
    return zex::build(slot, decl);
}
inline void init_long_el(void *o, void *parent) { zex::init_header(o, parent, T_LONG_EL, long_el_ref, "init_long_el", __LINE__); }
inline ZEXobject_ref_t *long_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl =
        zex::list("long_ref_init", ZEXobject_kind_plist_nosearch, kLong,
                  {sizeof(LongEl), long_el_ref, counted_name_get, long_name_set, nullptr}, zex::Callbacks{});
    return zex::build(slot, decl);
}
inline void init_long(void *o, void *parent) { zex::init_header(o, parent, T_LONG, long_ref, "init_long", __LINE__); }

// The model's registry with the long list added.
inline void register_long() {
    static std::vector<ZEXobject_type_record_t> reg;
    register_beside_model(reg, {
        {T_LONG, sizeof(Long), long_ref, nullptr, init_long, "t__long", "long"},
        {T_LONG_EL, sizeof(LongEl), long_el_ref, nullptr, init_long_el, "t__long_el", "long_el"},
    });
}

inline void free_all(Long &list) {
    for (size_t i = 0; i < kLong; ++i) free(list.el[i]);  // packed slots: read by value
}

}  // namespace model

#endif
