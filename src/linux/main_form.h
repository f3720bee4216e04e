#pragma once
// The strip's one form: it owns the reading state, the pace timer tmr1, the window and
// the menu pm1, runs start-up and shut-down in their order, and turns every timer tick
// and menu click into a call on the core and the drawing that follows.
#include <QFont>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "dialogs.h"
#include "reader.h"
#include "settings.h"
#include "strip_menu.h"
#include "strip_window.h"

namespace yx::qt {

class TForm1 : public QObject {
  Q_OBJECT

 public:
  // `settingsFile`: where the settings are read at start-up and written at exit.
  TForm1(Dialogs& dialogs, SettingsLocation settingsFile);

  // Start-up: settings in, the text loaded and its line drawn, the stay-on-top state.
  // Every error is shown and start-up goes on.
  void FormCreate();
  // Shows the strip, above the ordinary windows.
  void FormShow();
  // Shut-down: writes the settings (a write error is shown). Runs once; later calls do
  // nothing.
  void FormDestroy();

  // Writes the settings now (session end); returns the error, empty on success.
  QString saveSettings();

  // Draws `text` on the strip and shows it before returning.
  bool DrawLine(const QString& text);

  // Ends the program the way "退出" does. Dialogs still open return as cancelled and
  // what they return is then ignored, so a termination signal never moves the reading
  // position on its way out.
  void requestClose();
  bool closing() const { return closing_; }

  // The handlers, as the menu items and the timer call them.
  void tmr1Timer();
  void mni_exitClick();
  void NstopClick();
  void NtopClick();
  void N10Click();
  void N9Click();
  void N4Click();
  void N1Click();
  void N7Click();
  void N6Click();
  void N15Click();
  void N12Click();
  void N13Click();
  void N8Click();
  void N2Click();

  StripWindow& window() { return window_; }
  // Built on first use (the first right click), with the ticks as they stand: a strip
  // that is only read never pays for the menu's widgets.
  StripMenu& menu();
  QTimer& timer() { return tmr1_; }
  const Reader& reader() const { return reader_; }

 signals:
  void closeRequested();

 private:
  void show(const ShowRequest& request);
  void showError(const std::u16string& message);
  void syncTimer(bool changed);
  void chooseBuiltin(std::size_t index);
  void popUpMenu(const QPoint& globalPos);
  QImage renderLine(const QString& text) const;

  Dialogs& dialogs_;
  SettingsLocation settingsFile_;
  Reader reader_;
  QTimer tmr1_;
  StripWindow window_;
  std::unique_ptr<StripMenu> menu_;
  QFont font_;
  bool closing_ = false;
  bool destroyed_ = false;
};

}  // namespace yx::qt
