// %APPDATA%\yingxing: the roaming application-data folder, asked of the shell first
// and taken from the environment when the shell cannot say (a stripped-down system).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// These need <windows.h> first.
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>

#include "user_folders.h"

namespace yx {

std::u16string userConfigFolder() {
  std::u16string folder;
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)) &&
      known != nullptr) {
    folder.assign(known, known + wcslen(known));
  }
  CoTaskMemFree(known);  // owed even when the call failed; null is fine
  if (folder.empty()) {
    if (const wchar_t* appData = _wgetenv(L"APPDATA"); appData != nullptr) {
      folder.assign(appData, appData + wcslen(appData));
    }
  }
  if (folder.empty()) return {};
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  folder += u"yingxing";
  return folder;
}

}  // namespace yx
