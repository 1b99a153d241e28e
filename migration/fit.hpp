// The fit at the end of the upgrade chain: what the steps wrote is brought to
// the members and list keys that the current node declarations take.
#ifndef ZEX_MIGRATION_FIT_HPP
#define ZEX_MIGRATION_FIT_HPP

#include <cjson/cJSON.h>

#include <cstddef>
#include <optional>
#include <string>

#include "migration/step_edit.hpp"

namespace zex::mig {

// How a conversion row brings an old value to its current place.
enum class FitHow : unsigned char {
    rename,  // the member takes the key `to` in the same node; with a `form` "<old> <new>" (two JSON
             // texts) only a member holding the old value, which becomes the new one
    move,    // the member goes to the path `to`, whose "[]" take the old path's element keys in order;
             // the row applies only where the target's enclosing nodes are in the file, or, with
             // `make`, where make holds for the key of the target's last element: that element
             // (and the nodes that hold it) is then made empty where the file has none
    key,     // an element of the list `from` whose key matches `form` (a whole-key extended regular
             // expression) is keyed `to`, in which "\1" to "\9" stand for the groups of the match;
             // or, with `convert`, keyed as it answers for the element (nothing: the list cannot
             // take the element, which is left out)
    value,   // a declared member holding an object, the old form of a value the current node holds as
             // a text, takes the text `convert` gives
};

// The text of a value's current form; empty when the member goes because its
// absence means the same; nothing when the old form has no current one.
using FitValue = std::optional<std::string> (*)(const cJSON *old);

// Whether the current configuration holds an element of that key, which a
// move row may then make where the file has none (a port the board holds).
using FitMake = bool (*)(const char *key);

// Paths are the load's paths with every element key written "[]": a member
// "ip-interfaces.ifaces[].mtu", a list "routing.bgps[].afs[].networks".
struct FitConversion {
    const char *from;
    FitHow how;
    const char *to;
    const char *form;  // key rows; rename rows that convert a value
    FitValue convert = nullptr;  // value rows, key rows without a form
    FitMake make = nullptr;      // move rows that may make the target's element
};

// With no conversion row: a member (`form` null) or an element whose key
// matches `form` (of the list `path`) that refuses the file for `reason`;
// a row without a reason names a key form the list cannot take, whose
// element is left out with a warning. A member row whose path ends in ".*"
// holds for every undeclared member of that node. A row of a list's path
// without a form refuses every element whose key the list itself cannot take
// (elements whose absence would let more through), which is otherwise left
// out with a warning.
struct FitRestriction {
    const char *path;
    const char *form;
    const char *reason;
};

struct FitTables {
    const FitConversion *conversions;
    size_t conversion_count;
    const FitRestriction *restrictions;
    size_t restriction_count;
};

// The tables of fit_rows.cpp.
FitTables fit_tables();

// Walks the tree of an upgraded file against the current root's
// declarations: a member the node does not declare and an element key of an
// old form are converted by their rows; every element key is then asked of
// its list (ZEXobject_LIST_takes_key), which may name the element by another
// form of the key, or cannot take it; with no row, a restricted value
// refuses the file (0 when it fits, -1 reported once), any other is left
// out with one warning line. Declared members are left as they are, but for
// the old forms a value row converts: the load judges their values.
int fit_to_current(cJSON *root, const Report &rep);

// The same walk with other tables (tests).
int fit_to_current(cJSON *root, const Report &rep, const FitTables &tables);

}  // namespace zex::mig

#endif
