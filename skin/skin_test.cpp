// The skin in its plain look, on real forms: records and their lookup, the
// background picture, the status bar and its routines, size limits, skinned
// buttons and their tool tips.
#include "skin/skin.hpp"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/internal.hpp"
#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/wide.hpp"

namespace {

using testpictures::Near;

// Both colours are 0xRRGGBB without alpha. The PNG makers below add 0xFF000000 to make the pixels
// opaque, and a Windows COLORREF has the opposite byte order, so it needs converting before a
// comparison.
constexpr std::uint32_t kRed = 0xE01010;
constexpr std::uint32_t kGreen = 0x10C020;

// One layout serves every form in these tests, and many coordinates below depend on it. 按钮3 sits
// inside the picture box 控制台, so it tests lookup through a nested parent. 按钮2 has no caption,
// which the picture placement test needs.
const gui::FormSpec& TestForm() {
  static const gui::FormSpec form{
      .caption = "主窗口",
      .left = 10,
      .top = 10,
      .width = 500,
      .height = 360,
      .frame = gui::Frame::None,
      .controls = {
          {.name = "按钮1", .kind = gui::Kind::Button, .left = 20, .top = 20, .width = 80, .height = 40,
           .text = "开 始"},
          {.name = "按钮2", .kind = gui::Kind::Button, .left = 120, .top = 20, .width = 60, .height = 40},
          {.name = "控制台", .kind = gui::Kind::PictureBox, .left = 20, .top = 80, .width = 200, .height = 120},
          {.name = "按钮3", .kind = gui::Kind::Button, .container = "控制台", .left = 10, .top = 10, .width = 60,
           .height = 30, .text = "确定"},
          {.name = "透明标签1", .kind = gui::Kind::TransparentLabel, .left = 300, .top = 40, .width = 100,
           .height = 20, .text = "欢迎"},
      }};
  return form;
}

// Module start-up is shared by the whole suite, while each test gets a new form, so records,
// properties and limits set on one window do not reach the next test.
class SkinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { skin::InitSkinModule(); }
  void SetUp() override {
    form_ = gui::Form::Create(TestForm());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use form_
    // without checking it.
    ASSERT_TRUE(form_);
    window_ = form_->Hwnd();
  }
  // Some tests close the window themselves. The form object is still there then, and is released
  // here in either case.
  void TearDown() override { form_.reset(); }

  // The main window's way: a status bar of the given items, a picture.
  void Skin(std::vector<skin::StatusBarItem> items, std::string picture = {}, int status_height = 22) {
    skin::NineGridImage image;
    skin::ResetNineGridImage(image);
    skin::WindowSkinOptions o;
    o.caption_height = 26;
    o.status_bar_height = status_height;
    o.status_items = std::move(items);
    o.background = std::move(picture);
    o.background_mode = skin::core::BackgroundMode::kStretched;
    // The image is a local, so this pointer is good just for the duration of the ApplyWindowSkin
    // call below.
    o.background_nine_grid = &image;
    skin::ApplyWindowSkin(window_, o);
  }

  std::unique_ptr<gui::Form> form_;
  HWND window_ = nullptr;
};

// The skin stores plain numbers in window properties by casting them to handles. A property that
// is not set reads as null and so comes out as 0, which is no valid index in these tests.
int PropertyIndex(HWND hwnd, const wchar_t* name) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(hwnd, name)));
}

TEST_F(SkinTest, ASkinnedWindowHasARecordFoundFromItselfAndItsChildren) {
  HWND inner = form_->Get("按钮3").Hwnd();
  // Before skinning, the lookup and the four setters all answer 0, which is how a caller learns
  // that there is no record to change. Later tests expect 1 from the same setters on a skinned
  // window.
  EXPECT_EQ(skin::FindSkinnedAncestorIndex(window_), 0);
  EXPECT_EQ(skin::FindSkinnedAncestorIndex(inner), 0);
  EXPECT_EQ(skin::SetSkinWindowCloseEffect(window_, skin::core::CloseEffect::kShrinkAndRestore), 0);
  EXPECT_EQ(skin::SetSkinWindowSizeLimits(window_, 300, 200, std::nullopt, std::nullopt), 0);
  EXPECT_EQ(skin::SetSkinRecordOptions(window_, [](int) {}, std::nullopt, std::nullopt), 0);
  EXPECT_EQ(skin::SetSkinWindowCaptionStyle(window_, {}), 0);

  // A status height of 0 asks for no status bar, which the null window below confirms.
  Skin({}, {}, 0);
  const int index = skin::FindSkinnedAncestorIndex(window_);
  ASSERT_GT(index, 0);
  EXPECT_EQ(PropertyIndex(window_, L"Hw_lbID"), index);
  EXPECT_EQ(skin::FindSkinnedAncestorIndex(inner), index);
  EXPECT_EQ(skin::SkinStatusBarWindow(window_), nullptr) << "no status bar without a height";

  // A second window gets a record of its own; skinning again keeps the index.
  std::unique_ptr<gui::Form> other = gui::Form::Create(TestForm());
  ASSERT_TRUE(other);
  skin::ApplyWindowSkin(other->Hwnd(), {});
  // Both windows are alive at this point, so their indexes have to differ. Were they equal,
  // settings made for one window would land in the other's record.
  const int other_index = skin::FindSkinnedAncestorIndex(other->Hwnd());
  EXPECT_GT(other_index, 0);
  EXPECT_NE(other_index, index);
  Skin({});
  EXPECT_EQ(skin::FindSkinnedAncestorIndex(window_), index);

  // Once the window is gone its index leads nowhere, also for a window
  // that still carries the number.
  other.reset();
  // This plain window is given the dead window's number by hand. The lookup must therefore check
  // more than the property: trusting the number alone would return other_index here and let the
  // setter change a record that is not this window's.
  HWND stranger = guitest::MakePlainWindow();
  SetPropW(stranger, L"Hw_lbID", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(other_index)));
  EXPECT_EQ(skin::FindSkinnedAncestorIndex(stranger), 0);
  EXPECT_EQ(skin::SetSkinWindowCloseEffect(stranger, skin::core::CloseEffect::kShrinkToCentre), 0);
  // The test set this property itself, so it takes it off again before the window is destroyed.
  RemovePropW(stranger, L"Hw_lbID");
  DestroyWindow(stranger);
}

TEST_F(SkinTest, CloseEffectIsStoredAndSystemCloseStillCloses) {
  Skin({});
  // kNone is the answer for a skinned window with no effect chosen. A window without a record
  // gives an empty optional instead, as the last line of this test checks.
  EXPECT_EQ(skin::SkinWindowCloseEffect(window_), skin::core::CloseEffect::kNone);
  EXPECT_EQ(skin::SetSkinWindowCloseEffect(window_, skin::core::CloseEffect::kShrinkAndRestore), 1);
  EXPECT_EQ(skin::SkinWindowCloseEffect(window_), skin::core::CloseEffect::kShrinkAndRestore);
  EXPECT_EQ(skin::SetSkinWindowCloseEffect(window_, skin::core::CloseEffect::kSqueezeHorizontal), 1);
  EXPECT_EQ(skin::SkinWindowCloseEffect(window_), skin::core::CloseEffect::kSqueezeHorizontal);
  SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The window may still exist when SendMessageW returns, since a close effect is set, so the test
  // pumps messages until it is gone.
  EXPECT_TRUE(guitest::PumpUntil([&] { return !IsWindow(window_); }));
  EXPECT_FALSE(skin::SkinWindowCloseEffect(window_).has_value());
}

TEST_F(SkinTest, CaptionBandMovesTheWindowAndItsCloseButtonCloses) {
  // Takes client coordinates, which are easier to reason about, and converts them because
  // WM_NCHITTEST expects a screen position.
  const auto hit = [&](int x, int y) {
    POINT p{x, y};
    ClientToScreen(window_, &p);
    return SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  };
  RECT client{};
  GetClientRect(window_, &client);
  // The start window's way: caption height 0 becomes 25, no close button.
  skin::WindowSkinOptions start;
  // With a band of 25 pixels the rows 0 to 24 are caption, so y = 24 still answers HTCAPTION and y
  // = 25 is the first client row. These two points pin the edge exactly.
  start.caption_height = 0;
  start.resizable = false;
  start.no_close_button = true;
  skin::ApplyWindowSkin(window_, start);
  EXPECT_EQ(hit(200, 5), HTCAPTION);
  EXPECT_EQ(hit(200, 24), HTCAPTION);
  EXPECT_EQ(hit(200, 25), HTCLIENT);
  EXPECT_EQ(hit(client.right - 12, 12), HTCAPTION) << "no close button";
  EXPECT_EQ(hit(1, 200), HTCLIENT) << "not resizable: no sizing edge";

  // The main window's way: height 26, resizable, close button shown.
  Skin({}, {}, 0);
  // The same point answered HTCAPTION under the first skin. Skinning again has to replace the
  // earlier options, here the missing close button and the fixed size.
  EXPECT_EQ(hit(client.right - 12, 12), HTCLOSE);
  EXPECT_EQ(hit(1, 200), HTLEFT);
  // The band is now 26 pixels high, so row 25, which was client area before, is its last row.
  EXPECT_EQ(hit(200, 25), HTCAPTION);
  EXPECT_EQ(hit(200, 200), HTCLIENT);
  EXPECT_EQ(SendMessageW(form_->Get("按钮1").Hwnd(), WM_NCHITTEST, 0, [&] {
              POINT p{40, 30};
              ClientToScreen(window_, &p);
              return MAKELPARAM(p.x, p.y);
            }()),
            HTCLIENT)
      << "controls in the band stay controls";

  POINT close{client.right - 12, 12};
  ClientToScreen(window_, &close);
  // Just the press is sent, with no release after it. The position goes along in screen
  // coordinates, as for a real non-client mouse message.
  SendMessageW(window_, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(close.x, close.y));
  EXPECT_TRUE(guitest::PumpUntil([&] { return !IsWindow(window_); }));
}

TEST_F(SkinTest, CaptionStyleKeepsWhatIsNotGiven) {
  Skin({});
  skin::CaptionStyleValues v;
  // These are the values of a skinned window whose caption style was never set. They are the base
  // for the partial changes below.
  ASSERT_TRUE(skin::SkinCaptionStyleOf(window_, &v));
  EXPECT_EQ(text::Gbk(v.font_name), text::Gbk("宋体"));
  EXPECT_EQ(v.font_size, 12);
  EXPECT_EQ(v.text_colour, 0xFFFFFFu);

  // The two styles are applied one after the other. The first gives size 14, black text and font
  // style 1, the second gives white text alone. The result must be white from the second, 14 and 1
  // from the first, and the font name from the defaults, since neither call named one.
  skin::CaptionStyle black;
  black.font_size = 14;
  black.text_colour = RGB(0, 0, 0);
  black.second_colour = -1;
  black.font_style = 1;
  EXPECT_EQ(skin::SetSkinWindowCaptionStyle(window_, black), 1);
  skin::CaptionStyle white;
  white.text_colour = RGB(255, 255, 255);
  EXPECT_EQ(skin::SetSkinWindowCaptionStyle(window_, white), 1);
  ASSERT_TRUE(skin::SkinCaptionStyleOf(window_, &v));
  EXPECT_EQ(text::Gbk(v.font_name), text::Gbk("宋体"));
  EXPECT_EQ(v.font_size, 14);
  EXPECT_EQ(v.text_colour, RGB(255, 255, 255));
  EXPECT_EQ(v.font_style, 1);
}

TEST_F(SkinTest, StatusBarHasTheItemsAndStaysAtTheBottom) {
  Skin({{.width = 100, .text = "目前的最新版本:1.0"}, {.width = -1, .text = "中"}, {.width = 50, .text = "右"}});
  HWND bar = skin::SkinStatusBarWindow(window_);
  ASSERT_NE(bar, nullptr);
  wchar_t cls[64]{};
  GetClassNameW(bar, cls, 64);
  EXPECT_EQ(std::wstring(cls), std::wstring(STATUSCLASSNAMEW));

  // Run before and after the resize, so it measures against the current client area and not
  // against fixed numbers.
  const auto check_layout = [&] {
    RECT client{}, rect{};
    GetClientRect(window_, &client);
    GetWindowRect(bar, &rect);
    // A RECT is laid out as two points, so a count of 2 converts both corners from screen to
    // client coordinates in one call.
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.bottom, client.bottom);
    EXPECT_EQ(rect.right - rect.left, client.right);
    EXPECT_GE(rect.bottom - rect.top, 22);
    int edges[3]{};
    // SB_GETPARTS returns the number of parts and fills in right edges, not widths. For a client
    // 500 pixels wide the widths 100, -1 and 50 give the edges 100, 450 and 500; at 640 they
    // become 100, 590 and 640.
    ASSERT_EQ(SendMessageW(bar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
    EXPECT_EQ(edges[0], 100);
    // The sharing item takes what the others leave.
    EXPECT_EQ(edges[1], client.right - 50);
    EXPECT_EQ(edges[2], client.right);
  };
  check_layout();
  wchar_t text[64]{};
  SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(text::Gbk(win32::Narrow(text)), text::Gbk("目前的最新版本:1.0"));

  MoveWindow(window_, 10, 10, 640, 420, TRUE);
  // Messages posted by the resize are handled before the bar is measured again.
  guitest::Pump();
  check_layout();
}

TEST_F(SkinTest, StatusBarMouseCallsTheRoutinesWithTheItemNumber) {
  Skin({{.width = 189, .text = "版本"}, {.width = 100}, {.width = -1}});
  HWND bar = skin::SkinStatusBarWindow(window_);
  ASSERT_NE(bar, nullptr);
  // The routines append to one list, so the final comparison checks their order and number as well
  // as the item each one was given.
  std::vector<std::string> calls;
  EXPECT_EQ(skin::SetSkinRecordOptions(
                window_, [&](int item) { calls.push_back("left " + std::to_string(item)); },
                [&](int item) { calls.push_back("right " + std::to_string(item)); }, std::nullopt),
            1);
  // Aims at the middle of a part, taken from the bar itself, so the test does not depend on where
  // the parts' borders fall.
  const auto at = [&](int part) {
    RECT r{};
    SendMessageW(bar, SB_GETRECT, part, reinterpret_cast<LPARAM>(&r));
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // Part numbers sent to the bar count from 0 while the routines receive item numbers from 1: a
  // click on part 0 must arrive as "left 1" and one on part 2 as "left 3".
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(0));
  SendMessageW(bar, WM_LBUTTONUP, 0, at(0));
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(2));
  SendMessageW(bar, WM_LBUTTONUP, 0, at(2));
  SendMessageW(bar, WM_RBUTTONDOWN, MK_RBUTTON, at(1));
  SendMessageW(bar, WM_RBUTTONUP, 0, at(1));
  // Not given: the routine set before stays; the double click has none.
  EXPECT_EQ(skin::SetSkinRecordOptions(window_, std::nullopt, std::nullopt,
                                       [&](int item) { calls.push_back("double " + std::to_string(item)); }),
            1);
  // The right and left routines were passed as nullopt in the call above. The "left 2" that
  // follows "double 2" proves that the left one survived it.
  SendMessageW(bar, WM_LBUTTONDBLCLK, MK_LBUTTON, at(1));
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(1));
  SendMessageW(bar, WM_LBUTTONUP, 0, at(1));
  // Each press and release pair must add exactly one entry. A routine called on both messages
  // would make this list longer.
  EXPECT_EQ(calls, (std::vector<std::string>{"left 1", "left 3", "right 2", "double 2", "left 2"}));
}

TEST_F(SkinTest, SizeLimitsHoldOnMoveAndOnSizing) {
  Skin({});
  EXPECT_EQ(skin::SetSkinWindowSizeLimits(window_, 300, 200, 700, 500), 1);
  // Both sizes are far outside the limits, one on each side: 100 by 80 must grow to 300 by 200,
  // and 2000 by 1500 must shrink to 700 by 500.
  MoveWindow(window_, 0, 0, 100, 80, TRUE);
  RECT rect{};
  GetWindowRect(window_, &rect);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 200);
  MoveWindow(window_, 0, 0, 2000, 1500, TRUE);
  GetWindowRect(window_, &rect);
  EXPECT_EQ(rect.right - rect.left, 700);
  EXPECT_EQ(rect.bottom - rect.top, 500);

  // Dragging the top-left corner inwards keeps the bottom-right one.
  RECT sizing{100, 100, 150, 130};
  // The proposed rectangle is 50 by 30, below the minimum of 300 by 200. Since the top-left corner
  // is the one being dragged, the missing size is added there: left becomes 150 - 300 = -150 and
  // top 130 - 200 = -70. Moving the other corner instead would make the window slide under the
  // mouse.
  SendMessageW(window_, WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&sizing));
  EXPECT_EQ(sizing.left, 150 - 300);
  EXPECT_EQ(sizing.top, 130 - 200);
  EXPECT_EQ(sizing.right, 150);
  EXPECT_EQ(sizing.bottom, 130);

  MINMAXINFO info{};
  SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 300);
  EXPECT_EQ(info.ptMaxTrackSize.y, 500);

  // Maximum not given: the screen.
  EXPECT_EQ(skin::SetSkinWindowSizeLimits(window_, 250, std::nullopt, std::nullopt, std::nullopt), 1);
  SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 250);
  // The earlier minimum height of 200 is gone and 150 stands in its place. Unlike the caption
  // style, a new call for size limits does not keep what it leaves out; omitted values go back to
  // defaults.
  EXPECT_EQ(info.ptMinTrackSize.y, 150);
  EXPECT_EQ(info.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(info.ptMaxTrackSize.y, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(SkinTest, BackgroundPictureIsStretchedBehindTheControls) {
  // Left half red, right half green, JPEG and PNG alike.
  const auto halves = [](int x, int) -> std::uint32_t { return x < 8 ? kRed : kGreen; };
  // The picture is 16 pixels wide with its colours meeting at x = 8. Stretched over a client 500
  // wide, the border lies near 250, so x = 120 must be red and x = 380 green. A tiled or
  // unstretched picture would fail one of these checks.
  for (const std::string& picture :
       {testpictures::MakeJpeg(16, 8, halves), testpictures::MakePng(16, 8, [&](int x, int y) {
          return 0xFF000000u | halves(x, y);
        })}) {
    Skin({}, picture, 0);
    testpictures::Pixels p = testpictures::PrintClient(window_);
    ASSERT_GT(p.width, 400);
    // The tolerance of 24 leaves room for JPEG compression and for blending when the small picture
    // is enlarged.
    EXPECT_TRUE(Near(p.at(120, 300), kRed, 24)) << std::hex << p.at(120, 300);
    EXPECT_TRUE(Near(p.at(380, 300), kGreen, 24)) << std::hex << p.at(380, 300);
    // Close to the bottom-right corner, this point shows that the picture fills the client area to
    // its end.
    EXPECT_TRUE(Near(p.at(p.width - 2, p.height - 2), kGreen, 24));
    // A transparent label shows the picture behind it.
    testpictures::Pixels label = testpictures::PrintClient(form_->Get("透明标签1").Hwnd());
    ASSERT_EQ(label.width, 100);
    // The label starts at x = 300 in the window, so its pixel 97 lies over window x = 397, well
    // inside the green half. The point is near the label's corner to stay clear of its text.
    EXPECT_TRUE(Near(label.at(97, 2), kGreen, 24)) << std::hex << label.at(97, 2);
  }
  // Bytes that are no picture leave the plain window colour.
  Skin({}, "not a picture", 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // GetSysColor returns a COLORREF with red in the lowest byte, so the channels are put back
  // together as 0xRRGGBB to match the printed pixels.
  const std::uint32_t face_rgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  testpictures::Pixels p = testpictures::PrintClient(window_);
  // This also shows that the picture from the loop is gone: a failed load must not leave the
  // previous background in place.
  EXPECT_TRUE(Near(p.at(260, 300), face_rgb, 2)) << std::hex << p.at(260, 300);
}

TEST_F(SkinTest, AttachSkinToButtonNeedsASkinnedWindow) {
  skin::NineGridImage image;
  skin::ResetNineGridImage(image);
  HWND button = form_->Get("按钮1").Hwnd();
  const std::string picture = testpictures::MakePng(20, 20, [](int, int) { return 0xFF000000u | kRed; });
  // The form is not skinned in this test, so even a valid button and picture are refused with 0.
  EXPECT_EQ(skin::AttachSkinToButton(button, picture, true, "提示", std::nullopt, std::nullopt, true, image), 0);
  EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << "an unskinned button is left alone";
  EXPECT_EQ(skin::AttachSkinToButton(nullptr, picture, true, std::nullopt, std::nullopt, std::nullopt, true, image), 0);
}

TEST_F(SkinTest, ASkinnedButtonIsOwnerDrawnWithItsPictureTipAndStillClicks) {
  Skin({});
  skin::NineGridImage image;
  skin::ResetNineGridImage(image);
  gui::Control& start = form_->Get("按钮1");
  gui::Control& inner = form_->Get("按钮3");
  // Counts through the form's own click event, set before the button is skinned, so the last check
  // shows that the handler still works through the skin's subclass.
  int clicks = 0;
  start.On(gui::EventKind::Click, [&](gui::Event&) { ++clicks; });
  const std::string red = testpictures::MakePng(16, 16, [](int, int) { return 0xFF000000u | kRed; });
  const std::string green = testpictures::MakePng(16, 16, [](int, int) { return 0xFF000000u | kGreen; });

  EXPECT_EQ(skin::AttachSkinToButton(start.Hwnd(), red, true, std::nullopt, std::nullopt, std::nullopt, true, image),
            1);
  // The tool-tip window is made on demand: it is absent after a button without a tip and present
  // after the next one, which has a tip.
  EXPECT_EQ(skin::SkinTooltipWindow(window_), nullptr) << "no tip, no tool-tip control";
  // A button inside a container of the skinned window, with a tip.
  EXPECT_EQ(
      skin::AttachSkinToButton(inner.Hwnd(), green, true, "存为笑眯/默认", RGB(0, 0, 255), std::nullopt, false, image),
      1);
  EXPECT_EQ(GetWindowLongPtrW(start.Hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_EQ(GetWindowLongPtrW(inner.Hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);

  const int index = skin::FindSkinnedAncestorIndex(window_);
  // Places in the button list count from 1 in order of attaching, and 0 is left to mean not found.
  // The nested button goes into the same list as the direct child, because both belong to one
  // skinned window.
  EXPECT_EQ(skin::FindSkinButtonIndex(index, start.Hwnd()), 1);
  EXPECT_EQ(skin::FindSkinButtonIndex(index, inner.Hwnd()), 2);
  EXPECT_EQ(PropertyIndex(inner.Hwnd(), L"Hw_FuID"), index);
  EXPECT_EQ(PropertyIndex(inner.Hwnd(), L"Hw_lbID"), 2);
  EXPECT_EQ(static_cast<COLORREF>(PropertyIndex(inner.Hwnd(), L"Kj_Ztys")), RGB(0, 0, 255));
  // A button's own "Hw_lbID" is its place in the list, not a window record.
  EXPECT_EQ(skin::FindSkinnedAncestorIndex(inner.Hwnd()), index);

  HWND tooltip = skin::SkinTooltipWindow(window_);
  ASSERT_NE(tooltip, nullptr);
  wchar_t cls[64]{};
  GetClassNameW(tooltip, cls, 64);
  EXPECT_EQ(std::wstring(cls), std::wstring(TOOLTIPS_CLASSW));
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
  const auto tip_of = [&](HWND button) {
    wchar_t buffer[128]{};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // A tool is identified by its owner window together with its id. The owner is the skinned
    // window even for the nested button, and the id is the button's handle, so both must match for
    // the text to be found.
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = buffer;
    SendMessageW(tooltip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    return win32::Narrow(buffer);
  };
  EXPECT_EQ(text::Gbk(tip_of(inner.Hwnd())), text::Gbk("存为笑眯/默认"));

  // Skinning the same button again keeps its entry and replaces its tip.
  EXPECT_EQ(skin::AttachSkinToButton(inner.Hwnd(), green, true, "取组号", std::nullopt, std::nullopt, false, image), 1);
  EXPECT_EQ(skin::FindSkinButtonIndex(index, inner.Hwnd()), 2);
  // Still one tool after the second attach. A new tool added beside the old one would make the
  // count 2.
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(text::Gbk(tip_of(inner.Hwnd())), text::Gbk("取组号"));

  // A button with a caption has its picture at the left, one without in
  // the middle.
  testpictures::Pixels p = testpictures::PrintClient(start.Hwnd());
  ASSERT_EQ(p.width, 80);
  // The button is 80 by 40 and has a caption, so (20, 20) falls on the picture at the left and x =
  // 60 on the text side.
  EXPECT_TRUE(Near(p.at(20, 20), kRed, 8)) << std::hex << p.at(20, 20);
  EXPECT_FALSE(Near(p.at(60, 20), kRed, 60)) << "the caption's side";
  HWND bare = form_->Get("按钮2").Hwnd();
  EXPECT_EQ(skin::AttachSkinToButton(bare, green, true, std::nullopt, std::nullopt, std::nullopt, false, image), 1);
  p = testpictures::PrintClient(bare);
  ASSERT_EQ(p.width, 60);
  // Centred in a button of 60 by 40, a 16-pixel picture covers x 22 to 37 and y 12 to 27. The
  // point (30, 20) is inside it and (8, 20) outside, which would be green had the picture been
  // stretched.
  EXPECT_TRUE(Near(p.at(30, 20), kGreen, 8)) << std::hex << p.at(30, 20);
  EXPECT_FALSE(Near(p.at(8, 20), kGreen, 60)) << "a 16-pixel picture stays at its size";

  // BM_CLICK makes the button go through a press and a release by itself. Exactly one click must
  // be counted, so the skin may neither swallow the notification nor repeat it.
  SendMessageW(start.Hwnd(), BM_CLICK, 0, 0);
  guitest::Pump();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SkinTest, AHiddenPanelsButtonAndContainerAreSkinnedWhenTheirWindowsComeNotBefore) {
  Skin({});
  gui::Control& console = form_->Get("控制台");
  gui::Control& inner = form_->Get("按钮3");
  // The panel is hidden before the form is first shown, so its window and that of the button
  // inside it are not there yet.
  console.SetVisible(false);
  guitest::ShowQuietly(window_);
  guitest::Pump();
  skin::NineGridImage image;
  skin::ResetNineGridImage(image);
  const std::string green = testpictures::MakePng(16, 16, [](int, int) { return 0xFF000000u | kGreen; });
  // Both calls take the control objects and not window handles, since there is no handle to give.
  // The request has to wait with the control until its window is made.
  skin::AttachSkinToContainerOnce(console, true, RGB(1, 2, 3), 255, false);
  skin::AttachSkinToButton(inner, green, true, "取组号", std::nullopt, std::nullopt, false, image);
  EXPECT_EQ(skin::SkinTooltipWindow(window_), nullptr) << "the tip came before its button";
  // Reads the stored handle directly from the control's state to see whether a window has been
  // made.
  EXPECT_EQ(gui::detail::StateOf(console).hwnd, nullptr) << "skinning made the hidden panel's window";

  console.SetVisible(true);
  // Showing the panel creates the windows, and the waiting requests must be carried out by then:
  // the checks below follow without another skin call and look at the container, the button's
  // style and place, the tip and the painted picture.
  ASSERT_NE(gui::detail::StateOf(inner).hwnd, nullptr);
  EXPECT_TRUE(skin::SkinContainerRegistered(console.Hwnd()));
  EXPECT_EQ(GetWindowLongPtrW(inner.Hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_EQ(skin::FindSkinButtonIndex(skin::FindSkinnedAncestorIndex(window_), inner.Hwnd()), 1);
  ASSERT_NE(skin::SkinTooltipWindow(window_), nullptr);
  EXPECT_EQ(SendMessageW(skin::SkinTooltipWindow(window_), TTM_GETTOOLCOUNT, 0, 0), 1);
  guitest::Pump();
  const testpictures::Pixels p = testpictures::PrintClient(inner.Hwnd());
  ASSERT_EQ(p.width, 60);
  EXPECT_TRUE(Near(p.at(16, 15), kGreen, 8)) << std::hex << p.at(16, 15);
}

TEST_F(SkinTest, ContainersRegisterOnceAndLayeredStyleAddsOnlyWhatIsMissing) {
  HWND console = form_->Get("控制台").Hwnd();
  skin::AttachSkinToContainerOnce(console, true, RGB(1, 2, 3), 255, false);
  // A request made by handle before the window is skinned is dropped, not kept for later, so it
  // has to be repeated after Skin.
  EXPECT_FALSE(skin::SkinContainerRegistered(console)) << "no skinned window yet";
  Skin({});
  skin::AttachSkinToContainerOnce(console, true, RGB(1, 2, 3), 255, false);
  // Repeating the call, even with a different last argument, must leave the container registered.
  skin::AttachSkinToContainerOnce(console, true, RGB(1, 2, 3), 255, true);
  EXPECT_TRUE(skin::SkinContainerRegistered(console));

  // The optional decides about WS_EX_TRANSPARENT alone. WS_EX_LAYERED is added in any case, while
  // nullopt and false both leave the transparent bit off and true adds it.
  skin::SetLayeredStyle(window_, std::nullopt);
  LONG_PTR ex = GetWindowLongPtrW(window_, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_FALSE(ex & WS_EX_TRANSPARENT);
  skin::SetLayeredStyle(window_, false);
  EXPECT_FALSE(GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  skin::SetLayeredStyle(window_, true);
  // The style is read again because ex still holds the value from before the last two calls.
  ex = GetWindowLongPtrW(window_, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_TRUE(ex & WS_EX_TRANSPARENT);
}

TEST_F(SkinTest, WindowTextComesBackAsGbk) {
  EXPECT_EQ(text::Gbk(skin::GetWindowTextString(window_)), text::Gbk("主窗口"));
  EXPECT_EQ(text::Gbk(skin::GetWindowTextString(form_->Get("按钮1").Hwnd())), text::Gbk("开 始"));
  // A window without text and a null handle both give an empty string, so callers cannot tell the
  // two apart by the result.
  EXPECT_EQ(skin::GetWindowTextString(form_->Get("按钮2").Hwnd()), "");
  EXPECT_EQ(skin::GetWindowTextString(nullptr), "");
}

TEST(NineGridImage, StartsEmptyAndResetClearsTheLoadedFlag) {
  skin::NineGridImage image;
  EXPECT_FALSE(image.Loaded());
  // The bytes are no real picture, so Loaded tells that a state was given data, not that the data
  // can be drawn.
  image.SetStatePicture(0, "bytes");
  EXPECT_TRUE(image.Loaded());
  skin::ResetNineGridImage(image);
  EXPECT_FALSE(image.Loaded());
  // Destroyed through its base, as the callers do.
  std::unique_ptr<skin::NineGridImage> owned = std::make_unique<skin::NineGridImage>();
  owned.reset();
}

}  // namespace
