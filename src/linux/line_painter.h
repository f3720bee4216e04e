#pragma once
// Drawing one line of the strip: the glyph outline of the text, a light outline, a dark
// halo and two vertical gradient fills, on a fully transparent 1366 x 50 surface.
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include "strip_raster.h"

namespace yx::qt {

// The core's strip size as Qt takes it: the fast renderer fills an image of this size
// with exactly kStripWidth * kStripHeight pixels.
inline constexpr QSize kStripSize{kStripWidth, kStripHeight};

// The strip's font: 22 pixels to the em, in the first installed family of 新宋体,
// NSimSun, SimSun, Noto Serif CJK SC, AR PL UMing CN, else any family that covers
// Chinese, so a line is never drawn in boxes or left blank.
QFont stripFont();

// The outline of `text` laid out as the Windows program lays it out: one line, never
// wrapped or clipped, the top of its line box at y = 10, its first glyph one sixth of
// an em right of x = 10. Odd-even fill, so the holes of glyphs stay open.
QPainterPath linePath(const QString& text, const QFont& font);

// The whole strip image for `text`: 1366 x 50, premultiplied ARGB, zero wherever
// nothing is drawn; glyphs past the right edge are cut off. The same text always gives
// the same pixels.
QImage renderLineReference(const QString& text, const QFont& font);

}  // namespace yx::qt
