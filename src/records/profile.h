#pragma once
// A private-profile ini text ("[section]" lines and "key=value" lines), read and written in
// place. Plain C++, no Qt, no I/O.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivane::records {

// An ini text kept line for line, so that writing one key changes that key's value and nothing
// else: other sections, other keys, comments, blank lines, line endings and the order of lines
// stay as they were.
//
// Reading: a line whose first non-blank character is "[" starts a section named by what stands
// up to the next "]" (or the end of the line), blanks trimmed. A line with an "=" in a section is
// a key: the key is what stands before the first "=", the value what follows it, both with
// blanks trimmed. Section and key names match without regard to ASCII case; the first section of
// a name and the first key of a name in it count. Values are taken as they stand, with no
// escapes and no quotes removed, so that whatever was written reads back the same. Lines of any
// other form (comments among them) are kept and skipped.
class ProfileText {
 public:
  ProfileText() = default;
  explicit ProfileText(std::string_view text);

  // The value of `key` in `section`; nullopt when the section or the key is missing.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;

  // Sets `key` in `section` to `value`. An existing key keeps its line, its spelling and the
  // blanks around its "="; a missing key goes after the last key of its section (after the
  // section's line when it has none); a missing section goes at the end, after a blank line.
  // A value is one line: it ends at its first line break, if any. Blanks at its ends do not
  // survive a read.
  void write(std::string_view section, std::string_view key, std::string_view value);

  // The whole text as it stands now.
  std::string text() const;

 private:
  struct Line {
    std::string content;  // without its line break
    std::string ending;   // "\n", "\r\n", "\r" or, for a last line without one, empty
  };
  // The index of the section's line, or of the key's line in it; nullopt when missing.
  std::optional<std::size_t> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(std::size_t sectionLine, std::string_view key) const;
  // The end of the section that starts at `sectionLine`: the index of the next section's line.
  std::size_t sectionEnd(std::size_t sectionLine) const;
  void insertLine(std::size_t at, std::string content);

  std::vector<Line> lines_;
  // The line break that new lines get: the text's first one, else "\n".
  std::string newline_ = "\n";
  bool bom_ = false;  // the text started with a UTF-8 byte order mark
};

}  // namespace kivane::records
