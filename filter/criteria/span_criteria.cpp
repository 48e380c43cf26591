#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> SpanCriteria() { return {}; }

}  // namespace filter
