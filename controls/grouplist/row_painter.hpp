#pragma once
// The grouped list's rows drawn onto a graphics object: a group header
// with its shape, expander glyph, caption, elements and cells; an item
// with its shape, icon, title, second line, note, elements, badges and
// cells, as a row or as a tile. The window side (skin_group_list.hpp)
// owns the back buffer and the window: it attaches the graphics object,
// lays the background under a row repainted alone and copies the result
// to the window; the painter only draws, and writes back into the records
// what it measured (caption and text boxes, icon places), which the hit
// tests and the docked elements read.
//
// Every GDI+ object the painter makes is released before it returns.

#include <cstdint>
#include <map>
#include <optional>

#include "controls/grouplist/group_list.hpp"
#include "graphics/gfx.hpp"

namespace controls::grouplist {

// The pictures the window side keeps for the core: sizes as GDI+ decodes
// them and the grey copies of icons, by the id the core holds.
class WindowPictures final : public PictureSource {
 public:
  SizeF SizeOf(const Bytes& picture) const override;
  PictureId MakeGrey(const Bytes& picture) override;
  // The grey copy's picture bytes; empty for an id it did not make.
  const Bytes& Grey(PictureId id) const;
  void Clear();

 private:
  std::map<std::uint64_t, Bytes> greys_;
  std::uint64_t next_ = 1;
};

// Text boxes as GDI+ measures them in world units on a memory DC.
class GdiPlusTextMeasurer final : public TextMeasurer {
 public:
  SizeF Measure(std::string_view text, const TextFont& font, float width, bool wrap) const override;
};

// The window's client area, which the rows are clipped against.
struct RowCanvas {
  int client_width = 0;
  int client_height = 0;
};

class RowPainter {
 public:
  RowPainter(GroupList& list, const WindowPictures& pictures) : list_(list), pictures_(pictures) {}

  // The band a row (item 0 = the header) is drawn in: its rectangle cut to
  // the margins and short of the scroll bar; none when no part of it lies
  // between the margins or the row does not exist.
  std::optional<Rect> RowClip(int group, int item, const RowCanvas& canvas) const;
  // Draws the row onto `g` (attached to the back buffer), clipped to its
  // band; false, drawing nothing, when it has no band.
  bool DrawRow(int group, int item, graphics::GfxGraphics& g, const RowCanvas& canvas);

 private:
  GroupList& list_;
  const WindowPictures& pictures_;
};

}  // namespace controls::grouplist
