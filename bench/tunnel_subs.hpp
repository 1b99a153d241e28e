// The tunnel sub-interface scale: at scale 8 the most sub-interfaces the
// creation limits let be active at once, 500 of GRE tunnels (one on each of
// the 500 GRE tunnels) and 4,000 of SoftGRE tunnels (eight on each of 500),
// loaded and validated beside the read and cJSON_Parse of the same file.
#ifndef ZEX_BENCH_TUNNEL_SUBS_HPP
#define ZEX_BENCH_TUNNEL_SUBS_HPP

#include <benchmark/benchmark.h>

#include "generator.hpp"

namespace zex::bench {

TunnelSizes tunnel_subs_sizes_at(int k);

void BM_TunnelSubsLoad(benchmark::State &state, int k);
void BM_TunnelSubsReadParse(benchmark::State &state, int k);
void BM_TunnelSubsCheck(benchmark::State &state, int k);

}  // namespace zex::bench

#endif
