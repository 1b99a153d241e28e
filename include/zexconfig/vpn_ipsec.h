/*
 * IPsec, IKE and PKI: the top-level node "crypto-pki".
 */
#ifndef ZEXCONFIG_VPN_IPSEC_H
#define ZEXCONFIG_VPN_IPSEC_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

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

#ifdef __cplusplus
}
#endif

#endif
