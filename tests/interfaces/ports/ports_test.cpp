#include "fixture/block.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"

class PortsTest : public zex::test::BlockTest {};

TEST_F(PortsTest, Placeholder) { EXPECT_NE(candidate(), nullptr); }
