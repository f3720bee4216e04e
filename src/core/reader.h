#pragma once
// The whole reading state a strip drives: which text, which line, the pace and the two
// menu ticks, and what every command does to them. A shell turns its timer ticks and
// menu clicks into these calls and carries out the returned requests (errors to show,
// a line to draw, the timer to restart), so both programs behave alike.
#include <cstdint>
#include <string>
#include <string_view>

#include "pace_timer.h"
#include "reading_position.h"
#include "settings.h"

namespace yx {

struct PaceChange {
  bool timerChanged = false;  // restart or stop the shell's timer (see PaceTimer)
  std::u16string error;       // a conversion error to show
};

class Reader {
 public:
  std::u16string myTxt;  // name of the current text: a built-in name or a file path
  ReadingPosition position;
  PaceTimer tmr1;
  bool stopTicked = false;  // "停止": paused
  bool topTicked = false;   // "置顶": stay on top

  // Start-up: settings in (the timer runs exactly when not paused), then the text.
  // Returns whether the timer changed.
  bool applySettings(const Settings& settings);
  ShowRequest loadCurrentText();  // LoadText(myTxt), then the line at the index
  // Shut-down: the settings to write, with the shell's geometry.
  Settings settings(std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) const;

  ShowRequest tick() { return position.advance(); }
  ShowRequest next() { return position.advance(); }
  ShowRequest previous() { return position.stepBack(); }

  // A text chosen from the menu: from its first line.
  ShowRequest chooseText(std::u16string_view name);

  // "停止": pause or resume. Returns whether the timer changed (it always does).
  bool togglePause();

  // "指定行...": the prompt, and what the entered text does (empty: nothing; not a
  // number: the conversion error; a number outside 1..lines: nothing). While the text
  // has no lines (position.lines().empty()) the shell shows text::kNoContent in a plain
  // message box instead of asking; it calls these only when there are lines.
  std::u16string goToLinePrompt() const;
  ShowRequest goToLineEntered(std::u16string_view entered);

  // "播放速度...": the default shown in the box, and what the entered text does. Values
  // outside 1000..2000000 are refused silently.
  std::u16string paceDefault() const;
  PaceChange paceEntered(std::u16string_view entered);
};

}  // namespace yx
