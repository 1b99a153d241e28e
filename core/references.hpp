// The reference pass of validation (core/references.cpp).
#ifndef ZEX_CORE_REFERENCES_HPP
#define ZEX_CORE_REFERENCES_HPP

#include "zexconfig/core.h"

namespace zex::core {

// Runs the checks of every attribute marked as a reference (`.reference()`
// in its node's declaration) that holds a value other than its default, on
// that value, in descriptor order from the root. 0 with the record cleared,
// or -1 with the first refusing check's reason as the record's only text.
// Writes nothing to the configuration. `initial`, where given, is a root as
// its init left it (the block's default root): the values a marked attribute
// has before anything sets it are read there, instead of from a record that
// the type's init writes for the purpose (the routing node alone is 18 MB).
int check_references(ZEXconfig_root_t *root, ZEXobject_error_description *err, const ZEXconfig_root_t *initial = nullptr);

}  // namespace zex::core

#endif
