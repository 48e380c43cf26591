/*
 * Small drawing steps that each create their GDI+ object, use it only if creation succeeded, and
 * release it on return.
 */
#include "skin/core/shape_paint.hpp"

#include "skin/core/paint_helpers.hpp"

namespace skin::core {

graphics::GfxGraphicsPath RoundPath(const RectF& r, int corner) {
  graphics::GfxGraphicsPath path;
  // A half-built figure is deleted, so callers get the whole shape or an empty path.
  if (path.Create() && !AddRoundRectPathF(path, r.x, r.y, r.width, r.height, corner)) path.Delete();
  return path;
}

void FillSolid(graphics::GfxGraphics& g, const graphics::GfxGraphicsPath& path, graphics::ARGB color) {
  graphics::GfxSolidBrush brush;
  if (brush.Create(color)) g.FillPath(brush, path);
}

bool DrawPicture(graphics::GfxGraphics& g, std::string_view png, float x, float y) {
  graphics::GfxBitmap picture;
  return picture.FromBytes(png) && g.DrawImage(picture, x, y);
}

}  // namespace skin::core
