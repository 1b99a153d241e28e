// The helpers of core/seam.hpp take only the services that core/unbuilt.hpp
// lists: a call with a service of a built owner does not compile, so no call
// site keeps a helper once its owner has landed.  While an owner is absent,
// each helper answers its meaning.
#include <gtest/gtest.h>

#include "core/seam.hpp"
#include "core/unbuilt.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/nat.h"
#include "zexconfig/objects.h"
#include "zexconfig/security_ips.h"
#include "zexconfig/services_system.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::seam::unbuilt_service;

// Whether each helper can be called with that service and those arguments.
template <auto S, typename... A>
constexpr bool no_users_call = requires(zex::seam::result_t<S> r, A... a) { zex::seam::no_users_yet<S>(r, a...); };
template <auto S, typename... A>
constexpr bool not_found_call = requires(zex::seam::result_t<S> r, A... a) { zex::seam::not_found_yet<S>(r, a...); };
template <auto S, typename... A>
constexpr bool accepts_call = requires(A... a) { zex::seam::accepts_until_built<S>(a...); };
template <auto S>
constexpr bool linked_call = requires { zex::seam::linked<S>(); };
template <auto S>
constexpr bool hosted_ref_call = requires { zex::seam::hosted_ref<S>(); };
template <auto S>
constexpr bool init_hosted_call = requires(void *r) { zex::seam::init_hosted<S>(r, r, 0u, "", 0); };

}  // namespace

// Services of an owner not built: declared here as an owner's header would,
// bound weakly and listed as unbuilt in the way core/unbuilt.hpp lists them,
// so that these tests hold whichever subsystems have landed.
extern "C" {
int zex_test_unbuilt_check(ZEXconfigs *cfgs, ZEXconfig_archive_t *node, ZEXobject_error_description *err);
int zex_test_unbuilt_vrf_users(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
ZEXobject_ref_t *zex_test_unbuilt_reflection_init(void);
void zex_test_unbuilt_init(void *o, void *parent);
}
ZEX_UNBUILT(zex_test_unbuilt_check)
ZEX_UNBUILT(zex_test_unbuilt_vrf_users)
ZEX_UNBUILT(zex_test_unbuilt_reflection_init)
ZEX_UNBUILT(zex_test_unbuilt_init)

namespace {

using Desc = const ZEXconfig_iface_desc_t *;
using Err = ZEXobject_error_description *;

// Services of owners not built yet: accepted.
static_assert(unbuilt_service<zex_test_unbuilt_check>);
static_assert(no_users_call<zex_test_unbuilt_vrf_users, const void *, const char *, ZEXconfig_vrf_user_t *>);
static_assert(not_found_call<zex_test_unbuilt_reflection_init>);
static_assert(accepts_call<zex_test_unbuilt_check, ZEXconfigs *, ZEXconfig_archive_t *, Err>);
static_assert(linked_call<zex_test_unbuilt_init>);
static_assert(hosted_ref_call<zex_test_unbuilt_reflection_init>);
static_assert(init_hosted_call<zex_test_unbuilt_init>);

// Services of built owners, with arguments of their exact types: refused, so
// the only thing wrong with each call is that the owner is built.
static_assert(!unbuilt_service<ZEXconfig_check_ng_nat>);
static_assert(!accepts_call<ZEXconfig_check_qos, ZEXconfigs *, ZEXconfig_qos_t *, Err>);
static_assert(!no_users_call<ZEXconfig_nat_rulesets_check_desc_is_used, const void *, Desc, Err, const char *>);
static_assert(!no_users_call<ZEXconfig_interface_is_in_wan_rule, Desc, const void *>);
static_assert(!not_found_call<ZEXconfig_tunnels_gres_search_gre_by_desc, const void *, Desc>);
static_assert(!not_found_call<ZEXconfig_bras_global_bras_get_by_vrf, const void *, const char *>);
static_assert(!accepts_call<ZEXconfig_check_ng_nat, ZEXconfigs *, ZEXconfig_nat_t *, void *>);
static_assert(!accepts_call<ZEXconfig_check_schedulers, ZEXconfigs *, ZEXconfig_schedulers_t *, Err>);
static_assert(!accepts_call<ZEXconfig_check_security_ips, ZEXconfigs *, void *, Err>);
static_assert(!accepts_call<ZEXconfig_check_archive, ZEXconfigs *, ZEXconfig_archive_t *, Err>);
static_assert(!no_users_call<ZEXconfig_check_mailserver_domains, ZEXconfigs *, ZEXconfig_mailserver_domains_t *, Err>);
static_assert(!linked_call<ZEXconfig_init_tunnels_gres>);
static_assert(!hosted_ref_call<ZEXconfig_interfaces_subs_reflection_init>);
static_assert(!init_hosted_call<ZEXconfig_init_interfaces_subs>);
static_assert(!hosted_ref_call<ZEXconfig_interfaces_port_lldp_policies_reflection_init>);
static_assert(!init_hosted_call<ZEXconfig_init_interfaces_port_lldp_policies>);

// The test binary defines none of the unbuilt services, so each helper gives
// the answer its name says, whatever value the caller passes for it.
TEST(SeamHelpers, AnUnbuiltOwnerAnswersWhatTheHelperSays) {
    ASSERT_EQ(&zex_test_unbuilt_check, nullptr) << "the test binary must not define an unbuilt service";
    EXPECT_EQ(zex::seam::no_users_yet<zex_test_unbuilt_vrf_users>(7, nullptr, nullptr, nullptr), 7);
    EXPECT_EQ(zex::seam::no_users_yet<zex_test_unbuilt_vrf_users>(0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(zex::seam::not_found_yet<zex_test_unbuilt_reflection_init>(nullptr), nullptr);
    EXPECT_EQ(zex::seam::accepts_until_built<zex_test_unbuilt_check>(nullptr, nullptr, nullptr), 0);
    EXPECT_FALSE(zex::seam::linked<zex_test_unbuilt_init>());
    EXPECT_EQ(zex::seam::hosted_ref<zex_test_unbuilt_reflection_init>(), zex::placeholder_ref());
}

}  // namespace
