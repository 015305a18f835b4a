#pragma once
// What the programs' command lines share: a whole number read strictly, and a command line read
// or the one line that says why it cannot be.

#include <QString>
#include <cstdint>
#include <optional>

namespace kivane {

// Digits only, up to `max`: QString's own conversions also accept a sign and surrounding blanks.
inline std::optional<std::uint64_t> decimalArgument(const QString& text, std::uint64_t max) {
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  if (!ok || value > max) return std::nullopt;
  return value;
}

// A command line read into `Options`, or why it cannot be.
template <class Options>
struct ParsedCommandLine {
  Options options;
  QString error;  // empty when the command line is good
  bool ok() const { return error.isEmpty(); }
};

}  // namespace kivane
