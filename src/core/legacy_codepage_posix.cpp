// The legacy code page through the C library's iconv. The program never calls
// setlocale itself; a shell (or its toolkit) that does makes the user's codeset visible
// here, and until then nl_langinfo reports the C locale's ASCII.
#include <iconv.h>
#include <langinfo.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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

void appendWithIconv(const char* charset, std::string_view bytes, std::u16string& out);

// Units written when all of `in` converted into at most `room` units, else 0.
std::size_t convertAll(iconv_t cd, const char* in, std::size_t length, char16_t* out,
                       std::size_t room) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = length, outLeft = room * sizeof(char16_t);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
      inLeft != 0) {
    return 0;
  }
  return room - outLeft / sizeof(char16_t);
}

// Code page 936's two-byte characters looked up in a table rather than converted one at
// a time: glibc takes GB18030 through UCS-4 with a call per character, about a fifth of
// a second for a 100 MB novel, several times what the table takes. The table is filled
// once, by iconv itself, so both ways read every byte alike. Index: (lead - 0x81) * 191
// + (trail - 0x40); 0 marks a pair iconv does not take, kAskIconv one of the few that
// newer GB18030 tables map beyond the BMP (two units).
class DoubleByteTable {
 public:
  static constexpr unsigned kLeads = 0xFF - 0x81;  // lead bytes 0x81..0xFE
  static constexpr unsigned kTrails =
      0xFF - 0x40;  // trail bytes 0x40..0xFE (0x7F never is one)
  static constexpr unsigned kOutside =
      kLeads * kTrails;                             // an entry 0 past the table's end
  static constexpr char16_t kAskIconv = u'\uFFFF';  // a noncharacter: no pair means it

  static const DoubleByteTable& instance() {
    static const DoubleByteTable table;
    return table;
  }

  bool usable() const { return usable_; }
  const char16_t* data() const { return units_.data(); }

  // The character of a lead byte 0x81..0xFE and a trail byte 0x40..0xFE, or 0.
  char16_t at(unsigned char lead, unsigned char trail) const {
    return units_[(lead - 0x81u) * kTrails + (trail - 0x40u)];
  }

 private:
  DoubleByteTable() : units_(kOutside + 1, u'\0') {
    iconv_t cd = iconv_open(kUtf16Host, kCodePage936);
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    // One row (a lead byte with every trail byte) per call; should a row not come out
    // as one unit a pair, its pairs are asked one by one.
    char row[2 * kTrails];
    char16_t units[kTrails];
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      std::size_t pairs = 0;
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        row[2 * pairs] = static_cast<char>(lead);
        row[2 * pairs + 1] = static_cast<char>(trail);
        ++pairs;
      }
      if (convertAll(cd, row, 2 * pairs, units, pairs) == pairs) {
        std::size_t k = 0;
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
          if (trail != 0x7F) set(lead, trail, units[k++]);
        }
        continue;
      }
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char16_t pairUnits[2];
        const std::size_t count = convertAll(cd, pair, 2, pairUnits, 2);
        if (count == 1) set(lead, trail, pairUnits[0]);
        if (count == 2) set(lead, trail, kAskIconv);
      }
    }
    iconv_close(cd);
    usable_ = true;
  }

  void set(int lead, int trail, char16_t unit) {
    units_[static_cast<unsigned>(lead - 0x81) * kTrails +
           static_cast<unsigned>(trail - 0x40)] = unit;
  }

  std::vector<char16_t> units_;
  bool usable_ = false;
};

// The characters of the rare sequences the table leaves to iconv (a four-byte GB18030
// sequence, or a pair newer tables map beyond the BMP) written at `out`, which has
// room for two; 0 when iconv does not take the `length` bytes at `p` either.
std::size_t decodeRareSequence(const char* p, std::size_t length, char16_t* out) {
  iconv_t cd = iconv_open(kUtf16Host, kCodePage936);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  const std::size_t units = convertAll(cd, p, length, out, 2);
  iconv_close(cd);
  return units;
}

// What the table does not settle at `i`: the last byte alone, a pair iconv must take
// or a four-byte GB18030 sequence (rare in any text, so iconv takes them one by one),
// or a byte that starts no character, which becomes U+FFFD. Writes at `out` (room for
// two units), adds the units to `filled` and returns how many bytes it used.
std::size_t decodeAwkwardSequence(const DoubleByteTable& table, std::string_view bytes,
                                  std::size_t i, char16_t* out, std::size_t& filled) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const auto isLead = [](unsigned c) { return c >= 0x81 && c <= 0xFE; };
  const auto isDigit = [](unsigned c) { return c >= 0x30 && c <= 0x39; };
  const unsigned b = p[i];
  if (b < 0x80) {
    out[0] = static_cast<char16_t>(b);
    ++filled;
    return 1;
  }
  std::size_t length = 0;
  if (isLead(b) && i + 1 < n) {
    const unsigned trail = p[i + 1];
    if (trail >= 0x40 && trail != 0x7F && trail != 0xFF &&
        table.at(static_cast<unsigned char>(b), static_cast<unsigned char>(trail)) ==
            DoubleByteTable::kAskIconv) {
      length = 2;
    } else if (isDigit(trail) && i + 3 < n && isLead(p[i + 2]) && isDigit(p[i + 3])) {
      length = 4;
    }
  }
  if (length > 0) {
    if (const std::size_t units = decodeRareSequence(bytes.data() + i, length, out);
        units > 0) {
      filled += units;
      return length;
    }
  }
  out[0] = kReplacement;
  ++filled;
  return 1;
}

// Code page 936 (as GB18030): ASCII and two-byte characters through the table, the rest
// exactly as appendWithIconv takes them: a sequence iconv decodes gives its characters,
// any other byte one U+FFFD, after which decoding goes on at the next byte.
void appendCodePage936Fast(std::string_view bytes, std::u16string& out) {
  const DoubleByteTable& table = DoubleByteTable::instance();
  if (!table.usable()) {
    appendWithIconv(kCodePage936, bytes, out);
    return;
  }
  const char16_t* const lookup = table.data();  // kept in a register through the loop
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // Never more units than bytes. Reserving (not resizing) leaves the pages untouched
  // until written, so a large file costs only the memory its text needs.
  out.reserve(out.size() + n);
  constexpr std::size_t kBlock = 4096;
  char16_t block[kBlock];
  std::size_t filled = 0;
  std::size_t i = 0;
  while (i < n) {
    if (filled > kBlock - 2) {  // room for a rare sequence's two units
      out.append(block, filled);
      filled = 0;
    }
    if (i + 1 < n) {
      // ASCII or a pair from the table. Lead bytes 0x81..0xFE and trail bytes
      // 0x40..0xFE find their entry (the trail byte 0x7F's stay 0); any other pair
      // reads the 0 past the table's end.
      const unsigned b = p[i];
      const unsigned row = b - 0x81, column = p[i + 1] - 0x40u;
      const bool inTable =
          row < DoubleByteTable::kLeads && column < DoubleByteTable::kTrails;
      const char16_t pair = lookup[inTable ? row * DoubleByteTable::kTrails + column
                                           : DoubleByteTable::kOutside];
      const bool ascii = b < 0x80;
      if (ascii || (pair != 0 && pair != DoubleByteTable::kAskIconv)) {
        block[filled++] = ascii ? static_cast<char16_t>(b) : pair;
        i += ascii ? 1 : 2;
        continue;
      }
    }
    i += decodeAwkwardSequence(table, bytes, i, block + filled, filled);
  }
  out.append(block, filled);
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
  const char* charset = legacyCharset();
  if (charset == kCodePage936) {
    appendCodePage936Fast(bytes, out);
  } else {
    appendWithIconv(charset, bytes, out);
  }
}

void appendCodePage936Text(std::string_view bytes, std::u16string& out) {
  appendCodePage936Fast(bytes, out);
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
