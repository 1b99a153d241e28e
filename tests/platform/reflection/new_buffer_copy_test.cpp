// A copy gives each element the destination does not hold a new buffer,
// whose old bytes are anything: every byte of it ends as the source's, the
// long runs of empty slots of a large record included, which are written
// as zeros without the source being read again. Each case copies groups of
// members into an empty destination and over one of another shape, with
// every buffer the copy allocates filled with a pattern first, the records
// written out whole or in pieces cutting them anywhere.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "element_alloc.hpp"
#include "model.hpp"
#include "zexobject_decl.hpp"

using namespace model;

namespace {

constexpr uint32_t T_GROUPS = T_CNT, T_GROUP = T_CNT + 1, T_MEMBERS = T_CNT + 2, T_MEMBER = T_CNT + 3;
constexpr uint32_t kGroups = 6, kMembers = 300;
#pragma pack(push, 1)
struct Member {
    ZEXobject_header_t h;
    char name[12];
    uint32_t value;
};
struct Members {
    ZEXobject_header_t h;
    Member *el[kMembers];
};
// A record of 1.3 KB, most of it member slots.
struct Group {
    ZEXobject_header_t h;
    char name[12];
    uint32_t before;
    Members members;
    uint32_t after;
};
struct Groups {
    ZEXobject_header_t h;
    Group *el[kGroups];
};
#pragma pack(pop)

constexpr zex::AttrDecl kMemberAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Member, value), "value")};
constexpr zex::NodeDecl kMemberDecl = zex::leaf("member_ref_init", kMemberAttrs);
constexpr auto member_ref = ref_of<kMemberDecl>;
constexpr zex::NodeDecl kMembersDecl =
    zex::list("members_ref_init", ZEXobject_kind_plist_nosearch, kMembers,
              {sizeof(Member), member_ref, name_of<Member>, name_to<Member>, nullptr}, zex::Callbacks{});
constexpr auto members_ref = ref_of<kMembersDecl>;
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, before), "before"),
                                         zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, after), "after")};
constexpr zex::ChildDecl kGroupChildren[] = {zex::child(ZEX_FIELD(Group, members), "members", members_ref)};
constexpr zex::NodeDecl kGroupDecl = zex::map("group_ref_init", kGroupAttrs, kGroupChildren);
constexpr auto group_ref = ref_of<kGroupDecl>;
constexpr zex::NodeDecl kGroupsDecl =
    zex::list("groups_ref_init", ZEXobject_kind_plist_nosearch, kGroups,
              {sizeof(Group), group_ref, name_of<Group>, name_to<Group>, nullptr}, zex::Callbacks{});
constexpr auto groups_ref = ref_of<kGroupsDecl>;

void init_member(void *o, void *parent) { zex::init_header(o, parent, T_MEMBER, member_ref, "init_member", __LINE__); }
void init_members(void *o, void *parent) {
    zex::init_header(o, parent, T_MEMBERS, members_ref, "init_members", __LINE__);
}
void init_group(void *o, void *parent) {
    if (!zex::init_header(o, parent, T_GROUP, group_ref, "init_group", __LINE__)) return;
    init_members(&static_cast<Group *>(o)->members, o);
}
void init_groups(void *o, void *parent) { zex::init_header(o, parent, T_GROUPS, groups_ref, "init_groups", __LINE__); }

void register_groups() {
    static std::vector<ZEXobject_type_record_t> reg;
    register_beside_model(reg, {
        {T_GROUPS, sizeof(Groups), groups_ref, nullptr, init_groups, "t__groups", "groups"},
        {T_GROUP, sizeof(Group), group_ref, nullptr, init_group, "t__group", "group"},
        {T_MEMBERS, sizeof(Members), members_ref, nullptr, init_members, "t__members", "members"},
        {T_MEMBER, sizeof(Member), member_ref, nullptr, init_member, "t__member", "member"},
    });
}

// A buffer whose every byte is a pattern, as memory the heap hands out
// again holds what its last owner left.
void *patterned(size_t n) {
    void *p = malloc(n);
    if (p) memset(p, 0xA5, n);
    return p;
}

// The groups of a case: per group, its members' slots.
using Shape = std::vector<std::vector<uint32_t>>;

std::vector<uint32_t> every(uint32_t from, uint32_t to, uint32_t step) {
    std::vector<uint32_t> v;
    for (uint32_t i = from; i < to; i += step) v.push_back(i);
    return v;
}

// Groups of the shape, each record filled with the pattern before it is
// set up, so that only what the set-up writes reads as zero.
struct Tree {
    Groups *root = static_cast<Groups *>(patterned(sizeof(Groups)));
    explicit Tree(const Shape &shape, uint32_t seed) {
        memset(root, 0, sizeof *root);
        init_groups(root, nullptr);
        for (uint32_t g = 0; g < shape.size(); ++g) {
            if (shape[g].empty() && g % 2) continue;  // every other empty group is no group
            auto *group = static_cast<Group *>(patterned(sizeof(Group)));
            memset(group, 0, sizeof *group);
            init_group(group, &root->h);
            snprintf(group->name, sizeof group->name, "g%u", g);
            group->before = seed + g;
            group->after = ~(seed + g);
            for (const uint32_t m : shape[g]) {
                auto *member = static_cast<Member *>(patterned(sizeof(Member)));
                memset(member, 0, sizeof *member);
                init_member(member, &group->members.h);
                snprintf(member->name, sizeof member->name, "m%u", m);
                member->value = seed * 1000 + m;
                group->members.el[m] = member;
            }
            root->el[g] = group;
        }
    }
    ~Tree() {
        for (uint32_t i = 0; i < kGroups; ++i) {  // packed slots: read by value
            Group *g = root->el[i];
            if (!g) continue;
            for (uint32_t m = 0; m < kMembers; ++m) free(g->members.el[m]);
            free(g);
        }
        free(root);
    }
    Tree(const Tree &) = delete;
    Tree &operator=(const Tree &) = delete;
};

// The bytes of a record with its parent words left out and each pointer
// slot reduced to whether it holds an element.
template <typename R>
std::string plain(const R *r) {
    R c;
    memcpy(&c, r, sizeof c);
    c.h.parent = nullptr;
    return std::string(reinterpret_cast<const char *>(&c), sizeof c);
}

// A list's slots reduced to whether each holds an element.
template <typename List>
void presence(List &list) {
    using Element = std::remove_reference_t<decltype(*list.el[0])>;
    for (size_t i = 0; i < sizeof list.el / sizeof list.el[0]; ++i)  // packed slots: by value
        list.el[i] = list.el[i] ? reinterpret_cast<Element *>(uintptr_t{1}) : nullptr;
}

// Every byte of every record of the tree, pointers included.
std::string raw(const Groups *root) {
    std::string out(reinterpret_cast<const char *>(root), sizeof *root);
    for (uint32_t g = 0; g < kGroups; ++g) {
        const Group *group = root->el[g];
        if (!group) continue;
        out.append(reinterpret_cast<const char *>(group), sizeof *group);
        for (uint32_t m = 0; m < kMembers; ++m)
            if (const Member *member = group->members.el[m])
                out.append(reinterpret_cast<const char *>(member), sizeof *member);
    }
    return out;
}

// What differs between the copy and its source, record by record (plain
// bytes, and whether each slot holds an element), and every parent word of
// the copy that does not point to the copy's own record above it. A slot
// of the copy is followed only where the source's holds an element too.
std::vector<std::string> differences(const Groups *src, const Groups *dst) {
    std::vector<std::string> out;
    auto differ = [&](const std::string &what, bool same) {
        if (!same) out.push_back(what);
    };
    Groups a, b;
    memcpy(&a, src, sizeof a);
    memcpy(&b, dst, sizeof b);
    presence(a);
    presence(b);
    differ("groups", plain(&a) == plain(&b));
    for (uint32_t g = 0; g < kGroups; ++g) {
        const Group *sg = src->el[g], *dg = dst->el[g];
        if (!sg || !dg) continue;
        const std::string at = "group " + std::to_string(g);
        differ(at + " parent", dg->h.parent == &dst->h);
        differ(at + " members' parent", dg->members.h.parent == &dg->h);
        Group x, y;
        memcpy(&x, sg, sizeof x);
        memcpy(&y, dg, sizeof y);
        x.members.h.parent = y.members.h.parent = nullptr;
        presence(x.members);
        presence(y.members);
        differ(at, plain(&x) == plain(&y));
        for (uint32_t m = 0; m < kMembers; ++m) {
            const Member *sm = sg->members.el[m], *dm = dg->members.el[m];
            if (!sm || !dm) continue;
            const std::string mat = at + " member " + std::to_string(m);
            differ(mat + " parent", dm->h.parent == &dg->members.h);
            differ(mat, plain(sm) == plain(dm));
        }
    }
    return out;
}

struct CopyPieces {
    zex::refl::CopyPieces saved = zex::refl::copy_pieces();
    zex::refl::ElementAlloc alloc = zex::refl::element_alloc();
    CopyPieces(uint32_t piece, uint32_t streamed, uint32_t gap) {
        zex::refl::copy_pieces() = {piece, streamed, gap};
        zex::refl::element_alloc() = patterned;
    }
    ~CopyPieces() {
        zex::refl::copy_pieces() = saved;
        zex::refl::element_alloc() = alloc;
    }
};

TEST(NewBufferCopy, EveryByteOfANewElementIsTheSources) {
    reset_model();
    register_groups();
    // Empty groups, a full one, runs of empty slots at the start, the end
    // and between members, and members one slot apart.
    const Shape source = {{},
                          every(0, kMembers, 1),
                          {0, 1, 150, kMembers - 1},
                          every(37, kMembers, 64),
                          {},
                          every(1, kMembers, 2)};
    // Another shape in the destination: some of its groups are taken
    // again, the others are new buffers.
    const Shape other = {{3}, {}, every(0, 40, 1), {}, {kMembers - 1}, {}};
    struct Way {
        uint32_t piece, streamed, gap;
    };
    // A group (1.3 KB) written out whole through the cache buffer, in pieces
    // of a few bytes, or straight to its copy; runs of empty slots passed
    // over from one slot, from two, or from 256 bytes on.
    const Way ways[] = {{64 * 1024, 0, 256}, {64 * 1024, 0, 4}, {13, 0, 4}, {37, 0, 8},
                        {64, 40, 4},         {200, 0, 256},     {64 * 1024, 4096, 256}};
    for (const Way &way : ways)
        for (const bool into_other : {false, true}) {
            SCOPED_TRACE(testing::Message() << "pieces " << way.piece << " from " << way.streamed << ", gaps from "
                                            << way.gap << (into_other ? ", over another shape" : ", into an empty tree"));
            const CopyPieces pieces(way.piece, way.streamed, way.gap);
            const Tree src(source, 7), dst(into_other ? other : Shape{}, 9);
            const std::string before = raw(src.root);
            ASSERT_EQ(ZEXobject_config_copy(dst.root, src.root, src.root, 0), 0);
            EXPECT_EQ(differences(src.root, dst.root), std::vector<std::string>{});
            EXPECT_EQ(raw(src.root), before);
        }
    reset_model();
}

}  // namespace
