#include "host_fixture.h"

namespace kivane::testing {
namespace {

using Seats = HostFixture;

TEST_F(Seats, FirstConnectionGetsSlotOne) {
  EXPECT_EQ(connect(), 1);
  EXPECT_EQ(take(1), (std::vector<std::string>{"CMD_sendlogininfo+1"}));
}

}  // namespace
}  // namespace kivane::testing
