// The skinned form's frame under Wine: the hit tests find the laid-out caption
// buttons and status-bar items, the sizing cursors, a press that moves or
// sizes the window through the system's loops (driven by the mouse moves and
// the release the loop waits for), the caption buttons' actions, the docked
// children's layout, and the single buttons' own looks.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/caption_actions.hpp"
#include "skin/frame_hit.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

// Drains the queue five times with a 10 ms pause after each round, about 50 ms in all. A single
// drain would miss messages that handlers post or the window system delivers a little later. A
// press dispatched here runs its move or size loop inside DispatchMessageW, so Pump returns only
// after that loop has ended.
void Pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
}

// Sees posted messages only: a WM_SYSCOMMAND sent straight to the procedure never enters the
// queue. PM_NOREMOVE leaves the message in place for the next Pump.
bool SysCommandWaiting(HWND w) {
  MSG msg;
  return PeekMessageW(&msg, w, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_NOREMOVE) != 0;
}

// In screen coordinates, so differences between two calls give the distance moved.
RECT WindowRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

// Left and top of a client rectangle are 0, so right and bottom are its width and height.
RECT ClientOf(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  return r;
}

// A tool is found by the pair of owner window and id. The caption buttons' tools belong to the
// form, with the button's number as id; a single button's tool belongs to the button itself, with
// id 1. The zeroed buffer yields an empty string when the tip writes nothing.
std::wstring ToolText(HWND tip, HWND owner, UINT id) {
  wchar_t text[128] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = owner;
  tool.uId = id;
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  return text;
}

class FrameActionsTest : public SkinWindowFixture {
 protected:
  // A shown 400 x 300 form with minimise, maximise and close buttons (tool
  // tips on) and a status bar of two items.
  HWND MakeForm(WindowSkinOptions options = {}) {
    HWND w = MakeWindow();
    if (!options.framed) options.framed = true;
    options.status_bar_height = 24;
    options.status_items = std::vector<StatusBarItem>{{100}, {kShareWidth}};
    ApplyWindowSkin(w, options);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    SetForegroundWindow(w);
    // Lets the messages of showing and activating settle, so that the tests read final positions
    // and don't mix these messages with their own.
    Pump();
    return w;
  }
  // Presses at the client point and drives the loop the press starts: the
  // press is a real message (the loops start from its position) that the form
  // procedure answers, the cursor then goes to the point moved by (dx, dy),
  // one mouse move and the release follow.
  static void PressAndDrag(HWND w, int x, int y, int dx, int dy) {
    // The three messages are posted, not sent: a sent press would enter the system's loop at once,
    // with no release queued to end it. Everything the loop needs is in place before Pump
    // dispatches the press. For (200, 12) moved by (40, 30), the cursor stands 40 right and 30
    // below the press and the release carries (240, 42).
    POINT start{x, y};
    ClientToScreen(w, &start);
    SetCursorPos(start.x, start.y);
    PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SetCursorPos(start.x + dx, start.y + dy);
    PostMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y + dy));
    PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y + dy));
    Pump();
  }
};

TEST_F(FrameActionsTest, HitTestsFindTheLaidOutButtonsAndItems) {
  HWND w = MakeForm();
  // Record indices count from 1, with 0 for no record. The same holds for the button and item
  // numbers the hit tests return, hence the b - 1 and i - 1 when the vectors are read.
  const int index = FindSkinWindowIndex(w);
  SkinWindowRecord& record = *SkinRecordAt(index);
  ASSERT_EQ(record.caption_buttons.size(), 3u);
  for (int b = 1; b <= 3; ++b) {
    const Rect& r = record.caption_buttons[b - 1].bounds;
    const int x = r.x + r.width / 2, y = r.y + r.height / 2;
    EXPECT_EQ(HitTestCaptionButton(index, x, y), b);
    EXPECT_TRUE(PointInCaptionStrip(index, MAKELPARAM(x, y)));
    // The leftmost column of a button's bounds doesn't count as a hit.
    EXPECT_EQ(HitTestCaptionButton(index, r.x, y), 0) << "on the border";
  }
  EXPECT_EQ(FindMaximizeButton(index), 2);
  ASSERT_EQ(record.status_bar.items.size(), 2u);
  for (int i = 1; i <= 2; ++i) {
    const Rect& r = record.status_bar.items[i - 1];
    EXPECT_EQ(HitTestStatusBarItem(index, r.x + r.width / 2, r.y + r.height / 2), i);
  }
  // A point in the middle of the body, well above the status bar.
  EXPECT_EQ(HitTestStatusBarItem(index, 200, 150), 0);
  // The words of a packed point are signed: above the client is not the strip.
  const Rect& close = record.caption_buttons[2].bounds;
  EXPECT_FALSE(PointInCaptionStrip(index, MAKELPARAM(close.x + 5, -1)));
  // No record, no hits.
  EXPECT_EQ(HitTestCaptionButton(0, close.x + 5, 10), 0);
  // The test makes a single form, so index + 1 lies past the last record.
  EXPECT_EQ(HitTestCaptionButton(index + 1, close.x + 5, 10), 0);
  EXPECT_FALSE(PointInCaptionStrip(0, MAKELPARAM(close.x + 5, 10)));
  EXPECT_EQ(FindMaximizeButton(index + 1), 0);
  // The point is in the status bar's band, which runs from 300 - 24 = 276 downwards, so the 0
  // comes from the index and not from the place.
  EXPECT_EQ(HitTestStatusBarItem(index + 1, 50, 284), 0);
}

TEST_F(FrameActionsTest, SizingCursorsOnTheEdges) {
  HWND w = MakeForm();
  HWND fixed = MakeForm({.resizable = false});
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  struct Case {
    HWND window;
    int x, y;
    const wchar_t* cursor;  // nullptr: left alone
  };
  // The client is 400 x 300. The corners are wider than a single pixel: (2, 5) and (398, 296)
  // already give the diagonal cursor. (200, 285) is on the status bar but still clear of the
  // bottom edge. The form that is not resizable gets no sizing cursor at points where the other
  // one does.
  const Case cases[] = {
      {w, 2, 150, IDC_SIZEWE},     {w, 2, 5, IDC_SIZENWSE},    {w, 200, 299, IDC_SIZENS},
      {w, 398, 296, IDC_SIZENWSE}, {w, 200, 150, nullptr},     {w, 200, 285, nullptr},  // the status bar
      {fixed, 2, 150, nullptr},    {fixed, 200, 299, nullptr},
  };
  for (const Case& c : cases) {
    // Set afresh for each case, so that a cursor left by the case before can't pass for the right
    // answer, and an untouched arrow shows that nothing was set. Comparing handles works because
    // LoadCursorW returns the same shared handle for a system cursor.
    SetCursor(arrow);
    SetSizingCursor(FindSkinWindowIndex(c.window), MAKELPARAM(c.x, c.y), ClientOf(c.window));
    EXPECT_EQ(GetCursor(), c.cursor ? LoadCursorW(nullptr, c.cursor) : arrow) << c.x << "," << c.y;
  }
}

TEST_F(FrameActionsTest, CaptionDragMovesAndAnEdgeSizes) {
  HWND w = MakeForm();
  SkinWindowRecord& record = *SkinRecordOf(w);
  const RECT before = WindowRect(w);
  // Cleared first, so that a set flag after the drag could only come from the drag.
  record.recompose_needed = false;
  PressAndDrag(w, 200, 12, 40, 30);  // the caption band
  RECT after = WindowRect(w);
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 30);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_FALSE(record.recompose_needed) << "a move composes nothing anew";

  PressAndDrag(w, 398, 150, 50, 0);  // the right edge
  const RECT sized = WindowRect(w);
  EXPECT_EQ(sized.left, after.left);
  EXPECT_EQ(sized.right - after.right, 50);
  EXPECT_EQ(sized.bottom - sized.top, after.bottom - after.top);
  // A sizing start asks for a new composition, which the next paint makes.
  EXPECT_EQ(record.last_composed_width, ClientOf(w).right) << "the sized form is composed anew";

  // The form is now 450 wide and its height is unchanged, so y 298 is still on the bottom edge.
  PressAndDrag(w, 200, 298, 0, 20);  // the bottom edge
  EXPECT_EQ(WindowRect(w).bottom - sized.bottom, 20);

  // A hidden control under the body is no control to press on.
  HWND hidden = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_PUSHBUTTON, 150, 120, 100, 60, w, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hidden, nullptr);
  const RECT body = WindowRect(w);
  PressAndDrag(w, 200, 150, -20, 10);
  EXPECT_EQ(WindowRect(w).left - body.left, -20);
  EXPECT_EQ(WindowRect(w).top - body.top, 10);
}

TEST_F(FrameActionsTest, PressesThatNeitherSizeNorMove) {
  HWND w = MakeForm();
  HWND child = MakeChild(w, BS_PUSHBUTTON, 100);
  ASSERT_NE(child, nullptr);
  const RECT start = WindowRect(w);
  // The press is posted to the form and not to the child, so the form's own handling has to notice
  // the child under the point.
  PressAndDrag(w, 20, 110, 40, 30);  // on a child control
  EXPECT_EQ(WindowRect(w).left, start.left);
  PressAndDrag(w, 200, 285, 40, 30);  // on the status bar
  EXPECT_EQ(WindowRect(w).left, start.left);
  const Rect& close = SkinRecordOf(w)->caption_buttons[2].bounds;
  PressAndDrag(w, close.x + 5, 10, 40, 30);  // on a caption button
  EXPECT_EQ(WindowRect(w).left, start.left);
  // Only the record's flag is set; the window itself keeps its normal size. The flag alone must
  // therefore stop both the move from the caption and the sizing from the left edge, which is why
  // left and right are both compared.
  SkinRecordOf(w)->maximized = true;  // the skin keeps a maximised window where it is
  PressAndDrag(w, 200, 12, 40, 30);
  PressAndDrag(w, 2, 150, 40, 0);
  EXPECT_EQ(WindowRect(w).left, start.left);
  EXPECT_EQ(WindowRect(w).right, start.right);
  SkinRecordOf(w)->maximized = false;

  HWND body_fixed = MakeForm({.framed = false, .drag_from_client = false});
  const RECT fixed_start = WindowRect(body_fixed);
  PressAndDrag(body_fixed, 200, 150, 40, 30);
  EXPECT_EQ(WindowRect(body_fixed).left, fixed_start.left);
}

TEST_F(FrameActionsTest, AWindowThatIsNotSizableIsMovedFromItsEdge) {
  HWND w = MakeForm({.resizable = false});
  const RECT before = WindowRect(w);
  // The same point and drag that widen a sizable form by 50 here shift the whole window by 50.
  PressAndDrag(w, 398, 150, 50, 0);
  const RECT after = WindowRect(w);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(after.left - before.left, 50);
}

TEST_F(FrameActionsTest, CaptionButtonsMinimiseMaximiseRestoreAndClose) {
  HWND w = MakeForm();
  const int index = FindSkinWindowIndex(w);
  SkinWindowRecord& record = *SkinRecordAt(index);
  const RECT normal = WindowRect(w);
  const HWND tips = record.caption_tooltips.Handle();
  ASSERT_NE(tips, nullptr);

  record.recompose_needed = false;
  // Button 2 is the maximise button. The record's flag, the button's text and the tool tip change
  // during the call, while the window follows only when the posted command is dispatched.
  CaptionButtonAction(index, 2);
  EXPECT_TRUE(record.maximized);
  EXPECT_TRUE(record.recompose_needed);
  EXPECT_EQ(record.caption_buttons[1].tooltip, "还原");
  EXPECT_EQ(ToolText(tips, w, 2), L"还原");
  EXPECT_FALSE(IsZoomed(w)) << "posted: nothing happens before the click is handled";
  Pump();
  EXPECT_TRUE(IsZoomed(w));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT maximized = WindowRect(w);
  // The window has to cover the work area; it may reach beyond it, so the edges are not compared
  // for equality.
  EXPECT_LE(maximized.left, work.left);
  EXPECT_LE(maximized.top, work.top);
  EXPECT_GE(maximized.right, work.right);
  EXPECT_GE(maximized.bottom, work.bottom);

  CaptionButtonAction(index, 2);
  EXPECT_FALSE(record.maximized);
  EXPECT_EQ(record.caption_buttons[1].tooltip, "最大化");
  EXPECT_EQ(ToolText(tips, w, 2), L"最大化");
  Pump();
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_EQ(WindowRect(w).left, normal.left);
  EXPECT_EQ(WindowRect(w).right, normal.right);

  CaptionButtonAction(index, 1);
  EXPECT_TRUE(record.minimized);
  EXPECT_FALSE(IsIconic(w));
  Pump();
  EXPECT_TRUE(IsIconic(w));
  // Restored directly and not through a caption button, so the flag is put back by hand.
  ShowWindow(w, SW_RESTORE);
  record.minimized = false;

  // Closing is posted too, so the window outlives the call. Once Pump has destroyed it the record
  // is gone as well, and neither record nor index may be used after that.
  CaptionButtonAction(index, 3);
  EXPECT_TRUE(IsWindow(w));
  Pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(SkinWindowCount(), 0);
}

TEST_F(FrameActionsTest, RoutinesOfTheHelpMenuAndFurtherButtons) {
  HWND w = MakeForm({.help_button = true, .main_menu_button = true});
  const int index = FindSkinWindowIndex(w);
  SkinWindowRecord& record = *SkinRecordAt(index);
  ASSERT_EQ(record.caption_buttons[0].kind, CaptionButtonKind::kHelp);
  ASSERT_EQ(record.caption_buttons[1].kind, CaptionButtonKind::kMainMenu);
  // Without routines the buttons do nothing; neither do indices off the list.
  for (int b : {1, 2, 0, static_cast<int>(record.caption_buttons.size()) + 1}) CaptionButtonAction(index, b);
  CaptionButtonAction(index + 1, 1);
  EXPECT_FALSE(SysCommandWaiting(w));
  EXPECT_FALSE(record.maximized);

  int help = 0, menu = 0, further = 0;
  record.help_routine = [&] { ++help; };
  record.main_menu_routine = [&] { ++menu; };
  CaptionButtonRecord extra;
  extra.kind = CaptionButtonKind::kCustom;
  extra.routine = [&] { ++further; };
  record.caption_buttons.push_back(extra);
  // Read after the push_back: button numbers count from 1, so the new size is the number of the
  // button just added.
  const int extra_index = static_cast<int>(record.caption_buttons.size());
  CaptionButtonAction(index, 1);
  CaptionButtonAction(index, 2);
  CaptionButtonAction(index, extra_index);
  EXPECT_EQ(help, 1);
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(further, 1);
  EXPECT_FALSE(SysCommandWaiting(w));

  // A routine that closes its own window runs to its end.
  record.main_menu_routine = [w, &menu] {
    DestroyWindow(w);
    ++menu;
  };
  CaptionButtonAction(index, 2);
  EXPECT_EQ(menu, 2);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(SkinWindowCount(), 0);
}

TEST_F(FrameActionsTest, DockedChildrenFollowTheClient) {
  HWND w = MakeForm();
  const int index = FindSkinWindowIndex(w);
  HWND a = MakeChild(w, BS_PUSHBUTTON, 40);
  HWND b = MakeChild(w, BS_PUSHBUTTON, 80);
  HWND gone = MakeChild(w, BS_PUSHBUTTON, 120);
  // Leaves a stale handle for the list. Neither it nor the null entry may keep b, which comes
  // after them, from being laid out.
  DestroyWindow(gone);
  // Each entry gives the child, its top, its left and a flag that takes 2 more off the bottom. For
  // a, top 30 and left 10 are used as given and the bottom is 300 - 24 - 2 = 274. For b, a left of
  // 0 becomes 2, inside the border, and the bottom is 272.
  SkinRecordAt(index)->docked_children = {
      {a, 30, 10, false}, {nullptr, 0, 0, true}, {gone, 0, 0, true}, {b, 40, 0, true}};
  LayOutDockedChildren(index);
  auto place = [w](HWND child) {
    RECT r = WindowRect(child);
    // Treats the rectangle as two points, which converts both corners from screen to client
    // coordinates.
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT pa = place(a), pb = place(b);
  EXPECT_EQ(pa.left, 10);
  EXPECT_EQ(pa.top, 30);
  EXPECT_EQ(pa.right, 398);
  EXPECT_EQ(pa.bottom, 300 - 24 - 2);
  EXPECT_EQ(pb.left, 2);
  EXPECT_EQ(pb.top, 40);
  EXPECT_EQ(pb.right, 398);
  EXPECT_EQ(pb.bottom, 300 - 24 - 4);
  LayOutDockedChildren(index + 1);  // no record: nothing
}

TEST_F(FrameActionsTest, SingleButtonsGetTheirOwnLookOnce) {
  // This parent has no skin, so its child must be refused, and refused before any property is set
  // on it.
  HWND plain = MakeWindow(WS_POPUP);
  HWND outside = MakeChild(plain, BS_PUSHBUTTON, 10);
  NineGridImage unloaded;
  unloaded.Reset();
  const std::string picture = testpictures::MakePng(16, 16, [](int, int) { return 0xFF00FF00u; });
  EXPECT_FALSE(AttachSkinToButton(outside, picture, true, "提示", std::nullopt, std::nullopt, true, unloaded));
  EXPECT_EQ(Property(outside, win32::property::kOwnIndex), 0);
  EXPECT_EQ(Property(outside, win32::property::kTextColour), 0);
  EXPECT_FALSE(AttachSkinToButton(nullptr, picture, true, std::nullopt, std::nullopt, std::nullopt, true, unloaded));

  HWND w = MakeForm();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 40, L"开始");
  ASSERT_TRUE(AttachSkinToButton(button, picture, true, "开始选号", std::nullopt, std::nullopt, true, unloaded));
  // Kept as a reference through the later calls; they must update this entry in place, not replace
  // it.
  SkinButtonRecord& entry = *FindSkinButton(button);
  EXPECT_EQ(entry.kind, SkinButtonKind::kStandard);
  EXPECT_EQ(entry.icon, picture);
  EXPECT_TRUE(entry.icon_beside);
  EXPECT_TRUE(entry.idle_body);
  EXPECT_FALSE(entry.glow_color.has_value());
  EXPECT_FALSE(entry.grid_picture.IsLoaded());
  EXPECT_EQ(entry.text, "开始");
  // No text colour was given, so the property reads 0.
  EXPECT_EQ(Property(button, win32::property::kTextColour), 0);
  EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  const win32::SubclassId subclass = entry.subclass;
  const HWND tip = entry.tooltip.Handle();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(ToolText(tip, button, 1), L"开始选号");

  // Again, with a new text, colours and a loaded nine-grid picture: the same
  // entry, subclass and tool, the new values.
  SetWindowTextW(button, L"停止");
  NineGridImage grid;
  grid.Load(testpictures::MakePng(30, 30, [](int, int) { return 0xFF808080u; }));
  ASSERT_TRUE(grid.IsLoaded());
  ASSERT_TRUE(AttachSkinToButton(button, picture, false, "停止选号", 0x0000FF, 0xFFFFFF, false, grid));
  EXPECT_EQ(FindSkinButton(button), &entry);
  EXPECT_EQ(entry.subclass, subclass);
  EXPECT_EQ(entry.text, "停止");
  EXPECT_FALSE(entry.icon_beside);
  EXPECT_FALSE(entry.idle_body);
  EXPECT_EQ(entry.glow_color, std::optional<ColorRef>{0xFFFFFF});
  EXPECT_EQ(Property(button, win32::property::kTextColour), 0x0000FF);
  EXPECT_TRUE(entry.grid_picture.IsLoaded());
  EXPECT_EQ(entry.tooltip.Handle(), tip);
  // The second call changed the text of the existing tool and did not add another.
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(ToolText(tip, button, 1), L"停止选号");
  // An unloaded picture and no tip text leave picture and tip as they are.
  ASSERT_TRUE(AttachSkinToButton(button, picture, true, std::nullopt, std::nullopt, std::nullopt, true, unloaded));
  EXPECT_TRUE(entry.grid_picture.IsLoaded());
  EXPECT_EQ(ToolText(tip, button, 1), L"停止选号");
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kButtons).Count(), 1);
}

TEST_F(FrameActionsTest, ACheckBoxGivenItsOwnLookIsPaintedAsAPushButton) {
  HWND w = MakeForm();
  HWND box = MakeChild(w, BS_AUTOCHECKBOX, 40, L"复选");
  // Gives the box its check box entry first, so that the next call has to turn an existing entry
  // into a standard one.
  AttachSkinToCheckBoxesAndRadios(FindSkinWindowIndex(w), w);
  ASSERT_NE(FindSkinButton(box), nullptr);
  ASSERT_EQ(FindSkinButton(box)->kind, SkinButtonKind::kCheckBox);
  NineGridImage unloaded;
  unloaded.Reset();
  ASSERT_TRUE(AttachSkinToButton(box, {}, true, std::nullopt, std::nullopt, std::nullopt, true, unloaded));
  EXPECT_EQ(FindSkinButton(box)->kind, SkinButtonKind::kStandard);
  EXPECT_EQ(GetWindowLongPtrW(box, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  // Filled by hand to call the drawing directly, without waiting for a WM_DRAWITEM. The zeroed
  // item state means neither pressed, focused nor disabled.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.hwndItem = box;
  const win32::WindowDc dc(box);
  item.hDC = dc;
  GetClientRect(box, &item.rcItem);
  EXPECT_TRUE(DrawOwnerDrawnButton(item));
}

TEST_F(FrameActionsTest, WindowTextIsGbk) {
  HWND w = MakeWindow(WS_POPUP);
  SetWindowTextW(w, L"主窗口");
  // The expected text is a narrow literal, so the check holds only while narrow literals are
  // compiled to the encoding the function returns.
  EXPECT_EQ(GetWindowTextString(w), "主窗口");
  SetWindowTextW(w, L"");
  EXPECT_EQ(GetWindowTextString(w), "");
  EXPECT_EQ(GetWindowTextString(nullptr), "");
}

}  // namespace
}  // namespace skin::core
