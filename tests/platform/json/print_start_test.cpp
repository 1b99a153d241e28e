// The start of a value's compact text: the characters cJSON's own print gives,
// without printing the rest of a large value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "json_print_start.hpp"

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// What quoting the whole print gave: its first 96 characters and "...".
std::string whole_print_start(const cJSON *item) {
    const std::unique_ptr<char, decltype(&free)> p(cJSON_PrintUnformatted(item), &free);
    std::string s = p ? p.get() : "?";
    if (s.size() > 96) s = s.substr(0, 96) + "...";
    return s;
}

TEST(PrintStartTest, TheFirstCharactersOfCjsonsPrint) {
    const std::string long_text(300, 'x');
    std::string many_ones = "[";
    for (int i = 0; i < 120; ++i) many_ones += "1,";
    many_ones += "1]";
    const std::string texts[] = {
        "null", "true", "false", "0", "-0", "17", "-2147483648", "4294967296", "1.5", "-0.1", "1e300", "123456789012345678",
        R"("")", R"("plain")", R"("quote \" backslash \\ slash \/ controls \b\f\n\r\t \u0001\u001f\u007f")",
        "\"caf\xc3\xa9 \\u00e9\"", "[]", "{}", "[[],{}]", R"({"a":1,"b":[true,null,"x"],"c":{"d":{}}})",
        R"({"key \"q\"":"v","":""})", "\"" + long_text + "\"", "[\"" + long_text + "\"]",
        R"({")" + long_text + R"(":1})", many_ones,
    };
    for (const std::string &t : texts) {
        const Json j(cJSON_Parse(t.c_str()), cJSON_Delete);
        ASSERT_TRUE(j) << t;
        EXPECT_EQ(zex::json::print_start(j.get(), 96), whole_print_start(j.get())) << t;
    }
    // Ends of exactly 96 and 97 characters, and a start cut inside an escape.
    for (size_t n : {94u, 95u, 96u, 97u}) {
        const Json s(cJSON_CreateString(std::string(n - 2, 'a').c_str()), cJSON_Delete);
        EXPECT_EQ(zex::json::print_start(s.get(), 96), whole_print_start(s.get())) << n;
        const Json e(cJSON_CreateString((std::string(n - 3, 'a') + "\n").c_str()), cJSON_Delete);
        EXPECT_EQ(zex::json::print_start(e.get(), 96), whole_print_start(e.get())) << n;
    }
    EXPECT_EQ(zex::json::print_start(nullptr, 96), "?");
    cJSON invalid{};
    EXPECT_EQ(zex::json::print_start(&invalid, 96), "?");
    cJSON raw{};
    raw.type = cJSON_Raw;
    EXPECT_EQ(zex::json::print_start(&raw, 96), "?") << "a raw node without its text";
}

// Only the start is printed: the elements after it are never visited, so
// that a node cJSON cannot print behind them does not matter, and a large
// value costs what its first elements cost.
TEST(PrintStartTest, TheRestOfTheValueIsNotVisited) {
    Json big(cJSON_CreateArray(), cJSON_Delete);
    for (int i = 0; i < 1000000; ++i) cJSON_AddItemToArray(big.get(), cJSON_CreateString("element"));
    cJSON *invalid = cJSON_CreateNull();
    invalid->type = cJSON_Invalid;
    cJSON_AddItemToArray(big.get(), invalid);
    EXPECT_EQ(whole_print_start(big.get()), "?") << "cJSON's print fails on the last node";
    std::string first;
    while (first.size() < 95) first += R"("element",)";
    EXPECT_EQ(zex::json::print_start(big.get(), 96), "[" + first.substr(0, 95) + "...");
}

}  // namespace
