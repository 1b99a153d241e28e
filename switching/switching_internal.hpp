// Shared helpers of the VLAN and spanning-tree sources.
#ifndef ZEX_SWITCHING_INTERNAL_HPP
#define ZEX_SWITCHING_INTERNAL_HPP

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/iface_rules.hpp"
#include "enum_table.hpp"
#include "zexconfig_bf.h"
#include "zexobject_decl.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "error_record.hpp"
#include "text_out.hpp"

#define ZEX_SWITCHING_HEADER(o, parent, name) \
    zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, "ZEXconfig_init_" #name, __LINE__)

namespace zex::switching {

// The position of element `e` in the array that its parent list holds: a
// slot's key follows from its place. -1 for an element without a parent (the
// framework's standalone initial record); an element outside the array is a
// broken record layout and stops the process.
template <class List, class Elem, size_t N>
int slot_of(const void *parent, const Elem *e, Elem (List::*array)[N], const char *what) {
    if (!parent) return -1;
    const ptrdiff_t i = e - (static_cast<const List *>(parent)->*array);
    if (i < 0 || i >= static_cast<ptrdiff_t>(N)) {
        ZEXlog_out_of_range(what, __LINE__, "idx", 0, i, static_cast<long long>(N) - 1);
        ZEXlog_fatal_assert(__LINE__, "idx < cnt");
    }
    return static_cast<int>(i);
}

// The key of a VLAN record, "vlan <id>" with the id's last four digits, in
// the caller's buffer (as "vlan %u" would print it). A load asks it once
// for every VLAN it creates.
inline const char *vlan_key(char (&buf)[10], uint32_t vid) {
    memcpy(buf, "vlan ", 5);
    *zex::put_decimal(buf + 5, vid % 10000) = 0;
    return buf;
}

// The arguments of a list callback; false (the missing one logged) when one
// is null.
inline bool list_args(const char *fn, void *list, const char *name, void *root) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return false;
    return true;
}

// An access-list rule key "<list> <number>": the list name must fit its
// field (a longer one would run over the record) and the number must be
// there. False, with the programming error logged, otherwise.
bool parse_acl_rule_key(const char *fn, const char *key, char (&name)[ZEXCONFIG_ACL_NAME_SIZE], uint32_t *number);

// Whether an access-list field of another node names the list `acl`; an
// empty field names none.
inline bool names_acl(const char *field, const char *acl) {
    return field[0] && !strncmp(field, acl, ZEXCONFIG_ACL_NAME_SIZE);
}

// The names query of a rule table: the filter is a list name (false, with
// the debug line "sscanf failed", when it cannot be read), and each rule of
// that list adds its number to the name buffer (-1 when that fails).
bool read_acl_names_filter(const char *fn, const char *filter, char (&list)[ZEXCONFIG_ACL_NAME_SIZE]);
int add_acl_rule_number(const char *fn, uint32_t rule, char **buffer, uint32_t *size, uint32_t *length);

}  // namespace zex::switching

#endif
