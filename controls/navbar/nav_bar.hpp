#pragma once
// The navigation bar: a row (or column) of large picture buttons painted
// into an existing child window of a form (the host), over the skinned
// background behind it. A button has a picture and a caption (normally the
// picture above the caption), lights up under the pointer with a fading
// highlight, can be pressed, checked, disabled or hidden, can carry a
// drop-down part and a tool tip, and reports its release through a
// callback with its number. In page mode the buttons are an exclusive
// selection and each may own a window shown while it is selected.
//
// The buttons, layout, pointer answers and the fade live in NavBarModel
// (nav_bar_model.hpp); this class binds them to the host (subclassing it:
// controls/base/control_base.hpp), paints them into a back buffer and runs
// the fade on a 20 ms timer whose identifier is the host's handle value.
//
// Buttons are numbered from 1; a number outside 1..count is answered
// neutrally (false, the empty text, the empty rectangle) and changes
// nothing.
//
// Callbacks run last in whatever triggered them: a callback may change the
// bar, release it or destroy it and its host.
//
// UI thread only. Texts are GBK.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/base/control_base.hpp"
#include "controls/navbar/nav_bar_model.hpp"
#include "skin/core/nine_grid_image.hpp"

namespace controls {

using NavBarOrientation = navbar::Orientation;
using NavButtonStyle = navbar::ButtonStyle;

// Further settings of NavBarControl::Create, each applied only when given.
struct NavBarOptions {
  std::optional<COLORREF> caption_color{};         // default 0
  std::optional<COLORREF> background_color{};      // default 0: no fill
  std::optional<int> background_alpha{};           // default 255
  std::optional<bool> page_mode{};                 // default false
  std::optional<NavBarOrientation> orientation{};  // default a row
};

// Further settings of NavBarControl::AddButton, each applied only when given.
struct NavButtonOptions {
  std::optional<NavButtonStyle> style{};  // default the picture above the caption
  std::string tooltip{};                  // empty: no tool tip
  bool drop_down = false;                 // a drop-down part at the right edge
  bool toggle = false;                    // outside page mode: a release flips the checked state
  bool checked = false;                   // kept by toggles and in page mode
  std::optional<int> width{};             // default the bar's button width
  std::optional<int> height{};            // default the bar's button height
  HWND hosted = nullptr;                  // page mode: shown while the button is selected
  std::optional<int> insert_before{};     // default appended
  std::string icon_file{};                // when not empty, the picture comes from this file
};

// How captions are drawn with an effect (SetCaptionEffect).
struct NavCaptionEffect {
  std::string font_name = "宋体";
  int font_size = 13;
  COLORREF text_color = 0;
  COLORREF effect_color = 0xFFFFFF;
  bool halo = false;  // true: an outline halo; false: a soft glow
};

class NavBarControl : public ControlBase {
 public:
  using ButtonHandler = std::function<void(int)>;

  NavBarControl();
  ~NavBarControl() override;

  // Binds the bar to `host` with buttons of that default size; the bar's
  // registry index, or 0 when the host is no window or the bar is bound.
  int Create(HWND host, int button_width, int button_height, const NavBarOptions& options = {},
             const skin::core::NineGridImage& pictures = {});
  // Lets go of the host: its procedure, tools and buffer; the buttons go.
  void Destroy();

  void SetClickHandler(ButtonHandler handler);
  void SetDropDownHandler(ButtonHandler handler);
  void SetHoverHandler(ButtonHandler handler);

  // The new button's number; 0 when an insert position outside 1..count is
  // given or the bar is not bound.
  int AddButton(std::string_view icon, std::string_view caption, const NavButtonOptions& options = {});
  // A separator after button `after` (drawn while that button exists).
  void AddSeparator(int after, bool gradient = false, COLORREF colour = 0);
  bool RemoveButton(int index);
  void SetCaptionEffect(const NavCaptionEffect& effect);
  void SetLightCaptions(bool on = true);

  bool SetButtonChecked(int index, int value);
  bool SetButtonDisabled(int index, bool disabled = true);
  // Hides (true) or shows a button: it keeps its place with zero size.
  bool SetButtonState(int index, bool hidden = true);
  bool SetButtonContent(int index, std::optional<std::string> caption, std::optional<std::string> icon = std::nullopt,
                        std::optional<std::string> tooltip = std::nullopt, std::string_view icon_file = {});

  bool IsButtonChecked(int index) const { return model_.IsChecked(index); }
  bool IsButtonHidden(int index) const { return model_.IsHidden(index); }
  bool IsButtonDisabled(int index) const { return model_.IsDisabled(index); }
  // In the host's client area: {left, top, right, bottom}.
  RECT GetButtonRect(int index) const;
  std::string GetButtonCaption(int index) const { return model_.Caption(index); }
  int ButtonCount() const { return model_.Count(); }
  HWND Host() const { return Window(); }
  // The whole bar as last painted; nullptr before the first paint.
  HDC GetBufferDc() const { return buffer_; }
  HWND TooltipWindow() const;
  const navbar::NavBarModel& Model() const { return model_; }

  // Paints the whole bar anew at the next WM_PAINT.
  void Redraw() override;

 private:
  LRESULT WindowProc(const win32::WindowMessage& m) override;
  void OnDetach() override;

  struct Look;  // how buttons are drawn, private to the implementation
  struct ButtonPaint;

  void PaintAll(HDC dc);
  void PaintFromBuffer(HDC dc);
  void PaintButton(int index, const ButtonPaint& paint);
  void RedrawButton(int index, bool hot = false);
  void StopTimer();
  void SyncTools();
  void PlaceHosted(HWND hosted, bool dock);
  void Show(std::uintptr_t window, int how);
  void RunCallback(const ButtonHandler& handler, int index);

  navbar::NavBarModel model_;
  std::unique_ptr<Look> look_;
  HDC buffer_ = nullptr;      // the whole bar, registered with the skin
  HDC background_ = nullptr;  // what lies behind the buttons, to repaint one on
  bool timer_running_ = false;
  ButtonHandler on_click_, on_drop_down_, on_hover_;
};

}  // namespace controls
