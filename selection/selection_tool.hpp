#pragma once
// The selection tool window: its own form (1024 x 576) with the check box
// 选择框1 "显示条件" and the condition panel 画板2. The main window embeds
// it as a child of its page host.

#include <filesystem>
#include <memory>

#include "platform/gui/form.hpp"

namespace selection {

// Makes the form, runs its created handler and returns it hidden; nullptr
// when the form cannot be made.
std::unique_ptr<gui::Form> CreateSelectionToolWindow(const std::filesystem::path& run_directory, gui::Form* owner);

// The created handler: checks 选择框1 when "显示选号条件" in section
// "基本配置" of run_directory/"user.ini" is exactly "真" (default "假").
void OnSelectionToolCreated(gui::Form& form, const std::filesystem::path& run_directory);

}  // namespace selection
