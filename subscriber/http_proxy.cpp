// The HTTP proxy ("http-proxy"): the filter server, the redirect and
// listening ports, the DAS profile and up to 33 profiles, each with a default
// action, content filters and up to four URL lists (a local URL object group
// or a remote list of the filter server).
#include <cstdio>
#include <cstring>

#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "boundary.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexobject_decl.hpp"
#include "core/check_common.hpp"
#include "core/creation_rules.hpp"
#include "zexconfig/access.h"
#include "zexconfig/objects.h"
#include "subscriber/profile_lists.hpp"

using namespace zex::sub;

namespace {

using Proxy = ZEXconfig_http_proxy_t;
using Profiles = ZEXconfig_http_proxy_profiles_t;
using Profile = ZEXconfig_http_proxy_profile_t;
using Urls = ZEXconfig_http_proxy_profile_urls_t;
using Url = ZEXconfig_http_proxy_profile_url_t;

// The redirect ports that ZEXconfig_init_http_proxy writes, so a proxy that was just initialised
// holds 3128 and 3144 here while its name fields are empty.
constexpr uint32_t kHttpPort = 3128, kHttpsPort = 3144;

// One table of action words serves both the default action of a profile and the action of a URL
// list, so a word added here is accepted by both parsers.
constexpr zex::enums::Entry kActions[] = {{ZEXCONFIG_HTTP_PROXY_ACTION_PERMIT, "permit"},
                                          {ZEXCONFIG_HTTP_PROXY_ACTION_DENY, "deny"},
                                          {ZEXCONFIG_HTTP_PROXY_ACTION_REDIRECT, "redirect"}};
constexpr ZEXconfig_enum_table_t kActionsT = zex::enums::table(kActions);
constexpr zex::enums::Enum kAction{&kActionsT, "ZEXconfig_http_proxy_profile_default_action_parse", nullptr,
                                   "%%%s-%s-%s: <%s> unknown type %d", nullptr, 0, zex::enums::Unknown::keep_and_fail};
// Differs from kAction only in the parser name it carries. Both point to the same table.
constexpr zex::enums::Enum kUrlAction{&kActionsT, "ZEXconfig_http_proxy_profile_url_action_parse", nullptr,
                                      "%%%s-%s-%s: <%s> unknown type %d", nullptr, 0, zex::enums::Unknown::keep_and_fail};

// The type words of URL list keys.
constexpr zex::enums::Entry kUrlTypes[] = {{ZEXCONFIG_HTTP_PROXY_URLS_LOCAL, "local"}, {ZEXCONFIG_HTTP_PROXY_URLS_REMOTE, "remote"}};
// Used in both directions: parse_url_key turns the word of a key into a type and the URL name
// getter turns the type back into the word. The two stay inverse because they share this table.
constexpr ZEXconfig_enum_table_t kUrlTypesT = zex::enums::table(kUrlTypes);

// The declared default 0 for the action is the value that ZEXconfig_init_http_proxy_profile_url
// stores, so the two have to change together. The name and type of a URL list are not attributes.
// They form its key and go through the name getter and setter.
constexpr zex::AttrDecl kUrlAttrs[] = {
    zex::enumeration(ZEX_FIELD(Url, action), "action", ZEXconfig_http_proxy_profile_url_action_stringize,
                     ZEXconfig_http_proxy_profile_url_action_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Url, redirect_url), "redirect-url"),
};
constexpr zex::NodeDecl kUrlDecl = zex::leaf("http_proxy_profile_url_ref_init", kUrlAttrs);
constexpr zex::NodeDecl kUrlsDecl = zex::list(
    "http_proxy_profile_urls_ref_init", ZEXobject_kind_list_nosearch, ZEXCONFIG_HTTP_PROXY_URLS_CNT,
    zex::ElementDecl{sizeof(Url), ZEXconfig_http_proxy_profile_url_reflection_init, ZEXconfig_http_proxy_profile_url_name_get,
                     ZEXconfig_http_proxy_profile_url_name_set},
    zex::Callbacks{.names_get = ZEXconfig_http_proxy_profile_urls_names_get,
                   .create = ZEXconfig_http_proxy_profile_urls_create,
                   .alloc = ZEXconfig_http_proxy_profile_urls_alloc});

// The default 0 of default-action agrees with the memset in ZEXconfig_init_http_proxy_profile,
// which clears the fields in front of urls.
constexpr zex::AttrDecl kProfileAttrs[] = {
    zex::enumeration(ZEX_FIELD(Profile, default_action), "default-action",
                     ZEXconfig_http_proxy_profile_default_action_stringize, ZEXconfig_http_proxy_profile_default_action_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Profile, default_redirect_url), "default-redirect-url"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Profile, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Profile, filter_cookie), "filter-cookie"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Profile, filter_js), "filter-js"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Profile, filter_activex), "filter-activex"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Profile, log_enable), "log-enable"),
};
constexpr zex::ChildDecl kProfileChildren[] = {
    zex::child(ZEX_FIELD(Profile, urls), "urls", ZEXconfig_http_proxy_profile_urls_reflection_init),
};
constexpr zex::NodeDecl kProfileDecl = zex::map("http_proxy_profile_ref_init", kProfileAttrs, kProfileChildren);
// Unlike the URL list, this list also has a private_ callback. It is needed because the URL lists
// inside a profile store the slot of that profile, which an insertion can change.
constexpr zex::NodeDecl kProfilesDecl = zex::list(
    "http_proxy_profiles_ref_init", ZEXobject_kind_list_nosearch, ZEXCONFIG_HTTP_PROXY_PROFILES_CNT,
    zex::ElementDecl{sizeof(Profile), ZEXconfig_http_proxy_profile_reflection_init, ZEXconfig_http_proxy_profile_name_get,
                     ZEXconfig_http_proxy_profile_name_set},
    zex::Callbacks{.names_get = ZEXconfig_http_proxy_profiles_names_get,
                   .create = ZEXconfig_http_proxy_profiles_create,
                   .alloc = ZEXconfig_http_proxy_profiles_alloc,
                   .private_ = ZEXconfig_http_proxy_profiles_private});

// Declared ahead because kProxyAttrs takes their addresses, while their bodies need helpers that
// are defined further down.
int http_ports_exist(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int https_ports_exist(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int das_profile_exists(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);

// The three names that point to other objects carry two functions each: with_check gets the strict
// test and reference the milder one, which asks only for existence. filters-server-url has just a
// check, since its value names no object of the configuration.
constexpr zex::AttrDecl kProxyAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Proxy, filters_server_url), "filters-server-url")
        .with_check(ZEXconfig_check_http_proxy_filters_server_url),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Proxy, http_redirect_port), "http-redirect-port"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Proxy, http_listen_ports), "http-listen-ports")
        .with_check(ZEXconfig_check_http_proxy_http_listen_ports).reference(http_ports_exist),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Proxy, https_redirect_port), "https-redirect-port"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Proxy, https_listen_ports), "https-listen-ports")
        .with_check(ZEXconfig_check_http_proxy_https_listen_ports).reference(https_ports_exist),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Proxy, das_profile), "das-profile").with_check(ZEXconfig_check_http_proxy_das_profile).reference(das_profile_exists),
};
constexpr zex::ChildDecl kProxyChildren[] = {
    zex::child(ZEX_FIELD(Proxy, profiles), "profiles", ZEXconfig_http_proxy_profiles_reflection_init),
};
constexpr zex::NodeDecl kProxyDecl = zex::map("http_proxy_ref_init", kProxyAttrs, kProxyChildren);

// The elements in use of a list whose used slots stand together from slot 0.
template <typename L, typename F>
bool each_used(const L &l, F &&fn) {
    // The first slot not in use ends the walk, so an element behind a gap would not be visited.
    // Inserting in order and sorting after a reset keep such gaps from forming.
    for (const auto &e : l.element) {
        if (!ZEXobject_in_use(&e)) break;
        // A false from fn stops the walk and is passed on to the caller. In nested walks the inner
        // false therefore ends the outer loop as well, which the checks below use to stop at their
        // first finding.
        if (!fn(e)) return false;
    }
    return true;
}

// Each profile's URL lists learn the profile's slot. An insertion in name
// order, or the sort after a reset, moves the profiles behind it, so every
// profile is numbered again.
void number_profiles(Profiles &l) {
    // Slots not in use are numbered too, so a URL list created later already finds the right
    // number in its slot; neither its create nor its init sets it. Example: with profiles b and c
    // in slots 0 and 1, adding a puts it in slot 0, and the URL lists of b change from 0 to 1.
    for (uint32_t i = 0; i < ZEXCONFIG_HTTP_PROXY_PROFILES_CNT; ++i)
        for (Url &u : l.element[i].urls.element) u.profile = i;
}

// A new element takes its place in name order, so that the framework's
// search by name (these lists have no search of their own) finds every one.
int insert(void *list, const char *key, void *root, ZEXobject_error_description *err, int capacity, const char *full_fmt) {
    // Returns the slot of the new element or -1. The slot is not marked in use here; both creates
    // do that once they have a valid index.
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, key, root, err);
    // Valid slots run from 0 to capacity - 1. With a capacity of 4, index 3 is accepted and index
    // 4 is refused, with the 4 printed in the message.
    if (idx < 0 || idx >= capacity) {
        if (full_fmt) zex::err::write(err, full_fmt, capacity);
        return -1;
    }
    return idx;
}

// A URL list key "local NAME" or "remote NAME": false (logged) for another
// form or a name longer than its field.
bool parse_url_key(const char *key, uint32_t &type, char (&name)[32], const char *fn) {
    // rest can hold 32 characters, one more than a name may have. A name of 32 characters is thus
    // seen in full and refused by the length test, where a smaller buffer would cut it to 31 and
    // let it pass.
    char word[8] = {}, rest[33] = {};
    zex::core::KeyScan s(key);
    // Both words must be there and nothing may follow them. "local" alone gives a count of 1 and
    // is refused, and "local a b" is refused because text is left after the second word.
    if (s.word(word).word(rest).lit(" ").count() != 2 || !s.at_end() || strlen(rest) > 31) {
        ZEX_LOG_ERR("<%s> wrong name format", fn);
        return false;
    }
    // The first word has to be one of the table's words, so a key such as "other news" fails here
    // although its form is right.
    if (ZEXconfig_enum_parse(&kUrlTypesT, word, &type) != 0) {
        ZEX_LOG_ERR("<%s> wrong type format", fn);
        return false;
    }
    // name is written only after all tests have passed, so a caller that gets false must not read
    // it.
    zex::og::copy_cut(name, rest);
    return true;
}

// The listen-ports rule of both schemes.
int check_ports(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, bool https,
                bool empty_passes = false) {
    // Returns 0 when the value is acceptable and -1 otherwise. https selects only the wording of
    // the messages; the rule is the same for both schemes. empty_passes tells the milder
    // validation from the strict check of a command.
    if (!given("check_ports", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A null pointer with size 0 means that the value is being cleared, which is allowed. This has
    // to come before the next test, which treats a null pointer with a nonzero size as an error.
    if (!ptr && !size) return 0;
    if (!given("check_ports", __LINE__, {{ptr, "ptr"}})) return -1;
    // The comma expression makes the result -1 whatever the logging call returns.
    if (size < 1 || size > 32) return ZEXlog_out_of_range("check_ports", __LINE__, "size", 1, size, 32), -1;
    // The value arrives as pointer and size, while the lookup and the messages need a terminated
    // string, so it is copied into one first.
    const std::string name = field(static_cast<const char *>(ptr), size);
    const char *s = https ? "s" : "";
    switch (service_group(as_root(root), name.c_str())) {
        case ServiceGroup::missing:
            return zex::err::write(err, "check 'http%s listen ports': object-group service '%s' does not exist", s, name.c_str()), -1;
        case ServiceGroup::empty:
            // A group that was filled when it was named and has lost its members since still
            // counts as existing, so the stored reference passes while a new command naming it
            // would fail.
            if (empty_passes) break;
            return zex::err::write(err, "check 'http%s listen ports': object-group service '%s' is empty", s, name.c_str()), -1;
        case ServiceGroup::usable:
            break;
    }
    return 0;
}

// What validation asks of the stored names (the checks also judge the
// target's content, as a command naming it would): that the group or profile
// exists.
int http_ports_exist(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    // Same lookup as the strict check, with empty_passes set. For a stored group "web" without
    // members this returns 0, while ZEXconfig_check_http_proxy_http_listen_ports returns -1. A
    // group that is missing fails in both.
    return check_ports(root, o, ptr, size, err, false, true);
}
int https_ports_exist(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return check_ports(root, o, ptr, size, err, true, true);
}
int das_profile_exists(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    // Passes the name of the strict check, so that messages about bad arguments read the same from
    // both. A result of 0 or below is final and goes straight back; only a positive one means
    // there is a name to look up.
    const int r = zex::core::value_args("ZEXconfig_check_http_proxy_das_profile", __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    const std::string name = field(static_cast<const char *>(ptr), size);
    auto *profiles = reinterpret_cast<ZEXconfig_access_das_profiles_t *>(as_root(root)->access.das_profiles);
    // Any index from 0 up is a hit, slot 0 included. The servers of the profile are not looked at,
    // unlike in ZEXconfig_check_http_proxy_das_profile.
    if (ZEXconfig_access_das_profiles_search(profiles, name.c_str(), root) >= 0) return 0;
    return zex::err::write(err, "check ip http proxy: DAS profile %s does not exist", name.c_str()), -1;
}

// An element or node reset; with flags 2 the list above is sorted again so
// that its elements in use stay together from slot 0.
int reset(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *), uint32_t flags,
          const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // The parent is taken before the reset, so the sort below does not depend on what the reset
    // does to the header.
    void *list = static_cast<ZEXobject_header_t *>(o)->parent;
    if (zex::core::reset_node(o, root, err, type, init, fn) != 0) return -1;
    // Sorting can move elements, so after a call with flag 2 the pointer o may stand for a
    // different element of the list. reset_list passes 1, which leaves this bit clear and keeps
    // the slots still while it walks them.
    if ((flags & 2) && list) ZEXobject_list_sort(list);
    return 0;
}

// A list reset: its elements in use from the last, each with flags 1, then
// the list itself.
template <typename L>
int reset_list(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
               int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(o);
    // The cast above checks nothing, so the type is compared before any element is touched. A
    // wrong type gives -1 without a text in err.
    if (l->hdr.type != type) return -1;
    // Slots not in use are skipped. If one reset fails the walk ends with -1: the elements in
    // higher slots are already reset, those in lower slots and the list itself are not.
    for (int i = zex::og::capacity<L>() - 1; i >= 0; --i)
        if (ZEXobject_in_use(&l->element[i]) && one(&l->element[i], root, err, 1) != 0) return -1;
    return zex::core::reset_node(o, root, err, type, init, fn);
}

// One of two static buffers, in turn, so that two names can be held at once.
template <size_t N>
char (&two_buffers(char (&bufs)[2][N], int &turn))[N] {
    // turn flips between 0 and 1, so a returned buffer keeps its content through the next call and
    // is overwritten by the one after that. Code that needs three names at once has to copy them.
    turn ^= 1;
    return bufs[turn];
}

// The URL create's rule that reads the proxy: a remote URL list needs the
// filters' server URL. The create runs it on a new URL, the validation on
// every one (a later change to the proxy may break it).
int server_url_rule(const Proxy &proxy, const Url &u, ZEXobject_error_description *err) {
    // Only a remote list with an empty server URL breaks the rule. A local list passes whatever
    // the proxy holds, and a remote one passes as soon as the URL has a first character.
    if (u.type == ZEXCONFIG_HTTP_PROXY_URLS_LOCAL || proxy.filters_server_url[0]) return 0;
    return zex::err::write(err, "check urls: Set 'ip http proxy server-url' before using the remote type"), -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(http_proxy, kProxyDecl)
ZEX_REFLECTION_INIT(http_proxy_profiles, kProfilesDecl)
ZEX_REFLECTION_INIT(http_proxy_profile, kProfileDecl)
ZEX_REFLECTION_INIT(http_proxy_profile_urls, kUrlsDecl)
ZEX_REFLECTION_INIT(http_proxy_profile_url, kUrlDecl)

void ZEXconfig_init_http_proxy(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__http_proxy, ZEXconfig_http_proxy_reflection_init, __func__, __LINE__))
        return;
    auto *p = static_cast<Proxy *>(o);
    memset(p->filters_server_url, 0, sizeof p->filters_server_url);
    p->http_redirect_port = kHttpPort;
    memset(p->http_listen_ports, 0, sizeof p->http_listen_ports);
    p->https_redirect_port = kHttpsPort;
    memset(p->https_listen_ports, 0, sizeof p->https_listen_ports);
    memset(p->das_profile, 0, sizeof p->das_profile);
    // The nested list is initialised last and gets p as its parent, which links the tree from the
    // proxy down through profiles and URL lists.
    ZEXconfig_init_http_proxy_profiles(&p->profiles, p);
}

void ZEXconfig_init_http_proxy_profiles(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__http_proxy_profiles, ZEXconfig_http_proxy_profiles_reflection_init,
                          __func__, __LINE__))
        return;
    // Runs over all slots, used or not, so a slot taken later starts with a valid header and
    // default values.
    for (Profile &p : static_cast<Profiles *>(o)->element) ZEXconfig_init_http_proxy_profile(&p, o);
}

void ZEXconfig_init_http_proxy_profile(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__http_proxy_profile, ZEXconfig_http_proxy_profile_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *p = static_cast<Profile *>(o);
    // Clears everything between the header and urls in one go. A field added in front of urls is
    // covered without a change here, while one added behind it needs its own line. urls is left
    // out because its own init sets it up, headers included.
    memset(reinterpret_cast<uint8_t *>(p) + sizeof p->hdr, 0, offsetof(Profile, urls) - sizeof p->hdr);
    ZEXconfig_init_http_proxy_profile_urls(&p->urls, p);
}

void ZEXconfig_init_http_proxy_profile_urls(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__http_proxy_profile_urls, ZEXconfig_http_proxy_profile_urls_reflection_init,
                          __func__, __LINE__))
        return;
    for (Url &u : static_cast<Urls *>(o)->element) ZEXconfig_init_http_proxy_profile_url(&u, o);
}

// The key fields (name, type) and the profile slot are left as they are.
void ZEXconfig_init_http_proxy_profile_url(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__http_proxy_profile_url, ZEXconfig_http_proxy_profile_url_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *u = static_cast<Url *>(o);
    u->action = 0;
    memset(u->redirect_url, 0, sizeof u->redirect_url);
}

int ZEXconfig_http_proxy_default(void *o, void *root, ZEXobject_error_description *err) {
    // Flags 0, since the proxy is a single node and no list has to be sorted after its reset.
    return reset(o, root, err, ZEXconfig_type__http_proxy, ZEXconfig_init_http_proxy, 0, __func__);
}
int ZEXconfig_http_proxy_profiles_default(void *o, void *root, ZEXobject_error_description *err) {
    return reset_list<Profiles>(o, root, err, ZEXconfig_type__http_proxy_profiles, ZEXconfig_init_http_proxy_profiles,
                                ZEXconfig_http_proxy_profile_default, __func__);
}
int ZEXconfig_http_proxy_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // Sorting, if flag 2 asks for it, happens inside this call, so the numbering below sees the
    // final order. Numbering first would leave the URL lists with the slots from before the sort.
    if (reset(o, root, err, ZEXconfig_type__http_proxy_profile, ZEXconfig_init_http_proxy_profile, flags, __func__) != 0)
        return -1;
    // After a sort o may hold another profile, so nothing but the parent list is read from it.
    // Without a parent there is nothing to number.
    if (auto *list = static_cast<Profiles *>(static_cast<Profile *>(o)->hdr.parent)) number_profiles(*list);
    return 0;
}
int ZEXconfig_http_proxy_profile_urls_default(void *o, void *root, ZEXobject_error_description *err) {
    return reset_list<Urls>(o, root, err, ZEXconfig_type__http_proxy_profile_urls, ZEXconfig_init_http_proxy_profile_urls,
                            ZEXconfig_http_proxy_profile_url_default, __func__);
}
int ZEXconfig_http_proxy_profile_url_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // No numbering is needed here, in contrast to the profile reset: the URL lists of one profile
    // all carry the same profile slot, so sorting them among themselves changes none of those
    // numbers.
    return reset(o, root, err, ZEXconfig_type__http_proxy_profile_url, ZEXconfig_init_http_proxy_profile_url, flags,
                      __func__);
}

int ZEXconfig_http_proxy_profile_default_action_parse(const char *str, uint32_t *value) {
    return zex::enums::parse(kAction, str, value);
}
const char *ZEXconfig_http_proxy_profile_default_action_stringize(uint32_t value) {
    return zex::enums::stringize(kAction, __func__, value);
}
int ZEXconfig_http_proxy_profile_url_action_parse(const char *str, uint32_t *value) {
    return zex::enums::parse(kUrlAction, str, value);
}
const char *ZEXconfig_http_proxy_profile_url_action_stringize(uint32_t value) {
    return zex::enums::stringize(kUrlAction, __func__, value);
}

// The URL may go only while no profile uses a remote URL list.
int ZEXconfig_check_http_proxy_filters_server_url(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // Setting or replacing the URL passes at once, without a look at its content. Only a null
    // pointer with size 0, which means clearing, leads to the search for users.
    if (ptr || size) return 0;
    int rc = 0;
    // The search runs over the proxy passed as o, not over root. It stops at the first remote
    // list, so err names one user even when there are several.
    each_used(static_cast<const Proxy *>(o)->profiles, [&](const Profile &p) {
        return each_used(p.urls, [&](const Url &u) {
            if (u.type != ZEXCONFIG_HTTP_PROXY_URLS_REMOTE) return true;
            zex::err::write(err, "check 'ip http proxy server-url': It's used in http profile %s for urls %s",
                            field(p.name).c_str(), field(u.name).c_str());
            rc = -1;
            return false;
        });
    });
    return rc;
}

// Applies the server URL rule to the stored URL lists and reports the first one that breaks it.
// That a local list needs an existing object group is not tested here, only in the create.
int ZEXconfig_http_proxy_profile_urls_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    return zex::boundary(__func__, -1, err, {}, [&] {
        const Proxy &proxy = as_root(root)->http_proxy;
        int rc = 0;
        each_used(proxy.profiles, [&](const Profile &p) {
            return each_used(p.urls, [&](const Url &u) {
                // The rule writes its text into a description of its own, which
                // creation_rule_broken then receives together with the path and key of the URL
                // list to fill err.
                ZEXobject_error_description why{};
                if (server_url_rule(proxy, u, &why) == 0) return true;
                // The fixed text takes 21 characters before the name and 7 after it, so a name of
                // 31 characters gives 59 and fits well within 96.
                char path[96];
                snprintf(path, sizeof path, "http-proxy.profiles[\"%s\"].urls", field(p.name).c_str());
                // The getter returns null for a type outside the table, hence the empty string as
                // a substitute in the next line.
                const char *own = ZEXconfig_http_proxy_profile_url_name_get(&u);
                rc = zex::core::creation_rule_broken(err, path, own ? own : "", why);
                return false;
            });
        });
        return rc;
    });
}

int ZEXconfig_check_http_proxy_http_listen_ports(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return check_ports(root, o, ptr, size, err, false);
}
int ZEXconfig_check_http_proxy_https_listen_ports(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return check_ports(root, o, ptr, size, err, true);
}

// The strict form of das_profile_exists: the profile must exist and must also have a server.
int ZEXconfig_check_http_proxy_das_profile(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err) {
    const int r = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    const std::string name = field(static_cast<const char *>(ptr), size);
    auto *profiles = reinterpret_cast<ZEXconfig_access_das_profiles_t *>(as_root(root)->access.das_profiles);
    const int p = ZEXconfig_access_das_profiles_search(profiles, name.c_str(), root);
    // A negative index has to be refused before the next line uses it to pick the element.
    if (p < 0) return zex::err::write(err, "check ip http proxy: DAS profile %s does not exist", name.c_str()), -1;
    if (das_profile_has_server(as_root(root), profiles->element[p])) return 0;
    return zex::err::write(err, "check ip http proxy: DAS profile %s does not have servers", name.c_str()), -1;
}

// Checks a whole proxy by handing its stored server URL to the check for that attribute, with the
// candidate configuration as root.
int ZEXconfig_check_http_proxy(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {o, "o"}, {err, "err"}})) return -1;
    auto *p = static_cast<Proxy *>(o);
    // The length is bounded by the field, so a field filled to its last byte is not read past its
    // end. An empty field is passed as null and size 0, which the check takes as clearing and
    // answers with the search for remote lists. A stored "abc" is passed with size 3 and is
    // accepted.
    const size_t n = strnlen(p->filters_server_url, sizeof p->filters_server_url);
    return ZEXconfig_check_http_proxy_filters_server_url(&cfgs->candidate, o, n ? p->filters_server_url : nullptr,
                                                         static_cast<uint32_t>(n), err) != 0
               ? -1
               : 0;
}

int ZEXconfig_http_proxy_profiles_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return alloc_slot<Profiles>(list, __func__, __LINE__);
}

int ZEXconfig_http_proxy_profiles_create(void *list, const char *key, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {key, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const int idx = insert(list, key, root, err, ZEXCONFIG_HTTP_PROXY_PROFILES_CNT,
                           "Maximum number of HTTP profiles: %d, delete some first");
    // Until this mark is set, each_used stops at the slot and would miss the new profile and those
    // behind it. The URL lists are not numbered here; the private callback does that.
    if (idx >= 0) ZEXobject_set_in_use(&static_cast<Profiles *>(list)->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_http_proxy_profiles_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    if (!given(__func__, __LINE__, {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}})) return -1;
    int rc = 0;
    // The lambda keeps the result of the last addition in rc and goes on only while it is 0, so
    // the first failure ends the walk and becomes -1. An empty list returns 0 and adds nothing.
    each_used(*static_cast<const Profiles *>(list), [&](const Profile &p) {
        return (rc = ZEXconfig_buffer_add(buff, size, curr, field(p.name).c_str())) == 0;
    });
    return rc ? -1 : 0;
}

int ZEXconfig_http_proxy_profiles_private(void *list, const char *, uint32_t slot, void *) {
    if (!given(__func__, __LINE__, {{list, "o"}})) return -1;
    // slot is only tested for its range, 0 to the count minus 1. The numbering that follows covers
    // the whole list, as an insertion also shifts the profiles behind the new one.
    if (slot >= ZEXCONFIG_HTTP_PROXY_PROFILES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, slot, ZEXCONFIG_HTTP_PROXY_PROFILES_CNT - 1), -1;
    number_profiles(*static_cast<Profiles *>(list));
    return 0;
}

const char *ZEXconfig_http_proxy_profile_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    // Separate from the buffers of the URL name getter, so reading the names of URL lists does not
    // overwrite a profile name still in use.
    static char bufs[2][32];
    static int turn;
    char(&buf)[32] = two_buffers(bufs, turn);
    zex::og::copy_cut(buf, static_cast<const Profile *>(o)->name);
    return buf;
}

int ZEXconfig_http_proxy_profile_name_set(void *o, const char *key) {
    if (!given(__func__, __LINE__, {{o, "o"}, {key, "name"}})) return -1;
    return put_name(static_cast<Profile *>(o)->name, key, __func__, __LINE__);
}

int ZEXconfig_http_proxy_profile_urls_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return alloc_slot<Urls>(list, __func__, __LINE__);
}

int ZEXconfig_http_proxy_profile_urls_create(void *list, const char *key, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {key, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The key is taken apart in a scratch element, so the type and name can be judged before the
    // list is touched. A refused key therefore leaves the list as it was.
    Url scratch{};
    ZEXconfig_init_http_proxy_profile_url(&scratch, list);
    if (ZEXconfig_http_proxy_profile_url_name_set(&scratch, key) != 0) return -1;
    auto *r = as_root(root);
    const std::string name = field(scratch.name);
    if (scratch.type == ZEXCONFIG_HTTP_PROXY_URLS_LOCAL) {
        // For "local news" an object group for URLs called "news" must exist, and the server URL
        // plays no part. For "remote news" no group is looked up, but the proxy must have its
        // server URL.
        if (ZEXconfig_object_group_urls_search(&r->object_group.urls, name.c_str(), root) < 0)
            return zex::err::write(err, "check urls: object-group url '%s' does not exist", name.c_str()), -1;
    } else if (server_url_rule(r->http_proxy, scratch, err) != 0) {
        return -1;
    }
    // Gets the whole key with its type word, not just the name. It comes after the rules because
    // an insertion may move other elements, and nothing here would move them back.
    const int idx = insert(list, key, root, err, ZEXCONFIG_HTTP_PROXY_URLS_CNT, "Maximum number of URLs: %d, delete some first");
    if (idx >= 0) ZEXobject_set_in_use(&static_cast<Urls *>(list)->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_http_proxy_profile_urls_names_get(void *, void *list, const char *, char **buff, uint32_t *size,
                                                uint32_t *curr) {
    if (!given(__func__, __LINE__, {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}})) return -1;
    int rc = 0;
    // Same pattern as for the profiles: the first addition that fails stops the walk. The type
    // word is not part of what is added.
    each_used(*static_cast<const Urls *>(list), [&](const Url &u) {
        return (rc = ZEXconfig_buffer_add(buff, size, curr, field(u.name).c_str())) == 0;
    });
    return rc ? -1 : 0;
}

// Builds the key in the form that parse_url_key reads, so a stored URL list can be found again by
// the result. Callers have to expect null, which comes back for a null object and for a type
// without a word.
const char *ZEXconfig_http_proxy_profile_url_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *u = static_cast<const Url *>(o);
    const char *word = ZEXconfig_enum_stringize(&kUrlTypesT, u->type);
    if (!word) {
        ZEX_LOG_ERR("<%s> wrong urls type", __func__);
        return nullptr;
    }
    // 39 is the longest key with its terminator: 6 for "remote", 1 for the space, 31 for the name
    // and 1 for the final zero.
    static char bufs[2][39];
    static int turn;
    char(&buf)[39] = two_buffers(bufs, turn);
    snprintf(buf, sizeof buf, "%s %s", word, field(u->name).c_str());
    return buf;
}

int ZEXconfig_http_proxy_profile_url_name_set(void *o, const char *key) {
    if (!given(__func__, __LINE__, {{o, "o"}, {key, "name"}})) return -1;
    auto *u = static_cast<Url *>(o);
    uint32_t type = 0;
    char name[32];
    // Parses into local variables, so a key that is refused leaves the type and name of the
    // element unchanged. The create relies on the -1 to stop before it applies its rules.
    if (!parse_url_key(key, type, name, __func__)) return -1;
    u->type = type;
    memcpy(u->name, name, sizeof name);
    return 0;
}

}  // extern "C"
