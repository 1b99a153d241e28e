// A configuration block for the IP SLA and WAN areas: configuration text
// loaded into the candidate, attributes set as a command line sets them, and
// the area checks run on the candidate.
#ifndef ZEX_TESTS_SLA_WAN_FIXTURE_HPP
#define ZEX_TESTS_SLA_WAN_FIXTURE_HPP

#include <string>

#include "fixture/area.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"

namespace zex::test {

class SlaWanTest : public AreaTest {
protected:
    ZEXconfig_sla_t &sla() { return candidate()->sla; }
    ZEXconfig_sla_test_t *test(int number) {
        const int i = ZEXconfig_sla_tests_search_test_by_number(&sla().tests, number, candidate());
        return i < 0 ? nullptr : &sla().tests.element[i];
    }
    ZEXconfig_sla_responder_t *responder(const char *vrf) {
        const int i = ZEXconfig_sla_responders_search(&sla().responders, vrf, candidate());
        return i < 0 ? nullptr : &sla().responders.element[i];
    }

};

}  // namespace zex::test

#endif
