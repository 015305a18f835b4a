// The address of the launch parameters as the game connection reads it.
#include "client/ui/game_connection.h"

#include <gtest/gtest.h>

namespace kivane::client {
namespace {

TEST(GameConnection, SplitsTheHostFromItsPort) {
  struct Case {
    const char* what;
    const char* address;
    const char* host;
    quint16 port;  // 7772 is the default
  };
  const Case cases[] = {
      {"a plain host", "192.0.2.7", "192.0.2.7", 7772},
      {"host:port", "192.0.2.7:7800", "192.0.2.7", 7800},
      {"a name and the highest port", "game.example:65535", "game.example", 65535},
      {"[v6]:port", "[2001:db8::7]:7800", "2001:db8::7", 7800},
      {"[v6] without a port", "[2001:db8::7]", "2001:db8::7", 7772},
      {"a bare v6 address, its last group no port", "2001:db8::7:7800", "2001:db8::7:7800", 7772},
      {"the v6 loopback", "::1", "::1", 7772},
      {"a port that is no number", "192.0.2.7:http", "192.0.2.7:http", 7772},
      {"port 0", "192.0.2.7:0", "192.0.2.7:0", 7772},
      {"a port past 65535", "192.0.2.7:65536", "192.0.2.7:65536", 7772},
      {"a bad port after [v6]", "[::1]:0", "[::1]:0", 7772},
      {"no host before the port", ":7800", ":7800", 7772},
      {"a port with a plus sign", "192.0.2.7:+7800", "192.0.2.7", 7800},
  };
  for (const Case& c : cases) {
    const HostAndPort got = splitHostAndPort(QString::fromLatin1(c.address), 7772);
    EXPECT_EQ(got.host.toStdString(), c.host) << c.what;
    EXPECT_EQ(got.port, c.port) << c.what;
  }
}

}  // namespace
}  // namespace kivane::client
