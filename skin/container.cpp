/*
 * Turns tab controls, group boxes and panels inside a skinned window into containers that show the
 * skin's picture behind their children. Attaching builds a record, subclasses the window,
 * registers the record and then runs the family attachers on the new container. From then on the
 * window's messages reach one procedure, which marks the kept picture stale when something it
 * shows changes; the next WM_PAINT decides between a full paint and a copy. Colour, draw-item,
 * command and notify messages go to helpers that are also exported, and these reach other control
 * families through one shared set of optional hooks. Brushes handed to children are held in a
 * window property of the child, which must be cleared while the child still exists.
 */
#include "skin/container.hpp"

#include <commctrl.h>

#include <memory>

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/control_records.hpp"
#include "skin/background_painter.hpp"
#include "skin/button_record.hpp"
#include "skin/container_paint.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/combo_box.hpp"
#include "skin/core/options.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// Compares the exact class name, case included, so a superclassed control under another name does
// not match. If GetClassNameW fails, the buffer stays empty and no name asked for here matches.
bool ClassIs(HWND window, const wchar_t* name) {
  wchar_t buffer[64] = {};
  GetClassNameW(window, buffer, 64);
  return lstrcmpW(buffer, name) == 0;
}

// Both indices must be positive: a window that carries just one of them is not treated as a
// skinned control.
bool HasSkinIndices(HWND window) {
  return IndexProperty(window, win32::property::kWindowIndex) > 0 &&
         IndexProperty(window, win32::property::kOwnIndex) > 0;
}

// The brush last handed to a child goes when the next one comes, and with
// the child or its container.
void DropChildBrush(HWND child) {
  // Taken back from the property and deleted here; the null brush is a stock one.
  win32::Brush previous(static_cast<HBRUSH>(RemovePropW(child, win32::property::kBackgroundBrush)));
  if (previous.get() == GetStockObject(NULL_BRUSH)) previous.release();
}

// The child keeps the brush (its property owns it) until the next one.
void SetChildBrush(HWND child, HBRUSH brush) {
  // The old brush has to be taken out first: SetPropW would overwrite the only stored handle and
  // the brush would leak.
  DropChildBrush(child);
  SetPropW(child, win32::property::kBackgroundBrush, brush);
}

// A pattern brush of the bitmap (the brush keeps its own copy) for the child.
HBRUSH SetChildPatternBrush(HDC dc, HWND child, const win32::Bitmap& bitmap) {
  // Without the transparent mode, text would be drawn on boxes of the DC's background colour
  // instead of on the pattern.
  SetBkMode(dc, TRANSPARENT);
  HBRUSH brush = CreatePatternBrush(bitmap);
  SetChildBrush(child, brush);
  return brush;
}

// The enabled state picks which of the child's two colour properties is used, so a disabled
// control gets its own text colour at the next colour message.
void SetChildTextColor(HDC dc, HWND child) {
  const wchar_t* property =
      IsWindowEnabled(child) ? win32::property::kTextColour : win32::property::kDisabledTextColour;
  SetTextColor(dc, static_cast<COLORREF>(IndexProperty(child, property)));
}

// A brush cut from the picture behind the child; nullopt when no family
// gives that picture (the control then answers itself).
std::optional<LRESULT> PatternBrush(HDC dc, HWND child) {
  // A missing hook and a hook that returns an empty bitmap end the same way: no brush is stored,
  // and the child keeps the one it had.
  const auto& make = ContainerOperations().make_control_background_bitmap;
  const win32::Bitmap bitmap = make ? make(child) : win32::Bitmap();
  if (!bitmap) return std::nullopt;
  return reinterpret_cast<LRESULT>(SetChildPatternBrush(dc, child, bitmap));
}

// Each case sets the text colour before it asks for a brush, so the DC is already changed even
// when the result is nullopt and the message goes on.
std::optional<LRESULT> AnswerColourMessage(const win32::WindowMessage& m) {
  const ModuleOptions& module = SkinModuleOptions();
  if (!module.auto_attach_controls || !module.transparent_controls) return std::nullopt;
  HDC dc = reinterpret_cast<HDC>(m.wparam);
  HWND child = reinterpret_cast<HWND>(m.lparam);
  switch (m.msg) {
    case WM_CTLCOLOREDIT:
      if (ClassIs(GetParent(child), L"ComboBox")) return std::nullopt;  // the combo box answers for its edit
      SetChildTextColor(dc, child);
      return PatternBrush(dc, child);
    case WM_CTLCOLORSTATIC:
      SetChildTextColor(dc, child);
      return PatternBrush(dc, child);
    case WM_CTLCOLORLISTBOX: {
      const auto& owner_drawn = ContainerOperations().is_owner_drawn_list_box;
      // The list box answers itself if it is of another class, if it is owner-drawn, or if no hook
      // is there to tell. ComboLBox is the drop-down list of a combo box.
      if (!(ClassIs(child, L"ListBox") || ClassIs(child, L"ComboLBox")) || !owner_drawn || owner_drawn(child)) {
        return std::nullopt;
      }
      SetTextColor(dc, static_cast<COLORREF>(IndexProperty(child, win32::property::kTextColour)));  // enabled or not
      return PatternBrush(dc, child);
    }
    // Buttons get the null brush, so nothing is filled behind them. It is stored like any other
    // brush, which also deletes a pattern brush left from an earlier answer.
    case WM_CTLCOLORBTN: {
      SetChildTextColor(dc, child);
      SetBkMode(dc, TRANSPARENT);
      HBRUSH none = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
      SetChildBrush(child, none);
      return reinterpret_cast<LRESULT>(none);
    }
    default:
      return std::nullopt;
  }
}

// Children whose notifications leave them unpainted are repainted.
void RepaintAfterCommand(const win32::WindowMessage& m, bool repaint_changed_edit = false) {
  const ModuleOptions& module = SkinModuleOptions();
  HWND child = reinterpret_cast<HWND>(m.lparam);
  // WM_COMMAND from a menu or an accelerator has a null lParam, so there is no child to repaint.
  if (!module.auto_attach_controls || !module.transparent_controls || !child) return;
  const unsigned code = HIWORD(m.wparam);
  const ContainerFamilyOperations& operations = ContainerOperations();
  if (ClassIs(child, L"RichEdit20A") || ClassIs(child, L"RichEdit20W")) {
    // One call serves both directions: EN_VSCROLL passes true for the vertical bar, EN_HSCROLL
    // false for the horizontal one.
    if ((code == EN_VSCROLL || code == EN_HSCROLL) && operations.paint_overlay_scroll_bar) {
      operations.paint_overlay_scroll_bar(child, code == EN_VSCROLL);
    }
  } else if (ClassIs(child, L"Edit")) {
    // The text lies over a picture, so the whole edit box is invalidated with erasing. EN_CHANGE
    // alone causes this only when the caller asks for it.
    if (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_UPDATE || (code == EN_CHANGE && repaint_changed_edit)) {
      InvalidateRect(child, nullptr, TRUE);
    }
    // Runs whatever repaint_changed_edit says: the flag governs the invalidation above, not the
    // hook.
    if (code == EN_CHANGE && operations.edit_changed) operations.edit_changed(child);
  } else if (ClassIs(child, L"ListBox") || ClassIs(child, L"ComboLBox")) {
    if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) InvalidateRect(child, nullptr, TRUE);
  } else if (ClassIs(child, L"ComboBox")) {
    if (code == CBN_SELCHANGE || code == CBN_KILLFOCUS) InvalidateRect(child, nullptr, TRUE);
  }
}

// Only sets the flag; the picture is composed again at the next WM_PAINT. A window without a
// record is ignored.
void MarkStale(HWND container) {
  if (SkinContainerRecord* record = FindSkinContainer(container)) record->stale = true;
}

// The header is copied with ReadProcessMemory, so an lParam that points nowhere makes the call
// fail instead of raising an access violation. Only the NMHDR is read, because every notification
// structure begins with one.
void AnswerNotify(const win32::WindowMessage& m) {
  NMHDR header{};
  SIZE_T read = 0;
  if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<LPCVOID>(m.lparam), &header, sizeof(header), &read) ||
      read != sizeof(header)) {
    return;
  }
  switch (header.code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDEDW:
      InvalidateRect(header.hwndFrom, nullptr, TRUE);
      break;
    // Sent before the selection changes. Marking the tab control now means that its next paint
    // composes the picture with whatever selection it then has.
    case TCN_SELCHANGING:
      if (HasSkinIndices(header.hwndFrom)) MarkStale(header.hwndFrom);
      break;
    // The arrows that scroll a row of tabs are an up-down control whose parent is the tab control,
    // so the parent's picture is the one that goes out of date.
    case UDN_DELTAPOS: {
      HWND parent = GetParent(header.hwndFrom);
      if (ClassIs(parent, WC_TABCONTROLW) && HasSkinIndices(parent)) MarkStale(parent);
      break;
    }
    default:
      break;
  }
}

// Reads the structure in the same guarded way as AnswerNotify. List box items are always left to
// others, and the painter may still decline an item by returning false, which also gives nullopt.
std::optional<LRESULT> AnswerDrawItem(int window_index, const win32::WindowMessage& m) {
  DRAWITEMSTRUCT item{};
  SIZE_T read = 0;
  const bool readable =
      ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<LPCVOID>(m.lparam), &item, sizeof(item), &read) &&
      read == sizeof(item);
  if (!readable || item.CtlType == ODT_LISTBOX) return std::nullopt;
  const ContainerFamilyOperations& operations = ContainerOperations();
  // For ODT_MENU the hwndItem field holds a menu handle, not a window, so it must not be used to
  // look up window properties.
  const bool skinned_menu = item.CtlType == ODT_MENU && operations.is_skin_menu &&
                            operations.is_skin_menu(reinterpret_cast<HMENU>(item.hwndItem));
  const bool skinned_control = item.CtlType != ODT_MENU && HasSkinIndices(item.hwndItem);
  if ((skinned_menu || skinned_control) && operations.draw_owner_drawn_item &&
      operations.draw_owner_drawn_item(window_index, item)) {
    return 1;
  }
  return std::nullopt;
}

// Messages that can alter how the tabs look or where they lie. A message missing from this list
// leaves the kept picture in place, apart from a changed selection, which Paint detects by itself.
bool ChangesTabs(UINT msg) {
  switch (msg) {
    case TCM_SETIMAGELIST:
    case TCM_SETITEMA:
    case TCM_SETITEMW:
    case TCM_INSERTITEMA:
    case TCM_INSERTITEMW:
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS:
    case TCM_SETCURSEL:
    case TCM_SETITEMSIZE:
    case TCM_REMOVEIMAGE:
    case TCM_SETPADDING:
    case TCM_SETCURFOCUS:
    case TCM_SETMINTABWIDTH:
    case TCM_DESELECTALL:
    case TCM_HIGHLIGHTITEM:
    case TCM_SETEXTENDEDSTYLE:
      return true;
    default:
      return false;
  }
}

// What the procedure remembers between paints: the selection a tab
// control's kept picture shows.
struct PaintedState {
  // TCM_GETCURSEL also returns -1 when no tab is selected. With tab 0 selected, the first paint
  // sees 0 against -1 and marks the record stale; the next one sees 0 against 0 and leaves it
  // alone.
  int selection = -1;
};

// Replaces the control's own painting: the message is not passed on. A stale tab selection has to
// be found before NeedsFullPaint is asked, or the old picture would be copied once more.
LRESULT Paint(const win32::WindowMessage& m, SkinContainerRecord& record, PaintedState& painted) {
  const int k = IndexProperty(m.hwnd, win32::property::kWindowIndex),
            c = IndexProperty(m.hwnd, win32::property::kOwnIndex);
  if (record.kind == ContainerKind::kTabControl) {
    // A click or a key selects a tab inside the control, without a message
    // that tells: the kept picture shows the selection it was painted with.
    const int selection = static_cast<int>(SendMessageW(m.hwnd, TCM_GETCURSEL, 0, 0));
    if (selection != painted.selection) record.stale = true;
    painted.selection = selection;
  }
  PAINTSTRUCT ps;
  // BeginPaint is needed even for the full paint, which does not take this DC: it validates the
  // update region, and without that WM_PAINT would keep coming.
  HDC dc = BeginPaint(m.hwnd, &ps);
  // Decided once and kept, so the test after EndPaint follows the path really taken even if
  // painting changes the record.
  const bool full = record.NeedsFullPaint();
  if (full) {
    PaintSkinContainer(k, c);
  } else {
    RepaintContainerFromComposite(k, c, m.hwnd, dc);
  }
  EndPaint(m.hwnd, &ps);
  if (!full) RepaintTransparentChildren(m.hwnd);
  return 0;
}

// Most cases only update the record and break, so that the control still handles the message
// through CallNext. Those that return early answer in its place.
LRESULT ContainerProcedure(const win32::WindowMessage& m, PaintedState& painted) {
  SkinContainerRecord* found = FindSkinContainer(m.hwnd);
  // Also covers messages that arrive after the subclass is in place but before AddSkinContainer
  // has registered the record.
  if (!found) return win32::CallNext(m);
  SkinContainerRecord& record = *found;
  const int window_index = IndexProperty(m.hwnd, win32::property::kWindowIndex);
  switch (m.msg) {
    case WM_NCDESTROY: {
      // The control finishes first, while the record is still there; after the removal the record
      // reference must not be used.
      const LRESULT result = win32::CallNext(m);
      RemoveSkinContainer(m.hwnd);  // the subclass goes by itself
      return result;
    }
    case WM_DESTROY:
      // A parent gets WM_DESTROY before its children are destroyed, so their properties can still
      // be read here. Only direct children are visited.
      for (HWND child = GetWindow(m.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        DropChildBrush(child);
      }
      break;
    case WM_PARENTNOTIFY:
      // Covers a child destroyed while the container lives on. For this event lParam is the
      // child's window handle.
      if (LOWORD(m.wparam) == WM_DESTROY) DropChildBrush(reinterpret_cast<HWND>(m.lparam));
      break;
    case WM_SHOWWINDOW:
      if (m.wparam) {
        win32::CallNext(m);
        if (record.skin_background) record.stale = true;
        return DefWindowProcW(m.hwnd, m.msg, m.wparam, m.lparam);
      }
      break;
    case WM_WINDOWPOSCHANGING:
      MarkContainerBackgroundStale(m.hwnd);
      break;
    case WM_MOVE:
      // The picture depends on where the container lies, so a move outdates it. The whole skinned
      // window's pictures are marked, since other containers may show this one behind them.
      if (record.skin_background) {
        record.stale = true;
        if (const SkinWindowRecord* window = SkinRecordAt(window_index)) InvalidateSkinBackgrounds(window->window);
        InvalidateRect(m.hwnd, nullptr, FALSE);
      }
      break;
    case WM_SIZE:
      record.stale = true;
      // Docked children are laid out before the control itself handles the new size.
      LayOutContainerDockedChildren(window_index, IndexProperty(m.hwnd, win32::property::kOwnIndex));
      break;
    case WM_SETTEXT:
      if (record.kind == ContainerKind::kGroupBox) record.stale = true;  // the caption is in the kept picture
      break;
    case WM_PAINT:
      if (record.skin_background) return Paint(m, record, painted);
      break;
    case WM_ERASEBKGND: {
      const SkinWindowRecord* window = SkinRecordAt(window_index);
      // While the skinned window is the active one, an erase request turns the next paint into a
      // full one; otherwise the kept picture can still be copied.
      if (record.skin_background && !record.stale && window && GetActiveWindow() == window->window) {
        record.stale = true;
      }
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      // Nonzero tells Windows that the background is done, so the class brush is not painted over
      // the picture.
      return 1;
    }
    case WM_DRAWITEM:
      if (auto answer = AnswerDrawItem(window_index, m)) return *answer;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (auto answer = AnswerColourMessage(m)) return *answer;
      break;
    case WM_COMMAND:
      RepaintAfterCommand(m);
      break;
    case WM_NOTIFY:
      AnswerNotify(m);
      break;
    default:
      // Marked before the control handles the message; if it then refuses the change, the cost is
      // one unneeded full paint.
      if (record.kind == ContainerKind::kTabControl && ChangesTabs(m.msg)) record.stale = true;
      break;
  }
  return win32::CallNext(m);
}

}  // namespace

std::optional<LRESULT> AnswerChildColourMessage(const win32::WindowMessage& m) { return AnswerColourMessage(m); }

HBRUSH MakeChildBackgroundBrush(HDC dc, HWND child) {
  // The picture as it lies behind the child, without the wash the skin's
  // own controls get: the child is a plain transparent one.
  RECT client{};
  GetClientRect(child, &client);
  // An empty client area has no picture to cut, and the child keeps its earlier brush. A child of
  // 80 by 20 goes on and gets an 80 by 20 bitmap.
  if (client.right <= 0 || client.bottom <= 0) return nullptr;
  HDC behind = PaintParentBackground(child, client);
  if (!behind) return nullptr;
  const win32::Bitmap bitmap = CopyDcToNewBitmap(behind, client.right, client.bottom);
  // Released before the bitmap is checked, so a failed copy does not leak the DC.
  ReleaseMemoryDc(behind);
  if (!bitmap) return nullptr;
  return SetChildPatternBrush(dc, child, bitmap);
}

std::optional<LRESULT> AnswerChildDrawItem(int window_index, const win32::WindowMessage& m) {
  return AnswerDrawItem(window_index, m);
}

void RepaintChildAfterCommand(const win32::WindowMessage& m, bool repaint_changed_edit) {
  RepaintAfterCommand(m, repaint_changed_edit);
}

void AnswerChildNotify(const win32::WindowMessage& m) { AnswerNotify(m); }

// Created on the first call, so it can be used during static initialisation too. The hooks are
// looked up anew for each message, and a swapped one takes effect at once.
ContainerFamilyOperations& ContainerOperations() {
  static ContainerFamilyOperations operations;
  return operations;
}

// The index is not needed, as AttachSkinToContainer finds the skinned ancestor itself. Calling
// this again does no harm to containers already registered: they are skipped there.
void AttachSkinToContainers(int /*window_index*/, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Only real group boxes: radio buttons and three-state boxes share the four bit.
    const bool group_box = ClassIs(child, L"Button") && (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    if (group_box || ClassIs(child, WC_TABCONTROLW)) AttachSkinToContainer(child);
  }
}

// Looser than the test in AttachSkinToContainers. Types 7 (group box, 0111) and 4 (radio button,
// 0100) pass; 0 (push button) and 9 (automatic radio button, 1001) do not.
bool IsGroupBox(HWND window) { return ClassIs(window, L"Button") && (GetWindowLongPtrW(window, GWL_STYLE) & 0x4) != 0; }

// Starts at the parent, so the window itself is never the answer. The skinned test comes first: a
// skinned window ends the search even if it carries the property.
HWND FindShapeBoxAncestor(HWND window) {
  for (HWND w = GetParent(window); w; w = GetParent(w)) {
    // A skinned window between them paints its own picture over the panel's.
    if (FindSkinWindowIndex(w) > 0) return nullptr;
    if (IndexProperty(w, win32::property::kShapeBox) == 1) return w;
  }
  return nullptr;
}

// The order matters: the record is filled in, then the window subclassed, then the record
// registered, and the attachers run last so that the children meet a container that is already
// registered.
void AttachSkinToContainer(HWND window, const ContainerAttachOptions& options) {
  const int k = FindSkinnedAncestorIndex(window);
  if (k < 1 || FindSkinWindowIndex(window) > 0 || FindSkinContainerIndex(k, window) > 0) return;
  RECT client{};
  GetClientRect(window, &client);
  auto record = std::make_shared<SkinContainerRecord>();
  record->window = window;
  record->background_color = options.background_color.value_or(0);
  // Keeps the low byte: 300 becomes 44, and -1 becomes 255.
  record->background_alpha = static_cast<std::uint8_t>(options.background_alpha.value_or(255) & 0xFF);
  record->framed = options.frame.value_or(false);
  record->skin_background = options.skin_background.value_or(true);
  record->client_width = client.right;
  record->client_height = client.bottom;
  const bool tab = ClassIs(window, WC_TABCONTROLW);
  if (tab || IsGroupBox(window)) {
    // Overrides the option, so passing false for skin_background has no effect on these two kinds.
    record->skin_background = true;
    record->kind = tab ? ContainerKind::kTabControl : ContainerKind::kGroupBox;
    const ControlText font = GetControlFontInfo(window);
    record->font_name = font.font_name;
    record->font_size = static_cast<int>(font.font_size);
    record->font_style = font.font_style;
  }
  record->stale = true;
  // Shared because the handler is stored as a copyable function: every copy sees the same last
  // selection, and the state goes with the last of them.
  auto painted = std::make_shared<PaintedState>();
  record->subclass =
      win32::Subclass(window, [painted](const win32::WindowMessage& m) { return ContainerProcedure(m, *painted); });
  if (!record->subclass) return;  // another thread's window stays plain and unregistered
  AddSkinContainer(k, record);
  SetPropW(window, win32::property::kEnclosingShapeBox, FindShapeBoxAncestor(window));
  // An attacher may attach further containers and so enter this loop again, but it must not add to
  // or remove from the list while it is being walked.
  for (const FamilyAttacher& attach : ContainerOperations().attachers) {
    if (attach) attach(k, window);
  }
}

void DetachSkinContainer(int window_index, int container_index) {
  SkinContainerRecord* record = SkinContainerAt(window_index, container_index);
  if (!record) return;
  // Copied out because the record may be gone once RemoveSkinContainer returns. The subclass is
  // removed first, while the record still holds it.
  HWND window = record->window;
  win32::RemoveSubclass(window, record->subclass);
  RemoveSkinContainer(window);
}

// Marks the containers directly, other families through their hooks, and registered controls by
// their redraw flag. A window that is not skinned has no record and is left alone.
void InvalidateSkinBackgrounds(HWND window) {
  const int k = FindSkinWindowIndex(window);
  SkinWindowRecord* record = SkinRecordAt(k);
  if (!record) return;
  FamilyList& containers = record->Family(ControlFamily::kContainers);
  // Container places count from 1 to Count() inclusive, not from 0.
  for (int c = 1; c <= containers.Count(); ++c) {
    if (SkinContainerRecord* container = containers.At(c).container.get()) {
      container->stale = true;
      container->child_moved = true;
    }
  }
  for (const auto& invalidate : ContainerOperations().invalidate_backgrounds) {
    if (invalidate) invalidate(k);
  }
  ForEachRegisteredControl([k](int entry, HWND control) {
    // The registry also holds controls of other skinned windows, so each one's window index is
    // compared first.
    if (IndexProperty(control, win32::property::kWindowIndex) == k) SetControlRedrawFlag(entry);
  });
}

}  // namespace skin::core
