#pragma once
// The five texts built into the program, as code page 936 bytes with CR LF line ends.
#include <span>
#include <string>
#include <string_view>

namespace yx {

struct BuiltinText {
  std::u16string_view name;     // "三字经"
  std::u16string_view caption;  // "《三字经》", its item in the choose-text submenu
  std::string_view bytes;
};

// In menu and lookup order: 三字经, 增广贤文, 增广贤文续, 钱半山股经, 古文经典励志名言.
std::span<const BuiltinText> builtinTexts();

// The text whose name equals `name` exactly (case, spaces and all), or nullptr.
const BuiltinText* findBuiltinText(std::u16string_view name);

// The text shown when a name is neither a file nor a built-in name: 三字经.
const BuiltinText& fallbackText();

// The name a first start shows: 增广贤文.
inline constexpr std::u16string_view kDefaultTextName = u"增广贤文";

}  // namespace yx
