/*
 * Paints a toolbar button by button into an off-screen picture that already holds the background,
 * then shows the finished picture in one go. Every button is read afresh from the control by
 * messages, while the font comes from the toolbar's record and the image list and text colour from
 * window properties. Within a button the order is fill, frame, icon or separator lines, arrow,
 * caption, with GDI+ flushed before GDI draws on the same DC. The second part subclasses
 * transparent children and gives them a small window procedure for erasing, painting and clean-up.
 */
#include "skin/toolbar.hpp"

#include <commctrl.h>

#include <memory>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/common_control_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/toolbar_layout.hpp"
#include "skin/edit_box.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

using graphics::GfxGraphics;
using graphics::GfxGraphicsPath;
using graphics::GfxPen;
using graphics::GfxSolidBrush;

constexpr ColorRef kWhite = 0xFFFFFF;

// Carries no state of its own: the record exists so that the family can tell by window which
// children are attached.
struct TransparentChild : SkinControl<TransparentChild> {};
SkinFamily<TransparentChild>& TransparentChildren() {
  // Created on first use and not deleted, so no static destructor can take the records from a
  // window procedure that still runs at exit.
  static auto* records = new SkinFamily<TransparentChild>();
  return *records;
}

// Washed only with the child's own colour: the default white stays clear.
// The brush of the parent's last colour answer goes with the child.
LRESULT TransparentChildProcedure(TransparentChild&, const win32::WindowMessage& m) {
  // A non-zero answer to the erase message tells Windows that the background is done; when the
  // helper declines, the message goes on to the tests below.
  if (EraseWithWashedBackground(m, 0)) return 1;
  if (m.msg == WM_PAINT) return PaintThenStoreInComposition(m);
  // There is no return here: the child's own procedure must still see WM_DESTROY after the brush
  // is gone.
  if (m.msg == WM_DESTROY) DeleteColourBrush(m.hwnd);
  return win32::CallNext(m);
}

// An icon of the toolbar's image list, destroyed once whatever the path.
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, decltype(&DestroyIcon)>;

// The button's caption, read into a buffer that holds its terminator.
std::string ButtonCaption(HWND toolbar, int command) {
  // With a null buffer the message answers with the length without terminator, or -1 when there is
  // no such button, so both failure and an empty caption end in an empty string.
  const LRESULT length = SendMessageW(toolbar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(command), 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(toolbar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(text.data()));
  // Drops the terminator and holds the second answer between 0 and the first one. For "Open" the
  // length is 4, the buffer has 5 places, 4 are copied and the text is cut back to 4; a failed
  // second call gives 0.
  text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied < length ? copied : length));
  return ToolbarCaption(win32::Narrow(text));
}

void FillPath(GfxGraphics& g, const GfxGraphicsPath& path, Argb color) {
  GfxSolidBrush brush;
  if (brush.Create(color)) g.FillPath(brush, path);
}

// A soft glow from the centre out to the rounded edge.
void FillGlow(GfxGraphics& g, const GfxGraphicsPath& path, float scale_x, float scale_y, Argb centre, Argb surround) {
  graphics::GfxPathGradientBrush glow;
  if (!glow.CreateFromPath(path)) return;
  // The scales are the share of the path's width and height that keeps the flat centre colour; the
  // blend to the surround colour takes place outside that share.
  glow.SetFocusScales(scale_x, scale_y);
  glow.SetCenterColor(centre);
  glow.SetSurroundColors(std::span<const Argb>(&surround, 1));
  g.FillPath(glow, path);
}

void DrawLineF(GfxGraphics& g, const LineF& line, Argb color) {
  GfxPen pen;
  if (pen.Create(color, 1.0f)) g.DrawLine(pen, line.x1, line.y1, line.x2, line.y2);
}

// Layers translucent fills, so the background behind the toolbar shows through in every state. The
// checked and hot looks share a white base and a thin accent wash and differ in the strength of
// the wash and the glow.
void FillButton(GfxGraphics& g, const GfxGraphicsPath& path, ToolbarFill fill, const Rect& b, ColorRef accent) {
  const float x = static_cast<float>(b.x), y = static_cast<float>(b.y), w = static_cast<float>(b.width),
              h = static_cast<float>(b.height);
  switch (fill) {
    case ToolbarFill::kPressed:
      // Runs from translucent black at the top edge to translucent white at the bottom, which
      // makes the button look sunken.
      FillLinear(g, path, {x, y}, {x, y + h}, ColorRefToArgb(0, 60), ColorRefToArgb(kWhite, 100));
      break;
    case ToolbarFill::kChecked:
      FillPath(g, path, ColorRefToArgb(kWhite, 100));
      FillPath(g, path, ColorRefToArgb(accent, 16));
      // The size is a divisor below, so an empty button gets no glow. At a width of 24 the scale
      // is 20/24, which leaves the blend a rim of 2 pixels on each side.
      if (w > 0 && h > 0)
        FillGlow(g, path, (w - 4) / w, (h - 4) / h, ColorRefToArgb(kWhite, 100), ColorRefToArgb(accent, 80));
      break;
    case ToolbarFill::kHot:
      FillPath(g, path, ColorRefToArgb(kWhite, 100));
      FillPath(g, path, ColorRefToArgb(accent, 10));
      // The height gives up 6 pixels here instead of 4: at a height of 24 the scale is 18/24, a
      // rim of 3 pixels above and below.
      if (w > 0 && h > 0)
        FillGlow(g, path, (w - 4) / w, (h - 6) / h, ColorRefToArgb(kWhite, 10), ColorRefToArgb(accent, 60));
      break;
    case ToolbarFill::kNone:
      break;
  }
}

}  // namespace

// Does nothing for a window without a record. The button count and the hot item are read once,
// before the loop, so one picture shows one consistent state.
void PaintSkinToolbar(HWND toolbar) {
  SkinCommonControlRecord* record = FindSkinCommonControl(toolbar);
  if (!record) return;
  const int count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  // The answer is -1 when no button is hot, which matches no index in the loop.
  const int hot = static_cast<int>(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0));
  RECT client{};
  GetClientRect(toolbar, &client);
  HDC picture = PaintBackgroundBehindClient(toolbar);
  if (!picture) return;
  for (int i = 0; i < count; ++i) PaintToolbarButton(toolbar, i, picture, i == hot);
  ShowClientPicture(toolbar, picture, client.right, client.bottom);
  // Cleared after the picture has been shown; when no picture could be made, the early return
  // leaves the request for a full repaint standing.
  record->needs_full_repaint = false;
}

void PaintToolbarButton(HWND toolbar, int index, HDC dc, bool hot) {
  const SkinCommonControlRecord* record = FindSkinCommonControl(toolbar);
  TBBUTTON button{};
  RECT r{};
  // Both answers must succeed, since the state and the rectangle drive everything below; an index
  // out of range ends here with nothing drawn.
  if (!record || !SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)) ||
      !SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
    return;
  if (button.fsState & kToolbarHidden) return;
  // From edges to origin and size: left 10 and right 34 give x 10 and width 24.
  const Rect b{r.left, r.top, r.right - r.left, r.bottom - r.top};
  const bool list_mode = (SendMessageW(toolbar, TB_GETSTYLE, 0, 0) & TBSTYLE_LIST) != 0;
  auto images = reinterpret_cast<HIMAGELIST>(GetPropW(toolbar, win32::property::kImageList));
  // ImageList_GetIcon makes a new icon that the caller owns, hence the owning handle, which covers
  // the early returns below. A negative image index means that the button has no picture in the
  // list, so none is requested.
  IconHandle icon(images && button.iBitmap >= 0 ? ImageList_GetIcon(images, button.iBitmap, ILD_TRANSPARENT) : nullptr,
                  &DestroyIcon);
  const std::string caption = ButtonCaption(toolbar, button.idCommand);
  const ColorRef accent = SkinModuleOptions().accent_color;
  const float x = static_cast<float>(b.x), y = static_cast<float>(b.y), w = static_cast<float>(b.width),
              h = static_cast<float>(b.height);
  const std::uint8_t style = button.fsStyle, state = button.fsState;

  GfxGraphics g;
  if (!g.FromHdc(dc)) return;
  GfxGraphicsPath path;
  if (!path.Create() || !AddRoundRectPathF(path, x, y, w, h, 5)) return;
  const ToolbarFill fill = ToolbarFillOf(state, hot);
  FillButton(g, path, fill, b, accent);
  // A button without a fill gets no frame and no divider either, so at rest it shows just its
  // icon, arrow and caption on the background.
  if (fill != ToolbarFill::kNone) {
    if (style != kToolbarSeparator) {
      Outline(g, path, ColorRefToArgb(0, 100));
      GfxGraphicsPath inner;
      // One pixel inside the dark outline on every side, so the light line runs along it and gives
      // the edge a raised look.
      if (inner.Create() && AddRoundRectPathF(inner, x + 1, y + 1, w - 2, h - 2, 5))
        Outline(g, inner, ColorRefToArgb(kWhite, 60));
    }
    if (style == kToolbarDropDown || style == kToolbarWholeDropDown) {
      // The divider is a dark line with a light one to its right: for x 10 and width 40 they stand
      // at 38 and 39, 3 pixels short of the top and bottom edges.
      DrawLineF(g, {x + w - 12, y + 3, x + w - 12, y + h - 3}, ColorRefToArgb(0, 100));
      DrawLineF(g, {x + w - 11, y + 3, x + w - 11, y + h - 3}, ColorRefToArgb(kWhite, 150));
    }
  }
  int iw = 0, ih = 0;
  if (icon) {
    // The bitmap serves to measure the icon. Without an icon both sizes stay 0, and the caption
    // layout below works with those zeros.
    graphics::GfxBitmap size;
    if (size.FromHIcon(icon.get())) {
      iw = static_cast<int>(size.GetWidth());
      ih = static_cast<int>(size.GetHeight());
    }
  }
  // Tested before the icon, so a separator gets its two lines and no icon even if one was loaded.
  if (style == kToolbarSeparator) {
    RECT client{};
    GetClientRect(toolbar, &client);
    const ToolbarSeparatorLines lines = ToolbarSeparatorLinesOf(b, index, client.right);
    DrawLineF(g, lines.dark, ColorRefToArgb(0, 100));
    DrawLineF(g, lines.light, ColorRefToArgb(kWhite, 150));
  } else if (const auto place = ToolbarIconPlaceOf(style, state, list_mode, b, iw, ih); place && icon) {
    g.GdipFlush(1);  // the fills reach the DC before the icon is drawn with GDI
    if (place->greyed) {
      DrawGrayedIcon(dc, place->x, place->y, icon.get(), state);
    } else {
      DrawIconEx(dc, place->x, place->y, icon.get(), iw, ih, 0, nullptr, DI_NORMAL);
    }
  }
  // Outside the fill test above: the arrow also shows on a button at rest, unlike its divider.
  if (style == kToolbarDropDown || style == kToolbarWholeDropDown) {
    const RectF arrow = ToolbarArrowRect(b);
    DrawArgbPixels(g, ToolbarDropArrowPixels().data(), kToolbarArrowWidth, kToolbarArrowHeight, arrow.x, arrow.y);
  }
  if (!caption.empty()) {
    const auto text_color = static_cast<ColorRef>(NumberProperty(toolbar, win32::property::kTextColour));
    GfxSolidBrush ink;
    graphics::GfxFont font;
    graphics::GfxStringFormat format;
    // The font comes from the toolbar's record, not from the control. If the brush, font or format
    // cannot be made, the caption is left out and the rest of the button stands.
    if (ink.Create(ColorRefToArgb(ToolbarCaptionColor(state, text_color))) &&
        font.Create(record->font_name, record->font_size, record->font_style, 0) && format.Create(0x800)) {
      format.SetAlignment(1);
      format.SetLineAlignment(1);
      format.SetTrimming(3);
      const RectF layout = ToolbarCaptionLayout(style, list_mode, b, iw, ih);
      g.DrawString(caption, font, ink, {layout.x, layout.y, layout.width, layout.height}, &format);
    }
  }
  // Pushes the pending GDI+ drawing into the DC, because the caller goes on to use the same DC for
  // the next button and for showing the picture.
  g.GdipFlush(1);
}

// Works on a copy: the icon is drawn into a memory DC, recoloured pixel by pixel and copied over
// with black left out. The cost grows with the area, 256 reads and writes for a 16 by 16 icon.
void DrawGrayedIcon(HDC dc, int x, int y, HICON icon, std::uint8_t button_state) {
  const bool indeterminate = (button_state & kToolbarIndeterminate) != 0;
  int width = 0, height = 0;
  {
    graphics::GfxBitmap size;
    // Leaves before the memory DC exists, so there is nothing to release on this path.
    if (!size.FromHIcon(icon)) return;
    width = static_cast<int>(size.GetWidth());
    height = static_cast<int>(size.GetHeight());
  }
  HDC memory = CreateRegisteredMemoryDc(width, height);
  if (!memory) return;
  DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px)
      SetPixel(memory, px, py, GreyedIconPixel(GetPixel(memory, px, py), indeterminate));
  }
  // The last argument is the colour left out: pixels that are 0 after greying keep what `dc`
  // already shows there.
  TransparentBlt(dc, x, y, width, height, memory, 0, 0, width, height, 0);
  ReleaseMemoryDc(memory);
}

// Walks the direct children, passing the last one found as the start of the next search. A child
// that is already attached is passed over, so a repeated call picks up just the new ones.
void AttachSkinToTransparentChildren(int window_index, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  for (HWND child = FindWindowExW(parent, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(parent, child, nullptr, nullptr)) {
    if (!(GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) || HasClassName(child, L"RichEdit20A") ||
        HasClassName(child, L"Edit") || IsSkinnedTransparentChild(child))
      continue;
    // The properties below are set after a successful attach, so a child that could not be
    // subclassed carries no index of a skinned window.
    if (!TransparentChildren().Attach(window_index, std::nullopt, child, TransparentChildProcedure)) continue;
    SetNumberProperty(child, win32::property::kOwnIndex, 0);  // no record of a family list
    SetNumberProperty(child, win32::property::kWindowIndex, window_index);
    SetControlTextColours(child);
  }
}

bool IsSkinnedTransparentChild(HWND child) { return TransparentChildren().Find(child) != nullptr; }

int SkinTransparentChildCount() { return TransparentChildren().Count(); }

}  // namespace skin::core
