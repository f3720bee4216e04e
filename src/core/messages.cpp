#include "messages.h"

#include <initializer_list>
#include <string>

#include "int_text.h"

namespace yx::text {

namespace {

// Messages are built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about
// `literal + std::u16string`, and the Windows build treats warnings as errors.
std::u16string joined(std::initializer_list<std::u16string_view> parts) {
  std::u16string text;
  for (const auto part : parts) text += part;
  return text;
}

}  // namespace

std::u16string goToLinePrompt(std::size_t lineCount) {
  return joined({kGoToLinePromptPrefix, IntToStr(static_cast<std::int64_t>(lineCount))});
}

std::u16string notValidInteger(std::u16string_view text) {
  return joined({u"'", text, u"' is not a valid integer value"});
}

std::u16string listIndexOutOfBounds(std::int64_t index) {
  return joined({u"List index out of bounds (", IntToStr(index), u")"});
}

std::u16string unableToWrite(std::u16string_view path) {
  return joined({u"Unable to write to ", path});
}

std::u16string cannotOpenFile(std::u16string_view path, std::u16string_view reason) {
  if (reason.empty()) return joined({u"Cannot open file \"", path, u"\""});
  return joined({u"Cannot open file \"", path, u"\". ", reason});
}

}  // namespace yx::text
