// Skinned edit boxes, combo boxes and toolbars on real windows: what the
// attaches take (once), the looks probed on the window's composed picture
// at the places the painters fix, input answered as by the plain controls,
// and nothing left behind when a control or its window is destroyed.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "platform/win32/subclass.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/edit_box.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

constexpr COLORREF kAccent = 0xDDCA22;

class EditComboTest : public SkinWindowFixture {
 protected:
  void SetUp() override { SetSkinControlOptions(true, 0, std::nullopt); }  // as every window set-up does
  void TearDown() override {
    SkinWindowFixture::TearDown();
    EXPECT_EQ(SkinEditRecordCount(), 0);
    ResetSkinModuleOptions();
  }
  SkinWindowRecord& Skin(HWND w) {
    ApplyWindowSkin(w, {});
    SkinWindowRecord& record = *SkinRecordOf(w);
    GiveGreyPicture(w, record);
    return record;
  }
  static HWND Make(const wchar_t* kind, DWORD style, DWORD ex_style, HWND parent, int x, int y, int width, int height,
                   const wchar_t* text = L"") {
    return CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
};

int Channel(COLORREF c, int which) { return which == 0 ? GetRValue(c) : which == 1 ? GetGValue(c) : GetBValue(c); }

// a over b at alpha (0-255), channel by channel, give or take rounding.
void ExpectBlend(COLORREF actual, COLORREF a, int alpha, COLORREF b, const char* where) {
  for (int ch = 0; ch < 3; ++ch) {
    const int expected = (Channel(a, ch) * alpha + Channel(b, ch) * (255 - alpha)) / 255;
    EXPECT_NEAR(Channel(actual, ch), expected, 3) << where << " channel " << ch;
  }
}

TEST_F(EditComboTest, EditFrameShowsIdleFocusAndHoverLinesOverThePicture) {
  HWND w = MakeWindow();
  HWND client_edge = Make(L"Edit", 0, WS_EX_CLIENTEDGE, w, 10, 10, 100, 24);
  HWND plain = Make(L"Edit", WS_BORDER, 0, w, 10, 50, 100, 24);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  const RECT at = GetWindowRectInSkinWindow(client_edge), plain_at = GetWindowRectInSkinWindow(plain);
  const COLORREF grey = GetPixel(record.background_dc, at.left, at.top + 12);
  auto probe = [&](const RECT& r, int x, int y) { return GetPixel(record.composition_dc, r.left + x, r.top + y); };
  const int dcs = RegisteredMemoryDcCount();

  PaintEditFrame(client_edge);
  ExpectBlend(probe(at, 0, 12), 0, 80, grey, "idle outer line");
  EXPECT_EQ(probe(at, 1, 12), grey) << "the rest of the ring is the picture (alpha 0 wash)";
  EXPECT_EQ(probe(at, 50, 12), 0u) << "the client area is keyed out of the composition";

  SendMessageW(client_edge, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(FindSkinEdit(client_edge)->focused);
  PaintEditFrame(client_edge);
  ExpectBlend(probe(at, 0, 12), kAccent, 180, grey, "focused outer line");

  SendMessageW(client_edge, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // the three-line hover look
  EXPECT_EQ(record.hover.painted_index, 1);
  EXPECT_EQ(record.hover.family, HoverFamily::kEdits);
  ExpectBlend(probe(at, 1, 12), kAccent, 180, grey, "hover inner line");
  const COLORREF white_then_accent =
      RGB((0xFF * 60 + GetRValue(grey) * 195) / 255, (0xFF * 60 + GetGValue(grey) * 195) / 255,
          (0xFF * 60 + GetBValue(grey) * 195) / 255);
  ExpectBlend(probe(at, 0, 12), kAccent, 90, white_then_accent, "hover outer line");

  SendMessageW(client_edge, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(record.hover.painted_index, 0);
  ExpectBlend(probe(at, 1, 12), 0, 0, grey, "hover look painted away");
  SendMessageW(client_edge, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(FindSkinEdit(client_edge)->focused);

  // An edit without a border style gets no lines and no ring (the edit control takes WS_BORDER off
  // and draws that border in its client area): the composition keeps what it had.
  ASSERT_EQ(GetEditBorderKind(plain), EditBorderKind::kNone);
  SendMessageW(plain, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(record.hover.painted_index, 2);
  EXPECT_EQ(probe(plain_at, 0, 12), 0u);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);  // every paint gives its DCs back
}

TEST_F(EditComboTest, EditErasesWithTheWashedPictureBehindItsClientArea) {
  HWND w = MakeWindow();
  HWND edit = Make(L"Edit", 0, WS_EX_CLIENTEDGE, w, 10, 10, 100, 24);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  const RECT client = GetClientRectInWindow(edit);
  EXPECT_EQ(client.left, 2);  // a client edge of two pixels on each side
  EXPECT_EQ(client.right - client.left, 96);
  HDC target = CreateRegisteredMemoryDc(96, 20);
  const COLORREF grey = GetPixel(record.background_dc, 12, 12);

  EXPECT_EQ(SendMessageW(edit, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0), 1);
  EXPECT_EQ(GetPixel(target, 40, 10), grey);                                           // alpha 0: the picture unchanged
  SetPropW(edit, L"Kj_bjystmd", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(128)));  // black at 128: darker
  SendMessageW(edit, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0);
  ExpectBlend(GetPixel(target, 40, 10), 0, 128, grey, "black tint");
  ReleaseMemoryDc(target);
}

}  // namespace
}  // namespace skin::core
