#include "reader.h"

#include <gtest/gtest.h>

#include "messages.h"
#include "scratch_folder.h"

namespace yx {
namespace {

using testing::ScratchFolder;

Reader readerOn(std::u16string_view name, std::int32_t index) {
  Reader reader;
  Settings settings;
  settings.txt = name;
  settings.mycount = index;
  reader.applySettings(settings);
  reader.loadCurrentText();
  return reader;
}

TEST(Reader, startsFromTheSettingsAsStored) {
  Reader reader;
  Settings settings;
  settings.time = 500;  // below the pace command's range, taken anyway
  settings.stop = true;
  settings.ontop = true;
  EXPECT_TRUE(reader.applySettings(settings));
  EXPECT_EQ(reader.tmr1.interval(), 500u);
  EXPECT_FALSE(reader.tmr1.enabled());
  EXPECT_TRUE(reader.stopTicked);
  EXPECT_TRUE(reader.topTicked);

  Reader idle;
  settings = Settings{};
  settings.time = 0;
  idle.applySettings(settings);
  EXPECT_TRUE(idle.tmr1.enabled());
  EXPECT_FALSE(idle.tmr1.ticking());

  Reader unchanged;
  EXPECT_FALSE(unchanged.applySettings(Settings{}));  // 2000 ms and running already
}

TEST(Reader, givesBackWhatItWasGivenPlusTheWindowsGeometry) {
  Reader reader;
  Settings in;
  in.txt = u"";
  in.mycount = -3;
  in.time = 4294967295u;  // "-1" in the file
  in.stop = true;
  reader.applySettings(in);
  const Settings out = reader.settings(10, 20, 1366, 50);
  EXPECT_EQ(out.left, 10);
  EXPECT_EQ(out.top, 20);
  EXPECT_EQ(out.width, 1366);
  EXPECT_EQ(out.height, 50);
  EXPECT_EQ(out.txt, u"");
  EXPECT_EQ(out.mycount, -3);
  EXPECT_EQ(out.time, 4294967295u);
  EXPECT_TRUE(out.stop);
  EXPECT_FALSE(out.ontop);
}

TEST(Reader, loadingKeepsTheNameAndTheIndex) {
  Reader reader;
  Settings settings;
  settings.txt = u"/no/such/file.txt";  // a file that has since gone
  settings.mycount = 3;
  reader.applySettings(settings);
  const ShowRequest shown = reader.loadCurrentText();
  EXPECT_TRUE(shown.errors.empty());
  EXPECT_EQ(reader.position.lines().size(), 65u);  // 三字经 stands in
  EXPECT_EQ(shown.line, reader.position.lines()[3]);
  EXPECT_EQ(reader.myTxt, u"/no/such/file.txt");
  EXPECT_EQ(reader.settings(0, 0, 0, 0).txt, u"/no/such/file.txt");
}

TEST(Reader, aStoredIndexPastAShortenedTextIsReportedOnce) {
  ScratchFolder scratch;
  const std::u16string path = scratch.write(u"short.txt", "one\r\ntwo\r\n");
  Reader reader = readerOn(path, 0);
  reader.position.setIndex(9);
  const ShowRequest shown = reader.loadCurrentText();
  ASSERT_EQ(shown.errors.size(), 1u);
  EXPECT_EQ(shown.errors[0], u"List index out of bounds (9)");
  EXPECT_EQ(shown.line, u"one");
  EXPECT_TRUE(reader.tick().errors.empty());
}

TEST(Reader, anEmptyFileShowsThePlaceholderWithoutErrors) {
  ScratchFolder scratch;
  Reader reader;
  Settings settings;
  settings.txt = scratch.write(u"empty.txt", "");
  reader.applySettings(settings);
  const ShowRequest shown = reader.loadCurrentText();
  EXPECT_TRUE(shown.draw);
  EXPECT_EQ(shown.line, text::kEmptyTextPlaceholder);
  EXPECT_TRUE(shown.errors.empty());
  EXPECT_TRUE(reader.tick().errors.empty());
}

TEST(Reader, choosingATextStartsAtItsTitleLineEvenWhenItIsOnShow) {
  Reader reader = readerOn(u"增广贤文", 0);
  reader.next();
  reader.next();
  const ShowRequest shown = reader.chooseText(u"增广贤文");
  EXPECT_EQ(shown.line, u"《增广贤文》");
  EXPECT_EQ(reader.position.index(), 0);

  const ShowRequest other = reader.chooseText(u"钱半山股经");
  EXPECT_EQ(other.line, u"《钱半山股经》");
  EXPECT_EQ(reader.myTxt, u"钱半山股经");
}

TEST(Reader, togglePauseFlipsTheTickAndTheTimerButNotThePosition) {
  Reader reader = readerOn(u"三字经", 4);
  EXPECT_TRUE(reader.togglePause());
  EXPECT_TRUE(reader.stopTicked);
  EXPECT_FALSE(reader.tmr1.enabled());
  EXPECT_TRUE(reader.togglePause());
  EXPECT_FALSE(reader.stopTicked);
  EXPECT_TRUE(reader.tmr1.ticking());
  EXPECT_EQ(reader.position.index(), 4);
}

TEST(Reader, goToLineActsOnlyOnANumberWithinTheText) {
  Reader reader = readerOn(u"增广贤文", 10);
  EXPECT_EQ(reader.goToLinePrompt(), u"请输入行号1~385");

  const struct {
    std::u16string_view entered;
    bool draws;
    std::int32_t index;
    std::u16string_view error;
  } cases[] = {
      {u"385", true, 384, u""},
      {u"1", true, 0, u""},  // also what Cancel gives
      {u" $10", true, 15, u""},
      {u"0", false, 10, u""},
      {u"386", false, 10, u""},
      {u"-5", false, 10, u""},
      {u"", false, 10, u""},
      {u"abc", false, 10, u"'abc' is not a valid integer value"},
      {u"5 ", false, 10, u"'5 ' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    reader.position.setIndex(10);
    const ShowRequest request = reader.goToLineEntered(c.entered);
    EXPECT_EQ(request.draw, c.draws) << std::string(c.entered.begin(), c.entered.end());
    EXPECT_EQ(reader.position.index(), c.index);
    if (c.error.empty()) {
      EXPECT_TRUE(request.errors.empty());
    } else {
      ASSERT_EQ(request.errors.size(), 1u);
      EXPECT_EQ(request.errors[0], c.error);
    }
  }
  reader.position.setIndex(10);
  EXPECT_EQ(reader.goToLineEntered(u"385").line, reader.position.lines()[384]);
}

TEST(Reader, paceTakesOnlyValuesFromOneSecondToTwoThousandSeconds) {
  const struct {
    std::u16string_view entered;
    std::uint32_t interval;
    bool changed;
    std::u16string_view error;
  } cases[] = {
      {u"1000", 1000, true, u""},
      {u"2000000", 2000000, true, u""},
      {u"$3E8", 1000, true, u""},
      {u"2000", 2000, false, u""},  // Cancel gives the current value: nothing changes
      {u"999", 2000, false, u""},
      {u"2000001", 2000, false, u""},
      {u"-1", 2000, false, u""},
      {u"abc", 2000, false, u"'abc' is not a valid integer value"},
      {u"", 2000, false, u"'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    Reader reader;
    EXPECT_EQ(reader.paceDefault(), u"2000");
    const PaceChange change = reader.paceEntered(c.entered);
    EXPECT_EQ(reader.tmr1.interval(), c.interval);
    EXPECT_EQ(change.timerChanged, c.changed);
    EXPECT_EQ(change.error, c.error);
  }
}

TEST(Reader, paceDefaultShowsTheIntervalAsAnUnsignedNumber) {
  Reader reader;
  Settings settings;
  settings.time = 4294967295u;
  reader.applySettings(settings);
  EXPECT_EQ(reader.paceDefault(), u"4294967295");
}

}  // namespace
}  // namespace yx
