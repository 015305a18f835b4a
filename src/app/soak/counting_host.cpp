/*
 * Counts the bytes each connection is handed on their way to the real host's send, and passes each
 * log line to the listener before the host logs it. A count is tied to the socket it began with,
 * so bytesSent reports 0 once the slot holds another socket.
 */
#include "app/soak/counting_host.h"

namespace kivane::soak {

std::uint64_t CountingHost::bytesSent(int slot) const {
  if (slot < 1 || slot > kTableSlots) return 0;
  const QTcpSocket* socket = socketAt(slot);
  const Count& count = counts_[static_cast<std::size_t>(slot)];
  return socket && count.socket.data() == socket ? count.bytes : 0;
}

void CountingHost::send(int slot, std::string_view bytes) {
  if (const QTcpSocket* socket = slot >= 1 && slot <= kTableSlots ? socketAt(slot) : nullptr) {
    Count& count = counts_[static_cast<std::size_t>(slot)];
    // A new socket in the slot, or one freed since, restarts the count from zero before these
    // bytes are added.
    if (count.socket.data() != socket) count = {socket, 0};
    count.bytes += bytes.size();
  }
  TcpHost::send(slot, bytes);
}

void CountingHost::log(std::string_view line) {
  if (listener_) listener_(line);
  TcpHost::log(line);
}

}  // namespace kivane::soak
