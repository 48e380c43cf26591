// The selection tool window driven as a user drives it: its panel in both
// editions, the wheel, the methods, the run, the slots and the files.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/text/gbk_print.hpp"
#include "selection/core/export_file.hpp"
#include "selection/core/test_support.hpp"
#include "selection/selection_tool.hpp"

namespace selection {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

void Click(gui::Control& c) { SendMessageW(c.Hwnd(), BM_CLICK, 0, 0); }
void RightClick(gui::Control& c) {
  SendMessageW(c.Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
  SendMessageW(c.Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(1, 1));
}
void Wheel(gui::Control& c, int notches) {
  SendMessageW(c.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches * WHEEL_DELTA)), 0);
}

class SelectionToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = fs::temp_directory_path() / ("selection_test_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(run_);
    fs::create_directories(run_);
  }
  void TearDown() override {
    tool_.reset();
    std::error_code ignored;
    fs::remove_all(run_, ignored);
  }
  SelectionToolWindow& Make(stats::Edition edition = stats::Edition::kZorbin) {
    tool_.reset();
    SelectionToolContext context;
    context.run_directory = run_;
    context.edition = edition;
    context.product = [] { return ProductTexts{"福彩3DZorbin", "V3.62", "Zorbin", "2026100"}; };
    context.clock = [this] { return clock_; };
    context.notify = [this](std::string_view message) { notices_.emplace_back(message); };
    tool_ = SelectionToolWindow::Create(std::move(context), nullptr);
    EXPECT_TRUE(tool_);
    guitest::ShowQuietly(tool_->Form().Hwnd());
    return *tool_;
  }
  template <typename T = gui::Control>
  T& Get(std::string_view name) {
    return tool_->Form().Get<T>(name);
  }
  // The option box of row `name` with this caption.
  gui::SuperButton& Box(std::string_view name, std::string_view caption) {
    const ConditionTable& table = tool_->Table();
    const ConditionRow& row = table.row(table.FindByName(name));
    for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
      if (row.Caption(tag) == caption) return tool_->OptionBox(tag);
    }
    ADD_FAILURE() << Gbk(name) << " " << Gbk(caption);
    return tool_->OptionBox(row.first_tag);
  }
  bool RowEnabled(std::string_view name) {
    const ConditionRow& row = tool_->Table().row(tool_->Table().FindByName(name));
    for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
      if (!tool_->OptionBox(tag).Enabled()) return false;
    }
    return true;
  }

  fs::path run_;
  std::unique_ptr<SelectionToolWindow> tool_;
  std::vector<std::string> notices_;
  LocalTime clock_{2026, 12, 28, 1, 2, 3};
};

TEST_F(SelectionToolTest, BothEditionsBuildTheirRowsWhereTheLayoutPutsThem) {
  struct Case {
    stats::Edition edition;
    int last_tag;
    int panel_height;
  };
  for (const Case& c : {Case{stats::Edition::kZorbin, 473, 1091}, Case{stats::Edition::kTavrin, 654, 1591}}) {
    SelectionToolWindow& tool = Make(c.edition);
    EXPECT_EQ(tool.Form().Width(), 1024);
    EXPECT_EQ(tool.Table().last_tag(), c.last_tag);
    EXPECT_EQ(Get<gui::Canvas>("画板2").Height(), c.panel_height);
    EXPECT_EQ(tool.Form().FindByTag(c.last_tag), &tool.OptionBox(c.last_tag));
    EXPECT_EQ(tool.Form().FindByTag(c.last_tag + 1), nullptr);
    // The first box stands where the hidden template stands.
    EXPECT_EQ(tool.OptionBox(1).Left(), 58);
    EXPECT_EQ(tool.OptionBox(1).Top(), 5);
    EXPECT_EQ(tool.OptionBox(1).Text(), "0");
    EXPECT_TRUE(IsWindowVisible(tool.OptionBox(1).Hwnd()));
    EXPECT_FALSE(Get<gui::SuperButton>("标准钮").Visible());
    // 二码: 45 boxes, tags 219 to 263, the 包含 box beside the last line.
    EXPECT_EQ(Gbk(tool.OptionBox(219).Text()), Gbk("01"));
    EXPECT_EQ(Gbk(tool.OptionBox(263).Text()), Gbk("89"));
    EXPECT_EQ(Get<gui::CheckBox>("二码包含框").Left(), 438);
    EXPECT_EQ(Get<gui::CheckBox>("二码包含框").Top(), 583);
    EXPECT_EQ(tool.OptionBox(219).HoverBackColour(), 255u);  // 二码 starts in the exclude colours
    ASSERT_NE(tool.SelectAllButton(0), nullptr);
    EXPECT_EQ(tool.SelectAllButton(0)->Left(), 509);
    EXPECT_EQ(tool.SelectAllButton(0)->Tag(), 1001);
    EXPECT_EQ(tool.SelectAllButton(3), nullptr);  // 胆码 has none
    for (int slot = 1; slot <= kConditionSetSlotCount; ++slot) {
      EXPECT_EQ(tool.SlotButton(slot).Left(), 8 + 80 * (slot - 1));
      EXPECT_EQ(tool.SlotButton(slot).Tag(), 5000 + slot);
      EXPECT_EQ(Gbk(tool.SlotButton(slot).Text()), Gbk("暂存 " + std::to_string(slot)));
    }
    EXPECT_EQ(Get<gui::ComboBox>("分类框").ItemCount(), kResultCategoryCount);
    EXPECT_EQ(tool.ReadPanel(), InitialPanelState());
  }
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
    fs::remove(run_ / "user.ini");
    if (c.ini) {
      ASSERT_TRUE(fileio::WriteFileAtomically(run_ / "user.ini", *c.ini));
    }
    Make();
    EXPECT_EQ(Get<gui::CheckBox>("选择框1").Checked(), c.checked) << c.ini.value_or("(no file)");
    EXPECT_EQ(SendMessageW(Get<gui::CheckBox>("选择框1").Hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED, c.checked);
  }
}

TEST_F(SelectionToolTest, PanelBuildsWithABackgroundPictureThatIsMissingOrNoPicture) {
  fs::create_directories(run_ / "res");
  for (const char* bytes : {"", "not a picture at all"}) {
    if (*bytes) {
      ASSERT_TRUE(fileio::WriteFileAtomically(run_ / "res" / "xhleft.jpg", bytes));
    }
    SelectionToolWindow& tool = Make();
    EXPECT_EQ(tool.Table().size(), 38);
    EXPECT_TRUE(IsWindowVisible(tool.OptionBox(473).Hwnd()));
  }
}

TEST_F(SelectionToolTest, WheelScrollsThePanelByALineWithinTheBarsRange) {
  Make();
  gui::Canvas& panel = Get<gui::Canvas>("画板2");
  gui::ScrollBar& bar = Get<gui::ScrollBar>("多功能条4");
  EXPECT_EQ(bar.Maximum(), 518);
  EXPECT_EQ(panel.Top(), 48);
  Wheel(panel, -3);  // toward the user: the panel moves up
  EXPECT_EQ(bar.Position(), 90);
  EXPECT_EQ(panel.Top(), 48 - 90);
  Wheel(panel, 1);
  EXPECT_EQ(bar.Position(), 60);
  EXPECT_EQ(panel.Top(), 48 - 60);
  Wheel(panel, 10);  // beyond the top: the bar keeps 0
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(panel.Top(), 48);
  Wheel(panel, -100);
  EXPECT_EQ(bar.Position(), 518);
  // The method pages push the panel down and lengthen the range.
  Click(Get<gui::RadioButton>("不定位单选框"));
  EXPECT_TRUE(Get<gui::TabControl>("选号夹").Visible());
  EXPECT_EQ(Get<gui::TabControl>("选号夹").CurrentPage(), 0);
  EXPECT_EQ(bar.Maximum(), 586);
  EXPECT_EQ(panel.Top(), 48 + 68 - 518);
  // The result box below 分类框, ending at two thirds of the window's
  // height (576) less 2.
  EXPECT_EQ(Get<gui::EditBox>("结果框").Top(),
            Get<gui::ComboBox>("分类框").Top() + Get<gui::ComboBox>("分类框").Height() + 4);
  EXPECT_EQ(Get<gui::EditBox>("结果框").Top() + Get<gui::EditBox>("结果框").Height(), 382);
}

TEST_F(SelectionToolTest, RowOperationsTickWholeRowsAndFollowTheExtendedPick) {
  SelectionToolWindow& tool = Make(stats::Edition::kTavrin);
  gui::SuperButton& all = *tool.SelectAllButton(tool.Table().FindByName("和尾"));
  Click(all);
  EXPECT_TRUE(Box("和尾", "0").Checked() && Box("和尾", "9").Checked());
  Click(Box("和尾", "4"));  // unticking one unticks the row's 全选
  EXPECT_FALSE(all.Checked());
  Click(Box("和尾", "4"));
  EXPECT_TRUE(all.Checked());
  Click(all);
  EXPECT_FALSE(Box("和尾", "0").Checked());

  // An extended-pick row while 启用Tav选 is off: 全选 refuses, a box turns it on.
  const int sum_row = tool.Table().FindByName("百十位和");
  Click(*tool.SelectAllButton(sum_row));
  EXPECT_FALSE(tool.SelectAllButton(sum_row)->Checked());
  EXPECT_FALSE(Box("百十位和", "3").Checked());
  Click(Box("百十位和", "3"));
  EXPECT_TRUE(Box("百十位和", "3").Checked());
  EXPECT_TRUE(Get<gui::CheckBox>("启用Tav选框").Checked());
  // The mode box recolours its row; a right click on 全选 puts it back.
  Click(Get<gui::CheckBox>("任意合排除框"));
  EXPECT_EQ(Box("任意合", "1").HoverBackColour(), 255u);
  RightClick(*tool.SelectAllButton(tool.Table().FindByName("任意合")));
  EXPECT_FALSE(Get<gui::CheckBox>("任意合排除框").Checked());
  EXPECT_EQ(Box("任意合", "1").HoverBackColour(), 0xFF00u);
  // Unticking 启用Tav选 unticks the extended rows only.
  Click(Box("个位", "2"));
  Click(Get<gui::CheckBox>("启用Tav选框"));
  EXPECT_FALSE(Box("百十位和", "3").Checked());
  EXPECT_TRUE(Box("个位", "2").Checked());
}

// A click on 选 号 with 方法一 0245689 gives the 343 numbers of those digits.
TEST_F(SelectionToolTest, RunShowsTheReportAndTheCountInTheResultBox) {
  Make();
  Click(Get<gui::RadioButton>("不定位单选框"));
  EXPECT_FALSE(RowEnabled("百位"));
  Get<gui::EditBox>("不定位框0").SetText("0245689");
  Click(Get<gui::Button>("选号"));
  EXPECT_EQ(tool_->LastRun().result.numbers.size(), 343u);
  const std::string report = Get<gui::EditBox>("结果框").Text();
  EXPECT_EQ(report.rfind("《福彩3DZorbin》V3.62版选号缩水工具  \r\n", 0), 0u) << Gbk(report);
  EXPECT_NE(report.find("共有 343 注："), std::string::npos) << Gbk(report);
  EXPECT_NE(report.find("第26101期预测"), std::string::npos) << Gbk(report);
  EXPECT_NE(report.find("000 002 004 "), std::string::npos);
  // In a new year the forecast is that year's first draw, as hand entry adds it.
  clock_.year = 2027;
  Click(Get<gui::Button>("选号"));
  EXPECT_NE(Get<gui::EditBox>("结果框").Text().find("第27001期预测"), std::string::npos)
      << Gbk(Get<gui::EditBox>("结果框").Text());
  // Grouped by 和值 on request; nothing left is the zero-result text.
  Get<gui::ComboBox>("分类框").SetCurrentItem(1);
  SendMessageW(Get<gui::ComboBox>("分类框").Hwnd(), WM_COMMAND, MAKEWPARAM(0, CBN_SELENDOK), 0);
  Click(Get<gui::RadioButton>("定位单选框"));
  Click(Box("和值", "27"));
  Click(Box("百位", "0"));
  Click(Get<gui::Button>("选号"));
  EXPECT_EQ(Gbk(Get<gui::EditBox>("结果框").Text()), Gbk(std::string(kZeroResultText)));
  // 条件随机 with a count below one keeps nothing either.
  Click(Box("百位", "0"));
  Click(Get<gui::CheckBox>("条件随机框"));
  Get<gui::EditBox>("随机注数框").SetText("-3");
  Click(Get<gui::Button>("选号"));
  EXPECT_TRUE(tool_->LastRun().result.numbers.empty());
  EXPECT_EQ(Gbk(Get<gui::EditBox>("结果框").Text()), Gbk(std::string(kZeroResultText)));
}

// The set kept in a slot comes back exactly after a reset, with the rows
// enabled as its method and its ticks need, and runs to the same result.
TEST_F(SelectionToolTest, SlotRestoresTheStoredSetExactlyAndResetEnablesTheRowsAgain) {
  SelectionToolWindow& tool = Make();
  Click(Get<gui::RadioButton>("单选框4"));       // 组 选 号
  Click(Get<gui::CheckBox>("排除方式框"));       // enables 胆码 and 废码 again, page 4
  Click(Get<gui::RadioButton>("不定位单选框"));  // disables the five, page 0
  Click(Get<gui::CheckBox>("排除方式框"));       // unticked: back to page 0, 胆码 and 废码 stay enabled...
  Click(Get<gui::CheckBox>("排除方式框"));       // ...and ticked again
  Click(Box("胆码", "5"));
  Click(Box("跨度", "3"));
  Click(Box("跨度", "4"));
  Click(Get<gui::CheckBox>("二码包含框"));
  Click(Box("二码", "12"));
  Get<gui::EditBox>("不定位框0").SetText("012345 ");
  Get<gui::EditBox>("复排框1").SetText("50%$#x");
  Get<gui::EditBox>("随机注数框").SetText("7");
  Click(Get<gui::Button>("选号"));
  const SelectionResult first = tool.LastRun().result;
  ASSERT_FALSE(first.numbers.empty());
  // The run showed the digit boxes normalised; stored as typed, they come
  // back as typed and normalise to the same digits in the next run.
  Get<gui::EditBox>("不定位框0").SetText("012345 ");
  Get<gui::EditBox>("复排框1").SetText("50%$#x");
  const PanelState stored = tool.ReadPanel();

  Click(tool.SlotButton(2));
  EXPECT_EQ(Gbk(tool.SlotButton(2).Text()), Gbk("取暂存 2"));
  Click(Get<gui::Button>("重置"));
  EXPECT_TRUE(RowEnabled("百位"));
  EXPECT_FALSE(Box("胆码", "5").Checked());
  EXPECT_FALSE(Get<gui::TabControl>("选号夹").Visible());
  EXPECT_EQ(Get<gui::EditBox>("结果框").Text(), "");

  Click(tool.SlotButton(2));
  EXPECT_EQ(Gbk(CaptureConditionSet(tool.ReadPanel())), Gbk(CaptureConditionSet(stored)));
  EXPECT_EQ(Gbk(Get<gui::EditBox>("复排框1").Text()), Gbk("50%$#x"));
  EXPECT_EQ(Get<gui::EditBox>("不定位框0").Text(), "012345 ");  // no blank added
  EXPECT_FALSE(RowEnabled("百位"));
  EXPECT_TRUE(RowEnabled("胆码"));
  EXPECT_TRUE(Box("胆码", "5").Checked());
  EXPECT_EQ(Box("二码", "12").HoverBackColour(), 0xFF00u);  // 二码 includes again
  EXPECT_TRUE(Get<gui::TabControl>("选号夹").Visible());
  Click(Get<gui::Button>("选号"));
  EXPECT_EQ(tool.LastRun().result, first);

  // 重 置 enables the select-all buttons the method disabled.
  ASSERT_FALSE(tool.SelectAllButton(0)->Enabled());
  const std::string before_reset = CaptureConditionSet(tool.ReadPanel());
  Click(Get<gui::Button>("重置"));
  EXPECT_TRUE(tool.SelectAllButton(0)->Enabled());
  // Its right click brings the cleared state back.
  RightClick(Get<gui::Button>("重置"));
  EXPECT_EQ(Gbk(CaptureConditionSet(tool.ReadPanel())), Gbk(before_reset));
  // A right click empties the slot.
  RightClick(tool.SlotButton(2));
  EXPECT_EQ(Gbk(tool.SlotButton(2).Text()), Gbk("暂存 2"));
}

TEST_F(SelectionToolTest, SaveAppendsTheReportAndImportFillsTheBaseSetOrSaysWhy) {
  SelectionToolWindow& tool = Make();
  Click(Box("百位", "1"));
  Click(Box("十位", "2"));
  Click(Box("个位", "3"));
  Click(Box("个位", "4"));
  Click(Get<gui::Button>("选号"));
  ASSERT_EQ(tool.LastRun().result.text, "123 124 ");
  // The first send empties the box, later ones append; a right click empties it.
  Get<gui::EditBox>("排除号码框").SetText("999 ");
  Click(Get<gui::Button>("按钮1"));
  Click(Get<gui::Button>("按钮1"));
  EXPECT_EQ(Get<gui::EditBox>("排除号码框").Text(), "123 124 123 124 ");
  RightClick(Get<gui::Button>("按钮1"));
  EXPECT_EQ(Get<gui::EditBox>("排除号码框").Text(), "");
  Click(Get<gui::Button>("按钮2"));
  EXPECT_EQ(Get<gui::EditBox>("大底框").Text(), "123 124 ");
  const fs::path file = run_ / "saved.txt";
  for (int save = 0; save < 2; ++save) {
    std::thread answer = guitest::AnswerFileDialog(file.wstring(), true);
    Click(Get<gui::Button>("保存"));
    answer.join();
  }
  const std::optional<std::string> saved = fileio::ReadWholeFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->rfind(ExportFileHeading(ProductTexts{"福彩3DZorbin", "V3.62", "Zorbin", ""}), 0), 0u);
  const std::string report = Get<gui::EditBox>("结果框").Text();
  EXPECT_NE(saved->find(report + "\r\n\r\n※※※※※   "), std::string::npos);
  EXPECT_TRUE(saved->ends_with(report + "\r\n"));
  EXPECT_TRUE(notices_.empty());

  // Imported back into 大底框 and run as the base set.
  Click(Get<gui::Button>("重置"));
  Click(Get<gui::RadioButton>("大底导入单选框"));
  EXPECT_EQ(Get<gui::TabControl>("选号夹").CurrentPage(), 2);
  std::thread answer = guitest::AnswerFileDialog(file.wstring(), true);
  Click(Get<gui::Button>("导入大底"));
  answer.join();
  EXPECT_EQ(Get<gui::EditBox>("大底框").Text(), *saved);
  Click(Get<gui::Button>("选号"));
  EXPECT_TRUE(fixture::Kept(tool.LastRun(), "123") && fixture::Kept(tool.LastRun(), "124"));

  // While another program holds the file shut, an import leaves 大底框 as
  // it was and a save leaves the file whole; both say so.
  Get<gui::EditBox>("大底框").SetText("555 ");
  HANDLE held = CreateFileW(file.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread import_held = guitest::AnswerFileDialog(file.wstring(), true);
  Click(Get<gui::Button>("导入大底"));
  import_held.join();
  EXPECT_EQ(Get<gui::EditBox>("大底框").Text(), "555 ");
  EXPECT_EQ(notices_.size(), 1u);
  std::thread save_held = guitest::AnswerFileDialog(file.wstring(), true);
  Click(Get<gui::Button>("保存"));
  save_held.join();
  EXPECT_EQ(notices_.size(), 2u);
  CloseHandle(held);
  EXPECT_EQ(fileio::ReadWholeFile(file), saved);
  // A cancelled save writes and says nothing.
  std::thread cancel = guitest::AnswerFileDialog(L"", false);
  Click(Get<gui::Button>("保存"));
  cancel.join();
  EXPECT_EQ(notices_.size(), 2u);
  EXPECT_EQ(fileio::ReadWholeFile(file), saved);
}

}  // namespace
}  // namespace selection
