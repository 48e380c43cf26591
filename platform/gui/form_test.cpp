// Forms built from tables: places, captions, events, finding, copying,
// pages, ranges, timers, tips, the tray and modal forms.
#include "platform/gui/form.hpp"

#include <commctrl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/control_type.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/internal.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/wide.hpp"

namespace {

using gui::Control;
using gui::ControlSpec;
using gui::Event;
using gui::EventKind;
using gui::Form;
using gui::FormSpec;
using gui::Kind;
using text::Gbk;
namespace option = gui::option;

// One table shared by the fixture tests. Its 31 rows are laid out so that containers come before
// what they hold, which Form::Create demands. Tests rely on exact values in it (tags 7 and 4007,
// the places, the number of rows, two radio groups), so a change to a row can break checks far
// below.
const FormSpec& TestFormSpec() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // reference may be kept and walked while forms made from it come and go.
  static const FormSpec decl{
      .caption = "测试窗口",
      .left = 40,
      .top = 40,
      .width = 720,
      .height = 560,
      .frame = gui::Frame::None,
      .controls = {
          {.name = "透明标签1", .kind = Kind::TransparentLabel, .left = 10, .top = 10, .width = 200, .height = 20,
           .text = "欢迎使用福彩3D"},
          {.name = "按钮1", .kind = Kind::Button, .left = 10, .top = 40, .width = 75, .height = 27, .text = "开 始"},
          {.name = "按钮2", .kind = Kind::Button, .left = 95, .top = 40, .width = 75, .height = 27, .text = "取 消",
           .tag = 7},
          {.name = "按钮3", .kind = Kind::Button, .left = 180, .top = 40, .width = 80, .height = 27,
           .text = "测试窗口"},
          {.name = "选择框1", .kind = Kind::CheckBox, .left = 10, .top = 80, .width = 100, .height = 16,
           .text = "显示条件"},
          {.name = "单选框1", .kind = Kind::RadioButton, .left = 10, .top = 100, .width = 80, .height = 16,
           .text = "直 选 号", .options = option::Checked},
          {.name = "单选框2", .kind = Kind::RadioButton, .left = 100, .top = 100, .width = 80, .height = 16,
           .text = "组六直选"},
          {.name = "单选框3", .kind = Kind::RadioButton, .left = 190, .top = 100, .width = 80, .height = 16,
           .text = "组三直选", .options = option::NewGroup},
          {.name = "单选框4", .kind = Kind::RadioButton, .left = 280, .top = 100, .width = 80, .height = 16,
           .text = "组 选 号"},
          {.name = "编辑框1", .kind = Kind::EditBox, .left = 10, .top = 130, .width = 60, .height = 20, .text = "60"},
          {.name = "结果框", .kind = Kind::EditBox, .left = 10, .top = 160, .width = 200, .height = 80,
           .text = "第一行\r\n第二行", .options = option::Multiline},
          {.name = "分类框", .kind = Kind::ComboBox, .left = 230, .top = 130, .width = 100, .height = 20,
           .items = {"常  规", "笑眯形态", "乐呵形态"}},
          {.name = "标签1", .kind = Kind::Label, .left = 230, .top = 160, .width = 100, .height = 16,
           .text = "控  制  台"},
          {.name = "画板1", .kind = Kind::Canvas, .left = 350, .top = 10, .width = 300, .height = 120},
          {.name = "透明签16", .kind = Kind::TransparentLabel, .container = "画板1", .left = 10, .top = 3,
           .width = 60, .height = 16, .text = "方式："},
          {.name = "定位单选框", .kind = Kind::RadioButton, .container = "画板1", .left = 70, .top = 4, .width = 80,
           .height = 14, .text = "定  位"},
          {.name = "标准钮", .kind = Kind::SuperButton, .container = "画板1", .left = 58, .top = 40, .width = 40,
           .height = 18, .text = "奇偶", .tag = 1, .hover_text_colour = RGB(0, 0, 0),
           .hover_back_colour = RGB(0, 255, 0)},
          {.name = "全选", .kind = Kind::SuperButton, .container = "画板1", .left = 120, .top = 40, .width = 40,
           .height = 18, .text = "全选", .options = option::Hidden},
          {.name = "选择夹1", .kind = Kind::TabControl, .left = 350, .top = 140, .width = 300, .height = 150,
           .items = {"网 络", "手 动"}},
          {.name = "编辑框2", .kind = Kind::EditBox, .container = "选择夹1", .page = 0, .left = 10, .top = 10,
           .width = 100, .height = 20, .text = "网络页"},
          {.name = "按钮7", .kind = Kind::Button, .container = "选择夹1", .page = 1, .left = 10, .top = 10,
           .width = 60, .height = 24, .text = "返回"},
          {.name = "选号夹", .kind = Kind::TabControl, .left = 350, .top = 300, .width = 300, .height = 60,
           .items = {"不定位", "胆拖", "大底导入"}, .options = option::NoTabs},
          {.name = "胆码框", .kind = Kind::EditBox, .container = "选号夹", .page = 1, .left = 5, .top = 5,
           .width = 100, .height = 19, .tag = 4007},
          {.name = "多功能条4", .kind = Kind::ScrollBar, .left = 670, .top = 10, .width = 15, .height = 250},
          {.name = "列宽条", .kind = Kind::Trackbar, .left = 10, .top = 260, .width = 150, .height = 30},
          {.name = "进度条1", .kind = Kind::ProgressBar, .left = 10, .top = 300, .width = 150, .height = 16},
          {.name = "图片框1", .kind = Kind::PictureBox, .left = 230, .top = 190, .width = 100, .height = 60},
          {.name = "按钮9", .kind = Kind::Button, .container = "图片框1", .left = 5, .top = 5, .width = 60,
           .height = 22, .text = "确定"},
          {.name = "时钟1", .kind = Kind::Timer},
          {.name = "气球提示框1", .kind = Kind::BalloonTip},
          {.name = "通用对话框1", .kind = Kind::FileDialog},
      }};
  return decl;
}

// Gives every test a new form from the same table, already shown, so that what one test writes,
// destroys or hooks up cannot reach the next. Get, Hwnd and Record shorten the lookups by name on
// that form.
class FormTest : public ::testing::Test {
 protected:
  // Showing and pumping belong to the set-up because windows are made only when they are to be
  // seen; after this the visible controls have theirs. A failed assertion here skips the test
  // body, so the tests may use form_ without checking it.
  void SetUp() override {
    std::string error;
    form_ = Form::Create(TestFormSpec(), nullptr, &error);
    ASSERT_TRUE(form_) << Gbk(error);
    guitest::ShowQuietly(form_->Hwnd());
    guitest::Pump();
  }
  // The form goes first, while recorders_ is still alive. Its handlers hold references into that
  // map, and members die in reverse order of declaration, so left to the destructor the map would
  // be gone before the form that can still raise events.
  void TearDown() override { form_.reset(); }

  // Goes through Form::Get, so a misspelt name or a wrong type is reported as a fault and does not
  // come back as a null pointer.
  template <typename T = Control>
  T& Get(const char* name) {
    return form_->Get<T>(name);
  }
  // Asking for the handle makes the window when there is none yet, so this also works for a hidden
  // control or one on a page not shown. Where a test must know whether a window was already made,
  // HasWindow is the one to use.
  HWND Hwnd(const char* name) { return form_->Get(name).Hwnd(); }

  // Counts the events of one kind on one control, remembering the last.
  struct Recorder {
    int count = 0;
    // A copy of the event as it stood when the handler ran. The pointers in it (source, form)
    // still point into the form and are good only as long as that form lives.
    Event last;
  };
  // Registers the handler that fills a recorder. The recorder is found by name and kind together,
  // as "name/number", so two kinds on one control are counted apart. Calling this twice for the
  // same pair gives the same recorder with its count kept.
  Recorder& Record(const char* name, EventKind kind) {
    // The reference stays good while later calls add entries, because a std::map does not move its
    // elements. With a vector here, the handlers and the tests would be left with dangling
    // references.
    Recorder& r = recorders_[std::string(name) + "/" + std::to_string(static_cast<int>(kind))];
    Get(name).On(kind, [&r](Event& e) {
      ++r.count;
      r.last = e;
    });
    return r;
  }

  std::unique_ptr<Form> form_;
  std::map<std::string, Recorder> recorders_;
};

// Reads what Windows itself holds, past the Control object, and turns it back into GBK so that it
// compares with the declared text. The buffer takes 511 characters and the closing zero; a longer
// text is cut, and no text gives an empty string.
std::string WindowTextOf(HWND hwnd) {
  wchar_t buffer[512];
  int n = GetWindowTextW(hwnd, buffer, 512);
  return win32::Narrow(std::wstring_view(buffer, static_cast<std::size_t>(n)));
}

std::wstring ClassOf(HWND hwnd) {
  // Starts empty so that a failed call gives an empty name, which matches no expected class.
  wchar_t name[128] = L"";
  GetClassNameW(hwnd, name, 128);
  return name;
}

// The window's rectangle in the client coordinates of its parent, the system in which places are
// declared. Example: with the parent's client area at screen (40, 40), a window at (50, 80)-(125,
// 107) gives (10, 40)-(85, 67), which is left 10, top 40, width 75, height 27.
RECT PlaceIn(HWND hwnd, HWND parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // A RECT is two POINTs one after the other, so a count of 2 moves both corners.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Walks the whole table and compares each row with two sources: what the Control object says and
// what Windows says about the window. A place or text that is kept in the object but never reaches
// the window fails here.
TEST_F(FormTest, ControlsStandAtTheirDeclaredPlacesWithTheirCaptionsInTheirWindowClasses) {
  // Canvas and PictureBox are left out, so their class is not checked. Names are compared without
  // regard to case below, since window class names are case-insensitive in Windows.
  const std::map<Kind, std::wstring> classes = {
      {Kind::TransparentLabel, L"Static"}, {Kind::Label, L"Static"},      {Kind::Button, L"Button"},
      {Kind::SuperButton, L"Button"},      {Kind::CheckBox, L"Button"},   {Kind::RadioButton, L"Button"},
      {Kind::EditBox, L"Edit"},            {Kind::ComboBox, L"ComboBox"}, {Kind::TabControl, L"SysTabControl32"},
      {Kind::ScrollBar, L"ScrollBar"},     {Kind::Trackbar, L"msctls_trackbar32"},
      {Kind::ProgressBar, L"msctls_progress32"},
  };
  int checked = 0;
  for (const ControlSpec& decl : TestFormSpec().controls) {
    SCOPED_TRACE(text::GbkToUtf8(decl.name));
    Control* c = form_->Find(decl.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Gbk(c->Name()), Gbk(decl.name));
    EXPECT_EQ(c->GetKind(), decl.kind);
    // These three kinds have no window at all. Hwnd answers nullptr for them even when asked,
    // while Exists still says true, so a null handle alone does not mean that a control is gone.
    if (decl.kind == Kind::Timer || decl.kind == Kind::BalloonTip || decl.kind == Kind::FileDialog) {
      EXPECT_EQ(c->Hwnd(), nullptr);
      EXPECT_TRUE(c->Exists());
      continue;
    }
    HWND hwnd = c->Hwnd();
    ASSERT_NE(hwnd, nullptr);
    auto cls = classes.find(decl.kind);
    if (cls != classes.end()) {
      EXPECT_EQ(_wcsicmp(ClassOf(hwnd).c_str(), cls->second.c_str()), 0);
    }

    // The window's parent is the container (a tab control's page), and the
    // place is inside it.
    HWND parent = GetParent(hwnd);
    if (decl.container.empty()) {
      EXPECT_EQ(parent, form_->Hwnd());
    } else if (form_->Get(decl.container).GetKind() == Kind::TabControl) {
      // Each page of a tab control is a window of its own between the tab control and the held
      // control, so the tab control is the grandparent.
      EXPECT_EQ(GetParent(parent), Hwnd(decl.container.c_str()));
    } else {
      EXPECT_EQ(parent, Hwnd(decl.container.c_str()));
    }
    RECT r = PlaceIn(hwnd, parent);
    EXPECT_EQ(r.left, decl.left);
    EXPECT_EQ(r.top, decl.top);
    EXPECT_EQ(r.right - r.left, decl.width);
    if (decl.kind != Kind::ComboBox) {
      EXPECT_EQ(r.bottom - r.top, decl.height);  // a combo box's height is the system's
    }
    // The object's own answers must agree with the rectangle just measured, for hidden controls
    // too.
    EXPECT_EQ(c->Left(), decl.left);
    EXPECT_EQ(c->Top(), decl.top);
    EXPECT_EQ(c->Width(), decl.width);

    // The GBK caption reaches Windows as UTF-16 and reads back the same.
    if (decl.kind != Kind::ComboBox && decl.kind != Kind::Canvas && decl.kind != Kind::PictureBox) {
      EXPECT_EQ(Gbk(WindowTextOf(hwnd)), Gbk(decl.text));
      EXPECT_EQ(Gbk(c->Text()), Gbk(decl.text));
    }
    // Visible tells the control's own setting, not whether it can be seen at the moment: a button
    // on a page that is not shown still counts as visible here.
    EXPECT_EQ(c->Visible(), !(decl.options & option::Hidden));
    ++checked;
  }
  // 31 rows less the timer, the balloon tip and the file dialog leave 28. The count proves that
  // the loop did not skip rows, and it has to be changed together with the table.
  EXPECT_EQ(checked, 28);
  EXPECT_EQ(Gbk(form_->Caption()), Gbk("测试窗口"));
  EXPECT_EQ(Get<gui::ComboBox>("分类框").ItemCount(), 3);
  EXPECT_EQ(Gbk(Get<gui::ComboBox>("分类框").ItemText(1)), Gbk("笑眯形态"));
  EXPECT_TRUE(Get<gui::RadioButton>("单选框1").Checked());
}

// Drives controls with the messages a user's action would produce and checks which recorder moved.
// All handlers are registered first, so an event that reached the wrong control or came as the
// wrong kind would show in another count.
TEST_F(FormTest, WhatTheUserDoesReachesTheHandlerOfThatControl) {
  Recorder& click = Record("按钮1", EventKind::Click);
  Recorder& other_click = Record("按钮2", EventKind::Click);
  Recorder& right = Record("按钮2", EventKind::RightClick);
  Recorder& key_up = Record("按钮1", EventKind::KeyUp);
  Recorder& box_click = Record("选择框1", EventKind::Click);
  Recorder& box_changed = Record("选择框1", EventKind::CheckChanged);
  Recorder& typed = Record("编辑框1", EventKind::TextChanged);
  Recorder& key_down = Record("编辑框1", EventKind::KeyDown);
  Recorder& double_click = Record("结果框", EventKind::DoubleClick);
  Recorder& chosen = Record("分类框", EventKind::ItemChosen);
  Recorder& label_click = Record("标签1", EventKind::Click);

  SendMessageW(Hwnd("按钮1"), BM_CLICK, 0, 0);
  EXPECT_EQ(click.count, 1);
  EXPECT_EQ(click.last.source, &Get<gui::Button>("按钮1"));
  EXPECT_EQ(click.last.form, form_.get());
  EXPECT_EQ(other_click.count, 0);

  // Both halves of the click are needed: the press and a release at (10, 10), which is inside the
  // 75 by 27 button. The later release at x = 500 lies outside it.
  SendMessageW(Hwnd("按钮2"), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  SendMessageW(Hwnd("按钮2"), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(right.count, 1);
  EXPECT_EQ(other_click.count, 0) << "a right click is no click";
  // Released outside the control: no right click.
  SendMessageW(Hwnd("按钮2"), WM_RBUTTONUP, 0, MAKELPARAM(500, 10));
  EXPECT_EQ(right.count, 1);

  // VK_RETURN is 13, the number handlers compare e.key with.
  SendMessageW(Hwnd("按钮1"), WM_KEYUP, VK_RETURN, 0);
  EXPECT_EQ(key_up.count, 1);
  EXPECT_EQ(key_up.last.key, 13);

  // One click on a check box raises two kinds of event, Click and CheckChanged, and each goes to
  // its own handler.
  SendMessageW(Hwnd("选择框1"), BM_CLICK, 0, 0);
  EXPECT_EQ(box_click.count, 1);
  EXPECT_EQ(box_changed.count, 1);
  EXPECT_TRUE(Get<gui::CheckBox>("选择框1").Checked());

  // Puts the caret behind the two characters of "60", so the typed 5 is added at the end and gives
  // "605".
  SendMessageW(Hwnd("编辑框1"), EM_SETSEL, 2, 2);
  SendMessageW(Hwnd("编辑框1"), WM_CHAR, '5', 0);
  EXPECT_EQ(typed.count, 1);
  EXPECT_EQ(Gbk(Get<gui::EditBox>("编辑框1").Text()), Gbk("605"));
  SendMessageW(Hwnd("编辑框1"), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(key_down.count, 1);
  EXPECT_EQ(key_down.last.key, 13);
  // Enter in a one-line box arrives as a key event but must not enter the text.
  SendMessageW(Hwnd("编辑框1"), WM_CHAR, '\r', 0);
  EXPECT_EQ(Gbk(Get<gui::EditBox>("编辑框1").Text()), Gbk("605"));

  SendMessageW(Hwnd("结果框"), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
  EXPECT_EQ(double_click.count, 1);

  // No item is chosen at the start, so the two presses go from -1 to 0 and then to 1.
  SendMessageW(Hwnd("分类框"), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(Hwnd("分类框"), WM_KEYDOWN, VK_DOWN, 0);
  // Only a lower bound, since the test does not fix how often the combo box reports on the way;
  // the chosen item is what counts.
  EXPECT_GE(chosen.count, 1);
  EXPECT_EQ(Get<gui::ComboBox>("分类框").CurrentItem(), 1);
  EXPECT_EQ(Gbk(Get<gui::ComboBox>("分类框").Text()), Gbk("笑眯形态"));

  SendMessageW(Hwnd("标签1"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(Hwnd("标签1"), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(label_click.count, 1);

  // What the program does itself raises nothing.
  Get<gui::CheckBox>("选择框1").SetChecked(false);
  Get<gui::EditBox>("编辑框1").SetText("30");
  Get<gui::EditBox>("结果框").AppendText("第三行");
  Get<gui::ComboBox>("分类框").SetCurrentItem(2);
  EXPECT_EQ(box_changed.count, 1);
  EXPECT_EQ(typed.count, 1);
  // Two key presses can account for two reports at most. A third would mean that SetCurrentItem(2)
  // had raised an event.
  EXPECT_EQ(chosen.count >= 1 && chosen.count <= 2, true);
  int chosen_before = chosen.count;
  Get<gui::ComboBox>("分类框").SetCurrentItem(0);
  EXPECT_EQ(chosen.count, chosen_before);
  // AppendText adds exactly what it is given, without a line break: the third text continues the
  // second line.
  EXPECT_EQ(Gbk(Get<gui::EditBox>("结果框").Text()), Gbk("第一行\r\n第二行第三行"));
}

TEST_F(FormTest, MouseEventsCarryTheButtonAndThePlace) {
  Recorder& down = Record("图片框1", EventKind::MouseDown);
  Recorder& up = Record("图片框1", EventKind::MouseUp);
  Recorder& wheel = Record("画板1", EventKind::MouseWheel);
  // The shift state travels in the message's key flags and comes out as bit 0 of e.shift; the left
  // button is number 1. Press and release use different points so that a place carried over from
  // the press would be noticed.
  SendMessageW(Hwnd("图片框1"), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(70, 30));
  SendMessageW(Hwnd("图片框1"), WM_LBUTTONUP, 0, MAKELPARAM(71, 31));
  ASSERT_EQ(down.count, 1);
  EXPECT_EQ(down.last.button, 1);
  EXPECT_EQ(down.last.x, 70);
  EXPECT_EQ(down.last.y, 30);
  EXPECT_EQ(down.last.shift & 1, 1);
  ASSERT_EQ(up.count, 1);
  EXPECT_EQ(up.last.x, 71);

  // Wheel notches, positive away from the user; part-notches add up.
  SendMessageW(Hwnd("画板1"), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), MAKELPARAM(400, 50));
  // Three notches towards the user are -360, stored as an unsigned word in the message. Read back
  // with its sign and divided by WHEEL_DELTA (120) that is -3, delivered as one event and not as
  // three.
  ASSERT_EQ(wheel.count, 1);
  EXPECT_EQ(wheel.last.wheel, -3);
  // Half a notch is 60: too little for an event, but it is kept. The next 60 completes 120 and
  // gives one event with wheel = 1. Dropping the rest would make finely stepped wheels do nothing.
  SendMessageW(Hwnd("画板1"), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(wheel.count, 1);
  SendMessageW(Hwnd("画板1"), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(wheel.count, 2);
  EXPECT_EQ(wheel.last.wheel, 1);
}

// Goes through the three things that bound a group: the NewGroup option, the container and, inside
// those bounds, the rule that one button is ticked. 单选框1 starts ticked by its declaration.
TEST_F(FormTest, RadioButtonsUntickEachOtherWithinTheirGroupOnly) {
  Recorder& second_changed = Record("单选框2", EventKind::CheckChanged);
  SendMessageW(Hwnd("单选框2"), BM_CLICK, 0, 0);
  EXPECT_FALSE(Get<gui::RadioButton>("单选框1").Checked());
  EXPECT_TRUE(Get<gui::RadioButton>("单选框2").Checked());
  EXPECT_EQ(second_changed.count, 1);
  SendMessageW(Hwnd("单选框2"), BM_CLICK, 0, 0);
  EXPECT_EQ(second_changed.count, 1) << "a ticked button clicked again does not change";

  // 单选框3 starts a new group: its buttons leave the first group alone.
  SendMessageW(Hwnd("单选框3"), BM_CLICK, 0, 0);
  EXPECT_TRUE(Get<gui::RadioButton>("单选框2").Checked());
  EXPECT_TRUE(Get<gui::RadioButton>("单选框3").Checked());
  // Within the second group the rule holds again: ticking 单选框4 unticks 单选框3 and leaves 单选框2 in the
  // first group as it was.
  SendMessageW(Hwnd("单选框4"), BM_CLICK, 0, 0);
  EXPECT_FALSE(Get<gui::RadioButton>("单选框3").Checked());
  EXPECT_TRUE(Get<gui::RadioButton>("单选框2").Checked());

  // Another container is another group.
  SendMessageW(Hwnd("定位单选框"), BM_CLICK, 0, 0);
  EXPECT_TRUE(Get<gui::RadioButton>("定位单选框").Checked());
  EXPECT_TRUE(Get<gui::RadioButton>("单选框2").Checked());
  EXPECT_TRUE(Get<gui::RadioButton>("单选框4").Checked());

  // Ticking by program keeps one ticked button per group, silently.
  Get<gui::RadioButton>("单选框1").SetChecked(true);
  EXPECT_TRUE(Get<gui::RadioButton>("单选框1").Checked());
  EXPECT_FALSE(Get<gui::RadioButton>("单选框2").Checked());
  EXPECT_TRUE(Get<gui::RadioButton>("单选框4").Checked());
  // The program has just unticked 单选框2 by ticking its neighbour; the count from the user's first
  // click is unchanged, so being unticked this way is silent as well.
  EXPECT_EQ(second_changed.count, 1);
}

TEST_F(FormTest, ASuperButtonFlipsItsTickBeforeItsClickHandlerAndShowsItsHoverColours) {
  gui::SuperButton& box = Get<gui::SuperButton>("标准钮");
  std::vector<bool> seen;
  // Reads the tick from inside the handler. Seeing true on the first click and false on the second
  // shows that the flip comes before the handler runs; a handler that flipped the tick again would
  // undo it.
  box.On(EventKind::Click, [&](Event& e) { seen.push_back(e.source->As<gui::SuperButton>()->Checked()); });
  SendMessageW(box.Hwnd(), BM_CLICK, 0, 0);
  SendMessageW(box.Hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // From here the tick is written from both sides. SetChecked must be seen by BM_GETCHECK, and
  // BM_SETCHECK sent to the window must be seen by Checked, so object and window share one state.
  box.SetChecked(true);
  EXPECT_EQ(SendMessageW(box.Hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(box.Hwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(box.Checked());
  // Still the two clicks from above: neither way of writing the tick ran the handler.
  EXPECT_EQ(seen.size(), 2u);

  EXPECT_EQ(box.HoverBackColour(), RGB(0, 255, 0));
  box.SetHoverColours(RGB(255, 255, 0), RGB(255, 0, 0));
  EXPECT_EQ(box.HoverTextColour(), RGB(255, 255, 0));
  EXPECT_EQ(box.HoverBackColour(), RGB(255, 0, 0));

  // Under the mouse the box is painted in its hover background.
  SendMessageW(box.Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  // Has the pending paint done now, so the pixels read next already show the hover colour without
  // a message loop in between.
  UpdateWindow(box.Hwnd());
  testpictures::Pixels hover = testpictures::ReadWindow(box.Hwnd());
  // Pixels are read with red in the high byte, so red is 0xFF0000 here, while the RGB macro puts
  // red in the low byte. The last argument is the difference allowed.
  EXPECT_TRUE(testpictures::Near(hover.at(4, 4), 0xFF0000, 8)) << std::hex << hover.at(4, 4);
  SendMessageW(box.Hwnd(), WM_MOUSELEAVE, 0, 0);
  UpdateWindow(box.Hwnd());
  testpictures::Pixels plain = testpictures::ReadWindow(box.Hwnd());
  EXPECT_FALSE(testpictures::Near(plain.at(4, 4), 0xFF0000, 8));
}

// Covers the ways of looking a control up. An unknown tag and an unknown name both answer nullptr
// without a fault.
TEST_F(FormTest, ControlsAreFoundByNameByTagAndByKindInTheirContainer) {
  EXPECT_EQ(form_->FindByTag(7), &Get<gui::Button>("按钮2"));
  EXPECT_EQ(form_->FindByTag(4007), &Get<gui::EditBox>("胆码框"));
  EXPECT_EQ(form_->FindByTag(12345), nullptr);
  EXPECT_EQ(form_->Find("没有这个"), nullptr);

  // Without a container only the form's own level is searched: the four buttons come in table
  // order, and 定位单选框 is not among them because it lies in 画板1.
  std::vector<Control*> radios = form_->ControlsOfKind(Kind::RadioButton);
  ASSERT_EQ(radios.size(), 4u);
  EXPECT_EQ(radios[0], &Get<gui::RadioButton>("单选框1"));
  EXPECT_EQ(radios[3], &Get<gui::RadioButton>("单选框4"));
  EXPECT_EQ(form_->ControlsOfKind(Kind::RadioButton, &Get<gui::Canvas>("画板1")),
            std::vector<Control*>{&Get<gui::RadioButton>("定位单选框")});
  // For a tab control the controls of its pages count as its own, so the box is found although its
  // page is not the current one.
  EXPECT_EQ(form_->ControlsOfKind(Kind::EditBox, &Get<gui::TabControl>("选号夹")),
            std::vector<Control*>{&Get<gui::EditBox>("胆码框")});
}

// A window class of the program resolves its controls once, when it is
// made; one that names a control its form does not declare fails at once,
// loudly (the GUI tests turn the report into a failure), instead of
// running with a control that silently does nothing.
struct StartWindowControls {
  // The members are references, so Get has to answer some object even for a missing name. The
  // first lookup succeeds and the second names a control the table does not have, which gives
  // exactly one report.
  explicit StartWindowControls(Form& form) : start(form.Get<gui::Button>("按钮1")), cancel(form.Get("取消钮")) {}
  Control& start;
  Control& cancel;
};

Form* g_form = nullptr;  // for the failure checks, which may not name locals

TEST_F(FormTest, AWindowAskingForAnUndeclaredControlFailsLoudly) {
  g_form = form_.get();
  // The macro passes only when the statement produces exactly one failure containing this text.
  // That ties the number of reports down as well as the wording.
  EXPECT_NONFATAL_FAILURE(StartWindowControls{*g_form}, "declares no control \"取消钮\"");
  EXPECT_NONFATAL_FAILURE(g_form->Get("没有这个"), "form \"测试窗口\"");

  // In the program the report is logged and the window goes on with a
  // control that exists nowhere and does nothing.
  std::vector<std::string> reports;
  // SetFaultHook gives back the hook it replaces. It must be put back before the test ends,
  // because the new one writes into the local vector `reports` and would otherwise be called with
  // that vector gone.
  const gui::FaultHook strict = gui::SetFaultHook([&](const std::string& r) { reports.push_back(r); });
  Control& missing = form_->Get("没有这个");
  EXPECT_FALSE(missing.Exists());
  missing.SetText("无");
  gui::CheckBox& missing_box = form_->Get<gui::CheckBox>("没有这个");
  missing_box.SetChecked(true);
  EXPECT_FALSE(missing_box.Checked());
  missing.On(EventKind::Click, [](Event&) {});
  EXPECT_EQ(missing.Text(), "");
  EXPECT_EQ(missing.Hwnd(), nullptr);
  // One report for each failed Get. The calls made afterwards on the two controls that exist
  // nowhere add none, so one mistake in a name does not flood the log.
  EXPECT_EQ(reports.size(), 2u) << "reported once at each lookup";
  // Find is for what may be missing: it answers nullptr without a report.
  EXPECT_EQ(form_->Find("没有这个"), nullptr);
  EXPECT_EQ(reports.size(), 2u);
  gui::SetFaultHook(strict);
}

// An operation that a kind does not have is not there to call: a control
// holds only what every kind has, each kind's class its own operations.
template <typename T>
concept HasSetPicture = requires(T& c) {
  // Inside a requires expression the call is only checked for being valid; it never runs and needs
  // no control.
  c.SetPicture("");
};
template <typename T>
concept HasSetInterval = requires(T& c) {
  c.SetInterval(10);
};
template <typename T>
concept HasSetChecked = requires(T& c) {
  c.SetChecked(true);
};
template <typename T>
concept HasDrawText = requires(T& c) {
  c.DrawText(0, 0, "x");
};
template <typename T>
concept HasSetCurrentPage = requires(T& c) {
  c.SetCurrentPage(1);
};
template <typename T>
concept HasAddItem = requires(T& c) {
  c.AddItem("x");
};
template <typename T>
concept HasSetHoverColours = requires(T& c) {
  c.SetHoverColours(0, 0);
};
template <typename T>
concept HasSetPosition = requires(T& c) {
  c.SetPosition(1);
};
// These checks are made by the compiler: if a kind gains or loses an operation, the build stops
// here before a test can run.
static_assert(!HasSetPicture<gui::Button> && !HasSetPicture<gui::Canvas> && HasSetPicture<gui::PictureBox>);
static_assert(!HasSetInterval<gui::Button> && HasSetInterval<gui::Timer>);
// The base class has no SetChecked either. Code holding a plain Control must first get the kind's
// class, with As or a typed Get.
static_assert(!HasSetChecked<gui::Label> && !HasSetChecked<gui::Button> && !HasSetChecked<Control> &&
              HasSetChecked<gui::CheckBox> &&
              HasSetChecked<gui::RadioButton> && HasSetChecked<gui::SuperButton>);
static_assert(!HasDrawText<gui::CheckBox> && !HasDrawText<gui::PictureBox> && HasDrawText<gui::Canvas>);
static_assert(!HasSetCurrentPage<gui::Button> && HasSetCurrentPage<gui::TabControl>);
static_assert(!HasAddItem<gui::Button> && !HasAddItem<gui::EditBox> && HasAddItem<gui::ComboBox>);
static_assert(!HasSetHoverColours<gui::Button> && !HasSetHoverColours<gui::CheckBox> &&
              HasSetHoverColours<gui::SuperButton>);
// The three kinds with a range and a position offer SetPosition; the scroll bar is the one that
// also reports when the program writes it.
static_assert(!HasSetPosition<gui::Button> && HasSetPosition<gui::Trackbar> && HasSetPosition<gui::ProgressBar> &&
              HasSetPosition<gui::ScrollBar>);

// What every control has but one without a window cannot do is a fault at
// run time: it would otherwise do nothing without a word.
TEST_F(FormTest, AWindowCallOnAControlWithoutAWindowIsAFault) {
  // The operation's name stands beside the call so that the report can be searched for it: a fault
  // has to say which operation on which control.
  struct Case {
    const char* control;
    const char* operation;
    std::function<void(Control&)> call;
  };
  const Case cases[] = {
      {"时钟1", "SetText", [](Control& c) { c.SetText("x"); }},
      {"时钟1", "SetVisible", [](Control& c) { c.SetVisible(false); }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> reports;
    const gui::FaultHook strict = gui::SetFaultHook([&](const std::string& r) { reports.push_back(r); });
    c.call(Get(c.control));
    // Put back before the assertions, because a failed ASSERT leaves the test at once and would
    // leave the hook pointing at a vector that no longer exists.
    gui::SetFaultHook(strict);
    ASSERT_EQ(reports.size(), 1u) << c.control << " " << c.operation;
    EXPECT_NE(reports[0].find(c.operation), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(c.control), std::string::npos) << reports[0];
  }
}

LONG_PTR StyleOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWL_STYLE); }

// Asks the tab window itself for a caption. An index without a tab gives an empty string, so a
// missing tab fails the comparison and does not crash the test.
std::string TabCaption(HWND tabs, int index) {
  wchar_t caption[64] = L"";
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption;
  item.cchTextMax = 64;
  if (!SendMessageW(tabs, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item))) return {};
  return win32::Narrow(caption);
}

// Each kind's copy has what the program wrote to its original of the
// kind's own state, whatever its window took from the declaration: a
// check, hover colours, items and captions, the kind of box, colours, a
// picture at its frame, a range and position, a dialog's settings.
TEST_F(FormTest, ACopyOfEachKindTakesItsKindsOwnStateFromItsOriginal) {
  // An animation of three single-colour frames, so that a copy can be caught at a frame other than
  // the first.
  const std::string gif = testpictures::MakeGif(8, 8, {0xFF0000, 0x00FF00, 0x0000FF}, 500);
  struct Case {
    const char* name;
    std::function<void(Control& original)> write;
    std::function<void(Control& copy)> check;
  };
  // Makes the same case for the scroll bar, the trackbar and the progress bar through their common
  // base Ranged. The range is written before the position so that 17 already lies within the
  // limits 5 to 40.
  const auto ranged = [](const char* name) {
    return Case{name,
                [](Control& c) {
                  c.As<gui::Ranged>()->SetRange(5, 40);
                  c.As<gui::Ranged>()->SetPosition(17);
                },
                [](Control& c) {
                  EXPECT_EQ(c.As<gui::Ranged>()->Minimum(), 5);
                  EXPECT_EQ(c.As<gui::Ranged>()->Maximum(), 40);
                  EXPECT_EQ(c.As<gui::Ranged>()->Position(), 17);
                }};
  };
  // Each row has what to write to the original and what the copy must then show. Rows with an
  // empty write check state that comes from the declaration alone, such as pages or the multiline
  // style.
  const Case cases[] = {
      {"选择框1", [](Control& c) { c.As<gui::CheckBox>()->SetChecked(true); },
       [](Control& c) { EXPECT_TRUE(c.As<gui::CheckBox>()->Checked()); }},
      {"单选框2", [](Control& c) { c.As<gui::RadioButton>()->SetChecked(true); },
       [](Control& c) { EXPECT_TRUE(c.As<gui::RadioButton>()->Checked()); }},
      {"标准钮",
       [](Control& c) {
         c.As<gui::SuperButton>()->SetChecked(true);
         c.As<gui::SuperButton>()->SetHoverColours(RGB(1, 2, 3), RGB(4, 5, 6));
       },
       [](Control& c) {
         auto* b = c.As<gui::SuperButton>();
         EXPECT_TRUE(b->Checked());
         EXPECT_EQ(b->HoverTextColour(), RGB(1, 2, 3));
         EXPECT_EQ(b->HoverBackColour(), RGB(4, 5, 6));
       }},
      {"结果框", [](Control&) {},
       [](Control& c) {
         // An edit window takes this style only when it is made, so the copy must have been
         // created with it; it could not be added afterwards.
         EXPECT_TRUE(StyleOf(c.Hwnd()) & ES_MULTILINE);
         EXPECT_EQ(Gbk(c.Text()), Gbk("第一行\r\n第二行"));
       }},
      {"分类框", [](Control& c) { c.As<gui::ComboBox>()->AddItem("新形态"); },
       [](Control& c) {
         auto* box = c.As<gui::ComboBox>();
         // Three declared items and the one added by the program make four. The assertion leaves
         // only this function, so the other rows of the table still run.
         ASSERT_EQ(box->ItemCount(), 4);
         EXPECT_EQ(Gbk(box->ItemText(1)), Gbk("笑眯形态"));
         EXPECT_EQ(Gbk(box->ItemText(3)), Gbk("新形态"));
       }},
      {"选择夹1", [](Control&) {},
       [](Control& c) {
         EXPECT_EQ(c.As<gui::TabControl>()->PageCount(), 2);
         EXPECT_EQ(Gbk(TabCaption(c.Hwnd(), 1)), Gbk("手 动"));
       }},
      {"选号夹", [](Control&) {},
       [](Control& c) {
         EXPECT_EQ(c.As<gui::TabControl>()->PageCount(), 3);
         EXPECT_EQ(SendMessageW(c.Hwnd(), TCM_GETITEMCOUNT, 0, 0), 0) << "pages only, no tabs";
       }},
      {"画板1",
       [](Control& c) {
         c.As<gui::Canvas>()->SetTextColour(RGB(200, 0, 0));
         c.As<gui::Canvas>()->SetBackColour(RGB(0, 0, 90));
       },
       [](Control& c) {
         EXPECT_EQ(c.As<gui::Canvas>()->TextColour(), RGB(200, 0, 0));
         EXPECT_EQ(c.As<gui::Canvas>()->BackColour(), RGB(0, 0, 90));
       }},
      {"图片框1",
       [&gif](Control& c) {
         auto* box = c.As<gui::PictureBox>();
         ASSERT_TRUE(box->SetPicture(gif));
         // What the animation's timer does, twice: two frames on.
         SendMessageW(c.Hwnd(), WM_TIMER, 1, 0);
         // The second of two ticks sent by hand takes the picture from frame 0 past 1 to 2 without
         // waiting for real time. The copy has to start at frame 2 and go on animating.
         SendMessageW(c.Hwnd(), WM_TIMER, 1, 0);
       },
       [](Control& c) {
         auto* box = c.As<gui::PictureBox>();
         EXPECT_EQ(box->FrameCount(), 3);
         EXPECT_EQ(box->CurrentFrame(), 2);
         EXPECT_TRUE(box->Animating());
       }},
      ranged("多功能条4"),
      ranged("列宽条"),
      ranged("进度条1"),
      {"通用对话框1", [](Control& c) { c.As<gui::FileDialog>()->SetFileName("结果.txt"); },
       [](Control& c) { EXPECT_EQ(c.As<gui::FileDialog>()->FileName(), std::filesystem::path("结果.txt")); }},
  };
  // Writes first and copies afterwards: the copy takes what the original holds at that moment. All
  // copies stay on the same form until the test ends.
  for (const Case& c : cases) {
    SCOPED_TRACE(Gbk(c.name));
    Control& original = Get(c.name);
    c.write(original);
    Control* copy = form_->CopyControl(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), original.GetKind());
    c.check(*copy);
  }
}

// Follows one copy from creation through its own changes to forwarded events, checking after each
// step that the original is untouched.
TEST_F(FormTest, ACopyIsAnotherControlLikeItsOriginalAndCanForwardItsEvents) {
  gui::SuperButton& original = Get<gui::SuperButton>("标准钮");
  // Set at run time and not in the table, so the copy can have the bold font only from the
  // original's present state.
  original.SetFont(gui::Font{.name = "宋体", .size = 9, .bold = true});
  Recorder& template_click = Record("标准钮", EventKind::Click);
  auto* copy = form_->CopyControl(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->Hwnd(), original.Hwnd());
  EXPECT_EQ(GetParent(copy->Hwnd()), GetParent(original.Hwnd()));
  EXPECT_EQ(copy->Container(), &Get<gui::Canvas>("画板1"));
  EXPECT_EQ(Gbk(copy->Text()), Gbk("奇偶"));
  EXPECT_EQ(copy->GetKind(), Kind::SuperButton);
  EXPECT_EQ(copy->Left(), 58);
  EXPECT_EQ(copy->Width(), 40);
  EXPECT_EQ(copy->HoverBackColour(), original.HoverBackColour());
  EXPECT_TRUE(copy->GetFont().bold);
  // The tag is copied too, so at this point two controls carry tag 1. The program gives the copy
  // its own tag before it looks for it by tag.
  EXPECT_EQ(copy->Tag(), 1);

  copy->SetTag(2);
  copy->SetText("7");
  copy->Move(100, 70, 16, 18);
  EXPECT_EQ(form_->FindByTag(2), copy);
  EXPECT_EQ(form_->FindByTag(1), &original);
  EXPECT_EQ(form_->Find("标准钮"), &original) << "by name one finds the declared control";
  EXPECT_EQ(Gbk(original.Text()), Gbk("奇偶"));

  // The copy has no handler of its own; forwarded, its clicks run the
  // original's handler, which can tell who was clicked.
  SendMessageW(copy->Hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(template_click.count, 0);
  copy->ForwardEventsTo(&original);
  SendMessageW(copy->Hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(template_click.count, 1);
  // Forwarding lends the original's handler but leaves the source alone: it is the copy that was
  // clicked. One handler can therefore serve a whole row of copies.
  EXPECT_EQ(template_click.last.source, copy);
  EXPECT_FALSE(copy->Checked()) << "two clicks on the copy";
  EXPECT_FALSE(original.Checked()) << "the original's tick is its own";

  // A hidden template gives a hidden copy.
  auto* select_all = form_->CopyControl(Get<gui::SuperButton>("全选"));
  ASSERT_NE(select_all, nullptr);
  EXPECT_FALSE(select_all->Visible());
  // Showing the copy does not show its template, so a hidden control can serve as a pattern for
  // visible ones.
  select_all->SetVisible(true);
  EXPECT_TRUE(select_all->Visible());
  EXPECT_FALSE(Get<gui::SuperButton>("全选").Visible());
}

TEST_F(FormTest, TabPagesShowTheirOwnControls) {
  // The first control has tabs, the second further down is declared with NoTabs. They share the
  // page handling and differ in what the user can click and where a page begins.
  gui::TabControl& tabs = Get<gui::TabControl>("选择夹1");
  EXPECT_EQ(tabs.PageCount(), 2);
  EXPECT_EQ(tabs.CurrentPage(), 0);
  EXPECT_TRUE(IsWindowVisible(Hwnd("编辑框2")));
  // Asking for the handle makes the window of a control whose page is not shown. It stays unseen
  // because the page above it is hidden.
  EXPECT_FALSE(IsWindowVisible(Hwnd("按钮7")));
  EXPECT_TRUE(Get<gui::Button>("按钮7").Visible()) << "the control itself is visible; its page is not";

  tabs.SetCurrentPage(1);
  EXPECT_EQ(tabs.CurrentPage(), 1);
  EXPECT_EQ(SendMessageW(tabs.Hwnd(), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(IsWindowVisible(Hwnd("按钮7")));
  EXPECT_FALSE(IsWindowVisible(Hwnd("编辑框2")));

  // The user clicks the first tab.
  RECT tab{};
  SendMessageW(tabs.Hwnd(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  // The middle of the first tab in the tab control's own coordinates, worked out from the
  // rectangle it reports, so the click hits it whatever the font or theme.
  LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageW(tabs.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs.Hwnd(), WM_LBUTTONUP, 0, at);
  guitest::Pump();
  EXPECT_EQ(tabs.CurrentPage(), 0);
  EXPECT_TRUE(IsWindowVisible(Hwnd("编辑框2")));
  EXPECT_FALSE(IsWindowVisible(Hwnd("按钮7")));

  // Page controls are placed below the tabs.
  RECT edit = PlaceIn(Hwnd("编辑框2"), tabs.Hwnd());
  // A page control's declared top of 10 counts from the page, which begins below the tabs.
  EXPECT_GE(edit.top, tab.bottom);

  // Pages only: no tabs, a page fills the control.
  gui::TabControl& pages = Get<gui::TabControl>("选号夹");
  EXPECT_EQ(SendMessageW(pages.Hwnd(), TCM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(pages.PageCount(), 3);
  // The box is on page 1 while page 0 is current.
  EXPECT_FALSE(IsWindowVisible(Hwnd("胆码框")));
  pages.SetCurrentPage(1);
  EXPECT_TRUE(IsWindowVisible(Hwnd("胆码框")));
  RECT box = PlaceIn(Hwnd("胆码框"), pages.Hwnd());
  // Without tabs the page starts at the control's own corner, so the declared (5, 5) comes out
  // unchanged even when measured against the tab control.
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 5);
  // Three pages are numbered 0 to 2. A number outside that range is ignored and not brought to the
  // nearest page: the current page stays 1.
  pages.SetCurrentPage(7);
  EXPECT_EQ(pages.CurrentPage(), 1) << "no such page";

  // A resized tab control takes its pages along.
  tabs.Move(350, 140, 320, 180);
  RECT client{};
  // The parent of the button is the page window. The control was 300 wide before, so a page wider
  // than 300 can only come from the resize to 320. The button's page is not the current one, which
  // shows that hidden pages are resized too.
  GetClientRect(GetParent(Hwnd("按钮7")), &client);
  EXPECT_GT(client.right, 300);
}

TEST_F(FormTest, AScrollBarReportsEveryMoveWithinItsRangeATrackbarOnlyTheUsers) {
  gui::ScrollBar& bar = Get<gui::ScrollBar>("多功能条4");
  Recorder& moved = Record("多功能条4", EventKind::PositionChanged);
  bar.SetRange(0, 518);
  EXPECT_EQ(bar.Maximum(), 518);
  // 600 is above the range and becomes 518. The report comes because the position really changed,
  // which is why writing 518 again right after it is silent.
  bar.SetPosition(600);
  EXPECT_EQ(bar.Position(), 518);
  EXPECT_EQ(moved.count, 1);
  bar.SetPosition(518);
  EXPECT_EQ(moved.count, 1) << "no move, no report";
  bar.SetPosition(518 - 30 * 2);
  EXPECT_EQ(bar.Position(), 458);
  EXPECT_EQ(moved.count, 2);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(GetScrollPos(bar.Hwnd(), SB_CTL), 0);
  bar.SetPosition(400);
  // Counting starts afresh here so that the next number belongs to the change of range alone.
  moved.count = 0;
  bar.SetRange(0, 100);
  EXPECT_EQ(bar.Position(), 100) << "a shorter range takes the position along";
  EXPECT_EQ(moved.count, 1);
  // The user moves it a line up with the keyboard.
  SendMessageW(bar.Hwnd(), WM_KEYDOWN, VK_UP, 0);
  // One line up takes 20 off: 100 becomes 80. It is reported once more, and the window's own
  // position follows.
  EXPECT_EQ(bar.Position(), 80);
  EXPECT_EQ(moved.count, 2);
  EXPECT_EQ(GetScrollPos(bar.Hwnd(), SB_CTL), 80);

  gui::Trackbar& slider = Get<gui::Trackbar>("列宽条");
  Recorder& slid = Record("列宽条", EventKind::PositionChanged);
  slider.SetRange(0, 20);
  slider.SetPosition(5);
  EXPECT_EQ(slider.Position(), 5);
  EXPECT_EQ(slid.count, 0);
  // One step to the right moves the slider from 5 to 6. The same move written by the program just
  // above was not reported.
  SendMessageW(slider.Hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(slider.Position(), 6);
  // At least one, because a trackbar may send more than one notification for a single key press.
  EXPECT_GE(slid.count, 1);

  gui::ProgressBar& progress = Get<gui::ProgressBar>("进度条1");
  progress.SetRange(0, 28);
  progress.SetPosition(3);
  EXPECT_EQ(progress.Position(), 3);
  // With FALSE the progress bar answers its upper limit, so the 28 shows that the range reached
  // the window.
  EXPECT_EQ(SendMessageW(progress.Hwnd(), PBM_GETRANGE, FALSE, 0), 28);
  // Above the range, so it is held at the upper limit of 28.
  progress.SetPosition(40);
  EXPECT_EQ(progress.Position(), 28);
}

TEST_F(FormTest, ATimerTicksUntilItIsStopped) {
  Recorder& ticks = Record("时钟1", EventKind::Timer);
  gui::Timer& timer = Get<gui::Timer>("时钟1");
  // An interval of 0 means stopped, which is how the table's timer starts.
  EXPECT_EQ(timer.Interval(), 0);
  timer.SetInterval(10);
  EXPECT_EQ(timer.Interval(), 10);
  // Ticks arrive as messages, so the test has to run the message loop while it waits; a plain
  // sleep would see none.
  ASSERT_TRUE(guitest::PumpUntil([&] { return ticks.count >= 3; }));
  EXPECT_EQ(ticks.last.source, &timer);
  timer.SetInterval(0);
  int stopped_at = ticks.count;
  // A wait of 100 against an interval of 10 gives a timer that is still running ample room to tick
  // and so fail the next check.
  gui::DoEventsFor(100);
  EXPECT_EQ(ticks.count, stopped_at);
}

// The tooltip window that the form's balloon tip made (owned by the form).
HWND TooltipOf(HWND form) {
  // The callback for Windows cannot capture anything, so what to look for and what was found
  // travel together through its one parameter.
  struct Search {
    HWND form;
    HWND found = nullptr;
  } search{form};
  // A tooltip is a top-level window owned by the form, not a child, so it is found among the
  // windows of the thread. The owner is compared because other forms on this thread can have
  // tooltips of their own. Nothing found leaves nullptr.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(p);
        if (ClassOf(w) != TOOLTIPS_CLASSW || GetWindow(w, GW_OWNER) != s.form) return TRUE;
        s.found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(FormTest, ABalloonTipAsksBeforeItShows) {
  gui::BalloonTip& tips = Get<gui::BalloonTip>("气球提示框1");
  tips.SetTip(Get<gui::Button>("按钮1"), "第一行说明\r\n第二行说明");
  tips.SetTip(Get<gui::EditBox>("编辑框1"), "显示期数");
  EXPECT_EQ(Gbk(tips.TipText(Get<gui::Button>("按钮1"))), Gbk("第一行说明\r\n第二行说明"));

  // The tip's text is asked for just before it shows, as Windows does.
  const HWND tooltip = TooltipOf(form_->Hwnd());
  // Builds the question a tooltip puts to its form before it shows and returns the text the form
  // fills in. With TTF_IDISHWND the id in the header is the handle of the control in question; a
  // null text counts as empty.
  auto ask = [&](const Control& target) {
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tooltip;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(target.Hwnd());
    info.hdr.code = TTN_GETDISPINFOW;
    info.uFlags = TTF_IDISHWND;
    SendMessageW(form_->Hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return std::wstring(info.lpszText ? info.lpszText : L"");
  };
  ASSERT_NE(tooltip, nullptr);
  // Each control that was given a tip is one tool of a single tooltip window, so two SetTip calls
  // make 2.
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
  EXPECT_EQ(Gbk(win32::Narrow(ask(Get<gui::Button>("按钮1")))), Gbk("第一行说明\r\n第二行说明"));
  // The tooltip itself asks the form the same way.
  {
    wchar_t buffer[256] = L"";
    TOOLINFOW info{};
    // The V2 size leaves off the last field of the structure, which older common controls do not
    // accept.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = form_->Hwnd();
    info.uId = reinterpret_cast<UINT_PTR>(Hwnd("按钮1"));
    info.lpszText = buffer;
    SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(Gbk(win32::Narrow(buffer)), Gbk("第一行说明\r\n第二行说明"));
  }

  Control* asked_for = nullptr;
  // The handler reads this variable at the time of each question, so changing it below changes the
  // answer without registering a new handler.
  bool refuse = true;
  // The handler learns through tip_target which control the tip is for and can refuse it. The
  // source is the balloon tip itself, which serves several controls.
  tips.On(EventKind::TipQuery, [&](Event& e) {
    asked_for = e.tip_target;
    e.refuse = refuse;
  });
  EXPECT_EQ(ask(Get<gui::EditBox>("编辑框1")), L"") << "an empty text keeps the tip from showing";
  EXPECT_EQ(asked_for, &Get<gui::EditBox>("编辑框1"));
  refuse = false;
  EXPECT_EQ(Gbk(win32::Narrow(ask(Get<gui::EditBox>("编辑框1")))), Gbk("显示期数"));

  // An empty text takes the tip away altogether: the tooltip goes from two tools to one and no
  // longer asks about this control.
  tips.SetTip(Get<gui::EditBox>("编辑框1"), "");
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(tips.TipText(Get<gui::EditBox>("编辑框1")), "");
}

TEST_F(FormTest, FormEventsComeOnceAndInTheirOrder) {
  // Declared before the form so that it outlives it: the Destroying handler still writes into it
  // while the form is being destroyed.
  std::vector<std::string> seen;
  auto later = Form::Create(TestFormSpec());
  ASSERT_TRUE(later);
  later->On(EventKind::FirstActivated, [&](Event&) { seen.push_back("activated"); });
  later->On(EventKind::Resized, [&](Event& e) {
    seen.push_back("resized " + std::to_string(e.form->Width()));
  });
  later->On(EventKind::Destroying, [&](Event& e) {
    // The controls still exist while the form goes.
    seen.push_back("destroying " + text::GbkToUtf8(e.form->Get<gui::Button>("按钮1").Text()));
  });
  // Moved while hidden and before its first showing. This gives the one report of its size, 650
  // wide; showing it does not repeat that report.
  later->Move(60, 60, 650, 500);
  later->Show();
  // The result is not looked at, because the comparison at the end also fails when an event never
  // came.
  guitest::PumpUntil([&] { return seen.size() >= 2; });
  // Hiding and showing again must not bring a second FirstActivated. The list is compared as a
  // whole at the end, so an extra entry fails just as a missing one does.
  later->Hide();
  later->Show();
  guitest::Pump();
  // Destroying the object raises the last event. The handler can still read a button's text at
  // that point, so the event comes before the controls go.
  later.reset();
  EXPECT_EQ(seen, (std::vector<std::string>{"resized 650", "activated", text::GbkToUtf8("destroying 开 始")}));

  // A form never moved hears of its size when it is first shown.
  int resized = 0;
  auto unmoved = Form::Create(FormSpec{.caption = "缩水", .width = 300, .height = 200, .frame = gui::Frame::None});
  // The form has only been created so far. The handler is in place before the first showing, which
  // is the moment that brings the report.
  unmoved->On(EventKind::Resized, [&](Event&) { ++resized; });
  guitest::ShowQuietly(unmoved->Hwnd());
  guitest::Pump();
  EXPECT_EQ(resized, 1);
  // Minimised, it has no layout to make.
  ShowWindow(unmoved->Hwnd(), SW_SHOWMINNOACTIVE);
  EXPECT_EQ(resized, 1);
}

TEST_F(FormTest, TrayIconEventsSayWhatTheMouseDid) {
  std::vector<int> seen;
  form_->On(EventKind::Tray, [&](Event& e) { seen.push_back(e.tray); });
  form_->ShowTrayIcon("福彩3D\r\nV3.62");  // whether a tray is there under test is the shell's affair
  HWND hwnd = form_->Hwnd();
  // Five mouse messages, three answers: left release is 1, double click is 2, right release is 3.
  // Movement and the left press are passed over, so a handler is not called for every twitch of
  // the mouse.
  for (UINT mouse : {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDOWN}) {
    // Sends the form what the shell would send about the icon, with the mouse message in the last
    // parameter. The test therefore does not need a tray to be there.
    SendMessageW(hwnd, gui::detail::kTrayMessage, 1, mouse);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  form_->RemoveTrayIcon();
}

TEST_F(FormTest, AModalFormDisablesItsOwnerUntilItCloses) {
  auto notice = Form::Create(FormSpec{.caption = "友情提示", .left = 100, .top = 100, .width = 363, .height = 191,
                                      .controls = {{.name = "按钮1", .kind = Kind::Button, .left = 286, .top = 130,
                                                    .width = 65, .height = 25, .text = "确 定"}}},
                             form_.get());
  ASSERT_TRUE(notice);
  int answer = 0;
  notice->Get<gui::Button>("按钮1").On(EventKind::Click, [&](Event& e) {
    answer = 1;
    // The close is posted and not done on the spot, so the click handler has returned before the
    // window goes. This is the way out for a handler that wants its own form closed.
    PostMessageW(e.form->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  bool owner_was_disabled = false;
  // ShowModal does not return until the window is gone, so the work to be done meanwhile has to be
  // queued before it. The queued function then runs inside the modal loop.
  gui::PostToUiThread([&] {
    owner_was_disabled = !IsWindowEnabled(form_->Hwnd());
    SendMessageW(notice->Get<gui::Button>("按钮1").Hwnd(), BM_CLICK, 0, 0);
  });
  notice->ShowModal();
  EXPECT_TRUE(owner_was_disabled);
  EXPECT_EQ(answer, 1);
  // The window is closed but the object is still there and may be asked.
  EXPECT_FALSE(notice->IsOpen());
  EXPECT_TRUE(IsWindowEnabled(form_->Hwnd()));
}

TEST_F(FormTest, AWaitPointerShowsOverItsControlOnly) {
  gui::Button& button = Get<gui::Button>("按钮1");
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  button.SetPointer(gui::Pointer::Wait);
  // Sets a known pointer first. The check after the message then shows whether the message changed
  // it, not what an earlier step left behind.
  SetCursor(arrow);
  // Windows asks a window for its pointer with this message. The answer TRUE says that the pointer
  // has been set and stops further handling, which would otherwise put the usual one back.
  EXPECT_EQ(SendMessageW(button.Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(button.Hwnd()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  EXPECT_EQ(GetCursor(), wait);
  SetCursor(arrow);
  SendMessageW(Hwnd("按钮2"), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd("按钮2")), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), arrow);
  button.SetPointer(gui::Pointer::Default);
  SendMessageW(button.Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(button.Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(FormTest, ADestroyedControlIsGoneAndHarmless) {
  gui::Button& test_button = Get<gui::Button>("按钮3");
  // Taken before Destroy, because afterwards the object no longer gives its handle and the check
  // that the window is gone needs one.
  HWND hwnd = test_button.Hwnd();
  Recorder& clicks = Record("按钮3", EventKind::Click);
  test_button.Destroy();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(test_button.Exists());
  // By name the control can no longer be found, yet the reference taken earlier stays usable: the
  // object belongs to the form and lives on without a window.
  EXPECT_EQ(form_->Find("按钮3"), nullptr);
  test_button.SetText("x");
  test_button.Move(1, 2, 3, 4);
  EXPECT_EQ(test_button.Text(), "");
  EXPECT_EQ(clicks.count, 0);

  gui::Timer& timer = Get<gui::Timer>("时钟1");
  timer.Destroy();
  EXPECT_FALSE(timer.Exists());
  // Writing to a destroyed timer does not start it again; the interval remains 0.
  timer.SetInterval(10);
  EXPECT_EQ(timer.Interval(), 0);

  // Destroying a container takes its controls along.
  Get<gui::PictureBox>("图片框1").Destroy();
  // The button in the picture box was never destroyed directly. It went with its container.
  EXPECT_EQ(form_->Find("按钮9"), nullptr);
}

TEST_F(FormTest, AHiddenFormTakesItsStateWhenShown) {
  form_->Hide();
  // Kept for the next showing and not applied now, since minimising a hidden window would bring it
  // into view. State already answers with the state that is waiting.
  form_->SetState(gui::WindowState::Minimized);
  EXPECT_FALSE(form_->Visible());
  EXPECT_EQ(form_->State(), gui::WindowState::Minimized);
  form_->Show();
  EXPECT_TRUE(IsIconic(form_->Hwnd()));
  form_->Hide();
  // The same in the other direction: the waiting state replaces the minimised one, and the form
  // comes back at its normal size.
  form_->SetState(gui::WindowState::Normal);
  form_->Show();
  EXPECT_FALSE(IsIconic(form_->Hwnd()));
  EXPECT_EQ(form_->State(), gui::WindowState::Normal);
}

TEST_F(FormTest, ATransparentLabelShowsTheDrawingOfItsContainer) {
  gui::Canvas& canvas = Get<gui::Canvas>("画板1");
  canvas.SetBackColour(RGB(200, 30, 40));
  // Lets the canvas paint with its new colour before the label, which shows that drawing, is read.
  guitest::Pump();
  HWND label = Hwnd("透明签16");
  UpdateWindow(label);
  testpictures::Pixels pixels = testpictures::ReadWindow(label);
  // The pixel tested next lies two columns from the right edge, which is free of text only if the
  // label has about its declared width of 60. The colour 200, 30, 40 is 0xC81E28 with red in the
  // high byte.
  ASSERT_GT(pixels.width, 50);
  // The label's right part holds no text: the canvas shows through.
  EXPECT_TRUE(testpictures::Near(pixels.at(pixels.width - 2, pixels.height / 2), 0xC81E28, 4))
      << std::hex << pixels.at(pixels.width - 2, pixels.height / 2);
}

TEST_F(FormTest, APopUpMenuRunsTheChosenItemAfterItCloses) {
  std::vector<std::string> ran;
  // The keys wait in the queue for the menu's own loop: down to the second
  // item, then Enter.
  HWND hwnd = form_->Hwnd();
  // The first press marks the first item and the second press the second one, which Enter then
  // chooses. They are posted before the menu opens, because PopupMenu holds this thread until the
  // menu has closed.
  PostMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
  form_->PopupMenu({{"还原窗口", [&] { ran.push_back("还原窗口"); }},
                    {"软件升级", [&] { ran.push_back("软件升级"); }},
                    {"结    束", [&] { ran.push_back("结束"); }}});
  // Exactly one action ran, and it had already run when PopupMenu returned.
  EXPECT_EQ(ran, (std::vector<std::string>{"软件升级"}));
}

TEST_F(FormTest, TheFileDialogGivesTheChosenFileAndKeepsItForNextTime) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "gui-dialog-test";
  std::filesystem::create_directories(folder);
  // Paths from GBK text go through UTF-16: a narrow path would be read in
  // another code page.
  std::filesystem::path existing = folder / win32::Wide("结果.txt");
  // The temporary stream closes the file at the end of the statement, so the file is complete
  // before the dialog looks for it.
  std::ofstream(existing) << "123 456";
  gui::FileDialog& dialog = Get<gui::FileDialog>("通用对话框1");
  dialog.SetDialogKind(gui::DialogKind::Open);
  dialog.SetFilter("*.txt|*.txt");
  dialog.SetInitialFolder(folder);

  // A helper thread answers the dialog as a user would: it types a name
  // and presses the OK button (or Cancel). The test thread meanwhile waits
  // in the dialog's own message loop, which nothing else ends: a dialog
  // that does not show, or does not close when answered, ends the program
  // at once with a message instead of leaving it to its time-out.
  auto answer = [&](std::wstring name, bool ok) {
    // Name, choice and window handle are copied into the thread, since the parameters of the outer
    // function are gone as soon as it returns while the thread is still at work.
    return std::thread([hwnd = form_->Hwnd(), name, ok] {
      auto give_up = [&](const char* what) {
        ADD_FAILURE() << "the file dialog " << what << " within 5 s (answering "
                      << (ok ? "OK with " + text::GbkToUtf8(win32::Narrow(name)) : std::string("Cancel"))
                      << "); ending the test program, as the dialog's loop would wait until its time-out";
        // _Exit does not write out buffered output, so without this the reason for ending could be
        // lost.
        std::fflush(stdout);
        std::_Exit(1);
      };
      HWND dlg = nullptr;
      // Looks every 10 ms, at most 500 times, which makes the 5 s named in the message.
      for (int i = 0; i < 500 && !dlg; ++i) {
        // Searches the windows of the thread that owns the form, since the dialog is opened there
        // and not on this helper thread.
        EnumThreadWindows(GetWindowThreadProcessId(hwnd, nullptr), [](HWND w, LPARAM out) -> BOOL {
          wchar_t cls[32] = L"";
          GetClassNameW(w, cls, 32);
          // #32770 is the window class of Windows dialogs. Waiting until it is visible keeps the
          // answer from arriving while the dialog is still being set up.
          if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(w)) {
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
          }
          return TRUE;
        }, reinterpret_cast<LPARAM>(&dlg));
        if (!dlg) Sleep(10);
      }
      if (!dlg) give_up("did not show");
      if (ok) {
        SetDlgItemTextW(dlg, 0x47C, name.c_str());  // the file name box (cmb13)
        SetDlgItemTextW(dlg, 0x480, name.c_str());  // (edt1 in the older layout)
      }
      // Posted, so the helper does not wait inside the call while the dialog works through the
      // answer; the loop below watches for the close with its own limit.
      PostMessageW(dlg, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
      for (int i = 0; i < 500 && IsWindow(dlg); ++i) Sleep(10);
      if (IsWindow(dlg)) give_up("did not close when answered");
    });
  };
  // The helper has to be running before ShowDialog, which holds this thread until somebody
  // answers.
  std::thread cancel = answer(L"", false);
  EXPECT_FALSE(dialog.ShowDialog());
  cancel.join();

  std::thread choose = answer(existing.wstring(), true);
  bool chosen = dialog.ShowDialog();
  choose.join();
  // Checked only after the join: a failed ASSERT leaves the function, and a thread object
  // destroyed before it is joined ends the whole program.
  ASSERT_TRUE(chosen);
  // Compares the files and not the spelling of the paths, as the temporary folder can be written
  // in more than one way.
  EXPECT_EQ(std::filesystem::equivalent(dialog.FileName(), existing), true) << dialog.FileName().string();

  // Saving: the default extension is added to a bare name.
  dialog.SetDialogKind(gui::DialogKind::Save);
  dialog.SetDefaultExtension(".txt");
  // The name given next has no extension and no such file exists yet, so the dialog has to build
  // "新结果.txt" from the name and the default extension.
  dialog.SetInitialFolder(folder);
  std::thread save = answer((folder / win32::Wide("新结果")).wstring(), true);
  chosen = dialog.ShowDialog();
  save.join();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(dialog.FileName().filename().wstring(), win32::Wide("新结果.txt"));
  std::filesystem::remove_all(folder);
}

// A window class of the program hosted on forms as a registered control
// type: a click reports to its container as a hosted control does.
class HostedProbe : public controls::CustomWindow {
 public:
  // The control keeps its window through the base class; the creation data is not needed here.
  HostedProbe(HWND window, const CREATESTRUCTW&) : CustomWindow(window) {}

 private:
  void Paint(HDC dc, const RECT& area) override { FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); }
  // On a left release the control notifies its parent twice, as Windows controls do: a WM_COMMAND
  // with code 77 and a WM_NOTIFY with code 88. The parent's answer to the second becomes the
  // result of the mouse message, so a test can see whether a handler's result comes back.
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (msg == WM_LBUTTONUP) {
      SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), 77),
                   reinterpret_cast<LPARAM>(window_));
      // A local is enough for the header: SendMessage returns only after the parent has handled
      // it.
      NMHDR header{window_, static_cast<UINT_PTR>(GetDlgCtrlID(window_)), 88};
      return SendMessageW(GetParent(window_), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
    return Default(msg, wparam, lparam);
  }
};

constexpr char kHostedType[] = "测试宿主";
// Counts real registrations of the window class, so that a test can show that several forms share
// one.
int g_hosted_class_registrations = 0;

bool RegisterHostedClass() {
  // Makes repeated calls harmless: a class that is already registered counts as success and leaves
  // the counter alone.
  if (controls::WindowClass<HostedProbe>::Registered()) return true;
  ++g_hosted_class_registrations;
  return controls::WindowClass<HostedProbe>::Register({.name = L"GuiTestHostedControl"});
}

// Runs while the program starts, before any test creates a form, because a table that names an
// unregistered type is refused.
const bool kHostedRegistered =
    gui::RegisterControlType<HostedProbe>(kHostedType, L"GuiTestHostedControl", &RegisterHostedClass);

// The grid's row gives a type and no kind; the control then reports Kind::Registered. It sits in a
// canvas, so its notifications go to the canvas and not straight to the form.
FormSpec HostForm() {
  return FormSpec{.caption = "宿主", .width = 300, .height = 200, .frame = gui::Frame::None,
                  .controls = {{.name = "画板0", .kind = Kind::Canvas, .width = 280, .height = 150},
                               {.name = "表格1", .container = "画板0", .left = 10, .top = 10, .width = 100,
                                .height = 50, .text = "表格", .type = kHostedType}}};
}

TEST_F(FormTest, AControlOfARegisteredTypeIsHostedAndItsNotificationsArrive) {
  ASSERT_TRUE(kHostedRegistered);
  auto form = Form::Create(HostForm());
  ASSERT_TRUE(form);
  Control& grid = form->Get("表格1");
  EXPECT_EQ(ClassOf(grid.Hwnd()), L"GuiTestHostedControl");
  EXPECT_EQ(Gbk(grid.Text()), Gbk("表格"));
  EXPECT_EQ(grid.GetKind(), Kind::Registered);
  std::vector<UINT> codes;
  // Uses the fixture's map directly, since Record looks controls up on form_ and this control
  // belongs to another form.
  Recorder& up = recorders_["up"];
  grid.On(EventKind::MouseUp, [&](Event& e) {
    ++up.count;
    up.last = e;
  });
  grid.On(EventKind::Notify, [&](Event& e) {
    codes.push_back(e.code);
    e.result = 5;
  });
  // The 5 set by the handler travels back as the answer to WM_NOTIFY, out of the control's Handle
  // and so to the sender of the mouse message.
  EXPECT_EQ(SendMessageW(grid.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 4)), 5);
  EXPECT_EQ(codes, (std::vector<UINT>{77, 88}));
  EXPECT_EQ(up.count, 1) << "the run time's own events come too";
}

// The type is registered once, its window class when the first window is
// made; two forms each get the object of their own window.
TEST_F(FormTest, ARegisteredTypeIsMadeByTwoFormsEachWithItsOwnObject) {
  EXPECT_TRUE(gui::RegisterControlType<HostedProbe>(kHostedType, L"GuiTestHostedControl", &RegisterHostedClass))
      << "registering the same type again changes nothing";
  auto first = Form::Create(HostForm());
  auto second = Form::Create(HostForm());
  ASSERT_TRUE(first && second);
  HostedProbe& one = first->Get<HostedProbe>("表格1");
  HostedProbe& two = second->Get<HostedProbe>("表格1");
  EXPECT_NE(&one, &two);
  // Ties each object to the window of its own form, which would fail if the type kept one object
  // for all forms.
  EXPECT_EQ(one.Window(), first->Get("表格1").Hwnd());
  EXPECT_EQ(two.Window(), second->Get("表格1").Hwnd());
  EXPECT_EQ(&first->Get<HostedProbe>("表格1"), &one) << "the same object on each asking";
  // Still 1 with several forms made and the type registered twice, whichever of the tests ran
  // before this one.
  EXPECT_EQ(g_hosted_class_registrations, 1);
}

// Asking for a control as what it is not is a fault, reported with the
// names; the answer is an object of the asked class that is in no form.
TEST_F(FormTest, GettingAControlAsTheWrongTypeIsAFault) {
  auto form = Form::Create(HostForm());
  ASSERT_TRUE(form);
  std::vector<std::string> reports;
  const gui::FaultHook strict = gui::SetFaultHook([&](const std::string& r) { reports.push_back(r); });
  // Five lookups follow, four of them wrong: a canvas as the probe, a missing name, a canvas as a
  // check box and the hosted control as something checkable. Asking for the hosted control as a
  // plain Control is right and adds no report.
  HostedProbe& canvas = form->Get<HostedProbe>("画板0");
  HostedProbe& missing = form->Get<HostedProbe>("没有这个");
  Control& hosted = form->Get("表格1");
  gui::CheckBox& not_a_box = form->Get<gui::CheckBox>("画板0");
  gui::Checkable& hosted_box = form->Get<gui::Checkable>("表格1");
  gui::SetFaultHook(strict);
  ASSERT_EQ(reports.size(), 4u);
  // The reports stand in the order of the wrong lookups, so index 2 is the check box and index 3
  // the checkable one. The text names control, form and actual kind.
  EXPECT_NE(reports[2].find("\"画板0\" of form \"宿主\" is a canvas"), std::string::npos) << reports[2];
  EXPECT_NE(reports[3].find("of type \"测试宿主\""), std::string::npos) << reports[3];
  // Brings the two answers to their common base so that one loop can show that both are inert.
  for (gui::Checkable* nowhere : {static_cast<gui::Checkable*>(&not_a_box), &hosted_box}) {
    EXPECT_FALSE(nowhere->Exists());
    nowhere->SetChecked(true);
    EXPECT_FALSE(nowhere->Checked()) << "a control in no form does nothing";
  }
  EXPECT_NE(static_cast<Control*>(&not_a_box), &form->Get("画板0"));
  EXPECT_NE(reports[0].find("画板0"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("a canvas"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("declares no control \"没有这个\""), std::string::npos) << reports[1];
  // Both wrong answers for this type are the same object, so a program that keeps making the
  // mistake does not pile up windows.
  EXPECT_EQ(&canvas, &missing) << "one object that exists nowhere";
  EXPECT_NE(canvas.Window(), hosted.Hwnd());
  EXPECT_FALSE(IsWindowVisible(canvas.Window()));
  // The window has no window above it: it is its own root and hidden, so nothing sent to it can
  // reach a form.
  EXPECT_EQ(GetAncestor(canvas.Window(), GA_ROOT), canvas.Window()) << "in no form";
  EXPECT_EQ(hosted.GetKind(), Kind::Registered) << "asking any control as a Control is no fault";
}

TEST(FormTables, AnEditableComboBoxTakesTypedTextUpToItsLimitAListOneNone) {
  auto form = Form::Create(FormSpec{
      .caption = "组合框",
      .width = 300,
      .height = 200,
      .controls = {{.name = "值框", .kind = Kind::ComboBox, .left = 10, .top = 10, .width = 100, .height = 20,
                    .items = {"0", "1"}, .options = option::Editable},
                   {.name = "位框", .kind = Kind::ComboBox, .left = 10, .top = 40, .width = 100, .height = 20,
                    .items = {"不定位"}}}});
  ASSERT_TRUE(form);
  gui::ComboBox& value = form->Get<gui::ComboBox>("值框");
  // An editable combo box has an edit window inside it, a pure list has none. Looking for that
  // child tells the two sorts apart.
  const HWND edit = FindWindowExW(value.Hwnd(), nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(FindWindowExW(form->Get<gui::ComboBox>("位框").Hwnd(), nullptr, L"Edit", nullptr), nullptr);
  value.SetTextLimit(5);
  // Seven characters are typed one at a time against a limit of 5, so the last two are dropped and
  // "12345" remains.
  for (char ch : std::string("1234567")) SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(ch), 0);
  EXPECT_EQ(value.Text(), "12345");
  EXPECT_EQ(value.CurrentItem(), -1) << "typed text chooses no item";
  value.SetCurrentItem(1);
  EXPECT_EQ(value.Text(), "1");
  value.ClearItems();
  EXPECT_EQ(value.Text(), "") << "clearing the list clears the typed text too";
  // A copy is of the same sort of box.
  for (const char* name : {"值框", "位框"}) {
    gui::ComboBox* copy = form->CopyControl(form->Get<gui::ComboBox>(name));
    ASSERT_NE(copy, nullptr);
    // True is expected for the editable box alone, so a copy that turned a list into an editable
    // box fails as well as the reverse.
    EXPECT_EQ(FindWindowExW(copy->Hwnd(), nullptr, L"Edit", nullptr) != nullptr, std::string(name) == "值框") << name;
  }
}

TEST(FormTables, TheFormsSizeIsTheWholeWindowWithItsFrame) {
  // The two forms differ only in their frame. Both must be 400 by 300 as whole windows; the frame
  // takes its room from the inside, so only the bare form has a client area of the full size.
  auto framed = Form::Create(FormSpec{.caption = "主窗口", .left = 30, .top = 40, .width = 400, .height = 300});
  auto bare = Form::Create(
      FormSpec{.caption = "主窗口", .left = 30, .top = 40, .width = 400, .height = 300, .frame = gui::Frame::None});
  ASSERT_TRUE(framed && bare);
  EXPECT_EQ(framed->Left(), 30);
  EXPECT_EQ(framed->Top(), 40);
  EXPECT_EQ(framed->Width(), 400);
  EXPECT_EQ(framed->Height(), 300);
  EXPECT_LT(framed->ClientWidth(), 400);
  EXPECT_LT(framed->ClientHeight(), 300 - 10) << "the caption takes its share";
  EXPECT_EQ(bare->ClientWidth(), 400);
  EXPECT_EQ(bare->ClientHeight(), 300);
  bare->Move(256, 192, 512, 384);
  EXPECT_EQ(bare->Left(), 256);
  EXPECT_EQ(bare->Width(), 512);
  EXPECT_EQ(Gbk(framed->Caption()), Gbk("主窗口"));
  framed->SetCaption("福彩3DZorbin");
  EXPECT_EQ(Gbk(framed->Caption()), Gbk("福彩3DZorbin"));
}

// A hidden panel with what it holds, a second tab page, and a button
// declared after the panel lying over it.
const FormSpec& LaterWindowsSpec() {
  // The hidden panel covers 10 to 270 across and 10 to 190 down. The button 按钮1 covers 200 to 275
  // and 150 to 177, so they overlap, and it matters which lies above when the panel's window is
  // made last.
  static const FormSpec decl{
      .caption = "延后窗口",
      .left = 40,
      .top = 40,
      .width = 500,
      .height = 400,
      .frame = gui::Frame::None,
      .controls = {
          {.name = "更新框", .kind = Kind::PictureBox, .left = 10, .top = 10, .width = 260, .height = 180,
           .options = option::Hidden},
          {.name = "单选框9", .kind = Kind::RadioButton, .container = "更新框", .left = 10, .top = 10, .width = 60,
           .height = 16, .text = "网  络", .options = option::Checked},
          {.name = "单选框10", .kind = Kind::RadioButton, .container = "更新框", .left = 80, .top = 10, .width = 60,
           .height = 16, .text = "手  动"},
          {.name = "提示标签", .kind = Kind::TransparentLabel, .container = "更新框", .left = 10, .top = 40,
           .width = 200, .height = 16, .text = "准备连接网络......"},
          {.name = "组合框1", .kind = Kind::ComboBox, .container = "更新框", .left = 10, .top = 70, .width = 90,
           .height = 200, .items = {"和值", "跨度"}},
          {.name = "列宽条", .kind = Kind::Trackbar, .container = "更新框", .left = 10, .top = 100, .width = 120,
           .height = 30},
          {.name = "按钮6", .kind = Kind::Button, .container = "更新框", .left = 150, .top = 100, .width = 40,
           .height = 40, .text = "过滤"},
          {.name = "锁定框", .kind = Kind::CheckBox, .container = "更新框", .left = 10, .top = 140, .width = 60,
           .height = 16, .text = "锁定", .options = option::Hidden},
          {.name = "按钮1", .kind = Kind::Button, .left = 200, .top = 150, .width = 75, .height = 27, .text = "开 始"},
          {.name = "选择夹1", .kind = Kind::TabControl, .left = 10, .top = 200, .width = 300, .height = 150,
           .items = {"数据走势", "缩   水"}},
          {.name = "编辑框1", .kind = Kind::EditBox, .container = "选择夹1", .page = 0, .left = 10, .top = 10,
           .width = 60, .height = 20, .text = "60"},
          {.name = "缩水底图框", .kind = Kind::PictureBox, .container = "选择夹1", .page = 1, .left = 10, .top = 10,
           .width = 100, .height = 60},
          {.name = "按钮2", .kind = Kind::Button, .container = "缩水底图框", .left = 5, .top = 5, .width = 60,
           .height = 22, .text = "添 加"},
          {.name = "气球提示框1", .kind = Kind::BalloonTip},
      }};
  return decl;
}

// Looks at the stored handle directly. Asking through Hwnd would make the window and so spoil the
// very thing the tests want to know.
bool HasWindow(const Control& c) { return gui::detail::StateOf(c).hwnd != nullptr; }

// Which of two sibling windows lies above: the first met from the top.
bool LiesAbove(HWND upper, HWND lower) {
  // Siblings are walked from the top of the stacking order down, so whichever of the two is met
  // first lies above. Both must have the same parent; if neither is met the answer is false.
  for (HWND w = GetWindow(GetParent(upper), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == upper) return true;
    if (w == lower) return false;
  }
  return false;
}

// Goes through the life of a hidden panel in order: written without windows, form shown, panel's
// own window asked for, panel shown, then clicked. Each stage checks that no more windows exist
// than it calls for.
TEST(FormLaterWindows, WhatIsNotToBeSeenGetsItsWindowWhenItsContainerShowsWithWhatWasWrittenToIt) {
  std::string error;
  std::unique_ptr<Form> form = Form::Create(LaterWindowsSpec(), nullptr, &error);
  ASSERT_TRUE(form) << Gbk(error);
  // Getting a built-in control by reference makes no window, so these can all be taken before the
  // form is shown.
  gui::PictureBox& panel = form->Get<gui::PictureBox>("更新框");
  gui::RadioButton& network = form->Get<gui::RadioButton>("单选框9");
  gui::RadioButton& by_hand = form->Get<gui::RadioButton>("单选框10");
  gui::Label& message = form->Get<gui::Label>("提示标签");
  gui::ComboBox& list = form->Get<gui::ComboBox>("组合框1");
  gui::Trackbar& slider = form->Get<gui::Trackbar>("列宽条");
  gui::Button& filter = form->Get<gui::Button>("按钮6");
  gui::CheckBox& lock = form->Get<gui::CheckBox>("锁定框");
  gui::BalloonTip& tips = form->Get<gui::BalloonTip>("气球提示框1");
  EXPECT_FALSE(HasWindow(form->Get<gui::Button>("按钮1"))) << "nothing is made before the form shows";

  // Written and read back before any window is there.
  by_hand.SetChecked(true);
  message.SetText("正在下载......");
  message.Move(12, 44, 220, 18);
  list.AddItem("奇偶");
  // Two items are declared, so the one just added has index 2. The item has to be there before it
  // can be chosen.
  list.SetCurrentItem(2);
  slider.SetRange(10, 60);
  slider.SetPosition(35);
  filter.SetEnabled(false);
  tips.SetTip(filter, "过滤/通常");
  EXPECT_TRUE(panel.Exists() && message.Exists());
  EXPECT_EQ(form->Find("提示标签"), &message);
  // The declaration ticks this button; ticking its neighbour unticked it although neither has a
  // window, so the group rule works on the kept state alone.
  EXPECT_FALSE(network.Checked()) << "one ticked button per group";
  EXPECT_TRUE(by_hand.Checked());
  EXPECT_EQ(Gbk(message.Text()), Gbk("正在下载......"));
  EXPECT_EQ(message.Left(), 12);
  EXPECT_EQ(message.Width(), 220);
  EXPECT_EQ(list.ItemCount(), 3);
  EXPECT_EQ(Gbk(list.ItemText(2)), Gbk("奇偶"));
  EXPECT_EQ(list.CurrentItem(), 2);
  EXPECT_EQ(slider.Position(), 35);
  EXPECT_FALSE(filter.Enabled());
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(Gbk(tips.TipText(filter)), Gbk("过滤/通常"));

  guitest::ShowQuietly(form->Hwnd());
  guitest::Pump();
  EXPECT_TRUE(HasWindow(form->Get<gui::Button>("按钮1")));
  EXPECT_TRUE(HasWindow(form->Get<gui::EditBox>("编辑框1")));
  EXPECT_FALSE(HasWindow(panel)) << "a hidden panel is not made with the form";
  EXPECT_FALSE(HasWindow(message));
  EXPECT_FALSE(HasWindow(form->Get<gui::PictureBox>("缩水底图框"))) << "nor the page not shown";

  // Its own window asked for, the panel holds nothing yet; shown, its
  // visible controls come, as they were written.
  ASSERT_NE(panel.Hwnd(), nullptr);
  // The panel now has a window but is still hidden, and it is showing, not merely having a window,
  // that makes the windows of what it holds.
  EXPECT_FALSE(HasWindow(message));
  panel.SetVisible(true);
  ASSERT_TRUE(HasWindow(panel) && HasWindow(message) && HasWindow(filter));
  EXPECT_FALSE(HasWindow(lock)) << "hidden itself";
  EXPECT_TRUE(IsWindowVisible(message.Hwnd()));
  EXPECT_EQ(WindowTextOf(message.Hwnd()), "正在下载......");
  EXPECT_EQ(PlaceIn(message.Hwnd(), panel.Hwnd()).left, 12);
  // Windows is asked directly from here on: the kept values must have reached the new windows, not
  // just the objects. The tick is the program's later choice and not the declared one.
  EXPECT_EQ(SendMessageW(network.Hwnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(by_hand.Hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(list.Hwnd(), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(list.Hwnd(), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(slider.Hwnd(), TBM_GETPOS, 0, 0), 35);
  EXPECT_FALSE(IsWindowEnabled(filter.Hwnd()));
  EXPECT_EQ(Gbk(tips.TipText(filter)), Gbk("过滤/通常"));
  // Made later, it still lies below the button declared after it, and its
  // radio buttons still untick each other when clicked.
  EXPECT_TRUE(LiesAbove(form->Get<gui::Button>("按钮1").Hwnd(), panel.Hwnd()));
  // A real click now has to work on what was written before: the tick moves from one window to the
  // other, and the objects follow.
  SendMessageW(network.Hwnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(network.Checked());
  EXPECT_FALSE(by_hand.Checked());
  EXPECT_EQ(SendMessageW(by_hand.Hwnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // Asking for the window makes it, and only what holds it, at once.
  gui::Button& add = form->Get<gui::Button>("按钮2");
  ASSERT_NE(add.Hwnd(), nullptr);
  // The button lies in a picture box on the second page, so both its containers had to come first.
  // None of this turns the page.
  EXPECT_TRUE(HasWindow(form->Get<gui::PictureBox>("缩水底图框")));
  EXPECT_FALSE(IsWindowVisible(add.Hwnd())) << "its page is not shown";
  EXPECT_EQ(WindowTextOf(add.Hwnd()), "添 加");

  // A hidden control shown later comes then; a destroyed one never.
  lock.SetVisible(true);
  EXPECT_TRUE(HasWindow(lock) && IsWindowVisible(lock.Hwnd()));
  form->Get<gui::EditBox>("编辑框1").Destroy();
  EXPECT_FALSE(form->Get<gui::EditBox>("编辑框1").Exists());
}

// A form embedded in a window that shows later: asking for a control
// inside a canvas before the first paint makes the canvas, which makes
// the control with it; the control is then made once, not twice.
TEST(FormLaterWindows, AControlAskedForWhileItsContainerIsMadeIsMadeOnce) {
  std::unique_ptr<Form> form =
      Form::Create({.caption = "嵌入", .width = 300, .height = 200, .frame = gui::Frame::None,
                    .controls = {{.name = "画板2", .kind = Kind::Canvas, .width = 300, .height = 200},
                                 {.name = "选项框1", .kind = Kind::SuperButton, .container = "画板2", .left = 58,
                                  .top = 5, .width = 16, .height = 13, .text = "0"}}});
  ASSERT_TRUE(form);
  // An ordinary window, still hidden, that will hold the form.
  HWND host = guitest::MakePlainWindow();
  SetParent(form->Hwnd(), host);
  // SetParent does not change the style, so the pop-up style is exchanged for the child style by
  // hand; the form then behaves as a part of the host.
  SetWindowLongPtrW(form->Hwnd(), GWL_STYLE, (GetWindowLongPtrW(form->Hwnd(), GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
  form->Show();  // inside a hidden window: nothing is made yet
  EXPECT_FALSE(HasWindow(form->Get<gui::Canvas>("画板2")));
  ShowWindow(host, SW_SHOWNA);
  // Asked for with no message pumped since the host was shown, so the canvas has no window yet.
  // Making the canvas makes the box too, and the request for the box must then find that window
  // and not make a second one.
  HWND box = form->Get<gui::SuperButton>("选项框1").Hwnd();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetParent(box), form->Get<gui::Canvas>("画板2").Hwnd());
  EXPECT_EQ(form->Get<gui::SuperButton>("选项框1").Text(), "0");
  // The form takes its window down itself before the host goes, since destroying the host would
  // destroy its child windows with it.
  form.reset();
  DestroyWindow(host);
}

TEST(FormLaterWindows, WhatIsAppliedToAWindowWaitsForItWithoutMakingItEarly) {
  std::unique_ptr<Form> form = Form::Create(LaterWindowsSpec());
  ASSERT_TRUE(form);
  guitest::ShowQuietly(form->Hwnd());
  guitest::Pump();
  gui::PictureBox& panel = form->Get<gui::PictureBox>("更新框");
  gui::Button& filter = form->Get<gui::Button>("按钮6");
  gui::CheckBox& lock = form->Get<gui::CheckBox>("锁定框");
  std::vector<std::string> applied;
  // Makes a step that notes its label and the window's text at the moment it runs. The label is
  // copied as a pointer, which is fine for the literals given here; the list is shared by
  // reference.
  const auto record = [&](const char* what) {
    return [&applied, what](HWND hwnd) { applied.push_back(std::string(what) + " " + WindowTextOf(hwnd)); };
  };
  filter.WhenWindowMade(record("first"));
  // Written between the two steps on purpose. Both later report the new text, so the steps run
  // once the window has all its kept values and not mixed in with the writing.
  filter.SetText("过滤!");
  filter.WhenWindowMade(record("second"));
  lock.WhenWindowMade(record("lock"));
  // A question the object can answer without a window. The same colour is asked for again after
  // the window is made and must not have changed.
  const COLORREF back = panel.BackColour();
  EXPECT_TRUE(applied.empty());
  EXPECT_FALSE(HasWindow(panel) || HasWindow(filter)) << "asking for its colour made the panel";

  // Made with the panel's showing: the steps in their order, after the text
  // written before.
  panel.SetVisible(true);
  ASSERT_TRUE(HasWindow(filter));
  EXPECT_EQ(applied, (std::vector<std::string>{"first 过滤!", "second 过滤!"}));
  EXPECT_EQ(panel.BackColour(), back);
  // A control that is there runs a step at once, a destroyed one never.
  filter.WhenWindowMade(record("now"));
  EXPECT_EQ(applied.back(), "now 过滤!");
  lock.Destroy();
  // The step waiting on this control is dropped with it: showing it afterwards runs nothing, and
  // the list stays at three entries.
  lock.SetVisible(true);
  guitest::Pump();
  EXPECT_EQ(applied.size(), 3u);
}

TEST(FormLaterWindows, AHiddenControlGivesUpTheFocusAndWhatLayUnderItIsPaintedNext) {
  std::unique_ptr<Form> form = Form::Create(LaterWindowsSpec());
  ASSERT_TRUE(form);
  gui::PictureBox& panel = form->Get<gui::PictureBox>("更新框");
  panel.SetVisible(true);
  guitest::ShowQuietly(form->Hwnd());
  guitest::Pump();
  gui::Button& filter = form->Get<gui::Button>("按钮6");
  filter.SetFocus();
  ASSERT_EQ(GetFocus(), filter.Hwnd());
  // Nothing may be waiting for paint beforehand, otherwise the later check could not tell the
  // panel's repaint from an old one.
  ASSERT_FALSE(GetUpdateRect(form->Hwnd(), nullptr, FALSE));

  // The button with the focus is inside the panel and not the panel itself, so hiding a container
  // has to look at what it holds.
  panel.SetVisible(false);
  EXPECT_FALSE(panel.Visible());
  EXPECT_FALSE(IsWindowVisible(panel.Hwnd()));
  EXPECT_NE(GetFocus(), filter.Hwnd()) << "the focus stayed in a hidden panel";
  RECT waiting{};
  ASSERT_TRUE(GetUpdateRect(form->Hwnd(), &waiting, FALSE)) << "nothing repaints where the panel was";
  RECT place{};
  GetWindowRect(panel.Hwnd(), &place);
  MapWindowPoints(nullptr, form->Hwnd(), reinterpret_cast<POINT*>(&place), 2);
  RECT covered{};
  // The union equals the waiting area only if the panel's place lies wholly inside it. Example:
  // waiting 10 to 270 and place 10 to 270 gives no change; waiting only to 200 would grow to 270
  // and fail.
  UnionRect(&covered, &waiting, &place);
  EXPECT_TRUE(EqualRect(&covered, &waiting)) << "the repaint leaves part of the panel's place";
  guitest::Pump();
  EXPECT_FALSE(GetUpdateRect(form->Hwnd(), nullptr, FALSE));
  // Hidden again, it changes nothing and has nothing repainted.
  panel.SetVisible(false);
  // Asks for no repaint the second time, so a program that hides a panel over and over causes no
  // flicker.
  EXPECT_FALSE(GetUpdateRect(form->Hwnd(), nullptr, FALSE));
}

TEST(FormLaterWindows, ADestroyedContainerTakesWhatItHoldsAlongBeforeTheirWindowsCame) {
  std::unique_ptr<Form> form = Form::Create(LaterWindowsSpec());
  ASSERT_TRUE(form);
  gui::PictureBox& panel = form->Get<gui::PictureBox>("更新框");
  // Destroyed before the form was ever shown, so there are no windows whose end could tell the
  // held controls; the objects themselves have to pass it on.
  panel.Destroy();
  EXPECT_FALSE(panel.Exists());
  // Get still answers for a declared control that was destroyed, without a fault, and Exists says
  // that it is gone. Find answers nullptr for such a control.
  EXPECT_FALSE(form->Get<gui::Label>("提示标签").Exists());
  EXPECT_EQ(form->Find("按钮6"), nullptr);
  guitest::ShowQuietly(form->Hwnd());
  guitest::Pump();
  // Showing the form must not make windows for what was destroyed while it waited.
  EXPECT_FALSE(HasWindow(form->Get<gui::Label>("提示标签")));
  EXPECT_EQ(form->ControlsOfKind(Kind::RadioButton, &panel).size(), 0u);
  form.reset();
}

TEST(FormTables, AWrongTableIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::vector<ControlSpec> controls;
    const char* reason;
  };
  // One mistake per table, so each reason has one possible cause. In the page case two items give
  // pages 0 and 1, which makes 2 the first number that does not exist. The last row leaves the
  // type empty, and the empty name appears in the reason.
  const std::vector<Case> cases = {
      {"name twice",
       {{.name = "按钮1", .kind = Kind::Button}, {.name = "按钮1", .kind = Kind::Button}},
       "\"按钮1\" is declared twice"},
      {"container later",
       {{.name = "按钮1", .kind = Kind::Button, .container = "画板1"}, {.name = "画板1", .kind = Kind::Canvas}},
       "\"按钮1\": its container \"画板1\" is not declared before it"},
      {"not a container",
       {{.name = "按钮1", .kind = Kind::Button}, {.name = "按钮2", .kind = Kind::Button, .container = "按钮1"}},
       "\"按钮2\": \"按钮1\" cannot hold controls"},
      {"no such page",
       {{.name = "选择夹1", .kind = Kind::TabControl, .items = {"一", "二"}},
        {.name = "按钮1", .kind = Kind::Button, .container = "选择夹1", .page = 2}},
       "\"按钮1\": \"选择夹1\" has no page 2"},
      {"unregistered type",
       {{.name = "表格1", .type = "NoSuchGridType"}},
       "\"表格1\": no control type \"NoSuchGridType\" is registered"},
      {"registered kind without its type",
       {{.name = "表格1", .kind = Kind::Registered}},
       "\"表格1\": no control type \"\" is registered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto form = Form::Create(FormSpec{.caption = "错", .width = 200, .height = 100, .controls = c.controls}, nullptr,
                             &error);
    EXPECT_FALSE(form);
    // The whole text is compared, so changing the wording of a reason means changing it here as
    // well.
    EXPECT_EQ(Gbk(error), Gbk(c.reason));
  }
}

}  // namespace
