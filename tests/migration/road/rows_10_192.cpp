// Rows of the upgrade road for the steps from formats 10 to 192.
#include "migration/road/rows.hpp"

namespace {

const zex_test::road::Rows kRows{
    {19, "dhcp-client lease time", R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"dhcp_mode":true}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"lease_time":86400}}}})"},
};

}  // namespace
