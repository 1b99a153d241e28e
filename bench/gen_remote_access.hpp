// The remote-access VPN servers of the generated large router.
#ifndef ZEX_BENCH_GEN_REMOTE_ACCESS_HPP
#define ZEX_BENCH_GEN_REMOTE_ACCESS_HPP

#include <string>

namespace zex::bench {

// The member "remote-access" of the security node as JSON member text: the
// PPTP and L2TP lists full (16 servers each), every server enabled in the
// zone "zone1", listening on the first port and handing out a client range
// of its own (172.24.0.0/16 and 172.25.0.0/16, which no interface of the
// generated file uses); the WireGuard list full too (16 servers of 128 peers
// each, every one enabled, their addresses in 172.27.0.0/16 and
// 100.64.0.0/10).
std::string generate_remote_access();
// The key files the WireGuard servers and peers name, written below the path
// prefix in effect: a validation of the generated file reads them.
void write_wireguard_keys();

}  // namespace zex::bench

#endif
