// The edit box: one line or several; what the user types is TextChanged,
// what the program writes is not.
#include "platform/gui/kinds/edit_box.hpp"

#include <windows.h>

#include <memory>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using win32::Wide;

namespace detail {
namespace {

class EditBoxKind final : public KindBehaviour {
 public:
  bool Declare(ControlState&, const ControlSpec& decl, std::string*) override {
    options_ = decl.options & (option::Multiline | option::ReadOnly);
    return true;
  }

  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"EDIT";
    recipe.ex_style |= WS_EX_CLIENTEDGE;
    recipe.style |= WS_TABSTOP | ES_LEFT;
    recipe.style |= (options_ & option::Multiline)
                        ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL)
                        : ES_AUTOHSCROLL;
    if (options_ & option::ReadOnly) recipe.style |= ES_READONLY;
    return true;
  }

  bool Made(ControlState& s, const ControlSpec&, std::string*) override {
    SendMessageW(s.hwnd, EM_SETLIMITTEXT, 0, 0);  // no length limit: long reports must not be cut
    return true;
  }

  void Describe(const ControlState&, ControlSpec& decl) const override { decl.options |= options_; }

  void Command(ControlState& s, UINT code, WPARAM, LPARAM) override {
    if (code == EN_CHANGE && !writing_) s.Raise(EventKind::TextChanged);
  }

  bool Message(ControlState&, UINT msg, WPARAM wparam, LPARAM, LRESULT& result) override {
    // Enter in a one-line edit box means something to the program (its
    // KeyDown handler), not to the box, which would only beep.
    if (msg != WM_CHAR || wparam != '\r' || (options_ & option::Multiline)) return false;
    result = 0;
    return true;
  }

  void WriteText(ControlState& s, const std::wstring& text) override {
    // An empty edit box written empty is left alone: the box would lay its
    // text out and redraw itself for nothing (milliseconds under Wine, at
    // every table shown over the empty class-members box).
    if (text.empty() && GetWindowTextLengthW(s.hwnd) == 0) return;
    writing_ = true;
    KindBehaviour::WriteText(s, text);
    writing_ = false;
  }

  void Append(ControlState& s, const std::wstring& text) {
    writing_ = true;
    int end = GetWindowTextLengthW(s.hwnd);
    SendMessageW(s.hwnd, EM_SETSEL, end, end);
    SendMessageW(s.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(s.hwnd, EM_SCROLLCARET, 0, 0);
    writing_ = false;
  }

 private:
  unsigned options_ = 0;
  bool writing_ = false;  // the program's own writes raise no TextChanged
};

}  // namespace
}  // namespace detail

EditBox::EditBox(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<detail::EditBoxKind>(); }

void EditBox::SetTextLimit(int characters) {
  if (detail::InForm(*s_)) detail::SetTextLimit(*s_, EM_SETLIMITTEXT, characters);
}

void EditBox::AppendText(std::string_view text) {
  auto* kind = detail::KindIn<detail::EditBoxKind>(*s_);
  if (!kind) return;
  if (s_->pending) {
    s_->pending->text += text;
    return;
  }
  if (s_->hwnd) kind->Append(*s_, Wide(text));
}

}  // namespace gui
