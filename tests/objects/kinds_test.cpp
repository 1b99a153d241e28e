// The group kinds beside network groups: capacities and their messages,
// element searches, names and filters, and the removal guards that built
// areas reach (switch ports, IP interfaces).
#include <cstring>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "fixture/text.hpp"
#include "zexconfig/ip.h"

namespace {

using zex::test::captured;

// These tests call the list callbacks of the group kinds directly on the candidate: create claims
// a slot, name_set fills in the name, search finds it again, and default removes it. KindsTest
// holds the one error record that the creates and removals write their reasons to, and make joins
// the create and name steps for lists of different types. The removal tests also bind a group to a
// port or an interface, to see that a group in use stays. Slot numbers are checked throughout, so
// the order of the creates within a test matters.
class KindsTest : public zex::test::ObjectsTest {
protected:
    ZEXconfig_object_group_t *og() const { return &candidate()->object_group; }
    ZEXobject_error_description err{};
    // The base set-up runs first. The record's end must point into text before a callback gets it,
    // because messages can be appended from there, as the MAC removal guard does.
    void SetUp() override {
        ObjectsTest::SetUp();
        err = {};
        err.end = err.text;
    }
    // Creates and names an element as a load does; its slot.
    int make(int (*create)(void *, const char *, void *, ZEXobject_error_description *), void *list, const char *name,
             int (*name_set)(void *, const char *), void *(*element)(void *, int)) {
        // A negative index means that create refused the name. It is returned as it is, with the
        // reason in err, and name_set is skipped since there is no slot to name.
        const int idx = create(list, name, candidate(), &err);
        if (idx >= 0) {
            EXPECT_EQ(name_set(element(list, idx), name), 0);
        }
        return idx;
    }
};

// For lists that hold their elements by value: the result is an address inside the list. L must be
// the real type of the list passed to make, as the void pointer hides any mismatch from the
// compiler.
template <typename L>
void *inline_el(void *list, int idx) {
    return &static_cast<L *>(list)->element[idx];
}
// For lists that hold pointers: the result is the stored pointer, so create must already have put
// a record in that slot. Using inline_el here would hand name_set the address of the pointer
// instead of the record.
template <typename L>
void *pointer_el(void *list, int idx) {
    return static_cast<L *>(list)->element[idx];
}

// Every kind refuses the element past its capacity with its own message.
TEST_F(KindsTest, CapacitiesAndTheirMessages) {
    // One row per list. The rows for inner lists, such as the port ranges of service group 0,
    // follow the row that fills their parent, so element 0 is a created group by the time its own
    // list is filled.
    struct Case {
        void *list;
        int (*create)(void *, const char *, void *, ZEXobject_error_description *);
        int capacity;
        const char *message;
    } cases[] = {
        {&og()->services, ZEXconfig_object_group_services_create, 500,
         "Maximum number of service object groups: 500, delete some first"},
        {&og()->services.element[0].portranges, ZEXconfig_object_group_service_portranges_create, 64,
         "Maximum number of port ranges: 64, delete some first"},
        {&og()->macs, ZEXconfig_object_group_macs_create, 500, "Maximum number of MAC object groups: 500, delete some first"},
        {&og()->address_ports, ZEXconfig_object_group_address_ports_create, 500,
         "Maximum number of address-port object groups: 500, delete some first"},
        {&og()->applications, ZEXconfig_object_group_applications_create, 50,
         "Maximum number of application object groups: 50, delete some first"},
        {&og()->applications.element[0].apps, ZEXconfig_object_group_apps_create, 128,
         "Maximum number of applications: 128, delete some first"},
        {&og()->content_filters, ZEXconfig_object_group_content_filters_create, 64,
         "Maximum number of object-group content-filters: 64, delete some first"},
        {&og()->urls, ZEXconfig_object_group_urls_create, 31, "Maximum number of URL object groups: 31, delete some first"},
        {&og()->urls.element[0].urls, ZEXconfig_object_group_url_urls_create, 128, "Maximum number of URLs: 128, delete some first"},
        {&og()->urls.element[0].regexps, ZEXconfig_object_group_url_regexps_create, 128,
         "Maximum number of regular expressions: 128, delete some first"},
        {&og()->emails, ZEXconfig_object_group_emails_create, 64, "Maximum number of email object groups: 64, delete some first"},
        {&og()->emails.element[0].entries, ZEXconfig_object_group_email_entries_create, 64,
         "Maximum number of entries: 64, delete some first"},
        {&og()->domain_names, ZEXconfig_object_group_domain_names_create, 32,
         "Maximum number of domain-name object groups: 32, delete some first"},
        {&og()->domain_names.element[0].entries, ZEXconfig_object_group_domain_name_entries_create, 32,
         "Maximum number of entries: 32, delete some first"},
        {&og()->countries, ZEXconfig_object_group_countries_create, 32,
         "Maximum number of country object groups: 32, delete some first"},
    };
    for (const Case &c : cases) {
        // Port ranges must not overlap: each takes its own port.
        const auto name = [&](int i) {
            // Port ranges get 100-100, 101-101 and so on up to 163-163, and 164-164 is the one too
            // many. Applications repeat "http", because an unknown name would be refused for that
            // reason and the limit would never be reached; the create accepts the repeats. The
            // other lists take g0, g1 and onwards.
            return c.create == ZEXconfig_object_group_service_portranges_create
                       ? zex::test::cat(100 + i, "-", 100 + i)
                   : c.create == ZEXconfig_object_group_apps_create ? std::string("http")
                                                                    : zex::test::cat("g", i);
        };
        // The expected result is i itself, so the test also fixes that a create takes the lowest
        // free slot of a list that has had no removals. An ASSERT stops at the first refusal, as
        // the later slot numbers would all be off.
        for (int i = 0; i < c.capacity; ++i)
            ASSERT_EQ(c.create(c.list, name(i).c_str(), candidate(), &err), i) << c.message << " " << err.text;
        // Text is planted in the record so that the full comparison below proves that the capacity
        // message replaces what was there and is not added behind it.
        strcpy(err.text, "older text");
        EXPECT_EQ(c.create(c.list, name(c.capacity).c_str(), candidate(), &err), -1);
        EXPECT_STREQ(err.text, c.message);
    }
    // A content-filter vendor list is shared by every group.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(ZEXconfig_object_group_cf_vendors_create(&og()->cf_vendors, zex::test::cat("g", i, " kl").c_str(),
                                                           candidate(), &err),
                  i);
    EXPECT_EQ(ZEXconfig_object_group_cf_vendors_create(&og()->cf_vendors, "other kl", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of content filtering vendors: 64, delete some first");
}

TEST_F(KindsTest, ServiceGroups) {
    auto *l = &og()->services;
    // The reserved name is matched whole and by case, as the two ordinary names that follow show:
    // "Root" and "roots" both get a slot.
    EXPECT_EQ(ZEXconfig_object_group_services_create(l, "root", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "can not create 'root' service. This name is reserved");
    for (const char *ordinary : {"Root", "roots"})
        EXPECT_GE(make(ZEXconfig_object_group_services_create, l, ordinary, ZEXconfig_object_group_service_name_set,
                       inline_el<ZEXconfig_object_group_services_t>),
                  0);
    // The 40 letters are cut to 31 when the name is set. Later lookups and messages therefore have
    // to use the 31-letter form, which is why it is rebuilt in the checks below.
    const int web = make(ZEXconfig_object_group_services_create, l, std::string(40, 'w').c_str(),
                         ZEXconfig_object_group_service_name_set, inline_el<ZEXconfig_object_group_services_t>);
    EXPECT_EQ(std::string(l->element[web].name), std::string(31, 'w'));
    auto *ranges = &l->element[web].portranges;
    EXPECT_EQ(ZEXconfig_object_group_services_is_empty_by_idx(l, web), 1);
    ASSERT_EQ(ZEXconfig_object_group_service_portranges_create(ranges, "80-90", candidate(), &err), 0);
    ZEXconfig_object_group_service_portrange_name_set(&ranges->element[0], "80-90");
    EXPECT_EQ(ZEXconfig_object_group_services_is_empty_by_idx(l, web), 0);
    ZEXlog_capture_clear();
    // Slot 500 is one past the last of the 500 slots. The call answers 1, the same as for an empty
    // group, so only the log line tells a bad index from a group without ranges.
    EXPECT_EQ(ZEXconfig_object_group_services_is_empty_by_idx(l, 500), 1);
    EXPECT_NE(captured().find("service_idx"), std::string::npos) << captured();
    // One shared port is an overlap; touching ranges are not.
    EXPECT_EQ(ZEXconfig_object_group_service_portranges_create(ranges, "90-95", candidate(), &err), -1);
    EXPECT_EQ(std::string(err.text), "check 'object-group service " + std::string(31, 'w') +
                                         "': can not create port-range 90-95, it intersects with port-range 80-90");
    EXPECT_EQ(ZEXconfig_object_group_service_portranges_create(ranges, "91-95", candidate(), &err), 1);
    EXPECT_EQ(ZEXconfig_object_group_service_portranges_create(ranges, "x-y", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Can't parse port-range!");
    EXPECT_EQ(ZEXconfig_object_group_service_portranges_search(ranges, "80-90", candidate()), 0);
    EXPECT_STREQ(ZEXconfig_object_group_service_portrange_name_get(&ranges->element[0]), "80-90");
    // Nothing that is built names service groups: removal passes and keeps the slot.
    EXPECT_EQ(ZEXconfig_object_group_service_default(&l->element[web], candidate(), &err, 0), 0);
    // After the removal the name is no longer found, and the same index reads as empty even though
    // the group still had its port ranges when it was reset.
    EXPECT_EQ(ZEXconfig_object_group_services_search(l, std::string(31, 'w').c_str(), candidate()), -1);
    EXPECT_EQ(ZEXconfig_object_group_services_is_empty_by_idx(l, web), 1);
}

TEST_F(KindsTest, MacGroupsNamesAndPortGuard) {
    auto *l = &og()->macs;
    const int g = make(ZEXconfig_object_group_macs_create, l, "phones", ZEXconfig_object_group_mac_name_set,
                       inline_el<ZEXconfig_object_group_macs_t>);
    auto *a = &l->element[g].addresses;
    // The first two entries share an address and differ only in the mask. Both are accepted, so
    // address and mask together identify an entry, and the search below has to tell them apart.
    for (const char *name : {"00:11:22:33:44:55 ff:ff:ff:00:00:00", "00:11:22:33:44:55 ff:ff:ff:ff:00:00",
                             "00:aa:bb:cc:dd:ee ff:ff:ff:ff:ff:ff"}) {
        const int i = ZEXconfig_object_group_mac_addresses_create(a, name, candidate(), &err);
        ASSERT_GE(i, 0) << name;
        ZEXconfig_object_group_mac_address_name_set(&a->element[i], name);
    }
    EXPECT_EQ(ZEXconfig_object_group_mac_addresses_search(a, "00:11:22:33:44:55 ff:ff:ff:ff:00:00", candidate()), 1);
    EXPECT_EQ(ZEXconfig_object_group_mac_addresses_create(a, "00:11:22:33:44:55", candidate(), &err), -1);
    // Starts from a null buffer with zero size and lets the call allocate it; the caller frees it.
    // The string is built from the used length, and a buffer that was never allocated counts as no
    // output.
    const auto names = [&](const char *filter) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_object_group_mac_addresses_names_get(nullptr, a, filter, &buf, &size, &used), 0);
        std::string s = buf ? std::string(buf, used) : "";
        free(buf);
        return s;
    };
    // The filter decides what is listed. With the word "macs" the addresses come out, one for each
    // entry, so the shared one appears twice. With an address as the filter, the masks stored for
    // that address come out instead.
    EXPECT_EQ(names("macs"), "00:11:22:33:44:55 00:11:22:33:44:55 00:aa:bb:cc:dd:ee ");
    EXPECT_EQ(names("00:11:22:33:44:55"), "ff:ff:ff:00:00:00 ff:ff:ff:ff:00:00 ");
    EXPECT_EQ(names("00:00:00:00:00:01"), "");
    for (const char *bad : {"00:11:22:33:44:55", "00:11:22:33:44:55 ff:ff:ff:ff:ff:ff extra"}) {
        // One name lacks the mask and the other has a third word. In both cases the slot must keep
        // its previous value, so a name that does not parse leaves no half-written entry.
        ZEXconfig_object_group_mac_address_name_set(&a->element[2], bad);
        EXPECT_STREQ(ZEXconfig_object_group_mac_address_name_get(&a->element[2]), "00:aa:bb:cc:dd:ee ff:ff:ff:ff:ff:ff") << bad;
    }
    // A binding on a port of this device blocks the removal, after text already there.
    ZEXconfig_interfaces_port_t *port = candidate()->interfaces.ports.ports[0];
    ASSERT_NE(port, nullptr);
    auto *bindings = &port->switchport.mac_groups;
    ASSERT_EQ(ZEXconfig_interfaces_switchport_mac_groups_create(bindings, "phones", candidate(), &err), 0) << err.text;
    ZEXconfig_interfaces_switchport_mac_group_name_set(&bindings->element[0], "phones");
    strcpy(err.text, "earlier; ");
    // Moving end behind the planted text makes the guard append its message there. If end stayed
    // at the start, the planted text would be overwritten and the comparison below would fail.
    err.end = err.text + strlen(err.text);
    EXPECT_EQ(ZEXconfig_object_group_mac_default(&l->element[g], candidate(), &err, 0), -1);
    char ifname[48];
    ZEXconfig_iface_desc_t d = ZEXCONFIG_IFACE_DESC_NONE_INIT;
    // The expected interface name is derived from the port's own index, so the test does not
    // depend on which port stands first in the list.
    ASSERT_EQ(ZEXconfig_iface_port_to_desc(port->idx, &d), 0);
    ASSERT_EQ(ZEXconfig_iface_stringize_desc(&d, 0, ifname, sizeof ifname), 0);
    EXPECT_EQ(std::string(err.text), std::string("earlier; check object-group mac phones: It's used on ") + ifname);
    EXPECT_EQ(ZEXconfig_object_group_macs_search(l, "phones", candidate()), g) << "the group stays";
    // Clearing the active flag is enough to take the binding out of use: the slot and its name
    // stay, but the guard no longer counts it, and resetting the whole list then succeeds.
    bindings->element[0].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_object_group_macs_default(l, candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_object_group_macs_search(l, "phones", candidate()), -1);
}

TEST_F(KindsTest, AddressPortPairsAndFilter) {
    auto *l = &og()->address_ports;
    const int g = make(ZEXconfig_object_group_address_ports_create, l, "servers", ZEXconfig_object_group_address_port_name_set,
                       inline_el<ZEXconfig_object_group_address_ports_t>);
    auto *p = &l->element[g].pairs;
    for (const char *name : {"10.0.0.1:80", "[2001:db8::1]:80", "10.0.0.1:443"}) {
        const int i = ZEXconfig_object_group_address_port_pairs_create(p, name, candidate(), &err);
        ASSERT_GE(i, 0) << name;
        ZEXconfig_object_group_address_port_pair_name_set(&p->element[i], name);
    }
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_search(p, "10.0.0.1:80", candidate()), 0);
    // Two pairs have the same address, so the port must take part in the match: 443 gives slot 2,
    // while 8080 gives no slot although the address is known.
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_search(p, "10.0.0.1:443", candidate()), 2);
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_search(p, "10.0.0.1:8080", candidate()), -1);
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_create(p, "10.0.0.1", candidate(), &err), -1);
    ZEXconfig_object_group_address_port_pairs_filter_t f{};
    ASSERT_EQ(ZEXconfig_object_group_address_port_pairs_filter_init(&f, "ipv4"), 0);
    // A result of 1 means that the object is hidden. The "ipv4" filter hides the bracketed IPv6
    // pair in slot 1 and lets the IPv4 pair in slot 0 through.
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_filter_is_filtered_object(&f, &p->element[1]), 1);
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_filter_is_filtered_object(&f, &p->element[0]), 0);
    ASSERT_EQ(ZEXconfig_object_group_address_port_pairs_filter_init(&f, ""), 0);
    EXPECT_EQ(f.set, 0);
    EXPECT_EQ(ZEXconfig_object_group_address_port_pairs_filter_is_filtered_object(&f, &p->element[1]), 0);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // The filter word has no effect on this list: all three pairs are written in slot order, each
    // followed by a space, the last one included.
    ASSERT_EQ(ZEXconfig_object_group_address_port_pairs_names_get(nullptr, p, "anything", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "10.0.0.1:80 [2001:db8::1]:80 10.0.0.1:443 ");
    free(buf);
}

TEST_F(KindsTest, ApplicationsAndTheSubscriberFilterGuard) {
    auto *l = &og()->applications;
    const int g = make(ZEXconfig_object_group_applications_create, l, "social", ZEXconfig_object_group_application_name_set,
                       inline_el<ZEXconfig_object_group_applications_t>);
    auto *apps = &l->element[g].apps;
    EXPECT_EQ(ZEXconfig_object_group_applications_is_empty_by_idx(l, g), 1);
    for (const char *app : {"facebook", "twitter"}) {
        const int i = ZEXconfig_object_group_apps_create(apps, app, candidate(), &err);
        ASSERT_GE(i, 0);
        ZEXconfig_object_group_app_name_set(apps->element[i], app);
    }
    EXPECT_EQ(ZEXconfig_object_group_applications_is_empty_by_idx(l, g), 0);
    EXPECT_EQ(ZEXconfig_object_group_apps_search(apps, "twitter", candidate()), 1);
    EXPECT_EQ(ZEXconfig_object_group_apps_search(apps, "no-such-app", candidate()), -1);
    // A reset element keeps its slot from alloc and create.
    ASSERT_EQ(ZEXconfig_object_group_app_default(apps->element[0], candidate(), &err, 0), 0);
    // Slots 0 and 1 are both still taken, so the next free one is 2. The name "x" is no obstacle,
    // as alloc only looks for a slot. It does not reserve it either: the create that follows gets
    // 2 again.
    EXPECT_EQ(ZEXconfig_object_group_apps_alloc(apps, "x", candidate(), nullptr), 2);
    EXPECT_EQ(ZEXconfig_object_group_apps_create(apps, "http", candidate(), &err), 2);
    ZEXconfig_object_group_apps_filter_t f{};
    ASSERT_EQ(ZEXconfig_object_group_apps_filter_init(&f, "all"), 0);
    EXPECT_EQ(ZEXconfig_object_group_apps_filter_is_filtered_object(&f, apps->element[1]), 0);
    ASSERT_EQ(ZEXconfig_object_group_apps_filter_init(&f, "facebook"), 0);
    // Slot 1 holds twitter, so a filter on facebook hides it, while "all" above let it through.
    EXPECT_EQ(ZEXconfig_object_group_apps_filter_is_filtered_object(&f, apps->element[1]), 1);
    // An IP interface's subscriber-control filter names the group.
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"bras-apps-filter":"social"}}}})"), 0)
        << captured();
    // The check answers 1 for a group in use, where 0 or -1 might be expected from other calls
    // here. The reset of the whole list turns this into -1 and leaves the group in its slot.
    EXPECT_EQ(ZEXconfig_object_group_application_check_allow_remove(candidate(), &l->element[g], &err), 1);
    EXPECT_STREQ(err.text,
                 "object-group 'social' used in 'subscriber-control application-filter' at interface gigabitethernet 1/0/2");
    EXPECT_EQ(ZEXconfig_object_group_applications_default(l, candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_object_group_applications_search(l, "social", candidate()), g);
}

TEST_F(KindsTest, ContentFilterCascade) {
    auto *l = &og()->content_filters;
    for (const char *name : {"kids", "office"}) ASSERT_GE(ZEXconfig_object_group_content_filters_create(l, name, candidate(), &err), 0);
    EXPECT_STREQ(l->element[0].name, "kids") << "create names the group";
    // The vendor's word of stored files, and the shorter one that names it too.
    for (const char *v : {"kids kl", "office kaspersky-lab"})
        ASSERT_GE(ZEXconfig_object_group_cf_vendors_create(&og()->cf_vendors, v, candidate(), &err), 0);
    for (const char *c : {"kids kl adult", "kids kl gambling", "office kaspersky-lab games"})
        ASSERT_GE(ZEXconfig_object_group_cf_categories_create(&og()->cf_categories, c, candidate(), &err), 0) << c;
    // Three ways to fail: too few words, too many words, and a second word that is not a known
    // vendor. All of them give the same general message.
    for (const char *bad : {"kids", "kids kl extra", "kids other"}) {
        EXPECT_EQ(ZEXconfig_object_group_cf_vendors_create(&og()->cf_vendors, bad, candidate(), &err), -1) << bad;
        EXPECT_STREQ(err.text, "Internal error");
    }
    EXPECT_EQ(ZEXconfig_object_group_cf_categories_create(&og()->cf_categories, "kids kl", candidate(), &err), -1);
    // The entry was created with the short vendor word but reads back with the long one, so code
    // that compares names as text must not expect the spelling that was typed.
    EXPECT_STREQ(ZEXconfig_object_group_cf_category_name_get(&og()->cf_categories.element[1]), "kids kaspersky-lab gambling");
    EXPECT_STREQ(ZEXconfig_object_group_cf_vendor_name_get(&og()->cf_vendors.element[0]), "kids kaspersky-lab");
    EXPECT_EQ(ZEXconfig_check_object_group_cf_vendor(cfgs(), &og()->cf_vendors.element[1], &err), 0);
    // Removing the group "kids" also removes its vendor entry and its two categories. The category
    // of "office" keeps slot 2, so the entries behind a removed one do not move up, and the search
    // finds it by the short vendor word as well.
    ASSERT_EQ(ZEXconfig_object_group_content_filter_default(&l->element[0], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_object_group_cf_vendors_search(&og()->cf_vendors, "kids kl", candidate()), -1);
    EXPECT_EQ(ZEXconfig_object_group_cf_categories_search(&og()->cf_categories, "kids kl adult", candidate()), -1);
    EXPECT_EQ(ZEXconfig_object_group_cf_categories_search(&og()->cf_categories, "office kl games", candidate()), 2);
    // Removing a vendor takes its own categories only.
    ASSERT_EQ(ZEXconfig_object_group_cf_vendor_default(&og()->cf_vendors.element[1], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_object_group_cf_categories_search(&og()->cf_categories, "office kl games", candidate()), -1);
    // The vendor entry in slot 1 passed this same check before its removal. Now that it is reset,
    // the check must fail.
    EXPECT_EQ(ZEXconfig_check_object_group_cf_vendor(cfgs(), &og()->cf_vendors.element[1], &err), -1);
}

TEST_F(KindsTest, UrlEntriesAndTextGroups) {
    auto *u = &og()->urls.element[0];
    ASSERT_EQ(ZEXconfig_object_group_urls_create(&og()->urls, "blocked", candidate(), &err), 0);
    ZEXconfig_object_group_url_name_set(u, "blocked");
    ASSERT_EQ(ZEXconfig_object_group_url_urls_create(&u->urls, "example.com", candidate(), &err), 0);
    ZEXconfig_object_group_url_url_name_set(u->urls.element[0], "example.com");
    EXPECT_EQ(ZEXconfig_object_group_url_urls_search(&u->urls, "example.com", candidate()), 0);
    // A removed entry keeps its record; create takes it again without an init.
    ZEXconfig_object_group_url_url_t *kept = u->urls.element[0];
    ASSERT_EQ(ZEXconfig_object_group_url_url_default(kept, candidate(), &err, 0), 0);
    // The new URL gets slot 0 again, unlike a reset application, whose slot stays taken. The
    // pointer comparison shows that the old record is used and no second one is allocated.
    EXPECT_EQ(ZEXconfig_object_group_url_urls_create(&u->urls, "other.org", candidate(), &err), 0);
    EXPECT_EQ(u->urls.element[0], kept);
    // Unlike the reset above, clear gives up the slot's record, so a second clear of the same slot
    // finds nothing and answers -1.
    EXPECT_EQ(ZEXconfig_object_group_url_urls_clear(&u->urls, 0), 0);
    EXPECT_EQ(ZEXconfig_object_group_url_urls_clear(&u->urls, 0), -1);

    auto *d = &og()->domain_names;
    ASSERT_EQ(ZEXconfig_object_group_domain_names_create(d, "cdn", candidate(), &err), 0);
    ASSERT_EQ(ZEXconfig_object_group_domain_names_create(d, "ads", candidate(), &err), 1);
    // This create stores the name itself; no name_set call is needed before the filter below can
    // compare it.
    EXPECT_STREQ(d->element[1].name, "ads");
    ZEXconfig_object_group_name_filter_t f{};
    ASSERT_EQ(ZEXconfig_object_group_domain_names_filter_init(&f, "cdn"), 0);
    EXPECT_EQ(ZEXconfig_object_group_domain_names_filter_is_filtered_object(&f, &d->element[0]), 0);
    EXPECT_EQ(ZEXconfig_object_group_domain_names_filter_is_filtered_object(&f, &d->element[1]), 1);
    ASSERT_EQ(ZEXconfig_object_group_domain_name_entries_create(&d->element[0].entries, "cdn.example.net", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_object_group_domain_name_entries_search(&d->element[0].entries, "cdn.example.net", candidate()), 0);
    EXPECT_EQ(ZEXconfig_object_group_domain_name_entries_default(&d->element[0].entries, candidate(), &err), 0);
    EXPECT_TRUE(d->element[0].entries.hdr.obj_flags & ZEXobject_flag_active) << "the list itself stays in use";
    EXPECT_EQ(ZEXconfig_object_group_domain_name_entries_search(&d->element[0].entries, "cdn.example.net", candidate()), -1);
    // A plain struct copy must compare equal, and changing only the description must then make the
    // two differ, so the description is part of the comparison.
    ZEXconfig_object_group_email_t copy = og()->emails.element[0];
    EXPECT_EQ(ZEXconfig_object_group_email_cmp(&og()->emails.element[0], &copy), 0);
    strcpy(copy.description, "changed");
    EXPECT_NE(ZEXconfig_object_group_email_cmp(&og()->emails.element[0], &copy), 0);
    EXPECT_EQ(ZEXconfig_object_group_email_cmp(nullptr, &og()->emails.element[1]), -1);
}

TEST_F(KindsTest, CountryGroupsResetDownwardsAndStartEmpty) {
    auto *l = &og()->countries;
    for (const char *name : {"eu", "asia", "na"})
        ASSERT_GE(make(ZEXconfig_object_group_countries_create, l, name, ZEXconfig_object_group_country_name_set,
                       pointer_el<ZEXconfig_object_group_countries_t>),
                  0);
    auto *eu = l->element[0];
    ASSERT_EQ(ZEXconfig_object_group_country_entries_create(&eu->entries, "DE", candidate(), &err), 0);
    ZEXconfig_object_group_country_entry_name_set(eu->entries.element[0], "DE");
    // The second name has 11 letters and 7 of them are kept. The call shortens the code without
    // refusing it, so the length alone does not stop a wrong code here.
    ZEXconfig_object_group_country_entry_name_set(eu->entries.element[0], "TOOLONGCODE");
    EXPECT_STREQ(eu->entries.element[0]->country, "TOOLONG") << "cut to the field";
    strcpy(eu->description, "union");
    ASSERT_EQ(ZEXconfig_object_group_country_default(eu, candidate(), &err, 0), 0);
    // Slots 1 and 2 are still in use, so slot 0, freed by the reset, is the first one open to the
    // new group.
    EXPECT_EQ(ZEXconfig_object_group_countries_create(l, "eu2", candidate(), &err), 0);
    EXPECT_EQ(l->element[0], eu) << "the kept record is taken again";
    EXPECT_STREQ(eu->description, "") << "and starts empty";
    // The entry for DE must not come back with the record. Its pointer is null, so the new group
    // starts with no countries of the old one.
    EXPECT_EQ(eu->entries.element[0], nullptr);
    // Resetting the whole list goes further than resetting one group: it empties every slot
    // pointer instead of keeping the records. The pointer eu is therefore not used after this
    // call.
    EXPECT_EQ(ZEXconfig_object_group_countries_default(l, candidate(), &err), 0);
    for (int i = 0; i < ZEXCONFIG_OBJECT_GROUP_COUNTRIES_CNT; ++i) EXPECT_EQ(l->element[i], nullptr);
}

// The null arguments of the searches and creates, one table.
TEST_F(KindsTest, NullArgumentsAreRefused) {
    ZEXlog_capture_clear();
    // The calls spread the null over the list, the name, the root, the error record and the
    // element. Entries of a braced list are evaluated from left to right, and each result is kept
    // so that one loop can check them all.
    const int rcs[] = {
        ZEXconfig_object_group_services_search(nullptr, "a", candidate()),
        ZEXconfig_object_group_macs_search(&og()->macs, nullptr, candidate()),
        ZEXconfig_object_group_address_ports_search(&og()->address_ports, "a", nullptr),
        ZEXconfig_object_group_urls_create(&og()->urls, "a", candidate(), nullptr),
        ZEXconfig_object_group_countries_create(nullptr, "a", candidate(), &err),
        ZEXconfig_object_group_service_default(nullptr, candidate(), &err, 0),
        ZEXconfig_object_group_mac_check_allow_remove(candidate(), nullptr, &err),
    };
    for (int rc : rcs) EXPECT_EQ(rc, -1);
    size_t lines = 0;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) lines += strstr(ZEXlog_capture_line(i), "PTR_IS_NULL") != nullptr;
    // The capture was cleared before the table ran, so the log must hold as many null reports as
    // there are calls, here seven. The size is taken from the table, and a new row raises the
    // expected count by itself.
    EXPECT_EQ(lines, sizeof rcs / sizeof rcs[0]);
}

}  // namespace
