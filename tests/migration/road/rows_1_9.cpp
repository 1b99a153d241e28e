// Rows of the upgrade road for the steps from formats 1 to 9.
#include "migration/road/rows.hpp"

namespace {

const zex_test::road::Rows kRows{
    {1, "IKE gateways as an array", R"({"security":{"ike":{"gateways":[{"version":"ikev2","policy":"p1"}]}}})"},
};

}  // namespace
