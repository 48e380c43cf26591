#include "skin/core/trackbar_layout.hpp"

namespace skin::core {

namespace {

int Trunc(float v) { return static_cast<int>(v); }
float F(int v) { return static_cast<float>(v); }

}  // namespace

TrackbarShapes LayOutTrackbar(const TrackbarState& s) {
  TrackbarShapes out;
  const float x = s.x, y = s.y, w = s.width, h = s.height;
  out.panel_outline = {x, y, w - 1, h - 1};
  out.panel_fill = {x + 1, y + 1, w - 2, h - 2};
  out.panel_from = {0, 0};
  out.panel_to = s.vertical ? graphics::GfxPointF{x + w - 1, 0} : graphics::GfxPointF{0, y + h - 1};

  const Edges& c = s.channel;
  const Edges& t = s.thumb;
  const int cl = c.left, ct = c.top, cr = c.right, cw = c.right - c.left, ch = c.bottom - c.top;
  const int tw = t.right - t.left, th = t.bottom - t.top;
  // The bar runs along the channel, 4 pixels thick, centred across it.
  const int across = Trunc((s.vertical ? x : y) + ct + (ch - 4) / 2.0f);
  const int along = Trunc((s.vertical ? y : x) + cl);
  const int length = Trunc(F(cw));
  const int bx = s.vertical ? across : along, by = s.vertical ? along : across;
  out.channel = s.vertical ? RectF{F(bx), F(by), 4, F(length)} : RectF{F(bx), F(by), F(length), 4};
  out.channel_from = {F(bx), F(by)};
  out.channel_to = s.vertical ? graphics::GfxPointF{F(bx + 4), F(by)} : graphics::GfxPointF{F(bx), F(by + 4)};

  // A zero maximum has no scale to place a selection on.
  if (s.selection && s.range_max != 0) {
    const float scale = F(cw) / F(s.range_max);
    const float start = F(s.selection_start) * scale;
    const int band = Trunc(F(s.selection_end - s.selection_start) * scale) - 3;
    const int from = Trunc((s.vertical ? y : x) + cl + start - 1) + 2;
    if (band > 0) {
      out.selection = s.vertical ? RectF{F(bx + 1), F(from), 2, F(band)} : RectF{F(from), F(by + 1), F(band), 2};
    }
  }

  // The elapsed band ends under the middle of the thumb; at the maximum it
  // runs on under the thumb.
  int n = s.vertical ? Trunc(F(t.top - cl - 1) + (th - 6) / 2.0f) : Trunc(F(t.left - cl - 1) + (tw - 6) / 2.0f);
  if (s.position == s.range_max) n += 10;
  if (n - 1 > 0)
    out.elapsed = s.vertical ? RectF{F(bx + 1), F(by + 1), 2, F(n - 1)} : RectF{F(bx + 1), F(by + 1), F(n - 1), 2};

  // The thumb circle, held at the channel's ends.
  const int d = s.hovered ? 12 : 10;
  if (s.vertical) {
    int top = Trunc(y + t.top + (th - d) / 2.0f);
    if (t.bottom >= cr) top = cr - d + 1;
    if (t.top <= cl) top = cl;
    out.thumb = {F(bx + 2 - d / 2), F(top), F(d), F(d)};
  } else {
    int left = Trunc(x + t.left + (tw - d) / 2.0f);
    if (t.right >= cr) left = cr - d + 1;
    if (t.left <= cl) left = cl;
    const int top = by + 2 - d / 2 + (s.ticks == TickStyle::kBoth ? 1 : 0);
    out.thumb = {F(left), F(top), F(d), F(d)};
  }
  return out;
}

}  // namespace skin::core
