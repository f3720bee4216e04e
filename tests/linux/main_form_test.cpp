// The strip as a user meets it: where it stands, what the window manager is told, what
// the menu offers and what each command does, driven in-process on the test's X server.
#include "main_form.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

#include "builtin_texts.h"
#include "line_painter.h"
#include "line_raster.h"
#include "messages.h"
#include "qt_text.h"
#include "test_support.h"

namespace yx::qt {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::FakeDialogs;
using test::waitUntil;

constexpr int kTextLines = 12;

class StripForm : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // A text of known lines, so the commands can be checked line by line.
    textPath = dir.filePath(QStringLiteral("课文.txt"));
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    for (int i = 1; i <= kTextLines; ++i)
      text.write(QStringLiteral("第%1行：学而时习之。\r\n").arg(i).toUtf8());
  }

  QString iniPath() const { return dir.filePath(QStringLiteral("yingxing.ini")); }

  void writeIni(const QString& keys) {
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write((QStringLiteral("[Form1]\r\n") + keys).toUtf8());
  }

  // Settings that show line `index` of the test text, paused so nothing moves on.
  void writeTextSettings(int index, const QString& more = {}) {
    writeIni(
        QStringLiteral("txt=%1\r\nmycount=%2\r\nstop=1\r\n").arg(textPath).arg(index) +
        more);
  }

  void start(std::optional<SettingsLocation> location = std::nullopt) {
    form = std::make_unique<TForm1>(
        dialogs, location.value_or(SettingsLocation{toU16(iniPath()), toU16(iniPath())}));
    form->FormCreate();
    form->FormShow();
    ASSERT_TRUE(waitUntil([&] { return form->window().windowHandle()->isExposed(); }));
  }

  QString lineOnShow() const {
    const auto& position = form->reader().position;
    return toQString(position.lines()[static_cast<std::size_t>(position.index())]);
  }

  // What the strip draws a line with (the fast renderer).
  static QImage drawing(const QString& line) { return renderLineFast(line, stripFont()); }

  // The window shows exactly line `index` (0-based) of the test text.
  void expectShowing(int index) {
    EXPECT_EQ(form->reader().position.index(), index);
    EXPECT_EQ(lineOnShow(), QStringLiteral("第%1行：学而时习之。").arg(index + 1));
    EXPECT_TRUE(form->window().image() == drawing(lineOnShow()))
        << "image of another line";
  }

  QStringList netWmState() const {
    return test::atomProperty(form->window().winId(), "_NET_WM_STATE");
  }

  QStringList iniLines() const {
    QFile ini(iniPath());
    if (!ini.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(ini.readAll())
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }

  QTemporaryDir dir;
  QString textPath;
  FakeDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

// --- Where the strip stands ----------------------------------------------------------

TEST_F(StripForm, firstStartsAt0And517As1366By50ShowingTheTitleOfTheDefaultText) {
  start();
  EXPECT_EQ(form->window().geometry(), QRect(0, 517, 1366, 50));
  // What the X server reports, not only Qt's idea of it.
  const QString info =
      test::runTool(QStringLiteral("xwininfo"),
                    {QStringLiteral("-id"), QString::number(form->window().winId())});
  EXPECT_TRUE(info.contains(QStringLiteral("Absolute upper-left X:  0\n")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Absolute upper-left Y:  517\n")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Width: 1366\n")));
  EXPECT_TRUE(info.contains(QStringLiteral("Height: 50\n")));
  EXPECT_EQ(form->reader().myTxt, kDefaultTextName);
  EXPECT_EQ(form->reader().position.index(), 0);
  EXPECT_EQ(lineOnShow(), u"《增广贤文》"_s);
  EXPECT_TRUE(form->timer().isActive());
  EXPECT_EQ(form->timer().interval(), 2000);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(StripForm, startsAtTheStoredCornerUnlessTheStripWouldBeOffEveryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const struct {
    QPoint stored, expected;
  } cases[] = {
      {{100, 200}, {100, 200}},
      {{-200, 740}, {-200, 740}},       // partly off, but most still shows
      {{5000, 300}, {0, 517}},          // a second monitor that is gone
      {{0, -60}, {0, 517}},             // wholly above the screen
      {{screen.width(), 0}, {0, 517}},  // just past the right edge
  };
  for (const auto& c : cases) {
    writeIni(QStringLiteral("Left=%1\r\nTop=%2\r\nWidth=300\r\nHeight=400\r\n")
                 .arg(c.stored.x())
                 .arg(c.stored.y()));
    start();
    EXPECT_EQ(form->window().pos(), c.expected) << c.stored.x() << "," << c.stored.y();
    EXPECT_EQ(form->window().size(), QSize(1366, 50));
    form.reset();
  }
}

TEST_F(StripForm, dragsWithTheLeftButtonAndSavesTheNewCornerAtExit) {
  writeTextSettings(3, QStringLiteral("Left=100\r\nTop=200\r\n"));
  start();
  StripWindow& window = form->window();
  const QPoint grip = test::opaquePixel(window.image());
  ASSERT_GE(grip.x(), 0);
  auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(global - window.pos()), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
  };
  const QPoint start = window.pos() + grip;
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  send(QEvent::MouseMove, start + QPoint(20, -30), Qt::LeftButton);
  send(QEvent::MouseMove, start + QPoint(45, -70), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, start + QPoint(45, -70), Qt::NoButton);
  send(QEvent::MouseMove, start + QPoint(400, 100), Qt::NoButton);  // released: stays put
  EXPECT_TRUE(waitUntil([&] { return window.pos() == QPoint(145, 130); }))
      << window.pos().x() << "," << window.pos().y();

  form->FormDestroy();
  const QStringList lines = iniLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("Left=145")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Top=130")));
}

// --- What the window manager and the X server are told --------------------------------

TEST_F(StripForm, staysOutOfTheTaskBarAndPagerAsAFramelessUtilityWindow) {
  start();
  const WId id = form->window().winId();
  ASSERT_TRUE(waitUntil([&] {
    return netWmState().contains(u"_NET_WM_STATE_SKIP_TASKBAR");
  })) << netWmState().join(u' ').toStdString();
  EXPECT_TRUE(netWmState().contains(u"_NET_WM_STATE_SKIP_PAGER"));
  EXPECT_FALSE(netWmState().contains(u"_NET_WM_STATE_ABOVE"));
  const QStringList types = test::atomProperty(id, "_NET_WM_WINDOW_TYPE");
  ASSERT_FALSE(types.isEmpty());
  EXPECT_EQ(types.front(), u"_NET_WM_WINDOW_TYPE_UTILITY");
  // The window manager gave it no frame: its frame extents are all zero, or absent.
  const QString extents = test::runTool(
      QStringLiteral("xprop"),
      {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_FRAME_EXTENTS")});
  EXPECT_TRUE(extents.contains(QStringLiteral("= 0, 0, 0, 0")) ||
              extents.contains(u"not found"))
      << extents.toStdString();
}

TEST_F(StripForm, followsTheStayOnTopTickAtOnceWithoutMovingOrLosingItsImage) {
  writeTextSettings(2, QStringLiteral("Left=30\r\nTop=40\r\n"));
  start();
  const QImage image = form->window().image();
  ASSERT_TRUE(
      waitUntil([&] { return netWmState().contains(u"_NET_WM_STATE_SKIP_TASKBAR"); }));
  for (bool expectAbove : {true, false, true}) {
    form->menu().Ntop->trigger();
    EXPECT_EQ(form->menu().Ntop->isChecked(), expectAbove);
    EXPECT_TRUE(waitUntil([&] {
      return netWmState().contains(u"_NET_WM_STATE_ABOVE") == expectAbove;
    })) << netWmState().join(u' ').toStdString();
    EXPECT_TRUE(netWmState().contains(u"_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_EQ(form->window().pos(), QPoint(30, 40));
    EXPECT_TRUE(form->window().isVisible());
    EXPECT_TRUE(form->window().image() == image);
  }
}

TEST_F(StripForm, startsAboveOtherWindowsOnlyWhenStayOnTopWasStored) {
  for (const char* ontop : {"1", "0"}) {
    writeIni(QStringLiteral("ontop=%1\r\n").arg(QLatin1String(ontop)));
    start();
    const bool expectAbove = QLatin1String(ontop) == QLatin1String("1");
    EXPECT_EQ(form->menu().Ntop->isChecked(), expectAbove);
    EXPECT_TRUE(
        waitUntil([&] { return netWmState().contains(u"_NET_WM_STATE_SKIP_TASKBAR"); }));
    EXPECT_EQ(netWmState().contains(u"_NET_WM_STATE_ABOVE"), expectAbove) << ontop;
    form.reset();
  }
}

TEST_F(StripForm, startsAboveTheOrdinaryWindowsEvenWhenNotKeptOnTop) {
  QWidget other;
  other.setGeometry(0, 450, 900, 200);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(waitUntil([&] { return other.windowHandle()->isExposed(); }));
  start();
  // Bottom to top, as the window manager stacks its windows.
  auto stacking = [] {
    const QString out =
        test::runTool(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s});
    QList<WId> ids;
    for (const auto& match : QRegularExpression(u"0x[0-9a-f]+"_s).globalMatch(out)) {
      ids << match.captured().toULongLong(nullptr, 16);
    }
    return ids;
  };
  const WId strip = form->window().winId();
  ASSERT_TRUE(waitUntil([&] { return stacking().contains(strip); }));
  EXPECT_GT(stacking().indexOf(strip), stacking().indexOf(other.winId()));
  EXPECT_FALSE(netWmState().contains(u"_NET_WM_STATE_ABOVE"));
}

TEST_F(StripForm, takesMouseInputOnlyOverItsDrawnPixels) {
  writeTextSettings(0);
  start();
  const WId id = form->window().winId();
  const QPoint glyph = test::opaquePixel(form->window().image());
  ASSERT_GE(glyph.x(), 0);
  std::vector<QRect> shape = test::inputShape(id);
  EXPECT_TRUE(test::shapeContains(shape, glyph));
  EXPECT_FALSE(test::shapeContains(shape, QPoint(1300, 25)));  // right of the short line
  EXPECT_FALSE(test::shapeContains(shape, QPoint(glyph.x(), 1)));  // above the halo

  // An empty line leaves nothing to click.
  form->DrawLine(QString());
  EXPECT_TRUE(test::inputShape(id).empty());
  EXPECT_EQ(form->window().size(), QSize(1366, 50));
}

// --- The menu --------------------------------------------------------------------------

TEST_F(StripForm, offersTheCommandsInTheirOrderWithTheirCaptions) {
  start();
  QStringList captions;
  for (const QAction* action : form->menu().pm1.actions()) captions << action->text();
  EXPECT_EQ(captions,
            (QStringList{u"退出"_s, u"停止"_s, u"置顶"_s, u"下一行"_s, u"上一行"_s,
                         u"指定行..."_s, u"播放速度..."_s, u"选择文件"_s, u"关于"_s}));
  QStringList texts;
  for (const QAction* action : form->menu().N5->actions()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{u"《三字经》"_s, u"《增广贤文》"_s, u"《增广贤文续》"_s,
                                u"《钱半山股经》"_s, u"《古文经典励志名言》"_s,
                                u"其它文本文档..."_s}));
  // Only the two ticks show as ticks; nothing else carries one.
  for (const QAction* action : form->menu().pm1.actions()) {
    const bool tickable = action == form->menu().Nstop || action == form->menu().Ntop;
    EXPECT_EQ(action->isCheckable(), tickable) << action->text().toStdString();
  }
}

TEST_F(StripForm, quitsFromExit) {
  start();
  QSignalSpy closing(form.get(), &TForm1::closeRequested);
  form->menu().mni_exit->trigger();
  EXPECT_EQ(closing.count(), 1);
}

// --- Reading: timer, pause, lines ------------------------------------------------------

TEST_F(StripForm, setsThePaceTimerFromTheStoredTimeAndPause) {
  const struct {
    const char* keys;
    bool active;
    int interval;
  } cases[] = {
      {"", true, 2000},
      {"time=500\r\n", true, 500},  // below the menu's range, taken as stored
      {"time=0\r\n", false, 0},     // no ticks at all
      {"time=-1\r\n", false, 0},    // 4294967295 ms: never
      {"time=3000\r\nstop=1\r\n", false, 0},
      {"time=3000\r\nstop=abc\r\n", true, 3000},
  };
  for (const auto& c : cases) {
    writeIni(QLatin1String(c.keys));
    start();
    EXPECT_EQ(form->timer().isActive(), c.active) << c.keys;
    if (c.active) {
      EXPECT_EQ(form->timer().interval(), c.interval) << c.keys;
    }
    form.reset();
  }
}

TEST_F(StripForm, pausesAndResumesWithStop) {
  writeIni(QStringLiteral("time=3000\r\n"));
  start();
  form->menu().Nstop->trigger();
  EXPECT_TRUE(form->menu().Nstop->isChecked());
  EXPECT_FALSE(form->timer().isActive());
  form->menu().Nstop->trigger();
  EXPECT_FALSE(form->menu().Nstop->isChecked());
  EXPECT_TRUE(form->timer().isActive());
  EXPECT_EQ(form->timer().interval(), 3000);
}

TEST_F(StripForm, advancesOnEveryTickAndWrapsToTheFirstLine) {
  writeIni(QStringLiteral("txt=%1\r\nmycount=%2\r\ntime=1000\r\n")
               .arg(textPath)
               .arg(kTextLines - 2));
  start();
  EXPECT_TRUE(
      waitUntil([&] { return form->reader().position.index() == kTextLines - 1; }, 4000));
  expectShowing(kTextLines - 1);
  EXPECT_TRUE(waitUntil([&] { return form->reader().position.index() == 0; }, 4000));
  form->menu().Nstop->trigger();
  expectShowing(0);
}

TEST_F(StripForm, stepsLinesWithNextPreviousAndTheWheel) {
  writeTextSettings(0);
  start();
  form->menu().N10->trigger();
  expectShowing(1);
  form->menu().N9->trigger();
  expectShowing(0);
  form->menu().N9->trigger();  // no wrap backwards
  expectShowing(0);

  auto turnWheel = [&](int angle) {
    QWheelEvent event(
        QPointF(50, 25), QPointF(form->window().mapToGlobal(QPoint(50, 25))), QPoint(),
        QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&form->window(), &event);
  };
  turnWheel(-120);  // towards the user: on
  expectShowing(1);
  turnWheel(-60);  // half a notch from a touchpad: not yet
  expectShowing(1);
  turnWheel(-60);
  expectShowing(2);
  turnWheel(240);
  expectShowing(0);

  for (int i = 0; i < kTextLines; ++i) form->menu().N10->trigger();  // all the way round
  expectShowing(0);
}

TEST_F(StripForm, neverRestartsTheCountdownWhenMovingToAnotherLine) {
  writeIni(QStringLiteral("txt=%1\r\ntime=600000\r\n").arg(textPath));
  start();
  ASSERT_TRUE(waitUntil([&] { return form->timer().remainingTime() < 600000 - 30; }));
  const int before = form->timer().remainingTime();
  form->menu().N10->trigger();
  form->menu().N9->trigger();
  dialogs.inputAnswers = {u"5"_s};
  form->menu().N4->trigger();
  form->menu().builtinItems[0]->trigger();
  EXPECT_LE(form->timer().remainingTime(), before);
}

// --- The dialogs behind the menu -------------------------------------------------------

TEST_F(StripForm, goesToTheLineTypedInTheLineNumberBox) {
  writeTextSettings(4);
  start();
  const struct {
    std::optional<QString> typed;  // nothing: Cancel
    int expected;
    QString error;
  } cases[] = {
      {u"12"_s, 11, {}},
      {u"0"_s, 11, {}},
      {u"13"_s, 11, {}},
      {u"-5"_s, 11, {}},
      {u""_s, 11, {}},
      {u"$3"_s, 2, {}},
      {u" 7"_s, 6, {}},
      {std::nullopt, 0, {}},  // Cancel answers "1"
      {u"abc"_s, 0, u"'abc' is not a valid integer value"_s},
      {u"7 "_s, 0, u"'7 ' is not a valid integer value"_s},
  };
  for (const auto& c : cases) {
    dialogs.errors.clear();
    dialogs.inputs.clear();
    dialogs.inputAnswers = {c.typed};
    form->menu().N4->trigger();
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].caption, QString());
    EXPECT_EQ(dialogs.inputs[0].prompt, QStringLiteral("请输入行号1~12"));
    EXPECT_EQ(dialogs.inputs[0].defaultText, u"1"_s);
    expectShowing(c.expected);
    EXPECT_EQ(dialogs.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error})
        << c.typed.value_or(u"(cancel)"_s).toStdString();
  }
}

TEST_F(StripForm, saysThereIsNoContentWhenAskedForALineOfAnEmptyText) {
  const QString empty = dir.filePath(u"空.txt"_s);
  QFile file(empty);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  writeIni(QStringLiteral("txt=%1\r\n").arg(empty));
  start();
  form->menu().N4->trigger();
  EXPECT_TRUE(dialogs.inputs.empty());
  EXPECT_EQ(dialogs.messages, QStringList{toQString(text::kNoContent)});
  // The strip still shows something to right-click.
  EXPECT_NE(test::opaquePixel(form->window().image()).x(), -1);
}

TEST_F(StripForm, takesAPaceOnlyWithinItsRangeAndReportsWhatIsNotANumber) {
  start();
  const struct {
    std::optional<QString> typed;
    int interval;
    QString error;
  } cases[] = {
      {u"999"_s, 2000, {}},
      {u"1000"_s, 1000, {}},
      {u"2000001"_s, 1000, {}},
      {u"2000000"_s, 2000000, {}},
      {u"0x3E8"_s, 1000, {}},
      {std::nullopt, 1000, {}},
      {u"abc"_s, 1000, u"'abc' is not a valid integer value"_s},
      {u""_s, 1000, u"'' is not a valid integer value"_s},
  };
  for (const auto& c : cases) {
    const QString before = QString::number(form->timer().interval());
    dialogs.errors.clear();
    dialogs.inputs.clear();
    dialogs.inputAnswers = {c.typed};
    form->menu().N1->trigger();
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].caption, u"输入显示时间"_s);
    EXPECT_EQ(dialogs.inputs[0].prompt, u"有效范围(毫秒)：1000~2000000; "_s);
    EXPECT_EQ(dialogs.inputs[0].defaultText, before);
    EXPECT_EQ(form->timer().interval(), c.interval)
        << c.typed.value_or(u"(cancel)"_s).toStdString();
    EXPECT_TRUE(form->timer().isActive());
    EXPECT_EQ(dialogs.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
  }
}

TEST_F(StripForm, startsEachBuiltInTextAtItsTitleLine) {
  writeTextSettings(5);
  start();
  const auto texts = builtinTexts();
  ASSERT_EQ(texts.size(), 5u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    form->menu().N10->trigger();
    form->menu().builtinItems[i]->trigger();
    EXPECT_EQ(form->reader().myTxt, texts[i].name);
    EXPECT_EQ(form->reader().position.index(), 0);
    EXPECT_EQ(toU16(lineOnShow()), texts[i].caption);
    EXPECT_TRUE(form->window().image() == drawing(lineOnShow()));
  }
}

TEST_F(StripForm, opensATextFileFromItsFirstLineAndKeepsAllWhenCancelled) {
  start();
  dialogs.openAnswer = textPath;
  form->menu().N8->trigger();
  ASSERT_EQ(dialogs.openRequests.size(), 1u);
  EXPECT_EQ(dialogs.openRequests[0].first, u"请选择文本文档"_s);
  EXPECT_EQ(dialogs.openRequests[0].second, u"文本文档(*.txt;*.TXT) (*.txt *.TXT)"_s);
  EXPECT_EQ(toQString(form->reader().myTxt), textPath);
  expectShowing(0);

  form->menu().N10->trigger();
  dialogs.openAnswer.reset();
  form->menu().N8->trigger();
  EXPECT_EQ(toQString(form->reader().myTxt), textPath);
  expectShowing(1);
}

TEST_F(StripForm, showsTheAboutText) {
  start();
  form->menu().N2->trigger();
  EXPECT_EQ(dialogs.messages, QStringList{toQString(text::kAbout)});
}

TEST_F(StripForm, leavesThePositionAloneWhenTheProgramIsEndedWhileABoxIsOpen) {
  writeTextSettings(6);
  start();
  // A termination signal arrives while the line-number box waits; the box then returns
  // as cancelled, which must not send the strip to line 1.
  dialogs.duringInput = [&] { form->requestClose(); };
  form->menu().N4->trigger();
  expectShowing(6);
}

// --- Start-up errors and shut-down ---------------------------------------------------

TEST_F(StripForm, showsAStartUpErrorAndStartsAnyway) {
  writeTextSettings(9999);
  start();
  EXPECT_EQ(dialogs.errors, QStringList{u"List index out of bounds (9999)"_s});
  EXPECT_TRUE(form->window().isVisible());
  expectShowing(0);
}

TEST_F(StripForm, writesTheNineKeysInOrderAtShutDown) {
  writeIni(QStringLiteral("txt=%1\r\nmycount=0x3\r\ntime=-1\r\nstop=2\r\nontop=1\r\n"
                          "Left=-20\r\nTop=300\r\nWidth=10\r\nHeight=10\r\n")
               .arg(textPath));
  start();
  // Written afresh, so the order is the program's own.
  QFile::remove(iniPath());
  form->FormDestroy();
  EXPECT_EQ(iniLines(),
            (QStringList{u"[Form1]"_s, u"Top=300"_s, u"Left=-20"_s, u"Width=1366"_s,
                         u"Height=50"_s, u"txt="_s + textPath, u"mycount=3"_s,
                         u"time=-1"_s, u"stop=1"_s, u"ontop=1"_s}));
  EXPECT_TRUE(dialogs.errors.isEmpty());
  form->FormDestroy();  // once only
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(StripForm, reportsASettingsFileItCannotWrite) {
  const QString unwritable = dir.filePath(u"no such folder/yingxing.ini"_s);
  start(SettingsLocation{toU16(iniPath()), toU16(unwritable)});
  form->FormDestroy();
  EXPECT_EQ(dialogs.errors, QStringList{u"Unable to write to "_s + unwritable});
}

}  // namespace
}  // namespace yx::qt
