// Skinned push buttons on real windows: which buttons the attach takes, the
// shared procedure's bookkeeping, a button that refuses the subclass, and
// the standard painter's looks probed on the window's composed picture.
#include "skin/push_button.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

class PushButtonTest : public SkinWindowFixture {
 protected:
  // A skinned window whose background picture is grey, as the painters see it.
  SkinWindowRecord& Skin(HWND w) { return SkinWithGreyPicture(w); }
};

// Waits while answering the messages other threads send to this thread's windows.
void WaitPumping(HANDLE event) {
  while (MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT | QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

TEST_F(PushButtonTest, AttachTakesPlainPushButtonsOnceAndMakesThemOwnerDrawn) {
  HWND w = MakeWindow();
  struct Child {
    DWORD style;
    bool taken;
  };
  const Child children[] = {{BS_PUSHBUTTON, true}, {BS_DEFPUSHBUTTON, true}, {BS_USERBUTTON, true},
                            {BS_OWNERDRAW, false}, {BS_AUTOCHECKBOX, false}, {BS_GROUPBOX, false},
                            {BS_PUSHBOX, false},   {BS_RADIOBUTTON, false}};
  std::vector<HWND> buttons;
  int y = 0;
  for (const Child& c : children) buttons.push_back(MakeChild(w, c.style, y += 26));
  SetSkinControlOptions(false, std::nullopt, std::nullopt);  // the skin takes no check box: only the attach below
  Skin(w);
  ResetSkinModuleOptions();
  const int index = FindSkinWindowIndex(w);
  AttachSkinToPushButtons(index, w);
  AttachSkinToPushButtons(index, w);
  int position = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int expected = children[i].taken ? ++position : 0;
    EXPECT_EQ(FindSkinButtonIndex(index, buttons[i]), expected) << i;
    EXPECT_EQ(Property(buttons[i], L"Hw_lbID"), expected) << i;
    if (!children[i].taken) continue;
    EXPECT_EQ(GetWindowLongPtrW(buttons[i], GWL_STYLE) & BS_OWNERDRAW, BS_OWNERDRAW) << i;
    EXPECT_EQ(Property(buttons[i], L"Kj_Jzzts"), 0x606060) << i;
    EXPECT_EQ(FindSkinButton(buttons[i])->kind, SkinButtonKind::kAnimated) << i;
  }
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kButtons).Count(), 3);  // once each, the first filling the blank

  SetSkinControlOptions(false, std::nullopt, std::nullopt);
  HWND late = MakeChild(w, BS_PUSHBUTTON, 250);
  AttachSkinToPushButtons(index, w);
  EXPECT_EQ(FindSkinButtonIndex(index, late), 0);  // auto-attach off
  ResetSkinModuleOptions();
}

TEST_F(PushButtonTest, ProcedureKeepsTheEntryCurrentAndDropsDoubleClicks) {
  HWND w = MakeWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10);
  Skin(w);
  AttachSkinToPushButtons(FindSkinWindowIndex(w), w);
  SkinButtonRecord& entry = *FindSkinButton(button);

  SendMessageW(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"新号"));
  EXPECT_EQ(entry.text, "新号");
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(entry.pressed);
  SendMessageW(button, BM_SETSTATE, FALSE, 0);  // ignored while the mouse button is held
  EXPECT_NE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(entry.pressed);
  SendMessageW(button, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

  // A double click's second press never reaches the button: no second push.
  SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

  SendMessageW(button, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(entry.focused);
  SendMessageW(button, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(entry.focused);
}

TEST_F(PushButtonTest, AButtonThatRefusesTheSubclassStaysPlainAndUnregistered) {
  HWND w = MakeWindow();
  Skin(w);
  HWND foreign = nullptr;
  HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A child owned by another thread: the common controls refuse to subclass it.
  std::thread owner([&] {
    foreign = MakeChild(w, BS_PUSHBUTTON, 10);
    SetEvent(made);
    while (WaitForSingleObject(done, 0) != WAIT_OBJECT_0) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(1);
    }
    DestroyWindow(foreign);
    SetEvent(made);
  });
  WaitPumping(made);
  ResetEvent(made);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToPushButtons(index, w);
  EXPECT_EQ(FindSkinButtonIndex(index, foreign), 0);
  EXPECT_EQ(Property(foreign, L"Hw_lbID"), 0);
  EXPECT_NE(GetWindowLongPtrW(foreign, GWL_STYLE) & 0xF, BS_OWNERDRAW);  // it still paints itself
  SendMessageW(foreign, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));  // and answers through its own procedure
  wchar_t text[4]{};
  GetWindowTextW(foreign, text, 4);
  EXPECT_STREQ(text, L"x");
  SetEvent(done);
  WaitPumping(made);
  owner.join();
  CloseHandle(made);
  CloseHandle(done);
}

TEST_F(PushButtonTest, StandardButtonChangesItsPixelsWithHoverFocusAndDisabledState) {
  HWND w = MakeWindow();
  HWND button = MakeChild(w, BS_PUSHBUTTON, 10, L"", 24);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToPushButtons(FindSkinWindowIndex(w), w);
  SkinButtonRecord& entry = *FindSkinButton(button);
  entry.kind = SkinButtonKind::kStandard;
  const RECT at = GetWindowRectInSkinWindow(button);
  const COLORREF grey = GetPixel(record.background_dc, at.left + 40, at.top + 12);
  auto probe = [&](int x, int y) { return GetPixel(record.composition_dc, at.left + x, at.top + y); };
  const int dcs = RegisteredMemoryDcCount();

  PaintSkinButton(button, 0);
  EXPECT_EQ(probe(40, 12), grey);  // an idle button without an idle body shows the picture behind it
  EXPECT_EQ(probe(0, 12), grey);
  PaintSkinButton(button, 1);
  EXPECT_EQ(probe(40, 12), grey);  // selected alone keeps the idle look

  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // the hover look: a lighter body and the outline
  const COLORREF hover_body = probe(40, 12);
  EXPECT_GT(GetRValue(hover_body), GetRValue(grey));
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));  // the dark outer outline
  SendMessageW(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(probe(40, 12), grey);

  PaintSkinButton(button, 16);  // focus: the same body without the hover layer
  const COLORREF focus_body = probe(40, 12);
  EXPECT_GT(GetRValue(focus_body), GetRValue(grey));
  EXPECT_LT(GetRValue(focus_body), GetRValue(hover_body));
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));

  entry.idle_body = true;
  PaintSkinButton(button, 0);
  EXPECT_EQ(probe(40, 12), grey);                       // the idle body is the two outlines only
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));  // the outline
  PaintSkinButton(button, 4 | 64);                      // disabled wins over hot: a faint grey shade only
  EXPECT_LT(GetRValue(probe(0, 12)), GetRValue(grey));  // with the idle body its black outline
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);            // every paint gives its DC back
}

}  // namespace
}  // namespace skin::core
