#include "dialogs.h"

#include <commdlg.h>  // after windows.h, which it needs first

#include "error_display.h"
#include "input_box.h"
#include "messages.h"
#include "wide_text.h"

namespace yx::win {

std::u16string Win32Dialogs::InputBox(std::u16string_view caption,
                                      std::u16string_view prompt,
                                      std::u16string_view defaultText) {
  return yx::win::InputBox(owner_, caption, prompt, defaultText);
}

// An empty caption rather than none: MessageBoxW would put "Error" in a null one.
void Win32Dialogs::ShowMessage(std::u16string_view text) {
  MessageBoxW(owner_, toWide(text).c_str(), L"", MB_OK);
}

void Win32Dialogs::ShowError(std::u16string_view message) {
  MessageBoxW(owner_, toWide(errorBoxText(message)).c_str(), L"", MB_OK | MB_ICONERROR);
}

std::optional<std::u16string> Win32Dialogs::OpenTextFile() {
  // The filter is pairs of NUL-terminated description and patterns, ended by an empty
  // string.
  std::wstring filter = toWide(text::kOpenFilterName);
  filter.push_back(L'\0');
  filter += toWide(text::kOpenFilterPatterns);
  filter.push_back(L'\0');
  const std::wstring title = toWide(text::kOpenTitle);

  std::wstring path(32768, L'\0');  // room for a long path, NUL included
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  path.resize(path.find(L'\0'));
  return fromWide(path);
}

}  // namespace yx::win
