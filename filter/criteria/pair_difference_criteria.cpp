// 位差 and 自定义位差: a number judged by the difference of the two digits
// of a position pair.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/shapes.hpp"

namespace filter {

namespace {

const FilterCriterion kPairDifferenceCriteria[] = {
    PairValueListCriterion<stats::GetPairDifference, 10>("位差"),
    PairTypedDigitCriterion<stats::GetPairDifference>("  自定义位差"),
};

}  // namespace

std::span<const FilterCriterion> PairDifferenceCriteria() { return kPairDifferenceCriteria; }

}  // namespace filter
