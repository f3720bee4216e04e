#include "line_list.h"

#include <cstdint>
#include <cstring>

namespace yx {

namespace {

// True when none of the four units at `p` is CR, LF or NUL. All three lie below 0x0E,
// and subtracting 0x0E from every 16-bit lane borrows into the top bit of exactly those
// lanes (a lane with its own top bit set is masked out; a borrow passed on upwards only
// follows a lane that already counts).
bool noBreakInFour(const char16_t* p) {
  std::uint64_t units;
  std::memcpy(&units, p, sizeof units);
  return ((units - 0x000E000E000E000Eull) & ~units & 0x8000800080008000ull) == 0;
}

}  // namespace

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
      // Four units at a time while no break is among them (most of any text).
      if (read + 4 <= size && noBreakInFour(data + read)) {
        std::uint64_t four;
        std::memcpy(&four, data + read, sizeof four);
        std::memcpy(data + write, &four, sizeof four);  // write <= read: loaded first
        read += 4;
        write += 4;
        continue;
      }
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
