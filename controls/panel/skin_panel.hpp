#pragma once
// The skinned panel: takes over an existing child window that holds other
// controls (a picture box, a tab control, a canvas) and draws it as a
// shape (rectangle, rounded rectangle, ellipse, or a horizontal or vertical
// separator line) over the skinned picture behind it, with an optional
// soft shadow, a gloss gradient, a background picture in one of eleven
// placements, a nine-grid frame or a border, and pictures, captions and
// animated pictures on top.
//
// The panel composes everything in a memory DC of its own (the back
// buffer) and copies it to the screen; a paint while nothing changed costs
// one copy. The back buffer is published on the window ("Wxk_Cj") and
// copied into the skinned window's composition, so the skinned controls on
// the panel take their background from the panel as drawn. A panel with
// children is marked as one ("Wxk_Zpf" 1, "Mb_zpf" its nearest enclosing
// panel) and registered with the skin as a container: at its creation, or,
// for children made after it, marked when the first one is made and
// registered at its first paint.
//
// Lists are numbered from 1; an index outside a list changes nothing and
// answers 0, -1 or an empty text. Animated pictures run on window timers
// of the panel (identifier: index x 65536) while the panel shows; every
// timer stops when the panel lets go of its window.
//
// UI thread only. Text is GBK.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/base/control_base.hpp"
#include "controls/panel/panel_layout.hpp"
#include "skin/core/nine_grid_image.hpp"

namespace controls {

// What a panel is made with; each value applies only when given.
struct PanelOptions {
  std::optional<PanelShape> shape{};         // default a rounded rectangle
  std::optional<int> shadow_sides{};         // default none (shadow_side)
  std::optional<bool> border{};              // default none: a line and an inner highlight
  std::optional<COLORREF> line_colour{};     // a separator's line; default black
  std::string picture{};                     // the background picture's bytes; empty: none
  std::optional<PictureMode> picture_mode{};  // default the top left at its own size
};

// The gloss: a two-colour gradient over the shape.
struct PanelStyle {
  std::optional<int> gloss_mode{};  // 0 none; 1 down, 2 up, 3 right, 4 left, 5 across and 6 down with colour 2 in the middle
  std::optional<COLORREF> gloss_colour_1{};
  std::optional<int> gloss_alpha_1{};  // low 8 bits
  std::optional<COLORREF> gloss_colour_2{};
  std::optional<int> gloss_alpha_2{};
};

// Everything that decides the panel's look, with the values a new panel
// has.
struct PanelLook {
  PanelShape shape = PanelShape::kRoundedRectangle;
  int shadow_sides = shadow_side::kNone;
  COLORREF shadow_colour = 0;
  int shadow_alpha = 255;
  int corner_size = kDefaultCornerSize;
  bool border = false;
  COLORREF border_colour = 0;
  int border_alpha = 150;
  COLORREF line_colour = 0;
  std::string picture;
  PictureMode picture_mode = PictureMode::kTopLeft;
  int gloss_mode = 0;
  COLORREF gloss_colour_1 = 0xFFFFFF, gloss_colour_2 = 0xFFFFFF;
  int gloss_alpha_1 = 120, gloss_alpha_2 = 120;
};

// A picture drawn on the panel, stretched to its rectangle.
struct PanelPicture {
  std::string bytes;
  int x = 0, y = 0, width = 0, height = 0;
};

// A text drawn on the panel.
struct PanelCaption {
  std::string text;
  std::string font_name = "宋体";
  int font_size = 12;   // pixels
  int font_style = 0;   // GDI+ style bits
  COLORREF text_colour = 0;
  bool soft_shadow = false;
  bool outline = false;  // wins over the soft shadow
  COLORREF effect_colour = 0xFFFFFF;
  int horizontal_alignment = 0;  // GDI+ alignments: 0 near, 1 centre, 2 far
  int vertical_alignment = 0;
  RECT rect{};
  bool word_wrap = true;
  bool ellipsis = false;
};

// A caption to add: the size not given is the text's measured width and
// the font size + 5.
struct NewPanelCaption {
  std::string text;
  int x = 0, y = 0;
  std::optional<int> width{}, height{};
  std::string font_name = "宋体";
  int font_size = 12;
  COLORREF text_colour = 0;
  int font_style = 0;
  int horizontal_alignment = 0, vertical_alignment = 0;
  bool soft_shadow = false;
  COLORREF effect_colour = 0xFFFFFF;
  bool outline = false;
  bool word_wrap = true;
  bool ellipsis = false;
};

// What a change of a caption replaces; word wrap and ellipsis stay. The
// size not given is measured again.
struct PanelCaptionChange {
  std::optional<std::string> text{};
  std::optional<int> x{}, y{}, width{}, height{};
  std::optional<std::string> font_name{};
  std::optional<int> font_size{};
  std::optional<COLORREF> text_colour{};
  std::optional<int> font_style{};
  std::optional<int> horizontal_alignment{}, vertical_alignment{};
  std::optional<bool> soft_shadow{};
  std::optional<COLORREF> effect_colour{};
  std::optional<bool> outline{};
};

struct PanelPictureChange {
  std::optional<std::string> bytes{};
  std::optional<int> x{}, y{}, width{}, height{};
};

// Where an animation goes; the values not given stay.
struct PanelPlace {
  std::optional<int> x{}, y{}, width{}, height{};
};

class SkinPanel : public ControlBase {
 public:
  using Handler = std::function<void(HWND)>;

  SkinPanel();
  ~SkinPanel() override;

  // Binds the panel to `window`; its registry index, 0 when the window is
  // none or the panel is bound already. A nine-grid image is taken only
  // when it is loaded and the shape is the rounded rectangle.
  int Create(HWND window, const PanelOptions& options = {}, const skin::core::NineGridImage& image = {});
  // Stores the values given; the next render shows them.
  void SetStyle(const PanelStyle& style);
  void SetShadow(int sides, int size, COLORREF colour, int alpha);
  void SetBorderColour(std::optional<COLORREF> colour, std::optional<int> alpha);
  // Called with the panel's window when the mouse rests on it / leaves it.
  void SetHoverHandler(Handler handler) { on_hover_ = std::move(handler); }
  void SetLeaveHandler(Handler handler) { on_leave_ = std::move(handler); }
  // Without a mode: the top left.
  void SetBackgroundPicture(std::string bytes, std::optional<PictureMode> mode = std::nullopt);
  bool SetNineGridImage(const skin::core::NineGridImage& image, bool redraw = true);
  const PanelLook& Look() const { return look_; }
  bool HasNineGrid() const { return has_nine_grid_; }

  void Redraw() override;

  // Pictures. Add: the new index, 0 for empty bytes; sizes not given are
  // the picture's own.
  int AddPicture(std::string bytes, int x, int y, std::optional<int> width, std::optional<int> height, bool draw_now);
  bool RedrawPicture(int index);
  bool ModifyPicture(int index, const PanelPictureChange& change);
  int PictureCount() const { return static_cast<int>(pictures_.size()); }
  // The picture's rectangle as {x, y, width, height}; empty out of range.
  Rect PictureRect(int index) const;

  // Captions, drawn at the next render.
  int AddCaption(const NewPanelCaption& given);
  int CaptionCount() const { return static_cast<int>(captions_.size()); }
  std::string CaptionText(int index = 1) const;
  RECT CaptionRect(int index) const;
  bool RedrawCaption(int index);
  bool ModifyCaption(int index, const PanelCaptionChange& change);

  // Animated pictures: Add answers the record's index or -1.
  int AddAnimation(std::string bytes, int x, int y, std::optional<int> width = std::nullopt,
                   std::optional<int> height = std::nullopt, std::optional<int> index = std::nullopt);
  bool MoveAnimation(const PanelPlace& place, int index = 1);
  bool PauseAnimation(int index = 1);
  bool ResumeAnimation(int index = 1);
  bool RemoveAnimation(int index);
  void RemoveAllAnimations();
  const PanelAnimations& Animations() const { return animations_; }

  // The back buffer (nullptr before the first render) and a copy of it as
  // a BMP file.
  HDC BufferDc() const { return back_; }
  std::string Snapshot() const;
  // Lets go of the window: its buffers released, its timers stopped.
  void Destroy() { Detach(); }

 private:
  LRESULT WindowProc(const win32::WindowMessage& m) override;
  void OnDetach() override;

  void Render(HDC dc);
  void PaintFromBuffer(HDC dc);
  void ReleaseBuffers();
  void AttachAsContainer();
  void MarkAsHoldingControls();
  void StartTimers();
  void OnAnimationTimer(WPARAM id);
  void DrawAnimationFrame(int index, bool show);
  // Shows a rectangle of the back buffer on the screen.
  void ShowPart(const RECT& r) const;
  void ShowPartFrom(HDC source, const RECT& r) const;

  PanelLook look_;
  bool has_nine_grid_ = false;
  skin::core::NineGridImage nine_grid_;
  bool marked_ = false;                 // marked as a panel holding controls
  bool attached_as_container_ = false;  // its children attached by the skin
  bool registered_container_ = false;   // registered with the skin by the panel itself
  bool skin_painted_before_ = false;    // a record the skin had: whether the skin painted it
  HDC back_ = nullptr;   // the whole picture
  HDC still_ = nullptr;  // the same without animation frames
  bool hovering_ = false;
  Handler on_hover_, on_leave_;
  std::vector<PanelPicture> pictures_;
  std::vector<PanelCaption> captions_;
  PanelAnimations animations_;

  friend struct PanelPainter;
};

}  // namespace controls
