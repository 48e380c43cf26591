// The pictures the build writes into the run folder's "res\": every file
// the windows open is there, with its format and size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/fileio/fileio.hpp"
#include "res/picture_test_support.hpp"

namespace {

using restest::Format;

const std::filesystem::path kRunPictures = std::filesystem::path(RUN_DIRECTORY) / "res";

struct RunPicture {
  const char* file;
  Format format;
  int width;
  int height;
};

TEST(RunPictures, EveryFileIsThereWithItsFormatAndSize) {
  const RunPicture pictures[] = {
      {"qdzqv.jpg", Format::Jpeg, 504, 382}, {"qd01.jpg", Format::Jpeg, 504, 382},
      {"sj01zqv.jpg", Format::Jpeg, 863, 646}, {"sj01.jpg", Format::Jpeg, 863, 646},
      {"renew.jpg", Format::Jpeg, 267, 188}, {"pro.gif", Format::Gif, 260, 16},
      {"aboutzqv.jpg", Format::Jpeg, 495, 375}, {"about.jpg", Format::Jpeg, 495, 375},
      {"xhleft.jpg", Format::Jpeg, 600, 400}, {"xhright.jpg", Format::Jpeg, 220, 400},
      {"xhtree.gif", Format::Gif, 126, 124}, {"tv00.jpg", Format::Jpeg, 556, 441}, {"tv.gif", Format::Gif, 317, 178},
  };
  for (const RunPicture& p : pictures) {
    SCOPED_TRACE(p.file);
    std::optional<std::string> bytes = fileio::ReadWholeFile(kRunPictures / p.file);
    ASSERT_TRUE(bytes) << (kRunPictures / p.file).string() << " is missing";
    restest::ExpectPicture(*bytes, p.format, p.width, p.height);
  }
}

// The progress strip and the selection window's waiting picture move
// while they show, and go on moving.
TEST(RunPictures, TheMovingPicturesMoveAndLoop) {
  const RunPicture pictures[] = {{"pro.gif", Format::Gif, 260, 16}, {"xhtree.gif", Format::Gif, 126, 124}};
  for (const RunPicture& p : pictures) {
    SCOPED_TRACE(p.file);
    std::optional<std::string> bytes = fileio::ReadWholeFile(kRunPictures / p.file);
    ASSERT_TRUE(bytes);
    // Without the looping extension a GIF plays once and then stands still.
    EXPECT_NE(bytes->find("NETSCAPE2.0"), std::string::npos);
    std::optional<gui::Picture> moving = restest::ExpectPicture(*bytes, p.format, p.width, p.height);
    ASSERT_TRUE(moving);
    ASSERT_GE(moving->frames.size(), 8u);
    for (const gui::PictureFrame& frame : moving->frames) EXPECT_GT(frame.delay_ms, 0);
    // Something is somewhere else in every frame: no two neighbours alike.
    for (std::size_t i = 1; i < moving->frames.size(); ++i) {
      EXPECT_NE(moving->frames[i - 1].pixels, moving->frames[i].pixels) << "frame " << i;
    }
  }
}

TEST(RunPictures, TheEditionsHaveTheirOwnBackgrounds) {
  for (auto [a, b] : {std::pair{"qdzqv.jpg", "qd01.jpg"}, std::pair{"sj01zqv.jpg", "sj01.jpg"},
                      std::pair{"aboutzqv.jpg", "about.jpg"}}) {
    std::optional<std::string> first = fileio::ReadWholeFile(kRunPictures / a);
    std::optional<std::string> second = fileio::ReadWholeFile(kRunPictures / b);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second) << a << " and " << b;
  }
}

}  // namespace

namespace {

TEST(RunPictures, TheMainBackgroundsAreLightEverywhere) {
  // The tables' black text and the plain controls stand straight on the
  // main window's background, stretched over the whole screen.
  for (const char* file : {"sj01zqv.jpg", "sj01.jpg"}) {
    SCOPED_TRACE(file);
    std::optional<std::string> bytes = fileio::ReadWholeFile(kRunPictures / file);
    ASSERT_TRUE(bytes);
    std::optional<gui::Picture> picture = gui::DecodePicture(*bytes);
    ASSERT_TRUE(picture);
    int darkest = 255;
    for (std::uint32_t px : picture->frames[0].pixels) {
      int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      darkest = std::min(darkest, (299 * r + 587 * g + 114 * b) / 1000);
    }
    EXPECT_GE(darkest, 200);
  }
}

}  // namespace
