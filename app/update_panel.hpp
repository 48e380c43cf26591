#pragma once
// The data-update panel on the tables page (更新框): the choice between the
// network and hand entry, each on its page with its button.

#include <memory>

#include "app/core/user_settings.hpp"
#include "app/program.hpp"
#include "controls/controls.hpp"
#include "platform/gui/form.hpp"

namespace app {

class UpdatePanel {
 public:
  // Resolves the panel's controls on the main window's form.
  explicit UpdatePanel(gui::Form& form);
  UpdatePanel(const UpdatePanel&) = delete;
  UpdatePanel& operator=(const UpdatePanel&) = delete;

  // Its picture and skin, at the window's creation.
  void Dress(const Program& program);
  // The skinned buttons of the edition layout.
  void SkinButtons();
  // Opens or closes it; opening clears the choice and the message.
  void Toggle();
  void Restore(const shell::FirstActivationSettings& settings);
  void Save(shell::ShutdownSettings& settings) const;

  gui::Control& Panel() const { return panel_; }

 private:
  gui::Control& panel_;     // 更新框
  gui::Control& network_;   // 单选框9
  gui::Control& by_hand_;   // 单选框10
  gui::Control& back_;      // 按钮3
  gui::Control& pages_;     // 选择夹2
  gui::Control& message_;   // 提示标签
  gui::Control& download_;  // 按钮1
  gui::Control& add_;       // 按钮2
  std::string picture_;
  std::unique_ptr<controls::SkinPanel> panel_skin_;
  std::unique_ptr<controls::SkinPanel> pages_skin_;
};

}  // namespace app
