#pragma once
// tmr1, the pace timer, as a Win32 timer on the strip's window. The core's PaceTimer
// holds the pace; this mirrors it whenever the core reports a change.
#include <optional>

#include "pace_timer.h"
#include "win32.h"

namespace yx::win {

inline constexpr UINT_PTR kPaceTimerId = 1;  // WM_TIMER's wParam for tmr1

// The elapse (ms) to give SetTimer for this pace, or nothing when no tick may come:
// paused, an interval of 0 (SetTimer would tick at its 10 ms minimum instead) or one
// above USER_TIMER_MAXIMUM (SetTimer would shorten it to about 24.8 days instead of
// never ticking).
std::optional<UINT> paceTimerElapse(const PaceTimer& pace);

// Starts a fresh countdown (SetTimer on the same id replaces the running one) or kills
// the timer.
void applyPaceTimer(HWND window, const PaceTimer& pace);

}  // namespace yx::win
