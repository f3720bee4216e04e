#pragma once
// TForm1, the program's one main form: it owns all of its state (the reading state,
// the strip window, the context menu pm1 and the pace timer tmr1) and runs start-up,
// the commands and shut-down in their order.
#include <functional>
#include <string_view>

#include "dialogs.h"
#include "reader.h"
#include "settings.h"
#include "strip_window.h"
#include "win32.h"

namespace yx::win {

class TForm1 final : private StripWindowEvents {
 public:
  // Makes the hidden window, the menu and the timer, which starts counting down its
  // 2000 ms at once, as it does before FormCreate on every start.
  TForm1(HINSTANCE instance, Dialogs& dialogs, SettingsLocation settingsFile);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Styles, settings, the current text and its line, then the z-order. An error shown
  // on the way ends it there, as an error ends any other command.
  void FormCreate();
  // Shows the window, then FormShow takes away its task-bar button.
  void Show();
  void FormShow();
  // Closes the form: FormDestroy saves the settings while the window goes away.
  void Close();

  // Called once the window is gone; the program ends its message loop here.
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

  HWND handle() const { return window_.handle(); }
  HMENU menu() const { return pm1_; }
  const Reader& reader() const { return reader_; }

 private:
  // Window events.
  void onTimer() override { tmr1Timer(); }
  void onCommand(UINT id) override;
  void onContextMenu(POINT screenPoint) override;
  void onWheelSteps(int linesForward) override;
  void onEndSession() override;
  void onDestroy() override;

  void FormDestroy();
  void tmr1Timer();
  void mni_exitClick();
  void NstopClick();
  void NtopClick();
  void N10Click();
  void N9Click();
  void N4Click();
  void N1Click();
  void chooseBuiltinText(std::u16string_view name);  // N7Click, N6Click, N15Click, ...
  void N8Click();
  void N2Click();

  // Shows the request's errors, then draws its line. False when anything went wrong.
  bool show(const ShowRequest& request);
  bool DrawLine(std::u16string_view line);
  void applyTimer();
  void showTicks();  // the menu's 停止 and 置顶 marks from the reading state
  std::u16string saveSettings();

  Dialogs& dialogs_;
  SettingsLocation settingsFile_;
  Reader reader_;
  StripWindow window_;
  HMENU pm1_ = nullptr;
  std::function<void()> onClosed_;
};

}  // namespace yx::win
