#pragma once
// The error box's wording rule: a message whose last character comes after '.' in
// character order gets a '.' appended ("abc" -> "abc.", "abc!" and "abc." unchanged).
// The empty message stays empty.
#include <string>
#include <string_view>

namespace yx {

std::u16string errorBoxText(std::u16string_view message);

}  // namespace yx
