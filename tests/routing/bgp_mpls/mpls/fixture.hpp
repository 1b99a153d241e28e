// The MPLS tests' fixture: JSON load into the candidate, attribute setting as
// the command line does it, the area check and the captured log.
#ifndef ZEX_TESTS_MPLS_FIXTURE_HPP
#define ZEX_TESTS_MPLS_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/mpls.h"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace zex::test {

class MplsTest : public BlockTest {
protected:
    ZEXobject_error_description err{};

    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    std::string text() const { return err.text; }
    ZEXconfig_mpls_t &mpls(ZEXconfig_root_t *root = nullptr) { return (root ? root : candidate())->mpls; }
    ZEXconfig_mpls_ldp_t &ldp() { return mpls().ldp; }
    ZEXconfig_mpls_l2vpn_t &l2vpn() { return mpls().l2vpn; }

    // Loads a configuration text into a root (the candidate by default).
    int load(const std::string &json, ZEXconfig_root_t *root = nullptr) {
        if (!root) root = candidate();
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
    }
    // Loads the members of the "mpls" node.
    int load_mpls(const std::string &members) { return load(cat("{\"mpls\":", members, "}")); }
    // Sets an attribute from its text as the command line does (null text
    // removes it), with the record and the log cleared first.
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        ZEXlog_capture_clear();
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    // The MPLS area check of the candidate, with the record and log cleared.
    int validate() {
        ZEXobject_error_description_clear(&err);
        ZEXlog_capture_clear();
        return ZEXconfig_check_mpls(cfgs(), &mpls(), &err);
    }
    // The saved text of a root's "mpls" node.
    std::string save(ZEXconfig_root_t *root = nullptr) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root ? root : candidate(), cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), "mpls"));
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    // The answer of a list's names query, trailing blanks cut, or "(failed)".
    std::string names(ZEXobject_names_get_fn fn, void *list, const char *request) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        const int rc = fn(candidate(), list, request, &buf, &size, &used);
        std::string out = rc == 0 ? (buf ? std::string(buf, used) : "") : "(failed)";
        free(buf);
        while (!out.empty() && (out.back() == ' ' || out.back() == '\0')) out.pop_back();
        return out;
    }
    static bool in_use(const void *e) { return e && (static_cast<const ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active); }
    static bool logged(const std::string &line) { return captured().find(line) != std::string::npos; }
    static std::string warning(const std::string &text) { return cat("%SYS-W-EVENT: WARNING!!! ", text); }
};

}  // namespace zex::test

#endif
