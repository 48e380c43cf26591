// "二分类表": each digit of a draw sorted three two-way ways (big/small,
// odd/even, prime/composite). For each way the table shows the draw's
// three-position shape, the class of each position (a pair of columns per
// position: the first class, the second class) and the ratio of the two
// classes, eighteen columns per way.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/core/engine/table_rows.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/criteria.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"

namespace stats {

namespace {


constexpr int kFixedColumns = 2;
constexpr int kGroupColumns = 18;
// Offsets within a group.
constexpr int kShapes = 0, kShapeCount = 8;
constexpr int kPositionPairs = 8;  // 百 位 8-9, 十位 10-11, 个位 12-13
constexpr int kRatios = 14, kRatioCount = 4;
// Marks per draw and way: shape, three positions, ratio.
constexpr int kMarksPerGroup = 5;

struct TwoWayClass {
  std::string_view criterion;  // for the shape labels
  std::string_view first_word, second_word;
  std::string_view title;
  std::string_view (*digit_class)(int digit);
  std::string_view (*shape)(std::string_view number);
  std::string_view (*ratio)(std::string_view number);
  grid::ColourRef first_band;  // of the shapes; the blocks alternate from it
};

const std::array<TwoWayClass, 3> kWays = {{
    {"大小", labels::kBig, labels::kSmall, "大   小   型   分   布", GetDigitBigSmall, GetBigSmallShape,
     GetBigSmallRatio, kGridBandColour},
    {"奇偶", labels::kOdd, labels::kEven, "奇   偶   型   分  布", GetOddEven, GetOddEvenShape, GetOddEvenRatio,
     kGridBandColourLight},
    {"质合", labels::kPrime, labels::kComposite, "质   合   型   分  布", GetPrimeComposite,
     GetPrimeCompositeShape, GetPrimeCompositeRatio, kGridBandColour},
}};

constexpr std::array<std::string_view, kRatioCount> kRatioLabels = {"3:0", "2:1", "1:2", "0:3"};

grid::ColourRef Other(grid::ColourRef band) { return band == kGridBandColour ? kGridBandColourLight : kGridBandColour; }

int FirstColumn(std::size_t way) { return kFixedColumns + static_cast<int>(way) * kGroupColumns; }

// What GroupMarks has found for one group already, so that a thousand
// numbers cost a few label comparisons: the shape and ratio texts are a
// classifier's fixed texts, known again by where they lie, and a digit's
// class follows from the digit.
struct GroupMarksMemo {
  struct Found {
    const char* data = nullptr;
    std::size_t size = 0;
    int column = -1;
  };
  std::vector<Found> shapes, ratios;
  std::array<int, 10> second_class;  // per digit: 0 first class, 1 second, -1 not known yet
  GroupMarksMemo() { second_class.fill(-1); }
};

// The columns of a group (offsets) a number marks: its shape, the first or
// second column of each position pair, its ratio; -1 for a shape or ratio
// without a column. `label` gives the group's row-1 label at an offset.
template <class Label>
void GroupMarks(const TwoWayClass& way, std::string_view number, Label label, int* out,
                GroupMarksMemo* memo = nullptr) {
  auto find = [&](int first, int count, std::string_view value) {
    for (int k = first; k < first + count; ++k) {
      if (label(k) == value) return k;
    }
    return -1;
  };
  auto find_known = [&](std::vector<GroupMarksMemo::Found>* known, int first, int count, std::string_view value) {
    if (!known) return find(first, count, value);
    for (const GroupMarksMemo::Found& f : *known) {
      if (f.data == value.data() && f.size == value.size()) return f.column;
    }
    const int column = find(first, count, value);
    known->push_back({value.data(), value.size(), column});
    return column;
  };
  out[0] = find_known(memo ? &memo->shapes : nullptr, kShapes, kShapeCount, way.shape(number));
  const int digits[3] = {GetHundredsDigit(number), GetTensDigit(number), GetUnitsDigit(number)};
  for (int p = 0; p < 3; ++p) {
    const int d = digits[p];
    int second = -1;
    if (memo && d >= 0 && d <= 9) second = memo->second_class[static_cast<std::size_t>(d)];
    if (second < 0) {
      second = way.digit_class(d) == way.first_word ? 0 : 1;
      if (memo && d >= 0 && d <= 9) memo->second_class[static_cast<std::size_t>(d)] = second;
    }
    out[1 + p] = kPositionPairs + 2 * p + second;
  }
  out[4] = find_known(memo ? &memo->ratios : nullptr, kRatios, kRatioCount, way.ratio(number));
}

// The walk's rule over all 54 columns: a number is its position digits
// (0-999), whose marks are found once per build from the labels.
class BinaryClassRule final : public ColumnRule {
 public:
  void Prepare(std::span<const std::string_view> labels) override {
    columns_.assign(1000 * kWays.size() * kMarksPerGroup, 0);
    counts_.assign(1000, 0);
    std::array<GroupMarksMemo, kWays.size()> memos;
    for (int index = 0; index < 1000; ++index) {
      const InlineText<3> number = IndexNumber(index);
      int* row = columns_.data() + static_cast<std::size_t>(index) * kWays.size() * kMarksPerGroup;
      int n = 0;
      for (std::size_t w = 0; w < kWays.size(); ++w) {
        const std::size_t base = w * kGroupColumns;
        auto label = [&](int k) {
          const std::size_t at = base + static_cast<std::size_t>(k);
          return at < labels.size() ? labels[at] : std::string_view();
        };
        int marks[kMarksPerGroup];
        GroupMarks(kWays[w], number, label, marks, &memos[w]);
        for (int m : marks) {
          if (m >= 0 && base + static_cast<std::size_t>(m) < labels.size()) row[n++] = static_cast<int>(base) + m;
        }
      }
      counts_[static_cast<std::size_t>(index)] = n;
    }
  }
  int Hits(const DrawContext& draw, HitBuffer out) const override { return PoolHits(draw.number, out); }
  bool DependsOnlyOnNumber() const override { return true; }
  int PoolHits(std::string_view number, HitBuffer out) const override {
    const std::size_t index = static_cast<std::size_t>(PositionIndex(number));
    const int* row = columns_.data() + index * kWays.size() * kMarksPerGroup;
    const int n = counts_[index];
    for (int i = 0; i < n; ++i) out[i] = row[i];
    return n;
  }

 private:
  std::vector<int> columns_, counts_;
};

}  // namespace

void BuildBinaryClassTableHeader(TableContext& table) {
  grid::GridModel& g = *table.grid;
  const int last_row = g.RowCount() - 1;
  g.SetColumnCount(kBinaryClassTableColumns);
  const std::string_view position_titles[3] = {"百 位", "十位", "个位"};
  for (std::size_t w = 0; w < kWays.size(); ++w) {
    const TwoWayClass& way = kWays[w];
    const int first = FirstColumn(w);
    g.MergeCells(0, first, 0, first + kGroupColumns - 1);
    g.WriteCell(0, first, way.title);
    // The shapes in the order the criterion lists them, each ended by "%".
    const std::string shapes = ListCriterionValues(way.criterion, way.first_word, way.second_word, "");
    std::size_t at = 0;
    for (int k = 0; k < kShapeCount && at < shapes.size(); ++k) {
      const std::size_t end = std::min(shapes.find('%', at), shapes.size());
      g.WriteCell(1, first + kShapes + k, std::string_view(shapes).substr(at, end - at));
      at = end + 1;
    }
    grid::ColourRef band = way.first_band;
    for (int k = 0; k < kShapeCount; ++k) g.SetColumnWidth(first + kShapes + k, 50);
    g.SetBackColour(2, first + kShapes, last_row, first + kShapes + kShapeCount - 1, band);
    if (w > 0 && table.StopRequested()) return;
    for (int p = 0; p < 3; ++p) {
      const int pair = first + kPositionPairs + 2 * p;
      band = Other(band);
      g.MergeCells(1, pair, 1, pair + 1);
      g.WriteCell(1, pair, position_titles[p]);
      g.SetBackColour(2, pair, last_row, pair + 1, band);
    }
    for (int k = 0; k < 6; ++k) g.SetColumnWidth(first + kPositionPairs + k, 22);
    for (int k = 0; k < kRatioCount; ++k) {
      g.WriteCell(1, first + kRatios + k, kRatioLabels[static_cast<std::size_t>(k)]);
      g.SetColumnWidth(first + kRatios + k, 30);
    }
    g.SetBackColour(2, first + kRatios, last_row, first + kRatios + kRatioCount - 1, Other(band));
  }
}

void FillBinaryClassTableRows(TableContext& table) {
  FillShownDrawRows(table, [&](grid::GridModel& g, int row, std::string_view number) {
    for (std::size_t w = 0; w < kWays.size(); ++w) {
      const TwoWayClass& way = kWays[w];
      const int base = FirstColumn(w);
      int marks[kMarksPerGroup];
      GroupMarks(way, number, [&](int k) { return g.ReadCell(1, base + k); }, marks);
      if (marks[0] >= 0) MarkCell(g, row, base + marks[0], way.shape(number));
      for (int p = 0; p < 3; ++p) {
        const bool first_class = marks[1 + p] % 2 == 0;
        MarkCell(g, row, base + marks[1 + p], first_class ? way.first_word : way.second_word);
      }
      if (marks[4] >= 0) MarkCell(g, row, base + marks[4], way.ratio(number));
    }
  });
}

BuildResult ComputeBinaryClassTableStatistics(TableContext& table) {
  std::vector<StatGroup> groups;
  groups.push_back(Columns(0, static_cast<int>(kWays.size()) * kGroupColumns, std::make_shared<BinaryClassRule>()));
  return ComputeTableStatistics(table.Walk(kFixedColumns), groups);
}

}  // namespace stats
