// Pictures: decoding, the picture box (still and animated) and the canvas
// that keeps its drawing.
#include "platform/gui/picture.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "graphics/flat_api.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/test_pictures.hpp"

namespace {

using gui::Control;
using gui::Form;
using gui::FormSpec;
using gui::Kind;
using testpictures::Near;

// Colours here are 0xRRGGBB with no alpha byte, so the tests mask a decoded pixel with 0xFFFFFF
// before comparing it with them.
constexpr std::uint32_t kRed = 0xE01010;
constexpr std::uint32_t kBlue = 0x1020D0;

// Left half red, right half blue.
std::uint32_t Halves(int x, int) { return x < 16 ? kRed : kBlue; }

// Rows are stored one after another, so the index is y * width + x: in a 10 x 6 picture (9, 5) is
// index 59, the last of 60. Nothing is range-checked, so a test has to assert the frame count
// before it asks for a later frame.
std::uint32_t Pixel(const gui::Picture& p, int x, int y, int frame = 0) {
  return p.frames[frame].pixels[static_cast<std::size_t>(y) * p.width + x];
}

TEST(Pictures, AJpegDecodesToItsColours) {
  std::string jpeg = testpictures::MakeJpeg(32, 16, Halves);
  std::optional<gui::Picture> p = gui::DecodePicture(jpeg);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 32);
  EXPECT_EQ(p->height, 16);
  ASSERT_EQ(p->frames.size(), 1u);
  // JPEG is lossy, so the colours are compared within a tolerance. The points at x = 4 and x = 28
  // stay well away from the edge at 16, where compression smears the two halves into each other.
  EXPECT_TRUE(Near(Pixel(*p, 4, 8) & 0xFFFFFF, kRed, 12)) << std::hex << Pixel(*p, 4, 8);
  EXPECT_TRUE(Near(Pixel(*p, 28, 8) & 0xFFFFFF, kBlue, 12)) << std::hex << Pixel(*p, 28, 8);
  // JPEG carries no alpha, so the decoder has to fill in FF itself; with 0 there AlphaBlend would
  // not treat the pixel as opaque.
  EXPECT_EQ(Pixel(*p, 4, 8) >> 24, 0xFFu);
}

TEST(Pictures, APngKeepsItsAlphaPremultiplied) {
  ASSERT_TRUE(gui::GdiplusAvailable());
  // Left column opaque green, the rest half-transparent white.
  std::string png = testpictures::MakePng(8, 4, [](int x, int) { return x == 0 ? 0xFF00FF00u : 0x80FFFFFFu; });
  std::optional<gui::Picture> p = gui::DecodePicture(png);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 8);
  EXPECT_EQ(p->height, 4);
  // Premultiplying by a full alpha changes nothing, so the opaque pixel can be compared exactly.
  EXPECT_EQ(Pixel(*p, 0, 0), 0xFF00FF00u);
  std::uint32_t half = Pixel(*p, 5, 2);
  EXPECT_EQ(half >> 24, 0x80u);
  // White at alpha 0x80 premultiplies to 0xFF * 0x80 / 0xFF = 0x80 in each colour channel. The
  // tolerance of 2 leaves room for rounding.
  EXPECT_TRUE(Near(half & 0xFFFFFF, 0x808080, 2)) << std::hex << half;
}

TEST(Pictures, AGifGivesEveryFrameWithItsDelay) {
  std::string gif = testpictures::MakeGif(10, 6, {0xFF0000, 0x00FF00, 0x0000FF}, 5);
  std::optional<gui::Picture> p = gui::DecodePicture(gif);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->frames.size(), 3u);
  EXPECT_EQ(Pixel(*p, 3, 3, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(*p, 3, 3, 1) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Pixel(*p, 9, 5, 2) & 0xFFFFFF, 0x0000FFu);
  // GIF stores delays in hundredths of a second, so the 5 given to MakeGif becomes 50 ms.
  EXPECT_EQ(p->frames[1].delay_ms, 50);
  // "As fast as possible" shows at a tenth of a second.
  std::optional<gui::Picture> fast = gui::DecodePicture(testpictures::MakeGif(4, 4, {0xFF0000, 0x00FF00}, 0));
  ASSERT_TRUE(fast);
  EXPECT_EQ(fast->frames[0].delay_ms, 100);
}

// A GDI+ without a function the decoder calls decodes no PNG, GIF or BMP
// and says so, with no crash; JPEG does not need it.
TEST(Pictures, AGdiplusLackingADecoderFunctionDecodesOnlyJpeg) {
  ASSERT_TRUE(gui::GdiplusAvailable());
  const std::string png = testpictures::MakePng(8, 4, [](int, int) { return 0xFF00FF00u; });
  const graphics::flat::FlatApi* real = graphics::flat::ActiveFlatApi();
  // The table is copied so that one entry can be cleared without touching the real one. The copy
  // lives on this stack frame, so it must not stay active after the test returns.
  graphics::flat::FlatApi lacking = *real;
  lacking.GdipBitmapLockBits = nullptr;
  graphics::flat::SetActiveFlatApi(&lacking);
  const bool available = gui::GdiplusAvailable();
  const bool png_decoded = gui::DecodePicture(png).has_value();
  const bool jpeg_decoded = gui::DecodePicture(testpictures::MakeJpeg(32, 16, Halves)).has_value();
  // The real table goes back before anything is checked. That is why the three results are held in
  // variables: no failed expectation can leave the crippled table active for later tests.
  graphics::flat::SetActiveFlatApi(real);
  EXPECT_FALSE(available);
  EXPECT_FALSE(png_decoded);
  EXPECT_TRUE(jpeg_decoded);
  // Running out of a function once must not be remembered: with the full table back, the same PNG
  // decodes again.
  EXPECT_TRUE(gui::GdiplusAvailable());
  EXPECT_TRUE(gui::DecodePicture(png));
}

TEST(Pictures, BytesThatAreNoPictureOrTooLargeDecodeToNothing) {
  EXPECT_FALSE(gui::DecodePicture(""));
  EXPECT_FALSE(gui::DecodePicture("not a picture at all"));
  // The first bytes are a JPEG signature, so this input gets as far as the JPEG decoder and has to
  // fail there. The length 11 is the four marker bytes plus the seven letters.
  EXPECT_FALSE(gui::DecodePicture(std::string("\xFF\xD8\xFF\xE0garbage", 11)));
  std::string png = testpictures::MakePng(4, 4, [](int, int) { return 0xFF000000u; });
  // Twenty bytes hold the 8-byte PNG signature, the header chunk's length and type, and the width;
  // the data ends before the height.
  EXPECT_FALSE(gui::DecodePicture(png.substr(0, 20)));

  // A JPEG whose header claims 40000 x 40000 pixels is refused before
  // anything is allocated for it.
  std::string jpeg = testpictures::MakeJpeg(16, 16, Halves);
  // FF C0 marks the baseline frame header. After the marker come two length bytes and one
  // precision byte, so the height is at offsets 5 and 6 and the width at 7 and 8, high byte first.
  // 40000 is 0x9C40, written as 9C 40; the claimed 1,600,000,000 pixels are far above
  // kMaxPicturePixels.
  std::size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  jpeg[sof + 5] = static_cast<char>(40000 >> 8);
  jpeg[sof + 6] = static_cast<char>(40000 & 0xFF);
  jpeg[sof + 7] = static_cast<char>(40000 >> 8);
  jpeg[sof + 8] = static_cast<char>(40000 & 0xFF);
  EXPECT_FALSE(gui::DecodePicture(jpeg));
}

TEST(Pictures, TheSameBytesAreDecodedOnceAndOthersApart) {
  const std::string gif = testpictures::MakeGif(10, 6, {0xFF0000, 0x00FF00, 0x0000FF}, 5);
  const std::shared_ptr<const gui::Picture> first = gui::SharedPicture(gif);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->frames.size(), 3u);
  // This compares the pointers, not the pixels. The argument is a fresh copy of the string, so the
  // match has to come from the contents and not from the address of the bytes.
  EXPECT_EQ(gui::SharedPicture(std::string(gif)), first) << "equal bytes, one picture";
  const std::shared_ptr<const gui::Picture> other = gui::SharedPicture(testpictures::MakeJpeg(32, 16, Halves));
  ASSERT_TRUE(other);
  EXPECT_NE(other, first);
  EXPECT_EQ(other->width, 32);
  EXPECT_FALSE(gui::SharedPicture("not a picture at all"));
  EXPECT_FALSE(gui::SharedPicture(""));
  // More pictures than are kept: the first is decoded afresh, as it was.
  for (int i = 0; i < 80; ++i) {
    // The width differs on each pass, which makes the bytes different and so a new entry. All
    // eighty together have 6640 pixels, far below kMaxCachedPicturePixels, so the pixel limit
    // alone would not push the GIF out; the test relies on a limit on how many are kept.
    ASSERT_TRUE(gui::SharedPicture(testpictures::MakePng(2 + i, 2, [](int, int) { return 0xFF000000u; })));
  }
  const std::shared_ptr<const gui::Picture> again = gui::SharedPicture(gif);
  ASSERT_TRUE(again);
  // The first picture is still held here, so its address cannot be reused and a different pointer
  // proves a new decode. It also shows that a holder's picture outlives its place in the cache.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->frames.size(), 3u);
  EXPECT_EQ(again->frames[1].pixels, first->frames[1].pixels);
}

// Gives each test its own shown form with three picture boxes and a canvas, which the tests fetch
// by the names in the specification.
class PictureWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = Form::Create(FormSpec{
        .caption = "图片",
        .left = 60,
        .top = 60,
        .width = 420,
        .height = 340,
        .frame = gui::Frame::None,
        .controls = {
            {.name = "图片框1", .kind = Kind::PictureBox, .left = 10, .top = 10, .width = 60, .height = 40},
            {.name = "图片框2", .kind = Kind::PictureBox, .left = 80, .top = 10, .width = 60, .height = 40},
            {.name = "选号等待框", .kind = Kind::PictureBox, .left = 150, .top = 10, .width = 30, .height = 20},
            {.name = "画板2", .kind = Kind::Canvas, .left = 10, .top = 60, .width = 300, .height = 200},
        }});
    // A fatal failure in SetUp keeps the test body from running, so the tests can use form_
    // without checking it.
    ASSERT_TRUE(form_);
    guitest::ShowQuietly(form_->Hwnd());
    guitest::Pump();
  }
  std::unique_ptr<Form> form_;
};

TEST_F(PictureWindows, APictureBoxShowsAJpegAndAPngOverItsBackColour) {
  gui::PictureBox& jpeg_box = form_->Get<gui::PictureBox>("图片框1");
  ASSERT_TRUE(jpeg_box.SetPicture(testpictures::MakeJpeg(32, 16, Halves)));
  EXPECT_EQ(jpeg_box.FrameCount(), 1);
  testpictures::Pixels shown = testpictures::PrintClient(jpeg_box.Hwnd());
  // The 32 x 16 picture sits unscaled at the top left of the 60 x 40 box, so x = 5 is in its red
  // half and x = 27 in its blue half, while (50, 30) below lies outside it.
  EXPECT_TRUE(Near(shown.at(5, 8), kRed, 12)) << std::hex << shown.at(5, 8);
  EXPECT_TRUE(Near(shown.at(27, 8), kBlue, 12)) << std::hex << shown.at(27, 8);
  // Beyond the picture: the back colour.
  jpeg_box.SetBackColour(RGB(0, 200, 0));
  shown = testpictures::PrintClient(jpeg_box.Hwnd());
  EXPECT_EQ(shown.at(50, 30), 0x00C800u);
  // And on the screen, after a repaint.
  InvalidateRect(jpeg_box.Hwnd(), nullptr, TRUE);
  // UpdateWindow has the pending paint done before it returns, so the pixels read next are those
  // of this repaint.
  UpdateWindow(jpeg_box.Hwnd());
  testpictures::Pixels on_screen = testpictures::ReadWindow(jpeg_box.Hwnd());
  EXPECT_TRUE(Near(on_screen.at(5, 8), kRed, 12)) << std::hex << on_screen.at(5, 8);

  gui::PictureBox& png_box = form_->Get<gui::PictureBox>("图片框2");
  png_box.SetBackColour(RGB(0, 0, 0));
  ASSERT_TRUE(png_box.SetPicture(testpictures::MakePng(20, 20, [](int x, int) {
    return x < 10 ? 0xFFFF0000u : 0x80FFFFFFu;  // opaque red | half-transparent white
  })));
  shown = testpictures::PrintClient(png_box.Hwnd());
  EXPECT_EQ(shown.at(2, 2), 0xFF0000u);
  // Over black the back colour adds nothing, so half-transparent white shows as its premultiplied
  // value, 0x808080.
  EXPECT_TRUE(Near(shown.at(15, 2), 0x808080, 2)) << std::hex << shown.at(15, 2);

  // Bytes that are no picture leave the box empty.
  EXPECT_FALSE(png_box.SetPicture("no picture"));
  // A failed call also drops the picture shown before, so the box paints its black back colour
  // again.
  EXPECT_EQ(png_box.FrameCount(), 0);
  shown = testpictures::PrintClient(png_box.Hwnd());
  EXPECT_EQ(shown.at(2, 2), 0x000000u);
  EXPECT_TRUE(png_box.SetPicture(""));
}

TEST_F(PictureWindows, AnAnimatedPictureBoxMovesThroughItsFramesUntilStopped) {
  gui::PictureBox& box = form_->Get<gui::PictureBox>("选号等待框");
  ASSERT_TRUE(box.SetPicture(testpictures::MakeGif(30, 20, {0xFF0000, 0x00FF00}, 2)));
  EXPECT_EQ(box.FrameCount(), 2);
  EXPECT_TRUE(box.Animating());
  bool saw_second = guitest::PumpUntil([&] {
    // Both the frame number and a painted pixel are checked, so a frame that advances without
    // being drawn does not pass.
    return box.CurrentFrame() == 1 && testpictures::PrintClient(box.Hwnd()).at(5, 5) == 0x00FF00u;
  });
  EXPECT_TRUE(saw_second);
  bool back_to_first = guitest::PumpUntil([&] { return box.CurrentFrame() == 0; });
  EXPECT_TRUE(back_to_first);
  box.StopAnimation();
  EXPECT_FALSE(box.Animating());
  // Read after the stop, so no further step can come between reading the frame and the wait. The
  // 100 ms wait is five times the GIF's 20 ms delay.
  int frame = box.CurrentFrame();
  gui::DoEventsFor(100);
  EXPECT_EQ(box.CurrentFrame(), frame);
  box.PlayAnimation();
  EXPECT_TRUE(guitest::PumpUntil([&] { return box.CurrentFrame() != frame; }));
}

TEST_F(PictureWindows, ACanvasKeepsItsDrawingWhenCoveredAndRepainted) {
  gui::Canvas& canvas = form_->Get<gui::Canvas>("画板2");
  canvas.SetBackColour(RGB(255, 255, 255));
  canvas.SetTextColour(RGB(0, 0, 255));
  canvas.DrawLine(0, 100, 300, 100);
  canvas.SetFont(gui::Font{.name = "宋体", .size = 30, .bold = true});
  canvas.DrawText(10, 10, "缩水");
  // Doubling 32 x 16 to 64 x 32 puts the picture at x 200 to 263 and y 150 to 181, with the colour
  // edge at x = 232. The points checked at x = 210 and x = 255 lie on either side of it.
  ASSERT_TRUE(canvas.DrawPicture(testpictures::MakeJpeg(32, 16, Halves), 200, 150, 64, 32));  // stretched

  auto check = [&](const testpictures::Pixels& p) {
    EXPECT_EQ(p.at(150, 100), 0x0000FFu) << "the line";
    EXPECT_TRUE(Near(p.at(210, 166), kRed, 16)) << std::hex << p.at(210, 166);
    EXPECT_TRUE(Near(p.at(255, 166), kBlue, 16)) << std::hex << p.at(255, 166);
    EXPECT_EQ(p.at(150, 50), 0xFFFFFFu);
    // Counts pixels of exactly the text colour in an area that neither the line at y = 100 nor the
    // picture reaches, so just the text can supply them.
    int text_pixels = 0;
    for (int y = 10; y < 50; ++y) {
      for (int x = 10; x < 90; ++x) text_pixels += p.at(x, y) == 0x0000FFu;
    }
    EXPECT_GT(text_pixels, 50) << "the text";
  };

  // Cover the canvas with another window, then take it away.
  RECT r{};
  GetWindowRect(canvas.Hwnd(), &r);
  HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  guitest::Pump();
  DestroyWindow(cover);
  guitest::Pump();
  // With desktop composition, uncovering a window need not cause a paint, so one is forced here.
  InvalidateRect(canvas.Hwnd(), nullptr, TRUE);
  UpdateWindow(canvas.Hwnd());
  {
    SCOPED_TRACE("on the screen after being covered");
    check(testpictures::ReadWindow(canvas.Hwnd()));
  }

  // Shrunk and grown again, the canvas shows what it held beyond its size.
  canvas.Move(10, 60, 100, 80);
  canvas.Move(10, 60, 300, 200);
  UpdateWindow(canvas.Hwnd());
  {
    SCOPED_TRACE("after shrinking and growing");
    check(testpictures::PrintClient(canvas.Hwnd()));
  }

  // Drawing beyond the canvas is kept for when it grows.
  canvas.DrawLine(0, 300, 300, 300);
  canvas.Move(10, 60, 300, 320);
  // The line at y = 300 was drawn while the canvas was 200 high; it becomes visible once the
  // height is 320.
  EXPECT_EQ(testpictures::PrintClient(canvas.Hwnd()).at(100, 300), 0x0000FFu);

  canvas.ClearDrawing();
  EXPECT_EQ(testpictures::PrintClient(canvas.Hwnd()).at(150, 100), 0xFFFFFFu);
  EXPECT_FALSE(canvas.DrawPicture("none", 0, 0));
}

}  // namespace
