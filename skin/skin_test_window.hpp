#pragma once
// What the skin's Wine tests share: a fixture that starts the skin module
// once, makes top-level windows and destroys them after each test (leaving
// no window record behind), a button child and a property read as a number.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "skin/apply_skin.hpp"
#include "skin/core/options.hpp"
#include "skin/background_painter.hpp"
#include "skin/form_paint.hpp"
#include "skin/form_window.hpp"
#include "skin/skin_module.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

class SkinWindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_NE(InitSkinModule().gdiplus_token, 0u); }
  // Tests may swap the form's operations (GiveGreyPicture does): each test
  // starts and ends with those it found.
  SkinWindowFixture() : saved_operations_(FormOperations()) {}
  ~SkinWindowFixture() override { FormOperations() = saved_operations_; }
  void TearDown() override {
    for (HWND w : windows_) {
      if (IsWindow(w)) DestroyWindow(w);
    }
    EXPECT_EQ(SkinWindowCount(), 0);
  }

  // A top-level window whose client area is width x height.
  HWND MakeWindow(DWORD style = WS_OVERLAPPEDWINDOW, int width = 400, int height = 300) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    HWND w = CreateWindowExW(0, L"STATIC", L"skin", style, 10, 10, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    windows_.push_back(w);
    return w;
  }
  std::vector<HWND> windows_;
  FormWindowOperations saved_operations_;
};

// Gives a skinned window's record a grey picture behind its controls and an
// empty composition, as the painters see them. The form's own composition
// would paint its background over the picture when the window shows, so from
// here on a form shows its given picture as it is (the fixture puts the
// form's painter back after the test). A test that put its own painter in
// keeps it.
inline void GiveGreyPicture(HWND w, SkinWindowRecord& record) {
  auto& paint = FormOperations().paint_skin_form;
  if (auto* target = paint.target<void (*)(int)>(); target && *target == &PaintSkinForm) {
    paint = [](int index) {
      if (SkinWindowRecord* form = SkinRecordAt(index)) {
        form->recompose_needed = false;
        RepaintFormFromPicture(index);
      }
    };
  }
  RECT outer{};
  GetWindowRect(w, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  record.frame_buffer_dc = CreateRegisteredMemoryDc(width, height);
  record.composite_dc = CreateRegisteredMemoryDc(width, height);
  RECT all{0, 0, width, height};
  FillRect(record.frame_buffer_dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

// Skins the window and gives it the grey picture.
inline SkinWindowRecord& SkinWithGreyPicture(HWND w) {
  ApplyWindowSkin(w, {});
  SkinWindowRecord& record = *SkinRecordOf(w);
  GiveGreyPicture(w, record);
  return record;
}

// A visible button child 80 wide at (10, y).
inline HWND MakeChild(HWND parent, DWORD kind, int y, const wchar_t* text = L"8888", int height = 20) {
  return CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | kind, 10, y, 80, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Starts the skin and skins a form as the program's main windows are: a
// drawn 26-pixel caption over `picture` stretched across the window, the
// standard controls skinned as they come.
inline void SkinOverPicture(HWND form, std::string picture) {
  InitSkinModule();
  SetSkinControlOptions(true, 0, std::nullopt);
  WindowSkinOptions o;
  o.caption_height = 26;
  o.show_caption = true;
  o.background = std::move(picture);
  o.background_mode = BackgroundMode::kStretched;
  ApplyWindowSkin(form, o);
}

inline int Property(HWND w, const wchar_t* name) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(w, name)));
}

}  // namespace skin::core
