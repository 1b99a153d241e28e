// The IPS settings: whether IPS runs, the policy it applies, its queue and
// cache sizes, where its events are logged and on which storage it keeps
// its data, with the user rule servers.
#include <cerrno>
#include <climits>
#include <cstring>

#include "lh.h"
#include "security/ips/ips_internal.hpp"
#include "zex_system.h"
#include "zexconfig/address_validators.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ips;

namespace {

using S = ZEXconfig_security_ips_t;

// Each row binds a field of S to its configured name and type. The rows with a check call the
// functions further down, which judge a proposed value before the whole node is checked. The
// defaults declared for log-transport and log-port repeat what ZEXconfig_init_security_ips writes,
// so change both places together.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, enable), "enable").with_check(ZEXconfig_check_security_ips_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, performance_max), "performance-max"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, policy_name), "policy-name").with_check(ZEXconfig_check_security_ips_policy_name),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(S, queue_limit), "queue-limit"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, no_rule_drop), "no-rule-drop"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, default_packet_size), "default-packet-size"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, cf_cache_size), "cf-cache-size"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, cf_cache_reachable_interval), "cf-cache-reachable-interval"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(S, log_host_ip), "log-host-ip"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(S, log_ip_source), "log-ip-source")
        .with_check(ZEXconfig_check_security_ips_log_ip_source),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(S, log_interval), "log-interval"),
    zex::enumeration(ZEX_FIELD(S, log_transport), "log-transport", ZEXconfig_stringize_transport, ZEXconfig_parse_transport)
        .dflt(0xFFFFFFFFu),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(S, log_port), "log-port").dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, storage_path), "storage-path").with_check(ZEXconfig_check_security_ips_storage_path),
};
// Adding or dropping a row stops the build until this count is changed as well.
static_assert(std::size(kAttrs) == 14);
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(S, user_servers), "user-servers", ZEXconfig_security_ips_user_servers_reflection_init)};
constexpr zex::NodeDecl kDecl = zex::map("security_ips_ref_init", kAttrs, kChildren);

// Both texts are shared by the single-value checks and ZEXconfig_check_security_ips, so the same
// refusal reads alike at either moment.
constexpr const char kNoPolicy[] = "check 'security ips enable': can't enable IPS without policy";
constexpr const char kPolicyMissing[] = "check 'security ips policy': specified policy '%s' does not exist";
// The magic number of FUSE, through which the platform mounts exFAT media.
constexpr uint32_t kFuseMagic = 0x65735546u;

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_ips, kDecl)

void ZEXconfig_init_security_ips(void *o, void *parent) {
    // When the header is refused, the body fields stay untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__security_ips, ZEXconfig_security_ips_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<S *>(o);
    // IPS starts disabled and without a policy, a pair that ZEXconfig_check_security_ips accepts
    // because it returns early while enable is 0.
    s->enable = 0;
    s->performance_max = 0;
    memset(s->policy_name, 0, sizeof s->policy_name);
    s->queue_limit = 1024;
    s->no_rule_drop = 0;
    s->default_packet_size = 0;
    s->cf_cache_size = 32768;
    s->cf_cache_reachable_interval = 7;
    s->log_interval = 0;
    s->log_transport = 0xFFFFFFFFu;
    s->log_port = 0;
    memset(s->storage_path, 0, sizeof s->storage_path);
    network_ip_address_init(&s->log_host_ip);
    ZEXconfig_init_ip_source(&s->log_ip_source);
    ZEXconfig_init_security_ips_user_servers(&s->user_servers, s);
}

int ZEXconfig_security_ips_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The init function is handed over as the way to reset, which keeps the default values written
    // in one place.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__security_ips, nullptr, ZEXconfig_init_security_ips, __func__,
                               __LINE__);
}

int ZEXconfig_check_security_ips_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int go = preamble(__func__, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    // Looking at the first byte is enough to tell whether a policy is named. Whether that policy
    // exists is tested by the policy-name check and again by the whole-node check.
    if (static_cast<const S *>(o)->policy_name[0]) return 0;
    // The comma expression writes the message, drops the writer's own result and returns -1.
    return zex::err::write(err, kNoPolicy), -1;
}

int ZEXconfig_check_security_ips_policy_name(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda gives the lambda's call
        // operator, not the enclosing function.
        const int go = preamble("ZEXconfig_check_security_ips_policy_name", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const std::string name = value_text(value, size);
        if (ZEXconfig_security_ips_policies_search_policy_by_name(&root_of(root)->security.ips_policies, name.c_str(), root))
            return 0;
        return zex::err::write(err, kPolicyMissing, name.c_str()), -1;
    });
}

int ZEXconfig_check_security_ips_log_ip_source(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int go = preamble(__func__, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    // A default source passes at once, since there is no chosen interface or address to compare
    // with the log host.
    if (ZEXconfig_ip_source_is_default(value)) return 0;
    const bool iface = ZEXconfig_ip_source_get_type(value) == ZEXconfig_ip_source_interface;
    // The prefix goes in before the check so that the reason found by ZEXconfig_ip_source_check
    // can follow it. A failed append is reported but doesn't end the check.
    if (!zex::err::append(err, "check 'security ips logging %s': ", iface ? "source-interface" : "source-address"))
        zex::null_line(__func__, __LINE__, "(err)->end");
    const auto *s = static_cast<const S *>(o);
    if (ZEXconfig_ip_source_check(root, value, "1", s->log_host_ip.version, 0, err) != 0) return -1;
    // On success the prefix written above would be left as half a message, so it is cleared.
    ZEXobject_error_description_clear(err);
    return 0;
}

int ZEXconfig_check_security_ips_storage_path(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_ips_storage_path", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const std::string path = value_text(value, size);
        // An empty path passes, which lets the setting be removed without any storage being looked
        // at.
        if (path.empty()) return 0;
        // The parser refuses a path that climbs out of its storage's top.
        path_parse_t parsed{};
        const int rc = path_parse(&parsed, path.c_str());
        // The remainder is copied before free_path_parse runs, because parsed.path must not be
        // read afterwards. Freeing comes before the test of rc, so success and failure both go
        // through it.
        const std::string rest = rc == 0 && parsed.path ? parsed.path : "";
        const int32_t kind = parsed.kind;
        free_path_parse(&parsed);
        if (rc != 0) {
            ZEX_LOG_ERR("<%s:%d> path_parse failed '%s'", "ZEXconfig_check_security_ips_storage_path", __LINE__, path.c_str());
            return -1;
        }
        // Just these two storage kinds have a mount directory here; another kind leaves top null
        // and is refused. With the MMC kind and a remainder of "ips/data", the path built below is
        // "/media/mmc/ips/data".
        const char *top = kind == PATH_KIND_MMC ? "/media/mmc/" : kind == PATH_KIND_USB ? "/media/usb/" : nullptr;
        if (!top) {
            ZEX_LOG_ERR("<%s:%d> path parsing failed", "ZEXconfig_check_security_ips_storage_path", __LINE__);
            return -1;
        }
        char fixed[256];
        if (!ZEXconfig_snprintf(fixed, sizeof fixed, fixed, "%s%s", top, rest.c_str())) {
            ZEX_LOG_ERR("<%s:%d> ZEXconfig_snprintf failed", "ZEXconfig_check_security_ips_storage_path", __LINE__);
            return -1;
        }
        char local[PATH_MAX];
        uint32_t type = 0;
        const bool fits = lh_path(fixed, local, sizeof local) != nullptr;
        // A null from lh_path is given an errno of its own, so that the strerror text below names
        // a reason that fits.
        if (!fits) errno = ENAMETOOLONG;
        // The order matters: when the path didn't fit, the short circuit keeps lh_fs_type from
        // reading the local buffer.
        if (!fits || lh_fs_type(local, &type) != 0)
            return zex::err::write(err, "security ips check 'storage-path' failed: %s", strerror(errno)), -1;
        if (type != kFuseMagic) return zex::err::write(err, "security ips check 'storage-path' failed: only exFAT FS is allowed"), -1;
        return 0;
    });
}

int ZEXconfig_check_security_ips(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!node_args("ZEXconfig_check_security_ips", __LINE__, cfgs, o, err)) return -1;
        auto *s = static_cast<S *>(o);
        // A disabled IPS passes with no look at its policy or servers, so unfinished settings can
        // be kept while it is off.
        if (!s->enable) return 0;
        if (!s->policy_name[0]) return zex::err::write(err, kNoPolicy), -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        const std::string name = text(s->policy_name);
        // The lookup is repeated although the policy-name check did it, because the policy list
        // can change after the name was set. The record found is then given its own full check.
        void *policy = ZEXconfig_security_ips_policies_search_policy_by_name(&root->security.ips_policies, name.c_str(), root);
        if (!policy) return zex::err::write(err, kPolicyMissing, name.c_str()), -1;
        if (ZEXconfig_check_security_ips_policy(cfgs, policy, err) != 0) return -1;
        // The servers sit in slots, and one not in use is passed over. The first server that fails
        // ends the check, with its message left in err.
        for (auto &server : s->user_servers.element)
            if (ZEXobject_in_use(&server) && ZEXconfig_check_security_ips_user_server(cfgs, &server, err) != 0) return -1;
        return 0;
    });
}

}  // extern "C"
