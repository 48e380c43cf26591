#include "skin/drop_shadow.hpp"

namespace skin::core {

void MoveShadowWindow(HWND, bool, std::optional<ShadowPlace>) {}

}  // namespace skin::core
