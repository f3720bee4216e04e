#include "app.h"

#include "dialogs.h"
#include "form1.h"
#include "gdiplus_session.h"
#include "gdiplus_status.h"
#include "user_folders.h"
#include "wide_text.h"

namespace yx::win {
namespace {

int runMessageLoop() {
  MSG message{};
  BOOL got = FALSE;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

std::wstring executablePath() {
  // GetModuleFileNameW cuts a path that does not fit and says so only by filling the
  // whole buffer, so grow it until the path fits with room to spare.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int runApp(HINSTANCE instance) {
  Win32Dialogs dialogs;
  const GdiplusSession gdiplus;
  if (gdiplus.status() != Gdiplus::Ok) {
    dialogs.ShowError(gdiplusStatusName(gdiplus.status()));
    return 1;
  }

  const SettingsLocation settingsFile =
      locateSettings(fromWide(executablePath()), userConfigFolder());
  int exitCode = 0;
  {
    TForm1 form(instance, dialogs, settingsFile);
    form.setOnClosed([] { PostQuitMessage(0); });
    form.FormCreate();
    form.Show();
    exitCode = runMessageLoop();
  }
  // GDI+ shuts down here, once the form and all it drew with are gone.
  return exitCode;
}

}  // namespace yx::win
