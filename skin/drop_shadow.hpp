#pragma once
// The drop shadow: a layered window of the class "yinyWindow" kept around a
// skinned form. No window of this program is given one; the form procedure
// still keeps a shadow in step where a record holds one.
//
// The shadow window is owned by its form, so the system destroys it with the
// form (it never outlives it) and the record forgets it then: a later window
// given the form's handle never finds it. Its look is kept in its properties
// "Yyck_yyWz" (position word, skin/core/drop_shadow_layout.hpp), "Yyck_yysd"
// (depth), "Yyck_yyys" (colour) and "Yyck_Tmd" (alpha); "Yyck_Glck" names
// its form. UI thread only.

#include <windows.h>

#include <optional>
#include <string>

#include "skin/core/colour.hpp"
#include "skin/core/drop_shadow_layout.hpp"
#include "skin/core/layout.hpp"

namespace graphics {
class GfxGraphics;
}

namespace skin::core {

// Kept in the form's record.
struct ShadowSettings {
  int depth = 0;           // the margin round the form on every side; the blur needs at least 1
  bool no_shadow = false;  // only the picture is drawn
  std::string picture{};   // picture bytes; empty: none
  int picture_mode = 0;    // 0: a negative place counts from the far edge; 1: as given; others: not drawn
  int picture_x = 0, picture_y = 0;
  bool clip_picture = false;  // the picture is kept off the form's area
};

// Kept in the shadow window's properties.
struct ShadowLook {
  int position = kShadowAllSides;
  ColorRef color = 0;
  int alpha = 128;
};

// Gives a skinned form a shadow window (once: a form that has one keeps it),
// placed round the form and shown with it; nullptr for a window that is not
// skinned.
HWND GiveDropShadow(HWND window, const ShadowSettings& settings, const ShadowLook& look = {});

struct ShadowPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
// Keeps the shadow window round the window (at the given place, else the
// window's own rectangle) and repaints it when asked. Nothing while the
// window's record holds no shadow window or the shadow is hidden.
void MoveShadowWindow(HWND window, bool repaint, std::optional<ShadowPlace> place = std::nullopt);
// Repaints the shadow window completely (its procedure calls it on WM_SIZE).
void UpdateShadowWindow(HWND shadow);
// Draws the blurred shadow of the position word into `area` of the graphics.
void DrawDropShadow(graphics::GfxGraphics& g, int position, int depth, ColorRef color, int alpha, const Rect& area,
                    bool square);
// The shadow window is going: its form's record no longer names it.
void ForgetShadowWindow(HWND shadow);

// The drop-shadow window class "yinyWindow": a shadow window names the
// window it belongs to in its property "Yyck_Glck"; a left click on it
// drags that window when the window's record says so.
inline constexpr const wchar_t* kShadowWindowClass = L"yinyWindow";
bool RegisterShadowWindowClass();
HWND CreateShadowWindow(HWND owner);

}  // namespace skin::core
