#include "strip_timer.h"

namespace yx::win {

std::optional<UINT> paceTimerElapse(const PaceTimer& pace) {
  if (!pace.ticking() || pace.interval() > USER_TIMER_MAXIMUM) return std::nullopt;
  return static_cast<UINT>(pace.interval());
}

void applyPaceTimer(HWND window, const PaceTimer& pace) {
  if (const std::optional<UINT> elapse = paceTimerElapse(pace)) {
    SetTimer(window, kPaceTimerId, *elapse, nullptr);
  } else {
    KillTimer(window, kPaceTimerId);
  }
}

}  // namespace yx::win
