// The selection tool window. For now an empty page: its form, the check box
// that says whether the conditions are shown, and the condition panel.
#include "selection/selection_tool.hpp"

#include "platform/settings/settings.hpp"

namespace selection {

namespace {

const gui::FormSpec& SelectionToolForm() {
  static const gui::FormSpec form{
      .caption = "选号工具",
      .width = 1024,
      .height = 576,
      // Frameless: the main window embeds it as a child of its page host.
      .frame = gui::Frame::None,
      .sizable = false,
      .controls = {
          {.name = "选择框1", .kind = gui::Kind::CheckBox, .left = 8, .top = 6, .width = 90, .height = 20,
           .text = "显示条件"},
          {.name = "画板2", .kind = gui::Kind::Canvas, .left = 0, .top = 30, .width = 1024, .height = 546},
      }};
  return form;
}

}  // namespace

void OnSelectionToolCreated(gui::Form& form, const std::filesystem::path& run_directory) {
  const std::string shown =
      settings::ReadSetting(run_directory / "user.ini", "基本配置", "显示选号条件", settings::kFalseText);
  form.Get("选择框1").SetChecked(shown == settings::kTrueText);
}

std::unique_ptr<gui::Form> CreateSelectionToolWindow(const std::filesystem::path& run_directory, gui::Form* owner) {
  std::unique_ptr<gui::Form> form = gui::Form::Create(SelectionToolForm(), owner);
  if (!form) return nullptr;
  OnSelectionToolCreated(*form, run_directory);
  return form;
}

}  // namespace selection
