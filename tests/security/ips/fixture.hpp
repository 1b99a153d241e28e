// A configuration block for the IPS, antispam and mail-server areas:
// configuration text loaded into the candidate, attributes set as a command
// line sets them (their checks first), and the areas validated.
#ifndef ZEX_TESTS_SECURITY_IPS_FIXTURE_HPP
#define ZEX_TESTS_SECURITY_IPS_FIXTURE_HPP

#include <string>

#include "fixture/area.hpp"
#include "zexconfig/root.h"
#include "zexconfig/security_ips.h"

namespace zex::test {

class IpsTest : public AreaTest {
protected:
    ZEXconfig_security_t &sec() { return candidate()->security; }
    ZEXconfig_security_ips_t &ips() { return sec().ips; }
    ZEXconfig_security_ips_rule_t *rule(const char *name) {
        const int i = ZEXconfig_security_ips_rules_search(&sec().ips_rules, name, candidate());
        return i < 0 ? nullptr : &sec().ips_rules.element[i];
    }
    ZEXconfig_security_ips_policy_t *policy(const char *name) {
        return static_cast<ZEXconfig_security_ips_policy_t *>(
            ZEXconfig_security_ips_policies_search_policy_by_name(&sec().ips_policies, name, candidate()));
    }
    ZEXconfig_mailserver_domain_t *domain(const char *name) {
        const int i = ZEXconfig_mailserver_domains_search(&candidate()->mailserver_domains, name, candidate());
        return i < 0 ? nullptr : &candidate()->mailserver_domains.element[i];
    }
    ZEXconfig_security_antispam_rule_t *antispam_rule(const char *name) {
        const int i = ZEXconfig_security_antispam_rules_search(&sec().antispam_rules, name, candidate());
        return i < 0 ? nullptr : &sec().antispam_rules.element[i];
    }

};

// DNS settings with domain lookup on, a domain name and a name server.
inline const char *kDnsOn = R"("dns":{"enable":true,"domain-name":"example.net","servers":{"192.0.2.53":{}}})";

}  // namespace zex::test

#endif
