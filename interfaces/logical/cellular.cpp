// Cellular profiles: the data-connection settings that modems name by their
// profile number, under the top-level node "cellular".
#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "slots.hpp"

using namespace zex::logical;

namespace {

using C = ZEXconfig_cellular_t;
using CP = ZEXconfig_cellular_profile_t;
using CPL = ZEXconfig_cellular_profiles_t;
constexpr uint32_t kCnt = ZEXCONFIG_CELLULAR_PROFILES_CNT;
// The element name "profile NN" holds two digits.
constexpr int kMaxNumber = 99;

// Unknown texts are stored as -1 and accepted.
constexpr zex::enums::Entry kIpTypes[] = {{1, "ipv4"}, {2, "ipv6"}};
// 0 has no entry here, although a fresh profile holds it: it stands for an IP type that has not
// been set.
constexpr ZEXconfig_enum_table_t kIpTypesT = zex::enums::table(kIpTypes);
constexpr zex::enums::Entry kAuths[] = {{0, "none"}, {1, "pap"}, {2, "chap"}, {3, "mschap"}, {4, "mschapv2"}, {5, "eap"}};
constexpr ZEXconfig_enum_table_t kAuthsT = zex::enums::table(kAuths);
// The value 0xFFFFFFFF is -1 seen as uint32_t, the number that an unknown text leaves in the
// field.
constexpr zex::enums::Enum kIpType{&kIpTypesT, "ZEXconfig_cellular_profile_ip_type_parse",
                       "%%%s-%s-%s: <%s> unknown ip type: '%s'", "%%%s-%s-%s: <%s> unknown ip type: '%d'", nullptr, 0xFFFFFFFFu,
                                   zex::enums::Unknown::store_and_pass};
constexpr zex::enums::Enum kAuth{&kAuthsT, "ZEXconfig_cellular_profile_allowed_auth_parse",
                     "%%%s-%s-%s: <%s> unknown ip type: '%s'", "%%%s-%s-%s: <%s> unknown allowed auth type: '%d'", nullptr,
                     0xFFFFFFFFu, zex::enums::Unknown::store_and_pass};

// The number after the first word of a name ("profile 4"), 0 when there is none.
int number_in(const char *name) {
    // Exactly one number must be read, otherwise the result is reset to 0. "profile 4" gives 4,
    // while "profile" and a null name give 0. A caller therefore cannot tell a missing number from
    // a written 0.
    int n = 0;
    if (name && zex::core::KeyScan(name).skip_word().num(n).count() != 1) n = 0;
    return n;
}

// The field number is a text and not the key of the profile. The key is the integer field profile,
// which is missing from this table because it travels in the element name. The declared default of
// allowed-auth is -1, whereas init stores 0, which reads as "none".
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(CP, number), "number"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(CP, apn), "apn"),
    zex::enumeration(ZEX_FIELD(CP, ip_type), "ip-type", ZEXconfig_cellular_profile_ip_type_stringize,
                     ZEXconfig_cellular_profile_ip_type_parse)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(CP, allowed_auth), "allowed-auth", ZEXconfig_cellular_profile_allowed_auth_stringize,
                     ZEXconfig_cellular_profile_allowed_auth_parse)
        .dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(CP, description), "description"),
};
constexpr zex::NodeDecl kDecl = zex::leaf("cellular_profile_ref_init", kAttrs);
// Elements are known by name, not by slot: name_get builds the name from the stored key and
// name_set reads the key back out of it. Create ignores the name it is given, so the key is set
// only once name_set runs.
constexpr zex::NodeDecl kListDecl = zex::list(
    "cellular_profiles_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(CP), ZEXconfig_cellular_profile_reflection_init, ZEXconfig_cellular_profile_name_get,
                     ZEXconfig_cellular_profile_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_cellular_profiles_names_get,
                   .search = ZEXconfig_cellular_profiles_search,
                   .create = ZEXconfig_cellular_profiles_create,
                   .alloc = ZEXconfig_cellular_profiles_alloc});
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(C, profiles), "profiles", ZEXconfig_cellular_profiles_reflection_init),
};
constexpr zex::NodeDecl kCellularDecl = zex::map("cellular_ref_init", {}, kChildren);

// Returns the lowest unused slot, or -1 when the list is full, and does not reserve it.
int first_free(void *list) {
    const auto &e = static_cast<CPL *>(list)->element;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&e[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(cellular, kCellularDecl)
ZEX_REFLECTION_INIT(cellular_profiles, kListDecl)
ZEX_REFLECTION_INIT(cellular_profile, kDecl)

void ZEXconfig_init_cellular_profile(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__cellular_profile, ZEXconfig_cellular_profile_reflection_init, __func__, __LINE__))
        return;
    auto *p = static_cast<CP *>(o);
    // 0 marks a profile without a number, which the list of names leaves out.
    p->profile = 0;
    // Only the first byte of each text is cleared. That makes them empty strings, but the bytes
    // behind it keep their old contents.
    p->number[0] = p->apn[0] = p->description[0] = 0;
    p->ip_type = p->allowed_auth = 0;
}

void ZEXconfig_init_cellular_profiles(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__cellular_profiles, ZEXconfig_cellular_profiles_reflection_init, __func__, __LINE__))
        return;
    // The elements get the list as their parent, not the cellular node above it.
    for (auto &e : static_cast<CPL *>(o)->element) ZEXconfig_init_cellular_profile(&e, o);
}

void ZEXconfig_init_cellular(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__cellular, ZEXconfig_cellular_reflection_init, __func__, __LINE__)) return;
    ZEXconfig_init_cellular_profiles(&static_cast<C *>(o)->profiles, o);
}

int ZEXconfig_cellular_profile_ip_type_parse(const char *str, uint32_t *data) { return zex::enums::parse(kIpType, str, data); }
const char *ZEXconfig_cellular_profile_ip_type_stringize(uint32_t value) { return zex::enums::stringize(kIpType, __func__, value); }
int ZEXconfig_cellular_profile_allowed_auth_parse(const char *str, uint32_t *data) { return zex::enums::parse(kAuth, str, data); }
const char *ZEXconfig_cellular_profile_allowed_auth_stringize(uint32_t value) { return zex::enums::stringize(kAuth, __func__, value); }

int ZEXconfig_cellular_profiles_names_get(void *, void *list, const char *, char **buff_str, uint32_t *buff_size,
                                          uint32_t *buff_curr_size) {
    return names_of<CPL>(__func__, list, buff_str, buff_size, buff_curr_size, [](const CP &e, long long &n) {
        // The callback hands over the number to print and returns whether the element is to be
        // listed at all.
        n = static_cast<int32_t>(e.profile);
        return e.profile != 0;
    });
}

int ZEXconfig_cellular_profiles_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    // Only looks: two calls in a row give the same index, while two calls of create give different
    // ones.
    return first_free(list);
}

int ZEXconfig_cellular_profiles_create(void *list, const char *, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {err, "err"}})) return -1;
    const int i = first_free(list);
    if (i < 0) return zex::err::write(err, "Maximum number of cellular profiles: %d, delete some first", kCnt), -1;
    // Marking the slot is what makes the next first_free pass over it. With slots 0 and 1 taken,
    // this call returns 2 and the next one 3.
    ZEXobject_set_in_use(&static_cast<CPL *>(list)->element[i].hdr, 1);
    return i;
}

int ZEXconfig_cellular_profiles_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    // A name without a number searches for 0. A negative number turns into a huge unsigned one,
    // for example -1 into 4,294,967,295, which name_set does not store, so such a search ends with
    // -1.
    const uint32_t n = static_cast<uint32_t>(number_in(name));
    const auto &e = static_cast<const CPL *>(list)->element;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&e[i]) && e[i].profile == n) return static_cast<int>(i);
    return -1;
}

const char *ZEXconfig_cellular_profile_name_get(const void *o) {
    // Sized for the longest permitted name: "profile 99" is ten characters plus the terminating
    // zero. The buffer is shared by all calls, so a caller must use or copy the name before asking
    // for the next one.
    static char buf[11];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    // A null result is treated as failure, so callers have to expect a null name.
    if (!ZEXconfig_snprintf(buf, sizeof buf, buf, "profile %d", static_cast<int>(static_cast<const CP *>(o)->profile)))
        return zex::null_line(__func__, __LINE__, "end", nullptr);
    return buf;
}

// A number that the two-digit name could not print back is refused, so that
// every named profile is saved under its own name.
int ZEXconfig_cellular_profile_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    const int n = number_in(name);
    // 0 passes, so a name without a number is stored as 0. 99 is the last accepted value; 100
    // would need twelve bytes in the name buffer.
    if (n < 0 || n > kMaxNumber) return ZEXlog_out_of_range(__func__, __LINE__, "profile", 0, n, kMaxNumber), -1;
    static_cast<CP *>(o)->profile = static_cast<uint32_t>(n);
    return 0;
}

int ZEXconfig_cellular_profile_default(void *o, void *root, ZEXobject_error_description *err) {
    // Unlike the backup resets, this one needs root and err, because it looks for users of the
    // profile and names the one it finds.
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *p = static_cast<CP *>(o);
    if (p->hdr.type != ZEXconfig_type__cellular_profile) return -1;
    // Modems refer to a profile by its number, not by pointer, so the key is compared. This must
    // happen before the reset, which sets the number to 0. If modem 2 uses profile 4, the call
    // fails with both numbers in the message and the profile stays as it is.
    for (const auto &m : as_root(root)->interfaces.modem_list.element)
        if (m.profile == p->profile)
            return zex::err::write(err, "Cannot delete profile %d, is used on modem %d", static_cast<int>(p->profile), static_cast<int>(m.number)), -1;
    reinit(p, ZEXconfig_init_cellular_profile);
    return 0;
}

int ZEXconfig_cellular_profiles_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *l = static_cast<CPL *>(o);
    if (l->hdr.type != ZEXconfig_type__cellular_profiles) return -1;
    // Stops at the first profile that is still in use by a modem. Profiles in earlier slots have
    // been reset by then and are not restored, so a failed call can leave the list partly cleared.
    for (auto &e : l->element)
        if (ZEXobject_in_use(&e) && ZEXconfig_cellular_profile_default(&e, root, err) != 0) return -1;
    return 0;
}

}  // extern "C"
