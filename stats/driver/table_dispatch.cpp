/*
 * Turns one constant list of menu positions, texts and fixed columns into both the dispatch
 * entries and the menu, which keeps the two in agreement. A table's number is its place in that
 * list plus one, so the list must stay in group and item order. ApplyEditionMenuStates then hides,
 * disables or deletes by index and needs the complete menu that BuildTableMenu leaves.
 */
#include "stats/driver/table_dispatch.hpp"

namespace stats {

namespace {

struct Design {
  int group;
  int item;
  std::string_view text;
  int fixed;
};

// The menu in table order. Three fixed columns for every table of group 0
// but "二分类表", and for "Tav三分类" and "Tav跨度表".
constexpr std::array<Design, kTableCount> kDesign = {{
    {0, 0, "综 合 表", 3},   {0, 1, "和 值 表", 3},     {0, 2, "和 尾 表", 3},     {0, 3, "跨 散 度", 3},
    {0, 4, "二分类表", 2},   {0, 5, "除 三 余", 3},     {0, 6, "大 中 小", 3},     {1, 0, "位 和 1", 2},
    {1, 1, "位 和 2", 2},    {1, 2, "位  合", 2},       {1, 3, "位  差", 2},       {1, 4, "形 态 1", 2},
    {1, 5, "形 态 2", 2},    {1, 6, "双除三余", 2},     {1, 7, "双大中小", 2},     {2, 0, "号码分布", 2},
    {2, 1, "二码分布", 2},   {2, 2, "四码复式1", 2},    {2, 3, "四码复式2", 2},    {2, 4, "五码复式", 2},
    {2, 5, "六码复式", 2},   {2, 6, "七码复式", 2},     {2, 7, "升降走势", 2},     {3, 0, "分类六码", 2},
    {3, 1, "分类七码", 2},   {3, 2, "百位特征", 2},     {3, 3, "十位特征", 2},     {3, 4, "个位特征", 2},
    {3, 5, "组六特征", 2},   {3, 6, "组三特征", 2},     {3, 7, "连号特征", 2},     {4, 0, "Tav二分类", 2},
    {4, 1, "Tav三分类", 3},  {4, 2, "分类Tav六码", 2},  {4, 3, "分类Tav七码", 2},  {4, 4, "Tav六七码", 2},
    {4, 5, "Tav双位形态", 2}, {4, 6, "位差合形态", 2},  {4, 7, "Tav跨度表", 3},    {4, 8, "Tav 二 码", 2},
    {4, 9, "Tav 位 和", 2},  {4, 10, "本位差合表", 2},  {4, 11, "重号和9差5", 2},
}};

// The tens and units feature tables share the hundreds table's header and
// retitle two of its groups.
constexpr TableRetitle kTensFeatureRetitles[] = {{0, 2, "十  位   分   布"}, {0, 72, "百  个  合  分  布"}};
constexpr TableRetitle kUnitsFeatureRetitles[] = {{0, 2, "个   位   分   布"}, {0, 72, "百  十   合  分  布"}};

constexpr int kCompositeTable = 1;
constexpr int kForecastRows = 5;
constexpr int kTensFeatureTable = 27;
constexpr int kUnitsFeatureTable = 28;

}  // namespace

TableDispatch::TableDispatch() {
  for (int i = 0; i < kTableCount; ++i) {
    const Design& d = kDesign[i];
    TableEntry& e = entries_[i];
    e.number = i + 1;
    e.group = d.group;
    e.item = d.item;
    e.menu_text = d.text;
    e.fixed_columns = d.fixed;
  }
  // Numbers start at 1 and indexes at 0, so table 1 is entries_[0] and table 28 is entries_[27].
  entries_[kCompositeTable - 1].extra_draw_rows = kForecastRows;
  entries_[kTensFeatureTable - 1].retitles = kTensFeatureRetitles;
  entries_[kUnitsFeatureTable - 1].retitles = kUnitsFeatureRetitles;
}

const TableEntry* TableDispatch::FindByNumber(int number) const {
  if (number < 1 || number > kTableCount) return nullptr;
  return &entries_[number - 1];
}

bool TableDispatch::SetRoutines(int number, const TableRoutines& routines) {
  if (number < 1 || number > kTableCount) return false;
  entries_[number - 1].routines = routines;
  return true;
}

void BuildTableMenu(menu::MenuModel& menu) {
  // Starting from a new model also drops hidden and disabled states left from an earlier edition.
  menu = menu::MenuModel();
  for (std::string_view caption : kTableMenuGroupCaptions) menu.AddGroup(caption);
  // The design's item index is not passed on: an item gets its position from the order of these
  // calls.
  for (const Design& d : kDesign) menu.AddItem(d.group, d.text);
}

void ApplyEditionMenuStates(menu::MenuModel& menu, Edition edition) {
  menu.SetGroupHidden(5, true);
  // Group 4 begins at table 32, so items 7 to 11 are tables 39 to 43.
  for (int item = 7; item <= 11; ++item) menu.SetItemHidden(4, item, true);
  for (int item = 5; item <= 7; ++item) menu.SetItemDisabled(3, item, true);
  menu.SetItemDisabled(4, 8, true);
  if (edition != Edition::kTavrin) {
    // Delete group 5 first so that index 4 still names the class tables.
    menu.DeleteGroup(5);
    menu.DeleteGroup(4);
    // These are tables 29 to 31. Group 3 keeps its index because only later groups were deleted.
    for (int item = 5; item <= 7; ++item) menu.SetItemHidden(3, item, true);
  } else {
    // Items 10 and 11, tables 42 and 43, stay hidden in this edition too.
    for (int item = 7; item <= 9; ++item) menu.SetItemHidden(4, item, false);
  }
}

}  // namespace stats
