// Load, save, copy and compare of a large synthetic tree, each measured beside
// its physical reference in the same run: cJSON_Parse / cJSON_Print of the
// same text, memcpy and memcmp of the same bytes.
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace {

// Describes a synthetic root of inline lists, one sorted pointer list and a small system node to
// the object framework, then times the framework's operations on it beside plain cJSON and memory
// calls. The declarations supply the layout, names and callbacks, and the registry ties each type
// number to its size and initialiser. A single World, built on first use, loads a generated text
// into one root and copies that into a second. The cases share these roots, so one that leaves
// foreign pointers in the scratch root has to initialise it again before it returns.
constexpr uint32_t kSlots = 4000;      // slots of each inline list
constexpr uint32_t kLists = 40;        // inline lists in the root
constexpr uint32_t kSorted = 4000;     // slots of the sorted pointer list
constexpr uint32_t kUsed = 1000;       // elements in use per list

// The values double as row numbers of kRegistry. Counting from 1 leaves row 0 empty and makes
// T_CNT 7, the number of rows with that empty one.
enum : uint32_t { T_ROOT = 1, T_SYS, T_LIST, T_EL, T_SLIST, T_SEL, T_CNT };

#pragma pack(push, 1)
// The header comes first in each of these structs, so a pointer to the object is also a pointer to
// its header. Packing leaves no padding, so sizes and offsets are plain sums of the fields.
struct El {
    ZEXobject_header_t h;
    char name[32];
    uint32_t num[12];
    char descr[128];
    char peer[64];
    uint8_t enable;
    uint32_t mode;
    uint8_t reserved[200];  // fields no attribute describes
};
// The elements lie inside the list itself, so a raw copy of the root moves all 4000 slots of each
// list, although the text fills only 1000.
struct List {
    ZEXobject_header_t h;
    El el[kSlots];
};
struct SEl {
    ZEXobject_header_t h;
    char name[32];
    uint32_t prio;
    char text[64];
};
// Holds pointers to elements that slist_create allocates and slist_clear frees. A byte copy of the
// list duplicates the pointers, not the elements.
struct SList {
    ZEXobject_header_t h;
    SEl *el[kSorted];
};
struct Sys {
    ZEXobject_header_t h;
    char hostname[64];
    uint32_t timeout;
    uint8_t enable;
};
struct Root {
    ZEXobject_header_t h;
    Sys sys;
    List lists[kLists];
    SList sorted;
};
#pragma pack(pop)

const char *kModes[] = {"off", "on", "auto"};
const char *mode_text(uint32_t v) { return v < 3 ? kModes[v] : nullptr; }
// Inverse of mode_text: "auto" stores 2 and returns 0. An unknown word returns -1 and leaves *v as
// it was.
int mode_parse(const char *t, uint32_t *v) {
    for (uint32_t i = 0; i < 3; ++i)
        if (!strcmp(t, kModes[i])) return *v = i, 0;
    return -1;
}

// Describes one entry of the num array as an attribute of its own: NUM_ATTR(3) covers the 4 bytes
// at offset 12 of num and is called "num3". The argument has to be a literal digit string, since
// it is also pasted into the name.
#define NUM_ATTR(i) zex::attr(ZEXOBJ_T_U32, {static_cast<uint32_t>(offsetof(El, num) + 4 * (i)), 4}, "num" #i)
constexpr zex::AttrDecl kElAttrs[] = {
    NUM_ATTR(0), NUM_ATTR(1), NUM_ATTR(2), NUM_ATTR(3), NUM_ATTR(4),  NUM_ATTR(5),
    NUM_ATTR(6), NUM_ATTR(7), NUM_ATTR(8), NUM_ATTR(9), NUM_ATTR(10), NUM_ATTR(11),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(El, descr), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(El, peer), "peer"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(El, enable), "enable"),
    zex::enumeration(ZEX_FIELD(El, mode), "mode", mode_text, mode_parse),
};
constexpr zex::NodeDecl kElDecl = zex::leaf("el_ref_init", kElAttrs);
ZEXobject_ref_t *el_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kElDecl);
}
void init_el(void *r, void *parent) { zex::init_header(r, parent, T_EL, el_ref, "init_el", __LINE__); }

const char *el_name_get(const void *e) { return static_cast<const El *>(e)->name; }
int el_name_set(void *e, const char *n) {
    // The 32 is the size of El::name. Longer names are cut to 31 characters and the terminator,
    // and the call still returns 0.
    snprintf(static_cast<El *>(e)->name, 32, "%s", n);
    return 0;
}
// Elements "e<slot>" live in their own slot, as index-keyed lists do.
int slot_of(const char *name) {
    if (name[0] != 'e') return -1;
    const int i = atoi(name + 1);
    // "e2997" gives slot 2997, while "e4000" is past the last slot and gives -1.
    return i >= 0 && i < static_cast<int>(kSlots) ? i : -1;
}
// Finds an element without scanning, since the name itself gives the slot. A valid name whose slot
// is not in use also returns -1, the same answer as for a name out of range.
int list_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    const int i = slot_of(name);
    return i >= 0 && ZEXobject_in_use(&static_cast<List *>(l)->el[i]) ? i : -1;
}
// Initialises the slot that the name stands for and returns its number, or returns -1 and touches
// nothing when the name gives no slot. It does not store the name; el_name_set does that.
int list_create(void *l, const char *name, void *, ZEXobject_error_description *) {
    const int i = slot_of(name);
    if (i >= 0) init_el(&static_cast<List *>(l)->el[i], l);
    return i;
}
// list_create serves as both the create and the alloc callback, so either way an element lands in
// the slot its name gives. The final nullptr stands where the sorted list passes sel_default.
constexpr zex::NodeDecl kListDecl =
    zex::list("list_ref_init", ZEXobject_kind_list, kSlots, {sizeof(El), el_ref, el_name_get, el_name_set, nullptr},
              zex::Callbacks{.search = list_search, .create = list_create, .alloc = list_create});
ZEXobject_ref_t *list_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kListDecl);
}

// The default of 100 has to agree with the value init_sel stores, or a new element would differ
// from its declared default.
constexpr zex::AttrDecl kSelAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SEl, prio), "priority").dflt(100),
                                       zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(SEl, text), "text")};
constexpr zex::NodeDecl kSelDecl = zex::leaf("sel_ref_init", kSelAttrs);
ZEXobject_ref_t *sel_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kSelDecl);
}
void init_sel(void *r, void *parent) {
    // The priority is set only when init_header reports success through a non-zero result.
    if (zex::init_header(r, parent, T_SEL, sel_ref, "init_sel", __LINE__)) static_cast<SEl *>(r)->prio = 100;
}
// Returns one shared element with the default values, built on the first call. The low bit of
// obj_flags is cleared after init_sel, so that the initialiser cannot set it again.
void *sel_default() {
    static SEl d{};
    static bool done = false;
    if (!done) {
        init_sel(&d, nullptr);
        d.h.obj_flags &= static_cast<uint8_t>(~1u);
        done = true;
    }
    return &d;
}
const char *sel_name_get(const void *e) { return static_cast<const SEl *>(e)->name; }
int sel_name_set(void *e, const char *n) {
    snprintf(static_cast<SEl *>(e)->name, 32, "%s", n);
    return 0;
}
// The framework picks the sorted position and this callback provides the element behind it. A
// negative position is passed on as -1 before anything is allocated.
int slist_create(void *l, const char *name, void *, ZEXobject_error_description *) {
    const int i = ZEXobject_SORTED_LIST_insert_fast(l, name);
    if (i < 0) return -1;
    auto *list = static_cast<SList *>(l);
    // Memory is allocated only for an empty position; an element already there is kept and
    // initialised again.
    if (!list->el[i]) list->el[i] = static_cast<SEl *>(calloc(1, sizeof(SEl)));
    init_sel(list->el[i], l);
    return i;
}
int slist_clear(void *l, uint32_t idx) {
    auto *list = static_cast<SList *>(l);
    free(list->el[idx]);
    // slist_create takes a null pointer as the sign to allocate, so the position has to be nulled
    // once its element is freed. It also makes a second clear harmless, as free accepts null.
    list->el[idx] = nullptr;
    return 0;
}
constexpr zex::NodeDecl kSlistDecl = zex::list(
    "slist_ref_init", ZEXobject_kind_plist_nosearch, kSorted,
    {sizeof(SEl), sel_ref, sel_name_get, sel_name_set, sel_default}, zex::Callbacks{.create = slist_create, .clear = slist_clear});
ZEXobject_ref_t *slist_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kSlistDecl);
}

constexpr zex::AttrDecl kSysAttrs[] = {zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Sys, hostname), "hostname"),
                                       zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Sys, timeout), "timeout"),
                                       zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Sys, enable), "enable")};
constexpr zex::NodeDecl kSysDecl = zex::leaf("sys_ref_init", kSysAttrs);
ZEXobject_ref_t *sys_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kSysDecl);
}

// Keys "list00" .. "list39".
struct Keys {
    char key[kLists][8];
};
// Built at compile time because the constant child declarations point into the result. Two digits
// are written for each key, so i = 7 gives "list07"; with the terminator that is 7 of the 8 bytes.
constexpr Keys make_keys() {
    Keys k{};
    for (uint32_t i = 0; i < kLists; ++i) {
        const char t[] = {'l', 'i', 's', 't', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
        for (int c = 0; c < 7; ++c) k.key[i][c] = t[c];
    }
    return k;
}
constexpr Keys kKeys = make_keys();
// One entry for each inline list, then two more for the system node and the sorted list.
struct Children {
    zex::ChildDecl c[kLists + 2];
};
constexpr Children make_children() {
    Children ch{};
    // The lists are neighbours in one array, so list i begins i * sizeof(List) bytes after the
    // first. All of them share list_ref and differ only in offset and key.
    for (uint32_t i = 0; i < kLists; ++i)
        ch.c[i] = zex::ChildDecl{{static_cast<uint32_t>(offsetof(Root, lists) + i * sizeof(List)), sizeof(List)},
                                 kKeys.key[i], list_ref};
    ch.c[kLists] = zex::child(ZEX_FIELD(Root, sys), "system", sys_ref);
    ch.c[kLists + 1] = zex::child(ZEX_FIELD(Root, sorted), "sorted", slist_ref);
    return ch;
}
constexpr Children kRootChildren = make_children();
constexpr zex::NodeDecl kRootDecl = zex::map("root_ref_init", {}, kRootChildren.c, 1);
ZEXobject_ref_t *root_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kRootDecl);
}

// Makes a separate function for each type, with the signature the registry expects. It sets up
// only the header, so the other bytes must have been zeroed beforehand, as init_root does.
template <uint32_t Type, ZEXobject_ref_t *(*Ref)()>
void init_plain(void *r, void *parent) {
    zex::init_header(r, parent, Type, Ref, "init_plain", __LINE__);
}
void init_root(void *r, void *parent) {
    // Zeroes the whole root before the headers are written. Pointers in the sorted list are
    // dropped without being freed, so this suits a new root or one that holds only borrowed
    // pointers.
    memset(r, 0, sizeof(Root));
    zex::init_header(r, parent, T_ROOT, root_ref, "init_root", __LINE__);
    auto *root = static_cast<Root *>(r);
    init_plain<T_SYS, sys_ref>(&root->sys, r);
    for (List &l : root->lists) init_plain<T_LIST, list_ref>(&l, r);
    init_plain<T_SLIST, slist_ref>(&root->sorted, r);
}

// The rows must stay in the order of the type enumeration, because a type number is used as the
// index: row 3 is T_LIST.
const ZEXobject_type_record_t kRegistry[T_CNT] = {
    {0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {T_ROOT, sizeof(Root), root_ref, nullptr, init_root, "t__root", "root"},
    {T_SYS, sizeof(Sys), sys_ref, nullptr, init_plain<T_SYS, sys_ref>, "t__sys", "sys"},
    {T_LIST, sizeof(List), list_ref, nullptr, init_plain<T_LIST, list_ref>, "t__list", "list"},
    {T_EL, sizeof(El), el_ref, nullptr, init_el, "t__el", "el"},
    {T_SLIST, sizeof(SList), slist_ref, nullptr, init_plain<T_SLIST, slist_ref>, "t__slist", "slist"},
    {T_SEL, sizeof(SEl), sel_ref, nullptr, init_sel, "t__sel", "sel"},
};

// The fixture: a default root, a loaded root and its copy, and the text.
struct World {
    // dflt stays at the defaults, a holds the loaded text and b its copy. scratch is the target
    // that the load and copy cases overwrite.
    Root *dflt, *a, *b, *scratch;
    std::string text;

    World() {
        ZEXlog_syslog_output(0);
        ZEXobject_callbacks_t cb{};
        // The registry is handed to the framework before the first root is created.
        cb.registry = kRegistry;
        cb.registry_cnt = T_CNT;
        ZEXobject_callbacks_init(&cb);
        dflt = fresh();
        a = fresh();
        b = fresh();
        scratch = fresh();
        text = make_text();
        cJSON *j = cJSON_Parse(text.c_str());
        if (!j || ZEXobject_json_parse(a, j, a) != 0) abort();
        cJSON_Delete(j);
        // The later compare cases report an error on any difference, so the run stops here unless
        // the copy is found equal to the loaded root.
        if (ZEXobject_config_copy(b, a, a, 0) != 0 || ZEXobject_need_to_apply(a, b, a, b) != 0) abort();
        ZEXobject_clear_flags(a);
    }
    // A root holds 160,000 inline elements of more than 470 bytes each, over 70 MB in all, so it
    // is taken from the heap and not from the stack.
    static Root *fresh() {
        auto *r = static_cast<Root *>(calloc(1, sizeof(Root)));
        init_root(r, nullptr);
        return r;
    }
    // BM_save compares its output with this text byte for byte, so keys, order and spacing must be
    // what a save writes. That is why the keys inside an element stand in alphabetical order,
    // unlike the attribute declarations.
    static std::string make_text() {
        std::string t = "{";
        char buf[512];
        for (uint32_t l = 0; l < kLists; ++l) {
            t += std::string(l ? "," : "") + "\"" + kKeys.key[l] + "\":{";
            for (uint32_t i = 0; i < kUsed; ++i) {
                // Only every third slot is used, so the highest name is e2997, still below kSlots,
                // and the used slots have gaps between them. Element i = 2 is "e6" with num0 = 3
                // and num3 = 15. num7 holds the largest 32-bit value, which has to survive load
                // and save.
                snprintf(buf, sizeof buf,
                         R"(%s"e%u":{"description":"element %u of list %u","enable":true,"mode":"auto",)"
                         R"("num0":%u,"num3":%u,"num7":4294967295,"peer":"peer-%u"})",
                         i ? "," : "", i * 3, i, l, i + 1, i * 7 + 1, i);
                t += buf;
            }
            t += "}";
        }
        t += ",\"sorted\":{";
        for (uint32_t i = 0; i < kUsed; ++i) {
            // Zero padding makes the order by name equal to the order by number: s00002 comes
            // before s00010. The priorities run from 200 to 1199, so none equals the default of
            // 100.
            snprintf(buf, sizeof buf, R"(%s"s%05u":{"priority":%u,"text":"sorted element %u"})", i ? "," : "", i, 200 + i, i);
            t += buf;
        }
        return t + R"(},"system":{"enable":true,"hostname":"router","timeout":30}})";
    }
};

// Each case calls this before its timing loop, so building the roots is not part of a measured
// iteration.
World &world() {
    static World w;
    return w;
}

void BM_raw_cJSON_Parse(benchmark::State &st) {
    World &w = world();
    for (auto _ : st) {
        const auto t0 = std::chrono::steady_clock::now();
        cJSON *j = cJSON_Parse(w.text.c_str());
        benchmark::DoNotOptimize(j);
        // The clock is read before the tree is deleted, so only the parse is reported.
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        cJSON_Delete(j);
    }
    st.counters["bytes"] = static_cast<double>(w.text.size());
}

// cJSON_Parse and the framework's fill of a freshly initialised root.
void BM_load(benchmark::State &st) {
    World &w = world();
    for (auto _ : st) {
        // Puts the defaults back before the clock starts; otherwise later passes would find the
        // elements of the pass before and measure an update.
        ZEXobject_config_copy(w.scratch, w.dflt, w.dflt, 0);
        const auto t0 = std::chrono::steady_clock::now();
        cJSON *j = cJSON_Parse(w.text.c_str());
        if (ZEXobject_json_parse(w.scratch, j, w.scratch) != 0) st.SkipWithError("parse failed");
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        cJSON_Delete(j);
    }
}

// The framework's part of a load alone (the tree is parsed once).
void BM_json_parse_only(benchmark::State &st) {
    World &w = world();
    cJSON *j = cJSON_Parse(w.text.c_str());
    for (auto _ : st) {
        ZEXobject_config_copy(w.scratch, w.dflt, w.dflt, 0);
        const auto t0 = std::chrono::steady_clock::now();
        if (ZEXobject_json_parse(w.scratch, j, w.scratch) != 0) st.SkipWithError("parse failed");
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    cJSON_Delete(j);
}

// The framework's fill when every element exists already (searches only).
void BM_json_parse_update(benchmark::State &st) {
    World &w = world();
    cJSON *j = cJSON_Parse(w.text.c_str());
    // b was copied from a root loaded from this same text, so filling it again leaves the values
    // that the compare cases rely on.
    for (auto _ : st)
        if (ZEXobject_json_parse(w.b, j, w.b) != 0) st.SkipWithError("parse failed");
    cJSON_Delete(j);
}

void BM_raw_cJSON_Print(benchmark::State &st) {
    World &w = world();
    cJSON *j = cJSON_Parse(w.text.c_str());
    for (auto _ : st) {
        char *t = cJSON_PrintUnformatted(j);
        benchmark::DoNotOptimize(t);
        // cJSON allocates the printed text with malloc unless other hooks are set, so free is the
        // matching release.
        free(t);
    }
    cJSON_Delete(j);
}

// The framework's fill of the root into a tree and its print.
void BM_save(benchmark::State &st) {
    World &w = world();
    for (auto _ : st) {
        cJSON *o = cJSON_CreateObject();
        if (ZEXobject_json_fill_full(w.a, w.dflt, nullptr, o, 0) != 0) st.SkipWithError("fill failed");
        char *t = cJSON_PrintUnformatted(o);
        // The check runs inside the timed loop, so a full comparison of the text is part of the
        // reported time.
        if (t && w.text != t) {
            size_t i = 0;
            while (t[i] && t[i] == w.text[i]) ++i;
            // Prints up to 60 characters from each side, starting 20 before the difference where
            // there are that many: a mismatch at 100 shows the text from 80 on.
            fprintf(stderr, "save differs at %zu: ...%.60s... vs ...%.60s...\n", i, t + (i > 20 ? i - 20 : 0),
                    w.text.c_str() + (i > 20 ? i - 20 : 0));
            st.SkipWithError("save differs from the loaded text");
        }
        free(t);
        cJSON_Delete(o);
    }
}

void BM_raw_memcpy(benchmark::State &st) {
    World &w = world();
    for (auto _ : st) {
        memcpy(w.scratch, w.a, sizeof(Root));
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    // After the raw copy the sorted list in scratch points at elements that belong to a.
    // Initialising it again forgets them without freeing, so later work on scratch cannot release
    // or change them.
    init_root(w.scratch, nullptr);
    st.counters["bytes"] = sizeof(Root);
}

void BM_config_copy(benchmark::State &st) {
    World &w = world();
    for (auto _ : st) {
        // From the second pass on, scratch already holds the content of a, so most passes copy
        // onto a tree that is already filled.
        if (ZEXobject_config_copy(w.scratch, w.a, w.a, 0) != 0) st.SkipWithError("copy failed");
        benchmark::ClobberMemory();
    }
}

void BM_raw_memcmp(benchmark::State &st) {
    World &w = world();
    // memcmp can stop at the first difference, so the operand is an exact byte copy, pointers
    // included, which makes it cover the whole root.
    memcpy(w.scratch, w.b, sizeof(Root));  // equal bytes
    for (auto _ : st) benchmark::DoNotOptimize(memcmp(w.scratch, w.b, sizeof(Root)));
    init_root(w.scratch, nullptr);  // drop the borrowed pointers
}

void BM_need_to_apply_full(benchmark::State &st) {
    World &w = world();
    for (auto _ : st)
        if (ZEXobject_need_to_apply_check_all_units(w.a, w.b, w.a, w.b) != 0) st.SkipWithError("differs");
}

void BM_need_to_apply_opt_unchanged(benchmark::State &st) {
    World &w = world();
    for (auto _ : st)
        if (ZEXobject_need_to_apply_check_all_units_opt(w.a, w.b, w.a, w.b) != 0) st.SkipWithError("differs");
}

void BM_clear_flags(benchmark::State &st) {
    World &w = world();
    // From the second pass on, the flags were already cleared by the pass before, so the time is
    // mainly that of visiting the tree.
    for (auto _ : st) ZEXobject_clear_flags(w.a);
}

// Manual time goes with the cases that call SetIterationTime. It keeps their untimed steps,
// restoring the defaults and deleting the tree, out of the result.
BENCHMARK(BM_raw_cJSON_Parse)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_load)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_json_parse_only)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_json_parse_update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_raw_cJSON_Print)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_raw_memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_config_copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_raw_memcmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_need_to_apply_full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_need_to_apply_opt_unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_clear_flags)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
