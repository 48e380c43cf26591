#include "stats/tables/order_tables/classified_sets.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "stats/core/digit_sets.hpp"
#include "stats/core/engine/value_rules.hpp"
#include "stats/core/shapes.hpp"

namespace stats::order_tables_detail {

namespace {

// Three digit characters: the only texts the per-value table stands for.
bool IsPlainNumber(std::string_view number) {
  return number.size() == 3 && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const RatioClassifiers kFixedClassRatios = {GetOddEvenRatio, GetBigSmallRatio, GetPrimeCompositeRatio};

std::string_view ClassRatio(int classification, std::string_view number) {
  switch (classification) {
    case 0:
      return GetOddEvenRatio(number);
    case 1:
      return GetBigSmallRatio(number);
    default:
      return GetPrimeCompositeRatio(number);
  }
}

namespace {

// What a rule's hits follow from besides its sets.
struct HitsKey {
  const SetColumn* columns;
  std::size_t count;
  std::optional<DigitClasses> classes;  // none: the fixed ratios
  friend bool operator==(const HitsKey&, const HitsKey&) = default;
};

}  // namespace

void ClassifiedSetRule::Prepare(std::span<const std::string_view> labels) {
  sets_.assign(labels.begin(), labels.end());
  sets_.resize(columns_.size());
  digit_masks_.assign(columns_.size(), 0);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    for (int d = 0; d < 10; ++d) {
      const char digit = static_cast<char>('0' + d);
      const char triple[3] = {digit, digit, digit};
      if (IsNumberInDigitSet(sets_[c], std::string_view(triple, 3))) digit_masks_[c] |= 1u << d;
    }
  }
  // The hits follow from the columns, the ratios and the sets (labels).
  static KeptPreparations<HitsKey, Hits> kept;
  kept_ = fixed_ratios_ || classes_.has_value();
  if (!kept_) {
    hits_ = std::make_shared<const Hits>(WorkOutHits());
    return;
  }
  HitsKey key{columns_.data(), columns_.size(), fixed_ratios_ ? std::nullopt : classes_};
  const std::vector<std::string_view> set_views(sets_.begin(), sets_.end());
  hits_ = kept.FindOrMake(std::move(key), set_views, [this] { return WorkOutHits(); });
}

ClassifiedSetRule::Hits ClassifiedSetRule::WorkOutHits() const {
  Hits hits(1000, {-1, -1, -1});
  // What Compute finds, with the ratio comparisons done once per ratio
  // text: the ratios are a classifier's fixed texts, known again by where
  // they lie. For each, the columns of the class that may admit a number
  // with that ratio, in order, and whether they admit it whatever its digits.
  struct Candidate {
    int column = 0;
    bool always = false;
  };
  struct RatioColumns {
    std::string_view ratio;
    std::vector<Candidate> candidates;
  };
  std::array<std::vector<RatioColumns>, kClassifications> known;
  for (int v = 0; v < 1000; ++v) {
    const InlineText<3> number = IndexNumber(v);
    std::array<int, kClassifications>& row = hits[static_cast<std::size_t>(v)];
    for (int cls = 0; cls < kClassifications; ++cls) {
      const std::string_view ratio = ratios_[static_cast<std::size_t>(cls)](number.view());
      std::vector<RatioColumns>& seen = known[static_cast<std::size_t>(cls)];
      auto entry = std::find_if(seen.begin(), seen.end(), [&](const RatioColumns& e) {
        return e.ratio.data() == ratio.data() && e.ratio.size() == ratio.size();
      });
      if (entry == seen.end()) {
        RatioColumns fresh{ratio, {}};
        for (std::size_t c = 0; c < columns_.size(); ++c) {
          const SetColumn& column = columns_[c];
          if (column.classification != cls) continue;
          if (!column.also_ratio.empty() && ratio == column.also_ratio) {
            fresh.candidates.push_back({static_cast<int>(c), true});
            break;
          }
          if (ratio == column.ratio) fresh.candidates.push_back({static_cast<int>(c), false});
        }
        seen.push_back(std::move(fresh));
        entry = seen.end() - 1;
      }
      for (const Candidate& candidate : entry->candidates) {
        // A set holds a three-digit number when it holds each of its digits.
        const unsigned mask = digit_masks_[static_cast<std::size_t>(candidate.column)];
        const auto holds = [mask](char ch) { return (mask >> (ch - '0') & 1u) != 0; };
        const std::string_view n = number.view();
        if (candidate.always || (holds(n[0]) && holds(n[1]) && holds(n[2]))) {
          row[static_cast<std::size_t>(cls)] = candidate.column;
          break;
        }
      }
    }
  }
  return hits;
}

bool ClassifiedSetRule::Admits(std::size_t column, std::string_view number, std::string_view ratio, bool plain) const {
  const SetColumn& c = columns_[column];
  if (!c.also_ratio.empty() && ratio == c.also_ratio) return true;
  if (ratio != c.ratio) return false;
  if (!plain) return IsNumberInDigitSet(sets_[column], number);
  // A set holds a three-digit number when it holds each of its digits.
  const unsigned mask = digit_masks_[column];
  const auto holds = [mask](char ch) { return (mask >> (ch - '0') & 1u) != 0; };
  return holds(number[0]) && holds(number[1]) && holds(number[2]);
}

int ClassifiedSetRule::Compute(std::string_view number, bool plain, HitBuffer out) const {
  int n = 0;
  for (int cls = 0; cls < kClassifications; ++cls) {
    const std::string_view ratio = ratios_[static_cast<std::size_t>(cls)](number);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].classification == cls && Admits(c, number, ratio, plain)) {
        out[n++] = static_cast<int>(c);
        break;
      }
    }
  }
  return n;
}

int ClassifiedSetRule::PoolHits(std::string_view number, HitBuffer out) const {
  if (!IsPlainNumber(number) || !hits_) return Compute(number, false, out);
  const int v = (number[0] - '0') * 100 + (number[1] - '0') * 10 + (number[2] - '0');
  int n = 0;
  for (int column : (*hits_)[static_cast<std::size_t>(v)]) {
    if (column >= 0) out[n++] = column;
  }
  return n;
}

TableDeclaration DeclareClassifiedSetTable(std::vector<ColumnBlock> blocks, std::span<const SetColumn> columns,
                                           const RatioClassifiers& ratios, const DigitClasses* classes) {
  DeclaredGroup sets = Group(std::move(blocks), std::make_shared<ClassifiedSetRule>(columns, ratios, classes));
  sets.mark.text = "是";
  TableDeclaration table;
  table.groups.push_back(std::move(sets));
  return table;
}

}  // namespace stats::order_tables_detail
