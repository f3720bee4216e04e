// tmr1 as a Win32 timer: when it may run at all, and that stopping it really kills it.
#include <gtest/gtest.h>

#include "strip_timer.h"

namespace yx::win {
namespace {

PaceTimer pace(std::uint32_t interval, bool enabled) {
  PaceTimer timer;
  timer.setInterval(interval);
  timer.setEnabled(enabled);
  return timer;
}

TEST(PaceTimerElapse, runsOnlyForAnEnabledIntervalThatSetTimerKeepsAsItIs) {
  const struct {
    std::uint32_t interval;
    bool enabled;
    std::optional<UINT> elapse;
  } cases[] = {
      {2000, true, 2000u},
      {1, true, 1u},  // SetTimer raises it to its minimum; the pace is still kept
      {2000, false, std::nullopt},
      {0, true, std::nullopt},  // SetTimer would tick every 10 ms
      {USER_TIMER_MAXIMUM, true, static_cast<UINT>(USER_TIMER_MAXIMUM)},
      {USER_TIMER_MAXIMUM + 1u, true,
       std::nullopt},                     // SetTimer would cut it to ~24.8 days
      {4294967295u, true, std::nullopt},  // "time=-1" in the settings
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paceTimerElapse(pace(c.interval, c.enabled)), c.elapse)
        << c.interval << (c.enabled ? " enabled" : " disabled");
  }
}

TEST(ApplyPaceTimer, replacesOrKillsTheWindowsTimer) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);

  // KillTimer answers whether there was a timer to kill.
  applyPaceTimer(window, pace(2000, true));
  EXPECT_TRUE(KillTimer(window, kPaceTimerId));

  for (const PaceTimer& stopped :
       {pace(0, true), pace(2000, false), pace(4294967295u, true)}) {
    SetTimer(window, kPaceTimerId, 5000, nullptr);
    applyPaceTimer(window, stopped);
    EXPECT_FALSE(KillTimer(window, kPaceTimerId)) << stopped.interval();
  }
  DestroyWindow(window);
}

TEST(ApplyPaceTimer, sendsTheWindowTicksWithTheTimersId) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  applyPaceTimer(window, pace(20, true));
  // WM_TIMER arrives as a message for the window with tmr1's id; wait for it, but long
  // enough that a loaded machine does not matter.
  MSG message{};
  bool ticked = false;
  for (int tries = 0; tries < 500 && !ticked; ++tries) {
    while (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      ticked = ticked || message.wParam == kPaceTimerId;
    }
    if (!ticked) Sleep(10);
  }
  EXPECT_TRUE(ticked);
  DestroyWindow(window);
}

}  // namespace
}  // namespace yx::win
