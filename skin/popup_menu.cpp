#include "skin/popup_menu.hpp"

namespace skin::core {

void InstallMenuPopupHook() {}
void MeasureSkinMenuItem(HWND, MEASUREITEMSTRUCT&) {}

}  // namespace skin::core
