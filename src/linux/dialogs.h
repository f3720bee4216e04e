#pragma once
// The small modal dialogs behind the menu and the error box. The strip talks to them
// through this interface, so tests can answer in place of a user.
#include <QString>
#include <optional>

namespace yx::qt {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // One text field of at most 255 characters, preset to `defaultText` and selected.
  // Returns the field on OK and `defaultText` itself on Cancel or close.
  virtual QString InputBox(const QString& caption, const QString& prompt,
                           const QString& defaultText) = 0;
  // The text and an OK button, with no caption of its own.
  virtual void ShowMessage(const QString& text) = 0;
  // The error box: error icon, OK, empty caption; the message ends with '.' when its
  // last character comes after '.' in character order.
  virtual void showError(const QString& message) = 0;
  // An existing file's full path, or nothing when the user cancels.
  virtual std::optional<QString> openFile(const QString& title,
                                          const QString& filter) = 0;
};

// The open dialog's filter in Qt's "description (patterns)" form.
QString openDialogFilter();

class QtDialogs final : public Dialogs {
 public:
  QString InputBox(const QString& caption, const QString& prompt,
                   const QString& defaultText) override;
  void ShowMessage(const QString& text) override;
  void showError(const QString& message) override;
  std::optional<QString> openFile(const QString& title, const QString& filter) override;
};

}  // namespace yx::qt
