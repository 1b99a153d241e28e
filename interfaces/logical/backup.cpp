// Interface backup (dual homing): the backup node of each port and
// port-channel, which names the slave of its master for a set of VLANs, and
// the global backup settings of the interfaces node.
#include "error_record.hpp"
#include "slots.hpp"

using namespace zex::logical;

namespace {

using B = ZEXconfig_interfaces_backup_t;
using GB = ZEXconfig_interfaces_global_backup_t;
constexpr size_t kVlanText = 560;

// Each entry ties a name to a field and to the type used to access it, so the type given here must
// match the width of the field.
constexpr zex::AttrDecl kGlobalAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GB, preemption), "preemption"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(GB, mac_per_second), "mac-per-second"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(GB, mac_duplicate), "mac-duplicate"),
};
// Only iface carries a check. That check reads the VLANs from the node, so it judges a new slave
// by the VLAN set stored there at that moment.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(B, iface), "iface").with_check(ZEXconfig_check_interfaces_backup_iface),
    zex::bitfield(ZEX_FIELD(B, vlans), "vlans", ZEXconfig_bf_vlans_serialize, ZEXconfig_bf_vlans_deserialize,
                  ZEXconfig_bf_vlans_parse_refattr),
};
constexpr zex::NodeDecl kGlobalDecl = zex::leaf("interfaces_global_backup_ref_init", kGlobalAttrs);
constexpr zex::NodeDecl kDecl = zex::leaf("interfaces_backup_ref_init", kAttrs);

// An invalid descriptor is how a node says that it has no backup; the init function stores exactly
// that.
bool configured(const B &b) { return ZEXconfig_iface_desc_is_valid(&b.iface) != 0; }
// The comparison returns 0 for equal descriptors, hence the test against 0.
bool same(const ZEXconfig_iface_desc_t &a, const ZEXconfig_iface_desc_t &b) { return ZEXconfig_iface_desc_cmp(&a, &b) == 0; }
bool stp_enabled(const void *root) {
    return static_cast<const ZEXconfig_root_t *>(root)->spanning_tree.enable != 0;
}

// The master of a backup node: the port or port-channel that holds it.
int parent_desc(const B *b, ZEXconfig_iface_desc_t *out) {
    // Log lines use this fixed name, as __func__ would print the name of the local helper. The
    // output is set to none right after, so a failing call leaves a defined value behind.
    static constexpr const char *kFn = "ZEXconfig_get_interfaces_backup_parent_desc";
    *out = ZEXconfig_iface_desc_none;
    // The parent is untyped; its header is read first, and the type found there decides which
    // struct it may be cast to.
    const auto *parent = static_cast<const ZEXobject_header_t *>(b->hdr.parent);
    if (!zex::given(kFn, __LINE__, {{parent, "parent"}})) return -1;
    if (parent->type == ZEXconfig_type__interfaces_port) {
        const uint32_t idx = static_cast<const ZEXconfig_interfaces_port_t *>(b->hdr.parent)->idx;
        if (ZEXconfig_iface_port_to_desc(idx, out) != 0)
            return log_err("<%s:%d> ZEXconfig_iface_port_to_desc failed (port_idx = %d)", kFn, __LINE__, static_cast<int>(idx));
        return 0;
    }
    if (parent->type == ZEXconfig_type__interfaces_trunk) {
        const uint32_t idx = static_cast<const ZEXconfig_interfaces_trunk_t *>(b->hdr.parent)->idx;
        if (ZEXconfig_iface_trunk_to_desc(idx, out) != 0)
            return log_err("<%s:%d>  ZEXconfig_iface_trunk_to_desc failed (trunk_idx = %d)", kFn, __LINE__, static_cast<int>(idx));
        return 0;
    }
    // Any other parent is a failure. The type record is looked up for the message alone and may be
    // missing, which gets a log line of its own.
    const ZEXobject_type_record_t *rec = ZEXobject_type_record_get(parent->type);
    if (!rec || !rec->type_name) return log_err("<%s:%d> ZEXconfig_iface_stringize_type failed", kFn, __LINE__);
    return log_err("<%s:%d> %s unknown type of parent object", kFn, __LINE__, rec->type_name);
}

// Node A (master `a_master`, new slave `slave`) against another node B.
int is_using(const B *a, const ZEXconfig_iface_desc_t &a_master, const B *b, const ZEXconfig_iface_desc_t &slave, const char *slave_name,
             const char *master_name, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_backup_iface_is_using";
    // A node without a slave takes no part in a conflict. Leaving early also spares it the parent
    // lookup, whose failure would refuse the new value.
    if (!configured(*b)) return 0;
    ZEXconfig_iface_desc_t b_master;
    if (parent_desc(b, &b_master) != 0) {
        log_err("<%s> ZEXconfig_get_interfaces_backup_parent_desc failed", kFn);
        return zex::err::append(err, "command execution failed"), -1;
    }
    // The walk in the caller also meets node A itself. Without this line, setting the same slave
    // again would clash with A's own stored entry.
    if (same(b_master, a_master)) return 0;
    // Copies, because the AND leaves its result in the first operand and both nodes must stay
    // unchanged. With VLANs 10, 20 and 30 here and 20 and 40 there, common becomes 20 alone. If
    // nothing is left there is no conflict, so two masters may share a slave as long as their
    // VLANs are disjoint.
    ZEXconfig_bf_vlans_t common = a->vlans, theirs = b->vlans;
    ZEXconfig_bf_base_and_bits(&common, &theirs);
    if (ZEXconfig_bf_vlan_count(&common) == 0) return 0;
    // Starts as an empty string, so the messages below have a valid text to print whatever the
    // call writes.
    char vlans[kVlanText] = "";
    ZEXconfig_bf_vlan_stringize(&common, vlans, sizeof vlans, ',');
    char other[ZEXCONFIG_IFACE_NAME_SIZE];
    name_of(b_master, other);
    // Three clashes remain once VLANs overlap. Say this node pairs master 1 with slave 2: another
    // node is refused if its master is 2, if its slave is 2, or if its slave is 1. An interface
    // thus keeps one role and one partner per VLAN.
    if (same(slave, b_master))
        return zex::err::write(err, "check 'backup': slave interface %s has already used as master interface (intersect vlans: %s)", slave_name,
                         vlans), -1;
    if (same(slave, b->iface))
        return zex::err::write(err, "check 'backup': slave interface %s has already used in conjunction with master interface %s (intersect vlans: %s)",
                         slave_name, other, vlans), -1;
    if (same(a_master, b->iface))
        return zex::err::write(err, "check 'backup': master interface %s has already used in conjunction with master interface %s (intersect vlans: %s)",
                         master_name, other, vlans), -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_global_backup, kGlobalDecl)
ZEX_REFLECTION_INIT(interfaces_backup, kDecl)

void ZEXconfig_init_interfaces_global_backup(void *o, void *parent) {
    // When the header cannot be set up the function leaves at once, and the settings are not
    // written.
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_global_backup, ZEXconfig_interfaces_global_backup_reflection_init, __func__,
                          __LINE__))
        return;
    auto *g = static_cast<GB *>(o);
    g->preemption = 0;
    g->mac_per_second = 400;
    g->mac_duplicate = 1;
}

void ZEXconfig_init_interfaces_backup(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_backup, ZEXconfig_interfaces_backup_reflection_init, __func__, __LINE__))
        return;
    auto *b = static_cast<B *>(o);
    b->iface = ZEXconfig_iface_desc_none;
    // The count is stored before the clear, which is handed only the bit field and no length.
    b->vlans.cnt = ZEXCONFIG_BF_VLANS_CNT;
    ZEXconfig_bf_base_clear_all(&b->vlans);
}

int ZEXconfig_interfaces_global_backup_default(void *o, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    // The type is tested before anything is written, so a pointer to another kind of object is
    // refused and not overwritten.
    if (static_cast<GB *>(o)->hdr.type != ZEXconfig_type__interfaces_global_backup) return -1;
    reinit(o, ZEXconfig_init_interfaces_global_backup);
    return 0;
}

int ZEXconfig_interfaces_backup_default(void *o, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (static_cast<B *>(o)->hdr.type != ZEXconfig_type__interfaces_backup) return -1;
    // Afterwards the interface is none again, so the checks of other nodes pass over this one.
    reinit(o, ZEXconfig_init_interfaces_backup);
    return 0;
}

int ZEXconfig_check_interfaces_backup_iface(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_backup_iface";
    // Comes before the other arguments because failed() writes to err; with err null there is
    // nowhere to put a message and only -1 is returned.
    if (!zex::given(kFn, __LINE__, {{err, "err"}})) return -1;
    auto failed = [err] { return zex::err::append(err, "command execution failed"), -1; };
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {o, "o"}})) return failed();
    // Null with size 0 means that no value is given and is accepted. Null with any other size is a
    // caller's error.
    if (!value) return size == 0 ? 0 : (zex::null_line(kFn, __LINE__, "ptr"), failed());
    if (size == 0) return ZEXlog_is_eq_u(kFn, __LINE__, "size", 0, 0), failed();
    // The exact size is required because the copy below reads a whole descriptor from value.
    if (size != sizeof(ZEXconfig_iface_desc_t)) return ZEXlog_out_of_range(kFn, __LINE__, "size", 0, size, sizeof(ZEXconfig_iface_desc_t)), failed();
    const auto *b = static_cast<const B *>(o);
    ZEXconfig_iface_desc_t slave;
    // Copied rather than cast, since value is an untyped pointer with no promise of alignment.
    memcpy(&slave, value, sizeof slave);

    // 1. The master, and the slave apart from it.
    ZEXconfig_iface_desc_t master;
    if (parent_desc(b, &master) != 0) return failed();
    char slave_name[ZEXCONFIG_IFACE_NAME_SIZE], master_name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&slave, 0, slave_name, sizeof slave_name) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn), failed();
    if (same(slave, master)) return zex::err::write(err, "check 'backup': slave interface %s can not be the same as master", slave_name), -1;
    name_of(master, master_name);

    // 2. Dual homing needs a switched master.
    uint32_t mode = 0;
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &master, &mode) != 0)
        return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", kFn), failed();
    // Either mode bit is enough; the master is refused when both are missing.
    if (!(mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid))) {
        zex::err::append(err, "Can not enable dual homing on interface %s", master_name);
        ZEXconfig_error_description_add_port_mode(err, ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid);
        return -1;
    }

    // 3. Both on one cluster unit at least.
    ZEXobject_units_set mu = 0;
    const ZEXobject_units_set *su = ZEXconfig_iface_desc_to_units_set_static(&slave);
    if (ZEXconfig_iface_desc_to_units_set(&master, &mu) != 0 || !su) return log_err("<%s> units of the pair unknown", kFn);
    // Reduced to the cluster bits, the two sets must share one. Master 01 and slave 11 share 01
    // and pass; 01 and 10 share nothing and are refused, as is an interface with no cluster unit
    // at all.
    const uint32_t m_units = mu & ZEXOBJECT_UNITS_SET_CLUSTER, s_units = *su & ZEXOBJECT_UNITS_SET_CLUSTER;
    if (!m_units || !s_units || !(m_units & s_units)) {
        zex::err::append(err, "check %s backup interface:", master_name);
        zex::err::append(err, " can't set the interface %s, dual homing pair with the another unit is not allowed", slave_name);
        return -1;
    }

    // 4. A port master: the slave is not the port, and the port runs no STP.
    auto *r = as_root(root);
    const bool stp = stp_enabled(root);
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const ZEXconfig_interfaces_port_t *p = r->interfaces.ports.ports[i];
        // The node is embedded in its port, so comparing addresses finds the owner. This needs o
        // to be the node inside root, not a copy. For a port-channel master no port matches and
        // the loop has no effect.
        if (!p || &p->backup_node != b) continue;
        ZEXconfig_iface_desc_t pd;
        if (ZEXconfig_iface_port_to_desc(p->idx, &pd) != 0) return log_err("<%s> port idx invalid", kFn);
        char pn[ZEXCONFIG_IFACE_NAME_SIZE];
        name_of(pd, pn, 1);
        if (same(slave, pd))
            return zex::err::write(err, "check 'backup': slave interface '%s' can not be the same as master '%s'", slave_name, pn), -1;
        if (stp && !p->stp.disable) return zex::err::write(err, "check 'backup': master interface '%s' has enabled STP", pn), -1;
    }

    // 5. The master's own spanning tree, once more by its kind.
    if (stp) {
        // Starts as false, so a master that is a missing port, or neither port nor port-channel,
        // is refused while spanning tree is on globally.
        bool disabled = false;
        if (ZEXconfig_iface_desc_is_port(&master)) {
            const int i = ZEXconfig_iface_desc_to_port(&master);
            // The index can be negative on failure and must be tested before it is used on the
            // array.
            if (i < 0) return log_err("<%s> port idx invalid", kFn);
            const ZEXconfig_interfaces_port_t *p = r->interfaces.ports.ports[i];
            disabled = p && p->stp.disable;
        } else if (ZEXconfig_iface_desc_is_trunk(&master)) {
            const int i = ZEXconfig_iface_desc_to_trunk(&master);
            if (i < 0) return log_err("<%s> trunk idx invalid", kFn);
            const ZEXconfig_interfaces_trunk_t *t = r->interfaces.trunks.trunks[i];
            if (!t) return log_err("<%s> trunk is not exist", kFn);
            disabled = t->stp.disable;
        }
        if (!disabled) return zex::err::write(err, "check 'backup': master interface %s has enabled STP", master_name), -1;
    }

    // 6. No conflict with the other backup nodes, port-channels first.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const ZEXconfig_interfaces_trunk_t *t = r->interfaces.trunks.trunks[i];
        // An error text is already in err when this returns nonzero, so the loop just stops at the
        // first conflict.
        if (ZEXobject_in_use(t) && is_using(b, master, &t->backup_node, slave, slave_name, master_name, err) != 0) return -1;
    }
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const ZEXconfig_interfaces_port_t *p = r->interfaces.ports.ports[i];
        if (p && is_using(b, master, &p->backup_node, slave, slave_name, master_name, err) != 0) return -1;
    }
    return 0;
}

}  // extern "C"
