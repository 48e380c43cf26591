#pragma once
// The custom scroll bar, embedded in a host window: a vertical bar in a
// 17-pixel column at the host's right edge (scroll_model.hpp), drawn by the
// host on request and driven by the host's mouse messages, which it hears
// through a subclass of the host (controls/base). The host keeps its own
// procedure: every message goes on to it after the bar has looked at it.
//
//   controls::ScrollBar bar;
//   bar.Create(list, {.minimum = 0, .back_colour = background});
//   bar.SetBarHeight(height);
//   bar.SetChangeHandler([](HWND, int position) { ... lay out and repaint ... });
//   ... in the host's paint: bar.DrawInto(graphics);
//
// Input: a press on an arrow steps a line, on the track a page towards
// the press, and repeats while the button is held (timer 1 of the host:
// first after 150 ms, then every 10 ms); a press on the thumb drags it; a
// wheel notch steps by the wheel step (a line unless set). The part under
// the pointer is lit. After every such action the change handler hears
// the host window and the new position, also when the position could not
// move. A hidden bar (SetShown (false)) neither paints nor takes input.
//
// Painting: DrawInto draws the bar with the host's graphics (the host's
// back buffer); between host paints the bar repaints its own column on
// the host's window (hover, press, scroll), over the skin's background
// behind the host.
//
// Lifetime: the bar lets go of its host when it is detached (Destroy),
// when the host is destroyed, or when the bar object goes; its timer stops
// with it. Another host may be taken afterwards. UI thread only.

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "controls/base/control_base.hpp"
#include "controls/scrollbar/scroll_model.hpp"
#include "graphics/gfx.hpp"

namespace controls {

struct ScrollBarOptions {
  std::optional<int> minimum{}, maximum{}, line_step{}, page_step{}, position{};  // defaults 1, 100, 1, 10, 1
  std::optional<COLORREF> back_colour{};   // default the system's button face; 0 fills nothing
  std::optional<std::uint8_t> back_alpha{};  // default opaque
};

class ScrollBar : public ControlBase {
 public:
  // The host window and the position after a user action.
  using ChangeHandler = std::function<void(HWND host, int position)>;

  // The repeat timer's identifier on the host.
  static constexpr UINT_PTR kRepeatTimer = 1;
  static constexpr UINT kFirstRepeatMs = 150;
  static constexpr UINT kRepeatMs = 10;

  ScrollBar() : ControlBase(kScrollBarProperties) {}
  ~ScrollBar() override;

  // Embeds the bar in `host`. The registry index; 0 when the bar has a
  // host already or `host` is none.
  int Create(HWND host, const ScrollBarOptions& options = {});
  // Stops the repeat and lets go of the host.
  void Destroy();

  // Draws the bar with the host's graphics, at its place in the host.
  void DrawInto(graphics::GfxGraphics& g);
  void Redraw() override;

  int Position() const { return model_.Position(); }
  // Not kept within the range; no change handler.
  void SetPosition(int position);
  void SetParameters(const ScrollParameters& parameters) { model_.Set(parameters); }
  int Maximum() const { return model_.Maximum(); }
  void SetThumbHeight(int height) { model_.SetThumbHeight(static_cast<float>(height)); }
  void SetBarHeight(int height) { model_.SetBarHeight(static_cast<float>(height)); }
  void SetShown(bool shown);
  bool Shown() const { return model_.Shown(); }
  void SetChangeHandler(ChangeHandler handler) { on_change_ = std::move(handler); }

  // Bar, up arrow, down arrow, thumb.
  std::array<PixelRect, 4> PartRects() const;
  ScrollPart HitTest(int x, int y) const;
  ScrollPart HotPart() const { return hot_; }
  const ScrollModel& Model() const { return model_; }

  // One user action (see ScrollModel::Apply); repaints and tells the
  // change handler. True when the position lies strictly inside the range.
  bool Scroll(ScrollAction action, int argument);

 private:
  LRESULT WindowProc(const win32::WindowMessage& m) override;
  void OnDetach() override;

  void LayOut();
  void OnButtonDown(int x, int y);
  void EndPress();
  void OnRepeat();
  void SetHotPart(ScrollPart part);
  // Repaints the bar's column on the host's window.
  void PaintOnHost();

  ScrollModel model_;
  COLORREF back_colour_ = 0;
  std::uint8_t back_alpha_ = 255;
  ChangeHandler on_change_;
  bool button_down_ = false;
  bool captured_ = false;
  ScrollAction pressed_ = ScrollAction::kNone;
  bool page_forward_ = true;
  ScrollPart hot_ = ScrollPart::kNowhere;
};

}  // namespace controls
