#pragma once
// The skin's scalable picture: up to four state pictures (normal, hover,
// focus, disabled), each cut into nine parts at its guide pixels
// (nine_grid_cut.hpp) and drawn into any rectangle through the graphics
// layer: corners at their own size, edges and centre tiled, nothing scaled.
// A picture without guides is drawn whole at its own size. A value type: a
// copy is an independent deep copy. UI thread only.

#include <array>
#include <optional>
#include <string>

#include "graphics/gfx.hpp"
#include "skin/core/nine_grid_cut.hpp"

namespace skin::core {

enum class NineGridState { kNormal = 0, kHover = 1, kFocus = 2, kDisabled = 3 };

struct PictureSize {
  int width = 0, height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

class NineGridImage {
 public:
  // Cuts the pictures (bytes of any image file GDI+ decodes); a state not
  // given takes the normal picture. A picture that does not decode has size
  // 0 x 0 and draws nothing.
  void Load(std::string normal, std::optional<std::string> hover = std::nullopt,
            std::optional<std::string> focus = std::nullopt, std::optional<std::string> disabled = std::nullopt,
            std::optional<int> corner_radius = std::nullopt, std::optional<int> inset = std::nullopt);
  bool IsLoaded() const { return loaded_; }
  // Not loaded any more (the pictures are kept but not drawn by callers).
  void Reset() { loaded_ = false; }

  // For overlays that painters lay over the picture.
  int CornerRadius() const { return corner_radius_; }
  int Inset() const { return inset_; }

  PictureSize Size(NineGridState state) const;
  const NineGridCut& Cut(NineGridState state) const { return states_[Index(state)].cut; }

  void SetDrawRect(float x, float y, float width, float height) { draw_ = {x, y, width, height}; }
  // Draws one state into the draw rectangle; false when nothing was drawn.
  bool Draw(graphics::GfxGraphics& target, NineGridState state) const;

 private:
  struct StatePicture {
    NineGridCut cut;
    std::string picture;
  };
  static std::size_t Index(NineGridState state) { return static_cast<std::size_t>(state); }
  static StatePicture CutPicture(std::string bytes);

  bool loaded_ = false;
  int corner_radius_ = 10;
  int inset_ = 3;
  std::array<StatePicture, 4> states_{};
  RectF draw_{};
};

// Marks the image as not loaded; set-up code passes such an image where a
// window or button has no picture of its own.
inline void ResetNineGridImage(NineGridImage& image) { image.Reset(); }

}  // namespace skin::core
