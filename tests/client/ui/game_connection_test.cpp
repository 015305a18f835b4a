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
    quint16 port;         // 7772 is the default
    const char* badPort;  // a port given that is none; null when the port is good
  };
  const Case cases[] = {
      {"a plain host", "192.0.2.7", "192.0.2.7", 7772, nullptr},
      {"host:port", "192.0.2.7:7800", "192.0.2.7", 7800, nullptr},
      {"a name and the highest port", "game.example:65535", "game.example", 65535, nullptr},
      {"[v6]:port", "[2001:db8::7]:7800", "2001:db8::7", 7800, nullptr},
      {"[v6] without a port", "[2001:db8::7]", "2001:db8::7", 7772, nullptr},
      {"a bare v6 address, its last group no port", "2001:db8::7:7800", "2001:db8::7:7800", 7772,
       nullptr},
      {"the v6 loopback", "::1", "::1", 7772, nullptr},
      {"no host before the port", ":7800", ":7800", 7772, nullptr},
      {"a port with a plus sign", "192.0.2.7:+7800", "192.0.2.7", 7800, nullptr},
      // A port that is none is said to be so, not looked up as part of the name.
      {"a port that is no number", "192.0.2.7:http", "192.0.2.7", 7772, "http"},
      {"port 0", "192.0.2.7:0", "192.0.2.7", 7772, "0"},
      {"a port past 65535", "192.0.2.7:65536", "192.0.2.7", 7772, "65536"},
      {"a colon and no port", "192.0.2.7:", "192.0.2.7", 7772, ""},
      {"a bad port after [v6]", "[::1]:0", "::1", 7772, "0"},
  };
  for (const Case& c : cases) {
    const HostAndPort got = splitHostAndPort(QString::fromLatin1(c.address), 7772);
    EXPECT_EQ(got.host.toStdString(), c.host) << c.what;
    EXPECT_EQ(got.port, c.port) << c.what;
    EXPECT_EQ(got.portOk, c.badPort == nullptr) << c.what;
    if (c.badPort) {
      EXPECT_EQ(got.badPort.toStdString(), c.badPort) << c.what;
    }
  }
}

}  // namespace
}  // namespace kivane::client
