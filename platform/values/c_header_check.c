/* The value library's headers are plain C: this file keeps them so. */
#include "zexconfig_action.h"
#include "zexconfig_bf.h"
#include "zexconfig_bgp.h"
#include "zexconfig_iface.h"
#include "zexconfig_ike.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"
#include "zexconfig_remote_access.h"
#include "zexconfig_text.h"
#include "zexconfig_values.h"

static const ZEXconfig_iface_desc_t zex_values_c_none = ZEXCONFIG_IFACE_DESC_NONE_INIT;
const ZEXconfig_iface_desc_t *zex_values_c_header_check(void) { return &zex_values_c_none; }
