#pragma once
// The wire format shared by host and clients.
//
//   message  := command { "+" field } 0xFF
//   command  := "CMD_" name          (compared exactly; a line without "+" has no command)
//   field    := decimal number | text without "+" | rest-of-message text (last field only)
//
// Many messages end with an empty field ("+" right before 0xFF) that nobody reads. There is no
// escaping: 0xFF never occurs inside a message, and only a last field may hold "+".

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "protocol/limits.h"

namespace kivane::proto {

inline constexpr char kTerminator = '\xFF';
inline constexpr char kSeparator = '+';

// The carry-over of one connection: the received bytes after the last terminator.
class Framer {
 public:
  // Appends every complete message in `bytes` to `sink` (a callable taking std::string&&), in
  // order. Returns false once the unterminated rest exceeds limits::kMaxUnterminated; the
  // connection must then be dropped.
  template <class Sink>
  bool feed(std::string_view bytes, Sink&& sink) {
    std::size_t end = bytes.find(kTerminator);
    if (end == std::string_view::npos) {
      carry_.append(bytes);
      return carry_.size() <= limits::kMaxUnterminated;
    }
    carry_.append(bytes.substr(0, end));
    sink(std::exchange(carry_, std::string{}));
    for (std::size_t start = end + 1;; start = end + 1) {
      end = bytes.find(kTerminator, start);
      if (end == std::string_view::npos) {
        carry_.assign(bytes.substr(start));
        break;
      }
      sink(std::string(bytes.substr(start, end - start)));
    }
    return carry_.size() <= limits::kMaxUnterminated;
  }

  void clear() { carry_.clear(); }
  std::size_t pending() const { return carry_.size(); }

 private:
  std::string carry_;
};

// A queued line cut into its command name and the argument text after the first "+".
struct CommandLine {
  std::string_view command;  // empty when the line has no "+"
  std::string_view argument;
};

inline CommandLine splitCommand(std::string_view line) {
  const std::size_t plus = line.find(kSeparator);
  if (plus == std::string_view::npos) return {};
  return {line.substr(0, plus), line.substr(plus + 1)};
}

// Parses a whole field as a non-negative decimal number; anything else (sign, blank, overflow,
// trailing text) is no number at all.
inline std::optional<int> parseNumber(std::string_view text) {
  int value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the fields of a message argument strictly by position.
class FieldReader {
 public:
  explicit FieldReader(std::string_view argument) : rest_(argument) {}

  // The text up to the next "+" (or to the end), consumed together with that "+".
  std::string_view next() {
    const std::size_t plus = rest_.find(kSeparator);
    std::string_view field = rest_.substr(0, plus);
    rest_ = plus == std::string_view::npos ? std::string_view{} : rest_.substr(plus + 1);
    return field;
  }

  // The next field as a number; nullopt when it is missing or not a number.
  std::optional<int> nextInt() { return parseNumber(next()); }

  // Everything not read yet, "+" included; consumes it.
  std::string_view rest() { return std::exchange(rest_, std::string_view{}); }

  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Builds one message: command, then "+" and each field, then the terminator.
class MessageBuilder {
 public:
  explicit MessageBuilder(std::string_view command) : text_(command) {}

  MessageBuilder& field(std::string_view text) {
    text_ += kSeparator;
    text_ += text;
    return *this;
  }
  MessageBuilder& field(int number) {
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    (void)ec;
    return field(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  // Ends the message after the last field.
  std::string done() {
    text_ += kTerminator;
    return std::move(text_);
  }
  // Ends the message with the empty trailing field that most messages carry.
  std::string doneEmpty() {
    text_ += kSeparator;
    text_ += kTerminator;
    return std::move(text_);
  }

 private:
  std::string text_;
};

}  // namespace kivane::proto
