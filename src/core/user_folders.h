#pragma once
// The user's configuration folder for the strip: $XDG_CONFIG_HOME/yingxing or
// ~/.config/yingxing on Linux, %APPDATA%\yingxing on Windows; empty when unknown.
#include <string>

namespace yx {

std::u16string userConfigFolder();

}  // namespace yx
