#include "skin/refresh.hpp"

namespace skin::core {

void RefreshSkinnedControl(HWND, bool) {}
void RepaintListViews(HWND) {}

}  // namespace skin::core
