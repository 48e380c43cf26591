#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> CustomClassCriteria() { return {}; }

}  // namespace filter
