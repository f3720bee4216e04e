#include "error_display.h"

namespace yx {

std::u16string errorBoxText(std::u16string_view message) {
  std::u16string text(message);
  // Compared as UTF-16 code units: a message ending in a letter, a digit, a closing
  // bracket or any CJK character gets the full stop; one ending in '!', ')' or '.' not.
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

}  // namespace yx
