// Skinned edit boxes, combo boxes and toolbars on real windows: what the
// attaches take (once), the looks probed on the window's composed picture
// at the places the painters fix, input answered as by the plain controls,
// and nothing left behind when a control or its window is destroyed.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/background_painter.hpp"
#include "skin/combo_box.hpp"
#include "skin/common_control.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/options.hpp"
#include "skin/edit_box.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/toolbar.hpp"

namespace skin::core {
namespace {

// COLORREF holds its bytes as blue, green, red from the top down, so this is red 0x22, green 0xCA,
// blue 0xDD: a light blue. Probes can tell it from the grey picture because its red is low while
// its blue is high.
constexpr COLORREF kAccent = 0xDDCA22;

// Shared set-up for the edit and combo tests, and the base of the toolbar tests. A test creates
// its controls, calls Skin on the window, runs an attach by window index, then paints or sends
// messages and probes the record's composite_dc against the untouched frame_buffer_dc.
class EditComboTest : public SkinWindowFixture {
 protected:
  // The first argument is auto-attach. A value in the second, even 0, turns transparent controls
  // on with that tint alpha, while std::nullopt leaves the controls opaque; several tests switch
  // between the two.
  void SetUp() override { SetSkinControlOptions(true, 0, std::nullopt); }  // as every window set-up does
  void TearDown() override {
    // The base tear-down has to come first. Most tests leave their windows standing, so the record
    // counts below can reach zero only once those windows are gone.
    SkinWindowFixture::TearDown();
    EXPECT_EQ(SkinEditRecordCount(), 0);
    EXPECT_EQ(SkinComboRecordCount(), 0);
    // The options are module-wide, and tests change them half way through. Without this reset the
    // last setting would carry over into the next test.
    ResetSkinModuleOptions();
  }
  // Must run before any attach, since the attaches take the index of a window that already has a
  // record. The reference stays tied to that window's record, so don't use it after the window is
  // destroyed.
  SkinWindowRecord& Skin(HWND w) {
    ApplyWindowSkin(w, {});
    SkinWindowRecord& record = *SkinRecordOf(w);
    // Tests compare the composition with pixels of this picture, so it has to be in place before
    // anything is painted.
    GiveGreyPicture(w, record);
    return record;
  }
  // Adds WS_CHILD and WS_VISIBLE to the given style. The size is that of the whole control with
  // its border: an edit of 100 x 24 with a client edge has a client area of 96 x 20.
  static HWND Make(const wchar_t* kind, DWORD style, DWORD ex_style, HWND parent, int x, int y, int width, int height,
                   const wchar_t* text = L"") {
    return CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  // Fills the combo with three items at indexes 0 to 2, in the order of the list below. A negative
  // selection leaves nothing chosen, which some tests need as their starting point.
  static HWND MakeCombo(HWND parent, DWORD style, int y, int selected = -1) {
    // For a combo box with a drop-down the height of 200 includes the opened list. The closed
    // control is as high as its font makes it, so tests read its real rectangle instead of
    // assuming one.
    HWND combo = Make(L"ComboBox", style, 0, parent, 10, y, 120, 200);
    for (const wchar_t* item : {L"百位", L"十位", L"个位"})
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    if (selected >= 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    return combo;
  }
};

std::wstring Text(HWND w) {
  // Room for 63 characters and the terminator; a longer text would come back cut. The texts
  // compared here are a few characters long.
  wchar_t text[64]{};
  GetWindowTextW(w, text, 64);
  return text;
}

int Channel(COLORREF c, int which) { return which == 0 ? GetRValue(c) : which == 1 ? GetGValue(c) : GetBValue(c); }

// a over b at alpha (0-255), channel by channel, give or take rounding.
void ExpectBlend(COLORREF actual, COLORREF a, int alpha, COLORREF b, const char* where) {
  for (int ch = 0; ch < 3; ++ch) {
    // Integer arithmetic that cuts the remainder. Accent red 34 at alpha 180 over 200 gives (34 *
    // 180 + 200 * 75) / 255 = 82. Alpha 0 expects b itself and alpha 255 expects a itself, and
    // some callers use that for a plain comparison with tolerance.
    const int expected = (Channel(a, ch) * alpha + Channel(b, ch) * (255 - alpha)) / 255;
    // The tolerance of 3 absorbs rounding, which adds up where a painter lays one blend on
    // another.
    EXPECT_NEAR(Channel(actual, ch), expected, 3) << where << " channel " << ch;
  }
}

// Pins the numbering that the other calls depend on: places in a family's list start at 1, edits
// and combos are counted apart, and 0 is left to mean not attached.
TEST_F(EditComboTest, AttachTakesEditsOnceAndTheCombosWithTheirOwnEdits) {
  HWND w = MakeWindow();
  HWND first = Make(L"Edit", 0, WS_EX_CLIENTEDGE, w, 10, 10, 100, 24);
  HWND second = Make(L"Edit", WS_BORDER, 0, w, 10, 40, 100, 24);
  HWND drop_down = MakeCombo(w, CBS_DROPDOWN, 70);
  HWND drop_list = MakeCombo(w, CBS_DROPDOWNLIST, 100, 1);
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  // The attach walks the children of the given parent, so the controls must exist by now. One
  // created later needs another run, as the combo and the edit further down show.
  AttachSkinToEditsAndCombos(index, w);
  AttachSkinToEditsAndCombos(index, w);  // a second run over the parent does nothing

  // A CBS_DROPDOWN combo creates an edit as its own child, while the CBS_DROPDOWNLIST one has
  // none. That makes three edits in this window although the test created only two.
  HWND inner = FindWindowExW(drop_down, nullptr, L"Edit", nullptr);
  ASSERT_NE(inner, nullptr);
  const HWND edits[] = {first, second, inner};
  // The place found by search and the place stored as a window property have to agree, hence both
  // are checked for each edit. The array is in the expected attach order, so entry i has place i +
  // 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(FindSkinEditIndex(index, edits[i]), i + 1) << i;
    EXPECT_EQ(Property(edits[i], win32::property::kOwnIndex), i + 1) << i;
    EXPECT_EQ(Property(edits[i], win32::property::kWindowIndex), index) << i;
    EXPECT_EQ(Property(edits[i], win32::property::kTextColour), 0) << i;
    EXPECT_EQ(Property(edits[i], win32::property::kDisabledTextColour), 0x606060) << i;
  }
  // The second run must not have added entries: a count of 6 here would mean that the edits had
  // been taken twice.
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kEdits).Count(), 3);  // the first filled the blank entry
  EXPECT_EQ(FindSkinComboIndex(index, drop_down), 1);
  EXPECT_EQ(FindSkinComboIndex(index, drop_list), 2);
  EXPECT_EQ(Property(drop_list, win32::property::kOwnIndex), 2);
  EXPECT_EQ(SkinComboRecordCount(), 2);
  EXPECT_EQ(Text(drop_list), L"十位");  // the selected item's text is the combo's own

  // A combo's own edit is skinned only with transparent controls on; nothing at all with auto-attach off.
  SetSkinControlOptions(true, std::nullopt, std::nullopt);
  HWND opaque = MakeCombo(w, CBS_DROPDOWN, 130);
  AttachSkinToEditsAndCombos(index, w);
  // The run takes the new combo as third and leaves the two attached before in their places. Its
  // own edit stays plain, as the next check shows.
  EXPECT_EQ(FindSkinComboIndex(index, opaque), 3);
  EXPECT_EQ(FindSkinEdit(FindWindowExW(opaque, nullptr, L"Edit", nullptr)), nullptr);
  SetSkinControlOptions(false, 0, std::nullopt);
  HWND late = Make(L"Edit", 0, 0, w, 10, 160, 100, 24);
  AttachSkinToEditsAndCombos(index, w);
  EXPECT_EQ(FindSkinEdit(late), nullptr);
}

// Follows one edit through the idle, focused and hovered looks by probing the two columns of its
// left border, x 0 (outer) and x 1 (inner), at half height. A second edit shows the case without a
// border.
TEST_F(EditComboTest, EditFrameShowsIdleFocusAndHoverLinesOverThePicture) {
  HWND w = MakeWindow();
  HWND client_edge = Make(L"Edit", 0, WS_EX_CLIENTEDGE, w, 10, 10, 100, 24);
  HWND plain = Make(L"Edit", WS_BORDER, 0, w, 10, 50, 100, 24);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  const RECT at = GetWindowRectInSkinWindow(client_edge), plain_at = GetWindowRectInSkinWindow(plain);
  // Taken from the skin's picture at the very place the border covers, so the expected blends
  // don't depend on what grey the picture has.
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left, at.top + 12);
  auto probe = [&](const RECT& r, int x, int y) { return GetPixel(record.composite_dc, r.left + x, r.top + y); };
  // The baseline is read after the window was skinned, so that it includes the memory DCs the
  // window keeps for itself.
  const int dcs = RegisteredMemoryDcCount();

  PaintEditFrame(client_edge);
  // Black at alpha 80 leaves 175/255 of the picture: a grey of 200 would become 137.
  ExpectBlend(probe(at, 0, 12), 0, 80, grey, "idle outer line");
  EXPECT_EQ(probe(at, 1, 12), grey) << "the rest of the ring is the picture (alpha 0 wash)";
  EXPECT_EQ(probe(at, 50, 12), 0u) << "the client area is keyed out of the composition";

  // Sent directly, the message runs the edit's handlers without depending on which window the
  // desktop has really given the focus.
  SendMessageW(client_edge, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(FindSkinEdit(client_edge)->focused);
  PaintEditFrame(client_edge);
  ExpectBlend(probe(at, 0, 12), kAccent, 180, grey, "focused outer line");

  // The edit still counts as focused here, so this also shows that the hover look goes before the
  // focus look.
  SendMessageW(client_edge, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // the three-line hover look
  EXPECT_EQ(record.hover.painted_index, 1);
  EXPECT_EQ(record.hover.family, HoverFamily::kEdits);
  ExpectBlend(probe(at, 1, 12), kAccent, 180, grey, "hover inner line");
  // The outer hover line is two layers: white at 60 over the picture, then the accent at 90 over
  // that. With a grey of 200 the first gives (255 * 60 + 200 * 195) / 255 = 212, and the accent's
  // red of 34 then brings the red channel to 149.
  const COLORREF white_then_accent =
      RGB((0xFF * 60 + GetRValue(grey) * 195) / 255, (0xFF * 60 + GetGValue(grey) * 195) / 255,
          (0xFF * 60 + GetBValue(grey) * 195) / 255);
  ExpectBlend(probe(at, 0, 12), kAccent, 90, white_then_accent, "hover outer line");

  SendMessageW(client_edge, WM_MOUSELEAVE, 0, 0);
  // Zero means that no control is painted as hovered, which is possible because places in the
  // lists start at 1.
  EXPECT_EQ(record.hover.painted_index, 0);
  // With alpha 0 this expects the bare picture. The inner line is probed because the outer one
  // still carries a line for the focus, which has not been taken away yet.
  ExpectBlend(probe(at, 1, 12), 0, 0, grey, "hover look painted away");
  SendMessageW(client_edge, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(FindSkinEdit(client_edge)->focused);

  // An edit without a border style gets no lines and no ring (the edit control takes WS_BORDER off
  // and draws that border in its client area): the composition keeps what it had.
  ASSERT_EQ(GetEditBorderKind(plain), EditBorderKind::kNone);
  SendMessageW(plain, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // The hover is recorded for the second edit even though it has nothing to draw. The record
  // follows the mouse, not the pixels.
  EXPECT_EQ(record.hover.painted_index, 2);
  // Nothing has painted at this place yet, so the composition still has its initial 0 there; any
  // line or ring would have changed it.
  EXPECT_EQ(probe(plain_at, 0, 12), 0u);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);  // every paint gives its DCs back
}

// Finds repaints by their effect: a marker pixel is put into the composition, and it survives only
// as long as nobody paints over it.
TEST_F(EditComboTest, EditHoverPaintsOnceAndComesBackOnlyAfterALeave) {
  HWND w = MakeWindow();
  HWND edit = Make(L"Edit", 0, WS_EX_CLIENTEDGE, w, 10, 10, 100, 24);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  const RECT at = GetWindowRectInSkinWindow(edit);
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left, at.top + 12);
  const int x = at.left + 1, y = at.top + 12;  // the hover look's inner line
  // A colour that neither the grey picture nor a blend of the accent over it gives, so finding it
  // again proves that no paint took place.
  const COLORREF marker = RGB(1, 2, 3);

  SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ExpectBlend(GetPixel(record.composite_dc, x, y), kAccent, 180, grey, "hovered");
  SetPixel(record.composite_dc, x, y, marker);
  SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));  // within the same edit: no repaint
  EXPECT_EQ(GetPixel(record.composite_dc, x, y), marker);
  // A wParam of 1 asks for the whole frame rather than a region. This paint wipes the marker and
  // brings back the idle inner line, which is the bare picture.
  SendMessageW(edit, WM_NCPAINT, 1, 0);  // a frame paint under the mouse drops the hover look
  EXPECT_EQ(GetPixel(record.composite_dc, x, y), grey);
  // The mouse never left, so the edit still counts as hovered and the move starts no paint. The
  // leave further down is what clears that state and lets the next move paint again.
  SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(7, 5));
  EXPECT_EQ(GetPixel(record.composite_dc, x, y), grey) << "the hover look waits for the next entry";
  SendMessageW(edit, WM_MOUSELEAVE, 0, 0);
  SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ExpectBlend(GetPixel(record.composite_dc, x, y), kAccent, 180, grey, "hovered again");
}

TEST_F(EditComboTest, EditErasesWithTheWashedPictureBehindItsClientArea) {
  HWND w = MakeWindow();
  HWND edit = Make(L"Edit", 0, WS_EX_CLIENTEDGE, w, 10, 10, 100, 24);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  // GetClientRectInWindow counts from the control's own top left corner, so the left value is the
  // border width: 2, and 100 - 2 - 2 leaves 96.
  const RECT client = GetClientRectInWindow(edit);
  EXPECT_EQ(client.left, 2);  // a client edge of two pixels on each side
  EXPECT_EQ(client.right - client.left, 96);
  // As large as the client area, since WM_ERASEBKGND fills that. Painting into a DC of the test's
  // own keeps the screen and other windows out of the result.
  HDC target = CreateRegisteredMemoryDc(96, 20);
  // This place and the one probed in the target don't correspond, so the comparison relies on the
  // picture having the same grey at both.
  const COLORREF grey = GetPixel(record.frame_buffer_dc, 12, 12);

  // The answer 1 tells the system that the background is done, so that it doesn't erase once more
  // over the picture.
  EXPECT_EQ(SendMessageW(edit, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0), 1);
  EXPECT_EQ(GetPixel(target, 40, 10), grey);                                           // alpha 0: the picture unchanged
  // The property is read at each erase, so a new alpha takes effect without attaching again. At
  // 128 black leaves 127/255 of the picture, about half its brightness.
  SetPropW(edit, win32::property::kBackgroundAlpha,
           reinterpret_cast<HANDLE>(static_cast<INT_PTR>(128)));  // black at 128: darker
  SendMessageW(edit, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0);
  ExpectBlend(GetPixel(target, 40, 10), 0, 128, grey, "black tint");
  ReleaseMemoryDc(target);
}

// The skin's handlers must pass keyboard input on to the controls. Typing, choosing, the
// notification to the parent and the reported text are checked through the ordinary messages.
TEST_F(EditComboTest, TypingAndChoosingWorkAsOnPlainControls) {
  HWND w = MakeWindow();
  HWND edit = Make(L"Edit", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, w, 10, 10, 100, 24);
  HWND drop_down = MakeCombo(w, CBS_DROPDOWN, 50);
  HWND drop_list = MakeCombo(w, CBS_DROPDOWNLIST, 90, 0);
  Skin(w);
  int selection_changes = 0;
  // Counts the notifications at the parent, where an application would receive them. Every message
  // is passed on, so the skin on the same window keeps working.
  win32::Subclass(w, [&](const win32::WindowMessage& m) {
    if (m.msg == WM_COMMAND && HIWORD(m.wparam) == CBN_SELCHANGE) ++selection_changes;
    return win32::CallNext(m);
  });
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);

  // The backspace takes the 3 away again before the 4 is typed, which is why 124 is expected.
  for (wchar_t c : std::wstring(L"123\b4")) SendMessageW(edit, WM_CHAR, c, 1);
  EXPECT_EQ(Text(edit), L"124");
  HWND inner = FindWindowExW(drop_down, nullptr, L"Edit", nullptr);
  // The characters go to the combo's inner edit, which holds the text, and are then read back
  // through the combo itself.
  for (wchar_t c : std::wstring(L"58")) SendMessageW(inner, WM_CHAR, c, 1);
  EXPECT_EQ(Text(drop_down), L"58");

  SendMessageW(drop_list, WM_KEYDOWN, VK_DOWN, 0);  // the keyboard chooses the next item
  EXPECT_EQ(SendMessageW(drop_list, CB_GETCURSEL, 0, 0), 1);
  // Exactly one: a handler that passed the key on twice would raise the count and also move the
  // selection too far.
  EXPECT_EQ(selection_changes, 1);
  EXPECT_EQ(Text(drop_list), L"十位");
  // CB_SETCURSEL answers with the new index. The combo sends no CBN_SELCHANGE for a choice made by
  // message, so the caption has to follow without that notification.
  EXPECT_EQ(SendMessageW(drop_list, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(Text(drop_list), L"个位");
}

// Checks the combo's picture part by part: border, the hole for the inner edit, and the chevron
// row by row. Then the border colours are followed through hover, leave and focus.
TEST_F(EditComboTest, ComboShowsBorderButtonAndChevronAndKeysOutItsEdit) {
  HWND w = MakeWindow();
  HWND combo = MakeCombo(w, CBS_DROPDOWN, 10);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  const RECT at = GetWindowRectInSkinWindow(combo);
  const int h = at.bottom - at.top;
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left, at.top + 5);
  auto probe = [&](int x, int y) { return GetPixel(record.composite_dc, at.left + x, at.top + y); };
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the structure's size is filled in first.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  // The button rectangle is relative to the combo, just like the x and y that probe takes, so its
  // values can be used without converting them.
  const RECT b = info.rcButton;
  const RECT edit = GetWindowRectInParent(info.hwndItem);
  const int dcs = RegisteredMemoryDcCount();

  PaintComboBox(combo, false);
  ExpectBlend(probe(0, h / 2), 0, 80, grey, "idle border");
  EXPECT_EQ(probe((edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2), 0u) << "the edit is keyed out";
  // The chevron's last row sits at the button's centre: two ink pixels in the light blue.
  const int ay = b.top + (b.bottom - b.top - 14) / 2;
  // Five rows of light blue ink (the grey picture shows through the button's faint body): two arms of
  // two pixels each, meeting in the last row.
  auto inked = [&](int y) {
    int count = 0;
    // A grey pixel has equal channels and can't have blue above 200 and red below 160 at once. The
    // accent, with blue 221 and red 34, can, so only the chevron's ink is counted.
    for (int x = b.left; x < b.right; ++x) count += GetBValue(probe(x, y)) > 200 && GetRValue(probe(x, y)) < 160;
    return count;
  };
  // The rows just outside are checked as well, so a chevron that is shifted or one row too tall is
  // caught along with a wrong shape.
  EXPECT_EQ(inked(ay + 3), 0);
  EXPECT_EQ(inked(ay + 4), 4);
  EXPECT_EQ(inked(ay + 7), 4);
  EXPECT_EQ(inked(ay + 8), 2);
  EXPECT_EQ(inked(ay + 9), 0);

  SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(record.hover.family, HoverFamily::kCombos);
  // Combos use the accent at 200 for their border, where edits use 180; the idle black at 80 is
  // the same for both.
  ExpectBlend(probe(0, h / 2), kAccent, 200, grey, "hovered border");
  SendMessageW(combo, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(record.hover.painted_index, 0);
  ExpectBlend(probe(0, h / 2), 0, 80, grey, "border after the leave");
  SendMessageW(combo, WM_SETFOCUS, 0, 0);
  // No paint is called between the message and the probe: the combo repaints itself when it gets
  // the focus, in the same colour as when hovered.
  ExpectBlend(probe(0, h / 2), kAccent, 200, grey, "focused border");
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
}

// A drop-down list has no inner edit, so the skin has to draw the chosen text itself. The test
// counts dark pixels with and without a text, then uses a marker pixel to count hover paints.
TEST_F(EditComboTest, DropDownListDrawsItsTextAndHoverPaintsOnce) {
  HWND w = MakeWindow();
  HWND combo = MakeCombo(w, CBS_DROPDOWNLIST, 10, 0);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  const RECT at = GetWindowRectInSkinWindow(combo);
  const int width = at.right - at.left, height = at.bottom - at.top;
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left, at.top + 5);
  auto probe = [&](int x, int y) { return GetPixel(record.composite_dc, at.left + x, at.top + y); };
  auto text_ink = [&] {
    int ink = 0;  // black text from x 2, centred for a 12-pixel font
    // Twelve rows around the middle of the combo: a height of 24 gives rows 6 to 17.
    for (int y = (height - 12) / 2; y < (height + 12) / 2; ++y) {
      // Starts inside the border and stops 17 pixels before the right edge. The chevron's red is
      // 34, below the limit of 60, so it would count as text if the button were included.
      for (int x = 2; x < width - 17; ++x) ink += GetRValue(probe(x, y)) < 60;
    }
    return ink;
  };
  PaintComboBox(combo, false);
  EXPECT_GT(text_ink(), 10);
  SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));  // nothing selected: no text
  // Index -1 clears the selection. The first item was chosen at creation, and its text would
  // otherwise still be there to draw.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  PaintComboBox(combo, false);
  EXPECT_EQ(text_ink(), 0);

  const COLORREF marker = RGB(1, 2, 3);
  SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ExpectBlend(probe(0, height / 2), kAccent, 200, grey, "hovered border");
  // Overwrites a border pixel that has just been painted as hovered. If it is still there after
  // the second move, that move painted nothing.
  SetPixel(record.composite_dc, at.left, at.top + height / 2, marker);
  SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));  // within the same combo: no repaint
  EXPECT_EQ(probe(0, height / 2), marker);
  SendMessageW(combo, WM_MOUSELEAVE, 0, 0);  // leaving repaints once in the normal look
  ExpectBlend(probe(0, height / 2), 0, 80, grey, "border after the leave");
}

// Covers the order in which a button picture is chosen: the hover picture while hovered if there
// is one, otherwise the normal picture.
TEST_F(EditComboTest, ButtonPicturesReplaceTheDefaultButtonAndAnEmptyHoverOneFallsBack) {
  HWND w = MakeWindow();
  HWND combo = MakeCombo(w, CBS_DROPDOWN, 10);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  const RECT at = GetWindowRectInSkinWindow(combo), b = info.rcButton;
  // Probes the middle of the button, inside whatever the painter puts there, at the combo's place
  // in the window's composition.
  auto centre = [&] {
    return GetPixel(record.composite_dc, at.left + (b.left + b.right) / 2, at.top + (b.top + b.bottom) / 2);
  };
  // A reference into the combo's live record, so pictures set on it are used by the next paint
  // without a further call.
  SkinComboRecord& entry = *FindSkinCombo(combo);
  // A single opaque colour (ARGB, alpha 0xFF) stays the same however it is stretched, so the
  // probes can compare exactly instead of with a tolerance.
  entry.button_image = testpictures::MakePng(8, 8, [](int, int) { return 0xFF00C000u; });
  PaintComboBox(combo, false);
  EXPECT_EQ(centre(), RGB(0, 0xC0, 0));  // stretched over the button
  PaintComboBox(combo, true);
  EXPECT_EQ(centre(), RGB(0, 0xC0, 0)) << "no hover picture: the normal one";
  entry.hover_button_image = testpictures::MakePng(8, 8, [](int, int) { return 0xFFC00000u; });
  PaintComboBox(combo, true);
  EXPECT_EQ(centre(), RGB(0xC0, 0, 0));
}

TEST_F(EditComboTest, SimpleComboKeysOutItsListUnderASeparator) {
  HWND w = MakeWindow();
  HWND combo = Make(L"ComboBox", CBS_SIMPLE, 0, w, 10, 10, 120, 120);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  // Only a CBS_SIMPLE combo has its list as a child window, since the list of the other styles is
  // a popup. That is why a search among the combo's children finds it here.
  HWND list = FindWindowExW(combo, nullptr, L"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  const RECT at = GetWindowRectInSkinWindow(combo), l = GetWindowRectInParent(list);
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left + 60, at.top + l.top + 20);
  auto probe = [&](int x, int y) { return GetPixel(record.composite_dc, at.left + x, at.top + y); };
  PaintComboBox(combo, false);
  const int mid = (l.top + l.bottom) / 2;
  EXPECT_EQ(probe((l.left + l.right) / 2, mid), 0u) << "the list's inside is keyed out";
  // The hole begins at the third pixel: x 2 is keyed out and x 1 is still the picture. Together
  // the two probes fix the edge at exactly two pixels.
  EXPECT_EQ(probe(l.left + 2, mid), 0u);
  EXPECT_EQ(probe(l.left + 1, mid), grey) << "two pixels of its edge are the skin's";
  // The separator lies in the row directly above the list and has the idle border's black at 80.
  ExpectBlend(probe(30, l.top - 1), 0, 80, grey, "separator above the list");
}

// A brush given as a colour answer must live until the control has used it, so it can't be deleted
// at once. It is kept as a property of the child and replaced at the next answer, which leaves one
// brush per child however often it paints.
TEST_F(EditComboTest, ColourAnswersKeepOneBrushPerChild) {
  HWND w = MakeWindow();
  HWND combo = MakeCombo(w, CBS_DROPDOWN, 10);
  Skin(w);
  AttachSkinToEditsAndCombos(FindSkinWindowIndex(w), w);
  HWND inner = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  win32::WindowDc dc(inner);
  // An edit asks its parent for its colours, and the parent of the inner edit is the combo, not
  // the window. The test sends that question itself.
  auto first = reinterpret_cast<HBRUSH>(
      SendMessageW(combo, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(inner)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BRUSH));
  auto second = reinterpret_cast<HBRUSH>(
      SendMessageW(combo, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(inner)));
  // GetObjectType returns 0 for a handle that no longer names an object, and this is how the test
  // sees that the brush was deleted.
  EXPECT_EQ(GetObjectType(first), 0u) << "the previous answer's brush is deleted";
  EXPECT_EQ(GetPropW(inner, win32::property::kBackgroundBrush), second);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // The DC belongs to the inner edit and is given back while that window still exists.
  dc.reset();
  DestroyWindow(combo);
  EXPECT_EQ(GetObjectType(second), 0u) << "the edit deletes the last one when it goes";
}

TEST_F(EditComboTest, BackgroundBitmapOutsideASkinnedWindowIsFlatGrey) {
  // This window is never passed to Skin, so there is no picture to cut a background from and the
  // flat grey has to stand in.
  HWND plain = MakeWindow(WS_OVERLAPPEDWINDOW, 200, 100);
  HWND edit = Make(L"Edit", 0, 0, plain, 0, 0, 60, 20);
  // The bitmap is as large as the control itself, 60 x 20, with its origin at the control's
  // corner.
  const win32::Bitmap bitmap = MakeControlBackgroundBitmap(edit);
  BITMAP info{};
  ASSERT_TRUE(GetObjectW(bitmap, sizeof(info), &info));
  EXPECT_EQ(info.bmWidth, 60);
  EXPECT_EQ(info.bmHeight, 20);
  {
    win32::MemoryDc dc;
    // Selected only within this block. A bitmap can't be deleted while it is selected into a DC,
    // so the selection has to end before the bitmap does.
    win32::Selected picture(dc, bitmap);
    // At alpha 255 the second colour has no weight, so this is a comparison with 225 per channel,
    // give or take 3.
    ExpectBlend(GetPixel(dc, 30, 10), RGB(225, 225, 225), 255, 0, "flat grey");
  }

  HWND skinned = MakeWindow();
  Skin(skinned);
  // A top-level window has no parent to measure against. The answer is an all-zero rectangle, the
  // same as for a null handle, so callers get an empty area rather than screen coordinates.
  const RECT none = GetWindowRectInParent(skinned);
  EXPECT_TRUE(none.left == 0 && none.top == 0 && none.right == 0 && none.bottom == 0);
  const RECT zero = GetWindowRectInParent(nullptr);
  EXPECT_TRUE(zero.left == 0 && zero.right == 0);
}

TEST_F(EditComboTest, DestroyedControlsLeaveNoRecordAndAReusedHandleFindsNone) {
  HWND w = MakeWindow();
  HWND edit = Make(L"Edit", 0, 0, w, 10, 10, 100, 24);
  HWND combo = MakeCombo(w, CBS_DROPDOWN, 50);
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToEditsAndCombos(index, w);
  // One is the edit created here and the other is the combo's inner edit.
  ASSERT_EQ(SkinEditRecordCount(), 2);

  DestroyWindow(edit);
  EXPECT_EQ(FindSkinEdit(edit), nullptr);
  EXPECT_EQ(FindSkinEditIndex(index, edit), 0);
  EXPECT_EQ(SkinEditRecordCount(), 1);
  // Windows may give out the destroyed edit's handle value again. If a record or property had
  // stayed behind, this new edit would seem to be attached already.
  HWND next = Make(L"Edit", 0, 0, w, 10, 10, 100, 24);  // whatever handle it gets, it is not attached
  EXPECT_EQ(FindSkinEdit(next), nullptr);
  EXPECT_EQ(Property(next, win32::property::kOwnIndex), 0);
  // A later run takes the new edit and leaves the combo alone, which still has its single record.
  AttachSkinToEditsAndCombos(index, w);
  EXPECT_NE(FindSkinEdit(next), nullptr);
  EXPECT_EQ(SkinComboRecordCount(), 1);

  DestroyWindow(w);  // the fixture's tear-down checks that no record is left
  EXPECT_EQ(SkinEditRecordCount(), 0);
  EXPECT_EQ(SkinComboRecordCount(), 0);
  EXPECT_FALSE(IsWindow(combo));
}

// A container has to learn that one of its children moved, which here shows in child_moved. The
// test puts an edit and a combo in a container and moves each in turn.
TEST_F(EditComboTest, MovingAnEditOrComboInAContainerMarksTheContainerStale) {
  HWND w = MakeWindow();
  HWND box = Make(L"Static", 0, 0, w, 10, 10, 200, 120);
  HWND edit = Make(L"Edit", 0, WS_EX_CLIENTEDGE, box, 10, 10, 100, 24);
  HWND combo = MakeCombo(box, CBS_DROPDOWNLIST, 50);
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  // The record is shared: the container list gets the pointer and the test keeps its own, through
  // which it reads the flag later.
  auto container = std::make_shared<SkinContainerRecord>();
  container->window = box;
  ASSERT_EQ(AddSkinContainer(index, container), 1);
  // The run covers the container's children but is given the index of the skinned window, because
  // that is where the controls' records are stored.
  AttachSkinToEditsAndCombos(index, box);
  ASSERT_NE(FindSkinEdit(edit), nullptr);
  EXPECT_EQ(Property(edit, win32::property::kWindowIndex), index);  // a container's children belong to its window
  for (HWND control : {edit, combo}) {
    // Cleared before each move, so the edit's move can't make the combo's check pass.
    container->child_moved = false;
    // Only the position changes, and to a place where neither control is yet. The zero size and
    // the null neighbour are ignored because of the two flags.
    SetWindowPos(control, nullptr, 20, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(container->child_moved);
  }
}

// A toolbar of red 16 x 16 icons: a plain button, a separator, a checked
// check button and a disabled one.
class ToolbarTest : public EditComboTest {
 protected:
  void SetUp() override {
    // The base set-up first, since it creates the conditions in which every edit and combo test
    // runs, toolbars included.
    EditComboTest::SetUp();
    // The toolbar window class has to be registered before CreateWindowExW can find it.
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    images_ = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    win32::WindowDc screen(nullptr);
    win32::Bitmap red(CreateCompatibleBitmap(screen, 16, 16));
    {
      win32::MemoryDc dc(screen);
      // The inner block takes the bitmap out of its DC again before the image list copies it.
      win32::Selected picture(dc, red);
      win32::FillSolid(dc, {0, 0, 16, 16}, RGB(220, 0, 0));
    }
    // ImageList_Add copies the pixels, so the bitmap may go at the end of this function while the
    // list stays for the whole test.
    ImageList_Add(images_, red, nullptr);
  }
  // The base tear-down runs first so that the toolbars are gone before the list they draw from. A
  // count of 1 then shows that the list outlived them, and the test, its owner, destroys it.
  void TearDown() override {
    EditComboTest::TearDown();
    EXPECT_EQ(SkinCommonControlRecordCount(), 0);
    EXPECT_EQ(SkinTransparentChildCount(), 0);
    EXPECT_EQ(ImageList_GetImageCount(images_), 1) << "the toolbar's image list is never destroyed by the skin";
    ImageList_Destroy(images_);
  }
  HWND MakeToolbar(HWND parent, std::wstring long_text = L"") {
    // The buttons below hold bare pointers to these characters. The strings therefore go into the
    // member first and must not change until the buttons have been added.
    texts_ = {L"打开", L"号码", long_text};
    // By position the buttons are 0 plain, 1 separator, 2 checked and 3 disabled, which is what
    // ButtonRect takes; the command ids 1001 to 1003 are a different numbering. For the separator
    // the first value is its width, and the last button is disabled because its state lacks
    // TBSTATE_ENABLED.
    std::vector<TBBUTTON> buttons = {
        {0, 1001, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(texts_[0].c_str())},
        {8, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0},
        {0, 1002, TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECK, {}, 0, reinterpret_cast<INT_PTR>(texts_[1].c_str())},
        {0, 1003, 0, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(texts_[2].c_str())},
    };
    return MakeToolbarWith(parent, buttons);
  }
  // A toolbar of the fixture's icons holding these buttons.
  HWND MakeToolbarWith(HWND parent, std::vector<TBBUTTON>& buttons, int width = 360, int height = 44) {
    // Without CCS_NORESIZE and CCS_NOPARENTALIGN a toolbar would place and size itself along its
    // parent. With them it keeps the given size, which the probes and the zero-size test need.
    HWND toolbar =
        CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN, 0, 0,
                        width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Tells the toolbar which version of TBBUTTON it will be given, and has to be sent before any
    // button is added.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    return toolbar;
  }
  // Takes a button's position, not its command id, and answers in the toolbar's client
  // coordinates. If the toolbar refuses, the rectangle stays all zero.
  static RECT ButtonRect(HWND toolbar, int index) {
    RECT r{};
    SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  HIMAGELIST images_ = nullptr;
  std::vector<std::wstring> texts_;
};

TEST_F(ToolbarTest, OneWindowWithAnEditADropDownAndAToolbarWorksAndLeavesNothingBehind) {
  // Read before the window exists, unlike in the other tests, so the final check also covers the
  // DCs the skinned window keeps for itself.
  const int dcs = RegisteredMemoryDcCount();
  HWND w = MakeWindow();
  HWND toolbar = MakeToolbar(w);
  HWND edit = Make(L"Edit", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, w, 10, 60, 100, 24);
  HWND combo = MakeCombo(w, CBS_DROPDOWN, 100);
  SkinWindowRecord& record = Skin(w);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToEditsAndCombos(index, w);
  AttachSkinToToolbars(index, w);
  ASSERT_NE(FindSkinEdit(edit), nullptr);
  ASSERT_NE(FindSkinCombo(combo), nullptr);
  ASSERT_NE(FindSkinCommonControl(toolbar), nullptr);

  PaintEditFrame(edit);
  PaintComboBox(combo, false);
  PaintSkinToolbar(toolbar);
  const RECT e = GetWindowRectInSkinWindow(edit), c = GetWindowRectInSkinWindow(combo);
  const COLORREF grey = GetPixel(record.frame_buffer_dc, e.left, e.top + 12);
  ExpectBlend(GetPixel(record.composite_dc, e.left, e.top + 12), 0, 80, grey, "edit border");
  ExpectBlend(GetPixel(record.composite_dc, c.left, (c.top + c.bottom) / 2), 0, 80, grey, "combo border");

  for (wchar_t ch : std::wstring(L"369")) SendMessageW(edit, WM_CHAR, ch, 1);
  EXPECT_EQ(Text(edit), L"369");
  // Nothing was chosen before, so the key goes from no selection to index 0.
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);  // the keyboard chooses the first item
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Text(combo), L"百位");

  DestroyWindow(w);
  EXPECT_EQ(SkinWindowCount(), 0);
  EXPECT_EQ(SkinEditRecordCount(), 0);  // the combo's own edit included
  EXPECT_EQ(SkinComboRecordCount(), 0);
  EXPECT_EQ(SkinCommonControlRecordCount(), 0);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
}

// Toolbars are registered regardless of the auto-attach option, while the edits sitting on them
// follow it. The first half runs with the option off and the second with it on.
TEST_F(ToolbarTest, ToolbarsAreRegisteredOnceAlsoWithAutoAttachOffAndTheirEditsSkinned) {
  HWND w = MakeWindow();
  HWND toolbar = MakeToolbar(w);
  HWND on_toolbar = Make(L"Edit", 0, WS_EX_CLIENTEDGE, toolbar, 200, 10, 80, 22);
  HWND bare = MakeToolbar(w);
  SetSkinControlOptions(false, 0, std::nullopt);
  Skin(w);  // its toolbar attach runs with auto-attach off too
  const int index = FindSkinWindowIndex(w);
  AttachSkinToToolbars(index, w);
  // The repeated call must find both toolbars already registered, and the count of 2 below shows
  // that it added nothing.
  AttachSkinToToolbars(index, w);
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kCommonControls).Count(), 2);
  const HWND toolbars[] = {toolbar, bare};
  for (int i = 0; i < 2; ++i) {
    SkinCommonControlRecord* record = FindSkinCommonControl(toolbars[i]);
    ASSERT_NE(record, nullptr) << i;
    // Toolbars carry property names of their own for place and window index, apart from those
    // edits and combos use, so one control can have marks of both kinds.
    EXPECT_EQ(Property(toolbars[i], win32::property::kCommonOwnIndex), i + 1) << i;
    EXPECT_EQ(Property(toolbars[i], win32::property::kCommonWindowIndex), index) << i;
    EXPECT_EQ(GetPropW(toolbars[i], win32::property::kImageList), images_) << i;
    // A new record starts out asking for a full repaint, because nothing of the toolbar is in the
    // composition yet.
    EXPECT_TRUE(record->needs_full_repaint) << i;
    EXPECT_EQ(record->background_color, GetSysColor(COLOR_BTNFACE)) << i;
  }
  EXPECT_EQ(FindSkinEdit(on_toolbar), nullptr);  // auto-attach off: the edit on it stays plain
  // A toolbar holding a child is a container too, its background left to the skin's picture.
  const SkinContainerRecord* container = SkinContainerAt(index, FindSkinContainerIndex(index, toolbar));
  ASSERT_NE(container, nullptr);
  EXPECT_FALSE(container->skin_background);
  EXPECT_EQ(container->background_alpha, 0);
  // The toolbar without children is no container and has place 0, the answer for not found.
  EXPECT_EQ(FindSkinContainerIndex(index, bare), 0);
  DestroyWindow(toolbar);
  EXPECT_EQ(SkinCommonControlRecordCount(), 1);

  ResetSkinModuleOptions();
  // The options are set before the new edit is attached, since the run reads them at that moment.
  SetSkinControlOptions(true, 0, std::nullopt);
  HWND again = MakeToolbar(w);
  HWND edit = Make(L"Edit", 0, WS_EX_CLIENTEDGE, again, 200, 10, 80, 22);
  AttachSkinToToolbars(index, w);
  ASSERT_NE(FindSkinEdit(edit), nullptr);
  EXPECT_EQ(Property(edit, win32::property::kWindowIndex), index);  // the toolbar's children belong to its window
}

// Paints the same toolbar with different button states and compares spots inside each button. Most
// checks use limits relative to the picture's grey, because the fills are gradients and the
// captions depend on the font.
TEST_F(ToolbarTest, ButtonsArePaintedByStateWithIconsSeparatorAndCaptions) {
  HWND w = MakeWindow();
  HWND toolbar = MakeToolbar(w);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToToolbars(FindSkinWindowIndex(w), w);
  const RECT at = GetWindowRectInSkinWindow(toolbar);
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left + 2, at.top + 2);
  auto probe = [&](int x, int y) { return GetPixel(record.composite_dc, at.left + x, at.top + y); };
  const int dcs = RegisteredMemoryDcCount();
  // Index -1 means no hot button, so the first paint shows the idle look even if the real mouse
  // pointer happens to be over the window.
  SendMessageW(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
  PaintSkinToolbar(toolbar);
  EXPECT_FALSE(FindSkinCommonControl(toolbar)->needs_full_repaint);

  const RECT plain = ButtonRect(toolbar, 0), separator = ButtonRect(toolbar, 1), checked = ButtonRect(toolbar, 2),
             disabled = ButtonRect(toolbar, 3);
  EXPECT_EQ(probe(plain.left + 2, (plain.top + plain.bottom) / 2), grey) << "an idle button has no fill";
  // The icon is 16 x 16, centred across the button and 2 pixels below its top; adding 8 both ways
  // gives its middle. In a button 40 wide that is (40 - 16) / 2 + 8 = 20 from the left.
  auto icon_centre = [&](const RECT& b) { return probe(b.left + (b.right - b.left - 16) / 2 + 8, b.top + 2 + 8); };
  const COLORREF red = icon_centre(plain);
  EXPECT_GT(GetRValue(red), 180);
  EXPECT_LT(GetGValue(red), 40);
  const COLORREF greyed = icon_centre(disabled);  // red's mean grey
  // The icon's colour is (220, 0, 0), and its mean is 220 / 3 = 73. All three channels take this
  // value when the button is disabled.
  EXPECT_NEAR(GetRValue(greyed), 73, 4);
  EXPECT_EQ(GetRValue(greyed), GetGValue(greyed));

  // Kept for the last check of this test, which expects exactly this colour again once the button
  // is hot as well as checked.
  const COLORREF glow = probe(checked.left + 3, (checked.top + checked.bottom) / 2);
  // Near its edge the fill turns to the accent's blue.
  EXPECT_GT(GetBValue(glow), GetBValue(grey) + 30) << "a checked button is filled light";
  EXPECT_LT(GetRValue(probe((checked.left + checked.right) / 2, checked.top)), GetRValue(grey)) << "and outlined";

  int darkest = 255;  // the separator's dark line in its middle
  // Takes the darkest pixel across the separator, so the check doesn't depend on the exact column
  // of the line.
  for (int x = separator.left; x < separator.right; ++x)
    darkest = std::min<int>(darkest, GetRValue(probe(x, (separator.top + separator.bottom) / 2)));
  EXPECT_LT(darkest, GetRValue(grey) - 30);

  int ink = 0;  // the caption under the icon
  // Begins 18 rows down, which is the 2 pixels above the icon plus its 16, so no icon pixel is
  // counted as text.
  for (int y = plain.top + 18; y < plain.bottom; ++y) {
    for (int x = plain.left; x < plain.right; ++x) ink += GetRValue(probe(x, y)) < GetRValue(grey) - 40;
  }
  EXPECT_GT(ink, 5);

  SendMessageW(toolbar, TB_SETHOTITEM, 0, 0);  // the hot look
  PaintSkinToolbar(toolbar);
  EXPECT_GT(GetBValue(probe(plain.left + 3, (plain.top + plain.bottom) / 2)), GetBValue(grey) + 30);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);

  // Pressed: darker at the top than at the bottom. Hot and checked: as checked.
  SendMessageW(toolbar, TB_SETHOTITEM, 2, 0);
  // TB_PRESSBUTTON goes by command id, whereas TB_SETHOTITEM goes by position, hence 1001 here and
  // 2 for the hot item.
  SendMessageW(toolbar, TB_PRESSBUTTON, 1001, TRUE);
  PaintSkinToolbar(toolbar);
  EXPECT_LT(GetRValue(probe(plain.left + 3, plain.top + 3)), GetRValue(grey) - 15);
  EXPECT_GT(GetRValue(probe(plain.left + 3, plain.bottom - 4)), GetRValue(probe(plain.left + 3, plain.top + 3)) + 40);
  EXPECT_EQ(probe(checked.left + 3, (checked.top + checked.bottom) / 2), glow);
}

// needs_full_repaint decides whether WM_PAINT draws the toolbar anew or copies it from the
// composition. The test follows this flag through paints and mouse moves, then checks that clicks
// still reach the parent as commands.
TEST_F(ToolbarTest, PaintsInFullOnlyAfterEventsAndClicksWorkAsUnskinned) {
  HWND w = MakeWindow();
  HWND toolbar = MakeToolbar(w);
  Skin(w);
  std::vector<int> commands;
  win32::Subclass(w, [&](const win32::WindowMessage& m) {
    // The lParam holds the sending control, so commands of other controls in the window are not
    // mixed in.
    if (m.msg == WM_COMMAND && m.lparam == reinterpret_cast<LPARAM>(toolbar)) commands.push_back(LOWORD(m.wparam));
    return win32::CallNext(m);
  });
  AttachSkinToToolbars(FindSkinWindowIndex(w), w);
  SkinCommonControlRecord& record = *FindSkinCommonControl(toolbar);

  SendMessageW(toolbar, WM_PAINT, 0, 0);
  EXPECT_FALSE(record.needs_full_repaint);
  SendMessageW(toolbar, WM_PAINT, 0, 0);  // from the composition: still nothing to draw anew
  EXPECT_FALSE(record.needs_full_repaint);
  const RECT plain = ButtonRect(toolbar, 0), checked = ButtonRect(toolbar, 2);
  const LPARAM at_plain = MAKELPARAM((plain.left + plain.right) / 2, (plain.top + plain.bottom) / 2);
  SendMessageW(toolbar, WM_MOUSEMOVE, 0, at_plain);
  EXPECT_TRUE(record.needs_full_repaint);
  // The flag stands for a leave message being expected. The leave clears it, so that the next
  // entry can ask for one again.
  EXPECT_TRUE(record.mouse_tracked);
  SendMessageW(toolbar, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(record.mouse_tracked);

  SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at_plain);
  SendMessageW(toolbar, WM_LBUTTONUP, 0, at_plain);
  const LPARAM at_checked = MAKELPARAM((checked.left + checked.right) / 2, (checked.top + checked.bottom) / 2);
  SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at_checked);
  SendMessageW(toolbar, WM_LBUTTONUP, 0, at_checked);
  // Compares order as well as number: one command per click, none doubled by the skin's handling
  // of the mouse.
  EXPECT_EQ(commands, (std::vector<int>{1001, 1002}));
  EXPECT_FALSE(SendMessageW(toolbar, TB_ISBUTTONCHECKED, 1002, 0)) << "the click unchecked it";

  SetSkinControlOptions(false, 0, std::nullopt);  // auto-attach off: WM_PAINT is the toolbar's own
  record.needs_full_repaint = true;
  SendMessageW(toolbar, WM_PAINT, 0, 0);
  // The flag was set by hand, and only a paint by the skin clears it. Finding it still set shows
  // that the skin left this paint to the toolbar.
  EXPECT_TRUE(record.needs_full_repaint);
}

TEST_F(ToolbarTest, ALongCaptionPaintsCutAndNothingOutlivesTheWindow) {
  HWND w = MakeWindow();
  std::wstring long_text;
  // Far longer than the button is wide, so the painter has to cut the text rather than rely on it
  // fitting.
  for (int i = 0; i < 300; ++i) long_text += L"号";  // 600 GBK bytes
  HWND toolbar = MakeToolbar(w, long_text);
  Skin(w);
  AttachSkinToToolbars(FindSkinWindowIndex(w), w);
  const int dcs = RegisteredMemoryDcCount();
  PaintSkinToolbar(toolbar);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
  DestroyWindow(w);  // the tear-down checks records and the image list
  EXPECT_EQ(SkinCommonControlRecordCount(), 0);
}

// Tries every combination of moving, sizing and active. Each is checked at the decision itself, at
// the flag an erase leaves behind, and at the pixels the next paint produces.
TEST_F(ToolbarTest, EraseSchedulesAFullRepaintOnlyWhileTheWindowIsActiveAndNotJustDragged) {
  HWND w = MakeWindow();
  HWND toolbar = MakeToolbar(w);
  SkinWindowRecord& record = Skin(w);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToToolbars(index, w);
  SkinCommonControlRecord& r = *FindSkinCommonControl(toolbar);
  const RECT at = GetClientRectInSkinWindow(toolbar);
  // Near the right end of a toolbar 360 wide, beyond its four buttons, so a full repaint shows the
  // bare picture at this spot.
  const POINT beside_buttons{at.right - 3, at.top + 3};
  const COLORREF grey = GetPixel(record.frame_buffer_dc, beside_buttons.x, beside_buttons.y);
  constexpr COLORREF kMark = RGB(255, 0, 255);
  // Only there to be handed over with WM_ERASEBKGND; what is painted into it is not looked at.
  HDC erase = CreateRegisteredMemoryDc(8, 8);

  struct Case {
    bool moving, sizing, active, repaint;
  };
  // The table amounts to this: while the window is moving, the answer is the sizing flag;
  // otherwise it is the active flag. Moving without sizing gives no repaint even when active, and
  // moving with sizing gives one even when inactive.
  const Case cases[] = {
      {false, false, false, false}, {false, false, true, true},  {false, true, false, false},
      {false, true, true, true},    {true, false, false, false}, {true, false, true, false},  // dragged
      {true, true, false, true},    {true, true, true, true},
  };
  for (const Case& c : cases) {
    const std::string name = "moving " + std::to_string(c.moving) + " sizing " + std::to_string(c.sizing) + " active " +
                             std::to_string(c.active);
    record.moving = c.moving;
    record.sizing = c.sizing;
    record.active = c.active;
    EXPECT_EQ(ShouldRepaintControlNow(toolbar, true), c.repaint) << name;
    // Cleared first, so that a set flag afterwards can only come from this erase.
    r.needs_full_repaint = false;
    EXPECT_EQ(SendMessageW(toolbar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(erase), 0), 1) << name;
    EXPECT_EQ(r.needs_full_repaint, c.repaint) << name;
    // A full repaint puts the toolbar's picture into the composition; a
    // repaint from the composition leaves it as it is.
    win32::FillSolid(record.composite_dc, at, kMark);
    SendMessageW(toolbar, WM_PAINT, 0, 0);
    EXPECT_EQ(GetPixel(record.composite_dc, beside_buttons.x, beside_buttons.y), c.repaint ? grey : kMark) << name;
    // Both kinds of paint leave the flag clear, so a repaint is asked for by an event and not by
    // an earlier paint.
    EXPECT_FALSE(r.needs_full_repaint) << name;
  }
  record.moving = true;  // a repaint already asked for stays asked for
  record.sizing = false;
  // In this state the erase asks for no repaint, and the point is that it doesn't withdraw an
  // earlier request either.
  r.needs_full_repaint = true;
  SendMessageW(toolbar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(erase), 0);
  EXPECT_TRUE(r.needs_full_repaint);

  record.moving = false;  // the window is found through the index the caller names
  record.active = true;
  // With false the window index is read from kWindowIndex, as the child below shows once it has
  // that property. A toolbar keeps its index under kCommonWindowIndex, so nothing is found.
  EXPECT_FALSE(ShouldRepaintControlNow(toolbar, false)) << "a toolbar has no Hw_FuID";
  HWND child = MakeChild(w, BS_PUSHBUTTON, 200);
  SetPropW(child, win32::property::kWindowIndex, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(index)));
  EXPECT_TRUE(ShouldRepaintControlNow(child, false));
  // The index is one more than the number of skinned windows. It has to be refused before it is
  // used to look into the table.
  SetPropW(child, win32::property::kWindowIndex, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(SkinWindowCount() + 1)));
  EXPECT_FALSE(ShouldRepaintControlNow(child, false)) << "an index past the table";
  // The test set this property by hand, so it takes it off again before the window goes.
  RemovePropW(child, win32::property::kWindowIndex);

  SetSkinControlOptions(true, std::nullopt, std::nullopt);  // opaque controls: the toolbar erases itself
  r.needs_full_repaint = false;
  SendMessageW(toolbar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(erase), 0);
  EXPECT_FALSE(r.needs_full_repaint);
  ReleaseMemoryDc(erase);
}

TEST_F(ToolbarTest, DropDownButtonsShowDividerArrowAndPlaceTheirIconsByState) {
  HWND w = MakeWindow();
  texts_ = {L"号码", L"号码"};
  std::vector<TBBUTTON> buttons = {
      {0, 2001, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 0, reinterpret_cast<INT_PTR>(texts_[0].c_str())},
      {0, 2002, 0, BTNS_DROPDOWN, {}, 0, reinterpret_cast<INT_PTR>(texts_[1].c_str())},
  };
  HWND toolbar = MakeToolbarWith(w, buttons);
  // Smallest and largest width are both 60, which gives the button room for icon, divider and
  // arrow whatever the caption's width.
  SendMessageW(toolbar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(60, 60));
  SkinWindowRecord& record = Skin(w);
  AttachSkinToToolbars(FindSkinWindowIndex(w), w);
  const RECT at = GetClientRectInSkinWindow(toolbar);
  auto probe = [&](int x, int y) { return GetPixel(record.composite_dc, at.left + x, at.top + y); };
  SendMessageW(toolbar, TB_SETHOTITEM, 0, 0);
  PaintSkinToolbar(toolbar);
  const RECT hot = ButtonRect(toolbar, 0), disabled = ButtonRect(toolbar, 1);
  ASSERT_GE(hot.right - hot.left, 40);
  const COLORREF grey = GetPixel(record.frame_buffer_dc, at.left + disabled.left + 2, at.top + disabled.top + 2);

  // The hot button's divider: a dark line 12 pixels from its right edge, a light one beside it.
  const int mid = (hot.top + hot.bottom) / 2;
  // Two pixels left of the divider, so the two lines are compared with the fill right beside them
  // and not with the bare picture.
  const int fill = GetRValue(probe(hot.right - 14, mid));
  EXPECT_LT(GetRValue(probe(hot.right - 12, mid)), fill - 20);
  EXPECT_GT(GetRValue(probe(hot.right - 11, mid)), fill + 20);
  EXPECT_EQ(probe(disabled.right - 12, (disabled.top + disabled.bottom) / 2), grey) << "no divider when idle";

  // Both show the dark arrow 8 pixels from their right edge, halfway down.
  for (const RECT& b : {hot, disabled}) {
    int darkest = 255;
    // The arrow is 5 rows high and centred: a button 39 high gives 17 rows above it. The scan
    // takes in a row more on either side, as only the presence of a dark pixel matters.
    const int arrow_top = b.top + (b.bottom - b.top - 5) / 2;
    for (int y = arrow_top - 1; y <= arrow_top + 6; ++y)
      darkest = std::min<int>(darkest, GetRValue(probe(b.right - 5, y)));
    EXPECT_LT(darkest, 100) << b.left;
  }

  // The icon row: an enabled drop-down's icon leaves 10 pixels for its
  // arrow, a disabled one's grey icon is centred over the whole width.
  auto first_column = [&](const RECT& b, auto is_icon) {
    // Scans the row through the icon's middle from left to right, starting 2 pixels in to stay
    // clear of the outline.
    for (int x = b.left + 2; x < b.right; ++x) {
      if (is_icon(probe(x, b.top + 2 + 8))) return x;
    }
    // No icon column can be negative, so a button without a matching pixel fails the comparison
    // instead of passing by chance.
    return -1;
  };
  // For a button 60 wide the enabled icon starts at (60 - 16 - 10) / 2 = 17, while the disabled
  // one below starts at (60 - 16) / 2 = 22.
  EXPECT_EQ(first_column(hot, [](COLORREF c) { return GetRValue(c) > 180 && GetGValue(c) < 60; }),
            hot.left + (hot.right - hot.left - 16 - 10) / 2);
  EXPECT_EQ(first_column(disabled, [](COLORREF c) { return GetRValue(c) < 100 && GetRValue(c) == GetGValue(c); }),
            disabled.left + (disabled.right - disabled.left - 16) / 2);
}

TEST_F(ToolbarTest, AZeroSizeToolbarPaintsWithoutLeavingAnything) {
  HWND w = MakeWindow();
  std::vector<TBBUTTON> buttons = {{0, 1001, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}};
  // With a width and height of 0 there is no area for a picture, yet both ways of painting must
  // run through and give back their DCs.
  HWND toolbar = MakeToolbarWith(w, buttons, 0, 0);
  Skin(w);
  AttachSkinToToolbars(FindSkinWindowIndex(w), w);
  const int dcs = RegisteredMemoryDcCount();
  PaintSkinToolbar(toolbar);
  SendMessageW(toolbar, WM_PAINT, 0, 0);
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs);
  // The flag is cleared even though there was nothing to draw, so an empty toolbar doesn't keep
  // asking for full repaints.
  EXPECT_FALSE(FindSkinCommonControl(toolbar)->needs_full_repaint);
}

// WS_EX_TRANSPARENT is what selects a child here. The edit has it too but is passed over, since
// edits have an attach of their own, and the second Static is passed over because it lacks the
// style.
TEST_F(ToolbarTest, TransparentChildrenButNotEditsAreSubclassedOnceAndEraseWithThePicture) {
  HWND w = MakeWindow();
  HWND label = Make(L"Static", 0, WS_EX_TRANSPARENT, w, 10, 10, 80, 20, L"号码");
  HWND edit = Make(L"Edit", 0, WS_EX_TRANSPARENT, w, 10, 40, 80, 20);
  HWND opaque = Make(L"Static", 0, 0, w, 10, 70, 80, 20, L"号码");
  SkinWindowRecord& record = Skin(w);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToTransparentChildren(index, w);
  AttachSkinToTransparentChildren(index, w);
  EXPECT_TRUE(IsSkinnedTransparentChild(label));
  EXPECT_FALSE(IsSkinnedTransparentChild(edit));
  EXPECT_FALSE(IsSkinnedTransparentChild(opaque));
  EXPECT_EQ(SkinTransparentChildCount(), 1);
  // Transparent children have no place in a numbered list, so this property is 0, while the window
  // index is set as for other controls.
  EXPECT_EQ(Property(label, win32::property::kOwnIndex), 0);
  EXPECT_EQ(Property(label, win32::property::kWindowIndex), index);
  EXPECT_EQ(Property(label, win32::property::kDisabledTextColour), 0x606060);

  HDC target = CreateRegisteredMemoryDc(80, 20);
  const RECT at = GetWindowRectInSkinWindow(label);
  EXPECT_EQ(SendMessageW(label, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0), 1);
  // The label's point (40, 10) must show what the skin's picture has at the label's position plus
  // (40, 10), so the background lines up with its surroundings.
  EXPECT_EQ(GetPixel(target, 40, 10), GetPixel(record.frame_buffer_dc, at.left + 40, at.top + 10));
  ReleaseMemoryDc(target);

  SetSkinControlOptions(false, 0, std::nullopt);
  HWND late = Make(L"Static", 0, WS_EX_TRANSPARENT, w, 10, 100, 80, 20);
  AttachSkinToTransparentChildren(index, w);
  EXPECT_FALSE(IsSkinnedTransparentChild(late));
  HBRUSH answer = CreateSolidBrush(0);  // as a parent's colour answer leaves it
  SetPropW(label, win32::property::kBackgroundBrush, answer);
  DestroyWindow(label);
  EXPECT_EQ(SkinTransparentChildCount(), 0);
  EXPECT_EQ(GetObjectType(answer), 0u) << "the last answer's brush goes with the child";
}

TEST_F(ToolbarTest, AControlWithTheRecordsOfTwoFamiliesFindsEachAndLosesBothWithItsWindow) {
  HWND w = MakeWindow();
  HWND label = Make(L"Static", 0, WS_EX_TRANSPARENT, w, 10, 10, 80, 20, L"号码");
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToTransparentChildren(index, w);
  // The label is given to the toolbar attach directly, which puts records of two families on a
  // single window.
  SkinCommonControlRecord* common = AttachSkinToToolbar(label);
  ASSERT_NE(common, nullptr);
  // The second call returns the existing record, so callers may ask again without checking first.
  EXPECT_EQ(AttachSkinToToolbar(label), common) << "attached once per family";
  EXPECT_TRUE(IsSkinnedTransparentChild(label));
  EXPECT_EQ(FindSkinCommonControl(label), common);
  EXPECT_EQ(SkinTransparentChildCount(), 1);
  EXPECT_EQ(SkinCommonControlRecordCount(), 1);
  // Each family's marks: the transparent child's window index, the common
  // control's place in its list.
  EXPECT_EQ(Property(label, win32::property::kWindowIndex), index);
  // The common family's place and window index have their own property names, so writing them
  // leaves the transparent child's marks untouched.
  EXPECT_EQ(Property(label, win32::property::kCommonOwnIndex), 1);
  EXPECT_EQ(Property(label, win32::property::kCommonWindowIndex), index);

  // Destroying the control must end both records. If one family's clean-up kept the other from
  // running, one of the counts below would stay at 1.
  DestroyWindow(label);
  EXPECT_FALSE(IsSkinnedTransparentChild(label));
  EXPECT_EQ(FindSkinCommonControl(label), nullptr);
  EXPECT_EQ(SkinTransparentChildCount(), 0);
  EXPECT_EQ(SkinCommonControlRecordCount(), 0);
}

}  // namespace
}  // namespace skin::core
