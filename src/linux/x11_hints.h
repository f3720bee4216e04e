#pragma once
// What the strip asks of the X server and the window manager beyond what Qt offers:
// the task-bar, pager and stay-on-top states (EWMH _NET_WM_STATE) and the window's shape
// (SHAPE extension). Every call does nothing when the program is not on X11.
#include <QRect>
#include <QWidget>
#include <vector>

namespace yx::qt::x11 {

// Before the window is first mapped: no task-bar entry, not in the pager or the task
// switcher. Merged into the _NET_WM_STATE property, which Qt extends (not replaces) when
// it maps the window.
void skipTaskbarAndPager(WId window);

// Stay above ordinary windows or not. On a window not yet mapped the state goes into its
// _NET_WM_STATE property; once the window manager manages it, only a client message to
// the root window changes it.
void setAbove(WId window, bool above, bool mapped);

// Cuts the window to `rects` (window coordinates), for drawing and for input alike, so
// the pointer passes through everything else. No rects: nothing shows, nothing is hit.
void setShape(WId window, const std::vector<QRect>& rects);

}  // namespace yx::qt::x11
