#pragma once
// What the programs' command lines share: a whole number read strictly, a command line read or
// the one line that says why it cannot be, and the line that --version prints.

#include <QString>
#include <cstdint>
#include <optional>

#include "protocol/version.h"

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

// The program's name and the game's version, one line.
inline QString versionLine(const char* program) {
  return QString::fromLatin1(program) + u' ' +
         QLatin1StringView(kVersion.data(), static_cast<qsizetype>(kVersion.size())) + u'\n';
}

}  // namespace kivane
