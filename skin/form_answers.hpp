#pragma once
// The skinned form's answers to what its child controls send their parent:
// pattern brushes for WM_CTLCOLOR*, owner-drawn buttons and menu items, the
// skin menus' command routines and repaints of controls whose content
// scrolled or changed. Each answer is set when the form consumed the message.

#include <windows.h>

#include <optional>

#include "platform/win32/subclass.hpp"

namespace skin::core {

std::optional<LRESULT> AnswerChildMessage(const win32::WindowMessage& m);

}  // namespace skin::core
