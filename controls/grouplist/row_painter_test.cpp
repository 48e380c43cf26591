// The rows of a small grouped list drawn by the row painter into a 32-bit
// memory bitmap over white, and read back pixel by pixel: the selection
// and hover shapes of headers and items, icons, the note, badges,
// elements in their styles and states, the separator, the band a row is
// kept in, and what the painter writes back into the records.
#include "controls/grouplist/row_painter.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gdiplus.hpp"
#include "graphics/gfx.hpp"
#include "platform/gui/test_pictures.hpp"

namespace controls::grouplist {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;  // 0xRRGGBB, as pixels read back
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;

// The press colour 0xDDCA22 (COLORREF) at alpha 120 over white, by hand:
// red 0x22 * 120 / 255 + 135 = 151, green 0xCA * 120 / 255 + 135 = 230,
// blue 0xDD * 120 / 255 + 135 = 239.
constexpr std::uint32_t kPressOverWhite = 0x97E6EF;
// The hover colour (the same accent) at alpha 60: 8 + 195, 47.5 + 195,
// 52 + 195.
constexpr std::uint32_t kHoverOverWhite = 0xCBF2F7;

std::string SolidPng(int width, int height, std::uint32_t rgb) {
  return testpictures::MakePng(width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
}

CreateOptions Options(int item_height, int border, int square_highlight) {
  CreateOptions o;
  o.item_height = item_height;
  o.border = border;
  o.square_highlight = square_highlight;
  return o;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) { return testpictures::Near(a, b, tolerance); }

int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
int Brightness(std::uint32_t p) { return Red(p) + Green(p) + Blue(p); }

// A 32-bit top-down DIB in a memory DC, laid white before each drawing.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    Clear();
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void Clear() {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = kWhite;
  }
  HDC dc() const { return dc_; }
  std::uint32_t at(int x, int y) const {
    GdiFlush();
    return bits_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
  }
  // Whether any pixel of the rectangle (right and bottom excluded) passes.
  template <class Test>
  bool Any(int left, int top, int right, int bottom, Test test) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (test(at(x, y))) return true;
    return false;
  }
  bool AllWhite() const { return !Any(0, 0, width_, height_, [](std::uint32_t p) { return p != kWhite; }); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

class RowPainterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { token_ = graphics::StartGdiplus(); }
  static void TearDownTestSuite() { graphics::StopGdiplus(); }
  void SetUp() override { ASSERT_NE(token_, 0u) << "GDI+ did not start"; }

  // A list of `width` x `height` with one expanded group of `items`
  // items titled "i1", "i2" …
  void Make(const CreateOptions& options = {}, int items = 2, int width = 300, int height = 200) {
    list_.Create(options);
    list_.SetPictureSource(&pictures_);
    list_.SetClientSize(width, height);
    list_.AddGroup("", 1);
    for (int i = 1; i <= items; ++i) list_.AddItem(1, "i" + std::to_string(i));
    canvas_ = std::make_unique<Canvas>(width, height);
    Layout();
  }
  void Layout() { list_.Layout(); }

  // Draws one row over white; what DrawRow answered.
  bool Draw(int group, int item) {
    canvas_->Clear();
    RowPainter painter(list_, pictures_);
    bool drawn = false;
    {
      graphics::GfxGraphics g;
      EXPECT_TRUE(g.FromHdc(canvas_->dc()));
      drawn = painter.DrawRow(group, item, g, {canvas_->width(), canvas_->height()});
    }
    return drawn;
  }
  std::uint32_t at(int x, int y) const { return canvas_->at(x, y); }

  // An element 40 x 16 of the given style and text.
  static NewElement Sized(int style, const std::string& text = {}) {
    NewElement given;
    given.style = style;
    given.text = text;
    given.width = 40;
    given.height = 16;
    return given;
  }
  // The element in item (1, 1), alone: the element layout centres it in
  // the row at {130, 34, 170, 50}.
  void AddItemElement(const NewElement& given) {
    ASSERT_EQ(list_.AddElement(1, 1, 1, given), 1);
    Layout();
    ASSERT_EQ(list_.Item(1, 1)->elements.elements[0].rect, (Rect{130, 34, 170, 50}));
  }

  static inline std::uintptr_t token_ = 0;
  WindowPictures pictures_;
  GroupList list_;
  std::unique_ptr<Canvas> canvas_;
};

// Rows: header {3, 3, 297, 29}; items {5, 29, 297, 55}, {5, 55, 297, 81}.

TEST_F(RowPainterTest, HeaderAndItemShapesTakeThePressColourOverTheHoverColour) {
  struct Case {
    const char* name;
    int item;  // 0 = the header
    bool hovered, selected;
    std::uint32_t inside;
  };
  // A hover colour of its own, so that the two fills tell apart: red
  // (COLORREF 0x0000FF) at alpha 60 over white is 255, 195, 195.
  constexpr std::uint32_t kRedHover = 0xFFC3C3;
  const Case cases[] = {
      {"header hovered", 0, true, false, kRedHover},
      {"header selected", 0, false, true, kPressOverWhite},
      {"header selected and hovered", 0, true, true, kPressOverWhite},
      {"header plain", 0, false, false, kWhite},
      {"item hovered", 1, true, false, kRedHover},
      {"item selected", 1, false, true, kPressOverWhite},
      {"item selected and hovered", 1, true, true, kPressOverWhite},
      {"item plain", 1, false, false, kWhite},
  };
  Make();
  list_.SetColours(0x0000FF, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_.Group(1)->selected = c.selected && c.item == 0;
    list_.Item(1, 1)->selected = c.selected && c.item == 1;
    list_.Group(1)->hovered = c.hovered && c.item == 0;
    list_.Item(1, 1)->hovered = c.hovered && c.item == 1;
    ASSERT_TRUE(Draw(1, c.item));
    const int y = c.item == 0 ? 16 : 42;
    EXPECT_TRUE(Near(at(250, y), c.inside)) << std::hex << at(250, y);
  }
}

TEST_F(RowPainterTest, RoundedShapesHaveADarkRimAndSquareHighlightHasNone) {
  for (const int square : {0, 1}) {
    SCOPED_TRACE(square ? "square highlight" : "rounded");
    list_ = GroupList{};
    Make(Options(26, 1, square));
    list_.SetSelection(1, 1);
    ASSERT_TRUE(Draw(1, 1));
    // The item's left edge at mid height: the rim (black at alpha 50 over
    // the fill) or the fill itself.
    if (square) {
      EXPECT_TRUE(Near(at(5, 42), kPressOverWhite)) << std::hex << at(5, 42);
      // A plain rectangle fills its corner.
      EXPECT_TRUE(Near(at(5, 29), kPressOverWhite)) << std::hex << at(5, 29);
    } else {
      EXPECT_LT(Brightness(at(5, 42)), Brightness(kPressOverWhite) - 60) << std::hex << at(5, 42);
      EXPECT_EQ(at(5, 29), kWhite) << "a rounded corner leaves the corner pixel";
    }
    list_.SetSelection(1, 0);
    ASSERT_TRUE(Draw(1, 0));
    if (square) {
      EXPECT_TRUE(Near(at(3, 16), kPressOverWhite)) << std::hex << at(3, 16);
    } else {
      EXPECT_LT(Brightness(at(3, 16)), Brightness(kPressOverWhite) - 60) << std::hex << at(3, 16);
    }
  }
}

TEST_F(RowPainterTest, TheSeparatorWidensTheItemShapeAndDrawsALineUnderTheRow) {
  struct Case {
    const char* name;
    int border;
    int first_filled;  // leftmost filled column of the item's shape
  };
  // Item x = 5: with the border the shape starts at x - 3, without at x - 5.
  const Case cases[] = {{"with border", 1, 2}, {"without border", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_ = GroupList{};
    Make(Options(26, c.border, 1));
    list_.SetSeparatorLine(1, 0x0000FF, 255);  // COLORREF red
    list_.SetSelection(1, 1);
    ASSERT_TRUE(Draw(1, 1));
    EXPECT_TRUE(Near(at(c.first_filled, 42), kPressOverWhite)) << std::hex << at(c.first_filled, 42);
    if (c.first_filled > 0) {
      EXPECT_EQ(at(c.first_filled - 1, 42), kWhite);
    }
    // The line lies on the row's last pixel row, y + h - 1 = 54.
    EXPECT_TRUE(Near(at(150, 54), kRed)) << std::hex << at(150, 54);
    EXPECT_FALSE(Near(at(150, 53), kRed));
  }
}

TEST_F(RowPainterTest, IconsSitAtTheLeftOfTheTextsAndShrinkToTheRow) {
  struct Case {
    const char* name;
    int item_height, icon_w, icon_h;
    Rect drawn;  // {left, top, right, bottom}, right and bottom excluded
  };
  // Items start at (5, 29). 30 x 30 in a 50-high row: its own size at
  // (x + 3, y + (50 - 30) / 2). 64 x 32 in a 30-high row: taller than 26,
  // so a 26 x 26 square at (x + 3, y + (30 - 26) / 2).
  const Case cases[] = {{"30 x 30 in 50", 50, 30, 30, {8, 39, 38, 69}},
                        {"64 x 32 in 30", 30, 64, 32, {8, 31, 34, 57}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_ = GroupList{};
    Make(Options(c.item_height, 1, 0), 0);
    list_.AddItem(1, "title", SolidPng(c.icon_w, c.icon_h, kRed));
    Layout();
    ASSERT_TRUE(Draw(1, 1));
    const Rect& r = c.drawn;
    EXPECT_EQ(list_.Item(1, 1)->icon_rect, r);
    EXPECT_TRUE(Near(at(r.left + 1, r.top + 1), kRed)) << std::hex << at(r.left + 1, r.top + 1);
    EXPECT_TRUE(Near(at(r.right - 2, r.bottom - 2), kRed)) << std::hex << at(r.right - 2, r.bottom - 2);
    EXPECT_EQ(at(r.left - 1, r.top + 5), kWhite);
    EXPECT_EQ(at(r.right + 1, r.top + 5), kWhite) << "the icon is not drawn wider";
    EXPECT_EQ(at(r.left + 5, r.bottom + 1), kWhite) << "the icon is not drawn taller";
  }
}

TEST_F(RowPainterTest, TheNoteShowsOnlyBesideATitleShortEnoughToLeaveItRoom) {
  // An item 200 wide ({5, 29, 205, 55} in a client 208 wide): a title of n
  // bytes leaves the note its room while n x 6.5 < 200 - 60.
  struct Case {
    int bytes;
    bool shown;
  };
  for (const Case c : {Case{20, true}, Case{22, false}}) {
    SCOPED_TRACE(c.bytes);
    list_ = GroupList{};
    Make({}, 0, 208);
    ItemFontChange font;
    font.note_colour = 0x0000FF;  // COLORREF red
    list_.SetItemFont(font);
    list_.AddItem(1, std::string(static_cast<std::size_t>(c.bytes), 'A'), {}, "NOTE");
    Layout();
    ASSERT_EQ(list_.Item(1, 1)->rect, (Rect{5, 29, 205, 55}));
    ASSERT_TRUE(Draw(1, 1));
    const bool red = canvas_->Any(145, 29, 205, 55, [](std::uint32_t p) { return Red(p) > 150 && Green(p) < 100; });
    EXPECT_EQ(red, c.shown);
  }
}

TEST_F(RowPainterTest, BadgesShowWhileThePointerIsOverTheItemAndTheHotOneIsBoxed) {
  Make({}, 0);
  list_.AddItem(1, "");
  ASSERT_EQ(list_.AddItemBadge(1, 1, SolidPng(12, 12, kGreen)), 1);
  Layout();
  // The badge's box: left x + trunc(0.7 x 26) + 6 = 29, top 55 - 20 = 35;
  // its picture 12 x 12 at (31, 37).
  ASSERT_EQ(list_.Item(1, 1)->badges[0].rect.left, 29);
  ASSERT_EQ(list_.Item(1, 1)->badges[0].rect.top, 35);
  const auto green = [](std::uint32_t p) { return Green(p) > 200 && Red(p) < 80 && Blue(p) < 80; };

  ASSERT_TRUE(Draw(1, 1));
  EXPECT_FALSE(canvas_->Any(25, 30, 60, 55, green)) << "no badges without the pointer";

  list_.SetHover(1, 1);
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_TRUE(green(at(36, 42))) << std::hex << at(36, 42);
  EXPECT_TRUE(Near(at(30, 40), kHoverOverWhite)) << "no box round a badge that is not hot";

  list_.Item(1, 1)->hot_badge = 1;
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_TRUE(green(at(36, 42)));
  // Yellow 0x00FFFF at alpha 100 over the hover fill (203, 242, 247):
  // 100 + 203 x 155 / 255, 100 + 242 x 155 / 255, 247 x 155 / 255.
  EXPECT_TRUE(Near(at(30, 40), 0xDFF796, 4)) << std::hex << at(30, 40);
  // The red rim round the 16 x 16 box.
  EXPECT_TRUE(Near(at(29, 43), kRed, 40)) << std::hex << at(29, 43);

  list_.Item(1, 1)->hot_badge = 0;
  list_.Item(1, 1)->badges[0].picture.clear();
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_FALSE(canvas_->Any(25, 30, 60, 55, green)) << "a badge without a picture is not drawn";
}

TEST_F(RowPainterTest, ElementsDockBesideTheMeasuredTitle) {
  Make();
  ASSERT_EQ(list_.AddElement(1, 1, 1, Sized(kTextWithIcon)), 1);
  ASSERT_EQ(list_.SetElementAlignment({1, 1, 1, 1}, kFirstLineRight), 1);
  Layout();
  ASSERT_TRUE(Draw(1, 1));
  const ItemRecord& item = *list_.Item(1, 1);
  // The title's layout starts at x + 4 (no icon, nothing docked left).
  EXPECT_FLOAT_EQ(item.title_box.x, 9.0f);
  EXPECT_GT(item.title_box.width, 8.0f);
  // Two pixels inside the title's right edge, centred on it, one higher.
  const int tx = Truncate(item.title_box.x), tw = Truncate(item.title_box.width);
  const int ty = Truncate(item.title_box.y), th = Truncate(item.title_box.height);
  EXPECT_EQ(item.elements.elements[0].rect,
            (Rect{tx + tw - 2, Truncate(ty - (16 - th) / 2.0 - 1), tx + tw + 38, Truncate(ty - (16 - th) / 2.0 - 1) + 16}));

  // Docked at the left, the element pushes the title right by its width.
  ASSERT_EQ(list_.SetElementAlignment({1, 1, 1, 1}, kFirstLineLeft), 1);
  Layout();
  ASSERT_TRUE(Draw(1, 1));
  ASSERT_TRUE(Draw(1, 1));  // the second painting sees the laid-out width
  EXPECT_FLOAT_EQ(list_.Item(1, 1)->title_box.x, 9.0f + 40.0f);
  EXPECT_EQ(list_.Item(1, 1)->elements.elements[0].rect.right, Truncate(list_.Item(1, 1)->title_box.x));
}

TEST_F(RowPainterTest, TheSecondLineSitsUnderTheTitleAndItsPlacesDockInItemsOnly) {
  Make({}, 0);
  list_.AddItem(1, "title", {}, {}, "second");
  ASSERT_EQ(list_.AddElement(1, 1, 1, Sized(kTextWithIcon)), 1);
  ASSERT_EQ(list_.SetElementAlignment({1, 1, 1, 1}, kSecondLineRight), 1);
  ASSERT_EQ(list_.AddElement(1, 1, 0, Sized(kTextWithIcon)), 1);
  ASSERT_EQ(list_.SetElementAlignment({1, 1, 0, 1}, kSecondLineRight), 1);
  Layout();
  const Rect header_element = list_.Group(1)->elements.elements[0].rect;
  ASSERT_TRUE(Draw(1, 1));
  ASSERT_TRUE(Draw(1, 0));
  const ItemRecord& item = *list_.Item(1, 1);
  // The second line's layout: x + 6 (no icon), two pixels under the title.
  EXPECT_FLOAT_EQ(item.second_line_box.x, 11.0f);
  EXPECT_FLOAT_EQ(item.second_line_box.y, item.title_box.y + item.title_box.height + 2);
  EXPECT_GT(item.second_line_box.width, 20.0f);
  const int sx = Truncate(item.second_line_box.x), sw = Truncate(item.second_line_box.width);
  EXPECT_EQ(item.elements.elements[0].rect.left, sx + sw - 2);
  EXPECT_EQ(list_.Group(1)->elements.elements[0].rect, header_element) << "a header has no second line";
}

TEST_F(RowPainterTest, TheTitleTakesItsColourTheSkinsWhiteOrAShadow) {
  struct Case {
    const char* name;
    int shadow;
    bool skin;
    bool blue, halo;
  };
  // The skin's text colour is white (on white here: nothing shows); a
  // shadowed title keeps its own colour and gets a red halo.
  const Case cases[] = {{"own colour", 0, false, true, false},
                        {"the skin's colour", 0, true, false, false},
                        {"shadowed", 1, true, true, true}};
  const auto blue = [](std::uint32_t p) { return Blue(p) > 150 && Red(p) < 100 && Green(p) < 100; };
  const auto halo = [](std::uint32_t p) { return Red(p) > Blue(p) + 40 && Red(p) > Green(p) + 40; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_ = GroupList{};
    Make({}, 1);
    ItemFontChange font;
    font.title_colour = 0xFF0000;  // COLORREF blue
    font.title_shadow = c.shadow;
    font.title_shadow_colour = 0x0000FF;  // COLORREF red
    list_.SetItemFont(font);
    list_.SetUseSkinTextColour(c.skin);
    ASSERT_TRUE(Draw(1, 1));
    EXPECT_EQ(canvas_->Any(5, 29, 80, 55, blue), c.blue);
    EXPECT_EQ(canvas_->Any(5, 29, 80, 55, halo), c.halo);
    if (!c.blue) {
      EXPECT_TRUE(canvas_->AllWhite());
    }
  }
}

TEST_F(RowPainterTest, APlainElementTurnsBlueWhileHot) {
  Make();
  AddItemElement(Sized(kTextWithIcon, "Link"));
  const auto blue = [](std::uint32_t p) { return Blue(p) > 150 && Red(p) < 100 && Green(p) < 100; };
  const auto dark = [](std::uint32_t p) { return Brightness(p) < 200; };

  ASSERT_TRUE(Draw(1, 1));
  EXPECT_TRUE(canvas_->Any(130, 34, 171, 51, dark)) << "the text in its own colour";
  EXPECT_FALSE(canvas_->Any(130, 34, 171, 51, blue));

  list_.SetHotElement({1, 1, 1, 1});
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_TRUE(canvas_->Any(130, 34, 171, 51, blue));

  list_.SetElementGreyed({1, 1, 1, 1}, 1);
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_FALSE(canvas_->Any(130, 34, 171, 51, blue)) << "greyed wins over hot";
}

TEST_F(RowPainterTest, AButtonLightsUpWhileHotAndDarkensWhilePressed) {
  Make();
  AddItemElement(Sized(kButton));
  // Near the top of the face, away from the rims.
  const int x = 150, y = 37;
  ASSERT_TRUE(Draw(1, 1));
  const std::uint32_t normal = at(x, y);
  EXPECT_GT(Brightness(normal), 700) << std::hex << normal;
  EXPECT_EQ(at(172, 42), kWhite) << "nothing outside the box and its extra pixel";

  // Hot: accent at alpha 30 over the face takes red off (0x22 in the accent).
  list_.SetHotElement({1, 1, 1, 1});
  ASSERT_TRUE(Draw(1, 1));
  const std::uint32_t hot = at(x, y);
  EXPECT_LT(Red(hot), Red(normal) - 15) << std::hex << hot;
  EXPECT_GT(Blue(hot), 220);

  // Pressed: black at alpha 80 at the top, whatever the hot flag says.
  list_.SetPressedElement({1, 1, 1, 1});
  ASSERT_TRUE(Draw(1, 1));
  const std::uint32_t pressed = at(x, y);
  EXPECT_LT(Brightness(pressed), Brightness(normal) - 120) << std::hex << pressed;
  EXPECT_LT(std::abs(Red(pressed) - Blue(pressed)), 25) << "grey, no accent";
}

TEST_F(RowPainterTest, APictureElementShowsTheStatePictureAtTheBoxCorner) {
  Make();
  NewElement given = Sized(kPicture);
  given.picture = SolidPng(10, 10, kRed);
  given.picture2 = SolidPng(10, 10, kGreen);
  given.picture3 = SolidPng(10, 10, kBlue);
  given.picture4 = SolidPng(10, 10, kYellow);
  AddItemElement(given);
  struct Case {
    const char* name;
    bool hot, pressed, greyed;
    std::uint32_t colour;
  };
  const Case cases[] = {{"normal", false, false, false, kRed},
                        {"hot", true, false, false, kGreen},
                        {"pressed", true, true, false, kBlue},
                        {"greyed", true, true, true, kYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementRecord& e = list_.Item(1, 1)->elements.elements[0];
    e.hot = c.hot;
    e.pressed = c.pressed;
    e.greyed = c.greyed;
    ASSERT_TRUE(Draw(1, 1));
    EXPECT_TRUE(Near(at(133, 37), c.colour)) << std::hex << at(133, 37);
    EXPECT_EQ(at(145, 46), kWhite) << "drawn at its own size at the top-left corner";
  }
}

TEST_F(RowPainterTest, RowsOutsideTheMarginsAreNotDrawnAndPartRowsAreCutAtThem) {
  Make({}, 12);  // 26 + 12 x 26 = 338 of content in 200: the scroll bar shows
  ASSERT_TRUE(list_.scroll().shown);
  list_.SetScrollPosition(40);
  Layout();
  // Header {3, -37, …, -11}: above the top margin. Item 1 {5, -11, …, 15}:
  // partly above it. Item 8 starts at 3 - 40 + 26 + 7 x 26 = 171; item 9
  // at 197 = client bottom - margin.
  list_.Group(1)->selected = true;
  EXPECT_FALSE(Draw(1, 0));
  EXPECT_TRUE(canvas_->AllWhite());

  RowPainter painter(list_, pictures_);
  EXPECT_FALSE(painter.RowClip(1, 9, {300, 200}).has_value());
  // The band: top cut to the margin, right edge short of the scroll bar
  // (client right - 18 with the border and no separator).
  EXPECT_EQ(painter.RowClip(1, 1, {300, 200}), (Rect{5, 3, 282, 15}));
  EXPECT_EQ(painter.RowClip(1, 8, {300, 200}), (Rect{5, 171, 282, 197}));

  list_.SetSelection(1, 1);
  list_.Item(1, 1)->selected = true;
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_EQ(at(150, 2), kWhite) << "nothing in the top margin";
  EXPECT_TRUE(Near(at(150, 5), kPressOverWhite)) << std::hex << at(150, 5);
  EXPECT_EQ(at(285, 8), kWhite) << "nothing under the scroll bar";

  // A collapsed group's items are not shown.
  list_.CollapseGroup(1);
  EXPECT_FALSE(painter.RowClip(1, 1, {300, 200}).has_value());
}

TEST_F(RowPainterTest, TheHeaderDrawsItsGlyphAndWritesBackGlyphAndCaptionPlaces) {
  Make();
  list_.SetItem(1, 0, std::string("Group"));
  list_.SetGroupGlyphs(SolidPng(14, 14, kBlue), SolidPng(14, 14, kRed));
  Layout();
  ASSERT_TRUE(Draw(1, 0));
  const GroupRecord& g = *list_.Group(1);
  // Expanded: the red glyph at (x + 3, trunc(3 + (26 - 14) / 2 - 1)).
  EXPECT_EQ(g.glyph_rect, (Rect{6, 8, 20, 22}));
  EXPECT_TRUE(Near(at(7, 9), kRed)) << std::hex << at(7, 9);
  EXPECT_TRUE(Near(at(19, 21), kRed));
  EXPECT_EQ(at(20, 8), kWhite) << "the glyph keeps its size";
  // The caption starts past the glyph: x + 14 + 3.
  EXPECT_FLOAT_EQ(g.caption_box.x, 20.0f);
  EXPECT_GT(g.caption_box.width, 20.0f);

  list_.CollapseGroup(1);
  ASSERT_TRUE(Draw(1, 0));
  EXPECT_TRUE(Near(at(7, 9), kBlue)) << "collapsed: the other glyph";

  // A group's own glyph wins over the list's.
  list_.SetGroupGlyphs(SolidPng(14, 14, kBlue), SolidPng(14, 14, kRed), 1);
  list_.Group(1)->collapsed_glyph = SolidPng(14, 14, kGreen);
  ASSERT_TRUE(Draw(1, 0));
  EXPECT_TRUE(Near(at(7, 9), kGreen));
}

TEST_F(RowPainterTest, WithoutGlyphsTheHeaderDrawsNoneAndTheCaptionMovesLeft) {
  Make();
  list_.SetItem(1, 0, std::string("Group"));
  ASSERT_TRUE(Draw(1, 0));
  EXPECT_FLOAT_EQ(list_.Group(1)->caption_box.x, 6.0f);
}

TEST_F(RowPainterTest, WithAnIconAHotPlainElementShowsTheLitBoxAndKeepsItsTextColour) {
  Make();
  NewElement given = Sized(kTextWithIcon, "Link");
  given.icon = SolidPng(10, 10, kRed);
  AddItemElement(given);
  const auto blue = [](std::uint32_t p) { return Blue(p) > 150 && Red(p) < 100 && Green(p) < 100; };
  // The icon at (x + 2, trunc(y + (16 - 10) / 2 + 1)) = (132, 38), 10 x 10.
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_TRUE(Near(at(133, 39), kRed)) << std::hex << at(133, 39);
  EXPECT_TRUE(Near(at(140, 47), kRed));
  EXPECT_EQ(at(133, 37), kWhite);
  EXPECT_EQ(at(143, 39), kWhite);
  EXPECT_EQ(at(150, 35), kWhite) << "no box while not hot";

  list_.SetHotElement({1, 1, 1, 1});
  ASSERT_TRUE(Draw(1, 1));
  const std::uint32_t lit = at(150, 35);
  EXPECT_NE(lit, kWhite);
  EXPECT_LT(Red(lit), Blue(lit)) << "the accent's tint " << std::hex << lit;
  EXPECT_FALSE(canvas_->Any(130, 34, 171, 51, blue)) << "the text keeps its colour";
}

TEST_F(RowPainterTest, AHeaderPictureElementFillsItsBoxThroughTheNineGrid) {
  Make();
  // 20 x 10 with guides in row 1 and column 1: nine parts, stretched over
  // any box; an item draws the same picture at its own size.
  const std::vector<std::pair<int, int>> guides = {{6, 1}, {13, 1}, {1, 3}, {1, 6}};
  const std::string picture = testpictures::MakePng(20, 10, [&guides](int x, int y) -> std::uint32_t {
    for (const auto& [gx, gy] : guides)
      if (gx == x && gy == y) return 0xFFFF00FF;
    return 0xFF000000u | kRed;
  });
  NewElement given = Sized(kPicture);
  given.picture = picture;
  ASSERT_EQ(list_.AddElement(1, 1, 0, given), 1);
  Layout();
  // Header {3, 3, 297, 29}: the element alone sits at {130, 8, 170, 24}.
  ASSERT_EQ(list_.Group(1)->elements.elements[0].rect, (Rect{130, 8, 170, 24}));
  ASSERT_TRUE(Draw(1, 0));
  EXPECT_TRUE(Near(at(167, 21), kRed)) << "the box's far corner " << std::hex << at(167, 21);
  EXPECT_TRUE(Near(at(150, 16), kRed));

  AddItemElement(given);
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_TRUE(Near(at(140, 38), kRed));
  EXPECT_EQ(at(167, 47), kWhite) << "an item's picture element keeps the picture's size";
}

TEST_F(RowPainterTest, ItemCellsFitTheirPictureAndPlaceTheirTexts) {
  // Two automatic columns of 146 in an inner width of 292: item 1's cell
  // is {151, 29, 146, 26}.
  Make();
  ASSERT_EQ(list_.AddColumn(), 1);
  list_.SetItem(1, 1, std::string("Cap"), std::nullopt, SolidPng(10, 10, kRed), 2);
  Layout();
  ASSERT_TRUE(Draw(1, 1));
  const CellRecord& cell = list_.Item(1, 1)->cells[0];
  ASSERT_EQ(cell.box, (FloatBox{151, 29, 146, 26}));
  // With a caption the picture starts 2 pixels into the cell, centred in
  // height: (153, 37); the caption 2 pixels past it.
  EXPECT_TRUE(Near(at(153, 37), kRed)) << std::hex << at(153, 37);
  EXPECT_TRUE(Near(at(162, 46), kRed));
  EXPECT_EQ(at(152, 40), kWhite);
  EXPECT_FLOAT_EQ(cell.caption_box.x, 165.0f);

  // A second text without a caption sits 3 pixels below the cell's top.
  list_.SetItem(1, 1, std::string(), std::string("Sub"), Bytes{}, 2);
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_FLOAT_EQ(list_.Item(1, 1)->cells[0].second_text_box.x, 153.0f);
  EXPECT_FLOAT_EQ(list_.Item(1, 1)->cells[0].second_text_box.y, 32.0f);
}

TEST_F(RowPainterTest, CellPicturesShrinkByTheirRowsRules) {
  struct Case {
    const char* name;
    int item;  // 0 = the header cell
    int width, height;
    Rect drawn;  // right and bottom excluded
  };
  // Rows 30 high. The item's cell, of a fixed column 20 wide, is
  // {277, 33, 20, 30}: a 40 x 40 picture becomes 16 x 16 (26, then 16),
  // a 40 x 20 one 16 x 20; both centred (no caption). The header's cell
  // {275, 3, 20, 30}: a square as tall as the cell becomes 26 x 26; any
  // other picture keeps its size, centred and cut to the cell.
  const Case cases[] = {
      {"item, square", 1, 40, 40, {279, 40, 295, 56}},
      {"item, 40 x 20", 1, 40, 20, {279, 38, 295, 58}},
      {"header, square", 0, 32, 32, {272, 5, 298, 31}},
      {"header, square exactly as tall", 0, 30, 30, {272, 5, 298, 31}},
      {"header, 32 x 28", 0, 32, 28, {269, 4, 301, 32}},
      {"header, 32 x 30", 0, 32, 30, {269, 3, 301, 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_ = GroupList{};
    CreateOptions o = Options(30, 1, 0);
    o.header_height = 30;
    Make(o, 1);
    ASSERT_EQ(list_.AddColumn(20), 1);
    list_.SetItem(1, c.item, std::nullopt, std::nullopt, SolidPng(c.width, c.height, kRed), 2);
    Layout();
    const CellRecord& cell = c.item == 0 ? list_.Group(1)->cells[0] : list_.Item(1, 1)->cells[0];
    ASSERT_EQ(cell.box.width, 20.0f);
    ASSERT_TRUE(Draw(1, c.item));
    const int cx = Truncate(cell.box.x), right = cx + 20;
    const Rect& r = c.drawn;
    const int left = std::max(r.left, cx), last = std::min(r.right, right) - 1;
    EXPECT_TRUE(Near(at(left, r.top + 1), kRed)) << std::hex << at(left, r.top + 1);
    EXPECT_TRUE(Near(at(last, r.bottom - 2), kRed)) << std::hex << at(last, r.bottom - 2);
    EXPECT_EQ(at(left, r.top - 1), kWhite);
    EXPECT_EQ(at(left, r.bottom), kWhite);
    if (r.left > cx) {
      EXPECT_EQ(at(r.left - 1, r.top + 3), kWhite);
    } else {
      EXPECT_EQ(at(cx - 1, r.top + 3), kWhite) << "cut to the cell";
    }
  }
}

TEST_F(RowPainterTest, EveryPartOfARowStaysInItsBand) {
  // Item 1 scrolled partly above the top margin: {5, -11, 280, 15}; its
  // two buttons straddle the margin, and the separator runs from x - 12.
  Make({}, 12);
  list_.SetSeparatorLine(1, 0x0000FF, 255);
  list_.SetScrollPosition(40);
  ASSERT_EQ(list_.AddElement(1, 1, 1, Sized(kButton)), 1);
  ASSERT_EQ(list_.AddElement(1, 1, 1, Sized(kButton)), 1);
  Layout();
  ASSERT_EQ(list_.Item(1, 1)->rect, (Rect{5, -11, 280, 15}));
  ASSERT_LT(list_.Item(1, 1)->elements.elements[1].rect.top, 0);
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_FALSE(canvas_->Any(0, 0, 300, 3, [](std::uint32_t p) { return p != kWhite; })) << "the top margin";
  // The separator: from the band's left edge (x - 3 = 2), not from x - 12.
  EXPECT_TRUE(Near(at(2, 14), kRed)) << std::hex << at(2, 14);
  EXPECT_EQ(at(1, 14), kWhite);
}

TEST_F(RowPainterTest, TilesShowTheIconAboveTheTitleInARoundedShape) {
  CreateOptions o = Options(60, 1, 1);
  o.tile_view = 1;
  Make(o, 0);
  list_.AddItem(1, "T", SolidPng(50, 50, kRed));
  ASSERT_EQ(list_.AddItemBadge(1, 1, SolidPng(12, 12, kGreen)), 1);
  Layout();
  list_.SetSelection(1, 1);
  list_.SetHover(1, 1);
  ASSERT_TRUE(Draw(1, 1));
  // The square: side 60, at (trunc(5 + (292 - 60) / 2), 29) = (121, 29).
  // Rounded even with square highlight, and without a rim.
  EXPECT_EQ(at(121, 29), kWhite);
  EXPECT_TRUE(Near(at(121, 60), kPressOverWhite)) << std::hex << at(121, 60);
  // The icon, 60 - 24 = 36 square, at (121 + 12, 31).
  EXPECT_TRUE(Near(at(134, 32), kRed)) << std::hex << at(134, 32);
  EXPECT_TRUE(Near(at(168, 66), kRed));
  EXPECT_FALSE(Near(at(170, 50), kRed, 60));
  EXPECT_EQ(list_.Item(1, 1)->icon_rect, Rect{}) << "a tile's icon place is not written";
  const auto green = [](std::uint32_t p) { return Green(p) > 200 && Red(p) < 80 && Blue(p) < 80; };
  EXPECT_FALSE(canvas_->Any(0, 29, 300, 89, green)) << "no badges on tiles";
}

TEST_F(RowPainterTest, AGreyedItemShowsTheGreyCopyOfItsIcon) {
  Make({}, 0);
  list_.AddItem(1, "title", SolidPng(16, 16, kRed));
  Layout();
  ASSERT_EQ(list_.SetItemGreyed(1, 1, 1), 1);
  ASSERT_FALSE(list_.Item(1, 1)->grey_icon.empty());
  ASSERT_TRUE(Draw(1, 1));
  // The icon at (x + 3, trunc(29 + (26 - 16) / 2)) = (8, 34).
  const std::uint32_t p = at(12, 40);
  EXPECT_NE(p, kWhite);
  EXPECT_LT(std::abs(Red(p) - Green(p)), 4) << std::hex << p;
  EXPECT_LT(std::abs(Red(p) - Blue(p)), 4);

  ASSERT_EQ(list_.SetItemGreyed(1, 1, 0), 1);
  ASSERT_TRUE(Draw(1, 1));
  EXPECT_TRUE(Near(at(12, 40), kRed));
}

TEST_F(RowPainterTest, WindowPicturesSizeAndGreyPictures) {
  WindowPictures pictures;
  const SizeF size = pictures.SizeOf(SolidPng(30, 20, kRed));
  EXPECT_EQ(size.width, 30.0f);
  EXPECT_EQ(size.height, 20.0f);
  const SizeF none = pictures.SizeOf("not a picture");
  EXPECT_EQ(none.width, 0.0f);
  EXPECT_EQ(none.height, 0.0f);

  const PictureId grey = pictures.MakeGrey(SolidPng(4, 4, kRed));
  graphics::GfxBitmap decoded;
  ASSERT_TRUE(decoded.FromBytes(pictures.Grey(grey)));
  const std::uint32_t pixel = decoded.GetPixel(1, 1);
  // Opaque red shows over white as itself: it keeps its grey,
  // (255 + 0 + 0) / 3 = 85, and stays opaque.
  EXPECT_EQ(pixel, 0xFF555555u) << std::hex << pixel;
  EXPECT_TRUE(pictures.Grey(PictureId{grey.value + 1}).empty());
  pictures.Clear();
  EXPECT_TRUE(pictures.Grey(grey).empty());
}

TEST_F(RowPainterTest, TheMeasurerAnswersGdiPlusBoxesWrappedWhenAsked) {
  const GdiPlusTextMeasurer measurer;
  const TextFont font{kDefaultFontName, 12, 0};
  const SizeF one = measurer.Measure("8", font, 0, false);
  const SizeF three = measurer.Measure("888", font, 0, false);
  // A digit of the 12-pixel face is 6 pixels wide.
  EXPECT_NEAR(three.width - one.width, 12.0f, 1.0f);
  EXPECT_GT(one.height, 10.0f);
  const SizeF line = measurer.Measure("8888888888", font, 30, false);
  const SizeF wrapped = measurer.Measure("8888 8888 8888", font, 40, true);
  EXPECT_GT(line.width, 55.0f);
  EXPECT_LE(wrapped.width, 40.0f);
  EXPECT_GT(wrapped.height, line.height * 1.5f);
}

}  // namespace
}  // namespace controls::grouplist
