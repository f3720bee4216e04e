#include "messages.h"

#include <string>

namespace yx::text {

namespace {

std::u16string asciiToUtf16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

std::u16string goToLinePrompt(std::size_t lineCount) {
  return std::u16string(kGoToLinePromptPrefix) + asciiToUtf16(std::to_string(lineCount));
}

std::u16string notValidInteger(std::u16string_view text) {
  return u"'" + std::u16string(text) + u"' is not a valid integer value";
}

std::u16string listIndexOutOfBounds(std::int64_t index) {
  return u"List index out of bounds (" + asciiToUtf16(std::to_string(index)) + u")";
}

std::u16string unableToWrite(std::u16string_view path) {
  return u"Unable to write to " + std::u16string(path);
}

std::u16string cannotOpenFile(std::u16string_view path, std::u16string_view reason) {
  std::u16string message = u"Cannot open file \"" + std::u16string(path) + u"\"";
  if (!reason.empty()) {
    message += u". ";
    message += reason;
  }
  return message;
}

}  // namespace yx::text
