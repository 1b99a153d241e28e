// The shared libraries export exactly what their public headers declare.
//
// The public headers (include/zexconfig/*.h and the platform headers) are
// read preprocessed, so that declarations written through macros are plain C.
// A declaration between "#pragma GCC visibility push(default)" and its pop
// is part of the interface; one inside "push(hidden)" is shared inside the
// library only. The dynamic symbols of the built libraries come from nm.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Decl {
    std::string name;
    std::string header;  // path below the source directory
    bool exported;       // declared with default visibility
    bool in_region;      // between a visibility push and its pop
    bool function;
};

std::string read_file(const std::string &path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool is_ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier that ends right before position `end` (spaces skipped), or "".
std::string ident_before(const std::string &s, size_t end) {
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    size_t b = end;
    while (b > 0 && is_ident_char(s[b - 1])) --b;
    if (b == end || std::isdigit(static_cast<unsigned char>(s[b]))) return "";
    return s.substr(b, end - b);
}

bool has_word(const std::string &s, const std::string &w) {
    for (size_t p = s.find(w); p != std::string::npos; p = s.find(w, p + 1)) {
        const bool left = p == 0 || !is_ident_char(s[p - 1]);
        const bool right = p + w.size() >= s.size() || !is_ident_char(s[p + w.size()]);
        if (left && right) return true;
    }
    return false;
}

// Drops every "__attribute__((...))", balancing the parentheses.
std::string strip_attributes(std::string s) {
    for (size_t p; (p = s.find("__attribute__")) != std::string::npos;) {
        size_t q = s.find('(', p);
        if (q == std::string::npos) break;
        int depth = 0;
        size_t e = q;
        for (; e < s.size(); ++e) {
            if (s[e] == '(') ++depth;
            if (s[e] == ')' && --depth == 0) break;
        }
        s.erase(p, e + 1 - p);
    }
    return s;
}

// One top-level statement of a header: a function or a variable declaration,
// or nothing (types, forward declarations, static inline functions, asserts).
bool classify(const std::string &raw, Decl &d) {
    const std::string s = strip_attributes(raw);
    size_t first = s.find_first_not_of(" \t\n");
    if (first == std::string::npos) return false;
    const std::string t = s.substr(first);
    if (has_word(t, "typedef") || has_word(t, "static") || has_word(t, "_Static_assert")) return false;
    const size_t paren = t.find('(');
    if (paren == std::string::npos) {
        if (!has_word(t, "extern")) return false;
        size_t end = t.size();
        while (end > 0 && (std::isspace(static_cast<unsigned char>(t[end - 1])) || t[end - 1] == ']')) {
            if (t[end - 1] == ']') end = t.rfind('[', end - 1);
            else --end;
        }
        d.name = ident_before(t, end);
        d.function = false;
        return !d.name.empty();
    }
    // "(*name)" first: a pointer to a function, or a function returning one.
    size_t q = paren + 1;
    while (q < t.size() && std::isspace(static_cast<unsigned char>(t[q]))) ++q;
    if (q < t.size() && t[q] == '*') {
        size_t b = q + 1;
        while (b < t.size() && !is_ident_char(t[b])) ++b;
        size_t e = b;
        while (e < t.size() && is_ident_char(t[e])) ++e;
        size_t n = e;
        while (n < t.size() && std::isspace(static_cast<unsigned char>(t[n]))) ++n;
        d.name = t.substr(b, e - b);
        d.function = n < t.size() && t[n] == '(';
        return !d.name.empty() && (d.function || has_word(t, "extern"));
    }
    d.name = ident_before(t, paren);
    d.function = true;
    return !d.name.empty();
}

// The declarations of the public headers in the preprocessed text.
std::vector<Decl> parse_headers(const std::string &text, const std::string &src) {
    std::vector<Decl> out;
    std::string file, stmt;
    std::vector<bool> vis;  // visibility stack: true for default
    int depth = 0;
    auto ours = [&](const std::string &f) {
        if (f.compare(0, src.size() + 1, src + "/") != 0 || f.size() < 2 || f.compare(f.size() - 2, 2, ".h") != 0)
            return false;
        const std::string rel = f.substr(src.size() + 1);
        return rel.compare(0, 17, "include/zexconfig") == 0 || rel.compare(0, 9, "platform/") == 0;
    };
    auto flush = [&]() {
        Decl d;
        if (ours(file) && classify(stmt, d)) {
            d.header = file.substr(src.size() + 1);
            d.exported = !vis.empty() && vis.back();
            d.in_region = !vis.empty();
            out.push_back(d);
        }
        stmt.clear();
    };
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '#') {
            // Line markers name the file the following lines come from.
            const size_t a = line.find('"'), b = line.rfind('"');
            if (line.rfind("#pragma", 0) == 0) {
                if (line.find("visibility push(default)") != std::string::npos) vis.push_back(true);
                else if (line.find("visibility push(hidden)") != std::string::npos) vis.push_back(false);
                else if (line.find("visibility pop") != std::string::npos && !vis.empty()) vis.pop_back();
            } else if (a != std::string::npos && b > a) {
                file = line.substr(a + 1, b - a - 1);
            }
            continue;
        }
        for (char c : line) {
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                // The end of a function body ends its statement.
                if (--depth == 0 && stmt.find(')') != std::string::npos &&
                    stmt.find_last_not_of(" \t\n") == stmt.rfind(')'))
                    stmt.clear();
            } else if (depth == 0) {
                if (c == ';') flush();
                else stmt += c;
            }
        }
        if (depth == 0) stmt += '\n';
    }
    return out;
}

struct Symbols {
    std::map<std::string, char> defined;  // name, nm type letter
};

Symbols dynamic_symbols(const std::string &library) {
    Symbols s;
    const std::string cmd = std::string(ZEX_NM) + " -D " + library;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) {
        std::istringstream ls(buf);
        std::vector<std::string> f;
        for (std::string w; ls >> w;) f.push_back(w);
        if (f.size() == 3) s.defined[f[2]] = f[1][0];
    }
    pclose(p);
    return s;
}

// Linker-made names that every shared object carries.
bool linker_symbol(const std::string &n) {
    static const std::set<std::string> k = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    // AddressSanitizer adds a one-definition indicator beside each global it
    // instruments, whatever the global's visibility.
    return k.count(n) != 0 || n.compare(0, 11, "__odr_asan.") == 0;
}

std::string join(const std::set<std::string> &s) {
    std::string out;
    for (const auto &n : s) out += "  " + n + "\n";
    return out;
}

class Exports : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string text = read_file(ZEX_HEADERS_PP);
        decls_ = new std::vector<Decl>(parse_headers(text, ZEX_SOURCE_DIR));
        lib_ = new Symbols(dynamic_symbols(ZEX_LIBRARY_FILE));
        platform_ = new Symbols(dynamic_symbols(ZEX_PLATFORM_FILE));
    }
    static void TearDownTestSuite() {
        delete decls_;
        delete lib_;
        delete platform_;
    }
    static bool from_platform(const Decl &d) { return d.header.compare(0, 9, "platform/") == 0; }
    static const Decl *find(const std::string &name) {
        for (const Decl &d : *decls_)
            if (d.name == name) return &d;
        return nullptr;
    }
    static std::vector<Decl> *decls_;
    static Symbols *lib_, *platform_;
};
std::vector<Decl> *Exports::decls_;
Symbols *Exports::lib_, *Exports::platform_;

// The parser sees the declarations of every kind the headers use: plain and
// macro-made functions, exported data, function pointers, hidden services.
TEST_F(Exports, ParserFindsKnownDeclarations) {
    struct Case {
        const char *name, *header;
        bool exported, function;
    };
    const Case cases[] = {
        {"ZEXconfig_load", "include/zexconfig/core.h", true, true},
        {"ZEXconfig_units_set_iterator_create", "include/zexconfig/core.h", true, true},
        {"wd_fn", "include/zexconfig/core.h", true, false},
        {"wd_count", "include/zexconfig/core.h", true, false},
        {"ZEXconfig_type_record_get", "include/zexconfig/core.h", false, true},
        {"ZEXconfig_static_nds_names_get", "include/zexconfig/ip.h", true, true},  // made by a macro
        {"update_from_400", "include/zexconfig/migration.h", true, true},
        {"ZEXobject_json_parse", "platform/reflection/zexobject.h", true, true},
        {"ZEXobject_clbks", "platform/reflection/zexobject.h", true, false},
        {"lh_path", "platform/util/lh.h", true, true},
    };
    ASSERT_GT(decls_->size(), 1000u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Decl *d = find(c.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->header, c.header);
        EXPECT_EQ(d->exported, c.exported);
        EXPECT_EQ(d->function, c.function);
    }
    EXPECT_EQ(find("ZEXconfig_interfaces_wan_of"), nullptr);  // static inline: no symbol
}

// A header says for each declaration whether it is part of the interface: a
// new header without the pragmas would leave its functions hidden.
TEST_F(Exports, EveryDeclarationStandsInAVisibilityRegion) {
    std::set<std::string> outside;
    for (const Decl &d : *decls_)
        if (!d.in_region) outside.insert(d.name + " (" + d.header + ")");
    EXPECT_TRUE(outside.empty()) << "declared outside \"#pragma GCC visibility push(default)\" ... \"pop\":\n"
                                 << join(outside);
}

// Every declared name is defined by the library that owns its header.
TEST_F(Exports, EveryDeclarationIsExported) {
    std::set<std::string> missing, misplaced;
    for (const Decl &d : *decls_) {
        if (!d.exported) continue;
        const Symbols &own = from_platform(d) ? *platform_ : *lib_;
        const Symbols &other = from_platform(d) ? *lib_ : *platform_;
        if (other.defined.count(d.name)) misplaced.insert(d.name + " (" + d.header + ")");
        else if (!own.defined.count(d.name))
            missing.insert(d.name + " (" + d.header + ")");
    }
    EXPECT_TRUE(missing.empty()) << "declared but not exported:\n" << join(missing);
    EXPECT_TRUE(misplaced.empty()) << "exported by the other library:\n" << join(misplaced);
}

// Nothing is exported that no public header declares for the interface; no
// C++ name at all.
TEST_F(Exports, NothingElseIsExported) {
    std::map<std::string, const Decl *> by_name;
    for (const Decl &d : *decls_) by_name.emplace(d.name, &d);
    for (const Symbols *lib : {lib_, platform_}) {
        std::set<std::string> extra, cxx, hidden;
        for (const auto &[name, type] : lib->defined) {
            if (linker_symbol(name)) continue;
            if (name.compare(0, 2, "_Z") == 0) {
                cxx.insert(name);
                continue;
            }
            const auto it = by_name.find(name);
            if (it == by_name.end()) extra.insert(name);
            else if (!it->second->exported) hidden.insert(name);
        }
        const char *which = lib == lib_ ? ZEX_LIBRARY_FILE : ZEX_PLATFORM_FILE;
        EXPECT_TRUE(extra.empty()) << which << " exports names that no public header declares:\n" << join(extra);
        EXPECT_TRUE(cxx.empty()) << which << " exports C++ names:\n" << join(cxx);
        EXPECT_TRUE(hidden.empty()) << which << " exports library-internal names:\n" << join(hidden);
    }
}

// Exported data keeps its kind: the watchdog hook and counter are data, the
// entry points are code.
TEST_F(Exports, SymbolKinds) {
    struct Case {
        const Symbols *lib;
        const char *name;
        bool code;
    };
    const Case cases[] = {{lib_, "wd_fn", false},          {lib_, "wd_count", false}, {lib_, "ZEXconfig_check_configs", true},
                          {platform_, "ZEXobject_clbks", false}, {platform_, "ZEXobject_clear", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto it = c.lib->defined.find(c.name);
        ASSERT_NE(it, c.lib->defined.end());
        EXPECT_EQ(it->second == 'T', c.code) << it->second;
    }
}

}  // namespace
