#pragma once
// The second page of the main window (缩   水): the selection tool's own
// window embedded in its host picture box.

#include <memory>
#include <vector>

#include "app/program.hpp"
#include "app/recommendation_list.hpp"
#include "controls/panel/skin_panel.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "selection/selection_tool.hpp"

namespace stats {
class TableDriver;
}

namespace app {

class SelectionPageHost {
 public:
  // The host's part of the main window's form table.
  static std::vector<gui::ControlSpec> Rows();

  // Resolves the host on the main window's form.
  explicit SelectionPageHost(gui::Form& form);
  SelectionPageHost(const SelectionPageHost&) = delete;
  SelectionPageHost& operator=(const SelectionPageHost&) = delete;

  // Makes the selection tool for the program's edition and embeds it. Its
  // runs read the driver's digit classes and the program's last issue.
  void Create(const Program& program, const stats::TableDriver& driver, gui::Form& owner);
  // Fills the page of the resized tab control `tabs`.
  void Fit(const gui::Control& tabs);
  // Shows the tool on its page, which must be on screen already: the tool
  // makes the windows of its controls when it is shown inside a window on
  // screen. Shown inside the hidden page it would wait for its first paint,
  // which its skin paints without telling it, and show an empty page.
  void Show();
  // Destroys the tool's window.
  void Close() {
    recommendations_.reset();
    tool_.reset();
  }
  // 选择框1 of the tool: its conditions are shown (saved at shut-down).
  bool ShowsConditions() const { return tool_ && tool_->Form().Get<gui::CheckBox>("选择框1").Checked(); }

  gui::Form* Window() const { return tool_ ? &tool_->Form() : nullptr; }
  selection::SelectionToolWindow* Tool() const { return tool_.get(); }
  // The list in 推荐QQ框, while the tool is there.
  RecommendationList* Recommendations() const { return recommendations_.get(); }

 private:
  // The tool's window in the skin, before it is embedded: its background,
  // its bars and slot box as containers, its method pages and result side
  // as skinned panels, its push buttons in the skin's own look.
  void Dress(const Program& program);

  gui::PictureBox& host_;  // 缩水底图框
  std::unique_ptr<selection::SelectionToolWindow> tool_;
  std::unique_ptr<controls::SkinPanel> method_pages_panel_;  // 选号夹
  std::unique_ptr<controls::SkinPanel> result_panel_;        // 画板3
  std::unique_ptr<RecommendationList> recommendations_;      // 推荐QQ框
};

}  // namespace app
