#pragma once
// The caption's icon, outlined title and caption buttons, painted into the
// form's frame buffer over the caption cache. Composing: the caller's graphics
// object is open on the frame buffer and the caller presents the picture.
// Direct (no graphics given): the painter opens its own on the frame buffer
// and copies what it painted to the window.

#include <optional>
#include <string>

#include "graphics/gfx.hpp"

namespace skin::core {

// The title is the window's text unless one is given (WM_SETTEXT paints the
// new one before the window stores it). GBK.
void PaintCaptionTextAndIcon(int window_index, graphics::GfxGraphics* composing,
                             const std::optional<std::string>& text = std::nullopt);
// Button: 1-based in the record's caption buttons; alpha 0-255, the strength
// of the hover background. A button below 1 draws nothing unless pressed.
void PaintCaptionButton(int window_index, int button, graphics::GfxGraphics* composing, bool pressed, int alpha);

}  // namespace skin::core
