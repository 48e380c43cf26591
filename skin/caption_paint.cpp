#include "skin/caption_paint.hpp"

namespace skin::core {

void PaintCaptionTextAndIcon(int, graphics::GfxGraphics*, const std::optional<std::string>&) {}
void PaintCaptionButton(int, int, graphics::GfxGraphics*, bool, int) {}

}  // namespace skin::core
