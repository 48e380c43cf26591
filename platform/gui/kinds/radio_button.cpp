// The radio button. Those of one container (and page) up to the next
// NewGroup form a group, in table order, whenever their windows come; a
// ticked one unticks the others of its group, also those whose windows
// are not made yet.
#include "platform/gui/kinds/radio_button.hpp"

#include <windows.h>

#include <memory>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {
namespace {

class RadioButtonKind final : public CheckableKind {
 public:
  bool Declare(ControlState& s, const ControlSpec& decl, std::string* error) override {
    const RadioButtonKind* previous = nullptr;
    for (auto it = s.form->controls.rbegin(); it != s.form->controls.rend(); ++it) {
      const ControlState& o = StateOf(**it);
      const auto* other = KindIn<RadioButtonKind>(o);
      if (other && (**it).Exists() && o.container == s.container && o.page == s.page) {
        previous = other;
        break;
      }
    }
    // A group is known by the id of its first button.
    group_ = previous && !(decl.options & option::NewGroup) ? previous->group_ : s.id;
    return CheckableKind::Declare(s, decl, error);
  }

  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"BUTTON";
    recipe.style |= BS_AUTORADIOBUTTON;
    return true;
  }

  bool Made(ControlState& s, const ControlSpec& decl, std::string* error) override {
    // Windows groups radio buttons from a WS_GROUP button down the sibling
    // order, which runs from the newest control down to the oldest: the
    // newest button of a group whose window is made carries the mark.
    ControlState* newest = nullptr;
    ForEachOfGroup(s, [&](ControlState& o, RadioButtonKind&) {
      if (o.hwnd) newest = &o;
    });
    if (newest == &s) {
      ForEachOfGroup(s, [&](ControlState& o, RadioButtonKind&) {
        if (&o != &s && o.hwnd) {
          SetWindowLongPtrW(o.hwnd, GWL_STYLE, GetWindowLongPtrW(o.hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_GROUP));
        }
      });
      SetWindowLongPtrW(s.hwnd, GWL_STYLE, GetWindowLongPtrW(s.hwnd, GWL_STYLE) | WS_GROUP);
    }
    return CheckableKind::Made(s, decl, error);
  }

  void SetChecked(ControlState& s, bool checked) override {
    if ((s.hwnd || s.pending) && checked) {
      // One ticked button per group, as when the user clicks.
      ForEachOfGroup(s, [&](ControlState& o, RadioButtonKind& other) {
        if (&o == &s) return;
        if (o.hwnd) SendMessageW(o.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
        other.checked_ = false;
      });
    }
    CheckableKind::SetChecked(s, checked);
  }

 private:
  // The click unticked the group's other buttons without a word; one whose
  // window is not made yet is unticked here.
  void Clicked(ControlState& s) override {
    HWND parent = GetParent(s.hwnd);
    for (auto& control : s.form->controls) {
      ControlState& o = StateOf(*control);
      auto* other = KindIn<RadioButtonKind>(o);
      if (!other || &o == &s) continue;
      if (o.hwnd && GetParent(o.hwnd) == parent) {
        other->checked_ = SendMessageW(o.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
      } else if (o.pending && other->group_ == group_ && checked_) {
        other->checked_ = false;
      }
    }
  }

  template <typename F>
  void ForEachOfGroup(ControlState& s, F&& step) {
    for (auto& control : s.form->controls) {
      ControlState& o = StateOf(*control);
      auto* other = KindIn<RadioButtonKind>(o);
      if (other && other->group_ == group_) step(o, *other);
    }
  }

  int group_ = 0;
};

}  // namespace
}  // namespace detail

RadioButton::RadioButton(detail::ControlKey key) : Checkable(key) {
  s_->behaviour = std::make_unique<detail::RadioButtonKind>();
}

}  // namespace gui
