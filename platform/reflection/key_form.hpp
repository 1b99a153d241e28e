// What keys a list takes, said in a few plain words for a load's refusal of
// a key that names no element of the list.
#ifndef ZEX_PLATFORM_REFLECTION_KEY_FORM_HPP
#define ZEX_PLATFORM_REFLECTION_KEY_FORM_HPP

#include <cstdint>
#include <string>

#include "zexconfig/object.h"

namespace zex::refl {

// Whether the element type of the list's slot takes the key as its name: on
// a copy of the type's initial record (the probe that a compare search
// makes), name-set accepts it and name-get gives it back as it was given.
// Nothing is logged while it asks.
bool probe_names(const ZEXobject_obj_t &slot, const char *key);

// Whether the list takes the key as an element's name: 1, 0, or -1 when it
// cannot tell (ZEXobject_LIST_takes_key, zexobject.h).
int takes_key(const ZEXobject_ref_t *list, const char *key);

// A description of the keys the list's elements take ("names of 1 to 31
// characters without blanks", "numbers from 1 to 65535", "IPv4 addresses",
// "keys such as \"u1 bgp 65000\""), from what its slots' name-set and
// name-get accept, the key that was refused and, failing those, the name of
// an element the list holds other than slot `skip` or of the initial record;
// empty when none of these tells. Asked only for a refusal.
std::string key_form(const void *list, const ZEXobject_ref_t *ref, const char *key, int32_t skip);

// The number of elements in use when every slot of the list holds one, else 0.
uint32_t full_count(const void *list, const ZEXobject_ref_t *ref);

}  // namespace zex::refl

#endif
