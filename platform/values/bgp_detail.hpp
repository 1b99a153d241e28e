// What the framework needs of the BGP values beyond their C interface.
#ifndef ZEX_PLATFORM_VALUES_BGP_DETAIL_HPP
#define ZEX_PLATFORM_VALUES_BGP_DETAIL_HPP

#include <cstdint>
#include <string>

struct cJSON;

namespace zex {

// The members of a set match value's JSON form, as its serializer writes
// them: "type" the type word, then under `key` the number (is_number) or
// the text `data`.
enum class BgpMatch { as_path, community, extcommunity, number };
struct BgpMatchMembers {
    const char *type = nullptr;
    const char *key = nullptr;
    bool is_number = false;
    int64_t number = 0;
    std::string data;
};
// False for a value without a type (written as null) or a damaged one.
bool bgp_match_members(BgpMatch kind, const void *v, BgpMatchMembers &m);

// ZEXconfig_match_int_deserialize, telling why a number was refused: on
// failure *why (when given) says what the value is not (a number, an
// integer, within a signed 64-bit integer); it stays as it was for a refusal
// of the object's form.
int match_int_deserialize(const cJSON *item, void *v, const char **why);

}  // namespace zex

#endif
