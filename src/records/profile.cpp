#include "records/profile.h"

#include <algorithm>

namespace kivane::records {

namespace {

constexpr std::string_view kBlanks = " \t";
// A text editor may start the file with the UTF-8 byte order mark; it is kept, and not taken as
// part of the first line's name.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// The name of the section a line starts, or nullopt when it starts none.
std::optional<std::string_view> sectionName(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::string_view inside = text.substr(1);
  return trimmed(inside.substr(0, inside.find(']')));
}

// Where a key line's value starts and the key it names; nullopt for any other line.
struct KeyLine {
  std::string_view key;
  std::size_t valueStart;
};
std::optional<KeyLine> keyLine(std::string_view line) {
  if (sectionName(line)) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::size_t value = line.find_first_not_of(kBlanks, equals + 1);
  return KeyLine{trimmed(line.substr(0, equals)),
                 value == std::string_view::npos ? line.size() : value};
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
  bool endingSeen = false;
  while (!text.empty()) {
    const std::size_t cut = text.find_first_of("\r\n");
    Line line;
    line.content = std::string(text.substr(0, cut));
    if (cut == std::string_view::npos) {
      text = {};
    } else {
      const std::size_t breakLength = text.substr(cut, 2) == "\r\n" ? 2 : 1;
      line.ending = std::string(text.substr(cut, breakLength));
      text.remove_prefix(cut + breakLength);
      if (!endingSeen) newline_ = line.ending;
      endingSeen = true;
    }
    lines_.push_back(std::move(line));
  }
  if (!lines_.empty() && lines_.front().content.starts_with(kByteOrderMark)) {
    bom_ = true;
    lines_.front().content.erase(0, kByteOrderMark.size());
  }
}

std::optional<std::size_t> ProfileText::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = sectionName(lines_[i].content);
    if (name && sameName(*name, section)) return i;
  }
  return std::nullopt;
}

std::size_t ProfileText::sectionEnd(std::size_t sectionLine) const {
  std::size_t i = sectionLine + 1;
  while (i < lines_.size() && !sectionName(lines_[i].content)) ++i;
  return i;
}

std::optional<std::size_t> ProfileText::findKey(std::size_t sectionLine,
                                                std::string_view key) const {
  const std::size_t end = sectionEnd(sectionLine);
  for (std::size_t i = sectionLine + 1; i < end; ++i) {
    const auto line = keyLine(lines_[i].content);
    if (line && sameName(line->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileText::read(std::string_view section, std::string_view key) const {
  const auto sectionLine = findSection(section);
  if (!sectionLine) return std::nullopt;
  const auto at = findKey(*sectionLine, key);
  if (!at) return std::nullopt;
  const std::string_view line = lines_[*at].content;
  return std::string(trimmed(line.substr(keyLine(line)->valueStart)));
}

void ProfileText::insertLine(std::size_t at, std::string content) {
  // A last line without a line break gets one before anything follows it.
  if (at == lines_.size() && !lines_.empty() && lines_.back().ending.empty())
    lines_.back().ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                Line{std::move(content), newline_});
}

void ProfileText::write(std::string_view section, std::string_view key, std::string_view value) {
  value = value.substr(0, value.find_first_of("\r\n"));
  const auto sectionLine = findSection(section);
  if (!sectionLine) {
    if (!lines_.empty() && !trimmed(lines_.back().content).empty()) insertLine(lines_.size(), {});
    // Appended piece by piece: GCC 12 at -O2 warns (-Wrestrict) about `"[" + std::string(...)`.
    std::string header("[");
    header.append(section).append("]");
    insertLine(lines_.size(), std::move(header));
    insertLine(lines_.size(), std::string(key) + "=" + std::string(value));
    return;
  }
  if (const auto at = findKey(*sectionLine, key)) {
    std::string& content = lines_[*at].content;
    content.replace(keyLine(content)->valueStart, std::string::npos, value);
    return;
  }
  // After the section's last key, so that comments and blank lines before the next section stay
  // with that section.
  std::size_t after = *sectionLine;
  const std::size_t end = sectionEnd(*sectionLine);
  for (std::size_t i = *sectionLine + 1; i < end; ++i)
    if (keyLine(lines_[i].content)) after = i;
  insertLine(after + 1, std::string(key) + "=" + std::string(value));
}

std::string ProfileText::text() const {
  std::string text(bom_ ? kByteOrderMark : std::string_view());
  for (const Line& line : lines_) text.append(line.content).append(line.ending);
  return text;
}

}  // namespace kivane::records
