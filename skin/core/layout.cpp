/*
 * Computes pixel rectangles for a skinned window's caption buttons, status bar, background bands
 * and check glyphs from the sizes passed in, keeping no state between calls. For the caption, the
 * list from CaptionButtonKinds sizes the strip in InitialCaptionStrip, and that strip goes with
 * the same list into LayoutCaptionButtons. BuildStatusBar settles the bar's height and item count;
 * LayoutStatusBar keeps both and edits that result in place for a new client size. The band, radio
 * and glyph functions stand alone.
 */
#include "skin/core/layout.hpp"

namespace skin::core {

std::vector<CaptionButtonKind> CaptionButtonKinds(const CaptionFeatures& features) {
  std::vector<CaptionButtonKind> kinds;
  if (features.help) kinds.push_back(CaptionButtonKind::kHelp);
  if (features.main_menu) kinds.push_back(CaptionButtonKind::kMainMenu);
  if (features.minimize) kinds.push_back(CaptionButtonKind::kMinimize);
  if (features.maximize) kinds.push_back(CaptionButtonKind::kMaximize);
  if (features.close) kinds.push_back(CaptionButtonKind::kClose);
  return kinds;
}

CaptionStrip InitialCaptionStrip(std::span<const CaptionButtonKind> buttons, int client_right) {
  int sum = 0;
  // Minimize, maximize and close sum to 26 + 26 + 38 = 90, and the gaps and margin make the strip
  // 95 wide.
  for (CaptionButtonKind kind : buttons) sum += CaptionButtonStripWidth(kind);
  // One pixel between neighbours and three of margin; no buttons, no strip.
  int width = buttons.empty() ? 0 : sum + static_cast<int>(buttons.size()) - 1 + 3;
  return {client_right - kSkinFrameWidth - width - 2, 0, width, kCaptionStripHeight};
}

CaptionLayout LayoutCaptionButtons(const CaptionStrip& strip, std::span<const CaptionButtonKind> buttons,
                                   int client_right) {
  CaptionLayout layout{strip, {}};
  layout.strip.left = client_right - strip.width + 1;
  layout.strip.height = kCaptionStripHeight;
  int x = layout.strip.left + 2;
  for (CaptionButtonKind kind : buttons) {
    layout.buttons.push_back({x, layout.strip.top + 1, CaptionButtonLaidWidth(kind), kCaptionButtonHeight});
    // The step is a 26-wide button and a one-pixel gap whatever the kind, so the 40-wide close
    // button has to come last, as CaptionButtonKinds puts it, or the next button would overlap it.
    x += 27;
  }
  return layout;
}

namespace {
int Inset(bool framed) { return framed ? kSkinFrameWidth : 0; }
}  // namespace

StatusBarLayout BuildStatusBar(int height, std::span<const int> widths, bool items_given, bool framed, int client_right,
                               int client_bottom) {
  int inset = Inset(framed);
  int y = client_bottom - inset - height - 1;
  StatusBarLayout layout{{inset, y, client_right - 2 * inset, height}, {}};
  if (!items_given) {
    layout.items.push_back(layout.bar);
    return layout;
  }
  int x = inset;
  for (int width : widths) {
    int w = width == kShareWidth ? client_right - inset - x : width;
    layout.items.push_back({x, y, w, height});
    x += w;
  }
  return layout;
}

void LayoutStatusBar(StatusBarLayout& layout, std::span<const int> widths, bool framed, int client_right,
                     int client_bottom) {
  int inset = Inset(framed);
  layout.bar.x = inset;
  layout.bar.y = client_bottom - layout.bar.height - inset - 1;
  layout.bar.width = client_right - 2 * inset;
  int shared = 0, fixed = 0;
  for (int width : widths) {
    if (width == kShareWidth) {
      ++shared;
    } else {
      fixed += width;
    }
  }
  // With a framed client 406 wide and widths 100, share, share, each shared item gets (406 - 6 -
  // 100) / 2 = 150. The division drops a remainder, and the test keeps a bar without shared items
  // from dividing by zero.
  int share = shared > 0 ? (client_right - 2 * inset - fixed) / shared : 0;
  int x = inset;
  for (std::size_t j = 0; j < layout.items.size(); ++j) {
    Rect& item = layout.items[j];
    item.y = layout.bar.y;
    item.x = x;
    if (j < widths.size() && widths[j] == kShareWidth) item.width = share;
    x += item.width;
  }
}

BackgroundBands ComposeBands(int width, int height, int band, bool right_side) {
  BackgroundBands bands;
  // A negative band means three tenths of the width, multiplied first to lose less: 255 gives 76.
  // The bottom band takes its height from the same number.
  bands.band = band >= 0 ? band : width * 3 / 10;
  bands.right_side = right_side;
  if (right_side) {
    int x0 = width - bands.band;
    bands.side_from = static_cast<float>(x0);
    bands.side_to = static_cast<float>(width);
    bands.side_fill = {x0 + 1, 0, bands.band, height};
  } else {
    bands.side_from = 0;
    bands.side_to = static_cast<float>(bands.band);
    bands.side_fill = {0, 0, bands.band, height};
  }
  int y0 = height - bands.band;
  bands.bottom_from = static_cast<float>(y0);
  bands.bottom_to = static_cast<float>(height);
  bands.bottom_fill = {0, y0 + 1, width, bands.band};
  return bands;
}

RadioGeometry RadioButtonGeometry(float left, float top, float width, float height) {
  (void)width;
  float y0 = top + (height - 12) / 2;
  RadioGeometry g;
  g.circle = {left + 2, y0, 12, 12};
  g.glow = {left - 1, y0 - 3, 18, 18};
  g.inner = {left + 3, top + (height - 11) / 2 + 1, 9, 9};
  g.dot = {left + 5, y0 + 3, 6, 6};
  g.text_x = left + 13 + 2;
  return g;
}

RectF CheckGlyphPlace(float left, float top, float height, float w, float h, float scale) {
  // Scaling shrinks the glyph about the centre of its natural cell: 16 wide at 0.5 becomes 8 wide
  // and starts 4 further right.
  float sw = w * scale, sh = h * scale;
  return {left + (w - sw) / 2, top + (height - sh) / 2, sw, sh};
}

}  // namespace skin::core
