// The push button: clicked, it says so.
#include "platform/gui/kinds/button.hpp"

#include <windows.h>

#include <memory>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {
namespace {

class ButtonKind final : public KindBehaviour {
 public:
  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"BUTTON";
    // Or-ed in, so style bits already in the recipe stay; WS_TABSTOP lets the Tab key reach the
    // button.
    recipe.style |= BS_PUSHBUTTON | WS_TABSTOP;
    return true;
  }

  void Command(ControlState& s, UINT code, WPARAM, LPARAM) override {
    // Other notification codes raise nothing.
    if (code == BN_CLICKED) s.Raise(EventKind::Click);
  }
};

}  // namespace
}  // namespace detail

// Installed at construction, so the behaviour is there before the window is.
Button::Button(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<detail::ButtonKind>(); }

}  // namespace gui
