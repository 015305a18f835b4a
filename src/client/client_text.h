#pragma once
// Small text helpers shared by the client's rule files.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kivane::client::detail {

// Joins the parts with append (a "literal" + std::string(...) trips a false -Wrestrict in GCC 12).
inline std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace kivane::client::detail
