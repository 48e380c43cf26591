/*
 * Draws a grouped menu as a column of rows and turns left clicks into changes of its
 * menu::MenuModel. One layout pass over the model's visible rows serves painting, hit testing and
 * row lookup, so what is drawn and what is hit agree. A change goes into the model first and then
 * to Changed, which merely invalidates the window; drawing waits for the next paint. Handle passes
 * a left press to Click, which updates the model before it runs a handler. Fonts, image list and
 * pointer are kept in Impl.
 */
#include "platform/gui/rolldown/rolldown.hpp"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/gui/control_type.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace rolldown {

namespace {

using MenuClass = controls::WindowClass<RollDownMenu>;

// A visible row with its place in client coordinates. The bottom is exclusive and equals the top
// of the next row.
struct PlacedRow {
  menu::MenuRow row;
  RECT rect;
};

using win32::FillSolid;

// Keeps the face and size of the base font but sets the weight either way, so items stay normal
// even when the given font is bold. The caller owns the result.
HFONT MakeFont(const LOGFONTW& base, bool bold) {
  LOGFONTW lf = base;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  return CreateFontIndirectW(&lf);
}

// Draws with the DC pen and brush in one colour each.
class DcColours {
 public:
  // The stock DC pen and brush take their colour from the DC, so no GDI object is created or has
  // to be deleted for a colour.
  DcColours(HDC dc, COLORREF pen, COLORREF brush)
      : brush_(dc, GetStockObject(DC_BRUSH)), pen_(dc, GetStockObject(DC_PEN)) {
    SetDCPenColor(dc, pen);
    SetDCBrushColor(dc, brush);
  }

 private:
  win32::Selected brush_;
  win32::Selected pen_;
};

LOGFONTW DefaultLogFont() {
  LOGFONTW lf{};
  // A negative height asks for the character height rather than the cell height.
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::wstring face = win32::Wide("宋体");
  // Copies at most 31 characters; the structure was zeroed, so the name stays terminated.
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return lf;
}

// The open or closed mark left of a caption: a small triangle pointing
// down or right.
void DrawCaptionMark(HDC dc, const RECT& row, bool open) {
  // For a caption at 0 to 24 the centre is (16, 12): the open mark has its corners at (12, 10),
  // (20, 10) and (16, 15), the closed one at (14, 8), (19, 12) and (14, 16).
  const int cx = row.left + kIconLeft + kIconSize / 2;
  const int cy = (row.top + row.bottom) / 2;
  POINT points[3];
  if (open) {
    points[0] = {cx - 4, cy - 2};
    points[1] = {cx + 4, cy - 2};
    points[2] = {cx, cy + 3};
  } else {
    points[0] = {cx - 2, cy - 4};
    points[1] = {cx + 3, cy};
    points[2] = {cx - 2, cy + 4};
  }
  const DcColours colours(dc, kCaptionTextColour, kCaptionTextColour);
  Polygon(dc, points, 3);
}

// The control's own icons: a filled red disc for the selected item, a
// hollow grey ring for the others.
void DrawGlyph(HDC dc, int icon, int left, int top) {
  // Any other index, menu::kNoIcon included, leaves the icon area blank.
  if (icon != kSelectedIcon && icon != kUnselectedIcon) return;
  const int inset = 4;
  const RECT box{left + inset, top + inset, left + kIconSize - inset, top + kIconSize - inset};
  const bool selected = icon == kSelectedIcon;
  // The ring is a disc filled with the back colour, so it looks hollow on the menu's own
  // background.
  const DcColours colours(dc, selected ? kSelectedIconColour : kUnselectedIconColour,
                          selected ? kSelectedIconColour : kBackColour);
  Ellipse(dc, box.left, box.top, box.right, box.bottom);
}

}  // namespace

class RollDownMenu::Impl {
 public:
  // Both fonts come from the same description, so captions and items keep one face and size.
  void SetFont(const LOGFONTW& lf) {
    item_font.reset(MakeFont(lf, false));
    caption_font.reset(MakeFont(lf, true));
  }

  win32::Font item_font;     // made from the font given by WM_SETFONT
  win32::Font caption_font;  // its bold form
  HFONT given_font = nullptr;    // not owned: what WM_GETFONT answers
  HIMAGELIST images = nullptr;
  HCURSOR pointer = nullptr;
};

// PlacedRow is local to this source, so the header cannot name it in a member function. This
// friend reaches the private model and returns the rows instead.
struct RollDownMenuAccess {
  // Works the rows out afresh on each call, so there is no stored layout to go stale after a model
  // change. With group 0 open and four items showing, its caption is at 0, the items start at 24,
  // 48, 72 and 96, and the next caption is at 120. Rows may run past the bottom of the window;
  // callers deal with that.
  static std::vector<PlacedRow> Layout(const RollDownMenu& control) {
    RECT client{};
    GetClientRect(control.Window(), &client);
    std::vector<PlacedRow> placed;
    int y = 0;
    for (const menu::MenuRow& row : control.model_.VisibleRows()) {
      const int height = row.IsCaption() ? kCaptionHeight : kItemHeight;
      placed.push_back(PlacedRow{row, RECT{0, y, client.right, y + height}});
      y += height;
    }
    return placed;
  }
};

bool RegisterWindowClass() {
  // No double clicks: a quick second click is a second click.
  return MenuClass::Register({.name = kWindowClassName, .style = CS_GLOBALCLASS});
}

// The control type forms host it by; its class is registered when a form
// first makes one.
[[maybe_unused]] const bool kTypeRegistered =
    gui::RegisterControlType<RollDownMenu>(kControlType, kWindowClassName, &RegisterWindowClass);

HWND Create(HWND parent, int x, int y, int width, int height, int control_id, DWORD style) {
  if (!RegisterWindowClass()) return nullptr;
  return MenuClass::Create(0, L"", style, x, y, width, height, parent, control_id);
}

RollDownMenu* RollDownMenu::Attach(HWND window) { return MenuClass::Attach(window); }

RollDownMenu::RollDownMenu(HWND window, const CREATESTRUCTW&)
    : CustomWindow(window), impl_(std::make_unique<Impl>()) {
  // Gives the control usable fonts before any WM_SETFONT arrives. given_font stays null, so
  // WM_GETFONT does not report this default.
  impl_->SetFont(DefaultLogFont());
}

// Defined here because the header knows Impl by name only, and unique_ptr needs the full type to
// delete it.
RollDownMenu::~RollDownMenu() = default;

// No background erase is asked for: PaintTo fills the whole client area itself, and erasing first
// would flicker.
void RollDownMenu::Changed() { InvalidateRect(window_, nullptr, FALSE); }

// --- Building and states ---------------------------------------------------------

int RollDownMenu::AddGroup(std::string_view caption) {
  const int group = model_.AddGroup(caption);
  Changed();
  return group;
}

int RollDownMenu::AddItem(int group, std::string_view text, int icon) {
  const int item = model_.AddItem(group, text, icon);
  // A negative index means the model took no item, so there is nothing to repaint.
  if (item >= 0) Changed();
  return item;
}

bool RollDownMenu::DeleteGroup(int group) {
  const bool done = model_.DeleteGroup(group);
  // As in the setters below, the window is invalidated just when the model accepts the change, and
  // the model's answer goes back to the caller.
  if (done) Changed();
  return done;
}

bool RollDownMenu::SetGroupHidden(int group, bool hidden) {
  const bool done = model_.SetGroupHidden(group, hidden);
  if (done) Changed();
  return done;
}

bool RollDownMenu::SetOpenGroup(int group) {
  const bool done = model_.SetOpenGroup(group);
  if (done) Changed();
  return done;
}

bool RollDownMenu::SetItemIcon(int group, int item, int icon) {
  const bool done = model_.SetItemIcon(group, item, icon);
  if (done) Changed();
  return done;
}

bool RollDownMenu::SetItemHidden(int group, int item, bool hidden) {
  const bool done = model_.SetItemHidden(group, item, hidden);
  if (done) Changed();
  return done;
}

bool RollDownMenu::SetItemDisabled(int group, int item, bool disabled) {
  const bool done = model_.SetItemDisabled(group, item, disabled);
  if (done) Changed();
  return done;
}

bool RollDownMenu::SetCurrent(int group, int item) {
  const bool done = model_.SetCurrent(group, item);
  if (done) Changed();
  return done;
}

bool RollDownMenu::SetCurrentItem(int item) {
  const bool done = model_.SetCurrentItem(item);
  if (done) Changed();
  return done;
}

void RollDownMenu::SetModel(menu::MenuModel model) {
  model_ = std::move(model);
  Changed();
}

// Lets a caller make many changes with a single invalidation at the end. It repaints whether or
// not anything changed.
void RollDownMenu::Edit(const std::function<void(menu::MenuModel&)>& change) {
  change(model_);
  Changed();
}

void RollDownMenu::SetImageList(HIMAGELIST images) {
  impl_->images = images;
  Changed();
}

void RollDownMenu::SetPointer(HCURSOR cursor) {
  impl_->pointer = cursor;
  POINT at{};
  // Windows asks for the cursor when the mouse moves, so with the pointer already resting on the
  // control the new one is set at once.
  if (GetCursorPos(&at) && WindowFromPoint(at) == window_) {
    SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
  }
}

// --- Geometry ----------------------------------------------------------------------

std::optional<menu::MenuRow> RollDownMenu::HitTest(int x, int y) const {
  RECT client{};
  GetClientRect(window_, &client);
  // Layout can place rows below the window's bottom edge, so points outside the client area are
  // turned away first.
  if (x < 0 || x >= client.right || y < 0 || y >= client.bottom) return std::nullopt;
  for (const PlacedRow& placed : RollDownMenuAccess::Layout(*this)) {
    if (y >= placed.rect.top && y < placed.rect.bottom) return placed.row;
  }
  return std::nullopt;
}

// Gives nothing for a row that is hidden or in a closed group. A rectangle it does give may lie
// partly or wholly below the visible area.
std::optional<RECT> RollDownMenu::RowRect(const menu::MenuRow& row) const {
  for (const PlacedRow& placed : RollDownMenuAccess::Layout(*this)) {
    if (placed.row == row) return placed.rect;
  }
  return std::nullopt;
}

// --- Painting ----------------------------------------------------------------------

void RollDownMenu::Paint(HDC dc, const RECT&) { PaintTo(dc); }

void RollDownMenu::PaintTo(HDC dc) {
  const RECT client = ClientArea();
  // The caller's DC gets its fonts and colours back (WM_PRINTCLIENT).
  const win32::SavedDc saved(dc);
  FillSolid(dc, client, kBackColour);
  SetBkMode(dc, TRANSPARENT);
  // An image list with no images counts as none, so the control's own glyphs are drawn then too.
  const int image_count = impl_->images ? ImageList_GetImageCount(impl_->images) : 0;
  for (const PlacedRow& placed : RollDownMenuAccess::Layout(*this)) {
    const RECT& r = placed.rect;
    // Rows come in order from top to bottom, so the first one below the window ends the work.
    if (r.top >= client.bottom) break;
    const menu::MenuRow& row = placed.row;
    if (row.IsCaption()) {
      const bool open = row.group == model_.OpenGroup();
      // The caption colour covers 23 of the 24 pixel lines; the last one takes the back colour and
      // separates neighbouring captions.
      FillSolid(dc, RECT{r.left, r.top, r.right, r.bottom - 1}, open ? kOpenCaptionColour : kCaptionColour);
      FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, kBackColour);
      DrawCaptionMark(dc, r, open);
      SelectObject(dc, impl_->caption_font);
      SetTextColor(dc, kCaptionTextColour);
      const std::wstring text = win32::Wide(model_.GroupCaption(row.group));
      RECT box{r.left + kTextLeft, r.top, r.right - 4, r.bottom - 1};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
      continue;
    }
    const int icon = model_.ItemIcon(row.group, row.item);
    // A 20-pixel icon in a 24-pixel row leaves 2 pixels above and below.
    const int icon_top = r.top + (r.bottom - r.top - kIconSize) / 2;
    if (image_count > 0) {
      // An index outside the list, such as -1, draws no icon, but the text keeps its indent.
      if (icon >= 0 && icon < image_count) {
        ImageList_Draw(impl_->images, icon, dc, r.left + kIconLeft, icon_top, ILD_TRANSPARENT);
      }
    } else {
      DrawGlyph(dc, icon, r.left + kIconLeft, icon_top);
    }
    SelectObject(dc, impl_->item_font);
    SetTextColor(dc, model_.IsItemDisabled(row.group, row.item) ? kDisabledTextColour : kTextColour);
    const std::wstring text = win32::Wide(model_.ItemText(row.group, row.item));
    RECT box{r.left + kTextLeft, r.top, r.right - 2, r.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

// --- Input -------------------------------------------------------------------------

void RollDownMenu::Click(int x, int y) {
  const std::optional<menu::MenuRow> hit = HitTest(x, y);
  if (!hit) return;
  if (hit->IsCaption()) {
    // Stops without a repaint or a handler call when the group is already open or the model
    // refuses to open it.
    if (hit->group == model_.OpenGroup() || !model_.SetOpenGroup(hit->group)) return;
    const std::vector<int> items = model_.VisibleItems(hit->group);
    // A group with no visible items still opens and is reported, but this call is skipped.
    if (!items.empty()) model_.SetCurrent(hit->group, items.front());
    Changed();
    // The handler may do anything, destroying this window included: it
    // runs last, on a copy.
    const auto handler = on_group_;
    if (handler) handler(hit->group);
    return;
  }
  if (model_.IsItemDisabled(hit->group, hit->item) && !disabled_clickable_) return;
  model_.SetCurrent(hit->group, hit->item);
  Changed();
  // Copied for the same reason as the group handler; the arguments come from the local hit, so
  // nothing of the control is needed once the handler runs.
  const auto handler = on_item_;
  if (handler) handler(hit->group, hit->item);
}

LRESULT RollDownMenu::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      Changed();
      return 0;

    case WM_LBUTTONDOWN:
      // Mouse coordinates are signed 16-bit values: without the cast to short, -1 would arrive as
      // 65535.
      Click(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      return 0;

    case WM_SETFONT: {
      LOGFONTW lf{};
      HFONT font = reinterpret_cast<HFONT>(wparam);
      // GetObjectW returns the number of bytes it stored, so a null handle or one that is not a
      // font falls back to the default.
      if (font && GetObjectW(font, sizeof(lf), &lf) == sizeof(lf)) impl_->SetFont(lf);
      else impl_->SetFont(DefaultLogFont());
      impl_->given_font = font;
      // The low word of lparam is the sender's request for an immediate redraw.
      if (LOWORD(lparam)) Changed();
      return 0;
    }

    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(impl_->given_font);

    case WM_SETCURSOR:
      // Over the client area TRUE ends the processing, so the class cursor cannot replace this
      // one. Other hit areas go to the default handling.
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(impl_->pointer ? impl_->pointer : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;

    default:
      break;
  }
  return Default(message, wparam, lparam);
}

}  // namespace rolldown
