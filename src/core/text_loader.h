#pragma once
// Resolving a text name to lines. An existing file (not a directory) at `name` wins;
// otherwise a built-in name compared exactly; otherwise, the empty name included,
// 三字经. The name itself is never changed by a load.
#include <string>
#include <string_view>

#include "line_list.h"

namespace yx {

struct LoadedText {
  LineList lines;
  std::u16string error;  // empty on success; a file that cannot be read names it here
};

LoadedText LoadText(std::u16string_view name);

// Decodes and splits bytes already in memory (files, or the built-in texts, which are
// always code page 936).
LineList linesFromFileBytes(std::string_view bytes);
LineList linesFromBuiltinBytes(std::string_view bytes);

}  // namespace yx
