#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "zexconfig_ike.h"

namespace {

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> w;
    while (!s.empty()) {
        size_t start = s.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        s.remove_prefix(start);
        size_t end = s.find(' ');
        w.push_back(s.substr(0, end));
        if (end == std::string_view::npos) break;
        s.remove_prefix(end);
    }
    return w;
}

bool copy_word(char *field, size_t size, std::string_view w) {
    if (w.size() >= size) return false;
    memcpy(field, w.data(), w.size());
    field[w.size()] = '\0';
    return true;
}

}  // namespace

extern "C" int ZEXconfig_ike_subnet_name_parse(const char *name, void *out) {
    if (!name || !out) return -1;
    const std::vector<std::string_view> w = words(name);
    if (w.size() < 3 || w.size() > 5) return -1;

    ZEXconfig_ike_subnet_t s;
    memcpy(&s, out, sizeof s);
    memset(reinterpret_cast<char *>(&s) + sizeof s.hdr, 0, sizeof s - sizeof s.hdr);
    s.port = -1;
    if (!copy_word(s.gateway, sizeof s.gateway, w[0])) return -1;
    if (w[1] == "l") s.local = 1;
    else if (w[1] != "r") return -1;
    if (w[2] == "any") s.any = 1;
    else if (w[2] == "dynamic") s.dynamic = 1;
    else if (network_ip_parse_prefix(std::string(w[2]).c_str(), &s.prefix) != 0) return -1;
    if (w.size() >= 4 && !copy_word(s.protocol, sizeof s.protocol, w[3])) return -1;
    if (w.size() == 5) {
        uint32_t port = 0;
        auto [p, ec] = std::from_chars(w[4].data(), w[4].data() + w[4].size(), port);
        if (ec != std::errc() || p != w[4].data() + w[4].size() || port > 65535) return -1;
        s.port = static_cast<int32_t>(port);
    }
    memcpy(out, &s, sizeof s);
    return 0;
}
