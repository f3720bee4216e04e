#include "line_list.h"

namespace yx {

LineList LineList::split(std::u16string text) {
  LineList list;
  // The break characters are squeezed out in place: every line is copied down to where
  // the previous one ended, so the text's own buffer becomes the list's buffer and a
  // large file is never held twice.
  char16_t* data = text.data();
  const std::size_t size = text.size();
  std::size_t read = 0;
  std::size_t write = 0;
  while (read < size && data[read] != u'\0') {
    list.starts_.push_back(write);
    while (read < size) {
      const char16_t c = data[read];
      if (c == u'\r' || c == u'\n' || c == u'\0') break;
      data[write++] = c;
      ++read;
    }
    // CR LF is one break; a lone CR and a lone LF are one each. A NUL stays unread, so
    // the outer loop ends there.
    if (read < size && data[read] == u'\r') ++read;
    if (read < size && data[read] == u'\n') ++read;
  }
  if (!list.starts_.empty()) list.starts_.push_back(write);
  text.resize(write);
  list.chars_ = std::move(text);
  return list;
}

LineList LineList::fromLines(const std::vector<std::u16string>& lines) {
  LineList list;
  if (lines.empty()) return list;
  std::size_t total = 0;
  for (const auto& line : lines) total += line.size();
  list.chars_.reserve(total);
  list.starts_.reserve(lines.size() + 1);
  for (const auto& line : lines) {
    list.starts_.push_back(list.chars_.size());
    list.chars_ += line;
  }
  list.starts_.push_back(list.chars_.size());
  return list;
}

}  // namespace yx
