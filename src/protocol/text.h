#pragma once
// Putting text together, for the messages people read: the log, the status line, the chat.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kivane {

// The parts one after another. Appending, because a "literal" + std::string(...) trips a false
// -Wrestrict in GCC 12's optimised builds.
inline std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace kivane
