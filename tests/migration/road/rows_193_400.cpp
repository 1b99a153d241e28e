// Rows of the upgrade road for the steps from format 193 on.
#include "migration/road/rows.hpp"

namespace {

const zex_test::road::Rows kRows{
    {400, "an empty file", R"({})"},
};

}  // namespace
