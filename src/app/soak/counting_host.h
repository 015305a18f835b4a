#pragma once
// The real host shell with two taps for the soak: how many bytes it has handed to each
// connection, and its event lines.

#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "host/net/tcp_host.h"

namespace kivane::soak {

// A TcpHost that counts, per connection, the bytes the core sends it, and passes every event
// line to a listener. The count tells when a client has received all the host sent it: then the
// client's mirror must equal the host's state.
class CountingHost : public TcpHost {
 public:
  using TcpHost::TcpHost;

  // Bytes sent to the connection now bound to `slot` since it was accepted; 0 when none is.
  std::uint64_t bytesSent(int slot) const;
  void onLog(std::function<void(std::string_view)> listener) { listener_ = std::move(listener); }

  void send(int slot, std::string_view bytes) override;
  void log(std::string_view line) override;

 private:
  struct Count {
    // Tells one connection from the next in the same slot; it goes null when the socket is
    // freed, so an address used again by a new socket still starts a new count.
    QPointer<const QTcpSocket> socket;
    std::uint64_t bytes = 0;
  };
  std::array<Count, kTableSlots + 1> counts_{};
  std::function<void(std::string_view)> listener_;
};

}  // namespace kivane::soak
