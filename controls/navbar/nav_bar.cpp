/*
 * Turns a subclassed host window into an owner-drawn button bar. Mouse and timer messages go to
 * model_, whose results name the buttons to repaint, the page windows to show or hide and the
 * callback to run, and WindowProc carries these out. Painting goes through two memory DCs: buffer_
 * holds the finished bar, background_ the same picture before the buttons were drawn. PaintAll
 * makes both, and PaintButton then restores, redraws and copies out one button at a time. Create
 * must succeed before buttons can be added, and detaching releases the timer, the tips and both
 * DCs.
 */
#include "controls/navbar/nav_bar.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "controls/pictures/icon_pictures.hpp"
#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/frame_drawing.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/tab_layout.hpp"
#include "skin/fade_engine.hpp"
#include "skin/window_records.hpp"
#include "skin/tooltip_control.hpp"

namespace controls {

using graphics::GfxBitmap;
using graphics::GfxGraphics;
using graphics::GfxGraphicsPath;
using graphics::GfxLinearGradientBrush;
using graphics::GfxPathGradientBrush;
using graphics::GfxPen;
using graphics::GfxPointF;
using graphics::GfxRectF;
using graphics::GfxSolidBrush;
using skin::core::Argb;
using skin::core::ColorRefToArgb;
using navbar::ButtonStyle;
using navbar::Orientation;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kDisabledCaption = 0x606060;
constexpr int kCornerSize = 5;
// Interval of the fade timer; each tick asks the model for the next alpha of the buttons being
// faded.
constexpr UINT kFadeMilliseconds = 20;
// PaintButton compares the loaded picture's raw format with this text to choose the icon drawing
// path.
constexpr const char* kIconFormat = "{B96B3CB5-0728-11D3-9D7B-0000F81EF32E}";

// The drop-down arrow, 7 x 5: a downward triangle of dark grey with softer
// ends, the last row clear.
constexpr Argb kArrowDark = 0xFF333333, kArrowEdge = 0xFF666666;
// Stored row by row, so the 35 values must agree with the width 7 and height 5 passed to
// DrawArgbPixels. A 0 entry has alpha 0 and is transparent.
constexpr std::array<Argb, 35> kArrow = {
    kArrowEdge, kArrowDark, kArrowDark, kArrowDark, kArrowDark, kArrowDark, kArrowEdge,  //
    0,          kArrowEdge, kArrowDark, kArrowDark, kArrowDark, kArrowEdge, 0,           //
    0,          0,          kArrowEdge, kArrowDark, kArrowEdge, 0,          0,           //
    0,          0,          0,          kArrowDark, 0,          0,          0,           //
    0,          0,          0,          0,          0,          0,          0,
};

// The window handle doubles as the timer id. SetTimer, KillTimer and the WM_TIMER test all go
// through here, so they agree on the same timer.
UINT_PTR TimerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

// A rounded rectangle (corner box r) and one with only its top corners round.
GfxGraphicsPath RoundRect(float x, float y, float w, float h, int r) {
  // If Create fails, the path is returned with no figure added to it.
  GfxGraphicsPath path;
  if (path.Create()) skin::core::AddRoundRectPathF(path, x, y, w, h, r);
  return path;
}
GfxGraphicsPath TopRoundRect(int x, int y, int w, int h, int r) {
  GfxGraphicsPath path;
  if (path.Create()) skin::core::AddTopRoundedRectPath(path, x, y, w, h, r);
  return path;
}

void FillLinear(GfxGraphics& g, const GfxGraphicsPath& path, GfxPointF from, GfxPointF to, Argb a, Argb b) {
  skin::core::FillLinear(g, path, from, to, a, b);
}
void Outline(GfxGraphics& g, const GfxGraphicsPath& path, Argb colour) { skin::core::Outline(g, path, colour); }

// A line drawn with a pen made from a gradient along it.
void GradientLine(GfxGraphics& g, GfxPointF from, GfxPointF to, Argb a, Argb b,
                  std::optional<std::pair<float, float>> blend = std::nullopt) {
  // The gradient runs between the same two points as the line, so the line starts in colour a and
  // ends in colour b.
  GfxLinearGradientBrush brush;
  GfxPen pen;
  if (!brush.Create(from, to, a, b)) return;
  if (blend) brush.SetLinearBlend(blend->first, blend->second);
  if (pen.CreateFromBrush(brush, 1.0f)) g.DrawLine(pen, from.x, from.y, to.x, to.y);
}

// A glow from the centre of the path out to its edge.
void FillFromCentre(GfxGraphics& g, const GfxGraphicsPath& path, Argb centre, Argb surround,
                    std::optional<GfxPointF> at = std::nullopt, std::optional<float> focus = std::nullopt) {
  GfxPathGradientBrush brush;
  if (!brush.CreateFromPath(path)) return;
  if (at) brush.SetCenterPoint(*at);
  brush.SetCenterColor(centre);
  // A single surround colour applies to the whole edge of the path.
  brush.SetSurroundColors(std::span<const Argb>(&surround, 1));
  // Focus scales widen the centre colour into a plateau: at 0.8 it fills the inner 80 percent of
  // the shape and the fade happens in the outer rim.
  if (focus) brush.SetFocusScales(*focus, *focus);
  g.FillPath(brush, path);
}

// The shadow around a button's rounded outline, outside it only.
void OuterShadow(GfxGraphics& g, int x, int y, int w, int h, int r, int alpha) {
  // Both outlines share their left, top and width, but this one ends at y + h + 2 and the inner
  // one at y + h - 1. The shadow therefore shows mainly as 3 rows under the button, which is why
  // PaintButton copies h + 3 rows.
  const GfxGraphicsPath around = RoundRect(x, y, w - 1, h + 2, r + 3);
  const GfxGraphicsPath inside = RoundRect(x, y, w - 1, h - 1, r);
  // Mode 0 replaces the clip that PaintButton set to the button's rectangle; without that the rows
  // below the button would be cut off.
  g.SetClipPath(around, 0);
  // Mode 3 is exclusive-or: what remains is the area covered by just one of the two outlines, so
  // the button's face is not darkened.
  g.SetClipPath(inside, 3);
  FillFromCentre(g, around, ColorRefToArgb(kBlack, static_cast<std::uint8_t>(alpha)), ColorRefToArgb(kWhite, 0),
                 std::nullopt, 0.8f);
  g.ResetClip();
}

// Clamps before narrowing: a plain cast would turn 256 into 0, an opaque value into a transparent
// one.
std::uint8_t Alpha(int a) { return static_cast<std::uint8_t>(std::clamp(a, 0, 255)); }

}  // namespace

// The bar's appearance settings and its tooltip window. Create replaces the whole object, so
// caption settings made before Create are lost.
struct NavBarControl::Look {
  COLORREF caption_color = 0;
  bool light_captions = false;
  // 0 means no tint at all, so pure black cannot be chosen as a background colour.
  COLORREF background_color = 0;
  int background_alpha = 255;
  // Chooses between the nine-grid pictures and the drawn gradients for the hover, pressed and
  // checked looks.
  bool has_pictures = false;
  skin::core::NineGridImage pictures;
  // Set by SetCaptionEffect; from then on captions take effect_text_color and effect_color instead
  // of caption_color.
  bool effect_on = false;
  bool halo = false;
  COLORREF effect_text_color = 0, effect_color = 0;
  std::string font_name = "宋体";
  int font_size = 12;
  skin::core::TooltipControl tips;
  int tool_ids = 0;  // tools 1..tool_ids may exist
};

// How one button is to be painted. The defaults mean a plain repaint that ends with a copy to the
// window.
struct NavBarControl::ButtonPaint {
  GfxGraphics* graphics = nullptr;  // drawing into the buffer already: no copy to the window
  bool hot = false;
  bool pressed = false;
  // Strength of the fade, 0 to 255. Without pictures, 0 draws no hover look; with pictures, 0
  // means the copy to the window is fully opaque.
  int alpha = 0;
};

// look_ exists from construction on, because the setters and SyncTools use it without a null test.
NavBarControl::NavBarControl() : ControlBase(kNavBarProperties), look_(std::make_unique<Look>()) {}

NavBarControl::~NavBarControl() { Detach(); }

// Returns the registry index, or 0 if the bar is already bound, the host is not a window or the
// subclassing fails.
int NavBarControl::Create(HWND host, int button_width, int button_height, const NavBarOptions& options,
                          const skin::core::NineGridImage& pictures) {
  if (Bound() || !host || !IsWindow(host)) return 0;
  model_.Reset(button_width, button_height, options.orientation.value_or(Orientation::kRow),
               options.page_mode.value_or(false));
  // A fresh Look clears whatever an earlier binding left, such as the caption effect and the tool
  // count.
  look_ = std::make_unique<Look>();
  look_->caption_color = options.caption_color.value_or(0);
  look_->background_color = options.background_color.value_or(0);
  look_->background_alpha = options.background_alpha.value_or(255);
  if (pictures.IsLoaded()) {
    look_->has_pictures = true;
    look_->pictures = pictures;
  }
  if (!AttachSubclassed(host)) return 0;
  look_->tips.Create(host);
  // Raises the bar above its siblings without moving, sizing or activating it; hosted pages are
  // later inserted directly behind it.
  SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  Redraw();
  return RegistryIndex();
}

void NavBarControl::Destroy() { Detach(); }

void NavBarControl::OnDetach() {
  StopTimer();
  model_.Clear();
  // With the model already emptied, this removes the registered tools and adds none.
  SyncTools();
  // The exchange nulls the member along with the release, so the tests of buffer_ in the painting
  // code cannot meet a dead DC.
  skin::core::ReleaseMemoryDc(std::exchange(buffer_, nullptr));
  skin::core::ReleaseMemoryDc(std::exchange(background_, nullptr));
  on_click_ = nullptr;
  on_drop_down_ = nullptr;
}

// An empty handler switches the notification off, since RunCallback tests it before the call.
void NavBarControl::SetClickHandler(ButtonHandler handler) { on_click_ = std::move(handler); }
void NavBarControl::SetDropDownHandler(ButtonHandler handler) { on_drop_down_ = std::move(handler); }
void NavBarControl::SetHoverHandler(ButtonHandler handler) { on_hover_ = std::move(handler); }

// Returns the new button's number, or 0 when the bar is not bound or the model refuses the button.
// Numbers start at 1, so 0 can serve as "none" throughout.
int NavBarControl::AddButton(std::string_view icon, std::string_view caption, const NavButtonOptions& options) {
  if (!Bound()) return 0;
  navbar::NewButton given{.icon_bytes = std::string(icon),
                         .icon_file = options.icon_file,
                         .caption = std::string(caption),
                         .style = options.style.value_or(ButtonStyle::kIconAbove),
                         .tooltip = options.tooltip,
                         .drop_down = options.drop_down,
                         .toggle = options.toggle,
                         .checked = options.checked,
                         .width = options.width.value_or(-1),
                         .height = options.height.value_or(-1),
                         .hosted = reinterpret_cast<std::uintptr_t>(options.hosted)};
  const int index = model_.Add(given, options.insert_before.value_or(0));
  if (index == 0) return 0;
  if (model_.PageMode() && options.hosted && IsWindow(options.hosted)) {
    HWND hosted = options.hosted;
    LONG_PTR style = GetWindowLongPtrW(hosted, GWL_STYLE);
    // WS_POPUP and WS_CHILD exclude each other, so the popup bit has to go before WS_CHILD is set.
    // WS_CLIPCHILDREN is dropped only together with it.
    if (style & WS_POPUP) style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CLIPCHILDREN);
    SetWindowLongPtrW(hosted, GWL_STYLE, style | WS_CHILD);
    // The page becomes a sibling of the bar, not its child, so it can fill the parent's area
    // beside the bar.
    SetParent(hosted, GetParent(Window()));
    PlaceHosted(hosted, true);
    // Only a page whose button starts out checked is visible, and it is shown without taking the
    // activation.
    ShowWindow(hosted, model_.At(index)->checked ? SW_SHOWNA : SW_HIDE);
  }
  // An insertion can shift the numbers and rectangles of later buttons, and the tools depend on
  // both.
  SyncTools();
  Redraw();
  return index;
}

// Changes only the model: the line appears with the next full paint. PaintAll reads one gradient
// flag and one colour for all separators.
void NavBarControl::AddSeparator(int after, bool gradient, COLORREF colour) {
  model_.AddSeparator(after, gradient, colour);
}

bool NavBarControl::RemoveButton(int index) {
  if (!model_.Remove(index)) return false;
  SyncTools();
  Redraw();
  return true;
}

// Stores the settings without repainting; captions pick them up the next time their buttons are
// drawn.
void NavBarControl::SetCaptionEffect(const NavCaptionEffect& effect) {
  look_->font_name = effect.font_name;
  look_->font_size = effect.font_size;
  look_->effect_text_color = effect.text_color;
  look_->effect_color = effect.effect_color;
  look_->halo = effect.halo;
  look_->effect_on = true;
}

// White captions apply to plain text only: a caption effect brings its own colours, and a disabled
// button keeps its grey.
void NavBarControl::SetLightCaptions(bool on) { look_->light_captions = on; }

// Returns false without repainting when the model does not apply the change. Otherwise the old
// page is hidden before the new one is shown, so the two do not overlap on screen.
bool NavBarControl::SetButtonChecked(int index, int value) {
  const navbar::CheckResult r = model_.SetChecked(index, value);
  if (!r.applied) return false;
  if (r.settle) RedrawButton(r.settle);
  Show(r.hide, SW_HIDE);
  RedrawButton(r.paint);
  Show(r.show, SW_SHOWNA);
  // Last, because the handler may destroy the bar.
  if (r.click) RunCallback(on_click_, r.click);
  return true;
}

bool NavBarControl::SetButtonDisabled(int index, bool disabled) {
  if (!model_.SetDisabled(index, disabled)) return false;
  RedrawButton(index);
  return true;
}

// Needs a full repaint: PaintButton returns early for a hidden button, so it could not erase one
// that has just been hidden.
bool NavBarControl::SetButtonState(int index, bool hidden) {
  if (!model_.SetHidden(index, hidden)) return false;
  SyncTools();
  Redraw();
  return true;
}

bool NavBarControl::SetButtonContent(int index, std::optional<std::string> caption, std::optional<std::string> icon,
                                     std::optional<std::string> tooltip, std::string_view icon_file) {
  // An optional that is not set reaches the model as null, which keeps "not given" distinct from a
  // given but empty string.
  if (!model_.SetContent(index, caption ? &*caption : nullptr, icon ? &*icon : nullptr, tooltip ? &*tooltip : nullptr,
                         icon_file))
    return false;
  // The tip text is held by the tooltip tools, so they need rebuilding only when it was given.
  if (tooltip) SyncTools();
  RedrawButton(index);
  return true;
}

RECT NavBarControl::GetButtonRect(int index) const {
  const navbar::IntRect r = model_.ButtonRect(index);
  return RECT{r.left, r.top, r.right, r.bottom};
}

HWND NavBarControl::TooltipWindow() const { return look_->tips.Handle(); }

// Draws nothing itself. The flag makes the next WM_PAINT rebuild the bar through PaintAll instead
// of copying the old buffer.
void NavBarControl::Redraw() {
  SetRedrawFlag(true);
  if (Window()) InvalidateRect(Window(), nullptr, FALSE);
}

// Tool ids are the button numbers: after any change of the buttons the
// tools are made again, so each tip shows over its own button.
void NavBarControl::SyncTools() {
  skin::core::TooltipControl& tips = look_->tips;
  if (!tips.Handle()) return;
  // Goes through every id up to the highest one used, including those that have no tool. With tips
  // on buttons 1 and 3 of 4, tool_ids is 3 and the next pass deletes 1, 2 and 3.
  for (int id = 1; id <= look_->tool_ids; ++id) tips.DelTool(static_cast<UINT>(id));
  look_->tool_ids = 0;
  for (int i = 1; i <= model_.Count(); ++i) {
    const navbar::Button& b = *model_.At(i);
    if (b.tooltip.empty()) continue;
    const RECT rect = GetButtonRect(i);
    tips.AddTool(static_cast<UINT>(i), b.tooltip, &rect);
    look_->tool_ids = i;
  }
}

// A null window is skipped, so callers can pass the model's hide and show results on without
// testing them.
void NavBarControl::Show(std::uintptr_t window, int how) {
  if (window) ShowWindow(reinterpret_cast<HWND>(window), how);
}

namespace {

// The bar's rectangle in its parent's client area.
RECT RectInParent(HWND window, HWND parent) {
  // A RECT has the layout of two POINTs, so both corners are converted from screen to parent
  // coordinates in one call.
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Adds the page's window to a docked list (a skinned window's or a
// container's); an empty list's placeholder entry goes first.
template <class Entry>
void Dock(std::vector<Entry>& list, HWND hosted, const RECT& bar, bool row) {
  // The placeholder is recognised as a single entry with a null window; left in, it would count as
  // a docked window.
  if (list.size() == 1 && list.front().window == nullptr) list.clear();
  // For a row bar spanning (0,0) to (600,40) the page docks at top 40, left 2, at full width. For
  // a column bar spanning (0,0) to (80,400) it docks at top 0, left 80.
  list.push_back(Entry{.window = hosted, .top = row ? bar.bottom : bar.top, .left = row ? 2 : bar.right,
                       .full_width = row});
}

}  // namespace

// A page's window lies below a row bar, or right of a column bar, over the
// rest of the bar's parent (above a skinned window's status bar); the skin
// keeps it docked there when the parent is resized. A parent that is
// neither skinned nor a container leaves it where it is.
void NavBarControl::PlaceHosted(HWND hosted, bool dock) {
  // dock is true only when the button is added. A move of the bar passes false, so the page is
  // placed again without a second entry in the docked list.
  HWND parent = GetParent(Window());
  if (!parent) return;
  const RECT bar = RectInParent(Window(), parent);
  const bool row = model_.GetOrientation() != Orientation::kColumn;
  int below = 0;  // what the parent keeps along its bottom
  // A skinned window is tried first, then a container.
  if (skin::core::SkinWindowRecord* record =
          skin::core::FindSkinWindowIndex(parent) > 0 ? skin::core::SkinRecordOf(parent) : nullptr) {
    if (dock) Dock(record->docked_children, hosted, bar, row);
    below = record->status_bar_height + 2;
  } else if (skin::core::SkinContainerRecord* container = skin::core::FindSkinContainer(parent)) {
    if (dock) Dock(container->docked_children, hosted, bar, row);
    below = row ? 0 : 2;
  } else {
    return;
  }
  RECT area{};
  GetClientRect(parent, &area);
  if (row) {
    // In a client area of 800 x 600 with the bar's bottom at 40 and a status bar of 24, below is
    // 26 and the page gets x 2, y 40, width 796 and height 534. That leaves 2 pixels at each side.
    // Passing the bar as the insert-after window puts the page just behind it.
    SetWindowPos(hosted, Window(), 2, bar.bottom, area.right - 4, area.bottom - bar.bottom - below, 0);
  } else {
    // With the bar's right edge at 80 and its top at 0 in an 800 x 600 area and below at 26, the
    // page is 718 wide and 574 high.
    SetWindowPos(hosted, Window(), bar.right, bar.top, area.right - bar.right - 2, area.bottom - bar.top - below, 0);
  }
}

void NavBarControl::RunCallback(const ButtonHandler& handler, int index) {
  // The callback may replace the handler or destroy the bar: it runs on a
  // copy, and nothing of the bar is touched after it.
  const ButtonHandler call = handler;
  if (call) call(index);
}

// Can be called repeatedly. The flag is cleared even without a window, because WM_LBUTTONUP reads
// it to decide whether it must repaint the button itself.
void NavBarControl::StopTimer() {
  if (timer_running_ && Window()) KillTimer(Window(), TimerId(Window()));
  timer_running_ = false;
}

// ---- Painting ------------------------------------------------------------------------

void NavBarControl::PaintAll(HDC dc) {
  // The order matters: parent background, tint and separators first, then the copy into
  // background_, then the buttons. A copy taken later would contain old button looks, and
  // PaintButton would restore those.
  HWND window = Window();
  RECT client{};
  GetClientRect(window, &client);
  const int cx = client.right - client.left, cy = client.bottom - client.top;
  // Both DCs are made anew on each full paint, because they have the size of the client area,
  // which may have changed.
  skin::core::ReleaseMemoryDc(std::exchange(buffer_, nullptr));
  skin::core::ReleaseMemoryDc(std::exchange(background_, nullptr));
  buffer_ = skin::core::PaintParentBackground(window, client);
  if (!buffer_) {
    // Outside a skinned window the bar lies on the plain face colour.
    buffer_ = skin::core::CreateRegisteredMemoryDc(cx, cy);
    // Leaves the redraw flag set, so the next WM_PAINT tries the full paint again.
    if (!buffer_) return;
    FillRect(buffer_, &client, GetSysColorBrush(COLOR_BTNFACE));
  }
  {
    // The scope ends this GDI+ object before BitBlt reads the same DC, as GDI+ may hold drawing
    // back until then.
    GfxGraphics g;
    g.FromHdc(buffer_);
    if (look_->background_color != 0) {
      GfxSolidBrush fill;
      if (fill.Create(ColorRefToArgb(look_->background_color, Alpha(look_->background_alpha))))
        g.FillRectangle(fill, 0.0f, 0.0f, static_cast<float>(cx), static_cast<float>(cy));
    }
    GfxPen dark, light;
    dark.Create(ColorRefToArgb(kBlack, 60), 1.0f);
    light.Create(ColorRefToArgb(kWhite, 150), 1.0f);
    const bool row = model_.GetOrientation() == Orientation::kRow;
    // Separators keep 4 pixels clear at both ends: with a default height of 40 the lines of a row
    // bar run from 4 to 36.
    const float line_end = static_cast<float>((row ? model_.DefaultHeight() : model_.DefaultWidth()) - 4);
    for (int n : model_.Separators()) {
      // A separator whose button number is no longer valid is skipped.
      if (!model_.Valid(n)) continue;
      const navbar::RectF r = model_.RectOf(n);
      // Truncated to a whole pixel so the lines stay sharp: x 10 and width 50.5 give 62.5, hence
      // 62.
      const float at = static_cast<float>(
          static_cast<int>(row ? static_cast<double>(r.x) + r.width + 2 : static_cast<double>(r.y) + r.height + 2));
      // The two lines: along y at x = at, at + 1 in a row; along x in a column.
      const auto from = [&](float offset) { return row ? GfxPointF{at + offset, 4} : GfxPointF{4, at + offset}; };
      const auto to = [&](float offset) { return row ? GfxPointF{at + offset, line_end} : GfxPointF{line_end, at + offset}; };
      if (model_.GradientSeparators()) {
        GradientLine(g, from(0), to(0), ColorRefToArgb(kWhite, 0), ColorRefToArgb(model_.SeparatorColour(), 254),
                     std::pair{0.3f, 0.8f});
        GradientLine(g, from(1), to(1), ColorRefToArgb(kWhite, 0), ColorRefToArgb(kWhite, 120), std::pair{0.5f, 0.8f});
      } else {
        // A dark line with a light one a pixel further on makes the separator look engraved.
        g.DrawLine(dark, from(0).x, from(0).y, to(0).x, to(0).y);
        g.DrawLine(light, from(1).x, from(1).y, to(1).x, to(1).y);
      }
    }
  }
  // What lies behind the buttons, for repainting one of them on its own.
  background_ = skin::core::CreateRegisteredMemoryDc(cx, cy);
  // If this DC could not be made the bar still paints, but single repaints then draw over the
  // button's previous look.
  if (background_) BitBlt(background_, 0, 0, cx, cy, buffer_, 0, 0, SRCCOPY);
  {
    GfxGraphics g;
    g.FromHdc(buffer_);
    // Passing the graphics object makes PaintButton skip both the restoring of the background and
    // the copy to the window; the whole buffer is copied once below.
    for (int i = 1; i <= model_.Count(); ++i) PaintButton(i, {.graphics = &g});
  }
  skin::core::BlitBackgroundToControl(window, buffer_);
  BitBlt(dc, 0, 0, cx, cy, buffer_, 0, 0, SRCCOPY);
  // Until something sets the flag again, WM_PAINT only copies the buffer.
  SetRedrawFlag(false);
}

// Requires buffer_, which WM_PAINT tests first. The buffer is current because PaintButton draws
// into it before copying to the window.
void NavBarControl::PaintFromBuffer(HDC dc) {
  RECT client{};
  GetClientRect(Window(), &client);
  BitBlt(dc, 0, 0, client.right, client.bottom, buffer_, 0, 0, SRCCOPY);
  skin::core::BlitBackgroundToControl(Window(), buffer_);
}

// Leaves alpha at 0. With pictures, hot still selects the hover picture; without them, no hover
// gradients are drawn and the button shows its plain or checked look.
void NavBarControl::RedrawButton(int index, bool hot) { PaintButton(index, {.hot = hot}); }

// Does nothing for an unknown number, a hidden button or before the first full paint. The layers
// go on in order: divider, state look, picture, caption, arrow.
void NavBarControl::PaintButton(int index, const ButtonPaint& paint) {
  const navbar::Button* button = model_.At(index);
  if (!button || button->hidden || !buffer_) return;
  const navbar::Button& b = *button;
  const Look& look = *look_;
  const navbar::RectF rect = model_.RectOf(index);
  const int top = static_cast<int>(rect.y);
  int x = std::max(0, static_cast<int>(rect.x)), y = std::max(0, top);
  const int w = static_cast<int>(rect.width);
  int h = static_cast<int>(rect.height);
  RECT client{};
  GetClientRect(Window(), &client);
  // Keeps the rows for the shadow inside the window. A button at y 2 with height 44 in a client
  // area 40 high gives 43 > 40, so h becomes 35.
  if (y + h - 3 > client.bottom) h = client.bottom - y - 3;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w),
              fh = static_cast<float>(h);

  GfxGraphics own;
  GfxGraphics& g = paint.graphics ? *paint.graphics : own;
  if (!paint.graphics) {
    // The looks are translucent, so without this restore each fade tick would add to the last one.
    // The 3 extra rows take away the old shadow.
    if (background_) BitBlt(buffer_, x, y, w, h + 3, background_, x, y, SRCCOPY);
    own.FromHdc(buffer_);
  }
  g.SetClipRect(fx, fy, fw, fh, 0);
  // The corner radius and content inset of the drawn look; the pictures replace both with their
  // own values.
  int r = kCornerSize, v = 0;
  const bool checked = b.checked != 0;
  const bool live = !b.disabled;
  const int a = std::clamp(paint.alpha, 0, 255);
  const auto white = [](int alpha) { return ColorRefToArgb(kWhite, Alpha(alpha)); };
  const auto black = [](int alpha) { return ColorRefToArgb(kBlack, Alpha(alpha)); };

  // The drop-down divider, while the button shows any state.
  if (b.drop_down_width >= 1 && (paint.hot || paint.pressed || checked) && live) {
    const float d = fx + static_cast<float>(b.divider_offset);
    // The divider covers the middle 80 percent of the height, 4 to 36 for a button 40 high at y 0,
    // with a white line one pixel to its right.
    GradientLine(g, {d, fy + 0.1f * fh}, {d, fy + 0.9f * fh}, black(100), black(10));
    GradientLine(g, {d + 1, fy + 0.1f * fh}, {d + 1, fy + 0.9f * fh}, white(100), white(10));
  }

  if (look.has_pictures) {
    skin::core::NineGridImage& pictures = look_->pictures;
    pictures.SetDrawRect(fx, fy, fw, fh);
    v = pictures.Inset();
    r = pictures.CornerRadius();
    // Hover and pressed share one picture and win over checked. A disabled button gets none.
    if ((paint.hot || paint.pressed) && live) pictures.Draw(g, skin::core::NineGridState::kHover);
    else if (checked && live) pictures.Draw(g, skin::core::NineGridState::kFocus);
  } else if (live && !checked && !paint.pressed) {
    // The hover look, all of it at the fade's alpha.
    if (a > 0) {
      // An icon-left button gets one gradient over its whole face; the other styles get a gloss on
      // the upper half and a glow rising from the bottom.
      if (b.style == ButtonStyle::kIconLeft) {
        g.SetSmoothingMode(4);
        FillLinear(g, RoundRect(fx + 1, fy + 1, fw - 3, fh - 3, r), {fx + 1, fy + 1}, {fx + 1, fy + fh - 2}, white(a),
                   white(a / 10));
      } else {
        FillLinear(g, TopRoundRect(x + 1, y + 1, w - 3, static_cast<int>((h - 2) * 0.5), r), {fx + 1, fy + 1},
                   {fx + 1, fy + 1 + 0.5f * fh}, white(a), white(a / 20));
        GfxGraphicsPath arc;
        // The upper half of an ellipse. For a height of 40 its box starts 26 below the top and is
        // 26 high, so the glow spans about rows 26 to 39.
        if (arc.Create() && arc.AddArc(fx + 1, fy + 0.65f * fh, fw - 3, 0.65f * fh, 180.0f, 180.0f))
          FillFromCentre(g, arc, white(a), white(0), GfxPointF{fx + fw / 2, fy + fh});
      }
      OuterShadow(g, x, y, w, h, r, a);
      Outline(g, RoundRect(fx, fy, fw - 1, fh - 1, r), black(a));
      Outline(g, RoundRect(fx + 1, fy + 1, fw - 3, fh - 3, r), white(a));
    }
  } else if (live) {
    // Checked or pressed.
    r = kCornerSize;
    Outline(g, RoundRect(fx, fy, fw - 1, fh - 1, r), black(120));
    // Only non-toggle buttons of a row bar cast a shadow here; a toggle gets the sunken edge below
    // instead.
    if (model_.GetOrientation() == Orientation::kRow && !b.toggle) OuterShadow(g, x, y, w, h, r, 250);
    Outline(g, RoundRect(fx + 1, fy + 1, fw - 3, fh - 3, r), white(150));
    // Pressed lightens towards the bottom, checked fades from the top down, which tells the two
    // apart.
    if (paint.pressed) {
      FillLinear(g, TopRoundRect(x + 1, y + 1, w - 3, h - 2, r), {fx + 1, fy + 1}, {fx + 1, fy + fh - 1}, white(0),
                 white(100));
    } else {
      FillLinear(g, RoundRect(fx + 1, fy + 1, fw - 3, fh, r), {fx + 1, fy + 1}, {fx + 1, fy + fh + 2}, white(100),
                 white(10));
    }
    if (b.toggle) {
      // The two outlines are shifted right and down by 1 and 2 pixels. Clipping to the button
      // leaves only their left and top edges, which reads as a sunken rim.
      g.SetClipPath(RoundRect(fx, fy, fw - 1, fh - 1, r), 0);
      Outline(g, RoundRect(fx + 1, fy + 1, fw - 1, fh - 1, 3), black(60));
      Outline(g, RoundRect(fx + 2, fy + 2, fw - 1, fh - 1, 2), black(20));
      g.ResetClip();
    }
  }

  // The picture and the caption.
  const int dw = b.drop_down_width;
  const bool has_caption = !b.caption.empty();
  // With any other style neither picture nor caption is drawn; the state look and the arrow still
  // are.
  const bool drawn_style = b.style == ButtonStyle::kIconAbove || b.style == ButtonStyle::kIconLeft;
  GfxBitmap picture;
  bool from_icon_file = false;
  if (drawn_style) {
    // A file name takes precedence over picture bytes when both are given.
    if (!b.icon_file.empty()) {
      picture.FromFile(b.icon_file);
      // Not every GDI+ names an icon file's format: its header says it too.
      from_icon_file = picture.GetRawFormat() == kIconFormat || pictures::IsIconFile(b.icon_file);
    } else if (!b.icon_bytes.empty()) {
      if (b.disabled) picture.FromBytes(pictures::ScanImagePixelsOverWhite(b.icon_bytes));
      else picture.FromBytes(b.icon_bytes);
    }
  }
  const int v2 = 2 * v;
  int icon_w = static_cast<int>(picture.GetWidth()), icon_h = static_cast<int>(picture.GetHeight());
  // A picture without width or height counts as none, and the caption then takes the space the
  // icon would have had.
  const bool has_icon = icon_w > 0 && icon_h > 0;
  int limit_w = w - dw - 4, limit_h = h - 4;
  // Leaves room for one caption line: height 60, font size 12 and inset 0 give a limit of 38, so a
  // 48 x 48 picture is shown at 38 x 38.
  if (has_caption && b.style == ButtonStyle::kIconAbove) limit_h = h - look.font_size - 10 - v2;
  if (has_caption && b.style == ButtonStyle::kIconLeft) {
    limit_w = icon_w;
    limit_h = h - 4 - v2;
  }
  icon_w = std::min(icon_w, limit_w);
  icon_h = std::min(icon_h, limit_h);
  // The picture is drawn square at its smaller side, so 48 x 32 becomes 32 x 32. The outer max
  // turns a negative limit from a very small button into 0.
  icon_w = icon_h = std::max(0, std::min(icon_w, icon_h));
  const float iw = static_cast<float>(icon_w), ih = static_cast<float>(icon_h), fdw = static_cast<float>(dw),
              fv = static_cast<float>(v);
  GfxPointF icon_at{};
  GfxRectF caption_rect{};
  // GDI+ string alignment: 1 centres, 0 aligns to the left or top.
  int align = 1, line_align = 1;
  if (!has_caption) {
    // Centred in the part beside the drop-down: width 60, drop-down 12 and icon 24 give an offset
    // of 12.
    icon_at = {fx + (fw - fdw - iw) / 2, fy + (fh - ih) / 2};
  } else if (b.style == ButtonStyle::kIconAbove) {
    icon_at = {fx + (fw - iw - fdw) / 2, fy + fv + 2};
    caption_rect = has_icon ? GfxRectF{fx + fv, fy + fv + ih + 5, fw - fdw - 2 * fv, fh - ih - fv}
                            : GfxRectF{fx + fv, fy, fw - fdw - 2 * fv, fh};
    // Under an icon the text hangs from the top of its rectangle, so it stays close to the
    // picture.
    if (has_icon) line_align = 0;
  } else if (b.style == ButtonStyle::kIconLeft) {
    icon_at = {fx + fv + 3, fy + (fh - ih) / 2};
    if (has_icon) {
      caption_rect = {fx + iw + 2, fy + fv + 2, fw - fdw - iw - 7, fh - fv - 2};
      align = 0;
    } else {
      caption_rect = {fx + fv, fy, fw - fdw - 2 * fv, fh};
    }
  }
  if (drawn_style && has_icon && icon_w > 0) {
    if (from_icon_file) {
      // The file is loaded again as an HICON, which is what gets drawn; the bitmap loaded above
      // served for its size and format. This handle is owned here and destroyed after drawing.
      HICON icon = pictures::LoadIconFile(b.icon_file);
      GfxBitmap shown;
      if (b.disabled) shown.FromBytes(pictures::ScanIconPixelsOverWhite(icon, true));
      else if (icon) shown.FromHIcon(icon);
      g.DrawImageRect(shown, icon_at.x, icon_at.y, iw, ih);
      if (icon) DestroyIcon(icon);
    } else {
      // Only pictures from files are converted here: disabled picture bytes already went through
      // their conversion when loaded.
      if (b.disabled && !b.icon_file.empty()) pictures::ScanBitmapPixelsOverWhite(picture);
      g.DrawImageRect(picture, icon_at.x, icon_at.y, iw, ih);
    }
  }
  if (drawn_style && has_caption) {
    // Disabled grey wins over light captions, and these win over the caption colour.
    const COLORREF text = b.disabled ? kDisabledCaption : look.light_captions ? kWhite : look.caption_color;
    const COLORREF effect_text = b.disabled ? kDisabledCaption : look.effect_text_color;
    const COLORREF effect = b.disabled ? kWhite : look.effect_color;
    const float size = static_cast<float>(look.font_size);
    if (look.effect_on && look.halo) {
      skin::core::OutlinedText style;
      style.font_name = look.font_name;
      style.font_size = size;
      style.alignment = align;
      style.line_alignment = line_align;
      skin::core::DrawTextInRectF(g, b.caption, caption_rect, effect_text, effect, style);
    } else if (look.effect_on) {
      skin::core::GlowText style;
      style.text_color = effect_text;
      style.glow_color = effect;
      style.font_name = look.font_name;
      style.font_size = size;
      style.horizontal_alignment = align;
      style.vertical_alignment = line_align;
      skin::core::DrawTextInRect(g, b.caption, caption_rect, style);
    } else {
      graphics::GfxFont font;
      graphics::GfxStringFormat format;
      GfxSolidBrush brush;
      font.Create(look.font_name, size, 0, 0);
      format.Create(0);
      format.SetAlignment(align);
      format.SetLineAlignment(line_align);
      if (brush.Create(ColorRefToArgb(text))) g.DrawString(b.caption, font, brush, caption_rect, &format);
    }
  }

  if (dw >= 1) {
    // The arrow sits 2 pixels right of the divider offset and is centred in height: h 40 gives (40
    // - 5) / 2 = 17 rows down.
    skin::core::DrawArgbPixels(g, kArrow.data(), 7, 5, fx + static_cast<float>(b.divider_offset) + 2,
                               static_cast<float>(top) + static_cast<float>((h - 5) / 2));
  }
  g.ResetClip();
  if (paint.graphics) return;

  // Ends the GDI+ drawing on buffer_ before GDI reads from that DC.
  own.Delete();
  win32::WindowDc dc(Window());
  const int ry = top;
  const bool shows_state = paint.hot || checked || paint.pressed;
  // Picture looks are blended onto the window at the fade's alpha, or opaquely when it is 0. If
  // the blend fails, the plain copy below takes over.
  if (look.has_pictures && shows_state &&
      skin::core::AlphaBlendDc(dc, x, y, w, h, buffer_, x, y, w, h, a > 0 ? a : 255))
    return;
  BitBlt(dc, static_cast<int>(rect.x), ry, w, h + 3, buffer_, x, y, SRCCOPY);
}

// ---- The window's messages ---------------------------------------------------------

LRESULT NavBarControl::WindowProc(const win32::WindowMessage& m) {
  // Read as signed: while the mouse is captured, positions left of or above the window are
  // negative, and -1 would otherwise arrive as 65535.
  const int px = static_cast<short>(LOWORD(m.lparam));
  const int py = static_cast<short>(HIWORD(m.lparam));
  switch (m.msg) {
    case WM_WINDOWPOSCHANGING:
      skin::core::MarkContainerBackgroundStale(m.hwnd);
      break;
    case WM_MOVE:
      // The bar shows its parent's background, which differs at the new place, so the old buffer
      // no longer fits.
      SetRedrawFlag(true);
      InvalidateRect(m.hwnd, nullptr, FALSE);
      for (int i = 1; i <= model_.Count(); ++i) {
        if (HWND hosted = reinterpret_cast<HWND>(model_.At(i)->hosted)) PlaceHosted(hosted, false);
      }
      break;
    case WM_SIZE:
      SetRedrawFlag(true);
      break;
    case WM_DESTROY:
      // The timer has to be killed while the window handle is still valid.
      StopTimer();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m.hwnd, &ps);
      if (RedrawFlag() || !buffer_) PaintAll(dc);
      else PaintFromBuffer(dc);
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      // Reports the background as erased. WM_PAINT covers the whole client area, and a separate
      // erase would flicker.
      return 1;
    case WM_MOUSEMOVE: {
      const navbar::MoveResult moved = model_.OnMouseMove(px, py);
      if (moved.settle) RedrawButton(moved.settle);
      if (!model_.Tracking()) {
        // Windows ends a tracking request once it has reported, so it is made again whenever the
        // model is not tracking. The hover time of 1 millisecond brings WM_MOUSEHOVER, and with it
        // the fade, almost at once.
        TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, m.hwnd, 1};
        TrackMouseEvent(&track);
      }
      // The message is passed on before the callback, which may destroy the bar; from there on
      // only the saved result is used.
      const LRESULT result = win32::CallNext(m);
      if (moved.entered) RunCallback(on_hover_, moved.entered);
      return result;
    }
    case WM_MOUSEHOVER:
      model_.OnHover();
      // Setting a timer with the same id restarts it instead of adding a second one. A failed
      // SetTimer leaves the flag false.
      timer_running_ = SetTimer(m.hwnd, TimerId(m.hwnd), kFadeMilliseconds, nullptr) != 0;
      break;
    case WM_MOUSELEAVE:
      // Only a capture of the bar's own: another window's drag goes on.
      if (GetCapture() == m.hwnd) ReleaseCapture();
      if (const int settle = model_.OnMouseLeave()) RedrawButton(settle);
      break;
    case WM_TIMER:
      // Timers that the host window set for itself are not touched and go on to the next
      // procedure.
      if (m.wparam == TimerId(m.hwnd)) {
        const navbar::TickResult tick = model_.Tick();
        // One tick can paint several buttons, each with its own alpha.
        for (const navbar::FadePaint& p : tick.paints) PaintButton(p.button, {.hot = p.hot, .alpha = p.alpha});
        if (tick.stop_timer) StopTimer();
      }
      break;
    case WM_LBUTTONDOWN:
      // A result of 0 means the press hit nothing that reacts, and nothing is painted.
      if (const int pressed = model_.OnButtonDown(px, py)) PaintButton(pressed, {.pressed = true});
      break;
    case WM_LBUTTONUP: {
      // All repainting and page switching is done before the message is passed on, and the
      // callback comes last.
      const navbar::ReleaseResult r = model_.OnButtonUp(px, py);
      if (r.settle) RedrawButton(r.settle);
      Show(r.hide, SW_HIDE);
      if (r.paint_checked) RedrawButton(r.paint_checked, true);
      else if (r.drop || (r.click && !timer_running_)) RedrawButton(r.drop ? r.drop : r.click);  // the pressed look goes
      Show(r.show, SW_SHOWNA);
      const LRESULT result = win32::CallNext(m);
      // A release runs one handler at most: a click goes first, and a drop-down is reported only
      // without one.
      if (r.click) RunCallback(on_click_, r.click);
      else if (r.drop) RunCallback(on_drop_down_, r.drop);
      return result;
    }
    default:
      break;
  }
  // Messages that leave the switch by break still reach the host's own procedure; WM_PAINT and
  // WM_ERASEBKGND end here.
  return win32::CallNext(m);
}

}  // namespace controls
