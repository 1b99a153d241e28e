// The members of a network group as a load's scope keeps them: every create
// answers from the lists' ordered spans and per-unit counts, searches and
// free slots from the kept slots, and along each sequence of a table
// (fills out of their order, duplicates, members of each kind meeting,
// full units, deletes, renames and resets between creates) every answer,
// error record and log line is the plain walk's, and the other scopes'.
#include <cstring>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "fixture/text.hpp"
#include "objects/member_index.hpp"

namespace {

using G = ZEXconfig_object_group_network_t;
using zex::test::captured;

enum class Scope { none, plain, load };

class MemberTreeTest : public zex::test::ObjectsTest {
protected:
    // One step of a sequence: a member name to create as a load does, or
    //   "-p N" / "-r N"       free prefix (range) slot N through the list,
    //   "=p N NAME" / "=r .." name the member in slot N anew,
    //   "!p N" / "!r N"       reset the member in slot N by its default,
    //   "fill U K up|down"    create K host prefixes 10.8.x.y/32 in unit U,
    //                         in address order or against it,
    //   "ranges U K"          the same with two-address ranges 10.7.x.y-..;
    // a slot "last" is the slot of the last create taken.
    void step(G *g, const std::string &s, std::vector<std::string> &out) {
        const auto words = split(s);
        const auto slot_of = [&](const std::string &w) { return w == "last" ? last_ : static_cast<uint32_t>(std::stoul(w)); };
        if (words[0] == "-p" || words[0] == "-r") {
            const uint32_t i = slot_of(words[1]);
            out.push_back(std::to_string(words[0] == "-p" ? ZEXconfig_object_group_network_prefixes_clear(&g->prefixes, i)
                                                          : ZEXconfig_object_group_network_ipranges_clear(&g->ipranges, i)));
        } else if (words[0] == "=p" || words[0] == "=r") {
            const uint32_t i = slot_of(words[1]);
            const std::string name = s.substr(s.find(' ', 3) + 1);
            out.push_back(std::to_string(words[0] == "=p" ? ZEXconfig_object_group_network_prefix_name_set(g->prefixes.element[i], name.c_str())
                                                          : ZEXconfig_object_group_network_iprange_name_set(g->ipranges.element[i], name.c_str())));
        } else if (words[0] == "!p" || words[0] == "!r") {
            const uint32_t i = slot_of(words[1]);
            ZEXobject_error_description err{};
            out.push_back(std::to_string(words[0] == "!p" ? ZEXconfig_object_group_network_prefix_default(g->prefixes.element[i], candidate(), &err)
                                                          : ZEXconfig_object_group_network_iprange_default(g->ipranges.element[i], candidate(), &err)));
        } else if (words[0] == "fill" || words[0] == "ranges") {
            const int unit = std::stoi(words[1]), count = std::stoi(words[2]);
            const bool down = words.size() > 3 && words[3] == "down";
            int taken = 0;
            for (int k = 0; k < count; ++k) {
                const int i = down ? count - 1 - k : k;
                const std::string a = std::to_string(i / 256) + "." + std::to_string(i % 256);
                const std::string name = (unit ? "u" + std::to_string(unit) + " " : std::string()) +
                                         (words[0] == "fill" ? "10.8." + a + "/32" : "10.7." + a + "-10.7." + a);
                const std::string r = create(g, name);
                if (r.rfind("-1 ", 0) == 0) out.push_back(name + ": " + r);
                else ++taken;
            }
            out.push_back(std::to_string(taken) + " taken");
        } else {
            out.push_back(s + ": " + create(g, s));
        }
    }
    // A create as the framework makes it: its slot and its error record.
    std::string create(G *g, const std::string &name) {
        ZEXobject_error_description err{};
        const int idx = member(g, name, &err);
        if (idx >= 0) last_ = static_cast<uint32_t>(idx);
        return std::to_string(idx) + " " + err.text + " units " + std::to_string(err.units);
    }
    // What the lists answer once a sequence ran: searches, free slots and
    // counts of every kind of unit set and version.
    void probe(G *g, std::vector<std::string> &out) {
        // Members the sequences hold (some renamed or reset), names of
        // host bits and of no member.
        for (const char *p : {"10.0.0.0/24", "u1 10.0.1.0/24", "u2 10.0.2.0/24", "10.2.0.0/16", "10.2.5.0/24", "u1 10.8.0.7/32",
                              "u2 10.8.3.255/32", "2001:db8::/64", "u3 2001:db8:1::/48", "u4 2001:db8:1::/48", "u2 10.0.9.0/24",
                              "10.0.7.0/24", "10.0.7.1/24", "10.1.0.0/24", "u1 10.1.2.0/24", "u2 10.1.2.0/24", "10.5.1.128/25",
                              "10.6.0.0/16", "10.6.0.0/24", "u1 10.8.2.34/32", "u1 10.8.2.35/32", "u2 10.8.1.0/32", "u3 10.8.100.0/32",
                              "u3 10.8.100.0/31", "10.3.0.0/16", "10.4.0.32/27", "2001:db8::/120", "2001:db8::1/120"})
            out.push_back(std::string("search ") + p + ": " +
                          std::to_string(ZEXconfig_object_group_network_prefixes_search(&g->prefixes, p, candidate(), nullptr)) + "/" +
                          std::to_string(ZEXconfig_object_group_network_prefixes_alloc(&g->prefixes, p, candidate(), nullptr)));
        for (const char *r : {"10.0.3.1-10.0.3.9", "u1 10.0.3.5-10.0.3.6", "2001:db8::1-2001:db8::9", "u3 10.7.1.0-10.7.1.0",
                              "u1 10.0.3.0-10.0.3.255", "10.1.1.1-10.1.1.9", "10.9.0.1-10.9.1.5", "10.9.0.1-10.9.0.5",
                              "10.9.7.0-10.9.7.1", "10.7.0.5-10.7.0.5", "10.7.3.255-10.7.3.255", "10.4.0.10-10.4.0.20",
                              "2001:db8::100-2001:db8::1ff", "u1 10.9.9.1-10.9.9.2"})
            out.push_back(std::string("search ") + r + ": " +
                          std::to_string(ZEXconfig_object_group_network_ipranges_search(&g->ipranges, r, candidate(), nullptr)) + "/" +
                          std::to_string(ZEXconfig_object_group_network_ipranges_alloc(&g->ipranges, r, candidate(), nullptr)));
        for (const ZEXobject_units_set u : {ZEXobject_units_set{0x01}, ZEXobject_units_set{0x06}, ZEXobject_units_set{0x1F}})
            for (const uint32_t versions : {1u, 3u}) {
                ZEXobject_units_set failed = 0;
                const int p = ZEXconfig_og_network_prefixes_count_in_range(&u, g, versions, 0, 1023, &failed);
                out.push_back("prefixes " + std::to_string(p) + "/" + std::to_string(failed));
                failed = 0;
                const int r = ZEXconfig_og_network_ipranges_count_in_range(&u, g, versions, 0, 1023, &failed);
                out.push_back("ranges " + std::to_string(r) + "/" + std::to_string(failed));
            }
    }
    // In a load's scope, the trees of both lists answer exactly what a pass
    // over every slot answers: whether a member on the units meets a span
    // (a "may" that said yes where none meets would only cost a walk, so
    // it is held to the pass too), and how many members each unit holds.
    void trees_hold(const G &g, const std::string &after) {
        using zex::og::AddrSpan;
        auto *rt = zex::og::member_tree(g.ipranges);
        auto *pt = zex::og::member_tree(g.prefixes);
        ASSERT_TRUE(rt && pt) << after;
        for (const char *text : {"10.0.0.0-10.255.255.255", "10.5.1.0-10.5.1.255", "10.9.9.0-10.9.9.255", "10.8.2.0-10.8.2.255",
                                 "10.2.200.0-10.2.200.255", "2001:db8::-2001:db8::ffff"}) {
            network_ip_address_range_t r;
            network_ip_address_range_init(&r);
            ASSERT_EQ(network_ip_address_range_parse(text, &r), 0) << text;
            const AddrSpan probe = zex::og::range_span(r);
            const uint32_t mask = network_ip_address_get_version(&r.start);
            for (const ZEXobject_units_set units : {ZEXobject_units_set{0x01}, ZEXobject_units_set{0x03}, ZEXobject_units_set{0x04},
                                                    ZEXobject_units_set{0x1F}}) {
                const auto passed = [&](const auto &l, bool prefixes) {
                    for (uint32_t i = 0; i < zex::og::slot_count(l); ++i) {
                        if (!ZEXobject_in_use(l.element[i]) || !(units & (1u << zex::og::unit_of_slot(i)))) continue;
                        const AddrSpan m = zex::og::span_of(l.element[i]->value);
                        if ((m.versions & mask) && (probe.meets(m) || (prefixes && m.kind == AddrSpan::no_subnet))) return true;
                    }
                    return false;
                };
                EXPECT_EQ(rt->may_meet(probe, units, mask, false), passed(g.ipranges, false)) << after << ": " << text << " " << units;
                EXPECT_EQ(pt->may_meet(probe, units, mask, true), passed(g.prefixes, true)) << after << ": " << text << " " << units;
            }
        }
        const auto counted = [](const auto &l, uint32_t unit) {
            uint32_t n = 0;
            for (uint32_t i = unit * ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT; i < (unit + 1) * ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT; ++i)
                n += ZEXobject_in_use(l.element[i]) && (zex::og::span_of(l.element[i]->value).versions & NETWORK_IP_VERSION_ANY);
            return n;
        };
        for (uint32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
            EXPECT_EQ(rt->held()[u], counted(g.ipranges, u)) << after << ": unit " << u;
            EXPECT_EQ(pt->held()[u], counted(g.prefixes, u)) << after << ": unit " << u;
        }
    }
    // The answers of the steps on a new group, with the log they wrote, in
    // one kind of scope.
    std::vector<std::string> run(const std::vector<std::string> &steps, Scope scope) {
        zex::test::reset_root(candidate());
        ZEXlog_capture_clear();
        std::vector<std::string> out;
        const auto body = [&] {
            G *g = group("lan");
            if (!g) return out.push_back("no group");
            for (const std::string &s : steps) {
                step(g, s, out);
                if (scope == Scope::load) trees_hold(*g, s);
            }
            probe(g, out);
        };
        in_scope(scope, body);
        out.push_back(captured());
        return out;
    }
    // Runs f in a scope of that kind.
    template <typename F>
    static void in_scope(Scope scope, F f) {
        if (scope == Scope::load) {
            const zex::core::LoadScope indexes;
            EXPECT_TRUE(zex::core::load_scope_open());
            f();
        } else if (scope == Scope::plain) {
            const zex::core::IndexScope indexes;
            EXPECT_FALSE(zex::core::load_scope_open());
            f();
        } else {
            EXPECT_FALSE(zex::core::index_scope_open());
            f();
        }
    }
    static std::vector<std::string> split(const std::string &s) {
        std::vector<std::string> w;
        for (size_t b = 0; b < s.size();) {
            const size_t e = std::min(s.find(' ', b), s.size());
            if (e > b) w.push_back(s.substr(b, e - b));
            b = e + 1;
        }
        return w;
    }
    uint32_t last_ = 0;
};

struct Sequence {
    const char *what;
    std::vector<std::string> steps;
    std::vector<const char *> refusals;  // texts the plain walk's answers hold
};

TEST_F(MemberTreeTest, CreatesAnswerAsTheWalk) {
    const Sequence table[] = {
        {"filled against their order, units interleaved",
         {"u2 10.0.9.0/24", "u1 10.0.8.0/24", "10.0.7.0/24", "u2 10.0.6.0/24", "u1 10.0.5.0/24", "10.0.4.0/24",
          "u1 10.0.9.128/25", "u2 10.0.7.1-10.0.7.3", "10.0.6.0/23", "u3 10.0.5.5/32", "10.0.6.128/25", "u1 10.0.4.255-10.0.5.0",
          "u1 10.0.3.0-10.0.3.255", "10.0.3.128/25", "u4 10.0.8.0/21"},
         {"can not create address-range 10.0.7.1-10.0.7.3, it intersects with prefix 10.0.7.0/24",
          "can not create prefix 10.0.6.0/23, it intersects with prefix 10.0.7.0/24",
          "can not create prefix 10.0.6.128/25, it intersects with prefix 10.0.6.0/24",
          "can not create address-range 10.0.4.255-10.0.5.0, it intersects with prefix 10.0.4.0/24",
          "can not create prefix 10.0.3.128/25, it intersects with address-range 10.0.3.0-10.0.3.255"}},
        {"duplicates of each kind and version",
         {"10.1.0.0/24", "10.1.0.0/24", "10.1.1.1-10.1.1.9", "10.1.1.1-10.1.1.9", "u1 10.1.2.0/24", "u1 10.1.2.0/24",
          "u2 10.1.2.0/24", "2001:db8::/64", "2001:db8::/64", "2001:db8::1-2001:db8::2", "u3 2001:db8:1::/48",
          "u3 2001:db8:1::/48", "u4 2001:db8:1::/48"},
         {"can not create prefix 10.1.0.0/24, it intersects with prefix 10.1.0.0/24",
          "can not create address-range 10.1.1.1-10.1.1.9, it intersects with address-range 10.1.1.1-10.1.1.9",
          "can not create address-range 2001:db8::1-2001:db8::2, it intersects with prefix 2001:db8::/64",
          "can not create prefix 2001:db8:1::/48, it intersects with prefix 2001:db8:1::/48"}},
        {"contained, containing, touching and apart, in both versions",
         {"10.3.0.0/16", "10.3.5.0/24", "10.0.0.0/8", "10.4.0.10-10.4.0.20", "10.4.0.20-10.4.0.30", "10.4.0.21-10.4.0.30",
          "10.4.0.0-10.4.0.9", "10.4.0.0/28", "10.4.0.32/27", "a00::/24", "::/8", "0.0.0.0-0.255.255.255",
          "2001:db8::100-2001:db8::1ff", "2001:db8::/120", "2001:db8::/119", "2001:db8::200/120"},
         {"can not create prefix 10.3.5.0/24, it intersects with prefix 10.3.0.0/16",
          "can not create prefix 10.0.0.0/8, it intersects with prefix 10.3.0.0/16",
          "can not create address-range 10.4.0.20-10.4.0.30, it intersects with address-range 10.4.0.10-10.4.0.20",
          "can not create prefix 10.4.0.0/28, it intersects with address-range 10.4.0.10-10.4.0.20",
          "can not create prefix 2001:db8::/119, it intersects with address-range 2001:db8::100-2001:db8::1ff"}},
        {"deletes between creates",
         {"10.5.0.0/24", "10.5.1.0/24", "10.5.2.0/24", "-p 1", "10.5.1.128/25", "10.5.1.0/24", "10.5.3.1-10.5.3.5", "-r 0",
          "10.5.3.0/29", "-p 0", "10.5.0.0/23", "-p 2", "-p 1", "-p 3", "10.5.0.0/22", "u1 10.5.0.7/32"},
         {"can not create prefix 10.5.1.0/24, it intersects with prefix 10.5.1.128/25",
          "can not create prefix 10.5.0.0/23, it intersects with prefix 10.5.1.128/25",
          "can not create prefix 10.5.0.7/32, it intersects with prefix 10.5.0.0/22"}},
        // A rename that makes one member cover another's place: a create
        // beyond the later member meets only the earlier, wider one.
        {"renamed onto another's place, reset, renamed right after its create",
         {"10.2.0.0/24", "10.2.5.0/24", "=p 0 10.2.0.0/16", "10.2.200.0/24", "u1 10.2.9.9/32", "!p 1", "10.2.5.0/24",
          "-p 0", "10.2.5.0/24", "10.6.0.0/24", "=p last 10.6.0.0/16", "10.6.200.0/24", "10.9.0.1-10.9.0.5",
          "=r last 10.9.0.1-10.9.1.5", "10.9.1.0/24", "=r 0 10.9.7.0-10.9.7.1", "10.9.1.0/24", "10.9.7.1/32"},
         {"can not create prefix 10.2.200.0/24, it intersects with prefix 10.2.0.0/16",
          "can not create prefix 10.2.9.9/32, it intersects with prefix 10.2.0.0/16",
          "can not create prefix 10.2.5.0/24, it intersects with prefix 10.2.0.0/16",
          "can not create prefix 10.6.200.0/24, it intersects with prefix 10.6.0.0/16",
          "can not create prefix 10.9.1.0/24, it intersects with address-range 10.9.0.1-10.9.1.5",
          "can not create prefix 10.9.7.1/32, it intersects with address-range 10.9.7.0-10.9.7.1"}},
        {"a unit filled against its order, then full",
         {"fill 1 1024 down", "u1 10.9.9.0/24", "10.9.9.0/24", "u2 10.9.9.0/24", "u1 10.9.9.1-10.9.9.2", "-p 1500",
          "u1 10.9.10.0/24", "u1 10.9.11.0/24", "u1 10.8.2.0/24"},
         {"can not create prefix 10.9.9.0/24, maximum number of prefixes is 1024",
          "can not create prefix 10.9.11.0/24, maximum number of prefixes is 1024",
          "can not create prefix 10.8.2.0/24, it intersects with prefix 10.8.2.255/32"}},
        {"the common part full of ranges, then every unit",
         {"ranges 0 1024", "u2 10.6.0.1-10.6.0.2", "10.6.0.1-10.6.0.2", "u3 10.6.0.0/24", "u4 10.7.3.255/32", "-r 7",
          "u2 10.6.0.1-10.6.0.2", "u3 10.6.1.1-10.6.1.2"},
         {"can not create address-range 10.6.0.1-10.6.0.2, maximum number of address-ranges is 1024",
          "can not create prefix 10.7.3.255/32, it intersects with address-range 10.7.3.255-10.7.3.255"}},
        {"two units filled in turn, in order",
         {"fill 2 600 up", "fill 3 600 down", "u2 10.8.1.0/24", "u3 10.8.200.0/24", "10.8.0.0/16", "u4 10.8.0.0/16"},
         {"can not create prefix 10.8.1.0/24, it intersects with prefix 10.8.1.0/32",
          "can not create prefix 10.8.0.0/16, it intersects with prefix 10.8.0.0/32"}},
    };
    size_t found = 0;
    for (const Sequence &s : table) {
        SCOPED_TRACE(s.what);
        const std::vector<std::string> plain = run(s.steps, Scope::none);
        const std::vector<std::string> kept = run(s.steps, Scope::plain);
        const std::vector<std::string> load = run(s.steps, Scope::load);
        ASSERT_EQ(load.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(load[i], plain[i]) << "answer " << i;
            EXPECT_EQ(kept[i], plain[i]) << "answer " << i;
        }
        // The sequence decides what it is meant to.
        std::string all;
        for (const std::string &a : plain) all += a + "\n";
        for (const char *r : s.refusals) EXPECT_NE(all.find(r), std::string::npos) << r << "\n" << all;
        for (const std::string &a : plain) found += a.rfind("search ", 0) == 0 && a[a.find(": ") + 2] != '-';
    }
    // The probes' searches find members, not only misses.
    EXPECT_GT(found, 20u);
}

// A load of groups whose members come against their order, repeat, meet
// and fill a unit, refused at a member that meets: the same refusal, log
// and stored members with the load's scope as without a scope.
TEST_F(MemberTreeTest, LoadAnswersAsTheWalk) {
    std::string members;
    // A unit filled but for one slot, which the common part's member takes.
    for (int i = 1022; i >= 0; --i) members += "\"u1 10.8." + std::to_string(i / 256) + "." + std::to_string(i % 256) + "/32\":{},";
    const std::string taken = R"({"object-group":{"networks":{"lan":{"prefixes":{)" + members +
                              R"("10.1.0.0/24":{},"u2 10.8.0.0/24":{},"10.1.0.0/24":{}},"ipranges":{"10.2.0.1-10.2.0.9":{},"u3 10.1.1.0-10.1.1.9":{}}},)"
                              R"("wan":{"prefixes":{"10.1.0.0/24":{}}}}}})";
    const std::string refused = R"({"object-group":{"networks":{"lan":{"prefixes":{)" + members +
                                R"("10.1.0.0/24":{},"u1 10.9.0.0/24":{}}}}}})";
    const std::string meets = R"({"object-group":{"networks":{"lan":{"prefixes":{"10.3.0.0/16":{},"u2 10.1.0.0/24":{}},)"
                              R"("ipranges":{"u2 10.3.200.1-10.3.200.9":{}}}}}})";
    for (const std::string *text : {&taken, &refused, &meets}) {
        const auto once = [&](Scope scope) {
            zex::test::reset_root(candidate());
            ZEXlog_capture_clear();
            int rc = 0;
            in_scope(scope, [&] { rc = load(candidate(), *text); });
            return std::to_string(rc) + "\n" + captured() + "\n" + save(candidate());
        };
        const std::string plain = once(Scope::none), kept = once(Scope::load);
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(plain.rfind(text == &taken ? "0\n" : "-1\n", 0), 0u) << plain.substr(0, 400);
    }
    // The refusals name the unit's limit and the member met.
    zex::test::reset_root(candidate());
    ZEXlog_capture_clear();
    {
        const zex::core::LoadScope indexes;
        EXPECT_EQ(load(candidate(), refused), -1);
        EXPECT_NE(captured().find("maximum number of prefixes is 1024"), std::string::npos) << captured();
        ZEXlog_capture_clear();
        zex::test::reset_root(candidate());
        EXPECT_EQ(load(candidate(), meets), -1);
        EXPECT_NE(captured().find("can not create address-range 10.3.200.1-10.3.200.9, it intersects with prefix 10.3.0.0/16"),
                  std::string::npos)
            << captured();
    }
}

// Members made before a load's scope opens, some of them meeting (put in
// place without the create's checks): the scope's first create learns them
// all, and a create that meets only a member other than the last one
// starting before its end is refused as the walk refuses it.
TEST_F(MemberTreeTest, MembersFromBeforeTheScopeAreLearnt) {
    const auto run_with = [&](Scope scope) {
        zex::test::reset_root(candidate());
        G *g = group("lan");
        std::vector<std::string> out;
        if (!g) return out;
        EXPECT_GE(prefix(g, "10.0.0.0/16"), 0);
        EXPECT_GE(prefix(g, "10.0.5.0/24"), 0);
        EXPECT_GE(range(g, "10.1.0.1-10.1.0.9"), 0);
        EXPECT_GE(range(g, "10.1.0.5-10.1.0.6"), 0);
        const auto creates = [&] {
            for (const char *n : {"10.0.200.0/24", "10.0.5.7/32", "10.1.0.8/32", "10.1.0.0/29", "10.1.0.10-10.1.0.12", "10.2.0.0/16"}) {
                ZEXobject_error_description err{};
                const int idx = member(g, n, &err);
                out.push_back(std::to_string(idx) + " " + err.text);
            }
        };
        in_scope(scope, creates);
        return out;
    };
    const std::vector<std::string> plain = run_with(Scope::none), kept = run_with(Scope::load);
    EXPECT_EQ(kept, plain);
    ASSERT_EQ(plain.size(), 6u);
    EXPECT_NE(plain[0].find("it intersects with prefix 10.0.0.0/16"), std::string::npos) << plain[0];
    EXPECT_NE(plain[2].find("it intersects with address-range 10.1.0.1-10.1.0.9"), std::string::npos) << plain[2];
    EXPECT_EQ(plain[4].rfind("-1 ", 0), std::string::npos) << plain[4];
    EXPECT_EQ(plain[5].rfind("-1 ", 0), std::string::npos) << plain[5];
}

}  // namespace
