// The VRRP group list of the IP interfaces node: 1,275 group pointers kept
// sorted by VRRP id and interface, each group named "<ipv4|ipv6> <id> <interface>".
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "core/addr_index.hpp"
#include "core/key_scan.hpp"
#include "lh.h"
#include "text_out.hpp"
#include "vrrp_internal.hpp"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::vrrp;

namespace {

// The walks a validation has made, by list and units set; each stays where
// it is while later ones are added, since a walk runs inside another.
// The checks of every group ask for the groups of one id or of one interface:
// the walk is split by both keys once, at the first such question.
struct KeptWalk {
    const void *list = nullptr;
    Units units = 0;
    KeptGroups groups;
    bool split = false;
    zex::HashIndex<int32_t, KeptGroups> by_vrid;
    zex::HashIndex<uint64_t, KeptGroups> by_iface;
    zex::HashIndex<int32_t, IdWalk> id_walks;
};
thread_local std::vector<std::unique_ptr<KeptWalk>> t_walks;

void drop_walks() { t_walks.clear(); }

uint64_t iface_key(const ZEXconfig_iface_desc_t &d) { return zex::hash_bytes(&d, sizeof d); }

KeptWalk *kept(const void *list, Units units) {
    if (!zex::ip::addr_shortcuts() || !zex::core::read_only_scope_open() || !list) return nullptr;
    for (const auto &w : t_walks)
        if (w->list == list && w->units == units) return w.get();
    zex::core::index_scope_on_close(drop_walks);
    auto w = std::make_unique<KeptWalk>();
    w->list = list;
    w->units = units;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        w->groups.emplace_back(static_cast<Group *>(ZEXobject_LIST_it_get_element(&it)), ZEXobject_LIST_it_get_unit(&it));
    t_walks.push_back(std::move(w));
    return t_walks.back().get();
}

KeptWalk *split(const void *list, Units units) {
    KeptWalk *w = kept(list, units);
    if (!w || w->split) return w;
    for (const auto &e : w->groups) {
        w->by_vrid[e.first->vrid].push_back(e);
        w->by_iface[iface_key(e.first->desc)].push_back(e);
    }
    w->split = true;
    return w;
}

const KeptGroups kNoGroups;

// The groups of each list by VRRP id while a load's scope is open: made by
// one pass at the first question, then taught by name_set, which gives every
// group its id. Entries whose group no longer has the id go at the next
// question of that id.
struct LoadedIds {
    const void *list = nullptr;
    zex::HashIndex<int32_t, std::vector<Group *>> by_vrid;
};
thread_local std::vector<LoadedIds> t_loaded;

void drop_loaded() { t_loaded.clear(); }

LoadedIds *loaded_of(const void *list, bool make) {
    for (LoadedIds &x : t_loaded)
        if (x.list == list) return &x;
    if (!make) return nullptr;
    zex::core::index_scope_on_close(drop_loaded);
    LoadedIds &x = t_loaded.emplace_back();
    x.list = list;
    for (Group *g : static_cast<const List *>(list)->element)
        if (ZEXobject_in_use(g)) x.by_vrid[g->vrid].push_back(g);
    return &x;
}

}  // namespace

bool zex::vrrp::loaded_with_vrid(const void *list, int32_t vrid, std::vector<Group *> &out) {
    if (!list || !zex::core::index_scope_open() || zex::core::read_only_scope_open()) return false;
    LoadedIds *x = loaded_of(list, true);
    const auto it = x->by_vrid.find(vrid);
    out.clear();
    if (it == x->by_vrid.end()) return true;
    // The groups that still have the id, each once.
    std::vector<Group *> &groups = it->second;
    std::erase_if(groups, [vrid](const Group *g) { return !ZEXobject_in_use(g) || g->vrid != vrid; });
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    if (groups.empty()) return true;
    // The list keeps its groups in use packed from slot 0 in its order, by
    // id first: those of the id lie side by side from the first slot whose
    // group does not come before the id. The run answers when it holds as
    // many groups as the index (each of the run has the id, and the index
    // holds every group that has it); else the pass does.
    const List &l = *static_cast<const List *>(list);
    constexpr uint32_t kSlots = ZEXCONFIG_VRRPS_CNT;
    uint32_t lo = 0, hi = kSlots;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        const Group *g = l.element[mid];
        if (ZEXobject_in_use(g) && g->vrid < vrid) lo = mid + 1;
        else hi = mid;
    }
    for (uint32_t i = lo; i < kSlots && ZEXobject_in_use(l.element[i]) && l.element[i]->vrid == vrid; ++i) out.push_back(l.element[i]);
    if (out.size() == groups.size()) return true;
    out.clear();
    return false;
}

namespace {
// A group of the list is freed, or its slots emptied: the index, which
// holds the groups' addresses, goes, to be made again at the next question.
void vrids_forgotten(const void *list) {
    std::erase_if(t_loaded, [list](const LoadedIds &x) { return x.list == list; });
}
}  // namespace

void zex::vrrp::vrid_learnt(const Group *g) {
    if (!zex::core::index_scope_open() || !g->hdr.parent) return;
    if (LoadedIds *x = loaded_of(g->hdr.parent, false)) x->by_vrid[g->vrid].push_back(const_cast<Group *>(g));
}

bool zex::vrrp::plain_group_walks() { return !zex::ip::addr_shortcuts(); }

const KeptGroups *zex::vrrp::kept_walk(const void *list, Units units) {
    KeptWalk *w = kept(list, units);
    return w ? &w->groups : nullptr;
}

const KeptGroups *zex::vrrp::kept_walk_with_vrid(const void *list, Units units, int32_t vrid) {
    KeptWalk *w = split(list, units);
    if (!w) return nullptr;
    const auto it = w->by_vrid.find(vrid);
    return it == w->by_vrid.end() ? &kNoGroups : &it->second;
}

const KeptGroups *zex::vrrp::kept_walk_on(const void *list, Units units, const ZEXconfig_iface_desc_t &d) {
    KeptWalk *w = split(list, units);
    if (!w) return nullptr;
    const auto it = w->by_iface.find(iface_key(d));
    return it == w->by_iface.end() ? &kNoGroups : &it->second;
}

zex::vrrp::IdWalk *zex::vrrp::kept_id_walk(const void *list, Units units, int32_t vrid) {
    KeptWalk *w = split(list, units);
    if (!w) return nullptr;
    IdWalk &id = w->id_walks[vrid];
    if (!id.groups) {
        const auto it = w->by_vrid.find(vrid);
        id.groups = it == w->by_vrid.end() ? &kNoGroups : &it->second;
    }
    return &id;
}

std::string zex::vrrp::vrf_key(const char *vrf) { return lh_netns_is_default(vrf) ? std::string() : std::string(vrf); }

namespace {

constexpr uint32_t kCnt = ZEXCONFIG_VRRPS_CNT;
constexpr size_t kNameSize = 512;

constexpr zex::NodeDecl kListDecl = zex::list(
    "vrrps_ref_init", ZEXobject_kind_plist_nosearch, kCnt,
    zex::ElementDecl{sizeof(Group), ZEXconfig_vrrp_reflection_init, ZEXconfig_vrrp_name_get, ZEXconfig_vrrp_name_set,
                     ZEXconfig_vrrp_default_get},
    zex::Callbacks{.names_get = ZEXconfig_vrrps_names_get,
                   .compare = ZEXconfig_vrrps_compare,
                   .element_unit_get = ZEXconfig_vrrps_element_unit_get,
                   .create = ZEXconfig_vrrps_create,
                   .alloc = ZEXconfig_vrrps_alloc,
                   .clear = ZEXconfig_vrrps_clear},
    ZEXobject_unit_mode_element);

const char *version_word(uint32_t v) { return v == kV4 ? "ipv4" : "ipv6"; }

// Copies a blank-separated word into a buffer of `size` bytes; false when the
// word is longer than the buffer holds (it is never cut to fit).
bool take_word(const char *&p, char *out, size_t size) {
    while (*p == ' ' || *p == '\t') ++p;
    const char *b = p;
    while (*p && *p != ' ' && *p != '\t' && *p != '\n') ++p;
    const size_t n = static_cast<size_t>(p - b);
    if (n == 0 || n >= size) return false;
    memcpy(out, b, n);
    out[n] = 0;
    return true;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(vrrps, kListDecl)

void ZEXconfig_init_vrrps(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrrps, ZEXconfig_vrrps_reflection_init, __func__, __LINE__)) return;
    ZEXobject_zero_fill(static_cast<List *>(o)->element, sizeof static_cast<List *>(o)->element);
    vrids_forgotten(o);
}

int ZEXconfig_vrrp_name_parse(const char *name, uint32_t *version, uint32_t *vrrp_id, ZEXconfig_iface_desc_t *desc,
                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_vrrp_name_parse", __LINE__,
                        {{name, "name"}, {version, "ip_version"}, {vrrp_id, "vrrp_id"}, {desc, "desc"}}))
            return -1;
        char word[16] = {}, third[48] = {}, fourth[20] = {}, id_text[24] = {};
        const char *p = name;
        bool ok = take_word(p, word, sizeof word) && take_word(p, id_text, sizeof id_text);
        int id = 0;
        ok = ok && zex::core::whole_int(id_text, id);
        ok = ok && take_word(p, third, sizeof third) && take_word(p, fourth, sizeof fourth);
        if (!ok) {
            ZEX_LOG_ERR("<%s> Wrong object name '%s'", "ZEXconfig_vrrp_name_parse", name);
            return -1;
        }
        uint32_t v = 0;
        if (!strcmp(word, "ipv4")) v = kV4;
        else if (!strcmp(word, "ipv6")) v = kV6;
        else {
            ZEX_LOG_ERR("<%s> ip version invalid '%s'", "ZEXconfig_vrrp_name_parse", word);
            return -1;
        }
        if (strchr(fourth, '-') || strchr(fourth, ',')) {
            if (err) zex::err::append(err, "check 'vrrp %d': interface range not supported", static_cast<int>(id));
            return -1;
        }
        std::string joined;
        joined.append(third).append(" ").append(fourth);
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_parse_desc_try(joined.c_str(), &d) != 0) {
            ZEX_LOG_ERR("<%s> Wrong interface format '%s'", "ZEXconfig_vrrp_name_parse", joined.c_str());
            return -1;
        }
        *version = v;
        *vrrp_id = static_cast<uint32_t>(id);
        *desc = d;
        return 0;
    });
}

int ZEXconfig_vrrp_name_stringize(const void *vrrp, char *buffer, uint32_t size) {
    if (!zex::given(__func__, __LINE__, {{vrrp, "vrrp"}, {buffer, "buffer"}})) return -1;
    const Group *g = static_cast<const Group *>(vrrp);
    char iface[kIfaceText];
    if (ZEXconfig_iface_stringize_desc(&g->desc, 0, iface, sizeof iface) != 0) return -1;
    // "<version> <vrid> <interface>", as "%s %d %s" prints it, without
    // printf: the names of all groups are read by every compare of two
    // configurations.
    zex::TextOut out(buffer, size);
    out.text(version_word(g->ip_version)).put(' ');
    const int32_t vrid = zex::field_of(*g, &Group::vrid);
    if (vrid < 0) out.put('-');
    out.num(vrid < 0 ? 0u - static_cast<uint32_t>(vrid) : static_cast<uint32_t>(vrid)).put(' ').text(iface);
    return out.done() ? 0 : -1;
}

const char *ZEXconfig_vrrp_name_get(const void *vrrp) {
    static char names[2][kNameSize];
    static unsigned turn = 0;
    if (!zex::given(__func__, __LINE__, {{vrrp, "vrrp"}})) return nullptr;
    char *out = names[turn++ & 1u];
    if (ZEXconfig_vrrp_name_stringize(vrrp, out, kNameSize) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_vrrp_name_stringize failed", __func__);
        return nullptr;
    }
    return out;
}

int ZEXconfig_vrrp_name_set(void *vrrp, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_vrrp_name_set", __LINE__, {{vrrp, "vrrp"}, {name, "name"}})) return -1;
        uint32_t version = 0, id = 0;
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_vrrp_name_parse(name, &version, &id, &d, nullptr) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_vrrp_name_parse failed", "ZEXconfig_vrrp_name_set");
            return -1;
        }
        Group *g = static_cast<Group *>(vrrp);
        g->desc = d;
        g->ip_version = version;
        g->vrid = static_cast<int32_t>(id);
        vrid_learnt(g);
        return 0;
    });
}

int ZEXconfig_vrrps_compare(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const Group *x = static_cast<const Group *>(a), *y = static_cast<const Group *>(b);
    // The ids are compared as numbers, not by their difference, which could
    // overflow for ids far apart.
    if (x->vrid != y->vrid) return x->vrid < y->vrid ? -1 : 1;
    return ZEXconfig_compare_desc(&x->desc, &y->desc);
}

int ZEXconfig_vrrps_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "vrrps"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    const Group *g = static_cast<const List *>(list)->element[idx];
    if (!ZEXobject_in_use(g)) return ZEXlog_is_not(__func__, __LINE__, "(0 != ((vrrp)->obj_flags & ZEXobject_flag_active))"), -1;
    return g->desc.unit;
}

int ZEXconfig_vrrps_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "vrrps"}, {name, "name"}, {root, "root"}})) return -1;
    const List *l = static_cast<const List *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_vrrps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "vrrps"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    List *l = static_cast<List *>(list);
    uint32_t version = 0, id = 0;
    ZEXconfig_iface_desc_t d;
    if (ZEXconfig_vrrp_name_parse(name, &version, &id, &d, err) != 0) return -1;
    // The new group's identity, checked before anything is inserted. The
    // scratch record is a byte copy of the initial group: it owns nothing.
    Group scratch;
    memcpy(&scratch, ZEXconfig_vrrp_default_get(), sizeof scratch);
    scratch.desc = d;
    scratch.ip_version = version;
    scratch.vrid = static_cast<int32_t>(id);
    if (ZEXconfig_check_vrrp_vrid(root, &scratch, &scratch.vrid, sizeof scratch.vrid, err) == -1) return -1;
    const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
    if (idx < 0) return zex::err::append(err, "Maximum number of vrrps, delete some first"), -1;
    Group *g = l->element[idx];
    if (g) {
        // A record left out of use by its default gives back what it holds.
        ZEXobject_clear(g);
    } else if (!(g = static_cast<Group *>(ZEXobject_element_zalloc(sizeof(Group))))) {
        zex::null_line(__func__, __LINE__, "vrrp");
        ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
        return -1;
    }
    l->element[idx] = g;
    ZEXconfig_init_vrrp(g, l);
    g->version = version == kV6 ? 3 : 2;
    ZEXobject_set_in_use(&g->hdr, 1);
    // The address checks of the IP interfaces hold VRRP addresses apart from
    // their index: it learns of the new group when it is next built.
    ZEXconfig_ip_addr_index_stale();
    return idx;
}

int ZEXconfig_vrrps_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "vrrps"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    List *l = static_cast<List *>(list);
    Group *g = l->element[idx];
    if (!zex::given(__func__, __LINE__, {{g, "*vrrp"}})) return -1;
    mark_changed(g);
    ZEXobject_clear(g);
    free(g);
    l->element[idx] = nullptr;
    vrids_forgotten(l);
    ZEXconfig_ip_addr_index_stale();
    return 0;
}

int ZEXconfig_vrrps_remove_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {err, "err"}})) return -1;
    List *l = list_of(root);
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Group *g = l->element[i];
        if (!ZEXobject_in_use(g) || ZEXconfig_iface_desc_cmp(&g->desc, desc) != 0) continue;
        if (ZEXconfig_vrrps_clear(l, i) != 0) {
            ZEX_LOG_ERR("<%s> error remove vrrp", __func__);
            return -1;
        }
    }
    ZEXobject_list_sort(l);
    return 0;
}

int ZEXconfig_vrrps_get_vrrps_names(void *, void *list, const char *, char **buff_str, uint32_t *buff_size,
                                    uint32_t *buff_curr_size) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "vrrps"}, {buff_str, "buff_str"}, {buff_size, "buff_str"}, {buff_curr_size, "buff_str"}}))
        return -1;
    const List *l = static_cast<const List *>(list);
    char name[kNameSize];
    for (uint32_t i = 0; i < kCnt && ZEXobject_in_use(l->element[i]); ++i) {
        if (ZEXconfig_vrrp_name_stringize(l->element[i], name, sizeof name) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_vrrp_name_stringize failed", __func__);
            return -1;
        }
        if (ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, name) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_vrrps_names_get(void *root, void *list, const char *request, char **buff_str, uint32_t *buff_size,
                              uint32_t *buff_curr_size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!request) {
            ZEX_LOG_ERR("<%s> can't get vrrps names without filter", "ZEXconfig_vrrps_names_get");
            return -1;
        }
        const std::string r(request);
        const auto has = [&](const char *w) { return r.find(w) != std::string::npos; };
        uint32_t mask = has("ipv6") ? kV6 : has("ipv4") ? kV4 : 0;
        if (has("ip_all")) mask = kV4 | kV6;
        if (!mask) {
            ZEX_LOG_DBG("<%s> ip version is invalid", "ZEXconfig_vrrps_names_get");
            return -1;
        }
        const Units *units = has("local") ? ZEXobject_get_local_units_set() : ZEXobject_get_all_units_set();
        if (!has("vrrp_id") && !has("vrrp_ip")) return 0;
        const int rc = has("vrrp_id")
                           ? ZEXconfig_vrrp_get_vrrp_id(root, list, request, buff_str, buff_size, buff_curr_size, units, mask)
                           : ZEXconfig_vrrp_get_vrrp_ip(root, list, request, buff_str, buff_size, buff_curr_size, units, mask);
        if (rc != 0) ZEX_LOG_DBG("<%s> internal error", "ZEXconfig_vrrps_names_get");
        return rc;
    });
}

}  // extern "C"
