// The selection tool window: its form, and the check box that follows the
// saved "显示选号条件".
#include "selection/selection_tool.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/fileio/fileio.hpp"
#include "platform/gui/form.hpp"

namespace {

class SelectionToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = std::filesystem::temp_directory_path() /
           ("selection_test_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(run_);
    std::filesystem::create_directories(run_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(run_, ignored);
  }
  void WriteUserIni(const std::string& text) {
    ASSERT_TRUE(fileio::WriteFileAtomically(run_ / "user.ini", text));
  }
  std::filesystem::path run_;
};

TEST_F(SelectionToolTest, TheFormIsMadeHiddenWithItsControls) {
  std::unique_ptr<gui::Form> form = selection::CreateSelectionToolWindow(run_, nullptr);
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(IsWindowVisible(form->Hwnd()));
  EXPECT_EQ(form->Width(), 1024);
  EXPECT_EQ(form->Height(), 576);
  gui::Control* check = form->Find("选择框1");
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetKind(), gui::Kind::CheckBox);
  EXPECT_EQ(check->Text(), "显示条件");
  gui::Control* panel = form->Find("画板2");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetKind(), gui::Kind::Canvas);
}

TEST_F(SelectionToolTest, CheckBoxIsCheckedOnlyForExactlyTrue) {
  struct Case {
    std::optional<std::string> ini;  // nullopt: no user.ini
    bool checked;
  };
  const Case cases[] = {
      {"[基本配置]\r\n显示选号条件=真\r\n", true},
      {"[基本配置]\r\n显示选号条件=假\r\n", false},
      {"[基本配置]\r\n显示选号条件=true\r\n", false},
      {"[基本配置]\r\n显示选号条件=真 假\r\n", false},
      {"[基本配置]\r\n显示期数=30\r\n", false},  // key missing
      {"[其他]\r\n显示选号条件=真\r\n", false},  // another section
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(run_ / "user.ini");
    if (c.ini) WriteUserIni(*c.ini);
    std::unique_ptr<gui::Form> form = selection::CreateSelectionToolWindow(run_, nullptr);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Get("选择框1").Checked(), c.checked) << c.ini.value_or("(no file)");
    EXPECT_EQ(SendMessageW(form->Get("选择框1").Hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED, c.checked);
  }
}

}  // namespace
