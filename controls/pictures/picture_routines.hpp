#pragma once
// The grey and partly transparent looks of pictures and icons: each pixel
// is judged by how the picture shows over opaque white, and gets an alpha
// from how dark it shows there, so that a greyed picture sits on any
// background as a shadow of itself.
//
// The pixel arithmetic here is portable; the routines that read pictures
// and icons through the graphics layer and GDI are in icon_pictures.hpp.

#include <cstdint>
#include <span>
#include <vector>

namespace controls::pictures {

using Argb = std::uint32_t;  // 0xAARRGGBB

// What the look keeps of a pixel.
enum class OverWhiteLook {
  kIcon,      // an icon's own colours; what shows opaque stays opaque
  kIconGrey,  // an icon in grey; what shows opaque stays opaque
  kGrey,      // a picture in grey; what shows as plain white vanishes
};

// One pixel: `over_white` is the pixel as it shows over opaque white, `own`
// the pixel itself; both compared by colour alone.
//   - a pixel that shows as a grey other than black and differs from its
//     own colour (a see-through dark pixel) becomes that much darkness:
//     colour and alpha 255 - grey;
//   - a pixel that shows as its own colour keeps it (or its grey), opaque;
//     in the grey look plain white becomes fully transparent;
//   - any other pixel takes alpha 255 - grey.
// Grey is the mean of red, green and blue, truncated.
Argb OverWhitePixel(Argb over_white, Argb own, OverWhiteLook look);

// A pixel as it shows over opaque white (plain source-over, rounded).
Argb ShownOverWhite(Argb pixel);

// Every pixel of a picture of `own` pixels; `over_white` holds the same
// pixels as they show over white, or is empty to have them composed here.
std::vector<Argb> OverWhitePixels(std::span<const Argb> own, std::span<const Argb> over_white, OverWhiteLook look);

}  // namespace controls::pictures
