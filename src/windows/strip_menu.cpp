#include "strip_menu.h"

#include <array>
#include <string>

#include "builtin_texts.h"
#include "messages.h"
#include "wide_text.h"

namespace yx::win {
namespace {

// The submenu's items for the built-in texts, in the order of builtinTexts().
constexpr std::array<MenuCommand, 5> kTextCommands = {MenuCommand::N7, MenuCommand::N6,
                                                      MenuCommand::N15, MenuCommand::N12,
                                                      MenuCommand::N13};

void append(HMENU menu, MenuCommand command, std::u16string_view caption) {
  AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command), toWide(caption).c_str());
}

}  // namespace

HMENU createStripMenu() {
  HMENU texts = CreatePopupMenu();
  const auto builtins = builtinTexts();
  for (std::size_t i = 0; i < kTextCommands.size() && i < builtins.size(); ++i) {
    append(texts, kTextCommands[i], builtins[i].caption);
  }
  append(texts, MenuCommand::N8, text::kMenuOtherFile);

  HMENU pm1 = CreatePopupMenu();
  append(pm1, MenuCommand::mni_exit, text::kMenuExit);
  append(pm1, MenuCommand::Nstop, text::kMenuStop);
  append(pm1, MenuCommand::Ntop, text::kMenuOnTop);
  append(pm1, MenuCommand::N10, text::kMenuNext);
  append(pm1, MenuCommand::N9, text::kMenuPrevious);
  append(pm1, MenuCommand::N4, text::kMenuGoToLine);
  append(pm1, MenuCommand::N1, text::kMenuPace);
  AppendMenuW(pm1, MF_POPUP, reinterpret_cast<UINT_PTR>(texts),
              toWide(text::kMenuChooseText).c_str());
  append(pm1, MenuCommand::N2, text::kMenuAbout);
  return pm1;
}

bool isAutoCheck(MenuCommand command) {
  return command == MenuCommand::mni_exit || command == MenuCommand::Ntop;
}

bool isMenuChecked(HMENU menu, MenuCommand command) {
  const UINT state = GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void setMenuChecked(HMENU menu, MenuCommand command, bool checked) {
  CheckMenuItem(menu, static_cast<UINT>(command),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

std::optional<std::u16string_view> builtinTextOf(MenuCommand command) {
  const auto builtins = builtinTexts();
  for (std::size_t i = 0; i < kTextCommands.size() && i < builtins.size(); ++i) {
    if (kTextCommands[i] == command) return builtins[i].name;
  }
  return std::nullopt;
}

MenuCommand trackStripMenu(HMENU menu, HWND owner, POINT screenPoint) {
  // A popup menu only closes on a click elsewhere when its owner is the foreground
  // window, and the message posted afterwards lets the next right click open it again
  // at once (a documented quirk of TrackPopupMenu).
  SetForegroundWindow(owner);
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                     screenPoint.x, screenPoint.y, 0, owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  return static_cast<MenuCommand>(chosen);
}

}  // namespace yx::win
