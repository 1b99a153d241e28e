// DHCP options, vendor classes and vendor sub-options: the option lists of a
// pool, the sub-option lists of a pool and of a vendor class, and the rules
// that keep option 43 consistent and within its 255 bytes.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "internal.hpp"
#include "core/creation_rules.hpp"

namespace {

using zex::dhcp::given;
using O = ZEXconfig_dhcp_server_option_t;
using OL = ZEXconfig_dhcp_server_pool_options_t;
using SL = ZEXconfig_dhcp_server_vendor_subopts_t;
using V = ZEXconfig_dhcp_server_vendor_id_t;
using VL = ZEXconfig_dhcp_server_vendor_ids_t;
using Pool = ZEXconfig_dhcp_server_pool_t;
using Data = ZEXconfig_dhcp_server_option_data_t;

// Keeps the options, vendor classes and vendor sub-options of the DHCP server. Options and
// sub-options share one record and differ in type, reflection and checks. A new entry passes
// through its list's create, which applies the creation rules and takes a slot, and then through
// the element's name_set, which stores the code or name. Option 43 and the sub-options of a pool
// exclude each other, as do the option text and the sub-options of a vendor class, so the rule is
// tested when either side is added and again over the whole root.
constexpr uint32_t kOption43Max = 255;

using zex::dhcp::option_code;


// Finds the slot of the option whose code is the number in name; option and sub-option lists can
// share it because both hold the same record. A null list or a name that gives no code yields -1,
// so a negative result covers both a bad call and an absent code.
template <typename L>
int search_code(void *list, const char *name, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}})) return -1;
    uint8_t code;
    if (!option_code(name, &code)) return -1;
    return zex::og::find(static_cast<const L *>(list), [&](const O &o) { return o.code == code; });
}

// Whether hexadecimal option text carries "0x" anywhere, which then does not count.
bool strnstr_0x(const Data &d) {
    // The text may fill its field without a terminator, so the length is bounded by the field
    // size.
    const size_t n = strnlen(d.text, sizeof d.text);
    // Comparing i + 1 with n keeps an empty text out of the loop; n - 1 would wrap around for n =
    // 0.
    for (size_t i = 0; i + 1 < n; ++i)
        if (d.text[i] == '0' && d.text[i + 1] == 'x') return true;
    return false;
}

// The bytes a sub-option takes in option 43: its code, its length and its
// data; -1 for a form that is not counted.
int encoded_size(const Data &d) {
    // The 2 stands for the code byte and the length byte, so 5 characters of text take 7 bytes.
    if (d.form == ZEXCONFIG_DHCP_OPTION_ASCII) return d.length + 2;
    if (d.form == ZEXCONFIG_DHCP_OPTION_HEX) {
        // For hexadecimal text the length counts characters, two to a byte, and the prefix carries
        // no data: 0x0104 has length 6, leaves 4 digits and takes 4 / 2 + 2 = 4 bytes.
        const int chars = strnstr_0x(d) ? d.length - 2 : d.length;
        return chars / 2 + 2;
    }
    // The option-data check treats this result in two ways: a stored neighbour of such a form adds
    // nothing to the sum, while a new value of such a form is refused.
    return -1;
}

constexpr zex::AttrDecl kOptionAttrs[] = {zex::attr(ZEXOBJ_T_DHCP_OPTION, ZEX_FIELD(O, option_data), "option-data")};
// The same field of the same record as for a plain option, but with a check attached, because
// sub-options have to fit together into option 43 while a plain option stands alone.
constexpr zex::AttrDecl kSubAttrs[] = {zex::attr(ZEXOBJ_T_DHCP_OPTION, ZEX_FIELD(O, option_data), "option-data")
                                           .with_check(ZEXconfig_check_dhcp_server_vendor_subopt_option_data)};
constexpr zex::NodeDecl kOptionDecl = zex::leaf("dhcp_server_option_ref_init", kOptionAttrs);
constexpr zex::NodeDecl kSubDecl = zex::leaf("dhcp_server_vendor_subopt_ref_init", kSubAttrs);
// The check refuses the text while the class has sub-options, which is the other half of the rule
// that owner_rule applies when a sub-option is created.
constexpr zex::AttrDecl kVendorAttrs[] = {zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(V, vendor_spec_opts), "vendor-spec-opts")
                                              .with_check(ZEXconfig_check_dhcp_server_vendor_id_vendor_spec_opts)};
// The sub-option list is embedded in the vendor class record rather than pointed to, so it lives
// and dies with its class.
constexpr zex::ChildDecl kVendorChildren[] = {
    zex::child(ZEX_FIELD(V, vendor_subopts), "vendor-subopts", ZEXconfig_dhcp_server_vendor_subopts_reflection_init)};
constexpr zex::NodeDecl kVendorDecl = zex::map("dhcp_server_vendor_id_ref_init", kVendorAttrs, kVendorChildren);

constexpr zex::NodeDecl kOptionsDecl = ZEX_DHCP_PLIST(dhcp_server_pool_options, OL, dhcp_server_option, O);
// Both this list and the option list hold O records. The element name given to the macro selects
// the sub-option functions, and with them the name handling and the size check.
constexpr zex::NodeDecl kSubsDecl = ZEX_DHCP_PLIST(dhcp_server_vendor_subopts, SL, dhcp_server_vendor_subopt, O);
constexpr zex::NodeDecl kVendorsDecl = ZEX_DHCP_PLIST(dhcp_server_vendor_ids, VL, dhcp_server_vendor_id, V);

// Prepares an option or sub-option record. When the header cannot be set up the data fields stay
// untouched. Code 0 is a placeholder until name_set stores the real one.
template <typename E>
void init_option(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (E *e = zex::dhcp::init_element<E>(o, parent, type, ref, fn, line)) {
        e->code = 0;
        ZEXconfig_dhcp_server_option_data_init(&e->option_data);
    }
}

// Gives the code as decimal text, which is the element's name. The text stays valid until the next
// call, because one static buffer serves all callers; two names cannot be held at the same time.
const char *code_name(const void *o, const char *fn, int line) {
    // Three digits for the largest code, 255, and the terminator.
    static char buf[4];
    if (!given(fn, line, {{o, "o"}})) return nullptr;
    snprintf(buf, sizeof buf, "%hhu", static_cast<const O *>(o)->code);
    return buf;
}

// The suboption create's rule that reads the list's owner: a pool without
// option 43, a vendor id without vendor-specific options. The create runs it
// on a new suboption, the validation on every list holding one (a later
// change to the owner may break it).
int owner_rule(const void *list, ZEXobject_error_description *err) {
    // The owner is recognised by the type in its header, not by the pointer alone. A list whose
    // parent is neither a pool nor a vendor class passes the rule.
    if (const Pool *pool = zex::dhcp::parent_as<const Pool>(list, ZEXconfig_type__dhcp_server_pool)) {
        if (zex::og::find(&pool->options, [](const O &o) { return o.code == 43; }) >= 0)
            return zex::err::write(err, "vendor-specific already configured as command 'option 43'"), -1;
    } else if (const V *v = zex::dhcp::parent_as<const V>(list, ZEXconfig_type__dhcp_server_vendor_id)) {
        // A non-zero first character is what marks the option text as set.
        if (v->vendor_spec_opts[0])
            return zex::err::write(err, "vendor-specific-suboptions already configured as command 'vendor-specific-options'"),
                   -1;
    }
    return 0;
}

// The owner rule of one owner's suboptions, when it holds one: the first
// refusal goes into err with the suboption's path.
template <class Owner>
int owner_rechecked(const Owner &owner, const char *owners, ZEXobject_error_description *err) {
    // The predicate accepts whatever it is shown, so the result is simply the first sub-option. An
    // owner without any has nothing to contradict and passes.
    const int first = zex::og::find(&owner.vendor_subopts, [](const auto &) { return true; });
    if (first < 0) return 0;
    // The reason goes into a record of its own, because err is to receive the path, the
    // sub-option's name and this reason together.
    ZEXobject_error_description why{};
    if (owner_rule(&owner.vendor_subopts, &why) == 0) return 0;
    char path[96];
    // The precision limits the read to the name field even if it has no terminator. For a pool
    // named lan the path becomes dhcp-server.pools["lan"].vendor-subopts.
    snprintf(path, sizeof path, "dhcp-server.%s[\"%.*s\"].vendor-subopts", owners, static_cast<int>(sizeof owner.name), owner.name);
    const char *own = ZEXconfig_dhcp_server_vendor_subopt_name_get(owner.vendor_subopts.element[first]);
    return zex::core::creation_rule_broken(err, path, own ? own : "", why);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(dhcp_server_option, kOptionDecl)
ZEX_REFLECTION_INIT(dhcp_server_vendor_subopt, kSubDecl)
ZEX_REFLECTION_INIT(dhcp_server_vendor_id, kVendorDecl)
ZEX_REFLECTION_INIT(dhcp_server_pool_options, kOptionsDecl)
ZEX_REFLECTION_INIT(dhcp_server_vendor_subopts, kSubsDecl)
ZEX_REFLECTION_INIT(dhcp_server_vendor_ids, kVendorsDecl)

void ZEXconfig_init_dhcp_server_pool_options(void *o, void *parent) {
    // init_list zeroes the element pointers and frees nothing, so a list that still owns elements
    // has to be cleared before it is initialised again.
    zex::dhcp::init_list<OL>(o, parent, ZEXconfig_type__dhcp_server_pool_options,
                             ZEXconfig_dhcp_server_pool_options_reflection_init, __func__, __LINE__);
}
void ZEXconfig_init_dhcp_server_vendor_subopts(void *o, void *parent) {
    zex::dhcp::init_list<SL>(o, parent, ZEXconfig_type__dhcp_server_vendor_subopts,
                             ZEXconfig_dhcp_server_vendor_subopts_reflection_init, __func__, __LINE__);
}
void ZEXconfig_init_dhcp_server_vendor_ids(void *o, void *parent) {
    zex::dhcp::init_list<VL>(o, parent, ZEXconfig_type__dhcp_server_vendor_ids,
                             ZEXconfig_dhcp_server_vendor_ids_reflection_init, __func__, __LINE__);
}
void ZEXconfig_init_dhcp_server_option(void *o, void *parent) {
    init_option<O>(o, parent, ZEXconfig_type__dhcp_server_option, ZEXconfig_dhcp_server_option_reflection_init, __func__,
                   __LINE__);
}
void ZEXconfig_init_dhcp_server_vendor_subopt(void *o, void *parent) {
    init_option<O>(o, parent, ZEXconfig_type__dhcp_server_vendor_subopt, ZEXconfig_dhcp_server_vendor_subopt_reflection_init,
                   __func__, __LINE__);
}
void ZEXconfig_init_dhcp_server_vendor_id(void *o, void *parent) {
    V *v = zex::dhcp::init_element<V>(o, parent, ZEXconfig_type__dhcp_server_vendor_id,
                                      ZEXconfig_dhcp_server_vendor_id_reflection_init, __func__, __LINE__);
    // Without a valid header the record is left as it is, nested list included.
    if (!v) return;
    memset(v->name, 0, sizeof v->name);
    memset(v->vendor_spec_opts, 0, sizeof v->vendor_spec_opts);
    // The class is passed as the parent of its nested list. owner_rule follows that pointer to
    // reach the class, so with another parent the rule would silently pass.
    ZEXconfig_init_dhcp_server_vendor_subopts(&v->vendor_subopts, v);
}

// The default record is built on the first call and kept for the life of the process. Each caller
// gets the same pointer, so a change made through it would be seen by all of them.
void *ZEXconfig_dhcp_server_option_default_get(void) {
    static O *rec = zex::og::default_record<O>(ZEXconfig_init_dhcp_server_option);
    return rec;
}
void *ZEXconfig_dhcp_server_vendor_subopt_default_get(void) {
    static O *rec = zex::og::default_record<O>(ZEXconfig_init_dhcp_server_vendor_subopt);
    return rec;
}
void *ZEXconfig_dhcp_server_vendor_id_default_get(void) {
    static V *rec = zex::og::default_record<V>(ZEXconfig_init_dhcp_server_vendor_id);
    return rec;
}

const char *ZEXconfig_dhcp_server_option_name_get(const void *o) { return code_name(o, __func__, __LINE__); }
// Stores the code only after the whole name has been accepted, so a failed call leaves the
// previous code in place.
int ZEXconfig_dhcp_server_option_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    uint8_t code;
    if (!option_code(name, &code)) return -1;
    static_cast<O *>(o)->code = code;
    return 0;
}
// Uses a buffer of its own, apart from the one in code_name, so a sub-option's name obtained here
// survives a call of the option's name_get but not a second call of this function.
const char *ZEXconfig_dhcp_server_vendor_subopt_name_get(const void *o) {
    static char buf[4];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    snprintf(buf, sizeof buf, "%hhu", static_cast<const O *>(o)->code);
    return buf;
}
int ZEXconfig_dhcp_server_vendor_subopt_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    uint8_t code;
    if (!option_code(name, &code)) {
        ZEX_LOG_ERR("<%s> invalid suboption code: '%s'", __func__, name);
        return -1;
    }
    static_cast<O *>(o)->code = code;
    return 0;
}
// A vendor class name is kept within its field with its terminator.
const char *ZEXconfig_dhcp_server_vendor_id_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    // This points into the record itself, unlike the code names, so it changes with the record and
    // must not outlive it.
    return static_cast<const V *>(o)->name;
}
// Reports success however long the name is; fitting it into the field is left to copy_cut.
int ZEXconfig_dhcp_server_vendor_id_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<V *>(o)->name, name);
    return 0;
}

// The code returns to 0 together with the data, because the reset runs the full init. The element
// keeps its slot and its parent.
int ZEXconfig_dhcp_server_option_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_option, ZEXconfig_init_dhcp_server_option,
                                    __func__, __LINE__, false);
}
int ZEXconfig_dhcp_server_vendor_subopt_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_vendor_subopt,
                                    ZEXconfig_init_dhcp_server_vendor_subopt, __func__, __LINE__, false);
}
// This init zeroes the pointers of the nested sub-option list. What those pointers own must
// therefore be released by the clear that reset_element runs first.
int ZEXconfig_dhcp_server_vendor_id_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_vendor_id, ZEXconfig_init_dhcp_server_vendor_id,
                                    __func__, __LINE__);
}

// Reports a free slot without filling it; create makes its own scan and does not depend on this
// answer.
int ZEXconfig_dhcp_server_pool_options_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<OL>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_vendor_subopts_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<SL>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_vendor_ids_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<VL>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_pool_options_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    return search_code<OL>(l, name, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_vendor_subopts_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    return search_code<SL>(l, name, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_vendor_ids_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}})) return -1;
    // The comparison stops at the field size, so a name is never read beyond its array.
    return zex::og::find(static_cast<const VL *>(l), [&](const V &v) { return strncmp(v.name, name, sizeof v.name) == 0; });
}
int ZEXconfig_dhcp_server_pool_options_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<OL *>(l), idx, "options->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp_server_vendor_subopts_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<SL *>(l), idx, "subopts->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp_server_vendor_ids_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<VL *>(l), idx, "vendor_ids->element[idx]", __func__, __LINE__);
}

// Tests the owner rule again for each pool and vendor class in use, pools first, and stops at the
// first refusal. The creates saw the owner only as it was at that moment, and it can have changed
// since.
int ZEXconfig_dhcp_server_vendor_subopts_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    const ZEXconfig_dhcp_server_t &server = static_cast<const ZEXconfig_root_t *>(root)->dhcp_server;
    for (uint32_t i = 0; i < std::size(server.pools.element); ++i)
        if (const Pool *p = server.pools.element[i]; ZEXobject_in_use(p) && owner_rechecked(*p, "pools", err) != 0) return -1;
    for (uint32_t i = 0; i < std::size(server.vendor_ids.element); ++i)
        if (const V *v = server.vendor_ids.element[i]; ZEXobject_in_use(v) && owner_rechecked(*v, "vendor-ids", err) != 0) return -1;
    return 0;
}

// Refuses codes that belong to a dedicated command and option 43 beside existing sub-options, then
// takes a slot. All refusals come before the slot is taken, so a refused create leaves the list
// unchanged.
int ZEXconfig_dhcp_server_pool_options_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    uint8_t code;
    if (!option_code(name, &code)) return -1;
    struct Own {
        uint8_t code;
        const char *text;
    };
    // Options that have their own command, each with the message that names it: creating option 6
    // ends here and points to dns-server.
    static constexpr Own kOwn[] = {{3, "use command default-router for configuring DHCP option 3"},
                                   {6, "use command dns-server for configuring DHCP option 6"},
                                   {15, "use command domain-name for configuring DHCP option 15"},
                                   {44, "use command netbios-nameserver for configuring DHCP option 44"}};
    for (const Own &o : kOwn)
        if (o.code == code) return zex::err::write(err, "%s", o.text), -1;
    // Vendor sub-options are themselves sent as option 43, so a pool can have one or the other.
    // owner_rule guards the opposite order, where option 43 exists first.
    if (code == 43) {
        const Pool *pool = zex::dhcp::parent_as<const Pool>(list, ZEXconfig_type__dhcp_server_pool);
        if (pool && zex::og::find(&pool->vendor_subopts, [](const O &) { return true; }) >= 0)
            return zex::err::write(err, "DHCP option 43 already configured as command vendor-specific"), -1;
    }
    // The code parsed above served only the tests. The slot returned still holds its earlier or
    // initial code, and name_set has to follow with the same name.
    return zex::dhcp::take(static_cast<OL *>(list), err, ZEXconfig_init_dhcp_server_option,
                           "Maximum number of options: %d, delete some first", "options->element[idx]", __func__, __LINE__);
}

int ZEXconfig_dhcp_server_vendor_subopts_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // The rule runs before a slot is taken. The name needs only to be present at this point; its
    // number is parsed by name_set.
    if (owner_rule(list, err) != 0) return -1;
    return zex::dhcp::take(static_cast<SL *>(list), err, ZEXconfig_init_dhcp_server_vendor_subopt,
                           "Maximum number of suboptions: %d, delete some first", "subopts->element[idx]", __func__, __LINE__);
}

int ZEXconfig_dhcp_server_vendor_ids_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // A vendor class has no rule to meet here beyond a free slot; its conflicts arise later, when
    // its text or sub-options are set.
    return zex::dhcp::take(static_cast<VL *>(list), err, ZEXconfig_init_dhcp_server_vendor_id,
                           "Maximum number of vendor IDs: %d, delete some first", "vendor_ids->element[idx]", __func__, __LINE__);
}

int ZEXconfig_dhcp_server_pool_options_default(void *l, void *root, ZEXobject_error_description *err) {
    return zex::dhcp::reset_list<OL>(l, root, err, ZEXconfig_type__dhcp_server_pool_options, ZEXconfig_dhcp_server_option_default,
                                     __func__, __LINE__);
}
int ZEXconfig_dhcp_server_vendor_ids_default(void *l, void *root, ZEXobject_error_description *err) {
    return zex::dhcp::reset_list<VL>(l, root, err, ZEXconfig_type__dhcp_server_vendor_ids,
                                     ZEXconfig_dhcp_server_vendor_id_default, __func__, __LINE__);
}
// The sub-option list also empties its slots.
int ZEXconfig_dhcp_server_vendor_subopts_default(void *l, void *root, ZEXobject_error_description *err) {
    // This call also refuses a null list or one of another type, which is why the casts below need
    // no test of their own.
    if (zex::dhcp::reset_list<SL>(l, root, err, ZEXconfig_type__dhcp_server_vendor_subopts,
                                  ZEXconfig_dhcp_server_vendor_subopt_default, __func__, __LINE__) != 0)
        return -1;
    // The parent is saved before the clear because init needs it again; owner_rule finds the owner
    // through it.
    void *parent = static_cast<SL *>(l)->hdr.parent;
    ZEXobject_clear(l, root, err, 0);
    ZEXconfig_init_dhcp_server_vendor_subopts(l, parent);
    return 0;
}

int ZEXconfig_dhcp_server_vendor_subopts_names_get(void *, void *list, const char *, char **buf, uint32_t *size,
                                                   uint32_t *used) {
    if (!given(__func__, __LINE__, {{list, "o"}, {buf, "buf"}, {size, "size"}, {used, "used"}})) return -1;
    // The names share one static buffer that the next round overwrites, so the pointer passed on
    // is good for this round only.
    for (const O *o : zex::dhcp::ptrs(*static_cast<const SL *>(list)))
        if (ZEXobject_in_use(o) && ZEXconfig_buffer_add(buf, size, used, code_name(o, __func__, __LINE__)) != 0) return -1;
    return 0;
}
int ZEXconfig_dhcp_server_vendor_subopts_filter_init(void *filter, const char *text) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    // Only the first byte of the filter is written and the text is not read. The companion
    // function below answers 0 for each object, so no sub-option is filtered out.
    static_cast<uint8_t *>(filter)[0] = 1;
    return 0;
}
int ZEXconfig_dhcp_server_vendor_subopts_filter_is_filtered_object(void *, const void *) { return 0; }

int ZEXconfig_check_dhcp_server_vendor_id_vendor_spec_opts(void *root, void *o, const void *v, uint32_t size,
                                                           ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}})) return -1;
    // A general message is put in first so that the early failures below already have a text;
    // later refusals write their own. It is also there after a success, so the return value alone
    // tells the outcome.
    zex::err::write(err, "check 'vendor specific options': internal error");
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    // No value with size 0 ends here with 0, which lets the text be removed without further tests.
    if (g <= 0) return g;
    if (zex::og::find(&static_cast<const V *>(o)->vendor_subopts, [](const O &) { return true; }) >= 0)
        return zex::err::write(err, "check 'vendor specific options': vendor-specific-suboptions already configured"), -1;
    // Two digits mean that the code and the length are one byte each, written as two hexadecimal
    // characters.
    if (zex::dhcp::check_vendor_spec_text(static_cast<const char *>(v), size, 2, __func__) != 0)
        return zex::err::write(err, "check 'vendor specific options': bad option string"), -1;
    return 0;
}

// Checks that this sub-option's new data and the stored data of its neighbours fit into option 43
// together.
int ZEXconfig_check_dhcp_server_vendor_subopt_option_data(void *root, void *o, const void *v, uint32_t size,
                                                          ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    if (!v) return size == 0 ? 0 : -1;
    if (size == 0) return ZEXlog_is_eq_u(__func__, __LINE__, "size", 0, 0), -1;
    const O *self = static_cast<const O *>(o);
    int total = 0;
    // A sub-option without a list has no neighbours, and its own size alone is held against the
    // limit.
    if (const auto *list = static_cast<const SL *>(self->hdr.parent))
        for (const O *s : zex::dhcp::ptrs(*list))
            if (ZEXobject_in_use(s) && s->code != self->code) total += std::max(encoded_size(s->option_data), 0);
    // v is untyped and has to point at a whole option-data record; the copy avoids any demand on
    // its alignment.
    Data d;
    memcpy(&d, v, sizeof d);
    const int mine = encoded_size(d);
    if (mine < 0) return -1;
    // Exactly 255 is still allowed. With ASCII neighbours of 100 and 120 characters the sum is 102
    // + 122 = 224, so 29 new characters (31 bytes) fit and 30 do not.
    if (total + mine <= static_cast<int>(kOption43Max)) return 0;
    zex::err::write(err, "check 'vendor-specific': maximum DHCP option 43 length can not be greater than 255");
    return -1;
}

}  // extern "C"

// The chain of code-length-data entries of a vendor-specific text, each field
// `digits` hexadecimal characters: 0 when its last entry ends within size.
int zex::dhcp::check_vendor_spec_text(const char *text, uint32_t size, int digits, const char *fn) {
    const char *s = text;
    if (s[0] == '0' && s[1] == 'x') s += 2;
    const size_t len = strnlen(s, size);
    size_t pos = 0;
    // Steps from entry to entry by the lengths they claim. With two digits and size 12,
    // 0104c0a80001 has code 01 and length 04, so pos becomes 4 + 8 = 12 and the chain ends exactly
    // at size. A length of 05 would give 14 and be refused.
    while (pos < len) {
        // Room for four characters and a terminator, so digits must not exceed 4. Zero filling
        // terminates a shorter field.
        char field[5] = {};
        const size_t at = pos + static_cast<size_t>(digits);
        // The second bound keeps the read inside the text when it breaks off in the middle of an
        // entry.
        for (int i = 0; i < digits && at + static_cast<size_t>(i) < len; ++i) field[i] = s[at + static_cast<size_t>(i)];
        int l = 0;
        zex::core::KeyScan(field).num(l, sizeof field, 16);
        ZEX_LOG_DBG("<%s> Option len str: '%s'", fn, field);
        ZEX_LOG_DBG("<%s> Option len: '%d'", fn, static_cast<int>(l));
        // The two header fields plus two characters per data byte. The header part is never zero
        // for a positive digits, so the loop advances even over entries of length 0.
        pos += 2 * static_cast<size_t>(digits) + 2 * static_cast<size_t>(l);
    }
    ZEX_LOG_DBG("<%s> Option sting: '%s'", fn, s);
    ZEX_LOG_DBG("<%s> Option sting size: %zu", fn, static_cast<size_t>(size));
    ZEX_LOG_DBG("<%s> Option sting len:  %u", fn, static_cast<unsigned>(len));
    ZEX_LOG_DBG("<%s> Offset: %d", fn, static_cast<int>(pos));
    return pos > size ? -1 : 0;
}
