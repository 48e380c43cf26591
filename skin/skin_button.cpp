#include "skin/skin_button.hpp"

#include <memory>

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/check_box.hpp"
#include "skin/container_record.hpp"
#include "skin/control_records.hpp"
#include "skin/core/options.hpp"
#include "skin/fade_engine.hpp"
#include "skin/button_paint.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// Radio buttons and check boxes paint themselves; push buttons are painted
// through WM_DRAWITEM.
void PaintOwnLook(SkinButtonKind kind, HWND button, unsigned state) {
  if (kind == SkinButtonKind::kRadio) PaintRadioButton(button, state);
  if (kind == SkinButtonKind::kCheckBox) PaintCheckBox(button, state);
}

// The button's own procedure first (it changes the check state), then the
// new look.
LRESULT PassThenPaint(SkinButtonKind kind, const win32::WindowMessage& m, unsigned state) {
  LRESULT result = win32::CallNext(m);
  PaintOwnLook(kind, m.hwnd, state);
  return result;
}

// The look the button has now, as owner-draw state bits.
unsigned CurrentState(const SkinButtonRecord& entry) {
  return (entry.hover_painted ? 64u : 0u) | (entry.pressed ? 1u : 0u) | (entry.focused ? 16u : 0u);
}

// One procedure for every kind of skinned button. For focus, text, enabling
// and the pushed state a check box's or radio button's own procedure draws
// its plain look straight onto the screen: the skinned look goes back over
// it at once.
LRESULT SkinButtonProcedure(const std::shared_ptr<SkinButtonRecord>& entry, const win32::WindowMessage& m) {
  const SkinButtonKind kind = entry->kind;
  const bool own_look = kind == SkinButtonKind::kRadio || kind == SkinButtonKind::kCheckBox;
  // A radio button shows a check change in its pressed look, a check box
  // in its plain one.
  const unsigned check_state = kind == SkinButtonKind::kRadio ? 1 : 0;
  switch (m.msg) {
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(m.wparam), TRANSPARENT);
      return 1;
    case WM_PAINT:
      if (!own_look) break;
      {
        PAINTSTRUCT ps;
        BeginPaint(m.hwnd, &ps);
        PaintOwnLook(kind, m.hwnd, 0);
        EndPaint(m.hwnd, &ps);
      }
      return 0;
    case WM_NCPAINT:
      return DefWindowProcW(m.hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), m.lparam);
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m.hwnd, 0};
      TrackMouseEvent(&track);
      // Once per entry of the mouse: moving within the button does not repaint.
      if (!entry->hover_painted) {
        PaintSkinButton(m.hwnd, 0, true);
        entry->hover_painted = true;
      }
      break;
    }
    case WM_MOUSELEAVE:
      entry->hover_painted = false;
      PaintSkinButton(m.hwnd, entry->focused ? 16 : 0);
      break;
    case WM_WINDOWPOSCHANGING:  // the container's kept picture shows the button where it was
      MarkContainerBackgroundStale(m.hwnd);
      break;
    case WM_MOVE:
      InvalidateRect(m.hwnd, nullptr, TRUE);
      break;
    case WM_LBUTTONDBLCLK:
      // A check box or radio button takes the second press of a double
      // click as its own procedure does (a second click); for push buttons
      // it is dropped.
      if (!own_look) return 0;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      entry->pressed = true;
      if (kind == SkinButtonKind::kCheckBox && GetPropW(m.hwnd, win32::property::kGlyphCheckBox)) {
        LRESULT result = win32::CallNext(m);
        PlayCheckBoxClickAnimation(m.hwnd);
        return result;
      }
      if (own_look) return PassThenPaint(kind, m, check_state);
      break;
    case WM_LBUTTONUP:
      entry->pressed = false;
      entry->hover_painted = false;
      break;
    case WM_DESTROY:
      StopFadesOf(m.hwnd);  // a hover fade never outlives its button
      break;
    case WM_NCDESTROY: {
      // The button's place in its window's list goes blank (the later
      // buttons keep theirs), so a new window given the same handle never
      // finds this entry.
      const LRESULT result = win32::CallNext(m);
      if (SkinWindowRecord* record = SkinRecordAt(IndexProperty(m.hwnd, win32::property::kWindowIndex))) {
        FamilyList& list = record->Family(ControlFamily::kButtons);
        if (const int position = list.Find(m.hwnd)) list.At(position) = ControlEntry{};
      }
      RemovePropW(m.hwnd, win32::property::kOwnIndex);
      RemovePropW(m.hwnd, win32::property::kWindowIndex);
      return result;
    }
    case WM_SETFOCUS:
      entry->focused = true;
      if (own_look) return PassThenPaint(kind, m, CurrentState(*entry));
      break;
    case WM_KILLFOCUS:
      entry->focused = false;
      if (own_look) return PassThenPaint(kind, m, 0);
      break;
    case WM_SETTEXT:
      if (m.lparam) entry->text = win32::Narrow(reinterpret_cast<const wchar_t*>(m.lparam));
      if (own_look) return PassThenPaint(kind, m, CurrentState(*entry));
      break;
    case WM_ENABLE:
      if (own_look) return PassThenPaint(kind, m, CurrentState(*entry));
      break;
    case WM_KEYDOWN:
      if (m.wparam != VK_SPACE) break;
      [[fallthrough]];
    case BM_SETCHECK:
      if (own_look) return PassThenPaint(kind, m, check_state);
      break;
    case BM_SETSTATE:
      if (m.wparam == 0 && entry->pressed) return 0;  // stays pushed while the mouse button is held
      if (own_look) return PassThenPaint(kind, m, CurrentState(*entry));
      break;
    default:
      break;
  }
  return win32::CallNext(m);
}

}  // namespace

bool IsAutoRadioButton(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & 0xF) == BS_AUTORADIOBUTTON; }

bool IsCheckBoxStyle(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  return (style & 2) != 0 && (style & 4) == 0;
}

SkinButtonRecord* AttachSkinButton(int window_index, HWND button, SkinButtonKind kind) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !button || record->Family(ControlFamily::kButtons).Find(button) != 0) return nullptr;
  auto entry = std::make_shared<SkinButtonRecord>();
  entry->window = button;
  entry->kind = kind;
  entry->text = GetWindowTextString(button);
  entry->parent = GetParent(button);
  entry->font = GetControlFontInfo(button);
  // The subclass first: a button that refuses it keeps its own look and
  // gets no entry, so nothing ever paints or forwards for it.
  entry->subclass =
      win32::Subclass(button, [entry](const win32::WindowMessage& m) { return SkinButtonProcedure(entry, m); });
  if (!entry->subclass) return nullptr;
  const int position = RegisterSkinControl(window_index, ControlFamily::kButtons, button);
  record->Family(ControlFamily::kButtons).At(position).button = entry;
  SetPropW(button, win32::property::kDisabledTextColour,
           reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kDisabledTextColor)));
  const bool push =
      kind == SkinButtonKind::kAnimated || kind == SkinButtonKind::kStandard || kind == SkinButtonKind::kAccent;
  if (push) SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | BS_OWNERDRAW);
  return entry.get();
}

void AttachSkinToCheckBoxesAndRadios(int window_index, HWND parent) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return;
  FamilyList& list = record->Family(ControlFamily::kButtons);
  for (HWND child = FindWindowExW(parent, nullptr, L"BUTTON", nullptr); child;
       child = FindWindowExW(parent, child, L"BUTTON", nullptr)) {
    const bool radio = IsAutoRadioButton(child);
    if (!radio && !IsCheckBoxStyle(child)) continue;
    // Buttons that draw themselves keep doing so (a push box is no such button).
    if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_OWNERDRAW) == BS_OWNERDRAW || list.Find(child) != 0) continue;
    SkinButtonRecord* entry =
        AttachSkinButton(window_index, child, radio ? SkinButtonKind::kRadio : SkinButtonKind::kCheckBox);
    if (!entry) continue;
    entry->checked_at_attach = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (!radio) SetPropW(child, win32::property::kGlyphCheckBox, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1)));
  }
}

}  // namespace skin::core
