#pragma once
// DrawLine: one line of text as glyphs with a light outline, a dark translucent halo
// and two vertical gradient fills, on a fresh 1366 x 50 surface with per-pixel alpha
// that becomes the layered strip window's whole image.
#include <string>
#include <string_view>

#include "strip_raster.h"  // kStripWidth x kStripHeight pixels, whatever the monitor's DPI
#include "win32.h"

namespace yx::win {

struct DrawResult {
  bool presented = false;  // what UpdateLayeredWindow returned
  std::u16string error;    // the GDI+ status name of a failed drawing call, else empty
};

// Draws `text` (one line; empty draws nothing and leaves the strip fully transparent)
// and presents it at the window's current top-left corner, which also makes the
// window 1366 x 50. A line wider than the strip is cut at its right edge. When a GDI+
// call fails nothing is presented, so the window keeps the image it had.
DrawResult DrawLine(HWND window, std::u16string_view text);

// The drawing half of DrawLine: the glyphs, outline, halo and fills drawn onto the
// 32-bit bitmap selected into `memoryDc`, whose pixels are expected to be zero.
// Returns the GDI+ status name of the first failing call, or the empty string.
std::u16string RenderLine(HDC memoryDc, std::u16string_view text);

}  // namespace yx::win
