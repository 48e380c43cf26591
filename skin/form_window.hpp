#pragma once
// The form window procedure: every skinned top-level window runs through it
// (ApplyWindowSkin installs it with the program's subclassing helper). It keeps
// the record's state flags in step with the window, decides when the form is
// composed anew and when the stored frame buffer is enough, runs the caption
// buttons' hover fade, turns clicks into caption-button actions, sizing and
// moving, hands its children's messages to their answers and plays the close
// effect. UI thread only.

#include <windows.h>

#include "platform/win32/subclass.hpp"

namespace skin::core {

LRESULT SkinFormWindowProc(const win32::WindowMessage& m);

// Copies the record's frame buffer onto the window, its visible children
// clipped out; a given DC is used (or released and replaced after a show-time
// paint), none asks for the window's own.
void RepaintFormFromPicture(int window_index, HDC dc = nullptr);

// The caption button under the mouse at the last move or press in any skinned
// window (1-based, 0 none).
int HoveredCaptionButton();

}  // namespace skin::core
