#pragma once
// The core speaks char16_t, Win32 speaks wchar_t; on Windows both are UTF-16 code
// units, so converting is a copy unit by unit, never a re-encoding.
#include <string>
#include <string_view>

namespace yx::win {

inline std::wstring toWide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

inline std::u16string fromWide(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

}  // namespace yx::win
