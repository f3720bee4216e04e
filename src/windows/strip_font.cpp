#include "strip_font.h"

#include <array>
#include <string_view>
#include <vector>

#include "win32.h"

namespace yx::win {
namespace {

constexpr std::array<const wchar_t*, 5> kPreferredFamilies = {
    L"新宋体", L"NSimSun", L"宋体", L"SimSun", L"Microsoft YaHei"};

bool gdiplusKnowsFamily(const std::wstring& name) {
  Gdiplus::FontFamily family(name.c_str());
  return family.GetLastStatus() == Gdiplus::Ok;
}

int CALLBACK collectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type,
                           LPARAM names) {
  // '@' names are the vertical-writing twins of CJK fonts (glyphs turned sideways), and
  // GDI+ can only build paths from outline fonts.
  if (font->lfFaceName[0] != L'@' && (type & TRUETYPE_FONTTYPE) != 0) {
    reinterpret_cast<std::vector<std::wstring>*>(names)->emplace_back(font->lfFaceName);
  }
  return 1;
}

// Families that cover the simplified Chinese character set, a Song or Ming style one
// first since that is the look of 新宋体. Under Wine on Linux these are the system's
// own fonts, such as Noto Serif CJK SC or AR PL UMing CN.
std::wstring installedChineseFamily() {
  std::vector<std::wstring> names;
  HDC screen = GetDC(nullptr);
  LOGFONTW query{};
  query.lfCharSet = GB2312_CHARSET;
  EnumFontFamiliesExW(screen, &query, collectFamily, reinterpret_cast<LPARAM>(&names), 0);
  ReleaseDC(nullptr, screen);

  constexpr std::array<std::wstring_view, 6> kSongHints = {L"Song", L"Ming", L"Serif",
                                                           L"宋",   L"明",   L"Sun"};
  std::wstring firstUsable;
  for (const std::wstring& name : names) {
    if (!gdiplusKnowsFamily(name)) continue;
    for (std::wstring_view hint : kSongHints) {
      if (name.find(hint) != std::wstring::npos) return name;
    }
    if (firstUsable.empty()) firstUsable = name;
  }
  return firstUsable;
}

std::wstring genericSansSerifName() {
  Gdiplus::GpFontFamily* family = nullptr;
  if (Gdiplus::DllExports::GdipGetGenericFontFamilySansSerif(&family) != Gdiplus::Ok) {
    return {};
  }
  WCHAR name[LF_FACESIZE] = {};
  Gdiplus::DllExports::GdipGetFamilyName(family, name, LANG_NEUTRAL);
  Gdiplus::DllExports::GdipDeleteFontFamily(family);
  return name;
}

std::wstring chooseStripFontFamilyName() {
  for (const wchar_t* name : kPreferredFamilies) {
    if (gdiplusKnowsFamily(name)) return name;
  }
  if (std::wstring chinese = installedChineseFamily(); !chinese.empty()) return chinese;
  return genericSansSerifName();
}

}  // namespace

const std::wstring& stripFontFamilyName() {
  static const std::wstring name = chooseStripFontFamilyName();
  return name;
}

}  // namespace yx::win
