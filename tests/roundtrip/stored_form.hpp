// The road every stored form of a configuration must pass, whatever wrote
// it (a router of an older format, the example, the benchmark's generator):
// it loads (an older format is upgraded on the way), validates and saves; the
// saved text loads back into a reset candidate, validates again and saves
// the same bytes again. The loads read nothing of the parsed text that they
// gave back.
#ifndef ZEX_TESTS_ROUNDTRIP_STORED_FORM_HPP
#define ZEX_TESTS_ROUNDTRIP_STORED_FORM_HPP

#include <cstring>
#include <string>

#include <cjson/cJSON.h>

#include "fixture/block.hpp"
#include "json_arena.hpp"

namespace zex::test {

namespace stored_form_detail {

inline std::string reasons(const char *step, const ZEXobject_error_description &err, ZEXobject_error_ctx *nat) {
    std::string out = std::string(step) + ": " + err.text;
    for (uint32_t i = 0; nat && i < ZEXobject_error_ctx_count(nat); ++i)
        out += std::string(" [") + ZEXobject_error_ctx_key(nat, i) + ": " + ZEXobject_error_ctx_text(nat, i) + "]";
    return out;
}

}  // namespace stored_form_detail

// The first step of the road that the text does not pass, with its reasons
// (the record's text, the NAT context's, the log's error lines); empty when
// it passes them all. The files go to `dir`, below the path prefix that the
// caller has set (an upgrade writes its work files there).
inline std::string stored_form_fault(const std::string &dir, const std::string &text) {
    ZEXconfigs *cfgs = block();
    ZEXobject_error_description err;
    ZEXobject_error_ctx *nat = nullptr;
    const std::string in = dir + "/stored.json", saved = dir + "/saved.json", again = dir + "/again.json";
    // Each load clears what its fill is done with at once, where a load
    // gives back only whole pages: a stored form that reads what it gave
    // back fails its road.
    auto load = [&](const std::string &path) {
        reset_root(&cfgs->candidate);
        ZEXlog_capture_clear();
        ZEXobject_error_description_clear(&err);
        const bool was = zex::json::ArenaTree::poison_drops();
        zex::json::ArenaTree::poison_drops() = true;
        const int rc = ZEXconfig_load(cfgs, path.c_str(), ZEXCONFIG_CANDIDATE, 1, &err);
        zex::json::ArenaTree::poison_drops() = was;
        return rc;
    };
    auto check = [&] {
        ZEXobject_error_description_clear(&err);
        nat = nat_context();
        return ZEXconfig_check_configs(cfgs, nullptr, nat, &err);
    };
    auto save = [&](const std::string &path) {
        return ZEXconfig_save(cfgs, path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0) == 0 ? read_file(path) : std::string();
    };
    write_file(in, text);
    if (load(in) != 0) return "load: " + std::string(err.text) + captured();
    if (check() != 0) return stored_form_detail::reasons("validate", err, nat);
    const std::string first = save(saved);
    if (first.empty()) return "save: " + captured();
    if (load(saved) != 0) return "reload of the saved text: " + std::string(err.text) + captured();
    if (check() != 0) return stored_form_detail::reasons("validate after the reload", err, nat);
    const std::string second = save(again);
    if (second != first) return "the second save differs from the first";
    return std::string();
}

// A saved file's text without its blanks, to look for a member in.
inline std::string minified(std::string text) {
    cJSON_Minify(text.data());
    text.resize(strlen(text.c_str()));
    return text;
}

}  // namespace zex::test

#endif
