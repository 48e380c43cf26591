#include "app/selection_page.hpp"

#include <windows.h>

#include "app/config/product_config.hpp"
#include "app/notice_box.hpp"
#include "stats/driver/table_driver.hpp"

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

void SelectionPageHost::Create(const Program& program, const stats::TableDriver& driver, gui::Form& owner) {
  selection::SelectionToolContext context;
  context.run_directory = program.run_directory;
  context.edition = program.product.edition;
  context.product = [&program] {
    return selection::ProductTexts{program.full_name, program.product.version_text,
                                   std::string(stats::EditionWord(program.product.edition)), program.last_issue_number};
  };
  context.digit_classes = [&driver] { return driver.GetDigitClasses(); };
  gui::Form* notice_owner = &owner;
  context.notify = [notice_owner](std::string_view message) { ShowNoticeBox(notice_owner, "", message, ""); };
  tool_ = selection::SelectionToolWindow::Create(std::move(context), &owner);
  if (!tool_) return;
  EmbedSelectionToolWindow(host_.Hwnd(), tool_->Form().Hwnd(), 0, 0);
}

void SelectionPageHost::Fit(const gui::Control& tabs) {
  host_.Move(1, 1, tabs.Width() - 2, tabs.Height() - 2);
  if (tool_ && tool_->Form().Hwnd()) MoveWindow(tool_->Form().Hwnd(), 0, 0, host_.Width(), host_.Height(), TRUE);
}

void SelectionPageHost::Show() {
  if (tool_) tool_->Form().Show();
}

}  // namespace app
