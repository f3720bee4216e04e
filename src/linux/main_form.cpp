#include "main_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <climits>

#include "builtin_texts.h"
#include "line_painter.h"
#include "line_raster.h"
#include "messages.h"
#include "qt_text.h"

namespace yx::qt {
namespace {

// Where the strip starts: the stored corner, unless the whole strip would lie off every
// screen (a monitor since unplugged), then the first-start corner on the primary screen.
QPoint startPosition(QPoint stored) {
  const QRect strip(stored, kStripSize);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().intersects(strip)) return stored;
  }
  const Settings firstStart;
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QPoint origin = primary ? primary->geometry().topLeft() : QPoint();
  return origin + QPoint(firstStart.left, firstStart.top);
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, SettingsLocation settingsFile)
    : dialogs_(dialogs), settingsFile_(std::move(settingsFile)), font_(stripFont()) {
  const Settings design;
  window_.move(design.left, design.top);

  // The countdown runs from the moment the form exists, before the settings are read:
  // a start whose settings keep the design pace keeps this countdown.
  tmr1_.setTimerType(Qt::PreciseTimer);
  connect(&tmr1_, &QTimer::timeout, this, &TForm1::tmr1Timer);
  tmr1_.start(static_cast<int>(reader_.tmr1.interval()));

  connect(&window_, &StripWindow::menuRequested, this, &TForm1::popUpMenu);
  connect(&window_, &StripWindow::lineStepRequested, this,
          [this](int step) { step > 0 ? N10Click() : N9Click(); });
}

StripMenu& TForm1::menu() {
  if (menu_) return *menu_;
  menu_ = std::make_unique<StripMenu>();
  menu_->Nstop->setChecked(reader_.stopTicked);
  menu_->Ntop->setChecked(reader_.topTicked);
  connect(menu_->mni_exit, &QAction::triggered, this, &TForm1::mni_exitClick);
  connect(menu_->Nstop, &QAction::triggered, this, &TForm1::NstopClick);
  connect(menu_->Ntop, &QAction::triggered, this, &TForm1::NtopClick);
  connect(menu_->N10, &QAction::triggered, this, &TForm1::N10Click);
  connect(menu_->N9, &QAction::triggered, this, &TForm1::N9Click);
  connect(menu_->N4, &QAction::triggered, this, &TForm1::N4Click);
  connect(menu_->N1, &QAction::triggered, this, &TForm1::N1Click);
  connect(menu_->builtinItems[0], &QAction::triggered, this, &TForm1::N7Click);
  connect(menu_->builtinItems[1], &QAction::triggered, this, &TForm1::N6Click);
  connect(menu_->builtinItems[2], &QAction::triggered, this, &TForm1::N15Click);
  connect(menu_->builtinItems[3], &QAction::triggered, this, &TForm1::N12Click);
  connect(menu_->builtinItems[4], &QAction::triggered, this, &TForm1::N13Click);
  connect(menu_->N8, &QAction::triggered, this, &TForm1::N8Click);
  connect(menu_->N2, &QAction::triggered, this, &TForm1::N2Click);
  return *menu_;
}

void TForm1::FormCreate() {
  Settings defaults;
  defaults.left = window_.x();
  defaults.top = window_.y();
  defaults.width = window_.width();
  defaults.height = window_.height();
  const Settings settings = LoadSettings(settingsFile_.readPath, defaults);
  // The stored width and height are read but not applied: every drawing makes the strip
  // 1366 x 50 again.
  window_.move(startPosition(QPoint(settings.left, settings.top)));
  syncTimer(reader_.applySettings(settings));

  show(reader_.loadCurrentText());
  window_.setStayOnTop(reader_.topTicked);
}

void TForm1::FormShow() {
  window_.show();
  // Above the ordinary windows at start-up even when it is not kept on top.
  window_.raise();
}

void TForm1::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  tmr1_.stop();
  const QString error = saveSettings();
  if (!error.isEmpty()) dialogs_.showError(error);
}

QString TForm1::saveSettings() {
  const QPoint corner = window_.pos();
  const QSize size = window_.size();
  return toQString(SaveSettings(
      settingsFile_.writePath,
      reader_.settings(corner.x(), corner.y(), size.width(), size.height())));
}

bool TForm1::DrawLine(const QString& text) {
  window_.present(renderLine(text));
  return true;
}

// The one place that picks the renderer: the fast one, which draws what the reference
// painter draws in a few hundredths of its time (see docs/performance.md).
QImage TForm1::renderLine(const QString& text) const {
  return renderLineFast(text, font_);
}

void TForm1::requestClose() {
  closing_ = true;
  emit closeRequested();
}

void TForm1::tmr1Timer() { show(reader_.tick()); }

void TForm1::mni_exitClick() { requestClose(); }

void TForm1::NstopClick() {
  syncTimer(reader_.togglePause());
  // Qt has already flipped the tick; the reader's flag is the one that counts.
  menu().Nstop->setChecked(reader_.stopTicked);
}

void TForm1::NtopClick() {
  reader_.topTicked = menu().Ntop->isChecked();
  window_.setStayOnTop(reader_.topTicked);
}

void TForm1::N10Click() { show(reader_.next()); }

void TForm1::N9Click() { show(reader_.previous()); }

void TForm1::N4Click() {
  if (reader_.position.lines().empty()) {
    dialogs_.ShowMessage(toQString(text::kNoContent));
    return;
  }
  const QString entered = dialogs_.InputBox(toQString(text::kGoToLineCaption),
                                            toQString(reader_.goToLinePrompt()),
                                            toQString(text::kGoToLineDefault));
  if (closing_) return;
  show(reader_.goToLineEntered(toU16(entered)));
}

void TForm1::N1Click() {
  const QString entered =
      dialogs_.InputBox(toQString(text::kPaceCaption), toQString(text::kPacePrompt),
                        toQString(reader_.paceDefault()));
  if (closing_) return;
  const PaceChange change = reader_.paceEntered(toU16(entered));
  if (!change.error.empty()) showError(change.error);
  syncTimer(change.timerChanged);
}

void TForm1::N7Click() { chooseBuiltin(0); }
void TForm1::N6Click() { chooseBuiltin(1); }
void TForm1::N15Click() { chooseBuiltin(2); }
void TForm1::N12Click() { chooseBuiltin(3); }
void TForm1::N13Click() { chooseBuiltin(4); }

void TForm1::chooseBuiltin(std::size_t index) {
  const auto texts = builtinTexts();
  if (index < texts.size()) show(reader_.chooseText(texts[index].name));
}

void TForm1::N8Click() {
  const std::optional<QString> path =
      dialogs_.openFile(toQString(text::kOpenTitle), openDialogFilter());
  if (!path || closing_) return;
  show(reader_.chooseText(toU16(*path)));
}

void TForm1::N2Click() { dialogs_.ShowMessage(toQString(text::kAbout)); }

void TForm1::show(const ShowRequest& request) {
  for (const std::u16string& error : request.errors) showError(error);
  if (request.draw) DrawLine(toQString(request.line));
}

void TForm1::showError(const std::u16string& message) {
  dialogs_.showError(toQString(message));
}

void TForm1::syncTimer(bool changed) {
  if (!changed) return;
  const PaceTimer& pace = reader_.tmr1;
  // QTimer takes an int of milliseconds; a longer interval (a stored time of -1 is
  // 4294967295 ms, seven weeks) would never come round in practice, so it stops instead.
  if (!pace.ticking() || pace.interval() > static_cast<std::uint32_t>(INT_MAX)) {
    tmr1_.stop();
  } else {
    tmr1_.start(static_cast<int>(pace.interval()));
  }
}

void TForm1::popUpMenu(const QPoint& globalPos) {
  menu().Nstop->setChecked(reader_.stopTicked);
  menu().Ntop->setChecked(reader_.topTicked);
  menu().pm1.popup(globalPos);
}

}  // namespace yx::qt
