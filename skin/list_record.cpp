/*
 * Finds a control's list record through the shared lookup, by record type.
 */
#include "skin/list_record.hpp"

#include "controls/base/control_base.hpp"

namespace skin::core {

SkinListRecord* FindSkinListRecord(HWND control) { return controls::ControlOf<SkinListRecord>(control); }

}  // namespace skin::core
