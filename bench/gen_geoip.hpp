// The GeoIP settings of the generated large router.
#ifndef ZEX_BENCH_GEN_GEOIP_HPP
#define ZEX_BENCH_GEN_GEOIP_HPP

#include <string>

namespace zex::bench {

// The member "geoip": logging on and `overrides` overrides (up to the list's
// 32), override i placing network object group "group<i + 1>" in a country.
std::string generate_geoip(int overrides);

}  // namespace zex::bench

#endif
