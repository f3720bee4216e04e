#pragma once
// The font family of the strip's glyphs: 新宋体 where it is installed, as on every
// Chinese Windows; elsewhere the nearest family that can show Chinese, so the strip
// never goes blank or shows empty boxes.
#include <string>

namespace yx::win {

// The family name to draw with, in this order of preference: 新宋体, NSimSun, 宋体,
// SimSun, Microsoft YaHei, then an installed family with Chinese characters (a Song or
// Ming style one first), then GDI+'s generic sans-serif family. Chosen once per process
// (GDI+ must be running); the family itself is made anew by every draw.
const std::wstring& stripFontFamilyName();

}  // namespace yx::win
