#pragma once
// The candidate pool "tj.dat": every number a draw can take, one record
// each, in its first field "开奖号". The statistics read the theoretical
// counts from it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/recorddb/recorddb.hpp"

namespace stats {

inline constexpr std::string_view kPoolNumberFieldName = "开奖号";

// Whether the current database is a candidate pool: its first field is the
// number field. Another database in its place (a draw history has "试机号"
// there) would give every column a count of nothing.
inline bool IsCandidatePool() {
  const std::vector<std::string> fields = recorddb::FieldNames();
  return !fields.empty() && fields.front() == kPoolNumberFieldName;
}

}  // namespace stats
