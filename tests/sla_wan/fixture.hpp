// A configuration block for the IP SLA and WAN areas: configuration text
// loaded into the candidate, attributes set as a command line sets them, and
// the area checks run on the candidate.
#ifndef ZEX_TESTS_SLA_WAN_FIXTURE_HPP
#define ZEX_TESTS_SLA_WAN_FIXTURE_HPP

#include <string>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"

namespace zex::test {

class SlaWanTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        clear();
    }
    int load(const std::string &text) { return ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE); }
    void must_load(const std::string &text) { ASSERT_EQ(load(text), 0) << text << "\n" << captured(); }
    const char *text() const { return err.text; }
    void clear() { ZEXobject_error_description_clear(&err); }
    // Sets an attribute from its text, the checks run first.
    int set(void *node, const char *key, const char *value) {
        clear();
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    int validate() {
        clear();
        return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err);
    }

    ZEXconfig_sla_t &sla() { return candidate()->sla; }
    ZEXconfig_sla_test_t *test(int number) {
        const int i = ZEXconfig_sla_tests_search_test_by_number(&sla().tests, number, candidate());
        return i < 0 ? nullptr : &sla().tests.element[i];
    }
    ZEXconfig_sla_responder_t *responder(const char *vrf) {
        const int i = ZEXconfig_sla_responders_search(&sla().responders, vrf, candidate());
        return i < 0 ? nullptr : &sla().responders.element[i];
    }

    ZEXobject_error_description err{};
};

}  // namespace zex::test

#endif
