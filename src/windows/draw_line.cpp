#include "draw_line.h"

#include <memory>

#include "gdiplus_status.h"
#include "strip_font.h"
#include "wide_text.h"

namespace yx::win {
namespace {

using Gdiplus::Color;
using Gdiplus::PointF;
using Gdiplus::Status;

constexpr Gdiplus::REAL kEmSize = 22;  // pixels: the graphics' page unit is the pixel
const PointF kGradientStart(0, 10);
const PointF kGradientEnd(0, 130);

// Remembers the first failing status, so a drawing sequence can stop at it the way an
// exception would stop it.
class FirstFailure {
 public:
  bool failed(Status status) {
    if (status != Gdiplus::Ok && status_ == Gdiplus::Ok) status_ = status;
    return status != Gdiplus::Ok;
  }
  std::u16string name() const {
    return status_ == Gdiplus::Ok ? std::u16string() : gdiplusStatusName(status_);
  }

 private:
  Status status_ = Gdiplus::Ok;
};

}  // namespace

std::u16string RenderLine(HDC memoryDc, std::u16string_view text) {
  FirstFailure result;

  Gdiplus::Graphics graphics(memoryDc);
  if (result.failed(graphics.GetLastStatus()) ||
      result.failed(graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias)) ||
      result.failed(
          graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic))) {
    return result.name();
  }

  // A family that cannot be made is not an error of its own: the strip goes on without
  // one, and adding the text to the path then reports what GDI+ makes of that.
  std::unique_ptr<Gdiplus::FontFamily> family =
      std::make_unique<Gdiplus::FontFamily>(stripFontFamilyName().c_str());
  if (family->GetLastStatus() != Gdiplus::Ok) family.reset();

  Gdiplus::StringFormat format(0, LANG_NEUTRAL);
  Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
  if (result.failed(format.GetLastStatus()) || result.failed(path.GetLastStatus())) {
    return result.name();
  }

  // A layout rectangle of zero size at (10, 10): no wrapping and no clipping, so a long
  // line runs on past the surface's right edge and is cut there.
  const std::wstring wide = toWide(text);
  if (result.failed(path.AddString(wide.c_str(), static_cast<INT>(wide.size()),
                                   family.get(), Gdiplus::FontStyleRegular, kEmSize,
                                   Gdiplus::RectF(10, 10, 0, 0), &format))) {
    return result.name();
  }

  // The light outline; the pen's other settings stay at GDI+'s defaults (mitred joins).
  Gdiplus::Pen pen(Color(155, 215, 215, 215), 3);
  if (result.failed(pen.GetLastStatus()) ||
      result.failed(graphics.DrawPath(&pen, &path))) {
    return result.name();
  }

  Gdiplus::LinearGradientBrush blueFill(
      kGradientStart, kGradientEnd, Color(255, 255, 255, 255), Color(255, 30, 120, 195));
  Gdiplus::LinearGradientBrush fadeFill(kGradientStart, kGradientEnd,
                                        Color(255, 255, 255, 255), Color(15, 1, 1, 1));
  if (result.failed(blueFill.GetLastStatus()) ||
      result.failed(blueFill.SetWrapMode(Gdiplus::WrapModeTile)) ||
      result.failed(fadeFill.GetLastStatus()) ||
      result.failed(fadeFill.SetWrapMode(Gdiplus::WrapModeTile))) {
    return result.name();
  }

  // The halo: eight ever wider strokes of a faint near-black over the outline. Where
  // they overlap, at the glyph edges, it is darkest; the widest reaches 4 pixels out.
  for (int width = 1; width <= 8; ++width) {
    if (result.failed(pen.SetWidth(static_cast<Gdiplus::REAL>(width))) ||
        result.failed(pen.SetColor(Color(62, 0, 2, 2))) ||
        result.failed(pen.SetLineJoin(Gdiplus::LineJoinRound)) ||
        result.failed(graphics.DrawPath(&pen, &path))) {
      return result.name();
    }
  }

  if (result.failed(graphics.FillPath(&blueFill, &path)) ||
      result.failed(graphics.FillPath(&fadeFill, &path))) {
    return result.name();
  }
  return {};
}

DrawResult DrawLine(HWND window, std::u16string_view text) {
  HDC windowDc = GetDC(window);
  HDC memoryDc = CreateCompatibleDC(windowDc);
  HBITMAP surface = CreateCompatibleBitmap(windowDc, kStripWidth, kStripHeight);
  HGDIOBJ displaced = SelectObject(memoryDc, surface);

  BLENDFUNCTION blend{};
  blend.BlendOp = AC_SRC_OVER;
  blend.BlendFlags = 0;
  blend.AlphaFormat = AC_SRC_ALPHA;  // the surface carries premultiplied per-pixel alpha
  blend.SourceConstantAlpha = 255;

  HDC presentDc = GetDC(window);
  RECT windowRect{};
  GetWindowRect(window, &windowRect);
  POINT destination{windowRect.left, windowRect.top};

  // The GDI+ objects live only inside RenderLine: deleting the graphics object is what
  // flushes its drawing into the bitmap, so that must happen before presenting.
  DrawResult result;
  result.error = RenderLine(memoryDc, text);
  if (result.error.empty()) {
    SIZE size{kStripWidth, kStripHeight};
    POINT source{0, 0};
    result.presented =
        UpdateLayeredWindow(window, presentDc, &destination, &size, memoryDc, &source, 0,
                            &blend, ULW_ALPHA) != FALSE;
  }

  ReleaseDC(window, presentDc);
  ReleaseDC(window, windowDc);
  SelectObject(memoryDc, displaced);
  DeleteObject(surface);
  DeleteDC(memoryDc);
  return result;
}

}  // namespace yx::win
