#pragma once
// The standard skinned push button: its body drawn from a nine-grid picture
// with translucent overlays or, without one, from rounded gradients and
// outlines; an optional icon beside or above the text; the text, with a
// glow when asked. Draws on the caller's graphics (the memory DC of the
// pseudo-transparent paint). The selected state does not change the look.

#include <optional>
#include <string>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/radio_check.hpp"

namespace skin::core {

// Where the icon and the text of a w x h button go. `client_right` and
// `client_bottom` bound the text beside an icon.
struct StandardButtonLayout {
  std::optional<RectF> icon;  // none: no icon is drawn
  RectF text;
  int horizontal_alignment = 1;  // GDI+ string alignments: 0 near, 1 centre
  int vertical_alignment = 1;
  bool ellipsis = false;
};
StandardButtonLayout LayOutStandardButton(int width, int height, int client_right, int client_bottom, float font_size,
                                          bool icon_beside, std::optional<PictureSize> icon, bool has_text);

struct StandardButtonStyle {
  bool icon_beside = false;  // the icon left of the text, else above it
  std::string icon;          // picture bytes; empty: none
  bool idle_body = false;    // an idle button shows its body (and a disabled one its outline)
  std::optional<ColorRef> glow_color;
  const NineGridImage* grid = nullptr;  // a loaded picture, or none
};

// The look bits: 4 disabled, 16 focus, 64 hot.
void DrawStandardButton(graphics::GfxGraphics& g, int x, int y, int width, int height, int client_right,
                        int client_bottom, unsigned state, const StandardButtonStyle& style, const ControlText& text);

}  // namespace skin::core
