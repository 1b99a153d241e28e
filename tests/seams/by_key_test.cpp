// The data seam: a subsystem reads another's nodes through the owner's typed
// records (or a service of its header), never by JSON key through the
// descriptors.
#include <gtest/gtest.h>

#include "source_tree.hpp"
#include "tokens.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zex::test::seams::kSource;
using zex::test::seams::read_file;
using zex::test::seams::Token;
using zex::test::seams::tokenize;

// The by-key readers of core/iface_rules.hpp, those of the interface
// questions and the framework's, and the names of the readers core has given
// up (one brought back under its old name is seen): each with the number of its
// arguments and the place of its key, so that a typed helper that shares a
// reader's name but not its arguments (text_of(value, size, field),
// number_of(bridge)) is not taken for it.
const struct Reader {
    const char *name;
    size_t min_args, max_args, key;
} kReaders[] = {
    {"node_at", 2, 2, 1},  // node_at(node, {"key", ...})
    {"flag_set", 2, 2, 1},
    {"number_of", 3, 3, 1},
    {"text_of", 2, 2, 1},
    {"attr_ptr", 2, 2, 1},
    {"attr_ref", 2, 2, 1},
    {"child_ref", 2, 2, 1},
    {"attr_of", 2, 3, 1},
    {"u32_attr", 2, 2, 1},
    {"ZEXobject_ATTR_ptr_get_by_name", 2, 2, 1},
    {"ZEXobject_MAP_search_element_ref", 2, 2, 1},
    {"ZEXobject_ATTR_search_ref", 2, 2, 1},
    {"ZEXobject_ATTR_set_from_text", 6, 6, 2},
};

using Tokens = std::vector<Token>;

bool member_access(const Tokens &t, size_t i) { return i > 0 && (t[i - 1].is(".") || t[i - 1].is("->")); }

const std::set<std::string> kKeywords = {"return", "co_return", "throw", "case", "else", "do", "sizeof", "co_await", "new", "alignof"};

// A name that a type stands before declares or defines the function (int
// number_of(const char *name, ...)); one after a keyword is called.
bool declared(const Tokens &t, size_t i) { return i > 0 && t[i - 1].kind == Token::kName && !kKeywords.count(t[i - 1].text); }

// Tokens [from, to) declare a parameter: a type's name stands right before
// another name (const char *key), which no expression writes.
bool parameter(const Tokens &t, size_t from, size_t to) {
    for (size_t k = from; k + 1 < to; ++k)
        if (t[k].kind == Token::kName && t[k + 1].kind == Token::kName && !kKeywords.count(t[k].text)) return true;
    return false;
}

// The index of the token that closes the bracket opened at t[i], or t.size().
size_t closing(const Tokens &t, size_t i) {
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].is("(") || t[i].is("[") || t[i].is("{")) ++depth;
        if ((t[i].is(")") || t[i].is("]") || t[i].is("}")) && --depth == 0) return i;
    }
    return t.size();
}

// The names that a file binds to a value holding a string literal under
// const or constexpr (const char *key = "vrf", constexpr const char *kKeys[] =
// {...}, const std::string kName{"x"}), and its #defines of a string literal.
std::set<std::string> named_keys(const Tokens &t) {
    std::set<std::string> out;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].is("#") && t[i + 1].kind == Token::kName && t[i + 1].text == "define" && i + 3 < t.size() &&
            t[i + 2].kind == Token::kName && t[i + 3].kind == Token::kString)
            out.insert(t[i + 2].text);
        if (!t[i].is("=") && !t[i].is("{")) continue;
        // The declared name: before the sign, or before its array bounds.
        size_t n = i;
        while (n > 0 && t[n - 1].is("]")) {
            size_t open = n - 1;
            for (int depth = 0; open > 0; --open) {
                if (t[open].is("]")) ++depth;
                if (t[open].is("[") && --depth == 0) break;
            }
            n = open;
        }
        if (n == 0 || t[n - 1].kind != Token::kName || member_access(t, n - 1)) continue;
        bool constant = false;
        for (size_t b = n - 1; b > 0 && !t[b - 1].is(";") && !t[b - 1].is("{") && !t[b - 1].is("}") && !t[b - 1].is(")"); --b)
            if (t[b - 1].text == "const" || t[b - 1].text == "constexpr") constant = true;
        if (!constant) continue;
        // Its initializer: to the end of the declarator.
        const size_t end = t[i].is("{") ? closing(t, i) : i;
        bool literal = false;
        for (size_t k = i + 1, depth = 0; k < t.size(); ++k) {
            if (t[k].is("(") || t[k].is("[") || t[k].is("{")) ++depth;
            if (t[k].is(")") || t[k].is("]") || t[k].is("}")) {
                if (depth == 0) break;
                --depth;
            }
            if (depth == 0 && (t[k].is(";") || t[k].is(","))) break;
            if (t[k].kind == Token::kString) literal = true;
            if (t[i].is("{") && k >= end) break;
        }
        if (literal) out.insert(t[n - 1].text);
    }
    return out;
}

// The by-key reads of a source: each a reader called with a string literal,
// or a name the file binds to one, in its key argument; the lines they start on.
std::vector<size_t> by_key_calls(const std::string &text) {
    const Tokens t = tokenize(text);
    const std::set<std::string> keys = named_keys(t);
    std::vector<size_t> lines;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Token::kName || !t[i + 1].is("(") || member_access(t, i) || declared(t, i)) continue;
        const Reader *r = std::find_if(std::begin(kReaders), std::end(kReaders), [&](const Reader &x) { return t[i].text == x.name; });
        if (r == std::end(kReaders)) continue;
        // The arguments, split at the commas outside brackets.
        const size_t close = closing(t, i + 1);
        std::vector<std::pair<size_t, size_t>> args;
        size_t from = i + 2;
        for (size_t k = i + 2, depth = 0; k <= close && k < t.size(); ++k) {
            if (k == close || (depth == 0 && t[k].is(","))) {
                if (k > from) args.emplace_back(from, k);
                from = k + 1;
                continue;
            }
            if (t[k].is("(") || t[k].is("[") || t[k].is("{")) ++depth;
            if (t[k].is(")") || t[k].is("]") || t[k].is("}")) --depth;
        }
        if (args.size() < r->min_args || args.size() > r->max_args || parameter(t, args[r->key].first, args[r->key].second)) continue;
        bool by_key = false;
        for (size_t k = args[r->key].first; k < args[r->key].second; ++k)
            by_key = by_key || t[k].kind == Token::kString || (t[k].kind == Token::kName && !member_access(t, k) && keys.count(t[k].text));
        if (by_key) lines.push_back(1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(t[i].at), '\n')));
    }
    return lines;
}

// Files that still read nodes by key and await their typed reads. The list
// only shrinks: a file that reads by key and is not listed fails, and so does
// a listed file that reads nothing by key any more.
const std::map<std::string, std::string> kNotTypedYet = {
    // The questions asked of any interface (its MTU, shutdown state, mode,
    // zone, firewall switch, local address and bridge group) stay by key:
    // they are answered from whichever of those attributes the element found
    // for the descriptor has, and an element without one answers so.
    {"interfaces/ports/queries.cpp", "answers from whichever attribute the element has"},
};

// The rule on small texts: a reader called with a literal key, or a key held
// in a named constant, counts wherever the call's arguments stand; the same
// names reading a record's own field, a key held in a variable, or only named
// in a comment or a string do not.
TEST(ByKey, RuleSeesWholeCallsWithALiteralOrNamedKey) {
    const struct {
        const char *text;
        size_t calls;
    } kCases[] = {
        {"const char *vrf = zex::core::text_of(node, \"vrf\");\n"
         "const void *z = node_at(root->security, {\"zones\"});\n"
         "if (zex::core::flag_set(n, \"enable\")) return;\n",
         3},
        {"dhcp = attr_by_name(ZEXobject_OBJ_get(ip, child_ref(ip, \"dhcp-client\")), key);\n"
         "const void *en = attr_of(iface, \"enable\");\n",
         2},
        {"const std::string zone = text_of(value, size, sizeof t->security_zone);\n"
         "const uint32_t n = number_of(b);\n"
         "const void *v = attr_ptr(node, key);\n",
         0},
        // The key on the next line, or the call split at every argument.
        {"const char *vrf = text_of(node,\n    \"vrf\");\n", 1},
        {"uint32_t m;\nif (number_of(\n  node,\n  \"mtu\",\n  m)) return m;\n", 1},
        // A key held in a named constant, a #define or a table of keys.
        {"constexpr const char *kVrf = \"vrf\";\nconst char *v = text_of(node, kVrf);\n", 1},
        {"#define ZEX_KEY \"wan\"\nconst void *w = node_at(rec, {ZEX_KEY});\n", 1},
        {"const char *const kKeys[] = {\"wan\", \"ipv6_wan\"};\nauto *c = ZEXobject_MAP_search_element_ref(rec, kKeys[v6]);\n", 1},
        {"const char *key = v6 ? \"ipv6_wan\" : \"wan\";\nauto *c = ZEXobject_MAP_search_element_ref(rec, key);\n", 1},
        {"const std::string kName{\"vrf\"};\nconst char *v = text_of(node, kName.c_str());\n", 1},
        // A setter by key is a read of the owner's layout as much as a getter.
        {"ZEXobject_ATTR_set_from_text(root, port, \"vrf\", name, err, nullptr);\n", 1},
        {"ZEXobject_ATTR_set_from_text(root, port, key, name, err, nullptr);\n", 0},
        // Typed helpers that share a reader's name, with a literal nearby.
        {"if (text_of(b->vrf, sizeof b->vrf, sizeof b->vrf) == \"x\") return;\n", 0},
        {"log(\"bridge %d\", number_of(b), \"up\");\n", 0},
        {"std::string w = zex::iface::text_of(value, size, sizeof(\"abc\"));\n", 0},
        // A member function of that name, a reader named in a comment or a
        // string, and a key variable that only shares a constant's field name.
        {"const char *s = parser.text_of(node, \"vrf\");\n", 0},
        {"// text_of(node, \"vrf\") was the old way\n/* flag_set(n, \"enable\") */\n", 0},
        {"const char *doc = \"text_of(node, \\\"vrf\\\")\";\nconst char *r = R\"(attr_ptr(n, \"x\"))\";\n", 0},
        {"const struct R { const char *key; } r = {\"vrf\"};\nconst void *v = attr_ptr(node, r.key);\n", 0},
        // A reader's own declaration or definition, whose parameter names a
        // file may also give its constants, and a call after a keyword.
        {"const char *fn = \"x\";\nint number_of(const char *name, const char *fn, int line);\n", 0},
        {"const char *text_of(const void *node, const char *key = \"vrf\");\n", 0},
        {"return text_of(node, \"vrf\");\n", 1},
        // Every reader but the setter (shown above) with a literal key in its key argument.
        {"node_at(n, {\"a\", \"b\"}); flag_set(n, \"a\"); number_of(n, \"a\", v); text_of(n, \"a\"); attr_ptr(n, \"a\");\n"
         "attr_ref(n, \"a\"); child_ref(n, \"a\"); attr_of(n, \"a\", &s); u32_attr(n, \"a\");\n"
         "ZEXobject_ATTR_ptr_get_by_name(n, \"a\"); ZEXobject_MAP_search_element_ref(n, \"a\");\n"
         "ZEXobject_ATTR_search_ref(n, \"a\");\n",
         12},
    };
    for (const auto &c : kCases) EXPECT_EQ(by_key_calls(c.text).size(), c.calls) << c.text;
    // A call is placed on the line it starts on.
    EXPECT_EQ(by_key_calls("int a;\n\nconst char *v = text_of(\n  node, \"vrf\");\n"), std::vector<size_t>{3});
}

// Migration reads JSON documents, where a key is the only address, and the
// reflection framework (platform/) defines the readers; neither is scanned,
// nor are the tests, the benchmark and the build trees.
TEST(ByKey, NoSourceReadsAnotherSubsystemsNodeByKey) {
    std::map<std::string, std::vector<size_t>> reading;
    size_t files = 0;
    for (const auto &top : fs::directory_iterator(kSource)) {
        const std::string dir = top.path().filename().string();
        if (!top.is_directory() || dir == "tests" || dir == "bench" || dir == "platform" || dir == "migration" ||
            dir.rfind("build", 0) == 0 || dir[0] == '.')
            continue;
        for (const auto &e : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h" && ext != ".c")) continue;
            const std::string rel = fs::relative(e.path(), kSource).string();
            ++files;
            if (rel == "core/node_read.hpp") continue;
            const std::vector<size_t> lines = by_key_calls(read_file(e.path()));
            if (!lines.empty()) reading[rel] = lines;
        }
    }
    EXPECT_GT(files, 100u);
    for (const auto &[f, lines] : reading)
        for (const size_t line : lines)
            EXPECT_TRUE(kNotTypedYet.count(f)) << f << ":" << line << " reads a node by key: read the owner's typed record";
    for (const auto &[f, why] : kNotTypedYet)
        EXPECT_TRUE(reading.count(f)) << f << " reads nothing by key any more: delete it from the list (" << why << ")";
}

}  // namespace
