// A rule that several areas apply has one home. The MTU: its numbers are the
// constants of zexconfig/mtu.h, the jumbo-frames question is asked of one
// helper, and the system's switch is read only by the system node's own
// query. The load average: its numbers are those of zexconfig/load_average.h.
// Each area keeps its own refusal text. Migration is not scanned: an upgrade
// step writes the numbers of the format it upgrades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "source_tree.hpp"
#include "tokens.hpp"

namespace {

using zex::test::seams::kSource;
using zex::test::seams::library_sources;
using zex::test::seams::read_file;
using zex::test::seams::Token;
using zex::test::seams::tokenize;
using Tokens = std::vector<Token>;

// A rule's numbers, and the fragment of the names (lower case, without
// underscores) of the fields and constants that hold them.
const struct Rule {
    const char *name, *header;
    std::set<std::string> numbers;
} kRules[] = {
    {"mtu", "zexconfig/mtu.h", {"552", "1280", "1500", "10000"}},
    {"loadaverage", "zexconfig/load_average.h", {"5", "300"}},
};
const std::set<std::string> kCompare = {"=", "==", "!=", "<", "<=", ">", ">=", ","};

bool rule_name(const Rule &r, const Token &t) {
    if (t.kind != Token::kName) return false;
    std::string low;
    for (const char c : t.text)
        if (c != '_') low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return low.find(r.name) != std::string::npos;
}
bool compares(const Token &t) { return t.kind == Token::kPunct && kCompare.count(t.text); }
bool rule_number(const Rule &r, const Token &t) { return t.kind == Token::kNumber && r.numbers.count(t.text); }

// Where a name of the rule meets one of its numbers: "mtu = 1500",
// "kMtuMax = 10000", "v > 1500 ... mtu", "ZEX_SET_U32(c->mtu, 1500)".
std::vector<size_t> spelled_numbers(const Rule &r, const Tokens &t) {
    std::vector<size_t> at;
    for (size_t i = 0; i + 2 < t.size(); ++i)
        if ((rule_name(r, t[i]) && compares(t[i + 1]) && rule_number(r, t[i + 2])) ||
            (rule_number(r, t[i]) && compares(t[i + 1]) && !t[i + 1].is(",") && rule_name(r, t[i + 2])))
            at.push_back(t[i].at);
    return at;
}

// A read of the switch itself: `.jumbo` or `->jumbo`.
bool reads_switch(const Tokens &t) {
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i].kind == Token::kName && t[i].text == "jumbo" && (t[i - 1].is(".") || t[i - 1].is("->"))) return true;
    return false;
}

bool calls(const Tokens &t, const char *name) {
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i].kind == Token::kName && t[i].text == name && t[i + 1].is("(")) return true;
    return false;
}

const std::regex kJumboRefusal(R"(jumbo-frames\W*first)");

bool refuses_without_jumbo(const Tokens &t) {
    for (const Token &x : t)
        if (x.kind == Token::kString && std::regex_search(x.text, kJumboRefusal)) return true;
    return false;
}

size_t line_of(const std::string &text, size_t at) { return 1 + std::count(text.begin(), text.begin() + at, '\n'); }

TEST(SharedRules, TheScanSeesWhatItLooksFor) {
    const Rule &mtu = kRules[0], &load = kRules[1];
    EXPECT_EQ(spelled_numbers(mtu, tokenize("p->mtu = 1500; uint32_t kMtuMax = 10000, x = 1;")).size(), 2u);
    EXPECT_EQ(spelled_numbers(mtu, tokenize("if (1500 < mtu) f(); ZEX_SET_U32(c->mtu, 1500);")).size(), 2u);
    EXPECT_TRUE(spelled_numbers(mtu, tokenize("p->mtu = ZEXCONFIG_MTU_STANDARD; burst = 1500; // mtu = 1500\n")).empty());
    EXPECT_EQ(spelled_numbers(load, tokenize("t->load_average = 5; constexpr uint32_t kLoadAverageMax = 300;")).size(), 2u);
    EXPECT_TRUE(spelled_numbers(load, tokenize("t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL; ttl = 5;")).empty());
    EXPECT_TRUE(reads_switch(tokenize("if (r->system.jumbo) return 0;")));
    EXPECT_FALSE(reads_switch(tokenize("zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, jumbo), \"jumbo\")")));
    EXPECT_TRUE(refuses_without_jumbo(tokenize(R"(w(e, "please enable \"system jumbo-frames\" first");)")));
}

TEST(SharedRules, OneHomeForTheNumbersAndTheJumboSwitch) {
    size_t files = 0, refusing = 0;
    for (const auto &rel : library_sources({"migration"})) {
        ++files;
        const std::string text = read_file(kSource / rel);
        const Tokens t = tokenize(text);
        const std::string f = rel.generic_string();
        for (const Rule &r : kRules)
            for (const size_t at : spelled_numbers(r, t))
                ADD_FAILURE() << f << ":" << line_of(text, at) << " spells a number of the " << r.name << " rule: use the constants of "
                              << r.header;
        if (f.rfind("services/system/", 0) != 0) {
            EXPECT_FALSE(reads_switch(t)) << f << " reads the jumbo-frames switch: ask ZEXconfig_mtu_needs_jumbo_frames";
        }
        if (refuses_without_jumbo(t)) {
            ++refusing;
            // The tunnels hand their text to the shared check, which asks the helper.
            EXPECT_TRUE(calls(t, "ZEXconfig_mtu_needs_jumbo_frames") || calls(t, "check_mtu"))
                << f << " refuses an MTU for want of jumbo frames without asking ZEXconfig_mtu_needs_jumbo_frames";
        }
    }
    EXPECT_GT(files, 400u);
    EXPECT_GT(refusing, 10u) << "the refusal texts were not found";
}

}  // namespace
