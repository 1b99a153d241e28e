// The HTTP proxy: its node, profiles and URL lists, their keys, limits,
// names, resets and checks, and what other areas read of them.
#include "subscriber/fixture.hpp"

#include "zexconfig/ip.h"
#include "zexconfig/objects.h"

namespace {

// The tests here drive the candidate's HTTP proxy node through create, name, attribute set, reset
// and area check calls, and compare the result with the stored fields, err_.text or the captured
// log. Object groups must be loaded before anything that names them, so most tests begin with
// kGroups. The helpers clear err_ before a call, because a text left by an earlier refusal would
// otherwise be taken for a new one. Some steps write a field directly to reach a state that the
// checked path refuses.
class HttpProxyTest : public zex::test::SubscriberTest {
protected:
    ZEXconfig_http_proxy_t *proxy() const { return &candidate()->http_proxy; }
    ZEXconfig_http_proxy_profiles_t *profiles() const { return &proxy()->profiles; }
    // Takes the checked path of a single attribute: the result is 0 or -1, and since err_ is
    // cleared first, an empty err_.text afterwards means the call itself gave no reason.
    int set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err_, nullptr);
    }
    // Asks whether the server URL may be removed, by checking a null value of size 0. It stores
    // nothing: the URL is still in place after a result of 0, which AttributeChecks relies on when
    // it loads a remote list next.
    int clear_url() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_http_proxy_filters_server_url(candidate(), proxy(), nullptr, 0, &err_);
    }
    // The getter hands back a buffer through buf, with used as the length of its text, and the
    // caller frees it. The string is copied before the free; a buffer left null gives an empty
    // string.
    template <typename L>
    std::string names(L *list, int (*fn)(void *, void *, const char *, char **, uint32_t *, uint32_t *)) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(fn(candidate(), list, nullptr, &buf, &size, &used), 0);
        std::string out = buf ? std::string(buf, used) : "";
        free(buf);
        return out;
    }
};

// Each kind of group comes once filled and once empty, so that a test can tell a group that does
// not exist from one that exists without elements.
constexpr const char kGroups[] = R"({"object-group":{"urls":{"news":{"urls":{"example.org":{}}},"empty":{}},)"
                                 R"("services":{"web":{"portranges":{"80":{}}},"none":{}}}})";

TEST_F(HttpProxyTest, InitialValuesEnumerationsAndReset) {
    EXPECT_EQ(proxy()->hdr.type, static_cast<uint32_t>(ZEXconfig_type__http_proxy));
    EXPECT_EQ(proxy()->http_redirect_port, 3128u);
    EXPECT_EQ(proxy()->https_redirect_port, 3144u);
    EXPECT_FALSE(profiles()->element[0].hdr.obj_flags & ZEXobject_flag_active);
    // One variable serves the parse calls; it is compared only after a call that returned 0.
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_http_proxy_profile_default_action_parse("redirect", &v), 0);
    EXPECT_EQ(v, 3u);
    // "allow" is not a word of this enumeration; the configurations below write "permit".
    EXPECT_EQ(ZEXconfig_http_proxy_profile_url_action_parse("allow", &v), -1);
    // The log is emptied first, so the text found below can only come from the null argument.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_http_proxy_profile_url_action_parse(nullptr, &v), -1);
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL"), std::string::npos);
    EXPECT_EQ(ZEXconfig_http_proxy_profile_default_action_stringize(0), nullptr);  // not set: no text
    EXPECT_STREQ(ZEXconfig_http_proxy_profile_url_action_stringize(2), "deny");

    // Moves one port off its initial value and fills profile slot 0, so that the reset has both a
    // field and a nested list to undo.
    load(R"({"http-proxy":{"http-redirect-port":8080,"profiles":{"p":{"description":"d"}}}})");
    EXPECT_EQ(ZEXconfig_http_proxy_default(proxy(), candidate(), &err_), 0);
    EXPECT_EQ(proxy()->http_redirect_port, 3128u);
    EXPECT_FALSE(profiles()->element[0].hdr.obj_flags & ZEXobject_flag_active);
    // The reset looks at the record's type: the profile list lies inside the proxy node but is not
    // that node, so it is refused.
    EXPECT_EQ(ZEXconfig_http_proxy_default(profiles(), candidate(), &err_), -1);  // another type
}

// Walks the two lists through create, load, save, reload, overflow and reset. The later parts
// build on the elements the earlier ones left, so their order matters.
TEST_F(HttpProxyTest, ProfilesAndUrlListsLoadSaveAndLimits) {
    load(kGroups);
    EXPECT_EQ(create(profiles(), "p", ZEXconfig_http_proxy_profiles_create, ZEXconfig_http_proxy_profile_name_set), 0);
    // URL lists hang below a profile, hence the profile "p" is created and named first.
    auto &urls = profiles()->element[0].urls;
    // a remote list needs the filter server, a local one its URL group
    EXPECT_EQ(ZEXconfig_http_proxy_profile_urls_create(&urls, "remote b", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "check urls: Set 'ip http proxy server-url' before using the remote type");
    // Without this the text of the refused remote list would still stand in err_.
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_http_proxy_profile_urls_create(&urls, "local gone", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "check urls: object-group url 'gone' does not exist");
    // A key that starts with neither known type word is reported in the log, so the log is what
    // gets checked here.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_http_proxy_profile_urls_create(&urls, "cloud b", candidate(), &err_), -1);
    EXPECT_NE(zex::test::captured().find("wrong type format"), std::string::npos);

    const std::string text =
        R"({"filters-server-url":"http://filters.example","profiles":{"kids":{"default-action":"deny",)"
        R"("urls":{"local news":{"action":"permit"},"remote b":{"action":"redirect","redirect-url":"http://portal"}}},)"
        R"("p":{"default-action":"permit","filter-js":true,"log-enable":true}}})";
    // Drops the profile "p" made above. The groups are then loaded before the proxy, since
    // creating "local news" looks up the group "news".
    zex::test::reset_root(candidate());
    load(std::string(kGroups));
    load(R"({"http-proxy":)" + text + "}");
    // name order: the framework's search by name finds every profile
    EXPECT_STREQ(ZEXconfig_http_proxy_profile_name_get(&profiles()->element[0]), "kids");
    EXPECT_STREQ(ZEXconfig_http_proxy_profile_name_get(&profiles()->element[1]), "p");
    // Slot 1 of "kids" is "remote b", after "local news" in slot 0. Its profile field holds the
    // slot of the profile it belongs to.
    const ZEXconfig_http_proxy_profile_url_t &u = profiles()->element[0].urls.element[1];
    EXPECT_EQ(u.type, ZEXCONFIG_HTTP_PROXY_URLS_REMOTE);
    EXPECT_EQ(u.profile, 0u);
    // "p" was loaded without URL lists, so even an unused entry carries its owner's slot, here 1.
    EXPECT_EQ(profiles()->element[1].urls.element[0].profile, 1u);
    // Each name is followed by a space, the last one too.
    EXPECT_EQ(names(profiles(), ZEXconfig_http_proxy_profiles_names_get), "kids p ");
    // The type words are left out: "local news" and "remote b" are listed as "news" and "b".
    EXPECT_EQ(names(&profiles()->element[0].urls, ZEXconfig_http_proxy_profile_urls_names_get), "news b ");
    const std::string out = saved(proxy());
    load(R"({"http-proxy":)" + text + "}");  // a second load finds every element again
    EXPECT_EQ(saved(proxy()), out);
    // The saved text must be loadable by itself and save to the same text again. The reset also
    // removed the object groups, so they are loaded once more before it.
    zex::test::reset_root(candidate());
    load(std::string(kGroups));
    load(R"({"http-proxy":)" + out + "}");
    EXPECT_EQ(saved(proxy()), out);

    // the fifth URL list, the 34th profile
    auto &kids = profiles()->element[0].urls;
    // "kids" holds two lists already; "c" and "d" make four and "e" is one too many. Remote lists
    // are used because they need just the server URL, not a group each. The create alone takes a
    // slot, as no name is set here.
    EXPECT_GE(ZEXconfig_http_proxy_profile_urls_create(&kids, "remote c", candidate(), &err_), 0);
    EXPECT_GE(ZEXconfig_http_proxy_profile_urls_create(&kids, "remote d", candidate(), &err_), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_http_proxy_profile_urls_create(&kids, "remote e", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of URLs: 4, delete some first");
    // "kids" and "p" plus "q0" to "q30" make 2 + 31 = 33 profiles, which fills the list before
    // "z".
    for (int i = 0; i < 31; ++i)
        ASSERT_GE(create(profiles(), ("q" + std::to_string(i)).c_str(), ZEXconfig_http_proxy_profiles_create,
                         ZEXconfig_http_proxy_profile_name_set),
                  0);
    EXPECT_EQ(create(profiles(), "z", ZEXconfig_http_proxy_profiles_create, ZEXconfig_http_proxy_profile_name_set), -1);
    EXPECT_STREQ(err_.text, "Maximum number of HTTP profiles: 33, delete some first");
    // names longer than their fields are refused, never cut
    ZEXconfig_http_proxy_profile_t scratch{};
    ZEXconfig_init_http_proxy_profile(&scratch, nullptr);
    EXPECT_EQ(ZEXconfig_http_proxy_profile_name_set(&scratch, std::string(32, 'n').c_str()), -1);
    // The length that counts is that of the part after the type word, here 32 characters.
    EXPECT_EQ(ZEXconfig_http_proxy_profile_url_name_set(&scratch.urls.element[0], ("local " + std::string(32, 'n')).c_str()), -1);
    // A type word without a name after it is no key.
    EXPECT_EQ(ZEXconfig_http_proxy_profile_url_name_set(&scratch.urls.element[0], "local"), -1);

    // a profile reset with flags 2 keeps the used profiles together, numbered
    ASSERT_EQ(ZEXconfig_http_proxy_profile_default(&profiles()->element[0], candidate(), &err_, 2), 0);
    EXPECT_STREQ(ZEXconfig_http_proxy_profile_name_get(&profiles()->element[0]), "p");
    // "p" moved from slot 1 to slot 0, and the owner number in its URL lists must follow from 1 to
    // 0, or they would point at another profile.
    EXPECT_EQ(profiles()->element[0].urls.element[0].profile, 0u);
    // 33 profiles occupy slots 0 to 32, so index 33 lies just past the end.
    EXPECT_EQ(ZEXconfig_http_proxy_profiles_private(profiles(), "x", 33, candidate()), -1);
}

TEST_F(HttpProxyTest, AttributeChecks) {
    load(kGroups);
    // "coa" has no key and "keyed" has one. The profile "bare" lists "coa" alone and is refused
    // below as having no servers, while "das" passes through "keyed": a server without a key does
    // not count.
    load(R"({"access":{"das-servers":{"coa":{},"keyed":{"key":{"type":"ascii-text",)"
         R"("password":"$zexenc1$qWquN_cbaA_7_MvmoC5JozT6gyL9REHlbH_-iGHTxJtUPszkgrFvzlhFhh3EL4UrYiig_HYv"}}},)"
         R"("das-profiles":{"bare":{"servers":{"coa":{}}},"das":{"servers":{"coa":{},"keyed":{}}}}}})");
    // A null reason marks a value that must be accepted and leave err_ empty.
    struct {
        const char *key, *text, *reason;
    } cases[] = {
        {"http-listen-ports", "gone", "check 'http listen ports': object-group service 'gone' does not exist"},
        {"https-listen-ports", "none", "check 'https listen ports': object-group service 'none' is empty"},
        {"https-listen-ports", "web", nullptr},
        {"das-profile", "gone", "check ip http proxy: DAS profile gone does not exist"},
        {"das-profile", "bare", "check ip http proxy: DAS profile bare does not have servers"},
        {"das-profile", "das", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        EXPECT_EQ(set(proxy(), c.key, c.text), c.reason ? -1 : 0);
        EXPECT_STREQ(err_.text, c.reason ? c.reason : "");
    }
    // a value of size 0 or above 32 is a log line, no message
    for (uint32_t size : {0u, 33u}) {
        ZEXlog_capture_clear();
        ZEXobject_error_description_clear(&err_);
        // "web" is a valid group, so the size alone causes the refusal.
        EXPECT_EQ(ZEXconfig_check_http_proxy_http_listen_ports(candidate(), proxy(), "web", size, &err_), -1);
        EXPECT_STREQ(err_.text, "");
        EXPECT_NE(zex::test::captured().find("OUT_OF_RANGE"), std::string::npos);
    }
    // A null value of size 0 is how an attribute is cleared, and it passes, unlike "web" with size
    // 0 above.
    EXPECT_EQ(ZEXconfig_check_http_proxy_http_listen_ports(candidate(), proxy(), nullptr, 0, &err_), 0);

    // The server URL goes only while no used profile holds a remote list.
    load(R"({"http-proxy":{"filters-server-url":"http://f","profiles":{"a":{"urls":{"local news":{}}}}}})");
    EXPECT_EQ(clear_url(), 0);
    EXPECT_EQ(ZEXconfig_check_http_proxy(cfgs(), proxy(), &err_), 0);
    // The URL loaded before is still stored, so the remote list "bad" is accepted. It is this
    // list, not the local one beside it, that now holds the URL.
    load(R"({"http-proxy":{"profiles":{"b":{"urls":{"local news":{},"remote bad":{}}}}}})");
    EXPECT_EQ(clear_url(), -1);
    EXPECT_STREQ(err_.text, "check 'ip http proxy server-url': It's used in http profile b for urls bad");
    // Written directly, since the check has just refused the removal. The area check must then
    // find the remote list without a server by itself.
    proxy()->filters_server_url[0] = 0;
    EXPECT_EQ(ZEXconfig_check_http_proxy(cfgs(), proxy(), &err_), -1);
}

// What the IP interfaces, the object groups' removal guards and the
// listening-port check read of the proxy now that it is built.
TEST_F(HttpProxyTest, OtherAreasReadTheProxy) {
    load(kGroups);
    // "p" has a filled group but no default action; "q" has a default action but an empty group.
    // Both load, since creating a local list asks only that its group exists; the rest is checked
    // when an interface takes the profile.
    load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},)"
         R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{}}},)"
         R"("http-proxy":{"http-listen-ports":"web","profiles":{"p":{"urls":{"local news":{}}},)"
         R"("q":{"default-action":"permit","urls":{"local empty":{}}}}}})");
    auto *ip = &candidate()->ip_interfaces;
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/1");
    const int slot = ZEXconfig_ip_iface_search_by_desc(ip, &d);
    ASSERT_GE(slot, 0);
    // The list holds pointers, so the entry is tested for null before it is used as a node.
    void *iface = ip->ifaces.element[slot];
    ASSERT_NE(iface, nullptr);
    // The rows follow the depth of the check: the profile exists, it has a default action, its URL
    // groups have elements.
    struct {
        const char *profile, *reason;
    } cases[] = {
        {"none", "check interface gigabitethernet 1/0/1: 'ip http proxy none': http profile not found"},
        {"p", "check interface gigabitethernet 1/0/1: 'ip http proxy p': http profile must contain the default action"},
        {"q", "check 'ip http profile q': object-group url 'empty' must contain at least one element"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profile);
        EXPECT_EQ(set(iface, "http-proxy-profile", c.profile), -1);
        EXPECT_STREQ(err_.text, c.reason);
    }
    auto &groups = candidate()->object_group;
    const int news = ZEXconfig_object_group_urls_search(&groups.urls, "news", candidate());
    ASSERT_GE(news, 0);
    ZEXobject_error_description_clear(&err_);
    // The guard is asked directly and removes nothing; it names the profile whose local list uses
    // the group.
    EXPECT_EQ(ZEXconfig_object_group_url_check_allow_remove(candidate(), &groups.urls.element[news], &err_), -1);
    EXPECT_STREQ(err_.text, "check object-group url news: It's used in ip http profile p");
    const int web = ZEXconfig_object_group_services_search(&groups.services, "web", candidate());
    ASSERT_GE(web, 0);
    ZEXobject_error_description_clear(&err_);
    // "web" is held by the proxy's http-listen-ports, not by a profile.
    EXPECT_EQ(ZEXconfig_object_group_service_check_allow_remove(candidate(), &groups.services.element[web],
                                                                &err_),
              -1);
    EXPECT_STREQ(err_.text, "object-group 'web' used in http proxy");
}

}  // namespace

namespace {

// The listening-port check takes the HTTP proxy's redirect ports, each with
// the 15 ports after it, for every enabled subscriber-control instance: two
// ranges that meet are refused.
TEST_F(HttpProxyTest, ListeningPortsOfEnabledInstances) {
    // The members that the instance below needs: a DAS server and the profile "p" that names it.
    const std::string bgp = R"("access":{"das-servers":{"coa":{"port":3799}},"das-profiles":{"p":{"servers":{"coa":{}}}}})";
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        zex::test::reset_root(candidate());
        // With the redirect port at 3140 the HTTP range is 3140-3155 and meets the HTTPS range
        // 3144-3159, whose start is the initial 3144. The initial HTTP port 3128 would end at
        // 3143, just before it.
        const std::string json = "{" + bgp + R"(,"http-proxy":{"http-redirect-port":3140},"bras-global":{"brases":{"1":{"das-profile":"p","enable":)" +
                                 (enabled ? "true" : "false") + "}}}}";
        ASSERT_EQ(ZEXconfig_parse(json.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
        ZEXobject_error_description_clear(&err_);
        // The same ports pass while the instance is disabled, so the enable flag alone decides
        // between the two rounds.
        EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), enabled ? -1 : 0);
        EXPECT_STREQ(err_.text, enabled ? "check: 'BRAS proxy' listening ports are intersect" : "");
    }
}

}  // namespace
