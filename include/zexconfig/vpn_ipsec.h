/*
 * IPsec, IKE and PKI: the top-level node "crypto-pki".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_VPN_IPSEC_H
#define ZEXCONFIG_VPN_IPSEC_H

#include "zexconfig/types.h"
#include "zexconfig_iface.h"
#include "network.h"
#include "zexconfig_password.h"
#include "zexconfig_ip_source.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Dead-peer detection (type 518), the child "dead-peer-detection" of a gateway. */
typedef struct ZEX_PACKED ZEXconfig_ike_dead_peer_detection {
    ZEXobject_header_t hdr;
    uint32_t action;                     /* 1 none, 2 clear, 3 hold, 4 restart; 0 not set */
    uint32_t delay;
    uint32_t timeout;
    uint32_t retransmit_timeout;
    uint32_t retransmit_tries;
    uint32_t retransmit_jitter;
    uint32_t retransmit_limit;
} ZEXconfig_ike_dead_peer_detection_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_dead_peer_detection_t) == 37, "dead-peer detection size");

/* IKE gateway (type 513, 1,415 bytes). A
 * gateway is in use when bit 0 of its obj_flags is set. */
#define ZEXCONFIG_IKE_GATEWAY_NAME_SIZE 32
typedef struct ZEX_PACKED ZEXconfig_ike_gateway {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_IKE_GATEWAY_NAME_SIZE];
    uint32_t version;                    /* 1 v1-only, 2 v2-only */
    uint32_t mode;                       /* 2 route-based */
    ZEXconfig_iface_desc_t bind_interface;
    network_ip_address_t local_address;
    network_ip_address_t remote_address;
    uint8_t local_address_any;
    uint8_t remote_address_any;
    uint8_t remote_client;
    uint8_t mobike;
    ZEXconfig_iface_desc_t assign_interface;
    ZEXconfig_iface_desc_t local_interface;
    uint32_t remote_id_type;
    uint32_t local_id_type;
    char ike_policy[32];
    char description[256];
    char legacy_local_id[128];           /* never written by load; must stay empty */
    char legacy_local_id_tail[32];
    char local_id_value[256];
    char legacy_remote_id[128];          /* never written by load; must stay empty */
    char legacy_remote_id_tail[32];
    char remote_id_value[256];
    char access_profile[32];
    char pool[32];
    char client[32];
    uint8_t local_id_any;
    uint8_t remote_id_any;
    ZEXconfig_ike_dead_peer_detection_t dead_peer_detection;
} ZEXconfig_ike_gateway_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_gateway_t) == 1415, "ike gateway size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_gateway_t, bind_interface) == 49, "bind-interface at 49");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_gateway_t, remote_client) == 132, "remote-client at 132");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_gateway_t, assign_interface) == 134, "assign-interface at 134");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_gateway_t, dead_peer_detection) == 1378, "dead-peer-detection at 1378");

/* IKE gateway list (type 512): 500 pointer slots kept sorted by name, so the
 * gateways in use fill the first slots; walks stop at the first empty slot or
 * gateway not in use. */
#define ZEXCONFIG_IKE_GATEWAYS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ike_gateways {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_gateway_t *gateways[ZEXCONFIG_IKE_GATEWAYS_CNT];
} ZEXconfig_ike_gateways_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_gateways_t) == 2009, "ike gateways size");

/* The lists of 8 proposal names that L2TP client tunnels carry as
 * "ipsec-proposals" (type 505, 337 bytes) and "ike-proposals" (type 516, 341
 * bytes: the slots follow a word that only IKE policies use). A slot
 * (41 bytes: header, 32-byte proposal name) is in use when bit 0 of its flags
 * is set. */
#define ZEXCONFIG_PROPOSAL_DESCS_CNT 8
typedef struct ZEX_PACKED ZEXconfig_proposal_desc {
    ZEXobject_header_t hdr;
    char name[32];
} ZEXconfig_proposal_desc_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_proposal_desc_t) == 41, "proposal desc size");
typedef struct ZEX_PACKED ZEXconfig_ipsec_proposal_descs {
    ZEXobject_header_t hdr;
    ZEXconfig_proposal_desc_t element[ZEXCONFIG_PROPOSAL_DESCS_CNT];
} ZEXconfig_ipsec_proposal_descs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_proposal_descs_t) == 337, "ipsec proposal descs size");
typedef struct ZEX_PACKED ZEXconfig_ike_proposal_descs {
    ZEXobject_header_t hdr;
    uint32_t policy_word;
    ZEXconfig_proposal_desc_t element[ZEXCONFIG_PROPOSAL_DESCS_CNT];
} ZEXconfig_ike_proposal_descs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_proposal_descs_t) == 341, "ike proposal descs size");
ZEXobject_ref_t *ZEXconfig_ipsec_proposal_descs_reflection_init(void);
void ZEXconfig_init_ipsec_proposal_descs(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_ike_proposal_descs_reflection_init(void);
void ZEXconfig_init_ike_proposal_descs(void *o, void *parent);
/* The index of the proposal in use (of 500) with that exact name, or -1. */
int ZEXconfig_ipsec_proposals_search(const void *proposals, const char *name, void *root);
int ZEXconfig_ike_proposals_search(const void *proposals, const char *name, void *root);
/* 0 when every listed name is a proposal and no two listed proposals have the
 * same parameters; otherwise -1 with the reason, `prefix` first, in err. */
int ZEXconfig_ipsec_proposal_descs_check_for_duplicates(void *root, const void *descs, ZEXobject_error_description *err,
                                                        const char *prefix);
int ZEXconfig_ike_proposal_descs_check_for_duplicates(void *root, const void *descs, ZEXobject_error_description *err,
                                                      const char *prefix);

/* IKE proposal (type 511, 309 bytes): algorithms by the platform's IPsec
 * codes (authentication 0-8, 9 unset; encryption 0-35, 36 unset) and a DH
 * group (1-21, 0 unset). */
typedef struct ZEX_PACKED ZEXconfig_ike_proposal {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    uint32_t authentication_algorithm;
    uint32_t dh_group;
    uint32_t encryption_algorithm;
} ZEXconfig_ike_proposal_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_proposal_t) == 309, "ike proposal size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_proposal_t, authentication_algorithm) == 297, "authentication at 297");
#define ZEXCONFIG_IKE_PROPOSALS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ike_proposals {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_proposal_t element[ZEXCONFIG_IKE_PROPOSALS_CNT];
} ZEXconfig_ike_proposals_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_proposals_t) == 154509, "ike proposals size");

/* IKE policy (type 509, 1,927 bytes). The secrets stay in the platform's
 * stored password form. */
typedef struct ZEX_PACKED ZEXconfig_ike_policy {
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t authentication_method;      /* 2 pre-shared-key; 0 unset */
    uint32_t authentication_mode;        /* 1 local; 0 unset */
    uint8_t reauthentication;
    char crypto_local_key[32];
    char crypto_ca[32];
    char crypto_local_crt[32];
    char crypto_remote_crt[32];
    char crypto_crl[32];
    char crypto_trustpoint[32];
    char description[256];
    uint32_t ikelifetime;
    uint32_t mode;                       /* 1 main; 0 unset */
    ZEXconfig_password_t p12_password;
    ZEXconfig_password_t pre_shared_key;
    ZEXconfig_ike_proposal_descs_t proposals;
    char keyring[32];
} ZEXconfig_ike_policy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_policy_t) == 1927, "ike policy size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_policy_t, p12_password) == 506, "p12-password at 506");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_policy_t, proposals) == 1554, "proposals at 1554");
#define ZEXCONFIG_IKE_POLICIES_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ike_policies {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_policy_t element[ZEXCONFIG_IKE_POLICIES_CNT];
} ZEXconfig_ike_policies_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_policies_t) == 963509, "ike policies size");

/* IKE subnets (type 514): 1,000 pointer slots sorted by name. */
#define ZEXCONFIG_IKE_SUBNETS_CNT 1000
typedef struct ZEX_PACKED ZEXconfig_ike_subnets {
    ZEXobject_header_t hdr;
    struct ZEXconfig_ike_subnet *element[ZEXCONFIG_IKE_SUBNETS_CNT];
} ZEXconfig_ike_subnets_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_subnets_t) == 4009, "ike subnets size");

/* A user of an IKE access profile (type 526, 565 bytes); the password stays
 * in the stored form. */
typedef struct ZEX_PACKED ZEXconfig_ike_access_profile_user {
    ZEXobject_header_t hdr;
    char name[32];
    ZEXconfig_password_t password;
} ZEXconfig_ike_access_profile_user_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_access_profile_user_t) == 565, "access profile user size");
#define ZEXCONFIG_IKE_ACCESS_PROFILE_USERS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ike_access_profile_users {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_access_profile_user_t *element[ZEXCONFIG_IKE_ACCESS_PROFILE_USERS_CNT];
} ZEXconfig_ike_access_profile_users_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_access_profile_users_t) == 2009, "access profile users size");
/* An IKE access profile (type 528, 2,050 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ike_access_profile {
    ZEXobject_header_t hdr;
    char name[32];
    ZEXconfig_ike_access_profile_users_t users;
} ZEXconfig_ike_access_profile_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_access_profile_t) == 2050, "access profile size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_access_profile_t, users) == 41, "users at 41");

/* IKE access profiles (type 527): 500 pointer slots. */
#define ZEXCONFIG_IKE_ACCESS_PROFILES_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ike_access_profiles {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_access_profile_t *element[ZEXCONFIG_IKE_ACCESS_PROFILES_CNT];
} ZEXconfig_ike_access_profiles_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_access_profiles_t) == 2009, "ike access profiles size");

/* IKE address pool (type 520, 153 bytes); the list (type 519) is compact. */
typedef struct ZEX_PACKED ZEXconfig_ike_pool {
    ZEXobject_header_t hdr;
    char name[32];
    network_ip_prefix_t subnet;
    network_ip_address_t managment_ip;
    network_ip_address_t data_ip;
} ZEXconfig_ike_pool_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_pool_t) == 153, "ike pool size");
#define ZEXCONFIG_IKE_POOLS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ike_pools {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_pool_t element[ZEXCONFIG_IKE_POOLS_CNT];
} ZEXconfig_ike_pools_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_pools_t) == 76509, "ike pools size");

/* A pre-shared key of a keyring (type 524, 665 bytes), named "<type> <value>"
 * by its identity type's text and value; the key stays in the stored
 * password form. */
#define ZEXCONFIG_IKE_KEYRING_KEY_VALUE_SIZE 128
typedef struct ZEX_PACKED ZEXconfig_ike_keyring_key {
    ZEXobject_header_t hdr;
    uint32_t id_type;
    char id_value[ZEXCONFIG_IKE_KEYRING_KEY_VALUE_SIZE];
    ZEXconfig_password_t password;
} ZEXconfig_ike_keyring_key_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_keyring_key_t) == 665, "keyring key size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_keyring_key_t, password) == 141, "password at 141");
#define ZEXCONFIG_IKE_KEYRING_KEYS_CNT 1000
typedef struct ZEX_PACKED ZEXconfig_ike_keyring_keys {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_keyring_key_t *element[ZEXCONFIG_IKE_KEYRING_KEYS_CNT];
} ZEXconfig_ike_keyring_keys_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_keyring_keys_t) == 4009, "keyring keys size");
/* A keyring (type 522, 4,306 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ike_keyring {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_ike_keyring_keys_t keys;
} ZEXconfig_ike_keyring_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_keyring_t) == 4306, "keyring size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_keyring_t, keys) == 297, "keys at 297");

/* IKE keyrings (type 521): 500 pointer slots sorted by name. */
#define ZEXCONFIG_IKE_KEYRINGS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ike_keyrings {
    ZEXobject_header_t hdr;
    ZEXconfig_ike_keyring_t *element[ZEXCONFIG_IKE_KEYRINGS_CNT];
} ZEXconfig_ike_keyrings_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_keyrings_t) == 2009, "ike keyrings size");

/* IKE node (type 507, 1,204,577 bytes), the child "ike" of the security node. */
typedef struct ZEX_PACKED ZEXconfig_ike {
    ZEXobject_header_t hdr;
    uint8_t make_before_break;
    uint32_t uniqueids;                  /* 0 no, 1 never, 2 replace, 3 keep */
    ZEXconfig_ike_gateways_t gateways;
    ZEXconfig_ike_subnets_t subnets;
    ZEXconfig_ike_policies_t policies;
    ZEXconfig_ike_proposals_t proposals;
    ZEXconfig_ike_access_profiles_t access_profiles;
    ZEXconfig_ike_pools_t pools;
    ZEXconfig_ike_keyrings_t keyrings;
} ZEXconfig_ike_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_t) == 1204577, "ike size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_t, gateways) == 14, "gateways at 14");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_t, policies) == 6032, "policies at 6032");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_t, proposals) == 969541, "proposals at 969541");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_t, keyrings) == 1202568, "keyrings at 1202568");

/* IPsec proposal (type 500, 313 bytes). Protocol 1 AH, 2 ESP; pfs is a DH
 * group of the IKE proposals (0 none). */
typedef struct ZEX_PACKED ZEXconfig_ipsec_proposal {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    uint32_t authentication_algorithm;
    uint32_t encryption_algorithm;
    uint32_t protocol;
    uint32_t pfs;
} ZEXconfig_ipsec_proposal_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_proposal_t) == 313, "ipsec proposal size");
#define ZEXCONFIG_IPSEC_PROPOSALS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ipsec_proposals {
    ZEXobject_header_t hdr;
    ZEXconfig_ipsec_proposal_t element[ZEXCONFIG_IPSEC_PROPOSALS_CNT];
} ZEXconfig_ipsec_proposals_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_proposals_t) == 156509, "ipsec proposals size");

/* IPsec policy (type 498, 646 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ipsec_policy {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    uint32_t lifetime_seconds;
    uint32_t lifetime_packets;
    uint32_t lifetime_kilobytes;
    ZEXconfig_ipsec_proposal_descs_t proposals;
} ZEXconfig_ipsec_policy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_policy_t) == 646, "ipsec policy size");
#define ZEXCONFIG_IPSEC_POLICIES_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ipsec_policies {
    ZEXobject_header_t hdr;
    ZEXconfig_ipsec_policy_t element[ZEXCONFIG_IPSEC_POLICIES_CNT];
} ZEXconfig_ipsec_policies_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_policies_t) == 323009, "ipsec policies size");

/* The IKE part of an IPsec VPN (type 503, 102 bytes): its gateway and
 * policy, and the rekey margins that the policies' lifetimes must leave. */
typedef struct ZEX_PACKED ZEXconfig_ipsec_vpn_ike {
    ZEXobject_header_t hdr;
    char gateway[32];
    char ipsec_policy[32];
    uint8_t rekey;
    uint32_t inactivity;
    uint32_t margintime;
    uint32_t marginpackets;
    uint32_t marginkilobytes;
    uint32_t rekeyfuzz;                  /* per cent */
    uint32_t establish_criteria;         /* 1 by-request, 2 route, 3 immediate; 0 unset */
    uint32_t dscp;
} ZEXconfig_ipsec_vpn_ike_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_vpn_ike_t) == 102, "ipsec vpn ike size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_ike_t, margintime) == 78, "margintime at 78");

/* The manual part of an IPsec VPN (type 504, 1,238 bytes): a fixed SPI, the
 * algorithms and their keys (in the stored password form), and the VTI
 * tunnel it is bound to. */
typedef struct ZEX_PACKED ZEXconfig_ipsec_vpn_manual {
    ZEXobject_header_t hdr;
    uint32_t mode;                       /* 1 policy-based, 2 route-based; 0 unset */
    ZEXconfig_iface_desc_t bind_interface;
    network_ip_address_t local_address;  /* no key: never loaded */
    network_ip_address_t remote_address;
    network_ip_prefix_t local_prefix;
    network_ip_prefix_t remote_prefix;
    uint32_t protocol;                   /* 1 AH, 2 ESP */
    uint32_t spi;
    uint32_t authentication_algorithm;   /* 9 unset */
    ZEXconfig_password_t authentication_key;
    uint32_t encryption_algorithm;       /* 36 unset */
    ZEXconfig_password_t encryption_key;
} ZEXconfig_ipsec_vpn_manual_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_vpn_manual_t) == 1238, "ipsec vpn manual size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_manual_t, bind_interface) == 13, "bind-interface at 13");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_manual_t, protocol) == 174, "protocol at 174");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_manual_t, authentication_key) == 186, "authentication-key at 186");

/* IPsec VPN (type 502, 1,682 bytes). Keying mode 1 IKE, 2 manual (0 none);
 * connection type 1 tunnel, 2 transport; track 0xFFFFFFFF none. */
#define ZEXCONFIG_IPSEC_VPN_KEING_IKE 1u
#define ZEXCONFIG_IPSEC_VPN_KEING_MANUAL 2u
#define ZEXCONFIG_IPSEC_VPN_CONN_TRANSPORT 2u
typedef struct ZEX_PACKED ZEXconfig_ipsec_vpn {
    ZEXobject_header_t hdr;
    char name[32];
    char vrf_instance[32];
    uint8_t enable;
    char description[256];
    uint32_t keing_mode;
    ZEXconfig_ipsec_vpn_ike_t ike;
    ZEXconfig_ipsec_vpn_manual_t manual;
    uint32_t conn_type;
    uint32_t track_id;
} ZEXconfig_ipsec_vpn_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_vpn_t) == 1682, "ipsec vpn size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_t, vrf_instance) == 41, "vrf-instance at 41");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_t, ike) == 334, "ike at 334");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_t, manual) == 436, "manual at 436");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_vpn_t, conn_type) == 1674, "conn_type at 1674");

/* IPsec VPNs (type 501): 500 pointer slots sorted by name. */
#define ZEXCONFIG_IPSEC_VPNS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_ipsec_vpns {
    ZEXobject_header_t hdr;
    ZEXconfig_ipsec_vpn_t *element[ZEXCONFIG_IPSEC_VPNS_CNT];
} ZEXconfig_ipsec_vpns_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_vpns_t) == 2009, "ipsec vpns size");

/* IPsec node (type 496, 481,536 bytes), the child "ipsec" of the security node. */
typedef struct ZEX_PACKED ZEXconfig_ipsec {
    ZEXobject_header_t hdr;
    ZEXconfig_ipsec_vpns_t vpns;
    ZEXconfig_ipsec_policies_t policies;
    ZEXconfig_ipsec_proposals_t proposals;
} ZEXconfig_ipsec_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipsec_t) == 481536, "ipsec size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ipsec_t, proposals) == 325027, "proposals at 325027");

/* ---- crypto PKI ---------------------------------------------------------------
 * Trustpoints are the router's named certificate identities; certificates,
 * enrollment and the server itself live in the certificate manager, of which
 * only the usage and enrollment-type texts are used here. */

/* Trustpoint usage: 0 root CA (the PKI server's and self-signed enrollment),
 * 1 IPsec (SCEP enrollment, IKE policies), 2 not set. */
#define ZEXCONFIG_CRYPTO_USAGE_ROOT_CA 0u
#define ZEXCONFIG_CRYPTO_USAGE_IPSEC 1u
#define ZEXCONFIG_CRYPTO_USAGE_UNSET 2u
/* Enrollment type: 0 SCEP, 1 self-signed, 2 not set. */
#define ZEXCONFIG_CRYPTO_ENROLL_SCEP 0u
#define ZEXCONFIG_CRYPTO_ENROLL_SELFSIGNED 1u
#define ZEXCONFIG_CRYPTO_ENROLL_UNSET 2u

/* Subject name (type 709, 465 bytes). */
typedef struct ZEX_PACKED ZEXconfig_crypto_dn {
    ZEXobject_header_t hdr;
    char cn[65];
    char ou[65];
    char o[65];
    char l[129];
    char st[129];
    char c[3];
} ZEXconfig_crypto_dn_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_dn_t) == 465, "crypto dn size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_dn_t, c) == 462, "c at 462");

/* Alternative name (type 711, 534 bytes): "TYPE VALUE" as given, the type
 * (0 dns, 1 ipv4, 2 ipv6, 3 email, -1 not set) and the text after the blank. */
typedef struct ZEX_PACKED ZEXconfig_crypto_san {
    ZEXobject_header_t hdr;
    char name[265];
    int32_t san_type;
    char value[256];
} ZEXconfig_crypto_san_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_san_t) == 534, "crypto san size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_san_t, value) == 278, "value at 278");

/* Alternative-name list (type 710): 8 pointer slots. */
#define ZEXCONFIG_CRYPTO_SANS_CNT 8
typedef struct ZEX_PACKED ZEXconfig_crypto_sans {
    ZEXobject_header_t hdr;
    ZEXconfig_crypto_san_t *element[ZEXCONFIG_CRYPTO_SANS_CNT];
} ZEXconfig_crypto_sans_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_sans_t) == 41, "crypto sans size");

/* SCEP enrollment (type 706, 822 bytes). */
typedef struct ZEX_PACKED ZEXconfig_crypto_trustpoint_enrollment_scep {
    ZEXobject_header_t hdr;
    char url[256];
    char ca_fingerprint[33];
    ZEXconfig_password_t challenge_password;
} ZEXconfig_crypto_trustpoint_enrollment_scep_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_trustpoint_enrollment_scep_t) == 822, "scep size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_trustpoint_enrollment_scep_t, challenge_password) == 298,
                  "challenge-password at 298");

/* Self-signed enrollment (type 707, 13 bytes): days of validity. */
typedef struct ZEX_PACKED ZEXconfig_crypto_trustpoint_enrollment_selfsigned {
    ZEXobject_header_t hdr;
    uint32_t lifetime;
} ZEXconfig_crypto_trustpoint_enrollment_selfsigned_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_trustpoint_enrollment_selfsigned_t) == 13, "selfsigned size");

/* Enrollment (type 705, 848 bytes): the type selects which child applies;
 * both keep their settings. */
typedef struct ZEX_PACKED ZEXconfig_crypto_trustpoint_enrollment {
    ZEXobject_header_t hdr;
    uint32_t enroll_type;
    ZEXconfig_crypto_trustpoint_enrollment_scep_t scep;
    ZEXconfig_crypto_trustpoint_enrollment_selfsigned_t selfsigned;
} ZEXconfig_crypto_trustpoint_enrollment_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_trustpoint_enrollment_t) == 848, "enrollment size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_trustpoint_enrollment_t, selfsigned) == 835, "selfsigned at 835");

/* Trustpoint (type 704, 1,472 bytes). */
typedef struct ZEX_PACKED ZEXconfig_crypto_trustpoint {
    ZEXobject_header_t hdr;
    char name[32];
    uint8_t enable;
    ZEXconfig_ip_source_t ip_source;
    char vrf[32];
    uint32_t usage;
    ZEXconfig_crypto_dn_t subject_name;
    ZEXconfig_crypto_sans_t sans;
    ZEXconfig_crypto_trustpoint_enrollment_t enrollment;
} ZEXconfig_crypto_trustpoint_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_trustpoint_t) == 1472, "trustpoint size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_trustpoint_t, ip_source) == 42, "ip-source at 42");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_trustpoint_t, usage) == 114, "usage at 114");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_trustpoint_t, subject_name) == 118, "subject-name at 118");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_trustpoint_t, enrollment) == 624, "enrollment at 624");

/* Trustpoint list (type 703): 32 pointer slots; walkers stop at the first
 * empty slot or trustpoint not in use. */
#define ZEXCONFIG_CRYPTO_TRUSTPOINTS_CNT 32
typedef struct ZEX_PACKED ZEXconfig_crypto_trustpoints {
    ZEXobject_header_t hdr;
    ZEXconfig_crypto_trustpoint_t *element[ZEXCONFIG_CRYPTO_TRUSTPOINTS_CNT];
} ZEXconfig_crypto_trustpoints_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_trustpoints_t) == 137, "trustpoints size");

/* PKI server (type 708, 1,107 bytes); a closing block of 465 bytes that
 * nothing reads. */
typedef struct ZEX_PACKED ZEXconfig_crypto_pki_server {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint32_t lifetime;
    ZEXconfig_ip_source_t ip_source;
    char vrf[32];
    char trustpoint_name[32];
    ZEXconfig_password_t challenge_password;
    uint8_t reserved[465];
} ZEXconfig_crypto_pki_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_pki_server_t) == 1107, "pki server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_pki_server_t, challenge_password) == 118, "challenge-password at 118");

/* "crypto-pki": ZEXconfig_type__crypto_pki (702), 1,253 bytes at root offset 86,769,859. */
typedef struct ZEX_PACKED ZEXconfig_crypto_pki {
    ZEXobject_header_t hdr;
    ZEXconfig_crypto_trustpoints_t trustpoints;
    ZEXconfig_crypto_pki_server_t server;
} ZEXconfig_crypto_pki_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_pki_t) == 1253, "crypto_pki record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_crypto_pki_t, server) == 146, "server at 146");
ZEXobject_ref_t *ZEXconfig_crypto_pki_reflection_init(void);
void ZEXconfig_init_crypto_pki(void *o, void *parent);
int ZEXconfig_crypto_pki_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

ZEXobject_ref_t *ZEXconfig_crypto_trustpoints_reflection_init(void);
void ZEXconfig_init_crypto_trustpoints(void *o, void *parent);
int ZEXconfig_crypto_trustpoints_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_crypto_trustpoints_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_crypto_trustpoints_clear(void *list, uint32_t idx);
int ZEXconfig_crypto_trustpoints_default(void *list, void *root, ZEXobject_error_description *err);
/* The slot of the trustpoint in use named exactly so, or -1. */
int ZEXconfig_crypto_trustpoints_search(const void *list, const char *name, void *root);
int ZEXconfig_check_crypto_trustpoints(ZEXconfigs *cfgs, ZEXconfig_crypto_trustpoints_t *list,
                                       ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_crypto_trustpoint_reflection_init(void);
void ZEXconfig_init_crypto_trustpoint(void *o, void *parent);
const char *ZEXconfig_crypto_trustpoint_name_get(const void *o);
int ZEXconfig_crypto_trustpoint_name_set(void *o, const char *name);
void *ZEXconfig_crypto_trustpoint_default_get(void);
/* Resets without looking at who names the trustpoint. */
int ZEXconfig_crypto_trustpoint_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_crypto_trustpoint(ZEXconfigs *cfgs, ZEXconfig_crypto_trustpoint_t *tp,
                                      ZEXobject_error_description *err);
int ZEXconfig_crypto_trustpoint_usage_parse(const char *str, uint32_t *data);
const char *ZEXconfig_crypto_trustpoint_usage_stringize(uint32_t v);
int ZEXconfig_check_crypto_trustpoint_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_crypto_trustpoint_ip_source(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_crypto_trustpoint_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);

/* Subject name, enrollment and alternative names of a trustpoint. */
ZEXobject_ref_t *ZEXconfig_crypto_dn_reflection_init(void);
void ZEXconfig_init_crypto_dn(void *o, void *parent);
int ZEXconfig_crypto_dn_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
ZEXobject_ref_t *ZEXconfig_crypto_trustpoint_enrollment_reflection_init(void);
void ZEXconfig_init_crypto_trustpoint_enrollment(void *o, void *parent);
int ZEXconfig_crypto_trustpoint_enrollment_default(void *o, void *root, ZEXobject_error_description *err,
                                                   uint32_t flags);
int ZEXconfig_crypto_trustpoint_enrollment_enroll_type_parse(const char *str, uint32_t *data);
const char *ZEXconfig_crypto_trustpoint_enrollment_enroll_type_stringize(uint32_t v);
ZEXobject_ref_t *ZEXconfig_crypto_trustpoint_enrollment_scep_reflection_init(void);
void ZEXconfig_init_crypto_trustpoint_enrollment_scep(void *o, void *parent);
int ZEXconfig_crypto_trustpoint_enrollment_scep_default(void *o, void *root, ZEXobject_error_description *err,
                                                        uint32_t flags);
ZEXobject_ref_t *ZEXconfig_crypto_trustpoint_enrollment_selfsigned_reflection_init(void);
void ZEXconfig_init_crypto_trustpoint_enrollment_selfsigned(void *o, void *parent);
int ZEXconfig_crypto_trustpoint_enrollment_selfsigned_default(void *o, void *root, ZEXobject_error_description *err,
                                                              uint32_t flags);
int ZEXconfig_crypto_trustpoint_enrollment_is_valid(void *root, const ZEXconfig_crypto_trustpoint_t *tp,
                                                    ZEXobject_error_description *err);
int ZEXconfig_crypto_trustpoint_enrollment_scep_is_valid(void *root, const ZEXconfig_crypto_trustpoint_t *tp,
                                                         ZEXobject_error_description *err);
int ZEXconfig_crypto_trustpoint_enrollment_selfsigned_is_valid(void *root, const ZEXconfig_crypto_trustpoint_t *tp,
                                                               ZEXobject_error_description *err);
int ZEXconfig_check_crypto_trustpoint_enrollment_scep_challenge_password(void *root, void *o, const void *value,
                                                                         uint32_t size,
                                                                         ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_crypto_sans_reflection_init(void);
void ZEXconfig_init_crypto_sans(void *o, void *parent);
int ZEXconfig_crypto_sans_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_crypto_sans_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_crypto_sans_clear(void *list, uint32_t idx);
int ZEXconfig_crypto_sans_default(void *list, void *root, ZEXobject_error_description *err);
/* The values (not the names) of the alternative names, of one type when a
 * filter names it. */
int ZEXconfig_crypto_sans_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                    uint32_t *length);
ZEXobject_ref_t *ZEXconfig_crypto_san_reflection_init(void);
void ZEXconfig_init_crypto_san(void *o, void *parent);
const char *ZEXconfig_crypto_san_name_get(const void *o);
int ZEXconfig_crypto_san_name_set(void *o, const char *name);
void *ZEXconfig_crypto_san_default_get(void);
int ZEXconfig_crypto_san_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_crypto_san_san_type_parse(const char *str, int32_t *data);
const char *ZEXconfig_crypto_san_san_type_stringize(int32_t v);

ZEXobject_ref_t *ZEXconfig_crypto_pki_server_reflection_init(void);
void ZEXconfig_init_crypto_pki_server(void *o, void *parent);
int ZEXconfig_crypto_pki_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* The server's part of the PKI area check: its settings, then a time source. */
int ZEXconfig_check_crypto_pki_server(ZEXconfigs *cfgs, ZEXconfig_crypto_pki_server_t *server,
                                      ZEXobject_error_description *err);
int ZEXconfig_check_crypto_pki_server_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_crypto_pki_server_ip_source(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_crypto_pki_server_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_crypto_pki_server_trustpoint_name(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_check_crypto_pki_server_challenge_password(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err);

/* Area check of the validation of the candidate (crypto_pki). */
int ZEXconfig_check_crypto_pki(ZEXconfigs *cfgs, ZEXconfig_crypto_pki_t *crypto_pki, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (wireguard_specific). */
int ZEXconfig_check_wireguard_specific(struct ZEXconfig_root *root, ZEXobject_error_description *err);

/* A WireGuard key file (the path as given, already under the path prefix):
 * 0 when it holds exactly 46 bytes whose first 44 characters are the base64
 * text of a 32-byte key; -1 when it cannot be read or holds anything else.
 * The key is never logged and is wiped from memory after the test. */
int ZEXconfig_wireguard_key_validate_in_file(const char *path);
/* 0 when text is the 44-character base64 text of a 32-byte key, else -1. */
int ZEXconfig_wireguard_key_validate(const char *text);
/* One key of a comparison: who uses it (for the messages), its file name in
 * its folder (the configuration's text; null while unfilled), whether it is a
 * public key, and the g_str_hash of its text (0: no key). Keys are compared
 * by their hashes only; their texts are wiped after hashing. */
typedef struct ZEX_PACKED ZEXconfig_wireguard_key {
    char owner[128];
    const char *file;
    uint32_t is_public;
    uint32_t hash;
} ZEXconfig_wireguard_key_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wireguard_key_t) == 140, "wireguard key record size");
/* Fills key from the file of its folder ("/mnt/config/etc/crypto/public-key/"
 * or ".../private-key/", under the path prefix): 0, or -1 with the hash 0
 * when the file cannot be read or its key hashes to 0. */
int ZEXconfig_wireguard_key_init(const char *file, uint32_t is_public, const char *owner, ZEXconfig_wireguard_key_t *key);
/* The hash of the public key derived from a private-key file, and the public
 * flag, into key (its owner and file name untouched): 0, or -1. */
int ZEXconfig_wireguard_generate_public_key_from_private(const char *file, ZEXconfig_wireguard_key_t *key);
/* 0 when every key is filled and no two share a hash; otherwise -1 with
 * every problem written from the start of err, one per line. */
int ZEXconfig_check_wireguard_keys_intersection(const ZEXconfig_wireguard_key_t *keys, uint32_t count,
                                                ZEXobject_error_description *err);

/* A WireGuard peer: of a server (kind 0) or of a tunnel (kind 1). */
enum { ZEXCONFIG_WG_PEER_OF_SERVER = 0, ZEXCONFIG_WG_PEER_OF_TUNNEL = 1 };
typedef struct ZEXconfig_wg_peer_ref {
    uint32_t kind;
    void *peer;
} ZEXconfig_wg_peer_ref_t;
/* -1, with the reason appended to err, when the peer's access-addresses
 * overlap those of another enabled peer of an enabled server or tunnel in
 * the same VRF (or -1 without a reason when its owner cannot be found); 0
 * otherwise. With mode 0 a peer whose owner is not enabled passes at once;
 * with mode 1 the peer's own owner counts even while it is not enabled. */
int ZEXconfig_access_addresses_check_overlap_with_others_wg(const ZEXconfig_wg_peer_ref_t *ref, void *root,
                                                            ZEXobject_error_description *err, int mode);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_ipsec_vpns(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* The "ipsec" and "ike" children of the security node: descriptors, inits
 * and the area checks the security area runs on them. */
ZEXobject_ref_t *ZEXconfig_ipsec_reflection_init(void);
void ZEXconfig_init_ipsec(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_ike_reflection_init(void);
void ZEXconfig_init_ike(void *o, void *parent);
int ZEXconfig_check_ipsec(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_ike(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);

/* ---- IKE node and proposals ------------------------------------------------
 * List callbacks follow object.h: alloc and search give a slot or -1; create
 * gives the slot it marked in use, or -1 with the refusal written at the start
 * of err. Resets (the _default functions) give 0, or -1 with the user that
 * holds the element named in err and the element unchanged. */
int ZEXconfig_ike_uniqueids_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ike_uniqueids_stringize(uint32_t v);
ZEXobject_ref_t *ZEXconfig_ike_proposals_reflection_init(void);
void ZEXconfig_init_ike_proposals(void *o, void *parent);
int ZEXconfig_ike_proposals_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_proposals_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_proposals_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_proposal_reflection_init(void);
void ZEXconfig_init_ike_proposal(void *o, void *parent);
const char *ZEXconfig_ike_proposal_name_get(const void *o);
int ZEXconfig_ike_proposal_name_set(void *o, const char *name);
int ZEXconfig_ike_proposal_authentication_algorithm_parse(const char *str, uint32_t *data);
int ZEXconfig_ike_proposal_encryption_algorithm_parse(const char *str, uint32_t *data);
/* An unknown group text is logged and stored as 0 (unset) with success. */
int ZEXconfig_ike_proposal_dh_group_parse(const char *str, uint32_t *data);
/* Completeness of the proposal in slot idx: the heading "please, set these
 * parameters for ike proposal '%s':" appended, then one line per missing
 * algorithm; 0 or -1. */
int ZEXconfig_check_ike_proposal(void *root, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_check_ike_proposal_encryption_algorithm(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err);
/* 0 when no IKE policy, L2TP server or L2TP tunnel names the proposal. */
int ZEXconfig_ike_proposal_check_allow_remove(void *root, const void *proposal, ZEXobject_error_description *err);
int ZEXconfig_ike_proposal_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* 1 for the counter-mode AES ciphers, which IKE version 1 cannot use; 0 for
 * another code; -1 for a null pointer. */
int ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(const uint32_t *encryption);
/* 0 unless the proposal's cipher is one IKE version 1 cannot use and a
 * v1-only gateway uses the policy; then -1 with the reason in err. */
int ZEXconfig_check_compatibility_ike_version_with_proposal_encryption_algorithm(const void *policy, const void *proposal,
                                                                               void *root,
                                                                               ZEXobject_error_description *err);
int ZEXconfig_ike_proposal_descs_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_proposal_descs_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_proposal_descs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_proposal_desc_reflection_init(void);
void ZEXconfig_init_ike_proposal_desc(void *o, void *parent);
const char *ZEXconfig_ike_proposal_desc_name_get(const void *o);
int ZEXconfig_ike_proposal_desc_name_set(void *o, const char *name);
int ZEXconfig_ike_proposal_desc_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- IPsec node and proposals ---------------------------------------------- */
ZEXobject_ref_t *ZEXconfig_ipsec_proposals_reflection_init(void);
void ZEXconfig_init_ipsec_proposals(void *o, void *parent);
int ZEXconfig_ipsec_proposals_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_proposals_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_proposals_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ipsec_proposal_reflection_init(void);
void ZEXconfig_init_ipsec_proposal(void *o, void *parent);
const char *ZEXconfig_ipsec_proposal_name_get(const void *o);
int ZEXconfig_ipsec_proposal_name_set(void *o, const char *name);
int ZEXconfig_ipsec_proposal_authentication_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_proposal_authentication_algorithm_stringize(uint32_t v);
int ZEXconfig_ipsec_proposal_encryption_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_proposal_encryption_algorithm_stringize(uint32_t v);
int ZEXconfig_ipsec_proposal_protocol_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_proposal_protocol_stringize(uint32_t v);
/* Completeness of the proposal in slot idx, as the IKE proposal's, by protocol. */
int ZEXconfig_check_ipsec_proposal(void *root, uint32_t idx, ZEXobject_error_description *err);
/* 0 when no IPsec policy, L2TP server or L2TP tunnel names the proposal. */
int ZEXconfig_ipsec_proposal_check_allow_remove(void *root, const void *proposal, ZEXobject_error_description *err);
int ZEXconfig_ipsec_proposal_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_ipsec_proposal_descs_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_proposal_descs_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_proposal_descs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ipsec_proposal_desc_reflection_init(void);
void ZEXconfig_init_ipsec_proposal_desc(void *o, void *parent);
const char *ZEXconfig_ipsec_proposal_desc_name_get(const void *o);
int ZEXconfig_ipsec_proposal_desc_name_set(void *o, const char *name);
int ZEXconfig_ipsec_proposal_desc_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- IKE gateways, subnets, access profiles and pools -------------------------
 * Gateways stay sorted by name and subnets by their own order, so walks go
 * from slot 0 to the first empty slot or element not in use. A gateway that a
 * VPN names, and a profile or user that a gateway names, are not reset. */
ZEXobject_ref_t *ZEXconfig_ike_gateways_reflection_init(void);
void ZEXconfig_init_ike_gateways(void *o, void *parent);
int ZEXconfig_ike_gateways_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_gateways_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_gateways_clear(void *list, uint32_t idx);
int ZEXconfig_ike_gateways_default(void *list, void *root, ZEXobject_error_description *err);
/* The slot of the first gateway bound to the interface, or -1. */
int ZEXconfig_ike_gateways_search_gateway_by_bind_interface(const void *list, const ZEXconfig_iface_desc_t *desc);
ZEXobject_ref_t *ZEXconfig_ike_gateway_reflection_init(void);
void ZEXconfig_init_ike_gateway(void *o, void *parent);
const char *ZEXconfig_ike_gateway_name_get(const void *o);
int ZEXconfig_ike_gateway_name_set(void *o, const char *name);
void *ZEXconfig_ike_gateway_default_get(void);
int ZEXconfig_ike_gateway_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_ike_gateway_version_parse(const char *str, uint32_t *data);
int ZEXconfig_ike_gateway_mode_parse(const char *str, uint32_t *data);
int ZEXconfig_ike_gateway_id_type_parse(const char *str, uint32_t *data);
int ZEXconfig_check_ike_gateway_version(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_bind_interface(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_local_address(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_remote_address(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_remote_client(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_assign_interface(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_local_interface(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_id_type(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_ike_policy(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_id_value(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_access_profile(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_pool(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_client(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
/* The rule of a v1-only gateway: no proposal of its policy may use a counter
 * mode cipher; kind "policy" or "version" picks the message. */
int ZEXconfig_check_compability_ike_version_with_encryption_algorithm(const ZEXconfig_ike_gateway_t *gateway, void *root,
                                                                      const ZEXconfig_ike_policy_t *policy,
                                                                      ZEXobject_error_description *err, const char *kind);
/* 1 when the interface has no address of those families on any unit asked,
 * 0 when it has one (units in units_out), -1 when it has no IP interface. */
int ZEXconfig_static_addrs_no_addr_exist_by_desc(const ZEXobject_units_set *units, void *root,
                                                 const ZEXconfig_iface_desc_t *desc, uint32_t families,
                                                 ZEXobject_units_set *units_out);
/* The full check of the gateway of slot idx for the enabled VPN that names
 * it: every missing setting gathered behind one heading, then appended to
 * err after a line break; 0 or -1. */
int ZEXconfig_check_ike_gateway(void *root, uint32_t idx, const struct ZEXconfig_ipsec_vpn *vpn, int32_t rekey_margin,
                                ZEXobject_error_description *err);
int ZEXconfig_check_ike_gateway_vrf(void *root, const char *label, const struct ZEXconfig_ipsec_vpn *vpn,
                                    const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_dead_peer_detection_reflection_init(void);
void ZEXconfig_init_ike_dead_peer_detection(void *o, void *parent);
int ZEXconfig_ike_dead_peer_detection_action_parse(const char *str, uint32_t *data);

ZEXobject_ref_t *ZEXconfig_ike_subnets_reflection_init(void);
void ZEXconfig_init_ike_subnets(void *o, void *parent);
int ZEXconfig_ike_subnets_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_subnets_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_subnets_clear(void *list, uint32_t idx);
int ZEXconfig_ike_subnets_compare(const void *a, const void *b);
int ZEXconfig_ike_subnets_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                    uint32_t *length);
int ZEXconfig_ike_subnets_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_subnet_reflection_init(void);
void ZEXconfig_init_ike_subnet(void *o, void *parent);
const char *ZEXconfig_ike_subnet_name_get(const void *o);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The IKE subnet creation rule that reads the subnet's gateway (no remote
 * network on a gateway of remote clients), run again on every subnet in use
 * of the root for the validation: 0 when it holds; -1 with the subnet's path
 * and the create's reason in err. */
int ZEXconfig_ike_subnets_check_creation_rules(void *root, ZEXobject_error_description *err);
#pragma GCC visibility pop
int ZEXconfig_ike_subnet_name_set(void *o, const char *name);
void *ZEXconfig_ike_subnet_default_get(void);
int ZEXconfig_ike_subnet_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

ZEXobject_ref_t *ZEXconfig_ike_access_profiles_reflection_init(void);
void ZEXconfig_init_ike_access_profiles(void *o, void *parent);
int ZEXconfig_ike_access_profiles_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_access_profiles_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_access_profiles_clear(void *list, uint32_t idx);
int ZEXconfig_ike_access_profiles_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length);
int ZEXconfig_ike_access_profiles_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_access_profile_reflection_init(void);
void ZEXconfig_init_ike_access_profile(void *o, void *parent);
const char *ZEXconfig_ike_access_profile_name_get(const void *o);
int ZEXconfig_ike_access_profile_name_set(void *o, const char *name);
void *ZEXconfig_ike_access_profile_default_get(void);
int ZEXconfig_ike_access_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
ZEXobject_ref_t *ZEXconfig_ike_access_profile_users_reflection_init(void);
void ZEXconfig_init_ike_access_profile_users(void *o, void *parent);
int ZEXconfig_ike_access_profile_users_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_access_profile_users_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_access_profile_users_clear(void *list, uint32_t idx);
int ZEXconfig_ike_access_profile_users_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                                 uint32_t *length);
int ZEXconfig_ike_access_profile_users_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_access_profile_user_reflection_init(void);
void ZEXconfig_init_ike_access_profile_user(void *o, void *parent);
const char *ZEXconfig_ike_access_profile_user_name_get(const void *o);
int ZEXconfig_ike_access_profile_user_name_set(void *o, const char *name);
void *ZEXconfig_ike_access_profile_user_default_get(void);
int ZEXconfig_ike_access_profile_user_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

ZEXobject_ref_t *ZEXconfig_ike_pools_reflection_init(void);
void ZEXconfig_init_ike_pools(void *o, void *parent);
int ZEXconfig_ike_pools_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_pools_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_pools_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                  uint32_t *length);
int ZEXconfig_ike_pools_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_pool_reflection_init(void);
void ZEXconfig_init_ike_pool(void *o, void *parent);
const char *ZEXconfig_ike_pool_name_get(const void *o);
int ZEXconfig_ike_pool_name_set(void *o, const char *name);
int ZEXconfig_ike_pool_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_ike_pool_subnet(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

/* ---- IPsec policies and VPNs -------------------------------------------------
 * VPN walks go from slot 0 to the first empty slot or VPN not in use. A
 * policy that a VPN names, and a VPN that an enabled GRE tunnel names, are
 * not reset. */
ZEXobject_ref_t *ZEXconfig_ipsec_policies_reflection_init(void);
void ZEXconfig_init_ipsec_policies(void *o, void *parent);
int ZEXconfig_ipsec_policies_search(const void *list, const char *name, void *root);
int ZEXconfig_ipsec_policies_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_policies_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_policies_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ipsec_policy_reflection_init(void);
void ZEXconfig_init_ipsec_policy(void *o, void *parent);
const char *ZEXconfig_ipsec_policy_name_get(const void *o);
int ZEXconfig_ipsec_policy_name_set(void *o, const char *name);
/* The policy of slot idx against the rekey margins of the VPN's IKE part:
 * "please, set these parameters for ipsec policy '%s':" appended, then a line
 * per negative rekey time and the message of a failing proposal; 0 or -1. */
int ZEXconfig_check_ipsec_policy(void *root, uint32_t idx, const ZEXconfig_ipsec_vpn_ike_t *ike,
                                 ZEXobject_error_description *err);
int ZEXconfig_ipsec_policy_check_allow_remove(void *root, const void *policy, ZEXobject_error_description *err);
int ZEXconfig_ipsec_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

ZEXobject_ref_t *ZEXconfig_ipsec_vpns_reflection_init(void);
void ZEXconfig_init_ipsec_vpns(void *o, void *parent);
int ZEXconfig_ipsec_vpns_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_vpns_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipsec_vpns_clear(void *list, uint32_t idx);
/* The VPNs of one VRF ("all": every VPN; the default namespace: the global VRF). */
int ZEXconfig_ipsec_vpns_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                   uint32_t *length);
int ZEXconfig_ipsec_vpns_default(void *list, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpns(ZEXconfigs *cfgs, ZEXconfig_ipsec_vpns_t *list, ZEXobject_error_description *err);
/* The slot of the first VPN whose IKE gateway, manual SPI or manual bound
 * interface is the one given, or -1. */
int ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(const void *list, const char *gateway);
int ZEXconfig_ipsec_vpns_search_vpn_by_manual_spi(const void *list, const uint32_t *spi);
int ZEXconfig_ipsec_vpns_search_by_bind_interface(const void *list, const ZEXconfig_iface_desc_t *desc);
/* The slot of the VPN in use named exactly so (the sorted search), or -1. */
int ZEXconfig_ipsec_vpns_search(const void *list, const char *name);
/* The slot of the first enabled VPN, or -1. */
int ZEXconfig_ipsec_vpns_search_enabled(const void *list);
ZEXobject_ref_t *ZEXconfig_ipsec_vpn_reflection_init(void);
void ZEXconfig_init_ipsec_vpn(void *o, void *parent);
const char *ZEXconfig_ipsec_vpn_name_get(const void *o);
int ZEXconfig_ipsec_vpn_name_set(void *o, const char *name);
void *ZEXconfig_ipsec_vpn_default_get(void);
int ZEXconfig_ipsec_vpn_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_ipsec_vpn(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_ipsec_vpn_keing_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_vpn_keing_mode_stringize(uint32_t v);
int ZEXconfig_ipsec_vpn_conn_type_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_vpn_conn_type_stringize(uint32_t v);
int ZEXconfig_check_ipsec_vpn_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_enable(void *root, void *o, const void *value, uint32_t size,
                                     ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_track_id(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ipsec_vpn_ike_reflection_init(void);
void ZEXconfig_init_ipsec_vpn_ike(void *o, void *parent);
int ZEXconfig_ipsec_vpn_ike_establish_criteria_parse(const char *str, uint32_t *data);
int ZEXconfig_check_ipsec_vpn_ike(void *root, ZEXconfig_ipsec_vpn_ike_t *ike, ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_ike_gateway(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_ike_ipsec_policy(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ipsec_vpn_manual_reflection_init(void);
void ZEXconfig_init_ipsec_vpn_manual(void *o, void *parent);
int ZEXconfig_ipsec_vpn_manual_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_vpn_manual_mode_stringize(uint32_t v);
int ZEXconfig_ipsec_vpn_manual_protocol_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_vpn_manual_protocol_stringize(uint32_t v);
int ZEXconfig_ipsec_vpn_manual_authentication_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_vpn_manual_authentication_algorithm_stringize(uint32_t v);
int ZEXconfig_ipsec_vpn_manual_encryption_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ipsec_vpn_manual_encryption_algorithm_stringize(uint32_t v);
int ZEXconfig_check_ipsec_vpn_manual(void *root, ZEXconfig_ipsec_vpn_manual_t *manual, ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_manual_spi(void *root, void *o, const void *value, uint32_t size,
                                         ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_manual_bind_interface(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_manual_encryption_key(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_ipsec_vpn_manual_authentication_key(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err);

/* ---- IKE keyrings ------------------------------------------------------------
 * Keyrings stay sorted by name, keys by identity type and then value (ipv4
 * values as prefixes). A keyring that a policy names is not reset. */
ZEXobject_ref_t *ZEXconfig_ike_keyrings_reflection_init(void);
void ZEXconfig_init_ike_keyrings(void *o, void *parent);
int ZEXconfig_ike_keyrings_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_keyrings_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_keyrings_clear(void *list, uint32_t idx);
int ZEXconfig_ike_keyrings_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_keyring_reflection_init(void);
void ZEXconfig_init_ike_keyring(void *o, void *parent);
void *ZEXconfig_ike_keyring_default_get(void);
const char *ZEXconfig_ike_keyring_name_get(const void *o);
int ZEXconfig_ike_keyring_name_set(void *o, const char *name);
int ZEXconfig_ike_keyring_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
ZEXobject_ref_t *ZEXconfig_ike_keyring_keys_reflection_init(void);
void ZEXconfig_init_ike_keyring_keys(void *o, void *parent);
int ZEXconfig_ike_keyring_keys_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_keyring_keys_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_keyring_keys_clear(void *list, uint32_t idx);
int ZEXconfig_ike_keyring_keys_compare(const void *a, const void *b);
int ZEXconfig_ike_keyring_keys_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                         uint32_t *length);
int ZEXconfig_ike_keyring_keys_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_keyring_key_reflection_init(void);
void ZEXconfig_init_ike_keyring_key(void *o, void *parent);
void *ZEXconfig_ike_keyring_key_default_get(void);
const char *ZEXconfig_ike_keyring_key_name_get(const void *o);
int ZEXconfig_ike_keyring_key_name_set(void *o, const char *name);
int ZEXconfig_ike_keyring_key_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- IKE policies ------------------------------------------------------------
 * Unknown enumeration texts are taken as 0 (unset) after a log line. The
 * private callback writes the policy's slot into its proposal list's owner
 * index. A policy that a gateway names is not reset. */
ZEXobject_ref_t *ZEXconfig_ike_policies_reflection_init(void);
void ZEXconfig_init_ike_policies(void *o, void *parent);
int ZEXconfig_ike_policies_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_policies_search(const void *list, const char *name, void *root);
int ZEXconfig_ike_policies_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ike_policies_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_ike_policies_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ike_policy_reflection_init(void);
void ZEXconfig_init_ike_policy(void *o, void *parent);
const char *ZEXconfig_ike_policy_name_get(const void *o);
int ZEXconfig_ike_policy_name_set(void *o, const char *name);
int ZEXconfig_ike_policy_authentication_method_parse(const char *str, uint32_t *data);
int ZEXconfig_ike_policy_authentication_mode_parse(const char *str, uint32_t *data);
int ZEXconfig_ike_policy_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ike_policy_authentication_method_stringize(uint32_t v);
const char *ZEXconfig_ike_policy_authentication_mode_stringize(uint32_t v);
const char *ZEXconfig_ike_policy_mode_stringize(uint32_t v);
int ZEXconfig_ike_policy_check_allow_remove(void *root, const void *policy, ZEXobject_error_description *err);
int ZEXconfig_ike_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_ike_policy_authentication_method(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_ike_policy_authentication_mode(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_ike_policy_keyring(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err);
/* 1 when the first gateway that names the policy is the gateway of an
 * enabled IPsec VPN, else 0. */
int ZEXconfig_ike_policy_is_in_enabled_vpn(void *root, const ZEXconfig_ike_policy_t *policy);
/* The credentials of a policy whose method is "trustpoint", and of one whose
 * method takes certificates ("public-key", "eap"): the files are parsed. */
int ZEXconfig_check_ike_policy_trustpoint(void *root, const ZEXconfig_ike_policy_t *policy,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_ike_policy_certificates(ZEXconfigs *cfgs, const ZEXconfig_ike_policy_t *policy,
                                            ZEXobject_error_description *err);
/* The credentials of every policy that an enabled VPN reaches. */
int ZEXconfig_check_ike_policies(ZEXconfigs *cfgs, ZEXconfig_ike_policies_t *list, ZEXobject_error_description *err);
/* The full check of one policy for a gateway: every missing setting gathered
 * behind one heading; rekey_margin is the VPN's expanded rekey margin. */
int ZEXconfig_check_ike_policy(void *root, uint32_t idx, int32_t rekey_margin, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
