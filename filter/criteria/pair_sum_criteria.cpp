// 位和 and its remainders by 3, 4 and 5: a number judged by the sum of the
// two digits of a position pair.

#include <string>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/shapes.hpp"

namespace filter {

namespace {

int PairSum(std::string_view number, int pair_kind) {
  return static_cast<int>(ReadNumber(stats::GetPairSum(number, pair_kind)));
}

template <int Modulus>
int PairSumRemainder(std::string_view number, int pair_kind) {
  return PairSum(number, pair_kind) % Modulus;
}

const FilterCriterion kPairSumCriteria[] = {
    PairValueListCriterion<PairSum, 19>("位和"),
    PairValueListCriterion<PairSumRemainder<3>, 3>("  位和除三余"),
    PairValueListCriterion<PairSumRemainder<4>, 4>("  位和除四余"),
    PairValueListCriterion<PairSumRemainder<5>, 5>("  位和除五余"),
};

}  // namespace

std::span<const FilterCriterion> PairSumCriteria() { return kPairSumCriteria; }

}  // namespace filter
