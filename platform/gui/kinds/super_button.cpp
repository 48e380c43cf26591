// The super button: a push button in check-box mode, drawn by the form.
// A ticked button looks pressed in a warm colour; under the mouse it shows
// its hover colours. Its check state is its own (BM_GETCHECK and
// BM_SETCHECK answer from it), and a click flips it before the handlers run.
#include "platform/gui/kinds/super_button.hpp"

#include <windows.h>

#include <memory>

#include "platform/gui/internal.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

namespace detail {

namespace {

// Keeps a tick, a hover flag and two hover colours beside an owner-drawn BUTTON window and paints
// it from them in DrawItem. Command, Message and SetHoverColours change these fields and
// invalidate the window, so that the drawing follows with the next paint. The tick, checked_,
// comes from CheckableKind, whose Declare and Describe are extended here by the hover colours. The
// public SuperButton methods reach this object through KindIn.
class SuperButtonKind final : public CheckableKind {
 public:
  bool Declare(ControlState& s, const ControlSpec& decl, std::string* error) override {
    hover_text_ = decl.hover_text_colour;
    hover_back_ = decl.hover_back_colour;
    return CheckableKind::Declare(s, decl, error);
  }

  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"BUTTON";
    // Owner-drawn and check box are both button types and exclude each other, so Windows keeps no
    // tick here and Command has to flip it.
    recipe.style |= BS_OWNERDRAW | WS_TABSTOP;
    return true;
  }

  // The window draws the state it keeps here; nothing to tell it.
  bool Made(ControlState&, const ControlSpec&, std::string*) override { return true; }

  void Describe(const ControlState& s, ControlSpec& decl) const override {
    CheckableKind::Describe(s, decl);
    decl.hover_text_colour = hover_text_;
    decl.hover_back_colour = hover_back_;
  }

  bool OverContainer() const override { return false; }

  void Command(ControlState& s, UINT code, WPARAM, LPARAM) override {
    // Other notifications of the button, such as those of the focus, must not flip the tick.
    if (code != BN_CLICKED) return;
    checked_ = !checked_;
    InvalidateRect(s.hwnd, nullptr, FALSE);
    // One click raises two events, Click before CheckChanged. BM_SETCHECK below raises neither.
    s.Raise(EventKind::Click);
    s.Raise(EventKind::CheckChanged);
  }

  bool Checked(const ControlState&) const override { return checked_; }

  bool DrawItem(ControlState& s, const DRAWITEMSTRUCT& item) override {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const bool sunken = checked_ || (item.itemState & ODS_SELECTED);
    COLORREF back = checked_ ? RGB(255, 224, 130) : GetSysColor(COLOR_BTNFACE);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // The hover colours also replace the warm colour of a ticked button, which then shows its tick
    // by the sunken edge alone. A disabled button does not take them.
    if (hovering_ && enabled) {
      back = hover_back_;
      text = hover_text_;
    }
    if (!enabled) text = GetSysColor(COLOR_GRAYTEXT);
    win32::FillSolid(dc, r, back);
    // Without BF_ADJUST the call leaves r as it is, so inner starts from the full rectangle.
    DrawEdge(dc, &r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const std::wstring caption = win32::Wide(s.self->Text());
    RECT inner = r;
    // The caption moves with the pressed look: a rectangle of 0, 0, 80, 24 becomes 1, 1, 81, 25.
    if (sunken) OffsetRect(&inner, 1, 1);
    // Stands before the changes to mode, colour and font, which are not undone by hand below.
    const win32::SavedDc saved(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    SelectObject(dc, FontHandle(s.font));
    // DT_VCENTER needs DT_SINGLELINE to work, and DT_NOPREFIX shows an ampersand as itself.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &inner,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return true;
  }

  bool Message(ControlState& s, UINT msg, WPARAM wparam, LPARAM, LRESULT& result) override {
    switch (msg) {
      case BM_GETCHECK:
        result = checked_ ? BST_CHECKED : BST_UNCHECKED;
        return true;
      case BM_SETCHECK:
        // Other values, BST_INDETERMINATE among them, clear the tick.
        checked_ = wparam == BST_CHECKED;
        InvalidateRect(s.hwnd, nullptr, FALSE);
        result = 0;
        return true;
      case WM_SETTEXT:
        InvalidateRect(s.hwnd, nullptr, FALSE);
        return false;
      case WM_MOUSEMOVE:
        // Windows sends one WM_MOUSELEAVE per request, so each entry asks anew. The flag spares
        // further moves the request and the redraw.
        if (!hovering_) {
          hovering_ = true;
          TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, s.hwnd, 0};
          TrackMouseEvent(&track);
          InvalidateRect(s.hwnd, nullptr, FALSE);
        }
        return false;
      case WM_MOUSELEAVE:
        if (hovering_) {
          hovering_ = false;
          InvalidateRect(s.hwnd, nullptr, FALSE);
        }
        return false;
      default:
        return false;
    }
  }

  // A window can go without a WM_MOUSELEAVE; a flag left set would keep the next window from
  // asking for one. The tick and the colours stay.
  void WindowGone(ControlState&) override { hovering_ = false; }

  COLORREF hover_text() const { return hover_text_; }
  COLORREF hover_back() const { return hover_back_; }
  void SetHoverColours(ControlState& s, COLORREF text, COLORREF back) {
    hover_text_ = text;
    hover_back_ = back;
    // The colours show under the mouse alone, so otherwise no redraw is due.
    if (s.hwnd && hovering_) InvalidateRect(s.hwnd, nullptr, FALSE);
  }

 private:
  COLORREF hover_text_ = 0;
  COLORREF hover_back_ = 0;
  bool hovering_ = false;
};

}  // namespace

}  // namespace detail

SuperButton::SuperButton(detail::ControlKey key) : Checkable(key) {
  s_->behaviour = std::make_unique<detail::SuperButtonKind>();
}

COLORREF SuperButton::HoverTextColour() const {
  const auto* kind = detail::KindIn<detail::SuperButtonKind>(*s_);
  return kind ? kind->hover_text() : 0;
}

COLORREF SuperButton::HoverBackColour() const {
  const auto* kind = detail::KindIn<detail::SuperButtonKind>(*s_);
  return kind ? kind->hover_back() : 0;
}

void SuperButton::SetHoverColours(COLORREF text, COLORREF back) {
  if (auto* kind = detail::KindIn<detail::SuperButtonKind>(*s_)) kind->SetHoverColours(*s_, text, back);
}

}  // namespace gui
