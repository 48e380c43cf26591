#include "skin/form_answers.hpp"

#include "platform/win32/property_names.hpp"
#include "skin/container.hpp"
#include "skin/control_records.hpp"
#include "skin/core/menu_command.hpp"
#include "skin/owner_draw.hpp"

namespace skin::core {

namespace {

// A command from a skin menu (lParam 0) runs that menu's command routine
// with the item chosen; a command naming no menu of the table, or a menu
// without a routine, runs nothing.
void RunMenuCommand(const win32::WindowMessage& m) {
  if (m.lparam != 0) return;
  const MenuCommand command = SplitMenuCommand(static_cast<std::uint64_t>(m.wparam));
  auto& table = SkinMenuTable();
  if (command.menu < 1 || command.menu > table.size()) return;
  // A copy: the routine may change the table.
  const std::function<void(int)> routine = table[command.menu - 1].command_routine;
  if (routine) routine(command.item);
}

}  // namespace

std::optional<LRESULT> AnswerChildMessage(const win32::WindowMessage& m) {
  switch (m.msg) {
    case WM_DRAWITEM:
      return AnswerChildDrawItem(IndexProperty(m.hwnd, win32::property::kOwnIndex), m);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      return AnswerChildColourMessage(m);
    case WM_COMMAND:
      RunMenuCommand(m);
      RepaintChildAfterCommand(m, true);
      return std::nullopt;
    case WM_NOTIFY:
      AnswerChildNotify(m);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace skin::core
