#pragma once
// The drop shadow: a layered window of the class "yinyWindow" kept around a
// skinned form. No window of this program is given one; the form procedure
// still keeps a shadow in step where a record holds one.

#include <windows.h>

#include <optional>

namespace skin::core {

struct ShadowSettings {};

struct ShadowPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
// Nothing while the window's record holds no shadow window.
void MoveShadowWindow(HWND window, bool repaint, std::optional<ShadowPlace> place = std::nullopt);

}  // namespace skin::core
