// The check box: Windows ticks it when it is clicked.
#include "platform/gui/kinds/check_box.hpp"

#include <windows.h>

#include <memory>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {
namespace {

class CheckBoxKind final : public CheckableKind {
 public:
  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"BUTTON";
    recipe.style |= BS_AUTOCHECKBOX | WS_TABSTOP;
    return true;
  }
};

}  // namespace
}  // namespace detail

CheckBox::CheckBox(detail::ControlKey key) : Checkable(key) { s_->behaviour = std::make_unique<detail::CheckBoxKind>(); }

}  // namespace gui
