// The tunnel sub-interface scale (tunnel_subs_sizes_at) loaded and validated
// beside the read and cJSON_Parse of the same file.
#ifndef ZEX_BENCH_TUNNEL_SUBS_HPP
#define ZEX_BENCH_TUNNEL_SUBS_HPP

#include <benchmark/benchmark.h>

#include <string>

#include "generator.hpp"

namespace zex::bench {

// The file of the tunnel sub-interface scale k, written once.
const std::string &tunnel_subs_file(int k);

void BM_TunnelSubsLoad(benchmark::State &state, int k);
void BM_TunnelSubsReadParse(benchmark::State &state, int k);
void BM_TunnelSubsCheck(benchmark::State &state, int k);

}  // namespace zex::bench

#endif
