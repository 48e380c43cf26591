#pragma once
// Applying the skin to a window: the window's record made from the options
// and added to the table (window_records.hpp), every control family attached
// to its children and the form procedure installed; and the late attaching
// of controls the family attachers do not reach. This unit knows every
// family, so no family includes it. UI thread only. Texts are GBK.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "skin/core/colour.hpp"
#include "skin/core/options.hpp"

namespace skin::core {

// Skins a top-level window once: a window skinned before is left as it is.
void ApplyWindowSkin(HWND window, const WindowSkinOptions& options);

// Caption style: each value given replaces the record's; false when the
// window is not skinned.
struct CaptionStyle {
  std::optional<std::string> font_name{};
  std::optional<int> font_size{};
  std::optional<ColorRef> text_color{};
  std::optional<ColorRef> glow_color{};
  std::optional<int> font_style{};
  std::optional<bool> glow_text{};
};
bool SetSkinWindowCaptionStyle(HWND window, const CaptionStyle& style);

// Late attachment, for controls the family attachers do not reach.
//
// A container (a panel, a picture box, a control with children) registered
// with its skinned window once; a second call, or a container without a
// skinned ancestor, does nothing. Not given: the container paints its own
// background (true), alpha 255, mode 0.
struct ContainerOptions {
  std::optional<bool> owns_background{};
  std::string picture{};  // picture bytes, passed on as they are
  std::optional<std::uint8_t> alpha{};
  std::optional<int> mode{};
};
void AttachSkinToContainerOnce(HWND container, const ContainerOptions& options = {});
// One control registered in its skinned window's common controls (once),
// subclassed, with its font ("宋体" 12 when it has none) and the colour
// behind it (the button face when not given); a control with children is
// registered as a container as well, its background left to the skin. A
// control without a skinned ancestor is left as it is.
void AttachSkinToCommonControl(HWND control, std::optional<ColorRef> back_color = std::nullopt,
                               const std::string& container_picture = {},
                               std::optional<std::uint8_t> container_alpha = std::nullopt);

}  // namespace skin::core
