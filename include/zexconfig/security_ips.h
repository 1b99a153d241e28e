/*
 * Intrusion prevention and antispam: the IPS settings, policies, vendors,
 * categories, user servers and user rules (with their keywords and network)
 * and the antispam profiles and rules under "security", and the root's
 * "mailservers" and "mailserver-domains".
 *
 * Checks answer 0 to accept and -1 to refuse with the reason in the error
 * record; a missing argument is a programming error (logged, -1). Attribute
 * checks take (root being edited, node, value, size, error record) before the
 * value is stored; no value with size 0 (a reset) is accepted.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h). Name-get functions answer static buffers.
 */
#ifndef ZEXCONFIG_SECURITY_IPS_H
#define ZEXCONFIG_SECURITY_IPS_H

#include <stddef.h>

#include "network.h"
#include "zexconfig/types.h"
#include "zexconfig_ip_source.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- User rule servers ("security" -> "ips" -> "user-servers"): 32 slots. */
#define ZEXCONFIG_SECURITY_IPS_USER_SERVERS_CNT 32
typedef struct ZEX_PACKED ZEXconfig_security_ips_user_server {
    ZEXobject_header_t hdr;
    char name[65];
    char description[256];
    char url[256];
    uint8_t enable;
    uint32_t upgrade_interval;    /* 24 */
} ZEXconfig_security_ips_user_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_user_server_t) == 591, "IPS user server size");
typedef struct ZEX_PACKED ZEXconfig_security_ips_user_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_security_ips_user_server_t element[ZEXCONFIG_SECURITY_IPS_USER_SERVERS_CNT];
} ZEXconfig_security_ips_user_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_user_servers_t) == 18921, "IPS user server list size");

/* ---- IPS settings ("security" -> "ips", type 558), 19,317 bytes. */
typedef struct ZEX_PACKED ZEXconfig_security_ips {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint8_t performance_max;
    char policy_name[32];             /* the applied IPS policy, empty for none */
    uint16_t queue_limit;             /* 1024 */
    uint8_t no_rule_drop;
    uint8_t default_packet_size;
    uint32_t cf_cache_size;           /* 32768 */
    uint32_t cf_cache_reachable_interval; /* 7 */
    ZEXconfig_security_ips_user_servers_t user_servers;
    network_ip_address_t log_host_ip;
    ZEXconfig_ip_source_t log_ip_source;
    uint8_t log_interval;
    uint32_t log_transport;           /* 0xFFFFFFFF: not set */
    network_ip_port_t log_port;
    char storage_path[256];
} ZEXconfig_security_ips_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_t) == 19317, "IPS settings size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_t, policy_name) == 11, "policy-name at 11");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_t, user_servers) == 55, "user-servers at 55");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_t, log_ip_source) == 19012, "log-ip-source at 19012");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_t, storage_path) == 19061, "storage-path at 19061");

/* ---- Vendor categories (30 per vendor), vendors (5 per policy), policies (10). */
#define ZEXCONFIG_SECURITY_IPS_VENDOR_CATEGORIES_CNT 30
#define ZEXCONFIG_SECURITY_IPS_VENDORS_CNT 5
#define ZEXCONFIG_SECURITY_IPS_POLICIES_CNT 10
typedef struct ZEX_PACKED ZEXconfig_security_ips_vendor_category {
    ZEXobject_header_t hdr;
    char name[65];
    char description[256];
    uint32_t count;
    uint32_t percentage;              /* 1-100, 0: not given */
    uint8_t recommended;
    uint32_t action;                  /* "none" 0 .. "pass" 4 */
    uint8_t enable;
} ZEXconfig_security_ips_vendor_category_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_vendor_category_t) == 344, "IPS vendor category size");
typedef struct ZEX_PACKED ZEXconfig_security_ips_vendor_categories {
    ZEXobject_header_t hdr;
    ZEXconfig_security_ips_vendor_category_t element[ZEXCONFIG_SECURITY_IPS_VENDOR_CATEGORIES_CNT];
} ZEXconfig_security_ips_vendor_categories_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_vendor_categories_t) == 10329, "IPS vendor category list size");
typedef struct ZEX_PACKED ZEXconfig_security_ips_vendor {
    ZEXobject_header_t hdr;
    char name[65];
    char description[256];
    ZEXconfig_security_ips_vendor_categories_t categories;
} ZEXconfig_security_ips_vendor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_vendor_t) == 10659, "IPS vendor size");
typedef struct ZEX_PACKED ZEXconfig_security_ips_vendors {
    ZEXobject_header_t hdr;
    ZEXconfig_security_ips_vendor_t element[ZEXCONFIG_SECURITY_IPS_VENDORS_CNT];
} ZEXconfig_security_ips_vendors_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_vendors_t) == 53304, "IPS vendor list size");
typedef struct ZEX_PACKED ZEXconfig_security_ips_policy {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    char protect_network[32];         /* a network object group */
    char external_network[32];        /* a network object group */
    ZEXconfig_security_ips_vendors_t vendors;
} ZEXconfig_security_ips_policy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_policy_t) == 53665, "IPS policy size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_policy_t, protect_network) == 297, "protect-network at 297");
typedef struct ZEX_PACKED ZEXconfig_security_ips_policies {
    ZEXobject_header_t hdr;
    ZEXconfig_security_ips_policy_t element[ZEXCONFIG_SECURITY_IPS_POLICIES_CNT];
} ZEXconfig_security_ips_policies_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_policies_t) == 536659, "IPS policy list size");

/* ---- User categories ("security" -> "ips-categories"): 20 slots. */
#define ZEXCONFIG_SECURITY_IPS_CATEGORIES_CNT 20
typedef struct ZEX_PACKED ZEXconfig_security_ips_category {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
} ZEXconfig_security_ips_category_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_category_t) == 297, "IPS category size");
typedef struct ZEX_PACKED ZEXconfig_security_ips_categories {
    ZEXobject_header_t hdr;
    ZEXconfig_security_ips_category_t element[ZEXCONFIG_SECURITY_IPS_CATEGORIES_CNT];
} ZEXconfig_security_ips_categories_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_categories_t) == 5949, "IPS category list size");

/* ---- The network node of a user rule (type 570), 309 bytes. Ports: 0 not
 * configured, 0x7FFFFFFF any. Policy groups: "protect" 0, "external" 1, 2
 * not set. */
#define ZEXCONFIG_IPS_PORT_ANY 0x7FFFFFFFu
typedef struct ZEX_PACKED ZEXconfig_security_ips_rule_network {
    ZEXobject_header_t hdr;
    uint32_t rule_idx;                /* slot of the owning rule */
    network_ip_port_t source_port;
    network_ip_port_t destination_port;
    network_ip_address_t source_address;
    network_ip_address_t destination_address;
    network_ip_prefix_t source_static_address;
    network_ip_prefix_t destination_static_address;
    char og_source_port[32];          /* service object groups */
    char og_destination_port[32];
    char og_source_address[32];       /* network object groups, or "any" */
    char og_destination_address[32];
    uint32_t policy_og_source_address;
    uint32_t policy_og_destination_address;
} ZEXconfig_security_ips_rule_network_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_rule_network_t) == 309, "IPS rule network size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_rule_network_t, og_source_port) == 173, "port groups at 173");

/* ---- The keywords node of a user rule (type 569), 1,288 bytes. Numbers
 * with an all-ones initial value are not set while all ones; the others
 * while 0. Operators: "greater-than" 0, "less-than" 1, 2 not set. */
#define ZEXCONFIG_IPS_KEYWORDS_CONTENT_SIZE 1024
typedef struct ZEX_PACKED ZEXconfig_security_ips_rule_keywords {
    ZEXobject_header_t hdr;
    uint32_t rule_idx;                /* slot of the owning rule */
    uint8_t no_case;
    uint16_t offset;
    uint16_t depth;
    uint16_t payload_size;
    char content[ZEXCONFIG_IPS_KEYWORDS_CONTENT_SIZE];
    uint32_t payload_size_cmp;
    uint8_t ip_protocol_id;
    uint32_t dscp;
    uint8_t ttl;
    uint32_t ttl_cmp;
    uint64_t tcp_ack_num;
    uint64_t tcp_sequence_id;
    uint16_t tcp_window_size;
    uint32_t icmp_type;
    uint32_t icmp_type_cmp;
    uint32_t icmp_code;
    uint32_t icmp_code_cmp;
    uint32_t icmp_id;
    uint64_t icmp_sequence_id;
    uint32_t classtype;               /* 34: not set */
    char log_message[128];
    uint16_t http_urilen;
    uint32_t http_urilen_cmp;
    uint32_t http_method;             /* 9: not set */
    /* the nine content modifiers */
    uint8_t http_uri;
    uint8_t http_header;
    uint8_t http_cookie;
    uint8_t http_user_agent;
    uint8_t http_client_body;
    uint8_t http_stat_code;
    uint8_t http_stat_msg;
    uint8_t http_server_body;
    uint8_t http_host;
    /* the thirteen sticky buffers */
    uint8_t http_protocol;
    uint8_t http_request_line;
    uint8_t http_accept;
    uint8_t http_accept_enc;
    uint8_t http_accept_lang;
    uint8_t http_connection;
    uint8_t http_content_type;
    uint8_t http_content_len;
    uint8_t http_referer;
    uint8_t http_start;
    uint8_t http_header_names;
    uint8_t http_response_line;
    uint8_t http_file_data;
    uint32_t ftp_command;             /* 6: not set */
    uint32_t ftpdata_command;         /* 6: not set */
    uint32_t threshold_type;          /* 3: not set */
    uint32_t threshold_track;         /* 2: not set */
    uint16_t threshold_count;
    uint16_t threshold_second;
} ZEXconfig_security_ips_rule_keywords_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_rule_keywords_t) == 1288, "IPS rule keywords size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_rule_keywords_t, content) == 20, "content at 20");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_rule_keywords_t, http_uri) == 1246, "content modifiers at 1246");

/* ---- User rules ("security" -> "ips-rules", type 567): 512 slots, named
 * "<category> <sid> <advanced flag>". Protocols: "tcp" 0, "udp" 1, "icmp" 2,
 * "ip" 3, "http" 4, "ftp" 5, "ftp-data" 6, "tls" 7, "any" 8, 9 not set. */
#define ZEXCONFIG_SECURITY_IPS_RULES_CNT 512
enum {
    ZEXCONFIG_IPS_PROTOCOL_TCP = 0,
    ZEXCONFIG_IPS_PROTOCOL_UDP = 1,
    ZEXCONFIG_IPS_PROTOCOL_ICMP = 2,
    ZEXCONFIG_IPS_PROTOCOL_IP = 3,
    ZEXCONFIG_IPS_PROTOCOL_HTTP = 4,
    ZEXCONFIG_IPS_PROTOCOL_FTP = 5,
    ZEXCONFIG_IPS_PROTOCOL_FTP_DATA = 6,
    ZEXCONFIG_IPS_PROTOCOL_TLS = 7,
    ZEXCONFIG_IPS_PROTOCOL_ANY = 8,
    ZEXCONFIG_IPS_PROTOCOL_NONE = 9
};
typedef struct ZEX_PACKED ZEXconfig_security_ips_rule {
    ZEXobject_header_t hdr;
    uint8_t enable;
    int32_t advanced;                 /* 0 ordinary, 1 advanced, -1 initial */
    char category[32];
    uint32_t sid;
    uint32_t action;                  /* "drop" 0 .. "pass" 3, 4 not set */
    uint32_t protocol;
    ZEXconfig_security_ips_rule_network_t network;
    uint32_t direction;               /* "one-way" 0, "round-trip" 1, 2 not set */
    ZEXconfig_security_ips_rule_keywords_t keywords;
    char description[256];
    char rule_text_advanced[1024];
    char content_filter[32];          /* a content-filter object group, or "any" */
    char tls_content_filter[32];
} ZEXconfig_security_ips_rule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_rule_t) == 3003, "IPS rule size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_rule_t, network) == 58, "network at 58");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_rule_t, keywords) == 371, "keywords at 371");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_ips_rule_t, content_filter) == 2939, "content-filter at 2939");
typedef struct ZEX_PACKED ZEXconfig_security_ips_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_security_ips_rule_t element[ZEXCONFIG_SECURITY_IPS_RULES_CNT];
} ZEXconfig_security_ips_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_ips_rules_t) == 1537545, "IPS rule list size");

/* ---- Antispam profiles (33) and rules (1000, named "<profile> <number>"). */
#define ZEXCONFIG_SECURITY_ANTISPAM_PROFILES_CNT 33
#define ZEXCONFIG_SECURITY_ANTISPAM_RULES_CNT 1000
typedef struct ZEX_PACKED ZEXconfig_security_antispam_profile {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    uint32_t mark_type;               /* "subject" 1, "header" 2, 0 not set */
} ZEXconfig_security_antispam_profile_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_antispam_profile_t) == 301, "antispam profile size");
typedef struct ZEX_PACKED ZEXconfig_security_antispam_profiles {
    ZEXobject_header_t hdr;
    ZEXconfig_security_antispam_profile_t element[ZEXCONFIG_SECURITY_ANTISPAM_PROFILES_CNT];
} ZEXconfig_security_antispam_profiles_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_antispam_profiles_t) == 9942, "antispam profile list size");
typedef struct ZEX_PACKED ZEXconfig_security_antispam_rule {
    ZEXobject_header_t hdr;
    char profile[32];
    int32_t number;                   /* 1000 initially */
    char description[256];
    char sender_email[32];            /* an e-mail object group */
    char sender_ip[32];               /* a network object group */
    uint32_t action;                  /* "pass" 1, "reject" 2, 0 not set */
    uint8_t enable;
} ZEXconfig_security_antispam_rule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_antispam_rule_t) == 370, "antispam rule size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_antispam_rule_t, sender_email) == 301, "sender-email at 301");
typedef struct ZEX_PACKED ZEXconfig_security_antispam_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_security_antispam_rule_t element[ZEXCONFIG_SECURITY_ANTISPAM_RULES_CNT];
} ZEXconfig_security_antispam_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_antispam_rules_t) == 370009, "antispam rule list size");

/* ---- "mailservers" (685): one mail server (686). */
typedef struct ZEX_PACKED ZEXconfig_mailserver {
    ZEXobject_header_t hdr;
    char name[32];
    char domain_name[32];             /* a mail-server domain */
    uint8_t enable;
    uint8_t tls_enable;
    uint8_t helo_required;
    uint8_t vrfy_enable;
    uint32_t mail_size;               /* 15360 */
    uint32_t headers_size;            /* 100 */
    char tls_ca[32];
    char tls_cert[32];
    char tls_private_key[32];
    char tls_dh[32];
} ZEXconfig_mailserver_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mailserver_t) == 213, "mail server size");
/* "mailservers": ZEXconfig_type__mailservers (685), 222 bytes at root offset 86,754,281. */
typedef struct ZEX_PACKED ZEXconfig_mailservers {
    ZEXobject_header_t hdr;
    ZEXconfig_mailserver_t element[1];
} ZEXconfig_mailservers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mailservers_t) == 222, "mailservers record size");

/* ---- "mailserver-domains" (687): 33 domains (688). */
#define ZEXCONFIG_MAILSERVER_DOMAINS_CNT 33
typedef struct ZEX_PACKED ZEXconfig_mailserver_domain {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    char profile[32];                 /* an antispam profile */
    char domain[32];
    network_ip_address_t server_ip;
    uint8_t enable;
} ZEXconfig_mailserver_domain_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mailserver_domain_t) == 398, "mail-server domain size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mailserver_domain_t, server_ip) == 361, "server-ip at 361");
/* "mailserver-domains": ZEXconfig_type__mailserver_domains (687), 13,143 bytes at root offset 86,754,503. */
typedef struct ZEX_PACKED ZEXconfig_mailserver_domains {
    ZEXobject_header_t hdr;
    ZEXconfig_mailserver_domain_t element[ZEXCONFIG_MAILSERVER_DOMAINS_CNT];
} ZEXconfig_mailserver_domains_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mailserver_domains_t) == 13143, "mailserver_domains record size");

/* ---- Node types: descriptors, inits and resets. */
#define ZEXCONFIG_IPS_NODE(name)                        \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void); \
    void ZEXconfig_init_##name(void *o, void *parent);
ZEXCONFIG_IPS_NODE(security_ips)
ZEXCONFIG_IPS_NODE(security_ips_policies)
ZEXCONFIG_IPS_NODE(security_ips_policy)
ZEXCONFIG_IPS_NODE(security_ips_vendors)
ZEXCONFIG_IPS_NODE(security_ips_vendor)
ZEXCONFIG_IPS_NODE(security_ips_vendor_categories)
ZEXCONFIG_IPS_NODE(security_ips_vendor_category)
ZEXCONFIG_IPS_NODE(security_ips_user_servers)
ZEXCONFIG_IPS_NODE(security_ips_user_server)
ZEXCONFIG_IPS_NODE(security_ips_categories)
ZEXCONFIG_IPS_NODE(security_ips_category)
ZEXCONFIG_IPS_NODE(security_ips_rules)
ZEXCONFIG_IPS_NODE(security_ips_rule)
ZEXCONFIG_IPS_NODE(security_ips_rule_keywords)
ZEXCONFIG_IPS_NODE(security_ips_rule_network)
ZEXCONFIG_IPS_NODE(security_antispam_profiles)
ZEXCONFIG_IPS_NODE(security_antispam_profile)
ZEXCONFIG_IPS_NODE(security_antispam_rules)
ZEXCONFIG_IPS_NODE(security_antispam_rule)
ZEXCONFIG_IPS_NODE(mailservers)
ZEXCONFIG_IPS_NODE(mailserver)
ZEXCONFIG_IPS_NODE(mailserver_domains)
ZEXCONFIG_IPS_NODE(mailserver_domain)
#undef ZEXCONFIG_IPS_NODE

/* Resets of one element (or node): -1 without a message for a node of
 * another type; else cleared and initialised again under its parent, which
 * frees a list slot. A user category takes its rules with it; a profile and
 * a domain refuse while named (their guards below). The flags are not read,
 * except bit 1 of the antispam rule's, which sorts its list again. */
int ZEXconfig_security_ips_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_vendor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_vendor_category_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_user_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_category_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_rule_keywords_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_ips_rule_network_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_antispam_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_antispam_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_mailserver_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_mailserver_domain_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Every element in use, in slot order; the first refusal answers -1. */
int ZEXconfig_security_ips_policies_default(void *list, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_ips_vendors_default(void *list, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_ips_vendor_categories_default(void *list, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_ips_user_servers_default(void *list, void *root, ZEXobject_error_description *err);

/* ---- List operations. alloc: the first free slot (nothing marked); search:
 * the slot of the element in use of that name; create: the first free slot
 * marked in use, or -1 with the list's "Maximum number of ..." sentence.
 * Each answers -1 when it finds nothing. */
#define ZEXCONFIG_IPS_LIST_OPS(list)                                                             \
    int ZEXconfig_##list##_alloc(void *o, const char *name, void *root);                         \
    int ZEXconfig_##list##_search(void *o, const char *name, void *root);                        \
    int ZEXconfig_##list##_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
ZEXCONFIG_IPS_LIST_OPS(security_ips_policies)
ZEXCONFIG_IPS_LIST_OPS(security_ips_vendors)
ZEXCONFIG_IPS_LIST_OPS(security_ips_vendor_categories)
ZEXCONFIG_IPS_LIST_OPS(security_ips_user_servers)
ZEXCONFIG_IPS_LIST_OPS(security_ips_categories)
ZEXCONFIG_IPS_LIST_OPS(security_ips_rules)
ZEXCONFIG_IPS_LIST_OPS(security_antispam_profiles)
ZEXCONFIG_IPS_LIST_OPS(security_antispam_rules)
ZEXCONFIG_IPS_LIST_OPS(mailservers)
ZEXCONFIG_IPS_LIST_OPS(mailserver_domains)
#undef ZEXCONFIG_IPS_LIST_OPS
/* Element names: name_get answers a static buffer (or null for an element
 * without a name), name_set writes the key fields. */
#define ZEXCONFIG_IPS_NAMES(one)                            \
    const char *ZEXconfig_##one##_name_get(const void *o); \
    int ZEXconfig_##one##_name_set(void *o, const char *name);
ZEXCONFIG_IPS_NAMES(security_ips_policy)
ZEXCONFIG_IPS_NAMES(security_ips_vendor)
ZEXCONFIG_IPS_NAMES(security_ips_vendor_category)
ZEXCONFIG_IPS_NAMES(security_ips_user_server)
ZEXCONFIG_IPS_NAMES(security_ips_category)
ZEXCONFIG_IPS_NAMES(security_ips_rule)
ZEXCONFIG_IPS_NAMES(security_antispam_profile)
ZEXCONFIG_IPS_NAMES(security_antispam_rule)
ZEXCONFIG_IPS_NAMES(mailserver)
ZEXCONFIG_IPS_NAMES(mailserver_domain)
#undef ZEXCONFIG_IPS_NAMES
/* Names lists for completion (appended with ZEXconfig_buffer_add): the sids
 * of a category's rules, the numbers of a profile's rules (four characters
 * at most), the names of the mail servers and domains. */
int ZEXconfig_security_ips_rules_names_get(void *unused, void *list, const char *filter, char **buf, uint32_t *size,
                                           uint32_t *used);
int ZEXconfig_security_antispam_rules_names_get(void *unused, void *list, const char *profile, char **buf,
                                                uint32_t *size, uint32_t *used);
int ZEXconfig_security_antispam_profiles_names_get(void *unused, void *list, const char *filter, char **buf,
                                                   uint32_t *size, uint32_t *used);
int ZEXconfig_mailservers_names_get(void *unused, void *list, const char *filter, char **buf, uint32_t *size,
                                    uint32_t *used);
int ZEXconfig_mailserver_domains_names_get(void *unused, void *list, const char *filter, char **buf, uint32_t *size,
                                           uint32_t *used);
/* Writes the slot into the rule's network and keywords nodes and the name's
 * third word into its advanced flag; -1 for a bad slot or name. */
int ZEXconfig_security_ips_rules_private(void *list, const char *name, uint32_t idx, void *root);
/* Byte order of a rule: swaps sid, advanced flag and the keywords' rule
 * index unless order is 4321. */
int ZEXconfig_security_ips_rule_byte_order(void *o, int order);

/* The element in use of that name, or null (missing arguments logged). The
 * policy search serves the network object groups' removal guard. */
void *ZEXconfig_security_ips_policies_search_policy_by_name(void *list, const char *name, void *root);
void *ZEXconfig_security_ips_vendors_search_vendor_by_name(void *list, const char *name, void *root);
void *ZEXconfig_security_ips_vendor_categories_search_category_by_name(void *list, const char *name, void *root);
void *ZEXconfig_security_ips_user_servers_search_user_server_by_name(void *list, const char *name, void *root);

/* ---- Enumerations. Parse answers 0 for a known word; an unknown one is
 * logged and stored as the not-set number (answer 0), except the vendor
 * category action, which stores -1 and answers -1. Stringize answers null
 * for a number without a word. */
#define ZEXCONFIG_IPS_ENUM(name)                                   \
    int ZEXconfig_##name##_parse(const char *str, uint32_t *data); \
    const char *ZEXconfig_##name##_stringize(uint32_t value);
ZEXCONFIG_IPS_ENUM(security_ips_vendor_category_action)
ZEXCONFIG_IPS_ENUM(security_ips_rule_action)
ZEXCONFIG_IPS_ENUM(security_ips_rule_protocol)
ZEXCONFIG_IPS_ENUM(security_ips_rule_direction)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_classtype)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_http_method)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_ftp_command)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_threshold_type)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_threshold_track)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_cmp_operator)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_payload_size_cmp)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_ttl_cmp)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_icmp_type_cmp)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_icmp_code_cmp)
ZEXCONFIG_IPS_ENUM(security_ips_rule_keywords_http_urilen_cmp)
ZEXCONFIG_IPS_ENUM(network_policy_object_group)
ZEXCONFIG_IPS_ENUM(security_ips_rule_network_policy_object_group_source_address)
ZEXCONFIG_IPS_ENUM(security_ips_rule_network_policy_object_group_destination_address)
ZEXCONFIG_IPS_ENUM(security_antispam_profile_mark_type)
ZEXCONFIG_IPS_ENUM(security_antispam_rule_action)
#undef ZEXCONFIG_IPS_ENUM

/* ---- Keyword family predicates: 1 when a keyword of the family is
 * configured, 0 when none is, -1 for a missing node. */
int payload_keywords_are_configure(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int ip_keywords_are_configure(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int tcp_keywords_are_configure(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int icmp_keywords_are_configure(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int ftp_keywords_are_configure(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int ftpdata_keywords_are_configure(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int threshold_keywords_are_configure(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int http_content_modifiers_are_configured(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int http_sticky_buffers_are_configured(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int http_keywords_are_configured(const ZEXconfig_security_ips_rule_keywords_t *keywords);
/* The same answers as the two HTTP group predicates, for the flags' checks. */
int check_configuration_content_modifiers(const ZEXconfig_security_ips_rule_keywords_t *keywords);
int check_configuration_sticky_buffers(const ZEXconfig_security_ips_rule_keywords_t *keywords);
/* 1 with the protocol of the first keyword family foreign to the protocol
 * written to *out, else 0 (1 for a missing rule). */
int ZEXconfig_check_protocol_keywords(const ZEXconfig_security_ips_rule_t *rule, uint32_t protocol, uint32_t *out);

/* ---- Attribute checks (root being edited, node, value, size, err). */
#define ZEXCONFIG_IPS_ATTR_CHECK(name) \
    int ZEXconfig_check_##name(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_enable)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_policy_name)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_log_ip_source)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_storage_path)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_policy_protect_network)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_policy_external_network)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_vendor_category_percentage)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_vendor_category_count)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_vendor_category_recommended)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_vendor_category_enable)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_user_server_enable)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_rule_protocol)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_rule_content_filter)
ZEXCONFIG_IPS_ATTR_CHECK(security_ips_rule_tls_content_filter)
#define ZEXCONFIG_IPS_KEYWORD_CHECKS(X)                                                                               \
    X(payload_size) X(content) X(classtype) X(depth) X(offset) X(no_case) X(ttl) X(dscp) X(ip_protocol_id)             \
    X(tcp_window_size) X(tcp_ack_num) X(tcp_sequence_id) X(icmp_type) X(icmp_code) X(icmp_id) X(icmp_sequence_id)     \
    X(ftp_command) X(ftpdata_command) X(http_method) X(payload_size_cmp) X(ttl_cmp) X(icmp_type_cmp) X(icmp_code_cmp) \
    X(http_urilen_cmp) X(http_uri) X(http_header) X(http_cookie) X(http_user_agent) X(http_client_body)               \
    X(http_stat_code) X(http_stat_msg) X(http_server_body) X(http_host) X(http_urilen) X(http_protocol)               \
    X(http_request_line) X(http_accept) X(http_accept_enc) X(http_accept_lang) X(http_connection)                     \
    X(http_content_type) X(http_content_len) X(http_referer) X(http_start) X(http_header_names)                       \
    X(http_response_line) X(http_file_data)
#define ZEXCONFIG_IPS_KEYWORD_CHECK_DECL(k) ZEXCONFIG_IPS_ATTR_CHECK(security_ips_rule_keywords_##k)
ZEXCONFIG_IPS_KEYWORD_CHECKS(ZEXCONFIG_IPS_KEYWORD_CHECK_DECL)
#undef ZEXCONFIG_IPS_KEYWORD_CHECK_DECL
#define ZEXCONFIG_IPS_NETWORK_CHECKS(X)                                                                       \
    X(source_port) X(destination_port) X(source_address) X(destination_address) X(source_static_address)      \
    X(destination_static_address) X(object_group_network_source_port) X(object_group_network_destination_port) \
    X(object_group_network_source_address) X(object_group_network_destination_address)                        \
    X(policy_object_group_source_address) X(policy_object_group_destination_address)
#define ZEXCONFIG_IPS_NETWORK_CHECK_DECL(k) ZEXCONFIG_IPS_ATTR_CHECK(security_ips_rule_network_##k)
ZEXCONFIG_IPS_NETWORK_CHECKS(ZEXCONFIG_IPS_NETWORK_CHECK_DECL)
#undef ZEXCONFIG_IPS_NETWORK_CHECK_DECL
ZEXCONFIG_IPS_ATTR_CHECK(security_antispam_profile_mark_type)
ZEXCONFIG_IPS_ATTR_CHECK(security_antispam_rule_action)
ZEXCONFIG_IPS_ATTR_CHECK(security_antispam_rule_sender_email)
ZEXCONFIG_IPS_ATTR_CHECK(security_antispam_rule_sender_ip)
ZEXCONFIG_IPS_ATTR_CHECK(security_antispam_rule_enable)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_domain_name)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_enable)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_tls_enable)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_tls_ca)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_tls_cert)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_tls_private_key)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_tls_dh)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_domain_profile)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_domain_server_ip)
ZEXCONFIG_IPS_ATTR_CHECK(mailserver_domain_enable)
#undef ZEXCONFIG_IPS_ATTR_CHECK
/* The shared body of the two content-filter checks; word is "http" or "tls". */
int ZEXconfig_check_security_ips_rule_cf(void *root, void *o, const void *value, uint32_t size, const char *word,
                                         ZEXobject_error_description *err);

/* ---- Node, list and area checks (block, node of the candidate, err). */
/* The IPS settings: nothing while disabled; else the applied policy and
 * the enabled user servers. Run by the security area. */
int ZEXconfig_check_security_ips(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
/* Every user category in use must have a rule, and each of its rules must
 * pass the rule check. Run by the security area after the IPS settings. */
int ZEXconfig_check_security_ips_categories(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_category(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_policies(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_policy(ZEXconfigs *cfgs, void *policy, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_vendors(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_vendor(ZEXconfigs *cfgs, void *vendor, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_vendor_categories(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_vendor_category(ZEXconfigs *cfgs, void *category, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_user_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_rule(ZEXconfigs *cfgs, void *rule, ZEXobject_error_description *err);
/* The rule's keywords node (the record handed in empty) and network node. */
int ZEXconfig_check_security_ips_rule_keywords(void *rule, ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_rule_threshold_keywords(const ZEXconfig_security_ips_rule_keywords_t *keywords,
                                                         ZEXobject_error_description *err);
int ZEXconfig_check_security_ips_rule_network(ZEXconfigs *cfgs, void *rule, ZEXobject_error_description *err);
/* Every profile in use, each with its rules. Run by the security area. */
int ZEXconfig_check_security_antispam_profiles(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_security_antispam_profile(ZEXconfigs *cfgs, void *profile, ZEXobject_error_description *err);
int ZEXconfig_check_security_antispam_rules(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_security_antispam_rule(ZEXconfigs *cfgs, void *rule, ZEXobject_error_description *err);
/* Area checks of the validation of the candidate. */
int ZEXconfig_check_mailservers(ZEXconfigs *cfgs, ZEXconfig_mailservers_t *mailservers, ZEXobject_error_description *err);
int ZEXconfig_check_mailserver_domains(ZEXconfigs *cfgs, ZEXconfig_mailserver_domains_t *mailserver_domains,
                                       ZEXobject_error_description *err);
int ZEXconfig_check_mailserver(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_check_mailserver_domain(ZEXconfigs *cfgs, void *domain, ZEXobject_error_description *err);

/* ---- Removal guards: -1 with the reason while the element is named. */
/* The mail server names the domain ("mailserver-domain '%s' use in mailserver"). */
int ZEXconfig_mailserver_domain_check_allow_remove(void *root, const void *domain, ZEXobject_error_description *err);
/* A mail-server domain names the profile. */
int ZEXconfig_security_antispam_profile_check_allow_remove(void *root, const void *profile,
                                                           ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
