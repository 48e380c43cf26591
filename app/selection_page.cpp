/*
 * Puts the selection tool, a form with a window of its own, into a picture box on the main
 * window's second page. Create makes the tool with callbacks into the program and the driver, has
 * Dress skin it, adds the recommendation list and embeds the window last. Fit and Show then pass
 * the page's size and visibility on to the tool. Without a tool, Create stops early, Show does
 * nothing and Fit moves only the host.
 */
#include "app/selection_page.hpp"

#include <windows.h>

#include "app/config/product_config.hpp"
#include "app/notice_box.hpp"
#include "app/window_helpers.hpp"
#include "platform/gui/controls.hpp"
#include "res/embedded.hpp"
#include "skin/apply_skin.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/options.hpp"
#include "skin/shell_binding.hpp"
#include "stats/driver/table_driver.hpp"

namespace app {
using gui::Kind;

namespace {

// The tool's window becomes a child of the host at (x, y), its size kept.
void EmbedSelectionToolWindow(HWND host, HWND child, int x, int y) {
  if (!host || !child) return;
  SetParent(child, host);
  // SetParent leaves the style bits alone, so the popup bit is exchanged for the child bit here. A
  // visible popup, 0x90000000, becomes 0x50000000; the other bits stay as they were.
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD;
  if (wanted != style) SetWindowLongPtrW(child, GWL_STYLE, wanted);
  // The rectangle is in screen coordinates while MoveWindow takes a child's position in its
  // parent's client area, so only the differences are used: left 100 and right 900 give a width of
  // 800.
  RECT r{};
  GetWindowRect(child, &r);
  MoveWindow(child, x, y, r.right - r.left, r.bottom - r.top, TRUE);
  RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

}  // namespace

// The size given here holds only until Fit stretches the host over the tab control.
std::vector<gui::ControlSpec> SelectionPageHost::Rows() {
  return {
      // Page 2: the selection tool's host.
      {.name = "缩水底图框", .kind = Kind::PictureBox, .container = "选择夹1", .page = 1, .left = 55, .top = 26,
       .width = 203, .height = 178},
  };
}

// The name must match the one in Rows. The host is kept as a reference, so the form must outlive
// this object.
SelectionPageHost::SelectionPageHost(gui::Form& form) : host_(form.Get<gui::PictureBox>("缩水底图框")) {}

void SelectionPageHost::Create(const Program& program, const stats::TableDriver& driver, gui::Form& owner) {
  selection::SelectionToolContext context;
  context.run_directory = program.run_directory;
  context.edition = program.product.edition;
  // The texts are put together at each call, not once here, so a last issue number that is set
  // after Create still reaches the tool. The callback holds a reference: the program must outlive
  // the tool, and so must the driver captured below.
  context.product = [&program] {
    return selection::ProductTexts{program.full_name, program.product.version_text,
                                   std::string(stats::EditionWord(program.product.edition)), program.last_issue_number};
  };
  context.digit_classes = [&driver] { return driver.GetDigitClasses(); };
  gui::Form* notice_owner = &owner;
  context.notify = [notice_owner](std::string_view message) { ShowNoticeBox(notice_owner, "", message, ""); };
  tool_ = selection::SelectionToolWindow::Create(std::move(context), &owner);
  // Dress and the list below use the tool's form unchecked, so a failed creation has to end here.
  if (!tool_) return;
  Dress(program);
  // On the result side's panel, which it takes its background from.
  recommendations_ = std::make_unique<RecommendationList>(
      tool_->Form().Get<gui::Canvas>("推荐QQ框"), tool_->Form().Get<gui::PictureBox>("选号等待框").BackColour(),
      program.product.game);
  EmbedSelectionToolWindow(host_.Hwnd(), tool_->Form().Hwnd(), 0, 0);
}

void SelectionPageHost::Dress(const Program& program) {
  gui::Form& form = tool_->Form();
  // A picture that cannot be read comes back as empty bytes, and the dressing goes on with them.
  const std::string left = program.ResourcePicture("xhleft.jpg");
  const std::string right = program.ResourcePicture("xhright.jpg");
  skin::core::NineGridImage image;
  skin::core::ResetNineGridImage(image);
  skin::core::ApplyWindowSkin(form.Hwnd(), {.caption_height = 0,
                                            .framed = false,
                                            .resizable = false,
                                            .help_button = false,
                                            .main_menu_button = false,
                                            .show_caption = false,
                                            .tint_below_caption = false,
                                            .background = left,
                                            .background_mode = skin::core::BackgroundMode::kStretched,
                                            .tint_color = 0xFFFFFF,
                                            .tint_alpha = 11,
                                            .button_picture = &image});
  for (const char* bar : {"画板0", "画板1"}) {
    skin::core::AttachSkinToContainerOnce(form.Get(bar), {.owns_background = true, .mode = 1});
  }
  // The left picture serves twice: stretched behind the whole window above, tiled on the method
  // pages here. The panel is kept in a member because its unique_ptr would otherwise destroy it at
  // once.
  method_pages_panel_ = MakeSkinPanel(form.Get<gui::TabControl>("选号夹"), {.shape = controls::PanelShape::kRectangle,
                                                                    .border = true,
                                                                    .line_colour = 0x80A080,
                                                                    .picture = left,
                                                                    .picture_mode = controls::PictureMode::kTiled});
  // A white gloss across, strongest in the middle.
  result_panel_ = MakeSkinPanel(form.Get<gui::Canvas>("画板3"),
                               {.border = false, .picture = right, .picture_mode = controls::PictureMode::kStretched},
                               controls::PanelStyle{.gloss_mode = 5,
                                                    .gloss_colour_1 = 0xFFFFFF,
                                                    .gloss_alpha_1 = 180,
                                                    .gloss_colour_2 = 0xFFFFFF,
                                                    .gloss_alpha_2 = 180});
  skin::core::AttachSkinToContainerOnce(form.Get<gui::PictureBox>("暂存图片框"),
                                        {.owns_background = true, .alpha = 0, .mode = 1});
  skin::core::SetSkinControlOptions(true, 0, std::nullopt);
  // Each name must be that of a control on the tool's form, as the loop below looks the buttons up
  // by it. A button without a tip passes nullopt on to SkinButton.
  const struct {
    const char* name;
    std::string_view icon;
    std::optional<std::string> tip;
  } buttons[] = {
      {"按钮2", res::EmbeddedPicture(res::kSendToBaseSetButton), "将结果送入大底"},
      {"按钮1", res::EmbeddedPicture(res::kSendToExclusionButton), "将结果送入排除"},
      {"重置", res::EmbeddedPicture(res::kSelectionResetButton), "重置/恢复"},
      {"保存", res::EmbeddedPicture(res::kSelectionSaveButton), std::nullopt},
      {"选号", res::EmbeddedPicture(res::kSelectionRunButton), std::nullopt},
      {"导入大底", res::EmbeddedPicture(res::kSelectionImportButton), std::nullopt},
      {"清暂存", res::EmbeddedPicture(res::kClearSlotsButton), std::nullopt},
  };
  for (const auto& b : buttons) SkinButton(form.Get(b.name), b.icon, b.tip, true);
}

void SelectionPageHost::Fit(const gui::Control& tabs) {
  // The host moves first because the tool takes its size from it. A tab control of 800 by 600
  // gives a host of 798 by 598 at (1, 1), which leaves a one-pixel edge, and the tool fills that
  // host from its corner.
  host_.Move(1, 1, tabs.Width() - 2, tabs.Height() - 2);
  if (tool_ && tool_->Form().Hwnd()) MoveWindow(tool_->Form().Hwnd(), 0, 0, host_.Width(), host_.Height(), TRUE);
}

void SelectionPageHost::Show() {
  if (tool_) tool_->Form().Show();
}

}  // namespace app
