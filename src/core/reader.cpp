#include "reader.h"

#include "int_text.h"
#include "messages.h"
#include "text_loader.h"

namespace yx {

bool Reader::applySettings(const Settings& settings) {
  myTxt = settings.txt;
  position.setIndex(settings.mycount);
  // Taken as stored: the pace command's range does not apply to the settings file, so
  // 0 (no ticks) and 500 stay what they are.
  const bool intervalChanged = tmr1.setInterval(settings.time);
  stopTicked = settings.stop;
  const bool enabledChanged = tmr1.setEnabled(!stopTicked);
  topTicked = settings.ontop;
  return intervalChanged || enabledChanged;
}

ShowRequest Reader::loadCurrentText() {
  LoadedText loaded = LoadText(myTxt);
  position.setLines(std::move(loaded.lines));
  ShowRequest request = position.ShowCurrentLine();
  // The file's error comes first: it is why the strip then shows the placeholder.
  if (!loaded.error.empty()) request.errors.insert(request.errors.begin(), loaded.error);
  return request;
}

Settings Reader::settings(std::int32_t left, std::int32_t top, std::int32_t width,
                          std::int32_t height) const {
  Settings s;
  s.left = left;
  s.top = top;
  s.width = width;
  s.height = height;
  s.txt = myTxt;
  s.mycount = position.index();
  s.time = tmr1.interval();
  s.stop = stopTicked;
  s.ontop = topTicked;
  return s;
}

ShowRequest Reader::chooseText(std::u16string_view name) {
  position.setIndex(0);
  myTxt = name;
  return loadCurrentText();
}

bool Reader::togglePause() {
  stopTicked = !stopTicked;
  tmr1.setEnabled(!stopTicked);
  // Resuming restarts the countdown and pausing stops it, so the shell always acts.
  return true;
}

std::u16string Reader::goToLinePrompt() const {
  return text::goToLinePrompt(position.lines().size());
}

ShowRequest Reader::goToLineEntered(std::u16string_view entered) {
  if (entered.empty()) return {};
  const IntConversion n = StrToInt(entered);
  if (!n.value) {
    ShowRequest request;
    request.errors.push_back(n.error);
    return request;
  }
  return position.goToLine(*n.value);
}

std::u16string Reader::paceDefault() const { return IntToStr(tmr1.interval()); }

PaceChange Reader::paceEntered(std::u16string_view entered) {
  PaceChange change;
  // No special case for the empty text: it is a conversion error like any other.
  const IntConversion v = StrToInt(entered);
  if (!v.value) {
    change.error = v.error;
    return change;
  }
  const std::int64_t ms = *v.value;
  if (ms >= text::kPaceMin && ms <= text::kPaceMax) {
    change.timerChanged = tmr1.setInterval(static_cast<std::uint32_t>(ms));
  }
  return change;
}

}  // namespace yx
