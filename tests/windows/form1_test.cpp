// The strip's main form from start-up to shut-down: window styles and z-order, where
// it stands, the menu's ticks, the commands behind the dialogs, the mouse, and the
// settings file it leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw_line.h"
#include "form1.h"
#include "menu_items.h"
#include "messages.h"
#include "strip_menu.h"
#include "strip_timer.h"
#include "test_support.h"
#include "text_codec.h"

namespace yx::win {
namespace {

using test::FakeDialogs;
using test::ScratchFolder;

class Form : public ::testing::Test {
 protected:
  // Makes the form and runs FormCreate as the program does, with `keys` as the settings
  // file's Form1 section (no file at all for nullptr). The window is still hidden, out
  // of the window manager's reach: under Wine it would push a strip that sticks out
  // back onto the screen when it is shown.
  void create(const char* keys) {
    form_.reset();
    const std::u16string ini = folder_.file(u"yingxing.ini");
    std::filesystem::remove(std::filesystem::path(ini));
    if (keys != nullptr) test::writeBytes(ini, std::string("[Form1]\r\n") + keys);
    form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), dialogs_,
                                     SettingsLocation{ini, ini});
    form_->FormCreate();
  }

  // The whole start-up: created, then shown.
  void start(const char* keys) {
    create(keys);
    form_->Show();
    test::pumpMessages();
  }

  // A five-line text file and the settings line that names it.
  std::string fiveLineText() {
    const std::u16string path = folder_.file(u"five.txt");
    test::writeBytes(path,
                     "\xEF\xBB\xBF第一行\r\n第二行\r\n第三行\r\n第四行\r\n第五行\r\n");
    return "txt=" + toUtf8(path) + "\r\n";
  }

  void choose(MenuCommand command) {
    SendMessageW(form_->handle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  bool ticked(MenuCommand command) const { return isMenuChecked(form_->menu(), command); }
  LONG exStyle() const { return GetWindowLongW(form_->handle(), GWL_EXSTYLE); }
  bool topmost() const { return (exStyle() & WS_EX_TOPMOST) != 0; }
  RECT rect() const {
    RECT r{};
    GetWindowRect(form_->handle(), &r);
    return r;
  }
  std::int32_t line() const { return form_->reader().position.index(); }

  // Closes the form and returns the settings file's lines.
  std::vector<std::string> closeAndReadSettings() {
    form_->Close();
    return test::linesOf(test::readBytes(folder_.file(u"yingxing.ini")));
  }

  ScratchFolder folder_;
  FakeDialogs dialogs_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(Form, isAVisibleLayeredToolWindowWithoutFrameOrTaskBarButtonAndWithTheHandCursor) {
  start(nullptr);
  EXPECT_TRUE(IsWindowVisible(form_->handle()));
  EXPECT_EQ(exStyle() & (WS_EX_LAYERED | WS_EX_TOOLWINDOW),
            WS_EX_LAYERED | WS_EX_TOOLWINDOW);
  EXPECT_EQ(exStyle() & WS_EX_APPWINDOW, 0);
  const LONG style = GetWindowLongW(form_->handle(), GWL_STYLE);
  EXPECT_NE(style & WS_POPUP, 0);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(form_->handle(), GCLP_HCURSOR)),
            LoadCursorW(nullptr, IDC_HAND));
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Form, endsStartUpOnTopOnlyWhenStayOnTopIsTicked) {
  const struct {
    const char* keys;
    bool onTop;
  } cases[] = {{nullptr, false}, {"ontop=0\r\n", false}, {"ontop=1\r\n", true}};
  for (const auto& c : cases) {
    start(c.keys);
    EXPECT_EQ(topmost(), c.onTop) << (c.keys ? c.keys : "no file");
    EXPECT_EQ(ticked(MenuCommand::Ntop), c.onTop);
  }
}

TEST_F(Form, putsTheStripOnTopAndBackWithEveryClickOfStayOnTop) {
  start(nullptr);
  for (bool expected : {true, false, true}) {
    choose(MenuCommand::Ntop);
    EXPECT_EQ(ticked(MenuCommand::Ntop), expected);
    EXPECT_EQ(topmost(), expected);
    EXPECT_EQ(form_->reader().topTicked, expected);
  }
}

TEST_F(Form, standsAtTheStoredPositionWithTheStripsOwnSize) {
  create("Top=200\r\nLeft=100\r\nWidth=300\r\nHeight=40\r\n");
  const RECT r = rect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 200);
  EXPECT_EQ(r.right - r.left, kStripWidth);
  EXPECT_EQ(r.bottom - r.top, kStripHeight);
}

TEST_F(Form, startsAtTheDefaultPositionWhenNoMonitorShowsTheStoredOne) {
  // The test screen is one 1366 x 768 monitor.
  const struct {
    const char* keys;
    POINT expected;
  } cases[] = {
      {nullptr, {0, 517}},
      {"Left=5000\r\nTop=300\r\n", {0, 517}},
      {"Left=-1366\r\nTop=300\r\n", {0, 517}},
      {"Left=0\r\nTop=-50\r\n", {0, 517}},
      {"Left=100\r\nTop=2000\r\n", {0, 517}},
      {"Left=-1000\r\nTop=740\r\n", {-1000, 740}},  // partly on screen: kept
      {"Left=1300\r\nTop=-30\r\n", {1300, -30}},
  };
  for (const auto& c : cases) {
    create(c.keys);
    const RECT r = rect();
    EXPECT_EQ(r.left, c.expected.x) << (c.keys ? c.keys : "no file");
    EXPECT_EQ(r.top, c.expected.y) << (c.keys ? c.keys : "no file");
  }
}

TEST_F(Form, ticksStopAndStayOnTopFromTheSettingsFile) {
  const struct {
    const char* keys;
    bool stop, onTop;
  } cases[] = {
      {nullptr, false, false},
      {"stop=1\r\nontop=1\r\n", true, true},
      {"stop=2\r\nontop=abc\r\n", true, false},
  };
  for (const auto& c : cases) {
    start(c.keys);
    for (const test::MenuItem& item : test::menuItems(form_->menu())) {
      const auto command = static_cast<MenuCommand>(item.id);
      const bool expected = (command == MenuCommand::Nstop && c.stop) ||
                            (command == MenuCommand::Ntop && c.onTop);
      EXPECT_EQ(item.checked, expected)
          << "item " << item.id << " in " << (c.keys ? c.keys : "no file");
    }
  }
}

TEST_F(Form, pausesAndResumesWithStop) {
  start(nullptr);
  choose(MenuCommand::Nstop);
  EXPECT_TRUE(ticked(MenuCommand::Nstop));
  EXPECT_FALSE(form_->reader().tmr1.enabled());
  choose(MenuCommand::Nstop);
  EXPECT_FALSE(ticked(MenuCommand::Nstop));
  EXPECT_TRUE(form_->reader().tmr1.enabled());
  EXPECT_TRUE(KillTimer(form_->handle(), kPaceTimerId)) << "the timer should run again";
}

TEST_F(Form, startsWithNoTimerWhenPausedOrWhenThePaceIsZero) {
  for (const char* keys : {"stop=1\r\n", "time=0\r\n", "time=-1\r\n"}) {
    start(keys);
    EXPECT_FALSE(KillTimer(form_->handle(), kPaceTimerId)) << keys;
  }
}

// WM_MOUSEWHEEL's wParam: the signed distance turned in its high word.
WPARAM wheel(int delta) { return static_cast<WPARAM>(static_cast<WORD>(delta)) << 16; }

TEST_F(Form, advancesOnATickAndStepsWithTheMenuAndTheWheel) {
  start((fiveLineText() + "mycount=1\r\nstop=1\r\n").c_str());
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    std::int32_t line;
  } steps[] = {
      {"a tick", WM_TIMER, kPaceTimerId, 2},
      {"下一行", WM_COMMAND, static_cast<WPARAM>(MenuCommand::N10), 3},
      {"上一行", WM_COMMAND, static_cast<WPARAM>(MenuCommand::N9), 2},
      {"a notch towards the user", WM_MOUSEWHEEL, wheel(-WHEEL_DELTA), 3},
      {"a notch away", WM_MOUSEWHEEL, wheel(WHEEL_DELTA), 2},
      {"two notches towards the user", WM_MOUSEWHEEL, wheel(-2 * WHEEL_DELTA), 4},
      {"half a notch away", WM_MOUSEWHEEL, wheel(WHEEL_DELTA / 2), 4},
      {"another half", WM_MOUSEWHEEL, wheel(WHEEL_DELTA / 2), 3},
      {"a tick past the end", WM_TIMER, kPaceTimerId, 4},
      {"wrapping to the title", WM_TIMER, kPaceTimerId, 0},
  };
  for (const auto& step : steps) {
    SendMessageW(form_->handle(), step.message, step.wParam, 0);
    EXPECT_EQ(line(), step.line) << step.what;
  }
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Form, goesToTheLineEnteredInTheGoToLineBox) {
  start((fiveLineText() + "mycount=2\r\nstop=1\r\n").c_str());
  const struct {
    std::optional<std::u16string> entered;  // nothing: Cancel
    std::int32_t line;
  } cases[] = {
      {u"5", 4}, {u"0", 4},  {u"6", 4},         {u"-5", 4},
      {u"", 4},  {u"$2", 1}, {std::nullopt, 0},
  };
  for (const auto& c : cases) {
    dialogs_.inputAnswers = {c.entered};
    choose(MenuCommand::N4);
    EXPECT_EQ(line(), c.line) << (c.entered
                                      ? std::string(c.entered->begin(), c.entered->end())
                                      : "Cancel");
  }
  ASSERT_FALSE(dialogs_.inputCalls.empty());
  EXPECT_EQ(dialogs_.inputCalls[0].caption, u"");
  EXPECT_EQ(dialogs_.inputCalls[0].prompt, u"请输入行号1~5");
  EXPECT_EQ(dialogs_.inputCalls[0].defaultText, u"1");
  EXPECT_TRUE(dialogs_.errors.empty());

  dialogs_.inputAnswers = {u"abc"};
  choose(MenuCommand::N4);
  EXPECT_EQ(dialogs_.errors,
            std::vector<std::u16string>{u"'abc' is not a valid integer value"});
}

TEST_F(Form, asksForATextFirstWhenGoingToALineOfAnEmptyText) {
  test::writeBytes(folder_.file(u"empty.txt"), "");
  start(("txt=" + toUtf8(folder_.file(u"empty.txt")) + "\r\n").c_str());
  choose(MenuCommand::N4);
  EXPECT_TRUE(dialogs_.inputCalls.empty());
  EXPECT_EQ(dialogs_.messages,
            std::vector<std::u16string>{std::u16string(text::kNoContent)});
}

TEST_F(Form, setsThePaceEnteredWhenItIsInRange) {
  start(nullptr);
  const struct {
    std::optional<std::u16string> entered;
    std::uint32_t interval;
    bool error;
  } cases[] = {
      {u"1000", 1000, false},         {u"999", 1000, false},
      {u"2000000", 2000000, false},   {u"2000001", 2000000, false},
      {std::nullopt, 2000000, false}, {u"abc", 2000000, true},
      {u"", 2000000, true},
  };
  for (const auto& c : cases) {
    dialogs_.errors.clear();
    dialogs_.inputAnswers = {c.entered};
    choose(MenuCommand::N1);
    const std::string what =
        c.entered ? std::string(c.entered->begin(), c.entered->end()) : "Cancel";
    EXPECT_EQ(form_->reader().tmr1.interval(), c.interval) << what;
    EXPECT_EQ(dialogs_.errors.size(), c.error ? 1u : 0u) << what;
  }
  EXPECT_EQ(dialogs_.inputCalls[0].caption, u"输入显示时间");
  EXPECT_EQ(dialogs_.inputCalls[0].prompt, u"有效范围(毫秒)：1000~2000000; ");
  EXPECT_EQ(dialogs_.inputCalls[0].defaultText, u"2000");
  EXPECT_EQ(dialogs_.inputCalls[1].defaultText, u"1000");
}

TEST_F(Form, choosesABuiltInTextOrAFileFromItsTitleLine) {
  start((fiveLineText() + "mycount=3\r\nstop=1\r\n").c_str());
  choose(MenuCommand::N12);
  EXPECT_EQ(form_->reader().myTxt, u"钱半山股经");
  EXPECT_EQ(line(), 0);

  SendMessageW(form_->handle(), WM_TIMER, kPaceTimerId, 0);
  dialogs_.openAnswer = std::nullopt;  // Cancel keeps text and line
  choose(MenuCommand::N8);
  EXPECT_EQ(form_->reader().myTxt, u"钱半山股经");
  EXPECT_EQ(line(), 1);

  dialogs_.openAnswer = folder_.file(u"five.txt");
  choose(MenuCommand::N8);
  EXPECT_EQ(form_->reader().myTxt, folder_.file(u"five.txt"));
  EXPECT_EQ(line(), 0);
  EXPECT_EQ(form_->reader().position.lines().size(), 5u);
}

TEST_F(Form, showsTheAboutText) {
  start(nullptr);
  choose(MenuCommand::N2);
  EXPECT_EQ(dialogs_.messages, std::vector<std::u16string>{std::u16string(text::kAbout)});
}

TEST_F(Form, movesWhenDraggedWithTheLeftButton) {
  start("Left=0\r\nTop=200\r\n");
  HWND window = form_->handle();
  ASSERT_EQ(rect().left, 0);
  ASSERT_TRUE(SetCursorPos(130, 220));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
  ASSERT_TRUE(SetCursorPos(190, 170));
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, -30));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(90, -30));
  ASSERT_TRUE(SetCursorPos(400, 400));
  SendMessageW(window, WM_MOUSEMOVE, 0, 0);  // no longer dragging: stays put
  const RECT r = rect();
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(r.right - r.left, kStripWidth);
}

TEST_F(Form, writesTheNineKeysInOrderWhenClosed) {
  const std::string txt = fiveLineText();
  create((txt + "Top=200\r\nLeft=100\r\nWidth=300\r\nHeight=40\r\nmycount=3\r\n"
                "time=0x3E8\r\nstop=1\r\nontop=1\r\n")
             .c_str());
  HWND window = form_->handle();
  const std::vector<std::string> expected = {"[Form1]",   "Top=200",
                                             "Left=100",  "Width=1366",
                                             "Height=50", txt.substr(0, txt.size() - 2),
                                             "mycount=3", "time=1000",
                                             "stop=1",    "ontop=1"};
  // A file the strip writes from scratch lists the keys in this order.
  std::filesystem::remove(std::filesystem::path(folder_.file(u"yingxing.ini")));
  EXPECT_EQ(closeAndReadSettings(), expected);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Form, writesTheSettingsWhenWindowsEndsTheSession) {
  create("Top=300\r\nLeft=50\r\nmycount=7\r\ntxt=三字经\r\nstop=1\r\n");
  std::filesystem::remove(std::filesystem::path(folder_.file(u"yingxing.ini")));
  EXPECT_EQ(SendMessageW(form_->handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_TRUE(test::readBytes(folder_.file(u"yingxing.ini")).empty())
      << "not before the end";
  SendMessageW(form_->handle(), WM_ENDSESSION, TRUE, 0);
  const std::vector<std::string> expected = {
      "[Form1]",    "Top=300",   "Left=50",   "Width=1366", "Height=50",
      "txt=三字经", "mycount=7", "time=2000", "stop=1",     "ontop=0"};
  EXPECT_EQ(test::linesOf(test::readBytes(folder_.file(u"yingxing.ini"))), expected);
}

TEST_F(Form, reportsASettingsFileItCannotWrite) {
  const std::u16string unwritable = folder_.file(u"no such folder/yingxing.ini");
  form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), dialogs_,
                                   SettingsLocation{unwritable, unwritable});
  form_->FormCreate();
  form_->Close();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0], u"Unable to write to " + unwritable);
  EXPECT_EQ(dialogs_.owner, nullptr) << "no box may belong to a window being destroyed";
}

TEST_F(Form, stopsStartUpAtAnErrorBeforeTheZOrder) {
  start((fiveLineText() + "mycount=9\r\nontop=1\r\nstop=1\r\n").c_str());
  EXPECT_EQ(dialogs_.errors,
            std::vector<std::u16string>{u"List index out of bounds (9)"});
  EXPECT_FALSE(topmost());
  EXPECT_TRUE(ticked(MenuCommand::Ntop));
}

}  // namespace
}  // namespace yx::win
