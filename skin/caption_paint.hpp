#pragma once
// The caption's icon, outlined title and caption buttons, painted into the
// form's frame buffer over the caption cache. Composing: the caller's graphics
// object is open on the frame buffer and the caller presents the picture.
// Direct (no graphics given): the painter opens its own on the frame buffer,
// wipes what it repaints from the caption cache and copies it to the window
// (the title to the composite picture as well; a button's hover and pressed
// looks stay out of it). Nothing is painted before the form's first
// composition, nor on a form without the skin's frame. UI thread only.

#include <optional>
#include <string>

#include "graphics/gfx.hpp"
#include "skin/core/control_paint_rules.hpp"

namespace skin::core {

// The title is the window's text unless one is given (WM_SETTEXT paints the
// new one before the window stores it). GBK. The icon is the window's small
// icon, else the skin's default one, unless the record hides it; nothing is
// drawn while the record does not show the caption.
void PaintCaptionTextAndIcon(int window_index, graphics::GfxGraphics* composing,
                             const std::optional<std::string>& text = std::nullopt);
// Button: 1-based in the record's caption buttons; alpha 0-255, the strength
// of the hover background. A button outside the list draws nothing. The
// glyph is the button's own picture, else the skin's for its kind; the
// maximise button of a maximised form shows the restore picture.
void PaintCaptionButton(int window_index, int button, graphics::GfxGraphics* composing, bool pressed, int alpha);
// Copies that part (client coordinates) of the caption cache back into the
// frame buffer; what lies below the cached band is left as it is.
void RestoreCaptionBackground(int window_index, const EdgeRect& area);

}  // namespace skin::core
