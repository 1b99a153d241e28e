// The certificate trustpoints and the certificate server of the generated
// large router.
#ifndef ZEX_BENCH_GEN_CRYPTO_PKI_HPP
#define ZEX_BENCH_GEN_CRYPTO_PKI_HPP

#include <string>

namespace zex::bench {

// The member "crypto-pki" at scale k (1, 2, 4, 8): the router's own root CA,
// self-signed, serving its certificate server, and IPsec trustpoints
// enrolled from it by SCEP, each with a full list of subject alternative
// names; at scale 8 the trustpoint list is full.
std::string generate_crypto_pki(int k);

// The trustpoints generate_crypto_pki writes at scale k.
int crypto_trustpoints(int k);

}  // namespace zex::bench

#endif
