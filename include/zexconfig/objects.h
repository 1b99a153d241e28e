/*
 * Object groups and schedules: the top-level nodes "object-group", "schedulers".
 *
 * Contracts: the descriptors, inits, list callbacks, names and resets declared
 * here follow zexconfig/object.h; an attribute check
 * ZEXconfig_check_<node>_<attribute>(root, o, value, size, err) is its check
 * callback (0 accepts, -1 refuses with the reason in err). An enumeration's
 * _stringize answers a static text of its table, which the caller does not
 * free (a value without a text is logged); its _parse writes the value of a
 * text and answers 0, or -1 with a log line.
 * A record pointer or text that a service answers points into the
 * configuration given (or a static buffer where said), owned by the library:
 * the caller frees nothing. A missing argument is logged and answered as the
 * failure value the line gives.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_OBJECTS_H
#define ZEXCONFIG_OBJECTS_H

#include "zexconfig/types.h"
#include "zexconfig_iface.h"
#include "network.h"
#include "zexobject.h"
#include "zexconfig_datetime.h"
#include "zexconfig_app_ids.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Service groups of "object-group": 500 inline groups of 1,394 bytes,
 * each with 64 inline port ranges (first and last port). */
#define ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT 500
#define ZEXCONFIG_OBJECT_GROUP_SERVICE_PORTRANGES_CNT 64
typedef struct ZEX_PACKED ZEXconfig_object_group_service_portrange {
    ZEXobject_header_t hdr;
    network_ip_port_range_t value;
} ZEXconfig_object_group_service_portrange_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_service_portranges {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_service_portrange_t element[ZEXCONFIG_OBJECT_GROUP_SERVICE_PORTRANGES_CNT];
} ZEXconfig_object_group_service_portranges_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_service {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_service_portranges_t portranges;
} ZEXconfig_object_group_service_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_service_t) == 1394, "service group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_services {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_service_t element[ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT];
} ZEXconfig_object_group_services_t;
/* Members of a network group: two unit-ranged pointer lists of 5120 slots,
 * 1024 per unit index (0 the part common to all units, 1 to 4 the cluster
 * units); a member's unit is part of its name. */
#define ZEXCONFIG_OG_NETWORK_MEMBERS_CNT 5120
#define ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT 1024
typedef struct ZEX_PACKED ZEXconfig_object_group_network_prefix {
    ZEXobject_header_t hdr;
    uint32_t unit;               /* 0 to 4; 0xFFFFFFFF until named */
    network_ip_prefix_t value;
} ZEXconfig_object_group_network_prefix_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_prefix_t) == 53, "prefix member size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_object_group_network_prefix_t, value) == 13, "prefix value at 13");
typedef struct ZEX_PACKED ZEXconfig_object_group_network_iprange {
    ZEXobject_header_t hdr;
    uint32_t unit;
    network_ip_address_range_t value;
} ZEXconfig_object_group_network_iprange_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_iprange_t) == 85, "range member size");
typedef struct ZEX_PACKED ZEXconfig_object_group_network_prefixes {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_network_prefix_t *element[ZEXCONFIG_OG_NETWORK_MEMBERS_CNT];
} ZEXconfig_object_group_network_prefixes_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_network_ipranges {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_network_iprange_t *element[ZEXCONFIG_OG_NETWORK_MEMBERS_CNT];
} ZEXconfig_object_group_network_ipranges_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_prefixes_t) == 20489, "prefix list size");
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_ipranges_t) == 20489, "range list size");

/* Filter of both member lists: the IP-version mask and the unit (-1 every unit). */
typedef struct ZEX_PACKED ZEXconfig_object_group_network_members_filter {
    uint8_t set;
    uint32_t mask;
    int32_t unit;
} ZEXconfig_object_group_network_members_filter_t;

#define ZEXCONFIG_OBJECT_GROUP_NAME_SIZE 32
typedef struct ZEX_PACKED ZEXconfig_object_group_network {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_OBJECT_GROUP_NAME_SIZE];
    char description[256];
    ZEXconfig_object_group_network_prefixes_t prefixes;
    ZEXconfig_object_group_network_ipranges_t ipranges;
} ZEXconfig_object_group_network_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_t) == 41275, "network group size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_object_group_network_t, prefixes) == 297, "prefixes at 297");

/* Network groups: a sorted list of 500 pointer slots. */
#define ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_object_group_networks {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_network_t *element[ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT];
} ZEXconfig_object_group_networks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_networks_t) == 2009, "network group list size");

/* Filter of the network-group list: "all", or the one group name to show
 * (the caller's text, not copied). */
typedef struct ZEX_PACKED ZEXconfig_object_group_networks_filter {
    uint8_t set;
    uint8_t all;
    const char *name;
} ZEXconfig_object_group_networks_filter_t;

/* MAC groups of "macs": 500 inline groups of 1,842 bytes, each with 64
 * inline MAC addresses with their wildcard masks. */
#define ZEXCONFIG_OBJECT_GROUP_MACS_CNT 500
#define ZEXCONFIG_OBJECT_GROUP_MAC_ADDRESSES_CNT 64
typedef struct ZEX_PACKED ZEXconfig_object_group_mac_address {
    ZEXobject_header_t hdr;
    network_mac_address_wildcard_t value;
} ZEXconfig_object_group_mac_address_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_mac_addresses {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_mac_address_t element[ZEXCONFIG_OBJECT_GROUP_MAC_ADDRESSES_CNT];
} ZEXconfig_object_group_mac_addresses_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_mac {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_mac_addresses_t addresses;
} ZEXconfig_object_group_mac_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_mac_t) == 1842, "MAC group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_macs {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_mac_t element[ZEXCONFIG_OBJECT_GROUP_MACS_CNT];
} ZEXconfig_object_group_macs_t;

/* Address-port groups of "address-ports": 500 inline groups, each with 64
 * inline pairs of an IP address and one port. */
#define ZEXCONFIG_OBJECT_GROUP_ADDRESS_PORTS_CNT 500
#define ZEXCONFIG_OBJECT_GROUP_ADDRESS_PORT_PAIRS_CNT 64
typedef struct ZEX_PACKED ZEXconfig_object_group_address_port_pair {
    ZEXobject_header_t hdr;
    network_ip_address_port_t value;
} ZEXconfig_object_group_address_port_pair_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_address_port_pairs {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_address_port_pair_t element[ZEXCONFIG_OBJECT_GROUP_ADDRESS_PORT_PAIRS_CNT];
} ZEXconfig_object_group_address_port_pairs_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_address_port {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_address_port_pairs_t pairs;
} ZEXconfig_object_group_address_port_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_address_port_t) == 3442, "address-port group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_address_ports {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_address_port_t element[ZEXCONFIG_OBJECT_GROUP_ADDRESS_PORTS_CNT];
} ZEXconfig_object_group_address_ports_t;
/* Filter of the pair list: the IP-version mask to show while "set". */
typedef struct ZEX_PACKED ZEXconfig_object_group_address_port_pairs_filter {
    uint8_t set;
    uint32_t mask;
} ZEXconfig_object_group_address_port_pairs_filter_t;

/* URL groups of "urls": 31 inline groups, each with two pointer lists of 128
 * texts (URLs and regular expressions). */
#define ZEXCONFIG_OBJECT_GROUP_URLS_CNT 31
#define ZEXCONFIG_OBJECT_GROUP_URL_ENTRIES_CNT 128
typedef struct ZEX_PACKED ZEXconfig_object_group_url_entry {
    ZEXobject_header_t hdr;
    char text[256];
} ZEXconfig_object_group_url_entry_t;
typedef ZEXconfig_object_group_url_entry_t ZEXconfig_object_group_url_url_t;
typedef ZEXconfig_object_group_url_entry_t ZEXconfig_object_group_url_regexp_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_url_entries {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_url_entry_t *element[ZEXCONFIG_OBJECT_GROUP_URL_ENTRIES_CNT];
} ZEXconfig_object_group_url_entries_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_url {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_url_entries_t urls;
    ZEXconfig_object_group_url_entries_t regexps;
} ZEXconfig_object_group_url_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_url_t) == 1339, "URL group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_urls {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_url_t element[ZEXCONFIG_OBJECT_GROUP_URLS_CNT];
} ZEXconfig_object_group_urls_t;

/* Application groups of "applications": 50 inline groups, each with a
 * pointer list of 128 application ids. */
#define ZEXCONFIG_OBJECT_GROUP_APPLICATIONS_CNT 50
#define ZEXCONFIG_OBJECT_GROUP_APPS_CNT 128
typedef struct ZEX_PACKED ZEXconfig_object_group_app {
    ZEXobject_header_t hdr;
    uint32_t id;
} ZEXconfig_object_group_app_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_apps {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_app_t *element[ZEXCONFIG_OBJECT_GROUP_APPS_CNT];
} ZEXconfig_object_group_apps_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_application {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_apps_t apps;
} ZEXconfig_object_group_application_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_application_t) == 818, "application group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_applications {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_application_t element[ZEXCONFIG_OBJECT_GROUP_APPLICATIONS_CNT];
} ZEXconfig_object_group_applications_t;
/* Filter of the application list: the one application text to show while
 * "set" (the caller's text, not copied). */
typedef struct ZEX_PACKED ZEXconfig_object_group_apps_filter {
    uint8_t set;
    const char *text;
} ZEXconfig_object_group_apps_filter_t;

/* Content-filter groups, and the vendors and categories chosen for them,
 * in three flat inline lists tied by the group's name. */
#define ZEXCONFIG_OBJECT_GROUP_CONTENT_FILTERS_CNT 64
#define ZEXCONFIG_OBJECT_GROUP_CF_VENDORS_CNT 64
#define ZEXCONFIG_OBJECT_GROUP_CF_CATEGORIES_CNT 500
typedef struct ZEX_PACKED ZEXconfig_object_group_content_filter {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
} ZEXconfig_object_group_content_filter_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_content_filters {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_content_filter_t element[ZEXCONFIG_OBJECT_GROUP_CONTENT_FILTERS_CNT];
} ZEXconfig_object_group_content_filters_t;
typedef struct ZEX_PACKED cf_vendor_id {
    uint32_t vendor;
    char group[32];
} cf_vendor_id;
typedef struct ZEX_PACKED cf_category_id {
    cf_vendor_id vendor;
    uint32_t category;
} cf_category_id;
ZEX_STATIC_ASSERT(sizeof(cf_vendor_id) == 36 && sizeof(cf_category_id) == 40, "content-filter ids");
typedef struct ZEX_PACKED ZEXconfig_object_group_cf_vendor {
    ZEXobject_header_t hdr;
    cf_vendor_id id;
} ZEXconfig_object_group_cf_vendor_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_cf_vendors {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_cf_vendor_t element[ZEXCONFIG_OBJECT_GROUP_CF_VENDORS_CNT];
} ZEXconfig_object_group_cf_vendors_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_cf_category {
    ZEXobject_header_t hdr;
    cf_category_id id;
} ZEXconfig_object_group_cf_category_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_cf_categories {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_cf_category_t element[ZEXCONFIG_OBJECT_GROUP_CF_CATEGORIES_CNT];
} ZEXconfig_object_group_cf_categories_t;

/* E-mail and domain-name groups: inline groups with an inline list of texts;
 * the entry list keeps one unused word after its header. */
#define ZEXCONFIG_OBJECT_GROUP_EMAILS_CNT 64
#define ZEXCONFIG_OBJECT_GROUP_DOMAIN_NAMES_CNT 32
typedef struct ZEX_PACKED ZEXconfig_object_group_email_entry {
    ZEXobject_header_t hdr;
    char email[128];
} ZEXconfig_object_group_email_entry_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_email_entries {
    ZEXobject_header_t hdr;
    uint32_t reserved;
    ZEXconfig_object_group_email_entry_t element[ZEXCONFIG_OBJECT_GROUP_EMAILS_CNT];
} ZEXconfig_object_group_email_entries_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_email {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_email_entries_t entries;
} ZEXconfig_object_group_email_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_email_t) == 9078, "e-mail group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_emails {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_email_t element[ZEXCONFIG_OBJECT_GROUP_EMAILS_CNT];
} ZEXconfig_object_group_emails_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_domain_name_entry {
    ZEXobject_header_t hdr;
    char domain[255];
} ZEXconfig_object_group_domain_name_entry_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_domain_name_entries {
    ZEXobject_header_t hdr;
    uint32_t reserved;
    ZEXconfig_object_group_domain_name_entry_t element[ZEXCONFIG_OBJECT_GROUP_DOMAIN_NAMES_CNT];
} ZEXconfig_object_group_domain_name_entries_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_domain_name {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_domain_name_entries_t entries;
} ZEXconfig_object_group_domain_name_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_domain_name_t) == 8758, "domain-name group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_domain_names {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_domain_name_t element[ZEXCONFIG_OBJECT_GROUP_DOMAIN_NAMES_CNT];
} ZEXconfig_object_group_domain_names_t;

/* Country groups of "countries": pointer lists of 32 groups and of 32
 * country texts per group. */
#define ZEXCONFIG_OBJECT_GROUP_COUNTRIES_CNT 32
typedef struct ZEX_PACKED ZEXconfig_object_group_country_entry {
    ZEXobject_header_t hdr;
    char country[8];
} ZEXconfig_object_group_country_entry_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_country_entries {
    ZEXobject_header_t hdr;
    uint32_t reserved;
    ZEXconfig_object_group_country_entry_t *element[ZEXCONFIG_OBJECT_GROUP_COUNTRIES_CNT];
} ZEXconfig_object_group_country_entries_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_country {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_country_entries_t entries;
} ZEXconfig_object_group_country_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_country_t) == 438, "country group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_countries {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_country_t *element[ZEXCONFIG_OBJECT_GROUP_COUNTRIES_CNT];
} ZEXconfig_object_group_countries_t;

/* Filter of the lists filtered by one name: "all", or the name to show
 * (the caller's text, not copied). */
typedef ZEXconfig_object_group_networks_filter_t ZEXconfig_object_group_name_filter_t;

/* "object-group": ZEXconfig_type__object_group (398), 4,331,290 bytes at root offset 27,987,714. */
typedef struct ZEX_PACKED ZEXconfig_object_group {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_networks_t networks;
    ZEXconfig_object_group_services_t services;
    ZEXconfig_object_group_macs_t macs;
    ZEXconfig_object_group_address_ports_t address_ports;
    ZEXconfig_object_group_urls_t urls;
    ZEXconfig_object_group_applications_t applications;
    ZEXconfig_object_group_content_filters_t content_filters;
    ZEXconfig_object_group_cf_vendors_t cf_vendors;
    ZEXconfig_object_group_cf_categories_t cf_categories;
    ZEXconfig_object_group_emails_t emails;
    ZEXconfig_object_group_domain_names_t domain_names;
    ZEXconfig_object_group_countries_t countries;
} ZEXconfig_object_group_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_t) == 4331290, "object_group record size");
#define ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET 699027  /* "macs", read by other areas */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_object_group_t, macs) == ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET, "macs at 699027");
ZEXobject_ref_t *ZEXconfig_object_group_reflection_init(void);
void ZEXconfig_init_object_group(void *o, void *parent);

/* ---- Network groups */
ZEXobject_ref_t *ZEXconfig_object_group_networks_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_object_group_network_reflection_init(void);
void ZEXconfig_init_object_group_networks(void *list, void *parent);
void ZEXconfig_init_object_group_network(void *group, void *parent);
int ZEXconfig_object_group_networks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_networks_clear(void *list, uint32_t idx);
int ZEXconfig_object_group_networks_filter_init(void *filter, const char *text);
int ZEXconfig_object_group_networks_filter_is_filtered_object(void *filter, const void *group);
/* The network group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_networks_search_network_by_name(void *list, const char *name, void *root);
const char *ZEXconfig_object_group_network_name_get(const void *group);
int ZEXconfig_object_group_network_name_set(void *group, const char *name);
/* The initial network group record, built once and kept for the process; the
 * caller only reads it. */
void *ZEXconfig_object_group_network_default_get(void);

/* ---- Members of a network group (the range list has the same set) */
ZEXobject_ref_t *ZEXconfig_object_group_network_prefixes_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_object_group_network_ipranges_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_object_group_network_prefix_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_object_group_network_iprange_reflection_init(void);
void ZEXconfig_init_object_group_network_prefixes(void *list, void *parent);
void ZEXconfig_init_object_group_network_ipranges(void *list, void *parent);
void ZEXconfig_init_object_group_network_prefix(void *element, void *parent);
void ZEXconfig_init_object_group_network_iprange(void *element, void *parent);
int ZEXconfig_object_group_network_prefixes_alloc(void *list, const char *name, void *root,
                                                  ZEXobject_error_description *err);
int ZEXconfig_object_group_network_ipranges_alloc(void *list, const char *name, void *root,
                                                  ZEXobject_error_description *err);
int ZEXconfig_object_group_network_prefixes_search(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *err);
int ZEXconfig_object_group_network_ipranges_search(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *err);
int ZEXconfig_object_group_network_prefixes_create(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *err);
int ZEXconfig_object_group_network_ipranges_create(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *err);
int ZEXconfig_object_group_network_prefixes_clear(void *list, uint32_t idx);
int ZEXconfig_object_group_network_ipranges_clear(void *list, uint32_t idx);
int ZEXconfig_object_group_network_prefixes_names_get(void *context, void *list, const char *filter,
                                                      char **text, uint32_t *size, uint32_t *used);
int ZEXconfig_object_group_network_ipranges_names_get(void *context, void *list, const char *filter,
                                                      char **text, uint32_t *size, uint32_t *used);
int ZEXconfig_object_group_network_prefixes_filter_init(void *filter, const char *text);
int ZEXconfig_object_group_network_ipranges_filter_init(void *filter, const char *text);
int ZEXconfig_object_group_network_prefixes_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_object_group_network_ipranges_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_object_group_network_prefixes_elements_range_get(void *list, uint32_t unit, uint32_t *first,
                                                               uint32_t *last);
int ZEXconfig_object_group_network_ipranges_elements_range_get(void *list, uint32_t unit, uint32_t *first,
                                                               uint32_t *last);
const char *ZEXconfig_object_group_network_prefix_name_get(const void *element);
const char *ZEXconfig_object_group_network_iprange_name_get(const void *element);
int ZEXconfig_object_group_network_prefix_name_set(void *element, const char *name);
int ZEXconfig_object_group_network_iprange_name_set(void *element, const char *name);
void *ZEXconfig_object_group_network_prefix_default_get(void);
void *ZEXconfig_object_group_network_iprange_default_get(void);
int ZEXconfig_object_group_network_prefix_default(void *element, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_network_iprange_default(void *element, void *root, ZEXobject_error_description *err);

/* ---- Walks and queries over the members of a network group. A walk visits
 * the units of the set in increasing order and each unit's block in slot
 * order, members of the versions of the mask only. A member handler gets
 * the list iterator: ZEXobject_LIST_it_next_unit settles the current unit,
 * ZEXobject_LIST_it_break ends the walk; a nonzero result ends the walk and
 * becomes its result. The host handler gets the units-set iterator and sets
 * its stop mark (1 the unit is settled, 2 everything is). */
typedef int32_t (*ZEXconfig_og_network_iprange_handler_t)(void *ctx, const network_ip_address_range_t *range,
                                                          ZEXobject_LIST_it *it);
typedef int32_t (*ZEXconfig_og_network_prefix_handler_t)(void *ctx, const network_ip_prefix_t *prefix, ZEXobject_LIST_it *it);
typedef int32_t (*ZEXconfig_og_network_host_handler_t)(void *ctx, const network_ip_address_t *host,
                                                       ZEXobject_units_set_iterator *it);
/* Walks the group's ranges of the versions on the units; 0 after the last,
 * the handler's nonzero answer, or -1 (logged) for a bad argument or a
 * handler's -1. */
int ZEXconfig_og_network_iprange_foreach(const ZEXobject_units_set *units, const void *group, uint32_t versions, void *ctx,
                                         ZEXconfig_og_network_iprange_handler_t handler);
/* Walks the group's prefixes as ZEXconfig_og_network_iprange_foreach walks
 * its ranges. */
int ZEXconfig_og_network_prefix_foreach(const ZEXobject_units_set *units, const void *group, uint32_t versions, void *ctx,
                                        ZEXconfig_og_network_prefix_handler_t handler);
/* Walks every host address of the group's ranges, then of its prefixes'
 * subnets, unit by unit, as the handler's stop mark allows. */
int ZEXconfig_og_network_foreach_host(const ZEXobject_units_set *units, const void *group, uint32_t versions, void *ctx,
                                      ZEXconfig_og_network_host_handler_t handler);
/* How many ranges of the versions the group holds on the units; -1 on a
 * failure. */
int ZEXconfig_og_network_ipranges_count(const ZEXobject_units_set *units, const void *group, uint32_t versions);
/* How many prefixes of the versions the group holds on the units; -1 on a
 * failure. */
int ZEXconfig_og_network_prefixes_count(const ZEXobject_units_set *units, const void *group, uint32_t versions);
/* How many usable host addresses the group's ranges and prefixes of the
 * versions hold on the units; -1 on a failure. */
int ZEXconfig_og_network_hosts_count(const ZEXobject_units_set *units, const void *group, uint32_t versions);
/* The first range met into *range, its unit to *unit; 1 found, 0 none, -1
 * failure. */
int ZEXconfig_og_network_get_first_iprange(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                           network_ip_address_range_t *range, int32_t *unit);
/* The start of the first range met into *addr; 1, or -1 when there is none
 * (logged) or on a failure. */
int ZEXconfig_og_network_ipranges_get_first_ip_addr(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                                    network_ip_address_t *addr, int32_t *unit);
/* The first prefix met into *prefix, its unit to *unit; 1 found, 0 none, -1
 * failure. */
int ZEXconfig_og_network_get_first_prefix(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                          network_ip_prefix_t *prefix, int32_t *unit);
/* The first host: the start of the first range of any unit, else of the first
 * prefix's subnet; 1 found, 0 none, -1 failure. */
int ZEXconfig_og_network_get_first_host(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                        network_ip_address_t *addr, int32_t *unit);
/* A MAC group's first address in use decides: 1 a valid address with its
 * mask, -1 an invalid one (logged) or a null group, 0 none in use. */
int ZEXconfig_og_network_any_mac_exist(const void *group);
/* 1 a range member overlaps, 2 only a prefix member does, 0 none; found
 * points at the member's value inside the group. */
int ZEXconfig_og_network_get_first_overlap(const ZEXobject_units_set *units, const void *group,
                                           const network_ip_address_range_t *range, const void **found, int32_t *unit);
/* As ZEXconfig_og_network_get_first_overlap, for a prefix route: 1 a range
 * holds it, 2 a prefix intersects it, 0 none. */
int ZEXconfig_og_network_iprefix_route_overlap(const ZEXobject_units_set *units, const void *group,
                                               const network_ip_prefix_route_t *prefix, const void **found, int32_t *unit);

/* ---- Tests per cluster unit: 1 the statement holds on every unit asked,
 * 0 it fails on some (the units in out, which may be null), -1 bad arguments
 * or a failed walk. A member of the common part (unit 0) counts for every
 * unit. The two overlap tests answer 1 when an overlap exists. */
int ZEXconfig_og_network_any_iprange_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                           ZEXobject_units_set *out);
/* The test: the group holds a prefix of the versions on every unit asked. */
int ZEXconfig_og_network_any_prefix_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                          ZEXobject_units_set *out);
/* The test: the group holds a host address (a range or a prefix) of the
 * versions on every unit asked. */
int ZEXconfig_og_network_any_host_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                        ZEXobject_units_set *out);
/* The test: the group holds the prefix on every unit asked. */
int ZEXconfig_og_network_prefix_exist(const ZEXobject_units_set *units, const void *group, const network_ip_prefix_t *prefix,
                                      ZEXobject_units_set *out);
/* The test: the group holds the host address on every unit asked. */
int ZEXconfig_og_network_host_exist(const ZEXobject_units_set *units, const void *group, const network_ip_address_t *host,
                                    ZEXobject_units_set *out);
/* The test: the group holds no range of the versions on a unit asked. */
int ZEXconfig_og_network_no_iprange_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                          ZEXobject_units_set *out);
/* The test: the group holds the host address on no unit asked. */
int ZEXconfig_og_network_host_noexist(const ZEXobject_units_set *units, const void *group, const network_ip_address_t *host,
                                      ZEXobject_units_set *out);
/* The overlap test: 1 when a member of the group overlaps the range on a unit
 * asked. */
int ZEXconfig_og_network_check_range_overlap(const ZEXobject_units_set *units, const void *group,
                                             const network_ip_address_range_t *range, ZEXobject_units_set *out);
/* The overlap test: 1 when members of the two groups of the versions overlap
 * on a unit asked. */
int ZEXconfig_og_network_check_overlap(const ZEXobject_units_set *units, const void *group1, const void *group2,
                                       uint32_t versions, ZEXobject_units_set *out);
/* The test: on every unit asked the group's prefixes of the versions number
 * min to max. */
int ZEXconfig_og_network_prefixes_count_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                                 int32_t min, int32_t max, ZEXobject_units_set *out);
/* The test: on every unit asked the group's ranges of the versions number min
 * to max. */
int ZEXconfig_og_network_ipranges_count_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                                 int32_t min, int32_t max, ZEXobject_units_set *out);
/* The test: on every unit asked the group's host addresses of the versions
 * number min to max. */
int ZEXconfig_og_network_host_count_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                             int32_t min, int32_t max, ZEXobject_units_set *out);
/* 1 every prefix walked has a length in [min, max]; 0 with the first that
 * has not (copied to prefix, its unit stored); -1. */
int ZEXconfig_og_network_prefix_len_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                             int32_t min, int32_t max, network_ip_prefix_t *prefix, int32_t *unit);

/* ---- Rule match criteria: tagged values that begin with the "not" byte. */
typedef struct ZEX_PACKED ZEXconfig_match_address {
    uint8_t negate;
    uint8_t kind;   /* 1 prefix, 2 range, 4 object group, 3 and 5 no value */
    union ZEX_PACKED {
        network_ip_prefix_t prefix;
        network_ip_address_range_t range;
        struct ZEX_PACKED {
            uint8_t sort;   /* 2 domain-name group, 3 country group, otherwise network group */
            char name[71];
        } group;
    } value;
} ZEXconfig_match_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_address_t) == 74, "address criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_address_port {
    uint8_t negate;
    uint8_t kind;   /* 1 address and port, 2 address-port group, 3 no value */
    union ZEX_PACKED {
        network_ip_address_port_t pair;
        char name[40];
    } value;
} ZEXconfig_match_address_port_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_address_port_t) == 42, "address-port criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_port {
    uint8_t negate;
    uint8_t kind;   /* 2 service group, 3 no value, otherwise a literal port value */
    union ZEX_PACKED {
        network_ip_port_range_t ports;
        char name[32];
    } value;
} ZEXconfig_match_port_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_port_t) == 34, "port criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_mac {
    uint8_t negate;
    uint8_t value[33];
} ZEXconfig_match_mac_t;
typedef struct ZEX_PACKED ZEXconfig_match_text128 {
    uint8_t negate;
    char text[128];
} ZEXconfig_match_protocol_t;
typedef struct ZEX_PACKED ZEXconfig_match_icmp {
    uint8_t negate;
    char type[128];
    int32_t code;   /* -1 none */
} ZEXconfig_match_icmp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_icmp_t) == 133, "ICMP criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_application {
    uint8_t negate;
    char text[32];
} ZEXconfig_match_application_t;
/* The units on which a criterion uses IPv4 and IPv6. */
typedef struct ZEX_PACKED ZEXconfig_match_versions {
    ZEXobject_units_set v4;
    ZEXobject_units_set v6;
} ZEXconfig_match_versions_t;
typedef int (*ZEXconfig_match_versions_cmp_fn)(const ZEXconfig_match_versions_t *src, const ZEXconfig_match_versions_t *dst,
                                                ZEXobject_units_set *failed_units, const void *cmp_data);

/* Clears the 5-byte command criterion. */
void ZEXconfig_match_command_init(void *command);
int ZEXconfig_match_mac_is_default(const void *value);
int ZEXconfig_match_protocol_is_default(const void *value);
int ZEXconfig_match_address_is_default(const void *value);
int ZEXconfig_match_address_port_is_default(const void *value);
int ZEXconfig_match_port_is_default(const void *value);
int ZEXconfig_match_icmp_is_default(const void *value);
int ZEXconfig_match_application_is_default(const void *value);
int ZEXconfig_match_ip_opts_type_is_default(const void *value);
int ZEXconfig_match_fragment_type_is_default(const void *value);
int ZEXconfig_match_destination_nat_type_is_default(const void *value);
/* The criterion's text ("not " first when negated) written into dst (size
 * bytes): dst, or null when the value has no text. */
char *ZEXconfig_match_protocol_stringize(char *dst, const void *value, size_t size);
/* The criterion's text ("not " first when negated) written into dst (size
 * bytes), which is answered. */
char *ZEXconfig_match_application_stringize(char *dst, const void *value, size_t size);
/* As ZEXconfig_match_protocol_stringize, for a MAC criterion. */
char *ZEXconfig_match_mac_stringize(char *dst, const void *value, size_t size);
/* The criterion's text written into dst, which is answered (left as it was
 * when the value has no text). */
char *ZEXconfig_match_address_stringize(char *dst, const void *value, size_t size);
/* As ZEXconfig_match_address_stringize, for an address-port criterion. */
char *ZEXconfig_match_address_port_stringize(char *dst, const void *value, size_t size);
/* As ZEXconfig_match_address_stringize, for a port criterion. */
char *ZEXconfig_match_port_stringize(char *dst, const void *value, size_t size);
/* The ICMP criterion's text ("not " first when negated) written into dst,
 * which is answered. */
char *ZEXconfig_match_icmp_stringize(char *dst, const void *value, size_t size);
/* The criterion's enumeration text written into dst, which is answered. */
char *ZEXconfig_match_ip_opts_type_stringize(char *dst, const void *value, size_t size);
/* The criterion's enumeration text written into dst, which is answered. */
char *ZEXconfig_match_fragment_type_stringize(char *dst, const void *value, size_t size);
/* The criterion's enumeration text written into dst, which is answered. */
char *ZEXconfig_match_destination_nat_type_stringize(char *dst, const void *value, size_t size);
/* 1 when the port criterion names a value (a kind other than unset, a group
 * other than "any"), else 0. */
int ZEXconfig_match_port_is_set(const void *value);
/* 1 when the address criterion names a value, as ZEXconfig_match_port_is_set. */
int ZEXconfig_match_address_is_set(const void *value);
/* 1 when the address-port criterion names a value, as
 * ZEXconfig_match_port_is_set. */
int ZEXconfig_match_address_port_is_set(const void *value);
/* 1 when cmp finds the address versions of src and dst (on the root's active
 * units) compatible, or neither is set; 0 with the failing units in
 * *failed_units, or for a missing argument. */
int ZEXconfig_match_addresses_are_same_version(void *root, const void *src, const void *dst, ZEXobject_units_set *failed_units,
                                               ZEXconfig_match_versions_cmp_fn cmp, const void *cmp_data);
/* As ZEXconfig_match_addresses_are_same_version, for address-port criteria. */
int ZEXconfig_match_address_ports_are_same_version(void *root, const void *src, const void *dst,
                                                   ZEXobject_units_set *failed_units, ZEXconfig_match_versions_cmp_fn cmp,
                                                   const void *cmp_data);
/* A cmp for the above: 1 when src and dst use the version *cmp_data (1 IPv4,
 * 2 IPv6) on the same units, else 0 with those units in *failed. */
int ZEXconfig_match_same_version(const ZEXconfig_match_versions_t *src, const ZEXconfig_match_versions_t *dst,
                                 ZEXobject_units_set *failed_units, const void *cmp_data);
/* A cmp for the above over both versions: 1 when they agree, else 0 with the
 * units in *failed. */
int ZEXconfig_match_same_version_all(const ZEXconfig_match_versions_t *src, const ZEXconfig_match_versions_t *dst,
                                     ZEXobject_units_set *failed_units);
/* 1 for an address criterion a rule may hold; 0 with the reason copied to
 * text (when given) for a prefix shorter than 8 or not a subnet, or an
 * unknown kind. */
int ZEXconfig_match_address_is_valid(char *text, const void *value);
/* Text of a criterion's value without its "not": the destination, or null
 * when the value has no text or it does not fit size bytes. */
char *ZEXconfig_match_mac_stringize_data(char *dst, const void *value, size_t size);
/* The value's text without the "not" byte into dst (size bytes): dst, or null
 * for an unknown kind or a failed print. */
char *ZEXconfig_match_address_stringize_data(char *dst, const void *value, size_t size);
/* As ZEXconfig_match_address_stringize_data, for an address-port value. */
char *ZEXconfig_match_address_port_stringize_data(char *dst, const void *value, size_t size);
/* As ZEXconfig_match_address_stringize_data, for a port value. */
char *ZEXconfig_match_port_stringize_data(char *dst, const void *value, size_t size);

/* Filter texts of the member lists: "<versions>;<unit>" and the version part
 * alone. 1 a word was read, 0 none, -1 invalid. */
int ref_network_filter_fill(uint32_t *mask, int32_t *unit, const char *text);
int ref_network_filter_version_fill(uint32_t *mask, const char *text);

/* ---- The group kinds beside network groups. Every kind follows one
 * pattern: a list with alloc, create and search (the slot of the active
 * element of exactly that name, -1 when none; root is only tested for
 * null), name-get and name-set of its elements, and removal: an element's
 * default clears it and initialises it again in its slot (a group only
 * after its reference check passed), a list's default removes every active
 * element and stops at the first refusal. A reference check answers 0 when
 * no area of the same root uses the group, else a nonzero value after
 * writing one line naming the first user into the error record. */
#define ZEXCONFIG_OG_NODE(name)                                     \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void);      \
    void ZEXconfig_init_##name(void *o, void *parent);
#define ZEXCONFIG_OG_LIST(list)                                                                                    \
    ZEXCONFIG_OG_NODE(list)                                                                                        \
    int ZEXconfig_##list##_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);     \
    int ZEXconfig_##list##_create(void *list, const char *name, void *root, ZEXobject_error_description *err);    \
    int ZEXconfig_##list##_search(const void *list, const char *name, void *root);                                \
    int ZEXconfig_##list##_default(void *list, void *root, ZEXobject_error_description *err);
#define ZEXCONFIG_OG_ELEMENT(one)                                                                     \
    ZEXCONFIG_OG_NODE(one)                                                                            \
    const char *ZEXconfig_##one##_name_get(const void *o);                                            \
    int ZEXconfig_##one##_name_set(void *o, const char *name);                                        \
    int ZEXconfig_##one##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
#define ZEXCONFIG_OG_GUARD(one) int ZEXconfig_##one##_check_allow_remove(void *root, const void *group, ZEXobject_error_description *err);
#define ZEXCONFIG_OG_NAMES_GET(list)                                                                                  \
    int ZEXconfig_##list##_names_get(void *context, void *list, const char *filter, char **text, uint32_t *size,     \
                                     uint32_t *used);
#define ZEXCONFIG_OG_FILTER(list)                                            \
    int ZEXconfig_##list##_filter_init(void *filter, const char *text);      \
    int ZEXconfig_##list##_filter_is_filtered_object(void *filter, const void *element);

/* Network groups: removal after the reference check, and the list's reset. */
int ZEXconfig_object_group_network_check_allow_remove(void *root, const void *group, ZEXobject_error_description *err);
int ZEXconfig_object_group_network_default(void *group, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_object_group_networks_default(void *list, void *root, ZEXobject_error_description *err);

/* Service groups; port ranges in the text form of the network library. */
ZEXCONFIG_OG_LIST(object_group_services)
ZEXCONFIG_OG_ELEMENT(object_group_service)
ZEXCONFIG_OG_GUARD(object_group_service)
/* The service group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_services_search_service_by_name(const void *list, const char *name, void *root);
/* 1 when the group in slot idx has no active port range (also for a bad
 * index, logged), 0 when it has one; the group's own mark is not read. */
int ZEXconfig_object_group_services_is_empty_by_idx(const void *list, int idx);
ZEXCONFIG_OG_LIST(object_group_service_portranges)
ZEXCONFIG_OG_ELEMENT(object_group_service_portrange)

/* MAC groups; an address element is named "<address> <mask>". */
ZEXCONFIG_OG_LIST(object_group_macs)
ZEXCONFIG_OG_ELEMENT(object_group_mac)
ZEXCONFIG_OG_GUARD(object_group_mac)
/* The group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_macs_search_mac_by_name(const void *list, const char *name, void *root);
ZEXCONFIG_OG_LIST(object_group_mac_addresses)
ZEXCONFIG_OG_ELEMENT(object_group_mac_address)
/* Filter "macs": every address; an address text: the masks configured with it. */
ZEXCONFIG_OG_NAMES_GET(object_group_mac_addresses)

/* Address-port groups. */
ZEXCONFIG_OG_LIST(object_group_address_ports)
ZEXCONFIG_OG_ELEMENT(object_group_address_port)
ZEXCONFIG_OG_GUARD(object_group_address_port)
/* The group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_address_ports_search_address_port_by_name(const void *list, const char *name, void *root);
ZEXCONFIG_OG_LIST(object_group_address_port_pairs)
ZEXCONFIG_OG_ELEMENT(object_group_address_port_pair)
ZEXCONFIG_OG_NAMES_GET(object_group_address_port_pairs)
ZEXCONFIG_OG_FILTER(object_group_address_port_pairs)

/* Application groups; the guard answers 1 for a user, -1 on a failure. */
ZEXCONFIG_OG_LIST(object_group_applications)
ZEXCONFIG_OG_ELEMENT(object_group_application)
ZEXCONFIG_OG_GUARD(object_group_application)
/* 0 when the group in slot idx holds an active application, else 1 (also
 * for a bad index, logged). */
int ZEXconfig_object_group_applications_is_empty_by_idx(const void *list, int idx);
ZEXCONFIG_OG_NODE(object_group_apps)
ZEXCONFIG_OG_NODE(object_group_app)
int ZEXconfig_object_group_apps_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_apps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_apps_search(const void *list, const char *name, void *root);
int ZEXconfig_object_group_apps_clear(void *list, uint32_t idx);
ZEXCONFIG_OG_FILTER(object_group_apps)
const char *ZEXconfig_object_group_app_name_get(const void *o);
int ZEXconfig_object_group_app_name_set(void *o, const char *name);
/* The initial record of its type, built once and kept for the process; the
 * caller only reads it. */
void *ZEXconfig_object_group_app_default_get(void);
int ZEXconfig_object_group_app_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Content-filter groups, their vendors and categories. */
ZEXCONFIG_OG_LIST(object_group_content_filters)
ZEXCONFIG_OG_ELEMENT(object_group_content_filter)
ZEXCONFIG_OG_GUARD(object_group_content_filter)
/* The group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_content_filters_search_content_filter_by_name(const void *list, const char *name, void *root);
ZEXCONFIG_OG_NODE(object_group_cf_vendors)
ZEXCONFIG_OG_NODE(object_group_cf_categories)
ZEXCONFIG_OG_ELEMENT(object_group_cf_vendor)
ZEXCONFIG_OG_ELEMENT(object_group_cf_category)
int ZEXconfig_object_group_cf_vendors_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_cf_vendors_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_cf_vendors_search(const void *list, const char *name, void *root);
int ZEXconfig_object_group_cf_categories_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_cf_categories_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_cf_categories_search(const void *list, const char *name, void *root);
/* "<group> <vendor>" and "<group> <vendor> <category>": 0, or -1 for
 * another shape or an unknown word. */
int ZEXconfig_object_group_cf_vendor_id_parse(cf_vendor_id *id, const char *text);
/* Writes the vendor key "<group> <vendor>" into text (size bytes); 0, or -1. */
int ZEXconfig_object_group_cf_vendor_id_stringize(const cf_vendor_id *id, char *text, size_t size);
int ZEXconfig_object_group_cf_category_id_parse(cf_category_id *id, const char *text);
int ZEXconfig_object_group_cf_category_id_stringize(const cf_category_id *id, char *text, size_t size);
/* The content-filter vendor in use with that key in the root, or null. */
void *ZEXconfig_object_group_cf_vendors_search_cf_vendor_by_cf_vendor_id(void *root, const cf_vendor_id *id);
/* The content-filter category in use with that key in the root, or null. */
void *ZEXconfig_object_group_cf_categories_search_cf_category_by_cf_category_id(void *root, const cf_category_id *id);
/* 0 when the candidate holds a category of the vendor's group and vendor, -1 otherwise. */
int ZEXconfig_check_object_group_cf_vendor(ZEXconfigs *cfgs, const void *vendor, ZEXobject_error_description *err);
/* URL groups with their URL and regular-expression lists; the guard answers
 * 1 for a class-map user, -1 for the others. */
ZEXCONFIG_OG_LIST(object_group_urls)
ZEXCONFIG_OG_ELEMENT(object_group_url)
ZEXCONFIG_OG_GUARD(object_group_url)
/* The group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_urls_search_url_by_name(const void *list, const char *name, void *root);
ZEXCONFIG_OG_LIST(object_group_url_urls)
ZEXCONFIG_OG_ELEMENT(object_group_url_url)
ZEXCONFIG_OG_LIST(object_group_url_regexps)
ZEXCONFIG_OG_ELEMENT(object_group_url_regexp)
int ZEXconfig_object_group_url_urls_clear(void *list, uint32_t idx);
int ZEXconfig_object_group_url_regexps_clear(void *list, uint32_t idx);
/* The initial record of its type, built once and kept for the process; the
 * caller only reads it. */
void *ZEXconfig_object_group_url_url_default_get(void);
/* The initial record of its type, built once and kept for the process; the
 * caller only reads it. */
void *ZEXconfig_object_group_url_regexp_default_get(void);

/* E-mail and domain-name groups. */
ZEXCONFIG_OG_LIST(object_group_emails)
ZEXCONFIG_OG_ELEMENT(object_group_email)
ZEXCONFIG_OG_GUARD(object_group_email)
/* The group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_emails_search_email_by_name(const void *list, const char *name, void *root);
ZEXCONFIG_OG_LIST(object_group_email_entries)
ZEXCONFIG_OG_ELEMENT(object_group_email_entry)
ZEXCONFIG_OG_NAMES_GET(object_group_email_entries)
/* Byte comparison of two whole e-mail group records (-1 for a null one). */
int ZEXconfig_object_group_email_cmp(const void *l, const void *r);
ZEXCONFIG_OG_LIST(object_group_domain_names)
ZEXCONFIG_OG_ELEMENT(object_group_domain_name)
ZEXCONFIG_OG_GUARD(object_group_domain_name)
ZEXCONFIG_OG_FILTER(object_group_domain_names)
/* The group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_domain_names_search_domain_name_by_name(const void *list, const char *name, void *root);
ZEXCONFIG_OG_LIST(object_group_domain_name_entries)
ZEXCONFIG_OG_ELEMENT(object_group_domain_name_entry)
ZEXCONFIG_OG_NAMES_GET(object_group_domain_name_entries)

/* Country groups. */
ZEXCONFIG_OG_LIST(object_group_countries)
ZEXCONFIG_OG_ELEMENT(object_group_country)
ZEXCONFIG_OG_GUARD(object_group_country)
ZEXCONFIG_OG_FILTER(object_group_countries)
int ZEXconfig_object_group_countries_clear(void *list, uint32_t idx);
/* The initial record of its type, built once and kept for the process; the
 * caller only reads it. */
void *ZEXconfig_object_group_country_default_get(void);
/* The group in use of that name (a pointer into the list), or null. */
void *ZEXconfig_object_group_countries_search_country_by_name(const void *list, const char *name, void *root);
ZEXCONFIG_OG_LIST(object_group_country_entries)
ZEXCONFIG_OG_ELEMENT(object_group_country_entry)
ZEXCONFIG_OG_FILTER(object_group_country_entries)
ZEXCONFIG_OG_NAMES_GET(object_group_country_entries)
int ZEXconfig_object_group_country_entries_clear(void *list, uint32_t idx);
/* The initial record of its type, built once and kept for the process; the
 * caller only reads it. */
void *ZEXconfig_object_group_country_entry_default_get(void);

/* ---- Schedulers: "schedulers", 10 sorted pointer slots; each scheduler
 * has two dates and 11 days, each day "all-day" or 24 timers. Dates and
 * times are the C library's broken-down time (44 bytes on this target). */
#define ZEXCONFIG_SCHEDULERS_CNT 10
#define ZEXCONFIG_SCHEDULER_DAYS_CNT 11
#define ZEXCONFIG_SCHEDULER_DAY_TIMERS_CNT 24
typedef struct ZEX_PACKED ZEXconfig_scheduler_day_timer {
    ZEXobject_header_t hdr;
    ZEXconfig_datetime_t start_time;
    ZEXconfig_datetime_t stop_time;
} ZEXconfig_scheduler_day_timer_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_scheduler_day_timer_t) == 97, "timer size");
typedef struct ZEX_PACKED ZEXconfig_scheduler_day_timers {
    ZEXobject_header_t hdr;
    ZEXconfig_scheduler_day_timer_t *element[ZEXCONFIG_SCHEDULER_DAY_TIMERS_CNT];
} ZEXconfig_scheduler_day_timers_t;
typedef struct ZEX_PACKED ZEXconfig_scheduler_day {
    ZEXobject_header_t hdr;
    char name[32];
    uint8_t all_day;
    ZEXconfig_scheduler_day_timers_t timers;
} ZEXconfig_scheduler_day_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_scheduler_day_t) == 147, "day size");
typedef struct ZEX_PACKED ZEXconfig_scheduler_days {
    ZEXobject_header_t hdr;
    ZEXconfig_scheduler_day_t *element[ZEXCONFIG_SCHEDULER_DAYS_CNT];
} ZEXconfig_scheduler_days_t;
typedef struct ZEX_PACKED ZEXconfig_scheduler {
    ZEXobject_header_t hdr;
    char name[32];
    ZEXconfig_datetime_t start_date;
    ZEXconfig_datetime_t stop_date;
    ZEXconfig_scheduler_days_t days;
} ZEXconfig_scheduler_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_scheduler_t) == 182, "scheduler size");
/* "schedulers": ZEXconfig_type__schedulers (723), 49 bytes at root offset 58,824,616. */
typedef struct ZEX_PACKED ZEXconfig_schedulers {
    ZEXobject_header_t hdr;
    ZEXconfig_scheduler_t *element[ZEXCONFIG_SCHEDULERS_CNT];
} ZEXconfig_schedulers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_schedulers_t) == 49, "schedulers record size");

#define ZEXCONFIG_SCHEDULER_LIST(list)                                                                          \
    ZEXCONFIG_OG_NODE(list)                                                                                     \
    int ZEXconfig_##list##_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);  \
    int ZEXconfig_##list##_create(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_##list##_clear(void *list, uint32_t idx);                                                     \
    int ZEXconfig_##list##_default(void *list, void *root, ZEXobject_error_description *err);
#define ZEXCONFIG_SCHEDULER_ELEMENT(one) \
    ZEXCONFIG_OG_ELEMENT(one)            \
    void *ZEXconfig_##one##_default_get(void);
ZEXCONFIG_SCHEDULER_LIST(schedulers)
ZEXCONFIG_SCHEDULER_ELEMENT(scheduler)
ZEXCONFIG_SCHEDULER_LIST(scheduler_days)
ZEXCONFIG_SCHEDULER_ELEMENT(scheduler_day)
ZEXCONFIG_SCHEDULER_LIST(scheduler_day_timers)
ZEXCONFIG_SCHEDULER_ELEMENT(scheduler_day_timer)
ZEXCONFIG_OG_NAMES_GET(scheduler_days)
/* 0 when no zone-pair rule names the scheduler; -1 after the first rule's line. */
int ZEXconfig_scheduler_check_allow_remove(void *root, const void *scheduler, ZEXobject_error_description *err);

/* Area check of the validation of the candidate (schedulers), and the checks
 * under it: 0, or -1 with the reason appended to the error record. */
int ZEXconfig_check_schedulers(ZEXconfigs *cfgs, ZEXconfig_schedulers_t *schedulers, ZEXobject_error_description *err);
int ZEXconfig_check_scheduler(ZEXconfigs *cfgs, const void *scheduler, ZEXobject_error_description *err);
int ZEXconfig_check_scheduler_days(ZEXconfigs *cfgs, const void *days, ZEXobject_error_description *err);
int ZEXconfig_check_scheduler_day(ZEXconfigs *cfgs, const void *day, ZEXobject_error_description *err);
int ZEXconfig_check_scheduler_day_timers(ZEXconfigs *cfgs, const void *timers, ZEXobject_error_description *err);
int ZEXconfig_check_scheduler_day_timer(ZEXconfigs *cfgs, const void *timer, ZEXobject_error_description *err);
/* Attribute checks of the dates and of "all-day". */
int ZEXconfig_check_scheduler_start_date(void *root, void *scheduler, const void *value, uint32_t size,
                                         ZEXobject_error_description *err);
int ZEXconfig_check_scheduler_stop_date(void *root, void *scheduler, const void *value, uint32_t size,
                                        ZEXobject_error_description *err);
int ZEXconfig_check_scheduler_day_all_day(void *root, void *day, uint64_t value, ZEXobject_error_description *err);

#undef ZEXCONFIG_SCHEDULER_LIST
#undef ZEXCONFIG_SCHEDULER_ELEMENT
#undef ZEXCONFIG_OG_NODE
#undef ZEXCONFIG_OG_LIST
#undef ZEXCONFIG_OG_ELEMENT
#undef ZEXCONFIG_OG_GUARD
#undef ZEXCONFIG_OG_NAMES_GET
#undef ZEXCONFIG_OG_FILTER

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
