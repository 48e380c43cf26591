// The super button: a push button in check-box mode, drawn by the form.
// A ticked button looks pressed in a warm colour; under the mouse it shows
// its hover colours. Its check state is its own (BM_GETCHECK and
// BM_SETCHECK answer from it), and a click flips it before the handlers run.
#include "platform/gui/kinds/super_button.hpp"

#include <windows.h>

#include "platform/gui/internal.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

namespace detail {

namespace {

class SuperButton final : public KindBehaviour {
 public:
  void Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe) const override {
    recipe.window_class = L"BUTTON";
    recipe.style |= BS_OWNERDRAW | WS_TABSTOP;
  }

  bool Command(ControlState& s, UINT code) const override {
    if (code != BN_CLICKED) return false;
    s.checked = !s.checked;
    InvalidateRect(s.hwnd, nullptr, FALSE);
    s.Raise(EventKind::Click);
    s.Raise(EventKind::CheckChanged);
    return true;
  }

  bool DrawItem(ControlState& s, const DRAWITEMSTRUCT& item) const override {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const bool sunken = s.checked || (item.itemState & ODS_SELECTED);
    COLORREF back = s.checked ? RGB(255, 224, 130) : GetSysColor(COLOR_BTNFACE);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    if (s.hovering && enabled) {
      back = s.hover_back;
      text = s.hover_text;
    }
    if (!enabled) text = GetSysColor(COLOR_GRAYTEXT);
    win32::FillSolid(dc, r, back);
    DrawEdge(dc, &r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const std::wstring caption = win32::Wide(s.self->Text());
    RECT inner = r;
    if (sunken) OffsetRect(&inner, 1, 1);
    const win32::SavedDc saved(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    SelectObject(dc, FontHandle(s.font));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &inner,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return true;
  }

  bool Message(ControlState& s, UINT msg, WPARAM wparam, LPARAM, LRESULT& result) const override {
    switch (msg) {
      case BM_GETCHECK:
        result = s.checked ? BST_CHECKED : BST_UNCHECKED;
        return true;
      case BM_SETCHECK:
        s.checked = wparam == BST_CHECKED;
        InvalidateRect(s.hwnd, nullptr, FALSE);
        result = 0;
        return true;
      case WM_SETTEXT:
        InvalidateRect(s.hwnd, nullptr, FALSE);
        return false;
      case WM_MOUSEMOVE:
        if (!s.hovering) {
          s.hovering = true;
          TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, s.hwnd, 0};
          TrackMouseEvent(&track);
          InvalidateRect(s.hwnd, nullptr, FALSE);
        }
        return false;
      case WM_MOUSELEAVE:
        if (s.hovering) {
          s.hovering = false;
          InvalidateRect(s.hwnd, nullptr, FALSE);
        }
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

const KindBehaviour& SuperButtonBehaviour() {
  static const SuperButton behaviour;
  return behaviour;
}

}  // namespace detail

COLORREF SuperButton::HoverTextColour() const { return detail::InForm(*s_) ? s_->hover_text : 0; }

COLORREF SuperButton::HoverBackColour() const { return detail::InForm(*s_) ? s_->hover_back : 0; }

void SuperButton::SetHoverColours(COLORREF text, COLORREF back) {
  if (!detail::InForm(*s_)) return;
  s_->hover_text = text;
  s_->hover_back = back;
  if (s_->hwnd && s_->hovering) InvalidateRect(s_->hwnd, nullptr, FALSE);
}

}  // namespace gui
