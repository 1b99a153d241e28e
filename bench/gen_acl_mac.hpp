// The MAC access lists of the generated large router.
#ifndef ZEX_BENCH_GEN_ACL_MAC_HPP
#define ZEX_BENCH_GEN_ACL_MAC_HPP

#include <string>

namespace zex::bench {

// The members "access-lists-mac" and "access-list-mac-entries" at scale k
// (1, 2, 4, 8): 5 lists a scale with 38 entries each, 1,520 at scale 8 (the
// lists hold 1,533), matching ether types, source MAC blocks and classes of
// service.
std::string generate_acl_mac(int k);

// The lists and entries generate_acl_mac writes at scale k.
int acl_mac_lists(int k);
int acl_mac_entries(int k);

}  // namespace zex::bench

#endif
