#pragma once
// An INI file read the way the system's private-profile functions read one, and
// rewritten without disturbing what it does not change.
// Reading: section and key names compare case-insensitively (ASCII), the first of
// duplicate sections and of duplicate keys wins, spaces and tabs around names and values
// are dropped, one pair of matching outer quotes (' or ") is removed, lines starting
// with ';' are comments, CR LF, lone CR and lone LF end lines. A UTF-16 LE or UTF-8 mark
// is honoured (a repeated mark is dropped too); without one valid UTF-8 is UTF-8 and
// anything else is the legacy code page.
// Writing: every other section, key and comment stays in place; a key is updated where
// it stands, a new key goes at the end of its section and a new section at the end of
// the file. A value is written as given, without quotes, up to its first CR or LF. The
// result is UTF-8 without a mark, with CR LF line ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yx {

class IniFile {
 public:
  static IniFile parse(std::string_view bytes);

  std::optional<std::u16string> value(std::u16string_view section,
                                      std::u16string_view key) const;
  void setValue(std::u16string_view section, std::u16string_view key,
                std::u16string_view value);

  std::string serialize() const;

 private:
  std::vector<std::u16string> lines_;  // the file's lines as read, edited in place
};

}  // namespace yx
