#pragma once
// What the navigation bar knows without a window: its buttons in display
// order, their rectangles, separators, the page selection, the hover fade
// and the answers to the pointer. The window side (nav_bar.hpp) paints and
// calls back from what these operations answer; nothing here draws.
//
// Buttons are numbered from 1. Every operation that takes a number checks
// it first and answers a neutral value (0, false, the empty text, the empty
// rectangle) for one outside 1..count, changing nothing.
//
// Layout: in a row, each button 5 pixels right of the one before; in a
// column, 5 pixels below it. A hidden button keeps its place with zero
// size, so the gap after it stays.
//
// The hover fade runs in 8 steps each way: fading in, the highlight's alpha
// is 20 x step (20..160); fading out, 160 - 20 x step (140..0). One Tick is
// one step of each running fade.
//
// Portable: no window code. Texts are GBK bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace controls::navbar {

enum class Orientation : int { kRow = 0, kColumn = 1, kFixed = 2 };  // kFixed: new buttons stay where put (origin)

// Where a button's picture goes; any other style draws neither picture nor
// caption.
enum class ButtonStyle : int { kIconAbove = 0, kIconLeft = 1, kBare = 2 };

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};
struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};
// The rectangle on whole pixels: each edge truncated toward zero.
IntRect Truncated(const RectF& r);

struct Button {
  std::string icon_bytes;  // an encoded picture; empty when the icon comes from a file
  std::string icon_file;   // when not empty, shown instead of the bytes
  std::string caption;     // also what the program dispatches a click by
  ButtonStyle style = ButtonStyle::kIconAbove;
  std::string tooltip;     // empty: no tool tip
  bool drop_down = false;  // a drop-down part at the right edge
  bool toggle = false;     // outside page mode: a release flips the checked state
  int checked = 0;         // 1 checked; SetButtonChecked may store other values
  int divider_offset = 0;  // the drop-down divider's x from the button's left edge
  int drop_down_width = 0; // 0 without a drop-down part
  std::uintptr_t hosted = 0;  // page mode: the window shown while selected (opaque here)
  bool disabled = false;
  bool hidden = false;
  int saved_width = 0, saved_height = 0;  // the size from before it was hidden
};

struct NewButton {
  std::string icon_bytes{};
  std::string icon_file{};
  std::string caption{};
  ButtonStyle style = ButtonStyle::kIconAbove;
  std::string tooltip{};
  bool drop_down = false;
  bool toggle = false;
  bool checked = false;
  int width = -1, height = -1;  // below 0: the bar's default size
  std::uintptr_t hosted = 0;
};

// A fade of one button's highlight: idle (button 0), running (step below 8)
// or finished (step 8).
struct Fade {
  int button = 0;
  int step = 0;
  bool Running() const { return button >= 1 && step < kSteps; }
  static constexpr int kSteps = 8;
};
constexpr int FadeInAlpha(int step) { return 20 * step; }
constexpr int FadeOutAlpha(int step) { return 160 - 20 * step; }

// One button to paint for a fade step.
struct FadePaint {
  int button = 0;
  bool hot = false;
  int alpha = 0;
};
struct TickResult {
  std::vector<FadePaint> paints;  // in order: the fade-in, then the fade-out
  bool stop_timer = false;        // nothing is left to fade and the pointer is away
};

struct MoveResult {
  int entered = 0;  // the button the pointer has just entered (for the hover callback); 0 none
  int settle = 0;   // a button whose unfinished fade-out ends now: paint it at rest; 0 none
};

struct ReleaseResult {
  bool acted = false;   // the release was on an enabled button
  int settle = 0;       // page mode: the page left, to paint at rest; 0 none
  std::uintptr_t hide = 0;  // page mode: the hosted window to hide; 0 none
  std::uintptr_t show = 0;  // page mode: the hosted window to show; 0 none
  int paint_checked = 0;    // a button to paint hot and checked now; 0 none
  int click = 0;            // call the click callback with this button; 0 none
  int drop = 0;             // call the drop-down callback with this button; 0 none
};

struct CheckResult {
  bool applied = false;
  int settle = 0;                // the page left, to paint at rest; 0 none
  std::uintptr_t hide = 0;       // its hosted window to hide
  int paint = 0;                 // the button to paint at rest now
  int click = 0;                 // page mode: call the click callback with this button
  std::uintptr_t show = 0;       // then show this hosted window
};

class NavBarModel {
 public:
  void Reset(int default_width, int default_height, Orientation orientation, bool page_mode);
  // Forgets every button, separator and pointer state; the settings too.
  void Clear();

  int Count() const { return static_cast<int>(buttons_.size()); }
  bool Valid(int index) const { return index >= 1 && index <= Count(); }
  // nullptr outside 1..count.
  const Button* At(int index) const;
  RectF RectOf(int index) const;      // all zero outside 1..count
  IntRect ButtonRect(int index) const;  // all zero outside 1..count
  std::string Caption(int index) const;
  bool IsChecked(int index) const;  // the checked word is exactly 1
  bool IsHidden(int index) const;
  bool IsDisabled(int index) const;

  // Adds a button: appended when `insert_before` is 0, else placed before
  // that button. Its number, or 0 when `insert_before` is outside 1..count
  // (count + 1 included: append by giving 0).
  int Add(const NewButton& button, int insert_before = 0);
  // False outside 1..count.
  bool Remove(int index);
  // Separators: one after button n; positions outside 1..count are kept
  // but not drawn.
  void AddSeparator(int after, bool gradient, std::uint32_t colour);
  const std::vector<int>& Separators() const { return separators_; }
  bool GradientSeparators() const { return gradient_separators_; }
  std::uint32_t SeparatorColour() const { return separator_colour_; }

  // Hides (true) or shows a button; false outside 1..count.
  bool SetHidden(int index, bool hidden);
  bool SetDisabled(int index, bool disabled);
  // Caption, bytes and tool tip each changed when given (non-null); an icon
  // file, when not empty, replaces the bytes.
  bool SetContent(int index, const std::string* caption, const std::string* icon_bytes, const std::string* tooltip,
                  std::string_view icon_file);
  // Refused for buttons out of range, disabled or hidden, and outside page
  // mode for buttons that are not toggles.
  CheckResult SetChecked(int index, int value);
  void LayOut();

  // The button under the point (client pixels): strictly inside left and
  // right, top and bottom edges included; 0 for none or a disabled button.
  int HitTest(int x, int y) const;

  // The pointer.
  MoveResult OnMouseMove(int x, int y);
  // The pointer left the window; the button whose unfinished fade-out ends
  // now (paint it at rest), or 0.
  int OnMouseLeave();
  // The hover notification: the timer starts.
  void OnHover() { tracking_ = true; }
  TickResult Tick();
  // A left-button press: the button to paint pressed, or 0.
  int OnButtonDown(int x, int y);
  // The release; nothing is done without a press before it.
  ReleaseResult OnButtonUp(int x, int y);

  int HotButton() const { return hot_; }
  int ButtonUnderPointer() const { return under_pointer_; }
  int SelectedPage() const { return selected_page_; }
  int LastReleased() const { return last_released_; }
  const Fade& FadeIn() const { return fade_in_; }
  const Fade& FadeOut() const { return fade_out_; }
  bool Tracking() const { return tracking_; }
  bool ButtonDown() const { return button_down_; }

  int DefaultWidth() const { return default_width_; }
  int DefaultHeight() const { return default_height_; }
  Orientation GetOrientation() const { return orientation_; }
  bool PageMode() const { return page_mode_; }
  int DropDownWidth() const { return drop_down_width_; }

 private:
  // The hot button starts fading out; an unfinished fade-out before it is
  // answered, to be painted at rest at once.
  int FadeOutHot();
  void Place(int index);

  std::vector<Button> buttons_;
  std::vector<RectF> rects_;  // always as many as buttons_
  std::vector<int> separators_;
  bool gradient_separators_ = false;
  std::uint32_t separator_colour_ = 0;
  int default_width_ = 0, default_height_ = 0;
  Orientation orientation_ = Orientation::kRow;
  bool page_mode_ = false;
  int drop_down_width_ = 13;
  int under_pointer_ = 0, hot_ = 0;
  int last_released_ = 0, selected_page_ = 0;
  Fade fade_in_, fade_out_;
  bool tracking_ = false, button_down_ = false;
};

}  // namespace controls::navbar
