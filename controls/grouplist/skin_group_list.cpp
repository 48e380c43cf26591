#include "controls/grouplist/skin_group_list.hpp"

// Placeholder bodies: the control is being written.
namespace controls {

SkinGroupList::~SkinGroupList() = default;

int SkinGroupList::Create(HWND, const grouplist::CreateOptions& options) {
  list_.Create(options);
  return 0;
}

void SkinGroupList::Redraw() { list_.Redraw(); }

}  // namespace controls
