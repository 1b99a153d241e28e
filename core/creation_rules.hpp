// The rules that a list's create (alloc, name-set, private) callbacks check
// by reading other nodes than the list: a parent port's mode, a VLAN in use,
// a switchport's VLANs, ... A load runs them on each element it creates, but
// a second load over the candidate (a merge) may change those other nodes
// afterwards; validation therefore runs them again on the final tree, so that
// a configuration it accepts can be saved and loaded back.
#ifndef ZEX_CORE_CREATION_RULES_HPP
#define ZEX_CORE_CREATION_RULES_HPP

#include <span>

#include "zexconfig/core.h"

namespace zex::core {

// One rule: the list whose create checks it (its path from the root), what
// it checks, the reason its create gives (the format, as the create writes
// it), and the owner's re-check of every element of that list, which runs
// all of the list's rules (0 when they hold; -1 with the reason in err).
// A rule that an area's check of the validation runs already, with a text of
// its own, names that check instead and has no re-check.
struct CreationRule {
    const char *list;
    const char *check;
    const char *text;
    int (*recheck)(void *root, ZEXobject_error_description *err);
    const char *held_by = nullptr;
};

// Every rule, grouped by list.
std::span<const CreationRule> creation_rules();

// The validation area: each list's re-check once, in the table's order; the
// first refusal ends it with -1 and its reason as the record's only text.
int check_creation_rules(ZEXconfig_root_t *root, ZEXobject_error_description *err);

// What a re-check writes when an element of a list breaks a rule: the
// element's path ("interfaces.subs[\"gigabitethernet 1/0/5.10\"]: ") before
// the reason its create gives (`why`, the record the rules wrote), as a load
// of the saved configuration would refuse it. Answers -1.
int creation_rule_broken(ZEXobject_error_description *err, const char *list, const char *element,
                         const ZEXobject_error_description &why);

}  // namespace zex::core

#endif
