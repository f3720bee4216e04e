// The legacy code page through the C library's iconv. The program never calls
// setlocale itself; a shell (or its toolkit) that does makes the user's codeset visible
// here, and until then nl_langinfo reports the C locale's ASCII.
#include <iconv.h>
#include <langinfo.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

#include "legacy_codepage.h"

namespace yx {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// GB18030 is the superset of code page 936 that iconv knows everywhere; every GBK byte
// sequence means the same in it.
constexpr const char* kCodePage936 = "GB18030";

// What iconv must produce to fill a char16_t buffer directly.
constexpr const char* kUtf16Host =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

bool equalsIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    char x = *a;
    char y = *b;
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return *a == *b;
}

// The locale's codeset when it is a legacy multi-byte or single-byte set worth
// honouring, else code page 936. UTF-8 locales and the C locale's ASCII say nothing
// about files written elsewhere, and the GB2312 family is read through its superset.
const char* legacyCharset() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0') return kCodePage936;
  for (const char* plain : {"UTF-8", "UTF8", "ANSI_X3.4-1968", "ASCII", "US-ASCII", "646",
                            "GB2312", "GBK", "EUC-CN", "CP936", "GB18030"}) {
    if (equalsIgnoringCase(codeset, plain)) return kCodePage936;
  }
  return codeset;
}

// Without a converter the text still shows: ASCII as it is, other bytes as U+FFFD.
void appendAsciiOnly(std::string_view bytes, std::u16string& out) {
  out.reserve(out.size() + bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.push_back(b < 0x80 ? static_cast<char16_t>(b) : kReplacement);
  }
}

void appendWithIconv(const char* charset, std::string_view bytes, std::u16string& out) {
  iconv_t cd = iconv_open(kUtf16Host, charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    appendAsciiOnly(bytes, out);
    return;
  }

  // iconv writes straight into `out`: it is grown in large steps and trimmed to what
  // was written. Half the input length in units is right for CJK text; ASCII-heavy
  // text needs up to one unit a byte and grows into it.
  std::size_t written = out.size();
  out.resize(written + bytes.size() / 2 + 64);

  // iconv's input is char** on glibc although it never writes through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    if (out.size() - written < 4) out.resize(out.size() + out.size() / 2 + 64);
    char* outPtr = reinterpret_cast<char*>(out.data() + written);
    std::size_t outLeft = (out.size() - written) * sizeof(char16_t);
    const std::size_t outBefore = outLeft;
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    written += (outBefore - outLeft) / sizeof(char16_t);
    if (rc != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() + out.size() / 2 + 64);
    } else {
      // EILSEQ (no such character) or EINVAL (a sequence cut off at the end): that
      // byte becomes U+FFFD and decoding goes on after it.
      if (out.size() - written < 1) out.resize(out.size() + 64);
      out[written++] = kReplacement;
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    }
  }
  out.resize(written);
  iconv_close(cd);
}

}  // namespace

void appendLegacyText(std::string_view bytes, std::u16string& out) {
  appendWithIconv(legacyCharset(), bytes, out);
}

void appendCodePage936Text(std::string_view bytes, std::u16string& out) {
  appendWithIconv(kCodePage936, bytes, out);
}

bool encodeCodePage936(std::u16string_view text, std::string& out) {
  // GBK rather than GB18030 here: GB18030 can encode every character, and the point of
  // the question is whether code page 936 itself has one.
  iconv_t cd = iconv_open("GBK", kUtf16Host);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::size_t written = out.size();
  out.resize(written + text.size() * 2 + 16);
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
  std::size_t inLeft = text.size() * sizeof(char16_t);
  char* outPtr = out.data() + written;
  std::size_t outLeft = out.size() - written;
  const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  // A positive result counts characters replaced by a look-alike, which is not a code.
  const bool ok = rc == 0 && inLeft == 0;
  if (ok) {
    // A stateless target has nothing to flush, but asking costs nothing.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  }
  out.resize(ok ? static_cast<std::size_t>(outPtr - out.data()) : written);
  iconv_close(cd);
  return ok;
}

}  // namespace yx
