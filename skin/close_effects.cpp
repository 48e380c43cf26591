#include "skin/close_effects.hpp"

namespace skin::core {

void PlayCloseEffect(HWND, CloseEffect) {}

}  // namespace skin::core
