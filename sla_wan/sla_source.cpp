// The sending side of an SLA test: its source, the source ports of its two
// phases (which must not collide with another test's on an overlapping
// source) and its packet size against the MTU of the source's interface.
//
// Several checks append a headline first and clear the whole record again
// when the sources turn out not to overlap, so that a refusal carries the
// headline and a pass leaves the record empty.
#include <algorithm>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "core/list_kinds.hpp"
#include "lh.h"
#include "sla_wan/sla_internal.hpp"
#include "zexconfig/mtu.h"
#include "zexconfig/address_validators.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "boundary.hpp"

using namespace zex::sla;

namespace {

// Applies to udp-jitter tests with an IPv6 destination; the packet size check returns before
// reaching it for other destinations.
constexpr uint32_t kUdpJitterMinSize = 90;

// The slots of the tests in use that send from port p (their measurement or
// control-phase source port), in slot order; kept for a validation run,
// which writes nothing, so that each test's port checks read the few tests
// on its port instead of the whole list.
struct PortIndex {
    // The list from which slots was built, or null when there is no index. It is compared by
    // address, so a lookup for another list rebuilds the index instead of answering from the wrong
    // tests.
    const Tests *tests = nullptr;
    zex::HashIndex<uint32_t, std::vector<int>> slots;
};
// Each thread keeps its own index, so no lock is needed around building or reading it.
thread_local PortIndex g_ports;
// Assigning an empty index also resets the list pointer to null, which makes the next lookup build
// afresh.
void drop_port_index() { g_ports = PortIndex{}; }

const std::vector<int> *tests_on_port(const Tests *all, uint32_t p) {
    // Null means that there is no index and the caller has to walk the list. That differs from the
    // pointer to an empty vector returned below, which says that no test uses the port. Outside a
    // read-only scope the list may change, so nothing is kept then.
    if (!zex::core::read_only_scope_open()) return nullptr;
    if (g_ports.tests != all) {
        drop_port_index();
        // Registers the cleanup for the end of the scope. Without it, a later scope on the same
        // list would find the same address in g_ports.tests and use slots collected before the
        // edits made in between.
        zex::core::index_scope_on_close(drop_port_index);
        g_ports.tests = all;
        for (int i = 0; i < ZEXCONFIG_SLA_TESTS_CNT; ++i) {
            const Test &u = all->element[i];
            if (!ZEXobject_in_use(&u)) continue;
            if (network_ip_port_is_valid(u.src_port)) g_ports.slots[u.src_port].push_back(i);
            // A test whose two ports are equal is entered once. Without the second condition, slot
            // 4 with port 5000 in both fields would appear twice under 5000 and be compared twice.
            if (network_ip_port_is_valid(u.control_phase_src_port) && u.control_phase_src_port != u.src_port)
                g_ports.slots[u.control_phase_src_port].push_back(i);
        }
        for (auto &e : g_ports.slots) std::sort(e.second.begin(), e.second.end());
    }
    // Shared by all ports without a test, so that a miss needs no allocation and still differs
    // from the null answer.
    static const std::vector<int> kNone;
    const auto it = g_ports.slots.find(p);
    return it == g_ports.slots.end() ? &kNone : &it->second;
}

// Every other test in use that may send from port p, in slot order, while fn
// answers 0; fn's first nonzero answer. Tests on other ports are passed to fn
// too while no validation runs; fn compares the ports itself.
template <typename Fn>
int for_each_other(const Test *t, uint32_t p, Fn fn) {
    // Relies on the test sitting in a test list: its parent is taken to be the whole list without
    // looking at the type.
    const Tests *all = static_cast<const Tests *>(static_cast<const void *>(t->hdr.parent));
    if (const std::vector<int> *slots = tests_on_port(all, p)) {
        // The index holds only tests that were in use when it was built, so the one thing left to
        // skip is the test being checked.
        for (int i : *slots)
            if (&all->element[i] != t)
                if (const int rc = fn(all->element[i])) return rc;
        return 0;
    }
    // Without an index every slot is visited, so free slots have to be skipped here as well as the
    // test itself.
    for (int i = 0; i < ZEXCONFIG_SLA_TESTS_CNT; ++i) {
        const Test &u = all->element[i];
        if (&u == t || !ZEXobject_in_use(&u)) continue;
        if (const int rc = fn(u)) return rc;
    }
    return 0;
}

bool same_vrf(const Test &a, const Test &b) { return lh_netns_eq(a.vrf_instance, b.vrf_instance) != 0; }

// The headline appended, then: refused (-1) when the sources of u and t
// overlap in t's version, else the record cleared (0).
int refused_if_overlap(void *root, const Test &u, const Test *t, ZEXobject_error_description *err) {
    // Any nonzero answer refuses, a failed comparison as well as a real overlap. The caller's
    // headline then stays in the record together with whatever the comparison added.
    if (ZEXconfig_ip_source_intersected(root, &u.ip_source, &t->ip_source, version_of(t), err) != 0) return -1;
    zex::err::clear(err);
    return 0;
}

// Carries what the address handler needs through its untyped context pointer. The members borrow
// from the caller: vrf points into the test and err is the caller's record, so the context must
// not outlive the packet size check that builds it on its stack.
struct MtuContext {
    void *root;
    const char *vrf;
    uint32_t size;
    ZEXobject_error_description *err;
};

// The MTU of an interface, -1 outside 552..10000.
int mtu_of(void *root, const ZEXconfig_iface_desc_t *d) {
    const int m = ZEXconfig_interface_mtu_get(root, d);
    // The range test also turns any negative result of the lookup into -1, so callers need to test
    // just for a value below 0.
    return m < ZEXCONFIG_MTU_MIN || m > ZEXCONFIG_MTU_MAX ? -1 : m;
}

// Called for an address of the test's source; 0 accepts it and 1 refuses it. The packet size check
// turns any nonzero result of the whole run into -1.
int32_t check_mtu_handler(void *ctx, const network_ip_address_t *a, uint32_t unit) {
    const auto *c = static_cast<const MtuContext *>(ctx);
    ZEXconfig_ip_iface_t *ip = nullptr;
    int32_t found_unit = 0;
    // Finds the interface that carries the address within the test's VRF. Both a failed lookup and
    // a lookup without an interface refuse the size, since there is no MTU to compare with.
    const int rc = ZEXconfig_static_addrs_get_iface_by_addr(ZEXobject_get_all_units_set(), c->root, a, c->vrf, 0, &ip, &found_unit);
    if (rc == -1) ZEXlog_is_eq("check_mtu_handler", __LINE__, "addr_exist", rc, -1);
    if (rc == -1 || !ip) {
        char text[64] = "";
        network_ip_stringize_address(a, text, sizeof text);
        ZEX_LOG_ERR("<%s:%d> addr %s not exist(unit %d)", "check_mtu_handler", __LINE__, text, static_cast<int>(unit));
        return 1;
    }
    const ZEXconfig_iface_desc_t d = ip->desc;
    // Loopback interfaces are exempt from the MTU comparison, so the size is accepted before their
    // MTU is even read.
    if (ZEXconfig_iface_desc_is_loopback(&d)) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // The name is made before the MTU is read because both the log about a bad MTU and the refusal
    // use it. A failure to make it matters only if the size turns out to be too large.
    const bool named = ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) == 0;
    const int m = mtu_of(c->root, &d);
    if (m < 0) {
        ZEX_LOG_ERR("<%s:%d> MTU not valid(unit %d) dev %s", "check_mtu_handler", __LINE__, static_cast<int>(unit),
                    named ? name : "");
        return 1;
    }
    // m is not negative here, so the cast keeps its value. A packet as large as the MTU passes:
    // 1500 on an MTU of 1500 is accepted, 1501 is not.
    if (c->size <= static_cast<uint32_t>(m)) return 0;
    if (!named) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_iface_stringize_desc failed", "check_mtu_handler", __LINE__);
        return 1;
    }
    // Appended, with a leading space, to the headline that the packet size check has already put
    // in the record.
    zex::err::append(c->err, " packet-size must be less than or equal to mtu of interface %s", name);
    return 1;
}

}  // namespace

extern "C" {

int ZEXconfig_check_sla_test_ip_source(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args_sized(__func__, __LINE__, root, o, value, size, sizeof(ZEXconfig_ip_source_t), err);
    if (rc != 1) return rc;
    auto *t = static_cast<Test *>(o);
    // The kind is taken from the value being checked and not from the source stored in the test,
    // so the headline names the kind that is being set.
    const bool iface = ZEXconfig_ip_source_get_type(value) == ZEXconfig_ip_source_interface;
    zex::err::append(err, iface ? "check sla test %d 'source-interface': " : "check sla test %d 'source-address': ", t->number);
    if (ZEXconfig_ip_source_check(root, value, t->vrf_instance, version_of(t), 1, err) != 0) return -1;
    // The source passed, so the headline goes. The control-phase port check that may follow starts
    // with an empty record and writes its own message.
    zex::err::clear(err);
    // The control-phase port has its own collision rules, which depend on the source held in the
    // test. A test without such a port is finished here, because that check would refuse an unset
    // port as not valid.
    if (!network_ip_port_is_valid(t->control_phase_src_port)) return 0;
    return ZEXconfig_check_sla_test_ctrl_ph_src_port(root, t, &t->control_phase_src_port, 4, err);
}

int ZEXconfig_check_sla_test_src_port(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda gives the name of its
        // call operator, not that of the check.
        const int rc = args_sized("ZEXconfig_check_sla_test_src_port", __LINE__, root, o, value, size, 4, err);
        if (rc != 1) return rc;
        const auto *t = static_cast<const Test *>(o);
        const uint32_t p = u32(value);
        if (!network_ip_port_is_valid(p)) return zex::err::write(err, "check 'source-port': value is not valid"), -1;
        // Read once before the loop, since it belongs to the test being checked and is the same
        // for every other test.
        const uint32_t kind = ZEXconfig_ip_source_get_type(&t->ip_source);
        return for_each_other(t, p, [&](const Test &u) {
            // Tests of another type, or with a destination of the other IP version, are left out
            // of the comparison and may use the same port.
            if (!network_ip_port_is_valid(u.src_port) || !network_ip_address_version_eq(&u.dst_address, &t->dst_address) ||
                u.test_type != t->test_type)
                return 0;
            // This comparison is needed even though an index may have chosen the tests: a test can
            // be listed under p for its control-phase port, and without an index it may be on any
            // port.
            if (u.src_port == p && same_vrf(u, *t)) {
                if (kind == ZEXconfig_ip_source_interface) {
                    zex::err::append(err, "check 'sla test %d': source-interface:source-port pair configured in 'sla test %d'",
                                     t->number, u.number);
                    // An interface that gets its address by DHCP has no address in the
                    // configuration to compare, so 1 drops the headline and the test goes on to
                    // the next comparison. 0 leads to the overlap comparison, and -1 refuses with
                    // the headline left in the record.
                    const int dhcp = ZEXconfig_iface_dhcp_client_is_enable(root, &t->ip_source.value.iface, version_of(t));
                    if (dhcp == -1) return -1;
                    if (dhcp == 1) zex::err::clear(err);
                    else if (refused_if_overlap(root, u, t, err)) return -1;
                } else if (kind == ZEXconfig_ip_source_address || kind == ZEXconfig_ip_source_object_group) {
                    zex::err::append(err, "check 'sla test %d': source-ip:source-port pair configured in 'sla test %d'", t->number,
                                     u.number);
                    if (refused_if_overlap(root, u, t, err)) return -1;
                } else {
                    ZEX_LOG_ERR("<%s> invalid ipsource_type %d", "ZEXconfig_check_sla_test_src_port", static_cast<int>(kind));
                    return -1;
                }
            }
            // The port is compared with the control-phase port of the other test too. Reaching
            // this point means that the pair comparison above did not refuse, and it left no
            // headline behind.
            if (network_ip_port_is_valid(u.control_phase_src_port) && u.control_phase_src_port == p) {
                zex::err::append(err, "check 'source-port': same value configured on control-phase source-port in 'sla test %d'",
                                 u.number);
                if (refused_if_overlap(root, u, t, err)) return -1;
            }
            return 0;
        });
    });
}

int ZEXconfig_check_sla_test_ctrl_ph_src_port(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int rc = args_sized("ZEXconfig_check_sla_test_ctrl_ph_src_port", __LINE__, root, o, value, size, 4, err);
        if (rc != 1) return rc;
        const auto *t = static_cast<const Test *>(o);
        if (no_control_phase(t)) {
            zex::err::write(err, "check 'control-phase source-port': this command is not supported with %s test type", type_word(t));
            return -1;
        }
        const uint32_t p = u32(value);
        if (!network_ip_port_is_valid(p)) return zex::err::write(err, "check 'control-phase source-port': value is not valid"), -1;
        const uint32_t kind = ZEXconfig_ip_source_get_type(&t->ip_source);
        // Computed once for the test being checked. In the address and object-group branch a
        // source that fails this is not compared with other tests at all.
        const bool update_source = ZEXconfig_ip_source_is_valid_update_source(&t->ip_source) != 0;
        return for_each_other(t, p, [&](const Test &u) {
            // Unlike the source-port check, this one does not compare the test types, so tests of
            // different types can collide here.
            if (!network_ip_address_version_eq(&u.dst_address, &t->dst_address)) return 0;
            if (kind == ZEXconfig_ip_source_address || kind == ZEXconfig_ip_source_object_group) {
                // Covers both comparisons that follow: the port against the other test's
                // control-phase port, then against its source port. A pass in the first clears the
                // record before the second adds its own headline.
                const bool paired = same_vrf(u, *t) && update_source;
                if (paired && network_ip_port_is_valid(u.control_phase_src_port) && u.control_phase_src_port == p) {
                    zex::err::append(err,
                                     "check 'sla test %d': source-ip:control-phase source-port pair configured in 'sla test %d'",
                                     t->number, u.number);
                    if (refused_if_overlap(root, u, t, err)) return -1;
                }
                if (paired && network_ip_port_is_valid(u.src_port) && u.src_port == p) {
                    zex::err::append(err, "check 'control-phase source-port': same value configured on source-port in 'sla test %d'",
                                     u.number);
                    if (refused_if_overlap(root, u, t, err)) return -1;
                }
            } else if (kind == ZEXconfig_ip_source_interface &&
                       ZEXconfig_iface_desc_cmp(&u.ip_source.value.iface, &t->ip_source.value.iface) == 0) {
                // No validity test is needed for the other port: p was found valid above, so an
                // equal port is valid too.
                if (u.control_phase_src_port == p) {
                    zex::err::write(err,
                                    "check 'control-phase source-port': same value configured on control-phase source-port in "
                                    "'sla test %d'",
                                    u.number);
                    return -1;
                }
                if (u.src_port == p) {
                    zex::err::write(err, "check 'control-phase source-port': same value configured on source-port in 'sla test %d'",
                                    u.number);
                    return -1;
                }
            }
            return 0;
        });
    });
}

int ZEXconfig_check_sla_test_packet_size(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args_sized(__func__, __LINE__, root, o, value, size, 4, err);
    if (rc != 1) return rc;
    const auto *t = static_cast<const Test *>(o);
    // Refused before the value is read, so no packet size is accepted for a connect test through
    // this check. The node check avoids calling it for the default size.
    if (t->test_type == ZEXconfig_sla_test_tcp_connect) {
        zex::err::write(err, "check ''sla test %d': packet-size is not supported with %s test type", t->number, type_word(t));
        return -1;
    }
    // The minimum and the MTU limits below concern IPv6 destinations. An IPv4 destination, or none
    // yet, accepts the size as it is.
    if (!network_ip_address_is_valid(&t->dst_address) || !network_ip_address_is_ip6(&t->dst_address)) return 0;
    const uint32_t n = u32(value);
    if (t->test_type == ZEXconfig_sla_test_udp_jitter && n < kUdpJitterMinSize) {
        zex::err::write(err, "check 'sla test %d': packet-size must be greater than or equal to %d", t->number,
                        static_cast<int>(kUdpJitterMinSize));
        return -1;
    }
    const uint32_t kind = ZEXconfig_ip_source_get_type(&t->ip_source);
    if (kind == ZEXconfig_ip_source_interface) {
        const ZEXconfig_iface_desc_t *d = &t->ip_source.value.iface;
        if (ZEXconfig_iface_desc_is_loopback(d)) return 0;
        const int m = mtu_of(root, d);
        // Refuses without a text in the error record, because there is no usable MTU to name.
        if (m < 0) return -1;
        if (n <= static_cast<uint32_t>(m)) return 0;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(d, 0, name, sizeof name) != 0) {
            ZEX_LOG_ERR("<%s:%d> ZEXconfig_iface_stringize_desc failed", __func__, __LINE__);
            return -1;
        }
        zex::err::write(err, "check 'sla test %d': packet-size must be less than or equal to mtu of interface %s", t->number, name);
        return -1;
    }
    if (kind != ZEXconfig_ip_source_address && kind != ZEXconfig_ip_source_object_group) {
        ZEX_LOG_ERR("<%s:%d> unsupported source type", __func__, __LINE__);
        return -1;
    }
    // The headline goes in first so that the handler can complete the sentence with the name of
    // the interface whose MTU is too small.
    zex::err::append(err, "check 'sla test %d':", t->number);
    MtuContext ctx{root, t->vrf_instance, n, err};
    if (ZEXconfig_ip_source_call_addr_handler(ZEXobject_get_all_units_set(), root, &t->ip_source, version_of(t), &ctx,
                                              check_mtu_handler, nullptr) != 0)
        return -1;
    // Every address accepted the size, so the headline is removed and a pass leaves no text
    // behind.
    zex::err::clear(err);
    return 0;
}

}  // extern "C"
