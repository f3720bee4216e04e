#pragma once
// The pace: the interval between ticks in milliseconds and whether the timer runs.
// The shell owns the real timer and mirrors this state: whenever a call returns true
// it starts a fresh countdown of interval() when ticking(), or stops its timer.
#include <cstdint>

namespace yx {

class PaceTimer {
 public:
  static constexpr std::uint32_t kDefaultInterval = 2000;

  std::uint32_t interval() const { return interval_; }
  bool enabled() const { return enabled_; }
  // An interval of 0 never ticks, even while enabled.
  bool ticking() const { return enabled_ && interval_ != 0; }

  // A different value restarts the countdown; the value it already has changes nothing.
  bool setInterval(std::uint32_t ms);
  // Enabling a stopped timer restarts the countdown; disabling stops it.
  bool setEnabled(bool on);

 private:
  std::uint32_t interval_ = kDefaultInterval;
  bool enabled_ = true;
};

}  // namespace yx
