#pragma once
// The small modal boxes behind the menu's commands and the error box, behind an
// interface so tests can answer them without a user.
#include <optional>
#include <string>
#include <string_view>

#include "win32.h"

namespace yx::win {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The window the boxes belong to and keep disabled while open; none while there is
  // no window, or while it is being destroyed.
  virtual void setOwner(HWND owner) = 0;

  // The entered text on OK, `defaultText` on Cancel (see input_box.h).
  virtual std::u16string InputBox(std::u16string_view caption, std::u16string_view prompt,
                                  std::u16string_view defaultText) = 0;
  // The text and OK, with no caption of the program's own.
  virtual void ShowMessage(std::u16string_view text) = 0;
  // An error that ended a command: error icon, OK, empty caption, and the message with
  // a "." appended when it ends in a character after ".".
  virtual void ShowError(std::u16string_view message) = 0;
  // OpenDialog1: the full path of the text file the user confirmed, or nothing.
  virtual std::optional<std::u16string> OpenTextFile() = 0;
};

// The real boxes, modal to `owner` (none while there is no window to own them).
class Win32Dialogs final : public Dialogs {
 public:
  void setOwner(HWND owner) override { owner_ = owner; }

  std::u16string InputBox(std::u16string_view caption, std::u16string_view prompt,
                          std::u16string_view defaultText) override;
  void ShowMessage(std::u16string_view text) override;
  void ShowError(std::u16string_view message) override;
  std::optional<std::u16string> OpenTextFile() override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace yx::win
