// The IPsec and IKE area of the generated large router: site-to-site VPNs,
// each over its own IKE gateway with a local and a remote network, sharing a
// few IPsec and IKE policies and proposals and one keyring.
#ifndef ZEX_BENCH_GEN_IPSEC_HPP
#define ZEX_BENCH_GEN_IPSEC_HPP

#include <string>

namespace zex::bench {

// The members "ike" and "ipsec" of the security node as JSON member text, at
// scale k (1, 2, 4, 8): at scale 8 the gateway, VPN and subnet lists are full.
std::string generate_ipsec(int k);

}  // namespace zex::bench

#endif
