#include "skin/caption_actions.hpp"

namespace skin::core {

void CaptionButtonAction(int, int) {}

}  // namespace skin::core
