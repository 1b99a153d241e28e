// Editing tools of the upgrade steps from format 193 on: walking along a path
// of keys, iterating over the members of an object while editing it, and
// adding or renaming members without ever leaving two members of one key in
// an object (a later member of the same key would silently override the
// earlier one when the file is loaded).
#ifndef ZEX_MIGRATION_STEPS_193_281_HPP
#define ZEX_MIGRATION_STEPS_193_281_HPP

#include <cjson/cJSON.h>

#include <initializer_list>
#include <string>

#include "migration/step_edit.hpp"

namespace zex::mig {

// The item reached from obj by following each key in turn, or null.
cJSON *at(const cJSON *obj, std::initializer_list<const char *> keys);

// The members of an object, in stored order; the current member may be
// deleted or renamed while iterating. A value that is not an object has none.
class Members {
public:
    class It {
    public:
        explicit It(cJSON *c) : cur_(c), next_(c ? c->next : nullptr) {}
        cJSON *operator*() const { return cur_; }
        It &operator++() {
            cur_ = next_;
            next_ = cur_ ? cur_->next : nullptr;
            return *this;
        }
        bool operator!=(const It &o) const { return cur_ != o.cur_; }

    private:
        cJSON *cur_;
        cJSON *next_;
    };
    explicit Members(const cJSON *obj) : first_(cJSON_IsObject(obj) ? obj->child : nullptr) {}
    It begin() const { return It(first_); }
    It end() const { return It(nullptr); }

private:
    cJSON *first_;
};
inline Members members(const cJSON *obj) { return Members(obj); }

// Puts item under key: in place of a member of exactly that key when there is
// one, at the end otherwise. Takes ownership in every case; false on failure.
bool put(cJSON *obj, const char *key, cJSON *item);
inline bool put(cJSON *obj, const char *key, Owned item) { return put(obj, key, item.release()); }
inline bool put_number(cJSON *obj, const char *key, double v) { return put(obj, key, cJSON_CreateNumber(v)); }
inline bool put_bool(cJSON *obj, const char *key, bool v) { return put(obj, key, cJSON_CreateBool(v)); }
inline bool put_string(cJSON *obj, const char *key, const char *v) {
    return v && put(obj, key, cJSON_CreateString(v));
}

// Gives the member item of obj the new key; another member that already has
// that key is removed, so the renamed value is the one that counts.
void rename_member(cJSON *obj, cJSON *item, const char *new_key);
// Renames the member old_key of obj, where present.
void rename_key(cJSON *obj, const char *old_key, const char *new_key);
// After renaming many members of one object: of members with equal keys only
// the last stays, as it is the one that a load of the file would keep.
void drop_overridden_members(cJSON *obj);

// The integer value of a number item as cJSON keeps it (saturated, truncated
// towards zero); 0 for anything else.
inline int int_of(const cJSON *item) { return item ? item->valueint : 0; }

// The text of a member, or the empty text.
inline const char *text_or_empty(const cJSON *obj, const char *key) {
    const char *t = text_of(obj, key);
    return t ? t : "";
}

// Two texts equal, both present.
inline bool same_text(const char *a, const char *b) { return a && b && strcmp(a, b) == 0; }

// Whether the text is an IPv4 prefix whose address reads as address.
bool ip4_prefix_has_address(const char *prefix_text, const char *address);

// Logs a step's failure message, or appends it to the error record.
inline void step_failed(const Report &rep, const char *step, const char *substep) {
    ZEX_STEP_FAIL(rep, "<%s> %s error", step, substep);
}

// Converts one rule-match criterion that refers to an object group by its old
// key into the typed form ("data_type" and "data"). 0, or -1 when the old
// value is not a text or a value cannot be created.
int update_rule_match(cJSON *criterion, const char *old_key, const char *data_type);

// The text a rule-match criterion of the typed form ("data_type" and "data")
// has in the current match: "any", "object-group <group>" for a group the
// data names (an older "network " before the name is the group's kind, which
// the current text leaves to a single word), or the data itself (a MAC
// address, a prefix); empty for a type or data this reading does not know.
std::string rule_match_text(const cJSON *criterion);
// Puts every typed criterion of a rule's match into its current text form.
// A criterion is never left out, as the rule would then match more: one
// without a current form fails (-1) with its path and reason in the log.
int rule_match_to_text(cJSON *match, const std::string &path);
// The same for every rule of the zone pairs and of the source and
// destination NAT rule sets. 0, or -1 after the log lines.
int rules_match_to_text(cJSON *root);

// The type of the access addresses that a WireGuard peer's old subnet names:
// "prefix" or "address-range" for such a text, "object-group" (the network
// group of that name) for any other.
const char *access_address_type(const char *subnet);

// The key of an OSPF instance's network: "network <prefix>" (a bare prefix
// gains the word).
std::string ospf_network_key(const char *key);

// 1 for a key of the form "u<unit> ...", 0 for any other key, -1 for none.
int is_unit_object(const char *obj_str);

}  // namespace zex::mig

#endif
