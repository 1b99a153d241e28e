// The VRF and the bridge group of the IP interface whose static addresses
// are created or checked one after another, kept for its next address while
// an index scope is open.
//
// Every address of a load asks both of its interface's own record, a
// sub-interface or a Q-in-Q found by descriptor among thousands. The answers
// are kept with the record they come from and that record's fields that
// decide them (in use, descriptor, "vrf-instance", "bridge-group"), and are
// given again only while the record still holds those bytes and, for a
// sub-interface, no two slots share one descriptor: the searches by
// descriptor would then find that record again (the slot they learnt) and
// read the same fields. Other kinds of interfaces, and a record that cannot
// be found, are asked as they stand every time, with whatever those lookups
// log; a GRE tunnel, whose bridge group and local address both come from
// its record, is looked up once for the two within the object's life.
#ifndef ZEX_IP_IFACE_FACTS_HPP
#define ZEX_IP_IFACE_FACTS_HPP

#include "zexconfig/ip.h"

namespace zex::core {
struct VrfRecord;
}

namespace zex::ip {

struct KeptFacts;

// The two answers for one interface x while nothing writes to the root,
// each asked at most once in the object's life: the kept entry is checked
// once, when the object is made. A load makes one per new address and keeps
// the answers for the next (`across` set); a validation makes one per
// interface for all its addresses, and keeps nothing beyond it.
class IfaceFacts {
public:
    IfaceFacts(void *root, const ZEXconfig_ip_iface_t *x, bool across = true);
    IfaceFacts(const IfaceFacts &) = delete;
    IfaceFacts &operator=(const IfaceFacts &) = delete;

    // As vrf_name(root, x->desc, out).
    int vrf_name(char (&out)[32]);
    // As ZEXconfig_interfaces_get_bridge_group(root, &x->desc).
    int bridge_group();
    // As ZEXconfig_iface_get_local_address_by_desc(root, &x->desc, out),
    // asked again every time (a lookup that fails logs every time); a GRE
    // tunnel's record is looked up once for this and the bridge group.
    int local_address(void **out);
    bool is_for(const void *root, const ZEXconfig_ip_iface_t *x) const { return root == root_ && x == x_; }

private:
    // The kept entry while it is still the one of x.
    KeptFacts *kept();
    // keep() for x while it may hold: tried once where its answer does not
    // depend on the record a question read (a kind never kept, no scope),
    // since every try would drop the entry and answer null again.
    void keep_for(const zex::core::VrfRecord *told);
    void try_keep(const zex::core::VrfRecord *told);  // keep_for's try of keep()
    // Where the lookup of x's GRE tunnel answered (its record or null), for
    // the queries that take it: null (ask yourself) for other kinds.
    void *const *gre();
    void *root_;
    const ZEXconfig_ip_iface_t *x_;
    bool across_;
    KeptFacts *kept_;  // null while nothing is kept for x
    bool keep_tried_ = false;  // keep() answered null for good
    // The answers given in this object's life.
    bool has_gre_ = false;
    void *gre_ = nullptr;
    bool has_vrf_ = false, has_group_ = false;
    int vrf_rc_ = 0, group_ = -1;
    char vrf_[32];  // set with has_vrf_
};

}  // namespace zex::ip

#endif
