#pragma once
// pm1, the strip's context menu: every command of the program, with the 停止 and 置顶
// check marks that are the paused and stay-on-top flags.
#include <optional>
#include <string_view>

#include "win32.h"

namespace yx::win {

// Command ids, named after the menu items. 选择文件 (N5) only opens its submenu and
// so has none.
enum class MenuCommand : UINT {
  None = 0,  // the menu was dismissed
  mni_exit = 100,
  Nstop,
  Ntop,
  N10,  // 下一行
  N9,   // 上一行
  N4,   // 指定行...
  N1,   // 播放速度...
  N7,   // 《三字经》
  N6,   // 《增广贤文》
  N15,  // 《增广贤文续》
  N12,  // 《钱半山股经》
  N13,  // 《古文经典励志名言》
  N8,   // 其它文本文档...
  N2,   // 关于
};

// 退出, 停止, 置顶, 下一行, 上一行, 指定行..., 播放速度..., 选择文件 (the five built-in
// texts and 其它文本文档...), 关于; captions exactly as written, nothing ticked.
// The caller owns the menu (DestroyMenu).
HMENU createStripMenu();

// Items whose tick flips by itself when chosen, before their command runs.
bool isAutoCheck(MenuCommand command);

bool isMenuChecked(HMENU menu, MenuCommand command);
void setMenuChecked(HMENU menu, MenuCommand command, bool checked);

// The built-in text a submenu item chooses ("三字经" for N7), or nothing.
std::optional<std::u16string_view> builtinTextOf(MenuCommand command);

// Opens the menu at `screenPoint` and waits for a choice; None when dismissed.
MenuCommand trackStripMenu(HMENU menu, HWND owner, POINT screenPoint);

}  // namespace yx::win
