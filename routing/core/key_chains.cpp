// Key chains: 32 named chains of up to 16 authentication keys, the queries
// their users call, and the removal guards of chains and keys that a routing
// protocol, NTP or IP SLA still names.
#include <cstdio>
#include <string>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig_password.h"
#include "zexobject_decl.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/routing_igp.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using Chains = ZEXconfig_routing_key_chains_t;
using Chain = ZEXconfig_routing_key_chain_t;
using Keys = ZEXconfig_routing_md5_keys_t;
using Key = ZEXconfig_routing_md5_key_t;
constexpr uint32_t kUnset = 0xFFFFFFFFu, kKeyIdMin = 1, kKeyIdMax = 255;
constexpr size_t kUserTextSize = 52;

// The key id of a name "key <id>": 1 with the id, 0 when the name does not
// have that form, -1 (logged) for an id outside 1..255.
int key_id_of(const char *name, const char *fn, uint32_t &id) {
    int v = 0;
    if (!zex::core::KeyScan(name).lit("key ").num(v).at_end()) return 0;
    if (v < static_cast<int>(kKeyIdMin) || v > static_cast<int>(kKeyIdMax))
        return ZEXlog_out_of_range(fn, __LINE__, "key_id", kKeyIdMin, v, kKeyIdMax), -1;
    id = static_cast<uint32_t>(v);
    return 1;
}

bool has_key_string(const Key &k) {
    ZEXconfig_password_t empty;
    ZEXconfig_init_password(&empty);
    return ZEXconfig_password_cmp(&k.key_string, &empty) != 0;
}

// The chain named by a user attribute: exact comparison of the 17-byte field.
bool names(const char *value, const char *chain) {
    return value && value[0] && text_field(value, ZEXCONFIG_ROUTING_KEY_CHAIN_NAME_SIZE) == chain;
}

bool user_of(const char *name, const ZEXconfig_root_t *root, std::string &who) {
    if (names(ZEXconfig_routing_rip_of_const(root, NETWORK_IP_VERSION_4)->key_chain, name)) return who = "RIP", true;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &root->ip_interfaces.ifaces, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *ip = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        const ZEXconfig_ip_iface_ospf_t &ospf = *ZEXconfig_ip_iface_ospf_of_const(ip);
        const std::string chain(ospf.auth_key_chain, strnlen(ospf.auth_key_chain, sizeof ospf.auth_key_chain));
        if (!names(chain.c_str(), name)) continue;
        ZEXobject_LIST_it_break(&it);
        return who = "OSPF " + std::to_string(static_cast<int32_t>(ospf.instance)), true;
    }
    for (const ZEXconfig_routing_ospf_vlink_t &v : ZEXconfig_routing_ospf_vlinks_of_const(root, 1)->element)
        if (ZEXobject_in_use(&v) && names(v.auth_key_chain, name))
            return who = "OSPF " + std::to_string(static_cast<int32_t>(v.process)), true;
    const std::string ntp(root->ntp.key_chain, strnlen(root->ntp.key_chain, sizeof root->ntp.key_chain));
    if (names(ntp.c_str(), name)) return who = "NTP", true;
    if (names(root->sla.key_chain, name)) return who = "SLA sender", true;
    for (const ZEXconfig_sla_responder_t &r : root->sla.responders.element) {
        if (!ZEXobject_in_use(&r) || !names(r.key_chain, name)) continue;
        // The global VRF's responder is named "1" (an empty name is never stored).
        const std::string vrf(text_field(r.vrf, sizeof r.vrf));
        who = lh_netns_is_default(vrf.c_str()) ? "SLA responder" : "SLA responder vrf " + vrf;
        return true;
    }
    return false;
}

// List callbacks in the framework's form.
int chains_search_cb(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return ZEXconfig_routing_key_chains_search(list, name, root);
}
int chains_alloc_cb(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return ZEXconfig_routing_key_chains_alloc(list, name, root);
}
int keys_search_cb(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return ZEXconfig_routing_md5_keys_search(list, name, root);
}
int keys_alloc_cb(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return ZEXconfig_routing_md5_keys_alloc(list, name, root);
}

constexpr zex::AttrDecl kKeyAttrs[] = {
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Key, key_string), "key-string"),
    zex::attr(ZEXOBJ_T_KEY_LIFETIME, ZEX_FIELD(Key, accept_lifetime), "accept-lifetime")
        .with_check(ZEXconfig_check_routing_md5_key_date_time_range),
    zex::attr(ZEXOBJ_T_KEY_LIFETIME, ZEX_FIELD(Key, send_lifetime), "send-lifetime")
        .with_check(ZEXconfig_check_routing_md5_key_date_time_range),
};
constexpr zex::NodeDecl kKeyDecl = zex::map("routing_md5_key_ref_init", kKeyAttrs, {});
constexpr zex::NodeDecl kKeysDecl = zex::list(
    "routing_md5_keys_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTING_MD5_KEYS_CNT,
    zex::ElementDecl{sizeof(Key), ZEXconfig_routing_md5_key_reflection_init, ZEXconfig_routing_md5_key_name_get,
                     ZEXconfig_routing_md5_key_name_set, nullptr},
    zex::Callbacks{.search = keys_search_cb, .create = ZEXconfig_routing_md5_keys_create, .alloc = keys_alloc_cb,
                   .private_ = ZEXconfig_routing_md5_keys_private});
constexpr zex::NodeDecl keys_decl() {
    zex::NodeDecl d = kKeysDecl;
    d.slot_offset = offsetof(Keys, element);
    return d;
}
constexpr zex::ChildDecl kChainChildren[] = {
    zex::child(ZEX_FIELD(Chain, md5_keys), "md5-keys", ZEXconfig_routing_md5_keys_reflection_init),
};
constexpr zex::NodeDecl kChainDecl = zex::map("routing_key_chain_ref_init", {}, kChainChildren);
constexpr zex::NodeDecl kChainsDecl = zex::list(
    "routing_key_chains_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTING_KEY_CHAINS_CNT,
    zex::ElementDecl{sizeof(Chain), ZEXconfig_routing_key_chain_reflection_init, ZEXconfig_routing_key_chain_name_get,
                     ZEXconfig_routing_key_chain_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_key_chains_names_get, .search = chains_search_cb,
                   .create = ZEXconfig_routing_key_chains_create, .alloc = chains_alloc_cb,
                   .private_ = ZEXconfig_routing_key_chains_private});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_key_chains, kChainsDecl)
ZEX_REFLECTION_INIT(routing_key_chain, kChainDecl)
ZEX_REFLECTION_INIT(routing_md5_keys, keys_decl())
ZEX_REFLECTION_INIT(routing_md5_key, kKeyDecl)

void ZEXconfig_init_routing_key_chains(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_key_chains, ZEXconfig_routing_key_chains_reflection_init, __func__,
                          __LINE__))
        return;
    for (Chain &c : static_cast<Chains *>(o)->element) ZEXconfig_init_routing_key_chain(&c, o);
}

void ZEXconfig_init_routing_key_chain(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_key_chain, ZEXconfig_routing_key_chain_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *c = static_cast<Chain *>(o);
    c->idx = kUnset;
    memset(c->name, 0, sizeof c->name);
    ZEXconfig_init_routing_md5_keys(&c->md5_keys, c);
}

void ZEXconfig_init_routing_md5_keys(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_md5_keys, ZEXconfig_routing_md5_keys_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<Keys *>(o);
    l->chain_idx = kUnset;
    for (Key &k : l->element) ZEXconfig_init_routing_md5_key(&k, l);
}

void ZEXconfig_init_routing_md5_key(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_md5_key, ZEXconfig_routing_md5_key_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *k = static_cast<Key *>(o);
    k->chain_idx = k->key_id = kUnset;
    ZEXconfig_init_password(&k->key_string);
    ZEXconfig_range_date_time_init(&k->accept_lifetime);
    ZEXconfig_range_date_time_init(&k->send_lifetime);
}

int ZEXconfig_routing_key_chains_search(const void *list, const char *name, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    const auto *l = static_cast<const Chains *>(list);
    for (size_t i = 0; i < ZEXCONFIG_ROUTING_KEY_CHAINS_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && text_field(l->element[i].name, sizeof l->element[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

int ZEXconfig_routing_key_chains_alloc(void *list, const char *, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return lowest_free(static_cast<Chains *>(list)->element);
}

int ZEXconfig_routing_key_chains_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {err, "err"}})) return -1;
    const int slot = ZEXconfig_routing_key_chains_alloc(list, name, root);
    if (slot < 0) return zex::err::write(err, "Maximum number of key chains: %d", ZEXCONFIG_ROUTING_KEY_CHAINS_CNT), -1;
    ZEXobject_set_in_use(&static_cast<Chains *>(list)->element[slot].hdr, 1);
    return slot;
}

int ZEXconfig_routing_key_chains_private(void *list, const char *, uint32_t slot, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (slot >= ZEXCONFIG_ROUTING_KEY_CHAINS_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, slot, ZEXCONFIG_ROUTING_KEY_CHAINS_CNT - 1), -1;
    Chain &c = static_cast<Chains *>(list)->element[slot];
    c.idx = c.md5_keys.chain_idx = slot;
    return 0;
}

int ZEXconfig_routing_key_chains_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_key_chains_names_get", __LINE__, {{list, "list"}})) return -1;
        for (const Chain &c : static_cast<const Chains *>(list)->element) {
            if (!ZEXobject_in_use(&c)) continue;
            const std::string name(text_field(c.name, sizeof c.name));
            if (ZEXconfig_buffer_add(buffer, size, length, name.c_str()) != 0) return -1;
        }
        return 0;
    });
}

const char *ZEXconfig_routing_key_chain_name_get(const void *chain) {
    if (!zex::given(__func__, __LINE__, {{chain, "chain"}})) return nullptr;
    const auto *c = static_cast<const Chain *>(chain);
    return c->name[0] ? c->name : nullptr;
}

int ZEXconfig_routing_key_chain_name_set(void *chain, const char *name) {
    if (!zex::given(__func__, __LINE__, {{chain, "chain"}, {name, "name"}})) return -1;
    auto *c = static_cast<Chain *>(chain);
    memset(c->name, 0, sizeof c->name);
    memcpy(c->name, name, strnlen(name, sizeof c->name - 1));
    return 0;
}

int ZEXconfig_routing_key_chain_is_used(const char *name, const void *root, char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_key_chain_is_used", __LINE__, {{name, "name"}, {root, "root"}, {text, "text"}})) return -1;
        std::string who;
        if (!user_of(name, static_cast<const ZEXconfig_root_t *>(root), who)) return 0;
        snprintf(text, kUserTextSize, "%s", who.c_str());
        return 1;
    });
}

int ZEXconfig_routing_key_chain_default(void *chain, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_key_chain_default", __LINE__, {{chain, "o"}, {root, "root"}, {err, "err"}})) return -1;
        auto *c = static_cast<Chain *>(chain);
        if (c->hdr.type != ZEXconfig_type__routing_key_chain) return -1;
        const std::string name(text_field(c->name, sizeof c->name));
        char who[kUserTextSize] = "";
        if (ZEXconfig_routing_key_chain_is_used(name.c_str(), root, who) == 1)
            return zex::err::write(err, "Key chain '%s' is used in process '%s'", name.c_str(), who), -1;
        return reset_node(c, root, err, ZEXconfig_type__routing_key_chain, ZEXconfig_init_routing_key_chain, "ZEXconfig_routing_key_chain_default");
    });
}

int ZEXconfig_routing_md5_keys_search(const void *list, const char *name, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    uint32_t id = 0;
    if (key_id_of(name, __func__, id) != 1) return -1;
    const auto *l = static_cast<const Keys *>(list);
    for (size_t i = 0; i < ZEXCONFIG_ROUTING_MD5_KEYS_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && l->element[i].key_id == id) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_routing_md5_keys_alloc(void *list, const char *, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return lowest_free(static_cast<Keys *>(list)->element);
}

int ZEXconfig_routing_md5_keys_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {err, "err"}})) return -1;
    uint32_t id = 0;
    if (key_id_of(name, __func__, id) != 1) return -1;
    const int slot = ZEXconfig_routing_md5_keys_alloc(list, name, root);
    if (slot < 0)
        return zex::err::write(err, "Maximum number of keys: %d, delete some first", ZEXCONFIG_ROUTING_MD5_KEYS_CNT), -1;
    ZEXobject_set_in_use(&static_cast<Keys *>(list)->element[slot].hdr, 1);
    return slot;
}

int ZEXconfig_routing_md5_keys_private(void *list, const char *, uint32_t slot, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (slot >= ZEXCONFIG_ROUTING_MD5_KEYS_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, slot, ZEXCONFIG_ROUTING_MD5_KEYS_CNT - 1), -1;
    auto *l = static_cast<Keys *>(list);
    l->element[slot].chain_idx = l->chain_idx;
    return 0;
}

int ZEXconfig_routing_md5_keys_count(const void *list) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return 0;
    int n = 0;
    for (const Key &k : static_cast<const Keys *>(list)->element) n += ZEXobject_in_use(&k) && has_key_string(k);
    return n;
}

const char *ZEXconfig_routing_md5_key_name_get(const void *key) {
    if (!zex::given(__func__, __LINE__, {{key, "key"}})) return nullptr;
    static char name[31];
    snprintf(name, sizeof name, "key %d", static_cast<int32_t>(static_cast<const Key *>(key)->key_id));
    return name;
}

int ZEXconfig_routing_md5_key_name_set(void *key, const char *name) {
    if (!zex::given(__func__, __LINE__, {{key, "key"}, {name, "name"}})) return -1;
    uint32_t id = 0;
    switch (key_id_of(name, __func__, id)) {
    case 1: static_cast<Key *>(key)->key_id = id; return 0;
    case 0: ZEX_LOG_ERR("<%s> key not format 'key XX'", __func__); return -1;
    default: return -1;
    }
}

int ZEXconfig_routing_md5_key_default(void *key, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_md5_key_default", __LINE__, {{key, "o"}, {root, "root"}, {err, "err"}})) return -1;
        auto *k = static_cast<Key *>(key);
        if (k->hdr.type != ZEXconfig_type__routing_md5_key) return -1;
        if (k->chain_idx >= ZEXCONFIG_ROUTING_KEY_CHAINS_CNT) return -1;
        const Chain &chain = as_root(root)->routing.key_chains.element[k->chain_idx];
        if (ZEXconfig_routing_md5_keys_count(&chain.md5_keys) < 2) {
            const std::string name(text_field(chain.name, sizeof chain.name));
            char who[kUserTextSize] = "";
            if (ZEXconfig_routing_key_chain_is_used(name.c_str(), root, who) == 1)
                return zex::err::write(err, "Can not remove last key. Key chain '%s' used in process '%s'", name.c_str(), who), -1;
        }
        return reset_node(k, root, err, ZEXconfig_type__routing_md5_key, ZEXconfig_init_routing_md5_key, "ZEXconfig_routing_md5_key_default");
    });
}

int ZEXconfig_check_routing_md5_key_date_time_range(void *root, void *key, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, key, value, size, err);
    if (go <= 0) return go;
    ZEXconfig_range_date_time_t range;
    memcpy(&range, value, sizeof range);
    if (ZEXconfig_init_range_date_time_is_valid(&range) == 0) return 0;
    return zex::err::write(err, "check key %d: incorrect time interval", static_cast<int32_t>(static_cast<Key *>(key)->key_id)), -1;
}

}  // extern "C"
