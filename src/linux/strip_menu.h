#pragma once
// The strip's context menu pm1, top to bottom: 退出, 停止, 置顶, 下一行, 上一行,
// 指定行..., 播放速度..., 选择文件 (the five built-in texts, then 其它文本文档...), 关于.
// The items keep the short names the handlers are named after (N10 -> N10Click).
#include <QAction>
#include <QMenu>
#include <array>

namespace yx::qt {

class StripMenu {
 public:
  StripMenu();

  QMenu pm1;
  QAction* mni_exit;
  QAction* Nstop;  // ticked: paused
  QAction* Ntop;   // ticked: stay on top
  QAction* N10;
  QAction* N9;
  QAction* N4;
  QAction* N1;
  QMenu* N5;  // 选择文件
  // The built-in texts in their submenu order: N7, N6, N15, N12, N13.
  std::array<QAction*, 5> builtinItems;
  QAction* N8;
  QAction* N2;
};

}  // namespace yx::qt
