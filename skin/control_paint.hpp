#pragma once
// What every skinned control's painter shares. A control paints over the
// skinned picture behind it and leaves its children out of its paint, so a
// child is never drawn over twice:
//  - ExcludeChildrenFromClip leaves the visible children out of a DC's clip.
//    A skinned window cuts them at its last composed size, a skinned panel
//    at its last painted size, a container at its client size at its last
//    full paint; any other skinned control has limits of zero, so none of
//    its children is left out (they paint over it themselves). A child that
//    is a skinned window itself is never left out, and a transparent child
//    only while the module makes controls transparent.
//  - PrepareControlPaintDc gives a memory DC holding the tinted picture
//    behind the control's client area; the caller draws on it and gives it
//    back with ReleaseMemoryDc.
//  - PaintControlWithChildrenClipped copies the window's composition behind
//    the control onto the control (how containers and list controls repaint
//    while nothing has changed).
// A helper never releases a DC it was given; a DC it got itself it releases.
// UI thread only.

#include <windows.h>

#include <optional>
#include <string_view>

#include "controls/base/control_base.hpp"

namespace skin::core {

// Leaves the window's visible children out of the clip of `dc` (a DC of
// the window, the caller's) as above.
void ExcludeChildrenFromClip(HWND window, HDC dc);
// Leaves the visible children that are not skinned controls, or are edit
// boxes, out of the clip of `dc`; transparent children never are.
void ExcludeUnskinnedChildrenFromClip(HWND window, HDC dc);

// The control's client area in its window coordinates (a 17-pixel scroll
// bar taken off for each scroll style).
RECT GetClientRectInWindow(HWND control);
// A registered memory DC of the client area's size holding the skinned
// picture behind it under the control's tint ("Kj_bjys" at "Kj_bjystmd",
// else white at the module's control alpha); nullptr when the control has
// no skinned window.
HDC PrepareControlPaintDc(HWND control);

// A registered memory DC holding the skinned picture behind the control's
// client area, or behind that part of it (client coordinates); nullptr
// when the control has no skinned window.
HDC PaintBackgroundBehindClient(HWND control, std::optional<RECT> part = std::nullopt);

// Finishes a client-area picture painted over PrepareControlPaintDc's or
// PaintParentBackground's memory DC: it goes into the skinned window's
// composition and onto the control (width x height from the top left, its
// children left out through ExcludeChildrenFromClip), and the memory DC is
// given back.
void ShowClientPicture(HWND control, HDC picture, int width, int height);

// Copies the composition of the control's skinned window behind its client
// area onto the control (through ExcludeChildrenFromClip, or with
// clip_unskinned_only through ExcludeUnskinnedChildrenFromClip on a fresh
// window DC, never the one given). A DC passed in stays the caller's.
void PaintControlWithChildrenClipped(HWND control, bool use_common_control_index = false,
                                     bool clip_unskinned_only = false, HDC dc = nullptr);

// A registered memory DC: a fully transparent 32-bit picture of width x
// height, or (from_picture) the decoded picture in its own size; nullptr
// when it cannot be made.
HDC CreateMemoryDc(int width, int height, std::string_view picture_bytes, bool from_picture);

// One dot right of each edit field of an IP-address control, halfway down
// its client area, on a DC in the control's window coordinates.
void DrawIpAddressDots(HWND ip_address, HDC dc);

void InvalidateVisibleChildren(HWND window);

// The window's rectangle less the reference window's top-left corner.
RECT GetRectRelativeToWindow(HWND reference, HWND window);
// The window's rectangle in its parent's window coordinates; all zero for
// a skinned window.
RECT GetWindowRectInParent(HWND window);
// The window's rectangle in its parent's client coordinates; all zero for
// a skinned window (an embedded skinned window is never left out).
RECT GetRectInParentClient(HWND window);

// The custom-drawn controls answer the skin's commands through the control
// registry (controls/base/registry.hpp). Visits (index, window) for every
// entry in use, lowest index first.
template <class Visit>
void ForEachRegisteredControl(Visit visit) {
  const controls::ControlRegistry& registry = controls::Registry();
  for (int index = 1; index <= registry.Size(); ++index) {
    if (const void* window = registry.At(index)->window) visit(index, static_cast<HWND>(const_cast<void*>(window)));
  }
}
// The control of registry entry `index` renders afresh at its next paint.
inline void SetControlRedrawFlag(int index) {
  controls::CallControlCommand(index, static_cast<int>(controls::ControlCommand::kSetRedrawFlag), 1, 0);
}

}  // namespace skin::core
