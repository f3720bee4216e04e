#pragma once
// The core speaks UTF-16 in std::u16string; Qt in QString. Both hold the same code
// units, so the conversions copy without re-encoding.
#include <QString>
#include <string>
#include <string_view>

namespace yx::qt {

inline QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()),
                 static_cast<qsizetype>(text.size()));
}

inline std::u16string toU16(const QString& text) { return text.toStdU16String(); }

}  // namespace yx::qt
