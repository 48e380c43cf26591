// The form procedure's rules that need no window: the caption buttons'
// hover fade driven through mouse moves, ticks, presses and leaving, and
// how a skin menu's command id names its menu and item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/core/caption_hover.hpp"
#include "skin/core/menu_command.hpp"

namespace skin::core {
namespace {

// One event the form procedure feeds the hover state.
struct Event {
  // The kind decides which other fields count: a move reads the flag and the button, a leave reads
  // the flag, and a tick or a press reads neither.
  enum Kind { kMove, kTick, kLeave, kPress } kind;
  bool flag = true;  // kMove: over the strip; kLeave: the window has a frame
  int button = 0;    // kMove: the button under the mouse
  // Feed sends the event this many times in a row, so Ticks(8) is one list entry that makes eight
  // separate tick calls.
  int repeat = 1;
};
Event Move(int button, bool in_strip = true) { return {Event::kMove, in_strip, button}; }
Event Ticks(int n) { return {Event::kTick, true, 0, n}; }
Event Leave(bool framed = true) { return {Event::kLeave, framed}; }
Event Press() { return {Event::kPress}; }

// Totals over a whole event list. A case can therefore check how often the timer was started or
// stopped, but not which event did it.
struct Outcome {
  std::vector<CaptionButtonPaint> paints;
  int starts = 0, stops = 0;
};

// Runs the events in list order against the caller's state, which is changed in place and holds
// the end state afterwards.
Outcome Feed(CaptionHoverState& state, const std::vector<Event>& events) {
  Outcome out;
  for (const Event& e : events) {
    for (int i = 0; i < e.repeat; ++i) {
      // A fresh step for each repetition: the press call hands back no step, so a press adds no
      // paints and no timer changes to the outcome.
      CaptionHoverStep step;
      switch (e.kind) {
        case Event::kMove:
          step = CaptionHoverMove(state, e.flag, e.button);
          break;
        case Event::kTick:
          step = CaptionHoverTick(state);
          break;
        case Event::kLeave:
          step = CaptionHoverLeave(state, e.flag);
          break;
        case Event::kPress:
          CaptionHoverPress(state);
          break;
      }
      // Paints are appended in the order they are returned, so the expected lists also fix the
      // order within one tick.
      out.paints.insert(out.paints.end(), step.paints.begin(), step.paints.end());
      out.starts += step.start_timer;
      out.stops += step.stop_timer;
    }
  }
  return out;
}

// The eight paints of a full fade-in, alpha 30 to 240 in steps of 30; step 3, for example, gives
// 90. The top value is 240, not 255.
std::vector<CaptionButtonPaint> FadeIn(int button) {
  std::vector<CaptionButtonPaint> paints;
  for (int step = 1; step <= 8; ++step) paints.push_back({button, step * 30});
  return paints;
}
// The eight paints of a full fade-out: step 1 gives 240 - 30 = 210 and step 8 gives 0. The
// starting alpha of 240 is not in the list, since the first tick already paints 210.
std::vector<CaptionButtonPaint> FadeOut(int button) {
  std::vector<CaptionButtonPaint> paints;
  for (int step = 1; step <= 8; ++step) paints.push_back({button, 240 - step * 30});
  return paints;
}
// The first list is taken by value, so appending to it leaves the caller's list as it was.
std::vector<CaptionButtonPaint> Join(std::vector<CaptionButtonPaint> a, const std::vector<CaptionButtonPaint>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Turns a paint list into text such as "(1,30)(1,60)", so a failed comparison shows both sequences
// in readable form. An empty list gives an empty text.
std::string Describe(const std::vector<CaptionButtonPaint>& paints) {
  std::string text;
  for (const CaptionButtonPaint& p : paints)
    text += "(" + std::to_string(p.button) + "," + std::to_string(p.alpha) + ")";
  return text;
}

// Each case starts from its own state, feeds its events, then checks the paints, the timer counts
// and every listed field of the end state.
TEST(CaptionHover, FadesFollowTheMouseTheTicksAndLeaving) {
  // Most cases start with the mouse tracked, because an untracked mouse ends the hover at the
  // first tick, as the case that starts from idle shows.
  const CaptionHoverState tracked{.mouse_tracked = true};
  const CaptionHoverState idle{};
  struct Case {
    const char* name;
    CaptionHoverState start;
    std::vector<Event> events;
    std::vector<CaptionButtonPaint> paints;
    int starts, stops;
    // The whole expected state: members a case does not name keep their defaults, so {.timer_on =
    // true} also demands that no button is hovered and no fade is running.
    CaptionHoverState end;
  };
  // In the second case button 1 has only reached alpha 60 when the mouse moves to button 2. The
  // next tick paints the fade-in first, {2, 30}, and then {1, 210}: a fade-out counts down from
  // 240 wherever the fade-in had got to. In the third case button 1 is at 180 when button 3 is
  // entered, so {1, 0} is painted by the move itself, without waiting for a tick.
  const std::vector<Case> cases = {
      {"entering a button starts the timer once and fades it in over eight ticks",
       tracked,
       {Move(1), Move(1), Ticks(8), Ticks(2)},
       FadeIn(1),
       1,
       0,
       {.hover_button = 1, .fade_in = {1, 8}, .timer_on = true, .mouse_tracked = true}},
      {"the next button: fade-out of the first and fade-in of the second start together at step 0",
       tracked,
       {Move(1), Ticks(2), Move(2), Ticks(1)},
       {{1, 30}, {1, 60}, {2, 30}, {1, 210}},
       1,
       0,
       {.hover_button = 2, .fade_in = {2, 1}, .fade_out = {1, 1}, .timer_on = true, .mouse_tracked = true}},
      {"a fade-out still running is finished at once before the next one starts",
       tracked,
       {Move(1), Ticks(2), Move(2), Ticks(2), Move(3)},
       {{1, 30}, {1, 60}, {2, 30}, {1, 210}, {2, 60}, {1, 180}, {1, 0}},
       1,
       0,
       {.hover_button = 3, .fade_in = {3, 0}, .fade_out = {2, 0}, .timer_on = true, .mouse_tracked = true}},
      {"after going idle, hovering a button and moving off it paints nothing at once",
       tracked,
       {Move(1), Move(0)},
       {},
       1,
       0,
       {.fade_in = {1, 0}, .fade_out = {1, 0}, .timer_on = true, .mouse_tracked = true}},
      {"leaving over a faded-in button: its fade-out runs to step 8, then the timer stops",
       tracked,
       {Move(1), Ticks(8), Leave(), Ticks(8)},
       Join(FadeIn(1), FadeOut(1)),
       1,
       1,
       idle},
      {"leaving in the middle of a fade-in drops it; the fade-out starts from the top",
       tracked,
       {Move(1), Ticks(3), Leave()},
       {{1, 30}, {1, 60}, {1, 90}},
       1,
       0,
       {.fade_out = {1, 0}, .timer_on = true}},
      {"leaving while a fade-out runs finishes it at once",
       tracked,
       {Move(1), Ticks(2), Move(2), Ticks(2), Leave()},
       {{1, 30}, {1, 60}, {2, 30}, {1, 210}, {2, 60}, {1, 180}, {1, 0}},
       1,
       0,
       {.fade_out = {2, 0}, .timer_on = true}},
      {"a window without a caption frame only forgets the tracking",
       tracked,
       {Move(1), Leave(false)},
       {},
       1,
       0,
       {.hover_button = 1, .fade_in = {1, 0}, .timer_on = true}},
      {"leaving with no button hovered starts no fade", tracked, {Move(0), Leave()}, {}, 1, 0, {.timer_on = true}},
      {"a press stops the fade-in; off the strip the fade-out runs out and the timer stops",
       tracked,
       {Move(1), Press(), Move(0, false), Ticks(8)},
       FadeOut(1),
       1,
       1,
       {.mouse_tracked = true}},
      {"off the strip with nothing fading, the next tick stops the timer",
       tracked,
       {Move(0), Move(0, false), Ticks(1)},
       {},
       1,
       1,
       {.mouse_tracked = true}},
      {"an untracked mouse lets the first tick end the hover", idle, {Move(1), Ticks(1)}, {{1, 30}}, 1, 1, idle},
      {"back on the strip after the timer stopped starts it again",
       tracked,
       {Move(0), Move(0, false), Ticks(1), Move(2)},
       {},
       2,
       1,
       {.hover_button = 2, .fade_in = {2, 0}, .timer_on = true, .mouse_tracked = true}},
  };
  for (const Case& c : cases) {
    // A copy, because Feed changes the state and the case is const.
    CaptionHoverState state = c.start;
    const Outcome out = Feed(state, c.events);
    EXPECT_EQ(Describe(out.paints), Describe(c.paints)) << c.name;
    EXPECT_EQ(out.starts, c.starts) << c.name;
    EXPECT_EQ(out.stops, c.stops) << c.name;
    EXPECT_EQ(state.hover_button, c.end.hover_button) << c.name;
    EXPECT_EQ(state.fade_in, c.end.fade_in)
        << c.name << " fade-in " << state.fade_in.button << "," << state.fade_in.step;
    EXPECT_EQ(state.fade_out, c.end.fade_out)
        << c.name << " fade-out " << state.fade_out.button << "," << state.fade_out.step;
    EXPECT_EQ(state.timer_on, c.end.timer_on) << c.name;
    EXPECT_EQ(state.mouse_tracked, c.end.mouse_tracked) << c.name;
  }
}

// A command id is menu * 10000 + item, so 20003 is item 3 of menu 2.
TEST(MenuCommand, TheLastFourDigitsNameTheItemAndTheRestTheMenu) {
  struct Case {
    std::uint64_t command;
    MenuCommand split;
  };
  // The edges of the split: 10000 is item 0 of menu 1, while 9999 and below have menu 0. The
  // largest 32-bit value splits into 429496 and 7295, so the menu part may run well past four
  // digits.
  const Case cases[] = {
      {20003, {2, 3}},      {10001, {1, 1}},    {10000, {1, 0}},
      {9999, {0, 9999}},    {3, {0, 3}},        {0, {0, 0}},
      {123456, {12, 3456}}, {65535, {6, 5535}}, {4294967295u, {429496, 7295}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitMenuCommand(c.command), c.split) << c.command;
    // Only ids with a menu are also put back together; those with menu 0 are checked in the
    // splitting direction alone.
    if (c.split.menu > 0) {
      EXPECT_EQ(MenuCommandId(c.split.menu, c.split.item), c.command) << c.command;
    }
  }
}

}  // namespace
}  // namespace skin::core
