#include "pace_timer.h"

namespace yx {

bool PaceTimer::setInterval(std::uint32_t ms) {
  if (ms == interval_) return false;
  interval_ = ms;
  return true;
}

bool PaceTimer::setEnabled(bool on) {
  if (on == enabled_) return false;
  enabled_ = on;
  return true;
}

}  // namespace yx
