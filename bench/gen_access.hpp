// The access area of the generated large router: a full table of local
// users, servers of the three kinds spread over the VRFs, method lists,
// lines, aliases, command privileges and the authentication guard.
#ifndef ZEX_BENCH_GEN_ACCESS_HPP
#define ZEX_BENCH_GEN_ACCESS_HPP

#include <string>

namespace zex::bench {

// The members "access" and "auth-guard" as JSON member text, for a router
// whose VRFs are named "vrf1" to "vrf<vrfs>" (vrfs of 0: the global table);
// more: further members of the access node as JSON member text, or empty.
std::string generate_access(int vrfs, const std::string &more = {});

}  // namespace zex::bench

#endif
