// A small configuration model declared the way every node type is declared:
// a root map with an attribute leaf of every plain type code, an inline list,
// a pointer list whose elements hold their own inline list, a sorted pointer
// list and a unit-ranged inline list.
#ifndef ZEX_TESTS_REFLECTION_MODEL_HPP
#define ZEX_TESTS_REFLECTION_MODEL_HPP

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_iface.h"
#include "zexconfig_bgp.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_nexthop.h"
#include "zexconfig_password.h"
#include "zexconfig_values.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace model {

enum : uint32_t { T_ROOT = 1, T_ATTRS, T_INL, T_EL, T_PLIST, T_PEL, T_SUBS, T_SLIST, T_SEL, T_ULIST, T_UEL, T_VALUES, T_ILIST, T_BLIST, T_CNT };

#pragma pack(push, 1)
struct Attrs {
    ZEXobject_header_t h;
    uint32_t num;      // 1
    int64_t big;       // 2
    char name[8];      // 3
    char text[16];     // 4
    uint8_t flag;      // 5
    uint32_t mode;     // 6
    uint32_t lease;    // 9
    uint8_t bits[6];   // 11: u16 bit count + 32 bits
    uint32_t as;       // 13
    uint16_t small;    // 14
    uint8_t tiny;      // 15
    uint32_t hidden;   // no attribute describes it
    uint32_t odd;      // a type code the framework has no handler for
};
struct El {
    ZEXobject_header_t h;
    char name[16];
    uint32_t value;
    uint32_t owner;  // written by the private callback from the slot
};
struct Inl {
    ZEXobject_header_t h;
    El el[4];
};
struct Subs {
    ZEXobject_header_t h;
    El el[3];
};
struct PEl {
    ZEXobject_header_t h;
    char name[16];
    uint32_t value;
    Subs subs;
};
struct PList {
    ZEXobject_header_t h;
    PEl *el[4];
};
struct IList {  // inline, sorted by the framework (no search callback)
    ZEXobject_header_t h;
    PEl el[3];
};
struct SList {
    ZEXobject_header_t h;
    El *el[5];
};
struct UEl {
    ZEXobject_header_t h;
    uint32_t unit;
    char name[16];
    uint32_t value;
};
struct UList {
    ZEXobject_header_t h;
    UEl el[10];  // unit u owns slots 2u and 2u + 1
};
struct Values {
    ZEXobject_header_t h;
    ZEXconfig_iface_desc_t iface;                // 8
    network_ip_address_t ip;                     // 16
    network_ip_address_range_t range;            // 17
    network_mac_address_t mac;                   // 18
    network_ip_prefix_t prefix;                  // 20
    network_ip_port_range_t ports;               // 23
    ZEXconfig_ip_source_t source;                // 25
    ZEXconfig_route_distinguisher_t rd;          // 50
    ZEXconfig_dot_decimal_t id;                  // 53
    ZEXconfig_password_t secret;                 // 7
    uint32_t proto;                              // 24
    ZEXconfig_route_nexthop_t nexthop;           // 55
    ZEXconfig_match_int_t metric;                // 45
    ZEXconfig_match_bgp_community_t community;   // 47
};
struct BList {  // pointer list whose elements carry their unit
    ZEXobject_header_t h;
    UEl *el[5];
};
struct Root {
    ZEXobject_header_t h;
    Attrs attrs;
    Values values;
    IList ilist;
    BList blist;
    Inl inl;
    PList plist;
    SList slist;
    UList ulist;
};
#pragma pack(pop)

ZEXobject_ref_t *root_ref();
void init_root(void *r, void *parent);
void init_el(void *r, void *parent);

// Registers the model's type registry with the framework.
void register_model();
// Registers the model's types with `extra` after them (type ids from T_CNT
// on, an empty record where an id is not used): `reg`, the caller's own,
// keeps the registry, made at the first call.
void register_beside_model(std::vector<ZEXobject_type_record_t> &reg, std::initializer_list<ZEXobject_type_record_t> extra);
// What a test starts from: no syslog output, log flags reset, the model
// registered, local unit 1, counters and the captured log cleared.
void reset_model();

// The descriptor of a test's own declaration, built at its first use.
template <const zex::NodeDecl &Decl>
ZEXobject_ref_t *ref_of() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, Decl);
}
// The name callbacks of a test's record with a `name` field.
template <typename E>
const char *name_of(const void *e) {
    return static_cast<const E *>(e)->name;
}
template <typename E>
int name_to(void *e, const char *n) {
    snprintf(static_cast<E *>(e)->name, sizeof static_cast<E *>(e)->name, "%s", n);
    return 0;
}

// A record of type T made by Init (the model's root, or a test's own), cleared and freed with
// its elements.
template <typename T, void (*Init)(void *, void *)>
struct RecordPtr {
    T *r;
    RecordPtr() : r(static_cast<T *>(calloc(1, sizeof(T)))) { Init(r, nullptr); }
    ~RecordPtr() {
        ZEXobject_clear(r);
        free(r);
    }
    RecordPtr(const RecordPtr &) = delete;
    RecordPtr &operator=(const RecordPtr &) = delete;
    T *operator->() const { return r; }
};
using RootPtr = RecordPtr<Root, init_root>;

// Counters of the list callbacks, for tests that check what the framework called.
struct Calls {
    int create = 0, name_set = 0, priv = 0, clear = 0, search = 0;
};
Calls &calls();

// Check callback of "num": refuses 13; records what it was handed.
struct CheckSeen {
    int calls = 0;
    const void *value = nullptr;
    uint32_t size = 0;
};
CheckSeen &check_seen();

const char *mode_to_text(uint32_t v);

}  // namespace model

#endif
