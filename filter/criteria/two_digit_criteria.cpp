#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> TwoDigitCriteria() { return {}; }

}  // namespace filter
