// The reference pass of validation (core/references.cpp).
#ifndef ZEX_CORE_REFERENCES_HPP
#define ZEX_CORE_REFERENCES_HPP

#include "zexconfig/core.h"

namespace zex::core {

// Runs the checks of every attribute marked as a reference (`.reference()`
// in its node's declaration) that holds a value other than its default, on
// that value, in descriptor order from the root. 0 with the record cleared,
// or -1 with the first refusing check's reason as the record's only text.
// Writes nothing to the configuration.
int check_references(ZEXconfig_root_t *root, ZEXobject_error_description *err);

}  // namespace zex::core

#endif
