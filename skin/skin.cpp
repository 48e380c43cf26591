// The window skin in its plain look: Windows draws the frame and caption,
// the skin keeps one record per skinned window and does what the program
// relies on (background picture, status bar and its routines, size limits,
// skinned buttons with tool tips).
#include "skin/skin.hpp"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "graphics/gdiplus.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/picture.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/subclass.hpp"
#include "platform/win32/wide.hpp"
#include "skin/picture_bitmap.hpp"

namespace skin {

// A state outside 0 to 3 is ignored and changes nothing. A single accepted picture marks the whole
// image as loaded, even if its bytes are empty.
void NineGridImage::SetStatePicture(int state, std::string bytes) {
  if (state < 0 || state >= 4) return;
  pictures_[state] = std::move(bytes);
  loaded_ = true;
}

// The result is a reference, so an unknown state needs a string that outlives the call. A
// reference to a real picture holds only until that state is set again or the image is gone.
const std::string& NineGridImage::StatePicture(int state) const {
  static const std::string kNone;
  return state >= 0 && state < 4 ? pictures_[state] : kNone;
}

// Clears only the mark; the stored bytes stay, and StatePicture still returns them.
void ResetNineGridImage(NineGridImage& image) { image.loaded_ = false; }

namespace {

constexpr const wchar_t* kWindowIndexProperty = L"Hw_lbID";   // window: its record; button: its entry
constexpr const wchar_t* kOwnerIndexProperty = L"Hw_FuID";    // button: its window's record
constexpr const wchar_t* kTextColourProperty = L"Kj_Ztys";    // button: its text colour
// ApplyWindowSkin raises lower heights to this value: a request for 20 gives a caption of 25.
constexpr int kMinimumCaptionHeight = 25;
constexpr core::BackgroundMode kDefaultBackgroundMode = core::BackgroundMode::kStretched;

// Shared by the window record's list and the button's subclass routine, so it stays alive while
// either of them still uses it.
struct ButtonRecord {
  HWND hwnd = nullptr;
  win32::SubclassId subclass = 0;
  int kind = 1;  // a standard skinned button
  std::string picture_bytes;
  PictureBitmap picture;
  bool draw_picture = false;
  // A copy of the window text, taken at the attach and refreshed on WM_SETTEXT, so that painting
  // need not ask for it.
  std::string text;
  COLORREF text_colour = 0;
  int second_colour = -1;
  bool gloss = false;
  NineGridImage nine_grid;
  bool hover = false;
};

struct ContainerRecord {
  HWND hwnd = nullptr;
  bool owns_background = true;
  COLORREF background = 0;
  int alpha = 255;
  bool framed = false;
};

struct CommonControlRecord {
  HWND hwnd = nullptr;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::optional<COLORREF> colour;
};

// Without effect until `enabled` is set. ClampSize ignores an upper limit that is below the lower
// one, so the zeros here mean no upper limit.
struct SizeLimits {
  bool enabled = false;
  int min_width = 200;
  int min_height = 150;
  int max_width = 0;
  int max_height = 0;
};

struct SkinWindowRecord {
  HWND hwnd = nullptr;
  win32::SubclassId subclass = 0;
  WindowSkinOptions options;  // with the defaults applied
  CaptionStyleValues caption;
  SizeLimits limits;
  core::CloseEffect close_effect = core::CloseEffect::kNone;
  PictureBitmap background;
  NineGridImage nine_grid;
  // The client area's background (picture and caption band) composed for
  // the current size, and the same as the brush of transparent children.
  win32::Bitmap composed;
  // The client size `composed` was made for; when the client area has another size, Composed
  // builds the bitmap again.
  SIZE composed_size{0, 0};
  win32::Brush background_brush;
  HWND status_bar = nullptr;
  std::vector<StatusBarItem> status_items;
  StatusRoutine status_left;
  StatusRoutine status_right;
  StatusRoutine status_double;
  HWND tooltip = nullptr;
  // Entries are added but not removed, so the 1-based position stored in a button's property keeps
  // its meaning.
  std::vector<std::shared_ptr<ButtonRecord>> buttons;
  std::vector<ContainerRecord> containers;
  std::vector<CommonControlRecord> common_controls;
};

struct ModuleState {
  // Each slot holds a pointer, so a record stays where it is when the table grows. Slots are not
  // used again, so an old index cannot lead to a newer window's record.
  std::vector<std::unique_ptr<SkinWindowRecord>> table;  // SkinWindowTable; slots of gone windows stay empty
  bool initialised = false;
  HICON default_icon = nullptr;
  HCURSOR hand = nullptr;
  HCURSOR ibeam = nullptr;
  HCURSOR size_we = nullptr;
  core::BackgroundMode background_mode = kDefaultBackgroundMode;
  bool auto_attach = false;
  int control_alpha = 160;
  bool transparent_controls = false;
  bool trackbar_frame = true;
};

ModuleState& Module() {
  static ModuleState state;
  return state;
}

// GetPropW gives null for a missing property, which becomes 0 here. That is why indexes start at 1
// and 0 means none.
int IndexProperty(HWND hwnd, const wchar_t* name) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(hwnd, name)));
}

void SetIndexProperty(HWND hwnd, const wchar_t* name, INT_PTR value) {
  SetPropW(hwnd, name, reinterpret_cast<HANDLE>(value));
}

// The record that belongs to this very window (a property alone is not
// enough: buttons carry "Hw_lbID" too, for their own list).
SkinWindowRecord* RecordOfWindow(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  const int index = IndexProperty(hwnd, kWindowIndexProperty);
  auto& table = Module().table;
  if (index < 1 || index > static_cast<int>(table.size())) return nullptr;
  SkinWindowRecord* record = table[index - 1].get();
  // The handle check turns away a button whose list position happens to be a valid table index:
  // the third button of a window carries 3, but is not the window of record 3.
  return record && record->hwnd == hwnd ? record : nullptr;
}

// For the window procedures, which keep an index and look the record up for each message. They get
// nullptr once the window is gone, where a stored pointer would dangle.
SkinWindowRecord* RecordAt(int index) {
  auto& table = Module().table;
  if (index < 1 || index > static_cast<int>(table.size())) return nullptr;
  return table[index - 1].get();
}

// The composed background is out of date (size, caption, picture).
void DropComposed(SkinWindowRecord& record) {
  // Brush and bitmap show the same picture, so they are dropped together; neither may outlast a
  // change of size or text.
  record.background_brush.reset();
  record.composed.reset();
  record.composed_size = SIZE{0, 0};
}

// Frees the graphics but keeps the record, because ApplyWindowSkin also calls this for a record it
// is about to fill again.
void ReleaseRecord(SkinWindowRecord& record) {
  DropComposed(record);
  record.background.Reset();
}

// ---- caption band -----------------------------------------------------------------
//
// The plain look of the skin's drawn caption: a band of the system caption
// colours across the top `caption_height` pixels of the client area (the
// forms leave that room free), with the window's text and Windows' own
// caption buttons. The band moves the window, its buttons work.

enum class CaptionButton { None, Close, Maximize, Minimize };

// Either option can take the button away: show_close set to false, or no_close_button set to true.
bool ShowsCloseButton(const SkinWindowRecord& record) {
  return record.options.show_close.value_or(true) && !record.options.no_close_button;
}

// The buttons from the right: close, maximize, minimize (the last two only
// when the window's own style has them).
std::vector<std::pair<CaptionButton, RECT>> CaptionButtons(const SkinWindowRecord& record) {
  std::vector<std::pair<CaptionButton, RECT>> buttons;
  RECT client{};
  GetClientRect(record.hwnd, &client);
  const int height = record.options.caption_height;
  // For a client width of 400 and a caption of 26, side is 20 and top is 3. Close then spans 377
  // to 397, maximize 355 to 375 and minimize 333 to 353. A missing button leaves no gap, since
  // `right` moves only when one is added.
  const int side = std::max(8, height - 6);
  const int top = (height - side) / 2;
  int right = client.right - 3;
  const LONG_PTR style = GetWindowLongPtrW(record.hwnd, GWL_STYLE);
  const auto add = [&](CaptionButton which) {
    buttons.emplace_back(which, RECT{right - side, top, right, top + side});
    right -= side + 2;
  };
  if (ShowsCloseButton(record)) add(CaptionButton::Close);
  if (style & WS_MAXIMIZEBOX) add(CaptionButton::Maximize);
  if (style & WS_MINIMIZEBOX) add(CaptionButton::Minimize);
  return buttons;
}

RECT CaptionBand(const SkinWindowRecord& record) {
  RECT client{};
  GetClientRect(record.hwnd, &client);
  // Cut to the client height, so in a very low window the band does not reach below the client
  // area.
  return RECT{0, 0, client.right, std::min<LONG>(client.bottom, record.options.caption_height)};
}

// A push-button face with its sign drawn in lines (the caption glyphs of
// the system font are not everywhere).
void PaintCaptionButton(const SkinWindowRecord& record, HDC dc, CaptionButton which, RECT rect) {
  DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
  const int side = rect.right - rect.left;
  // A face of 20 pixels gives an inset of 5 and a pen of 2; the lower bound of 3 keeps the sign
  // off the edge of small faces.
  const int inset = std::max(3, side / 4);
  RECT s{rect.left + inset, rect.top + inset, rect.right - inset - 1, rect.bottom - inset - 1};
  const win32::Pen pen(CreatePen(PS_SOLID, side >= 16 ? 2 : 1, GetSysColor(COLOR_BTNTEXT)));
  const win32::Selected selected_pen(dc, pen);
  // A hollow brush, so the rectangles below are outlines and the button face stays visible inside
  // them.
  const win32::Selected hollow(dc, GetStockObject(NULL_BRUSH));
  switch (which) {
    case CaptionButton::Close:
      MoveToEx(dc, s.left, s.top, nullptr);
      LineTo(dc, s.right, s.bottom);
      MoveToEx(dc, s.right, s.top, nullptr);
      LineTo(dc, s.left, s.bottom);
      break;
    case CaptionButton::Maximize:
      if (IsZoomed(record.hwnd)) {
        const int d = std::max<int>(2, (s.right - s.left) / 3);
        // The restore sign is two overlapping outlines, shifted by a third of the sign's width.
        // The added 1 is needed because Rectangle leaves out its right and bottom edge.
        Rectangle(dc, s.left + d, s.top, s.right + 1, s.bottom + 1 - d);
        Rectangle(dc, s.left, s.top + d, s.right + 1 - d, s.bottom + 1);
      } else {
        Rectangle(dc, s.left, s.top, s.right + 1, s.bottom + 1);
      }
      break;
    case CaptionButton::Minimize:
      MoveToEx(dc, s.left, s.bottom, nullptr);
      LineTo(dc, s.right + 1, s.bottom);
      break;
    case CaptionButton::None:
      break;
  }
}

void PaintCaption(const SkinWindowRecord& record, HDC dc) {
  const RECT band = CaptionBand(record);
  if (band.bottom <= 0) return;
  FillRect(dc, &band, GetSysColorBrush(COLOR_ACTIVECAPTION));
  LOGFONTW lf{};
  // The skin's font sizes are character heights in pixels.
  lf.lfHeight = -std::max(1, record.caption.font_size);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  const std::wstring face = win32::Wide(record.caption.font_name);
  // At most LF_FACESIZE - 1 characters are copied; the zeroed structure supplies the terminator,
  // so a long font name is cut and not overrun.
  std::copy_n(face.c_str(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  const win32::Font font(CreateFontIndirectW(&lf));
  const win32::SavedDc saved(dc);
  // The font is declared before `saved`, so at the end the DC gets its old font back before this
  // one is deleted.
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  const auto buttons = CaptionButtons(record);
  RECT text_area = band;
  text_area.left += 6;
  // The last entry is the leftmost button, so the text ends 4 pixels before it. With the leftmost
  // button at 333 the text area ends at 329, and a longer title gets an ellipsis.
  if (!buttons.empty()) text_area.right = buttons.back().second.left - 4;
  const std::wstring text = win32::Wide(GetWindowTextString(record.hwnd));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  // Painting and hit testing both take their rectangles from CaptionButtons, so a button acts
  // exactly where it is drawn.
  for (auto [which, rect] : buttons) PaintCaptionButton(record, dc, which, rect);
}

// What lies under a point of the client area: a caption button, the band
// (moves the window), a sizing edge, or the client itself.
LRESULT CaptionHitTest(const SkinWindowRecord& record, POINT point) {
  RECT client{};
  GetClientRect(record.hwnd, &client);
  constexpr int kEdge = 4;
  // The edges are tested before the caption buttons, so the outermost 4 pixels resize the window
  // even where a button reaches into them. A maximized window has no sizing edges.
  if (record.options.resizable.value_or(true) && !IsZoomed(record.hwnd)) {
    const bool left = point.x < kEdge;
    const bool right = point.x >= client.right - kEdge;
    const bool top = point.y < kEdge;
    const bool bottom = point.y >= client.bottom - kEdge;
    // The corners come first: a point at 2, 2 also meets the tests for left and top alone, which
    // would allow sizing in one direction only.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  const RECT band = CaptionBand(record);
  if (!PtInRect(&band, point)) return HTCLIENT;
  for (const auto& [which, rect] : CaptionButtons(record)) {
    if (!PtInRect(&rect, point)) continue;
    switch (which) {
      case CaptionButton::Close: return HTCLOSE;
      case CaptionButton::Maximize: return HTMAXBUTTON;
      case CaptionButton::Minimize: return HTMINBUTTON;
      case CaptionButton::None: break;
    }
  }
  return HTCAPTION;
}

// ---- background -------------------------------------------------------------------

void ComposeBackground(SkinWindowRecord& record, HDC dc) {
  RECT client{};
  GetClientRect(record.hwnd, &client);
  const bool stretched =
      record.options.background_mode.value_or(kDefaultBackgroundMode) == core::BackgroundMode::kStretched;
  // An opaque picture stretched over the whole area leaves nothing of the
  // fill to see (filling a window-sized area costs milliseconds under Wine).
  if (record.background.Empty() || !stretched || !record.background.Opaque()) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  }
  // A picture that is not stretched keeps its own size in the top left corner. The caption is
  // painted last because it lies over the picture.
  if (!record.background.Empty()) {
    if (stretched) {
      record.background.Draw(dc, 0, 0, client.right, client.bottom);
    } else {
      record.background.Draw(dc, 0, 0, record.background.Width(), record.background.Height());
    }
  }
  PaintCaption(record, dc);
}

// The composed background for the client area's size now; nullptr when it
// cannot be made (the background is then painted directly).
HBITMAP Composed(SkinWindowRecord& record) {
  RECT client{};
  GetClientRect(record.hwnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return nullptr;
  // The usual way out: erasing the window again at the same size needs no new drawing of picture
  // and text.
  if (record.composed && record.composed_size.cx == client.right && record.composed_size.cy == client.bottom) {
    return record.composed;
  }
  DropComposed(record);
  const win32::WindowDc screen(record.hwnd);
  win32::Bitmap bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
  const win32::MemoryDc memory(screen);
  if (!bitmap || !memory) return nullptr;
  {
    // The scope takes the bitmap out of the memory DC before it is stored. A bitmap can be
    // selected into only one DC at a time, and PaintBackground selects it into another.
    const win32::Selected selected(memory, bitmap);
    ComposeBackground(record, memory);
  }
  record.composed = std::move(bitmap);
  record.composed_size = SIZE{client.right, client.bottom};
  return record.composed;
}

void PaintBackground(SkinWindowRecord& record, HDC dc) {
  // When no bitmap can be made, the same picture is drawn straight into the target, only more
  // slowly.
  HBITMAP composed = Composed(record);
  if (!composed) {
    ComposeBackground(record, dc);
    return;
  }
  const win32::MemoryDc memory(dc);
  const win32::Selected selected(memory, composed);
  BitBlt(dc, 0, 0, record.composed_size.cx, record.composed_size.cy, memory, 0, 0, SRCCOPY);
}

// The background as it lies under the client area now, as a pattern brush
// for children that draw transparently.
HBRUSH BackgroundBrush(SkinWindowRecord& record) {
  if (record.background.Empty()) return nullptr;
  // Composed has to run before the brush is tested: after a change of size it drops the old brush,
  // and the next line then makes one from the new bitmap.
  HBITMAP composed = Composed(record);
  if (!composed) return nullptr;
  if (!record.background_brush) record.background_brush.reset(CreatePatternBrush(composed));
  // The record keeps ownership, so a caller may hand the brush to a child but must not delete it.
  return record.background_brush;
}

// ---- status bar -------------------------------------------------------------------

void LayoutStatusBar(SkinWindowRecord& record) {
  if (!record.status_bar) return;
  // The bar places itself at the bottom of its parent.
  SendMessageW(record.status_bar, WM_SIZE, 0, 0);
  RECT bar{};
  GetClientRect(record.status_bar, &bar);
  const int total = bar.right;
  int fixed = 0;
  int sharing = 0;
  for (const StatusBarItem& item : record.status_items) {
    // A negative width means a share of what is left. In a bar of 500 with widths 100, -1 and -1,
    // each share is (500 - 100) / 2 = 200, and the right edges are 100, 300 and 500. If the fixed
    // items need more than the bar has, the shares are 0.
    if (item.width < 0) {
      ++sharing;
    } else {
      fixed += item.width;
    }
  }
  const int share = sharing > 0 ? std::max(0, total - fixed) / sharing : 0;
  std::vector<int> edges;
  int right = 0;
  for (const StatusBarItem& item : record.status_items) {
    right += item.width < 0 ? share : item.width;
    edges.push_back(right);
  }
  // A lone edge of -1 makes one part that reaches to the right border of the bar.
  if (edges.empty()) edges.push_back(-1);
  SendMessageW(record.status_bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (std::size_t i = 0; i < record.status_items.size(); ++i) {
    std::wstring text = win32::Wide(record.status_items[i].text);
    SendMessageW(record.status_bar, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// The 1-based item under a point of the status bar's client area; 0 for none.
int StatusItemAt(HWND bar, POINT point) {
  const int parts = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
  for (int i = 0; i < parts; ++i) {
    RECT rect{};
    if (SendMessageW(bar, SB_GETRECT, i, reinterpret_cast<LPARAM>(&rect)) && PtInRect(&rect, point)) return i + 1;
  }
  return 0;
}

void BuildStatusBar(SkinWindowRecord& record, int window_index) {
  // Applying the skin again builds a new bar, so the old one has to go first. The field is then
  // cleared, because the height may now ask for no bar at all.
  if (record.status_bar && IsWindow(record.status_bar)) DestroyWindow(record.status_bar);
  record.status_bar = nullptr;
  if (record.options.status_bar_height <= 0) return;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (record.options.resizable.value_or(true)) style |= SBARS_SIZEGRIP;
  HWND bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", style, 0, 0, 0, 0, record.hwnd, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!bar) return;
  record.status_bar = bar;
  SendMessageW(bar, SB_SETMINHEIGHT, record.options.status_bar_height, 0);
  // The lambda keeps the window's index and not the record, since the bar can still get messages
  // after the record is gone.
  win32::Subclass(bar, [window_index](const win32::WindowMessage& m) -> LRESULT {
    // The bar handles the message first and the record is looked up afterwards, so the lookup sees
    // the state after that handling.
    const LRESULT result = win32::CallNext(m);
    SkinWindowRecord* record = RecordAt(window_index);
    if (!record || record->status_bar != m.hwnd) return result;
    StatusRoutine routine;
    switch (m.msg) {
      case WM_LBUTTONDOWN: routine = record->status_left; break;
      case WM_RBUTTONDOWN: routine = record->status_right; break;
      case WM_LBUTTONDBLCLK: routine = record->status_double; break;
      default: return result;
    }
    // The casts keep the sign of the coordinates; a point left of or above the bar would otherwise
    // turn into a large positive number.
    const int item = StatusItemAt(m.hwnd, POINT{static_cast<short>(LOWORD(m.lparam)),
                                                 static_cast<short>(HIWORD(m.lparam))});
    // A copy: the routine may replace the record's routines.
    if (item > 0 && routine) routine(item);
    return result;
  });
  LayoutStatusBar(record);
}

// ---- size limits ------------------------------------------------------------------

void ClampSize(const SizeLimits& limits, int& width, int& height) {
  // The lower limit is applied first. With limits of 200 and 1024, a width of 150 becomes 200 and
  // 1500 becomes 1024. An upper limit below the lower one is left out, so the result never falls
  // under the minimum.
  width = std::max(width, limits.min_width);
  height = std::max(height, limits.min_height);
  if (limits.max_width >= limits.min_width) width = std::min(width, limits.max_width);
  if (limits.max_height >= limits.min_height) height = std::min(height, limits.max_height);
}

// ---- the skinned window procedure -------------------------------------------------

LRESULT SkinWindowProc(int index, const win32::WindowMessage& m) {
  SkinWindowRecord* record = RecordAt(index);
  // After the record is gone, messages pass through unchanged.
  if (!record || record->hwnd != m.hwnd) return win32::CallNext(m);
  switch (m.msg) {
    case WM_ERASEBKGND:
      PaintBackground(*record, reinterpret_cast<HDC>(m.wparam));
      return 1;
    case WM_NCHITTEST: {
      // Only points Windows takes for client area are judged here; hits on a real frame keep their
      // own result.
      const LRESULT hit = win32::CallNext(m);
      if (hit != HTCLIENT) return hit;
      // The coordinates are screen coordinates and can be negative on a monitor to the left of or
      // above the main one, so the sign must be kept.
      POINT point{static_cast<short>(LOWORD(m.lparam)), static_cast<short>(HIWORD(m.lparam))};
      ScreenToClient(m.hwnd, &point);
      return CaptionHitTest(*record, point);
    }
    case WM_NCLBUTTONDOWN:
      // The caption buttons act on the press: the window has no frame of
      // Windows' own whose buttons could be tracked.
      switch (m.wparam) {
        case HTCLOSE:
          // Posted and not sent, so closing starts only after this message has been dealt with.
          // The record could otherwise be destroyed while this routine still runs.
          PostMessageW(m.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
          return 0;
        case HTMAXBUTTON:
          PostMessageW(m.hwnd, WM_SYSCOMMAND, IsZoomed(m.hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
          return 0;
        case HTMINBUTTON:
          PostMessageW(m.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
          return 0;
        default:
          break;
      }
      break;
    case WM_SETTEXT: {
      const LRESULT result = win32::CallNext(m);
      // The title is part of the composed bitmap, so invalidating the band alone would show the
      // old text again.
      DropComposed(*record);
      const RECT band = CaptionBand(*record);
      InvalidateRect(m.hwnd, &band, TRUE);
      return result;
    }
    case WM_PRINTCLIENT:
      // Lets a child or a caller that prints the window get the same background as on the screen.
      PaintBackground(*record, reinterpret_cast<HDC>(m.wparam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const LRESULT brush = win32::CallNext(m);
      // Children the form draws transparently (it lends them its own
      // brush, not a system one) show the background picture instead.
      if (!brush || record->background.Empty()) return brush;
      const auto given = reinterpret_cast<HBRUSH>(brush);
      // A system brush means the child has a solid background of its own, so its answer stands.
      if (given == GetSysColorBrush(COLOR_BTNFACE) || given == GetSysColorBrush(COLOR_WINDOW)) return brush;
      HBRUSH background = BackgroundBrush(*record);
      if (!background) return brush;
      POINT origin{0, 0};
      MapWindowPoints(reinterpret_cast<HWND>(m.lparam), m.hwnd, &origin, 1);
      // Brush patterns are lined up with the DC's origin. For a child at 30, 50 the brush origin
      // becomes -30, -50, so the child's top left pixel shows the picture's pixel at 30, 50 and
      // the background runs on without a seam.
      SetBrushOrgEx(reinterpret_cast<HDC>(m.wparam), -origin.x, -origin.y, nullptr);
      return reinterpret_cast<LRESULT>(background);
    }
    case WM_SIZE: {
      const LRESULT result = win32::CallNext(m);
      // Dropped before the redraw below, so the erase that follows composes for the new size. The
      // children are redrawn only when there is a picture for them to show.
      DropComposed(*record);
      LayoutStatusBar(*record);
      // Stretched picture and caption band follow the size, and so do the
      // children drawn over them.
      RedrawWindow(m.hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | (record->background.Empty() ? 0 : RDW_ALLCHILDREN));
      return result;
    }
    case WM_GETMINMAXINFO: {
      const LRESULT result = win32::CallNext(m);
      if (record->limits.enabled) {
        auto* info = reinterpret_cast<MINMAXINFO*>(m.lparam);
        info->ptMinTrackSize = POINT{record->limits.min_width, record->limits.min_height};
        info->ptMaxTrackSize = POINT{record->limits.max_width, record->limits.max_height};
      }
      return result;
    }
    case WM_SIZING: {
      // The limits hold also for frames Windows does not size itself.
      if (record->limits.enabled) {
        auto* rect = reinterpret_cast<RECT*>(m.lparam);
        int width = rect->right - rect->left;
        int height = rect->bottom - rect->top;
        ClampSize(record->limits, width, height);
        // The edge being dragged gives way and the opposite one stays. When the left edge is
        // dragged to give 500 to 600 and the minimum is 200, the left edge goes back to 400;
        // moving the right edge instead would push the window along.
        if (m.wparam == WMSZ_LEFT || m.wparam == WMSZ_TOPLEFT || m.wparam == WMSZ_BOTTOMLEFT) {
          rect->left = rect->right - width;
        } else {
          rect->right = rect->left + width;
        }
        if (m.wparam == WMSZ_TOP || m.wparam == WMSZ_TOPLEFT || m.wparam == WMSZ_TOPRIGHT) {
          rect->top = rect->bottom - height;
        } else {
          rect->bottom = rect->top + height;
        }
      }
      win32::CallNext(m);
      // TRUE tells Windows that the rectangle was handled here and may have been changed.
      return TRUE;
    }
    case WM_WINDOWPOSCHANGING: {
      // A frameless pop-up is not sized by Windows' own limits; MoveWindow
      // and SetWindowPos keep to the record's.
      auto* pos = reinterpret_cast<WINDOWPOS*>(m.lparam);
      // Must happen before the message goes on, so that later handlers see the limited size.
      // Minimized and maximized windows are left out because Windows chooses their sizes.
      if (record->limits.enabled && !(pos->flags & SWP_NOSIZE) && !IsIconic(m.hwnd) && !IsZoomed(m.hwnd)) {
        ClampSize(record->limits, pos->cx, pos->cy);
      }
      return win32::CallNext(m);
    }
    case WM_NCDESTROY: {
      // The rest of the chain runs first, while the record still exists. The slot is emptied last,
      // and `record` must not be used after that.
      const LRESULT result = win32::CallNext(m);
      RemovePropW(m.hwnd, kWindowIndexProperty);
      ReleaseRecord(*record);
      Module().table[index - 1].reset();
      return result;
    }
    default:
      break;
  }
  return win32::CallNext(m);
}

// ---- skinned buttons --------------------------------------------------------------

void PaintButton(const ButtonRecord& button, HDC dc) {
  RECT rect{};
  GetClientRect(button.hwnd, &rect);
  const LRESULT state = SendMessageW(button.hwnd, BM_GETSTATE, 0, 0);
  const bool pushed = (state & BST_PUSHED) != 0;
  const bool enabled = IsWindowEnabled(button.hwnd) != FALSE;
  UINT frame = DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
  // The hot look is left out while the button is pressed, so the pressed face shows.
  if (button.hover && !pushed) frame |= DFCS_HOT;
  DrawFrameControl(dc, &rect, DFC_BUTTON, frame);
  RECT inner = rect;
  InflateRect(&inner, -2, -2);
  // The contents move with the pressed face, one pixel right and down.
  if (pushed) OffsetRect(&inner, 1, 1);
  const bool picture = button.draw_picture && !button.picture.Empty();
  if (picture && !button.text.empty()) {
    // Picture and caption side by side: the picture in a square at the
    // left, as high as the button, the caption in what is left.
    const int side = std::min<int>(inner.bottom - inner.top, (inner.right - inner.left) / 2);
    const RECT square{inner.left + 1, inner.top, inner.left + 1 + side, inner.bottom};
    button.picture.DrawFitted(dc, square);
    inner.left = square.right;
  } else if (picture) {
    button.picture.DrawFitted(dc, inner);
  }
  if (!button.text.empty()) {
    const win32::Selected font(dc, reinterpret_cast<HFONT>(SendMessageW(button.hwnd, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? button.text_colour : GetSysColor(COLOR_GRAYTEXT));
    std::wstring text = win32::Wide(button.text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The focus frame stays hidden while Windows hides keyboard cues, as it usually does until the
  // keyboard is used.
  if (GetFocus() == button.hwnd && !(SendMessageW(button.hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    RECT focus = rect;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(dc, &focus);
  }
}

LRESULT ButtonProc(const std::shared_ptr<ButtonRecord>& button, int window_index, const win32::WindowMessage& m) {
  if (SkinWindowRecord* record = RecordAt(window_index); record && record->tooltip && IsWindow(record->tooltip)) {
    if (m.msg == WM_MOUSEMOVE || m.msg == WM_LBUTTONDOWN || m.msg == WM_LBUTTONUP || m.msg == WM_RBUTTONDOWN ||
        m.msg == WM_RBUTTONUP) {
      // The tool is registered without TTF_SUBCLASS, so the tool-tip window sees the mouse only
      // through these relayed messages. Without them the tip would not appear.
      MSG relayed{m.hwnd, m.msg, m.wparam, m.lparam, 0, {0, 0}};
      SendMessageW(record->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
  }
  switch (m.msg) {
    case WM_ERASEBKGND:
      // PaintButton covers the face itself; erasing first would only cause flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m.hwnd, &ps);
      PaintButton(*button, dc);
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintButton(*button, reinterpret_cast<HDC>(m.wparam));
      return 0;
    case WM_MOUSEMOVE:
      // Windows reports the leaving mouse once per request, so the flag makes sure one request is
      // made for each visit. It also limits the repaint to the first move.
      if (!button->hover) {
        button->hover = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m.hwnd, 0};
        TrackMouseEvent(&track);
        InvalidateRect(m.hwnd, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      button->hover = false;
      InvalidateRect(m.hwnd, nullptr, FALSE);
      break;
    case WM_SETTEXT: {
      // The new text must be in place before it is read back into the entry.
      const LRESULT result = win32::CallNext(m);
      button->text = GetWindowTextString(m.hwnd);
      InvalidateRect(m.hwnd, nullptr, FALSE);
      return result;
    }
    case BM_SETSTATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      // An owner-drawn button asks its parent to draw on these; the skin
      // draws it itself, so it repaints.
      const LRESULT result = win32::CallNext(m);
      InvalidateRect(m.hwnd, nullptr, FALSE);
      return result;
    }
    case WM_NCDESTROY: {
      const LRESULT result = win32::CallNext(m);
      RemovePropW(m.hwnd, kOwnerIndexProperty);
      RemovePropW(m.hwnd, kWindowIndexProperty);
      RemovePropW(m.hwnd, kTextColourProperty);
      // The entry keeps its place: the other buttons' positions stay valid.
      button->hwnd = nullptr;
      button->picture.Reset();
      return result;
    }
    default:
      break;
  }
  return win32::CallNext(m);
}

HWND EnsureTooltip(SkinWindowRecord& record) {
  if (record.tooltip && IsWindow(record.tooltip)) return record.tooltip;
  // Made on the first tip and owned by the skinned window, so Windows destroys it together with
  // that window. One tool-tip window serves all the buttons of the window.
  record.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, record.hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
  return record.tooltip;
}

void SetButtonTip(SkinWindowRecord& record, HWND button, const std::string& tip) {
  HWND tooltip = EnsureTooltip(record);
  if (!tooltip) return;
  std::wstring text = win32::Wide(tip);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // With this flag `uId` holds the button's handle and the tool covers the whole button, so no
  // rectangle has to be kept up to date.
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = record.hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = text.data();
  // A second call for the same button replaces its text. (The probe gets
  // a buffer of its own: the tool-tip copies the old text into it.)
  wchar_t old_text[80]{};
  TTTOOLINFOW probe = tool;
  probe.lpszText = old_text;
  // A tool is known by its `hwnd` and `uId` together, so the probe finds exactly this button's
  // tool.
  if (SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&probe))) {
    SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void EnsureInitialised() {
  if (!Module().initialised) InitSkinModule();
}

}  // namespace

// ---- the interface ----------------------------------------------------------------

void InitSkinModule() {
  ModuleState& module = Module();
  if (module.initialised) return;
  // Set before the work below, so a further call returns at once and nothing is set up twice.
  module.initialised = true;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // GDI+ for the graphics layer, before the first window; it is shut down
  // at exit, after the windows and the global objects are gone.
  graphics::StartGdiplus();
  module.default_icon = LoadIconW(nullptr, IDI_APPLICATION);
  module.hand = LoadCursorW(nullptr, IDC_HAND);
  module.ibeam = LoadCursorW(nullptr, IDC_IBEAM);
  module.size_we = LoadCursorW(nullptr, IDC_SIZEWE);
  module.background_mode = kDefaultBackgroundMode;
}

void ApplyWindowSkin(HWND window, const WindowSkinOptions& options) {
  if (!window || !IsWindow(window)) return;
  EnsureInitialised();
  ModuleState& module = Module();
  SkinWindowRecord* record = RecordOfWindow(window);
  int index = 0;
  // A window that is already skinned keeps its record and index. Its caption style, size limits,
  // routines and attached buttons survive; the options, the background and the status bar are
  // replaced.
  if (record) {
    index = IndexProperty(window, kWindowIndexProperty);
  } else {
    module.table.push_back(std::make_unique<SkinWindowRecord>());
    index = static_cast<int>(module.table.size());
    record = module.table.back().get();
    record->hwnd = window;
    SetIndexProperty(window, kWindowIndexProperty, index);
    // The lambda holds the index by value, and SkinWindowProc looks the record up with it each
    // time.
    record->subclass =
        win32::Subclass(window, [index](const win32::WindowMessage& m) { return SkinWindowProc(index, m); });
    if (!record->subclass) {
      // Not a window of this thread: it gets no record rather than one
      // that nothing keeps up to date.
      RemovePropW(window, kWindowIndexProperty);
      // The failed record is the last one in the table, so removing it shifts no other index.
      module.table.pop_back();
      return;
    }
  }

  WindowSkinOptions& o = record->options;
  o = options;
  // From here on each optional setting gets its default, so that code reading the record need not
  // know what the caller left out.
  o.caption_height = std::max(options.caption_height, kMinimumCaptionHeight);
  o.show_close = options.show_close.value_or(true);
  o.resizable = options.resizable.value_or(true);
  o.help_button = options.help_button.value_or(false);
  o.main_menu_button = options.main_menu_button.value_or(false);
  o.show_caption = options.show_caption.value_or(true);
  o.flat_caption_band = options.flat_caption_band.value_or(false);
  o.status_items = options.status_items.value_or(std::vector<StatusBarItem>{});
  o.background_mode = options.background_mode.value_or(module.background_mode);
  o.caption_band_alpha = options.caption_band_alpha.value_or(255);
  o.hide_caption_icon = options.hide_caption_icon.value_or(false);
  o.drag_from_client = options.drag_from_client.value_or(true);
  o.background_nine_grid = nullptr;  // the caller's object; a copy is kept below
  if (options.background_nine_grid && options.background_nine_grid->Loaded()) {
    // Copied because the caller's image may be gone by the next paint. Without a loaded image the
    // record gets an empty one, so an earlier picture does not stay.
    record->nine_grid = *options.background_nine_grid;
  } else {
    record->nine_grid = NineGridImage{};
  }

  ReleaseRecord(*record);
  record->background.Load(options.background);
  record->status_items = *o.status_items;
  // The status items must be stored before this, because building the bar lays them out at once.
  BuildStatusBar(*record, index);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Changes only the values that are given; the others stay from earlier calls. Returns 0 when the
// window has no record.
int SetSkinWindowCaptionStyle(HWND window, const CaptionStyle& style) {
  SkinWindowRecord* record = RecordOfWindow(window);
  if (!record) return 0;
  CaptionStyleValues& c = record->caption;
  if (style.font_name) c.font_name = *style.font_name;
  if (style.font_size) c.font_size = *style.font_size;
  if (style.text_colour) c.text_colour = *style.text_colour;
  if (style.second_colour) c.second_colour = *style.second_colour;
  if (style.font_style) c.font_style = *style.font_style;
  if (style.glow_text) c.glow_text = *style.glow_text;
  // The caption is painted into the composed bitmap, so a new font shows only after that bitmap is
  // made again.
  DropComposed(*record);
  const RECT band = CaptionBand(*record);
  InvalidateRect(window, &band, TRUE);
  return 1;
}

int SetSkinWindowSizeLimits(HWND window, std::optional<int> min_width, std::optional<int> min_height,
                            std::optional<int> max_width, std::optional<int> max_height) {
  SkinWindowRecord* record = RecordOfWindow(window);
  if (!record) return 0;
  SizeLimits& l = record->limits;
  // Unlike the caption style, each call sets all four limits. One that is not given goes back to
  // 200, 150 or the screen size, not to its former value.
  l.enabled = true;
  l.min_width = min_width.value_or(200);
  l.min_height = min_height.value_or(150);
  l.max_width = max_width.value_or(GetSystemMetrics(SM_CXSCREEN));
  l.max_height = max_height.value_or(GetSystemMetrics(SM_CYSCREEN));
  return 1;
}

int SetSkinWindowCloseEffect(HWND window, core::CloseEffect effect) {
  SkinWindowRecord* record = RecordOfWindow(window);
  if (!record) return 0;
  // Out-of-range values move to the nearest end: 12 becomes 9, and -3 becomes 0.
  record->close_effect = static_cast<core::CloseEffect>(std::clamp(static_cast<int>(effect), 0, 9));
  return 1;
}

std::optional<core::CloseEffect> SkinWindowCloseEffect(HWND window) {
  SkinWindowRecord* record = RecordOfWindow(window);
  if (!record) return std::nullopt;
  return record->close_effect;
}

int AttachSkinToButton(HWND button, std::string_view picture, bool draw_picture, std::optional<std::string> tip,
                       std::optional<COLORREF> text_colour, std::optional<int> second_colour, bool gloss,
                       const NineGridImage& image) {
  if (!button || !IsWindow(button)) return 0;
  // The search starts at the parent and climbs, so a button inside a container still finds its
  // skinned window.
  const int window_index = FindSkinnedAncestorIndex(GetParent(button));
  SkinWindowRecord* record = RecordAt(window_index);
  if (!record) return 0;

  std::shared_ptr<ButtonRecord> entry;
  // A button already attached to this window keeps its entry, its position and its subclass; only
  // its look is updated.
  for (const auto& b : record->buttons) {
    if (b->hwnd == button) entry = b;
  }
  const bool fresh = !entry;
  if (fresh) {
    entry = std::make_shared<ButtonRecord>();
    entry->hwnd = button;
    record->buttons.push_back(entry);
  }
  entry->kind = 1;
  entry->picture_bytes = std::string(picture);
  entry->picture.Load(entry->picture_bytes);
  entry->draw_picture = draw_picture;
  entry->text = GetWindowTextString(button);
  entry->text_colour = text_colour.value_or(0);
  entry->second_colour = second_colour.value_or(-1);
  entry->gloss = gloss;
  // An image that is not loaded leaves the earlier one in place, and so does an empty tip below.
  // The other settings are replaced in each call.
  if (image.Loaded()) entry->nine_grid = image;
  SetIndexProperty(button, kTextColourProperty, static_cast<INT_PTR>(entry->text_colour));
  if (tip && !tip->empty()) SetButtonTip(*record, button, *tip);

  const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
  // Only the type bits change. As an owner-drawn button it leaves its look to others, and
  // ButtonProc supplies the picture.
  const LONG_PTR owner_drawn = (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW;
  if (owner_drawn != style) SetWindowLongPtrW(button, GWL_STYLE, owner_drawn);

  if (fresh) {
    // Done for new entries only: a second subclass would run ButtonProc twice for each message.
    // The position is the list size after the push, so the first button gets 1.
    SetIndexProperty(button, kOwnerIndexProperty, window_index);
    SetIndexProperty(button, kWindowIndexProperty, static_cast<INT_PTR>(record->buttons.size()));
    entry->subclass = win32::Subclass(button, [entry, window_index](const win32::WindowMessage& m) {
      return ButtonProc(entry, window_index, m);
    });
  }
  InvalidateRect(button, nullptr, TRUE);
  return 1;
}

void AttachSkinToButton(gui::Control& button, std::string picture, bool draw_picture, std::optional<std::string> tip,
                        std::optional<COLORREF> text_colour, std::optional<int> second_colour, bool gloss,
                        const NineGridImage& image) {
  // The window may come long after this call, so the lambda owns copies of everything, including
  // the picture bytes the other overload takes as a view.
  button.WhenWindowMade([picture = std::move(picture), draw_picture, tip = std::move(tip), text_colour, second_colour,
                         gloss, image](HWND window) {
    AttachSkinToButton(window, picture, draw_picture, tip, text_colour, second_colour, gloss, image);
  });
}

void SetSkinControlOptions(bool auto_attach, std::optional<int> alpha, std::optional<bool> trackbar_frame) {
  ModuleState& module = Module();
  module.auto_attach = auto_attach;
  module.control_alpha = alpha.value_or(160);
  // Transparency follows from an alpha being given at all: 160 passed in turns it on, while the
  // default of 160 leaves it off.
  module.transparent_controls = alpha.has_value();
  module.trackbar_frame = trackbar_frame.value_or(true);
}

void SetLayeredStyle(HWND window, std::optional<bool> click_through) {
  if (!window || !IsWindow(window)) return;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  LONG_PTR wanted = style | WS_EX_LAYERED;
  // Click-through is only ever added here; a later call with false does not take it away.
  if (click_through.value_or(false)) wanted |= WS_EX_TRANSPARENT;
  if (wanted != style) SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
}

int SetSkinRecordOptions(HWND window, std::optional<StatusRoutine> status_left,
                         std::optional<StatusRoutine> status_right, std::optional<StatusRoutine> status_double) {
  SkinWindowRecord* record = RecordOfWindow(window);
  if (!record) return 0;
  // A routine that is not given stays as it was. The status bar reads the record at each click, so
  // a change holds from the next click on.
  if (status_left) record->status_left = std::move(*status_left);
  if (status_right) record->status_right = std::move(*status_right);
  if (status_double) record->status_double = std::move(*status_double);
  return 1;
}

void AttachSkinToContainerOnce(HWND container, std::optional<bool> owns_background, COLORREF background,
                               std::optional<int> alpha, std::optional<bool> framed) {
  if (!container || !IsWindow(container)) return;
  SkinWindowRecord* record = RecordAt(FindSkinnedAncestorIndex(GetParent(container)));
  if (!record) return;
  for (const ContainerRecord& c : record->containers) {
    // The first registration wins: a repeated call leaves colour, alpha and frame as they were.
    if (c.hwnd == container) return;
  }
  ContainerRecord entry;
  entry.hwnd = container;
  entry.owns_background = owns_background.value_or(true);
  entry.background = background;
  // Limited to 0 to 255, so 300 is stored as 255.
  entry.alpha = std::clamp(alpha.value_or(255), 0, 255);
  entry.framed = framed.value_or(false);
  record->containers.push_back(entry);
}

void AttachSkinToContainerOnce(gui::Control& container, std::optional<bool> owns_background, COLORREF background,
                               std::optional<int> alpha, std::optional<bool> framed) {
  container.WhenWindowMade(
      [=](HWND window) { AttachSkinToContainerOnce(window, owns_background, background, alpha, framed); });
}

void AttachSkinToCommonControl(HWND control, std::optional<std::string> font_name, std::optional<int> font_size,
                               std::optional<COLORREF> colour) {
  if (!control || !IsWindow(control)) return;
  SkinWindowRecord* record = RecordAt(FindSkinnedAncestorIndex(GetParent(control)));
  if (!record) return;
  for (CommonControlRecord& c : record->common_controls) {
    if (c.hwnd == control) {
      // A repeated attach replaces all three values, and one that is not given clears the earlier
      // one.
      c.font_name = std::move(font_name);
      c.font_size = font_size;
      c.colour = colour;
      return;
    }
  }
  record->common_controls.push_back(CommonControlRecord{control, std::move(font_name), font_size, colour});
}

int FindSkinnedAncestorIndex(HWND window) {
  for (HWND w = window; w; w = GetAncestor(w, GA_PARENT)) {
    // RecordOfWindow decides and not the property alone, because skinned buttons on the way up
    // carry the same property with another meaning. The window itself is tested first, and 0 means
    // nothing was found.
    if (RecordOfWindow(w)) return IndexProperty(w, kWindowIndexProperty);
    if (w == GetDesktopWindow()) break;
  }
  return 0;
}

int FindSkinButtonIndex(int window_index, HWND button) {
  SkinWindowRecord* record = RecordAt(window_index);
  // A null handle must be refused here, because entries of destroyed buttons hold null and would
  // match it.
  if (!record || !button) return 0;
  for (std::size_t i = 0; i < record->buttons.size(); ++i) {
    if (record->buttons[i]->hwnd == button) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string GetWindowTextString(HWND window) {
  if (!window || !IsWindow(window)) return {};
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // One place more than the length, for the terminator GetWindowTextW writes. The text is then cut
  // to the number copied, since the reported length can be larger than the real one.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(0, copied)));
  return win32::Narrow(text);
}

HWND SkinStatusBarWindow(HWND window) {
  SkinWindowRecord* record = RecordOfWindow(window);
  return record ? record->status_bar : nullptr;
}

HWND SkinTooltipWindow(HWND window) {
  SkinWindowRecord* record = RecordOfWindow(window);
  return record ? record->tooltip : nullptr;
}

bool SkinContainerRegistered(HWND container) {
  // A null container gives index 0, for which there is no record, so the answer is false.
  SkinWindowRecord* record = RecordAt(FindSkinnedAncestorIndex(container ? GetParent(container) : nullptr));
  if (!record) return false;
  return std::any_of(record->containers.begin(), record->containers.end(),
                     [container](const ContainerRecord& c) { return c.hwnd == container; });
}

bool SkinCaptionStyleOf(HWND window, CaptionStyleValues* out) {
  SkinWindowRecord* record = RecordOfWindow(window);
  if (!record) return false;
  // `out` may be null when the caller only wants to know whether the window is skinned.
  if (out) *out = record->caption;
  return true;
}

}  // namespace skin
