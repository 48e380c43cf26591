// 和值 with 自定义和值 and the remainders by 3 to 8, 均值 and 自定义均值: a
// number judged by its digit sum or by the mean of its digits.

#include <algorithm>
#include <string>
#include <vector>

#include "filter/criteria/catalogue.hpp"
#include "filter/criteria/criterion_helpers.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/numeric.hpp"

namespace filter {

namespace {

// The sums of 自定义和值 are many-digit numbers, so they are typed
// between separators and may take ten times the room of a digit list.
constexpr int kCustomSumLimit = 50;

template <int Modulus>
int SumRemainder(std::string_view number) {
  return stats::GetDigitSum(number) % Modulus;
}

int Mean(std::string_view number) { return stats::GetDigitMean(stats::GetDigitSum(number)); }

ChooserLists CustomSumLists() {
  return {.typed_limit = kCustomSumLimit, .notice = "   请您注意：输入的和值必须用‘-’或一个空格分隔，否则会出错！"};
}

// The typed sums: the text is cut at "-" when it holds one, else at each
// blank. The stretch before a separator is a sum even when empty (it reads
// 0); the stretch after the last one only when it is not empty.
std::vector<double> CustomSums(std::string_view typed) {
  const char separator = typed.find('-') != std::string_view::npos ? '-' : ' ';
  std::vector<double> sums;
  std::size_t start = 0;
  for (std::size_t at = typed.find(separator); at != std::string_view::npos; at = typed.find(separator, start)) {
    sums.push_back(ReadNumber(typed.substr(start, at - start)));
    start = at + 1;
  }
  if (start < typed.size()) sums.push_back(ReadNumber(typed.substr(start)));
  return sums;
}

std::optional<NumberTest> CustomSumTest(const CriterionInput &input) {
  return [sums = CustomSums(std::string_view(input.choice.typed).substr(0, kCustomSumLimit))](std::string_view number) {
    const int sum = stats::GetDigitSum(number);
    return std::ranges::any_of(sums, [sum](double typed) { return stats::NumbersEqual(sum, typed); });
  };
}

const FilterCriterion kSumCriteria[] = {
    ValueListCriterion<stats::GetDigitSum, 28>("和值"),
    {.item = "  自定义和值", .lists = CustomSumLists, .make_test = CustomSumTest},
    ValueListCriterion<SumRemainder<3>, 3>("  和值除三余"),
    ValueListCriterion<SumRemainder<4>, 4>("  和值除四余"),
    ValueListCriterion<SumRemainder<5>, 5>("  和值除五余"),
    ValueListCriterion<SumRemainder<6>, 6>("  和值除六余"),
    ValueListCriterion<SumRemainder<7>, 7>("  和值除七余"),
    ValueListCriterion<SumRemainder<8>, 8>("  和值除八余"),
    ValueListCriterion<Mean, 10>("均值"),
    TypedDigitCriterion<Mean>("  自定义均值"),
};

}  // namespace

std::span<const FilterCriterion> SumCriteria() { return kSumCriteria; }

}  // namespace filter
