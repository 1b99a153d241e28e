// Crypto synchronisation: the exchange of crypto state with the redundant
// peer over the failover channel of the global VRF.
#include "internal.hpp"

using namespace zex::redundancy;

namespace {

using CS = ZEXconfig_crypto_sync_t;

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(CS, del_option), "del-option"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(CS, enable), "enable").with_check(ZEXconfig_check_crypto_sync_enable),
};
constexpr zex::NodeDecl kDecl = zex::leaf("ZEXconfig_crypto_sync_ref_init", kAttrs);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(crypto_sync, kDecl)

void ZEXconfig_init_crypto_sync(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__crypto_sync, ZEXconfig_crypto_sync_reflection_init, __func__, __LINE__))
        return;
    auto *c = static_cast<CS *>(o);
    c->enable = 0;
    c->del_option = 0;
}

int ZEXconfig_crypto_sync_default(void *node, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{node, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *c = static_cast<CS *>(node);
    void *parent = c->hdr.parent;
    ZEXobject_clear(c, root, err, 0);
    ZEXconfig_init_crypto_sync(c, parent);
    return 0;
}

// The flag's value is not read: switching synchronisation on or keeping it
// asks the same of the global VRF's failover.
int ZEXconfig_check_crypto_sync_enable(void *root, void *node, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {node, "o"}, {err, "err"}})) return -1;
    const int p = check_prologue(node, v, size, err, "o", __func__, __LINE__);
    if (p <= 0) return p;
    return ZEXconfig_check_failover_by_type(root, "1", err, 0);
}

int ZEXconfig_check_crypto_sync(ZEXconfigs *cfgs, ZEXconfig_crypto_sync_t *node, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {node, "o"}, {err, "err"}})) return -1;
    if (!ZEXobject_in_use(node) || !node->enable) return 0;
    return ZEXconfig_check_crypto_sync_enable(&cfgs->candidate, node, &node->enable, 1, err) != 0 ? -1 : 0;
}

}  // extern "C"
