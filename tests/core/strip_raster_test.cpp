#include "strip_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace yx {
namespace {

struct Rgba {
  int a, r, g, b;
};

Rgba at(const std::vector<std::uint32_t>& image, int x, int y) {
  const std::uint32_t p =
      image[static_cast<std::size_t>(y) * kStripWidth + static_cast<std::size_t>(x)];
  return {static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 0xFF),
          static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}

bool near(const Rgba& p, const Rgba& q, int tolerance) {
  return std::abs(p.a - q.a) <= tolerance && std::abs(p.r - q.r) <= tolerance &&
         std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

std::string describe(const Rgba& p) {
  return "ARGB(" + std::to_string(p.a) + ", " + std::to_string(p.r) + ", " +
         std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

Contour rectangle(float left, float top, float right, float bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Contour reversed(Contour c) {
  std::reverse(c.begin(), c.end());
  return c;
}

// A thin isosceles spike pointing right, its tip on the centre line of row 25, its
// sides 10 degrees off the axis (a corner of 20 degrees).
Contour spike(float tipX) {
  const float tipY = 25.5f, length = 50;
  const float halfBase = length * std::tan(10.0f * 3.14159265f / 180);
  return {
      {tipX - length, tipY - halfBase}, {tipX, tipY}, {tipX - length, tipY + halfBase}};
}

// What the two fills make of a pixel they cover whole, straight from the gradients'
// definition: colours blended linearly from y = 10 to y = 130 and repeating, the first
// fill opaque, the second laid over it.
Rgba insideColour(int y) {
  double t = (y + 0.5 - 10) / 120;
  t -= std::floor(t);
  auto mix = [t](double from, double to) { return from + (to - from) * t; };
  const double first[3] = {mix(1, 30 / 255.0), mix(1, 120 / 255.0), mix(1, 195 / 255.0)};
  const double secondAlpha = mix(1, 15 / 255.0);
  const double secondColour = mix(1, 15 / 255.0 * 1 / 255.0);  // premultiplied
  auto channel = [&](double below) {
    return static_cast<int>(
        std::lround((secondColour + below * (1 - secondAlpha)) * 255));
  };
  return {255, channel(first[0]), channel(first[1]), channel(first[2])};
}

TEST(StripRaster, drawsNothingWithoutAnOutline) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<Contour>> cases = {
      {},
      {Contour{}},
      {Contour{{50, 20}}},                       // a single point
      {Contour{{50, 20}, {50, 20}, {50, 20}}},   // the same point over and over
      {Contour{{50, 20}, {nan, 25}, {60, 30}}},  // not a number: the contour is dropped
      {Contour{{50, 20}, {infinity, 25}, {60, 30}}},
      {rectangle(2000, 10, 2100, 40)},  // wholly right of the strip
      {rectangle(100, 60, 200, 90)},    // wholly below it
  };
  for (const auto& contours : cases) {
    const auto image = renderStrip(contours);
    ASSERT_EQ(image.size(), static_cast<std::size_t>(kStripWidth) * kStripHeight);
    EXPECT_TRUE(
        std::all_of(image.begin(), image.end(), [](std::uint32_t p) { return p == 0; }))
        << contours.size() << " contours";
  }
}

TEST(StripRaster, overwritesWhateverTheBufferHeld) {
  std::vector<std::uint32_t> image(static_cast<std::size_t>(kStripWidth) * kStripHeight,
                                   0xDEADBEEF);
  const std::vector<Contour> contours = {rectangle(100, 15, 120, 35)};
  renderStrip(contours, image);
  EXPECT_EQ(image, renderStrip(contours));
  EXPECT_EQ(at(image, 0, 0).a, 0);
}

TEST(StripRaster, fillsTheInsideWithBothGradientsRepeatingAboveTheirStart) {
  // Rows 0 to 9 lie above the gradients' start, where the pattern's far end repeats.
  const auto image = renderStrip(std::vector<Contour>{rectangle(100, -5, 160, 55)});
  for (int y = 0; y < kStripHeight; ++y) {
    const Rgba expected = insideColour(y);
    EXPECT_TRUE(near(at(image, 130, y), expected, 1))
        << "row " << y << ": " << describe(at(image, 130, y)) << ", expected "
        << describe(expected);
  }
  // The pattern really wraps there: from its bluest end back to white.
  EXPECT_LT(at(image, 130, 9).r, at(image, 130, 10).r);
}

TEST(StripRaster, ringsTheOutlineWithAHaloFadingOutFourAndAHalfPixelsAway) {
  // Walking right from the square's right edge along row 25: pixel 130 + k has its
  // centre k + 1/2 pixels from the outline.
  const auto image = renderStrip(std::vector<Contour>{rectangle(100, 15, 130, 35)});
  std::vector<Rgba> ring;
  for (int k = 0; k < 8; ++k) ring.push_back(at(image, 130 + k, 25));

  // At 3.5 pixels only the strokes 7 (half covering) and 8 pixels wide reach; at 2.5 the
  // strokes from 5 pixels on. Each lays alpha 62 over what is there.
  const double a = 62 / 255.0;
  EXPECT_NEAR(ring[3].a, 255 * (1 - (1 - a / 2) * (1 - a)), 2);
  EXPECT_NEAR(ring[2].a, 255 * (1 - (1 - a / 2) * std::pow(1 - a, 3)), 2);
  for (int k = 2; k <= 3; ++k) EXPECT_LE(ring[k].r, 2) << k;  // the halo is dark
  // Nearer, the light outline (3 pixels wide) shows through: lighter, not darker.
  EXPECT_GT(ring[1].r, ring[2].r);
  EXPECT_GT(ring[0].a, ring[1].a);
  EXPECT_GT(ring[1].a, ring[2].a);
  EXPECT_GT(ring[2].a, ring[3].a);
  for (int k = 4; k < 8; ++k) EXPECT_EQ(ring[k].a, 0) << k;

  // Far from the square nothing is drawn; inside it the fills cover everything.
  EXPECT_EQ(at(image, 50, 25).a, 0);
  EXPECT_EQ(at(image, 115, 5).a, 0);
  EXPECT_TRUE(near(at(image, 115, 25), insideColour(25), 1));
}

TEST(StripRaster, mitresSharpCornersOfTheLightOutlineUpToTheLimit) {
  // The 20 degree tip's miter reaches 8.6 pixels past it, well beyond the halo; a limit
  // of 1 pen width cuts it off 3 pixels along the offset edges, inside the halo.
  const struct {
    float miterLimit;
    bool lightBeyondTheHalo;
  } cases[] = {{5, true}, {3, true}, {1, false}};
  for (const auto& c : cases) {
    StripStyle style;
    style.miterLimit = c.miterLimit;
    const auto image = renderStrip(std::vector<Contour>{spike(200)}, style);
    const Rgba beyond = at(image, 205, 25);  // 5.5 pixels past the tip
    if (c.lightBeyondTheHalo) {
      EXPECT_NEAR(beyond.a, 155, 3) << c.miterLimit;
      EXPECT_NEAR(beyond.r, 131, 3) << c.miterLimit;  // 215 at alpha 155
      EXPECT_EQ(beyond.r, beyond.g);
    } else {
      EXPECT_EQ(beyond.a, 0) << c.miterLimit;
    }
    EXPECT_EQ(at(image, 210, 25).a, 0) << c.miterLimit;  // past the miter's point
  }
}

TEST(StripRaster, drawsTheSameWhicheverWayContoursRun) {
  const std::vector<Contour> forward = {spike(300), rectangle(400, 12, 430, 38),
                                        rectangle(410, 20, 420, 30)};
  std::vector<Contour> backward;
  for (const Contour& c : forward) backward.push_back(reversed(c));
  const auto one = renderStrip(forward), other = renderStrip(backward);
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 250; x < 450; ++x) {
      ASSERT_TRUE(near(at(one, x, y), at(other, x, y), 1)) << x << ", " << y;
    }
  }
}

TEST(StripRaster, leavesTheHoleOfANestedContourOpenWhicheverWayItRuns) {
  for (const bool sameWay : {true, false}) {
    const Contour inner = rectangle(310, 14, 330, 36);
    const auto image = renderStrip(std::vector<Contour>{
        rectangle(300, 6, 340, 44), sameWay ? inner : reversed(inner)});
    EXPECT_EQ(at(image, 320, 25).a, 0) << sameWay;  // 7 pixels from the hole's edges
    EXPECT_TRUE(near(at(image, 304, 25), insideColour(25), 1)) << sameWay;  // the frame
  }
}

TEST(StripRaster, cutsOutlinesAtTheEdgesOfTheStrip) {
  // The same square straddling the right edge, the left edge, and wholly inside; the
  // gradients are vertical, so equal columns relative to the square match.
  const auto right = renderStrip(std::vector<Contour>{rectangle(1350, 15, 1400, 35)});
  const auto left = renderStrip(std::vector<Contour>{rectangle(-30, 15, 20, 35)});
  const auto whole = renderStrip(std::vector<Contour>{rectangle(600, 15, 650, 35)});
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 1340; x < kStripWidth; ++x) {
      ASSERT_TRUE(near(at(right, x, y), at(whole, x - 750, y), 1)) << x << ", " << y;
    }
    for (int x = 0; x < 30; ++x) {
      ASSERT_TRUE(near(at(left, x, y), at(whole, x + 630, y), 1)) << x << ", " << y;
    }
  }
  // Nothing of the cut-off part shows up at the other end of a row.
  for (int y = 0; y < kStripHeight; ++y) {
    EXPECT_EQ(at(right, 0, y).a, 0) << y;
    EXPECT_EQ(at(left, kStripWidth - 1, y).a, 0) << y;
  }
  EXPECT_GT(at(right, kStripWidth - 1, 25).a, 0);
}

TEST(StripRaster, keepsEveryPixelPremultipliedEvenWithWildInput) {
  // A star of many thin spikes, overlapping contours, a contour reaching far out of
  // range, and one turning straight back on itself.
  Contour star;
  for (int i = 0; i < 48; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 24;
    const float radius = i % 2 == 0 ? 24.0f : 3.0f;
    star.push_back({700 + radius * std::cos(angle), 25 + radius * std::sin(angle)});
  }
  const std::vector<Contour> contours = {star, rectangle(690, 18, 712, 30),
                                         Contour{{800, 20}, {1e30f, 25}, {800, 30}},
                                         Contour{{900, 25}, {920, 25}}};
  const auto image = renderStrip(contours);
  for (std::uint32_t p : image) {
    const int a = static_cast<int>(p >> 24);
    ASSERT_LE(static_cast<int>(p >> 16 & 0xFF), a);
    ASSERT_LE(static_cast<int>(p >> 8 & 0xFF), a);
    ASSERT_LE(static_cast<int>(p & 0xFF), a);
  }
  EXPECT_GT(at(image, 700, 25).a, 0);
  EXPECT_GT(at(image, 1000, 25).a, 0);  // the far-reaching contour is still drawn
  // A contour that turns back gets a miter bar at each end, past the halo.
  EXPECT_GT(at(image, 926, 25).a, 0);
  EXPECT_GT(at(image, 893, 25).a, 0);
}

}  // namespace
}  // namespace yx
