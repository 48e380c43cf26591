/*
 * Runs a grouped list inside an existing window by subclassing it and turning its messages into
 * hit tests and state changes on list_. Layout goes one way: client size into list_, its layout
 * pass, then the resulting scroll values into the bar. Painting goes through buffer_, a picture of
 * the whole client area: a full paint rebuilds it, a row repaint patches one band, and WM_PAINT
 * merely copies it while the redraw flag is clear. Pointer code changes state and repaints first,
 * and collects the user's handlers as deferred calls, which run last because a handler may destroy
 * the window or this object.
 */
#include "controls/grouplist/skin_group_list.hpp"

#include <utility>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "skin/background_painter.hpp"
#include "skin/container_paint.hpp"
#include "skin/container_record.hpp"
#include "skin/core/arrow_glyphs.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/options.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/core/shape_paint.hpp"
#include "skin/skin_module.hpp"

namespace controls {

using graphics::GfxGraphics;
using grouplist::ElementRef;
using grouplist::ItemRecord;
using skin::core::ColorRefToArgb;

namespace {

// Id of the one tooltip tool, which is moved from badge to badge.
constexpr UINT kBadgeTool = 1;

// The halves are signed: 0xFFFF must read as -1, a point just left of or above the client area,
// not as 65535.
int SignedLow(LPARAM l) { return static_cast<short>(LOWORD(l)); }
int SignedHigh(LPARAM l) { return static_cast<short>(HIWORD(l)); }

std::uint8_t Alpha(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The element a hit names, in its row's own list (column 1) or in the
// row's cell column - 1.
const grouplist::ElementRecord* ElementAt(const grouplist::GroupList& list, const ElementRef& ref) {
  const grouplist::GroupRecord* group = list.Group(ref.group);
  if (!group) return nullptr;
  // Item 0 stands for the header, so a null item is an error only when an item number was given;
  // the next line tells the two apart.
  const grouplist::ItemRecord* item = ref.item > 0 ? group->Item(ref.item) : nullptr;
  if (ref.item > 0 && !item) return nullptr;
  const grouplist::ElementLine& own = item ? item->elements : group->elements;
  const std::vector<grouplist::CellRecord>& cells = item ? item->cells : group->cells;
  if (ref.column == 1) return own.At(ref.element);
  // Column 2 is cells[0]. With three cells, columns 2 to 4 are valid, while column 5 gives 5 - 2 =
  // 3, which is past the end.
  if (ref.column < 2 || ref.column - 2 >= static_cast<int>(cells.size())) return nullptr;
  return cells[static_cast<std::size_t>(ref.column - 2)].elements.At(ref.element);
}

void ShowHand() {
  HCURSOR hand = skin::core::SkinModuleResources().hand_cursor;
  SetCursor(hand ? hand : LoadCursorW(nullptr, IDC_HAND));
}

}  // namespace

// The painter is handed the member list_ itself. Create and OnDetach reset the list by assigning
// into it, so the object the painter was given stays the same one.
SkinGroupList::SkinGroupList() : ControlBase(kGroupListProperties), painter_(list_, pictures_) {}

// The flag is cleared first: a Run still on the stack holds its own share of it and learns from it
// that the object is gone.
SkinGroupList::~SkinGroupList() {
  *alive_ = false;
  Detach();
}

int SkinGroupList::Create(HWND window, const grouplist::CreateOptions& options) {
  // 0 means failure throughout: already attached, no window, or a later step that could not be
  // completed.
  if (Bound() || !window || !IsWindow(window)) return 0;
  list_ = grouplist::GroupList{};
  list_.Create(options);
  list_.SetView(this);
  list_.SetPictureSource(&pictures_);
  list_.SetTextMeasurer(&measurer_);
  // Pressed and hovered rows are lit in the skin's accent.
  const COLORREF accent = skin::core::SkinModuleOptions().accent_color;
  list_.SetColours(static_cast<grouplist::Colour>(accent), std::nullopt, static_cast<grouplist::Colour>(accent),
                   std::nullopt);
  // Collapsed groups show a chevron pointing right, expanded ones one
  // pointing down.
  list_.SetGroupGlyphs(skin::core::ArrowGlyphPng(skin::core::ArrowDirection::kRight),
                       skin::core::ArrowGlyphPng(skin::core::ArrowDirection::kDown));

  // The bar takes the window first, so that the list hears every message
  // before it. It fills with the list's own background.
  const grouplist::GroupList::Options& o = list_.options();
  // A negative background means the list has none, so the bar gets black instead of a negative
  // number turned into a colour. If the bar fails, the list is emptied again and nothing stays
  // half set up.
  if (!bar_.Create(window, {.minimum = 0,
                            .position = 0,
                            .back_colour = static_cast<COLORREF>(o.background < 0 ? 0 : o.background),
                            .back_alpha = Alpha(o.background_alpha)})) {
    list_ = grouplist::GroupList{};
    return 0;
  }
  bar_.SetChangeHandler([this](HWND, int position) { OnNotify(0, position); });
  // On failure the steps so far are undone, the bar included, since its change handler holds this
  // object.
  if (!AttachSubclassed(window)) {
    bar_.Destroy();
    list_ = grouplist::GroupList{};
    return 0;
  }
  tips_.Create(window);
  // The tool starts on an empty rectangle, which contains no point; ShowBadgeTip gives it a real
  // place and text.
  const RECT nowhere{0, 0, 0, 0};
  tips_.AddTool(kBadgeTool, "", &nowhere);
  // The first layout waits until the bar exists, because SyncScrollBar does nothing without one.
  LayOut();
  return RegistryIndex();
}

void SkinGroupList::Destroy() { Detach(); }

void SkinGroupList::OnDetach() {
  // The back buffer goes with the window: nothing else would free it.
  skin::core::ReleaseMemoryDc(std::exchange(buffer_, nullptr));
  // Describes how buffer_ was filled, so it is reset together with it.
  skinned_background_ = false;
  if (tips_.Handle()) tips_.DelTool(kBadgeTool);
  bar_.Destroy();
  // The records go before the pictures, so no record is left naming a grey copy that has been
  // dropped.
  list_ = grouplist::GroupList{};
  pictures_.Clear();
  tracking_armed_ = false;
  left_button_down_ = false;
}

void SkinGroupList::Redraw() {
  if (!Bound()) return;
  // Lays out first because RepaintList only syncs the bar and invalidates; the drawing itself
  // waits for WM_PAINT.
  LayOut();
  RepaintList();
}

void SkinGroupList::OnNotify(std::int32_t, std::int32_t) {
  if (!Bound()) return;
  // The arguments are ignored and the bar is asked instead. The list must take the position before
  // LayOut, or SyncScrollBar would see a difference and move the bar back. Painting happens at
  // once, so the rows follow the thumb.
  list_.SetScrollPosition(bar_.Position());
  LayOut();
  Paint(nullptr);
}

// ---- Layout -----------------------------------------------------------------------

grouplist::RowCanvas SkinGroupList::Canvas() const {
  // Stays 0 x 0 without a window.
  RECT client{};
  if (Window()) GetClientRect(Window(), &client);
  return {static_cast<int>(client.right), static_cast<int>(client.bottom)};
}

void SkinGroupList::LayOut() {
  const grouplist::RowCanvas canvas = Canvas();
  // The order matters: the layout works from the client size, and the bar needs the scroll values
  // the layout produces.
  list_.SetClientSize(canvas.client_width, canvas.client_height);
  list_.Layout();
  SyncScrollBar();
}

void SkinGroupList::SyncScrollBar() {
  if (!bar_.Bound()) return;
  const grouplist::ScrollValues& s = list_.scroll();
  bar_.SetShown(s.shown);
  bar_.SetParameters({.maximum = s.maximum, .line_step = s.step, .page_step = s.page});
  bar_.SetBarHeight(s.track_length);
  bar_.SetThumbHeight(s.thumb_length);
  // The layout puts the list back to its top when everything fits.
  if (bar_.Position() != s.position) bar_.SetPosition(s.position);
}

void SkinGroupList::RepaintList() {
  SyncScrollBar();
  // The flag makes WM_PAINT rebuild the buffer; an invalidation alone would copy the old picture.
  // No layout is done here, as the list has already done its own before calling.
  SetRedrawFlag(true);
  if (Window()) InvalidateRect(Window(), nullptr, FALSE);
}

// ---- Painting ---------------------------------------------------------------------

std::optional<grouplist::Rect> SkinGroupList::RowBand(int group, int item, const grouplist::RowCanvas& canvas) const {
  return painter_.RowClip(group, item, canvas);
}

void SkinGroupList::CopyToWindow(HDC target, const RECT& area) {
  // Buffer and client area share one origin, so the same coordinates serve as source and target.
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, buffer_, area.left, area.top,
         SRCCOPY);
}

void SkinGroupList::FillBackground(GfxGraphics& g, float x, float y, float width, float height) {
  const grouplist::GroupList::Options& o = list_.options();
  // With no background of its own, the list leaves what already lies in the buffer visible.
  if (o.background < 0) return;
  graphics::GfxSolidBrush fill;
  if (fill.Create(ColorRefToArgb(static_cast<COLORREF>(o.background), Alpha(o.background_alpha))))
    g.FillRectangle(fill, x, y, width, height);
}

void SkinGroupList::Render(GfxGraphics& g, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  g.SetClipRect(0, 0, w, h, 0);
  FillBackground(g, 0, 0, w, h);
  if (list_.options().border) {
    graphics::GfxPen dark;
    // A one-pixel line at w - 1 falls on the last column: for a width of 200 the right edge is at
    // x = 199, and the light inner outline ends at 1 + 197 = 198.
    if (dark.Create(ColorRefToArgb(0x000000, 80), 1.0f)) g.DrawRectangle(dark, 0, 0, w - 1, h - 1);
    skin::core::Outline(g, skin::core::RoundPath({1, 1, w - 3, h - 3}, 3), ColorRefToArgb(0xFFFFFF, 120));
  }
  // Rows above the visible band are drawn and fall outside the clip; the
  // first row that starts below it ends the walk.
  const grouplist::RowCanvas canvas{width, height};
  // In a client 300 high the limit is 297: a row with top 297 is still drawn, one with top 298
  // ends the walk. The small tolerance absorbs rounding.
  const auto below = [&](int top) { return top - (h - 3) > 1e-7; };
  for (int group = 1; group <= list_.GroupCount(); ++group) {
    const grouplist::GroupRecord& record = *list_.Group(group);
    if (below(record.header.top)) break;
    painter_.DrawRow(group, 0, g, canvas);
    if (!record.expanded) continue;
    for (int item = 1; item <= record.item_count(); ++item) {
      // Leaves the item loop only; the next group's header, lower still, then ends the outer one.
      if (below(list_.Item(group, item)->rect.top)) break;
      painter_.DrawRow(group, item, g, canvas);
    }
  }
  if (list_.scroll().shown) {
    // The rows leave the clip at their band, which would cut off the bar. The bar comes last so
    // that it lies over the rows.
    g.ResetClip();
    bar_.DrawInto(g);
  }
}

void SkinGroupList::Paint(HDC given) {
  HWND window = Window();
  if (!window) return;
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right, height = client.bottom;
  // Released before the size check, so an empty client area ends with no buffer and a later
  // WM_PAINT builds a new one.
  skin::core::ReleaseMemoryDc(std::exchange(buffer_, nullptr));
  if (width <= 0 || height <= 0) return;
  buffer_ = skin::core::PaintParentBackground(window, client);
  // Remembered so that a row repainted alone gets the same kind of background as the full paint.
  skinned_background_ = buffer_ != nullptr;
  if (!buffer_) {
    // Outside a skinned window the list lies on the plain face colour.
    buffer_ = skin::core::CreateRegisteredMemoryDc(width, height);
    if (!buffer_) return;
    FillRect(buffer_, &client, GetSysColorBrush(COLOR_BTNFACE));
  }
  {
    // The inner scope ends the graphics object before plain GDI copies from the same device
    // context, so that no drawing is still pending.
    GfxGraphics g;
    if (g.FromHdc(buffer_)) Render(g, width, height);
  }
  skin::core::BlitBackgroundToControl(window, buffer_);
  // WM_PAINT passes its own device context; a scroll passes none and draws straight to the window.
  if (given) {
    CopyToWindow(given, client);
  } else {
    win32::WindowDc dc(window);
    CopyToWindow(dc, client);
  }
  SetRedrawFlag(false);
}

void SkinGroupList::PaintFromBackBuffer(HDC given) {
  RECT client{};
  // Needs a buffer; WM_PAINT comes here only when there is one.
  GetClientRect(Window(), &client);
  CopyToWindow(given, client);
  skin::core::BlitBackgroundToControl(Window(), buffer_);
}

void SkinGroupList::LayRowBackground(GfxGraphics& g, const RECT& area) {
  // The band is covered afresh because translucent colours drawn over the old pixels would grow
  // denser with each repaint.
  if (skinned_background_) {
    skin::core::PaintContainerBackground(Window(), buffer_, area);
  } else {
    FillRect(buffer_, &area, GetSysColorBrush(COLOR_BTNFACE));
  }
  FillBackground(g, static_cast<float>(area.left), static_cast<float>(area.top),
                 static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top));
}

// One row drawn alone, a header or an item alike: its band in the back
// buffer is laid anew and drawn, and only the band is copied to the window.
void SkinGroupList::RepaintRow(int group, int item) {
  HWND window = Window();
  // Without a buffer there is nothing to patch; the next WM_PAINT builds it whole, this row
  // included.
  if (!window || !buffer_) return;
  const grouplist::RowCanvas canvas = Canvas();
  const std::optional<grouplist::Rect> band = RowBand(group, item, canvas);
  if (!band) return;
  const RECT area{band->left, band->top, band->right, band->bottom};
  if (area.right <= area.left || area.bottom <= area.top) return;
  {
    GfxGraphics g;
    if (!g.FromHdc(buffer_)) return;
    LayRowBackground(g, area);
    painter_.DrawRow(group, item, g, canvas);
  }
  win32::WindowDc dc(window);
  CopyToWindow(dc, area);
}

void SkinGroupList::RepaintExisting(int group, int item) {
  // An item that no longer exists falls back to its group's header, and a missing group draws
  // nothing.
  if (item > 0 && list_.Item(group, item)) {
    RepaintRow(group, item);
  } else if (list_.Group(group)) {
    RepaintRow(group, 0);
  }
}

// ---- Pointer ----------------------------------------------------------------------

void SkinGroupList::TrackPointer(HWND window) {
  TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
}

bool SkinGroupList::ElementUnder(int x, int y, int group, int item, ElementRef& hit) const {
  ElementRef found;
  // Works on a local copy, so the caller's reference is untouched when the answer is false.
  if (!list_.HitTestElement(x, y, group, item, found) || found.element <= 0) return false;
  // A list's blank entry has no place of its own (its rectangle is the
  // single point where its row's elements would start): the pointer on
  // that point is on the row, not on an element.
  const grouplist::ElementRecord* element = ElementAt(list_, found);
  if (!element || !element->present) return false;
  hit = found;
  return true;
}

void SkinGroupList::ReleaseElement(bool hot) {
  // The reference is saved before it is cleared, to know which row to repaint, and cleared before
  // the repaint, so that the row is drawn without the light.
  const ElementRef was = hot ? list_.hot_element() : list_.pressed_element();
  if (hot) {
    list_.SetHotElement({});
  } else {
    list_.SetPressedElement({});
  }
  if (was.element > 0 && was.item >= 0) RepaintExisting(was.group, was.item);
}

void SkinGroupList::DropHover() {
  const int group = list_.hover_group(), item = list_.hover_item();
  if (group == 0 && item == 0) return;
  list_.SetHover(0, 0);
  RepaintExisting(group, item);
}

void SkinGroupList::ShowBadgeTip(int group, int item, int badge) {
  const ItemRecord* record = list_.Item(group, item);
  // Badges count from 1, so badge 1 is badges[0]; 0 means none.
  if (!record || badge < 1 || badge > static_cast<int>(record->badges.size()) || !tips_.Handle()) return;
  const grouplist::Badge& b = record->badges[static_cast<std::size_t>(badge - 1)];
  tips_.UpdateTipText(kBadgeTool, b.tip);
  tips_.NewToolRect(kBadgeTool, RECT{b.rect.left, b.rect.top, b.rect.right, b.rect.bottom});
}

SkinGroupList::Calls SkinGroupList::OnMouseMove(int x, int y) {
  // Each move asks for tracking until WM_MOUSEHOVER sets the flag; a leave clears it, so the next
  // entry asks again.
  if (!tracking_armed_) TrackPointer(Window());
  int group = 0, item = 0;
  if (!list_.HitTest(x, y, group, item)) {
    ReleaseElement(true);
    DropHover();
    return {};
  }
  ElementRef hit;
  const bool on_element = ElementUnder(x, y, group, item, hit);
  if (on_element || list_.IsPointOnRowIcon(x, y, group, item)) ShowHand();
  if (on_element) {
    // On an element only the element's light changes: the row keeps its
    // hover mark and the badges theirs.
    const ElementRef was = list_.hot_element();
    // Moving about within one element repaints nothing.
    if (hit != was) {
      list_.SetHotElement(hit);
      if (was.element > 0) RepaintExisting(was.group, was.item);
      RepaintRow(hit.group, hit.item);
    }
    return {};
  }
  if (list_.hot_element().element > 0) ReleaseElement(true);
  Calls calls;
  const int old_group = list_.hover_group(), old_item = list_.hover_item();
  if (group != old_group || item != old_item) {
    list_.SetHover(group, item);
    RepaintExisting(old_group, old_item);
    RepaintRow(group, item);
    // The handler is copied into the call because it runs later, when the list and its handlers
    // may have been reset. The old row's numbers are captured too, as SetHover has already
    // replaced them.
    if (const auto& hover = list_.handlers().hover) {
      calls.push_back({group, item, [hover, group, item, old_group, old_item] {
                         hover(group, item, old_group, old_item);
                       }});
    }
  }
  if (item > 0) {
    const int badge = list_.HitTestItemBadge(group, item, x, y);
    if (badge > 0) ShowBadgeTip(group, item, badge);
    ItemRecord& record = *list_.Item(group, item);
    // Set before the repaint, which draws from it, and read again by a press. Going from no badge
    // to badge 2 repaints once; further moves on badge 2 do not.
    record.hot_badge = badge;
    if (badge != record.previous_hot_badge) RepaintRow(group, item);
    record.previous_hot_badge = badge;
  }
  return calls;
}

void SkinGroupList::OnMouseLeave() {
  tracking_armed_ = false;
  left_button_down_ = false;
  DropHover();
  ReleaseElement(true);
  // A button let go outside the window may send no message here, so the leave also ends the press.
  ReleaseElement(false);
}

// A press on an element, a badge or an icon reports it and changes nothing
// else; any other press on a row selects it, and on a header also opens or
// closes the group.
SkinGroupList::Calls SkinGroupList::OnLeftButtonDown(int x, int y) {
  left_button_down_ = true;
  int group = 0, item = 0;
  if (!list_.HitTest(x, y, group, item)) return {};
  const grouplist::Handlers& h = list_.handlers();
  // The order of the tests below sets the priority: element, then badge, then icon, then the row
  // itself.
  const bool icon = list_.IsPointOnRowIcon(x, y, group, item) != 0;
  ElementRef hit;
  if (ElementUnder(x, y, group, item, hit)) {
    ShowHand();
    list_.SetPressedElement(hit);
    RepaintRow(hit.group, hit.item);
    // The leave is asked for now, so that the element is let go of when
    // the pointer leaves, also after a press that no move came before.
    TrackPointer(Window());
    if (!h.element) return {};
    return {{hit.group, hit.item, [handler = h.element, hit] { handler(hit); }}};
  }
  const ItemRecord* record = item > 0 ? list_.Item(group, item) : nullptr;
  // Uses the badge marked by the last pointer move and makes no hit test of its own.
  if (record && record->hot_badge > 0) {
    if (!h.badge) return {};
    return {{group, item, [handler = h.badge, group, item, badge = record->hot_badge] { handler(group, item, badge); }}};
  }
  if (icon) {
    ShowHand();
    if (!h.icon) return {};
    return {{group, item, [handler = h.icon, group, item] { handler(group, item); }}};
  }
  list_.SetSelection(group, item);
  Calls calls;
  // The open or close call is queued ahead of the select call, so the user hears of the group
  // first.
  if (item == 0) {
    if (list_.IsGroupExpanded(group)) {
      list_.CollapseGroup(group);
      if (h.group_closed) calls.push_back({group, 0, [handler = h.group_closed, group] { handler(group); }});
    } else {
      list_.ExpandGroup(group);
      if (h.group_opened) calls.push_back({group, 0, [handler = h.group_opened, group] { handler(group); }});
    }
  }
  if (h.select) calls.push_back({group, item, [handler = h.select, group, item] { handler(group, item); }});
  return calls;
}

SkinGroupList::Calls SkinGroupList::RowCall(int x, int y, const std::function<void(int, int)>& handler) {
  int group = 0, item = 0;
  // An unset handler or a point off the rows gives an empty list, which Run passes over.
  if (!handler || !list_.HitTest(x, y, group, item)) return {};
  return {{group, item, [handler, group, item] { handler(group, item); }}};
}

void SkinGroupList::Run(const Calls& calls) {
  // A share held on the stack outlives the object, so the flag can still be read after a handler
  // has deleted it.
  const std::shared_ptr<bool> alive = alive_;
  for (const Call& call : calls) {
    // An earlier handler may have ended the object, its window or the row.
    if (!*alive || !Bound()) return;
    if (call.group != 0 && (call.item > 0 ? !list_.Item(call.group, call.item) : !list_.Group(call.group))) continue;
    call.run();
  }
}

// ---- The window's messages ----------------------------------------------------------

LRESULT SkinGroupList::WindowProc(const win32::WindowMessage& m) {
  const int x = SignedLow(m.lparam), y = SignedHigh(m.lparam);
  Calls calls;
  switch (m.msg) {
    case WM_DESTROY: {
      // The rest of the chain sees the message while the list is still attached; only then is
      // everything let go.
      const LRESULT result = win32::CallNext(m);
      Detach();
      return result;
    }
    case WM_MOVE: {
      const LRESULT result = win32::CallNext(m);
      // The parent's background behind the list depends on its place, so the buffer is out of date
      // after a move.
      SetRedrawFlag(true);
      InvalidateRect(m.hwnd, nullptr, FALSE);
      return result;
    }
    case WM_SIZE:
      SetRedrawFlag(true);
      LayOut();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m.hwnd, &ps);
      // Returns without passing the message on, so the window's own painting cannot cover the
      // list.
      if (RedrawFlag() || !buffer_) {
        Paint(dc);
      } else {
        PaintFromBackBuffer(dc);
      }
      EndPaint(m.hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Every paint covers the whole client area from the back buffer.
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      return 1;
    case WM_WINDOWPOSCHANGING:
      skin::core::MarkContainerBackgroundStale(m.hwnd);
      break;
    case WM_MOUSEMOVE:
      calls = OnMouseMove(x, y);
      break;
    case WM_MOUSEHOVER:
      tracking_armed_ = true;
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    case WM_LBUTTONDOWN:
      calls = OnLeftButtonDown(x, y);
      break;
    case WM_LBUTTONUP:
      left_button_down_ = false;
      // Only the pressed light ends here; the element's handler was already called for the press.
      ReleaseElement(false);
      break;
    case WM_LBUTTONDBLCLK:
      // The first click has already arrived as an ordinary press, so the second neither selects
      // nor toggles the group again.
      calls = RowCall(x, y, list_.handlers().item);
      break;
    case WM_RBUTTONDOWN:
      calls = RowCall(x, y, list_.handlers().right_button_down);
      break;
    case WM_RBUTTONUP:
      calls = RowCall(x, y, list_.handlers().right_button_up);
      break;
    default:
      break;
  }
  const LRESULT result = win32::CallNext(m);
  // Runs after the rest of the chain has had the message, since a handler may destroy the window.
  // The result is already saved, and nothing of the object is touched afterwards.
  Run(calls);
  return result;
}

}  // namespace controls
