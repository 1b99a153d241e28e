// The node families that several QoS records hold: shapers, policers and
// markings, with their inits, the police attribute table and the RED tests.
#ifndef ZEX_QOS_NODES_HPP
#define ZEX_QOS_NODES_HPP

#include "common.hpp"

namespace zex::qos {

// Declares the shared inits of the shaper, policer and marking nodes and builds, at compile time,
// the attribute tables that go with two of them. A record that holds such a node calls the table
// function with its own callbacks and gets back the rows with the common field offsets, names and
// defaults. What differs between node types thus comes in as arguments, and the rest is kept in
// one place.
void init_rate(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn);
void init_police(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn);
void init_set(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn);

int parse_police_action(const char *text, uint32_t *v);
const char *stringize_police_action(uint32_t v);

// The attributes of a marking node, with the checks of its node type.
struct SetAttrs {
    // The array sits in a struct because a C++ function can't return a bare array. Its size has to
    // follow the rows in set_attrs.
    zex::AttrDecl a[4];
};
constexpr SetAttrs set_attrs(ZEXobject_check_fn dscp_check, ZEXobject_check_fn ipp_check) {
    using S = ZEXconfig_qos_set_t;
    return SetAttrs{{
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, queue), "queue").dflt(kUnset),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, dscp), "dscp").dflt(kUnset).with_check(dscp_check),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, cos), "cos").dflt(kUnset),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, ipp), "ipp").dflt(kUnset).with_check(ipp_check),
    }};
}

// The attributes of a policer, with the action callbacks of its node type.
struct PoliceAttrs {
    zex::AttrDecl a[12];
};
// The callbacks come in pairs, to-text before from-text, for conform, exceed and violate in turn.
// The pairs share their types, so swapped pairs would still compile.
constexpr PoliceAttrs police_attrs(ZEXobject_enum_to_text_fn conform_s, ZEXobject_enum_from_text_fn conform_p,
                                   ZEXobject_enum_to_text_fn exceed_s, ZEXobject_enum_from_text_fn exceed_p,
                                   ZEXobject_enum_to_text_fn violate_s, ZEXobject_enum_from_text_fn violate_p) {
    using P = ZEXconfig_qos_police_t;
    // The value defaults 64 and 8 lie just past the DSCP range (0 to 63) and the CoS range (0 to
    // 7), so they can't be mistaken for a real marking.
    return PoliceAttrs{{
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, bandwidth), "bandwidth").dflt(kUnset),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, burst), "burst"),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, burst_max), "burst-max"),
        zex::enumeration(ZEX_FIELD(P, conform.action), "conform-action", conform_s, conform_p).dflt(4),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, conform.dscp), "conform-dscp-value").dflt(64),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, conform.cos), "conform-cos-value").dflt(8),
        zex::enumeration(ZEX_FIELD(P, exceed.action), "exceed-action", exceed_s, exceed_p).dflt(4),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, exceed.dscp), "exceed-dscp-value").dflt(64),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, exceed.cos), "exceed-cos-value").dflt(8),
        zex::enumeration(ZEX_FIELD(P, violate.action), "violate-action", violate_s, violate_p).dflt(4),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, violate.dscp), "violate-dscp-value").dflt(64),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, violate.cos), "violate-cos-value").dflt(8),
    }};
}

}  // namespace zex::qos

#endif
