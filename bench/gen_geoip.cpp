/*
 * Builds the GeoIP member as JSON text, cutting the overrides to the list's capacity.
 */
#include "gen_geoip.hpp"

#include <algorithm>

#include "zexconfig/security_firewall.h"

namespace zex::bench {

std::string generate_geoip(int overrides) {
    static const char *const kCountries[] = {"de", "fr", "nl", "se", "fi", "pl", "it", "es"};
    std::string out = R"("geoip":{"logging":true,"overrides":{)";
    // Zero overrides leave an empty object; i = 8 wraps round the countries to "group9 de".
    for (int i = 0; i < std::min(overrides, ZEXCONFIG_GEOIP_OVERRIDES_CNT); ++i)
        out += std::string(i ? "," : "") + "\"group" + std::to_string(i + 1) + " " + kCountries[i % 8] + "\":{}";
    return out + "}}";
}

}  // namespace zex::bench
