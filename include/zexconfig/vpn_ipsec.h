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

/* IKE node (type 507, 1,204,577 bytes), the child "ike" of the security node,
 * declared up to its gateway list. */
typedef struct ZEX_PACKED ZEXconfig_ike {
    ZEXobject_header_t hdr;
    uint8_t make_before_break;
    uint32_t uniqueids;
    ZEXconfig_ike_gateways_t gateways;
    uint8_t rest[1202554];               /* subnets, policies, proposals, access profiles, pools, keyrings */
} ZEXconfig_ike_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_t) == 1204577, "ike size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_t, gateways) == 14, "gateways at 14");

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

/* "crypto-pki": ZEXconfig_type__crypto_pki (702), 1,253 bytes at root offset 86,769,859. */
typedef struct ZEX_PACKED ZEXconfig_crypto_pki {
    ZEXobject_header_t hdr;
    uint8_t data[1244];   /* fields not declared yet */
} ZEXconfig_crypto_pki_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_pki_t) == 1253, "crypto_pki record size");
ZEXobject_ref_t *ZEXconfig_crypto_pki_reflection_init(void);
void ZEXconfig_init_crypto_pki(void *o, void *parent);

/* Area check of the validation of the candidate (crypto_pki). */
int ZEXconfig_check_crypto_pki(ZEXconfigs *cfgs, ZEXconfig_crypto_pki_t *crypto_pki, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (wireguard_specific). */
int ZEXconfig_check_wireguard_specific(struct ZEXconfig_root *root, ZEXobject_error_description *err);

/* A WireGuard key file (the path as given, already under the path prefix):
 * 0 when it holds exactly 46 bytes whose first 44 characters are the base64
 * text of a 32-byte key; -1 when it cannot be read or holds anything else.
 * The key is never logged and is wiped from memory after the test. */
int ZEXconfig_wireguard_key_validate_in_file(const char *path);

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

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
