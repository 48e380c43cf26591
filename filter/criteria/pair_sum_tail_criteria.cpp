// 位合 and 自定义位合: a number judged by the last digit of the sum of the
// two digits of a position pair.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/shapes.hpp"

namespace filter {

namespace {

const FilterCriterion kPairSumTailCriteria[] = {
    PairValueListCriterion<stats::GetPairSumTail, 10>("位合"),
    PairTypedDigitCriterion<stats::GetPairSumTail>("  自定义位合"),
};

}  // namespace

std::span<const FilterCriterion> PairSumTailCriteria() { return kPairSumTailCriteria; }

}  // namespace filter
