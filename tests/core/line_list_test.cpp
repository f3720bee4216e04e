#include "line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yx {
namespace {

using namespace std::string_view_literals;

std::vector<std::u16string> linesOf(const LineList& list) {
  std::vector<std::u16string> lines;
  for (std::size_t i = 0; i < list.size(); ++i) lines.emplace_back(list[i]);
  return lines;
}

TEST(LineList, splitsAtEveryKindOfBreakAsTheTextSays) {
  using Lines = std::vector<std::u16string>;
  const struct {
    std::u16string_view text;
    Lines lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb\r\n", {u"a", u"b"}},  // the built-in texts' form
      {u"a\nb\n", {u"a", u"b"}},
      {u"a\rb\r", {u"a", u"b"}},
      {u"a\r\nb", {u"a", u"b"}},  // a final line without a break is still a line
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"a\r\rb", {u"a", u"", u"b"}},
      {u"a\n\rb", {u"a", u"", u"b"}},  // LF CR is two breaks, not one
      {u"a\r\n\r\n", {u"a", u""}},     // only the very last break adds nothing
      {u"\r\n", {u""}},
      {u"\n\n", {u"", u""}},
      {u"a\r\r\n", {u"a", u""}},
      {u"  spaced  \r\n", {u"  spaced  "}},  // spaces are kept
      {u"a\0b"sv, {u"a"}},                   // a NUL ends the text
      {u"a\r\n\0b\r\n"sv, {u"a"}},
      {u"\0a"sv, {}},
      {u"a\r\0b"sv, {u"a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linesOf(LineList::split(std::u16string(c.text))), c.lines)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(LineList, reportsItsSizeAndEmptiness) {
  EXPECT_TRUE(LineList().empty());
  EXPECT_EQ(LineList().size(), 0u);
  EXPECT_TRUE(LineList::split(u"").empty());
  const LineList one = LineList::split(u"\n");
  EXPECT_FALSE(one.empty());
  EXPECT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], u"");
}

TEST(LineList, fromLinesKeepsEmptyLinesAndOrder) {
  const std::vector<std::u16string> lines = {u"《三字经》", u"", u"人之初"};
  const LineList list = LineList::fromLines(lines);
  EXPECT_EQ(linesOf(list), lines);
  EXPECT_TRUE(LineList::fromLines({}).empty());
}

TEST(LineList, keepsLongTextsWholeAcrossManyLines) {
  // Many lines of different lengths: each line must come back exactly, which catches
  // an offset that drifts as breaks of two and one characters are squeezed out.
  std::u16string text;
  std::vector<std::u16string> expected;
  for (int i = 0; i < 5000; ++i) {
    std::u16string line(static_cast<std::size_t>(i % 37),
                        static_cast<char16_t>(u'a' + i % 26));
    expected.push_back(line);
    text += line;
    text += i % 3 == 0 ? u"\r\n" : i % 3 == 1 ? u"\n" : u"\r";
  }
  EXPECT_EQ(linesOf(LineList::split(std::move(text))), expected);
}

}  // namespace
}  // namespace yx
