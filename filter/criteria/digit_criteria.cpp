#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> DigitCriteria() { return {}; }

}  // namespace filter
