#include "skin/caption_actions.hpp"

#include <windows.h>

#include <functional>

#include "skin/window_records.hpp"

namespace skin::core {

void CaptionButtonAction(int window_index, int button_index) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || button_index < 1 || button_index > static_cast<int>(record->caption_buttons.size())) return;
  CaptionButtonRecord& button = record->caption_buttons[button_index - 1];
  const HWND window = record->window;
  // Window commands are posted: they run after the click that asked for them
  // has been handled.
  std::function<void()> routine;
  switch (button.kind) {
    case CaptionButtonKind::kClose:
      PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case CaptionButtonKind::kMaximize: {
      // The flag changes before the command runs, so the next composition
      // already draws the button in its new state.
      const bool restore = record->maximized;
      record->recompose_needed = true;
      record->maximized = !restore;
      record->minimized = false;
      button.tooltip = restore ? "最大化" : "还原";
      record->caption_tooltips.UpdateTipText(static_cast<UINT>(button_index), button.tooltip);
      PostMessageW(window, WM_SYSCOMMAND, restore ? SC_RESTORE : SC_MAXIMIZE, 0);
      return;
    }
    case CaptionButtonKind::kMinimize:
      record->minimized = true;
      PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return;
    case CaptionButtonKind::kHelp:
      routine = record->help_routine;
      break;
    case CaptionButtonKind::kMainMenu:
      routine = record->main_menu_routine;
      break;
    case CaptionButtonKind::kCustom:
      routine = button.routine;
      break;
  }
  // A copy runs: the routine may close the window and free its record.
  if (routine) routine();
}

}  // namespace skin::core
