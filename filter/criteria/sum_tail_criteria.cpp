// 和尾, 和尾除三余, 和尾除五余 and 自定义和尾: a number judged by the last
// digit of its digit sum.

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digits.hpp"

namespace filter {

namespace {

// The remainder is of the tail, not of the sum: "555" (sum 15, tail 5)
// leaves 2 by 3.
template <int Modulus>
int SumTailRemainder(std::string_view number) {
  return stats::GetSumTail(number) % Modulus;
}

const FilterCriterion kSumTailCriteria[] = {
    ValueListCriterion<stats::GetSumTail, 10>("和尾"),
    ValueListCriterion<SumTailRemainder<3>, 3>("  和尾除三余"),
    ValueListCriterion<SumTailRemainder<5>, 5>("  和尾除五余"),
    TypedDigitCriterion<stats::GetSumTail>("  自定义和尾"),
};

}  // namespace

std::span<const FilterCriterion> SumTailCriteria() { return kSumTailCriteria; }

}  // namespace filter
