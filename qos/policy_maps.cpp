// Policy maps: created with their "class-default" class, reset with all their
// classes unless an interface or an enabled tunnel or bridge names them.
#include "nodes.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "boundary.hpp"

using namespace zex::qos;
using PM = ZEXconfig_qos_policy_map_t;
using PMs = ZEXconfig_qos_policy_maps_t;

namespace {

// Declares the policy map node and its list, and carries out their init, naming, lookup, creation
// and reset. Creation picks a free slot, makes the default class and marks the slot as used last;
// the name is stored by the name setter, which also feeds the index that the search reads. A reset
// first looks through the interfaces, tunnels and bridges for a user of the map and refuses if it
// finds one. Otherwise it resets the map and then the classes tied to it by name, for which it
// keeps a copy of the name.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PM, auto_distribution), "auto-distribution"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(PM, description), "description"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(PM, shape_average), "shape-average", ZEXconfig_qos_policy_map_shape_average_reflection_init),
    zex::child(ZEX_FIELD(PM, default_class_set), "default-class-set", ZEXconfig_qos_class_map_set_reflection_init),
    zex::child(ZEX_FIELD(PM, police), "police", ZEXconfig_qos_policy_map_police_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("qos_policy_map_ref_init", kAttrs, kChildren);
// Ties the list to the functions further down. The create callback calls the alloc callback
// itself, so a slot is picked within a create and needn't be reserved beforehand.
constexpr zex::NodeDecl kListDecl = zex::list(
    "qos_policy_maps_ref_init", ZEXobject_kind_list, ZEXCONFIG_QOS_POLICY_MAPS_CNT,
    zex::ElementDecl{sizeof(PM), ZEXconfig_qos_policy_map_reflection_init, ZEXconfig_qos_policy_map_name_get,
                     ZEXconfig_qos_policy_map_name_set},
    zex::Callbacks{.search = ZEXconfig_qos_policy_maps_search, .create = ZEXconfig_qos_policy_maps_create,
                   .alloc = ZEXconfig_qos_policy_maps_alloc});

// The name setter and the search both pass this label together with key_of. Keep the two calls in
// step, as what one records is what the other looks up.
constexpr char kByName[] = "policy maps by name";
// Hashes the bytes up to the first zero, or the whole field if it has none. The search has to hash
// the name it looks for in the same way, or an equal name would give a different key.
uint64_t key_of(const PM &pm) { return zex::hash_bytes(pm.name, strnlen(pm.name, sizeof pm.name)); }

// The key "<policy map> class-default" of a policy map's default class.
void default_class_key(const char *name, char (&composite)[2 * ZEXCONFIG_QOS_NAME_SIZE]) {
    // For the map "gold" this gives "gold class-default". The buffer has room for two names, and
    // snprintf ends the text with a zero even if it has to cut it.
    snprintf(composite, sizeof composite, "%s %s", name, kClassDefault);
}

// Input and output count alike: a map named in either direction is in use.
bool names(const uint8_t *qos_bytes, const char *name) {
    const ZEXconfig_interfaces_qos_t *q = ZEXconfig_interfaces_qos_of(qos_bytes);
    return same(q->policy_input, name) || same(q->policy_output, name);
}

// One user of a policy map: the message names it, from its descriptor.
struct User {
    const char *fmt = nullptr;  // "interface" or "tunnel" message, null: none found
    ZEXconfig_iface_desc_t desc{};
    // Handed to ZEXconfig_iface_stringize_desc as its form argument: 0 for physical ports, 1 for
    // the other kinds that first_user reports.
    int form = 1;
};

// The first user of the policy map in the order of the reset's guard; false
// when a descriptor cannot be formed (logged).
bool first_user(ZEXconfig_root_t *r, const char *name, User &u, const char *fn) {
    // The result has three cases. False means that a descriptor failed, true with u.fmt set means
    // that a user was found, and true with u.fmt still null means that the map is free to be
    // reset.
    constexpr const char *kIface = "Policy-map '%s', is binded to interface '%s'";
    constexpr const char *kTunnel = "Policy-map '%s', is binded to tunnel '%s'";
    // Scratch descriptor shared by the scans. found() copies it into the result, so each scan must
    // fill it before calling found().
    ZEXconfig_iface_desc_t d;
    // Returns true in all cases, so that a scan can record the user and leave in one statement;
    // failed() below does the same with false.
    auto found = [&](const char *fmt, int form) {
        u.fmt = fmt;
        u.desc = d;
        u.form = form;
        return true;
    };
    auto failed = [&](const char *kind, uint32_t idx) {
        ZEX_LOG_ERR("<%s> can't form the descriptor of %s %u", fn, kind, static_cast<unsigned>(idx));
        return false;
    };
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const ZEXconfig_interfaces_port_t *p = r->interfaces.ports.ports[i];
        // The port table holds pointers, and an empty slot is null.
        if (!p || !names(p->qos, name)) continue;
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return failed("port", p->idx);
        // A port of another kind isn't reported as a user, and the scan goes on with the next
        // slot.
        if (ZEXconfig_iface_desc_is_port_gig(&d) || ZEXconfig_iface_desc_is_port_ten(&d) || ZEXconfig_iface_desc_is_port_fo(&d))
            return found(kIface, 0);
    }
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const ZEXconfig_interfaces_trunk_t *t = r->interfaces.trunks.trunks[i];
        if (!ZEXobject_in_use(t) || !names(t->qos, name)) continue;
        if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0) return failed("port-channel", t->idx);
        if (ZEXconfig_iface_desc_is_port_channel(&d)) return found(kIface, 1);
    }
    for (const auto &s : r->interfaces.subs.element) {
        if (!ZEXobject_in_use(&s) || !names(s.qos, name)) continue;
        // Sub-interfaces and Q-in-Q interfaces store their descriptor, so there is no conversion
        // here that could fail.
        d = s.iface;
        if (ZEXconfig_iface_desc_is_port_sub(&d) || ZEXconfig_iface_desc_is_trunk_sub(&d)) return found(kIface, 1);
    }
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i) {
        const ZEXconfig_interfaces_qinq_t *q = r->interfaces.qinq_list.element[i];
        if (!ZEXobject_in_use(q) || !names(q->qos, name)) continue;
        d = q->iface;
        if (ZEXconfig_iface_desc_is_qinq(&d)) return found(kIface, 1);
    }
    // Tunnels count while active and enabled; the number comes from the slot.
    auto tunnels = [&](const auto &list, int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *),
                       int (*is_kind)(const ZEXconfig_iface_desc_t *), const char *kind) -> int {
        // The slot count is taken from the array's type, which lets one lambda serve tunnel lists
        // of different lengths.
        for (uint32_t i = 0; i < sizeof list.element / sizeof list.element[0]; ++i) {
            const auto &t = list.element[i];
            if (!ZEXobject_in_use(&t) || !t.enable || !names(t.qos, name)) continue;
            // The lambda needs three results: 1 for a user, 0 for none and -1 for a failure. As
            // failed() returns false, this line yields -1, and the next one yields 1 because
            // found() returns true.
            if (to_desc(i, &d) != 0) return failed(kind, i) ? 0 : -1;
            if (is_kind(&d)) return found(kTunnel, 1) ? 1 : 0;
        }
        return 0;
    };
    const ZEXconfig_tunnels_t &tn = r->tunnels;
    for (const int rc : {tunnels(tn.gres, ZEXconfig_iface_gre_to_desc, ZEXconfig_iface_desc_is_gre, "gre"),
                         tunnels(tn.ip4ip4s, ZEXconfig_iface_ip4ip4_to_desc, ZEXconfig_iface_desc_is_ip4ip4, "ip4ip4"),
                         tunnels(tn.l2tpv3s, ZEXconfig_iface_l2tpv3_to_desc, ZEXconfig_iface_desc_is_l2tpv3, "l2tpv3")}) {
        if (rc < 0) return false;
        if (rc > 0) return true;
    }
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_VTIS_CNT; ++i) {
        // The VTI list stores its elements as integers that hold addresses, so the value goes
        // through uintptr_t to become a pointer again.
        const auto *v = reinterpret_cast<const ZEXconfig_tunnels_vti_t *>(static_cast<uintptr_t>(tn.vtis.element[i]));
        if (!ZEXobject_in_use(v)) break;
        if (!v->enable || !names(v->qos, name)) continue;
        if (ZEXconfig_iface_vti_to_desc(i, &d) != 0) return failed("vti", i);
        if (ZEXconfig_iface_desc_is_vti(&d)) return found(kTunnel, 1);
    }
    for (uint32_t i = 0; i < ZEXCONFIG_BRIDGES_CNT; ++i) {
        // A bridge must be in use and enabled to count, like a tunnel, but the message calls it an
        // interface. Its descriptor is formed from the slot index.
        const ZEXconfig_bridge_t &b = r->bridges.element[i];
        if (!ZEXobject_in_use(&b) || !b.enable || !names(b.qos, name)) continue;
        if (ZEXconfig_iface_bridge_to_desc(i, &d) != 0) return failed("bridge", i);
        if (ZEXconfig_iface_desc_is_bridge(&d)) return found(kIface, 1);
    }
    // No user was found: u.fmt is still null, which is what the reset tests.
    return true;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(qos_policy_map, kDecl)
ZEX_REFLECTION_INIT(qos_policy_maps, kListDecl)

void ZEXconfig_init_qos_policy_maps(void *o, void *parent) {
    // If init_node reports failure, the elements are left as they are.
    if (!init_node(o, parent, ZEXconfig_type__qos_policy_maps, ZEXconfig_qos_policy_maps_reflection_init, __func__, __LINE__)) return;
    for (auto &pm : static_cast<PMs *>(o)->element) ZEXconfig_init_qos_policy_map(&pm, o);
}
void ZEXconfig_init_qos_policy_map(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__qos_policy_map, ZEXconfig_qos_policy_map_reflection_init, __func__, __LINE__)) return;
    auto *pm = static_cast<PM *>(o);
    // Clears the whole field, so no tail of a longer earlier name stays behind. The reset passes
    // this init on to reset(), which is why it saves the name beforehand.
    memset(pm->name, 0, sizeof pm->name);
    pm->auto_distribution = 0;
    memset(pm->description, 0, sizeof pm->description);
    ZEXconfig_init_qos_policy_map_shape_average(&pm->shape_average, pm);
    ZEXconfig_init_qos_class_map_set(&pm->default_class_set, pm);
    ZEXconfig_init_qos_policy_map_police(&pm->police, pm);
}
const char *ZEXconfig_qos_policy_map_name_get(const void *o) { return o ? static_cast<const PM *>(o)->name : nullptr; }
int ZEXconfig_qos_policy_map_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_qos_policy_map_name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
        // A name whose default class has no key (a blank name) is refused,
        // as the create refuses it: the list takes no name it cannot create.
        char composite[2 * ZEXCONFIG_QOS_NAME_SIZE];
        default_class_key(name, composite);
        if (!class_key_reads(composite, "ZEXconfig_qos_policy_map_name_set")) return -1;
        // The copy has to come first: learn_name is given key_of, which reads the key from the
        // map's own name field.
        copy_name(static_cast<PM *>(o)->name, name);
        learn_name<PMs>(static_cast<PM *>(o), kByName, key_of);
        return 0;
    });
}

// Picks a slot without claiming it. The slot stays free until the create sets its in-use mark.
int ZEXconfig_qos_policy_maps_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_qos_policy_maps_alloc", __LINE__, {{list, "o"}})) return -1;
        return first_free_slot(static_cast<PMs *>(list));
    });
}
int ZEXconfig_qos_policy_maps_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_qos_policy_maps_search", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
        // The hash only narrows the search down. Two names can share a hash, so the last argument
        // compares the names themselves.
        return indexed_search(static_cast<PMs *>(list), kByName, zex::hash_bytes(name, strnlen(name, ZEXCONFIG_QOS_NAME_SIZE)), key_of,
                              [&](const PM &pm) { return same(pm.name, name); });
    });
}
int ZEXconfig_qos_policy_maps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    char composite[2 * ZEXCONFIG_QOS_NAME_SIZE];
    default_class_key(name, composite);
    // The slot is looked for before the class is made, so a full list is refused without leaving a
    // default class behind that has no map.
    const int idx = ZEXconfig_qos_policy_maps_alloc(list, name, root, err);
    if (idx < 0) return zex::err::write(err, "Maximum number of policy maps: %d, delete some first", ZEXCONFIG_QOS_POLICY_MAPS_CNT), -1;
    // A negative result is passed on unchanged. The slot hasn't been marked yet, so it remains
    // free for the next create.
    const int c = make_default_class(&qos_of(root)->classes, composite, root, err);
    if (c < 0) {
        ZEX_LOG_DBG("<%s> can't create class '%s'", __func__, composite);
        return c;
    }
    // Done last, once the default class exists. The name isn't written here; that is the work of
    // ZEXconfig_qos_policy_map_name_set.
    ZEXobject_set_in_use(&static_cast<PMs *>(list)->element[idx], 1);
    return idx;
}

int ZEXconfig_qos_policy_map_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__qos_policy_map) return -1;
    char name[ZEXCONFIG_QOS_NAME_SIZE];
    // A copy is needed because the init passed to reset() clears the name in the map, while the
    // class loop at the end still has to compare with it.
    copy_name(name, static_cast<const PM *>(o)->name);
    User u;
    if (!first_user(as_root(root), name, u, __func__)) return -1;
    // The map has a user, so the reset is refused before anything has been changed.
    if (u.fmt) {
        char text[48] = "";
        if (ZEXconfig_iface_stringize_desc(&u.desc, u.form, text, sizeof text) != 0) {
            ZEX_LOG_ERR("<%s> can't stringize the interface of policy-map '%s'", __func__, name);
            return -1;
        }
        if (!zex::err::write(err, u.fmt, name, text)) zex::null_line(__func__, __LINE__, "end");
        return -1;
    }
    reset(o, root, err, ZEXconfig_type__qos_policy_map, ZEXconfig_init_qos_policy_map, __func__);
    // Classes point to their map by name, so the whole class table is searched for the saved name.
    // The default class made along with the map is found in this way too.
    for (auto &c : qos_of(root)->classes.element) {
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, name)) continue;
        // A failure ends the loop. The map and the classes handled before this one have been reset
        // by then and aren't restored.
        if (ZEXconfig_qos_class_default(&c, root, err, 2) != 0) {
            ZEX_LOG_ERR("<%s> can't delete class '%s'", __func__, c.name);
            return -1;
        }
    }
    return 0;
}
// Passes the single-map reset to reset_elements, so the check for users also applies when the list
// is reset.
int ZEXconfig_qos_policy_maps_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_elements(static_cast<PMs *>(o), root, err, ZEXconfig_type__qos_policy_maps, ZEXconfig_qos_policy_map_default, __func__);
}


}  // extern "C"
