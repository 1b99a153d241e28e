// Builds IP access lists and their rules in a root as a load does: create
// the slot, then set its key through the name-set callback.
#ifndef ZEX_TESTS_SWITCHING_ACL_BUILDER_HPP
#define ZEX_TESTS_SWITCHING_ACL_BUILDER_HPP

#include <gtest/gtest.h>

#include <string>

#include "zexconfig/root.h"
#include "zexconfig/switching.h"

namespace zex::test {

inline ZEXconfig_acl_t *make_acl(ZEXconfig_root_t *r, const char *name) {
    ZEXobject_error_description err{};
    const int i = ZEXconfig_acls_create(&r->acls, name, r, &err);
    EXPECT_GE(i, 0) << name << ": " << err.text;
    if (i < 0) return nullptr;
    EXPECT_EQ(ZEXconfig_acl_name_set(&r->acls.element[i], name), 0);
    return &r->acls.element[i];
}

// A rule of `list`; `complete` gives it an action and both addresses, so that
// an enabled rule passes the completeness check.
inline ZEXconfig_acl_rule_t *make_acl_rule(ZEXconfig_root_t *r, const char *list, int number, bool enable = true,
                                           bool complete = true) {
    const std::string key = std::string(list) + " " + std::to_string(number);
    ZEXobject_error_description err{};
    const int i = ZEXconfig_acl_rules_create(&r->acl_rules, key.c_str(), r, &err);
    EXPECT_GE(i, 0) << key << ": " << err.text;
    if (i < 0) return nullptr;
    ZEXconfig_acl_rule_t *rule = &r->acl_rules.element[i];
    EXPECT_EQ(ZEXconfig_acl_rule_name_set(rule, key.c_str()), 0);
    rule->enable = enable;
    if (complete) {
        rule->action = ZEXCONFIG_ACL_ACTION_PERMIT;
        EXPECT_EQ(ZEXconfig_ip_address_wildcard_from_text("any", &rule->match.source_ip), 0);
        EXPECT_EQ(ZEXconfig_ip_address_wildcard_from_text("any", &rule->match.destination_ip), 0);
    }
    return rule;
}

inline ZEXconfig_acl_mac_t *make_acl_mac(ZEXconfig_root_t *r, const char *name) {
    ZEXobject_error_description err{};
    const int i = ZEXconfig_acls_mac_create(&r->acls_mac, name, r, &err);
    EXPECT_GE(i, 0) << name << ": " << err.text;
    if (i < 0) return nullptr;
    EXPECT_EQ(ZEXconfig_acl_mac_name_set(r->acls_mac.element[i], name), 0);
    return r->acls_mac.element[i];
}

// A MAC rule; `action` leaves it complete (the initial protocol counts as set).
inline ZEXconfig_acl_mac_rule_t *make_acl_mac_rule(ZEXconfig_root_t *r, const char *list, int number, bool enable = true,
                                                   bool action = true) {
    const std::string key = std::string(list) + " " + std::to_string(number);
    ZEXobject_error_description err{};
    const int i = ZEXconfig_acl_mac_rules_create(&r->acl_mac_rules, key.c_str(), r, &err);
    EXPECT_GE(i, 0) << key << ": " << err.text;
    if (i < 0) return nullptr;
    ZEXconfig_acl_mac_rule_t *rule = r->acl_mac_rules.element[i];
    EXPECT_EQ(ZEXconfig_acl_mac_rule_name_set(rule, key.c_str()), 0);
    rule->enable = enable;
    if (action) rule->action = ZEXCONFIG_ACL_ACTION_DENY;
    return rule;
}

}  // namespace zex::test

#endif
