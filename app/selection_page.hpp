#pragma once
// The second page of the main window (缩   水): the selection tool's own
// window embedded in its host picture box.

#include <filesystem>
#include <memory>

#include "platform/gui/form.hpp"

namespace app {

class SelectionPageHost {
 public:
  // Resolves the host on the main window's form.
  explicit SelectionPageHost(gui::Form& form);
  SelectionPageHost(const SelectionPageHost&) = delete;
  SelectionPageHost& operator=(const SelectionPageHost&) = delete;

  // Makes the selection tool over the run directory and embeds it.
  void Create(const std::filesystem::path& run_directory, gui::Form& owner);
  // Fills the page of the resized tab control `tabs`.
  void Fit(const gui::Control& tabs);
  void Show();
  // Destroys the tool's window.
  void Close() {
    show_conditions_ = nullptr;
    window_.reset();
  }
  // 选择框1 of the tool: its conditions are shown (saved at shut-down).
  bool ShowsConditions() const { return show_conditions_ && show_conditions_->Checked(); }

  gui::Form* Window() const { return window_.get(); }

 private:
  gui::Control& host_;  // 缩水底图框
  std::unique_ptr<gui::Form> window_;
  gui::Control* show_conditions_ = nullptr;  // 选择框1 of the tool
};

}  // namespace app
