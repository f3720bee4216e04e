#include "dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "error_display.h"
#include "messages.h"
#include "qt_text.h"

namespace yx::qt {
namespace {

constexpr int kInputMaxLength = 255;

// Qt gives a window with an empty title the program's name as its caption; a single
// space keeps the title bar as blank as the caption asked for.
QString visibleCaption(const QString& caption) {
  return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

void showBox(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, visibleCaption({}), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

QString openDialogFilter() {
  QString patterns = toQString(text::kOpenFilterPatterns);
  patterns.replace(u';', u' ');
  return toQString(text::kOpenFilterName) + QStringLiteral(" (") + patterns +
         QLatin1Char(')');
}

QString QtDialogs::InputBox(const QString& caption, const QString& prompt,
                            const QString& defaultText) {
  QInputDialog dialog;
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(visibleCaption(caption));
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    field->setMaxLength(kInputMaxLength);
    field->selectAll();
  }
  if (dialog.exec() != QDialog::Accepted) return defaultText;
  return dialog.textValue();
}

void QtDialogs::ShowMessage(const QString& text) { showBox(QMessageBox::NoIcon, text); }

void QtDialogs::showError(const QString& message) {
  showBox(QMessageBox::Critical, toQString(errorBoxText(toU16(message))));
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filter) {
  QFileDialog dialog(nullptr, title, QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return QFileInfo(dialog.selectedFiles().front()).absoluteFilePath();
}

}  // namespace yx::qt
