#pragma once
// The accent button: one of its state pictures over the skinned background;
// where a state has no picture of its own, a rounded body edged in the
// accent colour under the normal picture; its text centred over the
// picture. Draws on the caller's graphics (the memory DC of the
// pseudo-transparent paint).

#include <optional>
#include <string>

#include "graphics/gfx.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/radio_check.hpp"

namespace skin::core {

// Encoded pictures (any format GDI+ decodes); empty, or bytes that do not
// decode: none.
struct AccentPictures {
  std::string normal{}, hover{}, pressed{}, disabled{};
};

// The state a paint shows, from the owner-draw state bits: disabled (4),
// else hover (64), else pressed (1), else normal; focus is not shown.
enum class AccentState { kNormal, kHover, kPressed, kDisabled };
constexpr AccentState DecodeAccentButtonState(unsigned state) {
  return (state & 4)    ? AccentState::kDisabled
         : (state & 64) ? AccentState::kHover
         : (state & 1)  ? AccentState::kPressed
                        : AccentState::kNormal;
}

// A body: a rounded path at (0, 0), outlined with a one-pixel pen and then
// filled with a gradient from its top to its bottom edge.
struct AccentBody {
  RectF path;
  int corner = 0;
  Argb pen = 0, top = 0, bottom = 0;
  friend bool operator==(const AccentBody&, const AccentBody&) = default;
};

struct AccentButtonPlan {
  bool state_picture = false;      // the state's own picture, alone
  std::optional<AccentBody> body;  // a state without its own picture
  bool normal_picture = false;     // the normal picture (over the body, if any)
  RectF area;                      // where the pictures are scaled into and the text is centred
  friend bool operator==(const AccentButtonPlan&, const AccentButtonPlan&) = default;
};

// What a width x height button draws in a state. Pictures go to (2, 2) at
// the button's size less one pixel when stretched, else at the size of the
// picture drawn last; a body takes the normal picture's size. Without any
// picture to size it, a stretched button keeps its own size less one pixel
// and an unstretched one the size that fits its body inside the button.
AccentButtonPlan PlanAccentButton(int width, int height, AccentState state, bool stretch,
                                  std::optional<PictureSize> normal, std::optional<PictureSize> own, ColorRef accent);

// Draws the button on `g`; `text.color` is the text colour, a glow colour
// draws the text glowing. Nothing is drawn for empty text.
void DrawAccentButton(graphics::GfxGraphics& g, int width, int height, unsigned state, const AccentPictures& pictures,
                      bool stretch, std::optional<ColorRef> glow_color, const ControlText& text, ColorRef accent);

}  // namespace skin::core
