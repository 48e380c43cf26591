/*
 * Paints one button in two steps: the pictures are decoded to learn their sizes, PlanAccentButton
 * turns the state and those sizes into a plan without drawing anything, and DrawAccentButton then
 * carries that plan out. The plan chooses between the state's own picture and a gradient body
 * under the normal picture. A picture that is empty or does not decode counts as absent all the
 * way through, which is how the body comes to be chosen.
 */
#include "skin/core/accent_button.hpp"

#include <algorithm>

#include "skin/core/button_caption.hpp"
#include "skin/core/paint_helpers.hpp"

namespace skin::core {

using namespace graphics;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF, kBlack = 0;

ARGB C(ColorRef color, int alpha) { return ColorRefToArgb(color, static_cast<std::uint8_t>(alpha)); }

const std::string& OwnPicture(const AccentPictures& pictures, AccentState state) {
  switch (state) {
    case AccentState::kDisabled:
      return pictures.disabled;
    case AccentState::kHover:
      return pictures.hover;
    case AccentState::kPressed:
      return pictures.pressed;
    case AccentState::kNormal:
      break;
  }
  return pictures.normal;
}

// The size doubles as the success flag: without it the plan never asks for the image, so one that
// failed to load is not drawn.
std::optional<PictureSize> Decode(const std::string& bytes, GfxImage& image) {
  if (bytes.empty() || !image.LoadFromBytes(bytes)) return std::nullopt;
  return PictureSize{static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())};
}

}  // namespace

AccentButtonPlan PlanAccentButton(int width, int height, AccentState state, bool stretch,
                                  std::optional<PictureSize> normal, std::optional<PictureSize> own, ColorRef accent) {
  // An 80-wide button gives 79 when stretched and 76 otherwise; the hover and pressed bodies add 3
  // to that 76 and so end at 79, inside the button. The clamp keeps unstretched buttons under four
  // pixels from getting negative sizes.
  const PictureSize fitted =
      stretch ? PictureSize{width - 1, height - 1} : PictureSize{std::max(width - 4, 0), std::max(height - 4, 0)};
  auto drawn_size = [&](std::optional<PictureSize> picture) { return stretch || !picture ? fitted : *picture; };
  auto area = [](PictureSize s) { return RectF{2, 2, static_cast<float>(s.width), static_cast<float>(s.height)}; };

  AccentButtonPlan plan;
  // The normal state never gets a body: without a normal picture its plan holds just the area for
  // the text.
  if (state == AccentState::kNormal || own) {
    plan.state_picture = state != AccentState::kNormal;
    plan.normal_picture = state == AccentState::kNormal && normal;
    plan.area = area(drawn_size(state == AccentState::kNormal ? normal : own));
    return plan;
  }
  const PictureSize s = drawn_size(normal);
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  switch (state) {
    case AccentState::kDisabled:
      plan.body = AccentBody{{0, 0, w + 2, h + 2}, 5, C(kBlack, 80), C(kWhite, 60), C(kBlack, 100)};
      break;
    case AccentState::kHover:
      plan.body = AccentBody{{0, 0, w + 3, h + 3}, 3, C(accent, 250), C(kWhite, 120), C(accent, 100)};
      break;
    default:
      plan.body = AccentBody{{0, 0, w + 3, h + 3}, 3, C(accent, 250), C(kBlack, 60), C(kWhite, 100)};
      break;
  }
  plan.normal_picture = normal.has_value();
  plan.area = area(s);
  return plan;
}

void DrawAccentButton(GfxGraphics& g, int width, int height, unsigned state, const AccentPictures& pictures,
                      bool stretch, std::optional<ColorRef> glow_color, const ControlText& text, ColorRef accent) {
  const AccentState look = DecodeAccentButtonState(state);
  GfxImage normal, own;
  const std::optional<PictureSize> normal_size = Decode(pictures.normal, normal);
  // The normal look reuses the size already decoded and leaves the second image empty, since its
  // plan draws only the normal one.
  const std::optional<PictureSize> own_size =
      look == AccentState::kNormal ? normal_size : Decode(OwnPicture(pictures, look), own);
  const AccentButtonPlan plan = PlanAccentButton(width, height, look, stretch, normal_size, own_size, accent);
  const RectF& a = plan.area;

  if (plan.state_picture) g.DrawImageRect(own, a.x, a.y, a.width, a.height);
  if (plan.body) {
    const RectF& r = plan.body->path;
    GfxGraphicsPath path;
    // A path that cannot be made costs only the body; the picture and text still follow. The
    // translucent fill comes second and tints the inner part of the outline, so swapping the two
    // calls changes the edge.
    if (path.Create() && AddRoundRectPathF(path, r.x, r.y, r.width, r.height, plan.body->corner)) {
      Outline(g, path, plan.body->pen);
      FillLinear(g, path, {0, 0}, {0, r.height}, plan.body->top, plan.body->bottom);
    }
  }
  if (plan.normal_picture) g.DrawImageRect(normal, a.x, a.y, a.width, a.height);

  if (text.text.empty()) return;
  DrawButtonCaption(g, text, {.plain = a, .glow = {a.x, a.y, a.width, a.height - 2}, .glow_color = glow_color});
}

}  // namespace skin::core
