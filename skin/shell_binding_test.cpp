// The program's forms on the skin: status-bar routines kept in the window's
// record, and buttons and containers of a hidden panel skinned when their
// windows come, never before.
#include "skin/shell_binding.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/internal.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/apply_skin.hpp"
#include "skin/container_record.hpp"
#include "skin/control_records.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_module.hpp"
#include "skin/window_records.hpp"

namespace skin::core {
namespace {

// One form serves all the tests. The second button and the inner picture box lie inside the panel,
// so hiding the panel holds back their windows as well. The form is built once and shared, so
// tests change only the windows made from it.
const gui::FormSpec& TestForm() {
  static const gui::FormSpec form{
      .caption = "主窗口",
      .left = 10,
      .top = 10,
      .width = 500,
      .height = 360,
      .frame = gui::Frame::None,
      .controls = {
          {.name = "按钮1",
           .kind = gui::Kind::Button,
           .left = 20,
           .top = 40,
           .width = 80,
           .height = 40,
           .text = "开 始"},
          {.name = "控制台", .kind = gui::Kind::PictureBox, .left = 20, .top = 100, .width = 200, .height = 120},
          {.name = "按钮3",
           .kind = gui::Kind::Button,
           .container = "控制台",
           .left = 10,
           .top = 10,
           .width = 60,
           .height = 30,
           .text = "确定"},
          {.name = "外形框1",
           .kind = gui::Kind::PictureBox,
           .container = "控制台",
           .left = 10,
           .top = 50,
           .width = 100,
           .height = 50},
      }};
  return form;
}

// Each test gets a fresh, unskinned form and calls Skin() itself, which lets it check the calls
// before and after the window has a record.
class ShellBindingTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite; the nonzero token shows that GDI+ has started before any
  // picture is loaded.
  static void SetUpTestSuite() { ASSERT_NE(InitSkinModule().gdiplus_token, 0u); }
  void SetUp() override {
    form_ = gui::Form::Create(TestForm());
    ASSERT_TRUE(form_);
    window_ = form_->Hwnd();
  }
  void TearDown() override {
    // The form has to go first: the count below can reach zero only when destroying the window has
    // also removed its record. A test that skins a second form must destroy that one itself.
    form_.reset();
    EXPECT_EQ(SkinWindowCount(), 0) << "a record outlived its window";
  }
  void Skin() { ApplyWindowSkin(window_, {.caption_height = 26, .status_bar_height = 22}); }

  std::unique_ptr<gui::Form> form_;
  HWND window_ = nullptr;
};

TEST_F(ShellBindingTest, RecordOptionsNeedASkinnedWindowAndKeepWhatIsNotGiven) {
  std::vector<std::string> calls;
  // Makes a routine that logs its name and the item it got. The name is captured by value because
  // the parameter is gone when the routine runs, while the log is shared by reference.
  const auto routine = [&calls](std::string name) {
    return [&calls, name](int item) { calls.push_back(name + " " + std::to_string(item)); };
  };
  EXPECT_FALSE(SetSkinRecordOptions(window_, routine("left"), std::nullopt, std::nullopt));
  EXPECT_FALSE(SetSkinRecordOptions(nullptr, routine("left"), std::nullopt, std::nullopt));

  Skin();
  SkinWindowRecord* record = SkinRecordOf(window_);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(SetSkinRecordOptions(window_, routine("left"), routine("right"), std::nullopt));
  // The third argument was not given, and nothing had been set before, so the slot is still empty.
  EXPECT_FALSE(record->status_item_double_click);
  // Not given: the routines set before stay.
  EXPECT_TRUE(SetSkinRecordOptions(window_, std::nullopt, std::nullopt, routine("double")));
  ASSERT_TRUE(record->status_item_click && record->status_item_right_click && record->status_item_double_click);
  record->status_item_click(1);
  record->status_item_right_click(2);
  record->status_item_double_click(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"left 1", "right 2", "double 3"}));

  // A window that only carries the number of a gone window's record is not
  // skinned.
  std::unique_ptr<gui::Form> other = gui::Form::Create(TestForm());
  ASSERT_TRUE(other);
  ApplyWindowSkin(other->Hwnd(), {});
  const HWND gone = other->Hwnd();
  // The number must be read while the window still exists, since its properties go with it.
  const INT_PTR gone_index = reinterpret_cast<INT_PTR>(GetPropW(gone, win32::property::kOwnIndex));
  other.reset();
  ASSERT_FALSE(IsWindow(gone));
  HWND stranger = guitest::MakePlainWindow();
  // Plants the old number on an unrelated window. The lookup must notice that the record does not
  // belong to this window, so the call below has to fail.
  SetPropW(stranger, win32::property::kOwnIndex, reinterpret_cast<HANDLE>(gone_index));
  EXPECT_FALSE(SetSkinRecordOptions(stranger, routine("left"), std::nullopt, std::nullopt));
  RemovePropW(stranger, win32::property::kOwnIndex);
  DestroyWindow(stranger);
}

TEST_F(ShellBindingTest, AHiddenPanelsButtonAndContainersAreSkinnedWhenTheirWindowsComeNotBefore) {
  Skin();
  gui::PictureBox& console = form_->Get<gui::PictureBox>("控制台");
  gui::Button& inner = form_->Get<gui::Button>("按钮3");
  gui::PictureBox& shape = form_->Get<gui::PictureBox>("外形框1");
  // Hidden before the form is first shown, so neither the panel nor the controls inside it have a
  // window when the skin calls come.
  console.SetVisible(false);
  guitest::ShowQuietly(window_);
  guitest::Pump();
  const std::string green = testpictures::MakePng(16, 16, [](int, int) { return 0xFF10C020u; });
  AttachSkinToContainerOnce(console, {.owns_background = true, .background_color = RGB(1, 2, 3), .alpha = 255});
  AttachSkinToContainerOnce(shape, {.owns_background = true, .background_color = RGB(1, 2, 3), .mode = 1});
  AttachSkinToButton(inner, {.icon = green, .icon_beside = true, .tip = "取组号", .idle_body = true});
  // All three calls must have been stored only. The two inner controls are checked too, because
  // making either window would need the panel's window first.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&console, &inner, &shape}) {
    EXPECT_EQ(gui::detail::StateOf(*c).hwnd, nullptr) << "skinning made a hidden panel's window";
  }

  // Showing the panel makes its window and those of its children, and that runs the stored
  // attaches.
  console.SetVisible(true);
  ASSERT_NE(inner.Hwnd(), nullptr);
  ASSERT_NE(shape.Hwnd(), nullptr);
  const SkinContainerRecord* panel = FindSkinContainer(console.Hwnd());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->background_color, RGB(1, 2, 3));
  EXPECT_EQ(panel->background_alpha, 255);
  // No mode was given for the panel, so it has no frame, while the inner box was given mode 1.
  EXPECT_FALSE(panel->framed);
  const SkinContainerRecord* box = FindSkinContainer(shape.Hwnd());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->framed);
  EXPECT_EQ(box->background_alpha, 255) << "alpha not given";

  // The button type is a number in the low style bits and not a flag, so it is masked out before
  // comparing.
  EXPECT_EQ(GetWindowLongPtrW(inner.Hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  const SkinButtonRecord* button = FindSkinButton(inner.Hwnd());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->kind, SkinButtonKind::kStandard);
  EXPECT_EQ(button->icon, green);
  EXPECT_TRUE(button->icon_beside);
  EXPECT_TRUE(button->idle_body);
  EXPECT_EQ(text::Gbk(SkinButtonTipText(inner.Hwnd())), text::Gbk("取组号"));

  // Once more on windows that are there: applied at once, and a container
  // is still registered once.
  const int containers = SkinRecordOf(window_)->Family(ControlFamily::kContainers).Count();
  // The second attach must be ignored as a whole: the count stays the same, and the colour is
  // still 1, 2, 3 and not 9, 9, 9.
  AttachSkinToContainerOnce(console, {.background_color = RGB(9, 9, 9)});
  EXPECT_EQ(SkinRecordOf(window_)->Family(ControlFamily::kContainers).Count(), containers);
  EXPECT_EQ(FindSkinContainer(console.Hwnd())->background_color, RGB(1, 2, 3));
  gui::Button& start = form_->Get<gui::Button>("按钮1");
  AttachSkinToButton(start, {.tip = "开始"});
  EXPECT_EQ(text::Gbk(SkinButtonTipText(start.Hwnd())), text::Gbk("开始"));
  // A skinned container has no button entry, so the tip lookup gives an empty text.
  EXPECT_EQ(SkinButtonTipText(form_->Get<gui::PictureBox>("控制台").Hwnd()), "") << "not a button";
}

TEST_F(ShellBindingTest, ControlsOfAFormWithoutSkinAndGoneControlsAreLeftAlone) {
  gui::Button& start = form_->Get<gui::Button>("按钮1");
  // The form has no skin yet, so there is no record the button or the panel could be entered in,
  // and both must stay unchanged.
  AttachSkinToButton(start, {.tip = "开始"});
  AttachSkinToContainerOnce(form_->Get<gui::PictureBox>("控制台"), {});
  EXPECT_EQ(FindSkinButton(start.Hwnd()), nullptr);
  EXPECT_EQ(FindSkinContainer(form_->Get<gui::PictureBox>("控制台").Hwnd()), nullptr);
  // The style must be untouched as well: an owner-drawn button without a skin would have nobody to
  // draw it.
  EXPECT_NE(GetWindowLongPtrW(start.Hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);

  Skin();
  gui::Button& inner = form_->Get<gui::Button>("按钮3");
  // The window is skinned now, so the only thing that can stop the attach below is that the
  // control no longer exists.
  inner.Destroy();
  AttachSkinToButton(inner, {.tip = "确定"});  // nothing to skin, nothing made
  EXPECT_FALSE(inner.Exists());
}

}  // namespace
}  // namespace skin::core
