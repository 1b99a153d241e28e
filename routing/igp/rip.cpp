// RIP and RIPng: the one process of each version under "routing", with its
// timers, authentication, filters, redistribution children and networks;
// its attribute checks, the validation the routing area runs, the reset that
// refuses while another protocol redistributes it, and the prefix-list
// guard. Both versions are one set of functions over the version's table.
#include <iterator>
#include <cstdio>

#include "igp_internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_bgp.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Rip = ZEXconfig_routing_rip_t;
// The timer values rip_init writes into a new process. A reset returns to them too, because it
// ends by calling the same init.
constexpr uint32_t kUpdate = 30, kInvalid = 180, kFlush = 240;
// password_check compares the stored algorithm with the cleartext value, and rip_init starts a
// process with the other one.
constexpr uint32_t kAuthNone = ZEXconfig_routing_rip_auth_none,
                   kAuthCleartext = ZEXconfig_routing_rip_auth_cleartext;

// What sets RIPng apart from RIP.
struct RipVersion {
    // Picks the version's prefix-list table, its OSPF table, the cluster units searched for BGP
    // users, and whether ISIS is searched for users at all.
    uint32_t ip_version;
    // rip_init puts this into the object header and reset compares it before touching anything, so
    // a RIPng process handed to the RIP reset ends in -1.
    uint32_t type;
    const char *word;        // "RIP" or "RIPng", as messages name the process
    const char *ospf_word;   // the OSPF version it redistributes
    uint32_t bgp_af_type;    // the BGP address family that redistributes it
    // A pointer to member, so that reset can clear the right flag on an interface without
    // branching on the version. The two flags are separate fields of the same interface structure.
    uint8_t ZEXconfig_ip_iface_t::*passive;
    // The networks list is the one child whose init differs by version. The redistribution
    // children use the same init functions in both.
    void (*networks_init)(void *, void *);
};
constexpr RipVersion kRip{kV4,
                      ZEXconfig_type__routing_rip,
                      "RIP",
                      "OSPF",
                      ZEXconfig_routing_bgp_af_type_ipv4_unicast,
                      &ZEXconfig_ip_iface_t::is_rip_passive,
                      ZEXconfig_init_routing_rip_networks};
constexpr RipVersion kRipng{kV6,
                        ZEXconfig_type__routing_ipv6_rip,
                        "RIPng",
                        "OSPFv3",
                        ZEXconfig_routing_bgp_af_type_ipv6_unicast,
                        &ZEXconfig_ip_iface_t::ipv6_is_rip_passive,
                        ZEXconfig_init_routing_ipv6_rip_networks};

// The value is a fixed-size field that may fill its last byte, so the length is bounded by size
// and no terminator is assumed. With size 4, the bytes a, b, 0, 0 give "ab", while four non-zero
// bytes give a four-character string.
std::string name_value(const void *value, uint32_t size) {
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

// One of the 50 prefix-list slots of that version has the name, in use or not.
bool prefix_list_named(const void *root, uint32_t ip_version, const char *name) {
    // The version selects which of the two tables is searched; a list of the same name in the
    // other version's table does not count. An empty name would match a slot whose name is empty,
    // so validate tests for that before it asks.
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    for (const ZEXconfig_routing_pl_t &pl : ip_version == kV6 ? r.ipv6_pls.element : r.pls.element)
        if (!strncmp(pl.name, name, sizeof pl.name)) return true;
    return false;
}

// One body for both directions and both versions: the named route map must exist and must be
// applicable to the version. Nothing in the process is read or changed beyond what the guard does
// with it; the result is 0 for an acceptable name and -1 for a refused one.
int route_map_in_out(const RipVersion &v, void *root, void *rip, const void *value, uint32_t size,
                     ZEXobject_error_description *err, const char *fn) {
    // The body builds std::string objects, which can throw, and it is reached from functions with
    // C linkage. It therefore runs inside the boundary, which is given -1, the same value the body
    // returns for a refusal.
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        // The guard has three outcomes: a negative one is a failure, 0 accepts the value with no
        // lookup, and only a positive one goes on to the name.
        const int go = value_guard(fn, __LINE__, root, rip, value, size, err);
        if (go <= 0) return go;
        const std::string name = name_value(value, size);
        ZEXconfig_routing_route_maps_t &maps = as_root(root)->routing.route_maps;
        // The search yields an index into maps.element, used below to fetch the map. A negative
        // index must be caught first, or it would address memory before the array.
        const int idx = ZEXconfig_routing_route_maps_search(&maps, name.c_str(), root);
        if (idx < 0) return zex::err::write(err, "check '%s': specified route-map '%s' does not exist", v.word, name.c_str()), -1;
        // Written before the call so that the reason the applicability check adds comes after the
        // name of the process, as in "check 'RIP': " followed by the reason.
        zex::err::append(err, "check '%s': ", v.word);
        if (ZEXconfig_check_routing_route_map_applicability(root, &maps.element[idx], v.ip_version, "", err) == -1) return -1;
        // On success the prefix appended above is still in the description. Without this clear, an
        // accepted value would leave a half-finished message behind for the caller.
        ZEXobject_error_description_clear(err);
        return 0;
    });
}

// Shared by the incoming and the outgoing prefix list. It follows the same guard convention as
// route_map_in_out, but only existence is asked for, so there is no applicability step and no
// prefix to clear afterwards.
int in_out_pl(const RipVersion &v, void *root, void *rip, const void *value, uint32_t size, ZEXobject_error_description *err,
              const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        const int go = value_guard(fn, __LINE__, root, rip, value, size, err);
        if (go <= 0) return go;
        const std::string name = name_value(value, size);
        // The table searched is that of the version in v: for RIPng only an IPv6 prefix list
        // satisfies the check, even when an IPv4 list has the same name.
        if (prefix_list_named(root, v.ip_version, name.c_str())) return 0;
        return zex::err::write(err, "check 'prefix-list': specified prefix-list '%s' does not exist", name.c_str()), -1;
    });
}

// Keeps the password from being taken away while cleartext authentication still depends on it. It
// builds no strings, so it runs without the boundary.
int password_check(void *root, void *rip, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int go = value_guard(fn, __LINE__, root, rip, value, size, err);
    // The guard's result is used the other way round from the checks above: a positive result, a
    // value to be set, is accepted at once, and 0 is the case that needs the test below. Turning
    // this into the usual "go <= 0" would skip the cleartext rule.
    if (go != 0) return go > 0 ? 0 : -1;
    // The algorithm comes from the stored process, so the order of the user's steps matters: the
    // algorithm has to be changed first and the password can be removed after that.
    if (static_cast<const Rip *>(rip)->auth_algorithm != kAuthCleartext) return 0;
    return zex::err::write(err, "check 'key': unset 'authentication algorithm cleartext' first"), -1;
}

// The key chain and the algorithm follow the rules of a virtual link's
// authentication, with the same texts.
int key_chain_check(void *root, void *rip, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The process is tested here because its auth_algorithm is read while the arguments of the
    // shared check are built. The other arguments are passed on as they came.
    if (!given(__func__, __LINE__, {{rip, "o"}})) return -1;
    return ZEXconfig_routing_common_check_ospf_vlink_key_chain(root, rip, value, size, err,
                                                               static_cast<const Rip *>(rip)->auth_algorithm);
}
// The counterpart of password_check and key_chain_check: those test a credential against the
// stored algorithm, this one tests a new algorithm against the stored credentials.
int auth_algorithm_check(void *root, void *rip, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda names the lambda's call
        // operator and not the enclosing function.
        if (!given("auth_algorithm_check", __LINE__, {{rip, "o"}})) return -1;
        const auto *r = static_cast<const Rip *>(rip);
        // A terminated copy of the fixed-size field. It is a named local, so the pointer passed in
        // the next statement stays valid for the whole call.
        const std::string chain = field(r->key_chain);
        return ZEXconfig_routing_common_check_ospf_vlink_auth_algorithm(root, rip, value, size, err, &r->password, chain.c_str());
    });
}

// Brings a process to its default state: in use but disabled, no authentication, no prefix lists,
// an empty VRF name and freshly initialised children. It is used both for a new object and at the
// end of reset.
void rip_init(const RipVersion &v, ZEXobject_reflection_init_fn ref, void *o, void *parent, const char *fn) {
    // When the header cannot be set up, the function returns before the cast object is written to,
    // so the remaining fields keep whatever they held.
    if (!zex::init_header(o, parent, v.type, ref, fn, __LINE__)) return;
    auto *r = static_cast<Rip *>(o);
    // The process is a fixed member of the routing configuration and not a slot in a list, so it
    // is marked in use right away. Whether it runs is told by enable, which starts at 0.
    ZEXobject_set_in_use(&r->hdr, 1);
    r->enable = 0;
    r->tm_update = kUpdate;
    r->tm_invalid = kInvalid;
    r->tm_flush = kFlush;
    r->auth_algorithm = kAuthNone;
    // The whole field is zeroed and not just its first byte, so no remains of an earlier name stay
    // behind the terminator.
    memset(r->key_chain, 0, sizeof r->key_chain);
    memset(r->in_pl, 0, sizeof r->in_pl);
    memset(r->out_pl, 0, sizeof r->out_pl);
    memset(r->vrf, 0, sizeof r->vrf);
    ZEXconfig_init_password(&r->password);
    // The children get r as their parent. They are initialised after the header of r, so the
    // parent they point to is already a valid object.
    v.networks_init(&r->networks, r);
    ZEXconfig_init_routing_redist_bgps(&r->redist_bgps, r);
    ZEXconfig_init_routing_redist_ospfs(&r->redist_ospfs, r);
    ZEXconfig_init_routing_redist_static(&r->redist_static, r);
    ZEXconfig_init_routing_redist_connected(&r->redist_connected, r);
    ZEXconfig_init_routing_redist_isises(&r->redist_isises, r);
}

// Checks that what an enabled process refers to exists: its prefix lists, then the OSPF, BGP and
// ISIS processes it redistributes. It stops at the first failure, so one message is reported at a
// time. For example, RIPng redistributing OSPF process 7 with no such process enabled in its VRF
// gives "check RIPng: redistribution of a non-existent process 'OSPFv3 7'".
int validate(const RipVersion &v, ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err, const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        if (!given(fn, __LINE__, {{cfgs, "cfgs"}, {node, "o"}, {err, "err"}})) return -1;
        // References are resolved in the candidate configuration, so an object that is added in
        // the same change already counts as existing.
        const ZEXconfig_root_t *root = &cfgs->candidate;
        const auto *r = static_cast<const Rip *>(node);
        // A disabled process passes whatever it refers to. Its references are looked at once it is
        // enabled.
        if (!r->enable) return 0;
        // In this list the two arrays decay to pointers and lose their size, which is why the
        // length below is taken from in_pl for both. The fields must therefore stay equally long.
        for (const char *pl : {r->in_pl, r->out_pl}) {
            const std::string name(pl, strnlen(pl, sizeof r->in_pl));
            // An empty name means that no list is set and has to be skipped, otherwise a process
            // without prefix lists could be refused.
            if (!name.empty() && !prefix_list_named(root, v.ip_version, name.c_str()))
                return zex::err::write(err, "check %s: specified prefix-list '%s' does not exist", v.word, name.c_str()), -1;
        }
        // The redistributed processes are looked up in the VRF of this process: an OSPF process
        // with the right number in another VRF does not satisfy the check.
        const std::string vrf = field(r->vrf);
        for (const auto &e : r->redist_ospfs.element)
            if (ZEXobject_in_use(&e) && !ZEXconfig_routing_ospf_process_is_enabled(root, v.ip_version, e.number, vrf.c_str()))
                return zex::err::write(err, "check %s: redistribution of a non-existent process '%s %d'", v.word, v.ospf_word,
                                       e.number),
                       -1;
        // The same pattern as in route_map_in_out: the prefix is put in place for the message the
        // BGP check may add, and is cleared again when that check passes.
        zex::err::append(err, "check %s: ", v.word);
        if (ZEXconfig_routing_redist_bgps_exist_check(&r->redist_bgps, root->routing.bgps, vrf.c_str(), err) != 0) return -1;
        ZEXobject_error_description_clear(err);
        // The ISIS lookup takes no IP version, unlike the OSPF one, so RIP and RIPng are tested
        // against the same ISIS processes.
        for (const auto &e : r->redist_isises.element)
            if (ZEXobject_in_use(&e) && !ZEXconfig_routing_isis_process_is_enabled(root, e.number, vrf.c_str()))
                return zex::err::write(err, "check %s: redistribution of a non-existent process 'ISIS %d'", v.word, e.number), -1;
        return 0;
    });
}

// 1 with the refusal written when an OSPF instance of the version or a BGP
// address family redistributes the process, 0 when none does.
int redistributed(const RipVersion &v, const ZEXconfig_root_t *root, const Rip &r, ZEXobject_error_description *err) {
    // A slot counts only when it is in use and its redist_rip is switched on; a leftover setting
    // in a free slot does not block the reset.
    for (const Ospf &o : ZEXconfig_routing_ospfs_of_const(root, v.ip_version)->element)
        if (ZEXobject_in_use(&o) && o.redist_rip.redist)
            return zex::err::write(err, "Process '%s' is used for redistribution in process '%s %d'", v.word, v.ospf_word,
                                   o.process),
                   1;
    // RIP looks at the local unit's instances and at those of every unit
    // (unit 0), which run on the local unit too; RIPng at every unit's.
    const ZEXobject_units_set local = static_cast<ZEXobject_units_set>(*ZEXobject_get_local_units_set() | 1u);
    // Bit 0 stands for unit 0. With a local set of binary 10, local becomes binary 11, so the
    // instances of the local unit and the common ones are both visited. The iterator is given the
    // address of local, which must therefore live as long as the loop.
    const ZEXobject_units_set *units = v.ip_version == kV4 ? &local : ZEXobject_get_all_units_set();
    int found = 0;
    ZEXobject_LIST_it it;
    // The break in the inner loop leaves only the address families of one instance. The found flag
    // is what ends the walk over the instances.
    for (ZEXobject_LIST_it_begin(&it, root->routing.bgps, units); !found && !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *bgp = static_cast<const ZEXconfig_routing_bgp_t *>(ZEXobject_LIST_it_get_element(&it));
        for (const ZEXconfig_routing_bgp_af_t *af : bgp->afs.element) {
            // Address families in use stand before the free ones, so the first free entry ends the
            // search of this instance. An entry placed after a gap would not be seen.
            if (!ZEXobject_in_use(af)) break;
            // The address family has to be the one that matches the version: an IPv6 unicast
            // family that redistributes RIPng does not hold back a reset of RIP.
            if (af->af_type != v.bgp_af_type || !af->redist_rip.redist) continue;
            zex::err::write(err, "Process '%s' is used for redistribution in process 'BGP %d'", v.word, bgp->id.as);
            found = 1;
            break;
        }
    }
    if (found) {
        ZEXobject_LIST_it_break(&it);
        return 1;
    }
    // ISIS is searched only for RIP. An instance counts when it shares the VRF of the process, so
    // one in another VRF does not prevent the reset.
    if (v.ip_version == kV4)
        for (const ZEXconfig_routing_isis_t &isis : ZEXconfig_routing_isises_of_const(root)->element)
            if (ZEXobject_in_use(&isis) && same_vrf(isis.vrf, r.vrf) && isis.redist_rip.redist)
                return zex::err::write(err, "Process RIP is used for redistribution in process 'ISIS %d'", isis.process), 1;
    return 0;
}

// Returns the process to its defaults in place. All the refusals come first, so a result of -1
// from them leaves the configuration as it was.
int reset(const RipVersion &v, void (*init)(void *, void *), void *rip, void *root, ZEXobject_error_description *err,
          const char *fn) {
    if (!given(fn, __LINE__, {{rip, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *r = static_cast<Rip *>(rip);
    if (r->hdr.type != v.type) return -1;
    // Must stay ahead of the loop below. A refusal found later would already have lost the passive
    // flags of the interfaces.
    if (redistributed(v, as_root(root), *r, err) != 0) return -1;
    ZEXobject_LIST_it it;
    // The passive flag is stored on each interface and not in the process, so clearing the process
    // alone would leave it set and it would take effect again when the process is next enabled.
    for (ZEXobject_LIST_it_begin(&it, &as_root(root)->ip_interfaces.ifaces, nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it))
        static_cast<ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it))->*v.passive = 0;
    // Saved before the object is cleared, because init needs the parent to link the process back
    // into the tree.
    void *parent = r->hdr.parent;
    ZEXobject_clear(r, root, err);
    // init is the version's own entry point, so the cleared object gets the right type, reflection
    // function and default timers back.
    init(r, parent);
    return 0;
}

// One version's traits: its table and the entry points that its
// declaration names.
struct Rip1 {
    static constexpr const RipVersion &ver = kRip;
    // From here on the members are compile-time constants, which lets the attribute, child and
    // node tables below be built as constexpr data.
    static constexpr const char *build = "routing_rip_ref_init";
    static constexpr auto rip_ref = ZEXconfig_routing_rip_reflection_init;
    static constexpr auto rip_init = ZEXconfig_init_routing_rip;
    static constexpr auto networks_ref = ZEXconfig_routing_rip_networks_reflection_init;
    // These checks carry the version in their name, since a check called through the table gets no
    // version argument. Pairing one with the wrong traits would look RIPng names up in the IPv4
    // tables.
    static constexpr auto check_in_route_map = ZEXconfig_check_routing_rip_in_route_map;
    static constexpr auto check_out_route_map = ZEXconfig_check_routing_rip_out_route_map;
    static constexpr auto check_in_pl = ZEXconfig_check_routing_rip_in_pl;
    static constexpr auto check_out_pl = ZEXconfig_check_routing_rip_out_pl;
    static constexpr auto auth_text = ZEXconfig_routing_rip_auth_algorithm_stringize;
    static constexpr auto auth_parse = ZEXconfig_routing_rip_auth_algorithm_parse;
    static constexpr auto check_auth = ZEXconfig_check_routing_rip_auth_algorithm;
    static constexpr auto check_password = ZEXconfig_check_routing_rip_password;
    static constexpr auto check_key_chain = ZEXconfig_check_routing_rip_key_chain;
};
// Has the same member names as Rip1, because the templates below reach them through V. A member
// missing from one of the two stops the build.
struct Ripng {
    static constexpr const RipVersion &ver = kRipng;
    static constexpr const char *build = "routing_ipv6_rip_ref_init";
    static constexpr auto rip_ref = ZEXconfig_routing_ipv6_rip_reflection_init;
    static constexpr auto rip_init = ZEXconfig_init_routing_ipv6_rip;
    static constexpr auto networks_ref = ZEXconfig_routing_ipv6_rip_networks_reflection_init;
    static constexpr auto check_in_route_map = ZEXconfig_check_routing_ipv6_rip_in_route_map;
    static constexpr auto check_out_route_map = ZEXconfig_check_routing_ipv6_rip_out_route_map;
    static constexpr auto check_in_pl = ZEXconfig_check_routing_ipv6_rip_in_pl;
    static constexpr auto check_out_pl = ZEXconfig_check_routing_ipv6_rip_out_pl;
    static constexpr auto auth_text = ZEXconfig_routing_ipv6_rip_auth_algorithm_stringize;
    static constexpr auto auth_parse = ZEXconfig_routing_ipv6_rip_auth_algorithm_parse;
    static constexpr auto check_auth = ZEXconfig_check_routing_ipv6_rip_auth_algorithm;
    static constexpr auto check_password = ZEXconfig_check_routing_ipv6_rip_password;
    static constexpr auto check_key_chain = ZEXconfig_check_routing_ipv6_rip_key_chain;
};

// Both versions are stored in the same structure, so the fields are identical and only the
// functions taken from V differ. An attribute added here appears in RIP and RIPng at once.
template <class V>
constexpr zex::AttrDecl rip_attrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Rip, in_route_map), "in_route_map").with_check(V::check_in_route_map).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Rip, out_route_map), "out_route_map").with_check(V::check_out_route_map),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Rip, enable), "enable").element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rip, tm_update), "tm_update"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rip, tm_invalid), "tm_invalid"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rip, tm_flush), "tm_flush"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Rip, in_pl), "in_pl").with_check(V::check_in_pl).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Rip, out_pl), "out_pl").with_check(V::check_out_pl).reference(),
    zex::enumeration(ZEX_FIELD(Rip, auth_algorithm), "auth_algorithm", V::auth_text, V::auth_parse).dflt(0).with_check(V::check_auth),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Rip, password), "password").with_check(V::check_password),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Rip, key_chain), "key_chain").with_check(V::check_key_chain).reference(),
};
// The redistribution children share one reflection function between the versions; networks takes
// its own from V, as its elements differ in type.
template <class V>
constexpr zex::ChildDecl rip_children[] = {
    zex::child(ZEX_FIELD(Rip, redist_bgps), "redist_bgps", ZEXconfig_routing_redist_bgps_reflection_init),
    zex::child(ZEX_FIELD(Rip, redist_ospfs), "redist_ospfs", ZEXconfig_routing_redist_ospfs_reflection_init),
    zex::child(ZEX_FIELD(Rip, redist_static), "redist_static", ZEXconfig_routing_redist_static_reflection_init),
    zex::child(ZEX_FIELD(Rip, redist_connected), "redist_connected", ZEXconfig_routing_redist_connected_reflection_init),
    zex::child(ZEX_FIELD(Rip, redist_isises), "redist_isises", ZEXconfig_routing_redist_isises_reflection_init),
    zex::child(ZEX_FIELD(Rip, networks), "networks", V::networks_ref),
};
// Instantiated once for each traits type, so each version has its own static declaration with its
// own build name.
template <class V>
constexpr zex::NodeDecl rip_decl = zex::map(V::build, rip_attrs<V>, rip_children<V>);

}  // namespace

// The entry points of both versions, each beside its twin.
extern "C" {

// Each line ties one declaration to the reflection function that the traits above name as rip_ref.
ZEX_REFLECTION_INIT(routing_rip, rip_decl<Rip1>)
ZEX_REFLECTION_INIT(routing_ipv6_rip, rip_decl<Ripng>)

void ZEXconfig_init_routing_rip(void *o, void *p) { rip_init(kRip, Rip1::rip_ref, o, p, __func__); }
// The entry points pass their own __func__ down, so log lines from the shared body name the
// version that was called.
void ZEXconfig_init_routing_ipv6_rip(void *o, void *p) { rip_init(kRipng, Ripng::rip_ref, o, p, __func__); }
// The unnamed last parameter is part of the signature and has no influence on the reset.
int ZEXconfig_routing_rip_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return reset(kRip, Rip1::rip_init, o, r, e, __func__);
}
int ZEXconfig_routing_ipv6_rip_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return reset(kRipng, Ripng::rip_init, o, r, e, __func__);
}
// Both versions take their algorithm words from the OSPF virtual link, in parsing and in printing.
// The stored number therefore has the same meaning in all three places, which the shared checks
// above rely on.
int ZEXconfig_routing_rip_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_parse(text, value);
}
int ZEXconfig_routing_ipv6_rip_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_routing_rip_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_stringize(value);
}
const char *ZEXconfig_routing_ipv6_rip_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_stringize(value);
}

// Carries no direction: the incoming and outgoing entry points below both end here, so the
// function name passed on for logging is this one for either direction.
int ZEXconfig_check_routing_rip_route_map_in_out(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return route_map_in_out(kRip, r, o, p, s, e, __func__);
}
int ZEXconfig_check_routing_ipv6_rip_route_map_in_out(void *r, void *o, const void *p, uint32_t s,
                                                      ZEXobject_error_description *e) {
    return route_map_in_out(kRipng, r, o, p, s, e, __func__);
}
int ZEXconfig_check_routing_rip_in_route_map(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_rip_route_map_in_out(r, o, p, s, e);
}
int ZEXconfig_check_routing_ipv6_rip_in_route_map(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_ipv6_rip_route_map_in_out(r, o, p, s, e);
}
int ZEXconfig_check_routing_rip_out_route_map(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_rip_route_map_in_out(r, o, p, s, e);
}
int ZEXconfig_check_routing_ipv6_rip_out_route_map(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_ipv6_rip_route_map_in_out(r, o, p, s, e);
}
// As with the route maps, both directions come together here and obey the same rule.
int ZEXconfig_check_routing_rip_in_out_pl(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return in_out_pl(kRip, r, o, p, s, e, __func__);
}
int ZEXconfig_check_routing_ipv6_rip_in_out_pl(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return in_out_pl(kRipng, r, o, p, s, e, __func__);
}
int ZEXconfig_check_routing_rip_in_pl(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_rip_in_out_pl(r, o, p, s, e);
}
int ZEXconfig_check_routing_ipv6_rip_in_pl(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_ipv6_rip_in_out_pl(r, o, p, s, e);
}
int ZEXconfig_check_routing_rip_out_pl(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_rip_in_out_pl(r, o, p, s, e);
}
int ZEXconfig_check_routing_ipv6_rip_out_pl(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_routing_ipv6_rip_in_out_pl(r, o, p, s, e);
}
// The password, key chain and algorithm checks do not depend on the IP version, so no version
// table is passed on.
int ZEXconfig_check_routing_rip_password(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return password_check(r, o, p, s, e, __func__);
}
int ZEXconfig_check_routing_ipv6_rip_password(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return password_check(r, o, p, s, e, __func__);
}
int ZEXconfig_check_routing_rip_key_chain(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return key_chain_check(r, o, p, s, e);
}
int ZEXconfig_check_routing_ipv6_rip_key_chain(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return key_chain_check(r, o, p, s, e);
}
int ZEXconfig_check_routing_rip_auth_algorithm(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return auth_algorithm_check(r, o, p, s, e);
}
int ZEXconfig_check_routing_ipv6_rip_auth_algorithm(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return auth_algorithm_check(r, o, p, s, e);
}
int ZEXconfig_check_routing_rip(ZEXconfigs *c, void *o, ZEXobject_error_description *e) { return validate(kRip, c, o, e, __func__); }
int ZEXconfig_check_routing_ipv6_rip(ZEXconfigs *c, void *o, ZEXobject_error_description *e) {
    return validate(kRipng, c, o, e, __func__);
}


// The const_cast gives back the access the caller already had, since root arrived here as a
// pointer to non-const. The selection itself is written once, in the const variant.
ZEXconfig_routing_rip_t *ZEXconfig_routing_rip_of(void *root, uint32_t ip_version) {
    return const_cast<ZEXconfig_routing_rip_t *>(ZEXconfig_routing_rip_of_const(root, ip_version));
}
// A null root gives a null process. The result points into root and stays valid only as long as
// that configuration does.
const ZEXconfig_routing_rip_t *ZEXconfig_routing_rip_of_const(const void *root, uint32_t ip_version) {
    if (!root) return nullptr;
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    return by_version<Rip>(ip_version, r.rip, r.ipv6_rip);
}

// Both flags are needed: rip_init marks the process in use while it is still disabled, so the
// in-use mark alone does not say that it runs.
int ZEXconfig_routing_rip_is_enabled(const void *root, uint32_t ip_version) {
    const Rip *r = ZEXconfig_routing_rip_of_const(root, ip_version);
    return ZEXobject_in_use(r) && r->enable ? 1 : 0;
}

// Returns 1 when the list is in use, 0 when it is free and -1 for a missing argument or an unknown
// version. The incoming direction is asked first, so a list used both ways is reported as
// incoming. For IPv6 the text reads "it is used by IPv6 RIP as incoming prefix list".
int ZEXconfig_routing_pl_check_if_used_rip(const void *rip, const char *name, ZEXobject_error_description *err,
                                           uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{rip, "o"}, {name, "name"}, {err, "err"}})) return -1;
    if (ip_version != kV4 && ip_version != kV6) return -1;
    const char *family = ip_version == kV6 ? "IPv6 " : "";
    const auto *r = static_cast<const Rip *>(rip);
    if (zex::og::same(r->in_pl, name))
        return zex::err::write(err, "cannot delete '%s', it is used by %sRIP as incoming prefix list", name, family), 1;
    if (zex::og::same(r->out_pl, name))
        return zex::err::write(err, "cannot delete '%s', it is used by %sRIP as outgoing prefix list", name, family), 1;
    return 0;
}

// Differs from the prefix-list guard in its failure result: a missing argument or an unknown
// version gives 0 here, not -1.
int ZEXconfig_routing_route_map_check_if_used_rip(const void *rip, const char *name, ZEXobject_error_description *err,
                                                  uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{rip, "o"}, {name, "name"}, {err, "err"}})) return 0;
    if (ip_version != kV4 && ip_version != kV6) return 0;
    const auto *r = static_cast<const Rip *>(rip);
    // Each row pairs a kind with an untyped pointer. The kind tells the shared search how to read
    // what is behind the pointer, so the two must match; the text completes the message about
    // where the map is used.
    const ZEXconfig_routing_rm_use_t uses[] = {
        {ZEXconfig_routing_rm_use_attr, &r->in_route_map, "as incoming route map"},
        {ZEXconfig_routing_rm_use_attr, &r->out_route_map, "as outgoing route map"},
        {ZEXconfig_routing_rm_use_redist, &r->redist_connected, "in redistribution of directly connected networks"},
        {ZEXconfig_routing_rm_use_redist, &r->redist_static, "in redistribution of static routes"},
        {ZEXconfig_routing_rm_use_redist_bgps, &r->redist_bgps, "in redistribution of BGP"},
        {ZEXconfig_routing_rm_use_redist_ospfs, &r->redist_ospfs, "in redistribution of OSPF"},
        {ZEXconfig_routing_rm_use_redist_isises, &r->redist_isises, "in redistribution of ISIS"},
    };
    // The number of rows is computed, so a new place that can name a route map needs only another
    // row.
    return ZEXconfig_routing_route_map_check_uses(name, ip_version == kV6 ? "IPv6 RIP" : "RIP", uses, std::size(uses), err);
}

// Returns 1 and the VRF name when RIP is configured in the given VRF, 0 when it is not, and -1 for
// a missing argument. Only the IPv4 process is asked, and a disabled one counts too, since enable
// is not looked at.
int ZEXconfig_vrf_users_rip(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_vrf_users_rip", __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
        const Rip *r = ZEXconfig_routing_rip_of_const(root, kV4);
        if (!ZEXobject_in_use(r) || !same_vrf(r->vrf, vrf)) return 0;
        // Done only for a match, so with a result of 0 the caller's record is left as it was.
        zex::og::copy_cut(user->vrf, field(r->vrf).c_str());
        return 1;
    });
}

}  // extern "C"
