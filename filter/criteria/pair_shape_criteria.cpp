// 双位形态, 三分类双位, 位合形态 and 位差形态: class shapes of a position
// pair, or of the three pair sum tails or differences.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"

namespace filter {

namespace {

namespace labels = stats::labels;

// A pair classifier on the pair the position box chose.
template <std::string_view (*Classify)(std::string_view, int)>
std::string_view OfChosenPair(const ClassifierInput &input, std::string_view number) {
  return Classify(number, input.pair_kind);
}

// A shape classifier applied to the three pair sum tails (kind 2) or the
// three pair differences (kind 1) of the number.
template <std::string_view (*Classify)(std::string_view), int TripleKind>
std::string_view OfPairTriple(const ClassifierInput &, std::string_view number) {
  return Classify(stats::GetPairDiffOrSumTails(number, TripleKind));
}

BlockLists PairClassShape() {
  return {.blocks = {{LabelSequences({labels::kOdd, labels::kEven}, 2), OfChosenPair<stats::GetPairOddEvenShape>},
                     {LabelSequences({labels::kBig, labels::kSmall}, 2), OfChosenPair<stats::GetPairBigSmallShape>},
                     {LabelSequences({labels::kPrime, labels::kComposite}, 2),
                      OfChosenPair<stats::GetPairPrimeCompositeShape>}},
          .positions = FixedPairPositionList()};
}

BlockLists PairThreeClassShape() {
  return {.blocks = {{LabelSequences({labels::kBig, labels::kMiddle, labels::kSmall}, 2),
                      OfChosenPair<stats::GetPairBigMiddleSmallShape>},
                     {LabelSequences({"0", "1", "2"}, 2), OfChosenPair<stats::GetPairMod3Shape>}},
          .positions = FixedPairPositionList()};
}

// The shapes that occur among the triples of kind `TripleKind`: every
// big/small and prime/composite shape, except that no three differences
// are all 5 or more; and, as neither triple ever holds an odd count of
// odd digits, only four odd/even shapes.
template <int TripleKind>
BlockLists PairTripleShape() {
  std::vector<std::string> big_small = LabelSequences({labels::kBig, labels::kSmall}, 3);
  if (TripleKind == 1) big_small.erase(big_small.begin());
  return {.blocks = {{std::move(big_small), OfPairTriple<stats::GetBigSmallShape, TripleKind>},
                     {StatsCriterionValues("位差位合奇偶形态"), OfPairTriple<stats::GetOddEvenShape, TripleKind>},
                     {LabelSequences({labels::kPrime, labels::kComposite}, 3),
                      OfPairTriple<stats::GetPrimeCompositeShape, TripleKind>}}};
}

const FilterCriterion kPairShapeCriteria[] = {
    BlockCriterion<PairTripleShape<2>>("位合形态"),
    BlockCriterion<PairTripleShape<1>>("位差形态"),
    BlockCriterion<PairClassShape>("双位形态"),
    BlockCriterion<PairThreeClassShape>("三分类双位"),
};

}  // namespace

std::span<const FilterCriterion> PairShapeCriteria() { return kPairShapeCriteria; }

}  // namespace filter
