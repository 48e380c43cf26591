// A control of a registered type (platform/gui/control_type.hpp): a window
// of the type's class, whose object Form::Get answers, and whose
// WM_COMMAND and WM_NOTIFY to its container are its Notify events.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/gui/internal.hpp"

namespace gui::detail {

namespace {

class RegisteredKind final : public KindBehaviour {
 public:
  bool Declare(ControlState& s, const ControlSpec& decl, std::string* error) override {
    type_ = FindControlType(decl.type);
    if (type_) return true;
    if (error) *error = "\"" + s.name + "\": no control type \"" + decl.type + "\" is registered";
    return false;
  }

  // The type's class is registered when its first window is to be made.
  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string* why) override {
    if (!type_->register_class()) {
      *why = "the window class of \"" + type_->name + "\" cannot be registered";
      return false;
    }
    recipe.window_class = type_->window_class;
    return true;
  }

  bool Made(ControlState& s, const ControlSpec&, std::string*) override {
    object_ = type_->object_of(s.hwnd);
    return true;
  }

  void Describe(const ControlState&, ControlSpec& decl) const override { decl.type = type_->name; }

  void Command(ControlState& s, UINT code, WPARAM wparam, LPARAM lparam) override {
    Event e = Notification(code, wparam, lparam);
    s.Raise(e);
  }

  bool Notify(ControlState& s, NMHDR& header, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    Event e = Notification(header.code, wparam, lparam);
    s.Raise(e);
    result = e.result;
    return true;
  }

  void WindowGone(ControlState&) override { object_ = nullptr; }

  const ControlType* type() const { return type_; }
  void* object() const { return object_; }

 private:
  static Event Notification(UINT code, WPARAM wparam, LPARAM lparam) {
    Event e;
    e.kind = EventKind::Notify;
    e.code = code;
    e.wparam = wparam;
    e.lparam = lparam;
    return e;
  }

  const ControlType* type_ = nullptr;
  void* object_ = nullptr;  // of its window, while there
};

}  // namespace

std::unique_ptr<Control> NewRegisteredControl(ControlKey key) {
  auto control = std::make_unique<Control>(key);
  StateOf(*control).behaviour = std::make_unique<RegisteredKind>();
  return control;
}

const ControlType* TypeOf(const ControlState& s) {
  const auto* kind = dynamic_cast<const RegisteredKind*>(s.behaviour.get());
  return kind ? kind->type() : nullptr;
}

void* ObjectOf(const ControlState& s) {
  const auto* kind = dynamic_cast<const RegisteredKind*>(s.behaviour.get());
  return kind ? kind->object() : nullptr;
}

}  // namespace gui::detail
