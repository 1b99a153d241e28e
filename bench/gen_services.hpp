// The small service areas of the generated large router: DNS, NetFlow and
// sFlow export, schedulers, the content provider and the crypto sync.
#ifndef ZEX_BENCH_GEN_SERVICES_HPP
#define ZEX_BENCH_GEN_SERVICES_HPP

#include <string>

namespace zex::bench {

// The members "dns", "netflow", "sflow", "schedulers", "content-provider"
// and "crypto-sync" at scale k: the DNS servers, the static hosts and the
// schedulers grow with the scale up to their lists' capacities (8, 32 and
// 10 at scale 8).
std::string gen_services(int k);

}  // namespace zex::bench

#endif
