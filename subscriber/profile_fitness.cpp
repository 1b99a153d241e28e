// Whether the profiles and service groups that subscriber nodes name can
// serve them.
#include "subscriber/profile_lists.hpp"

#include "zexconfig/access.h"
#include "zexconfig/objects.h"

namespace zex::sub {

std::string field(const char *f, size_t n) { return std::string(f, strnlen(f, n)); }

uint32_t radius_member_usage(ZEXconfig_root_t *root, const ZEXconfig_access_radius_profile_server_t &m) {
    const char *key = ZEXconfig_access_radius_profile_server_name_get(&m);
    if (!key) return 0;
    ZEXobject_error_description scratch{};
    const int i = ZEXconfig_access_radius_servers_search(&root->access.radius_servers, key, root, &scratch);
    if (i < 0) return 0;
    const ZEXconfig_access_radius_server_t &s = root->access.radius_servers.element[i];
    return ZEXconfig_password_is_valid(&s.key) ? s.usage : 0;
}

bool das_profile_has_server(ZEXconfig_root_t *root, const ZEXconfig_access_das_profile_t &p) {
    auto *servers = reinterpret_cast<ZEXconfig_access_das_servers_t *>(root->access.das_servers);
    for (const ZEXconfig_access_das_profile_server_t &m : p.servers.element) {
        if (!ZEXobject_in_use(&m)) continue;
        const int s = ZEXconfig_access_das_servers_search(servers, field(m.name).c_str(), root);
        if (s >= 0 && ZEXconfig_password_is_valid(&servers->element[s].key)) return true;
    }
    return false;
}

ServiceGroup service_group(ZEXconfig_root_t *root, const char *name) {
    const auto &groups = root->object_group.services;
    const int g = ZEXconfig_object_group_services_search(&groups, name, root);
    if (g < 0) return ServiceGroup::missing;
    return ZEXconfig_object_group_services_is_empty_by_idx(&groups, g) != 0 ? ServiceGroup::empty : ServiceGroup::usable;
}

}  // namespace zex::sub
