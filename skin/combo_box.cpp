/*
 * Skins combo boxes: attaching one gives it a record and a message procedure, which turns hover,
 * focus, text and paint messages into calls of PaintComboBox. That painter composes the whole
 * control in a memory DC over the parent's background, fills the children's areas with a key
 * colour and copies the rest to the window. Focus is kept in the record, so paints that are not
 * told about it still know it. Edits inside a combo are coloured through a brush made from the
 * background behind them, held as a window property until the next request replaces it.
 */
#include "skin/combo_box.hpp"

#include <algorithm>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/core/combo_layout.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/edit_box.hpp"
#include "skin/overlay_scroll.hpp"
#include "skin/push_button.hpp"
#include "skin/self_painted.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// The tint of a control background outside any skinned window (black).
constexpr ColorRef kTintColor = 0;

// Allocated once and not freed, so no static destructor removes the records while windows can
// still send messages at exit.
SkinFamily<SkinComboRecord>& Combos() {
  static auto* records = new SkinFamily<SkinComboRecord>();
  return *records;
}

HWND EditChild(HWND combo) { return FindWindowExW(combo, nullptr, L"Edit", nullptr); }

EdgeRect ToEdge(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The children keep their own painting: a simple combo's list two pixels
// inside, a drop-down's edit as it is. Keyed out after the drawing, which
// never reaches into these areas.
void KeyOutChildren(HDC picture, HWND combo, std::uint32_t style) {
  // When the style does not call for all children, just the first one in Z order is keyed out; a
  // combo without children keeps its full picture.
  if (!ComboKeysOutAllChildren(style)) {
    if (HWND child = FindWindowExW(combo, nullptr, nullptr, nullptr))
      FillKeyColour(picture, GetWindowRectInParent(child));
    return;
  }
  for (HWND child = FindWindowExW(combo, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(combo, child, nullptr, nullptr)) {
    RECT r = GetWindowRectInParent(child);
    if (HasClassName(child, L"ComboLBox")) {
      const EdgeRect inner = ComboListKeyArea(ToEdge(r));
      r = {inner.left, inner.top, inner.right, inner.bottom};
    }
    FillKeyColour(picture, r);
  }
}

// A simple combo's separator one pixel above its list.
void DrawListSeparator(graphics::GfxGraphics& g, HWND combo) {
  const LineF line =
      ComboListSeparator(ToEdge(GetWindowRectInParent(FindWindowExW(combo, nullptr, L"ComboLBox", nullptr))));
  // Black at alpha 80 of 255 lets about 69 percent of the fill beneath show through.
  graphics::GfxPen pen;
  if (pen.Create(ColorRefToArgb(0, 80), 1.0f)) g.DrawLine(pen, line.x1, line.y1, line.x2, line.y2);
}

// The picture the record names for the state, when it names one.
bool LoadButtonPicture(const SkinComboRecord& record, bool hovered, graphics::GfxImage& image) {
  // A file wins over picture bytes, and a hover picture counts only beside a normal one from the
  // same source. True means that a picture is named, which keeps the default button from being
  // drawn.
  if (!record.button_image_file.empty()) {
    const std::string& file =
        hovered && !record.hover_button_image_file.empty() ? record.hover_button_image_file : record.button_image_file;
    image.LoadFromFile(file);
    return true;
  }
  if (!record.button_image.empty()) {
    image.LoadFromBytes(hovered && !record.hover_button_image.empty() ? record.hover_button_image
                                                                      : record.button_image);
    return true;
  }
  return false;
}

void DrawDefaultButton(graphics::GfxGraphics& g, const Rect& b, bool hovered) {
  const ModuleOptions& options = SkinModuleOptions();
  const ComboButtonLook look = ComboButtonLookOf(hovered, options.accent_color);
  const float x = static_cast<float>(b.x), y = static_cast<float>(b.y), w = static_cast<float>(b.width),
              h = static_cast<float>(b.height);
  graphics::GfxGraphicsPath path;
  if (path.Create() && AddRoundRectPathF(path, x, y, w - 1, h - 1, 4)) Outline(g, path, look.outline);
  // Resetting the path drops the outer shape, so the fill covers just the inner one. For a 17 x 20
  // button at (100, 2), the outline is 16 x 19 from (100, 2) and the fill 15 x 18 from (101, 3).
  if (path.Reset() && AddRoundRectPathF(path, x + 1, y + 1, w - 2, h - 2, 1))
    FillLinear(g, path, {x + 1, y}, {x + 1, y + h - 2}, look.gradient_top, look.gradient_bottom);
  graphics::GfxBitmap arrow;
  if (!arrow.Create(kComboArrowSize, kComboArrowSize)) return;
  const ComboArrowPixels& pixels = ComboDropArrowPixels();
  for (int py = 0; py < kComboArrowSize; ++py) {
    // The table is stored row by row, so py selects the row and px the place in it.
    for (int px = 0; px < kComboArrowSize; ++px) arrow.SetPixel(px, py, pixels[py * kComboArrowSize + px]);
  }
  const RectF at = ComboArrowRect(b, kComboArrowSize, kComboArrowSize);
  g.DrawImage(arrow, at.x, at.y);
}

void DrawListText(graphics::GfxGraphics& g, HWND combo, int w, int h) {
  graphics::GfxFont font;
  graphics::GfxSolidBrush ink;
  const auto color = static_cast<ColorRef>(NumberProperty(combo, win32::property::kTextColour));
  if (!font.Create("宋体", 12.0f, 0, 0) || !ink.Create(ColorRefToArgb(color))) return;
  const RectF r = ComboTextLayout(w, h);
  g.DrawString(GetWindowTextString(combo), font, ink, {r.x, r.y, r.width, r.height});
}

void AnswerColourRequest(const win32::WindowMessage& m, HBRUSH& answer) {
  HWND child = reinterpret_cast<HWND>(m.lparam);
  HDC dc = reinterpret_cast<HDC>(m.wparam);
  SetTextColor(dc, static_cast<COLORREF>(NumberProperty(child, win32::property::kTextColour)));
  // Transparent mode keeps the letters' cells from covering the brush's picture with a flat
  // colour.
  SetBkMode(dc, TRANSPARENT);
  // One brush per child at a time: the previous answer's goes now.
  DeleteColourBrush(child);
  answer = CreatePatternBrush(MakeControlBackgroundBitmap(child));  // the brush copies the bitmap
  // The child carries the handle, so the brush outlives this message and can be found again when
  // the next request replaces it.
  SetPropW(child, win32::property::kBackgroundBrush, answer);
}

// A case that breaks passes the message on at the end. A case that returns has answered it in
// full, and calls the next procedure itself where the combo must act first.
LRESULT ComboProcedure(SkinComboRecord& c, const win32::WindowMessage& m) {
  const ModuleOptions& options = SkinModuleOptions();
  HWND combo = m.hwnd;
  switch (m.msg) {
    case WM_MOUSEMOVE: {
      HoverMarks* marks = TrackHover(combo);
      if (!marks) break;
      const int index = IndexProperty(combo, win32::property::kOwnIndex);
      // The need to paint is judged from the marks before this combo is entered in them, so the
      // order of these steps matters.
      if (ComboNeedsHoverPaint(*marks, index)) PaintComboBox(combo, true);
      MarkHoverPainted(*marks, index, HoverFamily::kCombos);
      break;
    }
    case WM_MOUSELEAVE:
      PaintComboBox(combo, false);
      ForgetPaintedHover(combo);
      break;
    case WM_WINDOWPOSCHANGING:  // a container behind it repaints in full
      MarkContainerBackgroundStale(combo);
      break;
    case WM_MOVE:
    case WM_ERASEBKGND:
    case WM_PAINT:
      // An empty result means the message was not answered here and goes on to the combo.
      if (auto answer = AnswerOwnPaint(m, [](HWND window) { PaintComboBox(window, false); })) return *answer;
      break;
    case WM_SETFOCUS:
      // The flag outlasts this paint: later ones that pass no focus, such as WM_PAINT, read it
      // from the record.
      c.focused = true;
      PaintComboBox(combo, false, true);
      break;
    case WM_KILLFOCUS: {
      c.focused = false;
      // The focus went to the combo's own edit: the accent border stays until the next paint.
      if (EditChild(combo)) break;
      // The combo reacts first, so whatever it draws is covered by the skin's paint. Returning
      // here keeps the message from being passed on twice.
      win32::CallNext(m);
      PaintComboBox(combo, false);
      return 0;
    }
    case WM_SETTEXT:  // the combo's own answer is kept (TRUE when the text was set)
    case CB_RESETCONTENT: {
      // The combo takes the new text or empties its list before the paint, which reads the window
      // text afresh.
      const LRESULT result = win32::CallNext(m);
      if (m.msg == WM_SETTEXT && EditChild(combo)) InvalidateRect(combo, nullptr, TRUE);
      PaintComboBox(combo, false);
      return result;
    }
    case WM_NCPAINT:
      PaintComboBox(combo, false);
      // Goes straight to the system's default handling, past the combo's own procedure.
      return DefWindowProcW(combo, WM_NCPAINT, static_cast<WPARAM>(-1), m.lparam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      if (!options.transparent_controls) break;
      HBRUSH answer = nullptr;
      AnswerColourRequest(m, answer);
      return reinterpret_cast<LRESULT>(answer);
    }
    case WM_COMMAND: {
      HWND sender = reinterpret_cast<HWND>(m.lparam);
      const WORD code = HIWORD(m.wparam);
      const bool scrolled_or_changed =
          code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE;
      // An edit over a background picture must repaint in full when its text moves, since reused
      // pixels would drag the picture along. The sender is null for commands from menus and
      // accelerators.
      if (options.transparent_controls && options.auto_attach_controls && sender && HasClassName(sender, L"Edit") &&
          scrolled_or_changed)
        InvalidateRect(sender, nullptr, TRUE);
      break;
    }
    default:
      break;
  }
  return win32::CallNext(m);
}

}  // namespace

SkinComboRecord* AttachSkinCombo(int window_index, HWND combo) {
  // A second attach returns the existing record, whatever window index it is given.
  if (SkinComboRecord* known = FindSkinCombo(combo)) return known;
  if (!SkinRecordAt(window_index) || !IsWindow(combo)) return nullptr;
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers -1 when nothing is selected, and then no text is copied. The copy runs
  // before the attach, so ComboProcedure does not see this WM_SETTEXT.
  if (selected >= 0) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length >= 0) {
      std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');  // with its terminator
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
      SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
  SkinComboRecord* record = Combos().Attach(window_index, ControlFamily::kCombos, combo, ComboProcedure);
  if (!record) return nullptr;
  // The edit is a child of the combo, so the walk over a parent's direct children in
  // AttachSkinToEditsAndCombos does not meet it; it is attached here.
  if (HWND edit = EditChild(combo); edit && SkinModuleOptions().transparent_controls)
    AttachSkinEdit(window_index, edit);
  return record;
}

SkinComboRecord* FindSkinCombo(HWND combo) { return Combos().Find(combo); }

int FindSkinComboIndex(int window_index, HWND combo) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? record->Family(ControlFamily::kCombos).Find(combo) : 0;
}

int SkinComboRecordCount() { return Combos().Count(); }

void PaintComboBox(HWND combo, bool hovered, std::optional<bool> focused) {
  const SkinComboRecord* record = FindSkinCombo(combo);
  if (!record) return;
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is set; the zeroed struct then leaves an empty button
  // rectangle.
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo, &info);
  const Rect button{info.rcButton.left, info.rcButton.top, info.rcButton.right - info.rcButton.left,
                    info.rcButton.bottom - info.rcButton.top};
  const auto style = static_cast<std::uint32_t>(GetWindowLongPtrW(combo, GWL_STYLE));
  // Sizes come from the window rectangle, not the client one, so the picture covers the border as
  // well.
  const RECT outer = WindowRectOf(combo);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  // A focus given by the caller overrides the record for this one paint.
  const bool focus = focused.value_or(record->focused);
  HDC memory = PaintParentBackground(combo, {0, 0, w, h});
  if (!memory) return;
  const ModuleOptions& options = SkinModuleOptions();
  {
    // The inner scope ends the graphics object before KeyOutChildren and the copies use the same
    // DC through GDI.
    graphics::GfxGraphics g;
    if (g.FromHdc(memory)) {
      graphics::GfxSolidBrush white;
      // At 255 the white hides the parent's background; a control_alpha of 128 would let about
      // half of it through.
      const int alpha = options.transparent_controls ? options.control_alpha : 255;
      if (white.Create(ColorRefToArgb(0xFFFFFF, static_cast<std::uint8_t>(alpha))))
        g.FillRectangle(white, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
      if (ComboKeysOutAllChildren(style)) DrawListSeparator(g, combo);
      graphics::GfxPen border;
      // A one-pixel line at w - 1 is the last column inside the picture: for a width of 120 it is
      // column 119.
      if (border.Create(ComboBorderArgb(hovered, focus, options.accent_color), 1.0f))
        g.DrawRectangle(border, 0.0f, 0.0f, static_cast<float>(w - 1), static_cast<float>(h - 1));
      if (ComboHasDropButton(style)) {
        graphics::GfxImage picture;
        if (LoadButtonPicture(*record, hovered, picture)) {
          g.DrawImageRect(picture, static_cast<float>(button.x), static_cast<float>(button.y),
                          static_cast<float>(button.width), static_cast<float>(button.height));
        } else {
          DrawDefaultButton(g, button, hovered);
        }
        if (ComboDrawsItsText(style)) DrawListText(g, combo, w, h);
      }
    }
  }
  KeyOutChildren(memory, combo, style);
  {
    win32::WindowDc window_dc = win32::WindowDc::Whole(combo);
    // Pixels of the key colour are skipped, so what the children have drawn on the window stays.
    TransparentBlt(window_dc, 0, 0, w, h, memory, 0, 0, w, h, kSkinKeyColour);
    CopyControlToWindowBackground(combo, memory, kSkinKeyColour, false);
  }
  ReleaseMemoryDc(memory);
}

win32::Bitmap CopyDcToNewBitmap(HDC source, int width, int height) {
  win32::Bitmap bitmap(CreateDibSection32(width, height));
  win32::MemoryDc dc;
  // Locals are destroyed in reverse order: the bitmap is deselected before the DC goes, and the
  // caller receives one that no DC holds.
  win32::Selected picture(dc, bitmap);
  BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  return bitmap;
}

win32::Bitmap MakeControlBackgroundBitmap(HWND control) {
  // Inside a skinned window the bitmap is the washed background in the control's client size.
  // Elsewhere it is a plain tinted white in window size, or an empty bitmap when the picture
  // cannot be made.
  if (FindSkinnedAncestorIndex(control) != 0) {
    const RECT c = GetClientRectInWindow(control);
    HDC memory = PaintWashedClientBackground(control);
    win32::Bitmap bitmap = CopyDcToNewBitmap(memory, c.right - c.left, c.bottom - c.top);
    ReleaseMemoryDc(memory);
    return bitmap;
  }
  const RECT r = WindowRectOf(control);
  graphics::GfxBitmap picture;
  graphics::GfxGraphics g;
  graphics::GfxSolidBrush tint;
  // At least 1 x 1, so a control with no width or height still gets a bitmap.
  if (!picture.Create(std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1)) || !g.FromImage(picture))
    return {};
  g.Clear(0xFFFFFFFFu);
  // Black at alpha 30 over white leaves 255 - 30 = 225 in each colour channel.
  if (tint.Create(ColorRefToArgb(kTintColor, 30)))
    g.FillRectangle(tint, 0.0f, 0.0f, static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top));
  // The graphics object is released first, so the drawing is finished when the bitmap is
  // converted.
  g.Delete();
  return win32::Bitmap(static_cast<HBITMAP>(picture.GetHBitmap(0)));
}

void AttachSkinToEditsAndCombos(int window_index, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls || !SkinRecordAt(window_index)) return;
  // FindWindowExW looks at direct children, so controls nested deeper need a call with their own
  // parent.
  for (HWND child = FindWindowExW(parent, nullptr, L"Edit", nullptr); child;
       child = FindWindowExW(parent, child, L"Edit", nullptr)) {
    // An edit that could not be attached gets no overlay scroll bars.
    if (!AttachSkinEdit(window_index, child)) continue;
    // Overlays over the scroll bars it has (made once: a second attach finds them).
    if (HasVerticalScrollStyle(child)) CreateOverlayVScrollBar(child, IsVisibleStyle(child));
    if (HasHorizontalScrollStyle(child)) CreateOverlayHScrollBar(child, IsVisibleStyle(child));
  }
  for (HWND child = FindWindowExW(parent, nullptr, L"ComboBox", nullptr); child;
       child = FindWindowExW(parent, child, L"ComboBox", nullptr)) {
    AttachSkinCombo(window_index, child);
  }
}

}  // namespace skin::core
