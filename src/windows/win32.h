#pragma once
// windows.h and gdiplus.h in the one order that compiles with mingw-w64: windows.h
// without its min and max macros (they break <algorithm> and <limits>), and GDI+'s
// headers, which call min and max unqualified, given the standard ones instead.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
