/*
 * Intrusion prevention and antispam: the top-level nodes "mailservers", "mailserver-domains".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SECURITY_IPS_H
#define ZEXCONFIG_SECURITY_IPS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "mailservers": ZEXconfig_type__mailservers (685), 222 bytes at root offset 86,754,281. */
typedef struct ZEX_PACKED ZEXconfig_mailservers {
    ZEXobject_header_t hdr;
    uint8_t data[213];   /* fields not declared yet */
} ZEXconfig_mailservers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mailservers_t) == 222, "mailservers record size");
ZEXobject_ref_t *ZEXconfig_mailservers_reflection_init(void);
void ZEXconfig_init_mailservers(void *o, void *parent);

/* "mailserver-domains": ZEXconfig_type__mailserver_domains (687), 13,143 bytes at root offset 86,754,503. */
typedef struct ZEX_PACKED ZEXconfig_mailserver_domains {
    ZEXobject_header_t hdr;
    uint8_t data[13134];   /* fields not declared yet */
} ZEXconfig_mailserver_domains_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mailserver_domains_t) == 13143, "mailserver_domains record size");
ZEXobject_ref_t *ZEXconfig_mailserver_domains_reflection_init(void);
void ZEXconfig_init_mailserver_domains(void *o, void *parent);

/* Area check of the validation of the candidate (mailservers). */
int ZEXconfig_check_mailservers(ZEXconfigs *cfgs, ZEXconfig_mailservers_t *mailservers, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (mailserver_domains). */
int ZEXconfig_check_mailserver_domains(ZEXconfigs *cfgs, ZEXconfig_mailserver_domains_t *mailserver_domains, ZEXobject_error_description *err);

/* The IPS and antispam children of the security node and the area checks
 * the security area runs on them. */
ZEXobject_ref_t *ZEXconfig_security_ips_reflection_init(void);
void ZEXconfig_init_security_ips(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_security_ips_policies_reflection_init(void);
void ZEXconfig_init_security_ips_policies(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_security_ips_categories_reflection_init(void);
void ZEXconfig_init_security_ips_categories(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_security_ips_rules_reflection_init(void);
void ZEXconfig_init_security_ips_rules(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_security_antispam_profiles_reflection_init(void);
void ZEXconfig_init_security_antispam_profiles(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_security_antispam_rules_reflection_init(void);
void ZEXconfig_init_security_antispam_rules(void *o, void *parent);
int ZEXconfig_check_security_ips(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_categories(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_security_antispam_profiles(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
