#include "line_painter.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QStringList>
#include <QtEndian>

namespace yx::qt {
namespace {

constexpr int kEmPixels = 22;
constexpr QPointF kLayoutOrigin{10, 10};

// Song/Ming style families first: the strip's look was designed with 新宋体, and these
// are its closest stand-ins on Windows and on Debian (fonts-noto-cjk,
// fonts-arphic-uming).
const QStringList& preferredFamilies() {
  static const QStringList families{
      QStringLiteral("新宋体"), QStringLiteral("NSimSun"), QStringLiteral("SimSun"),
      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
  return families;
}

// A family name as installed (fontconfig may list a family under its English and its
// Chinese name; either matches), or the empty string.
QString installedFamily(const QString& wanted) {
  for (const QString& family : QFontDatabase::families()) {
    if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
  }
  return {};
}

QString anyChineseFamily() {
  for (auto system : {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
                      QFontDatabase::Japanese, QFontDatabase::Korean}) {
    const QStringList families = QFontDatabase::families(system);
    if (!families.isEmpty()) return families.front();
  }
  return {};
}

// The distance from the top of the line box to the baseline, in pixels. Windows takes it
// from the font's OS/2 usWinAscent; FreeType's ascent (what QFontMetrics reports) comes
// from other tables and differs by a pixel or two in some CJK fonts, which would shift
// the whole line. Falls back to the metrics when the table is missing.
qreal cellAscent(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  constexpr int kWinAscentOffset = 74;  // uint16, big-endian, in font design units
  if (raw.isValid() && raw.unitsPerEm() > 0 && os2.size() >= kWinAscentOffset + 2) {
    const quint16 winAscent = qFromBigEndian<quint16>(os2.constData() + kWinAscentOffset);
    if (winAscent > 0) return qreal(winAscent) * font.pixelSize() / raw.unitsPerEm();
  }
  return QFontMetricsF(font).ascent();
}

// The leading part of `text` that can show on the strip when laid out from `startX`.
// A paragraph-long line of a novel would otherwise be outlined, stroked nine times and
// filled twice in full for the few dozen glyphs that fit. The cut keeps two ems beyond
// the right edge, more than any glyph's overhang plus its halo, and never splits a
// surrogate pair.
QString visiblePart(const QString& text, const QFont& font, qreal startX) {
  const QFontMetricsF metrics(font);
  const qreal room = kStripSize.width() - startX + 2.0 * font.pixelSize();
  if (metrics.horizontalAdvance(text) <= room) return text;
  qsizetype fits = 0, tooLong = text.size();  // a prefix of `fits` characters fits
  while (tooLong - fits > 1) {
    const qsizetype middle = fits + (tooLong - fits) / 2;
    (metrics.horizontalAdvance(text.left(middle)) <= room ? fits : tooLong) = middle;
  }
  if (fits > 0 && text.at(fits - 1).isHighSurrogate()) ++fits;
  return text.left(fits);
}

QLinearGradient verticalGradient(const QColor& top, const QColor& bottom) {
  // (0, 10) to (0, 130), repeating beyond both ends like a tiled gradient brush, so the
  // rows above y = 10 take the colours of the end of the previous period.
  QLinearGradient gradient(QPointF(0, 10), QPointF(0, 130));
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  gradient.setSpread(QGradient::RepeatSpread);
  return gradient;
}

}  // namespace

QFont stripFont() {
  QFont font;
  font.setPixelSize(kEmPixels);
  font.setStyle(QFont::StyleNormal);
  font.setWeight(QFont::Normal);
  // Glyph outlines as designed, without grid fitting or pair kerning, as a path built
  // from the font's outlines has them.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferOutline);

  QString family;
  for (const QString& wanted : preferredFamilies()) {
    family = installedFamily(wanted);
    if (!family.isEmpty()) break;
  }
  if (family.isEmpty()) family = anyChineseFamily();
  if (family.isEmpty()) {
    // Nothing claims Chinese: let fontconfig substitute from the preferred names.
    font.setFamilies(preferredFamilies());
  } else {
    font.setFamily(family);
  }
  return font;
}

QPainterPath linePath(const QString& text, const QFont& font) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  if (text.isEmpty()) return path;
  // A string laid out with the default (not typographic) format starts one sixth of an
  // em to the right of its layout rectangle.
  const qreal leadingGap = font.pixelSize() / 6.0;
  const QPointF baseline(kLayoutOrigin.x() + leadingGap,
                         kLayoutOrigin.y() + cellAscent(font));
  path.addText(baseline, font, visiblePart(text, font, baseline.x()));
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

QImage renderLineReference(const QString& text, const QFont& font) {
  QImage image(kStripSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QPainterPath path = linePath(text, font);
  if (path.isEmpty()) return image;

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  // The light outline: width 3, mitred joins. The miter limit of the Windows pen counts
  // the whole miter length in pen widths (default 10); Qt measures from the join point,
  // so the same corners need half of it.
  QPen pen(QColor(215, 215, 215, 155), 3);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setMiterLimit(10 / 2.0);
  pen.setCapStyle(Qt::FlatCap);
  painter.strokePath(path, pen);

  // The halo: eight dark translucent strokes from 1 to 8 pixels wide, so it is densest at
  // the glyph edges and fades out 4 pixels beyond them.
  pen.setColor(QColor(0, 2, 2, 62));
  pen.setJoinStyle(Qt::RoundJoin);
  for (int width = 1; width <= 8; ++width) {
    pen.setWidth(width);
    painter.strokePath(path, pen);
  }

  painter.fillPath(
      path, verticalGradient(QColor(255, 255, 255, 255), QColor(30, 120, 195, 255)));
  painter.fillPath(path,
                   verticalGradient(QColor(255, 255, 255, 255), QColor(1, 1, 1, 15)));
  return image;
}

}  // namespace yx::qt
