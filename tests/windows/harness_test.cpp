// Proves the Windows test harness: Wine runs in a Chinese locale, GBK text
// reaches controls intact through the W API, Chinese font names draw real
// glyphs with figures as narrow as Windows draws them, and the frames Wine
// draws itself find their symbol font.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/gbk_print.hpp"
#include "platform/win32/wide.hpp"

namespace {

using text::Gbk;
using win32::Narrow;
using win32::Wide;

TEST(WindowsHarness, CodePagesAreChinese) {
  EXPECT_EQ(GetACP(), 936u);
  EXPECT_EQ(GetOEMCP(), 936u);
}

TEST(WindowsHarness, GbkTextRoundTripsThroughAnEditControl) {
  HWND top = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(top, nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 300, 24, top,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);

  const std::string caption = "福彩3D 百位";
  ASSERT_TRUE(SetWindowTextW(edit, Wide(caption).c_str()));
  int length = GetWindowTextLengthW(edit);
  std::wstring back(static_cast<std::size_t>(length) + 1, L'\0');
  back.resize(GetWindowTextW(edit, back.data(), length + 1));
  EXPECT_EQ(Gbk(Narrow(back)), Gbk(caption));

  DestroyWindow(top);
}

// Draws one character in the given face into a fresh 32x32 bitmap and
// returns its pixels.
std::vector<std::uint32_t> DrawGlyph(const std::string& face, const std::string& ch) {
  constexpr int kSize = 32;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kSize;
  info.bmiHeader.biHeight = -kSize;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HFONT font = CreateFontW(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, Wide(face).c_str());
  HGDIOBJ old_font = SelectObject(dc, font);

  RECT all{0, 0, kSize, kSize};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  std::wstring w = Wide(ch);
  TextOutW(dc, 2, 2, w.c_str(), static_cast<int>(w.size()));
  GdiFlush();

  std::vector<std::uint32_t> pixels(kSize * kSize);
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));

  SelectObject(dc, old_font);
  DeleteObject(font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST(WindowsHarness, ChineseFontNamesDrawDistinctGlyphs) {
  // Without a CJK font behind the name both characters draw as the same box.
  for (const std::string face : {"宋体", "黑体", "微软雅黑"}) {
    std::vector<std::uint32_t> hundred = DrawGlyph(face, "百");
    std::vector<std::uint32_t> ten = DrawGlyph(face, "十");
    std::vector<std::uint32_t> blank(hundred.size(), hundred.front());
    EXPECT_NE(hundred, blank) << Gbk(face) << " drew nothing";
    EXPECT_NE(hundred, ten) << Gbk(face) << " drew the same picture for two characters";
  }
}

// A font of `height` pixels selected into a screen-compatible DC for the
// lifetime of the object.
class MeasuringDc {
 public:
  MeasuringDc(const std::string& face, int height, int weight = FW_NORMAL, BYTE charset = DEFAULT_CHARSET)
      : dc_(CreateCompatibleDC(nullptr)),
        font_(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Wide(face).c_str())),
        old_(SelectObject(dc_, font_)) {}
  ~MeasuringDc() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  MeasuringDc(const MeasuringDc&) = delete;
  MeasuringDc& operator=(const MeasuringDc&) = delete;

  int Width(const std::string& text) const {
    const std::wstring w = Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size);
    return size.cx;
  }
  std::string Face() const {
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, face);
    return Narrow(face);
  }
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

// The tables' column widths are made for 宋体 and 仿宋, whose Latin glyphs
// are half as wide as a Chinese character: at the grid's 12 pixels a figure
// takes 6 (7 in bold). A replacement with wider figures clips issue numbers
// and counts.
TEST(WindowsHarness, SongTiFiguresAreHalfAsWideAsAChineseCharacter) {
  for (const std::string face : {"宋体", "新宋体", "仿宋", "SimSun", "NSimSun", "FangSong"}) {
    for (int height : {12, 14}) {
      for (int weight : {FW_NORMAL, FW_BOLD}) {
        const MeasuringDc m(face, height, weight);
        const int full = m.Width("百");
        EXPECT_GE(full, height) << Gbk(face) << " " << height;
        for (const std::string figures : {"0", "1", "2", "4", "6", "8", "9", ":", "2646", "024681", "2026279"}) {
          EXPECT_LE(m.Width(figures), static_cast<int>(figures.size()) * ((full + 1) / 2))
              << Gbk(face) << " " << height << " " << weight << ": \"" << figures << "\"";
        }
      }
    }
  }
}

// Wine draws the caption buttons of the frames it paints itself (message
// boxes, the print preview) with the symbols "0", "1", "2" and "r" of
// Marlett; without that font the letters themselves show.
TEST(WindowsHarness, CaptionButtonSymbolFontIsThere) {
  const MeasuringDc m("Marlett", 16, FW_NORMAL, SYMBOL_CHARSET);
  EXPECT_EQ(m.Face(), "Marlett");
  const std::wstring symbols = L"012r";
  WORD glyphs[4] = {};
  ASSERT_EQ(GetGlyphIndicesW(m.Dc(), symbols.c_str(), 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 4u);
  for (WORD g : glyphs) EXPECT_NE(g, 0xFFFF);
}

}  // namespace
