// 大小形态 .. 升降形态: the shape or ratio of one digit classification of
// the whole number, or the size order of its digits by position.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/labels.hpp"
#include "stats/core/shapes.hpp"

namespace filter {

namespace {

namespace labels = stats::labels;

BlockLists BigSmallShape() {
  return OneBlock(StatsCriterionValues("大小", labels::kBig, labels::kSmall), OfNumber<stats::GetBigSmallShape>);
}
BlockLists BigSmallRatio() { return OneBlock(StatsCriterionValues("大小比"), OfNumber<stats::GetBigSmallRatio>); }
BlockLists OddEvenShape() {
  return OneBlock(StatsCriterionValues("奇偶", labels::kOdd, labels::kEven), OfNumber<stats::GetOddEvenShape>);
}
BlockLists OddEvenRatio() { return OneBlock(StatsCriterionValues("奇偶比"), OfNumber<stats::GetOddEvenRatio>); }
BlockLists PrimeCompositeShape() {
  return OneBlock(StatsCriterionValues("质合", labels::kPrime, labels::kComposite),
                  OfNumber<stats::GetPrimeCompositeShape>);
}
BlockLists PrimeCompositeRatio() {
  return OneBlock(StatsCriterionValues("质合比"), OfNumber<stats::GetPrimeCompositeRatio>);
}
BlockLists Mod3Shape() {
  return OneBlock(StatsCriterionValues("除三余", "0", "1", "2"), OfNumber<stats::GetMod3Shape>);
}
BlockLists Mod3Ratio() { return OneBlock(StatsCriterionValues("除三余比"), OfNumber<stats::GetMod3Ratio>); }
BlockLists BigMiddleSmallShape() {
  return OneBlock(StatsCriterionValues("大中小", labels::kBig, labels::kMiddle, labels::kSmall),
                  OfNumber<stats::GetBigMiddleSmallShape>);
}
BlockLists BigMiddleSmallRatio() {
  return OneBlock(StatsCriterionValues("大中小比"), OfNumber<stats::GetBigMiddleSmallRatio>);
}

// The six orders of three different digits, a separator that no number
// matches, then the six orders with two equal digits; nothing for three
// equal digits ("平").
BlockLists HighMiddleLowOrder() {
  return OneBlock({"高中低", "高低中", "中高低", "中低高", "低中高", "低高中", "======", "高高低", "高低高", "低高高",
                   "高低低", "低高低", "低低高"},
                  OfNumber<stats::ClassifyHighMiddleLowOrder>);
}

const FilterCriterion kClassShapeCriteria[] = {
    BlockCriterion<BigSmallShape>("大小形态"),         BlockCriterion<BigSmallRatio>("大小比例"),
    BlockCriterion<OddEvenShape>("奇偶形态"),          BlockCriterion<OddEvenRatio>("奇偶比例"),
    BlockCriterion<PrimeCompositeShape>("质合形态"),   BlockCriterion<PrimeCompositeRatio>("质合比例"),
    BlockCriterion<Mod3Shape>("除三余形态"),           BlockCriterion<Mod3Ratio>("除三余比例"),
    BlockCriterion<BigMiddleSmallShape>("大中小形态"), BlockCriterion<BigMiddleSmallRatio>("大中小比例"),
    BlockCriterion<HighMiddleLowOrder>("升降形态"),
};

}  // namespace

std::span<const FilterCriterion> ClassShapeCriteria() { return kClassShapeCriteria; }

}  // namespace filter
