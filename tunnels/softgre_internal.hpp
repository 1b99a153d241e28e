// What the SoftGRE sources share.
#ifndef ZEX_TUNNELS_SOFTGRE_INTERNAL_HPP
#define ZEX_TUNNELS_SOFTGRE_INTERNAL_HPP

#include "tunnels/conventions.hpp"

namespace zex::tunnels::softgre {

using T = ZEXconfig_tunnels_softgre_t;

extern const Kind kSoftgre;

// The tunnel number that messages show.
inline int number(const T *t) { return static_cast<int>(t->idx) + 1; }

}  // namespace zex::tunnels::softgre

#endif
