#pragma once
// Stand-ins for the window side: a view that records what it was asked to
// repaint, a picture source that hands out numbered grey copies, and a
// list made ready with them.

#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

inline void PrintTo(const FloatBox& b, std::ostream* os) {
  *os << "{" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}

}  // namespace controls::grouplist

namespace controls::grouplist::testing {

class RecordingView : public ListView {
 public:
  void RepaintList() override { ++lists; }
  void RepaintRow(int group, int item) override { rows.emplace_back(group, item); }
  void Reset() {
    lists = 0;
    rows.clear();
  }

  int lists = 0;
  std::vector<std::pair<int, int>> rows;
};

class CountingPictures : public PictureSource {
 public:
  SizeF SizeOf(const Bytes& picture) const override {
    return picture.empty() ? SizeF{} : SizeF{16, 16};
  }
  PictureId MakeGrey(const Bytes&) override { return PictureId{++made}; }

  std::uint64_t made = 0;
};

// An element of the given text and, where given, size.
inline NewElement Element(const std::string& text, std::optional<int> width = {}, std::optional<int> height = {}) {
  NewElement given;
  given.text = text;
  given.width = width;
  given.height = height;
  return given;
}

class ListTest : public ::testing::Test {
 protected:
  ListTest() {
    list_.Create();
    list_.SetClientSize(300, 200);
    list_.SetView(&view_);
    list_.SetPictureSource(&pictures_);
  }

  // Groups of the given item counts, captions "g1", "g2" … and titles
  // "g1i1" …; all collapsed unless `expanded`.
  void Fill(const std::vector<int>& items, bool expanded = false) {
    for (std::size_t g = 0; g < items.size(); ++g) {
      const std::string caption = "g" + std::to_string(g + 1);
      const int index = list_.AddGroup(caption, expanded ? 1 : 0);
      for (int i = 1; i <= items[g]; ++i) list_.AddItem(index, caption + "i" + std::to_string(i));
    }
    view_.Reset();
  }

  GroupList list_;
  RecordingView view_;
  CountingPictures pictures_;
};

}  // namespace controls::grouplist::testing
