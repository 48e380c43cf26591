// The navigation bar's buttons without a window: layout, hiding, hit
// tests, releases, page selection and the hover fade. The numbers are
// worked out by hand: buttons of 60 x 65 with 5-pixel gaps.
#include "controls/navbar/nav_bar_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace controls::navbar;

// The list is a function-local static, built on the first call and kept for the whole run, so the
// returned reference stays valid.
const std::vector<std::string>& ProgramCaptions() {
  static const std::vector<std::string> captions = {"数据走势", "缩   水", "更新数据", "控 制 台", "工 具 箱",
                                                    "打   印",  "视频教程", "客服 QQ", "关   于",  "退   出"};
  return captions;
}

// The loop index reads straight into the caption list, so buttons may be at most 10. No width is
// passed to Add, which leaves each button at the 60 x 65 given to Reset.
NavBarModel Bar(int buttons, Orientation orientation = Orientation::kRow, bool page_mode = false) {
  NavBarModel bar;
  bar.Reset(60, 65, orientation, page_mode);
  for (int i = 0; i < buttons; ++i) bar.Add({.caption = ProgramCaptions()[static_cast<std::size_t>(i)]});
  return bar;
}

// Button numbers start at 1, so the vector's entry 0 belongs to button 1. Hidden buttons are
// included, which lets the tests see where they stand.
std::vector<float> Xs(const NavBarModel& bar) {
  std::vector<float> xs;
  for (int i = 1; i <= bar.Count(); ++i) xs.push_back(bar.RectOf(i).x);
  return xs;
}

// Press and release fall on the same point. The result is copied out only when the caller passes a
// place for it, so out may be null.
void Click(NavBarModel& bar, int x, int y, ReleaseResult* out = nullptr) {
  bar.OnButtonDown(x, y);
  const ReleaseResult r = bar.OnButtonUp(x, y);
  if (out) *out = r;
}

TEST(NavBarLayout, TheProgramsTenButtonsInARow) {
  NavBarModel bar = Bar(10);
  ASSERT_EQ(bar.Count(), 10);
  for (int k = 1; k <= 10; ++k) {
    // One step is the width plus the gap, 60 + 5 = 65, so button 10 starts at 65 x 9 = 585 and
    // ends at 645.
    const int left = 65 * (k - 1);
    EXPECT_EQ(bar.ButtonRect(k), (IntRect{left, 0, left + 60, 65})) << k;
  }
  EXPECT_EQ(bar.ButtonRect(10), (IntRect{585, 0, 645, 65}));
  EXPECT_EQ(bar.Caption(2), "缩   水");
  EXPECT_EQ(bar.Caption(10), "退   出");
  // Numbers outside 1..count answer neutrally.
  for (int out : {0, -1, 11, 1000}) {
    EXPECT_EQ(bar.Caption(out), "") << out;
    EXPECT_EQ(bar.ButtonRect(out), IntRect{}) << out;
    EXPECT_FALSE(bar.IsChecked(out) || bar.IsHidden(out) || bar.IsDisabled(out)) << out;
    EXPECT_FALSE(bar.Remove(out) || bar.SetHidden(out, true) || bar.SetDisabled(out, true)) << out;
    EXPECT_FALSE(bar.SetChecked(out, 1).applied) << out;
    EXPECT_FALSE(bar.SetContent(out, nullptr, nullptr, nullptr, "x.png")) << out;
  }
  // None of the refused calls above, Remove included, may have changed the bar.
  EXPECT_EQ(bar.Count(), 10);
  NavBarModel empty = Bar(0);
  // On an empty bar even number 1 is out of range.
  EXPECT_FALSE(empty.Remove(1));
  EXPECT_EQ(empty.Caption(1), "");

  NavBarModel column = Bar(3, Orientation::kColumn);
  // A column steps by height plus gap, 65 + 5 = 70, while x stays 0; button 3 then starts at 2 x
  // 70 = 140.
  EXPECT_EQ(column.ButtonRect(2), (IntRect{0, 70, 60, 135}));
  EXPECT_EQ(column.ButtonRect(3), (IntRect{0, 140, 60, 205}));
  NavBarModel fixed = Bar(2, Orientation::kFixed);
  EXPECT_EQ(fixed.ButtonRect(2), (IntRect{0, 0, 60, 65})) << "left at the origin";
}

TEST(NavBarLayout, HiddenButtonsKeepTheirPlaceWithZeroSize) {
  NavBarModel bar = Bar(3);
  ASSERT_TRUE(bar.SetHidden(2, true));
  // The hidden button loses its width but not the gap after it: button 3 moves from 130 to 65 + 0
  // + 5 = 70.
  EXPECT_EQ(Xs(bar), (std::vector<float>{0, 65, 70}));
  EXPECT_EQ(bar.RectOf(2).width, 0);
  EXPECT_EQ(bar.RectOf(2).height, 0);
  EXPECT_TRUE(bar.IsHidden(2));
  // The second call finds a button already 0 wide. If it stored that as the size to restore, the
  // showing below would bring back an empty button instead of 65 to 125.
  ASSERT_TRUE(bar.SetHidden(2, true)) << "hiding twice keeps the size from before";
  ASSERT_TRUE(bar.SetHidden(2, false));
  EXPECT_EQ(Xs(bar), (std::vector<float>{0, 65, 130}));
  EXPECT_EQ(bar.ButtonRect(2), (IntRect{65, 0, 125, 65}));
  // No size was put aside for this button, so showing it must leave the present one alone.
  ASSERT_TRUE(bar.SetHidden(1, false)) << "showing a button never hidden";
  EXPECT_EQ(bar.ButtonRect(1), (IntRect{0, 0, 60, 65}));
}

TEST(NavBarLayout, InsertingAndRemoving) {
  NavBarModel bar = Bar(3);
  bar.AddSeparator(1, false, 0);
  bar.AddSeparator(2, false, 0);
  bar.AddSeparator(3, true, 0x123456);
  // The second argument is the number the new button takes; the button there and those after it
  // move up by one. The width given here replaces the bar's 60.
  EXPECT_EQ(bar.Add({.caption = "新", .width = 40}, 1), 1);
  EXPECT_EQ(bar.Caption(1), "新");
  EXPECT_EQ(bar.Caption(2), "数据走势");
  EXPECT_EQ(Xs(bar), (std::vector<float>{0, 45, 110, 175})) << "the others move by 40 + 5";
  // The bar has four buttons now, so 5 is just past the end. It is refused with 0 like -1 and does
  // not append; appending is done by leaving the position out.
  for (int outside : {5, -1}) EXPECT_EQ(bar.Add({.caption = "外"}, outside), 0) << outside;
  EXPECT_EQ(bar.Count(), 4);

  NavBarModel three = Bar(3);
  for (int n : {1, 2, 3}) three.AddSeparator(n, false, 0);
  ASSERT_TRUE(three.Remove(2));
  EXPECT_EQ(three.Count(), 2);
  EXPECT_EQ(three.Caption(2), "更新数据");
  EXPECT_EQ(Xs(three), (std::vector<float>{0, 65}));
  // Separator 1 stays in place, while the one set at 3 does not come back under the number 2.
  EXPECT_EQ(three.Separators(), (std::vector<int>{1}));
}

TEST(NavBarLayout, ContentChangesOnlyWhatIsGiven) {
  NavBarModel bar = Bar(1);
  const std::string caption = "新字", bytes = "PNG", tip = "提示";
  // A null pointer means "keep what is there", so the caption survives, and the empty file name
  // leaves the bytes in charge of the picture.
  ASSERT_TRUE(bar.SetContent(1, nullptr, &bytes, &tip, ""));
  EXPECT_EQ(bar.At(1)->caption, "数据走势");
  EXPECT_EQ(bar.At(1)->icon_bytes, "PNG");
  EXPECT_EQ(bar.At(1)->tooltip, "提示");
  // Bytes and a file name are given together here to show which of them wins.
  ASSERT_TRUE(bar.SetContent(1, &caption, &bytes, nullptr, "a.ico"));
  EXPECT_EQ(bar.At(1)->caption, "新字");
  EXPECT_EQ(bar.At(1)->icon_file, "a.ico");
  EXPECT_EQ(bar.At(1)->icon_bytes, "") << "a file replaces the bytes";
}

TEST(NavBarPointer, HitTestsEdgesGapsAndStates) {
  NavBarModel bar = Bar(3);
  struct Case {
    int x, y, button;
  };
  // Across, both edges are excluded; down, both are included. Button 3 spans x 130 to 190, so 189
  // is the last column that hits it.
  const Case cases[] = {
      {0, 10, 0},   // left edge excluded
      {1, 0, 1},    // top edge included
      {59, 65, 1},  // bottom edge included
      {60, 10, 0},  // right edge excluded
      {62, 10, 0},  // the gap
      {66, 65, 2},  // bottom edge of the second
      {-1, 10, 0},  // left of the bar
      {100, 66, 0}, // below it
      {189, 30, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(bar.HitTest(c.x, c.y), c.button) << c.x << "," << c.y;
  bar.SetDisabled(2, true);
  EXPECT_EQ(bar.HitTest(66, 10), 0) << "a disabled button is never under the pointer";
  bar.SetDisabled(2, false);
  bar.SetHidden(2, true);
  EXPECT_EQ(bar.HitTest(65, 10), 0);
  EXPECT_EQ(bar.HitTest(66, 10), 0) << "a hidden button is never hit";
  // With button 2 at zero width, button 3 starts at 70, and as its left edge is excluded 71 is the
  // first column to hit it.
  EXPECT_EQ(bar.HitTest(71, 10), 3);
}

TEST(NavBarPointer, ReleasesTogglesAndDropDowns) {
  NavBarModel bar;
  bar.Reset(60, 65, Orientation::kRow, false);
  bar.Add({.caption = "普通", .checked = true});
  bar.Add({.caption = "开关", .toggle = true});
  bar.Add({.caption = "下拉", .drop_down = true});
  EXPECT_FALSE(bar.IsChecked(1)) << "only toggles keep a checked state";
  EXPECT_EQ(bar.At(3)->divider_offset, 45);  // 60 - 13 - 2
  EXPECT_EQ(bar.At(3)->drop_down_width, 13);

  ReleaseResult r;
  for (int round = 0; round < 2; ++round) {
    Click(bar, 30, 30, &r);
    EXPECT_EQ(r.click, 1);
    // Two rounds show that a plain button does not flip the way a toggle does.
    EXPECT_FALSE(bar.IsChecked(1));
  }
  const bool toggled[] = {true, false, true};
  for (bool expected : toggled) {
    Click(bar, 95, 30, &r);
    EXPECT_EQ(r.click, 2);
    EXPECT_EQ(bar.IsChecked(2), expected);
    // paint_checked names the button only when the release leaves it checked; after the second
    // click it is 0.
    EXPECT_EQ(r.paint_checked, expected ? 2 : 0);
  }
  // Button 3 starts at 130: the drop-down part lies right of x = 175.
  Click(bar, 130 + 46, 30, &r);
  EXPECT_EQ(r.drop, 3);
  // A release reports either a drop or a click, not both, so one press cannot run two actions.
  EXPECT_EQ(r.click, 0);
  Click(bar, 130 + 45, 30, &r);
  EXPECT_EQ(r.drop, 0);
  // x = 175 is the divider itself and still counts as the button's main part; the drop-down begins
  // one pixel further right.
  EXPECT_EQ(r.click, 3);
  EXPECT_EQ(bar.SelectedPage(), 3) << "the last button released on outside its drop-down part";

  // Outside every button: the press is taken, the release does nothing.
  EXPECT_EQ(bar.OnButtonDown(62, 10), 0);
  // The press is remembered although it hit no button, and the release clears it whether or not it
  // acts.
  EXPECT_TRUE(bar.ButtonDown());
  EXPECT_FALSE(bar.OnButtonUp(62, 10).acted);
  EXPECT_FALSE(bar.ButtonDown());
  EXPECT_FALSE(bar.OnButtonUp(30, 30).acted) << "a release without a press";
  // A press that left the window is forgotten.
  bar.OnButtonDown(30, 30);
  bar.OnMouseLeave();
  EXPECT_FALSE(bar.OnButtonUp(30, 30).acted);

  // Checking by hand: toggles only, never disabled or hidden ones.
  EXPECT_FALSE(bar.SetChecked(1, 1).applied);
  EXPECT_TRUE(bar.SetChecked(2, 1).applied);
  // Checking by hand records its button as the last released; the latest click on a button before
  // it was on button 3.
  EXPECT_EQ(bar.LastReleased(), 2);
  bar.SetDisabled(2, true);
  EXPECT_FALSE(bar.SetChecked(2, 0).applied);
  EXPECT_TRUE(bar.IsChecked(2)) << "unchanged";
  EXPECT_EQ(bar.LastReleased(), 2);
  bar.SetDisabled(2, false);
  bar.SetHidden(2, true);
  EXPECT_FALSE(bar.SetChecked(2, 0).applied);
  // A checked word of 2 flips to 1 on release.
  bar.SetHidden(2, false);
  bar.SetChecked(2, 2);
  // The state is kept as a number, and 2 does not read as checked. A flip that turned every
  // non-zero value into 0 would fail the check after the click.
  EXPECT_FALSE(bar.IsChecked(2));
  Click(bar, 95, 30);
  EXPECT_TRUE(bar.IsChecked(2));
}

TEST(NavBarPointer, PageModeSelectsOnePageAtATime) {
  NavBarModel bar;
  bar.Reset(60, 65, Orientation::kRow, true);
  bar.Add({.caption = "一", .toggle = true, .checked = true, .hosted = 101});
  // Adding a second checked page moves the selection to it.
  bar.Add({.caption = "二", .checked = true, .hosted = 102});
  EXPECT_FALSE(bar.At(1)->toggle) << "no toggles in page mode";
  EXPECT_FALSE(bar.IsChecked(1));
  EXPECT_TRUE(bar.IsChecked(2));
  EXPECT_EQ(bar.SelectedPage(), 2);

  ReleaseResult r;
  Click(bar, 95, 30, &r);
  // The page is already showing, so click stays 0 and no handler should hear of it.
  EXPECT_EQ(r.click, 0) << "the selected page again";
  Click(bar, 30, 30, &r);
  EXPECT_EQ(r.click, 1);
  // settle names the button that loses the selection and has to be painted at rest; hide and show
  // carry the hosted values given to Add, here plain numbers instead of windows.
  EXPECT_EQ(r.settle, 2);
  EXPECT_EQ(r.hide, 102u);
  EXPECT_EQ(r.show, 101u);
  EXPECT_EQ(r.paint_checked, 1);
  EXPECT_TRUE(bar.IsChecked(1));
  EXPECT_FALSE(bar.IsChecked(2));
  EXPECT_EQ(bar.SelectedPage(), 1);

  // In page mode checking by hand works on buttons that are no toggles. It makes the same switch
  // as a click and reports the click too.
  const CheckResult c = bar.SetChecked(2, 1);
  EXPECT_TRUE(c.applied);
  EXPECT_EQ(c.settle, 1);
  EXPECT_EQ(c.hide, 101u);
  EXPECT_EQ(c.click, 2);
  EXPECT_EQ(c.show, 102u);
  EXPECT_EQ(bar.SelectedPage(), 2);
}

// The alphas of every tick from entering button 1 to well after leaving it.
TEST(NavBarFade, RisesInEightStepsAndFallsInEightAfterTheLeave) {
  NavBarModel bar = Bar(3);
  const MoveResult entered = bar.OnMouseMove(30, 30);
  EXPECT_EQ(entered.entered, 1);
  bar.OnHover();
  std::vector<int> rising;
  // Ten ticks give only eight paints: the alpha grows by 20 a tick to 8 x 20 = 160, and the last
  // two ticks paint nothing yet keep the timer.
  for (int tick = 0; tick < 10; ++tick) {
    const TickResult t = bar.Tick();
    EXPECT_FALSE(t.stop_timer) << "the pointer is still over the bar";
    for (const FadePaint& p : t.paints) {
      EXPECT_EQ(p.button, 1);
      EXPECT_TRUE(p.hot);
      rising.push_back(p.alpha);
    }
  }
  EXPECT_EQ(rising, (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160}));
  EXPECT_EQ(bar.OnMouseMove(35, 30).entered, 0) << "moving within the button";

  // The answer is 0 because no earlier fade-out was cut short by this leave.
  EXPECT_EQ(bar.OnMouseLeave(), 0);
  std::vector<int> falling;
  int ticks = 0;
  // The limit of 20 ends the loop if the timer is never stopped. The tick that stops it is counted
  // as well, since the increment runs before the condition is tested again.
  for (bool stopped = false; !stopped && ticks < 20; ++ticks) {
    const TickResult t = bar.Tick();
    for (const FadePaint& p : t.paints) {
      EXPECT_EQ(p.button, 1);
      EXPECT_FALSE(p.hot);
      falling.push_back(p.alpha);
    }
    stopped = t.stop_timer;
  }
  EXPECT_EQ(falling, (std::vector<int>{140, 120, 100, 80, 60, 40, 20, 0}));
  EXPECT_EQ(ticks, 8) << "the timer stops with the last fall step";
  EXPECT_EQ(bar.FadeOut().button, 0);

  // A leave that finds no hot button leaves nothing to run either.
  bar.OnHover();
  bar.OnMouseLeave();
  EXPECT_TRUE(bar.Tick().stop_timer);
}

TEST(NavBarFade, MovingBetweenButtonsAndLeavingDuringAFade) {
  NavBarModel bar = Bar(3);
  bar.OnMouseMove(30, 30);
  bar.OnHover();
  bar.Tick();
  const MoveResult moved = bar.OnMouseMove(95, 30);
  EXPECT_EQ(moved.entered, 2);
  EXPECT_EQ(moved.settle, 0);
  const TickResult t = bar.Tick();
  ASSERT_EQ(t.paints.size(), 2u);
  // The button fading in comes first in the list, the one fading out second.
  EXPECT_EQ(t.paints[0].button, 2);
  EXPECT_EQ(t.paints[0].alpha, 20);
  EXPECT_EQ(t.paints[1].button, 1);
  // Button 1 had risen only to 20 when the pointer left it, yet its fall begins at 140: a fade-out
  // counts down from the full 160, not from the alpha reached.
  EXPECT_EQ(t.paints[1].alpha, 140);
  // Button 1 is still fading out: leaving now paints it at rest at once and
  // button 2 starts from step 0.
  EXPECT_EQ(bar.OnMouseLeave(), 1);
  EXPECT_EQ(bar.FadeOut().button, 2);
  EXPECT_EQ(bar.FadeOut().step, 0);
  // A press stops a fade-in; the release fades the highlight in again.
  bar.OnMouseMove(160, 30);
  EXPECT_EQ(bar.OnButtonDown(160, 30), 3);
  // A fade's button number of 0 means that no such fade is running.
  EXPECT_EQ(bar.FadeIn().button, 0);
  bar.OnButtonUp(160, 30);
  EXPECT_EQ(bar.FadeIn().button, 3);
  EXPECT_EQ(bar.FadeIn().step, 0);
}

// State that names a button follows it when others come or go, and never
// names one that is gone.
TEST(NavBarFade, ButtonNumbersFollowInsertionAndRemoval) {
  NavBarModel bar = Bar(3);
  bar.OnMouseMove(160, 30);  // button 3
  bar.OnHover();
  bar.Tick();
  ASSERT_TRUE(bar.Remove(2));
  // Button 3 became button 2, and both the hot number and the running fade must move with it, or
  // the next tick would paint the wrong button.
  EXPECT_EQ(bar.HotButton(), 2);
  EXPECT_EQ(bar.FadeIn().button, 2);
  // at() throws on an empty list, so a lost fade fails the test here instead of reading past the
  // end.
  EXPECT_EQ(bar.Tick().paints.at(0).button, 2) << "still 更新数据";
  bar.Add({.caption = "前"}, 1);
  EXPECT_EQ(bar.HotButton(), 3);
  // This removes the hot button itself, so its numbers are cleared and not passed on to a
  // neighbour.
  ASSERT_TRUE(bar.Remove(3));
  EXPECT_EQ(bar.HotButton(), 0);
  EXPECT_EQ(bar.FadeIn().button, 0);
  EXPECT_TRUE(bar.Tick().paints.empty());
}

}  // namespace
