#include "controls/grouplist/row_painter.hpp"

// Placeholder bodies: the painter is being written.
namespace controls::grouplist {

SizeF WindowPictures::SizeOf(const Bytes&) const { return {}; }
PictureId WindowPictures::MakeGrey(const Bytes& picture) {
  const std::uint64_t id = next_++;
  greys_[id] = picture;
  return PictureId{id};
}
const Bytes& WindowPictures::Grey(PictureId id) const {
  static const Bytes none;
  const auto found = greys_.find(id.value);
  return found == greys_.end() ? none : found->second;
}
void WindowPictures::Clear() { greys_.clear(); }

SizeF GdiPlusTextMeasurer::Measure(std::string_view, const TextFont&, float, bool) const { return {}; }

std::optional<Rect> RowPainter::RowClip(int, int, const RowCanvas&) const { return std::nullopt; }
bool RowPainter::DrawRow(int, int, graphics::GfxGraphics&, const RowCanvas&) { return false; }

}  // namespace controls::grouplist
