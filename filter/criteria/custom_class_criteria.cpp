// 笑眯形态 .. Tav跨形态: the number judged by the user's three two-way
// digit classes (A 笑/眯, B 乐/呵, C 顺/利) in force for the run, transform
// mode included. The value lists hold the fixed labels; which digits carry
// them is up to the classes.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"

namespace filter {

namespace {

namespace labels = stats::labels;

BlockLists ClassAShape() {
  return OneBlock(StatsCriterionValues("笑眯", labels::kSmile, labels::kSquint),
                  UnderClasses<stats::GetCustomClassAShape>);
}
BlockLists ClassARatio() { return OneBlock(StatsCriterionValues("笑眯比"), UnderClasses<stats::GetCustomClassARatio>); }
BlockLists ClassBShape() {
  return OneBlock(StatsCriterionValues("乐呵", labels::kJoy, labels::kLaugh),
                  UnderClasses<stats::GetCustomClassBShape>);
}
BlockLists ClassBRatio() { return OneBlock(StatsCriterionValues("乐呵比"), UnderClasses<stats::GetCustomClassBRatio>); }
BlockLists ClassCShape() {
  return OneBlock(StatsCriterionValues("顺利", labels::kSmooth, labels::kGain),
                  UnderClasses<stats::GetCustomClassCShape>);
}
BlockLists ClassCRatio() { return OneBlock(StatsCriterionValues("顺利比"), UnderClasses<stats::GetCustomClassCRatio>); }

// The labels of the two digits of the chosen pair in one class.
template <std::string_view (*Classify)(const stats::DigitClasses &, std::string_view, int)>
std::string_view OfChosenPair(const ClassifierInput &input, std::string_view number) {
  return Classify(input.classes, number, input.pair_kind);
}

// The two span-end digits, in the order in which they first stand: their
// big/small labels, or their labels in class 1 (A), 2 (B) or 3 (C).
std::string_view SpanEndsBigSmall(const ClassifierInput &, std::string_view number) {
  return stats::GetSpanEndFeature(number, 4);
}
template <int CustomClass>
std::string_view SpanEndsInClass(const ClassifierInput &input, std::string_view number) {
  return stats::GetSpanEndCustomClassPair(input.classes, number, CustomClass);
}

std::vector<std::string> ClassAPairs() { return LabelSequences({labels::kSmile, labels::kSquint}, 2); }
std::vector<std::string> ClassBPairs() { return LabelSequences({labels::kJoy, labels::kLaugh}, 2); }
std::vector<std::string> ClassCPairs() { return LabelSequences({labels::kSmooth, labels::kGain}, 2); }

BlockLists PairInClasses() {
  return {.blocks = {{ClassAPairs(), OfChosenPair<stats::GetPairCustomClassAShape>},
                     {ClassBPairs(), OfChosenPair<stats::GetPairCustomClassBShape>},
                     {ClassCPairs(), OfChosenPair<stats::GetPairCustomClassCShape>}},
          .positions = FixedPairPositionList()};
}

BlockLists SpanEnds() {
  return {.blocks = {{LabelSequences({labels::kBig, labels::kSmall}, 2), SpanEndsBigSmall},
                     {ClassAPairs(), SpanEndsInClass<1>},
                     {ClassBPairs(), SpanEndsInClass<2>},
                     {ClassCPairs(), SpanEndsInClass<3>}}};
}

const FilterCriterion kCustomClassCriteria[] = {
    BlockCriterion<ClassAShape>("笑眯形态"),      BlockCriterion<ClassARatio>("笑眯比例"),
    BlockCriterion<ClassBShape>("乐呵形态"),      BlockCriterion<ClassBRatio>("乐呵比例"),
    BlockCriterion<ClassCShape>("顺利形态"),      BlockCriterion<ClassCRatio>("顺利比例"),
    BlockCriterion<PairInClasses>("Tav双位形态"), BlockCriterion<SpanEnds>("Tav跨形态"),
};

}  // namespace

std::span<const FilterCriterion> CustomClassCriteria() { return kCustomClassCriteria; }

}  // namespace filter
