// The strip's drawing: what lands on the surface, and the layered window it becomes.
// Wine's GDI+ draws without anti-aliasing, so these look at coverage and colour, not at
// smooth edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "draw_line.h"
#include "gdiplus_status.h"
#include "strip_font.h"
#include "test_support.h"

namespace yx::win {
namespace {

using test::Surface;

struct Rgba {
  int r, g, b, a;
};

Rgba rgbaAt(const Surface& s, int x, int y) {
  const std::uint32_t p = s.pixel(x, y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
}

// Whether a pixel at least as dense as a glyph's outline lies within `reach`.
bool outlineWithin(const Surface& s, int x, int y, int reach) {
  for (int py = std::max(0, y - reach); py <= std::min(s.height() - 1, y + reach); ++py) {
    for (int px = std::max(0, x - reach); px <= std::min(s.width() - 1, x + reach);
         ++px) {
      if (s.alpha(px, py) >= 230) return true;
    }
  }
  return false;
}

// At 22 pixels a Song face's strokes are one or two pixels wide, so the glyph interiors
// are the fully opaque pixels, and everything translucent is outline and halo.
TEST(RenderLine, fillsGlyphsNearlyWhiteWithABlueTintInsideADarkHaloAndNothingElse) {
  Surface surface;
  ASSERT_EQ(RenderLine(surface.dc(), u"《增广贤文》"), u"");

  int interior = 0, halo = 0, darkHalo = 0, strayPixels = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const Rgba p = rgbaAt(surface, x, y);
      if (p.a == 0) continue;
      // Where all the strokes overlap, at the outline, the halo is densest; its widest
      // stroke reaches 4 pixels beyond that, and 5 allows for rounding.
      if (!outlineWithin(surface, x, y, 5)) ++strayPixels;
      if (p.a == 255) {
        ++interior;
        EXPECT_GE(std::min({p.r, p.g, p.b}), 180) << "interior at " << x << "," << y;
        EXPECT_GE(p.b, p.r) << "interior at " << x << "," << y;
      } else {
        ++halo;
        const int brightest = std::max({p.r, p.g, p.b}) * 255 / p.a;  // unpremultiplied
        if (brightest < 128) ++darkHalo;
      }
    }
  }
  EXPECT_GT(interior, 100);
  EXPECT_GT(halo, 4 * interior) << "a halo several pixels wide around thin strokes";
  EXPECT_GE(darkHalo * 100, halo * 95)
      << darkHalo << " of " << halo << " halo pixels dark";
  EXPECT_EQ(strayPixels, 0);
}

TEST(RenderLine, leavesTheMarginsAndTheRestOfTheStripTransparent) {
  Surface surface;
  ASSERT_EQ(RenderLine(surface.dc(), u"《增广贤文》"), u"");
  // The text starts at (10, 10) and six 22-pixel characters end near x = 142.
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (y < 5 || x < 5 || x >= 200) {
        ASSERT_EQ(surface.pixel(x, y), 0u) << "at " << x << "," << y;
      }
    }
  }
}

TEST(RenderLine, drawsNothingForAnEmptyLine) {
  Surface surface;
  ASSERT_EQ(RenderLine(surface.dc(), u""), u"");
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) ASSERT_EQ(surface.pixel(x, y), 0u);
  }
}

// A font without Chinese glyphs draws every character as the same empty box.
TEST(RenderLine, drawsEachChineseCharacterAsItsOwnGlyph) {
  Surface first, second;
  ASSERT_EQ(RenderLine(first.dc(), u"增"), u"");
  ASSERT_EQ(RenderLine(second.dc(), u"贤"), u"");
  int differing = 0, opaque = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < 60; ++x) {
      if ((first.alpha(x, y) == 255) != (second.alpha(x, y) == 255)) ++differing;
      if (first.alpha(x, y) == 255) ++opaque;
    }
  }
  EXPECT_GT(opaque, 30) << "font: "
                        << std::string(stripFontFamilyName().begin(),
                                       stripFontFamilyName().end());
  EXPECT_GT(differing, 20);
}

TEST(RenderLine, cutsALongLineAtTheRightEdgeInsteadOfWrappingIt) {
  Surface surface;
  ASSERT_EQ(RenderLine(surface.dc(), std::u16string(100, u'贤')), u"");
  int opaqueNearEdge = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = surface.width() - 20; x < surface.width(); ++x) {
      if (surface.alpha(x, y) == 255) ++opaqueNearEdge;
    }
  }
  EXPECT_GT(opaqueNearEdge, 0);
}

TEST(RenderLine, namesTheGdiplusStatusOfAFailure) {
  // No device context: GDI+ refuses to make the graphics object.
  const std::u16string error = RenderLine(nullptr, u"增");
  EXPECT_FALSE(error.empty());
  EXPECT_NE(error, u"Ok");
}

TEST(GdiplusStatusName, isTheStatusNameOrItsNumber) {
  const struct {
    Gdiplus::Status status;
    std::u16string_view name;
  } cases[] = {
      {Gdiplus::GenericError, u"GenericError"},
      {Gdiplus::InvalidParameter, u"InvalidParameter"},
      {Gdiplus::OutOfMemory, u"OutOfMemory"},
      {Gdiplus::FontFamilyNotFound, u"FontFamilyNotFound"},
      {Gdiplus::ProfileNotFound, u"ProfileNotFound"},
      {static_cast<Gdiplus::Status>(42), u"Status 42"},
  };
  for (const auto& c : cases) EXPECT_EQ(gdiplusStatusName(c.status), c.name);
}

class LayeredWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP,
                              123, 234, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
  }
  void TearDown() override { DestroyWindow(window_); }

  RECT rect() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
  }

  HWND window_ = nullptr;
};

TEST_F(LayeredWindow, takesTheStripsSizeAtItsOwnPositionWhenALineIsDrawn) {
  const DrawResult result = DrawLine(window_, u"《三字经》");
  EXPECT_TRUE(result.presented);
  EXPECT_EQ(result.error, u"");
  const RECT r = rect();
  EXPECT_EQ(r.left, 123);
  EXPECT_EQ(r.top, 234);
  EXPECT_EQ(r.right - r.left, kStripWidth);
  EXPECT_EQ(r.bottom - r.top, kStripHeight);
}

TEST_F(LayeredWindow, staysWhereItIsWhenAnEmptyLineIsDrawn) {
  ASSERT_TRUE(DrawLine(window_, u"人之初").presented);
  SetWindowPos(window_, nullptr, 40, 60, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(DrawLine(window_, u"").presented);
  const RECT r = rect();
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right - r.left, kStripWidth);
}

}  // namespace
}  // namespace yx::win
