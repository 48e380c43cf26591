// "重号和9差5": whether two digits of a draw sum to 9 or differ by 5, which
// place pair does, and that pair's parity order and size order; and a
// block "重 号 分 布" laid out with its titles and labels.
//
// The rows mark every pair that qualifies; the walk and the pool count the
// first qualifying pair only (百十, 百个, 十个), so a draw with two such pairs
// has more marks than hits. What the repeat block should count is not
// settled: it counts nothing (never hit, C = 0), rather than repeat the
// figures of another column.

#include <array>
#include <cstdlib>
#include <memory>

#include "stats/core/digits.hpp"
#include "stats/core/engine/table_declaration.hpp"
#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/labels.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"

namespace stats {

namespace {

using namespace labels;

constexpr int kSumNine = 9, kDiffFive = 5;

struct PlacePair {
  std::string_view name;
  int first, second;  // digit places 0-2
};
constexpr std::array<PlacePair, 3> kPairs = {{{kHundredsTens, 0, 1}, {kHundredsUnits, 0, 2}, {kTensUnits, 1, 2}}};

bool Qualifies(int type, int a, int b) { return type == kSumNine ? a + b == 9 : std::abs(a - b) == 5; }

// A qualifying pair holds one odd and one even digit.
std::string_view ParityOrder(int a, int) { return GetOddEven(a) == kOdd ? "奇偶" : "偶奇"; }
std::string_view SizeOrder(int a, int b) { return b < a ? kHighLow : kLowHigh; }

std::array<int, 3> DigitsOf(std::string_view number) {
  const PositionDigits d = ReadPositionDigits(number);
  return {d.hundreds, d.tens, d.units};
}

template <int Type, int Kind>
std::string_view PairFeature(int index) {
  return GetSumNineDiffFivePairFeature(IndexNumber(index), Type, Kind);
}
std::string_view NoneOrSome(int index) {
  return HasSumNineOrDiffFive(IndexNumber(index), 0) != 0 ? std::string_view("有") : std::string_view("无");
}
template <int Type>
std::string_view HasPair(int index) {
  if (HasSumNineOrDiffFive(IndexNumber(index), Type) == 0) return {};
  return Type == kSumNine ? "和9" : "差5";
}

// The repeat block: no column is ever hit or counted.
class NeverHitRule final : public NumberRule {
 public:
  std::shared_ptr<const void> KeptAnswers() const override { return KeptAnswersOfType(); }
  int PoolHits(std::string_view, HitBuffer) const override { return 0; }
};

// Grid columns of the pair blocks of a type: name, parity order, size order.
struct FeatureColumns {
  int names, parities, sizes;
};

void MarkQualifyingPairs(grid::GridModel& g, int row, const std::array<int, 3>& digits, int type,
                         const FeatureColumns& at) {
  for (std::size_t p = 0; p < kPairs.size(); ++p) {
    const int a = digits[static_cast<std::size_t>(kPairs[p].first)], b = digits[static_cast<std::size_t>(kPairs[p].second)];
    if (!Qualifies(type, a, b)) continue;
    MarkCell(g, row, at.names + static_cast<int>(p), kPairs[p].name);
    const std::string_view parity = ParityOrder(a, b);
    MarkCell(g, row, at.parities + (parity == "奇偶" ? 0 : 1), parity);
    const std::string_view size = SizeOrder(a, b);
    MarkCell(g, row, at.sizes + (size == kHighLow ? 0 : 1), size);
  }
}

// Every qualifying pair of a shown draw, where the walk counts the first.
void FillRows(TableContext& table) {
  FillShownDrawRows(table, [](grid::GridModel& g, int row, std::string_view number) {
    const bool some = HasSumNineOrDiffFive(number, 0) != 0;
    MarkCell(g, row, some ? 3 : 2, some ? "有" : "无");
    if (HasSumNineOrDiffFive(number, kSumNine) != 0) MarkCell(g, row, 4, "是");
    if (HasSumNineOrDiffFive(number, kDiffFive) != 0) MarkCell(g, row, 5, "是");
    const std::array<int, 3> digits = DigitsOf(number);
    MarkQualifyingPairs(g, row, digits, kSumNine, {6, 9, 11});
    MarkQualifyingPairs(g, row, digits, kDiffFive, {13, 16, 18});
  });
}

constexpr grid::ColourRef kBlueTitle = 0xFF8800;    // red 0, green 136, blue 255
constexpr grid::ColourRef kPurpleTitle = 0xE03058;  // red 88, green 48, blue 224
constexpr grid::ColourRef kRepeatTitle = 0xC06000;  // red 0, green 96, blue 192

void ColourTitles(TableContext& table) {
  grid::GridModel& g = *table.grid;
  const struct {
    int first, last;
    grid::ColourRef colour;
  } titles[] = {{2, 5, kBlueTitle}, {6, 12, kPurpleTitle}, {13, 19, kBlueTitle}, {20, 28, kRepeatTitle}};
  for (const auto& t : titles) g.SetBackColour(0, t.first, 0, t.last, t.colour);
  for (int c = 26; c <= 28; ++c) g.SetColumnWidth(c, 44);
}

TableDeclaration DeclareRepeatSumNineDiffFiveTable(const TableContext&) {
  constexpr grid::ColourRef L = kGridBandColourLight, D = kGridBandColour;
  TableDeclaration table;
  const std::vector<std::string> places = TextLabels({kHundredsTens, kHundredsUnits, kTensUnits});
  table.groups.push_back(Group(
      {{"有 无 分 布", TextLabels({"无", "有", "和9", "差5"}), 26, L},
       {"和9特征", places, 38, L},
       {"", TextLabels({"奇偶", "偶奇"}), 38, D},
       {"", TextLabels({kHighLow, kLowHigh}), 38, L},
       {"差5特征", places, 38, D},
       {"", TextLabels({"奇偶", "偶奇"}), 38, L},
       {"", TextLabels({kHighLow, kLowHigh}), 38, D}},
      MakeValueRule<DrawPositionIndex, PositionIndex, true>(
          1000, {{2, NoneOrSome},
                 {1, HasPair<kSumNine>},
                 {1, HasPair<kDiffFive>},
                 {3, PairFeature<kSumNine, 0>},
                 {2, PairFeature<kSumNine, 1>},
                 {2, PairFeature<kSumNine, 2>},
                 {3, PairFeature<kDiffFive, 0>},
                 {2, PairFeature<kDiffFive, 1>},
                 {2, PairFeature<kDiffFive, 2>}})));
  DeclaredGroup repeats =
      Group({{"重 号 分 布", TextLabels({"奇", "偶", "大", "小", "质", "合", "百位", "十位", "个位"}), 22, L}},
            std::make_shared<NeverHitRule>());
  repeats.marked = false;
  table.groups.push_back(std::move(repeats));
  table.bands = {{2, 2, D}, {20, 2, D}, {24, 3, D}};
  table.finish_header = [](TableContext& t) {
    // Titles merged over several blocks, then their colours.
    t.grid->MergeCells(0, 6, 0, 12);
    t.grid->MergeCells(0, 13, 0, 19);
    ColourTitles(t);
  };
  table.rows = FillRows;
  // The table never looks at the stop flag once its counts are done.
  table.walk.test_stop_in_summary = false;
  return table;
}

}  // namespace

std::string_view GetSumNineDiffFivePairFeature(std::string_view number, int type, int kind) {
  if (type != kSumNine && type != kDiffFive) return kMinusOne;
  const std::array<int, 3> digits = DigitsOf(number);
  for (const PlacePair& pair : kPairs) {
    const int a = digits[static_cast<std::size_t>(pair.first)], b = digits[static_cast<std::size_t>(pair.second)];
    if (!Qualifies(type, a, b)) continue;
    switch (kind) {
      case 0:
        return pair.name;
      case 1:
        return ParityOrder(a, b);
      case 2:
        return SizeOrder(a, b);
      default:
        return kMinusOne;
    }
  }
  return kMinusOne;
}

STATS_DECLARED_TABLE_ROUTINES(RepeatSumNineDiffFiveTable, DeclareRepeatSumNineDiffFiveTable)

}  // namespace stats
