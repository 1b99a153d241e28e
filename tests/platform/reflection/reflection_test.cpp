#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "element_alloc.hpp"
#include "json_arena.hpp"
#include "model.hpp"
#include "fixture/text.hpp"

using namespace model;

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
JsonPtr parse_json(const std::string &text) { return JsonPtr(cJSON_Parse(text.c_str()), &cJSON_Delete); }

class Reflection : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }

    int load(Root *r, const std::string &text) {
        JsonPtr j = parse_json(text);
        EXPECT_TRUE(j) << text;
        return j ? ZEXobject_json_parse(r, j.get(), r) : -2;
    }
    std::string save(const Root *r, uint32_t flags = 0) {
        JsonPtr obj(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(r, dflt.r, nullptr, obj.get(), flags), 0);
        std::unique_ptr<char, decltype(&free)> t(cJSON_PrintUnformatted(obj.get()), &free);
        return t.get();
    }
    void copy_over_any_destination();
    std::vector<std::string> log() {
        std::vector<std::string> v;
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i) v.push_back(ZEXlog_capture_line(i));
        return v;
    }

    RootPtr dflt;  // the default root that saves compare against
};

const char *kFull =
    R"({"attrs":{"as":4200000000,"big":-5,"bits":"1,5,31","flag":true,"lease":86400,"mode":"auto",)"
    R"("name":"vrf1","num":4294967295,"small":0,"text":"a description","tiny":255},)"
    R"("inline":{"b":{"value":2},"a":{}},)"
    R"("pointers":{"p1":{"subs":{"s1":{"value":9}},"value":1}},)"
    R"("sorted":{"m":{"value":1},"c":{},"x":{}},)"
    R"("units":{"u0 common":{"value":1},"u2 second":{}}})";

// ---- descriptors -------------------------------------------------------------

// In use is bit 0 of the header flags alone: the change marks that init and
// every edit set must not count, and a missing element is not in use.
TEST(InUse, IsTheActiveBitAlone) {
    const struct {
        uint8_t flags;
        bool in_use;
    } cases[] = {
        {0, false},
        {ZEXobject_flag_active, true},
        {ZEXobject_flag_changed | ZEXobject_flag_child_changed, false},
        {ZEXobject_flag_active | ZEXobject_flag_changed | ZEXobject_flag_child_changed, true},
        {0xFE, false},
    };
    for (const auto &c : cases) {
        ZEXobject_header_t h{};
        h.obj_flags = c.flags;
        EXPECT_EQ(ZEXobject_in_use(&h) != 0, c.in_use) << +c.flags;
    }
    EXPECT_EQ(ZEXobject_in_use(nullptr), 0);
}

TEST_F(Reflection, BuilderFollowsTheBuildOnceProcedure) {
    ZEXobject_ref_t *root = root_ref();
    EXPECT_EQ(root, root_ref());
    EXPECT_EQ(ZEXobject_reflection_obj_cnt_get(root), 8u);
    EXPECT_EQ(+root->obj_first, 1u);
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(root), 0u);
    EXPECT_EQ(+root->attr, nullptr);
    // Map children sorted by key.
    std::vector<std::string> keys;
    for (uint32_t i = 0; i < 8; ++i) keys.push_back(ZEXobject_reflection_obj_get(root, i)->key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"attrs", "byunit", "inline", "isorted", "pointers", "sorted", "units", "values"}));
    EXPECT_EQ(ZEXobject_reflection_obj_get(root, 8), nullptr);

    const ZEXobject_ref_t *attrs = root->obj[0].ref;
    ASSERT_EQ(attrs->attr_cnt, 12u);
    for (uint32_t i = 1; i < attrs->attr_cnt; ++i)
        EXPECT_LT(strcmp(attrs->attr[i - 1].key, attrs->attr[i].key), 0);
    const ZEXobject_attr_t *small = ZEXobject_ATTR_search_ref(&dflt->attrs, "small");
    const ZEXobject_attr_t *big = ZEXobject_ATTR_search_ref(&dflt->attrs, "big");
    ASSERT_TRUE(small && big);
    const uint8_t ff32[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    const uint8_t ff64[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(+small->has_default, 1);
    EXPECT_EQ(memcmp(small->def, ff32, 8), 0);
    EXPECT_EQ(memcmp(big->def, ff64, 8), 0);
    EXPECT_EQ(ZEXobject_ATTR_search_ref(&dflt->attrs, "name")->has_default, 0);
    EXPECT_EQ(+small->offset, offsetof(Attrs, small));
    EXPECT_EQ(ZEXobject_ATTR_size_get(small), 2u);
    EXPECT_EQ(ZEXobject_ATTR_ptr_get_by_name(&dflt->attrs, "small"), &dflt->attrs.small);
    EXPECT_EQ(ZEXobject_ATTR_ptr_get_by_name(&dflt->attrs, "nothing"), nullptr);

    // List slots stay in index order with their strides; pointer lists carry default_get.
    const ZEXobject_ref_t *inl = root->obj[2].ref;
    const ZEXobject_ref_t *pl = root->obj[4].ref;
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(+inl->obj[i].offset, 9 + i * sizeof(El));
        EXPECT_EQ(+inl->obj[i].kind, ZEXobject_kind_list);
        EXPECT_EQ(+inl->obj[i].default_get, nullptr);
        EXPECT_EQ(+pl->obj[i].offset, 9 + 4 * i);
        EXPECT_NE(+pl->obj[i].default_get, nullptr);
    }
    // A map child record is found by key and designates the child.
    const ZEXobject_obj_t *c = ZEXobject_MAP_search_element_ref(dflt.r, "sorted");
    ASSERT_TRUE(c);
    EXPECT_EQ(ZEXobject_OBJ_get(dflt.r, c), &dflt->slist);
}

// A declaration row without key (or, for an attribute, without type) is not
// built: its record stays zero and the build logs the row's number, counted
// from the node's first attribute or child number.
TEST_F(Reflection, RowsWithoutKeyAreLoggedByNumberAndLeftZero) {
    struct Rec {
        ZEXobject_header_t hdr;
        uint32_t a;
        uint32_t b;
        uint32_t child;
    } __attribute__((packed));
    static constexpr zex::AttrDecl attrs[] = {
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rec, a), "a"),
        zex::AttrDecl{},
    };
    static constexpr zex::ChildDecl children[] = {
        zex::ChildDecl{},
        zex::child(ZEX_FIELD(Rec, child), "child", root_ref),
    };
    static constexpr zex::NodeDecl decl = zex::map("odd_ref_init", attrs, children, 1);
    static ZEXobject_ref_slot_t slot;
    SYSLOG_flags_reset(1, 0);
    ZEXlog_capture_clear();
    const ZEXobject_ref_t *ref = zex::build(slot, decl);
    EXPECT_EQ(log(), (std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <odd_ref_init> unsupported attribute type 1",
                                               "%ZEX_CONFIG-E-ERR: <odd_ref_init> unsupported object type 1"}));
    ASSERT_EQ(ref->obj_cnt, 2u);
    // Sorted by key, the row without key comes first and stays zero.
    EXPECT_EQ(+ref->obj[0].key, nullptr);
    EXPECT_EQ(+ref->obj[0].ref, nullptr);
    EXPECT_STREQ(ref->obj[1].key, "child");
    EXPECT_EQ(ref->obj[1].ref, root_ref());
    EXPECT_EQ(+ref->attr[0].key, nullptr);
    EXPECT_STREQ(ref->attr[1].key, "a");
}

TEST_F(Reflection, UnknownTypesAreRefusedWithTheRefLine) {
    ZEXobject_header_t h{999, 0, nullptr};
    EXPECT_EQ(ZEXobject_ref_get(&h), nullptr);
    EXPECT_EQ(ZEXobject_ref_get(nullptr), nullptr);
    const std::string line = zex::test::cat("<", ZEXlog_process_name(), "(", ZEXlog_pid(), "):ZEXobject_ref_get:116> PTR_IS_NULL: ref");
    EXPECT_EQ(log(), (std::vector<std::string>{line, line}));
    EXPECT_EQ(ZEXobject_type_get(&dflt->attrs), static_cast<int32_t>(T_ATTRS));
    EXPECT_EQ(ZEXobject_parent_type_get(&dflt->attrs), static_cast<int32_t>(T_ROOT));
    EXPECT_EQ(ZEXobject_parent_type_get(dflt.r), -1);
    EXPECT_EQ(ZEXobject_clbks.registry_cnt, static_cast<uint32_t>(T_CNT));
}

// A type's descriptor is asked of its reflection init once: every later
// answer is the init's own, for every type of the registry, and a registry
// handed over later (another init for a type, or none) answers for itself.
namespace counted {
int calls = 0;
ZEXobject_reflection_init_fn el_init = nullptr;  // the model's init of T_EL
ZEXobject_ref_t *el() { ++calls; return el_init(); }
ZEXobject_ref_t *none() { ++calls; return nullptr; }
}  // namespace counted

TEST_F(Reflection, DescriptorsAreTheInitsAnswersAskedOnce) {
    // Every type of the model, asked twice, answers what its init answers.
    const ZEXobject_type_record_t *reg = ZEXobject_clbks.registry;
    for (uint32_t id = 1; id < T_CNT; ++id) {
        SCOPED_TRACE(id);
        ZEXobject_header_t h{id, 0, nullptr};
        EXPECT_EQ(ZEXobject_ref_get(&h), reg[id].reflection_init());
        EXPECT_EQ(ZEXobject_ref_get(&h), reg[id].reflection_init());
    }
    // A registry of its own: T_EL's init counted, T_SEL's answers nothing.
    std::vector<ZEXobject_type_record_t> mine(reg, reg + T_CNT);
    const ZEXobject_reflection_init_fn el_ref = reg[T_EL].reflection_init, sel_ref = reg[T_SEL].reflection_init;
    counted::el_init = el_ref;
    mine[T_EL].reflection_init = counted::el;
    mine[T_SEL].reflection_init = counted::none;
    ZEXobject_callbacks_t cb = ZEXobject_clbks;
    cb.registry = mine.data();
    ASSERT_EQ(ZEXobject_callbacks_init(&cb), 0);
    ZEXobject_header_t el{T_EL, 0, nullptr}, sel{T_SEL, 0, nullptr};
    counted::calls = 0;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ZEXobject_ref_get(&el), el_ref());
    EXPECT_EQ(counted::calls, 1);
    // An init without a descriptor is asked at every call, each refused with the line.
    ZEXlog_capture_clear();
    counted::calls = 0;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ZEXobject_ref_get(&sel), nullptr);
    EXPECT_EQ(counted::calls, 2);
    EXPECT_EQ(log().size(), 2u);
    // The same registry changed in place: the type answers its new init's descriptor.
    mine[T_EL].reflection_init = sel_ref;
    EXPECT_EQ(ZEXobject_ref_get(&el), sel_ref());
    // Handed the model's registry again, every type answers its own once more.
    register_model();
    EXPECT_EQ(ZEXobject_ref_get(&el), el_ref());
    EXPECT_EQ(ZEXobject_ref_get(&sel), sel_ref());
}

// ---- load and save -------------------------------------------------------------
// The model's records are packed: fields are compared as values (unary +),
// never bound to a reference, which may be misaligned.

TEST_F(Reflection, LoadFillsEveryTypeAndSaveRoundTrips) {
    RootPtr r;
    ASSERT_EQ(load(r.r, kFull), 0) << log().front();
    EXPECT_EQ(+r->attrs.num, 4294967295u);
    EXPECT_EQ(+r->attrs.big, -5);
    EXPECT_STREQ(r->attrs.name, "vrf1");
    EXPECT_EQ(+r->attrs.flag, 1);
    EXPECT_EQ(+r->attrs.mode, 2u);
    EXPECT_EQ(+r->attrs.as, 4200000000u);
    EXPECT_EQ(+r->attrs.tiny, 255);
    EXPECT_EQ(+r->attrs.bits[2], 0x22);
    EXPECT_EQ(+r->attrs.bits[5], 0x80);
    // Lists: inline elements in creation order, the sorted list by name.
    EXPECT_STREQ(r->inl.el[0].name, "b");
    EXPECT_EQ(+r->inl.el[0].value, 2u);
    EXPECT_EQ(+r->inl.el[1].value, 5u);
    EXPECT_EQ(+r->inl.el[1].owner, 101u);  // the private callback ran with the slot
    ASSERT_TRUE(r->plist.el[0]);
    EXPECT_EQ(+r->plist.el[0]->h.parent, &r->plist);
    EXPECT_EQ(+r->plist.el[0]->subs.el[0].value, 9u);
    EXPECT_STREQ(r->slist.el[0]->name, "c");
    EXPECT_STREQ(r->slist.el[1]->name, "m");
    EXPECT_STREQ(r->slist.el[2]->name, "x");
    EXPECT_EQ(+r->ulist.el[0].h.obj_flags & 1, 1);
    EXPECT_STREQ(r->ulist.el[4].name, "second");
    EXPECT_EQ(+r->ulist.el[4].unit, 2u);

    const std::string first = save(r.r);
    RootPtr again;
    ASSERT_EQ(load(again.r, first), 0);
    EXPECT_EQ(save(again.r), first);
    EXPECT_EQ(first,
              R"({"attrs":{"as":4200000000,"big":-5,"bits":"1,5,31","flag":true,"lease":86400,"mode":"auto",)"
              R"("name":"vrf1","num":4294967295,"small":0,"text":"a description","tiny":255},"byunit":{},)"
              R"("inline":{"b":{"value":2},"a":{}},"isorted":{},)"
              R"("pointers":{"p1":{"value":1,"subs":{"s1":{"value":9}}}},)"
              R"("sorted":{"c":{},"m":{"value":1},"x":{}},)"
              R"("units":{"u0 common":{"value":1},"u2 second":{}},"values":{}})");
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(r.r, again.r, r.r, again.r), 0);
}

// A parse that reports each element of a list and each member of the top
// object once it is filled reports every one (but the version, and elements
// inside another, which go with it) once, a top member after its elements,
// the record holding what the member gave at that moment, and fills the root
// as the plain parse does.
TEST_F(Reflection, ParseReportsEachElementAndTopMemberOnceFilled) {
    struct Seen {
        Root *r;
        std::vector<std::pair<std::string, int>> keys;
        bool named_when_reported = false;
    };
    RootPtr each, plain;
    Seen seen{each.r, {}};
    const std::string text = std::string(R"({"version":{"x":1},)") + (kFull + 1);
    JsonPtr j = parse_json(text);
    ASSERT_TRUE(j);
    auto record = [](const cJSON *first, const cJSON *last, int top, void *arg) {
        auto *s = static_cast<Seen *>(arg);
        for (const cJSON *m = first;; m = m->next) {
            s->keys.emplace_back(m->string, top);
            if (m == last || !m->next) break;
        }
        if (s->keys.back().first != last->string) s->keys.emplace_back("(not a run)", top);
        if (s->keys.back().first == "attrs") s->named_when_reported = !strcmp(s->r->attrs.name, "vrf1");
    };
    ASSERT_EQ(ZEXobject_json_parse_each(each.r, j.get(), each.r, record, &seen), 0);
    ASSERT_EQ(load(plain.r, kFull), 0);
    EXPECT_EQ(save(each.r), save(plain.r));
    const std::vector<std::pair<std::string, int>> want = {
        {"attrs", 1}, {"b", 0}, {"a", 0}, {"inline", 1}, {"p1", 0},        {"pointers", 1},  {"m", 0},
        {"c", 0},     {"x", 0}, {"sorted", 1},           {"u0 common", 0}, {"u2 second", 0}, {"units", 1},
    };
    EXPECT_EQ(seen.keys, want);
    EXPECT_TRUE(seen.named_when_reported);
    // A refused member stops the parse before it is reported, with the
    // elements of its run.
    RootPtr bad;
    seen = Seen{bad.r, {}};
    JsonPtr wrong = parse_json(R"({"attrs":{"name":"a"},"inline":{"a":{},"b":{"value":"no number"}}})");
    EXPECT_EQ(ZEXobject_json_parse_each(bad.r, wrong.get(), bad.r, record, &seen), -1);
    EXPECT_EQ(seen.keys, (std::vector<std::pair<std::string, int>>{{"attrs", 1}}));
}

// What is reported is never read again: with every reported element's nodes,
// and every top member's nodes and texts, cleared as soon as reported, the
// parse fills the root as the plain parse does, refuses what it refuses and
// names the same path and value in its reason; among them an element of a
// type met in a member before, with an empty key where the element before
// had a key now cleared.
TEST_F(Reflection, ParseReadsNothingOfWhatItReported) {
    struct PoisonRestore {
        ~PoisonRestore() { zex::json::ArenaTree::poison_drops() = false; }
    } restore;
    zex::json::ArenaTree::poison_drops() = true;
    auto drop = [](const cJSON *first, const cJSON *last, int top, void *arg) {
        const auto *tree = static_cast<const zex::json::ArenaTree *>(arg);
        top ? tree->drop_member(first) : tree->drop(first, last);
    };
    const std::string good = std::string(R"({"version":{"x":1},)") + (kFull + 1);
    const std::string refused =
        R"({"attrs":{"name":"a"},"inline":{"a":{"value":1},"b":{"value":2},"c":{"value":"no number"}}})";
    const std::string cleared_key = R"({"inline":{"a":{"value":1}},"pointers":{"p1":{"subs":{"s1":{"":5}}}}})";
    for (const std::string &text : {good, refused, cleared_key}) {
        SCOPED_TRACE(text);
        RootPtr plain, each;
        const int want = load(plain.r, text);
        const std::string reason = ZEXobject_json_parse_error();
        const zex::json::ArenaTree tree = zex::json::ArenaTree::parse(text.c_str(), text.size(), 0, true);
        ASSERT_TRUE(tree);
        EXPECT_EQ(ZEXobject_json_parse_each(each.r, tree.root(), each.r, drop, const_cast<zex::json::ArenaTree *>(&tree)), want);
        EXPECT_EQ(ZEXobject_json_parse_error(), reason);
        EXPECT_EQ(save(each.r), save(plain.r));
    }
}

TEST_F(Reflection, SaveOmitsDefaultsUnlessAskedForEverything) {
    EXPECT_EQ(save(dflt.r), R"({"attrs":{},"byunit":{},"inline":{},"isorted":{},"pointers":{},"sorted":{},"units":{},"values":{}})");
    // Without a default root the descriptor defaults decide.
    El el{};
    init_el(&el, nullptr);
    JsonPtr obj(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(&el, nullptr, nullptr, obj.get(), 0), 0);
    EXPECT_EQ(cJSON_GetArraySize(obj.get()), 0);
    el.value = 6;
    ASSERT_EQ(ZEXobject_json_fill_full(&el, nullptr, nullptr, obj.get(), 0), 0);
    EXPECT_EQ(cJSON_GetObjectItem(obj.get(), "value")->valueint, 6);
    // A value the framework cannot write fails the save, it is not skipped.
    JsonPtr obj2(cJSON_CreateObject(), &cJSON_Delete);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXobject_json_fill_full(dflt.r, nullptr, nullptr, obj2.get(), 0), -1);
    EXPECT_EQ(log(), std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <ZEXobject_json_fill_full> attribute \"odd\" of type 57 cannot be written"});
    el.value = 5;
    JsonPtr all(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(&el, nullptr, nullptr, all.get(), ZEXOBJECT_FILL_ALL), 0);
    EXPECT_EQ(cJSON_GetObjectItem(all.get(), "value")->valueint, 5);
    // An enumeration value without a text is not written.
    RootPtr r;
    r->attrs.mode = 9;
    EXPECT_EQ(save(r.r).find("\"mode\""), std::string::npos);
}

TEST_F(Reflection, VersionIsPassedOverOnlyAtTheTop) {
    RootPtr r;
    EXPECT_EQ(load(r.r, R"({"version":{"format":404},"attrs":{"num":3}})"), 0);
    EXPECT_EQ(+r->attrs.num, 3u);
    EXPECT_EQ(load(r.r, R"({"attrs":{"version":1}})"), -1);
}

struct BadCase {
    const char *json;
    const char *line;  // the one log line expected
};

TEST_F(Reflection, BadInputFailsWithOneLineNamingPathAndValue) {
    const std::string p = "%ZEX_CONFIG-E-ERR: <ZEXobject_json_parse> ";
    const BadCase cases[] = {
        {R"({"attrs":{"num":"abc"}})", "attrs.num: wrong JSON type (a number is expected): \"abc\""},
        {R"({"attrs":{"num":-1}})", "attrs.num: out of range: -1"},
        {R"({"attrs":{"num":4294967296}})", "attrs.num: out of range: 4294967296"},
        {R"({"attrs":{"num":1.5}})", "attrs.num: not an integer: 1.5"},
        {R"({"attrs":{"tiny":256}})", "attrs.tiny: out of range: 256"},
        {R"({"attrs":{"small":65536}})", "attrs.small: out of range: 65536"},
        {R"({"attrs":{"name":"12345678"}})", "attrs.name: text too long (at most 7 characters): \"12345678\""},
        {R"({"attrs":{"name":7}})", "attrs.name: wrong JSON type (a string is expected): 7"},
        {R"({"attrs":{"mode":"sideways"}})", "attrs.mode: unknown value: \"sideways\""},
        {R"({"attrs":{"flag":1}})", "attrs.flag: wrong JSON type (true or false is expected): 1"},
        {R"({"attrs":{"bits":"40"}})", "attrs.bits: bad bit-field set: \"40\""},
        {R"({"attrs":{"bogus":1}})", "attrs: unknown key \"bogus\": 1"},
        {R"({"attrs":{"odd":"1.2.3.4"}})", "attrs.odd: unsupported attribute type 57: \"1.2.3.4\""},
        {R"({"bogus":{}})", "unknown key \"bogus\": {}"},
        {R"({"attrs":5})", "attrs: wrong JSON type (an object is expected): 5"},
        {R"({"inline":{"a":1}})", "inline[\"a\"]: wrong JSON type (an object is expected): 1"},
        {R"({"inline":{"a":{"value":1,"nope":2}}})", "inline[\"a\"]: unknown key \"nope\": 2"},
        {R"({"inline":{"forbidden":{}}})", "inline[\"forbidden\"]: name forbidden refused: {}"},
        {R"({"inline":{"a":{},"b":{},"c":{},"d":{},"e":{}}})", "inline[\"e\"]: list is full: {}"},
        {R"({"inline":{"abcdefghijklmnopq":{}}})", "inline[\"abcdefghijklmnopq\"]: element name too long: {}"},
        {R"({"sorted":{"x":{"value":"1"}}})", "sorted[\"x\"].value: wrong JSON type (a number is expected): \"1\""},
        {R"({"units":{"u7 x":{}}})", "units[\"u7 x\"]: unit 7 is out of range (0-4): {}"},
        {R"({"pointers":{"p":{"subs":{"s":{"value":true}}}}})",
         "pointers[\"p\"].subs[\"s\"].value: wrong JSON type (a number is expected): true"},
        // A length alone would be read as no prefix, clearing one set before.
        {R"({"values":{"prefix":{"prefix_len":16}}})", "values.prefix: a prefix length without an address: {\"prefix_len\":16}"},
    };
    for (const BadCase &c : cases) {
        RootPtr r;
        ZEXlog_capture_clear();
        EXPECT_EQ(load(r.r, c.json), -1) << c.json;
        EXPECT_EQ(log(), std::vector<std::string>{p + c.line}) << c.json;
        // The caller reads the same reason, without the tag.
        EXPECT_EQ(std::string(ZEXobject_json_parse_error()), "<ZEXobject_json_parse> " + std::string(c.line)) << c.json;
    }
    // A parse that succeeds leaves no reason behind.
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"attrs":{"num":3}})"), 0);
    EXPECT_STREQ(ZEXobject_json_parse_error(), "");
}

TEST_F(Reflection, LoadIsAdditiveAndStoresNothingOfARefusedValue) {
    RootPtr r;
    strcpy(r->attrs.name, "keep");
    EXPECT_EQ(load(r.r, R"({"attrs":{"num":3,"name":"waytoolong","tiny":1}})"), -1);
    EXPECT_EQ(+r->attrs.num, 3u);         // stored before the failure
    EXPECT_STREQ(r->attrs.name, "keep");  // refused, not cut
    EXPECT_EQ(+r->attrs.tiny, 0);          // never reached
    // A refused element name leaves no element behind.
    EXPECT_EQ(load(r.r, R"({"pointers":{"abcdefghijklmnopq":{}}})"), -1);
    for (size_t i = 0; i < sizeof r->plist.el / sizeof r->plist.el[0]; ++i) {  // packed slots: read by value
        PEl *e = r->plist.el[i];
        EXPECT_EQ(e, nullptr);
    }
    // Loading what exists again changes values but creates nothing.
    ASSERT_EQ(load(r.r, R"({"inline":{"a":{}}})"), 0);
    calls() = Calls{};
    ASSERT_EQ(load(r.r, R"({"inline":{"a":{"value":8}}})"), 0);
    EXPECT_EQ(calls().create, 0);
    EXPECT_EQ(calls().search, 1);
    EXPECT_EQ(+r->inl.el[0].value, 8u);
    // Load never runs the attribute checks.
    EXPECT_EQ(load(r.r, R"({"attrs":{"num":13}})"), 0);
    EXPECT_EQ(check_seen().calls, 0);
}

TEST_F(Reflection, ElementsAreSearchedThenCreatedNamedAndSetUp) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"inline":{"a":{}}})"), 0);
    EXPECT_EQ(calls().search, 1);
    EXPECT_EQ(calls().create, 1);
    EXPECT_EQ(calls().name_set, 1);
    EXPECT_EQ(calls().priv, 1);
    EXPECT_EQ(+r->inl.el[0].owner, 100u);
}

TEST_F(Reflection, ValuesOfTheValueLibrariesRoundTrip) {
    RootPtr r;
    const std::string in =
        R"({"values":{"address":"10.1.2.3","interface":"gigabitethernet 1/0/1","ip-source":{"type":1,"value":"192.0.2.1"},)"
        R"("mac":"00:11:22:33:44:55","ports":"1000-2000","prefix":{"address":"10.0.0.1","prefix_len":24},"protocol":"TCP",)"
        R"("range":"10.0.0.1-10.0.0.9","rd":"65000:1","router-id":"1.2.3.4"}})";
    ASSERT_EQ(load(r.r, in), 0) << (log().empty() ? "" : log().front());
    EXPECT_EQ(+r->values.ip.version, NETWORK_IP_VERSION_4);
    EXPECT_EQ(+r->values.prefix.prefix_len, 24u);
    EXPECT_EQ(+r->values.ports.first, 1000u);
    EXPECT_EQ(+r->values.source.type, static_cast<uint32_t>(ZEXconfig_ip_source_address));
    EXPECT_EQ(+r->values.proto, 6u);
    const std::string out = save(r.r);
    EXPECT_NE(out.find(R"("address":"10.1.2.3","interface":"gigabitethernet 1/0/1")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("protocol":"tcp")"), std::string::npos) << out;
    RootPtr again;
    ASSERT_EQ(load(again.r, out), 0);
    EXPECT_EQ(save(again.r), out);
    EXPECT_EQ(memcmp(&again->values.iface, &r->values.iface, sizeof(Values) - sizeof(ZEXobject_header_t)), 0);
    // A protocol without a name, even one outside 0-255, goes by its number.
    r->values.proto = 300;
    EXPECT_NE(save(r.r).find(R"("protocol":"300")"), std::string::npos);
    ASSERT_EQ(load(again.r, save(r.r)), 0);
    EXPECT_EQ(+again->values.proto, 300u);
    // Unset values are written as the empty text and read back unset.
    JsonPtr all(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(&dflt->values, nullptr, nullptr, all.get(), ZEXOBJECT_FILL_ALL), 0);
    EXPECT_STREQ(cJSON_GetObjectItem(all.get(), "address")->valuestring, "");
    EXPECT_STREQ(cJSON_GetObjectItem(all.get(), "ports")->valuestring, "");
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(all.get(), "secret")));
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(all.get(), "ip-source")));
    RootPtr unset;
    ASSERT_EQ(load(unset.r, R"({"values":{"address":"10.0.0.1"}})"), 0);
    ASSERT_EQ(ZEXobject_json_parse(&unset->values, all.get(), unset.r), 0);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(unset.r, dflt.r, unset.r, dflt.r), 0);

    const std::string p = "%ZEX_CONFIG-E-ERR: <ZEXobject_json_parse> ";
    const BadCase bad[] = {
        {R"({"values":{"address":"10.1.2"}})", "values.address: bad value: \"10.1.2\""},
        {R"({"values":{"address":1}})", "values.address: wrong JSON type (a string is expected): 1"},
        {R"({"values":{"interface":"gigabitethernet x"}})", "values.interface: bad value: \"gigabitethernet x\""},
        {R"({"values":{"prefix":{"address":"10.0.0.1","prefix_len":33}}})",
         "values.prefix: bad prefix: {\"address\":\"10.0.0.1\",\"prefix_len\":33}"},
        {R"({"values":{"ports":"2000-1000"}})", "values.ports: bad value: \"2000-1000\""},
        {R"({"values":{"protocol":"tcpx"}})", "values.protocol: bad value: \"tcpx\""},
        {R"({"values":{"secret":{"type":"ascii-text","password":"not-a-stored-text"}}})",
         "values.secret: can't decrypt encrypted key: <hidden>"},
        {R"({"values":{"secret":{"type":"plain","password":"x"}}})", "values.secret: bad value: <hidden>"},
        {R"({"values":{"secret":{"type":"ascii-text"}}})", "values.secret: bad value: <hidden>"},
    };
    for (const BadCase &c : bad) {
        RootPtr t;
        ZEXlog_capture_clear();
        EXPECT_EQ(load(t.r, c.json), -1) << c.json;
        EXPECT_EQ(log(), std::vector<std::string>{p + c.line}) << c.json;
    }
}

TEST_F(Reflection, PasswordsAreStoredAndWrittenEncrypted) {
    RootPtr r;
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->values, "secret", "s3cret!", &err, nullptr), 0) << err.text;
    const std::string out = save(r.r);
    EXPECT_EQ(out.find("s3cret!"), std::string::npos);
    EXPECT_NE(out.find(R"("secret":{)"), std::string::npos);
    RootPtr again;
    ASSERT_EQ(load(again.r, out), 0);
    char clear[64];
    ASSERT_GT(ZEXconfig_password_stringize_to_ascii(&again->values.secret, clear, sizeof clear), 0);
    EXPECT_STREQ(clear, "s3cret!");
    EXPECT_EQ(ZEXobject_need_to_apply(r.r, again.r, r.r, again.r), 0);
    // A loaded value keeps its stored text: saving it again gives the same bytes.
    EXPECT_EQ(save(again.r), out);
    // Typed again, the same password gets a new stored text but is no change.
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(again.r, &again->values, "secret", "s3cret!", &err, nullptr), 0) << err.text;
    EXPECT_NE(save(again.r), out);
    EXPECT_EQ(ZEXobject_need_to_apply(r.r, again.r, r.r, again.r), 0);
    // A saved text changed in one character is refused, and says why.
    const std::string stored = r->values.secret.text;
    std::string changed = out;
    const size_t at = changed.find(stored) + stored.size() - 1;
    changed[at] = changed[at] == 'A' ? 'B' : 'A';
    RootPtr bad;
    ZEXlog_capture_clear();
    EXPECT_EQ(load(bad.r, changed), -1);
    EXPECT_EQ(log(), std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <ZEXobject_json_parse> values.secret: can't decrypt "
                                              "encrypted key: <hidden>"});
    // A refused password is not echoed into the error record.
    ZEXobject_error_description_clear(&err);
    const std::string longpw(300, 'p');
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->values, "secret", longpw.c_str(), &err, nullptr), -1);
    EXPECT_EQ(std::string(err.text).find("ppp"), std::string::npos) << err.text;
}

// ---- copy and compare ------------------------------------------------------------

TEST_F(Reflection, CopyIsDeepAndExact) {
    RootPtr src, dst;
    ASSERT_EQ(load(src.r, kFull), 0);
    src->attrs.hidden = 0xABCD;
    ASSERT_EQ(load(dst.r, R"({"pointers":{"old1":{},"old2":{}}})"), 0);
    PEl *const held = dst->plist.el[0];
    calls() = Calls{};
    ASSERT_EQ(ZEXobject_config_copy(dst.r, src.r, src.r, 0), 0);
    // The destination's element in a slot the source fills holds the copy;
    // the other one was freed through the list.
    EXPECT_EQ(calls().clear, 1);
    EXPECT_EQ(+dst->plist.el[0], held);
    EXPECT_EQ(+dst->attrs.hidden, 0xABCDu);
    EXPECT_EQ(+dst->attrs.h.parent, dst.r);
    EXPECT_EQ(+dst->inl.el[0].h.parent, &dst->inl);
    ASSERT_TRUE(dst->plist.el[0]);
    EXPECT_NE(+dst->plist.el[0], src->plist.el[0]);
    EXPECT_EQ(+dst->plist.el[0]->h.parent, &dst->plist);
    EXPECT_EQ(+dst->plist.el[0]->subs.h.parent, dst->plist.el[0]);
    EXPECT_EQ(+dst->plist.el[0]->subs.el[0].h.parent, &dst->plist.el[0]->subs);
    EXPECT_EQ(+dst->plist.el[1], nullptr);
    EXPECT_EQ(+dst->slist.el[2]->h.parent, &dst->slist);
    EXPECT_EQ(save(dst.r), save(src.r));
    EXPECT_EQ(ZEXobject_need_to_apply(dst.r, src.r, dst.r, src.r), 0);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(dst.r, src.r, dst.r, src.r), 0);
    // The copy is independent of its source.
    dst->plist.el[0]->subs.el[0].value = 1;
    EXPECT_EQ(+src->plist.el[0]->subs.el[0].value, 9u);
    EXPECT_EQ(ZEXobject_need_to_apply(dst.r, src.r, dst.r, src.r), 1);
    // Copying a node of another type is refused.
    EXPECT_EQ(ZEXobject_config_copy(&dst->inl, &src->attrs, src.r, 0), -1);
}

// Every element pointer of a root, by list and slot (0 where a slot is empty).
std::vector<const void *> elements_of(const Root *r) {
    std::vector<const void *> v;
    for (size_t k = 0; k < sizeof r->plist.el / sizeof(void *); ++k) v.push_back(r->plist.el[k]);
    for (size_t k = 0; k < sizeof r->slist.el / sizeof(void *); ++k) v.push_back(r->slist.el[k]);
    for (size_t k = 0; k < sizeof r->blist.el / sizeof(void *); ++k) v.push_back(r->blist.el[k]);
    return v;
}
// The bytes of a root and of every element it holds.
std::string bytes_of(const Root *r) {
    std::string b(reinterpret_cast<const char *>(r), sizeof *r);
    auto add = [&](const void *e, size_t n) {
        if (e) b.append(static_cast<const char *>(e), n);
    };
    for (size_t k = 0; k < sizeof r->plist.el / sizeof(void *); ++k) add(r->plist.el[k], sizeof(PEl));
    for (size_t k = 0; k < sizeof r->slist.el / sizeof(void *); ++k) add(r->slist.el[k], sizeof(El));
    for (size_t k = 0; k < sizeof r->blist.el / sizeof(void *); ++k) add(r->blist.el[k], sizeof(UEl));
    return b;
}

const char *kOther =
    R"({"attrs":{"name":"vrf2","num":7},"inline":{"q":{"value":5}},)"
    R"("pointers":{"z1":{"value":4},"z2":{"subs":{"t1":{"value":3},"t2":{}}},"z3":{}},)"
    R"("sorted":{"b":{"value":2},"d":{},"e":{"value":5},"f":{},"g":{}},)"
    R"("byunit":{"u0 c":{},"u2 x":{"value":1},"u1 y":{}},"units":{"u1 one":{"value":4}}})";
const char *kFewer = R"({"pointers":{"p1":{"value":2}},"sorted":{"c":{}}})";

// The nodes below node dn of the copy d of record s (of size bytes) whose
// parent word does not point where the source's does (moved into the copy
// when it points into the source record), or, for the elements of pointer
// lists, not at their list in the copy.
const uint8_t *parent_of(const uint8_t *n) {
    const uint8_t *p;
    memcpy(&p, n + offsetof(ZEXobject_header_t, parent), sizeof p);
    return p;
}
int wrong_parents(const uint8_t *s, const uint8_t *d, size_t size, const uint8_t *sn, const uint8_t *dn,
                  const ZEXobject_ref_t *ref) {
    if (!ref) return 0;
    const bool plist = ref->kind == ZEXobject_kind_plist || ref->kind == ZEXobject_kind_plist_nosearch;
    int wrong = 0;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (!plist) {
            const uint8_t *sc = sn + o.offset, *dc = dn + o.offset, *sp = parent_of(sc);
            wrong += parent_of(dc) != (sp >= s && sp < s + size ? d + (sp - s) : sp);
            wrong += wrong_parents(s, d, size, sc, dc, o.ref);
            continue;
        }
        const uint8_t *se, *de;
        memcpy(&se, sn + o.offset, sizeof se);
        memcpy(&de, dn + o.offset, sizeof de);
        if (!se || !de) continue;
        wrong += parent_of(de) != dn;
        uint32_t type;
        memcpy(&type, se, sizeof type);
        if (const ZEXobject_type_record_t *t = ZEXobject_type_record_get(type))
            wrong += wrong_parents(se, de, t->size, se, de, o.ref);
    }
    return wrong;
}

// Sets how a copy cuts records into pieces, and the empty slot runs it
// passes over, while it lives.
struct Pieces {
    zex::refl::CopyPieces saved = zex::refl::copy_pieces();
    Pieces(uint32_t piece, uint32_t streamed, uint32_t gap = 256) { zex::refl::copy_pieces() = {piece, streamed, gap}; }
    ~Pieces() { zex::refl::copy_pieces() = saved; }
};

// The bytes of the record n of ref and of every element below it, with the
// parent words left out and each pointer slot reduced to whether it holds
// an element: two copies of one source give the same.
void add_normal_bytes(const uint8_t *n, size_t size, const ZEXobject_ref_t *ref, std::string &out) {
    const size_t at = out.size();
    out.append(reinterpret_cast<const char *>(n), size);
    std::vector<std::pair<const uint8_t *, const ZEXobject_ref_t *>> below;
    auto walk = [&](auto &&self, size_t off, const ZEXobject_ref_t *r) -> void {
        memset(&out[at + off + offsetof(ZEXobject_header_t, parent)], 0, sizeof(void *));
        const bool plist = r->kind == ZEXobject_kind_plist || r->kind == ZEXobject_kind_plist_nosearch;
        for (uint32_t i = 0; i < r->obj_cnt; ++i) {
            const ZEXobject_obj_t &o = r->obj[i];
            if (!plist) {
                if (o.ref) self(self, off + o.offset, o.ref);
                continue;
            }
            const uint8_t *e;
            memcpy(&e, n + off + o.offset, sizeof e);
            const uintptr_t held = e != nullptr;
            memcpy(&out[at + off + o.offset], &held, sizeof held);
            if (e && o.ref) below.push_back({e, o.ref});
        }
    };
    walk(walk, 0, ref);
    for (const auto &[e, r] : below) {
        uint32_t type;
        memcpy(&type, e, sizeof type);
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(type);
        ASSERT_TRUE(t);
        add_normal_bytes(e, t->size, r, out);
    }
}
std::string normal_bytes(const Root *r) {
    std::string out;
    add_normal_bytes(reinterpret_cast<const uint8_t *>(r), sizeof *r, root_ref(), out);
    return out;
}

// A copy makes the destination what a copy into a fresh root makes it,
// whatever it held before, takes the destination's element again where the
// source fills the same slot, keeps no pointer into the source and leaves the
// source as it was; written out in pieces of any size, which cut the records
// at every offset (in headers, in slot words), it does the same.
TEST_F(Reflection, CopyOverAnyDestinationEqualsAFreshCopy) {
    struct Way {
        uint32_t piece, streamed;
    };
    // Streamed from 0 bytes on: every record through the cache buffer; from
    // kInPlace: every record written straight to its copy, the pieces of 10
    // to 37 bytes cutting headers and parent words there as well.
    constexpr uint32_t kInPlace = UINT32_MAX;
    const Way ways[] = {{64 * 1024, 4096}, {64 * 1024, 0}, {10, 0},        {11, 0},        {13, 0},
                        {16, 0},           {37, 0},        {64, 40},       {200, 0},       {10, kInPlace},
                        {11, kInPlace},    {13, kInPlace}, {37, kInPlace}, {64 * 1024, kInPlace}};
    // Slot runs empty on both sides passed over from one slot on, or never
    // in this model.
    for (const uint32_t gap : {4u, 8u, 256u})
        for (const Way &way : ways)
            for (uint32_t shift = 0; shift < 4; ++shift) {
                SCOPED_TRACE(testing::Message() << "pieces " << way.piece << " from " << way.streamed << ", shifted "
                                                << shift << ", gaps from " << gap);
                const Pieces pieces(way.piece + shift, way.streamed, gap);
                copy_over_any_destination();
            }
}

void Reflection::copy_over_any_destination() {
    struct Case {
        const char *what, *dst, *src;
    };
    const Case cases[] = {
        {"empty to full", "{}", kFull},
        {"full to empty", kFull, "{}"},
        {"full to the same", kFull, kFull},
        {"full to fewer", kOther, kFewer},
        {"fewer to full", kFewer, kOther},
        {"full to different", kFull, kOther},
        {"different to full", kOther, kFull},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RootPtr src, dst, fresh;
        ASSERT_EQ(load(src.r, c.src), 0);
        ASSERT_EQ(load(dst.r, c.dst), 0);
        src->attrs.hidden = 0x1234;
        const std::string src_bytes = bytes_of(src.r), src_text = save(src.r);
        const std::vector<const void *> held = elements_of(dst.r), from = elements_of(src.r);
        ASSERT_EQ(ZEXobject_config_copy(dst.r, src.r, src.r, 0), 0);
        ASSERT_EQ(ZEXobject_config_copy(fresh.r, src.r, src.r, 0), 0);
        EXPECT_EQ(save(dst.r), src_text);
        EXPECT_EQ(save(dst.r), save(fresh.r));
        EXPECT_EQ(normal_bytes(dst.r), normal_bytes(fresh.r));
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(dst.r, fresh.r, dst.r, fresh.r), 0);
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(fresh.r, dst.r, fresh.r, dst.r), 0);
        EXPECT_EQ(+dst->attrs.hidden, 0x1234u);
        EXPECT_EQ(bytes_of(src.r), src_bytes);
        const auto *sb = reinterpret_cast<const uint8_t *>(src.r), *db = reinterpret_cast<const uint8_t *>(dst.r);
        EXPECT_EQ(wrong_parents(sb, db, sizeof(Root), sb, db, root_ref()), 0);
        const std::vector<const void *> now = elements_of(dst.r);
        const std::set<const void *> of_src(from.begin(), from.end());
        for (size_t i = 0; i < now.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(now[i] != nullptr, from[i] != nullptr);
            if (!now[i]) continue;
            EXPECT_EQ(of_src.count(now[i]), 0u);
            if (held[i]) {
                EXPECT_EQ(now[i], held[i]);
            }
        }
        for (size_t k = 0; k < sizeof dst->plist.el / sizeof(void *); ++k) {
            const PEl *e = dst->plist.el[k];
            if (!e) continue;
            EXPECT_EQ(+e->h.parent, &dst->plist);
            EXPECT_EQ(+e->subs.h.parent, e);
            for (const El &sub : e->subs.el) {
                if (sub.h.obj_flags & ZEXobject_flag_active) {
                    EXPECT_EQ(+sub.h.parent, &e->subs);
                }
            }
        }
        for (size_t k = 0; k < sizeof dst->slist.el / sizeof(void *); ++k) {
            const El *e = dst->slist.el[k];
            if (e) {
                EXPECT_EQ(+e->h.parent, &dst->slist);
            }
        }
        for (size_t k = 0; k < sizeof dst->blist.el / sizeof(void *); ++k) {
            const UEl *e = dst->blist.el[k];
            if (e) {
                EXPECT_EQ(+e->h.parent, &dst->blist);
            }
        }
        // The copy stands on its own: a change to it is not one of the source.
        if (PEl *e = dst->plist.el[0]) {
            e->value ^= 1;
            EXPECT_EQ(bytes_of(src.r), src_bytes);
        }
    }
}

// A destination copied byte for byte from the source shares its elements:
// the copy gives it elements of its own and frees none of the source's.
TEST_F(Reflection, CopyOverAByteCopyOfTheSourceSharesNothing) {
    RootPtr src, dst;
    ASSERT_EQ(load(src.r, kOther), 0);
    const std::string src_bytes = bytes_of(src.r), src_text = save(src.r);
    ZEXobject_clear(dst.r);
    memcpy(static_cast<void *>(dst.r), src.r, sizeof(Root));
    calls() = Calls{};
    ASSERT_EQ(ZEXobject_config_copy(dst.r, src.r, src.r, 0), 0);
    EXPECT_EQ(calls().clear, 0);
    EXPECT_EQ(bytes_of(src.r), src_bytes);
    EXPECT_EQ(save(dst.r), src_text);
    const std::vector<const void *> from = elements_of(src.r), now = elements_of(dst.r);
    for (size_t i = 0; i < now.size(); ++i) {
        if (from[i]) {
            EXPECT_NE(now[i], from[i]) << i;
        }
    }
    // Emptying the copy leaves the source whole.
    ZEXobject_clear(dst.r);
    EXPECT_EQ(save(src.r), src_text);
}

TEST_F(Reflection, CopyOntoItselfChangesNothing) {
    RootPtr r;
    ASSERT_EQ(load(r.r, kOther), 0);
    const std::string before = bytes_of(r.r);
    EXPECT_EQ(ZEXobject_config_copy(r.r, r.r, r.r, 0), 0);
    EXPECT_EQ(bytes_of(r.r), before);
}

// A copy that takes the change marks off one side as it goes leaves both
// trees as a copy followed by ZEXobject_clear_flags of that side does, flags
// bytes included, written out whole or in pieces, from a source marked
// everywhere (just loaded), marked on one path, or clear.
TEST_F(Reflection, CopyClearingTheMarksEqualsACopyThenAClear) {
    struct Way {
        uint32_t piece, streamed;
    };
    const Way ways[] = {{64 * 1024, 4096}, {64 * 1024, 0}, {13, 0}, {64, 40}, {13, UINT32_MAX}};
    struct Case {
        const char *what, *dst, *src;
    };
    const Case cases[] = {
        {"empty to full", "{}", kFull},
        {"full to fewer", kOther, kFewer},
        {"different to full", kOther, kFull},
    };
    enum Marks { loaded, one_path, clear };
    for (const Way &way : ways)
        for (const Case &c : cases)
            for (const Marks marks : {loaded, one_path, clear})
                for (const bool of_source : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "pieces " << way.piece << " from " << way.streamed << ", "
                                                    << c.what << ", marks " << marks << ", off the "
                                                    << (of_source ? "source" : "copy"));
                    const Pieces pieces(way.piece, way.streamed);
                    RootPtr src[2], dst[2];
                    for (int k = 0; k < 2; ++k) {
                        ASSERT_EQ(load(src[k].r, c.src), 0);
                        ASSERT_EQ(load(dst[k].r, c.dst), 0);
                        if (marks == loaded) continue;
                        ASSERT_EQ(ZEXobject_clear_flags(src[k].r), 0);
                        if (marks == clear || !src[k]->plist.el[0]) continue;
                        ZEXobject_error_description err;
                        ZEXobject_error_description_clear(&err);
                        ASSERT_EQ(ZEXobject_ATTR_set_from_text(src[k].r, src[k]->plist.el[0], "value", "6", &err, nullptr), 0);
                    }
                    const std::string marked_src = normal_bytes(src[0].r);
                    ASSERT_EQ(ZEXobject_config_copy(dst[0].r, src[0].r, src[0].r, 0), 0);
                    ASSERT_EQ(ZEXobject_clear_flags(of_source ? src[0].r : dst[0].r), 0);
                    ASSERT_EQ(ZEXobject_config_copy_clear_flags(dst[1].r, src[1].r, of_source ? src[1].r : dst[1].r), 0);
                    EXPECT_EQ(normal_bytes(dst[1].r), normal_bytes(dst[0].r));
                    EXPECT_EQ(normal_bytes(src[1].r), normal_bytes(src[0].r));
                    EXPECT_EQ(normal_bytes(of_source ? dst[1].r : src[1].r), marked_src);
                    EXPECT_EQ(save(dst[1].r), save(src[1].r));
                    const auto *sb = reinterpret_cast<const uint8_t *>(src[1].r);
                    const auto *db = reinterpret_cast<const uint8_t *>(dst[1].r);
                    EXPECT_EQ(wrong_parents(sb, db, sizeof(Root), sb, db, root_ref()), 0);
                }
}

// The side whose marks come off is one of the two; a copy onto itself
// only takes them off.
TEST_F(Reflection, CopyClearingTheMarksOfNeitherSideIsRefused) {
    RootPtr a, b, c;
    ASSERT_EQ(load(a.r, kFull), 0);
    ASSERT_EQ(load(b.r, kOther), 0);
    const std::string before_a = bytes_of(a.r), before_b = bytes_of(b.r);
    SYSLOG_flags_reset(1, 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXobject_config_copy_clear_flags(b.r, a.r, c.r), -1);
    EXPECT_EQ(bytes_of(a.r), before_a);
    EXPECT_EQ(bytes_of(b.r), before_b);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find(":ZEXobject_config_copy_clear_flags:"), std::string::npos) << log()[0];
    ASSERT_EQ(ZEXobject_config_copy_clear_flags(a.r, a.r, a.r), 0);
    ASSERT_EQ(load(c.r, kFull), 0);
    ASSERT_EQ(ZEXobject_clear_flags(c.r), 0);
    EXPECT_EQ(+a->plist.el[0]->subs.h.obj_flags, ZEXobject_flag_active);
    EXPECT_EQ(normal_bytes(a.r), normal_bytes(c.r));
}

// An allocator that fails after a given number of allocations.
struct FailingAlloc {
    static int &left() {
        static int n = 0;
        return n;
    }
    static int &made() {
        static int n = 0;
        return n;
    }
    static void *alloc(size_t n) {
        if (left() == 0) return nullptr;
        --left();
        ++made();
        return malloc(n);
    }
    zex::refl::ElementAlloc saved = zex::refl::element_alloc();
    explicit FailingAlloc(int n) {
        left() = n;
        made() = 0;
        zex::refl::element_alloc() = alloc;
    }
    ~FailingAlloc() { zex::refl::element_alloc() = saved; }
};

// A copy that runs out of memory at any of its allocations leaves the
// destination as it was, byte for byte, with the elements it held, and the
// source untouched; with enough memory it succeeds.
TEST_F(Reflection, CopyThatRunsOutOfMemoryLeavesTheDestination) {
    // The fourth pointer element has no counterpart in the source.
    const char *held = R"({"pointers":{"p1":{"value":2},"p2":{},"p3":{},"p4":{}},"sorted":{"c":{}}})";
    RootPtr src, dst;
    ASSERT_EQ(load(src.r, kOther), 0);
    ASSERT_EQ(load(dst.r, held), 0);
    const std::string src_bytes = bytes_of(src.r), dst_bytes = bytes_of(dst.r), dst_text = save(dst.r);
    int needed = 0;
    {
        RootPtr probe;
        ASSERT_EQ(load(probe.r, held), 0);
        FailingAlloc counting(1000);
        ASSERT_EQ(ZEXobject_config_copy(probe.r, src.r, src.r, 0), 0);
        needed = FailingAlloc::made();
    }
    // Four of the source's eleven elements find one of the destination in their slot.
    EXPECT_EQ(needed, 11 - 4);
    for (int n = 0; n < needed; ++n) {
        SCOPED_TRACE(n);
        FailingAlloc failing(n);
        ZEXlog_capture_clear();
        calls() = Calls{};
        EXPECT_EQ(ZEXobject_config_copy(dst.r, src.r, src.r, 0), -1);
        EXPECT_EQ(calls().clear, 0);
        EXPECT_EQ(bytes_of(dst.r), dst_bytes);
        EXPECT_EQ(save(dst.r), dst_text);
        EXPECT_EQ(bytes_of(src.r), src_bytes);
        const std::vector<std::string> lines = log();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(":ZEXobject_config_copy:"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("> PTR_IS_NULL: element"), std::string::npos) << lines[0];
    }
    FailingAlloc enough(needed);
    calls() = Calls{};
    ASSERT_EQ(ZEXobject_config_copy(dst.r, src.r, src.r, 0), 0);
    EXPECT_EQ(calls().clear, 1);
    EXPECT_EQ(save(dst.r), save(src.r));
}

TEST_F(Reflection, CompareLooksAtValuesAndMembershipOnly) {
    RootPtr a, b;
    ASSERT_EQ(load(a.r, R"({"inline":{"x":{},"y":{"value":2}}})"), 0);
    ASSERT_EQ(load(b.r, R"({"inline":{"y":{"value":2},"x":{}}})"), 0);
    // Same elements in other slots, different parent words: equal.
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 0);
    // Garbage in an element not in use does not count.
    b->inl.el[3].value = 77;
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 0);
    // Text after the terminating NUL does not count.
    a->attrs.text[10] = 'z';
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 0);

    struct Change {
        const char *what;
        void (*apply)(Root *);
    };
    const Change changes[] = {
        {"attribute", [](Root *r) { r->attrs.lease = 1; }},
        {"element value", [](Root *r) { r->inl.el[1].value = 3; }},
        {"element removed", [](Root *r) { r->inl.el[1].h.obj_flags &= ~1; }},
        {"element renamed", [](Root *r) { strcpy(r->inl.el[1].name, "z"); }},
    };
    for (const Change &c : changes) {
        RootPtr m;
        ASSERT_EQ(ZEXobject_config_copy(m.r, a.r, a.r, 0), 0);
        c.apply(m.r);
        EXPECT_EQ(ZEXobject_need_to_apply(m.r, a.r, m.r, a.r), 1) << c.what;
        EXPECT_EQ(ZEXobject_need_to_apply(a.r, m.r, a.r, m.r), 1) << c.what;
    }
    EXPECT_EQ(ZEXobject_need_to_apply(nullptr, a.r, nullptr, a.r), -1);
}

TEST_F(Reflection, OptimisedCompareTrustsTheChangeMarks) {
    RootPtr a, b;
    ASSERT_EQ(load(a.r, kFull), 0);
    ASSERT_EQ(ZEXobject_config_copy(b.r, a.r, a.r, 0), 0);
    ASSERT_EQ(ZEXobject_clear_flags(a.r, "t__root"), 0);
    // Every mark is gone, the in-use bits stay.
    EXPECT_EQ(+a->h.obj_flags, 1);
    EXPECT_EQ(+a->inl.el[0].h.obj_flags, 1);
    EXPECT_EQ(+a->plist.el[0]->subs.h.obj_flags, 1);
    EXPECT_EQ(+a->inl.el[3].h.obj_flags, 0);
    // An unmarked change is invisible to the fast form only.
    a->attrs.lease = 1;
    EXPECT_EQ(ZEXobject_need_to_apply_opt(a.r, b.r, a.r, b.r), 0);
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 1);
    a->attrs.lease = 86400;
    // A change made through the framework is marked and seen.
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(a.r, &a->plist.el[0]->subs.el[0], "value", "4", &err, nullptr), 0);
    EXPECT_EQ(ZEXobject_need_to_apply_opt(a.r, b.r, a.r, b.r), 1);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units_opt(a.r, b.r, a.r, b.r), 1);
    // Removing an element marks the list through the clear callback.
    ASSERT_EQ(ZEXobject_config_copy(b.r, a.r, a.r, 0), 0);
    ZEXobject_clear_flags(a.r);
    EXPECT_EQ(ZEXobject_need_to_apply_opt(a.r, b.r, a.r, b.r), 0);
    ZEXobject_clear(a->slist.el[1]);
    ZEXobject_clear(&a->slist);
    EXPECT_EQ(ZEXobject_need_to_apply_opt(a.r, b.r, a.r, b.r), 1);
}

TEST_F(Reflection, PlainCompareLooksAtTheLocalUnitsOnly) {
    RootPtr a, b;
    ASSERT_EQ(load(a.r, R"({"units":{"u0 c":{},"u2 x":{"value":1}}})"), 0);
    ASSERT_EQ(load(b.r, R"({"units":{"u0 c":{},"u2 x":{"value":2}}})"), 0);
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 0);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(a.r, b.r, a.r, b.r), 1);
    ASSERT_EQ(ZEXobject_local_unit_set(2), 0);
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 1);
    // The common part counts on every unit.
    b->ulist.el[4].value = 1;
    b->ulist.el[0].value = 6;
    ZEXobject_local_unit_set(3);
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 1);
    EXPECT_EQ(ZEXobject_local_unit_set(5), -1);
    EXPECT_EQ(*ZEXobject_get_local_units_set(), 1u << 3);
}

// ---- clear -----------------------------------------------------------------------

TEST_F(Reflection, ClearFreesElementsAndKeepsHeadersAndUndeclaredFields) {
    RootPtr r;
    ASSERT_EQ(load(r.r, kFull), 0);
    r->attrs.hidden = 42;
    calls() = Calls{};
    EXPECT_EQ(ZEXobject_clear(r.r), 0);
    EXPECT_EQ(calls().clear, 4);  // one pointer element, three sorted ones
    for (size_t i = 0; i < sizeof r->plist.el / sizeof r->plist.el[0]; ++i) {  // packed slots: read by value
        PEl *e = r->plist.el[i];
        EXPECT_EQ(e, nullptr);
    }
    for (size_t i = 0; i < sizeof r->slist.el / sizeof r->slist.el[0]; ++i) {  // packed slots: read by value
        El *e = r->slist.el[i];
        EXPECT_EQ(e, nullptr);
    }
    EXPECT_EQ(+r->attrs.hidden, 42u);
    EXPECT_EQ(+r->attrs.num, 0u);
    EXPECT_EQ(+r->attrs.h.parent, r.r);
    EXPECT_EQ(+r->attrs.h.type, T_ATTRS);
    EXPECT_EQ(+r->inl.el[0].h.obj_flags, 0);
    EXPECT_EQ(+r->inl.el[0].name[0], 0);
    // Re-running init gives a default node again.
    init_root(r.r, nullptr);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(r.r, dflt.r, r.r, dflt.r), 0);
    EXPECT_EQ(ZEXobject_clear(nullptr), -1);
}

// ---- lists -----------------------------------------------------------------------

// The first free slot is the first one without an element in use, whether
// its slot is empty or holds an idle record, on both kinds of sorted list.
TEST_F(Reflection, FirstFreeSlotIsTheFirstNotInUse) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"sorted":{"a":{},"b":{},"c":{},"d":{},"e":{}},"isorted":{"a":{},"b":{},"c":{}}})"), 0);
    SList *p = &r->slist;
    IList *in = &r->ilist;
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(p), -1);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(in), -1);
    for (int i = 4; i >= 0; --i) {
        SCOPED_TRACE(i);
        El *e = p->el[i];
        e->h.obj_flags &= ~1;  // idle record
        EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(p), i);
        p->el[i] = nullptr;  // empty slot
        EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(p), i);
        p->el[i] = e;
        if (i < 3) {
            in->el[i].h.obj_flags &= ~1;
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(in), i);
        }
    }
    // Every record idle: the first slot answers.
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(p), 0);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(nullptr), -1);
}

TEST_F(Reflection, SortedListKeepsElementsPackedInNameOrder) {
    RootPtr r;
    SList *l = &r->slist;
    ASSERT_EQ(load(r.r, R"({"sorted":{"d":{},"b":{},"e":{},"a":{},"c":{}}})"), 0);
    std::string order;
    for (size_t i = 0; i < sizeof l->el / sizeof l->el[0]; ++i) {  // packed slots: read by value
        El *e = l->el[i];
        order += e->name;
    }
    EXPECT_EQ(order, "abcde");
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(l, "c"), 2);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(l, "cc"), -1);
    EXPECT_EQ(ZEXobject_SORTED_LIST_insert_fast(l, "f"), -1);  // full
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(l), -1);
    // Take "b" out of use; the re-sort packs the rest and keeps the record behind.
    El *b = l->el[1];
    b->h.obj_flags &= ~1;
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_first_free_element_idx(l), 1);
    ASSERT_EQ(ZEXobject_list_sort(l), 0);
    order.clear();
    for (size_t i = 0; i < sizeof l->el / sizeof l->el[0]; ++i) {  // packed slots: read by value
        El *e = l->el[i];
        order += e->name;
    }
    EXPECT_EQ(order, "acdeb");
    EXPECT_EQ(+l->el[4], b);
    // insert_fast opens the name's place and hands back the idle record there.
    EXPECT_EQ(ZEXobject_SORTED_LIST_insert_fast(l, "bb"), 1);
    EXPECT_EQ(+l->el[1], b);
    order.clear();
    for (size_t i = 0; i < sizeof l->el / sizeof l->el[0]; ++i) {  // packed slots: read by value
        El *e = l->el[i];
        order += e->name;
    }
    EXPECT_EQ(order, "abcde");
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(l, "d"), 3);
}

// Names in the list's order (each after the last, as a saved list loads),
// in reverse and mixed: the list ends packed in name order, and every name
// searched before, between, at and after the elements is found at its slot
// or not at all.
TEST_F(Reflection, SortedListOrderWhateverTheOrderOfTheNames) {
    const struct {
        const char *file, *order;
    } rows[] = {
        {R"({"sorted":{"a":{},"b":{},"c":{},"d":{},"e":{}}})", "abcde"},
        {R"({"sorted":{"e":{},"d":{},"c":{},"b":{},"a":{}}})", "abcde"},
        {R"({"sorted":{"b":{},"d":{},"e":{},"a":{}}})", "abde"},
        {R"({"sorted":{"c":{}}})", "c"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file);
        RootPtr r;
        SList *l = &r->slist;
        ASSERT_EQ(load(r.r, row.file), 0);
        std::string order;
        for (size_t i = 0; i < sizeof l->el / sizeof l->el[0]; ++i) {  // packed slots: read by value
            El *e = l->el[i];
            if (e && (e->h.obj_flags & 1)) order += e->name;
        }
        EXPECT_EQ(order, row.order);
        for (const char *probe : {"", "a", "aa", "b", "c", "cc", "d", "e", "ee", "f"}) {
            const size_t at = std::string(row.order).find(probe);
            const int want = *probe && strlen(probe) == 1 && at != std::string::npos ? static_cast<int>(at) : -1;
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(l, probe), want) << "'" << probe << "'";
        }
    }
}

TEST_F(Reflection, InlineListSortMovesRecords) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"inline":{"c":{"value":3},"a":{"value":1},"b":{"value":2}}})"), 0);
    r->inl.el[0].h.obj_flags &= ~1;  // "c" out of use
    ASSERT_EQ(ZEXobject_list_sort(&r->inl), 0);
    EXPECT_STREQ(r->inl.el[0].name, "a");
    EXPECT_EQ(+r->inl.el[0].value, 1u);
    EXPECT_STREQ(r->inl.el[1].name, "b");
    EXPECT_EQ(+r->inl.el[1].h.parent, &r->inl);
    EXPECT_STREQ(r->inl.el[2].name, "c");
    EXPECT_EQ(+r->inl.el[2].h.obj_flags & 1, 0);
}

TEST_F(Reflection, SortedInlineListMovesRecordsWithTheirParentWords) {
    RootPtr r;
    IList *l = &r->ilist;
    ASSERT_EQ(load(r.r, R"({"isorted":{"c":{"subs":{"x":{}}},"a":{"value":1,"subs":{"y":{}}}}})"), 0);
    EXPECT_STREQ(l->el[0].name, "a");
    EXPECT_STREQ(l->el[1].name, "c");  // moved up by the insert of "a"
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(+l->el[i].h.parent, l);
        EXPECT_EQ(+l->el[i].subs.h.parent, &l->el[i]);
    }
    EXPECT_EQ(+l->el[1].subs.el[0].h.parent, &l->el[1].subs);
    EXPECT_STREQ(l->el[1].subs.el[0].name, "x");
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(l, "c"), 1);
    EXPECT_NE(save(r.r).find(R"("isorted":{"a":{"value":1,"subs":{"y":{}}},"c":{"subs":{"x":{}}}})"), std::string::npos)
        << save(r.r);
    // Out of use in front: the re-sort moves "c" to slot 0 and re-parents it.
    l->el[0].h.obj_flags &= ~1;
    ASSERT_EQ(ZEXobject_list_sort(l), 0);
    EXPECT_STREQ(l->el[0].name, "c");
    EXPECT_EQ(+l->el[0].subs.h.parent, &l->el[0]);
    EXPECT_EQ(+l->el[0].subs.el[0].h.parent, &l->el[0].subs);
    EXPECT_EQ(+l->el[1].subs.h.parent, &l->el[1]);
    // A full sorted inline list refuses a further name.
    ASSERT_EQ(load(r.r, R"({"isorted":{"a":{},"b":{}}})"), 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(load(r.r, R"({"isorted":{"d":{}}})"), -1);
    EXPECT_EQ(log(), std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <ZEXobject_json_parse> isorted[\"d\"]: sorted list is full: {}"});
}

std::vector<std::pair<int, int>> walk(const void *list, const ZEXobject_units_set *units,
                                      bool next_unit_after_first = false) {
    std::vector<std::pair<int, int>> seen;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, units, nullptr); !ZEXobject_LIST_it_is_end(&it);) {
        EXPECT_EQ(ZEXobject_LIST_it_get_element(&it),
                  &static_cast<const UList *>(list)->el[ZEXobject_LIST_it_get_idx(&it)]);
        seen.emplace_back(ZEXobject_LIST_it_get_unit(&it), ZEXobject_LIST_it_get_idx(&it));
        if (next_unit_after_first) ZEXobject_LIST_it_next_unit(&it);
        else ZEXobject_LIST_it_next(&it);
    }
    return seen;
}

TEST_F(Reflection, ListWalksGoUnitByUnit) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"units":{"u3 a":{},"u0 b":{},"u3 c":{},"u1 d":{}}})"), 0);
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(walk(&r->ulist, nullptr), (V{{0, 0}, {1, 2}, {3, 6}, {3, 7}}));
    const ZEXobject_units_set s = 0x09;  // common part and unit 3
    EXPECT_EQ(walk(&r->ulist, &s), (V{{0, 0}, {3, 6}, {3, 7}}));
    EXPECT_EQ(walk(&r->ulist, ZEXobject_get_all_units_set(), true), (V{{0, 0}, {1, 2}, {3, 6}}));
    const ZEXobject_units_set none = 0;
    EXPECT_TRUE(walk(&r->ulist, &none).empty());
    EXPECT_TRUE(ZEXobject_LIST_is_empty(&r->ulist, &none));
    const ZEXobject_units_set two = 0x04;
    EXPECT_TRUE(ZEXobject_LIST_is_empty(&r->ulist, &two));
    EXPECT_FALSE(ZEXobject_LIST_is_empty(&r->ulist, &s));

    ZEXobject_LIST_it it;
    ZEXobject_LIST_it_begin(&it, &r->ulist, nullptr);
    ZEXobject_LIST_it_break(&it);
    EXPECT_TRUE(ZEXobject_LIST_it_is_end(&it));
    EXPECT_EQ(ZEXobject_LIST_it_get_element(&it), nullptr);
    EXPECT_EQ(ZEXobject_LIST_it_get_unit(&it), -1);

    EXPECT_EQ(ZEXobject_LIST_search_element_idx_by_unit(&r->ulist, "u3 c", 3), 7);
    EXPECT_EQ(ZEXobject_LIST_search_element_idx_by_unit(&r->ulist, "u3 c", 1), -1);
    EXPECT_EQ(ZEXobject_LIST_capacity_can_add_element(&r->ulist, 10, 3), 0);  // block full
    EXPECT_EQ(ZEXobject_LIST_capacity_can_add_element(&r->ulist, 10, 1), 1);
    EXPECT_EQ(ZEXobject_LIST_capacity_can_add_element(&r->ulist, 1, 1), 0);   // limit reached
    EXPECT_EQ(ZEXobject_LIST_capacity_can_add_element(&r->ulist, 10, 5), 0);
}

TEST_F(Reflection, ElementsCarryingTheirUnitAreWalkedAndComparedByUnit) {
    RootPtr a, b;
    ASSERT_EQ(load(a.r, R"({"byunit":{"u2 x":{"value":1},"u0 c":{},"u1 y":{},"u2 z":{}}})"), 0);
    std::vector<std::pair<int, int>> seen;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &a->blist, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        seen.emplace_back(ZEXobject_LIST_it_get_unit(&it), ZEXobject_LIST_it_get_idx(&it));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {2, 3}}));
    const ZEXobject_units_set two = 0x04;
    ZEXobject_LIST_it_begin(&it, &a->blist, &two);
    EXPECT_EQ(ZEXobject_LIST_it_get_idx(&it), 0);
    ZEXobject_LIST_it_next_unit(&it);
    EXPECT_TRUE(ZEXobject_LIST_it_is_end(&it));
    EXPECT_EQ(ZEXobject_LIST_search_element_idx_by_unit(&a->blist, "u2 z", 2), 3);
    EXPECT_EQ(ZEXobject_LIST_capacity_can_add_element(&a->blist, 2, 2), 0);
    EXPECT_EQ(ZEXobject_LIST_capacity_can_add_element(&a->blist, 2, 1), 1);

    // Unit 2 differs only: not a local difference on unit 1.
    ASSERT_EQ(ZEXobject_config_copy(b.r, a.r, a.r, 0), 0);
    b->blist.el[0]->value = 2;
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 0);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(a.r, b.r, a.r, b.r), 1);
    b->blist.el[0]->value = 1;
    // An element of the common part counts everywhere.
    b->blist.el[1]->value = 3;
    EXPECT_EQ(ZEXobject_need_to_apply(a.r, b.r, a.r, b.r), 1);
}

// Object units as the library answers them: a UEl of unit u is {0, u}, unit 0 everything.
int uel_units(const void *node, ZEXobject_units_set *units) {
    const auto *h = static_cast<const ZEXobject_header_t *>(node);
    if (h->type != T_UEL) return *units = ZEXOBJECT_UNITS_SET_ALL, 0;
    const uint32_t u = static_cast<const UEl *>(node)->unit;
    if (u > 4) return -1;
    *units = u ? static_cast<ZEXobject_units_set>(1u | (1u << u)) : ZEXOBJECT_UNITS_SET_ALL;
    return 0;
}

// A filter that hides elements whose value is 0.
int hide_zero(void *, const void *el) { return static_cast<const PEl *>(el)->value == 0; }

TEST_F(Reflection, ObjectUnitsAndFilters) {
    ZEXobject_clbks.object_units = uel_units;
    UEl one{}, two{}, common{};
    for (UEl *u : {&one, &two, &common}) u->h.type = T_UEL;
    one.unit = 1;
    two.unit = 2;
    ZEXobject_units_set missing = 0xFF;
    EXPECT_EQ(ZEXobject_is_obj1_has_obj2_units(&common, &two, ZEXobject_get_all_units_set(), &missing), 1);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ZEXobject_is_obj1_has_obj2_units(&one, &two, ZEXobject_get_all_units_set(), &missing), 0);
    EXPECT_EQ(missing, 0x04);
    const ZEXobject_units_set only1 = 0x02;
    EXPECT_EQ(ZEXobject_is_obj1_has_obj2_units(&one, &common, &only1, &missing), 1);
    one.unit = 9;
    EXPECT_EQ(ZEXobject_is_obj1_has_obj2_units(&one, &common, &only1, &missing), -1);
    EXPECT_EQ(ZEXobject_is_obj1_has_obj2_units(nullptr, &common, &only1, &missing), -1);

    // A walk over a list without unit mode asks the object units; the filter hides.
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"pointers":{"a":{"value":1},"b":{},"c":{"value":3}}})"), 0);
    std::vector<int> idx;
    ZEXobject_LIST_it it;
    int dummy_state = 0;
    static const ZEXobject_ref_t *pl = ZEXobject_ref_get(&r->plist);
    const_cast<ZEXobject_ref_t *>(pl)->filter_is_filtered_object = hide_zero;
    for (ZEXobject_LIST_it_begin(&it, &r->plist, &only1, &dummy_state); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it))
        idx.push_back(ZEXobject_LIST_it_get_idx(&it));
    const_cast<ZEXobject_ref_t *>(pl)->filter_is_filtered_object = nullptr;
    EXPECT_EQ(idx, (std::vector<int>{0, 2}));
    ZEXobject_clbks.object_units = nullptr;
}

int not_found(int32_t type, const char *name, int32_t unit, ZEXobject_error_description *err) {
    snprintf(err->text, sizeof err->text, "type %d: object %s of unit %d not found", type, name, unit);
    return 0;
}

TEST_F(Reflection, FindingAMissingElementGivesTheNotFoundAnswer) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"units":{"u3 a":{}},"sorted":{"m":{}}})"), 0);
    ZEXobject_clbks.not_found_answer = not_found;
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_LIST_find_element_idx(&r->ulist, "u3 a", r.r, &err), 6);
    EXPECT_EQ(ZEXobject_LIST_find_element_idx(&r->slist, "m", r.r, &err), 0);
    EXPECT_EQ(+err.text[0], 0);
    EXPECT_EQ(ZEXobject_LIST_find_element_idx(&r->ulist, "u2 a", r.r, &err), -1);
    EXPECT_STREQ(err.text, "type 10: object u2 a of unit 2 not found");
    EXPECT_EQ(ZEXobject_LIST_find_element_idx(&r->slist, "q", r.r, &err), -1);
    EXPECT_STREQ(err.text, "type 8: object q of unit 0 not found");
    ZEXobject_clbks.not_found_answer = nullptr;
}

TEST_F(Reflection, PointerListWalkSkipsEmptyAndIdleSlots) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"pointers":{"a":{},"b":{},"c":{}}})"), 0);
    r->plist.el[1]->h.obj_flags &= ~1;
    std::vector<int> idx;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &r->plist, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        idx.push_back(ZEXobject_LIST_it_get_idx(&it));
        EXPECT_EQ(ZEXobject_LIST_it_get_unit(&it), 0);
    }
    EXPECT_EQ(idx, (std::vector<int>{0, 2}));
}

// The slots of a pointer list point into a test's own records only while
// the test runs.
template <class L>
struct Unhook {
    L &l;
    // The slots lie packed, at odd addresses: cleared as bytes.
    ~Unhook() { memset(l.el, 0, sizeof l.el); }
};

// Every way of filling the pointer list whose elements carry their unit
// (each slot empty, holding an element out of use, or one of unit 0, 1 or
// 4), walked over several units sets both ways, and the pointer list
// without units: the walk visits what a read of every slot finds, unit by
// unit of the set, in slot order, or only the first element of each unit;
// the element it gives is the slot's.
TEST_F(Reflection, PointerListWalkEqualsAReadOfEverySlot) {
    RootPtr r;
    BList &l = r->blist;
    UEl pool[5] = {};
    const Unhook<BList> unhook{l};
    constexpr int kEmpty = 0, kIdle = 1;
    const uint32_t unit_of[] = {0, 0, 0, 1, 4};  // by state 2, 3, 4
    const ZEXobject_units_set sets[] = {ZEXOBJECT_UNITS_SET_ALL, 0x01, 0x12, 0x04, 0};
    int cases = 0;
    for (int code = 0; code < 5 * 5 * 5 * 5 * 5; ++code) {
        int c = code;
        for (int i = 0; i < 5; ++i, c /= 5) {
            const int state = c % 5;
            pool[i].h.obj_flags = state == kIdle ? 0 : 1;
            pool[i].unit = state >= 2 ? unit_of[state] : 0;
            l.el[i] = state == kEmpty ? nullptr : &pool[i];
        }
        for (const ZEXobject_units_set set : sets)
            for (const bool by_unit : {false, true}) {
                std::vector<std::tuple<int, int, const void *>> want, got;
                for (int u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
                    if (!(set & (1u << u))) continue;
                    for (int i = 0; i < 5; ++i)
                        if (l.el[i] && (l.el[i]->h.obj_flags & 1) && static_cast<int>(l.el[i]->unit) == u) {
                            want.emplace_back(u, i, static_cast<const void *>(l.el[i]));
                            if (by_unit) break;
                        }
                }
                ZEXobject_LIST_it it;
                for (ZEXobject_LIST_it_begin(&it, &l, &set); !ZEXobject_LIST_it_is_end(&it);) {
                    got.emplace_back(ZEXobject_LIST_it_get_unit(&it), ZEXobject_LIST_it_get_idx(&it), ZEXobject_LIST_it_get_element(&it));
                    if (by_unit) ZEXobject_LIST_it_next_unit(&it);
                    else ZEXobject_LIST_it_next(&it);
                }
                ASSERT_EQ(got, want) << "fill " << code << " units " << +set << (by_unit ? " by unit" : "");
                cases += want.empty() ? 0 : 1;
            }
    }
    EXPECT_GT(cases, 1000);

    // The list without units: every slot empty, out of use or in use.
    PList &pl = r->plist;
    PEl plain[4] = {};
    const Unhook<PList> unhook_plain{pl};
    for (int code = 0; code < 3 * 3 * 3 * 3; ++code) {
        std::vector<std::pair<int, const void *>> want, got;
        int c = code;
        for (int i = 0; i < 4; ++i, c /= 3) {
            plain[i].h.obj_flags = c % 3 == 2 ? 1 : 0;
            pl.el[i] = c % 3 == 0 ? nullptr : &plain[i];
            if (c % 3 == 2) want.emplace_back(i, &plain[i]);
        }
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, &pl, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            EXPECT_EQ(ZEXobject_LIST_it_get_unit(&it), 0);
            got.emplace_back(ZEXobject_LIST_it_get_idx(&it), ZEXobject_LIST_it_get_element(&it));
        }
        ASSERT_EQ(got, want) << "fill " << code;
    }
}

// ---- units -----------------------------------------------------------------------

std::vector<std::pair<int, int>> slots(ZEXobject_units_set set, uint32_t cap, uint32_t per, uint32_t flags,
                                       int stop_at = -1, uint8_t stop = 0) {
    ZEXobject_units_set_iterator it;
    std::vector<std::pair<int, int>> v;
    ZEXobject_units_set_iterator_create(&it, &set, 1, cap, per, flags);
    for (int32_t i = ZEXobject_units_set_iterator_next(&it); it.end >= 0; i = ZEXobject_units_set_iterator_next(&it)) {
        EXPECT_EQ(i, it.idx);
        v.emplace_back(int{it.unit}, i);
        if (i == stop_at) it.stop = stop;
    }
    EXPECT_EQ(ZEXobject_units_set_iterator_next(&it), -1);
    return v;
}

TEST_F(Reflection, UnitsSetIteratorWalksTheBlocksOfTheUnits) {
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(slots(0x05, 10, 2, 0), (V{{0, 0}, {0, 1}, {2, 4}, {2, 5}}));
    EXPECT_EQ(slots(0x1F, 5, 1, 0), (V{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    // No common block: unit 1 starts at slot 0.
    EXPECT_EQ(slots(0x1F, 6, 3, ZEXOBJECT_UNITS_IT_NO_COMMON), (V{{1, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}));
    // The capacity cuts the last blocks.
    EXPECT_EQ(slots(0x18, 7, 2, 0), (V{{3, 6}}));
    // Stop marks: 1 finishes the unit, 2 ends the walk.
    EXPECT_EQ(slots(0x07, 9, 3, 0, 0, 1), (V{{0, 0}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}}));
    EXPECT_EQ(slots(0x07, 9, 3, 0, 4, 2), (V{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}));
    EXPECT_TRUE(slots(0, 9, 3, 0).empty());
    EXPECT_EQ(*ZEXobject_get_all_units_set(), 0x1F);
    const ZEXobject_units_set s = 0x0B;
    EXPECT_STREQ(ZEXobject_units_set_stringize_static(&s), "{0,1,3}");
}

TEST_F(Reflection, NamesWithUnit) {
    struct Case {
        const char *name;
        int rc, unit;
        const char *rest;
    };
    const Case cases[] = {
        {"u2 10.0.0.1/24", 0, 2, "10.0.0.1/24"}, {"u0 x", 0, 0, "x"},  {"plain", 0, 0, "plain"},
        {"u1", 0, 0, "u1"},                      {"u5 x", -1, 0, ""}, {"u12 x", -1, 0, ""},
        {"ux y", 0, 0, "ux y"},
    };
    for (const Case &c : cases) {
        int32_t unit = -9;
        const char *rest = nullptr;
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_obj_name_with_unit_parse(c.name, &unit, &rest, &err), c.rc) << c.name;
        if (c.rc == 0) {
            EXPECT_EQ(unit, c.unit) << c.name;
            EXPECT_STREQ(rest, c.rest) << c.name;
        } else {
            EXPECT_NE(+err.text[0], 0);
            EXPECT_EQ(+err.end, err.text + strlen(err.text));
        }
    }
    char buf[16];
    EXPECT_EQ(ZEXobject_obj_name_with_unit_stringize(3, "abc", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "u3 abc");
    EXPECT_EQ(ZEXobject_obj_name_with_unit_stringize(3, "abcdefghijklm", buf, sizeof buf), -1);
    EXPECT_EQ(ZEXobject_obj_name_with_unit_stringize(5, "a", buf, sizeof buf), -1);
    EXPECT_EQ(ZEXobject_obj_name_with_unit_fmt_stringize(1, buf, sizeof buf, "bgp %u", 65000u), 0);
    EXPECT_STREQ(buf, "u1 bgp 65000");
    EXPECT_EQ(ZEXobject_obj_name_with_unit_fmt_stringize(1, buf, sizeof buf, "bgp %u", 4200000000u), -1);
}

// ---- checked set, error records and object errors --------------------------------

TEST_F(Reflection, SetFromTextRunsTheChecksBeforeStoring) {
    RootPtr r;
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    ZEXobject_clear_flags(r.r);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "num", "13", &err, nullptr), -1);
    EXPECT_STREQ(err.text, "num 13 is refused");
    EXPECT_EQ(+r->attrs.num, 7u);
    EXPECT_EQ(check_seen().size, 4u);
    EXPECT_EQ(+r->h.obj_flags, 1);  // nothing marked
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "num", "12", &err, nullptr), 0);
    EXPECT_EQ(+r->attrs.num, 12u);
    EXPECT_EQ(+r->attrs.h.obj_flags, 7);
    EXPECT_EQ(+r->h.obj_flags, 5);
    // A reset gives the initial record's value; the check sees (null, 0).
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "num", nullptr, &err, nullptr), 0);
    EXPECT_EQ(+r->attrs.num, 7u);
    EXPECT_EQ(check_seen().value, nullptr);
    EXPECT_EQ(check_seen().size, 0u);
    // The initial record decides, not the descriptor's default.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "lease", "5", &err, nullptr), 0);
    EXPECT_EQ(+r->attrs.lease, 5u);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "lease", nullptr, &err, nullptr), 0);
    EXPECT_EQ(+r->attrs.lease, 3600u);

    struct Case {
        const char *key, *text;
    };
    const Case bad[] = {{"num", "x"}, {"num", "-1"}, {"num", "4294967296"}, {"flag", "yes"},
                        {"name", "12345678"}, {"mode", "up"}, {"bits", "33"}, {"nokey", "1"}, {"odd", "1"}};
    for (const Case &c : bad) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, c.key, c.text, &err, nullptr), -1) << c.key;
        EXPECT_NE(+err.text[0], 0) << c.key;
    }
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "mode", "on", &err, nullptr), 0);
    EXPECT_EQ(+r->attrs.mode, 1u);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "bits", "0,2", &err, nullptr), 0);
    EXPECT_EQ(+r->attrs.bits[2], 0x05);

    // The second check reports through the object-error context.
    ZEXobject_error_ctx *ctx = ZEXobject_error_ctx_create();
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(r.r, &r->attrs, "tiny", "99", &err, ctx), -1);
    EXPECT_EQ(+r->attrs.tiny, 0);
    ASSERT_EQ(ZEXobject_error_ctx_count(ctx), 1u);
    EXPECT_EQ(ZEXobject_error_ctx_object(ctx, 0), &r->attrs);
    EXPECT_STREQ(ZEXobject_error_ctx_key(ctx, 0), "tiny");
    EXPECT_STREQ(ZEXobject_error_ctx_text(ctx, 0), "tiny 99 is refused");
    EXPECT_EQ(ZEXobject_error_ctx_text(ctx, 1), nullptr);
    const std::string longtext(2000, 'x');
    EXPECT_EQ(ZEXobject_add_error(r.r, "k", ctx, "%s", longtext.c_str()), 0);
    EXPECT_EQ(strlen(ZEXobject_error_ctx_text(ctx, 1)), 767u);
    ZEXobject_error_ctx_reset(ctx);
    EXPECT_EQ(ZEXobject_error_ctx_count(ctx), 0u);
    ZEXobject_error_ctx_free(ctx);
}

TEST_F(Reflection, PrintSizeObjectsLogsOnlyWhenAsked) {
    EXPECT_EQ(ZEXobject_print_size_objects(0, dflt.r), 0);
    EXPECT_TRUE(log().empty());
    SYSLOG_flag_set(SYSLOG_MODULE_REF, 4, 1);
    EXPECT_EQ(ZEXobject_print_size_objects(0, dflt.r), 0);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find(std::to_string(sizeof(Root)) + " bytes"), std::string::npos) << log()[0];
}

TEST_F(Reflection, ErrorRecordClearAndUnits) {
    ZEXobject_error_description err;
    memset(&err, 'x', sizeof err);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(+err.text[0], 0);
    EXPECT_EQ(+err.units, 0u);
    EXPECT_EQ(+err.end, err.text);
    const ZEXobject_units_set a = 0x03, b = 0x08;
    ZEXobject_error_description_add_units(&err, &a);
    ZEXobject_error_description_add_units(&err, &b);
    EXPECT_EQ(+err.units, 0x0Bu);
}

TEST_F(Reflection, ReflectionClearReleasesTheArraysOnce) {
    static ZEXobject_ref_slot_t slot;
    static const zex::AttrDecl attrs[] = {zex::attr(ZEXOBJ_T_U32, {9, 4}, "b"), zex::attr(ZEXOBJ_T_U32, {13, 4}, "a")};
    static const zex::NodeDecl decl = zex::leaf("tmp_ref_init", attrs);
    ZEXobject_ref_t *ref = zex::build(slot, decl);
    EXPECT_NE(+ref->attr[0].key, attrs[1].key);  // a heap copy
    EXPECT_STREQ(ref->attr[0].key, "a");
    ZEXobject_reflection_clear(ref);
    EXPECT_EQ(+ref->attr, nullptr);
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ref), 0u);
    EXPECT_EQ(zex::build(slot, decl), ref);  // the guard stays: no rebuild
    EXPECT_EQ(+ref->attr, nullptr);
}

}  // namespace

namespace {

// An attribute that a new element's entry leaves out has the element type's
// initial value, whatever the list's create callback set; an attribute that
// the entry names keeps the file's value. The private callback still runs.
TEST_F(Reflection, NewElementsTakeInitialValuesForAttributesTheFileLeavesOut) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"inline":{"seven":{},"eight":{"value":7}}})"), 0) << ::testing::PrintToString(log());
    ASSERT_EQ(calls().create, 2);
    const El *seven = nullptr, *eight = nullptr;
    for (const El &e : r->inl.el) {
        if (!strcmp(e.name, "seven")) seven = &e;
        if (!strcmp(e.name, "eight")) eight = &e;
    }
    ASSERT_TRUE(seven && eight);
    EXPECT_EQ(+seven->value, 5u);
    EXPECT_EQ(+eight->value, 7u);
    EXPECT_EQ(+seven->owner, 100u + static_cast<uint32_t>(seven - r->inl.el));
    // What is saved reads back the same: the initial value is left out.
    const std::string saved = save(r.r);
    EXPECT_NE(+saved.find(R"("inline":{"seven":{},"eight":{"value":7}})"), std::string::npos) << saved;
}

}  // namespace
