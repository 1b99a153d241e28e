// IKE keyrings: named sets of pre-shared keys, one per remote identity. Both
// lists are pointer lists kept sorted by the framework: keyrings by name,
// keys by identity type and value. A keyring that a policy names keeps.
#include <cstdio>

#include "ipsec_internal.hpp"

namespace {

using Keyrings = ZEXconfig_ike_keyrings_t;
using Keyring = ZEXconfig_ike_keyring_t;
using Keys = ZEXconfig_ike_keyring_keys_t;
using Key = ZEXconfig_ike_keyring_key_t;

constexpr uint32_t kIdIpv4 = 2;
// The identity type word before the first blank of a key name.
constexpr size_t kTypeWord = 8;

// The identity type and value have no row here because they travel in the key's name, which the
// name callbacks below join and split.
constexpr zex::AttrDecl kKeyAttrs[] = {
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Key, password), "password"),
};
constexpr zex::NodeDecl kKeyDecl = zex::leaf("ike_keyring_key_ref_init", kKeyAttrs);
// The keys bring their own compare and names_get because their name is made of two parts, type and
// value. Their own clear wipes the password before the memory goes.
constexpr zex::NodeDecl kKeysDecl = zex::list(
    "ike_keyring_keys_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IKE_KEYRING_KEYS_CNT,
    zex::ElementDecl{sizeof(Key), ZEXconfig_ike_keyring_key_reflection_init, ZEXconfig_ike_keyring_key_name_get,
                     ZEXconfig_ike_keyring_key_name_set, ZEXconfig_ike_keyring_key_default_get},
    zex::Callbacks{.names_get = ZEXconfig_ike_keyring_keys_names_get, .compare = ZEXconfig_ike_keyring_keys_compare,
                   .create = ZEXconfig_ike_keyring_keys_create, .alloc = ZEXconfig_ike_keyring_keys_alloc,
                   .clear = ZEXconfig_ike_keyring_keys_clear});

constexpr zex::AttrDecl kKeyringAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Keyring, description), "description"),
};
constexpr zex::ChildDecl kKeyringChildren[] = {
    zex::child(ZEX_FIELD(Keyring, keys), "keys", ZEXconfig_ike_keyring_keys_reflection_init),
};
constexpr zex::NodeDecl kKeyringDecl = zex::map("ike_keyring_ref_init", kKeyringAttrs, kKeyringChildren);
constexpr zex::NodeDecl kKeyringsDecl = zex::list(
    "ike_keyrings_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IKE_KEYRINGS_CNT,
    zex::ElementDecl{sizeof(Keyring), ZEXconfig_ike_keyring_reflection_init, ZEXconfig_ike_keyring_name_get,
                     ZEXconfig_ike_keyring_name_set, ZEXconfig_ike_keyring_default_get},
    zex::Callbacks{.create = ZEXconfig_ike_keyrings_create, .alloc = ZEXconfig_ike_keyrings_alloc,
                   .clear = ZEXconfig_ike_keyrings_clear});

// A policy refers to its keyring by name, so removing a named keyring would leave that policy
// pointing at nothing. The walk skips policies not in use instead of stopping at them, and reports
// the first match.
int keyring_guard(void *root, const void *o, ZEXobject_error_description *err) {
    const auto *k = static_cast<const Keyring *>(o);
    for (const auto &p : static_cast<ZEXconfig_root_t *>(root)->security.ike.policies.element)
        if (ZEXobject_in_use(&p) && zex::og::same(p.keyring, k->name))
            return zex::err::write(err, "check 'keyring %.32s': the keyring is being used by policy '%.32s'", k->name,
                                   p.name),
                   -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ike_keyrings, kKeyringsDecl)
ZEX_REFLECTION_INIT(ike_keyring, kKeyringDecl)
ZEX_REFLECTION_INIT(ike_keyring_keys, kKeysDecl)
ZEX_REFLECTION_INIT(ike_keyring_key, kKeyDecl)

// ---- keyrings --------------------------------------------------------------------
void ZEXconfig_init_ike_keyrings(void *o, void *parent) {
    // Starts with null slots; the keyrings themselves are allocated one by one in create.
    zex::ipsec::init_pointer_list<Keyrings>(o, parent, ZEXconfig_type__ike_keyrings, ZEXconfig_ike_keyrings_reflection_init, __func__);
}
int ZEXconfig_ike_keyrings_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Keyrings *>(list)) : -1;
}
int ZEXconfig_ike_keyrings_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The name decides the slot, since the list must stay sorted for later lookups. The index goes
    // straight on to take, which must fill that slot before the list changes again.
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, name, root, err);
    if (idx < 0)
        return zex::err::write(err, "Maximum number of keyrings: %d, delete some first", ZEXCONFIG_IKE_KEYRINGS_CNT), -1;
    // Allocates when the slot is still null, otherwise reuses the record there. The result is the
    // index, or -1 when memory runs out.
    return zex::ipsec::take<Keyrings, Keyring>(static_cast<Keyrings *>(list), idx, ZEXconfig_init_ike_keyring, __func__);
}
int ZEXconfig_ike_keyrings_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Keyrings *>(list), idx, "element", __func__, __LINE__);
}
int ZEXconfig_ike_keyrings_default(void *list, void *root, ZEXobject_error_description *err) {
    // The walk goes from the last slot down and stops at the first refusal. With keyrings in slots
    // 0 to 2 and a policy naming the one in slot 1, slot 2 is reset, slot 1 is refused and slot 0
    // is not reached.
    return zex::ipsec::reset_list<Keyrings>(list, root, err, ZEXconfig_type__ike_keyrings, ZEXconfig_ike_keyring_default,
                                ZEXconfig_init_ike_keyrings, __func__);
}
void ZEXconfig_init_ike_keyring(void *o, void *parent) {
    // The last argument leaves the record marked as not in use; take sets the mark once the init
    // is done.
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_keyring, ZEXconfig_ike_keyring_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *k = static_cast<Keyring *>(o);
    memset(k->name, 0, sizeof k->name);
    memset(k->description, 0, sizeof k->description);
    // This sets the key slots to null without freeing what they held, so a keyring that has keys
    // must have them cleared before it is initialised again.
    ZEXconfig_init_ike_keyring_keys(&k->keys, k);
}
void *ZEXconfig_ike_keyring_default_get(void) {
    // Built on the first call and kept for the life of the process. Callers share this one record,
    // so a change made through the pointer would show up as a changed default everywhere.
    static Keyring *r = zex::og::default_record<Keyring>(ZEXconfig_init_ike_keyring);
    return r;
}
const char *ZEXconfig_ike_keyring_name_get(const void *o) {
    // Points into the record, so the text lives no longer than the keyring and changes when it is
    // renamed.
    return o ? static_cast<const Keyring *>(o)->name : nullptr;
}
int ZEXconfig_ike_keyring_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    auto *k = static_cast<Keyring *>(o);
    // A name that is too long is logged, yet the call goes on: the part that fits is stored and 0
    // is returned.
    if (strlen(name) >= sizeof k->name) ZEX_LOG_ERR("<%s> name overflow\n", __func__);
    zex::og::copy_cut(k->name, name);
    return 0;
}
int ZEXconfig_ike_keyring_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // The guard runs before the record is touched, so a keyring that a policy names stays as it
    // is. Bit 2 of the flags asks for the parent list to be sorted again, since the emptied name
    // no longer fits its old place.
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__ike_keyring, keyring_guard, ZEXconfig_init_ike_keyring,
                         __func__);
}

// ---- keys ---------------------------------------------------------------------------
void ZEXconfig_init_ike_keyring_keys(void *o, void *parent) {
    zex::ipsec::init_pointer_list<Keys>(o, parent, ZEXconfig_type__ike_keyring_keys, ZEXconfig_ike_keyring_keys_reflection_init,
                            __func__);
}
int ZEXconfig_ike_keyring_keys_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Keys *>(list)) : -1;
}
int ZEXconfig_ike_keyring_keys_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // Inserted in the list's order, so that the sorted search finds it again:
    // a key put in the first free slot would break the order of the keys
    // after it and a later load would add the same key twice.
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, name, root, err);
    if (idx < 0)
        return zex::err::write(err, "Maximum number of keyring networks: %d, delete some first",
                               ZEXCONFIG_IKE_KEYRING_KEYS_CNT),
               -1;
    // The new key gets its identity from the name setter; until then it holds an empty value and
    // an empty password.
    return zex::ipsec::take<Keys, Key>(static_cast<Keys *>(list), idx, ZEXconfig_init_ike_keyring_key, __func__);
}
// Keys go without change marks.
int ZEXconfig_ike_keyring_keys_clear(void *list, uint32_t idx) {
    auto *l = static_cast<Keys *>(list);
    // The tests run from left to right: the list, then the index, then the slot, so the array is
    // not read with a null list or an index out of range. An empty slot counts as an error too.
    if (!l || idx >= ZEXCONFIG_IKE_KEYRING_KEYS_CNT || !l->element[idx])
        return zex::null_line(__func__, __LINE__, "element", -1);
    // The password is wiped before free, as the memory may be handed out again with its content
    // intact. A plain memset just before free could be dropped by the compiler, which
    // explicit_bzero prevents.
    explicit_bzero(&l->element[idx]->password, sizeof(ZEXconfig_password_t));
    free(l->element[idx]);
    // The null marks the slot as free, so that take allocates a new record here instead of reusing
    // the released one.
    l->element[idx] = nullptr;
    return 0;
}
int ZEXconfig_ike_keyring_keys_compare(const void *a, const void *b) {
    // Without both keys there is nothing to order, so they count as equal.
    if (!zex::given(__func__, __LINE__, {{a, "context"}, {b, "context"}})) return 0;
    const auto *x = static_cast<const Key *>(a);
    const auto *y = static_cast<const Key *>(b);
    // The type comes first, so the keys of one type stand together in the list. The value decides
    // between keys of the same type.
    if (x->id_type != y->id_type) return x->id_type < y->id_type ? -1 : 1;
    // Bounded by the field size, so a value that fills its field does not lead the comparison past
    // the end.
    if (x->id_type != kIdIpv4) return strncmp(x->id_value, y->id_value, sizeof x->id_value);
    network_ip_prefix_route_t p, q;
    network_ip_prefix_route_init(&p);
    network_ip_prefix_route_init(&q);
    // The name setter stores the value as plain text without parsing it, so text that is not a
    // prefix first shows up here. The loop serves both keys with the same test and log line.
    for (const auto &[key, prefix] : {std::pair{x, &p}, std::pair{y, &q}})
        if (network_ip_parse_prefix_route(key->id_value, prefix) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_parse_address error for '%.128s'", __func__, key->id_value);
            return -1;
        }
    return network_ip_prefix_cmp(&p, &q);
}
int ZEXconfig_ike_keyring_keys_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                         uint32_t *length) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {filter, "filter"}})) return -1;
    // The filter is a type word as in a key's name, and selects the keys whose values are listed.
    const int type = ike_gateway_id_type_parse(filter);
    if (type < 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_ike_gateway_id_type_parse failed\n", __func__);
        return -1;
    }
    const auto *l = static_cast<const Keys *>(list);
    // Runs from the last slot to the first, so the values are added in the reverse of the list's
    // order.
    for (int i = ZEXCONFIG_IKE_KEYRING_KEYS_CNT - 1; i >= 0; --i) {
        const Key *k = l->element[i];
        if (!ZEXobject_in_use(k) || k->id_type != static_cast<uint32_t>(type)) continue;
        // The value is added without its type word, because the caller already knows the type from
        // the filter. It goes through a local copy cut to the buffer's size.
        char value[ZEXCONFIG_IKE_KEYRING_KEY_VALUE_SIZE];
        zex::og::copy_cut(value, k->id_value);
        if (ZEXconfig_buffer_add(buffer, size, length, value) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", __func__);
            return -1;
        }
    }
    return 0;
}
int ZEXconfig_ike_keyring_keys_default(void *list, void *root, ZEXobject_error_description *err) {
    // Resetting a key has no guard, so no policy can hold up this walk.
    return zex::ipsec::reset_list<Keys>(list, root, err, ZEXconfig_type__ike_keyring_keys, ZEXconfig_ike_keyring_key_default,
                            ZEXconfig_init_ike_keyring_keys, __func__);
}
void ZEXconfig_init_ike_keyring_key(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_keyring_key, ZEXconfig_ike_keyring_key_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *k = static_cast<Key *>(o);
    // The identity type is not set here. In a newly created key it is the zero of the zeroed
    // allocation, until the name setter puts a parsed type in its place.
    memset(k->id_value, 0, sizeof k->id_value);
    ZEXconfig_init_password(&k->password);
}
void *ZEXconfig_ike_keyring_key_default_get(void) {
    static Key *r = zex::og::default_record<Key>(ZEXconfig_init_ike_keyring_key);
    return r;
}
const char *ZEXconfig_ike_keyring_key_name_get(const void *o) {
    // Two buffers take turns, so the names of two keys can be held at once, as when one is
    // compared with the other. The third call overwrites the first result, so a name needed for
    // longer must be copied.
    static char names[2][262];
    static int turn = 0;
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *k = static_cast<const Key *>(o);
    const char *type = ike_gateway_id_type_stringize(k->id_type);
    // A type without a text yields null before a buffer is picked, so the turn is not used up and
    // earlier results stay valid.
    if (!type) return ZEXlog_is_not(__func__, __LINE__, "ike_gateway_id_type_stringize"), nullptr;
    char *buf = names[turn];
    turn ^= 1;
    // The precision limits how much of the value is read, to 127 characters, and snprintf limits
    // what is written to the size of one buffer.
    snprintf(buf, sizeof names[0], "%s %.127s", type, k->id_value);
    return buf;
}
int ZEXconfig_ike_keyring_key_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // The first blank parts the type from the value. Later blanks belong to the value, and a name
    // without any blank is refused before the key is changed.
    const char *blank = strchr(name, ' ');
    if (!blank) return ZEXlog_is_not(__func__, __LINE__, "blank"), -1;
    auto *k = static_cast<Key *>(o);
    zex::og::copy_cut(k->id_value, blank + 1);
    const size_t n = static_cast<size_t>(blank - name);
    // Room for seven letters and the terminator. A word of seven gives n = 7, is copied and ended
    // at index 7, and goes to the parse; a word of eight gives n = 8, fails n < 8 and becomes -1
    // without being copied.
    char word[kTypeWord] = "";
    // A type word too long for its room is no type.
    const int type = n < sizeof word ? (memcpy(word, name, n), word[n] = 0, ike_gateway_id_type_parse(word)) : -1;
    // The type stays as it was, but the name is refused: a key created from
    // it would keep the type its init left, which has no text, and a file
    // holding it would load and validate and never save again.
    if (type < 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_ike_gateway_id_type_parse failed\n", __func__);
        return -1;
    }
    // The cast comes after the negative case has left, so -1 cannot be stored as a huge unsigned
    // type.
    k->id_type = static_cast<uint32_t>(type);
    return 0;
}
int ZEXconfig_ike_keyring_key_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // Passes no guard: policies name keyrings, not single keys, so a key can be reset while its
    // keyring is in use.
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__ike_keyring_key, nullptr, ZEXconfig_init_ike_keyring_key,
                         __func__);
}

}  // extern "C"
