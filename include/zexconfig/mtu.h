/*
 * The MTU rule that every interface-like element shares (ports,
 * port-channels, sub-interfaces, bridges, tunnels, remote-access servers,
 * pseudowire classes): 552..10000, 1280 the least while IPv6 is on, and
 * above the standard frame of 1500 only with the system's jumbo frames on.
 * Each area writes its own refusal text; the numbers and the jumbo-frames
 * question are answered here.
 *
 * Threads: constants, and a read of the root's system node.
 */
#ifndef ZEXCONFIG_MTU_H
#define ZEXCONFIG_MTU_H

#include <stdint.h>

/* Plain decimal literals: they fill "%d" of the refusal texts. */
#define ZEXCONFIG_MTU_MIN 552
#define ZEXCONFIG_MTU_MIN_IPV6 1280
#define ZEXCONFIG_MTU_MAX 10000
/* The standard frame: every element's MTU when created, the largest without jumbo frames. */
#define ZEXCONFIG_MTU_STANDARD 1500

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* 1 when the MTU needs jumbo frames that the root's system has off (it is
 * above the standard frame and they are off, or there is no root), else 0. */
int ZEXconfig_mtu_needs_jumbo_frames(const void *root, uint32_t mtu);
#pragma GCC visibility pop

#ifdef __cplusplus
}
#endif

#endif
