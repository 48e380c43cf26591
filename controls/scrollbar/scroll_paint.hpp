#pragma once
// How the custom scroll bar looks: a translucent track, a rounded thumb
// tinted with the skin's accent colour, and two arrow buttons with their
// chevrons; the part under the pointer lit. Draws on the caller's graphics
// at the places the model gives. Portable.

#include <cstdint>

#include "controls/scrollbar/scroll_model.hpp"
#include "graphics/gfx.hpp"

namespace controls {

struct ScrollLook {
  std::uint32_t back_colour = 0;  // COLORREF filling the bar first; 0: none
  std::uint8_t back_alpha = 255;
  std::uint32_t accent = 0;       // COLORREF of the skin's accent
  ScrollPart hot = ScrollPart::kNowhere;
};

// Draws nothing for a hidden bar.
void PaintScrollBar(graphics::GfxGraphics& g, const ScrollModel& model, const ScrollLook& look);

}  // namespace controls
