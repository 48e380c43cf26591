// Labels: a static window that says when it is clicked; a transparent one
// shows its container through its background.
#include "platform/gui/kinds/label.hpp"

#include <windows.h>

#include <memory>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {
namespace {

class LabelKind final : public KindBehaviour {
 public:
  bool Declare(ControlState&, const ControlSpec& decl, std::string*) override {
    transparent_ = decl.kind == Kind::TransparentLabel;
    return true;
  }

  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"STATIC";
    recipe.style |= SS_LEFT | SS_NOTIFY;
    return true;
  }

  bool OverContainer() const override { return transparent_; }

  void Command(ControlState& s, UINT code, WPARAM, LPARAM) override {
    if (code == STN_CLICKED) s.Raise(EventKind::Click);
  }

 private:
  bool transparent_ = false;
};

}  // namespace
}  // namespace detail

Label::Label(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<detail::LabelKind>(); }

}  // namespace gui
