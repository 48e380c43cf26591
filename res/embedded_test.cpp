// The pictures built into the program: every one is there under its name,
// is the format and size the windows expect, and the icon loads.
#include "res/embedded.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/picture_test_support.hpp"

namespace {

using restest::Format;

// One row of expectations: the resource name, the file signature its bytes must carry and the
// pixel size they must decode to. The format test and the pairwise comparison both walk the rows
// that AllEntries builds.
struct Entry {
  std::string_view name;
  Format format;
  int width;
  int height;
};

// Single names are listed by hand, while the menu and recommendation arrays are walked, so a name
// added to either array is tested without a change here. A new single constant needs its own row.
std::vector<Entry> AllEntries() {
  std::vector<Entry> entries = {
      {res::kStartButton, Format::Png, 59, 43},
      {res::kCancelButton, Format::Png, 60, 60},
      {res::kAboutOkButton, Format::Png, 60, 60},
      {res::kNoticeBackground, Format::Jpeg, 340, 153},
      {res::kNoticeDefaultPicture, Format::Png, 65, 65},
      {res::kUpgradeNoticePicture, Format::Png, 65, 65},
      {res::kVideoLens, Format::Png, 53, 43},
      {res::kVideoLensLit, Format::Png, 53, 43},
      {res::kVideoPower, Format::Png, 46, 44},
      {res::kVideoPowerLit, Format::Png, 46, 44},
      {res::kReturnButton, Format::Png, 26, 26},
      {res::kAddButton, Format::Png, 32, 32},
      {res::kDownloadButton, Format::Png, 36, 36},
      {res::kSmileClassButton, Format::Gif, 24, 24},
      {res::kJoyClassButton, Format::Gif, 24, 24},
      {res::kSmoothClassButton, Format::Gif, 24, 24},
      {res::kStoreButton, Format::Png, 36, 36},
      {res::kFetchButton, Format::Png, 36, 36},
      {res::kFilterButton, Format::Png, 32, 32},
      {res::kConfirmButton, Format::Png, 32, 32},
      {res::kTransformButton, Format::Png, 32, 32},
      {res::kSendToBaseSetButton, Format::Png, 50, 50},
      {res::kSendToExclusionButton, Format::Png, 50, 50},
      {res::kSelectionResetButton, Format::Png, 36, 36},
      {res::kSelectionSaveButton, Format::Png, 36, 36},
      {res::kSelectionRunButton, Format::Png, 36, 36},
      {res::kSelectionImportButton, Format::Png, 32, 32},
      {res::kClearSlotsButton, Format::Png, 36, 36},
  };
  for (std::string_view name : res::kMenuIcons) {
    entries.push_back({name, Format::Png, res::kMenuIconSize, res::kMenuIconSize});
  }
  for (std::string_view name : res::kRecommendationIcons) entries.push_back({name, Format::Png, 32, 32});
  // Navigation bar, in bar order.
  const int sizes[10][2] = {{50, 45}, {50, 45}, {56, 56}, {56, 56}, {56, 56},
                            {50, 45}, {60, 60}, {50, 45}, {50, 45}, {56, 56}};
  // Names and sizes are paired by index: i = 6 gives NAV_07 at 60 x 60. The bound is written out,
  // so a longer bar needs a new size row and a new bound.
  for (int i = 0; i < 10; ++i) {
    entries.push_back({res::kNavigationIcons[i], Format::Png, sizes[i][0], sizes[i][1]});
  }
  return entries;
}

TEST(EmbeddedPictures, EveryPictureIsThereWithItsFormatAndSize) {
  for (const Entry& e : AllEntries()) {
    SCOPED_TRACE(std::string(e.name));
    std::string_view bytes = res::EmbeddedPicture(e.name);
    ASSERT_FALSE(bytes.empty());
    std::optional<gui::Picture> picture = restest::ExpectPicture(bytes, e.format, e.width, e.height);
    // ExpectPicture has already recorded the failure, so going on loses nothing and the remaining
    // pictures are still tested.
    if (!picture) continue;
    EXPECT_EQ(picture->frames.size(), 1u);
    // Button and icon pictures are shapes on a transparent ground: the
    // corners show what lies beneath.
    if (e.format != Format::Jpeg) {
      EXPECT_EQ(restest::Alpha(*picture, 0, 0), 0u);
      EXPECT_EQ(restest::Alpha(*picture, e.width - 1, e.height - 1), 0u);
    }
  }
}

TEST(EmbeddedPictures, EveryNameIsADifferentPicture) {
  std::vector<Entry> entries = AllEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a picture with itself: 45 entries make
    // 990 pairs.
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      EXPECT_NE(entries[i].name, entries[j].name);
      EXPECT_NE(res::EmbeddedPicture(entries[i].name), res::EmbeddedPicture(entries[j].name))
          << entries[i].name << " and " << entries[j].name << " hold the same bytes";
    }
  }
}

TEST(EmbeddedPictures, MenuIconsOfTheCurrentAndOtherItemsDiffer) {
  // Index 1 marks the current item, 2 every other one: the current one
  // must stand out, so it covers clearly more of its square.
  auto covered = [](std::string_view name) {
    // An undecodable picture counts as 0, which fails the checks below whichever of the two it is.
    std::optional<gui::Picture> p = gui::DecodePicture(res::EmbeddedPicture(name));
    if (!p) return 0;
    int n = 0;
    // The top byte is alpha; a pixel counts from 0x80 up, so faint edges are left out.
    for (std::uint32_t px : p->frames[0].pixels) n += (px >> 24) >= 0x80;
    return n;
  };
  ASSERT_TRUE(gui::GdiplusAvailable());
  int current = covered(res::kMenuIcons[1]);
  int other = covered(res::kMenuIcons[2]);
  // Without this, an empty dot would let any visible arrow pass the ratio. With other = 30,
  // current must reach 61.
  EXPECT_GT(other, 0);
  EXPECT_GT(current, 2 * other);
}

TEST(EmbeddedPictures, UnknownOrMalformedNamesGiveNothing) {
  // The empty name and the two with # are turned away at once; the space, the line break and the
  // GBK bytes fall outside 0x21 to 0x7E. Only NO_SUCH_PICTURE gets as far as the resource lookup.
  for (std::string_view name : {"", "NO_SUCH_PICTURE", "#1", "#10", "START BUTTON", "START_BUTTON\n",
                                "\xC6\xF4\xB6\xAF" /* GBK text */}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(res::EmbeddedPicture(name).empty());
  }
  // Names are matched as Windows matches resource names: without case.
  EXPECT_EQ(res::EmbeddedPicture("start_button"), res::EmbeddedPicture(res::kStartButton));
}

TEST(ProgramIcon, LoadsAtEveryDrawnSize) {
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    HICON icon = res::ProgramIcon(size);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    // A monochrome icon has no colour bitmap, and its mask then stacks two images: 32 pixels high
    // becomes 64. That is why the height is compared only when hbmColor is set.
    HBITMAP shape = info.hbmColor ? info.hbmColor : info.hbmMask;
    ASSERT_TRUE(GetObjectW(shape, sizeof(bitmap), &bitmap));
    EXPECT_EQ(bitmap.bmWidth, size);
    if (info.hbmColor) {
      EXPECT_EQ(bitmap.bmHeight, size);
    }
    // GetIconInfo makes new bitmaps that belong to the caller; destroying the icon does not free
    // them.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  // LoadImageW would take a size of 0 as the resource's own size, so ProgramIcon has to refuse it
  // before the call.
  EXPECT_EQ(res::ProgramIcon(0), nullptr);
}

TEST(ProgramIcon, IsTheProgramsFirstIconGroup) {
  // Explorer shows a program's first icon group; the program's windows
  // and tray load resource 1.
  HMODULE module = GetModuleHandleW(nullptr);
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(res::kProgramIconId), RT_GROUP_ICON), nullptr);
  HICON icon = static_cast<HICON>(
      LoadImageW(module, MAKEINTRESOURCEW(res::kProgramIconId), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);
}

}  // namespace
