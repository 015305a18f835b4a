#pragma once
// Reads a fuzzer's bytes as a script of small operations: one byte picks the next operation, the
// bytes after it are its arguments. Running out of bytes ends the script.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kivane::fuzzing {

class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  bool done() const { return at_ >= bytes_.size(); }
  std::uint8_t byte() { return done() ? 0 : bytes_[at_++]; }
  // Up to `length` bytes (fewer at the end).
  std::string_view take(std::size_t length) {
    const std::size_t n = length < bytes_.size() - at_ ? length : bytes_.size() - at_;
    const std::string_view taken(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return taken;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace kivane::fuzzing
