#pragma once
// The navigation bar of picture buttons, bound to an existing window. The
// object exists before its window; Create binds it. This build gives the
// plain look.
//
// Everything here belongs to the UI thread. Text is GBK.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "skin/core/nine_grid_image.hpp"

namespace controls {

// How a bar lays its buttons out.
enum class NavBarOrientation : int { kRow = 0, kColumn = 1 };

// Further options of NavBarControl::Create, each applied only when given.
struct NavBarOptions {
  std::optional<COLORREF> caption_color;         // default 0
  std::optional<COLORREF> background_color;      // default 0: no fill
  std::optional<int> background_alpha;           // default 255
  std::optional<bool> page_mode;                 // default false: true makes the buttons an exclusive page strip
  std::optional<NavBarOrientation> orientation;  // default a row
};

// Where a button's picture goes; other values draw neither picture nor caption.
enum class NavButtonStyle : int { kIconAbove = 0, kIconLeft = 1 };

// Further options of NavBarControl::AddButton, each applied only when given.
struct NavButtonOptions {
  std::optional<NavButtonStyle> style;  // default the picture above the caption
  std::optional<std::string> tooltip;   // default none
  std::optional<bool> drop_down;        // default false: no drop-down part at the right edge
  std::optional<bool> toggle;           // default false: a click toggles the checked state
  std::optional<bool> checked;          // default false; kept only by toggles and page strips
  std::optional<int> width;             // default the bar's button width
};

// A row of picture buttons (picture above its caption) inside a host window,
// laid out left to right. Buttons are numbered from 1.
class NavBarControl {
 public:
  NavBarControl();
  ~NavBarControl();
  NavBarControl(const NavBarControl&) = delete;
  NavBarControl& operator=(const NavBarControl&) = delete;

  // Binds the bar to `host` (captions in "宋体", 12 pixels high). False when the host is no
  // window or the bar is already bound. The handler may be set before.
  bool Create(HWND host, int button_width, int button_height, const NavBarOptions& options = {},
              const skin::core::NineGridImage& image = {});
  // Appends a button; its number, or 0 when the bar is not bound.
  int AddButton(std::string_view picture, std::string_view caption, const NavButtonOptions& options = {});
  // Called with the number of a clicked button.
  void SetClickHandler(std::function<void(int)> handler);
  // Empty when the number is out of range.
  std::string GetButtonCaption(int number) const;
  // State 1 collapses the button out of the bar, 0 brings it back; the bar
  // is laid out again. 0 for an index out of range, else 1.
  int SetButtonState(int index, int state = 1);
  void Redraw();

  // Queries.
  HWND Host() const;
  int ButtonCount() const;
  bool IsButtonCollapsed(int number) const;
  // The button's rectangle in the host's client area; empty when out of
  // range or collapsed.
  RECT ButtonRect(int number) const;
  // The button's own window (it receives the mouse); nullptr when out of
  // range.
  HWND ButtonWindow(int number) const;

  struct State;  // the bar's buttons and windows, private to its implementation

 private:
  std::unique_ptr<State> s_;
};

}  // namespace controls
