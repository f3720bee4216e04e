#pragma once
// What the Windows strip's tests share: GDI+ for the whole run, a scratch folder, a
// 32-bit surface to draw on and read back, and dialogs that answer without a user.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs.h"
#include "win32.h"

namespace yx::win::test {

// A fresh folder under the temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::u16string file(std::u16string_view name) const {
    return (path_ / name).u16string();
  }

 private:
  std::filesystem::path path_;
};

void writeBytes(const std::filesystem::path& file, std::string_view bytes);
std::string readBytes(const std::filesystem::path& file);  // empty when missing

// "a\r\nb\r\n" -> {"a", "b"}: the lines of a file the strip wrote (UTF-8, CR LF).
std::vector<std::string> linesOf(std::string_view bytes);

// A zeroed 1366 x 50 top-down 32-bit bitmap selected into its own memory context, as
// DrawLine's surface is; pixels are premultiplied BGRA.
class Surface {
 public:
  Surface();
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  int width() const;
  int height() const;
  std::uint32_t pixel(int x, int y) const;
  int alpha(int x, int y) const { return static_cast<int>(pixel(x, y) >> 24); }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ displaced_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};

// Answers every box from a script and remembers what it was asked.
class FakeDialogs final : public Dialogs {
 public:
  struct InputCall {
    std::u16string caption, prompt, defaultText;
  };

  std::deque<std::optional<std::u16string>> inputAnswers;  // nothing: Cancel
  std::optional<std::u16string> openAnswer;                // nothing: Cancel
  std::vector<InputCall> inputCalls;
  std::vector<std::u16string> messages;
  std::vector<std::u16string> errors;
  HWND owner = nullptr;

  void setOwner(HWND window) override { owner = window; }
  std::u16string InputBox(std::u16string_view caption, std::u16string_view prompt,
                          std::u16string_view defaultText) override;
  void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
  void ShowError(std::u16string_view message) override { errors.emplace_back(message); }
  std::optional<std::u16string> OpenTextFile() override { return openAnswer; }
};

// Dispatches whatever is waiting in this thread's queue (posted timers, paint).
void pumpMessages();

}  // namespace yx::win::test
