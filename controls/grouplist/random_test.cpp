// Long random sequences of changes, checked after every step against a
// plain model of the rows and of what each mark should still name.

#include <algorithm>
#include <optional>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "controls/grouplist/grouplist_test_support.hpp"

namespace controls::grouplist::testing {
namespace {

// A row by its caption and title: ("g7", "") is group g7's header.
using RowId = std::pair<std::string, std::string>;
// An element by its column's width tag, its row and its text.
using ElementId = std::tuple<int, RowId, std::string>;

// What the list should hold of one group. A title is enough to stand for an item, since Fresh
// makes each caption and title unique.
struct ModelGroup {
  std::string caption;
  bool expanded = false;
  std::vector<std::string> items;
};

// Makes each random change both to the list and to a plain model, then compares the two. The model
// keeps its marks by name while the list keeps them by index, so an insertion or removal elsewhere
// leaves the model's marks as they are. If the list shifts an index wrongly, Check finds a
// different name under the mark.
class RandomSteps {
 public:
  explicit RandomSteps(unsigned seed) : random_(seed) { Afresh(); }

  // One number out of 100 picks the change, so the width of each range below is its weight: 24
  // steps in 100 add an item, 3 remove a group. The row is chosen before the change is known, and
  // each operation works out for itself whether that row is valid.
  void Step(int step) {
    step_ = step;
    const int what = Pick(100);
    // Mostly rows that exist; now and then one just outside.
    const int g = Pick(8) == 0 ? Pick(2) * (GroupCount() + 1) : 1 + Pick(GroupCount());
    // Item 0 stands for the header. For a group outside the model ItemCount is 0, so i is then 0
    // or 1.
    const int i = Pick(8) == 0 ? Pick(2) * (ItemCount(g) + 1) : Pick(ItemCount(g) + 1);
    if (what < 6) {
      // Gives -1 to count + 1: -1 appends, 0 must be refused and the rest insert.
      AddGroup(Pick(GroupCount() + 3) - 1);
    } else if (what < 30) {
      AddItem(g, Pick(ItemCount(g) + 3) - 1);
    } else if (what < 33) {
      RemoveGroup(g);
    } else if (what < 42) {
      RemoveItem(g, i);
    } else if (what < 48) {
      Expand(g, Pick(2) == 0);
    } else if (what < 54) {
      Select(g, i);
    } else if (what < 57) {
      // The model has no greyed state; the step can only show that the call upsets nothing else.
      list_.SetItemGreyed(g, i, Pick(2));
    } else if (what < 65) {
      Hover(g, Pick(10) == 0 ? -1 : i);
    } else if (what < 77) {
      AddElement(g, i);
    } else if (what < 82) {
      MarkElement(g, i);
    } else if (what < 85) {
      Align(g, i);
    } else if (what < 90) {
      RemoveElement(g, i);
    } else if (what < 92) {
      AddColumn();
    } else if (what < 94) {
      ClearItems(g);
    } else if (what < 95) {
      if (Pick(2) == 0) {
        // Clearing the groups keeps the columns, so column_tags_ must stay as it is. Afresh goes
        // back to one column and resets the tags itself.
        list_.ClearGroups();
      } else {
        Afresh();
      }
      model_.clear();
      hover_.reset();
      selected_.reset();
      hot_.reset();
      pressed_.reset();
    } else if (what < 97) {
      list_.SetScrollPosition(Pick(200));
      list_.Layout();
    } else {
      list_.SetClientSize(100 + Pick(300), 50 + Pick(400));
      list_.Layout();
    }
    // Check compares rectangles, so they are computed again here whatever the change did about
    // them.
    list_.Layout();
    Check();
  }

 private:
  // A new list of one column, headers 30 and items 20 high.
  void Afresh() {
    list_ = GroupList();
    CreateOptions options;
    options.header_height = 30;
    options.item_height = 20;
    list_.Create(options);
    list_.SetClientSize(240, 300);
    list_.SetView(&view_);
    list_.SetPictureSource(&pictures_);
    column_tags_.assign(1, -1);
  }

  // Gives 0 to n - 1. When n is 0 or less it gives 0 without drawing a number, so callers may pass
  // the count of an empty list.
  int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }
  int GroupCount() const { return static_cast<int>(model_.size()); }
  int ItemCount(int g) const {
    return g >= 1 && g <= GroupCount() ? static_cast<int>(model_[g - 1].items.size()) : 0;
  }
  bool RowExists(int g, int i) const { return g >= 1 && g <= GroupCount() && i >= 0 && i <= ItemCount(g); }
  // Needs a row for which RowExists holds, as nothing is checked here. An empty second part means
  // the header and cannot be taken for an item, whose title starts with "i".
  RowId Row(int g, int i) const { return {model_[g - 1].caption, i == 0 ? "" : model_[g - 1].items[i - 1]}; }
  // The counter is shared by all kinds and Afresh does not reset it, so no name comes up twice in
  // a run.
  std::string Fresh(const char* kind) { return kind + std::to_string(++made_); }

  void AddGroup(int position) {
    const std::string caption = Fresh("g");
    const int expanded = Pick(2);
    const int index = list_.AddGroup(caption, expanded, position);
    const bool valid = position == -1 || (position >= 1 && position <= GroupCount() + 1);
    // The model is not changed yet, so its count is still the old one. With 3 groups, position -1
    // must return 4, position 2 returns 2 and position 0 returns -1.
    ASSERT_EQ(index, valid ? (position == -1 ? GroupCount() + 1 : position) : -1) << step_;
    if (valid) model_.insert(model_.begin() + (index - 1), ModelGroup{caption, expanded != 0, {}});
  }

  void AddItem(int g, int position) {
    const std::string title = Fresh("i");
    const int index = list_.AddItem(g, title, Pick(2) ? "icon" : "", {}, {}, position);
    const bool valid = g >= 1 && g <= GroupCount() &&
                       (position == -1 || (position >= 1 && position <= ItemCount(g) + 1));
    ASSERT_EQ(index, valid ? (position == -1 ? ItemCount(g) + 1 : position) : -1) << step_;
    if (valid) model_[g - 1].items.insert(model_[g - 1].items.begin() + (index - 1), title);
  }

  // Marks on rows for which `gone` holds are dropped.
  template <typename Gone>
  void Drop(Gone gone) {
    // Element marks are judged by their row as well, so a row that goes takes the marks on its
    // elements with it.
    for (std::optional<RowId>* mark : {&hover_, &selected_})
      if (*mark && gone(**mark)) mark->reset();
    for (std::optional<ElementId>* mark : {&hot_, &pressed_})
      if (*mark && gone(std::get<1>(**mark))) mark->reset();
  }

  void RemoveGroup(int g) {
    const bool valid = g >= 1 && g <= GroupCount();
    ASSERT_EQ(list_.RemoveGroup(g, Pick(2) == 0), valid ? 1 : 0) << step_;
    if (!valid) return;
    // Copied because the erase destroys the original. The header and the items of the group share
    // this caption in their RowId, so one comparison covers them all.
    const std::string caption = model_[g - 1].caption;
    model_.erase(model_.begin() + (g - 1));
    Drop([&](const RowId& row) { return row.first == caption; });
  }

  void RemoveItem(int g, int i) {
    const bool valid = RowExists(g, i) && i >= 1;
    ASSERT_EQ(list_.RemoveItem(g, i), valid ? 1 : 0) << step_;
    if (!valid) return;
    const RowId row = Row(g, i);
    model_[g - 1].items.erase(model_[g - 1].items.begin() + (i - 1));
    Drop([&](const RowId& r) { return r == row; });
  }

  void ClearItems(int g) {
    const bool valid = g >= 1 && g <= GroupCount();
    ASSERT_EQ(list_.ClearItems(g), valid ? 1 : 0) << step_;
    if (!valid) return;
    const std::string caption = model_[g - 1].caption;
    model_[g - 1].items.clear();
    // The header stays, and with it the marks on it and on its elements, hence the test for an
    // empty title.
    Drop([&](const RowId& r) { return r.first == caption && !r.second.empty(); });
  }

  void Expand(int g, bool open) {
    const bool valid = g >= 1 && g <= GroupCount();
    ASSERT_EQ(open ? list_.ExpandGroup(g) : list_.CollapseGroup(g), valid ? 1 : 0) << step_;
    if (!valid) return;
    const bool was = model_[g - 1].expanded;
    model_[g - 1].expanded = open;
    const std::string caption = model_[g - 1].caption;
    // Collapsing takes the hover off an item of the group, but the selection and the hot and
    // pressed marks stay. If the group was collapsed before, nothing changes and a hover on one of
    // its items stays too.
    if (was && !open && hover_ && hover_->first == caption && !hover_->second.empty()) hover_.reset();
  }

  void Select(int g, int i) {
    const bool valid = g >= 1 && g <= GroupCount();
    ASSERT_EQ(list_.SetSelection(g, i), valid ? 1 : 0) << step_;
    // Only the group has to exist: an item number outside 1 to count selects the group's header.
    if (valid) selected_ = Row(g, i >= 1 && i <= ItemCount(g) ? i : 0);
  }

  void Hover(int g, int i) {
    list_.SetHover(g, i);
    // Hovering a row that does not exist still clears the old hover.
    hover_.reset();
    if (RowExists(g, i)) hover_ = Row(g, i);
  }

  // The element list of column c of a row; nullptr when it is not there.
  const ElementLine* Line(int c, int g, int i) const {
    const GroupRecord* group = list_.Group(g);
    if (!group || c < 1 || c > list_.ColumnCount()) return nullptr;
    // Column 1's elements sit on the row's own record and those of the other columns in its cells,
    // so column 2 is cells[0].
    if (c == 1) return i == 0 ? &group->elements : (group->Item(i) ? &group->Item(i)->elements : nullptr);
    const ItemRecord* item = group->Item(i);
    if (i != 0 && !item) return nullptr;
    return &(i == 0 ? group->cells : item->cells)[c - 2].elements;
  }

  void AddElement(int g, int i) {
    const int c = 1 + Pick(list_.ColumnCount());
    NewElement given = Element(Fresh("e"), 5 + Pick(30), Pick(2) ? std::optional<int>() : 4 + Pick(20));
    if (Pick(3) == 0) given.icon = "icon";
    const bool valid = RowExists(g, i);
    const ElementLine* line = valid ? Line(c, g, i) : nullptr;
    // Has to be read before AddElement, which puts the new element into a lone blank entry instead
    // of behind it.
    const bool fills_blank = line && line->count() == 1 && !line->elements[0].present;
    ASSERT_EQ(list_.AddElement(c, g, i, given), valid ? 1 : 0) << step_;
    // A mark on the blank names what fills it.
    for (std::optional<ElementId>* mark : {&hot_, &pressed_})
      if (fills_blank && *mark == ElementId{column_tags_[c - 1], Row(g, i), ""}) std::get<2>(**mark) = given.text;
    if (valid && Pick(3) == 0) list_.SetElementAlignment({c, g, i, Line(c, g, i)->count()}, Pick(7));
  }

  void MarkElement(int g, int i) {
    const int c = 1 + Pick(list_.ColumnCount());
    const ElementLine* line = Line(c, g, i);
    const int e = line ? 1 + Pick(line->count() + 1) : 1;
    const bool valid = line && e <= line->count();
    // Lets through only one in four of the marks that would fall on a blank entry or past the end
    // of the line. A mark past the end clears the one that was set.
    if (line && (!valid || !line->elements[e - 1].present) && Pick(4) != 0) return;  // now and then
    const bool press = Pick(2) == 0;
    press ? list_.SetPressedElement({c, g, i, e}) : list_.SetHotElement({c, g, i, e});
    std::optional<ElementId>& mark = press ? pressed_ : hot_;
    mark.reset();
    if (valid) mark = ElementId{column_tags_[c - 1], Row(g, i), line->elements[e - 1].text};
  }

  void Align(int g, int i) {
    const int c = 1 + Pick(list_.ColumnCount());
    const ElementLine* line = Line(c, g, i);
    const int e = Pick(line ? line->count() + 1 : 2);
    // From column 2 on, group 0 is accepted although it names no row; otherwise a missing line
    // must give 0. Aligning moves no mark, so the model is not touched, and CheckLine looks at the
    // docks that result.
    const bool every_group = c >= 2 && g <= 0;
    ASSERT_EQ(list_.SetElementAlignment({c, g, i, e}, Pick(7), {}, Pick(4) != 0), line || every_group ? 1 : 0)
        << step_;
  }

  void RemoveElement(int g, int i) {
    const int c = 1 + Pick(list_.ColumnCount());
    const ElementLine* line = Line(c, g, i);
    const int e = Pick(line ? line->count() + 2 : 2);
    // An element number of 0 or one past the end must still return 1, as long as the line exists.
    ASSERT_EQ(list_.RemoveElement({c, g, i, e}), line ? 1 : 0) << step_;
    if (!line) return;
    const RowId row = Row(g, i);
    const int tag = column_tags_[c - 1];
    // What a given e removes is not predicted. The line is searched afterwards instead, and a mark
    // is dropped when no element with its text is left.
    for (std::optional<ElementId>* mark : {&hot_, &pressed_}) {
      if (!*mark || std::get<0>(**mark) != tag || std::get<1>(**mark) != row) continue;
      // The line lost everything, or the element with that text.
      if (line->count() == 0 || std::none_of(line->elements.begin(), line->elements.end(), [&](const ElementRecord& r) {
            return r.text == std::get<2>(**mark);
          }))
        mark->reset();
    }
  }

  void AddColumn() {
    if (list_.ColumnCount() >= 6) return;
    const int position = Pick(list_.ColumnCount() + 3) - 1;  // -1 .. count + 1
    // Serves as the column's tag too. Single columns are never removed, so the count times 10 is
    // new each time: 10, 20, 30. The tag is the width asked for, as a layout may narrow the column
    // itself.
    const int width = static_cast<int>(column_tags_.size()) * 10;
    ASSERT_EQ(list_.AddColumn(width, position), position == 0 || position == 1 ? 0 : 1) << step_;
    // Column 1 keeps its place, so 0 and 1 are refused.
    if (position == 0 || position == 1) return;
    // The column is already in the list, so after an append the list's count is the new column's
    // own number.
    const int place = position == -1 ? list_.ColumnCount() : position;
    column_tags_.insert(column_tags_.begin() + (place - 1), width);
  }

  // What the list says a mark names, in the model's terms.
  std::optional<RowId> Named(int g, int i) const {
    if (g == 0 && i == 0) return std::nullopt;
    // A mark on a row that is not there gets a name no model row has, so the comparison fails and
    // no null pointer is read.
    if (!list_.Group(g) || (i != 0 && !list_.Item(g, i))) return RowId{"missing", ""};
    return RowId{list_.Group(g)->caption, i == 0 ? "" : list_.Item(g, i)->title};
  }

  std::optional<ElementId> NamedElement(const ElementRef& ref, bool ElementRecord::*flag) const {
    if (ref.none()) return std::nullopt;
    const ElementLine* line = Line(ref.column, ref.group, ref.item);
    // The element named must also carry the flag; a mark without its flag counts as missing.
    if (!line || !line->At(ref.element) || !(line->At(ref.element)->*flag))
      return ElementId{0, RowId{"missing", ""}, ""};
    return ElementId{column_tags_[ref.column - 1], *Named(ref.group, ref.item), line->At(ref.element)->text};
  }

  // Adds to hot and pressed, which run over the whole list; Check compares the totals with 0 or 1
  // at the end.
  void CheckLine(const ElementLine& line, int& hot, int& pressed) const {
    for (int place = kFirstLineLeft; place <= kSecondLineRight; ++place) {
      const int holder = line.docks.At(place);
      // 0 means that the place is free. Any other number counts from 1 and must still name an
      // element of this line, which matters after a removal has shifted the later elements down.
      ASSERT_TRUE(holder == 0 || line.At(holder)) << step_ << ": dock " << place << " names " << holder;
      if (holder != 0) {
        ASSERT_EQ(line.At(holder)->alignment, place) << step_ << ": the holder docks there";
      }
    }
    for (const ElementRecord& e : line.elements) {
      hot += e.hot;
      pressed += e.pressed;
    }
  }

  void Check() const {
    ASSERT_EQ(list_.GroupCount(), GroupCount()) << step_;
    // A row has one cell for each column after the first.
    const std::size_t cells = list_.ColumnCount() - 1;
    int hovered = 0, selected = 0, hot = 0, pressed = 0;
    for (int g = 1; g <= GroupCount(); ++g) {
      const GroupRecord& group = *list_.Group(g);
      ASSERT_EQ(group.caption, model_[g - 1].caption) << step_;
      ASSERT_EQ(group.expanded, model_[g - 1].expanded) << step_;
      ASSERT_EQ(group.item_count(), ItemCount(g)) << step_;
      ASSERT_EQ(group.cells.size(), cells) << step_;
      hovered += group.hovered;
      selected += group.selected;
      CheckLine(group.elements, hot, pressed);
      for (const CellRecord& cell : group.cells) CheckLine(cell.elements, hot, pressed);
      for (int i = 1; i <= ItemCount(g); ++i) {
        const ItemRecord& item = group.items[i - 1];
        ASSERT_EQ(item.title, model_[g - 1].items[i - 1]) << step_;
        ASSERT_EQ(item.cells.size(), cells) << step_;
        ASSERT_FALSE(item.badges.empty()) << step_;
        hovered += item.hovered;
        selected += item.selected;
        CheckLine(item.elements, hot, pressed);
        for (const CellRecord& cell : item.cells) CheckLine(cell.elements, hot, pressed);
      }
    }
    ASSERT_EQ(Named(list_.hover_group(), list_.hover_item()), hover_) << step_;
    // Comparing names cannot find a flag left behind on a former row; counting the flags does.
    ASSERT_EQ(hovered, hover_ ? 1 : 0) << step_ << ": the hovered flag goes with the mark";
    ASSERT_EQ(Named(list_.selected_group(), list_.selected_item()), selected_) << step_;
    ASSERT_EQ(selected, selected_ ? 1 : 0) << step_;
    int sg = 0, si = 0;
    ASSERT_EQ(list_.GetSelection(sg, si), selected_ ? 1 : 0) << step_;
    if (selected_) {
      ASSERT_EQ(Named(sg, si), selected_) << step_;
    }
    ASSERT_EQ(NamedElement(list_.hot_element(), &ElementRecord::hot), hot_) << step_;
    ASSERT_EQ(hot, hot_ ? 1 : 0) << step_;
    ASSERT_EQ(NamedElement(list_.pressed_element(), &ElementRecord::pressed), pressed_) << step_;
    ASSERT_EQ(pressed, pressed_ ? 1 : 0) << step_;

    // The shown rows, in order, each beginning where the one before ends.
    int y = list_.options().vertical_margin - list_.scroll().position;
    for (int g = 1; g <= GroupCount(); ++g) {
      const GroupRecord& group = *list_.Group(g);
      ASSERT_EQ(group.header.top, y) << step_;
      ASSERT_EQ(group.header.bottom - group.header.top, list_.GetGroupHeaderHeight()) << step_;
      y = group.header.bottom;
      // Layout skips the items of a collapsed group, so their rectangles may be old and are not
      // compared.
      if (!group.expanded) continue;
      for (const ItemRecord& item : group.items) {
        ASSERT_EQ(item.rect.top, y) << step_;
        ASSERT_EQ(item.rect.bottom - item.rect.top, list_.GetItemHeight()) << step_;
        y = item.rect.bottom;
      }
    }
  }

  std::mt19937 random_;
  GroupList list_;
  RecordingView view_;
  CountingPictures pictures_;
  std::vector<ModelGroup> model_;
  std::vector<int> column_tags_;  // column 1 is -1, the others their widths
  // Empty means that nothing is marked.
  std::optional<RowId> hover_, selected_;
  std::optional<ElementId> hot_, pressed_;
  int made_ = 0;
  int step_ = 0;
};

TEST(GroupListRandom, MarksRowsAndLayoutStaySoundThroughLongSequences) {
  for (unsigned seed : {1u, 2u, 3u}) {
    RandomSteps steps(seed);
    for (int step = 1; step <= 3000; ++step) {
      steps.Step(step);
      // An ASSERT leaves only the function it stands in, so a failed step still returns here.
      // Going on would add failures that merely follow from a list and model already out of step,
      // so the run stops and reports the seed and step that repeat it.
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed << ", step " << step;
        return;
      }
    }
  }
}

}  // namespace
}  // namespace controls::grouplist::testing
