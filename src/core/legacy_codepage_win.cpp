// The legacy code page through Windows' own converters: the ANSI code page (CP_ACP)
// for files without a mark, code page 936 for the built-in texts.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <climits>
#include <string>

#include "legacy_codepage.h"

namespace yx {

namespace {

constexpr UINT kCodePage936 = 936;

// MultiByteToWideChar counts in int, so a huge file goes through in pieces. A piece
// ends after a byte below 0x40: no double-byte code page uses those as trail bytes, so
// a character is never cut in two.
constexpr std::size_t kPieceBytes = std::size_t{64} << 20;

std::size_t pieceLength(std::string_view bytes) {
  if (bytes.size() <= kPieceBytes) return bytes.size();
  for (std::size_t i = kPieceBytes; i > kPieceBytes / 2; --i) {
    if (static_cast<unsigned char>(bytes[i - 1]) < 0x40) return i;
  }
  return kPieceBytes;
}

void appendInCodePage(UINT codePage, std::string_view bytes, std::u16string& out) {
  while (!bytes.empty()) {
    const std::size_t length = pieceLength(bytes);
    const int inLength = static_cast<int>(length);
    // Flags 0: bytes without a character become the code page's default character
    // instead of failing the whole call.
    const int units =
        MultiByteToWideChar(codePage, 0, bytes.data(), inLength, nullptr, 0);
    if (units > 0) {
      const std::size_t at = out.size();
      out.resize(at + static_cast<std::size_t>(units));
      const int done =
          MultiByteToWideChar(codePage, 0, bytes.data(), inLength,
                              reinterpret_cast<wchar_t*>(out.data() + at), units);
      out.resize(at + static_cast<std::size_t>(done > 0 ? done : 0));
    }
    bytes.remove_prefix(length);
  }
}

}  // namespace

void appendLegacyText(std::string_view bytes, std::u16string& out) {
  appendInCodePage(CP_ACP, bytes, out);
}

void appendCodePage936Text(std::string_view bytes, std::u16string& out) {
  appendInCodePage(kCodePage936, bytes, out);
}

bool encodeCodePage936(std::u16string_view text, std::string& out) {
  if (text.empty()) return true;
  if (text.size() > static_cast<std::size_t>(INT_MAX / 2)) return false;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int inLength = static_cast<int>(text.size());
  // WC_NO_BEST_FIT_CHARS: a character without its own code fails instead of turning
  // into a look-alike, and usedDefault tells us it happened.
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, wide, inLength,
                                       nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(size));
  const int done = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, wide, inLength,
                                       out.data() + at, size, nullptr, &usedDefault);
  if (done != size || usedDefault) {
    out.resize(at);
    return false;
  }
  return true;
}

}  // namespace yx
