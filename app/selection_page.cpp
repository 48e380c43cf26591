#include "app/selection_page.hpp"

#include <windows.h>

#include "selection/selection_tool.hpp"

namespace app {
namespace {

// The tool's window becomes a child of the host at (x, y), its size kept.
void EmbedSelectionToolWindow(HWND host, HWND child, int x, int y) {
  if (!host || !child) return;
  SetParent(child, host);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD;
  if (wanted != style) SetWindowLongPtrW(child, GWL_STYLE, wanted);
  RECT r{};
  GetWindowRect(child, &r);
  MoveWindow(child, x, y, r.right - r.left, r.bottom - r.top, TRUE);
  RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

}  // namespace

SelectionPageHost::SelectionPageHost(gui::Form& form) : host_(form.Get("缩水底图框")) {}

void SelectionPageHost::Create(const std::filesystem::path& run_directory, gui::Form& owner) {
  window_ = selection::CreateSelectionToolWindow(run_directory, &owner);
  if (!window_) return;
  show_conditions_ = &window_->Get("选择框1");
  EmbedSelectionToolWindow(host_.Hwnd(), window_->Hwnd(), 0, 0);
}

void SelectionPageHost::Fit(const gui::Control& tabs) {
  host_.Move(1, 1, tabs.Width() - 2, tabs.Height() - 2);
  if (window_ && window_->Hwnd()) MoveWindow(window_->Hwnd(), 0, 0, host_.Width(), host_.Height(), TRUE);
}

void SelectionPageHost::Show() {
  if (window_) window_->Show();
}

}  // namespace app
