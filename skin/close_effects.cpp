#include "skin/close_effects.hpp"

namespace skin::core {

void PlayCloseEffect(HWND, CloseEffect) {}
void SetLayeredStyle(HWND, bool) {}
bool HasLayeredStyle(HWND) { return false; }
void ClearLayeredStyle(HWND) {}

}  // namespace skin::core
