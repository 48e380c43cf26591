// The operations that controls of several kinds share. An operation that
// the control's kind does not have is a fault of the program (HasKind
// reports it); one on a destroyed control, or on what Form::Get answers for
// an undeclared name, does nothing and answers 0, false or the empty text.
// The kinds with a behaviour of their own keep their operations in
// kinds/*.cpp.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <utility>

#include "platform/gui/form.hpp"
#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using detail::ControlState;
using detail::HasKind;
using detail::HasWindowKind;
using detail::StateOf;
using win32::Narrow;
using win32::Wide;

namespace {

RECT PlaceInContainer(HWND hwnd) {
  RECT r{};
  if (!hwnd) return r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring WindowText(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), n + 1));
  return text;
}

bool CursorOver(HWND hwnd) {
  POINT at{};
  if (!GetCursorPos(&at)) return false;
  HWND under = WindowFromPoint(at);
  return under && (under == hwnd || IsChild(hwnd, under));
}

}  // namespace

Control::Control() : s_(std::make_unique<ControlState>()) { s_->self = this; }
Control::~Control() = default;

const std::string& Control::Name() const { return s_->name; }
Kind Control::GetKind() const { return s_->kind; }
Form* Control::Owner() const { return s_->form ? s_->form->self : nullptr; }
Control* Control::Container() const { return s_->container; }
int Control::Page() const { return s_->page; }
HWND Control::Hwnd() const { return s_->Window(); }

void Control::WhenWindowMade(std::function<void(HWND)> step) {
  if (!HasWindowKind(*s_, "WhenWindowMade") || !step) return;
  if (s_->pending) {
    s_->when_made.push_back(std::move(step));
  } else if (s_->hwnd) {
    step(s_->hwnd);
  }
}
bool Control::Exists() const { return s_->hwnd != nullptr || s_->component_alive || s_->pending != nullptr; }
int Control::Tag() const { return s_->tag; }
void Control::SetTag(int tag) { s_->tag = tag; }

Control& Control::On(EventKind kind, Handler handler) {
  // The inert control of an unknown name keeps nothing.
  if (s_->form) s_->handlers[static_cast<int>(kind)] = std::move(handler);
  return *this;
}

void Control::ForwardEventsTo(Control* target) { s_->forward_to = target == this ? nullptr : target; }

namespace {

// A control without its window answers its place from its declaration,
// except a combo box, whose height its window decides.
RECT Place(ControlState& s) {
  if (s.pending && s.kind != Kind::ComboBox) {
    const ControlSpec& d = *s.pending;
    return RECT{d.left, d.top, d.left + std::max(0, d.width), d.top + std::max(0, d.height)};
  }
  return PlaceInContainer(s.Window());
}

}  // namespace

int Control::Left() const { return Place(*s_).left; }
int Control::Top() const { return Place(*s_).top; }
int Control::Width() const {
  RECT r = Place(*s_);
  return r.right - r.left;
}
int Control::Height() const {
  RECT r = Place(*s_);
  return r.bottom - r.top;
}

void Control::Move(int left, int top, int width, int height) {
  if (!HasWindowKind(*s_, "Move")) return;
  if (s_->pending) {
    ControlSpec& d = *s_->pending;
    d.left = left;
    d.top = top;
    d.width = std::max(0, width);
    d.height = std::max(0, height);
    return;
  }
  if (!s_->hwnd) return;
  // A combo box's window height includes its dropped-down list.
  if (s_->kind == Kind::ComboBox) height += 200;
  MoveWindow(s_->hwnd, left, top, std::max(0, width), std::max(0, height), TRUE);
}
void Control::SetLeft(int left) { Move(left, Top(), Width(), Height()); }
void Control::SetTop(int top) { Move(Left(), top, Width(), Height()); }
void Control::SetWidth(int width) { Move(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { Move(Left(), Top(), Width(), height); }

namespace {

void SetOption(ControlSpec& d, unsigned option, bool set) {
  d.options = set ? (d.options | option) : (d.options & ~option);
}

// Hides a control as ShowWindow does (the window hears WM_SHOWWINDOW, the
// focus inside it goes to its container), but what lay under it is
// repainted with the next paint instead of at once: hiding a panel or strip
// over the grid would otherwise redraw the grid's scroll bars there and
// then (a trip to the display each, many milliseconds under Wine), and
// again when the grid next paints.
void HideUntilNextPaint(HWND hwnd) {
  // Hidden already: nothing changes, nothing is repainted.
  if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE)) return;
  HWND parent = GetParent(hwnd);
  const RECT place = PlaceInContainer(hwnd);
  SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
  const HWND focus = GetFocus();
  if (parent && focus && (focus == hwnd || IsChild(hwnd, focus))) ::SetFocus(parent);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (parent) RedrawWindow(parent, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace

bool Control::Visible() const {
  if (s_->pending) return (s_->pending->options & gui::option::Hidden) == 0;
  return s_->hwnd && (GetWindowLongPtrW(s_->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}
void Control::SetVisible(bool visible) {
  if (!HasWindowKind(*s_, "SetVisible")) return;
  if (s_->pending) {
    SetOption(*s_->pending, gui::option::Hidden, !visible);
    // Shown in a window on screen: to be seen now.
    const bool container_made = !s_->container || !StateOf(*s_->container).pending;
    HWND parent = container_made ? s_->ParentWindow() : nullptr;
    if (visible && parent && IsWindowVisible(parent)) s_->Window();
    return;
  }
  if (!s_->hwnd) return;
  if (visible) {
    ShowWindow(s_->hwnd, SW_SHOWNA);
  } else {
    HideUntilNextPaint(s_->hwnd);
  }
}
bool Control::Enabled() const {
  if (s_->pending) return (s_->pending->options & gui::option::Disabled) == 0;
  return s_->hwnd && IsWindowEnabled(s_->hwnd);
}
void Control::SetEnabled(bool enabled) {
  if (!HasWindowKind(*s_, "SetEnabled")) return;
  if (s_->pending) {
    SetOption(*s_->pending, gui::option::Disabled, !enabled);
    return;
  }
  if (s_->hwnd) EnableWindow(s_->hwnd, enabled);
}

// A combo box's text is its current item's, which its window answers.
std::string Control::Text() const {
  if (s_->pending && s_->kind != Kind::ComboBox) return s_->pending->text;
  HWND hwnd = s_->Window();
  return hwnd ? Narrow(WindowText(hwnd)) : std::string();
}

void Control::SetText(std::string_view text) {
  if (!HasWindowKind(*s_, "SetText")) return;
  if (s_->pending && s_->kind != Kind::ComboBox) {
    s_->pending->text = text;
    return;
  }
  if (!s_->Window()) return;
  // An empty edit box written empty is left alone: the box would lay its
  // text out and redraw itself for nothing (milliseconds under Wine, at
  // every table shown over the empty class-members box).
  if (s_->kind == Kind::EditBox && text.empty() && GetWindowTextLengthW(s_->hwnd) == 0) return;
  s_->setting_text = true;
  SetWindowTextW(s_->hwnd, Wide(text).c_str());
  s_->setting_text = false;
}

Font Control::GetFont() const { return s_->font; }

void Control::SetFont(const Font& font) {
  s_->font = font;
  if (s_->hwnd) SendMessageW(s_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(detail::FontHandle(font)), TRUE);
}

void Control::SetFocus() {
  if (HasWindowKind(*s_, "SetFocus") && s_->Window()) ::SetFocus(s_->hwnd);
}

void Control::SetPointer(Pointer pointer) {
  s_->pointer = pointer;
  // The pointer changes at once when it is over the control, not only at
  // the next mouse move.
  if (s_->hwnd && CursorOver(s_->hwnd)) {
    if (pointer == Pointer::Wait) {
      SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else {
      SendMessageW(s_->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(s_->hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
  }
}

void Control::Redraw() {
  if (s_->hwnd) RedrawWindow(s_->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Control::Destroy() {
  detail::StopTimer(*s_);
  if (s_->tooltip) {
    DestroyWindow(s_->tooltip);
    s_->tooltip = nullptr;
    s_->tips.clear();
  }
  s_->component_alive = false;
  if (s_->pending) {
    s_->form->ClearPending(*s_);
    s_->form->DropPendingInside(this);
  }
  if (s_->hwnd) DestroyWindow(s_->hwnd);
}

// ---- check state --------------------------------------------------------------

// A super button answers BM_GETCHECK and BM_SETCHECK from its own state.
bool Control::Checked() const {
  if (!HasKind(*s_, {Kind::CheckBox, Kind::RadioButton, Kind::SuperButton}, "Checked")) return false;
  if ((s_->kind == Kind::SuperButton && !s_->hwnd) || s_->pending) return s_->checked;
  return s_->hwnd && SendMessageW(s_->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Control::SetChecked(bool checked) {
  if (!HasKind(*s_, {Kind::CheckBox, Kind::RadioButton, Kind::SuperButton}, "SetChecked")) return;
  if (!s_->hwnd && !s_->pending) return;
  if (s_->kind == Kind::RadioButton && checked) {
    // One ticked button per group, as when the user clicks.
    for (auto& other : s_->form->controls) {
      ControlState& o = StateOf(*other);
      if (o.kind != Kind::RadioButton || &o == s_.get() || o.radio_group != s_->radio_group) continue;
      if (o.hwnd) SendMessageW(o.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
      o.checked = false;
    }
  }
  if (s_->hwnd) SendMessageW(s_->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  s_->checked = checked;
}

// ---- combo box ------------------------------------------------------------------

int Control::AddItem(std::string_view text) {
  if (!HasKind(*s_, {Kind::ComboBox}, "AddItem")) return -1;
  if (s_->pending) {
    s_->pending->items.emplace_back(text);
    return static_cast<int>(s_->pending->items.size()) - 1;
  }
  if (!s_->hwnd) return -1;
  LRESULT index = SendMessageW(s_->hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  return index < 0 ? -1 : static_cast<int>(index);
}

void Control::ClearItems() {
  if (!HasKind(*s_, {Kind::ComboBox}, "ClearItems")) return;
  if (s_->pending) {
    s_->pending->items.clear();
    s_->pending_item = -1;
  }
  if (s_->hwnd) SendMessageW(s_->hwnd, CB_RESETCONTENT, 0, 0);
}

int Control::ItemCount() const {
  if (!HasKind(*s_, {Kind::ComboBox}, "ItemCount")) return 0;
  if (s_->pending) return static_cast<int>(s_->pending->items.size());
  if (!s_->hwnd) return 0;
  return std::max(0, static_cast<int>(SendMessageW(s_->hwnd, CB_GETCOUNT, 0, 0)));
}

std::string Control::ItemText(int index) const {
  if (!HasKind(*s_, {Kind::ComboBox}, "ItemText") || index < 0 || index >= ItemCount()) return {};
  if (s_->pending) return s_->pending->items[static_cast<std::size_t>(index)];
  if (!s_->hwnd) return {};
  LRESULT n = SendMessageW(s_->hwnd, CB_GETLBTEXTLEN, index, 0);
  if (n < 0) return {};
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  LRESULT got = SendMessageW(s_->hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return Narrow(text);
}

int Control::CurrentItem() const {
  if (!HasKind(*s_, {Kind::ComboBox}, "CurrentItem")) return -1;
  if (s_->pending) return s_->pending_item;
  if (!s_->hwnd) return -1;
  LRESULT index = SendMessageW(s_->hwnd, CB_GETCURSEL, 0, 0);
  return index < 0 ? -1 : static_cast<int>(index);
}

void Control::SetCurrentItem(int index) {
  if (!HasKind(*s_, {Kind::ComboBox}, "SetCurrentItem")) return;
  if (s_->pending) {
    s_->pending_item = index >= 0 && index < ItemCount() ? index : -1;
  } else if (s_->hwnd) {
    SendMessageW(s_->hwnd, CB_SETCURSEL, index >= 0 && index < ItemCount() ? index : -1, 0);
  }
}

void Control::SetTextLimit(int characters) {
  if (!HasKind(*s_, {Kind::ComboBox, Kind::EditBox}, "SetTextLimit")) return;
  // The limit lives in the window: through Hwnd, which has the window.
  const HWND hwnd = Hwnd();
  if (!hwnd) return;
  const WPARAM limit = static_cast<WPARAM>(std::max(0, characters));
  SendMessageW(hwnd, s_->kind == Kind::ComboBox ? CB_LIMITTEXT : EM_SETLIMITTEXT, limit, 0);
}

// ---- edit box ---------------------------------------------------------------------

void Control::AppendText(std::string_view text) {
  if (!HasKind(*s_, {Kind::EditBox}, "AppendText")) return;
  if (s_->pending) {
    s_->pending->text += text;
    return;
  }
  if (!s_->hwnd) return;
  s_->setting_text = true;
  int end = GetWindowTextLengthW(s_->hwnd);
  SendMessageW(s_->hwnd, EM_SETSEL, end, end);
  SendMessageW(s_->hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  SendMessageW(s_->hwnd, EM_SCROLLCARET, 0, 0);
  s_->setting_text = false;
}

COLORREF Control::BackColour() const {
  if (!HasKind(*s_, {Kind::PictureBox, Kind::Canvas}, "BackColour")) return 0;
  // A control whose window is not made yet has the colour its surface will
  // start with (SetBackColour makes the window): asking does not make it.
  if (s_->pending) return detail::InitialSurfaceBack();
  return s_->surface ? s_->surface->back : 0;
}

void Control::SetBackColour(COLORREF colour) {
  if (!HasKind(*s_, {Kind::PictureBox, Kind::Canvas}, "SetBackColour")) return;
  s_->Window();
  if (!s_->surface) return;
  s_->surface->back = colour;
  if (s_->kind == Kind::PictureBox) {
    s_->ComposePicture();
  } else {
    // A canvas takes its new colour as a fresh, empty drawing.
    s_->surface->backing.Fill(colour);
    s_->surface->Changed(nullptr);
  }
}

// ---- ranges -------------------------------------------------------------------------

namespace {

constexpr std::initializer_list<Kind> kRanged = {Kind::Trackbar, Kind::ProgressBar, Kind::ScrollBar};

}  // namespace

int Control::Minimum() const { return HasKind(*s_, kRanged, "Minimum") ? s_->minimum : 0; }
int Control::Maximum() const { return HasKind(*s_, kRanged, "Maximum") ? s_->maximum : 0; }

void Control::SetRange(int minimum, int maximum) {
  if (!HasKind(*s_, kRanged, "SetRange")) return;
  if (maximum < minimum) maximum = minimum;
  s_->minimum = minimum;
  s_->maximum = maximum;
  if (!s_->hwnd) {
    // Kept for the window to come, the position within the range.
    if (s_->kind == Kind::ScrollBar) {
      detail::SetScrollBarPosition(*s_, s_->position);
    } else {
      s_->position = std::clamp(s_->position, minimum, maximum);
    }
    return;
  }
  switch (s_->kind) {
    case Kind::Trackbar:
      SendMessageW(s_->hwnd, TBM_SETRANGEMIN, FALSE, minimum);
      SendMessageW(s_->hwnd, TBM_SETRANGEMAX, TRUE, maximum);
      s_->position = static_cast<int>(SendMessageW(s_->hwnd, TBM_GETPOS, 0, 0));
      break;
    case Kind::ProgressBar:
      SendMessageW(s_->hwnd, PBM_SETRANGE32, minimum, maximum);
      s_->position = std::clamp(s_->position, minimum, maximum);
      break;
    case Kind::ScrollBar: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
      info.nMin = minimum;
      info.nMax = maximum;
      SetScrollInfo(s_->hwnd, SB_CTL, &info, TRUE);
      detail::SetScrollBarPosition(*s_, s_->position);  // a position beyond the new end moves, and says so
      break;
    }
    default:
      break;
  }
}

int Control::Position() const {
  if (!HasKind(*s_, kRanged, "Position")) return 0;
  if (!s_->hwnd) return s_->position;
  switch (s_->kind) {
    case Kind::Trackbar:
      return static_cast<int>(SendMessageW(s_->hwnd, TBM_GETPOS, 0, 0));
    case Kind::ProgressBar:
      return static_cast<int>(SendMessageW(s_->hwnd, PBM_GETPOS, 0, 0));
    default:
      return s_->position;
  }
}

void Control::SetPosition(int position) {
  if (!HasKind(*s_, kRanged, "SetPosition") || (!s_->hwnd && !s_->pending)) return;
  position = std::clamp(position, s_->minimum, s_->maximum);
  if (s_->pending && s_->kind != Kind::ScrollBar) {
    s_->position = position;
    return;
  }
  switch (s_->kind) {
    case Kind::Trackbar:
      SendMessageW(s_->hwnd, TBM_SETPOS, TRUE, position);
      s_->position = position;
      break;
    case Kind::ProgressBar:
      SendMessageW(s_->hwnd, PBM_SETPOS, position, 0);
      s_->position = position;
      break;
    case Kind::ScrollBar:
      detail::SetScrollBarPosition(*s_, position);
      break;
    default:
      break;
  }
}

// ---- balloon tips ---------------------------------------------------------------------

void Control::SetTip(const Control& target, std::string_view text) {
  if (!HasKind(*s_, {Kind::BalloonTip}, "SetTip") || !s_->component_alive || !s_->form->hwnd) return;
  if (StateOf(target).pending) {
    // Its window takes the tip when it is made.
    if (text.empty()) {
      s_->waiting_tips.erase(&target);
    } else {
      s_->waiting_tips[&target] = Wide(text);
    }
    return;
  }
  if (!target.Hwnd()) return;
  HWND form = s_->form->hwnd;
  if (!s_->tooltip) {
    s_->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!s_->tooltip) return;
    SetPropW(s_->tooltip, detail::kControlProperty, this);
    // Lines break where the text says ("\r\n"), not by width.
    SendMessageW(s_->tooltip, TTM_SETMAXTIPWIDTH, 0, 2000);
  }
  HWND tool = target.Hwnd();
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = form;  // receives the question for the text just before the tip shows
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = LPSTR_TEXTCALLBACKW;
  auto it = s_->tips.find(tool);
  if (text.empty()) {
    if (it != s_->tips.end()) {
      SendMessageW(s_->tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
      s_->tips.erase(it);
    }
    return;
  }
  if (it == s_->tips.end()) {
    if (!SendMessageW(s_->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) return;
  }
  s_->tips[tool] = Wide(text);
}

std::string Control::TipText(const Control& target) const {
  if (!HasKind(*s_, {Kind::BalloonTip}, "TipText")) return {};
  if (StateOf(target).pending) {
    auto waiting = s_->waiting_tips.find(&target);
    return waiting == s_->waiting_tips.end() ? std::string() : Narrow(waiting->second);
  }
  auto it = s_->tips.find(target.Hwnd());
  return it == s_->tips.end() ? std::string() : Narrow(it->second);
}

// ---- file dialog ----------------------------------------------------------------------

void Control::SetDialogKind(DialogKind kind) {
  if (HasKind(*s_, {Kind::FileDialog}, "SetDialogKind")) s_->dialog_kind = kind;
}
void Control::SetInitialFolder(const std::filesystem::path& folder) {
  if (!HasKind(*s_, {Kind::FileDialog}, "SetInitialFolder")) return;
  s_->initial_folder = folder;
  s_->initial_folder_set = true;
}
void Control::SetFilter(std::string_view filter) {
  if (HasKind(*s_, {Kind::FileDialog}, "SetFilter")) s_->filter = filter;
}
void Control::SetDefaultExtension(std::string_view extension) {
  if (HasKind(*s_, {Kind::FileDialog}, "SetDefaultExtension")) s_->default_extension = extension;
}
void Control::SetFileName(const std::filesystem::path& file) {
  if (HasKind(*s_, {Kind::FileDialog}, "SetFileName")) s_->file_name = file;
}
std::filesystem::path Control::FileName() const {
  return HasKind(*s_, {Kind::FileDialog}, "FileName") ? s_->file_name : std::filesystem::path();
}

bool Control::ShowDialog() {
  if (!HasKind(*s_, {Kind::FileDialog}, "ShowDialog") || !s_->component_alive || !s_->form->hwnd) return false;
  // "label|pattern|label|pattern" becomes the dialog's pairs of
  // zero-terminated texts, ended by an empty one.
  std::wstring filter;
  if (!s_->filter.empty()) {
    std::vector<std::wstring> parts;
    std::string_view rest = s_->filter;
    for (;;) {
      std::size_t bar = rest.find('|');
      parts.push_back(Wide(rest.substr(0, bar)));
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
    if (parts.size() % 2 == 1) parts.push_back(parts.back());
    for (const std::wstring& part : parts) {
      filter += part;
      filter.push_back(L'\0');
    }
    filter.push_back(L'\0');
  }
  std::wstring extension = Wide(s_->default_extension);
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

  // A folder set since the last showing is where the dialog opens, with the
  // last name; otherwise it opens where the last chosen file lies.
  std::wstring start = s_->initial_folder_set ? s_->file_name.filename().wstring() : s_->file_name.wstring();
  std::wstring folder = s_->initial_folder.wstring();
  std::wstring buffer(32768, L'\0');
  std::copy_n(start.begin(), std::min<std::size_t>(start.size(), buffer.size() - 1), buffer.begin());

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = s_->form->hwnd;
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // The program addresses its files from the run directory: the dialog
  // must not change the current folder behind its back. Saving appends to
  // an existing file, so no "replace it?" question.
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (s_->dialog_kind == DialogKind::Open) ofn.Flags |= OFN_FILEMUSTEXIST;
  s_->initial_folder_set = false;
  BOOL chosen = s_->dialog_kind == DialogKind::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (!chosen) return false;
  s_->file_name = std::filesystem::path(buffer.c_str());
  return true;
}

}  // namespace gui
