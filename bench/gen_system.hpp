// The system and management services of the generated large router.
#ifndef ZEX_BENCH_GEN_SYSTEM_HPP
#define ZEX_BENCH_GEN_SYSTEM_HPP

#include <string>

namespace zex::bench {

// The root members of the management services as "key":value text, ready to
// be added to the generated root.
std::string generate_system();

}  // namespace zex::bench

#endif
