/*
 * Finds a common control's record by its window through the shared typed lookup.
 */
#include "skin/common_control_record.hpp"

#include "controls/base/control_base.hpp"

namespace skin::core {

SkinCommonControlRecord* FindSkinCommonControl(HWND control) {
  return controls::ControlOf<SkinCommonControlRecord>(control);
}

}  // namespace skin::core
