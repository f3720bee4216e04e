// The drawn strip image, checked the way a user sees it: white-ish glyphs turning blue
// lower down, a dark translucent ring around them, nothing anywhere else.
#include "line_painter.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <vector>

namespace yx::qt {
namespace {

const QString kLine = QStringLiteral("昔时贤文，诲汝谆谆。集韵增广，多见多闻。");

// How much of each pixel the glyph outline covers, as alpha.
QImage glyphCoverage(const QPainterPath& path) {
  QImage mask(kStripSize, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, Qt::black);
  return mask;
}

// Touched by the glyph at all (hairline serifs included).
bool inside(const QImage& mask, int x, int y) {
  return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() &&
         qAlpha(mask.pixel(x, y)) != 0;
}

// Wholly covered by the glyph.
bool solid(const QImage& mask, int x, int y) {
  return inside(mask, x, y) && qAlpha(mask.pixel(x, y)) == 255;
}

// Distance in pixels from (x, y) to the nearest glyph pixel, up to `limit`.
double distanceToGlyph(const QImage& mask, int x, int y, int limit) {
  double best = limit + 1;
  for (int dy = -limit; dy <= limit; ++dy) {
    for (int dx = -limit; dx <= limit; ++dx) {
      if (inside(mask, x + dx, y + dy)) best = std::min(best, std::hypot(dx, dy));
    }
  }
  return best;
}

QColor unpremultiplied(QRgb pixel) {
  const int a = qAlpha(pixel);
  if (a == 0) return QColor(0, 0, 0, 0);
  return QColor(qRed(pixel) * 255 / a, qGreen(pixel) * 255 / a, qBlue(pixel) * 255 / a,
                a);
}

class LinePainter : public testing::Test {
 protected:
  QFont font = stripFont();
};

TEST_F(LinePainter, picksAnInstalledChineseSongFaceAt22Pixels) {
  EXPECT_EQ(font.pixelSize(), 22);
  const QString family = QFontInfo(font).family();
  // This machine has no 新宋体; the set-up installs the Noto and AR PL CJK fonts.
  EXPECT_TRUE(family == u"Noto Serif CJK SC" || family == u"AR PL UMing CN")
      << family.toStdString();
  EXPECT_TRUE(QFontMetricsF(font).inFontUcs4(U'贤'));
}

TEST_F(LinePainter, laysTheLineOutFromTheLayoutOriginWithTheLeadingGap) {
  const QRectF box = linePath(kLine, font).boundingRect();
  // One sixth of an em (3.7 px) after x = 10, plus the first glyph's own side bearing.
  EXPECT_GE(box.left(), 10 + 22 / 6.0 - 0.5);
  EXPECT_LE(box.left(), 10 + 22 / 6.0 + 4);
  // The line box starts at y = 10 and the glyphs sit inside one em and a half of it.
  EXPECT_GE(box.top(), 10);
  EXPECT_LE(box.bottom(), 10 + 1.5 * 22);
}

TEST_F(LinePainter, drawsNothingForAnEmptyLine) {
  const QImage image = renderLineReference(QString(), font);
  EXPECT_EQ(image.size(), QSize(1366, 50));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
  }
}

TEST_F(LinePainter, fillsGlyphsNearWhiteWithABlueTintGrowingDownwards) {
  const QImage image = renderLineReference(kLine, font);
  const QImage mask = glyphCoverage(linePath(kLine, font));
  double upperTint = 0, lowerTint = 0;
  int upper = 0, lower = 0, interior = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Wholly inside a glyph: the fills cover the outline and halo strokes there.
      if (!solid(mask, x, y)) continue;
      ++interior;
      const QColor c = unpremultiplied(image.pixel(x, y));
      ASSERT_EQ(c.alpha(), 255) << x << "," << y;
      ASSERT_GE(std::min({c.red(), c.green(), c.blue()}), 190) << x << "," << y;
      ASSERT_GE(c.blue(), c.red()) << x << "," << y;
      const int tint = c.blue() - c.red();
      if (y < 22) {
        upperTint += tint;
        ++upper;
      } else if (y > 30) {
        lowerTint += tint;
        ++lower;
      }
    }
  }
  ASSERT_GT(interior, 50);
  ASSERT_GT(upper, 0);
  ASSERT_GT(lower, 0);
  EXPECT_GT(lowerTint / lower, upperTint / upper + 1.5);
}

TEST_F(LinePainter, ringsGlyphsWithADarkHaloFadingOutFourPixelsBeyondTheirEdges) {
  const QImage image = renderLineReference(kLine, font);
  const QImage mask = glyphCoverage(linePath(kLine, font));
  double nearAlpha = 0, farAlpha = 0;
  int nearCount = 0, farCount = 0, ringCount = 0, spikes = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (inside(mask, x, y)) continue;
      const double d = distanceToGlyph(mask, x, y, 7);
      const QColor c = unpremultiplied(image.pixel(x, y));
      if (d >= 2.2 && d <= 3.2) {
        // Only the halo reaches here: dark and see-through.
        ++ringCount;
        ASSERT_GT(c.alpha(), 30) << x << "," << y;
        ASSERT_LT(c.alpha(), 255) << x << "," << y;
        ASSERT_LE(std::max({c.red(), c.green(), c.blue()}), 40) << x << "," << y;
      } else if (d >= 6 && c.alpha() != 0) {
        // Beyond the halo only the tip of a mitred corner of the light outline may
        // reach (a sharp serif); never anything dark.
        ++spikes;
        ASSERT_GE(std::min({c.red(), c.green(), c.blue()}), 150) << x << "," << y;
      }
      if (d >= 1 && d <= 2) {
        nearAlpha += c.alpha();
        ++nearCount;
      } else if (d >= 3 && d <= 4) {
        farAlpha += c.alpha();
        ++farCount;
      }
    }
  }
  ASSERT_GT(ringCount, 100);
  EXPECT_LT(spikes, ringCount / 20);
  // Right of the line, far from every glyph, nothing at all.
  const int lineEnd = static_cast<int>(linePath(kLine, font).boundingRect().right());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = lineEnd + 16; x < image.width(); ++x) {
      ASSERT_EQ(image.pixel(x, y), 0u) << "drawn at " << x << "," << y;
    }
  }
  // Densest at the outline.
  EXPECT_GT(nearAlpha / nearCount, farAlpha / farCount + 40);
}

TEST_F(LinePainter, cutsALongLineAtTheRightEdgeWithoutWrappingOrShrinking) {
  const QString longLine = QString(kLine).repeated(4);  // about 80 em, far past 1366 px
  const QImage image = renderLineReference(longLine, font);
  const QImage shortImage = renderLineReference(kLine, font);
  auto inkRows = [](const QImage& img, int fromX, int toX) {
    int top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = fromX; x < toX; ++x) {
        if (qAlpha(img.pixel(x, y)) != 0) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    return std::pair{top, bottom};
  };
  EXPECT_EQ(image.size(), QSize(1366, 50));
  // Drawn up to the last column.
  EXPECT_GE(inkRows(image, 1356, 1366).second, 0);
  // The same glyphs at the same size and height as when the line fits: one row of text.
  EXPECT_EQ(inkRows(image, 0, 1366), inkRows(shortImage, 0, 1366));
  EXPECT_EQ(image.copy(0, 0, 400, 50), shortImage.copy(0, 0, 400, 50));
}

TEST_F(LinePainter, drawsEveryGlyphThatReachesTheStripOfAParagraphLongLine) {
  const QString paragraph = QString(kLine).repeated(30);  // 600 characters
  const QFontMetricsF metrics(font);
  auto startOf = [&](qsizetype i) {
    return 10 + 22 / 6.0 + metrics.horizontalAdvance(paragraph.left(i));
  };
  qsizetype firstUnseen = 0;  // the first glyph whose halo cannot reach the strip
  while (startOf(firstUnseen) < 1366 + 8) ++firstUnseen;
  const QImage whole = renderLineReference(paragraph, font);
  EXPECT_EQ(renderLineReference(paragraph.left(firstUnseen), font), whole);
  // The last glyph that starts on the strip is drawn, though it is cut.
  qsizetype lastSeen = firstUnseen;
  while (startOf(lastSeen) > 1366 - 6) --lastSeen;
  EXPECT_NE(renderLineReference(paragraph.left(lastSeen), font), whole);
}

TEST_F(LinePainter, drawsTheSameLineToTheSamePixels) {
  const QImage first = renderLineReference(kLine, font);
  renderLineReference(QStringLiteral("另一行，完全不同的内容"), font);
  EXPECT_EQ(renderLineReference(kLine, font), first);
}

// Han text and punctuation skip the shaping engine (it would read megabytes of the CJK
// font at start-up), and must come out exactly as shaped text does. A trailing Latin
// letter sends the same characters through the shaping engine, whose outline must then
// begin with the very same elements.
TEST_F(LinePainter, laysOutHanTextGlyphByGlyphExactlyAsTheShapingEngineDoes) {
  const QStringList lines = {
      kLine,
      QStringLiteral("人之初  性本善  性相近  习相远"),
      QStringLiteral("天行健，君子以自强不息。——《周易》"),
      QStringLiteral(" 会买是徒弟，会卖是师傅，会休息是祖师。"),
      QStringLiteral("第12回（上）：“好！”【注】1,000.5%"),
  };
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    const QPainterPath direct = linePath(line, font);
    const QPainterPath shaped = linePath(line + QStringLiteral(" a"), font);
    ASSERT_GT(direct.elementCount(), 0);
    ASSERT_GT(shaped.elementCount(), direct.elementCount());
    for (int i = 0; i < direct.elementCount(); ++i) {
      const QPainterPath::Element a = direct.elementAt(i);
      const QPainterPath::Element b = shaped.elementAt(i);
      ASSERT_EQ(a.type, b.type) << "element " << i;
      ASSERT_NEAR(a.x, b.x, 1e-6) << "element " << i;
      ASSERT_NEAR(a.y, b.y, 1e-6) << "element " << i;
    }
  }
}

}  // namespace
}  // namespace yx::qt
