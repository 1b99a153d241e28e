// The policy tree of an interface's policy (the policy and the nested policies
// of its classes, unfolded) and the checks of input and output policies and
// of the dynamic policy's direction.
#include <glib.h>

#include <cstdlib>
#include <memory>

#include "nodes.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

using namespace zex::qos;
using Q = ZEXconfig_interfaces_qos_t;
using C = ZEXconfig_qos_class_t;
using PM = ZEXconfig_qos_policy_map_t;

namespace {

// Unfolds a policy and the policies nested in its classes into a GLib tree, and uses it to decide
// whether an interface may take an input or output policy. The tree is built first and refused if
// it has a loop, because the recursive bandwidth and overhead checks that follow rely on there
// being none. Input checks then look at the class maps, while output checks work out bandwidths on
// a private copy of the QoS settings. Walk callbacks report through an error field in their
// context. The dynamic policy check builds no tree and instead compares directions across the
// interfaces. All three checks end with the subscriber-control conditions.
constexpr int kMaxDepth = 5;

// One policy in the tree. is_build is 0 until the policies nested in its classes have been added
// as children. The name is borrowed, either from the caller's text or from a class's
// service_policy, so both must outlive the tree.
struct NodeData {
    int is_build;
    const char *name;
};
// State shared by the build and loop-search callbacks. depth and loop_name describe the node being
// unfolded; error, once set, makes both callbacks stop their walks.
struct BuildCtx {
    int error;
    int depth;
    const char *loop_name;
    ZEXconfig_root_t *root;
    ZEXobject_error_description *err;
};

const NodeData *data_of(GNode *n) { return static_cast<const NodeData *>(n->data); }
void trace(const char *fn, GNode *n) {
    ZEX_LOG_DBG("<%s> policy name '%s', is_build '%d', depth '%d'", fn, data_of(n)->name, data_of(n)->is_build,
                static_cast<int>(g_node_depth(n)));
}

// GLib keeps just the data pointer, so the node gets its own heap copy of the struct, which
// node_data_free releases later. The text behind the name isn't copied.
GNode *node_new(const NodeData &d) {
    auto *copy = static_cast<NodeData *>(malloc(sizeof(NodeData)));
    if (!copy) {
        ZEX_LOG_ERR("<%s> malloc failed, for policy '%s'", "node_new", d.name);
        return nullptr;
    }
    *copy = d;
    return g_node_new(copy);
}
gboolean node_data_free(GNode *n, gpointer) {
    free(n->data);
    n->data = nullptr;
    // FALSE tells g_node_traverse to go on. TRUE would end the walk here and leak the data of the
    // remaining nodes.
    return FALSE;
}

// Looks for a node that is already unfolded and has the name of the node being built, but sits at
// another depth. With A nesting B and B nesting A, the second A is at depth 3 and meets the
// unfolded A at depth 1, so a loop is reported. Two classes of one policy may name the same nested
// policy: those nodes share a depth, so neither can be the other's ancestor.
gboolean node_search_loop_func(GNode *n, gpointer p) {
    auto *ctx = static_cast<BuildCtx *>(p);
    if (!zex::given("node_search_loop_func", __LINE__, {{n, "node"}, {ctx, "ctx"}})) return TRUE;
    trace("node_search_loop_func", n);
    if (ctx->error) return TRUE;
    const NodeData *d = data_of(n);
    if (d->is_build && ctx->loop_name && !strcmp(d->name, ctx->loop_name) && static_cast<int>(g_node_depth(n)) != ctx->depth) {
        ctx->error = 1;
        ZEX_LOG_DBG("<%s> node find", "node_search_loop_func");
        return TRUE;
    }
    return FALSE;
}

// Unfolds one node: searches the tree for a loop, adds a child for each class with a nested
// policy, then walks down into the new children. The outer walk reaches those children again
// later, finds them built and passes over them.
gboolean node_build_func(GNode *n, gpointer p) {
    auto *ctx = static_cast<BuildCtx *>(p);
    if (!zex::given("node_build_func", __LINE__, {{n, "node"}, {ctx, "ctx"}})) return TRUE;
    trace("node_build_func", n);
    if (ctx->error) return TRUE;
    ctx->depth = static_cast<int>(g_node_depth(n));
    auto *d = static_cast<NodeData *>(n->data);
    if (d->is_build) return FALSE;
    // Together with ctx->depth this tells the search which node is being unfolded, so both must be
    // set before the walk.
    ctx->loop_name = d->name;
    // The search starts from the root, not from this node, because the ancestors that could close
    // a loop are above it.
    g_node_traverse(g_node_get_root(n), G_PRE_ORDER, G_TRAVERSE_ALL, -1, node_search_loop_func, ctx);
    for (const C &c : ctx->root->qos.classes.element) {
        // Classes belong to a policy by name. A class without a nested policy adds no child.
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, d->name) || !c.service_policy[0]) continue;
        GNode *child = node_new(NodeData{0, c.service_policy});
        if (!zex::given(
                "node_build_func", __LINE__, {{child, "node_child"}})) {
            ZEX_LOG_ERR("<%s> can't build tree policy name '%s'", "node_build_func", d->name);
            return TRUE;
        }
        // Position -1 appends, so the children keep the order of the class table.
        g_node_insert(n, -1, child);
    }
    // Must be set before the walk below, which visits this same node first: while it is 0 the node
    // would be unfolded again without end. The mark also lets the loop search see this node as an
    // ancestor of its children.
    d->is_build = 1;
    g_node_traverse(n, G_PRE_ORDER, G_TRAVERSE_ALL, -1, node_build_func, ctx);
    return FALSE;
}

// The tree of a policy, released with its data on every path out.
struct Tree {
    GNode *root = nullptr;
    ~Tree() {
        if (!root) return;
        // g_node_destroy frees the nodes but not what their data pointers refer to, so the data
        // has to go first, while the nodes can still be walked.
        g_node_traverse(root, G_PRE_ORDER, G_TRAVERSE_ALL, -1, node_data_free, nullptr);
        g_node_destroy(root);
    }
};

// Builds the tree; 1 when a loop was found, 0 otherwise.
int build_tree_policy(Tree &t, const char *name, ZEXconfig_root_t *root, ZEXobject_error_description *err, const char *trace_name) {
    ZEX_LOG_DBG("<%s>", trace_name);
    t.root = node_new(NodeData{0, name});
    if (!t.root) return 0;
    // GLib counts the root as depth 1, so that is where the context starts.
    BuildCtx ctx{0, static_cast<int>(g_node_depth(t.root)), nullptr, root, err};
    g_node_traverse(t.root, G_PRE_ORDER, G_TRAVERSE_ALL, -1, node_build_func, &ctx);
    // g_node_traverse returns nothing, so the context is the only way to learn how the walk ended.
    return ctx.error ? 1 : 0;
}

struct InputCtx {
    int error;
    ZEXconfig_root_t *root;
    ZEXobject_error_description *err;
};

// Checks one policy of an input tree: its depth, and that the class maps of its classes match on
// something that input policies accept. TRUE ends the whole walk, so the first problem is the one
// reported.
gboolean node_search_input_func(GNode *n, gpointer p) {
    auto *ctx = static_cast<InputCtx *>(p);
    if (!zex::given("node_search_input_func", __LINE__, {{n, "node"}, {ctx, "ctx"}})) return TRUE;
    trace("node_search_input_func", n);
    // The root has depth 1, so a policy with three levels nested below it passes, and a fourth
    // nested level, at depth 5, is refused.
    if (static_cast<int>(g_node_depth(n)) >= kMaxDepth) {
        zex::err::write(ctx->err, "check 'service-policy': policy tree depth exceeds %d", kMaxDepth);
        ctx->error = 1;
        return TRUE;
    }
    const ZEXconfig_qos_t &q = ctx->root->qos;
    for (const C &c : q.classes.element) {
        // The default class is left out of the class map check.
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, data_of(n)->name) || !strcmp(c.name, kClassDefault)) continue;
        for (const auto &cm : q.class_maps.element) {
            // A class and its class map are linked by having the same name. A class for which no
            // such map is in use passes.
            if (!ZEXobject_in_use(&cm) || !same(cm.name, c.name)) continue;
            // One match of these kinds is enough. The break leaves only the loop over class maps,
            // and the check goes on with the next class.
            if (any_active(cm.dscps) || any_active(cm.mpls_exps) || any_active(cm.acls) || any_active(cm.apps) ||
                any_active(cm.urls) || cm.match_protocol_nhrp)
                break;
            zex::err::write(ctx->err,
                            "check 'service-policy': to the class map of the '%s' must bind access-group, application, dscp, mpls "
                            "experimental, protocol nhrp or url",
                            cm.name);
            ZEX_LOG_DBG("<%s> find class '%s'", "node_search_input_func", c.name);
            ctx->error = 1;
            return TRUE;
        }
    }
    return FALSE;
}

// The IP settings of an interface, or null.
const ZEXconfig_ip_iface_t *ip_settings(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t *d) {
    const int i = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, d);
    return i < 0 ? nullptr : r->ip_interfaces.ifaces.element[i];
}

}  // namespace

// 0 when the bridge of that number has no subscriber control.
extern "C" int bras_check_bridge_subscriber(void *root, uint32_t bridge) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    ZEXconfig_root_t *r = static_cast<ZEXconfig_root_t *>(root);
    // An unset or out-of-range number means that there is no bridge to object. Valid numbers start
    // at 1 and slots at 0, so bridge 3 is element[2].
    if (bridge == kUnset || bridge < 1 || bridge > ZEXCONFIG_BRIDGES_CNT) return 0;
    const ZEXconfig_bridge_t &b = r->bridges.element[bridge - 1];
    ZEXconfig_iface_desc_t d;
    if (ZEXconfig_iface_bridge_to_desc(b.idx, &d) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_bridge_to_desc failed for idx = %d", "bras_check_bridge_subscriber", static_cast<int>(b.idx));
        return -1;
    }
    if (!ZEXobject_in_use(&b)) return 0;
    const ZEXconfig_ip_iface_t *ip = ip_settings(r, &d);
    // The result -1 stands for subscriber control as well as for the failures above. The caller in
    // this file refuses on anything but 0.
    return ip && ip->bras_object_group_name[0] ? -1 : 0;
}

namespace {

// The subscriber-control conditions of a policy or a dynamic policy: the
// interface's own and, for a sub-interface, its bridge's.
int subscriber_control(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t *d, ZEXobject_error_description *err, const char *own,
                       const char *on_bridge) {
    const ZEXconfig_ip_iface_t *ip = ip_settings(r, d);
    if (!ip) return 0;
    // The two messages are used differently: own is printed as plain text, while on_bridge serves
    // as the format itself and must contain exactly one %d for the bridge number.
    if (ip->bras_object_group_name[0]) return zex::err::write(err, "%s", own), -1;
    // Past this point the interface's own settings raise no objection. What is left concerns
    // sub-interfaces, which can belong to a bridge that has subscriber control.
    if (!ZEXconfig_iface_desc_is_interfaces_sub(d)) return 0;
    const int i = ZEXconfig_interfaces_get_sub_idx(d, &r->interfaces.subs);
    if (i < 0) return 0;
    const ZEXconfig_interfaces_sub_t &s = r->interfaces.subs.element[i];
    if (ZEXobject_in_use(&s) && bras_check_bridge_subscriber(r, s.bridge_group) != 0)
        return zex::err::write(err, on_bridge, static_cast<int>(s.bridge_group)), -1;
    return 0;
}

// The policy name handed to a policy check, cut to its field.
struct PolicyName {
    char text[ZEXCONFIG_QOS_NAME_SIZE];
    // The value comes with its own size, which may be smaller or larger than the field, so the
    // lower of the two is the limit given to copy_name.
    PolicyName(const void *value, uint32_t size) { copy_name(text, static_cast<const char *>(value), size < sizeof text ? size : sizeof text); }
};

// ---- Output policies.

struct OutputCtx {
    int error;
    // Bandwidth totals from the top down: index 0 takes the root policy's own shaper, and index d
    // the class averages of the policies at tree depth d. As the root is at depth 1, its classes
    // add to index 1.
    int32_t level[5];
    ZEXconfig_root_t *root;
    ZEXconfig_qos_t *copy;
    const ZEXconfig_iface_desc_t *desc;
    uint32_t max;
    ZEXobject_error_description *err;
};

// The sums are kept signed so that a remainder can drop below zero, which is how too much
// bandwidth is noticed.
int32_t s32(uint32_t v) { return static_cast<int32_t>(v); }

// Declared ahead because this function and nested_overflow call each other, one step for each
// level of nesting.
int bandwidth_overflow(ZEXconfig_qos_t *copy, PM *m, C *parent, uint32_t x, ZEXobject_error_description *err);

// Every active policy map of that name, with the class as parent.
int nested_overflow(ZEXconfig_qos_t *copy, C &c, uint32_t x, ZEXobject_error_description *err) {
    for (PM &m : copy->policy_maps.element)
        if (ZEXobject_in_use(&m) && same(m.name, c.service_policy) && bandwidth_overflow(copy, &m, &c, x, err) != 0) return -1;
    return 0;
}

// Checks that the classes of a map fit into the bandwidth given to it, then does the same for
// nested maps. It writes work_bandwidth and average.bandwidth into the classes, so it must be
// given a copy, and it ends only because loops have been ruled out before. With 10000 to give, a
// class at 4000 and one at 30 percent (3000) leave 3000.
int bandwidth_overflow(ZEXconfig_qos_t *copy, PM *m, C *parent, uint32_t x, ZEXobject_error_description *err) {
    int32_t p;
    bool a;
    const ZEXconfig_qos_rate_t &sa = m->shape_average;
    if (!parent) {
        // The root map offers its own shaper, or its percentage of the interface maximum x, or all
        // of x. At 25 percent and x = 1000000 that is 250000.
        p = sa.bandwidth != kUnset ? s32(sa.bandwidth)
            : sa.bandwidth_percent != kUnset ? static_cast<int32_t>(sa.bandwidth_percent / 100.0 * x)
                                             : s32(x);
        a = m->auto_distribution && !(sa.bandwidth == kUnset && sa.bandwidth_percent == kUnset);
    } else {
        // Shares are handed out in the root map only. A nested map starts from what the class
        // above it has: its fixed average, else the working value computed for it, else x.
        a = false;
        p = parent->average.bandwidth != kUnset ? s32(parent->average.bandwidth)
            : parent->work_bandwidth != kUnset  ? s32(parent->work_bandwidth)
                                                : s32(x);
    }
    // r is what is left of p, and u counts the classes that have no bandwidth of their own.
    int32_t r = p, u = 0;
    uint32_t sum = 0;
    for (C &c : copy->classes.element) {
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, m->name)) continue;
        if (c.average.bandwidth != kUnset) {
            if (c.peak.bandwidth != kUnset && p < s32(c.peak.bandwidth))
                return zex::err::write(err, "check 'class %s': peak bandwidth value is greater than parent bandwidth", c.name), -1;
            r -= s32(c.average.bandwidth);
        } else if (c.average.bandwidth_percent == kUnset) {
            // A class without any average may use all that its parent has. Nothing is taken from
            // r, as it reserves nothing.
            c.work_bandwidth = static_cast<uint32_t>(p);
            ++u;
        } else {
            const uint32_t pc = c.average.bandwidth_percent;
            // Percentages are added up over the map's classes, so 60 and 50 are refused at the
            // second class.
            sum += pc;
            const int32_t w = static_cast<int32_t>(pc / 100.0 * p);
            if (sum > 100) return zex::err::write(err, "check 'policy-map %s': shape average percent is greater than 100 percent", m->name), -1;
            if (c.peak.bandwidth_percent != kUnset && c.peak.bandwidth_percent < pc)
                return zex::err::write(err, "check 'policy-map %s': shape peak percent is lower than shape average percent", m->name), -1;
            c.work_bandwidth = static_cast<uint32_t>(w);
            if (w == -1)
                ++u;
            else
                r -= w;
        }
        // Tested after each class, so the check stops at the first one that goes over.
        if (r < 0) return zex::err::write(err, "check 'service-policy %s': bandwidth value is greater than parent bandwidth", m->name), -1;
        // Without distribution the class's bandwidth is final here, so the nested maps can be
        // checked at once. With distribution they must wait for the second loop, which sets the
        // shares first.
        if (c.service_policy[0] && !a && nested_overflow(copy, c, x, err) != 0) return -1;
    }
    if (!a || u == 0) return 0;
    // Integer division drops the remainder: 10000 over three classes gives 3333 each. The return
    // above keeps u from being zero here.
    const int32_t share = r / u;
    for (C &c : copy->classes.element) {
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, m->name)) continue;
        // Stored in the copy, where the nested check on the next line and the later sums for each
        // level read it.
        if (c.average.bandwidth == kUnset) c.average.bandwidth = static_cast<uint32_t>(share);
        if (c.service_policy[0] && nested_overflow(copy, c, x, err) != 0) return -1;
    }
    return 0;
}

// Makes sure that no path from the top policy down has two classes with an offset of their own.
// inherited is true once a class higher up the path has set one. It is passed on through classes
// without an offset, so a clash two levels apart is found too. Like the bandwidth check, it relies
// on the policies having no loop.
int policy_map_overhead(ZEXconfig_qos_t *copy, const PM *m, ZEXobject_error_description *err, bool inherited) {
    for (const C &c : copy->classes.element) {
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, m->name)) continue;
        const bool own = c.offset != ZEXCONFIG_QOS_OFFSET_UNSET;
        if (own && inherited)
            return zex::err::append(err, "check 'class %s': account user-defined can not be set in parent and child classes at the same time",
                                    c.name),
                   -1;
        if (!c.service_policy[0]) continue;
        for (const PM &n : copy->policy_maps.element)
            if (ZEXobject_in_use(&n) && same(n.name, c.service_policy) && policy_map_overhead(copy, &n, err, inherited || own) != 0) return -1;
    }
    return 0;
}

// Checks one policy of an output tree: depth, auto-distribution, its own shaper and then the
// shapers of its classes. On the way it adds up the class averages of each level, which the caller
// compares once the walk is done.
gboolean node_search_output_func(GNode *n, gpointer p) {
    constexpr const char *kFn = "node_search_output_func";
    auto *ctx = static_cast<OutputCtx *>(p);
    if (!zex::given(kFn, __LINE__, {{n, "node"}, {ctx, "ctx"}})) return TRUE;
    trace(kFn, n);
    const int depth = static_cast<int>(g_node_depth(n));
    // This limit also protects ctx->level: past it, depth is at most 4, the last index of the
    // array.
    if (depth >= kMaxDepth) {
        zex::err::write(ctx->err, "check 'service-policy': policy tree depth exceeds %d", kMaxDepth);
        ctx->error = 1;
        return TRUE;
    }
    const char *name = data_of(n)->name;
    ZEXconfig_qos_t *copy = ctx->copy;
    const int pi = ZEXconfig_qos_policy_maps_search(&copy->policy_maps, name, ctx->root, nullptr);
    if (pi < 0) return TRUE;
    const PM &m = copy->policy_maps.element[pi];
    const ZEXconfig_qos_rate_t &sa = m.shape_average;
    // A node without parent and siblings is the root, so only the top policy's shaper goes into
    // index 0.
    if (!n->parent && !n->next && !n->prev && sa.bandwidth != kUnset) ctx->level[0] = s32(sa.bandwidth);
    char iface[48] = "";
    // The name is needed for messages only, so a failure here doesn't fail the check.
    if (ZEXconfig_iface_stringize_desc(ctx->desc, 0, iface, sizeof iface) != 0) snprintf(iface, sizeof iface, "unknown");
    if (m.auto_distribution) {
        // The bandwidth to distribute: the fixed shaper if there is one, else the percentage of
        // the interface maximum. With neither there is nothing to divide, and the policy is
        // refused.
        int32_t start;
        if (sa.bandwidth != kUnset)
            start = s32(sa.bandwidth);
        else if (sa.bandwidth_percent != kUnset)
            start = static_cast<int32_t>(sa.bandwidth_percent / 100.0 * ctx->max);
        else {
            zex::err::append(ctx->err,
                             "check 'auto-distribution': cannot distribute bandwidth between classes for policy '%s' - shape average "
                             "not configured",
                             m.name);
            ZEX_LOG_DBG("<%s> check auto distribution. find policy '%s'", "ZEXconfig_check_qos_policy_map_auto_distribution", m.name);
            ctx->error = 1;
            return TRUE;
        }
        int32_t counted = 0;
        // Reads the live classes and not the copy: bandwidth_overflow has already written shares
        // there, so classes without a setting would look as if they had one.
        for (const C &c : ctx->root->qos.classes.element) {
            if (!ZEXobject_in_use(&c) || !same(c.policy_map, m.name)) continue;
            if (c.average.bandwidth != kUnset)
                start -= s32(c.average.bandwidth);
            else if (c.average.bandwidth_percent == kUnset && c.average.burst == 128000)
                ++counted;
        }
        // Each counted class must get at least 1. If 1 is left for two classes, 1 / 2 gives 0 and
        // the policy is refused. Testing counted first avoids a division by zero.
        if (counted && start / counted <= 0) {
            zex::err::append(ctx->err,
                             "check 'auto-distribution': cannot distribute bandwidth between classes for policy '%s' - bandwidth too small",
                             m.name);
            ZEX_LOG_DBG("<%s> check auto distribution. find policy '%s'", "ZEXconfig_check_qos_policy_map_auto_distribution", m.name);
            ctx->error = 1;
            return TRUE;
        }
    }
    if (sa.bandwidth != kUnset) {
        // The range is tested before the interface limit. Values up to 100000000 fit a signed
        // 32-bit number, so the message below can print them with %d.
        if (sa.bandwidth < 1 || sa.bandwidth > 100000000) {
            ZEXlog_out_of_range("ZEXconfig_check_interfaces_qos_policy_shape", __LINE__, "bandwidth", 1, sa.bandwidth, 100000000);
            ctx->error = 1;
            return TRUE;
        }
        if (sa.bandwidth > ctx->max) {
            zex::err::write(ctx->err, "check 'shape': policy '%s' the bandwidth value of %dkbps exceeds the maximum speed of %dkbps for the interface '%s'",
                            m.name, s32(sa.bandwidth), s32(ctx->max), iface);
            ZEX_LOG_DBG("<%s> check average policy. find policy '%s'", "ZEXconfig_check_interfaces_qos_policy_shape", m.name);
            ctx->error = 1;
            return TRUE;
        }
    }
    for (C &c : copy->classes.element) {
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, m.name)) continue;
        // Adds to the total of this depth, across all policies on the same level. The class comes
        // from the copy, so distributed shares are included.
        if (c.average.bandwidth != kUnset) ctx->level[depth] += s32(c.average.bandwidth);
        if (ZEXconfig_check_qos_class_mode(ctx->root, &c, &c.mode, 4, ctx->err) != 0) {
            ZEX_LOG_DBG("<%s> check mode. find class '%s'", kFn, c.name);
            ctx->error = 1;
            return TRUE;
        }
        // The tests below concern the peak, so a class without one is done.
        if (c.peak.bandwidth == kUnset) continue;
        const uint32_t k = c.peak.bandwidth;
        if (k < 1 || k > 100000000) {
            ZEXlog_out_of_range("ZEXconfig_check_interfaces_qos_class_shape", __LINE__, "peak_bandwidth", 1, k, 100000000);
            ctx->error = 1;
            return TRUE;
        }
        const int32_t a = s32(c.average.bandwidth);
        bool bad = true;
        // Equal values are refused too, since the peak has to be above the average. The interface
        // limit comes after this, first for the average and then for the peak, so one message is
        // written for each class at fault.
        if (a >= s32(k))
            zex::err::write(ctx->err, "check 'service-policy': for the class '%s' shape peak value must be greater than average value", c.name);
        else if (a > s32(ctx->max))
            zex::err::write(ctx->err, "check 'shape': class '%s' the bandwidth value of %dkbps exceeds the maximum speed of %dkbps for the interface '%s'",
                            c.name, a, s32(ctx->max), iface);
        else if (k > ctx->max)
            zex::err::write(ctx->err,
                            "check 'shape': class '%s' the peak bandwidth value of %dkbps exceeds the maximum speed of %dkbps for the interface '%s'",
                            c.name, s32(k), s32(ctx->max), iface);
        else
            bad = false;
        if (bad) {
            ZEX_LOG_DBG("<%s> check average class. find class '%s'", "ZEXconfig_check_interfaces_qos_class_shape", c.name);
            ctx->error = 1;
            return TRUE;
        }
    }
    return FALSE;
}

// The argument rules of the policy checks; 1 go on, 0 pass, -1.
int policy_args(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_args(fn, __LINE__, root, o, value, size, err);
}

}  // namespace

extern "C" {

int ZEXconfig_check_interfaces_qos_policy_input(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int a = policy_args(__func__, root, o, value, size, err);
    if (a <= 0) return a;
    ZEXconfig_root_t *r = as_root(root);
    const auto *q = static_cast<const Q *>(o);
    // The tree's root node borrows this text, so it is declared outside the block that holds the
    // tree and outlives it.
    const PolicyName name(value, size);
    if (ZEXconfig_qos_policy_maps_search(&r->qos.policy_maps, name.text, root, nullptr) < 0)
        return zex::err::write(err, "check 'service-policy': policy map '%s' does not exist", name.text), -1;
    ZEXconfig_iface_desc_t desc;
    if (!owner_desc(__func__, q, &desc)) return -1;
    {
        Tree t;
        if (build_tree_policy(t, name.text, r, err, "ZEXconfig_check_interfaces_qos_policy_input_tree"))
            return zex::err::write(err, "check 'service-policy': policy map '%s' it includes a loop", name.text), -1;
        InputCtx ctx{0, r, err};
        // Runs only on a tree known to have no loop. The callback writes its own message, so a set
        // error needs nothing more than the return.
        if (t.root) g_node_traverse(t.root, G_PRE_ORDER, G_TRAVERSE_ALL, -1, node_search_input_func, &ctx);
        if (ctx.error) return -1;
    }
    if (q->dynamic_policy_direction != ZEXCONFIG_QOS_DIRECTION_NONE)
        return zex::err::write(err, "check 'service-policy': input policy can not be set while dynamic policy is specified"), -1;
    return subscriber_control(r, &desc, err, "check 'service-policy': input policy can not be set while service-subscriber-control is specified",
                              "check 'service-policy': input policy can not be set on subinterface while service-subscriber-control is "
                              "specified on bridge %d");
}

int ZEXconfig_check_interfaces_qos_policy_output(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int a = policy_args(__func__, root, o, value, size, err);
    if (a <= 0) return a;
    ZEXconfig_root_t *r = as_root(root);
    const auto *q = static_cast<const Q *>(o);
    const PolicyName name(value, size);
    const int pi = ZEXconfig_qos_policy_maps_search(&r->qos.policy_maps, name.text, root, nullptr);
    if (pi < 0) return zex::err::write(err, "check 'service-policy': policy map '%s' does not exist", name.text), -1;
    ZEXconfig_iface_desc_t desc;
    if (!owner_desc(__func__, q, &desc)) return -1;
    uint32_t max = 0;
    // The maximum speed is the top limit for the calculation below, used wherever a policy sets no
    // shaper, so the check can't go on without it.
    if (ZEXconfig_qos_get_interface_max_bandwidth(root, &desc, &max) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_qos_get_interface_max_bandwidth failed", __func__);
        return -1;
    }
    {
        Tree t;
        // Has to come before the bandwidth and overhead checks, which follow nested policies by
        // recursion and would never return from a loop.
        if (build_tree_policy(t, name.text, r, err, "ZEXconfig_check_interfaces_qos_policy_output_tree"))
            return zex::err::write(err, "check 'service-policy': policy map '%s' it includes a loop", name.text), -1;
        // The bandwidth check writes into the classes it reads. Working on a heap copy keeps a
        // mere check from altering the configuration, and unique_ptr frees it on each of the
        // returns below.
        std::unique_ptr<ZEXconfig_qos_t, decltype(&free)> copy(static_cast<ZEXconfig_qos_t *>(malloc(sizeof(ZEXconfig_qos_t))), free);
        if (!zex::given(__func__, __LINE__, {{copy, "config_qos"}})) return -1;
        memcpy(copy.get(), &r->qos, sizeof(ZEXconfig_qos_t));
        // The copy has the same layout, so the index found in the live list is valid in it too.
        PM *m = &copy->policy_maps.element[pi];
        // The null parent marks this map as the root, which makes it start from its own shaper or
        // the interface maximum.
        if (bandwidth_overflow(copy.get(), m, nullptr, max, err) != 0) return -1;
        if (policy_map_overhead(copy.get(), m, err, false) != 0) return -1;
        // The levels start at zero, which the loop below takes as a level without a shaper. The
        // walk must follow bandwidth_overflow, as it reads the values stored in the copy.
        OutputCtx ctx{0, {0, 0, 0, 0, 0}, r, copy.get(), &desc, max, err};
        if (t.root) g_node_traverse(t.root, G_PRE_ORDER, G_TRAVERSE_ALL, -1, node_search_output_func, &ctx);
        if (ctx.error) return -1;
        int32_t last = 0;
        for (int i = 0; i < 5; ++i) {
            // Levels without a shaper are skipped, so each total is compared with the nearest one
            // above it that has a value. Totals of 10000, 0 and 9000 pass; 10000, 8000 and 9000
            // are refused because 9000 is over 8000. Equal totals pass.
            if (ctx.level[i] == 0) continue;
            if (last && ctx.level[i] > last) {
                ZEX_LOG_DBG("<%s> bandwidth %d < bandwidth[%d] %d", __func__, last, i, ctx.level[i]);
                return zex::err::write(err, "check 'service-policy': shaper value is greater than parent shaper"), -1;
            }
            last = ctx.level[i];
        }
    }
    if (q->dynamic_policy_direction != ZEXCONFIG_QOS_DIRECTION_NONE)
        return zex::err::write(err, "check 'service-policy': output policy can not be set while dynamic policy is specified"), -1;
    return subscriber_control(r, &desc, err, "check 'service-policy': output policy can not be set while service-subscriber-control is specified",
                              "check 'service-policy': output policy can not be set on subinterface while service-subscriber-control is "
                              "specified on bridge %d");
}

// A dynamic policy stands alone: no QoS, no policies, no subscriber control
// on the interface, and no other interface with a colliding direction.
int ZEXconfig_check_interfaces_qos_dynamic_policy_direction(void *root, void *o, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    const int a = check_args(__func__, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    ZEXconfig_root_t *r = as_root(root);
    const auto *q = static_cast<const Q *>(o);
    const uint32_t dir = u32_of(value);
    // The interface's own settings are tested first, which spares the scan of the other interfaces
    // when they already rule the policy out.
    if (q->enable) return zex::err::write(err, "check 'service-policy': dynamic policy can not be set while QoS is enabled"), -1;
    if (q->policy_output[0] || q->policy_input[0])
        return zex::err::write(err, "check 'service-policy': dynamic policy can not be set while input/output policy is specified"), -1;
    ZEXconfig_iface_desc_t desc;
    if (!owner_desc(__func__, q, &desc)) return -1;
    char vrf[32];
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &desc, vrf, sizeof vrf) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
        return -1;
    }
    auto collides = [&](const uint8_t *bytes) {
        const Q *other = ZEXconfig_interfaces_qos_of(bytes);
        // Skips the record being checked, recognised by its address, so that an interface can't
        // collide with itself.
        if (other == q) return false;
        const uint32_t d2 = other->dynamic_policy_direction;
        // Values above 2 count as no dynamic policy. Otherwise equal directions collide, and 2
        // collides with each of the others: 0 and 1 can stand side by side, 0 and 2 can't.
        return d2 <= 2 && (d2 == dir || d2 == 2 || dir == 2);
    };
    ZEXconfig_iface_desc_t hit{};
    bool found = false, named = true;
    // Records a collision even if its descriptor couldn't be formed. named then stays false, and
    // the message falls back to general wording instead of letting the policy through.
    auto take = [&](int rc) {
        found = true;
        named = rc == 0;
    };
    ZEXobject_LIST_it it;
    const ZEXobject_units_set *units = ZEXconfig_get_object_units_set_static(q);
    // Each scan has !found in its condition, so the first hit ends this one and lets the later
    // ones fall through. The order of the scans therefore decides which interface the message
    // names.
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.ports, units, nullptr); !found && !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const ZEXconfig_interfaces_port_t *>(ZEXobject_LIST_it_get_element(&it));
        if (p && !p->shutdown && collides(p->qos)) take(ZEXconfig_iface_port_to_desc(p->idx, &hit));
    }
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.trunks, units, nullptr); !found && !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *t = static_cast<const ZEXconfig_interfaces_trunk_t *>(ZEXobject_LIST_it_get_element(&it));
        if (ZEXobject_in_use(t) && !t->shutdown && collides(t->qos)) take(ZEXconfig_iface_trunk_to_desc(t->idx, &hit));
    }
    auto tunnels = [&](const auto &list, int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *)) {
        // Only tunnels in use and enabled can collide. The descriptor is formed from the slot
        // index.
        for (uint32_t i = 0; !found && i < sizeof list.element / sizeof list.element[0]; ++i) {
            const auto &t = list.element[i];
            if (ZEXobject_in_use(&t) && t.enable && collides(t.qos)) take(to_desc(i, &hit));
        }
    };
    const ZEXconfig_tunnels_t &tn = r->tunnels;
    tunnels(tn.gres, ZEXconfig_iface_gre_to_desc);
    tunnels(tn.ip4ip4s, ZEXconfig_iface_ip4ip4_to_desc);
    tunnels(tn.l2tps, ZEXconfig_iface_l2tp_to_desc);
    tunnels(tn.pppoes, ZEXconfig_iface_pppoe_to_desc);
    tunnels(tn.pptps, ZEXconfig_iface_pptp_to_desc);
    for (uint32_t i = 0; !found && i < ZEXCONFIG_TUNNELS_SUBS_CNT; ++i) {
        const ZEXconfig_tunnels_sub_t &s = tn.subs.element[i];
        if (!ZEXobject_in_use(&s)) break;
        // The descriptor is stored in the element, so take() isn't needed and named keeps its
        // initial true.
        if (s.enable && collides(s.qos)) hit = s.iface, found = true;
    }
    tunnels(tn.openvpns, ZEXconfig_iface_openvpn_to_desc);
    for (uint32_t i = 0; !found && i < ZEXCONFIG_INTERFACES_MODEMS_CNT; ++i) {
        const ZEXconfig_interfaces_modem_t &m = r->interfaces.modem_list.element[i];
        // The descriptor comes from the modem's own number, which is lowered by one for the call,
        // and not from the slot index.
        if (ZEXobject_in_use(&m) && m.enable && collides(m.qos)) take(ZEXconfig_iface_modem_to_desc(m.number - 1, &hit));
    }
    tunnels(r->bridges, ZEXconfig_iface_bridge_to_desc);
    // Sub-interfaces and Q-in-Q interfaces are walked with the units of the owner's descriptor,
    // unlike ports and trunks, which use those of the record.
    const ZEXobject_units_set *own_units = ZEXconfig_iface_desc_to_units_set_static(&desc);
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.subs, own_units, nullptr); !found && !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *s = static_cast<const ZEXconfig_interfaces_sub_t *>(ZEXobject_LIST_it_get_element(&it));
        if (s && !s->shutdown && collides(s->qos)) hit = s->iface, found = true;
    }
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.qinq_list, own_units, nullptr); !found && !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *s = static_cast<const ZEXconfig_interfaces_qinq_t *>(ZEXobject_LIST_it_get_element(&it));
        if (s && !s->shutdown && collides(s->qos)) hit = s->iface, found = true;
    }
    if (found) {
        char name[48] = "";
        // hit is read only if it was filled in. If it wasn't, or if it can't be put into words,
        // the name stays empty and the refusal speaks of "another interface".
        if (named && ZEXconfig_iface_stringize_desc(&hit, 0, name, sizeof name) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
            name[0] = 0;
        }
        return zex::err::write(err, "check 'service-policy': dynamic policy is already set on %s", name[0] ? name : "another interface"), -1;
    }
    // Reached when no other interface collides, so only the subscriber-control conditions can
    // still refuse.
    return subscriber_control(r, &desc, err, "check 'service-policy': dynamic policy can not be set while service-subscriber-control is specified",
                              "check 'service-policy': dynamic policy can not be set on subinterface while service-subscriber-control is "
                              "specified on bridge %d");
}

}  // extern "C"
