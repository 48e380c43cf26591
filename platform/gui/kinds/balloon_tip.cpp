// Balloon tips: one tooltip window of the form's, made with the first tip,
// asking the form for each text just before it shows. A tip for a control
// whose window is not made yet waits for that window.
#include "platform/gui/kinds/balloon_tip.hpp"

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using detail::StateOf;
using win32::Narrow;
using win32::Wide;

namespace detail {

namespace {

class BalloonTipKind final : public ComponentKind {
 public:
  bool Notify(ControlState& s, NMHDR& header, WPARAM, LPARAM, LRESULT& result) override {
    if (header.code != TTN_GETDISPINFOW) return false;
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    HWND target = reinterpret_cast<HWND>(header.idFrom);
    Event e;
    e.kind = EventKind::TipQuery;
    e.tip_target = ControlOf(target);
    s.Raise(e);
    static wchar_t nothing[] = L"";
    auto it = tips_.find(target);
    info.lpszText = (e.refuse || it == tips_.end()) ? nothing : it->second.data();
    info.hinst = nullptr;
    result = 0;
    return true;
  }

  void WindowMadeOf(ControlState& s, Control& made) override {
    auto waiting = waiting_.find(&made);
    if (waiting == waiting_.end()) return;
    const std::wstring tip = std::move(waiting->second);
    waiting_.erase(waiting);
    SetTip(s, made, tip);
  }

  void Destroying(ControlState& s) override {
    if (tooltip_) DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    tips_.clear();
    ComponentKind::Destroying(s);
  }

  void FormGone(ControlState& s) override {
    tooltip_ = nullptr;  // went with the form's window
    ComponentKind::FormGone(s);
  }

  void SetTip(ControlState& s, const Control& target, const std::wstring& text) {
    if (!Alive() || !s.form->hwnd) return;
    if (StateOf(target).pending) {
      // Its window takes the tip when it is made.
      if (text.empty()) {
        waiting_.erase(&target);
      } else {
        waiting_[&target] = text;
      }
      return;
    }
    HWND tool = target.Hwnd();
    if (!tool || !MakeTooltip(s)) return;
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = s.form->hwnd;  // receives the question for the text just before the tip shows
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = LPSTR_TEXTCALLBACKW;
    auto it = tips_.find(tool);
    if (text.empty()) {
      if (it != tips_.end()) {
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        tips_.erase(it);
      }
      return;
    }
    if (it == tips_.end()) {
      if (!SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) return;
    }
    tips_[tool] = text;
  }

  std::wstring TipOf(const Control& target) const {
    if (StateOf(target).pending) {
      auto waiting = waiting_.find(&target);
      return waiting == waiting_.end() ? std::wstring() : waiting->second;
    }
    auto it = tips_.find(target.Hwnd());
    return it == tips_.end() ? std::wstring() : it->second;
  }

 private:
  bool MakeTooltip(ControlState& s) {
    if (tooltip_) return true;
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, s.form->hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) return false;
    if (!binding_) binding_ = std::make_unique<ControlBinding>(s.self);
    binding_->Bind(tooltip_);
    // Lines break where the text says ("\r\n"), not by width.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 2000);
    return true;
  }

  HWND tooltip_ = nullptr;
  std::unique_ptr<ControlBinding> binding_;  // of `tooltip_`, whose notifications are the tip's
  std::map<HWND, std::wstring> tips_;
  std::map<const Control*, std::wstring> waiting_;  // for controls whose window is not made yet
};

}  // namespace

}  // namespace detail

using detail::BalloonTipKind;
using detail::KindIn;

BalloonTip::BalloonTip(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<BalloonTipKind>(); }

void BalloonTip::SetTip(const Control& target, std::string_view text) {
  if (auto* kind = KindIn<BalloonTipKind>(*s_)) kind->SetTip(*s_, target, Wide(text));
}

std::string BalloonTip::TipText(const Control& target) const {
  const auto* kind = KindIn<BalloonTipKind>(*s_);
  return kind ? Narrow(kind->TipOf(target)) : std::string();
}

}  // namespace gui
