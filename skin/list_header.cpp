/*
 * Subclasses header controls, both free-standing ones and those inside list views, and draws them
 * over the parent's background. AttachSkinToHeaders finds the windows and gives each a record,
 * which SkinHeaderWindowProc then receives with every message. Mouse messages change the hover and
 * pressed state in that record, and PaintHeader reads it back while composing a picture item by
 * item in memory. Item numbers in the record and in painting start at 1, with 0 meaning no item,
 * while the Win32 header messages count from 0.
 */
#include "skin/list_header.hpp"

#include <commctrl.h>

#include <array>
#include <memory>
#include <vector>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/control_records.hpp"
#include "skin/core/options.hpp"
#include "skin/self_painted.hpp"
#include "skin/skin_button.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

using namespace graphics;

// Allocated once and never freed, so the records stay valid for window messages that arrive while
// static objects are being destroyed at exit.
SkinFamily<SkinHeaderRecord>& Records() {
  static auto* records = new SkinFamily<SkinHeaderRecord>();
  return *records;
}

// If GetClassNameW fails, the buffer stays empty and the answer is false.
bool IsListView(HWND w) {
  wchar_t cls[32] = {};
  GetClassNameW(w, cls, 32);
  return lstrcmpiW(cls, WC_LISTVIEWW) == 0;
}

// A null or already recorded header is ignored, so repeated calls do no harm. Button style and
// font are copied here once; painting uses these copies, so a later style or font change does not
// show.
void Attach(int window_index, HWND header) {
  if (!header || FindSkinHeaderRecord(header)) return;
  SkinHeaderRecord* record = Records().Attach(window_index, ControlFamily::kHeaders, header, SkinHeaderWindowProc);
  if (!record) return;  // no skinned window, or another thread's control
  record->buttons = (GetWindowLongPtrW(header, GWL_STYLE) & HDS_BUTTONS) != 0;
  const ControlText font = GetControlFontInfo(header);
  record->font_name = font.font_name;
  record->font_size = font.font_size;
  record->font_style = font.font_style;
}

// The gradient is vertical: both points share x 0 and span exactly y to y + h. If the brush cannot
// be created, nothing is drawn.
void FillGradient(GfxGraphics& g, float x, float y, float w, float h, ARGB top, ARGB bottom) {
  GfxLinearGradientBrush brush;
  if (brush.Create({0, y}, {0, y + h}, top, bottom)) g.FillRectangle(brush, x, y, w, h);
}

struct HeaderItem {
  std::string text;
  int format = 0;
  int image = 0;
};

// Takes the 0-based index. The zeroed struct and buffer mean a failed query yields empty text,
// format 0 and image 0.
HeaderItem ReadItem(HWND header, int index) {
  std::array<wchar_t, 260> buffer{};
  HDITEMW item{};
  item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // Guarantees termination when the text fills the whole buffer.
  buffer.back() = L'\0';
  return {item.pszText ? win32::Narrow(item.pszText) : std::string(), item.fmt, item.iImage};
}

// Paints item i into `whole`, the header's picture.
void PaintItem(const SkinHeaderRecord& record, HDC whole, int i, int count, RECT rect, HWND list_view, int margin) {
  const HeaderItem item = ReadItem(record.Window(), i - 1);
  // The image list as it is now: its owner may have replaced it since attachment.
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(record.Window(), HDM_GETIMAGELIST, 0, 0));
  // ImageList_GetIcon creates a new icon that this function owns, so every way out below has to
  // destroy it.
  HICON icon = (item.format & HDF_IMAGE) && images ? ImageList_GetIcon(images, item.image, ILD_TRANSPARENT) : nullptr;

  const int top = rect.top, width = rect.right - rect.left, height = rect.bottom - rect.top;
  RECT list_client{};
  if (list_view) GetClientRect(list_view, &list_client);
  // Only the last item of a list view's header may get a paint width other than its own.
  // rect.right follows that width so background and final copy cover the same area, while `width`
  // keeps the item's real size for text, separator, hover and pressed shading.
  const int paint_width = HeaderPaintWidth(list_view && i == count, rect.left, rect.right, list_client.right);
  rect.right = rect.left + paint_width;

  HDC mem = PaintParentBackground(record.Window(), rect);
  if (!mem) {
    if (icon) DestroyIcon(icon);
    return;
  }
  {
    // The enclosing block ends the GDI+ objects before BitBlt reads the DC, because GDI+ may still
    // hold batched drawing until its graphics object is gone.
    GfxGraphics g;
    if (g.FromHdc(mem)) {
      const ModuleOptions& options = SkinModuleOptions();
      const ColorRef accent = options.accent_color;
      const float t = static_cast<float>(top), w = static_cast<float>(width), h = static_cast<float>(height);
      const float pw = static_cast<float>(paint_width);
      GfxSolidBrush wash;
      // At 255 the white wash hides the parent's picture completely; a lower alpha lets it show
      // through.
      const std::uint8_t wash_alpha =
          options.transparent_controls ? static_cast<std::uint8_t>(options.control_alpha) : 255;
      if (wash.Create(ColorRefToArgb(0xFFFFFF, wash_alpha))) g.FillRectangle(wash, 0.0f, t, pw, h);
      if (record.buttons) {
        FillGradient(g, 0, t, pw, h, ColorRefToArgb(0xFFFFFF, 80), ColorRefToArgb(accent, 120));
        if (record.hover.hover && i == record.hover.hot_item)
          FillGradient(g, 0, t, w, h, ColorRefToArgb(accent, 60), ColorRefToArgb(0, 30));
        // Drawn after the hover gradient, so an item that is both hot and pressed shows the two
        // blended.
        if (i == record.pressed_item) FillGradient(g, 0, t, w, h, ColorRefToArgb(0, 30), ColorRefToArgb(0xFFFFFF, 120));
      } else {
        FillGradient(g, 0, t, pw, h, ColorRefToArgb(accent, 60), ColorRefToArgb(accent, 10));
      }
      GfxLinearGradientBrush fade;
      GfxPen separator;
      // The line sits on the item's last pixel column: for a width of 100 it is drawn at x 99.
      if (fade.Create({w - 1, t}, {w - 1, t + h}, ColorRefToArgb(0, 60), ColorRefToArgb(0xFFFFFF, 50)) &&
          separator.CreateFromBrush(fade, 1.0f))
        g.DrawLine(separator, w - 1, t, w - 1, t + h);

      GfxBitmap picture;
      int iw = 0, ih = 0;
      if (icon && picture.FromHIcon(icon)) {
        iw = static_cast<int>(picture.GetWidth());
        ih = static_cast<int>(picture.GetHeight());
      }
      const int tw = MeasureStringGdiPlus(item.text, record.font_name, record.font_size, record.font_style);
      const int x = HeaderContentX(item.format, width, iw, margin, tw);
      // Centres the icon vertically: a 16 pixel icon in a 24 pixel item starts at y 4.
      if (iw > 0) g.DrawImage(picture, static_cast<float>(x), static_cast<float>((height - ih) / 2));
      GfxSolidBrush ink;
      GfxFont font;
      GfxStringFormat format;
      if (ink.Create(ColorRefToArgb(0, 255)) && font.Create(record.font_name, record.font_size, record.font_style, 0) &&
          format.Create(0)) {
        format.SetTrimming(3);  // an ellipsis where the text is cut
        // Text starts right after the icon and loses the icon and both margins from its width: 100
        // wide, icon 16 and margin 6 leave 72.
        g.DrawString(item.text, font, ink,
                     {static_cast<float>(x + iw), 0.0f, static_cast<float>(width - iw - 2 * margin), h}, &format);
      }
    }
  }
  if (icon) DestroyIcon(icon);
  BitBlt(whole, rect.left, rect.top, paint_width, rect.bottom - rect.top, mem, 0, 0, SRCCOPY);
  ReleaseMemoryDc(mem);
}

}  // namespace

SkinHeaderRecord* FindSkinHeaderRecord(HWND header) { return Records().Find(header); }

int SkinHeaderRecordCount() { return Records().Count(); }

// FindWindowExW sees direct children only, so deeper nested controls need a call with their own
// parent. Passing the previous handle continues the search after it. A list view without a header
// yields null, which Attach skips.
void AttachSkinToHeaders(int window_index, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls || !SkinRecordAt(window_index)) return;
  for (HWND h = FindWindowExW(parent, nullptr, WC_HEADERW, nullptr); h;
       h = FindWindowExW(parent, h, WC_HEADERW, nullptr))
    Attach(window_index, h);
  for (HWND v = FindWindowExW(parent, nullptr, WC_LISTVIEWW, nullptr); v;
       v = FindWindowExW(parent, v, WC_LISTVIEWW, nullptr))
    Attach(window_index, FindWindowExW(v, nullptr, WC_HEADERW, nullptr));
}

// Only the x coordinate counts. It is read as a signed short because a captured mouse can be left
// of the header: 0xFFFB has to mean -5, not 65531.
int HitTestHeader(HWND header, LPARAM lparam) {
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  std::vector<HeaderItemSpan> spans;
  for (int i = 0; i < count; ++i) {
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    spans.push_back({r.left, r.right});
  }
  return HitTestHeaderItems(spans, static_cast<short>(LOWORD(lparam)));
}

// Does nothing for a header without a record or without items. Otherwise the finished picture goes
// to the window in one copy, so partly drawn items never appear on screen.
void PaintHeader(HWND header) {
  SkinHeaderRecord* record = FindSkinHeaderRecord(header);
  if (!record) return;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  const int margin = static_cast<int>(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0));
  HWND parent = GetParent(header);
  HWND list_view = parent && IsListView(parent) ? parent : nullptr;
  if (count <= 0) return;
  RECT client{};
  GetClientRect(header, &client);
  // The items go over the picture behind the header, which also shows
  // right of the last item: the header's own painting never runs, so that
  // area would otherwise keep whatever was on the screen. The screen and
  // the composition get the same picture, never pixels read back.
  HDC whole = PaintParentBackground(header, client);
  if (!whole) return;
  for (int i = 1; i <= count; ++i) {
    RECT rect{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&rect));
    PaintItem(*record, whole, i, count, rect, list_view, margin);
  }
  BitBlt(win32::WindowDc(header), 0, 0, client.right, client.bottom, whole, 0, 0, SRCCOPY);
  BlitBackgroundToControl(header, whole);
  ReleaseMemoryDc(whole);
}

// When the graphics or font cannot be set up, the box stays empty and a width of 0 is passed on.
int MeasureStringGdiPlus(std::string_view text, const std::string& font_name, float font_size, int font_style) {
  win32::MemoryDc dc;
  GfxRectF box{};
  {
    GfxGraphics g;
    GfxFont font;
    if (g.FromHdc(dc) && font.Create(font_name, font_size, font_style, 0))
      g.MeasureString(text, font, {}, nullptr, box);
  }
  return MeasuredTextWidth(box.width);
}

// Except for messages AnswerOwnPaint answers, everything goes on to CallNext, so the control keeps
// its own click and resize handling.
LRESULT SkinHeaderWindowProc(SkinHeaderRecord& record, const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_MOUSEMOVE: {
      HoverMarks* marks = TrackHover(m.hwnd);
      if (marks) {
        marks->hover_index = IndexProperty(m.hwnd, win32::property::kOwnIndex);
        marks->family = HoverFamily::kHeaders;
      }
      // Repaints only when HeaderMouseMove reports a change, not on every mouse message.
      if (HeaderMouseMove(record.hover, HitTestHeader(m.hwnd, m.lparam))) PaintHeader(m.hwnd);
      if (marks) marks->painted_index = marks->hover_index;
      break;
    }
    case WM_MOUSELEAVE:
      ForgetPaintedHover(m.hwnd);
      HeaderMouseLeave(record.hover);
      PaintHeader(m.hwnd);
      break;
    case WM_LBUTTONDOWN:
      record.hover.pressed = true;
      // The pressed item is the one the last mouse move made hot; a press with no hot item leaves
      // pressed_item alone.
      if (record.hover.hot_item > 0) record.pressed_item = record.hover.hot_item;
      break;
    case WM_LBUTTONUP:
      record.hover.pressed = false;
      record.pressed_item = 0;
      break;
    default:
      if (auto answer = AnswerOwnPaint(m, PaintHeader)) return *answer;
      break;
  }
  return win32::CallNext(m);
}

}  // namespace skin::core
