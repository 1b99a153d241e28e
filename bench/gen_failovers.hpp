// The firewall failovers of the generated large router.
#ifndef ZEX_BENCH_GEN_FAILOVERS_HPP
#define ZEX_BENCH_GEN_FAILOVERS_HPP

#include <string>
#include <vector>

namespace zex::bench {

// One failover channel: its VRF ("" for the global one) and the first
// address of the /24 it runs in (10.<first / 256>.<first % 256>.0/24), which
// an interface of that VRF holds as its .1.
struct FailoverSite {
    std::string vrf;
    int first;
};

// The member "failovers": one channel per site, from the site's .1 to the
// peer router's .2, each with its own multicast group and address.
std::string generate_failovers(const std::vector<FailoverSite> &sites);

}  // namespace zex::bench

#endif
