#include "text_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "legacy_codepage.h"

namespace yx {
namespace {

using namespace std::string_view_literals;

// "人之初" in code page 936 and in UTF-8.
constexpr std::string_view kRenZhiChu936 = "\xC8\xCB\xD6\xAE\xB3\xF5"sv;
constexpr std::string_view kRenZhiChuUtf8 = "\xE4\xBA\xBA\xE4\xB9\x8B\xE5\x88\x9D"sv;

TEST(TextCodec, aByteOrderMarkPicksTheEncodingAndValidUtf8ComesNext) {
  const struct {
    std::string_view bytes;
    TextEncoding encoding;
  } cases[] = {
      {"\xFF\xFE"sv, TextEncoding::Utf16Le},
      {"\xFF\xFE\x00\x00"sv, TextEncoding::Utf16Le},
      {"\xFE\xFF"sv, TextEncoding::Utf16Be},
      {"\xEF\xBB\xBF"sv, TextEncoding::Utf8WithMark},
      {"\xEF\xBB\xBF\xFF"sv, TextEncoding::Utf8WithMark},  // the mark wins over validity
      {""sv, TextEncoding::Utf8},
      {"plain ascii"sv, TextEncoding::Utf8},
      {kRenZhiChuUtf8, TextEncoding::Utf8},
      {kRenZhiChu936, TextEncoding::Legacy},
      {"\xEF\xBB"sv, TextEncoding::Legacy},  // half a mark is not a mark
      {"\xFF"sv, TextEncoding::Legacy},
  };
  for (const auto& c : cases) EXPECT_EQ(detectEncoding(c.bytes), c.encoding);
}

TEST(TextCodec, decodesEachMarkAndDropsIt) {
  const struct {
    std::string_view bytes;
    std::u16string_view text;
  } cases[] = {
      {"\xFF\xFE\x61\0\x3A\x4E"sv, u"a为"},
      {"\xFE\xFF\0a\x4E\x3A"sv, u"a为"},
      {"\xEF\xBB\xBF\x61\xE4\xB8\xBA"sv, u"a为"},
      {"\xEF\xBB\xBF"sv, u""},
      {"\xFF\xFE"sv, u""},
      // Only the first mark is a mark; a second one is text.
      {"\xEF\xBB\xBF\xEF\xBB\xBF\x61"sv, u"\uFEFFa"},
      {"\xFF\xFE\xFF\xFE"sv, u"\uFEFF"},
      // Supplementary characters arrive as surrogate pairs in both byte orders.
      {"\xFF\xFE\x3D\xD8\x00\xDE"sv, u"\U0001F600"},
      {"\xFE\xFF\xD8\x3D\xDE\x00"sv, u"\U0001F600"},
      {"\xEF\xBB\xBF\xF0\x9F\x98\x80"sv, u"\U0001F600"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeText(c.bytes), c.text);
}

TEST(TextCodec, brokenUtf16BecomesReplacementCharactersWithoutReadingPastTheEnd) {
  const struct {
    std::string_view bytes;
    std::u16string_view text;
  } cases[] = {
      {"\xFF\xFE\x61\0b"sv, u"a\uFFFD"},  // odd byte count
      {"\xFF\xFE\x61"sv, u"\uFFFD"},      // a mark and half a unit
      {"\xFE\xFF\0a\0"sv, u"a\uFFFD"},
      {"\xFF\xFE\x3D\xD8"sv, u"\uFFFD"},  // high surrogate at the end
      {"\xFF\xFE\x3D\xD8\x3D\xD8"sv, u"\uFFFD\uFFFD"},
      {"\xFF\xFE\x3D\xD8\x61\0"sv, u"\uFFFDa"},     // high surrogate before a letter
      {"\xFF\xFE\x00\xDC\x61\0"sv, u"\uFFFDa"},     // lone low surrogate
      {"\xFF\xFE\x3D\xD8\x62"sv, u"\uFFFD\uFFFD"},  // high surrogate, then half a unit
  };
  for (const auto& c : cases) EXPECT_EQ(decodeText(c.bytes), c.text);
}

TEST(TextCodec, invalidUtf8BecomesOneReplacementPerMaximalBadSequence) {
  const struct {
    std::string_view bytes;
    std::u16string_view text;
  } cases[] = {
      {"a\xFF\x62"sv, u"a\uFFFDb"},
      {"a\xE4\xBA"sv, u"a\uFFFD"},                // cut off at the end of the file
      {"\xE4\xBA\x62"sv, u"\uFFFDb"},             // cut off before an ASCII letter
      {"\xC0\xAF"sv, u"\uFFFD\uFFFD"},            // overlong '/'
      {"\xE0\x80\xAF"sv, u"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
      {"\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xF0\x9F\x98"sv, u"\uFFFD"},
      {"\x80\x80"sv, u"\uFFFD\uFFFD"},  // stray continuation bytes
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(isValidUtf8(c.bytes));
    // With a mark the text is UTF-8 whatever follows: one bad byte must not blank the
    // rest of the file.
    std::string marked = "\xEF\xBB\xBF";
    marked += c.bytes;
    EXPECT_EQ(decodeText(marked), c.text);
    std::u16string appended = u"x";
    appendUtf8(c.bytes, appended);
    EXPECT_EQ(std::u16string_view(appended).substr(0, 1), u"x");
    EXPECT_EQ(std::u16string_view(appended).substr(1), c.text);
  }
}

TEST(TextCodec, validUtf8IsAcceptedAtEveryBoundaryOfItsRanges) {
  const std::string_view valid[] = {
      "\x7F"sv,         "\xC2\x80"sv,         "\xDF\xBF"sv,
      "\xE0\xA0\x80"sv, "\xED\x9F\xBF"sv,     "\xEE\x80\x80"sv,
      "\xEF\xBF\xBF"sv, "\xF0\x90\x80\x80"sv, "\xF4\x8F\xBF\xBF"sv,
  };
  for (const auto bytes : valid) EXPECT_TRUE(isValidUtf8(bytes));
}

TEST(TextCodec, findsABadByteAnywhereInALongAsciiRun) {
  // The validator takes ASCII eight bytes at a time; a bad byte at any offset of such a
  // block, or in the tail after the last block, must still be found.
  for (std::size_t at = 0; at < 37; ++at) {
    std::string bytes(37, 'a');
    bytes[at] = '\xFF';
    EXPECT_FALSE(isValidUtf8(bytes)) << at;
  }
  EXPECT_TRUE(isValidUtf8(std::string(37, 'a')));
}

TEST(TextCodec, utf8WithoutAMarkIsUtf8AndCodePage936TextIsTheLegacyCodePage) {
  EXPECT_EQ(decodeText(kRenZhiChuUtf8), u"人之初");

  std::u16string viaCodePage;
  appendCodePage936Text(kRenZhiChu936, viaCodePage);
  EXPECT_EQ(viaCodePage, u"人之初");

  // What the system's legacy code page makes of it is the system's business; the
  // decoder must hand the bytes to it unchanged.
  std::u16string viaLegacy;
  appendLegacyText(kRenZhiChu936, viaLegacy);
  EXPECT_EQ(decodeText(kRenZhiChu936), viaLegacy);
}

TEST(TextCodec, legacyDecodingAppendsAndSurvivesBytesWithoutACharacter) {
  std::u16string out = u"前";
  appendCodePage936Text("a\xC8\xCB"sv, out);
  EXPECT_EQ(out, u"前a人");

  // A lead byte cut off at the end must not swallow or read past anything.
  std::u16string cut;
  appendCodePage936Text("a\xC8"sv, cut);
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut[0], u'a');
  EXPECT_LE(cut.size(), 2u);
}

TEST(TextCodec, encodesCodePage936OrSaysItCannot) {
  std::string bytes = "x";
  EXPECT_TRUE(encodeCodePage936(u"人之初", bytes));
  EXPECT_EQ(bytes.substr(0, 1), "x");
  EXPECT_EQ(bytes.substr(1), kRenZhiChu936);

  std::string untouched = "x";
  EXPECT_FALSE(encodeCodePage936(u"a\U0001F600", untouched));
  EXPECT_EQ(untouched, "x");

  // A character that would only map to a look-alike has no code of its own.
  std::string lookAlike;
  EXPECT_FALSE(encodeCodePage936(u"\u0100", lookAlike));  // Ā
}

TEST(TextCodec, toUtf8WritesLoneSurrogatesAsReplacementCharacters) {
  EXPECT_EQ(toUtf8(u"a\U0001F600"), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(toUtf8(u"\xD83D"), "\xEF\xBF\xBD");
  EXPECT_EQ(toUtf8(u"\xDE00\x61"), "\xEF\xBF\xBD\x61");
  EXPECT_EQ(toUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");

  const std::u16string sample = u"三字经 \u00E9\u0800\uFFFF\U00010000\U0010FFFF";
  std::u16string back;
  appendUtf8(toUtf8(sample), back);
  EXPECT_EQ(back, sample);
}

}  // namespace
}  // namespace yx
