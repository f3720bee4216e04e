#include "form1.h"

#include <utility>

#include "draw_line.h"
#include "messages.h"
#include "strip_menu.h"
#include "strip_timer.h"

namespace yx::win {

TForm1::TForm1(HINSTANCE instance, Dialogs& dialogs, SettingsLocation settingsFile)
    : dialogs_(dialogs),
      settingsFile_(std::move(settingsFile)),
      window_(instance, *this),
      pm1_(createStripMenu()) {
  dialogs_.setOwner(window_.handle());
  applyTimer();
}

TForm1::~TForm1() {
  window_.destroy();
  DestroyMenu(pm1_);
}

void TForm1::FormCreate() {
  // The hand cursor is the window class's own; pm1 opens on WM_CONTEXTMENU.
  window_.addLayeredToolStyles();

  const RECT r = window_.rect();
  Settings defaults;
  defaults.left = r.left;
  defaults.top = r.top;
  defaults.width = r.right - r.left;
  defaults.height = r.bottom - r.top;
  const Settings stored = LoadSettings(settingsFile_.readPath, defaults);
  window_.place(stored.left, stored.top, stored.width, stored.height);
  if (reader_.applySettings(stored)) applyTimer();
  showTicks();

  if (!show(reader_.loadCurrentText())) return;

  // An unpinned strip still starts above the windows already open.
  window_.setTopmost(true);
  if (!reader_.topTicked) window_.setTopmost(false);
}

void TForm1::Show() {
  window_.show();
  FormShow();
}

void TForm1::FormShow() { window_.removeAppWindowStyle(); }

void TForm1::Close() { window_.destroy(); }

void TForm1::FormDestroy() {
  // The window is on its way out and can no longer own a box.
  dialogs_.setOwner(nullptr);
  if (std::u16string error = saveSettings(); !error.empty()) dialogs_.ShowError(error);
  reader_.position.setLines(LineList());
}

std::u16string TForm1::saveSettings() {
  const RECT r = window_.rect();
  return SaveSettings(
      settingsFile_.writePath,
      reader_.settings(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void TForm1::onCommand(UINT id) {
  const auto command = static_cast<MenuCommand>(id);
  if (isAutoCheck(command)) setMenuChecked(pm1_, command, !isMenuChecked(pm1_, command));
  if (const auto name = builtinTextOf(command)) {
    chooseBuiltinText(*name);
    return;
  }
  using Handler = void (TForm1::*)();
  static constexpr std::pair<MenuCommand, Handler> kHandlers[] = {
      {MenuCommand::mni_exit, &TForm1::mni_exitClick},
      {MenuCommand::Nstop, &TForm1::NstopClick},
      {MenuCommand::Ntop, &TForm1::NtopClick},
      {MenuCommand::N10, &TForm1::N10Click},
      {MenuCommand::N9, &TForm1::N9Click},
      {MenuCommand::N4, &TForm1::N4Click},
      {MenuCommand::N1, &TForm1::N1Click},
      {MenuCommand::N8, &TForm1::N8Click},
      {MenuCommand::N2, &TForm1::N2Click},
  };
  for (const auto& [item, handler] : kHandlers) {
    if (item == command) (this->*handler)();
  }
}

void TForm1::onContextMenu(POINT screenPoint) {
  const MenuCommand chosen = trackStripMenu(pm1_, window_.handle(), screenPoint);
  if (chosen != MenuCommand::None) onCommand(static_cast<UINT>(chosen));
}

void TForm1::onWheelSteps(int linesForward) {
  for (; linesForward > 0; --linesForward) N10Click();
  for (; linesForward < 0; ++linesForward) N9Click();
}

void TForm1::onEndSession() {
  // Windows ends the process soon after this returns and never sends WM_DESTROY, so
  // the settings are written here as closing would write them. A box now would only
  // hold up the log-off, so a failure goes unreported.
  saveSettings();
}

void TForm1::onDestroy() {
  FormDestroy();
  if (onClosed_) onClosed_();
}

void TForm1::tmr1Timer() { show(reader_.tick()); }

void TForm1::mni_exitClick() { Close(); }

void TForm1::NstopClick() {
  if (reader_.togglePause()) applyTimer();
  showTicks();
}

void TForm1::NtopClick() {
  // 置顶 flips its own mark before it gets here; the mark is the flag.
  reader_.topTicked = isMenuChecked(pm1_, MenuCommand::Ntop);
  window_.setTopmost(reader_.topTicked);
}

void TForm1::N10Click() { show(reader_.next()); }

void TForm1::N9Click() { show(reader_.previous()); }

void TForm1::N4Click() {
  if (reader_.position.lines().empty()) {
    dialogs_.ShowMessage(text::kNoContent);
    return;
  }
  const std::u16string entered = dialogs_.InputBox(
      text::kGoToLineCaption, reader_.goToLinePrompt(), text::kGoToLineDefault);
  show(reader_.goToLineEntered(entered));
}

void TForm1::N1Click() {
  const std::u16string entered =
      dialogs_.InputBox(text::kPaceCaption, text::kPacePrompt, reader_.paceDefault());
  const PaceChange change = reader_.paceEntered(entered);
  if (!change.error.empty()) dialogs_.ShowError(change.error);
  if (change.timerChanged) applyTimer();
}

void TForm1::chooseBuiltinText(std::u16string_view name) {
  show(reader_.chooseText(name));
}

void TForm1::N8Click() {
  if (const std::optional<std::u16string> path = dialogs_.OpenTextFile()) {
    show(reader_.chooseText(*path));
  }
}

void TForm1::N2Click() { dialogs_.ShowMessage(text::kAbout); }

bool TForm1::show(const ShowRequest& request) {
  for (const std::u16string& error : request.errors) dialogs_.ShowError(error);
  const bool drawn = !request.draw || DrawLine(request.line);
  return drawn && request.errors.empty();
}

bool TForm1::DrawLine(std::u16string_view line) {
  // Whether the strip was presented does not matter to anyone; a drawing error does.
  const DrawResult result = yx::win::DrawLine(window_.handle(), line);
  if (result.error.empty()) return true;
  dialogs_.ShowError(result.error);
  return false;
}

void TForm1::applyTimer() { applyPaceTimer(window_.handle(), reader_.tmr1); }

void TForm1::showTicks() {
  setMenuChecked(pm1_, MenuCommand::Nstop, reader_.stopTicked);
  setMenuChecked(pm1_, MenuCommand::Ntop, reader_.topTicked);
}

}  // namespace yx::win
