// A demonstration form with one of every control the program's windows
// use, filled as the program fills them, so that a screenshot shows them
// all with their Chinese texts. With DEMO_SCREENSHOT set, the screenshot is
// saved there as PNG:
//
//   DEMO_SCREENSHOT=Z:\tmp\demo.png scripts/wine-run platform/gui/platform_gui_test.exe --gtest_filter=DemoForm.*
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/internal.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/wide.hpp"

namespace {

using gui::Control;
using gui::Event;
using gui::EventKind;
using gui::Form;
using gui::FormSpec;
using gui::Kind;
namespace option = gui::option;

// Builds a form from a table, fills it with sample data, shows it and then checks the controls and
// the pixels that reach the screen. The table is used twice: Form::Create makes the form from it,
// and the test walks a second copy to compare names, texts and visibility. The checks rest on
// numbers that follow from the fill, such as the tag of one option box, the count of copied boxes
// and the places and colours drawn on the panel, so a change to the fill has to be carried into
// the test. The fill must come before Show and the capture after the pointer has been placed and
// the form repainted.
FormSpec DemoFormSpec() {
  // Designated initialisers have to follow the order in which ControlSpec declares its fields,
  // which is why `type` comes last in the rows that have one. Each row that names a container
  // stands below that container's own row. The rows in 选号夹 are all on page 1, so they are seen
  // only once the fill has chosen that page.
  return FormSpec{
      .caption = "福彩3D 控件演示",
      .left = 20,
      .top = 20,
      .width = 920,
      .height = 640,
      .sizable = false,
      .controls = {
          // The start window's strip: a picture box with transparent labels over its picture.
          {.name = "图片框1", .kind = Kind::PictureBox, .left = 8, .top = 8, .width = 420, .height = 96},
          {.name = "透明标签1", .kind = Kind::TransparentLabel, .container = "图片框1", .left = 16, .top = 14,
           .width = 390, .height = 20, .text = "欢迎使用福彩3D统计与选号工具"},
          {.name = "透明标签2", .kind = Kind::TransparentLabel, .container = "图片框1", .left = 16, .top = 42,
           .width = 200, .height = 20, .text = "版本  V3.62"},
          {.name = "透明标签3", .kind = Kind::TransparentLabel, .container = "图片框1", .left = 16, .top = 70,
           .width = 300, .height = 16, .text = "正在加载数据,请稍候..."},
          {.name = "按钮1", .kind = Kind::Button, .left = 440, .top = 12, .width = 75, .height = 27,
           .text = "开 始"},
          {.name = "按钮2", .kind = Kind::Button, .left = 524, .top = 12, .width = 75, .height = 27,
           .text = "取 消"},
          {.name = "表格进度图框", .kind = Kind::PictureBox, .left = 440, .top = 50, .width = 160, .height = 16},
          {.name = "标签1", .kind = Kind::Label, .left = 440, .top = 76, .width = 160, .height = 18,
           .text = "控  制  台"},

          // Options.
          {.name = "选择框1", .kind = Kind::CheckBox, .left = 620, .top = 12, .width = 90, .height = 18,
           .text = "显示条件", .options = option::Checked},
          {.name = "加速器", .kind = Kind::CheckBox, .left = 720, .top = 12, .width = 100, .height = 18,
           .text = "表格加速器"},
          {.name = "单选框13", .kind = Kind::RadioButton, .left = 620, .top = 40, .width = 60, .height = 18,
           .text = "全部", .options = option::Checked},
          {.name = "单选框14", .kind = Kind::RadioButton, .left = 690, .top = 40, .width = 60, .height = 18,
           .text = "组六"},
          {.name = "单选框15", .kind = Kind::RadioButton, .left = 760, .top = 40, .width = 60, .height = 18,
           .text = "组三"},
          {.name = "透明签01", .kind = Kind::TransparentLabel, .left = 620, .top = 70, .width = 70, .height = 18,
           .text = "显示期数"},
          {.name = "编辑框1", .kind = Kind::EditBox, .left = 690, .top = 66, .width = 50, .height = 22,
           .text = "60"},
          {.name = "分类框", .kind = Kind::ComboBox, .left = 750, .top = 66, .width = 100, .height = 22,
           .items = {"常  规", "笑眯形态", "乐呵形态", "顺利形态"}},

          // The selection window's condition panel: a canvas with super buttons.
          {.name = "画板2", .kind = Kind::Canvas, .left = 8, .top = 114, .width = 560, .height = 210},
          {.name = "标准钮", .kind = Kind::SuperButton, .container = "画板2", .left = 58, .top = 5, .width = 36,
           .height = 18, .text = "奇偶偶", .options = option::Hidden, .tag = 1},
          {.name = "全选", .kind = Kind::SuperButton, .container = "画板2", .left = 490, .top = 5, .width = 53,
           .height = 18, .text = "全选", .options = option::Hidden},
          {.name = "二码包含框", .kind = Kind::CheckBox, .container = "画板2", .left = 420, .top = 148, .width = 60,
           .height = 16, .text = "包含"},
          {.name = "多功能条4", .kind = Kind::ScrollBar, .left = 570, .top = 114, .width = 16, .height = 210},

          // Method pages, with tabs and without.
          {.name = "选择夹2", .kind = Kind::TabControl, .left = 600, .top = 100, .width = 300, .height = 130,
           .items = {"网 络", "手 动"}},
          {.name = "提示标签", .kind = Kind::TransparentLabel, .container = "选择夹2", .page = 0, .left = 10,
           .top = 8, .width = 270, .height = 40, .text = "准备连接网络......"},
          {.name = "单选框9", .kind = Kind::RadioButton, .container = "选择夹2", .page = 0, .left = 10, .top = 56,
           .width = 80, .height = 18, .text = "网  络"},
          {.name = "单选框10", .kind = Kind::RadioButton, .container = "选择夹2", .page = 0, .left = 100,
           .top = 56, .width = 80, .height = 18, .text = "手  动"},
          {.name = "选号夹", .kind = Kind::TabControl, .left = 600, .top = 236, .width = 300, .height = 88,
           .items = {"不定位", "胆拖"}, .options = option::NoTabs},
          {.name = "透明签07", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 1, .left = 8,
           .top = 10, .width = 40, .height = 18, .text = "胆码"},
          {.name = "胆码框", .kind = Kind::EditBox, .container = "选号夹", .page = 1, .left = 50, .top = 8,
           .width = 120, .height = 22, .text = "3", .tag = 4007},
          {.name = "透明签09", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 1, .left = 8,
           .top = 40, .width = 40, .height = 18, .text = "拖码"},
          {.name = "拖码框", .kind = Kind::EditBox, .container = "选号夹", .page = 1, .left = 50, .top = 38,
           .width = 120, .height = 22, .text = "0124589", .tag = 4006},
          {.name = "组合框1", .kind = Kind::ComboBox, .container = "选号夹", .page = 1, .left = 180, .top = 8,
           .width = 100, .height = 22, .items = {"不定位", "百  位", "十  位", "个  位"}},

          // The report, the sliders and bars.
          {.name = "结果框", .kind = Kind::EditBox, .left = 8, .top = 334, .width = 420, .height = 200,
           .options = option::Multiline},
          {.name = "透明签02", .kind = Kind::TransparentLabel, .left = 440, .top = 334, .width = 60, .height = 18,
           .text = "列宽"},
          {.name = "列宽条", .kind = Kind::Trackbar, .left = 500, .top = 330, .width = 200, .height = 30},
          {.name = "透明签03", .kind = Kind::TransparentLabel, .left = 440, .top = 370, .width = 60, .height = 18,
           .text = "进度"},
          {.name = "进度条1", .kind = Kind::ProgressBar, .left = 500, .top = 370, .width = 200, .height = 18},
          {.name = "按钮6", .kind = Kind::Button, .left = 720, .top = 334, .width = 80, .height = 27,
           .text = "过滤"},
          {.name = "保存", .kind = Kind::Button, .left = 810, .top = 334, .width = 80, .height = 27,
           .text = "保 存"},

          // Controls of registered types: the roll-down menu and the grid.
          // A further hosted control goes here the same way.
          {.name = "卷帘式菜单1", .left = 440, .top = 400, .width = 120, .height = 200,
           .type = rolldown::kControlType},
          {.name = "表格1", .left = 570, .top = 400, .width = 330, .height = 200, .type = gridview::kControlType},

          // Windowless parts.
          {.name = "时钟1", .kind = Kind::Timer},
          {.name = "气球提示框1", .kind = Kind::BalloonTip},
          {.name = "通用对话框1", .kind = Kind::FileDialog},
      }};
}

std::string ReportText() {
  // Lines end in CR LF, which is what a multiline edit control breaks at. The totals here and in
  // the last line are fixed text, not counted from the loops.
  std::string report =
      "《福彩3D》V3.62版选号缩水工具  \r\n"
      "预测期号：2024125期    共 120 注\r\n"
      "----------------------------------------\r\n";
  int n = 0;
  for (int a = 0; a < 10; ++a) {
    for (int b = a + 1; b < 10; ++b) {
      // Digits rise from a to c, so no set of three comes twice: 012, 013 and so on. The limit of
      // 60 sits only in this loop; once it is reached the outer loops run on without adding
      // anything. 36 sets begin with 0, so the last one written is the 24th beginning with 1,
      // which is 168.
      for (int c = b + 1; c < 10 && n < 60; ++c, ++n) {
        report += std::to_string(a) + std::to_string(b) + std::to_string(c) + " ";
        // Breaks after n = 11, 23, 35, 47 and 59, giving five lines of twelve; the first runs from
        // 012 to 026.
        if (n % 12 == 11) report += "\r\n";
      }
    }
  }
  return report + "\r\n组六：120 注  组三：0 注  豹子：0 注";
}

// Fills the form as the program's windows fill theirs at start-up.
void FillDemoForm(Form& form) {
  form.Get<gui::PictureBox>("图片框1").SetPicture(testpictures::MakeJpeg(420, 96, [](int x, int y) {
    // Over 420 x 96 pixels red stays within 186 to 255, green within 189 to 236 and blue within
    // 200 to 220, so the shifted parts never run into each other. Larger dimensions would need
    // other divisors.
    int r = 255 - x / 6, g = 236 - y / 2, b = 200 + x / 20;
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
  }));
  form.Get<gui::Label>("透明标签1").SetFont(gui::Font{.name = "黑体", .size = 14, .bold = true});
  form.Get<gui::PictureBox>("表格进度图框")
      .SetPicture(testpictures::MakeGif(160, 16, {0x3080FF, 0x80C0FF, 0xC0E0FF}, 20));

  gui::Canvas& panel = form.Get<gui::Canvas>("画板2");
  // The test looks for this colour as 0xFAFAF4 at a point that no row, line or title covers.
  panel.SetBackColour(RGB(250, 250, 244));
  // The panel's background picture, as the selection window tiles it.
  panel.DrawPicture(testpictures::MakePng(560, 30, [](int x, int) {
    // Red is fixed at C0 and blue at E0; green rises from 200 at the left to 200 + 559 / 10 = 255
    // at the right, the most a byte can hold. A wider picture would carry into red.
    return 0xFF000000u | static_cast<std::uint32_t>((200 + x / 10) << 8) | 0xE0u | 0xC00000u;
  }), 0, 0, 560, 24);
  // Rows as the condition panel builds them: the name in bold blue, a
  // copy of the template box per option value, a line under each row.
  const char* rows[][11] = {
      {"百位", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
      {"奇偶", "奇奇奇", "奇奇偶", "奇偶奇", "偶奇奇", "奇偶偶", "偶奇偶", "偶偶奇", "偶偶偶", nullptr, nullptr},
      {"大小", "大大大", "大大小", "大小大", "小大大", "大小小", "小大小", "小小大", "小小小", nullptr, nullptr},
      {"二码", "01", "02", "03", "04", "05", "06", "07", "08", "09", "12"},
  };
  // The template for the option boxes. Its row is declared Hidden, and the copies forward their
  // events to it, so one handler set here serves them all.
  gui::SuperButton& option_box = form.Get<gui::SuperButton>("标准钮");
  option_box.On(EventKind::Click, [](Event&) {});
  // Tags run on across the rows: 1 to 10, 11 to 18, 19 to 26 and 27 to 36. The test finds its box
  // by such a tag, so adding or removing an option in any row shifts the ones after it.
  int tag = 1;
  // The first row starts just below the picture strip, which is 24 high. With 30 a row the tops
  // are 26, 56, 86 and 116, and the title is placed from the 146 left at the end.
  int top = 26;
  for (auto& row : rows) {
    // Colour and font are set before the text is drawn, and put back to black and the default font
    // once the row's name is on the panel.
    panel.SetTextColour(RGB(0, 0, 255));
    panel.SetFont(gui::Font{.name = "宋体", .size = 9, .bold = true});
    panel.DrawText(6, top + 4, row[0]);
    panel.SetTextColour(RGB(0, 0, 0));
    panel.SetFont(gui::Font{});
    // Entry 0 is the row's name. The two rows with eight options are filled up with nullptr, which
    // ends the loop early.
    for (int k = 1; k < 11 && row[k]; ++k) {
      auto* box = form.CopyControl(option_box);
      box->SetTag(tag++);
      box->SetText(row[k]);
      // Counts bytes, not characters: "0" and "01" stay narrow, while a text of three Chinese
      // characters is wide.
      bool wide = std::string(row[k]).size() > 2;
      // Wide boxes are 48 across and 52 apart, narrow ones 20 and 40 apart. The eighth wide box
      // starts at 58 + 52 * 7 = 422 and ends at 470, clear of the 全选 box at 490.
      box->Move(58 + (wide ? 52 : 40) * (k - 1), top + 5, wide ? 48 : 20, 18);
      box->ForwardEventsTo(&option_box);
      box->SetVisible(true);
      if (k == 3 || k == 5) box->SetChecked(true);
      // Made a std::string because == on two char pointers would compare addresses. The red given
      // here is the one the test counts on the screen under the pointer.
      if (std::string(row[0]) == "二码") box->SetHoverColours(RGB(255, 255, 0), RGB(255, 0, 0));
    }
    auto* select_all = form.CopyControl(form.Get<gui::SuperButton>("全选"));
    // `tag` is already past the row's last option, so these become 1011, 1019, 1027 and 1037, well
    // away from the option tags.
    select_all->SetTag(1000 + tag);
    select_all->Move(490, top + 5, 53, 18);
    select_all->ForwardEventsTo(&form.Get<gui::SuperButton>("全选"));
    select_all->SetVisible(true);
    top += 30;
    // `top` has moved on by now, so the line lies at the lower edge of the row just built: 56 for
    // the first.
    panel.DrawLine(0, top, 560, top);
  }
  panel.SetTextColour(RGB(0x00, 0x00, 0x80));
  panel.SetFont(gui::Font{.name = "宋体", .size = 22, .bold = true});
  panel.DrawText(130, top + 6, "Tav 选 指 标");
  panel.SetFont(gui::Font{});
  panel.SetTextColour(RGB(0, 0, 0));
  // Four lines make a frame just inside the 560 x 210 panel.
  panel.DrawLine(1, 1, 559, 1);
  panel.DrawLine(1, 1, 1, 209);
  panel.DrawLine(559, 1, 559, 209);
  panel.DrawLine(1, 209, 559, 209);

  gui::ScrollBar& bar = form.Get<gui::ScrollBar>("多功能条4");
  bar.SetRange(0, 518);
  bar.SetPosition(120);
  // Needed for more than looks: IsWindowVisible also asks about a window's parents, so the
  // controls of page 1 would fail the test's visibility check on a page that is not shown.
  form.Get<gui::TabControl>("选号夹").SetCurrentPage(1);
  form.Get<gui::ComboBox>("组合框1").SetCurrentItem(1);
  form.Get<gui::ComboBox>("分类框").SetCurrentItem(0);
  // Radio buttons are grouped by container, so this one, inside 选择夹2, does not compete with 单选框13,
  // which the table checks on the form itself.
  form.Get<gui::RadioButton>("单选框9").SetChecked(true);
  form.Get<gui::EditBox>("结果框").SetText(ReportText());
  form.Get<gui::Trackbar>("列宽条").SetRange(0, 20);
  form.Get<gui::Trackbar>("列宽条").SetPosition(8);
  form.Get<gui::ProgressBar>("进度条1").SetRange(0, 28);
  form.Get<gui::ProgressBar>("进度条1").SetPosition(11);
  form.Get<gui::BalloonTip>("气球提示框1")
      .SetTip(form.Get<gui::Button>("按钮6"),
              "点击该按钮即可完成您选择的过滤条件，\r\n同时注意右键单击可以方便地使本部分的过滤项目自动回到默认状态。");
  // In milliseconds; the two ticks the test waits for take about 400.
  form.Get<gui::Timer>("时钟1").SetInterval(200);

  rolldown::RollDownMenu* menu = &form.Get<rolldown::RollDownMenu>("卷帘式菜单1");
  int common = menu->AddGroup("常 规 表");
  // AddGroup's answer says which group an item goes into, so the group has to be added before its
  // items.
  menu->AddItem(common, "综 合 表", rolldown::kSelectedIcon);
  menu->AddItem(common, "和 值 表", rolldown::kUnselectedIcon);
  menu->AddItem(common, "和 尾 表", rolldown::kUnselectedIcon);
  menu->AddGroup("形 态 表");
  menu->AddGroup("Tav分类表");
  menu->SetOpenGroup(common);

  gridview::GridView* grid = &form.Get<gridview::GridView>("表格1");
  grid->Edit([](grid::GridModel& m) {
    // One heading row and six draws. The heading is the fixed row; the draw's number and its
    // digits are the two fixed columns.
    m.SetRowCount(7);
    m.SetColumnCount(6);
    m.SetFixedRows(1);
    m.SetFixedColumns(2);
    const char* heads[] = {"期号", "开奖号", "和值", "跨度", "组六", "组三"};
    for (int c = 0; c < 6; ++c) m.WriteCell(0, c, heads[c]);
    const char* draws[][2] = {{"2024119", "385"}, {"2024120", "102"}, {"2024121", "776"},
                              {"2024122", "249"}, {"2024123", "530"}, {"2024124", "918"}};
    for (int r = 0; r < 6; ++r) {
      m.WriteCell(r + 1, 0, draws[r][0]);
      m.WriteCell(r + 1, 1, draws[r][1]);
      // Subtracting '0' turns a digit character into its value. For "385" the sum is 16 and the
      // span 8 - 3 = 5.
      int a = draws[r][1][0] - '0', b = draws[r][1][1] - '0', c = draws[r][1][2] - '0';
      m.WriteCell(r + 1, 2, a + b + c);
      m.WriteCell(r + 1, 3, std::max({a, b, c}) - std::min({a, b, c}));
      // Two equal digits put the draw in column 5, otherwise it goes in column 4, and the other
      // cell stays unwritten. Of these draws only "776" has a pair.
      bool pair = a == b || b == c || a == c;
      m.WriteCell(r + 1, pair ? 5 : 4, pair ? "组三" : "组六");
    }
  });
}

TEST(DemoForm, ShowsEveryControlWithReadableChineseText) {
  ASSERT_TRUE(rolldown::RegisterWindowClass());
  ASSERT_TRUE(gridview::RegisterWindowClass());
  std::string error;
  std::unique_ptr<Form> form = Form::Create(DemoFormSpec(), nullptr, &error);
  ASSERT_TRUE(form) << text::Gbk(error);
  FillDemoForm(*form);
  int ticks = 0;
  // Set before the first messages are pumped here, so that the wait below sees the ticks from the
  // start.
  form->Get<gui::Timer>("时钟1").On(EventKind::Timer, [&](Event&) { ++ticks; });
  form->Show();
  // The checks read pixels from the screen, where another window lying over the form would be
  // captured in its place. Position and size stay as they were.
  SetWindowPos(form->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(guitest::PumpUntil([&] { return ticks >= 2; })) << "the form's timer did not run";
  // The pointer rests on a box of the 二码 row, which shows its hover colours.
  Control* hovered = form->FindByTag(33);
  ASSERT_NE(hovered, nullptr);
  RECT box{};
  GetWindowRect(hovered->Hwnd(), &box);
  // Kept so that the pointer can be put back at the end of the test.
  POINT pointer_was{};
  GetCursorPos(&pointer_was);
  SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  // Sent directly, so that the hover does not wait for the system to report the pointer's move.
  // The redraw after it paints the form and its children before it returns.
  SendMessageW(hovered->Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
  RedrawWindow(form->Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  guitest::Pump();

  // Every declared control is there and shown, with its text, in a font
  // that has every character of it (a missing glyph draws as a box).
  HDC dc = GetDC(form->Hwnd());
  // The loop binds to a member of the temporary FormSpec, which keeps the whole temporary alive
  // until the loop ends. A function call that returned a reference into it would not do so in
  // C++20.
  for (const gui::ControlSpec& decl : DemoFormSpec().controls) {
    SCOPED_TRACE(text::GbkToUtf8(decl.name));
    Control* c = form->Find(decl.name);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->Exists());
    // The timer, the balloon tip and the file dialog have no window, and the two templates for
    // copies are declared Hidden; those are passed over.
    if (c->Hwnd() && !(decl.options & option::Hidden)) {
      EXPECT_TRUE(IsWindowVisible(c->Hwnd()));
    }
    if (decl.text.empty() || !decl.type.empty()) continue;
    EXPECT_EQ(text::Gbk(c->Text()), text::Gbk(decl.text));
    const std::wstring wide = win32::Wide(decl.text);
    std::vector<WORD> glyphs(wide.size());
    HGDIOBJ old = SelectObject(dc, gui::detail::FontHandle(c->GetFont()));
    // With this flag a character the font lacks gets the index 0xFFFF, which the loop below looks
    // for, one index for each UTF-16 unit of the text.
    ASSERT_NE(GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS),
              GDI_ERROR);
    SelectObject(dc, old);
    for (std::size_t i = 0; i < wide.size(); ++i) {
      EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<unsigned>(wide[i]) << " in "
                                   << text::GbkToUtf8(c->GetFont().name);
    }
  }
  ReleaseDC(form->Hwnd(), dc);
  // The two templates, the 10 + 8 + 8 + 10 option boxes and one 全选 copy for each of the four rows.
  EXPECT_EQ(form->ControlsOfKind(Kind::SuperButton, &form->Get<gui::Canvas>("画板2")).size(), 2u + 36u + 4u);

  testpictures::Pixels shot = testpictures::ReadScreen(form->Hwnd());
  ASSERT_GT(shot.width, 800);
  std::set<std::uint32_t> colours(shot.rgb.begin(), shot.rgb.end());
  EXPECT_GT(colours.size(), 50u) << "a blank capture";
  // The box under the pointer is filled with its hover colour on the screen.
  RECT frame{};
  // The shot starts at the window's outer corner, caption and border included, so this corner is
  // subtracted from a screen position to find its pixel.
  GetWindowRect(form->Hwnd(), &frame);
  int hover_pixels = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (testpictures::Near(shot.at(x - frame.left, y - frame.top), 0xFF0000, 40)) ++hover_pixels;
    }
  }
  // A box of 20 x 18 has 360 pixels, so more than 120 must be near red; the rest is left for its
  // text and edge.
  EXPECT_GT(hover_pixels, (box.right - box.left) * (box.bottom - box.top) / 3) << "the hovered box";

  // What the fill put where: each colour worked out from what FillDemoForm
  // draws there (0xRRGGBB), at a point of the control's client area that
  // nothing else covers.
  const auto pixel_of = [&](const char* control, int x, int y) {
    POINT p{x, y};
    ClientToScreen(form->Get(control).Hwnd(), &p);
    return shot.at(p.x - frame.left, p.y - frame.top);
  };
  struct Spot {
    const char* what;
    const char* control;
    int x, y;
    std::uint32_t colour;
    int tolerance;
  };
  const Spot spots[] = {
      // The start strip's picture right of its labels: red 255 - 410 / 6,
      // green 236 - 50 / 2, blue 200 + 410 / 20 (a JPEG, so near).
      {"start picture", "图片框1", 410, 50, 0xBBD3DC, 24},
      // The panel's picture strip, stretched over its top 24 rows: red C0,
      // green 200 + 300 / 10, blue E0.
      {"panel picture", "画板2", 300, 12, 0xC0E6E0, 8},
      // Below the rows and beside the "Tav 选 指 标" title: the panel's own colour.
      {"panel background", "画板2", 520, 190, 0xFAFAF4, 4},
  };
  for (const Spot& spot : spots) {
    const std::uint32_t got = pixel_of(spot.control, spot.x, spot.y);
    EXPECT_TRUE(testpictures::Near(got, spot.colour, spot.tolerance))
        << spot.what << ": " << std::hex << got << " where " << spot.colour << " is drawn";
  }
  // The texts drawn on the panel, in their colours: a row's name in blue
  // (the "奇偶" row, drawn at 6, 60) and the title in navy (at 130, 152).
  const auto ink_of = [&](const RECT& area, std::uint32_t colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += testpictures::Near(pixel_of("画板2", x, y), colour, 60) ? 1 : 0;
    }
    return n;
  };
  // The area lies between the line at 56 and the one at 86, and ends at 52, before the first
  // option box at 58, so neither lines nor boxes are counted.
  EXPECT_GT(ink_of(RECT{4, 58, 52, 78}, 0x0000FF), 20) << "the row name 奇偶";
  EXPECT_GT(ink_of(RECT{128, 150, 420, 186}, 0x000080), 60) << "the title Tav 选 指 标";
  EXPECT_EQ(text::Gbk(form->Get<gui::EditBox>("结果框").Text()), text::Gbk(ReportText()));
  SetCursorPos(pointer_was.x, pointer_was.y);
  if (const char* path = std::getenv("DEMO_SCREENSHOT"); path && *path) {
    EXPECT_TRUE(testpictures::SavePng(shot, path)) << path;
  }
}

}  // namespace
