#include "skin/form_window.hpp"

namespace skin::core {

LRESULT SkinFormWindowProc(const win32::WindowMessage& m) { return win32::CallNext(m); }

void RepaintFormFromPicture(int, HDC) {}

int HoveredCaptionButton() { return 0; }

}  // namespace skin::core
